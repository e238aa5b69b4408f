/*
 * Sends group e-mails and text messages from the students' window against a fake registry server,
 * then checks what reached the server's message queue and what the user was told. The fixture
 * opens the window with chosen cards selected, and scripted handlers play the user in each dialog.
 * Dialogs are modal, so their handlers are queued on Script, in the order the dialogs open, before
 * SendEmailClick or SendSMSClick is called. The handlers run inside that call and pass values out
 * through captured locals or the fixture's summary fields, which are read after it returns.
 * Script.Done() after a send shows that the expected dialogs really came.
 */
#include "registry/messages/RyhmaViestit.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <QWidget>

#include "controls/OptionReq.h"
#include "platform/ComCtrls.h"
#include "platform/DateTime.h"
#include "platform/StdCtrls.h"
#include "platform/StringList.h"
#include "print/TulostusSMTP.h"
#include "registry/register/HallintoTestSupport.h"
#include "registry/register/RekRuutuTestSupport.h"
#include "support/FakeDemoData.h"
#include "support/FakeRegistryFiles.h"
#include "support/FakeRegistryMessages.h"
#include "support/KayttajanSyote.h"
#include "support/TestSupport.h"

namespace {

using henkedittest::TRekRuutuFixture;

class RyhmaViestitTest : public TRekRuutuFixture {
 protected:
  // The students' window with the message rights (44 e-mail, 47 text
  // messages) and cards 1, 2 and 3 selected.
  void AvaaValittuina(const QByteArray& Osoite = "testi.opettaja@example.fi",
                      std::initializer_list<int32_t> Kortit = {1, 2, 3}) {
    // The bytes are right numbers, one per byte: 0x2c is 44 and 0x2f is 47, the two that the
    // message buttons need here.
    KayttajaOikeuksin("opphenk", QByteArray("\x01\x02\x05\x0f\x2c\x2f", 6));
    // The sender's address comes from the user's own card.
    if (!Osoite.isEmpty()) Store().PutField(QStringLiteral("Passwd"), 40, 15, Osoite);
    Avaa(QStringLiteral("OppHenk"));
    Ikkuna()->HaeRivi(QString(), 0);
    TNumListBox* l = Ikkuna()->NimiListaBox;
    std::vector<int> rivit;
    // Cards are given by number but the list is selected by row, so the rows are looked up before
    // the selection is touched.
    for (int32_t k : Kortit) rivit.push_back(l->FindIndex(k));
    // A card that is not in the list gives a negative row. ASSERT leaves only this helper, so the
    // calling test still goes on after the failure.
    for (int r : rivit) ASSERT_GE(r, 0);
    // The current row is set before the clearing loop, so a selection made by this call is wiped
    // as well. The last loop then selects exactly the rows asked for.
    l->SetItemIndex(rivit[0]);
    for (int i = 0; i < l->Count(); ++i) l->SetSelected(i, false);
    for (int r : rivit) l->SetSelected(r, true);
    // The click handler is run by hand, so that the window acts on the selection just made in
    // code.
    Ikkuna()->NimiListaClick(l);
  }
  // The summary dialog is closed with OK; its message, link and icon are
  // kept.
  void OdotaYhteenveto() {
    // This only queues the handler; it runs when the summary opens during the send. Call it after
    // queuing the dialogs that come before the summary.
    Script.ExpectModal(QStringLiteral("Yhteenveto"), [this](TCustomForm& F) {
      auto& d = dynamic_cast<TOptionRequForm&>(F);
      FYhteenveto = d.Viesti->Text();
      // A hidden link is recorded as an empty string, so a test that finds the link's text also
      // proves that the link was visible.
      FYhteenvetoLinkki = d.HelpLink->Visible() ? d.HelpLink->Caption() : QString();
      FYhteenvetoIkoni = d.Icon();
      // The result is read after the click, because the click on OK is what sets it.
      d.Ok->Click();
      return d.ModalResult();
    });
  }
  // Each summary overwrites these, so they describe the latest send and are read before the next
  // one.
  QString FYhteenveto, FYhteenvetoLinkki;
  int FYhteenvetoIkoni = 0;
  // Fills the window (field by its text, subject, message) and sends.
  static int Kirjoita(TViestiForm& f, const QString& Kentta, const QString& Otsikko, const QString& Viesti) {
    f.KenttaCombo->SetItemIndex(f.KenttaCombo->Items()->IndexOf(Kentta));
    // The subject box may be null, as the form can come without one; Otsikko is then dropped. A
    // caller may thus pass a subject for both kinds of message.
    if (f.OtsikkoEdit) f.OtsikkoEdit->SetText(Otsikko);
    f.ViestiMemo->SetText(Viesti);
    f.LahetaNappi->Click();
    // mrNone here means that the form refused to send and stays open; another value closes it.
    return f.ModalResult();
  }
};

// Three selected cards, the second without an address or number: one
// message for each of the others, of the kind and to the recipient the
// card gives, and a summary that counts the card without one.
TEST_F(RyhmaViestitTest, OneMessagePerRecipientAndTheMissingOneCounted) {
  // Arvo is the card field that holds the address or number, and Kolmas the value written there on
  // card 3. Card 2 is left without one, so each case has two recipients and one card to report.
  const struct {
    const char* Nimi;
    TMessageType Tyyppi;
    const char* Ikkuna;
    const char* Kentta;
    int Arvo;
    const char* Kolmas;
    const char* Puuttuu;
  } tapaukset[] = {
      {"e-mail", mtSMTP, "Sähköpostin lähettäminen", "Sähköpostiosoite", 33, "carl.carlsson@example.fi",
       "Sähköpostiosoitteita puuttuu: 1"},
      {"text message", mtSMS, "Tekstiviestien lähettäminen", "Puhelin", 22, "+358 40 765 4321",
       "Puhelinnumeroita puuttuu: 1"},
  };
  // The queue lives in the server and outlasts a single case, so each round empties it; otherwise
  // the second case would count the first one's messages too.
  TFakeMessageQueue& jono = FServer.State<TFakeMessageQueue>();
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    jono.Messages.clear();
    // Card 3 is read, changed in one field and put back whole, so its other fields stay as they
    // were.
    Store().Put(QStringLiteral("OppHenk"), 3, [&] {
      std::map<int32_t, QByteArray> k;
      Store().CardFields(QStringLiteral("OppHenk"), 3, k);
      k[t.Arvo] = t.Kolmas;
      return k;
    }());
    AvaaValittuina();
    QString lkm;
    Script.ExpectModal(QString::fromUtf8(t.Ikkuna), [&](TCustomForm& F) {
      auto& f = dynamic_cast<TViestiForm&>(F);
      EXPECT_EQ(f.Tyyppi(), t.Tyyppi);
      // The caption is read while the form is open and compared after the send.
      lkm = f.KorttiLkm->Caption();
      return Kirjoita(f, QString::fromUtf8(t.Kentta), QStringLiteral("Vanhempainilta"),
                      QStringLiteral("Tervetuloa torstaina."));
    });
    OdotaYhteenveto();
    if (t.Tyyppi == mtSMS)
      Ikkuna()->SendSMSClick(nullptr);
    else
      Ikkuna()->SendEmailClick(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(lkm, QStringLiteral("Valittuja kortteja: 3"));
    // Three cards less the one without a contact leave two messages. ASSERT stops the test here,
    // as the checks below rely on that count.
    ASSERT_EQ(jono.Messages.size(), 2u);
    QStringList vastaanottajat;
    for (const TFakeQueuedMessage& m : jono.Messages) {
      EXPECT_EQ(m.Type, static_cast<int32_t>(t.Tyyppi));
      EXPECT_EQ(m.Body, QStringLiteral("Tervetuloa torstaina."));
      // Kirjoita is given the same subject in both cases, so this also shows that a text message
      // goes without one.
      EXPECT_EQ(m.Subject, t.Tyyppi == mtSMS ? QString() : QStringLiteral("Vanhempainilta"));
      // The other of the two is empty: an address or a number, never both.
      vastaanottajat << (t.Tyyppi == mtSMS ? m.Phone : m.Recipient);
      EXPECT_TRUE((t.Tyyppi == mtSMS ? m.Recipient : m.Phone).isEmpty());
    }
    const QStringList odotetut = t.Tyyppi == mtSMS
                                     ? QStringList{QStringLiteral("040 123 4567"), QString::fromUtf8(t.Kolmas)}
                                     : QStringList{QStringLiteral("aino.aalto@example.fi"), QString::fromUtf8(t.Kolmas)};
    // The order counts as well: card 1 comes first with its demo contact, then card 3 with the one
    // written above.
    EXPECT_EQ(vastaanottajat, odotetut);
    QString yhteenveto = FYhteenveto;
    // The summary breaks its lines with CR LF; they are made plain line feeds so that the expected
    // texts below can be written with \n.
    yhteenveto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The line break belongs to the match: it pins the whole number, so that 20 would not pass for
    // 2.
    EXPECT_TRUE(yhteenveto.startsWith(QStringLiteral("Viestejä tallennettiin: 2\n"))) << yhteenveto.toStdString();
    EXPECT_TRUE(yhteenveto.contains(QStringLiteral("Virheelliset kortit:\n - ") + QString::fromUtf8(t.Puuttuu)))
        << yhteenveto.toStdString();
    EXPECT_TRUE(FYhteenvetoLinkki.contains(QStringLiteral("Avaa virheelliset kortit uuteen ikkunaan")));
    EXPECT_EQ(FYhteenvetoIkoni, IDI_WARNING);
    // The link to the faulty cards was shown but not clicked, so no further window may have
    // opened.
    EXPECT_TRUE(AliIkkunat().empty());
    // The next case opens the window again through AvaaValittuina, so this one is closed first.
    Sulje();
  }
}

// A message the server refuses and an invalid address are counted apart.
TEST_F(RyhmaViestitTest, RefusedAndInvalidRecipientsInTheSummary) {
  TFakeMessageQueue& jono = FServer.State<TFakeMessageQueue>();
  jono.Messages.clear();
  // The fake answers the first message with 3, a refusal, and accepts those after it. Card 1 is
  // therefore refused, card 2 fails on its address without reaching the queue, and card 3 is
  // stored: one of each kind in the summary.
  jono.Answers = {3};
  // The address of card 2 has no dot in its domain, which makes it invalid; that of card 3 is
  // valid.
  for (const auto& [kortti, osoite] : {std::pair{2, "bertta.berg@example"}, std::pair{3, "carl@example.fi"}}) {
    std::map<int32_t, QByteArray> k;
    Store().CardFields(QStringLiteral("OppHenk"), kortti, k);
    k[33] = osoite;
    Store().Put(QStringLiteral("OppHenk"), kortti, k);
  }
  AvaaValittuina();
  Script.ExpectModal(QStringLiteral("Sähköpostin lähettäminen"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TViestiForm&>(F);
    // The form is drawn to a picture file for looking at; the geometry checks below are what can
    // fail.
    const QImage kuva = F.Widget()->grab().toImage();
    EXPECT_FALSE(kuva.isNull());
    kuva.save(testsupport::RenderPath(QStringLiteral("RyhmaEmail.png")));
    // The message, the attachments and the sending time stand one under
    // the other above the buttons.
    EXPECT_LE(f.ViestiMemo->Widget()->geometry().bottom(), f.LiiteLista->Widget()->geometry().top());
    EXPECT_LE(f.LiiteLista->Widget()->geometry().bottom(), f.AikaEdit->Widget()->geometry().top());
    EXPECT_LE(f.PoistaLiiteNappi->Widget()->geometry().bottom(), f.AikaEdit->Widget()->geometry().top());
    EXPECT_LE(f.AikaEdit->Widget()->geometry().bottom(), f.LahetaNappi->Widget()->geometry().top());
    // The button at the right must fit inside the client area, or it would be cut off.
    EXPECT_LE(f.LisaaLiiteNappi->Widget()->geometry().right(), F.ClientWidth());
    return Kirjoita(f, QStringLiteral("Sähköpostiosoite"), QStringLiteral("Tiedote"), QStringLiteral("Hei"));
  });
  OdotaYhteenveto();
  Ikkuna()->SendEmailClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  ASSERT_EQ(jono.Messages.size(), 1u) << "the first was refused, the second had no valid address";
  EXPECT_EQ(jono.Messages[0].Recipient, QStringLiteral("carl@example.fi"));
  QString yhteenveto = FYhteenveto;
  yhteenveto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  EXPECT_TRUE(yhteenveto.startsWith(QStringLiteral("Viestejä tallennettiin: 1\n"))) << yhteenveto.toStdString();
  EXPECT_TRUE(yhteenveto.contains(QStringLiteral(" - Virheellisiä määrityksiä: 1"))) << yhteenveto.toStdString();
  EXPECT_TRUE(yhteenveto.contains(QStringLiteral(" - Virheellisiä sähköpostiosoitteita: 1")))
      << yhteenveto.toStdString();
}

// Nothing is sent without a message; the window stays open and says why.
TEST_F(RyhmaViestitTest, AnEmptyMessageIsNotSent) {
  TFakeMessageQueue& jono = FServer.State<TFakeMessageQueue>();
  jono.Messages.clear();
  AvaaValittuina();
  Script.ExpectModal(QStringLiteral("Tekstiviestien lähettäminen"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TViestiForm&>(F);
    const QImage kuva = F.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("SmsForm.png")));
    // The message is two spaces, so this shows that blanks alone count as no message.
    EXPECT_EQ(Kirjoita(f, QStringLiteral("Puhelin"), QString(), QStringLiteral("  ")), mrNone);
    // The form is still open after the refusal, so the handler itself gives mrCancel to end it.
    return static_cast<int>(mrCancel);
  });
  hallintotest::TKysymys viesti;
  // The refusal is a second dialog with the same title as the form. It opens inside the form's
  // handler, so it is queued after it, and its text is kept in viesti.
  hallintotest::Vastaa(Script, QStringLiteral("Tekstiviestien lähettäminen"), true, &viesti);
  Ikkuna()->SendSMSClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(viesti.Teksti, QStringLiteral("Viesti puuttuu."));
  EXPECT_TRUE(jono.Messages.empty());
}

