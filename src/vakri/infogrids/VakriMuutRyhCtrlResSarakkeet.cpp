/*
 * Supplies the text, hints, painting and pick lists of grid columns that show the resources, the
 * responsible teacher, a student's overlapping groups and the billing text of a row. A cell's text
 * is worked out from the row object each time it is asked for, and painting, colour and hints of
 * the resource columns start from that same text. Two marker texts, VakriUseitaText and
 * VakriTyhjiaText, steer those columns: finding one in the text changes the colour, the hint and
 * the choices offered. Pick lists go through ResurssiLista, which words and sorts them, after
 * ValittavatResurssit has dropped the reserved resources where groups are edited.
 */
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"

#include <QStringList>
#include <algorithm>
#include <vector>

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Format.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNayta.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriVarit.h"

namespace {

const QString RsMaroon = QStringLiteral("<color=clMaroon> </color>");
const QString RsHarmaa = QStringLiteral("<color=clGray> </color>");
constexpr int RsMaxMuokattavat = 50;

TObject* RsRivi(const TSafeTList* Lista, int I) { return static_cast<TObject*>(Lista->Items(I)); }

// The billing parts of a column part number 1-5 as the model's set.
TVakriLaskuTunnisteet RsOsat(TVakriLaskuTunnisteOsa Osa) {
  TVakriLaskuTunnisteet s;
  s.Include(Osa);
  return s;
}

// The billing text of a group, bar or chain; Loytyi tells whether the row
// was one of them.
QString RsRyhmanLaskutunnisteet(TObject* Olio, const TVakriLaskuTunnisteet& Osat, const QString& Erotin,
                                bool Prosentit, bool* Loytyi) {
  // Loytyi may be null. It is set before the casts and taken back only when all of them fail, so a
  // group without billing text still counts as found.
  if (Loytyi) *Loytyi = true;
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->LaskutunnisteetCaption(Osat, nullptr, Erotin, Prosentit);
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->LaskutunnisteetCaption(Osat, nullptr, Erotin, Prosentit, true);
  if (auto* k = dynamic_cast<TPalkkiKetju*>(Olio))
    return k->LaskutunnisteetCaption(Osat, k->JarjLkm() > 0, Erotin, Prosentit);
  if (Loytyi) *Loytyi = false;
  return QString();
}

}  // namespace

// A resource with an abbreviation gives the abbreviation, a space and its SingleCaption; anything
// else falls back to LyhCaption. Null fails both casts and gives an empty text.
QString ResurssiValitseRivi(TObject* Resurssi) {
  if (auto* r = dynamic_cast<TCustomResurssi*>(Resurssi))
    if (!r->Lyhenne().isEmpty()) return r->Lyhenne() + QLatin1Char(' ') + r->SingleCaption();
  auto* o = dynamic_cast<TVakriBaseClass*>(Resurssi);
  return o ? o->LyhCaption() : QString();
}

// The caller owns the returned list, which is empty rather than null when Lista is null. Valitse
// picks the wording of ResurssiValitseRivi instead of the plain LyhCaption.
TSafeStringList* ResurssiLista(const TVakriKoulu* Koulu, const TSafeTList* Lista, bool Valitse) {
  auto* l = new TSafeStringList();
  if (!Lista) return l;
  QStringList rivit;
  for (int i = 0; i < Lista->Count(); ++i) {
    TVakriBaseClass* o = VakriOlio(Lista->Items(i));
    rivit << (Valitse ? ResurssiValitseRivi(o) : o->LyhCaption());
  }
  // The school's own comparison decides the order; without a school the plain QString order is
  // used. Rows that compare equal keep their order in Lista.
  std::stable_sort(rivit.begin(), rivit.end(), [Koulu](const QString& a, const QString& b) {
    return Koulu ? Koulu->CompareString(a, b) < 0 : a < b;
  });
  for (const QString& r : rivit) l->Add(r);
  return l;
}

// ---- resources of groups, bars and courses

TRyhmaResSarake::TRyhmaResSarake(uint8_t OlioTyyppi) : FOlioTyyppi(OlioTyyppi) { SetMultiSelect(true); }
TRyhmaOpeSarake::TRyhmaOpeSarake() : TRyhmaResSarake(vakrityyppi::Opettaja) {}
TRyhmaHuoneSarake::TRyhmaHuoneSarake() : TRyhmaResSarake(vakrityyppi::Huone) {}
TRyhmaMuutSarake::TRyhmaMuutSarake() : TRyhmaResSarake(vakrityyppi::MuuResurssi) {}
TRyhmaHenkilotSarake::TRyhmaHenkilotSarake() : TRyhmaResSarake(vakrityyppi::Henkilokunta) {}

