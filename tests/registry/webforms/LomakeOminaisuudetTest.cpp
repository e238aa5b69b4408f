// The properties dialog of form items and sections, opened from their edit
// icons and checked by what the definition stores afterwards.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>

#include "controls/HakuriviAsText.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsLookup.h"
#include "platform/CheckLst.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "record/SelkarKentat.h"
#include "record/kenttamaar.h"
#include "registry/search/hakuform.h"
#include "registry/webforms/LomakeEditoriTestSupport.h"
#include "registry/webforms/LomakeLuokat.h"
#include "registry/webforms/LomakeOminaisuudet.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"

namespace {

using lomaketest::Crlf;
using TDialogi = std::function<void(TLomakeFieldProperties&)>;

class LomakeOminaisuudetTest : public lomaketest::TLomakeEditoriFixture {
 protected:
  void SetUp() override {
    TLomakeEditoriFixture::SetUp();
    if (HasFatalFailure()) return;
    Ed->CreatePages();
    Ed->Enabloi(true);
  }
  // The item's dialog, filled by Toimi and closed with OK (or Cancel).
  void Muokkaa(TCustomLomakeControl* C, const QString& Otsikko, TDialogi Toimi, bool Ok = true) {
    Script.ExpectModal(Otsikko, [Toimi, Ok](TCustomForm& f) {
      auto& d = dynamic_cast<TLomakeFieldProperties&>(f);
      Toimi(d);
      if (!Ok) return static_cast<int>(mrCancel);
      d.Ok->Click();
      return d.ModalResult();
    });
    C->EditKuvake()->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // The line of one item written out, after Maaritys on one section.
  QString Muokattu(const QString& Rivit, TDialogi Toimi, bool Ok = true) {
    Ed->SetMaaritys(Crlf(QStringLiteral("Section A\n") + Rivit));
    Muokkaa(Ed->Sections()[0]->Items()[0], QStringLiteral("Tiedon ominaisuudet"), std::move(Toimi), Ok);
    return Ed->Maaritys().mid(QStringLiteral("Section A\r\n").size());
  }
  void Haku(const QString& Otsikko, const char* Rivi) {
    Script.ExpectModal(Otsikko, [Rivi](TCustomForm& f) {
      auto& h = dynamic_cast<TCustomHakuruutu&>(f);
      if (!Rivi) return static_cast<int>(mrCancel);
      h.SetHakuRivi(QString::fromUtf8(Rivi));
      h.Ok->Click();
      return h.ModalResult();
    });
  }
};

// Five choices, the second hidden: the flags a list of ticks stores.
TEST_F(LomakeOminaisuudetTest, ChoiceTicksAreStoredAsFlags) {
  TKenttaMaaritys* m = SelkarKentat()->Kentta(Ed->Kanta(), 6);
  ASSERT_NE(m, nullptr);
  const QByteArray rol = m->RolString(), piilo = m->HiddenRolString();
  m->RolStringFromMemo(QStringLiteral("Yksi\r\nKaksi\r\nKolme\r\nNeljä\r\nViisi"));
  m->SetHiddenRolString("01000");
  struct Tapaus {
    const char* Tallennettu;  // the stored flags
    int Poista;               // the choice number unticked, 0 none
    const char* Tulos;
    std::vector<bool> Naytetty;  // ticks shown for choices 1, 3, 4, 5
  };
  const Tapaus tapaukset[] = {
      {"", 0, "", {true, true, true, true}},
      {"", 3, "11011", {true, true, true, true}},
      {"", 4, "11101", {true, true, true, true}},
      // Written again by the ticks alone: a hidden choice between visible
      // ones gets the flag 1, also when a 0 was stored for it.
      {"110", 0, "11011", {true, false, true, true}},
      {"10111", 3, "11011", {true, true, true, true}},
      {"10111", 0, "", {true, true, true, true}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Tulos);
    QString rivi = QStringLiteral("Field K6\n");
    if (*t.Tallennettu) rivi += QStringLiteral(" FilterValue ") + QString::fromLatin1(t.Tallennettu) + QLatin1Char('\n');
    const QString tulos = Muokattu(rivi, [&t](TLomakeFieldProperties& d) {
      TNumCheckListBox* l = d.ValintaFilter();
      EXPECT_TRUE(d.ValintaFrame->Visible());
      EXPECT_FALSE(d.OperCombo->Visible());
      ASSERT_EQ(l->Items()->Count(), 4) << "the hidden choice is not offered";
      for (int i = 0; i < 4; ++i) EXPECT_EQ(l->Checked(i), t.Naytetty[static_cast<size_t>(i)]) << i;
      if (t.Poista) l->SetChecked(l->FindIndex(t.Poista), false);
    });
    const QString odotettu = QStringLiteral("Field K6,S20\r\n") +
                             (*t.Tulos ? QStringLiteral(" FilterValue ") + QString::fromLatin1(t.Tulos) + QStringLiteral("\r\n")
                                       : QString());
    EXPECT_EQ(tulos, odotettu);
  }
  m->SetRolString(rol);
  m->SetHiddenRolString(piilo);
}

// A link field: a typed constant is quoted once; without a compared field
// the operator is "=" and neither radio can be chosen; an empty link view
// keeps the stored one.
TEST_F(LomakeOminaisuudetTest, ALinkFieldsSelectionAndView) {
  struct Tapaus {
    const char* Rivit;
    const char* Vakio;  // typed into the constant, nullptr leaves it
    const char* Tulos;
  };
  const Tapaus tapaukset[] = {
      {"Field K12\n FilterField K2\n FilterOperator <>\n FilterValue \"x\"\n", "abc",
       "Field K12,S20\n FilterField K2\n FilterOperator <>\n FilterValue \"abc\"\n LinkFormat K2&K3\n"},
      {"Field K12\n FilterField K2\n FilterOperator =\n FilterValue \"x\"\n", "\"q\"",
       "Field K12,S20\n FilterField K2\n FilterOperator =\n FilterValue \"q\"\n LinkFormat K2&K3\n"},
      {"Field K12\n LinkFormat K3\n", nullptr, "Field K12,S20\n LinkFormat K3\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Rivit);
    const QString tulos = Muokattu(QString::fromLatin1(t.Rivit), [&t](TLomakeFieldProperties& d) {
      EXPECT_TRUE(d.ValintaFrame->Visible());
      EXPECT_TRUE(d.ValintaFrame->Caption().contains(QStringLiteral("(")));
      if (d.FilterField().isEmpty()) {
        EXPECT_EQ(d.FilterOper(), QStringLiteral("="));
        EXPECT_FALSE(d.VakioRad->Enabled());
        EXPECT_FALSE(d.HakuRad->Enabled());
        // An emptied view leaves the stored one.
        d.SetLinkMuoto(QString());
      } else {
        EXPECT_TRUE(d.VakioRad->Checked());
        EXPECT_EQ(d.EhtoKentta->Text(), QStringLiteral("x"));
      }
      if (t.Vakio) {
        d.EhtoKentta->SetText(QString::fromLatin1(t.Vakio));
        d.EhtoKenttaExit(d.EhtoKentta);
      }
    });
    EXPECT_EQ(tulos, Crlf(QString::fromLatin1(t.Tulos)));
  }
}

// The operator box is editable: a stored operator outside its list is shown
// and written back as it was, and one typed by the user is stored.
TEST_F(LomakeOminaisuudetTest, TheOperatorIsKeptOrTyped) {
  struct Tapaus {
    const char* Tallennettu;
    const char* Kirjoitettu;  // typed over the box's text, nullptr none
    const char* Tulos;
  };
  const Tapaus tapaukset[] = {
      {">=", nullptr, ">="},
      {"<", nullptr, "<"},
      {"=", "<=", "<="},
      {"<>", "LIKE", "LIKE"},
  };
  Form->Show();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Tallennettu);
    const QString rivit = QStringLiteral("Field K12\n FilterField K2\n FilterOperator %1\n FilterValue \"x\"\n");
    const QString tulos = Muokattu(rivit.arg(QString::fromLatin1(t.Tallennettu)), [&t](TLomakeFieldProperties& d) {
      Application->ProcessMessages();
      EXPECT_TRUE(d.OperCombo->Enabled());
      EXPECT_EQ(d.OperCombo->Text(), QString::fromLatin1(t.Tallennettu));
      if (!t.Kirjoitettu) return;
      QWidget* w = d.OperCombo->Widget();
      realinput::Click(w, QPoint(8, w->height() / 2));
      Application->ProcessMessages();
      QWidget* kohde = QApplication::focusWidget();
      ASSERT_NE(kohde, nullptr);
      QTest::keyClick(kohde, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(kohde, QString::fromLatin1(t.Kirjoitettu));
      Application->ProcessMessages();
      EXPECT_EQ(d.OperCombo->Text(), QString::fromLatin1(t.Kirjoitettu));
    });
    EXPECT_EQ(tulos, Crlf(QStringLiteral("Field K12,S20\n FilterField K2\n FilterOperator %1\n FilterValue \"x\"\n"
                                         " LinkFormat K2&K3\n")
                              .arg(QString::fromLatin1(t.Tulos))));
  }
}

// A click on the compared value while "Haku" is chosen moves the focus to
// "Haku" before the chooser opens.
TEST_F(LomakeOminaisuudetTest, AClickOnTheSearchedValueFocusesHaku) {
  Form->Show();
  bool haussa = false, fokus = false;
  const QString tulos = Muokattu(
      QStringLiteral("Field K12\n FilterField K2\n FilterValue K3\n"), [&](TLomakeFieldProperties& d) {
        Application->ProcessMessages();
        ASSERT_TRUE(d.HakuRad->Checked());
        Script.ExpectModal(QStringLiteral("Valitse verrattavan kentän sisältö"), [&](TCustomForm& f) {
          haussa = true;
          fokus = d.HakuRad->Focused();
          auto& h = dynamic_cast<TCustomHakuruutu&>(f);
          h.SetHakuRivi(QStringLiteral("K4"));
          h.Ok->Click();
          return h.ModalResult();
        });
        QWidget* w = d.EhtoKentta->Widget();
        realinput::Click(w, w->rect().center());
        Application->ProcessMessages();
      });
  EXPECT_TRUE(haussa);
  EXPECT_TRUE(fokus) << "\"Haku\" has the focus while the chooser is open";
  EXPECT_TRUE(tulos.contains(QStringLiteral(" FilterValue K4\r\n"))) << tulos.toStdString();
}

// A compared value chosen with "Haku" or typed as a constant stays in view
// when the compared field is chosen again, as it is the one stored.
TEST_F(LomakeOminaisuudetTest, ANewComparedValueStaysInViewWhenTheFieldIsChosenAgain) {
  struct Tapaus {
    const char* Tallennettu;
    bool Haku;  // chosen with "Haku", else typed as a constant
    const char* Tulos;
  };
  Form->Show();
  for (const Tapaus& t : {Tapaus{"K3", true, " FilterValue K4\r\n"}, Tapaus{"\"x\"", false, " FilterValue \"abc\"\r\n"}}) {
    SCOPED_TRACE(t.Tallennettu);
    QString uusi, naytetty;
    const QString tulos = Muokattu(
        QStringLiteral("Field K12\n FilterField K2\n FilterValue %1\n").arg(QString::fromLatin1(t.Tallennettu)),
        [&](TLomakeFieldProperties& d) {
          Application->ProcessMessages();
          QWidget* e = d.EhtoKentta->Widget();
          if (t.Haku) {
            Haku(QStringLiteral("Valitse verrattavan kentän sisältö"), "K4");
            realinput::Click(e, e->rect().center());
          } else {
            QWidget* r = d.VakioRad->Widget();
            realinput::Click(r, QPoint(6, r->height() / 2));
            Application->ProcessMessages();
            realinput::Click(e, e->rect().center());
            Application->ProcessMessages();
            realinput::KeyIn(d.Widget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
          }
          Application->ProcessMessages();
          uusi = d.EhtoKentta->Text();
          Haku(QStringLiteral("Valitse kenttä jota verrataan"), "K3");
          QWidget* k = d.ValintaKentta->Widget();
          realinput::Click(k, k->rect().center());
          Application->ProcessMessages();
          naytetty = d.EhtoKentta->Text();
        });
    EXPECT_FALSE(uusi.isEmpty());
    EXPECT_EQ(naytetty, uusi);
    EXPECT_TRUE(tulos.contains(QLatin1String(t.Tulos))) << tulos.toStdString();
    EXPECT_TRUE(tulos.contains(QStringLiteral(" FilterField K3\r\n"))) << tulos.toStdString();
  }
}

// A compared value typed while no compared field is chosen: choosing the
// field then shows what OK stores, the typed constant when one was typed,
// else the value set aside when the field was missing. A search line takes
// no typing, with or without the field.
TEST_F(LomakeOminaisuudetTest, AValueTypedWithoutAComparedFieldIsTheOneShownAndStored) {
  struct Tapaus {
    const char* Tallennettu;
    const char* Kirjoitettu;  // typed into the emptied edit, "" nothing
    bool Pyyhitty;            // and erased again
    bool Tab;                 // the edit left before the field is chosen
    bool Kentta;              // the field chosen, else OK at once
    const char* Naytetty;     // nullptr: the stored search line as text
    const char* Tulos;
  };
  const Tapaus tapaukset[] = {
      {"\"x\"", "abc", false, true, true, "abc", "\"abc\""},
      {"\"x\"", "abc", false, false, true, "abc", "\"abc\""},
      {"\"x\"", "", false, true, true, "x", "\"x\""},
      {"\"x\"", "q", true, true, true, "x", "\"x\""},
      {"K3", "abc", false, true, true, nullptr, "K3"},
      {"K3", "abc", false, true, false, "", "K3"},
  };
  Form->Show();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Tallennettu) + " / " + t.Kirjoitettu + (t.Tab ? " / Tab" : "") +
                 (t.Kentta ? " / field" : ""));
    Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nField K12\n FilterValue %1\n").arg(QString::fromLatin1(t.Tallennettu))));
    QString naytetty, odotettu;
    bool luettava = true;
    Script.ExpectModal(QStringLiteral("Tiedon ominaisuudet"), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TLomakeFieldProperties&>(f);
      Application->ProcessMessages();
      EXPECT_FALSE(d.VakioRad->Enabled());
      EXPECT_TRUE(d.EhtoKentta->Text().isEmpty());
      QWidget* e = d.EhtoKentta->Widget();
      realinput::Click(e, e->rect().center());
      Application->ProcessMessages();
      EXPECT_TRUE(d.EhtoKentta->Focused());
      QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(t.Kirjoitettu));
      if (t.Pyyhitty) realinput::KeyIn(d.Widget(), Qt::Key_Backspace);
      if (t.Tab) realinput::KeyIn(d.Widget(), Qt::Key_Tab);
      Application->ProcessMessages();
      EXPECT_EQ(d.EhtoKentta->Focused(), !t.Tab);
      if (t.Kentta) {
        Haku(QStringLiteral("Valitse kenttä jota verrataan"), "K2");
        QWidget* k = d.ValintaKentta->Widget();
        realinput::Click(k, k->rect().center());
        Application->ProcessMessages();
        EXPECT_TRUE(d.VakioRad->Enabled());
      }
      naytetty = d.EhtoKentta->Text();
      odotettu = t.Naytetty ? QString::fromLatin1(t.Naytetty) : KannanHakuriviAsText(d.Kanta(), QStringLiteral("K3"));
      luettava = d.EhtoKentta->Hint() == naytetty;
      if (&t == tapaukset) {
        EXPECT_TRUE(d.Widget()->grab().toImage().save(
            testsupport::RenderPath(QStringLiteral("lomake-ominaisuudet-verrattava.png"))));
      }
      QWidget* ok = d.Ok->Widget();
      realinput::Click(ok, ok->rect().center());
      Application->ProcessMessages();
      return d.ModalResult();
    });
    Ed->Sections()[0]->Items()[0]->EditKuvake()->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(naytetty, odotettu);
    EXPECT_TRUE(luettava) << "the hint follows the value shown";
    const QString tulos = Ed->Maaritys();
    EXPECT_EQ(tulos.contains(QStringLiteral(" FilterField K2\r\n")), t.Kentta) << tulos.toStdString();
    EXPECT_TRUE(tulos.contains(QStringLiteral(" FilterValue %1\r\n").arg(QString::fromLatin1(t.Tulos))))
        << tulos.toStdString();
  }
}

