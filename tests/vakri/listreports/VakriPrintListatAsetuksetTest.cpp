// The list reports' settings on the wire: after a printout the school-wide
// option string goes with "ASE3" (block 7) holding each report's own
// positions, and the report's own record with "ASE4" under its key.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "Utils/utils.h"
#include "platform/CheckLst.h"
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
#include "vakri/listreports/VakriPrintJaksotus.h"
#include "vakri/listreports/VakriPrintLaskutunnisteet.h"
#include "vakri/listreports/VakriPrintOpetusRyhmat.h"
#include "vakri/listreports/VakriPrintOppValinnat.h"
#include "vakri/listreports/VakriPrintPaivakirja.h"
#include "vakri/listreports/VakriPrintTALajit.h"
#include "vakri/listreports/VakriPrintTiliRaportit.h"
#include "vakri/listreports/VakriPrintTuntimaaraRaportit.h"
#include "vakri/listreports/VakriPrintValinnat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "support/GlobalPrinterScope.h"

namespace {

// Runs the reports against a fake server over a real TCP connection, logged in as a user, so the
// tests can read the exact bytes that the settings are sent in.
class VakriPrintListatAsetuksetTest : public ::testing::Test {
 protected:
  // Declared first, so it is constructed before the other members and destroyed after them.
  testsupport::TGlobalPrinterScope FTulostin;
  void SetUp() override {
    // These two calls clear state that lives outside the fixture, so choices from an earlier test
    // do not show up in this one's dialogs.
    UnohdaTulosteValinnat();
    TLibNokoUtils::ResetForTesting();
    // The timeout is static and shared by connections, so the old value is saved before the first
    // assertion that can end SetUp. TearDown then restores the right value even after a failed
    // start.
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FDemo = InstallFakeVakriDemoKoulu(FServer, {QStringLiteral("paakayttaja")});
    FServer.SetLdapKeywords("full");
    ASSERT_GT(FServer.StartTcp(), 0);
    FTalk = std::make_unique<TVakriKoulutManagerClient>();
    // Connect, then Login, and only then is the client published through SetVakriTalk. Each
    // failure is fatal because the later steps need a working session.
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
    SetVakriTalk(FTalk.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetLdapAuthOikeudet(FTalk->GetLdapOikeudet());
    // The callback needs the user object, but u is moved away below. Moving a unique_ptr leaves
    // the object where it is, so the raw pointer stays valid for as long as the user lives.
    TVakriUser* raw = u.get();
    u->SetOnVakriSallittu([raw](int32_t Id) { return raw->VakriSallittuLdap(Id); });
    SetVakriUser(std::move(u));
    FKoulu = AvaaFakeVakriKoulu(*FTalk, FDemo.Tiedosto, FTimer);
    ASSERT_NE(FKoulu, nullptr);
    // Starts at 30 characters, shorter than most positions tested, so the length check in the test
    // can tell whether the string was padded.
    FKoulu->SetTulRuutuStr(QByteArray(30, '0'));
  }
  void TearDown() override {
    // The global pointers are cleared before the objects behind them are destroyed, and the server
    // stops after the client has disconnected.
    SetVakriUpdateTimer(nullptr);
    FTimer.reset();
    SetVakriTalk(nullptr);
    SetVakriUser(nullptr);
    // Google Test calls TearDown even when SetUp fails, so the client may not have been created.
    if (FTalk) FTalk->Disconnect();
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
  }
  // Puts a two-byte length, low byte first, before the bytes: "jaksotus" has 8 characters and
  // becomes 08 00 followed by the text. Lengths over 65535 do not fit.
  static QByteArray Len16(const QByteArray& b) {
    return QByteArray(1, static_cast<char>(b.size() & 0xff)) + QByteArray(1, static_cast<char>(b.size() >> 8)) + b;
  }
  // The option string of the last block-7 "ASE3", empty when none went.
  QByteArray Optiot() {
    // Later matches overwrite earlier ones, so the last one wins. The first payload byte picks the
    // block, and the option string begins after four bytes; shorter payloads are skipped.
    QByteArray o;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("ASE3"))
      if (r.Payload.size() >= 4 && r.Payload[0] == 7) o = r.Payload.mid(4);
    return o;
  }

