// The period and options dialog: its layout per show mode and options, the
// dates it gives with and without its fields, the period kept in order as
// the user leaves a field, and the option values.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/skctrlsEdit.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "registry/summaries/optiofrm.h"
#include "support/TestSupport.h"

namespace optioformtest {

// Each test builds its own form and answers it through the scripted modal handler, so no user is
// needed. Checks on the open dialog run inside that handler; checks on the results run after it
// has closed.
class OptioFormTest : public ::testing::Test {
 protected:
  // Fails a test whose scripted dialog never opened. Without this, the expectations inside its
  // handler would be skipped unnoticed.
  void TearDown() override { EXPECT_TRUE(Script.Done()) << Script.Report().toStdString(); }
  // Shows the form, runs Kasittele while it is open and closes it with OK.
  int Nayta(TOptionForm& F, const std::function<void(TOptionForm&)>& Kasittele) {
    // The handler must be queued before ShowModal, which runs it. It can hold Kasittele by
    // reference because ShowModal returns before this method does.
    Script.ExpectModal(QString(), [&Kasittele](TCustomForm& f) {
      auto& o = dynamic_cast<TOptionForm&>(f);
      Kasittele(o);
      o.btnOK->Click();
      return o.ModalResult();
    });
    return F.ShowModal();
  }

  // The pixel numbers in the tests hold at 96 dpi. As a fixture member, the scope is in force
  // before a test body creates its form.
  TScreenPixelsScope FDpi{96};
  TInteractionScript Script;
};

QString Tanaan() { return PvmRawToText(TodayPvmRaw()); }

}  // namespace optioformtest

using namespace optioformtest;

// Every control where the dialog puts it at 96 dpi; frame 2 only with
// options of its own; the caption a caller left empty.
TEST_F(OptioFormTest, LayoutFollowsTheShowModeAndTheOptions) {
  struct Case {
    const char* nimi;
    uint8_t mode;
    int ryhma1, ryhma2;
    // Added up from the top: 16 before the first row, 40 for the date row, 20 per check box, 48
    // for frame 2 with one option, 8 more, and 39 for the button panel. The first case gives 211,
    // the second 103, the third 83.
    int korkeus;  // client height
  } cases[] = {
      {"dates, box, two options in frame 1, one in frame 2", 7, 2, 1, 16 + 40 + 20 + 40 + 48 + 8 + 39},
      {"dates only", 3, 0, 0, 16 + 40 + 8 + 39},
      {"nothing shown, one option", 0, 1, 0, 16 + 20 + 8 + 39},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    TOptionForm f;
    // The mode is a set of bits: 1 shows the start date, 2 the end date, 4 the breakdown box. So 7
    // shows all three and 3 just the dates.
    f.SetShowMode(c.mode);
    for (int i = 0; i < c.ryhma1; ++i) f.AddOptio(QStringLiteral("Kaikki opiskelijat (myös arkisto)"), true, 1);
    for (int i = 0; i < c.ryhma2; ++i) f.AddOptio(QStringLiteral("Muu työ"), false, 2);
    QImage kuva;
    Nayta(f, [&](TOptionForm& o) {
      EXPECT_EQ(o.Caption(), QStringLiteral("Opettajan oppilaat ja tehtävät"));
      EXPECT_EQ(o.OptioGrp->Caption(), QStringLiteral("Optiot"));
      EXPECT_EQ(o.btnCancel->Caption(), QStringLiteral("Peruuta"));
      EXPECT_EQ(o.ClientHeight(), c.korkeus);
      EXPECT_EQ(o.AlkuPvmEdit()->Visible(), (c.mode & 1) != 0);
      EXPECT_EQ(o.LoppuPvmEdit()->Visible(), (c.mode & 2) != 0);
      EXPECT_EQ(o.TulostaErittelyChk()->Visible(), (c.mode & 4) != 0);
      EXPECT_EQ(o.OptioGrp2->Visible(), c.ryhma2 > 0);
      if (c.mode & 1) {
        // The height is set to 1 on both sides, which leaves it out of the comparison.
        EXPECT_EQ(QRect(o.AlkuPvmEdit()->Left(), o.AlkuPvmEdit()->Top(), o.AlkuPvmEdit()->Width(), 1),
                  QRect(22, 16, 80, 1));
        EXPECT_EQ(QPoint(o.LoppuPvmEdit()->Left(), o.LoppuPvmEdit()->Top()), QPoint(132, 16));
        EXPECT_EQ(o.LoppuPvmEdit()->Width(), 80);
      }
      // Follows the rows down frame 1. With mode 7 the box is at 56 and the two options at 76 and
      // 96; with mode 0 the single option moves up to 16.
      int top = 16 + ((c.mode & 2) ? 40 : 0);
      if (c.mode & 4) {
        EXPECT_EQ(QPoint(o.TulostaErittelyChk()->Left(), o.TulostaErittelyChk()->Top()), QPoint(22, top));
        top += 20;
      }
      for (TCheckBox* b : o.Optiot(1)) {
        EXPECT_EQ(QRect(b->Left(), b->Top(), b->Width(), 1), QRect(22, top, 200, 1));
        top += 20;
      }
      // Frame 2 counts its rows from 16 again, whatever frame 1 holds.
      int y = 16;
      for (TCheckBox* b : o.Optiot(2)) {
        EXPECT_EQ(b->Top(), y);
        y += 20;
      }
      if (c.ryhma2) {
        // One option gives 48, the same 48 that the first case adds to its client height.
        EXPECT_EQ(o.OptioGrp2->Height(), 28 + 20 * c.ryhma2);
        EXPECT_EQ(o.OptioGrp2->Top() + o.OptioGrp2->Height(), o.btnPanel->Top());
      }
      // The buttons on the bottom panel, the options inside frame 1.
      EXPECT_EQ(o.btnPanel->Height(), 39);
      EXPECT_EQ(o.btnPanel->Top() + 39, o.ClientHeight());
      EXPECT_EQ(QRect(o.btnCancel->Left(), o.btnCancel->Top(), o.btnCancel->Width(), o.btnCancel->Height()),
                QRect(151, 8, 75, 25));
      // back() on an empty list is undefined, and the dates-only case has no options.
      if (!o.Optiot(1).empty()) {
        EXPECT_LE(o.Optiot(1).back()->Top() + 17, o.OptioGrp->Height());
      }
      kuva = o.Widget()->grab().toImage();
    });
    ASSERT_FALSE(kuva.isNull());
    if (c.mode == 7) {
      kuva.save(testsupport::RenderPath(QStringLiteral("OptionForm.png")));
      // The frame's background under the buttons' row is the dialog's face,
      // not a control's white.
      const QColor pinta = kuva.pixelColor(4, f.btnPanel->Top() + 20);
      EXPECT_NE(pinta, QColor(Qt::white));
      EXPECT_EQ(kuva.pixelColor(115, f.btnPanel->Top() + 20), pinta);
    }
  }
}

