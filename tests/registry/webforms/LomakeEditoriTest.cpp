// The web-form editor's pages: the sections and items laid out on the
// grid, the form's conditions and the attachment rights, each edit
// rewriting the definition.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <functional>
#include <typeinfo>

#include "controls/HakuriviAsText.h"
#include "controls/enhctrls.h"
#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsSumma.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "record/SelkarKentat.h"
#include "record/kenttamaar.h"
#include "platform/ComCtrls.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "registry/search/hakuform.h"
#include "print/TulostusTauluSelkar.h"
#include "registry/webforms/CliLomakeEditori.h"
#include "registry/webforms/KasittelysaantoRuutu.h"
#include "registry/webforms/LomakeEditoriTestSupport.h"
#include "registry/webforms/LomakeLuokat.h"

namespace {

using lomaketest::Crlf;

class LomakeEditoriTest : public lomaketest::TLomakeEditoriFixture {
 protected:
  void SetUp() override {
    TLomakeEditoriFixture::SetUp();
    if (HasFatalFailure()) return;
    Ed->CreatePages();
    Ed->Enabloi(true);
    Ilmoitukset.clear();
  }
  // A search dialog answered with a line, or nullptr for Cancel.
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

// Disabling the editor disables every control of the conditions page, the
// group boxes too, but not the panels and the scroll box.
TEST_F(LomakeEditoriTest, DisablingReachesEveryControlOfTheConditionsPage) {
  TWinControl* sivu = Ed->LiitteetGroup()->Parent();
  ASSERT_NE(sivu, nullptr);
  for (bool paalla : {false, true, false}) {
    SCOPED_TRACE(paalla);
    Ed->Enabloi(paalla);
    EXPECT_TRUE(sivu->Enabled());
    int ryhmia = 0;
    std::function<void(TWinControl*)> kay = [&](TWinControl* w) {
      for (int i = 0; i < w->ControlCount(); ++i) {
        auto* c = dynamic_cast<TWinControl*>(w->Controls(i));
        if (!c || dynamic_cast<TPanel*>(c)) continue;
        EXPECT_EQ(c->Enabled(), paalla) << c->Name().toStdString() << " " << typeid(*c).name();
        if (dynamic_cast<TGroupBox*>(c)) {
          ++ryhmia;
          kay(c);
        }
      }
    };
    kay(sivu);
    EXPECT_EQ(ryhmia, 6) << "four groups and the two attachment groups";
  }
}

// The card editor hears of the editor's changes from the editor itself,
// and the editor can be used only while it has a register.
TEST_F(LomakeEditoriTest, TheEditorReportsItsChangesAsItselfAndNeedsARegister) {
  std::vector<TObject*> lahettajat;
  Edit->OnKenttaChange = [&lahettajat](TObject* S, bool) { lahettajat.push_back(S); };
  Ed->ChangeMaaritys(Crlf(QStringLiteral("Section A\n")));
  ASSERT_FALSE(lahettajat.empty());
  EXPECT_EQ(lahettajat.back(), Ed);
  EXPECT_TRUE(Ed->Enabled());
  Ed->SetKanta(nullptr);
  EXPECT_FALSE(Ed->Enabled()) << "no register";
  Ed->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  EXPECT_TRUE(Ed->Enabled());
  Edit->OnKenttaChange = nullptr;
}

// A row wider than the page scrolls: the form page's horizontal bar reaches
// the right edge of the widest section, on the card as the window shows it.
TEST_F(LomakeEditoriTest, ARowWiderThanThePageScrolls) {
  Ed->SetBounds(3, 255, 550, 293);
  Form->Show();
  Application->ProcessMessages();
  for (const char* maaritys : {"Section Kurssi\r\nField K2,S60\r\nField K3,S20\r\nText Ohje\r\n Dimensions S120\r\n",
                               "Section A\r\nField K2\r\n"}) {
    SCOPED_TRACE(maaritys);
    Ed->SetMaaritys(QString::fromUtf8(maaritys));
    Application->ProcessMessages();
    TScrollBox* sb = Ed->MaarScrollBox();
    TLomakeSection* s = Ed->Sections()[0];
    const bool leveampi = s->Left() + s->Width() > sb->ClientRect().Width();
    EXPECT_EQ(sb->HorzScrollBar()->IsScrollBarVisible(), leveampi);
    QScrollBar* bar = nullptr;
    for (QScrollBar* b : sb->Widget()->findChildren<QScrollBar*>())
      if (b->orientation() == Qt::Horizontal) bar = b;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->isVisible(), leveampi);
    if (!leveampi) continue;
    EXPECT_EQ(bar->maximum(), s->Left() + s->Width() - sb->ClientRect().Width());
    // Scrolled to the end, the last item's right edge is in view.
    sb->HorzScrollBar()->SetPosition(bar->maximum());
    TLomakeFloater* ohje = s->Items().back();
    const TPoint oikea = ohje->ClientToParent(TPoint(ohje->Width(), 0), sb);
    EXPECT_LE(oikea.X, sb->ClientRect().Width());
    sb->HorzScrollBar()->SetPosition(0);
  }
}

// Rows on the twelve-column grid: each section at least 90 pixels high, 20
// below the one before, and all as wide as the widest row (at least 700).
TEST_F(LomakeEditoriTest, SectionsShareTheWidthOfTheWidestRow) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nSection B\nField K2,S120\nField K3,S60\nField K21,S40\n LF\n"
                                      "Section C\nText Ohje\n")));
  const std::vector<TLomakeSection*>& s = Ed->Sections();
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0]->Top(), 5);
  EXPECT_EQ(s[0]->Height(), 90) << "an empty section";
  for (size_t i = 1; i < s.size(); ++i) EXPECT_EQ(s[i]->Top(), s[i - 1]->Top() + s[i - 1]->Height() + 20);
  // Twelve columns and six beside them: 655 + 5 + 325 + 5 = 990, and 20 more.
  const std::vector<TLomakeFloater*>& b = s[1]->Items();
  ASSERT_EQ(b.size(), 3u);
  EXPECT_EQ(b[0]->Left(), 0);
  EXPECT_EQ(b[0]->Top(), 5);
  EXPECT_EQ(b[0]->Width(), 655);
  EXPECT_EQ(b[1]->Left(), 660);
  EXPECT_EQ(b[1]->Width(), 325);
  EXPECT_EQ(b[2]->Left(), 0);
  EXPECT_EQ(b[2]->Top(), 5 + std::max(b[0]->Height(), b[1]->Height()) + 5);
  EXPECT_EQ(s[1]->Height(), b[2]->Top() + b[2]->Height() + 40);
  for (TLomakeSection* o : s) EXPECT_EQ(o->Width(), 660 + 325 + 5 + 20 + 20);
  EXPECT_EQ(b[0]->Parent(), s[1]->Tausta());
  EXPECT_EQ(s[1]->Tausta()->Left(), 20);

  // A narrow form is still 700 wide.
  Ed->SetMaaritys(QStringLiteral("Section A\r\nField K2\r\n"));
  EXPECT_EQ(Ed->Sections()[0]->Width(), 700);
  EXPECT_GE(Ed->Sections()[0]->Height(), 90);
}

