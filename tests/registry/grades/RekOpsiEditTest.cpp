// The curriculum editor on a curriculum card, against the demo registry:
// what a card index shows, what each change records, the read-only mode,
// the size buttons, and a save that the grade model reads back.
#include "registry/grades/RekOpsiEdit.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "record/kanta.h"
#include "platform/Menus.h"
#include "registry/grades/KurssiOpsiPaneeli.h"
#include "registry/grades/OpsiTestSupport.h"
#include "session/muutos.h"
#include "support/FakeRegistrySave.h"
#include "support/RealInput.h"

namespace rekopsiedit_test {

using fakeserver::Int32Le;

// The card editor beside the curriculum editor, as a record of what it was told.
class TKortinEditori : public opsiedit::TOpsiKortinEditori {
 public:
  // One entry for each notice, so back() is the latest and the length tells how many came.
  std::vector<bool> Ilmoitukset;
  // Data for other fields is passed over; the tests look at the other-completions parent.
  std::vector<QByteArray> Kentta101;
  std::vector<bool> Estot;
  void KenttaMuuttui(TObject*, bool Muutoksia) override { Ilmoitukset.push_back(Muutoksia); }
  void ChangeFieldData(int32_t Num, const QByteArray& Data) override {
    if (Num == 101) Kentta101.push_back(Data);
  }
  void SetEstaVapautus(bool Value) override { Estot.push_back(Value); }
};

// One record of a save request: register, card, field, new and old value.
struct TTietue {
  QByteArray Kanta;
  int32_t Kortti;
  int32_t Kentta;
  QByteArray Uusi;
  QByteArray Vanha;
  // Compares all five members, which EXPECT_EQ on whole vectors of records relies on.
  bool operator==(const TTietue&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints the byte fields as hex when
// records differ.
void PrintTo(const TTietue& t, std::ostream* os) {
  *os << t.Kanta.toStdString() << "/" << t.Kortti << "/" << t.Kentta << " new " << t.Uusi.toHex().toStdString()
      << " old " << t.Vanha.toHex().toStdString();
}

// Cuts the first parameter of the request into records. Each is a length and the register's name,
// the card, the field, then a length and bytes for the new value and again for the old one. The
// readers share pos, so the calls must stay in that order.
std::vector<TTietue> Tietueet(const TFakeRequest& Pyynto) {
  const QByteArray d = fakeserver::ParseParams(Pyynto.Payload).RawAt(0);
  std::vector<TTietue> t;
  qsizetype pos = 0;
  // Little-endian; a short tail reads as zeros instead of past the end.
  auto luku = [&] {
    uint32_t v = 0;
    // Goes from the highest byte down, so the bytes 01 02 00 00 give 513.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(pos + i < d.size() ? d.at(pos + i) : 0);
    pos += 4;
    return static_cast<int32_t>(v);
  };
  auto pala = [&] {
    const int32_t n = luku();
    // mid returns what is left when the length runs past the end, while pos still moves by the
    // full length and so ends the loop.
    const QByteArray v = d.mid(pos, n);
    pos += n;
    return v;
  };
  while (pos + 12 <= d.size()) {
    TTietue r;
    r.Kanta = pala();
    r.Kortti = luku();
    r.Kentta = luku();
    r.Uusi = pala();
    r.Vanha = pala();
    // Option records of the save carry no register.
    if (!r.Kanta.isEmpty()) t.push_back(r);
  }
  return t;
}

class RekOpsiEditTest : public opsitest::OpsiTest {
 protected:
  // The script exists before any editor, ready for the dialogs a test provokes.
  void SetUp() override {
    opsitest::OpsiTest::SetUp();
    FScript = std::make_unique<TInteractionScript>();
    FLomake = std::make_unique<TForm>();
    FLomake->SetBounds(0, 0, 760, 460);
  }
  // The form goes first and takes its editors along while the registry and caches they use still
  // live. The script is asked next: a dialog that was expected but did not appear fails the test
  // here.
  void TearDown() override {
    FLomake.reset();
    EXPECT_TRUE(FScript->Done()) << FScript->Report().toStdString();
    FScript.reset();
    opsitest::OpsiTest::TearDown();
  }
  // An editor on the form beside a card editor.
  opsiedit::TRekOpsiEdit* Editori() {
    // The form owns the editor, so a test may leave it there. Tests that build one per case delete
    // it themselves, which the form must tolerate.
    auto* e = new opsiedit::TRekOpsiEdit(FLomake.get());
    e->SetParent(FLomake.get());
    e->SetBounds(10, 30, 720, 400);
    e->SetHenkEdit(&FKortinEditori);
    return e;
  }
  static TQuorNode* PuuNode(opsiedit::TRekOpsiEdit& e, int32_t Kurssi) {
    return e.QuorTree()->Items()->DataNode(Kurssi);
  }
  // Selecting alone is not a click, so the click handler is called directly afterwards. A failed
  // ASSERT leaves just this helper, and the test goes on.
  static void Valitse(opsiedit::TRekOpsiEdit& e, int32_t Kurssi) {
    TQuorNode* n = PuuNode(e, Kurssi);
    ASSERT_NE(n, nullptr) << Kurssi;
    e.QuorTree()->SetSelected(n);
    e.PuuNodeClick(e.QuorTree(), n, mbLeft);
  }
  // The demo structure with course Ensin moved before course 3.
  static QByteArray DemoRakenne(int32_t Ensin = 3) {
    // Builds 31 nodes: root 1, courses 3 to 12 below it, and two children k + 10 and k + 20 below
    // each course k. With Ensin 4 the order becomes 4, 3, 5 and so on to 12, which is the tree
    // after moving course 4 up once.
    std::vector<int32_t> jarjestys;
    if (Ensin != 3) jarjestys.push_back(Ensin);
    for (int32_t k = 3; k <= 12; ++k)
      if (k != Ensin || Ensin == 3) jarjestys.push_back(k);
    QByteArray r = Node(1, 0, 0, jarjestys.front());
    for (size_t i = 0; i < jarjestys.size(); ++i) {
      const int32_t k = jarjestys[i];
      // For the default order the first rows are (3, 1, 4, 13), (13, 3, 23, 0) and (23, 3, 0, 0).
      // The last course has sibling 0.
      r += Node(k, 1, i + 1 < jarjestys.size() ? jarjestys[i + 1] : 0, k + 10);
      r += Node(k + 10, k, k + 20, 0);
      r += Node(k + 20, k, 0, 0);
    }
    return r;
  }
  int32_t Kortteja(const opsiedit::TRekOpsiEdit& e) { return e.Muutokset()->Count(); }

  std::unique_ptr<TInteractionScript> FScript;
  std::unique_ptr<TForm> FLomake;
  TKortinEditori FKortinEditori;
};

// A positive index is a saved card, 0 is no card and -1 a new one. The saved card comes back after
// the new one to show that the new card's change does not linger.
TEST_F(RekOpsiEditTest, TheIndexDecidesWhatIsShownAndRead) {
  // A new card starts from the default curriculum (course 1 alone), which
  // is its first change.
  struct Case {
    const char* nimi;
    int32_t index;
    bool paalla;
    int32_t nodeja;
    QByteArray rakenne;
    int32_t muidenEmo;
    bool muutettu;
  } const cases[] = {
      {"saved card", fakedemoopsi::OpsiKortti, true, 31, DemoRakenne(), 1, false},
      {"no card", 0, false, 0, {}, 0, false},
      {"new card", -1, true, 1, Node(1, 0, 0, 0), 1, true},
      {"saved card again", fakedemoopsi::OpsiKortti, true, 31, DemoRakenne(), 1, false},
  };
  // One editor goes through all the cases, so each index must also clear away what the one before
  // it left.
  opsiedit::TRekOpsiEdit* e = Editori();
  EXPECT_FALSE(e->Enabled());
  EXPECT_FALSE(e->Tabi()->Enabled());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    FServer.ClearRequests();
    FKortinEditori.Ilmoitukset.clear();
    e->SetIndex(c.index);
    EXPECT_EQ(e->Enabled(), c.paalla);
    EXPECT_EQ(e->Tabi()->Enabled(), c.paalla);
    EXPECT_EQ(e->QuorTree()->Items()->NodeCount(), c.nodeja);
    EXPECT_EQ(e->OrigRakenne(), c.rakenne);
    EXPECT_EQ(e->OrigMuidenEmo(), c.muidenEmo);
    // Fields 100, 101 and 102 are read one by one, only for a saved card.
    EXPECT_EQ(FServer.RequestsFor("GET ").size(), c.index > 0 ? 3u : 0u);
    // Loading a saved card records nothing, and the card editor hears so.
    EXPECT_EQ(e->IsChanged(), c.muutettu);
    EXPECT_EQ(FKortinEditori.Ilmoitukset.back(), c.muutettu);
  }
}

// A new card has no stored state to compare with, so its saved values follow the tree, although
// the change is still recorded. On a saved card they stay at what was loaded.
TEST_F(RekOpsiEditTest, OnANewCardEachChangeBecomesTheSavedValues) {
  struct Case {
    const char* nimi;
    int32_t index;
    bool seuraa;
  } const cases[] = {{"new card", -1, true}, {"saved card", fakedemoopsi::OpsiKortti, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    FKortinEditori = {};
    opsiedit::TRekOpsiEdit* e = Editori();
    e->SetReadOnly(false);
    e->SetAllowDragging(true);
    e->SetIndex(c.index);
    const QByteArray alku = e->OrigRakenne();
    TQuorNodes* nodet = e->QuorTree()->Items();
    // Two additions, because the second shows that the saved values follow each change and not
    // just the first.
    for (int32_t k : {40, 41}) {
      TQuorNode* n = nodet->AddNode(nodet->DataNode(1), QStringLiteral("X%1").arg(k), Child);
      // The node is found by its data, so it needs its course number before PuuOpsiin takes the
      // tree over.
      n->SetData(k);
      e->PuuOpsiin();
      const QByteArray nyt = nodet->ReturnDataTree();
      EXPECT_EQ(e->OrigRakenne(), c.seuraa ? nyt : alku);
      EXPECT_TRUE(e->IsChanged());
      // The change is kept under the card's index, which is -1 for the new card.
      EXPECT_EQ(e->Muutokset()->GetMuutos(100, c.index), nyt);
      EXPECT_EQ(FKortinEditori.Ilmoitukset.back(), true);
      EXPECT_EQ(VarRawToInt(FKortinEditori.Kentta101.back()), 1);
    }
    // The next case puts a new editor on the same form.
    delete e;
  }
}

// Going read-only takes the dragging permission away, and going writable does not return it. A
// host that wants dragging must therefore call SetAllowDragging after SetReadOnly(false), as the
// other tests here do.
TEST_F(RekOpsiEditTest, ReadOnlyOffKeepsDraggingForbiddenUntilTheHostAllowsIt) {
  opsiedit::TRekOpsiEdit* e = Editori();
  e->SetIndex(fakedemoopsi::OpsiKortti);
  EXPECT_TRUE(e->ReadOnly());
  struct Case {
    const char* nimi;
    std::function<void()> askel;
    bool lukutila, raahaus;
    TColor vari;
  } const cases[] = {
      {"created", [] {}, true, false, opsiedit::TRekOpsiEdit::LukuVari},
      {"host allows dragging", [&] { e->SetAllowDragging(true); }, true, true, opsiedit::TRekOpsiEdit::LukuVari},
      {"read-only again", [&] { e->SetReadOnly(false), e->SetReadOnly(true); }, true, false,
       opsiedit::TRekOpsiEdit::LukuVari},
      {"writable", [&] { e->SetReadOnly(false); }, false, false, clWhite},
      {"host allows dragging", [&] { e->SetAllowDragging(true); }, false, true, clWhite},
  };
  // The steps build on each other: each case starts from the state the one before it left, so
  // their order matters.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    c.askel();
    EXPECT_EQ(e->ReadOnly(), c.lukutila);
    EXPECT_EQ(e->AllowDragging(), c.raahaus);
    EXPECT_EQ(e->QuorTree()->AllowDragging(), c.raahaus);
    EXPECT_EQ(e->QuorTree()->Taustavari(), c.vari);
    EXPECT_EQ(e->Tabi()->SivuPuu()->Taustavari(), c.vari);
    EXPECT_EQ(e->Tabi()->KurssiListaBox()->Color(), c.vari);
    // Read-only shows in the colour, not by disabling, so the tree can still be browsed.
    EXPECT_TRUE(e->QuorTree()->Enabled());
    // No node is chosen for the buttons after the switch.
    EXPECT_FALSE(e->MoveUpBtn()->Enabled());
  }
  // None of the steps above gives permission to change courses; that is a separate setting.
  EXPECT_FALSE(e->AllowKurssiChange());
}

// The sizes form a row of small, normal and big, and each press moves one step. Enlarging from
// small therefore gives normal, and big takes a second press.
TEST_F(RekOpsiEditTest, TheSizeButtonsGiveThreeSizes) {
  struct Case {
    const char* nimi;
    std::vector<char> napit;
    bool pieni, iso;
  } const cases[] = {
      {"normal", {}, false, false},
      {"enlarged", {'+'}, false, true},
      {"shrunk", {'-'}, true, false},
      {"enlarged while small", {'-', '+'}, false, false},
      {"shrunk while big", {'+', '-'}, false, false},
      {"small, normal, big", {'-', '+', '+'}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    opsiedit::TRekOpsiEdit* e = Editori();
    int kutsut = 0;
    // The buttons come into being when a handler is set; before that the pointers are null.
    EXPECT_EQ(e->MaxBtn(), nullptr);
    e->SetOnMinMax([&](TObject* S) {
      EXPECT_EQ(S, e);
      ++kutsut;
    });
    ASSERT_NE(e->MaxBtn(), nullptr);
    ASSERT_NE(e->MinBtn(), nullptr);
    // Top right of the editor, the shrink button left of the enlarge one.
    EXPECT_EQ(e->MaxBtn()->Left(), e->Left() + e->Width() - ScaleByDpi(18));
    EXPECT_EQ(e->MaxBtn()->Top(), e->Top());
    EXPECT_EQ(e->MinBtn()->Left() + e->MinBtn()->Width(), e->MaxBtn()->Left());
    EXPECT_EQ(e->MaxBtn()->Width(), ScaleByDpi(20));
    // The buttons are the form's children, not the editor's, so the editor has to remove them
    // itself when it goes.
    EXPECT_EQ(e->MaxBtn()->Parent(), FLomake.get());
    for (char n : c.napit) (n == '+' ? e->MaxBtn() : e->MinBtn())->Click();
    EXPECT_EQ(e->Small(), c.pieni);
    EXPECT_EQ(e->Big(), c.iso);
    EXPECT_EQ(e->MinBtn()->Enabled(), !c.pieni);
    EXPECT_EQ(e->MaxBtn()->Enabled(), !c.iso);
    // Each press in the table changes the size, so each calls the handler once.
    EXPECT_EQ(kutsut, static_cast<int>(c.napit.size()));
    delete e;
  }
}

// The size buttons as a person clicks them on the shown window: enlarge,
// back to normal, shrink; a button at its end takes no click.
TEST_F(RekOpsiEditTest, TheSizeButtonsAnswerTheMouse) {
  opsiedit::TRekOpsiEdit* e = Editori();
  int kutsut = 0;
  e->SetOnMinMax([&](TObject*) { ++kutsut; });
  // The mouse input goes to real widgets, so the window has to be shown and its messages handled
  // first.
  FLomake->Show();
  Application->ProcessMessages();
  auto klikkaa = [](TControl* Nappi) {
    realinput::Click(Nappi->Widget(), Nappi->Widget()->rect().center());
    // Lets the click reach its handler before the next check.
    Application->ProcessMessages();
  };
  klikkaa(e->MaxBtn());
  EXPECT_TRUE(e->Big());
  EXPECT_FALSE(e->MaxBtn()->Enabled());
  // The button is disabled at the big size, so this click must not reach the handler and the count
  // stays 1.
  klikkaa(e->MaxBtn());
  EXPECT_EQ(kutsut, 1);
  klikkaa(e->MinBtn());
  EXPECT_FALSE(e->Big());
  EXPECT_FALSE(e->Small());
  EXPECT_TRUE(e->MaxBtn()->Enabled());
  klikkaa(e->MinBtn());
  EXPECT_TRUE(e->Small());
  EXPECT_FALSE(e->MinBtn()->Enabled());
  EXPECT_TRUE(e->MaxBtn()->Enabled());
  // Enlarge, back to normal and shrink; the click on the disabled button adds nothing.
  EXPECT_EQ(kutsut, 3);
  FLomake->Hide();
}

// Either may go first: the editor with its size buttons, or the window that
// holds both (a double free here aborts the process).
TEST_F(RekOpsiEditTest, TheSizeButtonsGoOnceWhicheverGoesFirst) {
  for (bool ikkunaEnsin : {false, true}) {
    SCOPED_TRACE(ikkunaEnsin ? "window first" : "editor first");
    opsiedit::TRekOpsiEdit* e = Editori();
    e->SetOnMinMax([](TObject*) {});
    ASSERT_NE(e->MaxBtn(), nullptr);
    // Counted with the editor and both its buttons in place, hence three fewer once they are gone.
    const int ennen = FLomake->ControlCount();
    if (ikkunaEnsin) {
      FLomake.reset();
      // The window took the editor with it, so e must not be touched from here on.
      FLomake = std::make_unique<TForm>();
    } else {
      delete e;
      // The buttons left the window with the editor.
      EXPECT_EQ(FLomake->ControlCount(), ennen - 3);
    }
  }
}

TEST_F(RekOpsiEditTest, AMoveWithoutAMovableNodeWritesTheUnchangedStructure) {
  opsiedit::TRekOpsiEdit* e = Editori();
  e->SetReadOnly(false);
  e->SetAllowDragging(true);
  e->SetIndex(fakedemoopsi::OpsiKortti);
  // 0 stands for no selection, and course 1 is the root, which has no sibling to pass.
  for (int32_t valittu : {0, 1}) {
    SCOPED_TRACE(valittu);
    // Forgets the notices from loading, so that exactly one notice and one value from the button
    // press remain.
    FKortinEditori = {};
    if (valittu) Valitse(*e, valittu);
    else e->QuorTree()->SetSelected(nullptr);
    e->MoveBtnClick(e->MoveUpBtn());
    EXPECT_EQ(e->QuorTree()->Items()->ReturnDataTree(), DemoRakenne());
    EXPECT_FALSE(e->IsChanged());
    EXPECT_EQ(FKortinEditori.Ilmoitukset, std::vector<bool>{false});
    // The parent is unchanged, in the form the server holds.
    EXPECT_EQ(FKortinEditori.Kentta101, std::vector<QByteArray>{Int32Le(1)});
  }
}

TEST_F(RekOpsiEditTest, AnEditedCurriculumIsSavedWithItsOldValuesAndReadsBack) {
  // The store keeps what is saved, so that the grade model can read it back at the end.
  TFakeSaveStore::Install(FServer);
  opsiedit::TRekOpsiEdit* e = Editori();
  e->SetReadOnly(false);
  e->SetAllowDragging(true);
  e->SetAllowKurssiChange(true);
  e->SetIndex(fakedemoopsi::OpsiKortti);
  const QByteArray vanhaOver = e->OrigOver();
  // Without stored course changes to begin with, restoring the course would prove nothing.
  ASSERT_FALSE(vanhaOver.isEmpty());
  // Course 4 before course 3; course 3 collects the other completions; the
  // changes of course 5 go.
  Valitse(*e, 4);
  // Course 4 passes its sibling 3 and takes its children along, which gives DemoRakenne(4).
  e->MoveBtnClick(e->MoveUpBtn());
  Valitse(*e, 3);
  e->VaihdaMuidenEmo(e);
  Valitse(*e, fakedemoopsi::OverrideKurssi);
  // The answer must be in place before the call, which asks the question and goes on only when
  // told yes.
  FScript->ExpectMessage(QStringLiteral("Haluatko palauttaa"), IDYES);
  e->PalautaKurssinMuutokset();
  ASSERT_TRUE(e->CheckOpsiMaaritys());
  const QByteArray uusiOver = e->Opsi()->OverrideKortit();
  EXPECT_NE(uusiOver, vanhaOver);

  // Takes the place of the card's own change list: GetChanges hands the editor's changes to it,
  // and it sends them under this register and card.
  TMuutokset paa;
  paa.SetKanta(FKannat.Known(TKnownKanta::Opsi));
  paa.SetKortti(fakedemoopsi::OpsiKortti);
  e->GetChanges(&paa);
  FServer.ClearRequests();
  EXPECT_NE(paa.Save(false), 0);
  const auto saves = FServer.RequestsFor("SAVM");
  // The three fields travel together in a single request.
  ASSERT_EQ(saves.size(), 1u);
  // Each record carries the value as loaded beside the new one. The changed parent is written in
  // one byte, while its old value keeps the four bytes the server held; an unchanged parent also
  // keeps those, as the test before this one shows.
  const std::vector<TTietue> odotus = {
      {"Opsi", fakedemoopsi::OpsiKortti, 100, DemoRakenne(4), DemoRakenne()},
      {"Opsi", fakedemoopsi::OpsiKortti, 101, QByteArray("\x03"), Int32Le(1)},
      {"Opsi", fakedemoopsi::OpsiKortti, 102, uusiOver, vanhaOver},
  };
  std::vector<TTietue> tietueet = Tietueet(saves.front());
  // The case of the register's name is evened out, so it does not decide the comparison.
  for (auto& t : tietueet) t.Kanta = t.Kanta.toLower() == "opsi" ? QByteArray("Opsi") : t.Kanta;
  EXPECT_EQ(tietueet, odotus);

  // After the save the saved values describe the tree.
  e->ClearMuutokset();
  EXPECT_FALSE(e->IsChanged());
  EXPECT_EQ(e->OrigRakenne(), DemoRakenne(4));
  EXPECT_EQ(e->OrigMuidenEmo(), 3);

  // The grade model reads the saved definition into the same tree.
  TOpsi luettu(nullptr);
  // A model without a student's card reads the definition by number, independently of the editor.
  luettu.SetOpsiNumero(fakedemoopsi::OpsiKortti);
  EXPECT_EQ(luettu.MuidenEmo(), 3);
  TQuorTree puu;
  luettu.BuildTree(&puu);
  EXPECT_EQ(puu.Items()->ReturnDataTree(), e->QuorTree()->Items()->ReturnDataTree());
  // The restored course must have the same caption in both trees, so the removed changes are gone
  // from the stored definition too.
  EXPECT_EQ(puu.Items()->DataNode(fakedemoopsi::OverrideKurssi)->Caption(),
            e->QuorTree()->Items()->DataNode(fakedemoopsi::OverrideKurssi)->Caption());
}

// The study panel's variant.
class TSeurattuOpsi : public TOpsi {
 public:
  TSeurattuOpsi(std::unique_ptr<TCustomRekKortti> Kortti, bool* Vapautettu)
      : TOpsi(std::move(Kortti)), FVapautettu(Vapautettu) {}
  // Sets the caller's flag, so a test can see whether an editor freed the curriculum. The flag
  // must outlive the object.
  ~TSeurattuOpsi() override { *FVapautettu = true; }

 private:
  bool* FVapautettu;
};

class ArvPohjaOpsiEditTest : public opsitest::OpsiTest {
 protected:
  std::unique_ptr<TSeurattuOpsi> Opiskelijan(int32_t Nro, bool* Vapautettu) {
    auto o = std::make_unique<TSeurattuOpsi>(
        std::unique_ptr<TCustomRekKortti>(FKannat.Known(TKnownKanta::OppSuor)->RekKorttiCreate()), Vapautettu);
    o->SetKorttiNum(Nro);
    return o;
  }
  // Course 0 clears the selection and sends no click.
  static void Valitse(opsiedit::TOpsiEdit& e, int32_t Kurssi) {
    TQuorNode* n = Kurssi ? e.QuorTree()->Items()->DataNode(Kurssi) : nullptr;
    e.QuorTree()->SetSelected(n);
    if (n) e.PuuNodeClick(e.QuorTree(), n, mbLeft);
  }
};

// The plain editor reports each press of the move button, even when nothing could move. The study
// panel's variant stays silent unless the structure really changed, so its owner can take a notice
// as a reason to save.
TEST_F(ArvPohjaOpsiEditTest, OnlyARealChangeOfTheStructureIsReported) {
  struct Case {
    const char* nimi;
    bool paneelin;
    int32_t valittu;
    int muutoksia;
  } const cases[] = {
      {"editor, no node", false, 0, 1},
      {"editor, root course", false, 1, 1},
      {"editor, movable node", false, 4, 1},
      {"study panel, no node", true, 0, 0},
      {"study panel, root course", true, 1, 0},
      {"study panel, movable node", true, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    bool vapautettu = false;
    std::unique_ptr<TSeurattuOpsi> opsi = Opiskelijan(4, &vapautettu);
    std::unique_ptr<opsiedit::TOpsiEdit> e;
    opsiedit::TArvPohjaOpsiEdit* paneelin = nullptr;
    if (c.paneelin) {
      e = std::make_unique<opsiedit::TArvPohjaOpsiEdit>();
      // RakenneMuuttunut and SetOpsi are called through the derived type, while e keeps the
      // ownership.
      paneelin = static_cast<opsiedit::TArvPohjaOpsiEdit*>(e.get());
      e->SetBounds(0, 0, 720, 400);
      paneelin->SetOpsi(opsi.get());
      EXPECT_FALSE(paneelin->RakenneMuuttunut());
    } else {
      e = std::make_unique<opsiedit::TOpsiEdit>();
      e->SetBounds(0, 0, 720, 400);
      e->SetAllowDragging(true);
      e->SetMaaritys(opsi->Maaritys());
    }
    int muutoksia = 0;
    // Hooked up after loading, so the count holds what the button press causes.
    e->OnChange = [&](TObject*) { ++muutoksia; };
    Valitse(*e, c.valittu);
    e->MoveBtnClick(e->MoveUpBtn());
    EXPECT_EQ(muutoksia, c.muutoksia);
    if (paneelin) {
      EXPECT_EQ(paneelin->RakenneMuuttunut(), c.muutoksia > 0);
    }
    e.reset();
    // The panel's curriculum outlives the editor.
    EXPECT_FALSE(vapautettu);
  }
}

TEST_F(ArvPohjaOpsiEditTest, ThePanelsCurriculumStaysUntilItIsLetGo) {
  bool ekaVapautettu = false, tokaVapautettu = false;
  std::unique_ptr<TSeurattuOpsi> eka = Opiskelijan(4, &ekaVapautettu);
  std::unique_ptr<TSeurattuOpsi> toka = Opiskelijan(3, &tokaVapautettu);
  // Declared after both curricula, so it is destroyed before them; it holds them without owning
  // them.
  opsiedit::TArvPohjaOpsiEdit e;
  e.SetBounds(0, 0, 720, 400);
  // The course entries are not offered; the structure may be changed.
  EXPECT_FALSE(e.KurMenu1()->Visible());
  EXPECT_FALSE(e.KurMenu2()->Visible());
  EXPECT_TRUE(e.AllowDragging());

  e.SetOpsi(eka.get());
  EXPECT_TRUE(e.OrigOpsiPublic());
  EXPECT_EQ(e.QuorTree()->Items()->NodeCount(), 31);
  e.SetOpsi(toka.get());
  // While one curriculum is held, setting another has no effect. ClearMuutokset has to come first,
  // as below.
  EXPECT_EQ(e.Opsi(), eka.get());
  // A definition from outside does not replace it.
  e.SetMaaritys(TCustomOpsi::OletusMaaritys());
  EXPECT_EQ(e.Opsi(), eka.get());
  EXPECT_EQ(e.QuorTree()->Items()->NodeCount(), 31);

  // The other-completions parent is part of what the panel saves.
  int muutoksia = 0;
  e.OnChange = [&](TObject*) { ++muutoksia; };
  Valitse(e, 3);
  e.VaihdaMuidenEmo(&e);
  EXPECT_EQ(muutoksia, 1);
  // The edit goes straight into the curriculum that the test still owns, not into a copy.
  EXPECT_EQ(eka->MuidenEmo(), 3);
  EXPECT_TRUE(e.RakenneMuuttunut());

  // Lets go of the curriculum without freeing it and drops the changed mark. After that SetOpsi
  // accepts the next one, which starts out unchanged.
  e.ClearMuutokset();
  EXPECT_EQ(e.Opsi(), nullptr);
  EXPECT_FALSE(e.RakenneMuuttunut());
  EXPECT_FALSE(ekaVapautettu);
  e.SetOpsi(toka.get());
  EXPECT_EQ(e.Opsi(), toka.get());
  EXPECT_FALSE(e.RakenneMuuttunut());
  e.ClearMuutokset();
  EXPECT_FALSE(tokaVapautettu);
}

}  // namespace rekopsiedit_test
