// Field definitions of a register: number, type, names in three languages,
// choice lists, link target, layout on the card form. Definitions travel as
// byte records inside the register's definition card (card 0).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "platform/Object.h"

class TCustomKanta;
class TKanta;
class TSelkarKenttaList;

// The numeric values are stored in the definition record as the digits '0' to '3', so the order
// must not change and a new mode needs its own case in SetMaaritys.
enum TFieldReadonlyMode { frmNever, frmAlways, frmFilled, frmEmpty };

// The layout of one field on the card form (positions in pixels at 96 dpi).
class TAluKentta : public TObject {
 public:
  QByteArray Maaritys() const;
  // Expects a record made by Maaritys or FileMaaritys; both have the same item order.
  void SetMaaritys(const QByteArray& Value);
  // The record with both group lists written empty.
  QByteArray FileMaaritys() const;

  int32_t Left() const { return FLeft; }
  void SetLeft(int32_t v) { FLeft = v; }
  int32_t Top() const { return FTop; }
  void SetTop(int32_t v) { FTop = v; }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t v) { FWidth = v; }
  int32_t Height() const { return FHeight; }
  void SetHeight(int32_t v) { FHeight = v; }
  const QString& Tyyppi() const { return FTyyppi; }
  void SetTyyppi(const QString& v) { FTyyppi = v; }
  const QString& Sivu() const { return FSivu; }
  void SetSivu(const QString& v) { FSivu = v; }
  const QString& LinkMuoto() const { return FLinkMuoto; }
  void SetLinkMuoto(const QString& v) { FLinkMuoto = v; }
  const QString& Nimi() const { return FNimi; }
  void SetNimi(const QString& v) { FNimi = v; }
  // The group lists are carried as plain bytes; nothing in this class looks inside them.
  const QByteArray& ReadGroups() const { return FReadGroups; }
  void SetReadGroups(const QByteArray& v) { FReadGroups = v; }
  const QByteArray& WriteGroups() const { return FWriteGroups; }
  void SetWriteGroups(const QByteArray& v) { FWriteGroups = v; }
  bool Pakollinen() const { return FPakollinen; }
  void SetPakollinen(bool v) { FPakollinen = v; }
  const QString& Oletus() const { return FOletus; }
  void SetOletus(const QString& v) { FOletus = v; }
  bool Kopioitavissa() const { return FKopioitavissa; }
  void SetKopioitavissa(bool v) { FKopioitavissa = v; }
  int32_t Uniikki() const { return FUniikki; }
  // Not limited here, but the record holds one digit, so a value outside 0 to 9 does not survive a
  // save and load.
  void SetUniikki(int32_t v) { FUniikki = v; }
  bool Suositeltu() const { return FSuositeltu; }
  void SetSuositeltu(bool v) { FSuositeltu = v; }
  const QString& OhjeTeksti() const { return FOhjeTeksti; }
  void SetOhjeTeksti(const QString& v) { FOhjeTeksti = v; }
  bool OletusHeti() const { return FOletusHeti; }
  void SetOletusHeti(bool v) { FOletusHeti = v; }
  const QString& HakuFilter() const { return FHakuFilter; }
  void SetHakuFilter(const QString& v) { FHakuFilter = v; }
  const QByteArray& PiilotettavatRollit() const { return FPiiloRollit; }
  void SetPiilotettavatRollit(const QByteArray& v) { FPiiloRollit = v; }
  bool Rivita() const { return FRivita; }
  void SetRivita(bool v) { FRivita = v; }

 protected:
  QByteArray Build(bool WithGroups) const;

  // The declaration order is not the record order: there the top comes before the width, and the
  // height only after the default text.
  int32_t FLeft = 0;
  int32_t FWidth = 0;
  int32_t FTop = 0;
  int32_t FHeight = 0;
  QString FSivu;
  QString FTyyppi;
  QString FLinkMuoto;
  QString FNimi;
  QByteArray FWriteGroups;
  QByteArray FReadGroups;
  QString FOletus;
  bool FOletusHeti = false;
  bool FPakollinen = false;
  bool FKopioitavissa = false;
  int32_t FUniikki = 0;
  bool FSuositeltu = false;
  QString FOhjeTeksti;
  QString FHakuFilter;
  QByteArray FPiiloRollit;
  bool FRivita = false;
};

