#include "vakri/views/VakriVarit.h"

#include <QHash>
#include <QString>
#include <mutex>

#include "client/controls/CliGfxUtils.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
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

namespace vakrivarit {

struct TOletusVari {
  const char* Nimi;
  const char* Ikkuna;
  const char* Tyyppi;
  const char* Selite;
  TColor Oletus;
  bool Muokattava;
};

// The views' colour settings with their defaults, grouped by view.
const TOletusVari OletusVarit[] = {
    {"clRyhTausta", "Ryhmittely", "Tausta", "Ryhmittelyn taustaväri", TColor(0xFFFFFF), true},
    {"clRyhEiKohdeText", "Ryhmittely", "Teksti", "Ei kohteena olevan rivin teksti", TColor(0x808080), true},
    {"clRyhTuplaValinta", "Ryhmittely", "Tausta", "Valittu ja estetty rivi", TColor(0x80C0FF), false},
    {"clArvKirjaUpdated", "Kurssivalinnat", "Tausta", "Arviointikirjaan päivitetty", TColor(0xC0FFC0), true},
    {"clSijoitusTausta", "Sijoittelu", "Tausta", "Sijoittelun taustaväri", TColor(0xF0F0F0), true},
};

}  // namespace vakrivarit

QString TVakriVari::Caption() const { return FIkkuna + QStringLiteral(": ") + FSelite; }

void LuoVariLista(TVakriKoulu* /*Koulu*/, TVakriVariLista& Lista) {
  Lista.clear();
  int32_t idx = 0;
  for (const auto& o : vakrivarit::OletusVarit) {
    auto v = std::make_unique<TVakriVari>();
    v->FNimi = QString::fromUtf8(o.Nimi);
    v->FIkkuna = QString::fromUtf8(o.Ikkuna);
    v->FTyyppi = QString::fromUtf8(o.Tyyppi);
    v->FSelite = QString::fromUtf8(o.Selite);
    v->FOletus = o.Oletus;
    v->FColor = VariNimesta(v->FNimi, o.Oletus);
    v->FEnabled = o.Muokattava;
    v->FIdx = idx++;
    Lista.push_back(std::move(v));
  }
}

bool MuutaVarit(TVakriKoulu* /*Koulu*/, const std::vector<TVakriVari*>& Varit, TColor Color) {
  std::vector<TVakriVari*> muutettavat;
  for (TVakriVari* v : Varit)
    if (v && v->FEnabled) muutettavat.push_back(v);
  if (muutettavat.empty()) return false;
  if (muutettavat.size() > 1 &&
      MessageDlg(QStringLiteral("Muutetaanko %1 värin väri?").arg(muutettavat.size()),
                 mtConfirmation, mbYesNo) != mrYes)
    return false;
  for (TVakriVari* v : muutettavat) {
    AsetaVariNimelle(v->FNimi, Color);
    v->FColor = Color;
  }
  return true;
}

bool PalautaOletusVarit(TVakriKoulu* /*Koulu*/) {
  if (MessageDlg(QStringLiteral("Palautetaanko oletusvärit?"), mtConfirmation, mbYesNo) != mrYes)
    return false;
  // Written back rather than forgotten, so that name look-ups give the
  // defaults too.
  for (const auto& o : vakrivarit::OletusVarit) AsetaVariNimelle(QString::fromUtf8(o.Nimi), o.Oletus);
  return true;
}
