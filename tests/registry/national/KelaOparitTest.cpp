// Kela's study-credit file answered against the fake registry server: the
// lines read and refused, the start date and the credits written into each
// student's line, byte for byte, and the students Kela lists that are not
// found.
#include <gtest/gtest.h>

#include "platform/CodePages.h"
#include "record/kanta.h"
#include "record/multi.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/national/KelaSiirto.h"
#include "registry/national/SiirtoTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryOpinnot.h"

namespace {

using namespace siirtotest;
using fakedemoopsi::Suoritus;
using fakekansalliset::Hetu;
using fakeserver::FakePvm;
using fakeserver::Int16Le;
using fakeserver::Int32Le;

QByteArray OparitNode(int32_t K, int32_t E, int32_t V, int32_t L) { return Int16Le(K) + Int16Le(E) + Int16Le(V) + Int16Le(L); }

// A line of Kela's file: the kind, a date, the code, the names and the
// reference date in their columns, the rest blank.
QString KelanRivi(const QString& Laji, const QString& Hetu, const QString& Viite, int Pituus = 200) {
  return Sarakkeet(Pituus, {{1, QStringLiteral("K01234")},
                            {16, Laji},
                            {17, QStringLiteral("01042024")},
                            {25, QStringLiteral("OPINTOP")},
                            {40, Hetu},
                            {51, QStringLiteral("Heikkinen")},
                            {81, QStringLiteral("Aino")},
                            {119, Viite}});
}

// The same line answered: the run date, the start and both credit sums.
QString Vastattu(const QString& Rivi, const QString& Alku, const QString& Op, const QString& Vuosi) {
  QString r = Rivi;
  r.replace(16, 8, QStringLiteral("15062026"));
  r.replace(110, 8, Alku);
  r.replace(126, 3, Op);
  r.replace(132, 3, Vuosi);
  return r;
}

class KelaOparitTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override {
    // The transfers' search last: it shows dates as texts.
    InstallFakeRegistryOpinnot(FServer);
    InstallFakeDemoKansalliset(FServer);
  }
  void SetUp() override {
    testsupport::TDemoRekisteriIstunto::SetUp();
    // A course type that counts in statistic 4, and its courses in a
    // curriculum.
    Store().Put(QStringLiteral("KurType"), 11, {{2, "Kela"}, {33, fakeserver::FakeMulti({fakekansalliset::Luku(4)})}});
    for (int32_t k = 41; k <= 44; ++k)
      Store().Put(QStringLiteral("Kurssit"), k, {{2, "Kelakurssi"}, {7, Int32Le(11)}});
    Store().Put(QStringLiteral("Opsi"), 50,
                {{100, OparitNode(1, 0, 0, 41) + OparitNode(41, 1, 42, 0) + OparitNode(42, 1, 43, 0) + OparitNode(43, 1, 44, 0) +
                           OparitNode(44, 1, 0, 0)},
                 {101, Int32Le(0)}});
    FCachet = std::make_unique<TOhjelmanCachet>(FTalk.get(), &FKannat);
    FCachet->Luo();
    FCachetScope = std::make_unique<TOhjelmanCachetScope>(*FCachet);
    FArvosanaScope = std::make_unique<TArvosanaCacheScope>(*FCachet);
  }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    FArvosanaScope.reset();
    FCachetScope.reset();
    FCachet.reset();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // A student with the identity code, the two start dates and study
  // records: course, date and study weeks (1.5 credits each), grade 8.
  void Opiskelija(int32_t Nro, const char* Koodi, const QByteArray& Koulutus, const QByteArray& Aloitus,
                  const std::vector<std::tuple<int32_t, QByteArray, int32_t>>& Suoritukset) {
    std::map<int32_t, QByteArray> k = {{2, "Heikkinen"}, {3, "Aino"}, {5, Hetu(Koodi)}, {1000, Int32Le(50)}};
    if (!Koulutus.isEmpty()) k[259] = Koulutus;
    if (!Aloitus.isEmpty()) k[200] = Aloitus;
    Store().Put(QStringLiteral("OppHenk"), Nro, k);
    std::map<int32_t, QByteArray> s;
    for (const auto& [kurssi, pvm, viikot] : Suoritukset) {
      const TDateTime d = PvmRawToDate(pvm, true);
      int y = 0, m = 0, p = 0;
      DecodeDate(d, y, m, p);
      s[kurssi] = Suoritus(y, 5, y, m, p, viikot, 0);
    }
    Store().Put(QStringLiteral("OppSuor"), Nro, s);
  }
  // Runs the job on Kela's file of these lines; the rows afterwards.
  QStringList Aja(TKelaOparit& S, const QList<QByteArray>& Kelan) {
    const QString tiedosto = testsupport::NewTempFolder(QStringLiteral("kela-oparit")) + QStringLiteral("KELA.DAT");
    QByteArray data;
    for (const QByteArray& r : Kelan) data += r + "\r\n";
    testsupport::WriteFile(tiedosto, data);
    Script.ExpectOpenFile(QStringLiteral("Anna Kelan tiedosto"), {tiedosto});
    S.SiirraClick(nullptr);
    return Rivit(S);
  }

