// The small register window on a demo course card against the fake
// registry server: leaving with and without saves, what each save sends,
// the required-field check, printing with unsaved changes, the field
// search, which controllers outlive their window, and the window as drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "controls/FormUtil.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/kysyrivi.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/register/MiniRek.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "session/muutos.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeRegistrySave.h"
#include "support/TestSupport.h"

namespace minirektest {

// A small view's controller on one register; counts its frees.
class TTestiOhjain : public TRekRuutu {
 public:
  // Sets up the least a register view needs: the register, its name, and a TMuutokset bound to
  // that same register. Vapautettu may be null, and then the destructor counts nothing.
  TTestiOhjain(TKanta* Kanta, int* Vapautettu) : FVapautettu(Vapautettu) {
    FKanta = Kanta;
    SetRekNimi(Kanta->Nimi());
    FMuutokset = std::make_unique<TMuutokset>();
    FMuutokset->SetKanta(Kanta);
  }
  ~TTestiOhjain() override {
    if (FVapautettu) ++*FVapautettu;
  }
  // Borrowed, not owned: the tests pass the fixture's counter, so the fixture has to outlive the
  // controller.
  int* FVapautettu;
};

// A view its caller keeps (a student sub-register view, say).
class TPidettyOhjain : public TTestiOhjain, public TMiniRekKutsujanOhjain {
 public:
  using TTestiOhjain::TTestiOhjain;
};

// The print command handed to the main screen.
class TTulostusPalvelut : public TRekRuutuPalvelut {
 public:
  // Notes the card and whether the editor still held changes at the moment of the call, then
  // returns 1 without printing. The two vectors grow together, so the same position in both
  // belongs to one print.
  int32_t TulostaMiniKortti(TCustomMiniRekRuutu* Ruutu) override {
    Tulostetut.push_back(Ruutu->NykKortti());
    Muutettuna.push_back(Ruutu->HenkEdit()->IsChanged());
    return 1;
  }
  std::vector<int32_t> Tulostetut;
  std::vector<bool> Muutettuna;
};

class MiniRekTest : public testsupport::TDemoRekisteriIstunto {
 public:
  void SetUp() override {
    TDemoRekisteriIstunto::SetUp();
    // A fatal failure in the base SetUp ends just that function, so it has to be checked here
    // before FServer is used.
    if (HasFatalFailure()) return;
    FSave = &TFakeSaveStore::Install(FServer);
  }
  // The window goes first, while the session and its server still stand, and queued messages are
  // run before the script is checked. An expected dialog that did not open fails the test here,
  // even when the test body passed.
  void TearDown() override {
    SuljeRuutu();
    Application->ProcessMessages();
    EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
    TDemoRekisteriIstunto::TearDown();
  }

  TKanta* Kurssit() { return FKannat.FindRekByName(QStringLiteral("Kurssit")); }

