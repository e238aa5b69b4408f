#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/Buttons.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "support/TestSupport.h"
#include "vakri/exchange/VakriZuzoderuzidForm.h"
#include "vakri/views/VakriNakymaPalvelin.h"
#include "vakri/views/VakriPalvelut.h"

namespace zuzoderuzidformtest {

// The number of length-prefixed items of a settings block.
int Kohteita(const QByteArray& Lohko) {
  // The position counts from 1 and UnpackLen16 moves it past each item, so the loop ends when it
  // goes beyond the last byte. An empty block gives 0.
  int n = 0;
  for (int pos = 1; pos <= Lohko.size(); ++n) UnpackLen16(Lohko, pos);
  return n;
}

// The first Lkm items of a block.
QByteArray Alku(const QByteArray& Lohko, int Lkm) {
  // After the loop the position is that of the next item, so the bytes before it number one less.
  // With a count of 0 the result is empty.
  int pos = 1;
  for (int i = 0; i < Lkm; ++i) UnpackLen16(Lohko, pos);
  return Lohko.left(pos - 1);
}

class ZuzoderuzidFormTest : public VakriNakymaPalvelinTest {
 protected:
  void SetUp() override {
    VakriNakymaPalvelinTest::SetUp();
    // A fatal failure in the base set-up returns only from that function, so this has to stop here
    // before the school is used.
    if (HasFatalFailure()) return;
    SetInteractionService(&FScript);
    // Clears both the session copy and the stored copy, so that a window starts from its own
    // defaults.
    FKoulu->SetZuzoderuzidMenuRuntime(QByteArray());
    FKoulu->SetZuzoderuzidMenuStr(QByteArray());
  }
  void TearDown() override {
    // The window holds a pointer to the school and goes first, before the base class takes its
    // set-up down. The script is then detached so that nothing refers to it afterwards.
    FForm.reset();
    SetInteractionService(nullptr);
    VakriNakymaPalvelinTest::TearDown();
  }
  // The window as the base-data start shows it (or for Kanta's register).
  TZuzoderuzidForm& Ikkuna(TKanta* Kanta = nullptr, const QString& Valitut = QString()) {
    // A second call destroys the earlier window, so references from the first call must not be
    // used after it.
    FForm = std::make_unique<TZuzoderuzidForm>();
    FForm->SetKoulu(FKoulu);
    FForm->SetKanta(Kanta);
    FForm->SetValitutHaku(Valitut);
    FForm->Show();
    return *FForm;
  }
  std::unique_ptr<TZuzoderuzidForm> FForm;
};

// The button depends on three things together: at least one family checked, a class choice if
// students are among them, and a curriculum if courses are taken by curriculum.
TEST_F(ZuzoderuzidFormTest, ContinueWaitsForAClassChoiceAndACurriculum) {
  TZuzoderuzidForm& f = Ikkuna();
  EXPECT_EQ(f.Caption(), QStringLiteral("Tiedonsiirto Selkarista"));
  EXPECT_TRUE(f.SiirtotapaGrp->Visible());
  EXPECT_FALSE(f.OppNyk->Checked());
  EXPECT_FALSE(f.OppSim->Checked());
  EXPECT_FALSE(f.Siirra->Enabled()) << "students are checked and no class choice is made";
  f.OppNyk->SetChecked(true);
  EXPECT_TRUE(f.Siirra->Enabled());
  // Courses by one curriculum need the curriculum.
  f.SiirOpsi->SetChecked(true);
  EXPECT_TRUE(f.OpsiValCombo->Enabled());
  EXPECT_EQ(f.OpsiValCombo->ItemIndex(), -1);
  EXPECT_FALSE(f.Siirra->Enabled());
  // Taking courses by the students' choices lifts the need for a curriculum, though none has been
  // picked.
  f.SiirValitut->SetChecked(true);
  EXPECT_TRUE(f.Siirra->Enabled());
  // Without students the class choice does not matter; without any family
  // there is nothing to do.
  f.OppNyk->SetChecked(false);
  f.chkOpiskelijat->SetChecked(false);
  EXPECT_TRUE(f.Siirra->Enabled());
  EXPECT_FALSE(f.OppNyk->Enabled());
  for (TCheckBox* c : {f.chkOpettajat, f.chkHuoneet, f.chkHenkilot, f.chkMuut, f.chkKurssit}) c->SetChecked(false);
  EXPECT_FALSE(f.Siirra->Enabled());
  EXPECT_FALSE(f.lblOptHaku->Enabled());
  EXPECT_FALSE(f.chkPaivitaVanhat->Enabled());
}

// The default search differs in one place between the class choices: K8^K2 for the current classes
// and K8^K3 for the simulation.
TEST_F(ZuzoderuzidFormTest, TheStudentSearchFollowsTheClassChoiceUntilEdited) {
  TZuzoderuzidForm& f = Ikkuna();
  EXPECT_EQ(f.OppHaku(), QStringLiteral("K2<>\"\" AND K8^K2<>\"\""));
  f.OppSim->SetChecked(true);
  EXPECT_EQ(f.OppHaku(), QStringLiteral("K2<>\"\" AND K8^K3<>\"\""));
  EXPECT_TRUE(f.Simulointi());
  f.OppNyk->SetChecked(true);
  EXPECT_EQ(f.OppHaku(), QStringLiteral("K2<>\"\" AND K8^K2<>\"\""));
  f.SetOppHaku(QStringLiteral("K2=\"Aalto\""));
  // An edited search is left alone when the class choice changes.
  f.OppSim->SetChecked(true);
  EXPECT_EQ(f.OppHaku(), QStringLiteral("K2=\"Aalto\""));
  // Emptying the search drops the edit, and the default follows the class choice again.
  f.SetOppHaku(QString());
  f.OppNyk->SetChecked(true);
  EXPECT_EQ(f.OppHaku(), QStringLiteral("K2<>\"\" AND K8^K2<>\"\""));
}

TEST_F(ZuzoderuzidFormTest, OptionsTravelAsTheirBits) {
  TZuzoderuzidForm& f = Ikkuna();
  f.OppNyk->SetChecked(true);
  // Current classes is the choice with no bit of its own, so it serves as the zero state that each
  // case returns to.
  EXPECT_EQ(f.SiirtoOptiot().ToMask(), uint64_t{0});
  struct {
    const char* Nimi;
    std::function<void()> Aseta;
    TVakriSiirtoOpt Optio;
  } tapaukset[] = {
      {"simulation", [&] { f.OppSim->SetChecked(true); }, ksSimuloiLuokalta},
      {"old choices", [&] { f.VanhatValinnat->SetChecked(true); }, ksVanhatValinnat},
      {"subjects", [&] { f.SiirraAineet->SetChecked(true); }, ksAineetEiKurssit},
      {"no choices", [&] { f.chkEiValintoja->SetChecked(true); }, ksOhitaValinnat},
      {"extent from the curriculum", [&] { f.cboKurssinOv->SetItemIndex(1); }, ksOvOpsista},
      {"zero extents", [&] { f.chkOvNollat->SetChecked(true); }, ksSalliNollaOv},
      {"outside the curriculum", [&] { f.chkUlkopuoliset->SetChecked(true); }, ksOpsinUlkopuoliset},
      {"weeks", [&] { f.cboKestoksi->SetItemIndex(1); }, ksKestoksiOv},
      {"contact weeks", [&] { f.cboKestoksi->SetItemIndex(2); }, ksKestoksiLahiOv},
      {"competence points", [&] { f.cboKestoksi->SetItemIndex(3); }, ksKestoksiOps},
      {"ECTS", [&] { f.cboKestoksi->SetItemIndex(4); }, ksKestoksiECTS},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    t.Aseta();
    EXPECT_TRUE(f.SiirtoOptiot().Contains(t.Optio));
    // Choosing the current classes is what undoes the simulation case; the boxes and lists below
    // undo the rest.
    f.OppNyk->SetChecked(true);
    for (TCheckBox* c : {f.VanhatValinnat, f.SiirraAineet, f.chkEiValintoja, f.chkOvNollat, f.chkUlkopuoliset})
      c->SetChecked(false);
    f.cboKurssinOv->SetItemIndex(0);
    f.cboKestoksi->SetItemIndex(0);
    // Shows that no bit is left over from this case to help the next one pass.
    EXPECT_EQ(f.SiirtoOptiot().ToMask(), uint64_t{0});
  }
  // The curriculum courses count only while their box is enabled.
  f.chkOpsiKurssit->SetChecked(true);
  EXPECT_FALSE(f.chkOpsiKurssit->Enabled());
  EXPECT_FALSE(f.SiirtoOptiot().Contains(ksOpsiKurssit));
  f.cboKurssinOv->SetItemIndex(1);
  // Calls the change handler by hand, as a user's pick would, before the enabled state is read.
  f.cboKurssinOv->OnChange(f.cboKurssinOv);
  EXPECT_TRUE(f.chkOpsiKurssit->Enabled());
  EXPECT_TRUE(f.SiirtoOptiot().Contains(ksOpsiKurssit));
  // The two options are bits 7 and 14, 128 + 16384 = 16512. Moving either one in the enumeration
  // changes the mask and fails here.
  EXPECT_EQ(f.SiirtoOptiot().ToMask(), (uint64_t{1} << 7) | (uint64_t{1} << 14));
}

// The block is a plain row of items in a fixed order, so a new setting has to go last for older,
// shorter blocks to keep their meaning.
TEST_F(ZuzoderuzidFormTest, TheSettingsBlockHas45ItemsAndAShorterOneReadsTheRestEmpty) {
  TZuzoderuzidForm& f = Ikkuna();
  f.OppSim->SetChecked(true);
  f.chkPaivitaKurLyhJaKoodi->SetChecked(true);
  f.chkOpsiKurssit->SetChecked(true);
  f.cboKestoksi->SetItemIndex(3);
  f.SetOptHaku(QStringLiteral("K5=\"Ä\""));
  const QByteArray lohko = f.AsetusLohko();
  ASSERT_EQ(Kohteita(lohko), 45);
  {
    int pos = 1;
    EXPECT_EQ(UnpackLen16(lohko, pos), "1");  // students
    EXPECT_EQ(UnpackLen16(lohko, pos), "0");  // current classes
    EXPECT_EQ(UnpackLen16(lohko, pos), "1");  // simulation
  }

  // A fresh window takes the whole block back.
  TZuzoderuzidForm g;
  g.SetKoulu(FKoulu);
  g.LueAsetusLohko(lohko);
  EXPECT_TRUE(g.OppSim->Checked());
  EXPECT_TRUE(g.chkPaivitaKurLyhJaKoodi->Checked());
  EXPECT_EQ(g.cboKestoksi->ItemIndex(), 3);
  EXPECT_EQ(g.OptHaku(), QStringLiteral("K5=\"Ä\""));
  // Writing the settings again gives the same bytes, so no item is lost or changed by being read.
  EXPECT_EQ(g.AsetusLohko(), lohko);

  // 44 items: the last box reads unchecked, the rest as written.
  g.LueAsetusLohko(Alku(lohko, 44));
  // This box is item 45, the only one cut off, and it turns unchecked although the window had it
  // checked a moment ago.
  EXPECT_FALSE(g.chkPaivitaKurLyhJaKoodi->Checked());
  EXPECT_TRUE(g.chkOpsiKurssit->Checked());
  // 20 items: the searches stay, numbers and boxes read empty.
  g.LueAsetusLohko(Alku(lohko, 20));
  EXPECT_EQ(g.OptHaku(), QStringLiteral("K5=\"Ä\""));
  EXPECT_EQ(g.cboKestoksi->ItemIndex(), 0);
  EXPECT_FALSE(g.chkSiirraTyypit->Checked());
  EXPECT_FALSE(g.chkHenkilot->Checked());
  EXPECT_TRUE(g.OppSim->Checked());
}

// The block keeps the curriculum by its name and not by its place in the list, so it is looked up
// again each time the block is read.
TEST_F(ZuzoderuzidFormTest, ACurriculumThatIsGoneStaysUnchosen) {
  TZuzoderuzidForm& f = Ikkuna();
  f.OpsiValCombo->Items()->Add(QStringLiteral("Lukio 2021"));
  f.OpsiValCombo->SetItemIndex(0);
  const QByteArray lohko = f.AsetusLohko();
  f.OpsiValCombo->Items()->Clear();
  f.OpsiValCombo->Items()->Add(QStringLiteral("LUKIO 2021"));
  // Clears the choice so that index 0 below can only come from reading the block.
  f.OpsiValCombo->SetItemIndex(-1);
  f.LueAsetusLohko(lohko);
  EXPECT_EQ(f.OpsiValCombo->ItemIndex(), 0) << "letter case is ignored";
  f.OpsiValCombo->Items()->Clear();
  f.OpsiValCombo->Items()->Add(QStringLiteral("Lukio 2016"));
  f.LueAsetusLohko(lohko);
  EXPECT_EQ(f.OpsiValCombo->ItemIndex(), -1);
}

TEST_F(ZuzoderuzidFormTest, ShowingReadsTheSessionCopyFirst) {
  TZuzoderuzidForm f0;
  f0.SetKoulu(FKoulu);
  f0.chkOvNollat->SetChecked(true);
  FKoulu->SetZuzoderuzidMenuStr(f0.AsetusLohko());
  // Changes the helper window after its block was stored. The changes stay in that window until
  // SaveAsetukset writes them to the session copy.
  f0.chkOvNollat->SetChecked(false);
  f0.chkHuoneet->SetChecked(false);
  TZuzoderuzidForm& f = Ikkuna();
  EXPECT_TRUE(f.chkOvNollat->Checked()) << "the stored copy without a session copy";
  f.Hide();
  f0.SaveAsetukset();
  // Showing the window again reads the settings anew. The session copy now exists and wins over
  // the stored one, which still has the zero extents checked.
  f.Show();
  EXPECT_FALSE(f.chkOvNollat->Checked());
  EXPECT_FALSE(f.chkHuoneet->Checked());
  EXPECT_FALSE(f.lblHneHaku->Enabled());
}

// Covers four outcomes of saving: sent and accepted, nothing to send, refused by the server, and
// declined by the user.
TEST_F(ZuzoderuzidFormTest, SavedSettingsGoToTheServerAndARefusalIsTold) {
  TZuzoderuzidForm& f = Ikkuna();
  f.chkOvNollat->SetChecked(true);
  f.MenuToiminnot->Click();
  EXPECT_TRUE(f.MenuAsetuksetSave->Enabled());
  EXPECT_FALSE(f.MenuAsetuksetRead->Enabled());
  FScript.ExpectMessage(QStringLiteral("Haluatko tallentaa"), IDYES);
  EXPECT_TRUE(f.TallennaAsetukset());
  const auto pyynnot = FServer.RequestsFor("ASE3");
  ASSERT_EQ(pyynnot.size(), 1u);
  // The length is given because the second byte is zero, and a plain literal would end there.
  EXPECT_EQ(pyynnot[0].Payload.left(2), QByteArray("\x0e\x00", 2));
  EXPECT_EQ(FKoulu->ZuzoderuzidMenuStr(), f.AsetusLohko()) << "the pushed change came back";
  EXPECT_EQ(FKoulu->ZuzoderuzidMenuRuntime(), f.AsetusLohko());

  // Nothing changed: nothing is sent.
  FServer.ClearRequests();
  FScript.ExpectMessage(QStringLiteral("Haluatko tallentaa"), IDYES);
  // With nothing changed the call still reports success, though no request goes out.
  EXPECT_TRUE(f.TallennaAsetukset());
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());

