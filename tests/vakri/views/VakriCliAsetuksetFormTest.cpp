// The settings window of a timetable file end to end against the fake
// timetabling server: two users of one server (one with the settings
// rights, one who may only read), the requests the window sends compared
// field by field, and each kind of server reply.
#include "vakri/infogrids/VakriMuutRyhCtrlVarit.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"
#include "vakri/views/VakriCliAsetuksetForm.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QWidget>
#include <memory>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/enhctrls.h"
#include "controls/kysyrivi.h"
#include "controls/salaista.h"
#include "controls/skctrlsErikois.h"
#include "mainscreen/UusiPaaRuutu.h"
#include "platform/ActnList.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Interaction.h"
#include "platform/StdCtrls.h"
#include "platform/TreeView.h"
#include "session/libnokoutils.h"
#include "support/FakeVakriAsetukset.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriVarit.h"
#include "support/RealInput.h"
#include "support/Restore.h"
#include "support/TestSupport.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/model/VakriVersionControl.h"
#include "vakri/views/VariTiedotCtrl.h"
#include "vakri/views/VakriVarit.h"

namespace vakriasetuksettest {

using Fake = TFakeVakriAsetukset;

// Drives TVakriAsetuksetForm against a fake server and checks what the window sends and shows.
// Avaa must come first: it logs a user in, sets the program's connection and user, and opens the
// demo file; Nayta then builds and shows the form for that file. A typical test changes controls,
// clears the request log, presses OK and decodes the logged payloads with the two parsers below.
// Dialogs are answered by FScript, so each expected one is queued before the action that opens it,
// and TearDown checks that none is left over.
QString AsetusKuvaPolku(const QString& nimi) {
  return testsupport::RenderPath(nimi);
}

// The fields of an "ASE1" request in their wire order.
struct TAseAse1 {
  // One character per setting, addressed by position; the tests index into it.
  QString Asetukset;
  QByteArray Salasana;
  QString Erotin;
  // The raw form of a date; empty when there is no hide date.
  QByteArray HidePvm;
  // The number fields start at -1, which is also what the parser stores for a missing byte, so an
  // absent field differs from a sent 0.
  int RyhmaNimi = -1;
  QByteArray HidePvmOpp;
  int LuokkaNimi = -1;
  QString ICalFolder;
  int RyhmaNimiHoplo = -1;
  int SijVariHoplo = -1;
  int TarjVariHoplo = -1;
  QString Lisatiedot;
  QString TALaji;
  int TAMoodiOpetus = -1;
  int TAMoodiMuuTyo = -1;
  // True only when the last field ended exactly at the end of the payload, so a missing or an
  // additional field shows up.
  bool Loppu = false;
};

// Each read moves pos forward, so the statements must stay in the wire order; swapping two of them
// would shift all the fields after them.
TAseAse1 AseLueAse1(const QByteArray& p) {
  TAseAse1 a;
  qsizetype pos = 0;
  auto tavu = [&]() {
    const QByteArray b = Fake::TakeBytes(p, pos, 1);
    return b.isEmpty() ? -1 : static_cast<uint8_t>(b[0]);
  };
  a.Asetukset = RawToStr(Fake::TakeLen16(p, pos));
  a.Salasana = Fake::TakeLen16(p, pos);
  a.Erotin = RawToStr(Fake::TakeLen16(p, pos));
  a.HidePvm = Fake::TakeLen16(p, pos);
  a.RyhmaNimi = tavu();
  a.HidePvmOpp = Fake::TakeLen16(p, pos);
  a.LuokkaNimi = tavu();
  a.ICalFolder = RawToStr(Fake::TakeLen16(p, pos));
  a.RyhmaNimiHoplo = tavu();
  a.SijVariHoplo = tavu();
  a.TarjVariHoplo = tavu();
  a.Lisatiedot = RawToStr(Fake::TakeLen16(p, pos));
  a.TALaji = RawToStr(Fake::TakeLen16(p, pos));
  a.TAMoodiOpetus = tavu();
  a.TAMoodiMuuTyo = tavu();
  a.Loppu = pos == p.size();
  return a;
}

// One entry of a change record: the object index set before it, the
// field and the value.
struct TAseMuutosRivi {
  // Stays 0 for values that come before the first object index.
  uint32_t Olio = 0;
  int Kentta = 0;
  QByteArray Arvo;
};

// Decodes a change record into one entry per value. Codes 1, 2, 5 and 8 are followed by four
// bytes; any other code is a field with a length byte and its value. For example 01 05 00 00 00 25
// 01 31 gives object 5, field 37 and the value "1".
std::vector<TAseMuutosRivi> AseLueMuutokset(const QByteArray& p) {
  std::vector<TAseMuutosRivi> rivit;
  qsizetype pos = 0;
  uint32_t olio = 0;
  while (pos < p.size()) {
    const int koodi = static_cast<uint8_t>(p[pos++]);
    if (koodi == 1 || koodi == 2 || koodi == 5 || koodi == 8) {
      const QByteArray b = Fake::TakeBytes(p, pos, 4);
      uint32_t v = 0;
      // The lowest byte comes first on the wire, so the loop runs from the last byte down: 05 01
      // 00 00 becomes 261.
      for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[i]);
      // Only code 1 changes the object that the following fields belong to; the numbers of codes
      // 2, 5 and 8 are read past and dropped.
      if (koodi == 1) olio = v;
      continue;
    }
    int len = static_cast<uint8_t>(p[pos++]);
    // A length byte of 255 announces a longer value whose length follows in four bytes, the lowest
    // first: 2C 01 00 00 is 300.
    if (len == 255) {
      const QByteArray b = Fake::TakeBytes(p, pos, 4);
      len = static_cast<uint8_t>(b[0]) | (static_cast<uint8_t>(b[1]) << 8);
    }
    rivit.push_back({olio, koodi, Fake::TakeBytes(p, pos, len)});
  }
  return rivit;
}

class VakriAsetuksetFormTest : public ::testing::Test {
 protected:
  // Declared before the scope object that refers to it, so it is built first and destroyed last.
  TVakriIkkunaPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  void SetUp() override {
    TLibNokoUtils::ResetForTesting();
    // The timeout is shared by all connections, so the old value is kept here and put back in
    // TearDown.
    FOldTimeout = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FDemo = InstallFakeVakriDemoKoulu(FServer, {QStringLiteral("paakayttaja"), QStringLiteral("lukija")});
    FFake = std::make_unique<Fake>(FServer);
    // The keywords decide what the two users may do: the first may change the settings, the second
    // may only read them.
    FFake->SetKeywords(QStringLiteral("paakayttaja"), "full");
    FFake->SetKeywords(QStringLiteral("lukija"), "read");
    ASSERT_GT(FServer.StartTcp(), 0);
    FScript = std::make_unique<TInteractionScript>();
  }
  void TearDown() override {
    // The form goes first, while the file, the user and the connection it works with still exist.
    // Deleting a null pointer does nothing, so tests without an open form need no special case.
    delete FForm;
    FForm = nullptr;
    // The program's pointer is cleared before the timer is destroyed, so nothing can reach a timer
    // that is gone; the connection below is handled in the same way.
    SetVakriUpdateTimer(nullptr);
    FTimer.reset();
    SetVakriTalk(nullptr);
    SetVakriUser(nullptr);
    // Null when the test ended before Avaa created the connection.
    if (FTalk) FTalk->Disconnect();
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FOldTimeout);
    // The script is missing when an assertion in SetUp failed before creating it, as TearDown
    // still runs then.
    if (FScript) {
      EXPECT_TRUE(FScript->Done()) << FScript->Report().toStdString();
    }
    FScript.reset();
  }

  // Logs User in, opens the demo file and shows the window for it.
  void Avaa(const QString& User) {
    FTalk = std::make_unique<TVakriKoulutManagerClient>();
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk->Login(User, QStringLiteral("F"), QString()));
    // The program gets a plain pointer; FTalk stays the owner, which is why TearDown clears this
    // before the reset.
    SetVakriTalk(FTalk.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetLdapAuthOikeudet(FTalk->GetLdapOikeudet());
    // The callback needs the user's address after the unique_ptr has been moved away. The callback
    // is stored in that same user, so the pointer lives as long as it does.
    TVakriUser* raw = u.get();
    u->SetOnVakriSallittu([raw](int32_t Id) { return raw->VakriSallittuLdap(Id); });
    SetVakriUser(std::move(u));
    // FTimer is empty until this call; the tests reach the file's update timer through it
    // afterwards.
    FKoulu = AvaaFakeVakriKoulu(*FTalk, FDemo.Tiedosto, FTimer);
    ASSERT_NE(FKoulu, nullptr);
  }
  void Nayta() {
    // The old pointer is overwritten, not freed, so a test that shows the window a second time
    // must delete the first form before.
    FForm = new TVakriAsetuksetForm();
    // The file must be set before Show, as the window fills its fields from it.
    FForm->FKoulu = FKoulu;
    FForm->Show();
    Application->ProcessMessages();
  }
  void Valitse(TNumComboBox* c, int32_t Num) {
    c->SetAbsIndex(Num);
    // Runs the form's change handler as a user's choice would, so dependent panels and buttons
    // follow the new value.
    if (c->OnChange) c->OnChange(c);
  }
  std::vector<TFakeVakriRequest> Pyynnot(const char* Cmd) { return FServer.RequestsFor(QByteArray(Cmd)); }
  void Kuva(const QString& nimi) {
    Application->ProcessMessages();
    const QImage kuva = FForm->Widget()->grab().toImage();
    ASSERT_FALSE(kuva.isNull());
    EXPECT_TRUE(kuva.save(AsetusKuvaPolku(nimi)));
  }
  TTreeNode* Solmu(TTreeNode* Isa, int i) { return Isa->Item(i); }

  // The form's saved settings reach the whole program (the week's first day).
  testsupport::TRestoreBy<int32_t> FWeekStart{KouluWeekStartDay, SetKouluWeekStartDay};
  // The fixture's members are destroyed after TearDown, so both values return to what they were
  // once the form is gone.
  testsupport::TRestoreBy<bool> FKoeviikot{NaytaKoeviikot, SetNaytaKoeviikot};
  TFakeVakriServer FServer;
  std::unique_ptr<Fake> FFake;
  TFakeVakriDemoTiedosto FDemo;
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
  std::unique_ptr<TVakriUpdateTimer> FTimer;
  std::unique_ptr<TInteractionScript> FScript;
  // Set by Avaa and not deleted by the fixture.
  TVakriKoulu* FKoulu = nullptr;
  // Owned by the fixture. A test that deletes the form itself must set this to null or show a new
  // one, or TearDown would delete it twice.
  TVakriAsetuksetForm* FForm = nullptr;
  int32_t FOldTimeout = 0;
};

