/*
 * Exercises the panel for other tasks inside the whole basic data window: creating a task,
 * refusals, changing several tasks at once, cell edits and the layout. Other tasks live in the
 * school's group list and are told apart by IsMuutaTyota. Tests choose the panel's tab, fill
 * fields or call the grid's edit handler, and compare the recorded requests byte for byte with an
 * expected layout. Viesti queues the answer to a message box and has to be called before the save
 * that opens it. The fake server can refuse a command, which shows what the panel keeps after a
 * failed save.
 */
#include <gtest/gtest.h>

#include "PerustietoIkkunaTesti.h"

#include <QDir>
#include <QImage>
#include <QtEndian>
#include <memory>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "support/FakeVakriPerustiedot.h"
#include "support/TestSupport.h"
#include "vakri/basedata/VakriPerustiedotForm.h"
#include "vakri/basedata/VakriPerustietoListaMuuTyo.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/infogrids/VakriMuutRyhCtrlInfoSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "Utils/SafeStringList.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace muutyopaneelitest {

using perustietotesti::I16;
using perustietotesti::T16;
using perustietotesti::U32;

class MuuTyoPaneeliTest : public perustietotesti::PerustietoIkkunaTest {
 protected:
  void SetUp() override {
    PerustietoIkkunaTest::SetUp();
    if (HasFatalFailure()) return;
    // The panel belongs to the window f; p only points at it.
    p = f->MuuTyoPerus();
    ASSERT_NE(p, nullptr);
  }
  // Queues one message box with the given title. The handler runs later, when the box opens, so
  // the string behind Teksti must still exist then; null is allowed when the text does not matter.
  // The text is read before Ok is clicked, and the result that click leaves is passed back.
  void Viesti(const QString& Otsikko, QString* Teksti) {
    FScript.ExpectModal(Otsikko, [Teksti](TCustomForm& F) {
      auto* r = dynamic_cast<TOptionRequForm*>(&F);
      EXPECT_NE(r, nullptr);
      // An unexpected kind of dialog fails the test but is still ended with Cancel, so the run
      // goes on.
      if (!r) return static_cast<int>(mrCancel);
      if (Teksti) *Teksti = r->Viesti->Text();
      r->Ok->Click();
      return r->ModalResult();
    });
  }
  // Null for a missing list as well as for an empty one, so callers check a single result.
  TVakriBaseClass* Eka(TSafeTList* L) const { return L && L->Count() ? VakriOlio(L->Items(0)) : nullptr; }
  // Returns the first other task whose Lyhenne() equals the name exactly, upper and lower case
  // included, or null. Ordinary groups in the same list are skipped even when the name matches.
  TRyhma* MuuTyo(const QString& Nimi) const {
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i)
      if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)));
          r && r->IsMuutaTyota() && r->Lyhenne() == Nimi)
        return r;
    return nullptr;
  }

  TMuuTyoPerusTietoEdit* p = nullptr;
};

