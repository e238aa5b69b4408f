// The base of every timetable report: it asks the print dialog what to
// print, remembers the choices per school, turns them into a print list of
// object indices, hands out the objects page by page, lays out the page
// grids and header, and releases itself when its printout is closed.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Object.h"
#include "print/TulostusGrid.h"
#include "print/TulostusPalvelut.h"
#include "print/TulostusTaulu.h"
#include "vakri/reports/VakriPrintTyypit.h"
#include "print/VirtPrinter.h"
#include "vakri/model/VakriBaseFwd.h"

class TCustomForm;
class TTulostusTauluSelkar;
class TTulostusValintaForm;
class TTulostusVakriSivu;
class TTulostusCell;
class TVakriBaseClass;
class TVakriKoulu;
class TJakso;
class TJaksoJarj;
class TAikavaliJaksoJarj;
class TSijGrid;
class TUpdateOlio;
class TKanta;
class TTarjotin;
class TTyomaaratHaku;

// --- option strings: 1-based positions; a blank or a position past the end
// reads as the default.
bool LueOptioLippu(const QByteArray& Options, int Position, bool Default);
int LueOptioNumero(const QByteArray& Options, int Position, int Default);
int LueOptioLuku(const QByteArray& Options, int Position, int Default);
char OptioMerkki(int Value);
// The school-wide option string is saved at least this long.
constexpr int VakriOptioPituus = 241;

using TTulostettavatIdxList = std::vector<int32_t>;

// Forgets the last print dialog's remembered choices (at logout, in tests).
void UnohdaTulosteValinnat();


class TVakriCustomTuloste : public TObject {
 public:
  TVakriCustomTuloste();
  ~TVakriCustomTuloste() override;
  TVakriCustomTuloste(const TVakriCustomTuloste&) = delete;
  TVakriCustomTuloste& operator=(const TVakriCustomTuloste&) = delete;

  // --- virtual operations in slot order
  virtual int VertaaOlioita(TVakriBaseClass* A, TVakriBaseClass* B);
  // The order of a selected-object list, which may hold lesson chains
  // beside the school's objects: chains by their captions over all pieces
  // with the tray lead number, objects by VertaaOlioita.
  int VertaaRiveja(TObject* A, TObject* B);
  virtual int HeaderHeight() { return FHeaderHeight; }
  virtual void TallennaOptiot(QByteArray& Options);
  virtual void LueOptiot(const QByteArray& Options);
  virtual void AlustaValintaLomake();
  virtual void LueRastitetut();
  virtual void TaytaTulostettavat();
  virtual bool SeuraavaSivu();
  // A chart collected over the periods: the first page keeps the objects
  // aside and prints one object a period; the cursor follows the period.
  void SeuraavaKoontiJakso();
  virtual void LueValintaLomake();
  virtual void KeraaTulostettavat();
  virtual void TulostaSivunOtsikko();
  // Prints the report; the base prints nothing.
  virtual void Tulosta() {}
  virtual void HandleBeforeChange(TObject* Sender);
  virtual void HandleAfterChange(TObject* Sender);