  // A refusal is told; the choices still hold for the session.
  f.chkOvNollat->SetChecked(false);
  FServer.SetReply("ASE3", "#ERROR ei oikeutta");
  FScript.ExpectMessage(QStringLiteral("Haluatko tallentaa"), IDYES);
  FScript.ExpectMessage(QStringLiteral("Asetuksia ei voitu tallentaa."), IDOK);
  // After a refusal the two copies differ: the session copy has the new choice and the stored copy
  // keeps the last accepted one.
  EXPECT_FALSE(f.TallennaAsetukset());
  EXPECT_EQ(FKoulu->ZuzoderuzidMenuRuntime(), f.AsetusLohko());
  EXPECT_NE(FKoulu->ZuzoderuzidMenuStr(), f.AsetusLohko());
  // No: nothing at all.
  FServer.ClearRequests();
  FScript.ExpectMessage(QStringLiteral("Haluatko tallentaa"), IDNO);
  EXPECT_FALSE(f.TallennaAsetukset());
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
}

TEST_F(ZuzoderuzidFormTest, ARegisterWindowStartShowsItsFamilyAndKeepsTheUsersChoices) {
  // The register decides which family the window shows, here the teachers; the student and course
  // groups are hidden.
  TKanta opthenk(QStringLiteral("OptHenk"), 0, 0);
  FKoulu->SetKuvaus(QStringLiteral("Demolukio"));
  TZuzoderuzidForm& f = Ikkuna(&opthenk);
  EXPECT_EQ(f.Caption(), QStringLiteral("Tiedonsiirto Vakriin"));
  EXPECT_TRUE(f.ZizirUimiGrp->Visible());
  EXPECT_TRUE(f.ZuzoderuzidGrp->Visible());
  EXPECT_FALSE(f.OppilaatGrp->Visible());
  EXPECT_FALSE(f.KurssitGrp->Visible());
  EXPECT_EQ(f.Ohje()->Text(), QStringLiteral(" Demolukio"));
  // Lets pending layout and painting finish before the window is grabbed.
  Application->ProcessMessages();
  ASSERT_TRUE(f.Widget()->grab().toImage().save(
      testsupport::RenderPath(QStringLiteral("zuzoderuzid_tuonti_rekisteri.png"))));
  // The bubble sits inside its group as laid down.
  EXPECT_EQ(f.Ohje()->Left(), 8);
  // The margins follow from the sizes: 8 on the left and 16 off the width leave 8 on the right,
  // and 17 above with 22 off the height leaves 5 below.
  EXPECT_EQ(f.Ohje()->Top(), 17);
  EXPECT_EQ(f.Ohje()->Width(), f.ZizirUimiGrp->Width() - 16);
  EXPECT_EQ(f.Ohje()->Height(), f.ZizirUimiGrp->Height() - 22);
  EXPECT_TRUE(f.chkOpettajat->Checked());
  for (TCheckBox* c : {f.chkOpiskelijat, f.chkHuoneet, f.chkHenkilot, f.chkMuut, f.chkKurssit})
    EXPECT_FALSE(c->Checked());
  // No selected cards were given, so all teachers is chosen and the choice for selected ones is
  // disabled.
  EXPECT_TRUE(f.KaikkiOpt->Checked());
  EXPECT_FALSE(f.ValitutOpt->Enabled());
  // Collects the captions of the visible boxes. Their order is that of the loop, not that of the
  // window, so the expected list has to follow the loop.
  QStringList nakyvat;
  for (TCheckBox* c : {f.chkEiValintoja, f.VanhatValinnat, f.chkUlkopuoliset, f.ChkLkAsteLuokat,
                       f.chkPaivitaOppLuokat, f.chkOhitaLkAsteet, f.chkKutsumaNimet, f.chkPaivitaHloTunniste,
                       f.chkPaivitaResTunniste, f.chkPaivitaVanhat, f.SiirraAineet, f.chkOvNollat, f.chkSiirraTopit,
                       f.chkSiirraTyypit, f.chkPaivitaKurLyhJaKoodi, f.chkOpsiKurssit})
    if (c->Visible()) nakyvat << c->Caption();
  EXPECT_EQ(nakyvat, (QStringList{QStringLiteral("Siirrä henkilöiden kutsumanimet"),
                                  QStringLiteral("Päivitä henkilöiden tunnisteet nimen perusteella"),
                                  QStringLiteral("Päivitä vain olemassa olevat, älä tuo uusia tietoja")}));
  EXPECT_FALSE(f.KurAsetTab->TabVisible());
  EXPECT_FALSE(f.Seuraava->Visible());
  EXPECT_TRUE(f.Siirra->Enabled());
  EXPECT_FALSE(f.MuutRekisteritSiirto());

  // The block stores the family boxes as they were before the start.
  f.SaveAsetukset();
  TZuzoderuzidForm g;
  g.SetKoulu(FKoulu);
  g.LueAsetusLohko(FKoulu->ZuzoderuzidMenuRuntime());
  for (TCheckBox* c : {g.chkOpiskelijat, g.chkOpettajat, g.chkHuoneet, g.chkHenkilot, g.chkMuut, g.chkKurssit})
    EXPECT_TRUE(c->Checked());
}