// A new task goes as one "MUU+" with the name, duration, course, project,
// teacher and course type, no students, attendance counted, placement type
// and mode; the fake makes the task and the panel shows it.
TEST_F(MuuTyoPaneeliTest, ANewTaskIsCreatedInTheServersLayoutAndShown) {
  TVakriBaseClass* ope = Eka(FKoulu->Opettajat());
  TVakriBaseClass* kurssi = Eka(FKoulu->Kurssit());
  // Both indexes go into the request below, so school data without a teacher or a course must stop
  // the test here.
  ASSERT_TRUE(ope && kurssi);
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuutTyot));
  p->UusiTieto(nullptr);
  p->NimiEdit()->SetText(QStringLiteral("Kerhotoiminta"));
  p->KestoEdit()->SetText(QStringLiteral("1,5"));
  p->OpettajaBox()->ChangeData(IntToVarRaw(static_cast<int32_t>(ope->Idx())));
  p->KurssiBox()->ChangeData(IntToVarRaw(static_cast<int32_t>(kurssi->Idx())));
  FServer.ClearRequests();
  p->TallennaClick();
  const auto muu = Pyynnot("MUU+");
  ASSERT_EQ(muu.size(), 1u);
  const int32_t moodi = FKoulu->TAMoodiMuuTyo();
  // The zeros stand for what was not chosen: project, course type and placement type, in that
  // order. The empty text is the missing student list and "-1" the counted attendance.
  const QByteArray odotettu = T16("Kerhotoiminta") + MurtoToRaw(StrToMurto(QStringLiteral("1,5"))) +
                              U32(kurssi->Idx()) + U32(0) + U32(ope->Idx()) + U32(0) + T16("") + T16("-1") + U32(0) +
                              I16(moodi);
  EXPECT_EQ(muu[0].toHex(' '), odotettu.toHex(' '));
  // Creating takes the one request; no change record follows it.
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  TRyhma* uusi = MuuTyo(QStringLiteral("Kerhotoiminta"));
  ASSERT_NE(uusi, nullptr) << "the pushed card reaches the school";
  // The index comes from the server, so the task in the school must carry the last one the fake
  // gave out.
  EXPECT_EQ(uusi->Idx(), FServer.Perustiedot().ViimeIdx());
  EXPECT_EQ(uusi->Kurssi(), kurssi);
  // Its bar carries the duration and the teacher.
  EXPECT_TRUE(MurtoEquals(uusi->RyhmanKesto(rkmSuunniteltu), StrToMurto(QStringLiteral("1,5"))));
  // The caller owns the returned list, while the teacher in it is the school's own object and can
  // be compared by pointer.
  std::unique_ptr<TSafeTList> opet = uusi->Resurssit(vakrityyppi::Opettaja, nullptr);
  ASSERT_TRUE(opet && opet->Count() == 1);
  EXPECT_EQ(VakriOlio(opet->Items(0)), ope);
  // Save goes off after success, unlike after a refusal, where the same input can be sent again.
  EXPECT_FALSE(p->TallennaNappi()->Enabled());
}

// A refused task is told with the duplicate text and the input stays for
// correcting; an empty name or duration is refused before anything is sent.
TEST_F(MuuTyoPaneeliTest, ARefusedOrIncompleteTaskIsToldAndTheInputKept) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuutTyot));
  p->UusiTieto(nullptr);
  p->NimiEdit()->SetText(QStringLiteral("Valvonta"));
  p->KestoEdit()->SetText(QStringLiteral("2"));
  // The refusal holds for one request: the second save below succeeds without anything being
  // reset.
  FServer.Perustiedot().Hylkaa("MUU+", "#ERROR_DUPLICATE");
  FServer.ClearRequests();
  QString viesti;
  Viesti(QStringLiteral("Virhe tiedoissa"), &viesti);
  p->TallennaClick();
  EXPECT_TRUE(viesti.startsWith(QStringLiteral("Samanniminen tai samalla tunnisteella oleva tieto on jo olemassa.")))
      << viesti.toStdString();
  EXPECT_EQ(Pyynnot("MUU+").size(), 1u);
  EXPECT_EQ(p->NimiEdit()->GetDataText(), QStringLiteral("Valvonta"));
  // The field's data is the raw form of the duration, so it is compared with the same conversion
  // and not with the typed text.
  EXPECT_EQ(p->KestoEdit()->GetData(), MurtoToRaw(StrToMurto(QStringLiteral("2"))));
  EXPECT_EQ(MuuTyo(QStringLiteral("Valvonta")), nullptr);
  // The same input again goes through.
  p->TallennaClick();
  // Requests were not cleared in between, so the refused one and the repeated one are both
  // counted.
  EXPECT_EQ(Pyynnot("MUU+").size(), 2u);
  EXPECT_NE(MuuTyo(QStringLiteral("Valvonta")), nullptr);

  // Starts another new task and fills only the name, which leaves the duration missing.
  p->UusiTieto(nullptr);
  p->NimiEdit()->SetText(QStringLiteral("Ilman kestoa"));
  FServer.ClearRequests();
  Viesti(QStringLiteral("Virhe tiedoissa"), &viesti);
  p->TallennaClick();
  EXPECT_EQ(viesti, QStringLiteral("Muun tehtävän nimi ja kesto tulee olla täytetty.\r\nTietoja ei tallennettu."));
  // Looks at requests of every kind, not just MUU+, since the check has to come before any
  // traffic.
  EXPECT_TRUE(FServer.Requests().empty());
  EXPECT_EQ(p->NimiEdit()->GetDataText(), QStringLiteral("Ilman kestoa"));
}

