/*
 * Counts the students eating at each of two alternative lunch times per weekday and prints a page
 * for each lesson that has an alternative time. Tulosta runs its own page loop over those lessons
 * and sets Tunti1 and Tunti2, which the heading, the collecting and the tables read. TulostaRunko
 * fills Ruoka1 and Ruoka2, one list per weekday, and then prints either a summary or a table by
 * class. The heading comes before the body not just on paper: it also sets FKaikkiLuokat, which
 * KeraaRuokailijat uses.
 */
#include "vakri/listreports/VakriPrintRuokavuorot.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/reports/VakriPrintTarjotin.h"

namespace {

constexpr TVirtualColor RuokaVaalea = 16772044;

}  // namespace

TVakriRuokavuorotTuloste::TVakriRuokavuorotTuloste() : FTunnit(std::make_unique<TSafeTList>()) {
  SetOlioitaPaperille(0);
  SetHeaderHeightValue(2000);
  SetCaption(LocText(2846, QStringLiteral("Ruokavuorojen opiskelijamäärät")));
  for (auto& l : Ruoka1) l = std::make_unique<TSafeTList>();
  for (auto& l : Ruoka2) l = std::make_unique<TSafeTList>();
  SetTulosteTyyppi(ttVakriRuokavuorot);
  SetTunniste("ruokavuorot");
}

TVakriRuokavuorotTuloste::~TVakriRuokavuorotTuloste() = default;

// Days run from 1 to 7 and are stored from 0, so day 3 is at index 2. An Aika other than 2 gives
// the first time.
const TSafeTList* TVakriRuokavuorotTuloste::Ruokailijat(int Aika, int Paiva) const {
  if (Paiva < 1 || Paiva > 7) return nullptr;
  return (Aika == 2 ? Ruoka2 : Ruoka1)[static_cast<size_t>(Paiva - 1)].get();
}

void TVakriRuokavuorotTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  TCheckBox* c = s->Chk(QStringLiteral("VakriRuokavuorot_Luokittain"));
  KirjoitaOptioLippu(Options, 35, c && c->Checked());
}

void TVakriRuokavuorotTuloste::LueOptiot(const QByteArray& Options) {
  TVakriPerusTaulukkoTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (TCheckBox* c = s ? s->Chk(QStringLiteral("VakriRuokavuorot_Luokittain")) : nullptr)
    c->SetChecked(LueOptioLippu(Options, 35, false));
}

void TVakriRuokavuorotTuloste::LueValintaLomake() {
  TVakriPerusTaulukkoTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  TCheckBox* c = s ? s->Chk(QStringLiteral("VakriRuokavuorot_Luokittain")) : nullptr;
  FLuokittain = c && c->Checked();
}

QString TVakriRuokavuorotTuloste::TuntiAika(const TSijGridTunti* T) const {
  return MinutesToText(T->Alkaa(), QStringLiteral(":"), true) + QStringLiteral("-") +
         MinutesToText(T->Loppuu(), QStringLiteral(":"), true);
}

void TVakriRuokavuorotTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (h && Tunti1 && Tunti2) {
    const bool eka = Tunti1->Alkaa() < Tunti2->Loppuu();
    const int alku = eka ? Tunti1->Alkaa() : Tunti2->Alkaa();
    const int loppu = eka ? Tunti2->Loppuu() : Tunti1->Loppuu();
    // The times are added to the text the base has just written, so Tulosta has to build a new
    // heading grid for each page.
    if (TTulostusCell* c = h->FindCell(0, 0, 0))
      c->SetText(c->Text() + QStringLiteral("  (%1 - %2)").arg(MinutesToText(alku, QStringLiteral(":"), true),
                                                              MinutesToText(loppu, QStringLiteral(":"), true)));
  }
  // Equal counts are taken to mean that all classes are chosen; KeraaRuokailijat then skips its
  // class test, and students without a chosen main class are counted too.
  FKaikkiLuokat = Koulu() && TulOliot()->Count() == Koulu()->Luokat()->Count();
  if (h && !FKaikkiLuokat && !FLuokittain) {
    QStringList l;
    for (int i = 0; i < TulOliot()->Count(); ++i) l << static_cast<TVakriBaseClass*>(TulOliot()->Items(i))->Caption();
    TTulostusCell* c = h->FindCell(4, 0, 0);
    if (!c) c = h->CreateCell(4, 0, 0);
    c->SetText(LocText(15, QStringLiteral("Luokat")) + QStringLiteral(": ") + l.join(QStringLiteral(", ")));
    c->Font()->SetSize(9);
  }
}

