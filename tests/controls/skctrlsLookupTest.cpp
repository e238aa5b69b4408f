/*
 * Checks the fields that need no server: a list of strings, a button, a sort order row, a colour
 * pair and a picture. Each test loads stored bytes into a field, looks at the inner control that
 * shows them and reads the bytes back, with a change list watching that loading alone records
 * nothing where this matters. Colour dialogs are answered by a script whose expectations are
 * queued before the click, and whose leftovers fail the test. Drawing is checked by grabbing the
 * widget's pixels.
 */
#include "controls/skctrlsLookup.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/FieldTestSupport.h"
#include "controls/enhctrls.h"
#include "platform/Controls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Imaging.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "record/kanta.h"
#include "support/TestSupport.h"

using fieldtest::TCapturingMuutokset;

namespace {

// Makes a 40 by 30 picture in one colour. JPEG is lossy, so tests compare its pixels with limits
// and not with the exact colour.
QByteArray LookupTestJpeg(QRgb colour) {
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(colour);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "JPEG", 95);
  return bytes;
}

// SELKAR_RENDER_DIR when set (to look at the picture), else the test's folder.
QString LookupRenderPath(const QString& name) {
  return testsupport::RenderPath(name);
}

class LookupFieldTest : public ::testing::Test {
 protected:
  LookupFieldTest() : Kanta("oppilas", 0, 0) {
    form.SetBounds(10, 10, 600, 500);
    M.SetKantaNimi(&Kanta, Kanta.Nimi());
    M.SetKortti(7);
  }
  ~LookupFieldTest() override {
    if (form.Visible()) form.Hide();
    Application->ProcessMessages();
    // A dialog that was expected but did not open leaves the script unfinished and fails the test
    // here, even if its other checks passed.
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  template <class T>
  T* Field(int kentta) {
    // No bounds are given, so the button and picture tests can check the widths the fields take by
    // themselves, 70 and 131.
    auto* f = new T(&form);
    f->SetParent(&form);
    f->SetKentta(kentta);
    f->SetCaption(QStringLiteral("Kenttä"));
    f->SetMuutokset(&M);
    return f;
  }

  // Comes before the change list, which is handed its address, and therefore outlives it.
  TKanta Kanta;
  TCapturingMuutokset M;
  TForm form;
  TInteractionScript script;
};

TEST_F(LookupFieldTest, LookUpNumbersItsStringsInGivenOrderAndClearsRowsNoLongerListed) {
  auto* f = Field<TQuorLookUp>(10);
  EXPECT_FALSE(f->SortList());
  EXPECT_TRUE(f->Combo(0)->Sorted()) << "the first row's combo was made sorted and stays so";
  TStringList months;
  for (const char* m : {"tammikuu", "helmikuu", "maaliskuu"}) months.Add(QString::fromLatin1(m));
  // Numbers are positions counted from 1 in the order given: tammikuu 1, helmikuu 2, maaliskuu 3.
  // They are not stored with the strings, so a new list can renumber the same text.
  f->SetStrings(&months);
  ASSERT_EQ(f->RolList().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(f->RolList()[static_cast<size_t>(i)].Numero, i + 1);
    EXPECT_EQ(f->RolList()[static_cast<size_t>(i)].Nimi, months.Get(i));
  }
  f->SetText(QStringLiteral("helmikuu"));
  EXPECT_EQ(f->Combo(0)->Text(), QStringLiteral("helmikuu"));
  EXPECT_EQ(f->GetDataLink(), 2);

  TStringList fewer;
  fewer.Add(QStringLiteral("tammikuu"));
  fewer.Add(QStringLiteral("maaliskuu"));
  f->SetText(QStringLiteral("maaliskuu"));
  EXPECT_EQ(f->GetDataLink(), 3);
  // The row is matched again by its text. maaliskuu was 3 in the long list and is 2 in the short
  // one, so the link number changes while the text stays.
  f->SetStrings(&fewer);
  EXPECT_EQ(f->GetDataLink(), 2) << "the same text has a new number";
  f->SetText(QStringLiteral("tammikuu"));
  f->SetStrings(&months);
  EXPECT_EQ(f->GetDataLink(), 1);
  f->SetText(QStringLiteral("helmikuu"));
  // helmikuu is missing from the short list, so the row is emptied and does not keep a number that
  // would now mean maaliskuu.
  f->SetStrings(&fewer);
  EXPECT_EQ(f->Combo(0)->Text(), QString()) << "the row's text is no longer listed";
  EXPECT_EQ(f->GetData(), QByteArray());

  f->SetStrings(nullptr);
  EXPECT_TRUE(f->RolList().empty());

  // Sorting happens before numbering: helmikuu now comes first and gets 1, where the given order
  // gave it 2. The setting is made before the strings are handed over.
  f->SetSortList(true);
  f->SetStrings(&months);
  EXPECT_EQ(f->RolList()[0].Nimi, QStringLiteral("helmikuu")) << "sorted when asked";
  EXPECT_EQ(f->RolList()[0].Numero, 1);
}

TEST_F(LookupFieldTest, ButtonStoresNothingAndFiresItsOwnClick) {
  auto* f = Field<TQuorButton>(11);
  EXPECT_EQ(f->Width(), 70);
  TButton* b = f->Button(0);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Caption(), QStringLiteral("Kenttä"));
  EXPECT_EQ(b->Height(), 31);
  TObject* sender = nullptr;
  // The handler belongs to the field, which passes the inner button's click on with itself as the
  // sender.
  f->OnClick = [&](TObject* s) { sender = s; };
  b->Click();
  EXPECT_EQ(sender, f) << "the field is the sender";
  EXPECT_EQ(f->GetData(), QByteArray());
  f->SetData("ignored");
  EXPECT_EQ(f->GetData(), QByteArray());
  EXPECT_EQ(M.Count(), 0) << "a button records no change";
  // For this field the 3D setting decides whether the button can be pressed.
  f->SetControl3D(false);
  EXPECT_FALSE(b->Enabled());
  f->SetControl3D(true);
  EXPECT_TRUE(b->Enabled());
}

