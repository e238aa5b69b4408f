// The grouping window as a whole: what it builds when shown, its menus,
// the start-up fields of an opener and the life cycle.
#include <gtest/gtest.h>

#include "Utils/SafeStringList.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/trays/RyhFormTestSupport.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/views/VakriInfoCtrl.h"

namespace {

QStringList Kuvatekstit(TMenuItem* M) {
  QStringList l;
  for (int i = 0; i < M->Count(); ++i) l << StripHotkey(M->Items(i)->Caption());
  return l;
}

TEST_F(RyhFormTest, OpensOnTheFirstClassWithItsGroupsTheViewsAndTheInfoAreas) {
  TRyhForm* f = Avaa();
  EXPECT_TRUE(f->InitDone());
  EXPECT_EQ(f->Tag(), 7);
  EXPECT_TRUE(f->Caption().startsWith(QStringLiteral("Ryhmittely")));
  EXPECT_EQ(f->RyhmittelyTab->Tabs()->Strings(0), QStringLiteral("Ryhmittely"));
  EXPECT_EQ(f->RyhmittelyTab->Tabs()->Strings(1), QStringLiteral("Kurssitarjotin"));
  EXPECT_EQ(f->GetActiveTab(), 0);
  ASSERT_EQ(f->LajiCombo->Items()->Count(), 6);
  EXPECT_EQ(f->LajiCombo->Items()->Strings(2), QStringLiteral("Opetustilat"));
  // Classes come first; the first class is shown and orders the grid.
  EXPECT_EQ(f->LajiCombo->ItemIndex(), 0);
  auto* eka = static_cast<TVakriBaseClass*>(FKoulu->Luokat()->Items(0));
  EXPECT_EQ(f->NimiCombo->Text(), eka->LongCaption());
  EXPECT_EQ(f->NimiCombo->Items()->Count(), FKoulu->Luokat()->Count());
  ASSERT_EQ(f->Kohteet()->Count(), 1);
  EXPECT_EQ(f->Kohteet()->Items(0), eka);
  EXPECT_GT(f->RyhCtrl()->Oliot()->Count(), 0);
  EXPECT_EQ(static_cast<TVakriBaseClass*>(f->RyhCtrl()->IndexLuokka()), eka);
  // The lego view has the class's column; the views follow the grid.
  ASSERT_EQ(f->LegoCtrl()->SarakeCount(), 1);
  EXPECT_EQ(f->LegoCtrl()->Leader(), f->RyhCtrl());
  EXPECT_EQ(f->JaksCtrl()->Leader(), f->RyhCtrl());
  EXPECT_TRUE(f->LegoPaneeli->Visible());
  EXPECT_FALSE(f->JaksotusPaneeli->Visible());
  // The period is the school's current one, also in the selector.
  EXPECT_EQ(f->Jakso(), FKoulu->CurrentJakso());
  EXPECT_EQ(f->JaksoValinta()->Jakso(), f->Jakso());
  EXPECT_EQ(f->NaytettavaJakso(), 0u);
  EXPECT_EQ(f->NaytettavaTyyppi(), -1);
  // Six info areas below; the auxiliary panel closed.
  EXPECT_EQ(f->InfoArea()->InfoAreasCount(), 6);
  EXPECT_EQ(f->ApuPaneeli->Width(), 0);
  EXPECT_TRUE(f->RajausPainike->Down());

  TMenuItem* paa = f->MainMenu()->Items();
  const QStringList omat = Kuvatekstit(paa).mid(0, 6);
  EXPECT_EQ(omat, QStringList({"Toiminnot", "Lisätoiminnot", "Näytä", "Asetukset", "Tulosteet", "Etsi"}));
  EXPECT_EQ(Kuvatekstit(f->MenuNayta).first(), QStringLiteral("Opiskelijakohtaiset valinnat"));
  EXPECT_EQ(f->MenuNayta->Items(f->MenuNayta->Count() - 1), f->ValitseSarakkeetMenu);
  EXPECT_EQ(f->ValitseSarakkeetMenu->Caption(), QStringLiteral("Valitse näkyvät sarakkeeet..."));
  EXPECT_EQ(f->TarjotinAakkosta->Caption(), QStringLiteral("Järjestä kurssitarjottimen palkkien ryhmät..."));
  EXPECT_EQ(f->TarjotinAakkostaBySTyyppi->Tag(), 21);
  EXPECT_EQ(f->Legot->ShortCut(), ShortCut(VK_F7, {}));
  EXPECT_TRUE(f->PiilotaMuutKoulut->Checked());
  EXPECT_FALSE(f->MenuNaytaOpe->Enabled());
  EXPECT_TRUE(f->KestoTuokio->Checked());
  // Shown the window sent nothing.
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
}

TEST_F(RyhFormTest, StartUpFieldsChooseTheTabKindAndPeriod) {
  struct Tapaus {
    const char* Nimi;
    int Tabi;
    int Tyyppi;
    int OdotettuTabi;
    int OdotettuLaji;
  };
  const Tapaus tapaukset[] = {
      {"tray tab", 1, -1, 1, 0},
      {"other value keeps tab 0", 2, -1, 0, 0},
      {"students", 0, 5, 0, 5},
      {"teachers", 0, 1, 0, 1},
  };
  TJaksoJarj* jj = FKoulu->CurrentJaksoJarj();
  ASSERT_NE(jj, nullptr);
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TRyhForm* f = Avaa([&](TRyhForm* F) {
      F->FActiveTab = t.Tabi;
      F->SetNaytettavaTyyppi(t.Tyyppi);
      // A period system as the object to show: no period of its own.
      F->SetNaytettavaJakso(OlioIdx(jj));
    });
    EXPECT_EQ(f->GetActiveTab(), t.OdotettuTabi);
    EXPECT_EQ(f->LajiCombo->ItemIndex(), t.OdotettuLaji);
    EXPECT_EQ(f->TarjotinPaneeli->Visible(), t.OdotettuTabi == 1);
    EXPECT_EQ(f->JaksoJarj(), jj);
    EXPECT_EQ(f->Jakso(), nullptr);
    ASSERT_GT(f->Kohteet()->Count(), 0);
    EXPECT_EQ(f->LajinOliot(-1)->IndexOf(f->Kohteet()->Items(0)) >= 0, true);
    f->Close();
    Application->ProcessMessages();
  }
}

}  // namespace
