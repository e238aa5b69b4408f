/*
 * Runs the two memo dialogs through scripted modal showings and through direct calls of their key
 * handler and properties. A lambda queued in the script plays the user while ShowModal blocks, and
 * its return value is the modal result it leaves behind. Each expectation must therefore be queued
 * before the call that opens the dialog or message. After closing, the tests read the result and
 * the text from the same form object, which keeps its contents between showings.
 */
#include "controls/memoform.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <QtGlobal>

#include "platform/ActnList.h"
#include "platform/Clipboard.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Keys.h"
#include "platform/StdCtrls.h"

namespace {

class MemoFormTest : public ::testing::Test {
 protected:
  ~MemoFormTest() override {
    // Checks that every queued dialog and message was really shown; without this a question that
    // never appeared would go unnoticed. The script member is still alive while this body runs.
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    Application->ProcessMessages();
  }
  TInteractionScript script;
};

TEST_F(MemoFormTest, CancelAsksOnlyWhenTheTextChanged) {
  TMemoFrm f(Application);
  f.SetCaption(QStringLiteral("Muistio"));
  f.SetTeksti(QStringLiteral("alku"));
  EXPECT_EQ(f.OkBtn->Caption(), QStringLiteral("Ok"));
  EXPECT_EQ(f.HylkaaBtn->Caption(), QStringLiteral("Hylkää"));
  script.ExpectModal(QStringLiteral("Muistio"), [](TCustomForm& c) {
    auto& m = dynamic_cast<TMemoFrm&>(c);
    m.HylkaaBtn->Click();
    // The text is still "alku", so no message is queued: a question here would be unexpected.
    return m.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(f.Result(), -1);

  script.ExpectModal(QStringLiteral("Muistio"), [this](TCustomForm& c) {
    auto& m = dynamic_cast<TMemoFrm&>(c);
    m.MainMemo->SetText(QStringLiteral("muutettu"));
    // The message is queued inside the handler, just before the click that raises it. Answering No
    // must leave ModalResult at mrNone, so the same showing can go on to the Yes case.
    script.ExpectMessage(QStringLiteral("Suljetaanko ruutu, vaikka tekstiä on muutettu?"), IDNO);
    m.HylkaaBtn->Click();
    EXPECT_EQ(m.ModalResult(), mrNone) << "No keeps the dialog open";
    script.ExpectMessage(QStringLiteral("Tekstiä muutettu!"), IDYES);
    m.HylkaaBtn->Click();
    return m.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_EQ(f.Result(), -1);

  // The close box answers like a cancel without the question.
  script.ExpectModal(QStringLiteral("Muistio"), mrCancel);
  // The memo still holds the changed text here, yet no message is queued for this showing.
  f.ShowModal();
  EXPECT_EQ(f.Result(), -1);

  script.ExpectModal(QStringLiteral("Muistio"), [](TCustomForm& c) {
    auto& m = dynamic_cast<TMemoFrm&>(c);
    m.SaveAction->Execute();
    return m.ModalResult();
  });
  // The edit from the second showing has outlived two cancels, so saving now returns "muutettu"
  // and Result goes from -1 to 1.
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(f.Result(), 1);
  EXPECT_EQ(f.Teksti(), QStringLiteral("muutettu"));
}

TEST_F(MemoFormTest, SafeTekstiAndTheDateShortcut) {
  TMemoFrm f;
  f.SetTeksti(QStringLiteral("  sano \"hei\"  \r\n"));
  // Leading spaces stay, the trailing spaces and line break go, and double quotes become single
  // ones.
  EXPECT_EQ(f.SafeTeksti(), QStringLiteral("  sano 'hei'"));

  const QString today = FormatDateTime(QStringLiteral("dd.mm.yyyy"), Date());
  const struct {
    const char* text;
    // An empty memo gets the bare date. Otherwise the text is trimmed and the date follows after
    // one space, so "  Soitettu " loses its leading spaces too.
    QString want;
  } cases[] = {{"", today}, {"  Soitettu ", QStringLiteral("Soitettu ") + today}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    f.SetTeksti(QString::fromUtf8(c.text));
    TVirtualKey k = 'T';
    f.MainMemoKeyDown(f.MainMemo, k, TShiftState{ssCtrl});
    EXPECT_EQ(f.Teksti(), c.want);
    // The caret ends up behind the date, ready for typing on.
    EXPECT_EQ(f.MainMemo->SelStart(), c.want.size());
  }
  // The memo still holds the result of the last loop pass, so a second date added by Ctrl+Shift+T
  // would show as a difference.
  TVirtualKey k = 'T';
  f.MainMemoKeyDown(f.MainMemo, k, TShiftState{ssCtrl, ssShift});
  EXPECT_EQ(f.Teksti(), cases[1].want) << "only Ctrl alone";

  // Unwrapped lines can run past the right edge, so the horizontal bar comes along only when
  // wrapping is off.
  f.SetWordWrap(false);
  EXPECT_EQ(f.MainMemo->ScrollBars(), ssBoth);
  f.SetWordWrap(true);
  EXPECT_EQ(f.MainMemo->ScrollBars(), ssVertical);
}

TEST_F(MemoFormTest, AdditionalInformationStaysOneLine) {
  TLisatietoMemoFrm f(Application);
  f.SetCaption(QStringLiteral("Lisätieto"));
  script.ExpectModal(QStringLiteral("Lisätieto"), [](TCustomForm& c) {
    auto& m = dynamic_cast<TLisatietoMemoFrm&>(c);
    EXPECT_NE(m.Lisatiedot(), nullptr);
    // Mixes both kinds of line break: "\r\n" must turn into one space, not two, and a lone "\n"
    // into one as well.
    Clipboard()->SetAsText(QStringLiteral("eka\r\ntoka\nkolmas"));
    m.MainMemo->SetFocus();
    m.MainMemo->PasteFromClipboard();
    EXPECT_EQ(m.MainMemo->Text(), QStringLiteral("eka toka kolmas"));
    EXPECT_GT(m.MainMemo->Top(), m.Lisatiedot()->Top() + m.Lisatiedot()->Height()) << "the memo sits below the list";
    // The memo reaches exactly down to the button panel, with no gap or overlap; the next two
    // checks keep the buttons inside the panel and apart from each other.
    EXPECT_EQ(m.MainMemo->Top() + m.MainMemo->Height(), m.AlaPaneeli->Top());
    EXPECT_LE(m.HylkaaBtn->Left() + m.HylkaaBtn->Width(), m.AlaPaneeli->ClientWidth());
    EXPECT_GT(m.HylkaaBtn->Left(), m.OkBtn->Left() + m.OkBtn->Width());
    Application->ProcessMessages();
    // SELKAR_RENDER_DIR set: the dialog as a picture to look at.
    const QString dir = qEnvironmentVariable("SELKAR_RENDER_DIR");
    // An unset variable reads as an empty string, so an ordinary run writes no picture.
    if (!dir.isEmpty()) {
      EXPECT_TRUE(m.Widget()->grab().toImage().save(dir + QStringLiteral("/lisatieto-memo.png")));
    }
    m.OkBtn->Click();
    return m.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  // Read after the dialog has closed: the form still holds the text that was pasted while it was
  // open.
  EXPECT_EQ(f.TekstiRivivaihdotPois(), QStringLiteral("eka toka kolmas"));
}

}  // namespace
