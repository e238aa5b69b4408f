// QR codes through libqrencode: the module matrix of a text and its picture
// as a bitmap, one pixel per module.
#pragma once

#include <QString>
#include <vector>

class TBitmap;

enum TQRCodeEncoding { qrISO88591, qrUTF8 };

// Rows x Columns modules, quiet zone included; true = dark.
class TQRCode {
 public:
  int Rows() const { return FRows; }
  int Columns() const { return FColumns; }
  bool Empty() const { return FRows == 0; }
  bool Dark(int Row, int Column) const;

 private:
  friend TQRCode QRCodeEncode(const QString&, TQRCodeEncoding, int);
  int FRows = 0;
  int FColumns = 0;
  std::vector<bool> FModules;
};

// The encoder's default error-correction level and mask; the text goes in
// as 8-bit bytes of the given encoding. Empty when the text does not fit
// (or a character is outside ISO-8859-1 with qrISO88591).
TQRCode QRCodeEncode(const QString& Text, TQRCodeEncoding Encoding, int QuietZone);

// The bitmap Columns x Rows pixels: black (0) for dark modules, white
// (0xFFFFFF) otherwise. An empty code gives an empty bitmap.
void QRCodeToBitmap(const TQRCode& Code, TBitmap& Bitmap);
