// The Statistics Finland person files against the fake registry server:
// rows byte for byte against rows built by hand from the column tables in
// both modes, the enrolment codes by each source, the checks that refuse a
// student, the saved file and the check list's lettered columns.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <tuple>
#include <vector>

#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "print/SivutusTestSupport.h"
#include "Utils/utils.h"
#include "record/kortti.h"
#include "registry/grades/OhjelmanCachet.h"
#include "registry/national/SiirtoTestSupport.h"
#include "registry/national/stat.h"
#include "session/ConnectionVariables.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeDemoLomakkeet.h"
#include "support/FakeDemoOpsi.h"
#include "support/FakeRegistryOpinnot.h"

namespace {

using namespace siirtotest;
using fakekansalliset::Hetu;
using fakekansalliset::Linkki;
using fakekansalliset::Luku;
using fakeserver::FakeMulti;
using fakeserver::FakePvm;
using fakeserver::Int32Le;
using TKentat = std::map<int32_t, QByteArray>;

// The support decisions' register (student link, kind link, dates) and the
// kind of special support (8).
void TukiRekisterit(TFakeCardStore& s) {
  // The decisions are searched with conditions such as K2^V1=501 and K10^N20=8, which go through a
  // link to a field of another card. The fake server can follow them when it knows that field 2
  // leads to the student register and field 10 to the register of kinds.
  s.SetLink(QStringLiteral("tuki"), 2, QStringLiteral("opphenk"));
  s.SetLink(QStringLiteral("tuki"), 10, QStringLiteral("tukilajit"));
  // Fields 12, 26 and 642 are compared with %D dates in the same search: 12 must lie before the
  // turn of the year, and 26 or 642 at or after it. Declaring them as date fields lets the fake
  // server compare them as dates.
  s.SetDateField(QStringLiteral("tuki"), 12);
  s.SetDateField(QStringLiteral("tuki"), 26);
  s.SetDateField(QStringLiteral("tuki"), 642);
  // Field 20 holds the kind's code that the search looks at, and 8 is one of the three it accepts
  // (4, 8 and 10). Card 1 is therefore the accepted kind; SpecialSupportByTheDecisions adds card 2
  // with code 5 as the one that must not count.
  s.Put(QStringLiteral("tukilajit"), 1, {{2, "Erityinen tuki"}, {20, Luku(8)}});
}

// The Åland statistics mode of the session, put back when the scope ends.
class TAhvenanmaaTila {
 public:
  // The old value is read in the initialiser, before the body changes the flag. The job asks for
  // the mode itself, so this scope has to be created before the job whose column count or rows are
  // tested.
  explicit TAhvenanmaaTila(bool Paalla) : FVanha(ServerFacts().SrvFeatureBit1) {
    UpdateServerFacts([Paalla](TServerFacts& f) { f.SrvFeatureBit1 = Paalla; });
  }
  // Puts back the saved value rather than plain false, so a scope can be opened in the middle of a
  // test or inside another one without changing what the surrounding code sees afterwards.
  ~TAhvenanmaaTila() {
    UpdateServerFacts([v = FVanha](TServerFacts& f) { f.SrvFeatureBit1 = v; });
  }
  // A copy would put the flag back a second time, at the end of its own life, and could undo a
  // change made in between. Copying is therefore ruled out.
  TAhvenanmaaTila(const TAhvenanmaaTila&) = delete;
  TAhvenanmaaTila& operator=(const TAhvenanmaaTila&) = delete;

 private:
  bool FVanha;
};

// The job with its enrolment reading opened up for the tables of cases.
class TKoeLukio : public TTKLukioHenkSiirto {
 public:
  struct TKirjoilla {
    int32_t Kevat;
    int32_t Syksy;
  };
  // Runs the enrolment step by itself, without the dialog or the search. The members that a normal
  // run would fill are set by hand, and the card has to be read into FRekKortti before
  // HaeKirjoillaolo looks at its fields. Error lines stay in the job, where the test fetches them
  // with Virheet.
  TKirjoilla Kirjoilla(int32_t Kortti, TKirjoillaHakuTapa Tapa, const QString& Lukuvuosi = QString()) {
    FKortti = Kortti;
    FKirjoillaHaku = Tapa;
    // With the default argument the school year is a null string. The attendance table then has no
    // year to match, which is the case the end of EnrolmentCodesByEachSource relies on.
    FLukuvuosi = Lukuvuosi;
    FRekKortti->Read(Kortti);
    HaeKirjoillaolo(false);
    return {FKirjKevat, FKirjSyksy};
  }
  // Returns the two interruption periods followed by the home country, the municipality code and
  // the municipality's name. HomeAndInterruptions calls it for two cards on the same job, so
  // HaeKotiTiedot has to replace the home values left by the previous card.
  QStringList Keskeytykset(int32_t Kortti) {
    FKortti = Kortti;
    FRekKortti->Read(Kortti);
    HaeKotiTiedot();
    return {FTilapKesk1, FTilapKesk2, FKotimaa, FKotikunta, FKotikuntaNimi};
  }
};

// The base of the test groups below. It gives them a fake server with the transfer registers, a
// fixed clock and a script of expected dialogs. A test stores its cards, opens the job's dialog
// through the script and then compares the rows and the error lines that the job has kept.
class TilastoSiirtoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override {
    // The example registers go in first, because the next step changes one field of a card they
    // contain. The subclasses with study records install those before calling this method.
    InstallFakeDemoKansalliset(FServer);
    // The school year of the attendance rows, written with blanks.
    FServer.State<TFakeCardStore>().PutField(QStringLiteral("KoulunTiedot"), 1, 100, "2025 - 2026");
  }
  void TearDown() override {
    // An expected message or file dialog that did not appear would otherwise pass unnoticed.
    // Checking the script here, before the session is taken down, covers the tests that do not
    // check it themselves.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // Stores the card whole. The case loops write the same number again and again, and a field
  // erased for one case must not remain from the case before, so they depend on Put replacing the
  // card instead of adding to it.
  void Kortti(int32_t Nro, const TKentat& Kentat) { Store().Put(QStringLiteral("OppHenk"), Nro, Kentat); }

  // An upper secondary student with every field the file reads, valid;
  // present on 20.1. and 20.9. of 2025 in the attendance table.
  static TKentat Lukiolainen(TKentat Muutokset = {}) {
    TKentat k = fakekansalliset::Lukiolainen();
    // A null value, written QByteArray() in the cases, removes the field from the card; another
    // value replaces the default or adds a field. An empty but non-null array would not take the
    // erase branch and would be stored as an empty field.
    for (const auto& [n, v] : Muutokset) {
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    return k;
  }

  // Runs the job over the given cards (the register window's search) with
  // the enrolment source Kirjoilla (-1 leaves the default).
  void AjaLukio(TTKLukioHenkSiirto& s, const QString& Kortit, int Kirjoilla = -1) {
    // The caption and the register window's search are given before the dialog opens, as the
    // window that starts the job would do. The search is a list of card numbers, for example
    // V1="201;202".
    s.SetCaption(QStringLiteral("Lukiot"));
    s.SetOrigHaku(QStringLiteral("V1=\"") + Kortit + QStringLiteral("\""), 0, 0);
    TTulosViesti tulos;
    // The callback runs while the dialog is open. The result message is announced to the script
    // before the click, because the transfer runs inside Click and shows its message before Click
    // returns.
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      // The group's rows are, from 0: the workday table, the attendance table and the two
      // enrolment fields on the card. Leaving the index alone tests the dialog's own default,
      // which is 1 in the upper secondary file.
      if (Kirjoilla >= 0) s.KirjoillaGrp()->SetItemIndex(Kirjoilla);
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
    });
  }

  testsupport::TGlobalPrinterScope Kirjoitin;
  TLukuvuosiTalteen Lukuvuosi;
  // The clock stands at 15 June 2026, 9:36 in the morning (0.4 of a day). June comes before the
  // turn in August, so the files cover the year 2025, and the proposed file names end in 15062026.
  TSiirtoKello Kello{EncodeDate(2026, 6, 15) + 0.4};
  TInteractionScript Script;
  TSiirtoPalvelut Palvelut;
};

// A Statistics Finland row of the upper secondary file built by hand.
QString LukioRivi(std::initializer_list<std::pair<int, QString>> Muut) {
  // Sarakkeet places each text at its 1-based start column in a blank row of 101 characters. The
  // columns from 84 to 92 (gender, language, municipality and citizenship) stay blank, since a
  // valid identity code makes them unnecessary in the Finnish file.
  QString r = Sarakkeet(101, {{1, QStringLiteral("01234")},
                              {6, QStringLiteral("1")},
                              {7, QStringLiteral("1")},
                              {8, QStringLiteral("fi")},
                              {10, QStringLiteral("837")},
                              {13, QStringLiteral("120304A1235")},
                              {24, QStringLiteral("Lahtinen")},
                              {54, QStringLiteral("Lotta")},
                              {93, QStringLiteral("2023")},
                              {97, QStringLiteral("2")},  // begun on 15 August: autumn
                              {98, QStringLiteral("1")},
                              {99, QStringLiteral("1")},
                              {100, QStringLiteral("1")}});
  // The replacement overwrites as many characters as the new text has, so the row keeps its
  // length. A shorter text has to bring its own blanks: "Ola  " is needed to cover "Lotta", or the
  // last two letters would remain.
  for (const auto& [sarake, teksti] : Muut) r.replace(sarake - 1, teksti.size(), teksti);
  return r;
}

// Two students go through one run. The first has a valid identity code and the plain row; the
// second has none and so shows the personal columns, the cutting of long names and the other
// branch of the start and attendance columns.
TEST_F(TilastoSiirtoTest, StatisticsFinlandRowsFollowTheColumnTable) {
  // The expected row leaves the personal columns blank, which holds only for a code with a correct
  // check character. If this example code stopped being valid, the test should stop here and not
  // in a puzzling row comparison.
  ASSERT_TRUE(CheckHetu(QStringLiteral("120304A1235"), false, false));
  Kortti(201, Lukiolainen());
  // No identity code: the personal columns are read; a long surname is
  // cut, accented O letters lose their accent but Ö stays; started on
  // 1 September; the first attendance row is this school year (spring 3
  // becomes 0 without an error) and autumn status 5 is absent (2).
  Kortti(202, Lukiolainen({{2, "Òhman-Öberg-Lóngfellow-Rautavaara"},
                           {3, "Óla"},
                           {5, QByteArray()},
                           {6, Luku(1)},
                           {43, Linkki(2)},
                           {60, Linkki(2)},
                           {50, Linkki(1)},
                           {174, Luku(2)},
                           {234, Luku(2)},
                           {257, FakePvm(2023, 9, 1)},
                           {163, QByteArray()},
                           {1690, FakeMulti({"2025 - 2026"})},
                           {1691, FakeMulti({Luku(5)})},
                           {1692, FakeMulti({Luku(4)})}}));
  TTKLukioHenkSiirto s;
  EXPECT_EQ(s.SarakeCount(), 17);
  AjaLukio(s, QStringLiteral("201;202"));
  EXPECT_EQ(Virheet(s), QStringList());
  const QStringList rivit = Rivit(s);
  ASSERT_EQ(rivit.size(), 2);
  // Sorted by surname: "Lahtinen" before "Òhman".
  EXPECT_EQ(rivit[0], LukioRivi({}));
  // The texts run over several columns. "22" fills 6 and 7 from fields 174 and 234. "1sv091246"
  // fills 84 to 92: gender 1, language sv, municipality 091 and citizenship 246. "202" fills 97 to
  // 99: an autumn start, spring 0 and autumn 2. The surname of 33 letters is cut to the 30 that
  // fit before column 54.
  EXPECT_EQ(rivit[1], LukioRivi({{6, QStringLiteral("22")},
                                 {13, QStringLiteral("           ")},
                                 {24, QStringLiteral("Ohman-Öberg-Longfellow-Rautava")},
                                 {54, QStringLiteral("Ola  ")},
                                 {84, QStringLiteral("1sv091246")},
                                 {97, QStringLiteral("202")},
                                 {100, QStringLiteral("  ")}}));
  for (const QString& r : rivit) EXPECT_EQ(r.size(), 101);
  // The check list's columns.
  const std::unique_ptr<TSafeStringList> osat = s.RivinSarakkeet(1);
  // RivinSarakkeet cuts the stored row back into its fields, counted from 0: field 6 is the
  // surname and field 12 the start year. Their number must equal SarakeCount, or the check list's
  // letters would stand over the wrong data.
  ASSERT_EQ(osat->Count(), 17);
  EXPECT_EQ(osat->Get(6), QStringLiteral("Ohman-Öberg-Longfellow-Rautava"));
  EXPECT_EQ(osat->Get(12), QStringLiteral("2023"));
}

// In the Åland mode the fields are separated by ";" and not padded, so neither a width nor a cut
// applies. The test reads the column count, the rows and the split of a row while the mode is on.
TEST_F(TilastoSiirtoTest, AlandRowsHaveTwentySixColumns) {
  TAhvenanmaaTila ahvenanmaa(true);
  // A Finnish home with interruptions and the outside-student mark.
  Kortti(201, Lukiolainen({{43, Linkki(1)},
                           {60, Linkki(1)},
                           {50, Linkki(1)},
                           {52, Linkki(1)},
                           {380, "x"},
                           {315, FakeMulti({FakePvm(2025, 2, 1), FakePvm(2025, 9, 1), FakePvm(2025, 5, 1)})},
                           {316, FakeMulti({FakePvm(2025, 2, 28), FakePvm(2025, 9, 30), FakePvm(2025, 5, 31)})}}));
  // A Swedish identity number in field 1700 and a home in Sweden; a
  // surname longer than 30 characters is written whole.
  Kortti(202, Lukiolainen({{2, "Sjöberg-Lindqvist-Åkerström-Andersson"},
                           {5, QByteArray()},
                           {1700, "811218-9876"},
                           {6, Luku(1)},
                           {43, Linkki(2)},
                           {62, Linkki(2)},
                           {60, Linkki(2)},
                           {50, Linkki(2)},
                           {52, Linkki(2)}}));
  TTKLukioHenkSiirto s;
  EXPECT_EQ(s.SarakeCount(), 26);
  AjaLukio(s, QStringLiteral("201;202"));
  EXPECT_EQ(Virheet(s), QStringList());
  const QStringList rivit = Rivit(s);
  ASSERT_EQ(rivit.size(), 2);
  // The personal columns 2, fi, 837 and 246 are filled here although the identity code is valid.
  // Three interruptions are stored in the order February, September, May; the row takes the two
  // latest, newest first, so February drops out. The closing 1 comes from field 380.
  EXPECT_EQ(rivit[0], QStringLiteral("01234;1;1;fi;837;120304A1235;Lahtinen;Lotta;2;fi;837;246;2023;2;1;1;1;"
                                     "837;Tampere;246;Suomi;20250901;20250930;20250501;20250531;1"));
  // The Swedish number takes the place of the missing identity code, and the surname of 37 letters
  // is whole. Without interruptions the four date columns are empty but keep their separators, and
  // an empty field 380 gives a blank as the last column.
  EXPECT_EQ(rivit[1], QStringLiteral("01234;1;1;fi;837;811218-9876;Sjöberg-Lindqvist-Åkerström-Andersson;Lotta;1;sv;"
                                     "091;752;2023;2;1;1;1;752;Helsinki;752;Ruotsi;;;;; "));
  // A missing separator and a ";" inside a value would both shift the later columns, and either
  // changes this count.
  for (const QString& r : rivit) EXPECT_EQ(r.split(QLatin1Char(';')).size(), 26) << r.toStdString();
  EXPECT_EQ(s.RivinSarakkeet(1)->Count(), 26);
}