TEST_F(LomakeEditoriTest, SomeFormRegistersKeepNoAttachments) {
  struct Tapaus {
    int32_t Nro;
    bool Liitteet;
  };
  for (const Tapaus& t : {Tapaus{1, true}, Tapaus{10, false}, Tapaus{23, false}, Tapaus{34, false}, Tapaus{35, true}}) {
    SCOPED_TRACE(t.Nro);
    Ed->SetKantaNro(t.Nro);
    EXPECT_EQ(Ed->LiitteetGroup()->Visible(), t.Liitteet);
  }
}

// The form's condition and the attachment rights through their dialogs;
// a conditional right left without a condition is forbidden.
TEST_F(LomakeEditoriTest, ConditionsAndAttachmentRightsAreEdits) {
  Ed->SetMaaritys(QStringLiteral("AttachmentsChange X\r\nSection A\r\n"));
  EXPECT_TRUE(Ed->LiiteRadio(false, 0)->Checked());
  EXPECT_TRUE(Ed->LiiteRadio(true, 1)->Checked()) << "no line: forbidden";
  EXPECT_FALSE(Ed->LiiteEhtoPanel(true)->Visible());

  Haku(QStringLiteral("Ehto lomakkeen näkymiselle"), "K10=1");
  Ed->EditLomakeEhto(Ed->LomakeEhtoEdit());
  EXPECT_TRUE(Ed->Maaritys().startsWith(QStringLiteral("Condition K10=1\r\nAttachmentsChange X\r\n")));
  EXPECT_FALSE(Ed->LomakeEhtoEdit()->Text().isEmpty());
  ASSERT_FALSE(Ilmoitukset.empty());
  EXPECT_TRUE(Ilmoitukset.back());

  Haku(QStringLiteral("Ehto liitetiedostojen näkymiselle"), nullptr);
  Ed->LiiteClick(Ed->LiiteRadio(true, 2));
  EXPECT_TRUE(Ed->LiiteRadio(true, 1)->Checked()) << "cancelled without a condition";
  EXPECT_FALSE(Ed->Maaritys().contains(QStringLiteral("AttachmentsRead")));

  Haku(QStringLiteral("Ehto liitetiedostojen näkymiselle"), "K2=\"x\"");
  Ed->LiiteClick(Ed->LiiteRadio(true, 2));
  EXPECT_TRUE(Ed->LiiteRadio(true, 2)->Checked());
  EXPECT_TRUE(Ed->LiiteEhtoPanel(true)->Visible());
  EXPECT_TRUE(Ed->Maaritys().contains(QStringLiteral("AttachmentsRead K2=\"x\"\r\n")));

  Ed->LiiteClick(Ed->LiiteRadio(false, 1));
  EXPECT_FALSE(Ed->Maaritys().contains(QStringLiteral("AttachmentsChange")));
  Ed->LiiteClick(Ed->LiiteRadio(true, 0));
  EXPECT_TRUE(Ed->Maaritys().contains(QStringLiteral("AttachmentsRead X\r\n")));

  // Cleared: no conditions, both rights forbidden.
  Ed->Clear();
  EXPECT_TRUE(Ed->Maaritys().isEmpty());
  EXPECT_TRUE(Ed->LiiteRadio(true, 1)->Checked());
  EXPECT_TRUE(Ed->LiiteRadio(false, 1)->Checked());
  EXPECT_TRUE(Ed->LomakeEhtoEdit()->Text().isEmpty());
}

