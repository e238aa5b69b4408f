/*
 * Tests single columns that describe bars, groups and students, using a small school built by hand
 * in each test. A column is added to the fixture's grid and then asked directly for its text, sort
 * value, colour, hint or sum. Sums are taken over the grid's rows, so objects must be added as
 * rows before a sum is read, while texts can be asked for objects that are not rows.
 */
#include <gtest/gtest.h>

#include "Utils/murto.h"
#include "vakri/grid/RyhCtrlTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPalkit.h"
#include "vakri/infogrids/VakriMuutRyhCtrlResSarakkeet.h"
#include "vakri/infogrids/VakriMuutRyhCtrlRyhmat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriVarit.h"

namespace palkkisaraketest {

using namespace ::ryhctrltest;

namespace {

class PalkkiSarakeTest : public RyhCtrlFixture {
 protected:
  // The colour table is loaded here because the double-choice test compares against VakriVarit().
  PalkkiSarakeTest() {
    LataaVarit(nullptr, true);
    grid->SetKoulu(&koulu);
  }
  TRyhma* Ryhma(const QString& Nimi) {
    return koulu.CreateRyhma(vakrityyppi::Ryhma, nullptr, Nimi, QString());
  }
  // Start is in minutes from midnight and Kesto is a length in minutes. With the defaults the bar
  // has day 0 and counts as unplaced.
  TPalkki* Palkki(TRyhma* R, int Paiva = 0, int Alkaa = 0, int Kesto = 0) {
    TPalkki* p = koulu.CreatePalkki(R);
    p->SetPaiva(static_cast<uint16_t>(Paiva));
    p->SetAlkaa(static_cast<uint16_t>(Alkaa));
    p->SetMinuutteja(Kesto);
    return p;
  }
  TResurssi* Resurssi(uint8_t Tyyppi, const QString& Nimi) {
    return koulu.CreateResurssi(Tyyppi, 0, Nimi, Nimi, QString(), Nimi, QString(), QString(), QString());
  }
  TVakriKoulu koulu;
};

TEST_F(PalkkiSarakeTest, PlacementSortsByDayStartAndEndAndTrayBarsAreItalicGrey) {
  auto* s = new TPalkinSijoitusSarake;
  grid->AddSarake(s, QStringLiteral("Sijoitus"), 120);
  TRyhma* g = Ryhma(QStringLiteral("G"));
  TPalkki* ma = Palkki(g, 1, 8 * 60, 90);
  TPalkki* maMyoh = Palkki(g, 1, 8 * 60, 120);
  TPalkki* ti = Palkki(g, 2, 7 * 60, 45);
  TPalkki* tarjotin = Palkki(g);
  TTarjotin* t = koulu.CreateTarjotin(QStringLiteral("T"));
  tarjotin->SetTarjotin(t);
  TPalkki* irrallinen = Palkki(g);

  // The sort value packs day, start and end into decimal digits: 1 * 100000000 + 480 * 10000 +
  // 570. The end is start plus length, 480 + 90. The 120-minute bar gives 104800600, and Tuesday's
  // begins with 2, so it sorts after both despite its earlier start.
  EXPECT_EQ(s->GetIntSisalto(ma), 104800570) << "day 1, 0480, 0570";
  EXPECT_LT(s->GetIntSisalto(ma), s->GetIntSisalto(maMyoh));
  EXPECT_LT(s->GetIntSisalto(maMyoh), s->GetIntSisalto(ti));
  EXPECT_EQ(s->GetInfo(ma), QStringLiteral("Ma 08:00 - 09:30"));
  EXPECT_TRUE(s->FontStyle(ma).Empty());

  EXPECT_EQ(s->GetInfo(tarjotin), QStringLiteral("Tarjotinpalkki"));
  EXPECT_EQ(s->GetIntSisalto(tarjotin), 0);
  EXPECT_TRUE(s->FontStyle(tarjotin).Contains(fsItalic));
  grid->AddOlio(tarjotin);
  EXPECT_EQ(s->TekstiVari(tarjotin), clGrayText);
  // Marking the tray changes the text of bars already in it, without touching the bar.
  t->SetOpintojaksoTarjotin(true);
  EXPECT_EQ(s->GetInfo(tarjotin), QStringLiteral("Opintojaksossa"));

  EXPECT_TRUE(s->GetInfo(irrallinen).isEmpty()) << "unplaced without a tray";
  EXPECT_EQ(s->GetIntSisalto(irrallinen), 0);
}

TEST_F(PalkkiSarakeTest, DurationSumIsEmptyForMixedUnitsAndSkipsZeroLengthPeriods) {
  auto* s = new TPalkinTuntiSarake;
  grid->AddSarake(s, QStringLiteral("Kesto"), 80);
  TRyhma* g = Ryhma(QStringLiteral("G"));
  TPalkki* viikko1 = Palkki(g);
  viikko1->SetVvt(MakeMurto(2, 1, true));
  TPalkki* viikko2 = Palkki(g);
  viikko2->SetVvt(MakeMurto(3, 2, true));
  grid->AddOlio(viikko1);
  grid->AddOlio(viikko2);
  EXPECT_EQ(s->GetInfo(viikko1), QStringLiteral("2"));
  // 2 + 3/2 = 3.5, written with the Finnish decimal comma.
  EXPECT_EQ(s->LaskeSumma(), QStringLiteral("3,5"));

  // A contact-teaching bar without a period counts hours: no common sum.
  TPalkki* tunnit = Palkki(Ryhma(QStringLiteral("L")));
  tunnit->SetIsLahiopetus(true);
  tunnit->SetVvt(MakeMurto(10, 1, true));
  ASSERT_TRUE(tunnit->IsLahiopetus());
  grid->AddOlio(tunnit);
  EXPECT_EQ(s->GetInfo(tunnit), QStringLiteral("10 h"));
  // Weekly units and hours cannot be added, so a single bar in hours blanks the whole sum.
  EXPECT_TRUE(s->LaskeSumma().isEmpty());

  // A bar in a period of zero computed length is silver and not summed.
  TJaksoJarj* jj = koulu.CreateJaksoJarj(QStringLiteral("JJ"));
  TJakso* nolla = koulu.CreateJakso(jj, QStringLiteral("J0"), 0, 0);
  ASSERT_FALSE(MurtoIsPositive(nolla->LaskennallinenPituus()));
  TPalkki* jaksossa = Palkki(g);
  jaksossa->SetVvt(MakeMurto(4, 1, true));
  jaksossa->SetJakso(nolla);
  EXPECT_EQ(s->TekstiVari(jaksossa), TColor(0xC0C0C0));
  // Rows 0 and 1 are overwritten and Clear(2) drops the rows from index 2 on, which removes the
  // bar in hours. The remaining lengths are 2 and 4, and the sum of 2 shows that the bar in the
  // zero-length period is left out.
  grid->AddOlio(viikko1, 0);
  grid->AddOlio(jaksossa, 1);
  grid->Clear(2);
  EXPECT_EQ(s->LaskeSumma(), QStringLiteral("2"));
}

TEST_F(PalkkiSarakeTest, ResourcesDifferingBetweenBarsShowTheMarkerInGrey) {
  auto* s = new TRyhmaOpeSarake;
  grid->AddSarake(s, QStringLiteral("Opettaja"), 120);
  EXPECT_EQ(s->OlioTyyppi(), 2);
  EXPECT_TRUE(s->MultiSelect());
  EXPECT_TRUE(s->MassaMuokattava());
  TResurssi* a = Resurssi(vakrityyppi::Opettaja, QStringLiteral("AA"));
  TResurssi* b = Resurssi(vakrityyppi::Opettaja, QStringLiteral("BB"));
  // Both bars carry the same teacher, so the group shows one name and needs no forced hint.
  TRyhma* sama = Ryhma(QStringLiteral("S"));
  Palkki(sama)->AddResurssi(a);
  Palkki(sama)->AddResurssi(a);
  TRyhma* eri = Ryhma(QStringLiteral("E"));
  Palkki(eri)->AddResurssi(a);
  Palkki(eri)->AddResurssi(b);
  grid->AddOlio(sama);
  grid->AddOlio(eri);

  EXPECT_EQ(s->GetInfo(sama), QStringLiteral("AA"));
  EXPECT_FALSE(s->AlwaysShowHint(sama));
  EXPECT_EQ(s->GetInfo(eri), QStringLiteral("(useita)"));
  EXPECT_TRUE(s->AlwaysShowHint(eri));
  EXPECT_TRUE(s->HintText(eri).contains(QStringLiteral("Ryhmältä löytyy tunteja, joille on merkitty eri resurssit.")));
  EXPECT_EQ(s->TekstiVari(eri), clGray);
  // A bar without a teacher beside one with a teacher: the marker follows.
  TRyhma* tyhja = Ryhma(QStringLiteral("T"));
  Palkki(tyhja)->AddResurssi(b);
  Palkki(tyhja);
  // One distinct teacher plus an empty bar keeps the name and adds a suffix; the grey marker is
  // kept for teachers that differ.
  EXPECT_EQ(s->GetInfo(tyhja), QStringLiteral("BB (tyhjiä)"));
  EXPECT_TRUE(s->HintText(tyhja).contains(QStringLiteral("jolle ei ole merkitty resurssia ollenkaan.")));
  EXPECT_NE(s->TekstiVari(tyhja), clGray);

  // The caller owns the returned list, hence the unique_ptr. Each teacher is listed once, although
  // AA is on several bars.
  std::unique_ptr<TSafeStringList> v(s->GetVaihtoehdot());
  ASSERT_EQ(v->Count(), 2);
  EXPECT_EQ(v->Strings(0), QStringLiteral("AA"));
  EXPECT_EQ(v->Strings(1), QStringLiteral("BB"));
}

TEST_F(PalkkiSarakeTest, StudentInTwoSelectedBarsGroupsShowsBothInTheDoubleChoiceColour) {
  auto* s = new TOppRyhmassaSarake;
  grid->AddSarake(s, QStringLiteral("Ryhmässä"), 120);
  TResurssi* opp = Resurssi(vakrityyppi::Oppilas, QStringLiteral("O1"));
  TRyhma* g1 = Ryhma(QStringLiteral("G1"));
  TRyhma* g2 = Ryhma(QStringLiteral("G2"));
  TRyhma* g3 = Ryhma(QStringLiteral("G3"));
  g1->AddOppResurssi(opp);
  g2->AddOppResurssi(opp);
  TPalkki* p1 = Palkki(g1);
  TPalkki* p2 = Palkki(g2);
  TPalkki* p3 = Palkki(g3);
  grid->AddOlio(opp);
  TSafeTList valitut;
  // The student is in G1 and G2 but not in G3, so of the bars p1 and p3 only p1 contributes to the
  // text.
  valitut.Add(VakriItem(p1));
  valitut.Add(VakriItem(p3));
  grid->SetSelectedAliOlio(&valitut);
  EXPECT_EQ(s->GetInfo(opp), p1->SingleCaption());
  // RyhmaLkm takes no object, so it is read right after GetInfo has handled the student in
  // question.
  EXPECT_EQ(s->RyhmaLkm(), 1);
  EXPECT_NE(s->TekstiVari(opp), VakriVarit().clRyhTuplaValinta);

  // The bar is added to the list after the grid received it, and the column sees it without
  // another SetSelectedAliOlio. The grid therefore reads the test's own list.
  valitut.Add(VakriItem(p2));
  const QString t = s->GetInfo(opp);
  EXPECT_EQ(t, p1->SingleCaption() + QLatin1Char('/') + p2->SingleCaption());
  EXPECT_EQ(s->RyhmaLkm(), 2);
  EXPECT_EQ(s->TekstiVari(opp), VakriVarit().clRyhTuplaValinta);
  // The list is a local variable, so the grid must let go of it before the test returns.
  grid->SetSelectedAliOlio(nullptr);
}

TEST_F(PalkkiSarakeTest, GroupStudentCountHasNoSumRowAndWarnsOverTheMaximum) {
  auto* s = new TRyhmaOppLkmSarake;
  grid->AddSarake(s, QStringLiteral("Opiskelijoita"), 60);
  EXPECT_FALSE(s->ShowSumma());
  EXPECT_TRUE(s->SummaHint().isEmpty());
  TRyhma* g = Ryhma(QStringLiteral("G"));
  TPalkki* p = Palkki(g);
  for (int i = 0; i < 3; ++i) g->AddOppResurssi(Resurssi(vakrityyppi::Oppilas, QStringLiteral("S%1").arg(i)));
  // Three students against a maximum of two puts the group over the limit, which turns the count
  // red and adds the hint.
  g->SetMaxOppLkm(2);
  EXPECT_EQ(s->GetIntSisalto(g), 3);
  EXPECT_EQ(s->GetIntSisalto(p), 3) << "a bar row counts its group";
  EXPECT_EQ(s->TekstiVari(g), clRed);
  EXPECT_TRUE(s->HintText(g).contains(QStringLiteral("Ryhmän maksimikoko on 2 ja opiskelijamäärä nyt 3")));
  // A maximum of 0 means no limit; otherwise three students would still exceed it and stay red.
  g->SetMaxOppLkm(0);
  EXPECT_NE(s->TekstiVari(g), clRed);
}

}  // namespace

}  // namespace palkkisaraketest
