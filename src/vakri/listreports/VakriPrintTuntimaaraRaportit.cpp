/*
 * Builds the hour-count reports: for the page's object it gathers placement chains, prints a row
 * per chain that has minutes, then a total row, and puts summary tables in the footer. A shared
 * base does the work, and the subclasses for classes, students, rooms, staff and other resources
 * choose the object list, the column set and whether the resource columns are width-limited.
 * TulostaRunko zeroes the page sums and then fills both them and the summary calculators.
 * TulostaAlatunniste reads them, so it has to run after the body of the same page. The page-run
 * hooks create and drop a lookup memory that the chain search uses while pages are being made.
 */
#include "vakri/listreports/VakriPrintTuntimaaraRaportit.h"

#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

constexpr TVirtualColor TtVarjo = 0xFFEBCC;
constexpr TVirtualColor TtValkoinen = 0xFFFFFF;

// A missing page or an unknown box name reads as unticked, so callers need no null check of their
// own.
bool TtRasti(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
  return c && c->Checked();
}

// Differs from TtRasti in that a ticked but disabled box counts as off; used where the tick
// decides what is printed rather than what is saved.
bool TtRastiSallittu(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
  return c && c->Checked() && c->Enabled();
}

void TtAsetaRasti(TTulostusVakriSivu* s, const char* Nimi, bool Arvo) {
  if (TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr) c->SetChecked(Arvo);
}

void TtSalli(TTulostusVakriSivu* s, const char* Nimi, bool Arvo) {
  if (TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr) c->SetEnabled(Arvo);
}

bool TtSallittu(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
  return c && c->Enabled();
}

// One saved tick box: Paikka is its position in the option string, Nimi the box's name on the
// page, and Oletus the default handed to the reader of the flag. Writing and reading both walk the
// same tables, so a new box needs only a new entry with a position of its own.
struct TTtOptio {
  int Paikka;
  const char* Nimi;
  bool Oletus;
};
// The hour counts' positions in the school's option string.
const TTtOptio TuntimaaraOptiot[] = {
    {189, "VakriTuntimaarat_MuutKoulut", false}, {190, "VakriTuntimaarat_KTyypit", false},
    {191, "VakriTuntimaarat_STyypit", false},    {192, "VakriTuntimaarat_Ov", false},
    {193, "VakriTuntimaarat_VainHuomioitavat", false}, {194, "VakriTuntimaarat_Tunnisteet", true},
    {132, "VakriTuntimaarat_Opettajat", false},  {133, "VakriTuntimaarat_Huoneet", false},
    {229, "VakriTuntimaarat_Koko", true},        {232, "VakriTuntimaarat_Luokat", true},
};
// The summary boxes default to the state their print box was just given.
const TTtOptio TuntimaaraYhteenvedot[] = {
    {225, "VakriYhteenveto_Tunnisteet", false},
    {226, "VakriYhteenveto_KTyypit", false},
    {227, "VakriYhteenveto_STyypit", false},
};
// Runs parallel to TuntimaaraYhteenvedot: entry i names the print box whose state is the default
// of summary box i. The two arrays must keep the same length and order, because LueOptiot indexes
// both with one counter.
const char* const TuntimaaraYhteenvetojenPrintit[] = {"VakriTuntimaarat_Tunnisteet", "VakriTuntimaarat_KTyypit",
                                                     "VakriTuntimaarat_STyypit"};

// The column order is a contract: TulostaRunko adds minutes to column 0 and weekly hours to column
// 1 by index, and the percent column is computed from column 0. The object is returned as a raw
// pointer and nothing here keeps it, so the receiver takes it over.
template <class Summa, class Desimaali>
TCustomSummaLaskija* TtLuoLaskija(const QString& Otsikko) {
  auto* l = new TCustomSummaLaskija();
  l->SetCaption(Otsikko);
  l->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  l->CreateColumn(new Summa(), LocText(24, QStringLiteral("Yhteensä")), -1)->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  l->CreateColumn(new Desimaali(), LocText(3067, QStringLiteral("Vvt")), -1);
  l->CreateProcentColumn(0, -1);
  return l;
}

// Caption texts, read once per page.
QString TtRyhmat() { return LocText(29, QStringLiteral("Ryhmät")); }
// These texts serve as column keys as well as headings: LisaaOtsikot stores them in FCaptions, and
// TulostaKetjuSolu and TulostaRunko find their column by comparing against them. Fetching a
// heading in any other way would leave its cells empty.
QString TtKesto() { return LocText(10268, QStringLiteral("Kesto")); }
QString TtLuokasta() { return LocText(2842, QStringLiteral("Luokasta")); }
QString TtLuokat() { return LocText(15, QStringLiteral("Luokat")); }
QString TtKoko() { return LocText(61, QStringLiteral("Koko")); }
QString TtOpettaja() { return LocText(8, QStringLiteral("Opettaja")); }
QString TtOpetustila() { return LocText(127, QStringLiteral("Opetustila")); }
QString TtKurssiTyyppi() { return LocText(93, QStringLiteral("Kurssityyppi")); }
QString TtSijoitusTyyppi() { return LocText(138, QStringLiteral("Sijoitustyyppi")); }
QString TtTunniste() { return LocText(2807, QStringLiteral("Tunniste")); }
QString TtTuntimaara() { return LocText(214, QStringLiteral("Tuntimäärä")); }
QString TtKoulu() { return LocText(11037, QStringLiteral("Koulu")); }

}  // namespace

