// The picture of a card of the picture register "Kuvat" (field 1000 holds
// the JPEG bytes), drawn 1:1 and centred, with its own change set: the
// picture register's window places it below its card editor and treats it
// as a page of its own (changed, changes, clear, clone).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "platform/Controls.h"

class TBitmap;
class THenkEdit;
class TMuutokset;

// How the decoded pixels are described for drawing: 32 bits a pixel,
// rows top down (a negative height), the colours by their bit masks.
struct TKuvaOtsake {
  uint32_t Koko = 0;
  int32_t Leveys = 0;
  int32_t Korkeus = 0;
  uint16_t Tasot = 0;
  uint16_t Bitit = 0;
  uint32_t Pakkaus = 0;
  uint32_t PunainenMaski = 0;
  uint32_t VihreaMaski = 0;
  uint32_t SininenMaski = 0;
  uint32_t AlfaMaski = 0;
};

class TKuvaPohja : public TCustomControl {
 public:
  // The card field of the picture.
  static constexpr int32_t KuvaKentta = 1000;

  explicit TKuvaPohja(TComponent* AOwner = nullptr);
  ~TKuvaPohja() override;

  TMuutokset* Muutokset() const { return FMuutokset.get(); }
  int32_t Index() const { return FIndex; }
  // Follows the host's card: takes field 1000 as the card editor has it.
  void SetIndex(int32_t Value);
  THenkEdit* HenkEdit() const { return FHenkEdit; }
  void SetHenkEdit(THenkEdit* Value) { FHenkEdit = Value; }

  // Reads a picture file as the card's new picture.
  void LueKuva(const QString& Filename);
  // Encodes the decoded picture again as a clean JPEG; false, with nothing
  // changed, when no pixels were decoded to write it from.
  bool KorjaaKuva();
  // Writes the picture bytes unchanged; nothing without a decoded picture.
  void TallennaKuva(const QString& Filename);
  void KloonaaKortista();
  bool KuvaExists() const { return !FKuvaData.isEmpty(); }
  bool IsChanged() const;
  void GetChanges(TMuutokset* MainMuutokset);
  void ClearMuutokset();
  void AnnounceChange();
  void Init() { Invalidate(); }
  void HenkEditChanged() {}

  // The bytes as loaded or changed, and as last loaded or handed over.
  const QByteArray& KuvaData() const { return FKuvaData; }
  const QByteArray& OldKuvaData() const { return FOldKuvaData; }
  // The decoded picture; nullptr when there is none.
  TBitmap* Jpeg() const { return FJpeg.get(); }
  const TKuvaOtsake& image_header() const { return Fimage_header; }

 protected:
  void Paint() override;
  void Resize() override;

 private:
  // Decodes the picture bytes for drawing; a failure is told to the user
  // and whatever decoded stays. False on a failure.
  bool Pura();
  static void Virhe();
  void KirjaaMuutos(const QByteArray& Uusi);

  std::unique_ptr<TMuutokset> FMuutokset;
  int32_t FIndex = 0;
  THenkEdit* FHenkEdit = nullptr;
  QByteArray FKuvaData;
  QByteArray FOldKuvaData;
  std::unique_ptr<TBitmap> FJpeg;
  TKuvaOtsake Fimage_header;
};
