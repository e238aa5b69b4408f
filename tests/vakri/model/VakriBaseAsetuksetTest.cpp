/*
 * Exercises the settings a school keeps as packed text and plain fields, and the lookups that read
 * them back with defaults, fallbacks and date limits. The helpers build binary records in the
 * stored layout, the tests put them into the school through its setters, and the getters are then
 * checked against worked-out values. A small fixture numbers new objects and collects those the
 * school reports for saving. Those reports are looked at after HandleChanges, so a test that wants
 * to see just one change first flushes and clears the earlier ones.
 */
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

namespace {

// One column record: its length, the column number, the width and the position. The length of 8
// counts its own two bytes as well, so a record with two extra bytes says 10.
QByteArray AsetusSarake(int Nro, int Koko, int Paikka) {
  return SmallIntToRaw(8) + SmallIntToRaw(Nro) + SmallIntToRaw(Koko) + SmallIntToRaw(Paikka);
}

// Unlike the column record, this length counts only the bytes that follow it. Nesting the call
// wraps several texts into one block.
QByteArray AsetusTeksti(const QByteArray& B) { return SmallIntToRaw(static_cast<int>(B.size())) + B; }

// Owns one school and notes what it reports for saving, skipping null. Both callbacks hold the
// address of this struct, so it must stay where it was built. The school is deleted in the
// destructor body, while Seuraava and Tallennetut still exist for the callbacks.
struct AsetusKoulu {
  TVakriKoulu* K = new TVakriKoulu();
  uint32_t Seuraava = 1000;
  QList<TVakriBaseClass*> Tallennetut;
  AsetusKoulu() {
    K->SetIdx(1);
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->OnVakriSaveClass = [this](TVakriKoulu*, TVakriBaseClass* o) {
      if (o) Tallennetut << o;
    };
  }
  ~AsetusKoulu() { delete K; }
};

TEST(VakriBaseAsetukset, ColumnLookupsAndHiddenDefaults) {
  AsetusKoulu f;
  struct Perhe {
    int Nro, Pohja;
  };
  // The sign is dropped and the number goes down to its hundred: 199 gives 100 and -250 gives 200.
  // Zero means no family, which also holds for some numbers that rounding alone would place, such
  // as 1150 and 2050.
  for (const Perhe& p : {Perhe{100, 100}, Perhe{199, 100}, Perhe{-250, 200}, Perhe{1150, 0}, Perhe{1999, 1900},
                         Perhe{2000, 2000}, Perhe{2050, 0}, Perhe{2100, 0}, Perhe{10150, 10100}, Perhe{10650, 0},
                         Perhe{10850, 10800}, Perhe{99, 0}})
    EXPECT_EQ(TVakriKoulu::GetSarInfoBase(p.Nro), p.Pohja) << p.Nro;

  struct Tapaus {
    int Nro;
    bool Naytetaan;
    int Koko, Paikka;
  };
  // With no stored text a column is shown with width 0 or hidden with width -1, at position 100 in
  // both cases. Here the sign matters: 150 is hidden but -150 is shown.
  for (const Tapaus& t : {Tapaus{150, false, -1, 100}, Tapaus{151, true, 0, 100}, Tapaus{-150, true, 0, 100},
                          Tapaus{1650, false, -1, 100}, Tapaus{10150, false, -1, 100}, Tapaus{2022, false, -1, 100},
                          Tapaus{2023, true, 0, 100}, Tapaus{737, true, 0, 100}, Tapaus{736, false, -1, 100}}) {
    // Starting at 5, a value no case expects, proves that both outputs are written even when the
    // lookup returns false.
    int32_t koko = 5, paikka = 5;
    EXPECT_EQ(f.K->GetSarInfo(t.Nro, koko, paikka), t.Naytetaan) << t.Nro;
    EXPECT_EQ(koko, t.Koko) << t.Nro;
    EXPECT_EQ(paikka, t.Paikka) << t.Nro;
  }

  f.K->SetOppSarStr(AsetusSarake(151, 30, 2) + AsetusSarake(150, 40, 3));
  int32_t koko = 0, paikka = 0;
  // A stored record overrides the default: 150 is hidden without one, but width 40 shows it.
  EXPECT_TRUE(f.K->GetSarInfo(150, koko, paikka));
  EXPECT_EQ(koko, 40);
  EXPECT_EQ(paikka, 3);
  f.K->SetOppSarStr(AsetusSarake(150, -40, 3));
  // A negative width hides the column, yet the number can still be read back, so the width
  // survives hiding.
  EXPECT_FALSE(f.K->GetSarInfo(150));
  EXPECT_EQ(f.K->GetSarInfoKoko(150), -40);
  // Longer records skip their extra bytes; a record too short ends the search.
  f.K->SetOppSarStr(SmallIntToRaw(10) + SmallIntToRaw(160) + SmallIntToRaw(11) + SmallIntToRaw(1) + QByteArray(2, 'x') +
                    AsetusSarake(161, 12, 2) + SmallIntToRaw(2) + SmallIntToRaw(162) + AsetusSarake(150, 9, 9));
  EXPECT_EQ(f.K->GetSarInfoKoko(161), 12);
  // The record for 150 stands behind the one that is too short, so it is never reached and the
  // hidden default applies.
  EXPECT_FALSE(f.K->GetSarInfo(150));

  // 2050 has no family base, yet its lookup reads the rotating-scheme text.
  f.K->SetKiertoTuntiKaavioSarStr(AsetusSarake(2050, 77, 4));
  EXPECT_EQ(f.K->GetSarInfoKoko(2050), 77);

  // Leader, list and range forms.
  f.K->SetOpeSarStr(AsetusSarake(301, 20, 7) + AsetusSarake(302, 33, 150) + AsetusSarake(303, -1, 2));
  // The result joins two records: the width 33 is that of 302 and the position 7 that of 301.
  EXPECT_TRUE(f.K->GetSarInfo(301, 302, koko, paikka));
  EXPECT_EQ(koko, 33);
  EXPECT_EQ(paikka, 7);
  // A hidden column in the list does not hide the rest: 303 is off, so the width comes from 302.
  // In the next list 150 is hidden by default as well, and nothing is left to show.
  EXPECT_TRUE(f.K->GetSarInfo(std::vector<int32_t>{303, 302}, koko, paikka));
  EXPECT_EQ(koko, 33);
  EXPECT_FALSE(f.K->GetSarInfo(std::vector<int32_t>{303, 150}));
  // The range form answers differently from the list form: 302 and 303 as a list are shown, but as
  // a range they are not. Starting from 301 turns the answer to true.
  EXPECT_FALSE(f.K->GetSarInfoRange(302, 303));
  EXPECT_TRUE(f.K->GetSarInfoRange(301, 303));
}

TEST(VakriBaseAsetukset, ChangeSarakkeetAndGroupTextAnnounces) {
  AsetusKoulu f;
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  // Creating the group may itself report a save, so that is flushed and cleared before the column
  // texts are changed.
  f.K->HandleChanges();
  f.Tallennetut.clear();
  const QByteArray merkki = AsetusTeksti("SARAKE_BREAK");
  // One text carries the columns of several families, parted by the marker. The column numbers
  // decide where a part goes: 701 ends up in the group text and 401 in HneSarStr.
  f.K->ChangeSarakkeet(AsetusSarake(701, 10, 1) + merkki + AsetusSarake(401, 20, 2) + merkki + AsetusSarake(1150, 1, 1));
  EXPECT_EQ(f.K->RyhSarStr(), AsetusSarake(701, 10, 1));
  EXPECT_EQ(f.K->HneSarStr(), AsetusSarake(401, 20, 2));
  f.K->HandleChanges();
  EXPECT_FALSE(f.Tallennetut.contains(g));  // the first group text announces nothing
  f.K->ChangeSarakkeet(AsetusSarake(701, 11, 1));
  f.K->HandleChanges();
  // Now a group text already exists and its width goes from 10 to 11, so the group itself is
  // reported for saving.
  EXPECT_TRUE(f.Tallennetut.contains(g));

  // The values come in threes of number, position and width, quoted or not. Number 7 has position
  // 1 and width 30, and 8 is hidden by its width of -1. The quoted comma belongs to one value, and
  // the last group is incomplete.
  f.K->ChangeMenut(5, "\"7\",1,30,8,2,-1,\"9,x\"");
  f.K->ChangeMenut(0, "ignored");
  f.K->ChangeMenut(18, "ignored");
  f.K->ChangeMenut(17, "t");
  EXPECT_EQ(f.K->TunnitSelkarseenMenuStr(), QByteArray("t"));
  int32_t lev = 0, kohta = 0;
  EXPECT_TRUE(f.K->GetInfotInfo(7, lev, kohta));
  EXPECT_EQ(lev, 30);
  EXPECT_EQ(kohta, 1);
  EXPECT_FALSE(f.K->GetInfotInfo(8, lev, kohta));
  EXPECT_EQ(lev, -1);
  EXPECT_FALSE(f.K->GetInfotInfo(4, lev, kohta));
  // With its width missing, the entry for 1 does not count, so the column is not shown and has no
  // position.
  f.K->ChangeMenut(5, "1,2");
  EXPECT_FALSE(f.K->GetInfotInfo(1, lev, kohta));
  EXPECT_EQ(kohta, -1);
  f.K->ChangeMenut(5, "");
  EXPECT_TRUE(f.K->GetInfotInfo(1, lev, kohta));
  EXPECT_EQ(lev, 0);
  EXPECT_EQ(kohta, -1);
}

TEST(VakriBaseAsetukset, PrintSettingsBlocks) {
  AsetusKoulu f;
  f.K->SetEkaPaiva(45000);
  f.K->SetVikaPaiva(45300);
  const QByteArray lyhyt = AsetusTeksti("lista") + AsetusTeksti("1") + AsetusTeksti("0") + AsetusTeksti("Courier");
  const QByteArray taysi = AsetusTeksti("tyosuunnitelma") + AsetusTeksti("0") + AsetusTeksti("1") +
                           AsetusTeksti("Arial") + SmallIntToRaw(10) + CardinalToRaw(0) + IntToRaw(44000) +
                           IntToRaw(45100) + AsetusTeksti("1011");
  // Each block has its own outer length, so a block may end after the font. The fields it lacks
  // then get defaults, as the checks on the first one show: size 8, parameters 0100 and period
  // system 0.
  f.K->SetTulAsetuksetStr(AsetusTeksti(lyhyt) + AsetusTeksti(taysi));
  bool vaaka = false, varjo = false;
  QString fontti, params;
  int32_t koko = 0, alkaa = 0, loppuu = 0;
  // Starts at 9 so that the 0 expected from the short block must have been written by the lookup.
  uint32_t jj = 9;
  ASSERT_TRUE(f.K->FindTulosteAsetukset("lista", vaaka, varjo, fontti, koko, jj, alkaa, loppuu, params));
  EXPECT_TRUE(vaaka);
  EXPECT_FALSE(varjo);
  EXPECT_EQ(fontti, QStringLiteral("Courier"));
  EXPECT_EQ(koko, 8);
  EXPECT_EQ(params, QStringLiteral("0100"));
  EXPECT_EQ(jj, 0u);
  ASSERT_TRUE(f.K->FindTulosteAsetukset("tyosuunnitelma", vaaka, varjo, fontti, koko, jj, alkaa, loppuu, params));
  EXPECT_EQ(koko, 10);
  EXPECT_EQ(alkaa, 45000);  // before the school's first date
  EXPECT_EQ(loppuu, 45100);
  EXPECT_EQ(params, QStringLiteral("1011"));
  EXPECT_FALSE(f.K->FindTulosteAsetukset("", vaaka, varjo, fontti, koko, jj, alkaa, loppuu, params));
  EXPECT_FALSE(f.K->FindTulosteAsetukset("muu", vaaka, varjo, fontti, koko, jj, alkaa, loppuu, params));
  // A failed lookup leaves this output alone: it is still true from the work plan block.
  EXPECT_TRUE(varjo);

  // The work plan asks for a date range: weekends and holidays left out.
  TAikavaliJaksoJarj* a = static_cast<TAikavaliJaksoJarj*>(f.K->DefaultJaksoJarjLaskennassa(true));
  // The cast is right only because the work plan's parameters ask for a date range; a school
  // without such settings may return another kind of system.
  ASSERT_TRUE(a);
  EXPECT_EQ(a->EkaPaiva(), 45000);
  EXPECT_TRUE(a->OhitaViikonloput());
  EXPECT_TRUE(a->OhitaArkipyhat());
  ASSERT_EQ(a->Jaksot()->Count(), 1);
  for (int32_t d : VakriOlioAs<TJakso>(a->Jaksot(), 0)->Paivat()) EXPECT_LE(DayOfTheWeek(d), 5);
  // Asking again with unchanged settings must return the same object, not a new range.
  EXPECT_EQ(f.K->DefaultJaksoJarjLaskennassa(true), a);
  // The plain default does not fall back to the date range: it is null until the school has a
  // period system of its own.
  EXPECT_EQ(f.K->DefaultJaksoJarjLaskennassa(false), nullptr);
  TJaksoJarj* oma = f.K->CreateJaksoJarj(QStringLiteral("J"));
  EXPECT_EQ(f.K->DefaultJaksoJarjLaskennassa(false), oma);
}

TEST(VakriBaseAsetukset, AccessorsWithFallbacks) {
  AsetusKoulu f;
  EXPECT_EQ(f.K->GuessDefaultJaksoJarj(), nullptr);
  TJaksoJarj* a = f.K->CreateJaksoJarj(QStringLiteral("A"));
  f.K->CreateJakso(a, QStringLiteral("A1"), 45000, 45300);
  EXPECT_TRUE(f.K->IsVain1Jakso());
  TJaksoJarj* b = f.K->CreateJaksoJarj(QStringLiteral("B"));
  TJakso* b1 = nullptr;
  for (int i = 0; i < 4; ++i) {
    TJakso* j = f.K->CreateJakso(b, QStringLiteral("B%1").arg(i), 45000 + i * 50, 45049 + i * 50);
    if (!b1) b1 = j;
  }
  EXPECT_FALSE(f.K->IsVain1Jakso());
  // System b, with four periods, is preferred to a, which was created first but has only one.
  EXPECT_EQ(f.K->GuessDefaultJaksoJarj(), b);
  f.K->HandleChanges();

  EXPECT_EQ(f.K->CurrentJakso(), nullptr);
  f.K->SetCurrentJakso(b1);
  EXPECT_EQ(f.K->CurrentJakso(), b1);
  EXPECT_EQ(f.K->CurrentJaksoJarj(), b);
  // Indexes in this test count up from 1000 and never get near this one, so it matches no period.
  f.K->SetCurrJaksoIdx(424242);
  EXPECT_EQ(f.K->CurrentJaksoJarj(), a);  // no period: the first system
  EXPECT_EQ(f.K->CurrentGrid(), nullptr);
  TSijGrid* g = f.K->CreateSijGrid(QStringLiteral("R"));
  EXPECT_EQ(f.K->CurrentGrid(), g);
  // Nothing stored as the default: the first grid and period system, also
  // for a group without bars and for the "is default" tests.
  EXPECT_EQ(f.K->DefaultGridRaw(), nullptr);
  EXPECT_EQ(f.K->DefaultJaksoJarjRaw(), nullptr);
  EXPECT_EQ(f.K->DefaultGrid(), g);
  EXPECT_TRUE(g->IsDefault());
  EXPECT_EQ(f.K->DefaultJaksoJarj(), a);
  TRyhma* ryhma = f.K->CreateRyhma(10, nullptr, QStringLiteral("R1"), QString());
  EXPECT_EQ(ryhma->RyhmanJaksoJarj(), a);
  f.K->SetDefaultJaksoJarj(b);
  EXPECT_EQ(f.K->DefaultJaksoJarj(), b);
  EXPECT_EQ(ryhma->RyhmanJaksoJarj(), b);
  // Clearing the stored default brings back the fallback to the first system.
  f.K->SetDefaultJaksoJarj(nullptr);

  EXPECT_FALSE(a->HoploSalliSijoittelu());
  f.K->ChangeDefaultJaksoJarjHoplossa(a);
  EXPECT_TRUE(a->HoploSalliSijoittelu());

  const TDateTime maalis = EncodeDate(2026, 3, 1), huhti = EncodeDate(2026, 4, 1);
  struct Tapaus {
    TDateTime Yleinen, Opp, Odotus;
  };
  // The student date applies unless a general date is set and comes earlier. March before April
  // gives March, and a general date of 0 is passed over. A student date of 0 stays 0 even with a
  // general date in March.
  for (const Tapaus& t : {Tapaus{maalis, huhti, maalis}, Tapaus{0, huhti, huhti}, Tapaus{maalis, 0, 0},
                          Tapaus{huhti, maalis, maalis}}) {
    f.K->SetLukkariHidePvm(t.Yleinen);
    f.K->SetLukkariHidePvmOpp(t.Opp);
    EXPECT_EQ(f.K->LukkariHidePvmOpp(), t.Odotus);
    // This getter returns the stored date for the kind of user without combining the two, so in
    // the first case students get April here but March above.
    EXPECT_EQ(f.K->GetLukkariHidePvm(thHoploOpp), static_cast<int32_t>(t.Opp));
    EXPECT_EQ(f.K->GetLukkariHidePvm(thHoploOpe), static_cast<int32_t>(t.Yleinen));
    EXPECT_EQ(f.K->GetLukkariHidePvm(thVakriUser), 0);
  }

  f.K->SetKuvaus(QStringLiteral("Lukio"));
  EXPECT_EQ(f.K->KuvausWithVersion(), QStringLiteral("Lukio"));
  TVakriFileVersion v;
  v.Number = QStringLiteral("3");
  f.K->SetVersion(v);
  EXPECT_EQ(f.K->KuvausWithVersion(), QStringLiteral("Lukio.3"));
  f.K->ChangeFileVersion(vmDraft);
  EXPECT_EQ(f.K->Version().Mode, vmDraft);
  f.K->SetTiedosto(QStringLiteral("LUKIO.vkd"));
  EXPECT_EQ(f.K->TiedostoLower(), QStringLiteral("lukio.vkd"));
}

TEST(VakriBaseAsetukset, FeatureFlags) {
  AsetusKoulu f;
  TRyhma* g = f.K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("G"), QString());
  for (int i = 0; i < 3; ++i) g->CreatePalkki();
  // Zero does not mean that nothing is required: without a placed bar the answer is still false.
  // Two bars with a day satisfy both 0 and 2, but not 3.
  EXPECT_FALSE(f.K->IsSijoituksia(0));
  VakriOlioAs<TPalkki>(g->Palkit(), 0)->SetPaiva(1);
  VakriOlioAs<TPalkki>(g->Palkit(), 1)->SetPaiva(2);
  EXPECT_TRUE(f.K->IsSijoituksia(0));
  EXPECT_TRUE(f.K->IsSijoituksia(2));
  EXPECT_FALSE(f.K->IsSijoituksia(3));
  EXPECT_FALSE(f.K->IsJaksotettu());
  TJaksoJarj* jj = f.K->CreateJaksoJarj(QStringLiteral("J"));
  VakriOlioAs<TPalkki>(g->Palkit(), 2)->SetJakso(f.K->CreateJakso(jj, QStringLiteral("1"), 45000, 45001));
  EXPECT_TRUE(f.K->IsJaksotettu());