// At most two decimals, with trailing zeros dropped: 2.50 is shown with one decimal and 3.00 with
// none.
QString TuntimaaraDesimaalit(double Arvo) { return FormatFloat(QStringLiteral("0.##"), Arvo); }

// ---------------------------------------------------------------------------
// The common hour-count report

TVakriTuntimaaratTuloste::TVakriTuntimaaratTuloste() : FCaptions(std::make_unique<TSafeStringList>()) {
  SetHeaderHeightValue(2100);
  SetParentTunniste("tyosuunnitelma");
  SetTulArkistoEnabled(true);
  FTulostaVainHuomioitavat = false;
  // The three calculators are made once per report and reused from page to page; the body adds to
  // them and the footer clears them after printing.
  FKTSummaLaskija = TtLuoLaskija<TKurssiTyyppiSummaColumn, TKurssiTyyppiDesimalSummaColumn>(
      LocText(2837, QStringLiteral("Tunnit kurssityypeittäin")));
  FSTSummaLaskija = TtLuoLaskija<TSijTyyppiSummaColumn, TSijTyyppiDesimalSummaColumn>(
      LocText(2862, QStringLiteral("Tunnit sijoitustyypeittäin")));
  FKPSummaLaskija = TtLuoLaskija<TLaskuTunnisteSummaColumn, TLaskuTunnisteDesimalSummaColumn>(
      LocText(2836, QStringLiteral("Tunnit tunnisteittain")));
  FKPSummaLaskija->SetHuomioiTyhjat(true);
  // The object is looked up when the calculator asks, not when the report is built, so one
  // calculator follows the report from page to page. The lambda holds this, so the calculator must
  // not call it after the report is gone.
  FKPSummaLaskija->OnGetTulostettava = [this](TObject*) { return TulOlio(); };
}

// Lookups shared by the pages of one print run: the resource index handed to the chain search and
// the classes already found for bars. It exists only between SivutAlkavat and SivutPaattyivat.
struct TVakriTuntimaaratTuloste::TSivujenMuisti {
  TVakriResurssiHakemisto Hakemisto;
  std::unique_ptr<TPalkkienLuokatMuisti> Luokat;
  uint64_t Sukupolvi = 0;
  // The classes found since the last change of the school.
  TPalkkienLuokatMuisti* LuokatNyt(const TVakriKoulu* K) {
    // The list caches' generation number tells whether the school has changed; without a school or
    // caches it counts as 0.
    const uint64_t s = K && K->ListCaches() ? K->ListCaches()->Sukupolvi() : 0;
    // A changed generation replaces the whole memory. If it was built at generation 7 and the
    // caches now say 8, a new empty one is made and 8 is remembered; at 7 again the same one is
    // returned. The pointer handed out earlier is invalid after a replacement, so it should be
    // fetched anew for each page.
    if (!Luokat || s != Sukupolvi) {
      Luokat = std::make_unique<TPalkkienLuokatMuisti>();
      Sukupolvi = s;
    }
    return Luokat.get();
  }
};

// Defined here and not in the class, since destroying FSivut needs the full TSivujenMuisti type.
TVakriTuntimaaratTuloste::~TVakriTuntimaaratTuloste() = default;

void TVakriTuntimaaratTuloste::SivutAlkavat() {
  TVakriCustomTuntimaaratTuloste::SivutAlkavat();
  FSivut = std::make_unique<TSivujenMuisti>();
}

void TVakriTuntimaaratTuloste::SivutPaattyivat() {
  // The memory goes before the base class ends the run; from here on the chain search works
  // without it, as it also does when a page is made outside a run.
  FSivut.reset();
  TVakriCustomTuntimaaratTuloste::SivutPaattyivat();
}

// Saves the tick itself even if the box is disabled, so a choice barred for one object type is
// still stored. LueValintaLomake is where a disabled box is treated as off.
void TVakriTuntimaaratTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTuntimaaratTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TTtOptio& o : TuntimaaraOptiot) KirjoitaOptioLippu(Options, o.Paikka, TtRasti(s, o.Nimi));
  for (const TTtOptio& o : TuntimaaraYhteenvedot) KirjoitaOptioLippu(Options, o.Paikka, TtRasti(s, o.Nimi));
}

void TVakriTuntimaaratTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTuntimaaratTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // This loop must come first: the summary loop below takes the freshly set print boxes as its
  // defaults.
  for (const TTtOptio& o : TuntimaaraOptiot) TtAsetaRasti(s, o.Nimi, LueOptioLippu(Options, o.Paikka, o.Oletus));
  for (size_t i = 0; i < std::size(TuntimaaraYhteenvedot); ++i) {
    const TTtOptio& o = TuntimaaraYhteenvedot[i];
    // If the option string holds no flag for the summary, the box follows its print box: with
    // VakriTuntimaarat_KTyypit just ticked, VakriYhteenveto_KTyypit is ticked too.
    TtAsetaRasti(s, o.Nimi, LueOptioLippu(Options, o.Paikka, TtRasti(s, TuntimaaraYhteenvetojenPrintit[i])));
  }
}

void TVakriTuntimaaratTuloste::AlustaValintaLomake() {
  TVakriCustomTuntimaaratTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  const int t = TulostettavaTyyppi();
  const bool opp = t == vakrityyppi::Oppilas, lk = t == vakrityyppi::Luokka;
  // Boxes are barred where the column would make no sense for the printed type: a teacher's report
  // has no teacher column and a room's no room column. Only the enabled state changes here; the
  // ticks stay as they were.
  TtSalli(s, "VakriTuntimaarat_Tunnisteet", !(opp || lk));
  TtSalli(s, "VakriTuntimaarat_Luokat", !(opp || lk));
  TtSalli(s, "VakriTuntimaarat_MuutKoulut", !lk);
  TtSalli(s, "VakriTuntimaarat_Opettajat", t != vakrityyppi::Opettaja);
  TtSalli(s, "VakriTuntimaarat_Huoneet", t != vakrityyppi::Huone);
  TtSalli(s, "VakriTuntimaarat_Koko", !opp);
  // Copies the state set at the top of this method, so it must stay after that line.
  TtSalli(s, "VakriYhteenveto_Tunnisteet", TtSallittu(s, "VakriTuntimaarat_Tunnisteet"));
}

void TVakriTuntimaaratTuloste::LueValintaLomake() {
  TVakriCustomTuntimaaratTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  FTulostaOpe = TtRastiSallittu(s, "VakriTuntimaarat_Opettajat");
  FTulostaHne = TtRastiSallittu(s, "VakriTuntimaarat_Huoneet");
}

TTulostusCell* TVakriTuntimaaratTuloste::Solu(int Rivi, int Sarake) {
  TTulostusGrid* g = MainGrid();
  // Only grows the grid. The column count has to cover Sarake before the cell is looked up or
  // created; an existing cell is returned with its content, so calling this twice for one place is
  // harmless.
  if (g->ColCount() < Sarake + 1) g->SetColCount(Sarake + 1);
  TTulostusCell* c = g->FindCell(Rivi, Sarake, 0);
  return c ? c : g->CreateCell(Rivi, Sarake, 0);
}

// Bars are gathered first from this school and then, if asked, from others, into one list that
// KeraaKetjut turns into chains. The chains belong to the caller, and the returned list does not
// free them itself; TulostaRunko does that.
std::unique_ptr<TSafeTList> TVakriTuntimaaratTuloste::KeraaSivunKetjut(bool MyosMuutTyot) {
  TSafeTList palkit;
  // Whole chains only: without options the search would also take the
  // courses a class's students only chose and its grade's empty groups.
  const TRyhmaHakuParams koko{KokoPalkki};
  // MyosMuutTyot widens the search to work other than teaching. The index is passed only during a
  // page run; otherwise the search gets null.
  Koulu()->GetRyhmiteltavat(TulOliot(), &FJaksot, &palkit, true, MyosMuutTyot, MyosMuutTyot, true, FMuutKoulut, koko, 0,
                            FSivut ? &FSivut->Hakemisto : nullptr);
  bool muutKoulut = false;
  if (FMuutKoulut)
    if (TVakriKoulutManagerClient* talk = VakriTalk()) {
      TToistenKoulujenResurssit toiset;
      // Finds which other schools hold the same resources on the days of the chosen periods.
      talk->FindResurssienKoulut(TulOliot(), toiset, JaksojenPaivat(&FJaksot, false));
      for (const auto& t : toiset)
        if (t && t->Koulu && t->Koulu != Koulu() && t->Resurssit) {
          // The own school is skipped above because its bars are already in the list and would be
          // counted twice. The search runs on the other school's own resource objects, without the
          // index, which serves this school's searches.
          t->Koulu->GetRyhmiteltavat(t->Resurssit.get(), &FJaksot, &palkit, true, MyosMuutTyot, MyosMuutTyot, true,
                                     false, koko, 0);
          muutKoulut = true;
        }
    }
  // The classes are kept only as long as this school's caches tell its
  // changes: not for other schools' bars.
  return KeraaKetjut(&palkit, FTulOlio, FSivut && !muutKoulut ? FSivut->LuokatNyt(Koulu()) : nullptr);
}

