#include "platform/QRCodeEncoder.h"

#include <qrencode.h>

#include <QByteArray>
#include <QDebug>
#include <QImage>
#include <QStringConverter>
#include <memory>

#include "platform/Graphics.h"
#include "platform/NativeLibrary.h"

namespace {

// libqrencode is opened with the first code made: the start of the
// program need not load a library that only the sign-in set-up uses.
struct TQREncodeApi {
  decltype(&::QRcode_encodeString) EncodeString = nullptr;
  decltype(&::QRcode_free) Free = nullptr;
};

const TQREncodeApi& QREncode() {
  static const TQREncodeApi api = [] {
    static TNativeLibrary library;
    TQREncodeApi a;
    if (library.Load(QStringLiteral("libqrencode.so.4"))) {
      a.EncodeString = reinterpret_cast<decltype(a.EncodeString)>(library.Symbol("QRcode_encodeString"));
      a.Free = reinterpret_cast<decltype(a.Free)>(library.Symbol("QRcode_free"));
      if (a.Free == nullptr) a.EncodeString = nullptr;
    }
    // The codes come out empty from here on: the reason is told once.
    if (a.EncodeString == nullptr)
      qWarning("QR codes cannot be made: %s",
               qPrintable(library.Loaded() ? QStringLiteral("libqrencode.so.4 lacks its functions")
                                           : library.ErrorText()));
    return a;
  }();
  return api;
}

}  // namespace

bool TQRCode::Dark(int Row, int Column) const {
  if (Row < 0 || Row >= FRows || Column < 0 || Column >= FColumns) return false;
  return FModules[static_cast<size_t>(Row) * static_cast<size_t>(FColumns) + static_cast<size_t>(Column)];
}

TQRCode QRCodeEncode(const QString& Text, TQRCodeEncoding Encoding, int QuietZone) {
  TQRCode result;
  QByteArray bytes;
  if (Encoding == qrISO88591) {
    for (QChar ch : Text)
      if (ch.unicode() > 0xFF) return result;
    bytes = Text.toLatin1();
  } else {
    bytes = Text.toUtf8();
  }
  if (bytes.isEmpty() || bytes.contains('\0')) return result;
  if (QuietZone < 0) QuietZone = 0;
  const TQREncodeApi& qr = QREncode();
  if (qr.EncodeString == nullptr) return result;  // no library: no code, as for data it cannot hold
  // Version 0 = the smallest that holds the data; level M is the usual
  // default. Bytes above 127 go in 8-bit segments, read as ISO-8859-1.
  std::unique_ptr<QRcode, decltype(qr.Free)> code(qr.EncodeString(bytes.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1),
                                                  qr.Free);
  if (!code) return result;
  const int width = code->width;
  const int side = width + 2 * QuietZone;
  result.FRows = side;
  result.FColumns = side;
  result.FModules.assign(static_cast<size_t>(side) * static_cast<size_t>(side), false);
  for (int y = 0; y < width; ++y)
    for (int x = 0; x < width; ++x)
      if (code->data[y * width + x] & 1)
        result.FModules[static_cast<size_t>(y + QuietZone) * static_cast<size_t>(side) +
                        static_cast<size_t>(x + QuietZone)] = true;
  return result;
}

void QRCodeToBitmap(const TQRCode& Code, TBitmap& Bitmap) {
  if (Code.Empty()) {
    Bitmap.SetSize(0, 0);
    return;
  }
  QImage image(Code.Columns(), Code.Rows(), QImage::Format_RGB32);
  for (int y = 0; y < Code.Rows(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < Code.Columns(); ++x) line[x] = Code.Dark(y, x) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
  }
  Bitmap.SetImage(image);
}
