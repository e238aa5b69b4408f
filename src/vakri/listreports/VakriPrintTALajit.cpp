/*
 * Prints working-time categories as blocks: a title, column titles, a row per chain of bars, a
 * total row and, when asked for, a comparison with the target. TulostaLajit prepares the periods
 * and calls TulostaTALaji for each category, which continues from the row where the previous block
 * ended. The per-teacher report feeds it one teacher's categories, the summary report all the
 * chosen ones at once. The column choices are fields that LueValintaLomake sets beforehand, and
 * the totals are cleared for each block.
 */
#include "vakri/listreports/VakriPrintTALajit.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "Utils/Locale.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/listreports/VakriPrintTuntimaaraRaportit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

constexpr TVirtualColor TaVarjo = 0xFFEBCC;
constexpr TVirtualColor TaValkoinen = 0xFFFFFF;
constexpr TVirtualColor TaMusta = 0x000000;
constexpr TVirtualColor TaHarmaa = 0xA5A5A5;
constexpr TVirtualColor TaPunainen = 255;

TCheckBox* TaChk(TTulostusVakriSivu* s, const char* Nimi) {
  return s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
}

// A missing page or box counts as unchecked, so callers need no checks of their own.
bool TaRasti(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = TaChk(s, Nimi);
  return c && c->Checked();
}

// One saved box: its position in the option bytes, its name on the page and the value handed over
// as the default when options are read.
struct TTaOptio {
  int Paikka;
  const char* Nimi;
  bool Oletus;
};
// Saving and loading both walk this table, which keeps them in step. Moving a box to another
// position would make options saved earlier load into the wrong box.
const TTaOptio TALajiOptiot[] = {
    {182, "VakriTuntimaarat_MuutKoulut", false}, {183, "VakriTuntimaarat_KTyypit", false},
    {184, "VakriTuntimaarat_STyypit", false},    {185, "VakriTuntimaarat_Ov", false},
    {186, "VakriTuntimaarat_Kontakti", false},   {187, "VakriTuntimaarat_Sijoitettu", false},
    {188, "VakriTuntimaarat_Tunnisteet", true},  {208, "VakriTuntimaarat_Jaksotettu", false},
    {230, "VakriTuntimaarat_Koko", true},        {233, "VakriTuntimaarat_Luokat", true},
    {240, "VakriYhteenveto_TALaji_Prosentit", false},
};

// The order here has no effect on the print; the columns appear in the order in which
// TulostaTALaji pushes them.
enum class TTaSarake { Ryhma, Kesto, Luokat, Koko, KT, ST, Tunniste, Tyomaara, Sidottu, Sitomaton, Jaksotettu,
                       Sijoitettu, Kontakti, Voimassaolo, Koulu };

}  // namespace

// ---------------------------------------------------------------------------
// The common base

QString TVakriCustomTALajitTuloste::TALajiOtsikko(TTALaji* TALaji) { return TALaji ? TALaji->Caption() : QString(); }

// Each position of the table is written, a missing box as unchecked, whereas loading passes over
// missing boxes.
void TVakriCustomTALajitTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TTaOptio& o : TALajiOptiot) KirjoitaOptioLippu(Options, o.Paikka, TaRasti(s, o.Nimi));
}

void TVakriCustomTALajitTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  for (const TTaOptio& o : TALajiOptiot)
    if (TCheckBox* c = TaChk(s, o.Nimi)) c->SetChecked(LueOptioLippu(Options, o.Paikka, o.Oletus));
}

// TVakriTALajitTuloste sets the percentage choice again after this, with the further condition
// that the box is visible.
void TVakriCustomTALajitTuloste::LueValintaLomake() {
  TVakriCustomTyosuunnitelmaTuloste::LueValintaLomake();
  FTulostaProsentit = TaRasti(VakriSivu(), "VakriYhteenveto_TALaji_Prosentit");
}

