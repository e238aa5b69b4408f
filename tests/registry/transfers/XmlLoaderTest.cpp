// The XML loader: records by element, fields by element name, copies for
// repeats, tables and force groups; documents that declare entities.
#include "registry/transfers/XmlLoader.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "registry/transfers/LoaderTestSupport.h"
#include "registry/transfers/ToSelkar.h"
#include "support/TestSupport.h"

namespace {

using loadertesti::Lue;

// Small XML documents are written to a file and read through TXmlLoader under a definition text,
// and the records come back as a flat list of lines to compare. The two-argument Lue sets up
// definition and file for this; one test instead hands the loader to TToSelkarSiirto and follows
// the values to their targets. The others cover documents that Open refuses or that yield no
// record.
QString Tiedosto(const QByteArray& Xml) { return loadertesti::Lahde("xml", "tuonti.xml", Xml); }

// The one-argument call below picks loadertesti::Lue, which the using declaration puts beside this
// overload, so there is no recursion.
QStringList Lue(const QString& Maaritys, const QByteArray& Xml) {
  TXmlLoader l;
  l.SetMaaritys(Maaritys);
  l.SetFileName(Tiedosto(Xml));
  return Lue(l);
}

TEST(XmlLoaderTest, RecordsAndFields) {
  const struct {
    const char* Nimi;
    QString Maaritys;
    QByteArray Xml;
    // SIIRTOHEADER with the number of defined fields and their names, then per record SIIRTO with
    // a value count and the values; copies add to that count but not to the header. The list ends
    // in SIIRTO 0, but an empty record element gives the same line, so it does not by itself mark
    // the end.
    QStringList Rivit;
  } tapaukset[] = {
      {"a repeated element makes a copy",
       "PERSON,,ROW\nFIRST+LAST,Name\nPHONE,Phone",
       "<root><PERSON><FIRST>a</FIRST><LAST>b</LAST><PHONE>1</PHONE><PHONE>2</PHONE></PERSON></root>",
       {"SIIRTOHEADER 2", "Name", "Phone", "SIIRTO 3", "a b", "1", "2", "SIIRTO 0"}},
      {"names in any case, at any depth",
       "person,,row\nfirst,Etu\ncity,Kunta",
       "<?xml version=\"1.0\"?><Data><Person><Name><First>Anna</First></Name><Addr><City>Oulu</City></Addr>"
       "</Person><Person><First>Eero</First></Person></Data>",
       {"SIIRTOHEADER 2", "Etu", "Kunta", "SIIRTO 2", "Anna", "Oulu", "SIIRTO 1", "Eero", "SIIRTO 0"}},
      {"only the second name occurs",
       "P,,ROW\nA+B,Yhdessa",
       "<r><P><B>toka</B></P></r>",
       {"SIIRTOHEADER 1", "Yhdessa", "SIIRTO 1", "toka", "SIIRTO 0"}},
      {"empty elements take their slot",
       "P,,ROW\nX,Arvo",
       "<r><P><X/><X></X><X>c</X></P></r>",
       {"SIIRTOHEADER 1", "Arvo", "SIIRTO 3", "", "", "c", "SIIRTO 0"}},
      {"conversions apply to the joined text",
       "P,,ROW\nX,Arvo,,1->Yksi",
       "<r><P><X>1</X></P></r>",
       {"SIIRTOHEADER 1", "Arvo", "SIIRTO 1", "Yksi", "SIIRTO 0"}},
      {"an empty record element",
       "P,,ROW\nX,Arvo",
       "<r><P/><P><X>x</X></P></r>",
       {"SIIRTOHEADER 1", "Arvo", "SIIRTO 0", "SIIRTO 1", "x", "SIIRTO 0"}},
      {"a table keeps the rows in line",
       "P,,ROW\nROW,,TABLE\nA,Aine\nG,Arvosana",
       "<r><P><ROW><A>ma</A><G>9</G></ROW><ROW><A>ai</A></ROW><ROW><A>en</A><G>7</G></ROW></P></r>",
       {"SIIRTOHEADER 2", "Aine", "Arvosana", "SIIRTO 6", "ma", "9", "ai", "en", "", "7", "SIIRTO 0"}},
      {"a force group moves its fields on together",
       "P,,ROW\nA,Eka,FORCEROW1\nB,Toka,FORCEROW1",
       "<r><P><A>a1</A><B>b1</B><A>a2</A></P></r>",
       {"SIIRTOHEADER 2", "Eka", "Toka", "SIIRTO 4", "a1", "b1", "a2", "", "SIIRTO 0"}},
      {"a forced place taken by a later value",
       "P,,ROW\nA,Eka,FORCEROW1\nB,Toka,FORCEROW1",
       "<r><P><A>a1</A><B>b1</B><A>a2</A><B>b2</B></P></r>",
       {"SIIRTOHEADER 2", "Eka", "Toka", "SIIRTO 4", "a1", "b1", "a2", "b2", "SIIRTO 0"}},
  };
  // In the table case ai has no grade, so a blank goes into Arvosana before the third row's 7;
  // without it 7 would pair with ai. In the force group a2 also opens a place for B, which stays
  // blank or is filled by b2.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    EXPECT_EQ(Lue(t.Maaritys, t.Xml), t.Rivit);
  }
}

