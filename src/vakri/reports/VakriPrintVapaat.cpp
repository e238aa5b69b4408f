/*
 * Builds a table that shows when resources are free or busy in the chosen periods, and ties it to
 * its dialog, saved options and page heading. Tulosta reads the choices, then
 * RakennaVapaatTaulukko measures the columns and walks outer blocks and inner rows; periods are
 * the outer level unless grouping by resource swaps the two. Each row gathers its own occupations,
 * asks OnkoVapaa about each lesson and adds to busy counts that the usage rates at the end of the
 * block are computed from. All of these steps share one TTila, whose row position and block start
 * must move together.
 */
#include "vakri/reports/VakriPrintVapaat.h"

#include <algorithm>
#include <utility>
#include <memory>

#include "Utils/Locale.h"
#include "controls/enhctrls.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "platform/ComCtrls.h"
#include "platform/Format.h"
#include "platform/StdCtrls.h"
#include "print/TulostusForm.h"
#include "print/TulostusSkaalaa.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintTaulukko.h"
#include "vakri/reports/VakriPrintTarjotin.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriVarit.h"

namespace {

constexpr TColor VapaatHarmaa = 8421504;
constexpr int VapaatVali = 200;
// Monday comes first, and the position doubles as the offset of the saved option (100 + i) and as
// weekday number minus one. Reordering the names would shift both.
const char* const VapaatPaivat[] = {"VakriYleiset_Ma", "VakriYleiset_Ti", "VakriYleiset_Ke", "VakriYleiset_To",
                                    "VakriYleiset_Pe", "VakriYleiset_La", "VakriYleiset_Su"};

// The list holds plain pointers that it does not delete itself, so the entries are deleted here.
// Clearing afterwards lets the function be called again on the same list.
void VapaatVapautaVaraukset(TSafeTList& Lista) {
  for (int i = 0; i < Lista.Count(); ++i) delete static_cast<TPaallekkaisyys*>(Lista.Items(i));
  Lista.Clear();
}

}  // namespace

// Working state of one table build. L is the number of lessons in a day and D the number of
// printed days; together they fix every column position. The lists behind Ulko and Sisa are
// borrowed and must outlive the build, while the entries in Varaukset are owned.
struct TVakriVapaatResurssitTuloste::TTila {
  TVirtualPrinter* VP = nullptr;
  TTulostusGrid* G = nullptr;
  TSijGrid* Grid = nullptr;
  TSijGridPaiva* PaivaGrid = nullptr;
  QString FonttiNimi;
  int FonttiKoko = 8;
  int GridPaivia = 0;
  int L = 0;
  int D = 0;
  bool Numerot = false;
  int EkaNumero = 1;
  int EkaLeveys = 0;
  int TuntiLeveys = 0;
  // The two usage columns stay at -1 unless usage rates are printed.
  int KayttoSarake = -1;
  int MerkkiSarake = -1;
  int VariKoodi = 0;
  int Rivi = 0;
  // First row of the current block. Once the heading is written it moves to the first data row, so
  // Rivi - LohkoAlku is the index of a data row.
  int LohkoAlku = 0;
  const TSafeTList* Ulko = nullptr;
  const TSafeTList* Sisa = nullptr;
  // Busy lessons by data row in the first vector, and by grid column, not by lesson number, in the
  // second.
  std::vector<int> RivinVaraukset;
  std::vector<int> SarakkeenVaraukset;
  TSafeTList Varaukset;
  TTulostusSkaalaaja Skaalaaja;
  ~TTila() { VapaatVapautaVaraukset(Varaukset); }
};

TVakriVapaatResurssitTuloste::TVakriVapaatResurssitTuloste() {
  SetOlioitaPaperille(0);
  SetLeftMarg(700);
  SetRightMarg(500);
  SetCaption(LocText(2877, QStringLiteral("Vapaat")));
  SetTulosteTyyppi(ttVakriVapaatRes);
  SetTunniste("vapaat");
}

// The first match wins, so the order matters only for a set with several colourings. Sets made by
// TulostusVaritNumerosta hold a single one.
int TulostusVariLahde(const TTulostusVarit& Varit) {
  if (Varit.Contains(KurVari)) return vakrityyppi::KurssiTyyppi;
  if (Varit.Contains(SijVari)) return vakrityyppi::SijoitusTyyppi;
  if (Varit.Contains(OpeVari)) return vakrityyppi::Opettaja;
  if (Varit.Contains(HneVari)) return vakrityyppi::Huone;
  if (Varit.Contains(HloVari)) return vakrityyppi::Henkilokunta;
  if (Varit.Contains(MuuVari)) return vakrityyppi::MuuResurssi;
  return 0;
}

int TVakriVapaatResurssitTuloste::VariKoodi() const { return TulostusVariLahde(FTulostusVarit); }

