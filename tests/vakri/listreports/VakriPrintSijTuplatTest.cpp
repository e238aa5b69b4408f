/*
 * Checks the report of double bookings: which placements count as colliding, how a pair is laid
 * out in the grid, and which pairs are left out when other schools or an imported file are
 * involved. The layout tests place bars with Tunti, build the report through Tuplat and read the
 * main grid, closing the report afterwards. The filter tests skip the grid and ask
 * TulostetaankoPari about two bars directly. Times are minutes from midnight, so 480 is 8:00.
 */
#include "vakri/listreports/VakriPrintSijTuplat.h"

#include <gtest/gtest.h>

#include "Utils/utils.h"
#include "vakri/listreports/TuntiRaporttiKoulu.h"

namespace {

class SijTuplatTest : public TuntiRaporttiTest {
 protected:
  // Aseta runs after the period, type and objects are set but before Rakenna lays out the grid, so
  // a test can still change a setting there. The caller closes the returned report.
  TVakriSijoitusTuplatTuloste* Tuplat(std::initializer_list<TVakriBaseClass*> Oliot, int Tyyppi,
                                      const std::function<void(TVakriSijoitusTuplatTuloste&)>& Aseta = {}) {
    auto* r = Valmista(new TVakriSijoitusTuplatTuloste());
    r->SetJakso(S.J1);
    r->SetTulostettavaTyyppi(Tyyppi);
    for (TVakriBaseClass* o : Oliot) r->KaikkiOliot()->Add(VakriItem(o));
    if (Aseta) Aseta(*r);
    Rakenna(r);
    return r;
  }
  // The "Ryhmä" column's texts of the rows after each heading.
  static QStringList Ryhmat(TTulostusGrid* G, int Sarake) {
    QStringList l;
    for (int r = 0; r < G->RowCount(); ++r)
      if (TTulostusCell* c = G->FindCell(r, Sarake, 0); c && c->BorderBits() == 0 && !c->Text().isEmpty()) l << c->Text();
    return l;
  }
};

// Teacher OPE0 on Mondays of J1: the pairs that collide and those that do
// not. The one-week test is off, so the period column comes first.
TEST_F(SijTuplatTest, OnlyPlacementsSharingADateAndTimeCollide) {
  // Each case gives two bars by start and length, whether they are moved to different weeks, and
  // whether a pair is expected. In the first case 480 + 120 ends at 600, just where the other
  // starts, so no minute is shared; in the third, 500 to 530 lies within 480 to 600.
  struct Tapaus {
    const char* Nimi;
    int Alkaa1, Kesto1, Alkaa2, Kesto2;
    bool EriViikot;
    bool Pari;
  } tapaukset[] = {
      {"ends 600, starts 600", 480, 120, 600, 60, false, false},
      {"identical spans", 480, 120, 480, 120, false, true},
      {"inside", 480, 120, 500, 30, false, true},
      {"same time, different weeks", 480, 120, 480, 120, true, false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TPalkki* a = Tunti(S.Ryhmat[0], S.J1, 1, t.Alkaa1, t.Kesto1, {S.Ope[0]});
    TPalkki* b = Tunti(S.Ryhmat[1], S.J1, 1, t.Alkaa2, t.Kesto2, {S.Ope[0]});
    // One bar keeps only its first date and the other only its last. Weekday and time still agree,
    // but no date is shared, provided the period has at least two such Mondays.
    if (t.EriViikot) {
      a->Paivat = {a->Paivat.front()};
      b->Paivat = {b->Paivat.back()};
    }
    TVakriSijoitusTuplatTuloste* r = Tuplat({S.Ope[0]}, vakrityyppi::Opettaja);
    TTulostusGrid* g = r->MainGrid();
    // The teacher's name heads the pairs found, so it appears once when there is a pair and not at
    // all otherwise.
    EXPECT_EQ(Rivit(g, S.Ope[0]->LongCaption()).size(), t.Pari ? 1u : 0u);
    r->Close();
    // The school lives on through the loop, so both bars are taken off their Monday; left there,
    // they would collide with the bars of the next case.
    a->SetPaiva(0);
    b->SetPaiva(0);
    S.K->HandleChanges();
  }
}

// The spans are 480 to 600 and 540 to 660, so the shared part is 540 to 600, different from either
// bar's own span. The bar with one date is created second, which shows that its place on the first
// row comes from the number of dates and not from the order of creation.
TEST_F(SijTuplatTest, APairPrintsTheSharedSpanWithTheFewerDatesFirst) {
  TPalkki* monta = Tunti(S.Ryhmat[0], S.J1, 1, 480, 120, {S.Ope[0]});
  TPalkki* yksi = Tunti(S.Ryhmat[1], S.J1, 1, 540, 120, {S.Ope[0]});
  // The date is taken from the other bar, which guarantees one common date while leaving this bar
  // with fewer.
  yksi->Paivat = {monta->Paivat.front()};
  TVakriSijoitusTuplatTuloste* r = Tuplat({S.Ope[0]}, vakrityyppi::Opettaja, [](TVakriSijoitusTuplatTuloste& R) { R.SetVarjosta(true); });
  TTulostusGrid* g = r->MainGrid();
  // Heading, column headings, then the two rows.
  EXPECT_EQ(Teksti(g, 0, 0), S.Ope[0]->LongCaption());
  EXPECT_EQ(Teksti(g, 1, 0), QStringLiteral("Jakso"));
  EXPECT_EQ(Teksti(g, 1, 4), QStringLiteral("Ryhmä"));
  EXPECT_EQ(g->FindCell(1, 4, 0)->BorderBits(), 4);
  EXPECT_EQ(Teksti(g, 2, 0), S.J1->Caption());
  EXPECT_EQ(Teksti(g, 2, 2), MinutesToText(540, QStringLiteral(":"), true)) << "the later start";
  EXPECT_EQ(Teksti(g, 2, 3), MinutesToText(600, QStringLiteral(":"), true)) << "the earlier end";
  EXPECT_EQ(Teksti(g, 2, 4), yksi->SingleCaption()) << "fewer dates first";
  EXPECT_EQ(Teksti(g, 3, 4), monta->SingleCaption());
  // The period, day and time are common to the pair and stand on its first row only.
  EXPECT_TRUE(Teksti(g, 3, 0).isEmpty() && Teksti(g, 3, 1).isEmpty() && Teksti(g, 3, 2).isEmpty());
  EXPECT_EQ(g->FindCell(2, 4, 0)->BackColor(), 0xFFEBCC) << "the first pair shaded";
  EXPECT_EQ(g->FindCell(3, 4, 0)->BackColor(), 0xFFEBCC) << "both rows alike";
  r->Close();
}

TEST_F(SijTuplatTest, AClassPrintsEachStudentUnderTheirOwnHeading) {
  // Students 0-7 (group 0) and 3-10 (group 1), all of 7A, meet twice on Monday.
  Tunti(S.Ryhmat[0], S.J1, 1, 480, 90, {});
  // Neither bar has a teacher, so the students are what the two have in common.
  Tunti(S.Ryhmat[1], S.J1, 1, 480, 90, {});
  TVakriSijoitusTuplatTuloste* r = Tuplat({S.Lk7A}, vakrityyppi::Luokka);
  TTulostusGrid* g = r->MainGrid();
  for (size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(static_cast<int>(i));
    // Students 3 to 7 sit in both groups, five in all. The loop goes on to student 11, who is in
    // neither, to show that classmates without a collision get no heading.
    const bool molemmissa = i >= 3 && i <= 7;
    EXPECT_EQ(Rivit(g, S.Opp[i]->LongCaption()).size(), molemmissa ? 1u : 0u);
  }
  EXPECT_EQ(Teksti(r->Taulu()->HeaderGrid(), 0, 0), r->Caption() + QStringLiteral(", opiskelijat"));
  r->Close();
}

// With other schools searched, two bars of one chain whose group lies in a
// study-module tray are never reported against each other.
TEST_F(SijTuplatTest, AStudyModuleChainsBarsAreNotAPairWhenOtherSchoolsAreSearched) {
  struct Tapaus {
    const char* Nimi;
    bool MuutKoulut;
    bool Opintojakso;
    bool Tulostetaan;
  } tapaukset[] = {{"own school only", false, true, true},
                   {"other schools, study-module tray", true, true, false},
                   {"other schools, an ordinary tray", true, false, true}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TTarjotin* tarjotin = S.K->CreateTarjotin(QStringLiteral("T"));
    tarjotin->SetJakso(S.J1);
    tarjotin->SetOpintojaksoTarjotin(t.Opintojakso);
    TPalkki* a = S.Ryhmat[0]->CreatePalkki();
    TPalkki* b = S.Ryhmat[1]->CreatePalkki();
    a->SetTarjotin(tarjotin);
    // The chain is linked by hand in both directions, with a as its head. Only the head is given
    // the tray, and the pair is asked about with the later bar first.
    a->KetjuNext = b;
    b->KetjuPrev = a;
    KetjuKoulu::Aseta(a, S.J1, 1, 480, 45);
    S.K->HandleChanges();
    TVakriSijoitusTuplatTuloste r;
    r.SetKoulu(S.K);
    r.SetTulostaMuutKoulut(t.MuutKoulut);
    EXPECT_EQ(r.TulostetaankoPari(b, a), t.Tulostetaan);
    // The group's bar leaves the tray so that the next case can put a new bar of the same group
    // into its own tray.
    a->SetTarjotin(nullptr);
  }
}

// The file report: only the pairs with exactly one placement of the own
// school, whatever the saved "own school only" said.
TEST_F(SijTuplatTest, TheFileReportKeepsOnlyPairsWithTheOwnSchool) {
  TVakriTuoTiedostoTuplatTuloste r(QStringLiteral("Tiedoston tuonti"), QString());
  r.SetKoulu(S.K);
  TVakriKoulu toinen;
  // Two bars from each school cover the combinations: own with other passes in either order, while
  // two of the own or two of the other school do not.
  TPalkki* oma1 = Tunti(S.Ryhmat[0], S.J1, 1, 480, 45, {});
  TPalkki* oma2 = Tunti(S.Ryhmat[1], S.J1, 1, 480, 45, {});
  TPalkki* muu1 = toinen.CreatePalkki(nullptr);
  TPalkki* muu2 = toinen.CreatePalkki(nullptr);
  EXPECT_TRUE(r.TulostetaankoPari(oma1, muu1));
  EXPECT_TRUE(r.TulostetaankoPari(muu1, oma2));
  EXPECT_FALSE(r.TulostetaankoPari(oma1, oma2)) << "within the own school";
  EXPECT_FALSE(r.TulostetaankoPari(muu1, muu2)) << "between two other schools";
  EXPECT_EQ(r.Caption(), QStringLiteral("Tiedoston tuonti - Päällekkäisyydet sijoittelussa"));
  EXPECT_EQ(r.TyhjaSivuInfo(), QStringLiteral("Tiedostosta ei löytynyt yhtään päällekkäisyyttä muiden tiedostojen "
                                              "sijoitusten kanssa."));
  // The objects to check are those of five lists put together, beginning with the students. The
  // returned pointer owns the list.
  std::unique_ptr<TSafeTList> kohteet = r.TarkistettavatKohteet();
  EXPECT_EQ(kohteet->Count(), S.K->Oppilaat()->Count() + S.K->Opettajat()->Count() + S.K->Henkilokunta()->Count() +
                                  S.K->Huoneet()->Count() + S.K->MuutResurssit()->Count());
  EXPECT_EQ(kohteet->Items(0), S.K->Oppilaat()->Items(0)) << "students first";
}

}  // namespace
