// The study record of one course for one student: a packed piece of
// performance records stored as the data of one card field. The first
// record is the one that counts; the others are further attempts. Each
// record holds numbered items (grade, choice year, dates, scopes, teacher,
// texts, links, flags and the partial assessments of item 18). The record
// also travels as a small XML text on the clipboard.
//
// Texts and link lists are stored with a 16-bit length: a value longer than
// 32767 bytes cannot be stored, and the setter then answers false and leaves
// the old value in place.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Set.h"
#include "platform/Types.h"
#include "record/GradebookUtils.h"
#include "record/bittipala.h"
#include "record/kenttanum.h"

class TCustomOpsi;

class TCustomSuoritus : public TBittiPala {
 public:
  // The year a record of a school year is stored against: year - 1900 in one
  // byte (1..255).
  static constexpr int32_t ValintaVuosiAlku = 1900;
  // Grades from this number up mark a deleted grade.
  static constexpr int32_t PoistettuArvosana = 100000;

  TCustomSuoritus() = default;

  uint8_t ItemType(int32_t Item) const override;

  // Record set and cursor.
  QByteArray ArvPala() const { return Pala(); }
  // Replaces the piece and selects its first record.
  void SetArvPala(const QByteArray& Value) { SetPala(Value); }
  int32_t GetSuoritusLkm() { return GetPalaLkm(); }
  void UusiSuoritus();
  void PoistaSuoritus();
  void InsertArvPala(const QByteArray& Pala, int32_t Paikka);
  void SiirraEnsimmaiseksi(int32_t Lkm, int32_t Mones);
  void SortSuoritukset(bool VainNumerot);
  void SortSuorituksetByDate();
  bool Arvosteltu();
  int32_t GetArvLkm();
  bool ArvosanaPoistettu() const { return GetInt(1) >= PoistettuArvosana; }
  bool GetPoistettu() const { return ArvosanaPoistettu(); }
  static QByteArray GetValintaPala(int32_t Vuosi);

  // Items of the current record.
  int32_t GetValinta() const;
  void SetValinta(int32_t Vuosi);
  void SetValintaNykVuosi();
  int32_t GetArvosana() const;
  void SetArvosana(int32_t Arvosana);
  TDateTime Pvm() const { return GetPvmItem(2); }
  void SetPvm(TDateTime Value) { SetPvmItem(2, Value); }
  void SetTextPvm(const QString& Value);
  TDateTime AloitusPvm() const { return GetPvmItem(22); }
  void SetAloitusPvm(TDateTime Value) { SetPvmItem(22, Value); }

  TMurtoLuku GetOpareita() const { return GetMurto(3); }
  void SetOpareita(TMurtoLuku Value) { SetMurto(3, Value); }
  double GetNumOpareita() const;
  QByteArray GetBinOpareita() const { return GetBytes4(3); }
  void SetBinOpareita(const QByteArray& Value) { SetBytes4(3, Value); }
  TMurtoLuku GetOpisteita() const { return GetMurto(6); }
  void SetOpisteita(TMurtoLuku Value) { SetMurto(6, Value); }
  double GetNumOpisteita() const;
  QByteArray GetBinOpisteita() const { return GetBytes4(6); }
  void SetBinOpisteita(const QByteArray& Value) { SetBytes4(6, Value); }
  TMurtoLuku GetTKIPist() const { return GetMurto(30); }
  void SetTKIPist(TMurtoLuku Value) { SetMurto(30, Value); }
  double GetNumTKIPisteita() const;
  QByteArray GetBinTKIPist() const { return GetBytes4(30); }
  void SetBinTKIPist(const QByteArray& Value) { SetBytes4(30, Value); }
  TMurtoLuku GetOsaamispisteita() const { return GetMurto(32); }
  void SetOsaamispisteita(TMurtoLuku Value) { SetMurto(32, Value); }
  double GetNumOsaamispisteita() const;
  QByteArray GetBinOsaamispisteita() const { return GetBytes4(32); }
  void SetBinOsaamispisteita(const QByteArray& Value) { SetBytes4(32, Value); }
  TMurtoLuku GetAlkuperainenLaajuus() const { return GetMurto(34); }
  void SetAlkuperainenLaajuus(TMurtoLuku Value) { SetMurto(34, Value); }
  double GetNumAlkuperainenLaajuus() const;
  QByteArray GetBinAlkuperainenLaajuus() const { return GetBytes4(34); }
  void SetBinAlkuperainenLaajuus(const QByteArray& Value) { SetBytes4(34, Value); }
  TMurtoLuku GetLaajuus(TLaajuusTyyppi LaajuusTyyppi) const;