// The attachment rights act on a person's mouse-up: also on the chosen
// "Vain, jos ehto toteutuu", which reopens its condition, and on the
// condition panel; the group box takes the focus. A click that chooses
// the radio opens the dialog once.
TEST_F(LomakeEditoriTest, AMouseUpOnTheChosenConditionalRightReopensItsCondition) {
  Form->Show();
  Ed->Sivut()->SetActivePage(Ed->EhdotTabi());
  Ed->SetMaaritys(QStringLiteral("AttachmentsRead K2=\"x\"\r\nSection A\r\n"));
  TRadioButton* ehdollinen = Ed->LiiteRadio(true, 2);
  ASSERT_TRUE(ehdollinen->Checked());
  ASSERT_TRUE(Ed->LiiteEhtoPanel(true)->Visible());
  const auto napauta = [](TControl* C) {
    Application->ProcessMessages();
    QTest::mouseClick(C->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, C->Height() / 2));
    Application->ProcessMessages();
  };
  QString esitetty;
  Script.ExpectModal(QStringLiteral("Ehto liitetiedostojen näkymiselle"), [&esitetty](TCustomForm& f) {
    auto& h = dynamic_cast<TCustomHakuruutu&>(f);
    esitetty = h.HakuRivi();
    h.SetHakuRivi(QStringLiteral("K3=\"y\""));
    h.Ok->Click();
    return h.ModalResult();
  });
  napauta(ehdollinen);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(esitetty, QStringLiteral("K2=\"x\""));
  EXPECT_TRUE(Ed->Maaritys().contains(QStringLiteral("AttachmentsRead K3=\"y\"\r\n"))) << Ed->Maaritys().toStdString();
  auto* ryhma = dynamic_cast<TWinControl*>(ehdollinen->Parent());
  ASSERT_NE(ryhma, nullptr);
  EXPECT_TRUE(ryhma->Focused()) << "the group box takes the focus";

  // The panel's mouse-up asks too; cancelled, the condition stays.
  Haku(QStringLiteral("Ehto liitetiedostojen näkymiselle"), nullptr);
  napauta(Ed->LiiteEhtoPanel(true));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(Ed->Maaritys().contains(QStringLiteral("AttachmentsRead K3=\"y\"\r\n")));

  // Freed, then chosen again with one click: one dialog.
  napauta(Ed->LiiteRadio(true, 0));
  EXPECT_TRUE(Ed->Maaritys().contains(QStringLiteral("AttachmentsRead X\r\n")));
  EXPECT_FALSE(Ed->LiiteEhtoPanel(true)->Visible());
  Haku(QStringLiteral("Ehto liitetiedostojen näkymiselle"), "K4=\"z\"");
  napauta(ehdollinen);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(ehdollinen->Checked());
  EXPECT_TRUE(Ed->Maaritys().contains(QStringLiteral("AttachmentsRead K4=\"z\"\r\n")));
  // The change right's group is its own.
  napauta(Ed->LiiteRadio(false, 0));
  EXPECT_TRUE(Ed->Maaritys().contains(QStringLiteral("AttachmentsChange X\r\n")));
  EXPECT_TRUE(dynamic_cast<TWinControl*>(Ed->LiiteRadio(false, 0)->Parent())->Focused());
}

