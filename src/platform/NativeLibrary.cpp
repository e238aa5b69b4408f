/*
 * Wraps one dlopen handle: Load first drops the library held before, and Symbol looks up exports
 * in the current one.
 */
#include "platform/NativeLibrary.h"

#include <dlfcn.h>

#include <QFile>

bool TNativeLibrary::Load(const QString& fileName) {
  Unload();
  FErrorText.clear();
  // RTLD_LOCAL keeps the library's symbols from clashing with ours.
  FHandle = dlopen(QFile::encodeName(fileName).constData(), RTLD_NOW | RTLD_LOCAL);
  if (FHandle == nullptr) {
    // dlerror clears its message when read, so one call fetches it.
    const char* err = dlerror();
    FErrorText = err != nullptr ? QString::fromLocal8Bit(err) : QStringLiteral("cannot load");
  }
  return FHandle != nullptr;
}

void* TNativeLibrary::Symbol(const char* name) const {
  if (FHandle == nullptr) return nullptr;
  return dlsym(FHandle, name);
}

void TNativeLibrary::Unload() {
  if (FHandle != nullptr) dlclose(FHandle);
  FHandle = nullptr;
}