  TFakeVakriServer FServer;
  TFakeVakriDemoTiedosto FDemo;
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
  std::unique_ptr<TVakriUpdateTimer> FTimer;
  // A plain pointer to the opened school; TearDown does not delete it.
  TVakriKoulu* FKoulu = nullptr;
  int32_t FOldTimeout = 0;
};

TEST_F(VakriPrintListatAsetuksetTest, EachReportSendsItsPositionsAndKey) {
  // One checkbox of one report: its key on the wire, how to create it, the checkbox's name and its
  // position in the option string. Positions count from 1. The same checkbox name can have
  // different positions in different reports: VakriTuntimaarat_KTyypit is 190 for students' hours
  // and 99 for the tag table.
  struct Tapaus {
    const char* Tunniste;
    // A factory and not an object, because each case needs two separate reports: one to save the
    // setting and one to read it back.
    std::function<TVakriCustomTuloste*(TVakriKoulu*)> Luo;
    const char* Ruutu;
    int Paikka;
  } tapaukset[] = {
      {"jaksotus", [](TVakriKoulu*) { return new TVakriJaksotusTuloste(); }, "VakriJaksotus_Luokat", 44},
      {"jaksotus", [](TVakriKoulu*) { return new TVakriJaksotusTuloste(); }, "VakriJaksotus_SortByLk", 66},
      {"opetusryhmat", [](TVakriKoulu*) { return new TVakriOpetusRyhmatTuloste(); }, "VakriOpetusRyhmat_SortByLk",
       31},
      {"paivakirja", [](TVakriKoulu*) { return new TVakriPaivakirjaTuloste(); }, "VakriOpetusRyhmat_VainJakso", 28},
      {"valinnat", [](TVakriKoulu*) { return new TVakriValinnatTuloste(); }, "VakriValinnat_PoistaTyhjatRivit", 110},
      {"valinnat", [](TVakriKoulu*) { return new TVakriValinnatTuloste(); }, "VakriValinnat_PoistaTyhjatSarakkeet",
       111},
      {"oppvalinnat", [](TVakriKoulu*) { return new TVakriOppValinnatTuloste(); }, "VakriOppValinnat_VainOmaKoulu", 30},
      {"oppvalinnat", [](TVakriKoulu*) { return new TVakriOppValinnatTuloste(); }, "VakriOppValinnat_VainTarjotin", 109},
      {"lktuntimaarat", [](TVakriKoulu*) { return new TVakriLuokanTuntimaaratTuloste(); }, "VakriTuntimaarat_Ov", 192},
      {"lktuntimaarat", [](TVakriKoulu*) { return new TVakriLuokanTuntimaaratTuloste(); },
       "VakriTuntimaarat_VainHuomioitavat", 193},
      {"opptuntimaarat", [](TVakriKoulu*) { return new TVakriOppilaanTuntimaaratTuloste(); }, "VakriTuntimaarat_KTyypit",
       190},
      {"restuntimaarat", [](TVakriKoulu*) { return new TVakriHneTuntimaaratTuloste(); }, "VakriTuntimaarat_Opettajat", 132},
      {"restuntimaarat", [](TVakriKoulu*) { return new TVakriHloTuntimaaratTuloste(); }, "VakriTuntimaarat_Huoneet", 133},
      {"restuntimaarat", [](TVakriKoulu*) { return new TVakriMuuResTuntimaaratTuloste(); }, "VakriTuntimaarat_STyypit",
       191},
      {"tunnistekooste", [](TVakriKoulu*) { return new TVakriLaskuTunnisteTuloste(); }, "VakriTuntimaarat_KTyypit", 99},
      {"tunnistejaksokooste", [](TVakriKoulu*) { return new TVakriLaskuTunnistePerJaksoTuloste(); },
       "VakriTuntimaarat_JaksottamattaJaksolle", 127},
      {"tunnistejaksokoostelista", [](TVakriKoulu*) { return new TVakriLaskutunnisteKoosteTuloste(); },
       "VakriTuntimaarat_Kontakti", 108},
      {"restunnistejaksokoostelista", [](TVakriKoulu*) { return new TVakriHneLaskutunnisteKoosteTuloste(); },
       "VakriTuntimaarat_MuutKoulut", 189},
      {"talajiopettajat", [](TVakriKoulu*) { return new TVakriTALajitTuloste(); }, "VakriTuntimaarat_Kontakti", 186},
      {"talajikooste", [](TVakriKoulu*) { return new TVakriTALajitKoosteTuloste(); },
       "VakriYhteenveto_TALaji_Prosentit", 240},
      {"tiliraporttikp", [](TVakriKoulu*) { return new TVakriTiliRaporttiTuloste(); },
       "VakriTiliraportti_JaksottamattaJaksolle", 126},
      {"tiliraporttiopt", [](TVakriKoulu*) { return new TVakriTiliRaporttiOptTuloste(); },
       "VakriTiliraportti_JaksottamattaJaksolle", 126},
      {"tiliraporttikpkooste", [](TVakriKoulu*) { return new TVakriTiliRaporttiKpKoosteTuloste(); },
       "VakriTiliraportti_JaksottamattaJaksolle", 126},
      {"tiliraporttioptkooste", [](TVakriKoulu*) { return new TVakriTiliRaporttiOptKoosteTuloste(); },
       "VakriTiliraportti_JaksottamattaJaksolle", 126},
      {"tiliraporttilkkooste", [](TVakriKoulu*) { return new TVakriTiliRaporttiLkKoosteTuloste(); },
       "VakriTiliraportti_JaksottamattaJaksolle", 126},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Ruutu);
    // Each case writes its position into a fresh string.
    FKoulu->SetTulRuutuStr(QByteArray(30, '0'));
    // Without this the messages of earlier cases would remain, and the count of one "ASE4" below
    // would fail from the second case on.
    FServer.ClearRequests();
    TInteractionScript script;
    TVakriCustomTuloste* r = t.Luo(FKoulu);
    r->SetKoulu(FKoulu);
    // Declared outside the handlers because the first dialog writes it and the second one compares
    // with it.
    bool varjo = false;
    // The answer has to be scripted before Tulosta() opens the dialog.
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
      auto& f = static_cast<TTulostusValintaForm&>(lomake);
      // Checks the first two items of the list and unchecks the rest, so the selection does not
      // depend on what the dialog preselected.
      for (int i = 0; i < f.Lista->Count(); ++i) f.Lista->SetChecked(i, i < 2);
      TCheckBox* c = VakriTulostusSivu(&f)->Chk(QString::fromLatin1(t.Ruutu));
      EXPECT_NE(c, nullptr);
      if (c) c->SetChecked(true);
      // Turned to the opposite of what the dialog showed, so finding the same value next time
      // means it was stored and is not just the default.
      varjo = !f.VarjostusChk->Checked();
      f.VarjostusChk->SetChecked(varjo);
      // The dialog is cancelled, yet both messages are expected below: sending the settings does
      // not depend on a page being printed.
      return static_cast<int>(mrCancel);
    });
    r->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    const QByteArray o = Optiot();
    // Fatal, because the next line indexes up to position 240.
    ASSERT_GE(o.size(), VakriOptioPituus) << "padded to its full length";
    // Positions count from 1 and the byte array from 0, so position 44 is read from o[43].
    EXPECT_EQ(o[t.Paikka - 1], '1') << "position " << t.Paikka;
    const auto ase4 = FServer.RequestsFor("ASE4");
    ASSERT_EQ(ase4.size(), 1u);
    EXPECT_TRUE(ase4[0].Payload.startsWith(Len16(t.Tunniste))) << ase4[0].Payload.left(20).toHex().toStdString();
    // The key occurs twice with two bytes between. For "jaksotus" the prefixed key fills bytes 0
    // to 9, and the record begins at 12 with the same ten bytes. These two bytes are skipped, not
    // checked.
    EXPECT_EQ(ase4[0].Payload.mid(Len16(t.Tunniste).size() + 2, Len16(t.Tunniste).size()), Len16(t.Tunniste))
        << "the record starts with its key";
    // The next dialog of the same report reads the box back from the string.
    TVakriCustomTuloste* x = t.Luo(FKoulu);
    // A new report object, so a checked box cannot come from fields left in the first one.
    x->SetKoulu(FKoulu);
    script.ExpectModal(QStringLiteral("TulostusValintaForm"), [&](TCustomForm& lomake) {
      auto& f = static_cast<TTulostusValintaForm&>(lomake);
      TCheckBox* c = VakriTulostusSivu(&f)->Chk(QString::fromLatin1(t.Ruutu));
      // The null test keeps a missing checkbox from crashing the run; it is reported as a failure
      // instead.
      EXPECT_TRUE(c && c->Checked()) << "restored";
      EXPECT_EQ(f.VarjostusChk->Checked(), varjo);
      return static_cast<int>(mrCancel);
    });
    x->Tulosta();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
}

}  // namespace