  int32_t GetTyyppi() const { return GetInt(4); }
  void SetTyyppi(int32_t Value) { SetInt(4, Value); }
  int32_t GetOpettaja() const { return GetInt(5); }
  void SetOpettaja(int32_t Value) { SetInt(5, Value); }
  int32_t GetKoulu() const { return GetInt(9); }
  void SetKoulu(int32_t Value) { SetInt(9, Value); }
  int32_t GetKaytos() const { return GetInt(13); }
  void SetKaytos(int32_t Value) { SetInt(13, Value); }
  int32_t GetPoissaolo() const { return GetInt(14); }
  void SetPoissaolo(int32_t Value) { SetInt(14, Value); }
  // The choice period of the current record, 0 when none.
  int32_t GetJakso() const { return GetInt(15); }
  void SetJakso(int32_t Value) { SetInt(15, Value); }
  int32_t GetTyopaikka() const { return GetInt(16); }
  void SetTyopaikka(int32_t Value) { SetInt(16, Value); }
  TDateTime GetTimeStamp() const { return GetDateTime(17); }
  void SetTimeStamp(TDateTime Value) { SetDateTime(17, Value); }
  int32_t GetLasku() const { return GetInt(20); }
  void SetLasku(int32_t Value) { SetInt(20, Value); }
  int32_t GetValSija() const { return GetInt(25); }
  void SetValSija(int32_t Value) { SetInt(25, Value); }
  int32_t GetArvKirja() const { return GetInt(26); }
  void SetArvKirja(int32_t Value) { SetInt(26, Value); }
  int32_t GetKorotusTaiUusinta() const { return GetInt(35); }
  void SetKorotusTaiUusinta(int32_t Value) { SetInt(35, Value); }

  QString GetKurssiNimi() const { return GetText(10); }
  bool SetKurssiNimi(const QString& Value) { return SetText(10, Value); }
  QString GetLisatieto() const { return GetText(11); }
  bool SetLisatieto(const QString& Value) { return SetText(11, Value); }
  QString GetSanla() const { return GetText(12); }
  bool SetSanla(const QString& Value) { return SetText(12, Value); }
  QString GetTyossaOppLisatietoja() const { return GetText(19); }
  bool SetTyossaOppLisatietoja(const QString& Value) { return SetText(19, Value); }
  QByteArray GetKoeArvVanhaTallennusmuoto() const { return GetStr(27); }

  // Link lists of demonstrations, on-the-job periods and recognitions. With
  // All the lists of every record merged in record order.
  QByteArray GetNaytot(bool All, bool Unique) { return GetLinkit(23, All, Unique); }
  bool SetNaytot(const QByteArray& Value) { return SetStr(23, Value); }
  QByteArray GetTopit(bool All, bool Unique) { return GetLinkit(24, All, Unique); }
  bool SetTopit(const QByteArray& Value) { return SetStr(24, Value); }
  QByteArray GetHyvLuvut(bool All, bool Unique) { return GetLinkit(29, All, Unique); }
  bool SetHyvLuvut(const QByteArray& Value) { return SetStr(29, Value); }

  // Flag bits of item 7.
  bool GetArvLaskettu() const { return GetFlag(1); }
  void SetArvLaskettu(bool Value) { SetFlag(1, Value); }
  bool GetOvLaskettu() const { return GetFlag(2); }
  void SetOvLaskettu(bool Value) { SetFlag(2, Value); }
  bool GetValLaskettu() const { return GetFlag(4); }
  void SetValLaskettu(bool Value) { SetFlag(4, Value); }
  bool GetHoploValinta() const { return GetFlag(8); }
  void SetHoploValinta(bool Value) { SetFlag(8, Value); }
  // 2 when the bit is set, 1 otherwise.
  int32_t GetSuorTyyppi() const { return GetFlag(16) ? 2 : 1; }
  void SetSuorTyyppi(int32_t Value) { SetFlag(16, Value == 2); }
  bool SiirraKoskeen() const { return GetFlag(32); }
  void SetSiirraKoskeen(bool Value) { SetFlag(32, Value); }

