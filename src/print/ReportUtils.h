// Row-style markup of the single-column message lists.
#pragma once

#include <QString>

enum TSingleColumnRowStyle { scrsNormal, scrsHeader1, scrsHeader2, scrsHeader3, scrsHighLight };

class TReportUtils {
 public:
  // Strips a leading style marker (and the text from its end marker on)
  // and returns the style in Style; an empty text leaves Style alone.
  static QString SanitazeText(const QString& text, TSingleColumnRowStyle& style);
};
