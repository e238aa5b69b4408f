// The forms' ".lom" files: the bytes written, what other programs make of
// them (glibc's iconv), the write that completes or leaves nothing, and
// the reading of both layouts.
#include "registry/webforms/LomakeTiedosto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "Utils/QuorFileUtils.h"
#include "support/TestSupport.h"

namespace {

// Builds a record with fixed Kanta 11 and Kieli 2, which is why the expected bytes below all carry
// "DB 11" and "LANG 2". Tyyppi follows from Tab: a non-empty Tab such as "4,3" gives TYPE 4, an
// empty one TYPE 1 with a bare "TAB " line.
TLomakeTiedostonTiedot LomTiedot(const QString& Nimi, const QString& Maaritys, const QString& Tab = QString()) {
  TLomakeTiedostonTiedot t;
  t.Nimi = Nimi;
  t.Kanta = 11;
  t.Kieli = 2;
  t.Tyyppi = Tab.isEmpty() ? 1 : 4;
  t.Tab = Tab;
  t.Maaritys = Maaritys;
  return t;
}

// The file through iconv: its text, or empty with the error.
QString LomIconv(const QString& Tiedosto, const char* Mista, qsizetype Ohita, QString& Virhe) {
  // Ohita counts bytes, not characters: 3 drops a UTF-8 byte order mark so that iconv's input
  // begins at SELKARFORM.
  QByteArray tavut = testsupport::ReadAll(Tiedosto).mid(Ohita);
  QProcess p;
  p.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QString::fromLatin1(Mista), QStringLiteral("-t"),
                                    QStringLiteral("UTF-8")});
  if (!p.waitForStarted(10000)) {
    Virhe = QStringLiteral("iconv did not start");
    return {};
  }
  p.write(tavut);
  // Closing the channel is what tells iconv its input has ended; without it iconv would wait for
  // more and the wait below would run its full ten seconds.
  p.closeWriteChannel();
  p.waitForFinished(10000);
  // Virhe is written only on failure, so the caller must pass it in empty for an empty value to
  // mean success.
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) Virhe = QString::fromLocal8Bit(p.readAllStandardError());
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(LomakeTiedosto, FilesAreWrittenByteForByteAndOtherProgramsReadThem) {
  struct Tapaus {
    const char* Nimi;
    TLomakeTiedostonTiedot Tiedot;
    QByteArray Tavut;
  };
  // This definition already ends in CRLF and the writer adds one more, so the first case's
  // expected bytes end in a blank line.
  const QString maaritys = QStringLiteral("Section Perustiedot\r\nField K2,S20\r\n");
  // The encoding depends on the content: ä and ö fit the code page and become the single bytes e4
  // and f6, while one letter outside it, Č, turns the whole file into UTF-8 with a byte order
  // mark, Č itself being c4 8c.
  const Tapaus tapaukset[] = {
      {"ANSI", LomTiedot(QStringLiteral("Näytöt"), maaritys, QStringLiteral("4,3")),
       QByteArray("SELKARFORM\r\nNAME N\xe4yt\xf6t\r\nDB 11\r\nLANG 2\r\nTYPE 4\r\nTAB 4,3\r\nDEFINITION\r\n"
                  "Section Perustiedot\r\nField K2,S20\r\n\r\n")},
      {"UTF-8 for a letter the code page lacks", LomTiedot(QStringLiteral("Kysely Č"), QStringLiteral("Section Ω")),
       QByteArray("\xef\xbb\xbfSELKARFORM\r\nNAME Kysely \xc4\x8c\r\nDB 11\r\nLANG 2\r\nTYPE 1\r\nTAB \r\nDEFINITION\r\n"
                  "Section \xce\xa9\r\n")},
      // The code page leaves 81 undefined: iconv would refuse the byte.
      {"UTF-8 for a byte the code page leaves undefined", LomTiedot(QStringLiteral("A"), QString(QChar(0x81))),
       QByteArray("\xef\xbb\xbfSELKARFORM\r\nNAME A\r\nDB 11\r\nLANG 2\r\nTYPE 1\r\nTAB \r\nDEFINITION\r\n\xc2\x81\r\n")},
      {"an empty definition", LomTiedot(QStringLiteral("T"), QString()),
       QByteArray("SELKARFORM\r\nNAME T\r\nDB 11\r\nLANG 2\r\nTYPE 1\r\nTAB \r\nDEFINITION\r\n\r\n")},
  };
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("lomtiedosto"));
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(testsupport::Hex(LomakeTiedostonTavut(t.Tiedot)), testsupport::Hex(t.Tavut));
    const QString tiedosto = kansio + LomakkeenTiedostoNimi(t.Tiedot.Nimi);
    KirjoitaLomakeTiedosto(tiedosto, t.Tiedot);
    // Stops the test here on a mismatch, as the iconv and read-back checks below only mean
    // something for the expected file.
    ASSERT_EQ(testsupport::ReadAll(tiedosto), t.Tavut);
    // The expected bytes, not the written ones, decide which encoding iconv is told to assume.
    const bool bom = t.Tavut.startsWith("\xef\xbb\xbf");
    QString virhe;
    const QString teksti = LomIconv(tiedosto, bom ? "UTF-8" : "WINDOWS-1252", bom ? 3 : 0, virhe);
    EXPECT_TRUE(virhe.isEmpty()) << virhe.toStdString();
    EXPECT_TRUE(teksti.contains(QStringLiteral("NAME ") + t.Tiedot.Nimi + QStringLiteral("\r\n")));
    EXPECT_TRUE(teksti.endsWith(QStringLiteral("DEFINITION\r\n") + t.Tiedot.Maaritys + QStringLiteral("\r\n")));
    // Read back: the same fields and the definition with its lines ended.
    TLuettuLomakeTiedosto luettu;
    ASSERT_TRUE(LueLomakeTiedosto(tiedosto, luettu));
    EXPECT_TRUE(luettu.Uusi);
    // The rows are NAME, DB, LANG, TYPE and TAB in file order; DEFINITION is not one of them. TAB
    // keeps its row even when its value is empty. The assertion also guards the indexing below.
    ASSERT_EQ(luettu.Rivit.size(), 5u);
    EXPECT_EQ(luettu.Rivit[0].Avain, QStringLiteral("NAME"));
    EXPECT_EQ(luettu.Rivit[0].Arvo, t.Tiedot.Nimi);
    EXPECT_EQ(luettu.Rivit[4].Arvo, t.Tiedot.Tab);
    QString odotettu = t.Tiedot.Maaritys;
    if (!odotettu.endsWith(QStringLiteral("\r\n"))) odotettu += QStringLiteral("\r\n");
    // Only the start is compared, because a definition that came with its own CRLF has a further
    // one in the file. "Section Ω" is expected as "Section Ω\r\n", and an empty definition as a
    // lone "\r\n".
    EXPECT_TRUE(luettu.Maaritys.startsWith(odotettu)) << luettu.Maaritys.toStdString();
  }
}