namespace {

// The colour box's item numbers and the colourings they choose, in the
// order that presets the box.
constexpr std::pair<int, TTulostaVareilla> VapaatVariNumerot[] = {
    {3, SijVari}, {2, KurVari}, {5, MuuVari}, {6, HloVari}, {4, HneVari}, {1, OpeVari}};

}  // namespace

int TulostusVariNumero(const TTulostusVarit& Varit) {
  for (const auto& [n, v] : VapaatVariNumerot)
    if (Varit.Contains(v)) return n;
  return 0;
}

// Zero and unknown numbers give the set without colours, so a stray saved value simply turns
// colouring off.
TTulostusVarit TulostusVaritNumerosta(int Numero) {
  for (const auto& [n, v] : VapaatVariNumerot)
    if (n == Numero) return TTulostusVarit{v};
  return TTulostusVarit{EiVareja};
}

// ---------------------------------------------------------------------------
// Dialog and settings

void TVakriVapaatResurssitTuloste::TallennaOptiot(QByteArray& Options) {
  // The base options are written first. Without the dialog page there are no controls to read, and
  // only the base part is saved.
  TVakriCustomTuloste::TallennaOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  KirjoitaOptioLippu(Options, 16, s->Chk(QStringLiteral("VakriVapaat_Kayttoaste"))->Checked());
  KirjoitaOptioLippu(Options, 32, s->Chk(QStringLiteral("VakriVapaat_PoistaTyhjat"))->Checked());
  // A list with no selection reports -1, which is stored as the first choice, 0.
  KirjoitaOptioNumero(Options, 43, std::max(0, s->Combo(QStringLiteral("VakriVapaat_Ryhmittele"))->ItemIndex()));
  KirjoitaOptioLippu(Options, 78, s->Chk(QStringLiteral("VakriVapaat_Kellonajat"))->Checked());
  for (int i = 0; i < 7; ++i) KirjoitaOptioLippu(Options, 100 + i, s->Chk(QString::fromLatin1(VapaatPaivat[i]))->Checked());
  TNumComboBox* vari = s->NumCombo(QStringLiteral("VakriVapaat_Vari"));
  // The item's own number is stored rather than its position in the list, so it can be matched
  // with TulostusVaritNumerosta.
  KirjoitaOptioNumero(Options, 213, vari->ItemIndex() >= 0 ? vari->AbsIndex() : 0);
}

// The option numbers must match those in TallennaOptiot. Flags absent from the saved data come
// back as unticked.
void TVakriVapaatResurssitTuloste::LueOptiot(const QByteArray& Options) {
  TVakriCustomTuloste::LueOptiot(Options);
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  s->Chk(QStringLiteral("VakriVapaat_Kayttoaste"))->SetChecked(LueOptioLippu(Options, 16, false));
  s->Chk(QStringLiteral("VakriVapaat_PoistaTyhjat"))->SetChecked(LueOptioLippu(Options, 32, false));
  TComboBox* ryhmittely = s->Combo(QStringLiteral("VakriVapaat_Ryhmittele"));
  const int r = LueOptioNumero(Options, 43, 0);
  // An index past the end of the list is ignored and leaves the current choice in place.
  if (r < ryhmittely->Items()->Count()) ryhmittely->SetItemIndex(r);
  s->Chk(QStringLiteral("VakriVapaat_Kellonajat"))->SetChecked(LueOptioLippu(Options, 78, false));
  for (int i = 0; i < 7; ++i) s->Chk(QString::fromLatin1(VapaatPaivat[i]))->SetChecked(LueOptioLippu(Options, 100 + i, false));
  s->NumCombo(QStringLiteral("VakriVapaat_Vari"))->SetAbsIndex(LueOptioNumero(Options, 213, 0));
}

void TVakriVapaatResurssitTuloste::AlustaValintaLomake() {
  TVakriCustomTuloste::AlustaValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  TNumComboBox* vari = s->NumCombo(QStringLiteral("VakriVapaat_Vari"));
  // A colour already selected is kept; the preset from the report's own colouring only fills an
  // empty box.
  if (vari->ItemIndex() >= 0) return;
  vari->SetAbsIndex(TulostusVariNumero(FTulostusVarit));
}

void TVakriVapaatResurssitTuloste::LueValintaLomake() {
  TVakriCustomTuloste::LueValintaLomake();
  TTulostusVakriSivu* s = VakriSivu();
  if (!s) return;
  FKayttoAsteet = s->Chk(QStringLiteral("VakriVapaat_Kayttoaste"))->Checked();
  FKellonAjat = s->Chk(QStringLiteral("VakriVapaat_Kellonajat"))->Checked();
  FHuomioiTyhjatRivit = s->Chk(QStringLiteral("VakriVapaat_PoistaTyhjat"))->Checked();
  // The first item, or no selection, makes each period a block with resources as rows. Any later
  // item makes each resource a block with periods as rows.
  FJarjestaResursseittain = s->Combo(QStringLiteral("VakriVapaat_Ryhmittele"))->ItemIndex() > 0;
  for (int n = 1; n <= 7; ++n) {
    TCheckBox* c = s->Chk(QString::fromLatin1(VapaatPaivat[n - 1]));
    // Box n is weekday n with Monday as 1, but the day flags are kept by grid index, hence the
    // conversion. A ticked box that is disabled counts as not chosen.
    SetViikonPaiva(ViikonpaivaToIndex(n), c->Checked() && c->Enabled());
  }
  TNumComboBox* vari = s->NumCombo(QStringLiteral("VakriVapaat_Vari"));
  FTulostusVarit = TulostusVaritNumerosta(vari->ItemIndex() >= 0 ? vari->AbsIndex() : 0);
}

