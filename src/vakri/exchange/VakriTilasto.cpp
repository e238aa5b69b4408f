/*
 * Calculates four timetable statistics for a school: teaching hours, group sizes, how full the
 * rooms are and how much they are used. Suorita runs Valmistele first, which turns the date limits
 * into the days, period and weeks the later steps share, and then the calculations that are
 * switched on. These walk the school's bars, or the placements and reservations of its rooms, and
 * add their values to summary calculators kept as members. An error thrown in a step ends the run
 * with false and leaves its message in FVirhe.
 */
#include "vakri/exchange/VakriTilasto.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/Exceptions.h"
#include "platform/Format.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

QString TlOpetusLoc() { return LocText(9987, QStringLiteral("Opetus")); }
QString TlYhteensaLoc() { return LocText(24, QStringLiteral("Yhteensä")); }
QString TlPerusopetusLoc() { return LocText(1370, QStringLiteral("Perusopetus")); }
QString TlErityisLoc() { return LocText(6631, QStringLiteral("Erityisluokat")); }
QString TlAsteLoc(const QString& Aste) {
  return Format(LocText(6635, QStringLiteral("Luokka-aste: %s")), {Aste});
}

// A division by zero fails the whole run.
double TlJaa(double A, double B) {
  // Plain double division would give infinity or NaN and carry it into the sums; the exception is
  // caught in Suorita instead.
  if (B == 0) throw EZeroDivide(QStringLiteral("Floating point division by zero"));
  return A / B;
}

// The three averaging columns of a group-size breakdown.
std::unique_ptr<TKeskiarvoSummaLaskija> TlKokoLaskija(int Teksti, const QString& Oletus) {
  auto l = std::make_unique<TKeskiarvoSummaLaskija>();
  l->SetCaption(LocText(Teksti, Oletus));
  // A new calculator already has column 0, so just two more are created. TTlApu::Siirra relies on
  // the resulting order: all, basic teaching, special classes.
  l->GetColumn(0)->SetCaption(TlYhteensaLoc());
  l->CreateColumn(new TKeskiarvoSummaColumn(), TlPerusopetusLoc(), -1);
  l->CreateColumn(new TKeskiarvoSummaColumn(), TlErityisLoc(), -1);
  l->SetTulostaYhteensa(false);
  l->SetDesimaalit(2);
  return l;
}

std::unique_ptr<TSimpleSummaLaskija> TlKehysLaskija(int Teksti, const QString& Oletus) {
  auto l = std::make_unique<TSimpleSummaLaskija>();
  l->SetCaption(LocText(Teksti, Oletus));
  l->GetColumn(0)->SetCaption(TlOpetusLoc());
  l->SetTulostaYhteensa(true);
  l->SetDesimaalit(1);
  return l;
}

// Students counted: all, basic teaching, special classes.
struct TTlOppLkm {
  double Kaikki = 0, Perus = 0, Erityis = 0;
};

// A breakdown's rows of one teacher and chain, in the order first added.
struct TTlApu {
  // Rows are collected here first so that several bars of a teacher in one chain make one value:
  // bars with 12 and 10 students in the same row enter the average as 22, not as two groups.
  std::vector<std::pair<QString, TTlOppLkm>> Rivit;
  void Lisaa(const QString& Rivi, const TTlOppLkm& Lkm) {
    for (auto& r : Rivit)
      if (r.first == Rivi) {
        r.second.Kaikki += Lkm.Kaikki;
        r.second.Perus += Lkm.Perus;
        r.second.Erityis += Lkm.Erityis;
        return;
      }
    Rivit.emplace_back(Rivi, Lkm);
  }
  // Every row into the breakdown, each value above 0 weighted; then empty.
  void Siirra(TKeskiarvoSummaLaskija* Kohde, double Paino) {
    // Without a target the rows are simply dropped. Zero values are left out, as they would pull
    // the average down.
    if (Kohde)
      for (const auto& r : Rivit) {
        const double v[3] = {r.second.Kaikki, r.second.Perus, r.second.Erityis};
        for (int c = 0; c < 3; ++c)
          if (v[c] > 0) Kohde->GetColumn(c)->Add(r.first, v[c], Paino);
      }
    Rivit.clear();
  }
};