  // Hours: item 33, or the older item 8 when 33 is absent.
  double GetTuntimaara() const;
  TMurtoLuku GetTuntimaaraAsMurtoluku() const;
  void SetTuntimaara(double Tun);

  TPoint GetIstumapaikka() const;
  void SetIstumapaikka(int32_t X, int32_t Y);

  // The student's own copy of the course card (card bytes) in item 21.
  QByteArray GetOpsiMuutos() const { return GetLongStr(21); }
  void SetOpsiMuutos(const QByteArray& Value) { SetLongStr(21, Value); }
  void SetOppKohtKurssiMuutos(const QByteArray& Pala);
  QByteArray GetOverrideKurssiField(int32_t Kentta) const;
  QString GetOverrideKurssiFieldText(int32_t Kentta) const;
  int32_t GetOverrideKurssiFieldInt(int32_t Kentta) const;
  TMurtoLuku GetOverrideKurssiFieldMurto(int32_t Kentta) const;
  double GetOverrideKurssiFieldDecimal(int32_t Kentta) const;
  int32_t GetOverrideKurssiFieldLink(int32_t Kentta) const;

  bool ShowOpsissa();
  QByteArray GetSuoritusTiedotPala();
  QByteArray GetAjallisestiEkaValilehti();

  // Partial assessments (item 18): a list of grades, or nested records
  // holding grade, teacher, date and extra text row by row.
  bool HasLaajennettuMuuArviointi() const;
  QByteArray GetSanlaSuoritus() const;
  bool SetSanlaSuoritus(const QByteArray& SanlaSuorPala);
  bool ClearSanlaSuor();
  QByteArray GetSanlaArv() const;
  QByteArray GetSanlaOpe() const;
  QByteArray GetSanlaPvm() const;
  QByteArray GetSanlaLisatieto() const;
  bool SetSanlaArv(const QByteArray& Data, bool LaajennettuMuuArviointi);
  bool SetSanlaOpe(const QByteArray& Data);
  bool SetSanlaPvm(const QByteArray& Data);
  bool SetSanlaLisatieto(const QByteArray& Data);
  // Row edits; Komento "+" inserts, "-" deletes, anything else sets. Rivi 0
  // or less means the end of the list (or the whole list when setting).
  bool SetMuuArvosana(int32_t Arv, int32_t Rivi, const QString& Komento);
  bool SetMuuArvOpe(int32_t Ope, int32_t Rivi, const QString& Komento);
  bool SetMuuArvPvm(const QByteArray& Pvm, int32_t Rivi, const QString& Komento);
  bool SetMuuArvLisatieto(const QString& Lisatieto, int32_t Rivi, const QString& Komento);

  // Reads the study-record XML into the current record. True when the text
  // was a document and every value in it could be stored.
  virtual bool SetXMLArvPala(const QString& Value, int32_t Kurssi, TCustomOpsi* Opsi);
  // The names found in the XML; the client resolves them, the base ignores them.
  virtual void SetTyyppiNimi(const QString& Value);
  virtual void SetOpeNimi(const QString& Value);
  virtual void SetKouluNimi(const QString& Value);
  virtual void SetTopPaikkaNimi(const QString& Value);

  // The current record as the study-record XML, in the fixed element order;
  // the names of the scale, course type, teacher, school and workplace come
  // from the given lookups (an unset lookup gives no name).
  struct TXmlNimet {
    std::function<QString(int32_t Asteikko)> Asteikko;
    std::function<QString(int32_t Tyyppi)> KurssiTyyppi;
    std::function<QString(int32_t Opettaja)> Opettaja;
    std::function<QString(int32_t Koulu)> Oppilaitos;
    std::function<QString(int32_t Tyopaikka)> TopPaikka;
  };
  QString XmlArvPala(const TXmlNimet& Nimet);

 private:
  enum class TSanlaSarake { Arvosana, Opettaja, Pvm, Lisatieto };

  TDateTime GetPvmItem(int32_t n) const;
  void SetPvmItem(int32_t n, TDateTime Value);
  bool GetFlag(int32_t Bit) const { return (GetInt(7) & Bit) != 0; }
  void SetFlag(int32_t Bit, bool Value);
  bool HasItem(int32_t n) const { return !GetItem(n).isEmpty(); }
  QByteArray GetLinkit(int32_t n, bool All, bool Unique);
  QByteArray GetSanlaSarake(TSanlaSarake Sarake) const;
  bool SetSanlaSarake(TSanlaSarake Sarake, const QByteArray& Data);
  bool SetMuuArvRivi(TSanlaSarake Sarake, const QByteArray& Rivi, int32_t Kohta, const QString& Komento);
};

