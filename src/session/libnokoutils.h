// The optional native HTTP helper library of the product family
// ("libnokoutils.so" in the program folder): loaded once, never unloaded.
#pragma once

#include <QString>

class TLibNokoUtils {
 public:
  // Loads the library and binds the HTTP client's exports the first time;
  // later calls return true without touching the file system. A library
  // lacking an export still counts as loaded: callers also ask
  // TModernHTTPClient::Available().
  static bool LoadUtilsLibrary();
  // The address of an export, or null.
  static void* LoadFunction(const QString& functionName);

  // The file looked for: the program folder + "libnokoutils.so".
  static QString LibraryPath();

  // Tests: forget the loaded state and the bound exports (the library stays
  // mapped) and look for the library at path instead (empty: the normal place).
  static void ResetForTesting(const QString& path = QString());
};
