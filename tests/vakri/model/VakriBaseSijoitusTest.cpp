#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/pvmutils.h"
#include "vakri/model/SijoitusKoulu.h"
#include "vakri/model/VakriBase.h"

namespace {

// Places a chain by hand on Mondays of the period, without any bookkeeping.
void SijTestAsetaPaikalleen(TPalkki* Head, TJakso* Jakso, int Paiva, int Alkaa) {
  TPvmArray paivat;
  PvmArrayFilterWeekday(Jakso->Paivat(), paivat, Paiva);
  for (TPalkki* p = Head; p; p = p->KetjuNext) {
    p->SetJakso(Jakso);
    p->SetPaiva(static_cast<uint16_t>(Paiva));
    p->SetAlkaa(static_cast<uint16_t>(Alkaa));
    p->SetMinuutteja(75);
    p->Paivat = paivat;
  }
}

TEST(PalkkiToistettuSijoitus, FirstRepeatedBarOfAPlacedChain) {
  SijoitusKoulu s;
  TPalkki* head = s.Ketju({s.Ryhmat[0], s.Ryhmat[1], s.Ryhmat[2]}, SkMurto(1));
  TPalkki* toinen = head->KetjuNext;
  toinen->SetToistoId(7);
  head->KetjuNext->KetjuNext->SetToistoId(9);
  // Unplaced: nothing is repeated, whatever the identifiers say.
  EXPECT_EQ(head->ToistettuSijoitus(), nullptr);
  EXPECT_FALSE(toinen->IsToistettu());
  SijTestAsetaPaikalleen(head, s.J1, 1, 480);
  EXPECT_EQ(head->ToistettuSijoitus(), toinen);
  EXPECT_EQ(head->KetjuNext->KetjuNext->ToistettuSijoitus(), toinen);
  EXPECT_TRUE(head->IsToistettu());
  toinen->SetToistoId(0);
  head->KetjuNext->KetjuNext->SetToistoId(0);
  EXPECT_EQ(head->ToistettuSijoitus(), nullptr);
}

TEST(PalkkiFindSijoittamatonPalkki, SearchesTheGroupsUnplacedIdenticalChains) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  TRyhma* h = s.Ryhmat[1];
  TPalkki* sijoitettu = s.Ketju({g, h}, SkMurto(1));
  SijTestAsetaPaikalleen(sijoitettu, s.J1, 1, 480);
  TPalkki* pooli = s.Ketju({g, h}, SkMurto(4));
  TPalkki* j2 = s.Ketju({g, h}, SkMurto(2), s.J2);
  TPalkki* vuosi = s.Ketju({g, h}, SkMurto(2), s.Vuosi);
  // Same groups but another teacher: not identical, never chosen.
  TPalkki* muu = s.Ketju({g, h}, SkMurto(3), s.J1);
  muu->AddResurssi(s.Ope[0]);

  struct Case {
    const char* Nimi;
    TJakso* Jakso;
    TSijoittamattomatMoodi Etsinta;
    TPalkki* Odotettu;
  };
  const Case cases[] = {
      {"unperiodised pool", nullptr, EtsiJaksottamattomista, pooli},
      {"own period only, none there", s.J1, EtsiValitultaJaksolta, nullptr},
      {"another period asked", s.J2, EtsiValitultaJaksolta, j2},
      // The year period meets the placement's dates and is longer.
      {"all periods: sharing dates", s.J1, EtsiKaikiltaJaksoilta, vuosi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    EXPECT_EQ(sijoitettu->FindSijoittamatonPalkki(c.Jakso, c.Etsinta), c.Odotettu);
    // Asked through any bar of the chain, the head's group is searched.
    EXPECT_EQ(sijoitettu->KetjuNext->FindSijoittamatonPalkki(c.Jakso, c.Etsinta), c.Odotettu);
  }
  // A shorter period is no source for a longer one.
  EXPECT_EQ(sijoitettu->FindSijoittamatonPalkki(s.Vuosi, EtsiValitultaJaksolta), vuosi);
  vuosi->Vapauta();
  EXPECT_EQ(sijoitettu->FindSijoittamatonPalkki(s.Vuosi, EtsiKaikiltaJaksoilta), nullptr);
  // A group-less chain has no group to search.
  TPalkki* irrallinen = s.Ketju({nullptr}, SkMurto(1));
  EXPECT_EQ(irrallinen->FindSijoittamatonPalkki(nullptr, EtsiJaksottamattomista), nullptr);
}

// Period-free weekly hours of a chain, the unit every move must keep.
TMurtoLuku SijTestVapaaVvt(TVakriKoulu* K, TPalkki* Head) {
  return Head->Jakso() ? K->LaskeJaksottamatonVvt(Head, Head->Vvt(), Head->Jakso()) : Head->Vvt();
}

// Hours of every chain whose head belongs to the group.
TMurtoLuku SijTestRyhmanVvt(SijoitusKoulu& s, TRyhma* g) {
  TMurtoLuku sum = MurtoZero();
  for (TPalkki* h : s.Ketjut())
    if (h->Ryhma() == g) sum = MurtoAdd(sum, SijTestVapaaVvt(s.K, h));
  return sum;
}

class PalkkiSijoitaTest : public ::testing::Test {
 protected:
  SijoitusKoulu s;
  QString Tulos;
  TRyhma* G = nullptr;
  TPalkki* Pooli = nullptr;