// A nested record of the partial assessments: grade, teacher, date and
// extra text; choice year 1901 holds the place of a record without them.
class TSanlaSuoritus : public TCustomSuoritus {
 public:
  static constexpr int32_t PaikkaVuosi = 1901;

  // Grade, teacher, date and text all absent (the placeholder does not count).
  bool Empty() const override;
  void ClearTyhjatSanlat(int32_t Alkaen);
  void AddTyhjaSuoritusLoppuun();
};

// Elements of the study-record XML.
enum TXmlSuoritusTags {
  xstKurssi,
  xstArvosanaId,
  xstArvosanaNimi,
  xstAsteikkoId,
  xstAsteikkoNimi,
  xstValinta,
  xstKaytosId,
  xstKaytosNimi,
  xstKaytosAsteikkoId,
  xstAloitusPvm,
  xstSuoritusPvm,
  xstOpintoviikot,
  xstOpintopisteet,
  xstTkiPisteet,
  xstOsaamispisteet,
  xstTunnit,
  xstAlkuperainenLaajuus,
  xstPoissaolot,
  xstKurssityyppiId,
  xstKurssityyppiNimi,
  xstOpettajaId,
  xstOpettajaNimi,
  xstOppilaitosId,
  xstOppilaitosNimi,
  xstLisatiedot,
  xstSanallinenArviointi,
  xstToppaikkaId,
  xstToppaikkaNimi,
  xstTopLisatiedot,
  xstSuoritustyyppi,
  xstMuuArvosanaId,
  xstMuuArvosanaOpettajaId,
  xstMuuArvosanaPvm,
  xstMuuArvosanaLisatiedot,
  xstKorotusTaiUusinta,
  xstUnknown
};

class TXmlSuoritusUtils {
 public:
  // The element of exactly this name; xstUnknown for any other text.
  static TXmlSuoritusTags GetXmlSuoritusTag(const QString& Value);
  static QString TagName(TXmlSuoritusTags Tag);
};

// Collects the element lines of one study-record XML.
class TXmlSuoritusBuilder {
 public:
  TXmlSuoritusBuilder() = default;

  void AddTxt(TXmlSuoritusTags Tag, const QString& Value);
  void AddInt(TXmlSuoritusTags Tag, int32_t Value);
  void AddDesim(TXmlSuoritusTags Tag, double Value);
  void AddPvm(TXmlSuoritusTags Tag, TDateTime Value);
  void AddMurto(TXmlSuoritusTags Tag, TMurtoLuku Value);
  void AddMultiTxt(TXmlSuoritusTags Tag, const QByteArray& Value);
  void AddMultiLink(TXmlSuoritusTags Tag, const QByteArray& Value);
  void AddMultiPvm(TXmlSuoritusTags Tag, const QByteArray& Value);
  // The lines, each ended by CR LF.
  QString GetResult() const;

  // Values as the reader takes them.
  static int32_t GetInt(const QString& Value);
  static double GetDesim(const QString& Value);
  static TDateTime GetPvm(const QString& Value);
  static QByteArray GetPackedPvm(const QString& Value);
  static TMurtoLuku GetMurto(const QString& Value);

 private:
  // Each row of a multi value with FLine at its number, 0 again afterwards.
  template <class F>
  void AddRivit(const QByteArray& Value, F LisaaRivi);

  int32_t FLine = 0;
  QStringList FXmlPalat;
};


// ---------------------------------------------------------------------------
// Curricula: a student's tree of courses built from its stored definition,
// with the student's study-record pieces attached to the course nodes.

class TCustomArvoSanat;
class TCustomKurssit;
class TCustomRekKortti;
class TRekKorttiBase;

SELKAR_DECLARE_EXCEPTION(EArvBaseException, Exception)

class TOpsiNode : public TObject {
 public:
  explicit TOpsiNode(int32_t AKurssi);
  ~TOpsiNode() override;
  TOpsiNode(const TOpsiNode&) = delete;
  TOpsiNode& operator=(const TOpsiNode&) = delete;