// Sums by row name, handed to a calculator at the end in the order the
// rows first came: the calculator's own row lookup is linear.
struct TTlSummat {
  std::vector<std::pair<QString, double>> Rivit;
  std::unordered_map<QString, size_t> Indeksi;
  void Lisaa(const QString& Rivi, double Arvo) {
    // The index offered is the size before adding, which is where a new row lands. For a known
    // name emplace changes nothing and returns the stored index, and the value is added there.
    auto [it, uusi] = Indeksi.emplace(Rivi, Rivit.size());
    if (uusi)
      Rivit.emplace_back(Rivi, Arvo);
    else
      Rivit[it->second].second += Arvo;
  }
  void Siirra(TSimpleSummaLaskija* L) {
    for (const auto& r : Rivit) L->Add(r.first, r.second);
  }
};

bool TlPvmKelpaa(const TPvaArray& Pvat, int IsoPaiva) {
  // Weekdays 1 to 7 become indexes 0 to 6; any other number is refused before the array is read.
  return IsoPaiva >= 1 && IsoPaiva <= 7 && Pvat[static_cast<size_t>(IsoPaiva - 1)];
}

}  // namespace

TVakriTilastoija::TVakriTilastoija() : FJakso(std::make_unique<TJakso>()) {}

TVakriTilastoija::~TVakriTilastoija() = default;

void TVakriTilastoija::Valmistele() {
  // The results of an earlier preparation are cleared first, so a school without a default period
  // arrangement is left with no limit and no weeks.
  FPaivat.clear();
  FJakso->SetPaivat({});
  FViikot.clear();
  FRajaus = false;
  TJaksoJarj* jj = Koulu ? Koulu->DefaultJaksoJarj() : nullptr;
  if (!jj) return;
  // Both dates zero mean no limit. The sum is taken in 64 bits, so two large day numbers cannot
  // overflow.
  FRajaus = static_cast<int64_t>(TilastoAlkaa) + TilastoLoppuu > 0;
  if (FRajaus) {
    // Both end days are included. An end before the start leaves FPaivat empty while the limit
    // stays on, and Osuus then gives 0.
    for (int32_t d = TilastoAlkaa; d <= TilastoLoppuu; ++d) FPaivat.push_back(d);
    FJakso->SetPaivat(FPaivat);
  }
  TPvmArray kaikki = jj->KaikkiPaivat();
  // A date that occurs twice would otherwise count twice in its week, and the number of dates is
  // the week's weight in LaskeKayttoAste.
  std::sort(kaikki.begin(), kaikki.end());
  kaikki.erase(std::unique(kaikki.begin(), kaikki.end()), kaikki.end());
  if (FRajaus) kaikki = PvmArrayIntersection(kaikki, FPaivat);
  PvmArraySplitWeeks(FViikot, kaikki);
}

// The setting for periodised bars accepts placed ones too; a value other than the two named lets
// every bar through.
bool TVakriTilastoija::RyhmaKelpaa(const TPalkki* P) const {
  switch (HuomioitavatRyhmat) {
    case huomJaksotetut:
      return P->IsJaksotus() || P->IsSijoitus();
    case huomSijoitetut:
      return P->IsSijoitus();
    default:
      return true;
  }
}

// The share of the bar's own days that lies inside the date limit, rounded to two decimals: with 3
// of 10 days inside it is 0.3. A placed bar is measured by its placement days, a bar just assigned
// to a period by the days of that period, and a bar with neither gets 0. Without a limit every bar
// counts in full.
double TVakriTilastoija::Osuus(TPalkki* P) const {
  if (!FRajaus) return 1;
  const TPvmArray* pvat = nullptr;
  if (P->IsSijoitus())
    pvat = &P->Paivat;
  else if (P->IsJaksotus())
    pvat = &P->Jakso()->Paivat();
  if (!pvat || pvat->empty()) return 0;
  TPvmArray omat = *pvat;
  std::sort(omat.begin(), omat.end());
  const double o = static_cast<double>(PvmArrayCommonCount(omat, FPaivat)) / static_cast<double>(omat.size());
  return MurtoToFloat(FloatToMurtoSafe(RoundToDecimals(o, 2)));
}