// Files added to an e-mail go with every message, each message uploading
// its own copies under the attachment prefix; a later sending time chosen
// goes with the messages, and without one they go now.
TEST_F(RyhmaViestitTest, AttachmentsAndASendingTimeGoWithEveryMessage) {
  InstallFakeRegistryFiles(FServer);
  TFakeMessageQueue& jono = FServer.State<TFakeMessageQueue>();
  jono.Messages.clear();
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("liitteet"));
  const QString kirje = kansio + QStringLiteral("kirje.pdf");
  const QString kuva = kansio + QStringLiteral("kartta.png");
  testsupport::WriteFile(kirje, "%PDF kirje");
  testsupport::WriteFile(kuva, "PNG kartta");
  // Two of the three selected cards have an address.
  Store().PutField(QStringLiteral("OppHenk"), 3, 33, "carl@example.fi");
  for (bool ajastettu : {true, false}) {
    SCOPED_TRACE(ajastettu ? "timed" : "now");
    jono.Messages.clear();
    AvaaValittuina();
    // Requests made while opening the window are dropped here, so the OPEN count at the end covers
    // the send alone.
    FServer.ClearRequests();
    QStringList liitteet;
    TDateTime alku = 0;
    Script.ExpectModal(QStringLiteral("Sähköpostin lähettäminen"), [&](TCustomForm& F) {
      auto& f = dynamic_cast<TViestiForm&>(F);
      EXPECT_EQ(f.LisaaLiiteNappi->Caption(), QStringLiteral("Lisää"));
      EXPECT_EQ(f.AjastusChk->Caption(), QStringLiteral("Lähetysaika"));
      EXPECT_FALSE(f.AikaEdit->Enabled());
      syote::Klikkaa(f.LisaaLiiteNappi);
      // The same file twice is one attachment.
      syote::Klikkaa(f.LisaaLiiteNappi);
      liitteet = f.Liitteet();
      if (ajastettu) {
        // The click lands four pixels from the left edge, on the box itself rather than in the
        // middle of the control.
        syote::Klikkaa(f.AjastusChk, 4, f.AjastusChk->Height() / 2);
        EXPECT_TRUE(f.AikaEdit->Enabled());
        // A year later: the year chosen with a double click and typed over.
        alku = f.AikaEdit->DateTime();
        auto* rivi = f.AikaEdit->Widget()->findChild<QLineEdit*>();
        EXPECT_NE(rivi, nullptr);
        int v = 0, k = 0, p = 0;
        DecodeDate(alku, v, k, p);
        // The point lies three pixels past the first eight characters of the text. With 15.06.2026
        // those are 15.06.20, so the double click falls inside the year and selects it.
        const QPoint vuosi(rivi->fontMetrics().horizontalAdvance(rivi->text().left(8)) + 3, rivi->height() / 2);
        QTest::mouseDClick(rivi, Qt::LeftButton, Qt::NoModifier, vuosi);
        // The keys go to the editor the line belongs to, as its focus.
        QTest::keyClicks(rivi->focusProxy() ? rivi->focusProxy() : rivi->parentWidget(), QString::number(v + 1));
      }
      EXPECT_TRUE(syote::ValitseLuettelosta(f.KenttaCombo, QStringLiteral("Sähköpostiosoite")));
      syote::Kirjoita(f.OtsikkoEdit, QStringLiteral("Retki"));
      syote::Kirjoita(f.ViestiMemo, QStringLiteral("Kartta liitteenä."));
      syote::Klikkaa(f.LahetaNappi);
      return f.ModalResult();
    });
    // One answer for each click on the add button: the first picks both files, the second picks
    // the picture again, and the list must still hold two.
    Script.ExpectOpenFile(QStringLiteral("Liitteet"), {kirje, kuva});
    Script.ExpectOpenFile(QStringLiteral("Liitteet"), {kuva});
    OdotaYhteenveto();
    const TDateTime ennen = Now();
    Ikkuna()->SendEmailClick(nullptr);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(liitteet, QStringList({kirje, kuva}));
    ASSERT_EQ(jono.Messages.size(), 2u);
    for (const TFakeQueuedMessage& m : jono.Messages) {
      // The attachments are packed as one byte for their count and then a 16-bit length before
      // each name. The names carry the prefix unexpanded and no folder.
      fakeserver::TFakeReader r{m.Attachments};
      EXPECT_EQ(r.Small(), 2);
      EXPECT_EQ(r.Len16(), QByteArray("$(SELKARATTACHMENT)kirje.pdf"));
      EXPECT_EQ(r.Len16(), QByteArray("$(SELKARATTACHMENT)kartta.png"));
      EXPECT_TRUE(r.AtEnd());
      if (ajastettu) {
        int v = 0, k = 0, p = 0;
        DecodeDate(alku, v, k, p);
        // The expected date has the next year with the same month and day, and alku less its whole
        // part adds the time of day: .4 would be 9.36. The tolerance of 1e-6 days is about a tenth
        // of a second.
        EXPECT_NEAR(m.SendDateTime, EncodeDate(v + 1, k, p) + (alku - std::floor(alku)), 1e-6);
        EXPECT_GT(m.SendDateTime, ennen);
      } else {
        // A day divided by 24 and 60 is one minute, which leaves room for the time the dialog
        // takes after ennen was read.
        EXPECT_NEAR(m.SendDateTime, ennen, 1.0 / 24 / 60);
      }
    }
    // Each message uploaded the files of its own.
    EXPECT_EQ(FServer.RequestsFor("OPEN").size(), 4u);
    Sulje();
  }
}