TEST_F(ZuzoderuzidFormTest, OtherRegistersAndSelectedCards) {
  struct {
    const char* Kanta;
    bool Muut;
  } tapaukset[] = {{"projekti", true}, {"LK", true}, {"kurtype", true}, {"sijtype", true}, {"kurssit", false}};
  // The first four registers have no family box of their own and count as other registers. The
  // course register does have one, so its box is checked and the selected courses are searched
  // for.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kanta);
    TKanta k(QString::fromLatin1(t.Kanta), 0, 0);
    TZuzoderuzidForm& f = Ikkuna(&k, QStringLiteral("12,34"));
    EXPECT_EQ(f.MuutRekisteritSiirto(), t.Muut);
    // Course types go along for each of the other registers; for the course register the box
    // decides.
    EXPECT_EQ(f.SiirraKurssiTyypit(), t.Muut || f.chkSiirraTyypit->Checked());
    EXPECT_TRUE(f.Siirra->Enabled()) << "nothing checked yet the register's own records go";
    EXPECT_TRUE(f.ValitutOpt->Checked());
    EXPECT_TRUE(f.ValitutOpt->Enabled());
    EXPECT_EQ(f.chkKurssit->Checked(), !t.Muut);
    EXPECT_EQ(f.SiirHaetut->Checked(), !t.Muut);
    EXPECT_TRUE(f.chkPaivitaVanhat->Enabled());
    // The window points at the register made in this round, so it has to go before that register
    // does.
    FForm.reset();
  }
}

