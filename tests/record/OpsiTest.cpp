// Curricula: the tree from its definition, records attached, outside
// completions, overrides, the walker's counts and the averages.
#include <gtest/gtest.h>

#include <cstring>

#include "record/GradeTestSupport.h"
#include "record/arvbase.h"
#include "support/TestSupport.h"

namespace opsi_test {

using gradetest::KorttiBytes;
using gradetest::TArvosanaScope;
using gradetest::TKorttiMap;
using gradetest::TMuistiKortti;
using gradetest::TTestArvosanat;
using gradetest::TTestKurssit;

struct TRivi {
  int32_t Kurssi, Parent, Veli, Lapsi;
};

QByteArray Rakenne(std::initializer_list<TRivi> Rivit) {
  QByteArray out;
  for (const TRivi& r : Rivit)
    out += WriteRawCompactInt(r.Kurssi) + WriteRawCompactInt(r.Parent) + WriteRawCompactInt(r.Veli) +
           WriteRawCompactInt(r.Lapsi);
  return out;
}

QByteArray Int32(int32_t v) {
  QByteArray b(4, '\0');
  std::memcpy(b.data(), &v, 4);
  return b;
}

QByteArray Maaritys(const QByteArray& R, int32_t MuidenEmo, const QByteArray& Override = {}) {
  return Int32(static_cast<int32_t>(R.size())) + R + Int32(MuidenEmo) + Int32(static_cast<int32_t>(Override.size())) +
         Override;
}

// One record: grade, date, course type; Muokkaa sets the rest.
QByteArray Pala(int32_t Arvosana, TDateTime Pvm = 0, const std::function<void(TCustomSuoritus&)>& Muokkaa = {}) {
  TCustomSuoritus s;
  s.UusiSuoritus();
  if (Arvosana) s.SetArvosana(Arvosana);
  if (Pvm) s.SetPvm(Pvm);
  if (Muokkaa) Muokkaa(s);
  return s.ArvPala();
}

// 1 ─ 10 ─ 11, 12 (12 ─ 13), and 20 beside 10; other completions under 20.
const QByteArray kPuu = Rakenne({{1, 0, 0, 10},
                                 {10, 1, 20, 11},
                                 {11, 10, 12, 0},
                                 {12, 10, 0, 13},
                                 {13, 12, 0, 0},
                                 {20, 1, 0, 0}});

class Opsi : public ::testing::Test {
 protected:
  Opsi() {
    auto kurssiKortti = std::make_unique<TMuistiKortti>(FKurssiKortit);
    FKurssit = std::make_unique<TTestKurssit>(std::move(kurssiKortti));
    FOpsi = std::make_unique<TCustomOpsi>(std::make_unique<TMuistiKortti>(FSuoritukset));
    FOpsi->HenkKortti = std::make_unique<TMuistiKortti>(FHenkilot);
    FOpsi->OpsiRekKortti = std::make_unique<TMuistiKortti>(FOpsit);
    FOpsi->SetKurssiData(FKurssit.get());
    for (int32_t a = 4; a <= 10; ++a) FArvot.Lisaa(a, a);
    FArvot.Lisaa(30, 0, false, true);  // a pass mark
    FArvot.Lisaa(31, 0, false, false, true);  // a fail mark
  }
  void Kurssi(int32_t Nro, const std::function<void(TRekKorttiBase&)>& Tayta) {
    (*FKurssiKortit)[Nro] = KorttiBytes(Nro, Tayta);
  }
  // The student's records by course, then the tree attached to them.
  void Suoritukset(int32_t Opiskelija, const std::map<int32_t, QByteArray>& Palat) {
    (*FSuoritukset)[Opiskelija] = KorttiBytes(Opiskelija, [&](TRekKorttiBase& k) {
      for (const auto& [kurssi, pala] : Palat) k.Add(kurssi, pala);
    });
    FOpsi->HaeKortti(Opiskelija);
  }
  std::vector<int32_t> Lapset(int32_t Kurssi) {
    std::vector<int32_t> out;
    for (TOpsiNode* c = FOpsi->HaeKurssinLapsiNode(Kurssi); c; c = c->Veli) out.push_back(c->Kurssi);
    return out;
  }

