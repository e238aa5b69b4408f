/*
 * Shows message frames on a 600 by 400 form and follows them through countdown, replacement,
 * sizing, dragging and closing. A frame is found again by its name on the form, and a null result
 * means that it is gone. Timer ticks and mouse events are sent by direct calls, so no test waits
 * for real time. Messages are processed after a step that may close a frame, because a frame can
 * be closed from inside its own button's or timer's handler.
 */
#include "controls/Ilmoita.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "platform/ExtCtrls.h"
#include "platform/StdCtrls.h"
#include "platform/Timers.h"
#include "record/kanta.h"
#include "support/TestSupport.h"

namespace {

class IlmoitaTest : public ::testing::Test {
 protected:
  IlmoitaTest() {
    form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(600, 400);
  }
  ~IlmoitaTest() override {
    // The form goes first and the messages are run after it, so nothing left waiting by one test
    // reaches the next.
    form.reset();
    Application->ProcessMessages();
  }
  // Searches the form anew on each call, so a pointer kept by a test can be compared with what is
  // there now.
  TTIlmoFrame* Ilmo(const QString& name = QStringLiteral("Ilmo")) { return FindIlmo(form.get(), name); }
  std::unique_ptr<TForm> form;
};

TEST_F(IlmoitaTest, CountdownShowsSecondsThenPlainCaptionThenCloses) {
  ShowIlmo(form.get(), QStringLiteral("Lähetetty tulostimelle"), QStringLiteral("Tulostus"), 3);
  TTIlmoFrame* f = Ilmo();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->Timer->Enabled());
  EXPECT_EQ(f->Parent(), form.get());
  EXPECT_TRUE(IsDarkColor(f->Color(), 150));  // white title text stays readable
  const QStringList expected{QStringLiteral("Sulje (3)"), QStringLiteral("Sulje (2)"), QStringLiteral("Sulje (1)"),
                             QStringLiteral("Sulje")};
  // A timeout of 3 takes four ticks: three lead from "Sulje (3)" to the plain caption, and the
  // fourth closes the frame. The frame must be the same object all the way through.
  for (int tick = 0; tick < expected.size(); ++tick) {
    SCOPED_TRACE(tick);
    ASSERT_EQ(Ilmo(), f);
    EXPECT_EQ(f->IlmoSulje->Caption(), expected[tick]);
    if (tick + 1 < expected.size()) {
      // The handler is called directly, in place of waiting a second for the timer.
      f->Timer->OnTimer(f->Timer);
      Application->ProcessMessages();
    }
  }
  f->Timer->OnTimer(f->Timer);  // the tick after the plain caption closes it
  Application->ProcessMessages();
  EXPECT_EQ(Ilmo(), nullptr);
}

TEST_F(IlmoitaTest, NoTimeoutStaysUntilClosed) {
  ShowIlmo(form.get(), QStringLiteral("Viesti"), QStringLiteral("Otsikko"), 0);
  TTIlmoFrame* f = Ilmo();
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->Timer->Enabled());
  EXPECT_EQ(f->IlmoSulje->Caption(), QStringLiteral("Sulje"));
  // With a timeout of 0 there is no countdown to run out, so even extra ticks must not close the
  // frame.
  for (int i = 0; i < 5; ++i) f->UpdateTimer();
  Application->ProcessMessages();
  ASSERT_EQ(Ilmo(), f);
  f->IlmoSulje->Click();  // frees the frame from its own button's handler
  Application->ProcessMessages();
  EXPECT_EQ(Ilmo(), nullptr);
}