TEST_F(LookupFieldTest, SortOrderRowShowsDecodedTextStoresItUndecodedAndKeepsItsFirstDecoder) {
  auto* f = Field<TQuorAakkostusRivi>(12);
  f->SetOnDecode([](TObject*, const QString& d) { return QStringLiteral("Nimen mukaan (%1)").arg(d); });
  f->SetOnDecode([](TObject*, const QString&) { return QStringLiteral("toinen"); });
  // Neither a second decoder nor a null one replaces the first, so a decoder has to be right when
  // it is first set.
  f->SetOnDecode(nullptr);
  f->SetData("1,2");
  TQuorStaticText* t = f->Rivi(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Caption(), QStringLiteral("Nimen mukaan (1,2)")) << "the first decoder stays";
  // The static text holds both forms: the caption has the decoded text, while Data keeps the
  // stored "1,2" that GetData returns.
  EXPECT_EQ(t->Data(), QStringLiteral("1,2"));
  EXPECT_EQ(f->GetData(), QByteArray("1,2"));
  EXPECT_EQ(f->GetLineText(0), QStringLiteral("Nimen mukaan (1,2)"));
  EXPECT_EQ(t->Cursor(), crHandPoint);

  TObject* clicked = nullptr;
  f->OnClick = [&](TObject* s) { clicked = s; };
  t->Click();
  // Unlike the button field, this one reports the inner control as the sender.
  EXPECT_EQ(clicked, t) << "the row's static text is the sender";
}