// The attachment dialog starts from the card's own stored condition: one
// read from the text is kept while another radio is chosen, and one of an
// earlier card is neither offered nor stored when the dialog is cancelled.
TEST_F(LomakeEditoriTest, AttachmentConditionsBelongToTheirCard) {
  Form->Show();
  Ed->Sivut()->SetActivePage(Ed->EhdotTabi());
  const auto napauta = [](TControl* C) {
    Application->ProcessMessages();
    QTest::mouseClick(C->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, C->Height() / 2));
    Application->ProcessMessages();
  };
  QString esitetty;
  const auto peru = [this, &esitetty](const char* Otsikko) {
    Script.ExpectModal(QString::fromUtf8(Otsikko), [&esitetty](TCustomForm& f) {
      esitetty = dynamic_cast<TCustomHakuruutu&>(f).HakuRivi();
      return static_cast<int>(mrCancel);
    });
  };
  // The first card: its conditions asked for and cancelled, then forbidden
  // and asked for again.
  Ed->SetMaaritys(QStringLiteral("AttachmentsRead K2=\"x\"\r\nAttachmentsChange K3=\"y\"\r\nSection A\r\n"));
  peru("Ehto liitetiedostojen näkymiselle");
  napauta(Ed->LiiteRadio(true, 2));
  EXPECT_EQ(esitetty, QStringLiteral("K2=\"x\""));
  napauta(Ed->LiiteRadio(false, 1));
  EXPECT_FALSE(Ed->Maaritys().contains(QStringLiteral("AttachmentsChange")));
  peru("Ehto liitetiedostojen muokkaamiselle");
  napauta(Ed->LiiteRadio(false, 2));
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(esitetty, QStringLiteral("K3=\"y\"")) << "the loaded condition is still the stored one";
  EXPECT_EQ(Ed->Maaritys(),
            QStringLiteral("AttachmentsRead K2=\"x\"\r\nAttachmentsChange K3=\"y\"\r\nSection A\r\n"));

  // The next card has no conditions: nothing is offered, and a cancel
  // leaves its rights forbidden.
  Ed->SetMaaritys(QStringLiteral("Section B\r\n"));
  for (const bool luku : {true, false}) {
    SCOPED_TRACE(luku);
    esitetty = QStringLiteral("?");
    peru(luku ? "Ehto liitetiedostojen näkymiselle" : "Ehto liitetiedostojen muokkaamiselle");
    napauta(Ed->LiiteRadio(luku, 2));
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(esitetty, QString());
    EXPECT_TRUE(Ed->LiiteRadio(luku, 1)->Checked());
  }
  EXPECT_EQ(Ed->Maaritys(), QStringLiteral("Section B\r\n"));
  EXPECT_FALSE(Ed->IsChanged());
}

