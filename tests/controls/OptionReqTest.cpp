/*
 * Runs the question, message and timed notice functions against a scripted user and checks their
 * answers, layout and side effects. For a modal dialog the test first registers a step and then
 * calls the function that shows the dialog. The step runs while the dialog is up: it copies what
 * it sees into locals of the test and presses a button or closes the window. The test compares
 * those locals and the return value after the call. The fixture's script is shared by the steps of
 * a test, and its destructor fails the test if an expected dialog never came.
 */
#include "controls/OptionReq.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

#include "controls/LargeFonts.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"

namespace {

using TAnswer = std::function<void(TOptionRequForm&)>;

// Answers the next question dialog: the step acts as the user does, the
// modal result is whatever the dialog's buttons set.
void OptionReqExpect(TInteractionScript& script, const QString& caption, TAnswer step) {
  // The step is captured by value because the script runs this lambda later, when the parameter is
  // gone. Locals that the step itself captures by reference must live until the dialog has been
  // shown. The cast to a reference throws std::bad_cast if another kind of form comes up.
  script.ExpectModal(caption, [step](TCustomForm& f) {
    auto& dlg = dynamic_cast<TOptionRequForm&>(f);
    step(dlg);
    return dlg.ModalResult();
  });
}

// The caller owns the list and hands the dialog functions a bare pointer from get(), so the result
// must be kept in a variable until the call has returned.
std::unique_ptr<TStringList> OptionReqItems(const QStringList& items) {
  auto l = std::make_unique<TStringList>();
  for (const QString& s : items) l->Add(s);
  return l;
}

class OptionReqTest : public ::testing::Test {
 protected:
  // Queued messages are run first, so that work left over from a dialog happens inside the test it
  // belongs to and before the script is asked whether it is done.
  ~OptionReqTest() override {
    Application->ProcessMessages();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  TInteractionScript script;
};

TEST_F(OptionReqTest, ButtonSetsAndTheirAnswers) {
  // One call of OptionRequest: its mode, what the user does, the expected answer, and which of the
  // four buttons should show. The answer is 0 for Yes or OK, -1 for No and -2 for Cancel when no
  // boxes are given.
  struct Case {
    const char* name;
    int mode;
    TAnswer step;
    int expected;
    bool yes, no, cancel, ok;
  };
  // Modes 0 and 4 show OK alone, 1, 9 and 32 show Yes and No, and 2 and 18 add Cancel. The close
  // box gives the refusing answer of the set: -2 where there is a Cancel button, otherwise -1,
  // even when OK is the sole button.
  const std::vector<Case> cases = {
      {"0 is OK alone", 0, [](TOptionRequForm& d) { d.Ok->Click(); }, 0, false, false, false, true},
      {"OK closed by its close box", 4, [](TOptionRequForm& d) { d.Close(); }, -1, false, false, false, true},
      {"Yes", 1, [](TOptionRequForm& d) { d.Yes->Click(); }, 0, true, true, false, false},
      {"No", 9, [](TOptionRequForm& d) { d.No->Click(); }, -1, true, true, false, false},
      {"Cancel", 2, [](TOptionRequForm& d) { d.Cancel->Click(); }, -2, true, true, true, false},
      {"closing Yes/No/Cancel", 2, [](TOptionRequForm& d) { d.Close(); }, -2, true, true, true, false},
      {"Enter on the Cancel default", 18,
       [](TOptionRequForm& d) {
         // The key is sent straight to Cancel, so it is this focus check that shows mode 18 making
         // Cancel the default. A failed ASSERT leaves the step, not the whole test.
         ASSERT_TRUE(d.Cancel->Focused());
         SendKey(d.Cancel, VK_RETURN);
       },
       -2, true, true, true, false},
      {"32: the second button answers No", 32, [](TOptionRequForm& d) { d.No->Click(); }, -1, true, true, false,
       false},
      {"32: the close box answers No", 32, [](TOptionRequForm& d) { d.Close(); }, -1, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool yes = false, no = false, cancel = false, ok = false;
    QString noCaption;
    // The buttons are read before the step acts, because the step ends the dialog. Capturing by
    // reference works here since the dialog runs inside the OptionRequest call below, while these
    // locals are still alive.
    OptionReqExpect(script, QStringLiteral("Kysymys"), [&](TOptionRequForm& d) {
      yes = d.Yes->Visible();
      no = d.No->Visible();
      cancel = d.Cancel->Visible();
      ok = d.Ok->Visible();
      noCaption = d.No->Caption();
      c.step(d);
    });
    EXPECT_EQ(OptionRequest(QStringLiteral("Tallennetaanko?"), QStringLiteral("Kysymys"), nullptr, 0, c.mode, false,
                            32514, nullptr),
              c.expected);
    EXPECT_EQ(yes, c.yes);
    EXPECT_EQ(no, c.no);
    EXPECT_EQ(cancel, c.cancel);
    EXPECT_EQ(ok, c.ok);
    // Mode 32 shows the same two buttons as mode 1, so the caption of the second one is what tells
    // them apart.
    if (c.mode == 32) {
      EXPECT_EQ(noCaption, QStringLiteral("Peruuta"));
    }
    if (c.mode == 1) {
      EXPECT_EQ(noCaption, QStringLiteral("Ei"));
    }
  }
}

TEST_F(OptionReqTest, CheckedBoxesAreBitsOfTheAnswer) {
  auto one = OptionReqItems({QStringLiteral("Muista valinta")});
  OptionReqExpect(script, QString(), [](TOptionRequForm& d) {
    dynamic_cast<TCheckBox*>(d.Box(0))->SetChecked(true);
    d.Yes->Click();
  });
  // Box 0 is bit 0 of the answer, so Yes with the box ticked gives 1, not the plain 0.
  EXPECT_EQ(OptionRequestEx(QStringLiteral("Jatketaanko?"), QStringLiteral("K"), one.get(), 0, 1, false, 0, nullptr), 1);
  OptionReqExpect(script, QString(), [](TOptionRequForm& d) { d.No->Click(); });
  // A No carries the boxes as well: with box 0 ticked from the start it is -3, with nothing ticked
  // -1. The value -2 is not used for it, as OptionRequest gives that for Cancel.
  EXPECT_EQ(OptionRequestEx(QStringLiteral("Jatketaanko?"), QStringLiteral("K"), one.get(), 1, 1, false, 0, nullptr), -3);
  OptionReqExpect(script, QString(), [](TOptionRequForm& d) { d.No->Click(); });
  EXPECT_EQ(OptionRequestEx(QStringLiteral("Jatketaanko?"), QStringLiteral("K"), one.get(), 0, 1, false, 0, nullptr), -1);

  auto three = OptionReqItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  std::vector<bool> enabled;
  OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
    for (int i = 0; i < d.BoxCount(); ++i) enabled.push_back(d.Box(i)->Enabled());
    d.Yes->Click();
  });
  // The start value 5 is binary 101, so boxes 0 and 2 begin ticked. The last argument 2 is binary
  // 010 and enables box 1 alone. Yes gives 5 back, so disabled boxes still count in the answer.
  EXPECT_EQ(OptionRequest(QStringLiteral("Valitse"), QStringLiteral("K"), three.get(), 5, 1, false, 0, nullptr, 2), 5);
  EXPECT_EQ(enabled, (std::vector<bool>{false, true, false}));
}

TEST_F(OptionReqTest, RequireCheckedKeepsYesDisabledUntilABoxIsChecked) {
  auto two = OptionReqItems({QStringLiteral("a"), QStringLiteral("b")});
  std::vector<bool> states;
  // The state of Yes is sampled after each change, because it has to follow the boxes both ways:
  // unticking the last one disables the button again. The final tick on box 1 is bit 1, hence the
  // answer 2.
  OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
    auto* box = dynamic_cast<TCheckBox*>(d.Box(1));
    states.push_back(d.Yes->Enabled());
    box->SetChecked(true);
    states.push_back(d.Yes->Enabled());
    box->SetChecked(false);
    states.push_back(d.Yes->Enabled());
    box->SetChecked(true);
    d.Yes->Click();
  });
  EXPECT_EQ(AskYesNo(QStringLiteral("Valitse"), QStringLiteral("K"), two.get(), 0, true), 2);
  EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
}

