// The windows a register window keeps of the modules above it, through the
// main screen's services: before the register window closes, the report
// editor and then the list-report window ask about their unsaved
// definitions (Cancel keeps the window); when the user's rights are read
// again, the editor, the list-report window and the distribution window
// follow them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "mainscreen/PaaRuudunPalvelut.h"
#include "platform/Interaction.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "registry/register/RekRuutu.h"
#include "registry/register/RekRuutuPalvelut.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/TulEditPaneeli.h"
#include "registry/reporteditor/tulfile.h"
#include "registry/reporteditor/TulEditTestSupport.h"
#include "registry/rights/RollBack.h"
#include "registry/search/hakuform.h"
#include "registry/summaries/Jakaumat.h"
#include "registry/summaries/listatul.h"

namespace rekruutualiikkunattest {
namespace {

class RekRuutuAliIkkunatTest : public tuledittest::TTulEditFixture {
 protected:
  void SetUp() override {
    TTulEditFixture::SetUp();
    if (HasFatalFailure()) return;
    // Reading, printing, list reports (6), the report editor (10), saving
    // (11), deleting (12) and the properties (13) of printouts, summaries (35).
    Oikeuksin(QByteArray("\x01\x02\x05\x06\x0a\x0b\x0c\x0d\x23", 9));
    FPalvelut = std::make_unique<TPalvelujenAsennus>();
    Avaa<TSimpleRekRuutu>(QStringLiteral("OppHenk"));
    ASSERT_NE(Ikkuna(), nullptr);
  }
  void TearDown() override {
    Sulje();
    FPalvelut.reset();
    TTulEditFixture::TearDown();
  }

  // The students' rights of the user's group, read again as the program
  // reads them after a change.
  void Oikeuksin(const QByteArray& Oikeudet) {
    Store().Put(QStringLiteral("groups"), 7, {{2, "testi"}, {1000, FakeDemoRights({{"opphenk", Oikeudet}})}});
    FTalk->Oikeudet()->ReadOikeudet();
    FTalk->Oikeudet()->SignalChange();
  }

  // The register window's request for a window it keeps, shown modally;
  // Kayta acts in it before it is closed.
  template <class T>
  T* AvaaPidetty(const char* Luokka, const char* Nimi, std::function<void(T&)> Kayta = {}) {
    T* ikkuna = nullptr;
    Script.ExpectModal(QString::fromLatin1(Nimi), [&](TCustomForm& f) {
      ikkuna = dynamic_cast<T*>(&f);
      if (ikkuna && Kayta) Kayta(*ikkuna);
      return static_cast<int>(mrCancel);
    });
    TRekAliIkkuna pyynto;
    pyynto.Luokka = QString::fromLatin1(Luokka);
    EXPECT_TRUE(RekRuutuPalvelut().AvaaAliIkkuna(*FOhjain, pyynto));
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(ikkuna, Ikkuna()->PidettyIkkuna<T>());
    return ikkuna;
  }

  std::unique_ptr<TPalvelujenAsennus> FPalvelut;
};

// A grid drawn on the editor's page: an unsaved definition.
void PiirraGrid(TTulEditRuutu& e) {
  e.AddTaulukko->SetDown(true);
  SendMouseDown(e.Pohja, mbLeft, {ssLeft}, 100, 200);
  SendMouseMove(e.Pohja, {ssLeft}, 400, 260);
  SendMouseUp(e.Pohja, mbLeft, {}, 400, 260);
}

TEST_F(RekRuutuAliIkkunatTest, ClosingAsksTheEditorThenTheListWindowAndCancelKeepsTheWindow) {
  TTulEditRuutu* editori = AvaaPidetty<TTulEditRuutu>("TTulEditRuutu", "TulEditRuutu", PiirraGrid);
  ASSERT_NE(editori, nullptr);
  ASSERT_TRUE(editori->Muuttunut());
  TLuetteloTul* lista = AvaaPidetty<TLuetteloTul>(
      "TLuetteloTul", "LuetteloTul", [](TLuetteloTul& l) { l.FTulKursivCheck->SetChecked(true); });
  ASSERT_NE(lista, nullptr);

  const QString editorinKysymys = QStringLiteral("Tallennetaanko tulosteeseen tehdyt muutokset?");
  const QString listanKysymys = QStringLiteral("Tallennetaanko luettelotulosteeseen tehdyt muutokset?");
  struct TTapaus {
    int Editori;  // the editor's answer
    int Lista;    // the list window's answer; 0 not asked
    bool Suljettu;
  };
  const TTapaus tapaukset[] = {
      {IDCANCEL, 0, false},
      {IDNO, IDCANCEL, false},
      {IDNO, IDNO, true},
  };
  TCustomRekRuutu* w = Ikkuna();
  bool poissa = false;
  w->OnDestroy = [&poissa](TObject*) { poissa = true; };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.Editori << "/" << t.Lista);
    Script.ExpectMessage(editorinKysymys, t.Editori);
    if (t.Lista) Script.ExpectMessage(listanKysymys, t.Lista);
    w->Close();
    for (int i = 0; i < 20 && !poissa; ++i) Application->ProcessMessages();
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(poissa, t.Suljettu);
    if (poissa) break;
    EXPECT_TRUE(w->Visible());
    EXPECT_TRUE(editori->Muuttunut()) << "the definition is kept";
  }
  if (poissa) FOhjain = nullptr;
}