// Does the setup that TulostaTALaji depends on, so blocks are to be printed through this method. A
// null list prints nothing.
void TVakriCustomTALajitTuloste::TulostaLajit(const TSafeTList* Lajit) {
  TTulostusGrid* g = MainGrid();
  if (!g || !Koulu()) return;
  g->SetHorizMargin(125);
  AlustaJaksot();
  // The share is computed from FJaksot, so AlustaJaksot has to come first. Targets are shown just
  // when the chosen periods make up the full share; a share of 0.5 would leave the target rows out
  // of each block.
  FTulostaTavoite = JaksojenOsuus(&FJaksot) == 1.0;
  int rivi = 0;
  for (int i = 0; Lajit && i < Lajit->Count(); ++i) TulostaTALaji(rivi, static_cast<TTALaji*>(Lajit->Items(i)));
}

// Rivi is the block's first row on entry and the row for the next block on return. The method
// collects the bars, joins them into chains, keeps the chains of this category, fixes the columns
// and then writes the rows downwards with r.
void TVakriCustomTALajitTuloste::TulostaTALaji(int& Rivi, TTALaji* TALaji) {
  TTulostusGrid* g = MainGrid();
  if (!TALaji || !g || !Koulu()) return;
  using S = TTaSarake;
  // The teacher comes from the category and not from the printed object, which lets the summary
  // report go through categories of different teachers. It may be null, and then other schools are
  // not asked.
  FOpettaja = TALaji->Opettaja();
  // Both totals belong to one block; without clearing, the total row would also hold the amounts
  // of the blocks before it.
  Yhteensa()->Clear();
  FSummaVvt = 0;
  const int r0 = Rivi;
  const bool seuranta = TAMoodiSeuranta();

  TSafeTList palkit;
  Koulu()->GetRyhmiteltavat(FOpettaja, &FJaksot, &palkit, true, true, true, true, FMuutKoulut, TRyhmaHakuParams{}, 0);
  if (FMuutKoulut && FOpettaja)
    if (TVakriKoulutManagerClient* talk = VakriTalk()) {
      // The teacher's counterparts in the other schools are looked up for the days of the chosen
      // periods, and their bars join the same list, so a chain is formed the same way wherever its
      // bars came from. The own school is skipped here because its bars were fetched above and
      // would be counted twice.
      TToistenKoulujenResurssit toiset;
      talk->FindResurssinKoulut(FOpettaja, toiset, JaksojenPaivat(&FJaksot, false));
      for (const auto& t : toiset)
        if (t && t->Koulu && t->Koulu != Koulu() && t->Resurssit)
          t->Koulu->GetRyhmiteltavat(t->Resurssit.get(), &FJaksot, &palkit, true, true, true, true, FMuutKoulut,
                                     TRyhmaHakuParams{}, 0);
    }
  std::unique_ptr<TSafeTList> ketjut = KeraaKetjut(&palkit, FOpettaja);
  std::vector<TPalkkiKetju*> omat;
  // Each chain is either moved to omat or deleted at once. A chain is kept when it is not counted
  // as a relief and its category equals this one's Nimi(); comparing the name instead of the
  // object lets chains from another school match too.
  for (int i = 0; i < ketjut->Count(); ++i) {
    auto* k = static_cast<TPalkkiKetju*>(ketjut->Items(i));
    if (!k->LasketaanHuojennuksiin() && k->TALaji() == TALaji->Nimi())
      omat.push_back(k);
    else
      delete k;
  }
  // The list still points at chains that were deleted or handed to omat, so it is emptied before
  // anything else can reach them through it.
  ketjut->Clear();

  // The block's columns; the grid grows to them.
  std::vector<S> sarakkeet{S::Ryhma};
  if (FTulostaOv) sarakkeet.push_back(S::Kesto);
  if (FTulostaLk) sarakkeet.push_back(S::Luokat);
  if (FTulostaRyhmaKoot) sarakkeet.push_back(S::Koko);
  if (FTulKT) sarakkeet.push_back(S::KT);
  if (FTulST) sarakkeet.push_back(S::ST);
  if (FTulKP) sarakkeet.push_back(S::Tunniste);
  sarakkeet.push_back(S::Tyomaara);
  // These two must come directly after the work amount: the target block writes its values to cw,
  // cw + 1 and cw + 2 and counts on finding total, bound and unbound there.
  if (seuranta) {
    sarakkeet.push_back(S::Sidottu);
    sarakkeet.push_back(S::Sitomaton);
  }
  if (FTulostaJaksotettu) sarakkeet.push_back(S::Jaksotettu);
  if (FTulostaSijoitettu) sarakkeet.push_back(S::Sijoitettu);
  if (FTulostaKontakti) sarakkeet.push_back(S::Kontakti);
  if (FTulPvm) sarakkeet.push_back(S::Voimassaolo);
  if (FTulMuu) sarakkeet.push_back(S::Koulu);
  const int n = static_cast<int>(sarakkeet.size());
  // The grid is widened but never narrowed, since earlier blocks on the page use the same columns.
  if (g->ColCount() < n) g->SetColCount(n);
  // Gives the existing cell or makes a new one, so a position can be addressed several times
  // without creating it twice.
  auto solu = [g](int R, int C) {
    TTulostusCell* c = g->FindCell(R, C, 0);
    return c ? c : g->CreateCell(R, C, 0);
  };
  // The work amount column is always present and the group column always precedes it, so cw is at
  // least 1 and the target labels fit in the column to its left.
  int cw = 0;
  for (int c = 0; c < n; ++c)
    if (sarakkeet[static_cast<size_t>(c)] == S::Tyomaara) cw = c;

  TTulostusCell* otsikko = solu(r0, 0);
  otsikko->SetText(TALajiOtsikko(TALaji));
  // Set after the grid has been widened, so that the title spans the final width.
  otsikko->SetColspan(g->ColCount());
  otsikko->SetBold(true);
  otsikko->Font()->SetSize(otsikko->Font()->Size() + 1);
  otsikko->SetSuggestPageBreak(true);

  const int rOtsikot = r0 + 1;
  for (int c = 0; c < n; ++c) {
    QString t;
    bool oikea = false;
    switch (sarakkeet[static_cast<size_t>(c)]) {
      case S::Ryhma: t = LocText(42, QStringLiteral("Ryhmä")); break;
      case S::Kesto: t = LocText(10268, QStringLiteral("Kesto")); oikea = true; break;
      case S::Luokat: t = LocText(15, QStringLiteral("Luokat")); break;
      case S::Koko: t = LocText(61, QStringLiteral("Koko")); break;
      case S::KT: t = LocText(93, QStringLiteral("Kurssityyppi")); break;
      case S::ST: t = LocText(138, QStringLiteral("Sijoitustyyppi")); break;
      case S::Tunniste: t = LocText(2807, QStringLiteral("Tunniste")); break;
      case S::Tyomaara: t = LocText(9488, QStringLiteral("Työmäärä")); oikea = true; break;
      case S::Sidottu: t = LocText(11551, QStringLiteral("Sidottu")); oikea = true; break;
      case S::Sitomaton: t = LocText(11552, QStringLiteral("Sitomaton")); oikea = true; break;
      case S::Jaksotettu: t = LocText(2849, QStringLiteral("Jaksotettu")); oikea = true; break;
      case S::Sijoitettu: t = LocText(3822, QStringLiteral("Sijoitettu")); oikea = true; break;
      case S::Kontakti: t = LocText(214, QStringLiteral("Tuntimäärä")); oikea = true; break;
      case S::Voimassaolo: t = LocText(8603, QStringLiteral("Voimassaolo")); break;
      case S::Koulu: t = LocText(11037, QStringLiteral("Koulu")); break;
    }
    TTulostusCell* x = solu(rOtsikot, c);
    x->SetText(t);
    x->SetBorderBits(4);
    x->SetHorizAlign(oikea ? haRight : haLeft);
    if (sarakkeet[static_cast<size_t>(c)] == S::Luokat) x->Col()->SetMaxWidth(5000);
  }

  int r = rOtsikot + 1;
  std::vector<std::unique_ptr<TKetjuTulostusRivi>> rivit;
  for (TPalkkiKetju* k : omat) {
    std::unique_ptr<TTuntimaaraJako> jako = LaskeVuosiTuntimaara(k);
    rivit.push_back(std::make_unique<TKetjuTulostusRivi>(FOpettaja, k, &FJaksot, nullptr, HakuPvm()));
    TKetjuTulostusRivi* kr = rivit.back().get();
    // A chain without a positive total takes no row: r stays put, and its duration is not added to
    // FSummaVvt either.
    if (!(jako->Yhteensa() > 0)) continue;
    const bool voimassa = kr->IsVoimassaoleva();
    // Counted from the title row, so the first data row, r0 + 2, is tinted and the next is not. As
    // skipped chains do not advance r, the alternation has no gaps.
    const TVirtualColor tausta = Varjosta() && (r - r0) % 2 == 0 ? TaVarjo : TaValkoinen;
    const TVirtualColor teksti = voimassa ? TaMusta : TaHarmaa;
    // Zero and negative amounts are left blank in the chain rows.
    auto maara = [](int32_t m) { return m > 0 ? MinuutitToStr(m, true) : QString(); };
    for (int c = 0; c < n; ++c) {
      TTulostusCell* x = solu(r, c);
      x->SetBackColor(tausta);
      x->Font()->SetColor(teksti);
      QString t;
      // Zero means no width limit; the columns of free text set one, so that a long name does not
      // push the amounts off the page.
      int raja = 0;
      bool oikea = true;
      switch (sarakkeet[static_cast<size_t>(c)]) {
        case S::Ryhma: t = kr->Caption(); raja = 10000; oikea = false; break;
        case S::Kesto:
          t = kr->OvCaption();
          // A chain that is not in force is shown in grey with its duration, but stays out of the
          // sum: durations 2 and 1, the latter not in force, add up to 2.
          if (voimassa) FSummaVvt += kr->Ov();
          break;
        case S::Luokat: t = kr->LkCaption(); raja = 10000; oikea = false; break;
        case S::Koko: {
          const QString koot = kr->RyhmaKootCaption();
          // This is a comparison of texts, not numbers: an empty text and "0" leave the cell
          // blank, while "12" and "0/12" sort after "0" and are shown.
          if (koot > QStringLiteral("0")) t = koot;
          oikea = false;
          break;
        }
        case S::KT: t = kr->KurssiTyyppiCaption(); raja = 10000; oikea = false; break;
        case S::ST: t = kr->SijoitusTyyppiCaption(); raja = 10000; oikea = false; break;
        case S::Tunniste: t = kr->LaskutunnisteetCaption(); oikea = false; break;
        case S::Tyomaara: t = maara(jako->Yhteensa()); break;
        case S::Sidottu: t = maara(jako->Sidottu()); break;
        case S::Sitomaton: t = maara(jako->Sitomaton()); break;
        case S::Jaksotettu: t = maara(jako->Jaksotettu()); break;
        case S::Sijoitettu: t = maara(jako->Sijoitettu()); break;
        case S::Kontakti: t = maara(jako->Kontakti()); break;
        case S::Voimassaolo: t = kr->VoimassaoloCaption(); oikea = false; break;
        case S::Koulu:
          // Just chains from another school name their school; a blank cell means the own one.
          if (k->IsToisenKoulunKetju()) t = kr->KouluCaption();
          raja = 10000;
          oikea = false;
          break;
      }
      x->SetText(t);
      x->SetHorizAlign(oikea ? haRight : haLeft);
      if (raja > 0) RajoitaSarakeLeveys(x, raja);
    }
    ++r;
  }

  // The totals are read after all the chains have been gone through. The row is written even if no
  // chain got one, so an empty category still shows its zero work amount.
  const TTuntimaaraJako* Y = Yhteensa();
  for (int c = 0; c < n; ++c) {
    TTulostusCell* x = solu(r, c);
    x->SetBorderBits(1);
    x->SetVertAlign(vaTop);
    x->SetHorizAlign(haRight);
    QString t;
    auto yliNolla = [](int32_t m) { return m > 0 ? MinuutitToStr(m, true) : QString(); };
    switch (sarakkeet[static_cast<size_t>(c)]) {
      case S::Ryhma: x->SetHorizAlign(haLeft); break;
      case S::Kesto:
        if (FSummaVvt > 0) t = TuntimaaraDesimaalit(FSummaVvt);
        break;
      // The work amount and its bound and unbound parts are printed even as zero, while the other
      // sums are left blank when they are not positive.
      case S::Tyomaara: t = MinuutitToStr(Y->Yhteensa(), true); break;
      case S::Sidottu: t = MinuutitToStr(Y->Sidottu(), true); break;
      case S::Sitomaton: t = MinuutitToStr(Y->Sitomaton(), true); break;
      case S::Jaksotettu: t = yliNolla(Y->Jaksotettu()); break;
      case S::Sijoitettu: t = yliNolla(Y->Sijoitettu()); break;
      case S::Kontakti: t = yliNolla(Y->Kontakti()); break;
      default: break;
    }
    x->SetText(t);
  }
  ++r;

  // Labels go to the column left of the work amount and the values from it to the right. Both are
  // written top down with counters of their own, so each label row, blank ones included, must have
  // its value row. With percentages and follow-up there are five rows, with percentages alone
  // four, without percentages two.
  if (FTulostaTavoite && TALaji->IsTavoiteTunteja()) {
    const int rt = r;
    const TTuntimaaraJako* T = TALaji->Tuntimaara()->Tavoite();
    const TTuntimaaraJako* H = TALaji->Tuntimaara()->HuojennusYhteensa();
    int rr = rt;
    auto nimi = [&](const QString& t) {
      TTulostusCell* x = solu(rr++, cw - 1 >= 0 ? cw - 1 : 0);
      x->SetText(t);
      x->SetHorizAlign(haRight);
    };
    if (FTulostaProsentit) nimi(QString());
    nimi(LocText(8369, QStringLiteral("Tavoite")));
    if (FTulostaProsentit && seuranta) nimi(QString());
    nimi(LocText(2848, QStringLiteral("Vaje/ylitys")));
    if (FTulostaProsentit) nimi(QString());
    struct Arvot {
      double E, F;
    };
    // E is the target less the reliefs, F the amount reached. A target of 1000 minutes, reliefs of
    // 100 and 720 reached give E = 900: 80 % reached, a difference of -180 and -20 %.
    std::vector<Arvot> arvot{{static_cast<double>(T->Yhteensa() - H->Yhteensa()), static_cast<double>(Y->Yhteensa())}};
    if (seuranta) {
      arvot.push_back({static_cast<double>(T->Sidottu() - H->Sidottu()), static_cast<double>(Y->Sidottu())});
      arvot.push_back({static_cast<double>(T->Sitomaton() - H->Sitomaton()), static_cast<double>(Y->Sitomaton())});
    }
    int loppu = rt;
    for (size_t i = 0; i < arvot.size(); ++i) {
      const double e = arvot[i].E, f = arvot[i].F;
      // G is the total's target, against which the bound and unbound targets are shown as a share:
      // 600 of 900 gives 66.7 %. For the total itself it is 0, which leaves that cell out.
      const double G = i == 0 ? 0.0 : arvot[0].E;
      const int c = cw + static_cast<int>(i);
      if (g->ColCount() < c + 1) g->SetColCount(c + 1);
      int y = rt;
      // A target that is zero or below, for example when the reliefs use it up, gives 0 % instead
      // of a division by zero.
      if (FTulostaProsentit) ProsenttiSolu(y++, c, e > 0 ? f / e * 100 : 0);
      TTulostusCell* x = solu(y++, c);
      x->SetText(MinuutitToStr(e, true));
      x->SetHorizAlign(haRight);
      if (FTulostaProsentit && seuranta) {
        if (G > 0) ProsenttiSolu(y, c, e > 0 ? e / G * 100 : 0);
        // Moves down even when no share was written; otherwise the total's difference would land
        // one row above its label and above the other columns.
        ++y;
      }
      x = solu(y++, c);
      x->SetText(MinuutitToStr(f - e, true));
      x->SetHorizAlign(haRight);
      // Just a shortfall is red; reaching the target exactly or exceeding it keeps the normal
      // colour.
      if (f - e < 0) x->Font()->SetColor(TaPunainen);
      if (FTulostaProsentit) ProsenttiSolu(y++, c, e > 0 ? (f - e) / e * 100 : 0);
      loppu = std::max(loppu, y);
    }
    // The next block starts below the longer of the two, the values or the labels.
    r = std::max(loppu, rr);
  }
  Rivi = r;
  LisaaRivi(Rivi, 300);
}