void TVakriTuntimaaratTuloste::TulostaRunko() {
  // Zeroed before any early return, so a page without chains leaves the footer with zero sums, and
  // the planned-hours table is then not printed.
  FSummaMinuutit = FJaksotettuMinuutit = FSijoitettuMinuutit = 0;
  FSummaVvt = 0;
  TTulostusGrid* g = MainGrid();
  if (!g || !Koulu()) return;
  g->SetHorizMargin(125);
  AlustaJaksot();
  // Kept for the rest of the page: the chain search, the cells and later the footer all read it.
  FTulOlio = TulOlio();
  if (!FTulOlio) return;
  const int tyyppi = FTulOlio->Tyyppi();
  const bool myosMuutTyot = tyyppi != vakrityyppi::Oppilas && tyyppi != vakrityyppi::Luokka;
  std::unique_ptr<TSafeTList> ketjut = KeraaSivunKetjut(myosMuutTyot);
  // Frees the chains on every way out, early returns included. It is declared after ketjut and
  // therefore destroyed before it, while the list it walks still exists.
  struct Vapauta {
    TSafeTList* L;
    ~Vapauta() {
      for (int i = 0; i < L->Count(); ++i) delete static_cast<TPalkkiKetju*>(L->Items(i));
      L->Clear();
    }
  } vapauta{ketjut.get()};
  if (ketjut->Count() == 0) return;

  // Fills FCaptions, whose count and order decide the columns below; n must be read after this
  // call.
  LuoSarakeOtsikot();
  const int n = FCaptions->Count();
  g->SetColCount(std::max(1, n));
  int r = 0;
  auto* luokka = dynamic_cast<TLuokka*>(FTulOlio);
  if (luokka) {
    TTulostusCell* c = LisaaRivi(r, TekstinKorkeusMm(2));
    c->SetText(Format(LocText(2843, QStringLiteral("Opiskelijoita yhteensä: %d")), {luokka->OppilasLkm()}));
    c->SetVertAlign(vaTop);
  }
  const QString kesto = TtKesto(), tuntimaara = TtTuntimaara(), koulu = TtKoulu();
  int kestoSarake = -1, tuntimaaraSarake = -1;
  for (int i = 0; i < n; ++i) {
    const QString otsikko = FCaptions->Strings(i);
    TTulostusCell* c = Solu(r, i);
    c->SetText(otsikko);
    c->SetBold(true);
    c->SetBorderBits(4);
    // The first column and the school column are left without this limit; the others may wrap to
    // several lines within it.
    if (i > 0 && otsikko != koulu) {
      c->Col()->SetMaxWidth(5000);
      c->Col()->SetMultiLine(true);
    }
    // The positions are remembered for the total row. A column that was not chosen stays at -1,
    // which no loop index equals, so its total is simply not written.
    if (otsikko == kesto) kestoSarake = i;
    if (otsikko == tuntimaara) tuntimaaraSarake = i;
    c->SetHorizAlign(otsikko == kesto || otsikko == tuntimaara ? haRight : haLeft);
  }
  ++r;

  TVakriBaseClass* jarj = Koulu()->DefaultJaksoJarjTaiEka();
  auto* res = dynamic_cast<TResurssi*>(FTulOlio);
  // Number of teaching weeks, used as the divisor of the weekly hours; it may be zero, hence the W
  // > 0 tests.
  const double W = OpetusViikot(FTulOlio);
  for (int i = 0; i < ketjut->Count(); ++i) {
    auto* k = static_cast<TPalkkiKetju*>(ketjut->Items(i));
    // Student and class pages count teaching only, so a chain of other work is left out of rows
    // and sums alike.
    if (!k->IsOpetusta() && !myosMuutTyot) continue;
    double summa = 0;
    std::unique_ptr<TSafeTList> palkit = k->JaksoPalkit();
    for (int j = 0; j < palkit->Count(); ++j) {
      auto* p = static_cast<TPalkki*>(palkit->Items(j));
      double m = PalkinMinuutit(p, jarj);
      // For resources the object itself can adjust a bar's minutes, and the adjusted value goes
      // into all the sums below.
      if (myosMuutTyot && FTulostaVainHuomioitavat && res) m = res->LaskePalkinTuntimaara(p, m);
      summa += m;
      // A placed bar counts as both placed and assigned to a period. Bars of 90 placed minutes, 45
      // in a period only and 30 in neither give 90 placed, 135 in periods and 165 in all.
      if (p->IsSijoitus()) FSijoitettuMinuutit += m;
      if (p->IsJaksotus() || p->IsSijoitus()) FJaksotettuMinuutit += m;
    }
    // A chain without minutes gets no row and no place in the summaries, and r does not advance,
    // so the shading keeps alternating without a gap.
    if (!(summa > 0)) continue;
    // Without teaching weeks the weekly hours have no value.
    auto lisaa = [&](bool Paalla, TCustomSummaLaskija* l) {
      if (!Paalla || !l) return;
      l->GetColumn(0)->Add(k, summa);
      // Minutes to hours per teaching week: 4560 minutes over 38 weeks is 4560 / 60 / 38 = 2.
      if (W > 0) l->GetColumn(1)->Add(k, summa / 60.0 / W);
    };
    lisaa(FYhtVetoKT, FKTSummaLaskija);
    lisaa(FYhtVetoST, FSTSummaLaskija);
    lisaa(FYhtVetoKP, FKPSummaLaskija);
    const double ov = k->IsOpetusta() ? MurtoToFloat(k->OvYhteensa(&FJaksot)) : 0.0;
    const TVirtualColor vari = Varjosta() && r % 2 == 1 ? TtVarjo : TtValkoinen;
    // The row shows rounded values while the sums below take the unrounded ones. Three chains of
    // 1/3 each print 0.33, and their total prints 1 instead of 0.99.
    TulostaKetjuRivi(k, TuntimaaraMinuutit(summa), RoundToDecimals(ov, 2), r, vari);
    FSummaVvt += ov;
    FSummaMinuutit += summa;
    // Advances only after a printed row, so after the loop r is the free row for the totals.
    ++r;
  }

  const int32_t yhteensa = TuntimaaraMinuutit(FSummaMinuutit);
  if (yhteensa > 0) {
    for (int i = 0; i < n; ++i) {
      TTulostusCell* c = Solu(r, i);
      c->SetBold(true);
      c->SetBorderBits(1);
      c->SetVertAlign(vaTop);
      if (i == 0) c->SetText(LocText(24, QStringLiteral("Yhteensä")));
      // Sums the extent column from FSummaVvt, which gathers the chains' ov values; despite its
      // name it has no part in the weekly hours of the summaries.
      if (i == kestoSarake) {
        c->SetText(TuntimaaraDesimaalit(FSummaVvt));
        c->SetHorizAlign(haRight);
      }
      if (i == tuntimaaraSarake) {
        c->SetText(MinuutitToStr(yhteensa, true));
        c->SetHorizAlign(haRight);
      }
    }
    // The row exists because Solu has just made its cells. Automatic height is turned off so that
    // the fixed height stays.
    TTulostusRow* rivi = g->FindRow(r);
    rivi->SetAutoHeight(false);
    rivi->SetHeight(700);
  }
}

