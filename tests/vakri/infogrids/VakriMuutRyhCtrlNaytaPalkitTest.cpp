// The grids whose rows are lesson bars, over a small school in memory:
// the lesson editor command of the bar display grids, the columns and
// commands of a group's bars and the lunch-shift bars.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "PalkkiGridTestSupport.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "support/TestSupport.h"
#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlNaytaPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/views/VakriVarit.h"

namespace naytapalkittest {

// A school of four groups with one bar each (KU0.1 .. KU3.1) in period 1,
// the user's rights as a set.
class PalkkiGridTest : public PalkkiGridPohja {
 protected:
  PalkkiGridTest() : PalkkiGridPohja(900) {}
  // Row numbers are looked up through the list item of the bar, the same form in which the grid
  // holds its rows, and can be passed on as the highlighted row.
  static int Rivi(TCustomRyhCtrl* G, TPalkki* P) { return G->Oliot()->IndexOf(VakriItem(P)); }
  // Places the chain on Monday at 8:00 for 75 minutes.
  void KetjuAseta(TPalkki* Head) {
    // The days come from the first bar's period, so that bar must have one. Every bar of the chain
    // then gets the same filtered days.
    TPvmArray paivat;
    PvmArrayFilterWeekday(Head->Jakso()->Paivat(), paivat, 1);
    // The walk follows KetjuNext only, so the first bar of the chain has to be passed in. Minute
    // 480 is 8 * 60, and with 75 minutes added the lesson ends at minute 555, 9:15.
    for (TPalkki* p = Head; p; p = p->KetjuNext) {
      p->SetPaiva(1);
      p->SetAlkaa(480);
      p->SetMinuutteja(75);
      p->Paivat = paivat;
    }
  }

};

// ---- the base: "Ominaisuudet..."

struct TEditorinAvaus {
  // What the replaced editor service saw. Kertoja adds up over the whole test, while the other
  // fields describe the latest opening only.
  int Kertoja = 0;
  std::vector<TPalkki*> Palkit;
  uint32_t Aktiivinen = 0;
  TObject* JarjKohde = nullptr;
};

// Builds the base bar grid with a single teacher column and puts a recording function in place of
// the lesson editor, so a test can see which bars, active bar and ordering target an opening would
// carry.
class NaytaCustomPalkitTest : public PalkkiGridTest {
 protected:
  NaytaCustomPalkitTest() {
    g = Luo<TNaytaCustomPalkitTiedotCtrl>();
    g->CreateMenus();
    g->LisaaOminaisuudetMenu();
    auto* s = new TPalkinResurssiSarake;
    g->AddSarake(s, QStringLiteral("Opettaja"), 60);
    Rivit(g);
    FPalvelut.OnAvaaPalkkiEditori = [this](TVakriKoulu*, TSafeTList* L, TCustomRyhCtrl* Ctrl, uint32_t Akt,
                                               TJakso*, TObject* Kohde) {
      EXPECT_EQ(Ctrl, g);
      ++avaus.Kertoja;
      // Cleared first, so that bars from an earlier opening do not mix with those of this one.
      avaus.Palkit.clear();
      for (int i = 0; i < L->Count(); ++i) avaus.Palkit.push_back(static_cast<TPalkki*>(VakriOlio(L->Items(i))));
      avaus.Aktiivinen = Akt;
      avaus.JarjKohde = Kohde;
    };
    form.Show();
  }
  bool Enabled() {
    // The state of the command is settled when the menu opens, so the popup must run before
    // Enabled() is read.
    g->MenuPopup(g->MainMenu());
    return g->OminaisuudetMenu()->Enabled();
  }
  TNaytaCustomPalkitTiedotCtrl* g = nullptr;
  TEditorinAvaus avaus;
};

TEST_F(NaytaCustomPalkitTest, PropertiesNeedTheRightAndABarToOpen) {
  ASSERT_NE(g->OminaisuudetMenu(), nullptr);
  EXPECT_EQ(g->OminaisuudetMenu()->Caption(), QStringLiteral("Ominaisuudet..."));
  struct Tapaus {
    const char* Nimi;
    bool Oikeus;
    std::vector<int> Valitut;
    int Korostettu;
    bool Enabled;
  };
  // The command needs right 13 and one clear bar: either a highlighted row or exactly one selected
  // row. Bars 1 and 2 selected with 2 highlighted will do, but the same two without a highlight
  // leave it disabled.
  const Tapaus tapaukset[] = {
      {"nothing selected or highlighted", true, {}, -1, false},
      {"a highlighted row", true, {}, 2, true},
      {"one selected row", true, {1}, -1, true},
      {"without right 13", false, {1}, 2, false},
      {"two selected, one of them highlighted", true, {1, 2}, 2, true},
      {"two selected, none highlighted", true, {1, 2}, -1, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    if (t.Oikeus)
      oikeudet.insert(13);
    else
      oikeudet.erase(13);
    TSafeTList l;
    for (int i : t.Valitut) l.Add(VakriItem(palkit[static_cast<size_t>(i)]));
    g->SetValitutOliot(&l);
    // A case with -1 must not index the bars, as the cast to size_t would turn it into a huge
    // number; -1 goes to the grid as it is and means no highlight.
    g->SetKorostettuRivi(t.Korostettu >= 0 ? Rivi(g, palkit[static_cast<size_t>(t.Korostettu)]) : -1);
    EXPECT_EQ(Enabled(), t.Enabled);
  }
}

TEST_F(NaytaCustomPalkitTest, PropertiesOnAHighlightedRowSelectsItAndOpensTheEditorForIt) {
  // The selection is on bar 0 and the highlight on bar 3, so the test can tell which one the
  // command follows. The highlight wins and becomes the new selection.
  Valitse(g, {palkit[0]});
  g->SetKorostettuRivi(Rivi(g, palkit[3]));
  g->OminaisuudetMenu()->Click();
  EXPECT_EQ(avaus.Kertoja, 1);
  EXPECT_EQ(avaus.Palkit, std::vector<TPalkki*>{palkit[3]});
  ASSERT_EQ(g->ValitutOliot()->Count(), 1);
  EXPECT_EQ(g->ValitutOliot()->Items(0), VakriItem(palkit[3]));
  EXPECT_EQ(avaus.Aktiivinen, 0u) << "no group is the grid's sub-object";
  EXPECT_EQ(avaus.JarjKohde, nullptr);

  // Bound to a group: it is the ordering target and names the active bar;
  // the owner's own target goes before it.
  g->SetSelectedAliOlio(S.Ryhmat[3]);
  g->OminaisuudetMenu()->Click();
  EXPECT_EQ(avaus.JarjKohde, S.Ryhmat[3]);
  EXPECT_EQ(avaus.Aktiivinen, palkit[3]->Idx());
  // Group 3 is still the grid's sub-object here, so getting group 0 as the target shows that the
  // owner's answer takes precedence.
  g->OnGetJarjKohde = [this](TObject*) -> TVakriBaseClass* { return S.Ryhmat[0]; };
  g->OminaisuudetMenu()->Click();
  EXPECT_EQ(avaus.JarjKohde, S.Ryhmat[0]);

  // Opened by the grid's own event without a selection: the highlighted row.
  g->PoistaValinnat();
  g->SetKorostettuRivi(Rivi(g, palkit[1]));
  g->OnOpenEditor(g);
  EXPECT_EQ(avaus.Palkit, std::vector<TPalkki*>{palkit[1]});
  // Three menu clicks and one call of the grid's own event make four openings.
  EXPECT_EQ(avaus.Kertoja, 4);
}

TEST_F(NaytaCustomPalkitTest, SingleReachesTheBarInfoColumns) {
  // Column 0 is the teacher column added by the fixture, and the cast relies on that. If another
  // column is put before it, this index must change too.
  auto* s = static_cast<TPalkinInfoSarake*>(g->Sarake(0));
  EXPECT_TRUE(g->Single());
  g->SetSingle(false);
  EXPECT_FALSE(s->Single());
  g->SetSingle(true);
  EXPECT_TRUE(s->Single());
}

// ---- the bars of a group

QByteArray Tietue(int Nro, int Leveys, int Paikka) {
  QByteArray b;
  // Writes four 16-bit values, low byte first, 8 bytes in all. Width 90 becomes 5A 00, and the
  // hiding width -50 becomes CE FF, its two's complement form.
  for (int v : {8, Nro, Leveys, Paikka}) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
  }
  return b;
}

// Adds bars without a period and a two-group chain to the four basic bars, then replaces the
// grouping services with functions that log their calls. Tests refer to bars by index in palkit,
// so the order in which they are added matters.
class RyhmanPalkitTest : public PalkkiGridTest {
 protected:
  RyhmanPalkitTest() {
    // Two bars without a period, and a chain of two groups' bars.
    palkit.push_back(S.Ketju({S.Ryhmat[0]}, SkMurto(1)));
    palkit.push_back(S.Ketju({S.Ryhmat[1]}, SkMurto(1)));
    // The chain goes in first bar first: palkit[6] is ketju itself and palkit[7] its follower. New
    // bars must be added before Rivit fills the grid.
    ketju = S.Ketju({S.Ryhmat[2], S.Ryhmat[3]}, SkMurto(2), S.J2);
    palkit.push_back(ketju);
    palkit.push_back(ketju->KetjuNext);
    g = Luo<TNaytaRyhmanPalkitTiedotCtrl>();
    g->CreateNaytaSarakkeet();
    Rivit(g);
    auto& t = FPalvelut;
    t.OnYhdistaRyhmat = [this](TVakriKoulu* K, TPalkki* A, TPalkki* B, bool Kysy, bool Varmista) {
      EXPECT_EQ(K, S.K);
      EXPECT_TRUE(Kysy && Varmista);
      kutsut.push_back({"yhdista", {A, B}, nullptr});
      return 6;
    };
    // Detaching and changing duration share one signature, so a single factory makes both
    // handlers. The name is captured by value because the factory's parameter is gone by the time
    // the handler runs.
    auto tallenna = [this](const char* Nimi) {
      return [this, Nimi](TVakriKoulu*, TSafeTList* L, TJakso* J, TJaksoJarj*, const TKestoMoodi&) {
        kutsut.push_back({Nimi, Lista(L), J});
        return true;
      };
    };
    t.OnIrrotaTunteja = tallenna("irrota");
    t.OnMuutaRyhmanKesto = tallenna("kesto");
    t.OnPoistaJaksottamattomat = [this](TVakriKoulu*, TSafeTList* L) {
      kutsut.push_back({"poista", Lista(L), nullptr});
      return true;
    };
    form.Show();
  }
  // Copies the bars out while the service call is running, so the log does not depend on the
  // caller's list afterwards.
  static std::vector<TPalkki*> Lista(TSafeTList* L) {
    std::vector<TPalkki*> v;
    for (int i = 0; i < L->Count(); ++i) v.push_back(static_cast<TPalkki*>(VakriOlio(L->Items(i))));
    return v;
  }
  std::vector<QString> Otsikot() const {
    std::vector<QString> v;
    for (int i = 0; i < g->SarakeCount(); ++i) v.push_back(g->Sarake(i)->Caption());
    return v;
  }
  // Sets selection and highlight first and opens the menu last, so that the commands are enabled
  // or disabled for the new state. Use -1 for no highlight.
  void Valinta(std::vector<int> Valitut, int Korostettu) {
    TSafeTList l;
    for (int i : Valitut) l.Add(VakriItem(palkit[static_cast<size_t>(i)]));
    g->SetValitutOliot(&l);
    g->SetKorostettuRivi(Korostettu >= 0 ? Rivi(g, palkit[static_cast<size_t>(Korostettu)]) : -1);
    g->MenuPopup(g->MainMenu());
  }
  // One logged service call. Jakso stays null for combining and for deleting unperiodised bars,
  // since those services receive no period.
  struct TKutsu {
    std::string Nimi;
    std::vector<TPalkki*> Palkit;
    TJakso* Jakso;
  };

