// The optimisation window and the pushed answers against the fake
// timetabling server with the demo school: what is listed and sent, the
// status messages, and the summary windows of the answers.
#include "vakri/selections/VakriOptimizationForm.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsLink.h"
#include "platform/ComCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriOptimointi.h"
#include "support/FakeVakriServer.h"
#include "support/TestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlOptimoi.h"
#include "vakri/model/VakriBase.h"
#include "vakri/selections/VakriOptimization.h"
#include "vakri/selections/VakriOptimizationResultForm.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriHost.h"

namespace vakrioptimointitest {

// Title shared by the optimisation window and its message dialogs, so a scripted modal answer is
// matched by this text in both cases.
const QString Otsikko = QStringLiteral("Optimoi kurssitarjotin ja valinnat");

// What a message dialog showed, copied out while it was open, since the dialog may be gone by the
// time the test compares text and icon.
struct TViesti {
  QString Teksti;
  int Ikoni = 0;
};

// Runs the real client against an in-process fake server over TCP. SetUp logs in and opens the
// demo school, a test then drives a window or a pushed answer, and TearDown takes everything apart
// from the windows inwards. Modal dialogs are answered by FScript, so an expectation has to be
// queued before the action that opens the dialog.
class VakriOptimizationFormTest : public ::testing::Test {
 protected:
  // The order matters: the solver is attached to the server before it starts listening, and the
  // client is logged in and registered as the global connection before the school is opened
  // through it. An ASSERT that fails here ends SetUp and skips the test body, but GoogleTest still
  // runs TearDown.
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    // The timeout is static and shared by the whole process, so the old value is kept for TearDown
    // to put back.
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FDemo = InstallFakeVakriDemoKoulu(FServer, {QStringLiteral("paakayttaja")});
    FFake = std::make_unique<TFakeVakriOptimointi>(FServer);
    ASSERT_GT(FServer.StartTcp(), 0);
    FTalk = std::make_unique<TVakriKoulutManagerClient>();
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
    SetVakriTalk(FTalk.get());
    FKoulu = AvaaFakeVakriKoulu(*FTalk, FDemo.Tiedosto, FTimer);
    ASSERT_NE(FKoulu, nullptr);
  }
  // Windows go first, while the school, timer and connection they may refer to still exist. It
  // must also cope with a SetUp that stopped halfway, hence the check on FTalk.
  void TearDown() override {
    delete FForm;
    FForm = nullptr;
    // Goes backwards, so that a deleted form dropping out of the screen's list does not shift the
    // ones still to be visited.
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
      if (auto* r = dynamic_cast<TOptimizationResultForm*>(Screen->Forms(i))) delete r;
    Application->ProcessMessages();
    // The global pointer is cleared before its object is destroyed, here and for the connection
    // below, so that nothing can reach a dead object through it.
    SetVakriUpdateTimer(nullptr);
    FTimer.reset();
    SetVakriTalk(nullptr);
    if (FTalk) FTalk->Disconnect();
    FTalk.reset();
    FFake.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
  }

