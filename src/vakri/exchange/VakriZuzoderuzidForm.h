// The registry import window: the user picks which record families come from
// the student registry (students, teachers, rooms, staff, other resources,
// the course offer with the students' choices), the registry search of each
// and the transfer options. The queries write the import record stream into
// the window's buffer; the run shows the summary and sends the stream to the
// timetabling server.
//
// Two ways in: the base-data window's "Hae Selkarista..."
// (TiedonsiirtoZuzoderuzid below, the window kept and reused) and a
// register window of the registry (TiedonsiirtoZuvuzur below, a window for
// one run).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Forms.h"
#include "record/kentat.h"
#include "record/kenttanum.h"
#include "vakri/views/VakriPalvelut.h"

class TButton;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TKanta;
class TLabel;
class TMainMenu;
class TMenuItem;
class TPageControl;
class TPanel;
class TRadioButton;
class TSafeStringList;
class TSafeStringListCRLFBuffer;
class TSafeTList;
class TSpeechBubbleControl;
class TSpeedButton;
class TTabSheet;
class TTilakone;
class TVakriKoulu;

// The families of the window, in the order of their search editors.
enum class TZuzoderuzidPerhe : uint8_t { Oppilaat, Opettajat, Huoneet, Henkilot, Muut, Kurssit };

class TZuzoderuzidForm : public TForm {
 public:
  explicit TZuzoderuzidForm(TComponent* AOwner = nullptr);
  ~TZuzoderuzidForm() override;

  // ==== set before showing ==================================================
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  // The register a register-window start came from; nullptr for the
  // base-data start.
  TKanta* Kanta() const { return FKanta; }
  void SetKanta(TKanta* Value) { FKanta = Value; }
  const QString& OppHaku() const { return FOppHaku; }
  void SetOppHaku(const QString& Value) { FOppHaku = Value; }
  const QString& OptHaku() const { return FOptHaku; }
  void SetOptHaku(const QString& Value) { FOptHaku = Value; }
  int32_t OppKouluHaku() const { return FOppKouluHaku; }
  void SetOppKouluHaku(int32_t Value) { FOppKouluHaku = Value; }
  int32_t OppLajiHaku() const { return FOppLajiHaku; }
  void SetOppLajiHaku(int32_t Value) { FOppLajiHaku = Value; }
  // The register window's selected cards joined by "," and its search.
  const QString& ValitutHaku() const { return FValitutHaku; }
  void SetValitutHaku(const QString& Value) { FValitutHaku = Value; }
  const QString& HaetutHaku() const { return FHaetutHaku; }
  void SetHaetutHaku(const QString& Value) { FHaetutHaku = Value; }

  // ==== the run =============================================================
  TSafeStringListCRLFBuffer* CsvBuf() const { return FCsvBuf.get(); }
  // The user declined a large transfer: the later queries do nothing.
  bool Cancelled() const { return FCancelled; }
  bool Simulointi() const;
  void SetSimulointi(bool Value);
  bool LkAsteittaisetLuokat() const;
  // The students' card numbers the student query found, 4 bytes each.
  const QByteArray& OppMkl() const { return FOppMkl; }
  // The card number of the curriculum chosen in OpsiValCombo (each item's
  // object holds its card number as an intptr_t); 0 none.
  int32_t ValittuOpsi() const;

  // Empties the stream, the students' card numbers and Cancelled.
  void Alusta();
  void HaeOppilaat();
  void HaeOpettajat();
  // With SubHaku the family runs even when unchecked and its records go to
  // the start of the stream.
  void HaeHuoneet(const QString& SubHaku);
  void HaeKalusto(const QString& SubHaku);
  void HaeHenkilokunta();
  void HaeValinnat();
  void HaeMuutRekisterit();

  // After a query counted Lkm records: above Raja (0 never) asks Kysymys;
  // any answer but Yes cancels the run. False when cancelled.
  bool VahvistaSiirto(int32_t Lkm, int32_t Raja, const QString& Kysymys);
  // The summary of the stream; true when it is to be sent.
  bool Yhteenveto();