TEST_F(VakriAsetuksetFormTest, TheFullUserSavesTheSettingsInTheirWireOrder) {
  Avaa(QStringLiteral("paakayttaja"));
  FKoulu->SetRyhmaNumerointi(7);  // outside the choices: shown and saved as "1, 2, 3 ..."
  Nayta();
  EXPECT_EQ(FForm->Puu->Selected(), FForm->YleAsetuksetNode->Item(0));
  EXPECT_TRUE(FForm->Sivut[1]->Visible());
  EXPECT_TRUE(FForm->TyojarjNimi->Enabled());
  EXPECT_TRUE(FForm->JulkinenVakri->Enabled());
  EXPECT_TRUE(FForm->SalliRyhmienSijoitteluHoplossa->Enabled());
  EXPECT_EQ(FForm->RyhmaNumerointi->AbsIndex(), 0);
  EXPECT_EQ(FForm->FTarjottimenVariHoplossa->Text(), QStringLiteral("Kurssityypin mukaan"));
  EXPECT_EQ(FForm->SrvFileName->Hint(), FKoulu->SrvFileName());

  FForm->JulkinenHoplo->SetChecked(!FKoulu->JulkinenHoplo());
  FForm->chkSortCaptions->SetChecked(true);
  // The first web edit permission points to the person list.
  FScript->ExpectModal(QStringLiteral("Huomautus"), mrOk);
  // The note opens inside this call, so its answer had to be queued first.
  FForm->SalliMenneetHoplossa->SetChecked(true);
  FForm->TALajiNimi->SetText(QStringLiteral("Opetus ja ohjaus"));
  FForm->RyhmaErotin->SetText(QStringLiteral("/"));
  Valitse(FForm->LuokanNimenMuoto, 3);
  Valitse(FForm->FSijoitustenVariHoplossa, 33);
  FForm->LisatiedotMemo->SetText(QStringLiteral("Uudet ohjeet"));
  // Opening the window sends requests of its own; clearing the log here leaves only those of the
  // save.
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);

  const auto ase = Pyynnot("ASE1");
  ASSERT_EQ(ase.size(), 1u);
  EXPECT_EQ(ase[0].SchoolId, FKoulu->KouluId());
  const TAseAse1 a = AseLueAse1(ase[0].Payload);
  ASSERT_EQ(a.Asetukset.size(), 27);
  // The expected character is the opposite of the file's value, because the box was flipped above
  // and FKoulu still holds the old setting after this save.
  EXPECT_EQ(a.Asetukset[1], FKoulu->JulkinenHoplo() ? QLatin1Char('0') : QLatin1Char('1'));
  EXPECT_EQ(a.Asetukset[3], QLatin1Char('0'));
  EXPECT_EQ(a.Asetukset[5], QLatin1Char('1'));
  EXPECT_EQ(a.Asetukset[6], QLatin1Char('0')) << "numbering 7 is saved as 0";
  EXPECT_EQ(a.Asetukset[15], QLatin1Char('1'));
  EXPECT_EQ(a.Erotin, QStringLiteral("/"));
  EXPECT_EQ(a.LuokkaNimi, 3);
  EXPECT_EQ(a.SijVariHoplo, 33);
  // This choice was not touched: 90 is the number behind the text "Kurssityypin mukaan" seen when
  // the window opened.
  EXPECT_EQ(a.TarjVariHoplo, 90);
  EXPECT_EQ(a.Lisatiedot, QStringLiteral("Uudet ohjeet"));
  EXPECT_EQ(a.TALaji, QString()) << "the default name is sent empty";
  EXPECT_EQ(a.TAMoodiOpetus, 1);
  EXPECT_TRUE(a.Loppu);
  // The name and the week start stayed: nothing renamed, no week-start field.
  EXPECT_TRUE(Pyynnot("CHNM").empty());
  // Field 224 is the week start. Other fields may be sent, so the loop looks through each record
  // instead of asking for none.
  for (const auto& r : Pyynnot("MUUT"))
    for (const auto& m : AseLueMuutokset(r.Payload)) EXPECT_NE(m.Kentta, 224);
  EXPECT_FALSE(FTimer->SilentMode());
  EXPECT_FALSE(FForm->Visible());
}

// The optional features and the web-service pages: each note under the
// control it explains, inside its group.
// Every entry of the settings tree shows whole, without sideways scrolling.
TEST_F(VakriAsetuksetFormTest, TreeEntriesShowWhole) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  auto* puu = static_cast<QTreeWidget*>(FForm->Puu->Widget());
  // A scroll range of 0 means that the widest entry fits the tree.
  EXPECT_EQ(puu->horizontalScrollBar()->maximum(), 0);
  // The pages beside it keep room for what they hold.
  for (TPanel* sivu : FForm->Sivut)
    for (int i = 0; i < sivu->ControlCount(); ++i) {
      TControl* c = sivu->Controls(i);
      // Aligned controls get their size from their parent, so only visible controls placed by
      // coordinates are held against the room beside the tree.
      if (c->Visible() && c->Align() == alNone) {
        EXPECT_LE(c->Left() + c->Width(), FForm->Tausta->ClientWidth()) << c->Name().toStdString();
      }
    }
}

TEST_F(VakriAsetuksetFormTest, NotesStandUnderTheirGroups) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  // Each row ties a note to its group box. Teksti holds only the beginning of the caption, which
  // is why it is compared with startsWith.
  const struct {
    TControl* Ohje;
    TWinControl* Ryhma;
    QString Nimi, Teksti;
  } cases[] = {
      {FForm->ArvKerratToimintoOhje, FForm->AineittainFrame, QStringLiteral("ArvKerratToimintoOhje"),
       QStringLiteral("(vain peruskoulut, joilla Vakrissa aineet kurssien sijaan)")},
      {FForm->TAMoodiSeurantaOhje, FForm->TyomaaraFrame, QStringLiteral("TAMoodiSeurantaOhje"),
       QStringLiteral("(vain oppilaitokset, joilla käytössä vuosityöaika)")},
      {FForm->EstaRyhmaMaxOppLkmYlitysHoplossaOhje, FForm->HoploRyhAseFrame,
       QStringLiteral("EstaRyhmaMaxOppLkmYlitysHoplossaOhje"), QStringLiteral("(Tämä asetus tulee aina oletuksena")},
      {FForm->SalliMuokkausHoplossaOhje, FForm->HoploModFrame, QStringLiteral("SalliMuokkausHoplossaOhje"),
       QStringLiteral("Rastita listalta opettajat, joille annetaan oikeus muokata")},
      {FForm->SalliTulostusHoplossaOhje, FForm->HoploTulFrame, QStringLiteral("SalliTulostusHoplossaOhje"),
       QStringLiteral("Rastita listalta opettajat, joille annetaan oikeus tulostaa")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi.toStdString());
    ASSERT_NE(c.Ohje, nullptr);
    ASSERT_NE(c.Ryhma, nullptr);
    EXPECT_EQ(c.Ohje->Name(), c.Nimi);
    EXPECT_EQ(c.Ohje->Parent(), c.Ryhma);
    EXPECT_TRUE(dynamic_cast<TLabel*>(c.Ohje)->Caption().startsWith(c.Teksti));
  }
  EXPECT_EQ(FForm->ArvKerratToiminto->Parent(), FForm->AineittainFrame);
  EXPECT_EQ(FForm->TALajiToiminto->Parent(), FForm->TyomaaraFrame);
  EXPECT_EQ(FForm->KiertotuntikaavioToiminto->Parent(), FForm->KiertotuntikaavioFrame);
  EXPECT_EQ(FForm->AineittainFrame->Caption(), QStringLiteral("Arviointikerrat"));
  EXPECT_EQ(FForm->TyomaaraFrame->Caption(), QStringLiteral("Opettajien työmäärät"));
  EXPECT_EQ(FForm->KiertotuntikaavioFrame->Caption(), QStringLiteral("Kiertotuntikaaviot"));
}