TEST_F(TilastoSiirtoTest, AStudentWithAnErrorGivesErrorLinesAndNoRow) {
  // Each case spoils one thing on a valid card and names the full list of error lines in their
  // order. An identity code with a wrong check character is no error by itself: it makes the
  // personal columns necessary, and the four lines of that case are about those.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    QStringList Virheet;
  } const tapaukset[] = {
      {"no form of education", {{174, QByteArray()}}, {"Lukiokoulutus-kenttä on tyhjä"}},
      {"training type 3", {{234, Luku(3)}}, {"Koulutustyyppi-kenttä on tyhjä"}},
      {"no teaching language", {{44, QByteArray()}}, {"Opetuskieli puuttuu"}},
      {"no start", {{257, QByteArray()}}, {"Ei aloituspäivää"}},
      {"start year without its term", {{257, QByteArray()}, {199, "2023"}}, {"Ei aloituspäivää"}},
      {"no attendance this year",
       {{1690, FakeMulti({"2023-2024"})}},
       {"Läsnäolotaulukon Kevät 20.1.-kenttä tyhjä vuodelta 2025", "Läsnäolotaulukon Syksy 20.9.-kenttä tyhjä vuodelta 2025"}},
      {"a bad identity code and nothing personal",
       {{5, Hetu("120304A1234")}, {6, QByteArray()}},
       {"Sukupuolta ei ole merkitty", "Äidinkieltä ei ole merkitty", "Ei kotikuntaa", "Kansalaisuutta ei ole merkitty"}},
      // A code wider than its column would shift every later column.
      {"a three-letter teaching language", {{44, Linkki(3)}}, {"Opetuskieli: arvo \"fin\" ei mahdu 2 merkin sarakkeeseen"}},
  };
  // Card 3 of the language register gets a code of three letters, one more than the two columns
  // reserved for it. It is set before the loop because just one case links to this card.
  Store().PutField(QStringLiteral("kielet"), 3, 3, "fin");
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Kortti(201, Lukiolainen(t.Muutokset));
    // The job keeps the rows and error lines of its run, so a new one per case keeps the
    // comparison free of what the earlier cases left.
    TTKLukioHenkSiirto s;
    AjaLukio(s, QStringLiteral("201"));
    QStringList odotetut;
    // A job prefixes its error lines with the student's name and card number. Adding the prefix
    // here keeps the table to the part that differs.
    for (const QString& v : t.Virheet) odotetut << QStringLiteral("Lahtinen Lotta (201): ") + v;
    EXPECT_EQ(Virheet(s), odotetut);
    EXPECT_EQ(Rivit(s), QStringList());
  }
  // The start year and term as stored give a row.
  Kortti(201, Lukiolainen({{257, QByteArray()}, {199, "2023"}, {301, Luku(2)}}));
  // Field 199 alone was refused in the table above. Together with the term in field 301 it
  // replaces the missing start date in 257: the year 2023 goes to column 93 and the term 2 to
  // column 97.
  TTKLukioHenkSiirto s;
  AjaLukio(s, QStringLiteral("201"));
  EXPECT_EQ(Rivit(s), QStringList({LukioRivi({{97, QStringLiteral("2")}})}));
}

// The missing code belongs to the school, but it is reported for both students, since the check is
// made while a student's row is built. The rows are dropped and not written with a blank code.
TEST_F(TilastoSiirtoTest, ASchoolWithoutItsCodeGivesNoRows) {
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 202, QByteArray());
  Kortti(201, Lukiolainen());
  Kortti(202, Lukiolainen({{2, "Mäki"}}));
  TTKLukioHenkSiirto s;
  AjaLukio(s, QStringLiteral("201;202"));
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Lahtinen Lotta (201): Tilastokeskuksen oppilaitoskoodi puuttuu"),
                                     QStringLiteral("Mäki Lotta (202): Tilastokeskuksen oppilaitoskoodi puuttuu")}));
  EXPECT_EQ(Rivit(s), QStringList());
  // The proposed name is the school's code, an underscore and the day as ddmmyyyy. With an empty
  // code the underscore and the date are what remains.
  EXPECT_EQ(s.TiedostoNimi(), QStringLiteral("_15062026"));
}

TEST_F(TilastoSiirtoTest, EnrolmentCodesByEachSource) {
  // This start, 1 August 2024, lies before both counting days, 20 January and 20 September 2025. A
  // row that begins on it and has no end covers them both.
  const QByteArray pvm1 = FakePvm(2024, 8, 1);
  // The codes are 1 for present, 2 for absent and 0 for not enrolled. In the workday table the row
  // in force on the day decides: status 3 from August 2024 and status 7 from 1 September 2025 give
  // 1 in spring and 2 in autumn.
  struct {
    const char* Nimi;
    TKirjoillaHakuTapa Tapa;
    TKentat Kentat;
    int32_t Kevat, Syksy;
    // Being outside the rows is an error in one case only. With a row ending on 20 December and
    // the next starting on 1 March, 20 January falls in a gap and is reported. A first row that
    // starts in August 2025 means the student had not begun, so spring is 0 without a line.
    QStringList Virheet;
  } const tapaukset[] = {
      {"card values 4 and 5", khtOletus, {{303, Luku(4)}, {304, Luku(5)}}, 1, 2, {}},
      {"card value 3 is 0 without an error", khtOletus, {{303, Luku(3)}, {304, Luku(1)}}, 0, 1, {}},
      {"empty card values", khtOletus, {}, 0, 0, {"Kirjoilla 20.1. -kenttä on tyhjä", "Kirjoilla 20.9. -kenttä on tyhjä"}},
      {"present all year", khtOtpTaulukko, {{10509, FakeMulti({Luku(3)})}, {10500, FakeMulti({pvm1})}}, 1, 1, {}},
      {"interrupted in autumn",
       khtOtpTaulukko,
       {{10509, FakeMulti({Luku(3), Luku(7)})}, {10500, FakeMulti({pvm1, FakePvm(2025, 9, 1)})}},
       1,
       2,
       {}},
      {"graduated without an end, before 20 January",
       khtOtpTaulukko,
       {{10509, FakeMulti({Luku(3), Luku(8)})}, {10500, FakeMulti({pvm1, FakePvm(2024, 12, 20)})}},
       0,
       0,
       {}},
      {"a gap around 20 January",
       khtOtpTaulukko,
       {{10509, FakeMulti({Luku(3), Luku(3)})},
        {10500, FakeMulti({pvm1, FakePvm(2025, 3, 1)})},
        {10508, FakeMulti({FakePvm(2024, 12, 20), QByteArray()})}},
       0,
       1,
       {"Opiskelijatyöpäivälaskennan taulukosta puuttuu 20.1. tieto vuodelta 2025"}},
      {"started after 20 January",
       khtOtpTaulukko,
       {{10509, FakeMulti({Luku(3)})}, {10500, FakeMulti({FakePvm(2025, 8, 10)})}},
       0,
       1,
       {}},
      {"no workday table", khtOtpTaulukko, {}, 0, 0, {"Opiskelijatyöpäivälaskennan taulukko tyhjä"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TKentat k = Lukiolainen();
    // These changes are plain additions to the valid card; the cases here have no field to erase.
    // The card's attendance table stays in place, which shows that the two other sources do not
    // fall back on it.
    for (const auto& [n, v] : t.Kentat) k[n] = v;
    Kortti(201, k);
    TKoeLukio s;
    const TKoeLukio::TKirjoilla tulos = s.Kirjoilla(201, t.Tapa);
    EXPECT_EQ(tulos.Kevat, t.Kevat);
    EXPECT_EQ(tulos.Syksy, t.Syksy);
    QStringList odotetut;
    for (const QString& v : t.Virheet) odotetut << QStringLiteral("Lahtinen Lotta (201): ") + v;
    EXPECT_EQ(Virheet(s), odotetut);
  }
  // The attendance table with an empty school year gives 0 and 0 quietly.
  Kortti(201, Lukiolainen());
  // No school year is given, so the attendance rows on the card match nothing. Reading by this
  // source must then leave both codes 0 and no error line. The sum is enough for the check, as the
  // codes are not negative.
  TKoeLukio s;
  const TKoeLukio::TKirjoilla tulos = s.Kirjoilla(201, khtLasnaTaulukko);
  EXPECT_EQ(tulos.Kevat + tulos.Syksy, 0);
  EXPECT_EQ(Virheet(s), QStringList());
}

// The same job reads two cards in turn. The first has a home in Finland and no interruptions, the
// second a home in Sweden and three interruptions, so the values that come from links must change
// with the card.
TEST_F(TilastoSiirtoTest, HomeAndInterruptions) {
  Kortti(201, Lukiolainen({{52, Linkki(1)}, {60, Linkki(1)}}));
  Kortti(202, Lukiolainen({{52, Linkki(2)},
                           {60, Linkki(2)},
                           {315, FakeMulti({FakePvm(2025, 2, 1), FakePvm(2025, 9, 1), FakePvm(2025, 5, 1)})},
                           {316, FakeMulti({FakePvm(2025, 2, 28), FakePvm(2025, 9, 30), FakePvm(2025, 5, 31)})}}));
  TKoeLukio s;
  // A period is returned as its start and end joined with ";". Without an interruption the
  // separator is still there, which keeps the number of columns in the Åland row the same.
  EXPECT_EQ(s.Keskeytykset(201), QStringList({";", ";", "246", "837", "Tampere"}));
  // The latest period comes first, then the one before it, whatever their order on the card; the
  // oldest of the three has no column. For a home abroad the country's code 752 also stands in the
  // place of the municipality code.
  EXPECT_EQ(s.Keskeytykset(202), QStringList({"20250901;20250930", "20250501;20250531", "752", "752", "Helsinki"}));
  EXPECT_EQ(Virheet(s), QStringList());
}

TEST_F(TilastoSiirtoTest, ColumnLettersAndAccentedO) {
  // The index is counted from 0 and there is no digit for zero in the letters, so the step after Z
  // is AA and not BA. Index 48 is 26 + 22, which gives A and then W; 701 is 26 + 26 * 26 - 1, the
  // last of the two-letter names.
  const std::pair<int32_t, const char*> kirjaimet[] = {{0, "A"}, {16, "Q"}, {25, "Z"}, {26, "AA"},
                                                        {48, "AW"}, {51, "AZ"}, {701, "ZZ"}};
  for (const auto& [sarake, kirjain] : kirjaimet)
    EXPECT_EQ(TTKHenkilopohj::SarakeKirjain(sarake), QString::fromLatin1(kirjain)) << sarake;
  // Ö is a letter of its own in Finnish and Swedish names and has to stay, in both cases, while
  // the accented forms of O become the plain letter.
  EXPECT_EQ(TTKHenkilopohj::KorvaaOKirjaimet(QStringLiteral("ÒÓÔÕ òóôõ Öö")), QStringLiteral("OOOO oooo Öö"));
}

// One student gives a row and the other an error, so the save asks its question first. The test
// answers it with No and then with Yes in the same open dialog, which shows that refusing leaves
// the result ready to be saved later.
TEST_F(TilastoSiirtoTest, SavingWithErrorsAsksAndProposesTheName) {
  Kortti(201, Lukiolainen({{2, "Jääskeläinen"}, {3, "Čapka"}}));
  Kortti(202, Lukiolainen({{174, QByteArray()}}));
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("tilasto-lukio"));
  const QString tiedosto = kansio + QStringLiteral("lukio.txt");
  TTKLukioHenkSiirto s;
  s.SetCaption(QStringLiteral("Lukiot"));
  s.SetOrigHaku(QStringLiteral("V1=\"201;202\""), 0, 0);
  TTulosViesti tulos;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    OdotaTulos(Script, tulos);
    d.Siirra->Click();
    // No writes nothing.
    Script.ExpectMessage(QStringLiteral("Tallennetaanko tiedosto virheistä huolimatta?"), IDNO);
    d.Tallenna->Click();
    // The script must be used up at this point, before the next expectations are added. Otherwise
    // a question that was not asked the first time could be answered by the second click.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    Script.ExpectMessage(QStringLiteral("Tallennetaanko tiedosto virheistä huolimatta?"), IDYES);
    // The first argument is the name the dialog is expected to propose, and the second is the path
    // the script answers with. The proposal can thus be checked while the file itself goes to the
    // temporary folder.
    Script.ExpectSaveFile(QStringLiteral("01234_15062026.txt"), tiedosto);
    OdotaViesti(Script, QStringLiteral("Tallennus tehty"));
    d.Tallenna->Click();
  });
  EXPECT_TRUE(tulos.Teksti.startsWith(QStringLiteral("Tiedonsiirron tuloksena on 1 rivi.")));
  // A letter that the file's character set lacks is changed to its base letter and told as
  // information, not as an error, so the student keeps the row. The ä in the surname exists in the
  // set and causes no line.
  EXPECT_EQ(Tiedot(s), QStringList({QStringLiteral("Jääskeläinen Čapka (201): Etunimet (K3): Čapka -> Capka")}));
  const std::vector<QByteArray> rivit = CrLfRivit(testsupport::ReadAll(tiedosto));
  ASSERT_EQ(rivit.size(), 1u);
  // The letters expected here have the same bytes in Latin-1 and Windows-1252, so toLatin1 gives
  // the bytes of the file. The replaced first name has five letters and exactly covers the default
  // one.
  EXPECT_EQ(rivit[0], LukioRivi({{24, QStringLiteral("Jääskeläinen")}, {54, QStringLiteral("Capka")}}).toLatin1())
      << "Windows-1252, the letter it lacks without its accent";
  // An outside decoder reads the file as a second check on the encoding. The first 40 characters
  // reach into the surname and contain its ä letters.
  EXPECT_EQ(Iconv(tiedosto, "WINDOWS-1252").left(40), LukioRivi({{24, QStringLiteral("Jääskeläinen")}}).left(40));
  // The refused save must not have left a file, and the accepted one must leave nothing beside its
  // result. Hidden files are listed as well, so a leftover temporary file would be seen.
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("lukio.txt")}));
}

// The term of the start in the saved file: the autumn term runs from
// 1 August, the spring term from January to July.
TEST_F(TilastoSiirtoTest, TheStartTermTurnsToAutumnInAugust) {
  // The days lie on both sides of the turns: 31 July gives the spring term 1 and 1 August the
  // autumn term 2, while December and January show that the calendar year's change turns it back
  // to 1.
  const struct {
    const char* Nimi;
    unsigned Vuosi, Kuukausi, Paiva;
    const char* Kausi;
  } tapaukset[] = {
      {"Aalto", 2023, 7, 31, "1"},
      {"Berg", 2023, 8, 1, "2"},
      {"Castren", 2023, 12, 15, "2"},
      {"Dahl", 2024, 1, 10, "1"},
  };
  QStringList kortit;
  QList<QByteArray> odotetut;
  int32_t nro = 201;
  for (const auto& t : tapaukset) {
    // The surnames are in alphabetical order and the card numbers rise with them. The file is
    // sorted by surname, so the rows come out in the order of the cases and can be compared by
    // index.
    Kortti(nro, Lukiolainen({{2, t.Nimi}, {257, FakePvm(t.Vuosi, t.Kuukausi, t.Paiva)}}));
    kortit << QString::number(nro++);
    // The surname is filled to the full width of 30. "Dahl" laid over the default "Lahtinen"
    // without the blanks would leave "Dahlinen" in the expected row.
    odotetut << LukioRivi({{24, QString::fromLatin1(t.Nimi).leftJustified(30)},
                           {93, QString::number(t.Vuosi)},
                           {97, QString::fromLatin1(t.Kausi)}})
                    .toLatin1();
  }
  const QString tiedosto = testsupport::NewTempFolder(QStringLiteral("tilasto-kausi")) + QStringLiteral("lukio.txt");
  TTKLukioHenkSiirto s;
  s.SetCaption(QStringLiteral("Lukiot"));
  s.SetOrigHaku(QStringLiteral("V1=\"") + kortit.join(QLatin1Char(';')) + QStringLiteral("\""), 0, 0);
  TTulosViesti tulos;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    OdotaTulos(Script, tulos);
    d.Siirra->Click();
    // No error question is expected before the file dialog, since the four students are valid. If
    // one was refused, the question would not match the script.
    Script.ExpectSaveFile(QStringLiteral("01234_15062026.txt"), tiedosto);
    OdotaViesti(Script, QStringLiteral("Tallennus tehty"));
    d.Tallenna->Click();
  });
  EXPECT_EQ(Virheet(s), QStringList());
  const std::vector<QByteArray> rivit = CrLfRivit(testsupport::ReadAll(tiedosto));
  ASSERT_EQ(rivit.size(), std::size(tapaukset));
  for (size_t i = 0; i < rivit.size(); ++i) {
    SCOPED_TRACE(tapaukset[i].Nimi);
    EXPECT_EQ(rivit[i], odotetut[static_cast<qsizetype>(i)]);
    // Index 96 is column 97, the term of the start. The whole row was compared just before; this
    // line makes a wrong term readable in the failure message.
    EXPECT_EQ(rivit[i].mid(96, 1), QByteArray(tapaukset[i].Kausi));
  }
}

