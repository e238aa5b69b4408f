#include "controls/TulTyypit.h"

#include <algorithm>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "controls/enhctrls.h"
#include "platform/Menus.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "session/SkCliTalk.h"

namespace {

bool Ennen(const TTulType& T, const QString& Avain) { return CompareTextFi(T.Tunniste, Avain) < 0; }

}  // namespace

bool TTulTyypit::Lisaa(const QString& Nimi, const QString& Tunniste) {
  auto it = std::lower_bound(FTyypit.begin(), FTyypit.end(), Tunniste, Ennen);
  if (it != FTyypit.end() && CompareTextFi(it->Tunniste, Tunniste) == 0) return false;
  FTyypit.insert(it, TTulType{Nimi, Tunniste});
  return true;
}

int TTulTyypit::Etsi(const QString& Tunniste) const {
  auto it = std::lower_bound(FTyypit.begin(), FTyypit.end(), Tunniste, Ennen);
  if (it == FTyypit.end() || CompareTextFi(it->Tunniste, Tunniste) != 0) return -1;
  return static_cast<int>(it - FTyypit.begin());
}

bool TTulTyypit::LueTulType(bool Haut) {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk || !TulTypeKaytossa()) return false;
  const QString muoto = QStringLiteral("L2&\"<@@>\"&K2");
  const QString oma = Haut ? QStringLiteral("K1=%B0% AND K8=%B1%") : QStringLiteral("K1=%B0% AND K7=%B1%");
  const QString muu = Haut ? QStringLiteral("K1=%B0% AND K7=%B0%") : QStringLiteral("K1=%B0% AND K8=%B0%");
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("tultype"), oma, muoto, osumat);
  if (osumat.empty()) talk->HaeHaku(QStringLiteral("tultype"), muu, muoto, osumat);
  for (const TPikaHakuOsuma& o : osumat) {
    const qsizetype p = o.Nimi.indexOf(QLatin1String("<@@>"));
    if (p < 0) {
      Lisaa(o.Nimi, o.Nimi);
      continue;
    }
    QString nimi = o.Nimi.left(p);
    while (!nimi.isEmpty() && nimi.back().isSpace()) nimi.chop(1);
    // The "&" join puts a blank before the identifier; it is no part of it.
    Lisaa(nimi, o.Nimi.mid(p + 4).trimmed());
  }
  return !osumat.empty();
}

TKanta* EtsiKanta(const QString& Nimi) {
  TClientKannat* kannat = ClientKannat();
  if (!kannat) {
    TVuDerovuTalk* talk = SelkarTalk();
    kannat = talk ? talk->Tietokanta() : nullptr;
  }
  return kannat ? kannat->FindRekByName(Nimi) : nullptr;
}

bool TulTypeKaytossa() { return EtsiKanta(QStringLiteral("tultype")) != nullptr; }

TPopupMenu* LisaaTyyppiValikko(TNumCheckListBox* Lista, std::function<void()> Muuttui) {
  auto* valikko = new TPopupMenu(Lista);
  auto lisaa = [&](int32_t Nro, const QString& Oletus, bool (*Uusi)(bool)) {
    auto* m = new TMenuItem(valikko);
    m->SetCaption(LocText(Nro, Oletus));
    m->OnClick = [Lista, Uusi, Muuttui](TObject*) {
      for (int i = 0; i < Lista->Count(); ++i) Lista->SetChecked(i, Uusi(Lista->Checked(i)));
      if (Muuttui) Muuttui();
    };
    valikko->Items()->Add(m);
  };
  lisaa(23, QStringLiteral("Valitse kaikki"), [](bool) { return true; });
  lisaa(92, QStringLiteral("Valitse käänteisesti"), [](bool b) { return !b; });
  lisaa(98, QStringLiteral("Poista valinnat"), [](bool) { return false; });
  Lista->SetPopupMenu(valikko);
  return valikko;
}
