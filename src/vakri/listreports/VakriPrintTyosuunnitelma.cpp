/*
 * Prints a teacher's work plan: lesson chains in sections with sums, summary tables by type, and
 * signature lines. Tulosta reads the dialog and then draws each page body first, because the body
 * fills the running totals and the summary calculators that the header or footer prints
 * afterwards. In the body each chain becomes an hour division and a row, and neighbouring rows
 * that print alike are merged into one. The calculators and totals are members that live from page
 * to page, so the totals are cleared when a body starts and a calculator once its table is
 * printed.
 */
#include "vakri/listreports/VakriPrintTyosuunnitelma.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "Utils/Locale.h"
#include "platform/CheckLst.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/engines/VakriBaseTyomaaraRivit.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/reports/VakriPrintSummat.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"

namespace {

constexpr TVirtualColor TsVarjoVari = 0xFFEBCC;
constexpr TVirtualColor TsValkoinen = 0xFFFFFF;
constexpr TVirtualColor TsMusta = 0x000000;
constexpr TVirtualColor TsHarmaa = 0xA5A5A5;

// A missing page or a missing box reads as unchecked, so callers need no null checks of their own.
bool TsRasti(TTulostusVakriSivu* s, const char* Nimi) {
  TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr;
  return c && c->Checked();
}

void TsAsetaRasti(TTulostusVakriSivu* s, const char* Nimi, bool Arvo) {
  if (TCheckBox* c = s ? s->Chk(QString::fromLatin1(Nimi)) : nullptr) c->SetChecked(Arvo);
}

// Makes a cell in column 0 when the row has none, so that there is a row for FindRow to return; an
// existing cell is kept. Automatic height is turned off so that the given height holds.
void TsRivinKorkeus(TTulostusGrid* g, int Rivi, int Korkeus) {
  if (g->ColCount() < 1) g->SetColCount(1);
  if (!g->FindCell(Rivi, 0, 0)) g->CreateCell(Rivi, 0, 0);
  TTulostusRow* r = g->FindRow(Rivi);
  r->SetAutoHeight(false);
  r->SetHeight(Korkeus);
}

// The option positions of the work plan, written and read in this order.
struct TTsOptio {
  int Paikka;
  const char* Nimi;
  // State given to the box when the saved options hold no value at this position.
  bool Oletus;
};
const TTsOptio TyosuunnitelmaOptiot[] = {
    {75, "VakriTuntimaarat_MuutKoulut", false},     {99, "VakriTuntimaarat_KTyypit", false},
    {123, "VakriTuntimaarat_STyypit", false},       {107, "VakriTuntimaarat_Ov", false},
    {108, "VakriTuntimaarat_Kontakti", false},      {113, "VakriYleiset_Tyosuhde", false},
    {114, "VakriTuntimaarat_VainHuomioitavat", false}, {117, "VakriTuntimaarat_Sijoitettu", false},
    {127, "VakriTuntimaarat_JaksottamattaJaksolle", false}, {146, "VakriTuntimaarat_Tunnisteet", true},
    {147, "VakriTuntimaarat_Allekirjoitus", false}, {148, "VakriTuntimaarat_AMKMoodi", false},
    {206, "VakriTuntimaarat_TALajit", false},       {207, "VakriTuntimaarat_Jaksotettu", false},
    {212, "VakriYleiset_TASHuom", false},           {228, "VakriTuntimaarat_Koko", true},
    {231, "VakriTuntimaarat_Luokat", true},         {241, "VakriTuntimaarat_EiTyomaaraa", true},
};
// The summary boxes default to their print box as just read.
const TTsOptio YhteenvetoOptiot[] = {
    {215, "VakriYhteenveto_Tunnisteet", false}, {216, "VakriYhteenveto_KTyypit", false},
    {217, "VakriYhteenveto_STyypit", false},    {218, "VakriYhteenveto_Talajit", false},
};
// Entry i names the print box whose state is the default of YhteenvetoOptiot[i], so both arrays
// must keep the same order.
const char* const YhteenvetojenPrintit[] = {"VakriTuntimaarat_Tunnisteet", "VakriTuntimaarat_KTyypit",
                                           "VakriTuntimaarat_STyypit", "VakriTuntimaarat_TALajit"};

// One of the four tables with the shared layout; the column classes decide
// the rows.
template <class Summa, class Desimaali>
TCustomSummaLaskija* TsLuoNeljanLaskija(const QString& Otsikko) {
  // Callers address these columns by number: 0 total, 1 teaching, 2 other work, 3 weekly hours, 4
  // periodised, 5 placed, 6 contact hours. The percent column does not take a number, which is why
  // the periodised column created after it is still 4. A changed creation order must be carried
  // into SyotaLaskijat and TulostaYhteenvedot.
  auto* l = new TCustomSummaLaskija();
  l->SetCaption(Otsikko);
  l->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  l->CreateColumn(new Summa(), LocText(24, QStringLiteral("Yhteensä")), -1)->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  l->CreateColumn(new Summa(), LocText(2853, QStringLiteral("Opetustyö")), -1)->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  l->CreateColumn(new Summa(), LocText(3454, QStringLiteral("Muu työ")), -1)->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  l->CreateColumn(new Desimaali(), LocText(3067, QStringLiteral("Vvt")), -1);
  l->CreateProcentColumn(0, -1);
  l->CreateColumn(new Summa(), LocText(2849, QStringLiteral("Jaksotettu")), -1)->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  l->CreateColumn(new Summa(), LocText(3822, QStringLiteral("Sijoitettu")), -1)->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  l->CreateColumn(new Summa(), LocText(214, QStringLiteral("Tuntimäärä")), -1)->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// The page loop

TVakriCustomTyosuunnitelmaTuloste::TVakriCustomTyosuunnitelmaTuloste() {
  SetTulostettavaTyyppi(vakrityyppi::Opettaja);
}

void TVakriCustomTyosuunnitelmaTuloste::TulostaYlatunniste() { TulostaSivunOtsikko(); }

void TVakriCustomTyosuunnitelmaTuloste::Tulosta() {
  // A cancelled dialog ends the print before any setting is read.
  if (!NaytaValintaLomake(true)) return;
  LueValintaLomake();
  LueRastitetut();
  KeraaTulostettavat();
  // Runs after the checked objects have been collected, since the workload query is made for
  // exactly those.
  PaivitaTyomaaratHaku(Rastitetut());
  const bool elossa = SivuSilmukka([this] {
    IlmanPaivityksia([this] {
      UusiSivu();
      LuoOtsikkoGrid();
      LuoAlatunnisteGrid();
      LuoPaaGrid(TSpecialRules{RelativeFromFooter, LiftFooter});
      // The body must come before the header and footer: both may print summary tables, and these
      // have content only after the body has fed the calculators.
      TulostaRunko();
      TulostaYlatunniste();
      TulostaAlatunniste();
      TTulostusTauluSelkar* t = Taulu();
      // The main grid was created with rules that tie it to the footer. When the footer has no
      // grid or no rows there is nothing to measure from, so both rules are taken off again.
      if (t && t->MainGrid() && (!t->FooterGrid() || t->FooterGrid()->RowCount() == 0)) {
        TSpecialRules r = t->MainGrid()->SpecialRules();
        r.Exclude(RelativeFromFooter);
        r.Exclude(LiftFooter);
        t->MainGrid()->SetSpecialRules(r);
      }
    });
    if (Taulu()) Taulu()->SetKetjuIdx(Taulu()->KetjuIdx() + 1);
    TulostaSivu(ViimeinenSivu());
  });
  // When the loop returns false the method ends without calling the report any further.
  if (elossa) IlmoitaTyhjatSivut();
}

void TVakriCustomTyosuunnitelmaTuloste::LueValintaLomake() {
  TVakriCustomTuntimaaratTuloste::LueValintaLomake();
  // Set after the inherited read, so it overrides whatever the dialog box gave: work plans count
  // only the chains to be taken into account.
  FTulostaVainHuomioitavat = true;
  // A validity date above 0 replaces the query date and switches it on; at 0 both keep what the
  // inherited read left.
  if (FVoimassaoloPvm > 0) {
    SetHakuPvm(FVoimassaoloPvm);
    SetHakuPvmKaytossa(true);
  }
  // The employment details need a taller header, 33 mm instead of the 21 mm that the work plan's
  // constructor sets.
  if ((TulostaTyosuhde() || TulostaTASHuom()) && !KoosteTuloste()) SetHeaderHeightValue(3300);
}

// Adds the teacher's targets per working-time type to the calculator. The done flag makes repeated
// calls return at once, so a target is not counted twice. A teacher without a type list adds
// nothing, but the sort and the flag still take place.
void TVakriCustomTyosuunnitelmaTuloste::LisaaTALajienTavoitteet(TOpettaja* Ope, double Kerroin) {
  if (FTASummaLaskijaInitDone || !Ope || !FTASummaLaskija) return;
  const bool seuranta = TAMoodiSeuranta();
  TSafeTList* lajit = Ope->TALajit();
  for (int i = 0; lajit && i < lajit->Count(); ++i) {
    auto* t = static_cast<TTALaji*>(lajit->Items(i));
    TTuntimaarat* tm = t->Tuntimaara();
    const TTuntimaaraJako* tav = tm->Tavoite();
    const TTuntimaaraJako* huo = tm->HuojennusYhteensa();
    // The target less its reliefs, scaled by the factor and turned into minutes.
    auto ero = [&](double a, double b) { return static_cast<double>(TuntimaaraMinuutit((a - b) * Kerroin)); };
    const double v = t->IsTavoiteTunteja() ? ero(tav->FYhteensa, huo->FYhteensa) : 0.0;
    FTASummaLaskija->GetColumn(1)->Add(t, v);
    // Column 2 is the shortage or excess. The target goes in as negative here and SyotaLaskijat
    // adds the realised minutes to the same column: a target of 600 and 540 done give -600 + 540 =
    // -60.
    FTASummaLaskija->GetColumn(2)->Add(t, -v);
    if (!seuranta) continue;
    const double sid = ero(tav->Sidottu(), huo->Sidottu());
    const double sit = ero(tav->Sitomaton(), huo->Sitomaton());
    const double saa = ero(tav->Saantelematon(), huo->Saantelematon());
    // Each work mode has three columns: done, target and difference. Targets go to 8, 11 and 14
    // and their negatives to 9, 12 and 15; the done columns 7, 10 and 13 are left to
    // SyotaLaskijat.
    FTASummaLaskija->GetColumn(8)->Add(t, sid);
    FTASummaLaskija->GetColumn(9)->Add(t, -sid);
    FTASummaLaskija->GetColumn(11)->Add(t, sit);
    FTASummaLaskija->GetColumn(12)->Add(t, -sit);
    FTASummaLaskija->GetColumn(14)->Add(t, saa);
    FTASummaLaskija->GetColumn(15)->Add(t, -saa);
  }
  FTASummaLaskija->Sort();
  FTASummaLaskijaInitDone = true;
}

// ---------------------------------------------------------------------------
// The annual work plan

TVakriTyosuunnitelmaTuloste::TVakriTyosuunnitelmaTuloste() {
  FKTSummaLaskija = TsLuoNeljanLaskija<TKurssiTyyppiSummaColumn, TKurssiTyyppiDesimalSummaColumn>(
      LocText(2837, QStringLiteral("Tunnit kurssityypeittäin")));
  FSTSummaLaskija = TsLuoNeljanLaskija<TSijTyyppiSummaColumn, TSijTyyppiDesimalSummaColumn>(
      LocText(2862, QStringLiteral("Tunnit sijoitustyypeittäin")));
  FKPSummaLaskija = TsLuoNeljanLaskija<TLaskuTunnisteSummaColumn, TLaskuTunnisteDesimalSummaColumn>(
      LocText(2836, QStringLiteral("Tunnit tunnisteittain")));
  // Untagged chains matter in this table: SyotaLaskijat adds them under an empty name.
  FKPSummaLaskija->SetHuomioiTyhjat(true);
  // TulOlio is asked at each call, not stored, because the printed teacher changes from page to
  // page.
  FKPSummaLaskija->OnGetTulostettava = [this](TObject*) { return TulOlio(); };
  FHUSummaLaskija = TsLuoNeljanLaskija<TCustomMinutesSummaColumn, TCustomDesimalSummaColumn>(
      LocText(8367, QStringLiteral("Lukuvuoden huojennukset")));

  auto* ta = new TCustomSummaLaskija();
  FTASummaLaskija = ta;
  ta->SetCaption(LocText(10962, QStringLiteral("Työaikalajit")));
  ta->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
  ta->OnGetTulostettava = [this](TObject*) { return TulOlio(); };
  const QString yht = LocText(24, QStringLiteral("Yhteensä"));
  const QString tavoite = LocText(8369, QStringLiteral("Tavoite"));
  const QString vaje = LocText(2848, QStringLiteral("Vaje/ylitys"));
  auto minuutit = [](TCustomSummaColumn* c) { c->SetTulostusMoodi(TTulostusMoodi::tmMinutes); };
  // The numbers used elsewhere follow this creation order: 0 done, 1 target, 2 difference, 3
  // weekly hours, 4 periodised, 5 placed, 6 contact hours. As in the other tables, the percent
  // column takes no number.
  minuutit(ta->CreateColumn(new TTALajiSummaColumn(), yht, QStringLiteral("toteutunut_yhteensa"), -1));
  minuutit(ta->CreateColumn(new TTALajiSummaColumn(), tavoite, QStringLiteral("tavoite_yhteensa"), -1));
  minuutit(ta->CreateColumn(new TTALajiYliTunnitSummaColumn(), vaje, -1));
  ta->CreateColumn(new TTALajiDesimalSummaColumn(), LocText(3067, QStringLiteral("Vvt")), -1);
  ta->CreateProcentColumn(0, 1);
  minuutit(ta->CreateColumn(new TTALajiSummaColumn(), LocText(2849, QStringLiteral("Jaksotettu")), -1));
  minuutit(ta->CreateColumn(new TTALajiSummaColumn(), LocText(3822, QStringLiteral("Sijoitettu")), -1));
  minuutit(ta->CreateColumn(new TTALajiSummaColumn(), LocText(214, QStringLiteral("Tuntimäärä")), -1));
  const QString rivinvaihto = QStringLiteral("\r\n");
  const struct {
    int Numero;
    const char* Oletus;
    const char* Tunniste;
  } moodit[] = {{11551, "Sidottu", "sidottu"}, {11552, "Sitomaton", "sitomaton"}, {18113, "Sääntelem.", "saantelematon"}};
  // Mode i gets the columns 7 + 3i to 9 + 3i: 7-9 for the first, 10-12 for the second and 13-15
  // for the third. The order of the modes here therefore fixes the numbers used for feeding and
  // hiding them.
  for (const auto& m : moodit) {
    minuutit(ta->CreateColumn(new TTALajiSummaColumn(), LocText(m.Numero, QString::fromUtf8(m.Oletus)) + rivinvaihto + yht,
                              QStringLiteral("toteutunut_") + QLatin1String(m.Tunniste), -1));
    minuutit(ta->CreateColumn(new TTALajiSummaColumn(), tavoite, QStringLiteral("tavoite_") + QLatin1String(m.Tunniste), -1));
    minuutit(ta->CreateColumn(new TTALajiYliTunnitSummaColumn(), vaje, -1));
  }

  SetCaption(LocText(3377, QStringLiteral("Opettajan työsuunnitelma")));
  SetHeaderHeightValue(2100);
  SetTulosteTyyppi(ttVakriOpeTyomaarat);
  SetTunniste("tyosuunnitelma");
  SetParentTunniste("tyosuunnitelma");
  FTulostaKP = true;
  SetHakuPvmKaytossa(true);
  SetTulArkistoEnabled(true);
  FHuomioiLasketaanTyomaariin = true;
}

void TVakriTyosuunnitelmaTuloste::TallennaOptiot(QByteArray& Options) {
  TVakriCustomTuntimaaratTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  // Without a dialog page only the inherited options are saved.
  if (!s) return;
  for (const TTsOptio& o : TyosuunnitelmaOptiot) KirjoitaOptioLippu(Options, o.Paikka, TsRasti(s, o.Nimi));
  for (const TTsOptio& o : YhteenvetoOptiot) KirjoitaOptioLippu(Options, o.Paikka, TsRasti(s, o.Nimi));
}

void TVakriTyosuunnitelmaTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTuntimaaratTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  // The print boxes must be set before the next loop, which reads their state back as the default
  // for the summary boxes. If position 215 has no saved value and the tag box has just been
  // checked, the tag summary is checked as well.
  for (const TTsOptio& o : TyosuunnitelmaOptiot) TsAsetaRasti(s, o.Nimi, LueOptioLippu(Options, o.Paikka, o.Oletus));
  for (size_t i = 0; i < std::size(YhteenvetoOptiot); ++i) {
    const TTsOptio& o = YhteenvetoOptiot[i];
    TsAsetaRasti(s, o.Nimi, LueOptioLippu(Options, o.Paikka, TsRasti(s, YhteenvetojenPrintit[i])));
  }
}

void TVakriTyosuunnitelmaTuloste::TaytaTulostettavat() {
  if (Koulu()) TaytaValintaLista(Koulu()->Opettajat());
}

void TVakriTyosuunnitelmaTuloste::LueValintaLomake() {
  TVakriCustomTyosuunnitelmaTuloste::LueValintaLomake();
  // Without a page the flag keeps its earlier value.
  if (TTulostusVakriSivu* s = VakriSivu()) FTulostaVaikkaEiTyomaaraa = TsRasti(s, "VakriTuntimaarat_EiTyomaaraa");
}

void TVakriTyosuunnitelmaTuloste::TulostaSivunOtsikko() {
  TVakriCustomTuntimaaratTuloste::TulostaSivunOtsikko();
  // The details describe one teacher, so they are left out when the page covers several objects,
  // counting those in the auxiliary list, or when neither switch is on.
  if (TulOliot()->Count() != 1 || ApuTulOliot()->Count() != 0 || !(TulostaTyosuhde() || TulostaTASHuom())) return;
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  QString tiedot;
  OpettajanTiedot(static_cast<TVakriBaseClass*>(TulOliot()->Items(0)), tiedot);
  // The cell is reused when the header grid already has one at row 4, so writing the header again
  // replaces the text.
  TTulostusCell* c = g->FindCell(4, 0, 0);
  if (c)
    c->SetText(tiedot);
  else
    c = Taulu()->AddHeaderSolu(4, 0, tiedot);
  // The limit on the first column is lifted and the cell spans the columns after it, so the long
  // text can use the width of the header.
  g->Column(0)->SetMaxWidth(0);
  c->Font()->SetSize(8);
  c->SetColspan(100);
  g->SetAutoHeight(true);
  // With automatic height the header can grow with the text, so the body is placed 4 mm below its
  // real end instead of at a fixed position.
  if (TTulostusGrid* m = MainGrid()) {
    TSpecialRules r = m->SpecialRules();
    r.Include(RelativeFromHeader);
    m->SetSpecialRules(r);
    m->SetMarginFromHeader(400);
  }
}

void TVakriTyosuunnitelmaTuloste::TulostaYlatunniste() {
  if (!FAMKMoodi) {
    TVakriCustomTyosuunnitelmaTuloste::TulostaYlatunniste();
    return;
  }
  TTulostusTauluSelkar* t = Taulu();
  if (!t) return;
  // In AMK mode the first page gets its own header with the summaries, and the grid made earlier
  // is limited to the later pages.
  if (TTulostusGrid* vanha = t->HeaderGrid()) vanha->SetPages(TTulostusGridSivut{tgMiddlePage, tgLastPage});
  // Called twice on purpose. This call fills the old grid while it is still the header grid; the
  // one after SetHeaderGrid writes the same header into the new grid.
  TulostaSivunOtsikko();
  TVirtualPrinter* vp = VPrinter();
  TTulostusGrid* g = t->CreateGrid(TTulostusGridSivut{tgFirstPage});
  g->SetLeft(LeftMarg());
  g->SetTop(0);
  // Without a printer the page is taken to be 210 mm wide.
  g->SetWidth((vp ? vp->PageWidthmm() : 21000) - LeftMarg());
  g->SetAutoHeight(true);
  g->SetHorizMargin(60);
  g->SetVertMargin(20);
  g->SetColCount(18);
  g->SetAutoWidth(false);
  g->SetLastColToGridWidth(true);
  t->SetHeaderGrid(g);
  TulostaSivunOtsikko();
  int rivi = g->RowCount() + 1;
  LisaaRivi(rivi, 600, g);
  // The body is tied to the header's end only when some table was printed, since only then does
  // the header grow. The fixed column widths are dropped at the same time so that the tables can
  // size the columns.
  if (TulostaYhteenvedot(rivi, g)) {
    if (TTulostusGrid* m = MainGrid()) {
      TSpecialRules r = m->SpecialRules();
      r.Include(RelativeFromHeader);
      m->SetSpecialRules(r);
      m->SetMarginFromHeader(400);
    }
    for (int c = 0; c < g->ColCount(); ++c) {
      g->Column(c)->SetWidth(0);
      g->Column(c)->SetAutoWidth(true);
    }
  }
}

void TVakriTyosuunnitelmaTuloste::TulostaAlatunniste() {
  // In AMK mode the summaries are in the header, so without signatures there is nothing to put in
  // the footer.
  if (FAMKMoodi && !FTulostaAllekirjoitus) return;
  TTulostusTauluSelkar* t = Taulu();
  TTulostusGrid* g = t ? t->FooterGrid() : nullptr;
  if (!g) return;
  TVirtualPrinter* vp = VPrinter();
  g->SetLeft(LeftMarg());
  g->SetWidth((vp ? vp->PageWidthmm() : 21000) - LeftMarg());
  g->SetHorizMargin(125);
  g->SetVertMargin(30);
  g->SetColCount(2);
  g->SetAutoHeight(true);
  int r = 0;
  // The row number is passed by reference and moves past the printed tables, so the signatures
  // start below them. In AMK mode it stays 0.
  if (!FAMKMoodi) TulostaYhteenvedot(r, g);
  if (!FTulostaAllekirjoitus) return;
  // With signatures the main grid loses only LiftFooter; its distance is still measured from the
  // footer.
  if (TTulostusGrid* m = MainGrid()) {
    TSpecialRules s = m->SpecialRules();
    s.Exclude(LiftFooter);
    m->SetSpecialRules(s);
  }
  // Read after the summaries, which widen the grid to 18 columns when they run for a teacher. The
  // lines then span 17 columns, and only 1 when the grid still has its 2.
  const int C = g->ColCount();
  const QString viiva(46, QLatin1Char('_'));
  // The block takes six rows from r: a spacer, the heading, the date with the teacher's line, the
  // teacher's name, the superior's line and the superior's name.
  TsRivinKorkeus(g, r, 1000);
  TTulostusCell* c = g->CreateCell(r + 1, 0, 0);
  c->SetText(LocText(10210, QStringLiteral("Päiväys ja allekirjoitukset")));
  c->SetColspan(2);
  c->Font()->SetSize(9);
  TsRivinKorkeus(g, r + 1, 800);
  c = g->CreateCell(r + 2, 0, 0);
  c->SetText(QStringLiteral("_____ / _____ / __________   "));
  c->SetHorizAlign(haRight);
  c->SetVertAlign(vaBottom);
  c = g->CreateCell(r + 2, 1, 0);
  c->SetText(viiva);
  c->SetColspan(C - 1);
  c->SetVertAlign(vaBottom);
  TsRivinKorkeus(g, r + 2, 1000);
  c = g->CreateCell(r + 3, 1, 0);
  c->SetText(FOpettaja ? FOpettaja->Caption() : QString());
  c->SetColspan(C - 1);
  c->SetVertAlign(vaCenter);
  c->Font()->SetSize(8);
  TsRivinKorkeus(g, r + 3, 500);
  c = g->CreateCell(r + 4, 1, 0);
  c->SetText(viiva);
  c->SetColspan(C - 1);
  c->SetVertAlign(vaBottom);
  TsRivinKorkeus(g, r + 4, 1000);
  c = g->CreateCell(r + 5, 1, 0);
  const QString esimies = FOpettaja ? FOpettaja->Esimies() : QString();
  // Without a named superior the title is printed under the line instead.
  c->SetText(esimies.isEmpty() ? LocText(10199, QStringLiteral("Esimies")) : esimies);
  c->SetColspan(C - 1);
  c->SetVertAlign(vaCenter);
  c->Font()->SetSize(8);
  TsRivinKorkeus(g, r + 5, 500);
  int loppu = r + 6;
  LisaaRivi(loppu, 1000, g);
}

// ---------------------------------------------------------------------------
// The body

int TVakriTyosuunnitelmaTuloste::RyhmaSarake() const {
  // Equals the number of columns that KuvausSarakkeet puts before the group: none, the
  // working-time type, or the type and the mode. The two must change together, since section
  // titles are placed by this index.
  if (!FTulostaTA) return 0;
  return TAMoodiSeuranta() ? 2 : 1;
}

std::vector<TTyosuunnitelmaSarake> TVakriTyosuunnitelmaTuloste::KuvausSarakkeet() const {
  using S = TTyosuunnitelmaSarake;
  // Headings, chain rows and sum rows all walk this list, so its order is the column order. The
  // last three flags depend on the collected chains, so the list is settled only after
  // KeraaSivunKetjut and must not change within a page.
  std::vector<S> v;
  if (FTulostaTA) v.push_back(S::TALaji);
  if (FTulostaTA && TAMoodiSeuranta()) v.push_back(S::TAMoodi);
  v.push_back(S::Ryhma);
  if (FTulostaOv) v.push_back(S::Kesto);
  if (FTulostaLk) v.push_back(S::Luokat);
  if (FTulostaRyhmaKoot) v.push_back(S::Koko);
  if (FTulKT) v.push_back(S::KurssiTyyppi);
  if (FTulST) v.push_back(S::SijoitusTyyppi);
  if (FTulKP) v.push_back(S::Tunniste);
  return v;
}

std::vector<TTyosuunnitelmaSarake> TVakriTyosuunnitelmaTuloste::LoppuSarakkeet() const {
  using S = TTyosuunnitelmaSarake;
  // The columns to the right of the two hour amounts. A new entry also needs a branch in
  // TulostaKetjuRivi and TulostaSummaRivi if it holds minutes; otherwise the first prints it as a
  // description and the second leaves it blank.
  std::vector<S> v;
  if (FTulostaJaksotettu) v.push_back(S::Jaksotettu);
  if (FTulostaSijoitettu) v.push_back(S::Sijoitettu);
  if (FTulostaKontakti) v.push_back(S::Kontakti);
  if (FTulPvm) v.push_back(S::Voimassaolo);
  if (FTulMuu) v.push_back(S::Koulu);
  return v;
}

// Gives the cell at the current row and column and steps one column right, widening the grid when
// needed. An existing cell is returned instead of a new one, which lets a merged row be written
// over the previous one.
TTulostusCell* TVakriTyosuunnitelmaTuloste::SeuraavaSolu() {
  TTulostusGrid* g = MainGrid();
  if (g->ColCount() < FSarake + 1) g->SetColCount(FSarake + 1);
  TTulostusCell* c = g->FindCell(FRivi, FSarake, 0);
  if (!c) c = g->CreateCell(FRivi, FSarake, 0);
  ++FSarake;
  return c;
}

QString TVakriTyosuunnitelmaTuloste::MinuutitTekstina(double Minuutit) const { return MinuutitToStr(Minuutit, false); }

std::unique_ptr<TSafeTList> TVakriTyosuunnitelmaTuloste::KeraaSivunKetjut() {
  TSafeTList palkit;
  Koulu()->GetRyhmiteltavat(TulOliot(), &FJaksot, &palkit, true, true, true, true, FMuutKoulut, TRyhmaHakuParams{}, 0);
  // Other schools are searched only when the switch is on and there is a server client; otherwise
  // the school's own bars are all there is.
  if (FMuutKoulut)
    if (TVakriKoulutManagerClient* talk = VakriTalk()) {
      TToistenKoulujenResurssit toiset;
      talk->FindResurssienKoulut(TulOliot(), toiset, JaksojenPaivat(&FJaksot, false));
      // The own school is skipped because its bars were fetched above and would count twice. The
      // argument that carried FMuutKoulut there is false here, so the other schools do not widen
      // the search again.
      for (const auto& t : toiset)
        if (t && t->Koulu && t->Koulu != Koulu() && t->Resurssit)
          t->Koulu->GetRyhmiteltavat(t->Resurssit.get(), &FJaksot, &palkit, true, true, true, true, false,
                                     TRyhmaHakuParams{}, 0);
    }
  return KeraaKetjut(&palkit, FOpettaja);
}

void TVakriTyosuunnitelmaTuloste::JaaOsioihin(const TSafeTList& Ketjut, std::vector<TPalkkiKetju*> Osiot[4]) {
  for (int i = 0; i < Ketjut.Count(); ++i) {
    TPalkkiKetju* k = KetjuItem(&Ketjut, i);
    // Relief is tested first, so a chain that counts both as relief and as workload goes only to
    // section 3. The others go to 0 teaching, 1 other tasks or 2 outside the workload. With the
    // switch off the last group is dropped here, and VapautaRunko still frees its chains.
    if (k->LasketaanHuojennuksiin())
      Osiot[3].push_back(k);
    else if (k->LasketaanTyomaariin())
      Osiot[k->IsOpetusta() ? 0 : 1].push_back(k);
    else if (FTulostaVaikkaEiTyomaaraa)
      Osiot[2].push_back(k);
  }
}

void TVakriTyosuunnitelmaTuloste::TulostaOtsikkoSolu(TTyosuunnitelmaSarake Sarake) {
  using S = TTyosuunnitelmaSarake;
  TTulostusCell* c = SeuraavaSolu();
  QString t;
  // Set for the columns that hold amounts or lengths, so that the heading lines up with the
  // right-aligned cells below it.
  bool oikea = false;
  switch (Sarake) {
    case S::TALaji: t = LocText(10963, QStringLiteral("Työaikalaji")); break;
    case S::TAMoodi: t = LocText(11523, QStringLiteral("Työn luonne")); break;
    case S::Ryhma: t = LocText(42, QStringLiteral("Ryhmä")); break;
    case S::Kesto: t = LocText(10268, QStringLiteral("Kesto")); oikea = true; break;
    case S::Luokat:
      t = LocText(15, QStringLiteral("Luokat"));
      c->Col()->SetMaxWidth(5000);
      break;
    case S::Koko: t = LocText(61, QStringLiteral("Koko")); break;
    case S::KurssiTyyppi: t = LocText(93, QStringLiteral("Kurssityyppi")); break;
    case S::SijoitusTyyppi: t = LocText(138, QStringLiteral("Sijoitustyyppi")); break;
    case S::Tunniste: t = LocText(2807, QStringLiteral("Tunniste")); break;
    case S::Opetus: t = LocText(2853, QStringLiteral("Opetustyö")); oikea = true; break;
    case S::MuuTyo: t = LocText(3454, QStringLiteral("Muu työ")); oikea = true; break;
    case S::Jaksotettu: t = LocText(2849, QStringLiteral("Jaksotettu")); oikea = true; break;
    case S::Sijoitettu: t = LocText(3822, QStringLiteral("Sijoitettu")); oikea = true; break;
    case S::Kontakti: t = LocText(214, QStringLiteral("Tuntimäärä")); oikea = true; break;
    case S::Voimassaolo: t = LocText(8603, QStringLiteral("Voimassaolo")); break;
    case S::Koulu: t = LocText(11037, QStringLiteral("Koulu")); break;
  }
  c->SetText(t);
  c->SetBold(true);
  c->SetBorderBits(4);
  c->SetHorizAlign(oikea ? haRight : haLeft);
}

// Cells are placed by counting, so the order here, descriptions, teaching, other work and end
// columns, must match TulostaKetjuRivi and TulostaSummaRivi. Afterwards FRivi is 1, which
// TulostaRunko takes to mean that no rows have been printed yet.
void TVakriTyosuunnitelmaTuloste::TulostaOtsikkoRivi() {
  FSarake = 0;
  using S = TTyosuunnitelmaSarake;
  for (S s : KuvausSarakkeet()) TulostaOtsikkoSolu(s);
  TulostaOtsikkoSolu(S::Opetus);
  TulostaOtsikkoSolu(S::MuuTyo);
  for (S s : LoppuSarakkeet()) TulostaOtsikkoSolu(s);
  ++FRivi;
  FSarake = 0;
}

void TVakriTyosuunnitelmaTuloste::TulostaKuvausSolu(TTyosuunnitelmaSarake Sarake, TKetjuTulostusRivi* Rivi,
                                                    const TTuntimaaraJako* Jako, TVirtualColor Tausta,
                                                    TVirtualColor Teksti) {
  using S = TTyosuunnitelmaSarake;
  TTulostusCell* c = SeuraavaSolu();
  c->SetBackColor(Tausta);
  c->Font()->SetColor(Teksti);
  c->SetHorizAlign(haLeft);
  // The working-time type, mode and tag texts describe hours, so they stay empty in a row without
  // minutes.
  const bool minuutteja = Jako->Yhteensa() > 0;
  QString t;
  int raja = 0;
  switch (Sarake) {
    case S::TALaji:
      if (minuutteja) t = Rivi->TALajiCaption();
      // A type that was not found is shown in its own colour. This has to come after the row's
      // text colour has been set above.
      if (!Rivi->TALajiLoytyi()) c->Font()->SetColor(0x0000FF);
      break;
    case S::TAMoodi:
      if (minuutteja) t = Rivi->TAMoodiCaption();
      break;
    case S::Ryhma: t = Rivi->Caption(); raja = 10000; break;
    case S::Kesto:
      t = Rivi->OvCaption();
      c->SetHorizAlign(haRight);
      break;
    case S::Luokat: t = Rivi->LkCaption(); raja = 10000; break;
    case S::Koko: {
      const QString koot = Rivi->RyhmaKootCaption();
      // A text comparison: an empty caption and "0" leave the cell blank, while "12" is printed.
      if (koot > QStringLiteral("0")) t = koot;
      break;
    }
    case S::KurssiTyyppi: t = Rivi->KurssiTyyppiCaption(); raja = 10000; break;
    case S::SijoitusTyyppi: t = Rivi->SijoitusTyyppiCaption(); raja = 10000; break;
    case S::Tunniste:
      if (minuutteja) t = Rivi->LaskutunnisteetCaption();
      break;
    case S::Voimassaolo: t = Rivi->VoimassaoloCaption(); break;
    case S::Koulu: {
      // The school is named only for chains of another school. When the cast gives null the cell
      // stays empty.
      auto* k = dynamic_cast<TPalkkiKetju*>(Rivi->Ketju());
      if (k && k->IsToisenKoulunKetju()) t = Rivi->KouluCaption();
      raja = 10000;
      break;
    }
    default: break;
  }
  c->SetText(t);
  if (raja > 0) RajoitaSarakeLeveys(c, raja);
}

// Zero and negative amounts print as an empty cell that still gets its colours. The text is set in
// either case, so a merged row leaves no old amount behind.
void TVakriTyosuunnitelmaTuloste::TulostaMaaraSolu(int Minuutit, TVirtualColor Tausta, TVirtualColor Teksti) {
  TTulostusCell* c = SeuraavaSolu();
  c->SetBackColor(Tausta);
  c->Font()->SetColor(Teksti);
  c->SetHorizAlign(haRight);
  c->SetText(Minuutit > 0 ? MinuutitTekstina(Minuutit) : QString());
}

// Adds one chain to the summary calculators and tells whether its row may be printed. Chains
// without contact minutes or a total feed nothing and return true. Chains not valid on the query
// date feed nothing either but are still printed, unless they are reliefs. Valid reliefs go only
// to the relief table and return false.
bool TVakriTyosuunnitelmaTuloste::SyotaLaskijat(TPalkkiKetju* K, TKetjuTulostusRivi* Rivi, const TTuntimaaraJako* Jako) {
  if (!(Jako->Kontakti() > 0 && Jako->Yhteensa() > 0)) return true;
  const double W = OpetusViikot(FOpettaja);
  const bool huojennus = K->LasketaanHuojennuksiin();
  if (!Rivi->IsVoimassaoleva()) return !huojennus;
  if (FTulostaOv) FSummaVvt += Rivi->Ov();
  const double yht = Jako->Yhteensa();
  // Without teaching weeks and a default length the weekly hours have no
  // value: the column gets nothing rather than a division fault.
  auto nelja = [&](TCustomSummaLaskija* l) {
    if (!l) return;
    l->GetColumn(0)->Add(K, yht);
    l->GetColumn(1)->Add(K, Jako->Opetus());
    l->GetColumn(2)->Add(K, Jako->MuuTyo());
    // Minutes to hours, then divided by the teaching weeks: 2280 minutes over 38 weeks give 2280 /
    // 60 / 38 = 1 weekly hour.
    if (W > 0) l->GetColumn(3)->Add(K, yht / 60.0 / W);
    l->GetColumn(4)->Add(K, Jako->Jaksotettu());
    l->GetColumn(5)->Add(K, Jako->Sijoitettu());
    l->GetColumn(6)->Add(K, Jako->Kontakti());
  };
  if (huojennus) {
    nelja(FHUSummaLaskija);
    return false;
  }
  if (FYhtVetoKT) nelja(FKTSummaLaskija);
  if (FYhtVetoST) nelja(FSTSummaLaskija);
  if (FYhtVetoKP && FKPSummaLaskija) {
    // The tag column splits a chain by its tags' shares; the tags are read
    // once here for the seven columns instead of once a column.
    const TVakriLaskuTunnisteet osat{all};
    std::unique_ptr<TSafeStringList> tunnisteet = K->Laskutunnisteet(osat, true);
    std::vector<std::pair<QString, double>> osuudet;
    const int n = tunnisteet ? tunnisteet->Count() : 0;
    for (int i = 0; i < n; ++i)
      osuudet.emplace_back(tunnisteet->Strings(i), n == 1 ? 1.0 : K->LaskutunnisteProsentti(osat, tunnisteet->Strings(i)));
    // An untagged chain is added whole under an empty name, so the table's sums still cover it.
    if (n == 0) osuudet.emplace_back(QString(), 1.0);
    TCustomSummaLaskija* l = FKPSummaLaskija;
    auto lisaa = [&](int Sarake, double Arvo) {
      for (const auto& [nimi, osuus] : osuudet) l->GetColumn(Sarake)->Add(nimi, Arvo * osuus);
    };
    lisaa(0, yht);
    lisaa(1, Jako->Opetus());
    lisaa(2, Jako->MuuTyo());
    if (W > 0) lisaa(3, yht / 60.0 / W);
    lisaa(4, Jako->Jaksotettu());
    lisaa(5, Jako->Sijoitettu());
    lisaa(6, Jako->Kontakti());
  }
  if (FYhtVetoTA && FTASummaLaskija) {
    TCustomSummaLaskija* l = FTASummaLaskija;
    l->GetColumn(0)->Add(K, yht);
    // Added on top of the negative target from LisaaTALajienTavoitteet, which turns the column
    // into done minus target. Column 1 is not touched here because it holds targets alone.
    l->GetColumn(2)->Add(K, yht);
    if (W > 0) l->GetColumn(3)->Add(K, yht / 60.0 / W);
    l->GetColumn(4)->Add(K, Jako->Jaksotettu());
    l->GetColumn(5)->Add(K, Jako->Sijoitettu());
    l->GetColumn(6)->Add(K, Jako->Kontakti());
    if (TAMoodiSeuranta()) {
      // The done minutes of each mode go to its done column and to its difference column. The
      // target columns 8, 11 and 14 are skipped.
      l->GetColumn(7)->Add(K, Jako->Sidottu());
      l->GetColumn(9)->Add(K, Jako->Sidottu());
      l->GetColumn(10)->Add(K, Jako->Sitomaton());
      l->GetColumn(12)->Add(K, Jako->Sitomaton());
      l->GetColumn(13)->Add(K, Jako->Saantelematon());
      l->GetColumn(15)->Add(K, Jako->Saantelematon());
    }
  }
  return true;
}

void TVakriTyosuunnitelmaTuloste::TulostaKetjuRivi(TPalkkiKetju* Ketju) {
  // Besides returning the chain's division this also adds a valid chain to the running totals, so
  // it must be called once per chain, and before any sum row that should include it.
  std::unique_ptr<TTuntimaaraJako> jako = LaskeVuosiTuntimaara(Ketju);
  // The row takes the chain over; the body's list lets go of it.
  auto rivi = std::make_unique<TKetjuTulostusRivi>(FOpettaja, Ketju, &FJaksot, jako.get(), HakuPvm());
  TKetjuTulostusRivi* r = rivi.get();
  // Stored even if no row is printed in the end, because from here on the row object owns the
  // chain and FRivit keeps it until VapautaRunko.
  FRivit.push_back(std::move(rivi));
  FSarake = 0;
  // The calculators are fed before rows are skipped or merged, so each chain is counted under its
  // own types even when it shares a printed row.
  if (!SyotaLaskijat(Ketju, r, jako.get())) return;
  // A workload chain without minutes gets no row.
  if (Ketju->LasketaanTyomaariin() && jako->Yhteensa() == 0) return;
  const uint32_t tunniste = RivinTunniste(r);
  // Same checksum as the last printed row: the row number steps back, the earlier row and hours
  // are added to this one, and the sum is written over the old cells. Two alike chains of 90 and
  // 60 minutes leave one row of 150. A third is merged the same way, since the sum becomes the new
  // previous row.
  if (FEdRivi && tunniste == FEdTunniste) {
    --FRivi;
    r->Add(FEdRivi);
    jako->Add(FEdJako);
  }
  FEdTunniste = tunniste;
  FEdRivi = r;
  FEdJako = jako.get();
  // Counted from the section's first row, so each section starts shaded. A merged row keeps its
  // shade because its number does not change.
  const TVirtualColor tausta = Varjosta() && (FRivi - FOsionEkaRivi) % 2 == 0 ? TsVarjoVari : TsValkoinen;
  // Rows not valid on the query date are printed in grey.
  const TVirtualColor teksti = r->IsVoimassaoleva() ? TsMusta : TsHarmaa;
  using S = TTyosuunnitelmaSarake;
  for (S s : KuvausSarakkeet()) TulostaKuvausSolu(s, r, jako.get(), tausta, teksti);
  TulostaMaaraSolu(jako->Opetus(), tausta, teksti);
  TulostaMaaraSolu(jako->MuuTyo(), tausta, teksti);
  for (S s : LoppuSarakkeet()) {
    if (s == S::Jaksotettu)
      TulostaMaaraSolu(jako->Jaksotettu(), tausta, teksti);
    else if (s == S::Sijoitettu)
      TulostaMaaraSolu(jako->Sijoitettu(), tausta, teksti);
    else if (s == S::Kontakti)
      TulostaMaaraSolu(jako->Kontakti(), tausta, teksti);
    else
      TulostaKuvausSolu(s, r, jako.get(), tausta, teksti);
  }
  // Moving the pointer keeps the division at the same address, so FEdJako stays usable when the
  // next chain is compared.
  FJaot.push_back(std::move(jako));
  ++FRivi;
}

void TVakriTyosuunnitelmaTuloste::TulostaKetjut(const std::vector<TPalkkiKetju*>& Ketjut) {
  // Must be set before the rows, which count their shading from it.
  FOsionEkaRivi = FRivi;
  for (TPalkkiKetju* k : Ketjut) TulostaKetjuRivi(k);
}

// Prints the growth of the running totals between two states, Nyt minus Ennen, so one method
// serves both section sums and the grand total. An empty Ennen gives everything so far. Arvo is
// the sum for the length column, and a label makes the row bold.
void TVakriTyosuunnitelmaTuloste::TulostaSummaRivi(double Arvo, const TTuntimaaraJako* Nyt,
                                                   const TTuntimaaraJako* Ennen, const QString& Teksti) {
  // A row without any growth is left out.
  if (!(Arvo + (Nyt->Yhteensa() - Ennen->Yhteensa()) > 0)) return;
  const bool lihava = !Teksti.isEmpty();
  FSarake = 0;
  auto solu = [&](const QString& t, bool Oikea) {
    TTulostusCell* c = SeuraavaSolu();
    c->SetBorderBits(1);
    c->SetVertAlign(vaTop);
    c->SetText(t);
    if (Oikea) c->SetHorizAlign(haRight);
    if (lihava && !t.isEmpty()) c->SetBold(true);
  };
  auto maara = [&](int m) { solu(m > 0 ? MinuutitTekstina(m) : QString(), true); };
  using S = TTyosuunnitelmaSarake;
  solu(Teksti, false);
  TsRivinKorkeus(MainGrid(), FRivi, 700);
  // The label has taken column 0, so one blank is added for each column before the group: none
  // without working-time types, two with both type and mode. The next loop then starts right after
  // the group column.
  for (S s : KuvausSarakkeet()) {
    if (s == S::Ryhma) break;
    solu(QString(), false);
  }
  for (S s : KuvausSarakkeet()) {
    if (s == S::TALaji || s == S::TAMoodi || s == S::Ryhma) continue;
    if (s == S::Kesto)
      solu(Arvo > 0 ? FormatFloat(QStringLiteral("0.##"), Arvo) : QString(), true);
    else
      solu(QString(), false);
  }
  maara(Nyt->Opetus() - Ennen->Opetus());
  maara(Nyt->MuuTyo() - Ennen->MuuTyo());
  for (S s : LoppuSarakkeet()) {
    if (s == S::Jaksotettu)
      maara(Nyt->Jaksotettu() - Ennen->Jaksotettu());
    else if (s == S::Sijoitettu)
      maara(Nyt->Sijoitettu() - Ennen->Sijoitettu());
    else if (s == S::Kontakti)
      maara(Nyt->Kontakti() - Ennen->Kontakti());
    else
      solu(QString(), false);
  }
  ++FRivi;
}

// Must run before the page's first chain. The previous row and division are reset to null because
// VapautaRunko freed the objects they pointed to when the last body ended.
void TVakriTyosuunnitelmaTuloste::AloitaRunko() {
  Yhteensa()->Clear();
  Jaksotettu()->Clear();
  Sijoitettu()->Clear();
  Huojennukset()->Clear();
  FSummaVvt = 0;
  FEdTunniste = 0;
  FEdRivi = nullptr;
  FEdJako = nullptr;
  FRivi = 0;
  FSarake = 0;
  // Null when the page's object is not a teacher; the body and the summaries then print nothing.
  FOpettaja = dynamic_cast<TOpettaja*>(TulOlio());
  KeraaTulostettavatJaksot();
}

void TVakriTyosuunnitelmaTuloste::VapautaRunko(TSafeTList* Ketjut) {
  // The rows free the chains they took; the list frees the rest.
  std::unordered_set<TObject*> otetut;
  // The owned chains are gathered while the rows still exist. Each chain has one owner, so
  // deleting from the list without this check would free the taken ones twice.
  for (const auto& r : FRivit) otetut.insert(r->Ketju());
  for (int i = 0; i < Ketjut->Count(); ++i) {
    auto* k = KetjuItem(Ketjut, i);
    if (!otetut.count(k)) delete k;
  }
  Ketjut->Clear();
  // The rows go before the divisions, because each row was built with a pointer to its division.
  FRivit.clear();
  FJaot.clear();
}

void TVakriTyosuunnitelmaTuloste::TulostaRunko() {
  // Called before the early returns, so a page that prints no body does not show the previous
  // teacher's totals.
  AloitaRunko();
  TTuntimaaraJako valiSumma;
  double valiVvt = 0;
  TTulostusGrid* g = MainGrid();
  if (!g || !Koulu() || !FOpettaja) return;
  g->SetColCount(16);
  g->SetHorizMargin(125);
  std::unique_ptr<TSafeTList> ketjut = KeraaSivunKetjut();
  // Frees the chains, rows and divisions on every way out of the body. It is declared after the
  // list and is therefore destroyed first, while the list still exists.
  struct Vapauta {
    TSafeTList* Lista;
    TVakriTyosuunnitelmaTuloste* R;
    ~Vapauta() { R->VapautaRunko(Lista); }
  } vapauta{ketjut.get(), this};
  if (ketjut->Count() == 0) return;
  TulostaOtsikkoRivi();
  std::vector<TPalkkiKetju*> osiot[4];
  JaaOsioihin(*ketjut, osiot);
  if (!osiot[0].empty()) TulostaKetjut(osiot[0]);
  const QString muut = LocText(194, QStringLiteral("Muut tehtävät"));
  if (!osiot[1].empty()) {
    // Only the heading row exists, so there was no teaching to print. The group heading is then
    // replaced by the section's title, and no sum or separate title row is needed.
    if (FRivi == 1) {
      if (TTulostusCell* c = g->FindCell(0, RyhmaSarake(), 0)) c->SetText(muut);
    } else {
      TulostaSummaRivi(FSummaVvt, Yhteensa(), &valiSumma, QString());
      // Remembers the totals after teaching so that the next sum covers only the other tasks: 900
      // minutes now and 1200 after them print as 300.
      valiSumma.Kloonaa(Yhteensa());
      valiVvt = FSummaVvt;
      TTulostusCell* c = g->CreateCell(FRivi, RyhmaSarake(), 0);
      c->SetColspan(5);
      c->SetBold(true);
      c->SetText(muut);
      ++FRivi;
    }
    TulostaKetjut(osiot[1]);
    TulostaSummaRivi(FSummaVvt - valiVvt, Yhteensa(), &valiSumma, QString());
  }
  // An empty starting point makes the next row the total of both sections. It is printed before
  // sections 2 and 3, which therefore stay below it and are not part of it.
  valiSumma.Clear();
  TulostaSummaRivi(FSummaVvt, Yhteensa(), &valiSumma, LocText(24, QStringLiteral("Yhteensä")));
  if (!osiot[2].empty()) {
    // With no rows above, a gap separates this title from the column headings.
    if (FRivi == 1) LisaaRivi(FRivi, 500);
    TTulostusCell* c = g->CreateCell(FRivi, RyhmaSarake(), 0);
    c->SetColspan(5);
    c->SetBold(true);
    c->SetText(LocText(11806, QStringLiteral("Muut tunnit")));
    ++FRivi;
    TulostaKetjut(osiot[2]);
  }
  // Reliefs are run mainly to feed their calculator and the running totals; those with minutes
  // print no row of their own.
  if (!osiot[3].empty()) TulostaKetjut(osiot[3]);
}

// ---------------------------------------------------------------------------
// The summary tables

bool TVakriTyosuunnitelmaTuloste::TulostaYhteenvedot(int& Rivi, TTulostusGrid* Grid) {
  // Without a given grid the tables go to the footer. The row number is moved past what was
  // printed, and the result tells whether it moved at all.
  TTulostusGrid* g = Grid ? Grid : (Taulu() ? Taulu()->FooterGrid() : nullptr);
  if (!g || !FOpettaja) return false;
  const int alku = Rivi;
  g->SetColCount(18);
  g->SetWidth(0);
  TPrintSummaTulostaja tulostaja;
  tulostaja.SetGrid(g);
  const double S = JaksojenOsuus(&FJaksot);
  TTuntimaaraJako T;
  const TTuntimaaraJako* tavoite = FOpettaja->Tuntimaara()->Tavoite();
  // The yearly target is cut to the share that the printed periods make of the year: a share of
  // 0.5 halves it.
  T.SetYhteensa(TuntimaaraMinuutit(tavoite->FYhteensa * S));
  T.SetMuuTyo(TuntimaaraMinuutit(tavoite->FMuuTyo * S));
  const bool onTavoite = T.Yhteensa() > 0;
  const double W = OpetusViikot(FOpettaja);

  // Prints one calculator; the row moves past it and a 500-high gap.
  auto tulosta = [&](TCustomSummaLaskija* l, bool Viimeinen) {
    tulostaja.SetLaskija(l);
    const int alkuRivi = Rivi;
    // When nothing was printed the row number stays where it was, so no gap is left.
    if (!tulostaja.Tulosta(0, Rivi)) return false;
    // Without teaching weeks the weekly hours (always the fourth value
    // column) have no value: those cells stay empty rather than read 0.
    if (!(W > 0))
      for (int r = alkuRivi + 1; r < tulostaja.Row(); ++r)
        if (TTulostusCell* c = g->FindCell(r, 4, 0)) c->SetText(QString());
    Rivi = tulostaja.Row();
    LisaaRivi(Rivi, 500, g);
    // The last table gives back one row after its gap.
    if (Viimeinen) --Rivi;
    return true;
  };
  // The three optional columns follow the report's switches. For the relief table they also need a
  // positive periodised sum, so they do not stand there empty.
  auto maaraSarakkeet = [&](TCustomSummaLaskija* l, bool VaadiJaksotettu) {
    const bool jaksotettu = !VaadiJaksotettu || l->GetColumn(4)->Yhteensa() > 0;
    l->GetColumn(4)->SetVisible(FTulostaJaksotettu && jaksotettu);
    l->GetColumn(5)->SetVisible(FTulostaSijoitettu && jaksotettu);
    l->GetColumn(6)->SetVisible(FTulostaKontakti && jaksotettu);
  };

  // The plan compares hours with a whole year's duty, so it is printed only when the periods cover
  // the full year.
  if (FTulostaLukuvuosiSuunnitelma && S >= 1.0) {
    if (FHUSummaLaskija) {
      maaraSarakkeet(FHUSummaLaskija, true);
      FHUSummaLaskija->Sort();
      tulosta(FHUSummaLaskija, false);
      FHUSummaLaskija->Clear();
    }
    TCustomSummaLaskija suunnitelma;
    suunnitelma.SetCaption(LocText(2852, QStringLiteral("Lukuvuoden suunnitellut tunnit")));
    suunnitelma.SetTulostusMoodi(TTulostusMoodi::tmMinutes);
    suunnitelma.SetTulostaYhteensa(false);
    suunnitelma.CreateColumn(new TCustomSummaColumn(), LocText(24, QStringLiteral("Yhteensä")), -1)
        ->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
    suunnitelma.CreateColumn(new TCustomSummaColumn(), LocText(2853, QStringLiteral("Opetustyö")), -1)
        ->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
    suunnitelma.CreateColumn(new TCustomSummaColumn(), LocText(3454, QStringLiteral("Muu työ")), -1)
        ->SetTulostusMoodi(TTulostusMoodi::tmMinutes);
    suunnitelma.CreateColumn(new TCustomDesimalSummaColumn(), LocText(3067, QStringLiteral("Vvt")), -1);
    if (onTavoite) suunnitelma.CreateColumn(new TCustomProcentSummaColumn(), QStringLiteral("%"), -1);
    // Rows whose quotient has no value print those cells empty.
    std::vector<std::pair<int, int>> tyhjat;
    auto rivi = [&](const QString& Nimi, double Yht, double Opetus, double Muu, bool Vvt, double Osuus, bool OsuusOk) {
      const int n = suunnitelma.RivinIndeksi(Nimi);
      suunnitelma.GetColumn(0)->Add(Nimi, Yht);
      suunnitelma.GetColumn(1)->Add(Nimi, Opetus);
      suunnitelma.GetColumn(2)->Add(Nimi, Muu);
      if (Vvt && W > 0)
        suunnitelma.GetColumn(3)->Add(Nimi, Yht / 60.0 / W);
      else
        tyhjat.emplace_back(n, 3);
      if (!onTavoite) return;
      if (OsuusOk)
        suunnitelma.GetColumn(4)->Add(Nimi, Osuus);
      else
        tyhjat.emplace_back(n, 4);
    };
    if (onTavoite)
      rivi(LocText(2851, QStringLiteral("Opetusvelvollisuus")), T.Yhteensa(), T.Opetus(), T.MuuTyo(), true, 1, true);
    TTuntimaaraJako* H = Huojennukset();
    // From here on T is the target less the reliefs, so the full duty row had to be added above. A
    // target of 1000 with 100 of relief leaves t = 900.
    T.SetYhteensa(T.Yhteensa() - H->Yhteensa());
    T.SetMuuTyo(T.MuuTyo() - H->MuuTyo());
    const double t = T.Yhteensa();
    if (H->Yhteensa() > 0 && t > 0)
      rivi(LocText(8368, QStringLiteral("Vuotuinen opetusvelvollisuus")), t, T.Opetus(), T.MuuTyo(), true, 1, true);
    const TTuntimaaraJako* P = Yhteensa();
    // The last value is the share of the reduced target: 810 planned of 900 gives 0.9. When t is
    // not positive there is no quotient and the cell is blanked.
    if (P->Yhteensa() > 0)
      rivi(LocText(2850, QStringLiteral("Suunniteltu")), P->Yhteensa(), P->Opetus(), P->MuuTyo(), true,
           t > 0 ? P->Yhteensa() / t : 0, t > 0);
    // The periodised and placed rows appear only when they differ from the planned total, as they
    // would otherwise repeat it.
    if (Jaksotettu()->Yhteensa() != P->Yhteensa()) {
      const TTuntimaaraJako* J = Jaksotettu();
      rivi(QStringLiteral(" - ") + LocText(2849, QStringLiteral("Jaksotettu")), J->Yhteensa(), J->Opetus(), J->MuuTyo(),
           true, t > 0 ? J->Yhteensa() / t : 0, t > 0);
    }
    if (Sijoitettu()->Yhteensa() != P->Yhteensa()) {
      const TTuntimaaraJako* J = Sijoitettu();
      rivi(QStringLiteral(" - ") + LocText(3822, QStringLiteral("Sijoitettu")), J->Yhteensa(), J->Opetus(), J->MuuTyo(),
           true, t > 0 ? J->Yhteensa() / t : 0, t > 0);
    }
    // Planned minus target, so a shortage is negative: 810 - 900 = -90, a share of -0.1.
    if (FOpettaja->IsOpetusvelvollisuudessa() && t > 0) {
      const double ero = P->Yhteensa() - t;
      rivi(LocText(2848, QStringLiteral("Vaje/ylitys")), ero, P->Opetus() - T.Opetus(), P->MuuTyo() - T.MuuTyo(), true,
           ero / t, true);
    }
    // Taken before the print moves Rivi. The first table row is the heading and the first column
    // holds the names, so value column 3 of entry n is at row ekaRivi + n, column 4. The table is
    // not sorted, which keeps the stored indexes valid.
    const int ekaRivi = Rivi + 1;
    if (tulosta(&suunnitelma, false))
      for (const auto& [n, sarake] : tyhjat)
        if (TTulostusCell* c = g->FindCell(ekaRivi + n, 1 + sarake, 0)) c->SetText(QString());
  }
  if (FYhtVetoTA && FTASummaLaskija) {
    // The targets have to be in before the columns are checked for content and the table is
    // sorted.
    LisaaTALajienTavoitteet(FOpettaja, 1.0);
    TCustomSummaLaskija* l = FTASummaLaskija;
    maaraSarakkeet(l, false);
    const bool seuranta = TAMoodiSeuranta();
    for (int c = 7; c <= 12; ++c) l->GetColumn(c)->SetVisible(seuranta);
    // The third mode is shown only when one of its columns has a sum other than zero, while the
    // first two appear whenever modes are tracked.
    const bool saantelematon =
        seuranta && (l->ColSumma(13) != 0 || l->ColSumma(14) != 0 || l->ColSumma(15) != 0);
    for (int c = 13; c <= 15; ++c) l->GetColumn(c)->SetVisible(saantelematon);
    l->SetDefaultName(Koulu() ? Koulu()->TALajiCaption() : LocText(10964, QStringLiteral("Opetus ja ohjaus")));
    l->Sort();
    tulosta(l, false);
    // Emptied after printing, so the next teacher's page starts from zero.
    l->Clear();
  }
  const std::pair<bool, TCustomSummaLaskija*> muut[] = {
      {FYhtVetoKP, FKPSummaLaskija}, {FYhtVetoKT, FKTSummaLaskija}, {FYhtVetoST, FSTSummaLaskija}};
  for (const auto& [paalla, l] : muut) {
    if (!paalla || !l) continue;
    maaraSarakkeet(l, false);
    l->Sort();
    // The placement-type table stands last in the list, so it alone gives back a row after its
    // gap.
    tulosta(l, l == FSTSummaLaskija);
    l->Clear();
  }
  return Rivi > alku;
}