TEST_F(LookupFieldTest, ColourFieldStoresTwoColourNamesWithDefaults) {
  auto* f = Field<TQuorColor>(13);
  // The value is two length-prefixed colour names, first the bar and then the font. Empty input
  // gives silver and black, and reading back writes these names out, so an empty value does not
  // come back empty.
  f->SetData(QByteArray());
  EXPECT_EQ(f->Color1(), clSilver);
  EXPECT_EQ(f->Color2(), clBlack);
  EXPECT_EQ(f->GetData(), PackLen16("clSilver") + PackLen16("clBlack")) << "an empty value saves as the defaults";

  // The parts are read separately: an unknown name falls back to the default for its own place,
  // and a value that ends after clNavy still gets black for the font. A hexadecimal form is
  // accepted as well as a name.
  struct Case {
    QByteArray stored;
    TColor c1, c2;
  } cases[] = {
      {PackLen16("clRed") + PackLen16("clYellow"), clRed, clYellow},
      {PackLen16("$00804020") + PackLen16("clWhite"), 0x00804020, clWhite},
      {PackLen16("hölynpöly") + PackLen16("0"), clSilver, clBlack},
      {PackLen16("clNavy"), clNavy, clBlack},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toHex().toStdString());
    f->SetData(c.stored);
    EXPECT_EQ(f->Color1(), c.c1);
    EXPECT_EQ(f->Color2(), c.c2);
    // The first colour fills the panel and the second goes to its font, so the panel itself is the
    // preview of the value.
    EXPECT_EQ(f->Panel(0)->Color(), c.c1);
    EXPECT_EQ(f->Panel(0)->Font()->Color(), c.c2);
    EXPECT_EQ(f->Panel(0)->Caption(), QStringLiteral("Kenttä"));
  }
  EXPECT_EQ(M.Count(), 0) << "loading records nothing";
}

TEST_F(LookupFieldTest, ColourDialogsAskBarThenFontColourAndCancelKeepsWhatWasChosen) {
  auto* f = Field<TQuorColor>(13);
  f->SetData(PackLen16("clRed") + PackLen16("clYellow"));
  QStringList titles;
  // Returning false from the callback means cancel. Just one dialog is queued, because cancelling
  // the bar colour must stop the click from asking for the font colour.
  script.ExpectColor([&](TColorRequest& r) {
    titles << r.Title;
    return false;
  });
  f->Panel(0)->Click();
  EXPECT_EQ(f->Color1(), clRed);
  EXPECT_EQ(f->Color2(), clYellow) << "first dialog cancelled: nothing changes";
  EXPECT_EQ(M.Count(), 0);

  script.ExpectColor([&](TColorRequest& r) {
    titles << r.Title;
    EXPECT_EQ(r.Color, clRed);
    r.Color = clLime;
    return true;
  });
  // The dialog opens with the present font colour. Blue is put into the request but the dialog is
  // cancelled, so it has to be discarded.
  script.ExpectColor([&](TColorRequest& r) {
    titles << r.Title;
    EXPECT_EQ(r.Color, clYellow);
    r.Color = clBlue;
    return false;
  });
  f->Panel(0)->Click();
  EXPECT_EQ(f->Color1(), clLime);
  EXPECT_EQ(f->Color2(), clYellow) << "second cancelled: the new bar colour stays";
  EXPECT_EQ(titles, QStringList({"Palkin väri", "Palkin väri", "Fontin väri"}));
  // The half-finished choice is recorded as a whole value: lime with the untouched yellow, against
  // the loaded red and yellow.
  EXPECT_EQ(M.Saved(), fieldtest::SaveRecord("oppilas", 7, 13, PackLen16("clLime") + PackLen16("clYellow"),
                                             PackLen16("clRed") + PackLen16("clYellow")));
}

