// The grade book's row record and its column objects. A column turns a
// row's performance into its cell text, stores a typed text or a chosen
// card (or grade) into the performance, names the choice list it offers
// and builds the hint of its cells. The page decides which columns exist
// and drives them; a column never records a change itself but hands the
// row to the page's store routine.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Object.h"

class TCustomMulti;
class TKanta;
class TPkPohja;
class TRawStringList;
class TSuoritus;

// One student of the grade book.
class TPkOppTieto : public TObject {
 public:
  // Both performances are owned; an empty one is made for a missing one.
  TPkOppTieto(std::unique_ptr<TSuoritus> ASuoritus, std::unique_ptr<TSuoritus> AOppSuorSuoritus);
  ~TPkOppTieto() override;
  TPkOppTieto(const TPkOppTieto&) = delete;
  TPkOppTieto& operator=(const TPkOppTieto&) = delete;

  int32_t Sukupuoli() const { return FSukupuoli; }
  // 1 or 2; anything else stores 0.
  void SetSukupuoli(int32_t Value) { FSukupuoli = Value == 1 || Value == 2 ? Value : 0; }
  bool KurssiOpsissa() const { return FKurssiOpsissa; }
  void SetKurssiOpsissa(bool Value) { FKurssiOpsissa = Value; }
  // Appends a fixed info column's value, trimmed.
  void AddInfo(const QString& InfoStr);
  // Value Idx (1-based); empty outside the list.
  QString GetInfo(int Idx) const;

  QString Nimi;
  int32_t KorttiNumero = 0;
  // The performance in this grade book.
  TSuoritus* Suoritus() const { return FSuoritus.get(); }
  // The same course in the student's own study record (its link cards).
  TSuoritus* OppSuorSuoritus() const { return FOppSuorSuoritus.get(); }

 private:
  int32_t FSukupuoli = 0;
  bool FKurssiOpsissa = true;
  QStringList FInfot;
  std::unique_ptr<TSuoritus> FSuoritus;
  std::unique_ptr<TSuoritus> FOppSuorSuoritus;
};

// A check before a grade is stored: true lets the change through.
using TColChangeEvent = std::function<bool(int32_t Row, int32_t NewValue, int32_t OldValue)>;

class TCustomPkSarake : public TObject {
 public:
  TCustomPkSarake();
  ~TCustomPkSarake() override;
  TCustomPkSarake(const TCustomPkSarake&) = delete;
  TCustomPkSarake& operator=(const TCustomPkSarake&) = delete;

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  TPkPohja* Pohja() const { return FPohja; }
  void SetPohja(TPkPohja* Value) { FPohja = Value; }
  // The column id, also the id of its width setting.
  int32_t Sarake() const { return FSarake; }
  void SetSarake(int32_t Value) { FSarake = Value; }
  bool TxtSyottoKielletty() const { return FTxtSyottoKielletty; }
  void SetTxtSyottoKielletty(bool Value) { FTxtSyottoKielletty = Value; }
  // Rows: card number as 4 bytes, then the text's bytes; nullptr without.
  TRawStringList* ValLista() const { return FValLista.get(); }
  void SetValLista(std::unique_ptr<TRawStringList> Value);
  const QString& ValListaCaption() const { return FValListaCaption; }
  void SetValListaCaption(const QString& Value) { FValListaCaption = Value; }
  const TColChangeEvent& OnTallenna() const { return FOnTallenna; }
  void SetOnTallenna(TColChangeEvent Value) { FOnTallenna = std::move(Value); }
  bool ReadOnly() const { return FReadOnly; }
  virtual void SetReadOnly(bool Value) { FReadOnly = Value; }
  virtual int Width() const { return FWidth; }
  void SetWidth(int Value) { FWidth = Value; }

  virtual void EnterSolu(int Sar, int Rivi);
  virtual void ExitSolu(int Sar, int Rivi);
  // Stores the row's performance (the page records it).
  virtual void Tallenna(int Rivi);
  virtual void TallennaTeksti(int Rivi, const QString& Txt);
  virtual QString TxtData(int Rivi, TSuoritus* Suoritus);
  virtual QString TooltipText(TPkOppTieto* Opp, const QString& Caption, const QString& Default);
  virtual void TyhjennaRivi(int Rivi);
  // Whether a typed text can be stored as it stands; a text that cannot is
  // refused (a beep, the value kept) rather than read as nothing.
  virtual bool TekstiKelpaa(const QString& Txt) const;

 protected:
  // The row's student, nullptr outside the students.
  TPkOppTieto* Opp(int Rivi) const;
  TSuoritus* RivinSuoritus(int Rivi) const;
  // Refuses a text that does not read: a beep, nothing stored.
  bool HylkaaKelvoton(const QString& Txt) const;

  int FWidth = 0;
  int32_t FSarake = 0;
  QString FCaption;
  TPkPohja* FPohja = nullptr;
  std::unique_ptr<TRawStringList> FValLista;
  QString FValListaCaption;
  bool FTxtSyottoKielletty = false;
  bool FReadOnly = false;
  TColChangeEvent FOnTallenna;
};