  // Opens the window non-modally with the school already set. FForm holds one window and TearDown
  // deletes it, so a test calls this at most once and does not delete the result.
  TOptimizationForm& Avaa() {
    FForm = new TOptimizationForm();
    FForm->SetKoulu(FKoulu);
    FForm->Show();
    Application->ProcessMessages();
    return *FForm;
  }
  // The first period of the list that has bars to optimise.
  int32_t JaksoPalkeilla(TOptimizationForm& f) {
    // Tries the periods by really choosing them, so the period found stays selected in the window
    // and the callers build on that. If the first period lists no bars and the second lists five,
    // the second one's number is returned and its bars are showing. 0 means none had bars.
    for (const TPikaHakuOsuma& o : f.JaksoValinta()->OrigList) {
      f.JaksoValinta()->ChangeData(IntToVarRaw(o.Numero));
      if (f.PalkitCtrl()->NakyvaLista() && f.PalkitCtrl()->NakyvaLista()->Count() > 0) return o.Numero;
    }
    return 0;
  }
  // A grid without a list counts as zero rows, so a result of 0 does not tell an empty list from a
  // missing one.
  int Rivit(TResTiedotCtrl* g) const { return g->NakyvaLista() ? g->NakyvaLista()->Count() : 0; }
  // Answers the next status message, keeping its text and icon.
  void OdotaViesti(TViesti& Viesti) {
    // The callback keeps a reference to Viesti and runs later, inside the click or answer that
    // opens the dialog, so the variable must outlive that call. Any other kind of form under the
    // same title makes the cast throw std::bad_cast.
    FScript.ExpectModal(Otsikko, [&Viesti](TCustomForm& Form) {
      auto& d = dynamic_cast<TOptionRequForm&>(Form);
      // Line ends are brought to a plain \n so that the expected texts can be written the same
      // way.
      Viesti.Teksti = d.Viesti->Text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      Viesti.Ikoni = d.Icon();
      d.Ok->Click();
      return d.ModalResult();
    });
  }
  // Finds the summaries through the screen's form list, as nothing hands them to the test. The
  // pointers are borrowed and hold only while the windows live.
  std::vector<TOptimizationResultForm*> Yhteenvedot() const {
    std::vector<TOptimizationResultForm*> v;
    for (int i = 0; i < Screen->FormCount(); ++i)
      if (auto* r = dynamic_cast<TOptimizationResultForm*>(Screen->Forms(i))) v.push_back(r);
    return v;
  }
  // As the main screen's timer does with a pushed answer.
  bool KasitteleVastaus() {
    // Polls until an optimisation message arrives and returns false after ten seconds without one.
    // The message is acknowledged first and then handled from the local copy. Handling may open a
    // modal message, so its answer has to be scripted before this is called.
    TVakriHotMessageItem viesti;
    if (!testsupport::PumpUntil([&] {
          viesti = FTalk->GetHotMessage();
          return viesti.HotType == hmtOptimization;
        }, 10000))
      return false;
    FTalk->HotMessageHandled(viesti);
    HandleOptimizationResponse(TOptimizationUtils::RawToResponse(viesti.Data));
    return true;
  }

  TInteractionScript FScript;
  TFakeVakriServer FServer;
  // Built on FServer and therefore declared after it, so that it is also destroyed before it.
  std::unique_ptr<TFakeVakriOptimointi> FFake;
  TFakeVakriDemoTiedosto FDemo;
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
  std::unique_ptr<TVakriUpdateTimer> FTimer;
  // Borrowed from the opened school, not deleted here; FForm below is owned by the fixture and
  // deleted in TearDown.
  TVakriKoulu* FKoulu = nullptr;
  TOptimizationForm* FForm = nullptr;
  int32_t FOldTimeout = 0;
};