  void SetUp() override {
    G = s.Ryhmat[0];
    Pooli = s.Ketju({G}, SkMurto(3));
    Pooli->AddResurssi(s.Ope[0]);
    s.K->HandleChanges();
  }
  TPalkki* Sijoita(TPalkki* p, TJakso* j, int paiva, int eka, int lkm,
                   TSalliPaallekkaisyys salli = EiPaallekkaisyyksia,
                   TSijoittamattomatMoodi etsinta = EtsiJaksottamattomista) {
    std::unique_ptr<TSafeTList> t = s.TuntiLista(eka, lkm);
    TPalkki* r = p->Sijoita(Tulos, j, paiva, 0, 0, t.get(), salli, etsinta, QStringLiteral("opettaja"));
    s.K->HandleChanges();
    return r;
  }
};

TEST_F(PalkkiSijoitaTest, WholePoolIsPlacedItselfAPartSplitsOff) {
  // One vs. three hours: a placed copy splits off, two stay in the pool.
  TPalkki* osa = Sijoita(Pooli, s.J1, 1, 0, 1);
  ASSERT_EQ(Tulos, QStringLiteral("ok"));
  ASSERT_NE(osa, nullptr);
  EXPECT_NE(osa, Pooli);
  EXPECT_EQ(osa->Paiva(), 1);
  EXPECT_EQ(osa->Jakso(), s.J1);
  EXPECT_EQ(osa->Paivat.size(), 6u);
  EXPECT_EQ(osa->SijoitusAlkaa(), 480);
  EXPECT_EQ(osa->SijoitusLoppuu(), 555);
  EXPECT_EQ(osa->TekijanTunniste(), QStringLiteral("opettaja"));
  EXPECT_TRUE(osa->ResurssiExists(s.Ope[0], false, thVakriUser));
  EXPECT_FALSE(Pooli->IsSijoitus());
  // Placed in a half-year period: one lesson a week is half an hour of the year.
  EXPECT_EQ(Pooli->Vvt(), MurtoSub(SkMurto(3), SkMurto(1, 2)));
  EXPECT_EQ(SijTestRyhmanVvt(s, G), SkMurto(3));

  // Two lessons a week for the year: split off too, half an hour is left.
  TPalkki* vuosi = Sijoita(Pooli, s.Vuosi, 2, 0, 2);
  ASSERT_EQ(Tulos, QStringLiteral("ok"));
  EXPECT_NE(vuosi, Pooli);
  EXPECT_EQ(vuosi->Vvt(), SkMurto(2));
  EXPECT_EQ(Pooli->Vvt(), SkMurto(1, 2));
  // Exactly what is left: the pool chain itself is placed.
  TPalkki* koko = Sijoita(Pooli, s.J2, 4, 3, 1);
  ASSERT_EQ(Tulos, QStringLiteral("ok"));
  EXPECT_EQ(koko, Pooli);
  EXPECT_EQ(Pooli->Paiva(), 4);
  EXPECT_EQ(Pooli->Vvt(), SkMurto(1));
  EXPECT_EQ(Pooli->GridTunnit()->Count(), 1);
  EXPECT_EQ(SijTestRyhmanVvt(s, G), SkMurto(3));
  EXPECT_EQ(s.Ketjut().size(), 3u);
}

TEST_F(PalkkiSijoitaTest, RefusalsChangeNothing) {
  // The whole pool placed for the year: nothing is left unplaced.
  TPalkki* sij = Sijoita(Pooli, s.Vuosi, 1, 0, 3);
  ASSERT_EQ(sij, Pooli);
  // Another chain of the same teacher at the same time.
  TPalkki* toinen = s.Ketju({s.Ryhmat[1]}, SkMurto(2));
  toinen->AddResurssi(s.Ope[0]);
  // A period with only a Monday and a Tuesday.
  TJakso* lyhyt = s.K->CreateJakso(nullptr, QStringLiteral("L"), 0, 0);
  lyhyt->SetPaivat({SijoitusKoulu::Maanantai, SijoitusKoulu::Maanantai + 1});
  s.K->HandleChanges();
  const TMurtoLuku ennen = SijTestRyhmanVvt(s, G);
  const size_t ketjuja = s.Ketjut().size();

  struct Case {
    const char* Nimi;
    TPalkki* Palkki;
    TJakso* Jakso;
    int Paiva, Eka, Lkm;
    TSalliPaallekkaisyys Salli;
    const char* Odotettu;
  };
  const Case cases[] = {
      {"teacher busy", toinen, s.J1, 1, 2, 1, EiPaallekkaisyyksia, "error1"},
      {"pool too small", toinen, s.J1, 3, 0, 5, SalliKaikki, "error2"},
      {"no such weekday", toinen, lyhyt, 3, 0, 1, SalliKaikki, "error5"},
      {"moved longer, nothing unplaced", sij, s.Vuosi, 3, 0, 5, SalliKaikki, "error2"},
      {"nothing to place", toinen, s.J1, 3, 0, 0, SalliKaikki, "error2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    const int paiva = c.Palkki->Paiva();
    const TMurtoLuku vvt = c.Palkki->Vvt();
    EXPECT_EQ(Sijoita(c.Palkki, c.Jakso, c.Paiva, c.Eka, c.Lkm, c.Salli), nullptr);
    EXPECT_EQ(Tulos, QString::fromLatin1(c.Odotettu));
    EXPECT_EQ(c.Palkki->Paiva(), paiva);
    EXPECT_EQ(c.Palkki->Vvt(), vvt);
    EXPECT_EQ(s.Ketjut().size(), ketjuja);
    EXPECT_EQ(SijTestRyhmanVvt(s, G), ennen);
  }
}

TEST_F(PalkkiSijoitaTest, MoveAndResizeTradeHoursWithThePool) {
  TPalkki* sij = Sijoita(Pooli, s.J1, 1, 0, 1);
  ASSERT_EQ(Tulos, QStringLiteral("ok"));
  // Moved to two lessons: the second comes from the pool.
  EXPECT_EQ(Sijoita(sij, s.J1, 3, 1, 2), sij);
  ASSERT_EQ(Tulos, QStringLiteral("ok"));
  EXPECT_EQ(sij->Vvt(), SkMurto(2));
  EXPECT_EQ(sij->Paiva(), 3);
  EXPECT_FALSE(sij->MuokkaajanTunniste().isEmpty());
  EXPECT_EQ(Pooli->Vvt(), SkMurto(2));
  // Resized to one lesson: the pool gets half an hour of the year back.
  std::unique_ptr<TSafeTList> yksi = s.TuntiLista(2, 1);
  EXPECT_TRUE(sij->Resize(Tulos, 0, 0, yksi.get(), SalliKaikki, EtsiJaksottamattomista, QStringLiteral("x")));
  s.K->HandleChanges();
  EXPECT_EQ(Tulos, QStringLiteral("ok"));
  EXPECT_EQ(sij->Vvt(), SkMurto(1));
  EXPECT_EQ(sij->SijoitusAlkaa(), 660);
  EXPECT_EQ(Pooli->Vvt(), SkMurto(5, 2));
  // Five lessons take two of the pool's two and a half.
  std::unique_ptr<TSafeTList> viisi = s.TuntiLista(0, 5);
  const auto paivat = sij->Paivat;
  EXPECT_TRUE(sij->Resize(Tulos, 0, 0, viisi.get(), SalliKaikki, EtsiJaksottamattomista, QStringLiteral("x")));
  s.K->HandleChanges();
  EXPECT_EQ(Tulos, QStringLiteral("ok"));
  EXPECT_EQ(sij->Vvt(), SkMurto(5));
  EXPECT_EQ(Pooli->Vvt(), SkMurto(1, 2));
  EXPECT_EQ(sij->Paivat, paivat);
  // Back to three lessons: two hours (one of the year) go to the pool.
  Pooli->SetVvt(MurtoZero());
  std::unique_ptr<TSafeTList> kolme = s.TuntiLista(0, 3);
  EXPECT_TRUE(sij->Resize(Tulos, 0, 0, kolme.get(), SalliKaikki, EtsiJaksottamattomista, QStringLiteral("x")));
  s.K->HandleChanges();
  EXPECT_EQ(Pooli->Vvt(), SkMurto(1));
  // Everything the pool has: the emptied pool chain is deleted.
  EXPECT_TRUE(sij->Resize(Tulos, 0, 0, viisi.get(), SalliKaikki, EtsiJaksottamattomista, QStringLiteral("x")));
  s.K->HandleChanges();
  EXPECT_EQ(sij->Vvt(), SkMurto(5));
  EXPECT_EQ(s.Ketjut().size(), 1u);
  // More than there is: refused, nothing moves.
  std::unique_ptr<TSafeTList> kuusi = s.TuntiLista(0, 5);
  kuusi->Add(kuusi->Items(4));
  EXPECT_FALSE(sij->Resize(Tulos, 0, 0, kuusi.get(), SalliKaikki, EtsiJaksottamattomista, QStringLiteral("x")));
  EXPECT_EQ(Tulos, QStringLiteral("error2"));
  EXPECT_EQ(sij->Vvt(), SkMurto(5));
  EXPECT_EQ(sij->GridTunnit()->Count(), 5);
  EXPECT_EQ(s.Ketjut().size(), 1u);
}

TEST_F(PalkkiSijoitaTest, UnplacingReturnsHoursOrLeavesTheChainUnplaced) {
  TPalkki* sij = Sijoita(Pooli, s.J1, 1, 0, 1);
  sij->SetToistoId(4);
  sij->SetLukittu(true);
  // Into the period's unplaced chain: there is none, so the chain stays.
  TPalkki* u = sij->PoistaSijoitus(EtsiValitultaJaksolta);
  s.K->HandleChanges();
  EXPECT_EQ(u, sij);
  EXPECT_FALSE(sij->IsSijoitus());
  EXPECT_EQ(sij->Paiva(), 0);
  EXPECT_TRUE(sij->Paivat.empty());
  EXPECT_EQ(sij->ToistoId(), 0u);
  EXPECT_FALSE(sij->Lukittu());
  EXPECT_EQ(sij->Jakso(), s.J1);
  EXPECT_EQ(sij->GridTunnit()->Count(), 0);
  EXPECT_EQ(SijTestRyhmanVvt(s, G), SkMurto(3));
  // Placed again from the period chain and unplaced into the pool.
  TPalkki* taas = Sijoita(sij, s.J1, 2, 0, 1, SalliKaikki, EtsiValitultaJaksolta);
  ASSERT_EQ(taas, sij);
  EXPECT_EQ(sij->PoistaSijoitus(EtsiJaksottamattomista), Pooli);
  s.K->HandleChanges();
  EXPECT_EQ(Pooli->Vvt(), SkMurto(3));
  EXPECT_EQ(s.Ketjut().size(), 1u);
  // A reservation goes with its placement.
  TPalkki* varaus = s.K->CreateVaraus(nullptr);
  varaus->SetJakso(s.J1);
  varaus->SetPaiva(1);
  varaus->Paivat = {SijoitusKoulu::Maanantai};
  s.K->HandleChanges();
  const uint32_t idx = varaus->Idx();
  EXPECT_EQ(varaus->PoistaSijoitus(EtsiValitultaJaksolta), nullptr);
  s.K->HandleChanges();
  EXPECT_EQ(s.K->FindOlio(idx, 0), nullptr);
}

TEST_F(PalkkiSijoitaTest, RefusedMoveOfAReservationKeepsIt) {
  TPalkki* muu = s.Ketju({s.Ryhmat[1]}, SkMurto(1, 2));
  muu->AddResurssi(s.Ope[1]);
  s.K->HandleChanges();
  ASSERT_EQ(Sijoita(muu, s.J1, 2, 0, 1, SalliKaikki), muu);
  // A reservation as reservations are made: placed from the start.
  TPalkki* varaus = s.K->CreateVaraus(nullptr);
  varaus->AddResurssi(s.Ope[1]);
  SijTestAsetaPaikalleen(varaus, s.J1, 1, 480);
  varaus->SetVvt(SkMurto(5, 4));
  s.K->HandleChanges();
  const uint32_t idx = varaus->Idx();
  TPalkkiProperties props;
  std::unique_ptr<TSafeTList> t = s.TuntiLista(0, 1);
  EXPECT_EQ(varaus->Sijoita(Tulos, s.J1, 2, 0, 0, t.get(), EiPaallekkaisyyksia, EtsiValitultaJaksolta, props,
                            QStringLiteral("x")),
            nullptr);
  s.K->HandleChanges();
  EXPECT_EQ(Tulos, QStringLiteral("error1"));
  ASSERT_EQ(s.K->FindOlio(idx, 0), varaus);
  EXPECT_EQ(varaus->Paiva(), 1);
  EXPECT_EQ(varaus->SijoitusAlkaa(), 480);
  EXPECT_EQ(varaus->Paivat.size(), 6u);
  // A free time takes it.
  EXPECT_EQ(varaus->Sijoita(Tulos, s.J1, 3, 0, 0, t.get(), EiPaallekkaisyyksia, EtsiValitultaJaksolta, props,
                            QStringLiteral("x")),
            varaus);
  EXPECT_EQ(Tulos, QStringLiteral("ok"));
  EXPECT_EQ(varaus->Paiva(), 3);
}

TEST_F(PalkkiSijoitaTest, RandomPlacementsKeepWeeklyHours) {
  // Place, move, resize, unplace and periodise at random. Families of identical chains with their own groups; two families share
  // a teacher so that overlap checks refuse some steps.
  SijoitusKoulu k(6, 30);
  std::vector<TRyhma*> perheet;
  for (int i = 0; i < 5; ++i) {
    TPalkki* h = i == 4 ? k.Ketju({k.Ryhmat[4], k.Ryhmat[5]}, SkMurto(6)) : k.Ketju({k.Ryhmat[static_cast<size_t>(i)]}, SkMurto(6));
    for (TPalkki* p = h; p; p = p->KetjuNext) p->AddResurssi(k.Ope[static_cast<size_t>(i % 3)]);
    perheet.push_back(k.Ryhmat[static_cast<size_t>(i)]);
  }
  k.K->HandleChanges();
  std::vector<TMurtoLuku> alussa;
  for (TRyhma* g : perheet) alussa.push_back(SijTestRyhmanVvt(k, g));
  TJakso* jaksot[] = {k.J1, k.J2, k.Vuosi};
  const TSalliPaallekkaisyys sallit[] = {EiPaallekkaisyyksia, SalliKaikki};
  const TSijoittamattomatMoodi etsinnat[] = {EtsiJaksottamattomista, EtsiValitultaJaksolta, EtsiKaikiltaJaksoilta};
  std::mt19937 rnd(20241209);
  auto arvo = [&rnd](int n) { return static_cast<int>(rnd() % static_cast<uint32_t>(n)); };
  int onnistui = 0;
  int jaksotettu = 0;
  for (int askel = 0; askel < 10000; ++askel) {
    std::vector<TPalkki*> ketjut = k.Ketjut();
    ASSERT_FALSE(ketjut.empty());
    TPalkki* p = ketjut[static_cast<size_t>(arvo(static_cast<int>(ketjut.size())))];
    if (arvo(3) == 0) p = p->LastPalkki();
    const int toiminto = arvo(5);
    const int eka = arvo(5);
    std::unique_ptr<TSafeTList> tunnit = k.TuntiLista(eka, 1 + arvo(2));
    const TSijoittamattomatMoodi etsinta = etsinnat[arvo(3)];
    QString tulos;
    if (toiminto == 4) {
      // Hours of a period from the pool, or back to it.
      const int tunnit = arvo(4);
      TPalkki* r = p->Jaksota(jaksot[arvo(3)], tunnit == 0 ? MurtoZero() : SkMurto(tunnit), nullptr, true);
      if (r) {
        tulos = QStringLiteral("ok");
        ++jaksotettu;
      }
    } else if (toiminto <= 1 || !p->IsSijoitus()) {
      p->Sijoita(tulos, jaksot[arvo(3)], 1 + arvo(5), 0, 0, tunnit.get(), sallit[arvo(2)], etsinta, QStringLiteral("t"));
    } else if (toiminto == 2) {
      p->Resize(tulos, 0, 0, tunnit.get(), sallit[arvo(2)], etsinta, QStringLiteral("t"));
    } else {
      p->PoistaSijoitus(etsinta);
      tulos = QStringLiteral("ok");
    }
    if (tulos == QStringLiteral("ok")) ++onnistui;
    k.K->HandleChanges();
    SCOPED_TRACE(testing::Message() << "step " << askel);
    for (size_t i = 0; i < perheet.size(); ++i)
      ASSERT_EQ(SijTestRyhmanVvt(k, perheet[i]), alussa[i]) << "family " << i;
    for (TPalkki* h : k.Ketjut()) {
      ASSERT_FALSE(MurtoIsNegative(h->Vvt()));
      for (TPalkki* b = h; b; b = b->KetjuNext) {
        ASSERT_EQ(b->Vvt(), h->Vvt()) << "a chain carries one measure";
        ASSERT_EQ(b->Paiva(), h->Paiva());
        ASSERT_EQ(b->Jakso(), h->Jakso());
        ASSERT_EQ(b->IsSijoitus(), !b->Paivat.empty());
      }
    }
  }
  // The sequence did real work, not only refusals.
  EXPECT_GT(onnistui, 2000);
  EXPECT_GT(jaksotettu, 100);
}

TEST(PalkkiSijoitusAika, StartEndAndBaseLessons) {
  SijoitusKoulu s;
  TPalkki* p = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  EXPECT_EQ(p->SijoitusAlkaa(), 0);
  EXPECT_EQ(p->SijoitusLoppuu(), 0);
  p->SetPaiva(1);
  struct Case {
    int Alkaa, Kesto, OdAlkaa, OdLoppuu;
  };
  const Case cases[] = {
      {600, 75, 600, 675},
      {1500, 30, 0, 30},  // a start past midnight is no start
      {1400, 90, 1400, 1440},
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Alkaa);
    p->SetAlkaa(static_cast<uint16_t>(c.Alkaa));
    p->SetMinuutteja(c.Kesto);
    EXPECT_EQ(p->SijoitusAlkaa(), c.OdAlkaa);
    EXPECT_EQ(p->SijoitusLoppuu(), c.OdLoppuu);
    EXPECT_EQ(p->SijoitusMinuutteja(), c.OdLoppuu - c.OdAlkaa);
  }
  // Grid lessons rule over the stored start; an alternative lesson half an
  // hour later has its base lesson for the base times.
  TSijGridTunti* alt = s.K->CreateSijGridTunti(QStringLiteral("2b"));
  alt->SetAlkaa(s.Tunnit[1]->Alkaa() + 30);
  alt->SetKesto(75);
  alt->SetAltEmo(s.Tunnit[1]);
  s.Tunnit[1]->SetAltTunti(alt);
  p->GridTunnit()->Add(VakriItem(s.Tunnit[0]));
  p->GridTunnit()->Add(VakriItem(alt));
  EXPECT_EQ(p->SijoitusAlkaa(), 480);
  EXPECT_EQ(p->SijoitusLoppuu(), 675);
  EXPECT_EQ(p->EmoSijoitusLoppuu(), 645);
  EXPECT_TRUE(p->IsVaihtoehtoinenAika());
  EXPECT_TRUE(p->IsVaihtoehtoinenAikaEnabled());
  EXPECT_TRUE(p->AlkaaMyohemmin());
  // A group bar's grids are its group's; a bar without a group has its own.
  {
    TSijGrid* ruudukko = s.K->CreateSijGrid(QStringLiteral("R"));
    TSijGridPaiva* ma = s.K->CreateSijGridPaiva(QStringLiteral("ma"));
    TSijGridTunti* gt = s.K->CreateSijGridTunti(QStringLiteral("g1"));
    ruudukko->Paivat()->Add(VakriItem(ma));
    ma->Tunnit()->Add(VakriItem(gt));
    ASSERT_EQ(gt->Grid(), ruudukko);
    TPalkki* irrallinen = s.K->CreatePalkki(nullptr);
    EXPECT_EQ(irrallinen->Grids()->Count(), 0);
    irrallinen->GridTunnit()->Add(VakriItem(gt));
    ASSERT_EQ(irrallinen->Grids()->Count(), 1);
    EXPECT_EQ(irrallinen->Grids()->Items(0), VakriItem(ruudukko));
    TPalkki* ryhman = s.Ryhmat[1]->CreatePalkki();
    ryhman->GridTunnit()->Add(VakriItem(gt));
    EXPECT_EQ(ryhman->Grids()->IndexOf(VakriItem(ruudukko)), 0);
    EXPECT_EQ(ryhman->Grids()->Count(), s.Ryhmat[1]->Grids()->Count());
  }
  // An unplaced bar with the same lessons is at no alternative time.
  p->SetPaiva(0);
  EXPECT_FALSE(p->IsVaihtoehtoinenAika());
  EXPECT_TRUE(p->IsVaihtoehtoinenAikaEnabled());
  p->SetPaiva(1);
  p->SetAlkaaMyohemmin(false);
  EXPECT_EQ(p->GridTunnit()->Items(1), VakriItem(s.Tunnit[1]));
  EXPECT_FALSE(p->AlkaaMyohemmin());
  EXPECT_EQ(p->SijoitusLoppuu(), 645);
  p->SetAlkaaMyohemmin(true);
  EXPECT_EQ(p->GridTunnit()->Items(1), VakriItem(alt));
  std::unique_ptr<TSafeTList> perus = p->GetBasicGridTunnit();
  ASSERT_EQ(perus->Count(), 2);
  EXPECT_EQ(perus->Items(1), VakriItem(s.Tunnit[1]));
  // The same lessons or their alternatives keep the list as it is.
  p->ChangeGridTunnit(perus.get());
  EXPECT_EQ(p->GridTunnit()->Items(1), VakriItem(alt));
  std::unique_ptr<TSafeTList> muut = s.TuntiLista(2, 2);
  p->ChangeGridTunnit(muut.get());
  EXPECT_EQ(p->GridTunnit()->Items(0), VakriItem(s.Tunnit[2]));
  EXPECT_FALSE(p->IsVaihtoehtoinenAikaEnabled());
}

TEST(PalkkiSijoitusPaivat, DatesPeriodsAndShownPeriods) {
  SijoitusKoulu s;
  TPalkki* p = s.Ketju({s.Ryhmat[0]}, SkMurto(3), s.J1);
  EXPECT_EQ(p->PvmAlkaa(TLaskentaTila::Sijoittamatta), s.J1->JaksoAlkaa());
  EXPECT_EQ(p->PvmLoppuu(TLaskentaTila::Kaikki), s.J1->JaksoLoppuu());
  EXPECT_EQ(p->PvmAlkaa(TLaskentaTila::Sijoitettu), 0);
  SijTestAsetaPaikalleen(p, s.J1, 3, 480);
  EXPECT_EQ(p->PvmAlkaa(TLaskentaTila::Sijoitettu), SijoitusKoulu::Maanantai + 2);
  EXPECT_EQ(p->PvmLoppuu(TLaskentaTila::Kaikki), SijoitusKoulu::Maanantai + 37);
  EXPECT_EQ(p->PvmAlkaa(TLaskentaTila::Sijoittamatta), 0);

  TJakso* yksi = s.K->CreateJakso(nullptr, QStringLiteral("Y"), SijoitusKoulu::Maanantai, SijoitusKoulu::Maanantai + 6);
  EXPECT_TRUE(p->NaytaSijoitusJaksolla(s.J1));
  EXPECT_TRUE(p->NaytaSijoitusJaksolla(yksi));
  EXPECT_FALSE(p->NaytaSijoitusJaksolla(s.J2)) << "six Wednesdays";

  struct Case {
    const char* Nimi;
    TPvmArray Paivat;
    int32_t Piilota;
    TJakso* Vain;
    bool Osuu;
  };
  const Case cases[] = {
      {"own period", s.J1->Paivat(), 0, nullptr, true},
      {"another period", s.J2->Paivat(), 0, nullptr, false},
      {"hidden from the first date", s.J1->Paivat(), SijoitusKoulu::Maanantai, nullptr, false},
      {"hidden after the first Wednesday", s.J1->Paivat(), SijoitusKoulu::Maanantai + 3, nullptr, true},
      {"only another period", s.J1->Paivat(), 0, s.J2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    EXPECT_EQ(p->OsuuJaksolle(c.Paivat, c.Piilota, c.Vain), c.Osuu);
  }
  TPalkki* toinen = s.Ketju({s.Ryhmat[1]}, SkMurto(1));
  SijTestAsetaPaikalleen(toinen, s.J1, 3, 480);
  EXPECT_TRUE(p->SamaSijoitusAika(toinen, p->Paivat));
  toinen->SetAlkaa(500);
  EXPECT_FALSE(p->SamaSijoitusAika(toinen));
}

TEST(PalkkiJaksota, HoursMoveBetweenThePoolAndPeriods) {
  SijoitusKoulu s;
  TRyhma* g = s.Ryhmat[0];
  // Six hours a week in the first half: three of the year.
  TPalkki* j1 = s.Ketju({g}, SkMurto(6), s.J1);
  s.K->HandleChanges();
  // Taken from a period that holds all: the period chain becomes the pool.
  EXPECT_EQ(j1->Jaksota(s.J1, MurtoZero(), nullptr, false), j1);
  EXPECT_EQ(j1->Jakso(), nullptr);
  EXPECT_EQ(j1->Vvt(), SkMurto(3));
  TPalkki* pooli = j1;
  // Two hours a week for the second half come out of the pool.
  TPalkki* j2 = pooli->Jaksota(s.J2, SkMurto(2), nullptr, false);
  s.K->HandleChanges();
  ASSERT_NE(j2, nullptr);
  EXPECT_NE(j2, pooli);
  EXPECT_EQ(j2->Jakso(), s.J2);
  EXPECT_EQ(j2->Vvt(), SkMurto(2));
  EXPECT_EQ(pooli->Vvt(), SkMurto(2));
  // More than the pool holds is refused when negatives are not allowed.
  EXPECT_EQ(pooli->Jaksota(s.J1, SkMurto(6), nullptr, true), nullptr);
  EXPECT_EQ(pooli->Vvt(), SkMurto(2));
  // Changing the period's hours gives back the difference.
  EXPECT_EQ(pooli->Jaksota(s.J2, SkMurto(1), nullptr, false), j2);
  EXPECT_EQ(j2->Vvt(), SkMurto(1));
  EXPECT_EQ(pooli->Vvt(), SkMurto(5, 2));
  // Taking all of the period's hours away deletes the period chain.
  const uint32_t j2idx = j2->Idx();
  EXPECT_EQ(pooli->Jaksota(s.J2, MurtoZero(), nullptr, false), pooli);
  s.K->HandleChanges();
  EXPECT_EQ(s.K->FindOlio(j2idx, 0), nullptr);
  EXPECT_EQ(pooli->Vvt(), SkMurto(3));
  // The whole pool into one period: the pool chain itself moves.
  EXPECT_EQ(pooli->Jaksota(s.Vuosi, SkMurto(3), nullptr, true), pooli);
  EXPECT_EQ(pooli->Jakso(), s.Vuosi);
  EXPECT_EQ(s.Ketjut().size(), 1u);
}

TEST(PalkkiJaksota, ChainsOfAnotherChecksumAreLeftAlone) {
  // Chains that match bar by bar but not by checksum: the same bars in
  // another order, or another name on a group's bar.
  for (const bool toinenJarjestys : {true, false}) {
    SCOPED_TRACE(toinenJarjestys ? "another order" : "another name");
    SijoitusKoulu s;
    TRyhma* a = s.Ryhmat[0];
    TRyhma* b = s.Ryhmat[1];
    auto toinen = [&](TMurtoLuku Vvt, TJakso* Jakso) {
      if (toinenJarjestys) return s.Ketju({b, a}, Vvt, Jakso);
      TPalkki* h = s.Ketju({a, b}, Vvt, Jakso);
      h->SetNimi(QStringLiteral("Toinen"));
      return h;
    };
    TPalkki* q = s.Ketju({a, b}, SkMurto(6), s.J1);
    TPalkki* muuPooli = toinen(SkMurto(1), nullptr);
    TPalkki* muuJakso = toinen(SkMurto(1), s.J2);
    s.K->HandleChanges();
    ASSERT_TRUE(muuPooli->IdenttinenPalkki(q));
    q->LaskeCrc();
    muuPooli->LaskeCrc();
    ASSERT_NE(q->Crc(), muuPooli->Crc());
    // No pool of its own: the period chain itself becomes the pool.
    ASSERT_EQ(q->Jaksota(s.J1, MurtoZero(), nullptr, false), q);
    EXPECT_EQ(muuPooli->Vvt(), SkMurto(1));
    EXPECT_EQ(q->Jakso(), nullptr);
    EXPECT_EQ(q->Vvt(), SkMurto(3));
    s.K->HandleChanges();
    // No period chain of its own in the second half: a new one is made.
    TPalkki* j2 = q->Jaksota(s.J2, SkMurto(2), nullptr, false);
    ASSERT_NE(j2, nullptr);
    EXPECT_NE(j2, muuJakso);
    EXPECT_EQ(j2->Jakso(), s.J2);
    EXPECT_EQ(j2->Vvt(), SkMurto(2));
    EXPECT_EQ(muuJakso->Vvt(), SkMurto(1));
    EXPECT_EQ(q->Vvt(), SkMurto(2));
  }
}

TEST(PalkkiChangePalkinVvt, OnlyPositiveMeasures) {
  SijoitusKoulu s;
  TPalkki* p = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(1));
  EXPECT_FALSE(p->ChangePalkinVvt(MurtoZero()));
  EXPECT_FALSE(p->ChangePalkinVvt(SkMurto(-1)));
  EXPECT_EQ(p->KetjuNext->Vvt(), SkMurto(1));
  EXPECT_TRUE(p->KetjuNext->ChangePalkinVvt(SkMurto(5, 2)));
  EXPECT_EQ(p->Vvt(), SkMurto(5, 2));
  EXPECT_EQ(p->KetjuNext->Vvt(), SkMurto(5, 2));
  EXPECT_EQ(p->SijoittamattaVvt(), SkMurto(5, 2));
  SijTestAsetaPaikalleen(p, s.J1, 1, 480);
  EXPECT_EQ(p->SijoittamattaVvt(), MurtoZero());
}

TEST(PalkkiReunatunti, SideOfTheDayFromTheStudentsOtherLessons) {
  SijoitusKoulu s;
  s.Ryhmat[0]->SetIsReunatunti(true);
  TPalkki* reuna = s.Ketju({s.Ryhmat[0]}, SkMurto(1));
  s.K->HandleChanges();
  EXPECT_TRUE(reuna->IsReunatunti());
  std::unique_ptr<TSafeTList> opp = reuna->ReunatuntiOppResurssit();
  EXPECT_EQ(opp->Count(), 8);
  EXPECT_EQ(reuna->ReunatuntiSuunta(), 0) << "unplaced";
  SijTestAsetaPaikalleen(reuna, s.J1, 1, 660);
  s.K->HandleChanges();
  EXPECT_EQ(reuna->ReunatuntiSuunta(), -1) << "nothing else that day";
  // Group 1 shares students 3-7: a lesson before.
  TPalkki* ennen = s.Ketju({s.Ryhmat[1]}, SkMurto(1));
  SijTestAsetaPaikalleen(ennen, s.J1, 1, 480);
  s.K->HandleChanges();
  EXPECT_EQ(reuna->ReunatuntiSuunta(), 2);
  // Group 2 shares students 6-7: a lesson after too.
  TPalkki* jalkeen = s.Ketju({s.Ryhmat[2]}, SkMurto(1));
  SijTestAsetaPaikalleen(jalkeen, s.J1, 1, 840);
  s.K->HandleChanges();
  EXPECT_EQ(reuna->ReunatuntiSuunta(), -2);
  ennen->SetPaiva(2);
  for (TPalkki* p = ennen; p; p = p->KetjuNext) p->AnnounceChange();
  s.K->HandleChanges();
  EXPECT_EQ(reuna->ReunatuntiSuunta(), 1);
  // Group 3 shares nothing with the edge lesson.
  TPalkki* muu = s.Ketju({s.Ryhmat[3]}, SkMurto(1));
  EXPECT_FALSE(muu->IsReunatunti());
}

TEST(PalkkiJaksotaErotus, ShareOfTheChainsHoursForAPeriod) {
  SijoitusKoulu s;
  TPalkki* pooli = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(4));
  s.K->HandleChanges();
  EXPECT_EQ(pooli->JaksotaErotus(s.J1, MurtoZero(), nullptr, nullptr), nullptr);
  // Three weeks of a six-week period: half of the chain's hours.
  TPalkki* j1 = pooli->JaksotaErotus(s.J1, SkMurto(3), nullptr, nullptr);
  s.K->HandleChanges();
  ASSERT_NE(j1, nullptr);
  EXPECT_EQ(j1->Jakso(), s.J1);
  EXPECT_EQ(j1->Vvt(), SkMurto(2));
  EXPECT_EQ(j1->KetjuNext->Vvt(), SkMurto(2));
  EXPECT_EQ(j1->KetjuNext->Ryhma(), s.Ryhmat[1]);
  // Again: the period's chain grows.
  EXPECT_EQ(pooli->JaksotaErotus(s.J1, SkMurto(3), nullptr, nullptr), j1);
  EXPECT_EQ(j1->Vvt(), SkMurto(4));
  EXPECT_EQ(j1->KetjuNext->Vvt(), SkMurto(4));
  // Taken back to nothing: the period's chain goes.
  const uint32_t idx = j1->Idx();
  s.K->HandleChanges();
  EXPECT_EQ(pooli->JaksotaErotus(s.J1, SkMurto(-6), nullptr, nullptr), nullptr);
  s.K->HandleChanges();
  EXPECT_EQ(s.K->FindOlio(idx, 0), nullptr);
  EXPECT_EQ(pooli->Vvt(), SkMurto(4));
}