// The condition dialogs open over the editor's form, wherever it stands.
TEST_F(LomakeEditoriTest, TheConditionDialogsAreCentredOverTheEditorsForm) {
  Form->SetBounds(150, 90, 700, 500);
  Form->Show();
  Ed->Sivut()->SetActivePage(Ed->EhdotTabi());
  Ed->SetMaaritys(QStringLiteral("Section A\r\n"));
  int avattu = 0;
  const auto keskella = [this, &avattu](const char* Otsikko) {
    Script.ExpectModal(QString::fromUtf8(Otsikko), [this, &avattu](TCustomForm& f) {
      ++avattu;
      lomaketest::KeskellaLomaketta(f, *Form);
      return static_cast<int>(mrCancel);
    });
  };
  keskella("Ehto lomakkeen näkymiselle");
  Ed->EditLomakeEhto(Ed->LomakeEhtoEdit());
  keskella("Ehto lomakkeen näkymiselle uutta korttia luodessa");
  Ed->EditLomakeEhto(Ed->LomakeEhtoUusiEdit());
  Application->ProcessMessages();
  keskella("Ehto liitetiedostojen muokkaamiselle");
  TControl* r = Ed->LiiteRadio(false, 2);
  QTest::mouseClick(r->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(6, r->Height() / 2));
  Application->ProcessMessages();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(avattu, 3);
}

// The form's rules are edited in the rule frame of the conditions page.
TEST_F(LomakeEditoriTest, TheRuleFrameEditsTheFormsRules) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Check \"Anna nimi\",K2=\"\"\nCheck \"Toinen\",K3=\"\"\nSection A\n")));
  TKasittelySaantoFrame* f = Ed->SaannotFrame();
  ASSERT_EQ(f->KasSaannotLst->Items()->Count(), 2);
  f->KasSaannotLst->SetItemIndex(0);
  f->EnabloiOikeudet();
  f->PoistaBtn->Click();
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Check \"Toinen\",K3=\"\"\nSection A\n")));
  ASSERT_FALSE(Ilmoitukset.empty());
  EXPECT_TRUE(Ilmoitukset.back());
}

// What each item's control shows: a text item its text, a data item its
// search line as readable text through the item's own decoding, and every
// control inside its item, a memo's lower edge too.
TEST_F(LomakeEditoriTest, ItemControlsShowWhatTheyHoldInsideTheirItems) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nText Rivi 1#13#10Rivi 2\n Dimensions L3\nData K2=\"Virtanen\"\n"
                                      "Field K20\nField K32,L8\nField K2\nField K10\n")));
  ASSERT_EQ(Ed->Sections().size(), 1u);
  const std::vector<TLomakeFloater*>& items = Ed->Sections()[0]->Items();
  ASSERT_EQ(items.size(), 6u);

  auto* teksti = dynamic_cast<TQuorMemo*>(items[0]->SubControl());
  ASSERT_NE(teksti, nullptr);
  EXPECT_EQ(teksti->Memo(0)->Text(), QStringLiteral("Rivi 1\r\nRivi 2"));

  auto* data = dynamic_cast<TLomakeDataFloater*>(items[1]);
  ASSERT_NE(data, nullptr);
  auto* haku = dynamic_cast<TQuorHakuRivi*>(data->SubControl());
  ASSERT_NE(haku, nullptr);
  const QString luettava = KannanHakuriviAsText(Ed->Kanta(), QStringLiteral("K2=\"Virtanen\""));
  ASSERT_NE(luettava, QStringLiteral("K2=\"Virtanen\"")) << "the line must read differently as text";
  EXPECT_EQ(haku->Teksti(0)->Caption(), luettava);
  EXPECT_EQ(data->Text(), luettava);
  ASSERT_TRUE(haku->OnDecode()) << "shown through the item's decoding";
  EXPECT_EQ(haku->OnDecode()(haku, QStringLiteral("K3=\"Aino\"")),
            KannanHakuriviAsText(Ed->Kanta(), QStringLiteral("K3=\"Aino\"")));

  for (TLomakeFloater* item : items) {
    SCOPED_TRACE(item->Maaritys().toStdString());
    TCaptionControl* c = item->SubControl();
    ASSERT_NE(c, nullptr);
    EXPECT_LE(c->Top() + c->Height(), item->Height() - 6 + 1) << "the control's lower edge is inside the item";
    if (auto* memo = dynamic_cast<TQuorMemo*>(c)) {
      EXPECT_LE(memo->Memo(0)->Top() + memo->Memo(0)->Height(), memo->Height());
      EXPECT_EQ(item->Height(), c->Top() + c->Height() + 6);
    }
  }
  // Lines of 13 and 23 more: three lines 62, eight lines 127.
  EXPECT_EQ(items[0]->SubControl()->Height(), 3 * 13 + 23);
  EXPECT_EQ(items[3]->SubControl()->Height(), 8 * 13 + 23);
}