// A sum field placed on a form; its search code is kept in the link-format slot.
class TSummaKentta : public TAluKentta {
 public:
  // Not part of the layout record, so it must be set separately after SetMaaritys.
  int32_t Numero() const { return FNumero; }
  void SetNumero(int32_t v) { FNumero = v; }
  // The same storage as LinkMuoto(), so the code is saved and loaded with the layout, and
  // SetLinkMuoto overwrites it.
  const QString& HakuKoodi() const { return FLinkMuoto; }
  void SetHakuKoodi(const QString& v) { FLinkMuoto = v; }

 protected:
  int32_t FNumero = 0;
};

// The language-dependent texts, choices and type of one field. Abstract, because finding the
// linked register is left to the subclass. Loading a record does not set the number, register or
// kind; the owner sets them, and the locale lookups use all three.
class TCustomKenttaMaaritys : public TObject {
 public:
  TCustomKenttaMaaritys();
  ~TCustomKenttaMaaritys() override;

  QByteArray Maaritys() const;
  void SetMaaritys(const QByteArray& Value);

  // The name in the user-interface language, "\n" markers as blanks.
  QString Nimi() const;
  void SetNimi(const QString& Value);
  QString MoniRiviNimi() const;
  QString LocaleNimi(int32_t Kieli) const;
  QString LocaleAihe() const;
  QString LocaleKuvaus() const;
  QByteArray LocaleRolString(int32_t Kieli) const;
  int32_t LocaleKenttaNumero(int32_t Kieli) const;
  QString Rol(int32_t Index, int32_t Kieli) const;
  int32_t FindRol(const QString& RolTxt) const;
  bool RolPiilotettuSS(int32_t Index) const;
  void RolStringFromMemo(const QString& Memo);
  QString GetGDPRLuokitusAsText() const;

  // The number that is actually used, where NimiLoc() is only the stored one. Above 0 the text
  // goes through LocText; otherwise the definition's own texts are used. A subclass can override
  // it to switch the translation off.
  virtual int32_t GetNimiLoc() const;
  virtual int32_t GetAiheLoc() const;
  virtual TKanta* LinkKantaOsoite() const = 0;

  bool IsMulti() const;
  bool IsEmail() const;
  bool IsGSM() const;
  bool IsTili() const;
  bool IsBIC() const;
  bool IsKellonaika() const;
  bool IsYubikey() const;
  bool U2LSallittu() const;