// Days are named when some day of the grid is left out or there is no grid, and hours when KloAlk
// is above 0; with neither the text is empty. The two leading spaces separate it from the caption
// it is appended to.
QString TVakriTilastoija::RajausTeksti(const TPvaArray& Pvat, int32_t KloAlk, int32_t KloLop) const {
  TSijGrid* grid = Koulu ? Koulu->DefaultGrid() : nullptr;
  bool kaikki = grid != nullptr;
  if (grid)
    for (int c = 0; c < grid->Paivia(); ++c)
      if (!TlPvmKelpaa(Pvat, IndexToViikonpaiva(c))) kaikki = false;
  QString teksti;
  if (!kaikki) {
    QStringList jaksot;
    int d = 0;
    while (d < 7) {
      if (!Pvat[static_cast<size_t>(d)]) {
        ++d;
        continue;
      }
      // Consecutive days are joined into a range: Monday to Wednesday and Friday give d = 0, e = 2
      // and then d = 4, e = 4, so one range and one single day.
      int e = d;
      while (e + 1 < 7 && Pvat[static_cast<size_t>(e + 1)]) ++e;
      QString j = WeekdayAbbr(d + 1, -1);
      if (e > d) j += QStringLiteral("-") + WeekdayAbbr(e + 1, -1);
      jaksot << j;
      d = e + 1;
    }
    teksti = jaksot.join(QStringLiteral(", "));
  }
  if (KloAlk > 0) {
    const QString klo = Format(QStringLiteral("%s - %s"), {MinutesToText(KloAlk, QStringLiteral(":"), true),
                                                          MinutesToText(KloLop, QStringLiteral(":"), true)});
    const QString kloTeksti = LocText(135, QStringLiteral("klo")) + QStringLiteral(" ") + klo;
    teksti = teksti.isEmpty() ? klo : teksti + QStringLiteral(" ") + kloTeksti;
  }
  return teksti.isEmpty() ? QString() : QStringLiteral("  (") + teksti + QStringLiteral(")");
}

// Has to be called after the room rows have been added, because the caption takes its number of
// rooms from the rows present at that moment.
void TVakriTilastoija::AsetaYhteensaCaption(TKeskiarvoSummaLaskija* L, bool VainYhteensa) {
  L->SetTulostaVainYhteensa(VainYhteensa);
  L->SetTulostaYhteensa(true);
  L->SetDesimaalit(2);
  if (VainYhteensa)
    L->SetYhteensaCaption(
        Format(LocText(6637, QStringLiteral("Keskiarvo (%d opetustilaa)")), {L->Names()->Count()}));
  else
    L->SetYhteensaCaption(LocText(276, QStringLiteral("Keskiarvo")));
}

bool TVakriTilastoija::Suorita() {
  FVirhe.clear();
  try {
    Valmistele();
    if (On(tuntikehys)) LaskeTuntiKehys();
    if (On(ryhmakoot)) LaskeRyhmaKoot();
    if (On(tayttoasteet)) LaskeTayttoAste();
    if (On(kayttoasteet)) LaskeKayttoAste();
  } catch (const Exception& E) {
    // Calculations finished before the error keep their results; the ones after it are not
    // started.
    FVirhe = E.Message();
    return false;
  } catch (const std::exception& E) {
    FVirhe = QString::fromLocal8Bit(E.what());
    return false;
  }
  return true;
}

