// The study-record panel's curriculum: the definition taken from the card
// being edited, the courses outside the curriculum in the tree, the card
// binding with a curriculum of the student's own, the structure edited and
// saved in field 1001, and the unit scopes are shown in.
#include <gtest/gtest.h>

#include "controls/QuorTree.h"
#include "platform/ComCtrls.h"
#include "record/kortti.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "controls/QuorScrollbar.h"
#include "registry/gradescreens/InfoPanel.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/RekOpsiEdit.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryPkPohja.h"

using namespace arvpohjatest;

namespace {

// A structure value: course, parent, next sibling, first child, 16 bits each.
QByteArray OpsiNode(int32_t Kurssi, int32_t Emo, int32_t Veli, int32_t Lapsi) {
  return fakeserver::Int16Le(Kurssi) + fakeserver::Int16Le(Emo) + fakeserver::Int16Le(Veli) +
         fakeserver::Int16Le(Lapsi);
}

// A student's own curriculum: root 1 with course 3 below it, other
// completions under the root, no overrides.
QByteArray OmaOpsi() {
  const QByteArray rakenne = OpsiNode(1, 0, 0, 3) + OpsiNode(3, 1, 0, 0);
  return fakeserver::Int32Le(static_cast<int32_t>(rakenne.size())) + rakenne + fakeserver::Int32Le(1) +
         fakeserver::Int32Le(0);
}

class ArvPohjaOpsiTest : public ArvPohjaFixture {
 protected:
  // Reads of card Kortti of register Kanta ("CARD") since the last clear.
  size_t KortinLuvut(const char* Kanta) {
    size_t n = 0;
    for (const TFakeRequest& q : FServer.RequestsFor("CARD")) {
      fakeserver::TFakeReader r{q.Payload};
      if (fakeserver::DecodeText(r.Len32()).compare(QLatin1String(Kanta), Qt::CaseInsensitive) == 0) ++n;
    }
    return n;
  }
  // Reads of one field of register Kanta ("GET ").
  size_t KentanLuvut(const char* Kanta, int32_t Kentta) {
    size_t n = 0;
    for (const TFakeRequest& q : FServer.RequestsFor("GET ")) {
      const fakeserver::TFakeParams p = fakeserver::ParseParams(q.Payload);
      if (QString::fromLatin1(p.RawAt(0)).compare(QLatin1String(Kanta), Qt::CaseInsensitive) == 0 &&
          p.IntAt(2) == Kentta)
        ++n;
    }
    return n;
  }
  static std::vector<int32_t> Lapset(TQuorNode* N) {
    std::vector<int32_t> out;
    for (TQuorNode* c = N ? N->FirstChild() : nullptr; c; c = c->NextBrother()) out.push_back(c->Data());
    return out;
  }
  void Valitse(int Rivi) {
    Napsauta({Rivi});
    Application->ProcessMessages();
  }
};

// The summary beside the tree starts from its top when the next student's
// curriculum is another one, and keeps its place when it is the same.
TEST_F(ArvPohjaOpsiTest, TheSummaryScrollsBackToTheTopForAnotherCurriculum) {
  Store().PutField(QStringLiteral("OppHenk"), 2, 1001, OmaOpsi());
  const QByteArray arvioitu = fakedemoopsi::SuoritusKohdat(
      {{1, QByteArray(1, 5)}, {2, fakeserver::FakePvm(2026, 5, 20)}, {3, fakeserver::Int32Le(1 | (1 << 16))}});
  for (int32_t k : {1, 2, 3}) Store().Put(QStringLiteral("OppSuor"), k, {{3, arvioitu}, {23, arvioitu}, {5, arvioitu}});
  TArvPohja* p = Avaa(Kaikki(), 1);
  InfoPanel::TInfoPanel* info = p->Info();
  Ikkuna()->Show();
  Ikkuna()->SetBounds(0, 0, 900, 420);
  Application->ProcessMessages();
  const auto alas = [&] {
    ASSERT_TRUE(info->VertHissi()->Visible()) << "the summary does not fit";
    SendMouseWheel(info, -WHEEL_DELTA, {}, 10, 10);
    Application->ProcessMessages();
    ASSERT_GT(info->VertHissi()->Value(), 0);
  };
  alas();
  const int kohta = info->VertHissi()->Value();
  Valitse(2);
  ASSERT_EQ(p->Index(), 3);
  EXPECT_EQ(info->VertHissi()->Value(), kohta) << "the same curriculum";
  Valitse(1);
  ASSERT_EQ(p->Index(), 2);
  EXPECT_EQ(info->VertHissi()->Value(), 0) << "a curriculum of the student's own";
  alas();
  Valitse(0);
  ASSERT_EQ(p->Index(), 1);
  EXPECT_TRUE(info->VertHissi()->Visible());
  EXPECT_EQ(info->VertHissi()->Value(), 0) << "the numbered curriculum again";
}

// The same curriculum number twice reads the card once; a curriculum of
// the student's own is the one typed on the card before it is saved; field
// 300 of the base curriculum makes the tree vertical.
TEST_F(ArvPohjaOpsiTest, TheDefinitionComesFromTheCardBeingEdited) {
  TArvPohja* p = Avaa(Kaikki());
  TArvPohjaOpsi o(FKannat.Known(TKnownKanta::OppSuor)->RekKorttiCreate());
  o.Sethenkedit(p->henkedit());
  FServer.ClearRequests();
  o.SetOpsiNumero(1);
  o.SetOpsiNumero(1);
  EXPECT_EQ(KortinLuvut("Opsi"), 1u);
  EXPECT_GT(o.NodeCount(), 30);
  EXPECT_FALSE(o.HenkiloKohtainen());
  EXPECT_FALSE(o.AllwaysVertical);
  p->henkedit()->ChangeFieldData(1001, OmaOpsi());
  o.SetPohjaOpsi(1);
  o.SetOpsiNumero(0);
  EXPECT_EQ(o.Maaritys(), OmaOpsi());
  EXPECT_TRUE(o.HenkiloKohtainen());
  EXPECT_EQ(o.NodeCount(), 2);
  EXPECT_EQ(o.OpsiNumero(), 0);
  // A vertical base curriculum.
  Store().PutField(QStringLiteral("Opsi"), 1, 300, "1");
  TArvPohjaOpsi v(FKannat.Known(TKnownKanta::OppSuor)->RekKorttiCreate());
  v.SetPohjaOpsi(1);
  v.SetOpsiNumero(1);
  EXPECT_TRUE(v.AllwaysVertical);
}

// Courses outside the curriculum under the other completions' node: oldest
// first, on one day the lower number first; removing up to 999999 keeps
// the other completions, 0 removes them all, and they come back in order.
TEST_F(ArvPohjaOpsiTest, OutsideCoursesInTheTree) {
  using fakedemoopsi::Suoritus;
  Store().Put(QStringLiteral("OppSuor"), 3,
              {{3, Suoritus(2026, 0, 0, 0, 0, 0, 0)},
               {1000002, Suoritus(0, 5, 2026, 1, 5, 2, 0)},
               {1000001, Suoritus(0, 5, 2026, 1, 5, 2, 0)},
               {1000003, Suoritus(0, 6, 2025, 9, 1, 2, 0)}});
  TArvPohja* p = Avaa(Kaikki(), 3);
  TQuorNodes* nodet = p->Puu()->Items();
  TQuorNode* emo = nodet->DataNode(p->MuidenEmo());
  ASSERT_NE(emo, nullptr);
  auto muut = [&] {
    std::vector<int32_t> out;
    for (int32_t k : Lapset(nodet->DataNode(p->MuidenEmo())))
      if (k >= 1000000) out.push_back(k);
    return out;
  };
  const std::vector<int32_t> jarjestys = {1000003, 1000001, 1000002};
  EXPECT_EQ(muut(), jarjestys);
  p->Opsi()->PoistaMuutSuoritukset(p->Puu(), 999999);
  EXPECT_EQ(muut(), jarjestys);
  p->Opsi()->PoistaMuutSuoritukset(p->Puu(), 0);
  EXPECT_TRUE(muut().empty());
  p->Opsi()->AddMuutSuoritukset(p->Puu());
  EXPECT_EQ(muut(), jarjestys);
  // The next student of the same curriculum keeps the tree and drops them.
  Valitse(0);
  EXPECT_TRUE(muut().empty());
  EXPECT_NE(nodet->DataNode(23), nullptr);
}

// A student whose field 1001 holds a curriculum is loaded with curriculum
// 0 whatever field 1000 says, and shows that structure.
TEST_F(ArvPohjaOpsiTest, AStudentsOwnCurriculumWins) {
  Store().PutField(QStringLiteral("OppHenk"), 2, 1001, OmaOpsi());
  TArvPohja* p = Avaa(Kaikki(), 2);
  EXPECT_EQ(VarRawToInt(p->henkedit()->GetKorttiData(1000)), 1);
  EXPECT_EQ(p->Opsi()->OpsiNumero(), 0);
  EXPECT_TRUE(p->Opsi()->HenkiloKohtainen());
  EXPECT_NE(p->Puu()->Items()->DataNode(3), nullptr);
  EXPECT_EQ(p->Puu()->Items()->DataNode(4), nullptr);
  EXPECT_TRUE(p->OpsiEdit()->HenkOpsi());
  // Back to a student of the numbered curriculum.
  Valitse(0);
  EXPECT_EQ(p->Opsi()->OpsiNumero(), 1);
  EXPECT_FALSE(p->Opsi()->HenkiloKohtainen());
  EXPECT_NE(p->Puu()->Items()->DataNode(4), nullptr);
}

// An emptied other completion of a student with a curriculum of their own
// recorded for removal: its node goes and field 1001 is written as the
// tree now stands (its structure and the overrides with their lengths, the
// other completions' parent between).
TEST_F(ArvPohjaOpsiTest, RemovingAnOtherCompletionRewritesTheOwnCurriculum) {
  Store().PutField(QStringLiteral("OppHenk"), 2, 1001, OmaOpsi());
  Store().Put(QStringLiteral("OppSuor"), 2, {{1000001, fakedemoopsi::Suoritus(0, 5, 2026, 1, 5, 2, 0)}});
  TArvPohja* p = Avaa(Kaikki(), 2);
  TQuorNodes* nodet = p->Puu()->Items();
  TQuorNode* n = nodet->DataNode(1000001);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Parent(), nodet->DataNode(p->MuidenEmo()));
  std::unique_ptr<TSuoritus> vanha = p->Opsi()->LuoSuoritus();
  vanha->SetArvPala(p->Opsi()->SuoritusKortti()->Get(1000001));
  std::unique_ptr<TSuoritus> tyhja = p->Opsi()->LuoSuoritus();
  p->KirjaaSuoritus(tyhja.get(), vanha.get(), 1000001, n, true);
  EXPECT_EQ(nodet->DataNode(1000001), nullptr);
  const QByteArray puu = nodet->ReturnDataTree();
  const QByteArray ohitukset = p->Opsi()->OverrideKortit();
  EXPECT_EQ(p->henkedit()->GetKorttiData(1001),
            fakeserver::Int32Le(static_cast<int32_t>(puu.size())) + puu + fakeserver::Int32Le(p->Opsi()->MuidenEmo()) +
                fakeserver::Int32Le(static_cast<int32_t>(ohitukset.size())) + ohitukset);
  EXPECT_TRUE(p->Muutokset()->KenttaMuuttunut(1000001));
}

