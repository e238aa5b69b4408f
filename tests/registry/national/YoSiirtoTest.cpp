// The matriculation results and exam-points imports against the fake
// registry server: what "IMPT" and "YTLA" carry, trial then real, and how
// the answers become the summary, the error list and the dialog's buttons.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <nlohmann/json.hpp>

#include "Utils/SafeStringList.h"
#include "controls/OptionReq.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/national/YoSiirto.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCodec.h"
#include "support/FakeRegistryYoTuonti.h"

namespace {

using namespace siirtotest;

// Splits a raw list line with the program's own field reader, so quoted values and separators are
// treated as in the real lists.
QStringList Kentat(const QByteArray& Rivi) { return TMessageList::Fields(Rivi); }

// Joins the fields with a bar because task points such as 1;2;3 contain semicolons themselves. The
// field borders stay visible, and an extra or missing field fails the comparison.
QStringList Yhteenveto(const TRawStringList& Lista) {
  QStringList r;
  for (int32_t i = 0; i < Lista.Count(); ++i) r << Kentat(Lista.Get(i)).join(QLatin1Char('|'));
  return r;
}

// The state of the dialog's buttons after a run.
struct TNapit {
  bool Virheet = false;
  bool Tallenna = false;
  bool Tulosta = false;
};

// Copies the states as plain values, so they can be compared after the dialog has closed and its
// buttons have changed. The order must follow the fields of TNapit, since they are filled by
// position.
TNapit Napit(const TCustomSiirtoForm& d) { return {d.Virheet->Enabled(), d.Tallenna->Enabled(), d.Tulosta->Enabled()}; }

// Answers the question of saving despite errors.
void VastaaTallennus(TInteractionScript& Script, bool Kylla) {
  // Kylla is captured by value, because the function runs later, when the question comes up and
  // VastaaTallennus() has already returned.
  Script.ExpectModal(QStringLiteral("Tallennetaanko?"), [Kylla](TCustomForm& f) {
    // The cast to a reference throws if another kind of form comes up under this title, so a wrong
    // dialog is not answered by accident.
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    EXPECT_EQ(d.Viesti->Text(), QStringLiteral("Tallennetaanko tiedot virheistä huolimatta?"));
    (Kylla ? d.Yes : d.No)->Click();
    return d.ModalResult();
  });
}

// Records the text of the next saved message.
void OdotaTallennettu(TInteractionScript& Script, QString& Teksti) {
  // Teksti is captured by reference and written when the message appears. The caller's string must
  // therefore outlive the dialog, which is why the tests declare it outside their lambdas.
  Script.ExpectModal(QStringLiteral("Tallennettu"), [&Teksti](TCustomForm& f) {
    auto& d = dynamic_cast<TOptionRequForm&>(f);
    Teksti = d.Viesti->Text();
    d.Ok->Click();
    return d.ModalResult();
  });
}

// The print services that also note the font size of the second row's
// first cell.
class TKorostusPalvelut : public TSiirtoPalvelut {
 public:
  bool EsikatseleViestiLista(TTulostusTaulu& Taulu) override {
    // The font is read before the base class takes over, while the table is in hand. A table
    // without a main grid or without a cell at row 1, column 1 leaves Koko as it was.
    if (TTulostusCell* c = Taulu.MainGrid() ? Taulu.MainGrid()->FindCell(1, 1, 0) : nullptr) Koko = c->Font()->Size();
    return TSiirtoPalvelut::EsikatseleViestiLista(Taulu);
  }
  // Stays 0 if no such cell was seen, which the check for 8 points then catches.
  int Koko = 0;
};

// The fixture for both imports. Answers are set per request name and separately for trial and
// real, so a test can tell from the result which of the two was used. The requests are kept in
// order and read back with Yo().Pyynnot().
class YoSiirtoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeRegistryYoTuonti(FServer); }
  void TearDown() override {
    // EXPECT lets the base class's TearDown() run even when a queued dialog was left unused.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  TFakeYoTuonti& Yo() { return FServer.State<TFakeYoTuonti>(); }
  // Writes the bytes exactly as given, with no conversion of line ends or letters, since the tests
  // compare what was sent byte for byte. The file is closed when f goes out of scope, so it is
  // complete before the import opens it.
  QString Tiedosto(const QByteArray& Data, const char* Nimi = "tulokset.txt") {
    const QString t = testsupport::NewTempFolder(QStringLiteral("yo")) + QString::fromLatin1(Nimi);
    QFile f(t);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Data);
    return t;
  }
  // One student with the given results.
  static QByteArray Opiskelija(const char* Sukunimi, const char* Etunimi, const QByteArray& Arvosanat) {
    // Builds the JSON by joining text, with no escaping. Names must therefore hold no quotes or
    // backslashes, and Arvosanat must already be a list of objects parted by commas.
    return QByteArray(R"({"lastname":")") + Sukunimi + R"(","firstname":")" + Etunimi + R"(","grades":[)" + Arvosanat +
           "]}";
  }
  static QByteArray Arvosana(int Numero, const char* Aine, const QByteArray& Lisa = "") {
    // Grade, points and task points are fixed, so each expected row ends in E|80|1,2,3. Lisa goes
    // in before the closing brace and must start with its own comma.
    return QByteArray(R"({"candidateNumber":)") + QByteArray::number(Numero) + R"(,"subject":")" + Aine +
           R"(","grade":"E","score":"80","subScores":"1,2,3")" + Lisa + "}";
  }

  TInteractionScript Script;
  TSiirtoPalvelut Palvelut;
};