void TVakriRuokavuorotTuloste::Tulosta() {
  if (!NaytaValintaLomake(true)) return;
  LueValintaLomake();
  KeraaTulostettavat();
  SeuraavaSivu();
  // The pairs are gathered first so that the loop knows which page is the last.
  std::vector<TSijGridTunti*> sivut;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    auto* t = static_cast<TSijGridTunti*>(FTunnit->Items(i));
    if (t && t->AltTunti()) sivut.push_back(t);
  }
  for (size_t i = 0; i < sivut.size(); ++i) {
    Tunti1 = sivut[i];
    Tunti2 = Tunti1->AltTunti();
    LuoOtsikkoGrid();
    TulostaSivunOtsikko();
    LuoPaaGrid(TSpecialRules{});
    IlmanPaivityksia([this] { TulostaRunko(); });
    const bool viimeinen = i + 1 == sivut.size();
    if (Taulu()) Taulu()->SetKetjuIdx(Taulu()->KetjuIdx() + 1);
    // The last page releases a modal preview and the report with it.
    TulostaSivu(viimeinen);
    // The report may be gone after that call, so the method leaves at once on a local flag and
    // touches no member.
    if (viimeinen) return;
  }
  if (sivut.empty()) IlmoitaTyhjatSivut();
}

bool TVakriRuokavuorotTuloste::OnRuokaTunnilla(TPalkki* Palkki) const {
  bool tunti = false;
  for (int i = 0; i < Palkki->GridTunnit()->Count() && !tunti; ++i) {
    void* t = Palkki->GridTunnit()->Items(i);
    tunti = t == Tunti1 || t == Tunti2;
  }
  if (!tunti) return false;
  // Without a period every date counts.
  if (!Jakso()) return true;
  // Copies are sorted because set_intersection needs both ranges in order and the bar's own dates
  // should stay as they are. Dates {3, 10, 17} and {10, 11} share one, so the bar counts.
  TPvmArray a = Palkki->Paivat, b = Jakso()->Paivat();
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  TPvmArray yhteiset;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(yhteiset));
  return !yhteiset.empty();
}

void TVakriRuokavuorotTuloste::KeraaRuokailijat(TPalkki* Palkki, TSafeTList& Lista) {
  std::unique_ptr<TSafeTList> opp = Palkki->GetOppilaat();
  for (int i = 0; opp && i < opp->Count(); ++i) {
    auto* o = dynamic_cast<TOppilas*>(static_cast<TVakriBaseClass*>(opp->Items(i)));
    if (!o) continue;
    if (!FKaikkiLuokat && TulOliot()->IndexOf(o->MainRyhma()) < 0) continue;
    // Each student counts once per day and time.
    if (Lista.IndexOf(o) < 0) Lista.Add(o);
  }
}

int TVakriRuokavuorotTuloste::LuokanOppilaat(const TSafeTList& Lista, TVakriBaseClass* Luokka) const {
  int n = 0;
  for (int i = 0; i < Lista.Count(); ++i)
    if (static_cast<TOppilas*>(Lista.Items(i))->MainRyhma() == Luokka) ++n;
  return n;
}

void TVakriRuokavuorotTuloste::TulostaRunko() {
  // Emptied for each page, before the early return, so that diners of the previous lesson pair are
  // not counted again.
  for (auto& l : Ruoka1) l->Clear();
  for (auto& l : Ruoka2) l->Clear();
  if (!Koulu() || !Tunti1 || !Tunti2) return;
  TSafeTList* palkit = Koulu()->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    // Only the first bar of a chain is let through, since the loop below walks the rest; starting
    // from later bars too would repeat the work.
    if (!p->IsSijoitus() || p->KetjuPrev || p->Tyyppi() == vakrityyppi::Varaus ||
        p->Tyyppi() == vakrityyppi::MuuTyoPalkki || !OnRuokaTunnilla(p))
      continue;
    const int paiva = p->Paiva();
    if (paiva < 1 || paiva > 7) continue;
    // For a virtual placement the lesson and day come from the placement, but the students from
    // the chain it links to.
    TPalkki* x = p->IsVirtSijoitus() && p->VirtualLink ? p->VirtualLink : p;
    // Each bar of the chain chooses its own list, so one chain can have students at both times.
    for (; x; x = x->KetjuNext)
      KeraaRuokailijat(x, *(x->IsVaihtoehtoinenAika() ? Ruoka2 : Ruoka1)[static_cast<size_t>(paiva - 1)]);
  }
  if (FLuokittain)
    TulostaLuokkaTaulut();
  else
    TulostaYhteenveto();
}