TEST_F(VakriOptimizationFormTest, ListsFollowThePeriodRemovalsAndModelChanges) {
  TOptimizationForm& f = Avaa();
  EXPECT_EQ(f.Caption(), Otsikko);
  EXPECT_EQ(f.Tag(), 7);
  EXPECT_EQ(f.TabAsetukset->Caption(), QStringLiteral("Optimoinnin asetukset"));
  EXPECT_EQ(f.BtnNollaa->Caption(), QStringLiteral("Nollaa"));
  EXPECT_EQ(f.Ohje()->Text(), QStringLiteral("Voit poistaa luetteloista tiedot, joita et halua siirtää.\n"
                                             "Maalaa poistettavat tiedot ja paina Delete-näppäintä."));
  // No period yet: nothing listed, nothing to send.
  EXPECT_EQ(Rivit(f.PalkitCtrl()), 0);
  EXPECT_EQ(Rivit(f.KurssitCtrl()), 0);
  EXPECT_FALSE(f.BtnOptimoi->Enabled());
  // The positions of the demo school's rotating scheme.
  EXPECT_EQ(f.Positiot()->Text(), QStringLiteral("4"));
  EXPECT_FALSE(f.JaksoValinta()->OrigList.empty());

  const int32_t jakso = JaksoPalkeilla(f);
  ASSERT_GT(jakso, 0);
  // Baseline for the removal checks below, which subtract from it.
  const int palkkeja = Rivit(f.PalkitCtrl());
  // At least two courses are needed: one is removed whole, and a bar of another must remain to be
  // removed alone.
  ASSERT_GT(Rivit(f.KurssitCtrl()), 1);
  // Every listed bar is valid, its course listed; courses by index, once each.
  TSafeTList* kurssit = f.KurssitCtrl()->NakyvaLista();
  for (int i = 0; i < palkkeja; ++i) {
    auto* p = static_cast<TPalkki*>(VakriOlio(f.PalkitCtrl()->NakyvaLista()->Items(i)));
    // A bar that continues a chain is accepted through its KetjuPrev even when it would not pass
    // as valid by itself.
    EXPECT_TRUE(TVakriOptimizationUtils::IsValidPalkki(p) || p->KetjuPrev) << p->Caption().toStdString();
    EXPECT_GE(kurssit->IndexOf(VakriItem(p->Ryhma()->Kurssi())), 0);
  }
  // The strict comparison checks order and uniqueness together: indexes 5, 3 fail, and so do 3, 3.
  for (int i = 1; i < kurssit->Count(); ++i)
    EXPECT_LT(VakriOlio(kurssit->Items(i - 1))->Idx(), VakriOlio(kurssit->Items(i))->Idx());

  // Enabled only with positions, a mode and bars.
  EXPECT_FALSE(f.BtnOptimoi->Enabled());
  // Positions and bars are in place here, so the missing mode alone keeps the button off. The next
  // steps add the mode, then take away just the positions.
  f.Positiot()->SetText(QStringLiteral("4"));
  EXPECT_FALSE(f.BtnOptimoi->Enabled());
  f.ValinnatMode()->ChangeData(IntToVarRaw(2));
  EXPECT_TRUE(f.BtnOptimoi->Enabled());
  f.Positiot()->SetText(QString());
  EXPECT_FALSE(f.BtnOptimoi->Enabled());
  f.Positiot()->SetText(QStringLiteral("4"));

  // Removing a course takes all its bars; "Nollaa" brings them back.
  auto* kurssi = static_cast<TKurssi*>(VakriOlio(kurssit->Items(0)));
  // Counted before the removal, while the course's bars are still listed.
  int kurssinPalkit = 0;
  for (int i = 0; i < palkkeja; ++i)
    if (static_cast<TPalkki*>(VakriOlio(f.PalkitCtrl()->NakyvaLista()->Items(i)))->Ryhma()->Kurssi() == kurssi)
      ++kurssinPalkit;
  ASSERT_GT(kurssinPalkit, 0);
  // Kept for the whole test, because the same course is removed again before the model change.
  TSafeTList valittu;
  valittu.Add(VakriItem(kurssi));
  f.KurssitCtrl()->SetValitutOliot(&valittu);
  EXPECT_FALSE(f.BtnNollaa->Visible());
  f.KurssitCtrl()->PoistaOptimoitavaMenu()->Click();
  // With 10 bars of which 3 belong to the course, 7 remain here, and 6 after the single bar is
  // removed below.
  EXPECT_EQ(Rivit(f.PalkitCtrl()), palkkeja - kurssinPalkit);
  EXPECT_LT(f.KurssitCtrl()->NakyvaLista()->IndexOf(VakriItem(kurssi)), 0);
  EXPECT_TRUE(f.BtnNollaa->Visible());
  // A bar of another course goes alone.
  auto* palkki = static_cast<TPalkki*>(VakriOlio(f.PalkitCtrl()->NakyvaLista()->Items(0)));
  TSafeTList valittuPalkki;
  valittuPalkki.Add(VakriItem(palkki));
  f.PalkitCtrl()->SetValitutOliot(&valittuPalkki);
  f.PalkitCtrl()->PoistaOptimoitavaMenu()->Click();
  EXPECT_EQ(Rivit(f.PalkitCtrl()), palkkeja - kurssinPalkit - 1);
  f.BtnNollaa->Click();
  EXPECT_EQ(Rivit(f.PalkitCtrl()), palkkeja);
  EXPECT_FALSE(f.BtnNollaa->Visible());

  // A model change keeps the chosen period and the removals and lists the bars again.
  f.KurssitCtrl()->SetValitutOliot(&valittu);
  f.KurssitCtrl()->PoistaOptimoitavaMenu()->Click();
  // Model objects may be replaced between the two calls, so the window has to let go of its
  // pointers and rebuild its lists afterwards. From here on the test too compares only counts and
  // the period number, and does not touch the course or bar pointers taken earlier.
  FTimer->BeforeChange();
  EXPECT_EQ(Rivit(f.PalkitCtrl()), 0) << "no references kept over the change";
  FTimer->AfterChange();
  EXPECT_EQ(f.JaksoValinta()->GetDataLink(), jakso);
  EXPECT_EQ(Rivit(f.PalkitCtrl()), palkkeja - kurssinPalkit);
  EXPECT_TRUE(f.BtnNollaa->Visible());
  EXPECT_TRUE(f.BtnOptimoi->Enabled());
  f.BtnNollaa->Click();
  EXPECT_EQ(Rivit(f.PalkitCtrl()), palkkeja);

  // The picture goes to the directory named by the variable, or to the temporary one. Saving is
  // itself checked, so the directory must exist and be writable.
  const QString dir = qEnvironmentVariableIsSet("SELKAR_RENDER_DIR") ? qEnvironmentVariable("SELKAR_RENDER_DIR")
                                                                       : QDir::tempPath();
  const QImage kuva = f.Widget()->grab().toImage();
  EXPECT_TRUE(kuva.save(QDir(dir).filePath(QStringLiteral("VakriOptimizationForm.png"))));
  // The bar grid fills what the course grid and the splitter leave.
  EXPECT_EQ(f.Splitter->Height(), 4);
  EXPECT_GT(f.PalkitCtrl()->Height(), f.KurssitCtrl()->Height());
  EXPECT_EQ(f.PnlPalkit->Top(), f.Splitter->Top() + f.Splitter->Height());
  // The setting fields at the design place; the note right of "Sulje", below the grids.
  EXPECT_EQ(f.Positiot()->Left(), 6);
  EXPECT_EQ(f.Positiot()->Width(), 350);
  // Each field starts 4 below the end of the one above: a field at 10 with height 20 puts the next
  // at 34.
  EXPECT_EQ(f.ValinnatMode()->Top(), f.Positiot()->Top() + f.Positiot()->Height() + 4);
  EXPECT_EQ(f.JaksoValinta()->Top(), f.ValinnatMode()->Top() + f.ValinnatMode()->Height() + 4);
  EXPECT_EQ(f.Ohje()->Left(), f.BtnSulje->Left() + f.BtnSulje->Width() + 25);
  EXPECT_LE(f.Ohje()->Left() + f.Ohje()->Width(), f.BtnNollaa->Left());
  EXPECT_LE(f.JaksoValinta()->Top() + f.JaksoValinta()->Height(), f.TabAsetukset->Height());
  // An image's width is in device pixels, so this equality also relies on a pixel ratio of 1.
  EXPECT_EQ(kuva.width(), f.Width());
}