// A file is put in place only when it is whole: one that cannot be made
// leaves nothing behind, and an older file of the name stays as it was
// until the new one is complete.
TEST(LomakeTiedosto, AFailedWriteLeavesNoFile) {
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("lomkirjoitus"));
  // A folder that cannot be made: a file stands in its place.
  testsupport::WriteFile(kansio + QStringLiteral("tiedosto"), QByteArray("x"));
  const QString mahdoton = kansio + QStringLiteral("tiedosto/lomake.lom");
  EXPECT_THROW(KirjoitaLomakeTiedosto(mahdoton, LomTiedot(QStringLiteral("A"), QString())), TQuorFileException);
  // Folders are listed too, so a folder made on the way to the failed write would also show up
  // here.
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"tiedosto"});

  const QString vanha = kansio + QStringLiteral("vanha.lom");
  testsupport::WriteFile(vanha, QByteArray("vanha"));
  KirjoitaLomakeTiedosto(vanha, LomTiedot(QStringLiteral("Uusi"), QStringLiteral("Section A")));
  EXPECT_TRUE(testsupport::ReadAll(vanha).startsWith("SELKARFORM\r\nNAME Uusi\r\n"));
  // The list is compared in QDir's default order, by name; a leftover file of any other name would
  // make it longer.
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files), (QStringList{"tiedosto", "vanha.lom"})) << "no temporary left";
}