  // ==== options =============================================================
  TVakriSiirtoOpts SiirtoOptiot() const;
  bool UpdateHloTunnisteet() const;
  bool UpdateResTunnisteet() const;
  bool UpdateKurLyhJaKoodi() const;
  bool UpdateVainVanhat() const;
  bool UpdateOppLuokat() const;
  bool OhitaLkAsteet() const;
  bool SiirraKurssiTyypit() const;
  // Started from "projekti", "sijtype", "kurtype" or "lk".
  bool MuutRekisteritSiirto() const;

  // ==== settings ============================================================
  // The 45-item block of the window's choices.
  QByteArray AsetusLohko();
  // Reads a block (missing items read empty); nothing without a school.
  void LueAsetusLohko(const QByteArray& Lohko);
  // The block as the school's session copy.
  void SaveAsetukset();
  // "Tallenna asetukset": to the server after the question. False when
  // the server refused them (the session copy is still kept).
  bool TallennaAsetukset();
  // "Lue asetukset": the stored copy, then the layout.
  void LueTallennetutAsetukset();

  // ==== the shared machinery of the queries ================================
  // The search line a query runs (own line with the archive condition, or
  // the register window's search or selection).
  QString SiirtoHakuRivi(const QString& HakuRivi, uint8_t ArkMode, bool OmaHaku) const;
  // A line starting with a digit 1-9 is a list of card numbers ("NUMR");
  // any other a register search with the filters.
  TPikaHakuOsumat HaeRekisterista(const QString& KantaNimi, const QString& HakuRivi, const QString& Tulostus,
                                  int32_t KouluHaku, int32_t LajiHaku);
  // Whether the server's iCalendar name expression may be used; says why
  // not when it fails the check.
  bool TarkistaIcsHaku(TKanta* Kanta, const QString& Lauseke);
  // The first hit of KorttiNro, blanks removed; empty without one.
  static QString IcsTiedostoNimi(const TPikaHakuOsumat& Osumat, int32_t KorttiNro);
  // The iCalendar names of a family (object type 1, 2, 3 or 5) for the
  // same search; empty when the server has no usable expression.
  TPikaHakuOsumat HaeIcsNimet(uint32_t Tyyppi, TKanta* TarkistusKanta, const QString& KantaNimi,
                              const QString& HakuRivi, int32_t KouluHaku, int32_t LajiHaku);
  // A course-type or placement-type colour value as the two colour texts.
  static void TyypinVarit(const QString& Arvo, QString& Vari1, QString& Vari0);
  // The default student search for the class choice.
  static QString OletusOppHaku(bool Simulointi);