void TVakriRuokavuorotTuloste::TulostaYhteenveto() {
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  g->SetColCount(4);
  g->SetHorizMargin(125);
  const QString otsikot[4] = {LocText(2845, QStringLiteral("Päivä")), TuntiAika(Tunti1), TuntiAika(Tunti2),
                              LocText(24, QStringLiteral("Yhteensä"))};
  for (int c = 0; c < 4; ++c) {
    TTulostusCell* s = g->CreateCell(0, c, 0);
    s->SetText(otsikot[c]);
    s->SetBold(true);
    s->SetBorderBits(4);
    if (c > 0) s->SetHorizAlign(haRight);
  }
  int rivi = 1;
  for (int i = 0; i < 7; ++i) {
    const int paiva = IndexToViikonpaiva(i);
    const TSafeTList* a = Ruokailijat(1, paiva);
    const TSafeTList* b = Ruokailijat(2, paiva);
    // A day without diners takes no row, and rivi stays put so the shading still alternates.
    if (a->Count() == 0 && b->Count() == 0) continue;
    const TVirtualColor tausta = Varjosta() && rivi % 2 == 1 ? RuokaVaalea : 0xFFFFFF;
    // The total adds the two counts: 120 and 95 give 215. A student in both lists is therefore
    // counted twice.
    const QString arvot[4] = {WeekdayName(paiva), QString::number(a->Count()), QString::number(b->Count()),
                              QString::number(a->Count() + b->Count())};
    for (int c = 0; c < 4; ++c) {
      TTulostusCell* s = g->CreateCell(rivi, c, 0);
      s->SetText(arvot[c]);
      s->SetBackColor(tausta);
      if (c > 0) s->SetHorizAlign(haRight);
    }
    ++rivi;
  }
}

void TVakriRuokavuorotTuloste::TulostaLuokkaTaulut() {
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  const int n = TulOliot()->Count();
  // One column for the labels, one per class and one for the total: three classes make five.
  g->SetColCount(n + 2);
  g->SetHorizMargin(125);
  auto luku = [](int x) { return x == 0 ? QString() : QString::number(x); };
  int r = 0;
  bool eka = true;
  for (int i = 0; i < 7; ++i) {
    const int paiva = IndexToViikonpaiva(i);
    const TSafeTList* a = Ruokailijat(1, paiva);
    const TSafeTList* b = Ruokailijat(2, paiva);
    if (a->Count() == 0 && b->Count() == 0) continue;
    if (!eka) LisaaRivi(r, 1000);
    eka = false;
    // r is captured by reference, so a day's second row is the shaded one; the calls have to come
    // before r moves on to the next day.
    auto solu = [&](int Rivi, int Sar, const QString& Teksti, bool Lihava, uint8_t Reunat) {
      TTulostusCell* s = g->CreateCell(Rivi, Sar, 0);
      s->SetText(Teksti);
      s->SetBold(Lihava);
      s->SetBorderBits(Reunat);
      if (Sar > 0) s->SetHorizAlign(haRight);
      if (Rivi == r + 1 && Varjosta()) s->SetBackColor(RuokaVaalea);
      return s;
    };
    solu(r, 0, WeekdayName(paiva), true, 0);
    solu(r + 1, 0, TuntiAika(Tunti1), true, 0);
    solu(r + 2, 0, TuntiAika(Tunti2), true, 0);
    // Edge bits: 1 draws the line above the sums, 8 the line left of the totals, and the corner
    // cell gets both.
    solu(r + 3, 0, LocText(2870, QStringLiteral("Yht.")), true, 1);
    int yht1 = 0, yht2 = 0;
    for (int k = 0; k < n; ++k) {
      auto* lk = static_cast<TVakriBaseClass*>(TulOliot()->Items(k));
      // x and y are one class's diners at the two times: 12 and 15 print as 27 in the bottom row,
      // and a class with none gets blank cells.
      const int x = LuokanOppilaat(*a, lk), y = LuokanOppilaat(*b, lk);
      yht1 += x;
      yht2 += y;
      solu(r, k + 1, lk->Caption(), true, 0);
      solu(r + 1, k + 1, luku(x), false, 0);
      solu(r + 2, k + 1, luku(y), false, 0);
      solu(r + 3, k + 1, luku(x + y), false, 1);
    }
    solu(r, n + 1, LocText(2870, QStringLiteral("Yht.")), true, 8);
    solu(r + 1, n + 1, luku(yht1), false, 8);
    solu(r + 2, n + 1, luku(yht2), false, 8);
    solu(r + 3, n + 1, luku(yht1 + yht2), false, 1 | 8);
    r += 4;
  }
}
