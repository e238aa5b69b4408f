// Hint-markup helpers of the timetable views, as the model's info texts use
// them.
#pragma once

#include <QString>

// Empty for an empty text; a pattern without "%s" gets each blank replaced
// by "%s" first ("<b> </b>" wraps the text in bold); an empty pattern gives
// the text as it is.
QString FormatMarkup(const QString& Pattern, const QString& Text);
