#include "vakri/views/VakriVarit.h"

#include <QHash>
#include <QString>
#include <mutex>

#include "Utils/Locale.h"
#include "Utils/Log.h"
#include "client/controls/CliGfxUtils.h"
#include "platform/Controls.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Interaction.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"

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
    {"clSijoitusTausta", "Sijoittelu", "Tausta", "Sijoitettu oppitunti", TColor(0xF0CAA6), true},
    {"clSijoitusTaustaVarattu", "Sijoittelu", "Tausta", "Varaus työjärjestyksessä", TColor(0xC0DCC0), false},
};

TColor Oletus(const char* Nimi) {
  for (const auto& o : OletusVarit)
    if (qstrcmp(o.Nimi, Nimi) == 0) return o.Oletus;
  return clWhite;
}

// "Haluatko muuttaa %d väritystä?" when more than one is changed.
bool VahvistaMuutos(size_t Lkm) {
  if (Lkm <= 1) return true;
  return Application->MessageBox(
             LocText(3525, QStringLiteral("Haluatko muuttaa %d väritystä?")).replace(QStringLiteral("%d"), QString::number(Lkm)),
             LocText(196, QStringLiteral("Värin muutos?")), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Leaves the change feed's silent mode also when a request raises.
struct THiljaa {
  THiljaa() { VakriSetSilentMode(true); }
  ~THiljaa() { VakriSetSilentMode(false); }
  THiljaa(const THiljaa&) = delete;
  THiljaa& operator=(const THiljaa&) = delete;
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
  if (!vakrivarit::VahvistaMuutos(muutettavat.size())) return false;
  for (TVakriVari* v : muutettavat) {
    AsetaVariNimelle(v->FNimi, Color);
    v->FColor = Color;
  }
  return true;
}

bool PalautaOletusVarit(TVakriKoulu* /*Koulu*/) {
  if (Application->MessageBox(
          LocText(2998, QStringLiteral("Haluatko varmasti palauttaa Vakri oletusvärit käyttöön?")),
          LocText(3263, QStringLiteral("Vakri värit")), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return false;
  // Written back rather than forgotten, so that name look-ups give the
  // defaults too.
  for (const auto& o : vakrivarit::OletusVarit) AsetaVariNimelle(QString::fromUtf8(o.Nimi), o.Oletus);
  return true;
}

TColor SijoitusTaustaVari() {
  return VariNimesta(QStringLiteral("clSijoitusTausta"), vakrivarit::Oletus("clSijoitusTausta"));
}

TColor SijoitusTaustaVarattuVari() {
  return VariNimesta(QStringLiteral("clSijoitusTaustaVarattu"), vakrivarit::Oletus("clSijoitusTaustaVarattu"));
}

bool MuutaVarit(TVakriKoulu* Koulu, const std::vector<TVakriBaseClass*>& Oliot, TColor Color) {
  std::vector<TVakriBaseClass*> muutettavat;
  for (TVakriBaseClass* o : Oliot)
    // Index 0 is no card on the server (the built-in reservation type,
    // whose colour is the program colour of reservations).
    if (o && o->Idx() != 0 && (dynamic_cast<TVakriTyypitys*>(o) || dynamic_cast<TResurssi*>(o)))
      muutettavat.push_back(o);
  if (!Koulu || muutettavat.empty()) return false;
  if (!vakrivarit::VahvistaMuutos(muutettavat.size())) return false;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  bool muutettu = false;
  vakrivarit::THiljaa hiljaa;
  for (TVakriBaseClass* o : muutettavat) {
    TColor ilmanVaria = SijoitusTaustaVari();
    if (auto* t = dynamic_cast<TVakriTyypitys*>(o)) {
      if (t->VaritMaaritelty() && t->GetVari(1, 0) == Color) continue;
      ilmanVaria = SijoitusTaustaVarattuVari();
    } else if (auto* r = dynamic_cast<TResurssi*>(o)) {
      if (r->VaritMaaritelty() && r->GetVari(1, 0) == Color) continue;
    }
    // No text colour of its own (0); the server drops the pair when the
    // colour is the one shown without colours.
    if (talk->SetVarit(Koulu->KouluId(), o->Idx(), 0, Color, ilmanVaria))
      muutettu = true;
    else
      TLog::Warning(QStringLiteral("MuutaVarit"),
                    QStringLiteral("colour of object %1 not saved").arg(o->Idx()));
    VakriUpdateNow();
  }
  return muutettu;
}