  // The window with a controller on course Kortti, as a small view opens it.
  template <class T = TTestiOhjain>
  T* Avaa(int32_t Kortti) {
    // Lets a loop call Avaa once per case: the window of the case before is closed first, together
    // with any view it still holds.
    SuljeRuutu();
    FRuutu = std::make_unique<TCustomMiniRekRuutu>(Application);
    // A raw pointer, because the owner depends on T: the window frees a plain view on closing,
    // while a TPidettyOhjain stays with the test that opened it.
    auto* r = new T(Kurssit(), &FVapautettu);
    FRuutu->SetRekisteri(r);
    FRuutu->InitHenkEdit();
    r->SetIndex(Kortti);
    // Adds one entry for each return. Avaa does not empty the list, so a test that loops over
    // cases and reads it has to clear it.
    r->OnReturn = [this](TRekRuutu*, bool Tallennettu) { FPalautukset.push_back(Tallennettu); };
    // Drops what opening the card sent, so later counts hold just the requests the test itself
    // caused.
    FServer.ClearRequests();
    return r;
  }
  // The window frees a plain view only when it closes: one never shown
  // leaves its view to the test.
  void SuljeRuutu() {
    // The controller is fetched before the window is destroyed and deleted after it, so the
    // window's destructor does not meet a dead view. After a normal close Rekisteri() is null and
    // the delete does nothing; with a kept view FreeRekisteri() is false and the caller deletes
    // it.
    TRekRuutu* jaljella = FRuutu && FRuutu->FreeRekisteri() ? FRuutu->Rekisteri() : nullptr;
    FRuutu.reset();
    delete jaljella;
  }
  // Shows it modally; Kayttaja plays the user.
  int Nayta(const std::function<void()>& Kayttaja) {
    // Has to be queued before ShowModal, which does not return until the window closes. Capturing
    // Kayttaja by reference works for the same reason. The mrNone returned here does not decide
    // the result: Nayta gives back what the clicked button set, such as mrAbort from Poistu.
    FScript.ExpectModal(QStringLiteral("Pieni rekisteriruutu"), [&](TCustomForm&) {
      Kayttaja();
      return mrNone;
    });
    return FRuutu->ShowModal();
  }
  THenkEdit* Edit() { return FRuutu->HenkEdit(); }
  // Reads the card anew into a card object of its own, so the answer is what was stored and not
  // what the editor shows.
  QByteArray Tallessa(int32_t Kortti, int32_t Kentta) {
    auto k = Kurssit()->RekKorttiCreate();
    k->Read(Kortti);
    return k->Get(Kentta);
  }
  // The leaving question, answered.
  void Poistumiskysymys(bool Kylla) {
    // Queue this before the click that raises the question. Kylla answers "leave without saving?",
    // so true drops the edits and false stays in the window. The cast to a reference throws if
    // another form opens instead.
    FScript.ExpectModal(QStringLiteral("Tallennus"), [Kylla](TCustomForm& F) {
      auto& o = dynamic_cast<TOptionRequForm&>(F);
      EXPECT_EQ(o.Viesti->Text(), QStringLiteral("Haluatko poistua tallentamatta muutoksia?"));
      (Kylla ? o.Yes : o.No)->Click();
      return o.ModalResult();
    });
  }
  // The search word asked, typed and accepted.
  void Hakusana(const QString& Sana) {
    // Queued ahead of the click on the search item, like the other dialogs. The typed word is
    // accepted through the form's own button, so the form's handling of OK runs as well.
    FScript.ExpectModal(QStringLiteral("Anna hakusana, jolla kenttää etsitään."), [Sana](TCustomForm& F) {
      auto& q = dynamic_cast<TKysyNimi&>(F);
      q.Rivi->SetText(Sana);
      q.Ok->Click();
      return q.ModalResult();
    });
  }
  // Counts save requests since the last ClearRequests, whether the server accepted them or not: a
  // refused save counts as 1.
  size_t Tallennukset() const { return FServer.RequestsFor("SAVM").size(); }