// ---------------------------------------------------------------------------
// Per teacher

TVakriTALajitTuloste::TVakriTALajitTuloste() {
  SetCaption(LocText(10978, QStringLiteral("Opettajan työaikalajit")));
  SetTunniste("talajiopettajat");
  SetParentTunniste("tyosuunnitelma");
  SetTulosteTyyppi(ttVakriTALajiOpettajat);
  SetDefaultOrientation(vpoPortrait);
  SetHeaderHeightValue(2100);
}

void TVakriTALajitTuloste::TaytaTulostettavat() {
  if (Koulu()) TaytaValintaLista(Koulu()->Opettajat());
}

// Runs after the base class's reading and has the last word on the fields it sets. The boxes for
// other schools and identifiers count just when they are enabled as well as checked; the others go
// by the check mark alone.
void TVakriTALajitTuloste::LueValintaLomake() {
  TVakriCustomTALajitTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  auto kayttoon = [s](const char* Nimi) {
    TCheckBox* c = TaChk(s, Nimi);
    return c && c->Enabled() && c->Checked();
  };
  FMuutKoulut = kayttoon("VakriTuntimaarat_MuutKoulut");
  FTulostaKP = kayttoon("VakriTuntimaarat_Tunnisteet");
  FTulostaKT = TaRasti(s, "VakriTuntimaarat_KTyypit");
  FTulostaST = TaRasti(s, "VakriTuntimaarat_STyypit");
  FTulostaOv = TaRasti(s, "VakriTuntimaarat_Ov");
  FTulostaRyhmaKoot = TaRasti(s, "VakriTuntimaarat_Koko");
  FTulostaLk = TaRasti(s, "VakriTuntimaarat_Luokat");
  FTulostaKontakti = TaRasti(s, "VakriTuntimaarat_Kontakti");
  FTulostaJaksotettu = TaRasti(s, "VakriTuntimaarat_Jaksotettu");
  FTulostaSijoitettu = TaRasti(s, "VakriTuntimaarat_Sijoitettu");
  TCheckBox* p = TaChk(s, "VakriYhteenveto_TALaji_Prosentit");
  // A hidden box may still be checked, so visibility is required too; this replaces the value the
  // base class read.
  FTulostaProsentit = p && p->Visible() && p->Checked();
  // From here on the values are fixed for this report and do not depend on the form.
  SetTulostaTyosuhde(false);
  SetTulostaTASHuom(false);
  FTulostaVainHuomioitavat = true;
  FJaksottamattomatJaksolle = false;
  FAMKMoodi = false;
  FTulostaAllekirjoitus = false;
  FTulostaTA = true;
  FTulostaTAMoodiNimet = false;
}