TEST_F(VakriAsetuksetFormTest, AUserWhoMayOnlyReadSeesTheSettingsReadOnly) {
  Avaa(QStringLiteral("lukija"));
  Nayta();
  // The list type is spelled out because the controls have different classes, and no common
  // pointer type could be deduced from them.
  for (TControl* c : std::initializer_list<TControl*>{
           FForm->TyojarjNimi, FForm->JulkinenVakri, FForm->JulkinenHoplo, FForm->FLukkariHidePvmEdit,
           FForm->RyhmaErotin, FForm->SingleSalasana, FForm->RyhmanNimenMuoto, FForm->chkViikkoAlkaa,
           FForm->FOpetusTyoViikot, FForm->TALajiToiminto, FForm->SalliRyhmienSijoitteluHoplossa,
           FForm->FRyhmanNimenMuotoHoplossa, FForm->SalliTulostusHoplossa, FForm->SalliMuokkausHoplossaOhje,
           FForm->SalliTulostusHoplossaOhje, FForm->kaikki, FForm->KopiointiModeCombo,
           FForm->UusiNimiEdit, FForm->KopioiTyoJarj, FForm->PoistaTyojarj, FForm->LisatiedotMemo})
    EXPECT_FALSE(c->Enabled()) << c->Name().toStdString() << " " << c->ClassName().toStdString();
  EXPECT_FALSE(FForm->SiivoaTyojarj->Visible());
  EXPECT_FALSE(FForm->FOhje->Visible());
  // The values are still there to be read.
  EXPECT_EQ(FForm->TyojarjNimi->Text(), FKoulu->Kuvaus());
  // OK and Ctrl+S send the disabled settings unchanged, and the program
  // takes the file's week start as after any save.
  EXPECT_TRUE(FForm->Ok->Enabled());
  // The program is given the opposite of the file's week start, so the check after the save can
  // only pass if the save set it. With a file value of 7 the program goes to 1 and must come back
  // to 7.
  SetKouluWeekStartDay(FKoulu->WeekStartDay() == 7 ? 1 : 7);
  FServer.ClearRequests();
  FForm->Save->Execute();
  const auto ase = Pyynnot("ASE1");
  ASSERT_EQ(ase.size(), 1u);
  const TAseAse1 a = AseLueAse1(ase[0].Payload);
  EXPECT_EQ(a.Asetukset[0], FKoulu->JulkinenVakri() ? QLatin1Char('1') : QLatin1Char('0'));
  EXPECT_EQ(a.Asetukset[1], FKoulu->JulkinenHoplo() ? QLatin1Char('1') : QLatin1Char('0'));
  EXPECT_EQ(a.Erotin, FKoulu->RyhmaErotin());
  // The date is compared in its raw wire form, so a disabled field must still send what the file
  // holds.
  EXPECT_EQ(a.HidePvm, DateToPvmRaw(FKoulu->LukkariHidePvm()));
  EXPECT_EQ(a.Lisatiedot, FKoulu->Lisatiedot());
  EXPECT_TRUE(Pyynnot("MUUT").empty()) << "nothing changed";
  EXPECT_TRUE(Pyynnot("CHNM").empty());
  EXPECT_EQ(KouluWeekStartDay(), FKoulu->WeekStartDay() == 7 ? 7 : 1);
  EXPECT_FALSE(FForm->Visible());
}

// A hide date once set can be taken away: an emptied field sends no date.
TEST_F(VakriAsetuksetFormTest, AHideDateIsClearedByEmptyingItsField) {
  Avaa(QStringLiteral("paakayttaja"));
  // The dates are put in the file before the window is shown, because the form reads them when it
  // opens.
  FKoulu->SetLukkariHidePvm(EncodeDate(2026, 5, 4));
  FKoulu->SetLukkariHidePvmOpp(EncodeDate(2026, 4, 20));
  Nayta();
  EXPECT_EQ(FForm->FLukkariHidePvmEdit->Caption(), QStringLiteral("Opettajilta"));
  EXPECT_EQ(FForm->FLukkariHidePvmOppEdit->Caption(), QStringLiteral("Opiskelijoilta ja huoltajilta"));
  EXPECT_EQ(FForm->FLukkariHidePvmEdit->Text(), QStringLiteral("04.05.2026"));
  EXPECT_EQ(FForm->FLukkariHidePvmOppEdit->Text(), QStringLiteral("20.04.2026"));
  // A person clicks into the teachers' date, takes it all away and leaves.
  QWidget* rivi = FForm->FLukkariHidePvmEdit->Edit(0)->Widget();
  // A click near the left edge at half height gives the inner edit line the focus, which the key
  // events after it need.
  realinput::Click(rivi, QPoint(8, rivi->height() / 2));
  QTest::keyClick(rivi, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(rivi, Qt::Key_Delete);
  // Leaving the field with Tab makes it take in the emptied text before OK is pressed.
  QTest::keyClick(rivi, Qt::Key_Tab);
  Application->ProcessMessages();
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);
  const auto ase = Pyynnot("ASE1");
  ASSERT_EQ(ase.size(), 1u);
  const TAseAse1 a = AseLueAse1(ase[0].Payload);
  EXPECT_TRUE(a.HidePvm.isEmpty()) << "no hide date for the teachers";
  // The students' date must survive, which shows that the two fields are cleared independently.
  EXPECT_EQ(a.HidePvmOpp, DateToPvmRaw(EncodeDate(2026, 4, 20)));
  EXPECT_TRUE(a.Loppu);
}

TEST_F(VakriAsetuksetFormTest, ChangedFractionsPeriodSystemAndWeekStartGoAsOneChangeRecord) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  FForm->FOpetusTyoViikot->SetText(QStringLiteral("36"));
  // The box means that the week starts on day 7, and it is set to the opposite of the file's value
  // so that there is a change to send. A file value of 1 checks the box and sends "7".
  FForm->chkViikkoAlkaa->SetChecked(FKoulu->WeekStartDay() != 7);
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);
  const auto muut = Pyynnot("MUUT");
  ASSERT_EQ(muut.size(), 1u);
  const auto rivit = AseLueMuutokset(muut[0].Payload);
  // Both changes travel in one request, the week start first and the teaching weeks after it, so
  // the entries are checked by position.
  ASSERT_EQ(rivit.size(), 2u);
  EXPECT_EQ(rivit[0].Olio, FKoulu->Idx());
  EXPECT_EQ(rivit[0].Kentta, 224);
  EXPECT_EQ(rivit[0].Arvo, FKoulu->WeekStartDay() != 7 ? QByteArray("7") : QByteArray("1"));
  EXPECT_EQ(rivit[1].Kentta, 13);
  EXPECT_EQ(rivit[1].Arvo.size(), 4);
}

