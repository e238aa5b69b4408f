// The invoicing dialog and the base of every invoicer: the dialog's
// controls are built by the invoicer, which reads them, collects the cards
// chosen in the register window, has the server pre-check them, numbers
// the invoices and their payment references and saves one card of the
// invoicing register "Laskutus" per invoice.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/DateTime.h"
#include "platform/Keys.h"
#include "platform/Forms.h"
#include "platform/Object.h"
#include "record/kentat.h"
#include "record/multi.h"

class TButton;
class TCaptionControl;
class TCheckBox;
class TGetWithParseriCache;
class TGroupBox;
class THenkEditIsanta;
class TKanta;
class TMaksuSuunnitelmaOppilas;
class TMuutokset;
class TPageControl;
class TPanel;
class TQuorAakkostusRivi;
class TQuorButton;
class TQuorCheckBox;
class TQuorEdit;
class TQuorLinkBox;
class TQuorMemo;
class TQuorNumEdit;
class TQuorPvmEdit;
class TQuorValintaBox;
class TQuorViiteEdit;
class TRadioGroup;
class TRekKortti;
class TScrollBox;
class TTabSheet;
class TLaskuttaja;

class TLaskuForm : public TForm {
 public:
  explicit TLaskuForm(TComponent* AOwner = nullptr);

  TRadioGroup* LaskuOppilaat = nullptr;
  TPageControl* TabCtrl = nullptr;
  TTabSheet* TabPerus = nullptr;
  TTabSheet* TabLisa = nullptr;
  TTabSheet* TabErittely = nullptr;
  TGroupBox* LaskuFrame = nullptr;
  TGroupBox* LisaFrame = nullptr;
  TScrollBox* ErittelyBox = nullptr;
  TCheckBox* Kopioi = nullptr;
  TPanel* BtnPnl = nullptr;
  TButton* Sulje = nullptr;
  TButton* Ok = nullptr;

  TLaskuttaja* Laskuttaja() const { return FLaskuttaja; }
  void SetLaskuttaja(TLaskuttaja* Value) { FLaskuttaja = Value; }
  // The last answer to "Avaa Laskutus-rekisteri", offered again.
  bool AvaaLaskutus() const { return FAvaaLaskutus; }
  void SetAvaaLaskutus(bool Value) { FAvaaLaskutus = Value; }

  void FormShow(TObject* Sender);
  // A refused run's dialog may close: the next run starts afresh.
  void FormClose(TObject* Sender, TCloseAction& Action);
  void SuljeClick(TObject* Sender);
  void OkClick(TObject* Sender);
  void TabCtrlChange(TObject* Sender);
  bool DialogKey(TVirtualKey Key, TShiftState Shift) override;

 private:
  // Tab in the rows tab: the same row's next field, at the row's end the
  // next row's first; false where the ordinary order goes on.
  bool RiviTab(bool Eteen);

  TLaskuttaja* FLaskuttaja = nullptr;
  bool FAvaaLaskutus = false;
};

// Auto-numbering choices of "Hae laskutyypin perusteella".
enum TAutoNumerointi : uint8_t { anEi = 0, anLaskuJaViite = 1, anLasku = 2, anViite = 3 };

class TLaskuttaja : public TObject {
 public:
  TLaskuttaja();
  ~TLaskuttaja() override;
  TLaskuttaja(const TLaskuttaja&) = delete;
  TLaskuttaja& operator=(const TLaskuttaja&) = delete;