// For a group the text sums up its lessons and may hold a marker text; a bar or a course answers
// for itself. Other row types give an empty text.
QString TRyhmaResSarake::GetInfo(TObject* Olio) {
  if (auto* r = dynamic_cast<TRyhma*>(Olio)) return r->ResCaptionKaikkiPalkit(FOlioTyyppi, nullptr, QString());
  if (auto* p = dynamic_cast<TPalkki*>(Olio)) return p->ResLyhCaption(FOlioTyyppi, p->Ryhma(), QStringLiteral("/"));
  if (auto* k = dynamic_cast<TKurssi*>(Olio)) return k->KurssinDefaultResurssitCaption(FOlioTyyppi);
  return QString();
}

QString TRyhmaResSarake::GetEditTieto() {
  return FParent && FParent->Edit() ? GetStrSisalto(FParent->KorostettuOlio()) : QString();
}

// Starts from the school's resources of the column's type and removes those taken during any
// lesson of any edited group, so what remains suits them all. Without edited rows, or when the
// first one is not a group, the full list is returned. The caller owns the result.
std::unique_ptr<TSafeTList> TRyhmaResSarake::ValittavatResurssit() {
  auto ehdokkaat = std::make_unique<TSafeTList>();
  TVakriKoulu* koulu = FParent ? FParent->Koulu() : nullptr;
  // The range test relies on the type numbers from Opettaja to Henkilokunta being consecutive.
  if (!koulu || FOlioTyyppi < vakrityyppi::Opettaja || FOlioTyyppi > vakrityyppi::Henkilokunta) return ehdokkaat;
  // Works on a copy, because the deletions below must not reach the school's own list.
  if (const TSafeTList* kaikki = KoulunTyyppiLista(koulu, FOlioTyyppi)) ehdokkaat->CopyFrom(*kaikki);

  const std::unique_ptr<TSafeTList> muokattavat(FParent->EditOliot());
  if (!muokattavat || muokattavat->Count() == 0 || !dynamic_cast<TRyhma*>(RsRivi(muokattavat.get(), 0))) return ehdokkaat;
  // 50 groups are still filtered; from 51 on nothing is offered. The filters run for each lesson
  // of each group, so the work grows with both.
  if (muokattavat->Count() > RsMaxMuokattavat) {
    ehdokkaat->Clear();
    return ehdokkaat;
  }
  for (int g = 0; g < muokattavat->Count() && ehdokkaat->Count() > 0; ++g) {
    auto* ryhma = dynamic_cast<TRyhma*>(RsRivi(muokattavat.get(), g));
    if (!ryhma) continue;
    // One group whose lessons differ in their resources empties the choice for the whole
    // selection.
    if (GetInfo(ryhma) == VakriUseitaText()) {
      ehdokkaat->Clear();
      break;
    }
    for (int b = 0; b < ryhma->Palkit()->Count() && ehdokkaat->Count() > 0; ++b) {
      auto* palkki = VakriOlioAs<TPalkki>(ryhma->Palkit(), b);
      TSafeStringList tunnisteet;
      koulu->FilterVaratutResurssit(palkki, ehdokkaat.get(), &tunnisteet, ryhma);
      // The same people or rooms may be booked in other schools. Their lists are separate, so a
      // reservation found there reaches ehdokkaat only through tunnisteet; without a manager only
      // the own school counts.
      if (TVakriKoulutManagerClient* talk = VakriTalk()) {
        TToistenKoulujenResurssit toiset;
        talk->FindResurssienKoulut(ehdokkaat.get(), toiset, TPvmArray());
        for (auto& toinen : toiset)
          if (toinen && toinen->Koulu && toinen->Resurssit)
            toinen->Koulu->FilterVaratutResurssit(palkki, toinen->Resurssit.get(), &tunnisteet, nullptr);
      }
      // Runs backwards so that a deletion does not move entries still to be checked.
      for (int i = ehdokkaat->Count() - 1; i >= 0; --i) {
        auto* r = dynamic_cast<TCustomResurssi*>(VakriOlio(ehdokkaat->Items(i)));
        if (r && tunnisteet.IndexOf(r->Tunnistus()) >= 0) ehdokkaat->Delete(i);
      }
      // Rooms pass one more filter, by how full they are during the lesson.
      if (FOlioTyyppi == vakrityyppi::Huone) koulu->FilterTaydetHuoneet(palkki, ehdokkaat.get());
    }
  }
  return ehdokkaat;
}

