// Bitmap buttons (kinds, glyphs, closing the form) and speed buttons
// (groups, Down, AllowAllUp).
#include <gtest/gtest.h>

#include <QWidget>

#include "platform/Buttons.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "FormFixture.h"

namespace {

class ButtonsTest : public FormFixture {
 public:
  ButtonsTest() : FormFixture(300, 200) {}
};

// Runs one table over the kinds: setting a kind must give the button its caption, modal result and
// Default/Cancel flags together. The Close row has mrNone, so that kind cannot end a form through
// its modal result; the BitBtnCloseClosesTheForm test covers how it closes one.
TEST_F(ButtonsTest, BitBtnKindsSetCaptionResultAndRole) {
  struct Case {
    TBitBtnKind Kind;
    const char* Caption;
    TModalResult Result;
    bool Default, Cancel;
  };
  const Case cases[] = {
      {bkOK, "OK", mrOk, true, false},       {bkCancel, "Cancel", mrCancel, false, true},
      {bkYes, "&Yes", mrYes, true, false},   {bkNo, "&No", mrNo, false, true},
      {bkAbort, "Abort", mrAbort, false, false}, {bkClose, "&Close", mrNone, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Caption);
    // A new button for each row, so no caption or flag left by the previous kind can make a check
    // pass.
    TBitBtn b;
    b.SetKind(c.Kind);
    EXPECT_EQ(b.Caption(), c.Caption);
    EXPECT_EQ(b.ModalResult(), c.Result);
    EXPECT_EQ(b.Default(), c.Default);
    EXPECT_EQ(b.Cancel(), c.Cancel);
  }
  // bkCustom keeps what was set.
  TBitBtn b;
  b.SetCaption("Tulosta");
  b.SetKind(bkCustom);
  EXPECT_EQ(b.Caption(), "Tulosta");
}

TEST_F(ButtonsTest, BitBtnClickEndsAModalForm) {
  auto* ok = Make<TBitBtn>(10, 10, 75, 25);
  ok->SetKind(bkOK);
  TBitmap glyph(32, 16);  // two glyphs, the first shown
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect(Rect(0, 0, 32, 16));
  ok->SetGlyph(glyph);
  ok->SetNumGlyphs(2);
  form.SetCaption("Vahvista");
  TInteractionScript script;
  script.ExpectModal("Vahvista", [&](TCustomForm&) {
    // The point lies inside the 75 by 25 button. The handler itself answers mrNone, so the mrOk
    // expected from ShowModal has to come from the button's click.
    SendClick(ok, 20, 12);
    return mrNone;
  });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(ButtonsTest, BitBtnCloseClosesTheForm) {
  auto* close = Make<TBitBtn>(10, 10, 75, 25);
  close->SetKind(bkClose);
  int closes = 0;
  form.OnClose = [&](TObject*, TCloseAction&) { ++closes; };
  form.Show();
  close->Click();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(form.Visible());
}

TEST_F(ButtonsTest, SpeedButtonGroups) {
  auto* a = Make<TSpeedButton>(0, 0, 23, 22);
  auto* b = Make<TSpeedButton>(23, 0, 23, 22);
  auto* plain = Make<TSpeedButton>(46, 0, 23, 22);
  a->SetGroupIndex(1);
  b->SetGroupIndex(1);
  // The handlers read Down when OnClick runs, so the log also proves that the state has changed
  // before the event fires.
  a->OnClick = [&](TObject*) { log << (a->Down() ? "a down" : "a up"); };
  b->OnClick = [&](TObject*) { log << (b->Down() ? "b down" : "b up"); };
  plain->OnClick = [&](TObject*) { log << "plain"; };
  form.Show();

  SendClick(a, 5, 5);
  SendClick(b, 5, 5);
  EXPECT_FALSE(a->Down());
  // The state does not change, yet OnClick still fires: this is the second "b down" in the
  // expected log.
  SendClick(b, 5, 5);  // the only down one stays down
  EXPECT_TRUE(b->Down());
  SendClick(plain, 5, 5);
  EXPECT_FALSE(plain->Down());
  EXPECT_EQ(log, (QStringList{"a down", "b down", "b down", "plain"}));

  // AllowAllUp: a click raises the down one.
  a->SetAllowAllUp(true);
  // Set on a and read on b: the setting belongs to the whole group.
  EXPECT_TRUE(b->AllowAllUp());
  SendClick(b, 5, 5);
  EXPECT_FALSE(b->Down());

  // Down from code: the group follows, no click.
  log.clear();
  a->SetDown(true);
  b->SetDown(true);
  EXPECT_FALSE(a->Down());
  plain->SetDown(true);  // no group: never down
  EXPECT_FALSE(plain->Down());
  EXPECT_TRUE(log.isEmpty());

  // A release outside the button is no click.
  SendMouseDown(a, mbLeft, {}, 5, 5);
  // The press was inside, but 50, 50 is outside the 23 by 22 button, so a stays up and silent.
  SendMouseUp(a, mbLeft, {}, 50, 50);
  EXPECT_FALSE(a->Down());
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(ButtonsTest, SpeedButtonPaintsDownSunkenWithItsGlyph) {
  auto* s = Make<TSpeedButton>(0, 0, 30, 30);
  s->SetGroupIndex(1);
  s->SetAllowAllUp(true);
  TBitmap glyph(10, 10);
  glyph.Canvas()->Brush()->SetColor(clFuchsia);
  glyph.Canvas()->FillRect(Rect(0, 0, 10, 10));
  glyph.Canvas()->Brush()->SetColor(clBlue);
  glyph.Canvas()->FillRect(Rect(2, 2, 8, 8));  // the fuchsia border is clear
  s->SetGlyph(glyph);
  TBitmap bmp;
  auto render = [&] { Render(s, bmp); };
  render();
  EXPECT_EQ(bmp.Pixel(0, 0), ColorToRGB(clBtnHighlight));
  // The 10 pixel glyph is centred in 30 pixels and covers 10 to 19. Its blue part, 2 to 7, lands
  // on 12 to 17, while 10, 10 falls on the clear border.
  EXPECT_EQ(bmp.Pixel(15, 15), clBlue);
  EXPECT_NE(bmp.Pixel(10, 10), clFuchsia);
  s->SetDown(true);
  render();
  EXPECT_EQ(bmp.Pixel(0, 0), ColorToRGB(clBtnShadow));
  // Blue whether the glyph stays at 12 to 17 or moves one pixel with the pressed face, to 13 to
  // 18.
  EXPECT_EQ(bmp.Pixel(16, 16), clBlue);
  s->SetDown(false);
  s->SetFlat(true);
  render();
  EXPECT_NE(bmp.Pixel(0, 0), ColorToRGB(clBtnHighlight));
}

}  // namespace