void TVakriVapaatResurssitTuloste::TulostaSivunOtsikko() {
  TVakriCustomTuloste::TulostaSivunOtsikko();
  TTulostusGrid* g = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!g) return;
  QString otsikko = Caption();
  // With a single resource the heading written by the base method is kept.
  if (FJarjestaResursseittain && TulOliot()->Count() == 1) return;
  if (FJarjestaResursseittain && TulOliot()->Count() > 1) {
    QString sana;
    // The word is picked from the type of the current object alone and added after the caption, as
    // in "Vapaat huoneet" for rooms.
    switch (TulOlio()->Tyyppi()) {
      case vakrityyppi::Oppilas: sana = LocText(2879, QStringLiteral("opiskelijat")); break;
      case vakrityyppi::Opettaja: sana = LocText(3604, QStringLiteral("opettajat")); break;
      case vakrityyppi::Huone: sana = LocText(3603, QStringLiteral("huoneet")); break;
      case vakrityyppi::MuuResurssi: sana = LocText(2878, QStringLiteral("resurssit")); break;
      case vakrityyppi::Henkilokunta: sana = LocText(9964, QStringLiteral("henkilökunta")); break;
      case vakrityyppi::Luokka: sana = LocText(3605, QStringLiteral("luokat")); break;
      default: break;
    }
    otsikko = QStringLiteral("%1 %2").arg(otsikko, sana);
  }
  if (TTulostusCell* c = g->FindCell(0, 0, 0)) c->SetText(otsikko);
}

// ---------------------------------------------------------------------------
// The printout

void TVakriVapaatResurssitTuloste::Tulosta() {
  // The order matters: the dialog must be accepted before its ticks are read, and the choices must
  // be in the fields before the page loop starts, since the heading and the table both read them.
  if (!NaytaValintaLomake(true)) return;
  LueRastitetut();
  KeraaTulostettavat();
  LueValintaLomake();
  // The loop's result is tested before any member is used again, so the report is not touched when
  // the loop says it is gone.
  const bool elossa = SivuSilmukka([this] {
    // The header names no period; the table still walks the chosen ones.
    if (FJarjestaResursseittain || TulJaksot()->Count() > 1) UnohdaTulJakso();
    LuoOtsikkoGrid();
    TulostaSivunOtsikko();
    TTulostusGrid* g = LuoPaaGrid(TSpecialRules{});
    g->SetHorizMargin(30);
    g->SetVertMargin(50);
    // The table is built after the heading and before the page is output, because the column
    // widths and cells must be complete by then.
    IlmanPaivityksia([this] { RakennaVapaatTaulukko(); });
    TulostaSivu(true);
  });
  // Nothing chosen, nothing printed: no notice, but the report still goes
  // and keeps the dialog's choices.
  if (elossa && Taulu() && !Taulu()->Printed()) Vapauta(nullptr);
}

// Finds the widest caption and adds 400 to it, but stops at a quarter of the page so that long
// names cannot squeeze out the lessons; a page 20000 wide allows 5000. The outer captions are
// measured in the larger bold font they are printed in, and only when there are several, since a
// lone one is not printed. The printer's font is changed on the way, and the caller restores it.
int TVakriVapaatResurssitTuloste::OtsikkoSarakkeenLeveys(const TTila& T, const TSafeTList* Ulko,
                                                         const TSafeTList* Sisa) {
  int w = 0;
  TVirtualFont f;
  f.SetName(T.FonttiNimi);
  auto mittaa = [&](const TSafeTList* l, int Koko, bool Lihava) {
    f.SetSize(Koko);
    f.SetStyle(Lihava ? TVirtualFontStyles{vfsBold} : TVirtualFontStyles{});
    T.VP->UseFont(&f, Koko);
    for (int i = 0; l && i < l->Count(); ++i) {
      auto* o = static_cast<TVakriBaseClass*>(l->Items(i));
      w = std::max(w, T.VP->MultiLineTextWidthmm(o ? o->Caption() : QStringLiteral(" - ")) + 400);
    }
  };
  if (Ulko && Ulko->Count() > 1) mittaa(Ulko, T.FonttiKoko + 1, true);
  mittaa(Sisa, T.FonttiKoko, false);
  return std::min(w, T.VP->PageWidthmm() / 4);
}

