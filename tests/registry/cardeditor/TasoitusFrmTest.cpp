// The two-list chooser and the assessment-book levelling window: what the
// chooser hands back, the moves and counts, the selection menu, moving
// students between two demo books and what the saves send to the fake
// registry server, and both windows as drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <memory>

#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "platform/Buttons.h"
#include "platform/Exceptions.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "Utils/Locale.h"
#include "registry/cardeditor/tasoitusfrm.h"
#include "session/muutos.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoArviointikirjat.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"

namespace {

// Works two windows through their own lists and buttons and compares the rows as "number text"
// strings. The TasoitusTest cases need no server: the chooser is filled by the test or by
// KysySiirrettavat, whose dialog is answered in a lambda. The PkTasoitusTest cases load demo books
// 1 and 2 into the left and right side, move students, and check three places: the pending changes
// of each side, the order of the "SAVM" requests and the records in the server's store. Expected
// dialogs are queued before the action that opens them, and both TearDowns fail when one did not
// come.
QStringList Rivit(TNumListBox* l) {
  QStringList out;
  for (int i = 0; i < l->Count(); ++i) out << QStringLiteral("%1 %2").arg(l->GetNum(i)).arg(l->Items()->Strings(i));
  return out;
}

// Joins the entries in list order, as in "4 Osoite|3 Etunimet", so a comparison covers the order
// as well as the content. An empty list gives an empty text.
QString Tekstit(const TPikaHakuOsumat& l) {
  QStringList out;
  for (const TPikaHakuOsuma& o : l) out << QStringLiteral("%1 %2").arg(o.Numero).arg(o.Nimi);
  return out.join(QLatin1Char('|'));
}

// The order is neither by number nor by name, so a result that was sorted and one that kept the
// given order cannot be mixed up.
const TPikaHakuOsumat kKentat = {{4, QStringLiteral("Osoite")}, {2, QStringLiteral("Sukunimi")},
                                 {3, QStringLiteral("Etunimet")}, {9, QStringLiteral("Kotikunta")}};

// Every text of the numbered lookup answers its number while it lives.
class TNumerotTeksteina {
 public:
  TNumerotTeksteina() { SetGlobalLocale(std::make_unique<TNumerot>()); }
  // Taken away in the destructor, so the numbered texts end with the scope of the object even when
  // a test returns early from it.
  ~TNumerotTeksteina() { SetGlobalLocale(nullptr); }

 private:
  class TNumerot : public TBaseLocale {
   public:
    TNumerot() : TBaseLocale(1) {}
    // The number alone makes the text, 3768 giving "#3768", and the other two arguments are
    // ignored. A test can thus name a message without depending on its wording.
    QString GetText(int32_t id, int32_t, int32_t) override { return QStringLiteral("#%1").arg(id); }
  };
};

class TasoitusTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Events still waiting are handled first, so that a dialog they open is counted before the
    // script is checked.
    Application->ProcessMessages();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  TInteractionScript FScript;
};

