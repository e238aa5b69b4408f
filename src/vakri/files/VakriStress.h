// Load tester of the timetabling server: at a chosen interval flips two
// settings of the open school and sets them back in turn, so that the
// server and every connected client handle a steady stream of changes.
#pragma once

#include <cstdint>

#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TTimer;
class TVakriKoulu;

class TVakriStressaaja : public TForm {
 public:
  explicit TVakriStressaaja(TComponent* AOwner = nullptr);
  ~TVakriStressaaja() override;

  TLabel* StressCount = nullptr;
  TButton* StressStart = nullptr;
  TGroupBox* StressGroup = nullptr;
  TLabel* StressLabel1 = nullptr;
  TEdit* StressInterval = nullptr;
  TLabel* StressLabel2 = nullptr;
  TCheckBox* StressJulkKaikki = nullptr;
  TTimer* StressTimer = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  // Remembers the school's two settings as they are now.
  void SetKoulu(TVakriKoulu* Value);
  uint32_t Count() const { return FCount; }

  // One change; Restore sends the remembered values.
  void LahetaMuutos(bool Restore);

  void FormCreate(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void StressStartClick(TObject* Sender);
  void StressTimerTimer(TObject* Sender);

 private:
  TVakriKoulu* FKoulu = nullptr;  // not owned
  bool FJulkinenKaikkiKoulut = false;
  bool FTulostaKuvaus = false;
  uint32_t FCount = 0;
  bool FDestroyed = false;
};

// Opens the load tester for a school, not modally, centred over Kutsuja.
TVakriStressaaja* NaytaVakriStressaaja(TVakriKoulu* Koulu, TCustomForm* Kutsuja);