// A search editor that answers as the registry's builder would.
class TMuokkaajaPalvelut : public TVakriPalvelut {
 public:
  // Saying that the editor exists is what makes the search buttons visible.
  bool ZuzoderuzidHakuOn() override { return true; }
  bool MuokkaaZuzoderuzidHakua(TKanta*, const QString& Otsikko, TZuzoderuzidHakuMuokkaus& Haku,
                               TCustomForm*) override {
    // Records the title of each opened search, so the tests can tell which family was opened and
    // how many times.
    Otsikot << Otsikko;
    Haku.Haku = QStringLiteral("K2=\"Virtanen\"");
    Haku.ArkMode = 2;
    Haku.Koulu = 5;
    Haku.OppLaji = 3;
    return true;
  }
  QStringList Otsikot;
};

TEST_F(ZuzoderuzidFormTest, TheSearchButtonsOpenTheEditorOnlyWhenItIsThere) {
  {
    TZuzoderuzidForm& f = Ikkuna();
    EXPECT_FALSE(f.btnHaeOpettajat->Visible());
    EXPECT_EQ(f.lblOptHaku->Caption(), QStringLiteral(" K2<>\"\""));
    // Without an editor the click does nothing and the search stays as it was.
    f.lblOptHaku->Click();
    EXPECT_EQ(f.OptHaku(), QStringLiteral("K2<>\"\""));
  }
  TMuokkaajaPalvelut palvelut;
  // Declared after the services object so that it is destroyed first, while that object still
  // exists. The window is made anew below, with the editor in place.
  TVakriPalvelutScope scope(palvelut);
  TZuzoderuzidForm& f = Ikkuna();
  EXPECT_TRUE(f.btnHaeOpettajat->Visible());
  f.chkOpettajat->SetChecked(false);
  f.lblOptHaku->Click();
  EXPECT_TRUE(palvelut.Otsikot.isEmpty()) << "the panel of an unchecked family does nothing";
  // Unlike the panel, the button works on an unchecked family and checks its box as well.
  f.btnHaeOpettajat->Click();
  EXPECT_EQ(palvelut.Otsikot, QStringList{QStringLiteral("Haettavat opettajat")});
  EXPECT_TRUE(f.chkOpettajat->Checked());
  EXPECT_EQ(f.OptHaku(), QStringLiteral("K2=\"Virtanen\""));
  EXPECT_EQ(f.lblOptHaku->Hint(), QStringLiteral("K2=\"Virtanen\""));
  // The students keep the school and student-kind filters too.
  f.btnHaeOpiskelijat->Click();
  EXPECT_EQ(f.OppKouluHaku(), 5);
  EXPECT_EQ(f.OppLajiHaku(), 3);
  const QByteArray lohko = f.AsetusLohko();
  int pos = 1;
  // Skips 21 items, so the next three, 22 to 24, are the students' archive mode, school and
  // student kind.
  for (int i = 0; i < 21; ++i) UnpackLen16(lohko, pos);
  EXPECT_EQ(UnpackLen16(lohko, pos), "2");  // the students' archive mode
  EXPECT_EQ(UnpackLen16(lohko, pos), "5");
  EXPECT_EQ(UnpackLen16(lohko, pos), "3");
}