TEST(PalkkiSijoitaTarjotin, TrayBarIsPlacedThroughVirtualPlacements) {
  SijoitusKoulu s;
  TTarjotin* tr = s.K->CreateTarjotin(QStringLiteral("Tarjotin"));
  tr->SetJakso(s.J1);
  TPalkki* tp = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(2), s.J1);
  tp->AddTarjotin(tr, false);
  tp->SetJohtoNumero(QStringLiteral("1"));
  s.K->HandleChanges();
  QString tulos;
  std::unique_ptr<TSafeTList> t = s.TuntiLista(0, 1);
  TPalkki* v = tp->Sijoita(tulos, s.J1, 1, 0, 0, t.get(), SalliKaikki, EtsiValitultaJaksolta, QStringLiteral("x"));
  s.K->HandleChanges();
  ASSERT_EQ(tulos, QStringLiteral("ok"));
  ASSERT_NE(v, nullptr);
  // One virtual placement for the whole tray bar; the hours it took are
  // still the tray bar's in total.
  EXPECT_TRUE(v->IsVirtSijoitus());
  EXPECT_EQ(v->VirtualLink, tp);
  EXPECT_EQ(v->KetjuNext, nullptr);
  EXPECT_EQ(v->Vvt(), SkMurto(1));
  EXPECT_EQ(tp->Vvt(), SkMurto(1));
  EXPECT_EQ(tp->KetjuNext->Vvt(), SkMurto(2)) << "only the head gives hours to a tray placement";
  EXPECT_EQ(tp->TarjotinVvt(false), SkMurto(2));
  EXPECT_TRUE(tp->FindTarjotinSijoitus(v));
  EXPECT_EQ(tp->PvmAlkaa(TLaskentaTila::Sijoitettu), SijoitusKoulu::Maanantai);
  // Unplacing deletes the virtual placement and gives its hours back.
  const uint32_t idx = v->Idx();
  EXPECT_EQ(v->PoistaSijoitus(EtsiValitultaJaksolta), nullptr);
  s.K->HandleChanges();
  EXPECT_EQ(s.K->FindOlio(idx, 0), nullptr);
  EXPECT_EQ(tp->Vvt(), SkMurto(2));
  EXPECT_EQ(tp->TarjSijoituksetCount(), 0);
}

