// The report settings on the wire: the school-wide option string and
// dialog texts ("ASE3") and a report's own record ("ASE4") against the fake
// timetabling server.
#include <gtest/gtest.h>

#include <QThread>
#include <memory>

#include "Utils/utils.h"
#include "platform/ComCtrls.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusEsikatseluForm.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/reports/TulostusVakriSivu.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/reports/VakriPrint.h"
#include "vakri/reports/VakriPrintVapaat.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "support/GlobalPrinterScope.h"

namespace {

// Stands in for a real report where only the settings matter: Tulosta shows the choice dialog and
// lays nothing out. The identifier set here is the key under which the ASE4 record is sent and
// looked up again.
class TAsetusTuloste : public TVakriCustomTuloste {
 public:
  TAsetusTuloste() {
    SetCaption(QStringLiteral("Tuntimäärät"));
    SetTunniste("opptuntimaarat");
    SetTulosteTyyppi(ttVakriOppTuntimaarat);
  }
  void Tulosta() override { NaytaValintaLomake(true); }
};

class VakriPrintAsetuksetTest : public ::testing::Test {
 protected:
  testsupport::TGlobalPrinterScope FTulostin;
  // The order matters: the server must listen before the client connects, the login comes before
  // the rights are read from the client, and the global client and user are in place before the
  // school is opened. Remembered dialog choices are dropped first, as they would otherwise carry
  // over from an earlier test.
  void SetUp() override {
    UnohdaTulosteValinnat();
    TLibNokoUtils::ResetForTesting();
    // The timeout is a static setting shared by all connections, so the old value is kept for
    // TearDown to put back.
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FDemo = InstallFakeVakriDemoKoulu(FServer, {QStringLiteral("paakayttaja")});
    FServer.SetLdapKeywords("full");
    ASSERT_GT(FServer.StartTcp(), 0);
    FTalk = std::make_unique<TVakriKoulutManagerClient>();
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
    SetVakriTalk(FTalk.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetLdapAuthOikeudet(FTalk->GetLdapOikeudet());
    // The user object is moved into SetVakriUser below, so the callback captures the plain
    // pointer. The callback is held by that same user and so does not outlive what it points to.
    TVakriUser* raw = u.get();
    u->SetOnVakriSallittu([raw](int32_t Id) { return raw->VakriSallittuLdap(Id); });
    SetVakriUser(std::move(u));
    FKoulu = AvaaFakeVakriKoulu(*FTalk, FDemo.Tiedosto, FTimer);
    ASSERT_NE(FKoulu, nullptr);
    // The dialog texts as a first save leaves them (an empty hours-per-day
    // is read as 8).
    FKoulu->SetTulRuutu2Str(Len16("") + Len16("") + Len16("") + Len16("8") + Len16(""));
    // Deliberately shorter than the 241 characters the dialog writes back, so that the tests can
    // tell mere padding from a real change.
    FKoulu->SetTulRuutuStr(QByteArray(30, '0'));
  }
  // The "ASE3" requests of one settings block.
  std::vector<TFakeVakriRequest> Lohko(int Nro) {
    std::vector<TFakeVakriRequest> v;
    // The block number is the first payload byte; the size is tested before indexing, so a short
    // payload is skipped. Only the low byte is compared, which is enough for blocks 7 and 12.
    for (const TFakeVakriRequest& r : FServer.RequestsFor("ASE3"))
      if (r.Payload.size() >= 2 && r.Payload[0] == static_cast<char>(Nro)) v.push_back(r);
    return v;
  }
  // Prefixes the bytes with their length as 16 bits, low byte first: the 14 characters of
  // "opptuntimaarat" get 0E 00, a 241-character option string gets F1 00. An empty string becomes
  // two zero bytes, not nothing.
  static QByteArray Len16(const QByteArray& b) {
    return QByteArray(1, static_cast<char>(b.size() & 0xff)) + QByteArray(1, static_cast<char>(b.size() >> 8)) + b;
  }
  // Undoes SetUp from the top down: the globals are cleared before the objects behind them are
  // destroyed, and the server stops only after the client has disconnected. It also runs when an
  // ASSERT in SetUp failed, hence the null check on FTalk.
  void TearDown() override {
    SetVakriUpdateTimer(nullptr);
    FTimer.reset();
    SetVakriTalk(nullptr);
    SetVakriUser(nullptr);
    if (FTalk) FTalk->Disconnect();
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
  }
  // Opens the report's dialog, lets Muuta change it, and cancels.
  void Aja(std::function<void(TTulostusValintaForm&)> Muuta) {
    // The expectation must be queued before Tulosta, because the modal dialog is answered from
    // inside that call. The answer is always mrCancel, yet callers still expect ASE3 and ASE4
    // requests: settings are saved when the dialog closes, even if no printout follows.
    TInteractionScript script;
    auto* r = new TAsetusTuloste();
    r->SetKoulu(FKoulu);
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
      Muuta(static_cast<TTulostusValintaForm&>(f));
      return static_cast<int>(mrCancel);
    });
    r->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  std::vector<TFakeVakriRequest> Pyynnot(const char* Cmd) { return FServer.RequestsFor(QByteArray(Cmd)); }