// Only the duration changed on three selected tasks: one "PALK" each with
// the contact-hours flag and no change record; the update timer is not
// left silent.
TEST_F(MuuTyoPaneeliTest, TheDurationOfSeveralTasksGoesOneRequestEach) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuutTyot));
  // Kept after the selection is made, because its order gives the expected order of the requests.
  TSafeTList valitut;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && valitut.Count() < 3; ++i)
    if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i))); r && r->IsMuutaTyota())
      valitut.Add(FKoulu->Ryhmat()->Items(i));
  ASSERT_EQ(valitut.Count(), 3);
  p->ListaCtrl()->SetValitutOliot(&valitut);
  ASSERT_TRUE(p->SetTiedot(true, true));
  ASSERT_TRUE(p->Multiple());
  EXPECT_TRUE(p->KestoEdit()->EnabledStatus());
  // With several tasks selected the name is closed for editing while the duration stays open.
  EXPECT_FALSE(p->NimiEdit()->EnabledStatus());
  p->KestoEdit()->SetText(QStringLiteral("3"));
  // Durations are taken as such here; the second refused is told.
  int palkLkm = 0;
  // Replaces the reply to PALK. The counter goes up before it is compared, so requests 1 and 3 get
  // "ok" and request 2 the error. The counter is held by reference and must live as long as the
  // handler is called.
  FServer.SetHandler("PALK", [&palkLkm](const TFakeVakriRequest&, TFakeVakriServer&) {
    return TFakeVakriReply::Of(++palkLkm == 2 ? "#ERROR Tieto on lukittu" : "ok");
  });
  FServer.ClearRequests();
  QString virhe;
  Viesti(QStringLiteral("Virhe tallennettaessa"), &virhe);
  p->TallennaClick();
  EXPECT_TRUE(virhe.contains(QStringLiteral("Tieto on lukittu"))) << virhe.toStdString();
  const auto palk = Pyynnot("PALK");
  // Three requests although the second was refused: an error on one task does not stop the rest.
  ASSERT_EQ(palk.size(), 3u);
  // Each payload is the raw duration, the task's index as a four-byte value wrapped by T16, and
  // "1". Checking position i against selected task i also fixes the sending order.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(palk[i].toHex(' '), (MurtoToRaw(StrToMurto(QStringLiteral("3"))) +
                                   T16(U32(VakriOlio(valitut.Items(i))->Idx())) + T16("1"))
                                      .toHex(' '));
  EXPECT_TRUE(Pyynnot("MUUT").empty());
  // The refusal in the middle makes this worth checking: silent mode has to be ended on the error
  // path too.
  EXPECT_FALSE(VakriUpdateTimer()->SilentMode());
}