// In the preview the check list begins right under its lettered header,
// at the header's left edge and in its columns.
TEST_F(TilastoSiirtoTest, TheCheckListStandsUnderItsHeader) {
  Kortti(201, Lukiolainen());
  TTKLukioHenkSiirto s;
  AjaLukio(s, QStringLiteral("201"));
  ASSERT_EQ(s.GetSiirtoLkm(), 1);
  Palvelut.Kohde = Esikatselu;
  // The measurement is handed to the script before the list is printed, because the preview opens
  // inside TulostaClick and can be measured only while it is open. The results are in alku when
  // the call returns.
  sivutustest::TPaaGridinAlku alku;
  sivutustest::MittaaEsikatselu(Script, alku);
  s.TulostaClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  // Guards the comparison that follows. If the header had not been found and both numbers were 0,
  // the list would seem to begin right under it.
  EXPECT_GT(alku.HeaderinAla, 0);
  EXPECT_EQ(alku.Top, alku.HeaderinAla);
  EXPECT_EQ(alku.Left, 500);
  EXPECT_EQ(alku.SarakeVasen, alku.HeaderSarakeVasen);
}

// The check list: one lettered column per field (A to Q), the rows split
// into them, every second row shaded; a 101-character row turns the page.
TEST_F(TilastoSiirtoTest, TheCheckListHasALetteredColumnPerField) {
  // Three students are needed for the shading: the middle one has the coloured row, with a white
  // row on either side.
  Kortti(201, Lukiolainen());
  Kortti(202, Lukiolainen({{2, "Mäki"}, {3, "Matti"}}));
  Kortti(203, Lukiolainen({{2, "Nieminen"}, {3, "Niina"}}));
  TTKLukioHenkSiirto s;
  AjaLukio(s, QStringLiteral("201;202;203"));
  ASSERT_EQ(s.GetSiirtoLkm(), 3);
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("tilasto-lista"));
  Palvelut.Kohde = PdfTiedosto;
  Palvelut.Tiedosto = kansio + QStringLiteral("lista.pdf");
  s.TulostaClick(nullptr);
  // The list turns the page to landscape on the shared printer object. A later report would come
  // out sideways if the job did not restore the setting.
  EXPECT_EQ(GlobalPrinter->GetOrientation(), vpoPortrait) << "the orientation is put back";
  // With -layout the tool keeps texts of the same height on one line, so the header letters can be
  // read as a single line. The final "-" sends the text to standard output, where teksti.Ulos
  // picks it up.
  const TAjo teksti = siirtotest::Aja(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Palvelut.Tiedosto, QStringLiteral("-")});
  ASSERT_EQ(teksti.Koodi, 0) << teksti.Virhe.toStdString();
  const QStringList rivit = QString::fromUtf8(teksti.Ulos).split(QLatin1Char('\n'));
  // The header is found as the first line with a capital Q, the last of the 17 letters; the
  // students' names contain none. The blanks between the letters depend on the column widths, so
  // they are collapsed before the comparison.
  const auto otsikko = std::find_if(rivit.begin(), rivit.end(), [](const QString& r) { return r.contains(QLatin1Char('Q')); });
  ASSERT_NE(otsikko, rivit.end()) << teksti.Ulos.toStdString();
  EXPECT_EQ(otsikko->simplified(), QStringLiteral("A B C D E F G H I J K L M N O P Q"));
  EXPECT_TRUE(QString::fromUtf8(teksti.Ulos).contains(QStringLiteral("Nieminen"))) << teksti.Ulos.toStdString();
  EXPECT_TRUE(QString::fromUtf8(teksti.Ulos).contains(QStringLiteral("120304A1235"))) << teksti.Ulos.toStdString();
  const QString kuva = kansio + QStringLiteral("lista");
  // Draws the first page at 96 dots per inch. With -singlefile the tool adds no page number to the
  // name, so the picture is found at the given path plus .png.
  ASSERT_EQ(siirtotest::Aja(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), QStringLiteral("-singlefile"), Palvelut.Tiedosto, kuva})
                .Koodi,
            0);
  const QImage sivu(kuva + QStringLiteral(".png"));
  ASSERT_FALSE(sivu.isNull());
  sivu.save(testsupport::RenderPath(QStringLiteral("tilasto-lukio-tarkistuslista.png")));
  EXPECT_GT(sivu.width(), sivu.height()) << "landscape";
  // The shaded second row: light blue, the first and third rows white.
  int varjostettuja = 0;
  for (int y = 0; y < sivu.height(); ++y)
    for (int x = 0; x < sivu.width(); x += 4) {
      // A pixel counts as shaded with blue above 245, green from 226 to 244 and red from 195 to
      // 213. White fails on green and red, and black text fails on blue. Taking one column in four
      // is enough and shortens the scan.
      const QColor c = sivu.pixelColor(x, y);
      if (c.blue() > 245 && c.green() > 225 && c.green() < 245 && c.red() > 194 && c.red() < 214) ++varjostettuja;
    }
  // The samples are four pixels apart, so this asks for a coloured area of about 2000 pixels.
  // Stray pixels at the edges of letters cannot reach it.
  EXPECT_GT(varjostettuja, 500);
}

// Code lookups go through the job's cache: each register, expression and
// card is asked once however many students share it.
TEST_F(TilastoSiirtoTest, CodeLookupsAreAskedOncePerCard) {
  // The Åland row has the most lookups, among them the names of the home municipality and country,
  // so the mode is turned on to put more codes through the cache.
  TAhvenanmaaTila ahvenanmaa(true);
  QStringList kortit;
  for (int32_t n = 1001; n < 1201; ++n) {
    // The remainders spread 200 students over two languages and three municipalities, so the same
    // code cards are needed many times over. A lookup made per student would show as a count far
    // above 1.
    Kortti(n, Lukiolainen({{2, "Oppilas" + QByteArray::number(n)},
                           {43, Linkki(1 + n % 2)},
                           {60, Linkki(1 + n % 3)},
                           {50, Linkki(1)},
                           {52, Linkki(1)}}));
    kortit << QString::number(n);
  }
  TTKLukioHenkSiirto s;
  // Requests made before the run, while the fixture and the job were set up, are not part of the
  // question and are dropped here.
  FServer.ClearRequests();
  AjaLukio(s, kortit.join(QLatin1Char(';')));
  EXPECT_EQ(Virheet(s), QStringList());
  EXPECT_EQ(s.GetSiirtoLkm(), 200);
  std::map<QString, int> kysytyt;
  for (const auto& r : FServer.RequestsFor("GETP")) {
    const auto p = fakeserver::ParseParams(r.Payload);
    // A student's own card has to be read for that student, so those requests are left out. The
    // rest are counted by register, expression and card number; the same card asked with another
    // expression is another lookup.
    if (p.TextAt(0).compare(QStringLiteral("Opphenk"), Qt::CaseInsensitive) == 0) continue;
    ++kysytyt[p.TextAt(0) + QLatin1Char('|') + p.TextAt(1) + QLatin1Char('|') + QString::number(p.IntAt(2))];
  }
  // Without this the loop after it would pass on an empty map, for instance if the requests had
  // another name. At least eight different lookups must have been seen.
  EXPECT_GE(kysytyt.size(), 8u);
  for (const auto& [avain, lkm] : kysytyt) EXPECT_EQ(lkm, 1) << avain.toStdString();
}

// "Kaikki, jotka kirjoilla 20.9." searches by the enrolment source chosen;
// "Rekisteriruutuun haetut" takes the register window's search.
TEST_F(TilastoSiirtoTest, TheSearchLineFollowsTheChoices) {
  // The three students are made so that one source finds one of them: 201 has a row for 2025-2026
  // in the attendance table, 202 has the enrolment field 304, and 203 has a workday row from
  // August 2024 to 30 November 2025, in force on 20 September.
  Kortti(201, Lukiolainen({{1690, FakeMulti({"2024-2025", "2025-2026"})}}));
  Kortti(202, Lukiolainen({{1690, FakeMulti({"2023-2024", "2024-2025"})}, {304, Luku(1)}}));
  Kortti(203, Lukiolainen({{1690, QByteArray()},
                           {10509, FakeMulti({Luku(3), Luku(1)})},
                           {10500, FakeMulti({FakePvm(2024, 8, 1), FakePvm(2025, 12, 1)})},
                           {10508, FakeMulti({FakePvm(2025, 11, 30), QByteArray()})}}));
  // Haettavat 1 builds a search from the chosen source, and Kirjoilla selects it. With Haettavat 0
  // the register window's search goes to the server unchanged although a source is chosen; that
  // choice then affects the reading of the codes and not who is found.
  struct {
    int Haettavat;
    int Kirjoilla;
    const char* Rivi;
    std::vector<int32_t> Kortit;
  } const tapaukset[] = {
      // The demo's own upper secondary students are present too.
      {1,
       1,
       "K1=%B0% AND K1690=V4^K100 AND (N1691=1 OR N1691=2 OR N1691=4 OR N1691=5)",
       {fakekansalliset::kEkaLukiolainen, fakekansalliset::kEkaLukiolainen + 1, 201}},
      {1, 0,
       "K1=%B0% AND K10500=<%D20.09.2025% AND (K10508=\"\" OR K10508>=%D20.09.2025%) AND "
       "(N10509=3 OR N10509=4 OR N10509=7 OR N10509=8)",
       {203}},
      {1, 2, "K1=%B0% AND (N304=1 OR N304=2)", {202}},
      {0, 1, "V1=\"203;202\"", {202, 203}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Rivi);
    TTKLukioHenkSiirto s;
    // The same register search is given in the cases that should ignore it too. If it leaked into
    // the built line, the comparison of the search text would show it.
    s.SetOrigHaku(QStringLiteral("V1=\"203;202\""), 0, 0);
    FServer.ClearRequests();
    TTulosViesti tulos;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      s.HaettavatGrp()->SetItemIndex(t.Haettavat);
      s.KirjoillaGrp()->SetItemIndex(t.Kirjoilla);
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
    });
    const auto haut = FServer.RequestsFor("HAE ");
    // One search is expected for the transfer. The first text of the request is the register and
    // the second the search line, which is what the table compares.
    ASSERT_EQ(haut.size(), 1u);
    EXPECT_EQ(fakeserver::ParseParams(haut[0].Payload).TextAt(1), QString::fromUtf8(t.Rivi));
    // The demo's other students (other registers' examples, numbered below
    // the transfer students) may be enrolled too; the cards of the cases
    // decide.
    std::vector<int32_t> kortit;
    for (const auto& o : s.Lista())
      if (o.Numero >= fakekansalliset::kEnsimmainen) kortit.push_back(o.Numero);
    // The comparison is about who was found and not about the job's own order, so the numbers are
    // sorted first.
    std::sort(kortit.begin(), kortit.end());
    EXPECT_EQ(kortit, t.Kortit);
  }
}

// The dialog is checked by its values and positions and then by a picture of it. Nothing is
// transferred, so the script needs no expected message.
TEST_F(TilastoSiirtoTest, TheDialogOffersTheStudentsAndTheEnrolmentSource) {
  TTKLukioHenkSiirto s;
  s.SetCaption(QStringLiteral("Lukiot"));
  QImage kuva;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    ASSERT_NE(s.HaettavatGrp(), nullptr);
    ASSERT_NE(s.KirjoillaGrp(), nullptr);
    EXPECT_EQ(s.HaettavatGrp()->Caption(), QStringLiteral("Tiedonsiirtoon haettavat opiskelijat"));
    EXPECT_EQ(s.HaettavatGrp()->ItemIndex(), 0);
    EXPECT_EQ(s.KirjoillaGrp()->Caption(), QStringLiteral("Läsnäolotiedot kirjattu"));
    EXPECT_EQ(s.KirjoillaGrp()->ItemIndex(), 1);
    EXPECT_EQ(s.KirjoillaGrp()->Items()->Count(), 3);
    EXPECT_EQ(s.HaettavatGrp()->BoundsRect(), TRect(8, 8, 353, 62));
    EXPECT_EQ(s.KirjoillaGrp()->BoundsRect(), TRect(8, 70, 353, 145));
    // The second group ends at 145 and the window continues 75 below it. The button's top edge, 84
    // + 75 = 159, then lies under the group instead of behind it.
    EXPECT_EQ(d.ClientHeight(), 145 + 75);
    EXPECT_EQ(d.Siirra->Top(), 84 + 75) << "the buttons stay below the groups";
    // The picture has to be taken inside the callback, while the dialog exists; the pixel checks
    // can wait until it has closed.
    kuva = d.Widget()->grab().toImage();
    kuva.save(testsupport::RenderPath(QStringLiteral("tilasto-lukio-dialogi.png")));
  });
  // A failed ASSERT inside the callback leaves the callback but not the test. The picture may then
  // be missing, and reading its pixels would tell nothing.
  ASSERT_FALSE(kuva.isNull());
  // Dark caption text on each group's upper edge, nothing dark between the
  // groups.
  auto tumma = [&kuva](int Y0, int Y1) {
    // Looks for one pixel with lightness below 100 of 255 in the band from Y0 up to but not
    // including Y1. The horizontal range from 16 to 199 covers the start of the captions and
    // leaves out the groups' left border at 8.
    for (int y = Y0; y < Y1; ++y)
      for (int x = 16; x < 200; ++x)
        if (kuva.pixelColor(x, y).lightness() < 100) return true;
    return false;
  };
  EXPECT_TRUE(tumma(8, 16));
  EXPECT_TRUE(tumma(70, 78));
  // The first group ends at 62 and the second begins at 70. Dark pixels in between would mean that
  // a caption or a frame is drawn outside its group.
  EXPECT_FALSE(tumma(63, 69));
}