  int32_t Kurssi = 0;
  TOpsiNode* Parent = nullptr;
  TOpsiNode* Veli = nullptr;
  TOpsiNode* Esikoinen = nullptr;
  // Added for a completion of a course that is not in the curriculum.
  bool MuuSuoritus = false;
  // The student-specific changes of this course.
  std::unique_ptr<TRekKorttiBase> OverrideKortti;
  int32_t HoploAdditionalInfo = 0;

  const QByteArray& ArvPala() const { return FSuoritus->Pala(); }
  // New bytes are read with record 1 selected; a course change in record 1
  // is merged into the override card.
  void SetArvPala(const QByteArray& Value);
  TCustomSuoritus* Suoritus() const { return FSuoritus.get(); }
  void FirstSuoritus();
  void LastSuoritus();
  // Selects the next (previous) record and answers true when there is one;
  // otherwise selects the first and answers false.
  bool NextSuoritus();
  bool PrevSuoritus();
  // The structure records of this node and its curriculum descendants.
  QByteArray ReturnOpsiNodeMaaritys() const;

 private:
  void KirjoitaMaaritys(QByteArray& Out) const;

  std::unique_ptr<TCustomSuoritus> FSuoritus;
};

class TUlkopuolinenOpsiNode : public TOpsiNode {
 public:
  using TOpsiNode::TOpsiNode;
  // The parent chosen for this outside completion; 0 or less means the
  // other-completions parent.
  int32_t EmoKurssi = 0;
};

enum THaettavatOpsinKurssit { okKaikki, okOpsinKurssit, okMuutKurssit };

enum TRunnerFlag { rfLaskeSummiin, rfValintaSummiin };
using TRunnerFlags = TSet<TRunnerFlag>;
using TOpsiRunnerAdder = std::function<void(int32_t Kurssi, TCustomSuoritus* Suoritus, TRunnerFlags Flags)>;
using TGetTilastoihinProc = std::function<bool(int32_t Tyyppi, int32_t TilastoIdx)>;

class TCustomOpsi : public TCustomOpsiBase {
 public:
  // The default definition: one node (course 1), other-completions parent 1.
  static QByteArray OletusMaaritys();

  explicit TCustomOpsi(std::unique_ptr<TCustomRekKortti> RekKortti);
  ~TCustomOpsi() override;
  TCustomOpsi(const TCustomOpsi&) = delete;
  TCustomOpsi& operator=(const TCustomOpsi&) = delete;

  QByteArray Maaritys() const override { return FMaaritys; }
  TCustomRekKortti* SuoritusKortti() const override { return FSuoritusKortti.get(); }
  // Hands back a study-record card that its owner only lent.
  TCustomRekKortti* IrrotaSuoritusKortti() { return FSuoritusKortti.release(); }

  // Card buffers of the student and curriculum registers (the subclass sets them).
  std::unique_ptr<TCustomRekKortti> HenkKortti;
  std::unique_ptr<TCustomRekKortti> OpsiRekKortti;
  TCustomKurssit* KurssiData() const { return FKurssiData; }
  void SetKurssiData(TCustomKurssit* Value) { FKurssiData = Value; }

  int32_t KorttiNum() const { return FKorttiNum; }
  // False when the student card does not exist: the tree and records are
  // then empty, so nothing of the previous student stays in view. A failed
  // exchange or a faulty definition raises, with everything emptied.
  virtual bool SetKorttiNum(int32_t Value);
  int32_t OpsiNumero() const { return FOpsiNumero; }
  virtual void SetOpsiNumero(int32_t Value);
  bool HenkiloKohtainen() const { return FHenkiloKohtainen; }
  // A definition of 1 to 7 bytes empties the tree and raises
  // EArvBaseException; a structure that does not fit together raises too.
  virtual void SetMaaritys(const QByteArray& Value);
  const QByteArray& Rakenne() const { return FRakenne; }
  virtual void SetRakenne(const QByteArray& Value);
  int32_t MuidenEmo() const { return FMuidenEmo; }
  void SetMuidenEmo(int32_t Value);
  TCustomSuoritus* OpsiSuoritus();
  std::function<void(TObject* Sender)> OnChange;
  bool MuutSuorituksetOpsi = false;

