// The study-record panel's courses from the course picker (with the
// picker's curriculum lending its course data and parent links), the
// course search on the tree, one course's removal from the course menu and
// the copy of another student's study records.
#include <gtest/gtest.h>

#include <map>

#include "controls/OptionReq.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "platform/ComCtrls.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kortti.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/ArvPohjaTestSupport.h"
#include "registry/gradescreens/arvpohja.h"
#include "registry/grades/CliArv.h"
#include "registry/register/RekRuutu.h"
#include "registry/search/ValKurssi.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryPkPohja.h"

using namespace arvpohjatest;

namespace {

// A second curriculum: root 1, course 35 with courses 33 and 34 below it;
// 33 and 34 carry curriculum overrides (type 2). None of them is on the
// demo student's tree.
constexpr int32_t kToinenOpsi = 2;

QByteArray KurssitNode(int32_t Kurssi, int32_t Emo, int32_t Veli, int32_t Lapsi) {
  return fakeserver::Int16Le(Kurssi) + fakeserver::Int16Le(Emo) + fakeserver::Int16Le(Veli) +
         fakeserver::Int16Le(Lapsi);
}

class ArvPohjaKurssitTest : public ArvPohjaFixture {
 protected:
  void SetUp() override {
    ArvPohjaFixture::SetUp();
    Store().Put(QStringLiteral("Kurssit"), 33, {{2, "Filosofia 1"}, {3, "FI1"}});
    Store().Put(QStringLiteral("Kurssit"), 34, {{2, "Filosofia 2"}, {3, "FI2"}});
    Store().Put(QStringLiteral("Kurssit"), 35, {{2, "Filosofia"}, {3, "FI"}});
    const QByteArray rakenne = KurssitNode(1, 0, 0, 35) + KurssitNode(35, 1, 0, 33) + KurssitNode(33, 35, 34, 0) +
                               KurssitNode(34, 35, 0, 0);
    std::map<int32_t, QByteArray> ohitukset;
    for (int32_t k : {33, 34}) ohitukset[k] = fakeserver::BuildRecordCard(k, {{7, fakeserver::Int32Le(2)}});
    Store().Put(QStringLiteral("Opsi"), kToinenOpsi,
                {{2, "Filosofian opetussuunnitelma"},
                 {100, rakenne},
                 {101, fakeserver::Int32Le(1)},
                 {102, fakeserver::BuildRecordCard(0, ohitukset)}});
  }
  // The save's study-record changes by course (field 1 left out).
  std::map<int32_t, TFakeTallennettu> Tallennus() {
    std::map<int32_t, TFakeTallennettu> out;
    for (const TFakeTallennettu& m : Rekisterista(Tallenna(), QStringLiteral("OppSuor"))) out[m.Kentta] = m;
    return out;
  }
  static TSuoritus Pala(const QByteArray& Tieto) {
    TSuoritus s{TSuoritusLahteet{}};
    s.SetArvPala(Tieto);
    s.SetIndex(1);
    return s;
  }
  // The student's own course change a piece carries.
  static std::unique_ptr<TRekKorttiBase> Muutos(const QByteArray& Tieto) {
    auto k = std::make_unique<TRekKorttiBase>();
    k->SetData(Pala(Tieto).GetOpsiMuutos());
    return k;
  }
  // The question about the curriculum's course data answered.
  void Tuodaanko(bool Kylla, bool EiEnaa) {
    Script.ExpectModal(QStringLiteral("Opsikohtaisista muutoksista"), [=](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_EQ(o.BoxCount(), 1);
      dynamic_cast<TCheckBox*>(o.Box(0))->SetChecked(EiEnaa);
      (Kylla ? o.Yes : o.No)->Click();
      return o.ModalResult();
    });
  }
  TOppRekRuutu* Ohjain() const { return dynamic_cast<TOppRekRuutu*>(Ikkuna()->Rekisteri()); }
};

// Courses already on the tree are listed once in a message and their
// entries become 0 (0 and 1 listed nowhere); a new one becomes this year's
// choice with an empty old value and a node of its own.
TEST_F(ArvPohjaKurssitTest, PickedCoursesBecomeChoicesOnceEach) {
  TArvPohja* p = Avaa(Kaikki());
  ASSERT_NE(p->Puu()->Items()->DataNode(3), nullptr);
  ASSERT_EQ(p->Puu()->Items()->DataNode(33), nullptr);
  QString viesti;
  Script.ExpectModal(QStringLiteral("Kurssi on jo opsissa"), [&](TCustomForm& F) {
    auto& o = dynamic_cast<TOptionRequForm&>(F);
    viesti = o.Viesti->Text();
    o.Ok->Click();
    return o.ModalResult();
  });
  TIntegerArray kurssit{3, 0, 1, 33, 13};
  p->AddValinta(kurssit, 0);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(kurssit, (TIntegerArray{0, 0, 0, 33, 0}));
  EXPECT_EQ(viesti, QStringLiteral("Seuraavat kurssit löytyvät jo opsista:\r\n- Matematiikka 1\r\n- Matematiikka 2"));
  TQuorNode* n = p->Puu()->Items()->DataNode(33);
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->Modified());
  const auto t = Tallennus();
  ASSERT_EQ(t.size(), 1u);
  ASSERT_EQ(t.count(33), 1u);
  EXPECT_TRUE(t.at(33).Vanha.isEmpty());
  TSuoritus s = Pala(t.at(33).Tieto);
  EXPECT_EQ(s.GetValinta(), 2025);
  EXPECT_TRUE(s.GetOpsiMuutos().isEmpty()) << "no curriculum lends data";

