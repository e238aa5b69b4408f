// The grouping window's stored view settings as the bytes the fake
// timetabling server receives, the run-only switches and the info areas.
#include <gtest/gtest.h>

#include "vakri/views/VakriVarit.h"

#include "Utils/SafeStringList.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/model/VakriBase.h"
#include "vakri/trays/RyhFormTestSupport.h"
#include "vakri/trays/TarjotinTestVastaus.h"
#include "vakri/views/VakriInfo.h"
#include "vakri/views/VakriInfoCtrl.h"
#include "vakri/views/VakriInfoPaneelit.h"

namespace {

// The menu string of a window opened on a school without stored settings.
const QByteArray Perus = "110000011110011000010";

QByteArray Muutettu(int Kohta, char Arvo) {
  QByteArray s = Perus;
  s[Kohta - 1] = Arvo;
  return s;
}

TEST_F(RyhFormTest, EachMenuItemSendsItsPositionOfTheMenuString) {
  TRyhForm* f = Avaa();
  EXPECT_EQ(f->RakennaMenuStr(), Perus);
  struct Tapaus {
    const char* Nimi;
    TMenuItem* Kohta;
    TMenuItem* Takaisin;  // the item that restores it (the same one when it toggles)
    int Paikka;
    char Arvo;
  };
  const Tapaus tapaukset[] = {
      {"per-student choices", f->Legot, f->Legot, 1, '0'},
      {"tray duplicates", f->MenuNaytaTuplat, f->MenuNaytaTuplat, 3, '1'},
      {"course-type colour", f->MenuNaytaKurType, f->MenuNaytaEiVari, 4, '1'},
      {"placement-type colour", f->MenuNaytaSijType, f->MenuNaytaEiVari, 4, '2'},
      {"overlaps asked", f->MenuPaallKysy, f->MenuPaallKysy, 5, '1'},
      {"unallocated as a sum", f->OldVakriJaksotusMode, f->OldVakriJaksotusMode, 6, '1'},
      {"bottom panel", f->InfoMenu, f->InfoMenu, 9, '0'},
      {"other period systems", f->PiilotaMuutJJarj, f->PiilotaMuutJJarj, 10, '0'},
      {"other schools", f->PiilotaMuutKoulut, f->PiilotaMuutKoulut, 11, '0'},
      {"other work", f->PiilotaMuuTyo, f->PiilotaMuuTyo, 14, '0'},
      {"reservations", f->PiilotaVaraukset, f->PiilotaVaraukset, 15, '0'},
      {"hours", f->KestoTunnit, f->KestoTuokio, 16, '1'},
      {"weekly hours", f->KestoVvt, f->KestoTuokio, 16, '2'},
      {"empty groups", f->PiilotaTyhjatPalkit, f->PiilotaTyhjatPalkit, 17, '1'},
      {"only counted", f->NaytaVainHuomioitavat, f->NaytaVainHuomioitavat, 18, '1'},
      {"equal widths", f->IdenttisetSarakeLeveydet, f->IdenttisetSarakeLeveydet, 19, '1'},
      {"active rows' sums", f->HuomioiVainKohde, f->HuomioiVainKohde, 20, '0'},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The tray bar items work on the tray tab only.
    const int tabi = t.Paikka == 3 || t.Paikka == 4 ? 1 : 0;
    if (f->GetActiveTab() != tabi) {
      f->RyhmittelyTab->SetTabIndex(tabi);
      f->RyhmittelyTabChange();
    }
    ASSERT_TRUE(t.Kohta->Enabled());
    FServer.ClearRequests();
    t.Kohta->Click();
    std::vector<QByteArray> lahetetyt = Ase3(3);
    ASSERT_EQ(lahetetyt.size(), 1u);
    EXPECT_EQ(lahetetyt[0], Muutettu(t.Paikka, t.Arvo));
    FKoulu->SetRyhmitMenuStr(lahetetyt[0]);
    // The same value again sends nothing.
    FServer.ClearRequests();
    f->TallennaAsetukset(true);
    EXPECT_TRUE(Ase3(3).empty());
    t.Takaisin->Click();
    lahetetyt = Ase3(3);
    ASSERT_EQ(lahetetyt.size(), 1u);
    EXPECT_EQ(lahetetyt[0], Perus);
    FKoulu->SetRyhmitMenuStr(Perus);
  }
  // The switches of the run stay in the school.
  FServer.ClearRequests();
  f->Jaksotus->Click();
  f->PiilotaYhdenLuokan->Click();
  f->PiilotaSijoitetut->Click();
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
  EXPECT_EQ(FKoulu->RyhmitRuntime(), QByteArray("11001011"));
  EXPECT_TRUE(f->JaksotusPaneeli->Visible());
}

TEST_F(RyhFormTest, AShortStoredStringLeavesTheLaterItemsAsDesigned) {
  FKoulu->SetRyhmitMenuStr("001000000000000");
  FKoulu->SetRyhmitRuntime("1");
  TRyhForm* f = Avaa();
  EXPECT_FALSE(f->Legot->Checked());
  EXPECT_TRUE(f->MenuNaytaTuplat->Checked());
  EXPECT_FALSE(f->RajausPaneeli->Visible());
  EXPECT_FALSE(f->RajausPainike->Down());
  EXPECT_FALSE(f->PiilotaVaraukset->Checked());
  // Positions 16 to 21 are missing.
  EXPECT_TRUE(f->KestoTuokio->Checked());
  EXPECT_TRUE(f->HuomioiVainKohde->Checked());
  for (TMenuItem* m : {f->KestoVvt, f->KestoTunnit, f->PiilotaTyhjatPalkit, f->NaytaVainHuomioitavat,
                       f->IdenttisetSarakeLeveydet, f->SijoitaJaksotettaessa})
    EXPECT_FALSE(m->Checked()) << m->Caption().toStdString();
  // The runtime string opened the period allocation view.
  EXPECT_TRUE(f->Jaksotus->Checked());
  EXPECT_TRUE(f->JaksotusPaneeli->Visible());
  EXPECT_FALSE(f->LegoPaneeli->Visible());
  EXPECT_TRUE(FServer.RequestsFor("ASE3").empty());
}

TEST_F(RyhFormTest, InfoAreasSendTheirFlagsAndLayout) {
  FKoulu->SetRyhInfotStr("31,0,200,30,1,150,32,2,-1");
  // The group-row panel's stripes follow the edited colour.
  const TColor vanha = VakriVarit().clRyhEiKohdeText;
  VakriVarit().clRyhEiKohdeText = 0x123456;
  TRyhForm* f = Avaa();
  VakriVarit().clRyhEiKohdeText = vanha;
  EXPECT_EQ(f->PalkkiInfoGrid()->Raitavari(), TColor(0x123456));
  TInfoCtrl* info = f->InfoArea();
  ASSERT_EQ(info->InfoAreasCount(), 6);
  // Stored places; a hidden one; those missing from the layout hidden at their default place.
  EXPECT_EQ(info->InfoArea(0)->Panel(), f->PalkkiInfoGrid());
  EXPECT_EQ(info->InfoArea(1)->Panel(), f->OppInfoPanel());
  EXPECT_EQ(info->InfoArea(2)->Panel(), f->OptVvtInfoPanel());
  EXPECT_FALSE(info->InfoArea(2)->Visible());
  EXPECT_TRUE(info->InfoArea(0)->Visible());
  for (int i = 3; i < 6; ++i) EXPECT_FALSE(info->InfoArea(i)->Visible()) << i;
  EXPECT_EQ(info->InfoArea(5)->Panel(), f->OpeTunInfoPanel());

  // The teacher load's teaching-only switch has its own position (11):
  // the week hours' switch keeps 10.
  f->OptVvtInfoPanel()->SetVainOpetus(true);
  f->VkoTunInfoPanel()->SetMyosSijoitukset(false);
  f->OptVvtInfoPanel()->SetMyosNollat(true);
  FServer.ClearRequests();
  f->TallennaInfoAsetukset();
  std::vector<QByteArray> liput = Ase3(11);
  ASSERT_EQ(liput.size(), 1u);
  EXPECT_EQ(liput[0], QByteArray("100000000010"));
  FKoulu->SetRyhInfotMenuStr(liput[0]);
  FServer.ClearRequests();
  f->TallennaInfoAsetukset();
  EXPECT_TRUE(Ase3(11).empty());
  // Read back into a new window both switches come back apart.
  FKoulu->SetRyhInfotMenuStr("000000000101");
  TRyhForm* g = Avaa();
  EXPECT_TRUE(g->VkoTunInfoPanel()->MyosSijoitukset());
  EXPECT_FALSE(g->OptVvtInfoPanel()->VainOpetus());

  // The layout goes on every call, unchanged or not.
  FServer.ClearRequests();
  f->TallennaInfoSijainnit();
  f->TallennaInfoSijainnit();
  std::vector<QByteArray> asettelut = Ase3(5);
  ASSERT_EQ(asettelut.size(), 2u);
  const QList<QByteArray> osat = asettelut[0].split(',');
  ASSERT_EQ(osat.size(), 18);
  EXPECT_EQ(osat[0], "31");
  EXPECT_EQ(osat[1], "0");
  EXPECT_EQ(osat[6], "32");
  EXPECT_EQ(osat[8], "-1");
  EXPECT_EQ(asettelut[1], asettelut[0]);
}

TEST_F(RyhFormTest, ARefusedSettingIsTold) {
  TRyhForm* f = Avaa();
  FServer.SetHandler("ASE3", [](const TFakeVakriRequest&, TFakeVakriServer&) {
    return TFakeVakriReply::Of(QByteArray("Ei oikeutta asetuksiin"));
  });
  TTarjotinKysymys k;
  TarjotinVastaa(FScript, QStringLiteral("Tallennus epäonnistui"), TTarjotinNappi::Ok, -1, &k);
  f->PiilotaVaraukset->Click();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(k.Viesti, QStringLiteral("Ei oikeutta asetuksiin"));
  EXPECT_EQ(FKoulu->RyhmitMenuStr(), QByteArray());
}

}  // namespace
