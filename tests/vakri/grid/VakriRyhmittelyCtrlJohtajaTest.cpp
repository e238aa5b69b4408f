// Leader and slave grids, the period, identical lessons, and the selection
// and editor kept across pushed model changes of the fake timetabling
// server.
#include <gtest/gtest.h>

#include "RyhCtrlTestSupport.h"
#include "controls/QuorScrollbar.h"
#include "platform/ComCtrls.h"
#include "platform/Keys.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace ryhctrltest {
namespace {

class RyhCtrlJohtajaTest : public RyhCtrlFixture {};

// Two grids led by a third use its rows, selection, scroll position and sum row setting, and a
// selection made in one of them goes back to the leader. The end of the test takes the grids apart
// in both orders.
TEST_F(RyhCtrlJohtajaTest, LeaderAndTwoSlavesShareRowsSelectionScrollAndSums) {
  Nimi();
  auto* luku = new TLukuSarake;
  grid->AddSarake(luku, QStringLiteral("Luku"), 60);
  grid->SetMultiSelect(true);
  TCustomRyhCtrl* orjat[2];
  for (int i = 0; i < 2; ++i) {
    orjat[i] = new TCustomRyhCtrl(&form);
    orjat[i]->SetParent(&form);
    orjat[i]->SetBounds(0, 300, 300, 100);
    // The leader is set before any rows exist, so what the slaves show later has to come from the
    // leader and not from a copy taken here.
    orjat[i]->SetLeader(grid);
    orjat[i]->AddSarake(new TLukuSarake, QStringLiteral("L"), 50);
  }
  Rivit(40);
  grid->SetShowSummat(true);
  Kuva();
  grid->SetSelectedOlio(Olio(3));
  for (TCustomRyhCtrl* o : orjat) {
    // The pointers are compared, not the contents: a led grid reads the leader's own list, so rows
    // added to the leader need no copying.
    EXPECT_EQ(o->Rivit(), grid->Oliot());
    EXPECT_EQ(o->SelectedOlio(), Olio(3));
    EXPECT_TRUE(o->ShowSummat());
    EXPECT_FALSE(o->Scroll()->Visible()) << "a led grid hides its own vertical bar";
  }
  orjat[1]->SetSelectedOlio(Olio(7));
  EXPECT_EQ(grid->SelectedOlio(), Olio(7));
  grid->UpdateScroll(30);
  EXPECT_GT(orjat[0]->HissiPlus() + grid->Scroll()->Value(), 0);
  Kuva();
  // Checked after a paint, when leader and slave must stand at the same scroll offset, or their
  // rows would no longer line up side by side.
  EXPECT_EQ(orjat[0]->HissiPlus(), grid->HissiPlus());

  // Freed in either order, the other side forgets it.
  delete orjat[0];
  EXPECT_EQ(grid->Slaves()->Count(), 1);
  delete grid;
  // The test has deleted the fixture's grid itself, so the member is cleared to keep a dangling
  // pointer from being used later.
  grid = nullptr;
  EXPECT_EQ(orjat[1]->Leader(), nullptr);
  // Without a leader the grid falls back to its own row list instead of the one that went with the
  // leader.
  EXPECT_EQ(orjat[1]->Rivit(), orjat[1]->Oliot());
  delete orjat[1];
}

// A slave's header click sorts the leader by the slave's column; when the
// slave goes, the leader sorts and paints without it.
TEST_F(RyhCtrlJohtajaTest, AFreedSlavesColumnIsNoLongerTheLeadersSortColumn) {
  Nimi();
  auto* orja = new TCustomRyhCtrl(&form);
  orja->SetParent(&form);
  orja->SetBounds(0, 300, 300, 100);
  orja->SetLeader(grid);
  orja->AddSarake(new TLukuSarake, QStringLiteral("L"), 60);
  Rivit(5);
  Kuva();
  TBitmap b;
  orja->PaintTo(b);
  // A press and a release at the same point make a click; x = 20 falls inside the slave's first
  // column, which is 60 wide.
  SendMouseDown(orja->Header(), mbLeft, {}, 20, 10);
  SendMouseUp(orja->Header(), mbLeft, {}, 20, 10);
  ASSERT_NE(grid->SortSarake(), nullptr);
  // The leader's own rows have changed order, although the column clicked belongs to another grid.
  // From here on the leader holds a pointer to a column it does not own.
  EXPECT_EQ(Jarjestys(), (std::vector<int>{4, 3, 2, 1, 0}));
  delete orja;
  // Deleting the slave deletes its column, so the leader has to drop both the sort column and the
  // highlighted column; the sort and paint that follow would otherwise use freed memory.
  EXPECT_EQ(grid->SortSarake(), nullptr);
  EXPECT_EQ(grid->KorostettuSarake(), nullptr);
  grid->AddOlio(new TRivi(99, QStringLiteral("X")));
  // The fixture's list takes ownership of the new row. It is found at index 5 because it was just
  // added after five others, and this has to happen before the next paint, which can sort the
  // rows. The item is cast to TObject* first and from there down to TRivi.
  rivit.emplace_back(static_cast<TRivi*>(static_cast<TObject*>(grid->Oliot()->Items(5))));
  Kuva();
  EXPECT_EQ(grid->Oliot()->Count(), 6);
}

// Setting a period on a slave sets it on the leader as well, but the leader does not pass it on to
// its other slaves. The period system follows from the period, so it is not set separately.
TEST_F(RyhCtrlJohtajaTest, PeriodSetOnASlaveReachesItsLeaderOnly) {
  TCustomRyhCtrl* orja = new TCustomRyhCtrl(&form);
  orja->SetLeader(grid);
  TCustomRyhCtrl* toinen = new TCustomRyhCtrl(&form);
  toinen->SetLeader(grid);
  TJaksoJarj jj;
  TJakso jakso;
  jakso.SetJaksoJarj(&jj);
  std::vector<TCustomRyhCtrl*> tapahtumat;
  std::vector<TJaksoJarj*> jarjestelmat;
  for (TCustomRyhCtrl* g : {grid, orja, toinen}) {
    g->OnJaksoChange = [&tapahtumat, g](TJakso*) { tapahtumat.push_back(g); };
    g->OnJJarjChange = [&jarjestelmat](TJaksoJarj* j) { jarjestelmat.push_back(j); };
  }
  orja->SetSelectedJakso(&jakso);
  EXPECT_EQ(grid->SelectedJakso(), &jakso);
  EXPECT_EQ(grid->SelectedJJarj(), &jj);
  EXPECT_EQ(toinen->SelectedJakso(), nullptr);
  // The order is part of the check: the leader's event comes first and the slave's own after it,
  // so a slave's handler can already read the new period from its leader.
  EXPECT_EQ(tapahtumat, (std::vector<TCustomRyhCtrl*>{grid, orja}));
  EXPECT_EQ(jarjestelmat.size(), 2u);
  orja->SetSelectedJakso(&jakso);
  EXPECT_EQ(tapahtumat.size(), 2u) << "an unchanged period fires nothing";
  // Without a period system the factor is 1 whatever the mode says.
  TCustomRyhCtrl yksin;
  TKestoMoodi m;
  m.Include(Tuntimaarat);
  m.Include(Opetustuokiot);
  yksin.SetKestoMode(m);
  // Both hour modes are switched on, yet with no period system there is nothing to divide by.
  EXPECT_EQ(yksin.GetJaksottamattaKerroin(), MurtoOne());
}

// The first two lessons are separate objects with the same name, and the third differs by name.
// Equality is thus judged by content and not by address.
TEST_F(RyhCtrlJohtajaTest, IdenticalLessonsAreThoseWithEqualChecksums) {
  TPalkki a, b, c;
  a.SetNimi(QStringLiteral("MA1"));
  b.SetNimi(QStringLiteral("MA1"));
  c.SetNimi(QStringLiteral("FY2"));
  grid->SetMultiSelect(true);
  for (TPalkki* p : {&a, &b, &c}) grid->AddOlio(p);
  Nimi();
  Kuva();
  TSafeTList valinta;
  valinta.Add(&a);
  valinta.Add(&b);
  grid->SetValitutOliot(&valinta);
  EXPECT_TRUE(grid->IdenticalValinnat());
  valinta.Add(&c);
  grid->SetValitutOliot(&valinta);
  EXPECT_FALSE(grid->IdenticalValinnat());
  TSafeTList samat;
  // With a list given, the call also collects the objects that match: two of the three selected
  // here, while the answer stays false because of the third.
  EXPECT_FALSE(grid->IdenticalValinnat(&samat));
  EXPECT_EQ(samat.Count(), 2);
  // Narrows the selection to the matching lessons and keeps their order, so the lesson with
  // another name drops out.
  grid->SelectIdenticalValinnat();
  ASSERT_EQ(grid->ValitutOliot()->Count(), 2);
  EXPECT_EQ(grid->ValitutOliot()->Items(0), &a);
  EXPECT_EQ(grid->ValitutOliot()->Items(1), &b);
  // A single selection or rows that are not lessons are always identical.
  Rivit(2);
  grid->SetSelectedOlio(Olio(0));
  EXPECT_TRUE(grid->IdenticalValinnat());
}

TEST_F(RyhCtrlJohtajaTest, SubObjectIsOneObjectOrAListParallelToTheRows) {
  Rivit(3);
  int kutsut = 0;
  grid->OnSetSelectedAliOlio = [&kutsut](TObject*) { ++kutsut; };
  EXPECT_EQ(grid->SelectedAliOlioCount(), 0);
  grid->SetSelectedAliOlio(rivit[1].get());
  EXPECT_EQ(grid->SelectedAliOlioCount(), 1);
  // A single sub-object is the answer for every row, so even an argument that matches no row
  // returns it.
  EXPECT_EQ(grid->GetSelectedAliOlio(5), rivit[1].get());
  TSafeTList lista;
  lista.Add(rivit[2].get());
  lista.Add(rivit[0].get());
  // A list is itself passed as an object and is recognised by its type. From then on each row gets
  // the item at its own index: row 1 gets the second item, and row 2 is past the end of a two-item
  // list and gets null.
  grid->SetSelectedAliOlio(&lista);
  EXPECT_EQ(grid->SelectedAliOlioCount(), 2);
  EXPECT_EQ(grid->GetSelectedAliOlio(Olio(1)), rivit[0].get()) << "the row's own index picks the item";
  EXPECT_EQ(grid->GetSelectedAliOlio(Olio(2)), nullptr);
  // The two settings fired the event once each, and the reads in between fired nothing.
  EXPECT_EQ(kutsut, 2);
}

// ---- model changes pushed by the fake timetabling server

class RyhCtrlMuutosTest : public VakriNakymaPalvelinTest {
 protected:
  // A fatal failure in the base SetUp returns from that function alone, so it has to be asked for
  // here before the school is used.
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    form = std::make_unique<TForm>();
    form->SetBounds(0, 0, 640, 420);
    grid = new TCustomRyhCtrl(form.get());
    grid->SetParent(form.get());
    grid->SetBounds(0, 0, 600, 300);
    grid->SetKoulu(FKoulu);
    grid->SetMultiSelect(true);
    nimi = new TNimi;
    nimi->SetEditMode(editText);
    grid->AddSarake(nimi, QStringLiteral("Nimi"), 150);
    form->Show();
    TUpdateOlio* u = FTimer->AddUpdateOlio(grid);
    // A model change runs in three steps: the grid stores its selection, the rows are rebuilt, and
    // the grid finds its selection among the new rows. The rebuild has to come before
    // HandleAfterChange, because the old objects may have been replaced.
    u->OnBeforeChange = [this](TObject*) { grid->HandleBeforeChange(grid); };
    u->OnAfterChange = [this](TObject*) {
      Rakenna();
      grid->HandleAfterChange(grid);
    };
    Rakenna();
  }
  void TearDown() override {
    // The grid leaves the update timer before the form destroys it, or a later update would call
    // handlers on a freed grid. The form in turn goes before the base class takes down the rest.
    if (FTimer) FTimer->FreeUpdateOlio(grid);
    form.reset();
    VakriNakymaPalvelinTest::TearDown();
  }
  // Shows the caption of any model object and an empty text for anything else. The fixed edit text
  // lets an editor open without the model having to supply a value.
  struct TNimi : TInfoSarake {
    QString GetInfo(TObject* O) override {
      auto* v = dynamic_cast<TVakriBaseClass*>(O);
      return v ? v->Caption() : QString();
    }
    QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
    QString GetEditTieto() override { return QStringLiteral("x"); }
  };
  // The owner's rebuild: the school's students whose index is listed.
  void Rakenna() {
    if (Tayttaen) {
      // Refilled in place: rows set by position, the rest cut off.
      int n = 0;
      TSafeTList* o = FKoulu->Oppilaat();
      // Each student overwrites the row at its position, and Clear(n) then cuts the rows from n
      // on. Unlike the other branch, the list is not emptied in between.
      for (int i = 0; i < o->Count(); ++i) grid->AddOlio(static_cast<TObject*>(o->Items(i)), n++);
      grid->Clear(n);
      return;
    }
    grid->Clear();
    TSafeTList* o = FKoulu->Oppilaat();
    for (int i = 0; i < o->Count(); ++i) {
      auto* v = static_cast<TVakriBaseClass*>(o->Items(i));
      // An empty index list lets all students through; otherwise a student becomes a row when its
      // index is listed.
      if (rivit.empty() || std::find(rivit.begin(), rivit.end(), v->Idx()) != rivit.end()) grid->AddOlio(v);
    }
    grid->Invalidate();
  }
  TVakriBaseClass* Oppilas(int I) { return static_cast<TVakriBaseClass*>(FKoulu->Oppilaat()->Items(I)); }
  // Gives the selection as object indexes in selection order. A pushed change can replace an
  // object with a new one, so pointers taken before it could not be compared with those after it.
  std::vector<uint32_t> Valitut() {
    std::vector<uint32_t> v;
    for (int i = 0; i < grid->ValitutOliot()->Count(); ++i)
      v.push_back(static_cast<TVakriBaseClass*>(grid->ValitutOliot()->Items(i))->Idx());
    return v;
  }
  // Waits for the pushed change and applies it through the update timer.
  void Odota(const std::function<bool()>& Ehto) {
    // Each poll runs the update timer and then tests the condition, so the change is applied in
    // the test's own thread of control. A timeout fails the test but returns from this helper
    // alone.
    ASSERT_TRUE(testsupport::PumpUntil([&] {
      FTimer->UpdateNow();
      return Ehto();
    }));
  }