// Billing cells of an other task go to the field of their own part, the
// account number included; validity dates to their own fields; a project
// is found by its name in any case.
TEST_F(MuuTyoPaneeliTest, BillingDateAndProjectCellsSendTheirOwnFields) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuutTyot));
  TRyhma* tyo = nullptr;
  for (int i = 0; i < FKoulu->Ryhmat()->Count() && !tyo; ++i)
    if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i))); r && r->IsMuutaTyota()) tyo = r;
  ASSERT_NE(tyo, nullptr);
  // Any project will do; its name is typed in upper case and its index is expected back.
  TProjekti* pr = VakriOlioAs<TProjekti>(FKoulu->Projektit(), 0);
  ASSERT_NE(pr, nullptr);
  TResTiedotCtrl* grid = p->ListaCtrl();
  auto sarake = [grid](TRyhSarake* S) {
    grid->AddSarake(S, QStringLiteral("S"), 80);
    return S;
  };
  // Made before the table because two cases share this column, one setting a project and one
  // clearing it.
  auto* projekti = sarake(new TRyhmaProjektiSarake);
  const auto odotus = [tyo](uint8_t Kentta, const QByteArray& Arvo) {
    return perustietotesti::Otsake(tyo->Idx()) + perustietotesti::Item(Kentta, Arvo);
  };
  const struct {
    const char* Nimi;
    TRyhSarake* S;
    QString Data;
    QByteArray Odotettu;
  } tapaukset[] = {
      {"cost centre", sarake(new TLaskutunnisteSarake(kp)), QStringLiteral("K1"), odotus(204, "K1")},
      {"billing code 1", sarake(new TLaskutunnisteSarake(tun1)), QStringLiteral("K2"), odotus(205, "K2")},
      {"billing code 2", sarake(new TLaskutunnisteSarake(tun2)), QStringLiteral("K3"), odotus(206, "K3")},
      {"billing code 3", sarake(new TLaskutunnisteSarake(tun3)), QStringLiteral("K4"), odotus(207, "K4")},
      {"account number", sarake(new TLaskutunnisteSarake(tnro)), QStringLiteral("K5"), odotus(208, "K5")},
      {"validity start", sarake(new TVoimassaoloAlkSarake), QStringLiteral("1.8.2026"), odotus(108, "01.08.2026")},
      {"validity end", sarake(new TVoimassaoloLopSarake), QStringLiteral("31.7.2027"), odotus(109, "31.07.2027")},
      {"project in upper case", projekti, pr->Nimi().toUpper(), odotus(106, U32(pr->Idx()))},
      {"no project", projekti, QString(), odotus(106, QByteArray())},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Leaves only the current case's request to be counted.
    FServer.ClearRequests();
    EXPECT_TRUE(grid->OnEdit(grid, tyo, t.S, t.Data, QString()));
    const auto muut = Pyynnot("MUUT");
    ASSERT_EQ(muut.size(), 1u);
    EXPECT_EQ(muut[0].toHex(' '), t.Odotettu.toHex(' '));
  }
}

// The teacher field is 220 wide beside the mode field and 350 without it;
// the layout follows the school's setting at the next update. The tab is
// kept as a PNG.
TEST_F(MuuTyoPaneeliTest, TheTeacherFieldWidensWhenWorkModesAreOff) {
  // The window is put in its normal state before the bounds are set, so that the size below is the
  // one the layout works with.
  f->SetWindowState(wsNormal);
  f->SetBounds(0, 0, 1200, 800);
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiMuutTyot));
  Application->ProcessMessages();
  EXPECT_EQ(p->ToimintoPanel()->Height(), 190);
  EXPECT_EQ(p->EditGroup()->Height(), 182);
  // The environment variable chooses where the pictures go; without it they land in the test's
  // temporary folder.
  const QString dir = qEnvironmentVariableIsSet("SELKAR_RENDER_DIR") ? qEnvironmentVariable("SELKAR_RENDER_DIR")
                                                                       : testsupport::TempDir();
  QDir().mkpath(dir);
  for (bool moodi : {true, false}) {
    SCOPED_TRACE(moodi);
    FKoulu->SetTAMoodiSeurantaKaytossa(moodi);
    // Changing the school's setting alone does not move the fields; this call makes the panel lay
    // itself out again.
    p->HandleAfterChange();
    EXPECT_EQ(p->TAMoodiBox()->Visible(), moodi);
    EXPECT_EQ(p->OpettajaBox()->Left(), 8);
    EXPECT_EQ(p->OpettajaBox()->Width(), moodi ? 220 : 350);
    // With the mode field the duration starts at 8 + 220 + 6 + 150 + 6 = 390, without it at 8 +
    // 350 + 6 = 364.
    EXPECT_EQ(p->KestoEdit()->Left(), moodi ? 8 + 220 + 6 + 150 + 6 : 8 + 350 + 6);
    // The right edge stays at 462, so the duration field itself takes up the difference: 72 wide
    // with the mode field and 98 without.
    EXPECT_EQ(p->KestoEdit()->Left() + p->KestoEdit()->Width(), 462);
    EXPECT_EQ(p->SijoitusTyyppiBox()->Top(), 138);
    TBitmap b;
    f->PaintTo(b);
    const QImage kuva = b.ToImage();
    // The test checks that painting gave an image, not what it looks like; the saved file is for
    // viewing.
    ASSERT_FALSE(kuva.isNull());
    kuva.save(dir + QStringLiteral("/perustiedot_muuttyot_") + (moodi ? QStringLiteral("moodi") : QStringLiteral("ei")) +
              QStringLiteral(".png"));
  }
}

}  // namespace muutyopaneelitest
