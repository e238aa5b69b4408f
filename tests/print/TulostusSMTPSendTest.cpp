// Sending a printout's parts by e-mail against the fake registry server:
// the attachment upload and the message queue.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "controls/skctrlsCheck.h"
#include "controls/skctrlsEdit.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusForm.h"
#include "print/TulostusSMTP.h"
#include "print/TulostusTauluSelkar.h"
#include "session/SessionTestFixture.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryMessages.h"
#include "support/GlobalPrinterScope.h"

namespace {

// Sends real PDF parts through the fake file area and message queue. The sender and the recipient
// list are set directly on the SMTPLahettaja() object, so these tests need neither the user's card
// nor the row query.
class TulostusSMTPSendTest : public sessiontest::TSessionFixture {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    Connect(false);
    InstallFakeRegistryFiles(FServer);
    Queue = &TFakeMessageQueue::Install(FServer);
    // The temporary directory is a program-wide setting. The old value is kept here and put back
    // in TearDown, before Dir deletes the directory.
    FVanhaTemp = TulostusTempHakemisto();
    // QTemporaryDir::path() ends without a slash, so one is added. The tests look for
    // printout7.pdf directly in Dir.
    SetTulostusTempHakemisto(Dir.path() + QStringLiteral("/"));
    Form = std::make_unique<TTulostusValintaForm>();
    // The tab is created first, because the subject and the message are then written into its
    // controls.
    Form->CreateSMTPTab(SMTPPdf);
    Form->SMTPOtsikkoEdit()->SetText(QStringLiteral("Todistus"));
    Form->SMTPViestiMemo()->Memo(0)->SetText(QStringLiteral("Liitteenä todistus."));
    T = std::make_unique<TTulostusTauluSelkar>();
    T->SetKanta(FKannat.FindRekByName(QStringLiteral("OppHenk")));
    T->SetTulostusForm(Form.get());
    T->SetTulosteNimi(QStringLiteral("Todistus"));
    T->SetTulostusKohde(SMTPPdf);
    T->SetSplitFiles(true);
    T->SMTPLahettaja()->LahettajaNimi = QStringLiteral("Koulu");
    T->SMTPLahettaja()->LahettajaOsoite = QStringLiteral("koulu@example.fi");
  }
  void TearDown() override {
    T.reset();
    Form.reset();
    SetTulostusTempHakemisto(FVanhaTemp);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    sessiontest::TSessionFixture::TearDown();
  }
  // One card's part of the printout, sent as the PDF output does.
  void Laheta(int Kortti) {
    // Starts a new part for each call, with a grid of one column and one cell, so the same T can
    // send several cards in turn.
    T->Init();
    TTulostusGrid* g = T->CreateGrid({tgAll});
    T->SetMainGrid(g);
    g->SetColCount(1);
    g->SetColWidth(0, 8000);
    T->AddSolu(0, 0, QStringLiteral("Kortti %1").arg(Kortti));
    // The card number ties the part to its entry in VastaanottajaLista, and it also appears in the
    // file name: card 7 gives printout7.pdf.
    T->SetTunnistusIdx(Kortti);
    T->SetVainSivutus(true);
    T->TulostaPdf(T.get());
  }
  QTemporaryDir Dir;
  TInteractionScript Script;
  TFakeMessageQueue* Queue = nullptr;
  std::unique_ptr<TTulostusValintaForm> Form;
  std::unique_ptr<TTulostusTauluSelkar> T;
  QString FVanhaTemp;
};