TEST_F(VakriOptimizationFormTest, EachReplyGivesItsMessageAndTheProblemIsSentAsBuilt) {
  TOptimizationForm& f = Avaa();
  ASSERT_GT(JaksoPalkeilla(f), 0);
  // These two settings must agree with the ones given to the builder further down, or the
  // comparison of the problems fails.
  f.Positiot()->SetText(QStringLiteral("3"));
  f.ValinnatMode()->ChangeData(IntToVarRaw(3));
  ASSERT_TRUE(f.BtnOptimoi->Enabled());

  const QString lahetetty = QStringLiteral(
      "Tiedot lähetetty optimoitaviksi.\n\nVoit jatkaa Vakrin käyttöä normaalisti optimoinnin aikana. Älä kuitenkaan "
      "kirjaudu ulos Vakrista ennnenkuin optimointi valmistuu. Optimoinnin tulokset aukeavat optimoinnin yhteenveto "
      "-näkymään, jossa voit päättää otetaanko optimoinnin tulokset käyttöön vai hylätäänkö ne.");
  const QString eiYhteytta = QStringLiteral("Ei yhteyttä optimointipalveluun. (code: %1)\n\nYritä myöhemmin uudestaan.");
  // Negative replies appear in the text as an unsigned byte: -1 becomes 256 - 1 = 255 and -2
  // becomes 254. A reply that is no number ends up like -1, and an unlisted positive one is shown
  // as it is.
  const struct {
    QByteArray Vastaus;
    QString Teksti;
    int Ikoni;
  } tapaukset[] = {
      {"0", lahetetty, 32516},
      {"1", lahetetty, 32516},
      {"-4",
       QStringLiteral("Toiminto ei ole käytössä\n\nToimintoa ei voi käyttää, koska optimointipalvelua ei ole otettu "
                      "käyttöön."),
       32516},
      {"-3",
       QStringLiteral("Identtinen optimointiongelma on tällä hetkellä optimoitavana.\n\nTietoja ei lähetetty "
                      "optimoitavaksi."),
       32515},
      {"-2", eiYhteytta.arg(254), 32513},
      {"-1", eiYhteytta.arg(255), 32513},
      {"3", QStringLiteral("Odottamaton virhe (code: 3)\n\nYritä myöhemmin uudestaan."), 32513},
      {"abc", eiYhteytta.arg(255), 32513},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Vastaus.constData());
    // The reply and the dialog's answer are both set up before the click, since sending and
    // showing the message happen inside it.
    FFake->SetVastaus(t.Vastaus);
    TViesti v;
    OdotaViesti(v);
    f.BtnOptimoi->Click();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(v.Teksti, t.Teksti);
    EXPECT_EQ(v.Ikoni, t.Ikoni);
    EXPECT_FALSE(FTimer->SilentMode()) << "silent only while sending";
  }
  EXPECT_TRUE(f.Visible()) << "the window stays open";

  // What went out is the builder's problem of the listed bars, compactly.
  const std::vector<QByteArray> ongelmat = FFake->Ongelmat();
  // One problem for each click, also for those answered with an error: eight replies, eight
  // problems.
  ASSERT_EQ(ongelmat.size(), std::size(tapaukset));
  // The builder is given a bare pointer to this list, so the list is declared first and outlives
  // it.
  std::unique_ptr<TSafeTList> palkit = f.OptimoitavatPalkit();
  TVakriOptimizeTrayBuilder b(FKoulu, palkit.get(), {3, tsmOnlyGroupSelections});
  ASSERT_TRUE(b.Build());
  // dump() without an indent writes a single line. The texts are compared whole, so the order of
  // the members counts as well.
  const std::string odotettu = b.GetProblemJson()->dump();
  EXPECT_EQ(ongelmat.back().toStdString(), odotettu);
  EXPECT_EQ(ongelmat.back().indexOf('\n'), -1);

  // Positions that are no number go as 0.
  f.Positiot()->SetText(QStringLiteral("abc"));
  FFake->SetVastaus("0");
  TViesti v;
  OdotaViesti(v);
  f.BtnOptimoi->Click();
  // ordered_json keeps the members in the order they were sent; plain json would sort them by
  // name, and the check on the first key would prove nothing.
  const nlohmann::ordered_json viimeinen = nlohmann::ordered_json::parse(FFake->Ongelmat().back().toStdString());
  EXPECT_EQ(viimeinen["settings"].dump(), "{\"unitAmout\":0}");
  EXPECT_EQ(viimeinen.begin().key(), "settings");
}