  // Everything already there: only the message, nothing recorded.
  ASSERT_FALSE(p->IsChanged()) << "saved";
  Script.ExpectModal(QStringLiteral("Kurssi on jo opsissa"), mrOk);
  p->AddValinta(33, 0);
  p->AddValinta(0, 0);
  EXPECT_TRUE(Script.Done()) << "a course number of 0 adds and asks nothing: " << Script.Report().toStdString();
  EXPECT_FALSE(p->IsChanged());
}

// With the picker's curriculum: one question per call for the courses that
// have curriculum data; a checked box keeps the answer for later calls.
TEST_F(ArvPohjaKurssitTest, TheCurriculumsCourseDataIsAskedOncePerCall) {
  struct Case {
    const char* nimi;
    bool kylla, eiEnaa;
    bool tuotu;
    bool kysytaanUudestaan;
  } const cases[] = {
      {"yes", true, false, true, true},
      {"no", false, false, false, true},
      {"yes, never ask again", true, true, true, false},
      {"no, never ask again", false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    TArvPohja* p = Avaa(Kaikki());
    auto tuotu = [p](int32_t K) {
      return Muutos(p->Opsi()->SuoritusKortti()->Get(K))->Get(7) == fakeserver::Int32Le(2);
    };
    Tuodaanko(c.kylla, c.eiEnaa);
    p->AddValinta(33, kToinenOpsi);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Pala(p->Opsi()->SuoritusKortti()->Get(33)).GetValinta(), 2025);
    EXPECT_EQ(tuotu(33), c.tuotu);
    EXPECT_EQ(p->OpsKohtMuutoksistaVarmistus(), c.kysytaanUudestaan);
    // The next call asks again (now without the box), or keeps the answer.
    if (c.kysytaanUudestaan) Tuodaanko(c.kylla, false);
    p->AddValinta(34, kToinenOpsi);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(tuotu(34), c.tuotu);
  }
}

// A course picked with its sub-courses: the sub-courses carry their
// parent's link (field 900) in their course change, the parent none.
TEST_F(ArvPohjaKurssitTest, SubCoursesCarryTheirParentsLink) {
  TArvPohja* p = Avaa(Kaikki());
  Tuodaanko(true, false);
  TIntegerArray kurssit{35, 33, 34};
  p->AddValinta(kurssit, kToinenOpsi);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  const auto t = Tallennus();
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(Muutos(t.at(35).Tieto)->GetLink(900), 0);
  for (int32_t k : {33, 34}) {
    SCOPED_TRACE(k);
    std::unique_ptr<TRekKorttiBase> m = Muutos(t.at(k).Tieto);
    EXPECT_EQ(m->GetLink(900), 35);
    EXPECT_EQ(m->Get(7), fakeserver::Int32Le(2)) << "the curriculum's data came too";
    EXPECT_TRUE(t.at(k).Vanha.isEmpty());
  }
  for (int32_t k : {35, 33, 34}) EXPECT_NE(p->Puu()->Items()->DataNode(k), nullptr) << k;
}