  f.K->CreateTarjotin(QStringLiteral("Tavallinen"));
  // The mere existence of a tarjotin is not enough; one of them must carry the flag.
  EXPECT_FALSE(f.K->IsOpintojaksoTarjottimia());
  f.K->CreateTarjotin(QStringLiteral("Opintojaksot"))->SetOpintojaksoTarjotin(true);
  EXPECT_TRUE(f.K->IsOpintojaksoTarjottimia());

  EXPECT_FALSE(f.K->IsArviointiKerratToimintoKaytossa());
  f.K->SetArviointiKerratMode(1);
  EXPECT_TRUE(f.K->IsArviointiKerratToimintoKaytossa());

  // Columns 1500 and 1502 are shown unless a record hides them.
  EXPECT_TRUE(f.K->IsMuutTehtavatToimintoKaytossa());
  f.K->SetMuuTyoSarStr(AsetusSarake(1500, -1, 1) + AsetusSarake(1502, -1, 1));
  EXPECT_FALSE(f.K->IsMuutTehtavatToimintoKaytossa());
  f.K->CreateMuuTyo(QStringLiteral("Kokous"));
  // Both columns are still hidden, but an existing item is enough to keep the feature in use.
  EXPECT_TRUE(f.K->IsMuutTehtavatToimintoKaytossa());
  EXPECT_FALSE(f.K->IsTALajitToimintoKaytossa());
  f.K->SetTALajiSarStr(AsetusSarake(1901, 10, 1));
  EXPECT_TRUE(f.K->IsTALajitToimintoKaytossa());
  EXPECT_FALSE(f.K->IsKiertoTuntiKaavioToimintoKaytossa());
  f.K->SetKiertoTuntiKaavioKaytossa(true);
  EXPECT_TRUE(f.K->IsKiertoTuntiKaavioToimintoKaytossa());
  EXPECT_FALSE(f.K->IsKurssinResurssitOpettajaltaToimintoKaytossa(vakrityyppi::Huone));
  f.K->SetOpeSarStr(AsetusSarake(322, 10, 1));
  // Column 322 switches the feature on for one resource type only, so rooms must stay off.
  EXPECT_FALSE(f.K->IsKurssinResurssitOpettajaltaToimintoKaytossa(vakrityyppi::Huone));
  EXPECT_TRUE(f.K->IsKurssinResurssitOpettajaltaToimintoKaytossa(vakrityyppi::MuuResurssi));
  EXPECT_FALSE(f.K->IsKurssinResurssitOpettajaltaToimintoKaytossa(vakrityyppi::Opettaja));

