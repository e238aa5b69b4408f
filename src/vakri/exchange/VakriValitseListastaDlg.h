// A modal dialog that hosts one list-and-edit panel of the base-data window
// under a note, with "Jatka" and "Peruuta". The transfer dialog lists in it
// the teaching groups whose assessment rounds the timetable cannot tell, so
// that the user sets their rounds or interval before books are made.
#pragma once

#include <QString>

#include "platform/Forms.h"

class TButton;
class TCustomPerusTietoEdit;
class TPanel;
class TSafeTList;
class TSpeechBubbleControl;
class TUpdateOlio;
class TVakriKoulu;

class TValitseListastaDialog : public TForm {
 public:
  explicit TValitseListastaDialog(TComponent* AOwner = nullptr);
  ~TValitseListastaDialog() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  TCustomPerusTietoEdit* Lista() const { return FLista; }
  // The panel becomes a child of the list area, filling it.
  void SetLista(TCustomPerusTietoEdit* Value);
  const QString& OhjeCap() const { return FOhjeCap; }
  void SetOhjeCap(const QString& Value) { FOhjeCap = Value; }
  int OhjeIcon() const { return FOhjeIcon; }
  void SetOhjeIcon(int Value) { FOhjeIcon = Value; }

  TPanel* OhjePnl = nullptr;
  TPanel* ListaPnl = nullptr;
  TPanel* NappiPnl = nullptr;
  TButton* Jatka = nullptr;
  TButton* Peruuta = nullptr;
  TButton* UusiJJarj = nullptr;
  TSpeechBubbleControl* Ohje = nullptr;

  // The cancel rule: "Peruuta" is enabled while a listed group has neither
  // rounds of its own nor an interval.
  void PeruutusSaanto();
  bool CloseQuery() override;

 protected:
  void DoShow() override;

 private:
  void JatkaClick();
  void PeruutaClick();
  void UusiJJarjClick();
  bool Sulkemiskysymys();

  TVakriKoulu* FKoulu = nullptr;
  TCustomPerusTietoEdit* FLista = nullptr;
  QString FOhjeCap;
  int FOhjeIcon = 32516;
  bool FNapilla = false;
  bool FNaytetty = false;
};

// The assessment-rounds choice of the transfer dialog: 6 go on with every
// group defined, 7 go on although some are not, 3 stop.
int ValitseArviointiKerrat(TVakriKoulu* Koulu, TSafeTList* Ryhmat);