// "Haku" cancelled leaves the compared value as it was, and the radios
// with it: a constant goes on showing under "Vakio", the one OK stores.
TEST_F(LomakeOminaisuudetTest, ACancelledHakuKeepsTheValueItWouldStoreInView) {
  struct Tapaus {
    const char* Tallennettu;
    const char* Kirjoitettu;  // a constant typed first, nullptr none
    bool Vakio;               // the radio after the cancel
    const char* Naytetty;     // nullptr: the stored search line as text
    const char* Tulos;
  };
  const Tapaus tapaukset[] = {
      {"\"x\"", nullptr, true, "x", "\"x\""},
      {"\"x\"", "abc", true, "abc", "\"abc\""},
      {"K3", "abc", false, nullptr, "K3"},
  };
  Form->Show();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Tallennettu) + " / " + (t.Kirjoitettu ? t.Kirjoitettu : "-"));
    QString naytetty, odotettu;
    bool vakio = false, muokattava = false;
    const QString tulos = Muokattu(
        QStringLiteral("Field K12\n FilterField K2\n FilterValue %1\n").arg(QString::fromLatin1(t.Tallennettu)),
        [&](TLomakeFieldProperties& d) {
          Application->ProcessMessages();
          if (t.Kirjoitettu) {
            QWidget* r = d.VakioRad->Widget();
            realinput::Click(r, QPoint(6, r->height() / 2));
            Application->ProcessMessages();
            QWidget* e = d.EhtoKentta->Widget();
            realinput::Click(e, e->rect().center());
            Application->ProcessMessages();
            realinput::KeyIn(d.Widget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(t.Kirjoitettu));
            realinput::KeyIn(d.Widget(), Qt::Key_Tab);
            Application->ProcessMessages();
          }
          Haku(QStringLiteral("Valitse verrattavan kentän sisältö"), nullptr);
          QWidget* h = d.HakuRad->Widget();
          realinput::Click(h, QPoint(6, h->height() / 2));
          Application->ProcessMessages();
          naytetty = d.EhtoKentta->Text();
          odotettu = t.Naytetty ? QString::fromLatin1(t.Naytetty) : KannanHakuriviAsText(d.Kanta(), QStringLiteral("K3"));
          vakio = d.VakioRad->Checked();
          muokattava = !d.EhtoKentta->ReadOnly();
        });
    EXPECT_EQ(vakio, t.Vakio);
    EXPECT_EQ(muokattava, t.Vakio) << "a constant is typed, a search line chosen";
    EXPECT_EQ(naytetty, odotettu);
    EXPECT_TRUE(tulos.contains(QStringLiteral(" FilterValue %1\r\n").arg(QString::fromLatin1(t.Tulos))))
        << tulos.toStdString();
  }
}