TEST_F(TulostusSMTPSendTest, EachCardsPartGoesToItsValidAddressesAsOneMessage) {
  ASSERT_NE(T->Kanta(), nullptr);
  // Covers three outcomes: card 7 has one valid and one invalid address, card 8 has one valid
  // address and card 9 has none. Three parts therefore give two messages and one invalid address,
  // and card 9 is counted nowhere.
  T->SMTPLahettaja()->VastaanottajaLista = {{7, QStringLiteral("maija@example.fi,ei osoite")},
                                            {8, QStringLiteral("pekka@example.fi")},
                                            {9, QString()}};
  Laheta(7);
  Laheta(8);
  Laheta(9);
  ASSERT_EQ(Queue->Messages.size(), 2u);
  const TFakeQueuedMessage& m = Queue->Messages[0];
  EXPECT_EQ(m.Recipient, QStringLiteral("maija@example.fi"));
  EXPECT_EQ(m.Subject, QStringLiteral("Todistus"));
  EXPECT_EQ(m.Body, QStringLiteral("Liitteenä todistus."));
  EXPECT_EQ(m.SenderName, QStringLiteral("Koulu"));
  EXPECT_EQ(m.SenderAddress, QStringLiteral("koulu@example.fi"));
  const QByteArray nimi = "$(SELKARATTACHMENT)printout7.pdf";
  // The attachment list is a 16-bit count, then a 16-bit length and the name for the file. Here
  // that is 1, then 32, then the 32 bytes of the name.
  EXPECT_EQ(m.Attachments, fakeserver::Int16Le(1) + fakeserver::Int16Le(static_cast<int>(nimi.size())) + nimi);
  EXPECT_EQ(Queue->Messages[1].Recipient, QStringLiteral("pekka@example.fi"));
  EXPECT_EQ(FServer.RequestsFor("WRIT").empty(), false) << "the PDF went up before the message";
  EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("printout7.pdf")))) << "the temporary PDF is gone";

  TSMTPLahetysLog* log = T->SMTPLahettaja()->Log();
  EXPECT_EQ(log->Lkm(ltSent), 2);
  EXPECT_EQ(log->Lkm(ltInvalidEmail), 1);
  // Card 7 is listed although one of its addresses got its message: a single bad address is
  // enough. Card 9, without any address, is not listed.
  EXPECT_EQ(log->Cards(), TIntegerArray{7});
  unsigned ikoni = 0;
  EXPECT_TRUE(log->RaporttiTeksti(ikoni).contains(QStringLiteral("Virheellisiä sähköpostiosoitteita: 1")));
}

TEST_F(TulostusSMTPSendTest, ServerRefusalsAreCountedByTheirCodes) {
  T->SMTPLahettaja()->VastaanottajaLista = {{7, QStringLiteral("a@example.fi")}};
  // Koodi is the server's answer to the message, Tila the counter it must raise, and Kortti tells
  // whether the card must also appear in the log's card list.
  struct Tapaus {
    int Koodi;
    TSMTPLahetysStatus Tila;
    bool Kortti;
  } tapaukset[] = {{7, ltSuomiFiAllreadySent, false},
                   {5, ltSuomiFiPropsMissing, false},
                   {9, ltSuomiFiNoSotu, true},
                   {10, ltSuomiFiRecipientNotAllowed, true},
                   {3, ltError, false}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Koodi);
    // The log adds up over calls, so it is cleared before each case; otherwise the counts of 1 and
    // 0 below would include earlier cases.
    T->SMTPLahettaja()->Log()->Clear();
    Queue->Answers = {t.Koodi};
    Laheta(7);
    EXPECT_EQ(T->SMTPLahettaja()->Log()->Lkm(t.Tila), 1);
    EXPECT_EQ(T->SMTPLahettaja()->Log()->Lkm(ltSent), 0);
    EXPECT_EQ(T->SMTPLahettaja()->Log()->Cards().size(), t.Kortti ? 1u : 0u);
  }
  // The fake queue keeps accepted messages only, so five refusals leave it empty.
  EXPECT_TRUE(Queue->Messages.empty());
  // Each part went to a temporary file of its own; none was given a
  // numbered name of the user's.
  EXPECT_TRUE(T->Tiedosto().isEmpty()) << T->Tiedosto().toStdString();
}

TEST_F(TulostusSMTPSendTest, AFailedUploadSendsNothingAndAFileTheUserNamedStays) {
  T->SMTPLahettaja()->VastaanottajaLista = {{7, QStringLiteral("a@example.fi")}};
  // A zero in the reply to opening the file makes the upload fail. The user is told in a message
  // box, which the script answers with OK.
  FServer.State<TFakeFileArea>().OpenReplyOverride = fakeserver::Int32Le(0);
  Script.ExpectMessage(QStringLiteral("liittäminen ei onnistunut"), IDOK);
  Laheta(7);
  EXPECT_TRUE(FServer.RequestsFor("MSGS").empty());
  // Neither a sent message nor an error is added, so the summary says nothing of this part.
  EXPECT_EQ(T->SMTPLahettaja()->Log()->Lkm(ltSent) + T->SMTPLahettaja()->Log()->VirheLkm(), 0)
      << "an upload failure is not counted";
  // Without this the second upload would fail as well, and the check of the named file would never
  // see a sent message.
  FServer.State<TFakeFileArea>().OpenReplyOverride.clear();

  // A file the user named (the save dialog may have overwritten a file of
  // theirs) is not deleted after sending.
  const QString oma = Dir.filePath(QStringLiteral("oma.pdf"));
  T->SetTiedosto(oma);
  Laheta(7);
  // One message in all: the first call queued nothing, so this one comes from the named file.
  ASSERT_EQ(Queue->Messages.size(), 1u);
  EXPECT_TRUE(QFile::exists(oma));
}

}  // namespace