  virtual int32_t OpsinKouluNum();
  virtual bool KoulunKurssi(int32_t Kurssi);
  virtual double GetTuntimaara(int32_t Kurssi);
  virtual int32_t GetEmoKurssi(int32_t Kurssi, TOpsiNode* CustNode, const std::vector<TOpsiNode*>& MuutNodet,
                               const TIntegerArray& KielletytEmot);
  virtual TMurtoLuku GetOpareita(int32_t Kurssi);
  virtual TMurtoLuku GetOpisteita(int32_t Kurssi);
  virtual TMurtoLuku GetTKIPisteita(int32_t Kurssi);
  virtual TMurtoLuku GetOsaamispisteita(int32_t Kurssi);
  virtual TMurtoLuku GetAlkuperainenLaajuus(int32_t Kurssi);

  // Loading.
  void Clear();
  void HaeKortti(int32_t kortti);
  void BuildSuoritukset();
  void ClearSuoritukset();
  void BuildOpsiLista();
  QByteArray BuildRakenne() const;
  void SortAddMuuNode(TOpsiNode* Node, TOpsiNode* Emo);
  // Places what it can; the nodes it places move into the tree.
  void BuildMuutSuoritukset(std::vector<std::unique_ptr<TUlkopuolinenOpsiNode>>& Nodet);

  // Overrides.
  QByteArray OverrideKortit() const;
  void SetOverrideKortit(const QByteArray& Value);
  int32_t OverrideCount() const;
  void AddOverride(std::unique_ptr<TRekKorttiBase> Kortti);
  TRekKorttiBase* KurssinOverrideKortti(int32_t Kurssi, TOpsiNode* CustNode = nullptr) const;
  QByteArray GetOverrideKurssiField(int32_t Kurssi, int32_t Kentta) const;
  QString GetOverrideKurssiFieldText(int32_t Kurssi, int32_t Kentta) const;
  int32_t GetOverrideKurssiFieldInt(int32_t Kurssi, int32_t Kentta) const;
  TMurtoLuku GetOverrideKurssiFieldMurto(int32_t Kurssi, int32_t Kentta) const;
  double GetOverrideKurssiFieldDecimal(int32_t Kurssi, int32_t Kentta) const;
  int32_t GetOverrideKurssiFieldLink(int32_t Kurssi, int32_t Kentta) const;
  void InitCache();

  // Tree.
  TOpsiNode* GetNode(int32_t Kurssi) const;
  TOpsiNode* RootNode() const;
  int32_t RootKurssi() const;
  TOpsiNode* HaeKurssinLapsiNode(int32_t Kurssi) const;
  TOpsiNode* HaeKurssinVeliNode(int32_t Kurssi) const;
  bool KurssiOpsissa(int32_t Kurssi) const;
  std::vector<TOpsiNode*> OpsinKurssit(THaettavatOpsinKurssit Haettavat) const;
  int32_t NodeCount() const { return static_cast<int32_t>(FOpsiLista.size()); }
  // Every node of the tree, sorted by course number.
  const std::vector<TOpsiNode*>& OpsiLista() const { return FOpsiLista; }

  // Record 1 of a course's piece, loaded into the shared performance object.
  bool GetSuoritus(int32_t Kurssi);
  QByteArray GetSuorArvPala(int32_t Kurssi) const;
  int32_t GetArvosana(int32_t Kurssi);
  int32_t GetValinta(int32_t Kurssi);
  int32_t GetJakso(int32_t Kurssi);
  int32_t GetKorotusTaiUusinta(int32_t Kurssi);
  TDateTime GetPaivamaara(int32_t Kurssi);
  QString GetLisatieto(int32_t Kurssi);
  QByteArray GetOpsiMuutos(int32_t Kurssi);
  TMurtoLuku GetLaajuus(TLaajuusTyyppi LT, int32_t Kurssi);

  // The course's override card first, the course cache second.
  QString GetKurssinNimi(int32_t Kurssi);
  QString GetKurssinLyhenne(int32_t Kurssi);
  QString GetKurssinLyhenneNimi(int32_t Kurssi);
  QString GetKurssinKoodiNimi(int32_t Kurssi);
  int32_t Tyyppi(int32_t Kurssi);
  int32_t OpsiTyyppi(int32_t Kurssi) const;
  TMurtoLuku Opareita(int32_t Kurssi);
  TMurtoLuku Opisteita(int32_t Kurssi);
  TMurtoLuku TKIPisteita(int32_t Kurssi);
  TMurtoLuku Osaamispisteita(int32_t Kurssi);
  double Tunteja(int32_t Kurssi);
  int32_t GetAsteikko(int32_t Kurssi);
  TKeskariTapa GetLaskentaTapa(int32_t Kurssi);
  double GetPaino(int32_t Kurssi);
  int32_t GetTutkintoKorttiNro(int32_t Kurssi);
  TMurtoLuku GetVakriOpareita(int32_t Kurssi, int32_t KenttaNro);