TEST_F(TasoitusTest, ChooserHandsBackTheListItWasAskedFor) {
  struct Tapaus {
    const char* Nimi;
    bool Aakkosta;
    bool Kaanteinen;
    int DefaultList;
    TPikaHakuOsumat Valitut;
    std::vector<int> Siirrettavat;  // rows of the default list, moved across
    const char* Odotettu;
  };
  // Lists start as 4, 2, 3, 9. Moving rows 1 and 3 out of the left one leaves 4 and 3 there, and
  // the inverse case hands back 2 and 9 instead. In the last case 9 starts on the right, so row 0
  // of the left list is 4 and joins it as "9 Kotikunta|4 Osoite".
  const Tapaus tapaukset[] = {
      {"default 1, left list back", false, false, 1, {}, {1, 3}, "4 Osoite|3 Etunimet"},
      {"default 1, inverse: the moved ones", false, true, 1, {}, {1, 3}, "2 Sukunimi|9 Kotikunta"},
      {"default 2, left list back: the moved ones", false, false, 2, {}, {0, 2}, "4 Osoite|3 Etunimet"},
      {"sorted", true, true, 1, {}, {0, 1, 2, 3}, "3 Etunimet|9 Kotikunta|4 Osoite|2 Sukunimi"},
      {"chosen before", false, true, 1, {{9, QStringLiteral("Kotikunta")}}, {0}, "9 Kotikunta|4 Osoite"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSimpleTasoittaja f(Application);
    // A copy for each case, as the call takes the choices in through this list and gives the
    // answer back in it.
    TPikaHakuOsumat lista = kKentat;
    // The lambda runs inside KysySiirrettavat below, while the dialog is open, so it may use f and
    // t by reference.
    FScript.ExpectModal(QStringLiteral("SimpleTasoittaja"), [&](TCustomForm&) {
      TNumListBox* oletus = t.DefaultList == 1 ? f.Lista1 : f.Lista2;
      // The rows are all selected before the click: moving them one at a time would shift the
      // indexes of those still waiting.
      for (int r : t.Siirrettavat) oletus->SetSelected(r, true);
      (t.DefaultList == 1 ? f.Siirra1 : f.Siirra2)->Click();
      EXPECT_TRUE(f.Tallenna->Enabled());
      f.Tallenna->Click();
      // The result comes from the button that was clicked, not from this value: the cancelling
      // test returns the same and gets false.
      return mrNone;
    });
    EXPECT_TRUE(f.KysySiirrettavat(lista, t.Aakkosta, t.Kaanteinen, t.DefaultList, t.Valitut));
    EXPECT_EQ(Tekstit(lista), QString::fromLatin1(t.Odotettu));
  }
}

TEST_F(TasoitusTest, EmptyAnswersAndCancelling) {
  {
    SCOPED_TRACE("nothing moved into the returned list");
    TSimpleTasoittaja f(Application);
    TPikaHakuOsumat lista = kKentat;
    FScript.ExpectModal(QStringLiteral("SimpleTasoittaja"), [&](TCustomForm&) {
      // With default list 2 the entries start on the right, while the left list is the one handed
      // back. That one is empty, so saving is not possible yet.
      EXPECT_FALSE(f.Tallenna->Enabled());
      f.Hylkaa->Click();
      return mrNone;
    });
    EXPECT_FALSE(f.KysySiirrettavat(lista, false, false, 2, {}));
    EXPECT_EQ(Tekstit(lista), Tekstit(kKentat)) << "cancelling leaves the caller's list";
  }
  {
    SCOPED_TRACE("empty allowed");
    TSimpleTasoittaja f(Application);
    // Set before the question is asked; with it an empty result can be saved, and the call answers
    // true with an empty list.
    f.SetSalliTyhja(true);
    TPikaHakuOsumat lista;
    FScript.ExpectModal(QStringLiteral("SimpleTasoittaja"), [&](TCustomForm&) {
      EXPECT_TRUE(f.Tallenna->Enabled());
      f.Tallenna->Click();
      return mrNone;
    });
    EXPECT_TRUE(f.KysySiirrettavat(lista, false, false, 1, {}));
    EXPECT_TRUE(lista.empty());
  }
}

TEST_F(TasoitusTest, MovingCountsAndTheSelectionMenu) {
  TSimpleTasoittaja f(Application);
  // The form is filled by hand and not shown: moves, counts and menu work without the question
  // being asked.
  for (const TPikaHakuOsuma& o : kKentat) f.Lista1->AddItem(o.Nimi, o.Numero);
  f.Lista1->SetSelected(0, true);
  f.Lista1->SetSelected(2, true);
  f.Lista1->SetSelected(3, true);
  f.Siirra1->Click();
  // Moved rows are added at the end in the order they had, so 4, 3, 9 keep their order from the
  // left list.
  EXPECT_EQ(Rivit(f.Lista2), (QStringList{"4 Osoite", "3 Etunimet", "9 Kotikunta"}));
  EXPECT_EQ(Rivit(f.Lista1), QStringList{"2 Sukunimi"});
  EXPECT_EQ(f.Lkm1->Caption(), QStringLiteral("Lkm: 1"));
  EXPECT_EQ(f.Lkm2->Caption(), QStringLiteral("Lkm: 3"));
  // Enter in the right list moves its selection back; the space bar in the
  // left list moves it over again, and so does a double click; other keys
  // move nothing.
  f.Lista2->SetSelected(1, true);
  TVirtualKey enter = 13;
  f.Lista2->OnKeyDown(f.Lista2, enter, {});
  EXPECT_EQ(Rivit(f.Lista1), (QStringList{"2 Sukunimi", "3 Etunimet"}));
  f.Lista1->SetSelected(1, true);
  TVirtualKey a = 'A';
  f.Lista1->OnKeyDown(f.Lista1, a, {});
  // The row is selected, so the count staying at 2 shows that the key was ignored and not that
  // there was nothing to move.
  EXPECT_EQ(f.Lista1->Count(), 2);
  TVirtualKey vali = 32;
  f.Lista1->OnKeyDown(f.Lista1, vali, {});
  EXPECT_EQ(Rivit(f.Lista1), QStringList{"2 Sukunimi"});
  // The row that was just moved is the last one, since moves add to the end: the right list is now
  // 4, 9, 3.
  f.Lista2->SetSelected(f.Lista2->Count() - 1, true);
  f.Lista2->OnDblClick(f.Lista2);
  EXPECT_EQ(Rivit(f.Lista1), (QStringList{"2 Sukunimi", "3 Etunimet"}));
  f.Lista1->SetSelected(1, true);
  // From here on the form's handlers are called directly, not through the list's event, and have
  // to behave the same.
  f.Lista1DblClick(f.Lista1);
  EXPECT_EQ(Rivit(f.Lista1), QStringList{"2 Sukunimi"});
  f.Lista2->SetSelected(f.Lista2->Count() - 1, true);
  // Moves 3 back to the left, which leaves two rows, 4 and 9, on the right for the menu checks
  // below.
  f.Lista2KeyDown(f.Lista2, enter, {});

  // A real right click would set this. The three entries act on the list named here, so it has to
  // be set before they are clicked.
  f.ListaPopup->SetPopupComponent(f.Lista2);
  f.Lista2->SetSelected(0, true);
  f.ValKaantMenu->Click();
  // Of the two rows only row 0 was selected, so inverting turns row 0 off and row 1 on.
  EXPECT_FALSE(f.Lista2->Selected(0));
  EXPECT_TRUE(f.Lista2->Selected(1));
  f.ValKaikkiMnu->Click();
  EXPECT_EQ(f.Lista2->SelCount(), 2);
  f.PoistaValMenu->Click();
  EXPECT_EQ(f.Lista2->SelCount(), 0);
  EXPECT_EQ(f.Lista1->SelCount(), 0) << "only the list the menu opened on";
}

TEST_F(TasoitusTest, TheChooserAsDrawn) {
  // The positions below are in pixels at 96 dots per inch and would not hold at another scale, so
  // the test stops here on such a screen.
  ASSERT_EQ(ScreenPixels(), 96);
  TSimpleTasoittaja f(Application);
  f.Font()->SetName(QStringLiteral("DejaVu Sans"));
  for (const TPikaHakuOsuma& o : kKentat) f.Lista1->AddItem(o.Nimi, o.Numero);
  f.Otsikko1->SetCaption(QStringLiteral("Kentät"));
  f.Otsikko2->SetCaption(QStringLiteral("Kopioitavat"));
  f.Show();
  f.SetClientSize(471, 329);
  Application->ProcessMessages();
  // (471 - 25 - 4 * 5) / 2 = 213 each; the arrows between them.
  EXPECT_EQ(f.Lista1->Left(), 5);
  EXPECT_EQ(f.Lista1->Width(), 213);
  // The arrows are 25 wide with 5 free on each side, so the right list starts at 5 + 213 + 25 + 10
  // = 253.
  EXPECT_EQ(f.Lista2->Left(), 5 + 213 + 25 + 10);
  // The bottom edge is 329 - 35 = 294, which leaves room for the 25 high button row that starts 5
  // lower, at 299.
  EXPECT_EQ(f.Lista1->Top() + f.Lista1->Height(), 329 - 10 - 25);
  EXPECT_EQ(f.Siirra2->Left(), 5 + 213 + 5);
  EXPECT_EQ(f.Siirra2->Top(), (329 - 40) / 2);
  // The lower arrow is at (329 - 40) / 2 = 144, rounded down, and the upper one 5 above it at 144
  // - 5 - 40 = 99.
  EXPECT_EQ(f.Siirra1->Top(), f.Siirra2->Top() - 5 - 40);
  EXPECT_EQ(f.Tallenna->Top(), 329 - 10 - 25 + 5);
  // Cancel is 81 wide and ends level with the right list, at 253 + 213 = 466.
  EXPECT_EQ(f.Hylkaa->Left() + 81, f.Lista2->Left() + 213);
  EXPECT_EQ(f.Otsikko2->Left(), f.Lista2->Left());
  QImage kuva = f.Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("tasoitus.png"))));
  // The arrow glyphs draw dark pixels in the middle of their buttons.
  int tummia = 0;
  // Looks at 24 by 15 pixels inside the button, keeping clear of its frame, so that a dark border
  // is not taken for the arrow.
  for (int y = f.Siirra1->Top() + 8; y < f.Siirra1->Top() + 32; ++y)
    for (int x = f.Siirra1->Left() + 5; x < f.Siirra1->Left() + 20; ++x) tummia += qGray(kuva.pixel(x, y)) < 128;
  EXPECT_GT(tummia, 5);
  f.Hide();
}

class PkTasoitusTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeDemoArviointikirjat(FServer); }
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
    // before the session is used.
    if (HasFatalFailure()) return;
    FSave = &TFakeSaveStore::Install(FServer);
    // Each register is added only when the session does not know it already, and before the window
    // is made and reads books from them.
    for (const char* nimi : {"PkHenk", "PkSuor"})
      if (!FKannat.FindRekByName(QString::fromLatin1(nimi)))
        FKannat.AddKanta(QString::fromLatin1(nimi), QString::fromLatin1(nimi), QString::fromLatin1(nimi),
                         QString::fromLatin1(nimi), 1, 1);
    F = std::make_unique<TPkTasoittaja>(Application);
    // The first number is the side, 0 for left and 1 for right, and the second the card number of
    // the book.
    F->Add(0, 1);
    F->Add(1, 2);
    // Reading the books has sent requests of its own; they are dropped so that a test sees only
    // what it causes.
    FServer.ClearRequests();
  }
  void TearDown() override {
    // The window goes before the events are handled and before the session it works on is taken
    // down.
    F.reset();
    Application->ProcessMessages();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }
  void Siirra(TNumListBox* Lista, int32_t Opiskelija) {
    // Sets the state of every row, not just the wanted one, so a selection left from an earlier
    // step cannot move along.
    for (int i = 0; i < Lista->Count(); ++i) Lista->SetSelected(i, Lista->GetNum(i) == Opiskelija);
    (Lista == F->Lista1 ? F->Siirra1 : F->Siirra2)->Click();
  }
  // The saves sent: the card each went to.
  std::vector<int32_t> Tallennukset() const {
    std::vector<int32_t> out;
    // One entry is made for each request, in sending order, which is what the tests of the saving
    // order compare.
    for (const TFakeRequest& r : FServer.RequestsFor("SAVM")) {
      // The first change that names its register tells the card.
      const QByteArray data = fakeserver::ParseParams(r.Payload).RawAt(0);
      fakeserver::TFakeReader l{data};
      int32_t kortti = 0;
      // Stops at the first record with a register name. One without a name is passed over, but its
      // five parts must still be read to reach the next. If none has a name, the entry stays 0.
      while (!l.AtEnd() && l.Ok && kortti == 0) {
        const QByteArray nimi = l.Len32();
        const int32_t k = l.Int();
        l.Int();
        l.Len32();
        l.Len32();
        if (!nimi.isEmpty()) kortti = k;
      }
      out.push_back(kortti);
    }
    return out;
  }
  QByteArray Suoritus(int32_t Kirja, int32_t Opiskelija) {
    // In this register the card is the book and the field number is the student's number.
    return Store().Field(QStringLiteral("PkSuor"), Kirja, Opiskelija);
  }

  TFakeSaveStore* FSave = nullptr;
  TInteractionScript FScript;
  std::unique_ptr<TPkTasoittaja> F;
};

