// A register's search line as readable text for the user.
#pragma once

#include <QString>
#include <cstdint>

class TKanta;

// The search line of the register in readable form in the language (-1 =
// the current one). Until the field-name rendering exists the line is shown
// as it stands, trimmed.
QString KannanHakuriviAsText(TKanta* Kanta, const QString& Hakurivi, int32_t Kieli = -1);