// What a person types into a fraction field: a fraction is sent as its
// stored form; text that is no fraction is refused or dropped and keeps the
// stored value instead of being saved as 0.
TEST_F(VakriAsetuksetFormTest, TypedFractionsAreSentAndUnreadableOnesKeepTheStoredValue) {
  Avaa(QStringLiteral("paakayttaja"));
  // Kerroin picks the field: true types into FJaksotusKerroin, sent as 221, and false into
  // FOpetusTyoViikot, sent as 13. The mixed number 36 1/2 is expected as 73/2, from 36 * 2 + 1.
  const struct {
    bool Kerroin;
    const char* Kirjoitettu;
    const char* Naytetty;
    int Kentta;  // 0: nothing sent
    TMurtoLuku Arvo;
  } tapaukset[] = {
      {false, "36 1/2", "36 1/2", 13, MakeMurto(73, 2, false)},
      {true, "3/4", "3/4", 221, MakeMurto(3, 4, false)},
      {false, "abc", "", 0, MurtoZero()},
      {false, "1/0", "", 0, MurtoZero()},
      {true, "1/0", "", 0, MurtoZero()},
      {true, "", "", 0, MurtoZero()},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(std::string(t.Kerroin ? "kerroin " : "viikot ") + t.Kirjoitettu);
    // Null in the first round. Later rounds need a new form, so that each row starts from the
    // stored value and not from what the last one typed.
    delete FForm;
    Nayta();
    // Brings up the page that holds the two fractions, so that the field can receive a real click.
    FForm->Puu->SetSelected(FForm->YleAsetuksetNode->Item(2));
    TQuorTextMurto* kentta = t.Kerroin ? FForm->FJaksotusKerroin : FForm->FOpetusTyoViikot;
    ASSERT_TRUE(kentta->Enabled());
    QWidget* rivi = kentta->Edit(0)->Widget();
    realinput::Click(rivi, QPoint(8, rivi->height() / 2));
    QTest::keyClick(rivi, Qt::Key_End);
    // Empties the field from its end; twelve presses are enough for any stored text of up to
    // twelve characters.
    for (int i = 0; i < 12; ++i) QTest::keyClick(rivi, Qt::Key_Backspace);
    QTest::keyClicks(rivi, QString::fromUtf8(t.Kirjoitettu));
    QTest::keyClick(rivi, Qt::Key_Tab);
    Application->ProcessMessages();
    // Unreadable text leaves the field empty on the screen, yet the check after the save finds
    // that nothing was sent for it.
    EXPECT_EQ(kentta->Text(), QString::fromUtf8(t.Naytetty));
    FServer.ClearRequests();
    QWidget* ok = FForm->Ok->Widget();
    realinput::Click(ok, ok->rect().center());
    Application->ProcessMessages();
    const auto muut = Pyynnot("MUUT");
    if (t.Kentta == 0) {
      EXPECT_TRUE(muut.empty()) << "nothing changed is sent";
      continue;
    }
    ASSERT_EQ(muut.size(), 1u);
    const auto rivit = AseLueMuutokset(muut[0].Payload);
    ASSERT_EQ(rivit.size(), 1u);
    EXPECT_EQ(rivit[0].Olio, FKoulu->Idx());
    EXPECT_EQ(rivit[0].Kentta, t.Kentta);
    // The raw forms are compared, so numerator and denominator must both be as typed.
    EXPECT_EQ(rivit[0].Arvo, MurtoToRaw(t.Arvo));
  }
}

TEST_F(VakriAsetuksetFormTest, PersonRightsInTheWebServiceSendOnlyTheChangedPersons) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  TNumCheckListBox* l = FForm->SalliTulostusHoplossa;
  ASSERT_GT(l->Count(), 3);
  // The header has number 0 and is no person, so the test checks rows from 1 on.
  EXPECT_EQ(l->GetNum(0), 0) << "a header row first";
  l->SetChecked(1, true);
  l->SetChecked(3, true);
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);
  // The entries of all the requests are gathered, since the test is about who is sent and not
  // about how many records carry them.
  std::vector<TAseMuutosRivi> kaikki;
  for (const auto& r : Pyynnot("MUUT"))
    for (const auto& m : AseLueMuutokset(r.Payload)) kaikki.push_back(m);
  ASSERT_EQ(kaikki.size(), 2u);
  // GetNum gives the person's object index, the same number that the change record uses.
  EXPECT_EQ(kaikki[0].Olio, static_cast<uint32_t>(l->GetNum(1)));
  // A person's print right is item 37 of the change record, the edit
  // right 38 (item 36 is a teacher's job title).
  EXPECT_EQ(kaikki[0].Kentta, 37);
  EXPECT_EQ(kaikki[0].Arvo, QByteArray("1"));
  EXPECT_EQ(kaikki[1].Olio, static_cast<uint32_t>(l->GetNum(3)));

  // The edit list sends item 38.
  FForm->Puu->SetSelected(FForm->HoploHloOikNode->Item(0));
  TNumCheckListBox* m = FForm->SalliMuokkausHoplossa;
  ASSERT_GT(m->Count(), 1);
  // Flipping the box makes a change whatever the stored right is.
  m->SetChecked(1, !m->Checked(1));
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);
  kaikki.clear();
  for (const auto& r : Pyynnot("MUUT"))
    for (const auto& k : AseLueMuutokset(r.Payload)) kaikki.push_back(k);
  // (The print rights go again: the fake does not apply change records.)
  int muokkaukset = 0;
  for (const auto& k : kaikki) {
    EXPECT_TRUE(k.Kentta == 37 || k.Kentta == 38) << k.Kentta;
    // Print rights are let through above and skipped here, so that only the single edit right is
    // counted.
    if (k.Kentta != 38) continue;
    EXPECT_EQ(k.Olio, static_cast<uint32_t>(m->GetNum(1)));
    ++muokkaukset;
  }
  EXPECT_EQ(muokkaukset, 1);
}

// Saved through a server that applies the change records: the teachers
// get the print and edit rights, and their job titles stay as they were.
TEST_F(VakriAsetuksetFormTest, PersonRightsReachTheTeachersAndLeaveTheirJobTitles) {
  // Without this handler the server takes the change records in and applies them, so the teacher's
  // object can be checked after the save.
  FServer.RemoveHandler("MUUT");
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  TNumCheckListBox* l = FForm->SalliTulostusHoplossa;
  ASSERT_GT(l->Count(), 1);
  auto* ope = dynamic_cast<TOpettaja*>(FKoulu->FindOlio(static_cast<uint32_t>(l->GetNum(1)), 2));
  ASSERT_NE(ope, nullptr);
  const QString virka = ope->VirkaNimi();
  const bool muokkaus = ope->HoploSalliMuokkaus();
  // The print right must be off at the start, or checking the box would change nothing.
  ASSERT_FALSE(ope->HoploSalliTulostus());
  l->SetChecked(1, true);
  FForm->Puu->SetSelected(FForm->HoploHloOikNode->Item(0));
  TNumCheckListBox* m = FForm->SalliMuokkausHoplossa;
  // Both lists must show the same teacher on row 1, as the checks at the end read both rights from
  // one object.
  ASSERT_EQ(m->GetNum(1), l->GetNum(1));
  m->SetChecked(1, !muokkaus);
  FForm->OkClick(FForm->Ok);
  // Looked up again by its number, so the checks do not depend on the old object having survived
  // the update.
  ope = dynamic_cast<TOpettaja*>(FKoulu->FindOlio(static_cast<uint32_t>(l->GetNum(1)), 2));
  ASSERT_NE(ope, nullptr);
  EXPECT_TRUE(ope->HoploSalliTulostus());
  EXPECT_EQ(ope->HoploSalliMuokkaus(), !muokkaus);
  EXPECT_EQ(ope->VirkaNimi(), virka);
}

TEST_F(VakriAsetuksetFormTest, AWebPermissionWithNobodyAllowedPointsToThePersonList) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  FScript->ExpectModal(QStringLiteral("Huomautus"), mrOk);
  FForm->SalliRyhmienSijoitteluHoplossa->SetChecked(true);
  // The note also moves the tree to the list where the allowed persons are picked.
  EXPECT_EQ(FForm->Puu->Selected(), FForm->HoploHloOikNode->Item(0));
  EXPECT_TRUE(FForm->Sivut[7]->Visible());
  EXPECT_TRUE(FForm->HoploModFrame->Visible());
  // A second permission while the first is unsaved: no note.
  FForm->SalliMenneetHoplossa->SetChecked(true);
  // No dialog is queued for the second permission either, so a note opening here would not go
  // unnoticed.
  EXPECT_FALSE(FForm->HoploModYlaPanel->Visible());
  // "Kaikki" checks every row of the visible list, headers too.
  FForm->kaikki->Click();
  for (int i = 0; i < FForm->SalliMuokkausHoplossa->Count(); ++i) EXPECT_TRUE(FForm->SalliMuokkausHoplossa->Checked(i));
}