// "Haku" and "Vakio" checked from the keyboard act as their clicks do: Haku
// opens the chooser of the compared value, Vakio makes the value editable.
// Tab stops only at the checked one of the pair; an arrow checks the other.
TEST_F(LomakeOminaisuudetTest, HakuAndVakioChosenWithTheKeyboard) {
  Form->Show();
  QString tulos = Muokattu(QStringLiteral("Field K12\n FilterField K2\n FilterValue \"x\"\n"),
                           [&](TLomakeFieldProperties& d) {
                             Application->ProcessMessages();
                             ASSERT_TRUE(d.VakioRad->Checked());
                             d.VakioRad->SetFocus();
                             Application->ProcessMessages();
                             Haku(QStringLiteral("Valitse verrattavan kentän sisältö"), "K4");
                             realinput::KeyIn(d.Widget(), Qt::Key_Down);
                             ASSERT_TRUE(d.HakuRad->Focused());
                             Application->ProcessMessages();
                             EXPECT_TRUE(d.HakuRad->Checked());
                             EXPECT_TRUE(d.EhtoKentta->ReadOnly());
                           });
  EXPECT_TRUE(tulos.contains(QStringLiteral(" FilterValue K4\r\n"))) << tulos.toStdString();
  tulos = Muokattu(QStringLiteral("Field K12\n FilterField K2\n FilterValue K3\n"), [&](TLomakeFieldProperties& d) {
    Application->ProcessMessages();
    ASSERT_TRUE(d.HakuRad->Checked());
    d.HakuRad->SetFocus();
    Application->ProcessMessages();
    realinput::KeyIn(d.Widget(), Qt::Key_Up);
    ASSERT_TRUE(d.VakioRad->Focused());
    Application->ProcessMessages();
    EXPECT_TRUE(d.VakioRad->Checked());
    EXPECT_FALSE(d.EhtoKentta->ReadOnly());
    realinput::KeyIn(d.Widget(), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(d.EhtoKentta->Focused());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    realinput::KeyIn(d.Widget(), Qt::Key_Tab);
    Application->ProcessMessages();
  });
  EXPECT_TRUE(tulos.contains(QStringLiteral(" FilterValue \"abc\"\r\n"))) << tulos.toStdString();
}

// "Vakio" clicked on a stored constant keeps it in view; a constant typed and
// the dialog closed at once from the edit, with Enter or Ctrl+S, is stored
// as typed.
TEST_F(LomakeOminaisuudetTest, AConstantConfirmedFromItsEditIsKept) {
  struct Tapaus {
    Qt::Key Nappain;
    Qt::KeyboardModifiers Muunnin;
  };
  Form->Show();
  for (const Tapaus& t : {Tapaus{Qt::Key_Return, {}}, Tapaus{Qt::Key_S, Qt::ControlModifier}}) {
    SCOPED_TRACE(t.Nappain);
    Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nField K12\n FilterField K2\n FilterValue \"x\"\n")));
    Script.ExpectModal(QStringLiteral("Tiedon ominaisuudet"), [&t](TCustomForm& f) {
      auto& d = dynamic_cast<TLomakeFieldProperties&>(f);
      Application->ProcessMessages();
      EXPECT_TRUE(d.VakioRad->Checked());
      QWidget* r = d.VakioRad->Widget();
      realinput::Click(r, QPoint(6, r->height() / 2));
      Application->ProcessMessages();
      EXPECT_EQ(d.EhtoKentta->Text(), QStringLiteral("x"));
      QWidget* w = d.EhtoKentta->Widget();
      realinput::Click(w, w->rect().center());
      Application->ProcessMessages();
      EXPECT_TRUE(d.EhtoKentta->Focused());
      realinput::KeyIn(d.Widget(), Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
      realinput::KeyIn(d.Widget(), t.Nappain, t.Muunnin);
      Application->ProcessMessages();
      return d.ModalResult();
    });
    Ed->Sections()[0]->Items()[0]->EditKuvake()->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Ed->Maaritys().mid(QStringLiteral("Section A\r\n").size()),
              Crlf(QStringLiteral("Field K12,S20\n FilterField K2\n FilterOperator =\n FilterValue \"abc\"\n"
                                  " LinkFormat K2&K3\n")));
  }
}

