// The grouping window as a whole: what it builds when shown, its menus,
// the start-up fields of an opener and the life cycle.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "Utils/SafeStringList.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlTunnit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/infogrids/VakriMuutRyhCtrlJaksotus.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriJaksoValintaCtrl.h"
#include "vakri/trays/RyhFormTestSupport.h"
#include "vakri/trays/VakriRyhmittelyKoneCtrl.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "support/TestSupport.h"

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
  // The three grids' headers draw the sort arrow.
  for (TCustomRyhCtrl* g : {static_cast<TCustomRyhCtrl*>(f->RyhCtrl()), static_cast<TCustomRyhCtrl*>(f->LegoCtrl()),
                            static_cast<TCustomRyhCtrl*>(f->JaksCtrl())}) {
    ASSERT_NE(g->Header(), nullptr);
    EXPECT_NE(g->Header()->Images(), nullptr);
  }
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
  EXPECT_EQ(f->ValitseSarakkeetMenu->Caption(), QStringLiteral("Valitse näkyvät sarakkeet..."));
  EXPECT_EQ(f->TarjotinAakkosta->Caption(), QStringLiteral("Järjestä kurssitarjottimen palkkien ryhmät..."));
  EXPECT_EQ(f->TarjotinAakkostaBySTyyppi->Tag(), 21);
  EXPECT_EQ(f->Legot->ShortCut(), ShortCut(VK_F7, {}));
  EXPECT_TRUE(f->PiilotaMuutKoulut->Checked());
  EXPECT_FALSE(f->MenuNaytaOpe->Enabled());
  EXPECT_TRUE(f->KestoTuokio->Checked());
  // Shown the window sent nothing.
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
}

// Without a period of its own the window matches no period of another
// school.
TEST_F(RyhFormTest, WithoutAPeriodNoOtherSchoolsPeriodIsFound) {
  TRyhForm* f = Avaa();
  ASSERT_NE(f->Jakso(), nullptr);
  EXPECT_NE(f->FindJakso(FKoulu), 0u);
  TJakso* jakso = f->Jakso();
  // A window opened from the new-window menu is told the period and no object.
  ASSERT_NE(f->UusiMenu(), nullptr);
  ASSERT_TRUE(f->UusiMenu()->OnBeforeIkkunatNew);
  f->UusiMenu()->OnBeforeIkkunatNew(f->UusiMenu());
  EXPECT_EQ(f->UusiMenu()->NaytettavaJakso(), OlioIdx(jakso));
  EXPECT_EQ(f->UusiMenu()->NaytettavaOlio(), 0u);
  f->AsetaJakso(nullptr, f->Jakso()->JaksoJarj(), true);
  ASSERT_EQ(f->Jakso(), nullptr);
  EXPECT_EQ(f->FindJakso(FKoulu), 0u);
  f->UusiMenu()->OnBeforeIkkunatNew(f->UusiMenu());
  EXPECT_EQ(f->UusiMenu()->NaytettavaJakso(), 0u) << "not the period system";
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


// The window at its design size, whatever the test screen.
void Suunniteltu(TRyhForm* F) {
  F->SetWindowState(wsNormal);
  F->SetBounds(0, 0, 1200, 800);
}

// The grid's column of that caption.
TRyhSarake* Sarake(TRyhCtrl* Ctrl, const QString& Caption) {
  for (int i = 0; i < Ctrl->SarakeCount(); ++i)
    if (Ctrl->Sarake(i)->Caption() == Caption) return Ctrl->Sarake(i);
  return nullptr;
}

TEST_F(RyhFormTest, TheDemoSchoolShowsPlacedAndUnplacedHoursStaffAndItsRotatingScheme) {
  TRyhForm* f = Avaa(Suunniteltu);
  ASSERT_GT(f->RyhCtrl()->Oliot()->Count(), 0);
  // Every period of the demo school had no length: its hours counted as
  // exam weeks, and these two columns stayed empty.
  for (const char* nimi : {"Sijoittamatta", "Sijoitettu"}) {
    SCOPED_TRACE(nimi);
    TRyhSarake* s = Sarake(f->RyhCtrl(), QString::fromUtf8(nimi));
    ASSERT_NE(s, nullptr);
    int taytetyt = 0;
    for (int i = 0; i < f->RyhCtrl()->Oliot()->Count(); ++i)
      if (!s->GetStrSisalto(static_cast<TObject*>(f->RyhCtrl()->Oliot()->Items(i))).isEmpty()) ++taytetyt;
    EXPECT_GT(taytetyt, 0);
  }
  // Staff and other resources have groups to show; the school has a
  // rotating scheme and groups holding its positions.
  EXPECT_TRUE(FKoulu->IsKiertoTuntiKaavioToimintoKaytossa());
  for (int laji : {3, 4}) {
    SCOPED_TRACE(laji);
    f->LajiCombo->SetItemIndex(laji);
    f->LajiComboChange();
    EXPECT_GT(f->Kohteet()->Count(), 0);
    EXPECT_GT(f->RyhCtrl()->Oliot()->Count(), 0) << f->NimiCombo->Text().toStdString();
  }
  int positiolla = 0;
  for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i)
    if (static_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i)))->KiertoTuntiPositio()) ++positiolla;
  EXPECT_GE(positiolla, 2);
  f->AsetuksetMenuClick();
  EXPECT_TRUE(f->SijoitaJaksotettaessa->Visible());
  // The tray of its period shows the numbered tray bars.
  f->LajiCombo->SetItemIndex(0);
  f->LajiComboChange();
  auto* tarjotin = static_cast<TTarjotin*>(VakriOlio(FKoulu->Tarjottimet()->Items(0)));
  f->AsetaJakso(tarjotin->Jakso(), nullptr, false);
  f->RyhmittelyTab->SetTabIndex(1);
  f->RyhmittelyTabChange();
  f->RyhKone()->SetValittuTarjotin(tarjotin);
  f->PaivitaTarjotin();
  int numeroidut = 0;
  for (TPalkkiKetju* k : f->RyhKone()->Ketjut())
    if (k->OrigPalkki() && k->OrigPalkki()->Tarjotin() && !k->OrigPalkki()->JohtoNumero().isEmpty()) ++numeroidut;
  EXPECT_GE(numeroidut, 4);
}

