// Where a register's fields are used: the other schools' stored layouts
// and the web forms, read against the fake registry server.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include "record/LomakkeetCommon.h"
#include "record/kanta.h"
#include "registry/cardeditor/KenttaKayttoCache.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeRegistryCommands.h"
#include "support/FakeRegistryServer.h"

namespace {

using fakeserver::TFakeAsettelu;
using fakeserver::TFakeKentta;

// Fills a fake registry server with layouts, users and web forms, runs TKenttaKayttoCache against
// it and compares both the resulting lists and the requests sent. AsennaPalvelimelle stores the
// cards and replaces the search handler, which also records the queries it answers. The tests then
// call Init for a register and look fields up with Etsi. The school being edited is chosen with
// SetAsetusIndex before Init, because it decides which layout is left out. Two separate tables
// check the parsing of user hits and form lines without a server.
QByteArray Pieni(int32_t n) { return QByteArray(1, static_cast<char>(n)); }

// Reading through uint8_t keeps values above 127 positive. An empty value counts as 0, the same as
// a missing field.
int32_t PieniLuku(const QByteArray& v) { return v.isEmpty() ? 0 : static_cast<uint8_t>(v[0]); }

class KenttaKayttoCacheTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override {
    auto& tila = FServer.State<TFakeRegistryState>();
    {
      // The mutex covers the change to the register list and is released before the cards are
      // stored.
      std::lock_guard<std::mutex> hold(tila.Mutex);
      TFakeRegister lomakkeet;
      lomakkeet.Name = QStringLiteral("lomakkeet");
      lomakkeet.Fi = lomakkeet.Sv = lomakkeet.En = QStringLiteral("Lomakkeet");
      tila.Registers.push_back(lomakkeet);
    }
    std::vector<TFakeKentta> kentat;
    for (int32_t n : {2, 3, 123, 124}) {
      TFakeKentta k;
      k.Numero = n;
      k.Nimi = QStringLiteral("Kenttä %1").arg(n);
      kentat.push_back(k);
    }
    Store().Put(QStringLiteral("OppHenk"), 0, fakeserver::FakeNollaKortti(kentat));
    // Layouts of schools 1 (the default), 5 and 7.
    Asettelu(1, {2, 123});
    Asettelu(5, {123, 124});
    Asettelu(7, {3, 123});
    // School 5 gets no name card here, which is why it is later listed as "#5".
    Store().Put(QStringLiteral("KoulunTiedot"), 7, {{2, "Rantakoulu"}});
    // Users: layout school 5; school 7 without a layout school of its own;
    // nothing.
    Store().Put(QStringLiteral("Passwd"), 20, {{102, Pieni(5)}, {100, Pieni(5)}});
    Store().Put(QStringLiteral("Passwd"), 21, {{100, Pieni(7)}});
    Store().Put(QStringLiteral("Passwd"), 22, {{7, "Ei koulua"}});
    // Forms of the student registers (form registers 1 and 42) and one of
    // another register (5).
    Store().Put(QStringLiteral("lomakkeet"), 11,
                {{2, "Hakulomake"},
                 {10, Pieni(1)},
                 {1001, "FORM x\r\nfield k123, 1\r\nFIELD K2 ,1\r\nFIELDX K3,1\r\nFIELD K124\r\n"}});
    Store().Put(QStringLiteral("lomakkeet"), 12, {{10, Pieni(42)}, {1001, "Field K3,0\nfield k123,1"}});
    Store().Put(QStringLiteral("lomakkeet"), 13, {{2, "Muu"}, {10, Pieni(5)}, {1001, "FIELD K124,1"}});
    // The fake's search reads neither "K102^V1>0" nor N10: these two
    // searches are answered here from the stored cards.
    const TFakeHandler haku = FServer.Handler("HAE ");
    TFakeCardStore* store = &Store();
    FServer.SetHandler("HAE ", [haku, store, this](const TFakeRequest& req, TFakeRegistryServer& srv) {
      const fakeserver::TFakeParams p = fakeserver::ParseParams(req.Payload);
      const QString kanta = QString::fromLatin1(p.RawAt(0));
      const QString rivi = fakeserver::DecodeText(p.RawAt(1));
      const QString nakyma = fakeserver::DecodeText(p.RawAt(2));
      QList<QPair<int32_t, QByteArray>> osumat;
      if (kanta.compare(QLatin1String("Passwd"), Qt::CaseInsensitive) == 0 && rivi.contains(QLatin1String("K102"))) {
        FKayttajaHaut << (p.BoolAt(8) ? QStringLiteral("KNT ") : QString()) + rivi + QStringLiteral(" | ") + nakyma;
        for (const auto& [nro, kortti] : store->Cards(QStringLiteral("Passwd"))) {
          if (nro <= 0) continue;  // card 0 holds the register's definitions
          const auto k = [&kortti](int32_t n) {
            const auto f = kortti.find(n);
            return f == kortti.end() ? 0 : PieniLuku(f->second);
          };
          // Field 102 is left blank when it is zero, so user 20 becomes "5@5" and user 21 "@7",
          // the form that AsetteluKoulu takes apart.
          if (k(102) > 0 || k(100) > 0)
            osumat.append(
                {nro, (k(102) > 0 ? QByteArray::number(k(102)) : QByteArray()) + "@" + QByteArray::number(k(100))});
        }
      } else if (kanta.compare(QLatin1String("lomakkeet"), Qt::CaseInsensitive) == 0) {
        FLomakeHaut << rivi + QStringLiteral(" | ") + nakyma;
        QList<int32_t> kannat;
        // Collects the register numbers from the query. 1, 26 and 42 let forms 11 and 12 through,
        // while form 13 belongs to 5 and is left out.
        static const QRegularExpression n10(QStringLiteral("N10=(\\d+)"));
        for (auto it = n10.globalMatch(rivi); it.hasNext();) kannat << it.next().captured(1).toInt();
        for (const auto& [nro, kortti] : store->Cards(QStringLiteral("lomakkeet"))) {
          if (nro <= 0) continue;
          const auto f = kortti.find(10);
          const auto nimi = kortti.find(2);
          if (f != kortti.end() && kannat.contains(PieniLuku(f->second)))
            osumat.append({nro, nimi == kortti.end() ? QByteArray() : nimi->second});
        }
      } else {
        return haku(req, srv);
      }
      // When this flag is set, a hit is wrapped as a zero byte, the length as a 32-bit
      // little-endian number and then the text: "@7" gets the length 2.
      if (p.BoolAt(5))
        for (auto& h : osumat)
          h.second = QByteArray(1, '\0') + fakeserver::Int32Le(static_cast<int32_t>(h.second.size())) + h.second;
      return TFakeReply::Of(fakeserver::BuildParams(200, {fakeserver::RawParam(fakeserver::HitReply(osumat))}));
    });
  }

