// A register's search line as readable text for the user.
#pragma once

#include <QString>
#include <cstdint>

class TKanta;

// The readable form of a stored line of the register in the language (-1 =
// the user's): fields, functions and constants by their names, constants
// as values. Without a register or a field catalogue (before the login) the
// line is shown as it stands, trimmed.
QString KannanHakuriviAsText(TKanta* Kanta, const QString& Hakurivi, int32_t Kieli = -1);
