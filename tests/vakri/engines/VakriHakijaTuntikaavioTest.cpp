// The lesson scheme of a period: placed tray chains, rotating-lesson
// positions of unplaced tray bars, and which entries a grid lesson shows.
#include <gtest/gtest.h>

#include <QStringList>
#include <tuple>
#include <vector>

#include "Utils/SafeStringList.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriHakijaTuntikaavio.h"

namespace {

using TkRivi = std::tuple<int, int, int, QString, uint32_t, uint32_t>;

// Flattens the results to tuples in list order, so comparing against a vector checks the sort
// order as well as the content.
std::vector<TkRivi> TkRivit(const TSafeTList* L) {
  std::vector<TkRivi> r;
  for (int i = 0; i < L->Count(); ++i) {
    const auto* t = static_cast<const TTuntikaavioTunti*>(L->Items(i));
    r.emplace_back(t->Paiva, t->Alkaa, t->Loppuu, t->JohtoNumero, t->OrigPalkkiIdx, t->PositioIdx);
  }
  return r;
}

class VakriHakijaTuntikaavio : public ::testing::Test {
 protected:
  VakriHakijaTuntikaavio() {
    Hakija.SetKoulu(S.K);
    T = Tarjotin("T", S.J1);
    Opintojaksot = Tarjotin("OJ", S.J1);
    Opintojaksot->SetOpintojaksoTarjotin(true);
    Kevat = Tarjotin("K", S.J2);
    // The second number of a pair is an index into S.Tunnit, not a time. Index 0 comes back in the
    // results as 480-555 and index 1 as 570-645.
    PA = Positio("A", {{2, 0}, {4, 1}});
    PB = Positio("B", {{3, 0}});

    // R1 is placed through two virtual placements; its own position is
    // never shown.
    R1 = TarjotinPalkki(T, "1", PA);
    V1 = Virtuaali(R1);
    TPalkki* v1b = S.K->CreatePalkki(nullptr);
    // Both chain links are set by hand. The second bar gets no day, period or link to R1 and
    // counts through its chain alone: V1 covers 480-555, this bar 500-590, and the expected entry
    // spans the earliest start to the latest end, 480-590.
    V1->KetjuNext = v1b;
    v1b->KetjuPrev = V1;
    KetjuKoulu::Aseta(V1, S.J1, 1, 480, 75);
    v1b->SetAlkaa(500);
    v1b->SetMinuutteja(90);
    Virtuaali(R1);  // unplaced: no entry
    // R2 shows its position lessons; its chain's second bar is no study
    // module and stays out.
    R2 = TarjotinPalkki(T, "2", PA);
    Jatka(R2, PB);
    // A study-module chain shows every bar's position.
    R3 = TarjotinPalkki(Opintojaksot, "3", PA);
    R3b = Jatka(R3, PB);
    // Another period's tray and a bar outside trays stay out.
    TarjotinPalkki(Kevat, "4", PA)->SetJakso(S.J2);
    // Shares position PA with R2 and R3 but sits in no tray; the selection test needs exactly that
    // combination.
    Vapaa = S.K->CreatePalkki(Ryhma(PA));
    Vapaa->SetJakso(S.J1);
    S.K->HandleChanges();
  }

  TTarjotin* Tarjotin(const char* Nimi, TJakso* Jakso) {
    TTarjotin* t = S.K->CreateTarjotin(QString::fromUtf8(Nimi));
    t->SetJakso(Jakso);
    return t;
  }
  TKiertoTuntiPositio* Positio(const char* Nimi, std::initializer_list<std::pair<int, int>> Tunnit) {
    TKiertoTuntiPositio* p = S.K->CreateKiertoTuntiPositio(QString::fromUtf8(Nimi));
    for (auto [paiva, tunti] : Tunnit) {
      TKiertoTuntiPositioTunti* pt = S.K->CreateKiertoTuntiPositioTunti();
      pt->SetPositio(p);
      pt->SetPaiva(paiva);
      pt->SetTunti(S.Tunnit[static_cast<size_t>(tunti)]);
      p->Tunnit()->SortAdd(VakriItem(pt));
    }
    return p;
  }
  TRyhma* Ryhma(TKiertoTuntiPositio* P) {
    // The counter gives each group a name of its own, since all of them belong to the same course.
    TRyhma* g = S.K->CreateRyhma(vakrityyppi::Ryhma, S.Kurssit[0], QStringLiteral("G%1").arg(++Ryhmia), QString());
    g->SetKiertoTuntiPositio(P);
    return g;
  }
  // The parameter T hides the fixture member of that name. The bar starts in period J1, so a
  // caller that wants another period must set it afterwards.
  TPalkki* TarjotinPalkki(TTarjotin* T, const char* Numero, TKiertoTuntiPositio* P) {
    TPalkki* p = S.K->CreatePalkki(Ryhma(P));
    p->SetJakso(S.J1);
    p->SetVvt(SkMurto(2));
    p->SetTarjotin(T);
    p->SetJohtoNumero(QString::fromUtf8(Numero));
    return p;
  }
  // The new bar gets neither a tray nor a line number, so a query can tie it to a tray just
  // through the chain. Edellinen must be the last bar of its chain, because its forward link is
  // overwritten.
  TPalkki* Jatka(TPalkki* Edellinen, TKiertoTuntiPositio* P) {
    TPalkki* p = S.K->CreatePalkki(Ryhma(P));
    p->SetJakso(S.J1);
    Edellinen->KetjuNext = p;
    p->KetjuPrev = Edellinen;
    return p;
  }
  TPalkki* Virtuaali(TPalkki* Emo) {
    TPalkki* v = S.K->CreatePalkki(nullptr);
    v->SetTyyppi(vakrityyppi::VirtuaaliPalkki);
    v->SetJakso(S.J1);
    v->AddVirtualLink(Emo);
    return v;
  }

