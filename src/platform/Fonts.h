// The faces the forms are designed for: a Tahoma-metric face (Wine's) and
// Open Sans, registered with the program; DejaVu Sans stands in where one of
// them is missing.
#pragma once

#include <QString>

// Registers the design faces and the fall-backs; once per process.
void InstallDesignFonts();
// The family Qt really uses for a face name.
QString ResolvedFontFamily(const QString& family);