TEST(LomakeTiedosto, BothLayoutsAreRead) {
  struct Tapaus {
    const char* Nimi;
    QByteArray Tavut;
    bool Uusi;
    QStringList Rivit;  // key=value
    QString Maaritys;
  };
  // Keywords match by case, so "name pieni" is dropped like the unknown MUU, and after DEFINITION
  // even a NAME line is plain text. In the older layout a quoted semicolon belongs to the value,
  // #13#10 becomes a line break, and "2;liian;monta" is dropped for its third field. There the
  // definition text stays in row 1001 and Maaritys is empty. Empty input counts as not Uusi.
  const Tapaus tapaukset[] = {
      {"keywords up to the definition; others ignored",
       QByteArray("SELKARFORM\r\nNAME Lomake  kaksi\r\nMUU x\r\nDB 3\r\nname pieni\r\nDEFINITION\r\nSection A\r\n"
                  "NAME ei avain\r\n"),
       true, {"NAME=Lomake  kaksi", "DB=3"}, QStringLiteral("Section A\r\nNAME ei avain\r\n")},
      {"no definition line", QByteArray("SELKARFORM\nTYPE 2\n"), true, {"TYPE=2"}, QString()},
      {"the byte order mark reads UTF-8",
       QByteArray("\xef\xbb\xbfSELKARFORM\r\nNAME \xc4\x8c\r\nDEFINITION\r\nText \xce\xa9\r\n"), true,
       {QStringLiteral("NAME=Č")}, QStringLiteral("Text Ω\r\n")},
      {"without it the ANSI code page", QByteArray("SELKARFORM\r\nNAME \xe4\r\nDEFINITION\r\n"), true,
       {QStringLiteral("NAME=ä")}, QString()},
      {"the older layout", QByteArray("otsikko\r\n2;\"Nimi; puolipiste\"\r\n3;ohitetaan\r\n1001;Section A#13#10Text b\r\n"
                                      "2;liian;monta\r\n"),
       false, {"2=Nimi; puolipiste", "1001=Section A\r\nText b"}, QString()},
      {"an empty file", QByteArray(), false, {}, QString()},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Reads straight from memory, so layout and encoding are judged from the bytes alone, without
    // a file name.
    const TLuettuLomakeTiedosto luettu = LueLomakeTiedostonTavut(t.Tavut);
    EXPECT_EQ(luettu.Uusi, t.Uusi);
    QStringList rivit;
    for (const TLomakeTiedostonRivi& r : luettu.Rivit) rivit << r.Avain + QLatin1Char('=') + r.Arvo;
    // Compares order as well as content: rows must come out in the order they stand in the input.
    EXPECT_EQ(rivit, t.Rivit);
    EXPECT_EQ(luettu.Maaritys, t.Maaritys);
  }
  // A missing file is no file: nothing is read and nothing made.
  const QString puuttuva = testsupport::NewTempFolder(QStringLiteral("lomluku")) + QStringLiteral("puuttuu.lom");
  TLuettuLomakeTiedosto luettu;
  EXPECT_FALSE(LueLomakeTiedosto(puuttuva, luettu));
  EXPECT_FALSE(QFile::exists(puuttuva));
}

TEST(LomakeTiedosto, NamesLeaveOutWhatAFileNameCannotHold) {
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("lomnimet"));
  // The forbidden characters are removed, not replaced, and the space after the colon survives,
  // which leaves "Palaute syksy".
  EXPECT_EQ(LomakkeenTiedostoNimi(QStringLiteral("Palaute: \"syksy\"?*/|~<>\\")), QStringLiteral("Palaute syksy.lom"));
  EXPECT_EQ(VapaaLomakeTiedosto(kansio, QStringLiteral("A/B")), kansio + QStringLiteral("AB.lom"));
  // With both AB.lom and AB(2).lom taken, the next free name is AB(3).lom: the plain name is tried
  // first and numbering starts at 2.
  testsupport::WriteFile(kansio + QStringLiteral("AB.lom"), QByteArray("x"));
  testsupport::WriteFile(kansio + QStringLiteral("AB(2).lom"), QByteArray("x"));
  EXPECT_EQ(VapaaLomakeTiedosto(kansio, QStringLiteral("AB")), kansio + QStringLiteral("AB(3).lom"));
}