TSafeStringList* TRyhmaResSarake::GetVaihtoehdot() {
  std::unique_ptr<TSafeTList> l = ValittavatResurssit();
  return ResurssiLista(FParent ? FParent->Koulu() : nullptr, l.get(), false);
}
TSafeStringList* TRyhmaResSarake::GetPickerVaihtoehdot() {
  std::unique_ptr<TSafeTList> l = ValittavatResurssit();
  return ResurssiLista(FParent ? FParent->Koulu() : nullptr, l.get(), true);
}

TColor TRyhmaResSarake::TekstiVari(TObject* Olio) {
  if (GetInfo(Olio) == VakriUseitaText()) return TColor(0x808080);
  return TInfoSarake::TekstiVari(Olio);
}

bool TRyhmaResSarake::AlwaysShowHint(TObject* Olio) {
  const QString s = GetInfo(Olio);
  return s.contains(VakriTyhjiaText()) || s.contains(VakriUseitaText());
}

// Draws the cell in two parts: the text before the marker in the row's colour, and the marker with
// what follows in grey. With "A1, " before the marker, merkki is 4, so left(4) is drawn first and
// mid(4) starts at its measured end.
void TRyhmaResSarake::PaintOlio(TObject* Olio) {
  TCanvas* c = RiviCanvas();
  const QString teksti = GetInfo(Olio);
  qsizetype merkki = teksti.indexOf(VakriUseitaText());
  if (merkki < 0) merkki = teksti.indexOf(VakriTyhjiaText());
  const QString alku = merkki < 0 ? teksti : teksti.left(merkki);
  const QString loppu = merkki < 0 ? QString() : teksti.mid(merkki);
  int margin = MarginLeft(Olio);
  // The size is chosen for the whole text and must be set before TextWidth, or the grey part would
  // start in the wrong place.
  const int koko = FontSize(teksti, margin);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(TaustaVari(Olio));
  c->FillRect(SoluRect());
  c->Font()->SetSize(koko);
  int x = FLeft + margin;
  const int y = MarginTop();
  // A clear brush keeps the text from painting over the background just filled.
  c->Brush()->SetStyle(bsClear);
  if (!alku.isEmpty()) {
    c->Font()->SetColor(TekstiVari(Olio));
    c->TextRect(SoluRect(), x, y, alku);
    x += c->TextWidth(alku);
  }
  if (!loppu.isEmpty()) {
    c->Font()->SetColor(TColor(0x808080));
    c->TextRect(TRect(x, SoluRect().Top, FLeft + FWidth, SoluRect().Bottom), x, y, loppu);
  }
  c->Brush()->SetStyle(bsSolid);
  c->Font()->SetSize(ScaleByDpi90(8));
}

// Lists each distinct lesson text once, sorted, and notes lessons without a resource at the end.
// Lessons with "CD", "AB", "CD" and none give "AB, CD", two spaces and the VakriTyhjiaText. Hint
// wraps that last text in grey markup; rows other than groups give an empty text.
QString TRyhmaResSarake::PitkaHint(TObject* Olio, bool Hint) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  if (!r) return QString();
  QStringList tekstit;
  bool tyhjia = false;
  for (int i = 0; i < r->Palkit()->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(r->Palkit(), i);
    const QString c = p->ResLyhCaption(FOlioTyyppi, p->Ryhma(), QStringLiteral("/"));
    if (c.isEmpty())
      tyhjia = true;
    else if (!tekstit.contains(c))
      tekstit << c;
  }
  const TVakriKoulu* k = r->Koulu();
  std::stable_sort(tekstit.begin(), tekstit.end(), [k](const QString& a, const QString& b) {
    return k ? k->CompareString(a, b) < 0 : a < b;
  });
  QString s = tekstit.join(QStringLiteral(", "));
  if (tyhjia) s += QStringLiteral("  ") + (Hint ? FormatMarkup(RsHarmaa, VakriTyhjiaText()) : VakriTyhjiaText());
  return s;
}