// Works out the geometry once and then writes block after block. It returns without a table when
// the school, grid, printer or lessons are missing.
void TVakriVapaatResurssitTuloste::RakennaVapaatTaulukko() {
  TTila t;
  t.G = MainGrid();
  t.VP = VPrinter();
  t.Grid = Grid();
  if (!Koulu() || !t.Grid || !t.G || !t.VP) return;
  t.PaivaGrid = t.Grid->PaivaGrid();
  if (!t.PaivaGrid) return;
  t.VP->SaveFont();
  TVirtualFont tallessa;
  // Measuring text changes the printer's font, so a copy is kept and put back on both ways out
  // from here.
  tallessa.Assign(*t.VP->VirtualFont());
  t.FonttiNimi = Taulu() ? Taulu()->Font()->Name() : QStringLiteral("Arial");
  t.FonttiKoko = Taulu() ? Taulu()->Font()->Size() : 8;
  if (t.FonttiKoko <= 0) t.FonttiKoko = 8;
  t.Skaalaaja.SetTulostusTaulu(Taulu());
  t.GridPaivia = t.Grid->Paivia();
  t.L = t.PaivaGrid->RealTunnitCount();
  t.Numerot = t.Grid->NaytaTuntinumerot();
  // A negative start number means none has been set, and counting begins from 1.
  t.EkaNumero = t.Grid->TuntiNumerotAlkaa() < 0 ? 1 : t.Grid->TuntiNumerotAlkaa();
  for (int i = 0; i < 7; ++i) t.D += ViikonPaivat()[static_cast<size_t>(i)] ? 1 : 0;
  // With no weekday ticked, every day of the grid is counted. D has to equal the number of days
  // that PaivaTulostetaan lets through, because the column count comes from D while the loops skip
  // days by that test.
  if (t.D == 0) t.D = t.GridPaivia;
  if (t.L <= 0 || t.D <= 0) {
    t.VP->SetVirtualFont(&tallessa);
    return;
  }
  // The chosen periods. With none chosen the page header still names the
  // report's own period (it is cleared only for several periods or for
  // periods by resource): the table shows that period, not no rows under it.
  TSafeTList jaksot;
  for (int i = 0; i < TulJaksot()->Count(); ++i) jaksot.Add(TulJaksot()->Items(i));
  if (jaksot.Count() == 0 && Jakso()) jaksot.Add(Jakso());
  // One of these may point to the local period list, so the state must not be kept after this
  // method returns.
  t.Ulko = FJarjestaResursseittain ? TulOliot() : &jaksot;
  t.Sisa = FJarjestaResursseittain ? &jaksot : TulOliot();
  t.EkaLeveys = OtsikkoSarakkeenLeveys(t, t.Ulko, t.Sisa);

  TTulostusGrid* g = t.G;
  g->SetVertMargin(5);
  const int kaytto = FKayttoAsteet ? 860 : 0;
  const int merkki = FKayttoAsteet ? 200 : 0;
  // Column 0 holds the captions, and each day takes its lessons plus one gap. With 8 lessons and 5
  // days that is 9 * 5 + 1 = 46 columns, or 48 with usage rates.
  g->SetColCount((t.L + 1) * t.D + 1 + (FKayttoAsteet ? 2 : 0));
  g->SetLastColToGridWidth(true);
  if (FKayttoAsteet) {
    // In the 48-column example the last lesson is in column 44, the rates go to 45 and the marks
    // to 46. Column 47 is left to take up the remaining width.
    t.KayttoSarake = g->ColCount() - 3;
    t.MerkkiSarake = g->ColCount() - 2;
  }
  g->Column(0)->SetAutoWidth(false);
  g->SetColWidth(0, t.EkaLeveys);
  g->Column(0)->SetMaxWidth(t.EkaLeveys);
  // What is left after margins, captions, usage columns and day gaps is shared by the days. A page
  // of 29700 with captions of 4000, rates on and 5 days leaves 22440, so 4488 for a day and 561
  // for each of 8 lessons.
  const int paiva = (t.VP->PageWidthmm() - LeftMarg() - RightMarg() - t.EkaLeveys - kaytto - merkki - VapaatVali * t.D) / t.D;
  t.TuntiLeveys = paiva / t.L;
  t.VariKoodi = VariKoodi();

  for (int o = 0; o < t.Ulko->Count(); ++o) {
    auto* ulko = static_cast<TVakriBaseClass*>(t.Ulko->Items(o));
    // The counters start from zero for each block. The heading is not written here but by the
    // first row that is actually printed, so a block whose rows are all dropped gets none.
    t.LohkoAlku = t.Rivi;
    t.RivinVaraukset.assign(static_cast<size_t>(t.Sisa->Count()), 0);
    t.SarakkeenVaraukset.assign(static_cast<size_t>(g->ColCount()), 0);
    for (int i = 0; i < t.Sisa->Count(); ++i) TulostaResurssiRivi(t, ulko, static_cast<TVakriBaseClass*>(t.Sisa->Items(i)));
    // The row has moved past the block start only if something was printed, which also keeps the
    // rates from dividing by zero rows.
    if (FKayttoAsteet && t.Rivi > t.LohkoAlku) TulostaKayttoasteet(t);
    ++t.Rivi;
  }
  t.VP->SetVirtualFont(&tallessa);
}

