// The course-override view on a demo course: which deviations a save
// collects, the clear action, the fields the view keeps read-only, the
// parent-course cycle check with and without a curriculum, and the window
// as drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/PickCodePalvelut.h"
#include "controls/skctrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "record/kortti.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/grades/CliArv.h"
#include "mainscreen/PaaRuudunPalvelut.h"
#include "registry/register/KurssiOverride.h"
#include "session/ConnectionVariables.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryOppLisa.h"
#include "support/Restore.h"
#include "support/TestSupport.h"

namespace kurssioverridetest {

using fakeserver::FakeAsetteluKortti;
using fakeserver::FakePaikka;

// A curriculum whose parents are given: they differ from the course cards'.
class TTestiOpsi : public TOpsi {
 public:
  TTestiOpsi(std::unique_ptr<TRekKortti> Kortti, std::map<int32_t, int32_t> Emot)
      : TOpsi(std::move(Kortti)), FEmot(std::move(Emot)) {}
  // Parents come from the map alone; the node and the lists are ignored. A course missing from the
  // map gets 0, which means no parent and ends the chain: with {{6, 5}}, 6 leads to 5 and 5 leads
  // to 0.
  int32_t GetEmoKurssi(int32_t Kurssi, TOpsiNode*, const std::vector<TOpsiNode*>&, const TIntegerArray&) override {
    auto i = FEmot.find(Kurssi);
    return i == FEmot.end() ? 0 : i->second;
  }
  std::map<int32_t, int32_t> FEmot;
};

// A test hands Avaa a course and an override card, plays the user inside Nayta's callback and then
// reads the outcome from the view, with Ohitettu for single fields. The view stays in FNakyma
// after its window has closed, so its card and editor can still be examined.
class KurssiOverrideTest : public testsupport::TDemoRekisteriIstunto {
 public:
  // The demo data goes in first: Emo reads the existing course cards before it changes them, and
  // the course form put here is the one the tests' field numbers refer to.
  void AsennaPalvelimelle() override {
    InstallFakeDemoOppLisa(FServer);
    // The course form with the fields the view treats specially.
    const QString s = QStringLiteral("Kurssi");
    Store().Put(QStringLiteral("Kurssit.knt"), 1,
                FakeAsetteluKortti({s},
                                   {FakePaikka(2, s, QStringLiteral("txt"), 8, 8, 250),
                                    FakePaikka(4, s, QStringLiteral("txt"), 270, 8, 100),
                                    FakePaikka(3, s, QStringLiteral("num"), 8, 56, 100),
                                    FakePaikka(50, s, QStringLiteral("txt"), 120, 56, 140),
                                    FakePaikka(62, s, QStringLiteral("txt"), 270, 56, 140),
                                    FakePaikka(900, s, QStringLiteral("lnk"), 8, 104, 250),
                                    FakePaikka(60001, s, QStringLiteral("txt"), 270, 104, 140)},
                                   {}));
    // Courses 3 -> 4 -> 5 on the cards; 5 has no parent.
    Emo(4, 5);
    Emo(3, 4);
  }
  // Makes course Emo the parent of course Kurssi on the card in the store. The card's present
  // fields are read first and put back together with the new link, so its name and code go along
  // in the write.
  void Emo(int32_t Kurssi, int32_t Emo) {
    std::map<int32_t, QByteArray> k;
    Store().CardFields(QStringLiteral("Kurssit"), Kurssi, k);
    // Field 900 holds the parent as a link, in the same format that the cycle test types into the
    // editor.
    k[900] = fakeopplisa::Linkki(Emo);
    Store().Put(QStringLiteral("Kurssit"), Kurssi, k);
  }
  // The order matters: the view goes first, then the messages it left are processed while the
  // session still stands, and the base class takes the session down last. The script is checked in
  // between, so a dialog that was expected but never came fails the test.
  void TearDown() override {
    FNakyma.reset();
    Application->ProcessMessages();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }

