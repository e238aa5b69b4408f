// Export columns, their definition lines, query definitions and ".tds"
// files.
#include <gtest/gtest.h>

#include <QDir>

#include "controls/HakuriviTestiKannat.h"
#include "platform/DateTime.h"
#include "platform/Interaction.h"
#include "registry/transfers/FromSelkar.h"
#include "support/TestSupport.h"

namespace {

using hakurivitesti::THakuriviTestiKannat;
using testsupport::Hex;

// Checks the text forms of an export: a column's definition line, its keyword and value shaping, a
// query's "#" lines and the ".tds" file that carries the definition. A column is filled through
// its setters, saved to a line, parsed back and saved again, and both lines must be equal. The
// file tests extend this fixture with a folder; they put bytes on disk and hand the path with an
// active register to the checker, which returns a reason, and to the reader, which returns the
// settings or shows that reason.
class FromSelkarMaarityksetTest : public ::testing::Test {
 protected:
  THakuriviTestiKannat Kannat;
};

TEST_F(FromSelkarMaarityksetTest, DefinitionLinesReadBackWhole) {
  const struct {
    const char* Nimi;
    bool Teksti;
    QString Sarake;
    int32_t Pituus;
    // Expression and keyword in one string; SetMaaritys splits it into Lauseke and Avain. A comma
    // with or without a blank separates them, and so does a blank alone, as in "K3 STRIP2->".
    QString Maaritys;  // as given to the column
    // The name is written without quoting or escaping. "Suku, nimi" puts a comma of its own before
    // the one that ends the name, so a parser that stopped at the first comma would lose ", nimi".
    QString Rivi;
    QString Lauseke;
    QString Avain;
  } tapaukset[] = {
      {"comma in the name, keyword", false, "Suku, nimi", 0, "K2, DELSPC", "Data Suku, nimi,0,\"K2\", DELSPC", "K2",
       "DELSPC"},
      {"date keyword", false, "Syntynyt", 8, "K25, VVVVKKPP", "Data Syntynyt,8,\"K25\", VVVVKKPP", "K25", "VVVVKKPP"},
      {"strip keyword", false, "Kurssi", 0, "K3 STRIP2->", "Data Kurssi,0,\"K3\", STRIP2->", "K3", "STRIP2->"},
      {"spc keyword", false, "Pisteet", 3, "K31,SPC2", "Data Pisteet,3,\"K31\", SPC2", "K31", "SPC2"},
      {"no keyword", false, "Etunimet", 0, "K3", "Data Etunimet,0,\"K3\"", "K3", ""},
      {"constant text", true, "A, \"B\"", 6, "", "Text A, \"B\",6,\"\"", "", ""},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    std::unique_ptr<TFrKentta> k = t.Teksti ? std::make_unique<TFrTekstiKentta>(Kannat.Opp)
                                            : std::make_unique<TFrKentta>(Kannat.Opp);
    k->SetNimi(t.Sarake);
    k->SetPituus(t.Pituus);
    k->SetMaaritys(t.Maaritys);
    EXPECT_EQ(k->Maaritys(), t.Lauseke);
    EXPECT_EQ(k->Handler(), t.Avain);
    EXPECT_EQ(k->SaveMaaritys(), t.Rivi);
    const auto luetut = LueMaaritysRivit(t.Rivi, Kannat.Opp);
    // Stops the test here on a wrong count, because front() of an empty container is undefined.
    ASSERT_EQ(luetut.size(), 1u);
    const TFrKentta& l = *luetut.front();
    EXPECT_EQ(dynamic_cast<const TFrTekstiKentta*>(&l) != nullptr, t.Teksti);
    EXPECT_EQ(l.RawNimi(), t.Sarake);
    EXPECT_EQ(l.Pituus(), t.Pituus);
    EXPECT_EQ(l.Maaritys(), t.Lauseke);
    EXPECT_EQ(l.Handler(), t.Avain);
    // The parsed column must give the same line again, so repeated loading and saving doesn't
    // alter a definition.
    EXPECT_EQ(l.SaveMaaritys(), t.Rivi);
  }
  // Lines of no known form are skipped; the others keep their order.
  const auto kentat = LueMaaritysRivit(
      QStringLiteral("Data A,0,\"K2\"\r\nroskaa\r\nData ilman pilkkua\r\n\r\nData B,x,\"K3\"\nText C,1,\"\""), Kannat.Opp);
  // Dropped are the line without a known first word, the one without commas, the empty one and
  // "Data B", whose length "x" is no number. CRLF and a bare LF both end a line.
  ASSERT_EQ(kentat.size(), 2u);
  EXPECT_EQ(kentat[0]->RawNimi(), QStringLiteral("A"));
  EXPECT_EQ(kentat[1]->RawNimi(), QStringLiteral("C"));
}

TEST_F(FromSelkarMaarityksetTest, KeywordsAndTheirChecks) {
  const struct {
    QString Annettu;
    QString Jaa;
  } tapaukset[] = {
      {"SPC3", "SPC3"},   {"SPC0", ""},         {"SPC-1", ""},      {"SPC", ""},       {"DELBGN12", "DELBGN12"},
      {"DELBGNx", ""},    {"DELBGN0", ""},      {"STRIP1", "STRIP1"}, {"VVKKPP", "VVKKPP"},
  };
  // A keyword with a count needs a whole number of at least 1; a refused one leaves the handler
  // empty. Each case gets a new column, so no earlier keyword can show through.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Annettu.toStdString());
    TFrKentta k;
    k.SetHandler(t.Annettu);
    EXPECT_EQ(k.Handler(), t.Jaa);
  }
  // The checker takes characters from the end until it accepts the rest.
  TFrKentta k(Kannat.Opp);
  k.SetMaaritys(QStringLiteral("K2+\"-\"+K3,,"));
  EXPECT_EQ(k.Maaritys(), QStringLiteral("K2+\"-\"+K3"));
  // No beginning of this text is accepted, so the cutting goes on down to the empty string, which
  // also replaces the "K2" expression set just before on the same column.
  k.SetMaaritys(QStringLiteral("(((,"));
  EXPECT_EQ(k.Maaritys(), QString());
  EXPECT_EQ(k.Handler(), QString());
}