// The polytechnic files: the student file with its credits and the
// graduates' file with credits by statistics type, both ";"-separated.
class AmkTilastoTest : public TilastoSiirtoTest {
 protected:
  // The study records and curricula first; the transfers' search last.
  void AsennaPalvelimelle() override {
    InstallFakeRegistryOpinnot(FServer);
    TilastoSiirtoTest::AsennaPalvelimelle();
  }
  void SetUp() override {
    // The base session has to be up first, because the server connection is used for the caches at
    // the end and the cards below change registers that it installed.
    TilastoSiirtoTest::SetUp();
    TFakeCardStore& s = Store();
    // Course types counted in the credit statistics, with polytechnic
    // statistics types 2, 0 and 7; the curriculum of courses 41 to 44.
    const std::pair<int32_t, int32_t> tyypit[] = {{12, 2}, {13, 0}, {14, 7}};
    // Field 12 puts the type into the credit statistics and field 31 holds its polytechnic
    // statistics type. The three types give one that has a column of its own and two, 0 and 7,
    // that have none in the graduates' file.
    for (const auto& [tyyppi, stat] : tyypit)
      s.Put(QStringLiteral("KurType"), tyyppi, {{2, "Amk"}, {12, "1"}, {31, Luku(stat)}});
    const std::pair<int32_t, int32_t> kurssit[] = {{41, 12}, {42, 12}, {43, 13}, {44, 14}};
    // Courses 41 and 42 share the type counted in a column, 43 has statistics type 0 and 44 has 7.
    // Course 45 is in the curriculum below but gets no type here.
    for (const auto& [kurssi, tyyppi] : kurssit)
      s.Put(QStringLiteral("Kurssit"), kurssi, {{2, "Amk-kurssi"}, {7, Int32Le(tyyppi)}});
    // A curriculum node is four 16-bit numbers in little-endian order, 8 bytes in all. The first
    // is the node's own number, the second points back to the node above it, the third to the next
    // node on the same level, and the fourth from a node to the first one below it.
    auto solmu = [](int32_t K, int32_t E, int32_t V, int32_t L) {
      return fakeserver::Int16Le(K) + fakeserver::Int16Le(E) + fakeserver::Int16Le(V) + fakeserver::Int16Le(L);
    };
    // Node 1 leads to 41, and 41 to 45 follow one another, with 1 named as the node above each.
    // The 0 as the third number of 45 ends the chain. Numbers and links have to agree, as the
    // broken definitions in a later test show.
    s.Put(QStringLiteral("Opsi"), 50,
          {{100, solmu(1, 0, 0, 41) + solmu(41, 1, 42, 0) + solmu(42, 1, 43, 0) + solmu(43, 1, 44, 0) + solmu(44, 1, 45, 0) +
                   solmu(45, 1, 0, 0)},
           {101, Int32Le(0)}});
    // Funding codes as the statistics write them; the previous school with
    // its municipality and kind.
    s.PutField(QStringLiteral("rahoitus"), 11, 2, "1");
    // The previous school leads on to a municipality and a school kind, so its links must be
    // declared as well as filled. The Åland row writes the names and codes found through them.
    s.Put(QStringLiteral("koulut"), 2, {{2, "Demolukio"}, {18, Linkki(1)}, {27, Linkki(1)}, {202, "01235"}});
    s.SetLink(QStringLiteral("koulut"), 18, QStringLiteral("kunnat"));
    s.SetLink(QStringLiteral("koulut"), 27, QStringLiteral("koulutyypit"));
    s.Put(QStringLiteral("koulutyypit"), 1, {{3, "11"}, {10, "lukio"}});
    // The cache is created and filled before the two scopes make it the one in use, since the jobs
    // look for study records and grades through the scopes.
    FCachet = std::make_unique<TOhjelmanCachet>(FTalk.get(), &FKannat);
    FCachet->Luo();
    FCachetScope = std::make_unique<TOhjelmanCachetScope>(*FCachet);
    FArvosanaScope = std::make_unique<TArvosanaCacheScope>(*FCachet);
  }
  void TearDown() override {
    // Taken down in the opposite order: the scopes refer to the cache, and the cache was given the
    // session's connection. Left to the destructors, this would happen only after the base class
    // had closed the session.
    FArvosanaScope.reset();
    FCachetScope.reset();
    FCachet.reset();
    TilastoSiirtoTest::TearDown();
  }
  // A polytechnic student with every field the files read, valid; present
  // by the workday table since September 2023.
  static TKentat AmkOpiskelija(TKentat Muutokset = {}) {
    TKentat k = {{2, "Aalto"},
                 {3, "Anni"},
                 {5, Hetu("120304A1235")},
                 {6, Luku(2)},
                 {43, Linkki(1)},
                 {44, Linkki(1)},
                 {50, Linkki(1)},
                 {60, Linkki(1)},
                 {201, FakePvm(2023, 9, 1)},
                 {10509, FakeMulti({Luku(3)})},
                 {10500, FakeMulti({FakePvm(2023, 9, 1)})},
                 {2102, "kyllä"},
                 {225, Linkki(1)},
                 {229, Linkki(1)},
                 {228, Linkki(1)},
                 {234, Luku(1)},
                 {267, "240"},
                 {1690, FakeMulti({"2024-2025", "2025-2026"})},
                 {1691, FakeMulti({Luku(1), Luku(4)})},
                 {1692, FakeMulti({Luku(1), Luku(2)})},
                 {259, FakePvm(2023, 9, 1)},
                 {550, Linkki(11)},
                 {10624, "123456"},
                 {1000, Int32Le(50)}};
    // The same rule as in the upper secondary helper: a null value removes the field, and another
    // value replaces or adds it.
    for (const auto& [n, v] : Muutokset) {
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    return k;
  }
  // Study records: course, date and study weeks (1.5 credits each), grade 8.
  void Suoritukset(int32_t Nro, const std::vector<std::tuple<int32_t, QByteArray, int32_t>>& Rivit) {
    // The records go in as a single card keyed by course number, so a course can appear once, and
    // calling this again for a student replaces the earlier records.
    TKentat s;
    for (const auto& [kurssi, pvm, viikot] : Rivit) {
      int y = 0, m = 0, p = 0;
      // The raw date is taken apart because Suoritus wants year, month and day separately. The
      // year is passed twice, first for the record and then in its date, and the 5 is the grade
      // card whose grade is 8.
      DecodeDate(PvmRawToDate(pvm, true), y, m, p);
      s[kurssi] = fakedemoopsi::Suoritus(y, 5, y, m, p, viikot, 0);
    }
    Store().Put(QStringLiteral("OppSuor"), Nro, s);
  }
  // Runs a job over the given cards, answering its dialog.
  void AjaAmk(TTKHenkilopohj& s, const QString& Kortit) {
    // Takes the common base class, so the student file and the graduates' file can be run through
    // the same dialog steps.
    s.SetCaption(QStringLiteral("Ammattikorkeakoulut"));
    s.SetOrigHaku(QStringLiteral("V1=\"") + Kortit + QStringLiteral("\""), 0, 0);
    TTulosViesti tulos;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
    });
  }
  // The student row's 30 columns with the given 1-based columns replaced.
  static QString AmkRivi(std::initializer_list<std::pair<int, const char*>> Muut = {}) {
    // The defaults match AmkOpiskelija together with the three study records that most of the
    // tests store. Columns 18 to 20 are the credits: 2 weeks give 003 twice, and 14 weeks in all
    // give 021. Without study records those three have to be replaced with 000.
    QStringList c = {"01234", "123", "1234",     "12345", "1",   "fi",       "837", "120304A1235", "Aalto", "Anni",
                     "2",     "fi",  "837",      "246",   "20230901", "1",   "1",   "003",         "003",   "021",
                     "3",     "1",   "240",      "20230901", "",   "2",     "1",   "1",           "",      "123456"};
    for (const auto& [sarake, teksti] : Muut) c[sarake - 1] = QString::fromUtf8(teksti);
    return c.join(QLatin1Char(';'));
  }

  std::unique_ptr<TOhjelmanCachet> FCachet;
  std::unique_ptr<TOhjelmanCachetScope> FCachetScope;
  std::unique_ptr<TArvosanaCacheScope> FArvosanaScope;
};

// Credits: 2 weeks in the autumn of 2025, 2 in the spring of 2026 and 10
// in 2024 (3, 3 and 21 in all), three digits with leading zeros.
TEST_F(AmkTilastoTest, StudentRowsFollowTheColumnTable) {
  // The cases follow the fallbacks. A faulty identity code is cut to its first six digits. An
  // education code that is not 6 characters long gives way to the qualification's, and the column
  // stays empty without an error if neither fits. An empty field 201 gives way to 200, while the
  // still earlier date in 257 is ignored.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    // An initializer_list does not own its elements. Here the braces initialise the array
    // directly, so the lists live as long as the table; the same entries put into a vector would
    // be left pointing at arrays that are gone.
    std::initializer_list<std::pair<int, const char*>> Sarakkeet;
  } const tapaukset[] = {
      {"every column", {}, {}},
      {"a bad identity code keeps its date of birth", {{5, Hetu("120304A1234")}}, {{8, "120304"}}},
      {"an education code of 5 characters gives the qualification's",
       {{10624, "12345"}, {226, Linkki(1)}},
       {{30, "351101"}}},
      {"neither code of 6 characters", {{10624, "12345"}, {226, Linkki(2)}}, {{30, ""}}},
      {"the kindergarten-teacher qualification by its card", {{10625, Linkki(1)}}, {{26, "1"}}},
      {"no special support", {{2102, "ei"}}, {{28, "2"}}},
      {"training type 1 needs no programme", {{228, QByteArray()}}, {{3, ""}}},
      {"the start from field 200 when 201 is empty",
       {{201, QByteArray()}, {200, FakePvm(2022, 1, 10)}, {257, FakePvm(2021, 1, 10)}},
       {{15, "20220110"}}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Kortti(401, AmkOpiskelija(t.Muutokset));
    // The records are stored anew for each case and total 14 weeks, or 21 credits. Course 43 from
    // May 2024 lies outside the two terms, so it shows up in the total alone.
    Suoritukset(401, {{41, FakePvm(2025, 10, 1), 2}, {42, FakePvm(2026, 3, 1), 2}, {43, FakePvm(2024, 5, 1), 10}});
    TTKAmkHenkSiirto s;
    AjaAmk(s, QStringLiteral("401"));
    EXPECT_EQ(Virheet(s), QStringList());
    const QStringList rivit = Rivit(s);
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0], AmkRivi(t.Sarakkeet));
    EXPECT_EQ(s.RivinSarakkeet(0)->Count(), 30);
  }
}

TEST_F(AmkTilastoTest, StudentsWithAnErrorGiveNoRow) {
  // The checks on the programme code depend on the training type: type 1 may leave it out, as the
  // column test shows, while type 3 needs a code and refuses one of 3 characters. A refused
  // student gives error lines and no partial row.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    QStringList Virheet;
  } const tapaukset[] = {
      {"a degree title of 2 characters", {{225, Linkki(2)}}, {"Tutkintonimikkeen koodi on virheellinen"}},
      {"training type 3 with a programme code of 3 characters",
       {{234, Luku(3)}, {228, Linkki(2)}},
       {"Koulutusohjelman koodi on virheellinen"}},
      {"training type 3 without a programme code", {{234, Luku(3)}, {228, QByteArray()}}, {"Koulutusohjelmakoodi puuttuu"}},
      {"no start", {{201, QByteArray()}}, {"Ei aloituspäivää"}},
      {"no gender", {{6, QByteArray()}}, {"Sukupuolta ei ole merkitty"}},
      // 822 weeks in all are 1233 credits: three digits would write "233".
      {"credits that do not fit three digits",
       {},
       {"Opintopisteet yhteensä: arvo \"1233\" ei mahdu 3 merkin sarakkeeseen"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Kortti(401, AmkOpiskelija(t.Muutokset));
    // The case is recognised by the beginning of its name, so renaming it would quietly take its
    // credits away. With 818 weeks for course 43 the sum is 822, and 822 * 1.5 = 1233 has four
    // digits.
    const bool paljon = QString::fromUtf8(t.Nimi).startsWith(QStringLiteral("credits"));
    Suoritukset(401, {{41, FakePvm(2025, 10, 1), 2}, {42, FakePvm(2026, 3, 1), 2}, {43, FakePvm(2024, 5, 1), paljon ? 818 : 10}});
    TTKAmkHenkSiirto s;
    AjaAmk(s, QStringLiteral("401"));
    QStringList odotetut;
    for (const QString& v : t.Virheet) odotetut << QStringLiteral("Aalto Anni (401): ") + v;
    EXPECT_EQ(Virheet(s), odotetut);
    EXPECT_EQ(Rivit(s), QStringList());
  }
}

// A student whose personal curriculum cannot be read is left out with a
// line of its own; the students after it still get their rows.
TEST_F(AmkTilastoTest, AStudentWithABrokenCurriculumIsLeftOutOfTheRun) {
  auto solmu = [](int32_t K, int32_t E, int32_t V, int32_t L) {
    return fakeserver::Int16Le(K) + fakeserver::Int16Le(E) + fakeserver::Int16Le(V) + fakeserver::Int16Le(L);
  };
  // The definition begins with the length of the structure in bytes, followed by 8-byte nodes and
  // two closing numbers. Three bytes cannot hold even the length; a length of 3 ends inside a
  // node; in the last case the length fits two nodes, but 41 names 2 as the node above it although
  // it hangs from 1.
  struct {
    const char* Nimi;
    // The byte strings are given with their length, because a zero byte in the middle would
    // otherwise end them early.
    QByteArray Maaritys;
  } const tapaukset[] = {
      {"a definition of 3 bytes", QByteArray("\x01\x02\x03", 3)},
      {"a structure ending inside a record", Int32Le(3) + QByteArray("\x01\x00\x00", 3) + Int32Le(1) + Int32Le(0)},
      {"a child that names another parent", Int32Le(16) + solmu(1, 0, 0, 41) + solmu(41, 2, 0, 0) + Int32Le(1) + Int32Le(0)},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    Kortti(401, AmkOpiskelija({{2, "Berg"}, {1001, t.Maaritys}}));
    Kortti(402, AmkOpiskelija());
    Suoritukset(401, {{41, FakePvm(2025, 10, 1), 2}});
    // The intact student has the same three records as in the column test, so the expected row is
    // the plain default. Anything carried over from the broken student, such as a curriculum or
    // credits, would show in it.
    Suoritukset(402, {{41, FakePvm(2025, 10, 1), 2}, {42, FakePvm(2026, 3, 1), 2}, {43, FakePvm(2024, 5, 1), 10}});
    TTKAmkHenkSiirto s;
    AjaAmk(s, QStringLiteral("401;402"));
    // The failure is told as one line for the student, not as a stop of the whole run. The exact
    // list also shows that the broken card causes no further errors after it.
    EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Berg Anni (401): Opetussuunnitelma on virheellinen")}));
    const QStringList rivit = Rivit(s);
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0], AmkRivi());
  }
}

// The Åland office gets 19 more columns: class, home, interruptions, the
// end of studies, the foreign number, the previous school and the basic
// education; a degree title of 2 characters is written as it is.
TEST_F(AmkTilastoTest, AlandRowsHaveFortyNineColumns) {
  // No study records are stored in this test, so the three credit columns hold 000. The
  // 2-character degree title of card 2, an error in the Finnish file, is written as it is in this
  // mode.
  TAhvenanmaaTila ahvenanmaa(true);
  Kortti(401, AmkOpiskelija({{225, Linkki(2)},
                             {8, Luku(fakekansalliset::kLuokka9A)},
                             {52, Linkki(1)},
                             {311, FakePvm(2025, 3, 1)},
                             {313, Linkki(1)},
                             {1700, "811218-9876"},
                             {265, Linkki(2)},
                             {210, Linkki(1)}}));
  // Graduated: the end classification 1 and no interruption.
  Kortti(402, AmkOpiskelija({{2, "Berg"},
                             {8, Luku(fakekansalliset::kLuokka9A)},
                             {52, Linkki(2)},
                             {60, Linkki(2)},
                             {203, FakePvm(2026, 5, 29)}}));
  TTKAmkHenkSiirto s;
  EXPECT_EQ(s.SarakeCount(), 49);
  AjaAmk(s, QStringLiteral("401;402"));
  EXPECT_EQ(Virheet(s), QStringList());
  const QStringList rivit = Rivit(s);
  ASSERT_EQ(rivit.size(), 2);
  // After the 30 common columns come the class, the home, four empty interruption dates, and then
  // 2 with the date and reason code 3 of the ended studies. The foreign number, the previous
  // school with its municipality and kind, and the basic education fill the rest.
  EXPECT_EQ(rivit[0], AmkRivi({{2, "12"}, {18, "000"}, {19, "000"}, {20, "000"}}) +
                          QStringLiteral(";9A;837;Tampere;246;Suomi;;;;;2;20250301;3;811218-9876;"
                                         "Demolukio;Tampere;11;lukio;1;Perusopetus"));
  EXPECT_EQ(rivit[1], AmkRivi({{9, "Berg"}, {13, "091"}, {18, "000"}, {19, "000"}, {20, "000"}}) +
                          QStringLiteral(";9A;752;Helsinki;752;Ruotsi;;;;;1;;;;;"));
  EXPECT_EQ(rivit[0].split(QLatin1Char(';')).size(), 49);
  EXPECT_EQ(s.RivinSarakkeet(0)->Count(), 49);
  // The index is counted from 0, so 48 is the last of the 49 columns and the letters must have
  // gone past Z.
  EXPECT_EQ(s.SarakeOtsikot()->Get(48), QStringLiteral("AW"));
}

// A reason code beginning with 6 is refused in the Åland row.
TEST_F(AmkTilastoTest, AnAlandInterruptionNeedsAReasonFromOneToFive) {
  TAhvenanmaaTila ahvenanmaa(true);
  // The studies ended on 1 March 2025 and the reason card 2 has a code outside 1 to 5. The date
  // itself is good, so the reason is the only error expected.
  Kortti(401, AmkOpiskelija({{8, Luku(fakekansalliset::kLuokka9A)}, {52, Linkki(1)}, {311, FakePvm(2025, 3, 1)},
                             {313, Linkki(2)}}));
  TTKAmkHenkSiirto s;
  AjaAmk(s, QStringLiteral("401"));
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Aalto Anni (401): Keskeyttämisen syy puuttuu tai on virheellinen")}));
  EXPECT_EQ(Rivit(s), QStringList());
}