  TKanta* Kurssit() { return FKannat.FindRekByName(QStringLiteral("Kurssit")); }
  // Builds a loose card of the course register from (field, value) pairs. An empty list gives a
  // card without fields, which the view treats differently from a null pointer, meaning no card.
  std::unique_ptr<TRekKortti> Kortti(std::initializer_list<std::pair<int32_t, QByteArray>> Kentat) {
    auto k = Kurssit()->RekKorttiCreate();
    for (const auto& [n, d] : Kentat) k->Add(n, d);
    return k;
  }
  // The view on course Kurssi with the override card Ohitus.
  TKurssiOverrideRuutu* Avaa(int32_t Kurssi, std::unique_ptr<TRekKortti> Ohitus) {
    // A second call in the same test replaces the view. The new one is constructed before the
    // assignment destroys the old one, so pointers from an earlier Avaa are dead afterwards.
    FNakyma = std::make_unique<TKurssiOverrideRuutu>(QStringLiteral("Kurssit"), QStringLiteral("Kurssin muutokset"));
    // The override card is handed over before SetIndex opens the course, so the editor comes up
    // with the deviations already in place.
    FNakyma->SetOverrideKortti(std::move(Ohitus));
    FNakyma->SetIndex(Kurssi);
    // Requests made while opening are forgotten; a later look for "SAVM" sees just what the test
    // itself caused.
    FServer.ClearRequests();
    return FNakyma.get();
  }
  // Shows the window modally and runs Kayttaja as its user. The expectation has to be queued
  // before ShowForm, which does not return until the window closes. The callback gives mrNone, so
  // the result comes from the buttons that Kayttaja clicks, such as mrOk after a save.
  int Nayta(const std::function<void()>& Kayttaja) {
    FScript.ExpectModal(QStringLiteral("Kurssin muutokset"), [&](TCustomForm&) {
      Kayttaja();
      return mrNone;
    });
    FNakyma->ShowForm(nullptr);
    return FNakyma->ModalResult();
  }
  THenkEdit* Edit() { return FNakyma->HenkEdit(); }
  TCustomMiniRekRuutu* Ikkuna() { return FNakyma->MiniForm(); }
  QByteArray Ohitettu(int32_t Kentta) {
    return FNakyma->OverrideKortti() ? FNakyma->OverrideKortti()->Get(Kentta) : QByteArray("<none>");
  }

