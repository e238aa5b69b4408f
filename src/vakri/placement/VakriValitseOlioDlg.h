// A dialog for choosing one object of a school out of a list of
// candidates, with a guidance bubble and, where other objects were not
// offered, a button that shows why.
#pragma once

#include <QString>

#include "platform/Forms.h"

class TButton;
class TGroupBox;
class TMessageList;
class TQuorValintaBox;
class TSafeTList;
class TSpeechBubbleControl;
class TVakriBaseClass;
class TVakriKoulu;

class TValitseOlioDialog : public TForm {
 public:
  explicit TValitseOlioDialog(TComponent* AOwner = nullptr);
  ~TValitseOlioDialog() override;

  TGroupBox* Tausta = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Paluu = nullptr;
  TButton* Jatka = nullptr;
  TButton* Virheet = nullptr;

  // Set before showing. The lists are not owned.
  TVakriKoulu* FKoulu = nullptr;
  TSafeTList* FOliot = nullptr;
  TVakriBaseClass* FDefaultOlio = nullptr;
  TMessageList* FVirheLista = nullptr;
  QString FComboCap;
  QString FOhjeCap;
  bool FJatkaVisible = false;
  int FOhjeIcon = 0;

  TQuorValintaBox* ListaCtrl() const { return FListaCtrl; }
  TSpeechBubbleControl* Ohje() const { return FOhje; }
  // The chosen candidate; null for none.
  TVakriBaseClass* SelectedOlio() const;

  void TallennaClick(TObject* Sender);
  void PaluuClick(TObject* Sender);
  void JatkaClick(TObject* Sender);
  void VirheetClick(TObject* Sender);
  void ListaChange(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  void Asettele();
  void TaytaLista();

  TQuorValintaBox* FListaCtrl = nullptr;
  TSpeechBubbleControl* FOhje = nullptr;
};