  std::unique_ptr<TForm> form;
  TCustomRyhCtrl* grid = nullptr;
  TNimi* nimi = nullptr;
  std::vector<uint32_t> rivit;
  bool Tayttaen = false;
};

// A list its owner refills in place after a change (the placement window's
// missing-resources list) keeps its selection through the change round.
TEST_F(RyhCtrlMuutosTest, AListRefilledInPlaceKeepsItsSelectionThroughTheChange) {
  ASSERT_GE(FKoulu->Oppilaat()->Count(), 6);
  Tayttaen = true;
  Rakenna();
  const uint32_t a = Oppilas(2)->Idx(), b = Oppilas(4)->Idx();
  for (const bool useita : {false, true}) {
    SCOPED_TRACE(useita ? "two selected" : "one selected");
    grid->PoistaValinnat();
    grid->SetSelectedOlio(FKoulu->FindOlio(a, 0));
    if (useita) grid->ValitseOlio(FKoulu->FindOlio(b, 0), TShiftState{ssCtrl});
    const std::vector<uint32_t> ennen = Valitut();
    ASSERT_EQ(ennen.size(), useita ? 2u : 1u);
    // The first round locks the student and the second unlocks it. Sending the same state twice
    // would make the wait end at once, before any change had gone through the grid.
    ASSERT_TRUE(FTalk->LukitseOliot(FDemo.KouluId, IntToRaw(static_cast<int32_t>(a)), useita ? 0 : 1));
    Odota([&] { return FKoulu->FindOlio(a, 0)->Lukittu() == !useita; });
    EXPECT_EQ(Valitut(), ennen);
  }
}