TEST_F(RyhFormTest, MenusFollowTheUsersRights) {
  ASSERT_GT(FKoulu->Tarjottimet()->Count(), 0);
  for (bool oikeus : {false, true}) {
    SCOPED_TRACE(oikeus);
    FSaaMuuttaa = oikeus;
    TRyhForm* f = Avaa();
    EXPECT_EQ(f->YhdistaSamat->Enabled(), oikeus);
    EXPECT_EQ(f->MenuPaalllekkaisyydet->Enabled(), oikeus);
    f->TulosteetMenu->Click();
    for (int i = 0; i < f->TulosteetMenu->Count(); ++i)
      EXPECT_EQ(f->TulosteetMenu->Items(i)->Enabled(), oikeus) << f->TulosteetMenu->Items(i)->Caption().toStdString();
    f->Close();
    Application->ProcessMessages();
  }
}

TEST_F(RyhFormTest, SplittingInTwoOpensTheAuxiliaryPanelWithTheGroupsStudents) {
  TRyhForm* f = Avaa(Suunniteltu);
  TPalkkiKetju* ketju = nullptr;
  for (int i = 0; i < f->RyhCtrl()->Oliot()->Count() && !ketju; ++i) {
    auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(f->RyhCtrl()->Oliot()->Items(i)));
    if (k && k->JaksoPalkki(f->Jakso(), true)) ketju = k;
  }
  ASSERT_NE(ketju, nullptr);
  f->RyhCtrl()->SetSelectedOlio(ketju);
  TSafeTList valitut;
  valitut.Add(ketju);
  f->RyhCtrl()->SetValitutOliot(&valitut);
  ASSERT_NE(f->RyhCtrl()->MenuJaaKahteen(), nullptr);
  f->RyhCtrl()->MenuJaaKahteen()->Click();
  ASSERT_NE(f->ApuListaCtrl(), nullptr);
  EXPECT_GT(f->ApuPaneeli->Width(), 0);
  EXPECT_EQ(f->ApuListaCtrl()->Oliot()->Count(), ketju->OrigPalkki()->OppCount(false, false));
  // The top bar and the menus wait for the panel.
  EXPECT_TRUE(f->ToiminnotLocked());
  EXPECT_FALSE(f->YlaPanel->Enabled());
  f->Hylkaa->Click();
  EXPECT_FALSE(f->ToiminnotLocked());
  EXPECT_TRUE(f->YlaPanel->Enabled());
  // "Hylkää" closes the panel and ends the grid's mode.
  EXPECT_EQ(f->ApuPaneeli->Width(), 0);
  EXPECT_EQ(f->RyhCtrl()->Moodi(), ryhNormaali);
  EXPECT_EQ(f->KurCtrl->Tabs()->Count(), 0);
}

TEST_F(RyhFormTest, ThreeViewsShareTheWidth) {
  FKoulu->SetRyhmitRuntime("1");
  TRyhForm* f = Avaa(Suunniteltu);
  ASSERT_EQ(f->Width(), 1200);
  ASSERT_TRUE(f->LegoPaneeli->Visible());
  ASSERT_TRUE(f->JaksotusPaneeli->Visible());
  ASSERT_TRUE(f->RyhPaneeli->Visible());
  // Laid out afresh, as after a view change.
  f->ValNakyvatClick(f->Legot);
  f->ValNakyvatClick(f->Legot);
  const int c = f->LegoCtrl()->SarakeWidth();
  ASSERT_GT(c, 0);
  ASSERT_LT(c, 400);
  // The choice view takes its columns' width; the period view at most a
  // third of what is left.
  EXPECT_EQ(f->LegoPaneeli->Width(), c);
  EXPECT_LE(f->JaksotusPaneeli->Width(), (1200 - c) / 3);
  EXPECT_GT(f->JaksotusPaneeli->Width(), 0);
}