TEST_F(VakriAsetuksetFormTest, CopyRepliesAreEachHandled) {
  struct Case {
    const char* Nimi;
    QByteArray Vastaus;
    const char* Viesti;
    bool Onnistui;
  };
  // The text after "#ERROR" reaches the user, while a bare "error" and an empty reply both give
  // the general server message.
  const Case cases[] = {
      {"ok", "ok", "Kopiointi suoritettu", true},
      {"server error", "#ERROR levy täynnä", "levy", false},
      {"error", "error", "Virhe serverillä", false},
      {"empty", QByteArray(), "Virhe serverillä", false},
  };
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    FFake->SetReply("YPIT", c.Vastaus);
    Valitse(FForm->KopiointiModeCombo, 1);
    // Typed anew in each round, because a successful copy empties the field.
    FForm->UusiNimiEdit->SetText(QStringLiteral("Kopio ensi vuodelle"));
    ASSERT_TRUE(FForm->KopioiTyoJarj->Enabled());
    FScript->ExpectMessage(QString::fromUtf8(c.Viesti), mrOk);
    FServer.ClearRequests();
    FForm->KopioiTyoJarj->Click();
    const auto ypit = Pyynnot("YPIT");
    ASSERT_EQ(ypit.size(), 1u);
    qsizetype pos = 0;
    // The payload is a row of strings with 16-bit lengths: command, new name, options and a note.
    // Each read moves pos on, so they are checked in that order.
    EXPECT_EQ(Fake::TakeLen16(ypit[0].Payload, pos), QByteArray("SAVEASNEW"));
    EXPECT_EQ(Fake::TakeLen16(ypit[0].Payload, pos), QByteArray("Kopio ensi vuodelle"));
    EXPECT_EQ(Fake::TakeLen16(ypit[0].Payload, pos), QByteArray("000000010")) << "an empty copy";
    const QString lisa = RawToStr(Fake::TakeLen16(ypit[0].Payload, pos));
    EXPECT_TRUE(lisa.startsWith(QStringLiteral("Tämän tiedoston on luonut"))) << lisa.toStdString();
    EXPECT_EQ(FForm->UusiNimiEdit->Text().isEmpty(), c.Onnistui) << "a failed copy keeps the name for a retry";
    EXPECT_TRUE(FForm->Visible());
  }
}

TEST_F(VakriAsetuksetFormTest, AFileCountCheckWithoutAnAnswerTellsNoLimit) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  // The refusal begins with the limit as two bytes, 03 00 for 3, followed by the verdict. The
  // explicit length 2 is needed because the zero byte would otherwise end the string.
  const struct {
    const char* Nimi;
    QByteArray Vastaus;
    const char* Viesti;
  } cases[] = {
      {"no answer", QByteArray(), "Serveriin ei saatu yhteyttä"},
      {"refused", QByteArray("\x03\x00", 2) + Fake::Len16("error"), "maksimimääräksi on asetettu 3 kappaletta"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Nimi);
    FFake->SetReply("CLKM", c.Vastaus);
    Valitse(FForm->KopiointiModeCombo, 1);
    FForm->UusiNimiEdit->SetText(QStringLiteral("Kopio"));
    FScript->ExpectMessage(QString::fromUtf8(c.Viesti), mrOk);
    FServer.ClearRequests();
    FForm->KopioiTyoJarj->Click();
    // The count is checked before copying, so neither reply may let the copy command through.
    EXPECT_TRUE(Pyynnot("YPIT").empty());
    EXPECT_FALSE(FScript->LastMessage().Text.contains(QStringLiteral("asetettu 0"))) << "no limit of 0 is told";
  }
}

TEST_F(VakriAsetuksetFormTest, ACopyUnderATakenNameIsRefusedBeforeAnythingIsSent) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  // The reply holds two strings, and the second one is the verdict that refuses the name.
  FFake->SetReply("CHKN", Fake::Len16("x") + Fake::Len16("ERROR_NAME_EXISTS"));
  Valitse(FForm->KopiointiModeCombo, 2);
  FForm->PoistaSijChk->SetChecked(true);
  FForm->UusiNimiEdit->SetText(QStringLiteral("Demolukio"));
  FScript->ExpectMessage(QStringLiteral("Kopiota ei voitu tehdä"), mrOk);
  FServer.ClearRequests();
  FForm->KopioiTyoJarj->Click();
  EXPECT_TRUE(Pyynnot("YPIT").empty());
  const auto chkn = Pyynnot("CHKN");
  ASSERT_EQ(chkn.size(), 1u);
  EXPECT_EQ(chkn[0].Payload.right(1), QByteArray("1")) << "the unique id is ignored";
  // The leading 1 comes from PoistaSijChk; with that box off, mode 2 gives 000100000.
  EXPECT_EQ(FForm->KopiointiOptiot(), QStringLiteral("100100000"));
}

TEST_F(VakriAsetuksetFormTest, CopyOptionsFollowTheModeAndTheirDependencies) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  Valitse(FForm->KopiointiModeCombo, 2);
  // The box is checked in code although it is disabled while PoistaSijChk is off, and the options
  // then hold no 1 outside the fourth position.
  FForm->NollaaJaksotusChk->SetChecked(true);
  EXPECT_FALSE(FForm->NollaaJaksotusChk->Enabled());
  EXPECT_EQ(FForm->KopiointiOptiot(), QStringLiteral("000100000"));
  for (TCheckBox* c : {FForm->PoistaSijChk, FForm->NollaaJaksotusChk, FForm->PoistaJaksotJaJarjChk,
                       FForm->PoistaValinnatChk, FForm->PoistaOpettajatChk, FForm->PoistaHuoneetJaMuutChk,
                       FForm->PoistaVarChk})
    c->SetChecked(true);
  // Run once after the boxes are set, so that the states depending on each other are brought up to
  // date.
  FForm->KopiointiOptioChange(nullptr);
  EXPECT_EQ(FForm->KopiointiOptiot(), QStringLiteral("111111101"));
  Valitse(FForm->KopiointiModeCombo, 1);
  // Mode 1 ignores the boxes, still checked from the other mode, and sets only the eighth
  // position.
  EXPECT_EQ(FForm->KopiointiOptiot(), QStringLiteral("000000010"));
  EXPECT_FALSE(FForm->KopiointiOptioPanel->Visible());
}

TEST_F(VakriAsetuksetFormTest, DeleteClosesWithYesAndSendsNothing) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  FServer.ClearRequests();
  ASSERT_TRUE(FForm->PoistaTyojarj->Enabled());
  FForm->PoistaTyojarj->Click();
  // The window only reports the choice through its result and sends no command for the deletion
  // itself.
  EXPECT_EQ(FForm->ModalResult(), mrYes);
  EXPECT_TRUE(Pyynnot("YPIT").empty());
}

TEST_F(VakriAsetuksetFormTest, TheLauncherOpensTheWindowForTheFileInUse) {
  Avaa(QStringLiteral("paakayttaja"));
  // Filled in while the dialog is open, since the window no longer exists when the launcher has
  // returned.
  TVakriKoulu* nahty = nullptr;
  FScript->ExpectModal(QStringLiteral("VakriAsetuksetForm"), [&nahty](TCustomForm& f) {
    nahty = static_cast<TVakriAsetuksetForm&>(f).FKoulu;
    // The handler's value becomes the result of the dialog and so the launcher's return value.
    return static_cast<int>(mrYes);
  });
  EXPECT_EQ(AvaaVakriAsetukset(FKoulu, nullptr), mrYes);
  EXPECT_EQ(nahty, FKoulu);
  // Without a file nothing opens.
  EXPECT_EQ(AvaaVakriAsetukset(nullptr, nullptr), 0);
}