// What an item's settings say shows on its field too: bold, required,
// copyable and the help text; a link field's hint names its register.
TEST_F(LomakeEditoriTest, TheFieldShowsTheItemsSettingsAndALinkNamesItsRegister) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Section A\nField K2,\"H:Kirjoita sukunimi\"\n Style B\n RequiredField \n"
                                      " CopyMode 11\nField K12\nField K3\n")));
  ASSERT_EQ(Ed->Sections().size(), 1u);
  const std::vector<TLomakeFloater*>& items = Ed->Sections()[0]->Items();
  ASSERT_EQ(items.size(), 3u);
  TCaptionControl* nimi = items[0]->SubControl();
  ASSERT_NE(nimi, nullptr);
  EXPECT_TRUE(nimi->Pakollinen());
  EXPECT_TRUE(nimi->Kopioitavissa());
  EXPECT_EQ(nimi->OhjeTeksti(), QStringLiteral("Kirjoita sukunimi"));
  auto* edit = dynamic_cast<TQuorEdit*>(nimi);
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(edit->Edit(0), nullptr);
  EXPECT_TRUE(edit->Edit(0)->Font()->Style().Contains(fsBold));
  TCaptionControl* muu = items[2]->SubControl();
  ASSERT_NE(muu, nullptr);
  EXPECT_FALSE(muu->Pakollinen());
  EXPECT_FALSE(muu->Kopioitavissa());
  EXPECT_TRUE(muu->OhjeTeksti().isEmpty());

  // Settings changed later reach the field at once.
  items[2]->SetPakollinen(true);
  items[2]->SetCopyMode(1);
  items[2]->SetOhjeTeksti(QStringLiteral("Ohje"));
  EXPECT_TRUE(muu->Pakollinen());
  EXPECT_TRUE(muu->Kopioitavissa());
  EXPECT_EQ(muu->OhjeTeksti(), QStringLiteral("Ohje"));
  items[2]->SetCopyMode(0);
  items[2]->SetPakollinen(false);
  EXPECT_FALSE(muu->Pakollinen());
  EXPECT_FALSE(muu->Kopioitavissa());

  TKanta* opettajat = FKannat.FindRekByName(QStringLiteral("OptHenk"));
  ASSERT_NE(opettajat, nullptr);
  const QString rekisteri = opettajat->LokalisoituRekisteriNimi(1);
  ASSERT_FALSE(rekisteri.isEmpty());
  EXPECT_TRUE(items[1]->Hint().endsWith(QStringLiteral("\r\nRekisteri: ") + rekisteri)) << items[1]->Hint().toStdString();
  EXPECT_FALSE(items[0]->Hint().contains(QStringLiteral("Rekisteri:"))) << "a field without a link names no register";
}

