/*
 * Decodes a grid picture's JPEG stream on first need and hands the result to the device; measuring
 * and painting share the one decoded object.
 */
#include "print/TulostusPicture.h"

#include "platform/Imaging.h"
#include "platform/Streams.h"
#include "print/TulostusPrint.h"

TTulostusPicture::TTulostusPicture() { PreserveAspectRatio = false; }

TTulostusPicture::~TTulostusPicture() = default;

void TTulostusPicture::PrepareImage(TVirtualPrinter* vPrinter) {
  TTulostusImage::PrepareImage(vPrinter);
  if (ImageData || !ImageStream()) return;
  TStream* s = ImageStream();
  s->SetPosition(0);
  QByteArray tavut(static_cast<qsizetype>(s->Size()), Qt::Uninitialized);
  // A short read shrinks the array, so the decoder gets no uninitialised bytes.
  if (!tavut.isEmpty()) tavut.resize(static_cast<qsizetype>(s->Read(tavut.data(), tavut.size())));
  auto jpeg = std::make_unique<TJPEGImage>();
  try {
    jpeg->LoadFromBytes(tavut);
  } catch (const std::exception&) {
    // An unreadable picture prints as nothing rather than stopping the
    // printout; it is not decoded again.
  }
  // Stored even after a failed decode: a set ImageData is what stops the next call from trying
  // again.
  ImageData = jpeg.release();
}

double TTulostusPicture::AspectRatio() {
  // Measuring may come before painting, so the picture is decoded here, without a device.
  PrepareImage(nullptr);
  const auto* g = dynamic_cast<TGraphic*>(ImageData);
  if (!g || g->Width() <= 0 || g->Height() <= 0) return 0;
  return static_cast<double>(g->Width()) / g->Height();
}

void TTulostusPicture::Paint(TObject* tulostaja, const TRect& rect) {
  auto* t = dynamic_cast<TTulostaja*>(tulostaja);
  TVirtualPrinter* vp = t ? t->VPrinter() : nullptr;
  if (vp) vp->PaintGfx(ImageName, ImageData, ImageStream(), rect);
}