  TNaytaRyhmanPalkitTiedotCtrl* g = nullptr;
  TPalkki* ketju = nullptr;
  std::vector<TKutsu> kutsut;
};

TEST_F(RyhmanPalkitTest, ColumnsFollowTheGroupOrOtherWorkGridsLayout) {
  const QString ryhma = QStringLiteral("Ryhmä"), ope = QStringLiteral("Opettaja"),
                tila = QStringLiteral("Opetustila"), hlo = QStringLiteral("Henkilökunta"),
                muut = QStringLiteral("Muut resurssit"), kt = QStringLiteral("Kurssityyppi"),
                st = QStringLiteral("Sijoitustyyppi"), kesto = QStringLiteral("Kesto"),
                tm = QStringLiteral("Työmäärä"), jakso = QStringLiteral("Jakso"), pvm = QStringLiteral("Pvm"),
                sij = QStringLiteral("Sijoitettu");
  struct Tapaus {
    const char* Nimi;
    bool MuuTyo;
    QByteArray Asettelu;
    std::vector<QString> Otsikot;
  };
  // A negative width hides a column and width 0 keeps it shown. Place 300 moves the room behind
  // both type columns, yet workload stored at place 5 remains between duration and period. Without
  // a layout record workload is left out.
  const Tapaus tapaukset[] = {
      {"no layout", false, QByteArray(), {ryhma, ope, tila, hlo, muut, kt, st, kesto, jakso, pvm, sij}},
      {"teacher hidden, room placed after the types, workload shown", false,
       Tietue(705, -50, 1) + Tietue(706, 0, 300) + Tietue(726, 60, 5),
       {ryhma, hlo, muut, kt, st, tila, kesto, tm, jakso, pvm, sij}},
      {"name column hidden", false, Tietue(700, -50, 0), {ope, tila, hlo, muut, kt, st, kesto, jakso, pvm, sij}},
      {"other work", true, Tietue(1526, 0, 9),
       {QStringLiteral("Muu työ"), ope, QStringLiteral("Tehtävän tyyppi"), st, kesto, tm, jakso, pvm, sij}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Other work reads the layout stored under 1500 and groups the one under 700. The string must
    // be in place before the columns are built.
    S.K->SetSarakeStr(t.MuuTyo ? 1500 : 700, t.Asettelu);
    g->SetIsMuutaTyota(t.MuuTyo);
    g->CreateNaytaSarakkeet();
    EXPECT_EQ(Otsikot(), t.Otsikot);
    // The name column is null exactly when it is hidden, which shows as the teacher column coming
    // first.
    EXPECT_EQ(g->NimiSarake() != nullptr, t.Otsikot.front() != ope);
    for (int i = 0; i < g->SarakeCount(); ++i) EXPECT_EQ(g->Sarake(i)->Nro(), 0) << "no layout of its own";
    S.K->SetSarakeStr(t.MuuTyo ? 1500 : 700, QByteArray());
  }
  // The stored width of a looked-up column, the default of the others.
  S.K->SetSarakeStr(700, Tietue(706, 90, 2));
  g->SetIsMuutaTyota(false);
  g->CreateNaytaSarakkeet();
  EXPECT_EQ(g->Sarake(1)->Caption(), tila) << "its stored position comes before the default ones";
  EXPECT_EQ(g->Sarake(1)->Width(), 90);
  // The teacher column has no record, so it falls behind the placed room column and keeps its
  // default width of 50.
  EXPECT_EQ(g->Sarake(2)->Width(), 50);
  EXPECT_EQ(g->SortSarake()->Caption(), jakso);
  EXPECT_TRUE(g->MultiSelect());
  EXPECT_TRUE(g->ShowSummat());
  // The check column goes first when checks are on.
  g->SetCheckEnabled(true);
  g->CreateNaytaSarakkeet();
  EXPECT_EQ(g->Sarake(0), reinterpret_cast<TRyhSarake*>(g->ChkSarake()));
}

TEST_F(RyhmanPalkitTest, MenuEnablingOfTheGroupCommands) {
  // The order here must match the five expected flags of each case, as the loop below pairs them
  // by index.
  TMenuItem* menut[] = {g->IrrotaTuntejaMenu(), g->MuutaKestoaMenu(), g->YhdistaMenu(), g->PoistaNegativeMenu(),
                        g->AvaaSijMenu()};
  struct Tapaus {
    const char* Nimi;
    std::vector<int> Valitut;
    int Korostettu;
    bool Oikeus;
    bool Odotettu[5];  // detach, duration, combine, delete unperiodised, timetable
  };
  // Rows: 0-3 one bar each in period 1, 4-5 without a period, 6-7 one chain in period 2.
  const Tapaus tapaukset[] = {
      {"one bar, another highlighted in its period", {0}, 1, true, {true, true, true, false, false}},
      {"two bars selected", {0, 1}, 2, true, {false, false, false, false, false}},
      {"highlight in another period", {0}, 6, true, {true, true, false, false, false}},
      {"highlight in the bar's own chain", {6}, 7, true, {true, true, false, false, false}},
      {"bars without a period, one highlighted", {4, 5}, 0, true, {false, false, false, true, false}},
      {"a bar without a period, nothing highlighted", {4}, -1, true, {true, true, false, true, false}},
      {"without the grouping right", {0}, 1, false, {false, false, false, false, false}},
  };
  // Combining needs a highlighted bar in the same period but outside the selected bar's chain: bar
  // 0 with 1 qualifies, 0 with 6 and 6 with 7 do not. Detaching and changing duration take one
  // selected bar, whereas deleting unperiodised bars also accepts several. Without right 18 all
  // five are disabled.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    if (t.Oikeus)
      oikeudet.insert(18);
    else
      oikeudet.erase(18);
    Valinta(t.Valitut, t.Korostettu);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(menut[i]->Enabled(), t.Odotettu[i]) << menut[i]->Caption().toStdString();
  }
  // A placed bar: neither detached nor resized nor combined, but its
  // timetable can be shown.
  oikeudet.insert(18);
  // The bar is placed before the menu opens, since the popup is what reads the placement.
  KetjuAseta(palkit[0]);
  Valinta({0}, 1);
  EXPECT_FALSE(g->IrrotaTuntejaMenu()->Enabled());
  EXPECT_FALSE(g->MuutaKestoaMenu()->Enabled());
  EXPECT_FALSE(g->YhdistaMenu()->Enabled());
  EXPECT_TRUE(g->AvaaSijMenu()->Enabled());
}

TEST_F(RyhmanPalkitTest, CommandsRunTheGroupingWindowsRoutinesOnTheChainHeads) {
  g->SetSelectedJJarj(S.JJ);
  // Only the follower of the chain is selected, yet the services must receive its first bar. The
  // highlighted bar 0 lies in another period and has no part in these two commands.
  Valinta({7}, 0);
  g->IrrotaTuntejaMenu()->Click();
  g->MuutaKestoaMenu()->Click();
  // Bar 1 is selected and bar 0 highlighted, so the logged order 0, 1 cannot come from taking the
  // selected bar first.
  Valinta({1}, 0);
  g->YhdistaMenu()->Click();
  Valinta({4, 5}, 0);
  g->PoistaNegativeMenu()->Click();
  ASSERT_EQ(kutsut.size(), 4u);
  EXPECT_EQ(kutsut[0].Nimi, "irrota");
  EXPECT_EQ(kutsut[0].Palkit, std::vector<TPalkki*>{ketju}) << "the chain's first bar";
  EXPECT_EQ(kutsut[0].Jakso, S.J2);
  EXPECT_EQ(kutsut[1].Nimi, "kesto");
  EXPECT_EQ(kutsut[2].Nimi, "yhdista");
  EXPECT_EQ(kutsut[2].Palkit, (std::vector<TPalkki*>{palkit[0], palkit[1]})) << "the highlighted bar's group first";
  EXPECT_EQ(kutsut[3].Nimi, "poista");
  // Bars 4 and 5 are separate one-bar chains, so both remain when the selection is reduced to
  // first bars.
  EXPECT_EQ(kutsut[3].Palkit, (std::vector<TPalkki*>{palkit[4], palkit[5]})) ;
}

// ---- the bars of a lunch shift

TEST_F(PalkkiGridTest, LunchShiftGridHasFourUnscaledColumnsAndShowsTheBarsStudents) {
  auto* g = Luo<TPalkkiTiedotCtrl>();
  g->CreatePalkkiSarakkeet();
  Rivit(g);
  std::vector<QString> otsikot;
  std::vector<int> leveydet;
  for (int i = 0; i < g->SarakeCount(); ++i) {
    otsikot.push_back(g->Sarake(i)->Caption());
    leveydet.push_back(g->Sarake(i)->Width());
  }
  EXPECT_EQ(otsikot, (std::vector<QString>{QStringLiteral("Ryhmä"), QStringLiteral("Luokat"),
                                           QStringLiteral("Opettaja"), QStringLiteral("Opiskelijoita")}));
  EXPECT_EQ(leveydet, (std::vector<int>{100, 65, 65, 50}));
  EXPECT_EQ(g->SortSarake(), g->Sarake(0));
  EXPECT_EQ(g->Sarake(3)->SummaHint(), QStringLiteral("Opiskelijoita vuorossa"));
  EXPECT_EQ(g->NaytaOppilaatMenu()->Caption(), QStringLiteral("Näytä opiskelijat..."));
  EXPECT_EQ(g->NaytaOppilaatMenu()->Tag(), -1);
  std::vector<TPalkki*> naytetyt;
  // The handler writes to a local list by reference, which holds because the click happens before
  // the test body ends.
  FPalvelut.OnNaytaPalkkienOpiskelijat = [&](TVakriKoulu*, TSafeTList* L) {
    for (int i = 0; i < L->Count(); ++i) naytetyt.push_back(static_cast<TPalkki*>(VakriOlio(L->Items(i))));
  };
  // Two bars are selected so that the check covers the whole selection being passed on, in row
  // order.
  Valitse(g, {palkit[1], palkit[2]});
  g->NaytaOppilaatMenu()->Click();
  EXPECT_EQ(naytetyt, (std::vector<TPalkki*>{palkit[1], palkit[2]}));
}

}  // namespace naytapalkittest
