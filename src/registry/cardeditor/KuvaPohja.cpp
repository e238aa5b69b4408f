/*
 * Keeps one card's picture as JPEG bytes together with the bitmap decoded from them, and records
 * each new picture in a change set. SetIndex loads the bytes from the card editor and makes them
 * the baseline that later changes are recorded against. Loading a file, repairing and cloning
 * replace the bytes, record the change and then tell the host, whose callback gets the state of
 * the change set. Pura must follow each replacement of the bytes, since Paint draws the bitmap and
 * not the bytes.
 */
#include "registry/cardeditor/KuvaPohja.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include "Utils/DesktopServices.h"
#include "Utils/Locale.h"
#include "platform/Format.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "registry/cardeditor/henkedit.h"
#include "session/muutos.h"

TKuvaPohja::TKuvaPohja(TComponent* AOwner) : TCustomControl(AOwner), FMuutokset(std::make_unique<TMuutokset>()) {
  SetWidth(100);
  SetHeight(100);
}

TKuvaPohja::~TKuvaPohja() = default;

void TKuvaPohja::Virhe() {
  ShowMessageBox(LocText(4024, QStringLiteral("Kuva ei ole jpg-muotoinen tai se on rikki.")),
                 LocText(4023, QStringLiteral("Kuvan lukeminen epäonnistui!")), MB_OK | MB_ICONERROR);
}

// No bytes at all is a success and leaves FJpeg null. Bytes that do not decode leave a bitmap
// without pixels, which is why other methods test its width as well as the pointer.
bool TKuvaPohja::Pura() {
  FJpeg.reset();
  if (FKuvaData.isEmpty()) return true;
  FJpeg = std::make_unique<TBitmap>();
  QBuffer puskuri(&FKuvaData);
  puskuri.open(QIODevice::ReadOnly);
  QImageReader lukija(&puskuri, "JPEG");
  // The marker test catches cut files: with picture data from byte 600 and an end marker at 48000
  // it passes, while without an end marker the search gives -1 and it fails.
  QImage kuva;
  // The codec fills a cut picture in and only warns: a picture without
  // its end marker after the picture data counts as broken.
  const bool ok = lukija.read(&kuva) && FKuvaData.lastIndexOf(QByteArrayLiteral("\xff\xd9")) >
                                            FKuvaData.indexOf(QByteArrayLiteral("\xff\xda"));
  // A broken file keeps what the codec got out of it, so that a clean
  // picture can be written from it.
  if (!kuva.isNull()) {
    FJpeg->SetImage(kuva.convertToFormat(QImage::Format_ARGB32));
    FJpeg->SetPixelFormat(pf32bit);
    Fimage_header = TKuvaOtsake{};
    Fimage_header.Koko = 108;
    Fimage_header.Leveys = kuva.width();
    Fimage_header.Korkeus = -kuva.height();
    Fimage_header.Tasot = 1;
    Fimage_header.Bitit = 32;
    Fimage_header.Pakkaus = 3;
    Fimage_header.PunainenMaski = 0xFF0000u;
    Fimage_header.VihreaMaski = 0xFF00u;
    Fimage_header.SininenMaski = 0xFFu;
    Fimage_header.AlfaMaski = 0xFF000000u;
  }
  if (!ok) Virhe();
  return ok;
}

// The old value is read from FOldKuvaData at the time of the call, so a caller that changes the
// baseline must do it first.
void TKuvaPohja::KirjaaMuutos(const QByteArray& Uusi) {
  FMuutokset->AddMuutos(KuvaKentta, Uusi, FOldKuvaData);
}

// The change set is pointed at the card and the picture register before any picture is recorded.
// The baseline is set to the loaded bytes, so loading by itself records no change. Card 0 disables
// the control.
void TKuvaPohja::SetIndex(int32_t Value) {
  FIndex = Value;
  SetEnabled(Value != 0);
  if (Value == 0) FJpeg.reset();
  FMuutokset->SetKortti(Value);
  TClientKannat* kannat = ClientKannat();
  FMuutokset->SetKanta(kannat ? kannat->Known(TKnownKanta::Kuvat) : nullptr);
  FKuvaData = FHenkEdit ? FHenkEdit->GetFieldData(KuvaKentta) : QByteArray();
  Pura();
  FOldKuvaData = FKuvaData;
  Invalidate();
  AnnounceChange();
}