// A structure changed in the curriculum editor writes field 1001 at once,
// and one save sends it with the study records; undoing the change empties
// the field again.
TEST_F(ArvPohjaOpsiTest, TheEditedStructureIsSavedInField1001) {
  TArvPohja* p = Avaa({1, 2, 3, 15, 100, 105, 106, 107, 110, 111});
  opsiedit::TArvPohjaOpsiEdit* e = p->OpsiEdit();
  ASSERT_NE(e, nullptr);
  ASSERT_EQ(e->Opsi(), p->Opsi());
  TQuorNodes* nodet = e->QuorTree()->Items();
  ASSERT_NE(nodet->DataNode(24), nullptr);
  // Moved and moved back: the numbered curriculum again, the field empty.
  nodet->MoveNode(nodet->DataNode(24), nodet->DataNode(3), Child);
  e->PuuOpsiin();
  EXPECT_FALSE(p->henkedit()->GetKorttiData(1001).isEmpty());
  nodet = e->QuorTree()->Items();
  nodet->MoveNode(nodet->DataNode(24), nodet->DataNode(14), KidBrother);
  e->PuuOpsiin();
  EXPECT_TRUE(p->henkedit()->GetKorttiData(1001).isEmpty());
  EXPECT_FALSE(e->HenkOpsi());
  nodet = e->QuorTree()->Items();
  nodet->MoveNode(nodet->DataNode(24), nodet->DataNode(3), Child);
  e->PuuOpsiin();
  const QByteArray oma = e->GetPuuMaaritys();
  EXPECT_EQ(p->henkedit()->GetKorttiData(1001), oma);
  EXPECT_TRUE(e->HenkOpsi());
  EXPECT_EQ(p->Puu()->Items()->DataNode(24)->Parent(), p->Puu()->Items()->DataNode(3)) << "the tree follows";
  // A course chosen meanwhile goes in the same save.
  p->PageCtrl()->SetActivePage(p->Sivu(0));
  ASSERT_NE(p->Puu()->Items()->DataNode(25), nullptr);
  p->PuuNodeClick(p->Puu(), p->Puu()->Items()->DataNode(25), mbLeft);
  EXPECT_EQ(p->Opsi()->GetValinta(25), 2025);
  const std::vector<TFakeTallennettu> tallennetut = Tallenna();
  EXPECT_EQ(FServer.RequestsFor("SAVM").size(), 1u);
  const std::vector<TFakeTallennettu> suor = Rekisterista(tallennetut, QStringLiteral("OppSuor"));
  ASSERT_EQ(suor.size(), 1u);
  EXPECT_EQ(suor[0].Kentta, 25);
  bool loytyi = false;
  for (const TFakeTallennettu& t : Rekisterista(tallennetut, QStringLiteral("OppHenk")))
    if (t.Kentta == 1001) {
      loytyi = true;
      EXPECT_EQ(t.Tieto, oma);
    }
  EXPECT_TRUE(loytyi);
  // Saved, the student has a curriculum of their own.
  EXPECT_EQ(p->Opsi()->OpsiNumero(), 0);
}

