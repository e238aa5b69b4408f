// The joint application's files against the fake registry server: the
// server's grade rows ("YH15") with its error and count lines, the pupils'
// rows built from the cards, the XML byte for byte, checked by libxml2's
// xmllint and glibc's iconv, and the check list's layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/StdCtrls.h"
#include "print/TulostusGrid.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/national/YhteisHakuSiirto.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeDemoLomakkeet.h"

namespace {

using namespace siirtotest;
using fakekansalliset::Hetu;
using fakekansalliset::Linkki;
using fakekansalliset::Luku;
using fakeserver::FakeMulti;
using fakeserver::FakePvm;
using TKentat = std::map<int32_t, QByteArray>;

// The declaration is compared byte for byte, spaces round the first equals sign included. It holds
// no line end, so the expected texts begin with their own CR LF. The declared character set is why
// a letter outside ISO-8859-1 must stand in the file as a numeric reference.
const QByteArray kDeklaraatio = "<?xml version = \"1.0\" encoding=\"ISO-8859-1\"?>";

// The fixture for both school seasons. A test sets the server's answer or the cards, queues the
// expected dialogs in Script, runs a job and then reads what the fakes recorded. Tallenna() must
// run before XmlKelpaa() or XmlUtf8(), because those two read the file whose path it leaves in
// Tiedosto.
class YhteisHakuTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeDemoKansalliset(FServer); }
  void TearDown() override {
    // An EXPECT and not an ASSERT: a failed ASSERT would return from here and skip the base
    // class's TearDown(). A queued dialog that did not come up shows here, so a test need not
    // check for it.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // A reference into FServer, so an answer set through it is what the job gets on its next
  // request, and Haut() shows the searches the job sent.
  TFakeYhteishaku& Yhteishaku() { return FServer.State<TFakeYhteishaku>(); }
  // Runs the job (its result message answered) and saves its file.
  QByteArray Tallenna(TCustomSiirto& S, const QString& Nimi) {
    // The folder and the name are joined with no separator between them, so the folder text has to
    // end with one. A new folder for each call keeps a file of an earlier save from being read by
    // mistake.
    const QString tiedosto = testsupport::NewTempFolder(QStringLiteral("yhteishaku")) + Nimi;
    // The proposed name is the file's own.
    Script.ExpectSaveFile(Nimi, tiedosto);
    // Both expectations are queued before the click, in the order the dialogs come up: the file
    // dialog, then the message. TallennaClick() runs through both before it returns, so nothing
    // could be queued in between.
    OdotaViesti(Script, QStringLiteral("Tallennus tehty"));
    S.TallennaClick(nullptr);
    // Kept for the external tools, which need a path, while the caller gets the raw bytes for an
    // exact comparison.
    Tiedosto = tiedosto;
    return testsupport::ReadAll(tiedosto);
  }
  // xmllint takes the file as it stands (its declared character set).
  void XmlKelpaa() {
    // Exit code 0 means the file parses as well-formed XML in its declared character set. No
    // schema is given to the tool, so the element names and their order are checked by the byte
    // comparisons instead.
    const TAjo a = Aja(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Tiedosto});
    EXPECT_EQ(a.Koodi, 0) << a.Virhe.toStdString();
  }
  // Has xmllint parse the file and write it again in UTF-8. Numeric references become real letters
  // on the way, so &#321; comes back as Ł, which shows that a reader of the file gets the name
  // intact.
  QString XmlUtf8() {
    const TAjo a = Aja(QStringLiteral("xmllint"), {QStringLiteral("--encode"), QStringLiteral("UTF-8"), Tiedosto});
    EXPECT_EQ(a.Koodi, 0) << a.Virhe.toStdString();
    return QString::fromUtf8(a.Ulos);
  }

  TLukuvuosiTalteen Lukuvuosi;
  // The clock stands at 15 June 2026, 09:36 (0.4 of a day). The cases that speak of today and
  // tomorrow are built on that date: 15 June is today and 16 June is tomorrow. Moving the clock
  // means moving those dates too.
  TSiirtoKello Kello{EncodeDate(2026, 6, 15) + 0.4};
  TInteractionScript Script;
  // Takes the place of the print services: Listat collects the lists shown, while Kohde and
  // Tiedosto choose where a printout goes. A test sets the last two before it prints.
  TSiirtoPalvelut Palvelut;
  testsupport::TGlobalPrinterScope Kirjoitin;
  QString Tiedosto;
};

// ---------------------------------------------------------------------------
// Spring: the server's rows

const QByteArray kKevatRivit =
    ";;010505A123X;;Heikkinen;Aino Maria;R&D <x>;perusopetus;01234;2027-06-01;FI;0;;0;"
    "AI;9;;S1;;;A1;8;\"9,8\";;EN;;PS;7;;;;;ZZ;5;;;;;B1;7;\"8,9\";;SV;2\r\n"
    ";;;1.2.246.562.24.12345678901;\xc5\x81ukasiewicz;Jan;Jan;lukio;01234;2027-06-01;FI;0;;1;"
    "B3;8;;;DE;;PS;9;;;;;FI;8;;;;;AI;7;;;;\r\n"
    "ERR123#Arvosana puuttuu\r\n"
    "TMP42;2010-05-01;;;Korhonen;Eetu;Eetu;perusopetus;05678;2027-06-01;SV;1;;0;AI;5;;;;\r\n"
    "INF\"AI \xc3\x84idinkieli\";2;0;0;0;2\r\n"
    ";;020605A234Y;;Nieminen;Onni;Onni;perusopetus;05678;2027-06-01;FI;0;;0;MA;8;;;;;KU;9\r\n"
    "ERRYleinen virhe\r\n";