TEST_F(PkTasoitusTest, BooksAreListedBySortedNames) {
  EXPECT_EQ(F->Caption(), QStringLiteral("Opiskelijoiden siirto kahden arviointikirjan välillä"));
  // Student 2 is in both books, which the test of the student that is only deselected builds on.
  EXPECT_EQ(Rivit(F->Lista1), (QStringList{"1 Aalto Aino", "2 Berg Bertta"}));
  EXPECT_EQ(Rivit(F->Lista2), (QStringList{"2 Berg Bertta", "3 Carlsson Carl", "4 Virtanen Ville"}));
  EXPECT_EQ(F->Otsikko1->Caption(), QStringLiteral("Matematiikka 1, 1A"));
  EXPECT_EQ(F->Otsikko2->Caption(), QStringLiteral("Historia 1, 2A"));
  EXPECT_FALSE(F->Tallenna->Enabled());
  // The sides are 0 and 1, so 2 is the first value out of range.
  EXPECT_THROW(F->Add(2, 1), ERangeError);
  // A book that cannot be read: an empty list, the heading still set.
  Store().Put(QStringLiteral("PkHenk"), 3, {{2, "8C"}});
  // The right side is loaded a second time: its three students must be gone, not mixed with the
  // new book's.
  F->Add(1, 3);
  EXPECT_EQ(F->Lista2->Count(), 0);
  EXPECT_EQ(F->Otsikko2->Caption(), QStringLiteral("8C"));
}

