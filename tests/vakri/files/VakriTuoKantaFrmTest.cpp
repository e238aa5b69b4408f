// Importing a local timetable file against the fake timetabling server:
// reading the file's facts, the replace-or-new question, the quota, the
// file password, the name check and the upload.
#include <gtest/gtest.h>

#include "controls/OptionReq.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

#include "Utils/utils.h"
#include "controls/salaista.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/Interaction.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryServer.h"
#include "support/FakeWire.h"
#include "support/MainFormStandIn.h"
#include "vakri/files/VakriTuoKantaFrm.h"
#include "vakri/files/VakriVarmaritFrm.h"
#include "vakri/files/VakriVersiotTestSupport.h"
#include "vakri/views/VakriIkkunatCtrl.h"

namespace {

using namespace versiottest;

// Runs the import of a local file from the file dialog to the upload, with the dialogs answered by
// a script and the server played by FTila. The fixture writes one file and answers its metadata
// question only for exactly those bytes. A test sets the file's own password, puts a copy on the
// server with Palvelimella if it needs one, queues the answers in the order the dialogs come, and
// calls Tuo. Passwords on the file and the server are stored in the form TuoSekoita makes, while
// the scripts type them plainly.
QByteArray TuoSekoita(const QString& Teksti) {
  QByteArray b = StrToRaw(Teksti);
  TCryptaaja::Kryptaa(b);
  return b;
}

class VakriTuoKantaFrmTest : public VersiotFixture {
 protected:
  void SetUp() override {
    VersiotFixture::SetUp();
    FTiedosto = testsupport::NewTempFolder(QStringLiteral("tuonti")) + QStringLiteral("lukio.vkd");
    // Since 7 is odd, the bytes run through all 256 values before repeating: 0, 7, ... 252, then
    // 3. NUL is among them, so code that stopped at a NUL would send a short file.
    for (int i = 0; i < 3000; ++i) FSisalto += static_cast<char>((i * 7) % 256);
    testsupport::WriteFile(FTiedosto, FSisalto);
    // FOmaSalasana is read when the question comes, not here, so a test can set it after SetUp.
    // The reply is "1", then the identity, the customer number, the name and the password.
    FTila->Metatiedot = [this](const QByteArray& Tiedosto) -> QByteArray {
      // One differing or lost byte gives "0", the same answer as for an unreadable file.
      if (Tiedosto != FSisalto) return "0";
      return QByteArray("1") + fakeserver::Len32("UNIQ-1") + fakeserver::I32(7) + fakeserver::Len32("Lukio") +
             fakeserver::Len32(FOmaSalasana);
    };
  }

  // The file on the server under the same identity.
  void Palvelimella(const QString& Kuvaus, const QByteArray& Salasana) {
    TFakeVakriPalvelinTiedosto t;
    // The same identity as in the metadata, which is what makes the import find this file and ask
    // whether to replace it.
    t.UniqueId = "UNIQ-1";
    t.Kuvaus = Kuvaus;
    t.Salasana = Salasana;
    // The "v2" here shows up in the question as "Lukio.v2" and in the sent name as
    // "7_lukio.v2.vrd".
    t.Versio = FakeVakriVersioTietue(QStringLiteral("V-7"), QStringLiteral("v2"), 2);
    t.AsiakasNro = 7;
    FTila->Tiedostot.push_back(t);
  }

  // The file dialog comes first: add it before the other answers.
  void Valitse(TInteractionScript& Script, bool ValitseTiedosto = true) {
    // An empty list plays a cancelled file dialog.
    Script.ExpectOpenFile(QString(), ValitseTiedosto ? QStringList{FTiedosto} : QStringList{});
  }

  // Uses a new importer each time, so nothing carries over between runs. The server name is stored
  // after a failure too, which lets a test see that it is empty and not left from an earlier run.
  bool Tuo() {
    TVakriTuonti tuonti;
    tuonti.CallerForm = &FKutsuja;
    const bool ok = tuonti.AvaaLocal();
    FPalvelinNimi = tuonti.ServerFileName();
    return ok;
  }