// The spring job whose check list is kept for the test to read.
class TKevatTarkistus : public TYhteisHakuKevat2008Siirto {
 public:
  struct TSolu {
    QString Teksti;
    bool Varjo = false;
  };
  // Keyed by row and column, both from 0. A position without a cell has no entry, which keeps a
  // missing cell apart from an empty one.
  std::map<std::pair<int, int>, TSolu> Solut;
  // Rows whose first cell forces a page break, in rising order, since the rows are read from the
  // top.
  std::vector<int> Katkot;
  std::vector<QString> Otsikot;
  // The base class fills the table first; reading before that call would miss what it adds. The
  // texts and colours are copied out here, so the test does not depend on the grids after the
  // printing is over.
  void TulostaLoppu(TTulostusTauluSelkar* Taulu) override {
    TYhteisHakuKevat2008Siirto::TulostaLoppu(Taulu);
    TTulostusGrid* m = Taulu->MainGrid();
    for (int r = 0; r < m->RowCount(); ++r)
      for (int c = 0; c < m->ColCount(); ++c)
        if (TTulostusCell* s = m->FindCell(r, c, 0)) {
          // Shading is judged by this one exact colour number. If the list's background colour
          // changes, it must change here and in the autumn test's copy of this class as well.
          Solut[{r, c}] = {s->Text(), s->BackColor() == 16772044};
          // The break is noted from column 0 alone, so a row gives one entry however many of its
          // cells carry the mark.
          if (c == 0 && s->ForcePageBreak()) Katkot.push_back(r);
        }
    TTulostusGrid* h = Taulu->HeaderGrid();
    // The column titles stand in the header grid's row 2, counted from 0. Columns without a cell
    // there are skipped, so an index into Otsikot equals the column number only while the titles
    // have no gaps.
    for (int c = 0; c < h->ColCount(); ++c)
      if (TTulostusCell* s = h->FindCell(2, c, 0)) Otsikot.push_back(s->Text());
  }
};

TEST_F(YhteisHakuTest, SpringRunTakesTheServersRowsErrorsAndCounts) {
  // The card behind the server's line ERR123: fields 2 and 3 give the name in "Testinen Tiina
  // (123)". The other error line has no number and so is expected as bare text.
  Store().Put(QStringLiteral("OppHenk"), 123, {{2, "Testinen"}, {3, "Tiina"}});
  // Seven lines: four pupils, two errors and one count line. The kinds part ways below: the pupils
  // go to GetSiirtoLkm(), the ERR lines to the error list and the INF line to InfoLista().
  Yhteishaku().SetVastaus(kKevatRivit);
  TYhteisHakuKevat2008Siirto s;
  s.SetCaption(QStringLiteral("Päättöarviointien siirto"));
  TTulosViesti tulos;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    EXPECT_EQ(d.ClientHeight(), 165) << "the dialog grows for the class choice";
    // A failed ASSERT in a lambda leaves the lambda and not the test. The click would then be
    // skipped, tulos would stay empty and the checks after the dialog would fail as well.
    ASSERT_NE(s.HakuEdit(), nullptr);
    EXPECT_FALSE(s.HakuEdit()->Text().isEmpty());
    // Queued before the click, because the result message is shown and answered while Click() is
    // still running. The text lands in tulos, which is declared outside the lambda so that it can
    // be read later.
    OdotaTulos(Script, tulos);
    d.Siirra->Click();
  });
  // One search is expected, with ten conditions: five class levels (9, 10, A, M and V), asked
  // first through K9 and then through K8^K9. The list holds a single string, so a second request
  // would fail the comparison too.
  EXPECT_EQ(Yhteishaku().Haut(),
            QStringList({QStringLiteral("K9^K2=\"9\" OR K9^K2=\"10\" OR K9^K2=\"A\" OR K9^K2=\"M\" OR K9^K2=\"V\" OR "
                                        "K8^K9^K2=\"9\" OR K8^K9^K2=\"10\" OR K8^K9^K2=\"A\" OR K8^K9^K2=\"M\" OR "
                                        "K8^K9^K2=\"V\"")}));
  EXPECT_EQ(s.GetSiirtoLkm(), 4);
  EXPECT_TRUE(tulos.Teksti.startsWith(QStringLiteral("Tiedonsiirron tuloksena on 4 riviä.")));
  // Read from the last line up: the card-less error first.
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Yleinen virhe"),
                                     QStringLiteral("Testinen Tiina (123): Arvosana puuttuu")}));
  // ASSERT, because the next check reads row 0, which exists only if the INF line was taken.
  ASSERT_EQ(s.InfoLista()->ErrorCount(), 1);
  // The INF line's quoted name and five numbers become the six cells, in the order of the six
  // headers checked below.
  EXPECT_EQ(s.InfoLista()->Row(0), QStringList({QStringLiteral("AI Äidinkieli"), QStringLiteral("2"),
                                                QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                                QStringLiteral("2")}));
  EXPECT_EQ(s.InfoLista()->Headers(),
            QStringList({QStringLiteral("Aine"), QStringLiteral("9 Yht."), QStringLiteral("9 Val."),
                         QStringLiteral("10 Yht."), QStringLiteral("10 Val."), QStringLiteral("Yhteensä")}));
  EXPECT_TRUE(s.InfoLista()->MainInfo().startsWith(QStringLiteral("Tiedonsiirron arvosanalukumäärät oppiaineittain.")));
  ASSERT_EQ(Palvelut.Listat.size(), 1u) << "the counts are shown after the run";
}