// Graduates: credits by the course type's polytechnic statistics type
// (type 0 and 7 are written nowhere), the terms counted up to the school
// year that began in 2025 (the file is made in 2026), the identity code
// unmasked.
TEST_F(AmkTilastoTest, GraduateRowsCountCreditsByStatisticsType) {
  // 2 + 3 weeks of statistics type 2 (7.5 credits), 10 of type 0, 2 of type 7.
  Kortti(401, AmkOpiskelija({{5, Hetu("120304A1234")}, {203, FakePvm(2026, 5, 29)}}));
  // The type 2 records add up to 5 weeks, or 7.5 credits, and are written rounded as 8. The 10
  // weeks of type 0 would be 15 credits; that number appears nowhere in the expected row, nor is
  // it added to the sum.
  Suoritukset(401, {{41, FakePvm(2025, 10, 1), 2}, {42, FakePvm(2026, 3, 1), 3}, {43, FakePvm(2024, 5, 1), 10},
                    {44, FakePvm(2026, 4, 1), 2}});
  Kortti(402, AmkOpiskelija({{2, "Berg"}}));
  TTKAmkPaattaneet s;
  EXPECT_EQ(s.SarakeCount(), 31);
  EXPECT_FALSE(s.GetOhje().isEmpty());
  AjaAmk(s, QStringLiteral("401;402"));
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Berg Anni (402): Tutkinnon suorittamispäivämäärä puuttuu")}));
  const QStringList rivit = Rivit(s);
  ASSERT_EQ(rivit.size(), 1);
  // The identity code keeps its wrong check character, while the student file cuts such a code to
  // the date of birth. The completion date follows the start as column 16, and the number of
  // credits appears both under its type and as the sum.
  EXPECT_EQ(rivit[0], QStringLiteral("01234;123;1234;12345;1;fi;837;120304A1234;Aalto;Anni;2;fi;837;246;20230901;"
                                     "20260529;0;8;0;0;0;0;8;3;0;240;20230901;2;1;;123456"));
  EXPECT_EQ(rivit[0].split(QLatin1Char(';')).size(), 31);
  {
    // The scope is opened after the first job has been checked and closes with the block. The
    // study records stored for card 401 are still there, so the credits repeat; the card is
    // rewritten with a valid code, a home and the mark in field 380.
    TAhvenanmaaTila ahvenanmaa(true);
    Kortti(401, AmkOpiskelija({{203, FakePvm(2026, 5, 29)}, {52, Linkki(1)}, {380, "x"}}));
    TTKAmkPaattaneet a;
    EXPECT_EQ(a.SarakeCount(), 40);
    AjaAmk(a, QStringLiteral("401"));
    EXPECT_EQ(Virheet(a), QStringList());
    ASSERT_EQ(Rivit(a).size(), 1);
    // The first 31 columns are built as in the Finnish mode. Nine more follow: the home in four
    // columns, four empty interruption dates and the mark, which makes 40.
    EXPECT_EQ(Rivit(a)[0], QStringLiteral("01234;123;1234;12345;1;fi;837;120304A1235;Aalto;Anni;2;fi;837;246;20230901;"
                                          "20260529;0;8;0;0;0;0;8;3;0;240;20230901;2;1;;123456;"
                                          "837;Tampere;246;Suomi;;;;;1"));
    EXPECT_EQ(a.RivinSarakkeet(0)->Count(), 40);
  }
}

// The Åland check list: 49 lettered columns, A to AW, on a landscape page.
TEST_F(AmkTilastoTest, TheAlandCheckListHasFortyNineLetteredColumns) {
  TAhvenanmaaTila ahvenanmaa(true);
  // Every column filled: the widest row the file makes.
  const TKentat taysi = {{8, Luku(fakekansalliset::kLuokka9A)},
                         {52, Linkki(1)},
                         {311, FakePvm(2025, 3, 1)},
                         {313, Linkki(1)},
                         {1700, "811218-9876"},
                         {265, Linkki(2)},
                         {210, Linkki(1)},
                         {315, FakeMulti({FakePvm(2025, 2, 1), FakePvm(2025, 9, 1)})},
                         {316, FakeMulti({FakePvm(2025, 2, 28), FakePvm(2025, 9, 30)})}};
  Kortti(401, AmkOpiskelija(taysi));
  // The second student has the same filled fields under another name, so the list has two rows of
  // full width.
  TKentat berg = taysi;
  berg[2] = "Berg";
  Kortti(402, AmkOpiskelija(berg));
  TTKAmkHenkSiirto s;
  AjaAmk(s, QStringLiteral("401;402"));
  ASSERT_EQ(s.GetSiirtoLkm(), 2);
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("tilasto-amk"));
  Palvelut.Kohde = PdfTiedosto;
  Palvelut.Tiedosto = kansio + QStringLiteral("lista.pdf");
  s.TulostaClick(nullptr);
  const TAjo teksti = siirtotest::Aja(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Palvelut.Tiedosto, QStringLiteral("-")});
  ASSERT_EQ(teksti.Koodi, 0) << teksti.Virhe.toStdString();
  QStringList kirjaimet;
  for (int i = 0; i < 49; ++i) kirjaimet << TTKHenkilopohj::SarakeKirjain(i);
  // The lettered header lines of the pages, left to right.
  QStringList otsikot;
  // Matches a line made up of nothing but one- or two-letter capital groups separated by single
  // blanks. The rows of the list contain digits and small letters and are passed over.
  static const QRegularExpression kirjainRivi(QStringLiteral("^[A-Z]{1,2}( [A-Z]{1,2})*$"));
  for (const QString& r : QString::fromUtf8(teksti.Ulos).split(QLatin1Char('\n')))
    if (kirjainRivi.match(r.simplified()).hasMatch()) otsikot << r.simplified();
  // The headers found on the pages are joined in page order and must give A to AW once, without a
  // gap or a repeat. This shows that the columns continue from one page to the next.
  EXPECT_EQ(otsikot.join(QLatin1Char(' ')), kirjaimet.join(QLatin1Char(' '))) << teksti.Ulos.toStdString();
  EXPECT_TRUE(QString::fromUtf8(teksti.Ulos).contains(QStringLiteral("Perusopetus"))) << "the last column is on the page";
  const QString kuva = kansio + QStringLiteral("lista");
  ASSERT_EQ(siirtotest::Aja(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("96"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), QStringLiteral("-singlefile"), Palvelut.Tiedosto, kuva})
                .Koodi,
            0);
  const QImage sivu(kuva + QStringLiteral(".png"));
  ASSERT_FALSE(sivu.isNull());
  sivu.save(testsupport::RenderPath(QStringLiteral("tilasto-amk-tarkistuslista.png")));
  EXPECT_GT(sivu.width(), sivu.height()) << "landscape";
  const TAjo tiedot = siirtotest::Aja(QStringLiteral("pdfinfo"), {Palvelut.Tiedosto});
  // The page count is read from the tool's text output. The match is required before its number is
  // used, since a failed call would otherwise count as zero pages.
  const QRegularExpressionMatch sivuja = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(tiedot.Ulos));
  ASSERT_TRUE(sivuja.hasMatch()) << tiedot.Ulos.toStdString();
  EXPECT_GE(sivuja.captured(1).toInt(), 2) << "the columns that do not fit go on over pages to the right";
}

// The apprenticeship file: fixed-width rows of 169 characters with extra
// rows for a second funding and a second title or competence area.
class OppisopTilastoTest : public AmkTilastoTest {
 protected:
  void SetUp() override {
    // The polytechnic setup runs first, because several lines here change or extend cards of the
    // registers that are already in place, and the study records are read through the caches it
    // creates.
    AmkTilastoTest::SetUp();
    TFakeCardStore& s = Store();
    s.PutField(QStringLiteral("KoulunTiedot"), 1, 220, "0123456-7");
    s.PutField(QStringLiteral("tutkinnot"), 1, 3, "351101");
    // The qualification carries a link to a degree title. It is used when the student's own field
    // 225 is empty, and card 3's code 45678 differs from the default title so that the row shows
    // which of the two was taken.
    s.PutField(QStringLiteral("tutkinnot"), 1, 33, Linkki(3));
    s.SetLink(QStringLiteral("tutkinnot"), 33, QStringLiteral("tutknimike"));
    // Field 60 marks this as a further qualification. For such a qualification the title and
    // competence-area columns stay blank even if the student's card has links to them.
    s.Put(QStringLiteral("tutkinnot"), 3, {{2, "Lisäkoulutus"}, {3, "458101"}, {60, "1"}});
    s.PutField(QStringLiteral("tutknimike"), 3, 3, "45678");
    s.Put(QStringLiteral("osaamalat"), 1, {{2, "Sähköasennus"}, {3, "1234"}});
    s.Put(QStringLiteral("osaamalat"), 2, {{2, "Automaatio"}, {3, "2345"}});
    s.Put(QStringLiteral("tyossaopp"), 1, {{2, "Sähkö Oy"}, {5, "1234567-8"}});
    // Codes 4 and 7 are allowed and serve the tests with two fundings. Code 12, on card 22, is the
    // one that this file refuses.
    const std::pair<int32_t, const char*> rahoitukset[] = {{14, "4"}, {17, "7"}, {22, "12"}};
    for (const auto& [kortti, koodi] : rahoitukset) s.PutField(QStringLiteral("rahoitus"), kortti, 2, koodi);
  }
  // An apprentice who completed the qualification in May 2025 (the file
  // is made in June 2026 and covers 2025), every field filled.
  static TKentat Oppisopimus(TKentat Muutokset = {}) {
    TKentat k = {{2, "Saari"},
                 {3, "Sampo"},
                 {5, Hetu("120304A1235")},
                 {6, Luku(2)},
                 {15, FakeMulti({Linkki(1)})},
                 {44, Linkki(1)},
                 {225, Linkki(1)},
                 {226, Linkki(1)},
                 {956, Linkki(1)},
                 {953, Luku(1)},
                 {1992, Luku(2)},
                 {1767, FakePvm(2024, 8, 1)},
                 {1768, FakePvm(2026, 7, 31)},
                 {1952, FakePvm(2024, 8, 1)},
                 {203, FakePvm(2025, 5, 20)},
                 {1950, Linkki(1)},
                 {550, Linkki(11)},
                 {7999, "1.2.246.562.24.12345678901"},
                 {1000, Int32Le(50)}};
    for (const auto& [n, v] : Muutokset) {
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    return k;
  }
  // The row of that apprentice built by hand from the column table.
  static QString OppisopRivi(std::initializer_list<std::pair<int, QString>> Muut = {}) {
    // Besides the card's own data the row has derived columns: 127 is the outcome of the year, 153
    // says that there is no special support, and 154 to 156 hold 999 for a completed qualification
    // with no parts counted. The learner number is the last part of the OID in field 7999.
    QString r = Sarakkeet(169, {{1, QStringLiteral("0123456-7")},
                                {11, QStringLiteral("351101")},
                                {17, QStringLiteral("123")},
                                {22, QStringLiteral("1234")},
                                {26, QStringLiteral("fi")},
                                {28, QStringLiteral("1")},
                                {29, QStringLiteral("2")},
                                {30, QStringLiteral("120304A1235")},
                                {41, QStringLiteral("Saari")},
                                {71, QStringLiteral("Sampo")},
                                {110, QStringLiteral("20240801")},
                                {118, QStringLiteral("20260731")},
                                {126, QStringLiteral("1")},
                                {127, QStringLiteral("1")},
                                {129, QStringLiteral("1")},
                                {130, QStringLiteral("20250520")},
                                {138, QStringLiteral("01234")},
                                {143, QStringLiteral("1234567-8")},
                                {153, QStringLiteral("2")},
                                {154, QStringLiteral("999")},
                                {157, QStringLiteral("12345678901")},
                                {168, QStringLiteral("1")}});
    for (const auto& [sarake, teksti] : Muut) r.replace(sarake - 1, teksti.size(), teksti);
    return r;
  }
  // Stores the card as 501, runs a new job over it and returns its rows. The error lines replace
  // the contents of Virheita when a pointer is given; a test that passes none checks the rows
  // alone.
  QStringList AjaOppisop(const TKentat& Kentat, QStringList* Virheita = nullptr) {
    Kortti(501, Kentat);
    TTKOppisopHenkSiirto s;
    s.SetCaption(QStringLiteral("Oppisopimus"));
    s.SetOrigHaku(QStringLiteral("V1=501"), 0, 0);
    TTulosViesti tulos;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
    });
    if (Virheita) *Virheita = Virheet(s);
    return Rivit(s);
  }
};

TEST_F(OppisopTilastoTest, RowsFollowTheColumnTable) {
  const QString tyhja8(8, QLatin1Char(' '));
  // A case changes the columns that its fields lead to and leaves the rest to the default row. The
  // completion in May 2024, for example, falls outside 2025: the date, the school's code and the
  // count of parts go blank, and the outcome turns from 1 to 3.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    std::initializer_list<std::pair<int, QString>> Sarakkeet;
    // Says whether two graded study records are stored. With them the three columns from 154 read
    // "2  ", where the blanks have to cover the default 999.
    bool Osia;
  } const tapaukset[] = {
      {"every column; completed with no parts counted", {}, {}, false},
      {"two graded parts", {}, {{154, QStringLiteral("2  ")}}, true},
      {"no identity code: masked, the personal columns read",
       {{5, QByteArray()}, {43, Linkki(1)}, {60, Linkki(1)}, {50, Linkki(1)}},
       {{30, QStringLiteral("XXXXXX-XXXX")}, {101, QStringLiteral("2fi837246")}},
       false},
      // Without a completion date in the year: no date, no school code and
      // outcome 3 (training goes on by its form).
      {"completed in an earlier year",
       {{203, FakePvm(2024, 5, 20)}},
       {{127, QStringLiteral("3")}, {130, tyhja8}, {138, QStringLiteral("     ")}, {154, QStringLiteral("   ")}},
       false},
      {"a further qualification leaves title and area blank",
       {{226, Linkki(3)}, {8710, Linkki(3)}, {8705, Linkki(2)}},
       {{11, QStringLiteral("458101")}, {17, QStringLiteral("     ")}, {22, QStringLiteral("    ")}},
       false},
      {"the title from the qualification", {{225, QByteArray()}}, {{17, QStringLiteral("45678")}}, false},
      {"termination 5, an entrepreneur who began this year",
       {{1951, Luku(5)}, {1953, "x"}, {1952, FakePvm(2026, 1, 10)}},
       {{128, QStringLiteral("5")}, {29, QStringLiteral("1")}, {129, QStringLiteral("2")}},
       false},
      {"the workplace through the on-the-job period",
       {{1950, QByteArray()}, {615, FakeMulti({Linkki(1)})}},
       {},
       false},
      {"a learner number alone", {{7999, "12345678901"}}, {}, false},
      {"no learner number", {{7999, "1.2.246.562.24.1234"}}, {{157, QString(11, QLatin1Char(' '))}}, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Study records stay in the store from one case to the next, so the cases without parts write
    // an empty card over them.
    if (t.Osia)
      Suoritukset(501, {{41, FakePvm(2025, 3, 1), 2}, {42, FakePvm(2025, 4, 1), 2}});
    else
      Store().Put(QStringLiteral("OppSuor"), 501, {});
    QStringList virheet;
    const QStringList rivit = AjaOppisop(Oppisopimus(t.Muutokset), &virheet);
    EXPECT_EQ(virheet, QStringList());
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0], OppisopRivi(t.Sarakkeet));
    EXPECT_EQ(rivit[0].size(), 169);
  }
}

// Termination code 10: every zero becomes a blank, so "1 " is written
// whole and moves the columns after it one place to the right.
TEST_F(OppisopTilastoTest, TerminationCodeTenIsWrittenWhole) {
  QStringList virheet;
  const QStringList rivit = AjaOppisop(Oppisopimus({{1951, Luku(10)}}), &virheet);
  EXPECT_EQ(virheet, QStringList());
  ASSERT_EQ(rivit.size(), 1);
  const QString perus = OppisopRivi();
  // Makes sure that column 128 is blank in the plain row. The comparison after it cuts the row on
  // both sides of this single blank and would be meaningless if something else stood there.
  ASSERT_EQ(perus.mid(127, 1), QStringLiteral(" "));
  // One blank is replaced by two characters, so the row grows from 169 to 170. The columns up to
  // 127 keep their places, and those from 129 on start one place later.
  EXPECT_EQ(rivit[0], perus.left(127) + QStringLiteral("1 ") + perus.mid(128));
}

