// Code-page conversions from our own tables, so that results do not depend
// on the machine's locale: Windows-1252 (the "system ANSI code page" here),
// OEM 850 and US-ASCII.
#pragma once

#include <QByteArray>
#include <QString>

constexpr int CP_ACP = 0;  // the system ANSI code page, 1252 here
constexpr int CP_OEMCP = 1;  // the OEM code page, 850 here
constexpr int CP_USASCII = 20127;
constexpr int CP_OEM850 = 850;
constexpr int CP_WINDOWS1252 = 1252;
constexpr int CP_UTF8 = 65001;

// The code page that CP_ACP stands for.
int GetACP();
int GetOEMCP();

// Text to bytes of a code page. Characters the code page lacks become their
// best fit (the letter without its accent) or, when there is none, '?'.
// Supported code pages: CP_ACP, CP_OEMCP, 1252, 850, 20127 and 65001.
QByteArray UnicodeToCodePage(int codePage, const QString& text);

// Bytes of a code page to text. Every byte decodes; the five bytes that 1252
// leaves undefined (81, 8D, 8F, 90, 9D) decode to the control characters of
// the same number, and bytes above 7F in US-ASCII to '?'.
QString CodePageToUnicode(int codePage, const QByteArray& bytes);
// The same into a buffer of Length characters, for decoders that build the
// text themselves. Single-byte code pages only (not 65001).
void CodePageToUnicode(int codePage, const char* Data, qsizetype Length, char16_t* Out);

// True when the text converts to the code page and back unchanged.
bool RoundTripsThroughCodePage(int codePage, const QString& text);
