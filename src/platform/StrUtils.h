// Text helpers shaped like the original run-time library, so that code
// written against it reads the same. Positions count from 1; 0 means "not
// found".
#pragma once

#include <QChar>
#include <QString>

#include "platform/Set.h"

enum TReplaceFlag { rfReplaceAll, rfIgnoreCase };
using TReplaceFlags = TSet<TReplaceFlag, 8>;

// Count characters of S from the 1-based Index. An index below 1 counts as
// 1; a count past the end stops at the end; a count <= 0 gives "".
QString Copy(const QString& s, int index, int count);
// The rest of S from the 1-based Index.
QString Copy(const QString& s, int index);

// 1-based position of Sub in S, 0 when absent or Sub is empty.
int Pos(const QString& sub, const QString& s);
int Pos(QChar sub, const QString& s);
// As Pos, searching from the 1-based Offset; 0 when Offset < 1 or past the end.
int PosEx(const QString& sub, const QString& s, int offset = 1);

// Remove leading and/or trailing characters <= ' ' (blanks and controls).
QString Trim(const QString& s);
QString TrimLeft(const QString& s);
QString TrimRight(const QString& s);

// Case mapping of 'a'..'z' only.
QString UpperCase(const QString& s);
QString LowerCase(const QString& s);
// Case mapping of every letter.
QString AnsiUpperCase(const QString& s);
QString AnsiLowerCase(const QString& s);

// Ordinal comparisons (<0, 0, >0). CompareText folds 'a'..'z' to upper case.
int CompareStr(const QString& a, const QString& b);
int CompareText(const QString& a, const QString& b);
bool SameStr(const QString& a, const QString& b);
bool SameText(const QString& a, const QString& b);
// Comparisons in the users' (Finnish) locale; the Text forms ignore case.
int AnsiCompareStr(const QString& a, const QString& b);
int AnsiCompareText(const QString& a, const QString& b);
bool AnsiSameStr(const QString& a, const QString& b);
bool AnsiSameText(const QString& a, const QString& b);

// Replaces the first occurrence of OldPattern (every one with rfReplaceAll),
// ignoring case with rfIgnoreCase. An empty OldPattern changes nothing.
QString StringReplace(const QString& s, const QString& oldPattern, const QString& newPattern,
                      TReplaceFlags flags = {});

// 'text' with inner quotes doubled.
QString QuotedStr(const QString& s);
QString AnsiQuotedStr(const QString& s, QChar quote);
// Reads a quoted text from the start of Src (doubled quotes give one) and
// leaves Src at the first character after the closing quote. "" when Src
// does not start with Quote.
QString AnsiExtractQuotedStr(QString& src, QChar quote);
// The unquoted text of S; S itself when it is not quoted.
QString AnsiDequotedStr(const QString& s, QChar quote);

QString StringOfChar(QChar c, int count);
QString DupeString(const QString& s, int count);
QString LeftStr(const QString& s, int count);
QString RightStr(const QString& s, int count);
QString MidStr(const QString& s, int start, int count);

// Case-insensitive tests (any letter).
bool StartsText(const QString& subText, const QString& text);
bool EndsText(const QString& subText, const QString& text);
bool ContainsText(const QString& text, const QString& subText);
// Case-sensitive tests.
bool StartsStr(const QString& subText, const QString& text);
bool EndsStr(const QString& subText, const QString& text);
bool ContainsStr(const QString& text, const QString& subText);

// True when S[Index] (1-based) is one of Delimiters.
bool IsDelimiter(const QString& delimiters, const QString& s, int index);
// 1-based position of the last character of S that is one of Delimiters, 0 when none.
int LastDelimiter(const QString& delimiters, const QString& s);