// A click on "Vain, jos ehto toteutuu" asks for the condition once.
TEST_F(LomakeOminaisuudetTest, AClickOnAConditionRadioAsksOnce) {
  Form->Show();
  const QString tulos = Muokattu(QStringLiteral("Field K2\n"), [&](TLomakeFieldProperties& d) {
    Application->ProcessMessages();
    Haku(QStringLiteral("Ehto tiedon tai kentän näkymiselle"), "K3=\"a\"");
    QWidget* w = d.LukuEhdollinen->Widget();
    realinput::Click(w, QPoint(6, w->height() / 2));
    Application->ProcessMessages();
    EXPECT_TRUE(d.LukuEhdollinen->Checked());
    EXPECT_TRUE(d.LukuEhto->Visible());
  });
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(tulos, Crlf(QStringLiteral("Field K2,S20\n ReadIf K3=\"a\"\n")));
}

// Defaults: a check field's as Yes or No; "Lisää aina oletusarvo" wins over
// "Oletusarvo heti lomakkeelle"; a slider of equal limits is none.
TEST_F(LomakeOminaisuudetTest, DefaultsAndSliders) {
  QString kylla;
  Form->Show();
  // The program's own Yes/No question: No focused while there is no default.
  const auto kysymys = [this](bool KyllaOletuksena, bool Kylla) {
    Script.ExpectModal(QStringLiteral("Kentän oletusarvo"), [=](TCustomForm& f) {
      auto& r = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_EQ(r.Viesti->Text(), QStringLiteral("Rastitaanko \"Kuljetusoppilas\" oletuksena lomakkeessa?"));
      EXPECT_EQ(r.Icon(), IDI_QUESTION);
      EXPECT_TRUE(r.Yes->Visible() && r.No->Visible() && !r.Cancel->Visible());
      EXPECT_EQ(r.ActiveControl(), KyllaOletuksena ? r.Yes : r.No);
      (Kylla ? r.Yes : r.No)->Click();
      return r.ModalResult();
    });
  };
  EXPECT_EQ(Muokattu(QStringLiteral("Field K10\n DefaultValue 1\n"),
                     [&](TLomakeFieldProperties& d) {
                       Application->ProcessMessages();
                       kylla = d.OletusPnl->Caption();
                       QWidget* p = d.OletusPnl->Widget();
                       kysymys(true, false);
                       realinput::Click(p, p->rect().center());
                       Application->ProcessMessages();
                       EXPECT_EQ(d.OletusPnl->Caption(), QStringLiteral("Ei"));
                       kysymys(false, true);
                       realinput::Click(p, p->rect().center());
                       Application->ProcessMessages();
                       d.OletusHeti->SetChecked(true);
                       d.OletusPakotaChk->SetChecked(true);
                       d.OletusPakotaChkClick(d.OletusPakotaChk);
                       EXPECT_FALSE(d.OletusHeti->Enabled());
                     }),
            Crlf(QStringLiteral("Field K10,S20\n DefaultValue 1\n DefaultMode 2\n")));
  EXPECT_EQ(kylla, QStringLiteral("Kyllä"));
  // A default of two fields shows them as the link view does: " & ".
  QString oletus, vihje;
  Muokattu(QStringLiteral("Field K2\n DefaultValue K2&K3\n"), [&](TLomakeFieldProperties& d) {
    oletus = d.OletusPnl->Caption();
    vihje = d.OletusPnl->Hint();
  });
  EXPECT_TRUE(oletus.contains(QStringLiteral(" && "))) << oletus.toStdString();
  EXPECT_FALSE(oletus.contains(QStringLiteral("&&&&"))) << oletus.toStdString();
  EXPECT_TRUE(vihje.contains(QStringLiteral(" & "))) << vihje.toStdString();

  struct Liuku {
    int Min, Max;
    const char* Tulos;
  };
  for (const Liuku& l : {Liuku{5, 5, "Field K31,S20\n"}, Liuku{7, 5, "Field K31,S20\n"},
                         Liuku{1, 5, "Field K31,S20\n UseSlider \n SliderMin 1\n SliderMax 5\n"}}) {
    SCOPED_TRACE(l.Tulos);
    EXPECT_EQ(Muokattu(QStringLiteral("Field K31\n"),
                       [&l](TLomakeFieldProperties& d) {
                         EXPECT_TRUE(d.SliderTab->TabVisible());
                         EXPECT_EQ(d.AsetuksetPCtrl->ActivePage(), d.OminaisuudetTab);
                         d.SliderChk->SetChecked(true);
                         d.SliderChkClick(d.SliderChk);
                         d.SliderMinEdit->SetText(QString::number(l.Min));
                         d.SliderMaxEdit->SetText(QString::number(l.Max));
                       }),
              Crlf(QString::fromLatin1(l.Tulos)));
  }
}

