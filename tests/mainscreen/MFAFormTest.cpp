/*
 * Drives the multi-factor wizard through a real client connection to an in-process registry
 * server, with message boxes answered by a script. Each test sets up the shared fake account,
 * opens the form and clicks or types its way from step to step. After a step, the test compares
 * the form's state with the account, whose call log shows what reached the server. Switching on
 * passes through password, QR code, one-time code and backup code; switching off skips the QR and
 * backup steps.
 */
#include "mainscreen/MFAForm.h"

#include <gtest/gtest.h>

#include "support/QrViite.h"
#include <qrencode.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/Interaction.h"
#include "record/kanta.h"
#include "session/CliTalk.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryMfa.h"
#include "support/FakeRegistryServer.h"
#include "support/TestSupport.h"

class TMfaTestTalk : public TClientTalkBase {
 public:
  explicit TMfaTestTalk(TClientKannat* Kannat) : TClientTalkBase(Kannat, ctOther) {}
  // Disconnecting here, while this class's overrides are still in force, matters because a virtual
  // call made from the base destructor would no longer reach them.
  ~TMfaTestTalk() override { DisconnectClients(); }
  void HandleMessage(TObject*, const QByteArray&) override {}
  bool ShowVuzir() override { return true; }
  void HideVuzir() override {}
};

class MFAFormTest : public ::testing::Test {
 protected:
  // The port exists only once the server has started, and the MFA replies are installed before the
  // client connects.
  void SetUp() override {
    FPort = FServer.StartTcp();
    InstallFakeRegistryMfa(FServer);
    // The register list is nested length-prefixed data: an outer block holding one record, which
    // has four strings, the last two empty, followed by two 32-bit integers.
    FKannat.SetKannat(fakeserver::Len32(fakeserver::Len32("OppHenk") + fakeserver::Len32("Opiskelijat") +
                                        fakeserver::Len32("") + fakeserver::Len32("") + fakeserver::Int32Le(1) +
                                        fakeserver::Int32Le(1)));
    FTalk = std::make_unique<TMfaTestTalk>(&FKannat);
    ASSERT_EQ(csOk, FTalk->Connect(QStringLiteral("127.0.0.1"), FPort, pTCP));
  }
  void TearDown() override {
    // The form holds a raw pointer to the talk, so it has to go first.
    FForm.reset();
    FTalk.reset();
  }
  // Returns a reference to the server's live state, so a test can change the account's behaviour
  // between two clicks. Whether the factor is on must be set before Open(), since the form's first
  // text already depends on it.
  TFakeMfaAccount& Account() { return FServer.State<TFakeMfaAccount>(); }
  TMFAWizardForm& Open() {
    FForm = std::make_unique<TMFAWizardForm>(nullptr, FTalk.get());
    FForm->FormShow(nullptr);
    return *FForm;
  }
  // Enter in the edit box, which must be swallowed.
  void Enter() {
    QChar key(13);
    FForm->EditboxKeyPress(FForm->Editbox, key);
    EXPECT_TRUE(key.isNull());
  }

  TFakeRegistryServer FServer;
  int FPort = 0;
  TClientKannat FKannat;
  std::unique_ptr<TMfaTestTalk> FTalk;
  std::unique_ptr<TMFAWizardForm> FForm;
};

