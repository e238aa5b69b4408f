// The web-form editor's editing commands, each checked by the definition
// text it leaves: where new items go, drops and resizes with the mover,
// deleting, copying, cutting and pasting, text and link editing.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "controls/askoptionsfrm.h"
#include "controls/LargeFonts.h"
#include "controls/memoform.h"
#include "controls/mover.h"
#include "controls/kysyrivi.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "platform/Menus.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "registry/search/hakuform.h"
#include "registry/webforms/LomakeEditoriTestSupport.h"
#include "registry/webforms/LomakeLuokat.h"
#include "support/TestSupport.h"

namespace {

using lomaketest::Crlf;

// Row 1: K2 K3; row 2: K4 K5; row 3: K6 (each two columns, 105 wide).
const char kRivit[] = "Section A\nField K2\nField K3\nField K4\n LF\nField K5\nField K6\n LF\nSection B\n";

class LomakeKomennotTest : public lomaketest::TLomakeEditoriFixture {
 protected:
  void SetUp() override {
    TLomakeEditoriFixture::SetUp();
    if (HasFatalFailure()) return;
    Ed->CreatePages();
    Ed->Enabloi(true);
    Ilmoitukset.clear();
  }
  TLomakeSection* Osio(size_t i) { return Ed->Sections().at(i); }
  TLomakeFloater* Item(size_t Osio, size_t i) { return Ed->Sections().at(Osio)->Items().at(i); }
  // The section's popup opened at a point of the section.
  void Popup(TCustomLomakeControl* C, int X, int Y) { Ed->SetLastPopup(C, C->ClientToScreen(TPoint(X, Y))); }
  TMenuItem* Valikko(TLomakeSection* S, const QString& Teksti) { return S->Menu()->Items()->Find(Teksti); }
  void UusiOhje(const QString& Teksti) {
    Script.ExpectModal(QStringLiteral("Uusi ohje"), [Teksti](TCustomForm& f) {
      auto& m = dynamic_cast<TMemoFrm&>(f);
      m.SetTeksti(Teksti);
      m.OkBtn->Click();
      return m.ModalResult();
    });
  }
  void Valitse(const QString& Otsikko, const QString& Rivi) {
    Script.ExpectModal(Otsikko, [Rivi](TCustomForm& f) {
      auto& h = dynamic_cast<TCustomHakuruutu&>(f);
      h.SetHakuRivi(Rivi);
      h.Ok->Click();
      return h.ModalResult();
    });
  }
  void Kysymys(const QString& Otsikko, const QString& Vastaus, bool Ok = true) {
    Script.ExpectModal(Otsikko, [Vastaus, Ok](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(Vastaus);
      (Ok ? q.Ok : q.Hylkaa)->Click();
      return q.ModalResult();
    });
  }
  // A drag with the mouse from (X, Y) of the item by (Dx, Dy), as the
  // mover sees it.
  void Veda(TLomakeFloater* I, int X, int Y, int Dx, int Dy) {
    I->ItemMouseMove(I, TShiftState(), X, Y);
    I->ItemMouseDown(I, mbLeft, TShiftState{ssLeft}, X, Y);
    I->ItemMouseMove(I, TShiftState{ssLeft}, X + Dx, Y + Dy);
    I->ItemMouseUp(I, mbLeft, TShiftState(), X + Dx, Y + Dy);
  }
};

// A new item goes above the first item when asked above it, right after
// the items a row has left of the point, else on a new row at the end.
TEST_F(LomakeKomennotTest, NewItemsGoWhereThePopupOpened) {
  struct Tapaus {
    const char* Nimi;
    int X, Y;  // in the section; its item area starts at 20, 20
    const char* Tulos;
  };
  const Tapaus tapaukset[] = {
      {"above the first item", 30, 2,
       "Section A\nText Uusi\nField K2,S20\nField K3,S20\nField K4,S20\n LF\nField K5,S20\nField K6,S20\n LF\n"},
      {"right of row 2", 400, 85,
       "Section A\nField K2,S20\nField K3,S20\nField K4,S20\n LF\nField K5,S20\nText Uusi\nField K6,S20\n LF\n"},
      {"right of the last row", 400, 135,
       "Section A\nField K2,S20\nField K3,S20\nField K4,S20\n LF\nField K5,S20\nField K6,S20\n LF\nText Uusi\n LF\n"},
      {"on an item", 60, 30,
       "Section A\nField K2,S20\nField K3,S20\nField K4,S20\n LF\nField K5,S20\nField K6,S20\n LF\nText Uusi\n LF\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Ed->SetMaaritys(Crlf(QString::fromLatin1(kRivit)));
    ASSERT_EQ(Item(0, 2)->Top(), Item(0, 0)->Top() + Item(0, 0)->Height() + 5) << "the rows the points rely on";
    ASSERT_EQ(Item(0, 0)->Height(), 45);
    Popup(Osio(0), t.X, t.Y);
    UusiOhje(QStringLiteral("Uusi"));
    Valikko(Osio(0), QStringLiteral("Lisää ohje"))->Click();
    EXPECT_EQ(Ed->Maaritys(), Crlf(QString::fromLatin1(t.Tulos) + QStringLiteral("Section B\n")));
  }
  ASSERT_FALSE(Ilmoitukset.empty());
  EXPECT_TRUE(Ilmoitukset.back());
}

// A field stands on a form once; data and texts repeat. A link is a text
// holding a help link, without double quotes.
TEST_F(LomakeKomennotTest, AFieldIsAddedOnceWhileDataAndLinksRepeat) {
  Ed->SetMaaritys(QStringLiteral("Section A\r\nField K2\r\n"));
  // On an item: each new one on a row of its own at the end.
  Popup(Osio(0), 60, 30);
  Valitse(QStringLiteral("Kentän lisääminen lomakkeelle"), QStringLiteral("K2"));
  Script.ExpectMessage(QStringLiteral("Valitsemasi kenttä löytyy jo lomakkeelta."), IDOK);
  Valikko(Osio(0), QStringLiteral("Lisää kenttä"))->Click();
  EXPECT_EQ(Ed->Maaritys(), QStringLiteral("Section A\r\nField K2,S20\r\n"));

  Valitse(QStringLiteral("Kentän lisääminen lomakkeelle"), QStringLiteral("K3"));
  Valikko(Osio(0), QStringLiteral("Lisää kenttä"))->Click();
  for (int i = 0; i < 2; ++i) {
    Valitse(QStringLiteral("Tiedon määritys lomakkeelle"), QStringLiteral("K4"));
    Valikko(Osio(0), QStringLiteral("Lisää tietoa"))->Click();
  }
  Kysymys(QStringLiteral("Syötä linkin HTTP-osoite"), QStringLiteral("https://127.0.0.1/\"ohje\""));
  Kysymys(QStringLiteral("Syötä linkin teksti"), QStringLiteral("Lue \"tästä\""));
  Valikko(Osio(0), QStringLiteral("Lisää URL"))->Click();
  // A cancelled second question adds nothing.
  Kysymys(QStringLiteral("Syötä linkin HTTP-osoite"), QStringLiteral("https://127.0.0.1/"));
  Kysymys(QStringLiteral("Syötä linkin teksti"), QString(), false);
  Valikko(Osio(0), QStringLiteral("Lisää URL"))->Click();
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nField K2,S20\nField K3,S20\n LF\nData K4\n LF\nData K4\n LF\n"
                                                "Text [[Lue tästä|https://127.0.0.1/ohje]]\n LF\n")));
  ASSERT_EQ(Osio(0)->Items().size(), 5u);
  TLomakeFloater* data = Item(0, 2);
  EXPECT_EQ(data->ControlMover(), Ed->Mover());
  EXPECT_EQ(data->PopupMenu(), Ed->FloaterPopup());
  // A click on a data item's search redefines it.
  Valitse(QStringLiteral("Tiedon määritys lomakkeelle"), QStringLiteral("K5"));
  Ed->AddDataClick(data->SubControl());
  EXPECT_TRUE(Ed->Maaritys().contains(QStringLiteral("LF\r\nData K5\r\n LF\r\nData K4\r\n")));
}