  // Properties.
  TCustomKanta* Kanta() const { return FKanta; }
  // The pointer is not owned, and it is followed whenever a text is resolved, so the register must
  // outlive the definition or be cleared here first.
  void SetKanta(TCustomKanta* v) { FKanta = v; }
  int32_t Numero() const { return FNumero; }
  // Changing the number of a definition already in a sorted list can break the order that
  // TKenttaList::Etsi depends on.
  void SetNumero(int32_t v) { FNumero = v; }
  int32_t Tyyppi() const { return FTyyppi; }
  void SetTyyppi(int32_t v) { FTyyppi = v; }
  const QString& Parametrit() const { return FParametrit; }
  void SetParametrit(const QString& v) { FParametrit = v; }
  int32_t Leader() const { return FLeader; }
  void SetLeader(int32_t v) { FLeader = v; }
  const QString& Aihe() const { return FAihe; }
  void SetAihe(const QString& v) { FAihe = v; }
  const QString& Kuvaus() const { return FKuvaus; }
  void SetKuvaus(const QString& v) { FKuvaus = v; }
  // The stored Swedish text, possibly empty; the fallback to Finnish happens only in the methods
  // that resolve a language.
  const QString& SvNimi() const { return FSvNimi; }
  void SetSvNimi(const QString& v) { FSvNimi = v; }
  const QString& SvAihe() const { return FSvAihe; }
  void SetSvAihe(const QString& v) { FSvAihe = v; }
  const QString& SvKuvaus() const { return FSvKuvaus; }
  void SetSvKuvaus(const QString& v) { FSvKuvaus = v; }
  const QString& EnNimi() const { return FEnNimi; }
  void SetEnNimi(const QString& v) { FEnNimi = v; }
  const QString& EnAihe() const { return FEnAihe; }
  void SetEnAihe(const QString& v) { FEnAihe = v; }
  const QString& EnKuvaus() const { return FEnKuvaus; }
  void SetEnKuvaus(const QString& v) { FEnKuvaus = v; }
  const QString& SvLinkMuoto() const { return FSvLinkMuoto; }
  void SetSvLinkMuoto(const QString& v) { FSvLinkMuoto = v; }
  const QString& EnLinkMuoto() const { return FEnLinkMuoto; }
  void SetEnLinkMuoto(const QString& v) { FEnLinkMuoto = v; }
  const QByteArray& RolString() const { return FRolString; }
  void SetRolString(const QByteArray& v);
  const QByteArray& SvRolString() const { return FSvRolString; }
  // Does not touch RolCount, which counts the Finnish choices: a Swedish choice beyond that count
  // cannot be reached through Rol.
  void SetSvRolString(const QByteArray& v) { FSvRolString = v; }
  const QByteArray& EnRolString() const { return FEnRolString; }
  void SetEnRolString(const QByteArray& v) { FEnRolString = v; }
  const QByteArray& HiddenRolString() const { return FHiddenRolString; }
  void SetHiddenRolString(const QByteArray& v) { FHiddenRolString = v; }
  int32_t RolCount() const { return FRolCount; }
  const QString& LinkKanta() const { return FLinkKanta; }
  // A link without a format gets "K2".
  void SetLinkKanta(const QString& v);
  QString LinkMuoto() const;
  void SetLinkMuoto(const QString& v);
  QString LocaleMaar() const;
  // Takes the comma-separated form that LocaleMaar gives; an empty text clears all three numbers.
  void SetLocaleMaar(const QString& v);
  int32_t NimiLoc() const { return FNimiLoc; }
  void SetNimiLoc(int32_t v) { FNimiLoc = v; }
  int32_t AiheLoc() const { return FAiheLoc; }
  void SetAiheLoc(int32_t v) { FAiheLoc = v; }
  int32_t GDPRLuokitus() const { return FGDPRLuokitus; }
  void SetGDPRLuokitus(int32_t v) { FGDPRLuokitus = v; }
  TKenttaLaji Laji() const { return FLaji; }
  void SetLaji(TKenttaLaji v) { FLaji = v; }
  TFieldReadonlyMode ReadonlyMode() const { return FReadonlyMode; }
  void SetReadonlyMode(TFieldReadonlyMode v) { FReadonlyMode = v; }
  bool SkipHakijaOppSiirto() const { return FSkipHakijaOppSiirto; }
  void SetSkipHakijaOppSiirto(bool v) { FSkipHakijaOppSiirto = v; }

 protected:
  // The given language, or the register list's when none (Kieli <= 0).
  int32_t Kieli(int32_t Given) const;
  const QString& Pick(int32_t Given, const QString& Fi, const QString& Sv, const QString& En) const;

  TCustomKanta* FKanta = nullptr;
  QString FNimi;
  QString FYksiRiviNimi;
  int32_t FTyyppi = 0;
  QByteArray FRolString;
  QByteArray FSvRolString;
  QByteArray FEnRolString;
  QByteArray FHiddenRolString;
  int32_t FRolCount = 0;
  QString FLinkKanta;
  int32_t FNumero = 0;
  QString FParametrit;
  QString FSvNimi, FSvAihe, FSvKuvaus;
  QString FLinkMuoto, FSvLinkMuoto, FEnLinkMuoto;
  QString FAihe, FEnAihe;
  QString FKuvaus, FEnKuvaus;
  QString FEnNimi;
  // Field numbers for languages 1, 2 and 3 at indexes 0, 1 and 2; 0 means none.
  int32_t FLocaleKentat[3] = {0, 0, 0};
  // 1 and 2 have texts of their own in GetGDPRLuokitusAsText; 3 is the general class, and also
  // what an unknown character in a record becomes.
  int32_t FGDPRLuokitus = 3;
  int32_t FNimiLoc = 0;
  int32_t FAiheLoc = 0;
  // Passed with the register name and field number when looking up locale numbers, so a wrong kind
  // can find another text or none.
  TKenttaLaji FLaji = LajiKentta;
  TFieldReadonlyMode FReadonlyMode = frmNever;
  bool FSkipHakijaOppSiirto = false;
  int32_t FLeader = 0;
};

// Adds the form layout, which the definition owns and which has a record of its own: saving a
// field completely takes both Maaritys and AluMaaritys.
class TKenttaMaaritys : public TCustomKenttaMaaritys {
 public:
  TKenttaMaaritys();
  ~TKenttaMaaritys() override;