  TFakeVakriServer FServer;
  TFakeVakriDemoTiedosto FDemo;
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
  std::unique_ptr<TVakriUpdateTimer> FTimer;
  // Borrowed from AvaaFakeVakriKoulu and never deleted by the fixture.
  TVakriKoulu* FKoulu = nullptr;
  int32_t FOldTimeout = 0;
};

TEST_F(VakriPrintAsetuksetTest, OptionStringGoesPaddedOnlyWhenTheReportChangesIt) {
  // Drops the requests made by the login and the opening of the school, so the counts below belong
  // to the dialogs alone.
  FServer.ClearRequests();
  Aja([](TTulostusValintaForm&) {});
  EXPECT_TRUE(Pyynnot("ASE3").empty()) << "padding alone sends nothing";

  Aja([](TTulostusValintaForm& f) { VakriTulostusSivu(&f)->VakriYleiset_VainValittuJJarj->SetChecked(true); });
  const auto ase3 = Pyynnot("ASE3");
  ASSERT_EQ(ase3.size(), 1u);
  // 30 stored characters and 211 spaces make the full 241. The check box owns index 26, the 27th
  // character, which is the only one to differ from the padded original.
  QByteArray odotettu = QByteArray(30, '0') + QByteArray(211, ' ');
  odotettu[26] = '1';
  // Block number 7 and the length are both 16-bit, so the payload is 07 00 F1 00 and then the
  // string, 245 bytes. The explicit size 2 is needed because the literal holds a zero byte that
  // would otherwise end it.
  EXPECT_EQ(ase3[0].Payload, QByteArray("\x07\x00", 2) + Len16(odotettu));
  EXPECT_EQ(FKoulu->TulRuutuStr(), odotettu) << "the pushed change reached the school";
  EXPECT_FALSE(FTimer->SilentMode());
  EXPECT_TRUE(Pyynnot("ASE4").empty()) << "the report's own settings did not change";
}

// The free-resources report with nothing checked prints nothing, yet it is
// released as any report's ending releases it, its choices saved.
TEST_F(VakriPrintAsetuksetTest, FreeResourcesWithNothingCheckedIsReleasedAndSavesItsChoices) {
  FServer.ClearRequests();
  TInteractionScript script;
  auto* r = new TVakriVapaatResurssitTuloste();
  r->SetKoulu(FKoulu);
  // The report may be gone once Tulosta returns, so its release is learnt through this flag and r
  // is touched afterwards only if the flag is still false.
  bool vapautettu = false;
  r->OnVapautettu = [&vapautettu](TObject*) { vapautettu = true; };
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& d = static_cast<TTulostusValintaForm&>(f);
    for (int i = 0; i < d.Lista->Count(); ++i) d.Lista->SetChecked(i, false);
    // Changing one option gives the save something to send; with padding as the only difference no
    // ASE3 would go out.
    VakriTulostusSivu(&d)->Chk(QStringLiteral("VakriVapaat_Kayttoaste"))->SetChecked(true);
    d.Esikatseluun->Click();
    return d.ModalResult();
  });
  r->Tulosta();
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(vapautettu) << "the report was left behind";
  if (!vapautettu) r->Close();
  const auto ase3 = Lohko(7);
  ASSERT_EQ(ase3.size(), 1u) << "the choices were not saved";
  // Block number, length, then the option string: position 16 is the
  // usage rates flag.
  ASSERT_GT(ase3[0].Payload.size(), 4 + 15);
  EXPECT_EQ(ase3[0].Payload[4 + 15], '1');
  EXPECT_EQ(FKoulu->TulRuutuStr().mid(15, 1), QByteArray("1"));
}