  TFakeSaveStore* FSave = nullptr;
  TInteractionScript FScript;
  std::unique_ptr<TCustomMiniRekRuutu> FRuutu;
  std::vector<bool> FPalautukset;
  int FVapautettu = 0;
};

TEST_F(MiniRekTest, LeavingTellsTheControllerWhetherAnythingWasSaved) {
  struct Tapaus {
    const char* Nimi;
    std::function<void(MiniRekTest&)> Kayttaja;
    int Tulos;
    bool Palautus;
    // Also tells which value the stored card should hold afterwards: 0 means field 4 is still
    // OPO1, otherwise it is OPO1b.
    size_t Tallennuksia;
  };
  const Tapaus tapaukset[] = {
      {"no changes, Poistu", [](MiniRekTest& t) { t.FRuutu->Hylkaa->Click(); }, mrAbort, false, 0},
      {"save, then Poistu",
       [](MiniRekTest& t) {
         t.Edit()->ChangeFieldData(4, "OPO1b");
         EXPECT_TRUE(t.FRuutu->TallennaBtn->Enabled());
         EXPECT_TRUE(t.FRuutu->TallennaJaPoistuBtn->Enabled());
         // Saving turns both save buttons off again, and since nothing is unsaved after it, the
         // Poistu click below leaves without a question. The result is still mrOk, because
         // something was saved while the window was open.
         t.FRuutu->TallennaBtn->Click();
         EXPECT_FALSE(t.FRuutu->TallennaBtn->Enabled());
         EXPECT_FALSE(t.FRuutu->TallennaJaPoistuBtn->Enabled());
         EXPECT_EQ(t.FRuutu->ModalResult(), mrNone) << "Tallenna keeps the window open";
         t.FRuutu->Hylkaa->Click();
       },
       mrOk, true, 1},
      {"Tallenna ja poistu",
       [](MiniRekTest& t) {
         t.Edit()->ChangeFieldData(4, "OPO1b");
         t.FRuutu->TallennaJaPoistuBtn->Click();
       },
       mrOk, true, 1},
      {"changes, Poistu, stay, then leave",
       [](MiniRekTest& t) {
         t.Edit()->ChangeFieldData(4, "OPO1b");
         // The answer is No, so the window stays and ModalResult remains mrNone. The edit is still
         // unsaved, which is why the second Poistu asks again and needs an answer of its own.
         t.Poistumiskysymys(false);
         t.FRuutu->Hylkaa->Click();
         EXPECT_EQ(t.FRuutu->ModalResult(), mrNone);
         t.Poistumiskysymys(true);
         t.FRuutu->Hylkaa->Click();
       },
       mrAbort, false, 0},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FPalautukset.clear();
    FVapautettu = 0;
    Avaa(2);
    EXPECT_EQ(Nayta([&] { t.Kayttaja(*this); }), t.Tulos);
    // The braces make a vector of one element holding the expected flag, not a vector of that
    // size. The comparison therefore also proves that OnReturn ran exactly once.
    EXPECT_EQ(FPalautukset, std::vector<bool>{t.Palautus});
    EXPECT_EQ(Tallennukset(), t.Tallennuksia);
    EXPECT_EQ(Tallessa(2, 4), t.Tallennuksia ? QByteArray("OPO1b") : QByteArray("OPO1"));
    EXPECT_FALSE(FRuutu->Visible()) << "hidden, not freed";
    EXPECT_EQ(FVapautettu, 1) << "a plain view goes with its window";
    EXPECT_EQ(FRuutu->Rekisteri(), nullptr);
    // Puts the demo card back, since two of the cases store OPO1b and every case expects to start
    // from OPO1.
    Store().Put(QStringLiteral("Kurssit"), 2, {{2, "Opinto-ohjaus 1"}, {4, "OPO1"}});
  }
}

TEST_F(MiniRekTest, AnEmptyRequiredFieldKeepsTheWindowOpen) {
  Avaa(2);
  Nayta([&] {
    // Queued before the click that raises it. The message belongs to the first Tallenna ja poistu;
    // the second click, with the field filled, meets no dialog.
    FScript.ExpectMessage(QStringLiteral("ei ole täytetty"), IDOK);
    Edit()->ChangeFieldData(2, QByteArray());
    FRuutu->TallennaJaPoistuBtn->Click();
    EXPECT_EQ(FRuutu->ModalResult(), mrNone);
    EXPECT_TRUE(FRuutu->TallennaBtn->Enabled()) << "the edits stay";
    Edit()->ChangeFieldData(2, "Kieli 1 B");
    FRuutu->TallennaJaPoistuBtn->Click();
  });
  // Two clicks but one request: the required-field check stops the first save before anything is
  // sent.
  EXPECT_EQ(Tallennukset(), 1u);
  EXPECT_EQ(Tallessa(2, 2), QByteArray("Kieli 1 B"));
  EXPECT_EQ(FPalautukset, std::vector<bool>{true});
}

TEST_F(MiniRekTest, ARefusedSaveKeepsTheEdits) {
  Avaa(2);
  // Concerns a single save. The message expected below carries the same text, so the server's
  // reason reaches the user.
  FSave->RefuseNextSave({QStringLiteral("Koodi on jo käytössä")});
  EXPECT_EQ(Nayta([&] {
              FScript.ExpectMessage(QStringLiteral("Koodi on jo käytössä"), IDOK);
              // Comes second in the script because the refusal is shown first. The edits are still
              // unsaved after it, so Poistu has to ask.
              Poistumiskysymys(true);
              Edit()->ChangeFieldData(4, "MA1");
              FRuutu->TallennaJaPoistuBtn->Click();
              EXPECT_EQ(FRuutu->ModalResult(), mrNone);
              EXPECT_TRUE(FRuutu->TallennaBtn->Enabled());
              EXPECT_TRUE(Edit()->IsChanged());
              FRuutu->Hylkaa->Click();
            }),
            mrAbort);
  // The refused attempt did reach the server, unlike a save stopped by the required-field check,
  // which sends nothing.
  EXPECT_EQ(Tallennukset(), 1u);
  EXPECT_EQ(FPalautukset, std::vector<bool>{false});
}

TEST_F(MiniRekTest, PrintingAsksAboutUnsavedChangesAndPrintsTheStoredCard) {
  TTulostusPalvelut palvelut;
  // Declared after palvelut, so it is destroyed first and the services object is still alive when
  // the scope ends.
  TRekRuutuPalvelutScope scope(palvelut);
  struct Tapaus {
    int Vastaus;
    size_t Tallennuksia;
    bool MuutoksetJaavat;
  };
  // All three answers print card 2 once. Yes saves first, giving one request and an unchanged
  // editor at print time; No and Cancel send nothing and leave the edits in place.
  for (const Tapaus& t : {Tapaus{IDNO, 0, true}, Tapaus{IDCANCEL, 0, true}, Tapaus{IDYES, 1, false}}) {
    SCOPED_TRACE(t.Vastaus);
    palvelut.Tulostetut.clear();
    palvelut.Muutettuna.clear();
    Avaa(2);
    FRuutu->TulMnu->SetVisible(true);
    Nayta([&] {
      FScript.ExpectMessage(QStringLiteral("Tallennetaanko korttiin tehdyt muutokset?"), t.Vastaus);
      // The leaving question comes just when edits remain. Queuing it for the Yes case would leave
      // an unused expectation, and TearDown would fail.
      if (t.MuutoksetJaavat) Poistumiskysymys(true);
      EXPECT_TRUE(FRuutu->MainMnu->Visible()) << "the controller showed the print item";
      Edit()->ChangeFieldData(4, "OPO1c");
      FRuutu->TulMnu->Click();
      EXPECT_EQ(FRuutu->TallennaBtn->Enabled(), t.MuutoksetJaavat);
      FRuutu->Hylkaa->Click();
    });
    EXPECT_EQ(palvelut.Tulostetut, std::vector<int32_t>{2});
    EXPECT_EQ(palvelut.Muutettuna, std::vector<bool>{t.MuutoksetJaavat});
    EXPECT_EQ(Tallennukset(), t.Tallennuksia);
    // The Yes case has stored OPO1c, so the card is reset before the next round.
    Store().Put(QStringLiteral("Kurssit"), 2, {{2, "Opinto-ohjaus 1"}, {4, "OPO1"}});
  }
  // A new card that has no number yet prints nothing.
  palvelut.Tulostetut.clear();
  Avaa(0);
  Nayta([&] {
    FRuutu->TulMnu->Click();
    FRuutu->Hylkaa->Click();
  });
  EXPECT_TRUE(palvelut.Tulostetut.empty());
}

TEST_F(MiniRekTest, FieldSearch) {
  Avaa(2);
  Nayta([&] {
    // The script runs in the order of the clicks: zzz finds nothing and gives the message, Alkaa
    // finds a field silently, then each of the two searches for the next one asks whether to start
    // over.
    Hakusana(QStringLiteral("zzz"));
    FScript.ExpectMessage(QStringLiteral("Antamallasi hakusanalla ei löytynyt yhtäkään kenttää"), IDOK);
    Hakusana(QStringLiteral("Alkaa"));
    FScript.ExpectMessage(QStringLiteral("ei löytynyt lisää kenttiä. Jatketaanko alusta?"), IDYES);
    FScript.ExpectMessage(QStringLiteral("ei löytynyt lisää kenttiä. Jatketaanko alusta?"), IDNO);
    // The item for the next match is off until a search has found something, stays off after a
    // failed one, and goes off again when the user declines to start over.
    EXPECT_FALSE(FRuutu->EtsiSeurMnu->Enabled());
    FRuutu->EtsiNimiMnu->Click();
    EXPECT_EQ(FScript.LastMessage().Caption, QStringLiteral("Kenttiä ei löytynyt"));
    EXPECT_FALSE(FRuutu->EtsiSeurMnu->Enabled());
    FRuutu->EtsiNimiMnu->Click();
    EXPECT_TRUE(FRuutu->EtsiSeurMnu->Enabled());
    // One field matches: the next search asks to start over, Yes finds it
    // again, the next No leaves it.
    FRuutu->EtsiSeurMnu->Click();
    EXPECT_TRUE(FRuutu->EtsiSeurMnu->Enabled());
    FRuutu->EtsiSeurMnu->Click();
    EXPECT_FALSE(FRuutu->EtsiSeurMnu->Enabled());
    FRuutu->Hylkaa->Click();
  });
}

TEST_F(MiniRekTest, KeptViewsOutliveTheirWindow) {
  TPidettyOhjain* r = Avaa<TPidettyOhjain>(2);
  EXPECT_FALSE(FRuutu->FreeRekisteri());
  Nayta([&] { FRuutu->Hylkaa->Click(); });
  EXPECT_EQ(FVapautettu, 0);
  EXPECT_EQ(r->Index(), 2) << "the caller reads it after the window closed";
  // The window is destroyed before the controller it points to, and the count stays 0 until the
  // test's own delete.
  FRuutu.reset();
  delete r;
  EXPECT_EQ(FVapautettu, 1);
}

TEST_F(MiniRekTest, ClearAsksBeforeLeavingTheCard) {
  TTestiOhjain* r = Avaa(2);
  Edit()->ChangeFieldData(4, "OPO1d");
  FRuutu->TallennaBtn->SetEnabled(true);
  FScript.ExpectMessage(QStringLiteral("Tallennetaanko korttiin"), IDCANCEL);
  // Cancel makes Clear return false and stay on card 2. No makes it return true and move to index
  // 0, with the edit dropped and nothing sent.
  EXPECT_FALSE(FRuutu->Clear());
  EXPECT_EQ(r->Index(), 2);
  FScript.ExpectMessage(QStringLiteral("Tallennetaanko korttiin"), IDNO);
  EXPECT_TRUE(FRuutu->Clear());
  EXPECT_EQ(r->Index(), 0);
  EXPECT_EQ(Tallennukset(), 0u);
  EXPECT_EQ(Tallessa(2, 4), QByteArray("OPO1"));
}

TEST_F(MiniRekTest, TheWindowAsDrawn) {
  // The positions below are plain pixels, so they hold just at this screen density.
  ASSERT_EQ(ScreenPixels(), 96);
  Avaa(3);
  FRuutu->Font()->SetName(QStringLiteral("DejaVu Sans"));
  FRuutu->Show();
  Application->ProcessMessages();
  EXPECT_EQ(FRuutu->ClientWidth(), 560);
  EXPECT_EQ(FRuutu->TallennaBtn->Caption(), QStringLiteral("Tallenna"));
  EXPECT_EQ(FRuutu->TallennaJaPoistuBtn->Caption(), QStringLiteral("Tallenna ja poistu"));
  EXPECT_EQ(FRuutu->Hylkaa->Caption(), QStringLiteral("Poistu"));
  EXPECT_EQ(FRuutu->EtsiNimiMnu->Caption(), QStringLiteral("Etsi kenttä"));
  EXPECT_FALSE(FRuutu->MainMnu->Visible()) << "no item of it is shown";
  const int h = FRuutu->ClientHeight();
  EXPECT_EQ(Edit()->Left(), 3);
  EXPECT_EQ(Edit()->Top(), 3);
  // 560 - 8 = 552, and with the left edge at 3 the editor ends at 555, 5 pixels short of the
  // window's edge.
  EXPECT_EQ(Edit()->Width(), 560 - 8);
  EXPECT_EQ(Edit()->Height(), h - 36);
  for (TButton* b : {FRuutu->TallennaJaPoistuBtn, FRuutu->TallennaBtn, FRuutu->Hylkaa}) {
    EXPECT_EQ(b->Top() + b->Height(), h - 4) << b->Name().toStdString();
    EXPECT_EQ(b->Width(), 120);
  }
  EXPECT_EQ(FRuutu->TallennaJaPoistuBtn->Left(), 8);
  // 8 + 120 + 3 = 131: the second button starts 3 pixels after the first one ends.
  EXPECT_EQ(FRuutu->TallennaBtn->Left(), 131);
  EXPECT_EQ(FRuutu->Hylkaa->Left() + 120, 556);
  EXPECT_EQ(Edit()->GetKorttiText(2), QStringLiteral("Matematiikka 1"));
  QImage kuva = FRuutu->Widget()->grab().toImage();
  // Only the saving is checked; the picture itself is not compared with anything.
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("minirek.png"))));
  // Wider: the editor and Poistu follow the edge.
  FRuutu->SetClientWidth(700);
  Application->ProcessMessages();
  EXPECT_EQ(Edit()->Width(), 700 - 8);
  // 700 - 4 = 696, the same right margin as 556 in a width of 560. Tallenna stays at 131, as it is
  // tied to the left.
  EXPECT_EQ(FRuutu->Hylkaa->Left() + 120, 696);
  EXPECT_EQ(FRuutu->TallennaBtn->Left(), 131);
  FRuutu->Hide();
}