// "Valitse opsin ulkopuolinen kurssi": the picker leaves out the panel's
// courses, offers branches, and what it returns becomes choices; the
// card's lock is kept meanwhile and released after.
TEST_F(ArvPohjaKurssitTest, TheWindowsCommandAddsWhatThePickerReturns) {
  struct Case {
    const char* nimi;
    bool haara;
    std::vector<int32_t> lisatyt;
  } const cases[] = {{"one course", false, {33}}, {"a branch", true, {33, 34, 35}}};
  std::map<int32_t, QByteArray> alussa;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("OppSuor"), 1, alussa));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    Store().Put(QStringLiteral("OppSuor"), 1, alussa);
    TArvPohja* p = Avaa(Kaikki());
    TOppRekRuutu* r = Ohjain();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->FValitseKurssiMenu->Enabled());
    bool esto = false;
    Script.ExpectModal(QStringLiteral("Valitse kurssi"), [&](TCustomForm& F) {
      auto& d = dynamic_cast<TValitseKurssi&>(F);
      esto = p->henkedit()->EstaVapautus();
      EXPECT_TRUE(d.AllowValitseAlikurssit);
      const std::vector<int32_t>& pois = d.FilterOpsi();
      for (int32_t k : {1, 3, 13, 32})
        EXPECT_NE(std::find(pois.begin(), pois.end(), k), pois.end()) << k;
      EXPECT_EQ(std::find(pois.begin(), pois.end(), 33), pois.end());
      if (c.haara) {
        d.ValitseAlikurssit({35, 33, 34});
      } else {
        TKurssiOpsiPaneeli* k = d.Ctrl();
        k->SetActivePageIndex(0);
        k->KurssiLista.Rivit.clear();
        k->KurssiLista.Rivit.push_back({33, QStringLiteral("Filosofia 1"), false, 0});
        k->KurssiLista.SetSelected(0, true);
        d.Ok->Click();
      }
      return d.ModalResult();
    });
    r->FValitseKurssiMenu->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_TRUE(esto);
    EXPECT_FALSE(p->henkedit()->EstaVapautus());
    Application->ProcessMessages();
    for (int32_t k : c.lisatyt) {
      TQuorNode* n = p->Puu()->Items()->DataNode(k);
      ASSERT_NE(n, nullptr) << k;
      EXPECT_TRUE(n->Modified()) << k << " drawn as changed";
    }
    const auto t = Tallennus();
    std::vector<int32_t> lisatyt;
    for (const auto& [k, m] : t) {
      lisatyt.push_back(k);
      EXPECT_EQ(Pala(m.Tieto).GetValinta(), 2025) << k;
    }
    EXPECT_EQ(lisatyt, c.lisatyt);
  }
}