TEST_F(VakriPrintAsetuksetTest, DialogTextsGoAsBlockTwelve) {
  // Starting from an empty string shows that the dialog writes all five texts itself, including
  // the default 8 in the fourth place.
  FKoulu->SetTulRuutu2Str(QByteArray());
  FServer.ClearRequests();
  Aja([](TTulostusValintaForm& f) { VakriTulostusSivu(&f)->Edit(QStringLiteral("VakriOppKapasiteetti_Max"))->SetText("5"); });
  const auto ase3 = Pyynnot("ASE3");
  // Only one request: the option string differs from the stored one by padding alone, so block 7
  // is not sent.
  ASSERT_EQ(ase3.size(), 1u);
  // The five texts take 2 + 2 + 3 + 3 + 2 = 12 bytes. The payload therefore starts 0C 00 0C 00,
  // where the first pair is the block number and the second the length.
  const QByteArray tekstit = Len16("") + Len16("") + Len16("5") + Len16("8") + Len16("");
  EXPECT_EQ(ase3[0].Payload, QByteArray("\x0c\x00", 2) + Len16(tekstit));
  EXPECT_EQ(FKoulu->TulRuutu2Str(), tekstit);
}

TEST_F(VakriPrintAsetuksetTest, ReportRecordGoesWithAse4AndARefusalKeepsTheStoredOne) {
  FServer.ClearRequests();
  Aja([](TTulostusValintaForm& f) { f.VarjostusChk->SetChecked(false); });
  const auto ase4 = Pyynnot("ASE4");
  ASSERT_EQ(ase4.size(), 1u);
  // The fields follow the order of FindTulosteAsetukset below: identifier, landscape, shading,
  // font, size 8 as 16 bits, period arrangement, start, end and parameters. Orientation is taken
  // from the printer, since the test does not set it.
  const QByteArray tietue = Len16("opptuntimaarat") + Len16(GlobalPrinter->Orientation() == vpoLandscape ? "1" : "0") +
                            Len16("0") + Len16("Arial") + QByteArray("\x08\x00", 2) + IntToRaw(0) + IntToRaw(0) +
                            IntToRaw(0) + Len16("0100");
  // The identifier goes twice, first as the key of the request and again as the first field of the
  // record itself.
  EXPECT_EQ(ase4[0].Payload, Len16("opptuntimaarat") + Len16(tietue));
  // The flags start as true so that the false expected for shading can only come from the stored
  // record.
  bool vaakaan = true, varjosta = true;
  QString fontti, parametrit;
  int32_t koko = 0, alku = 0, loppu = 0;
  uint32_t jjarj = 0;
  ASSERT_TRUE(FKoulu->FindTulosteAsetukset("opptuntimaarat", vaakaan, varjosta, fontti, koko, jjarj, alku, loppu,
                                           parametrit));
  EXPECT_FALSE(varjosta);

  // The server refuses: the stored record stays, the timer is not silent.
  FServer.SetReply("ASE4", "error");
  FServer.SetReply("ASE3", "error");
  FServer.ClearRequests();
  // Both settings are changed, so that a refused ASE4 and a refused ASE3 are met in the same
  // closing of the dialog. Each is sent once, with no second try.
  Aja([](TTulostusValintaForm& f) {
    f.VarjostusChk->SetChecked(true);
    VakriTulostusSivu(&f)->VakriYleiset_VainValittuJJarj->SetChecked(!VakriTulostusSivu(&f)->VakriYleiset_VainValittuJJarj->Checked());
  });
  EXPECT_EQ(Pyynnot("ASE4").size(), 1u);
  EXPECT_EQ(Lohko(7).size(), 1u);
  ASSERT_TRUE(FKoulu->FindTulosteAsetukset("opptuntimaarat", vaakaan, varjosta, fontti, koko, jjarj, alku, loppu,
                                           parametrit));
  // The dialog asked for shading on; false here is the value saved before the refusal.
  EXPECT_FALSE(varjosta);
  EXPECT_FALSE(FTimer->SilentMode());
}

