/*
 * Produces a JPEG of fixed dimensions and limited size from a picture file: it loads, enlarges a
 * picture that is too small, crops, and encodes at falling quality. A load failure and a limit
 * that cannot be met both end in EPhotoError.
 */
#include "registry/cardeditor/ImageUtils.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "platform/Imaging.h"
#include "platform/FileUtils.h"
#include "platform/Format.h"

namespace {

constexpr int KuvanLeveys = 130;
constexpr int KuvanKorkeus = 139;
constexpr int MaksimiKoko = 4096;
constexpr int AlkuLaatu = 80;
constexpr int LoppuLaatu = 10;
constexpr int LaatuAskel = 5;

}  // namespace

int PhotoWidth() { return KuvanLeveys; }
int PhotoHeight() { return KuvanKorkeus; }
int PhotoMaxBytes() { return MaksimiKoko; }

void ResampleLanczos(const TBitmap32& Source, TBitmap32& Target) { StretchLanczos(Source, Target); }

QByteArray NormalizePhoto(const QString& FileName) {
  TBitmap32 kuva;
  try {
    kuva.LoadFromFile(FileName);
    if (kuva.Width() < KuvanLeveys || kuva.Height() < KuvanKorkeus) {
      // A side that is already long enough keeps its length: 100 x 200 becomes 130 x 200.
      TBitmap32 isompi(std::max(kuva.Width(), KuvanLeveys), std::max(kuva.Height(), KuvanKorkeus));
      ResampleLanczos(kuva, isompi);
      kuva.Assign(isompi);
    }
  } catch (const Exception& e) {
    throw EPhotoError(LocText(6896, QStringLiteral("Virhe luettaessa tiedostoa. Virheilmoitus:")) +
                      QLatin1Char(' ') + e.ClassName() + QStringLiteral(" error raised, with message : ") +
                      e.Message());
  }
  TBitmap32 rajattu;
  // Both sides now reach the photo's size, so the rectangle lies inside the picture.
  kuva.CopyRect(TRect(0, 0, KuvanLeveys, KuvanKorkeus), rajattu);
  TJPEGImage jpeg;
  rajattu.AssignToGraphic(jpeg);
  for (int laatu = AlkuLaatu; laatu >= LoppuLaatu; laatu -= LaatuAskel) {
    jpeg.SetCompressionQuality(laatu);
    jpeg.Compress();
    const QByteArray tavut = jpeg.SaveToBytes();
    // Quality falls from step to step, so the first fit is the best of the 15 qualities tried.
    if (tavut.size() <= MaksimiKoko) return tavut;
  }
  // Empty bytes would wipe the stored photo: the caller must know.
  throw EPhotoError(Format(LocText(0, QStringLiteral("Kuvaa \"%s\" ei saa mahtumaan %d tavuun.")),
                           {ExtractFileName(FileName), MaksimiKoko}));
}
