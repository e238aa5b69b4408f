/*
 * Drives the curriculum editor through its own event handlers and buttons, and in a few tests
 * through real mouse events, then compares three things: the tree on screen, the curriculum's
 * serialized bytes and the change notifications. The fixture builds a fresh editor for each table
 * case and counts its OnChange calls in one shared counter, so cases set that counter to zero
 * before the step they measure. Dialogs and beeps go to an interaction script: an expected dialog
 * has to be queued before the call that opens it, and teardown fails if an answer is left over.
 * Windows that the main screen would supply are replaced by service objects, installed for a
 * scope, which record what they were given and answer as the case says. Tests on students also
 * check the study-record card and the change set that the editor writes to.
 */
#include "registry/grades/OpsiEdit.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <QWidget>
#include <cstdlib>

#include "controls/PickCodePalvelut.h"
#include "controls/QuorTree.h"
#include "controls/enhctrls.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "controls/opsiform.h"
#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/grades/KurssiOpsiPaneeli.h"
#include "registry/grades/OpsiTestSupport.h"
#include "support/RealInput.h"
#include "registry/search/hakuform.h"
#include "session/clioikeudet.h"
#include "session/muutos.h"
#include "support/KayttajanSyote.h"

namespace opsiedit_test {

using fakeserver::Int32Le;

// ColorToRGB first turns a system colour such as clHighlight into a plain value. That value holds
// red in its lowest byte, so 0x00FF8000 gives red 0, green 128, blue 255.
QColor Vari(TColor c) {
  const auto v = static_cast<uint32_t>(ColorToRGB(c));
  return QColor(v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff);
}

class OpsiEditorTest : public opsitest::OpsiTest {
 protected:
  // The base fixture goes up first and comes down last, so the script exists only while the server
  // and caches of the base do.
  void SetUp() override {
    opsitest::OpsiTest::SetUp();
    FScript = std::make_unique<TInteractionScript>();
  }
  void TearDown() override {
    // An expected dialog that did not open fails the test here, even when all its other checks
    // passed. The report has to be read before the script is released.
    EXPECT_TRUE(FScript->Done()) << FScript->Report().toStdString();
    FScript.reset();
    opsitest::OpsiTest::TearDown();
  }

  // The demo curriculum's definition (read through a student without
  // records).
  QByteArray DemoMaaritys() { return Opsi(4)->Maaritys(); }

  // An editor with the demo curriculum, laid out and painted once.
  std::unique_ptr<opsiedit::TOpsiEdit> Editori(const QByteArray& Maaritys = {}) {
    // OnChange is connected after the definition is loaded, so loading does not add to FMuutokset.
    // The paint at the end gives the nodes their positions, which Piste reads. An empty argument
    // means the demo curriculum, so an empty definition can't be tested through this helper.
    auto e = std::make_unique<opsiedit::TOpsiEdit>();
    e->SetBounds(0, 0, 720, 420);
    e->SetAllowDragging(true);
    e->SetMaaritys(Maaritys.isEmpty() ? DemoMaaritys() : Maaritys);
    e->OnChange = [this](TObject*) { ++FMuutokset; };
    e->QuorTree()->PaintNow();
    return e;
  }
  // Finds a node by its course number. The result is null for a course outside the tree, and
  // several tests rely on that to show a course is gone.
  static TQuorNode* Node(opsiedit::TOpsiEdit& e, int32_t Kurssi) { return e.QuorTree()->Items()->DataNode(Kurssi); }
  // Sets the selection and then calls the click handler directly, since no mouse event takes
  // place. The ASSERT leaves only this helper: the calling test runs on after a missing course.
  static void Valitse(opsiedit::TOpsiEdit& e, int32_t Kurssi) {
    TQuorNode* n = Node(e, Kurssi);
    ASSERT_NE(n, nullptr) << Kurssi;
    e.QuorTree()->SetSelected(n);
    e.PuuNodeClick(e.QuorTree(), n, mbLeft);
  }
  // A point on the node's caption, or to its right on the same row.
  static TPoint Piste(opsiedit::TOpsiEdit& e, int32_t Kurssi, bool Oikealla) {
    TQuorNode* n = Node(e, Kurssi);
    const TPoint o = n->GetNodeOrigin();
    // A node's origin is at the bottom of its row, so half the height is subtracted to reach the
    // middle: origin 40 and height 16 give 32. The 40 pixels past the caption stay on the same row
    // but off the text. The course must be in the tree, as the node is not checked.
    return {Oikealla ? o.X + n->NodeWidth() + 40 : o.X + 3, o.Y - n->NodeHeight() / 2};
  }
  // Parent and next sibling of a course in the tree (0 for none).
  static std::pair<int32_t, int32_t> Paikka(opsiedit::TOpsiEdit& e, int32_t Kurssi) {
    TQuorNode* n = Node(e, Kurssi);
    // A missing course gives -1 for both values, which can't be mistaken for the 0 of a root or a
    // last sibling.
    if (!n) return {-1, -1};
    TQuorNode* v = n->NextBrother();
    return {n->Parent() ? n->Parent()->Data() : 0, v ? v->Data() : 0};
  }