// Reading a report's settings sets the printer's font with its orientation.
// A dialog left in date-range mode remembers no periods: the next dialog
// of the report starts with none chosen (the date-range sheet chooses them).
TEST_F(VakriPrintAsetuksetTest, AfterTheDateRangeModeTheRestoredChoiceHasNoPeriods) {
  TJaksoJarj* jj = FKoulu->OletusJaksoJarj();
  ASSERT_NE(jj, nullptr);
  ASSERT_GT(jj->Jaksot()->Count(), 0);
  auto* jakso = static_cast<TJakso*>(jj->Jaksot()->Items(0));
  ASSERT_NE(jakso, nullptr);
  // Each case pairs the mode the first dialog is left in with the number of periods the second
  // should open with.
  struct {
    bool Aikavali;
    int Jaksoja;
  } tapaukset[] = {{false, 1}, {true, 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Aikavali);
    UnohdaTulosteValinnat();
    // The first round leaves the dialog in the mode under test, the second only looks at what was
    // restored.
    for (int kerta = 0; kerta < 2; ++kerta) {
      TInteractionScript script;
      auto* r = new TAsetusTuloste();
      r->SetKoulu(FKoulu);
      r->SetUseCustomJaksoJarj(true);
      r->TulJaksot()->Clear();
      // The period is preset in both rounds. A count of 0 in the second thus means that the
      // restored choice replaced the preset one.
      r->TulJaksot()->Add(jakso);
      // Stays -1 if the dialog never opens, which matches neither expected count.
      int jaksoja = -1;
      script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
        jaksoja = r->TulJaksot()->Count();
        TTulostusVakriSivu* s = VakriTulostusSivu(&static_cast<TTulostusValintaForm&>(f));
        if (kerta == 0 && t.Aikavali) s->VakriYleiset_JaksoTabit->SetActivePage(s->VakriYleiset_AikavaliTab);
        return static_cast<int>(mrCancel);
      });
      r->Tulosta();
      EXPECT_TRUE(script.Done()) << script.Report().toStdString();
      if (kerta == 1) {
        EXPECT_EQ(jaksoja, t.Jaksoja);
      }
    }
  }
}

TEST_F(VakriPrintAsetuksetTest, ReadingTheSettingsSetsThePrintersFont) {
  Aja([](TTulostusValintaForm&) {});
  // A font differing in both name and size is set after the dialog, so Arial 8 can only come from
  // the read that follows.
  GlobalPrinter->SetFont(QStringLiteral("Courier New"), 14);
  TAsetusTuloste r;
  r.SetKoulu(FKoulu);
  r.TulosteAsetuksetRead();
  EXPECT_EQ(GlobalPrinter->VirtualFont()->Name(), QStringLiteral("Arial"));
  EXPECT_EQ(GlobalPrinter->VirtualFont()->Size(), 8);
}

}  // namespace

// --- an open preview follows the data

namespace {

// Lays out one page per chosen entry and logs the entry's caption. With a single teacher chosen,
// the length of the log is the number of times the report has run, which is how the tests below
// count refreshes.
class TNimiTuloste : public TVakriCustomTuloste {
 public:
  explicit TNimiTuloste(QStringList* Rungot) : FRungot(Rungot) {
    SetCaption(QStringLiteral("Opettajat"));
    SetTunniste("testiopettajat");
    SetTulosteTyyppi(ttVakriTyojarjestys);
  }
  void Tulosta() override {
    if (!NaytaValintaLomake(true)) return;
    LueValintaLomake();
    // The ticked rows are read on the first run only. A refresh runs Tulosta again with no new
    // dialog to read, so it keeps the selection and just gathers the entries anew, picking up
    // changed captions.
    if (!Tulostettu()) {
      LueRastitetut();
      KeraaTulostettavat();
    } else {
      KeraaTulostettavat();
    }
    SivuSilmukka([this] {
      LuoOtsikkoGrid();
      LuoPaaGrid(TSpecialRules{});
      TulostaSivunOtsikko();
      int rivi = 0;
      LisaaRivi(rivi, 600)->SetText(TulOlio()->LongCaption());
      *FRungot << TulOlio()->LongCaption();
      TulostaSivu(ViimeinenSivu());
    });
  }

