// The Windows registry values the program reads, kept in a settings file
// of its own (ini format, in the user's configuration folder) under the
// same keys and names.
#pragma once

#include <QString>

// The text value Name of Key ("\SOFTWARE\Maker\Program"); empty when the
// key or the value is missing.
QString RegistryReadString(const QString& Key, const QString& Name);
void RegistryWriteString(const QString& Key, const QString& Name, const QString& Value);
// Removes the value (nothing when it is missing).
void RegistryDeleteValue(const QString& Key, const QString& Name);
// The settings file.
QString RegistryFileName();
