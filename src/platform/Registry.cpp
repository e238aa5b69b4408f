/*
 * Keeps text values under a key and a name in an ini file through QSettings. Each call opens the
 * file anew, and reading, writing and deleting share RegistryGroup(), so they address the same
 * entry.
 */
#include "platform/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// QSettings separates groups with slashes: key "\SOFTWARE\Maker" and name "Lang" give
// "SOFTWARE/Maker/Lang".
QString RegistryGroup(const QString& Key, const QString& Name) {
  QString k = Key;
  k.replace(u'\\', u'/');
  while (k.startsWith(u'/')) k.remove(0, 1);
  return k + u'/' + Name;
}

}  // namespace

QString RegistryFileName() {
  // Test runs share the test-mode configuration folder between processes
  // running side by side; each keeps its values in its own temporary folder.
  if (QStandardPaths::isTestModeEnabled()) return QDir::temp().filePath(QStringLiteral("registry.ini"));
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("registry.ini"));
}

QString RegistryReadString(const QString& Key, const QString& Name) {
  QSettings s(RegistryFileName(), QSettings::IniFormat);
  return s.value(RegistryGroup(Key, Name)).toString();
}

void RegistryWriteString(const QString& Key, const QString& Name, const QString& Value) {
  // The folder may not exist before the first write.
  QDir().mkpath(QFileInfo(RegistryFileName()).absolutePath());
  QSettings s(RegistryFileName(), QSettings::IniFormat);
  // Written to the file at the latest when s is destroyed.
  s.setValue(RegistryGroup(Key, Name), Value);
}

void RegistryDeleteValue(const QString& Key, const QString& Name) {
  QSettings s(RegistryFileName(), QSettings::IniFormat);
  s.remove(RegistryGroup(Key, Name));
}