  // ==== controls ============================================================
  TGroupBox* OppilaatGrp = nullptr;
  TCheckBox* chkOpiskelijat = nullptr;
  TButton* btnHaeOpiskelijat = nullptr;
  TPanel* lblOppHaku = nullptr;
  TGroupBox* OpettajatGrp = nullptr;
  TCheckBox* chkOpettajat = nullptr;
  TButton* btnHaeOpettajat = nullptr;
  TPanel* lblOptHaku = nullptr;
  TGroupBox* HuoneetGrp = nullptr;
  TCheckBox* chkHuoneet = nullptr;
  TButton* btnHaeHuoneet = nullptr;
  TPanel* lblHneHaku = nullptr;
  TGroupBox* HenkilotGrp = nullptr;
  TCheckBox* chkHenkilot = nullptr;
  TButton* btnHaeHenkilot = nullptr;
  TPanel* lblHloHaku = nullptr;
  TGroupBox* MuutResGrp = nullptr;
  TCheckBox* chkMuut = nullptr;
  TButton* btnHaeMuut = nullptr;
  TPanel* lblMuutHaku = nullptr;
  TGroupBox* KurssitGrp = nullptr;
  TCheckBox* chkKurssit = nullptr;
  TRadioButton* SiirHaetut = nullptr;
  TRadioButton* SiirOpsi = nullptr;
  TRadioButton* SiirValitut = nullptr;
  TComboBox* OpsiValCombo = nullptr;
  TPanel* lblKurHaku = nullptr;
  TGroupBox* SiirtotapaGrp = nullptr;
  TRadioButton* OppNyk = nullptr;
  TRadioButton* OppSim = nullptr;
  TGroupBox* ZuzoderuzidGrp = nullptr;
  TRadioButton* KaikkiOpt = nullptr;
  TRadioButton* ValitutOpt = nullptr;
  TGroupBox* ZizirUimiGrp = nullptr;
  TPageControl* AsetuksetPage = nullptr;
  TTabSheet* MuuAsetTab = nullptr;
  TTabSheet* KurAsetTab = nullptr;
  TCheckBox* chkPaivitaVanhat = nullptr;
  TCheckBox* chkPaivitaHloTunniste = nullptr;
  TCheckBox* chkPaivitaOppLuokat = nullptr;
  TCheckBox* chkKutsumaNimet = nullptr;
  TCheckBox* ChkLkAsteLuokat = nullptr;
  TCheckBox* chkEiValintoja = nullptr;
  TCheckBox* VanhatValinnat = nullptr;
  TCheckBox* chkUlkopuoliset = nullptr;
  TCheckBox* chkOhitaLkAsteet = nullptr;
  TCheckBox* chkPaivitaResTunniste = nullptr;
  TCheckBox* SiirraAineet = nullptr;
  TCheckBox* chkOvNollat = nullptr;
  TComboBox* cboKurssinOv = nullptr;
  TCheckBox* chkSiirraTyypit = nullptr;
  TCheckBox* chkSiirraTopit = nullptr;
  TComboBox* cboKestoksi = nullptr;
  TCheckBox* chkOpsiKurssit = nullptr;
  TCheckBox* chkPaivitaKurLyhJaKoodi = nullptr;
  TButton* Siirra = nullptr;
  TButton* Paluu = nullptr;
  TSpeedButton* Edellinen = nullptr;
  TSpeedButton* Seuraava = nullptr;
  TMainMenu* Valikko = nullptr;
  TMenuItem* MenuToiminnot = nullptr;
  TMenuItem* MenuAsetuksetSave = nullptr;
  TMenuItem* MenuAsetuksetRead = nullptr;
  TMenuItem* MenuSulje = nullptr;
  TSpeechBubbleControl* Ohje() const { return FOhje; }

 protected:
  void DoShow() override;

 private:
  // A family's search state and where it shows.
  struct THakuTila {
    QString* Rivi;
    uint8_t* ArkMode;
    TPanel* Paneeli;
    TCheckBox* Laatikko;
    TKanta* Kanta;
    QString Otsikko;
  };
  THakuTila Haku(TZuzoderuzidPerhe Perhe);
  QString LuettavaHaku(TKanta* Kanta, const QString& Rivi);
  void AinaSaannot();
  bool JokinPerhe() const;
  QString KannanNimi() const;
  void LueIstunnonAsetukset();
  void PaivitaValikko();

  // Window behaviour (VakriZuzoderuzidForm.cpp).
  void LuoKontrollit();
  void AsetaTekstit();
  void AsetaOletusHaut();
  void TaytaOpsit();
  void AsetteleKannalle();
  void AsetteleAsetukset(const QString& Maski);
  void PaivitaNuolet();
  void PerheMuuttui(TZuzoderuzidPerhe Perhe);
  void PaivitaKaikki();
  void KurssiSaannot();
  void LuokkaSaanto();
  void JatkaSaanto();
  void PaivitaPaneelit();
  void PiirraHaku(TZuzoderuzidPerhe Perhe);
  void MuokkaaHakua(TZuzoderuzidPerhe Perhe);
  void PalautaPerheet();
  void SiirraClick();