void TVakriTilastoija::LaskeTuntiKehys() {
  // w is the length in hours that work time is converted with: 90 minutes are 1.5 hours, and with
  // w = 0.75 they make 2 units.
  const double w = MurtoToFloat(Koulu->GetDefaultLaskennallinenPituus());
  FTuntiKehys = std::make_unique<TSimpleSummaLaskija>();
  FTuntiKehys->SetCaption(LocText(6627, QStringLiteral("Työjärjestyksen tuntikehys")));
  FTuntiKehys->SetTulostaYhteensa(false);
  FTuntiKehys->SetDesimaalit(1);
  if (On(tuntikehysasteittain))
    FTuntiKehysAste = TlKehysLaskija(11211, QStringLiteral("Tuntikehys luokka-asteittain"));
  if (On(tuntikehysluokittain)) FTuntiKehysLk = TlKehysLaskija(11212, QStringLiteral("Tuntikehys luokittain"));
  if (On(tuntikehysopettajittain)) {
    FTuntiKehysOpe = std::make_unique<TCustomSummaLaskija>();
    FTuntiKehysOpe->SetCaption(LocText(11213, QStringLiteral("Tuntikehys opettajittain")));
    FTuntiKehysOpe->CreateColumn(new TCustomSummaColumn(), TlOpetusLoc(), -1);
    FTuntiKehysOpe->CreateColumn(new TCustomSummaColumn(), LocText(3454, QStringLiteral("Muu työ")), -1);
    FTuntiKehysOpe->CreateColumn(new TCustomSummaColumn(), TlYhteensaLoc(), -1);
    FTuntiKehysOpe->SetTulostaYhteensa(true);
    FTuntiKehysOpe->SetDesimaalit(1);
  }
  // Nothing can be shared out over a length of zero weeks.
  if (w == 0) throw EZeroDivide(QStringLiteral("Floating point division by zero"));
  double s = 0;
  double o = 0;
  std::unordered_map<TRyhma*, std::pair<QStringList, QStringList>> ryhmienLuokat;
  TTlSummat lkSummat, asteSummat;
  TSafeTList* palkit = Koulu->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* b = dynamic_cast<TPalkki*>(VakriOlio(palkit->Items(i)));
    // A bar with a predecessor is left out, so a chain counts once, through its first bar.
    if (!b || b->KetjuPrev) continue;
    // A bar without a period counts only when it has weekly hours of its own.
    if (!b->Jakso() && !MurtoIsPositive(b->Vvt())) continue;
    if (!RyhmaKelpaa(b)) continue;
    const double f = Osuus(b);
    if (!(f > 0)) continue;
    const uint8_t tyyppi = b->Tyyppi();
    if (tyyppi == vakrityyppi::Palkki || tyyppi == vakrityyppi::VirtuaaliPalkki) {
      const double h = MurtoToFloat(Koulu->LaskePalkinVvt(b)) * f;
      if (!(h > 0)) continue;
      // For a virtual placement the teachers and their bars are read from the linked bar, while
      // the hours still come from b.
      TPalkki* p = b->IsVirtSijoitus() ? b->VirtualLink : b;
      // Unlike h, the minutes are not multiplied by f: the date limit is passed into the
      // calculation itself.
      const double m = Koulu->LaskePalkinTyomaaraMinuutit(b, FRajaus, FJakso.get(), false);
      std::unique_ptr<TSafeTList> opet = p->ResurssiListUnique(vakrityyppi::Opettaja);
      for (int t = 0; t < opet->Count(); ++t) {
        auto* ope = dynamic_cast<TOpettaja*>(VakriOlio(opet->Items(t)));
        if (!ope) continue;
        const double mw = ope->LaskePalkinTyomaara(p, m, tmmMuuTyo, false);
        o += mw;
        if (FTuntiKehysOpe) {
          const double hh = TlJaa(RoundToDecimals(mw / 60.0, 2), w);
          const QString n = ope->Caption();
          FTuntiKehysOpe->GetColumn(0)->Add(n, h);
          FTuntiKehysOpe->GetColumn(1)->Add(n, hh);
          FTuntiKehysOpe->GetColumn(2)->Add(n, h + hh);
        }
        if (FTuntiKehysLk || FTuntiKehysAste) {
          TSafeStringList luokat;
          TSafeStringList asteet;
          // Goes through the teacher's bars in the chain until there are none left; a bar without
          // a group adds nothing. The names are collected over the whole chain before anything is
          // summed, because h is shared out between them.
          for (int k = 0;; ++k) {
            TPalkki* c = p->ResurssinPalkki(ope, k);
            if (!c) break;
            TRyhma* g = c->Ryhma();
            if (!g) continue;
            // A group's classes and grade levels are the same for every bar.
            auto it = ryhmienLuokat.find(g);
            if (it == ryhmienLuokat.end()) {
              std::pair<QStringList, QStringList> l;
              std::unique_ptr<TSafeTList> lkt(g->LkList());
              if (lkt)
                for (int k2 = 0; k2 < lkt->Count(); ++k2) l.first << VakriOlioAs<TRyhma>(lkt.get(), k2)->LkCaption();
              std::unique_ptr<TSafeStringList> ast(g->LkAsteList());
              if (ast)
                for (int k2 = 0; k2 < ast->Count(); ++k2) l.second << TlAsteLoc(ast->Strings(k2));
              it = ryhmienLuokat.emplace(g, std::move(l)).first;
            }
            const QStringList& lkt = it->second.first;
            if (lkt.isEmpty())
              luokat.Add(QStringLiteral("-"));
            else
              for (const QString& n : lkt)
                if (luokat.IndexOf(n) < 0) luokat.Add(n);
            const QStringList& ast = it->second.second;
            if (ast.isEmpty())
              asteet.Add(QStringLiteral("-"));
            else
              for (const QString& n : ast)
                if (asteet.IndexOf(n) < 0) asteet.Add(n);
          }
          // The names get equal shares: h = 3 over the classes 7A, 7B and 7C adds 1 to each, so
          // the shares of one teacher add up to h.
          if (FTuntiKehysLk && luokat.Count() > 0)
            for (int l = 0; l < luokat.Count(); ++l) lkSummat.Lisaa(luokat.Strings(l), h / luokat.Count());
          if (FTuntiKehysAste && asteet.Count() > 0)
            for (int l = 0; l < asteet.Count(); ++l) asteSummat.Lisaa(asteet.Strings(l), h / asteet.Count());
        }
      }
      // Teaching counts once per teacher: 2 hours held by two teachers together add 4.
      s += h * opet->Count();
    } else if ((tyyppi == vakrityyppi::Varaus || tyyppi == vakrityyppi::MuuTyoPalkki) &&
               b->LasketaanLaajuuksiin(nullptr)) {
      // Reservations and other work bring work time alone: they go into the columns for other work
      // and the total, and the teaching sum s is not touched.
      const double m = Koulu->LaskePalkinTyomaaraMinuutit(b, FRajaus, FJakso.get(), false);
      if (m == 0) continue;
      std::unique_ptr<TSafeTList> opet = b->ResurssiListUnique(vakrityyppi::Opettaja);
      for (int t = 0; t < opet->Count(); ++t) {
        auto* ope = dynamic_cast<TOpettaja*>(VakriOlio(opet->Items(t)));
        if (!ope) continue;
        const double mw = ope->LaskePalkinTyomaara(b, m, tmmMuuTyo, false);
        if (mw == 0) continue;
        o += mw;
        if (FTuntiKehysOpe) {
          const double hh = TlJaa(RoundToDecimals(mw / 60.0, 2), w);
          FTuntiKehysOpe->GetColumn(1)->Add(ope->Caption(), hh);
          FTuntiKehysOpe->GetColumn(2)->Add(ope->Caption(), hh);
        }
      }
    }
  }
  if (FTuntiKehysLk) lkSummat.Siirra(FTuntiKehysLk.get());
  if (FTuntiKehysAste) asteSummat.Siirra(FTuntiKehysAste.get());
  // The total is rounded once over all minutes, whereas the teacher rows are rounded bar by bar,
  // so the two can differ slightly. With o = 2700 and w = 0.75 this gives 45 / 0.75 = 60.
  const double oo = TlJaa(RoundToDecimals(o / 60.0, 2), w);
  FTuntiKehys->Add(LocText(6628, QStringLiteral("Opetuksen tuntikehys yhteensä")), s);
  FTuntiKehys->Add(LocText(6629, QStringLiteral("Koko tuntikehys yhteensä")), s + oo);
}