void TKuvaPohja::LueKuva(const QString& Filename) {
  // A file that cannot be read or does not decode leaves the card's picture
  // as it was: its bytes and what is drawn of them.
  QByteArray vanhaData = FKuvaData;
  std::unique_ptr<TBitmap> vanhaKuva = std::move(FJpeg);
  const TKuvaOtsake vanhaOtsake = Fimage_header;
  QFile f(Filename);
  const bool avattu = f.open(QIODevice::ReadOnly);
  FKuvaData = avattu ? f.readAll() : QByteArray();
  // Empty data must be refused here, because Pura takes it for a card without a picture and
  // reports success.
  bool ok = !FKuvaData.isEmpty();
  if (!ok)
    Virhe();
  else
    ok = Pura();
  if (!ok) {
    FKuvaData = std::move(vanhaData);
    FJpeg = std::move(vanhaKuva);
    Fimage_header = vanhaOtsake;
    Invalidate();
    return;
  }
  // The change is recorded before it is announced, since the announcement passes IsChanged on.
  KirjaaMuutos(FKuvaData);
  AnnounceChange();
  Invalidate();
}

bool TKuvaPohja::KorjaaKuva() {
  // Nothing to write a clean picture from.
  if (!FJpeg || FJpeg->Width() == 0) return false;
  TJPEGImage jpeg;
  jpeg.SetImage(FJpeg->Image());
  // libjpeg's own default quality.
  jpeg.SetCompressionQuality(75);
  jpeg.SetProgressiveEncoding(false);
  jpeg.Compress();
  FKuvaData = jpeg.SaveToBytes();
  KirjaaMuutos(FKuvaData);
  AnnounceChange();
  // The new bytes are decoded again so that the screen shows what will be stored, including the
  // loss of the new compression.
  Pura();
  Invalidate();
  return true;
}

void TKuvaPohja::TallennaKuva(const QString& Filename) {
  if (!FJpeg || FKuvaData.isEmpty()) return;
  QFile f(Filename);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EFCreateError(Format(QStringLiteral("Cannot create file \"%s\". %s"), {Filename, f.errorString()}));
  f.write(FKuvaData);
}

void TKuvaPohja::KloonaaKortista() {
  FKuvaData = FHenkEdit ? FHenkEdit->GetFieldData(KuvaKentta) : QByteArray();
  // With an empty baseline the whole picture is recorded as new for the cloned card.
  FOldKuvaData.clear();
  KirjaaMuutos(FKuvaData);
  Pura();
  Invalidate();
  AnnounceChange();
}

bool TKuvaPohja::IsChanged() const { return FMuutokset->Count() > 0; }

// The changes are copied, not moved: the own set stays until ClearMuutokset, while the baseline
// already moves to the present bytes.
void TKuvaPohja::GetChanges(TMuutokset* MainMuutokset) {
  if (MainMuutokset) FMuutokset->CopyTo(MainMuutokset);
  FOldKuvaData = FKuvaData;
}

void TKuvaPohja::ClearMuutokset() { FMuutokset->Clear(); }

void TKuvaPohja::AnnounceChange() {
  if (FHenkEdit && FHenkEdit->OnKenttaChange) FHenkEdit->OnKenttaChange(this, IsChanged());
}

void TKuvaPohja::Resize() {
  TCustomControl::Resize();
  // The centring depends on the control's size, so the whole area is drawn again.
  Invalidate();
}

void TKuvaPohja::Paint() {
  TCanvas* c = Canvas();
  c->FillRect(ClientRect());
  if (!FJpeg || FJpeg->Width() == 0 || FKuvaData.isEmpty()) return;
  const int w = FJpeg->Width(), h = FJpeg->Height();
  int x = 0, y = 0;
  // The picture is centred only when it is smaller in both directions; otherwise it starts at the
  // top left corner. A 300 x 200 picture in a 500 x 400 control gets x = 100 and y = 100. The
  // border is two pixels larger each way, and the picture is drawn one pixel inside it.
  if (w < Width() && h < Height()) {
    x = std::max((Width() - w) / 2, 1);
    y = std::max((Height() - h) / 2, 1);
  }
  c->Rectangle(x, y, x + w + 2, y + h + 2);
  c->Draw(x + 1, y + 1, FJpeg.get());
  SetHint(Format(QStringLiteral("%d x %d"), {w, h}));
  SetShowHint(true);
}
