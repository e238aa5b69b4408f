/*
 * Checks the reader that turns a folder of old data files into CSV import records. A generated
 * folder, described by a TKanta, is written to a temporary directory, changed where a test needs
 * it, and read with Lue; the tests then look at the records or at the intermediate lists of
 * classes, students, teachers, rooms and groups. Besides good data they cover broken pointers,
 * truncated files and random damage, where the read has to end in bounded time. The last test
 * matches persons against a fake registry.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "Utils/Digests.h"
#include "Utils/SafeStringList.h"
#include "vakri/exchange/VakriHaeVanhastaVakrista.h"
#include "vakri/exchange/VanhaVakriKanta.h"
#include "vakri/exchange/ZuzoderuzidSiirtoTestit.h"

namespace vanhastavakristatest {

using vanhavakri::PerusKanta;
using vanhavakri::TKanta;

QStringList Rivit(const TVanhastaVakrista& V) {
  QStringList l;
  for (int i = 0; i < V.CsvBuf()->Count(); ++i) l << V.CsvBuf()->Strings(i);
  return l;
}

class VanhastaVakristaTest : public ::testing::Test {
 protected:
  QTemporaryDir FDir;
  QString Polku() const { return FDir.path() + QStringLiteral("/kanta"); }
  // Writes the folder and returns a reader that is set up but has not read anything, so a test can
  // still alter the files before it calls Lue. Digits in subject names are set to form the group
  // name, which is how MA12B3 becomes MA and 123 in the records.
  std::unique_ptr<TVanhastaVakrista> Lukija(const TKanta& K) {
    K.Kirjoita(Polku());
    auto v = std::make_unique<TVanhastaVakrista>();
    v->SetPolku(Polku());
    v->SetNumOnRyhma(true);
    return v;
  }
};

TEST_F(VanhastaVakristaTest, AGeneratedFolderBecomesImportRecords) {
  auto v = Lukija(PerusKanta());
  ASSERT_TRUE(v->CheckPolku());
  ASSERT_TRUE(v->Lue()) << v->Virhe().toStdString();
  EXPECT_EQ(v->Versio(), 1);
  EXPECT_EQ(v->GetJaksoja(), 5);
  EXPECT_EQ(v->GetPaivia(), 5);
  EXPECT_EQ(v->GetTunteja(), 8);
  // The expected identifiers are computed with the shared function from an empty personal code and
  // the names, so the test stays valid if the form of the hash changes.
  const QString aino = HetuHashOrPersonId(QString(), QStringLiteral("Aalto"), QStringLiteral("Aino"), 0);
  const QString eero = HetuHashOrPersonId(QString(), QStringLiteral("Esko"), QStringLiteral("Eero"), 0);
  const QString ville = HetuHashOrPersonId(QString(), QStringLiteral("Virtanen"), QStringLiteral("Ville"), 0);
  const QString wong = HetuHashOrPersonId(QString(), QStringLiteral("Wong"), QStringLiteral("Wong"), 0);
  // The order is part of the result: classes, students, teachers, rooms, then groups, each
  // followed at once by its own placements (type 5). In the last group the student field holds
  // ###LK### and the class name 8B instead of student identifiers; no student record here belongs
  // to 8B.
  const QStringList odotettu{
      QStringLiteral("\"8\",\"7A\",\"\""),
      QStringLiteral("\"8\",\"8B\",\"\""),
      QStringLiteral("\"1\",\"%1\",\"0\",\"Aalto\",\"Aino\",\"\",\"7A\",\"\"").arg(aino),
      QStringLiteral("\"1\",\"%1\",\"0\",\"Esko\",\"Eero\",\"\",\"7A\",\"\"").arg(eero),
      QStringLiteral("\"2\",\"%1\",\"0\",\"Virtanen\",\"Ville\",\"OPE\"").arg(ville),
      QStringLiteral("\"2\",\"%1\",\"0\",\"Wong\",\"Wong\",\"W\"").arg(wong),
      QStringLiteral("\"3\",\"H101#A1\",\"0\",\"Aula\",,\"A1\""),
      QStringLiteral("\"3\",\"H#B2/Bio. luokka\",\"0\",\"Bio. luokka\",,\"B2\""),
      QStringLiteral("\"4\",\"MA\",\"123\",\"\",\"%1\",\"%2,H101#A1\"").arg(aino, ville),
      QStringLiteral("\"5\",\"3\",\"0\",\"0\",\"2\""),
      QStringLiteral("\"5\",\"3\",\"3\",\"210\",\"301\""),
      QStringLiteral("\"4\",\"ENA \",\"2\",\"\",\"###LK###8B\",\"\""),
  };
  EXPECT_EQ(Rivit(*v), odotettu);
}

TEST_F(VanhastaVakristaTest, SubjectNamesSplitBySeparatorOrDigits) {
  // With a separator the name is cut there and both sides are trimmed, so "KE  -  4" gives KE and
  // 4. If the separator is set but absent, the name stays whole even with digits on, as "ENA 2"
  // with "-" shows. Without a separator the text before the first digit is the abbreviation and
  // all digits form the group: MA12B3 gives MA and 123. A name of digits only is kept for both.
  // Quotes are removed and commas become points.
  struct {
    const char* Nimi;
    const char* Erotin;
    bool Numerot;
    const char* Lyhenne;
    const char* Ryhma;
  } tapaukset[] = {
      {"MA12B3", "", true, "MA", "123"},   {"ENA 2", " ", false, "ENA", "2"},  {"ENA 2", "-", true, "ENA 2", ""},
      {"123", "", true, "123", "123"},     {"FY", "", true, "FY", ""},         {"A\"B,C-1", "-", false, "AB.C", "1"},
      {"KE  -  4", "-", false, "KE", "4"}, {"BI7", "", false, "BI7", ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TVanhastaVakrista v;
    v.SetRyhmaErotin(QString::fromUtf8(t.Erotin));
    v.SetNumOnRyhma(t.Numerot);
    QString lyh, ryhma;
    v.JaaNimi(QString::fromUtf8(t.Nimi), lyh, ryhma);
    EXPECT_EQ(lyh, QString::fromUtf8(t.Lyhenne));
    EXPECT_EQ(ryhma, QString::fromUtf8(t.Ryhma));
  }
}

TEST_F(VanhastaVakristaTest, VersionZeroReadsSixWidthsAndEmptiesClassesTeachersAndRooms) {
  TKanta k = PerusKanta();
  // This marker makes the reader report version 0.
  k.Versio = -999;
  auto v = Lukija(k);
  ASSERT_TRUE(v->Lue()) << v->Virhe().toStdString();
  EXPECT_EQ(v->Versio(), 0);
  ASSERT_EQ(v->TempLuokat().size(), 2u);
  // The class entry itself remains, as the count above shows; only its name is empty. The same
  // holds for the teachers' abbreviations.
  EXPECT_EQ(v->TempLuokat()[0]->Nimi1, QString());
  ASSERT_EQ(v->TempOpettajat().size(), 2u);
  EXPECT_EQ(v->TempOpettajat()[0]->Lyhenne, QString());
  EXPECT_EQ(v->TempOppilaat()[0]->Nimi1, QStringLiteral("Aalto")) << "students keep their names";
}

TEST_F(VanhastaVakristaTest, TheLaterPeriodEntryWinsAndEmptyNamesGiveNoGroup) {
  TKanta k = PerusKanta();
  // Two entries for period 3 in package 1: only the later one counts.
  k.Paketti[0][0] = {1, 1};
  // Each entry is period, length and the number of the next entry, counted from 1, with 0 as the
  // end. Entry 1 gives period 3 length 2 and leads to entry 2, which gives period 3 length 4, so
  // the expected length is 4.
  k.Paketti[5] = {{3, 2, 2}, {3, 4, 0}};
  // Zero count bytes mean no separate placements, so the one placement found below comes from the
  // period chain.
  k.Paikat = {QByteArray("\x00", 1), QByteArray("\x00", 1)};
  // The second subject is blank, which leaves one group out of two.
  k.Aineet = {"MA12B3", "   "};
  auto v = Lukija(k);
  ASSERT_TRUE(v->Lue()) << v->Virhe().toStdString();
  ASSERT_EQ(v->TempRyhmat().size(), 1u);
  const auto& s = v->TempRyhmat()[0]->Sijoitukset;
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0]->Kesto, 4);
}

// Hostile folders: each read ends with false, in bounded time.
TEST_F(VanhastaVakristaTest, BrokenFoldersFailTheRead) {
  // Muuta changes the description before the folder is written, and Jalkeen changes the finished
  // files, which is how the truncated cases are made. The looping cases use links counted from 1:
  // {3, 2, 1} as the first period entry points back to itself, and {{1, 2}, {2, 1}} leads from
  // entry 1 to 2 and back.
  struct {
    const char* Nimi;
    std::function<void(TKanta&)> Muuta;
    std::function<void(const QString&)> Jalkeen;
  } tapaukset[] = {
      {"no POINTER", [](TKanta& k) { k.Puuttuvat << QStringLiteral("POINTER"); }, {}},
      {"no KENTAT", [](TKanta& k) { k.Puuttuvat << QStringLiteral("KENTAT"); }, {}},
      {"empty first line", [](TKanta& k) { k.Pointer = "\r\n5\r\n"; }, {}},
      {"a count that is no number", [](TKanta& k) { k.Pointer = "V1\r\n5\r\n1\r\nx\r\n"; }, {}},
      {"truncated students",
       [](TKanta&) {},
       [](const QString& p) {
         QFile f(p + QStringLiteral("/OPPILAAT"));
         f.resize(50);
       }},
      {"truncated rooms", [](TKanta&) {}, [](const QString& p) { QFile(p + QStringLiteral("/H")).resize(40); }},
      {"truncated pointer tables", [](TKanta&) {}, [](const QString& p) { QFile(p + QStringLiteral("/PAKETTI")).resize(9); }},
      {"looping element chain", [](TKanta& k) { k.Paketti[1][0] = {1, 1}; }, {}},
      {"looping choice chain", [](TKanta& k) { k.Paketti[4] = {{1, 2}, {2, 1}}; }, {}},
      {"looping period chain", [](TKanta& k) { k.Paketti[5] = {{3, 2, 1}}; }, {}},
      {"element pointer out of range", [](TKanta& k) { k.Paketti[0][0] = {99, 0}; }, {}},
      {"negative subject", [](TKanta& k) { k.Paketti[2][0] = {-4, 0, 0}; }, {}},
      {"class number out of range", [](TKanta& k) { k.Paketti[4][0] = {7, 0}; }, {}},
      {"teacher number out of range", [](TKanta& k) { k.Paketti[6][0] = {9, 0, 0}; }, {}},
      {"period beyond the periods", [](TKanta& k) { k.Paketti[5][0] = {6, 2, 0}; }, {}},
      {"a section count far beyond the file", [](TKanta& k) { k.Maarat[5] = 30000; }, {}},
      {"a class count far beyond PIT", [](TKanta& k) { k.ll = 2000000000; }, {}},
      {"a teacher count far beyond O", [](TKanta& k) { k.ol = 1000000; }, {}},
      {"oversized placement count byte", [](TKanta& k) { k.Paikat = {QByteArray("\x05\x23\x45\x2d", 4)}; }, {}},
      {"division factor 0", [](TKanta& k) { k.Jako = 0; }, {}},
      {"negative count", [](TKanta& k) { k.Pointer = "V1\r\n5\r\n-3\r\n" + QByteArray("0\r\n").repeated(14); }, {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TKanta k = PerusKanta();
    t.Muuta(k);
    auto v = Lukija(k);
    // Has to run between writing and reading. Most cases leave it empty, and calling an empty
    // std::function would throw.
    if (t.Jalkeen) t.Jalkeen(Polku());
    QElapsedTimer ajastin;
    // Started after the folder is written, so the limit below measures the read alone. A chain
    // followed without end would never reach that check.
    ajastin.start();
    EXPECT_FALSE(v->Lue());
    EXPECT_LT(ajastin.elapsed(), 2000);
    EXPECT_FALSE(v->Virhe().isEmpty());
    // Clears the folder so that a file omitted in the next case cannot be left over from this one.
    QDir(Polku()).removeRecursively();
  }
}

TEST_F(VanhastaVakristaTest, MissingDataFilesOnlyRemoveData) {
  TKanta k = PerusKanta();
  k.Puuttuvat = {QStringLiteral("O"), QStringLiteral("VALINNAT"), QStringLiteral("PAIKAT")};
  k.Paketti[6][0] = {0, 1, 0};  // no teacher to refer to
  auto v = Lukija(k);
  // The path check reports the incomplete folder, yet Lue still succeeds: these three files are
  // optional for reading, unlike POINTER and KENTAT in the test above.
  EXPECT_FALSE(v->CheckPolku());
  ASSERT_TRUE(v->Lue()) << v->Virhe().toStdString();
  EXPECT_TRUE(v->TempOpettajat().empty());
  // Both groups survive. The first one loses only its students and placements, as the data for
  // them is gone.
  ASSERT_EQ(v->TempRyhmat().size(), 2u);
  EXPECT_TRUE(v->TempRyhmat()[0]->Oppilaat.empty());
  EXPECT_TRUE(v->TempRyhmat()[0]->Sijoitukset.empty());
}

// Damaged copies of a good folder: every read ends, true or false, and a
// read that succeeds gives only the record types the reader writes.
TEST_F(VanhastaVakristaTest, RandomlyDamagedFoldersEndCleanly) {
  const char* tiedostot[] = {"POINTER", "KENTAT", "PIT", "L", "OPPILAAT", "O",
                             "H",       "AINEET", "VALINNAT", "PAIKAT", "PAKETTI"};
  uint32_t siemen = 12345;
  // A small generator with a fixed seed, so a failing round can be repeated. Unsigned arithmetic
  // wraps by definition, the shift drops the weak low bits, and N of 0 gives 0 instead of a
  // division by zero.
  auto satunnainen = [&siemen](uint32_t N) {
    siemen = siemen * 1103515245u + 12345u;
    return N ? (siemen >> 8) % N : 0u;
  };
  QElapsedTimer ajastin;
  ajastin.start();
  int onnistui = 0;
  for (int kierros = 0; kierros < 300; ++kierros) {
    SCOPED_TRACE(kierros);
    // Every round begins from an undamaged folder, so damage does not build up. The three changes
    // within a round may still hit the same file.
    PerusKanta().Kirjoita(Polku());
    for (int muutos = 0; muutos < 3; ++muutos) {
      QFile f(Polku() + QLatin1Char('/') + QLatin1String(tiedostot[satunnainen(11)]));
      ASSERT_TRUE(f.open(QIODevice::ReadWrite));
      QByteArray b = f.readAll();
      switch (satunnainen(3)) {
        case 0:
          // An earlier change in the same round may have cut the file to nothing, and an empty
          // array has no byte to replace.
          if (!b.isEmpty()) b[satunnainen(static_cast<uint32_t>(b.size()))] = static_cast<char>(satunnainen(256));
          break;
        // The added one makes the full size a possible result, so the new length runs from 0 to
        // unchanged.
        case 1: b.truncate(static_cast<qsizetype>(satunnainen(static_cast<uint32_t>(b.size()) + 1))); break;
        default: b.append(static_cast<char>(satunnainen(256))); break;
      }
      f.resize(0);
      // Reading left the position at the old end, and resizing does not move it back. Without the
      // seek the data would be written after a gap.
      f.seek(0);
      f.write(b);
    }
    TVanhastaVakrista v;
    v.SetPolku(Polku());
    v.SetNumOnRyhma(satunnainen(2) == 1);
    if (v.Lue()) {
      ++onnistui;
      for (const QString& r : Rivit(v)) {
        // The first field keeps its quotes, which is why the permitted types are written with
        // them.
        const QString tyyppi = r.section(QLatin1Char(','), 0, 0);
        EXPECT_TRUE(QStringList({QStringLiteral("\"1\""), QStringLiteral("\"2\""), QStringLiteral("\"3\""),
                                 QStringLiteral("\"4\""), QStringLiteral("\"5\""), QStringLiteral("\"8\"")})
                        .contains(tyyppi))
            << r.toStdString();
        // A damaged byte in a name must not bring a control character, such as a line break, into
        // a record.
        for (QChar c : r) EXPECT_GE(c.unicode(), 0x20) << r.toStdString();
      }
    }
    QDir(Polku()).removeRecursively();
  }
  // If no damaged folder could be read, the checks inside the branch would never run and the test
  // would pass without testing them.
  EXPECT_GT(onnistui, 0);
  EXPECT_LT(ajastin.elapsed(), 30000);
}

// Persons matched against the fake registry's students and teachers.
class VanhastaVakristaRekisteriTest : public zuzoderuzidtesti::ZuzoderuzidSiirtoTest {
 protected:
  QTemporaryDir FDir;
};

TEST_F(VanhastaVakristaRekisteriTest, RegistryPersonsGiveCardNumbersNamesAndGradeMarkers) {
  // Field 9 of a student record refers to the class table, so student 21 gets grade 8 through
  // class record 3.
  FStore->SetLink(QStringLiteral("opphenk"), 9, QStringLiteral("lk"));
  FStore->Put(QStringLiteral("lk"), 3, {{2, "8"}});
  FStore->Put(QStringLiteral("opphenk"), 21,
              {{2, "Aalto"}, {3, "Aino Maria"}, {4, "Aino"}, {5, "010101A123B"}, {9, Linkki(3)}});
  // Teachers store the personal code in field 4 and the call name in field 5, the reverse of the
  // student records above.
  FStore->Put(QStringLiteral("opthenk"), 31, {{2, "Virtanen"}, {3, "Ville Veikko"}, {5, "Ville"}, {4, "020202-1234"}});
  TKanta k = PerusKanta();
  // The first student is not in the registry, the second is, in reversed
  // name order.
  k.Luokat[0].Oppilaat = {{0, "Esko Eero"}, {0, "Aino Aalto"}, {0, "Ukko Uusi"}};
  k.Valinnat = {"111", "1"};
  // Given name first, while the registry keeps surname and given names apart; the match has to
  // work in this order too.
  k.Opettajat[0][2] = "Ville Virtanen";
  const QString polku = FDir.path() + QStringLiteral("/k");
  k.Kirjoita(polku);
  TVanhastaVakrista v;
  v.SetPolku(polku);
  v.SetNumOnRyhma(true);
  // One leading character of the class name is taken as the grade, so 7A gives 7 to a student the
  // registry does not know.
  v.SetLkAsteMerkkeja(1);
  v.SetKutsumaNimet(true);
  ASSERT_TRUE(v.Lue()) << v.Virhe().toStdString();
  const auto& o = v.TempOppilaat();
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(o[0]->Aste, QStringLiteral("7"));
  EXPECT_EQ(o[0]->KorttiNro, 0);
  // The card number is the number of the matched registry record; an unmatched student keeps 0.
  EXPECT_EQ(o[1]->KorttiNro, 21);
  EXPECT_EQ(o[1]->Nimi1, QStringLiteral("Aalto"));
  EXPECT_EQ(o[1]->Nimi2, QStringLiteral("Aino Maria"));
  EXPECT_EQ(o[1]->Nimi3, QStringLiteral("Aino"));
  EXPECT_EQ(o[1]->Aste, QStringLiteral("8"));
  // A matched person's identifier is built from the registry's personal code and full names, not
  // from the names in the old files.
  EXPECT_EQ(o[1]->Tunniste,
            HetuHashOrPersonId(QStringLiteral("010101A123B"), QStringLiteral("Aalto"), QStringLiteral("Aino Maria"), 0));
  EXPECT_EQ(o[2]->Aste, QStringLiteral("8")) << "the class's following students keep the registry's grade";
  ASSERT_EQ(v.TempOpettajat().size(), 2u);
  const auto& t = v.TempOpettajat()[0];
  EXPECT_EQ(t->KorttiNro, 31);
  EXPECT_EQ(t->Nimi1, QStringLiteral("Virtanen"));
  // The call name replaces the teacher's given names, Ville instead of Ville Veikko. A student
  // keeps the full given names here and has the call name in Nimi3.
  EXPECT_EQ(t->Nimi2, QStringLiteral("Ville")) << "call names on";
  EXPECT_TRUE(Rivit(v).contains(QStringLiteral("\"2\",\"%1\",\"31\",\"Virtanen\",\"Ville\",\"OPE\"").arg(t->Tunniste)));
}

}  // namespace vanhastavakristatest