  void SetUp() override {
    // The form register cache is not a member of the fixture, so it is emptied before and after a
    // test; otherwise registers read from one test's server could be met in the next.
    LomakeKannat().ClearKantaCache();
    TDemoRekisteriIstunto::SetUp();
  }

  void TearDown() override {
    LomakeKannat().ClearKantaCache();
    TDemoRekisteriIstunto::TearDown();
  }

  // Stores a one-page layout under the school's number as the card number. Fields are placed 30
  // apart from 10 down, so {2, 123} get tops 10 and 40.
  void Asettelu(int32_t Koulu, std::initializer_list<int32_t> Kentat) {
    std::vector<TFakeAsettelu> paikat;
    int top = 10;
    for (int32_t n : Kentat) {
      paikat.push_back(fakeserver::FakePaikka(n, QStringLiteral("Tiedot"), QStringLiteral("txt"), 10, top, 200));
      top += 30;
    }
    Store().Put(QStringLiteral("OppHenk.knt"), Koulu,
                fakeserver::FakeAsetteluKortti({QStringLiteral("Tiedot")}, paikat, {}));
  }

  TKanta* OppHenk() { return FKannat.FindRekByName(QStringLiteral("OppHenk")); }

  // Gives "number name" pairs in list order; an empty list gives an empty string, which is how the
  // tests express "used nowhere".
  static QString Nimet(const std::vector<TSimpleKorttiItem*>& Lista) {
    QStringList s;
    for (const TSimpleKorttiItem* i : Lista) s << QStringLiteral("%1 %2").arg(i->kortti).arg(i->Nimi);
    return s.join(QStringLiteral(", "));
  }

  // The card numbers of each "CARD" request on the layout register.
  std::vector<QList<int32_t>> AsetteluLuvut() const {
    std::vector<QList<int32_t>> out;
    for (const TFakeRequest& r : FServer.RequestsFor("CARD")) {
      // The payload is read in sequence: the register name has to be taken first for the next read
      // to yield the card numbers.
      fakeserver::TFakeReader rd{r.Payload};
      if (QString::fromLatin1(rd.Len32()).compare(QLatin1String("OppHenk.knt"), Qt::CaseInsensitive) != 0) continue;
      out.push_back(fakeserver::Int32s(rd.Len32()));
    }
    return out;
  }

  QStringList FKayttajaHaut;
  QStringList FLomakeHaut;
};