// Writes the block's caption and weekday names, and then a row of times or lesson numbers if asked
// for. It moves the row on by one or two, and the caller takes the new position as the start of
// the data.
void TVakriVapaatResurssitTuloste::TulostaLohkonOtsikko(TTila& T, TVakriBaseClass* O) {
  TTulostusGrid* g = T.G;
  const bool monta = T.Ulko->Count() > 1;
  TTulostusCell* c = g->CreateCell(T.Rivi, 0, 0);
  if (monta) {
    c->SetBold(true);
    c->Font()->SetSize(c->Font()->Size() + 1);
    c->SetText(O ? O->Caption() : QStringLiteral(" - "));
    c->SetVertAlign(vaBottom);
    // A new block is a good place for a page to end, so the break is suggested there when there
    // are several blocks.
    c->SetSuggestPageBreak(true);
    if (!FKayttoAsteet) {
      TTulostusRow* r = g->FindRow(T.Rivi);
      r->SetAutoHeight(false);
      r->SetHeight(TekstinKorkeusMm(2.5));
    }
  }
  // Dates can be shown only when the block is a period. When it is a resource, its rows belong to
  // different periods and the weekday name stands alone.
  auto* jakso = dynamic_cast<TJakso*>(O);
  int n = 0;
  for (int d = 0; d < T.GridPaivia; ++d) {
    if (!PaivaTulostetaan(d)) continue;
    // Here d runs over the grid's days and n only over the printed ones. With 8 lessons, the third
    // printed day (n = 2) starts at column 19 and the gap before it is column 18.
    const int eka = 1 + n * (T.L + 1);
    if (n > 0) g->SetColWidth(eka - 1, VapaatVali);
    const int vp = IndexToViikonpaiva(d);
    TTulostusCell* p = g->CreateCell(T.Rivi, eka, 0);
    p->SetColspan(T.L);
    p->SetVertAlign(vaBottom);
    p->SetHorizAlign(haCenter);
    p->SetBold(true);
    p->Font()->SetSize(std::max(8, p->Font()->Size()));
    QString pvm = jakso ? PvmArrayWeekdayText(jakso->Paivat(), vp, QStringLiteral("dd.mm.")) : QString();
    p->SetText((WeekdayName(vp) + QStringLiteral(" ") + pvm).trimmed());
    for (int k = 0; k < T.L; ++k) {
      g->Column(eka + k)->SetAutoWidth(false);
      g->SetColWidth(eka + k, T.TuntiLeveys);
    }
    ++n;
  }
  ++T.Rivi;
  if (!FKellonAjat) return;
  // A typical text is measured to decide whether the labels fit across the column. If it needs 720
  // and a lesson is 561 wide, the labels are turned upright and the row is made 720 high.
  const QString nayte = T.Numerot ? QStringLiteral(" %1 ").arg(T.EkaNumero) : QStringLiteral(" 00:00 ");
  TVirtualFont f;
  f.SetName(T.FonttiNimi);
  f.SetSize(T.FonttiKoko);
  T.VP->UseFont(&f, T.FonttiKoko);
  const int naytteenLeveys = T.VP->ConvertPrtPix2mm(T.VP->TextWidth(nayte)) + 20;
  const bool pysty = T.TuntiLeveys < naytteenLeveys;
  g->CreateCell(T.Rivi, 0, 0);
  if (pysty) {
    TTulostusRow* r = g->FindRow(T.Rivi);
    r->SetAutoHeight(false);
    r->SetHeight(naytteenLeveys);
  }
  const TColor otsikko = ColorToRGB(VakriVarit().clTulostusOtsikkoTausta);
  n = 0;
  for (int d = 0; d < T.GridPaivia; ++d) {
    if (!PaivaTulostetaan(d)) continue;
    for (int k = 0; k < T.L; ++k) {
      TSijGridTunti* tunti = T.PaivaGrid->GetRealTunti(k);
      QString teksti;
      if (T.Numerot)
        teksti = QStringLiteral(" %1 ").arg(k + T.EkaNumero);
      else if (!tunti)
        teksti = QString();
      else if (pysty)
        teksti = QStringLiteral(" ") + MinutesToText(tunti->Alkaa(), QStringLiteral(":"), true) + QStringLiteral(" ");
      else
        teksti = MinutesToText(tunti->Alkaa(), QStringLiteral(":"), true) + QStringLiteral("\r\n") +
                 MinutesToText(tunti->Loppuu(), QStringLiteral(":"), true);
      TTulostusCell* c = g->CreateCell(T.Rivi, 1 + n * (T.L + 1) + k, 0);
      c->SetText(teksti);
      c->SetBorderBits(15);
      c->SetBackColor(otsikko);
      c->Font()->SetColor(TekstiVariTaustalle(otsikko, clBlack));
      c->SetVertAlign(vaCenter);
      c->SetHorizAlign(haCenter);
      if (pysty) {
        c->SetVertical(true);
        T.Skaalaaja.SkaalaaSoluFont(c, false, 0);
      }
    }
    ++n;
  }
  ++T.Rivi;
}