// A single option cannot be a choice between radio buttons, so it comes as a check box and may be
// left unticked: OK is enabled and the answer is 0. From several options radio buttons are made,
// and their answer is still a bit mask: box 2 gives 4, not its index.
TEST_F(OptionReqTest, RadioChoiceNeedsTwoOptions) {
  auto one = OptionReqItems({QStringLiteral("ainoa")});
  bool isCheck = false;
  bool yesEnabled = false;
  OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
    isCheck = dynamic_cast<TCheckBox*>(d.Box(0)) != nullptr;
    yesEnabled = d.Ok->Enabled();
    d.Ok->Click();
  });
  EXPECT_EQ(ShowRadioChoice(QStringLiteral("Valitse"), QStringLiteral("K"), one.get(), 0, 0), 0);
  EXPECT_TRUE(isCheck);
  EXPECT_TRUE(yesEnabled);

  auto three = OptionReqItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
    ASSERT_NE(dynamic_cast<TRadioButton*>(d.Box(2)), nullptr);
    dynamic_cast<TRadioButton*>(d.Box(2))->SetChecked(true);
    EXPECT_FALSE(dynamic_cast<TRadioButton*>(d.Box(0))->Checked()) << "one choice at a time";
    d.Yes->Click();
  });
  EXPECT_EQ(AskYesNoRadio(QStringLiteral("Valitse"), QStringLiteral("K"), three.get(), 1), 4);
}