// A paste that meets a field already on the form lays out what it pasted
// before it names the fields it left out.
TEST_F(LomakeKomennotTest, APasteIsLaidOutBeforeTheSkippedFieldsAreNamed) {
  Ed->SetMaaritys(QStringLiteral("Section A\r\nField K2\r\n"));
  Clipboard()->SetAsText(Ed->ClipboardMarker() + QStringLiteral("Section B\r\nField K2\r\nField K3\r\n"));
  std::vector<std::pair<qsizetype, QString>> ilmoitetut;  // the questions asked so far, the text
  Edit->OnKenttaChange = [&](TObject*, bool) { ilmoitetut.emplace_back(Script.Log().size(), Ed->Maaritys()); };
  Script.ExpectMessage(QStringLiteral("Kaikkia kenttiä ei voitu liittää"), IDOK);
  const qsizetype ennen = Script.Log().size();
  Ed->PasteSection(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  const QString liitetty = QStringLiteral("Section A\r\nField K2,S20\r\nSection B\r\nField K3,S20\r\n");
  EXPECT_EQ(Ed->Maaritys(), liitetty);
  ASSERT_FALSE(ilmoitetut.empty());
  EXPECT_EQ(ilmoitetut.front(), std::make_pair(ennen, liitetty)) << "laid out before the message";
}

// The field and data choosers open over the editor's form; kept from one
// use to the next, they follow the form when it has moved.
TEST_F(LomakeKomennotTest, TheChoosersAreCentredOverTheEditorsForm) {
  Form->SetBounds(150, 90, 700, 500);
  Form->Show();
  Ed->SetMaaritys(QStringLiteral("Section A\r\nField K2\r\n"));
  int avattu = 0;
  const auto keskella = [this, &avattu](const char* Otsikko) {
    Script.ExpectModal(QString::fromUtf8(Otsikko), [this, &avattu](TCustomForm& f) {
      ++avattu;
      lomaketest::KeskellaLomaketta(f, *Form);
      return static_cast<int>(mrCancel);
    });
  };
  for (const TPoint paikka : {TPoint(150, 90), TPoint(40, 30)}) {
    Form->SetBounds(paikka.X, paikka.Y, 700, 500);
    Application->ProcessMessages();
    Popup(Osio(0), 60, 30);
    keskella("Kentän lisääminen lomakkeelle");
    Valikko(Osio(0), QStringLiteral("Lisää kenttä"))->Click();
    keskella("Tiedon määritys lomakkeelle");
    Valikko(Osio(0), QStringLiteral("Lisää tietoa"))->Click();
  }
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(avattu, 4);
  EXPECT_EQ(Ed->Maaritys(), QStringLiteral("Section A\r\nField K2,S20\r\n"));
}

// Dropped onto an item it takes that item's place; right of a row it ends
// the row; above or below all it gets a row of its own; between rows it
// goes back.
TEST_F(LomakeKomennotTest, ADroppedItemTakesItsPlaceByWhereItLands) {
  struct Tapaus {
    const char* Nimi;
    size_t Item;
    int X, Y;  // the dropped corner, in the item area
    const char* Tulos;
  };
  const Tapaus tapaukset[] = {
      {"K6 onto K3", 4, 130, 10, "Field K2,S20\nField K6,S20\nField K3,S20\nField K4,S20\n LF\nField K5,S20\n"},
      {"K6 onto K4, a row's first", 4, 10, 60,
       "Field K2,S20\nField K3,S20\nField K6,S20\n LF\nField K4,S20\n LF\nField K5,S20\n"},
      {"K2 right of row 2", 0, 300, 60, "Field K3,S20\nField K4,S20\n LF\nField K5,S20\nField K2,S20\nField K6,S20\n LF\n"},
      {"K4 above all", 2, 300, -30, "Field K4,S20\n LF\nField K2,S20\nField K3,S20\nField K5,S20\n LF\nField K6,S20\n LF\n"},
      {"K2 below all", 0, 30, 200, "Field K3,S20\nField K4,S20\n LF\nField K5,S20\nField K6,S20\n LF\nField K2,S20\n LF\n"},
      {"K6 between rows", 4, 300, 52, nullptr},
  };
  const QString alku = Crlf(QString::fromLatin1(kRivit));
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Ed->SetMaaritys(alku);
    const QString ennen = Ed->Maaritys();
    TLomakeFloater* i = Item(0, t.Item);
    const TPoint vanha(i->Left(), i->Top());
    // The comparisons see the corner 20 pixels in, where the section's
    // item area starts.
    Veda(i, 30, 20, t.X - 20 - i->Left(), t.Y - 20 - i->Top());
    if (!t.Tulos) {
      EXPECT_EQ(Ed->Maaritys(), ennen);
      EXPECT_EQ(TPoint(i->Left(), i->Top()), vanha) << "back where the drag started";
      continue;
    }
    EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\n") + QString::fromLatin1(t.Tulos) + QStringLiteral("Section B\n")));
  }
}