// One card open for editing: a send refused for its missing message and
// then cancelled, however long the window stays open, leaves the card as
// it was, editable; text messages alike.
TEST_F(RyhmaViestitTest, ACancelledSendLeavesTheCardEditable) {
  // With a single card selected the window opens it for editing, which is what the whole test is
  // about.
  AvaaValittuina("testi.opettaja@example.fi", {1});
  ASSERT_FALSE(Ikkuna()->ReadOnly());
  const auto klikkaa = [](TControl* C) {
    QTest::mouseClick(C->Widget(), Qt::LeftButton, Qt::NoModifier, C->Widget()->rect().center());
    Application->ProcessMessages();
  };
  Script.ExpectModal(QStringLiteral("Sähköpostin lähettäminen"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TViestiForm&>(F);
    f.KenttaCombo->SetItemIndex(f.KenttaCombo->Items()->IndexOf(QStringLiteral("Sähköpostiosoite")));
    klikkaa(f.LahetaNappi);
    EXPECT_EQ(f.ModalResult(), mrNone);
    // The program's timer goes on ticking past the idle limit meanwhile.
    for (int i = 0; i < 400; ++i) Ikkuna()->IncTimer();
    klikkaa(f.PeruNappi);
    return f.ModalResult();
  });
  hallintotest::Vastaa(Script, QStringLiteral("Sähköpostin lähettäminen"), true);
  Ikkuna()->SendEmailClick(nullptr);
  // Events still waiting after the dialog closes are handled before the state of the card is
  // checked.
  Application->ProcessMessages();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(Ikkuna()->ReadOnly());
  // While this is set the card is held against release. It must be off again after the cancel, or
  // the idle release at the end could not happen.
  EXPECT_FALSE(Ikkuna()->HenkEdit()->EstaVapautus()) << "given back";
  EXPECT_EQ(Ikkuna()->HenkEdit()->Index(), 1);

  // This time nothing is sent before the cancel, so no refusal is queued.
  Script.ExpectModal(QStringLiteral("Tekstiviestien lähettäminen"), [&](TCustomForm& F) {
    for (int i = 0; i < 400; ++i) Ikkuna()->IncTimer();
    klikkaa(dynamic_cast<TViestiForm&>(F).PeruNappi);
    return F.ModalResult();
  });
  Ikkuna()->SendSMSClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_FALSE(Ikkuna()->ReadOnly());
  // Without a dialog the idle time still releases the card.
  for (int i = 0; i < 400; ++i) Ikkuna()->IncTimer();
  EXPECT_TRUE(Ikkuna()->ReadOnly());
}

