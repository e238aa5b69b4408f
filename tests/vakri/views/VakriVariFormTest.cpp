/*
 * Drives the colour window TVariForm through two fixtures: one with no school or server, and one
 * with a demo school loaded from a fake server over local TCP. Each test queues the dialogs it
 * expects in an interaction script before the step that opens them, and both fixtures check at the
 * end that the script was used up. In the server tests a colour goes from the dialog into a COLO
 * request, and the changed card comes back through the update timer into the model and the grids.
 * View colours are shared state outside the form, so both fixtures restore the defaults before and
 * after each test.
 */
#include "vakri/views/VakriVariForm.h"
#include "vakri/mainwin/VakriIkkunaTehdas.h"

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QImage>
#include <QEvent>
#include <QWidget>

#include "Utils/Log.h"
#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "record/kortti.h"
#include "support/FakeVakriDemoKoulu.h"
#include "support/FakeVakriServer.h"
#include "support/FakeVakriVarit.h"
#include "support/TestSupport.h"
#include "support/RealInput.h"
#include "vakri/infogrids/VakriMuutRyhCtrlVarit.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriClientSock.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKantaExport.h"
#include "vakri/server/VakriKortti.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"
#include "vakri/views/VakriVarit.h"
#include "support/LogLevelScope.h"