TEST_F(KenttaKayttoCacheTest, OnlyOtherSchoolsLayoutsCountAndTheyAreReadInOneBatch) {
  // The user edits school 5's layout: schools 1 and 7 are the others.
  FKentat.SetAsetusIndex(5);
  ASSERT_NE(OppHenk(), nullptr);
  // Cleared after the register has been looked up, so that requests made by the lookup are not
  // counted.
  FServer.ClearRequests();
  TKenttaKayttoCache cache;
  cache.Init(OppHenk());

  EXPECT_EQ(FKayttajaHaut, QStringList{QStringLiteral("KNT #ALL#K102^V1>0 OR K100^V1>0 | \"\"+K102^V1+\"@\"+K100^V1")});
  ASSERT_NE(cache.Etsi(123), nullptr);
  EXPECT_EQ(Nimet(cache.Etsi(123)->Asetteluissa), QStringLiteral("1 Demokoulu, 7 Rantakoulu"));
  EXPECT_EQ(Nimet(cache.Etsi(2)->Asetteluissa), QStringLiteral("1 Demokoulu"));
  EXPECT_EQ(Nimet(cache.Etsi(3)->Asetteluissa), QStringLiteral("7 Rantakoulu"));
  // Field 124 is in school 5's own layout alone, so it has an entry with an empty list. An unknown
  // number such as 999 has no entry at all.
  EXPECT_EQ(Nimet(cache.Etsi(124)->Asetteluissa), QString());
  EXPECT_EQ(cache.Etsi(999), nullptr);
  // The own card alone, then the other two in one request.
  const std::vector<QList<int32_t>> luvut = AsetteluLuvut();
  ASSERT_EQ(luvut.size(), 2u);
  EXPECT_EQ(luvut[0], QList<int32_t>{5});
  EXPECT_EQ(luvut[1], (QList<int32_t>{1, 7}));

  // The same register again asks nothing.
  FServer.ClearRequests();
  cache.Init(OppHenk());
  // A second Init with the same register must be answered from what the cache already holds.
  EXPECT_TRUE(FServer.Requests().empty());
}

TEST_F(KenttaKayttoCacheTest, ASchoolWithoutALayoutOfItsOwnEditsTheDefault) {
  FKentat.SetAsetusIndex(2);
  TKenttaKayttoCache cache;
  cache.Init(OppHenk());
  // School 2 has no layout card, so the default layout 1 is the one being edited and drops out,
  // leaving 5 and 7. Field 2, found in layout 1 alone, is then used by no other school.
  EXPECT_EQ(Nimet(cache.Etsi(123)->Asetteluissa), QStringLiteral("5 #5, 7 Rantakoulu"));
  EXPECT_EQ(Nimet(cache.Etsi(2)->Asetteluissa), QString());
}

TEST_F(KenttaKayttoCacheTest, WebFormsOfTheRegisterAreReadWithOneMultiCardRequest) {
  FServer.ClearRequests();
  TKenttaKayttoCache cache;
  cache.Init(OppHenk());

  EXPECT_EQ(FLomakeHaut, QStringList{QStringLiteral("#ALL#N10=1 OR N10=26 OR N10=42 | K2")});
  // Both matching forms have to arrive in a single request, however many the search found.
  EXPECT_EQ(FServer.RequestsFor("GETH").size(), 1u);
  // In the order of the search's hits (by name).
  EXPECT_EQ(Nimet(cache.Etsi(123)->Lomakkeissa), QStringLiteral("12 #12, 11 Hakulomake"));
  EXPECT_EQ(Nimet(cache.Etsi(2)->Lomakkeissa), QStringLiteral("11 Hakulomake"));
  // "FIELDX K3," is no field line; form 12 names it.
  EXPECT_EQ(Nimet(cache.Etsi(3)->Lomakkeissa), QStringLiteral("12 #12"));
  // A line without a comma and a form of another register do not count.
  EXPECT_EQ(Nimet(cache.Etsi(124)->Lomakkeissa), QString());
  // Form 13 is absent from the list as well, not just from the fields' entries.
  ASSERT_EQ(cache.LomakeLista().size(), 2u);
}

TEST_F(KenttaKayttoCacheTest, WithoutALayoutRegisterNoLayoutIsListed) {
  TKanta* koulut = FKannat.FindRekByName(QStringLiteral("koulut"));
  ASSERT_NE(koulut, nullptr);
  TKenttaKayttoCache cache;
  cache.Init(koulut);
  EXPECT_TRUE(cache.KouluLista().empty());
  // The register is still remembered, even though it has no layouts to list.
  EXPECT_EQ(cache.Kanta(), koulut);
}

TEST(KenttaKayttoCacheRivit, LayoutSchoolOfAUserHit) {
  const struct {
    const char* Osuma;
    int32_t Koulu;
  } tapaukset[] = {{"5@3", 5}, {"@7", 7}, {"0@7", 7}, {"5 @ 3", 5}, {" @ 4", 4}, {"", 0}, {"x@y", 0}, {"0@0", 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Osuma);
    EXPECT_EQ(TKenttaKayttoCache::AsetteluKoulu(QString::fromLatin1(t.Osuma)), t.Koulu);
  }
}

TEST(KenttaKayttoCacheRivit, FieldOfAWebFormLine) {
  const struct {
    const char* Rivi;
    // Letter case and a space before the comma don't matter, and text after the first comma is
    // ignored. A missing comma, no space after the word, a leading space or a non-numeric field
    // gives 0.
    int32_t Kentta;
  } tapaukset[] = {{"field k123,", 123}, {"FIELD K123 ,1", 123}, {"Field K7,x,y", 7}, {"FIELD K123", 0},
                   {"FIELDK123,", 0},    {" FIELD K1,", 0},      {"FIELD Kx,", 0},    {"TEXT K5,", 0}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    EXPECT_EQ(TKenttaKayttoCache::LomakeRivinKentta(QString::fromLatin1(t.Rivi)), t.Kentta);
  }
}

}  // namespace