TEST_F(FromSelkarMaarityksetTest, CaptionsAndValuesInTheColumnsForm) {
  TFrKentta k;
  k.SetNimi(QStringLiteral("Sukunimi"));
  EXPECT_EQ(k.Nimi(), QStringLiteral("Sukunimi"));
  k.SetPituus(12);
  k.SetHandler(QStringLiteral("DELSPC"));
  // Nimi() is the caption for the list: length and keyword are added once they are set. RawNimi()
  // gives the bare name that goes into the definition line.
  EXPECT_EQ(k.Nimi(), QStringLiteral("Sukunimi, pituus 12, DELSPC"));
  TFrTekstiKentta t;
  t.SetNimi(QStringLiteral("abc"));
  EXPECT_EQ(t.Nimi(), QStringLiteral("Teksti: \"abc\""));

  const struct {
    QString Avain;
    int32_t Pituus;
    QString Arvo;
    QString Tulos;
  } tapaukset[] = {
      {"DELSPC", 6, "a   b  c", "a b c "},  {"", 3, "abcdef", "abc"},         {"STRIP2->", 0, "Anna  Maija Liisa", "Maija Liisa"},
      {"VVVV-KK-PP", 0, "5.1.1999", "1999-01-05"}, {"VVVVKKPP", 0, "050199", "19990105"}, {"VVKKPP", 0, "31.2.2001", ""},
      {"SPC2", 0, "00100", "00 100"},   {"DELBGN2", 0, "FI123", "123"},
  };
  // The keyword works before the length: "a   b  c" shrinks to the five characters "a b c" and is
  // then padded to 6, whereas cutting first would have lost the "c". Length 0 neither cuts nor
  // pads. For STRIP2-> the double blank counts as one gap, so the second word is "Maija". A
  // two-digit year 99 becomes 1999, and 31.2.2001, which is no date, gives an empty value.
  for (const auto& c : tapaukset) {
    SCOPED_TRACE(c.Avain.toStdString());
    TFrKentta s;
    s.SetPituus(c.Pituus);
    s.SetHandler(c.Avain);
    EXPECT_EQ(s.HandleData(c.Arvo), c.Tulos);
  }
}

TEST(FromSelkarQueryTest, QueryLines) {
  const TQueryMaaritys q = LueQueryMaaritys(QStringLiteral(
      "// kommentti\r\n#OUTPUT  c:/siirrot/a.txt \r\n#CHARSET dos\r\nSELECT K2\r\n#HOST palvelin\r\nX #PASS y\r\n"
      "#SEARCH K1=%B0%\r\nFROM OppHenk\r\n"));
  EXPECT_EQ(q.Tiedosto, QStringLiteral("c:/siirrot/a.txt"));
  EXPECT_EQ(q.Merkkisarja, csOEM);
  EXPECT_TRUE(q.OmaHaku);
  // The comment, #OUTPUT, #CHARSET and #HOST lines leave the query, and so does "X #PASS y", where
  // the word stands in mid-line. The #SEARCH line stays in its place, and the last line break is
  // dropped.
  EXPECT_EQ(q.Kysely, QStringLiteral("SELECT K2\r\n#SEARCH K1=%B0%\r\nFROM OppHenk"));
  const struct {
    const char* Rivi;
    TSiirtoCharSet Merkit;
  } merkit[] = {{"#CHARSET MS-DOS", csOEM}, {"#CHARSET OEM", csOEM},    {"#CHARSET unix", cs7bit},
                {"#CHARSET 7BIT", cs7bit},  {"#CHARSET utf-8", csUtf},  {"#CHARSET UTF", csUtf},
                {"#CHARSET latin", csAnsi}, {"#CHARSET", csAnsi}};
  // A name that isn't recognised, or none at all, falls back to csAnsi.
  for (const auto& m : merkit) {
    SCOPED_TRACE(m.Rivi);
    EXPECT_EQ(LueQueryMaaritys(QString::fromLatin1(m.Rivi)).Merkkisarja, m.Merkit);
  }
  EXPECT_FALSE(LueQueryMaaritys(QStringLiteral("SELECT 1")).OmaHaku);
}

