// Hint-markup helpers of the timetable views, as the model's info texts use
// them.
#pragma once

#include <QString>

// Empty for an empty text; a pattern without "%s" gets each blank replaced
// by "%s" first ("<b> </b>" wraps the text in bold); an empty pattern gives
// the text as it is.
QString FormatMarkup(const QString& Pattern, const QString& Text);

// One info line appended to Teksti: nothing for an empty value; "caption:
// value" when a caption is given; CR LF first when Teksti is not empty; the
// line put into the pattern.
void AddInfoLine(QString& Teksti, const QString& Arvo, const QString& Caption, const QString& Pattern);
// AddInfoLine of the number; nothing for 0.
void AddInfoLineInt(QString& Teksti, int Arvo, const QString& Caption, const QString& Pattern);
// AddInfoLine as a list item: the pattern wrapped in "<li><i>" ... "</i></li>".
void AddInfoItem(QString& Teksti, const QString& Arvo, const QString& Caption, const QString& Pattern);
// The text shown as written, its markup characters not interpreted.
QString RawTextMarkup(const QString& Teksti);
