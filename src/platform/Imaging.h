// Picture formats beyond the bitmap (PNG, JPEG, icons), the picture holder,
// image lists and the program's named bitmap resources.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/Graphics.h"

// The named bitmap of the program's resources as a new bitmap; raises
// EResNotFound for an unknown name (names compare without case).
std::unique_ptr<TBitmap> LoadBitmapResource(const QString& name);
bool BitmapResourceExists(const QString& name);
QStringList BitmapResourceNames();
