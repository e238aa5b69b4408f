// The faces the forms are designed for: a Tahoma-metric face (Wine's) and
// Open Sans, registered with the program; DejaVu Sans stands in where one of
// them is missing.
#pragma once

#include <QString>
#include <QStringList>

class QFont;
class TFont;

// Registers the design faces and the fall-backs; once per process.
void InstallDesignFonts();
bool DesignFontsInstalled();
// The fall-backs alone (cheap): where a design face is missing, DejaVu Sans.
void InstallDesignFontSubstitutions();
// Registers the design faces of a family before it is first resolved (a
// face registered later would not change what was resolved without it);
// any other family costs nothing. Each registration makes Qt resolve every
// font again, so the faces come one family at a time, as they are asked
// for: the login window uses Open Sans only, which the system offers.
void EnsureDesignFontFor(const QString& family);
// Pixels by which the accents of capitals (Å, Ä, Ö) rise above the font's
// ascent. Windows fonts keep that room above a text's top as internal
// leading; a Qt pixel size leaves it out, so a row that draws its text from
// its top moves the text down by this much to show the accents whole.
int AccentRoom(const QFont& font);
int AccentRoom(const TFont& font);
// The family Qt really uses for a face name.
QString ResolvedFontFamily(const QString& family);
// The font families the screen offers (Screen.Fonts), sorted; the
// printer prints through the same font database, so its fonts
// (Printer.Fonts) are these too.
QStringList ScreenFonts();
QStringList PrinterFonts();
