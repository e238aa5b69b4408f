// The report editor: a register's printouts designed as grids of merged
// cells on a page the size of the printer's paper. Page headers and footers
// per page kind, plain and special body grids drawn by dragging, the cell
// property panel at the right edge, the grid operations of the menus, the
// stored definitions of the register (new, open, recent, save, save as,
// rename, delete, local files in and out, properties and types) and the
// cell clipboard.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "platform/Forms.h"
#include "registry/reporteditor/TulEditGrid.h"

class TCheckBox;
class TControlMover;
class TGroupBox;
class TKanta;
class TLinkMulti;
class TMainMenu;
class TMenuItem;
class TPickOne;
class TPopupMenu;
class TPrinterSetupDialog;
class TScrollBox;
class TSoluToolForm;
class TSpeedButton;
class TTabControl;
class TTilakone;
class TTulEditPaneeli;
class TVenyttaja;
namespace tulfile {
class TTulosteFile;
}

class TTulEditRuutu : public TForm {
 public:
  explicit TTulEditRuutu(TComponent* AOwner = nullptr);
  ~TTulEditRuutu() override;

  TTabControl* YlaTabi = nullptr;
  TCheckBox* NoHeader = nullptr;
  TCheckBox* SameHeader = nullptr;
  TTabControl* AlaTabi = nullptr;
  TCheckBox* NoFooter = nullptr;
  TCheckBox* SameFooter = nullptr;
  TGroupBox* AddGroup = nullptr;
  TSpeedButton* AddTaulukko = nullptr;
  TSpeedButton* AddSuorTaulukko = nullptr;
  TSpeedButton* AddPoloTaulukko = nullptr;
  TScrollBox* TulScroll = nullptr;
  TMainMenu* TulMenut = nullptr;
  TMenuItem* Toiminnot = nullptr;
  TMenuItem* Uusi = nullptr;
  TMenuItem* Avaa = nullptr;
  TMenuItem* Viimeisimmat = nullptr;
  TMenuItem* PoistaTuloste = nullptr;
  TMenuItem* Tallenna = nullptr;
  TMenuItem* TallennaAs = nullptr;
  TMenuItem* AvaaTiedostosta = nullptr;
  TMenuItem* KopioiTiedostoon = nullptr;
  TMenuItem* Tulosta = nullptr;
  TMenuItem* Paluu = nullptr;
  TMenuItem* EditMenu = nullptr;
  TMenuItem* ClipCut = nullptr;
  TMenuItem* ClipCopy = nullptr;
  TMenuItem* ClipPaste = nullptr;
  TMenuItem* MuutaNimiMnu = nullptr;
  TMenuItem* MuokkaaTypeMnu = nullptr;
  TMenuItem* TaulukkoMenu = nullptr;
  TMenuItem* AddSarake = nullptr;
  TMenuItem* AddRivi = nullptr;
  TMenuItem* PoistaSarake = nullptr;
  TMenuItem* PoistaRivi = nullptr;
  TMenuItem* PoistaGrid = nullptr;
  TMenuItem* GridProp = nullptr;
  TMenuItem* AsetusMenu = nullptr;
  TMenuItem* PrtAsetukset = nullptr;
  TMenuItem* TulAsetukset = nullptr;
  TPopupMenu* GridPopUp = nullptr;
  TMenuItem* PopCut = nullptr;
  TMenuItem* PopCopy = nullptr;
  TMenuItem* PopPaste = nullptr;
  TMenuItem* PopAddSarake = nullptr;
  TMenuItem* PopAddRivi = nullptr;
  TMenuItem* PopPoistaSarake = nullptr;
  TMenuItem* PopPoistaRivi = nullptr;
  TMenuItem* PopPoistaGrid = nullptr;
  TMenuItem* UpdateFontMnu = nullptr;
  TMenuItem* UpdateBordersMnu = nullptr;
  TMenuItem* UpdateBordersRowMnu = nullptr;
  TMenuItem* UpdateBordersColumnMnu = nullptr;
  TMenuItem* UpdateBordersGridMnu = nullptr;
  TMenuItem* GridSoluPropPopUp = nullptr;
  TMenuItem* GridPropPopUp = nullptr;
  TPrinterSetupDialog* PrinterSetupDialog = nullptr;
  TTulEditPohja* Pohja = nullptr;

  TKanta* Kanta() const;
  void SetKanta(TKanta* Value);
  TTulEditPaneeli* MaarPaneeli() const { return FMaarPaneeli; }
  // Packed link multi value, most recent first.
  QByteArray RecentTuls() const;
  void SetRecentTuls(const QByteArray& Value);
  TNotifyEvent OnEditorClose;
  bool HasPrinter() const { return FPrinter; }
  TCustomForm* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(TCustomForm* Value) { FRekRuutu = Value; }
  bool PropMuutettu() const { return FPropMuutettu; }
  void SetPropMuutettu(bool Value) { FPropMuutettu = Value; }
  const QByteArray& ValitutTulTyypit() const { return FValitutTulTyypit; }
  void SetValitutTulTyypit(const QByteArray& Value) { FValitutTulTyypit = Value; }
  tulfile::TTulosteFile* TulFile() const { return FTulFile.get(); }
  TSoluToolForm* ToolForm() const { return FToolForm; }

  // Rights of the register to the window's actions.
  void EnabloiOikeudet(TObject* Sender = nullptr);
  void PaivitaOtsikko();
  bool Muuttunut();
  void SovitaPohja();

