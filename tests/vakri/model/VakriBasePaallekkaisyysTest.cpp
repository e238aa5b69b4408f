/*
 * Checks the clash record TPaallekkaisyys and its infos, then list captions, identifiers, registry
 * queries and a lookup between schools. In the clash tests, Res and Palkki make resources and
 * bars, and AddPaallekkaisyys turns a placement, a lesson bar and the clashing resources into an
 * info whose texts and numbers are read back. Yhdista joins two records of the same weekday and
 * frees the one it takes in. The last tests use no clash records, and the very last one works with
 * two schools.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "Utils/murto.h"
#include "Utils/utils.h"
#include "vakri/model/VakriBase.h"

namespace {

// A new fixture object is made for each test, so each one starts with an empty school and
// numbering from 100.
class PaallekkaisyysTest : public ::testing::Test {
 protected:
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 100;

  void SetUp() override {
    // Gives an object the next number when the school asks for one. The handler holds a pointer to
    // the fixture, which owns the school and so outlives it.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    K->SetKuvaus(QStringLiteral("Koulu A"));
  }

  // Makes all the texts from one abbreviation: ABC gives #ABC and the name ABC Nimi. The
  // abbreviation itself is what the clash texts show.
  TResurssi* Res(uint8_t tyyppi, const QString& lyhenne) {
    return K->CreateResurssi(tyyppi, 0, QStringLiteral("#") + lyhenne, lyhenne + QStringLiteral(" Nimi"), QString(),
                             lyhenne, QString(), QString(), QString());
  }
  // Each call also makes a new group, whose name the clash texts show. Times are minutes from
  // midnight, so 600 is 10:00. The change is not announced, and a test that needs index numbers
  // asks the school for them.
  TPalkki* Palkki(const QString& ryhma, int paiva, int alkaa, int kesto, TPvmArray paivat = {45000, 45007}) {
    TPalkki* p = K->CreatePalkki(K->CreateRyhma(vakrityyppi::Ryhma, nullptr, ryhma, QString()));
    p->SetPaiva(static_cast<uint16_t>(paiva));
    p->SetAlkaa(static_cast<uint16_t>(alkaa));
    p->SetMinuutteja(kesto);
    p->Paivat = paivat;
    return p;
  }
};

// Sets only the span and the dates, which is all that the comparison below is given to work on.
std::unique_ptr<TPaallekkaisyysInfo> PaallInfo(int alkaa, int loppuu, TPvmArray paivat) {
  auto i = std::make_unique<TPaallekkaisyysInfo>();
  i->Alkaa = alkaa;
  i->Loppuu = loppuu;
  i->Paivat = std::move(paivat);
  return i;
}

// Two infos clash when they share a date and at least one minute. 600-660 and 660-720 only touch,
// and equal spans on different dates are free, but one common date, 45007, is enough.
TEST(Paallekkaisyys, InfosClashOnlyOnSharedDatesAndRealOverlap) {
  struct Case {
    int A1, L1, A2, L2;
    TPvmArray P2;
    bool Clash;
  };
  const TPvmArray p = {45000, 45007};
  const Case cases[] = {
      {600, 660, 660, 720, p, false},        {600, 660, 630, 690, p, true},   {600, 660, 600, 660, p, true},
      {600, 660, 600, 660, {45001}, false},  {630, 640, 600, 660, p, true},   {570, 720, 600, 660, p, true},
      {540, 600, 600, 660, p, false},        {600, 660, 630, 690, {45007}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.A1 << "-" << c.L1 << " / " << c.A2 << "-" << c.L2);
    const auto i1 = PaallInfo(c.A1, c.L1, p);
    const auto i2 = PaallInfo(c.A2, c.L2, c.P2);
    EXPECT_EQ(TPaallekkaisyys::IsPaallekkaisyys(i1.get(), i2.get()), c.Clash);
    // The answer must not depend on which info comes first.
    EXPECT_EQ(TPaallekkaisyys::IsPaallekkaisyys(i2.get(), i1.get()), c.Clash);
  }
}

TEST_F(PaallekkaisyysTest, ClashInfoTextsWithLabelledResources) {
  TPalkki* emo = Palkki(QStringLiteral("MAA1"), 0, 0, 45);
  TPalkki* sij = Palkki(QStringLiteral("FY2"), 2, 600, 45);
  TResurssi* ope = Res(vakrityyppi::Opettaja, QStringLiteral("ABC"));
  TResurssi* hne = Res(vakrityyppi::Huone, QStringLiteral("A101"));
  TResurssi* hk = Res(vakrityyppi::Henkilokunta, QStringLiteral("HKX"));
  TResurssi* muu = Res(vakrityyppi::MuuResurssi, QStringLiteral("VIDEO"));
  TResurssi* o1 = Res(vakrityyppi::Oppilas, QStringLiteral("O1"));
  TResurssi* o2 = Res(vakrityyppi::Oppilas, QStringLiteral("O2"));

  K->HandleUudetOliot();
  // The number checks below can tell the lesson bar from the placement only if the two numbers
  // differ.
  ASSERT_NE(emo->Idx(), sij->Idx());
  TSafeTList kaikki;
  // The types come in mixed order, but the text groups them in an order of its own, with several
  // students given only as a count.
  for (TResurssi* r : {o1, hne, ope, o2, muu, hk}) kaikki.Add(VakriItem(r));
  // The null entry must leave the texts unharmed. It is still kept in the list, so GetTuplat(-1),
  // which picks all types, gives 7 for six resources.
  kaikki.Add(nullptr);
  TPaallekkaisyys p;
  p.SetPaiva(2);
  p.AddPaallekkaisyys(sij, emo, &kaikki);
  ASSERT_EQ(p.Infot()->Count(), 1);
  EXPECT_EQ(p.PalkkiIdx(), sij->Idx());
  const auto* info = static_cast<TPaallekkaisyysInfo*>(p.Infot()->Items(0));
  // The time comes from the placement sij, 600 and 45 minutes, and the name from emo, which has no
  // time of its own.
  EXPECT_EQ(info->Info, QStringLiteral("10:00 - 10:45  <b>MAA1</b> (O: ABC) (H: A101) (Hk: HKX) (M: VIDEO) (2 opiskelijaa)"));
  EXPECT_EQ(info->PalkkiInfo, QStringLiteral("MAA1"));
  EXPECT_EQ(info->KouluInfo, QStringLiteral("Koulu A"));
  EXPECT_EQ(info->EmoIdx, emo->Idx());
  EXPECT_EQ(info->SijIdx, sij->Idx());
  EXPECT_EQ(info->Paiva, 2);
  EXPECT_EQ(info->Paivat, sij->Paivat);
  EXPECT_EQ(info->GetEmoPalkki(), emo);
  EXPECT_EQ(info->GetSijoitus(), sij);
  EXPECT_EQ(info->Text(), QStringLiteral("Ti 10:00 - 10:45  MAA1"));
  EXPECT_EQ(info->GetTuplat(-1)->Count(), 7);
  const auto huoneet = info->GetTuplat(vakrityyppi::Huone);
  ASSERT_EQ(huoneet->Count(), 1);
  EXPECT_EQ(huoneet->Items(0), VakriItem(hne));

  // One student: that student's long caption, no label.
  TSafeTList yksi;
  yksi.Add(VakriItem(o1));
  TPaallekkaisyys p2;
  p2.AddPaallekkaisyys(sij, emo, &yksi);
  EXPECT_EQ(static_cast<TPaallekkaisyysInfo*>(p2.Infot()->Items(0))->Info,
            QStringLiteral("10:00 - 10:45  <b>MAA1</b> (") + o1->LongCaption() + QLatin1Char(')'));

  // The same clash again stays one info.
  p2.AddPaallekkaisyys(sij, emo, &yksi);
  // A repeated clash must not add a second line to what the user reads.
  EXPECT_EQ(p2.Infot()->Count(), 1);
}

TEST_F(PaallekkaisyysTest, PeriodTextAndLeadNumber) {
  TPalkki* emo = Palkki(QStringLiteral("MAA1"), 0, 0, 45);
  TPalkki* sij = Palkki(QStringLiteral("FY2"), 3, 480, 75);
  TJaksoJarj* jj = K->CreateJaksoJarj(QStringLiteral("Lukuvuosi"));
  struct Case {
    const char* Nimi;
    const char* Odotus;
  };
  // The prefix is added only when the name lacks the word jakso in any letter case, so Syksy gets
  // it and JAKSO 3 does not.
  const Case cases[] = {{"Syksy", "Jakso: Syksy"}, {"2. jakso", "2. jakso"}, {"JAKSO 3", "JAKSO 3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Nimi);
    TJakso* j = K->CreateJakso(jj, QString::fromUtf8(c.Nimi), 45000, 45050);
    j->SetLaskennallinenPituus(MakeMurto(7, 1, true));
    sij->SetJakso(j);
    TPaallekkaisyys p;
    p.AddPaallekkaisyys(sij, emo, nullptr);
    const auto* info = static_cast<TPaallekkaisyysInfo*>(p.Infot()->Items(0));
    EXPECT_EQ(info->JaksoInfo, QString::fromUtf8(c.Odotus));
    // The record p is given no weekday, so Ke comes from the placement's weekday 3. Its end is 480
    // + 75 = 555 minutes, or 09:15.
    EXPECT_EQ(info->Text(), QStringLiteral("Ke 08:00 - 09:15  MAA1  (") + QString::fromUtf8(c.Odotus) + ")");
  }
  // In a week system the period's caption stands alone.
  TJaksoJarj* viikot = K->CreateJaksoJarj(QStringLiteral("Viikot"));
  // Vko 1 lacks the word jakso as well, so by the rule above it would get the prefix in an
  // ordinary period system.
  sij->SetJakso(K->CreateJakso(viikot, QStringLiteral("Vko 1"), 45000, 45004));
  {
    TPaallekkaisyys p;
    p.AddPaallekkaisyys(sij, emo, nullptr);
    EXPECT_EQ(static_cast<TPaallekkaisyysInfo*>(p.Infot()->Items(0))->JaksoInfo, QStringLiteral("Vko 1"));
  }
  // The lead number of the chain's tray bar goes before the chain caption.
  emo->SetTarjotin(K->CreateTarjotin(QStringLiteral("T")));
  emo->SetJohtoNumero(QStringLiteral("7"));
  TPaallekkaisyys p;
  p.AddPaallekkaisyys(sij, emo, nullptr);
  EXPECT_EQ(static_cast<TPaallekkaisyysInfo*>(p.Infot()->Items(0))->KetjuInfo,
            QStringLiteral("7: ") + emo->Caption());
}

TEST_F(PaallekkaisyysTest, WithoutTextsOnlyNumbersAndEqualClashesCollapse) {
  TPalkki* emo = Palkki(QStringLiteral("MAA1"), 0, 0, 45);
  TPalkki* sij1 = Palkki(QStringLiteral("FY2"), 2, 600, 45);
  TPalkki* sij2 = Palkki(QStringLiteral("KE1"), 2, 600, 60);
  TSafeTList tuplat;
  tuplat.Add(VakriItem(Res(vakrityyppi::Opettaja, QStringLiteral("ABC"))));
  TPaallekkaisyys p;
  // Must be set before the clashes are added, since the infos are made while adding.
  p.SetRakennaInfot(false);
  p.AddPaallekkaisyys(sij1, emo, &tuplat);
  p.AddPaallekkaisyys(sij2, emo, &tuplat);
  // The two placements differ in name and length, but they share the lesson bar, weekday, start,
  // dates and teacher. Without texts that makes the second a repeat of the first.
  ASSERT_EQ(p.Infot()->Count(), 1);
  const auto* info = static_cast<TPaallekkaisyysInfo*>(p.Infot()->Items(0));
  EXPECT_TRUE(info->Info.isEmpty());
  EXPECT_TRUE(info->PalkkiInfo.isEmpty());
  EXPECT_TRUE(info->KouluInfo.isEmpty());
  // The teacher passed in is not kept either, so without texts nobody can ask afterwards who
  // clashed.
  EXPECT_EQ(info->Tuplat()->Count(), 0);
  EXPECT_EQ(info->Alkaa, 600);
  EXPECT_EQ(p.PalkkiIdx(), sij1->Idx());
}

TEST_F(PaallekkaisyysTest, EdgeLessonInfo) {
  TPalkki* sij = Palkki(QStringLiteral("LI1"), 1, 480, 45);
  sij->Ryhma()->SetIsReunatunti(true);
  TPaallekkaisyys p;
  p.SetTyyppi(2);
  // The span given here, 420-480, becomes the info's Alkaa, while the text shows the edge lesson's
  // own time, 08:00-08:45.
  p.AddReunatuntiPaallekkaisyys(sij, 420, 480);
  ASSERT_EQ(p.Infot()->Count(), 1);
  const auto* info = static_cast<TPaallekkaisyysInfo*>(p.Infot()->Items(0));
  EXPECT_EQ(info->Info, QStringLiteral("08:00 - 08:45  <b>LI1</b> <color=clMaroon>(reunatunti, joka suositellaan "
                                       "sijoitettavaksi päivän alkuun tai loppuun)</color>"));
  // The placement's weekday 1 is not copied to the info.
  EXPECT_EQ(info->Paiva, 0);
  EXPECT_EQ(info->EmoIdx, sij->Idx());
  EXPECT_EQ(info->SijIdx, sij->Idx());
  EXPECT_EQ(info->Alkaa, 420);
  EXPECT_TRUE(info->PalkkiInfo.isEmpty());
  EXPECT_EQ(p.Tyyppi(), 2);
  // The record's kind and the base class's type are separate numbers. Through a TVakriBaseClass
  // reference the kind 2 is not seen, so a list item must be cast to TPaallekkaisyys before its
  // kind is read.
  EXPECT_EQ(static_cast<const TVakriBaseClass&>(p).Tyyppi(), 0);
}

TEST_F(PaallekkaisyysTest, MergeOnSameWeekdayOnly) {
  TPalkki* emo = Palkki(QStringLiteral("MAA1"), 0, 0, 45);
  // Yhdista frees a record it takes in, so a record to be merged must come from new. The local muu
  // can be passed only because its other weekday keeps it from being merged.
  auto* a = new TPaallekkaisyys();
  a->SetPaiva(3);
  a->SetMinuutti(540);
  a->SetKesto(60);
  a->AddPaallekkaisyys(Palkki(QStringLiteral("A"), 3, 540, 60), emo, nullptr);
  auto* b = new TPaallekkaisyys();
  b->SetPaiva(3);
  b->SetMinuutti(570);
  b->SetKesto(90);
  b->AddPaallekkaisyys(Palkki(QStringLiteral("B"), 3, 570, 90), emo, nullptr);
  TPaallekkaisyys muu;
  muu.SetPaiva(4);
  muu.SetMinuutti(500);
  muu.SetKesto(10);

  a->Yhdista(&muu);  // another weekday: nothing changes, muu stays the caller's
  EXPECT_EQ(a->Alkaa(), 540);
  EXPECT_EQ(a->Kesto(), 60);
  // 540-600 and 570-660 join to 540-660, so the start stays and the length becomes 120. Do not
  // touch b after this call.
  a->Yhdista(b);  // b is freed
  EXPECT_EQ(a->Minuutti(), 540);
  EXPECT_EQ(a->Kesto(), 120);
  EXPECT_EQ(a->Loppuu(), 660);
  ASSERT_EQ(a->Infot()->Count(), 2);
  EXPECT_EQ(static_cast<TPaallekkaisyysInfo*>(a->Infot()->Items(0))->Alkaa, 540);
  EXPECT_EQ(static_cast<TPaallekkaisyysInfo*>(a->Infot()->Items(1))->Alkaa, 570);
  delete a;
}

// The merged result must not depend on the order the search meets the
// overlaps: same span, same infos in the same order.
TEST_F(PaallekkaisyysTest, MergingIsOrderIndependent) {
  // The fixed seed makes a failing round come back on the next run of the same build.
  std::mt19937 rng(20261214);
  std::vector<TPalkki*> emot;
  for (int i = 0; i < 3; ++i) emot.push_back(Palkki(QStringLiteral("E%1").arg(i), 0, 0, 45));
  std::vector<TPalkki*> sijoitukset;
  for (int i = 0; i < 6; ++i) {
    // Starts fall between 480 and 765 and lengths between 30 and 75 minutes, so some placements
    // overlap and others lie apart.
    const int alkaa = 480 + 15 * static_cast<int>(rng() % 20);
    sijoitukset.push_back(Palkki(QStringLiteral("S%1").arg(i), 5, alkaa, 30 + 15 * static_cast<int>(rng() % 4)));
  }
  using Tulos = std::tuple<int, int, std::vector<std::tuple<int, QString, uint32_t>>>;
  for (int kierros = 0; kierros < 40; ++kierros) {
    SCOPED_TRACE(kierros);
    // Random clashes, each overlap with one to three infos; some repeat.
    struct Osa {
      // Indexes into sijoitukset and emot. The same pair drawn twice is the same clash.
      int Sij, Emo;
    };
    std::vector<std::vector<Osa>> osat(2 + rng() % 5);
    for (auto& o : osat)
      for (unsigned n = 1 + rng() % 3; n > 0; --n) o.push_back({static_cast<int>(rng() % 6), static_cast<int>(rng() % 3)});
    // Builds the record anew for each order, because Yhdista uses up the records given to it. The
    // list must not be empty, as its first entry gives the starting span.
    auto rakenna = [&](const std::vector<Osa>& o) {
      auto* p = new TPaallekkaisyys();
      p->SetPaiva(5);
      TPalkki* eka = sijoitukset[static_cast<size_t>(o[0].Sij)];
      p->SetMinuutti(static_cast<uint16_t>(eka->SijoitusAlkaa()));
      p->SetKesto(eka->Minuutteja());
      for (const Osa& x : o) {
        TPalkki* s = sijoitukset[static_cast<size_t>(x.Sij)];
        // Moves the start back to the earliest placement, so no info begins before its record
        // does.
        p->SetMinuutti(static_cast<uint16_t>(std::min(p->Alkaa(), s->SijoitusAlkaa())));
        p->AddPaallekkaisyys(s, emot[static_cast<size_t>(x.Emo)], nullptr);
      }
      return p;
    };
    // The first record of the order takes in the others one by one. Only plain values are
    // returned, as the record is deleted before the function ends.
    auto yhdista = [&](std::vector<size_t> jarjestys) {
      TPaallekkaisyys* juuri = rakenna(osat[jarjestys[0]]);
      for (size_t i = 1; i < jarjestys.size(); ++i) juuri->Yhdista(rakenna(osat[jarjestys[i]]));
      std::vector<std::tuple<int, QString, uint32_t>> infot;
      for (int i = 0; i < juuri->Infot()->Count(); ++i) {
        const auto* info = static_cast<TPaallekkaisyysInfo*>(juuri->Infot()->Items(i));
        infot.emplace_back(info->Alkaa, info->Info, info->PalCrc);
      }
      Tulos t{juuri->Alkaa(), juuri->Loppuu(), infot};
      delete juuri;
      return t;
    };
    std::vector<size_t> jarjestys(osat.size());
    for (size_t i = 0; i < jarjestys.size(); ++i) jarjestys[i] = i;
    const Tulos odotus = yhdista(jarjestys);
    // This looks at start times alone and accepts ties in any order. The comparison of whole
    // results below also fixes the order of infos that start together.
    EXPECT_TRUE(std::is_sorted(std::get<2>(odotus).begin(), std::get<2>(odotus).end(),
                               [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); }));
    for (int n = 0; n < 5; ++n) {
      std::shuffle(jarjestys.begin(), jarjestys.end(), rng);
      EXPECT_EQ(yhdista(jarjestys), odotus);
    }
  }
}

TEST_F(PaallekkaisyysTest, CrcBufIsColumnStartAndLength) {
  TPaallekkaisyys p;
  p.SetPaiva(1);
  p.SetMinuutti(480);
  p.SetKesto(45);
  // Each number takes four bytes, lowest byte first: 480 is 0x1e0 and shows as e0010000, 45 is
  // 0x2d and shows as 2d000000. Monday is column 0.
  EXPECT_EQ(p.CrcBuf().toHex(), QByteArray("00000000e00100002d000000"));
  p.SetKoulu(K.get());
  // With Sunday first, Monday moves to column 1. The setting is not tied to a school object, so it
  // is put back to 1 below; otherwise later tests would see shifted columns.
  SetKouluWeekStartDay(7);  // as opening a school with a Sunday start does
  EXPECT_EQ(p.CrcBuf().left(4).toHex(), QByteArray("01000000"));
  SetKouluWeekStartDay(1);
  p.SetKesto(-5);
  // A negative length is stored as zero, so a record cannot end before it starts.
  EXPECT_EQ(p.Kesto(), 0);
}

TEST_F(PaallekkaisyysTest, ResourceListCaptionCutsAndAll) {
  TSafeTList opet;
  for (int i = 0; i < 13; ++i) opet.Add(VakriItem(Res(vakrityyppi::Opettaja, QStringLiteral("T%1").arg(i, 2, 10, QLatin1Char('0')))));
  // The list holds all the teachers of the school, so one word replaces the names. Adding T99 to
  // the school, but not to the list, ends that.
  EXPECT_EQ(K->ResurssiListaCaption(&opet, vakrityyppi::Opettaja, QStringLiteral("/")), QStringLiteral("KAIKKI"));
  Res(vakrityyppi::Opettaja, QStringLiteral("T99"));
  const QString t = K->ResurssiListaCaption(&opet, vakrityyppi::Opettaja, QStringLiteral("/"));
  EXPECT_TRUE(t.startsWith(QStringLiteral("T00/T01/"))) << t.toStdString();
  // Ten names are shown and the rest are counted: 13 - 10 = 3.
  EXPECT_TRUE(t.endsWith(QStringLiteral("T09/... ja 3 muuta"))) << t.toStdString();
  // The higher index goes first, so this deletion does not move the entry that the next one means.
  opet.Delete(12);
  opet.Delete(11);  // eleven are all shown
  EXPECT_TRUE(K->ResurssiListaCaption(&opet, vakrityyppi::Opettaja, QStringLiteral("/")).endsWith(QStringLiteral("T09/T10")));
  TSafeTList tyhja;
  EXPECT_EQ(K->ResurssiListaCaption(&tyhja, vakrityyppi::Opettaja, QStringLiteral("/")), QString());
}

TEST(VakriTunnisteet, IdentifiersFromRegistryData) {
  // In a person's identifier a comma with its space becomes one underscore, and so does a space
  // alone. The last form below keeps its space.
  EXPECT_EQ(TVakriTunnisteGenerator::GenerateTunnisteHlo(1234, QStringLiteral("Last, X"), QStringLiteral("First Name")),
            QStringLiteral("#1234_Last_X/First_Name"));
  EXPECT_EQ(TVakriTunnisteGenerator::GenerateTunnisteHne(55, QStringLiteral("A101")), QStringLiteral("H55#A101"));
  EXPECT_EQ(TVakriTunnisteGenerator::GenerateTunnisteMuu(77, QStringLiteral("Video tykki")),
            QStringLiteral("77/Video tykki"));
}

TEST(VakriTunnisteet, RegistryColumnQuery) {
  struct Case {
    int Base;
    const char* Kanta;
  };
  // Two bases can lead to the same name, as 900 and 1000 do. The base 200 has none and gives an
  // empty name.
  const Case cases[] = {{100, "opphenk"}, {10300, "opthenk"}, {400, "hnehenk"},       {10500, "kalusto"},
                        {900, "kurssit"}, {1000, "kurssit"},  {10800, "henkilokunta"}, {200, ""}};
  TSelkarSarakeHaku h;
  for (const Case& c : cases) {
    h.SetHakuBase(c.Base);
    EXPECT_EQ(h.SelkarKanta(), QString::fromUtf8(c.Kanta)) << c.Base;
  }
  h.SetHaku(QStringLiteral("#KNT#K1=1"));
  h.HakuTulokset().push_back({5, QStringLiteral("Viisi")});
  // Setting the same query again keeps its results. A changed one empties them, so old rows are
  // not read as answers to a new question.
  h.SetHaku(QStringLiteral("#KNT#K1=1"));
  EXPECT_EQ(h.HakuTulokset().size(), 1u);
  h.SetHaku(QStringLiteral("#KNT#K1=2"));
  EXPECT_TRUE(h.HakuTulokset().empty());
}

TEST(VakriTunnisteet, TextCleanUp) {
  // Each comma becomes a point, the one between the two numbers too.
  EXPECT_EQ(TZizirUimiFormatter::GetValidText(QStringLiteral("1,5, 2")), QStringLiteral("1.5. 2"));
  // Both the written codes and the backslash sequences, which are plain characters here, become
  // real line ends.
  EXPECT_EQ(TZizirUimiFormatter::GetValidMemo(QStringLiteral("a#13#10b\\r\\nc")), QStringLiteral("a\r\nb\r\nc"));
}

TEST(VakriTunnisteet, CounterpartsInAnotherSchool) {
  // One counter serves both schools, so no number is used twice across them. It is declared before
  // the schools because their handlers refer to it.
  uint32_t seuraava = 10;
  auto numeroi = [&seuraava](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(seuraava++); };
  TVakriKoulu a, b;
  a.OnZuvuzUrumerateClass = numeroi;
  b.OnZuvuzUrumerateClass = numeroi;
  auto opp = [](TVakriKoulu& k, const char* t) {
    return k.CreateResurssi(vakrityyppi::Oppilas, 0, QString::fromUtf8(t), QString::fromUtf8(t), QString(), QString(),
                            QString(), QString(), QString());
  };
  TRyhma* lk = a.CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString());
  // Students 1 and 3 have a namesake in b with the same identifier. Student 2 has none yet, and
  // number 4 in b is not in the class.
  for (const char* t : {"#1_A/A", "#2_B/B", "#3_C/C"}) lk->AddOppResurssi(opp(a, t));
  TResurssi* b1 = opp(b, "#1_A/A");
  TResurssi* b3 = opp(b, "#3_C/C");
  opp(b, "#4_D/D");

  TToistenKoulujenResurssitCache cache;
  // Without an object to look for, the answer is an empty list and not a null one.
  EXPECT_EQ(cache.GetResurssit(&b, nullptr)->Count(), 0);
  const auto l = cache.GetResurssit(&b, lk);
  ASSERT_EQ(l->Count(), 2);
  EXPECT_GE(l->IndexOf(VakriItem(b1)), 0);
  EXPECT_GE(l->IndexOf(VakriItem(b3)), 0);
  // Asked again: the same answer from the cache, even after b changed.
  opp(b, "#2_B/B");
  // School b now has a match for student 2, but the cache does not notice changes and still
  // answers with two.
  EXPECT_TRUE(cache.GetResurssit(&b, lk)->SameList(*l));
  // Another object empties the cache; asking for the class again searches anew.
  EXPECT_EQ(cache.GetResurssit(&b, b1)->Count(), 1);
  EXPECT_EQ(cache.GetResurssit(&b, lk)->Count(), 3);
}

}  // namespace