TEST_F(VakriAsetuksetFormTest, ASaveTheServerDidNotTakeKeepsTheWindowOpen) {
  struct Case {
    const char* Nimi;
    QByteArray Vastaus;
    bool Tallennettu;
  };
  const Case cases[] = {
      {"ok", "ok", true},
      {"server error", "#ERROR ei oikeutta", false},
      {"error", "error", false},
      {"empty", QByteArray(), false},
  };
  Avaa(QStringLiteral("paakayttaja"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    FFake->SetReply("ASE1", c.Vastaus);
    Nayta();
    // The three failing replies lead to the same error dialog; the good one must open none, so
    // nothing is queued for it.
    if (!c.Tallennettu) {
      FScript->ExpectModal(QStringLiteral("Odottamaton virhe"), [](TCustomForm& Form) {
        auto& r = dynamic_cast<TOptionRequForm&>(Form);
        EXPECT_TRUE(r.Viesti->Text().endsWith(QStringLiteral("Virhekoodi 31"))) << r.Viesti->Text().toStdString();
        // Clicking OK sets the result that the handler then hands back, so the dialog closes as it
        // would for a user.
        r.Ok->Click();
        return r.ModalResult();
      });
    }
    FForm->OkClick(FForm->Ok);
    EXPECT_EQ(FForm->Visible(), !c.Tallennettu);
    EXPECT_FALSE(FTimer->SilentMode()) << "the update timer never stays silent";
    // Checked in every round, so a dialog that did not open is reported under the case it belongs
    // to.
    EXPECT_TRUE(FScript->Done()) << FScript->Report().toStdString();
    delete FForm;
    FForm = nullptr;
  }
}

TEST_F(VakriAsetuksetFormTest, ARenameIsCheckedFirstAndATakenNameIsRefused) {
  Avaa(QStringLiteral("paakayttaja"));
  // The file gets a version that is not a draft, because the name of a draft cannot be edited.
  FKoulu->SetVersion(TVakriFileVersionUtils::GenerateNewVersion());
  Nayta();
  ASSERT_TRUE(FForm->TyojarjNimi->Enabled());
  FForm->TyojarjNimi->SetText(QStringLiteral("Lukio syksy"));
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);
  ASSERT_EQ(Pyynnot("CHKN").size(), 1u);
  const auto chnm = Pyynnot("CHNM");
  ASSERT_EQ(chnm.size(), 1u);
  qsizetype pos = 0;
  EXPECT_EQ(Fake::TakeLen16(chnm[0].Payload, pos), QByteArray("Lukio syksy"));

  // The first save only hid the form, so the object must go before a new window is shown.
  delete FForm;
  FForm = nullptr;
  // Set after the successful rename, so only the second window meets the taken name.
  FFake->SetReply("CHKN", Fake::Len16("x") + Fake::Len16("ERROR_NAME_EXISTS"));
  Nayta();
  FForm->TyojarjNimi->SetText(QStringLiteral("Toinen lukio"));
  FScript->ExpectMessage(QStringLiteral("nimeä ei muutettu"), mrOk);
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);
  EXPECT_TRUE(Pyynnot("CHNM").empty());
  EXPECT_EQ(Pyynnot("ASE1").size(), 1u) << "the other settings are saved regardless";
  EXPECT_FALSE(FForm->Visible());
}

TEST_F(VakriAsetuksetFormTest, ADraftIsNeverRenamedAndSaysItIsADraft) {
  Avaa(QStringLiteral("paakayttaja"));
  FKoulu->SetVersion(TVakriFileVersionUtils::GenerateDraftVersion(QString(), QStringLiteral("2"),
                                                                 QStringLiteral("Kevään luonnos")));
  Nayta();
  EXPECT_FALSE(FForm->TyojarjNimi->Enabled());
  EXPECT_TRUE(FForm->VersioPanel->Visible());
  EXPECT_TRUE(FForm->FDraftInfo->Visible());
  EXPECT_TRUE(FForm->FDraftInfo->Text().contains(QStringLiteral("aktiivisiin tiedostoihin tai Hoploon.")));
  EXPECT_EQ(FForm->VersioTila->Text(), QStringLiteral("Luonnos"));
  EXPECT_EQ(FForm->VersioNumero->Text(), QStringLiteral("2"));
  // Only the length is checked, because the moment of creation changes from run to run.
  EXPECT_EQ(FForm->VersioLuotu->Text().size(), 19);
  // Text can be set from code although the field is disabled; the save must then ignore it and
  // neither check nor change the name.
  FForm->TyojarjNimi->SetText(QStringLiteral("Uusi nimi"));
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);
  EXPECT_TRUE(Pyynnot("CHKN").empty());
  EXPECT_TRUE(Pyynnot("CHNM").empty());
}

TEST_F(VakriAsetuksetFormTest, AskingThePasswordAtLoginNeedsItTypedAgain) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  EXPECT_FALSE(FForm->chkAskInLogin->Enabled()) << "no stored password";
  FForm->SingleSalasana->SetText(QStringLiteral("Salainen1"));
  EXPECT_TRUE(FForm->chkAskInLogin->Enabled());
  // Queues an answer for the password question. The text is captured by value because the dialog
  // opens after this call has returned.
  auto vastaa = [this](const QString& teksti) {
    FScript->ExpectModal(QStringLiteral("yksittäiskäytön salasana"), [teksti](TCustomForm& f) {
      auto& q = dynamic_cast<TKysyNimi&>(f);
      q.Rivi->SetText(teksti);
      q.Ok->Click();
      return static_cast<int>(mrOk);
    });
  };
  vastaa(QStringLiteral("Salainen2"));
  // Queued after the question because the script follows the order of opening: first the question,
  // then the message about the wrong answer.
  FScript->ExpectMessage(QStringLiteral("Syöttämäsi salasana on väärin."), mrOk);
  FForm->chkAskInLogin->SetChecked(true);
  // A wrong answer takes the check away again.
  EXPECT_FALSE(FForm->chkAskInLogin->Checked());
  vastaa(QStringLiteral("Salainen1"));
  FForm->chkAskInLogin->SetChecked(true);
  EXPECT_TRUE(FForm->chkAskInLogin->Checked());
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);
  const auto ase = Pyynnot("ASE1");
  ASSERT_EQ(ase.size(), 1u);
  const TAseAse1 a = AseLueAse1(ase[0].Payload);
  EXPECT_EQ(a.Asetukset[8], QLatin1Char('1'));
  EXPECT_NE(a.Salasana, QByteArray("Salainen1")) << "never sent in the clear";
  // Kryptaa works in place, so a copy is used. Running it on the sent bytes gives the typed
  // password back, so the same call serves both directions.
  QByteArray selva = a.Salasana;
  TCryptaaja::Kryptaa(selva);
  EXPECT_EQ(selva, QByteArray("Salainen1"));
}

TEST_F(VakriAsetuksetFormTest, CleanAndRandomiseCloseTheWindowAndSendTheirCommands) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  EXPECT_TRUE(FForm->SiivoaTyojarj->Visible());
  EXPECT_FALSE(FForm->SekoitaTyojarj->Visible()) << "only in the administrators' mode";
  FServer.ClearRequests();
  FForm->SiivoaTyojarj->Click();
  EXPECT_FALSE(FForm->Visible());
  auto ypit = Pyynnot("YPIT");
  ASSERT_EQ(ypit.size(), 1u);
  qsizetype pos = 0;
  EXPECT_EQ(Fake::TakeLen16(ypit[0].Payload, pos), QByteArray("CLEAN"));
  // The second string names the backup that goes with the cleaning.
  EXPECT_EQ(RawToStr(Fake::TakeLen16(ypit[0].Payload, pos)),
            QStringLiteral("Automaattinen varmuuskopio - Tiedoston siivous"));
  delete FForm;
  FForm = nullptr;

  // The mode is on only while the window opens, as the button's visibility is decided then. It is
  // switched off at once, yet the button stays visible and works.
  FTalk->Settings().VakriAdminMode = true;
  Nayta();
  FTalk->Settings().VakriAdminMode = false;
  EXPECT_TRUE(FForm->SekoitaTyojarj->Visible());
  FServer.ClearRequests();
  FForm->SekoitaTyojarj->Click();
  EXPECT_FALSE(FForm->Visible());
  ypit = Pyynnot("YPIT");
  ASSERT_EQ(ypit.size(), 1u);
  pos = 0;
  EXPECT_EQ(Fake::TakeLen16(ypit[0].Payload, pos), QByteArray("RANDOMIZE"));
  EXPECT_FALSE(FTimer->SilentMode());
}

TEST_F(VakriAsetuksetFormTest, WithoutAStoredDefaultTheFirstGridAndPeriodSystemServe) {
  Avaa(QStringLiteral("paakayttaja"));
  ASSERT_GT(FKoulu->SijGrids()->Count(), 0);
  ASSERT_GT(FKoulu->JaksoJarjestelmat()->Count(), 0);
  // Both defaults are removed before the window opens, so the form has to choose by itself.
  FKoulu->SetDefaultGrid(nullptr);
  FKoulu->SetDefaultJaksoJarj(nullptr);
  FKoulu->SetJaksotusKerroinRaw(MakeMurto(3, 4, false));
  Nayta();
  EXPECT_TRUE(FForm->FJaksotusKerroin->Enabled());
  EXPECT_EQ(FForm->FJaksotusKerroin->Text(), MurtoToStr(MakeMurto(3, 4, false)));
  ASSERT_TRUE(FForm->LaskeTyomaarat->Enabled());
  const auto* eka = VakriOlio(FKoulu->JaksoJarjestelmat()->Items(0));
  // The combo identifies its choice by the object's index and not by the row, so the first period
  // system is compared by its Idx.
  EXPECT_EQ(FForm->FDefaultJJarjLaskennassa->AbsIndex(), static_cast<int32_t>(eka->Idx()));
}