// ---------------------------------------------------------------------------
// Results

TEST_F(YoSiirtoTest, ResultsGoAsTextTrialThenRealOnce) {
  // Windows-1252 lines with LF only: they go joined with CR LF.
  const QString t = Tiedosto("A;1001;M\xE4kel\xE4\nB;1002;Virtanen\n");
  // The trial answer has three grades and the real one has one. That difference shows which answer
  // the summary holds: three rows after Siirra, one after the save.
  Yo().SetVastaus("IMPT", true,
                  "{\"success\":[" +
                      Opiskelija("Virtanen", "Ville",
                                 Arvosana(1001, "A") + "," + Arvosana(1001, "M") + "," + Arvosana(1001, "BI")) +
                      "]}");
  Yo().SetVastaus("IMPT", false, "{\"success\":[" + Opiskelija("Virtanen", "Ville", Arvosana(1001, "A")) + "]}");
  TYOArvosanaSiirto s;
  s.SetFileName(t);
  s.SetCaption(QStringLiteral("Ylioppilastutkinnon arvosanojen tiedonsiirto"));
  EXPECT_EQ(s.GetOhje(), QStringLiteral("Ylioppilastutkinnon arvosanojen tiedonsiirto"));
  TNapit napit;
  QString tallennettu;
  int pyyntojaTallennuksenJalkeen = 0;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    d.Siirra->Click();
    napit = Napit(d);
    // The trial fills the summary but must not count as saved.
    EXPECT_FALSE(s.Tallennettu());
    EXPECT_EQ(Yhteenveto(s.TulostusLista()), QStringList({QStringLiteral("Virtanen Ville|1001|A|E|80|1,2,3"),
                                                          QStringLiteral("Virtanen Ville|1001|M|E|80|1,2,3"),
                                                          QStringLiteral("Virtanen Ville|1001|BI|E|80|1,2,3")}));
    // Queued once although the button is pressed twice. A message from the second press would have
    // no expectation waiting for it.
    OdotaTallennettu(Script, tallennettu);
    d.Tallenna->Click();
    // Taken between the two presses. Comparing it with the final count of two shows that the
    // second press sent nothing.
    pyyntojaTallennuksenJalkeen = static_cast<int>(Yo().Pyynnot("IMPT").size());
    // The second save does nothing.
    d.Tallenna->Click();
  });
  EXPECT_FALSE(napit.Virheet);
  EXPECT_TRUE(napit.Tallenna);
  EXPECT_TRUE(napit.Tulosta);
  // The count is of pupils and not of grades.
  EXPECT_EQ(tallennettu, QStringLiteral("1 kortti tallennettu"));
  EXPECT_TRUE(s.Tallennettu());
  const auto pyynnot = Yo().Pyynnot("IMPT");
  ASSERT_EQ(pyynnot.size(), 2u);
  EXPECT_EQ(pyyntojaTallennuksenJalkeen, 2);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(pyynnot[i].Ehja);
    EXPECT_EQ(pyynnot[i].Laji, 1);
    EXPECT_EQ(pyynnot[i].Kokeilu, i == 0);
    // The bytes E4 have become the letter ä, the line ends CR LF, and the file's last line end is
    // gone. The real request carries the same text as the trial.
    EXPECT_EQ(fakeserver::DecodeText(pyynnot[i].Data), QStringLiteral("A;1001;Mäkelä\r\nB;1002;Virtanen"));
  }
  // The summary as printed: the columns and the rows in order.
  s.Tulosta();
  ASSERT_EQ(Palvelut.Listat.size(), 1u);
  // The heading, the time it was made and the columns.
  EXPECT_TRUE(Palvelut.Listat[0].Otsikko.startsWith(QStringLiteral("Yhteenveto|")));
  // The time of printing stands between the heading and the columns, so the title is checked from
  // its two ends.
  EXPECT_TRUE(Palvelut.Listat[0].Otsikko.endsWith(
      QStringLiteral("|Opiskelija|Kokelasnumero|Koe|Arvosana|Koepisteet|Tehtäväpisteet")));
  // One row and not three: the real answer has replaced the trial's summary.
  ASSERT_EQ(Palvelut.Listat[0].Rivit.size(), 1u);
  EXPECT_EQ(Palvelut.Listat[0].Rivit[0].join(QLatin1Char('|')), QStringLiteral("Virtanen Ville|1001|A|E|80|1,2,3"));
}

