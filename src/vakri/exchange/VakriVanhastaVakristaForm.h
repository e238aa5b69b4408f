// The import from the older program's database folder: the dialog compares
// the folder's periods, days and lessons a day with the chosen period
// system and the school's grid, and the run reads the folder and sends the
// records into that period system and grid.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TJaksoJarj;
class TLabel;
class TSijGrid;
class TSimpleCCComboBox;
class TSimpleCCEdit;
class TSpeechBubbleControl;
class TStaticText;
class TVakriKoulu;

class TVanhastaVakristaForm : public TForm {
 public:
  explicit TVanhastaVakristaForm(TComponent* AOwner = nullptr);
  ~TVanhastaVakristaForm() override;

  // Refills the period systems and takes the school's grid; an earlier
  // choice stays while the school still has it.
  void SetKoulu(TVakriKoulu* Value);
  TVakriKoulu* Koulu() const { return FKoulu; }
  TJaksoJarj* JaksoJarj() const { return FJaksoJarj; }
  TSijGrid* SijGrid() const { return FSijGrid; }
  // The folder of Polku when it exists, ending in "/"; else empty.
  QString Tiedostopolku() const;
  QString RyhmaErotin() const;
  bool AutomRyhmaNro() const;
  int32_t LkAsteMerkkeja() const;

  TSpeechBubbleControl* Ohje1() const { return FOhje1; }
  TSpeechBubbleControl* Ohje2() const { return FOhje2; }

  TGroupBox* Asetukset = nullptr;
  TSimpleCCEdit* Polku = nullptr;
  TButton* Selaa = nullptr;
  TSimpleCCComboBox* JJarjLista = nullptr;
  TLabel* ErotinCap = nullptr;
  TEdit* Erotin = nullptr;
  TCheckBox* Autom = nullptr;
  TStaticText* LkAsteCap1 = nullptr;
  TEdit* LkAsteMrk = nullptr;
  TCheckBox* chkKutsumaNimet = nullptr;
  TButton* Siirra = nullptr;
  TButton* Paluu = nullptr;

  void SelaaClick();
  void PolkuExit();
  void JJarjListaChange();

 private:
  void PolkuTarkistus();
  void NollaaPolku();
  void JJarjTarkistus();
  void Vertaa();

  TVakriKoulu* FKoulu = nullptr;
  TJaksoJarj* FJaksoJarj = nullptr;
  TSijGrid* FSijGrid = nullptr;
  QString FTmpPolku;
  TSpeechBubbleControl* FOhje1 = nullptr;
  TSpeechBubbleControl* FOhje2 = nullptr;
};

// The base-data window's run; Form is the window's field that keeps the
// dialog for later runs.
void SiirraVanhastaVakrista(TForm* Owner, TVakriKoulu* Koulu, TForm*& Form);