// A form printer holds its print table from the start: the forms
// register's, in the statistics and list styles.
TEST_F(LomakeEditoriTest, APrinterHoldsItsPrintTableFromTheStart) {
  TLomakeTulostaja t;
  ASSERT_NE(t.TulTaulu(), nullptr);
  EXPECT_EQ(t.TulTaulu()->Kanta(), FKannat.FindRekByName(QStringLiteral("lomakkeet")));
  EXPECT_TRUE(t.TulTaulu()->Tilasto());
  EXPECT_TRUE(t.TulTaulu()->Luettelo());
  EXPECT_TRUE(static_cast<bool>(t.TulTaulu()->OnShowForm));
  EXPECT_EQ(t.Moodi(), 0);
}

// A renamable field takes the name its card layout gives it as its alias.
TEST_F(LomakeEditoriTest, ARenamableFieldTakesItsLayoutNameAsAlias) {
  TKenttaMaaritys* m = SelkarKentat()->Kentta(Ed->Kanta(), 22);
  ASSERT_NE(m, nullptr);
  const QString parametrit = m->Parametrit();
  const QByteArray alu = m->AluMaaritys();
  struct Tapaus {
    const char* Parametrit;
    const char* LayoutNimi;
    const char* Rivi;
  };
  for (const Tapaus& t : {Tapaus{"U", "Kotipuhelin", "Field K22,S20,\"N:Kotipuhelin\""}, Tapaus{"", "Kotipuhelin", "Field K22,S20"},
                          Tapaus{"U", "Puhelin", "Field K22,S20"}, Tapaus{"U", "", "Field K22,S20"}}) {
    SCOPED_TRACE(t.Rivi);
    m->SetParametrit(QString::fromLatin1(t.Parametrit));
    auto a = std::make_unique<TAluKentta>();
    a->SetNimi(QString::fromUtf8(t.LayoutNimi));
    m->SetAluKentta(std::move(a));
    EXPECT_EQ(Kirjoitettu(QStringLiteral("Section A\r\nField K22\r\n")),
              QStringLiteral("Section A\r\n") + QString::fromUtf8(t.Rivi) + QStringLiteral("\r\n"));
  }
  // A stored alias wins over the layout's.
  m->SetParametrit(QStringLiteral("U"));
  EXPECT_EQ(Kirjoitettu(QStringLiteral("Section A\r\nField K22,\"N:Oma\"\r\n")),
            QStringLiteral("Section A\r\nField K22,S20,\"N:Oma\"\r\n"));
  m->SetParametrit(parametrit);
  m->SetAluMaaritys(alu);
}

// While a text is read its sections and their items' controls stay hidden;
// they show once all of it is in.
TEST_F(LomakeEditoriTest, SectionsShowOnceTheTextIsRead) {
  Ed->SetInitDone(false);
  Ed->ParseLine(QStringLiteral("Section A"), 0);
  Ed->ParseLine(QStringLiteral("Field K2"), 0);
  Ed->ParseLine(QStringLiteral("Text Ohje"), 0);
  ASSERT_EQ(Ed->Sections().size(), 1u);
  TLomakeSection* s = Ed->Sections()[0];
  ASSERT_EQ(s->Items().size(), 2u);
  EXPECT_FALSE(s->Visible());
  for (TLomakeFloater* item : s->Items()) EXPECT_FALSE(item->SubControl()->Visible());
  Ed->SetInitDone(true);
  EXPECT_TRUE(s->Visible());
  for (TLomakeFloater* item : s->Items()) EXPECT_TRUE(item->SubControl()->Visible());

  // Loading ends shown; a text read later as an edit shows as it comes.
  Ed->SetMaaritys(QStringLiteral("Section B\r\nField K3\r\n"));
  EXPECT_TRUE(Ed->InitDone());
  EXPECT_TRUE(Ed->Sections()[0]->Visible());
  Ed->ChangeMaaritys(QStringLiteral("Section C\r\n"));
  EXPECT_TRUE(Ed->Sections()[0]->Visible());
}


