/*
 * Checks which choices a course tray lets a student make, how the tray builds its captions and
 * lists its bars, and how rotating lesson schemes match bars to their slots. TarjotinTest sets up
 * a new school with one tray, one course and one student for a test; its helpers hang groups and
 * bars on the tray, and most tests pass those groups to CheckMuutosSallittuHoplossa. An empty
 * string there means the change is allowed, and a refusal starts with an ERR code. The statements
 * of a test share the same tray, so limits set early stay in force until they are set again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "platform/Zlib.h"
#include "vakri/model/VakriBase.h"

namespace {

// T, Kurssi and Opp are plain pointers to objects created through K. The fixture does not delete
// them, so none of them may be used once K is gone.
class TarjotinTest : public ::testing::Test {
 protected:
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 100;
  TTarjotin* T = nullptr;
  TKurssi* Kurssi = nullptr;
  TOppilas* Opp = nullptr;

  void SetUp() override {
    // Hands out 100, 101 and so on when the school numbers its new objects. Creating an object
    // does not call for this here; the slot checksum test triggers it through HandleUudetOliot.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    T = K->CreateTarjotin(QStringLiteral("Syksyn tarjotin"));
    // Both visibility flags are switched on so that the checks get past ERR1, the refusal that the
    // lock test brings about by switching the first one off.
    T->SetNakyyHoplossa(true);
    T->SetNakyyHoplossaMuut(true);
    // With 0 here a second group in the same chain gives ERR5 before the number of choices is
    // looked at, so 1 lets the other limits show.
    T->SetMaxTuplia(1);
    Kurssi = K->CreateKurssi(0, QStringLiteral("K"), QStringLiteral("Kurssi"), QStringLiteral("K"));
    // Bars without weekly hours of their own count with these 2 hours, both in the weekly-hours
    // ceiling and in the order of the tray's bars.
    Kurssi->SetVvt(MakeMurto(2, 1, true));
    Opp = Oppilas(QStringLiteral("#1_A/A"), QStringLiteral("A"));
  }

  // The identifier is passed a second time as the name. The abbreviation matters to the tests: a
  // student whose abbreviation is EXT counts as coming from outside. The downcast relies on the
  // type code given in the same call.
  TOppilas* Oppilas(const QString& tunnus, const QString& lyhenne) {
    return static_cast<TOppilas*>(K->CreateResurssi(vakrityyppi::Oppilas, 0, tunnus, tunnus, QString(), lyhenne,
                                                    QString(), QString(), QString()));
  }
  TRyhma* Ryhma(const QString& nimi, TKurssi* kurssi) {
    return K->CreateRyhma(vakrityyppi::Ryhma, kurssi, nimi, QString());
  }
  // A chain head of the tray with a group of its own course.
  TPalkki* Ketju(const QString& nimi, TKurssi* kurssi) {
    TPalkki* p = K->CreatePalkki(Ryhma(nimi, kurssi));
    p->SetTarjotin(T);
    return p;
  }
  // Links the two bars in both directions but sets no tray on the new one; it belongs to the tray
  // through its chain head. Call it with the last bar of a chain, as an existing KetjuNext would
  // be overwritten.
  TPalkki* Jatka(TPalkki* edellinen, const QString& nimi, TKurssi* kurssi) {
    TPalkki* p = K->CreatePalkki(Ryhma(nimi, kurssi));
    edellinen->KetjuNext = p;
    p->KetjuPrev = edellinen;
    return p;
  }
};

// The study-module flag overrides the stored limits when they are read: 0 doubles reads as 1, 3
// choices as 0, and the double-course ban as permission.
TEST_F(TarjotinTest, StudyModuleTrayHasFixedLimits) {
  T->SetMaxTuplia(0);
  T->SetMaxValintoja(3);
  T->SetMaxValintojaMuut(2);
  T->SetMaxValintojaVvt(MakeMurto(5, 1, true));
  EXPECT_EQ(T->MaxTuplia(), 0);
  EXPECT_EQ(T->MaxValintoja(), 3);
  EXPECT_FALSE(T->SalliKurssiTuplaValinta());
  T->SetOpintojaksoTarjotin(true);
  EXPECT_EQ(T->MaxTuplia(), 1);
  EXPECT_EQ(T->MaxValintoja(), 0);
  EXPECT_EQ(T->MaxValintojaMuut(), 0);
  EXPECT_EQ(T->MaxValintojaVvt(), MurtoEmpty());
  EXPECT_TRUE(T->SalliKurssiTuplaValinta());
  // The limits never refuse anything in a study-module tray.
  for (int i = 0; i < 5; ++i) Ketju(QStringLiteral("G%1").arg(i), Kurssi)->Ryhma()->AddOppResurssi(Opp);
  // This is a sixth group of a course the student already has five times. With the flag off, the
  // stored limit of 3 choices and the ban on a second group of a course would both stand against
  // it.
  TRyhma* uusi = Ketju(QStringLiteral("U"), Kurssi)->Ryhma();
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(uusi, Opp, vaAddValinta, true, ttTarkistaRyhmaJaTarjotinRajaukset),
            QString());
}

// Registration is open when the result is empty. A start or end of 0 sets no limit on that side.
TEST_F(TarjotinTest, RegistrationTime) {
  const TDateTime paiva = EncodeDate(2025, 5, 31);
  struct Case {
    TDateTime Alkaa, Loppuu, Nyt;
    const char* Tulos;
  };
  // An end without a time lasts the whole day: 31 May at 23:59 is still open and the next midnight
  // gives ERR3. An end with a time closes at that very minute, so with 16:00 the value 15:59
  // passes and 16:00 is refused. The time is added to the message when the limit has one.
  const Case cases[] = {
      {0, 0, paiva, ""},
      {0, paiva, paiva + EncodeTime(23, 59, 0, 0), ""},
      {0, paiva, paiva + 1, "ERR3 31.05.2025"},
      {0, paiva + EncodeTime(16, 0, 0, 0), paiva + EncodeTime(15, 59, 0, 0), ""},
      {0, paiva + EncodeTime(16, 0, 0, 0), paiva + EncodeTime(16, 0, 0, 0), "ERR3 31.05.2025 ERR_KLO 16:00"},
      {paiva + 1, 0, paiva, "ERR2 01.06.2025"},
      {paiva + EncodeTime(8, 30, 0, 0), paiva + 3, paiva, "ERR2 31.05.2025 ERR_KLO 08:30"},
      {paiva, paiva + 3, paiva + 2.5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tulos);
    T->SetIlmAlkaa(c.Alkaa);
    T->SetIlmLoppuu(c.Loppuu);
    EXPECT_EQ(T->IlmoittautuminenSallittu(c.Nyt, false), QString::fromUtf8(c.Tulos));
    // Other schools' students have their own times, here unset.
    EXPECT_EQ(T->IlmoittautuminenSallittu(c.Nyt, true), QString());
  }
  // The own students' times still hold the last row of the table, which shows that the two sets of
  // times are kept apart.
  T->SetIlmLoppuuMuut(paiva);
  EXPECT_EQ(T->IlmoittautuminenLoppuu(true), paiva);
  EXPECT_EQ(T->IlmoittautuminenSallittu(paiva + 1, true), QStringLiteral("ERR3 31.05.2025"));
}

TEST_F(TarjotinTest, ChoiceLimitsWeeklyHoursAndFullGroups) {
  T->SetMaxValintoja(3);
  for (int i = 0; i < 3; ++i) Ketju(QStringLiteral("G%1").arg(i), Kurssi)->Ryhma()->AddOppResurssi(Opp);
  TRyhma* uusi = Ketju(QStringLiteral("U"), Kurssi)->Ryhma();
  // The false says that the change is not made by the student. That matters because the student
  // already holds three groups of this course, which would raise ERR8 on the student's own path.
  auto tarkista = [&](TVakriValintaAction a) {
    return T->CheckMuutosSallittuHoplossa(uusi, Opp, a, false, ttTarkistaRyhmaJaTarjotinRajaukset);
  };
  EXPECT_EQ(tarkista(vaAddValinta), QStringLiteral("ERR4"));
  // 3 x 2 + 2 weekly hours go over 7.5: the ceiling's text replaces ERR4.
  T->SetMaxValintojaVvt(MakeMurto(15, 2, true));
  EXPECT_EQ(tarkista(vaAddValinta), QStringLiteral("ERR9 ") + MurtoToFloatText(MakeMurto(15, 2, true), 2));
  // A full group replaces both.
  uusi->SetMaxOppLkm(1);
  // Another student takes the single place, so the group is full before Opp is checked against it.
  uusi->AddOppResurssi(Oppilas(QStringLiteral("#2_B/B"), QStringLiteral("B")));
  EXPECT_EQ(tarkista(vaAddValinta), QStringLiteral("ERR6"));
  // Taking a choice away is never refused by the limits.
  EXPECT_EQ(tarkista(vaDelValinta), QString());
  // Within the limits nothing is refused; a nil student is not checked.
  T->SetMaxValintoja(4);
  // Both limits are inclusive: three choices and a new one make exactly 4, and 3 x 2 + 2 hours
  // make exactly 8.
  T->SetMaxValintojaVvt(MakeMurto(8, 1, true));
  // The value 0 lifts the size limit, since the group still holds the other student and is no
  // longer reported as full.
  uusi->SetMaxOppLkm(0);
  EXPECT_EQ(tarkista(vaAddValinta), QString());
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(uusi, nullptr, vaAddValinta, false, ttTarkistaRyhmaJaTarjotinRajaukset),
            QString());
  // The other-tray form names the tray.
  T->SetMaxValintoja(3);
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(uusi, Opp, vaAddValinta, false, ttTarkistaVainTarjotinRajaukset),
            QStringLiteral("ERR4 OTHER_TRAY_NAME Syksyn tarjotin"));
  // Outside students use their own ceiling.
  TOppilas* ulko = Oppilas(QStringLiteral("#9_X/X"), QStringLiteral("EXT"));
  ASSERT_TRUE(ulko->IsUlkopuolinen());
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(uusi, ulko, vaAddValinta, false, ttTarkistaRyhmaJaTarjotinRajaukset),
            QString());
}

// Follows the order of the checks: ERR5 for a second group in the same chain, then ERR8 for a
// second group of the same course, and ERR4 for the number of choices after both.
TEST_F(TarjotinTest, DoubleChoiceInOneSlotAndSameCourseTwice) {
  T->SetMaxTuplia(0);
  T->SetMaxValintoja(1);
  TPalkki* h = Ketju(QStringLiteral("A"), Kurssi);
  h->Ryhma()->AddOppResurssi(Opp);
  // A separate course keeps the same-course rule out of the way, so the same chain is the reason
  // for ERR5.
  TKurssi* toinen = K->CreateKurssi(0, QStringLiteral("K2"), QStringLiteral("Toinen"), QStringLiteral("K2"));
  TRyhma* samaKetju = Jatka(h, QStringLiteral("B"), toinen)->Ryhma();
  // ERR5 ends the check before the choice count is looked at.
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(samaKetju, Opp, vaAddValinta, false, ttTarkistaRyhmaJaTarjotinRajaukset),
            QStringLiteral("ERR5"));
  // With one double allowed the check goes on to the count: one choice held plus the new one
  // exceeds the limit of 1.
  T->SetMaxTuplia(1);
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(samaKetju, Opp, vaAddValinta, false, ttTarkistaRyhmaJaTarjotinRajaukset),
            QStringLiteral("ERR4"));
  // The student makes the change: a second group of the same course.
  TRyhma* samaKurssi = Ketju(QStringLiteral("C"), Kurssi)->Ryhma();
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(samaKurssi, Opp, vaAddValinta, true, ttTarkistaRyhmaJaTarjotinRajaukset),
            QStringLiteral("ERR8"));
  T->SetSalliKurssiTuplaValinta(true);
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(samaKurssi, Opp, vaAddValinta, true, ttTarkistaRyhmaJaTarjotinRajaukset),
            QStringLiteral("ERR4"));
}

// The refusals are stacked one on another to show which wins: a full lock hides the students'
// lock, and an invisible tray hides both.
TEST_F(TarjotinTest, VisibilityAndLocksRefuseAlsoRemovals) {
  TRyhma* g = Ketju(QStringLiteral("A"), Kurssi)->Ryhma();
  const TVakriTarjotinTarkistukset kaikki = ttTarkistaRyhmaJaTarjotinRajaukset | ttTarkistaTarjotinIlmoittautumisAjat |
                                           ttTarkistaSijoitusPaalleekaisyydet;
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(g, Opp, vaDelValinta, true, kaikki), QString());
  g->SetLukittuOppilailta(true);
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(g, Opp, vaDelValinta, true, kaikki), QStringLiteral("ERR10"));
  // The lock against students binds changes made by the student; the same removal by someone else
  // passes.
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(g, Opp, vaDelValinta, false, kaikki), QString());
  g->SetLukittuMuutKoulut(true);
  TOppilas* ulko = Oppilas(QStringLiteral("#9_X/X"), QStringLiteral("EXT"));
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(g, ulko, vaDelValinta, false, kaikki), QStringLiteral("ERR7"));
  g->SetLukittu(true);
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(g, Opp, vaDelValinta, true, kaikki), QStringLiteral("ERR7"));
  T->SetNakyyHoplossa(false);
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(g, Opp, vaDelValinta, true, kaikki), QStringLiteral("ERR1"));
  // No time is passed to this check, so the end date is put in the year 2000, which is over on
  // whatever day the test runs. The locks are cleared below so that ERR3 is not covered by ERR7 or
  // ERR10.
  T->SetIlmLoppuu(EncodeDate(2000, 1, 1));
  T->SetNakyyHoplossa(true);
  g->SetLukittu(false);
  g->SetLukittuOppilailta(false);
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(g, Opp, vaDelValinta, true, kaikki), QStringLiteral("ERR3 01.01.2000"));
}

TEST_F(TarjotinTest, TimetableOverlapOfTheNewGroup) {
  // Two Tuesdays a week apart, in line with weekday 2 set on both bars.
  const TPvmArray paivat = {46000, 46007};
  TRyhma* muu = Ryhma(QStringLiteral("MUU"), nullptr);
  TPalkki* varattu = K->CreatePalkki(muu);
  varattu->SetPaiva(2);
  varattu->SetAlkaa(600);
  varattu->SetMinuutteja(45);
  varattu->Paivat = paivat;
  muu->AddOppResurssi(Opp);

  TPalkki* uusi = Ketju(QStringLiteral("U"), Kurssi);
  uusi->SetPaiva(2);
  // Minutes from midnight: 630 is 10:30, which falls inside the other bar's span from 600 to 645,
  // or 10:00 to 10:45. Moving the start to 645 makes the two spans touch without overlapping.
  uusi->SetAlkaa(630);
  uusi->SetMinuutteja(45);
  uusi->Paivat = paivat;
  const QString tulos =
      T->CheckMuutosSallittuHoplossa(uusi->Ryhma(), Opp, vaAddValinta, false, ttTarkistaSijoitusPaalleekaisyydet);
  EXPECT_EQ(tulos, QStringLiteral("ERR11\r\nTi 10:00 - 10:45  MUU"));
  // Touching spans and other dates are free (a placement change is announced).
  uusi->SetAlkaa(645);
  uusi->AnnounceChange();
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(uusi->Ryhma(), Opp, vaAddValinta, false, ttTarkistaSijoitusPaalleekaisyydet),
            QString());
  uusi->SetAlkaa(630);
  uusi->Paivat = {46014};  // a later Tuesday
  uusi->AnnounceChange();
  EXPECT_EQ(T->CheckMuutosSallittuHoplossa(uusi->Ryhma(), Opp, vaAddValinta, false, ttTarkistaSijoitusPaalleekaisyydet),
            QString());
}

// A class passes when it matches an item of the tray's list; * stands for any ending and letter
// case is ignored, so 8a matches 8A. An empty class name passes too.
TEST_F(TarjotinTest, ClassFilters) {
  T->SetLuokkaHaku(QStringLiteral("7*, 8A"));
  const QString oma = QStringLiteral("#NONE#");
  struct Case {
    const char* Lk;
    bool Sallittu;
  };
  const Case cases[] = {{"7A", true}, {"7B", true}, {"8a", true}, {"8B", false}, {"9A", false}, {"", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Lk);
    EXPECT_EQ(T->SallittuLuokalle(QString::fromUtf8(c.Lk), thVakriUser, oma), c.Sallittu);
    EXPECT_TRUE(T->SallittuLuokalle(QString::fromUtf8(c.Lk), thVakriUser, QString()));
  }
  T->SetLuokkaHakuVainLuku(QStringLiteral("7B"));
  EXPECT_TRUE(T->SallittuLuokalle(QStringLiteral("7B"), thVakriUser, oma));
  // The second list marks classes that may look but not choose. It binds the student context,
  // while the timetabler's context in the line above still passes for the same class.
  EXPECT_FALSE(T->SallittuLuokalle(QStringLiteral("7B"), thHoploOpp, oma));
  EXPECT_TRUE(T->SallittuLuokalle(QStringLiteral("7A"), thHoploOpp, oma));
  T->SetLuokkaHaku(QStringLiteral("8*"));
  // The choice list is now 8*, so 7B is visible through the look-only list alone. 7C is in neither
  // list and stays hidden.
  EXPECT_TRUE(T->NakyyLuokalle(QStringLiteral("7B"), oma));
  EXPECT_FALSE(T->NakyyLuokalle(QStringLiteral("7B"), QStringLiteral("9*")));
  EXPECT_FALSE(T->NakyyLuokalle(QStringLiteral("7C"), oma));
  // Quoted items keep their commas.
  T->SetLuokkaHaku(QStringLiteral("\"7,A\", 9A"));
  EXPECT_FALSE(T->SallittuLuokalle(QStringLiteral("7"), thVakriUser, oma));
  EXPECT_TRUE(T->SallittuLuokalle(QStringLiteral("9A"), thVakriUser, oma));
}

TEST_F(TarjotinTest, CaptionsGridsAndBars) {
  EXPECT_EQ(T->LongCaption(), QStringLiteral("Syksyn tarjotin"));
  EXPECT_EQ(T->JaksoCaption(), QStringLiteral("Jaksottamattomat: Syksyn tarjotin"));
  TJaksoJarj* jj = K->CreateJaksoJarj(QStringLiteral("LV"));
  const int32_t elo = static_cast<int32_t>(EncodeDate(2024, 8, 12));
  const int32_t kesa = static_cast<int32_t>(EncodeDate(2025, 6, 1));
  TJakso* j = K->CreateJakso(jj, QStringLiteral("1. jakso"), elo, kesa);
  T->SetJakso(j);
  // The school year comes from the dates of the period's system, August 2024 to June 2025. A
  // system without dates, as further down, adds no year.
  EXPECT_EQ(T->LongCaption(), QStringLiteral("2024-2025, Syksyn tarjotin"));
  EXPECT_EQ(T->JaksoCaption(), j->Caption() + QStringLiteral(": Syksyn tarjotin"));
  TJaksoJarj* tyhja = K->CreateJaksoJarj(QStringLiteral("Tyhjä"));
  T->SetJakso(K->CreateJakso(tyhja, QStringLiteral("x"), 0, 0));
  EXPECT_EQ(T->LongCaption(), QStringLiteral("Syksyn tarjotin"));

  TSijGrid* oletus = K->CreateSijGrid(QStringLiteral("Oletus"));
  K->SetDefaultGrid(oletus);
  TPalkki* h = Ketju(QStringLiteral("A"), Kurssi);
  // Without any placement in a grid lesson the tray falls back on the school's default grid, yet
  // Grids stays empty because it lists just the grids found through placements.
  EXPECT_EQ(T->Grid(), oletus);
  EXPECT_EQ(T->Grids()->Count(), 0);
  EXPECT_TRUE(T->PalkkiExists(h));
  EXPECT_FALSE(T->PalkkiExists(nullptr));
  EXPECT_FALSE(T->PalkkiExists(K->CreatePalkki(Ryhma(QStringLiteral("X"), nullptr))));
  const auto palkit = T->GetTarjotinPalkit();
  ASSERT_EQ(palkit->Count(), 1);
  EXPECT_EQ(palkit->Items(0), VakriItem(h));

  // A tray placement in a grid lesson gives the tray its grid.
  TSijGrid* g = K->CreateSijGrid(QStringLiteral("Lukio"));
  TSijGridPaiva* d = K->CreateSijGridPaiva(QString());
  g->Paivat()->Add(VakriItem(d));
  TSijGridTunti* t = K->CreateSijGridTunti(QString());
  d->Tunnit()->Add(VakriItem(t));
  TPalkki* sij = K->CreatePalkki(nullptr);
  sij->GridTunnit()->Add(VakriItem(t));
  h->AddTarjSijoitus(sij);
  EXPECT_EQ(T->Grid(), g);
  EXPECT_EQ(T->Grids()->Count(), 1);
  EXPECT_TRUE(T->PalkkiExists(sij));
}

TEST_F(TarjotinTest, TrayBarsComeInPeriodWeeklyHoursAndLeadNumberOrder) {
  TPalkki* a = Ketju(QStringLiteral("A"), Kurssi);
  TPalkki* b = Ketju(QStringLiteral("B"), Kurssi);
  TPalkki* c = Ketju(QStringLiteral("C"), Kurssi);
  Jatka(c, QStringLiteral("C2"), Kurssi);  // not a head: never listed
  a->SetJohtoNumero(QStringLiteral("2"));
  b->SetJohtoNumero(QStringLiteral("1"));
  c->SetJohtoNumero(QStringLiteral("1"));
  // More weekly hours first; the lead number only within equal hours.
  c->SetVvt(MakeMurto(3, 1, true));
  TPalkki* toinen = K->CreatePalkki(Ryhma(QStringLiteral("X"), nullptr));
  toinen->SetTarjotin(K->CreateTarjotin(QStringLiteral("Muu")));
  const auto l = T->GetTarjotinPalkit();
  ASSERT_EQ(l->Count(), 3);
  EXPECT_EQ(l->Items(0), VakriItem(c));
  EXPECT_EQ(l->Items(1), VakriItem(b));
  EXPECT_EQ(l->Items(2), VakriItem(a));
  // A null tray takes the heads of all trays, three here and one in the other tray, and an empty
  // fraction leaves weekly hours unfiltered. With hours given, 3 picks c, and 2 picks a and b.
  EXPECT_EQ(K->GetTarjotinPalkit(nullptr, MurtoEmpty())->Count(), 4);
  EXPECT_EQ(K->GetTarjotinPalkit(nullptr, MakeMurto(3, 1, true))->Count(), 1);
  EXPECT_EQ(K->GetTarjotinPalkit(nullptr, MakeMurto(2, 1, true))->Count(), 2);
}

// --- rotating lesson schemes ---

class KiertoTest : public TarjotinTest {};

TEST_F(KiertoTest, PositionsSortByNumberAndSlotsCaption) {
  TKiertoTuntiKaavio* kaavio = K->CreateKiertoTuntiKaavio(QStringLiteral("Kierto"));
  for (const char* n : {"10", "2", "", "b", "1"}) {
    TKiertoTuntiPositio* p = K->CreateKiertoTuntiPositio(QString::fromUtf8(n));
    p->SetKaavio(kaavio);
    // The name has to be set before SortAdd, because it decides the place: numbers by value, then
    // other texts, then the empty name.
    kaavio->Positiot()->SortAdd(VakriItem(p));
  }
  QStringList nimet;
  for (int i = 0; i < kaavio->Positiot()->Count(); ++i)
    nimet << VakriOlioAs<TKiertoTuntiPositio>(kaavio->Positiot(), i)->Nimi();
  EXPECT_EQ(nimet, (QStringList{"1", "2", "10", "b", ""}));
  TKiertoTuntiPositio* p1 = kaavio->FindPositio(QStringLiteral("1"));
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(kaavio->FindPositio(QStringLiteral("B")), nullptr);
  EXPECT_EQ(p1->LongCaption(), QStringLiteral("Kierto: 1"));
  EXPECT_EQ(K->FindKiertoTuntiPositio(QStringLiteral("Kierto: 1")), p1);

  // Renaming re-sorts the position in its scheme.
  p1->SetNimi(QStringLiteral("20"));
  p1->UpdateSortedLists();
  // After the renaming the order is 2, 10, 20, b and the empty name, so the position is found at
  // index 2.
  EXPECT_EQ(kaavio->Positiot()->Items(2), VakriItem(p1));
}

TEST_F(KiertoTest, SlotsFindBarsThroughTimesOrBaseLesson) {
  TSijGrid* g = K->CreateSijGrid(QString());
  TSijGridPaiva* d = K->CreateSijGridPaiva(QString());
  g->Paivat()->Add(VakriItem(d));
  TSijGridTunti* l1 = K->CreateSijGridTunti(QString());
  l1->SetAlkaa(495);
  l1->SetKesto(45);
  l1->SetVvt(MakeMurto(1, 1, true));
  TSijGridTunti* alt = K->CreateSijGridTunti(QString());
  // The alternative runs from 8:25 to 9:15 while its base lesson runs from 8:15 to 9:00, so a bar
  // at these times cannot match the slot by times alone.
  alt->SetAlkaa(505);
  alt->SetKesto(50);
  alt->SetAltEmo(l1);
  l1->SetAltTunti(alt);
  TSijGridTunti* l2 = K->CreateSijGridTunti(QString());
  l2->SetAlkaa(600);
  l2->SetKesto(75);
  l2->SetVvt(MakeMurto(5, 3, true));
  for (TSijGridTunti* t : {l1, alt, l2}) d->Tunnit()->SortAdd(VakriItem(t));

  TKiertoTuntiPositio* p = K->CreateKiertoTuntiPositio(QStringLiteral("1"));
  auto lisaa = [&](int paiva, TSijGridTunti* t) {
    TKiertoTuntiPositioTunti* pt = K->CreateKiertoTuntiPositioTunti();
    pt->SetPositio(p);
    pt->SetPaiva(paiva);
    pt->SetTunti(t);
    // Weekday and lesson are set before SortAdd as they give the order; Wednesday is added first
    // but Monday comes out at index 0.
    p->Tunnit()->SortAdd(VakriItem(pt));
    return pt;
  };
  TKiertoTuntiPositioTunti* ke = lisaa(3, l2);
  TKiertoTuntiPositioTunti* ma = lisaa(1, l1);
  EXPECT_EQ(p->GetTunti(0), ma);
  EXPECT_EQ(p->GetTunti(-1), nullptr);
  EXPECT_EQ(p->GetTunti(p->Count()), nullptr);
  EXPECT_EQ(ma->Caption(), QStringLiteral("Ma 08:15 - 09:00"));
  EXPECT_EQ(ma->LongCaption(), QStringLiteral("Maanantai 08:15 - 09:00"));
  EXPECT_EQ(ma->Kesto(), 45);
  EXPECT_EQ(p->TunnitCaption(QStringLiteral(", ")), QStringLiteral("Ma 08:15 - 09:00, Ke 10:00 - 11:15"));
  // One weekly hour of the first lesson and 5/3 of the second make 8/3.
  EXPECT_EQ(p->Vvt(), MakeMurto(8, 3, true));
  EXPECT_EQ(p->Grid(), g);

  TKiertoTuntiPositioTunti tyhja;
  EXPECT_EQ(tyhja.Caption(), QStringLiteral(" 00:00 - 00:00"));
  EXPECT_TRUE(MurtoIsZero(tyhja.Vvt()));

  // A bar at the alternative lesson's times matches through the base lesson.
  TPalkki* b = K->CreatePalkki(nullptr);
  b->SetPaiva(1);
  b->SetAlkaa(505);
  b->SetMinuutteja(50);
  b->GridTunnit()->Add(VakriItem(alt));
  EXPECT_EQ(p->FindTunti(b), ma);
  // By times alone, without a grid lesson.
  TPalkki* c = K->CreatePalkki(nullptr);
  c->SetPaiva(3);
  c->SetAlkaa(600);
  c->SetMinuutteja(75);
  EXPECT_EQ(p->FindTunti(c), ke);
  c->SetPaiva(2);
  EXPECT_EQ(p->FindTunti(c), nullptr);
  EXPECT_EQ(p->FindTunti(nullptr), nullptr);

  EXPECT_EQ(p->FindTunti(1, l1), ma);
  EXPECT_EQ(p->FindTunti(0, l1), nullptr);
  EXPECT_EQ(p->FindTunti(1, nullptr), nullptr);
  EXPECT_EQ(p->FindTunti(3, l1), nullptr);

  TSafeTList sijoitukset;
  // An empty list matches a position without slots but not this one, which has two. Later b
  // answers for the Monday slot and c for the Wednesday slot.
  EXPECT_FALSE(p->SameTunnit(&sijoitukset));
  sijoitukset.Add(VakriItem(b));
  c->SetPaiva(3);
  sijoitukset.Add(VakriItem(c));
  EXPECT_TRUE(p->SameTunnit(&sijoitukset));
  TKiertoTuntiPositio ilman;
  TSafeTList tyhjaLista;
  EXPECT_TRUE(ilman.SameTunnit(&tyhjaLista));
  EXPECT_TRUE(ilman.SameTunnit(nullptr));

  // The checksum covers each slot's grid lesson index and weekday.
  K->HandleUudetOliot();
  // The lessons need different indexes, given by the call above, or the checksum could not tell
  // them apart.
  ASSERT_NE(l1->Idx(), l2->Idx());
  QByteArray odotus;
  for (TKiertoTuntiPositioTunti* t : {ma, ke}) {
    odotus += CardinalToRaw(t->Tunti()->Idx());
    odotus += QByteArray::number(t->Paiva());
  }
  EXPECT_EQ(p->TunnitCrc(), ZCrc32(odotus));
  const uint32_t ennen = p->TunnitCrc();
  ke->SetPaiva(4);
  EXPECT_NE(p->TunnitCrc(), ennen);
}

}  // namespace