TEST_F(RyhCtrlMuutosTest, PushedChangeOfASelectedObjectKeepsTheSelectionInItsOrder) {
  ASSERT_GE(FKoulu->Oppilaat()->Count(), 6);
  // Picked in the order 4, 1, 5, which is not the list order, so a selection rebuilt by walking
  // the rows would come back in the wrong order and be caught.
  const uint32_t a = Oppilas(4)->Idx(), b = Oppilas(1)->Idx(), c = Oppilas(5)->Idx();
  for (uint32_t i : {a, b, c}) grid->ValitseOlio(FKoulu->FindOlio(i, 0), TShiftState{ssCtrl});
  const std::vector<uint32_t> ennen = Valitut();
  ASSERT_EQ(ennen.size(), 3u);
  const uint32_t valittu = static_cast<TVakriBaseClass*>(grid->SelectedOlio())->Idx();
  ASSERT_TRUE(FTalk->LukitseOliot(FDemo.KouluId, IntToRaw(static_cast<int32_t>(b)), 1));
  Odota([&] { return FKoulu->FindOlio(b, 0) && FKoulu->FindOlio(b, 0)->Lukittu(); });
  EXPECT_EQ(Valitut(), ennen);
  EXPECT_EQ(static_cast<TVakriBaseClass*>(grid->SelectedOlio())->Idx(), valittu);
  // What the grid remembered for the change round is emptied once the selection is restored, or it
  // could bring back an old selection in a later round.
  EXPECT_TRUE(grid->ValitutJemma().empty());
  EXPECT_EQ(grid->SelectedIdx(), 0u);

  // One selected object: it comes back from the remembered selected object.
  grid->PoistaValinnat();
  grid->SetSelectedOlio(FKoulu->FindOlio(c, 0));
  ASSERT_EQ(Valitut(), std::vector<uint32_t>{c});
  ASSERT_TRUE(FTalk->LukitseOliot(FDemo.KouluId, IntToRaw(static_cast<int32_t>(c)), 1));
  Odota([&] { return FKoulu->FindOlio(c, 0)->Lukittu(); });
  EXPECT_EQ(Valitut(), std::vector<uint32_t>{c});
}