// What a person does with the mouse: a press on a family's caption line
// toggles its box (below that line nothing), a click on the search panel
// of a checked family opens its search, a disabled panel takes no click,
// and a press on "Hae" of the courses opens the course search.
TEST_F(ZuzoderuzidFormTest, TheCaptionLineAndTheSearchPanelsAnswerTheMouse) {
  TMuokkaajaPalvelut palvelut;
  TVakriPalvelutScope scope(palvelut);
  TZuzoderuzidForm& f = Ikkuna();
  QWidget* ryhma = f.OpettajatGrp->Widget();
  QWidget* paneeli = f.lblOptHaku->Widget();
  ASSERT_TRUE(f.chkOpettajat->Checked());
  // Twenty pixels in from the right edge, so that the press lands on the group itself and not on
  // the check box in its caption. A height of 7 is on the caption line and 20 is below it.
  const int x = ryhma->width() - 20;
  QTest::mouseClick(ryhma, Qt::LeftButton, {}, QPoint(x, 20));
  EXPECT_TRUE(f.chkOpettajat->Checked()) << "below the caption line";
  QTest::mouseClick(ryhma, Qt::LeftButton, {}, QPoint(x, 7));
  EXPECT_FALSE(f.chkOpettajat->Checked());
  EXPECT_FALSE(f.lblOptHaku->Enabled());
  EXPECT_FALSE(f.btnHaeOpettajat->Enabled());
  // Qt delivers no mouse press to a disabled widget, so no title is recorded.
  QTest::mouseClick(paneeli, Qt::LeftButton, {}, paneeli->rect().center());
  EXPECT_TRUE(palvelut.Otsikot.isEmpty()) << "the panel of an unchecked family";
  QTest::mouseClick(ryhma, Qt::LeftButton, {}, QPoint(x, 7));
  EXPECT_TRUE(f.chkOpettajat->Checked());
  EXPECT_TRUE(f.lblOptHaku->Enabled());
  QTest::mouseClick(paneeli, Qt::LeftButton, {}, paneeli->rect().center());
  EXPECT_EQ(palvelut.Otsikot, QStringList{QStringLiteral("Haettavat opettajat")});
  EXPECT_EQ(f.lblOptHaku->Hint(), QStringLiteral("K2=\"Virtanen\""));

  ASSERT_TRUE(f.chkKurssit->Checked());
  QWidget* hae = f.SiirHaetut->Widget();
  // Near the left edge at half height, where the button's mark is.
  QTest::mouseClick(hae, Qt::LeftButton, {}, QPoint(8, hae->height() / 2));
  EXPECT_EQ(palvelut.Otsikot, (QStringList{QStringLiteral("Haettavat opettajat"), QStringLiteral("Haettavat kurssit")}));
}