void TVakriTilastoija::LaskeRyhmaKoot() {
  FRyhmaKoko = std::make_unique<TKeskiarvoSummaLaskija>();
  FRyhmaKoko->SetCaption(LocText(6630, QStringLiteral("Keskimääräiset ryhmäkoot")));
  FRyhmaKoko->GetColumn(0)->SetCaption(TlYhteensaLoc());
  FRyhmaKoko->SetTulostaYhteensa(false);
  FRyhmaKoko->SetDesimaalit(2);
  const QString perus = TlPerusopetusLoc();
  const QString erityis = TlErityisLoc();
  // These entries of weight 0 fix the order of the two rows and keep both present even when no
  // student falls into one of them.
  FRyhmaKoko->Add(perus, 0, 0);
  FRyhmaKoko->Add(erityis, 0, 0);
  if (On(ryhmakoottyypeittain)) FRyhmaKokoTyypit = TlKokoLaskija(6632, QStringLiteral("Ryhmäkoot kurssityypeittäin"));
  if (On(ryhmakootasteittain)) FRyhmaKokoAsteet = TlKokoLaskija(6633, QStringLiteral("Ryhmäkoot luokka-asteittain"));
  if (On(ryhmakootopettajittain)) FRyhmaKokoOpe = TlKokoLaskija(6634, QStringLiteral("Ryhmäkoot opettajittain"));
  TTlApu apuTyypit, apuAsteet, apuOpe;

  TSafeTList* palkit = Koulu->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* b = dynamic_cast<TPalkki*>(VakriOlio(palkit->Items(i)));
    if (!b || b->KetjuPrev) continue;
    if (!b->Jakso() && !MurtoIsPositive(b->Vvt())) continue;
    if (!b->IsOpetusta() || !RyhmaKelpaa(b)) continue;
    const double f = Osuus(b);
    if (!(f > 0)) continue;
    TPalkki* p = b->IsVirtSijoitus() ? b->VirtualLink : b;
    // v is the weight of the group size: weekly hours times the share inside the date limit. A
    // group of 20 with v = 3 and one of 10 with v = 1 average (60 + 10) / 4 = 17.5.
    const double v = MurtoToFloat(Koulu->LaskePalkinVvt(b)) * f;
    std::unique_ptr<TSafeTList> opet = p->ResurssiListUnique(vakrityyppi::Opettaja);
    for (int t = 0; t < opet->Count(); ++t) {
      auto* ope = dynamic_cast<TOpettaja*>(VakriOlio(opet->Items(t)));
      if (!ope) continue;
      // The students are summed over the teacher's bars in this chain, so such bars count as one
      // larger group for the teacher.
      TTlOppLkm opeLkm;
      for (int k = 0;; ++k) {
        TPalkki* c = p->ResurssinPalkki(ope, k);
        if (!c) break;
        const int n = c->OppCount(false, true);
        TTlOppLkm lkm;
        lkm.Kaikki = n;
        for (int s = 0; s < n; ++s) {
          TOppilas* opp = c->GetOppilas(s);
          // A student without a main class counts as basic teaching but is missing from the grade
          // rows, as is one whose class has no grade.
          auto* lk = opp ? dynamic_cast<TLuokka*>(opp->MainRyhma()) : nullptr;
          const bool erityis = lk && lk->ErityisLuokka();
          if (erityis)
            lkm.Erityis += 1;
          else
            lkm.Perus += 1;
          if (FRyhmaKokoAsteet && lk && !lk->LkAste().isEmpty())
            apuAsteet.Lisaa(TlAsteLoc(lk->LkAste()), {1, erityis ? 0.0 : 1.0, erityis ? 1.0 : 0.0});
        }
        if (FRyhmaKokoTyypit && n > 0)
          if (TKurssiTyyppi* kt = c->KurssiTyyppi(nullptr, false)) apuTyypit.Lisaa(kt->Caption(), lkm);
        opeLkm.Kaikki += lkm.Kaikki;
        opeLkm.Perus += lkm.Perus;
        opeLkm.Erityis += lkm.Erityis;
      }
      if (FRyhmaKokoOpe && opeLkm.Kaikki > 0) apuOpe.Lisaa(ope->Caption(), opeLkm);
      if (opeLkm.Perus > 0) FRyhmaKoko->Add(perus, opeLkm.Perus, v);
      if (opeLkm.Erityis > 0) FRyhmaKoko->Add(erityis, opeLkm.Erityis, v);
      // The collected rows are handed over and emptied after each teacher; left in place they
      // would be added to the next one as well.
      apuTyypit.Siirra(FRyhmaKokoTyypit.get(), v);
      apuAsteet.Siirra(FRyhmaKokoAsteet.get(), v);
      apuOpe.Siirra(FRyhmaKokoOpe.get(), v);
    }
  }
}