TEST_F(MFAFormTest, SwitchingOnShowsTheQRCodeAndTheBackupCode) {
  TInteractionScript script;
  TMFAWizardForm& f = Open();
  EXPECT_EQ(f.Caption(), QStringLiteral("Monivaiheinen tunnistautuminen"));
  EXPECT_EQ(f.Step(), mfaInit);
  EXPECT_TRUE(f.Info()->Lines()->Text().contains(QStringLiteral("parantaa tilisi turvallisuutta")));

  f.BtnNext->Click();
  ASSERT_EQ(f.Step(), mfaAskPassword);
  EXPECT_EQ(f.Editbox->PasswordChar(), QLatin1Char('*'));
  // The expected box is queued before the click that raises it.
  script.ExpectMessage(QStringLiteral("Virheellinen salasana"), IDOK);
  f.BtnNext->Click();  // empty: nothing sent
  script.ExpectMessage(QStringLiteral("Antamasi salasana on virheellinen"), IDOK);
  f.Editbox->SetText(QStringLiteral("vaara"));
  f.BtnNext->Click();
  EXPECT_EQ(f.Step(), mfaAskPassword);
  EXPECT_EQ(f.Editbox->Text(), QStringLiteral("vaara"));
  f.Editbox->SetText(QStringLiteral("Salainen1"));
  Enter();
  ASSERT_EQ(f.Step(), mfaShowQR);
  EXPECT_TRUE(f.QRCodePaintBox->Visible());
  EXPECT_EQ(f.Editbox->PasswordChar(), QChar());
  EXPECT_EQ(f.Editbox->Text(), Account().Secret);

  // The picture on screen reads back as the modules of the provisioning URI.
  const auto expected = QrViiteModuulit(Account().QRText.toLatin1());
  ASSERT_FALSE(expected.empty());
  // Four blank modules on each side make up the 8: a 33-module code gives a bitmap 41 wide.
  const int side = static_cast<int>(expected.size()) + 8;
  ASSERT_EQ(f.QRCodeBitmap()->Width(), side);
  f.SetClientSize(500, 700);
  QImage shot(f.Widget()->size(), QImage::Format_RGB32);
  shot.fill(Qt::gray);
  {
    QPainter p(&shot);
    f.Widget()->render(&p);
  }
  TPaintBox* box = f.QRCodePaintBox;
  // The square picture is fitted to the shorter side of the box, so one module covers this many
  // pixels, usually not a whole number.
  const double scale = box->Width() < box->Height() ? static_cast<double>(box->Width()) / side
                                                    : static_cast<double>(box->Height()) / side;
  EXPECT_NEAR(side * scale, std::min(box->Width(), box->Height()), 1.0);
  // With more than two pixels per module, the truncated centre point used below still falls inside
  // its own module.
  ASSERT_GT(scale, 2.0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Samples the middle of each module. At scale 7.5, module 4 spans 30 to 37.5 and is read at
      // 33.
      const QPoint at(box->Left() + static_cast<int>((x + 0.5) * scale), box->Top() + static_cast<int>((y + 0.5) * scale));
      // Drops the alpha byte, which is 0xFF in an RGB32 image, so black compares equal to 0.
      const QRgb px = shot.pixel(at) & 0xFFFFFF;
      // Modules in the margin must be white, and the test also keeps the index into expected
      // within range.
      const bool inner = x >= 4 && y >= 4 && x < side - 4 && y < side - 4;
      const bool dark = inner && expected[y - 4][x - 4];
      ASSERT_EQ(px, dark ? 0u : 0xFFFFFFu) << x << "," << y;
    }

  f.BtnNext->Click();
  ASSERT_EQ(f.Step(), mfaAskCode);
  EXPECT_FALSE(f.QRCodePaintBox->Visible());
  EXPECT_TRUE(f.Editbox->Text().isEmpty());
  QChar letter('a');
  f.EditboxKeyPress(f.Editbox, letter);
  EXPECT_TRUE(letter.isNull());
  script.ExpectMessage(QStringLiteral("vahvistuskoodi on virheellinen"), IDOK);
  f.Editbox->SetText(QStringLiteral("000000"));
  f.BtnNext->Click();
  EXPECT_EQ(f.Step(), mfaAskCode);
  EXPECT_FALSE(Account().Enabled);
  f.Editbox->SetText(Account().OneTimeCode);
  f.BtnNext->Click();
  ASSERT_EQ(f.Step(), mfaShowBackup);
  EXPECT_TRUE(Account().Enabled);
  EXPECT_EQ(f.Editbox->Text(), Account().BackupCode);
  // The factor is already on at this point, so the wizard offers no exit before the backup code
  // has been acknowledged.
  EXPECT_FALSE(f.BtnExit->Visible());
  Enter();
  ASSERT_EQ(f.Step(), mfaFinal);
  EXPECT_TRUE(f.Info()->Lines()->Text().contains(QStringLiteral("otettu käyttöön")));
  EXPECT_EQ(f.BtnNext->Caption(), QStringLiteral("Sulje"));
  EXPECT_FALSE(f.Editbox->Visible());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();

  // The exact order of calls. The empty password left no entry, and the toggle comes only after a
  // code has been accepted, carrying the secret and the backup code.
  const QStringList want = {QStringLiteral("enabled"), QStringLiteral("password vaara create"),
                            QStringLiteral("password Salainen1 create"),
                            QStringLiteral("validate 000000 JBSWY3DPEHPK3PXP"),
                            QStringLiteral("validate 123456 JBSWY3DPEHPK3PXP"),
                            QStringLiteral("toggle on JBSWY3DPEHPK3PXP VARA-1234-5678")};
  EXPECT_EQ(Account().Calls, want);
}