TEST_F(YoSiirtoTest, AChangedCandidateNumberAddsANoticeRow) {
  const QString notice = QStringLiteral(
      "Opiskelijan kokelasnumero (1234) eroaa tiedoston kokelasnumerosta (5678). Kokelasnumero "
      "päivitetään riville.");
  // The old number matters only when it is there, is not zero and differs from the file's number.
  // 1234 against 5678 gives a notice, while 0, an equal 5678 and a missing value give none.
  struct {
    const char* Nimi;
    QByteArray Lisa;
    bool Ilmoitus;
  } const tapaukset[] = {
      {"different", R"(,"oldCandidateNumber":1234)", true},
      {"zero", R"(,"oldCandidateNumber":0)", false},
      {"equal", R"(,"oldCandidateNumber":5678)", false},
      {"absent", "", false},
  };
  for (const auto& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    // Two grades, so that the place of the notice can be seen: directly after the grade it belongs
    // to, at row 1, with the next grade moved to row 2.
    const QByteArray vastaus = "{\"success\":[" +
                               Opiskelija("Mäkelä", "Anna", Arvosana(5678, "EA", c.Lisa) + "," + Arvosana(5678, "M")) +
                               "]}";
    const auto j = nlohmann::ordered_json::parse(vastaus.toStdString());
    TYOArvosanaSiirto s;
    // The reader is called directly on the parsed list, with no dialog or server. It returns the
    // number of pupils, here 1, although two grades were read.
    EXPECT_EQ(s.LueOnnistuneet(&j["success"]), 1);
    QStringList odotus = {QStringLiteral("Mäkelä Anna|5678|EA|E|80|1,2,3")};
    if (c.Ilmoitus) odotus << notice;
    odotus << QStringLiteral("Mäkelä Anna|5678|M|E|80|1,2,3");
    EXPECT_EQ(Yhteenveto(s.TulostusLista()), odotus);
    // Holds row indexes from 0 in the summary. Without a notice the list must be empty, so that no
    // ordinary row is printed highlighted.
    EXPECT_EQ(s.TulostusHighLightRivit(), c.Ilmoitus ? TIntegerArray{1} : TIntegerArray{});
  }
  // Printed, the notice spans the row: one cell, the rows around it intact.
  const QString t = Tiedosto("x\n");
  Yo().SetVastaus(
      "IMPT", true,
      "{\"success\":[" + Opiskelija("Mäkelä", "Anna", Arvosana(5678, "EA", R"(,"oldCandidateNumber":1234)")) + "]}");
  TYOArvosanaSiirto s;
  s.SetFileName(t);
  // Created after the fixture's own print services and used in their place while it lives: the
  // printed list is found in korostus.
  TKorostusPalvelut korostus;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    d.Siirra->Click();
    d.Tulosta->Click();
  });
  ASSERT_EQ(korostus.Listat.size(), 1u);
  ASSERT_EQ(korostus.Listat[0].Rivit.size(), 2u);
  // The row has a single field, the whole notice, while the grade row before it keeps its columns.
  EXPECT_EQ(korostus.Listat[0].Rivit[1], QStringList{notice});
  EXPECT_EQ(korostus.Koko, 8) << "the notice in the highlight font of 8 points";
}