  TVakriKoulu* FKoulu = nullptr;
  TKanta* FKanta = nullptr;
  QString FOppHaku, FOptHaku, FHneHaku, FHloHaku, FMuuhaku, FKurHaku;
  uint8_t FOppArkMode = 1, FOptArkMode = 1, FHneArkMode = 1, FHloArkMode = 1, FMuuarkMode = 1, FKurArkMode = 1;
  int32_t FOppKouluHaku = 0;
  int32_t FOppLajiHaku = 0;
  int32_t FOptKouluHaku = 0;
  QString FValitutHaku;
  QString FHaetutHaku;
  bool FOppChecked = true, FOptChecked = true, FHneChecked = true, FHloChecked = true, FMuuChecked = true,
       FKurChecked = true;
  int32_t FKurSiirtoMode = 0;
  std::unique_ptr<TTilakone> FTKone;
  TKanta* FKalustoKanta = nullptr;
  TKanta* FHenkilokuntaKanta = nullptr;
  QByteArray FOppMkl;
  std::unique_ptr<TSafeStringListCRLFBuffer> FCsvBuf;
  TSpeechBubbleControl* FOhje = nullptr;
  bool FCancelled = false;
  bool FOhitaTapahtumat = false;
  // The family boxes are overridden for a register-window start.
  bool FOhitettu = false;
  TLabel* FKurssinOvLbl = nullptr;
  TLabel* FKestoksiLbl = nullptr;
};

// ---------------------------------------------------------------------------
// Course choices straight from the registry (the base-data window's grid).

// One course line of the registry's reply: the course, the timetable course
// it matches (0 none) and the students who chose it.
class TSelkarValintaTaulu : public TObject {
 public:
  TSelkarValintaTaulu();
  ~TSelkarValintaTaulu() override;
  TSelkarValintaTaulu(const TSelkarValintaTaulu&) = delete;
  TSelkarValintaTaulu& operator=(const TSelkarValintaTaulu&) = delete;

  uint32_t KurssiIdx = 0;
  QString Nimi;
  QString Lyhenne;
  float Vvt = 0;
  QString LkAste;
  int32_t SkNro = 0;
  std::unique_ptr<TSafeStringList> Oppilaat;
};

// A new list of TSelkarValintaTaulu (the caller owns the list and entries).
TSafeTList* HaeValinnatZuzoderuzid(TVakriKoulu* Koulu, TSafeTList* Oppilaat, TVakriSiirtoOpts Optiot);
// The entry of the course line in Lista, added (and matched in Koulu) when
// it is not there.
TSelkarValintaTaulu* EtsiValintaTaulu(TVakriKoulu* Koulu, TSafeTList* Lista, int32_t SkNro, float Vvt,
                                     const QString& LkAste);
void AsetaValinnanOppilaat(TSelkarValintaTaulu* Taulu, const QString& Oppilaat);
// The registry's course choices added to the courses of Kurssit: the
// students of each entry whose course is one of them, known in the
// timetable and not yet on the course, go to the timetabling server.
TKurssiValinnatTulos LisaaValinnatZuzoderuzid(TVakriKoulu* Koulu, TSafeTList* Kurssit, TVakriSiirtoOpts Optiot);

// ---------------------------------------------------------------------------
// The run.

// After the window closed with OK: the queries, the summary, the sending
// and the closing message. Rekisterista: a register-window start. True when
// the stream was sent.
bool ZuzoderuzidAjo(TZuzoderuzidForm& Form, bool Rekisterista);
// The part after the queries: the summary of the stream in the window's
// buffer, the sending and the closing message.
bool ZuzoderuzidLahetys(TZuzoderuzidForm& Form, bool Rekisterista);

// The base-data start: Kept is the window kept for the next run.
void TiedonsiirtoZuzoderuzid(TForm* Form, TVakriKoulu* Koulu, TForm*& Kept);
// The register-window start: the register, its selected cards joined by
// ",", its search line and its school and student-kind filters.
void TiedonsiirtoZuvuzur(TForm* Omistaja, TKanta* Kanta, const QString& Kortit, const QString& HakuArk,
                            int32_t Koulu, int32_t OppLaji);
// The server's remarks on a sent stream; "ok" or empty shows nothing.
void NaytaSiirtoHuomautukset(const QString& Vastaus);
// The rows of the remarks: registry side, timetable side, reason; Virhe
// marks the rows to highlight.
struct TSiirtoHuomautus {
  QString Selkar, Vakri, Syy;
  bool Virhe = false;
};
std::vector<TSiirtoHuomautus> SiirtoHuomautukset(const QString& Vastaus);