void TVakriTilastoija::LaskeTayttoAste() {
  FTayttoAste = std::make_unique<TKeskiarvoSummaLaskija>();
  FTayttoAste->SetCaption(LocText(6636, QStringLiteral("Tilojen keskimääräinen täyttöaste:")) +
                          RajausTeksti(TayttoastePvat, TayttoasteKloAlk, TayttoasteKloLop));
  FTayttoAste->GetColumn(0)->SetCaption(QStringLiteral("%"));
  std::vector<THuone*> huoneet;
  TSafeTList* lista = Koulu->Huoneet();
  for (int i = 0; i < lista->Count(); ++i) {
    auto* h = dynamic_cast<THuone*>(VakriOlio(lista->Items(i)));
    // Rooms without a seat count are left out, since the count is the divisor further down.
    if (h && h->MaxOppilasMaara() > 0) {
      huoneet.push_back(h);
      // The entry of weight 0 lists the room even if it has no placements, and
      // AsetaYhteensaCaption counts it.
      FTayttoAste->Add(h->Caption(), 0, 0);
    }
  }
  AsetaYhteensaCaption(FTayttoAste.get(), !(On(kaikki) || TilastoParams.Contains(tayttoasteettiloittain)));
  const bool vainOpetus = TilastoParams.Contains(tayttoasteetopetuksesta);
  TVakriKoulutManagerClient* talk = VakriTalk();
  for (THuone* r : huoneet) {
    TSafeTList sijoitukset;
    Koulu->GetSijoitukset(r, &sijoitukset, FPaivat, 0, nullptr, false, nullptr, false, 0, thVakriUser);
    // The same room in the other shared schools, each in its own school.
    std::vector<std::unique_ptr<TSafeTList>> muut;
    if (!TilastoParams.Contains(huomioivainomakoulu) && talk) {
      TToistenKoulujenResurssit toiset;
      talk->FindResurssinKoulut(r, toiset, FPaivat);
      for (const auto& m : toiset) {
        if (!m || !m->Koulu || !m->Resurssit || m->Koulu == Koulu) continue;
        auto l = std::make_unique<TSafeTList>();
        m->Koulu->GetSijoitukset(m->Resurssit.get(), l.get(), FPaivat, 0, nullptr, false, nullptr, false, 0,
                                 thVakriUser);
        for (int i = 0; i < l->Count(); ++i) sijoitukset.Add(l->Items(i));
        // muut keeps each school's list until the room is finished, as its items are still used
        // through sijoitukset below.
        muut.push_back(std::move(l));
      }
    }
    TVakriKoulu* edKoulu = nullptr;
    THuone* huone = nullptr;
    // A set, because a student can come up in several bars of a chain and must still fill one
    // seat.
    std::unordered_set<const void*> opp;
    for (int i = 0; i < sijoitukset.Count(); ++i) {
      auto* p = dynamic_cast<TPalkki*>(VakriOlio(sijoitukset.Items(i)));
      if (!p) continue;
      if (vainOpetus && !p->IsOpetusta()) continue;
      if (!TlPvmKelpaa(TayttoastePvat, p->Paiva())) continue;
      // Touching the window is not enough: with 480 to 600 a placement from 540 to 630 counts, one
      // starting at 600 does not. The third test catches a placement that fills or surrounds the
      // window, which the two strict tests miss.
      if (TayttoasteKloAlk > 0) {
        const int a = p->SijoitusAlkaa();
        const int e = p->SijoitusLoppuu();
        const bool alkuSisalla = a > TayttoasteKloAlk && a < TayttoasteKloLop;
        const bool loppuSisalla = e > TayttoasteKloAlk && e < TayttoasteKloLop;
        const bool kattaa = a <= TayttoasteKloAlk && e >= TayttoasteKloLop;
        if (!alkuSisalla && !loppuSisalla && !kattaa) continue;
      }
      TVakriKoulu* pk = p->Koulu() ? p->Koulu() : Koulu;
      // The room is looked up again only when the school differs from that of the previous
      // placement. In another school the same room is a different object, found by its identifier;
      // when it is not found, the placement is skipped.
      if (pk != edKoulu) {
        edKoulu = pk;
        huone = pk == r->Koulu() || pk == Koulu
                    ? r
                    : dynamic_cast<THuone*>(pk->FindResurssi(r->Tunnistus(), vakrityyppi::Huone));
      }
      if (!huone) continue;
      TPalkki* q = p->IsVirtSijoitus() ? p->VirtualLink : p->FirstPalkki();
      for (int k = 0;; ++k) {
        TPalkki* c = q->ResurssinPalkki(huone, k);
        if (!c) break;
        if (c->IsOpetusta()) {
          const int n = c->OppCount(false, true);
          for (int s = 0; s < n; ++s)
            if (TOppilas* o = c->GetOppilas(s)) opp.insert(o);
        } else {
          TSafeTList* mr = c->MuutResurssit();
          for (int s = 0; s < mr->Count(); ++s) {
            TVakriBaseClass* o = VakriOlio(mr->Items(s));
            if (o && o->Tyyppi() == vakrityyppi::Oppilas) opp.insert(o);
          }
        }
      }
      if (!opp.empty()) {
        // 18 students in a room for 24 give 75. Placements without students are not entered, so
        // they do not lower the average.
        const double aste = static_cast<double>(opp.size()) / r->MaxOppilasMaara() * 100.0;
        FTayttoAste->Add(r->Caption(), aste, MurtoToFloat(pk->LaskePalkinVvt(p)) * Osuus(p));
      }
      opp.clear();
    }
  }
}