// The printout's cells of a definition: the field list has sections,
// fields and data only; all data adds the rest, conditions and rules in
// their chapters; a multi-row choice field prints as one.
TEST_F(LomakeEditoriTest, ThePrintoutCellsOfADefinition) {
  TKenttaMaaritys* m = SelkarKentat()->Kentta(Ed->Kanta(), 6);
  ASSERT_NE(m, nullptr);
  const int32_t tyyppi = m->Tyyppi();
  m->SetTyyppi(12);
  const QString teksti = Crlf(QStringLiteral("Condition K10=1\nCheck \"Viesti\",K2=\"\"\nSection A\nField K6\n RequiredField \n"
                                             "Text Ohje\nData K2=\"x\",\"N:Nimi\"\n"));
  const auto solut = [&](int32_t Moodi) {
    QStringList out;
    for (const TLomakeTulCell& c : Ed->TulMaaritys(teksti, Moodi))
      out << QStringLiteral("%1/%2:%3").arg(c.ColumnNumber).arg(c.ChapterCapId).arg(c.Text);
    return out;
  };
  const QString gdpr = QStringLiteral("3/0:") + m->GetGDPRLuokitusAsText();
  const QString data = QStringLiteral("3/0:") + KannanHakuriviAsText(Ed->Kanta(), QStringLiteral("K2=\"x\""));
  const QString ehto = QStringLiteral("3/1:") + KannanHakuriviAsText(Ed->Kanta(), QStringLiteral("K10=1"));
  const QString saanto = QStringLiteral("3/2:") + KannanHakuriviAsText(Ed->Kanta(), QStringLiteral("K2=\"\""));
  EXPECT_EQ(solut(1), (QStringList{"1/0:A", "1/0:Sukupuoli", "3/0:Monirivinen valintakenttä", "2/0:GDPR-luokitus", gdpr,
                                   "1/0:Tietokenttä", data, "2/0:aliasnimi", "3/0:Nimi"}));
  EXPECT_EQ(solut(2), (QStringList{"1/1:Ehto lomakkeen näkymiselle", ehto, "1/2:Tarkistussääntö", "2/2:Viesti", "3/2:Viesti",
                                   "2/2:Ehto", saanto, "1/0:A", "1/0:Sukupuoli", "3/0:Monirivinen valintakenttä",
                                   "2/0:GDPR-luokitus", gdpr, "2/0:pakollinen", "1/0:Ohjekenttä", "3/0:Ohje",
                                   "1/0:Tietokenttä", data, "2/0:aliasnimi", "3/0:Nimi"}));
  const std::vector<TLomakeTulCell> c = Ed->TulMaaritys(QStringLiteral("Section A"), 1);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_TRUE(c[0].PageBreak);
  EXPECT_EQ(c[0].Borders, 15);
  EXPECT_EQ(c[0].Colspan, 4);
  m->SetTyyppi(tyyppi);
}

// Every Field line ends the link of the field before it: the filter and
// format lines under a field the register lacks print no cells in the
// schools' register.
TEST_F(LomakeEditoriTest, AnUnknownFieldEndsThePrintoutLink) {
  const auto tekstit = [&](const char* Maaritys) {
    QStringList out;
    for (const TLomakeTulCell& c : Ed->TulMaaritys(Crlf(QString::fromUtf8(Maaritys)), 2)) out << c.Text;
    return out;
  };
  const QString rajaus = QStringLiteral("Section A\nField %1\n LinkFormat K2\n FilterField K2\n FilterOperator =\n"
                                        " FilterValue 1\n");
  const QStringList tunnettu = tekstit(rajaus.arg(QStringLiteral("K15")).toUtf8().constData());
  EXPECT_TRUE(tunnettu.contains(QStringLiteral("näkymä"))) << tunnettu.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(tunnettu.contains(QStringLiteral("rajaus")));
  const QStringList jalkeen =
      tekstit((QStringLiteral("Section A\nField K15\n") + rajaus.arg(QStringLiteral("K9999"))).toUtf8().constData());
  EXPECT_FALSE(jalkeen.contains(QStringLiteral("näkymä"))) << jalkeen.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(jalkeen.contains(QStringLiteral("rajaus")));
}

}  // namespace