// The heading text picks what the cell shows, so the column order can change freely in
// LisaaOtsikot. Two headings with equal text would both get the content of the branch tested
// first. An unknown heading gives an empty cell that still has its background colour.
void TVakriTuntimaaratTuloste::TulostaKetjuSolu(int Sarake, const QString& Otsikko, TPalkkiKetju* Ketju,
                                                int32_t Minuutit, double Ov, int32_t Rivi, TVirtualColor Vari,
                                                bool RajaaResurssit) {
  TTulostusCell* c = Solu(Rivi, Sarake);
  c->SetBackColor(Vari);
  QString t;
  // Zero means no width limit; numbers and short texts leave it so.
  int raja = 0;
  bool oikea = false;
  if (Otsikko == TtRyhmat()) {
    t = Ketju->Caption(true, false, false);
    raja = 10000;
  } else if (Otsikko == TtKesto()) {
    // A chain without extent leaves the cell empty instead of showing 0.
    if (Ov > 0) t = TuntimaaraDesimaalit(Ov);
    oikea = true;
  } else if (Otsikko == TtLuokasta()) {
    // The cast gives null for anything but a class; LisaaOtsikot adds this heading for class pages
    // only.
    t = QString::number(Ketju->KetjunOppilaatCount(dynamic_cast<TLuokka*>(FTulOlio), false));
    oikea = true;
  } else if (Otsikko == TtLuokat()) {
    t = Ketju->LkCaption(true, QStringLiteral("/"));
    raja = 10000;
  } else if (Otsikko == TtKoko()) {
    t = Ketju->RyhmaKootCaption(true, false);
  } else if (Otsikko == TtOpettaja()) {
    t = Ketju->ResCaption(vakrityyppi::Opettaja, true, nullptr, true);
    if (RajaaResurssit) raja = 10000;
  } else if (Otsikko == TtOpetustila()) {
    t = Ketju->ResCaption(vakrityyppi::Huone, true, nullptr, true);
    if (RajaaResurssit) raja = 10000;
  } else if (Otsikko == TtKurssiTyyppi()) {
    t = Ketju->TyypitCaption(ktKurssityyppi, true);
    raja = 10000;
  } else if (Otsikko == TtSijoitusTyyppi()) {
    t = Ketju->TyypitCaption(ktSijoitustyyppi, true);
    raja = 10000;
  } else if (Otsikko == TtTunniste()) {
    t = Ketju->LaskutunnisteetCaption(TVakriLaskuTunnisteet{all}, true, QStringLiteral("\r\n"), true);
  } else if (Otsikko == TtTuntimaara()) {
    t = MinuutitToStr(Minuutit, true);
    oikea = true;
  } else if (Otsikko == TtKoulu()) {
    // Filled only for chains of another school, so an empty cell means the report's own school.
    if (Ketju->IsToisenKoulunKetju() && Ketju->Koulu()) t = Ketju->Koulu()->Kuvaus();
    raja = 10000;
  }
  c->SetText(t);
  c->SetHorizAlign(oikea ? haRight : haLeft);
  if (raja > 0) RajoitaSarakeLeveys(c, raja);
}

