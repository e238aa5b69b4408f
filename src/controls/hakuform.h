// Routines of the search-line dialogs that their callers use on the lines
// the dialogs give back.
#pragma once

#include <QString>
#include <cstdint>

// Puts the archive condition around a line: kind 1 "K1=%B0%" (not from
// the archive), kind 2 "K1=%B1%" (only from the archive), as condition +
// " AND (" + line + ")"; a leading "-" stays in front and an empty line
// becomes the bare condition. Other kinds leave the line as it is.
void LisaaArkistoEhto(int32_t Kind, QString& Line);