  // --- properties
  const QByteArray& Tunniste() const { return FTunniste; }
  void SetTunniste(const QByteArray& Value) { FTunniste = Value; }
  void SetParentTunniste(const QByteArray& Value) { FParentTunniste = Value; }
  TTulostusGrid* MainGrid() const { return FMainGrid; }
  TSafeTList* TulOliot() const { return FTulOliot.get(); }
  TTulostusTauluSelkar* Taulu() const { return FTaulu.get(); }
  TVirtualPrinterOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TVirtualPrinterOrientation Value) { FOrientation = Value; }
  TVirtualPrinterOrientation DefaultOrientation() const { return FDefaultOrientation; }
  void SetDefaultOrientation(TVirtualPrinterOrientation Value) { FDefaultOrientation = Value; }
  TCustomForm* KutsuForm() const { return FKutsuForm; }
  void SetKutsuForm(TCustomForm* Value) { FKutsuForm = Value; }
  bool UpdateEnabled() const { return FUpdateEnabled; }
  void SetUpdateEnabled(bool Value) { FUpdateEnabled = Value; }
  bool UpdateTuloste() const { return FUpdateTuloste; }
  TVakriTulosteTyyppi TulosteTyyppi() const { return FTulosteTyyppi; }
  void SetTulosteTyyppi(TVakriTulosteTyyppi Value) { FTulosteTyyppi = Value; }
  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value);
  TSafeTList* TulJaksot() const { return FTulJaksot.get(); }
  TSafeTList* Rastitetut() const { return FRastitetut.get(); }
  void SetRastitetut(const TSafeTList* Value);
  TSafeTList* ValitutOliot() const { return FValitutOliot; }
  // Copies the objects into the report's own list of selected objects,
  // when it has one, and sorts it in the report's order; nil clears it.
  void AsetaValitutOliot(const TSafeTList* Oliot) {
    if (!FValitutOliot) return;
    FValitutOliot->Clear();
    if (Oliot) FValitutOliot->CopyFrom(*Oliot);
    FValitutOliot->SortAgain();
  }
  TJaksoJarj* SavedJaksoJarj() const { return FSavedJaksoJarj; }
  TJaksoJarj* JaksoJarj() const { return FJaksoJarj; }
  void SetJaksoJarj(TJaksoJarj* Value);
  TAikavaliJaksoJarj* AikavaliJaksoJarj() const { return FAikavaliJaksoJarj.get(); }
  void SetAikavaliJaksoJarj(TAikavaliJaksoJarj* Value);
  bool UseCustomJaksoJarj() const { return FUseCustomJaksoJarj; }
  void SetUseCustomJaksoJarj(bool Value) { FUseCustomJaksoJarj = Value; }
  TSijGrid* Grid() const;
  void SetGrid(TSijGrid* Value) { FGrid = Value; }
  TJakso* Jakso() const { return FTulJakso; }
  void SetJakso(TJakso* Value);
  int TulostettavaTyyppi() const { return FTulostettavaTyyppi; }
  void SetTulostettavaTyyppi(int Value) { FTulostettavaTyyppi = Value; }
  int TulostettavatTunnit() const;
  // Whether the bar passes the printed-hours choice.
  bool PalkkiTulostetaan(const TPalkki* Palkki) const;
  int OlioitaPaperille() const { return FOlioitaPaperille; }
  void SetOlioitaPaperille(int Value) { FOlioitaPaperille = Value; }
  const QString& KouluNimi() const { return FKouluNimi; }
  void SetKouluNimi(const QString& Value) { FKouluNimi = Value; }
  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  // One object or a list of objects to check in the dialog.
  void SetRastitettavat(TVakriBaseClass* Olio);
  void SetRastitettavat(const TSafeTList* Oliot);
  const QByteArray& RastitettavatBuffer() const { return FRastitettavatBuffer; }
  int NaytettavaTyyppi() const { return FNaytettavaTyyppi; }
  void SetNaytettavaTyyppi(int Value) { FNaytettavaTyyppi = Value; }
  int RightMarg() const { return FRightMarg; }
  void SetRightMarg(int Value) { FRightMarg = Value; }
  int LeftMarg() const { return FLeftMarg; }
  void SetLeftMarg(int Value) { FLeftMarg = Value; }
  int BottomMarg() const { return FBottomMarg; }
  void SetBottomMarg(int Value) { FBottomMarg = Value; }
  void SetHeaderHeightValue(int Value) { FHeaderHeight = Value; }
  bool TulostaYksiJaksoPerSivu() const { return FTulostaYksiJaksoPerSivu; }
  void SetTulostaYksiJaksoPerSivu(bool Value) { FTulostaYksiJaksoPerSivu = Value; }
  bool TulostaOliotJaksottain() const { return FTulostaOliotJaksottain; }
  void SetTulostaOliotJaksottain(bool Value) { FTulostaOliotJaksottain = Value; }
  bool NaytaMyosJaksottamaton() const { return FNaytaMyosJaksottamaton; }
  void SetNaytaMyosJaksottamaton(bool Value) { FNaytaMyosJaksottamaton = Value; }
  bool TulostaVainValittuJjarj() const { return FTulostaVainValittuJjarj; }
  // The printout covers a date range instead of periods.
  bool TulostaAikavalilta() const { return FTulostaAikavalilta; }
  void SetTulostaVainValittuJjarj(bool Value) { FTulostaVainValittuJjarj = Value; }
  bool Varjosta() const { return FVarjosta; }
  void SetVarjosta(bool Value) { FVarjosta = Value; }
  bool TulostaTyhjatSivut() const { return FTulostaTyhjatSivut; }
  void SetTulostaTyhjatSivut(bool Value) { FTulostaTyhjatSivut = Value; }
  const std::array<bool, 7>& ViikonPaivat() const { return FViikonPaivat; }
  void SetViikonPaiva(int Paiva, bool Value);
  TVakriUserContext TulostavaHenkilo() const { return FTulostavaHenkilo; }
  void SetTulostavaHenkilo(TVakriUserContext Value) { FTulostavaHenkilo = Value; }
  int PaperWidth() const { return FPaperWidth; }
  int PaperHeight() const { return FPaperHeight; }
  TTulostusKohde TulostusKohde() const { return FTulostusKohde; }
  void SetTulostusKohde(TTulostusKohde Value) { FTulostusKohde = Value; }
  int TulostaThumbXCount() const { return FTulostaThumbXCount; }
  void SetTulostaThumbXCount(int Value) { FTulostaThumbXCount = Value; }
  int TulostaThumbYCount() const { return FTulostaThumbYCount; }
  void SetTulostaThumbYCount(int Value) { FTulostaThumbYCount = Value; }
  bool TulostaThumbScale() const { return FTulostaThumbScale; }
  void SetTulostaThumbScale(bool Value) { FTulostaThumbScale = Value; }
  bool Tulostettu() const { return FTulostettu; }
  // Print archive: every page is also filed under a card of TulArkistoKanta.
  bool TulArkistoEnabled() const { return FTulArkEnabled; }
  void SetTulArkistoEnabled(bool Value) { FTulArkEnabled = Value; }
  const QString& TulArkistoSaveName() const { return FTulArkSaveName; }
  void SetTulArkistoSaveName(const QString& Value) { FTulArkSaveName = Value; }
  TKanta* TulArkistoKanta() const { return FTulArkKanta; }
  void SetTulArkistoKanta(TKanta* Value) { FTulArkKanta = Value; }
  // Card numbers by position in Rastitetut.
  const TIntegerArray& TulArkistoKortit() const { return FTulArkKortit; }
  void SetTulArkistoKortit(const TIntegerArray& Value) { FTulArkKortit = Value; }
  TVakriBaseClass* TulOlio() const;
  TVirtualPrinter* VPrinter() const;
  TTulostusValintaForm* VakriTulostusValintaForm() const;
  // The dialog's timetabling page; null without a dialog.
  TTulostusVakriSivu* VakriSivu() const;
  // Entries of the print list (for tests and benchmarks).
  const TTulostettavatIdxList& Tulostettavat() const { return FTulostettavat; }
  const TSafeTList* TulostettavatJaksot() const { return FTulostettavatJaksot.get(); }
  bool Rekisteroity() const { return FUpdateOlio != nullptr; }

  // --- operations
  bool NaytaValintaLomake(bool Tilasto);
  void LuoTulostusTaulu();
  void TauluShowForm(TObject* Sender);
  // Saves the settings and frees the report; while a page loop runs, the
  // release waits until the loop has returned.
  void Vapauta(TObject* Sender);
  void Close() { Vapauta(nullptr); }
  void VapautaTaulu();
  void IlmoitaTyhjatSivut();
  void AlustaTulostettavat();
  // Files the pages under the registry's student or teacher register when
  // every checked person has a card there.
  void TarkistaArkistoKanta();
  void KeraaOppilaatLuokista();
  void KeraaJaksot(TSafeTList& List);
  void LueJaksovalinta(TObject* Sender);
  void TaytaValintaLista(const TSafeTList* List);
  // The check list of the reports with two tabs, classes (0) and students
  // (1); checked classes pass their students on to the students tab.
  void TaytaLuokatJaOppilaat();
  TSafeTList* SuodataOliot(const TSafeTList* List, int Tyyppi);
  void TaytaJaksoJarjestelmat();
  // The dialog's handlers: the validity box lets the dialog enable its date
  // picker, the duration list its own choices, the printed-hours list is
  // copied into the report while enabled, the period-system box sets the
  // report's system.
  void VoimassaoloMuuttui(TObject* Sender);
  void KestoMuuttui(TObject* Sender);
  void TulostettavatTunnitMuuttui(TObject* Sender);
  void JaksoJarjVaihtui(TObject* Sender);
  // The order of the listed objects: their captions, Finnish collation.
  int VertaaOtsikoita(TVakriBaseClass* A, TVakriBaseClass* B) const;
  void TaytaJaksot();
  bool PaivaTulostetaan(int Paiva) const;
  QString RyhmanOtsikko(TVakriBaseClass* Olio) const;
  QString LyhytOtsikko(TVakriBaseClass* Olio) const;
  int VertaaNumeroina(const QString& A, const QString& B) const;
  void TarkistaAikavali(int32_t& Alku, int32_t& Loppu);
  // Sets the date range to the school's period system of workload calculation.
  void AsetaOletusAikavali(TObject* Sender);
  // Teaching weeks of a teacher, else the school's default computational length.
  double OpetusViikot(TVakriBaseClass* Olio) const;
  // Share of the workload-calculation dates that the periods cover, 1 decimal.
  double JaksojenOsuus(const TSafeTList* Jaksot) const;
  // Runs a page loop: Sivu builds and prints the page of the objects that
  // SeuraavaSivu handed out. A release during the loop waits for its end;
  // true when the report still exists afterwards.
  bool SivuSilmukka(const std::function<void()>& Sivu);
  // Around the outermost page loop, also when it ends by an exception:
  // what a report keeps for its pages lives between the two. The end comes
  // before a release that waited for the loop.
  virtual void SivutAlkavat() {}
  virtual void SivutPaattyivat() {}
  // Hands the page's grids to the print table; Viimeinen ends the output.
  void TulostaSivu(bool Viimeinen);
  // The print list has been handed out to its end.
  bool ViimeinenSivu() const { return FTulostettavatKursori >= FTulostettavatLkm; }
  // Update interplay with the print table and the update timer.
  void RekisteroiPaivitys(TObject* Sender);
  void PaivitaTulostettaessa(TObject* Sender);
  void VaihdaAutomaattinenPaivitys(TObject* Sender);
  void PaivitaNyt(TObject* Sender);

  // --- page layout
  TTulostusGrid* LuoOtsikkoGrid();
  TTulostusGrid* LuoPaaGrid(TSpecialRules SpecialRules);
  TTulostusGrid* LuoAlatunnisteGrid();
  TTulostusCell* LisaaRivi(int& Row, int Height, TTulostusGrid* Grid = nullptr);
  TTulostusCell* ProsenttiSolu(int Row, int Column, double Value);
  int TekstinKorkeusMm(double Factor);
  void RajoitaSarakeLeveys(TTulostusCell* Cell, int Limit);
  void TyhjennaTyhjaSivu();

  // --- settings
  void LueKoulunValinnat();
  void TallennaKoulunValinnat();
  void TulosteAsetuksetRead();
  void TulosteAsetuksetSave();
  QString JaksoParametrit() const;
  void LueJaksoParametrit(const QString& Parameters);
  void MuistaValinnat();
  void PalautaValinnat();
  // The five dialog texts of block 12 in their stored form.
  QByteArray DialoginTekstit() const;

  // --- workload query and a tray's lesson chart
  // Refreshes the shared workload query of the printed kind for the
  // objects (nil: every object of that kind).
  void PaivitaTyomaaratHaku(const TSafeTList* ValitutOliot);
  TTyomaaratHaku* TyomaaratHaku() const { return FTyomaaratHaku; }
  // Writes the tray's lesson chart into the page footer.
  void TulostaTarjotinKaavio(TTarjotin* Tarjotin);

  // Called when the report is freed (tests watch releases).
  TNotifyEvent OnVapautettu;

 protected:
  void SetValitutOliot(TSafeTList* Value) { FValitutOliot = Value; }
  // Tells that a printed object or period was deleted and closes the
  // preview.
  void SuljeIlmoitus();
  // The printout was closed inside a page loop: no further pages.
  bool VapautusOdottaa() const { return FVapautusOdottaa; }
  // The font the user chose for the printout.
  const QString& FontName() const { return FFontName; }
  int FontSize() const { return FFontSize; }
  void AsetaTulostettavatTunnit(int Value) { FTulostettavatTunnit = Value; }
  // The choice as the user made it (TulostettavatTunnit reads it by type).
  int TulostettavatTunnitValinta() const { return FTulostettavatTunnit; }
  // The collected printouts' objects and the print list's cursor.
  TSafeTList* ApuTulOliot() const { return FApuTulOliot.get(); }
  TSafeTList* TulostettavatJaksotLista() const { return FTulostettavatJaksot.get(); }
  int TulostettavatKursori() const { return FTulostettavatKursori; }
  void SetTulostettavatKursori(int Value) { FTulostettavatKursori = Value; }
  void SetTulostettavatLkm(int Value) { FTulostettavatLkm = Value; }
  // Replaces the print list by these object indices, cursor at the start.
  void AsetaTulostettavat(const TTulostettavatIdxList& Value) {
    FTulostettavat = Value;
    FTulostettavatKursori = 0;
    FTulostettavatLkm = static_cast<int>(Value.size());
  }
  bool FLueAsetukset = true;
  // Forgets the current period only; the chosen periods stay.
  void UnohdaTulJakso() { FTulJakso = nullptr; }

 private:
  void VapautaNyt();
  void VapautaTyomaaratHaku();
  void IrrotaValintaLomake();
  TVakriBaseClass* EtsiOlio(int32_t Idx) const;
  void SivunEdistyminen();
  void ArkistoiSivu();
  void LueKoulunTekstit();

  QByteArray FTunniste;
  QByteArray FParentTunniste;
  TTulostusGrid* FMainGrid = nullptr;
  std::unique_ptr<TSafeTList> FTulOliot;
  std::unique_ptr<TTulostusTauluSelkar> FTaulu;
  // The print table's dialog (owned; lives as long as the print table).
  TTulostusValintaForm* FValintaForm = nullptr;
  TVirtualPrinterOrientation FOrientation = vpoPortrait;
  TVirtualPrinterOrientation FDefaultOrientation = vpoPortrait;
  TVirtualPrinterOrientation FSavedPrinterOrientation = vpoPortrait;
  TCustomForm* FKutsuForm = nullptr;
  bool FUpdateEnabled = true;
  bool FUpdateTuloste = false;
  TUpdateOlio* FUpdateOlio = nullptr;
  QByteArray FRastitetutBuffer;
  uint32_t FJaksoJarjIdx = 0;
  uint32_t FTulJaksoIdx = 0;
  std::vector<int32_t> FTulostettavatJaksotBuffer;
  // The chosen periods by index; 0 keeps the entry itself (none, or one of
  // the report's own date-range periods).
  std::vector<std::pair<void*, uint32_t>> FTulJaksotBuffer;
  QByteArray FValitutOliotBuffer;
  TVakriTulosteTyyppi FTulosteTyyppi = ttEiVakri;
  TVakriKoulu* FKoulu = nullptr;
  std::unique_ptr<TSafeTList> FTulJaksot;
  std::unique_ptr<TSafeTList> FRastitetut;
  TSafeTList* FValitutOliot = nullptr;
  TJaksoJarj* FSavedJaksoJarj = nullptr;
  TJaksoJarj* FJaksoJarj = nullptr;
  std::unique_ptr<TAikavaliJaksoJarj> FAikavaliJaksoJarj;
  bool FUseCustomJaksoJarj = false;
  TSijGrid* FGrid = nullptr;
  TJakso* FTulJakso = nullptr;
  std::unique_ptr<TSafeTList> FTulostettavatJaksot;
  bool FTulostaAikavalilta = false;
  std::unique_ptr<TSafeTList> FApuTulOliot;
  TTulostettavatIdxList FTulostettavat;
  int FTulostettavatKursori = 0;
  int FTulostettavatLkm = 0;
  int FTulostettavaTyyppi = 0;
  int FTulostettavatTunnit = 0;
  int FOlioitaPaperille = 1;
  QString FKouluNimi;
  QString FOrigKouluNimi;
  QString FCaption;
  QByteArray FRastitettavatBuffer;
  int FNaytettavaTyyppi = 0;
  int FHeaderHeight = 1600;
  int FRightMarg = 700;
  int FLeftMarg = 700;
  int FBottomMarg = 0;
  bool FTulostettu = false;
  bool FTulArkEnabled = false;
  QString FTulArkSaveName;
  TKanta* FTulArkKanta = nullptr;
  TIntegerArray FTulArkKortit;
  int FTulostaThumbYCount = 1;
  int FTulostaThumbXCount = 1;
  bool FTulostaThumbScale = false;
  bool FNaytaMyosJaksottamaton = false;
  bool FTulostaVainValittuJjarj = false;
  bool FTulostaOliotJaksottain = false;
  bool FTulostaYksiJaksoPerSivu = false;
  bool FVarjosta = false;
  bool FTulostaTyhjatSivut = true;
  QString FTyhjaSivuInfo;
  std::array<bool, 7> FViikonPaivat{};
  TVakriUserContext FTulostavaHenkilo = thVakriUser;
  int FPaperWidth = 0;
  int FPaperHeight = 0;
  QString FFontName = QStringLiteral("Arial");
  int FFontSize = 8;
  TTulostusKohde FTulostusKohde = Esikatselu;
  std::vector<int32_t> FPaivat;
  bool FBeforeChangeDone = false;
  // Page loops running, and a release that waits for them.
  int FSilmukat = 0;
  int FSivuSilmukat = 0;
  bool FVapautusOdottaa = false;
  bool FVapautettu = false;
  TTyomaaratHaku* FTyomaaratHaku = nullptr;
};

// The print services of the timetabling reports: the print dialog's
// registry queries (one per register of people, rooms, equipment and
// courses) over the timetabling views' filter.
class TVakriTulostusPalvelut : public TTulostusPalvelut {
 public:
  std::unique_ptr<TTulostusSelkarHaku> LuoSelkarHaku(int Index) override;
};