// The order of the Add calls is the column order on paper. The group and hour columns are always
// present, which guarantees at least two columns; Laji limits the class, size and identifier
// columns to the pages where they apply.
void TVakriTuntimaaratTuloste::LisaaOtsikot(TLaji Laji) {
  FCaptions->Clear();
  FCaptions->Add(TtRyhmat());
  if (FTulostaOv) FCaptions->Add(TtKesto());
  if (Laji == TLaji::Luokka && FTulostaRyhmaKoot) FCaptions->Add(TtLuokasta());
  if (Laji == TLaji::Resurssi && FTulostaLk) FCaptions->Add(TtLuokat());
  if (Laji == TLaji::Resurssi && FTulostaRyhmaKoot) FCaptions->Add(TtKoko());
  if (FTulostaOpe) FCaptions->Add(TtOpettaja());
  if (FTulostaHne) FCaptions->Add(TtOpetustila());
  if (FTulKT) FCaptions->Add(TtKurssiTyyppi());
  if (FTulST) FCaptions->Add(TtSijoitusTyyppi());
  if (Laji == TLaji::Resurssi && FTulKP) FCaptions->Add(TtTunniste());
  FCaptions->Add(TtTuntimaara());
  if (FMuutKoulut) FCaptions->Add(TtKoulu());
}