TEST_F(VakriOptimizationFormTest, NothingValidToSendIsToldAsNoConnectionAndNothingIsSent) {
  TOptimizationForm& f = Avaa();
  ASSERT_GT(JaksoPalkeilla(f), 0);
  f.Positiot()->SetText(QStringLiteral("2"));
  f.ValinnatMode()->ChangeData(IntToVarRaw(1));
  // Every course removed: the button goes off; pressed anyway, the builder finds nothing.
  f.KurssitCtrl()->SetValitutOliot(f.KurssitCtrl()->NakyvaLista());
  f.KurssitCtrl()->PoistaOptimoitavaMenu()->Click();
  EXPECT_EQ(Rivit(f.PalkitCtrl()), 0);
  EXPECT_FALSE(f.BtnOptimoi->Enabled());
  // An empty selection still gives a list object, one with no items, not a null pointer.
  EXPECT_EQ(f.OptimoitavatPalkit()->Count(), 0);
  TViesti v;
  OdotaViesti(v);
  // The handler is called directly because the button is disabled at this point.
  f.BtnOptimoiClick(nullptr);
  // The same text and code as for the server reply -2, although here the failure arises before
  // anything is sent.
  EXPECT_EQ(v.Teksti, QStringLiteral("Ei yhteyttä optimointipalveluun. (code: 254)\n\nYritä myöhemmin uudestaan."));
  EXPECT_EQ(v.Ikoni, 32513);
  EXPECT_TRUE(FFake->Ongelmat().empty());
  // Silent mode must be off on this early way out too, not just after a completed request.
  EXPECT_FALSE(FTimer->SilentMode());
}