void TVakriTilastoija::LaskeKayttoAste() {
  TSijGrid* grid = Koulu->DefaultGrid();
  // Without a grid or a default period arrangement there is nothing to measure against, and the
  // calculator is not created.
  if (!grid || !Koulu->DefaultJaksoJarj()) return;
  FKayttoAste = std::make_unique<TKeskiarvoSummaLaskija>();
  FKayttoAste->SetCaption(LocText(6638, QStringLiteral("Tilojen keskimääräinen käyttöaste:")) +
                          RajausTeksti(KayttoastePvat, KayttoasteKloAlk, KayttoasteKloLop));
  FKayttoAste->GetColumn(0)->SetCaption(QStringLiteral("%"));
  std::vector<THuone*> huoneet;
  TSafeTList* lista = Koulu->Huoneet();
  for (int i = 0; i < lista->Count(); ++i) {
    auto* h = dynamic_cast<THuone*>(VakriOlio(lista->Items(i)));
    if (h && h->MaxKayttoAste() > 0) {
      huoneet.push_back(h);
      FKayttoAste->Add(h->Caption(), 0, 0);
    }
  }
  AsetaYhteensaCaption(FKayttoAste.get(), !(On(kaikki) || TilastoParams.Contains(kayttoasteettiloittain)));
  const bool vainOpetus = TilastoParams.Contains(kayttoasteetopetuksesta);

  struct TTunti {
    int Alkaa, Loppuu;
  };
  std::vector<TTunti> tunnit;
  // koko tells whether the selection covers the whole grid. As soon as one lesson or day is left
  // out, the room's own maximum no longer applies and the capacity is counted from the selected
  // days and lessons.
  bool koko = true;
  if (TSijGridPaiva* pg = grid->PaivaGrid()) {
    for (int i = 0; i < pg->Tunnit()->Count(); ++i) {
      auto* t = VakriOlioAs<TSijGridTunti>(pg->Tunnit(), i);
      if (t->AltEmo()) continue;
      // A lesson has to lie wholly inside the window, unlike the placements in LaskeTayttoAste,
      // where an overlap is enough.
      if (KayttoasteKloAlk != 0 && (t->Alkaa() < KayttoasteKloAlk || t->Loppuu() > KayttoasteKloLop)) {
        koko = false;
        continue;
      }
      tunnit.push_back({t->Alkaa(), t->Loppuu()});
    }
  }
  int d = 0;
  for (int c = 0; c < grid->Paivia(); ++c) {
    if (TlPvmKelpaa(KayttoastePvat, IndexToViikonpaiva(c)))
      ++d;
    else
      koko = false;
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  for (THuone* r : huoneet) {
    // Each week gives its own value for the room, weighted by the number of its dates, so a short
    // week counts less.
    for (const TPvmArray& viikko : FViikot) {
      TSafeTList varaukset;
      // The objects the searches put on the list are deleted here, after the week's count and also
      // before an exception travels on.
      auto vapauta = [&varaukset] {
        for (int i = 0; i < varaukset.Count(); ++i) delete VakriOlio(varaukset.Items(i));
        varaukset.Clear();
      };
      try {
        const TSalliPaallekkaisyys salli = vainOpetus ? SalliVaraukset : EiPaallekkaisyyksia;
        const TPaallekkaisyysHakuParams params{TarkistaVaikkaSalliPaallekkaisyydet};
        Koulu->GetResPaallekkaisyydet(r, &varaukset, viikko, nullptr, -1, nullptr, nullptr, salli, params, nullptr);
        if (!TilastoParams.Contains(huomioivainomakoulu) && talk) {
          TToistenKoulujenResurssit toiset;
          talk->FindResurssinKoulut(r, toiset, viikko);
          for (const auto& m : toiset) {
            if (!m || !m->Koulu || !m->Resurssit || m->Koulu == Koulu) continue;
            m->Koulu->GetResPaallekkaisyydet(m->Resurssit.get(), &varaukset, viikko, nullptr, -1, nullptr, nullptr,
                                             salli, params, nullptr);
          }
        }
        int varattu = 0;
        int paivia = 0;
        // Indexed by weekday 1 to 7, so slot 0 stays unused; TlPvmKelpaa has refused other numbers
        // before the array is read.
        bool nahty[8] = {};
        for (const int32_t pvm : viikko) {
          const int vp = IsoDayOfWeek(pvm);
          if (!TlPvmKelpaa(KayttoastePvat, vp)) continue;
          if (!nahty[vp]) {
            nahty[vp] = true;
            ++paivia;
          }
          for (const TTunti& l : tunnit) {
            for (int i = 0; i < varaukset.Count(); ++i) {
              auto* o = dynamic_cast<TPaallekkaisyys*>(VakriOlio(varaukset.Items(i)));
              if (!o || o->Paiva() != vp || o->PalkkiIdx() == 0 || o->Tyyppi() != 0) continue;
              const int a = o->Alkaa();
              const int e = o->Loppuu();
              if ((a > l.Alkaa && a < l.Loppuu) || (e > l.Alkaa && e < l.Loppuu) || (a <= l.Alkaa && e >= l.Loppuu)) {
                // One hit is enough: varattu counts lessons in use, not reservations, so two
                // reservations on the same lesson do not count twice.
                ++varattu;
                break;
              }
            }
          }
        }
        // With a room maximum of 40 over 5 days, a week with 4 selected days has 40 / 5 * 4 = 32
        // available, and 24 lessons in use are then 75 per cent. If no day of the grid is
        // selected, d is 0 and TlJaa ends the run with its error.
        const double kapasiteetti = koko ? r->MaxKayttoAste() : static_cast<double>(d) * tunnit.size();
        const double kaytettavissa = TlJaa(kapasiteetti, d) * paivia;
        // A week without selected days has nothing available and is left out, which also keeps the
        // division below from a zero divisor.
        if (kaytettavissa > 0)
          FKayttoAste->Add(r->Caption(), varattu / kaytettavissa * 100.0, static_cast<double>(viikko.size()));
      } catch (...) {
        vapauta();
        throw;
      }
      vapauta();
    }
  }
}