TEST_F(VakriAsetuksetFormTest, TheWorkPlanRangeStaysInsideTheFileAndIsSavedAsPrintSettings) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  ASSERT_TRUE(FForm->LaskeTyomaarat->Enabled());
  // A date counts days, with the time of day as the fraction; the cast drops the fraction, so
  // whole days are compared.
  const int eka = static_cast<int>(FKoulu->EkaPaiva());
  const int vika = static_cast<int>(FKoulu->VikaPaiva());
  ASSERT_GT(vika, eka);
  EXPECT_EQ(static_cast<int>(FForm->AikavaliAlk->Date()), eka) << "an empty start is the first date";
  EXPECT_EQ(static_cast<int>(FForm->AikavaliLop->Date()), vika);
  // Thirty days before the file begins, so the value has to be refused.
  FForm->AikavaliAlk->SetDateTime(eka - 30);
  FScript->ExpectModal(QStringLiteral("Huomautus"), mrOk);
  // The handler is called directly, and its note was queued on the line above. It puts the start
  // back to the first day of the file.
  FForm->AikavaliChange(FForm->AikavaliAlk);
  EXPECT_EQ(static_cast<int>(FForm->AikavaliAlk->Date()), eka);
  Valitse(FForm->LaskeTyomaarat, 1);
  EXPECT_TRUE(FForm->AikavaliPanel->Visible());
  EXPECT_FALSE(FForm->JJarjPanel->Visible());
  FServer.ClearRequests();
  FForm->OkClick(FForm->Ok);
  const auto ase4 = Pyynnot("ASE4");
  ASSERT_EQ(ase4.size(), 1u);
  qsizetype pos = 0;
  // Only the name at the start and the last string of the payload are checked, so the fields
  // between them are left open.
  EXPECT_EQ(Fake::TakeLen16(ase4[0].Payload, pos), QByteArray("tyosuunnitelma"));
  EXPECT_TRUE(ase4[0].Payload.endsWith(Fake::Len16("1100")));
}

TEST_F(VakriAsetuksetFormTest, KeepingGradeBookReferencesInACopyIsAskedFirst) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  Valitse(FForm->KopiointiModeCombo, 2);
  ASSERT_TRUE(FForm->NollaaPkViittaus->Checked()) << "on when the window opens";
  // Valinta is the index of the radio button to choose: 0 puts the check back, 1 leaves the box
  // off.
  auto vastaa = [this](int Valinta) {
    FScript->ExpectModal(QStringLiteral("Varmistus"), [Valinta](TCustomForm& f) {
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      EXPECT_FALSE(d.Yes->Visible());
      dynamic_cast<TRadioButton*>(d.Box(Valinta))->SetChecked(true);
      d.Ok->Click();
      return d.ModalResult();
    });
  };
  vastaa(0);  // the recommended choice
  FForm->NollaaPkViittaus->SetChecked(false);
  // The check is taken away first and the handler called after it, the order in which a mouse
  // click does it.
  FForm->NollaaPkViittausMouseUp(FForm->NollaaPkViittaus);
  EXPECT_TRUE(FForm->NollaaPkViittaus->Checked());
  vastaa(1);  // keep them
  FForm->NollaaPkViittaus->SetChecked(false);
  FForm->NollaaPkViittausMouseUp(FForm->NollaaPkViittaus);
  EXPECT_FALSE(FForm->NollaaPkViittaus->Checked());
  // Checking it again asks nothing.
  FForm->NollaaPkViittaus->SetChecked(true);
  FForm->NollaaPkViittausMouseUp(FForm->NollaaPkViittaus);
  EXPECT_TRUE(FForm->NollaaPkViittaus->Checked());
}

// A person clicks the box: the question comes once the click has taken the
// check away, and only "keep" leaves it off.
TEST_F(VakriAsetuksetFormTest, UncheckingGradeBookReferencesByTheMouseAsksFirst) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  // The page must be on view, or the real click further down would not reach the box.
  FForm->Puu->SetSelected(FForm->ToiminnotNode->Item(0));
  Valitse(FForm->KopiointiModeCombo, 2);
  Application->ProcessMessages();
  TCheckBox* c = FForm->NollaaPkViittaus;
  ASSERT_TRUE(c->Visible() && c->Enabled() && c->Checked());
  // The square is drawn at the left edge of the control, so the click goes 8 pixels in and halfway
  // down.
  const QPoint ruutu(8, c->Height() / 2);
  struct TTapaus {
    int Valinta;
    bool Jaa;
  };
  bool kysyttiin = false;
  for (const TTapaus& t : {TTapaus{0, true}, TTapaus{1, false}}) {
    SCOPED_TRACE(t.Valinta);
    c->SetChecked(true);
    // Cleared in each round, or the question of the first round would hide a missing one in the
    // second.
    kysyttiin = false;
    // The choice is copied into the handler, while the flag is held by reference because the test
    // reads it after the click.
    FScript->ExpectModal(QStringLiteral("Varmistus"), [&kysyttiin, Valinta = t.Valinta](TCustomForm& f) {
      kysyttiin = true;
      auto& d = dynamic_cast<TOptionRequForm&>(f);
      dynamic_cast<TRadioButton*>(d.Box(Valinta))->SetChecked(true);
      d.Ok->Click();
      return d.ModalResult();
    });
    realinput::Click(c->Widget(), ruutu);
    Application->ProcessMessages();
    EXPECT_TRUE(kysyttiin);
    EXPECT_EQ(c->Checked(), t.Jaa);
  }
  // Checking it by the mouse asks nothing.
  realinput::Click(c->Widget(), ruutu);
  Application->ProcessMessages();
  EXPECT_TRUE(c->Checked());
}

TEST_F(VakriAsetuksetFormTest, ACheckInsideASelectionSetsTheWholeSelection) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  TNumCheckListBox* l = FForm->SalliTulostusHoplossa;
  ASSERT_GT(l->Count(), 4);
  l->SetChecked(1, true);
  l->SetChecked(2, true);
  for (int i : {1, 2, 3}) l->SetSelected(i, true);
  // Called by hand in place of the event that a user's selecting would raise.
  FForm->CheckListBoxClick(l);
  // The user clicks the check box of row 3, the one still unchecked.
  l->SetItemIndex(3);
  for (int i : {1, 2, 3}) l->SetSelected(i, true);
  // The control changes the clicked row before its handler runs, so the handler sees the new state
  // and spreads it to the selected rows.
  l->SetChecked(3, true);
  FForm->CheckListBoxClickCheck(l);
  for (int i : {1, 2, 3}) EXPECT_TRUE(l->Checked(i)) << i;
  // Now all three are checked: a click on one clears them all.
  l->SetChecked(2, false);
  l->SetItemIndex(2);
  FForm->CheckListBoxClickCheck(l);
  for (int i : {1, 2, 3}) EXPECT_FALSE(l->Checked(i)) << i;
  // Row 4 lies outside the selection and must stay as it was.
  EXPECT_FALSE(l->Checked(4));
}

// The same by the mouse: rows picked with a click and a Shift click on
// their text, then a click on one row's box.
TEST_F(VakriAsetuksetFormTest, ClickingABoxInsideAPickedRangeSetsTheRangeByTheMouse) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  FForm->Puu->SetSelected(FForm->HoploHloOikNode->Item(1));
  Application->ProcessMessages();
  TNumCheckListBox* l = FForm->SalliTulostusHoplossa;
  ASSERT_TRUE(l->Visible() && l->Enabled());
  ASSERT_GT(l->Count(), 4);
  // Sets each row, whatever the file stored, so that exactly rows 1 and 2 start checked.
  for (int i = 0; i < l->Count(); ++i) l->SetChecked(i, i == 1 || i == 2);
  QWidget* alue = realinput::ListArea(l);
  realinput::Click(alue, realinput::TextOf(l, 1));
  // The Shift click extends the selection from row 1, picked just before, to row 3.
  realinput::Click(alue, realinput::TextOf(l, 3), Qt::ShiftModifier);
  realinput::Click(alue, realinput::BoxOf(l, 3));
  for (int i : {1, 2, 3}) {
    EXPECT_TRUE(l->Checked(i)) << i;
    // The selection must outlast the click on the box, as the next click relies on the same range.
    EXPECT_TRUE(l->Selected(i)) << i;
  }
  EXPECT_FALSE(l->Checked(4));
  // All three checked now: a click on another box of the range clears them.
  realinput::Click(alue, realinput::BoxOf(l, 2));
  for (int i : {1, 2, 3}) EXPECT_FALSE(l->Checked(i)) << i;
  EXPECT_FALSE(l->Checked(4));
}