TEST_F(OptionReqTest, TheDialogFitsItsMessage) {
  struct Case {
    const char* name;
    int ppi;
    QString msg;
    int panelTop, panelHeight;
  };
  // The message panel grows from 26 to 42 pixels when the text has three lines, and its top moves
  // up from 13 to 8. At 144 dpi sizes are one and a half times those at 96, so 26 becomes 39.
  const std::vector<Case> cases = {
      {"one line", 96, QStringLiteral("Yksi rivi"), 13, 26},
      {"three lines", 96, QStringLiteral("Yksi\nKaksi\nKolme"), 8, 42},
      {"one line at 144 dpi", 144, QStringLiteral("Yksi rivi"), 12 + 7, 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The scope object lives to the end of the iteration, so the dialog and the ScaleByDpi calls
    // in the expectations work with the same dpi.
    TScreenPixelsScope dpi(c.ppi);
    int top = 0, height = 0, width = 0, buttonTop = 0, clientHeight = 0;
    OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
      top = d.ViestiPnl->Top();
      height = d.ViestiPnl->Height();
      width = d.Width();
      buttonTop = d.Ok->Top();
      clientHeight = d.ClientHeight();
      d.Ok->Click();
    });
    ShowOptionMessage(c.msg, QStringLiteral("Ilmoitus"));
    EXPECT_EQ(top, c.panelTop);
    EXPECT_EQ(height, c.panelHeight);
    EXPECT_EQ(width, ScaleByDpi(280) - ScaleByDpi(48)) << "short text: the 280 minimum, less the missing icon";
    EXPECT_EQ(buttonTop, clientHeight - ScaleByDpi(23) - ScaleByDpi(4));
  }

  int width = 0, lines = 0;
  OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
    width = d.Width();
    lines = static_cast<int>(d.MessageLines(d.ViestiPnl->Width()).size());
    d.Ok->Click();
  });
  // The replacement turns 80 letters into 80 words of five characters with spaces between them,
  // which gives the message places to wrap once the form has reached its cap.
  ShowIconMessage(QString(80, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("sana ")), QStringLiteral("I"),
                  32516);
  EXPECT_EQ(width, 600) << "a long line is capped and wraps";
  EXPECT_GT(lines, 1);

  // The caption is one unbroken run of 150 letters. The cap of 600 holds for the message but not
  // for box captions, so the form has to grow past it.
  auto wide = OptionReqItems({QString(150, QLatin1Char('W'))});
  OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
    width = d.Width();
    d.Ok->Click();
  });
  ShowOptionMessage(QStringLiteral("Lyhyt"), QStringLiteral("I"), wide.get(), 0, false, 32515);
  EXPECT_GT(width, 600) << "a box caption wider than that widens the form";
}