// The check list splits a row where its columns end.
TEST_F(OppisopTilastoTest, TheCheckListSplitsARowAtItsColumns) {
  const QStringList rivit = AjaOppisop(Oppisopimus());
  ASSERT_EQ(rivit.size(), 1);
  TTKOppisopHenkSiirto s;
  // The row is put straight into a new job's list, without a dialog or a transfer. The split
  // depends on the text and the column table and needs nothing else from a run.
  s.SiirtoLista()->Add(rivit[0]);
  const std::unique_ptr<TSafeStringList> osat = s.RivinSarakkeet(0);
  // The numbers are the last columns of the fields counted from 1, which are also the cut
  // positions counted from 0. The first field is 0 to 10, the next 10 to 16, and the last one, 167
  // to 169, is the funding.
  const int loput[] = {10,  16,  21,  25,  27,  28,  29,  40,  70,  100, 101, 103, 106, 109,
                       117, 125, 126, 127, 128, 129, 137, 142, 152, 153, 156, 167, 169};
  ASSERT_EQ(osat->Count(), static_cast<int>(std::size(loput)));
  int alku = 0;
  for (int i = 0; i < osat->Count(); ++i) {
    // The check list shows the fields without their padding, so the expected piece is trimmed too.
    // Each piece begins where the one before it ended.
    EXPECT_EQ(osat->Get(i), rivit[0].mid(alku, loput[i] - alku).trimmed()) << "column " << i + 1;
    alku = loput[i];
  }
}

// Fundings 4 (January to June) and 7 (July to December) give the row with
// the latest and one with the earlier; a second competence area one more.
TEST_F(OppisopTilastoTest, ExtraRowsForASecondFundingAndCompetenceArea) {
  // The table holds two fundings for 2025, code 4 until 30 June and code 7 from 1 July, and takes
  // precedence over the single funding in field 550, whose code 1 appears in none of the rows.
  const TKentat rahoitus = {{10510, FakeMulti({Linkki(14), Linkki(17)})},
                            {10500, FakeMulti({FakePvm(2025, 1, 1), FakePvm(2025, 7, 1)})},
                            {10508, FakeMulti({FakePvm(2025, 6, 30), FakePvm(2025, 12, 31)})}};
  TKentat k = Oppisopimus(rahoitus);
  k[8705] = Linkki(2);
  // The order is the main row with funding 7, the copy with the earlier funding 4, and the copy
  // with the second competence area. The last one is made from the main row, so it has funding 7
  // again and there is no combination of 4 with the second area.
  EXPECT_EQ(AjaOppisop(k), QStringList({OppisopRivi({{168, QStringLiteral("7")}}),
                                        OppisopRivi({{168, QStringLiteral("4")}}),
                                        OppisopRivi({{168, QStringLiteral("7")}, {22, QStringLiteral("2345")}})}));
  // A second area equal to the first and one funding: one row.
  EXPECT_EQ(AjaOppisop(Oppisopimus({{8705, Linkki(1)}})), QStringList({OppisopRivi()}));
}

// With termination code 10 written whole, the second funding's row carries
// its funding in the same moved column as the first row, in the saved file.
TEST_F(OppisopTilastoTest, ASecondFundingFollowsTheMovedColumns) {
  TKentat k = Oppisopimus({{1951, Luku(10)},
                           {10510, FakeMulti({Linkki(14), Linkki(17)})},
                           {10500, FakeMulti({FakePvm(2025, 1, 1), FakePvm(2025, 7, 1)})},
                           {10508, FakeMulti({FakePvm(2025, 6, 30), FakePvm(2025, 12, 31)})}});
  // The second competence area is added so that both kinds of extra row are made from a row that
  // has already moved. Such a copy has to find its column by the moved position.
  k[8705] = Linkki(2);
  Kortti(501, k);
  const QString tiedosto = testsupport::NewTempFolder(QStringLiteral("tilasto-oppisop")) + QStringLiteral("oppisop.txt");
  TTKOppisopHenkSiirto s;
  s.SetCaption(QStringLiteral("Oppisopimus"));
  s.SetOrigHaku(QStringLiteral("V1=501"), 0, 0);
  TTulosViesti tulos;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    OdotaTulos(Script, tulos);
    d.Siirra->Click();
    Script.ExpectSaveFile(QString(), tiedosto);
    OdotaViesti(Script, QStringLiteral("Tallennus tehty"));
    d.Tallenna->Click();
  });
  EXPECT_EQ(Virheet(s), QStringList());
  // The columns after the termination one place to the right.
  auto rivi = [](std::initializer_list<std::pair<int, QString>> Muut) {
    // The expected row is built at the normal columns and moved afterwards, so a funding given at
    // column 168 ends up at 169. This repeats what the job must do when it writes a value into a
    // finished row.
    const QString r = OppisopRivi(Muut);
    return (r.left(127) + QStringLiteral("1 ") + r.mid(128)).toLatin1();
  };
  const std::vector<QByteArray> rivit = CrLfRivit(testsupport::ReadAll(tiedosto));
  EXPECT_EQ(rivit, (std::vector<QByteArray>{rivi({{168, QStringLiteral("7")}}), rivi({{168, QStringLiteral("4")}}),
                                            rivi({{168, QStringLiteral("7")}, {22, QStringLiteral("2345")}})}));
  for (const QByteArray& r : rivit) {
    EXPECT_EQ(r.size(), 170);
    // Index 157 is column 158, one to the right of the learner number's usual 157. A funding
    // written at the unmoved column 168 would overwrite the number's last digit, and this
    // comparison would show it.
    EXPECT_EQ(r.mid(157, 11), QByteArray("12345678901")) << "the learner number whole, one place right";
  }
}

TEST_F(OppisopTilastoTest, ApprenticesWithAnErrorGiveNoRow) {
  // The last case depends on two fields. Without a completion, form 2 still gives an outcome,
  // namely 3, but form 1 gives none and the student is refused.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    QStringList Virheet;
  } const tapaukset[] = {
      {"funding 12", {{550, Linkki(22)}}, {"Rahoitusmuoto ei sallittu"}},
      {"no end of the contract", {{1768, QByteArray()}}, {"Oppisopimus päättyy -tieto puuttuu"}},
      {"no start of the contract", {{1767, QByteArray()}}, {"Oppisopimus alkaa -tieto puuttuu"}},
      {"no goal", {{953, QByteArray()}}, {"Opiskelijan tavoite koulutuksessa puuttuu"}},
      {"no form of completion", {{1992, QByteArray()}}, {"Tutkintotavoitteinen koulutus määrittämättä"}},
      {"no workplace", {{1950, QByteArray()}}, {"Oppisopimuspaikka puuttuu tai sen tiedoissa on puutteita"}},
      {"no outcome", {{203, QByteArray()}, {1992, Luku(1)}}, {"Opiskelijan kalenterivuoden toteumaa ei voitu merkitä"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QStringList virheet;
    EXPECT_EQ(AjaOppisop(Oppisopimus(t.Muutokset), &virheet), QStringList());
    QStringList odotetut;
    for (const QString& v : t.Virheet) odotetut << QStringLiteral("Saari Sampo (501): ") + v;
    EXPECT_EQ(virheet, odotetut);
  }
  // Without a completion the school's code is neither written nor needed.
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 202, QByteArray());
  QStringList virheet;
  EXPECT_EQ(AjaOppisop(Oppisopimus({{203, QByteArray()}}), &virheet).size(), 1);
  EXPECT_EQ(virheet, QStringList());
}

// The Åland office: the same padded columns each followed by ";", the
// competence-programme mark last instead of the funding: 194 characters.
TEST_F(OppisopTilastoTest, AlandRowsSeparateThePaddedColumns) {
  TAhvenanmaaTila ahvenanmaa(true);
  const TKentat aland = {{43, Linkki(1)}, {60, Linkki(1)}, {50, Linkki(1)}, {52, Linkki(1)}, {8, Luku(fakekansalliset::kLuokka9A)},
                         {228, Linkki(1)}, {234, Luku(1)},  {230, "1"},     {8705, Linkki(2)}};
  QStringList virheet;
  const QStringList rivit = AjaOppisop(Oppisopimus(aland), &virheet);
  EXPECT_EQ(virheet, QStringList());
  ASSERT_EQ(rivit.size(), 2) << "a second competence area, no funding";
  // The same field ends as in the Finnish row. The expected Åland rows are made from the Finnish
  // ones by cutting them at these places, which shows that the widths and padding are shared by
  // the two modes.
  const QList<int> loput = {10,  16,  21,  25,  27,  28,  29,  40,  70,  100, 101, 103, 106, 109,
                            117, 125, 126, 127, 128, 129, 137, 142, 152, 153, 156, 167, 169};
  auto jaettu = [&loput](const QString& Suomi) {
    QStringList c;
    int alku = 0;
    for (int loppu : loput) {
      c << Suomi.mid(alku, loppu - alku);
      alku = loppu;
    }
    // The last field of the Finnish row is the funding in two characters; here the
    // competence-programme mark in one character takes its place. The length follows: 169 - 2 + 1
    // is 168, and 26 separators make 194.
    c.last() = QStringLiteral("2");
    return c.join(QLatin1Char(';'));
  };
  // Gender, language, municipality and citizenship run together from column 101 here and are cut
  // apart afterwards. In this mode they are filled although the identity code is valid.
  const QString henkilo = QStringLiteral("2fi837246");
  EXPECT_EQ(rivit[0], jaettu(OppisopRivi({{101, henkilo}})));
  EXPECT_EQ(rivit[1], jaettu(OppisopRivi({{101, henkilo}, {22, QStringLiteral("2345")}})));
  EXPECT_EQ(rivit[0].size(), 194);
  // The job exists only inside the lambda, and the list of fields outlives it. The caller owns
  // that list and can keep it after the job has gone.
  const std::unique_ptr<TSafeStringList> osat = [&] {
    TTKOppisopHenkSiirto s;
    s.SiirtoLista()->Add(rivit[0]);
    return s.RivinSarakkeet(0);
  }();
  ASSERT_EQ(osat->Count(), 27);
  EXPECT_EQ(osat->Get(8), QStringLiteral("Saari"));
  // Only the forms 1a, 2a, 2c and 3 are accepted there.
  TKentat c = Oppisopimus(aland);
  c.erase(230);
  // Without field 230 the form of training becomes 1c, which the Finnish file accepts and this
  // mode does not. The message names both the refused form and the accepted ones.
  EXPECT_EQ(AjaOppisop(c, &virheet), QStringList());
  EXPECT_EQ(virheet, QStringList({QStringLiteral("Saari Sampo (501): Koulutuksen tyyppi 1c on virheellinen! "
                                                 "Hyväksyttyjä ovat 1a, 2a, 2c ja 3.")}));
}

// Special support: field 918, or a support decision of kind 4, 8 or 10 in
// force at the turn of the year, found by the server's search.
TEST_F(OppisopTilastoTest, SpecialSupportByTheDecisions) {
  TFakeCardStore& s = Store();
  TukiRekisterit(s);
  s.Put(QStringLiteral("tukilajit"), 2, {{2, "Tukiopetus"}, {20, Luku(5)}});
  // The decision is put on the same card in the cases. One of 1 August 2025 without an end is in
  // force at the turn of the year; one that ended on 1 June 2025 is not. The second case has a
  // decision in force, but no support field on the student's card, so it is not even looked for.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    TKentat Paatos;
    const char* Tuki;
  } const tapaukset[] = {
      {"field 918", {{918, "x"}}, {}, "1"},
      {"no support field: no search", {}, {{2, Linkki(501)}, {10, Linkki(1)}, {12, FakePvm(2025, 8, 1)}}, "2"},
      {"a decision of kind 8 in force", {{9106, "x"}}, {{2, Linkki(501)}, {10, Linkki(1)}, {12, FakePvm(2025, 8, 1)}}, "1"},
      {"a decision that ended in 2025",
       {{9106, "x"}},
       {{2, Linkki(501)}, {10, Linkki(1)}, {12, FakePvm(2025, 1, 1)}, {26, FakePvm(2025, 6, 1)}},
       "2"},
      {"a decision of another kind", {{9113, "x"}}, {{2, Linkki(501)}, {10, Linkki(2)}, {12, FakePvm(2025, 8, 1)}}, "2"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    s.Put(QStringLiteral("tuki"), 1, t.Paatos);
    // Clears the requests of the case before, so that the searches counted below belong to this
    // run.
    FServer.ClearRequests();
    QStringList virheet;
    const QStringList rivit = AjaOppisop(Oppisopimus(t.Muutokset), &virheet);
    EXPECT_EQ(virheet, QStringList());
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0].mid(152, 1), QString::fromLatin1(t.Tuki));
    int tukihaut = 0;
    for (const auto& r : FServer.RequestsFor("HAE ")) {
      const auto p = fakeserver::ParseParams(r.Payload);
      // The search for the students uses the same request name. The register in the first text
      // tells the two apart, and only the decisions' search is compared and counted.
      if (p.TextAt(0) != QLatin1String("tuki")) continue;
      ++tukihaut;
      EXPECT_EQ(p.TextAt(1), QStringLiteral("K1=%B0% AND (K2^V1=501 AND K12<%D01.01.2026% AND ((K642=\"\" AND K26=\"\") OR "
                                            "K642>=%D01.01.2026% OR K26>=%D01.01.2026%) AND "
                                            "(K10^N20=4 OR K10^N20=8 OR K10^N20=10))"));
    }
    // A search is expected exactly when the card has field 9106 or 9113. Field 918 settles the
    // answer by itself, and without any of the three there is nothing to search for.
    EXPECT_EQ(tukihaut, t.Muutokset.count(9106) + t.Muutokset.count(9113) ? 1 : 0);
  }
}

// From August on the file covers the current calendar year.
TEST_F(OppisopTilastoTest, TheCalendarYearTurnsInAugust) {
  // The completion is from 20 May 2025. In September 2025 the file covers 2025 and the outcome is
  // 1; in March 2025 it covers 2024, the completion is outside it, and the outcome is 3.
  struct {
    TDateTime Nyt;
    const char* Toteuma;
  } const tapaukset[] = {{EncodeDate(2025, 9, 10), "1"}, {EncodeDate(2025, 3, 10), "3"}};
  for (const auto& t : tapaukset) {
    // A second clock is set over the fixture's for one case. It has to exist before the job runs,
    // as the job works out the year from the current day.
    TSiirtoKello kello(t.Nyt + 0.4);
    QStringList virheet;
    const QStringList rivit = AjaOppisop(Oppisopimus(), &virheet);
    EXPECT_EQ(virheet, QStringList());
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0].mid(126, 1), QString::fromLatin1(t.Toteuma));
  }
}

