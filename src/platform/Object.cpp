/*
 * Derives class names from runtime type information, falling back to the mangled name when
 * demangling fails.
 */
#include "platform/Object.h"

#include <cxxabi.h>

#include <cstdlib>

TObject::~TObject() = default;

QString TObject::ClassName() const { return ClassNameOf(typeid(*this)); }

QString ClassNameOf(const std::type_info& type) {
  const char* mangled = type.name();
  int status = 0;
  // The demangler allocates this buffer with malloc, so free releases it, after the QString has
  // copied it.
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  QString name = QString::fromLatin1(status == 0 && demangled ? demangled : mangled);
  std::free(demangled);
  // Classes inside namespaces are shown by their own name only.
  const qsizetype colon = name.lastIndexOf(QLatin1String("::"));
  if (colon >= 0) name = name.mid(colon + 2);
  return name;
}