  std::unique_ptr<TInteractionScript> FScript;
  int FMuutokset = 0;
};

// Each case runs a drag-over and then a drop with the same source and point. A drop on a caption
// puts the course before that node, a drop to the right of it makes the course its last child, and
// a drop outside the rows makes it the last child of course 1.
TEST_F(OpsiEditorTest, DropsOntoTheTree) {
  enum TLahde { Puu, Lista };
  enum TKohta { Paalla, Oikealla, Tyhja };
  struct Case {
    const char* nimi;
    TLahde lahde;
    int32_t valittu;  // the dragged node, or the chosen list item
    int32_t kohde;
    TKohta kohta;
    bool piippaus;
    // Whether the structure differs afterwards. This is separate from the notification: the drop
    // into its own subtree and the course already present leave the structure alone but still
    // count as one change below.
    bool muuttuu;
    int32_t emo, seuraava;  // where the dragged course ends up
  } cases[] = {
      {"onto course 1 beeps", Puu, 13, 1, Paalla, true, false, 3, 23},
      {"into its own subtree", Puu, 3, 13, Paalla, false, false, 1, 4},
      {"before a node", Puu, 13, 4, Paalla, false, true, 1, 4},
      {"right of a node: its last child", Puu, 13, 5, Oikealla, false, true, 5, 0},
      {"nowhere: last child of course 1", Puu, 23, 0, Tyhja, false, true, 1, 0},
      {"a new course from the list", Lista, 50, 6, Paalla, false, true, 1, 6},
      {"a course already in the tree stays listed", Lista, 7, 6, Paalla, false, false, 1, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    auto e = Editori();
    const QByteArray ennen = e->Rakenne();
    FMuutokset = 0;
    TObject* lahde = e->QuorTree();
    if (c.lahde == Puu) {
      Valitse(*e, c.valittu);
    } else {
      // Two lines, with only the first one chosen, so that the check at the end can tell removing
      // the dragged line from emptying the list.
      e->Tabi()->KurssiLista.Rivit = {{c.valittu, QStringLiteral("Uusi"), true, 0}, {99, QStringLiteral("Muu"), false, 0}};
      e->Tabi()->PaivitaNakyma();
      lahde = e->Tabi()->KurssiListaBox();
    }
    // A negative Y lies above the first row, so the point hits no node.
    const TPoint p = c.kohta == Tyhja ? TPoint(1, -5) : Piste(*e, c.kohde, c.kohta == Oikealla);
    bool hyvaksyy = false;
    e->PuuDragOver(e->QuorTree(), lahde, p.X, p.Y, dsDragMove, hyvaksyy);
    // Drag-over accepts the tree and the list in each case, also where the drop will beep or
    // change nothing. That decision falls in PuuDragDrop.
    EXPECT_TRUE(hyvaksyy);
    // Beeps pile up in the script over all cases, so only the difference from this count is
    // compared.
    const size_t piippaukset = FScript->Beeps().size();
    e->PuuDragDrop(e->QuorTree(), lahde, p.X, p.Y);
    EXPECT_EQ(FScript->Beeps().size(), piippaukset + (c.piippaus ? 1 : 0));
    EXPECT_EQ(e->Rakenne() != ennen, c.muuttuu);
    // For example, 13 starts below 3 with 23 after it. Dropped on 4 it ends as {1, 4}, and dropped
    // to the right of 5 as {5, 0}. The refused drop on course 1 leaves it at {3, 23}.
    EXPECT_EQ(Paikka(*e, c.valittu), std::make_pair(c.emo, c.seuraava));
    // What the tree shows is what the curriculum holds.
    EXPECT_EQ(e->Rakenne(), e->QuorTree()->Items()->ReturnDataTree());
    // Only the beeping drop is silent towards the host.
    EXPECT_EQ(FMuutokset, c.piippaus ? 0 : 1);
    if (c.lahde == Lista) {
      // Only the item that went into the tree left the list.
      std::vector<int32_t> listalla;
      for (const auto& r : e->Tabi()->KurssiLista.Rivit) listalla.push_back(r.Numero);
      // A course that the tree already held stays in the list beside 99.
      std::vector<int32_t> odotus = c.muuttuu ? std::vector<int32_t>{99} : std::vector<int32_t>{c.valittu, 99};
      EXPECT_EQ(listalla, odotus);
    }
  }
  // Starts as true, so the handler has to clear it itself for a source that is neither the tree
  // nor one of the picker's controls.
  bool hyvaksyy = true;
  auto e = Editori();
  TEdit vieras;
  e->PuuDragOver(e->QuorTree(), &vieras, 1, 1, dsDragMove, hyvaksyy);
  EXPECT_FALSE(hyvaksyy);
}

// Deleting takes the whole branch out of both the tree and the curriculum and adds its courses to
// the picker's list. Course 1 can't be deleted and beeps, while an editor without dragging rights
// ignores the key silently.
TEST_F(OpsiEditorTest, DeleteReturnsTheBranchToTheCourseList) {
  struct Case {
    const char* nimi;
    bool raahaus;
    int32_t valittu;
    bool piippaus;
    // The courses expected in the list. Empty also means that nothing was deleted, and the checks
    // on the curriculum and on the change count are derived from that.
    std::vector<int32_t> listalle;
  } cases[] = {
      {"a course and its branch", true, 3, false, {23, 13, 3}},
      {"course 1 only beeps", true, 1, true, {}},
      {"without the right to change", false, 3, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    auto e = Editori();
    e->SetAllowDragging(c.raahaus);
    Valitse(*e, c.valittu);
    FMuutokset = 0;
    const size_t piippaukset = FScript->Beeps().size();
    TVirtualKey k = VK_DELETE;
    e->PuuKeyDown(e->QuorTree(), k, {});
    EXPECT_EQ(FScript->Beeps().size(), piippaukset + (c.piippaus ? 1 : 0));
    std::vector<int32_t> listalla;
    for (const auto& r : e->Tabi()->KurssiLista.Rivit) listalla.push_back(r.Numero);
    // Both sides are sorted because the order in which a branch reaches the list is not part of
    // what is tested.
    std::sort(listalla.begin(), listalla.end());
    std::vector<int32_t> odotus = c.listalle;
    std::sort(odotus.begin(), odotus.end());
    EXPECT_EQ(listalla, odotus);
    for (int32_t kurssi : c.listalle) EXPECT_EQ(Node(*e, kurssi), nullptr) << kurssi;
    EXPECT_EQ(e->Opsi()->GetNode(c.valittu) != nullptr, c.listalle.empty());
    // One notification for the whole branch, not one for each of its three courses.
    EXPECT_EQ(FMuutokset, c.listalle.empty() ? 0 : 1);
  }
}

// Drags a course from the picker's curriculum tree into an empty curriculum. Its
// curriculum-specific changes come along only if the question is answered with Yes, and the tick
// box decides whether the editor will ask again.
TEST_F(OpsiEditorTest, CopiedCoursesBringTheirCurriculumSpecificChangesWhenWanted) {
  const int32_t k = fakedemoopsi::OverrideKurssi;
  // Answers of the question: Yes, No, Yes or No with "do not ask again".
  struct Case {
    const char* nimi;
    bool kylla;
    bool ruutu;
    bool tuodaan;
    bool kysytaanJatkossa;
  } cases[] = {
      {"Yes brings", true, false, true, true},
      {"No does not", false, false, false, true},
      {"Yes, never ask again", true, true, true, false},
      {"No, never ask again", false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    // An empty curriculum; the picker shows the demo one.
    auto e = Editori(TCustomOpsi::OletusMaaritys());
    e->SetOpsitVisible(true);
    // Loads the demo curriculum into the picker's own tree, which then serves as the drag source.
    e->Tabi()->SetValOpsi(fakedemoopsi::OpsiKortti);
    TQuorTree* lahde = e->Tabi()->SivuPuu();
    ASSERT_NE(lahde->Items()->DataNode(k), nullptr);
    lahde->SetSelected(lahde->Items()->DataNode(k));
    // Queued before the drop, because the dialog opens and closes inside PuuDragDrop. The case is
    // captured by value.
    FScript->ExpectModal(QStringLiteral("Opsikohtaisista muutoksista"), [c](TCustomForm& f) {
      auto& r = dynamic_cast<TOptionRequForm&>(f);
      // The tick has to be set before the button is clicked, since the click ends the dialog.
      if (c.ruutu) dynamic_cast<TCheckBox&>(*r.Box(0)).SetChecked(true);
      (c.kylla ? r.Yes : r.No)->Click();
      return r.ModalResult();
    });
    e->PuuDragDrop(e->QuorTree(), lahde, 1, -5);
    // Checked here as well as in teardown, so that a question that was not asked is reported under
    // its own case.
    EXPECT_TRUE(FScript->Done()) << FScript->Report().toStdString();
    // The branch came along, below course 1.
    EXPECT_EQ(Paikka(*e, k), std::make_pair(1, 0));
    ASSERT_NE(Node(*e, k + 10), nullptr);
    // The child must hang below the copied course itself, which shows that the branch kept its
    // shape and was not flattened.
    EXPECT_EQ(Node(*e, k + 10)->Parent(), Node(*e, k));
    EXPECT_EQ(e->Opsi()->KurssinOverrideKortti(k) != nullptr, c.tuodaan);
    // Without any curriculum-specific changes the definition ends in a 32-bit zero.
    EXPECT_EQ(e->Maaritys().endsWith(Int32Le(0)), !c.tuodaan);
    EXPECT_EQ(Node(*e, k)->Caption().endsWith(QStringLiteral("(muutettu)")), c.tuodaan);
    EXPECT_EQ(e->FOpsKohtMuutoksistaVarmistus, c.kysytaanJatkossa);
    // The remembered answer turns false only for No with the tick. A plain No gives false || true,
    // so it stays true: the answer held for that one drop and was not stored.
    EXPECT_EQ(e->FOpsKohtMuutoksetTuodaan, c.tuodaan || c.kysytaanJatkossa);
  }
}

// The menu's items are set in its OnPopup handler from the selected course, the two rights and the
// focus. The handler is called directly, so no menu opens on screen.
TEST_F(OpsiEditorTest, PopupMenuFollowsTheChosenCourseAndTheRights) {
  struct Case {
    const char* nimi;
    bool puussa;  // the tree has the focus
    int32_t valittu;
    bool raahaus, muutos;
    const char* emoTeksti;
    // In order: the item for the other-completions parent, KurMenu1, KurMenu2, and the pair that
    // opens and closes levels. KurMenu2 needs a course that has curriculum changes, so it is on
    // for 5 and off for 3.
    bool emo, kur1, kur2, tasot;
  } cases[] = {
      {"a course with curriculum changes", true, 5, true, true, "Muiden suoritusten emo", true, true, true, true},
      {"a course without", true, 3, true, true, "Muiden suoritusten emo", true, true, false, true},
      {"the other-completions parent, course 1", true, 1, true, true, "Poista muiden suoritusten emo", true, false,
       false, true},
      {"without rights", true, 5, false, false, "Muiden suoritusten emo", false, false, false, true},
      {"the tree without the focus", false, 5, true, true, nullptr, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    TForm lomake;
    lomake.SetBounds(0, 0, 760, 460);
    // Declared after the form, so the editor is destroyed before the form that is its parent.
    auto e = Editori();
    e->SetParent(&lomake);
    // A second control that can take the focus away from the tree for the last case.
    TEdit muu;
    muu.SetParent(&lomake);
    lomake.Show();
    e->SetAllowDragging(c.raahaus);
    e->SetAllowKurssiChange(c.muutos);
    Valitse(*e, c.valittu);
    (c.puussa ? static_cast<TWinControl*>(e->QuorTree()) : &muu)->SetFocus();
    // The focus change goes through the event queue. The check that follows makes sure each case
    // really starts from the focus it describes.
    Application->ProcessMessages();
    ASSERT_EQ(e->QuorTree()->Focused(), c.puussa);
    e->PuuMenu()->OnPopup(e->PuuMenu());
    // The case without focus expects no particular caption, only disabled items.
    if (c.emoTeksti) {
      EXPECT_EQ(e->MuidenEmoMenu()->Caption(), QString::fromUtf8(c.emoTeksti));
    }
    EXPECT_EQ(e->MuidenEmoMenu()->Enabled(), c.emo);
    EXPECT_EQ(e->KurMenu1()->Enabled(), c.kur1);
    EXPECT_EQ(e->KurMenu2()->Enabled(), c.kur2);
    EXPECT_EQ(e->AvaaMenu()->Enabled(), c.tasot);
    EXPECT_EQ(e->SuljeMenu()->Enabled(), c.tasot);
    e->Hide();
  }
}

// The editor remembers the structure for which it last took a search line and ignores a new line
// while the structure is still the same. Taking a line for a changed structure also empties the
// course list, but the first line taken leaves the list alone.
TEST_F(OpsiEditorTest, ACourseSearchLineIsTakenOnlyForAChangedStructure) {
  opsiedit::TOpsiEdit tyhja;
  tyhja.SetKurssihaku(QStringLiteral("A"));
  EXPECT_EQ(tyhja.Kurssihaku(), QString()) << "no curriculum";

  auto e = Editori();
  auto listalla = [&e] { return e->Tabi()->KurssiLista.Rivit.size(); };
  e->Tabi()->KurssiLista.Rivit = {{40, QStringLiteral("Filosofia 1"), false, 0}};
  e->SetKurssihaku(QStringLiteral("A"));
  EXPECT_EQ(e->Kurssihaku(), QStringLiteral("A"));
  EXPECT_EQ(listalla(), 1u) << "the first structure keeps the list";
  e->SetKurssihaku(QStringLiteral("B"));
  EXPECT_EQ(e->Kurssihaku(), QStringLiteral("A")) << "the same structure";
  Valitse(*e, 4);
  // Moves 4 in front of 3. That is enough to make the structure differ from the one for which "A"
  // was taken.
  e->MoveUpBtn()->Click();
  e->SetKurssihaku(QStringLiteral("C"));
  EXPECT_EQ(e->Kurssihaku(), QStringLiteral("C"));
  EXPECT_EQ(listalla(), 0u) << "a changed structure empties the list";
}

// Up and down need a sibling on that side, left needs a parent other than course 1, and right
// needs a previous sibling to move into. Course 1 itself can't be moved, nor can anything without
// the dragging right.
TEST_F(OpsiEditorTest, MoveButtonsFollowTheChosenNode) {
  struct Case {
    const char* nimi;
    bool juuri7;  // course 1 below another course
    bool raahaus;
    int32_t valittu;
    bool ylos, alas, vasen, oikea;
  } cases[] = {
      {"the first child of course 1", false, true, 3, false, true, false, false},
      {"the second child of course 1", false, true, 4, true, true, false, true},
      {"the first of two siblings below a course", false, true, 13, false, true, true, false},
      {"the second of two siblings", false, true, 23, true, false, true, true},
      {"course 1 itself", false, true, 1, false, false, false, false},
      {"without the right to change", false, false, 23, false, false, false, false},
      {"after course 1", true, true, 8, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    auto e = Editori();
    if (c.juuri7) {
      // A tree where course 1 has a sibling before the chosen node.
      TQuorNodes* nodet = e->QuorTree()->Items();
      // Only the tree control is refilled. The curriculum behind it still holds the demo courses,
      // so this case is fit for checking button states but not for a move.
      nodet->Clear();
      TQuorNode* juuri = nodet->AddNode(nullptr, QStringLiteral("A"), Root);
      juuri->SetData(7);
      nodet->AddNode(juuri, QStringLiteral("B"), Child)->SetData(1);
      nodet->AddNode(juuri, QStringLiteral("C"), Child)->SetData(8);
    }
    e->SetAllowDragging(c.raahaus);
    Valitse(*e, c.valittu);
    EXPECT_EQ(e->MoveUpBtn()->Enabled(), c.ylos);
    EXPECT_EQ(e->MoveDownBtn()->Enabled(), c.alas);
    EXPECT_EQ(e->MoveToUncleBtn()->Enabled(), c.vasen);
    EXPECT_EQ(e->MoveToNephewBtn()->Enabled(), c.oikea);
  }
}

// Each button moves the node one step and must write the result into the curriculum. Starting from
// 3 (with 13 and 23 below it) followed by 4: 13 moved left lands right after its old parent,
// giving {1, 4}, and 4 moved right becomes the last child of 3, giving {3, 0}.
TEST_F(OpsiEditorTest, MoveButtonsMoveTheNodeAndWriteTheCurriculum) {
  struct Case {
    const char* nimi;
    int32_t valittu;
    // Index into the button array built in the loop, so the array's order must match this one.
    int nappi;  // up, down, left, right
    int32_t emo, seuraava;
  } cases[] = {
      {"up before the previous sibling", 4, 0, 1, 3},
      {"down after the next sibling", 13, 1, 3, 0},
      {"left after the parent", 13, 2, 1, 4},
      {"right into the previous sibling as its last child", 4, 3, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    auto e = Editori();
    Valitse(*e, c.valittu);
    FMuutokset = 0;
    TBitBtn* napit[] = {e->MoveUpBtn(), e->MoveDownBtn(), e->MoveToUncleBtn(), e->MoveToNephewBtn()};
    napit[c.nappi]->Click();
    EXPECT_EQ(Paikka(*e, c.valittu), std::make_pair(c.emo, c.seuraava));
    EXPECT_EQ(FMuutokset, 1);
    EXPECT_EQ(e->Rakenne(), e->QuorTree()->Items()->ReturnDataTree());
    // Asks the curriculum's own nodes for the parent, so a move made only on the screen would
    // fail.
    EXPECT_EQ(e->Opsi()->GetNode(c.valittu)->Parent->Kurssi, c.emo);
  }
}

// Choosing a course makes it the parent of the other completions in place of the old one, and
// choosing the same course again clears the setting to 0. The mark is part of NodeText only;
// Caption stays without it.
TEST_F(OpsiEditorTest, OtherCompletionsParentChosenTwiceIsCleared) {
  auto e = Editori();
  ASSERT_EQ(e->MuidenEmo(), 1);
  Valitse(*e, 5);
  e->VaihdaMuidenEmo(e->MuidenEmoMenu());
  EXPECT_EQ(e->MuidenEmo(), 5);
  EXPECT_TRUE(Node(*e, 5)->NodeText().endsWith(QStringLiteral(" (Muut suoritukset)")));
  EXPECT_FALSE(Node(*e, 1)->NodeText().contains(QStringLiteral("Muut suoritukset")));
  const QByteArray m = e->Maaritys();
  // The definition starts with a 32-bit little-endian length and that many bytes, and the parent's
  // course number follows. With a length of 100 the number would be in bytes 104 to 107.
  const int32_t pituus = qFromLittleEndian<int32_t>(m.constData());
  EXPECT_EQ(m.mid(4 + pituus, 4), Int32Le(5));
  e->VaihdaMuidenEmo(e->MuidenEmoMenu());
  EXPECT_EQ(e->MuidenEmo(), 0);
  // The earlier length can be used again because changing this parent does not touch the block in
  // front of it.
  EXPECT_EQ(e->Maaritys().mid(4 + pituus, 4), Int32Le(0));
  EXPECT_EQ(Node(*e, 5)->NodeText(), Node(*e, 5)->Caption());
}

// The landed dialogs, on the grade model's editor.
class OpsiEditorDialogTest : public OpsiEditorTest {
 protected:
  THakuruutuPalvelut FPalvelut;
  // Must stay below FPalvelut: members are built in the order of declaration and destroyed in
  // reverse, so the services outlive their installation.
  TPickCodePalvelutAsennus FAsennus{&FPalvelut};
  TClientOikeudet FOikeudet;
};

// The course-override window as the main screen opens it: here it adds a
// field, removes the deviations or is cancelled.
class TOverrideIkkuna final : public THakuruutuPalvelut {
 public:
  enum TToimi { Lisaa, Poista, Peru } Toimi = Lisaa;
  QString Otsikko;
  QByteArray Saatu;
  int32_t KorttiNro = 0;
  // The card comes in by reference to its owning pointer. Emptying that pointer and answering mrOk
  // is how the window says that the deviations are to be removed. The adding action dereferences
  // the card, so the editor has to supply one for it.
  int MuokkaaKurssinOverride(TCustomOpsi*, int32_t, const QString& O, std::unique_ptr<TRekKortti>& Kortti, TRekKortti*,
                             TCustomForm*, const QByteArray&, TCustomForm*) override {
    Otsikko = O;
    // Copied before the action below, so it shows the card as the editor handed it over.
    Saatu = Kortti ? Kortti->Get(7) : QByteArray();
    KorttiNro = Kortti ? Kortti->kortti() : 0;
    if (Toimi == Lisaa) Kortti->Add(4, "ENA1X");
    if (Toimi == Poista) Kortti.reset();
    return Toimi == Peru ? mrCancel : mrOk;
  }
};

// The editor lends the window a card holding the course's deviations and writes back what it finds
// there after mrOk. After mrCancel, the definition and the change count have to stay as they were.
TEST_F(OpsiEditorTest, TheOverrideWindowChangesTheCoursesDeviations) {
  const int32_t k = fakedemoopsi::OverrideKurssi;
  struct Case {
    const char* nimi;
    TOverrideIkkuna::TToimi toimi;
    bool muuttuu;
    bool muutettu;  // the course deviates afterwards
  } cases[] = {
      {"a field changed", TOverrideIkkuna::Lisaa, true, true},
      {"the deviations removed", TOverrideIkkuna::Poista, true, false},
      {"cancelled", TOverrideIkkuna::Peru, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    TOverrideIkkuna ikkuna;
    ikkuna.Toimi = c.toimi;
    // Installed before the editor is created and removed at the end of each pass, so one case's
    // window does not serve the next.
    TPickCodePalvelutAsennus asennus(&ikkuna);
    auto e = Editori();
    e->SetAllowKurssiChange(true);
    Valitse(*e, k);
    const QByteArray ennen = e->Maaritys();
    FMuutokset = 0;
    e->MuutaKurssinTietoja(e->KurMenu1());
    // The window got the curriculum's deviations on a card of the course.
    EXPECT_EQ(ikkuna.Otsikko, QStringLiteral("Muokkaa ops-kohtaisia kurssitietoja (Englanti 1 (muutettu))"));
    EXPECT_EQ(ikkuna.Saatu, Int32Le(2));
    EXPECT_EQ(ikkuna.KorttiNro, k);
    EXPECT_EQ(e->Maaritys() != ennen, c.muuttuu);
    EXPECT_EQ(FMuutokset, c.muuttuu ? 1 : 0);
    TRekKorttiBase* o = e->Opsi()->KurssinOverrideKortti(k);
    // Removed deviations may show either as no card or as an empty one; both count as not
    // deviating.
    EXPECT_EQ(o && !o->Empty(), c.muutettu);
    if (c.toimi == TOverrideIkkuna::Lisaa) {
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o->Get(4), QByteArray("ENA1X"));
      // Field 7 was there before the window opened. Adding field 4 must not drop it.
      EXPECT_EQ(o->Get(7), Int32Le(2));
    }
    EXPECT_EQ(Node(*e, k)->Caption().endsWith(QStringLiteral(" (muutettu)")), c.muutettu);
  }
}

// With a study-record card set, the course change is stored in the student's record for that
// course instead of in the curriculum's definition, and the same write is logged in the change
// set.
TEST_F(OpsiEditorTest, AStudentsOverrideGoesIntoTheRecordAndTheChangeSet) {
  // Student 1's own curriculum: the editor borrows the study-record card.
  auto opiskelijan = Opsi(1);
  auto* kortti = dynamic_cast<TRekKortti*>(opiskelijan->SuoritusKortti());
  ASSERT_NE(kortti, nullptr);
  const int32_t k = 13;
  // Kept from before the edit, to be compared with the old value in the change set.
  const QByteArray vanha = opiskelijan->GetSuorArvPala(k);
  ASSERT_FALSE(vanha.isEmpty());
  // The server's recomputation hands the card back as it came.
  FServer.SetHandler("LASP", [](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    // Replies with the first length-prefixed piece of the request, so the record that the editor
    // stores is the one it sent.
    return TFakeReply::Of(r.Len32());
  });
  TMuutokset muutokset;
  TOverrideIkkuna ikkuna;
  TPickCodePalvelutAsennus asennus(&ikkuna);
  {
    // Built by hand because Editori loads the definition before a card or a change set could be
    // given. The inner block destroys the editor before the last checks on the card.
    auto e = std::make_unique<opsiedit::TOpsiEdit>();
    e->SetBounds(0, 0, 720, 420);
    e->SetSuoritusKortti(kortti);
    e->SetOppSuorMuutokset(&muutokset);
    e->SetAllowKurssiChange(true);
    e->SetMaaritys(opiskelijan->Maaritys());
    Valitse(*e, k);
    e->MuutaKurssinTietoja(e->KurMenu1());
    // The student's name from the server comes after the text.
    EXPECT_TRUE(ikkuna.Otsikko.startsWith(QStringLiteral("Muuta opiskelijan Aalto"))) << ikkuna.Otsikko.toStdString();
    EXPECT_TRUE(ikkuna.Otsikko.endsWith(QStringLiteral(" (Matematiikka 2)")));
    // The course change sits in the study record, the record in the card.
    TSuoritus s(FCachet->Lahteet());
    s.SetArvPala(kortti->Get(k));
    TRekKorttiBase muutos;
    // The data is nested: the card holds the record under the course number, and the record holds
    // the change as a small card with fields of its own.
    muutos.SetData(s.GetOpsiMuutos());
    EXPECT_EQ(muutos.Get(4), QByteArray("ENA1X"));
    // The grade was in the record already and has to survive the rewrite.
    EXPECT_EQ(s.GetArvosana(), 5);
    ASSERT_EQ(muutokset.MuutosLista()->Count(), 1);
    const TMuutos* m = muutokset.MuutosLista()->Items(0);
    EXPECT_EQ(m->Kentta, k);
    EXPECT_EQ(m->Tieto, kortti->Get(k));
    // The entry carries both the new and the old bytes of the whole record, not just the part that
    // changed.
    EXPECT_EQ(m->OldTieto, vanha);
    EXPECT_EQ(muutokset.Kanta(), TOpsi::OhjelmanKanta(TKnownKanta::OppSuor));
  }
  // The card stays the host's after the editor has gone.
  EXPECT_EQ(opiskelijan->SuoritusKortti(), kortti);
  // The pointer is still good here because the student's curriculum object, still in scope, holds
  // the card.
  EXPECT_FALSE(kortti->Get(k).isEmpty());
}

// A line pressed in the course list and dragged straight onto the tree is
// the one that goes in, not the line clicked before.
TEST_F(OpsiEditorTest, ALinePressedAndDraggedFromTheListGoesIntoTheTree) {
  TForm lomake;
  lomake.SetBounds(40, 40, 760, 460);
  // Owned by the form, which also deletes it. That is why there is no smart pointer here.
  auto* e = new opsiedit::TOpsiEdit(&lomake);
  e->SetParent(&lomake);
  e->SetBounds(0, 0, 720, 420);
  e->SetAllowDragging(true);
  e->SetMaaritys(DemoMaaritys());
  e->Tabi()->SetKurssitVisible(true);
  // The list's page has to be the active one: mouse events need a visible target, as the check
  // further down confirms.
  e->Tabi()->SetActivePageIndex(0);
  e->Tabi()->KurssiLista.Rivit = {{50, QStringLiteral("Uusi"), false, 0}, {99, QStringLiteral("Muu"), false, 0}};
  e->Tabi()->PaivitaNakyma();
  lomake.Show();
  Application->ProcessMessages();
  e->QuorTree()->PaintNow();
  TNumListBox* lista = e->Tabi()->KurssiListaBox();
  QWidget* alue = realinput::ListArea(lista);
  ASSERT_TRUE(alue->isVisible());
  // Line 99 clicked first, then line 50 pressed and dragged.
  realinput::Click(alue, realinput::TextOf(lista, 1));
  Application->ProcessMessages();
  const QPoint alku = realinput::TextOf(lista, 0);
  realinput::Press(alue, alku);
  QWidget* puu = e->QuorTree()->Widget();
  const TPoint p = Piste(*e, 6, false);
  // The moves and the release are sent to the window rather than to a widget, so both ends are
  // converted to window coordinates.
  const QPoint a = realinput::InWindow(alue, alku);
  const QPoint b = realinput::InWindow(puu, QPoint(p.X, p.Y));
  for (int i = 1; i <= 8; ++i) {
    // Small steps, with events processed after each, let the drag start and follow the pointer as
    // it would under a hand. At i = 8 the fraction is whole and the last move lands exactly on b,
    // where the button is released.
    QTest::mouseMove(realinput::WindowOf(alue), a + (b - a) * i / 8);
    Application->ProcessMessages();
  }
  QTest::mouseRelease(realinput::WindowOf(alue), Qt::LeftButton, {}, b);
  Application->ProcessMessages();
  EXPECT_NE(Node(*e, 50), nullptr);
  EXPECT_EQ(Node(*e, 99), nullptr);
  lomake.Hide();
}

// A course copied into a student's curriculum keeps the record the card
// holds for it, not shown in the tree, when its curriculum-specific changes come along.
TEST_F(OpsiEditorTest, ACopiedCourseKeepsTheStudentsRecordOnTheCard) {
  const int32_t k = fakedemoopsi::OverrideKurssi;
  TSuoritus vanha(FCachet->Lahteet());
  vanha.SetArvPala(QByteArray());
  // Only begun: not shown in the tree.
  vanha.SetAloitusPvm(46000);
  Opiskelija(21, 999, {{k, vanha.Pala()}});
  auto opiskelijan = Opsi(21);
  auto* kortti = dynamic_cast<TRekKortti*>(opiskelijan->SuoritusKortti());
  ASSERT_NE(kortti, nullptr);
  // The record is on the card although the tree does not show the course. This is the situation
  // the test depends on.
  ASSERT_FALSE(kortti->Get(k).isEmpty());
  FServer.SetHandler("LASP", [](const TFakeRequest& req, TFakeRegistryServer&) {
    fakeserver::TFakeReader r{req.Payload};
    return TFakeReply::Of(r.Len32());
  });
  TMuutokset muutokset;
  auto e = std::make_unique<opsiedit::TOpsiEdit>();
  e->SetBounds(0, 0, 720, 420);
  e->SetAllowDragging(true);
  e->SetSuoritusKortti(kortti);
  e->SetOppSuorMuutokset(&muutokset);
  // An empty curriculum, set after the card, so that the course has to be brought in by the drop.
  e->SetMaaritys(TCustomOpsi::OletusMaaritys());
  e->SetOpsitVisible(true);
  e->Tabi()->SetValOpsi(fakedemoopsi::OpsiKortti);
  ASSERT_EQ(Node(*e, k), nullptr);
  TQuorTree* lahde = e->Tabi()->SivuPuu();
  ASSERT_NE(lahde->Items()->DataNode(k), nullptr);
  lahde->SetSelected(lahde->Items()->DataNode(k));
  FScript->ExpectModal(QStringLiteral("Opsikohtaisista muutoksista"), [](TCustomForm& f) {
    auto& r = dynamic_cast<TOptionRequForm&>(f);
    r.Yes->Click();
    return r.ModalResult();
  });
  e->PuuDragDrop(e->QuorTree(), lahde, 1, -5);
  ASSERT_NE(Node(*e, k), nullptr);
  TSuoritus s(FCachet->Lahteet());
  s.SetArvPala(kortti->Get(k));
  // Both parts must be in the same record: the start date it had before and the changes that came
  // with the copied course. Writing a new record with only the changes would lose the date.
  EXPECT_EQ(s.AloitusPvm(), 46000);
  EXPECT_FALSE(s.GetOpsiMuutos().isEmpty());
  ASSERT_EQ(muutokset.MuutosLista()->Count(), 1);
  EXPECT_EQ(muutokset.MuutosLista()->Items(0)->Tieto, kortti->Get(k));
}

// The sort-order dialog: answers with "K3" or is cancelled, a default
// marked or unmarked in it or not.
class TJarjestysIkkuna final : public THakuruutuPalvelut {
 public:
  bool Ok = true;
  QString Oletus;
  QString Kanta, Otsikko, Saatu;
  // Returns two results independently. The default goes out through Ol even when the dialog is
  // cancelled, while the order in Rivi is replaced only when it is accepted.
  bool KysyLuettelojarjestys(const QString& KantaNimi, const QString& O, QString& Rivi, QString& Ol,
                             TCustomForm*) override {
    Kanta = KantaNimi;
    Otsikko = O;
    Saatu = Rivi;
    Ol = Oletus;
    if (Ok) Rivi = QStringLiteral("K3");
    return Ok;
  }
};

// "Muuta luettelojärjestys" from the tree's menu: the dialog is titled as
// the register window's own; an accepted order goes to the picker and the
// course cache; a default marked or unmarked in the dialog becomes the
// course register's sort order for the school, also when it is cancelled.
TEST_F(OpsiEditorTest, ANewSortOrderGoesToThePickerAndTheCourseCache) {
  const struct {
    const char* Nimi;
    bool Ok;
    const char* Oletus;
    const char* Tallennettu;  // nullptr: the register's order stays
  } tapaukset[] = {
      {"accepted", true, "", nullptr},
      {"accepted, marked the default", true, "K3", "K3"},
      {"cancelled, the default unmarked", false, "-", ""},
      {"cancelled", false, "", nullptr},
  };
  // The demo user, who may open the course register.
  FTalk->Oikeudet()->SetLoggedUser(1);
  // Read after the user has been set, since the rights depend on who is logged in.
  FTalk->Oikeudet()->ReadOikeudet();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TJarjestysIkkuna ikkuna;
    ikkuna.Ok = t.Ok;
    ikkuna.Oletus = QString::fromLatin1(t.Oletus);
    TPickCodePalvelutAsennus asennus(&ikkuna);
    TForm lomake;
    lomake.SetBounds(0, 0, 760, 460);
    auto e = Editori();
    e->SetParent(&lomake);
    lomake.Show();
    Application->ProcessMessages();
    ASSERT_NE(e->MuutaJarjMenu(), nullptr);
    // A curriculum chosen in the picker; its tree emptied to see it reloaded.
    e->Tabi()->SetValOpsi(fakedemoopsi::OpsiKortti);
    ASSERT_GT(e->Tabi()->SivuPuu()->Items()->NodeCount(), 0);
    // An empty tree makes a reload visible: nodes appear again only if the picker fetched its
    // curriculum anew.
    e->Tabi()->SivuPuu()->Items()->Clear();
    const QString ennen = e->Tabi()->KurssiAakkostus();
    // The course cache is shared by all cases, so its order is put back at the end of each pass.
    // Otherwise the second case would already start from K3.
    const QString valimuisti = FCachet->KurssiCache()->AakkostusTapa();
    // A right click on course 3, then the menu's entry.
    TQuorTree* puu = e->QuorTree();
    puu->PaintNow();
    TQuorNode* n = Node(*e, 3);
    const TPoint o = n->GetNodeOrigin();
    // The click goes to the widget, whose coordinates include the border, so the border width is
    // added to the node's position in both directions.
    const QPoint kohta(o.X + puu->BorderWidth + 3, o.Y + puu->BorderWidth - n->NodeHeight() / 2);
    QTest::mouseClick(puu->Widget(), Qt::RightButton, Qt::NoModifier, kohta);
    Application->ProcessMessages();
    // Cleared right before the menu command, so that only requests caused by it are counted.
    FServer.ClearRequests();
    ASSERT_TRUE(syote::KlikkaaValikossa(e->PuuMenu()->OpenMenu(), QStringLiteral("Muuta luettelojärjestys")));
    Application->ProcessMessages();
    EXPECT_EQ(ikkuna.Kanta, QStringLiteral("Kurssit"));
    EXPECT_EQ(ikkuna.Otsikko, QStringLiteral("Luettelojärjestys"));
    EXPECT_EQ(ikkuna.Saatu, ennen);
    EXPECT_EQ(e->Tabi()->KurssiAakkostus(), t.Ok ? QStringLiteral("K3") : ennen);
    EXPECT_EQ(FCachet->KurssiCache()->AakkostusTapa(), t.Ok ? QStringLiteral("K3") : valimuisti);
    // The register's sort order for the school goes to the server.
    const auto tallennukset = FServer.RequestsFor("SAVF");
    // Saving depends on the default alone, not on Ok: the cancelled case that unmarks the default
    // still sends one request, and the accepted case that leaves it alone sends none.
    ASSERT_EQ(tallennukset.size(), t.Tallennettu ? 1u : 0u);
    if (t.Tallennettu) {
      // The request begins with the register's name and ends with the new order, each with its
      // length in front.
      EXPECT_TRUE(tallennukset[0].Payload.startsWith(fakeserver::Len32("Kurssit")));
      EXPECT_TRUE(tallennukset[0].Payload.endsWith(fakeserver::Len32(t.Tallennettu)));
    }
    // The tree is whole again after the rebuild; the picker's tree reloaded
    // only for an accepted order.
    EXPECT_EQ(e->QuorTree()->Items()->NodeCount(), 31);
    EXPECT_EQ(e->Tabi()->SivuPuu()->Items()->NodeCount() > 0, t.Ok);
    FCachet->KurssiCache()->SetAakkostusTapa(valimuisti);
    lomake.Hide();
  }
}

// Saving asks for confirmation only when the curriculum has no parent for other completions. No
// leaves the dialog unsaved.
TEST_F(OpsiEditorDialogTest, SavingWithoutAnOtherCompletionsParentAsks) {
  struct Case {
    const char* nimi;
    bool poistaEmo;
    int vastaus;  // 0: no question
    bool tallennettu;
  } cases[] = {
      {"a parent in the tree: no question", false, 0, true},
      {"no parent, No stops", true, IDNO, false},
      {"no parent, Yes saves", true, IDYES, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nimi);
    TOpsiEditForm f;
    f.SetOikeudet(&FOikeudet);
    f.SetMaaritys(DemoMaaritys());
    // Cleared after loading. The save sets it again, so the flag tells at the end whether saving
    // went through.
    f.SetMuutettu(false);
    f.FormShow(&f);
    auto* e = dynamic_cast<opsiedit::TOpsiEdit*>(f.OpsiEdit);
    ASSERT_NE(e, nullptr);
    if (c.poistaEmo) {
      Valitse(*e, 1);
      // Course 1 is the demo's current parent, so choosing it once more clears the setting.
      e->VaihdaMuidenEmo(nullptr);
    }
    if (c.vastaus) FScript->ExpectMessage(QStringLiteral("Muiden suoritusten emokurssia ei ole määritetty!"), c.vastaus);
    f.TallennaClick(f.Tallenna);
    EXPECT_EQ(f.Muutettu(), c.tallennettu);
  }
}

// EtsiKurssi takes the text, the course to continue after (-1 for the start) and whether the whole
// caption must match. It returns the course found, 0 for a whole-caption match, or -1 when nothing
// is found or the user stops.
TEST_F(OpsiEditorDialogTest, SearchOfTheCurriculumDialogOnTheTree) {
  TOpsiEditForm f;
  f.SetOikeudet(&FOikeudet);
  f.SetMaaritys(DemoMaaritys());
  f.FormShow(&f);
  auto* e = dynamic_cast<opsiedit::TOpsiEdit*>(f.OpsiEdit);
  ASSERT_NE(e, nullptr);
  // Only queues the answer. The dialog itself opens when the search button's handler runs.
  auto kysy = [this](const QString& Teksti) {
    FScript->ExpectModal(QStringLiteral("Anna hakusana"), [Teksti](TCustomForm& k) {
      auto& q = dynamic_cast<TKysyNimi&>(k);
      q.Rivi->SetText(Teksti);
      q.Ok->Click();
      return q.ModalResult();
    });
  };
  // An exact caption answers 0; the next search goes on from the start.
  kysy(QStringLiteral("matematiikka 2"));
  f.EtsiBtnClick(f.EtsiBtn);
  ASSERT_NE(e->QuorTree()->Selected(), nullptr);
  // The text was typed in lower case, so matching ignores case. The hit is read from the
  // selection.
  EXPECT_EQ(e->QuorTree()->Selected()->Data(), 13);
  EXPECT_EQ(e->EtsiKurssi(QStringLiteral("Matematiikka 2"), -1, true), 0);

  // A part of captions: hit by hit in tree order, then the question at the end.
  EXPECT_EQ(e->EtsiKurssi(QStringLiteral("matematiikka"), -1, false), 3);
  EXPECT_EQ(e->EtsiKurssi(QStringLiteral("matematiikka"), 3, false), 13);
  EXPECT_EQ(e->EtsiKurssi(QStringLiteral("matematiikka"), 13, false), 23);
  FScript->ExpectMessage(QStringLiteral("Haku on lopussa"), IDYES);
  // 23 is the last hit, so the editor asks whether to go on from the start. Yes wraps round to 3,
  // and No in the next call gives -1.
  EXPECT_EQ(e->EtsiKurssi(QStringLiteral("matematiikka"), 23, false), 3);
  FScript->ExpectMessage(QStringLiteral("Haku on lopussa"), IDNO);
  EXPECT_EQ(e->EtsiKurssi(QStringLiteral("matematiikka"), 23, false), -1);
  FScript->ExpectMessage(QStringLiteral("Hakusanalla ei löytynyt kursseja."), IDOK);
  EXPECT_EQ(e->EtsiKurssi(QStringLiteral("kemia 9"), -1, true), -1);
}

// The dialog and its editor must share one change set, so that edits made in the tree reach what
// the dialog saves. Dragging is off both in the editor and in its tree.
TEST_F(OpsiEditorDialogTest, StudentDialogHandsItsChangeSetToTheEditor) {
  TOppOpsiEditForm f;
  f.SetOikeudet(&FOikeudet);
  f.FormShow(&f);
  auto* e = dynamic_cast<opsiedit::TOpsiEdit*>(f.OpsiEdit);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->OppSuorMuutokset(), f.OppSuorMuutokset());
  EXPECT_FALSE(e->AllowDragging());
  EXPECT_FALSE(e->QuorTree()->AllowDragging());
  EXPECT_EQ(e->OpsiHaku(), QStringLiteral("K1=%B0% AND K2=\"*\""));
}

TEST_F(OpsiEditorTest, RendersTheDemoCurriculum) {
  auto e = Editori();
  e->SetKurssitVisible(true);
  e->SetOpsitVisible(true);
  e->Tabi()->KurssiLista.Rivit = {{40, QStringLiteral("Filosofia 1"), false, 0}, {41, QStringLiteral("Filosofia 2"), false, 0}};
  e->Tabi()->PaivitaNakyma();
  e->Show();
  Valitse(*e, 13);
  e->QuorTree()->PaintNow();
  // Grabs the whole editor. The tree starts at its top left corner, so node positions can be used
  // directly as positions in the picture.
  const QImage shot = e->Widget()->grab().toImage();
  // The picture is written only when the environment variable names a file; an ordinary run leaves
  // nothing on disk.
  if (const char* p = std::getenv("OPSIEDIT_PNG")) shot.save(QString::fromLocal8Bit(p));
  ASSERT_EQ(shot.width(), 720);
  ASSERT_EQ(shot.height(), 420);
  // The tree on the left two thirds, the picker beside it, the buttons and
  // the text line below them.
  EXPECT_EQ(e->QuorTree()->BoundsRect(), TRect(0, 0, 480, 400));
  EXPECT_EQ(e->Tabi()->Left(), 482);
  // A gap of 2 pixels follows the tree, and 482 + 238 fills the width of 720.
  EXPECT_EQ(e->Tabi()->Width(), 238);
  // Buttons 17 wide with a gap of 2 give steps of 19. The text line therefore starts at 57 + 19 =
  // 76, and everything in this row ends at 403 + 17 = 420.
  const int napit[][2] = {{0, 403}, {19, 403}, {38, 403}, {57, 403}};
  TBitBtn* b[] = {e->MoveUpBtn(), e->MoveDownBtn(), e->MoveToUncleBtn(), e->MoveToNephewBtn()};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(b[i]->Left(), napit[i][0]);
    EXPECT_EQ(b[i]->Top(), napit[i][1]);
    EXPECT_EQ(b[i]->Width(), 17);
  }
  EXPECT_EQ(e->KurssiStatic()->BoundsRect(), TRect(76, 403, 720, 420));
  EXPECT_EQ(e->KurssiStatic()->Caption(), QStringLiteral("Matematiikka 2 (kortti: 13)"));
  // White tree background; the chosen node painted in the highlight colour.
  EXPECT_EQ(QColor(shot.pixel(300, 300)), Vari(clWhite));
  TQuorNode* n = Node(*e, 13);
  const TPoint o = n->GetNodeOrigin();
  // One pixel above the origin is the lowest line of the node's row, so this samples the highlight
  // behind the caption.
  EXPECT_EQ(QColor(shot.pixel(o.X + n->NodeWidth() / 2, o.Y - 1)), Vari(clHighlight));
  e->Hide();
}

}  // namespace opsiedit_test