// A row of the multi-row defaults clicked and given a search line: the
// other rows keep their row numbers, also past an empty row.
TEST_F(LomakeOminaisuudetTest, ARowDefaultKeepsTheOtherRowsInPlace) {
  EXPECT_EQ(Muokattu(QStringLiteral("Field K15\nMultiDefaults1 K2\nMultiDefaults3 K4\n"),
                     [&](TLomakeFieldProperties& d) {
                       d.AsetuksetPCtrl->SetActivePage(d.MultiOletusTab);
                       Application->ProcessMessages();
                       ASSERT_NE(d.MultiOletusKnt(), nullptr);
                       TWinControl* rivi = d.MultiOletusKnt()->RowControl(0);
                       ASSERT_NE(rivi, nullptr);
                       Haku(QStringLiteral("Oletusarvo"), "K3");
                       realinput::Click(rivi->Widget(), rivi->Widget()->rect().center());
                       Application->ProcessMessages();
                     }),
            Crlf(QStringLiteral("Field K15,S20\nMultiDefaults1 K3\nMultiDefaults3 K4\n LinkFormat K2\n")));
}

// The groups: a cancelled condition goes back to the stored radio; a read
// condition "X", which the dialog cannot show, survives edits of other
// groups and goes only when its own group is changed.
TEST_F(LomakeOminaisuudetTest, ConditionGroupsKeepWhatTheUserDidNotChange) {
  EXPECT_EQ(Muokattu(QStringLiteral("Field K2\n ReadIf X\n"),
                     [&](TLomakeFieldProperties& d) {
                       EXPECT_FALSE(d.LukuSallittu->Checked());
                       Haku(QStringLiteral("Ehto tiedon tai kentän muuttamiselle"), "K3=\"a\"");
                       d.LukuSallittuMouseUp(d.MuutosEhdollinen);
                       EXPECT_TRUE(d.MuutosEhto->Visible());
                       Haku(QStringLiteral("Ehto tiedon tai kentän näkymiselle"), nullptr);
                       d.LukuSallittuMouseUp(d.LukuEhdollinen);
                       EXPECT_FALSE(d.LukuEhdollinen->Checked()) << "cancelled: back as stored";
                     }),
            Crlf(QStringLiteral("Field K2,S20\n ReadIf X\n WriteIf K3=\"a\"\n")));
  EXPECT_EQ(Muokattu(QStringLiteral("Field K2\n ReadIf X\n WriteIf X\n"),
                     [&](TLomakeFieldProperties& d) {
                       EXPECT_TRUE(d.MuutosKielletty->Checked());
                       d.LukuSallittuMouseUp(d.LukuSallittu);
                       d.LukuSallittuMouseUp(d.MuutosSallittu);
                     }),
            Crlf(QStringLiteral("Field K2,S20\n")));
  // Cancel changes nothing.
  EXPECT_EQ(Muokattu(QStringLiteral("Field K2\n ReadIf X\n"),
                     [&](TLomakeFieldProperties& d) { d.LukuSallittuMouseUp(d.LukuSallittu); }, false),
            Crlf(QStringLiteral("Field K2,S20\n ReadIf X\n")));
}

// A radio chosen with the keyboard is stored as one chosen with the mouse:
// Tab from the read group to the change group's checked radio, arrow keys
// (which check) to the radio, Space (changing nothing more), then Enter or
// a click on OK.
TEST_F(LomakeOminaisuudetTest, ARadioChosenWithTheKeyboardIsStored) {
  struct Tapaus {
    const char* Rivit;
    int Tab;   // Tab presses from the read group's chosen radio
    int Ylos;  // arrow presses then: up > 0, down < 0
    bool Enter;
    TRadioButton* TLomakeFieldProperties::*Valittu;
    const char* Tulos;
  };
  using D = TLomakeFieldProperties;
  const Tapaus tapaukset[] = {
      {"Field K2\n", 1, -1, true, &D::MuutosKielletty, "Field K2,S20\n WriteIf X\n"},
      {"Field K2\n WriteIf K3=\"a\"\n", 1, 2, false, &D::MuutosSallittu, "Field K2,S20\n"},
      {"Field K2\n ReadIf K3=\"a\"\n", 0, 1, true, &D::LukuSallittu, "Field K2,S20\n"},
  };
  Form->Show();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Rivit);
    Ed->SetMaaritys(Crlf(QStringLiteral("Section A\n") + QString::fromUtf8(t.Rivit)));
    Script.ExpectModal(QStringLiteral("Tiedon ominaisuudet"), [&t](TCustomForm& f) {
      auto& d = dynamic_cast<TLomakeFieldProperties&>(f);
      Application->ProcessMessages();
      (d.LukuEhdollinen->Checked() ? d.LukuEhdollinen : d.LukuSallittu)->SetFocus();
      Application->ProcessMessages();
      QWidget* ikkuna = d.Widget();
      for (int i = 0; i < t.Tab; ++i) realinput::KeyIn(ikkuna, Qt::Key_Tab);
      for (int i = 0; i < std::abs(t.Ylos); ++i) realinput::KeyIn(ikkuna, t.Ylos > 0 ? Qt::Key_Up : Qt::Key_Down);
      realinput::KeyIn(ikkuna, Qt::Key_Space);
      Application->ProcessMessages();
      EXPECT_TRUE((d.*t.Valittu)->Checked());
      EXPECT_TRUE((d.*t.Valittu)->Focused());
      if (t.Enter) {
        realinput::KeyIn(ikkuna, Qt::Key_Return);
      } else {
        realinput::Click(d.Ok->Widget(), QPoint(d.Ok->Width() / 2, d.Ok->Height() / 2));
      }
      Application->ProcessMessages();
      return d.ModalResult();
    });
    Ed->Sections()[0]->Items()[0]->EditKuvake()->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Ed->Maaritys().mid(QStringLiteral("Section A\r\n").size()), Crlf(QString::fromUtf8(t.Tulos)));
  }
}