TEST_F(PkTasoitusTest, AStudentInBothBooksIsOnlyDeselected) {
  F->Lista1->SetSelected(0, true);
  F->Lista1->SetSelected(1, true);
  F->Siirra1->Click();
  // Student 2 is already in the right book, so the move leaves that row where it is and only takes
  // its selection off.
  EXPECT_EQ(Rivit(F->Lista1), QStringList{"2 Berg Bertta"});
  EXPECT_FALSE(F->Lista1->Selected(0));
  // The new student is added last and not in name order, unlike the list as first loaded.
  EXPECT_EQ(Rivit(F->Lista2).last(), QStringLiteral("1 Aalto Aino"));
  // The record moves in the window's own copies of the cards at once: the right side now has the
  // one from book 1, and the left side's is empty.
  EXPECT_EQ(F->Puoli(1)->SuorKortti->Get(1), FakeDemoPkSuoritus(1, 1));
  EXPECT_TRUE(F->Puoli(0)->SuorKortti->Get(1).isEmpty());
}

TEST_F(PkTasoitusTest, ThereAndBackSendsNothing) {
  Siirra(F->Lista1, 1);
  EXPECT_TRUE(F->Tallenna->Enabled());
  Siirra(F->Lista2, 1);
  EXPECT_FALSE(F->Tallenna->Enabled());
  // The second move cancels the first on both sides, instead of adding an opposite change, so
  // nothing is left to send.
  EXPECT_EQ(F->Puoli(0)->Muutokset->Count(), 0);
  EXPECT_EQ(F->Puoli(1)->Muutokset->Count(), 0);
  F->Show();
  F->Tallenna->Click();
  EXPECT_TRUE(Tallennukset().empty());
}

TEST_F(PkTasoitusTest, MovesBothWaysSaveTheLeftBookFirst) {
  F->Show();
  // Student 1 goes right and student 3 left, so both books give and receive, and neither is only a
  // receiver.
  Siirra(F->Lista1, 1);
  Siirra(F->Lista2, 3);
  F->Tallenna->Click();
  EXPECT_EQ(Tallennukset(), (std::vector<int32_t>{1, 2}));
  EXPECT_FALSE(F->Visible()) << "both saved: the window closes";
  EXPECT_EQ(Suoritus(2, 1), FakeDemoPkSuoritus(1, 1));
  EXPECT_TRUE(Suoritus(1, 1).isEmpty());
  EXPECT_EQ(Suoritus(1, 3), FakeDemoPkSuoritus(2, 3));
  EXPECT_TRUE(Suoritus(2, 3).isEmpty());
}

