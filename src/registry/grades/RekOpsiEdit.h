// The curriculum structure editor fitted to its two hosts: on a card of the
// curriculum register beside the card editor (its own change set of fields
// 100, 101 and 102, a read-only mode, enlarge and shrink buttons), and in a
// student's study panel (the panel's own curriculum, changes reported only
// when the structure really changed).
#pragma once

#include <QByteArray>
#include <cstdint>
#include <memory>

#include "registry/grades/OpsiEdit.h"

class TBitBtn;
class TBitmap;
class TCustomMuutokset;
class TCustomRekKortti;
class TMuutokset;
class TSuoritus;

namespace opsiedit {

// The card editor beside the curriculum editor, as the editor needs it; the
// register window hands one over its card editor.
class TOpsiKortinEditori {
 public:
  virtual ~TOpsiKortinEditori() = default;
  // The card editor's field-change event: Sender changed the card and the
  // change set holds changes or not.
  virtual void KenttaMuuttui(TObject* Sender, bool Muutoksia) = 0;
  virtual void ChangeFieldData(int32_t Num, const QByteArray& Data) = 0;
  // Set while a window of the card is open: the host must not release it.
  virtual void SetEstaVapautus(bool Value) = 0;
};

class TRekOpsiEdit : public TOpsiEdit {
 public:
  // The read-only background (light grey).
  static constexpr TColor LukuVari = 14935011;

  explicit TRekOpsiEdit(TComponent* AOwner = nullptr);
  ~TRekOpsiEdit() override;

  // The curriculum card shown: 0 none, -1 a new card.
  int32_t Index() const { return FIndex; }
  void SetIndex(int32_t Value);
  // Copies this editor's changes into the card's change set, unless that
  // covers several cards.
  void GetChanges(TCustomMuutokset* MainMuutokset);
  bool IsChanged() const;
  // Takes the curriculum of another card as this card's new one.
  void KloonaaKortti(TCustomRekKortti* VanhaKortti);
  // After a save: the saved values describe the tree, and the curriculum
  // follows them.
  void RefreshOpsi();
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Three sizes: small, normal and big.
  bool Small() const;
  bool Big() const;
  const TNotifyEvent& OnMinMax() const { return FOnMinMax; }
  void SetOnMinMax(const TNotifyEvent& Value);
  void ResizeSpecialControls();
  TOpsiKortinEditori* HenkEdit() const { return FHenkEdit; }
  void SetHenkEdit(TOpsiKortinEditori* Value) { FHenkEdit = Value; }

  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  TBitBtn* MinBtn() const { return FMinBtn; }
  TBitBtn* MaxBtn() const { return FMaxBtn; }
  // Fields 100, 101 and 102 as last read or saved.
  const QByteArray& OrigRakenne() const { return FOrigRakenne; }
  int32_t OrigMuidenEmo() const { return FOrigMuidenEmo; }
  const QByteArray& OrigOver() const { return FOrigOver; }

  void PuuOpsiin() override;
  void MuutaKurssinTietoja(TObject* Sender) override;
  void KurssiOverrideSuljettu(TObject* Sender, bool Ok) override;
  bool CheckOpsiMaaritys() override;
  void ClearMuutokset() override;

 private:
  void IlmoitaMuutos();
  // The definition from the saved values; empty without a structure.
  void MaaritysTallennetuista();
  void TyhjennaTallennetut();
  void MinMaxClick(TObject* Sender);
  QByteArray Muistettu101() const;

  int32_t FIndex = 0;
  std::unique_ptr<TMuutokset> FMuutokset;
  QByteArray FOrigRakenne;
  int32_t FOrigMuidenEmo = 0;
  // Field 101 as the server holds it: the old value of a change must match.
  QByteArray FOrigMuidenEmoRaw;
  QByteArray FOrigOver;
  TOpsiKortinEditori* FHenkEdit = nullptr;
  bool FReadOnly = false;
  TNotifyEvent FOnMinMax;
  TBitBtn* FMinBtn = nullptr;
  TBitBtn* FMaxBtn = nullptr;
  std::unique_ptr<TBitmap> FBigBmp;
  std::unique_ptr<TBitmap> FSmallBmp;
};

// The curriculum of one student inside the study panel: the panel hands over
// its own curriculum and keeps it; changes are reported only when the
// structure really changed.
class TArvPohjaOpsiEdit : public TOpsiEdit {
 public:
  explicit TArvPohjaOpsiEdit(TComponent* AOwner = nullptr);
  ~TArvPohjaOpsiEdit() override;

  TOpsi* Opsi() const { return TOpsiEdit::Opsi(); }
  // The first curriculum given stays until ClearMuutokset lets it go.
  void SetOpsi(TOpsi* Value);
  bool OrigOpsiPublic() const { return FOrigOpsiPublic; }
  bool HenkOpsi() const { return FHenkOpsi; }
  void SetHenkOpsi(bool Value) { FHenkOpsi = Value; }
  bool RakenneMuuttunut() const;
  // The course's curriculum-level override again (Kurssi above 0), the
  // study records and the tree.
  void RebuildTree(int32_t Kurssi);
  // The node of Kurssi gets the course's caption for the record.
  void UpdateKurssi(int32_t Kurssi, TSuoritus* Suoritus);

  void LuoPopupMenu() override;
  void VapautaOpsi() override;
  void SetMaaritys(const QByteArray& Value) override;
  void PuuOpsiin() override;
  void VaihdaMuidenEmo(TObject* Sender) override;
  QByteArray GetPuuMaaritys() const override;
  void ClearMuutokset() override;

 private:
  void PiilotaKurssiKohdat();

  bool FUlkopuolinenOpsi = false;
  QByteArray FOrigPuuMaaritys;
  bool FOrigOpsiPublic = false;
  bool FHenkOpsi = false;
};

}  // namespace opsiedit