TEST_F(YoSiirtoTest, ResultAnswersThatLeaveNothingToSave) {
  struct {
    const char* Nimi;
    QByteArray Vastaus;
    QStringList Virheet;
  } const tapaukset[] = {
      {"empty success", R"({"success":[]})", {}},
      {"no success", R"({})", {}},
      {"errors only",
       R"({"success":[],"errors":[{"header":"Kokelasta ei löytynyt","identifier":"1003"},)"
       R"({"header":"Tuntematon aine","identifier":"ZZ"}]})",
       {QStringLiteral("Kokelasta ei löytynyt|1003"), QStringLiteral("Tuntematon aine|ZZ")}},
      {"a list", R"([{"success":[]}])", {}},
      {"no JSON", "success", {}},
  };
  const QString t = Tiedosto("A;1\n");
  for (const auto& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    // The answer is set before Tyhjenna(), which clears the recorded requests and leaves the
    // answers in place. Each case can then expect exactly one request.
    Yo().SetVastaus("IMPT", true, c.Vastaus);
    Yo().Tyhjenna();
    TYOArvosanaSiirto s;
    s.SetFileName(t);
    TNapit napit;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      d.Siirra->Click();
      napit = Napit(d);
      // Nothing to save: no real request.
      s.Save(QString(), false);
    });
    // The error button follows the error rows alone. An answer that is a list or no JSON at all
    // gives neither rows nor errors, so all three buttons stay off.
    EXPECT_EQ(napit.Virheet, !c.Virheet.isEmpty());
    EXPECT_FALSE(napit.Tallenna);
    EXPECT_FALSE(napit.Tulosta);
    EXPECT_EQ(s.TulostusLista().Count(), 0);
    EXPECT_EQ(Virheet(s), c.Virheet);
    if (!c.Virheet.isEmpty()) {
      EXPECT_EQ(s.VirheLista()->MainHeader(), QStringLiteral("Yhteenveto"));
      EXPECT_EQ(s.VirheLista()->Headers(), QStringList({QStringLiteral("Ilmoitus"), QStringLiteral("Tieto")}));
    }
    const auto pyynnot = Yo().Pyynnot("IMPT");
    ASSERT_EQ(pyynnot.size(), 1u);
    EXPECT_TRUE(pyynnot[0].Kokeilu);
  }
}