TEST_F(ZuzoderuzidFormTest, ALargeTransferIsAskedAndADeclineStopsTheRest) {
  TZuzoderuzidForm& f = Ikkuna();
  // The arguments are the count, the limit and the question. A limit of 0 means that no question
  // is asked, and a count equal to the limit passes as well.
  EXPECT_TRUE(f.VahvistaSiirto(5000, 0, QStringLiteral("never asked")));
  EXPECT_TRUE(f.VahvistaSiirto(1000, 1000, QStringLiteral("not above the limit")));
  FScript.ExpectMessage(QStringLiteral("1001 opiskelijaa"), IDYES);
  EXPECT_TRUE(f.VahvistaSiirto(1001, 1000, QStringLiteral("Tiedonsiirto siirtää 1001 opiskelijaa.")));
  // No is the default button, so pressing Enter by habit does not start a large transfer.
  EXPECT_EQ(FScript.LastMessage().DefaultButton, static_cast<int>(mrNo));
  FScript.ExpectMessage(QStringLiteral("1200 kurssia"), IDNO);
  EXPECT_FALSE(f.VahvistaSiirto(1200, 1000, QStringLiteral("Tiedonsiirto siirtää 1200 kurssia.")));
  EXPECT_TRUE(f.Cancelled());
  // Once the user has declined, later checks fail without a question, even for one record with no
  // limit.
  EXPECT_FALSE(f.VahvistaSiirto(1, 0, QString()));
  f.CsvBuf()->Add(QStringLiteral("\"1\",\"#1\""));
  // The summary is refused too, although the buffer holds a line to send.
  EXPECT_FALSE(f.Yhteenveto());
  // Starting over clears both the declined state and the collected lines.
  f.Alusta();
  EXPECT_FALSE(f.Cancelled());
  EXPECT_EQ(f.CsvBuf()->Count(), 0);
}