namespace {

QString VariFormKuvaPolku(const QString& nimi) {
  return testsupport::RenderPath(nimi);
}

// The form is built in the constructor body, after the services, the log level and the user are in
// place. A test that deletes the form itself has to leave f null or pointing to a new form,
// because the destructor deletes it again.
class VakriVariFormTest : public ::testing::Test {
 protected:
  // Stands before the scope object that takes it: members are built in the order of declaration
  // and destroyed in reverse.
  TVakriIkkunaPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  // Logging is off from the start, so the window opens without its memo; MemoOnlyWhileLogging
  // raises the level itself.
  testsupport::TLogLevelScope FLokiTaso{llNone};
  VakriVariFormTest() {
    PalautaVariNimet();
    auto u = std::make_unique<TVakriUser>();
    // The callback captures the fixture and reads saaMuuttaa at each call, so a test can withdraw
    // the right while the window is already open.
    u->SetOnVakriSallittu([this](int32_t) { return saaMuuttaa; });
    SetVakriUser(std::move(u));
    f = new TVariForm();
  }
  ~VakriVariFormTest() override {
    // The form goes before the user it was built with; a null f is harmless here.
    delete f;
    SetVakriUser(nullptr);
    PalautaVariNimet();
    // Events still queued are handled once the form is gone and before the script is judged, so a
    // late dialog request would still be noticed.
    Application->ProcessMessages();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // Finds the row of the view colour with this name on the first tab, or -1 when the list does not
  // show it. A row number holds until the list is rebuilt, which is why the tests look the name up
  // again after a change.
  int Rivi(const QString& nimi) const {
    for (int i = 0; i < f->FYleLista->OlioCount(); ++i)
      if (static_cast<TVakriVari*>(f->FYleLista->Olio(i))->FNimi == nimi) return i;
    return -1;
  }
  TInteractionScript script;
  bool saaMuuttaa = true;
  TVariForm* f = nullptr;
};

TEST_F(VakriVariFormTest, ChangesAndRestoresViewColours) {
  f->Show();
  // At least two rows are needed, since the later part selects two at once.
  ASSERT_GT(f->FYleLista->OlioCount(), 1);
  EXPECT_EQ(static_cast<TVakriVari*>(f->FYleLista->Olio(Rivi(QStringLiteral("clSijoitusTyhjaTaustaParil"))))->FColor,
            TColor(0xFFFFFF));

  // One row: no confirmation, the dialog starts from the row's colour.
  f->FYleLista->SetSelected(Rivi(QStringLiteral("clSijoitusTyhjaTaustaParil")), true);
  script.ExpectColor([](TColorRequest& r) {
    EXPECT_EQ(r.Color, 0xFFFFFF);
    EXPECT_TRUE(r.FullOpen);
    r.Color = 0x123456;
    return true;
  });
  // Runs the list's change event directly with the grid control as sender; the steps below go
  // through MuutaClick instead.
  f->FYleLista->OnChangeColor(f->FYleLista->Kontrolli());
  // The second argument is what an unresolved name yields. The black fallback differs from the
  // expected colour, so a failed lookup cannot pass as a match.
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTyhjaTaustaParil"), clBlack), TColor(0x123456));
  EXPECT_EQ(static_cast<TVakriVari*>(f->FYleLista->Olio(Rivi(QStringLiteral("clSijoitusTyhjaTaustaParil"))))->FColor,
            TColor(0x123456));
  // The change refreshes the rows, and the selection must survive that.
  EXPECT_TRUE(f->FYleLista->Selected(Rivi(QStringLiteral("clSijoitusTyhjaTaustaParil"))));

  // Several rows ask first; declining changes nothing.
  f->FYleLista->SetSelected(Rivi(QStringLiteral("clRyhLukittu")), true);
  script.ExpectColor([](TColorRequest& r) {
    r.Color = 0x00FF00;
    return true;
  });
  script.ExpectMessage(QString(), mrNo);
  f->MuutaClick(nullptr);
  // Silver is this colour's default: the green picked in the dialog was dropped by the answer No.
  EXPECT_EQ(VariNimesta(QStringLiteral("clRyhLukittu"), clBlack), clSilver);
  // A cancelled colour dialog changes nothing either.
  script.ExpectColor([](TColorRequest&) { return false; });
  // Two rows are still selected, yet no message is queued: cancelling the dialog ends the change
  // before the question would come.
  f->MuutaClick(nullptr);
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTyhjaTaustaParil"), clBlack), TColor(0x123456));

  // Restore: declined keeps the colour, accepted brings the default back.
  script.ExpectMessage(QString(), mrNo);
  // Click goes through the button itself, and restoring asks first whatever is selected.
  f->Palauta->Click();
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTyhjaTaustaParil"), clBlack), TColor(0x123456));
  script.ExpectMessage(QString(), mrYes);
  f->Palauta->Click();
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTyhjaTaustaParil"), clBlack), TColor(0xFFFFFF));
  EXPECT_EQ(VariNimesta(QStringLiteral("clRyhLukittu"), clBlack), clSilver);
  EXPECT_EQ(static_cast<TVakriVari*>(f->FYleLista->Olio(Rivi(QStringLiteral("clSijoitusTyhjaTaustaParil"))))->FColor,
            TColor(0xFFFFFF));
}

// Changed colours repaint every open window at once, also one the change
// feed does not reach (here nothing goes to a server at all).
TEST_F(VakriVariFormTest, ChangedColoursRepaintTheOtherWindows) {
  TForm muu;
  muu.SetBounds(0, 0, 200, 100);
  muu.Show();
  // Counts paint events of the other window. Returning false lets each event go on to the widget,
  // so painting itself is not disturbed.
  struct TLaskuri : QObject {
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n;
      return false;
    }
  } laskuri;
  f->Show();
  // The first paints of both windows are worked off before the filter is installed, otherwise they
  // would be counted as repaints made by the change.
  Application->ProcessMessages();
  muu.Widget()->installEventFilter(&laskuri);

  // Counted without running the event loop: only a repaint made by the
  // change itself paints the other window.
  script.ExpectMessage(QString(), mrYes);
  f->Palauta->Click();
  EXPECT_GT(laskuri.n, 0) << "restoring the defaults";

