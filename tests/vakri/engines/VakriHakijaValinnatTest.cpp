// The selection queries on a small school: groups or courses of the chosen
// objects, and the bars a class may select joined by tray unit.
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "Utils/SafeStringList.h"
#include "vakri/engines/KetjuKoulu.h"
#include "vakri/engines/VakriHakijaValinnat.h"
#include "vakri/engines/VakriPalkkiKetjut.h"

namespace {

// Packs each index into four bytes, lowest byte first, so 258 (0x102) becomes 02 01 00 00. The
// selection queries take their objects in this form. An empty list gives an empty array, which
// chooses nothing, unlike the "*" used in the tests below.
QByteArray ValinnatBuf(std::initializer_list<uint32_t> Idx) {
  QByteArray b;
  for (uint32_t i : Idx)
    for (int k = 0; k < 4; ++k) b.append(static_cast<char>((i >> (8 * k)) & 0xFF));
  return b;
}

class VakriHakijaValinnat : public ::testing::Test {
 protected:
  VakriHakijaValinnat() {
    // The school is handed over before it is filled. The query object is used only after the
    // constructor has finished, so it meets the complete school.
    Hakija.SetKoulu(S.K);
    // Groups 0 and 1 teach in the first period, group 2 in the second,
    // group 3 nowhere.
    S.Ketju({S.Ryhmat[0]}, SkMurto(2), S.J1);
    S.Ketju({S.Ryhmat[1]}, SkMurto(2), S.J1);
    S.Ketju({S.Ryhmat[2]}, SkMurto(2), S.J2);
    // A grade-7 course whose only group holds a 7B student.
    Ku7 = S.K->CreateKurssi(9, QStringLiteral("KU7"), QStringLiteral("Kurssi 7"), QStringLiteral("KU7"));
    Ku7->SetLkAste(QStringLiteral("7"));
    TRyhma* g7 = S.K->CreateRyhma(vakrityyppi::Ryhma, Ku7, QStringLiteral("KU7.1"), QString());
    g7->AddOppResurssi(S.Opp[20]);
    S.Ketju({g7}, SkMurto(2), S.J1);
    // Both classes get grade 7, which is what links KU7.1 to class 7A. The group has no 7A
    // student, so only a search by grade can reach it from that class.
    S.Lk7A->SetLkAste(QStringLiteral("7"));
    S.Lk7B->SetLkAste(QStringLiteral("7"));
    S.K->HandleChanges();
  }