  // Menu handlers.
  void UusiClick(TObject* Sender);
  void AvaaClick(TObject* Sender);
  void PoistaClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void TallennaAsClick(TObject* Sender);
  void AvaaTiedostostaClick(TObject* Sender);
  void KopioiTiedostoonClick(TObject* Sender);
  void TulostaClick(TObject* Sender);
  void PaluuClick(TObject* Sender);
  void ClipCopyCutClick(TObject* Sender);
  void ClipPasteClick(TObject* Sender);
  void MuutaNimiMnuClick(TObject* Sender);
  void MuokkaaTypeMnuClick(TObject* Sender);
  void LisaaSarakeClick(TObject* Sender);
  void LisaaRiviClick(TObject* Sender);
  void PoistaSarakeClick(TObject* Sender);
  void PoistaRiviClick(TObject* Sender);
  void PoistaGridClick(TObject* Sender);
  void GridPropClick(TObject* Sender);
  void GridPropPopUpClick(TObject* Sender);
  void GridSoluPropPopUpClick(TObject* Sender);
  void UpdateFontMnuClick(TObject* Sender);
  void UpdateBordersGridMnuClick(TObject* Sender);
  void PrtAsetuksetClick(TObject* Sender);
  void TulAsetuksetClick(TObject* Sender);
  void ViimeisinClick(TObject* Sender);
  void YlaTabiChange(TObject* Sender);
  void AlaTabiChange(TObject* Sender);
  void SameHeaderClick(TObject* Sender);
  void NoHeaderClick(TObject* Sender);
  void SameFooterClick(TObject* Sender);
  void NoFooterClick(TObject* Sender);

  // The stored definitions.
  void LoadTuloste(int32_t Numero);
  // False only when the user cancelled.
  bool CheckMuutosTallennus();
  // A positive number to the top of the recent list, a negative one off it.
  void PaivitaViimeisimmat(int32_t Numero, const QString& Nimi);
  void LataaTiedostosta(const QString& FileName, bool Last);
  bool KorvausSallittu(int32_t Numero);
  // Files dropped on the window (whole paths, whatever their length).
  void TiedostotPudotettu(const QStringList& Tiedostot);

  // The page surface's mouse: drawing a new grid.
  void PohjaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PohjaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void PohjaMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The grids' mouse: resizing and the cell hints.
  void ControlMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ControlMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ControlMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  // The hint of a cell as the grid shows it.
  QString SolunVihje(TTulEditCell* Cell);
  // The grid edges the mover may drag.
  void ControlRestrict(TObject* Sender);
  TControlMover* ControlMover() const { return FControlMover.get(); }
  void SoluValittu(TQuorCell* Cell);
  void SuljeSolunKoko();

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;
  bool DialogKey(TVirtualKey Key, TShiftState Shift) override;

 private:
  TMenuItem* Kohta(TMenuItem* Parent, const char* Nimi, TNotifyEvent Click, TShortCut Pikanappain = 0);
  void RakennaValikot();
  void Asettele();
  void AsetaOtsikot();
  void VapautaValinta(TControl* Control);
  void TaulukkoMenut(bool Paalle);
  void GridLuotu(TTulEditGrid* Grid);
  void GridMuuttui(TTulEditGrid* Grid);
  void TabMuutos(bool Yla);
  void SamaClick(bool Yla);
  void EiClick(bool Yla);
  void Irrota();
  // Into the editor's page after the definition changed as a whole.
  void Ladattu(bool Paperi);
  void TallennaNimella(const QString& Nimi, int32_t Numero);
  bool PiilotetutOk();
  void AsetaValintaDialogi(TPickOne& Dialogi, const QString& Otsikko, const QString& HakuRivi);
  bool KirjoitusOikeus() const;
  bool Oikeus(int Id) const;
  int32_t TulosteAsetusId(bool OmaOletus) const;
  bool LoytyyTuloste(int32_t Numero, int32_t AsetusId) const;
  QString LeikeLaji(TTulEditGrid* Grid) const;
  TTulEditGrid* PaneelinGrid() const;
  // The recent printouts handed in, as the submenu's items.
  void LueViimeisimmat();
  TKanta* VarastoKanta() const;

  std::unique_ptr<TControlMover> FControlMover;
  std::unique_ptr<TVenyttaja> FVenyttaja;
  bool FPrinter = false;
  std::unique_ptr<tulfile::TTulosteFile> FTulFile;
  TCustomForm* FRekRuutu = nullptr;
  std::unique_ptr<TTilakone> FTilakone;
  TTulEditPaneeli* FMaarPaneeli = nullptr;
  TSoluToolForm* FToolForm = nullptr;
  bool FPropMuutettu = false;
  std::unique_ptr<TLinkMulti> FRecentTuls;
  bool FInit = true;
  QByteArray FValitutTulTyypit;
  bool FTabMuutos = false;
  bool FPaperiTallessa = false;
};

class TRekRuutu;
struct TRekAliIkkuna;

// The register window's report-editor request ("TTulEditRuutu"): its one
// editor, made on first use and kept with the window, shown modally with
// the printout of Tag (0 a new one, -1 as it was), the recent printouts of
// Data and the printout types of HakuRivi (hex); its close event gives the
// types and the recent printouts back to the register window. False for
// any other request.
bool AvaaTulostusEditori(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);
