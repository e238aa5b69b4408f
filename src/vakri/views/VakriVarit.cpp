#include "vakri/views/VakriVarit.h"

#include <QHash>
#include <QString>
#include <mutex>

#include "client/controls/CliGfxUtils.h"
#include "platform/Graphics.h"

namespace vakrivarit {

std::mutex& Lock() {
  static std::mutex m;
  return m;
}

QHash<QString, TColor>& Table() {
  static QHash<QString, TColor> table;
  return table;
}

}  // namespace vakrivarit

TColor VariNimesta(const QString& Name, TColor Default) {
  {
    std::lock_guard<std::mutex> g(vakrivarit::Lock());
    const auto it = vakrivarit::Table().constFind(Name);
    if (it != vakrivarit::Table().constEnd()) return it.value();
  }
  try {
    return TextToColor(Name, Default);
  } catch (...) {
    return Default;
  }
}

void AsetaVariNimelle(const QString& Name, TColor Color) {
  std::lock_guard<std::mutex> g(vakrivarit::Lock());
  vakrivarit::Table().insert(Name, Color);
}

void PalautaVariNimet() {
  std::lock_guard<std::mutex> g(vakrivarit::Lock());
  vakrivarit::Table().clear();
}