  TLukuvuosiTalteen Lukuvuosi;
  TSiirtoKello Kello{EncodeDate(2026, 6, 15) + 0.4};
  TInteractionScript Script;
  TSiirtoPalvelut Palvelut;
  std::unique_ptr<TOhjelmanCachet> FCachet;
  std::unique_ptr<TOhjelmanCachetScope> FCachetScope;
  std::unique_ptr<TArvosanaCacheScope> FArvosanaScope;
};

TEST_F(KelaOparitTest, StudentsLinesGetTheirStartAndCredits) {
  // 2 + 3 weeks in the academic year before the reference date (7.5
  // credits), 2 weeks after it in June (3 more in the year's sum) and 10
  // weeks before the start (not counted at all here).
  Opiskelija(301, "010505A123X", FakePvm(2023, 8, 15), FakePvm(2022, 8, 1),
             {{41, FakePvm(2023, 10, 1), 2}, {42, FakePvm(2024, 3, 1), 3}, {43, FakePvm(2024, 6, 15), 2},
              {44, FakePvm(2023, 5, 1), 10}});
  // 80 weeks are 120 credits; the start of training is missing, the start
  // of studies (field 200) is used.
  Opiskelija(302, "020605A234Y", QByteArray(), FakePvm(2021, 8, 16),
             {{41, FakePvm(2022, 12, 1), 40}, {42, FakePvm(2023, 4, 1), 40}});
  // Neither start date: every credit up to the reference date.
  Opiskelija(303, "120304A1235", QByteArray(), QByteArray(), {{41, FakePvm(2020, 1, 1), 2}, {42, FakePvm(2024, 7, 1), 2}});
  // Starting on 15 August of the reference year: no start written, the
  // credits still from that start.
  Opiskelija(304, "051106A777P", FakePvm(2024, 8, 15), QByteArray(), {{41, FakePvm(2024, 9, 1), 2}});

  const QString a = KelanRivi(QStringLiteral("T"), QStringLiteral("010505A123X"), QStringLiteral("31052024"));
  const QString b = KelanRivi(QStringLiteral("t"), QStringLiteral("020605A234Y"), QStringLiteral("31052024"));
  const QString c = KelanRivi(QStringLiteral("T"), QStringLiteral("120304A1235"), QStringLiteral("31052024"));
  const QString d = KelanRivi(QStringLiteral("T"), QStringLiteral("051106A777P"), QStringLiteral("31122024"));
  const QString e = KelanRivi(QStringLiteral("T"), QStringLiteral("010505A123X"), QStringLiteral("31022024"));
  const QString otsikko = KelanRivi(QStringLiteral("A"), QString(), QString());
  // The code is completed (upper-cased) before it is looked for.
  const QString f = KelanRivi(QStringLiteral("T"), QStringLiteral("020605a234y"), QStringLiteral("31052024"));
  // A code that cannot be completed: the line stays as read.
  const QString g = KelanRivi(QStringLiteral("T"), QStringLiteral("999999-"), QStringLiteral("31052024"));
  TKelaOparit s;
  const QStringList rivit = Aja(s, {otsikko.toLatin1(), a.toLatin1(), b.toLatin1(), c.toLatin1(), d.toLatin1(),
                                    e.toLatin1(), f.toLatin1(), g.toLatin1(), "123456789012345", "Lyhyt"});
  ASSERT_EQ(rivit.size(), 8) << "lines shorter than 16 characters are skipped";
  QString otsikkoVastattu = otsikko;
  otsikkoVastattu.replace(16, 8, QStringLiteral("15062026"));
  EXPECT_EQ(rivit[0], otsikkoVastattu) << "a header gets the run date and nothing else";
  EXPECT_EQ(rivit[1], Vastattu(a, QStringLiteral("15082023"), QStringLiteral("008"), QStringLiteral("011")));
  EXPECT_EQ(rivit[2], Vastattu(b, QStringLiteral("16082021"), QStringLiteral("120"), QStringLiteral("000")));
  EXPECT_EQ(rivit[3], Vastattu(c, QStringLiteral("        "), QStringLiteral("003"), QStringLiteral("003")));
  EXPECT_EQ(rivit[4], Vastattu(d, QStringLiteral("        "), QStringLiteral("003"), QStringLiteral("000")));
  EXPECT_EQ(rivit[5], Vastattu(e, QStringLiteral("        "), QStringLiteral("000"), QStringLiteral("000")))
      << "a reference date that is no date";
  EXPECT_EQ(rivit[6], Vastattu(f, QStringLiteral("16082021"), QStringLiteral("120"), QStringLiteral("000")));
  EXPECT_EQ(rivit[7], g);
  for (const QString& r : rivit) EXPECT_EQ(r.size(), 200);
  EXPECT_EQ(s.ErrorCount(), 0);
  EXPECT_TRUE(Palvelut.Listat.empty());
}