  // Declared before Hakija, so that Hakija, which is given this school, is destroyed first.
  SijoitusKoulu S;
  TVakriHakija Hakija;
  TObject A;
  int Ryhmia = 0;
  TTarjotin *T = nullptr, *Opintojaksot = nullptr, *Kevat = nullptr;
  TKiertoTuntiPositio *PA = nullptr, *PB = nullptr;
  TPalkki *R1 = nullptr, *V1 = nullptr, *R2 = nullptr, *R3 = nullptr, *R3b = nullptr, *Vapaa = nullptr;
};

TEST_F(VakriHakijaTuntikaavio, PlacedChainsAndPositionLessonsOfThePeriod) {
  const uint32_t a = PA->Idx(), b = PB->Idx();
  const QString nA = QStringLiteral("A");
  const TkRivi r1{1, 480, 590, QStringLiteral("1"), R1->Idx(), 0};
  // R3 is missing here although its period matches, because it hangs in the other tray. Position
  // entries carry the name and index of the position, while the placed entry carries the tray line
  // number and position 0.
  const std::vector<TkRivi> traylla = {r1, {2, 480, 555, nA, R2->Idx(), a}, {4, 570, 645, nA, R2->Idx(), a}};
  struct Tapaus {
    uint32_t Jakso, Tarjotin;
    std::vector<TkRivi> Odotettu;
  };
  // Tray 0 means no tray limit. R2 and R3 then give equal times and names side by side, and both
  // entries are kept.
  const Tapaus tapaukset[] = {
      {S.J1->Idx(),
       0,
       {r1,
        {2, 480, 555, nA, R2->Idx(), a},
        {2, 480, 555, nA, R3->Idx(), a},
        {3, 480, 555, QStringLiteral("B"), R3b->Idx(), b},
        {4, 570, 645, nA, R2->Idx(), a},
        {4, 570, 645, nA, R3->Idx(), a}}},
      {S.J1->Idx(), T->Idx(), traylla},
      // A tray of another period, or an index that names no period.
      {S.J1->Idx(), Kevat->Idx(), {}},
      {99999, 0, {}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.Jakso << "/" << t.Tarjotin);
    TTuntikaavioHaku* h = Hakija.AddTuntikaavioHaku(&A, S.K, t.Jakso, t.Tarjotin);
    EXPECT_EQ(TkRivit(h->Tulokset()), t.Odotettu);
    // The second run reads the school's cached bar list and gives the same.
    h->Hae();
    EXPECT_EQ(TkRivit(h->Tulokset()), t.Odotettu);
    Hakija.FreeHaku(&A, h);
  }
  TTuntikaavioHaku* h = Hakija.AddTuntikaavioHaku(&A, S.K, S.J1->Idx(), 0);
  // The same parameters return the same query object. The caller has then asked twice, hence the
  // two frees before the list is expected to be empty.
  EXPECT_EQ(Hakija.AddTuntikaavioHaku(&A, S.K, S.J1->Idx(), 0), h);
  EXPECT_EQ(Hakija.FindTuntikaavioHaku(S.K, S.J1->Idx(), T->Idx()), nullptr);
  Hakija.FreeHaku(&A, h);
  Hakija.FreeHaku(&A, h);
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

TEST_F(VakriHakijaTuntikaavio, EntriesOfAGridLesson) {
  TTuntikaavioHaku h;
  h.SetKoulu(S.K);
  // The comparison must be in place before the first SortAdd, as the entries below are added out
  // of order on purpose.
  h.Tulokset()->SetOnSortCompare(S.K->SortCompare(&TVakriKoulu::CompareTuntikaavioTunnit));
  auto lisaa = [&](int Paiva, int Alkaa, int Loppuu, const char* Nimi, uint32_t Orig = 0) {
    auto* t = new TTuntikaavioTunti();
    t->Paiva = Paiva;
    t->Alkaa = Alkaa;
    t->Loppuu = Loppuu;
    t->JohtoNumero = QString::fromUtf8(Nimi);
    t->OrigPalkkiIdx = Orig;
    h.Tulokset()->SortAdd(t);
  };
  lisaa(2, 600, 675, "toinen paiva");
  lisaa(3, 540, 600, "koskee alkua");
  lisaa(3, 675, 675, "nolla lopussa");
  lisaa(3, 600, 660, "alkaa samaan");
  lisaa(3, 550, 700, "kattaa");
  lisaa(3, 610, 640, "sisalla");
  lisaa(3, 660, 700, "yli lopun");
  lisaa(3, 675, 700, "alkaa lopussa");
  lisaa(4, 600, 675, "seuraava paiva", R2->Idx());
  // The lesson covers 600-675. An entry that ends at 600 or starts at 675 and runs on is left out,
  // but a zero-length entry at 675 is included. The expected names follow the start times: 550,
  // 600, 610, 660, 675.
  TSijGridTunti* tunti = S.K->CreateSijGridTunti(QStringLiteral("L"));
  tunti->SetAlkaa(600);
  tunti->SetKesto(75);
  auto nimet = h.TuntikaavioTunnit(tunti, 3, false);
  QStringList n;
  for (int i = 0; i < nimet->Count(); ++i) n << static_cast<TTuntikaavioTunti*>(nimet->Items(i))->JohtoNumero;
  EXPECT_EQ(n, (QStringList{"kattaa", "alkaa samaan", "sisalla", "yli lopun", "nolla lopussa"}));
  // As bars: only entries whose bar exists.
  auto palkit = h.TuntikaavioTunnit(tunti, 4, true);
  ASSERT_EQ(palkit->Count(), 1);
  EXPECT_EQ(palkit->Items(0), VakriItem(R2));
  // The same five entries overlap on day 3, but their bar index is 0, so no bar comes out.
  EXPECT_EQ(h.TuntikaavioTunnit(tunti, 3, true)->Count(), 0);
  EXPECT_EQ(h.TuntikaavioTunnit(tunti, 5, false)->Count(), 0);
}

TEST_F(VakriHakijaTuntikaavio, WeekStartingOnSundayKeepsTheWalkGoing) {
  // Must precede the sorting: with day 7 first, the list runs 7, 1. A search for day 1 that
  // stopped at the first larger day number would end at day 7 and find nothing.
  S.K->SetWeekStartDay(7);
  TTuntikaavioHaku h;
  h.SetKoulu(S.K);
  h.Tulokset()->SetOnSortCompare(S.K->SortCompare(&TVakriKoulu::CompareTuntikaavioTunnit));
  for (int paiva : {1, 7}) {
    auto* t = new TTuntikaavioTunti();
    t->Paiva = paiva;
    t->Alkaa = 480;
    t->Loppuu = 555;
    t->JohtoNumero = QString::number(paiva);
    h.Tulokset()->SortAdd(t);
  }
  ASSERT_EQ(static_cast<TTuntikaavioTunti*>(h.Tulokset()->Items(0))->Paiva, 7);
  QString vastaus;
  h.TuntikaavioTunnitString(vastaus, S.Tunnit[0], 1, 0);
  EXPECT_EQ(vastaus, QStringLiteral("1"));
}

TEST_F(VakriHakijaTuntikaavio, LessonTextAndSelectedBar) {
  TTuntikaavioHaku* h = Hakija.AddTuntikaavioHaku(&A, S.K, S.J1->Idx(), 0);
  // Its group has position PB, whose lesson is on day 3, so selecting this bar must not hit the
  // day 2 lesson.
  TPalkki* muu = S.K->CreatePalkki(Ryhma(PB));
  S.K->HandleChanges();
  struct Tapaus {
    int Paiva, Tunti;
    uint32_t Valittu;
    const char* Teksti;
    bool Osuu;
  };
  // Lesson 1 starts at 570 and the placed chain ends at 590, so the overlap of 20 minutes is
  // enough to show "1" there. Lesson 2 shows nothing. Selecting the placement V1 misses, since the
  // entry is known by the tray bar R1.
  const Tapaus tapaukset[] = {
      // Two entries named "A" appear once; R2 is one of them.
      {2, 0, R2->Idx(), "A", true},
      // A bar elsewhere that shares the position is selected through it.
      {2, 0, Vapaa->Idx(), "A", true},
      {2, 0, muu->Idx(), "A", false},
      {2, 0, 0, "A", false},
      // A tray bar placed through its placements is selected as a whole.
      {1, 0, R1->Idx(), "1", true},
      {1, 0, V1->Idx(), "1", false},
      {1, 1, R1->Idx(), "1", true},
      {1, 2, R1->Idx(), "", false},
      {3, 0, R3b->Idx(), "B", true},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.Paiva << "/" << t.Tunti << "/" << t.Valittu);
    // The old text shows that the call replaces the string, also when the answer is empty.
    QString vastaus = QStringLiteral("vanha");
    EXPECT_EQ(h->TuntikaavioTunnitString(vastaus, S.Tunnit[static_cast<size_t>(t.Tunti)], t.Paiva, t.Valittu), t.Osuu);
    EXPECT_EQ(vastaus, QString::fromUtf8(t.Teksti));
  }
  Hakija.FreeHaku(&A, h);
}

}  // namespace