  // ---- the invoicers' operations, in this order
  virtual void AsetaAutoNrot(uint8_t Valinta);
  virtual void SetLaskutusKanta(TKanta* Value);
  virtual void NaytaVaroitukset();
  virtual void LueForm();
  virtual bool TarkistaTiedot();
  virtual void HaeNimiJaOsoite(const QString& KantaNimi, QString& Nimi, QString& Lahiosoite, QString& Postiosoite);
  virtual bool HaeLaskutettavat();
  virtual void HaeEsiTiedot();
  virtual void KalustaForm();
  virtual void AsetaOletukset();
  virtual QString LaskunTunnus();
  virtual double VerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas);
  virtual double VerotonSumma(TMaksuSuunnitelmaOppilas* Oppilas);
  virtual QString ErittelyTeksti();
  virtual void VapautaEsiTiedot();
  virtual bool KokoaRivit(TMaksuSuunnitelmaOppilas* Oppilas);
  virtual void LisaaKorttiPala(int32_t Kentta, const QByteArray& Pala, bool Pakota);
  virtual QString MaaritaLaskuNro(int32_t Koulu);
  virtual void TeeLaskut();
  // After a person's invoice Lasku was saved: marks on the source cards what
  // it billed (here the payment plan's invoiced dates and the invoice link).
  virtual void MerkitseLaskutetut(TMaksuSuunnitelmaOppilas* Oppilas, int32_t Lasku);

  // Shows the dialog modally over Caller (made on the first call).
  void ShowForm(TCustomForm* Caller);
  // Makes the dialog and its controls once, centred over Caller.
  void LuoForm(TCustomForm* Caller);
  // The last run may have changed the persons' cards.
  bool KorttiChanged() const { return FHuomioiMaksuSuunnitelma || FTallennaRekKortille; }
  void SetHuomMaksuSuunnitelma(bool Value);
  bool HuomMaksuSuunnitelma() const { return FHuomioiMaksuSuunnitelma; }

  TKanta* LaskutusKanta() const { return FLaskutusKanta; }
  TLaskuForm* LaskuForm() const { return FLaskuForm; }
  const QString& LaskuNro() const { return FLaskuNro; }
  void SetLaskuNro(const QString& Value) { FLaskuNro = Value; }
  double LaskutusLisa() const { return FLaskutusLisa; }
  void SetLaskutusLisa(double Value) { FLaskutusLisa = Value; }
  const QString& Pankki() const { return FPankki; }
  void SetPankki(const QString& Value) { FPankki = Value; }
  const QString& Tilinumero() const { return FTilinumero; }
  void SetTilinumero(const QString& Value) { FTilinumero = Value; }
  double Veroprosentti() const { return FVeroprosentti; }
  void SetVeroprosentti(double Value) { FVeroprosentti = Value; }
  const QString& ViiteNro() const { return FViiteNro; }
  void SetViiteNro(const QString& Value) { FViiteNro = Value; }
  THenkEditIsanta* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(THenkEditIsanta* Value) { FRekRuutu = Value; }

  // ---- the dialog's controls (owned by the dialog)
  TQuorEdit* EditSaajanTili() const { return FEditSaajanTili; }
  TQuorEdit* EditSaajanPankki() const { return FEditSaajanPankki; }
  TQuorEdit* EditSaajanEOs() const { return FEditSaajanEOs; }
  TQuorMemo* EditErittely() const { return FEditErittely; }
  TQuorEdit* EditLaskuNro() const { return FEditLaskuNro; }
  TQuorViiteEdit* EditViite() const { return FEditViite; }
  TQuorPvmEdit* EditEraPaiva() const { return FEditEraPaiva; }
  TQuorNumEdit* EditLaskLisa() const { return FEditLaskLisa; }
  TQuorNumEdit* EditVero() const { return FEditVero; }
  TQuorNumEdit* EditHinta() const { return FEditHinta; }
  TQuorPvmEdit* EditAlkuPvm() const { return FEditAlkuPvm; }
  TQuorPvmEdit* EditLoppuPvm() const { return FEditLoppuPvm; }
  TCheckBox* EditTallennaLasku() const { return FEditTallennaLasku; }
  TCheckBox* EditMaksuSuunnitelma() const { return FEditMaksuSuunnitelma; }
  TCheckBox* EditRivitTaulukosta() const { return FEditRivitTaulukosta; }
  TCheckBox* EditMaksuTaulu() const { return FEditMaksuTaulu; }
  TQuorLinkBox* EditLaskuTyyppi() const { return FEditLaskuTyyppi; }
  TQuorValintaBox* EditAutoNrot() const { return FEditAutoNrot; }
  TQuorLinkBox* EditTaTili() const { return FEditTaTili; }
  TQuorCheckBox* EditKoroton() const { return FEditKoroton; }
  TQuorEdit* EritSelite() const { return FEritSelite; }
  TQuorNumEdit* EritVeroton() const { return FEritVeroton; }
  TQuorNumEdit* EritVerollinen() const { return FEritVerollinen; }
  TQuorLinkBox* EritTaTili() const { return FEritTaTili; }
  TQuorCheckBox* EritKorollinen() const { return FEritKorollinen; }
  TQuorLinkBox* EritTuote() const { return FEritTuote; }
  TQuorLinkBox* EritTunniste(int I) const { return I == 1 ? FEritTunniste1 : I == 2 ? FEritTunniste2 : FEritTunniste3; }

  // ---- what a run leaves to be read
  int32_t LaskujaKpl() const { return FLaskujaKpl; }
  int32_t VaroLkm() const { return FVaroLkm; }
  // Numbers of the invoices a run saved (comma-separated until the summary).
  const std::vector<int32_t>& TallennetutLaskut() const { return FLaskuNroRivi; }
  // The invoices a run could not save, with the server's word on each.
  const QStringList& EpaonnistuneetLaskut() const { return FEpaonnistuneet; }
  // Invoices the run gave no reference (their base was no number), and
  // numbers and references another invoice of the type holds too.
  const QStringList& TuplaNrot() const { return FTuplaNrot; }
  const QStringList& TuplaViitteet() const { return FTuplaViitteet; }
  bool LeaveOpen() const { return FLeaveOpen; }
  void SetLeaveOpen(bool Value) { FLeaveOpen = Value; }

  // ---- numbering
  QString MaaritaViiteNro();
  QString ManuaalinenLaskuNro();
  QString TammervaLaskuNro(const QString& Etuliite, int32_t Pituus);
  void LueViitePohja();
  // The reference base after the greatest valid reference of the invoices
  // Haku finds ("1" without one).
  void HaeViitePohja(const QString& Haku);
  // The greatest invoice number of the invoices Haku finds (0 without);
  // IlmanVuotta skips the numbers' two-digit year code.
  int64_t SuurinLaskuNro(const QString& Haku, bool IlmanVuotta);
  void AutoNrotChange(TObject* Sender);
  void LaskuTyyppiChange(TObject* Sender);
  // Range numbering by the server's feature flag.
  static bool TammervaNumerointi();

  // ---- the dialog's handlers
  void OkClick();
  void TabCtrlChange(TObject* Sender);
  void RivitTaulukostaClick(TObject* Sender);
  // The box was clicked (with the mouse, or toggled with Space).
  void MaksuSuunnitelmaMouseUp(TObject* Sender);
  // Enter toggles the box as Space does.
  void MaksuSuunnitelmaKeyUp(TObject* Sender, TVirtualKey& Key);
  void TyhjennaRivitClick(TObject* Sender);
  void TuoteExit(TObject* Sender);
  void HintaExit(TObject* Sender);
  void RiviMaaraMuuttui();
  // F3 in a link box of the rows or the account: the pick-one dialog of the
  // box's register; the chosen card's text goes into the focused row.
  void LinkBoxValitse(TObject* Sender, TVirtualKey& Key, TShiftState Shift);

 protected:
  // Whether this invoicer bills subject fees (every price counts then, and
  // its invoices carry the rows it collected).
  virtual bool AineLaskuttaja() const { return false; }

  // ---- control makers: page 0 "Perustiedot", 1 "Lisätiedot", 2 the rows
  TQuorEdit* LuoEdit(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni = false,
                     TCaptionControl* Johtaja = nullptr);
  TQuorNumEdit* LuoNumEdit(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni = false,
                           TCaptionControl* Johtaja = nullptr);
  TQuorPvmEdit* LuoPvmEdit(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni = false,
                           TCaptionControl* Johtaja = nullptr);
  TQuorMemo* LuoMemo(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni = false,
                     TCaptionControl* Johtaja = nullptr);
  TQuorLinkBox* LuoLinkBox(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni = false,
                           TCaptionControl* Johtaja = nullptr);
  TQuorValintaBox* LuoValintaBox(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni = false,
                                 TCaptionControl* Johtaja = nullptr);
  TQuorViiteEdit* LuoViiteEdit(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni = false,
                               TCaptionControl* Johtaja = nullptr);
  TQuorCheckBox* LuoCheckBox(int Left, int Top, int Width, int Sivu, const QString& Caption, bool Moni = false,
                             TCaptionControl* Johtaja = nullptr);
  TQuorAakkostusRivi* LuoAakkostusRivi(int Left, int Top, int Width, int Sivu, const QString& Caption,
                                       bool Moni = false, TCaptionControl* Johtaja = nullptr);
  void SijoitaKontrolli(TCaptionControl* Control, int Left, int Top, int Width, int Sivu, const QString& Caption,
                        bool Moni, TCaptionControl* Johtaja);
  // Grows the "Perustiedot" group (and the dialog with it) to hold every
  // control an invoicer placed there.
  void SovitaPerustiedot();
  // A check box of the "Lisätiedot" group.
  TCheckBox* LuoValinta(int Left, int Top, int Width, const QString& Caption);
  // The choices of a link box: the server's list for the typed text.
  void AsetaLinkkiLista(TQuorLinkBox* Box);
  void HaeLinkkiLista(const QString& Filter, const QString& Kanta, const QString& Muoto, const QString& Haku,
                      int32_t Valittu, TPikaHakuOsumat& Lista);

  // ---- making and saving
  void KirjaaLaskuKortille(int32_t Kentta, int32_t Kortti, bool Pakota);
  void LisaaKorttiMuutos(int32_t Kentta, const QByteArray& Data, bool Pakota);
  void TallennaKorttiMuutokset(int32_t Kortti);
  void LisaaLaskuNro(int32_t Kortti);
  // A save that failed: the card's name and the server's message, listed
  // in the summary.
  void LisaaEpaonnistunut(const QString& Nimi, const QString& Viesti);
  // Saves the invoice change set as a new card: its number, or 0 when the
  // server refused it (Viesti then holds the server's word).
  int32_t TallennaLasku(TMuutokset& Muutokset, QString& Viesti);
  void NaytaYhteenveto(int32_t Kpl);
  void LisaaVaroitus(const QString& Teksti);
  // The warnings as the server's error-list card: one field a warning.
  QByteArray VaroitusKortti() const;
  double AlvKerroin(int32_t Tili, int32_t Tuote);
  double RivienVerollinenSumma();
  double OppilaanVerollinenSumma(TMaksuSuunnitelmaOppilas* Oppilas);
  int32_t RivinTaTili(TMaksuSuunnitelmaOppilas* Oppilas);
  QString TuotteenNimi(int32_t Tuote);
  int32_t HenkilonKieli(int32_t Kortti);
  // The product item of the student's study programme (0 without one).
  int32_t KoulutusohjelmanTuote(TMaksuSuunnitelmaOppilas* Oppilas);
  // A field of a linked card, asked from the server once for the
  // invoicer's life as the display texts are.
  QByteArray LinkitettyKentta(const QString& Kanta, int32_t Kortti, int32_t Kentta);
  // Empties what the previous run left to be read.
  void NollaaAjo();
  // The school's name and the school-information fields the invoices carry.
  void LueKoulunTiedot();
  // The default due date: the school's days to pay (14 without) from today.
  void AsetaEraPaiva();
  // A school-information field of the user's school.
  QByteArray KoulunKentta(int32_t Kentta);
  // The invoice fields from 2 to 9 and 15 to 17 and the person link.
  void KirjoitaLaskunAlku(TMuutokset& M, TMaksuSuunnitelmaOppilas* Oppilas);
  // The rows from the dialog or from the person's collected rows.
  void KirjoitaRivit(TMuutokset& M, TMaksuSuunnitelmaOppilas* Oppilas, bool Keratyt);
  // After a run with automatic numbers: the type's invoices searched for
  // the numbers and references the run gave, duplicates listed.
  void TarkistaTuplat();
  // The card numbers of the run, packed as 32-bit numbers.
  static QByteArray Pakkaa(const std::vector<int32_t>& Kortit);
  // The cards "Laskutettavat" chooses: the window's selected cards, or every
  // card of its name list.
  std::vector<int32_t> LaskutettavatKortit() const;
  // The server's pre-check; false stops the run.
  bool EsiTarkistus();
  void VapautaKortit();

  TKanta* FKanta = nullptr;
  TKanta* FLaskutusKanta = nullptr;
  std::vector<std::unique_ptr<TMaksuSuunnitelmaOppilas>> FCardLista;
  QString FTilinumero;
  QString FPankki;
  TDateTime FEraPaiva = 0;
  QString FLaskuNro = QStringLiteral("1");
  double FHinta = 0;
  double FVeroprosentti = 25.5;
  QString FViiteNro;
  double FLaskutusLisa = 0;
  int32_t FHenkilo = 0;
  QString FReskoLaji, FReskoKoodi, FMaksKehKoodi, FKorkoVelKoodi;
  QString FKustPaikka;
  QString FSaajanEOs;
  int32_t FSaajanEOper = 0;
  bool FKoroton = false;
  QString FRiviLaji;
  QByteArray FRiviTaTili, FRiviSelite, FRiviVeroton, FRiviKorollinen, FRiviKustPaikka, FRiviVerollinen, FRiviTuote;
  QByteArray FRiviTun1, FRiviTun2, FRiviTun3;
  QString FYhteysTieto;

  TQuorNumEdit* FEditHinta = nullptr;
  TQuorEdit* FEditSaajanTili = nullptr;
  TQuorEdit* FEditSaajanPankki = nullptr;
  TQuorMemo* FEditErittely = nullptr;
  TQuorEdit* FEditLaskuNro = nullptr;
  TQuorViiteEdit* FEditViite = nullptr;
  TQuorPvmEdit* FEditEraPaiva = nullptr;
  TQuorNumEdit* FEditLaskLisa = nullptr;
  TQuorNumEdit* FEditVero = nullptr;
  TQuorEdit* FEditSaajanEOs = nullptr;
  TQuorLinkBox* FEditSaajanEOper = nullptr;
  TQuorEdit* FEditYhteysTieto = nullptr;
  TCheckBox* FEditTallennaLasku = nullptr;
  TCheckBox* FEditMaksuSuunnitelma = nullptr;
  TCheckBox* FEditRivitTaulukosta = nullptr;
  TCheckBox* FEditMaksuTaulu = nullptr;
  TQuorLinkBox* FEditLaskuTyyppi = nullptr;
  TQuorValintaBox* FEditAutoNrot = nullptr;
  TQuorLinkBox* FEditTaTili = nullptr;
  TQuorEdit* FEditReskoLaji = nullptr;
  TQuorEdit* FEditReskoKoodi = nullptr;
  TQuorEdit* FEditRiviLaji = nullptr;
  TQuorEdit* FEditMaksKehKoodi = nullptr;
  TQuorEdit* FEditKorkoVelKoodi = nullptr;
  TQuorCheckBox* FEditKoroton = nullptr;
  TQuorEdit* FEritSelite = nullptr;
  TQuorNumEdit* FEritVeroton = nullptr;
  TQuorNumEdit* FEritVerollinen = nullptr;
  TQuorLinkBox* FEritTaTili = nullptr;
  TQuorLinkBox* FEritKustPaikka = nullptr;
  TQuorCheckBox* FEritKorollinen = nullptr;
  TQuorLinkBox* FEritTunniste1 = nullptr;
  TQuorLinkBox* FEritTunniste2 = nullptr;
  TQuorLinkBox* FEritTunniste3 = nullptr;
  TQuorLinkBox* FEritTuote = nullptr;

  THenkEditIsanta* FRekRuutu = nullptr;
  TLaskuForm* FLaskuForm = nullptr;
  bool FVaroita = false;
  bool FTallennaRekKortille = false;
  std::unique_ptr<TMuutokset> FLaskutusMuutos;
  int32_t FLaskutusKentta = 360;
  std::vector<std::pair<int32_t, QByteArray>> FMuutosData;
  bool FHuomioiMaksuSuunnitelma = false;
  bool FRivitTaulukosta = false;
  bool FMaksuTaulu = false;
  bool FHintaKentasta = false;
  bool FKokoaHenkilot = false;
  // Payment-plan mode takes, with the first due row, the due rows sharing
  // its pick date (the apprenticeship invoicers' rounds): taking every due
  // row at once would make one invoice of a student's two due rounds.
  bool FKierroksenRivit = false;
  TDateTime FPvmNyt = 0;
  int32_t FLaskutyyppi = 0;
  int32_t FVaroLkm = 0;
  double FVerollinenRiveilta = 0;
  bool FSalliNollaSumma = false;
  double FLaskettuSumma = 0;
  bool FLaskeSumma = true;
  int32_t FKirMaksuTuote = 0;
  int32_t FLasLisaTuote = 0;
  bool FAutoNumerointi = false;
  // The invoice cards the run saved, in order.
  std::vector<int32_t> FLaskuNroRivi;
  QStringList FEpaonnistuneet;
  bool FHuomioiPerheAle = false;
  int32_t FPerheAlennusPros = 0;
  std::unique_ptr<TRekKortti> FOppKor;
  std::vector<std::pair<int32_t, int64_t>> FLaskuNrot;
  int64_t FTammervaLaskuNro = 0;
  int32_t FAsKieli = 1;
  // Pick dates still to be invoiced for the current person (an empty one,
  // 0, first).
  std::vector<TDateTime> FPoimintaPvmt;
  int32_t FLaskujaKpl = 0;
  QStringList FWarnings;
  TQuorPvmEdit* FEditAlkuPvm = nullptr;
  TQuorPvmEdit* FEditLoppuPvm = nullptr;
  TDateTime FAlkuPvm = 0;
  TDateTime FLoppuPvm = 0;
  QByteArray FKortitStr;
  bool FLeaveOpen = false;
  TQuorButton* FTyhjRivitBtn = nullptr;
  QString FVuosiKoodi;
  std::unique_ptr<TGetWithParseriCache> FCache;
  std::map<std::tuple<QString, int32_t, int32_t>, QByteArray> FLinkitetytKentat;

  // The school's name and fields 20, 21, 4200 and 4201 read for a run.
  QString FKoulunNimi;
  QString FKoulu20, FKoulu21, FKoulu4200, FKoulu4201;
  // What the run numbered: invoice numbers and references given, and the
  // texts of invoices that got no reference.
  QStringList FAnnetutNrot;
  QStringList FAnnetutViitteet;
  // Whether the run's numbers came from the stored invoices, and the
  // search of the type's invoices that found them.
  bool FHaettuNrot = false;
  QString FTyypinHaku;
  QStringList FTuplaNrot;
  QStringList FTuplaViitteet;
  // The last reference asked for had a base that is no number.
  // Lines the summary shows first (a heading, then the items).
  QStringList FYhteenvedonHuomiot;
};