// The icon comes at the system's own icon size, as in the program's other
// message windows, not stretched over the whole 48-pixel design box.
TEST_F(OptionReqTest, TheIconIsDrawnAtTheSystemIconSize) {
  for (int ppi : {96, 144}) {
    SCOPED_TRACE(ppi);
    TScreenPixelsScope dpi(ppi);
    int kuvaLeveys = 0, kuvaKorkeus = 0;
    // The bounds start inside out, so the first icon pixel sets all four. If none is found, oikea
    // stays -1 and the ASSERT_GE below stops the test before widths are computed from these start
    // values.
    int vasen = INT_MAX, oikea = -1, yla = INT_MAX, ala = -1;
    OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
      Application->ProcessMessages();
      kuvaLeveys = d.Ikoni->Width();
      kuvaKorkeus = d.Ikoni->Height();
      const QImage kuva = d.Widget()->grab().toImage();
      // The picture is of the whole form, so the icon's corner is taken through screen coordinates
      // into those of the form's widget.
      const TPoint p = d.Ikoni->ClientToScreen(TPoint(0, 0));
      const QPoint o = d.Widget()->mapFromGlobal(QPoint(p.X, p.Y));
      // The whole design box: whatever differs from the face colour and the
      // window's own background there is the icon.
      const QColor tausta = kuva.pixelColor(o.x() - ScaleByDpi(4), o.y() + ScaleByDpi(4));
      // A TColor keeps red in its lowest byte and blue in the third, the reverse of Qt's order, so
      // the channels are taken out one by one.
      const QColor pinta = QColor::fromRgb(ColorToRGB(clBtnFace) & 0xFF, (ColorToRGB(clBtnFace) >> 8) & 0xFF,
                                           (ColorToRGB(clBtnFace) >> 16) & 0xFF);
      // The scan covers the 48-unit box, which is larger than the 32-unit icon, so a stretched
      // icon would be measured as too large. The image bounds are tested too, as the box may reach
      // past the edge of the picture.
      for (int y = o.y(); y < o.y() + ScaleByDpi(48) && y < kuva.height(); ++y)
        for (int x = o.x(); x < o.x() + ScaleByDpi(48) && x < kuva.width(); ++x)
          if (kuva.pixelColor(x, y) != tausta && kuva.pixelColor(x, y) != pinta) {
            vasen = std::min(vasen, x);
            oikea = std::max(oikea, x);
            yla = std::min(yla, y);
            ala = std::max(ala, y);
          }
      d.Ok->Click();
    });
    ShowIconMessage(QStringLiteral("Työjärjestyksestä ei ole otettu yhtään varmuuskopiota!"),
                    QStringLiteral("Ei varmuuskopioita"), 32516);
    EXPECT_EQ(kuvaLeveys, ScaleByDpi(32));
    EXPECT_EQ(kuvaKorkeus, ScaleByDpi(32));
    ASSERT_GE(oikea, 0) << "no icon drawn";
    EXPECT_LE(oikea - vasen + 1, ScaleByDpi(32));
    EXPECT_LE(ala - yla + 1, ScaleByDpi(32));
    // The lower limit catches an icon drawn too small within its 32-unit control, which the upper
    // limits would let pass.
    EXPECT_GT(oikea - vasen + 1, ScaleByDpi(20)) << "the icon fills its box";
  }
}

