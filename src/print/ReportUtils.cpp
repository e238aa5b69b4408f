/*
 * Matches a text's leading marker against a small table, cuts it off and reports the row style
 * that goes with it.
 */
#include "print/ReportUtils.h"

namespace {
struct ReportUtilsMarkers {
  TSingleColumnRowStyle Style;
  const char* Start;
  const char* End;
};
constexpr ReportUtilsMarkers kReportUtilsMarkers[] = {
    {scrsNormal, "", ""},       {scrsHeader1, "# ", ""}, {scrsHeader2, "## ", ""},
    {scrsHeader3, "### ", ""}, {scrsHighLight, "**", "**"},
};
}  // namespace

QString TReportUtils::SanitazeText(const QString& text, TSingleColumnRowStyle& style) {
  if (text.isEmpty()) return text;
  for (const ReportUtilsMarkers& m : kReportUtilsMarkers) {
    const QString start = QString::fromLatin1(m.Start);
    // The space is part of a heading marker, so "## x" does not match "# ".
    if (start.isEmpty() || !text.startsWith(start)) continue;
    QString rest = text.mid(start.size());
    const QString end = QString::fromLatin1(m.End);
    if (!end.isEmpty()) {
      const qsizetype i = rest.indexOf(end);
      // "**Note** more" gives "Note"; without an end marker the whole remainder is kept.
      if (i >= 0) rest.truncate(i);
    }
    style = m.Style;
    return rest;
  }
  style = scrsNormal;
  return text;
}
