/*
 * Tests the overlap check run before a bar is placed in a timetable. Most tests build a fresh
 * session with two schools, place competing bars around Monday 10:00 to 11:00, queue a scripted
 * answer to the expected dialog and only then call the check, comparing its return code and the
 * dialog text. The code is 0 to go on, -1 to refuse, 1 to move the bar, and 2 to place it despite
 * overlaps when the move was offered as well. The last two tests open no dialogs: on a generated
 * school they compare the underlying search with a brute-force walk and with the model's own walk.
 */
#include "vakri/trays/VakriSijoitusTarkistus.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <memory>
#include <set>

#include "support/FakeVakriDemoKoulu.h"
#include "vakri/trays/TarjotinTestKoulut.h"
#include "vakri/trays/TarjotinTestVastaus.h"
#include "vakri/server/VakriCliKantaExport.h"

namespace {

// A session of its own with the two schools, installed while it lives.
struct SijTilanne {
  // Koulut is built on Talk, so Talk has to stay declared before it. The bar P is created but left
  // unplaced; the tests pass its intended time to the check as arguments.
  SijTilanne() : Koulut(Talk) {
    Vanha = SetVakriTalk(&Talk);
    // The remembered choice outlives a single session, so it is zeroed here. Otherwise an answer
    // given in one test could preselect an option in the next.
    ViimeisinPaallekkaisyysValinta() = 0;
    // The bar to place: three students, a teacher, a room, staff and other.
    P = Koulut.Oma.Palkki(Koulut.Oma.Ryhma(QStringLiteral("P"), {Opp(0), Opp(1), Opp(2)}),
                          {Koulut.Ope[0], Koulut.Hne[0], Koulut.Hlo, Koulut.Muu});
    K()->HandleChanges();
  }
  // The destructor body runs before the members are destroyed, so the previous client is back in
  // place before Talk goes away.
  ~SijTilanne() { SetVakriTalk(Vanha); }
  TVakriKoulu* K() { return Koulut.Oma.K; }
  TResurssi* Opp(int i) { return Koulut.Opp[static_cast<size_t>(i)]; }
  // Another group's bar with the resources, placed on Monday at Alkaa.
  TPalkki* Toinen(std::initializer_list<TResurssi*> Oppilaat, std::initializer_list<TResurssi*> Muut, int Paiva,
                  int Alkaa, int Kesto = 60, TJakso* J = nullptr) {
    // The counter gives each call its own group name, Q1, Q2 and so on, so several competing bars
    // can coexist in one session.
    TarjotinTestKoulu& k = Koulut.Oma;
    return k.Sijoita(k.Palkki(k.Ryhma(QStringLiteral("Q%1").arg(++Lkm), Oppilaat), Muut), Paiva, Alkaa, Kesto, J);
  }
  int32_t Tarkista(bool SalliTuplat = false, bool TarjoaSiirto = false) {
    return TarjotinOnkoTarkistus(P, SalliTuplat, TarjoaSiirto);
  }
  // Fixes the slot for all callers: period Syksy, weekday 1, start 600 and length 60, in minutes
  // from midnight, which is Monday 10:00 to 11:00. The bar is a parameter so that bars other than
  // P can be tried in the same slot.
  int32_t TarjotinOnkoTarkistus(TPalkki* Palkki, bool SalliTuplat, bool TarjoaSiirto) {
    return TarkistaSijoitusPaallekkaisyydet(Palkki, Koulut.Oma.Syksy, 1, 600, 60, SalliTuplat, nullptr, TarjoaSiirto);
  }

  TVakriKoulutManagerClient Talk;
  TarjotinTestKoulut Koulut;
  TVakriKoulutManagerClient* Vanha = nullptr;
  TPalkki* P = nullptr;
  int Lkm = 0;
};

// The message separates its lines with CRLF, and splitting on the whole pair lets a line be
// compared exactly, with no stray carriage return.
QStringList SijRivit(const QString& Viesti) { return Viesti.split(QStringLiteral("\r\n")); }

}  // namespace