  // Members are built in this order and destroyed in reverse, so the school exists before the
  // constructor body hands it to Hakija and outlives Hakija.
  KetjuKoulu S;
  TVakriHakija Hakija;
  TObject A;
  TKurssi* Ku7 = nullptr;
};

TEST_F(VakriHakijaValinnat, GroupsAndCoursesOfTheChosenObjects) {
  const uint32_t j1 = S.J1->Idx();
  const QByteArray kaikki("*");
  struct Tapaus {
    QByteArray Kohteet;
    uint32_t Jakso;
    bool Kurssit, LkAste;
    QStringList Odotettu;
  };
  // Student 5 sits in groups 0 and 1, student 0 in group 0 only. Group 2 also holds 7A students,
  // but its bar lies in the second period, so KU2.1 appears only in the row that asks for that
  // period.
  const Tapaus tapaukset[] = {
      {kaikki, j1, false, false, {"KU0.1", "KU1.1", "KU7.1"}},
      {kaikki, S.J2->Idx(), false, false, {"KU2.1"}},
      {QByteArray(), j1, false, false, {}},
      {ValinnatBuf({S.Opp[0]->Idx()}), j1, false, false, {"KU0.1"}},
      {ValinnatBuf({S.Opp[5]->Idx()}), j1, false, false, {"KU0.1", "KU1.1"}},
      // Indices without an object are skipped.
      {ValinnatBuf({S.Opp[5]->Idx(), 99999}), j1, false, false, {"KU0.1", "KU1.1"}},
      {ValinnatBuf({99999}), j1, false, false, {}},
      // The grade flag reaches the group search.
      {ValinnatBuf({S.Lk7A->Idx()}), j1, false, false, {"KU0.1", "KU1.1"}},
      {ValinnatBuf({S.Lk7A->Idx()}), j1, false, true, {"KU0.1", "KU1.1", "KU7.1"}},
      // Courses, with or without the grade flag alike.
      {kaikki, j1, true, false, {"Kurssi 0", "Kurssi 1", "Kurssi 7"}},
      {kaikki, j1, true, true, {"Kurssi 0", "Kurssi 1", "Kurssi 7"}},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Kohteet.toHex().toStdString() + (t.Kurssit ? " kurssit" : "") + (t.LkAste ? " lk" : ""));
    // The request is made in the name of A and given back with the same A at the end of the pass.
    // Without that the list would not be empty after the loop.
    TValinnatHaku* h = Hakija.AddValinnatHaku(&A, S.K, t.Kohteet, t.Jakso, t.Kurssit, t.LkAste);
    EXPECT_EQ(h->VainLkAste(), t.LkAste);
    QStringList nimet;
    for (int i = 0; i < h->Tulokset()->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(h->Tulokset()->Items(i));
      // The results come through a common base type. The cast to a course holds only because the
      // same flag asked the query for courses; with the flag off the items are groups and are read
      // through their caption.
      nimet << (t.Kurssit ? static_cast<TKurssi*>(o)->Nimi() : o->Caption());
    }
    // The expected names are in sorted order, so the test does not depend on the order in which
    // the query finds its results.
    nimet.sort();
    EXPECT_EQ(nimet, t.Odotettu);
    Hakija.FreeHaku(&A, h);
  }
  EXPECT_EQ(Hakija.HakuLista()->Count(), 0);
}

TEST_F(VakriHakijaValinnat, EqualRequestsShareAndEveryParameterCounts) {
  const QByteArray kaikki("*");
  const uint32_t j1 = S.J1->Idx();
  TValinnatHaku* h = Hakija.AddValinnatHaku(&A, S.K, kaikki, j1, false, false);
  EXPECT_EQ(Hakija.AddValinnatHaku(&A, S.K, kaikki, j1, false, false), h);
  EXPECT_EQ(Hakija.FindValinnatHaku(S.K, kaikki, j1, false, false), h);
  EXPECT_NE(Hakija.AddValinnatHaku(&A, S.K, kaikki, j1, false, true), h);
  EXPECT_NE(Hakija.AddValinnatHaku(&A, S.K, kaikki, j1, true, false), h);
  EXPECT_NE(Hakija.AddValinnatHaku(&A, S.K, kaikki, S.J2->Idx(), false, false), h);
  // An empty choice is a different key from "*". Looking it up returns null and adds no query,
  // which the count at the end of the test relies on.
  EXPECT_EQ(Hakija.FindValinnatHaku(S.K, QByteArray(), j1, false, false), nullptr);

  const QByteArray lk = ValinnatBuf({S.Lk7A->Idx()});
  TOppilasValinnatHaku* o = Hakija.AddOppilasValinnatHaku(&A, S.K, lk, j1, false);
  EXPECT_EQ(Hakija.AddOppilasValinnatHaku(&A, S.K, lk, j1, false), o);
  EXPECT_NE(Hakija.AddOppilasValinnatHaku(&A, S.K, lk, j1, true), o);
  EXPECT_EQ(Hakija.FindOppilasValinnatHaku(S.K, lk, S.J2->Idx(), false), nullptr);
  // Four selection queries (the first and one for each changed parameter) and two student queries
  // (without and with the last flag) make six. The repeated requests and the lookups add none.
  EXPECT_EQ(Hakija.HakuLista()->Count(), 6);
}