// "Vain, jos ehto toteutuu" checked with the keyboard asks for the condition
// as a click does: the arrow that checks it opens the chooser at once, OK
// there keeps the condition, a cancel puts the group back as it was stored.
TEST_F(LomakeOminaisuudetTest, AConditionRadioChosenWithTheKeyboardAsksForTheCondition) {
  struct Tapaus {
    const char* Rivit;
    int Tab;    // Tab presses from the read group's chosen radio
    int Alas;   // Down presses then
    const char* Otsikko;
    const char* Ehto;  // the chooser's line on OK, nullptr: cancelled
    TRadioButton* TLomakeFieldProperties::*Valittu;
    const char* Tulos;
  };
  using D = TLomakeFieldProperties;
  const Tapaus tapaukset[] = {
      {"Field K2\n", 0, 1, "Ehto tiedon tai kentän näkymiselle", "K3=\"a\"", &D::LukuEhdollinen,
       "Field K2,S20\n ReadIf K3=\"a\"\n"},
      {"Field K2\n", 0, 1, "Ehto tiedon tai kentän näkymiselle", nullptr, &D::LukuSallittu, "Field K2,S20\n"},
      {"Field K2\n WriteIf X\n", 1, 1, "Ehto tiedon tai kentän muuttamiselle", nullptr, &D::MuutosKielletty,
       "Field K2,S20\n WriteIf X\n"},
      {"Field K2\n", 1, 2, "Ehto tiedon tai kentän muuttamiselle", "K3=\"b\"", &D::MuutosEhdollinen,
       "Field K2,S20\n WriteIf K3=\"b\"\n"},
  };
  Form->Show();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Rivit) + (t.Ehto ? t.Ehto : "(cancel)"));
    Ed->SetMaaritys(Crlf(QStringLiteral("Section A\n") + QString::fromUtf8(t.Rivit)));
    Script.ExpectModal(QStringLiteral("Tiedon ominaisuudet"), [&](TCustomForm& f) {
      auto& d = dynamic_cast<TLomakeFieldProperties&>(f);
      Application->ProcessMessages();
      d.LukuSallittu->SetFocus();
      Application->ProcessMessages();
      QWidget* ikkuna = d.Widget();
      for (int i = 0; i < t.Tab; ++i) realinput::KeyIn(ikkuna, Qt::Key_Tab);
      Haku(QString::fromUtf8(t.Otsikko), t.Ehto);
      for (int i = 0; i < t.Alas; ++i) realinput::KeyIn(ikkuna, Qt::Key_Down);
      Application->ProcessMessages();
      EXPECT_TRUE(Script.Done()) << "the chooser opened: " << Script.Report().toStdString();
      EXPECT_TRUE((d.*t.Valittu)->Checked());
      realinput::KeyIn(ikkuna, Qt::Key_Return);
      Application->ProcessMessages();
      return d.ModalResult();
    });
    Ed->Sections()[0]->Items()[0]->EditKuvake()->Click();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Ed->Maaritys().mid(QStringLiteral("Section A\r\n").size()), Crlf(QString::fromUtf8(t.Tulos)));
  }
}

// Whatever an item shows on the settings page stands whole under the tab,
// side by side with nothing it would cover: a help text's two boxes, a
// data item's character count and "Lihavoi", a field's row limit.
TEST_F(LomakeOminaisuudetTest, EachKindsSettingsFitThePageUnderTheTab) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nData K2\nText Ohje\nField K2\nField K15\n")));
  const QStringList lajit{"data", "help text", "field", "field of several rows"};
  for (int i = 0; i < lajit.size(); ++i) {
    SCOPED_TRACE(lajit[i].toStdString());
    Muokkaa(Ed->Sections()[0]->Items()[static_cast<size_t>(i)], QStringLiteral("Tiedon ominaisuudet"),
            [i](TLomakeFieldProperties& d) {
              Application->ProcessMessages();
              TPanel* sivu = d.PropFrame;
              std::vector<TRect> nakyvat;
              for (int k = 0; k < sivu->ControlCount(); ++k) {
                TControl* c = sivu->Controls(k);
                if (!c->Visible()) continue;
                const TRect r = c->BoundsRect();
                EXPECT_GE(r.Top, 0) << c->Name().toStdString();
                EXPECT_LE(r.Bottom, sivu->ClientHeight()) << c->Name().toStdString();
                EXPECT_LE(r.Right, sivu->ClientWidth()) << c->Name().toStdString();
                for (const TRect& m : nakyvat)
                  EXPECT_FALSE(r.Left < m.Right && m.Left < r.Right && r.Top < m.Bottom && m.Top < r.Bottom)
                      << c->Name().toStdString() << " covers another";
                nakyvat.push_back(r);
              }
              if (i == 1) {
                EXPECT_TRUE(d.NoPrint->Visible());
                EXPECT_TRUE(d.Boldaa->Visible());
              }
              if (i == 3) {
                EXPECT_TRUE(d.DenyMoniriviAdd->Visible());
              }
            });
  }
}