// The cases also vary how the times meet the slot 600 to 660: 630 to 690 runs over its end, 570 to
// 630 over its start, 640 to 650 lies inside and 540 to 630 covers the first half. Student 5 is in
// the competing bar but not in P, so only student 1 is expected.
TEST(VakriSijoitusTarkistus, EachKindIsReportedUnderItsOwnLineOnly) {
  struct Tapaus {
    const char* Nimi;
    std::function<void(SijTilanne&)> Aseta;
    QString Rivi;  // the report's line; %1 the caption of student 1
  } tapaukset[] = {
      {"student", [](SijTilanne& t) { t.Toinen({t.Opp(1), t.Opp(5)}, {}, 1, 630); }, QStringLiteral("Oppilaat: %1")},
      {"teacher", [](SijTilanne& t) { t.Toinen({}, {t.Koulut.Ope[0]}, 1, 570); }, QStringLiteral("Opettajat: OPE0")},
      {"room", [](SijTilanne& t) { t.Toinen({}, {t.Koulut.Hne[0]}, 1, 600); }, QStringLiteral("Opetustilat: H0")},
      {"staff", [](SijTilanne& t) { t.Toinen({}, {t.Koulut.Hlo}, 1, 640, 10); }, QStringLiteral("Henkilökunta: HK0")},
      {"other", [](SijTilanne& t) { t.Toinen({}, {t.Koulut.Muu}, 1, 540, 90); }, QStringLiteral("Muut: M0")},
      {"student in the other school",
       [](SijTilanne& t) {
         TarjotinTestKoulu& o = t.Koulut.Toinen;
         // The resource has the identifier S1 but a different name, and still counts as student 1.
         // People are matched across schools by identifier, not by name.
         TResurssi* sama = o.Res(vakrityyppi::Oppilas, QStringLiteral("S1"), QStringLiteral("Toisen nimi"));
         o.Sijoita(o.Palkki(o.Ryhma(QStringLiteral("T"), {sama}), {}), 1, 620);
       },
       QStringLiteral("Oppilaat: %1")},
  };
  const QStringList kaikki{QStringLiteral("Oppilaat:"), QStringLiteral("Opettajat:"), QStringLiteral("Opetustilat:"),
                           QStringLiteral("Henkilökunta:"), QStringLiteral("Muut:")};
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    // A new session for each case keeps the bars of earlier cases from adding lines to the report.
    SijTilanne t;
    c.Aseta(t);
    TInteractionScript script;
    TTarjotinKysymys k;
    TarjotinVastaa(script, QStringLiteral("Päällekkäisyyksiä?"), TTarjotinNappi::Ok, -1, &k);
    EXPECT_EQ(t.Tarkista(), -1);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    // The caption is filled in only where the pattern has a %1, because arg() on a string without
    // a placeholder gives a Qt warning.
    const QString odotettu =
        c.Rivi.contains(QStringLiteral("%1")) ? c.Rivi.arg(t.Opp(1)->Caption().trimmed()) : c.Rivi;
    const QStringList rivit = SijRivit(k.Viesti);
    EXPECT_TRUE(rivit.contains(odotettu)) << k.Viesti.toStdString();
    // The negative half of the test: a heading other than the expected one must not appear
    // anywhere in the message, not even with an empty list after it.
    for (const QString& alku : kaikki) {
      if (!odotettu.startsWith(alku)) {
        EXPECT_FALSE(k.Viesti.contains(alku)) << alku.toStdString();
      }
    }
  }
}