// Without date fields the dialog gives the dates it was given, or today;
// after OK the fields' dates; an empty field gives an empty date.
TEST_F(OptioFormTest, DatesWithAndWithoutTheirFields) {
  {
    TOptionForm f;
    EXPECT_EQ(f.AlkuPvm(), Tanaan()) << "before the first showing";
    ASSERT_EQ(Nayta(f, [](TOptionForm&) {}), mrOk);
    EXPECT_EQ(f.AlkuPvm(), Tanaan());
    EXPECT_EQ(f.LoppuPvm(), Tanaan());
  }
  {
    TOptionForm f;
    // The arguments are day, month, year. No show mode is set here, so the dates must survive a
    // showing and an OK without being typed into fields.
    f.SetAlkuPvmBin(EncodePvmRaw(1, 8, 2025));
    f.SetLoppuPvmBin(EncodePvmRaw(31, 7, 2026));
    EXPECT_EQ(f.LoppuPvm(), QStringLiteral("31.07.2026"));
    ASSERT_EQ(Nayta(f, [](TOptionForm&) {}), mrOk);
    EXPECT_EQ(f.AlkuPvm(), QStringLiteral("01.08.2025"));
    EXPECT_EQ(f.LoppuPvm(), QStringLiteral("31.07.2026"));
  }
  {
    TOptionForm f;
    f.SetShowMode(7);
    Nayta(f, [](TOptionForm& o) {
      // Typed without leading zeros; it is read back below as 02.03.2026.
      o.AlkuPvmEdit()->SetText(QStringLiteral("2.3.2026"));
      o.LoppuPvmEdit()->SetText(QString());
      o.TulostaErittelyChk()->SetChecked(true);
    });
    EXPECT_EQ(f.AlkuPvm(), QStringLiteral("02.03.2026"));
    EXPECT_EQ(f.LoppuPvm(), QString());
    EXPECT_TRUE(f.TulostaErittely());
  }
}