 private:
  // Owned by the test. It must outlive Tulosta, since an open preview appends to it at each
  // refresh.
  QStringList* FRungot;
};

// Adds a second connection to the same server, so that changes are made by another client and
// reach the school through the change feed, not by a local edit.
class VakriPrintPaivitysTest : public VakriPrintAsetuksetTest {
 protected:
  void Toinen() {
    FToinen = std::make_unique<TVakriKoulutManagerClient>();
    ASSERT_EQ(FToinen->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FToinen->Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
  }
  // Runs the change feed's tick until Ehto holds.
  bool Odota(const std::function<bool()>& Ehto) {
    // Calls the tick directly instead of waiting for the timer. It gives up after 200 rounds with
    // 10 ms pauses, at least two seconds. Ehto is evaluated several times a round, so it must have
    // no side effects.
    for (int i = 0; i < 200 && !Ehto(); ++i) {
      Application->ProcessMessages();
      FTimer->CheckChanges(FTimer.get());
      if (!Ehto()) QThread::msleep(10);
    }
    return Ehto();
  }
  // The second client has to leave before the base class stops the server.
  void TearDown() override {
    if (FToinen) FToinen->Disconnect();
    FToinen.reset();
    VakriPrintAsetuksetTest::TearDown();
  }
  std::unique_ptr<TVakriKoulutManagerClient> FToinen;
};

TEST_F(VakriPrintPaivitysTest, ARenamedTeacherReLaysThePreviewAndADeletedOneClosesIt) {
  Toinen();
  auto* ope = static_cast<TVakriBaseClass*>(FKoulu->Opettajat()->Items(0));
  // Copied now because the teacher object cannot be asked once it has been deleted.
  const uint32_t idx = ope->Idx();
  QStringList rungot;
  TInteractionScript script;
  auto* r = new TNimiTuloste(&rungot);
  r->SetKoulu(FKoulu);
  // Preselects this one teacher, so each run logs exactly one caption.
  r->SetRastitettavat(ope);
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& d = static_cast<TTulostusValintaForm&>(f);
    d.Esikatseluun->Click();
    return d.ModalResult();
  });
  r->Tulosta();
  ASSERT_EQ(rungot.size(), 1);
  ASSERT_NE(r->Taulu(), nullptr);
  ASSERT_NE(r->Taulu()->EsikatseluForm(), nullptr);
  EXPECT_TRUE(r->Taulu()->EsikatseluForm()->Visible());
  // The page count of the first layout is the yardstick for the refreshed one.
  const int sivuja = r->Taulu()->EsikatseluForm()->Tulostaja()->Pages()->Count();
  EXPECT_GT(sivuja, 0);
  // The preview is open: automatic refresh on, the teacher renamed from
  // another connection. Switching it on applies what is pending at once.
  r->RekisteroiPaivitys(nullptr);
  EXPECT_TRUE(r->Rekisteroity());
  // Must follow the registration. Switching on runs the report once more, still with the old name,
  // which gives the second log entry.
  r->VaihdaAutomaattinenPaivitys(nullptr);
  EXPECT_EQ(rungot.size(), 2);
  // Nine bytes, so the change record ends with 15 (hex for item 21), 09 and the name. The length
  // is a single byte here, unlike the 16-bit lengths of the settings.
  const QByteArray nimi = "Uusi Nimi";
  // Item 21 of a change record is the surname.
  QByteArray muutos = QByteArray(1, '\x01') + IntToRaw(static_cast<int32_t>(idx)) + QByteArray(1, '\x15') +
                      QByteArray(1, static_cast<char>(nimi.size())) + nimi;
  EXPECT_TRUE(FToinen->SaveMuutokset(FDemo.KouluId, muutos));
  EXPECT_TRUE(Odota([&] { return rungot.size() >= 3; }));
  ASSERT_EQ(rungot.size(), 3);
  EXPECT_EQ(rungot[0], rungot[1]);
  EXPECT_TRUE(rungot[2].contains(QStringLiteral("Uusi Nimi"))) << rungot[2].toStdString();
  // Each run lays the preview out anew: the pages of the freed grids are
  // gone, not kept beside the new ones.
  EXPECT_EQ(r->Taulu()->EsikatseluForm()->Tulostaja()->Pages()->Count(), sivuja);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  r->Taulu()->EsikatseluForm()->Close();