// The message is only read: a double click selects nothing, and its text
// stays as dark as an enabled one's.
TEST_F(OptionReqTest, TheMessageTakesNoMouseAndStaysReadable) {
  // The start values would fail the checks below if the step did not run: -1 is no selection
  // length, and 255 is the lightest value there is.
  int valinta = -1;
  int tummin = 255;
  bool oletusKohdistettu = false;
  OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
    // The widget under the message is a scroll area, whose viewport receives the mouse and paints
    // the text. Both the click and the picture therefore go to the viewport and not to the outer
    // widget.
    auto* alue = static_cast<QAbstractScrollArea*>(d.Viesti->Widget());
    realinput::DoubleClick(alue->viewport(), QPoint(ScaleByDpi(12), alue->viewport()->height() / 2));
    Application->ProcessMessages();
    valinta = d.Viesti->SelLength();
    oletusKohdistettu = d.Ok->Focused();
    const QImage kuva = alue->viewport()->grab().toImage();
    // The darkest pixel stands for the text, since the background and the softened letter edges
    // are lighter.
    for (int y = 0; y < kuva.height(); ++y)
      for (int x = 0; x < kuva.width(); ++x) tummin = std::min(tummin, kuva.pixelColor(x, y).lightness());
    d.Ok->Click();
  });
  ShowOptionMessage(QStringLiteral("Sanoja viestissä"), QStringLiteral("Ilmoitus"));
  EXPECT_EQ(valinta, 0);
  EXPECT_TRUE(oletusKohdistettu);
  EXPECT_LT(tummin, 60) << "grey text";
}

TEST_F(OptionReqTest, HelpLinkOpensItsAddressOrRunsItsEvent) {
  bool linkVisible = false;
  QString linkCaption;
  // The link text is split at the bar: the part before it is the caption, the part after it the
  // address. Clicking the link leaves the dialog open, so the step must still press Yes.
  OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
    linkVisible = d.HelpLink->Visible();
    linkCaption = d.HelpLink->Caption();
    d.HelpLink->Click();
    d.Yes->Click();
  });
  // The opening is announced before the call, because the link is clicked while OptionRequestHelp
  // is still running.
  script.ExpectShellOpen(QStringLiteral("https://ohje.example/sivu"));
  EXPECT_EQ(OptionRequestHelp(QStringLiteral("Viesti"), QStringLiteral("K"),
                              QStringLiteral("Lue ohje|https://ohje.example/sivu"), nullptr, 0, 1, false, 0, nullptr),
            0);
  EXPECT_TRUE(linkVisible);
  EXPECT_EQ(linkCaption, QStringLiteral("Lue ohje"));
  EXPECT_EQ(script.ShellOpened(), QStringList{QStringLiteral("https://ohje.example/sivu")});

  OptionReqExpect(script, QString(), [&](TOptionRequForm& d) {
    linkVisible = d.HelpLink->Visible();
    d.Ok->Click();
  });
  OptionRequestHelp(QStringLiteral("Viesti"), QStringLiteral("K"), QString(), nullptr, 0, 4, false, 0, nullptr);
  EXPECT_FALSE(linkVisible);

  int events = 0;
  // The step presses no button after the link, so in mode 4 the call answers -1, as when the
  // window is closed. The event gets the dialog itself as its sender.
  OptionReqExpect(script, QString(), [](TOptionRequForm& d) { d.HelpLink->Click(); });
  EXPECT_EQ(OptionRequestHelpEvent(QStringLiteral("Viesti"), QStringLiteral("K"), QStringLiteral("Ohje"),
                                   [&](TObject* s) {
                                     ++events;
                                     EXPECT_NE(dynamic_cast<TOptionRequForm*>(s), nullptr);
                                   },
                                   nullptr, 0, 4, false, 0, nullptr),
            -1);
  EXPECT_EQ(events, 1);
}

