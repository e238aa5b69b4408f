// The periodisation grid as the grouping grid's slave over a small school
// of two six-week periods: its columns, menu enabling and check marks,
// header colours, the several-rows confirmation and its render beside the
// grouping grid.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <set>
#include <vector>

#include "controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "support/TestSupport.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/grid/RyhCtrlTestSupport.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriVarit.h"

using ryhctrltest::Pikseli;
using ryhctrltest::RenderDir;
using ryhctrltest::Rgb;

namespace jaksotustest {

TMurtoLuku M(int N, int D = 1) { return MakeMurto(N, D, true); }

// Sets up the leader grid and its slave side by side on one form. Colours, user, interaction
// service, exam week switch, confirmation flag and clock are global state, so the constructor
// gives the ones it needs known values and the destructor puts back whatever a test may have
// changed.
class JaksotusTest : public ::testing::Test {
 protected:
  JaksotusTest() {
    LataaVarit(nullptr, true);
    auto u = std::make_unique<TVakriUser>();
    // The rights are looked up in the set at each query, so a test can change oikeudet at any time
    // without a new user. The lambda refers to the fixture, which is why the destructor removes
    // the user.
    u->SetOnVakriSallittu([this](int32_t N) { return oikeudet.count(N) > 0; });
    SetVakriUser(std::move(u));
    SetInteractionService(&script);
    SetNaytaKoeviikot(false);
    JaksotusVarmistaMassamuutos() = true;
    // An exam week after the two periods: one week, no computed length.
    koeviikko = S.K->CreateJakso(S.JJ, QStringLiteral("Koe"), SijoitusKoulu::Maanantai + 84,
                                 SijoitusKoulu::Maanantai + 88);
    koeviikko->SetLaskennallinenPituus(M(0));
    form.SetBounds(0, 0, 900, 420);
    grid = new TRyhCtrl(&form);
    grid->SetParent(&form);
    grid->SetBounds(0, 0, 420, 220);
    grid->SetKoulu(S.K);
    grid->SetMultiSelect(true);
    grid->CreateMenus();
    jaks = new TJaksotusCtrl(&form);
    jaks->SetParent(&form);
    jaks->SetBounds(420, 0, 300, 220);
    jaks->SetKoulu(S.K);
    // From here on the slave takes its rows and selection from the grouping grid, so the tests add
    // and select chains there.
    jaks->SetLeader(grid);
    jaks->SetShowSummat(true);
  }
  ~JaksotusTest() override {
    // Hiding the form and handling the pending messages come first, while the school, the user and
    // the chains still exist.
    form.Hide();
    Application->ProcessMessages();
    SetNaytaKoeviikot(false);
    JaksotusVarmistaMassamuutos() = true;
    ResetNowFunction();
    SetInteractionService(nullptr);
    SetVakriUser(nullptr);
    // Fails the test if a dialog it had scripted never appeared.
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // Walks the linked bars from the head and numbers those without an index, starting from 60001.
  // The fixture owns the chain through ketjut, while the grid gets a plain pointer.
  TPalkkiKetju* Lisaa(TPalkki* Head) {
    for (TPalkki* p = Head; p; p = p->KetjuNext)
      if (p->Idx() == 0) p->SetIdx(++seuraavaIdx);
    ketjut.push_back(UusiKetju(Head));
    grid->AddOlio(ketjut.back().get());
    return ketjut.back().get();
  }
  void Valitse(std::initializer_list<TPalkkiKetju*> Ketjut) {
    TSafeTList l;
    for (TPalkkiKetju* k : Ketjut) l.Add(k);
    grid->SetValitutOliot(&l);
  }
  // Periodisation shown in the period system, the columns built.
  void Rakenna(TJakso* Valittu = nullptr) {
    // The period system and the shown state must be set before the columns are created, or none
    // appear. Clearing first lets a test rebuild after changing a setting, and the selected period
    // is set last.
    jaks->SetSelectedJJarj(S.JJ);
    jaks->SetJaksotusKaynnissa(true);
    jaks->TyhjaaSarakkeet();
    jaks->CreateSarakkeet();
    if (Valittu) jaks->SetSelectedJakso(Valittu);
  }
  std::vector<QString> Otsikot() const {
    std::vector<QString> v;
    for (int i = 0; i < jaks->SarakeCount(); ++i) v.push_back(jaks->Sarake(i)->Caption());
    return v;
  }
  TJaksotusSarake* Sarake(int I) const { return static_cast<TJaksotusSarake*>(jaks->Sarake(I)); }

  // Declared first and therefore destroyed last, so the school outlives the form and the grids
  // that refer to it.
  KetjuKoulu S;
  TJakso* koeviikko = nullptr;
  std::set<int32_t> oikeudet{2, 12, 18};
  TInteractionScript script;
  TForm form;
  TRyhCtrl* grid = nullptr;
  TJaksotusCtrl* jaks = nullptr;
  std::vector<std::unique_ptr<TPalkkiKetju>> ketjut;
  uint32_t seuraavaIdx = 60000;
};

// Columns need both a selected period system and periodisation being shown; either one missing
// gives none. The first column stands for unperiodised hours and has no period, so three columns
// mean a count of two.
TEST_F(JaksotusTest, ColumnsOnlyWhileShownAndForPeriodsOfLength) {
  // -1 tells that no columns have been built, as opposed to 0, which means built but without any
  // period.
  EXPECT_EQ(jaks->JaksotCount(), -1);
  jaks->CreateSarakkeet();
  EXPECT_EQ(jaks->SarakeCount(), 0) << "no period system";
  jaks->SetSelectedJJarj(S.JJ);
  jaks->CreateSarakkeet();
  EXPECT_EQ(jaks->SarakeCount(), 0) << "periodisation not shown";

  Rakenna();
  EXPECT_EQ(Otsikot(), (std::vector<QString>{QStringLiteral("Jaksottamatta"), QStringLiteral("1"),
                                             QStringLiteral("2")}));
  EXPECT_EQ(jaks->JaksotCount(), 2);
  EXPECT_EQ(Sarake(0)->Jakso(), nullptr);
  EXPECT_EQ(jaks->FreezeSarake(), Sarake(0));
  EXPECT_EQ(Sarake(0)->Menu(), jaks->MainMenu());
  EXPECT_EQ(Sarake(0)->EditMode(), editNone);
  EXPECT_EQ(Sarake(1)->Jakso(), S.J1);
  EXPECT_EQ(Sarake(2)->EditMode(), editText);
  for (int i = 0; i < jaks->SarakeCount(); ++i) {
    EXPECT_EQ(jaks->Sarake(i)->Width(), 40);
    EXPECT_EQ(jaks->Sarake(i)->Nro(), 0);
  }

  // The switch alone does not add the column; the rebuild after it does. The zero-length week then
  // becomes the third period.
  SetNaytaKoeviikot(true);
  Rakenna();
  EXPECT_EQ(jaks->JaksotCount(), 3) << "exam weeks shown";
  EXPECT_EQ(Sarake(3)->Jakso(), koeviikko);

  // Another period system frees the columns and their references at once.
  jaks->SetSelectedJJarj(S.VuosiJJ);
  EXPECT_EQ(jaks->SarakeCount(), 0);
  // The frozen column was one of those just freed, so a reference left here would point to a
  // deleted object.
  EXPECT_EQ(jaks->FreezeSarake(), nullptr);
}

TEST_F(JaksotusTest, EditingAPeriodsHoursNeedsTheGroupingRight) {
  Lisaa(S.Ketju({S.Ryhmat[0]}, M(2), S.J1));
  Rakenna();
  oikeudet = {12};
  EXPECT_FALSE(jaks->StartEdit(Sarake(1), 0)) << "the data right is not enough here";
  // The override allows the edit while the right is still missing. It is switched off again before
  // right 18 is given, so the last edit succeeds by the right alone.
  jaks->SetOverrideOikeudet(true);
  EXPECT_TRUE(jaks->StartEdit(Sarake(1), 0));
  jaks->StopEdit(jaks);
  jaks->SetOverrideOikeudet(false);
  oikeudet = {18};
  EXPECT_TRUE(jaks->StartEdit(Sarake(1), 0));
  jaks->StopEdit(jaks);
}

// With the exam week at zero as well, no period has a length. The first column is still built, so
// the count is 0 and not -1.
TEST_F(JaksotusTest, AllPeriodsOfNoLengthLeaveOnlyTheUnperiodisedColumn) {
  S.J1->SetLaskennallinenPituus(M(0));
  S.J2->SetLaskennallinenPituus(M(0));
  Rakenna();
  EXPECT_EQ(jaks->JaksotCount(), 0);
  EXPECT_EQ(Sarake(0)->Jakso(), nullptr);
}

TEST_F(JaksotusTest, MenuEnablingFollowsTheLeadersSelection) {
  TPalkkiKetju* jaksoton = Lisaa(S.Ketju({S.Ryhmat[0]}, M(2)));
  TPalkkiKetju* j1 = Lisaa(S.Ketju({S.Ryhmat[1]}, M(2), S.J1));
  TPalkki* v = S.Ketju({nullptr}, M(1), S.J2);
  // The qualified name calls the base class method directly, without virtual dispatch, to turn the
  // bar into a reservation.
  v->TVakriBaseClass::SetTyyppi(vakrityyppi::Varaus);
  TPalkkiKetju* varaus = Lisaa(v);
  TPalkkiKetju* koe = Lisaa(S.Ketju({S.Ryhmat[2]}, M(2), koeviikko));
  // The order must match that of Odotettu, since the two arrays are compared by index.
  TMenuItem* menut[] = {jaks->MenuValitulle(), jaks->MenuTasaisesti(), jaks->MenuEteenpain(), jaks->MenuNollaa()};
  struct Tapaus {
    const char* Nimi;
    std::vector<TPalkkiKetju*> Valitut;
    TJakso* Jakso;
    bool Oikeus;
    bool Odotettu[4];  // to the selected period, evenly, onward, clear
  };
  // Moving to the selected period needs an unperiodised chain in the selection, and spreading
  // evenly needs the selection to hold nothing else. Moving onward needs a chain in the selected
  // period and a later period to go to. Clearing is open for any ordinary chain, periodised or
  // not. Reservations do not count, and without right 18 everything is disabled.
  const Tapaus tapaukset[] = {
      {"unperiodised chain, period 1", {jaksoton}, S.J1, true, {true, true, false, true}},
      {"periodised chain in period 1", {j1}, S.J1, true, {false, false, true, true}},
      {"both, period 1", {jaksoton, j1}, S.J1, true, {true, false, true, true}},
      {"last period of the system", {koe}, koeviikko, true, {false, false, false, true}},
      {"periodised chain, another period", {j1}, S.J2, true, {false, false, false, true}},
      {"reservations only", {varaus}, S.J1, true, {false, false, false, false}},
      {"no selection", {}, S.J1, true, {false, false, false, false}},
      {"without the grouping right", {jaksoton, j1}, S.J1, false, {false, false, false, false}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The set of rights carries over between rounds, so it is adjusted in both directions.
    if (t.Oikeus)
      oikeudet.insert(18);
    else
      oikeudet.erase(18);
    jaks->SetSelectedJakso(t.Jakso);
    TSafeTList l;
    for (TPalkkiKetju* k : t.Valitut) l.Add(k);
    grid->SetValitutOliot(&l);
    // Opening the menu is what refreshes the enabled states, so it has to follow the changes of
    // right, period and selection.
    jaks->MenuPopup(jaks->MainMenu());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(menut[i]->Enabled(), t.Odotettu[i]) << menut[i]->Caption().toStdString();
  }
  // Confirms what the "last period" case relies on: the exam week ends the period system, so
  // nothing comes after it.
  EXPECT_EQ(VakriOlio(S.JJ->Jaksot()->Items(S.JJ->Jaksot()->Count() - 1)), koeviikko);
}

// Commands and settings report through two separate events, and the handler tells the items apart
// by their tags.
TEST_F(JaksotusTest, ChecksFollowTheSettingsAndCommandsFireWithTheirTags) {
  std::vector<intptr_t> tehdyt, asetukset;
  jaks->OnTeeJaksotus = [&](TObject* S) { tehdyt.push_back(static_cast<TMenuItem*>(S)->Tag()); };
  jaks->OnAsetusChange = [&](TObject* S) { asetukset.push_back(static_cast<TMenuItem*>(S)->Tag()); };
  jaks->MenuPopup(jaks->MainMenu());
  EXPECT_FALSE(jaks->MenuAktiivinenKohde()->Visible()) << "the owner fills it only when it asks";

  // The duration mode is set on the leader, yet the slave's menu has to show it: the first part
  // ticks one of the three duration items and the second the old periodisation mode.
  grid->SetKestoMode(TKestoMoodi{Tuntimaarat, JaksottamattaSumma});
  jaks->SetIdenticalColWidths(true);
  TObject* pyydetty = nullptr;
  jaks->OnGetAktiivinenKohdeMenu = [&](TObject* S) { pyydetty = S; };
  jaks->MenuPopup(jaks->MainMenu());
  EXPECT_EQ(pyydetty, jaks->MenuAktiivinenKohde());
  EXPECT_TRUE(jaks->MenuIdenttisetSarLeveydet()->Checked());
  EXPECT_FALSE(jaks->MenuKestoVvt()->Checked());
  EXPECT_FALSE(jaks->MenuKestoTuokio()->Checked());
  EXPECT_TRUE(jaks->MenuKestoTunnit()->Checked());
  EXPECT_TRUE(jaks->MenuOldJaksotusMode()->Checked());
  EXPECT_FALSE(jaks->MenuHuomioiVainKohde()->Checked());

  for (TMenuItem* m : {jaks->MenuNollaa(), jaks->MenuIdenttisetSarLeveydet(), jaks->MenuKestoTuokio(),
                       jaks->MenuHuomioiVainKohde(), jaks->MenuOldJaksotusMode()}) {
    // Nothing is selected, so opening the menu has left the clear command disabled; it is enabled
    // by hand to let the click through.
    m->SetEnabled(true);
    m->Click();
  }
  EXPECT_EQ(tehdyt, std::vector<intptr_t>{2});
  // The tags come in click order, and the clear command's tag 2 must not be among them.
  EXPECT_EQ(asetukset, (std::vector<intptr_t>{10, 14, 12, 11}));
  EXPECT_EQ(jaks->MenuEteenpain()->Caption(), QStringLiteral("Jaksota jaksottamattomia valitulta jaksolta eteenpäin..."));
  EXPECT_EQ(jaks->MenuKestoMoodi()->Count(), 3);
}

TEST_F(JaksotusTest, HeaderColoursForTodayTheSelectedPeriodAndExamWeeks) {
  SetNaytaKoeviikot(true);
  Rakenna(S.J1);
  form.Show();
  Application->ProcessMessages();
  TBitmap b;
  jaks->PaintTo(b);
  // One unperiodised column, two periods and the exam week. The colour queries below use these
  // positions, 0 to 3.
  ASSERT_EQ(jaks->OtsikkoSarakkeet()->Count(), 4);
  // The unperiodised column belongs to no period, so neither today nor the selection tints it and
  // it gives the base colour to compare with.
  const TColor perus = jaks->OnGetSarakeBrushColor(0);
  struct Tapaus {
    const char* Nimi;
    int32_t Tanaan;
    TJakso* Valittu;
    TColor Koe;  // the exam week's header
    TColor J1;
  };
  // Tuesday of the exam week, which starts on day 84.
  const int32_t koepaiva = SijoitusKoulu::Maanantai + 85;
  // Today's yellow is chosen first and the selection then darkens whatever colour is there:
  // selected and current gives 93 % of yellow, selected alone 93 % of the base.
  const Tapaus tapaukset[] = {
      {"today outside every period", SijoitusKoulu::Maanantai + 200, S.J1, perus, SkaalaaVari(perus, 93)},
      {"today in the one-week exam period", koepaiva, S.J1, clYellow, SkaalaaVari(perus, 93)},
      {"today in the selected one-week period", koepaiva, koeviikko, SkaalaaVari(clYellow, 93), perus},
      // A six-week period holds each weekday several times: never today's.
      {"today in a period of several weeks", SijoitusKoulu::Maanantai + 2, S.J2, perus, perus},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Half a day is added to place the clock at noon, so the match must work on the date and not
    // on the exact time.
    SetNowFunction([&t] { return static_cast<TDateTime>(t.Tanaan) + 0.5; });
    jaks->SetSelectedJakso(t.Valittu);
    EXPECT_EQ(jaks->OnGetSarakeBrushColor(3), t.Koe);
    EXPECT_EQ(jaks->OnGetSarakeBrushColor(1), t.J1);
    EXPECT_EQ(jaks->OnGetSarakeBrushColor(0), perus) << "the unperiodised column has no period";
  }
  EXPECT_EQ(jaks->OnGetSarakeFontColor(3), clGray);
  EXPECT_EQ(jaks->OnGetSarakeFontColor(1), jaks->OnGetSarakeFontColor(0));
}

TEST_F(JaksotusTest, SeveralRowsConfirmationStopsAskingOnlyAfterYesWithTheBoxTicked) {
  auto vastaa = [this](bool Kylla, bool Rasti) {
    // Queues the answer before the question is asked. The handler runs later, inside
    // VarmistaMassamuutos(), so it copies both flags.
    script.ExpectModal(QStringLiteral("Vahvista muutos"), [=](TCustomForm& Form) {
      auto* r = dynamic_cast<TOptionRequForm*>(&Form);
      EXPECT_NE(r, nullptr);
      // EXPECT does not stop the handler, so it has to leave here before the null pointer is used;
      // cancelling also lets the dialog end.
      if (!r) return static_cast<int>(mrCancel);
      EXPECT_EQ(r->BoxCount(), 1);
      auto* box = dynamic_cast<TCheckBox*>(r->Box(0));
      EXPECT_EQ(box->Caption(), QStringLiteral("Älä huomauta massamuutoksesta jatkossa"));
      // The box must start unticked on each question, also after a round in which it was ticked
      // but answered with no.
      EXPECT_FALSE(box->Checked());
      box->SetChecked(Rasti);
      (Kylla ? r->Yes : r->No)->Click();
      return r->ModalResult();
    });
  };
  struct Tapaus {
    const char* Nimi;
    bool Kylla;
    bool Rasti;
    bool Tulos;
    bool KysytaanYha;
  };
  // The order matters: the last row turns the question off for good, and any row after it would
  // wait for a dialog that never comes.
  const Tapaus tapaukset[] = {
      {"yes", true, false, true, true},
      {"no", false, false, false, true},
      {"no with the box ticked", false, true, false, true},
      {"yes with the box ticked", true, true, true, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    vastaa(t.Kylla, t.Rasti);
    EXPECT_EQ(jaks->VarmistaMassamuutos(), t.Tulos);
    EXPECT_EQ(JaksotusVarmistaMassamuutos(), t.KysytaanYha);
  }
  // No answer is queued for this call, so it has to succeed without opening a dialog.
  EXPECT_TRUE(jaks->VarmistaMassamuutos()) << "accepted without a question";
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(JaksotusTest, RenderBesideTheGroupingGrid) {
  grid->CreateSarakkeet();
  for (int i = 0; i < 4; ++i) {
    TPalkki* p = S.Ketju({S.Ryhmat[static_cast<size_t>(i)]}, M(2), i % 2 == 0 ? S.J1 : S.J2);
    Lisaa(p);
  }
  Rakenna(S.J2);
  // Day 300 lies past all the periods, so no header turns yellow and the shading at the end comes
  // from the selection alone.
  SetNowFunction([] { return static_cast<TDateTime>(SijoitusKoulu::Maanantai + 300); });
  form.Show();
  // Selects row 0, which leaves row 2 free for checking the plain period shading.
  Valitse({ketjut[0].get()});
  Application->ProcessMessages();
  TBitmap b;
  form.PaintTo(b);
  const QImage kuva = b.ToImage();
  kuva.save(RenderDir() + QStringLiteral("/jaksotus_ryhmittely.png"));
  // The slave shows the leader's rows at the leader's height.
  EXPECT_EQ(jaks->Rivikorkeus(), grid->Rivikorkeus());
  EXPECT_EQ(jaks->PiirtoRect().Top, grid->PiirtoRect().Top);
  // The slave holds no objects of its own; its rows are the leader's very list and not a copy.
  EXPECT_EQ(jaks->Oliot()->Count(), 0);
  EXPECT_EQ(jaks->Rivit(), grid->Oliot());
  // Columns side by side from the left edge, 40 pixels each.
  EXPECT_EQ(Sarake(0)->Left(), 0);
  EXPECT_EQ(Sarake(1)->Left(), 40);
  EXPECT_EQ(Sarake(2)->Left(), 80);
  // The selected period's column is shaded in rows that are neither
  // selected nor highlighted; the other period's is not.
  const int rivi = 2;
  // The picture is of the whole form, so the slave's own offset is added to positions inside it.
  // With the slave at 420, the sampled columns are x = 420 + 80 + 3 = 503 for the selected period
  // and 420 + 40 + 3 = 463 for the other.
  const int y = jaks->Top() + jaks->PiirtoRect().Top + rivi * jaks->Rivikorkeus() + jaks->Rivikorkeus() / 2;
  const int x2 = jaks->Left() + Sarake(2)->Left() + 3;
  const int x1 = jaks->Left() + Sarake(1)->Left() + 3;
  EXPECT_EQ(Pikseli(kuva, x2, y), Rgb(jaks->Varit().RyhValittuLuokkaTausta)) << std::hex << Pikseli(kuva, x2, y);
  EXPECT_NE(Pikseli(kuva, x1, y), Rgb(jaks->Varit().RyhValittuLuokkaTausta));
  // The selected period's header is 93 % of the base header colour.
  const int yh = jaks->Top() + 3;
  EXPECT_EQ(Pikseli(kuva, jaks->Left() + Sarake(2)->Left() + 3, yh), Rgb(SkaalaaVari(jaks->OnGetSarakeBrushColor(0), 93)))
      << std::hex << Pikseli(kuva, jaks->Left() + Sarake(2)->Left() + 3, yh);
}

}  // namespace jaksotustest