// The unit scopes are shown in: the card's own, else the class's (read once
// for two students of one class, and a unit picked meanwhile stays), else
// the school's.
TEST_F(ArvPohjaOpsiTest, TheScopeUnitOfCardClassAndSchool) {
  for (int32_t opp : {1, 2}) Store().PutField(QStringLiteral("OppHenk"), opp, 8, IntToVarRaw(5));
  Store().PutField(QStringLiteral("Lk"), 5, 970, IntToVarRaw(3));
  FServer.ClearRequests();
  TArvPohja* p = Avaa(Kaikki(), 1);
  EXPECT_EQ(p->NaytettavaLaajuus(), ltTun);
  EXPECT_EQ(KentanLuvut("Lk", 970), 1u);
  p->SetNaytettavaLaajuus(ltOp);
  Valitse(1);
  EXPECT_EQ(KentanLuvut("Lk", 970), 1u) << "the same class";
  EXPECT_EQ(p->NaytettavaLaajuus(), ltOp) << "the unit picked stays";
  struct Case {
    const char* nimi;
    int32_t kortinYksikko;
    int32_t luokka;
    TLaajuusTyyppi odotettu;
  } const cases[] = {
      {"the card's own", 5, 5, ltOsp},
      {"the class's", 0, 5, ltTun},
      {"no class: the default", 0, 0, ltOv},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    Store().PutField(QStringLiteral("OppHenk"), 3, 2079, c.kortinYksikko ? IntToVarRaw(c.kortinYksikko) : QByteArray());
    Store().PutField(QStringLiteral("OppHenk"), 3, 8, c.luokka ? IntToVarRaw(c.luokka) : QByteArray());
    p = Avaa(Kaikki(), 3);
    EXPECT_EQ(p->NaytettavaLaajuus(), c.odotettu);
  }
}

// A filter clicked while several students are selected binds the card
// again and reads its study records; with one student the tree is only
// rebuilt from what was read.
TEST_F(ArvPohjaOpsiTest, AFilterWithSeveralStudentsReadsTheRecordsAgain) {
  TArvPohja* p = Avaa(Kaikki(), 1);
  ASSERT_NE(p->NaytaValCheck(), nullptr);
  struct Case {
    const char* nimi;
    bool useita;
    size_t luvut;
  } const cases[] = {{"one student", false, 0}, {"several students", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    p->SetMultipleKortteja(c.useita);
    FServer.ClearRequests();
    p->NaytaValCheck()->SetChecked(!p->NaytaValCheck()->Checked());
    EXPECT_EQ(KortinLuvut("OppSuor"), c.luvut);
    EXPECT_EQ(p->Index(), 1);
    EXPECT_GT(p->Puu()->Items()->NodeCount(), 0);
  }
  p->SetMultipleKortteja(false);
}

}  // namespace