// The window as a person sees it at 96 dpi on the demo school, with the
// period allocation view and the info areas: kept as checks of its layout
// and of chosen pixels.
TEST_F(RyhFormTest, RenderedWindowShowsItsParts) {
  FKoulu->SetRyhmitRuntime("1");
  TRyhForm* f = Avaa(Suunniteltu);
  TBitmap kuva;
  f->PaintTo(kuva);
  const QImage img = kuva.ToImage();
  img.save(testsupport::RenderPath(QStringLiteral("ryhmittelyikkuna.png")));
  ASSERT_EQ(img.width(), f->ClientWidth());
  // By the control's own type: windowed controls map their points their own way.
  auto ikkunaan = [f](auto* C, int X, int Y) { return f->ScreenToClient(C->ClientToScreen(TPoint(X, Y))); };
  // Dark pixels (text, lines, pictures) in a rectangle of a control.
  auto tummia = [&](auto* C, int X, int Y, int W, int H) {
    int n = 0;
    for (int y = Y; y < Y + H; ++y)
      for (int x = X; x < X + W; ++x) {
        const TPoint p = ikkunaan(C, x, y);
        if (p.X < 0 || p.Y < 0 || p.X >= img.width() || p.Y >= img.height()) continue;
        if (qGray(img.pixel(p.X, p.Y)) < 128) ++n;
      }
    return n;
  };
  // The top bar, the tabs with the restriction panel, the views side by
  // side and the info areas at the bottom.
  EXPECT_EQ(f->YlaPanel->Top(), 0);
  EXPECT_EQ(f->YlaPanel->Height(), 30);
  EXPECT_EQ(f->RajausPaneeli->Height(), 42);
  EXPECT_EQ(ikkunaan(f->RajausPaneeli, 0, f->RajausPaneeli->Height()).Y, ikkunaan(f->Pohjat, 0, 0).Y);
  EXPECT_EQ(f->InfoPanel()->Height(), 128);
  EXPECT_EQ(ikkunaan(f->InfoPanel(), 0, f->InfoPanel()->Height()).Y,
            ikkunaan(f->RyhmittelyPaneeli, 0, f->RyhmittelyPaneeli->Height()).Y);
  EXPECT_LT(ikkunaan(f->LegoPaneeli, 0, 0).X, ikkunaan(f->JaksotusPaneeli, 0, 0).X);
  EXPECT_LT(ikkunaan(f->JaksotusPaneeli, 0, 0).X, ikkunaan(f->RyhPaneeli, 0, 0).X);
  // The period selector ends 28 pixels from the right; the restriction
  // button beyond it shows its picture.
  EXPECT_EQ(f->YlaPanel->ClientWidth() - (f->JaksoValinta()->Left() + f->JaksoValinta()->Width()), 28);
  EXPECT_EQ(f->YlaPanel->ClientWidth() - (f->RajausPainike->Left() + f->RajausPainike->Width()), 3);
  EXPECT_GT(tummia(f->RajausPainike, 3, 3, f->RajausPainike->Width() - 6, f->RajausPainike->Height() - 6), 10);
  // Unplaced and placed hours are written in their columns.
  TRyhCtrl* g = f->RyhCtrl();
  for (const char* nimi : {"Sijoittamatta", "Sijoitettu"}) {
    SCOPED_TRACE(nimi);
    TRyhSarake* s = Sarake(g, QString::fromUtf8(nimi));
    ASSERT_NE(s, nullptr);
    EXPECT_GT(tummia(g, s->Left() - g->ScrollPlus() + 2, g->PiirtoRect().Top + 1, s->Width() - 4, 200), 20);
  }
  // The period view has one column per period of the system and the
  // window's period shaded.
  EXPECT_EQ(f->JaksCtrl()->JaksotCount(), f->JaksoJarj()->JaksotCount());
}


// The grid follows the demo school's stored layout: the course types,
// hidden by default, are shown, 90 pixels against the class column's
// default 50 before the grid fits its columns to the window.
TEST_F(RyhFormTest, TheGridOpensWithTheSchoolsStoredLayout) {
  TRyhForm* f = Avaa();
  TRyhCtrl* g = f->RyhCtrl();
  ASSERT_NE(g, nullptr);
  int tyypit = -1, luokat = -1;
  for (int i = 0; i < g->SarakeCount(); ++i) {
    if (g->Sarake(i)->Nro() == 1011) tyypit = g->Sarake(i)->Width();
    if (g->Sarake(i)->Nro() == 1001) luokat = g->Sarake(i)->Width();
  }
  ASSERT_GT(tyypit, 0);
  ASSERT_GT(luokat, 0);
  EXPECT_NEAR(static_cast<double>(tyypit) / luokat, 90.0 / 50.0, 0.1);
}

}  // namespace