// The bookings alone decide whether the lesson is busy; their details only supply the text and
// colour. When the lesson is free, Vari is left untouched, so the caller must give it a value
// first.
bool TVakriVapaatResurssitTuloste::OnkoVapaa(TVakriBaseClass* R, const TSafeTList* Varaukset, int Viikonpaiva,
                                              int Alkaa, int Loppuu, QString& Teksti, TColor& Vari) const {
  Teksti.clear();
  int64_t vari = -1;
  bool varattu = false;
  TSafeTList keratyt;
  // A teacher's busy lesson is labelled with rooms, and that of any other resource with teachers.
  const uint8_t muu = R && R->Tyyppi() == vakrityyppi::Opettaja ? vakrityyppi::Huone : vakrityyppi::Opettaja;
  const int koodi = VariKoodi();
  for (int i = 0; Varaukset && i < Varaukset->Count(); ++i) {
    auto* x = static_cast<TPaallekkaisyys*>(Varaukset->Items(i));
    if (x->Paiva() != Viikonpaiva) continue;
    // Times that only touch do not collide: for a lesson from 480 to 540, a booking from 540 to
    // 600 leaves it free, while one from 530 to 600 makes it busy.
    if (!(x->Alkaa() < Loppuu && x->Loppuu() > Alkaa)) continue;
    varattu = true;
    for (int k = 0; k < x->Infot()->Count(); ++k) {
      auto* y = static_cast<TPaallekkaisyysInfo*>(x->Infot()->Items(k));
      // The details have times of their own, so one that lies outside the lesson adds nothing to
      // the label.
      if (!(y->Alkaa < Loppuu && y->Loppuu > Alkaa)) continue;
      TPalkki* p = y->GetEmoPalkki();
      if (!p) continue;
      std::unique_ptr<TSafeTList> res = p->ResurssiList(muu, p->Ryhma());
      for (int j = 0; res && j < res->Count(); ++j)
        if (keratyt.IndexOf(res->Items(j)) < 0) keratyt.Add(res->Items(j));
      if (koodi != 0) {
        const int32_t v = p->GetVari(static_cast<uint8_t>(koodi), R, 0);
        // Here -1 means no colour yet and 0 means that the colours disagree. Two bars of 255 keep
        // 255, but a third of 128 turns it to 0, which becomes grey below.
        if (vari == -1)
          vari = v;
        else if (vari != v)
          vari = 0;
      }
    }
  }
  if (!varattu) return true;
  // A busy lesson with no names to show still gets a plus sign, so it cannot be mistaken for an
  // empty one.
  Teksti = keratyt.Count() > 0 ? ListaLyhCaption(&keratyt, QStringLiteral("/"), 0) : QStringLiteral("+");
  Vari = vari <= 0 ? VapaatHarmaa : SkaalaaVari(static_cast<TColor>(vari), 80);
  return false;
}

// Entries whose bar index is 0 do not count, so a row that has nothing else is dropped when empty
// rows are left out. If the row is kept, the same entries still make its lessons busy.
bool TVakriVapaatResurssitTuloste::SijoituksiaLoytyi(const TSafeTList& Varaukset) {
  for (int i = 0; i < Varaukset.Count(); ++i)
    if (static_cast<TPaallekkaisyys*>(Varaukset.Items(i))->PalkkiIdx() != 0) return true;
  return false;
}

