// The small dialog in which a new placement grid is described by a few
// numbers. It checks them and hands them back; the grid editor sends them.
#pragma once

#include <QString>
#include <cstdint>

#include "Utils/murto.h"
#include "platform/Forms.h"

class TButton;
class TGroupBox;
class TQuorEdit;
class TQuorKloEdit;
class TQuorNumEdit;
class TQuorTextMurto;
class TSpeechBubbleControl;
class TVakriKoulu;

class TGridWizForm : public TForm {
 public:
  explicit TGridWizForm(TComponent* AOwner = nullptr);
  ~TGridWizForm() override;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }

  // The accepted values (after an OK close).
  const QString& Nimi() const { return FNimi; }
  int32_t Tunteja() const { return FTunteja; }
  int32_t Paivia() const { return FPaivia; }
  int32_t Alkaa() const { return FAlkaa; }
  int32_t TuntiKesto() const { return FTuntiKesto; }
  int32_t TaukoKesto() const { return FTaukoKesto; }
  TMurtoLuku TuntiVvt() const { return FTuntiVvt; }

  // The numbers make a grid whose last lesson ends by midnight.
  static bool TarkistaArvot(int32_t Paivia, int32_t Tunteja, int32_t Alkaa, int32_t TuntiKesto, int32_t TaukoKesto);

  void TallennaClick(TObject* Sender);

  TButton* btnTeeRunko = nullptr;
  TButton* btnPoistu = nullptr;
  TGroupBox* EditPanel = nullptr;
  TQuorEdit* EditNimi() const { return FEditNimi; }
  TQuorNumEdit* EditTuntiKpl() const { return FEditTuntiKpl; }
  TQuorNumEdit* EditPaivaKpl() const { return FEditPaivaKpl; }
  TQuorTextMurto* EditTuntiVvt() const { return FEditTuntiVvt; }
  TQuorKloEdit* EditPaivaAlkaa() const { return FEditPaivaAlkaa; }
  TQuorNumEdit* EditTuntiKesto() const { return FEditTuntiKesto; }
  TQuorNumEdit* EditTaukoKesto() const { return FEditTaukoKesto; }
  TSpeechBubbleControl* Ohje() const { return FOhje; }

 private:
  void Naytetaan();
  void PaivatExit(TObject* Sender);

  TVakriKoulu* FKoulu = nullptr;
  TQuorEdit* FEditNimi = nullptr;
  TQuorNumEdit* FEditTuntiKpl = nullptr;
  TQuorNumEdit* FEditPaivaKpl = nullptr;
  TQuorTextMurto* FEditTuntiVvt = nullptr;
  TQuorKloEdit* FEditPaivaAlkaa = nullptr;
  TQuorNumEdit* FEditTuntiKesto = nullptr;
  TQuorNumEdit* FEditTaukoKesto = nullptr;
  QString FNimi;
  int32_t FTunteja = 0;
  int32_t FPaivia = 0;
  int32_t FAlkaa = 0;
  int32_t FTuntiKesto = 0;
  int32_t FTaukoKesto = 0;
  TMurtoLuku FTuntiVvt = MurtoOne();
  TSpeechBubbleControl* FOhje = nullptr;
  bool FNaytetty = false;
};
