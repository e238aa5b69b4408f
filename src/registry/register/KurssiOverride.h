// The course-override view of a curriculum: a course card in the small
// register window where the user changes, for one curriculum (or one
// student's), the values that deviate from the course's own definition.
// The view writes nothing to the server: the deviations are collected into
// the override card its caller hands in and stores with the curriculum.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "registry/register/MiniRek.h"

class TButton;
class TCaptionControl;
class TCustomForm;
class TKenttaList;
class TOpsi;
class TRekKortti;

class TKurssiOverrideRuutu : public TMiniRekRuutu, public TMiniRekKutsujanOhjain {
 public:
  // A view on the course register RekNimi ("Kurssit"); shown by ShowForm.
  TKurssiOverrideRuutu(const QString& RekNimi, const QString& Caption);
  ~TKurssiOverrideRuutu() override;

  // Highlights the fields of OppMuutokset after loading the course.
  void SetIndex(int32_t Value) override;
  // The parent course (field 900) may not lead back to the course.
  bool CheckPakolliset() override;
  void CreateSpecialControls() override;
  // Collects the deviations into the override card; no server request.
  int32_t SaveMuutokset() override;

  // The card of deviating values: handed in by the caller and taken back
  // after the window closed; nullptr after "Poista muutokset" (the course
  // follows its own definition again).
  TRekKortti* OverrideKortti() const { return FOverrideKortti.get(); }
  void SetOverrideKortti(std::unique_ptr<TRekKortti> Value);
  std::unique_ptr<TRekKortti> TakeOverrideKortti() { return std::move(FOverrideKortti); }
  // The curriculum's earlier deviations, counted as unchanged values.
  TRekKortti* OpsiOrigKortti() const { return FOpsiOrigKortti.get(); }
  // Set before the course is loaded.
  void SetOpsiOrigKortti(const QByteArray& Data) {
    if (FOpsiOrigKortti) FOpsiOrigKortti->SetData(Data);
  }
  // The values that count as unchanged: the course as read plus
  // OpsiOrigKortti.
  TRekKortti* OrigKortti() const { return FOrigKortti.get(); }
  TOpsi* Opsi() const override { return FOpsi; }
  void SetOpsi(TOpsi* Value) { FOpsi = Value; }
  TKenttaList* OppMuutokset() const { return FOppMuutokset.get(); }
  void SetOppMuutokset(std::unique_ptr<TKenttaList> Value);
  TButton* TyhjaaBtn() const { return FTyhjaaBtn; }
  int ModalResult() const { return FModalResult; }

  // Centres the window over ParentForm and shows it modally.
  void ShowForm(TCustomForm* ParentForm);
  void DisableClear();
  // "Poista muutokset".
  void TyhjaaBtnClick(TObject* Sender);

  // May field Kentta be edited in the view (FeatureBit6: the registry
  // server's feature bit 6).
  static bool KenttaMuokattavissa(int32_t Kentta, bool FeatureBit6);

 private:
  void ReadNewData(TObject* Sender, TRekKortti* Kortti);
  bool CheckEnabled(TCaptionControl* Control);
  // The parent of course Kurssi: the curriculum's when one is set, else
  // field 900 of the course card.
  int32_t SeuraavaEmo(int32_t Kurssi);

  std::unique_ptr<TRekKortti> FOverrideKortti;
  std::unique_ptr<TRekKortti> FOpsiOrigKortti;
  std::unique_ptr<TRekKortti> FOrigKortti;
  TButton* FTyhjaaBtn = nullptr;
  int FModalResult = 0;
  TOpsi* FOpsi = nullptr;
  std::unique_ptr<TKenttaList> FOppMuutokset;
};