// Without the sender's address nothing is sent: the window says so when
// "Lähetä" is clicked and stays open; with the address typed in, the
// message goes with it.
TEST_F(RyhmaViestitTest, NoEmailGoesWithoutTheSendersAddress) {
  TFakeMessageQueue& jono = FServer.State<TFakeMessageQueue>();
  jono.Messages.clear();
  AvaaValittuina(QByteArray());
  const auto klikkaa = [](TControl* C) {
    QTest::mouseClick(C->Widget(), Qt::LeftButton, Qt::NoModifier, C->Widget()->rect().center());
    Application->ProcessMessages();
  };
  // Selecting everything before typing replaces the old text, which matters for the sender box as
  // it is not empty.
  const auto kirjoita = [](TControl* C, const QString& Teksti) {
    QTest::mouseClick(C->Widget(), Qt::LeftButton, Qt::NoModifier, C->Widget()->rect().center());
    QTest::keyClick(C->Widget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(C->Widget(), Teksti);
    Application->ProcessMessages();
  };
  hallintotest::TKysymys kielto;
  Script.ExpectModal(QStringLiteral("Sähköpostin lähettäminen"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TViestiForm&>(F);
    // The box holds a name even without an address, so the refusal must come from the empty angle
    // brackets and not from an empty box.
    EXPECT_EQ(f.LahettajaEdit->Text(), QStringLiteral("\"Testi\" <>"));
    f.KenttaCombo->SetItemIndex(f.KenttaCombo->Items()->IndexOf(QStringLiteral("Sähköpostiosoite")));
    kirjoita(f.OtsikkoEdit, QStringLiteral("Vanhempainilta"));
    kirjoita(f.ViestiMemo, QStringLiteral("Tervetuloa torstaina."));
    klikkaa(f.LahetaNappi);
    EXPECT_EQ(f.ModalResult(), mrNone) << "the window stays open";
    // This is checked between the two clicks, because the second one fills the queue.
    EXPECT_TRUE(jono.Messages.empty());
    kirjoita(f.LahettajaEdit, QStringLiteral("\"Testi\" <testi.opettaja@example.fi>"));
    klikkaa(f.LahetaNappi);
    return f.ModalResult();
  });
  // Only one refusal is queued: the second click, with the address typed in, must not bring
  // another.
  hallintotest::Vastaa(Script, QStringLiteral("Sähköpostin lähettäminen"), true, &kielto);
  OdotaYhteenveto();
  Ikkuna()->SendEmailClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(kielto.Teksti, QStringLiteral("Lähettäjän sähköpostiosoite puuttuu."));
  EXPECT_EQ(kielto.Ikoni, IDI_WARNING);
  // The loop below would pass without checking anything on an empty queue.
  ASSERT_FALSE(jono.Messages.empty());
  for (const TFakeQueuedMessage& m : jono.Messages) {
    // The sender's text is split in two: the name loses its quotes and the address its angle
    // brackets.
    EXPECT_EQ(m.SenderAddress, QStringLiteral("testi.opettaja@example.fi"));
    EXPECT_EQ(m.SenderName, QStringLiteral("Testi"));
  }
}

// The rows bound the length by digits: six pass and five do not, twelve pass and sixteen do not.
// Spaces, brackets and hyphens are allowed between them and one plus in front; a second plus, a
// letter or a comma fails.
TEST(PuhelinnumeroKelpaa, NumbersATextMessageCanGoTo) {
  const struct {
    const char* Numero;
    bool Kelpaa;
  } tapaukset[] = {
      {"040 123 4567", true},    {"+358 40 123 4567", true}, {"(09) 123-456", true}, {"123456", true},
      {"12345", false},          {"", false},                {"040 123 456x", false}, {"++358401234567", false},
      {"1234567890123456", false}, {"040,1234567", false},
  };
  for (const auto& t : tapaukset) EXPECT_EQ(PuhelinnumeroKelpaa(QString::fromUtf8(t.Numero)), t.Kelpaa) << t.Numero;
}

}  // namespace