TEST_F(MFAFormTest, SwitchingOffTakesThreeStepsWithoutQRCode) {
  Account().Enabled = true;
  Account().RemovedOnCheck = true;
  TInteractionScript script;
  TMFAWizardForm& f = Open();
  EXPECT_TRUE(f.Info()->Lines()->Text().contains(QStringLiteral("Haluatko varmasti poistaa")));
  f.BtnNext->Click();
  f.Editbox->SetText(QStringLiteral("Salainen1"));
  f.BtnNext->Click();
  ASSERT_EQ(f.Step(), mfaAskCode);
  EXPECT_EQ(f.Editbox->PasswordChar(), QLatin1Char('*'));
  // 204 counts as a wrong code.
  script.ExpectMessage(QStringLiteral("vahvistuskoodi on virheellinen"), IDOK);
  f.Editbox->SetText(QStringLiteral("123456"));
  f.BtnNext->Click();
  EXPECT_EQ(f.Step(), mfaAskCode);
  Account().RemovedOnCheck = false;
  Account().RefuseToggle = true;
  script.ExpectMessage(QStringLiteral("Tuntematon virhe"), IDOK);
  // The code is not typed again: the same text serves the refused toggle and the successful one.
  f.BtnNext->Click();
  EXPECT_EQ(f.Step(), mfaAskCode);
  Account().RefuseToggle = false;
  f.BtnNext->Click();
  ASSERT_EQ(f.Step(), mfaFinal);
  EXPECT_FALSE(Account().Enabled);
  EXPECT_TRUE(f.Info()->Lines()->Text().contains(QStringLiteral("poistettu tililtäsi")));
  // Zero width shows that no QR picture was ever made.
  EXPECT_TRUE(f.QRCodeBitmap()->Width() == 0);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  // Entry 0 is the opening status query. Unlike when switching on, the password call has no
  // "create".
  EXPECT_EQ(Account().Calls.at(1), QStringLiteral("password Salainen1"));
  // The two trailing spaces are separators around an empty secret and an empty backup code.
  EXPECT_EQ(Account().Calls.last(), QStringLiteral("toggle off  "));
}

// The edit box stands 20 pixels under the bubble, centred, with its label
// right above it and clear of the bubble.
TEST_F(MFAFormTest, TheEditBoxStandsTwentyPixelsUnderTheBubble) {
  // With the factor on, the code step follows the password step directly, which is the order the
  // loop walks.
  Account().Enabled = true;
  TInteractionScript script;
  TMFAWizardForm& f = Open();
  f.BtnNext->Click();
  for (TMFAStep vaihe : {mfaAskPassword, mfaAskCode}) {
    SCOPED_TRACE(vaihe);
    ASSERT_EQ(f.Step(), vaihe);
    const int kupla = f.Info()->Top() + f.Info()->Height();
    EXPECT_EQ(f.Editbox->Top(), kupla + 20);
    EXPECT_EQ(f.Editbox->Left(), (f.ClientWidth() - f.Editbox->Width()) / 2);
    EXPECT_TRUE(f.EditboxLabel->Visible());
    EXPECT_GE(f.EditboxLabel->Top(), kupla);
    EXPECT_LE(f.EditboxLabel->Top() + f.EditboxLabel->Height(), f.Editbox->Top());
    EXPECT_TRUE(f.Widget()->grab().save(testsupport::RenderPath(QStringLiteral("mfa_vaihe_%1.png").arg(vaihe))));
    f.Editbox->SetText(QStringLiteral("Salainen1"));
    // Only the password is submitted; in the code step the text stays unsent, so no message box
    // appears.
    if (vaihe == mfaAskPassword) f.BtnNext->Click();
  }
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST_F(MFAFormTest, RefusedSaveAndCancelLeaveTheFactorOff) {
  Account().RefuseToggle = true;
  TInteractionScript script;
  TMFAWizardForm& f = Open();
  f.BtnNext->Click();
  f.Editbox->SetText(QStringLiteral("Salainen1"));
  f.BtnNext->Click();
  // This second click leaves the QR step.
  f.BtnNext->Click();
  f.Editbox->SetText(Account().OneTimeCode);
  // The code itself is right; the refusal comes from the toggle, so the wizard stays on the code
  // step and the exit button remains available.
  script.ExpectMessage(QStringLiteral("Tallennus epäonnistui"), IDOK);
  f.BtnNext->Click();
  EXPECT_EQ(f.Step(), mfaAskCode);
  EXPECT_TRUE(f.BtnExit->Visible());
  f.BtnExit->Click();
  EXPECT_FALSE(Account().Enabled);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}
