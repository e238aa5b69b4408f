/*
 * Exercises the workload arithmetic of a school object: minutes per bar, hours converted between
 * periods, placement hours, study weeks, and the defaults that stand in for unset numbers. Tests
 * build a small school in memory through the Create calls of TVakriKoulu, set fractions and flags
 * on the returned objects, then ask the school for a result. Order matters in several tests,
 * because one bar or school is changed between expectations and later ones read the new state.
 * Expected values are worked out by hand, mostly as weekly hours times 60 times a number of weeks
 * or dates.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"

namespace {

// Owns one school for the length of a test and supplies the callbacks it needs without any storage
// behind it. The numbering callback captures this, so a fixture must stay where it was
// constructed; a copy would also delete the same school twice.
struct TyomaaraKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  TyomaaraKoulu() {
    K->SetIdx(1);
    // Hands out 1000, 1001 and so on, well clear of the index 1 given to the school itself.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    // Saving does nothing, so changes made by a test stay in memory.
    K->OnVakriSaveClass = [](TVakriKoulu*, TVakriBaseClass*) {};
  }
  ~TyomaaraKoulu() { delete K; }
};

TEST(VakriBaseTyomaara, MinutesOfPlacedAndUnplacedBars) {
  TyomaaraKoulu f;
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  TJakso* syksy = f.K->CreateJakso(jj, QStringLiteral("1"), 45000, 45133);
  // The computed length is set by hand to 19 weeks, and the year below to 38, so the expectations
  // rest on these round figures and not on the date span.
  syksy->SetLaskennallinenPituus(MakeMurto(19, 1, true));
  TJakso* vuosi = f.K->CreateJakso(jj, QStringLiteral("2"), 45000, 45266);
  vuosi->SetLaskennallinenPituus(MakeMurto(38, 1, true));
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  TPalkki* p = g->CreatePalkki();
  p->SetIsLahiopetus(false);
  p->SetVvt(MakeMurto(3, 4, true));
  p->SetJakso(syksy);
  p->SetPaiva(1);
  // Seventeen weekly dates, 45004 to 45116, all inside the 19-week period. The count differs from
  // 19 on purpose, so that the two counting modes below cannot give the same answer.
  for (int i = 0; i < 17; ++i) p->Paivat.push_back(45004 + 7 * i);

  f.K->SetLaskeExactTyomaaraPaivat(false);
  // Without exact days the period's computed length counts: 3/4 hour is 45 minutes, times 19 weeks
  // is 855.
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(p, false, nullptr, false), 855.0);
  f.K->SetLaskeExactTyomaaraPaivat(true);
  // With exact days the bar's own dates count: 45 minutes times 17 dates is 765.
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(p, false, nullptr, false), 765.0);

  // Unplaced and unperiodised contact teaching counts its hours once.
  TPalkki* l = g->CreatePalkki();
  // This bar has neither period nor dates, so its multiplier is one: 5/2 hours times 60 gives 150
  // minutes.
  l->SetIsLahiopetus(true);
  l->SetVvt(MakeMurto(5, 2, true));
  EXPECT_EQ(f.K->LaskePalkinTyomaaraPaivat(l, false, nullptr), MurtoOne());
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(l, false, nullptr, false), 150.0);
  // Negative hours without a period count only when asked.
  l->SetVvt(MakeMurto(-1, 1, true));
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(l, false, nullptr, false), 0.0);
  // The last argument lets the negative hours through; with false the same bar gives zero.
  EXPECT_DOUBLE_EQ(f.K->LaskePalkinTyomaaraMinuutit(l, false, nullptr, true), -60.0);

  // Keeps the total work equal when the period changes: 2 hours over 19 weeks is 38 hours, which
  // over 38 weeks is 1 hour a week. A null target or the same period leaves the hours as they are.
  EXPECT_EQ(f.K->LaskeJaksoChangeVvt(MakeMurto(2, 1, true), syksy, vuosi), MakeMurto(1, 1, true));
  EXPECT_EQ(f.K->LaskeJaksoChangeVvt(MakeMurto(2, 1, true), syksy, nullptr), MakeMurto(2, 1, true));
  EXPECT_EQ(f.K->LaskeJaksoChangeVvt(MakeMurto(2, 1, true), syksy, syksy), MakeMurto(2, 1, true));
}

TEST(VakriBaseTyomaara, SchoolDefaultsModesAndAccounts) {
  TyomaaraKoulu f;
  EXPECT_EQ(f.K->MinSijoitteluMinsPerVvt(), 45);
  EXPECT_EQ(f.K->OpetustyoViikot(), MakeMurto(38, 1, false));
  EXPECT_EQ(f.K->JaksotusKerroin(), MurtoOne());
  f.K->SetJaksotusKerroinRaw(1);
  EXPECT_EQ(f.K->JaksotusKerroin(), MurtoOne());
  // A card without the field reads in as 0/1: not set, so 1 (it divides).
  f.K->SetJaksotusKerroinRaw(MurtoZero());
  EXPECT_EQ(f.K->JaksotusKerroin(), MurtoOne());
  f.K->SetJaksotusKerroinRaw(MakeMurto(1, 2, true));
  EXPECT_EQ(f.K->JaksotusKerroin(), MakeMurto(1, 2, true));

  f.K->SetTAMoodiOpetus(2);
  f.K->SetTAMoodiMuuTyo(4);
  // The two modes are set to different values, so a kind that reads the wrong one fails. Groups,
  // courses and both teaching bars follow the teaching mode; reservations and other work follow
  // the second.
  for (uint8_t t : {vakrityyppi::Ryhma, vakrityyppi::Palkki, vakrityyppi::VirtuaaliPalkki, vakrityyppi::Kurssi})
    EXPECT_EQ(f.K->TAMoodi(t), 2) << int(t);
  for (uint8_t t : {vakrityyppi::Varaus, vakrityyppi::MuuTyoPalkki, vakrityyppi::MuuTehtava})
    EXPECT_EQ(f.K->TAMoodi(t), 4) << int(t);
  EXPECT_EQ(f.K->TAMoodiCaption(vakrityyppi::Palkki), TAMoodiNimi(2));

  EXPECT_TRUE(f.K->IsTALajiNimiOletus(QString()));
  // The default caption typed out in full counts as the default, just as an empty name does.
  EXPECT_TRUE(f.K->IsTALajiNimiOletus(f.K->TALajiCaption()));
  EXPECT_FALSE(f.K->IsTALajiNimiOletus(QStringLiteral("Muu")));

  // Counted course types without account identifiers: contact teaching only.
  TKurssiTyyppi* a = f.K->CreateKurssityyppi(QStringLiteral("A"));
  a->SetOpetusTyoKerroin(MurtoOne());
  std::unique_ptr<TSafeStringList> t = f.K->GetTiliTunnisteet();
  // Stops the test here if the list is empty, before its first item is read.
  ASSERT_EQ(t->Count(), 1);
  EXPECT_EQ(t->Strings(0), QStringLiteral("Lähiopetus"));
}

TEST(VakriBaseTyomaara, PlacementHoursFromLessonsOrMinutes) {
  TyomaaraKoulu f;
  int32_t alkaa = 0, kesto = 90;
  // With no bar, or with a reservation, the hours come straight from the duration: 90 / 60 = 3/2.
  EXPECT_EQ(f.K->LaskePalkinSijoitettavaVvt(nullptr, nullptr, alkaa, kesto), MakeMurto(3, 2, true));
  TPalkki* v = f.K->CreateVaraus(nullptr);
  EXPECT_EQ(f.K->LaskePalkinSijoitettavaVvt(v, nullptr, alkaa, kesto), MakeMurto(3, 2, true));
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"));
  // A group's bar takes its hours from lessons instead, so the same 90 minutes give zero when
  // there is no grid to count them in.
  TPalkki* p = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString())->CreatePalkki();
  EXPECT_EQ(f.K->LaskePalkinSijoitettavaVvt(p, nullptr, alkaa, kesto), MurtoZero());  // no default grid
}

TEST(VakriBaseTyomaara, WorkTimeTypesOfTeachers) {
  TyomaaraKoulu f;
  TResurssi* a = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("A"), QStringLiteral("A"), {}, {}, {}, {}, {});
  TResurssi* b = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("B"), QStringLiteral("B"), {}, {}, {}, {}, {});
  TTALaji* ta = f.K->CreateTALaji(QStringLiteral("Opetus"));
  // The downcast is valid because the resource was created with the teacher type.
  ta->ChangeOpettaja(static_cast<TOpettaja*>(a));
  TTALaji* tb = f.K->CreateTALaji(QStringLiteral("Ohjaus"));
  tb->ChangeOpettaja(static_cast<TOpettaja*>(b));
  TVakriKoulu muu;
  b->CreateToisenKoulunTALaji(&muu, QStringLiteral("Muualla"));
  // The plain list leaves out the type made for another school; passing true adds it, making
  // three.
  EXPECT_EQ(f.K->TALajitLista(false)->Count(), 2);
  std::unique_ptr<TSafeTList> kaikki = f.K->TALajitLista(true);
  EXPECT_EQ(kaikki->Count(), 3);
  // Comparing neighbours is enough to prove the whole list sorted, and equal captions are allowed.
  for (int i = 1; i < kaikki->Count(); ++i)
    EXPECT_LE(f.K->CompareLongCaption(kaikki->Items(i - 1), kaikki->Items(i)), 0);
}

TEST(VakriBaseTyomaara, UnsetNumbersReadAsTheirDefaults) {
  TyomaaraKoulu f;
  // Nothing stored: the property forms, the card export and every caller read these.
  EXPECT_EQ(f.K->OpetustyoViikot(), MakeMurto(38, 1, false));
  EXPECT_EQ(f.K->MinSijoitteluMinsPerVvt(), 45);
  EXPECT_EQ(f.K->TAMoodiOpetus(), 1);
  // Unset modes read as 1 here, while TAMoodi below returns the stored 0 for the same school.
  // Callers of the two forms must not treat them as interchangeable until a mode is set.
  EXPECT_EQ(f.K->TAMoodiMuuTyo(), 1);
  // The per-kind form stays as stored.
  EXPECT_EQ(f.K->TAMoodi(vakrityyppi::Palkki), 0);
  EXPECT_EQ(f.K->TAMoodi(vakrityyppi::MuuTyoPalkki), 0);
  f.K->SetOpetustyoViikot(MakeMurto(35, 1, false));
  f.K->SetMinSijoitteluMinsPerVvt(50);
  f.K->SetTAMoodiOpetus(2);
  f.K->SetTAMoodiMuuTyo(4);
  EXPECT_EQ(f.K->OpetustyoViikot(), MakeMurto(35, 1, false));
  EXPECT_EQ(f.K->MinSijoitteluMinsPerVvt(), 50);
  EXPECT_EQ(f.K->TAMoodiOpetus(), 2);
  EXPECT_EQ(f.K->TAMoodiMuuTyo(), 4);
}

// Stored weeks win over the period system, and 0 counts as unset, which already reads as 38. Only
// a negative value reaches the system: its period gives 19, a system without periods gives the
// empty fraction, and no system at all falls back to 38.
TEST(VakriBaseTyomaara, DefaultComputedLengthPrefersTheTeachingWeeks) {
  struct Tapaus {
    const char* Nimi;
    TMurtoLuku Viikot;
    int Jarjestelma;  // -1 none, 0 without periods, else the length of its one period
    TMurtoLuku Odotettu;
  } tapaukset[] = {
      {"nothing stored, a 19-week system", 0, 19, MakeMurto(38, 1, false)},
      {"nothing stored, no system", 0, -1, MakeMurto(38, 1, false)},
      {"35 weeks stored", MakeMurto(35, 1, false), 19, MakeMurto(35, 1, false)},
      {"weeks not positive, a 19-week system", MakeMurto(-1, 1, false), 19, MakeMurto(19, 1, true)},
      {"weeks not positive, a system without periods", MakeMurto(-1, 1, false), 0, MurtoEmpty()},
      {"weeks not positive, no system", MakeMurto(-1, 1, false), -1, MakeMurto(38, 1, false)},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TyomaaraKoulu f;
    f.K->SetOpetustyoViikot(t.Viikot);
    // Zero still creates the system but no period in it, which is a different case from having no
    // system.
    if (t.Jarjestelma >= 0) {
      TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
      if (t.Jarjestelma > 0)
        f.K->CreateJakso(jj, QStringLiteral("1"), 45000, 45133)
            ->SetLaskennallinenPituus(MakeMurto(t.Jarjestelma, 1, true));
    }
    EXPECT_TRUE(MurtoEquals(f.K->GetDefaultLaskennallinenPituus(), t.Odotettu))
        << MurtoToStr(f.K->GetDefaultLaskennallinenPituus()).toStdString();
  }
}

// An empty identifier yields the contact teaching item even beside a real one, whereas one of
// blanks yields it only when nothing else is listed. A1 and a1 merge into one entry.
TEST(VakriBaseTyomaara, AccountIdentifiersAndTheContactTeachingItem) {
  struct Tapaus {
    const char* Nimi;
    QStringList Tunnukset;  // of counted course types
    QStringList Odotettu;
  } tapaukset[] = {
      {"no identifiers", {QString()}, {"Lähiopetus"}},
      {"one of blanks only", {QStringLiteral("  ")}, {"Lähiopetus"}},
      {"blanks beside a real one", {QStringLiteral("  "), QStringLiteral("T100")}, {"T100"}},
      {"an empty one beside a real one", {QString(), QStringLiteral("T100")}, {"Lähiopetus", "T100"}},
      {"sorted ignoring case, each once", {QStringLiteral("b2"), QStringLiteral("A1"), QStringLiteral("a1")}, {"A1", "b2"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TyomaaraKoulu f;
    int n = 0;
    for (const QString& tunnus : t.Tunnukset) {
      TKurssiTyyppi* kt = f.K->CreateKurssityyppi(QStringLiteral("T%1").arg(n++));
      kt->SetOpetusTyoKerroin(MurtoOne());
      kt->SetTiliTunnus(tunnus);
    }
    // A type not counted in workload adds nothing.
    TKurssiTyyppi* muu = f.K->CreateKurssityyppi(QStringLiteral("Muu"));
    // Both coefficients are emptied so that the type drops out of the workload; the assertion
    // below confirms this first, since otherwise X9 missing from the list would prove nothing.
    muu->SetOpetusTyoKerroin(MurtoEmpty());
    muu->SetOheisTyoKerroin(MurtoEmpty());
    muu->SetTiliTunnus(QStringLiteral("X9"));
    ASSERT_FALSE(muu->LasketaanTyomaariin());
    std::unique_ptr<TSafeStringList> l = f.K->GetTiliTunnisteet();
    QStringList saatu;
    for (int i = 0; i < l->Count(); ++i) saatu << l->Strings(i);
    EXPECT_EQ(saatu, t.Odotettu);
  }
}

TEST(VakriBaseTyomaara, StudyWeeksRoundTheMinutesHalfToEven) {
  TyomaaraKoulu f;
  TKurssi* ku = f.K->CreateKurssi(1, QStringLiteral("K"), QStringLiteral("K"), QStringLiteral("K"));
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("K.1"), QString());
  TKurssiTyyppi* kt = f.K->CreateKurssityyppi(QStringLiteral("T"));
  // One contact hour per study week makes the result equal the rounded hours, so the rounding
  // shows directly.
  kt->SetLahiopetusPerOv(MurtoOne());
  g->SetKurssiTyyppi(kt);
  TPalkki* p = g->CreatePalkki();
  p->SetIsLahiopetus(true);
  struct Tapaus {
    int64_t Kahdeksasosat;  // weekly hours in eighths: 7.5 minutes each
    int64_t Minuutit;
  } tapaukset[] = {{3, 22}, {5, 38}, {2, 15}};
  // 3/8 hour is 22.5 minutes and goes down to 22, while 5/8 is 37.5 and goes up to 38; both land
  // on the even neighbour. Rounding halves up would fail the first row and truncating the second.
  // 2/8 is exactly 15 and stays.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kahdeksasosat);
    p->SetVvt(MakeMurto(t.Kahdeksasosat, 8, true));
    EXPECT_TRUE(MurtoEquals(f.K->LaskePalkinOpintoviikot(p, g, MurtoOne()), MakeMurto(t.Minuutit, 60, true)))
        << MurtoToStr(f.K->LaskePalkinOpintoviikot(p, g, MurtoOne())).toStdString();
  }
}

}  // namespace