// The vocational student file: 197-character rows, extra rows for a second
// funding, title or programme and qualification.
class AmmOppTilastoTest : public AmkTilastoTest {
 protected:
  void SetUp() override {
    AmkTilastoTest::SetUp();
    TFakeCardStore& s = Store();
    s.PutField(QStringLiteral("KoulunTiedot"), 1, 47, "1234567-8");
    s.PutField(QStringLiteral("tutkinnot"), 1, 3, "351101");
    s.PutField(QStringLiteral("tutkinnot"), 2, 3, "437101");
    // The code has six characters but a letter in the middle, so no kind of qualification can be
    // derived from it. It is used by the error test.
    s.Put(QStringLiteral("tutkinnot"), 4, {{2, "Virheellinen"}, {3, "35X101"}});
    s.Put(QStringLiteral("osaamalat"), 1, {{2, "Sähköasennus"}, {3, "1234"}});
    s.Put(QStringLiteral("osaamalat"), 2, {{2, "Automaatio"}, {3, "2345"}});
    s.PutField(QStringLiteral("tutknimike"), 3, 3, "45678");
    const std::pair<int32_t, const char*> rahoitukset[] = {{14, "4"}, {17, "7"}, {21, "11"}};
    for (const auto& [kortti, koodi] : rahoitukset) s.PutField(QStringLiteral("rahoitus"), kortti, 2, koodi);
  }
  // A student who completed the whole qualification in May 2025 (the file
  // is made in June 2026 and covers 2025), competence-based.
  static TKentat AmmOpiskelija(TKentat Muutokset = {}) {
    // Fields 581 and 580 are parallel tables with the kind and the date of a completion, so a case
    // that removes one also removes the other. The enrolment comes from the workday table, which
    // has no end here.
    TKentat k = {{2, "Virta"},
                 {3, "Veera"},
                 {5, Hetu("120304A1235")},
                 {6, Luku(2)},
                 {15, FakeMulti({Linkki(1)})},
                 {44, Linkki(1)},
                 {953, Luku(1)},
                 {1992, Luku(2)},
                 {225, Linkki(1)},
                 {226, Linkki(1)},
                 {956, Linkki(1)},
                 {235, Luku(2)},
                 {257, FakePvm(2023, 8, 14)},
                 {259, FakePvm(2023, 8, 14)},
                 {581, FakeMulti({Luku(1)})},
                 {580, FakeMulti({FakePvm(2025, 5, 28)})},
                 {10509, FakeMulti({Luku(3)})},
                 {10500, FakeMulti({FakePvm(2023, 8, 14)})},
                 {550, Linkki(11)},
                 {7999, "12345678901"},
                 {1000, Int32Le(50)}};
    for (const auto& [n, v] : Muutokset) {
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    return k;
  }
  // That student's row built by hand: enrolled on 20 January only (the
  // training ended in May).
  static QString AmmRivi(std::initializer_list<std::pair<int, QString>> Muut = {}) {
    // Column 150 holds the codes for the two counting days. The student is present on 20 January
    // and has completed on 28 May, so the pair is 10 although the workday row goes on. From 166
    // the school's code and municipality belong to the completion.
    QString r = Sarakkeet(197, {{1, QStringLiteral("1234567-8")},
                                {11, QStringLiteral("01234")},
                                {16, QStringLiteral("1")},
                                {17, QStringLiteral("1")},
                                {18, QStringLiteral("351101")},
                                {24, QStringLiteral("123")},
                                {29, QStringLiteral("1234")},
                                {33, QStringLiteral("fi")},
                                {35, QStringLiteral("837")},
                                {38, QStringLiteral("120304A1235")},
                                {49, QStringLiteral("12345678901")},
                                {60, QStringLiteral("Virta")},
                                {90, QStringLiteral("Veera")},
                                {129, QStringLiteral("2")},
                                {133, QStringLiteral("1")},
                                {134, QStringLiteral("20230814")},
                                {142, QStringLiteral("20230814")},
                                {150, QStringLiteral("10")},
                                {152, QStringLiteral("1")},
                                {154, QStringLiteral("20250528")},
                                {162, QStringLiteral("1")},
                                {166, QStringLiteral("01234837")},
                                {174, QStringLiteral("20250528")},
                                {182, QStringLiteral("2")}});
    for (const auto& [sarake, teksti] : Muut) r.replace(sarake - 1, teksti.size(), teksti);
    return r;
  }
  QStringList AjaAmmOpp(const TKentat& Kentat, QStringList* Virheita = nullptr) {
    Kortti(601, Kentat);
    TTKAmmOpp s;
    s.SetCaption(QStringLiteral("Ammatilliset oppilaitokset"));
    s.SetOrigHaku(QStringLiteral("V1=601"), 0, 0);
    TTulosViesti tulos;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      // This job has no choice of students, so the group must be missing and not just hidden. The
      // enrolment source starts from index 0, the workday table, unlike in the upper secondary
      // file.
      EXPECT_EQ(s.HaettavatGrp(), nullptr) << "the register window's students only";
      EXPECT_EQ(s.KirjoillaGrp()->ItemIndex(), 0);
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
    });
    if (Virheita) *Virheita = Virheet(s);
    // The split is checked on each row that is produced, so the special cases of all the tests
    // using this helper pass through it too. The number follows the mode in force during the call.
    for (int32_t i = 0; i < s.GetSiirtoLkm(); ++i) EXPECT_EQ(s.RivinSarakkeet(i)->Count(), Ahvenanmaa() ? 48 : 38);
    return Rivit(s);
  }
  static bool Ahvenanmaa() { return TTKHenkilopohj::Ahvenanmaa(); }
};

TEST_F(AmmOppTilastoTest, RowsFollowTheColumnTable) {
  const QString tyhja8(8, QLatin1Char(' '));
  // Columns that follow from each other change together. With the completion removed, the
  // enrolment pair becomes 11, the end of training is the planned one, and the completion's kind,
  // municipality and date go blank; a part qualification does the same but leaves its own kind 2
  // in column 162.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    std::initializer_list<std::pair<int, QString>> Sarakkeet;
  } const tapaukset[] = {
      {"every column", {}, {}},
      {"no identity code: masked, the personal columns read",
       {{5, QByteArray()}, {43, Linkki(1)}, {60, Linkki(1)}, {50, Linkki(1)}},
       {{38, QStringLiteral("XXXXXX-XXXX")}, {120, QStringLiteral("2fi837246")}}},
      // Still studying: enrolled on both dates, no end of training but its
      // planned end, no completion.
      {"still studying",
       {{581, QByteArray()}, {580, QByteArray()}, {260, FakePvm(2026, 12, 20)}},
       {{150, QStringLiteral("11")}, {154, QStringLiteral("20261220")}, {162, QStringLiteral(" ")},
        {171, QStringLiteral("   ")}, {174, tyhja8}}},
      {"a full learner OID", {{7999, "1.2.246.562.24.12345678901"}}, {}},
      {"no learner number", {{7999, "1.2.246.562.24.1234"}}, {{49, QString(11, QLatin1Char(' '))}}},
      {"a further qualification leaves the title and area blank",
       {{226, Linkki(3)}},
       {{17, QStringLiteral("3")}, {18, QStringLiteral("458101")}, {24, QStringLiteral("         ")}}},
      // The part completed on 31 December counts by the rows of 581 and 580.
      {"a part qualification on 31 December",
       {{581, FakeMulti({Luku(3)})}, {580, FakeMulti({FakePvm(2025, 12, 31)})}, {260, FakePvm(2026, 5, 31)}},
       {{150, QStringLiteral("11")}, {154, QStringLiteral("20260531")}, {162, QStringLiteral("2")},
        {171, QStringLiteral("   ")}, {174, tyhja8}}},
      {"but not by fields 205 and 1758",
       {{581, QByteArray()}, {580, QByteArray()}, {205, Luku(3)}, {1758, FakePvm(2025, 12, 31)}, {260, FakePvm(2026, 5, 31)}},
       {{150, QStringLiteral("11")}, {154, QStringLiteral("20260531")}, {162, QStringLiteral(" ")},
        {171, QStringLiteral("   ")}, {174, tyhja8}}},
      {"the path 1 of a training agreement leaves the school blank",
       {{235, Luku(1)}, {1992, Luku(1)}},
       {{11, QStringLiteral("     ")}, {16, QStringLiteral("2")}, {35, QStringLiteral("   ")}, {182, QStringLiteral("1")}}},
  };
  // Qualification 3 gets its code and the mark of a further qualification here. Its code gives
  // kind 3 in column 17, and the title and area, five and four characters from column 24, are
  // blank.
  Store().PutField(QStringLiteral("tutkinnot"), 3, 3, "458101");
  Store().PutField(QStringLiteral("tutkinnot"), 3, 60, "1");
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QStringList virheet;
    const QStringList rivit = AjaAmmOpp(AmmOpiskelija(t.Muutokset), &virheet);
    EXPECT_EQ(virheet, QStringList());
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0], AmmRivi(t.Sarakkeet));
    EXPECT_EQ(rivit[0].size(), 197);
  }
}

// Two fundings, a second title and a second qualification: four rows, the
// first row first, each derived row from it.
// The check list splits a row where its columns end: 33 columns and the
// five credit columns.
TEST_F(AmmOppTilastoTest, TheCheckListSplitsARowAtItsColumns) {
  const QStringList rivit = AjaAmmOpp(AmmOpiskelija());
  ASSERT_EQ(rivit.size(), 1);
  TTKAmmOpp s;
  s.SiirtoLista()->Add(rivit[0]);
  const std::unique_ptr<TSafeStringList> osat = s.RivinSarakkeet(0);
  // The last five steps are three characters each and are the credit columns, from 183 to 197.
  // They are blank in this row but must still give five fields in the list.
  const int loput[] = {10,  15,  16,  17,  23,  28,  32,  34,  37,  48,  59,  89,  119, 120, 122, 125, 128, 129, 131,
                       132, 133, 141, 149, 150, 151, 153, 161, 162, 165, 170, 173, 181, 182, 185, 188, 191, 194, 197};
  ASSERT_EQ(osat->Count(), static_cast<int>(std::size(loput)));
  int alku = 0;
  for (int i = 0; i < osat->Count(); ++i) {
    EXPECT_EQ(osat->Get(i), rivit[0].mid(alku, loput[i] - alku).trimmed()) << "column " << i + 1;
    alku = loput[i];
  }
}

TEST_F(AmmOppTilastoTest, ExtraRowsComeInTheirOrder) {
  // Brings together the sources of extra rows: two fundings, a second title in field 8710 and a
  // second qualification in field 950. The values differ from the defaults, so each row shows
  // where it came from.
  TKentat k = AmmOpiskelija({{10510, FakeMulti({Linkki(14), Linkki(17)})},
                             {10500, FakeMulti({FakePvm(2025, 1, 1), FakePvm(2025, 7, 1)})},
                             {10508, FakeMulti({FakePvm(2025, 6, 30), FakePvm(2025, 12, 31)})},
                             {8710, Linkki(3)},
                             {950, Linkki(2)}});
  QStringList virheet;
  const QStringList rivit = AjaAmmOpp(k, &virheet);
  EXPECT_EQ(virheet, QStringList());
  // The order is the main row with the later funding, the earlier funding, the second title and
  // the second qualification. The later rows are taken from the main row and so repeat funding 7.
  // In the last one "3437101" is the kind 3 in column 17 followed by the code 437101.
  EXPECT_EQ(rivit, QStringList({AmmRivi({{152, QStringLiteral("7")}}),
                                AmmRivi({{152, QStringLiteral("4")}}),
                                AmmRivi({{152, QStringLiteral("7")}, {24, QStringLiteral("45678")}}),
                                // The second qualification: its kind and code, no title or
                                // area, objective 2, no date; completion as the first's.
                                AmmRivi({{152, QStringLiteral("7")},
                                         {17, QStringLiteral("3437101")},
                                         {24, QStringLiteral("         ")},
                                         {133, QStringLiteral("2")},
                                         {162, QStringLiteral(" ")},
                                         {174, QString(8, QLatin1Char(' '))}})}));
  // A second qualification equal to the first gives no row.
  EXPECT_EQ(AjaAmmOpp(AmmOpiskelija({{950, Linkki(1)}})), QStringList({AmmRivi()}));
}

