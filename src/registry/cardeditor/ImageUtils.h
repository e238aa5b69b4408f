// The standard person photo: any picture file made into a 130 x 139 JPEG
// of at most 4096 bytes. The mass photo import stores every photo through
// it.
#pragma once

#include <QByteArray>
#include <QString>

#include "platform/Exceptions.h"

class TBitmap32;

// The photo could not be made: the file did not load, or no quality
// brought it within the size limit.
class EPhotoError : public Exception {
 public:
  using Exception::Exception;
};

int PhotoWidth();
int PhotoHeight();
// The most bytes a photo may take.
int PhotoMaxBytes();

// The normalised JPEG of the picture file. A picture narrower or lower
// than the photo is stretched up (each side on its own), then its top-left
// 130 x 139 pixels are encoded from quality 80 down to 10 in steps of 5
// until the bytes fit. Raises EPhotoError when the file cannot be read or
// when even quality 10 does not fit: a photo is never given as empty bytes.
QByteArray NormalizePhoto(const QString& FileName);

// The whole of Source onto the whole of Target with the Lanczos kernel.
void ResampleLanczos(const TBitmap32& Source, TBitmap32& Target);
