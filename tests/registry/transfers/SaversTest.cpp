/*
 * Runs the savers over values given by hand and compares the result byte for byte. A saver gets
 * its columns first and then a file name or a result list; Add fills one column of the current
 * record, Flush writes the record and Sulje completes the file. Kirjoita takes the route through a
 * file and EsikatseluRivit the one through a list. Decoders and a CSV reader independent of the
 * savers check that other programs would read the same values.
 */
#include "registry/transfers/Savers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

#include "Utils/QuorFileUtils.h"
#include "Utils/SafeStringList.h"
#include "platform/Exceptions.h"
#include "registry/transfers/FromSelkar.h"
#include "support/TestSupport.h"

namespace {

using testsupport::Hex;
using testsupport::ReadAll;

const QByteArray kBom("\xEF\xBB\xBF");

// Columns without a register: expressions stay as given.
struct TSarakkeet {
  std::vector<std::unique_ptr<TFrKentta>> Omat;
  std::vector<TFrKentta*> Lista;
  // Returns the object itself, so calls can be chained; their order gives the index that Add later
  // uses. Width 0 means the value is neither cut nor filled.
  TSarakkeet& Data(const QString& Nimi, int32_t Pituus = 0, const QString& Avain = QString()) {
    auto k = std::make_unique<TFrKentta>();
    k->SetNimi(Nimi);
    k->SetPituus(Pituus);
    k->SetMaaritys(QStringLiteral("K2"));
    if (!Avain.isEmpty()) k->SetHandler(Avain);
    Lista.push_back(k.get());
    Omat.push_back(std::move(k));
    return *this;
  }
};

// Gives the constructors of different savers one common function type, so that a table or a loop
// can hold them side by side and make a new saver for each case.
template <class T>
std::unique_ptr<TCustomSaver> Uusi() {
  return std::make_unique<T>();
}

// Writes the records (one value list per card) and returns the file.
QByteArray Kirjoita(TCustomSaver& S, const QString& Tiedosto, const std::vector<QStringList>& Kortit) {
  S.SetFilename(Tiedosto);
  for (const QStringList& kortti : Kortit) {
    for (int i = 0; i < kortti.size(); ++i) S.Add(i, kortti[i]);
    S.Flush();
  }
  // The file gets its final name only here, so it must come before the reading.
  S.Sulje();
  return ReadAll(Tiedosto);
}

// No file name is set, so the lines go to the list, and they are there after Flush without Sulje.
// The list ends with this function while the saver still knows its address, so the saver must not
// be fed again afterwards.
QStringList EsikatseluRivit(TCustomSaver& S, const std::vector<QStringList>& Kortit) {
  TSafeStringList lista;
  S.SetTulosLista(&lista);
  for (const QStringList& kortti : Kortit) {
    for (int i = 0; i < kortti.size(); ++i) S.Add(i, kortti[i]);
    S.Flush();
  }
  QStringList r;
  for (int i = 0; i < lista.Count(); ++i) r << lista.Get(i);
  return r;
}

QString Iconv(const QByteArray& Data, const char* Koodi) {
  QString teksti, valitus;
  // EXPECT and not ASSERT, because an ASSERT can only stand in a function that returns nothing.
  EXPECT_TRUE(testsupport::IconvDecode(Data, QString::fromLatin1(Koodi), teksti, &valitus)) << valitus.toStdString();
  return teksti;
}

TEST(SaversTest, OwnFileOfTheCurrentEditionHasFifteenLines) {
  const QString nimi = testsupport::NewTempFolder("savers-own") + "siirto.txt";
  TSarakkeet s;
  s.Data("Sukunimi").Data("Kotikunta");
  TSelkar4Saver w;
  w.SetKentat(s.Lista);
  w.SetSender(QStringLiteral("Demokoulu"));
  const QByteArray tiedosto = Kirjoita(w, nimi, {{"Aalto", "Espoo"}, {"Ääkkönen", "Vantaa"}});
  const QByteArray odotettu =
      "OHJELMA 1\r\nOrvex Drevmalonik Selkar 4.65.2\r\nMERKKISARJA 1\r\nANSI\r\nKOULU 1\r\nDemokoulu\r\n"
      "SIIRTOHEADER 2\r\nSukunimi\r\nKotikunta\r\nSIIRTO 2\r\nAalto\r\nEspoo\r\nSIIRTO 2\r\n\xC4\xE4kk\xF6nen\r\n"
      "Vantaa\r\n";
  EXPECT_EQ(Hex(tiedosto), Hex(odotettu));
  // Program, character set and school take 2 lines each, the header 1 + 2 and the two records 3
  // each: 6 + 3 + 6 = 15.
  EXPECT_EQ(tiedosto.count("\r\n"), 15);
  // Reading the expected bytes as Latin-1 is enough here, since the letters used have the same
  // codes in Windows-1252.
  EXPECT_EQ(Iconv(tiedosto, "WINDOWS-1252"), QString::fromLatin1(odotettu.constData(), odotettu.size()));
}

TEST(SaversTest, LineBreaksAndTabsInsideAValue) {
  // The own format keeps a break as #13#10 and character 11 as #11. A lone CR counts as a full
  // break there, but a lone LF disappears. The other formats put one blank for a break, also for
  // CR LF together, and only the older edition leaves character 11 alone.
  const struct {
    const char* Nimi;
    std::unique_ptr<TCustomSaver> (*Luo)();
    QString Arvo;
    QString Rivi;
  } tapaukset[] = {
      {"own file", &Uusi<TSelkar4Saver>, "a\r\nb", "a#13#10b"},
      {"own file, tab", &Uusi<TSelkar4Saver>, QString("a") + QChar(11) + "b", "a#11b"},
      {"own file, lone LF", &Uusi<TSelkar4Saver>, "a\nb", "ab"},
      {"own file, lone CR", &Uusi<TSelkar4Saver>, "a\rb", "a#13#10b"},
      {"older edition", &Uusi<TSelkar3Saver>, "a\r\nb", "a b"},
      {"older edition, tab kept", &Uusi<TSelkar3Saver>, QString("a") + QChar(11) + "b", QString("a") + QChar(11) + "b"},
      {"older edition, lone LF", &Uusi<TSelkar3Saver>, "a\nb", "a b"},
      {"older edition, lone CR", &Uusi<TSelkar3Saver>, "a\rb", "a b"},
      {"fixed width", &Uusi<TVakioSaver>, "a\r\nb", "a b"},
      {"fixed width, tab", &Uusi<TVakioSaver>, QString("a") + QChar(11) + "b", "a b"},
      {"fixed width, lone CR", &Uusi<TVakioSaver>, "a\rb", "a b"},
      {"separated", &Uusi<TErotinSaver>, "a\r\nb", "a b"},
      {"separated, tab", &Uusi<TErotinSaver>, QString("a") + QChar(11) + "b", "a b"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSarakkeet s;
    s.Data("Tieto");
    auto w = t.Luo();
    w->SetKentat(s.Lista);
    const QStringList rivit = EsikatseluRivit(*w, {{t.Arvo}});
    ASSERT_FALSE(rivit.isEmpty());
    // The own formats write their header sections first, so the value is looked for on the last
    // line.
    EXPECT_EQ(rivit.back(), t.Rivi);
  }
}

TEST(SaversTest, CharacterSetsByteForByteAndThroughIconv) {
  const QString kansio = testsupport::NewTempFolder("savers-sets");
  const QString arvo = QStringLiteral("Åke Öberg päivä");
  const struct {
    const char* Nimi;
    TSiirtoCharSet Merkit;
    QByteArray Odotettu;  // the file of one fixed-width line with "ä"
    const char* Iconv;
  } tapaukset[] = {
      {"ansi", csAnsi, "\xE4\r\n", "WINDOWS-1252"},
      {"ms-dos", csOEM, "\x84\r\n", "CP437"},
      {"7-bit", cs7bit, "{\r\n", "ISO646-FI"},
      {"utf-8", csUtf, kBom + "\xC3\xA4\r\n", "UTF-8"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSarakkeet s;
    s.Data("Tieto");
    TVakioSaver w;
    w.SetKentat(s.Lista);
    w.SetMerkkisarja(t.Merkit);
    EXPECT_EQ(Hex(Kirjoita(w, kansio + t.Nimi + ".txt", {{QStringLiteral("ä")}})), Hex(t.Odotettu));

    // The independent decoder gives back what was written.
    TVakioSaver w2;
    w2.SetKentat(s.Lista);
    w2.SetMerkkisarja(t.Merkit);
    // A second saver, since the first one has finished its file. The plain ASCII record after the
    // one with Nordic letters shows that the encoding goes on correctly from one line to the next.
    QByteArray tiedosto = Kirjoita(w2, kansio + t.Nimi + "-2.txt", {{arvo}, {QStringLiteral("Ville")}});
    if (t.Merkit == csUtf) {
      ASSERT_TRUE(tiedosto.startsWith(kBom));
      // The three bytes of the mark are checked and then cut, because the decoder could give them
      // back as a character of the text.
      tiedosto = tiedosto.mid(3);
    }
    EXPECT_EQ(Iconv(tiedosto, t.Iconv), arvo + "\r\nVille\r\n");
  }
}

TEST(SaversTest, FixedWidthCutsAndFillsOnTheRight) {
  // The limit is 5 bytes or 5 characters depending on the set. In ANSI "Łu" takes 3 bytes and gets
  // 2 blanks; in UTF-8 "Łukasz" is cut to 5 characters, which take 6 bytes.
  const struct {
    const char* Nimi;
    TSiirtoCharSet Merkit;
    QString Arvo;
    QByteArray Rivi;
  } tapaukset[] = {
      {"cut", csAnsi, "Virtanen", "Virta"},
      {"filled", csAnsi, "Ahl", "Ahl  "},
      // Outside Windows-1252 the value is its UTF-8 bytes, counted as bytes.
      {"utf-8 bytes in ansi", csAnsi, QString::fromUtf8("Łu"), "\xC5\x81u  "},
      {"characters in utf-8", csUtf, QString::fromUtf8("Łukasz"), "\xC5\x81ukas"},
  };
  const QString kansio = testsupport::NewTempFolder("savers-fixed");
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSarakkeet s;
    // The second column, one character wide, puts a mark right after the first, so that missing or
    // extra blanks show.
    s.Data("Nimi", 5).Data("Loppu", 1);
    TVakioSaver w;
    w.SetKentat(s.Lista);
    w.SetMerkkisarja(t.Merkit);
    QByteArray tiedosto = Kirjoita(w, kansio + t.Nimi + ".txt", {{t.Arvo, "|"}});
    if (t.Merkit == csUtf) tiedosto = tiedosto.mid(3);
    EXPECT_EQ(Hex(tiedosto), Hex(t.Rivi + "|\r\n"));
  }
}

TEST(SaversTest, SeparatedValuesQuoteWhatAReaderCouldNotSplit) {
  // With quotes off, a cell is still quoted when it holds the separator or a quote, and a quote
  // inside is doubled. The rule covers the name line as well, cell by cell: "Suku;nimi" gets
  // quotes and Kunta does not. An empty cell is written as nothing.
  const struct {
    const char* Nimi;
    bool Lainaus;
    bool Nimet;
    QStringList Arvot;
    QByteArray Rivit;
  } tapaukset[] = {
      {"quotes on", true, false, {"a", "b"}, "\"a\";\"b\"\r\n"},
      {"quotes on, quote doubled", true, false, {"a\"b", "c;d"}, "\"a\"\"b\";\"c;d\"\r\n"},
      {"quotes off", false, false, {"a", "b"}, "a;b\r\n"},
      {"quotes off, separator inside", false, false, {"x;y", "z"}, "\"x;y\";z\r\n"},
      {"quotes off, quote inside", false, false, {"q\"r", ""}, "\"q\"\"r\";\r\n"},
      {"name line quoted", true, true, {"a", "b"}, "\"Suku;nimi\";\"Kunta\"\r\n\"a\";\"b\"\r\n"},
      {"name line plain", false, true, {"a", "b"}, "\"Suku;nimi\";Kunta\r\na;b\r\n"},
  };
  const QString kansio = testsupport::NewTempFolder("savers-sep");
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSarakkeet s;
    s.Data("Suku;nimi").Data("Kunta");
    TErotinSaver w;
    w.SetKentat(s.Lista);
    w.SetErotin(QStringLiteral(";"));
    w.SetLainausmerkit(t.Lainaus);
    w.SetKenttanimet(t.Nimet);
    const QByteArray tiedosto = Kirjoita(w, kansio + t.Nimi + ".txt", {t.Arvot});
    EXPECT_EQ(Hex(tiedosto), Hex(t.Rivit));
    // Another program's reader splits the lines into the same cells.
    QList<QStringList> odotettu;
    if (t.Nimet) odotettu.append(QStringList{"Suku;nimi", "Kunta"});
    odotettu.append(t.Arvot);
    EXPECT_EQ(testsupport::PythonCsvRows(tiedosto, QStringLiteral(";")), odotettu);
  }
  // The seven bytes of the simplest case.
  EXPECT_EQ(QByteArray("\"a\";\"b\"").size(), 7);
}

TEST(SaversTest, SourceRegisterSectionOnlyInTheOlderEdition) {
  for (const bool vanha : {false, true}) {
    SCOPED_TRACE(vanha ? "older" : "current");
    TSarakkeet s;
    s.Data("Nimi");
    std::unique_ptr<TCustomSaver> w = vanha ? Uusi<TSelkar3Saver>() : Uusi<TSelkar4Saver>();
    w->SetKentat(s.Lista);
    w->SetSender(QStringLiteral("K"));
    // Given to both editions, so the missing section in the current one is the format's doing and
    // not a missing setting.
    w->SetSiirtoRek(QStringLiteral("1"));
    const QStringList rivit = EsikatseluRivit(*w, {{"x"}});
    const QStringList alku = {"OHJELMA 1", "Orvex Drevmalonik Selkar 4.65.2", "MERKKISARJA 1", "ANSI", "KOULU 1", "K"};
    QStringList odotettu = alku;
    // The section belongs between the school and the header, so the expected lines are built in
    // that order.
    if (vanha) odotettu << "SIIRTOREKISTERI 1" << "1";
    odotettu << "SIIRTOHEADER 1" << "Nimi" << "SIIRTO 1" << "x";
    EXPECT_EQ(rivit, odotettu);
  }
}

TEST(SaversTest, NothingFlushedWritesNothing) {
  const QString kansio = testsupport::NewTempFolder("savers-none");
  TSarakkeet s;
  s.Data("Nimi");
  for (auto luo : {&Uusi<TSelkar4Saver>, &Uusi<TErotinSaver>}) {
    auto w = luo();
    w->SetKentat(s.Lista);
    // Asks for the name line too: even that must wait for the first Flush.
    w->SetKenttanimet(true);
    TSafeStringList lista;
    w->SetTulosLista(&lista);
    w->Sulje();
    EXPECT_EQ(lista.Count(), 0);
    auto f = luo();
    f->SetKentat(s.Lista);
    f->SetFilename(kansio + "ei.txt");
    // A record that was added to but never flushed is dropped, and Sulje makes no file for it.
    f->Add(0, "x");
    f->Sulje();
  }
  // Hidden files are listed as well, so a temporary file left behind would also be noticed.
  EXPECT_TRUE(QDir(kansio).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST(SaversTest, AnUnfinishedFileNeverReplacesAnOlderOne) {
  const QString kansio = testsupport::NewTempFolder("savers-half");
  testsupport::WriteFile(kansio + "siirto.txt", "vanha");
  TSarakkeet s;
  s.Data("Nimi");
  {
    TSelkar4Saver w;
    w.SetKentat(s.Lista);
    w.SetFilename(kansio + "siirto.txt");
    w.Add(0, "x");
    w.Flush();
    // Freed without Sulje: a run that failed part-way.
  }
  EXPECT_EQ(ReadAll(kansio + "siirto.txt"), "vanha");
  // The older file must be whole, and the unfinished one must be gone, not merely kept under
  // another name.
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Hidden), QStringList{"siirto.txt"});

  // A file that cannot be made raises from the Flush that opens it.
  ASSERT_TRUE(QDir().mkpath(kansio + "kansio.txt"));
  TErotinSaver w;
  w.SetKentat(s.Lista);
  w.SetFilename(kansio + "kansio.txt");
  w.Add(0, "x");
  EXPECT_THROW(
      {
        w.Flush();
        w.Sulje();
      },
      TQuorFileException);
  // There is one column, so 0 is the only valid index; 1 and -1 both raise.
  EXPECT_THROW(w.Add(1, "y"), EListError);
  EXPECT_THROW(w.Add(-1, "y"), EListError);
}

}  // namespace
