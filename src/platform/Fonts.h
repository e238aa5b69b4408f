// The faces the forms are designed for: a Tahoma-metric face (Wine's) and
// Open Sans, registered with the program; DejaVu Sans stands in where one of
// them is missing.
#pragma once

#include <QString>
#include <QStringList>

// Registers the design faces and the fall-backs; once per process.
void InstallDesignFonts();
// The family Qt really uses for a face name.
QString ResolvedFontFamily(const QString& family);
// The font families the screen offers (Screen.Fonts), sorted; the
// printer prints through the same font database, so its fonts
// (Printer.Fonts) are these too.
QStringList ScreenFonts();
QStringList PrinterFonts();