// The ini's program-wide font reaches the window, its buttons and its card
// editor, as it reaches the register window.
TEST_F(MiniRekTest, TheProgramWideFontReachesTheWindow) {
  // Takes the current defaults as its members are built, so it must stand before SetDefaultFont.
  // Its destructor puts them back even when an ASSERT leaves the test early, and later tests keep
  // their font.
  struct TPalauta {
    QString Nimi = DefaultFontName();
    int Koko = DefaultFontSize();
    ~TPalauta() { SetDefaultFont(Nimi, Koko); }
  } palauta;
  // Set before Avaa, so that the window and its controls are created with this font already in
  // force.
  SetDefaultFont(QStringLiteral("DejaVu Serif"), 11);
  Avaa(3);
  FRuutu->Show();
  Application->ProcessMessages();
  // The list type is written out because the pointers are of different classes, and a bare braced
  // list would not deduce a common one.
  for (TControl* c : std::initializer_list<TControl*>{FRuutu.get(), FRuutu->TallennaBtn, FRuutu->Hylkaa, Edit()}) {
    EXPECT_EQ(c->Font()->Name(), QStringLiteral("DejaVu Serif")) << c->Name().toStdString();
    EXPECT_EQ(c->Font()->Size(), 11) << c->Name().toStdString();
  }
  QImage kuva = FRuutu->Widget()->grab().toImage();
  ASSERT_TRUE(kuva.save(testsupport::RenderPath(QStringLiteral("minirek-fontti.png"))));
  FRuutu->Hide();
}

}  // namespace minirektest