// The search on the tree: an exact caption before substrings (answering
// 0), the next hit after the course given, the question at the end, the
// found course highlighted with its parents opened.
TEST_F(ArvPohjaKurssitTest, TheSearchFindsAnExactNameBeforeSubstrings) {
  // Course 3's caption holds "historia 1" and stands before course 7's.
  Store().PutField(QStringLiteral("Kurssit"), 3, 2, "Historia 1 ja 2");
  TArvPohja* p = Avaa(Kaikki());
  ASSERT_EQ(p->Puu()->Items()->DataNode(7)->Caption(), QStringLiteral("Historia 1"));
  struct Case {
    const char* teksti;
    int32_t lahtien;
    bool tarkka;
    int vastaus;  // 0 none, else the answer to the end question
    int32_t tulos, korostettu;
  } const cases[] = {
      {"HISTORIA 1", -1, true, 0, 0, 7},
      {"historia 1", -1, false, 0, 3, 3},
      {"historia 1", 3, false, 0, 7, 7},
      {"historia 1", 7, false, IDYES, 3, 3},
      {"historia 1", 7, false, IDNO, -1, -1},
      {"", -1, true, 0, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 after %2").arg(QString::fromUtf8(c.teksti)).arg(c.lahtien).toStdString());
    if (c.vastaus) Script.ExpectMessage(QStringLiteral("Haku on lopussa"), c.vastaus);
    EXPECT_EQ(p->EtsiKurssi(QString::fromUtf8(c.teksti), c.lahtien, c.tarkka), c.tulos);
    EXPECT_EQ(p->Etsittava(), c.korostettu);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // Nothing found from the start: a message, no question.
  Script.ExpectMessage(QStringLiteral("Haku on lopussa"), IDOK);
  EXPECT_EQ(p->EtsiKurssi(QStringLiteral("kvanttifysiikka"), -1, false), -1);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(Script.LastMessage().Text, QStringLiteral("Hakusanalla ei löytynyt kursseja."));
  // A course below a closed parent is shown opened.
  TQuorNode* emo = p->Puu()->Items()->DataNode(4);
  emo->CollapseNode(false, false);
  ASSERT_FALSE(emo->Collapsed());
  EXPECT_EQ(p->EtsiKurssi(QStringLiteral("äidinkieli 2"), -1, false), 14);
  EXPECT_TRUE(emo->Collapsed());
  // The exam-grade tab has no search; it says nothing.
  p->PageCtrl()->SetActivePage(p->Sivu(4));
  EXPECT_EQ(p->EtsiKurssi(QStringLiteral("historia"), -1, false), -1);
  EXPECT_EQ(p->Etsittava(), -1) << "the highlight goes with any new search";
}

// The small panel comes back to normal size to show the course found.
TEST_F(ArvPohjaKurssitTest, ASearchReturnsTheSmallPanelToNormal) {
  TArvPohja* p = Avaa(Kaikki());
  ASSERT_NE(p->MinButton(), nullptr);
  p->MinButton()->Click();
  ASSERT_TRUE(p->Small());
  EXPECT_EQ(p->EtsiKurssi(QStringLiteral("Kemia 1"), -1, true), 0);
  EXPECT_FALSE(p->Small());
  EXPECT_FALSE(p->Big());
}

// "Poista suorituksen tiedot" is offered only under the administrator
// switch, on a real course, with nothing pending; it removes that course
// with the course's marker (a number cut to five characters).
TEST_F(ArvPohjaKurssitTest, OneCoursesRemovalFromTheCourseMenu) {
  const QByteArray vanha = fakedemoopsi::Suoritus(2024, 5, 2024, 5, 20, 2, 1);
  for (int32_t k : {1234, 12345}) Store().Put(QStringLiteral("Kurssit"), k, {{2, "Tanssi " + QByteArray::number(k)}});
  Store().PutField(QStringLiteral("OppSuor"), 1, 1234, vanha);
  Store().PutField(QStringLiteral("OppSuor"), 1, 12345, vanha);
  TClientSettings& asetukset = SelkarTalk()->Settings();
  const bool ennen = asetukset.SekoitusMode;
  struct Case {
    int32_t kurssi;
    bool kytkin;
    bool muutoksia;
    bool nakyy, kaytossa;
    QByteArray merkki;
  } const cases[] = {
      {1234, true, false, true, true, "KAIKKISUOR-1234"},
      {12345, true, false, true, true, "KAIKKISUOR-1234"},
      {1234, false, false, false, true, ""},
      {1234, true, true, true, false, ""},
  };
  std::map<int32_t, QByteArray> alussa;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("OppSuor"), 1, alussa));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kurssi);
    Store().Put(QStringLiteral("OppSuor"), 1, alussa);
    asetukset.SekoitusMode = c.kytkin;
    TArvPohja* p = Avaa(Kaikki());
    TQuorNode* n = p->Puu()->Items()->DataNode(c.kurssi);
    ASSERT_NE(n, nullptr) << "a course outside the curriculum";
    if (c.muutoksia) p->Muutokset()->AddMuutos(13, "x", "");
    p->PageCtrl()->SetActivePage(p->Sivu(0));
    p->PuuNodeClick(p->Puu(), n, mbRight);
    EXPECT_EQ(p->PoistaKurssinSuoritusMnu()->Visible(), c.nakyy);
    EXPECT_EQ(p->PoistaKurssinSuoritusMnu()->Enabled(), c.kaytossa);
    if (!c.nakyy || !c.kaytossa) continue;
    p->PoistaKurssinSuoritusMnu()->Click();
    QByteArray merkki;
    std::vector<TFakeTallennettu> kurssit;
    for (const TFakeTallennettu& m : Rekisterista(Tallenna(), QStringLiteral("OppSuor"))) {
      if (m.Kentta == 1)
        merkki = m.Vanha;
      else
        kurssit.push_back(m);
    }
    EXPECT_EQ(merkki, c.merkki);
    ASSERT_EQ(kurssit.size(), 1u);
    EXPECT_EQ(kurssit[0].Kentta, c.kurssi);
    EXPECT_TRUE(kurssit[0].Tieto.isEmpty());
    EXPECT_EQ(kurssit[0].Vanha, vanha);
  }
  // Course 1 (the root) never offers it.
  asetukset.SekoitusMode = true;
  TArvPohja* p = Avaa(Kaikki());
  p->PuuNodeClick(p->Puu(), p->Puu()->Items()->DataNode(1), mbRight);
  EXPECT_FALSE(p->PoistaKurssinSuoritusMnu()->Visible());
  asetukset.SekoitusMode = ennen;
}