TEST_F(YoSiirtoTest, ErrorRowsAskBeforeTheRealImport) {
  const QString t = Tiedosto("A;1\n");
  Yo().SetVastaus("IMPT", true,
                  "{\"success\":[" + Opiskelija("Virtanen", "Ville", Arvosana(1001, "A")) +
                      R"(],"errors":[{"header":"Kokelasta ei löytynyt","identifier":"1003"}]})");
  // Both replies to the question are tried on the same trial answer, which has one good row and
  // one error: Siirra enables both buttons, and the save has to ask first.
  for (const bool kylla : {false, true}) {
    SCOPED_TRACE(kylla);
    Yo().Tyhjenna();
    TYOArvosanaSiirto s;
    s.SetFileName(t);
    QString tallennettu;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      d.Siirra->Click();
      EXPECT_TRUE(d.Virheet->Enabled());
      EXPECT_TRUE(d.Tallenna->Enabled());
      VastaaTallennus(Script, kylla);
      // The message comes after the question, and just for a yes. Queuing it for a no as well
      // would leave it unused, and TearDown() would report it.
      if (kylla) OdotaTallennettu(Script, tallennettu);
      d.Tallenna->Click();
    });
    const auto pyynnot = Yo().Pyynnot("IMPT");
    // A no stops before the real request, so the trial stays the sole one. The ASSERT also makes
    // it right to read index 1 below.
    ASSERT_EQ(pyynnot.size(), kylla ? 2u : 1u);
    if (kylla) {
      EXPECT_FALSE(pyynnot[1].Kokeilu);
    }
    EXPECT_EQ(s.Tallennettu(), kylla);
  }
}

TEST_F(YoSiirtoTest, AMissingResultsFileIsToldAndSendsNoLines) {
  TYOArvosanaSiirto s;
  // The folder is new and nothing is written to it, so the file cannot exist.
  s.SetFileName(testsupport::NewTempFolder(QStringLiteral("yo-puuttuu")) + QStringLiteral("ei.txt"));
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    Script.ExpectModal(QStringLiteral("Virhe"), [](TCustomForm& f) {
      auto& o = dynamic_cast<TOptionRequForm&>(f);
      // The full path changes from run to run, so the message is checked by its beginning and its
      // end.
      EXPECT_TRUE(o.Viesti->Text().startsWith(QStringLiteral("Tiedostoa ")));
      EXPECT_TRUE(o.Viesti->Text().endsWith(QStringLiteral("ei.txt ei löydy!!")));
      o.Ok->Click();
      return o.ModalResult();
    });
    d.Siirra->Click();
  });
  const auto pyynnot = Yo().Pyynnot("IMPT");
  ASSERT_EQ(pyynnot.size(), 1u);
  // After the message the trial request still goes out, but with no data. A change that stops the
  // run at the missing file would have to change the count above as well.
  EXPECT_TRUE(pyynnot[0].Data.isEmpty());
}

// ---------------------------------------------------------------------------
// Exam points