// Only the right and the bottom edge size an item, and the width snaps to
// whole columns, two at least; a memo's lines follow its height.
TEST_F(LomakeKomennotTest, ItemsAreSizedFromTheRightAndBottomEdgesOnly) {
  Ed->SetMaaritys(QStringLiteral("Section A\r\nField K2\r\nField K20\r\n"));
  TLomakeFloater* k2 = Item(0, 0);
  TLomakeFloater* memo = Item(0, 1);
  struct Reuna {
    const char* Nimi;
    TLomakeFloater* Item;
    int X, Y;
    int32_t Siirto;
  };
  const int w = k2->Width(), h = k2->Height();
  for (const Reuna& r : {Reuna{"right", k2, w - 2, h / 2, 2}, Reuna{"left", k2, 1, h / 2, 0},
                         Reuna{"top", memo, 60, 1, 0}, Reuna{"corner", memo, memo->Width() - 1, memo->Height() - 1, 0},
                         Reuna{"bottom of a memo", memo, 60, memo->Height() - 2, 4},
                         Reuna{"bottom of an edit", k2, 60, h - 2, 0}}) {
    SCOPED_TRACE(r.Nimi);
    r.Item->ItemMouseMove(r.Item, TShiftState(), r.X, r.Y);
    EXPECT_EQ(Ed->Mover()->Siirto(), r.Siirto);
  }
  // 105 + 200 snaps to six columns; back to 30 to two.
  Veda(k2, w - 2, h / 2, 200, 0);
  EXPECT_EQ(k2->Width(), 325);
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nField K2,S60\nField K20,S40,L4\n")));
  Veda(k2, k2->Width() - 2, h / 2, -290, 0);
  EXPECT_EQ(k2->Width(), 105);
  Veda(memo, 60, memo->Height() - 2, 0, 26);
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nField K2,S20\nField K20,S40,L6\n")));
  EXPECT_EQ(memo->SubControl()->Height(), 6 * 13 + 23);
}