  TResurssi* t1 = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("T1"), QStringLiteral("A"), {}, {}, {}, {}, {});
  // The question is whether all the other teachers have the permission. The teacher asked about is
  // left out, and with no others the answer is false.
  EXPECT_FALSE(f.K->HoploSalliMuokkausKaikille(t1));  // the only teacher
  TResurssi* t2 = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("T2"), QStringLiteral("B"), {}, {}, {}, {}, {});
  TResurssi* t3 = f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QStringLiteral("T3"), QStringLiteral("C"), {}, {}, {}, {}, {});
  t2->SetHoploSalliMuokkaus(true);
  EXPECT_FALSE(f.K->HoploSalliMuokkausKaikille(t1));
  t3->SetHoploSalliMuokkaus(true);
  // The flag of t1 was never set, which shows that its own value plays no part.
  EXPECT_TRUE(f.K->HoploSalliMuokkausKaikille(t1));
  t2->SetHoploSalliTulostus(true);
  t3->SetHoploSalliTulostus(true);
  EXPECT_TRUE(f.K->HoploSalliTulostusKaikille(t1));
  TResurssi* h = f.K->CreateResurssi(vakrityyppi::Huone, 0, QStringLiteral("H"), QStringLiteral("H"), {}, {}, {}, {}, {});
  // A room gets false although t2 and t3 both have the permission.
  EXPECT_FALSE(f.K->HoploSalliMuokkausKaikille(h));
}

