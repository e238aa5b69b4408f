/*
 * Escapes text for HTML in one pass over its characters, with a table of known entities deciding
 * whether an ampersand stays as it is. URL bytes take a separate path: they are widened to text
 * and decoded by UrlDecodeText.
 */
#include "print/WebUtils.h"

#include <array>

#include "platform/CodePages.h"

namespace {

// The entities HtmlEscape itself writes, and the character references it
// leaves alone.
constexpr std::array<const char*, 14> kWebUtilsEntities = {
    "&amp;",   "&lt;",    "&gt;",    "&quot;",  "&#39;",   "&#96;",   "&#160;",
    "&#8195;", "&#8201;", "&#8211;", "&#8230;", "&#8594;", "&#8721;", "&#9826;"};

bool WebUtilsEntityAt(const QString& text, qsizetype i) {
  // The match is exact and case-sensitive: "&lt;" is found, "&LT;" and "&nbsp;" are not. The index
  // must not exceed the text's length, as sliced requires; HtmlEscape passes the position of an
  // ampersand.
  for (const char* entity : kWebUtilsEntities) {
    const QLatin1StringView e(entity);
    if (QStringView(text).sliced(i).startsWith(e)) return true;
  }
  return false;
}

}  // namespace

QString HtmlEscape(const QString& Text, int LineBreaks, int Quotes, bool AllAmpersands) {
  QString out;
  out.reserve(Text.size() + 1024);
  for (qsizetype i = 0; i < Text.size(); ++i) {
    const QChar c = Text.at(i);
    switch (c.unicode()) {
      // Only the line feed makes a break or a blank, so a CR LF pair gives one "<br>", not two,
      // and a lone carriage return vanishes except with HtmlLineBreaksKeep.
      case '\r':
        if (LineBreaks == HtmlLineBreaksKeep) out += c;
        break;
      case '\n':
        if (LineBreaks == HtmlLineBreaksBr)
          out += QLatin1String("<br>");
        else if (LineBreaks == HtmlLineBreaksBlank)
          out += QLatin1Char(' ');
        else if (LineBreaks == HtmlLineBreaksKeep)
          out += c;
        break;
      case '<':
        out += QLatin1String("&lt;");
        break;
      case '>':
        out += QLatin1String("&gt;");
        break;
      case '`':
        out += QLatin1String("&#96;");
        break;
      case '"':
        if (Quotes == HtmlQuotesKeepDouble)
          out += c;
        else
          out += QLatin1String("&quot;");
        break;
      case '\'':
        if (Quotes == HtmlQuotesKeepSingle)
          out += c;
        else
          out += QLatin1String("&#39;");
        break;
      case '&':
        if (!AllAmpersands && WebUtilsEntityAt(Text, i))
          out += c;
        else
          out += QLatin1String("&amp;");
        break;
      default:
        out += c;
    }
  }
  return out;
}

QString UrlDecode(const QByteArray& Data) {
  // Every byte survives the 1252 round trip, so the text decoder sees the
  // bytes exactly as they came.
  return UrlDecodeText(CodePageToUnicode(CP_WINDOWS1252, Data));
}
