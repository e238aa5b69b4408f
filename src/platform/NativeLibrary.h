// Loading a shared library at run time (dlopen) and finding its exports.
#pragma once

#include <QString>

class TNativeLibrary {
 public:
  TNativeLibrary() = default;
  // Unloads only when asked: libraries whose functions were handed out
  // usually stay for the life of the program.
  ~TNativeLibrary() = default;
  TNativeLibrary(const TNativeLibrary&) = delete;
  TNativeLibrary& operator=(const TNativeLibrary&) = delete;

  // Loads the file: a path, or a system library's versioned name
  // ("libcurl.so.4"), found where the dynamic linker finds the program's
  // own libraries. False when it cannot be loaded, with the reason in
  // ErrorText.
  bool Load(const QString& fileName);
  bool Loaded() const { return FHandle != nullptr; }
  // The address of an export, or null.
  void* Symbol(const char* name) const;
  void Unload();
  QString ErrorText() const { return FErrorText; }

 private:
  void* FHandle = nullptr;
  QString FErrorText;
};