TEST_F(VakriOptimizationFormTest, PushedAnswersOpenSummariesOrTellWhy) {
  // Solved: a summary with the id and the body one member a line.
  FFake->Ratkaise(QStringLiteral("ongelma-7"), 2, R"({"problemId":"ongelma-7","blocks":[{"id":12,"position":1}]})");
  ASSERT_TRUE(KasitteleVastaus());
  std::vector<TOptimizationResultForm*> yhteenvedot = Yhteenvedot();
  ASSERT_EQ(yhteenvedot.size(), 1u);
  TOptimizationResultForm* r = yhteenvedot[0];
  EXPECT_TRUE(r->Visible());
  // Being non-modal, the summary needs no scripted answer and stays open while further answers
  // come in.
  EXPECT_FALSE(r->Modal());
  EXPECT_EQ(r->Caption(), QStringLiteral("Optimoinnin yhteenveto"));
  EXPECT_EQ(r->LblPromlemId->Caption(), QStringLiteral("ongelma-7"));
  // Indented by two, with the members in the order received: problemId stays ahead of blocks,
  // which sorting by name would reverse. Trimming removes any line end the memo adds after the
  // text.
  EXPECT_EQ(r->MemoJson->Lines()->Text().trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
            QStringLiteral("{\n  \"problemId\": \"ongelma-7\",\n  \"blocks\": [\n    {\n      \"id\": 12,\n"
                           "      \"position\": 1\n    }\n  ]\n}"));
  const QString dir = qEnvironmentVariableIsSet("SELKAR_RENDER_DIR") ? qEnvironmentVariable("SELKAR_RENDER_DIR")
                                                                       : QDir::tempPath();
  const QImage kuva = r->Widget()->grab().toImage();
  EXPECT_TRUE(kuva.save(QDir(dir).filePath(QStringLiteral("VakriOptimizationResultForm.png"))));
  EXPECT_LT(r->LblPromlemId->Left(), r->MemoJson->Width() / 2);
  EXPECT_GE(r->MemoJson->Top(), r->LblPromlemId->Top() + r->LblPromlemId->Height());

  // A second answer, its body no JSON: a second summary with an empty memo.
  FFake->Ratkaise(QStringLiteral("ongelma-8"), 2, "ei json {");
  ASSERT_TRUE(KasitteleVastaus());
  yhteenvedot = Yhteenvedot();
  ASSERT_EQ(yhteenvedot.size(), 2u);
  // The order of the forms on the screen is not assumed; the new summary is the one that is not r.
  for (TOptimizationResultForm* s : yhteenvedot)
    if (s != r) {
      EXPECT_EQ(s->LblPromlemId->Caption(), QStringLiteral("ongelma-8"));
      EXPECT_TRUE(s->MemoJson->Lines()->Text().isEmpty());
    }

  // No solution and the rest: messages with the id.
  const struct {
    int16_t Status;
    QString Teksti;
    int Ikoni;
  } tapaukset[] = {
      {3,
       QStringLiteral("Optimointiongelmaan ei löytynyt ratkaisua.\n\nID: o-3\n\nMuuta optimoinnin asetuksia ja koita "
                      "optimoida uudestaan."),
       32515},
      {4, QStringLiteral("Odottamaton virhe (code: 4)\n\nID: o-3\n\nYritä myöhemmin uudestaan."), 32513},
      {-2, QStringLiteral("Odottamaton virhe (code: 254)\n\nID: o-3\n\nYritä myöhemmin uudestaan."), 32513},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Status);
    TViesti v;
    // Queued before the answer is pushed, since the dialog opens and closes inside
    // KasitteleVastaus.
    OdotaViesti(v);
    FFake->Ratkaise(QStringLiteral("o-3"), t.Status, "{}");
    ASSERT_TRUE(KasitteleVastaus());
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    EXPECT_EQ(v.Teksti, t.Teksti);
    EXPECT_EQ(v.Ikoni, t.Ikoni);
  }
  // Still the two from before: none of the failed answers opened a summary.
  EXPECT_EQ(Yhteenvedot().size(), 2u);
}

TEST_F(VakriOptimizationFormTest, TheLauncherCommandOpensTheWindowModally) {
  QString otsikko;
  bool palkit = false;
  // Runs inside the modal loop of the window the launcher creates. Findings are copied to the
  // locals above and checked once the launcher has returned.
  FScript.ExpectModal(Otsikko, [&](TCustomForm& Form) {
    auto& f = dynamic_cast<TOptimizationForm&>(Form);
    otsikko = f.Caption();
    palkit = JaksoPalkeilla(f) > 0;
    f.BtnSulje->Click();
    // If the click left no modal result, mrCancel is returned instead, so that the modal loop
    // still ends.
    return f.ModalResult() != mrNone ? f.ModalResult() : static_cast<int>(mrCancel);
  });
  // Does not return until the scripted callback has closed the window.
  AvaaOptimointi(FKoulu, nullptr);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(otsikko, Otsikko);
  EXPECT_TRUE(palkit);
  // Without a school nothing opens.
  AvaaOptimointi(nullptr, nullptr);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
}

}  // namespace vakrioptimointitest
