// The question of an import whose file already exists on the server:
// replace that file or add the imported one as a new file.
#pragma once

#include <QString>

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/model/VakriVersionControl.h"

class TVakriTuoKantaForm : public TForm {
 public:
  explicit TVakriTuoKantaForm(TComponent* AOwner = nullptr);
  ~TVakriTuoKantaForm() override;

  TMemo* InfoMemo = nullptr;
  TPanel* Toiminnot = nullptr;
  TButton* OKbtn = nullptr;
  TButton* btnPeruuta = nullptr;
  TMainMenu* TuoKantaMenu = nullptr;
  TMenuItem* mnuAsetukset = nullptr;
  TMenuItem* mnuKorvaa = nullptr;
  TMenuItem* mnuTuoUutena = nullptr;

  bool TuoUutena() const { return FTuoUutena; }
  const QString& KantaKuvaus() const { return FKantakuvaus; }
  void SetKantaKuvaus(const QString& Value) { FKantakuvaus = Value; }
  const TVakriFileVersion& Version() const { return FVersion; }
  void SetVersion(const TVakriFileVersion& Value) { FVersion = Value; }

  void FormShow(TObject* Sender);
  void mnuTuoUutenaClick(TObject* Sender);
  void InfoMemoEnter(TObject* Sender);
  QString KantaKuvausVersio() const;

 private:
  void NaytaTeksti(const QString& Teksti);
  bool FTuoUutena = false;
  QString FInfoText[2];  // replace, new
  QString FKantakuvaus;
  TVakriFileVersion FVersion;
};
