// The report editor's cell property panel: the contents of the chosen cell
// as tabs, each content's kind and text or definition, its print condition,
// text handling, letter case, direction, font, borders and background, and
// for study-record and curriculum-course cells the course types printed
// and the course-row rule. Every change goes into the cell at once and on
// into the other selected cells of its grid. Behind its memos and lists
// lie the editors of a content: the search-line dialogs, the
// cross-reference dialog, the ready data definitions and saved conditions,
// and the course-type list.
#pragma once

#include <QString>
#include <memory>

#include "platform/ComCtrls.h"
#include "registry/reporteditor/TulEditGrid.h"

class TBorderPanel;
class TButton;
class TCheckBox;
class TComboBox;
class TCustomHakuruutu;
class TEdit;
class TKanta;
class TLabel;
class TMemo;
class TMenuItem;
class TNumCheckListBox;
class TPopupMenu;
class TQuorEdit;
class TQuorLookUp;
class TRistiviittausHakuruutu;
class THakuRuutu;
class TSpeedButton;
namespace tulfile {
class TTulosteFile;
}

class TTulEditPaneeli : public TTabControl {
 public:
  // Placed in AOwner when it is a control; as wide as LisaaRyhma (the editor
  // window's "Lisää taulukko" group) when one is given.
  explicit TTulEditPaneeli(TComponent* AOwner, TControl* LisaaRyhma = nullptr);
  ~TTulEditPaneeli() override;

  TTulEditCell* Cell() const { return FCell; }
  // Commits the kind of the cell left and shows Value; nullptr hides.
  void SetCell(TTulEditCell* Value);
  // Shows the cell's properties in the controls.
  void UpdateControl(bool isTabChange);
  // Focus to the kind tabs, so that a field being left applies its value.
  void LooseFocus();
  // The font list from the printer's fonts, or the screen's without one.
  void ResetPrinter();
  // The display name of a course type by its key; the key when unknown.
  QString GetLocaleTyyppiNimi(const QString& Tyyppi);
  void Clear();
  TMemo* Teksti() const { return FTeksti; }
  THakuRuutu* HakuRuutu() const { return FHakuRuutu; }
  TRistiviittausHakuruutu* RistiviittausHakuruutu() const { return FRistiviittausHakuruutu; }

  // The controls, as the editor window and its tests reach them.
  TTabControl* FKenttaTab = nullptr;
  TMemo* FTeksti = nullptr;
  TLabel* FEhtoLbl = nullptr;
  TMemo* FEhto = nullptr;
  TQuorLookUp* FFontNameCombo = nullptr;
  TSpeedButton* FFontColorBtn = nullptr;
  TQuorEdit* FFontSizeEdit = nullptr;
  TButton* FAddSisalto = nullptr;
  TButton* FDelSisalto = nullptr;
  TButton* FMoveSisalto = nullptr;
  TButton* FCopySisalto = nullptr;
  TPopupMenu* FSiirraEhtoPopup = nullptr;
  TSpeedButton* FItalic = nullptr;
  TSpeedButton* FBold = nullptr;
  TSpeedButton* FUnderline = nullptr;
  TNumCheckListBox* FTyyppiLista = nullptr;
  TLabel* FBorderLbl = nullptr;
  TBorderPanel* FBorderPanel = nullptr;
  TSpeedButton* FBackgroundColorBtn = nullptr;
  TLabel* FTyyppiLabel = nullptr;
  TCheckBox* FSivunVaihto = nullptr;
  TCheckBox* FTulostaHistoria = nullptr;
  TCheckBox* FMoniRivi = nullptr;
  TLabel* FKirjoitusasuLbl = nullptr;
  TComboBox* FKirjoitusAsuCbo = nullptr;
  TCheckBox* FLeikkaus = nullptr;
  TCheckBox* FLeikkaus2 = nullptr;
  TEdit* FLeikkausPit = nullptr;
  TEdit* FLeikkausAlku = nullptr;
  TLabel* FMerkkiaLbl = nullptr;
  TCheckBox* FPisteViivaa = nullptr;
  TEdit* FPisteStep = nullptr;
  TPopupMenu* FEhtoPopUp = nullptr;
  TPopupMenu* FKenttaPopUp = nullptr;
  TPopupMenu* FListaPopUp = nullptr;
  TComboBox* FLisaEhto = nullptr;
  TCheckBox* FSamaKurType = nullptr;
  TLabel* FOrientationLbl = nullptr;
  TComboBox* FOrientationCbo = nullptr;
  TCheckBox* FNoColspanChk = nullptr;

  bool SuoritusCell() const { return FSuoritusCell; }
  bool ViimeinenHeader() const { return FViimeinenHeader; }
  bool PkCell() const { return FPkCell; }
  bool PoissaoloCell() const { return FPoissaoloCell; }
  bool OpsiKurssiCell() const { return FOpsiKurssiCell; }

  // The editors a click on a memo opens, as the memos' click runs them.
  void EhtoClick(TObject* Sender);
  void TekstiClick(TObject* Sender);
  // The content buttons and the move popup's targets.
  void AddSisaltoClick(TObject* Sender);
  void CopySisaltoClick(TObject* Sender);
  void DelSisaltoClick(TObject* Sender);
  void MoveSisaltoClick(TObject* Sender);
  // The course-type dialog of the list popup.
  void ValitseListastaClick(TObject* Sender);

 protected:
  void Resize() override;

 private:
  void Rakenna(TControl* LisaaRyhma);
  // Nothing from the controls while they show the cell.
  bool Hiljaa() const { return FNaytetaan || !FCell; }
  void Muutos(TModCellPart Osa);
  void KiinnitaLaji(TTulEditCell* Solu);
  void KenttaTabChange(TObject* Sender);
  void SisaltoTabChange(TObject* Sender);
  void TekstiChange(TObject* Sender);
  void NaytaTeksti();
  void PaivitaLuku();
  void RakennaKenttaPopup();
  void RakennaEhtoPopup();
  void TaytaTyypit();
  void ValitseTyypit();
  void TyypitMuuttui();
  std::unique_ptr<TSafeStringList> ValitutTyypit() const;
  void TaytaListat();
  void NaytaFontti();
  void AsetaFonttiKoko();
  void AsetaAsettelu();
  void ValitseVari(bool Tausta);
  void ValmisMaaritys(TObject* Sender);
  void EhtoPopupClick(TObject* Sender);
  void SiirraKohteeseen(TObject* Sender);
  // The register of the cell's grid for its search dialogs.
  TKanta* SolunKanta() const;
  tulfile::TTulosteFile* Dokumentti() const;
  void AvaaHakuRuutu(int Laji);
  void AvaaRistiviittaus();
  QString NaytettavaTeksti(TKanta* Kanta, const QString& Rivi);

  TTulEditCell* FCell = nullptr;
  bool FSuoritusCell = false;
  bool FViimeinenHeader = false;
  bool FPkCell = false;
  bool FPoissaoloCell = false;
  bool FOpsiKurssiCell = false;
  bool FNaytetaan = false;
  THakuRuutu* FHakuRuutu = nullptr;
  TRistiviittausHakuruutu* FRistiviittausHakuruutu = nullptr;
  TMemo* FHakuAvaaja = nullptr;
  TKanta* FEhtoKanta = nullptr;
  bool FEhtoKantaTaytetty = false;
  bool FTyypitHaettu = false;
};