// A cloned card takes the other student's study records over as new
// fields, field 1 too; the tree shows them.
TEST_F(ArvPohjaKurssitTest, CloningTakesTheOtherStudentsRecords) {
  Store().PutField(QStringLiteral("OppSuor"), 2, 1, "merkki");
  std::map<int32_t, QByteArray> lahde;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("OppSuor"), 2, lahde));
  ASSERT_GT(lahde.size(), 2u);
  // A card without records of its own, as a new card has.
  Store().Remove(QStringLiteral("OppSuor"), 3);
  TArvPohja* p = Avaa(Kaikki(), 3);
  TKanta* suor = ClientKannat()->Known(TKnownKanta::OppSuor);
  auto vanha = suor->RekKorttiCreate();
  ASSERT_TRUE(vanha->Read(2));
  p->KloonaaKortista(vanha.get());
  EXPECT_TRUE(p->IsChanged());
  for (const auto& [k, tieto] : lahde) EXPECT_EQ(p->Opsi()->SuoritusKortti()->Get(k), tieto) << k;
  std::map<int32_t, TFakeTallennettu> t;
  for (const TFakeTallennettu& m : Rekisterista(Tallenna(), QStringLiteral("OppSuor"))) t[m.Kentta] = m;
  ASSERT_EQ(t.size(), lahde.size());
  for (const auto& [k, tieto] : lahde) {
    SCOPED_TRACE(k);
    ASSERT_EQ(t.count(k), 1u);
    EXPECT_EQ(t.at(k).Tieto, tieto);
    EXPECT_TRUE(t.at(k).Vanha.isEmpty());
  }
}

// The student's own override of a course is forgotten; a node without one
// or none at all is left alone.
TEST_F(ArvPohjaKurssitTest, TheOverrideIsClearedOnlyWhereThereIsOne) {
  TArvPohja* p = Avaa(Kaikki());
  TOpsiNode* n = p->Opsi()->GetNode(3);
  ASSERT_NE(n, nullptr);
  n->OverrideKortti = std::make_unique<TRekKorttiBase>();
  n->OverrideKortti->Add(7, fakeserver::Int32Le(2));
  ASSERT_FALSE(n->OverrideKortti->Empty());
  p->TyhjennaOverride(n);
  EXPECT_TRUE(n->OverrideKortti->Empty());
  n->OverrideKortti.reset();
  p->TyhjennaOverride(n);
  p->TyhjennaOverride(nullptr);
  EXPECT_EQ(n->OverrideKortti, nullptr);
}

}  // namespace

namespace {

// Several students selected: a panel on the grades tab turns to the choices
// at once and says why; on the choices tab it stays silent. The lesson-mark
// state follows that tab's visibility.
TEST_F(ArvPohjaKurssitTest, SeveralStudentsTurnThePanelToTheChoices) {
  for (int sivu : {0, 1}) {
    SCOPED_TRACE(sivu);
    TArvPohja* p = Avaa(Kaikki());
    p->PageCtrl()->SetActivePage(p->Sivu(sivu));
    if (sivu == 1)
      Script.ExpectMessage(QStringLiteral("Ainoastaan valintoja voi merkitä useammalle opiskelijalle kerralla."), IDOK);
    p->SetMultipleKortteja(true);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(p->PageCtrl()->ActivePage(), p->Sivu(0));
    EXPECT_TRUE(p->MultipleKortteja());
    p->SetMultipleKortteja(false);
  }
  TArvPohja* p = Avaa(Kaikki());
  for (bool nakyy : {true, false, true}) {
    p->Sivu(3)->SetTabVisible(nakyy);
    EXPECT_EQ(p->HoploMerkinnatVisible(), nakyy);
  }
}

// The tree's hint is the whole course information of the course under the
// mouse, and empty away from the courses.
TEST_F(ArvPohjaKurssitTest, TheTreesHintFollowsTheMouse) {
  TArvPohja* p = Avaa(Kaikki());
  TQuorNode* n = p->Puu()->Items()->DataNode(3);
  ASSERT_NE(n, nullptr);
  // The origin is the node's lower left corner.
  const TPoint o = n->GetNodeOrigin();
  p->PuuMouseMove(p->Puu(), {}, o.X + 5, o.Y - 5);
  const QString hint = p->Puu()->Hint();
  EXPECT_EQ(hint, p->KurssiInfo(3, true, nullptr, 0));
  EXPECT_TRUE(hint.startsWith(QStringLiteral("Matematiikka 1, "))) << hint.toStdString();
  EXPECT_TRUE(hint.contains(QStringLiteral("\r\nSuorituspvm. "))) << "course 3 is graded";
  p->PuuMouseMove(p->Puu(), {}, p->Puu()->Width() - 2, p->Puu()->Height() - 2);
  EXPECT_TRUE(p->Puu()->Hint().isEmpty());
}

}  // namespace