TEST(PalkkiSijoitaTarjotin, MovingAPlacementOntoTheTrayBarsLastHoursKeepsTheTrayBar) {
  SijoitusKoulu s;
  TTarjotin* tr = s.K->CreateTarjotin(QStringLiteral("Tarjotin"));
  tr->SetJakso(s.J1);
  TPalkki* tp = s.Ketju({s.Ryhmat[0], s.Ryhmat[1]}, SkMurto(2), s.J1);
  tp->AddTarjotin(tr, false);
  tp->SetJohtoNumero(QStringLiteral("1"));
  s.K->HandleChanges();
  QString tulos;
  std::unique_ptr<TSafeTList> yksi = s.TuntiLista(0, 1);
  TPalkki* v = tp->Sijoita(tulos, s.J1, 1, 0, 0, yksi.get(), SalliKaikki, EtsiValitultaJaksolta, QStringLiteral("x"));
  s.K->HandleChanges();
  ASSERT_EQ(tulos, QStringLiteral("ok"));
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(tp->Vvt(), SkMurto(1));
  // Two lessons take the tray bar's one remaining hour: the tray bar stays
  // with nothing unplaced, and the moved placement stays too.
  const uint32_t tpIdx = tp->Idx();
  const uint32_t vIdx = v->Idx();
  std::unique_ptr<TSafeTList> kaksi = s.TuntiLista(0, 2);
  TPalkki* siirretty =
      v->Sijoita(tulos, s.J1, 1, 0, 0, kaksi.get(), SalliKaikki, EtsiValitultaJaksolta, QStringLiteral("x"));
  s.K->HandleChanges();
  EXPECT_EQ(tulos, QStringLiteral("ok"));
  ASSERT_EQ(s.K->FindOlio(tpIdx, 0), tp) << "the tray bar was deleted";
  ASSERT_EQ(s.K->FindOlio(vIdx, 0), v) << "the moved placement was deleted";
  EXPECT_EQ(siirretty, v);
  EXPECT_FALSE(MurtoIsNonZero(tp->Vvt()));
  EXPECT_EQ(tp->KetjuNext->Vvt(), SkMurto(2)) << "only the tray bar's unplaced hours go";
  EXPECT_EQ(v->Vvt(), SkMurto(2));
  EXPECT_EQ(v->VirtualLink, tp);
  EXPECT_TRUE(tp->FindTarjotinSijoitus(v));
}

}  // namespace