  // Counts over the tree from the node of Kurssi (the node included).
  int32_t GetArvosteltuLkm(int32_t Kurssi, int32_t Arvosana, int32_t KurssiTyyppi, TDateTime AlkuPvm,
                           TDateTime LoppuPvm);
  int32_t GetArvosteltuLkm(int32_t Kurssi, int32_t KurssiTyyppi);
  int32_t GetArvosteltuLkm(int32_t Kurssi);
  int32_t GetArvosteltuSanallinenLkm(int32_t Kurssi);
  int32_t GetHylatytLkm(int32_t Kurssi);
  int32_t GetValintaLkm(int32_t Kurssi);
  bool GetValittu(int32_t Kurssi);
  int32_t GetToppejaLkm(int32_t Kurssi);
  int32_t GetNaytotLkm(int32_t Kurssi);
  int32_t GetHyvLuvutLkm(int32_t Kurssi);
  TDateTime GetViimeisinPvm(int32_t Kurssi);
  int32_t GetViimeisinSuoritus(int32_t Kurssi);
  TDateTime GetViimeisinHyvPvm(int32_t Kurssi);
  TMurtoLuku GetValintaLaajuus(int32_t Kurssi, TLaajuusTyyppi LaajuusTyyppi, int32_t Tyyppi, int32_t ValVuosi,
                               int32_t LkAste);
  double GetValintaTun(int32_t Kurssi);
  QByteArray HaeSuorituksetTyypilla(int32_t Tyyppi);
  TIntegerArray GetMukautetutKurssit();
  // Direct counts over the children of Kurssi.
  int32_t GetArvLkm(int32_t Kurssi);
  int32_t GetSuorLkm(int32_t Kurssi);
  TMurtoLuku LaskeLapsiOpintoviikot(int32_t Kurssi);
  TMurtoLuku LaskeLapsiOpintopisteet(int32_t Kurssi);
  TMurtoLuku LaskeLapsiOsaamispisteet(int32_t Kurssi);
  TMurtoLuku LaskeLapsiTKIPisteet(int32_t Kurssi);
  double LaskeLapsiTuntimaara(int32_t Kurssi);
  int32_t GetTiettyArvLkm(int32_t Kurssi, int32_t Arvosana);
  TMurtoLuku GetTiettyArvLaajuus(int32_t Kurssi, int32_t Arvosana, TLaajuusTyyppi Laajuus);
  TMurtoLuku GetTiettyAikavaliLaajuus(int32_t Kurssi, TLaajuusTyyppi Laajuus, TDateTime AlkuPvm, TDateTime LoppuPvm);

  // Averages.
  double GetKeskiarvo(int32_t Kurssi);
  int32_t GetKaArvLkm(int32_t Kurssi);

 protected:
  virtual std::unique_ptr<TCustomSuoritus> CreateSuoritus();
  // Stores the structure without rebuilding anything.
  void AsetaRakenne(const QByteArray& Value) { FRakenne = Value; }
  // For a subclass that loads its definitions itself.
  void AsetaOpsiNumero(int32_t Value) { FOpsiNumero = Value; }
  void AsetaHenkiloKohtainen(bool Value) { FHenkiloKohtainen = Value; }

 private:
  friend class TOpsiRunner;

  void VapautaNodet();
  void TyhjennaOpsi();
  void LisaaNode(TOpsiNode* Node);
  void PoistaNode(TOpsiNode* Node);
  void RakennaOverridet();
  void VapautaOverridet();
  bool LataaSuoritus(TOpsiNode* Node);
  static bool LueKortti(TCustomRekKortti* Kortti, int32_t Numero);
  bool LataaOpiskelija(int32_t Value);
  TMurtoLuku LapsiLaajuus(int32_t Kurssi, TLaajuusTyyppi Laajuus);
  TMurtoLuku ValittuLaajuus(int32_t Kurssi, TLaajuusTyyppi Laajuus, bool Tunnit, int32_t Tyyppi, int32_t ValVuosi,
                            double& TunSumma);
  using TSuoritusTesti = std::function<bool(TCustomSuoritus* Suoritus)>;
  // The lowest-level count (Lkm) or scope sum below Node.
  TMurtoLuku Tietty(TOpsiNode* Node, const TSuoritusTesti& Testi, TLaajuusTyyppi Laajuus, int32_t& Lkm);

