// The course-data update dialog: which course data are copied into the
// students' study records, which course types are skipped and which
// students are updated. The register controllers read the choices after it
// closes and send the update themselves.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Forms.h"

class TButton;
class TCheckBox;
class TComboBox;
class TGroupBox;
class TLabel;
class TNumCheckListBox;

class TKursPaivFrm : public TForm {
 public:
  explicit TKursPaivFrm(TComponent* Owner = nullptr);
  ~TKursPaivFrm() override;

  // The data to update (bits 1 study weeks, 2 types, 4 hour counts, 8
  // credits, 16 development points, 32 competence points, 64 every change,
  // 128 over the students' own); 0 when cancelled.
  int32_t PaivitaTiedot() const { return FPaivitaTiedot; }
  // The checked course types, each card number as 4 bytes little-endian.
  QByteArray OhitaTyypit() const;
  // 0 not from the archive, 1 also from it, 2 only from it.
  int32_t HakuMuoto() const;
  // The students' search line; empty for all students.
  const QString& HakuRivi() const { return FHakuRivi; }
  // The register the dialog is opened from; it adapts itself to it.
  void SetKanta(const QString& KantaNimi);

  TGroupBox* TiedotGrp = nullptr;
  TCheckBox* OvChk = nullptr;
  TCheckBox* TyyppiChk = nullptr;
  TCheckBox* TuntiChk = nullptr;
  TCheckBox* OpChk = nullptr;
  TCheckBox* OspChk = nullptr;
  TCheckBox* TKIChk = nullptr;
  TCheckBox* VainOverKortitChk = nullptr;
  TCheckBox* YliajaOppChk = nullptr;
  TComboBox* MuotoCbo = nullptr;
  TGroupBox* TyypitGrp = nullptr;
  TNumCheckListBox* TyyppiLista = nullptr;
  TButton* OkBtn = nullptr;
  TButton* CancelBtn = nullptr;
  TGroupBox* HakuGrp = nullptr;
  TLabel* lblHaku = nullptr;
  TButton* btnHae = nullptr;

  void OkBtnClick(TObject* Sender);
  void CancelBtnClick(TObject* Sender);
  void btnHaeClick(TObject* Sender);
  void TyyppiListaClickCheck(TObject* Sender);
  void TyyppiListaClick(TObject* Sender);

 private:
  void FormCreate();
  int32_t Laske() const;

  int32_t FPaivitaTiedot = 0;
  QString FHakuRivi;
  bool FKlikattu = false;
};
