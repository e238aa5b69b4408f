#include "controls/kysyrivi.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>

#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "support/KayttajanSyote.h"

namespace {

TKysyNimi& AsQuestion(TCustomForm& f) { return dynamic_cast<TKysyNimi&>(f); }

// The line left as the user leaves it.
void LeaveLine(TKysyNimi& q) { static_cast<TWinControl*>(q.Rivi)->DoExit(); }

class KysyRiviTest : public ::testing::Test {
 protected:
  ~KysyRiviTest() override {
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    Application->ProcessMessages();
  }
  // The question answered by typing text and pressing Enter.
  void Answer(const QString& caption, const QString& text) {
    script.ExpectModal(caption, [text](TCustomForm& f) {
      TKysyNimi& q = AsQuestion(f);
      q.Rivi->SetText(text);
      SendKey(q.Rivi, VK_RETURN);
      return q.ModalResult();
    });
  }
  TInteractionScript script;
};

TEST_F(KysyRiviTest, AskTextGivesTheLineOnlyWhenAccepted) {
  QString text = QStringLiteral("Vanha");
  script.ExpectModal(QStringLiteral("Ryhmän nimi"), [](TCustomForm& f) {
    TKysyNimi& q = AsQuestion(f);
    EXPECT_EQ(q.Rivi->Text(), QStringLiteral("Vanha"));
    EXPECT_EQ(q.Ok->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(q.Hylkaa->Caption(), QStringLiteral("Hylkää"));
    EXPECT_FALSE(q.TekstiPnl->Visible());
    q.Rivi->SetText(QStringLiteral("Uusi"));
    SendKey(q.Rivi, VK_ESCAPE);
    return q.ModalResult();
  });
  EXPECT_FALSE(AskText(QStringLiteral("Ryhmän nimi"), text));
  EXPECT_EQ(text, QStringLiteral("Vanha"));

  Answer(QStringLiteral("Ryhmän nimi"), QStringLiteral("Uusi"));
  EXPECT_TRUE(AskText(QStringLiteral("Ryhmän nimi"), text));
  EXPECT_EQ(text, QStringLiteral("Uusi"));
}

TEST_F(KysyRiviTest, ExplanationSitsAboveTheLineAndTheFormGrows) {
  TKysyNimi q;
  const int base = q.ClientHeight();
  const int okTop = q.Ok->Top();
  q.SetKysymys(QStringLiteral("Ensimmäinen rivi\r\nToinen rivi"));
  EXPECT_TRUE(q.TekstiPnl->Visible());
  EXPECT_EQ(q.ClientHeight() - base, q.TekstiPnl->Height());
  EXPECT_EQ(q.Ok->Top() - okTop, q.TekstiPnl->Height()) << "the buttons moved down";
  EXPECT_EQ(q.Rivi->Top() + q.Rivi->Height(), q.Ok->Top() - 4) << "the line sits right above them";
  EXPECT_GE(q.Rivi->Top(), q.TekstiPnl->Top() + q.TekstiPnl->Height());

  q.ShowDatePicker(true);
  q.ShowOptionalBtn([](QString&, int) { return QString(); }, 0);
  EXPECT_EQ(q.OptionalBtn->Left() + q.OptionalBtn->Width(), q.Hylkaa->Left() + q.Hylkaa->Width());
  EXPECT_EQ(q.SelectDate->Left() + q.SelectDate->Width(), q.OptionalBtn->Left() - 2);
  EXPECT_EQ(q.Rivi->Left() + q.Rivi->Width(), q.SelectDate->Left() - 2);
  EXPECT_EQ(q.OptionalBtn->Hint(), QStringLiteral("Valitse vertailutietona käytettävä kenttä"));
  EXPECT_EQ(q.OptionValue(), -1);
  q.ShowOptionChk(QStringLiteral("Myös vanhat"), 1);
  EXPECT_EQ(q.OptionValue(), 1);
  EXPECT_LT(q.OptioChk->Top() + q.OptioChk->Height(), q.Ok->Top());
  EXPECT_LT(q.Rivi->Top() + q.Rivi->Height(), q.OptioChk->Top() + 1);

  q.SetPassWord(true);
  EXPECT_EQ(q.Rivi->PasswordChar(), QLatin1Char('*'));
  q.SetPassWord(false);
  EXPECT_TRUE(q.Rivi->PasswordChar().isNull());
}

// An explanation wider than the line takes as many lines of height as the
// memo wraps it to, not one per paragraph.
TEST_F(KysyRiviTest, AWrappedExplanationGetsTheHeightOfItsLines) {
  TKysyNimi lyhyt;
  lyhyt.SetKysymys(QStringLiteral("Yksi rivi"));
  const int yksi = lyhyt.TekstiPnl->Height();
  TKysyNimi q;
  q.SetKysymys(QStringLiteral("Tämä selitys on niin pitkä, ettei se mahdu yhdelle riville vaan jatkuu seuraavalle "
                              "ja vielä sitäkin seuraavalle riville, kun muistio rivittää sen sanoittain."));
  EXPECT_GE(q.TekstiPnl->Height(), 2 * (yksi - 4) + 4) << "one line of height per wrapped line";
  QPlainTextEdit* m = qobject_cast<QPlainTextEdit*>(q.TekstiMemo->Widget());
  ASSERT_NE(m, nullptr);
  q.Show();
  Application->ProcessMessages();
  EXPECT_LE(m->document()->size().height() * m->fontMetrics().lineSpacing(),
            q.TekstiPnl->Height() + m->fontMetrics().lineSpacing())
      << "the wrapped text fits";
}

TEST_F(KysyRiviTest, DateShortcutsExpandWhenTheLineIsLeft) {
  const struct {
    const char* typed;
    QString want;
  } cases[] = {
      {"t", DateToPvmText(Date())},
      {"T+7", DateToPvmText(Date() + 7)},
      {"T -1", DateToPvmText(Date() - 1)},
      {"T+x", QString()},
      {"12.3.2024", QStringLiteral("12.3.2024")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TKysyNimi q;
    q.ShowDatePicker(true);
    q.Rivi->SetText(QString::fromUtf8(c.typed));
    LeaveLine(q);
    EXPECT_EQ(q.Rivi->Text(), c.want);
  }
  TKysyNimi plain;
  plain.Rivi->SetText(QStringLiteral("t"));
  LeaveLine(plain);
  EXPECT_EQ(plain.Rivi->Text(), QStringLiteral("t")) << "only in date mode";
}

TEST_F(KysyRiviTest, AskDateWarnsAboutABadDateAndGivingUpRestoresTheText) {
  QString text = QStringLiteral("1.1.2020");
  Answer(QStringLiteral("Alkupäivä"), QStringLiteral("31.2.2024"));
  script.ExpectModal(QStringLiteral("Virheellinen päivämäärä"), [](TCustomForm& f) {
    auto& r = dynamic_cast<TOptionRequForm&>(f);
    EXPECT_TRUE(r.Viesti->Text().contains(QStringLiteral("Haluatko Jatkaa?")));
    r.No->Click();
    return r.ModalResult();
  });
  EXPECT_FALSE(AskDate(QStringLiteral("Alkupäivä"), text));
  EXPECT_EQ(text, QStringLiteral("1.1.2020"));

  // Yes asks again with the text as typed; a good date is normalised.
  Answer(QStringLiteral("Alkupäivä"), QStringLiteral("x.y"));
  script.ExpectModal(QStringLiteral("Virheellinen päivämäärä"), [](TCustomForm& f) {
    auto& r = dynamic_cast<TOptionRequForm&>(f);
    r.Yes->Click();
    return r.ModalResult();
  });
  script.ExpectModal(QStringLiteral("Alkupäivä"), [](TCustomForm& f) {
    TKysyNimi& q = AsQuestion(f);
    EXPECT_EQ(q.Rivi->Text(), QStringLiteral("x.y"));
    EXPECT_TRUE(q.SelectDate->Visible());
    q.Rivi->SetText(QStringLiteral("1.2.24"));
    q.Ok->Click();
    return q.ModalResult();
  });
  EXPECT_TRUE(AskDate(QStringLiteral("Alkupäivä"), text));
  EXPECT_EQ(text, QStringLiteral("01.02.2024"));

  Answer(QStringLiteral("Alkupäivä"), QString());
  EXPECT_TRUE(AskDate(QStringLiteral("Alkupäivä"), text));
  EXPECT_EQ(text, QString()) << "an empty date is accepted";
}

TEST_F(KysyRiviTest, AskNumberLetsOnlyNumberCharactersThrough) {
  QString text;
  script.ExpectModal(QStringLiteral("Määrä"), [](TCustomForm& f) {
    TKysyNimi& q = AsQuestion(f);
    for (const QChar ch : QStringLiteral("a-1,2.5x")) SendChar(q.Rivi, ch);
    SendKey(q.Rivi, VK_RETURN);
    return q.ModalResult();
  });
  EXPECT_TRUE(AskNumber(QStringLiteral("Määrä"), QString(), text));
  EXPECT_EQ(text, QStringLiteral("-1,2.5"));
}

TEST_F(KysyRiviTest, CheckBoxAndSearchButtonShapeTheOptionResult) {
  // The check box checked: its value goes first.
  QString text;
  QByteArray opt;
  script.ExpectModal(QStringLiteral("Haku"), [](TCustomForm& f) {
    TKysyNimi& q = AsQuestion(f);
    EXPECT_TRUE(q.OptioChk->Checked());
    q.Ok->Click();
    return q.ModalResult();
  });
  EXPECT_TRUE(AskTextOptions(QStringLiteral("Haku"), text, opt, nullptr, QString(), false, nullptr, 0,
                             QStringLiteral("Tarkka"), 1, false));
  EXPECT_EQ(opt, QByteArray("\x01\x00", 2));

  // A field picked with the search button, for Tyyppi 0 and 4.
  int calls = 0;
  const TOnHakuruutuBtnClick pick = [&](QString& shown, int tyyppi) {
    ++calls;
    EXPECT_TRUE(shown.isEmpty());
    shown = QStringLiteral("Syntymäaika");
    return tyyppi == 9 ? shown : QStringLiteral("F123");
  };
  const struct {
    int tyyppi;
    QByteArray want;
  } cases[] = {{0, "F123"}, {4, "#OPTF123"}, {9, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tyyppi);
    script.ExpectModal(QStringLiteral("Vertailu"), [](TCustomForm& f) {
      TKysyNimi& q = AsQuestion(f);
      EXPECT_TRUE(q.OptionalBtn->Visible());
      q.OptionalBtn->Click();
      EXPECT_EQ(q.Rivi->Text(), QStringLiteral("Syntymäaika"));
      q.Ok->Click();
      return q.ModalResult();
    });
    EXPECT_TRUE(AskTextOptions(QStringLiteral("Vertailu"), text, opt, nullptr, QString(), false, pick, c.tyyppi,
                               QString(), -1, false));
    EXPECT_EQ(opt, c.want) << "a value equal to the shown text records no option";
    EXPECT_EQ(text, QStringLiteral("Syntymäaika"));
  }
  EXPECT_EQ(calls, 3);
}

TEST_F(KysyRiviTest, AskDateOptionsTakesAComparisonFieldInsteadOfADate) {
  QString text = QStringLiteral("1.1.2020");
  QByteArray opt;
  const TOnHakuruutuBtnClick pick = [](QString& shown, int tyyppi) {
    EXPECT_EQ(tyyppi, 4);
    shown = QStringLiteral("Alkupvm");
    return QStringLiteral("K55");
  };
  script.ExpectModal(QStringLiteral("Päivä"), [](TCustomForm& f) {
    TKysyNimi& q = AsQuestion(f);
    q.OptionalBtn->Click();
    q.OptioChk->SetChecked(true);
    q.Ok->Click();
    return q.ModalResult();
  });
  EXPECT_TRUE(AskDateOptions(QStringLiteral("Päivä"), text, opt, nullptr, QString(), pick, QStringLiteral("Ja aiemmat"),
                             0));
  EXPECT_EQ(text, QStringLiteral("K55"));
  EXPECT_EQ(opt, QByteArray("\x01\x00#OPTK55", 9));

  // Without a check box the answer's own bytes stay whole.
  script.ExpectModal(QStringLiteral("Päivä"), [](TCustomForm& f) {
    TKysyNimi& q = AsQuestion(f);
    q.OptionalBtn->Click();
    q.Ok->Click();
    return q.ModalResult();
  });
  EXPECT_TRUE(AskDateOptions(QStringLiteral("Päivä"), text, opt, nullptr, QString(), pick, QString(), 0));
  EXPECT_EQ(text, QStringLiteral("K55"));
  EXPECT_EQ(opt, QByteArray("#OPTK55"));

  // A date typed over the pick is the answer; the pick is forgotten.
  script.ExpectModal(QStringLiteral("Päivä"), [](TCustomForm& f) {
    TKysyNimi& q = AsQuestion(f);
    syote::Klikkaa(q.OptionalBtn);
    EXPECT_EQ(q.Rivi->Text(), QStringLiteral("Alkupvm"));
    syote::Kirjoita(q.Rivi, QStringLiteral("2.2.2021"));
    syote::Klikkaa(q.Ok);
    return q.ModalResult();
  });
  EXPECT_TRUE(AskDateOptions(QStringLiteral("Päivä"), text, opt, nullptr, QString(), pick, QString(), 0));
  EXPECT_EQ(text, QStringLiteral("02.02.2021"));
  EXPECT_EQ(opt, QByteArray());
}

TEST_F(KysyRiviTest, CheckListModeSizesTheListAndReturnsTheCheckedNumbers) {
  const struct {
    int items;
    int heights;
  } sizes[] = {{3, 4}, {25, 10}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.items);
    TPikaHakuOsumat lista;
    for (int i = 1; i <= s.items; ++i) lista.push_back({i * 10, QStringLiteral("Kohta %1").arg(i, 2, 10, QLatin1Char('0'))});
    QByteArray rastitut = SmallIntToRaw(20) + SmallIntToRaw(999) + SmallIntToRaw(10);
    script.ExpectModal(QStringLiteral("Valitse"), [&](TCustomForm& f) {
      TKysyNimi& q = AsQuestion(f);
      TNumCheckListBox* l = q.CheckLista();
      EXPECT_FALSE(q.Rivi->Visible());
      EXPECT_EQ(l->Height(), l->ItemHeight() * s.heights);
      EXPECT_EQ(l->Width(), 350);
      EXPECT_EQ(q.ClientWidth(), 350);
      EXPECT_TRUE(l->Checked(l->FindIndex(10)));
      EXPECT_TRUE(l->Checked(l->FindIndex(20)));
      EXPECT_EQ(q.LineText(), QString());
      l->SetChecked(l->FindIndex(20), false);
      l->SetChecked(l->FindIndex(30), true);
      q.Ok->Click();
      return q.ModalResult();
    });
    EXPECT_TRUE(AskCheckList(lista, rastitut, nullptr, QStringLiteral("Valitse")));
    EXPECT_EQ(rastitut, SmallIntToRaw(10) + SmallIntToRaw(30));
    EXPECT_EQ(lista[0].Nimi, QStringLiteral("Kohta 01")) << "the caller's list keeps its texts";
  }
}

TEST_F(KysyRiviTest, SuljeClosesTheQuestionUnanswered) {
  QString text = QStringLiteral("a");
  script.ExpectModal(QStringLiteral("Nimi"), [](TCustomForm& f) {
    TKysyNimi& q = AsQuestion(f);
    q.Rivi->SetText(QStringLiteral("b"));
    q.Sulje();
    return q.ModalResult();
  });
  EXPECT_FALSE(AskText(QStringLiteral("Nimi"), text));
  EXPECT_EQ(text, QStringLiteral("a"));
}

}  // namespace

namespace {

TEST_F(KysyRiviTest, CalendarButtonStartsAtTheTypedDateAndWritesTheChosenOne) {
  QString text;
  script.ExpectModal(QStringLiteral("Päättymispäivä"), [this](TCustomForm& f) {
    TKysyNimi& q = AsQuestion(f);
    q.Rivi->SetText(QStringLiteral("5.3.25"));
    script.ExpectModal(QStringLiteral("Kalenteri"), [&q](TCustomForm&) {
      TCalendarFrm* cal = q.CalendarDlg();
      EXPECT_EQ(q.Rivi->Text(), QStringLiteral("05.03.2025")) << "normalised before the calendar opens";
      EXPECT_EQ(cal->Calendar()->Date(), EncodeDate(2025, 3, 5));
      cal->Calendar()->SetDate(EncodeDate(2025, 3, 9));
      cal->OkBtn->Click();
      return cal->ModalResult();
    });
    q.SelectDate->Click();
    EXPECT_EQ(q.Rivi->Text(), QStringLiteral("09.03.2025"));
    q.Ok->Click();
    return q.ModalResult();
  });
  EXPECT_TRUE(AskDate(QStringLiteral("Päättymispäivä"), text));
  EXPECT_EQ(text, QStringLiteral("09.03.2025"));
}

}  // namespace