// Prints one resource in one period as a single row, or nothing at all. Rows left out return
// before the row position moves, which keeps the data rows consecutive and the counters aligned
// with them.
void TVakriVapaatResurssitTuloste::TulostaResurssiRivi(TTila& T, TVakriBaseClass* O, TVakriBaseClass* I) {
  // The grouping decides which argument is the period. A null outer object is taken as a missing
  // period, and the inner one is then the resource.
  TVakriBaseClass* jaksoOlio = dynamic_cast<TJakso*>(O) || !O ? O : I;
  TVakriBaseClass* r = jaksoOlio == O ? I : O;
  auto* jakso = static_cast<TJakso*>(jaksoOlio);
  if (!r) return;
  TSafeTList haku;
  // A group with students is looked up through its students, so a lesson is busy as soon as one of
  // them is occupied. A group without students is looked up as itself.
  if (auto* ryhma = dynamic_cast<TRyhma*>(r); ryhma && ryhma->OppCount(false) > 0) {
    for (int i = 0; i < ryhma->OppCount(false); ++i)
      if (TOppilas* o = ryhma->GetOppilas(i)) haku.Add(o);
  } else {
    haku.Add(r);
  }
  // Static, because the reference below must stay valid when there is no period.
  static const TPvmArray tyhja;
  const TPvmArray& paivat = jakso ? jakso->Paivat() : tyhja;
  TJakso* vainJakso = TulostaVainValittuJjarj() ? jakso : nullptr;
  VapaatVapautaVaraukset(T.Varaukset);
  Koulu()->GetResPaallekkaisyydet(&haku, &T.Varaukset, paivat, nullptr, -1, nullptr, vainJakso, EiPaallekkaisyyksia,
                                  TPaallekkaisyysHakuParams{RakennaPaallekkaisyysInfot}, nullptr);
  // Bookings from other schools are added to the same list, so the cells below treat them like the
  // school's own. They are left out when the print is limited to the chosen arrangement.
  if (!TulostaVainValittuJjarj())
    if (TVakriKoulutManagerClient* talk = VakriTalk()) {
      TToistenKoulujenResurssit muut;
      talk->FindResurssienKoulut(&haku, muut, paivat);
      for (const auto& m : muut)
        if (m && m->Koulu && m->Resurssit)
          m->Koulu->GetResPaallekkaisyydet(m->Resurssit.get(), &T.Varaukset, paivat, nullptr, -1, nullptr, nullptr,
                                           EiPaallekkaisyyksia, TPaallekkaisyysHakuParams{RakennaPaallekkaisyysInfot},
                                           nullptr);
    }
  // This test has to come before any cell is created, or a dropped row would leave traces in the
  // grid.
  if (FHuomioiTyhjatRivit && !SijoituksiaLoytyi(T.Varaukset)) {
    VapaatVapautaVaraukset(T.Varaukset);
    return;
  }
  TTulostusGrid* g = T.G;
  // True only for the first printed row of the block, since both values then move past the heading
  // and the row advances after each data row.
  if (T.Rivi == T.LohkoAlku) {
    TulostaLohkonOtsikko(T, O);
    T.LohkoAlku = T.Rivi;
  }
  TTulostusCell* c = g->CreateCell(T.Rivi, 0, 0);
  g->FindRow(T.Rivi)->SetHeight(400);
  c->SetVertAlign(vaCenter);
  c->SetText(QStringLiteral(" ") + (I ? I->Caption() : QStringLiteral(" - ")));
  TColor rivinVari = clWhite;
  // Shading follows the data row and not the grid row, so each block starts with a shaded row.
  if (Varjosta() && (T.Rivi - T.LohkoAlku) % 2 == 0) rivinVari = SkaalaaVari(clWhite, 93);
  c->SetBackColor(rivinVari);
  const int datarivi = T.Rivi - T.LohkoAlku;
  int n = 0;
  for (int d = 0; d < T.GridPaivia; ++d) {
    if (!PaivaTulostetaan(d)) continue;
    const int vp = IndexToViikonpaiva(d);
    for (int k = 0; k < T.L; ++k) {
      const int sarake = 1 + n * (T.L + 1) + k;
      TTulostusCell* s = g->CreateCell(T.Rivi, sarake, 0);
      s->SetHorizAlign(haCenter);
      s->SetVertAlign(vaCenter);
      s->SetBorderBits(15);
      g->SetColWidth(sarake, T.TuntiLeveys);
      TSijGridTunti* tunti = T.PaivaGrid->GetRealTunti(k);
      QString teksti;
      TColor vari = VapaatHarmaa;
      const bool vapaa =
          !tunti || OnkoVapaa(r, &T.Varaukset, vp, tunti->Alkaa(), tunti->Loppuu(), teksti, vari);
      if (vapaa) {
        s->SetBackColor(rivinVari);
        // Without the row of times, free cells carry a faint lesson number so that the reader can
        // still find the column.
        if (!FKellonAjat) {
          s->Font()->SetSize(5);
          s->Font()->SetColor(SkaalaaVari(rivinVari, 70));
          s->SetText(QString::number(k + T.EkaNumero));
        }
      } else {
        // On a shaded row the plain grey is replaced by a scaled one; colours taken from the bars
        // stay as they are.
        if (vari == VapaatHarmaa && rivinVari != clWhite) vari = SkaalaaVari(VapaatHarmaa, 90);
        s->Font()->SetColor(OnkoTummaVari(vari, 100) ? clWhite : clBlack);
        s->Font()->SetSize(6);
        s->SetBackColor(vari);
        s->SetText(teksti);
        if (FKayttoAsteet) {
          // A lesson counts once however many bookings overlap it, so a row's total cannot exceed
          // L * D.
          ++T.RivinVaraukset[static_cast<size_t>(datarivi)];
          ++T.SarakkeenVaraukset[static_cast<size_t>(sarake)];
        }
      }
      T.Skaalaaja.SkaalaaSoluFont(s, std::max(1, s->Font()->Size() - 2), false);
    }
    ++n;
  }
  ++T.Rivi;
  VapaatVapautaVaraukset(T.Varaukset);
}