TEST_F(KelaOparitTest, AStudentNotFoundIsListedAndItsLineGoesBack) {
  const QString a = KelanRivi(QStringLiteral("T"), QStringLiteral("240306A4565"), QStringLiteral("31052024"));
  TKelaOparit s;
  const QStringList rivit = Aja(s, {a.toLatin1()});
  ASSERT_EQ(rivit.size(), 1);
  QString vastattu = a;
  vastattu.replace(16, 8, QStringLiteral("15062026"));
  EXPECT_EQ(rivit[0], vastattu);
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Opiskelijaa ei löydy: 240306A4565 Heikkinen Aino")}));
}

// A student whose personal curriculum cannot be read: the line goes back
// without credits and the student is listed; the next one is answered.
TEST_F(KelaOparitTest, AStudentWithABrokenCurriculumIsListedAndTheOthersAnswered) {
  Opiskelija(301, "010505A123X", FakePvm(2023, 8, 15), FakePvm(2022, 8, 1), {{41, FakePvm(2023, 10, 1), 2}});
  Store().PutField(QStringLiteral("OppHenk"), 301, 1001, QByteArray("\x01\x02\x03", 3));
  Opiskelija(302, "020605A234Y", QByteArray(), FakePvm(2021, 8, 16),
             {{41, FakePvm(2022, 12, 1), 40}, {42, FakePvm(2023, 4, 1), 40}});
  const QString a = KelanRivi(QStringLiteral("T"), QStringLiteral("010505A123X"), QStringLiteral("31052024"));
  const QString b = KelanRivi(QStringLiteral("T"), QStringLiteral("020605A234Y"), QStringLiteral("31052024"));
  TKelaOparit s;
  const QStringList rivit = Aja(s, {a.toLatin1(), b.toLatin1()});
  ASSERT_EQ(rivit.size(), 2);
  QString ilman = a;
  ilman.replace(16, 8, QStringLiteral("15062026"));
  ilman.replace(110, 8, QStringLiteral("15082023"));
  EXPECT_EQ(rivit[0], ilman);
  EXPECT_EQ(rivit[1], Vastattu(b, QStringLiteral("16082021"), QStringLiteral("120"), QStringLiteral("000")));
  EXPECT_EQ(Virheet(s),
            QStringList({QStringLiteral("Opetussuunnitelma on virheellinen: 010505A123X Heikkinen Aino")}));
}