TEST_F(LomakeKomennotTest, DeletingAsksAndKeepsWhatIsRemovedUntilCleared) {
  struct Tapaus {
    size_t Osio, Item;  // Item past the end: the section itself
    const char* Viesti;
  };
  const Tapaus tapaukset[] = {
      {0, 9, "Haluatko poistaa A-osion kokonaan lomakkeelta?"},
      {0, 0, "Haluatko poistaa Sukunimi-kentän lomakkeelta kokonaan?"},
      {0, 1, "Haluatko poistaa valitsemasi tiedon lomakkeelta kokonaan?"},
  };
  const QString alku = Crlf(QStringLiteral("Section A\nField K2\nText Ohje\nSection B\n"));
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Viesti);
    Ed->SetMaaritys(alku);
    TCustomLomakeControl* c = t.Item < Osio(t.Osio)->Items().size() ? static_cast<TCustomLomakeControl*>(Item(t.Osio, t.Item))
                                                                   : Osio(t.Osio);
    const QString ennen = Ed->Maaritys();
    Script.ExpectMessage(QString::fromUtf8(t.Viesti), IDNO);
    c->RemoveKuvake()->Click();
    EXPECT_EQ(Ed->Maaritys(), ennen) << "No keeps it";
    Script.ExpectMessage(QString::fromUtf8(t.Viesti), IDYES);
    c->RemoveKuvake()->Click();
    EXPECT_NE(Ed->Maaritys(), ennen);
    ASSERT_EQ(Ed->Garbage().size(), 1u);
    EXPECT_EQ(Ed->Garbage()[0], c);
    EXPECT_EQ(c->Parent(), nullptr);
  }
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nField K2,S20\nSection B\n")));
  Ed->Clear();
  EXPECT_TRUE(Ed->Garbage().empty());
}