// Must run right after the block's last row, while LohkoAlku and the counters still describe it.
// It adds a rate to the end of each row and a line of column rates below.
void TVakriVapaatResurssitTuloste::TulostaKayttoasteet(TTila& T) {
  TTulostusGrid* g = T.G;
  const int rivit = T.Rivi - T.LohkoAlku;
  const int a = T.Rivi;
  int suurin = -1, pienin = 10000;
  for (int j = 0; j < rivit; ++j) {
    const int v = T.RivinVaraukset[static_cast<size_t>(j)];
    // Rows with no busy lessons are kept out of the comparison, so the lowest mark goes to the
    // least used of the rows that have some use.
    if (v <= 0) continue;
    suurin = std::max(suurin, v);
    pienin = std::min(pienin, v);
  }
  auto prosentti = [](TTulostusCell* c, const QString& t, bool Pysty) {
    c->SetText(t);
    c->Font()->SetSize(8);
    c->SetHorizAlign(haRight);
    c->SetVertAlign(vaCenter);
    c->SetVertical(Pysty);
  };
  // LohkoAlku - 1 is the last heading row, whether that holds weekdays or times.
  TTulostusCell* c = g->CreateCell(T.LohkoAlku - 1, T.KayttoSarake, 0);
  c->SetText(QStringLiteral("% "));
  c->SetBold(true);
  c->Font()->SetSize(8);
  c->SetHorizAlign(haRight);
  c->SetVertAlign(vaBottom);
  g->Column(T.KayttoSarake)->SetAutoWidth(false);
  g->SetColWidth(T.KayttoSarake, 860);
  g->CreateCell(T.LohkoAlku - 1, T.MerkkiSarake, 0);
  g->Column(T.MerkkiSarake)->SetAutoWidth(false);
  g->SetColWidth(T.MerkkiSarake, 200);
  g->CreateCell(a + 1, 0, 0);
  TTulostusRow* valirivi = g->FindRow(a + 1);
  valirivi->SetAutoHeight(false);
  valirivi->SetHeight(100);
  c = g->CreateCell(a + 2, 0, 0);
  c->SetText(QStringLiteral("% "));
  c->SetBold(true);
  c->Font()->SetSize(8);
  c->SetHorizAlign(haRight);
  c->SetVertAlign(vaBottom);
  c->SetVertical(true);
  TTulostusRow* alarivi = g->FindRow(a + 2);
  alarivi->SetAutoHeight(false);
  alarivi->SetHeight(860);
  // The lessons in one row: with 5 days of 8 there are 40, and 10 busy ones print as 25.0.
  const double kaikki = static_cast<double>(T.D) * T.L;
  for (int j = 0; j < rivit; ++j) {
    int& v = T.RivinVaraukset[static_cast<size_t>(j)];
    c = g->CreateCell(T.LohkoAlku + j, T.KayttoSarake, 0);
    if (Varjosta() && j % 2 == 0) c->SetBackColor(SkaalaaVari(clWhite, 93));
    prosentti(c, v > 0 ? FormatFloat(QStringLiteral("0.0"), v / kaikki * 100) : QStringLiteral("-"), false);
    T.Skaalaaja.SkaalaaSoluFont(c, false, 0);
    // Marks are printed only when the rows differ: an en dash for the lowest and a plus for the
    // highest. Ties all get the same mark.
    if (suurin != pienin && v > 0) {
      QString merkki;
      if (v == pienin)
        merkki = QString(QChar(0x2013));
      else if (v == suurin)
        merkki = QStringLiteral("+");
      if (!merkki.isEmpty()) {
        TTulostusCell* m = g->CreateCell(T.LohkoAlku + j, T.MerkkiSarake, 0);
        m->SetText(merkki);
        m->Font()->SetSize(7);
        m->SetHorizAlign(haRight);
        m->SetVertAlign(vaCenter);
      }
    }
    v = 0;
  }
  int n = 0;
  for (int d = 0; d < T.GridPaivia; ++d) {
    if (!PaivaTulostetaan(d)) continue;
    for (int k = 0; k < T.L; ++k) {
      const int sarake = 1 + n * (T.L + 1) + k;
      int& v = T.SarakkeenVaraukset[static_cast<size_t>(sarake)];
      c = g->CreateCell(a + 2, sarake, 0);
      // A column is compared with the number of printed rows, so 3 busy out of 12 gives 25.0. The
      // text is upright because a lesson column is narrow.
      prosentti(c, v > 0 ? FormatFloat(QStringLiteral("0.0"), static_cast<double>(v) / rivit * 100) : QStringLiteral("-"),
                true);
      T.Skaalaaja.SkaalaaSoluFont(c, false, 0);
      v = 0;
    }
    ++n;
  }
  // This is the row of rates itself; the caller's step forward puts the next block directly below
  // it.
  T.Rivi = a + 2;
}