// What each kind shows: a section its name and two condition groups; a
// data item its name, a text item none; both bold and no defaults.
TEST_F(LomakeOminaisuudetTest, EachKindShowsItsOwnSettings) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nData K2\nText Ohje\nField K2\n")));
  TLomakeSection* s = Ed->Sections()[0];
  Muokkaa(s, QStringLiteral("Lomakkeen osion ominaisuudet"), [](TLomakeFieldProperties& d) {
    EXPECT_TRUE(d.LukuFrame->Visible());
    EXPECT_TRUE(d.MuutosFrame->Visible());
    EXPECT_FALSE(d.ToimeenpanoFrame->Visible());
    EXPECT_FALSE(d.ValintaFrame->Visible());
    EXPECT_FALSE(d.OletusPnl->Visible());
    EXPECT_FALSE(d.PakollinenChk->Visible());
    EXPECT_FALSE(d.Kopioitava->Visible());
    EXPECT_TRUE(d.NimiEdit->Visible());
    EXPECT_EQ(d.Nimi(), QStringLiteral("A"));
    d.SetNimi(QStringLiteral("Uusi nimi"));
  });
  EXPECT_TRUE(Ed->Maaritys().startsWith(QStringLiteral("Section Uusi nimi\r\n")));
  struct Laji {
    size_t Item;
    bool Nimi, Lihavoi, Oletus, Muutos, NoPrint, MerkkiLkm;
  };
  for (const Laji& l : {Laji{0, true, true, false, false, false, true}, Laji{1, false, true, false, false, true, false},
                        Laji{2, true, false, true, true, false, false}}) {
    SCOPED_TRACE(l.Item);
    Muokkaa(s->Items()[l.Item], QStringLiteral("Tiedon ominaisuudet"), [&l](TLomakeFieldProperties& d) {
      EXPECT_EQ(d.NimiEdit->Visible(), l.Nimi);
      EXPECT_EQ(d.Boldaa->Visible(), l.Lihavoi);
      EXPECT_EQ(d.OletusPnl->Visible(), l.Oletus);
      EXPECT_EQ(d.MuutosFrame->Visible(), l.Muutos);
      EXPECT_EQ(d.NoPrint->Visible(), l.NoPrint);
      EXPECT_EQ(d.MerkkiLkmChk->Visible(), l.MerkkiLkm);
      EXPECT_FALSE(d.ToimeenpanoFrame->Visible()) << "only decisions carry fields over";
      if (l.Lihavoi) d.Boldaa->SetChecked(true);
      if (l.Item == 0) d.SetNimi(QStringLiteral("Nimi \"a\",X"));
    });
  }
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Section Uusi nimi\nData K2,\"N:Nimi 'a',X\"\n Style B\nText Ohje\n Style B\n"
                                                "Field K2,S20\n")));
  // The name the field has is no alias.
  Muokkaa(s->Items()[2], QStringLiteral("Tiedon ominaisuudet"),
          [](TLomakeFieldProperties& d) { d.SetNimi(QStringLiteral("Sukunimi")); });
  EXPECT_EQ(s->Items()[2]->SubControl()->Caption(), QStringLiteral("Sukunimi"));
  EXPECT_TRUE(Ed->Maaritys().endsWith(QStringLiteral("Field K2,S20\r\n")));
}

// The dialog of a field item as the user sees it: the groups the field
// has no use for give their room up, and it cannot be made smaller.
TEST_F(LomakeOminaisuudetTest, TheDialogOfAFieldAsTheUserSeesIt) {
  ASSERT_EQ(ScreenPixels(), 96);
  Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nField K20\n ReadIf K2=\"a\"\n")));
  Muokkaa(Ed->Sections()[0]->Items()[0], QStringLiteral("Tiedon ominaisuudet"), [](TLomakeFieldProperties& d) {
    d.Font()->SetName(QStringLiteral("DejaVu Sans"));
    Application->ProcessMessages();
    const QImage kuva = d.Widget()->grab().toImage();
    ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("lomake-ominaisuudet-96dpi.png"))));
    EXPECT_FALSE(d.ToimeenpanoFrame->Visible());
    EXPECT_FALSE(d.ValintaFrame->Visible());
    // 663 less the two hidden groups and their gaps.
    EXPECT_EQ(d.ClientHeight(), 663 - (96 + 4) - (150 + 6));
    EXPECT_EQ(d.AsetuksetPCtrl->Top(), d.MuutosFrame->Top() + d.MuutosFrame->Height() + 4);
    EXPECT_EQ(d.Constraints().MinHeight(), d.Height());
    EXPECT_EQ(d.Constraints().MinWidth(), d.Width());
    EXPECT_TRUE(d.LukuEhdollinen->Checked());
    EXPECT_TRUE(d.LukuEhto->Visible());
    EXPECT_TRUE(d.MerkkijaMaxEdit->Visible()) << "a memo field";
    const auto vari = [&](TControl* c, int x, int y) {
      const TPoint p = c->ClientToParent(TPoint(x, y), &d);
      return kuva.pixelColor(p.X, p.Y).rgb() & 0xFFFFFF;
    };
    EXPECT_EQ(vari(d.LukuEhto, d.LukuEhto->Width() - 6, d.LukuEhto->Height() / 2), 0xFFFFFFu) << "the white condition";
    bool kirjaimia = false;
    for (int x = 4; x < 120 && !kirjaimia; ++x)
      for (int y = 3; y < 18 && !kirjaimia; ++y) kirjaimia = qGray(vari(d.LukuEhto, x, y)) < 110;
    EXPECT_TRUE(kirjaimia) << "the condition as text";
  });
}

// Without the name controls the character count takes their place; the
// number edits drop other keys; Ctrl+S closes the dialog as OK does.
TEST_F(LomakeOminaisuudetTest, TheCharacterCountAndTheSaveKey) {
  TLomakeFieldProperties d(nullptr);
  const int ylin = d.NimiLabel->Top();
  d.NimiLabel->SetVisible(false);
  d.NimiEdit->SetVisible(false);
  d.ShowMerkkiLkmRajaus();
  for (TControl* c : std::initializer_list<TControl*>{d.MerkkiLkmChk, d.MerkkiLkmEdit, d.MerkkiLkmLbl}) {
    EXPECT_TRUE(c->Visible());
    EXPECT_EQ(c->Top(), ylin);
  }
  EXPECT_FALSE(d.MerkkiLkmEdit->Enabled());
  d.MerkkiLkmChk->SetChecked(true);
  d.MerkkiLkmChkClick(d.MerkkiLkmChk);
  EXPECT_TRUE(d.MerkkiLkmEdit->Enabled());
  d.MerkkiLkmEdit->SetText(QStringLiteral("x"));
  EXPECT_EQ(d.MerkkiLkm(), -1) << "no number";
  d.MerkkiLkmEdit->SetText(QStringLiteral("12"));
  EXPECT_EQ(d.MerkkiLkm(), 12);
  // The slider limits take digits, the minus sign and the editing keys;
  // the row limit digits and control keys.
  const auto paasee = [](TEdit* E, QChar K) {
    E->OnKeyPress(E, K);
    return !K.isNull();
  };
  for (const QChar k : {QChar(u'7'), QChar(u'-'), QChar(8), QChar(13), QChar(24), QChar(3), QChar(22)})
    EXPECT_TRUE(paasee(d.SliderMinEdit, k)) << int(k.unicode());
  for (const QChar k : {QChar(u'a'), QChar(u'+'), QChar(u' '), QChar(1)}) EXPECT_FALSE(paasee(d.SliderMaxEdit, k)) << int(k.unicode());
  EXPECT_TRUE(paasee(d.MaxRowsEdit, QChar(u'4')));
  EXPECT_FALSE(paasee(d.MaxRowsEdit, QChar(u'-')));
  // Ctrl+S is OK.
  EXPECT_TRUE(d.IsShortCut(TVirtualKey('S'), TShiftState{ssCtrl}));
  EXPECT_EQ(d.ModalResult(), mrOk);
}