// Rows the file cannot hold are reported, not written: too few fields, or
// a kind of education that names no element.
TEST_F(YhteisHakuTest, SpringRowsTheFileCannotHoldAreReported) {
  // Four lines, of which the first fits. The second has two fields, the third has an empty kind of
  // education, and the fourth names <perus>, which cannot be an element name. That makes one row
  // and three errors.
  Yhteishaku().SetVastaus(
      ";;010505A123X;;Heikkinen;Aino;Aino;perusopetus;01234;2027-06-01;FI;0;;0;AI;9;;;;\r\n"
      "lyhyt;rivi\r\n"
      ";;020605A234Y;;Nieminen;Onni;Onni;;01234;2027-06-01;FI;0;;0;AI;9;;;;\r\n"
      ";;020605A234Y;;Nieminen;Onni;Onni;<perus>;01234;2027-06-01;FI;0;;0;AI;9;;;;\r\n");
  TYhteisHakuKevat2008Siirto s;
  TTulosViesti tulos;
  OdotaTulos(Script, tulos);
  // Called directly, without the dialog. The result message still comes up, so it has to be queued
  // first.
  s.SiirraClick(nullptr);
  EXPECT_EQ(s.GetSiirtoLkm(), 1);
  EXPECT_EQ(s.ErrorCount(), 3);
  const QByteArray data = Tallenna(s, s.FileName());
  // Both pupil rows that were refused carry this surname, so its absence shows that neither left a
  // partial record behind.
  EXPECT_FALSE(data.contains("Nieminen"));
  XmlKelpaa();
}

TEST_F(YhteisHakuTest, SpringXmlByteForByte) {
  // After fourteen fields about the pupil come groups of six for the subjects: name, common grade,
  // optional grades, type, language, extent. So B1;7;"8,9";;SV;2 gives one yhteinen, two
  // valinnainen, a kieli and a laajuus. The last row's KU;9 stops after two of the six fields, and
  // the expected file has no KU.
  Yhteishaku().SetVastaus(kKevatRivit);
  TYhteisHakuKevat2008Siirto s;
  // The name is ready before any run. Without its extension it returns inside the file as
  // eranTunniste, so the two must change together.
  EXPECT_EQ(s.FileName(), QStringLiteral("PKERA3_2027S_01234.XML"));
  TTulosViesti tulos;
  OdotaTulos(Script, tulos);
  s.SiirraClick(nullptr);
  const QByteArray data = Tallenna(s, s.FileName());
  // Lines end with CR LF and the indent is two spaces. The subjects need not follow the row: the
  // second pupil's B3, PS, FI, AI come out as AI, B3, PS, FI. PS is written under lukio but left
  // out under perusopetus, and the unknown ZZ is dropped. The third pupil, with 1 in the twelfth
  // field, gets opetuspaattynyt in place of valmistuminen and no grades.
  const QByteArray odotus =
      kDeklaraatio +
      "\r\n<arvosanat xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:p=\"http://koodisto.opintopolku.fi\" "
      "xsi:noNamespaceSchemaLocation=\"arvosanat.xsd\">\r\n"
      "  <eranTunniste>PKERA3_2027S_01234</eranTunniste>\r\n"
      "  <henkilot>\r\n"
      "    <henkilo>\r\n"
      "      <hetu>010505A123X</hetu>\r\n"
      "      <sukunimi>Heikkinen</sukunimi>\r\n"
      "      <etunimet>Aino Maria</etunimet>\r\n"
      "      <kutsumanimi>R&amp;D &lt;x&gt;</kutsumanimi>\r\n"
      "      <todistukset>\r\n"
      "        <perusopetus>\r\n"
      "          <myontaja>01234</myontaja>\r\n"
      "          <suorituskieli>FI</suorituskieli>\r\n"
      "          <valmistuminen>2027-06-01</valmistuminen>\r\n"
      "          <AI>\r\n"
      "            <yhteinen>9</yhteinen>\r\n"
      "            <tyyppi>S1</tyyppi>\r\n"
      "          </AI>\r\n"
      "          <A1>\r\n"
      "            <yhteinen>8</yhteinen>\r\n"
      "            <valinnainen>9</valinnainen>\r\n"
      "            <valinnainen>8</valinnainen>\r\n"
      "            <kieli>EN</kieli>\r\n"
      "          </A1>\r\n"
      "          <B1>\r\n"
      "            <yhteinen>7</yhteinen>\r\n"
      "            <valinnainen>8</valinnainen>\r\n"
      "            <valinnainen>9</valinnainen>\r\n"
      "            <kieli>SV</kieli>\r\n"
      "            <laajuus>2</laajuus>\r\n"
      "          </B1>\r\n"
      "        </perusopetus>\r\n"
      "      </todistukset>\r\n"
      "    </henkilo>\r\n"
      "    <henkilo>\r\n"
      "      <oppijanumero>1.2.246.562.24.12345678901</oppijanumero>\r\n"
      "      <sukunimi>&#321;ukasiewicz</sukunimi>\r\n"
      "      <etunimet>Jan</etunimet>\r\n"
      "      <kutsumanimi>Jan</kutsumanimi>\r\n"
      "      <todistukset>\r\n"
      "        <lukio>\r\n"
      "          <myontaja>01234</myontaja>\r\n"
      "          <suorituskieli>FI</suorituskieli>\r\n"
      "          <valmistuminen>2027-06-01</valmistuminen>\r\n"
      "          <AI>\r\n"
      "            <yhteinen>7</yhteinen>\r\n"
      "          </AI>\r\n"
      "          <B3>\r\n"
      "            <yhteinen>8</yhteinen>\r\n"
      "            <kieli>DE</kieli>\r\n"
      "          </B3>\r\n"
      "          <PS>\r\n"
      "            <yhteinen>9</yhteinen>\r\n"
      "          </PS>\r\n"
      "          <FI>\r\n"
      "            <yhteinen>8</yhteinen>\r\n"
      "          </FI>\r\n"
      "          <eivalmistu>SUORITUS HYLATTY</eivalmistu>\r\n"
      "        </lukio>\r\n"
      "      </todistukset>\r\n"
      "    </henkilo>\r\n"
      "    <henkilo>\r\n"
      "      <henkiloTunniste>TMP42</henkiloTunniste>\r\n"
      "      <syntymaAika>2010-05-01</syntymaAika>\r\n"
      "      <sukunimi>Korhonen</sukunimi>\r\n"
      "      <etunimet>Eetu</etunimet>\r\n"
      "      <kutsumanimi>Eetu</kutsumanimi>\r\n"
      "      <todistukset>\r\n"
      "        <perusopetus>\r\n"
      "          <myontaja>05678</myontaja>\r\n"
      "          <suorituskieli>SV</suorituskieli>\r\n"
      "          <opetuspaattynyt>2027-06-01</opetuspaattynyt>\r\n"
      "          <eivalmistu>PERUSOPETUS PAATTYNYT VALMISTUMATTA</eivalmistu>\r\n"
      "        </perusopetus>\r\n"
      "      </todistukset>\r\n"
      "    </henkilo>\r\n"
      "    <henkilo>\r\n"
      "      <hetu>020605A234Y</hetu>\r\n"
      "      <sukunimi>Nieminen</sukunimi>\r\n"
      "      <etunimet>Onni</etunimet>\r\n"
      "      <kutsumanimi>Onni</kutsumanimi>\r\n"
      "      <todistukset>\r\n"
      "        <perusopetus>\r\n"
      "          <myontaja>05678</myontaja>\r\n"
      "          <suorituskieli>FI</suorituskieli>\r\n"
      "          <valmistuminen>2027-06-01</valmistuminen>\r\n"
      "          <MA>\r\n"
      "            <yhteinen>8</yhteinen>\r\n"
      "          </MA>\r\n"
      "        </perusopetus>\r\n"
      "      </todistukset>\r\n"
      "    </henkilo>\r\n"
      "  </henkilot>\r\n"
      "</arvosanat>\r\n";
  // Equality alone would not show a mistake made in both the code and the expected text, such as a
  // tag left open. The tools below therefore judge the saved file on their own.
  EXPECT_EQ(data, odotus);
  XmlKelpaa();
  EXPECT_TRUE(XmlUtf8().contains(QStringLiteral("<sukunimi>Łukasiewicz</sukunimi>")));
  // iconv converts bytes and knows nothing of XML, so the reference must still be there as plain
  // characters. Together with the check above, this shows that Ł (code 321) was escaped and not
  // replaced by another letter.
  EXPECT_TRUE(Iconv(Tiedosto, "ISO-8859-1").contains(QStringLiteral("&#321;ukasiewicz")));
}