  std::unique_ptr<TCustomRekKortti> FSuoritusKortti;
  TCustomKurssit* FKurssiData = nullptr;
  // Every node, sorted by course number; owns them.
  std::vector<TOpsiNode*> FOpsiLista;
  int32_t FKorttiNum = 0;
  int32_t FOpsiNumero = -1;
  // Set while SetKorttiNum hands its freshly read student card on.
  bool FHenkKorttiTuore = false;
  bool FHenkiloKohtainen = false;
  QByteArray FMaaritys;
  QByteArray FRakenne;
  QByteArray FOverrideData;
  int32_t FMuidenEmo = 0;
  int32_t FOpsinKouluNum = -1;
  std::unique_ptr<TCustomSuoritus> FOpsiSuoritus;
  TIntegerArray FKurssiEmot;
  bool FOppOverrides = false;
  // The grade level of the last chosen-scope count.
  int32_t FLkAste = 0;
};

// Walks a curriculum's tree from a node and hands each matching node's
// record to the adder.
class TOpsiRunner : public TObject {
 public:
  explicit TOpsiRunner(TCustomOpsi* AOpsi);

  TCustomOpsi* Opsi() const { return FOpsi; }
  TOpsiRunnerAdder AddProc;
  int32_t HakuKurssiTyyppi = 0;
  // -1 no choice-year search; 0 any choice; above 0 that school year.
  int32_t HakuValintaVuosi = -1;
  int32_t HakuArvosana = 0;
  TDateTime HakuAlkuPvm = 0;
  TDateTime HakuLoppuPvm = 0;
  bool TilastoHaku = false;
  TGetTilastoihinProc OnGetTilastoihin;
  int32_t TilastoIdx = 0;

  void Run(TOpsiNode* FromNode);
  // The search mode Run derives from the settings (0..6).
  int32_t HakuTila() const;

 private:
  bool PvmKelpaa(TDateTime Pvm) const;
  bool ArvosanaAlla(TOpsiNode* Node);
  void Kay(TOpsiNode* Node, TRunnerFlags Flags);

  TCustomOpsi* FOpsi;
  int32_t FTila = 0;
};

// Averages of grades, weighted by the current course under the method.
class TKeskari : public TObject {
 public:
  TKeskari(TCustomArvoSanat* Arvot, TCustomOpsi* Opsi);

  int32_t Kurssi() const { return FKurssi; }
  void SetKurssi(int32_t Value) { FKurssi = Value; }
  int32_t KouluIndex() const { return FKouluIndex; }
  void SetKouluIndex(int32_t Value) { FKouluIndex = Value; }
  TKeskariTapa KaTapa() const { return FKaTapa; }
  void SetKaTapa(TKeskariTapa Value) { FKaTapa = Value; }
  double Summa() const { return FSumma; }
  // The last grade added that did not count or left the sum at 0.
  int32_t KirjainArv = 0;

  void Clear();
  // The method of the curriculum's course; the latest-grade methods average
  // normally.
  void GetTyyppi();
  virtual void Add(int32_t ArvPtr);
  double Num() const;
  int32_t Arv() const;
  void Merge(const TKeskari& Toinen);

 private:
  double Paino();

  TCustomArvoSanat* FArvosanat;
  TCustomOpsi* FOpsi;
  int32_t FKurssi = 0;
  double FPaino = 0;
  double FSumma = 0;
  double FPainoSumma = 0;
  int32_t FLkm = 0;
  int32_t FKouluIndex = 0;
  TKeskariTapa FKaTapa = ktNormaali;
};

class TKeskariUtils {
 public:
  // A method number of a course card: 1..10 the method of that ordinal.
  static TKeskariTapa GetKurssinLaskentaTapa(int32_t Index);
  // A method chosen from a list of six.
  static TKeskariTapa GetLaskentaTapa(int32_t Index);
};