// The decisions' forms: a field with a counterpart in the student register
// may be carried over, for a user with right 8 of the decisions.
class LomakeToimeenpanoTest : public LomakeOminaisuudetTest {
 protected:
  void AsennaPalvelimelle() override {
    std::vector<fakeserver::TFakeKentta> kentat;
    const auto kentta = [&kentat](int32_t Nro, const char* Nimi) {
      fakeserver::TFakeKentta k;
      k.Numero = Nro;
      k.Nimi = k.SvNimi = k.EnNimi = QString::fromUtf8(Nimi);
      kentat.push_back(k);
    };
    kentta(3, "Päätös");      // the students have a field 3, but it is no counterpart
    kentta(17, "Huomautus");  // carried over to field 178
    kentta(45, "Lisätieto");  // carried over to field 45
    Store().Put(QStringLiteral("OppPaatokset"), 0, fakeserver::FakeNollaKortti(kentat));
  }
};

TEST_F(LomakeToimeenpanoTest, OnlyFieldsWithACounterpartForAUserWithRightEight) {
  struct Tapaus {
    const char* Kanta;
    int32_t Kentta;
    const char* Oikeudet;
    bool Naytetty;
  };
  const Tapaus tapaukset[] = {
      {"OppPaatokset", 45, "\x01\x08", true},  {"OppPaatokset", 17, "\x01\x08", true},
      {"OppPaatokset", 3, "\x01\x08", false},  {"OppPaatokset", 45, "\x01\x02", false},
      {"OppHenk", 480, "\x01\x08", false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(QStringLiteral("%1 K%2 %3").arg(QString::fromLatin1(t.Kanta)).arg(t.Kentta).arg(t.Naytetty).toStdString());
    KayttajaOikeuksin("opppaatokset", QByteArray(t.Oikeudet));
    Ed->SetKanta(FKannat.FindRekByName(QString::fromLatin1(t.Kanta)));
    ASSERT_NE(Ed->Kanta(), nullptr);
    ASSERT_NE(SelkarKentat()->Kentta(Ed->Kanta(), t.Kentta), nullptr);
    const QString rivi = QStringLiteral("Field K%1,S20\n").arg(t.Kentta);
    const QString tulos = Muokattu(rivi, [&t](TLomakeFieldProperties& d) {
      EXPECT_EQ(d.ToimeenpanoFrame->Visible(), t.Naytetty);
      if (!t.Naytetty) return;
      // Under the change group, the selection group's room given up.
      EXPECT_EQ(d.ToimeenpanoFrame->Top(), d.MuutosFrame->Top() + d.MuutosFrame->Height() + 4);
      EXPECT_EQ(d.AsetuksetPCtrl->Top(), d.ToimeenpanoFrame->Top() + d.ToimeenpanoFrame->Height() + 4);
      if (t.Kentta == 45) {
        d.Font()->SetName(QStringLiteral("DejaVu Sans"));
        Application->ProcessMessages();
        EXPECT_TRUE(d.Widget()->grab().toImage().save(testsupport::RenderPath(QStringLiteral("lomake-toimeenpano-96dpi.png"))));
      }
      // Stored empty: never carried over, until "Aina" is chosen.
      EXPECT_TRUE(d.ToimeenpanoEiKoskaan->Checked());
      d.LukuSallittuMouseUp(d.ToimeenpanoAina);
    });
    EXPECT_EQ(tulos, Crlf(rivi + (t.Naytetty ? QStringLiteral(" UpdateToStudentIf X\n") : QString())));
  }
}

// A group stored as "X" ("Kielletty", "Aina" or the read group's own "X"):
// "Vain, jos ehto toteutuu" clicked opens the chooser on that value, which
// holds no condition, and OK on it without one leaves no condition: the
// group goes to its first radio.
TEST_F(LomakeToimeenpanoTest, AConditionClickedOnXAndConfirmedEmptyTakesTheFirstRadio) {
  struct Tapaus {
    const char* Rivi;
    const char* Otsikko;
    TRadioButton* TLomakeFieldProperties::*Klikattu;
    TRadioButton* TLomakeFieldProperties::*Valittu;
  };
  using D = TLomakeFieldProperties;
  const Tapaus tapaukset[] = {
      {" WriteIf X\n", "Ehto tiedon tai kentän muuttamiselle", &D::MuutosEhdollinen, &D::MuutosSallittu},
      {" UpdateToStudentIf X\n", "Ehto kentän päivitykselle", &D::ToimeenpanoEhdollisesti, &D::ToimeenpanoEiKoskaan},
      {" ReadIf X\n", "Ehto tiedon tai kentän näkymiselle", &D::LukuEhdollinen, &D::LukuSallittu},
  };
  KayttajaOikeuksin("opppaatokset", QByteArray("\x01\x08"));
  Ed->SetKanta(FKannat.FindRekByName(QStringLiteral("OppPaatokset")));
  ASSERT_NE(Ed->Kanta(), nullptr);
  Form->Show();
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    bool kysytty = false;
    QString esitetty = QStringLiteral("?");
    const QString tulos = Muokattu(QStringLiteral("Field K45,S20\n") + QString::fromUtf8(t.Rivi),
                                   [&](TLomakeFieldProperties& d) {
                                     Application->ProcessMessages();
                                     ASSERT_TRUE(d.ToimeenpanoFrame->Visible());
                                     Script.ExpectModal(QString::fromUtf8(t.Otsikko), [&](TCustomForm& f) {
                                       kysytty = true;
                                       auto& h = dynamic_cast<TCustomHakuruutu&>(f);
                                       esitetty = h.HakuRivi();
                                       realinput::Click(h.Ok->Widget(), h.Ok->Widget()->rect().center());
                                       Application->ProcessMessages();
                                       return h.ModalResult();
                                     });
                                     QWidget* w = (d.*t.Klikattu)->Widget();
                                     realinput::Click(w, QPoint(6, w->height() / 2));
                                     Application->ProcessMessages();
                                     EXPECT_TRUE((d.*t.Valittu)->Checked());
                                   });
    EXPECT_TRUE(kysytty);
    EXPECT_EQ(esitetty, QString()) << "\"X\" is no condition";
    EXPECT_EQ(tulos, Crlf(QStringLiteral("Field K45,S20\n")));
  }
}

}  // namespace
