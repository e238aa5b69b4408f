/*
 * Checks the CSV exporter against a small in-memory school with one class and two students. Each
 * test adds the objects it needs, calls Vie with a record type and a flavour, and compares the
 * resulting lines. The transfer flavour starts each line with a TYPE field and writes referenced
 * objects before the objects that refer to them, while the plain flavour gives only the requested
 * records. The last test needs no school and checks the mapping between object types and record
 * types.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "vakri/exchange/VakriExportCsv.h"
#include "vakri/model/VakriBase.h"

namespace exportcsvtest {

// A line's fields as the import splits them.
QStringList TKentat(const QString& Rivi) {
  QStringList l;
  auto k = SplitQuoted(Rivi, true, QLatin1Char(','), QLatin1Char('"'), false);
  for (int i = 0; i < k->Count(); ++i) l << k->Strings(i);
  return l;
}

QStringList Rivit(const TSafeStringListCRLFBuffer& B) {
  QStringList l;
  for (int i = 0; i < B.Count(); ++i) l << B.Strings(i);
  return l;
}

class ExportCsvTest : public ::testing::Test {
 protected:
  std::unique_ptr<TVakriKoulu> K = std::make_unique<TVakriKoulu>();
  uint32_t Seuraava = 100;
  TLuokka* Lk7A = nullptr;
  TResurssi* Aino = nullptr;
  TResurssi* Eero = nullptr;

  void SetUp() override {
    // Hands out running numbers from 100. It is installed before the first object is created, so
    // the fixture's own class and students are covered too.
    K->OnZuvuzUrumerateClass = [this](TVakriKoulu*, TVakriBaseClass* o) { o->SetIdx(Seuraava++); };
    Lk7A = static_cast<TLuokka*>(K->CreateRyhma(vakrityyppi::Luokka, nullptr, QStringLiteral("7A"), QString()));
    Lk7A->SetLkAste(QStringLiteral("7"));
    Lk7A->SetSelite(QStringLiteral("Seiskat"));
    Aino = Oppilas(QStringLiteral("#1_A"), 11, QStringLiteral("Aalto"), QStringLiteral("Aino"));
    Eero = Oppilas(QStringLiteral("#2_E"), 12, QStringLiteral("Esko"), QStringLiteral("Eero"));
    // Completes the registration of the objects created so far. Tests that create more objects
    // call it again before they export.
    K->HandleUudetOliot();
  }

  // Ties the student to 7A in both directions: the class becomes the student's main group and the
  // student joins the class's member list.
  TResurssi* Oppilas(const QString& Tunnus, int Kortti, const QString& Suku, const QString& Etu) {
    TResurssi* r = K->CreateResurssi(vakrityyppi::Oppilas, Kortti, Tunnus, Suku, Etu, QString(), QString(), QString(),
                                     QString());
    r->SetMainRyhma(Lk7A);
    Lk7A->AddOppResurssi(r);
    return r;
  }
  // The name is built from the abbreviation, so A1 is exported with the name "A1 Nimi". The card
  // number is 0. Callers may downcast the result only to the class that matches the type they
  // passed.
  TResurssi* Res(uint8_t Tyyppi, const QString& Tunnus, const QString& Lyh) {
    return K->CreateResurssi(Tyyppi, 0, Tunnus, Lyh + QStringLiteral(" Nimi"), QString(), Lyh, QString(), QString(),
                             QString());
  }
  // Uses a fresh exporter for each call, so no selection or flavour carries over. An empty Valitut
  // means that no selection is given, and the students of the school are then all exported for
  // type 1.
  QStringList Vie(int Tyyppi, bool Siirto, const QByteArray& Valitut = QByteArray()) {
    TCsvExporter e;
    e.SetKoulu(K.get());
    e.SetZuvuzurSiirto(Siirto);
    e.SetValitutBuffer(Valitut);
    TSafeStringListCRLFBuffer b;
    // A leftover line in the buffer: the tests that compare the whole output also prove that
    // DoExport clears what was there before.
    b.Add(QStringLiteral("old line"));
    e.DoExport(&b, Tyyppi);
    return Rivit(b);
  }
};

// The billing identifiers are the model's own joins of their empty parts.
TEST_F(ExportCsvTest, StudentsComeAfterTheirClassOnceAndPlainLinesHaveNoTypeOrClass) {
  const QString luokka = QStringLiteral("\"TYPE:8\",\"7A\",\"7\",\"Seiskat\",\"\",\"0\",\",,,,\",\"0\",\"0\",\"0\"");
  const QString aino = QStringLiteral(
      "\"#1_A\",\"11\",\"Aalto\",\"Aino\",\"\",\"7A\",\"7\",\"Seiskat\",\"0\",\"0\",\"\",\"\",\",,\",\",,,,\",\"\",\"\","
      "\"0\"");
  const QString eero = QStringLiteral(
      "\"#2_E\",\"12\",\"Esko\",\"Eero\",\"\",\"7A\",\"7\",\"Seiskat\",\"0\",\"0\",\"\",\"\",\",,\",\",,,,\",\"\",\"\","
      "\"0\"");
  // Students in the school's list order.
  const bool ainoEnsin = K->Oppilaat()->Items(0) == VakriItem(Aino);
  // The expected order follows the school's own list instead of the order of creation, so the test
  // does not depend on how that list is sorted.
  const QStringList tavalliset = ainoEnsin ? QStringList{aino, eero} : QStringList{eero, aino};
  // Both students refer to 7A, yet its line is expected once and ahead of them. The student lines
  // differ between the flavours only by the TYPE field.
  QStringList siirto{luokka};
  for (const QString& r : tavalliset) siirto << QStringLiteral("\"TYPE:1\",") + r;
  EXPECT_EQ(Vie(1, true), siirto);
  EXPECT_EQ(Vie(1, false), tavalliset);
}

TEST_F(ExportCsvTest, TypeFiveOrNoSchoolGiveAnEmptyBuffer) {
  EXPECT_TRUE(Vie(5, true).isEmpty());
  EXPECT_TRUE(Vie(0, true).isEmpty());
  EXPECT_TRUE(Vie(99, false).isEmpty());
  TCsvExporter e;
  TSafeStringListCRLFBuffer b;
  b.Add(QStringLiteral("x"));
  // No school has been set on this exporter. The export must still return normally and remove the
  // line already in the buffer.
  e.DoExport(&b, 1);
  EXPECT_EQ(b.Count(), 0);
}

TEST_F(ExportCsvTest, FractionsCourseCodesAndLockModes) {
  EXPECT_EQ(TCsvExportUtils::GetMurtoLuku(0), QStringLiteral("0"));
  // The fraction zero gives an empty text, whereas the plain value 0 above gives "0".
  EXPECT_EQ(TCsvExportUtils::GetMurtoLuku(MurtoZero()), QString());
  EXPECT_EQ(TCsvExportUtils::GetMurtoLuku(MakeMurto(3, 2, true)), QStringLiteral("1,5"));
  // Decimals use a comma and stop after three digits: 1/3 gives 0,333, while 3/2 needs only one
  // and gives 1,5.
  EXPECT_EQ(TCsvExportUtils::GetMurtoLuku(MakeMurto(1, 3, true)), QStringLiteral("0,333"));

  TKurssi* koodilla = K->CreateKurssi(0, QString(), QStringLiteral("Matikka"), QStringLiteral("MAA"));
  koodilla->SetKurssiKoodi(QStringLiteral("MAA01"));
  TKurssi* lyhenteella = K->CreateKurssi(0, QString(), QStringLiteral("Fysiikka"), QStringLiteral("FY"));
  TKurssi* nimella = K->CreateKurssi(0, QString(), QStringLiteral("Kemia"), QString());
  TKurssi* tyhja = K->CreateKurssi(0, QString(), QString(), QString());
  K->HandleUudetOliot();
  // The course's own code comes first. Without one, a course that has an abbreviation gives an
  // empty text, as Fysiikka with FY does; one without an abbreviation gives its name, and one with
  // neither gives its index number.
  EXPECT_EQ(TCsvExportUtils::GetKurssinKoodi(koodilla), QStringLiteral("MAA01"));
  EXPECT_EQ(TCsvExportUtils::GetKurssinKoodi(lyhenteella), QString());
  EXPECT_EQ(TCsvExportUtils::GetKurssinKoodi(nimella), QStringLiteral("Kemia"));
  EXPECT_EQ(TCsvExportUtils::GetKurssinKoodi(tyhja), QString::number(tyhja->Idx()));
  EXPECT_EQ(TCsvExportUtils::GetKurssinKoodi(nullptr), QString());

  TRyhma* r = K->CreateRyhma(vakrityyppi::Ryhma, nullptr, QStringLiteral("R"), QString());
  EXPECT_EQ(TCsvExportUtils::GetRyhmanLukittuMoodi(r), 0);
  // The flags are switched on one after another and never cleared, so each step also checks
  // precedence: with all three set the full lock wins and the mode is 1, not 2 or 3.
  r->SetLukittuOppilailta(true);
  EXPECT_EQ(TCsvExportUtils::GetRyhmanLukittuMoodi(r), 3);
  r->SetLukittuMuutKoulut(true);
  EXPECT_EQ(TCsvExportUtils::GetRyhmanLukittuMoodi(r), 2);
  r->SetLukittu(true);
  EXPECT_EQ(TCsvExportUtils::GetRyhmanLukittuMoodi(r), 1);
  EXPECT_EQ(TCsvExportUtils::GetRyhmanLukittuMoodi(nullptr), 0);
}

TEST_F(ExportCsvTest, GroupsFromASelectionWriteTheirReferencesOnceAndSkipOtherTasks) {
  TKurssi* fy = K->CreateKurssi(5, QString(), QStringLiteral("Fysiikka"), QStringLiteral("FY"));
  auto* ope = static_cast<TOpettaja*>(Res(vakrityyppi::Opettaja, QStringLiteral("#T1"), QStringLiteral("OPE")));
  TResurssi* hne = Res(vakrityyppi::Huone, QStringLiteral("H1#A1"), QStringLiteral("A1"));
  TRyhma* r1 = K->CreateRyhma(vakrityyppi::Ryhma, fy, QStringLiteral("FY1"), QString());
  TRyhma* r2 = K->CreateRyhma(vakrityyppi::Ryhma, fy, QStringLiteral("FY2"), QString());
  // Put into the selection along with the groups to show that a task of this kind is left out of a
  // type 4 export.
  TRyhma* muu = K->CreateMuuTyo(QStringLiteral("Kerho"));
  K->HandleUudetOliot();
  r1->SetVastuuOpettaja(ope);
  r2->SetVastuuOpettaja(ope);
  r1->AddOppResurssi(Aino);
  // Both groups share the same teacher and room, so each of these is reachable several times and
  // has to be written once only.
  for (TRyhma* r : {r1, r2}) {
    TPalkki* p = K->CreatePalkki(r);
    p->AddResurssi(ope);
    p->AddResurssi(hne);
  }
  TSafeTList valitut;
  for (TRyhma* r : {r1, r2, muu}) valitut.Add(VakriItem(r));
  // The exporter takes the selection as a buffer of object indexes, so the objects must have their
  // numbers before this point.
  const QByteArray buf = OlioListaIdxBuf(&valitut);

  const QStringList siirto = Vie(4, true, buf);
  auto alkavat = [&](const QString& Alku) {
    int n = 0;
    for (const QString& s : siirto) n += s.startsWith(Alku) ? 1 : 0;
    return n;
  };
  // Only FY1 has a student, so the class and student lines are here because of Aino.
  EXPECT_EQ(alkavat(QStringLiteral("\"TYPE:8\",\"7A\"")), 1);
  EXPECT_EQ(alkavat(QStringLiteral("\"TYPE:1\",\"#1_A\"")), 1);
  EXPECT_EQ(alkavat(QStringLiteral("\"TYPE:2\",\"#T1\"")), 1) << "responsible and a resource: once";
  EXPECT_EQ(alkavat(QStringLiteral("\"TYPE:3\",\"H1#A1\"")), 1);
  EXPECT_EQ(alkavat(QStringLiteral("\"TYPE:6\",\"5\"")), 1);
  EXPECT_EQ(alkavat(QStringLiteral("\"TYPE:4\"")), 2);
  EXPECT_EQ(alkavat(QStringLiteral("\"TYPE:12\"")), 0);
  // Guards the size() - 2 indexing below, which would go out of bounds on a shorter list.
  ASSERT_GE(siirto.size(), 2);
  // References first: the groups close the file.
  EXPECT_TRUE(siirto[siirto.size() - 2].startsWith(QStringLiteral("\"TYPE:4\",\"FY\",\"\",\"\",\"#1_A\",")));
  // The class field follows from the group's students: FY1 has Aino and shows 7A, while FY2 has no
  // students and leaves it empty.
  EXPECT_TRUE(siirto[siirto.size() - 2].contains(QStringLiteral(",\"FY1\",\"\",\"7A\",")));
  EXPECT_TRUE(siirto.last().contains(QStringLiteral(",\"FY2\",\"\",\"\",")));
  // Resources by caption; the responsible teacher as field 13.
  EXPECT_TRUE(siirto.last().startsWith(QStringLiteral("\"TYPE:4\",\"FY\",\"\",\"\",\"\",\"H1#A1,#T1\",\"\"")))
      << siirto.last().toStdString();
  // The index counts the TYPE field as 0. value() gives an empty string when the line is too
  // short, so a missing field fails the comparison instead of crashing.
  EXPECT_EQ(TKentat(siirto.last()).value(13), QStringLiteral("#T1"));
  EXPECT_EQ(TKentat(siirto.last()).size(), 29);

  const QStringList tavallinen = Vie(4, false, buf);
  // The plain flavour writes no references, so the two groups are all that is left of the
  // selection.
  ASSERT_EQ(tavallinen.size(), 2);
  EXPECT_TRUE(tavallinen[0].startsWith(QStringLiteral("\"FY\",\"\",\"\",\"#1_A\",")));
}

TEST_F(ExportCsvTest, ATeacherWritesRoomAndOtherResourcesFirst) {
  auto* ope = static_cast<TOpettaja*>(Res(vakrityyppi::Opettaja, QStringLiteral("#T1"), QStringLiteral("OPE")));
  auto* hne = static_cast<THuone*>(Res(vakrityyppi::Huone, QStringLiteral("H1#A1"), QStringLiteral("A1")));
  TResurssi* muu = Res(vakrityyppi::MuuResurssi, QStringLiteral("M#V"), QStringLiteral("VIDEO"));
  K->HandleUudetOliot();
  // The room and the other resource hang directly on the teacher, with no group involved; the
  // transfer export must find them through these links and write them first.
  ope->SetHuone(hne);
  ope->MuutResurssit()->Add(VakriItem(muu));
  ope->SetTuntiOpe(true);
  hne->SetMaxOppilasMaara(30);
  const QStringList l = Vie(2, true);
  ASSERT_EQ(l.size(), 3);
  EXPECT_TRUE(l[0].startsWith(QStringLiteral("\"TYPE:3\",\"H1#A1\",\"0\",\"A1 Nimi\",\"\",\"A1\",\"\",\",,\",\"30\",")))
      << l[0].toStdString();
  EXPECT_TRUE(l[1].startsWith(QStringLiteral("\"TYPE:7\",\"M#V\"")));
  EXPECT_TRUE(l[2].startsWith(QStringLiteral("\"TYPE:2\",\"#T1\",\"0\",\"OPE Nimi\",\"\",\"OPE\",\"\",\",,\",\"\",\"\",\"1\",")))
      << l[2].toStdString();
  EXPECT_TRUE(l[2].endsWith(QStringLiteral(",\"H1#A1\",\"M#V\""))) << l[2].toStdString();
  // Every field is quoted, so the separators plus one give the number of fields. Commas inside a
  // value such as ",," do not match, because the pattern needs a quote on both sides of a single
  // comma.
  EXPECT_EQ(l[2].count(QStringLiteral("\",\"")) + 1, 28) << "type field and 27 fields";
  EXPECT_EQ(Vie(2, false).size(), 1);
}

TEST_F(ExportCsvTest, QuotesInValuesByFlavour) {
  Aino->SetNimi(QStringLiteral("O\"Neil"));
  const QStringList siirto = Vie(1, true);
  const QStringList tavallinen = Vie(1, false);
  // The transfer flavour replaces the double quote with an apostrophe, and the plain flavour
  // doubles it. The lines are joined first because the student's position in the list is not
  // fixed.
  EXPECT_TRUE(siirto.join(QLatin1Char('\n')).contains(QStringLiteral(",\"O'Neil\",")));
  EXPECT_TRUE(tavallinen.join(QLatin1Char('\n')).contains(QStringLiteral(",\"O\"\"Neil\",")));
}

TEST_F(ExportCsvTest, EqualLinesIgnoringCaseAreWrittenOnce) {
  // Gives Eero the same identifier, card number and names as Aino apart from letter case. The
  // class is already shared, so the two lines differ in case only and one is dropped.
  Eero->SetTunnistus(QStringLiteral("#1_a"));
  Eero->SetSelkarKorttiNro(11);
  Eero->SetNimi(QStringLiteral("AALTO"));
  Eero->SetNimi2(QStringLiteral("AINO"));
  EXPECT_EQ(Vie(1, false).size(), 1);
}

TEST_F(ExportCsvTest, SmallTypesAndWorkTimeTypes) {
  TKurssiTyyppi* kt = K->CreateKurssityyppi(QStringLiteral("Lähi"));
  kt->SetVarit(255, 65280);
  TSijoitusTyyppi* st = K->CreateSijoitustyyppi(QStringLiteral("Ruokailu"), QStringLiteral("RU"));
  TProjekti* pr = K->CreateProjekti(QStringLiteral("Teema"), QStringLiteral("TE"));
  K->HandleUudetOliot();
  (void)st;
  (void)pr;
  const QStringList kl = Vie(9, true);
  ASSERT_EQ(kl.size(), 1);
  EXPECT_TRUE(kl[0].startsWith(QStringLiteral("\"TYPE:9\",\"Lähi\",\"\",")));
  // The count includes the TYPE field here, but not in the type 10 check below, which uses the
  // plain flavour.
  EXPECT_EQ(kl[0].count(QStringLiteral("\",\"")) + 1, 15);
  const QStringList sl = Vie(10, false);
  ASSERT_EQ(sl.size(), 1);
  EXPECT_TRUE(sl[0].startsWith(QStringLiteral("\"Ruokailu\",\"RU\",")));
  EXPECT_EQ(sl[0].count(QStringLiteral("\",\"")) + 1, 11);
  // The whole line is compared: name, abbreviation, and a last field that holds only the commas
  // between empty parts.
  EXPECT_EQ(Vie(13, true), QStringList{QStringLiteral("\"TYPE:13\",\"Teema\",\"TE\",\",,\"")});
}

TEST(ExportCsvTyypit, RecordTypesAndObjectTypesPair) {
  // Object type first, record type second. No number repeats within a column, so each pair can be
  // checked in both directions: object type 30 gives record type 5, and 5 gives 30 back.
  const int parit[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 7}, {5, 11}, {10, 4}, {11, 8}, {30, 5},
                          {33, 10}, {39, 12}, {40, 13}, {41, 14}, {50, 6}, {90, 9}};
  for (const auto& p : parit) {
    EXPECT_EQ(CsvTietueTyyppi(p[0]), p[1]);
    EXPECT_EQ(CsvOlioTyyppi(p[1]), p[0]);
  }
  // Numbers without a counterpart give 0 in either direction.
  EXPECT_EQ(CsvTietueTyyppi(60), 0);
  EXPECT_EQ(CsvOlioTyyppi(15), 0);
}

}  // namespace exportcsvtest
