// The list-report window of a register window: the user designs, saves,
// opens, exchanges and prints list reports of the window's register. Made
// once per register window, hidden on close, shown again with its state.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "platform/Forms.h"
#include "print/TulostusCanvas.h"

class TButton;
class TCheckBox;
class TComboBox;
class TCustomRekRuutu;
class TEdit;
class TGroupBox;
class TKanta;
class TLabel;
class TListBox;
class TListaTulostaja;
class TMainMenu;
class TMemo;
class TMenuItem;
class TQuorNode;
class TQuorTree;
class TRekRuutu;
struct TRekAliIkkuna;

class TLuetteloTul : public TForm {
 public:
  explicit TLuetteloTul(TComponent* AOwner = nullptr);
  ~TLuetteloTul() override;

  TGroupBox* FOtsikkoBox = nullptr;
  TMemo* FHeaderTextMemo = nullptr;
  TCheckBox* FLihavCheck = nullptr;
  TCheckBox* FKursivCheck = nullptr;
  TCheckBox* FAllevCheck = nullptr;
  TCheckBox* FMultiHeaderCheck = nullptr;
  TCheckBox* AutoPvmChk = nullptr;
  TCheckBox* SivuNrotChk = nullptr;
  TLabel* FOtsikkoFonttiLbl = nullptr;
  TLabel* FOtsikkoKokoLbl = nullptr;
  TComboBox* FOtsikkoFontti = nullptr;
  TEdit* FOtsikkoKoko = nullptr;
  TGroupBox* FTulTiedotBox = nullptr;
  TLabel* FLuetteloLbl = nullptr;
  TListBox* FTulKentat = nullptr;
  TButton* FTulHakijaButton = nullptr;
  TButton* FTulMuutaButton = nullptr;
  TButton* FTulPoistaButton = nullptr;
  TButton* FTulMoveUpButton = nullptr;
  TButton* FTulMoveDownButton = nullptr;
  TLabel* FTilastoLbl = nullptr;
  TListBox* FTilListBox = nullptr;
  TButton* FTilLisaaButton = nullptr;
  TButton* FTilMuutaButton = nullptr;
  TButton* FTilPoistaButton = nullptr;
  TButton* FTilMoveUpButton = nullptr;
  TButton* FTilMoveDownButton = nullptr;
  TQuorTree* FKentat = nullptr;
  TGroupBox* FAsetuksetBox = nullptr;
  TLabel* FMarginaaliLabel = nullptr;
  TEdit* FMarginaaliEdit = nullptr;
  TLabel* FMarginaaliLabel2 = nullptr;
  TLabel* FRivivaliLabel = nullptr;
  TEdit* FRiviValiEdit = nullptr;
  TLabel* FRivivaliLabel2 = nullptr;
  TCheckBox* FNumerointiCheck = nullptr;
  TEdit* FNumerointiEdit1 = nullptr;
  TLabel* FNumerointiLabel1 = nullptr;
  TEdit* FNumerointiEdit2 = nullptr;
  TLabel* FNumerointiLabel2 = nullptr;
  TCheckBox* ChkVarjostus = nullptr;
  TCheckBox* FTulOtsikotCheck = nullptr;
  TGroupBox* FTulMuotBox = nullptr;
  TLabel* FListaFonttiLbl = nullptr;
  TLabel* FListaKokoLbl = nullptr;
  TComboBox* FListaFontti = nullptr;
  TEdit* FListaKoko = nullptr;
  TCheckBox* FTulLihavCheck = nullptr;
  TCheckBox* FTulKursivCheck = nullptr;
  TCheckBox* FTulAllevCheck = nullptr;
  TCheckBox* ChkPienennaFont = nullptr;
  TButton* FTulostaButton = nullptr;

  TMainMenu* FPaaMenu = nullptr;
  TMenuItem* FLuettuloMenu = nullptr;
  TMenuItem* FTyhjenna = nullptr;
  TMenuItem* FAvaa = nullptr;
  TMenuItem* FTallenna = nullptr;
  TMenuItem* FTallennaAs = nullptr;
  TMenuItem* MnuTiedostosta = nullptr;
  TMenuItem* MnuTiedostoon = nullptr;
  TMenuItem* FPoista = nullptr;
  TMenuItem* FPaluu = nullptr;
  TMenuItem* EditMnu = nullptr;
  TMenuItem* MuutaNimiMnu = nullptr;
  TMenuItem* FAsetukset1 = nullptr;
  TMenuItem* FPrtAsetukset = nullptr;
  TMenuItem* TulPropMenu = nullptr;

  TCustomRekRuutu* RekRuutu() const { return FRekRuutu; }
  void SetRekRuutu(TCustomRekRuutu* Value);
  TListaTulostaja* ListaTulostaja() const { return FLista.get(); }

  // Asks to save unsaved changes; false when the user cancelled.
  bool CheckMuutosTallennus();
  void EnabloiOikeudet(TObject* Sender);
  // Prints the window's cards as one column (Nimi, sort order Aakk).
  void TulostusNimiListasta(const QString& Aakk, const QString& Nimi);

  void Oletusarvot();
  void LueKontrollit();
  void NaytaTuloste();
  void NaytaTulosteenNimi();
  // The menu's and buttons' actions.
  void TyhjennaClick();
  void AvaaClick();
  void TallennaClick();
  void TallennaAsClick();
  void PoistaClick();
  void TiedostostaClick();
  void TiedostoonClick();
  void MuutaNimiClick();
  void TulPropClick();
  void PrtAsetuksetClick();
  void TulostaClick();
  // Dropped files: only ".ltul" ones are imported.
  void TuoTiedostot(const QStringList& Tiedostot);
  // A click on a field of the tree adds a column.
  void KenttaValittu(TQuorNode* Node);
  void LisaaSarake();
  void MuutaSarake();
  void PoistaSarakkeet();
  void SiirraSarakkeet(bool Ylos);
  void LisaaTilasto();
  void MuutaTilasto();
  void PoistaTilasto();
  void SiirraTilasto(bool Ylos);
  void PaivitaNapit();
  // The title and list fonts from their controls.
  void AsetaOtsikkoFontti();
  void AsetaListaFontti();
  void MarginaaliExit();
  void RiviValiExit();

 protected:
  void DoShow() override;
  void DoClose(TCloseAction& Action) override;

 private:
  bool Oikeus(int Id) const;
  // The search window on Rivi in sort-order (rtAakk) or search mode; false
  // when the user did not confirm.
  bool Hakuruutu(const QString& Otsikko, bool Aakkostus, QString& Rivi, QString& Teksti);
  bool KysyNimi(QString& Nimi);

  std::unique_ptr<TListaTulostaja> FLista;
  TCustomRekRuutu* FRekRuutu = nullptr;
  TKanta* FKanta = nullptr;
  TVirtualPrinterOrientation FMuistettu = vpoPortrait;
};

// Opens the list-report window of the controller's register window, kept
// by that window ("TLuetteloTul"; Tag 1 prints the name list in the order
// of HakuRivi, read as Caption); false for any other request.
bool AvaaLuetteloTulostus(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);
