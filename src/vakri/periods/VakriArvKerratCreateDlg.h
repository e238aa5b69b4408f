// The dialog that makes a new period system out of up to six date ranges:
// assessment times by default, or a named period system whose days can
// leave out weekends and public holidays.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Forms.h"
#include "vakri/model/VakriViite.h"

class TButton;
class TCheckBox;
class TGroupBox;
class TJaksoJarj;
class TVakriKoulu;
class TQuorEdit;
class TQuorPvmEdit;
class TSpeechBubbleControl;
class TVakriKoulu;

class TArvKerratCreateDialog : public TForm {
 public:
  explicit TArvKerratCreateDialog(TComponent* AOwner = nullptr);
  ~TArvKerratCreateDialog() override;

  TButton* Tallenna = nullptr;
  TButton* Peruuta = nullptr;
  TGroupBox* Tausta = nullptr;
  TCheckBox* Viikonloppu = nullptr;
  TCheckBox* Arkipyhat = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  bool ArvKerratMoodi() const { return FArvKerratMoodi; }
  void SetArvKerratMoodi(bool Value) { FArvKerratMoodi = Value; }
  // The period system made or found; nullptr until the dialog ends with Yes.
  TJaksoJarj* JJarj() const { return FJJarj; }

  TQuorEdit* Nimi() const { return FNimi; }
  TQuorPvmEdit* Alkavat() const { return FAlkavat; }
  TQuorPvmEdit* Paattyvat() const { return FPaattyvat; }
  TSpeechBubbleControl* Ohje() const { return FOhje; }

  void FormShow();
  // Checks the ranges and enables Tallenna; the number of accepted rows.
  int OnTarkistaTallennus();
  void TallennaClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  struct TRivi {
    int32_t Alkaa = 0;
    int32_t Loppuu = 0;
  };
  std::vector<TRivi> Rivit() const;
  // The school's system whose periods are exactly the rows, or nullptr.
  TJaksoJarj* SamaJJarj(const std::vector<TRivi>& Rivit) const;
  bool LahetaNimi(const QString& Nimi);

  bool FArvKerratMoodi = true;
  TQuorEdit* FNimi = nullptr;
  TQuorPvmEdit* FAlkavat = nullptr;
  TQuorPvmEdit* FPaattyvat = nullptr;
  TVakriKoulu* FKoulu = nullptr;
  TVakriViite<TJaksoJarj> FJJarj;
  TSpeechBubbleControl* FOhje = nullptr;
};

// The entity grids' maker of new assessment times: the dialog, modally over
// Omistaja; the new period system, or nullptr.
TJaksoJarj* KysyUusiArvKerratJJarj(TVakriKoulu* Koulu, TForm* Omistaja);