  TTestArvosanat FArvot;
  TArvosanaScope FScope{&FArvot};
  std::shared_ptr<TKorttiMap> FKurssiKortit = std::make_shared<TKorttiMap>();
  std::shared_ptr<TKorttiMap> FSuoritukset = std::make_shared<TKorttiMap>();
  std::shared_ptr<TKorttiMap> FHenkilot = std::make_shared<TKorttiMap>();
  std::shared_ptr<TKorttiMap> FOpsit = std::make_shared<TKorttiMap>();
  std::unique_ptr<TTestKurssit> FKurssit;
  std::unique_ptr<TCustomOpsi> FOpsi;
};

TEST_F(Opsi, AnEmptyDefinitionIsTheDefaultOne) {
  int muutokset = 0;
  FOpsi->OnChange = [&](TObject*) { ++muutokset; };
  FOpsi->SetMaaritys({});
  ASSERT_EQ(FOpsi->NodeCount(), 1);
  EXPECT_EQ(FOpsi->RootKurssi(), 1);
  EXPECT_EQ(FOpsi->MuidenEmo(), 1);
  EXPECT_EQ(FOpsi->Maaritys().size(), 20);
  EXPECT_EQ(muutokset, 1);
  TOpsiNode* juuri = FOpsi->RootNode();
  FOpsi->SetMaaritys({});
  EXPECT_EQ(FOpsi->RootNode(), juuri);
  EXPECT_EQ(muutokset, 1);
}

TEST_F(Opsi, StructureReadAndWrittenBack) {
  FOpsi->SetMaaritys(Maaritys(kPuu, 20));
  EXPECT_EQ(FOpsi->NodeCount(), 6);
  EXPECT_EQ(Lapset(1), (std::vector<int32_t>{10, 20}));
  EXPECT_EQ(Lapset(10), (std::vector<int32_t>{11, 12}));
  EXPECT_EQ(FOpsi->GetNode(-13)->Parent->Kurssi, 12);
  EXPECT_EQ(FOpsi->HaeKurssinVeliNode(11)->Kurssi, 12);
  EXPECT_EQ(FOpsi->GetNode(99), nullptr);
  EXPECT_EQ(FOpsi->MuidenEmo(), 20);
  EXPECT_EQ(FOpsi->BuildRakenne(), kPuu);

  // The node list is kept in course order, not in the tree's order.
  FOpsi->SetMaaritys(Maaritys(Rakenne({{1, 0, 0, 30}, {30, 1, 5, 0}, {5, 1, 0, 0}}), 0));
  std::vector<int32_t> jarjestys;
  for (const TOpsiNode* n : FOpsi->OpsiLista()) jarjestys.push_back(n->Kurssi);
  EXPECT_EQ(jarjestys, (std::vector<int32_t>{1, 5, 30}));

  // A course number past 32766: 32767 and the int32 follow.
  const QByteArray iso = Rakenne({{1, 0, 0, 40000}, {40000, 1, 0, 0}});
  EXPECT_EQ(testsupport::Hex(iso.mid(6, 6)), QStringLiteral("ff 7f 40 9c 00 00"));
  FOpsi->SetMaaritys(Maaritys(iso, 0));
  ASSERT_NE(FOpsi->GetNode(40000), nullptr);
  EXPECT_EQ(FOpsi->BuildRakenne(), iso);
  // A stored other-completions parent without a node gives 0.
  EXPECT_EQ(FOpsi->MuidenEmo(), 0);
}

TEST_F(Opsi, StructuresThatDoNotFitTogether) {
  struct Tapaus {
    const char* Nimi;
    QByteArray Rakenne;
    QString Viesti;  // empty: a range error
  };
  const Tapaus tapaukset[] = {
      {"parent", Rakenne({{1, 0, 0, 2}, {2, 5, 0, 0}}), QStringLiteral("OPSI parent node mismatch")},
      {"child missing", Rakenne({{1, 0, 0, 2}}), QStringLiteral("OPSI child node mismatch")},
      {"child differs", Rakenne({{1, 0, 0, 2}, {3, 1, 0, 0}}), QStringLiteral("OPSI child node mismatch")},
      {"sibling", Rakenne({{1, 0, 0, 2}, {2, 1, 3, 0}}), QStringLiteral("OPSI sibling node mismatch")},
      {"cut", Rakenne({{1, 0, 0, 2}}) + QByteArray("\x02\x00\x01", 3), QString()},
      // Would sort before the root and be written back as the whole tree.
      {"child below one", Rakenne({{1, 0, 0, -5}, {-5, 1, 0, 0}}), QStringLiteral("OPSI node number mismatch")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TCustomOpsi opsi(std::make_unique<TMuistiKortti>());
    try {
      opsi.SetMaaritys(Maaritys(t.Rakenne, 0));
      ADD_FAILURE() << "no exception";
    } catch (const EArvBaseException& e) {
      EXPECT_EQ(e.Message(), t.Viesti);
    } catch (const ERangeError&) {
      EXPECT_TRUE(t.Viesti.isEmpty());
    }
    // The nodes read before the error stay.
    EXPECT_GE(opsi.NodeCount(), 1);
  }
}

TEST_F(Opsi, AShortDefinitionLeavesNoPreviousTree) {
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE(n);
    FOpsi->SetMaaritys(Maaritys(kPuu, 20));
    ASSERT_EQ(FOpsi->NodeCount(), 6);
    EXPECT_THROW(FOpsi->SetMaaritys(QByteArray(n, '\x01')), EArvBaseException);
    EXPECT_EQ(FOpsi->NodeCount(), 0);
    EXPECT_EQ(FOpsi->MuidenEmo(), 0);
    EXPECT_EQ(FOpsi->Maaritys().size(), n);
  }
  // A length past the bytes.
  EXPECT_THROW(FOpsi->SetMaaritys(Int32(500) + QByteArray(8, '\0')), EArvBaseException);
  EXPECT_EQ(FOpsi->NodeCount(), 0);
}

TEST_F(Opsi, CurriculumCardAndStudentCard) {
  const QByteArray over = KorttiBytes(0, [](TRekKorttiBase& k) {
    k.Add(11, KorttiBytes(11, [](TRekKorttiBase& c) { c.AddText(2, QStringLiteral("Oma nimi")); }));
  });
  (*FOpsit)[3] = KorttiBytes(3, [&](TRekKorttiBase& k) {
    k.Add(100, kPuu);
    k.AddLink(101, 20);
    k.Add(102, over);
  });
  (*FOpsit)[4] = KorttiBytes(4, [&](TRekKorttiBase& k) { k.Add(100, kPuu); });
  (*FHenkilot)[55] = KorttiBytes(55, [](TRekKorttiBase& k) { k.AddLink(1000, 3); });
  (*FHenkilot)[56] = KorttiBytes(56, [](TRekKorttiBase& k) {
    k.AddLink(1000, 3);
    k.Add(1001, Maaritys(Rakenne({{1, 0, 0, 0}}), 1));
  });
  (*FSuoritukset)[55] = KorttiBytes(55, [](TRekKorttiBase& k) { k.Add(11, Pala(8)); });

  ASSERT_TRUE(FOpsi->SetKorttiNum(55));
  EXPECT_EQ(FOpsi->OpsiNumero(), 3);
  EXPECT_FALSE(FOpsi->HenkiloKohtainen());
  EXPECT_EQ(FOpsi->NodeCount(), 6);
  EXPECT_EQ(FOpsi->MuidenEmo(), 20);
  EXPECT_EQ(FOpsi->GetArvosana(11), 8);
  EXPECT_EQ(FOpsi->OverrideCount(), 1);
  EXPECT_EQ(FOpsi->GetKurssinNimi(11), QStringLiteral("Oma nimi"));

  // Field 1001 makes the personal curriculum; the load reads the student
  // card once.
  auto* henk = static_cast<TMuistiKortti*>(FOpsi->HenkKortti.get());
  const int ennenLatausta = *henk->Luettu;
  ASSERT_TRUE(FOpsi->SetKorttiNum(56));
  EXPECT_EQ(*henk->Luettu, ennenLatausta + 1);
  EXPECT_EQ(FOpsi->OpsiNumero(), 0);
  EXPECT_TRUE(FOpsi->HenkiloKohtainen());
  EXPECT_EQ(FOpsi->NodeCount(), 1);
  EXPECT_EQ(FOpsi->GetArvosana(11), 0);

  // Going back to the personal curriculum reads the student card again: a
  // field 1001 changed on the server since the load is the one built.
  (*FHenkilot)[56] = KorttiBytes(56, [](TRekKorttiBase& k) {
    k.AddLink(1000, 3);
    k.Add(1001, Maaritys(kPuu, 20));
  });
  const int luettuEnnen = *henk->Luettu;
  FOpsi->SetOpsiNumero(0);
  EXPECT_EQ(*henk->Luettu, luettuEnnen + 1);
  EXPECT_TRUE(FOpsi->HenkiloKohtainen());
  EXPECT_EQ(FOpsi->NodeCount(), 6);
  EXPECT_EQ(FOpsi->MuidenEmo(), 20);

  // An empty field 102: no override cards at all.
  FOpsi->SetOpsiNumero(4);
  EXPECT_EQ(FOpsi->NodeCount(), 6);
  EXPECT_EQ(FOpsi->OverrideCount(), 0);
  EXPECT_EQ(FOpsi->OverrideKortit(), QByteArray());

  // A student card that cannot be read leaves nothing of the previous one.
  ASSERT_TRUE(FOpsi->SetKorttiNum(55));
  ASSERT_GT(FOpsi->NodeCount(), 0);
  EXPECT_FALSE(FOpsi->SetKorttiNum(57));
  EXPECT_EQ(FOpsi->KorttiNum(), 57);
  EXPECT_EQ(FOpsi->NodeCount(), 0);
  EXPECT_EQ(FOpsi->GetArvosana(11), 0);
  EXPECT_EQ(FOpsi->SuoritusKortti()->Get(11), QByteArray());
  // Coming back reads the student again.
  ASSERT_TRUE(FOpsi->SetKorttiNum(55));
  EXPECT_EQ(FOpsi->GetArvosana(11), 8);
}

// A read that fails in the exchange is not a card that does not exist: it
// reaches the caller, nothing of the previous student stays, and the same
// student loads whole once the server answers again.
TEST_F(Opsi, AFailedExchangeIsNotAMissingCard) {
  (*FOpsit)[4] = KorttiBytes(4, [](TRekKorttiBase& k) {
    k.Add(100, kPuu);
    k.AddLink(101, 20);
  });
  (*FHenkilot)[55] = KorttiBytes(55, [](TRekKorttiBase& k) { k.AddLink(1000, 4); });
  (*FHenkilot)[56] = KorttiBytes(56, [](TRekKorttiBase& k) { k.Add(1001, Maaritys(kPuu, 20)); });
  (*FSuoritukset)[55] = KorttiBytes(55, [](TRekKorttiBase& k) { k.Add(11, Pala(8)); });
  auto muisti = [](TCustomRekKortti* k) { return static_cast<TMuistiKortti*>(k); };
  struct {
    const char* Nimi;
    TMuistiKortti* Kortti;
  } const tapaukset[] = {{"student card", muisti(FOpsi->HenkKortti.get())},
                         {"curriculum card", muisti(FOpsi->OpsiRekKortti.get())},
                         {"study-record card", muisti(FOpsi->SuoritusKortti())}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    ASSERT_TRUE(FOpsi->SetKorttiNum(56));
    ASSERT_EQ(FOpsi->NodeCount(), 6);
    *t.Kortti->Kaatuu = true;
    EXPECT_THROW(FOpsi->SetKorttiNum(55), Exception);
    EXPECT_EQ(FOpsi->KorttiNum(), 0);
    EXPECT_EQ(FOpsi->NodeCount(), 0);
    *t.Kortti->Kaatuu = false;
    ASSERT_TRUE(FOpsi->SetKorttiNum(55));
    EXPECT_EQ(FOpsi->OpsiNumero(), 4);
    EXPECT_EQ(FOpsi->NodeCount(), 6);
    EXPECT_EQ(FOpsi->GetArvosana(11), 8);
  }
  // Choosing a curriculum by its number: the number does not stay for a
  // curriculum never read.
  ASSERT_TRUE(FOpsi->SetKorttiNum(56));
  *muisti(FOpsi->OpsiRekKortti.get())->Kaatuu = true;
  EXPECT_THROW(FOpsi->SetOpsiNumero(4), Exception);
  EXPECT_NE(FOpsi->OpsiNumero(), 4);
  EXPECT_EQ(FOpsi->NodeCount(), 0);
  *muisti(FOpsi->OpsiRekKortti.get())->Kaatuu = false;
  FOpsi->SetOpsiNumero(4);
  EXPECT_EQ(FOpsi->NodeCount(), 6);
  EXPECT_EQ(FOpsi->MuidenEmo(), 20);
}

TEST_F(Opsi, OutsideCompletionsFollowTheCurriculumChildrenInDateOrder) {
  FOpsi->SetMaaritys(Maaritys(kPuu, 20));
  Kurssi(300, {});
  Kurssi(400, {});
  Suoritukset(55, {{11, Pala(7)},
                   {300, Pala(8, EncodeDate(2023, 5, 5))},
                   {400, Pala(9, EncodeDate(2022, 2, 1))},
                   // Only a course name: not shown, unless not a course card.
                   {500, Pala(0, 0, [](TCustomSuoritus& s) { s.SetKurssiNimi(QStringLiteral("Nimi")); })},
                   {1000001, Pala(0, 0, [](TCustomSuoritus& s) { s.SetKurssiNimi(QStringLiteral("Muu")); })}});
  EXPECT_EQ(Lapset(20), (std::vector<int32_t>{1000001, 400, 300}));
  EXPECT_EQ(FOpsi->GetNode(500), nullptr);
  EXPECT_TRUE(FOpsi->GetNode(300)->MuuSuoritus);
  EXPECT_EQ(FOpsi->OpsinKurssit(okMuutKurssit).size(), 3u);
  EXPECT_EQ(FOpsi->OpsinKurssit(okOpsinKurssit).size(), 6u);
  // Attaching records leaves the written structure as it was.
  EXPECT_EQ(FOpsi->BuildRakenne(), kPuu);
  // An outside course is not in a curriculum card's curriculum.
  FOpsi->SetOpsiNumero(-1);
  EXPECT_FALSE(FOpsi->KurssiOpsissa(300));
  EXPECT_TRUE(FOpsi->KurssiOpsissa(11));

  // Equal dates: ascending course number.
  Suoritukset(56, {{300, Pala(8, EncodeDate(2023, 5, 5))}, {400, Pala(9, EncodeDate(2023, 5, 5))}});
  EXPECT_EQ(Lapset(20), (std::vector<int32_t>{300, 400}));
  EXPECT_EQ(FOpsi->NodeCount(), 8);
  // Clearing the records takes the outside nodes away.
  FOpsi->ClearSuoritukset();
  EXPECT_EQ(FOpsi->NodeCount(), 6);
  EXPECT_TRUE(Lapset(20).empty());
}

TEST_F(Opsi, OverridesComeFirstAndTheCourseCacheSecond) {
  FOpsi->SetMaaritys(Maaritys(kPuu, 20));
  Kurssi(11, [](TRekKorttiBase& k) {
    k.AddText(2, QStringLiteral("Kurssi"));
    k.AddText(3, QStringLiteral("KU"));
    k.AddText(4, QStringLiteral("K11"));
    k.AddLink(7, 5);
    k.AddMurto(5, MakeMurto(3, 1, true));
    k.AddDecimal(20, 12);
    k.AddLink(10, 6);
    k.AddLink(11, 1);
  });
  EXPECT_EQ(FOpsi->GetKurssinNimi(11), QStringLiteral("Kurssi"));
  EXPECT_EQ(FOpsi->GetKurssinLyhenneNimi(11), QStringLiteral("KU Kurssi"));
  EXPECT_EQ(FOpsi->GetKurssinKoodiNimi(11), QStringLiteral("K11 Kurssi"));
  EXPECT_EQ(FOpsi->Tyyppi(11), 5);
  EXPECT_EQ(FOpsi->OpsiTyyppi(11), 0);
  EXPECT_EQ(FOpsi->GetLaskentaTapa(11), ktViimeisin);
  EXPECT_EQ(FOpsi->GetAsteikko(11), 1);

  // An empty card for a node without one changes nothing.
  auto tyhja = std::make_unique<TRekKorttiBase>();
  tyhja->Setkortti(11);
  FOpsi->AddOverride(std::move(tyhja));
  EXPECT_EQ(FOpsi->OverrideCount(), 0);

  // The override's course type, averaging method and scale are links, as in
  // the course card.
  auto oma = std::make_unique<TRekKorttiBase>();
  oma->Setkortti(11);
  oma->AddText(2, QStringLiteral("Oma"));
  oma->AddLink(7, 9);
  oma->AddMurto(5, MakeMurto(2, 1, true));
  oma->AddDecimal(20, 37.5);
  oma->AddLink(10, 1);
  oma->AddLink(11, 2);
  FOpsi->AddOverride(std::move(oma));
  EXPECT_EQ(FOpsi->OverrideCount(), 1);
  EXPECT_EQ(FOpsi->GetKurssinNimi(11), QStringLiteral("Oma"));
  EXPECT_EQ(FOpsi->Tyyppi(11), 9);
  EXPECT_EQ(FOpsi->OpsiTyyppi(11), 9);
  EXPECT_EQ(FOpsi->Opareita(11), MakeMurto(2, 1, true));
  EXPECT_DOUBLE_EQ(FOpsi->Tunteja(11), 37.5);
  EXPECT_EQ(FOpsi->GetLaskentaTapa(11), ktNormaali);
  EXPECT_EQ(FOpsi->GetAsteikko(11), 2);
  EXPECT_EQ(FOpsi->GetVakriOpareita(11, -1), MakeMurto(2, 1, true));
  EXPECT_EQ(FOpsi->GetMukautetutKurssit(), TIntegerArray{11});

  // The override data written and read back.
  const QByteArray data = FOpsi->OverrideKortit();
  FOpsi->SetOverrideKortit({});
  EXPECT_EQ(FOpsi->OverrideCount(), 0);
  FOpsi->SetOverrideKortit(data);
  EXPECT_EQ(FOpsi->GetKurssinNimi(11), QStringLiteral("Oma"));

  // A record's course change is merged into the node's override card.
  Suoritukset(55, {{12, Pala(0, 0, [](TCustomSuoritus& s) {
                     s.SetOpsiMuutos(KorttiBytes(12, [](TRekKorttiBase& k) { k.AddText(3, QStringLiteral("MU")); }));
                   })}});
  EXPECT_EQ(FOpsi->GetKurssinLyhenne(12), QStringLiteral("MU"));
}

// --- The walker --------------------------------------------------------------

TEST_F(Opsi, CountsOverTheTree) {
  FOpsi->SetMaaritys(Maaritys(kPuu, 20));
  Kurssi(10, [](TRekKorttiBase& k) { k.AddLink(7, 2); });
  Kurssi(12, [](TRekKorttiBase& k) { k.AddLink(7, 2); });
  const TDateTime d1 = EncodeDate(2024, 1, 10), d2 = EncodeDate(2024, 3, 1);
  Suoritukset(55, {{10, Pala(8, d2)}, {11, Pala(7, d1)}, {12, Pala(9, d2)}, {13, Pala(30, d2)}});
  // The course itself is visited.
  EXPECT_EQ(FOpsi->GetArvosteltuLkm(10), 4);
  // A course of the sought type hides its descendants.
  EXPECT_EQ(FOpsi->GetArvosteltuLkm(1, 2), 1);
  // Same latest date: the one visited first.
  EXPECT_EQ(FOpsi->GetViimeisinSuoritus(1), 10);
  EXPECT_EQ(FOpsi->GetViimeisinPvm(1), d2);
  EXPECT_EQ(FOpsi->GetArvLkm(10), 2);
  EXPECT_EQ(FOpsi->GetArvLkm(99), 0);
  EXPECT_EQ(FOpsi->GetTiettyArvLkm(10, 9), 1);
  // Grade 30 lies below 12: the count below it, not 12's own.
  EXPECT_EQ(FOpsi->GetTiettyArvLkm(10, 30), 1);
  EXPECT_EQ(FOpsi->GetTiettyArvLkm(1, 8), 1);

  TOpsiRunner r(FOpsi.get());
  struct Tila {
    int32_t Tyyppi, Vuosi, Arvosana;
    TDateTime Alku, Loppu;
    bool Tilasto;
    int32_t Odotettu;
  };
  const Tila tilat[] = {{0, -1, 0, 0, 0, false, 0},   {3, -1, 0, 0, 0, false, 1}, {0, 0, 0, 0, 0, false, 2},
                        {0, 2024, 0, 0, 0, false, 3}, {0, -1, 0, 0, 0, true, 4},  {3, -1, 0, d1, 0, false, 5},
                        {3, -1, 0, d1, d2, false, 5}, {0, -1, 7, d1, d2, false, 6}, {3, -1, 7, d1, d2, false, 6}};
  for (const Tila& t : tilat) {
    r.HakuKurssiTyyppi = t.Tyyppi;
    r.HakuValintaVuosi = t.Vuosi;
    r.HakuArvosana = t.Arvosana;
    r.HakuAlkuPvm = t.Alku;
    r.HakuLoppuPvm = t.Loppu;
    r.TilastoHaku = t.Tilasto;
    EXPECT_EQ(r.HakuTila(), t.Odotettu);
  }
  // With a grade sought and no dates, the type rule decides.
  EXPECT_EQ(FOpsi->GetArvosteltuLkm(1, 7, 2, d1, 0), 1);
  EXPECT_EQ(FOpsi->GetArvosteltuLkm(1, 7, 0, d1, d2), 1);
  EXPECT_EQ(FOpsi->HaeSuorituksetTyypilla(2).size(), 4);

  TCustomOpsi ilman(std::make_unique<TMuistiKortti>());
  ilman.SetMaaritys(Maaritys(Rakenne({{5, 0, 0, 0}}), 0));
  EXPECT_EQ(ilman.HaeSuorituksetTyypilla(0), QByteArray());
}

TEST_F(Opsi, StatisticsCountEnteredGradesOrCalculatedOnesWithNothingBelow) {
  FOpsi->SetMaaritys(Maaritys(kPuu, 20));
  auto laskettu = [](TCustomSuoritus& s) { s.SetArvLaskettu(true); };
  auto tilasto = [&] {
    TOpsiRunner r(FOpsi.get());
    r.TilastoHaku = true;
    std::vector<int32_t> kurssit;
    r.AddProc = [&](int32_t k, TCustomSuoritus*, TRunnerFlags) { kurssit.push_back(k); };
    r.Run(FOpsi->GetNode(10));
    return kurssit;
  };
  Suoritukset(55, {{10, Pala(8, 0, laskettu)}, {11, Pala(7)}, {12, Pala(9)}});
  EXPECT_EQ(tilasto(), (std::vector<int32_t>{11, 12}));
  Suoritukset(56, {{10, Pala(8)}, {11, Pala(7)}, {12, Pala(9)}});
  EXPECT_EQ(tilasto(), (std::vector<int32_t>{10}));
}

TEST_F(Opsi, FlagsTellTheAddersWhatAboveThemCounts) {
  FOpsi->SetMaaritys(Maaritys(kPuu, 20));
  Suoritukset(55, {{10, Pala(8)}, {12, Pala(0, 0, [](TCustomSuoritus& s) { s.SetValinta(2024); })}});
  std::map<int32_t, TRunnerFlags> liput;
  TOpsiRunner r(FOpsi.get());
  r.AddProc = [&](int32_t k, TCustomSuoritus*, TRunnerFlags f) { liput[k] = f; };
  r.Run(FOpsi->RootNode());
  EXPECT_TRUE(liput[1].Contains(rfLaskeSummiin));
  EXPECT_FALSE(liput[1].Contains(rfValintaSummiin));
  EXPECT_TRUE(liput[10].Contains(rfLaskeSummiin));
  EXPECT_TRUE(liput[10].Contains(rfValintaSummiin));
  // Below an entered grade nothing counts in sums.
  EXPECT_FALSE(liput[11].Contains(rfLaskeSummiin));
  EXPECT_FALSE(liput[13].Contains(rfValintaSummiin));
  EXPECT_FALSE(liput[13].Contains(rfLaskeSummiin));
}

TEST_F(Opsi, ChosenScopeTakesTheRecordTheOverrideOrTheCache) {
  FOpsi->SetMaaritys(Maaritys(kPuu, 20));
  Kurssi(11, [](TRekKorttiBase& k) {
    k.AddMurto(5, MakeMurto(3, 1, true));
    k.AddDecimal(20, 10);
  });
  Kurssi(12, [](TRekKorttiBase& k) { k.AddMurto(5, MakeMurto(3, 1, true)); });
  Kurssi(13, [](TRekKorttiBase& k) { k.AddMurto(5, MakeMurto(3, 1, true)); });
  auto oma = std::make_unique<TRekKorttiBase>();
  oma->Setkortti(12);
  oma->AddMurto(5, MakeMurto(2, 1, true));
  FOpsi->AddOverride(std::move(oma));
  auto valittu = [](TCustomSuoritus& s) { s.SetValinta(2024); };
  Suoritukset(55, {{11, Pala(0, 0, valittu)},
                   {12, Pala(0, 0, valittu)},
                   {13, Pala(0, 0, [](TCustomSuoritus& s) {
                      s.SetValinta(2025);
                      s.SetOpareita(MakeMurto(1, 2, true));
                    })}});
  // 3 from the cache, 2 from the override (not the cache's 3), 1/2 from the record.
  EXPECT_EQ(FOpsi->GetValintaLaajuus(10, ltOv, 0, -1, 0), MakeMurto(11, 2, true));
  EXPECT_EQ(FOpsi->GetValintaLaajuus(10, ltOv, 0, 2025, 0), MakeMurto(1, 2, true));
  EXPECT_DOUBLE_EQ(FOpsi->GetValintaTun(10), 10);
}

// --- Averages ----------------------------------------------------------------

TEST_F(Opsi, AveragesUnderEachMethod) {
  FOpsi->SetMaaritys(Maaritys(kPuu, 20));
  for (int32_t k : {11, 12, 13}) Kurssi(k, {});
  {
    TKeskari ka(&FArvot, nullptr);
    for (int32_t a : {7, 8, 9}) ka.Add(a);
    EXPECT_DOUBLE_EQ(ka.Num(), 8);
    EXPECT_EQ(ka.Arv(), 8);
  }
  {
    TKeskari ka(&FArvot, nullptr);
    ka.SetKaTapa(ktGeometrinen);
    ka.Add(4);
    ka.Add(9);
    EXPECT_NEAR(ka.Num(), 6, 1e-9);
  }
  {
    // A pass mark alone: no average, the mark itself as the grade.
    TKeskari ka(&FArvot, nullptr);
    ka.Add(30);
    EXPECT_EQ(ka.Num(), 0);
    EXPECT_EQ(ka.Arv(), 30);
  }
  // Weighted by the study weeks of each course's record.
  Suoritukset(55, {{11, Pala(6, 0, [](TCustomSuoritus& s) { s.SetOpareita(MakeMurto(1, 1, true)); })},
                   {12, Pala(9, 0, [](TCustomSuoritus& s) { s.SetOpareita(MakeMurto(2, 1, true)); })}});
  TKeskari ov(&FArvot, FOpsi.get());
  ov.SetKaTapa(ktOvPainotettu);
  ov.SetKurssi(11);
  ov.Add(6);
  ov.SetKurssi(12);
  ov.Add(9);
  EXPECT_DOUBLE_EQ(ov.Num(), 8);
  // Merged equals fed.
  TKeskari a(&FArvot, FOpsi.get()), b(&FArvot, FOpsi.get());
  a.SetKaTapa(ktOvPainotettu);
  b.SetKaTapa(ktOvPainotettu);
  a.SetKurssi(11);
  a.Add(6);
  b.SetKurssi(12);
  b.Add(9);
  a.Merge(b);
  EXPECT_DOUBLE_EQ(a.Num(), ov.Num());
  // Without study weeks in the records the weights are 0: the plain mean.
  TKeskari nolla(&FArvot, FOpsi.get());
  nolla.SetKaTapa(ktOvPainotettu);
  nolla.SetKurssi(13);
  nolla.Add(6);
  nolla.Add(9);
  EXPECT_DOUBLE_EQ(nolla.Num(), 7.5);

  // A course stored with the latest-grade method averages normally.
  Kurssi(10, [](TRekKorttiBase& k) { k.AddLink(10, ktViimeisin); });
  TKeskari tapa(&FArvot, FOpsi.get());
  tapa.SetKurssi(10);
  tapa.GetTyyppi();
  EXPECT_EQ(tapa.KaTapa(), ktNormaali);
  EXPECT_DOUBLE_EQ(FOpsi->GetKeskiarvo(10), 7.5);
  EXPECT_DOUBLE_EQ(FOpsi->GetKeskiarvo(11), 6);

  EXPECT_EQ(TKeskariUtils::GetKurssinLaskentaTapa(11), ktNone);
  EXPECT_EQ(TKeskariUtils::GetKurssinLaskentaTapa(3), ktOvPainotettu);
  EXPECT_EQ(TKeskariUtils::GetLaskentaTapa(1), ktNormaali);
  EXPECT_EQ(TKeskariUtils::GetLaskentaTapa(7), ktNormaali);
  EXPECT_EQ(TKeskariUtils::GetLaskentaTapa(2), ktGeometrinen);
}

TEST_F(Opsi, GradesTakingPartInTheAverage) {
  FOpsi->SetMaaritys(Maaritys(Rakenne({{1, 0, 0, 2}, {2, 1, 3, 0}, {3, 1, 4, 0}, {4, 1, 0, 0}}), 0));
  Kurssi(2, {});
  Kurssi(3, [](TRekKorttiBase& k) { k.Add(8, "1"); });
  Kurssi(4, {});
  Suoritukset(55, {{2, Pala(7)}, {3, Pala(8)}, {4, Pala(9)}});
  EXPECT_EQ(FOpsi->GetKaArvLkm(1), 2);
  EXPECT_EQ(FOpsi->GetKaArvLkm(4), 1);
}

}  // namespace opsi_test