class TPkOppNimiSarake : public TCustomPkSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  QString TooltipText(TPkOppTieto* Opp, const QString& Caption, const QString& Default) override;
  // At most 40 students whose name starts with Nimi.
  void HaeLinkCache(const QString& Nimi, const QString& Aakk);
  // The students a search line finds.
  void HaeOppilaat(const QString& Haku);
};

class TPkInfoSarake : public TCustomPkSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  // Always read-only.
  void SetReadOnly(bool Value) override;
  int Width() const override;
};

// A column whose value is a linked card.
class TPkLinkSarake : public TCustomPkSarake {
 public:
  const QString& Aakkostus() const { return FAakkostus; }
  void SetAakkostus(const QString& Value) { FAakkostus = Value; }
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  int32_t ValAsteikko() const { return FValAsteikko; }
  // A new value reloads the choice list.
  void SetValAsteikko(int32_t Value);

  void TyhjennaRivi(int Rivi) override;
  bool TekstiKelpaa(const QString& Txt) const override;
  virtual QString MuokkaaValintaListaNimi(const QString& Pala);
  virtual QString HakuRivi();
  virtual QString HakuAakkostus();
  virtual void TallennaLink(int Rivi, int32_t Kortti);

 protected:
  // The linked card's text in the column's link format.
  QString LinkTeksti(int32_t Kortti) const;
  // Searches the register into the choice list.
  void LataaLista();

  QString FAakkostus;
  TKanta* FKanta = nullptr;
  int32_t FValAsteikko = -1;
};

// The grade columns: their list is the scale's grades.
class TPkCustomArvSarake : public TPkLinkSarake {
 public:
  QString MuokkaaValintaListaNimi(const QString& Pala) override;
  QString HakuRivi() override;
  QString HakuAakkostus() override;
  // The row's grade id, for the statistics.
  virtual int32_t GetArvPointer(int Rivi);
};

class TPkArvSarake : public TPkCustomArvSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaLink(int Rivi, int32_t Kortti) override;
  int32_t GetArvPointer(int Rivi) override;
};

class TPkKaytosSarake : public TPkCustomArvSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaLink(int Rivi, int32_t Kortti) override;
  int32_t GetArvPointer(int Rivi) override;
};

// One of the course's other grades (MuuSarNum, 1-based).
class TPkMuuArvSarake : public TPkCustomArvSarake {
 public:
  TPkMuuArvSarake();
  ~TPkMuuArvSarake() override;
  int32_t MuuSarNum() const { return FMuuSarNum; }
  void SetMuuSarNum(int32_t Value) { FMuuSarNum = Value; }

  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaLink(int Rivi, int32_t Kortti) override;
  int32_t GetArvPointer(int Rivi) override;
  QString TooltipText(TPkOppTieto* Opp, const QString& Caption, const QString& Default) override;

 private:
  int32_t FMuuSarNum = 0;
  std::unique_ptr<TCustomMulti> FMulti;
};

class TPkTyyppiSarake : public TPkLinkSarake {
 public:
  int32_t ValTyyppi() const { return FValTyyppi; }
  // A new value reloads the choice list.
  void SetValTyyppi(int32_t Value);
  QString HakuRivi() override;
  QString HakuAakkostus() override;
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaLink(int Rivi, int32_t Kortti) override;

 private:
  int32_t FValTyyppi = 0;
};

// Extra information: a text, the list holds ready texts.
class TPkLisatiedSarake : public TPkLinkSarake {
 public:
  QString HakuAakkostus() override;
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
  void TyhjennaRivi(int Rivi) override;
  bool TekstiKelpaa(const QString& Txt) const override;
};

class TPkKouluSarake : public TPkLinkSarake {
 public:
  QString HakuAakkostus() override;
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaLink(int Rivi, int32_t Kortti) override;
};

class TPkTyossaOppSarake : public TPkLinkSarake {
 public:
  QString HakuAakkostus() override;
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaLink(int Rivi, int32_t Kortti) override;
};

class TPkTxtSarake : public TCustomPkSarake {};

class TPkTyossaOppLisatiedSarake : public TPkTxtSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
};

class TPkKurssinNimiSarake : public TPkTxtSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
};

class TPkNumSarake : public TCustomPkSarake {};

class TPkPoissaSarake : public TPkNumSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
  bool TekstiKelpaa(const QString& Txt) const override;
};

class TPkTuntiSarake : public TPkNumSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void EnterSolu(int Sar, int Rivi) override;
  void ExitSolu(int Sar, int Rivi) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
  bool TekstiKelpaa(const QString& Txt) const override;
};

class TPkOvSarake : public TCustomPkSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
  bool TekstiKelpaa(const QString& Txt) const override;
};

class TPkOPisteSarake : public TCustomPkSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
  bool TekstiKelpaa(const QString& Txt) const override;
};

class TPkTKIPisteSarake : public TCustomPkSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
  bool TekstiKelpaa(const QString& Txt) const override;
};

class TPkOsaamispisteSarake : public TCustomPkSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
  bool TekstiKelpaa(const QString& Txt) const override;
};

class TPkSuorPvmSarake : public TCustomPkSarake {
 public:
  QString TxtData(int Rivi, TSuoritus* Suoritus) override;
  void TallennaTeksti(int Rivi, const QString& Txt) override;
  bool TekstiKelpaa(const QString& Txt) const override;
};
