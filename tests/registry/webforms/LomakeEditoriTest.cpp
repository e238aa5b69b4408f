// The web-form editor's pages: the sections and items laid out on the
// grid, the form's conditions and the attachment rights, each edit
// rewriting the definition.
#include <gtest/gtest.h>

#include "controls/enhctrls.h"
#include "platform/ComCtrls.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "registry/search/hakuform.h"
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

// The form's rules are edited in the rule frame of the conditions page.
TEST_F(LomakeEditoriTest, TheRuleFrameEditsTheFormsRules) {
  Ed->SetMaaritys(Crlf(QStringLiteral("Check \"Anna nimi\",K2=\"\"\nCheck \"Toinen\",K3=\"\"\nSection A\n")));
  TKasittelysaantoFrame* f = Ed->SaannotFrame();
  ASSERT_EQ(f->KasSaannotLst->Items()->Count(), 2);
  f->KasSaannotLst->SetItemIndex(0);
  f->EnabloiOikeudet();
  f->PoistaBtn->Click();
  EXPECT_EQ(Ed->Maaritys(), Crlf(QStringLiteral("Check \"Toinen\",K3=\"\"\nSection A\n")));
  ASSERT_FALSE(Ilmoitukset.empty());
  EXPECT_TRUE(Ilmoitukset.back());
}

}  // namespace