  // Queues the answer to the replace-or-new question. The arguments are captured by value because
  // the handler runs later, inside Tuo, when this call has returned.
  static void Kanta(TInteractionScript& Script, bool Uutena, int Vastaus = mrOk) {
    Script.ExpectModal(QStringLiteral("Kanta löytyi"), [=](TCustomForm& Form) {
      auto& d = dynamic_cast<TVakriTuoKantaForm&>(Form);
      EXPECT_EQ(d.KantaKuvausVersio(), QStringLiteral("Lukio.v2"));
      // Replacing is the preset choice, so only the import as new needs a click before the dialog
      // is closed.
      if (Uutena) d.mnuTuoUutena->Click();
      (Vastaus == mrOk ? d.OKbtn : d.btnPeruuta)->Click();
      return d.ModalResult();
    });
  }

  QString FTiedosto;
  QByteArray FSisalto;
  QByteArray FOmaSalasana;
  QString FPalvelinNimi;
  TForm FKutsuja{nullptr};
};

TEST_F(VakriTuoKantaFrmTest, DialogOffersReplaceOrNew) {
  TVakriTuoKantaForm d(nullptr);
  TVakriFileVersion v;
  v.Number = QStringLiteral("v2");
  d.SetKantaKuvaus(QStringLiteral("Lukio"));
  d.SetVersion(v);
  d.Show();
  EXPECT_EQ(d.Caption(), QStringLiteral("Kanta löytyi"));
  EXPECT_EQ(d.OKbtn->Caption(), QStringLiteral("Kyllä"));
  EXPECT_EQ(d.Tag(), 7);
  EXPECT_TRUE(d.mnuKorvaa->Checked());
  EXPECT_EQ(d.InfoMemo->Lines()->Count(), 6);
  EXPECT_EQ(d.InfoMemo->Lines()->Strings(2), QStringLiteral("  \"Lukio.v2\""));
  EXPECT_EQ(d.InfoMemo->Lines()->Strings(5), QStringLiteral("Haluatko varmasti korvata sen?"));
  d.mnuTuoUutena->Click();
  EXPECT_TRUE(d.TuoUutena());
  EXPECT_TRUE(d.mnuTuoUutena->Checked());
  EXPECT_FALSE(d.mnuKorvaa->Checked());
  EXPECT_EQ(d.InfoMemo->Lines()->Strings(1),
            QStringLiteral("Työjärjestys lisätään palvelimelle uutena tiedostona. "));
  TallennaKuva(d, QStringLiteral("tuokanta-uutena.png"));
  d.mnuKorvaa->Click();
  EXPECT_FALSE(d.TuoUutena());
  EXPECT_EQ(d.InfoMemo->Lines()->Strings(5), QStringLiteral("Haluatko varmasti korvata sen?"));
  // Without a version number the dot goes too: "Lukio", not "Lukio.".
  v.Number.clear();
  d.SetVersion(v);
  EXPECT_EQ(d.KantaKuvausVersio(), QStringLiteral("Lukio"));
}

TEST_F(VakriTuoKantaFrmTest, UnknownFileIsUploadedAsItIs) {
  // No copy is put on the server, so no replace question is queued and the file's own password is
  // the one asked.
  FOmaSalasana = TuoSekoita(QStringLiteral("oma"));
  TInteractionScript script;
  Valitse(script);
  VastaaRivi(script, QStringLiteral("yksittäiskäytön salasana"), QStringLiteral("oma"));
  ASSERT_TRUE(Tuo());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  EXPECT_EQ(FPalvelinNimi, QStringLiteral("srv_7_lukio.vrd"));
  ASSERT_EQ(FTila->Lahetetyt.size(), 1u);
  const auto& l = FTila->Lahetetyt[0];
  EXPECT_EQ(l.Data, FSisalto);
  EXPECT_EQ(l.UniqueId, QByteArray("UNIQ-1"));
  // Made of the customer number and the name in lower case, with no version part because the
  // server had no earlier version.
  EXPECT_EQ(l.Tiedosto, QStringLiteral("7_lukio.vrd"));
  // Empty, as the file keeps the name it has.
  EXPECT_EQ(l.UusiKuvaus, QString());
  EXPECT_EQ(l.AsiakasNro, 7u);
  // The existence check, then the name check that skips the file itself.
  ASSERT_EQ(FTila->Haut.size(), 2u);
  EXPECT_EQ(FTila->Haut[0].AsiakasNro, 0);
  EXPECT_EQ(FTila->Haut[1].Moodi, 1);
  // Room is asked for once, because this import adds a file to the server.
  EXPECT_EQ(FServer.RequestsFor("CLKM").size(), 1u);
}

TEST_F(VakriTuoKantaFrmTest, ReplacingChecksTheServersPassword) {
  // The two passwords differ on purpose: when replacing, the one to type is that of the server's
  // copy, not that of the local file.
  FOmaSalasana = TuoSekoita(QStringLiteral("oma"));
  Palvelimella(QStringLiteral("Lukio"), TuoSekoita(QStringLiteral("palvelin")));
  TInteractionScript script;
  Valitse(script);
  Kanta(script, false);
  VastaaRivi(script, QStringLiteral("yksittäiskäytön salasana"), QStringLiteral("palvelin"));
  ASSERT_TRUE(Tuo());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_EQ(FTila->Lahetetyt.size(), 1u);
  EXPECT_EQ(FTila->Lahetetyt[0].Tiedosto, QStringLiteral("7_lukio.v2.vrd"));
  EXPECT_EQ(FTila->Lahetetyt[0].UniqueId, QByteArray("UNIQ-1"));
  // Replacing needs no room for one more file.
  EXPECT_TRUE(FServer.RequestsFor("CLKM").empty());

  // Cancelling the question imports nothing.
  TInteractionScript peru;
  Valitse(peru);
  // No password answer is queued after this, so the import must end at the question.
  Kanta(peru, false, mrCancel);
  EXPECT_FALSE(Tuo());
  EXPECT_TRUE(peru.Done()) << peru.Report().toStdString();
  // Still the one file from the first import.
  EXPECT_EQ(FTila->Lahetetyt.size(), 1u);
}

TEST_F(VakriTuoKantaFrmTest, ImportAsNewAsksForAFreeName) {
  // Neither the local file nor this copy has a password, so the script holds no password answer.
  Palvelimella(QStringLiteral("Lukio"), QByteArray());
  TInteractionScript script;
  Valitse(script);
  Kanta(script, true);
  QStringList kehotteet;
  // Captures the script and the prompt list by reference, so both must live until Tuo returns; the
  // answer itself is copied into the queued handler.
  auto nimi = [&](const QString& Vastaus) {
    script.ExpectModal(QStringLiteral("Anna uusi nimi"), [&kehotteet, Vastaus](TCustomForm& Form) {
      auto& q = dynamic_cast<TKysyNimi&>(Form);
      kehotteet << q.Kysymys();
      q.Rivi->SetText(Vastaus);
      q.Ok->Click();
      return mrOk;
    });
  };
  nimi(QString());  // an empty name is asked again
  // Taken although the server has "Lukio": the comparison ignores case, and the next prompt quotes
  // the server's spelling.
  nimi(QStringLiteral("lukio"));
  nimi(QStringLiteral("Lukio kevät"));
  ASSERT_TRUE(Tuo());
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  ASSERT_EQ(kehotteet.size(), 3);
  EXPECT_EQ(kehotteet[0], QStringLiteral("Anna työjärjestykselle uusi nimi."));
  EXPECT_EQ(kehotteet[2], QStringLiteral("Nimellä \"Lukio\" löytyy jo työjärjestys.\r\nAnna työjärjestykselle uusi nimi."));
  ASSERT_EQ(FTila->Lahetetyt.size(), 1u);
  const auto& l = FTila->Lahetetyt[0];
  // The identity is left out; with it the upload would point at the existing file.
  EXPECT_EQ(l.UniqueId, QByteArray());
  // "Lukio kevät" goes to lower case, the space becomes an underscore and ä becomes a, while the
  // version v2 is kept.
  EXPECT_EQ(l.Tiedosto, QStringLiteral("7_lukio_kevat.v2.vrd"));
  EXPECT_EQ(l.UusiKuvaus, QStringLiteral("Lukio kevät"));
  // Unlike the plain upload, no search skips the file itself: the old one stays on the server, so
  // its name counts as taken.
  for (const auto& h : FTila->Haut) EXPECT_EQ(h.Moodi, 0);
  EXPECT_EQ(FServer.RequestsFor("CLKM").size(), 1u);
}

TEST_F(VakriTuoKantaFrmTest, FailuresEndTheImportWithTheirMessage) {
  FOmaSalasana = TuoSekoita(QStringLiteral("oma"));
  // The cases follow the order of the import's steps. What a case does not queue matters as well:
  // a full quota, for instance, is told before any password is asked.
  const struct {
    const char* Nimi;
    std::function<void(TInteractionScript&)> Valmistele;
  } tapaukset[] = {
      {"unreadable",
       [this](TInteractionScript& s) {
         Vastaus("LCLM", "0");
         s.ExpectMessage(QStringLiteral("Virhe luettaessa"), IDOK);
       }},
      {"no metadata",
       [this](TInteractionScript& s) {
         Vastaus("LCLM", "");
         s.ExpectMessage(QStringLiteral("Tiedostoa ei pystytty lukemaan."), IDOK);
       }},
      {"existence check error",
       [this](TInteractionScript& s) {
         // Code 5 marks the first existence check; a failure of the one after the password gives
         // 6.
         Vastaus("CHKN", "error");
         s.ExpectModal(QStringLiteral("Odottamaton virhe"), [](TCustomForm& Form) {
           auto& r = dynamic_cast<TOptionRequForm&>(Form);
           EXPECT_TRUE(r.Viesti->Text().endsWith(QStringLiteral("Virhekoodi 5"))) << r.Viesti->Text().toStdString();
           r.Ok->Click();
           return r.ModalResult();
         });
       }},
      {"quota full",
       [this](TInteractionScript& s) {
         FTila->MahtuuLisaa = false;
         s.ExpectMessage(QStringLiteral("Liikaa työjärjestyksiä palvelimella"), IDOK);
       }},
      {"wrong password",
       [](TInteractionScript& s) {
         // A wrong password ends the import at once, with no second try.
         VastaaRivi(s, QStringLiteral("yksittäiskäytön salasana"), QStringLiteral("väärä"));
         s.ExpectMessage(QStringLiteral("Väärä salasana"), IDOK);
       }},
      {"password cancelled",
       [](TInteractionScript& s) {
         // The user's own cancel is answered with no message.
         VastaaRivi(s, QStringLiteral("yksittäiskäytön salasana"), QString(), false);
       }},
      {"upload refused",
       [this](TInteractionScript& s) {
         Vastaus("UPLI", "#ERROR quota");
         VastaaRivi(s, QStringLiteral("yksittäiskäytön salasana"), QStringLiteral("oma"));
         s.ExpectMessage(QStringLiteral("Virhe tiedostoa tuotaessa"), IDOK);
       }},
      {"upload unanswered",
       [this](TInteractionScript& s) {
         // An empty answer has its own message, apart from that of a refusal with an error text.
         Vastaus("UPLI", "");
         VastaaRivi(s, QStringLiteral("yksittäiskäytön salasana"), QStringLiteral("oma"));
         s.ExpectMessage(QStringLiteral("Työjärjestystä ei tuoda palvelimelle."), IDOK);
       }},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Canned answers and the full quota would otherwise leak from one case into the next.
    FTila->Vastaukset.clear();
    FTila->MahtuuLisaa = true;
    TInteractionScript script;
    Valitse(script);
    t.Valmistele(script);
    EXPECT_FALSE(Tuo());
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_TRUE(FPalvelinNimi.isEmpty());
  }
  // Only the two upload cases sent the file.
  EXPECT_EQ(FTila->Lahetetyt.size(), 2u);

  // No file chosen: nothing asked of the server.
  FServer.ClearRequests();
  TInteractionScript script;
  Valitse(script, false);
  EXPECT_FALSE(Tuo());
  EXPECT_TRUE(FServer.Requests().empty());
}

// An existence check the server leaves unanswered ends the import with the
// error message and false, not with an exception: the first check and the
// one after the password alike.
TEST_F(VakriTuoKantaFrmTest, AnUnansweredExistenceCheckEndsTheImportWithItsMessage) {
  FOmaSalasana = TuoSekoita(QStringLiteral("oma"));
  // Keeps the wait for the missing answers short.
  TVakriConnectionBase::SetRequestTimeoutMs(300);
  for (const int hiljainen : {1, 2}) {
    SCOPED_TRACE(hiljainen);
    // Shared with the handler, which stays installed after this pass ends, and atomic because the
    // handler may run on another thread.
    auto kerta = std::make_shared<std::atomic<int>>(0);
    FServer.SetHandler("CHKN", [kerta, hiljainen](const TFakeVakriRequest&, TFakeVakriServer&) {
      TFakeVakriReply r;
      // Only the chosen check stays silent. With 2, the first call counts to 1 and gets a default
      // reply, which lets the import go on to the password; the second counts to 2 and gets
      // nothing.
      r.Silent = ++*kerta == hiljainen;
      return r;
    });
    TInteractionScript script;
    Valitse(script);
    // The password is asked only once the first check has been answered.
    if (hiljainen == 2) VastaaRivi(script, QStringLiteral("yksittäiskäytön salasana"), QStringLiteral("oma"));
    const QString koodi = QStringLiteral("Virhekoodi %1").arg(hiljainen == 1 ? 5 : 6);
    script.ExpectModal(QStringLiteral("Odottamaton virhe"), [koodi](TCustomForm& Form) {
      auto& r = dynamic_cast<TOptionRequForm&>(Form);
      EXPECT_TRUE(r.Viesti->Text().endsWith(koodi)) << r.Viesti->Text().toStdString();
      r.Ok->Click();
      return r.ModalResult();
    });
    // Starts as true, so a call that threw would also fail the next check.
    bool ok = true;
    EXPECT_NO_THROW(ok = Tuo());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // The import neither repeats the silent check nor makes a later one.
    EXPECT_EQ(*kerta, hiljainen);
    // A timed-out request may have dropped the connection, which the next pass needs.
    if (!FTalk.Connected()) {
      ASSERT_EQ(FTalk.Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    }
  }
}

TEST_F(VakriTuoKantaFrmTest, TheLaunchersOpenersShowTheWindowsAndImport) {
  testsupport::TMainFormStandIn paa;
  TCustomForm* m = Application->MainForm();
  m->SetBounds(40, 30, 900, 700);
  TInteractionScript script;
  script.ExpectModal(QStringLiteral("Varmuuskopiot"), [m](TCustomForm& F) {
    // For a window 600 wide, the left edge is 40 + (900 - 600) / 2 = 190.
    EXPECT_EQ(F.Left(), m->Left() + (m->Width() - F.Width()) / 2) << "centred on the main screen";
    EXPECT_EQ(F.Top(), m->Top() + (m->Height() - F.Height()) / 2);
    return static_cast<int>(mrCancel);
  });
  script.ExpectModal(QStringLiteral("Versionhallinta"), mrCancel);
  script.ExpectOpenFile(QString(), {FTiedosto});
  // The flag picks the window: false opens the backups, true the version list.
  EXPECT_EQ(AvaaVakriVarmuuskopiot(FKoulu, false), mrCancel);
  EXPECT_EQ(AvaaVakriVarmuuskopiot(FKoulu, true), mrCancel);
  // Without a file nothing opens.
  EXPECT_EQ(AvaaVakriVarmuuskopiot(nullptr, false), 0);
  QString nimi;
  // The file has no password in this test, so choosing it is the only step to answer.
  EXPECT_TRUE(TuoVakriTiedosto(&FKutsuja, nimi));
  EXPECT_EQ(nimi, QStringLiteral("srv_7_lukio.vrd"));
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

}  // namespace