TEST(XmlLoaderTest, CopiesReachTheEngineAsFieldsOfTheirOwn) {
  // The records hold two, one and three PH values, so the copies made for the first are too many
  // for the second and too few for the third.
  const QString f = Tiedosto(
      "<r><P><N>Aalto</N><PH>1</PH><PH>2</PH></P><P><N>Berg</N><PH>3</PH></P>"
      "<P><N>Cee</N><PH>4</PH><PH>5</PH><PH>6</PH></P></r>");
  TToSelkarSiirto siirto;
  auto l = std::make_unique<TXmlLoader>();
  l->SetMaaritys(QStringLiteral("P,,ROW\nN,Nimi\nPH,Puhelin"));
  // The transfer takes over the loader here and l is null afterwards, so the definition had to be
  // set before.
  siirto.SetLoader(std::move(l));
  siirto.SetTiedosto(f);
  siirto.LueMaaritykset();
  ASSERT_EQ(siirto.GetKenttaLkm(), 2);
  std::vector<TKohdeKentta*> kohteet;
  for (int i = 0; i < 2; ++i) {
    TToKentta& k = *(*siirto.SiirtoKentat())[static_cast<size_t>(i)];
    k.SetSelected(true);
    // Maps N to K2 and PH to K3 before LueTiedot, so that the values read have targets.
    siirto.SetKenttaMaar(&k, QStringLiteral("K%1").arg(i + 2), k.Nimi());
    kohteet.push_back(k.Kohde());
  }
  siirto.LueTiedot();
  ASSERT_EQ(siirto.Kortit().size(), 3u);
  // The copies share the target of their field: without a register the
  // last value stands.
  EXPECT_EQ(siirto.Kortit()[0]->GetKohdeText(kohteet[1]), QStringLiteral("2"));
  // This record has a single PH, so the copy left from the first record must neither bring back 2
  // nor blank out 3.
  EXPECT_EQ(siirto.Kortit()[1]->GetKohdeText(kohteet[1]), QStringLiteral("3"));
  EXPECT_EQ(siirto.Kortit()[2]->GetKohdeText(kohteet[1]), QStringLiteral("6"));
  EXPECT_EQ(siirto.Kortit()[2]->GetKohdeText(kohteet[0]), QStringLiteral("Cee"));
  EXPECT_TRUE((*siirto.SiirtoKentat()).back()->Kopio());
}

TEST(XmlLoaderTest, DocumentsDeclaringEntitiesAreRefused) {
  // The file really exists, so a refusal cannot come merely from a missing target.
  const QString salainen = testsupport::NewTempFolder("xml-salainen") + "salainen.txt";
  testsupport::WriteFile(salainen, "SALAINEN");
  QByteArray pommi = "<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY a \"aaaaaaaaaa\">\n";
  char edellinen = 'a';
  // Entity a is ten characters long, and b to k are ten levels that each refer ten times to the
  // one before. Expanded, k would be 10 * 10^10 = 10^11 characters, so the refusal has to come
  // before any expansion.
  for (char c = 'b'; c <= 'k'; ++c) {
    pommi += QByteArray("<!ENTITY ") + c + " \"";
    for (int i = 0; i < 10; ++i) pommi += QByteArray("&") + edellinen + ';';
    pommi += "\">\n";
    edellinen = c;
  }
  pommi += "]>\n<r><P><X>&k;</X></P></r>";
  const struct {
    const char* Nimi;
    QByteArray Xml;
  } tapaukset[] = {
      {"entity expansion", pommi},
      {"external entity", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e SYSTEM \"file://" + salainen.toUtf8() +
                              "\">]><r><P><X>&e;</X></P></r>"},
      {"external document type", "<?xml version=\"1.0\"?><!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\"><r><P><X>x</X>"
                                 "</P></r>"},
      {"document type alone", "<!DOCTYPE r><r><P><X>x</X></P></r>"},
  };
  // The last document declares no entity and is refused as well: a document type alone is enough.
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TXmlLoader l;
    l.SetMaaritys(QStringLiteral("P,,ROW\nX,Arvo"));
    l.SetFileName(Tiedosto(t.Xml));
    try {
      l.Open();
      FAIL() << "opened";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Error: TXmlLoader.Open!"));
    }
    // Close has to work after a failed Open, and the loader must then report its end so that a
    // reading loop would stop at once.
    l.Close();
    EXPECT_TRUE(l.EndOfFile());
  }
}

TEST(XmlLoaderTest, AMalformedDocumentGivesNoRecords) {
  // X is still open when P's end tag comes. The header stands, as it needs only the definition,
  // but the x already read gives no record, and the closing SIIRTO 0 is absent too.
  EXPECT_EQ(Lue(QStringLiteral("P,,ROW\nX,Arvo"), "<r><P><X>x</P></r>"), (QStringList{"SIIRTOHEADER 1", "Arvo"}));
  TXmlLoader l;
  l.SetMaaritys(QStringLiteral("P,,ROW\nX,Arvo"));
  // The folder is new and holds no such file, so Open itself has to throw.
  l.SetFileName(testsupport::NewTempFolder("xml-puuttuu") + "ei.xml");
  EXPECT_THROW(l.Open(), Exception);
}

}  // namespace
