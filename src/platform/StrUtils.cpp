/*
 * Gives callers 1-based text functions on top of QString, whose own indexes count from 0. The
 * position functions add 1 to what indexOf returns, so its -1 for "not found" becomes 0 without a
 * separate branch. Comparisons come in two families: ordinal ones that work on code units, and
 * locale ones that go through a collator kept per thread. The quoting functions are a pair, one
 * doubling inner quotes and the other folding them back while consuming its input. Apart from that
 * consuming function, the arguments are left unchanged.
 */
#include "platform/StrUtils.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace {

// Covers NUL up to the space; a no-break space (U+00A0) is not blank here and survives trimming.
bool IsBlank(QChar c) { return c.unicode() <= 0x20; }

// The two ASCII cases lie 32 apart, so 'a' (97) becomes 'A' (65); 'ä' is outside the range and
// comes back as it is.
QChar AsciiUpper(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

QChar AsciiLower(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : c;
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// The users' locale is Finnish; a fixed collation keeps sorting the same on
// every machine whatever its locale (å, ä, ö after z). One collator per
// thread: QCollator is not safe to share.
QLocale CollationLocale() { return QLocale(QLocale::Finnish, QLocale::Finland); }

// Both collators are built on a thread's first call and then reused. The reference belongs to the
// calling thread, so don't store it or hand it to another one.
QCollator& Collator(bool caseSensitive) {
  thread_local QCollator sensitive = [] {
    QCollator c{CollationLocale()};
    c.setCaseSensitivity(Qt::CaseSensitive);
    return c;
  }();
  thread_local QCollator insensitive = [] {
    QCollator c{CollationLocale()};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return caseSensitive ? sensitive : insensitive;
}

}  // namespace

QString Copy(const QString& s, int index, int count) {
  if (index < 1) index = 1;
  const qsizetype len = s.size();
  if (count <= 0 || index > len) return QString();
  const qsizetype start = index - 1;
  // The rest is computed as len - start and the smaller value taken, so a count of INT_MAX from
  // the two-argument form can't overflow. Copy("abcdef", 3, 2) has start 2 and n = min(2, 4) = 2,
  // giving "cd".
  const qsizetype n = std::min<qsizetype>(count, len - start);
  return s.mid(start, n);
}

QString Copy(const QString& s, int index) { return Copy(s, index, std::numeric_limits<int>::max()); }

int Pos(const QString& sub, const QString& s) {
  // Without this test indexOf would find the empty text at 0 and the result would be 1.
  if (sub.isEmpty()) return 0;
  return static_cast<int>(s.indexOf(sub)) + 1;
}

int Pos(QChar sub, const QString& s) { return static_cast<int>(s.indexOf(sub)) + 1; }

int PosEx(const QString& sub, const QString& s, int offset) {
  // The check also keeps offset - 1 a valid index. PosEx("a", "banana", 3) searches from index 2,
  // finds index 3 and returns 4.
  if (sub.isEmpty() || offset < 1 || offset > s.size()) return 0;
  return static_cast<int>(s.indexOf(sub, offset - 1)) + 1;
}

QString Trim(const QString& s) {
  qsizetype b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  // For a text of blanks b runs up to e, so mid gets length 0 and gives "". An untouched text is
  // returned without building a new one.
  return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

QString TrimLeft(const QString& s) {
  qsizetype b = 0;
  while (b < s.size() && IsBlank(s[b])) ++b;
  return b == 0 ? s : s.mid(b);
}

QString TrimRight(const QString& s) {
  qsizetype e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return e == s.size() ? s : s.left(e);
}

QString UpperCase(const QString& s) {
  QString r = s;
  // Iterating by reference detaches r from s, so the caller's text keeps its case.
  for (QChar& c : r) c = AsciiUpper(c);
  return r;
}

QString LowerCase(const QString& s) {
  QString r = s;
  for (QChar& c : r) c = AsciiLower(c);
  return r;
}

QString AnsiUpperCase(const QString& s) { return s.toUpper(); }
QString AnsiLowerCase(const QString& s) { return s.toLower(); }

int CompareStr(const QString& a, const QString& b) { return Sign(a.compare(b, Qt::CaseSensitive)); }

int CompareText(const QString& a, const QString& b) {
  // Compares code units up to the shorter length; if those agree, the shorter text comes first, so
  // "ab" against "ABC" gives -1. Folding to upper case puts '_' (95) after 'Z' (90) for letters of
  // either case.
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = AsciiUpper(a[i]).unicode(), y = AsciiUpper(b[i]).unicode();
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameStr(const QString& a, const QString& b) { return a == b; }
// ASCII folding keeps the length, so texts of different size can't match and the loop is skipped
// for them.
bool SameText(const QString& a, const QString& b) { return a.size() == b.size() && CompareText(a, b) == 0; }

int AnsiCompareStr(const QString& a, const QString& b) {
  const int r = Sign(Collator(true).compare(a, b));
  // Texts the locale ranks equal but that differ still get a fixed order.
  return r != 0 ? r : CompareStr(a, b);
}

int AnsiCompareText(const QString& a, const QString& b) {
  const int r = Sign(Collator(false).compare(a, b));
  if (r != 0) return r;
  // The collator may rank texts equal that differ in more than case. Zero is kept for texts that
  // match when case is ignored; others are ordered by their upper-case forms, so a sorted list
  // doesn't take them for duplicates.
  return a.compare(b, Qt::CaseInsensitive) == 0 ? 0 : Sign(a.toUpper().compare(b.toUpper()));
}

bool AnsiSameStr(const QString& a, const QString& b) { return a == b; }
bool AnsiSameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QString StringReplace(const QString& s, const QString& oldPattern, const QString& newPattern,
                      TReplaceFlags flags) {
  if (oldPattern.isEmpty()) return s;
  const Qt::CaseSensitivity cs = flags.Contains(rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
  // QString::replace works in place, hence the copy of s.
  if (flags.Contains(rfReplaceAll)) return QString(s).replace(oldPattern, newPattern, cs);
  const qsizetype i = s.indexOf(oldPattern, 0, cs);
  if (i < 0) return s;
  return QString(s).replace(i, oldPattern.size(), newPattern);
}

QString QuotedStr(const QString& s) { return AnsiQuotedStr(s, QLatin1Char('\'')); }

QString AnsiQuotedStr(const QString& s, QChar quote) {
  QString r;
  r.reserve(s.size() + 2);
  r += quote;
  for (QChar c : s) {
    r += c;
    // Doubling lets a reader tell an inner quote from the closing one: it's becomes 'it''s'.
    if (c == quote) r += c;
  }
  r += quote;
  return r;
}

// With quote " the source "a""b",c returns a"b and leaves ,c in src. If the closing quote is
// absent, the text up to the end is returned and src becomes empty.
QString AnsiExtractQuotedStr(QString& src, QChar quote) {
  if (src.isEmpty() || src[0] != quote) return QString();
  QString r;
  qsizetype i = 1;
  const qsizetype n = src.size();
  while (i < n) {
    if (src[i] == quote) {
      // The doubled quote has to be tested before the closing one, or the text would end at its
      // first inner quote.
      if (i + 1 < n && src[i + 1] == quote) {
        r += quote;
        i += 2;
        continue;
      }
      ++i;  // the closing quote
      break;
    }
    r += src[i++];
  }
  src = src.mid(i);
  return r;
}

QString AnsiDequotedStr(const QString& s, QChar quote) {
  QString rest = s;
  QString r = AnsiExtractQuotedStr(rest, quote);
  // Tells an empty result from an unquoted text. For "" both ends are quotes, so the empty r
  // stands; abc and the unclosed "abc fail the test on an end and come back whole. Text after a
  // closing quote is dropped: "a"b gives a.
  if ((r.isEmpty() || rest.isEmpty()) && !s.isEmpty() && (s.front() != quote || s.back() != quote))
    return s;
  return r;
}

QString StringOfChar(QChar c, int count) { return count > 0 ? QString(count, c) : QString(); }
QString DupeString(const QString& s, int count) { return count > 0 ? s.repeated(count) : QString(); }
QString LeftStr(const QString& s, int count) { return Copy(s, 1, count); }

QString RightStr(const QString& s, int count) {
  // QString::right returns the whole text for a negative count, so that case is handled first.
  if (count <= 0) return QString();
  return count >= s.size() ? s : s.right(count);
}

QString MidStr(const QString& s, int start, int count) { return Copy(s, start, count); }

bool StartsText(const QString& subText, const QString& text) { return text.startsWith(subText, Qt::CaseInsensitive); }
bool EndsText(const QString& subText, const QString& text) { return text.endsWith(subText, Qt::CaseInsensitive); }
bool ContainsText(const QString& text, const QString& subText) { return text.contains(subText, Qt::CaseInsensitive); }
bool StartsStr(const QString& subText, const QString& text) { return text.startsWith(subText); }
bool EndsStr(const QString& subText, const QString& text) { return text.endsWith(subText); }
bool ContainsStr(const QString& text, const QString& subText) { return text.contains(subText); }

bool IsDelimiter(const QString& delimiters, const QString& s, int index) {
  // Must come before the access below, which is valid for 1 to s.size().
  if (index < 1 || index > s.size()) return false;
  return delimiters.contains(s[index - 1]);
}

int LastDelimiter(const QString& delimiters, const QString& s) {
  // i is already the 1-based position and the character tested is at i - 1. For delimiters "/" and
  // "a/b/c" the scan stops at i = 4.
  for (qsizetype i = s.size(); i > 0; --i)
    if (delimiters.contains(s[i - 1])) return static_cast<int>(i);
  return 0;
}