TEST(VakriBaseAsetukset, PrintDatesOutsideThePeriodSystemsComeBackInside) {
  AsetusKoulu f;
  // No first or last day stored: the period systems give them.
  f.K->CreateJakso(f.K->CreateJaksoJarj(QStringLiteral("J")), QStringLiteral("1"), 45000, 45300);
  // Dates outside 45000 to 45300 move to the nearer end, and dates inside stay. A stored 0 means
  // no date and stays 0 instead of being raised to 45000.
  struct Tapaus {
    int32_t Alkaa, Loppuu, OdotettuAlku, OdotettuLoppu;
  } tapaukset[] = {{44000, 46000, 45000, 45300}, {45010, 45200, 45010, 45200}, {0, 0, 0, 0}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Alkaa);
    f.K->SetTulAsetuksetStr(AsetusTeksti(AsetusTeksti("lista") + AsetusTeksti("0") + AsetusTeksti("1") +
                                         AsetusTeksti("Arial") + SmallIntToRaw(8) + CardinalToRaw(0) +
                                         IntToRaw(t.Alkaa) + IntToRaw(t.Loppuu)));
    bool vaaka = false, varjo = false;
    QString fontti, params;
    int32_t koko = 0, alkaa = 0, loppuu = 0;
    uint32_t jj = 0;
    ASSERT_TRUE(f.K->FindTulosteAsetukset("lista", vaaka, varjo, fontti, koko, jj, alkaa, loppuu, params));
    EXPECT_EQ(alkaa, t.OdotettuAlku);
    EXPECT_EQ(loppuu, t.OdotettuLoppu);
  }
  // A school without dated period systems has the range 0 to 0: stored
  // dates fall outside it and read as 0.
  AsetusKoulu ilman;
  ilman.K->SetTulAsetuksetStr(AsetusTeksti(AsetusTeksti("lista") + AsetusTeksti("0") + AsetusTeksti("1") +
                                           AsetusTeksti("Arial") + SmallIntToRaw(8) + CardinalToRaw(0) +
                                           IntToRaw(45010) + IntToRaw(45200)));
  bool vaaka = false, varjo = false;
  QString fontti, params;
  int32_t koko = 0, alkaa = 0, loppuu = 0;
  uint32_t jj = 0;
  ASSERT_TRUE(ilman.K->FindTulosteAsetukset("lista", vaaka, varjo, fontti, koko, jj, alkaa, loppuu, params));
  EXPECT_EQ(alkaa, 0);
  EXPECT_EQ(loppuu, 0);
}