// The intervals are half-open. A bar starting at 660, or one running from 540 to 600, only touches
// the slot 600 to 660 and does not overlap it.
TEST(VakriSijoitusTarkistus, WhatDoesNotOverlapShowsNothing) {
  struct Tapaus {
    const char* Nimi;
    std::function<void(SijTilanne&)> Aseta;
  } tapaukset[] = {
      {"back to back", [](SijTilanne& t) { t.Toinen({t.Opp(0)}, {t.Koulut.Ope[0]}, 1, 660); }},
      {"ends at the start", [](SijTilanne& t) { t.Toinen({t.Opp(0)}, {t.Koulut.Ope[0]}, 1, 540); }},
      {"another weekday", [](SijTilanne& t) { t.Toinen({t.Opp(0)}, {t.Koulut.Ope[0]}, 2, 600); }},
      {"a period without shared dates",
       [](SijTilanne& t) { t.Toinen({t.Opp(0)}, {t.Koulut.Ope[0]}, 1, 600, 60, t.Koulut.Oma.Kevat); }},
      {"the bar itself", [](SijTilanne& t) { t.Koulut.Oma.Sijoita(t.P, 1, 600, 60); }},
      {"a type that allows overlaps",
       [](SijTilanne& t) {
         // The permission comes from the type of the competing bar. P has no such type, so one
         // side allowing overlaps is enough to silence the clash.
         TSijoitusTyyppi* tyyppi = t.K()->CreateSijoitustyyppi(QStringLiteral("Valvonta"), QStringLiteral("V"));
         tyyppi->SetSalliPaallekkaisyydet(true);
         TPalkki* q = t.Toinen({t.Opp(0)}, {t.Koulut.Ope[0]}, 1, 600);
         q->SetPalkinSijoitusTyyppi(tyyppi);
       }},
      {"another school's person under another identifier",
       [](SijTilanne& t) {
         TarjotinTestKoulu& o = t.Koulut.Toinen;
         // The counterpart of the S1 case above: a similar name under the identifier OPE9 is a
         // different person, so nothing is reported.
         TResurssi* eri = o.Res(vakrityyppi::Opettaja, QStringLiteral("OPE9"), QStringLiteral("Ope 0"));
         o.Sijoita(o.Palkki(o.Ryhma(QStringLiteral("T"), {}), {eri}), 1, 600);
       }},
  };
  for (const Tapaus& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    SijTilanne t;
    c.Aseta(t);
    TInteractionScript script;  // any dialog fails the test
    // Both options are switched on, so this also shows that without overlaps neither the question
    // nor the move offer appears.
    EXPECT_EQ(t.Tarkista(true, true), 0);
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
}

TEST(VakriSijoitusTarkistus, TheRefusalNamesTheBarTimeAndResourcesLineByLine) {
  SijTilanne t;
  // The competing bar has teachers 0 and 1, but P has only teacher 0, so the report must name OPE0
  // alone.
  t.Toinen({}, {t.Koulut.Ope[0], t.Koulut.Ope[1]}, 1, 630);
  TInteractionScript script;
  TTarjotinKysymys k;
  TarjotinVastaa(script, QStringLiteral("Päällekkäisyyksiä?"), TTarjotinNappi::Ok, -1, &k);
  EXPECT_EQ(t.Tarkista(), -1);
  EXPECT_EQ(k.Viesti, QStringLiteral("Sijoitusta ei voitu suorittaa seuraavien päällekkäisyyksien takia:\r\n"
                                     "Palkki: ") +
                          t.P->Caption() +
                          QStringLiteral("\r\nAika: Ma 10:00 - 11:00  (Jakso: 1)\r\n\r\nOpettajat: OPE0"));
  // With overlaps not allowed and no move offered, the dialog is a plain notice with an OK button
  // and no option boxes.
  EXPECT_FALSE(k.KyllaEi);
  EXPECT_EQ(k.Laatikoita, 0);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST(VakriSijoitusTarkistus, WithOverlapsAllowedTheStudentsAreCountedAndAsked) {
  for (const bool kylla : {true, false}) {
    SCOPED_TRACE(kylla);
    SijTilanne t;
    // P has students 0, 1 and 2. Students 1 and 2 are taken, which gives two overlaps and leaves
    // student 0 as the one that fits. Student 7 is not in P and must not affect either count.
    t.Toinen({t.Opp(1), t.Opp(2), t.Opp(7)}, {}, 1, 600);
    TInteractionScript script;
    TTarjotinKysymys k;
    TarjotinVastaa(script, QStringLiteral("Sallitaanko sijoitus?"), kylla ? TTarjotinNappi::Kylla : TTarjotinNappi::Ei,
                   -1, &k);
    // Without the move offer a Yes gives 0, the same code as for no overlaps, so the caller simply
    // goes on.
    EXPECT_EQ(t.Tarkista(true), kylla ? 0 : -1);
    EXPECT_TRUE(k.KyllaEi);
    EXPECT_TRUE(k.Viesti.startsWith(QStringLiteral("Sijoitetaanko resurssien päällekkäisyyksistä huolimatta:")));
    const QStringList rivit = SijRivit(k.Viesti);
    EXPECT_TRUE(rivit.contains(QStringLiteral("Sopivia: 1"))) << k.Viesti.toStdString();
    EXPECT_TRUE(rivit.contains(QStringLiteral("Päällekkäisyyksiä: 2"))) << k.Viesti.toStdString();
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
  }
  // With a caption of the caller's the students are named or counted instead.
  SijTilanne t;
  t.Toinen({t.Opp(1), t.Opp(2)}, {}, 1, 600);
  TInteractionScript script;
  TTarjotinKysymys k;
  TarjotinVastaa(script, QStringLiteral("Oma otsikko"), TTarjotinNappi::Kylla, -1, &k);
  // The caller's text replaces both the standard opening and the line naming the bar, while the
  // time line stays. The students then shrink to one total, 2, instead of the fitting and
  // overlapping counts.
  EXPECT_EQ(TarkistaSijoitusPaallekkaisyydet(t.P, t.Koulut.Oma.Syksy, 1, 600, 60, true, nullptr, false,
                                             QStringLiteral("Oma viesti"), QStringLiteral("Oma otsikko")),
            0);
  EXPECT_EQ(k.Viesti, QStringLiteral("Oma viesti\r\nAika: Ma 10:00 - 11:00  (Jakso: 1)\r\n\r\nOppilaat: 2"));
}

TEST(VakriSijoitusTarkistus, AllOfAKindIsKaikki) {
  SijTilanne t;
  TarjotinTestKoulu& k = t.Koulut.Oma;
  // This bar is never placed; it only supplies the four teachers to check. Elsewhere P's single
  // teacher clashes and is still listed by name, so KAIKKI is tested here with all four taken at
  // once.
  TPalkki* kaikilla = k.Palkki(k.Ryhma(QStringLiteral("Kaikki"), {}), {t.Koulut.Ope[0], t.Koulut.Ope[1],
                                                                       t.Koulut.Ope[2], t.Koulut.Ope[3]});
  t.Toinen({}, {t.Koulut.Ope[0], t.Koulut.Ope[1], t.Koulut.Ope[2], t.Koulut.Ope[3]}, 1, 600);
  TInteractionScript script;
  TTarjotinKysymys kys;
  TarjotinVastaa(script, QStringLiteral("Päällekkäisyyksiä?"), TTarjotinNappi::Ok, -1, &kys);
  EXPECT_EQ(t.TarjotinOnkoTarkistus(kaikilla, false, false), -1);
  EXPECT_TRUE(SijRivit(kys.Viesti).contains(QStringLiteral("Opettajat: KAIKKI"))) << kys.Viesti.toStdString();
}

TEST(VakriSijoitusTarkistus, SevenOverlappingBarsListFiveTimesAndDots) {
  SijTilanne t;
  TarjotinTestKoulu& k = t.Koulut.Oma;
  TSafeTList lista;
  for (int i = 0; i < 7; ++i) {
    TResurssi* ope = t.Koulut.Ope[static_cast<size_t>(i % 4)];
    // Bar i runs 50 minutes from 480 + 60 * i, and its rival with the same teacher lies inside it,
    // from 10 to 40 minutes after the start. The next hour begins 10 minutes after the bar ends,
    // so each listed bar clashes only with its own rival.
    const int alkaa = 480 + 60 * i;
    lista.Add(VakriItem(k.Sijoita(k.Palkki(k.Ryhma(QStringLiteral("L%1").arg(i), {}), {ope}), 2, alkaa, 50)));
    k.Sijoita(k.Palkki(k.Ryhma(QStringLiteral("M%1").arg(i), {}), {ope}), 2, alkaa + 10, 30);
  }
  // The resources checked are those of the first bar's chain: teacher 0.
  TSafeTList opet;
  for (TResurssi* o : t.Koulut.Ope) opet.Add(VakriItem(o));
  TInteractionScript script;
  TTarjotinKysymys kys;
  TarjotinVastaa(script, QStringLiteral("Päällekkäisyyksiä?"), TTarjotinNappi::Ok, -1, &kys);
  // For a list, the period and time arguments are left null and zero; the reported times are those
  // of the listed bars.
  EXPECT_EQ(TarkistaSijoitusPaallekkaisyydet(&lista, nullptr, 0, 0, 0, false, &opet, false), -1);
  const QStringList rivit = SijRivit(kys.Viesti);
  EXPECT_EQ(rivit.filter(QStringLiteral("Aika: Ti ")).size(), 5) << kys.Viesti.toStdString();
  // The fifth line belongs to i = 4, which starts at 480 + 240 = 720, or 12:00, and ends at 12:50.
  // The dots on it stand for the two bars left out.
  EXPECT_TRUE(rivit.contains(QStringLiteral("Aika: Ti 12:00 - 12:50  (Jakso: 1) ..."))) << kys.Viesti.toStdString();
  EXPECT_EQ(kys.Viesti.count(QStringLiteral(" ...")), 1);
}

TEST(VakriSijoitusTarkistus, OnlyOverlapAllowingBarsInAListShowNothing) {
  SijTilanne t;
  TSijoitusTyyppi* tyyppi = t.K()->CreateSijoitustyyppi(QStringLiteral("Päivystys"), QStringLiteral("P"));
  tyyppi->SetSalliPaallekkaisyydet(true);
  TSafeTList lista;
  for (int i = 0; i < 2; ++i) {
    TPalkki* v = t.K()->CreateVaraus(tyyppi);
    v->AddResurssi(t.Koulut.Ope[0]);
    lista.Add(VakriItem(t.Koulut.Oma.Sijoita(v, 1, 600, 60)));
  }
  // An ordinary bar with the same teacher at the same time. It does not allow overlaps itself, yet
  // the result stays 0 because the listed bars do.
  t.Toinen({}, {t.Koulut.Ope[0]}, 1, 600);
  TInteractionScript script;
  EXPECT_EQ(TarkistaSijoitusPaallekkaisyydet(&lista, nullptr, 0, 0, 0, false, nullptr, true), 0);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST(VakriSijoitusTarkistus, TheMoveOptionAndTheRememberedChoice) {
  // Refused with the single box: ticking it moves the bar; OK alone is a refusal.
  for (const int valinta : {0, -1}) {
    SijTilanne t;
    t.Toinen({}, {t.Koulut.Ope[0]}, 1, 600);
    TInteractionScript script;
    TTarjotinKysymys k;
    TarjotinVastaa(script, QStringLiteral("Päällekkäisyyksiä?"), TTarjotinNappi::Ok, valinta, &k);
    EXPECT_EQ(t.Tarkista(false, true), valinta == 0 ? 1 : -1);
    EXPECT_EQ(k.Laatikoita, 1);
    EXPECT_EQ(ViimeisinPaallekkaisyysValinta(), valinta == 0 ? 1 : 0);
  }
  // Asked with two options: the second places despite the overlaps and is
  // remembered as the next preselection.
  SijTilanne t;
  t.Toinen({}, {t.Koulut.Ope[0]}, 1, 600);
  TInteractionScript script;
  // Options are numbered from 0 in the script but from 1 in the result, so option 1 is returned
  // and remembered as 2.
  TarjotinVastaa(script, QStringLiteral("Sallitaanko sijoitus?"), TTarjotinNappi::Kylla, 1);
  EXPECT_EQ(t.Tarkista(true, true), 2);
  EXPECT_EQ(ViimeisinPaallekkaisyysValinta(), 2);
  // A reservation never gets the move option.
  TSijoitusTyyppi* tyyppi = t.K()->CreateSijoitustyyppi(QStringLiteral("Kokous"), QStringLiteral("K"));
  TPalkki* varaus = t.K()->CreateVaraus(tyyppi);
  varaus->AddResurssi(t.Koulut.Ope[0]);
  varaus->SetJakso(t.Koulut.Oma.Syksy);
  t.K()->HandleChanges();
  TTarjotinKysymys k;
  TarjotinVastaa(script, QStringLiteral("Päällekkäisyyksiä?"), TTarjotinNappi::Ok, -1, &k);
  // The move is requested here, yet the dialog must have no boxes, which leaves refusal as the
  // only outcome.
  EXPECT_EQ(t.TarjotinOnkoTarkistus(varaus, false, true), -1);
  EXPECT_EQ(k.Laatikoita, 0);
  EXPECT_TRUE(script.Done()) << script.Report().toStdString();
}

TEST(VakriSijoitusTarkistus, AMissingWeekdayIsAnErrorAndRefusedEvenWhenAllowed) {
  SijTilanne t;
  TInteractionScript script;
  TTarjotinKysymys k;
  TarjotinVastaa(script, QStringLiteral("Päällekkäisyyksiä?"), TTarjotinNappi::Ok, -1, &k);
  // The periods have no Fridays.
  EXPECT_EQ(TarkistaSijoitusPaallekkaisyydet(t.P, t.Koulut.Oma.Syksy, 5, 600, 60, true, nullptr, false), -1);
  EXPECT_TRUE(k.Viesti.contains(QStringLiteral("Jaksolta (1) ei löydy seuraavaa viikonpäivää"))) << k.Viesti.toStdString();
}

// On a generated school the reported resources are those a brute-force
// search over every placed bar finds.
TEST(VakriSijoitusTarkistus, AGeneratedSchoolAgreesWithABruteForceSearch) {
  TFakeVakriKoulunKoko koko = FakeVakriDemoKoko();
  // The school is reached through this object, so it has to stay alive for as long as k is used.
  std::unique_ptr<TCliKantaExport> vienti = RakennaFakeVakriKoulu(koko, QStringLiteral("Demo"));
  TVakriKoulu* k = vienti->Koulu();
  TVakriKoulutManagerClient* vanha = SetVakriTalk(nullptr);
  int tarkistettu = 0;
  for (int i = 0; i < k->Palkit()->Count() && tarkistettu < 25; ++i) {
    auto* p = VakriOlioAs<TPalkki>(k->Palkit(), i);
    // Only heads of chains that are placed and have a period are checked. The cap of 25 limits the
    // work, since every check scans all bars again.
    if (p->KetjuPrev || !p->IsSijoitus() || !p->Jakso()) continue;
    ++tarkistettu;
    // Each bar is tried at its own time and 30 minutes later; the shifted slot can meet bars that
    // its present place avoids.
    for (const int siirto : {0, 30}) {
      const int alkaa = p->SijoitusAlkaa() + siirto;
      const int kesto = p->SijoitusMinuutteja();
      const TSijoitusPaallekkaisyydet h =
          HaeSijoitusPaallekkaisyydet(p, p->Jakso(), p->Paiva(), alkaa, kesto, nullptr);
      std::set<const void*> saatu(h.Paallekkaiset.begin(), h.Paallekkaiset.end());
      std::unique_ptr<TSafeTList> r = p->PalkinKaikkiResurssit(false);
      std::set<const void*> omat;
      for (int j = 0; j < r->Count(); ++j) omat.insert(r->Items(j));
      std::set<const void*> odotettu;
      for (int j = 0; j < k->Palkit()->Count(); ++j) {
        auto* q = VakriOlioAs<TPalkki>(k->Palkit(), j);
        // Later members of a chain are skipped because the inner loop reaches them from their
        // head. The checked bar's own chain is left out too, since a bar does not clash with
        // itself.
        if (q->KetjuPrev || q == p->FirstPalkki() || !q->IsSijoitus() || q->Paiva() != p->Paiva()) continue;
        if (!PvmArraysIntersect(q->Paivat, p->Jakso()->Paivat())) continue;
        const TSijoitusTyyppi* st = q->SijoitusTyyppi(nullptr, false);
        const TKurssiTyyppi* kt = q->KurssiTyyppi(nullptr, false);
        // The types are read from the head and decide for the whole chain. Either may be null,
        // which counts as not allowing overlaps.
        if ((st && st->SalliPaallekkaisyydet()) || (kt && kt->SalliPaallekkaisyydet())) continue;
        for (TPalkki* m = q; m; m = m->KetjuNext) {
          // A chain member without a placement of its own is taken to last as long as the head.
          const int a = m->IsSijoitus() ? m->SijoitusAlkaa() : q->SijoitusAlkaa();
          const int l = m->IsSijoitus() ? m->SijoitusLoppuu() : q->SijoitusLoppuu();
          // Overlap needs each interval to start before the other ends. With a slot of 600 to 660,
          // a member starting at 660 fails the first comparison and is skipped.
          if (!(a < alkaa + kesto && alkaa < l)) continue;
          std::unique_ptr<TSafeTList> res = m->PalkinKaikkiResurssit(true);
          for (int x = 0; x < res->Count(); ++x)
            if (omat.count(res->Items(x))) odotettu.insert(res->Items(x));
        }
      }
      EXPECT_EQ(saatu, odotettu) << "bar " << p->Idx() << " +" << siirto;
      // The sets hide repeats, so comparing the sizes shows that the search returned each resource
      // once.
      EXPECT_EQ(saatu.size(), h.Paallekkaiset.size());
    }
  }
  // Guards against passing without testing anything, should the generated school have too few
  // suitable bars.
  EXPECT_GT(tarkistettu, 10);
  // EXPECT failures do not leave the function, so the earlier client is restored even when a
  // comparison has failed.
  SetVakriTalk(vanha);
}

// The check asks each bar only about the checked resources: the same
// resources in the same order, and the same notes, as the model's walk of
// every bar's resources gives.
TEST(VakriSijoitusTarkistus, TheSameResourcesInTheSameOrderAsTheModelsWalk) {
  TFakeVakriKoulunKoko koko = FakeVakriDemoKoko();
  std::unique_ptr<TCliKantaExport> vienti = RakennaFakeVakriKoulu(koko, QStringLiteral("Demo"));
  TVakriKoulu* k = vienti->Koulu();
  TVakriKoulutManagerClient* vanha = SetVakriTalk(nullptr);
  int tarkistettu = 0;
  int loydetty = 0;
  for (int i = 0; i < k->Palkit()->Count() && tarkistettu < 40; ++i) {
    auto* p = VakriOlioAs<TPalkki>(k->Palkit(), i);
    if (p->KetjuPrev || !p->IsSijoitus() || !p->Jakso()) continue;
    ++tarkistettu;
    for (const int siirto : {0, 45}) {
      const int alkaa = p->SijoitusAlkaa() + siirto;
      const int kesto = p->SijoitusMinuutteja();
      const TSijoitusPaallekkaisyydet h = HaeSijoitusPaallekkaisyydet(p, p->Jakso(), p->Paiva(), alkaa, kesto, nullptr);
      std::unique_ptr<TSafeTList> r = p->PalkinKaikkiResurssit(false);
      std::set<const void*> omat;
      for (int j = 0; j < r->Count(); ++j) omat.insert(r->Items(j));
      TSafeTList varatut;
      TSafeStringList varoitukset, virheet;
      // The model's walk gathers the reserved resources of the same slot, together with its
      // warnings and errors, and serves as the reference for the faster search.
      k->GetTunninVaratutResurssit(p->Jakso(), p->Paiva(), alkaa, alkaa + kesto, &varatut, &varoitukset, &virheet,
                                   p, r.get());
      std::vector<TVakriBaseClass*> odotettu;
      for (int j = 0; j < varatut.Count(); ++j)
        if (omat.count(varatut.Items(j))) odotettu.push_back(VakriOlio(varatut.Items(j)));
      // The filtered resources are sorted by short caption. A stable sort keeps equal captions in
      // the order of the walk, so the expected order is fully determined.
      std::stable_sort(odotettu.begin(), odotettu.end(),
                       [k](TVakriBaseClass* a, TVakriBaseClass* b) { return k->CompareLyhCaption(a, b) < 0; });
      loydetty += static_cast<int>(odotettu.size());
      // Vectors are compared here, not sets, so a different order or a repeated resource fails the
      // test as well.
      EXPECT_EQ(h.Paallekkaiset, odotettu) << "bar " << p->Idx() << " +" << siirto;
      QStringList v, e;
      for (int j = 0; j < varoitukset.Count(); ++j) v << varoitukset.Get(j);
      for (int j = 0; j < virheet.Count(); ++j) e << virheet.Get(j);
      EXPECT_EQ(h.Varoitukset, v);
      EXPECT_EQ(h.Virheet, e);
    }
  }
  EXPECT_GT(tarkistettu, 20);
  // Two empty results would also agree, so at least one real overlap must have been met along the
  // way.
  EXPECT_GT(loydetty, 0);
  SetVakriTalk(vanha);
}