TEST_F(VakriHakijaValinnat, BarsOfOneTrayUnitFormOneChain) {
  TTarjotin* t = S.K->CreateTarjotin(QStringLiteral("T"));
  t->SetJakso(S.J1);
  // The bars differ only in group and lead number. The lead number splits the tray into units:
  // three bars with "1" and one with "2".
  auto tarjotinPalkki = [&](TRyhma* g, const char* Numero) {
    TPalkki* p = g->CreatePalkki();
    p->SetVvt(SkMurto(2));
    p->SetJakso(S.J1);
    p->SetTarjotin(t);
    p->SetJohtoNumero(QString::fromUtf8(Numero));
    return p;
  };
  TKurssi* ku = S.K->CreateKurssi(20, QStringLiteral("TA"), QStringLiteral("Tarjotin A"), QStringLiteral("TA"));
  TKurssi* ku2 = S.K->CreateKurssi(21, QStringLiteral("TB"), QStringLiteral("Tarjotin B"), QStringLiteral("TB"));
  TRyhma* ga = S.K->CreateRyhma(vakrityyppi::Ryhma, ku, QStringLiteral("TA.1"), QString());
  TRyhma* gb = S.K->CreateRyhma(vakrityyppi::Ryhma, ku2, QStringLiteral("TB.1"), QString());
  // One unit of three bars: the first starts the chain, the placed one
  // joins it, the last unplaced one of the same period is refused.
  TPalkki* a1 = tarjotinPalkki(ga, "1");
  TPalkki* a2 = tarjotinPalkki(ga, "1");
  TPalkki* a3 = tarjotinPalkki(ga, "1");
  TPalkki* b1 = tarjotinPalkki(gb, "2");
  S.K->HandleChanges();
  // Only a2 is placed, from minute 480 (08:00) for 75 minutes. That is the one difference between
  // a2, which joins the chain, and a3, which is refused.
  KetjuKoulu::Aseta(a2, S.J1, 1, 480, 75);
  S.K->HandleChanges();

  TOppilasValinnatHaku* h = Hakija.AddOppilasValinnatHaku(&A, S.K, ValinnatBuf({S.Lk7A->Idx()}), S.J1->Idx(), false);
  std::vector<TPalkkiKetju*> ketjut;
  for (int i = 0; i < h->Tulokset()->Count(); ++i) {
    TPalkkiKetju* k = KetjuItem(h->Tulokset(), i);
    // The filter keeps the chains whose origin bar lies in this tray, so bars the fixture made
    // outside the tray cannot disturb the count.
    if (k->OrigPalkki() && k->OrigPalkki()->Tarjotin() == t) ketjut.push_back(k);
  }
  ASSERT_EQ(ketjut.size(), 2u);
  auto sisaltaa = [](TPalkkiKetju* k, TPalkki* p) { return k->JaksoPalkkiPalat()->IndexOf(VakriItem(p)) >= 0; };
  // The chains may come in either order. If neither starts from a1, ka becomes the second one and
  // the origin check below fails.
  TPalkkiKetju* ka = ketjut[0]->OrigPalkki() == a1 ? ketjut[0] : ketjut[1];
  TPalkkiKetju* kb = ka == ketjut[0] ? ketjut[1] : ketjut[0];
  EXPECT_EQ(ka->OrigPalkki(), a1);
  EXPECT_TRUE(sisaltaa(ka, a2));
  EXPECT_FALSE(sisaltaa(ka, a3));
  EXPECT_EQ(kb->OrigPalkki(), b1);
  for (TPalkkiKetju* k : ketjut) EXPECT_NE(k->OrigPalkki(), a3);
  // A re-run frees the old chains and builds them again.
  const int lkm = h->Tulokset()->Count();
  // Only the count is compared after this call, because ketjut, ka and kb now point to chains that
  // have been freed.
  h->Hae();
  EXPECT_EQ(h->Tulokset()->Count(), lkm);
  Hakija.FreeHaku(&A, h);
}

TEST_F(VakriHakijaValinnat, NoStudentsGiveNoChains) {
  // An empty choice and a choice whose only index matches no object must both end in an empty
  // result.
  for (const QByteArray& b : {QByteArray(), ValinnatBuf({99999})}) {
    TOppilasValinnatHaku* h = Hakija.AddOppilasValinnatHaku(&A, S.K, b, S.J1->Idx(), false);
    EXPECT_EQ(h->Tulokset()->Count(), 0);
    Hakija.FreeHaku(&A, h);
  }
}

}  // namespace