// Copies carry the register's marker: a field already on the form is
// skipped and listed, texts repeat; cutting the only section empties the
// form.
TEST_F(LomakeKomennotTest, CopyCutAndPasteFollowTheRegisterRule) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nField K2\nText Ohje\nSection B\n")));
  const QString merkki = Ed->ClipboardMarker();
  Popup(Item(0, 0), 5, 5);
  Ed->CopyClick(nullptr);
  EXPECT_EQ(Clipboard()->AsText(), merkki + QStringLiteral("Field K2,S20\r\n"));
  Popup(Osio(1), 30, 30);
  Script.ExpectMessage(QStringLiteral("Seuraavat kentät löytyvät jo jostain muusta osioista:\r\nSukunimi"), IDOK);
  Valikko(Osio(1), QStringLiteral("Liitä"))->Click();
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nField K2,S20\nText Ohje\nSection B\n")));

  Popup(Osio(0), 30, 30);
  Valikko(Osio(0), QStringLiteral("Kopioi"))->Click();
  EXPECT_EQ(Clipboard()->AsText(), merkki + Crlf(QStringLiteral("Section A\nField K2,S20\nText Ohje\n")));
  Popup(Item(0, 1), 5, 5);
  Ed->CopyClick(nullptr);
  Popup(Osio(1), 30, 30);
  Valikko(Osio(1), QStringLiteral("Liitä"))->Click();
  Popup(Osio(1), 30, 30);
  Valikko(Osio(1), QStringLiteral("Liitä"))->Click();
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nField K2,S20\nText Ohje\nSection B\nText Ohje\n LF\nText Ohje\n LF\n")));

  // Another register's text: sections and texts only.
  Clipboard()->SetAsText(QStringLiteral("<SelkarForm:OptHenk>Section C\r\nField K2\r\n"));
  Popup(Osio(1), 30, 30);
  Script.ExpectMessage(QStringLiteral("Leikepöydällä olevaa tietoa ei voi liittää lomakkeelle."), IDOK);
  Valikko(Osio(1), QStringLiteral("Liitä"))->Click();
  EXPECT_EQ(Ed->Sections().size(), 2u);

  Ed->SetMaaritys(QStringLiteral("Section A\r\nText Ohje\r\n"));
  Popup(Osio(0), 30, 30);
  Valikko(Osio(0), QStringLiteral("Leikkaa"))->Click();
  EXPECT_TRUE(Ed->Maaritys().isEmpty());
  EXPECT_TRUE(Ed->Sections().empty());
  EXPECT_EQ(Ed->Garbage().size(), 1u) << "freed only when cleared";
  EXPECT_EQ(Clipboard()->AsText(), merkki + Crlf(QStringLiteral("Section A\nText Ohje\n")));
  // The page's own paste puts the section back.
  Ed->PasteSection(nullptr);
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nText Ohje\n")));
}

