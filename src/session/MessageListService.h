// The printable message list of the print engine, as the session layer
// uses it: server messages shown to the user as a one-column list, through
// the session services (session/SessioPalvelut.h); without them the lines
// are shown in the program's message box.
#pragma once

#include <QString>
#include <cstdint>

class TSafeStringList;

enum TMessageOrientation { moNone, moPortrait, moLandscape, moAuto };

// Shows Lines under Title. Nothing for a nil or empty list; Lines is left
// as it is. With Limit > 0 and more lines than Limit the user is asked
// first, and No shows nothing. User-interface thread only.
void ShowMessageList(const QString& Title, const TSafeStringList* Lines, int32_t Limit,
                     TMessageOrientation Orientation);
