// The text a resource sorts by within its type in the school's resource
// lists (lowered caption, then the identifier).
#pragma once

#include <QString>

class TCustomResurssi;

QString ResurssiTyyppiCaptionAvain(const TCustomResurssi* Resurssi);
