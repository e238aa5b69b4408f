// The placement summary and the other-work preview panels.
#include <gtest/gtest.h>

#include <memory>

#include "vakri/engines/KetjuKoulu.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/InfoTestit.h"
#include "vakri/views/VakriInfoPaneelit.h"

namespace {

TEST(VakriInfoSijoittelu, UncountedChainsAddAGreyColumnOfAllTotals) {
  KetjuKoulu f;
  TPalkki* opetus = f.Ketju({f.Ryhmat[0]}, SkMurto(10), f.J1);
  opetus->AddResurssi(f.Ope[0]);
  KetjuKoulu::Aseta(opetus, f.J1, 1, 480, 75);
  TSijoitusTyyppi* eiLaske = f.K->CreateSijoitustyyppi(QStringLiteral("Ei laajuuksiin"), QStringLiteral("EL"));
  eiLaske->SetLasketaanLaajuuksiin(false);
  TPalkki* varaus = f.K->CreateVaraus(eiLaske);
  varaus->SetVvt(SkMurto(2));
  varaus->AddResurssi(f.Ope[0]);
  KetjuKoulu::Aseta(varaus, f.J1, 2, 480, 75);
  f.K->HandleChanges();
  auto k1 = UusiKetju(opetus);
  auto k2 = UusiKetju(varaus);

  TSijoitteluInfoPanel p;
  p.SetKoulu(f.K);
  p.FillData();
  // Without a target and period: "-"; without chains no second column.
  EXPECT_EQ(InfoRivi(p, 0), (QStringList{"Valittu resurssi", "-"}));
  EXPECT_EQ(InfoRivi(p, 1), (QStringList{"Valittu jakso", "-"}));
  EXPECT_EQ(p.ColCount(), 2);
  EXPECT_EQ(p.RowCount(), 7);

  TSafeTList ketjut;
  ketjut.Add(k1.get());
  p.SetKohde(f.Ope[0]);
  p.SetJakso(f.J1);
  p.SetSijoitukset(&ketjut);
  p.FillData();
  EXPECT_EQ(InfoRivi(p, 0), (QStringList{"Valittu resurssi", f.Ope[0]->LongCaption()}));
  EXPECT_EQ(InfoRivi(p, 2), (QStringList{"Sijoitettu yhteensä", "10"}));
  EXPECT_EQ(p.ColCount(), 2);

  ketjut.Add(k2.get());
  p.SetSijoitukset(&ketjut);
  p.FillData();
  EXPECT_EQ(InfoRivi(p, 2), (QStringList{"Sijoitettu yhteensä", "10", "(12)"}));
  EXPECT_EQ(InfoRivi(p, 3), (QStringList{" - Opetuksen osuus", "10", "(10)"}));
  EXPECT_EQ(InfoRivi(p, 4), (QStringList{" - Tehtävien osuus", "0"}));
  EXPECT_EQ(InfoRivi(p, 5), (QStringList{" - Varauksien osuus", "0", "(2)"}));
  EXPECT_EQ(p.GetText(6, 0), QStringLiteral("Sijoitettu tuntimäärä:"));
  EXPECT_EQ(p.CellColor(2, 2, 0), TColor(0x808080));
  EXPECT_EQ(p.GetRaitaVari(2), TColor(0x808080));

  // The other schools' row only when the school shows all schools.
  f.K->SetJulkinenKaikkiKoulut(true);
  p.FillData();
  EXPECT_EQ(p.RowCount(), 8);
  EXPECT_EQ(InfoRivi(p, 6).first(), QStringLiteral("Muista kouluista"));
  EXPECT_EQ(p.GetText(7, 0), QStringLiteral("Sijoitettu tuntimäärä:"));
}

struct MuuTyoKoulu : KetjuKoulu {
  TRyhma* A = nullptr;
  TRyhma* B = nullptr;
  MuuTyoKoulu() {
    // Group B's course counts other work by 4/3.
    TKurssiTyyppi* tyyppi = K->CreateKurssityyppi(QStringLiteral("Raskas"));
    tyyppi->SetOheisTyoKerroin(SkMurto(4, 3));
    Kurssit[1]->SetKurssiTyyppi(tyyppi);
    A = Ryhmat[0];
    B = Ryhmat[1];
  }
};

TEST(VakriInfoSijoittelu, PreviewRowsPerTeacherAndTheirCommonWorkload) {
  MuuTyoKoulu f;
  const int muutoksia = f.K->ChangeList()->Count();
  TMuuTyoCreateInfoPanel p;
  p.SetKoulu(f.K);
  p.SetNimi(QStringLiteral("Kerhon ohjaus"));
  p.SetKesto(SkMurto(3, 2));  // 90 minutes
  p.OnGetRyhmaAndOpettaja = [&](TObject* Olio, TRyhma*& Ryh, TOpettaja*& Ope) -> TVakriBaseClass* {
    Ryh = static_cast<TRyhma*>(Olio);
    Ope = static_cast<TOpettaja*>(Ryh == f.A ? f.Ope[0] : f.Ope[1]);
    return nullptr;
  };
  TSafeTList oliot;
  oliot.Add(VakriItem(f.A));
  oliot.Add(VakriItem(f.B));
  p.SetValitutOliot(&oliot);
  p.FillData();
  ASSERT_EQ(p.RowCount(), 3);
  EXPECT_EQ(InfoRivi(p, 0), (QStringList{"Opettaja", "Muun tehtävän nimi", "Työmäärä"}));
  EXPECT_EQ(p.GetText(1, 0), f.Ope[0]->Caption());
  // The task under each object's course, as the scratch group names it.
  EXPECT_EQ(p.GetText(1, 1), f.Kurssit[0]->Tunnistus() + QStringLiteral(".Kerhon ohjaus"));
  EXPECT_EQ(p.GetText(2, 1), f.Kurssit[1]->Tunnistus() + QStringLiteral(".Kerhon ohjaus"));
  // An other task does not take its course's type (B's 4/3 counts only for
  // teaching groups): both rows are 90 minutes.
  EXPECT_EQ(p.GetText(1, 2), p.GetText(2, 2));
  EXPECT_EQ(p.Tyomaara(), p.GetText(1, 2));
  EXPECT_EQ(p.TyomaaraYhteensa(), 180);

  // One object twice: the common text: the common text.
  oliot.Delete(1);
  oliot.Add(VakriItem(f.A));
  p.SetValitutOliot(&oliot);
  p.FillData();
  EXPECT_EQ(p.TyomaaraYhteensa(), 180);
  EXPECT_EQ(p.Tyomaara(), p.GetText(1, 2));
  EXPECT_FALSE(p.Tyomaara().isEmpty());

  // The scratch group and bar stay out of the school and its change list.
  EXPECT_EQ(f.K->Palkit()->IndexOf(VakriItem(p.PalkkiTemp())), -1);
  EXPECT_EQ(p.MuuTyoTemp()->Idx(), 0u);
  EXPECT_EQ(p.PalkkiTemp()->Idx(), 0u);
  EXPECT_EQ(f.K->ChangeList()->Count(), muutoksia);
  EXPECT_EQ(f.K->ChangeList()->IndexOf(VakriItem(p.MuuTyoTemp())), -1);

  // Rows that differ: the task type counts per student and B has one more.
  TKurssiTyyppi* oppilaittain = f.K->CreateKurssityyppi(QStringLiteral("Oppilaittain"));
  oppilaittain->SetOheisTyoKerroin(SkMurto(1));
  oppilaittain->SetLahiopetusPerOv(SkMurto(1));
  oppilaittain->SetOheistyoPerOppilas(SkMurto(1, 9));
  p.SetKurssiTyyppi(oppilaittain);
  p.SetOppilaatMoodi(2);
  f.B->AddOppResurssi(f.Opp[23]);
  oliot.Clear();
  oliot.Add(VakriItem(f.A));
  oliot.Add(VakriItem(f.B));
  p.SetValitutOliot(&oliot);
  p.FillData();
  EXPECT_NE(p.GetText(1, 2), p.GetText(2, 2));
  EXPECT_EQ(p.Tyomaara(), QStringLiteral("(useita)"));
  EXPECT_GT(p.TyomaaraYhteensa(), 180);
}

TEST(VakriInfoSijoittelu, PreviewWithoutObjectsOrTeacher) {
  MuuTyoKoulu f;
  TMuuTyoCreateInfoPanel p;
  p.SetKoulu(f.K);
  p.SetKesto(SkMurto(1));
  p.FillData();
  EXPECT_EQ(p.RowCount(), 0);  // no resolver: nothing at all
  p.OnGetRyhmaAndOpettaja = [](TObject*, TRyhma*&, TOpettaja*&) -> TVakriBaseClass* { return nullptr; };
  p.FillData();
  EXPECT_EQ(p.RowCount(), 1);
  EXPECT_EQ(p.Tyomaara(), QString());
  EXPECT_EQ(p.TyomaaraYhteensa(), 0);
  // With a default teacher and the dialog's group, students of the group.
  p.SetDefaultOpettaja(static_cast<TOpettaja*>(f.Ope[2]));
  p.SetRyhma(f.A);
  p.SetOppilaatMoodi(2);
  p.FillData();
  ASSERT_EQ(p.RowCount(), 2);
  EXPECT_EQ(p.GetText(1, 0), f.Ope[2]->Caption());
  EXPECT_EQ(p.TyomaaraYhteensa(), 60);
  EXPECT_EQ(p.MuuTyoTemp()->OppResurssit()->Count(), f.A->OppResurssit()->Count());
  EXPECT_EQ(p.MuuTyoTemp()->Kurssi(), f.A->Kurssi());
  // A class becomes the scratch group's named sub-group; nothing of it is
  // announced to the school.
  const int muutoksia = f.K->ChangeList()->Count();
  p.SetRyhma(f.Lk7A);
  p.FillData();
  EXPECT_EQ(p.MuuTyoTemp()->NimetytRyhmat()->IndexOf(VakriItem(f.Lk7A)), 0);
  EXPECT_EQ(p.MuuTyoTemp()->OppResurssit()->Count(), 12);
  EXPECT_EQ(f.K->ChangeList()->Count(), muutoksia);
  p.SetRyhma(f.A);
  // An empty name is one blank; the copy computes the same.
  p.SetNimi(QString());
  EXPECT_EQ(p.Nimi(), QStringLiteral(" "));
  std::unique_ptr<TCustomInfoPanel> kopio(p.Kloonaa(nullptr));
  kopio->FillData();
  EXPECT_EQ(static_cast<TMuuTyoCreateInfoPanel*>(kopio.get())->TyomaaraYhteensa(), 60);
}

}  // namespace
