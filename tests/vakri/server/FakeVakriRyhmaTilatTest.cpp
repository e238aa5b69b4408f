// The fake server applies a group's lock states and its largest number of
// students, so that what the base-data window sends shows in the model; the
// demo school's stored column layout of the groups panel.
#include <gtest/gtest.h>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "vakri/basedata/PerustietoIkkunaTesti.h"
#include "vakri/basedata/VakriPerustietoListaRyhmat.h"
#include "vakri/grid/VakriRyhmittelyCtrlSarake.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriMuutokset.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

class FakeVakriRyhmaTilatTest : public VakriNakymaPalvelinTest {
 protected:
  TRyhma* Ryhma() {
    for (int i = 0; i < FKoulu->Ryhmat()->Count(); ++i)
      if (auto* r = dynamic_cast<TRyhma*>(VakriOlio(FKoulu->Ryhmat()->Items(i))); r && r->Tyyppi() == vakrityyppi::Ryhma)
        return r;
    return nullptr;
  }
};

TEST_F(FakeVakriRyhmaTilatTest, LockStatesOneAtATime) {
  TRyhma* r = Ryhma();
  ASSERT_NE(r, nullptr);
  struct {
    int32_t Tila;
    bool Kaikilta, Muilta, Oppilailta;
  } tapaukset[] = {{1, true, false, false}, {2, false, true, false}, {3, false, false, true}, {0, false, false, false}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Tila);
    ASSERT_TRUE(FTalk->LukitseOliot(FKoulu->KouluId(), OlioIdxBuf(r), t.Tila));
    VakriUpdateNow();
    EXPECT_EQ(r->Lukittu(), t.Kaikilta);
    EXPECT_EQ(r->LukittuMuutKoulut(), t.Muilta);
    EXPECT_EQ(r->LukittuOppilailta(), t.Oppilailta);
  }
}

TEST_F(FakeVakriRyhmaTilatTest, TheLargestNumberOfStudentsIsKept) {
  TRyhma* r = Ryhma();
  ASSERT_NE(r, nullptr);
  for (int32_t n : {25, 300, 0}) {
    SCOPED_TRACE(n);
    TVakriMuutos m;
    m.SetMuutosIdx(r->Idx());
    m.AddMuutos(102, IntToVarRaw(n));
    ASSERT_TRUE(FTalk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf()));
    VakriUpdateNow();
    EXPECT_EQ(r->MaxOppLkm(), n);
  }
}

// The group's project, responsible teacher, course type, unit and dates as
// the groups panel sends them (an object's index, a text, a date text;
// empty clears).
TEST_F(FakeVakriRyhmaTilatTest, TheGroupsLinksAndUnitAreKept) {
  TRyhma* r = Ryhma();
  ASSERT_NE(r, nullptr);
  ASSERT_GT(FKoulu->Opettajat()->Count(), 0);
  ASSERT_GT(FKoulu->KurssiTyypit()->Count(), 0);
  auto* ope = dynamic_cast<TOpettaja*>(VakriOlio(FKoulu->Opettajat()->Items(0)));
  auto* tyyppi = dynamic_cast<TKurssiTyyppi*>(VakriOlio(FKoulu->KurssiTyypit()->Items(0)));
  TProjekti* projekti = FKoulu->Projektit()->Count() > 0 ? dynamic_cast<TProjekti*>(VakriOlio(FKoulu->Projektit()->Items(0))) : nullptr;
  ASSERT_NE(ope, nullptr);
  ASSERT_NE(tyyppi, nullptr);
  auto laheta = [&](uint8_t Koodi, const QByteArray& Arvo) {
    TVakriMuutos m;
    m.SetMuutosIdx(r->Idx());
    m.AddMuutos(Koodi, Arvo);
    ASSERT_TRUE(FTalk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf()));
    VakriUpdateNow();
  };
  laheta(110, OlioIdxBuf(ope));
  EXPECT_EQ(r->VastuuOpettaja(), ope);
  laheta(110, QByteArray());
  EXPECT_EQ(r->VastuuOpettaja(), nullptr);
  laheta(159, OlioIdxBuf(tyyppi));
  EXPECT_EQ(r->KurssiTyyppi(), tyyppi);
  laheta(168, QByteArray("ov"));
  EXPECT_EQ(r->RyhmanYksikko(), QStringLiteral("ov"));
  // Dates as the panel writes them, kept as day numbers.
  laheta(108, QByteArray("01.08.2026"));
  laheta(113, QByteArray("15.08.2026"));
  EXPECT_EQ(r->VoimassaoloAlk(), static_cast<int32_t>(EncodeDate(2026, 8, 1)));
  EXPECT_EQ(r->IlmLoppuuEHOPS(), static_cast<int32_t>(EncodeDate(2026, 8, 15)));
  laheta(108, QByteArray());
  EXPECT_EQ(r->VoimassaoloAlk(), 0);
  if (projekti) {
    laheta(106, OlioIdxBuf(projekti));
    EXPECT_EQ(r->Projekti(), projekti);
  }
}