TEST_F(VakriAsetuksetFormTest, PagesRenderOffscreen) {
  Avaa(QStringLiteral("paakayttaja"));
  // Given before the window opens, since the form shows these facts on its first page.
  FFake->SetFileFacts(QStringLiteral("demolukio.vkr"), QStringLiteral("12 kB"), QStringLiteral("01.02.2026 10:00"),
                      QStringLiteral("03.02.2026 12:30"));
  Nayta();
  Kuva(QStringLiteral("asetukset_tiedosto.png"));
  EXPECT_TRUE(FForm->FileSize->Visible());
  EXPECT_TRUE(FForm->FileCre->Visible());
  EXPECT_EQ(FForm->FileSize->Caption(), QStringLiteral("12 kB"));
  EXPECT_EQ(FForm->FileMod->Caption(), QStringLiteral("03.02.2026 12:30"));
  EXPECT_FALSE(FForm->Julkiset->Visible()) << "the file is not public across schools";
  // Each row names a tree entry, the picture to save and the page that must come up. Pages are
  // numbered across the whole tree: the first entry of HoploNode is page 5.
  const struct {
    TTreeNode* Solmu;
    const char* Kuva;
    int Sivu;
  } sivut[] = {{FForm->YleAsetuksetNode->Item(1), "asetukset_muut.png", 2},
               {FForm->YleAsetuksetNode->Item(2), "asetukset_laskenta.png", 3},
               {FForm->HoploNode->Item(0), "asetukset_hoplo.png", 5},
               {FForm->HoploHloOikNode->Item(1), "asetukset_tulostus.png", 7},
               {FForm->ToiminnotNode->Item(0), "asetukset_kopiointi.png", 8},
               {FForm->ToiminnotNode->Item(1), "asetukset_yllapito.png", 9},
               {FForm->YleAsetuksetNode->Item(3), "asetukset_toiminnot.png", 4},
               {FForm->HoploNode->Item(1), "asetukset_muokkaus.png", 6},
               {FForm->VaritNode->Item(1), "asetukset_varit.png", 11}};
  for (const auto& s : sivut) {
    SCOPED_TRACE(s.Kuva);
    FForm->Puu->SetSelected(s.Solmu);
    EXPECT_TRUE(FForm->Sivut[s.Sivu]->Visible());
    Kuva(QString::fromLatin1(s.Kuva));
  }
  EXPECT_GT(FForm->FResVaritLista->OlioCount(), 0);
}

// The colour grids share their width out among their columns when a colour
// type is chosen and when the window is resized.
TEST_F(VakriAsetuksetFormTest, ColourGridColumnsFillTheGridWidth) {
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  auto tayttaa = [](TVariTiedotLista* l) {
    auto* g = dynamic_cast<TCustomRyhCtrl*>(l->Kontrolli());
    EXPECT_NE(g, nullptr);
    // EXPECT_NE lets the function go on, so the null case has to leave here before the pointer is
    // used.
    if (!g) return;
    EXPECT_GT(g->Width(), 0);
    EXPECT_LE(g->SarakeWidth(), g->Width());
    // The columns together may fall short of the grid by at most 24 scaled pixels: a grid of 400
    // needs columns of 376 to 400 at 96 dpi.
    EXPECT_GE(g->SarakeWidth(), g->Width() - ScaleByDpi(24)) << "room is left for the scroll bar only";
  };
  FForm->Puu->SetSelected(FForm->VaritNode->Item(1));
  ASSERT_TRUE(FForm->FResVaritLista->Kontrolli()->Visible());
  tayttaa(FForm->FResVaritLista);
  Kuva(QStringLiteral("asetukset_varit_opettajat.png"));
  FForm->Puu->SetSelected(FForm->VaritNode->Item(0));
  ASSERT_TRUE(FForm->FYleVaritLista->Kontrolli()->Visible());
  tayttaa(FForm->FYleVaritLista);
  Kuva(QStringLiteral("asetukset_varit_yleiset.png"));
  FForm->SetWidth(FForm->Width() + ScaleByDpi(200));
  // The resize has to be processed before the columns are measured again.
  Application->ProcessMessages();
  tayttaa(FForm->FYleVaritLista);
  Kuva(QStringLiteral("asetukset_varit_leveampi.png"));
}

TEST_F(VakriAsetuksetFormTest, TheColourPageSendsATeachersColour) {
  // Must come before the colour is chosen, so that the server can answer the COLO request.
  AsennaFakeVakriVarit(FServer);
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  FForm->Puu->SetSelected(FForm->VaritNode->Item(1));
  TVariTiedotLista* l = FForm->FResVaritLista;
  ASSERT_GT(l->OlioCount(), 1);
  auto* ope = dynamic_cast<TCustomResurssi*>(static_cast<TVakriBaseClass*>(l->Olio(1)));
  ASSERT_NE(ope, nullptr);
  l->SetSelected(1, true);
  // Returning true accepts the dialog with the colour put into the request.
  FScript->ExpectColor([](TColorRequest& r) {
    r.Color = 0x3050A0;
    return true;
  });
  l->OnChangeColor(l->Kontrolli());
  const auto colo = Pyynnot("COLO");
  ASSERT_EQ(colo.size(), 1u);
  const TFakeVakriVariPyynto p = FakeVakriLueVariPyynto(colo[0].Payload);
  EXPECT_EQ(p.OlioIdx, ope->Idx());
  EXPECT_EQ(p.Vari1, 0);
  // The chosen colour travels as the second of the two values, and the first stays 0.
  EXPECT_EQ(p.Vari2, 0x3050A0);
  EXPECT_EQ(ope->GetVari(1, 0), 0x3050A0);
  EXPECT_EQ(l->OlionVari(ope), TColor(0x3050A0));
  // Taking in the new colour must not lose the user's selection.
  EXPECT_TRUE(l->Selected(1));
}

// A change pushed while the colour dialog is open waits for the dialog:
// the update would rebuild the colour rows about to be changed.
TEST_F(VakriAsetuksetFormTest, AChangePushedWhileTheColourDialogIsOpenWaitsForIt) {
  AsennaFakeVakriVarit(FServer);
  Avaa(QStringLiteral("paakayttaja"));
  Nayta();
  // Restores the colour names when the test ends, also when an assertion leaves it early.
  struct TPalauta {
    ~TPalauta() { PalautaVariNimet(); }
  } palauta;
  FForm->Puu->SetSelected(FForm->VaritNode->Item(0));
  TVariTiedotLista* l = FForm->FYleVaritLista;
  // The row is found by the colour's name, so the test does not depend on the order of the list.
  int rivi = -1;
  for (int i = 0; i < l->OlioCount(); ++i)
    if (static_cast<TVakriVari*>(l->Olio(i))->FNimi == QStringLiteral("clSijoitusTyhjaTaustaParil")) rivi = i;
  ASSERT_GE(rivi, 0);
  l->SetSelected(rivi, true);
  auto* ope = dynamic_cast<TCustomResurssi*>(VakriOlio(FKoulu->Opettajat()->Items(0)));
  ASSERT_NE(ope, nullptr);
  // The teacher must have no colour yet, or the wait inside the dialog would see one at once.
  ASSERT_FALSE(ope->VaritMaaritelty());
  FScript->ExpectColor([&](TColorRequest& r) {
    // Another change reaches the server while the dialog is open, so the timer has something it
    // could take in.
    EXPECT_TRUE(FakeVakriAsetaVarit(FServer, FDemo.KouluId, ope->Idx(), 0, 0x0000C0));
    // Longer than the timer's interval: nothing is taken in meanwhile.
    EXPECT_FALSE(testsupport::PumpUntil([&] { return ope->VaritMaaritelty(); },
                                        static_cast<int>(TVakriUpdateTimer::CheckIntervalMs) + 700));
    r.Color = 0x123456;
    return true;
  });
  // The timer runs as it does in the program.
  FTimer->SetEnabled(true);
  l->OnChangeColor(l->Kontrolli());
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTyhjaTaustaParil"), clBlack), TColor(0x123456));
  EXPECT_EQ(static_cast<TVakriVari*>(l->Olio(rivi))->FColor, TColor(0x123456));
  EXPECT_TRUE(l->Selected(rivi));
  // The timer has to be running again once the dialog is closed.
  EXPECT_TRUE(FTimer->Enabled());
  // Now the held change must arrive; the update is asked for repeatedly because its delivery takes
  // a moment.
  EXPECT_TRUE(testsupport::PumpUntil([&] {
    FTimer->UpdateNow();
    return ope->VaritMaaritelty();
  }));
  EXPECT_EQ(ope->GetVari(1, 0), 0x0000C0);
  // Stopped before the test ends, so that no tick comes while the form and the connection are
  // taken down.
  FTimer->SetEnabled(false);
}

}  // namespace vakriasetuksettest