TEST_F(IlmoitaTest, OneFrameOfEachKindPerForm) {
  ShowIlmo(form.get(), QStringLiteral("Eka"), QString());
  ShowIlmo(form.get(), QStringLiteral("Toka"), QString());
  ShowTimeoutIlmo(form.get());
  int ilmoCount = 0;
  // Counted over the form's controls, because a search by name would return one frame even if two
  // were there.
  for (int i = 0; i < form->ControlCount(); ++i) {
    if (form->Controls(i)->Name() == QStringLiteral("Ilmo")) ++ilmoCount;
  }
  EXPECT_EQ(ilmoCount, 1);
  ASSERT_NE(Ilmo(), nullptr);
  EXPECT_EQ(Ilmo()->IlmoViesti->Caption(), QStringLiteral("Toka"));
  TTIlmoFrame* t = Ilmo(QStringLiteral("TimeoutIlmo"));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->IlmoOtsikko->Caption(), QStringLiteral("Rekisterikortti lukutilassa"));
  EXPECT_EQ(t->Icon(), 32516);
  EXPECT_TRUE(t->IlmoIconPanel->Visible());
  EXPECT_EQ(t->IlmoViesti->Alignment(), taLeftJustify);

  // Given a name, only that kind of frame is removed; without one, as further down, both kinds go.
  RemoveIlmo(form.get(), QStringLiteral("TimeoutIlmo"));
  EXPECT_EQ(Ilmo(QStringLiteral("TimeoutIlmo")), nullptr);
  EXPECT_NE(Ilmo(), nullptr);
  ShowTimeoutIlmo(form.get());
  RemoveIlmo(form.get());
  EXPECT_EQ(Ilmo(), nullptr);
  EXPECT_EQ(Ilmo(QStringLiteral("TimeoutIlmo")), nullptr);

  ShowIlmo(nullptr, QStringLiteral("x"), QString());  // no form: nothing happens
  TRawStringList none;
  // An empty list of messages and no register: no frame is made at all.
  ShowSaantoIlmo(form.get(), nullptr, none, QStringLiteral("x"));
  EXPECT_EQ(Ilmo(QStringLiteral("SaantoIlmo")), nullptr);
}

TEST_F(IlmoitaTest, HeightCountsTitleIconAndWrappedLines) {
  ShowIlmo(form.get(), QStringLiteral("Lyhyt"), QStringLiteral("Otsikko"));
  TTIlmoFrame* f = Ilmo();
  ASSERT_NE(f, nullptr);
  const int withTitle = f->ClientHeight();
  EXPECT_TRUE(f->IlmoOtsikko->Visible());

  ShowIlmo(form.get(), QStringLiteral("Lyhyt"), QString());
  f = Ilmo();
  EXPECT_FALSE(f->IlmoOtsikko->Visible());
  // A hidden title takes up no room, so the two heights differ by exactly the title label's
  // height.
  EXPECT_EQ(withTitle - f->ClientHeight(), f->IlmoOtsikko->Height());
  const int oneLine = f->ClientHeight();

  QString pitka;
  // Two hundred characters, more than one line of the message can hold, so the text has to wrap.
  for (int i = 0; i < 40; ++i) pitka += QStringLiteral("sana ");
  ShowIlmo(form.get(), pitka, QString());
  EXPECT_GT(Ilmo()->ClientHeight(), oneLine);

  // An icon that cannot be loaded counts as none.
  ShowIlmo(form.get(), QStringLiteral("Lyhyt"), QString(), 0, 12345);
  f = Ilmo();
  EXPECT_FALSE(f->IlmoIconPanel->Visible());
  EXPECT_EQ(f->IlmoViesti->Alignment(), taCenter);
  EXPECT_EQ(f->ClientHeight(), oneLine);

  ShowIlmo(form.get(), QStringLiteral("Lyhyt"), QString(), 0, 32515);
  f = Ilmo();
  EXPECT_TRUE(f->IlmoIconPanel->Visible());
  // The icon sets a least height: 60 for the message area plus the button row, even when the text
  // is a single short line.
  EXPECT_GE(f->ClientHeight(), 60 + f->IlmoToiminnot->Height());
}