TEST_F(YhteisHakuTest, SpringCheckListBlocksShadingAndPageBreaks) {
  Yhteishaku().SetVastaus(kKevatRivit);
  // The checking subclass runs the real job. It adds to TulostaLoppu(), so its copies are empty
  // until the list has been printed.
  TKevatTarkistus s;
  TTulosViesti tulos;
  OdotaTulos(Script, tulos);
  s.SiirraClick(nullptr);
  const QString pdf = testsupport::NewTempFolder(QStringLiteral("yhteishaku-pdf")) + QStringLiteral("lista.pdf");
  // The target and the path must be set before TulostaClick(), which prints at once.
  Palvelut.Kohde = PdfTiedosto;
  Palvelut.Tiedosto = pdf;
  s.TulostaClick(nullptr);
  // ASSERT, because the checks below index up to 30, which a shorter vector would not hold.
  ASSERT_EQ(s.Otsikot.size(), 31u);
  EXPECT_EQ(s.Otsikot[0], QStringLiteral("Koulu"));
  EXPECT_EQ(s.Otsikot[3], QStringLiteral("AI"));
  EXPECT_EQ(s.Otsikot[30], QStringLiteral("YH"));
  auto solu = [&](int r, int c) { return s.Solut.count({r, c}) ? s.Solut[{r, c}].Teksti : QStringLiteral("<none>"); };
  // Column numbers in the list, counted from 0 after the three leading columns. A subject added
  // before one of these moves the numbers behind it.
  const int ai = 3, a1 = 4, b1 = 8, ps = 28;
  // The first pupil: three rows for the two optional grades, PS printed,
  // the unknown subject not.
  EXPECT_EQ(solu(0, 0), QStringLiteral("01234"));
  EXPECT_EQ(solu(0, 1), QStringLiteral("010505A123X"));
  EXPECT_EQ(solu(0, ai), QStringLiteral("9"));
  EXPECT_EQ(solu(0, a1), QStringLiteral("8"));
  // The A1 column reads 8, 9, 8 downwards: the common grade, then the optional grades of "9,8" in
  // the order given. Two optional grades make a block of three rows, so the next pupil starts at
  // row 3.
  EXPECT_EQ(solu(1, a1), QStringLiteral("9"));
  EXPECT_EQ(solu(2, a1), QStringLiteral("8"));
  EXPECT_EQ(solu(2, b1), QStringLiteral("9"));
  EXPECT_EQ(solu(0, ps), QStringLiteral("7"));
  // The inner parentheses are needed: the preprocessor would otherwise split the macro's argument
  // at the comma inside the braces. Row 2, column 20 has no grade of this pupil, so the shading
  // there comes from the block and not from a value.
  EXPECT_TRUE((s.Solut[{2, 20}].Varjo)) << "every column of the block is shaded";
  // The second pupil below the block, not shaded; the learner number.
  EXPECT_EQ(solu(3, 1), QStringLiteral("1.2.246.562.24.12345678901"));
  EXPECT_FALSE((s.Solut[{3, 0}].Varjo));
  // The third begins a new school: a page break before it.
  EXPECT_EQ(solu(4, 0), QStringLiteral("05678"));
  EXPECT_EQ(solu(4, 1), QStringLiteral("TMP42"));
  // A single break, at row 4, where the school changes from 01234 to 05678. The fourth pupil, on
  // row 5, is from the same school and stays on that page.
  EXPECT_EQ(s.Katkot, std::vector<int>({4}));
  EXPECT_EQ(solu(5, 1), QStringLiteral("020605A234Y"));
  // The PDF holds the title and the pupils.
  const TAjo teksti = Aja(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_EQ(teksti.Koodi, 0) << teksti.Virhe.toStdString();
  const QString t = QString::fromUtf8(teksti.Ulos);
  EXPECT_TRUE(t.contains(QStringLiteral("Päättöarvostelun tiedonsiirto yhteishakuun - TARKISTUSLISTA"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("010505A123X")));
  EXPECT_TRUE(t.contains(QStringLiteral("TMP42")));
  // Draws the first page as a picture at 96 dots per inch for a person to look at. The exit code
  // is not read, so this step cannot fail the test.
  Aja(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-f"),
                                   QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                                   testsupport::RenderPath(QStringLiteral("yhteishaku-tarkistuslista"))});
}

// ---------------------------------------------------------------------------
// Autumn: the rows built from the cards

// A pupil of 9A with every field the file reads.
TKentat SyksyOppilas(const TKentat& Muutokset = {}) {
  // Keys are the card's field numbers and values are the raw stored bytes. The defaults make a
  // pupil whose row is built without errors, so a case needs to name just the fields it is about.
  TKentat k = {{2, "Virtanen"},          {3, "Ville Petteri"},       {4, "Ville"},           {5, Hetu("240306A4565")},
               {6, Luku(1)},             {8, Luku(fakekansalliset::kLuokka9A)},               {15, FakeMulti({Linkki(1)})},
               {20, "Kotikuja 3"},       {21, "02100 ESPOO"},        {22, "09 123"},         {23, "040 123 4567"},
               {43, Linkki(1)},          {50, Linkki(1)},            {52, Linkki(1)},        {60, Linkki(3)},
               {139, FakePvm(2026, 6, 1)}, {169, Luku(1)}};
  for (const auto& [n, v] : Muutokset) {
    // A null QByteArray() takes the field off the card, while a value such as "" is not null and
    // would be stored as an empty field. The cases for missing data rely on the first form.
    if (v.isNull())
      k.erase(n);
    else
      k[n] = v;
  }
  return k;
}

// The row of the default pupil with some values changed, by name.
QString SyksyRivi(const std::map<QString, QString>& Muut = {}) {
  // The 23 values in the order of the row. They stand in an array because a map would sort them by
  // name, and the joined row would no longer match.
  const std::pair<const char*, const char*> oletus[] = {
      {"Tunniste", ""},          {"SyntAika", ""},        {"Sukup", ""},           {"Hetu", "240306A4565"},
      {"OppijaNumero", ""},      {"Koulu", "01234"},      {"Luokka", "9A"},        {"SNimi", "Virtanen"},
      {"ENimet", "Ville Petteri"}, {"KNimi", "Ville"},    {"Kunta", "049"},        {"AKieli", "FI"},
      {"Kansal", "246"},         {"LahiOs", "Kotikuja 3"}, {"PostiNro", "02100"},  {"Maa", "246"},
      {"MatkaPuh", "040 123 4567"}, {"MuuPuh", "09 123"}, {"Pohja", "perusopetus"}, {"ValmPvm", "2026-06-01"},
      {"OKieli", "FI"},          {"Tila", "VALMIS"},      {"Yksilo", "EI"}};
  QStringList arvot;
  for (const auto& [nimi, arvo] : oletus) {
    // A name that is not in the list above is passed over in silence, so a misspelt one shows up
    // as a row with the default value and not as an error here.
    const auto m = Muut.find(QString::fromLatin1(nimi));
    arvot << (m != Muut.end() ? m->second : QString::fromUtf8(arvo));
  }
  // Values are joined as they are, with no quoting. A case whose value holds a semicolon has to
  // give the quotes itself, as the address "Kotikuja 3; as 4" does.
  return arvot.join(QLatin1Char(';'));
}

TEST_F(YhteisHakuTest, AutumnRowsFromTheCards) {
  // One case per pupil. Code 010203A123Ä is split into the birth date 2003-02-01 and sex 1, from
  // the odd 123; XXXX has no digits, so the sex comes from field 6. Restriction dates are
  // inclusive: one ending on 15 June still hides the address, one starting on 16 June does not
  // yet. A call name must be a whole word, so Anna fails against Annabella.
  struct {
    const char* Kuvaus;
    TKentat Muutokset;
    // An empty text means that no row is made. The reasons are then expected in Virheet, and the
    // reading back is skipped.
    QString Rivi;
    // The messages without the leading name and number, which the loop adds.
    QStringList Virheet;
  } const tapaukset[] = {
      {"a pupil", {}, SyksyRivi(), {}},
      {"a temporary code with Ä and no learner number",
       {{5, Hetu("010203A123Ä")}, {6, QByteArray()}},
       SyksyRivi({{"Tunniste", "010203A123Ä"}, {"SyntAika", "2003-02-01"}, {"Sukup", "1"}, {"Hetu", ""}}),
       {}},
      {"a temporary code with XXXX takes the sex from the card",
       {{5, Hetu("010203AXXXX")}, {6, Luku(2)}},
       SyksyRivi({{"Tunniste", "010203AXXXX"}, {"SyntAika", "2003-02-01"}, {"Sukup", "2"}, {"Hetu", ""}}),
       {}},
      {"a learner number hides the identity code",
       {{7999, "12345678901"}},
       SyksyRivi({{"OppijaNumero", "1.2.246.562.24.12345678901"}, {"Hetu", ""}}),
       {}},
      {"living abroad", {{52, Linkki(2)}, {60, QByteArray()}}, SyksyRivi({{"Maa", "752"}, {"PostiNro", "00000"}, {"Kunta", "999"}}), {}},
      {"the authority's address, in lower case",
       {{20, "viranomainen"}, {60, QByteArray()}},
       SyksyRivi({{"LahiOs", ""}, {"PostiNro", "00000"}, {"Kunta", "999"}, {"MatkaPuh", ""}, {"MuuPuh", ""}}),
       {}},
      {"a restriction ending today",
       {{1740, FakePvm(2026, 1, 1)}, {1741, FakePvm(2026, 6, 15)}},
       SyksyRivi({{"LahiOs", ""}, {"PostiNro", "00000"}, {"MatkaPuh", ""}, {"MuuPuh", ""}}),
       {}},
      {"a restriction starting tomorrow", {{1740, FakePvm(2026, 6, 16)}}, SyksyRivi(), {}},
      {"a restriction with only its last day",
       {{1741, FakePvm(2026, 12, 31)}},
       SyksyRivi({{"LahiOs", ""}, {"PostiNro", "00000"}, {"MatkaPuh", ""}, {"MuuPuh", ""}}),
       {}},
      {"the second address, a four-digit postal code",
       {{30, "Mummola"}, {31, "0210 ESPOO"}},
       SyksyRivi({{"LahiOs", "Mummola"}, {"PostiNro", ""}}),
       {}},
      {"a call name followed by a letter",
       {{3, "Maria Annabella"}, {4, "Anna"}},
       QString(),
       {QStringLiteral("kutsumanimi puuttuu tai on virheellinen")}},
      {"a call name at the end", {{3, "Maria Anna"}, {4, "Anna Liisa"}}, SyksyRivi({{"ENimet", "Maria Anna"}, {"KNimi", "Anna"}}), {}},
      {"no call name, one first name", {{3, "Maria"}, {4, QByteArray()}}, SyksyRivi({{"ENimet", "Maria"}, {"KNimi", "Maria"}}), {}},
      {"completing tomorrow", {{139, FakePvm(2026, 6, 16)}}, SyksyRivi({{"ValmPvm", "2026-06-16"}, {"Tila", "KESKEN"}}), {}},
      {"upper secondary: field 203 decides",
       {{169, Luku(6)}, {203, FakePvm(2026, 5, 30)}},
       SyksyRivi({{"Pohja", "lukio"}, {"Yksilo", ""}, {"ValmPvm", "2026-05-30"}}),
       {}},
      {"field 169 value 5 (and so no completion date of basic education)",
       {{169, Luku(5)}},
       QString(),
       {QStringLiteral("oppimääräkoodi/koulutaso puuttuu"), QStringLiteral("Valmistumispäivä puuttuu.")}},
      {"no class, no mother tongue",
       {{8, QByteArray()}, {43, QByteArray()}},
       QString(),
       {QStringLiteral("luokka/ryhmä puuttuu tai on virheellinen."), QStringLiteral("äidinkieli puuttuu tai on virheellinen.")}},
      {"the language of instruction of the pupil", {{44, Linkki(2)}}, SyksyRivi({{"OKieli", "SV"}}), {}},
      {"a separator in the address stays one value",
       {{20, "Kotikuja 3; as 4"}},
       SyksyRivi({{"LahiOs", "\"Kotikuja 3; as 4\""}}),
       {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    // Each turn uses the same card number, so the new fields must replace those of the turn
    // before.
    Store().Put(QStringLiteral("OppHenk"), 501, SyksyOppilas(t.Muutokset));
    // A new job for each case, so that errors of an earlier pupil do not remain in its list.
    TYhteisHakuSyksy2008Siirto s;
    // Builds the row straight from the card, with no search and no result message, so nothing is
    // queued in Script.
    const QString rivi = s.RakennaRivi(501);
    EXPECT_EQ(rivi, t.Rivi);
    // The errors carry the first names from the card, and some cases change them. One message
    // therefore begins "Virtanen Maria Annabella (501): " and the others use the default names.
    const QString etunimet = QString::fromUtf8(t.Muutokset.count(3) ? t.Muutokset.at(3) : QByteArray("Ville Petteri"));
    QStringList virheet;
    for (const QString& v : t.Virheet) virheet << QStringLiteral("Virtanen ") + etunimet + QStringLiteral(" (501): ") + v;
    EXPECT_EQ(Virheet(s), virheet);
    if (!rivi.isEmpty()) {
      // The row reads back into the same pupil.
      s.LueRivi(rivi, nullptr);
      // A static_cast checks nothing at run time. It relies on the autumn job reading its rows
      // into this type.
      auto* o = static_cast<TYhteisHakuOppSyksy*>(s.Opp());
      // Writing the pupil out again must give the same text. This catches a field lost or moved in
      // reading, and an address with a semicolon that is not quoted again.
      EXPECT_EQ(o->Rivi(), rivi);
    }
  }
}

TEST_F(YhteisHakuTest, AutumnSearchAndXmlByteForByte) {
  Store().Put(QStringLiteral("OppHenk"), 501, SyksyOppilas());
  // The second pupil brings the exceptions together: a temporary code, a single first name that
  // also serves as call name, a home abroad, and no phones or nationality. The postal code 0210 is
  // too short, but abroad it is 00000 in any case.
  Store().Put(QStringLiteral("OppHenk"), 502,
              SyksyOppilas({{2, "Łukasiewicz"}, {3, "Jan"}, {4, QByteArray()}, {5, Hetu("010203A123Ä")}, {21, "0210 ESPOO"},
                       {52, Linkki(2)}, {23, QByteArray()}, {22, QByteArray()}, {50, QByteArray()}}));
  // Value 5 in field 169 gives two errors and no row, as in the case table. Hence two pupils out
  // of three are moved, while the message speaks of two errors.
  Store().Put(QStringLiteral("OppHenk"), 503, SyksyOppilas({{169, Luku(5)}}));
  TYhteisHakuSyksy2008Siirto s;
  EXPECT_EQ(s.FileName(), QStringLiteral("PKERA1_2027S_01234.XML"));
  s.SetHaku(QStringLiteral("V1=\"501;502;503\""));
  // Drops the requests made so far, so that the single search counted below belongs to the run.
  FServer.ClearRequests();
  TTulosViesti tulos;
  OdotaTulos(Script, tulos);
  s.SiirraClick(nullptr);
  const auto haut = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haut.size(), 1u);
  const fakeserver::TFakeParams p = fakeserver::ParseParams(haut[0].Payload);
  // The job puts its own condition before the search text it was given and joins the two with AND.
  // The second parameter is the sort order, which the server applies.
  EXPECT_EQ(p.TextAt(1), QStringLiteral("K1=%B0% AND V1=\"501;502;503\""));
  EXPECT_EQ(p.TextAt(2), QStringLiteral("K15[1]^K202&K9^K2&K8^K2&K2&K3"));
  EXPECT_EQ(s.GetSiirtoLkm(), 2);
  EXPECT_TRUE(tulos.Teksti.contains(QStringLiteral("2 virhettä"))) << tulos.Teksti.toStdString();
  const QByteArray data = Tallenna(s, s.FileName());
  // By the surnames in the Finnish collation: Łukasiewicz sorts as L, before Virtanen.
  const QByteArray odotus =
      kDeklaraatio +
      "\r\n<perustiedot xmlns:p=\"http://koodisto.opintopolku.fi\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xsi:noNamespaceSchemaLocation=\"perusaste-henkilot.xsd\">\r\n"
      "  <eranTunniste>PKERA1_2027S_01234</eranTunniste>\r\n"
      "  <henkilot>\r\n"
      "    <henkilo>\r\n"
      "      <henkiloTunniste>010203A123\xc4</henkiloTunniste>\r\n"
      "      <syntymaAika>2003-02-01</syntymaAika>\r\n"
      "      <sukupuoli>1</sukupuoli>\r\n"
      "      <lahtokoulu>01234</lahtokoulu>\r\n"
      "      <luokka>9A</luokka>\r\n"
      "      <sukunimi>&#321;ukasiewicz</sukunimi>\r\n"
      "      <etunimet>Jan</etunimet>\r\n"
      "      <kutsumanimi>Jan</kutsumanimi>\r\n"
      "      <kotikunta>049</kotikunta>\r\n"
      "      <aidinkieli>FI</aidinkieli>\r\n"
      "      <lahiosoite>Kotikuja 3</lahiosoite>\r\n"
      "      <postinumero>00000</postinumero>\r\n"
      "      <maa>752</maa>\r\n"
      "      <perusopetus>\r\n"
      "        <valmistuminen>2026-06-01</valmistuminen>\r\n"
      "        <myontaja>01234</myontaja>\r\n"
      "        <suorituskieli>FI</suorituskieli>\r\n"
      "        <tila>VALMIS</tila>\r\n"
      "        <yksilollistaminen>EI</yksilollistaminen>\r\n"
      "      </perusopetus>\r\n"
      "    </henkilo>\r\n"
      "    <henkilo>\r\n"
      "      <hetu>240306A4565</hetu>\r\n"
      "      <lahtokoulu>01234</lahtokoulu>\r\n"
      "      <luokka>9A</luokka>\r\n"
      "      <sukunimi>Virtanen</sukunimi>\r\n"
      "      <etunimet>Ville Petteri</etunimet>\r\n"
      "      <kutsumanimi>Ville</kutsumanimi>\r\n"
      "      <kotikunta>049</kotikunta>\r\n"
      "      <aidinkieli>FI</aidinkieli>\r\n"
      "      <kansalaisuus>246</kansalaisuus>\r\n"
      "      <lahiosoite>Kotikuja 3</lahiosoite>\r\n"
      "      <postinumero>02100</postinumero>\r\n"
      "      <maa>246</maa>\r\n"
      "      <matkapuhelin>040 123 4567</matkapuhelin>\r\n"
      "      <muuPuhelin>09 123</muuPuhelin>\r\n"
      "      <perusopetus>\r\n"
      "        <valmistuminen>2026-06-01</valmistuminen>\r\n"
      "        <myontaja>01234</myontaja>\r\n"
      "        <suorituskieli>FI</suorituskieli>\r\n"
      "        <tila>VALMIS</tila>\r\n"
      "        <yksilollistaminen>EI</yksilollistaminen>\r\n"
      "      </perusopetus>\r\n"
      "    </henkilo>\r\n"
      "  </henkilot>\r\n"
      "</perustiedot>\r\n";
  // An empty value gives no element: the pupil with a temporary code has no hetu, phones or
  // kansalaisuus, and the one with hetu has no birth date or sex. Ä is the single byte C4 in
  // ISO-8859-1, while Ł does not exist there and becomes a reference.
  EXPECT_EQ(data, odotus);
  XmlKelpaa();
  const QString utf8 = XmlUtf8();
  EXPECT_TRUE(utf8.contains(QStringLiteral("<sukunimi>Łukasiewicz</sukunimi>")));
  EXPECT_TRUE(utf8.contains(QStringLiteral("<henkiloTunniste>010203A123Ä</henkiloTunniste>")));
  EXPECT_TRUE(Iconv(Tiedosto, "ISO-8859-1").contains(QStringLiteral("010203A123Ä")));
}

TEST_F(YhteisHakuTest, AutumnCheckListBreaksPagesByClassAndSchool) {
  // Gives the second class its name. The default pupil's class comes from the fake server's own
  // data.
  Store().Put(QStringLiteral("lk"), 4, {{2, "9B"}});
  Store().Put(QStringLiteral("OppHenk"), 501, SyksyOppilas());
  Store().Put(QStringLiteral("OppHenk"), 502, SyksyOppilas({{2, "Aalto"}}));
  // Berg is in 9B while the other two are in 9A. Sorted by name alone Berg would come second; the
  // search sorts by class first, so Berg is last and the break falls before row 2.
  Store().Put(QStringLiteral("OppHenk"), 503, SyksyOppilas({{2, "Berg"}, {8, Luku(4)}}));
  // A smaller relative of the spring class: one line is printed per pupil, so the first cell of a
  // row is enough to tell its break and its shading.
  class TSyksyTarkistus : public TYhteisHakuSyksy2008Siirto {
   public:
    std::vector<int> Katkot;
    std::vector<QString> Otsikot;
    std::vector<bool> Varjot;
    void TulostaLoppu(TTulostusTauluSelkar* Taulu) override {
      TYhteisHakuSyksy2008Siirto::TulostaLoppu(Taulu);
      TTulostusGrid* m = Taulu->MainGrid();
      for (int r = 0; r < m->RowCount(); ++r)
        if (TTulostusCell* s = m->FindCell(r, 0, 0)) {
          if (s->ForcePageBreak()) Katkot.push_back(r);
          // One entry for each row that has a first cell, in row order, so that the whole shading
          // pattern can be compared at once.
          Varjot.push_back(s->BackColor() == 16772044);
        }
      for (int c = 0; c < Taulu->HeaderGrid()->ColCount(); ++c)
        if (TTulostusCell* s = Taulu->HeaderGrid()->FindCell(2, c, 0)) Otsikot.push_back(s->Text());
    }
  } s;
  s.SetHaku(QStringLiteral("V1=\"501;502;503\""));
  TTulosViesti tulos;
  OdotaTulos(Script, tulos);
  s.SiirraClick(nullptr);
  ASSERT_EQ(s.GetSiirtoLkm(), 3);
  Palvelut.Kohde = HtmlTiedosto;
  Palvelut.Tiedosto = testsupport::NewTempFolder(QStringLiteral("yhteishaku-syksy")) + QStringLiteral("lista.html");
  s.TulostaClick(nullptr);
  // ASSERT, because title 13 is read below.
  ASSERT_EQ(s.Otsikot.size(), 14u);
  EXPECT_EQ(s.Otsikot[1], QStringLiteral("Lk"));
  EXPECT_EQ(s.Otsikot[13], QStringLiteral("Valmistuminen"));
  EXPECT_EQ(s.Katkot, std::vector<int>({2})) << "9B begins a page";
  // The shading alternates from pupil to pupil and begins with a shaded one. The page break does
  // not start the pattern again.
  EXPECT_EQ(s.Varjot, std::vector<bool>({true, false, true}));
}

// A pupil whose row runs to 156 characters fits the check list's landscape
// page: every word of the PDF stands inside the page.
TEST_F(YhteisHakuTest, ALongAutumnRowFitsTheLandscapePage) {
  Store().Put(QStringLiteral("OppHenk"), 501,
              SyksyOppilas({{2, "Virtanen-Kääriäinen-Lehtimäki"},
                            {3, "Ville Petteri Aleksanteri Johannes"},
                            {4, "Aleksanteri"},
                            {20, "Pitkäjärventien sivukuja 123 B 45 as 6"}}));
  TYhteisHakuSyksy2008Siirto s;
  s.SetHaku(QStringLiteral("V1=\"501\""));
  TTulosViesti tulos;
  OdotaTulos(Script, tulos);
  s.SiirraClick(nullptr);
  ASSERT_EQ(s.GetSiirtoLkm(), 1);
  // Loads the finished row back into the pupil object, so that the lengths counted below are those
  // of the transferred values and not of the card's fields.
  s.LueRivi(s.SiirtoRivi(0), nullptr);
  auto* o = static_cast<TYhteisHakuOppSyksy*>(s.Opp());
  const QString rivi = QStringList{o->Koulu, o->Luokka, o->SNimi, o->ENimet, o->KNimi, o->Hetu, o->LahiOs, o->PostiNro,
                                   o->Kunta, o->AKieli, o->Kansal, o->OKieli, o->Pohja, o->ValmPvm}
                           .join(QString());
  // Guards the test's own premise: with shorter names the list would fit without proving anything.
  // The values are joined with no separators, so the printed text alone is counted.
  ASSERT_GE(rivi.size(), 140) << rivi.toStdString();
  const QString pdf = testsupport::NewTempFolder(QStringLiteral("yhteishaku-pitka")) + QStringLiteral("lista.pdf");
  Palvelut.Kohde = PdfTiedosto;
  Palvelut.Tiedosto = pdf;
  s.TulostaClick(nullptr);
  const TAjo sanat = Aja(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  ASSERT_EQ(sanat.Koodi, 0) << sanat.Virhe.toStdString();
  const QString t = QString::fromUtf8(sanat.Ulos);
  static const QRegularExpression sivu(QStringLiteral("<page width=\"([0-9.]+)\""));
  // Captures a word's right edge and its text. The left edge is matched but not kept, and the text
  // serves the failure message.
  static const QRegularExpression sana(QStringLiteral("<word xMin=\"[0-9.]+\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  const QRegularExpressionMatch m = sivu.match(t);
  ASSERT_TRUE(m.hasMatch()) << t.toStdString();
  const double leveys = m.captured(1).toDouble();
  // Widths are in PDF points. A landscape A4 page is about 842 wide and an upright one about 595,
  // so 800 tells them apart.
  EXPECT_GT(leveys, 800) << "landscape";
  // Counts the words found. Without it, a change in the tool's output that made the pattern match
  // nothing would leave the loop empty and the test passing.
  int loydetty = 0;
  for (auto it = sana.globalMatch(t); it.hasNext();) {
    const QRegularExpressionMatch w = it.next();
    ++loydetty;
    EXPECT_LE(w.captured(1).toDouble(), leveys) << w.captured(2).toStdString();
  }
  EXPECT_GT(loydetty, 14);
  EXPECT_TRUE(t.contains(QStringLiteral(">2026-06-01<")) || t.contains(QStringLiteral("2026"))) << "the last column";
}

}  // namespace