// Fourteen is a starting width that TulostaTALaji can still widen. When the printed object is not
// a teacher, the cast gives null and the page stays without blocks.
void TVakriTALajitTuloste::TulostaRunko() {
  if (TTulostusGrid* g = MainGrid()) g->SetColCount(14);
  auto* ope = dynamic_cast<TOpettaja*>(TulOlio());
  TulostaLajit(ope ? ope->TALajit() : nullptr);
}

// ---------------------------------------------------------------------------
// The summary over categories

TVakriTALajitKoosteTuloste::TVakriTALajitKoosteTuloste() {
  SetCaption(LocText(10979, QStringLiteral("Työaikalajien tuntijaon kooste")));
  SetTunniste("talajikooste");
  SetTulosteTyyppi(ttVakriTALajiKooste);
  SetHeaderHeightValue(1600);
  SetTulArkistoEnabled(false);
  SetOlioitaPaperille(0);
  SetTulostettavaTyyppi(vakrityyppi::TALaji);
}

QString TVakriTALajitKoosteTuloste::TALajiOtsikko(TTALaji* TALaji) { return TALaji ? TALaji->LongCaption() : QString(); }

void TVakriTALajitKoosteTuloste::TaytaTulostettavat() {
  if (Koulu()) TaytaValintaLista(Koulu()->TALajit());
}

bool TVakriTALajitKoosteTuloste::SeuraavaSivu() { return KaikkiYhdellaSivulla(); }

void TVakriTALajitKoosteTuloste::LueValintaLomake() {
  TVakriTALajitTuloste::LueValintaLomake();
  // Set after the base call, so the box for other schools has no effect here: their chains are
  // always included.
  FMuutKoulut = true;
}

// Takes the whole list of chosen objects instead of the single TulOlio. TulostaLajit casts the
// items to categories unchecked, which holds because the selection list is filled from the
// school's categories.
void TVakriTALajitKoosteTuloste::TulostaRunko() {
  if (TTulostusGrid* g = MainGrid()) g->SetColCount(12);
  TulostaLajit(ApuTulOliot());
}