TEST_F(IlmoitaTest, RuleMessagesAreNumberedWithReadableLinesInTheHint) {
  TKanta kanta(QStringLiteral("oppilas"), 0, 0);
  TRawStringList viestit;
  // An entry is two packed texts, one after the other: the message for the user, then the rule
  // behind it. The first goes to the caption and the second to the hint, under the same running
  // number.
  viestit.Add(PackText16(QStringLiteral("Puuttuu syntymäaika")) + PackText16(QStringLiteral("K5=\"\"")));
  viestit.Add(PackText16(QStringLiteral("Ensimmäinen rivi\r\n  toinen rivi  \r\n\r\n  ")) +
              PackText16(QStringLiteral("K7>1")));
  ShowSaantoIlmo(form.get(), &kanta, viestit, QStringLiteral("Säännöt"));
  TTIlmoFrame* f = Ilmo(QStringLiteral("SaantoIlmo"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Kanta(), &kanta);
  EXPECT_EQ(f->Icon(), 32515);
  // Spaces around each line and empty lines at the end are dropped, so the second message ends at
  // "toinen rivi". One empty line separates the messages.
  EXPECT_EQ(f->IlmoViesti->Caption(),
            QStringLiteral("1. Puuttuu syntymäaika\r\n\r\n2. Ensimmäinen rivi\r\ntoinen rivi"));
  // In the hint the rules are set apart by two empty lines.
  EXPECT_EQ(f->IlmoViesti->Hint(), QStringLiteral("1. K5=\"\"\r\n\r\n\r\n2. K7>1"));
  EXPECT_TRUE(f->IlmoViesti->ShowHint());
  EXPECT_EQ(f->IlmoViesti->Cursor(), crHelp);

  // An empty line inside a message stays.
  TRawStringList keski;
  keski.Add(PackText16(QStringLiteral("a\r\n\r\nb")) + PackText16(QString()));
  f->SetSaantoViestit(keski);
  EXPECT_EQ(f->IlmoViesti->Caption(), QStringLiteral("1. a\r\n\r\nb"));
  // Empty info takes away both the hint and the help cursor that announces it.
  f->SetInfo(QString());
  EXPECT_FALSE(f->IlmoViesti->ShowHint());
  EXPECT_EQ(f->IlmoViesti->Cursor(), crDefault);
}

TEST_F(IlmoitaTest, DraggedFrameStaysInsideUndraggedIsRecentred) {
  ShowIlmo(form.get(), QStringLiteral("Viesti"), QStringLiteral("Otsikko"));
  TTIlmoFrame* f = Ilmo();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Left(), (600 - f->Width()) / 2);
  // A third of the free height is left above the frame, so it sits higher than the middle.
  EXPECT_EQ(f->Top(), (400 - f->Height()) / 3);

  form->SetClientSize(500, 300);
  // The frame has not been dragged yet, so it is placed afresh from the new size and does not keep
  // its old position.
  RepositionIlmo(form.get());
  EXPECT_EQ(f->Left(), (500 - f->Width()) / 2);
  EXPECT_EQ(f->Top(), (300 - f->Height()) / 3);

  // Drag by the title far to the right and down.
  SendMouseDown(f->IlmoOtsikko, mbLeft, {}, 10, 5);
  EXPECT_EQ(Screen->Cursor(), crSizeAll);
  SendMouseMove(f->IlmoOtsikko, {ssLeft}, 1000, 1000);
  SendMouseUp(f->IlmoOtsikko, mbLeft, {}, 1000, 1000);
  EXPECT_EQ(Screen->Cursor(), crDefault);
  EXPECT_TRUE(f->Dragged());
  // The move of 1000 pixels is cut off so that one pixel stays free at the right and bottom edges.
  EXPECT_EQ(f->Left(), 500 - f->Width() - 1);
  EXPECT_EQ(f->Top(), 300 - f->Height() - 1);

  form->SetClientSize(f->Width() + 40, f->Height() + 30);
  RepositionIlmo(form.get(), QStringLiteral("Ilmo"));
  // Once dragged, the frame is no longer centred but only pulled back inside. The form is 40 wider
  // than the frame, so the left edge can be at most 40 - 1 = 39.
  EXPECT_EQ(f->Left(), 40 - 1);
  EXPECT_EQ(f->Top(), 30 - 1);

  // A window lower than the frame: the frame's bottom stays in view.
  form->SetClientSize(f->Width() + 40, f->Height() - 20);
  RepositionIlmo(form.get());
  // The form is 20 lower than the frame, so keeping the bottom in view puts the top above the
  // form's edge, at -21.
  EXPECT_EQ(f->Top(), -20 - 1);

  // Freed in the middle of a drag: the cursor comes back.
  SendMouseDown(f->IlmoViesti, mbLeft, {}, 3, 3);
  // No mouse-up arrives in this case, so removing the frame has to end the drag.
  RemoveIlmo(form.get());
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(IlmoitaTest, TimeoutWhileTerminatingKeepsTheFrame) {
  ShowIlmo(form.get(), QStringLiteral("Viesti"), QString(), 1);
  TTIlmoFrame* f = Ilmo();
  ASSERT_NE(f, nullptr);
  f->UpdateTimer();  // plain caption
  Application->Terminate();
  // On a running program this second step would close the frame, as the plain caption is already
  // showing.
  f->UpdateTimer();
  Application->ProcessMessages();
  // The outcome is stored first and checked only after Reset, so the terminated state does not
  // last into later tests whatever the result is.
  const bool kept = Ilmo() == f;
  Application.Reset();
  EXPECT_TRUE(kept);
}

}  // namespace