TEST_F(YoSiirtoTest, PointsGoAsBytesTrialThenRealOnce) {
  // Bytes that are no valid UTF-8 go as they are; only a leading mark goes.
  const QByteArray tiedot = "{\"koe\":\"EA\",\"x\":\"\xE4\"}\r\n";
  // Three bytes, EF BB BF, stand before the data in the file and must be gone from both requests.
  // The lone E4 further on must survive, which it would not if the data were read as text and
  // written again.
  const QString t = Tiedosto("\xEF\xBB\xBF" + tiedot, "pisteet.json");
  // Three forms of the name: given, absent and empty. The last two give the same four-field row,
  // so an empty name must not leave an empty first field.
  Yo().SetVastaus(
      "YTLA", true,
      R"({"statusCode":200,"payload":{"koe":"EA","osa":"2","koulunumero":1234,"results":[)"
      R"({"kokelas":"Virtanen Ville","kokelasnumero":1001,"tehtavapisteet":"1;2;3"},)"
      R"({"kokelasnumero":1002,"tehtavapisteet":"4;5;6"},{"kokelas":"","kokelasnumero":1003,"tehtavapisteet":"7"}]}})");
  // This answer is no JSON, and yet the save succeeds and tells of 3 results. The count therefore
  // comes from the trial's rows.
  Yo().SetVastaus("YTLA", false, "ignored");
  TYoKoePisteetSiirto s;
  s.SetFileName(t);
  EXPECT_EQ(s.GetOhje(), QStringLiteral("Ylioppilastutkinnon alustavien tehtäväpisteiden tiedonsiirto"));
  EXPECT_EQ(s.VirheLista()->MainHeader(), QStringLiteral("Virhe tiedonsiirrossa"));
  TNapit napit;
  QString tallennettu;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    d.Siirra->Click();
    napit = Napit(d);
    OdotaTallennettu(Script, tallennettu);
    d.Tallenna->Click();
    d.Tallenna->Click();
    d.Tulosta->Click();
  });
  EXPECT_FALSE(napit.Virheet);
  EXPECT_TRUE(napit.Tallenna);
  EXPECT_TRUE(napit.Tulosta);
  // Rows of five fields with the name, four without.
  EXPECT_EQ(Yhteenveto(s.TulostusLista()),
            QStringList({QStringLiteral("Virtanen Ville|1001|EA|2|1;2;3"), QStringLiteral("1002|EA|2|4;5;6"),
                         QStringLiteral("1003|EA|2|7")}));
  EXPECT_EQ(s.KouluNumero(), 1234);
  EXPECT_EQ(tallennettu, QStringLiteral("Alustavat tehtäväkohtaiset arvosanat tallennettu. (3 kpl)"));
  const auto pyynnot = Yo().Pyynnot("YTLA");
  ASSERT_EQ(pyynnot.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(pyynnot[i].Ehja);
    EXPECT_EQ(pyynnot[i].Kokeilu, i == 0);
    // The data is the same in the trial and the real request, its closing CR LF included; the line
    // ends are not rewritten as they are for the results.
    EXPECT_EQ(pyynnot[i].Data, tiedot);
  }
  ASSERT_EQ(Palvelut.Listat.size(), 1u);
  EXPECT_TRUE(Palvelut.Listat[0].Otsikko.startsWith(QStringLiteral("Yhteenveto|")));
  EXPECT_TRUE(Palvelut.Listat[0].Otsikko.endsWith(QStringLiteral("|Opiskelija|Kokelasnumero|Koe|Osa|Tehtäväpisteet")));
  EXPECT_EQ(Palvelut.Listat[0].Rivit.size(), 3u);
}