void TVakriTuntimaaratTuloste::TulostaAlatunniste() {
  TTulostusTauluSelkar* t = Taulu();
  TTulostusGrid* m = MainGrid();
  TTulostusGrid* g = t ? t->FooterGrid() : nullptr;
  if (!g || !m) return;
  // Works on a copy of the grid's current rules, so those already set are kept when the two footer
  // rules are added.
  TSpecialRules sr = m->SpecialRules();
  sr.Include(RelativeFromFooter);
  sr.Include(LiftFooter);
  m->SetSpecialRules(sr);
  m->SetMarginFromFooter(500);
  TVirtualPrinter* vp = VPrinter();
  g->SetLeft(LeftMarg());
  g->SetWidth((vp ? vp->PageWidthmm() : 21000) - LeftMarg());
  g->SetHorizMargin(125);
  g->SetVertMargin(30);
  g->SetColCount(10);
  g->SetAutoHeight(true);
  // Column 4 is a fixed gap between the tables: the left one uses columns 0 to 3 at most and the
  // right one starts at column 5.
  g->Column(4)->SetWidth(1000);
  g->Column(4)->SetAutoWidth(false);

  TVakriBaseClass* olio = FTulOlio;
  auto* luokka = dynamic_cast<TLuokka*>(olio);
  // Only a class has a target. It is scaled by the share of the chosen periods: a yearly target of
  // 6000 minutes and a share of 0.5 give 3000.
  double tavoite = 0;
  if (luokka)
    tavoite = TuntimaaraMinuutit(luokka->Tuntimaara()->Tavoite()->Yhteensa() * JaksojenOsuus(&FJaksot));
  const bool onTavoite = tavoite > 0;
  const double W = OpetusViikot(olio);
  TPrintSummaTulostaja tulostaja;
  tulostaja.SetGrid(g);
  tulostaja.SetVarjosta(Varjosta());
  // Without teaching weeks the weekly-hours cells of a table stay empty.
  auto tyhjennaVvt = [&](int Sarake, int Alku) {
    if (W > 0) return;
    // Starts one row below Alku, leaving the table's first row as it is. It uses the printer's
    // current Row(), so it must be called right after the table is printed.
    for (int r = Alku + 1; r < tulostaja.Row(); ++r)
      if (TTulostusCell* c = g->FindCell(r, Sarake, 0)) c->SetText(QString());
  };
  int L = 0;
  int sarake = 0;
  const int32_t suunniteltu = TuntimaaraMinuutit(FSummaMinuutit);
  // Students get no planned-hours table, nor does a page whose sum is zero.
  if (FSummaMinuutit > 0 && olio && olio->Tyyppi() != vakrityyppi::Oppilas) {
    TCustomSummaLaskija s;
    s.SetCaption(LocText(2852, QStringLiteral("Lukuvuoden suunnitellut tunnit")));
    s.SetTulostusMoodi(TTulostusMoodi::tmMinutes);
    s.SetTulostaYhteensa(false);
    s.CreateColumn(new TCustomMinutesSummaColumn(), LocText(24, QStringLiteral("Yhteensä")), -1);
    s.CreateColumn(new TCustomDesimalSummaColumn(), LocText(3067, QStringLiteral("Vvt")), -1);
    if (onTavoite) s.CreateColumn(new TCustomProcentSummaColumn(), QStringLiteral("%"), -1);
    auto rivi = [&](const QString& Nimi, double Minuutit) {
      s.GetColumn(0)->Add(Nimi, Minuutit);
      s.GetColumn(1)->Add(Nimi, W > 0 ? Minuutit / 60.0 / W : 0.0);
      // The share is a fraction of the target: with a target of 6000 and 5400 planned the row gets
      // 0.9, and the difference row gets -600 minutes and -0.1. Guarded by onTavoite, so there is
      // no division by zero.
      if (onTavoite) s.GetColumn(2)->Add(Nimi, Minuutit / tavoite);
    };
    if (onTavoite) rivi(LocText(8369, QStringLiteral("Tavoite")), tavoite);
    rivi(LocText(2850, QStringLiteral("Suunniteltu")), suunniteltu);
    if (FJaksotettuMinuutit != FSummaMinuutit)
      rivi(QStringLiteral(" - ") + LocText(2849, QStringLiteral("Jaksotettu")), TuntimaaraMinuutit(FJaksotettuMinuutit));
    // Like the row above it, shown only when it differs from the planned sum; fully placed hours
    // leave just the planned row.
    if (FSijoitettuMinuutit != FSummaMinuutit)
      rivi(QStringLiteral(" - ") + LocText(3822, QStringLiteral("Sijoitettu")), TuntimaaraMinuutit(FSijoitettuMinuutit));
    if (onTavoite) rivi(LocText(2848, QStringLiteral("Vaje/ylitys")), suunniteltu - tavoite);
    // The calculator s lives only in this block, so every later table sets its own calculator
    // before printing.
    tulostaja.SetLaskija(&s);
    if (tulostaja.Tulosta(0, 0)) {
      tyhjennaVvt(2, 0);
      L = tulostaja.Row();
      // Moves the next table to the right side only if this one was printed; otherwise the
      // identifier table takes the left edge.
      sarake = 5;
    }
  }
  if (FTulKP && FKPSummaLaskija) {
    FKPSummaLaskija->Sort();
    tulostaja.SetLaskija(FKPSummaLaskija);
    if (tulostaja.Tulosta(sarake, 0)) {
      tyhjennaVvt(sarake + 2, 0);
      L = std::max(L, tulostaja.Row());
    }
    // Cleared after printing, so the next page's object starts from zero.
    FKPSummaLaskija->Clear();
  }
  // L is the row below the taller of the two upper tables, and a spacer row is added there. If
  // neither was printed L stays 0 and the lower tables start at the top of the footer.
  if (L > 0) LisaaRivi(L, 500, g);
  sarake = 0;
  if (FKTSummaLaskija) {
    FKTSummaLaskija->Sort();
    tulostaja.SetLaskija(FKTSummaLaskija);
    if (tulostaja.Tulosta(0, L)) {
      tyhjennaVvt(2, L);
      sarake = 5;
    }
    FKTSummaLaskija->Clear();
  }
  if (FSTSummaLaskija) {
    FSTSummaLaskija->Sort();
    tulostaja.SetLaskija(FSTSummaLaskija);
    // The weekly hours are the third column of a table, hence sarake + 2: column 2 on the left,
    // column 7 on the right.
    if (tulostaja.Tulosta(sarake, L)) tyhjennaVvt(sarake + 2, L);
    FSTSummaLaskija->Clear();
  }
}

// ---------------------------------------------------------------------------
// Classes and students

TVakriLuokanTuntimaaratTuloste::TVakriLuokanTuntimaaratTuloste() {
  SetCaption(LocText(3372, QStringLiteral("Luokan tuntimäärät")));
  SetTunniste("lktuntimaarat");
  SetTulosteTyyppi(ttVakriLkTuntimaarat);
  SetTulostettavaTyyppi(vakrityyppi::Luokka);
  FTulostaKP = false;
}

void TVakriLuokanTuntimaaratTuloste::TaytaTulostettavat() {
  if (Koulu()) TaytaValintaLista(Koulu()->Luokat());
}