TEST_F(LomakeKomennotTest, SectionsAreAddedAtTheEndAndMovedByTheirArrows) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nSection B\n")));
  Kysymys(QStringLiteral("Uusi osio"), QStringLiteral("C"));
  Ed->LomakePopup()->Items()->Items(0)->Click();
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nSection B\nSection C\n")));
  EXPECT_TRUE(Osio(2)->Visible());
  Ilmoitukset.clear();
  Kysymys(QStringLiteral("Uusi osio"), QStringLiteral("D"), false);
  Ed->AddSection(nullptr);
  EXPECT_EQ(Ed->Sections().size(), 3u);
  EXPECT_EQ(Ilmoitukset.size(), 1u) << "the change is told also when cancelled";

  Osio(0)->MoveUpKuvake()->Click();
  Osio(2)->MoveDownKuvake()->Click();
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nSection B\nSection C\n")));
  Osio(0)->MoveDownKuvake()->Click();
  Osio(2)->MoveUpKuvake()->Click();
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section B\nSection C\nSection A\n")));
}

// A text item's content and one of its links edited in place; "Muokkaa URL"
// is offered only for a text holding a link.
TEST_F(LomakeKomennotTest, TextsAndTheirLinksAreEditedInPlace) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nText Katso [[Ohje|https://127.0.0.1/a]] ja [[Toinen|https://127.0.0.1/b]]\n"
                                      "Text Pelkkä\n")));
  Popup(Item(0, 1), 5, 5);
  EXPECT_FALSE(Ed->HandleContentMnu()->Visible());
  Popup(Item(0, 0), 5, 5);
  EXPECT_TRUE(Ed->HandleContentMnu()->Visible());
  Script.ExpectModal(QStringLiteral("Valitse muokattava"), [](TCustomForm& f) {
    auto& d = dynamic_cast<TAskOptionFrm&>(f);
    EXPECT_EQ(d.OptionGrp->ButtonCount(), 2);
    EXPECT_EQ(d.OptionGrp->Buttons(1)->Caption(), QStringLiteral("Toinen|https://127.0.0.1/b"));
    d.OptionGrp->SetItemIndex(1);
    d.OkBtn->Click();
    return d.ModalResult();
  });
  Kysymys(QStringLiteral("Syötä linkin HTTP-osoite"), QStringLiteral("https://127.0.0.1/c"));
  Kysymys(QStringLiteral("Syötä linkin teksti"), QStringLiteral("Kolmas \"x\""));
  Ed->HandleContentMnu()->Click();
  EXPECT_EQ(Ed->Maaritys(),
            Crlf(QStringLiteral("Section A\nText Katso [[Ohje|https://127.0.0.1/a]] ja [[Kolmas x|https://127.0.0.1/c]]\n"
                                "Text Pelkkä\n")));

  auto* memo = dynamic_cast<TQuorMemo*>(Item(0, 1)->SubControl());
  ASSERT_NE(memo, nullptr);
  EXPECT_TRUE(memo->Memo(0)->ReadOnly());
  Script.ExpectModal(QStringLiteral("Muokkaa sisältöä"), [](TCustomForm& f) {
    auto& m = dynamic_cast<TMemoFrm&>(f);
    EXPECT_EQ(m.Teksti(), QStringLiteral("Pelkkä"));
    m.SetTeksti(QStringLiteral("Uusi\r\nrivi"));
    m.OkBtn->Click();
    return m.ModalResult();
  });
  memo->Memo(0)->Click();
  EXPECT_TRUE(Ed->Maaritys().endsWith(QStringLiteral("Text Uusi#13#10rivi\r\n")));
  EXPECT_EQ(memo->Memo(0)->Text(), QStringLiteral("Uusi\r\nrivi"));
}

