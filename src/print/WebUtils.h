// Text conversions for the web: HTML escaping, percent-encoding and
// decoding of URL texts, and the IP address rules (TIPUtils).
#pragma once

#include <QByteArray>
#include <QString>

#include "config/HoploParams.h"  // UrlEncodeUtf8
#include "config/IPUtils.h"      // TIPUtils and its address types

// LineBreaks for HtmlEscape.
inline constexpr int HtmlLineBreaksRemove = 0;
inline constexpr int HtmlLineBreaksBr = 1;
inline constexpr int HtmlLineBreaksBlank = 2;
inline constexpr int HtmlLineBreaksKeep = 3;
// Quotes for HtmlEscape: which kind stays unchanged; any other value
// escapes both.
inline constexpr int HtmlQuotesKeepDouble = 1;
inline constexpr int HtmlQuotesKeepSingle = 2;
inline constexpr int HtmlQuotesEscapeBoth = 0;

// Text made safe for HTML. Without AllAmpersands an "&" that begins an
// entity the escaping itself writes is kept, so escaping twice changes
// nothing.
QString HtmlEscape(const QString& Text, int LineBreaks, int Quotes, bool AllAmpersands);

// "%XX" is one byte (0 when XX is not hexadecimal), "+" a blank; the bytes
// read as UTF-8 when valid, else as code page 1252; a no-break space
// becomes a blank.
QString UrlDecode(const QByteArray& Data);
