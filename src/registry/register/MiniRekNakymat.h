// Two views of one card in the small register window, opened modally from
// another window: the card of a demonstration, on-the-job period or
// recognition that backs one study record of a student (created, edited or
// unlinked there), and an empty new decision card that the caller copies
// onto every selected student. Their callers read them after the window
// closed and free them.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "registry/register/MiniRek.h"
#include "registry/register/OppLisaRekRuutu.h"

class TButton;
class TCustomForm;
class TCustomMiniRekRuutu;

class TOppMiniRekRuutu : public TOppLisaRekRuutu, public TMiniRekKutsujanOhjain {
 public:
  // Tyyppi: 4 demonstrations, 5 on-the-job periods, 6 recognitions (the
  // grade fields and the fields kept disabled); KorttiNum below 1 (or no
  // number) opens a new card.
  TOppMiniRekRuutu(const QString& RekNimi, const QString& Caption, const QString& KorttiNum, int32_t Tyyppi);
  ~TOppMiniRekRuutu() override;

  bool IsReadOnly() const override;
  // A linked card that no longer exists asks what to do.
  void SetIndex(int32_t Value) override;
  bool CheckSpecialMuutettu() override;
  void CreateSpecialControls() override;
  void EnabloiOikeudet(TObject* Sender) override;
  void VapautaKortti(int32_t) override {}
  void WriteAsetukset() override {}
  // Marks the save as coming from a student or grade-book window.
  int32_t SaveMuutokset() override;
  void ShowForm(TCustomForm* ParentForm) override;

  int ModalResult() const { return FModalResult; }
  int32_t Kurssi() const { return FKurssit.empty() ? 0 : FKurssit.front(); }
  // Adds the study record's course to the courses handed in.
  void SetKurssi(int32_t Value);
  TIntegerArray& KurssitIn() { return FOrigKurssit; }
  int32_t OppilasIn() const { return FOrigOppilas; }
  void SetOppilas(int32_t Value) { FOrigOppilas = Value; }
  int32_t Tyyppi() const { return FOrigTyyppi; }
  void SetTyyppi(int32_t Value) { FOrigTyyppi = Value; }
  bool OppRek() const { return FOppRek; }
  int32_t ArvKirjaIdx() const { return FArvKirjaIdx; }
  TButton* PoistaBtn() const { return FPoistaBtn; }
  TCustomMiniRekRuutu* MiniForm() const { return FMiniForm; }

  void DisabloiPoistaBtn();
  void PoistaBtnClick(TObject* Sender);

 protected:
  bool MiniNakyma() const override { return true; }

 private:
  // The new card's student, type and courses as handed in.
  void EsiTaytto();

  int FModalResult = 0;
  TButton* FPoistaBtn = nullptr;
  bool FOppRek = false;
  int32_t FArvKirjaIdx = -1;
  TCustomMiniRekRuutu* FMiniForm = nullptr;
};

class TOppPaatosRekRuutu : public TMiniRekRuutu, public TMiniRekKutsujanOhjain {
 public:
  // An empty new card of the decisions register.
  TOppPaatosRekRuutu(const QString& RekNimi, const QString& Caption);

  bool IsReadOnly() const override { return false; }
  void CreateSpecialControls() override {}
  // The link field shows that the server fills it.
  void EnabloiOikeudet(TObject* Sender) override;
  // Keeps the typed values for the caller; nothing is sent.
  int32_t SaveMuutokset() override { return -1; }

  int ModalResult() const { return FModalResult; }
  int32_t LnkKentta() const { return FLnkKentta; }
  void SetLnkKentta(int32_t Value) { FLnkKentta = Value; }
  // The card as typed, as its raw bytes.
  QByteArray RekKorttiData() const;
  void ShowForm(TCustomForm* ParentForm);

 private:
  int FModalResult = 0;
  int32_t FLnkKentta = 0;
};