// The editor after a drag as the user sees it: the moved item on its new
// row, its field inside it.
TEST_F(LomakeKomennotTest, TheEditorAfterADragAsTheUserSeesIt) {
  ASSERT_EQ(ScreenPixels(), 96);
  Form->Font()->SetName(QStringLiteral("DejaVu Sans"));
  Ed->SetMaaritys(Crlf(QString::fromLatin1(kRivit)));
  TLomakeFloater* k6 = Item(0, 4);
  Veda(k6, 30, 20, 300 - k6->Left(), -k6->Top());
  ASSERT_EQ(Item(0, 2), k6) << "K6 ends row 1";
  Application->ProcessMessages();
  const QImage kuva = Form->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("lomake-veto-96dpi.png"))));
  EXPECT_EQ(k6->Top(), Item(0, 0)->Top());
  EXPECT_EQ(k6->Left(), 220);
  const auto vari = [&](TControl* c, int x, int y) {
    const TPoint p = c->ClientToParent(TPoint(x, y), Form);
    return kuva.pixelColor(p.X, p.Y).rgb() & 0xFFFFFF;
  };
  EXPECT_EQ(vari(k6, k6->Width() - 3, k6->Height() / 2), 0xF5F5F5u) << "the item's own colour";
  TCaptionControl* ala = k6->SubControl();
  EXPECT_LE(ala->Left() + ala->Width(), k6->Width() - 6);
  bool kirjaimia = false;
  for (int x = 0; x < 60 && !kirjaimia; ++x)
    for (int y = 0; y < 12 && !kirjaimia; ++y) kirjaimia = qGray(vari(ala, x, y)) < 110;
  EXPECT_TRUE(kirjaimia) << "the field's caption";
}

}  // namespace

namespace {

// Pixels darker than mid-grey in the top strip of a control, where a
// field's caption is drawn.
int TummatOtsikossa(TControl* C, int Korkeus) {
  const QImage kuva = C->Widget()->grab().toImage();
  int n = 0;
  for (int y = 0; y < Korkeus && y < kuva.height(); ++y)
    for (int x = 0; x < kuva.width(); ++x) n += qGray(kuva.pixel(x, y)) < 128;
  return n;
}

// A field on the form is laid out with the editor's mover: its caption
// shows a copyable field in bold, and the item is dragged by its field
// with the mouse as it is by its own edge.
TEST_F(LomakeKomennotTest, AFieldIsLaidOutWithTheItemAndDraggedByIt) {
  Form->Font()->SetName(QStringLiteral("DejaVu Sans"));
  Ed->SetMaaritys(Crlf(QString::fromLatin1(kRivit)));
  TLomakeFloater* k2 = Item(0, 0);
  TCaptionControl* kentta = k2->SubControl();
  ASSERT_NE(kentta, nullptr);
  EXPECT_EQ(kentta->ControlMover(), Ed->Mover());
  const int ohut = TummatOtsikossa(kentta, 14);
  ASSERT_GT(ohut, 0) << "the caption is drawn";
  k2->SetCopyMode(1);
  EXPECT_GT(TummatOtsikossa(kentta, 14), ohut) << "a copyable field's caption is bold";
  k2->SetCopyMode(0);
  EXPECT_EQ(TummatOtsikossa(kentta, 14), ohut);

  // K6 taken by its field's caption and dropped onto K3.
  TLomakeFloater* k6 = Item(0, 4);
  QWidget* w = k6->SubControl()->Widget();
  const QPoint alku(13, 5);
  const QPoint loppu = alku + QPoint(110 - k6->Left(), -10 - k6->Top());
  QTest::mouseMove(w, alku);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, alku);
  QTest::mouseMove(w, loppu);
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, loppu);
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section A\nField K2,S20\nField K6,S20\nField K3,S20\nField K4,S20\n LF\n"
                                                "Field K5,S20\nSection B\n")));
}

}  // namespace