class FromSelkarTdsTest : public FromSelkarMaarityksetTest {
 protected:
  // Takes raw bytes, so that encoding, byte order mark and line ends reach the disk just as the
  // test spells them.
  QString Kirjoita(const QString& Nimi, const QByteArray& Sisalto) {
    const QString t = Kansio + Nimi;
    testsupport::WriteFile(t, Sisalto);
    return t;
  }
  // File names are appended without a separator, so this path has to end with one.
  QString Kansio = testsupport::NewTempFolder("tds");
};

TEST_F(FromSelkarTdsTest, WrittenFileIsExactAndPassesOnlyOnItsRegister) {
  TOwnSaver s;
  s.Nimi = QStringLiteral("Nimet ÄÖ");
  s.KantaNimi = QStringLiteral("OppHenk");
  s.Tyyppi = 4;
  s.Erotin = QStringLiteral(";");
  s.Lainausmerkit = true;
  s.Kenttanimet = false;
  s.Merkkisarja = 4;
  s.FileName = QStringLiteral("/tmp/a.txt");
  // Has no line break at its end; the writer adds one before the end marker, which is why the text
  // read back below is longer by "\r\n".
  s.Maaritys = QStringLiteral("Data Suku, nimi,0,\"K2\", DELSPC\r\nText ;,1,\"\"");
  const QString tiedosto = Kansio + "nimet.tds";
  // A file already stands there, so saving has to replace its content, not append to it.
  testsupport::WriteFile(tiedosto, "older");
  s.TallennaTiedostoon(tiedosto);
  // UTF-8 with a byte order mark. A hex escape swallows all hex digits that follow it, so the text
  // right after one must not begin with 0-9 or A-F.
  const QByteArray odotettu =
      "\xEF\xBB\xBFVADEZAD6_TIEDONSIIRTOMAARITYS\r\nDATABASE OppHenk\r\nnimi=Nimet \xC3\x84\xC3\x96\r\ntyyppi=4\r\n"
      "erotin=;\r\nlainausmerkit=1\r\nkenttanimet=0\r\nmerkkisarja=4\r\ntiedostonimi=/tmp/a.txt\r\n"
      "[MAARITYS_START]\r\nData Suku, nimi,0,\"K2\", DELSPC\r\nText ;,1,\"\"\r\n[MAARITYS_END]\r\n";
  EXPECT_EQ(Hex(testsupport::ReadAll(tiedosto)), Hex(odotettu));
  // Hidden files are listed too: saving may leave no temporary or backup file beside the result.
  EXPECT_EQ(QDir(Kansio).entryList(QDir::Files | QDir::Hidden), QStringList{"nimet.tds"});

  // An empty string means that the file is accepted.
  EXPECT_EQ(TarkistaMaaritysTiedosto(tiedosto, Kannat.Opp), QString());
  const auto luettu = LueMaaritysTiedosto(tiedosto, Kannat.Opp);
  ASSERT_TRUE(luettu);
  EXPECT_EQ(luettu->Nimi, s.Nimi);
  EXPECT_EQ(luettu->KantaNimi, s.KantaNimi);
  EXPECT_EQ(luettu->Tyyppi, 4);
  EXPECT_EQ(luettu->Erotin, s.Erotin);
  EXPECT_TRUE(luettu->Lainausmerkit);
  EXPECT_FALSE(luettu->Kenttanimet);
  EXPECT_EQ(luettu->Merkkisarja, 4);
  EXPECT_EQ(luettu->FileName, s.FileName);
  EXPECT_EQ(luettu->Maaritys, s.Maaritys + "\r\n");

  // Another register: the names of both registers tell where to go.
  EXPECT_EQ(TarkistaMaaritysTiedosto(tiedosto, Kannat.Kurssit),
            QStringLiteral("Rekisterit eivät täsmää. Aktiivinen rekisteri on Kurssit ja valittu tiedosto koskee "
                           "rekisteriä Opiskelijat.\r\nSiirry rekisteriin Opiskelijat ja avaa tiedosto uudelleen."));
}