// The lists are kept sorted by caption and searched by it; a setting that
// changes the captions must sort them again, or a lookup misses.
TEST(VakriBaseAsetukset, NamingSettingsSortTheListsAgain) {
  AsetusKoulu f;
  auto ope = [&](const char* Tunnus, const char* Nimi, const char* Etunimi, const char* Lyh) {
    return f.K->CreateResurssi(vakrityyppi::Opettaja, 0, QString::fromUtf8(Tunnus), QString::fromUtf8(Nimi),
                               QString::fromUtf8(Etunimi), QString::fromUtf8(Lyh), {}, {}, {});
  };
  TResurssi* virtanen = ope("T1", "Virtanen", "Aino", "AA");
  TResurssi* aalto = ope("T2", "Aalto", "Ville", "ZZ");
  auto* a7 = static_cast<TLuokka*>(f.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString()));
  auto* b7 = static_cast<TLuokka*>(f.K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7B"), QString()));
  a7->SetKouluNimi(QStringLiteral("Zeta"));
  b7->SetKouluNimi(QStringLiteral("Alfa"));
  // The school names were given after the classes had been put in the list, so the list is sorted
  // by hand once to start from a known order.
  f.K->Luokat()->SortAgain();
  auto ekana = [](const TSafeTList* l) { return VakriOlio(l->Items(0)); };
  ASSERT_EQ(ekana(f.K->Opettajat()), virtanen);  // "AA Virtanen Aino"
  ASSERT_EQ(ekana(f.K->Luokat()), a7);

  // No SortAgain follows the setting calls from here on, so the new order must come from the
  // setters themselves.
  f.K->SetSortResCaptionsByName(true);
  EXPECT_EQ(ekana(f.K->Opettajat()), aalto);  // "Aalto Ville ZZ"
  // The teacher has moved from first to second place, and a search by the new caption must still
  // find it.
  EXPECT_GE(f.K->Opettajat()->IndexOf(VakriItem(virtanen)), 0);
  f.K->SetLuokkaNimiFormat(3);  // school name first
  // Alfa comes before Zeta, so 7B moves ahead of 7A.
  EXPECT_EQ(ekana(f.K->Luokat()), b7);
  f.K->SetSortResCaptionsByName(false);
  f.K->SetLuokkaNimiFormat(1);
  // Both settings are turned back, and both lists must return to the order they started with.
  EXPECT_EQ(ekana(f.K->Opettajat()), virtanen);
  EXPECT_EQ(ekana(f.K->Luokat()), a7);
}

}  // namespace