  // Counting starts again, so the repaint of the restore cannot pass for one made by the single
  // colour change.
  laskuri.n = 0;
  f->FYleLista->SetSelected(Rivi(QStringLiteral("clSijoitusTyhjaTaustaParil")), true);
  script.ExpectColor([](TColorRequest& r) {
    r.Color = 0x123456;
    return true;
  });
  // One row is selected, so the colour request is the only dialog queued.
  f->MuutaClick(nullptr);
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTyhjaTaustaParil"), clBlack), TColor(0x123456));
  EXPECT_GT(laskuri.n, 0) << "one colour changed";
  // The counter is declared after the window and destroyed before it, so the filter is taken off
  // while both still exist.
  muu.Widget()->removeEventFilter(&laskuri);
}

// Esc closes the window as "Sulje" does.
TEST_F(VakriVariFormTest, EscClosesTheWindow) {
  f->Show();
  Application->ProcessMessages();
  // The key is sent to the window's widget as input, not by calling a close method, so the key
  // handling is tested too.
  realinput::KeyIn(f->Widget(), Qt::Key_Escape);
  Application->ProcessMessages();
  EXPECT_FALSE(Screen->HasForm(f));
  // Once the form has left Screen, the pointer is dropped to keep the destructor from deleting it
  // again. If Esc did not close it, f stays set and the destructor still cleans up.
  if (!Screen->HasForm(f)) f = nullptr;
}

TEST_F(VakriVariFormTest, NoSelectionOpensNoDialog) {
  f->Show();
  f->MuutaClick(nullptr);  // a colour request here would fail the script
  EXPECT_EQ(f->FYleLista->ValitutRivit().size(), 0u);
}

TEST_F(VakriVariFormTest, ColourMenuOverSelectedRowsOnly) {
  f->Show();
  TVariTiedotLista* l = f->FYleLista;
  int aukesi = 0;
  // The list's own handler is kept and called from the wrapper, so counting the popups leaves the
  // menu's behaviour as it was.
  auto oma = l->Menu()->OnPopup;
  l->Menu()->OnPopup = [&aukesi, oma](TObject* S) {
    ++aukesi;
    oma(S);
  };
  // Right-clicks the grid, closes the menu and tells whether OnPopup ran meanwhile. The point is
  // the same at each call, so the difference between the two results comes from the selection.
  auto popup = [l, &aukesi] {
    const int ennen = aukesi;
    l->OikeaKlikkaus(5, 30);
    l->Menu()->CloseMenu();
    return aukesi > ennen;
  };
  EXPECT_FALSE(popup());
  l->SetSelected(Rivi(QStringLiteral("clRyhTuplaValinta")), true);
  EXPECT_TRUE(popup());
  // Running the handler directly brings the item's state up to date without opening the menu.
  l->Menu()->OnPopup(l->Menu());
  EXPECT_TRUE(l->MuutaVariItem()->Enabled());

  // A colour the user may not change: told so, no colour dialog.
  script.ExpectModal(QStringLiteral("Vakrin värit"), mrOk);
  l->MuutaVariItem()->Click();
  // An editable one opens the colour dialog.
  l->SetSelected(Rivi(QStringLiteral("clRyhTuplaValinta")), false);
  // The row that may not be changed was deselected first; with both selected this would no longer
  // be a test of one editable colour.
  l->SetSelected(Rivi(QStringLiteral("clSijoitusTyhjaTaustaParil")), true);
  script.ExpectColor([](TColorRequest&) { return false; });
  // The queued dialog is cancelled: that it was asked for is enough, and the colour stays as it
  // was.
  l->MuutaVariItem()->Click();

  // Resource grids change their colours from the menu too (no school: no rows).
  EXPECT_TRUE(static_cast<bool>(f->FOpeLista->OnChangeColor));
  saaMuuttaa = false;
  // The item's state is worked out in the popup handler, so it has to run again after the right is
  // withdrawn.
  l->Menu()->OnPopup(l->Menu());
  EXPECT_FALSE(l->MuutaVariItem()->Enabled());
}

TEST_F(VakriVariFormTest, OnlyEditableKeepsSelection) {
  f->Show();
  const int kaikki = f->FYleLista->OlioCount();
  // This colour is editable and passes the filter, so its selection has something to survive on.
  f->FYleLista->SetSelected(Rivi(QStringLiteral("clRyhLukittu")), true);
  // Setting the check box rebuilds the list at once: clRyhTuplaValinta, which may not be changed,
  // is gone and Rivi gives -1 for it.
  f->NaytaVainMuokattavat->SetChecked(true);
  EXPECT_LT(f->FYleLista->OlioCount(), kaikki);
  EXPECT_EQ(Rivi(QStringLiteral("clRyhTuplaValinta")), -1);
  const auto valitut = f->FYleLista->ValitutRivit();
  // A fatal check, because the next line reads element 0.
  ASSERT_EQ(valitut.size(), 1u);
  EXPECT_EQ(static_cast<TVakriVari*>(valitut[0])->FNimi, QStringLiteral("clRyhLukittu"));
  f->NaytaVainMuokattavat->SetChecked(false);
  EXPECT_EQ(f->FYleLista->OlioCount(), kaikki);
}

TEST_F(VakriVariFormTest, RestoreAndFilterOnlyOnFirstTabForEditors) {
  f->Show();
  EXPECT_EQ(f->Palauta->Caption(), QStringLiteral("Palauta Vakrin oletusvärit"));
  EXPECT_TRUE(f->Palauta->Visible());
  EXPECT_TRUE(f->NaytaVainMuokattavat->Visible());
  // Tabs 1 to 6 show their own list in place of the first one, and neither control of the view
  // colours belongs there.
  for (int n = 1; n < 7; ++n) {
    f->NaytaTab(n);
    EXPECT_FALSE(f->Palauta->Visible()) << n;
    EXPECT_FALSE(f->NaytaVainMuokattavat->Visible()) << n;
    EXPECT_TRUE(f->Lista(n)->Kontrolli()->Visible()) << n;
    EXPECT_FALSE(f->Lista(0)->Kontrolli()->Visible()) << n;
  }
  // The right is withdrawn while another tab is showing; going back to tab 0 must ask for it again
  // and not reuse the earlier answer.
  saaMuuttaa = false;
  f->NaytaTab(0);
  EXPECT_FALSE(f->Palauta->Visible());
  EXPECT_FALSE(f->NaytaVainMuokattavat->Visible());
}

TEST_F(VakriVariFormTest, ChangeFromElsewhereRefreshesAndKeepsSelection) {
  // Made the current timer before the window is shown, so the window hears of the changes this
  // timer announces.
  TVakriUpdateTimer timer;
  TVakriUpdateTimer* vanha = SetVakriUpdateTimer(&timer);
  f->Show();
  f->FYleLista->SetSelected(Rivi(QStringLiteral("clArvKirjaUpdated")), true);
  // The pair around the assignment plays the part of an update from the server. The colour is set
  // past the form, so the new value can reach the row only by the refresh.
  timer.BeforeChange();
  AsetaVariNimelle(QStringLiteral("clArvKirjaUpdated"), TColor(0x0000FF));
  timer.AfterChange();
  const auto valitut = f->FYleLista->ValitutRivit();
  ASSERT_EQ(valitut.size(), 1u);
  EXPECT_EQ(static_cast<TVakriVari*>(valitut[0])->FNimi, QStringLiteral("clArvKirjaUpdated"));
  EXPECT_EQ(static_cast<TVakriVari*>(valitut[0])->FColor, TColor(0x0000FF));
  // The timer is a local and ends before the fixture's destructor runs, so the form must go first.
  // With f null the destructor's delete does nothing, and the previous timer is put back last.
  delete f;
  f = nullptr;
  SetVakriUpdateTimer(vanha);
}

TEST_F(VakriVariFormTest, MemoOnlyWhileLogging) {
  f->Show();
  EXPECT_FALSE(f->VariMemo->Visible());
  EXPECT_EQ(f->Width(), ScaleByDpi(540));
  // A new form is built after the level is raised, since the first one was set up with logging
  // off.
  delete f;
  TLog::SetLevel(llInfo);
  f = new TVariForm();
  f->Show();
  EXPECT_TRUE(f->VariMemo->Visible());
  // The memo writes colours as decimal numbers: 16777215 is 0xFFFFFF, the white of an unchanged
  // default.
  EXPECT_TRUE(f->VariMemo->GetText().contains(QStringLiteral(": 16777215")));
  const QImage kuva = f->Widget()->grab().toImage();
  // The picture is saved for looking at; the test checks that saving works and compares no pixels.
  EXPECT_TRUE(kuva.save(VariFormKuvaPolku(QStringLiteral("varit-loki.png"))));
}

TEST_F(VakriVariFormTest, RendersOffscreen) {
  f->Show();
  Application->ProcessMessages();
  const QImage kuva = f->Widget()->grab().toImage();
  // Stops here on a null image, as there would be nothing to save.
  ASSERT_FALSE(kuva.isNull());
  EXPECT_TRUE(kuva.save(VariFormKuvaPolku(QStringLiteral("varit.png"))));
}

// The resource and type tabs against the fake timetabling server: the
// demo school loaded through a logged-in session, colour requests checked
// as the server receives them, and the server's pushed cards bringing the
// colours back into the model and the grids.
class VakriVariFormPalvelinTest : public ::testing::Test {
 protected:
  TVakriIkkunaPalvelut FPalvelut;
  TVakriPalvelutScope FPalvelutScope{FPalvelut};
  testsupport::TLogLevelScope FLokiTaso{llNone};
  // The order matters: the server gets its data before it starts, the client logs in before the
  // school is opened, and the form comes last. A failed ASSERT leaves the later pointers null;
  // googletest still calls TearDown, which copes with that.
  void SetUp() override {
    PalautaVariNimet();
    // The timeout is shared by all connections, so the old value is kept and put back in TearDown.
    FVanhaAika = TVakriConnectionBase::RequestTimeoutMs();
    TVakriConnectionBase::SetRequestTimeoutMs(30000);
    FDemo = InstallFakeVakriDemoKoulu(FServer, {QStringLiteral("paakayttaja")});
    AsennaFakeVakriVarit(FServer);
    // A placement type of the school's own (the demo has only the built-in
    // one).
    {
      TSijoitusTyyppi tyyppi;
      tyyppi.SetTyyppi(vakrityyppi::SijoitusTyyppi);
      // Index 0 marks an object the server has no card of, and MuutaVarit does not send such an
      // object, so the type needs a number of its own.
      tyyppi.SetIdx(9000);
      tyyppi.SetNimi(QStringLiteral("Valvonta"));
      tyyppi.SetLyhenne(QStringLiteral("VAL"));
      TRekKorttiBase kortti;
      kortti.Clear();
      KirjoitaYhteisetKentat(kortti, &tyyppi);
      KirjoitaVakriOlionKentat(kortti, &tyyppi);
      // Put on the server before the school is opened, so that it is loaded with the other cards
      // and gives the type tab a row of the school's own.
      FServer.PutCard(FDemo.KouluId, tyyppi.Idx(), kortti.Data());
    }
    ASSERT_GT(FServer.StartTcp(), 0);
    FTalk = std::make_unique<TVakriKoulutManagerClient>();
    ASSERT_EQ(FTalk->Connect(QStringLiteral("127.0.0.1"), FServer.TcpPort(), pTCP), csOk);
    ASSERT_TRUE(FTalk->Login(QStringLiteral("paakayttaja"), QStringLiteral("F"), QString()));
    SetVakriTalk(FTalk.get());
    auto u = std::make_unique<TVakriUser>();
    u->SetOnVakriSallittu([](int32_t) { return true; });
    SetVakriUser(std::move(u));
    // Opening the school also fills FTimer, which the tests use to take in the pushed cards.
    FKoulu = AvaaFakeVakriKoulu(*FTalk, FDemo.Tiedosto, FTimer);
    ASSERT_NE(FKoulu, nullptr);
    f = new TVariForm();
    f->SetKoulu(FKoulu);
    f->Show();
  }
  // Undoes SetUp from the top down. The form goes first because it shows the school's objects,
  // each global pointer is cleared before its object is destroyed, and the client disconnects
  // while the server is still running.
  void TearDown() override {
    delete f;
    SetVakriUpdateTimer(nullptr);
    FTimer.reset();
    SetVakriTalk(nullptr);
    SetVakriUser(nullptr);
    if (FTalk) FTalk->Disconnect();
    FTalk.reset();
    FServer.Stop();
    TVakriConnectionBase::SetRequestTimeoutMs(FVanhaAika);
    PalautaVariNimet();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // Decodes the COLO requests received since the last ClearRequests, in the order the server lists
  // them, and checks that each names the demo school.
  std::vector<TFakeVakriVariPyynto> Pyynnot() const {
    std::vector<TFakeVakriVariPyynto> p;
    for (const TFakeVakriRequest& r : FServer.RequestsFor("COLO")) {
      // EXPECT and not ASSERT: a fatal check returns without a value, which a function with a
      // result does not allow.
      EXPECT_EQ(r.SchoolId, FDemo.KouluId);
      p.push_back(FakeVakriLueVariPyynto(r.Payload));
    }
    return p;
  }
  // Takes a row number, unlike the name lookup of the other fixture. The cast fits the resource
  // and type tabs; the rows of tab 0 are TVakriVari.
  static TVakriBaseClass* Rivi(TVariTiedotLista* l, int i) { return static_cast<TVakriBaseClass*>(l->Olio(i)); }
  // Picks Vari in the colour dialog, which must start from Alku.
  void Valitse(TColor Alku, TColor Vari) {
    // Captured by value, as the dialog opens after Valitse has returned.
    script.ExpectColor([Alku, Vari](TColorRequest& r) {
      EXPECT_EQ(r.Color, Alku);
      EXPECT_TRUE(r.FullOpen);
      r.Color = Vari;
      return true;
    });
  }

  TFakeVakriServer FServer;
  TFakeVakriDemoTiedosto FDemo;
  std::unique_ptr<TVakriKoulutManagerClient> FTalk;
  std::unique_ptr<TVakriUpdateTimer> FTimer;
  // Borrowed: TearDown does not delete it.
  TVakriKoulu* FKoulu = nullptr;
  TInteractionScript script;
  TVariForm* f = nullptr;
  int32_t FVanhaAika = 0;
};

TEST_F(VakriVariFormPalvelinTest, ResourceAndTypeColoursGoToTheServerAndBack) {
  const struct {
    int Tab;
    TColor Oletus;   // shown without colours of its own
    TColor EiVaria;  // the no-colour value sent with the change
    TColor Alku;     // the colour the dialog starts from
  } tabit[] = {{1, TColor(0xF0CAA6), TColor(0xF0CAA6), TColor(0xF0CAA6)},
               {2, TColor(0xF0CAA6), TColor(0xF0CAA6), TColor(0xF0CAA6)},
               // The type grids start from the reserved-placement colour.
               {5, TColor(0xF0CAA6), TColor(0xC0DCC0), TColor(0xC0DCC0)},
               {6, TColor(0xC0DCC0), TColor(0xC0DCC0), TColor(0xC0DCC0)}};
  // Raised by 0x10 for each tab, so the colours are 0x204060, 0x204070, 0x204080 and 0x204090, and
  // a request or card left from an earlier tab cannot match.
  TColor vari = TColor(0x204060);
  for (const auto& t : tabit) {
    SCOPED_TRACE(t.Tab);
    f->Tab->SetTabIndex(t.Tab);
    // The handler is called explicitly after the index is set, so the list is switched before it
    // is read.
    f->TabChange(f->Tab);
    TVariTiedotLista* l = f->Lista(t.Tab);
    ASSERT_GE(l->OlioCount(), 1);
    const int viim = l->OlioCount() - 1;
    // Leaves just the requests of this tab for Pyynnot.
    FServer.ClearRequests();
    l->SetSelected(0, true);
    l->SetSelected(viim, true);
    // The first and last rows are changed. With one row both are row 0: one request is expected
    // and no question; otherwise there are two requests and the question names two.
    std::vector<int> rivit{0};
    if (viim > 0) rivit.push_back(viim);
    EXPECT_EQ(l->OlionVari(l->Olio(rivit[0])), t.Oletus);
    Valitse(t.Alku, vari);
    if (rivit.size() > 1) script.ExpectMessage(QStringLiteral("2 väritystä"), IDYES);
    f->MuutaClick(nullptr);

    const auto p = Pyynnot();
    ASSERT_EQ(p.size(), rivit.size());
    for (size_t j = 0; j < p.size(); ++j) {
      EXPECT_EQ(p[j].OlioIdx, Rivi(l, rivit[j])->Idx());
      EXPECT_EQ(p[j].Vari1, 0);
      EXPECT_EQ(p[j].Vari2, vari);
      EXPECT_EQ(p[j].EiVaria, t.EiVaria);
    }
    // The pushed cards are in the model and the grid, the rows still selected.
    for (int i : rivit) {
      EXPECT_EQ(l->OlionVari(l->Olio(i)), vari) << i;
    }
    EXPECT_TRUE(l->Selected(0));
    EXPECT_TRUE(l->Selected(viim));
    // With three rows or more, row 1 lies between the selected ones and must have kept its default
    // and stayed unselected.
    if (viim > 1) {
      EXPECT_EQ(l->OlionVari(l->Olio(1)), t.Oletus);
      EXPECT_FALSE(l->Selected(1));
    }
    vari = TColor(vari + 0x10);
  }
}

TEST_F(VakriVariFormPalvelinTest, DeclinedUnchangedAndDefaultColours) {
  f->Tab->SetTabIndex(1);
  f->TabChange(f->Tab);
  TVariTiedotLista* l = f->Lista(1);
  ASSERT_GE(l->OlioCount(), 2);
  auto* ope = dynamic_cast<TCustomResurssi*>(Rivi(l, 0));
  ASSERT_NE(ope, nullptr);

  // Declining the question sends nothing.
  l->SetSelected(0, true);
  l->SetSelected(1, true);
  // Green is picked, but the question that follows for two rows is answered No.
  Valitse(TColor(0xF0CAA6), TColor(0x00FF00));
  script.ExpectMessage(QStringLiteral("Värin muutos?"), IDNO);
  f->MuutaClick(nullptr);
  EXPECT_TRUE(FServer.RequestsFor("COLO").empty());

  // One row: no question.
  l->SetSelected(1, false);
  Valitse(TColor(0xF0CAA6), TColor(0x00FF00));
  f->MuutaClick(nullptr);
  ASSERT_EQ(Pyynnot().size(), 1u);
  EXPECT_TRUE(ope->VaritMaaritelty());
  EXPECT_EQ(ope->GetVari(1, 0), 0x00FF00);

  // The colour it already has is not sent again.
  Valitse(TColor(0x00FF00), TColor(0x00FF00));
  f->MuutaClick(nullptr);
  EXPECT_EQ(Pyynnot().size(), 1u);

  // The colour shown without colours gives the teacher none of its own.
  Valitse(TColor(0x00FF00), TColor(0xF0CAA6));
  // 0xF0CAA6 is also the no-colour value sent along. The request does go out, but the card that
  // returns has no colours, and the grid falls back to the colour it shows by default.
  f->MuutaClick(nullptr);
  ASSERT_EQ(Pyynnot().size(), 2u);
  EXPECT_FALSE(ope->VaritMaaritelty());
  EXPECT_EQ(l->OlionVari(ope), TColor(0xF0CAA6));
  EXPECT_TRUE(l->Selected(0));
}

TEST_F(VakriVariFormPalvelinTest, RefusedOrUnsavedObjectsAreNotReportedChanged) {
  auto* ope = VakriOlio(FKoulu->Opettajat()->Items(0));
  // The server refuses: nothing changed, and the answer says so.
  FServer.SetReply("COLO", "error");
  // A single object is changed without a question, so the message answered here with OK is the
  // refusal.
  script.ExpectMessage(QStringLiteral("Värin muutos?"), IDOK);
  // Called without the form, to read the return value directly.
  EXPECT_FALSE(MuutaVarit(FKoulu, std::vector<TVakriBaseClass*>{ope}, TColor(0x112233)));
  EXPECT_EQ(FServer.RequestsFor("COLO").size(), 1u);
  EXPECT_FALSE(dynamic_cast<TCustomResurssi*>(ope)->VaritMaaritelty());
  // An object the server has no card of (index 0) is not sent.
  TSijoitusTyyppi* uusi = FKoulu->CreateSijoitustyyppi(QStringLiteral("Uusi"), QStringLiteral("UUS"));
  ASSERT_EQ(uusi->Idx(), 0u);
  EXPECT_FALSE(MuutaVarit(FKoulu, std::vector<TVakriBaseClass*>{uusi}, TColor(0x112233)));
  // Still the one request from the refused try above.
  EXPECT_EQ(FServer.RequestsFor("COLO").size(), 1u);
}

// A change pushed while the colour dialog is open waits for the dialog:
// the update would rebuild the colour rows the window is about to change.
TEST_F(VakriVariFormPalvelinTest, AChangePushedWhileTheDialogIsOpenWaitsForIt) {
  TVariTiedotLista* l = f->Lista(0);
  int rivi = -1;
  for (int i = 0; i < l->OlioCount(); ++i)
    if (static_cast<TVakriVari*>(l->Olio(i))->FNimi == QStringLiteral("clSijoitusTyhjaTaustaParil")) rivi = i;
  ASSERT_GE(rivi, 0);
  l->SetSelected(rivi, true);
  auto* ope = dynamic_cast<TCustomResurssi*>(VakriOlio(FKoulu->Opettajat()->Items(0)));
  ASSERT_NE(ope, nullptr);
  // The later checks wait for this to become true, so it has to be false at the start.
  ASSERT_FALSE(ope->VaritMaaritelty());
  // Capturing by reference works because the dialog runs inside MuutaClick, while the test's
  // locals are alive.
  script.ExpectColor([&](TColorRequest& r) {
    // Another user's change, made on the server while the dialog is open.
    EXPECT_TRUE(FakeVakriAsetaVarit(FServer, FDemo.KouluId, ope->Idx(), 0, 0x0000C0));
    // Longer than the timer's interval: nothing is taken in meanwhile.
    EXPECT_FALSE(testsupport::PumpUntil([&] { return ope->VaritMaaritelty(); },
                                        static_cast<int>(TVakriUpdateTimer::CheckIntervalMs) + 700));
    r.Color = 0x123456;
    return true;
  });
  // The timer runs as it does in the program.
  FTimer->SetEnabled(true);
  f->MuutaClick(nullptr);
  EXPECT_EQ(VariNimesta(QStringLiteral("clSijoitusTyhjaTaustaParil"), clBlack), TColor(0x123456));
  EXPECT_EQ(static_cast<TVakriVari*>(l->Olio(rivi))->FColor, TColor(0x123456));
  EXPECT_TRUE(l->Selected(rivi));
  // After the dialog the pushed change comes in.
  EXPECT_TRUE(FTimer->Enabled());
  // The pushed card travels over the connection, so the update is tried repeatedly until the
  // teacher has colours.
  EXPECT_TRUE(testsupport::PumpUntil([&] {
    FTimer->UpdateNow();
    return ope->VaritMaaritelty();
  }));
  EXPECT_EQ(ope->GetVari(1, 0), 0x0000C0);
  FTimer->SetEnabled(false);
}

TEST_F(VakriVariFormPalvelinTest, AnotherUsersChangeRefreshesAndKeepsSelection) {
  f->Tab->SetTabIndex(2);
  f->TabChange(f->Tab);
  TVariTiedotLista* l = f->Lista(2);
  ASSERT_GE(l->OlioCount(), 3);
  // Row 1 is selected and row 2 is changed, so the refresh must neither lose the selection nor
  // move it to the changed row.
  l->SetSelected(1, true);
  const uint32_t idx = Rivi(l, 2)->Idx();
  ASSERT_TRUE(FakeVakriAsetaVarit(FServer, FDemo.KouluId, idx, 0, 0x0000C0));
  // The push arrives in its own time. Polling the grid's colour, not the model's, shows that the
  // refresh has reached the window.
  ASSERT_TRUE(testsupport::PumpUntil([&] {
    FTimer->UpdateNow();
    return l->OlionVari(l->Olio(2)) == TColor(0x0000C0);
  }));
  EXPECT_TRUE(l->Selected(1));
  EXPECT_FALSE(l->Selected(2));
  Application->ProcessMessages();
  const QImage kuva = f->Widget()->grab().toImage();
  EXPECT_TRUE(kuva.save(VariFormKuvaPolku(QStringLiteral("varit-opetustilat.png"))));
}

}  // namespace