void TVakriLuokanTuntimaaratTuloste::LuoSarakeOtsikot() { LisaaOtsikot(TLaji::Luokka); }

// The last argument limits the width of the teacher and room columns too; the other reports pass
// false and let them grow.
void TVakriLuokanTuntimaaratTuloste::TulostaKetjuRivi(TPalkkiKetju* Ketju, int32_t Minuutit, double Ov, int32_t Rivi, TVirtualColor Vari) {
  for (int i = 0; i < FCaptions->Count(); ++i)
    TulostaKetjuSolu(i, FCaptions->Strings(i), Ketju, Minuutit, Ov, Rivi, Vari, true);
}

TVakriOppilaanTuntimaaratTuloste::TVakriOppilaanTuntimaaratTuloste() {
  SetCaption(LocText(6848, QStringLiteral("Opiskelijan tuntimäärät")));
  SetTunniste("opptuntimaarat");
  SetTulosteTyyppi(ttVakriOppTuntimaarat);
  SetTulostettavaTyyppi(vakrityyppi::Oppilas);
  FTulostaKP = false;
}

void TVakriOppilaanTuntimaaratTuloste::TaytaTulostettavat() {
  if (Koulu()) TaytaValintaLista(Koulu()->Oppilaat());
}

void TVakriOppilaanTuntimaaratTuloste::LuoSarakeOtsikot() { LisaaOtsikot(TLaji::Oppilas); }

void TVakriOppilaanTuntimaaratTuloste::TulostaKetjuRivi(TPalkkiKetju* Ketju, int32_t Minuutit, double Ov, int32_t Rivi, TVirtualColor Vari) {
  for (int i = 0; i < FCaptions->Count(); ++i)
    TulostaKetjuSolu(i, FCaptions->Strings(i), Ketju, Minuutit, Ov, Rivi, Vari, false);
}

// ---------------------------------------------------------------------------
// Rooms, staff and other resources

TVakriResurssinTuntimaaratTuloste::TVakriResurssinTuntimaaratTuloste() {
  SetCaption(LocText(2861, QStringLiteral("Tuntimäärät")));
  SetTunniste("restuntimaarat");
}

void TVakriResurssinTuntimaaratTuloste::TaytaTulostettavat() {
  if (!Koulu()) return;
  // FOlioTyyppi is set by the subclass constructors below; for any other type the selection list
  // is left untouched.
  switch (FOlioTyyppi) {
    case vakrityyppi::Huone: TaytaValintaLista(Koulu()->Huoneet()); break;
    case vakrityyppi::MuuResurssi: TaytaValintaLista(Koulu()->MuutResurssit()); break;
    case vakrityyppi::Henkilokunta: TaytaValintaLista(Koulu()->Henkilokunta()); break;
    default: break;
  }
}

void TVakriResurssinTuntimaaratTuloste::LuoSarakeOtsikot() { LisaaOtsikot(TLaji::Resurssi); }

void TVakriResurssinTuntimaaratTuloste::TulostaKetjuRivi(TPalkkiKetju* Ketju, int32_t Minuutit, double Ov, int32_t Rivi, TVirtualColor Vari) {
  for (int i = 0; i < FCaptions->Count(); ++i)
    TulostaKetjuSolu(i, FCaptions->Strings(i), Ketju, Minuutit, Ov, Rivi, Vari, false);
}

// The subclass must set both types alike: SetOlioTyyppi decides which list is offered, and
// SetTulostettavaTyyppi which boxes AlustaValintaLomake enables. The caption set here replaces the
// general one from the base constructor, which has already run.
TVakriHneTuntimaaratTuloste::TVakriHneTuntimaaratTuloste() {
  SetTulosteTyyppi(ttVakriHneTuntimaarat);
  SetOlioTyyppi(vakrityyppi::Huone);
  SetTulostettavaTyyppi(vakrityyppi::Huone);
  SetCaption(LocText(3370, QStringLiteral("Opetustilan tuntimäärät")));
}

TVakriHloTuntimaaratTuloste::TVakriHloTuntimaaratTuloste() {
  SetTulosteTyyppi(ttVakriHloTuntimaarat);
  SetOlioTyyppi(vakrityyppi::Henkilokunta);
  SetTulostettavaTyyppi(vakrityyppi::Henkilokunta);
  SetCaption(LocText(9965, QStringLiteral("Henkilökunnan tuntimäärät")));
}

TVakriMuuResTuntimaaratTuloste::TVakriMuuResTuntimaaratTuloste() {
  SetTulosteTyyppi(ttVakriMuuTuntimaarat);
  SetOlioTyyppi(vakrityyppi::MuuResurssi);
  SetTulostettavaTyyppi(vakrityyppi::MuuResurssi);
  SetCaption(LocText(3369, QStringLiteral("Muun resurssin tuntimäärät")));
}