TEST_F(KelaOparitTest, UnknownLinesAreShownAtOnceAndNoSearchRuns) {
  Opiskelija(301, "010505A123X", FakePvm(2023, 8, 15), QByteArray(), {{41, FakePvm(2023, 10, 1), 2}});
  const QString a = KelanRivi(QStringLiteral("T"), QStringLiteral("010505A123X"), QStringLiteral("31052024"));
  const QString outo = QStringLiteral("K01234         Q") + QString(60, QLatin1Char('x'));
  TKelaOparit s;
  FServer.ClearRequests();
  const QStringList rivit = Aja(s, {a.toLatin1(), outo.toLatin1()});
  EXPECT_TRUE(FServer.RequestsFor("HAE ").empty());
  // The student is looked for in the hits at hand: none in a first run.
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Tuntematon rivi:") + outo.left(50),
                                     QStringLiteral("Opiskelijaa ei löydy: 010505A123X Heikkinen Aino")}));
  ASSERT_EQ(Palvelut.Listat.size(), 1u) << "the error list, shown at once";
  // The accepted line is answered against the (empty) hit list.
  ASSERT_EQ(rivit.size(), 1);
  EXPECT_EQ(rivit[0].mid(16, 8), QStringLiteral("15062026"));
  EXPECT_EQ(rivit[0].mid(110, 8), a.mid(110, 8));
}

TEST_F(KelaOparitTest, AFileThatIsNotThereGivesOneErrorAndNothingToSave) {
  TKelaOparit s;
  bool tallenna = true, virheet = false;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    EXPECT_TRUE(d.Ohje().startsWith(QStringLiteral("Tämä toiminto tekee suoritettujen opintopisteiden")));
    Script.ExpectOpenFile(QStringLiteral("Anna Kelan tiedosto"), {});
    d.Siirra->Click();
    tallenna = d.Tallenna->Enabled();
    virheet = d.Virheet->Enabled();
  });
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Antamaasi Kelan tiedostoa ei löydy().")}));
  EXPECT_FALSE(tallenna);
  EXPECT_TRUE(virheet);
}

TEST_F(KelaOparitTest, AnsweredFileIsWrittenBackInWindows1252) {
  Opiskelija(301, "010505A123X", FakePvm(2023, 8, 15), QByteArray(), {{41, FakePvm(2023, 10, 1), 2}});
  QString a = KelanRivi(QStringLiteral("T"), QStringLiteral("010505A123X"), QStringLiteral("31052024"));
  a.replace(50, 12, QStringLiteral("Jääskeläinen"));
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("kela-oparit-tallennus"));
  const QString tiedosto = kansio + QStringLiteral("VASTAUS.DAT");
  TKelaOparit s;
  Aja(s, {UnicodeToCodePage(CP_WINDOWS1252, a)});
  Script.ExpectSaveFile(QString(), tiedosto);
  OdotaViesti(Script, QStringLiteral("Tallennus tehty"), QStringLiteral("1 rivi talletettu tiedostoon ") + tiedosto);
  s.TallennaClick(nullptr);
  const std::vector<QByteArray> rivit = CrLfRivit(testsupport::ReadAll(tiedosto));
  ASSERT_EQ(rivit.size(), 1u);
  EXPECT_EQ(rivit[0].size(), 200);
  EXPECT_EQ(rivit[0], UnicodeToCodePage(CP_WINDOWS1252, Vastattu(a, QStringLiteral("15082023"), QStringLiteral("003"),
                                                                 QStringLiteral("003"))));
  EXPECT_TRUE(Iconv(tiedosto, "WINDOWS-1252").contains(QStringLiteral("Jääskeläinen")));
}

}  // namespace
