// Import loaders: field definitions, values and the line stream they give.
#include "registry/transfers/Loaders.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "Utils/QuorFileUtils.h"
#include "platform/Exceptions.h"
#include "registry/transfers/LoaderTestSupport.h"
#include "support/TestSupport.h"

namespace {

using loadertesti::Lue;

// Nimi names the folder here, not the file: the file inside is called lahde.txt in each test.
QString Lahde(const char* Nimi, const QByteArray& Sisalto) { return loadertesti::Lahde(Nimi, "lahde.txt", Sisalto); }

TEST(LoadersTest, FixedWidthFieldsCutTheirRangeAndInvalidOnesLeaveTheHeader) {
  TVakioLoader l;
  // Two of the six lines survive. "5,B" is a single number and not a range, "10-1" runs backwards,
  // the blank line holds nothing and "7-9" has no name, so the header counts 2 fields and the
  // records carry 2 values.
  l.SetMaaritys(QStringLiteral("1-3,A\r\n5,B\r\n10-1,C\r\n\r\n4-8,D,DELSPC\r\n7-9"));
  l.SetFileName(Lahde("vakio", "xy\r\n\r\nabcd  ef\r\n"));
  // Columns count from 1 and both ends belong to the range. In "abcd  ef" the range 1-3 gives
  // "abc" and 4-8 gives "d  ef", which DELSPC shrinks to "d ef".
  EXPECT_EQ(Lue(l), (QStringList{"SIIRTOHEADER 2", "A", "D",  //
                                 "SIIRTO 2", "xy", "",          // a short line gives what it has
                                 "SIIRTO 2", "", "",            // a blank line, empty values
                                 "SIIRTO 2", "abc", "d ef"}));
  // The header is queued once: a second pass gives the records only.
  EXPECT_EQ(Lue(l).first(), QStringLiteral("SIIRTO 2"));
}

TEST(LoadersTest, SeparatedItems) {
  // Sarake is the column part of the definition. Columns joined with + get one blank between them,
  // and a column the line does not have adds neither text nor blank: "2+3" over A,B,C gives "B C",
  // but "2+7" gives plain "B".
  const struct {
    const char* Nimi;
    const char* Erotin;
    const char* Sarake;
    QString Rivi;
    QString Arvo;
  } tapaukset[] = {
      {"tab", "#TAB", "2", "a\tb,c\td", "b,c"},
      {"empty separator is a comma", "", "2", "a,b;c", "b;c"},
      {"only the first character counts", ";,", "2", "a;b,c;d", "b,c"},
      {"double quotes keep the separator", ",", "1", "\"a,b\",c", "a,b"},
      {"single quotes go, the separator still splits", ",", "1", "'a,b',c", "'a"},
      {"single quotes around an item", ",", "2", "x,'b',c", "b"},
      {"a doubled quote inside quotes", ",", "1", "\"say \"\"hi\"\", ok\",x", "say \"hi\", ok"},
      {"a quote inside an item stays", ",", "1", "a\"b,c", "a\"b"},
      {"an unclosed quote", ",", "1", "\"ab,c", "\"ab,c"},
      {"two columns joined", ",", "2+3", "A,B,C", "B C"},
      {"a column beyond the line", ",", "2+7", "A,B,C", "B"},
      {"quoted column item", ",", "\"1+3\"", "A,B,C", "A C"},
      {"blanks kept inside, cut at the end", ",", "1", " a  b  ,c", " a  b"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TErotinLoader l;
    l.SetErotin(QString::fromLatin1(t.Erotin));
    // A definition line is itself split at commas with quotes respected, so the quoted case gives
    // "1+3",Kentta and the quotes are gone before the columns are read.
    l.SetMaaritys(QString::fromLatin1(t.Sarake) + QStringLiteral(",Kentta"));
    l.SetFileName(Lahde("erotin", t.Rivi.toUtf8() + "\r\n"));
    // The file was written as UTF-8 above, so the loader is told the same; without this a case
    // with letters outside ASCII would depend on the loader's default set.
    l.SetCharSet(csUtf);
    EXPECT_EQ(Lue(l), (QStringList{"SIIRTOHEADER 1", "Kentta", "SIIRTO 1", t.Arvo}));
  }
}

TEST(LoadersTest, DefinitionLines) {
  // The parts of a line are column, name, keywords and remaps, split at commas; keywords and
  // remaps are split further at slashes. Keywords come out trimmed and in capitals, so "delspc /
  // strip1" gives DELSPC and STRIP1. ROW and TABLE drop the keywords on both sides of them, not
  // only those that follow.
  const struct {
    const char* Nimi;
    QString Rivi;
    bool Kelpaa;
    QString Kentta;
    QStringList Avaimet;
    QStringList Remap;
    bool Raw, RowTag, TableTag;
    int32_t ForceRow;
  } tapaukset[] = {
      {"plain", "1,Nimi", true, "Nimi", {}, {}, false, false, false, 0},
      {"no name", "1", false, "", {}, {}, false, false, false, 0},
      {"no column", "x,Nimi", false, "Nimi", {}, {}, false, false, false, 0},
      {"quoted name with a comma", "1,\"Suku, nimi\",delspc / strip1", true, "Suku, nimi", {"DELSPC", "STRIP1"}, {},
       false, false, false, 0},
      {"marks come out of the keywords", "1,A,RAW/forcerow3/MERGEDATA/SOTU", true, "A", {"SOTU"}, {}, true, false,
       false, 3},
      {"row drops every keyword", "1,A,DELSPC/ROW/SOTU", true, "A", {}, {}, false, true, false, 0},
      {"table drops every keyword", "1,A,TABLE/DELSPC", true, "A", {}, {}, false, false, true, 0},
      {"remaps keep quotes and case", "1,A,,a->B /x->y/\"c/d\"->E", true, "A", {}, {"a->B", "x->y", "\"c/d\"->E"}, false, false,
       false, 0},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TErotinKentta k;
    // Acceptance and the parsed parts are checked apart, because a rejected line can still leave
    // something behind: "x,Nimi" has no column number and is refused, yet Nimi() returns "Nimi".
    EXPECT_EQ(k.SetMaaritys(t.Rivi), t.Kelpaa);
    EXPECT_EQ(k.Nimi(), t.Kentta);
    EXPECT_EQ(k.Handlers(), t.Avaimet);
    // A slash inside quotes does not split, so "c/d"->E stays one remap with its quotes on, while
    // the blank after "a->B" is cut.
    EXPECT_EQ(k.Remap(), t.Remap);
    EXPECT_EQ(k.Raw(), t.Raw);
    EXPECT_EQ(k.RowTag(), t.RowTag);
    EXPECT_EQ(k.TableTag(), t.TableTag);
    EXPECT_EQ(k.ForceRow(), t.ForceRow);
  }
}

TEST(LoadersTest, AHundredColumnsJoinAndOneMoreFailsTheDefinition) {
  QStringList sadat;
  // The list holds 1 to 101: mid(0, 100) below is exactly at the limit and the whole list is one
  // over it.
  for (int i = 1; i <= 101; ++i) sadat << QString::number(i);
  TErotinLoader l;
  l.SetMaaritys(QStringLiteral("%1,Sata\n0+-1+x,Ei\n2,B").arg(sadat.mid(0, 100).join(u'+')));
  // The middle line has only a zero, a negative and a letter for columns, so it is dropped. The
  // fields left are numbered without a gap: B comes from the third line but has index 1.
  ASSERT_EQ(l.Kentat().size(), 2u);
  EXPECT_EQ(l.Kentat()[0]->Nimi(), QStringLiteral("Sata"));
  // The cast is not checked at run time; it holds only as long as a TErotinLoader fills its list
  // with TErotinKentta objects.
  EXPECT_EQ(static_cast<TErotinKentta*>(l.Kentat()[0].get())->Sarakkeet().size(), 100u);
  EXPECT_EQ(l.Kentat()[1]->Index(), 1);
  // Zeros and negatives do not count towards the hundred.
  TErotinLoader nollat;
  nollat.SetMaaritys(QStringLiteral("0+-3+%1,Sata").arg(sadat.mid(0, 100).join(u'+')));
  EXPECT_EQ(nollat.Kentat().size(), 1u);
  TErotinLoader liikaa;
  // Too many columns is not handled like an invalid line, which is quietly left out: it throws
  // from SetMaaritys even though "2,A" before it is valid.
  EXPECT_THROW(liikaa.SetMaaritys(QStringLiteral("2,A\n%1,Liikaa").arg(sadat.join(u'+'))), ERangeError);
}

TEST(LoadersTest, KeywordsAndRemapsChangeTheValue) {
  // Remaps without an arrow choose by position, so " 2 " over A/B/C gives "B". With arrows the key
  // is compared without regard to case: "N" finds n->Nainen. A wildcard works only from the
  // value's side: "tt" is not caught by the key "t*", but the value "t*" matches the key "tyttö"
  // and gives "T". A value that matches nothing stays as it was.
  const struct {
    QString Maaritys;
    QString Arvo;
    QString Tulos;
  } tapaukset[] = {
      {"1,A,boolean", "X", "Kyllä"},
      {"1,A,BOOLEAN", "", "Ei"},
      {"1,A,BOOLEAN", "kyllä", "Kyllä"},
      {"1,A,VVVVKKPP", "20250201", "01.02.2025"},
      {"1,A,DELSPC", "Anna   Maria", "Anna Maria"},
      {"1,A,DELSPC/STRIP1", "Anna   Maria", "Anna"},
      {"1,A,,1->A/2->B", "2", "B"},
      {"1,A,,1->A/2->B", "3", "3"},
      {"1,A,,A/B/C", " 2 ", "B"},
      {"1,A,,m->Mies/n->Nainen", "N", "Nainen"},
      {"1,A,,t*->Tyttö/p?->Poika", "tt", "tt"},
      {"1,A,,tyttö->T/poika->P", "t*", "T"},
      {"1,A,UNKNOWNKEY", "abc", "abc"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE((t.Maaritys + " / " + t.Arvo).toStdString());
    TErotinKentta k;
    ASSERT_TRUE(k.SetMaaritys(t.Maaritys));
    // ApplyHandlers changes its argument in place, and the table is const, so it works on a copy.
    QString arvo = t.Arvo;
    k.ApplyHandlers(arvo);
    EXPECT_EQ(arvo, t.Tulos);
  }
}

TEST(LoadersTest, EscapesOfTheTransferFileBecomeLineBreaks) {
  TCustomLoader plain;
  plain.SetCharSet(csUtf);
  plain.SetFileName(Lahde("plain", "SIIRTO 1\r\na#13#10b#11c\r\n"));
  // The unpacked break stays inside one list entry. That keeps the count in "SIIRTO 1" true: one
  // value follows, whatever line breaks it contains.
  EXPECT_EQ(Lue(plain), (QStringList{"SIIRTO 1", QString("a\r\nb") + QChar(11) + "c"}));

  TErotinLoader l;
  l.SetMaaritys(QStringLiteral("1,A"));
  l.SetFileName(Lahde("escape", "x#13#10y\r\n"));
  EXPECT_EQ(Lue(l), (QStringList{"SIIRTOHEADER 1", "A", "SIIRTO 1", "x\r\ny"}));
}

TEST(LoadersTest, OpeningAMissingFileFailsAndLeavesNoReader) {
  TErotinLoader l;
  l.SetMaaritys(QStringLiteral("1,A"));
  l.SetFileName(testsupport::NewTempFolder("puuttuu") + "ei-ole.csv");
  EXPECT_THROW(l.Open(), TQuorFileException);
  // Close has to be harmless after a failed Open, and EndOfFile has to be true without a reader,
  // or a loop that reads until the end would never stop.
  l.Close();
  EXPECT_TRUE(l.EndOfFile());
}

TEST(LoadersTest, ADefinitionWithoutFieldsGivesAnEmptyHeader) {
  TErotinLoader l;
  // None of the three lines makes a field: "x," and ",A" lack a column number and the middle one
  // is blank. The file's single line still makes a record, one with no values.
  l.SetMaaritys(QStringLiteral("x,\n,A"));
  l.SetFileName(Lahde("tyhja", "a\r\n"));
  EXPECT_EQ(Lue(l), (QStringList{"SIIRTOHEADER 0", "SIIRTO 0"}));
}

// The fields by position: from 1 on, as the field list's own numbers go.
TEST(LoadersTest, FieldsByIndexFromOneOn) {
  TErotinLoader l;
  l.SetMaaritys(QStringLiteral("1,A\n2,B\n3,C"));
  // Field A stands at index 0, which is not handed out: 0 gives null, 1 gives B and 2 gives C.
  // Index 3, one past the end, and -1 give null too.
  EXPECT_EQ(l.LoaderKenttaOfIndex(0), nullptr);
  ASSERT_NE(l.LoaderKenttaOfIndex(1), nullptr);
  EXPECT_EQ(l.LoaderKenttaOfIndex(1)->Nimi(), QStringLiteral("B"));
  EXPECT_EQ(l.LoaderKenttaOfIndex(2)->Nimi(), QStringLiteral("C"));
  EXPECT_EQ(l.LoaderKenttaOfIndex(3), nullptr);
  EXPECT_EQ(l.LoaderKenttaOfIndex(-1), nullptr);
}

TEST(LoadersTest, MemoryLinesPassThrough) {
  TFromMemoryLoader l;
  EXPECT_TRUE(l.EndOfFile());
  l.InitMemory({"SIIRTOHEADER 1", "A", "SIIRTO 1", "x#13#10y"});
  // The first set of lines wins; a second InitMemory does not replace it.
  l.InitMemory({"ignored"});
  EXPECT_EQ(Lue(l), (QStringList{"SIIRTOHEADER 1", "A", "SIIRTO 1", "x\r\ny"}));
  // A second pass gives all four lines again. Here the header is ordinary data in the list, unlike
  // in the file loaders, which queue it once.
  EXPECT_EQ(Lue(l).size(), 4);
}

}  // namespace

// ---------------------------------------------------------------------------
// What the writers write, the loaders read back.

#include "registry/transfers/FromSelkar.h"
#include "registry/transfers/Savers.h"
#include "registry/transfers/ToSelkar.h"

namespace {

// Writes records with a saver so that a loader can read them back. Omat owns the columns and Lista
// lends them to the saver as plain pointers, so this object must live as long as the saver uses
// them. A width of 0 leaves a value at its own length.
struct TKirjoitus {
  std::vector<std::unique_ptr<TFrKentta>> Omat;
  std::vector<TFrKentta*> Lista;
  explicit TKirjoitus(const std::vector<int32_t>& Pituudet) {
    for (size_t i = 0; i < Pituudet.size(); ++i) {
      auto k = std::make_unique<TFrKentta>();
      k->SetNimi(QStringLiteral("Kentta%1").arg(i + 1));
      k->SetPituus(Pituudet[i]);
      k->SetMaaritys(QStringLiteral("K2"));
      // The plain pointer is taken before the move, since k is null after it. The column itself
      // stays where it is when Omat grows.
      Lista.push_back(k.get());
      Omat.push_back(std::move(k));
    }
  }
  QString Kirjoita(TCustomSaver& S, const char* Nimi, const std::vector<QStringList>& Kortit) {
    const QString f = testsupport::NewTempFolder(QString::fromLatin1(Nimi)) + "siirto.txt";
    S.SetKentat(Lista);
    S.SetFilename(f);
    for (const QStringList& kortti : Kortit) {
      for (int i = 0; i < kortti.size(); ++i) S.Add(i, kortti[i]);
      S.Flush();
    }
    // The path is returned only after Sulje, so the loader opens a finished file.
    S.Sulje();
    return f;
  }
};

// The values of every record section of a stream.
std::vector<QStringList> Tietueet(const QStringList& Rivit) {
  std::vector<QStringList> r;
  for (qsizetype i = 0; i < Rivit.size(); ++i) {
    const QString& rivi = Rivit[i];
    // The blank in "SIIRTO " keeps SIIRTOHEADER lines out, and the count starts after those seven
    // characters. Lines that open no record get -1, so a record of 0 values is still told apart
    // and kept as an empty list.
    const qsizetype n = rivi.startsWith(QStringLiteral("SIIRTO ")) ? rivi.mid(7).toInt() : -1;
    if (n < 0) continue;
    r.push_back(Rivit.mid(i + 1, n));
    // Steps over the values, so that a value which itself looks like a section line is not taken
    // for one. With "SIIRTO 3" at index 4 the values are 5 to 7, and the loop goes on from 8.
    i += n;
  }
  return r;
}

// No value ends in a blank: the fixed-width file fills with blanks on the right and the loader
// cuts them, so such an ending could not come back. A leading blank does survive.
const std::vector<QStringList> kArvot = {
    {"Aalto", "Ääkkönen", "a;b"},
    {"say \"hi\"", "\"", " alkaa blanko"},
    {"", "Öljy", "x"},
};

TEST(LoadersRoundTripTest, FixedWidthAndSeparatedValues) {
  for (const TSiirtoCharSet cs : {csAnsi, csOEM, csUtf}) {
    SCOPED_TRACE(int(cs));
    {
      TKirjoitus k({10, 9, 14});
      TVakioSaver s;
      s.SetMerkkisarja(cs);
      TVakioLoader l;
      // The ranges must follow the widths 10, 9 and 14 given above: 1-10, 11-19 and 20-33.
      l.SetMaaritys(QStringLiteral("1-10,A\n11-19,B\n20-33,C"));
      l.SetCharSet(cs);
      l.SetFileName(k.Kirjoita(s, "rt-vakio", kArvot));
      EXPECT_EQ(Tietueet(Lue(l)), kArvot);
    }
    // Without the quoting option the saver still quotes a value that holds the separator or a
    // quote, so the same values have to return either way.
    for (const bool lainaus : {false, true}) {
      SCOPED_TRACE(lainaus);
      TKirjoitus k({0, 0, 0});
      TErotinSaver s;
      s.SetMerkkisarja(cs);
      s.SetErotin(QStringLiteral(";"));
      s.SetLainausmerkit(lainaus);
      TErotinLoader l;
      l.SetErotin(QStringLiteral(";"));
      l.SetMaaritys(QStringLiteral("1,A\n2,B\n3,C"));
      l.SetCharSet(cs);
      l.SetFileName(k.Kirjoita(s, "rt-erotin", kArvot));
      EXPECT_EQ(Tietueet(Lue(l)), kArvot);
    }
  }
}

TEST(LoadersRoundTripTest, TheOwnTransferFileThroughTheEngine) {
  // The line break and the character 11 travel as escapes in the own format, so that each value
  // keeps to one line of the file.
  const std::vector<QStringList> arvot = {{"rivi 1\r\nrivi 2", "Ääkkönen"}, {"a;\"b\"", QString("v") + QChar(11) + "t"}};
  for (const TSiirtoCharSet cs : {csAnsi, csOEM, csUtf}) {
    SCOPED_TRACE(int(cs));
    TKirjoitus k({0, 0});
    TSelkar4Saver s;
    s.SetMerkkisarja(cs);
    s.SetSender(QStringLiteral("Demokoulu"));
    TToSelkarSiirto siirto;
    auto l = std::make_unique<TCustomLoader>();
    // Set to UTF-8 on purpose whatever the file is written in: LueMaaritykset has to replace it
    // with the set the file itself declares, which the CharSet check below confirms.
    l->SetCharSet(csUtf);
    siirto.SetLoader(std::move(l));
    siirto.SetLoaderNum(TToSelkarSiirto::kOmaSiirtotiedosto);
    siirto.SetTiedosto(k.Kirjoita(s, "rt-oma", arvot));
    siirto.LueMaaritykset();
    ASSERT_EQ(siirto.SiirtoHeaders(), (QStringList{"Kentta1", "Kentta2"}));
    EXPECT_EQ(siirto.Loader()->CharSet(), cs);
    std::vector<TKohdeKentta*> kohteet;
    for (int i = 0; i < 2; ++i) {
      TToKentta& kentta = *(*siirto.SiirtoKentat())[static_cast<size_t>(i)];
      kentta.SetSelected(true);
      siirto.SetKenttaMaar(&kentta, QStringLiteral("K%1").arg(i + 2), kentta.Nimi());
      // GetKohdeText is asked by target, so the target of each field is collected here once its
      // definition is set.
      kohteet.push_back(kentta.Kohde());
    }
    siirto.LueTiedot();
    ASSERT_EQ(siirto.Kortit().size(), arvot.size());
    for (size_t c = 0; c < arvot.size(); ++c)
      for (int i = 0; i < 2; ++i) EXPECT_EQ(siirto.Kortit()[c]->GetKohdeText(kohteet[static_cast<size_t>(i)]), arvot[c][i]);
  }
}

}  // namespace