  // The card editors' Tab trackers chain themselves into the application's
  // message handler; views that go in the order they came leave links of
  // the chain behind. Put back for the next test.
  testsupport::TRestore<std::remove_reference_t<decltype(Application->OnMessage)>> FViestit{Application->OnMessage};
  TInteractionScript FScript;
  // Declared after the script and the restored message handler, so it is destroyed before them
  // even if TearDown did not get to release it.
  std::unique_ptr<TKurssiOverrideRuutu> FNakyma;
};

// Course 3 has "MAT1" in field 4, and each row compares against that. In the second row "MAT1"
// typed over the deviation "MA1X" takes field 4 out of the card, while the deviation in field 2,
// which nobody touched, stays.
TEST_F(KurssiOverrideTest, ASaveKeepsOnlyTheDeviations) {
  struct Tapaus {
    const char* Nimi;
    QList<QPair<int32_t, QByteArray>> Ohitus;  // handed in
    QList<QPair<int32_t, QByteArray>> Muutokset;
    QList<QPair<int32_t, QByteArray>> Odotetut;  // in the card afterwards ("<none>": no card)
  };
  const Tapaus tapaukset[] = {
      {"a new deviation into an empty card", {}, {{4, "MA1X"}}, {{4, "MA1X"}, {2, ""}}},
      {"back to the course's own value removes it", {{4, "MA1X"}, {2, "Oma nimi"}}, {{4, "MAT1"}},
       {{4, ""}, {2, "Oma nimi"}}},
      {"an unchanged re-typed value of the override stays",
       {{4, "MA1X"}},
       {{2, "Toinen"}},
       {{4, "MA1X"}, {2, "Toinen"}}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Each row needs a new card, because Avaa takes ownership of the one it gets.
    auto ohitus = Kurssit()->RekKorttiCreate();
    for (const auto& [n, d] : t.Ohitus) ohitus->Add(n, d);
    Avaa(3, std::move(ohitus));
    for (const auto& [n, d] : t.Ohitus) EXPECT_EQ(Edit()->GetFieldData(n), d) << "the deviation is shown";
    EXPECT_EQ(Nayta([&] {
                for (const auto& [n, d] : t.Muutokset) Edit()->ChangeFieldData(n, d);
                Ikkuna()->TallennaJaPoistuBtn->Click();
              }),
              mrOk);
    // An empty expected value stands for a field that is not in the card.
    for (const auto& [n, d] : t.Odotetut) EXPECT_EQ(Ohitettu(n), d) << n;
    EXPECT_TRUE(FServer.RequestsFor("SAVM").empty()) << "nothing is written to the server";
  }
  // Without a card handed in, a value equal to the course's needs none.
  Avaa(3, nullptr);
  Nayta([&] {
    // The detour through "MAT1X" makes the field an edited one before it returns to the course's
    // value, so the save has to compare values and not just ask whether something was typed.
    Edit()->ChangeFieldData(4, "MAT1X");
    Edit()->ChangeFieldData(4, "MAT1");
    Ikkuna()->TallennaJaPoistuBtn->Click();
  });
  EXPECT_EQ(FNakyma->OverrideKortti(), nullptr);
}

// The values to compare against are the course's own with the curriculum's on top. Field 4 is
// "MAT1" on the course but "OPS1" in the curriculum, so typing "OPS1" is no deviation, whereas the
// new name in field 2 is.
TEST_F(KurssiOverrideTest, TheCurriculumsEarlierDeviationsCountAsUnchanged) {
  Avaa(3, Kortti({}));
  FNakyma->OpsiOrigKortti()->Add(4, "OPS1");
  // The course is opened again because Avaa had already opened it before "OPS1" was added; the
  // next line checks that the value has reached the comparison card.
  FNakyma->SetIndex(3);
  EXPECT_EQ(FNakyma->OrigKortti()->Get(4), QByteArray("OPS1"));
  Nayta([&] {
    Edit()->ChangeFieldData(4, "OPS1");
    Edit()->ChangeFieldData(2, "Uusi nimi");
    Ikkuna()->TallennaJaPoistuBtn->Click();
  });
  EXPECT_EQ(Ohitettu(4), QByteArray());
  EXPECT_EQ(Ohitettu(2), QByteArray("Uusi nimi"));
}

TEST_F(KurssiOverrideTest, PoistaMuutoksetGivesTheCourseItsOwnDefinitionBack) {
  Avaa(3, Kortti({}));
  EXPECT_FALSE(FNakyma->TyhjaaBtn()->Enabled()) << "an empty card has nothing to clear";
  FNakyma->SetOverrideKortti(nullptr);
  EXPECT_FALSE(FNakyma->TyhjaaBtn()->Enabled());
  Avaa(3, Kortti({{4, "MA1X"}}));
  ASSERT_TRUE(FNakyma->TyhjaaBtn()->Enabled());
  // No: nothing happens; Yes: the window closes with OK and no card.
  Nayta([&] {
    // The answer is queued just before the click, since the question comes up inside Click while
    // the window is still open.
    FScript.ExpectMessage(QStringLiteral("Muutosten palautus"), IDNO);
    FNakyma->TyhjaaBtn()->Click();
    EXPECT_EQ(Ikkuna()->ModalResult(), mrNone);
    EXPECT_EQ(Ohitettu(4), QByteArray("MA1X"));
    // An unsaved edit is left in the editor on purpose, so that the checks after the window can
    // show that clearing drops it too.
    Edit()->ChangeFieldData(2, "Kesken");
    FScript.ExpectMessage(QStringLiteral("Haluatko palauttaa kurssiin tehdyt muutokset"), IDYES);
    FNakyma->TyhjaaBtn()->Click();
  });
  EXPECT_EQ(FNakyma->ModalResult(), mrOk);
  EXPECT_EQ(FNakyma->OverrideKortti(), nullptr);
  EXPECT_FALSE(Edit()->IsChanged()) << "pending edits are dropped";
  // The editor is back at the course's own code, not at the cleared "MA1X".
  EXPECT_EQ(Edit()->NykKortti()->Get(4), QByteArray("MAT1"));
  EXPECT_TRUE(FServer.RequestsFor("SAVM").empty());
}

TEST_F(KurssiOverrideTest, TheMainScreenOpensTheWindowForTheCurriculumEditor) {
  TPalvelujenAsennus palvelut;
  ASSERT_NE(PickCodePalvelut(), nullptr);
  const QString otsikko = QStringLiteral("Muokkaa ops-kohtaisia kurssitietoja (MAT1)");
  struct Case {
    const char* nimi;
    bool tallenna;
    int tulos;
  } cases[] = {{"saved", true, mrOk}, {"cancelled", false, mrAbort}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    std::unique_ptr<TRekKortti> kortti = Kortti({{4, "MA1X"}});
    FScript.ExpectModal(otsikko, [&](TCustomForm& f) {
      auto& m = dynamic_cast<TCustomMiniRekRuutu&>(f);
      // Closing without a click on save: the window's mrCancel reaches the caller as mrAbort, and
      // the card keeps its "MA1X".
      if (!c.tallenna) return static_cast<int>(mrCancel);
      m.TallennaJaPoistuBtn->Click();
      return static_cast<int>(m.ModalResult());
    });
    // The card is passed as the caller's own unique_ptr, which the call may change; hence the null
    // check before its field is read.
    EXPECT_EQ(PickCodePalvelut()->MuokkaaKurssinOverride(nullptr, 3, otsikko, kortti, nullptr, nullptr), c.tulos);
    ASSERT_NE(kortti, nullptr);
    EXPECT_EQ(kortti->Get(4), QByteArray("MA1X"));
  }
}

// A student's own changes: only their fields are marked among the
// curriculum's deviations, and with none the clear button stays disabled.
TEST_F(KurssiOverrideTest, TheMainScreenMarksOnlyTheStudentsOwnChanges) {
  TPalvelujenAsennus palvelut;
  const QString otsikko = QStringLiteral("Muuta opiskelijan Aalto Aino kurssitietoja");
  struct Case {
    const char* nimi;
    std::vector<std::pair<int32_t, QByteArray>> omat;
    bool merkitty2, merkitty4, tyhjays;
  } cases[] = {
      {"the student changed the code", {{4, "MA1X"}}, false, true, true},
      {"nothing of the student's own", {}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    std::unique_ptr<TRekKortti> kortti = Kortti({{2, "Matikka"}, {4, "MA1X"}});
    std::unique_ptr<TRekKortti> omat = Kortti({});
    for (const auto& [n, d] : c.omat) omat->Add(n, d);
    // The variables start as the opposite of what is expected, so the checks fail if the window
    // never opens or the button is not found.
    bool m2 = true, m4 = !c.merkitty4, tyhjays = !c.tyhjays;
    FScript.ExpectModal(otsikko, [&](TCustomForm& f) {
      auto& m = dynamic_cast<TCustomMiniRekRuutu&>(f);
      m2 = m.HenkEdit()->FindControl(2)->PaintAttentionColor();
      m4 = m.HenkEdit()->FindControl(4)->PaintAttentionColor();
      // The callback gets just the window, not the view, so the clear button is looked up by its
      // caption among the window's direct controls.
      for (int i = 0; i < f.ControlCount(); ++i)
        if (auto* b = dynamic_cast<TButton*>(f.Controls(i)); b && b->Caption() == QStringLiteral("Poista muutokset"))
          tyhjays = b->Enabled();
      return static_cast<int>(mrCancel);
    });
    PickCodePalvelut()->MuokkaaKurssinOverride(nullptr, 3, otsikko, kortti, omat.get(), nullptr);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(m2, c.merkitty2);
    EXPECT_EQ(m4, c.merkitty4);
    EXPECT_EQ(tyhjays, c.tyhjays);
  }
}

// The curriculum's own deviations count as unchanged values: a student who
// sets a value back to the course's own makes a change of the student's
// own, which the curriculum's deviation would otherwise swallow.
TEST_F(KurssiOverrideTest, TheCurriculumsDeviationsCountAsUnchanged) {
  TPalvelujenAsennus palvelut;
  const QString otsikko = QStringLiteral("Muuta opiskelijan Aalto Aino kurssitietoja");
  struct Case {
    const char* nimi;
    const char* arvo;     // typed into field 4
    QByteArray tulos;     // field 4 of the card the window leaves
  } const cases[] = {
      {"back to the course's own code", "MAT1", "MAT1"},
      {"the curriculum's code kept", "MA1X", "MA1X"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    // Both cards start with the same "MA1X", and the curriculum's copy is the one compared
    // against. Typing "MAT1" therefore differs and is stored, although it equals the course's own
    // code; without the curriculum's data the same typing would remove the field.
    std::unique_ptr<TRekKortti> opsin = Kortti({{4, "MA1X"}});
    std::unique_ptr<TRekKortti> kortti = Kortti({{4, "MA1X"}});
    std::unique_ptr<TRekKortti> omat = Kortti({});
    FScript.ExpectModal(otsikko, [&](TCustomForm& f) {
      auto& m = dynamic_cast<TCustomMiniRekRuutu&>(f);
      EXPECT_EQ(m.HenkEdit()->FindControl(4)->GetData(), QByteArray("MA1X"));
      m.HenkEdit()->ChangeFieldData(4, c.arvo);
      m.TallennaJaPoistuBtn->Click();
      return static_cast<int>(m.ModalResult());
    });
    PickCodePalvelut()->MuokkaaKurssinOverride(nullptr, 3, otsikko, kortti, omat.get(), nullptr, opsin->Data());
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    ASSERT_NE(kortti, nullptr);
    EXPECT_EQ(kortti->Get(4), c.tulos);
  }
}

TEST_F(KurssiOverrideTest, FieldsOnlyTheCourseRegisterMayChange) {
  struct Tapaus {
    int32_t Kentta;
    bool Bitti6;
    bool Muokattavissa;
  };
  // The rows with 59999, 60000, 999999 and 1000000 probe both ends of a refused range: 60000 to
  // 999999 is refused, and the neighbours on either side are allowed. Field 50 depends on bit 6
  // and is editable when the bit is off, while field 4 is editable with the bit on.
  const Tapaus tapaukset[] = {{2, false, true},      {4, true, true},       {62, false, false}, {1, false, false},
                              {470, false, false},  {50, false, true},     {50, true, false},  {60000, false, false},
                              {999999, false, false}, {1000000, false, true}, {900, false, true}, {59999, false, true}};
  for (const Tapaus& t : tapaukset)
    EXPECT_EQ(TKurssiOverrideRuutu::KenttaMuokattavissa(t.Kentta, t.Bitti6), t.Muokattavissa)
        << t.Kentta << " bit 6 " << t.Bitti6;
  // In the editor: refused controls are disabled with the hint.
  for (bool bitti6 : {false, true}) {
    SCOPED_TRACE(bitti6);
    // The server fact is set before the view is opened, so the controls are enabled or disabled
    // according to it.
    UpdateServerFacts([bitti6](TServerFacts& f) { f.SrvFeatureBit6 = bitti6; });
    Avaa(3, nullptr);
    // One field refused by its own number and one from the refused range; both stay disabled
    // whatever bit 6 says.
    for (int32_t k : {62, 60001}) {
      TCaptionControl* c = Edit()->FindControl(k);
      ASSERT_NE(c, nullptr) << k;
      EXPECT_FALSE(c->EnabledStatus()) << k;
      EXPECT_EQ(c->Hint(), QStringLiteral("Kentän tietoja voi muokata ainoastaan Kurssit-rekisterissä"));
    }
    EXPECT_EQ(Edit()->FindControl(50)->EnabledStatus(), !bitti6);
    EXPECT_TRUE(Edit()->FindControl(4)->EnabledStatus());
  }
}

TEST_F(KurssiOverrideTest, AParentCourseMayNotCloseACycle) {
  struct Tapaus {
    const char* Nimi;
    int32_t Kurssi;
    int32_t UusiEmo;
    std::map<int32_t, int32_t> OpsinEmot;  // empty: no curriculum
    bool Kehalla;
  };
  // In the fifth row the cards would give 5 -> 4 -> 5, a cycle, but the curriculum's map has no
  // parent for 4, so the save is accepted. Its entry {3, 4} keeps the map from being empty, which
  // would mean no curriculum at all.
  const Tapaus tapaukset[] = {
      {"cards: 5 -> 3 -> 4 -> 5", 5, 3, {}, true},
      {"cards: 4 -> 3 -> 4", 4, 3, {}, true},
      {"cards: 3 -> 5, no cycle", 3, 5, {}, false},
      {"itself", 3, 3, {}, true},
      // The curriculum's parents: 4 has none there, so 5 -> 4 ends.
      {"curriculum: 5 -> 4 ends", 5, 4, {{3, 4}}, false},
      {"curriculum: 5 -> 6 -> 5", 5, 6, {{6, 5}}, true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Avaa(t.Kurssi, nullptr);
    std::unique_ptr<TTestiOpsi> opsi;
    if (!t.OpsinEmot.empty()) {
      opsi = std::make_unique<TTestiOpsi>(FKannat.FindRekByName(QStringLiteral("OppSuor"))->RekKorttiCreate(),
                                          t.OpsinEmot);
      FNakyma->SetOpsi(opsi.get());
    }
    const int tulos = Nayta([&] {
      Edit()->ChangeFieldData(900, fakeopplisa::Linkki(t.UusiEmo));
      if (t.Kehalla) {
        FScript.ExpectModal(QStringLiteral("Virheellinen emokurssi"), [](TCustomForm& F) {
          auto& o = dynamic_cast<TOptionRequForm&>(F);
          EXPECT_TRUE(o.Viesti->Text().startsWith(QStringLiteral("Valitsemasi emokurssi muodostaa kehän")));
          return mrOk;
        });
        // The refused save shows the error and leaves the window open with the edit still pending.
        Ikkuna()->TallennaJaPoistuBtn->Click();
        EXPECT_EQ(Ikkuna()->ModalResult(), mrNone) << "the window stays open";
        // Leaving with that edit pending raises a question of its own, which has to be queued
        // before Hylkaa is clicked. Answering it with Yes lets the window close with mrAbort.
        FScript.ExpectModal(QStringLiteral("Tallennus"), [](TCustomForm& F) {
          auto& o = dynamic_cast<TOptionRequForm&>(F);
          o.Yes->Click();
          return o.ModalResult();
        });
        Ikkuna()->Hylkaa->Click();
      } else {
        Ikkuna()->TallennaJaPoistuBtn->Click();
      }
    });
    EXPECT_EQ(tulos, t.Kehalla ? mrAbort : mrOk);
    if (!t.Kehalla) {
      EXPECT_EQ(Ohitettu(900), fakeopplisa::Linkki(t.UusiEmo));
      if (opsi) {
        EXPECT_TRUE(opsi->DoRebuild) << "a new parent rebuilds the curriculum";
      }
    }
    // The view was given a bare pointer to the curriculum, so it is destroyed here, before opsi
    // goes out of scope at the end of the round.
    FNakyma.reset();
  }
}

// The card number arrives as text: spaces around it do not matter, so " 3 " opens card 3, and text
// that is no number opens index 0. The register view and its editor must agree on the index.
TEST_F(KurssiOverrideTest, APlainSmallViewOpensItsCardAtOnce) {
  struct Tapaus {
    const char* Kortti;
    int32_t Index;
  };
  for (const Tapaus& t : {Tapaus{"2", 2}, Tapaus{" 3 ", 3}, Tapaus{"abc", 0}}) {
    SCOPED_TRACE(t.Kortti);
    FScript.ExpectModal(QStringLiteral("Kurssi / Pieni rekisteriruutu"), [&](TCustomForm& F) {
      auto& ikkuna = dynamic_cast<TCustomMiniRekRuutu&>(F);
      EXPECT_EQ(ikkuna.Rekisteri()->Index(), t.Index);
      EXPECT_EQ(ikkuna.HenkEdit()->Index(), t.Index);
      EXPECT_NE(dynamic_cast<TMiniRekRuutu*>(ikkuna.Rekisteri()), nullptr);
      ikkuna.Hylkaa->Click();
      return mrNone;
    });
    EXPECT_EQ(TMiniRekRuutu::Nayta(QStringLiteral("Kurssit"), QStringLiteral("Kurssi"), QString::fromLatin1(t.Kortti)),
              mrAbort);
    Application->ProcessMessages();
  }
}

TEST_F(KurssiOverrideTest, TheWindowAsDrawn) {
  // The sizes and distances below are in pixels and hold at 96 dots per inch, so the test stops at
  // once on another resolution.
  ASSERT_EQ(ScreenPixels(), 96);
  Avaa(3, Kortti({{4, "MA1X"}}));
  auto muutokset = std::make_unique<TKenttaList>();
  auto* m = new TKenttaMaaritys;
  m->SetNumero(4);
  muutokset->Add(m);
  FNakyma->SetOppMuutokset(std::move(muutokset));
  // Opened again so that the controls are marked according to the list of changed fields just
  // given.
  FNakyma->SetIndex(3);
  Ikkuna()->Font()->SetName(QStringLiteral("DejaVu Sans"));
  // Show does not wait as ShowForm does; the messages must be processed before positions are read
  // and the picture is taken.
  Ikkuna()->Show();
  Application->ProcessMessages();
  EXPECT_EQ(Ikkuna()->Width(), 800);
  EXPECT_EQ(Ikkuna()->Height(), 600);
  TButton* tallenna = Ikkuna()->TallennaBtn;
  TButton* tyhjaa = FNakyma->TyhjaaBtn();
  EXPECT_EQ(tyhjaa->Caption(), QStringLiteral("Poista muutokset"));
  EXPECT_EQ(tyhjaa->Left(), tallenna->Left() + tallenna->Width() + 2);
  EXPECT_EQ(tyhjaa->Top(), tallenna->Top());
  EXPECT_EQ(tyhjaa->Width(), tallenna->Width());
  EXPECT_EQ(tyhjaa->Height(), tallenna->Height());
  EXPECT_EQ(tyhjaa->Top() + tyhjaa->Height(), Ikkuna()->ClientHeight() - 4) << "follows the bottom edge";
  QImage kuva = Ikkuna()->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("kurssioverride.png"))));
  // The changed field is highlighted, the others are not.
  auto keskusta = [&](int32_t Kentta) {
    // The pixel is taken 6 in from the control's bottom right corner, so a 100 by 40 control is
    // read at (94, 34), and mapTo turns that into window coordinates to match the grabbed picture.
    TCaptionControl* c = Edit()->FindControl(Kentta);
    const QPoint p = c->Widget()->mapTo(Ikkuna()->Widget(), QPoint(c->Width() - 6, c->Height() - 6));
    return QColor(kuva.pixel(p));
  };
  EXPECT_EQ(keskusta(4), QColor(255, 255, 0));
  EXPECT_NE(keskusta(2), QColor(255, 255, 0));
  Ikkuna()->Hide();
}

}  // namespace kurssioverridetest