TEST_F(FromSelkarTdsTest, FaultyFilesAreRefusedWithTheirReason) {
  const QString tunnistamaton =
      QStringLiteral("Tiedostomääritys puuttuu. Tiedostoa ei tunnistettu tiedonsiirron määritystiedoksi. Pyydä uusi "
                     "kopio tiedoston toimittajalta.");
  // The register's name matches in any case, as "opphenk" shows, but the end marker only as
  // written. The "no register" file lacks the markers as well and still gets the register's
  // reason, so that line is checked first.
  const struct {
    const char* Nimi;
    QByteArray Sisalto;
    QString Virhe;
  } tapaukset[] = {
      {"no mark", "TIEDONSIIRTO\r\nDATABASE OppHenk\r\n[MAARITYS_START]\r\n[MAARITYS_END]\r\n", tunnistamaton},
      {"no register", "VADEZAD6_TIEDONSIIRTOMAARITYS\r\nOppHenk\r\n",
       QStringLiteral("Rekisterin nimi puuttuu. Tiedostoa ei tunnistettu tiedonsiirtomääritystiedoksi. Pyydä uusi "
                      "kopio tiedoston toimittajalta.")},
      {"unknown register", "VADEZAD6_TIEDONSIIRTOMAARITYS\r\nDATABASE eiole\r\n[MAARITYS_START]\r\n[MAARITYS_END]\r\n",
       QStringLiteral("Tiedossa määriteltyä rekisteriä ei tunnistettu.")},
      {"no end", "VADEZAD6_TIEDONSIIRTOMAARITYS\r\nDATABASE opphenk\r\n[MAARITYS_START]\r\nData A,0,\"K2\"\r\n",
       tunnistamaton},
      {"end marker in another case", "VADEZAD6_TIEDONSIIRTOMAARITYS\nDATABASE OPPHENK\n[MAARITYS_START]\n[maaritys_end]\n",
       tunnistamaton},
      {"empty", "", tunnistamaton},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const QString tiedosto = Kirjoita(QString::fromLatin1(t.Nimi) + ".tds", t.Sisalto);
    EXPECT_EQ(TarkistaMaaritysTiedosto(tiedosto, Kannat.Opp), t.Virhe);
    TInteractionScript script;
    // The script must be waiting before the read, which shows the message itself, while the
    // checker above only returns it. The first 20 characters identify the message; its whole text
    // is compared below.
    script.ExpectMessage(t.Virhe.left(20), IDOK);
    EXPECT_FALSE(LueMaaritysTiedosto(tiedosto, Kannat.Opp));
    EXPECT_TRUE(script.Done()) << script.Report().toStdString();
    EXPECT_EQ(script.LastMessage().Text, t.Virhe);
    EXPECT_EQ(script.LastMessage().Caption, Application->Title()) << "a plain message";
  }
  EXPECT_EQ(TarkistaMaaritysTiedosto(Kansio + "puuttuu.tds", Kannat.Opp), tunnistamaton);
  // Checking a missing path must not create the file.
  EXPECT_FALSE(QFile::exists(Kansio + "puuttuu.tds"));
}

TEST_F(FromSelkarTdsTest, LinesAreReadByPosition) {
  // Written elsewhere: ANSI without a mark, LF lines, odd values.
  const QString tiedosto = Kirjoita(
      "muu.tds",
      "VADEZAD6_TIEDONSIIRTOMAARITYS\nDATABASE opphenk\nnimi=\xC4ij\xE4n siirto\ntyyppi=x\nerotin=\t\n"
      "lainausmerkit=2\nkenttanimet=1\nmerkkisarja=\ntiedostonimi=\n[MAARITYS_START]\nData A,0,\"K2\"\n\n\n"
      "Text B,1,\"\"\n[MAARITYS_END]\nData ohi,0,\"K3\"\n");
  const auto s = LueMaaritysTiedosto(tiedosto, Kannat.Opp);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Nimi, QStringLiteral("Äijän siirto"));
  // "x" is no number, so the type falls back to 1, as the empty merkkisarja does below.
  EXPECT_EQ(s->Tyyppi, 1);
  EXPECT_EQ(s->Erotin, QStringLiteral("\t"));
  // Only "1" switches a flag on; the 2 in the file counts as off.
  EXPECT_FALSE(s->Lainausmerkit);
  EXPECT_TRUE(s->Kenttanimet);
  EXPECT_EQ(s->Merkkisarja, 1);
  // Blank lines vanish, LF becomes CRLF, and what follows the end marker is ignored.
  EXPECT_EQ(s->Maaritys, QStringLiteral("Data A,0,\"K2\"\r\nText B,1,\"\"\r\n"));
}

}  // namespace