TEST_F(LookupFieldTest, PictureFieldDropsUnreadableBytesAndClicksOnTheLeftButton) {
  auto* f = Field<TQuorKuva>(14);
  EXPECT_EQ(f->Width(), 131);
  EXPECT_EQ(f->Constraints().MinWidth(), 131);
  EXPECT_EQ(f->Constraints().MaxWidth(), 131);
  TQuorCustomControl* k = f->Kuva(0);
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->Width(), 131);
  EXPECT_EQ(k->Height(), 140);

  // Bytes that cannot be read as a picture are dropped on loading, so the field counts as empty
  // and does not hand them back.
  f->SetData("not a picture");
  EXPECT_FALSE(f->RowFilled(0));
  EXPECT_EQ(f->GetData(), QByteArray());
  EXPECT_EQ(f->Image()->Width(), 0);

  const QByteArray jpeg = LookupTestJpeg(qRgb(200, 30, 30));
  f->SetData(jpeg);
  EXPECT_TRUE(f->RowFilled(0));
  // The loaded bytes are returned unchanged. Encoding the picture again would alter them and look
  // like an edit.
  EXPECT_EQ(f->GetData(), jpeg);
  EXPECT_EQ(f->Image()->Width(), 40);

  SendMouseDown(k, mbLeft, {}, 5, 5);  // no handler: nothing happens
  int clicks = 0;
  f->SetOnImageClick([&](TObject* s) {
    EXPECT_EQ(s, k);
    ++clicks;
  });
  SendMouseDown(k, mbRight, {}, 5, 5);
  EXPECT_EQ(clicks, 0) << "only the left button";
  SendMouseDown(k, mbLeft, {}, 5, 5);
  EXPECT_EQ(clicks, 1);
}

TEST_F(LookupFieldTest, PictureFieldDrawsThePictureOrTheEmptyTexts) {
  auto* f = Field<TQuorKuva>(14);
  f->SetBounds(10, 10, 131, 170);
  TQuorCustomControl* k = f->Kuva(0);
  form.Show();
  // Lets the form lay itself out and paint before the grab, and the same is done again after the
  // picture is loaded.
  Application->ProcessMessages();
  const QImage empty = k->Widget()->grab().toImage();
  ASSERT_FALSE(empty.isNull());
  empty.save(LookupRenderPath(QStringLiteral("kuva-empty.png")));
  EXPECT_EQ(empty.pixel(k->Width() / 2, 3), qRgb(255, 255, 255)) << "white inside";
  EXPECT_EQ(empty.pixel(0, k->Height() / 2), qRgb(192, 192, 192)) << "silver border";

  f->SetData(LookupTestJpeg(qRgb(200, 30, 30)));
  Application->ProcessMessages();
  const QImage shown = k->Widget()->grab().toImage();
  shown.save(LookupRenderPath(QStringLiteral("kuva-photo.png")));
  // The 40 by 30 picture is drawn from the top left corner at its own size, so (20, 15) lies
  // inside it and (100, 100) outside. The limits leave room for JPEG changes to the red 200 and
  // green 30.
  const QColor inside = shown.pixelColor(20, 15);
  EXPECT_GT(inside.red(), 180);
  EXPECT_LT(inside.green(), 60);
  EXPECT_EQ(shown.pixel(100, 100), qRgb(255, 255, 255)) << "unscaled: the rest stays blank";
}

TEST_F(LookupFieldTest, ColourFieldPaintsTheBarColourWithTheCaptionInTheFontColour) {
  auto* f = Field<TQuorColor>(13);
  f->SetBounds(10, 10, 200, 60);
  f->SetData(PackLen16("clNavy") + PackLen16("clYellow"));
  form.Show();
  Application->ProcessMessages();
  TPanel* p = f->Panel(0);
  const QImage shot = p->Widget()->grab().toImage();
  ASSERT_FALSE(shot.isNull());
  shot.save(LookupRenderPath(QStringLiteral("vari.png")));
  // Taken near the right edge, away from the caption's letters.
  EXPECT_EQ(shot.pixel(p->Width() - 4, p->Height() / 2), qRgb(0, 0, 128)) << "navy bar";
  int yellow = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // Smoothed letter edges blend into the navy, so clearly yellow pixels are counted instead of
      // testing one exact spot.
      if (c.red() > 200 && c.green() > 200 && c.blue() < 80) ++yellow;
    }
  EXPECT_GT(yellow, 10) << "the caption is written in yellow";
}

}  // namespace