TEST_F(OptionReqTest, TimedNoticeWithNoSecondsReturnsAtOnce) {
  TForm* other = new TForm(Application);
  other->SetEnabled(true);
  // With 0 seconds there is no wait, but the rest of the notice still runs: the other forms are
  // enabled again unless KeepDisabled is true, and a beep is recorded.
  ShowTimedNotice(QStringLiteral("Ohjelma suljetaan"), QStringLiteral("Huomio"), 0, false, 32515);
  EXPECT_TRUE(other->Enabled());
  ShowTimedNotice(QStringLiteral("Ohjelma suljetaan"), QStringLiteral("Huomio"), 0, true, 32515);
  EXPECT_FALSE(other->Enabled()) << "KeepDisabled leaves the other forms disabled";
  EXPECT_FALSE(script.Beeps().empty());
  delete other;
}

// The notice lets window messages through: a window asked to close
// meanwhile (by a timer, or by the window manager) ends the notice and
// closes after it, not under the code that showed the notice; a window
// freed meanwhile is not enabled again, the others are.
TEST_F(OptionReqTest, AWindowClosedDuringATimedNoticeEndsItAndClosesAfter) {
  TForm* jaa = new TForm(Application);
  TForm* pois = new TForm(Application);
  TForm* suljettava = new TForm(Application);
  // caFree makes closing destroy the form, so a close carried out too early would show as an empty
  // reference.
  suljettava->OnClose = [](TObject*, TCloseAction& a) { a = caFree; };
  suljettava->Show();
  // The references turn null when their forms are freed. The raw pointers do not, so suljettava is
  // used below only after its reference has been checked.
  const TFormRef poisRef(pois), suljettavaRef(suljettava);
  // Its release was queued before: it goes during the notice.
  pois->Release();
  bool pidetty = false, myohassa = false;
  QTimer sulje, myohemmin;
  sulje.setSingleShot(true);
  myohemmin.setSingleShot(true);
  QObject::connect(&sulje, &QTimer::timeout, [&] {
    // As the window manager closes a window.
    QCloseEvent e;
    // Messages are run twice after the close event, still inside the notice, to give a wrongly
    // queued release the chance to take effect before pidetty is recorded.
    QApplication::sendEvent(suljettava->Widget(), &e);
    Application->ProcessMessages();
    Application->ProcessMessages();
    pidetty = suljettavaRef.Get() != nullptr;
  });
  QObject::connect(&myohemmin, &QTimer::timeout, [&] { myohassa = true; });
  // The close comes at 300 ms, the marker at 2000 ms, and the notice would last 4 s. If the notice
  // ignored the close, the marker would fire before it ended, so a false myohassa shows that it
  // ended early.
  sulje.start(300);
  myohemmin.start(2000);
  ShowTimedNotice(QStringLiteral("Viesti"), QStringLiteral("Huomio"), 4, false, 32516);
  EXPECT_TRUE(pidetty) << "the window stays while the notice is up";
  EXPECT_FALSE(myohassa) << "the close ended the notice";
  EXPECT_EQ(poisRef.Get(), nullptr);
  EXPECT_TRUE(jaa->Enabled());
  ASSERT_NE(suljettavaRef.Get(), nullptr);
  EXPECT_TRUE(suljettava->Enabled());
  // The postponed close may need several rounds of messages. The limit of 20 lets the test fail
  // instead of looping for ever if the window never goes.
  for (int i = 0; i < 20 && suljettavaRef.Get(); ++i) Application->ProcessMessages();
  EXPECT_EQ(suljettavaRef.Get(), nullptr) << "closed after the notice, as asked";
  // Only this form is left to delete: pois went during the notice, and suljettava was freed by its
  // own close.
  delete jaa;
}

}  // namespace