  // Deleted while previewed: the notice, and nothing is laid out again.
  rungot.clear();
  UnohdaTulosteValinnat();  // the remembered list still names the old caption
  TInteractionScript script2;
  r = new TNimiTuloste(&rungot);
  r->SetKoulu(FKoulu);
  r->SetRastitettavat(ope);
  script2.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& d = static_cast<TTulostusValintaForm&>(f);
    d.Esikatseluun->Click();
    return d.ModalResult();
  });
  r->Tulosta();
  ASSERT_NE(r->Taulu(), nullptr);
  r->RekisteroiPaivitys(nullptr);
  r->VaihdaAutomaattinenPaivitys(nullptr);
  // Queued only now, as the notice is due after the deletion and not while the preview is being
  // opened.
  script2.ExpectMessage(QStringLiteral("Tuloste suljetaan."), IDOK);
  EXPECT_TRUE(FToinen->PoistaOlioita(FDemo.KouluId, 2, IntToRaw(static_cast<int32_t>(idx)), QString()));
  // Waits for both the object to vanish and the notice to be answered, since the first alone would
  // not show that the report had reacted.
  EXPECT_TRUE(Odota([&] { return FKoulu->FindOlio(idx, 0) == nullptr && script2.Pending() == 0; }));
  EXPECT_EQ(rungot.size(), 2) << "the refresh at switching on, nothing after the deletion";
  EXPECT_TRUE(script2.Done()) << script2.Report().toStdString();
}

// Two periods chosen: the entries carry only the first, so the second is
// followed by itself. Deleted while previewed, it closes the printout rather
// than being read by the next run.
TEST_F(VakriPrintPaivitysTest, ADeletedLaterChosenPeriodClosesThePreview) {
  Toinen();
  auto* ope = static_cast<TVakriBaseClass*>(FKoulu->Opettajat()->Items(0));
  TJaksoJarj* jj = FKoulu->DefaultJaksoJarjTaiEka();
  ASSERT_NE(jj, nullptr);
  // With fewer than two periods, the first and the last would be the same object and the test
  // would prove nothing.
  ASSERT_GE(jj->Jaksot()->Count(), 2);
  auto* eka = static_cast<TJakso*>(jj->Jaksot()->Items(0));
  auto* toka = static_cast<TJakso*>(jj->Jaksot()->Items(jj->Jaksot()->Count() - 1));
  const uint32_t tokaIdx = toka->Idx();
  TInteractionScript script;
  auto* r = new TVakriVapaatResurssitTuloste();
  r->SetKoulu(FKoulu);
  r->SetRastitettavat(ope);
  bool vapautettu = false;
  r->OnVapautettu = [&vapautettu](TObject*) { vapautettu = true; };
  script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& f) {
    auto& d = static_cast<TTulostusValintaForm&>(f);
    // One ticked row is needed: with none, this report prints nothing and is released at once,
    // leaving no preview to follow.
    for (int i = 0; i < d.Lista->Count(); ++i) d.Lista->SetChecked(i, i == 0);
    // The periods are set while the dialog is open, because opening it can replace those set
    // beforehand. The first period goes in through SetJakso and the second is added after it,
    // giving the count of 2 checked below.
    r->SetJakso(nullptr);
    r->SetJakso(eka);
    r->TulJaksot()->Add(toka);
    d.Esikatseluun->Click();
    return d.ModalResult();
  });
  r->Tulosta();
  // Checked before r is used again, as a released report must not be touched.
  ASSERT_FALSE(vapautettu);
  ASSERT_NE(r->Taulu(), nullptr);
  ASSERT_NE(r->Taulu()->EsikatseluForm(), nullptr);
  ASSERT_EQ(r->TulJaksot()->Count(), 2);
  r->RekisteroiPaivitys(nullptr);
  r->VaihdaAutomaattinenPaivitys(nullptr);
  ASSERT_FALSE(vapautettu);
  script.ExpectMessage(QStringLiteral("Tuloste suljetaan."), IDOK);
  EXPECT_TRUE(FToinen->PoistaOlioita(FDemo.KouluId, vakrityyppi::Jakso, IntToRaw(static_cast<int32_t>(tokaIdx)),
                                     QString()));
  EXPECT_TRUE(Odota([&] { return FKoulu->FindOlio(tokaIdx, 0) == nullptr && script.Pending() == 0; }));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_TRUE(vapautettu) << "the preview was closed with the report";
  // Clean-up for a failed run only. The flag is tested first, so a report already released is not
  // dereferenced.
  if (!vapautettu && r->Taulu() && r->Taulu()->EsikatseluForm()) r->Taulu()->EsikatseluForm()->Close();
}

}  // namespace