TEST_F(PkTasoitusTest, OneWayMovesSaveTheReceivingBookFirst) {
  F->Show();
  Siirra(F->Lista1, 1);
  F->Tallenna->Click();
  // Book 2 only receives and is saved first: the record is stored in the new book before it is
  // removed from the old one.
  EXPECT_EQ(Tallennukset(), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(Suoritus(2, 1), FakeDemoPkSuoritus(1, 1));
}

TEST_F(PkTasoitusTest, ARefusedSecondSaveKeepsThatBookPending) {
  F->Show();
  Siirra(F->Lista1, 1);
  Siirra(F->Lista2, 3);
  // Someone changed Carl's record in the right book meanwhile: the server
  // refuses that book's save.
  Store().Put(QStringLiteral("PkSuor"), 2,
              {{2, FakeDemoPkSuoritus(2, 2)}, {3, "muutettu"}, {4, FakeDemoPkSuoritus(2, 4)}});
  FScript.ExpectMessage(QString(), IDOK);
  // The refusal is told in texts of the numbered lookup, with the book's
  // heading.
  FScript.ExpectMessage(QStringLiteral("#3768\r\nHistoria 1, 2A"), IDOK);
  {
    // Lives only for this block. The click has to be inside it, since the refusal is worded while
    // the save runs.
    TNumerotTeksteina numerot;
    QWidget* tallenna = F->Tallenna->Widget();
    // A real mouse click on the widget, where the other tests call Click.
    QTest::mouseClick(tallenna, Qt::LeftButton, Qt::NoModifier, tallenna->rect().center());
  }
  EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("#228"));
  // Both saves were sent, the left book first; the refusal concerns the second one alone.
  EXPECT_EQ(Tallennukset(), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(F->Visible()) << "a book is unsaved: the window stays";
  EXPECT_TRUE(F->Tallenna->Enabled());
  EXPECT_EQ(F->Puoli(0)->Muutokset->Count(), 0);
  // The refused side keeps its two changes: student 1 coming in and student 3 going out.
  EXPECT_EQ(F->Puoli(1)->Muutokset->Count(), 2);
  EXPECT_EQ(Suoritus(1, 3), FakeDemoPkSuoritus(2, 3)) << "the left book was saved";

  // Put right again, the right book alone is saved and the window closes.
  Store().Put(QStringLiteral("PkSuor"), 2,
              {{2, FakeDemoPkSuoritus(2, 2)}, {3, FakeDemoPkSuoritus(2, 3)}, {4, FakeDemoPkSuoritus(2, 4)}});
  // Clears the two saves of the first attempt, so the next check sees only the repeated one.
  FServer.ClearRequests();
  F->Tallenna->Click();
  // The left book has nothing pending any more and is not sent a second time.
  EXPECT_EQ(Tallennukset(), std::vector<int32_t>{2});
  EXPECT_FALSE(F->Visible());
  EXPECT_EQ(Suoritus(2, 1), FakeDemoPkSuoritus(1, 1));
  EXPECT_TRUE(Suoritus(2, 3).isEmpty());
}

TEST_F(PkTasoitusTest, TheLevellingWindowAsDrawn) {
  ASSERT_EQ(ScreenPixels(), 96);
  F->Font()->SetName(QStringLiteral("DejaVu Sans"));
  F->Show();
  F->SetClientSize(471, 329);
  // One student moves from left to right, which turns the counts of 2 and 3 into the 1 and 4
  // checked below.
  Siirra(F->Lista1, 1);
  Application->ProcessMessages();
  EXPECT_EQ(F->Lkm1->Caption(), QStringLiteral("Lkm: 1"));
  EXPECT_EQ(F->Lkm2->Caption(), QStringLiteral("Lkm: 4"));
  // Each count is centred in the gap beside its button.
  const int v1 = F->Tallenna->Left() + 81, o1 = F->Lista1->Left() + F->Lista1->Width();
  // The free space on the left and right of the label may differ by one pixel, as an odd remainder
  // cannot be halved evenly.
  EXPECT_LE(std::abs((F->Lkm1->Left() - v1) - (o1 - F->Lkm1->Left() - F->Lkm1->Width())), 1);
  EXPECT_EQ(F->Lkm1->Top(), F->Tallenna->Top() + 5);
  QImage kuva = F->Widget()->grab().toImage();
  // The assert covers only that the picture could be written; its content is not compared here.
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("pktasoitus.png"))));
  F->Hide();
}

}  // namespace