// The groups panel's assessment interval is kept on the group; a placement
// type sent to the group lands on every bar of it.
TEST_F(FakeVakriRyhmaTilatTest, AssessmentIntervalAndPlacementTypeOfAGroup) {
  TRyhma* r = Ryhma();
  ASSERT_NE(r, nullptr);
  ASSERT_GT(r->Palkit()->Count(), 0);
  ASSERT_GT(FKoulu->SijoitusTyypit()->Count(), 0);
  auto* tyyppi = dynamic_cast<TSijoitusTyyppi*>(VakriOlio(FKoulu->SijoitusTyypit()->Items(0)));
  ASSERT_NE(tyyppi, nullptr);
  auto laheta = [&](uint8_t Koodi, const QByteArray& Arvo) {
    TVakriMuutos m;
    m.SetMuutosIdx(r->Idx());
    m.AddMuutos(Koodi, Arvo);
    ASSERT_TRUE(FTalk->SaveMuutokset(FKoulu->KouluId(), m.MuutosBuf()));
    VakriUpdateNow();
  };
  laheta(83, QByteArray("2 1/2"));
  EXPECT_EQ(r->RyhmanArviointiVali(), StrToMurto(QStringLiteral("2 1/2")));
  laheta(83, QByteArray("1,5"));
  EXPECT_EQ(r->RyhmanArviointiVali(), StrToMurto(QStringLiteral("1 1/2")));
  laheta(83, QByteArray("0"));
  EXPECT_TRUE(MurtoIsZero(r->RyhmanArviointiVali()));

  laheta(62, OlioIdxBuf(tyyppi));
  for (int i = 0; i < r->Palkit()->Count(); ++i) {
    auto* p = dynamic_cast<TPalkki*>(VakriOlio(r->Palkit()->Items(i)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->PalkinSijoitusTyyppi(), tyyppi) << "bar " << i;
  }
  laheta(62, QByteArray());
  for (int i = 0; i < r->Palkit()->Count(); ++i)
    EXPECT_EQ(dynamic_cast<TPalkki*>(VakriOlio(r->Palkit()->Items(i)))->PalkinSijoitusTyyppi(), nullptr);
}

// The groups panel of the base-data window opens with the layout the demo
// school keeps: a column hidden by default shown, one wider, one hidden.
class VakriDemoSarakkeetTest : public perustietotesti::PerustietoIkkunaTest {};

TEST_F(VakriDemoSarakkeetTest, TheGroupsPanelOpensWithTheStoredLayout) {
  ASSERT_TRUE(f->ValitseTabi(TPerustietoForm::tiRyhmat));
  TRyhmaPerusTietoEdit* p = f->RyhmaPerus();
  ASSERT_NE(p, nullptr);
  TResTiedotCtrl* grid = p->ListaCtrl();
  ASSERT_NE(grid, nullptr);
  auto leveys = [grid](const char* Otsikko) {
    for (int i = 0; i < grid->SarakeCount(); ++i)
      if (grid->Sarake(i)->Caption() == QString::fromUtf8(Otsikko)) return grid->Sarake(i)->Width();
    return -1;
  };
  EXPECT_EQ(leveys("Vastuuopettaja"), 90) << "hidden unless the layout shows it";
  EXPECT_EQ(leveys("Maksimikoko"), 70);
  EXPECT_EQ(leveys("Sijoitustyyppi"), -1) << "hidden by the layout";
  EXPECT_GT(leveys("Opettaja"), 0) << "not in the layout: shown as by default";
}

// The teachers, courses and classes panels open with the widths and the
// hidden columns the demo school keeps for them; a column the layout does
// not name keeps its default.
TEST_F(VakriDemoSarakkeetTest, TheOtherPanelsOpenWithTheirStoredLayouts) {
  const struct {
    int Tabi;
    const char* Otsikko;
    int Leveys;  // 0: shown at any width
  } tapaukset[] = {
      {TPerustietoForm::tiOpettajat, "Opettaja", 170},   {TPerustietoForm::tiOpettajat, "Tuntiopettaja", -1},
      {TPerustietoForm::tiOpettajat, "Lyh.", 0},         {TPerustietoForm::tiKurssit, "Yksikkö", 60},
      {TPerustietoForm::tiKurssit, "Sijoitustyyppi", -1}, {TPerustietoForm::tiKurssit, "Kurssityyppi", 0},
      {TPerustietoForm::tiLuokat, "Selite", 100},        {TPerustietoForm::tiLuokat, "Erityisluokka", 0},
      {TPerustietoForm::tiLuokat, "Luokka-aste", 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Otsikko);
    ASSERT_TRUE(f->ValitseTabi(t.Tabi));
    TCustomPerusTietoEdit* p = f->GetPerusTietoEdit(t.Tabi);
    ASSERT_NE(p, nullptr);
    TResTiedotCtrl* grid = p->ListaCtrl();
    ASSERT_NE(grid, nullptr);
    int leveys = -1;
    for (int i = 0; i < grid->SarakeCount(); ++i)
      if (grid->Sarake(i)->Caption() == QString::fromUtf8(t.Otsikko)) leveys = grid->Sarake(i)->Width();
    if (t.Leveys == 0)
      EXPECT_GT(leveys, 0);
    else
      EXPECT_EQ(leveys, t.Leveys);
  }
}

}  // namespace