TEST_F(YoSiirtoTest, PointAnswersWithoutResults) {
  const QString selkar =
      QStringLiteral("Yhtään opiskelijaa ei löytynyt kokeelle (EA) tai koululle YTL:n koulunumerolla (1234)");
  // The error code chooses the message, with the exam and the school number filled in from the
  // payload. Status 410 wins over the code: CORRUPTED_JSON_FILE then gives the message about the
  // old server. An unknown code is shown as it is, and an answer without a code or payload gives
  // the general message.
  struct {
    const char* Nimi;
    QByteArray Vastaus;
    QStringList Virheet;
    // The heading of the error list: one text for lines that were not recognised and another for a
    // transfer that failed.
    const char* Otsikko;
  } const tapaukset[] = {
      {"two unrecognised lines",
       R"({"statusCode":200,"payload":{"koe":"EA","osa":"1","koulunumero":1234,"results":[],"errors":[)"
       R"({"kokelasnumero":11,"tehtavapisteet":"1"},{"kokelas":"Outo","kokelasnumero":12,"tehtavapisteet":"2"}]}})",
       {QStringLiteral("11|EA|1|1"), QStringLiteral("Outo|12|EA|1|2")},
       "Seuraavia tiedoston rivejä ei tunnistettu"},
      {"no students in the registry",
       R"({"statusCode":400,"payload":{"errorCode":"NO_STUDENTS_FOUND_FROM_SELKAR","koe":"EA","koulunumero":1234}})",
       {selkar},
       "Virhe tiedonsiirrossa"},
      {"school number",
       R"({"statusCode":400,"payload":{"errorCode":"YTL_KOULUNUMERO_NOT_FOUND","koulunumero":77}})",
       {QStringLiteral("Koulun tietojen YTL:n koulunumero ei vastaa tiedoston koulunumeroa (77)")},
       "Virhe tiedonsiirrossa"},
      {"corrupted",
       R"({"statusCode":400,"payload":{"errorCode":"CORRUPTED_JSON_FILE"}})",
       {QStringLiteral("Virheellinen tiedostomuoto")},
       "Virhe tiedonsiirrossa"},
      {"no students in the file",
       R"({"statusCode":400,"payload":{"errorCode":"NO_STUDENTS_FOUND_FROM_FILE"}})",
       {QStringLiteral("Tiedosto ei sisältänyt yhtään opiskelijaa")},
       "Virhe tiedonsiirrossa"},
      {"other code",
       R"({"statusCode":500,"payload":{"errorCode":"DB_DOWN"}})",
       {QStringLiteral("DB_DOWN")},
       "Virhe tiedonsiirrossa"},
      {"old server",
       R"({"statusCode":410,"payload":{"errorCode":"CORRUPTED_JSON_FILE"}})",
       {QStringLiteral("Selkarin palvelinosan versio on liian vanha!")},
       "Virhe tiedonsiirrossa"},
      {"no code", R"({"statusCode":500,"payload":{}})", {QStringLiteral("Tuntematon virhe")}, "Virhe tiedonsiirrossa"},
      {"no payload", R"({"statusCode":200})", {QStringLiteral("Tuntematon virhe")}, "Virhe tiedonsiirrossa"},
      {"no JSON", "Internal error", {QStringLiteral("Tuntematon virhe")}, "Virhe tiedonsiirrossa"},
  };
  // The contents do not matter here, since the fake server gives the answer that was set.
  const QString t = Tiedosto("{}", "pisteet.json");
  for (const auto& c : tapaukset) {
    SCOPED_TRACE(c.Nimi);
    Yo().SetVastaus("YTLA", true, c.Vastaus);
    Yo().Tyhjenna();
    TYoKoePisteetSiirto s;
    s.SetFileName(t);
    TNapit napit;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      d.Siirra->Click();
      napit = Napit(d);
      s.Save(QString(), false);
    });
    // Unlike the results import, an answer that cannot be read also gives an error row here, so
    // the error button is on in every case of the table.
    EXPECT_TRUE(napit.Virheet);
    EXPECT_FALSE(napit.Tallenna);
    EXPECT_FALSE(napit.Tulosta);
    EXPECT_EQ(Virheet(s), c.Virheet);
    EXPECT_EQ(s.VirheLista()->MainHeader(), QString::fromUtf8(c.Otsikko));
    // The save above had nothing to send but asked nothing either: only
    // the trial went.
    EXPECT_EQ(Yo().Pyynnot("YTLA").size(), 1u);
  }
}

TEST_F(YoSiirtoTest, UnrecognisedPointLinesAskBeforeTheRealTransfer) {
  const QString t = Tiedosto("{}", "pisteet.json");
  // One recognised line and one that is not. The first makes saving possible and the second makes
  // the dialog ask before it.
  Yo().SetVastaus("YTLA", true,
                  R"({"statusCode":200,"payload":{"koe":"EA","osa":"1","koulunumero":1,"results":[)"
                  R"({"kokelasnumero":1,"tehtavapisteet":"1"}],"errors":[{"kokelasnumero":2,"tehtavapisteet":"2"}]}})");
  for (const bool kylla : {false, true}) {
    SCOPED_TRACE(kylla);
    Yo().Tyhjenna();
    TYoKoePisteetSiirto s;
    s.SetFileName(t);
    QString tallennettu;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      d.Siirra->Click();
      // Queued after the trial and before the save, since the question belongs to the save. The
      // saved message follows it after a yes.
      VastaaTallennus(Script, kylla);
      if (kylla) OdotaTallennettu(Script, tallennettu);
      d.Tallenna->Click();
    });
    const auto pyynnot = Yo().Pyynnot("YTLA");
    // A no leaves the trial as the sole request; a yes adds the real one, which is checked by its
    // flag below.
    ASSERT_EQ(pyynnot.size(), kylla ? 2u : 1u);
    if (kylla) {
      EXPECT_FALSE(pyynnot[1].Kokeilu);
    }
  }
}

}  // namespace