// From August on the file covers the current calendar year, before it the
// previous one: the May 2025 completion is in the file made in August 2025
// as in June 2026, while in July 2025 it lies beyond the year and leaves
// the student without an end date.
TEST_F(AmmOppTilastoTest, TheStatisticsYearTurnsInAugust) {
  // In August 2025 the file covers 2025 and the row equals the one made in June 2026. In July 2025
  // it covers 2024; the completion of May 2025 is then still to come, and without a planned end
  // the row cannot be made.
  struct Tapaus {
    const char* Nimi;
    TDateTime Nyt;
    bool Rivi;
  } const tapaukset[] = {
      {"10 August 2025", EncodeDate(2025, 8, 10), true},
      {"10 July 2025", EncodeDate(2025, 7, 10), false},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TSiirtoKello kello(t.Nyt + 0.4);
    QStringList virheet;
    const QStringList rivit = AjaAmmOpp(AmmOpiskelija(), &virheet);
    if (t.Rivi) {
      EXPECT_EQ(virheet, QStringList());
      EXPECT_EQ(rivit, QStringList({AmmRivi()}));
    } else {
      // The message is looked for among the error lines and the list is not compared whole,
      // because the point is the missing end date and the earlier year could bring other lines as
      // well.
      EXPECT_EQ(rivit, QStringList());
      EXPECT_TRUE(virheet.contains(QStringLiteral("Virta Veera (601): Koulutuksen/tutkinnon päättymispvm puuttuu")))
          << virheet.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// A competence-based special-needs student's teaching group: the card's own,
// else the latest support decision's that names one.
TEST_F(AmmOppTilastoTest, SpecialNeedsGroupFromTheCardOrTheDecisions) {
  TFakeCardStore& s = Store();
  TukiRekisterit(s);
  // The card's group wins: 4 is written although the decision says 3. Without one on the card, the
  // decision's 3 is used. A decision with group 0 counts as naming none, which is an error for a
  // special-needs student and of no interest for the others.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    QByteArray PaatoksenRyhma;
    const char* Ryhma;
    QStringList Virheet;
  } const tapaukset[] = {
      {"the card's group", {{918, "x"}, {165, Linkki(4)}}, Luku(3), "4", {}},
      {"the decision's group", {{9106, "x"}}, Luku(3), "3", {}},
      {"no group anywhere",
       {{9106, "x"}},
       Luku(0),
       " ",
       {QStringLiteral("Virta Veera (601): Erityisoppilaan opetusryhmä puuttuu")}},
      {"not special-needs", {}, Luku(3), " ", {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The decision is in force from August 2025 and is written anew in each case, with the group
    // in field 165 as the part that changes. The last case has it too, but the student's card
    // gives no reason to look for it.
    s.Put(QStringLiteral("tuki"), 1,
          {{2, Linkki(601)}, {10, Linkki(1)}, {12, FakePvm(2025, 8, 1)}, {165, t.PaatoksenRyhma}});
    QStringList virheet;
    const QStringList rivit = AjaAmmOpp(AmmOpiskelija(t.Muutokset), &virheet);
    EXPECT_EQ(virheet, t.Virheet);
    if (!t.Virheet.isEmpty()) {
      EXPECT_EQ(rivit, QStringList());
      continue;
    }
    ASSERT_EQ(rivit.size(), 1);
    // Column 129 is 1 for a special-needs student and 2 for others. The cases that change the card
    // are the special-needs ones, so an unchanged card stands for the other kind.
    EXPECT_EQ(rivit[0].mid(128, 1), QString(t.Muutokset.empty() ? QStringLiteral("2") : QStringLiteral("1")));
    EXPECT_EQ(rivit[0].mid(131, 1), QString::fromLatin1(t.Ryhma));
  }
}

TEST_F(AmmOppTilastoTest, StudentsWithAnErrorGiveNoRow) {
  // One field is spoilt at a time and one line is expected. In the last case the training starts
  // on 1 September 2023 and the studies on 14 August, and the two dates have to agree for this
  // student.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    QStringList Virheet;
  } const tapaukset[] = {
      {"funding 11", {{550, Linkki(21)}}, {"Rahoitusmuoto ei sallittu"}},
      {"no end of training", {{581, QByteArray()}, {580, QByteArray()}}, {"Koulutuksen/tutkinnon päättymispvm puuttuu"}},
      {"no objective", {{953, QByteArray()}}, {"Opiskelijan tavoite koulutuksessa puuttuu"}},
      {"no form of completion", {{1992, QByteArray()}}, {"Suoritustapa puuttuu"}},
      {"a qualification code of no kind", {{226, Linkki(4)}}, {"Virheellinen tutkintolaji"}},
      {"the training started after the studies",
       {{259, FakePvm(2023, 9, 1)}},
       {"Virheellinen koulutuksen/tutkinnon aloittamispäivä"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QStringList virheet;
    EXPECT_EQ(AjaAmmOpp(AmmOpiskelija(t.Muutokset), &virheet), QStringList());
    QStringList odotetut;
    for (const QString& v : t.Virheet) odotetut << QStringLiteral("Virta Veera (601): ") + v;
    EXPECT_EQ(virheet, odotetut);
  }
  // Field 47 belongs to the school and stays empty from here on, so it is removed after the loop.
  // The student is the valid one, which leaves the missing provider code as the only reason for
  // refusal.
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 47, QByteArray());
  QStringList virheet;
  EXPECT_EQ(AjaAmmOpp(AmmOpiskelija(), &virheet), QStringList());
  EXPECT_EQ(virheet, QStringList({QStringLiteral("Virta Veera (601): Koulutuksen järjestäjätunnus puuttuu")}));
}

// The Åland office: every column padded and followed by ";", the form of
// training in two characters, the competence points and ten more columns:
// 372 characters, 48 columns.
TEST_F(AmmOppTilastoTest, AlandRowsHaveFortyEightColumns) {
  TAhvenanmaaTila ahvenanmaa(true);
  const TKentat aland = {{43, Linkki(1)},  {60, Linkki(1)}, {50, Linkki(1)}, {52, Linkki(1)},
                         {8, Luku(fakekansalliset::kLuokka9A)}, {228, Linkki(1)}, {234, Luku(1)}, {230, "1"},
                         {311, FakePvm(2025, 2, 1)}, {963, FakePvm(2025, 2, 28)}};
  QStringList virheet;
  const QStringList rivit = AjaAmmOpp(AmmOpiskelija(aland), &virheet);
  EXPECT_EQ(virheet, QStringList());
  ASSERT_EQ(rivit.size(), 1);
  const QString suomi = AmmRivi({{120, QStringLiteral("2fi837246")}});
  // The first 33 fields are those of the Finnish row without the credit columns. They are cut out
  // of it, and the form of training is then replaced, since it is one character wide there and two
  // here.
  const int loput[] = {10, 15, 16, 17, 23, 28, 32, 34, 37, 48, 59, 89, 119, 120, 122, 125, 128,
                       129, 131, 132, 133, 141, 149, 150, 151, 153, 161, 162, 165, 170, 173, 181, 182};
  QStringList c;
  int alku = 0;
  for (int loppu : loput) {
    c << suomi.mid(alku, loppu - alku);
    alku = loppu;
  }
  c[2] = QStringLiteral("1a");
  // Completed, competence-based: the five point columns hold numbers.
  const QString odotettu = c.join(QLatin1Char(';')) + QStringLiteral(";0  ;0  ;0  ;0  ;0  ;") +
                           QStringList({QStringLiteral("1"), PadRightSpaces(QStringLiteral("Tietotekniikan koulutusohjelma"), 50),
                                        PadRightSpaces(QStringLiteral("9A"), 10), PadRightSpaces(QStringLiteral("Tampere"), 20),
                                        PadRightSpaces(QStringLiteral("Suomi"), 20), QStringLiteral("20250201"),
                                        QStringLiteral("20250228"), QStringLiteral(" "), QString(8, QLatin1Char(' ')),
                                        QStringLiteral(" ")})
                               .join(QLatin1Char(';'));
  EXPECT_EQ(rivit[0], odotettu);
  // The length adds up from the parts: 183 for the first 33 fields, 15 for the five point columns,
  // 127 for the ten columns at the end and 47 separators.
  EXPECT_EQ(rivit[0].size(), 372);
  // Not competence-based: the point columns stay blank.
  TKentat sopimus = AmmOpiskelija(aland);
  // Form 1 is not competence-based, and field 230 goes with it. The points then mean nothing and
  // are left blank, while the competence-based student has zeros when there are none.
  sopimus[1992] = Luku(1);
  sopimus.erase(230);
  const QStringList toiset = AjaAmmOpp(sopimus, &virheet);
  EXPECT_EQ(virheet, QStringList());
  ASSERT_EQ(toiset.size(), 1);
  // The first 33 fields with their separators take 216 characters, so the points start at index
  // 216. Five fields of three blanks with a ";" after each make the 20 characters compared.
  EXPECT_EQ(toiset[0].mid(216, 20), QStringLiteral("   ;   ;   ;   ;   ;"));
  // Completion form 3 is the form "3 " whatever fields 230, 231 and 233 hold.
  TKentat muu = AmmOpiskelija(aland);
  muu[1992] = Luku(3);
  muu[231] = "1";
  muu[233] = "1";
  const QStringList kolmas = AjaAmmOpp(muu, &virheet);
  EXPECT_EQ(virheet, QStringList());
  ASSERT_EQ(kolmas.size(), 1);
  // The first two fields and their separators take 11 + 6 characters, which puts the form of
  // training at index 17. The code is padded to two characters.
  EXPECT_EQ(kolmas[0].mid(17, 3), QStringLiteral("3 ;"));
}

// The basic-school file of the Åland office: 36 ";" columns, the details
// only for a school whose institution code is "0".
class PeruskouluTilastoTest : public TilastoSiirtoTest {
 protected:
  // The study records and curricula first; the transfers' search last.
  void AsennaPalvelimelle() override {
    InstallFakeRegistryOpinnot(FServer);
    TilastoSiirtoTest::AsennaPalvelimelle();
  }
  void SetUp() override {
    TilastoSiirtoTest::SetUp();
    TFakeCardStore& s = Store();
    const QString koulu = QStringLiteral("KoulunTiedot");
    s.PutField(koulu, 1, 2, "Ålands lyceum");
    s.PutField(koulu, 1, 45, "Mariehamn");
    // The institution code "0" is what makes the school report the details. The fixture sets it so
    // that the tests see full rows, and a test of the other kind changes it again.
    s.PutField(koulu, 1, 453, "0");
    s.PutField(QStringLiteral("kielet"), 4, 3, "SV");
    s.PutField(QStringLiteral("uskoodit"), 1, 2, "UE");
    s.PutField(QStringLiteral("ainekoodit"), 1, 3, "KU");
    s.PutField(QStringLiteral("ainekoodit"), 2, 3, "MU");
    s.PutField(QStringLiteral("opptyyppi2"), 1, 3, "2");
    s.PutField(QStringLiteral("lkasteet"), 21, 2, "8");
    s.PutField(QStringLiteral("lkasteet"), 22, 2, "6");
    // Cards 1 to 6 hold the code that equals their own number, so a link to card n means basis n.
    // Cards 7 and 8 have decimal codes: 2,0 must be read as 2, and 2,5 is no basis at all.
    for (int32_t n = 1; n <= 6; ++n) s.PutField(QStringLiteral("erityisopj"), n, 3, QByteArray::number(n));
    // Codes written as decimal numbers.
    s.PutField(QStringLiteral("erityisopj"), 7, 3, "2,0");
    s.PutField(QStringLiteral("erityisopj"), 8, 3, "2,5");
    s.PutField(QStringLiteral("lkasteet"), 23, 2, "8.0");
  }
  // A pupil of grade 8 with every column filled; special-support basis 2.
  static TKentat Oppilas(TKentat Muutokset = {}) {
    // Links, numbers and texts are mixed because the columns read their fields in different ways.
    // The defaults give grade level 8 through card 21 and basis 2, which opens the detail columns
    // for the special support.
    TKentat k = {{2, "Lahtinen"},         {3, "Lotta"},          {5, Hetu("120304A1235")},
                 {6, Luku(2)},            {15, FakeMulti({Linkki(1)})}, {60, Linkki(1)},
                 {43, Linkki(2)},         {9, Luku(21)},         {8, Luku(fakekansalliset::kLuokka9A)},
                 {481, "1"},              {1500, Linkki(3)},     {1505, Linkki(4)},
                 {58, Linkki(1)},         {2540, Linkki(1)},     {2542, Linkki(2)},
                 {3060, FakeMulti({Linkki(2)})}, {2109, Luku(3)}, {936, Luku(5)},
                 {2102, "1"},             {154, "1"},            {3161, "1"},
                 {2106, "1"},             {2108, "1"},           {1680, Linkki(1)},
                 {3391, "2,5"}};
    for (const auto& [n, v] : Muutokset) {
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    return k;
  }
  // The full row's columns with the given 1-based columns replaced.
  static QString Rivi(std::initializer_list<std::pair<int, const char*>> Muut) {
    // The list has 36 values, and the last three, the subjects by grade, are empty without study
    // records. The cases give their columns counted from 1.
    QStringList c = {"Ålands lyceum", "Mariehamn", "120304A1235", "Lahtinen", "Lotta", "K", "Tampere", "0",
                     "ruotsi", "8", "9A", "1", "1", "sv", "0", "0", "UE", "KU", "", "MU", "", "", "2", "3", "6",
                     "1", "1", "1", "1", "1", "2", "1", "2,5", "", "", ""};
    for (const auto& [sarake, teksti] : Muut) c[sarake - 1] = QString::fromUtf8(teksti);
    return c.join(QLatin1Char(';'));
  }
  QStringList Aja(int32_t Nro, const TKentat& Kentat, QStringList* Virheita = nullptr) {
    Kortti(Nro, Kentat);
    TTKPeruskouluHenkSiirto s;
    s.SetCaption(QStringLiteral("Peruskoulut (ÅSUB)"));
    s.SetOrigHaku(QStringLiteral("V1=") + QString::number(Nro), 0, 0);
    TTulosViesti tulos;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      EXPECT_EQ(s.HaettavatGrp(), nullptr) << "no choices";
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
    });
    if (Virheita) *Virheita = Virheet(s);
    // The file has a name of its own in the Åland mode. In the other mode the name begins with the
    // school's code as in the other files, although no rows are made.
    EXPECT_EQ(s.TiedostoNimi(), Ahvenanmaa() ? QStringLiteral("grundskolestatistik_15062026")
                                             : QStringLiteral("01234_15062026"));
    return Rivit(s);
  }
  static bool Ahvenanmaa() { return TTKHenkilopohj::Ahvenanmaa(); }
};

TEST_F(PeruskouluTilastoTest, RowsByTheColumnTable) {
  TAhvenanmaaTila ahvenanmaa(true);
  // A level written 8.0 is copied as it is but counts as 8, so column 30 keeps its value, which
  // level 6 loses. Basis 2,0 gives the same row as 2. Basis 1 empties the detail columns, while
  // 2,5 has no code of its own but leaves the others filled.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    std::initializer_list<std::pair<int, const char*>> Sarakkeet;
  } const tapaukset[] = {
      {"every column", {}, {}},
      {"basis 1", {{3060, FakeMulti({Linkki(1)})}}, {{23, "1"}, {24, ""}, {25, ""}, {26, ""}, {27, ""}, {28, ""}, {29, ""}}},
      {"basis 6", {{3060, FakeMulti({Linkki(6)})}}, {{23, ""}, {26, ""}}},
      {"grade level 6", {{9, Luku(22)}}, {{10, "6"}, {30, ""}}},
      {"grade level written 8.0", {{9, Luku(23)}}, {{10, "8.0"}}},
      {"basis written 2,0", {{3060, FakeMulti({Linkki(7)})}}, {}},
      {"basis 2,5: no code, the details all the same", {{3060, FakeMulti({Linkki(8)})}}, {{23, ""}, {26, ""}}},
      {"no A2 language, no support hours", {{1505, QByteArray()}, {3391, QByteArray()}}, {{14, "0"}, {33, "0"}}},
      {"a Swedish number", {{5, QByteArray()}, {1700, "811218-9876"}}, {{3, "811218-9876"}}},
      {"a Swedish number with a bad check digit", {{5, QByteArray()}, {1700, "811218-9875"}}, {{3, ""}}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QStringList virheet;
    const QStringList rivit = Aja(301, Oppilas(t.Muutokset), &virheet);
    EXPECT_EQ(virheet, QStringList());
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0], Rivi(t.Sarakkeet));
    EXPECT_EQ(rivit[0].split(QLatin1Char(';')).size(), 36);
  }
}

// Grades 7 to 9: the subjects of the courses graded 4, 5 and 6, a subject
// once per course, in the curriculum's order; the last grade card counts
// as any other.
TEST_F(PeruskouluTilastoTest, SubjectsGradedFourFiveAndSix) {
  TAhvenanmaaTila ahvenanmaa(true);
  TFakeCardStore& s = Store();
  s.SetLink(QStringLiteral("kurssit"), 50, QStringLiteral("aineet"));
  s.Put(QStringLiteral("aineet"), 1, {{2, "Matematiikka"}, {3, "MA"}});
  s.Put(QStringLiteral("aineet"), 2, {{2, "Biologia"}, {3, "BI"}});
  s.Put(QStringLiteral("aineet"), 3, {{2, "Fysiikka"}, {3, "FY"}});
  // The highest-numbered grade card is a "4" of a scale of its own.
  s.Put(QStringLiteral("Asteikot"), 3, {{2, "Arvosanat 4-6"}});
  // The card has number 10 and belongs to a scale of its own, so it is the last one when the
  // grades are gone through. A loop that stopped one short would lose the course graded with it.
  s.Put(QStringLiteral("Arvosana"), 10, {{2, "4"}, {3, "4"}, {4, "1"}, {6, "1"}, {7, Linkki(3)}});
  const std::pair<int32_t, int32_t> kurssit[] = {{41, 1}, {42, 2}, {43, 1}, {44, 2}, {45, 3}};
  // Mathematics has courses 41 and 43, biology 42 and 44, and physics 45. Two courses in one
  // subject show that the list is by course, and the grade 8 of course 44 shows that other grades
  // are left out.
  for (const auto& [kurssi, aine] : kurssit)
    s.Put(QStringLiteral("Kurssit"), kurssi, {{2, "Kurssi"}, {50, Int32Le(aine)}});
  auto solmu = [](int32_t K, int32_t E, int32_t V, int32_t L) {
    return fakeserver::Int16Le(K) + fakeserver::Int16Le(E) + fakeserver::Int16Le(V) + fakeserver::Int16Le(L);
  };
  s.Put(QStringLiteral("Opsi"), 50,
        {{100, solmu(1, 0, 0, 41) + solmu(41, 1, 42, 0) + solmu(42, 1, 43, 0) + solmu(43, 1, 44, 0) + solmu(44, 1, 45, 0) +
                   solmu(45, 1, 0, 0)},
         {101, Int32Le(0)}});
  // Grade cards 1, 2 and 3 are "4", "5" and "6", card 10 a "4"; course 44
  // has an 8.
  s.Put(QStringLiteral("OppSuor"), 301,
        {{41, fakedemoopsi::Suoritus(2025, 1, 2025, 5, 20, 2, 0)},
         {42, fakedemoopsi::Suoritus(2025, 2, 2025, 5, 20, 2, 0)},
         {43, fakedemoopsi::Suoritus(2025, 1, 2025, 5, 20, 2, 0)},
         {44, fakedemoopsi::Suoritus(2025, 5, 2025, 5, 20, 2, 0)},
         {45, fakedemoopsi::Suoritus(2025, 10, 2025, 5, 20, 2, 0)}});
  // This fixture creates no caches of its own, so the test makes them after the registers are
  // filled. The scopes are declared after the cache and therefore end before it.
  TOhjelmanCachet cachet(FTalk.get(), &FKannat);
  cachet.Luo();
  TOhjelmanCachetScope cachetScope(cachet);
  TArvosanaCacheScope arvosanaScope(cachet);
  const QStringList rivit = Aja(301, Oppilas({{1000, Int32Le(50)}}));
  ASSERT_EQ(rivit.size(), 1);
  // Courses 41, 43 and 45 have a "4" and give MA MA FY in column 34, in the order of the
  // curriculum. Course 42 has a "5" and gives BI in column 35. No course has a "6", so column 36
  // is empty.
  EXPECT_EQ(rivit[0], Rivi({{34, "MA MA FY"}, {35, "BI"}}));
}

TEST_F(PeruskouluTilastoTest, OnlyASchoolWithCodeZeroReportsTheDetails) {
  TAhvenanmaaTila ahvenanmaa(true);
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 453, "12345");
  const QStringList rivit = Aja(301, Oppilas());
  ASSERT_EQ(rivit.size(), 1);
  // Eight columns about the pupil and the school are filled. The 24 separators and the one after
  // them lead to column 33, where the support hours are still written as 0; the three subject
  // columns are empty at the end.
  EXPECT_EQ(rivit[0], QStringLiteral("Ålands lyceum;Mariehamn;120304A1235;Lahtinen;Lotta;K;Tampere;12345") +
                          QString(24, QLatin1Char(';')) + QStringLiteral(";0;;;"));
  EXPECT_EQ(rivit[0].split(QLatin1Char(';')).size(), 36);
}

TEST_F(PeruskouluTilastoTest, RefusedPupilsAndTheModeOutsideAland) {
  {
    TAhvenanmaaTila ahvenanmaa(true);
    QStringList virheet;
    EXPECT_EQ(Aja(301, Oppilas({{15, QByteArray()}}), &virheet), QStringList());
    EXPECT_EQ(virheet, QStringList({QStringLiteral("Lahtinen Lotta (301): Koulu puuttuu.")}));
    // The school's code is removed for the second run only, after the pupil without a school has
    // been checked. An empty code is an error, while another code than "0" merely shortens the
    // row.
    Store().PutField(QStringLiteral("KoulunTiedot"), 1, 453, QByteArray());
    EXPECT_EQ(Aja(301, Oppilas(), &virheet), QStringList());
    EXPECT_EQ(virheet, QStringList({QStringLiteral("Lahtinen Lotta (301): Koulun (kortti 1) laitostunnus puuttuu.")}));
  }
  // The code is put back before the mode is turned off. The pupil and the school are then valid,
  // so the missing row can come from the mode alone.
  Store().PutField(QStringLiteral("KoulunTiedot"), 1, 453, "0");
  TAhvenanmaaTila suomi(false);
  EXPECT_EQ(Aja(301, Oppilas()), QStringList());
}

}  // namespace