// The window at 96 dpi as the base-data start shows it.
TEST_F(ZuzoderuzidFormTest, RenderedWindowStacksItsGroupsAndButtons) {
  TZuzoderuzidForm& f = Ikkuna();
  f.OppNyk->SetChecked(true);
  Application->ProcessMessages();
  const QImage kuva = f.Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("zuzoderuzid_tuonti.png"))));
  EXPECT_EQ(f.OppilaatGrp->Top(), 4);
  // The groups are stacked with a gap of 4, each placed from the bottom of the one above, so a
  // change in one height moves everything below it.
  EXPECT_EQ(f.SiirtotapaGrp->Top(), f.OppilaatGrp->Top() + f.OppilaatGrp->Height() + 4);
  EXPECT_EQ(f.KurssitGrp->Top(), f.SiirtotapaGrp->Top() + f.SiirtotapaGrp->Height() + 4);
  EXPECT_EQ(f.MuutResGrp->Top() + f.MuutResGrp->Height() + 4 + 2, f.AsetuksetPage->Top());
  EXPECT_GE(f.AsetuksetPage->Height(), 80);
  EXPECT_EQ(f.Siirra->Top(), f.AsetuksetPage->Top() + f.AsetuksetPage->Height() + 4 + 5);
  EXPECT_EQ(f.Paluu->Top(), f.Siirra->Top());
  // The window's height follows from the buttons, with 5 left below them.
  EXPECT_EQ(f.ClientHeight(), f.Siirra->Top() + f.Siirra->Height() + 5);
  EXPECT_TRUE(f.Edellinen->Visible());
  EXPECT_FALSE(f.Edellinen->Enabled());
  EXPECT_TRUE(f.Seuraava->Enabled());
  // There are two steps here: on the first only Next is enabled, and on the course tab only
  // Previous.
  f.Seuraava->Click();
  EXPECT_EQ(f.AsetuksetPage->ActivePage(), f.KurAsetTab);
  EXPECT_TRUE(f.Edellinen->Enabled());
  EXPECT_FALSE(f.Seuraava->Enabled());
  // Every shown settings box fits on its tab.
  for (TCheckBox* c : {f.chkPaivitaVanhat, f.chkOpsiKurssit}) {
    EXPECT_LE(c->Top() + c->Height(), f.AsetuksetPage->Height()) << c->Caption().toStdString();
  }
  // The search panel's text is dark on a checked family, grey otherwise.
  auto tumma = [](TWinControl* C) {
    const QImage k = C->Widget()->grab().toImage();
    for (int y = 3; y < k.height() - 3; ++y)
      for (int x = 3; x < k.width() - 3; ++x)
        if (qGray(k.pixel(x, y)) < 80) return true;
    return false;
  };
  EXPECT_TRUE(tumma(f.lblOptHaku));
  EXPECT_FALSE(tumma(f.lblKurHaku)) << "courses by the students' choices: the course search is grey";
}

}  // namespace zuzoderuzidformtest