TEST_F(RyhCtrlMuutosTest, RemovedRowsLeaveNoSelectionNoMemoryAndCloseTheEditor) {
  // Limits the grid to two students, so that after one is removed exactly one row is left to
  // check.
  rivit = {Oppilas(2)->Idx(), Oppilas(3)->Idx()};
  Rakenna();
  ASSERT_EQ(grid->Oliot()->Count(), 2);
  TBitmap b;
  grid->PaintTo(b);
  grid->ValitseKaikki();
  ASSERT_TRUE(grid->StartEdit(nimi, 1));
  ASSERT_NE(grid->Edit(), nullptr);
  // The edited object goes: its editor closes, the other row stays selected.
  const uint32_t poistuva = static_cast<TVakriBaseClass*>(grid->Edit()->EditOlio())->Idx();
  // The rows may have been sorted, so the test asks the editor which student it holds and takes
  // the other one as the row that stays.
  const uint32_t jaava = rivit[0] == poistuva ? rivit[1] : rivit[0];
  ASSERT_TRUE(FTalk->PoistaOlioita(FDemo.KouluId, vakrityyppi::Oppilas, IntToRaw(static_cast<int32_t>(poistuva)),
                                   QString()));
  Odota([&] { return FKoulu->FindOlio(poistuva, 0) == nullptr; });
  EXPECT_EQ(grid->Edit(), nullptr);
  // Both rows were selected, and the removed one must drop out without taking the remaining one
  // with it.
  EXPECT_EQ(Valitut(), std::vector<uint32_t>{jaava});
  // The last row goes: nothing is selected or remembered.
  ASSERT_TRUE(
      FTalk->PoistaOlioita(FDemo.KouluId, vakrityyppi::Oppilas, IntToRaw(static_cast<int32_t>(jaava)), QString()));
  Odota([&] { return FKoulu->FindOlio(jaava, 0) == nullptr; });
  EXPECT_EQ(grid->Oliot()->Count(), 0);
  EXPECT_EQ(grid->ValitutOliot()->Count(), 0);
  EXPECT_TRUE(grid->ValitutJemma().empty());
  EXPECT_EQ(grid->SelectedIdx(), 0u);
}

TEST_F(RyhCtrlMuutosTest, EditorOfAnObjectThatStaysFollowsItsReplacement) {
  TBitmap b;
  grid->PaintTo(b);
  ASSERT_TRUE(grid->StartEdit(nimi, 2));
  const uint32_t idx = static_cast<TVakriBaseClass*>(grid->Edit()->EditOlio())->Idx();
  ASSERT_TRUE(FTalk->LukitseOliot(FDemo.KouluId, IntToRaw(static_cast<int32_t>(idx)), 1));
  Odota([&] { return FKoulu->FindOlio(idx, 0)->Lukittu(); });
  ASSERT_NE(grid->Edit(), nullptr);
  // The lookup is made again after the change and compared by pointer: the editor must have moved
  // to the object the school holds now, or it would write to the old one.
  EXPECT_EQ(grid->Edit()->EditOlio(), FKoulu->FindOlio(idx, 0));
}

}  // namespace
}  // namespace ryhctrltest