  TKanta* LinkKantaOsoite() const override;
  QString AluTyyppi() const;
  // The two types whose choices SetMaaritys replaces with the fixed no/yes lists.
  bool Boolean() const { return FTyyppi == 6 || FTyyppi == 16; }
  bool Linkki() const { return FTyyppi == -1 || FTyyppi == -2; }
  // Narrower than IsMulti, which also accepts types 111 and 500.
  bool Multi() const { return FTyyppi == -2 || (FTyyppi >= 10 && FTyyppi <= 19); }
  bool Valinta() const { return FTyyppi == 2 || FTyyppi == 12; }
  // A plain text field that names a linked register. Its type stays 0 or 10, so Linkki() is false
  // for it.
  bool SyottoApu() const { return (FTyyppi == 0 || FTyyppi == 10) && !FLinkKanta.isEmpty(); }
  // A capital U anywhere in the parameters is enough; a small u does not count.
  bool AllowRenaming() const { return FParametrit.contains(QChar('U')); }
  // Gives a leader and its followers the same number: leader 120 returns its own 120, and a field
  // whose FLeader is 120 returns that. A field with no leader gives 0.
  int32_t LeaderNum() const { return FIsLeader ? FNumero : FLeader; }

  // Empty when the field has no layout; writing empty frees the layout.
  QByteArray AluMaaritys() const;
  void SetAluMaaritys(const QByteArray& Value);
  QByteArray FileMaaritys() const;
  // Null when there is no layout. The definition keeps ownership, so the pointer is good only
  // until the layout is replaced or cleared.
  TAluKentta* AluKentta() const { return FAluKentta.get(); }
  // Takes over the new layout and frees the old one; a null pointer removes the layout.
  void SetAluKentta(std::unique_ptr<TAluKentta> Value) { FAluKentta = std::move(Value); }

  TSelkarKenttaList* KenttaList() const { return FKenttaList; }
  // Only a reference: the list is not freed with the definition.
  void SetKenttaList(TSelkarKenttaList* v) { FKenttaList = v; }
  bool IsLeader() const { return FIsLeader; }
  void SetIsLeader(bool v) { FIsLeader = v; }
  bool Piilota() const { return FPiilota; }
  void SetPiilota(bool v) { FPiilota = v; }

 protected:
  std::unique_ptr<TAluKentta> FAluKentta;
  TSelkarKenttaList* FKenttaList = nullptr;
  bool FIsLeader = false;
  bool FPiilota = false;
};

class TFunktioMaaritys : public TKenttaMaaritys {};

// A built-in constant: names only from its own texts.
class TVakioMaaritys : public TKenttaMaaritys {
 public:
  // With 0 the translation is skipped, even if a number is stored or the locale has an entry.
  int32_t GetNimiLoc() const override { return 0; }
  int32_t GetAiheLoc() const override { return 0; }
};

// The definitions of one register. Searches hold the list's lock.
class TKenttaList : public TSafeTList {
 public:
  TKenttaList();
  ~TKenttaList() override;

  // The cast is unchecked, so nothing but TKenttaMaaritys objects and their subclasses may be put
  // in the list.
  TKenttaMaaritys* Maaritys(int Index) const { return static_cast<TKenttaMaaritys*>(Items(Index)); }
  // Null when the number is not found. The lock covers only the search, so the result is valid
  // just as long as the definition itself lives.
  TKenttaMaaritys* Etsi(int32_t KenttaNum);
  TKenttaMaaritys* EtsiSlow(int32_t KenttaNum);
  TIntegerArray HakijaSiirrossaOhitettavat();
  // Frees a temporary list; a list that is not temporary is kept.
  static void Vapauta(std::unique_ptr<TKenttaList>& List);

  // On by default: the list owns its definitions and deletes them in its destructor.
  bool FreeItems = true;
  // Only marks the list for Vapauta; whether the definitions go with it still depends on
  // FreeItems.
  bool Temp = false;
  TCustomKanta* Kanta = nullptr;
  // A promise by whoever fills the list that the numbers ascend; nothing here checks it. If they
  // do not, this must be false, or Etsi can miss a definition that is there.
  bool NumSorted = true;

 private:
  TThreadLock FLock{QStringLiteral("TKenttaList")};
  // The number Etsi is looking for. It is shared by all callers of the list, so it may be set and
  // read only while FLock is held.
  int32_t FEtsittava = 0;
};