// Leaving a field keeps the start no later than the end.
TEST_F(OptioFormTest, LeavingADateFieldKeepsThePeriodInOrder) {
  // The field being left wins and the other takes its date: with 15.3. to 1.3., leaving the start
  // gives 15.3. twice. The case across the year end needs a true date comparison, as 1.1.2027 has
  // the smaller day and month but is the later date.
  struct Case {
    const char* nimi;
    const char *alku, *loppu;
    bool alusta;  // the start field is left (else the end field)
    const char *alkuNyt, *loppuNyt;
  } cases[] = {
      {"a start after the end moves the end", "15.3.2026", "1.3.2026", true, "15.03.2026", "15.03.2026"},
      {"an end before the start moves the start", "15.3.2026", "1.2.2026", false, "01.02.2026", "01.02.2026"},
      {"an end in another year before the start", "1.1.2027", "31.12.2026", false, "31.12.2026", "31.12.2026"},
      {"an empty end empties the start", "15.3.2026", "", false, "", ""},
      {"an empty start changes nothing", "", "1.3.2026", true, "", "01.03.2026"},
      {"a period in order stays", "1.3.2026", "15.3.2026", true, "01.03.2026", "15.03.2026"},
      {"a period in order stays, end left", "1.3.2026", "15.3.2026", false, "01.03.2026", "15.03.2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nimi);
    TOptionForm f;
    f.SetShowMode(3);
    Nayta(f, [&c](TOptionForm& o) {
      o.AlkuPvmEdit()->SetText(QString::fromLatin1(c.alku));
      o.LoppuPvmEdit()->SetText(QString::fromLatin1(c.loppu));
      TQuorPvmEdit* kentta = c.alusta ? o.AlkuPvmEdit() : o.LoppuPvmEdit();
      // Both texts are set before the exit handler is called, so it sees the complete pair.
      kentta->ControlExit(kentta->GetControl());
    });
    EXPECT_EQ(f.AlkuPvm(), QString::fromLatin1(c.alkuNyt));
    EXPECT_EQ(f.LoppuPvm(), QString::fromLatin1(c.loppuNyt));
  }
}

TEST_F(OptioFormTest, CheckValuesPerFrameWithAndWithoutTheLength) {
  TOptionForm f;
  EXPECT_EQ(f.GetCheckValues(false, 1), QByteArray());
  // The length is given because a plain C string would end at the first zero byte and compare as
  // empty.
  EXPECT_EQ(f.GetCheckValues(true, 1), QByteArray("\0\0", 2)) << "no boxes: the two-byte 0";
  f.AddOptio(QStringLiteral("Solistiset aineet"), true, 1);
  f.AddOptio(QStringLiteral("Muu työ"), true, 2);
  // Frame numbers 7 and 0 both land in frame 1, after the first option. Its three boxes start as
  // 1, 1, 0, and clearing the first gives 010.
  f.AddOptio(QStringLiteral("Yleiset aineet"), true, 7);
  f.AddOptio(QStringLiteral("Suorittamattomat"), false, 0);
  Nayta(f, [](TOptionForm& o) { o.Optiot(1).front()->SetChecked(false); });
  EXPECT_EQ(f.GetCheckValues(false, 1), QByteArray("010"));
  // Two length bytes, low byte first, then one character per box: 2 + 3 = 5. The literal is split
  // because the hex escape would otherwise take in the digits that follow.
  EXPECT_EQ(f.GetCheckValues(true, 3), QByteArray("\x03\x00" "010", 5)) << "any number but 2 is frame 1";
  EXPECT_EQ(f.GetCheckValues(true, 2), QByteArray("\x01\x00" "1", 3));
  EXPECT_NE(f.OptLista(), nullptr);
}

// A cancelled dialog gives back nothing.
TEST_F(OptioFormTest, TheRegisterWindowsPeriodQuestion) {
  Script.ExpectModal(QStringLiteral("Tulosta näyttötilaisuudet"), [](TCustomForm& F) {
    auto& o = dynamic_cast<TOptionForm&>(F);
    EXPECT_EQ(o.OptioGrp->Caption(), QStringLiteral("Päivämäärät"));
    EXPECT_EQ(o.AlkuPvmEdit()->Text(), QStringLiteral("01.01.2026"));
    // Just the end is changed, so the caller's start must come back as it was and the end as
    // 05.01.2026.
    o.LoppuPvmEdit()->SetText(QStringLiteral("5.1.2026"));
    o.btnOK->Click();
    return o.ModalResult();
  });
  QString alku = QStringLiteral("01.01.2026"), loppu = QStringLiteral("18.12.2026");
  EXPECT_TRUE(KysyJaksoOptioFormilla(QStringLiteral("Tulosta näyttötilaisuudet"), QStringLiteral("Päivämäärät"), 3,
                                     alku, loppu, nullptr));
  EXPECT_EQ(alku, QStringLiteral("01.01.2026"));
  EXPECT_EQ(loppu, QStringLiteral("05.01.2026"));
  Script.ExpectModal(QString(), static_cast<int>(mrCancel));
  // The x is no date, so finding it unchanged shows that a cancel did not write to the caller's
  // variable.
  QString a2, l2 = QStringLiteral("x");
  EXPECT_FALSE(KysyJaksoOptioFormilla(QString(), QString(), 3, a2, l2, nullptr));
  EXPECT_EQ(l2, QStringLiteral("x"));
}