TEST_F(RekRuutuAliIkkunatTest, AForcedCloseAndWindowsWithoutChangesAskNothing) {
  AvaaPidetty<TLuetteloTul>("TLuetteloTul", "LuetteloTul");
  AvaaPidetty<TTulEditRuutu>("TTulEditRuutu", "TulEditRuutu");
  TCustomRekRuutu* w = Ikkuna();
  bool kysytty = true;
  w->OnCloseQuery(w, kysytty);
  EXPECT_TRUE(kysytty) << "nothing unsaved";
  // An unsaved list report, and a close the program forces.
  w->PidettyIkkuna<TLuetteloTul>()->FTulKursivCheck->SetChecked(true);
  w->SetForceClose(true);
  bool voi = false;
  w->OnCloseQuery(w, voi);
  EXPECT_TRUE(voi);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
}

TEST_F(RekRuutuAliIkkunatTest, ReloadedRightsReachTheEditorTheListAndTheDistributionWindows) {
  TTulEditRuutu* editori = AvaaPidetty<TTulEditRuutu>("TTulEditRuutu", "TulEditRuutu");
  TLuetteloTul* lista = AvaaPidetty<TLuetteloTul>("TLuetteloTul", "LuetteloTul");
  TJakaumaForm* jakauma = AvaaPidetty<TJakaumaForm>("TJakaumaForm", "JakaumaForm");
  ASSERT_TRUE(editori && lista && jakauma);
  struct TKohta {
    const char* Nimi;
    TMenuItem* Item;
  };
  const TKohta kohdat[] = {
      {"editor: save as (11)", editori->TallennaAs},
      {"editor: delete (12)", editori->PoistaTuloste},
      {"list: save as (11)", lista->FTallennaAs},
      {"list: from files (11)", lista->MnuTiedostosta},
      {"list: delete (12)", lista->FPoista},
      {"list: properties (13)", lista->TulPropMenu},
      {"distribution: properties (13)", jakauma->AsetuksetJakaumaMnu},
  };
  for (const TKohta& k : kohdat) EXPECT_TRUE(k.Item->Enabled()) << k.Nimi;
  // The group keeps reading, printing and the windows, loses the rest.
  Oikeuksin(QByteArray("\x01\x05\x06\x0a\x23", 5));
  for (const TKohta& k : kohdat) EXPECT_FALSE(k.Item->Enabled()) << k.Nimi;
  EXPECT_TRUE(editori->Avaa->Enabled()) << "printing (5) stays";
  // And back.
  Oikeuksin(QByteArray("\x01\x02\x05\x06\x0a\x0b\x0c\x0d\x23", 9));
  for (const TKohta& k : kohdat) EXPECT_TRUE(k.Item->Enabled()) << k.Nimi;
}

// Rights read again while the change history is up reach it at once:
// without right 45 it cannot fetch again.
TEST_F(RekRuutuAliIkkunatTest, ReloadedRightsReachAnOpenChangeHistory) {
  Oikeuksin(QByteArray("\x01\x02\x05\x06\x0a\x0b\x0c\x0d\x23\x2d", 10));
  ASSERT_TRUE(Ikkuna()->RollBackMenu->Enabled());
  bool ennen = false, jalkeen = true;
  Script.ExpectModal(QStringLiteral("Rekisteriin tehdyt muutokset"), [&](TCustomForm& F) {
    auto& f = dynamic_cast<TRollBackForm&>(F);
    ennen = f.HaeNappi->Enabled();
    Oikeuksin(QByteArray("\x01\x02\x05\x06\x0a\x0b\x0c\x0d\x23", 9));
    jalkeen = f.HaeNappi->Enabled();
    return static_cast<int>(mrOk);
  });
  Ikkuna()->RollBackMenu->Click();
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(ennen);
  EXPECT_FALSE(jalkeen);
  EXPECT_FALSE(Ikkuna()->RollBackMenu->Enabled());
}

// A saved field layout: the search dialog of the editor's definition panel
// reads its fields again on its next use, as the window's own dialogs do.
TEST_F(RekRuutuAliIkkunatTest, AChangedFieldLayoutReachesTheEditorsSearchDialog) {
  TTulEditRuutu* editori = AvaaPidetty<TTulEditRuutu>("TTulEditRuutu", "TulEditRuutu");
  ASSERT_TRUE(editori && editori->MaarPaneeli() && editori->TulFile());
  TTulEditPaneeli* paneeli = editori->MaarPaneeli();
  // The panel's search dialog once used, from a footer cell's condition.
  paneeli->SetCell(editori->TulFile()->GetFooter(2)->EditCell(1, 2));
  Script.ExpectModal(QStringLiteral("Solun ehdon määritys"), mrCancel);
  paneeli->FEhto->Click();
  ASSERT_TRUE(Script.Done()) << Script.Report().toStdString();
  THakuRuutu* haku = paneeli->HakuRuutu();
  ASSERT_NE(haku, nullptr);
  haku->SetForceHaeKentat(false);
  RekRuutuPalvelut().AliIkkunaTapahtuma(*FOhjain, TRekAliTapahtuma::KentatMuuttuivat);
  EXPECT_TRUE(haku->ForceHaeKentat());
}

}  // namespace
}  // namespace rekruutualiikkunattest