QString TRyhmaResSarake::HintText(TObject* Olio) {
  const QString info = GetInfo(Olio);
  const bool useita = info.contains(VakriUseitaText());
  if (!useita && !info.contains(VakriTyhjiaText())) return info;
  const QString pitka = PitkaHint(Olio, true);
  // Bars and courses have no long text, so their cell text is kept.
  QString s = pitka.isEmpty() ? info : pitka;
  if (useita)
    AddInfoItem(s, LocText(9969, QStringLiteral("Ryhmältä löytyy tunteja, joille on merkitty eri resurssit.")),
                QString(), RsMaroon);
  // The long text is searched too, since it goes through every lesson and can reveal an empty one
  // that the cell text leaves out.
  if (info.contains(VakriTyhjiaText()) || pitka.contains(VakriTyhjiaText()))
    AddInfoItem(s,
                LocText(9970, QStringLiteral("Ryhmältä löytyy ainakin yksi tunti, jolle ei ole merkitty resurssia "
                                             "ollenkaan.")),
                QString(), RsMaroon);
  return s;
}

// ---- responsible teacher

QString TRyhmaVastuuOpeSarake::GetInfo(TObject* Olio) {
  auto* r = dynamic_cast<TRyhma*>(Olio);
  return r && r->VastuuOpettaja() ? r->VastuuOpettaja()->LyhCaption() : QString();
}
QString TRyhmaVastuuOpeSarake::GetEditTieto() {
  return FParent && FParent->Edit() ? GetInfo(FParent->KorostettuOlio()) : QString();
}
// Offers all teachers of the school; reservations are not looked at here.
TSafeStringList* TRyhmaVastuuOpeSarake::GetVaihtoehdot() {
  const TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  return ResurssiLista(k, k ? k->Opettajat() : nullptr, false);
}
TSafeStringList* TRyhmaVastuuOpeSarake::GetPickerVaihtoehdot() {
  const TVakriKoulu* k = FParent ? FParent->Koulu() : nullptr;
  return ResurssiLista(k, k ? k->Opettajat() : nullptr, true);
}

// Collects the groups the student has in the bars of PaalPalkit and names them, separated by
// commas. It works only inside a TNaytaOppTiedotCtrl; elsewhere the cell stays empty.
QString TOppPaallekkaisyysSarake::GetStrSisalto(TObject* Olio) {
  auto* lahde = dynamic_cast<TNaytaOppTiedotCtrl*>(FParent);
  auto* opp = dynamic_cast<TVakriBaseClass*>(Olio);
  if (!lahde || !opp || !lahde->PaalPalkit()) return QString();
  std::vector<TRyhma*> ryhmat;
  TSafeTList* palkit = lahde->PaalPalkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(palkit->Items(i)));
    if (!p || p->IsOpintojaksoTarjottimessa(true)) continue;
    // Asks for the student's groups by running number until null ends the series.
    for (int n = 0;; ++n) {
      TRyhma* r = p->OppilaanRyhma(opp, n, thVakriUser);
      if (!r) break;
      // The bar's own main group is left out, and a group met in several bars is kept once.
      if (r != p->Ryhma() && std::find(ryhmat.begin(), ryhmat.end(), r) == ryhmat.end()) ryhmat.push_back(r);
    }
  }
  // Below the grid's limit nothing is shown: with PaintOverLkm 2, a single group leaves the cell
  // empty.
  if (ryhmat.empty() || static_cast<int>(ryhmat.size()) < lahde->PaintOverLkm()) return QString();
  std::stable_sort(ryhmat.begin(), ryhmat.end(), [](const TRyhma* a, const TRyhma* b) {
    const int c = QString::compare(a->Caption(), b->Caption());
    // Groups with the same caption are ordered by index, so the text does not depend on the order
    // of the bars.
    return c != 0 ? c < 0 : a->Idx() < b->Idx();
  });
  TSafeTList l;
  for (TRyhma* r : ryhmat) l.Add(VakriItem(r));
  return ListaLyhCaption(&l, QStringLiteral(", "), 0);
}

// ---- the whole billing identifier

QString TLaskentatunnisteSarake::GetStrSisalto(TObject* Olio) {
  return RsRyhmanLaskutunnisteet(Olio, RsOsat(all), QStringLiteral(", "), false, nullptr);
}
// A comma is taken as the sign of several items, which the hint then shows one per line.
bool TLaskentatunnisteSarake::AlwaysShowHint(TObject* Olio) { return GetInfo(Olio).contains(QLatin1Char(',')); }
QString TLaskentatunnisteSarake::HintText(TObject* Olio) {
  bool loytyi = false;
  const QString s = RsRyhmanLaskutunnisteet(Olio, RsOsat(all), QStringLiteral("\r\n"), true, &loytyi);
  // Tests loytyi and not the text, so a group, bar or chain with no billing text gets an empty
  // hint, while other rows fall back to the cell text.
  return loytyi ? s : GetInfo(Olio);
}
