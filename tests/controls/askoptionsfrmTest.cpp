#include "controls/askoptionsfrm.h"

#include <gtest/gtest.h>

#include <memory>

#include "controls/LargeFonts.h"
#include "controls/skctrlsEdit.h"
#include "platform/DateTime.h"
#include "platform/Exceptions.h"
#include "platform/Interaction.h"
#include "platform/StringList.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

namespace {

class AskOptionTest : public ::testing::Test {
 protected:
  ~AskOptionTest() override {
    Application->ProcessMessages();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  TInteractionScript script;
};

// Shows the dialog through the layer; the step acts as the user does.
int AskShow(TInteractionScript& script, TAskOptionFrm& f, std::function<void(TAskOptionFrm&)> step) {
  script.ExpectModal(f.Caption(), [step](TCustomForm& form) {
    auto& d = dynamic_cast<TAskOptionFrm&>(form);
    step(d);
    return d.ModalResult();
  });
  return f.ShowModal();
}

TEST_F(AskOptionTest, DefaultsAtShowTime) {
  struct Case {
    const char* name;
    std::vector<std::pair<bool, bool>> options;  // enabled, checked
    int expected;
  } cases[] = {
      {"no default: first enabled", {{false, false}, {true, false}, {true, false}}, 1},
      {"disabled and checked is no default", {{false, true}, {true, false}, {true, false}}, 1},
      {"two checked: the first wins", {{true, false}, {true, true}, {true, true}}, 1},
      {"last checked", {{true, false}, {true, false}, {true, true}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TAskOptionFrm f;
    f.SetListCaption(QStringLiteral("Oppilaat"));
    for (size_t i = 0; i < c.options.size(); ++i)
      f.AddListItem(QStringLiteral("Vaihtoehto %1").arg(i), c.options[i].first, c.options[i].second);
    EXPECT_EQ(AskShow(script, f, [](TAskOptionFrm& d) { d.OkBtn->Click(); }), mrOk);
    EXPECT_EQ(f.Result(), c.expected);
    EXPECT_EQ(f.OkBtn->Caption(), QStringLiteral("Ok"));
    EXPECT_EQ(f.CancelBtn->Caption(), QStringLiteral("Hylkää"));
  }
}

TEST_F(AskOptionTest, KysyVaihtoehtoChoosesAndCancels) {
  auto makeList = [] {
    auto* l = new TStringList;
    l->Add(QStringLiteral("Ensimmäinen"));
    l->Add(QStringLiteral("Toinen"));
    l->Add(QStringLiteral("Kolmas vaihtoehto, jonka teksti on hyvin pitkä ja levittää ikkunaa"));
    return l;
  };
  TStrings* list = makeList();
  int width = 0;
  script.ExpectModal(QStringLiteral("Siirto"), [&](TCustomForm& form) {
    auto& d = dynamic_cast<TAskOptionFrm&>(form);
    EXPECT_FALSE(d.OptionGrp->Buttons(0)->Enabled());
    EXPECT_EQ(d.Result(), 1);
    EXPECT_EQ(d.ListCaption(), QStringLiteral("Valitse"));
    width = d.Width();
    d.OkBtn->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(KysyVaihtoehto(QStringLiteral("Siirto"), QStringLiteral("Valitse"), list, nullptr, true, {0}), 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_GT(width, ScaleByDpi(340));

  std::unique_ptr<TStrings> kept(makeList());
  TStrings* keptPtr = kept.get();
  script.ExpectModal(QStringLiteral("Siirto"), [](TCustomForm& form) {
    auto& d = dynamic_cast<TAskOptionFrm&>(form);
    d.CancelBtn->Click();
    return d.ModalResult();
  });
  EXPECT_EQ(KysyVaihtoehto(QStringLiteral("Siirto"), QStringLiteral("Valitse"), keptPtr, nullptr, false, {}), -1);
  EXPECT_EQ(keptPtr, kept.get());
}

TEST_F(AskOptionTest, LongListScrollsAfterTwentyOptions) {
  TAskOptionFrm f;
  f.SetCaption(QStringLiteral("Pitkä"));
  f.SetListCaption(QStringLiteral("Kurssit"));
  for (int i = 0; i < 25; ++i) f.AddListItem(QStringLiteral("Kurssi %1").arg(i), true, false);
  AskShow(script, f, [](TAskOptionFrm& d) {
    // 20 rows and the caption's row show; the rest scrolls.
    EXPECT_EQ(d.BackgroundScroll->Height(), ScaleByDpi(4) + 21 * ScaleByDpi(20));
    EXPECT_EQ(d.OptionGrp->Height(), 26 * ScaleByDpi(20));
    d.CancelBtn->Click();
  });
}

TEST_F(AskOptionTest, DoubleClickAcceptsOnlyWithoutSecondList) {
  TAskOptionFrm f;
  f.SetCaption(QStringLiteral("Kaksi"));
  f.SetListCaption(QStringLiteral("Pää"));
  f.AddListItem(QStringLiteral("ennen"), true, false);
  f.SetSecondaryListCaption(QStringLiteral("Toinen"));
  f.AddSecondaryListItem(QStringLiteral("a"), true, false);
  f.AddListItem(QStringLiteral("jälkeen"), true, false);
  AskShow(script, f, [](TAskOptionFrm& d) {
    d.OptionGrp->Buttons(1)->DblClick();
    EXPECT_EQ(d.ModalResult(), 0);
    d.OptionGrp->Buttons(0)->DblClick();
    EXPECT_EQ(d.ModalResult(), mrOk);
  });
  EXPECT_EQ(f.SecondaryResult(), 0);

  TAskOptionFrm off;
  off.SetCaption(QStringLiteral("Pois"));
  off.SetEnableDblClick(false);
  off.AddListItem(QStringLiteral("x"), true, false);
  AskShow(script, off, [](TAskOptionFrm& d) {
    d.OptionGrp->Buttons(0)->DblClick();
    EXPECT_EQ(d.ModalResult(), 0);
    d.CancelBtn->Click();
  });
}

TEST_F(AskOptionTest, CheckBoxOptionsAreBits) {
  TAskOptionFrm f;
  for (const char* s : {"eka", "toka", "kolmas"}) f.AddOption(QString::fromUtf8(s));
  f.Optiot()[0]->SetChecked(true);
  f.Optiot()[2]->SetChecked(true);
  EXPECT_EQ(f.OptionResult(), 5);
}

TEST_F(AskOptionTest, EditFieldsTypesDefaultsAndResults) {
  TAskOptionFrm f;
  f.SetCaption(QStringLiteral("Kentät"));
  f.SetEditListCaption(QStringLiteral("Perustiedot"));
  f.AddEditListItem(QStringLiteral("Nimi"), 0, false, QStringLiteral("Anna"));
  f.AddEditListItem(QStringLiteral("Määrä"), 1, false, 12);
  f.AddEditListItem(QStringLiteral("Alkaa"), 4, false, QStringLiteral("1.8.2025"));
  f.AddEditListItem(QStringLiteral("Tyhjä"), 1, false, 0);
  try {
    f.AddEditListItem(QStringLiteral("Outo"), 2, false, QString());
    ADD_FAILURE() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("AddEditListItem: FieldType 2 not suppported"));
  }
  EXPECT_TRUE(f.EditGrp->Visible());
  EXPECT_TRUE(f.BackgroundScroll->Visible());
  const QStringList r = f.EditResults();
  ASSERT_EQ(r.size(), 4);
  EXPECT_EQ(r[0], QStringLiteral("Anna"));
  EXPECT_EQ(r[1], QStringLiteral("12"));
  EXPECT_EQ(r[2], DateToStr(EncodeDate(2025, 8, 1)));
  EXPECT_EQ(r[3], QString());
  EXPECT_EQ(f.EditGrp->ControlCount(), 4);
}

TEST_F(AskOptionTest, MissingRequiredValueKeepsTheDialogOpen) {
  TAskOptionFrm f;
  f.SetCaption(QStringLiteral("Pakolliset"));
  f.SetEditListCaption(QStringLiteral("Tiedot"));
  f.AddEditListItem(QStringLiteral("Nimi"), 0, true, QString());
  script.ExpectModal(f.Caption(), [this](TCustomForm& form) -> int {
    auto& d = dynamic_cast<TAskOptionFrm&>(form);
    auto* field = dynamic_cast<TQuorEdit*>(d.EditGrp->Controls(0));
    EXPECT_NE(field, nullptr);
    if (!field) return mrCancel;
    // Unmarked until an OK finds it empty, then marked.
    EXPECT_NE(field->GetControl()->Color(), PakollinenVari);
    script.ExpectModal(QStringLiteral("Tiedonsiirto"), mrOk);
    syote::Klikkaa(d.OkBtn);
    EXPECT_EQ(d.ModalResult(), 0);
    EXPECT_EQ(field->GetControl()->Color(), PakollinenVari);
    field->SetDataText(QStringLiteral("Pekka"));
    syote::Klikkaa(d.OkBtn);
    EXPECT_EQ(d.ModalResult(), mrOk);
    return d.ModalResult();
  });
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_EQ(f.EditResults().value(0), QStringLiteral("Pekka"));
}

TEST_F(AskOptionTest, HelpBubblePlacement) {
  for (TBubbleDirection dir : {bdNone, bdTop}) {
    SCOPED_TRACE(static_cast<int>(dir));
    TAskOptionFrm f;
    f.SetCaption(QStringLiteral("Ohje"));
    f.SetListCaption(QStringLiteral("Lista"));
    f.AddListItem(QStringLiteral("a"), true, false);
    EXPECT_EQ(f.HelpText(), QString());
    f.SetHelpText(QStringLiteral("Valitse, keitä siirto koskee."));
    f.SetHelpDirection(dir);
    AskShow(script, f, [dir](TAskOptionFrm& d) {
      EXPECT_EQ(d.HelpText(), QStringLiteral("Valitse, keitä siirto koskee."));
      if (dir == bdTop)
        EXPECT_GT(d.Help()->Top(), d.BackgroundScroll->Top() + d.BackgroundScroll->Height());
      else
        EXPECT_GE(d.BackgroundScroll->Top(), d.Help()->Top() + d.Help()->Height());
      d.CancelBtn->Click();
    });
  }
}

}  // namespace
