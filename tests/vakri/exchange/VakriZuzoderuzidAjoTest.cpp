/*
 * Covers the transfer from the window TZuzoderuzidForm to the server: turning a reply into remark
 * rows, sending the CSV buffer with its flags, and the two functions that open the window. The
 * reply tests need no server. The run tests fill the buffer by hand, queue answers for the summary
 * and the message boxes in the order they appear, call ZuzoderuzidLahetys and compare what the
 * fake import recorded. The last fixture adds a registry session on a local fake server, because
 * the base-data start lists curricula from there.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "session/SaveTestSupport.h"
#include "session/SkCliTalk.h"
#include "support/FakeCardStore.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeSearchLines.h"
#include "support/FakeVakriTuonti.h"
#include "support/ViestiListaKaappaus.h"
#include "vakri/exchange/VakriSiirrot.h"
#include "vakri/exchange/VakriZuzoderuzidCsv.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/exchange/VakriZuzoderuzidYhtVeto.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace zuzoderuzidajotest {

// A reply has one remark per line: a code, then the two values, separated by semicolons. In
// error3;Luokka 12;"A;B" the quoted semicolon does not split, so the row gets Luokka 12 and "A;B"
// with its quotes. A remark with only one value gives no row, an unknown code is shown as its own
// reason, and the closing CR LF adds nothing.
TEST(ZuzoderuzidHuomautukset, RemarksBecomeRowsOfThreeColumns) {
  struct {
    const char* Nimi;
    QString Vastaus;
    std::vector<TSiirtoHuomautus> Rivit;
  } tapaukset[] = {
      {"ok", QStringLiteral("ok"), {}},
      {"two parts", QStringLiteral("warning2;\"8A\""), {}},
      {"a class on another grade",
       QStringLiteral("warning2;\"8A #lkaste# 8\";\"8A #lkaste# 9\""),
       {{QStringLiteral("\"8A Luokka-aste 8\""), QStringLiteral("\"8A Luokka-aste 9\""),
         QStringLiteral("Selkarin luokka löytyi Vakrista eri luokka-asteella"), false}}},
      {"an error and an unknown code, CR LF between",
       QStringLiteral("error3;Luokka 12;\"A;B\"\r\nwarning9;x;y\r\n"),
       {{QStringLiteral("Luokka 12"), QStringLiteral("\"A;B\""),
         QStringLiteral("Selkarin opetustila löytyi jo Vakrista väärän tyyppisenä"), true},
        {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("warning9"), false}}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const auto rivit = SiirtoHuomautukset(t.Vastaus);
    // Stops here on a difference, since the loop below indexes both lists by the same number.
    ASSERT_EQ(rivit.size(), t.Rivit.size());
    for (size_t i = 0; i < rivit.size(); ++i) {
      EXPECT_EQ(rivit[i].Selkar, t.Rivit[i].Selkar);
      EXPECT_EQ(rivit[i].Vakri, t.Rivit[i].Vakri);
      EXPECT_EQ(rivit[i].Syy, t.Rivit[i].Syy);
      EXPECT_EQ(rivit[i].Virhe, t.Rivit[i].Virhe);
    }
  }
}

TEST(ZuzoderuzidHuomautukset, OkShowsNothingAndOtherRepliesAList) {
  // Must exist before the calls, as it catches the lists they would show. Its counter runs on
  // through the test, while the rows are those of the latest list.
  TViestiListaKaappaus kaappaus;
  NaytaSiirtoHuomautukset(QStringLiteral("ok"));
  NaytaSiirtoHuomautukset(QString());
  EXPECT_EQ(kaappaus.Listoja, 0);
  NaytaSiirtoHuomautukset(QStringLiteral("warning2;a"));
  EXPECT_EQ(kaappaus.Listoja, 1) << "a reply with no remark shows an empty list";
  EXPECT_EQ(kaappaus.Otsikko, QStringLiteral("Virheitä / huomioitavaa tiedonsiirrossa Vakriin"));
  EXPECT_EQ(kaappaus.Rivit, QStringList{QStringLiteral("Tieto Selkarissa\tTieto Vakrissa\tSyy")});
  EXPECT_EQ(kaappaus.Suunta, moLandscape);
  NaytaSiirtoHuomautukset(QStringLiteral("warning2;7A;\"#lkaste# 7\""));
  ASSERT_EQ(kaappaus.Rivit.size(), 2);
  EXPECT_EQ(kaappaus.Rivit[1],
            QStringLiteral("7A\t\"Luokka-aste 7\"\tSelkarin luokka löytyi Vakrista eri luokka-asteella"));
}

class ZuzoderuzidAjoTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    if (HasFatalFailure()) return;
    // The script has to be in place before any box opens; TearDown takes it away again.
    SetInteractionService(&FScript);
    FTuonti = std::make_unique<TFakeVakriTuonti>(FServer);
    FForm = std::make_unique<TZuzoderuzidForm>();
    FForm->SetKoulu(FKoulu);
    // Starts with no stored window settings, so a test can tell whether a run stored any.
    FKoulu->SetZuzoderuzidMenuRuntime(QByteArray());
  }
  void TearDown() override {
    // The form goes first, while the school it points to and the interaction service are still
    // there.
    FForm.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // A new teacher: the summary lists it.
  static QString UusiOpettaja() {
    // The identifier repeats the card number and the names given in the fields below. The result
    // is one row without a line end; the CR LF is added when the stream is sent.
    TZuzoderuzidResurssi r;
    r.Tyyppi = TZuzoderuzidTyyppi::Opettaja;
    r.Tunniste = QStringLiteral("#901_Uusi/Olli");
    r.KorttiNro = 901;
    r.Nimi = QStringLiteral("Uusi");
    r.Etunimet = QStringLiteral("Olli");
    r.Lyhenne = QStringLiteral("UO");
    return ZuzoderuzidResurssiRivi(r);
  }
  // The summary answers with its "Siirrä" button or with Cancel.
  void Yhteenveto(bool Siirra) {
    FScript.ExpectModal(QStringLiteral("Tiedonsiirto Selkarista"), [Siirra](TCustomForm& F) {
      // A pointer cast, so a wrong window is reported as a failure and cancelled instead of
      // throwing out of the handler.
      auto* y = dynamic_cast<TZuzoderuzidYhtVetoForm*>(&F);
      EXPECT_NE(y, nullptr);
      if (!y || !Siirra) return static_cast<int>(mrCancel);
      y->Siirra->Click();
      return y->ModalResult();
    });
  }
  std::unique_ptr<TFakeVakriTuonti> FTuonti;
  std::unique_ptr<TZuzoderuzidForm> FForm;
};

TEST_F(ZuzoderuzidAjoTest, TheStreamGoesWithTheWindowsFlagsAndTheRemarksShow) {
  struct {
    const char* Nimi;
    std::function<void(TZuzoderuzidForm&)> Aseta;
    QByteArray Liput;  // the nine flags as sent
    bool Yhteenveto;   // the summary lists the new teacher
  } tapaukset[] = {
      {"defaults", [](TZuzoderuzidForm&) {}, "100011000", true},
      {"every option",
       [](TZuzoderuzidForm& F) {
         // Against the defaults, unchecking this turns the first flag from 1 to 0, and the five
         // boxes checked below raise flags 3, 4, 7, 8 and 9. The second flag is 0 in all three
         // cases.
         F.chkPaivitaHloTunniste->SetChecked(false);
         F.chkPaivitaVanhat->SetChecked(true);
         F.chkPaivitaOppLuokat->SetChecked(true);
         F.chkOhitaLkAsteet->SetChecked(true);
         F.chkPaivitaResTunniste->SetChecked(true);
         F.chkPaivitaKurLyhJaKoodi->SetChecked(true);
       },
       "001111111", false},
      {"course types off and the courses unchecked",
       [](TZuzoderuzidForm& F) {
         // Only the sixth flag changes from the defaults. The course code option is checked as
         // well, but raises no flag while the courses are off.
         F.chkKurssit->SetChecked(false);
         F.chkPaivitaKurLyhJaKoodi->SetChecked(true);
       },
       "100010000", true},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // A new window for each case, so checked boxes and rows do not carry over to the next one.
    FForm = std::make_unique<TZuzoderuzidForm>();
    FForm->SetKoulu(FKoulu);
    t.Aseta(*FForm);
    const QString rivi = UusiOpettaja();
    FForm->CsvBuf()->Add(rivi);
    FTuonti->Vastaa("warning1;\"Uusi Olli\";\"Uusi Olli\"");
    // Updating only existing objects lists nothing new: the stream goes
    // without the summary.
    if (t.Yhteenveto) Yhteenveto(true);
    // Lives for one round, so the count of lists starts from zero in each case.
    TViestiListaKaappaus kaappaus;
    FScript.ExpectMessage(QStringLiteral("Tiedonsiirto suoritettu"), IDOK);
    EXPECT_TRUE(ZuzoderuzidLahetys(*FForm, false));
    EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Tiedonsiirto Selkarista"));
    const auto pyynnot = FTuonti->Pyynnot();
    // The same fake serves all the cases and its list of requests grows, so the latest one is
    // looked at.
    ASSERT_FALSE(pyynnot.empty());
    EXPECT_EQ(pyynnot.back().SchoolId, FKoulu->KouluId());
    EXPECT_EQ(pyynnot.back().JJarjId, 0u);
    EXPECT_EQ(pyynnot.back().GridId, 0u);
    EXPECT_EQ(pyynnot.back().Stream, rivi.toUtf8() + "\r\n");
    EXPECT_EQ(pyynnot.back().Flags, t.Liput);
    EXPECT_EQ(kaappaus.Listoja, 1);
    // The heading row and the one remark.
    ASSERT_EQ(kaappaus.Rivit.size(), 2);
    EXPECT_TRUE(kaappaus.Rivit[1].endsWith(QStringLiteral("Selkarin opiskelija löytyi Vakrista eri korttinumerolla")));
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
}

TEST_F(ZuzoderuzidAjoTest, ARegisterRunIsTitledForTheRegisterAndSendsItsFlag) {
  TKanta projekti(QStringLiteral("projekti"), 0, 0);
  FForm->SetKanta(&projekti);
  FForm->CsvBuf()->Add(UusiOpettaja());
  // The summary comes before the closing message, so it is queued first.
  Yhteenveto(true);
  FScript.ExpectMessage(QStringLiteral("Tiedonsiirto suoritettu"), IDOK);
  EXPECT_TRUE(ZuzoderuzidLahetys(*FForm, true));
  EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Tiedonsiirto Vakriin"));
  const auto pyynnot = FTuonti->Pyynnot();
  // The two flags taken below are the fifth and sixth: "11" in a default run started with false,
  // "01" here.
  ASSERT_EQ(pyynnot.size(), 1u);
  // Not a person import: the fifth flag is off, the course types go.
  EXPECT_EQ(pyynnot[0].Flags.mid(4, 2), QByteArray("01"));
}

TEST_F(ZuzoderuzidAjoTest, NothingIsSentWhenTheRunStopsAndTheNextRunStartsClean) {
  struct {
    const char* Nimi;
    std::function<void()> Valmistele;
  } tapaukset[] = {
      {"an empty stream", [] {}},
      {"a cancelled summary",
       [this] {
         // The row is needed to get as far as the summary; an empty stream stops before it.
         FForm->CsvBuf()->Add(UusiOpettaja());
         Yhteenveto(false);
       }},
      {"a declined large transfer",
       [this] {
         // This question is answered already inside VahvistaSiirto: 1001 is over the limit of
         // 1000, so it asks, and No marks the run as cancelled. No summary is queued, because the
         // run must stop before showing one.
         FScript.ExpectMessage(QStringLiteral("1001 opiskelijaa"), IDNO);
         FForm->CsvBuf()->Add(UusiOpettaja());
         FForm->VahvistaSiirto(1001, 1000, QStringLiteral("Tiedonsiirto siirtää 1001 opiskelijaa."));
       }},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Clears the rows and the cancelled state left by the previous case.
    FForm->Alusta();
    t.Valmistele();
    FScript.ExpectMessage(QStringLiteral("Tiedonsiirto keskeytetty"), IDOK);
    EXPECT_FALSE(ZuzoderuzidLahetys(*FForm, false));
    EXPECT_EQ(FScript.LastMessage().Icon, IDI_WARNING);
    EXPECT_TRUE(FTuonti->Pyynnot().empty());
    // The cursor must be back to normal on the stopping paths too.
    EXPECT_EQ(Screen->Cursor(), crDefault);
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  }
  // The last case left the window cancelled and with a row in its buffer, so both have something
  // to be cleared from.
  FForm->Alusta();
  EXPECT_FALSE(FForm->Cancelled());
  EXPECT_EQ(FForm->CsvBuf()->Count(), 0);
}

TEST_F(ZuzoderuzidAjoTest, AServerErrorIsNotReportedAsDone) {
  FForm->CsvBuf()->Add(UusiOpettaja());
  FTuonti->Vastaa("error");
  Yhteenveto(true);
  TViestiListaKaappaus kaappaus;
  // Two boxes in this order after the summary: first the server's reply as such, then the notice
  // that the transfer was interrupted. The reply is not treated as a list of remarks.
  FScript.ExpectMessage(QStringLiteral("error"), IDOK);
  FScript.ExpectMessage(QStringLiteral("Tiedonsiirto keskeytetty"), IDOK);
  EXPECT_FALSE(ZuzoderuzidLahetys(*FForm, false));
  EXPECT_EQ(kaappaus.Listoja, 0);
}

TEST_F(ZuzoderuzidAjoTest, TheRegisterWindowStartNeedsAnOpenTimetable) {
  TKanta opthenk(QStringLiteral("opthenk"), 0, 0);
  // The active school is kept aside and put back below, since the second half needs it. Without
  // one the call ends at the message, and no window is queued for it.
  TVakriKoulu* aktiivinen = FTalk->ActiveKoulu();
  FTalk->SetActiveKoulu(nullptr);
  FScript.ExpectMessage(QStringLiteral("Kirjaudu ensin Vakriin"), IDOK);
  TiedonsiirtoZuvuzur(nullptr, &opthenk, QString(), QString(), 0, 0);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  FTalk->SetActiveKoulu(aktiivinen);
  ASSERT_EQ(FTalk->ActiveKoulu(), FKoulu);

  // The window gets the register window's search and filters; Cancel runs
  // nothing and leaves the session settings as they were.
  FScript.ExpectModal(QStringLiteral("Tiedonsiirto Vakriin"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TZuzoderuzidForm&>(F);
    EXPECT_EQ(f.Tag(), 7);
    EXPECT_EQ(f.Koulu(), FKoulu);
    EXPECT_EQ(f.Kanta(), &opthenk);
    EXPECT_EQ(f.ValitutHaku(), QStringLiteral("3,4"));
    // The search text must arrive unchanged, percent signs and quotes included.
    EXPECT_EQ(f.HaetutHaku(), QStringLiteral("K1=%B0% AND (K2<>\"\")"));
    EXPECT_EQ(f.OppKouluHaku(), 5);
    EXPECT_EQ(f.OppLajiHaku(), 2);
    EXPECT_TRUE(f.ValitutOpt->Checked());
    return static_cast<int>(mrCancel);
  });
  TiedonsiirtoZuvuzur(nullptr, &opthenk, QStringLiteral("3,4"), QStringLiteral("K1=%B0% AND (K2<>\"\")"), 5, 2);
  EXPECT_TRUE(FKoulu->ZuzoderuzidMenuRuntime().isEmpty());
  EXPECT_TRUE(FTuonti->Pyynnot().empty());
}

// The base-data start with a registry session on the fake registry server.
class ZuzoderuzidPerusTest : public ZuzoderuzidAjoTest {
 protected:
  void SetUp() override {
    ZuzoderuzidAjoTest::SetUp();
    if (HasFatalFailure()) return;
    // The order matters: the server, its card store, the search replies and the registers are set
    // up before the session connects. The search setup uses the store, so it comes after it.
    const int portti = FReg.StartTcp();
    FStore = &TFakeCardStore::Install(FReg);
    FReg.SetReply("EVNT", "ok");
    fakesearch::Install(FReg, *FStore);
    savetest::UseRegisters(FKannat, {"Passwd", "groups", "opsi"});
    FSelkar = std::make_unique<TVuDerovuTalk>(&FKannat, false, ctOther);
    ASSERT_EQ(FSelkar->Connect(QStringLiteral("127.0.0.1"), portti, pTCP), csOk);
    // The previous session is remembered so that TearDown can restore it.
    FVanha = SetSelkarTalk(FSelkar.get());
    // Field 2 holds the name shown in the window's list. The "1" in field 1 puts card 22 in the
    // archive, so only card 21 is offered.
    FStore->Put("opsi", 21, {{1, ""}, {2, "Lukio 2021"}});
    FStore->Put("opsi", 22, {{1, "1"}, {2, "Vanha opsi"}});
  }
  void TearDown() override {
    // The shared session is switched back before the fixture's own is destroyed, so it never
    // points to a deleted object. The server stops only after its client is gone.
    SetSelkarTalk(FVanha);
    FSelkar.reset();
    FReg.Stop();
    ZuzoderuzidAjoTest::TearDown();
  }
  TFakeRegistryServer FReg;
  TFakeCardStore* FStore = nullptr;
  TClientKannat FKannat;
  std::unique_ptr<TVuDerovuTalk> FSelkar;
  TVuDerovuTalk* FVanha = nullptr;
};

TEST_F(ZuzoderuzidPerusTest, TheBaseDataStartKeepsItsWindowAndStoresTheSettingsEvenOnCancel) {
  TForm omistaja;
  TForm* kept = nullptr;
  // Remembers the first window, so the second round can check that the very same object is shown.
  TZuzoderuzidForm* eka = nullptr;
  FScript.ExpectModal(QStringLiteral("Tiedonsiirto Selkarista"), [&](TCustomForm& F) {
    eka = dynamic_cast<TZuzoderuzidForm*>(&F);
    EXPECT_NE(eka, nullptr);
    if (!eka) return static_cast<int>(mrCancel);
    EXPECT_EQ(eka->Tag(), 7);
    // The curricula not in the archive, by their names.
    EXPECT_EQ(eka->OpsiValCombo->Items()->Count(), 1);
    EXPECT_EQ(eka->OpsiValCombo->Items()->Strings(0), QStringLiteral("Lukio 2021"));
    eka->SiirOpsi->SetChecked(true);
    eka->OpsiValCombo->SetItemIndex(0);
    // The chosen curriculum is given by its card number, 21, not by its place in the list, 0.
    EXPECT_EQ(eka->ValittuOpsi(), 21);
    eka->chkHuoneet->SetChecked(false);
    return static_cast<int>(mrCancel);
  });
  TiedonsiirtoZuzoderuzid(&omistaja, FKoulu, kept);
  EXPECT_EQ(kept, eka);
  // Here Cancel stores the settings, unlike in the register window's start, where they stay empty.
  EXPECT_FALSE(FKoulu->ZuzoderuzidMenuRuntime().isEmpty());
  EXPECT_TRUE(FTuonti->Pyynnot().empty());

  // The same window again, with the session's settings.
  FScript.ExpectModal(QStringLiteral("Tiedonsiirto Selkarista"), [&](TCustomForm& F) {
    EXPECT_EQ(&F, eka);
    EXPECT_FALSE(eka->chkHuoneet->Checked());
    EXPECT_TRUE(eka->SiirOpsi->Checked());
    EXPECT_EQ(eka->OpsiValCombo->ItemIndex(), 0);
    return static_cast<int>(mrCancel);
  });
  // Now kept is not null, so the existing window is shown again instead of a new one.
  TiedonsiirtoZuzoderuzid(&omistaja, FKoulu, kept);
  EXPECT_EQ(kept, eka);
}

}  // namespace zuzoderuzidajotest
