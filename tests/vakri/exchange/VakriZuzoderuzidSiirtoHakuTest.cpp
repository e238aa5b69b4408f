/*
 * Runs the transfer form's student, teacher, room and staff fetches against a scripted server
 * store and checks both what was asked and what came out. A test fills cards and links, sets the
 * form's boxes and search lines, calls a Hae method, then compares the recorded searches from Haut
 * with the CSV lines from Virta. Boxes, search lines and expected messages must be set before the
 * fetch that uses them. The last two tests need no fixture and call static helpers of the form
 * with plain values.
 */
#include <gtest/gtest.h>

#include "Utils/murto.h"
#include "platform/DateTime.h"
#include "platform/Dialogs.h"
#include "platform/Exceptions.h"
#include "support/ViestiListaKaappaus.h"
#include "vakri/exchange/VakriZuzoderuzidCsv.h"
#include "vakri/exchange/ZuzoderuzidSiirtoTestit.h"
#include "vakri/model/VakriBaseKoulu.h"

using namespace zuzoderuzidtesti;

namespace {

const char* const ZhHetu = "010203A1230";

// Adds one student data set to the transfer fixture. It is not loaded by itself: a test that needs
// these cards calls Oppilaat before its first fetch.
class ZuzoderuzidHakuTest : public ZuzoderuzidSiirtoTest {
 protected:
  // Students, their classes, schools, grade levels and accounting tags.
  void Oppilaat() {
    // A link tells the store which register a field points to, and a template follows it with a
    // caret: K8^K9^K2 goes from the student to the class in field 8, on to the grade level in
    // field 9, and prints that card's field 2.
    FStore->SetLink("opphenk", 8, "lk");
    FStore->SetLink("opphenk", 9, "lkaste");
    FStore->SetLink("opphenk", 15, "koulut");
    FStore->SetLink("opphenk", 4555, "tilikp");
    FStore->SetLink("lk", 9, "lkaste");
    FStore->SetLink("lk", 15, "koulut");
    FStore->SetLink("lk", 557, "tilikp");
    for (const char* k : {"opphenk", "lk"}) {
      FStore->SetLink(k, 8030, "tilitun");
      FStore->SetLink(k, 8031, "tilitun");
    }
    FStore->Put("koulut", 1, {{2, "Demokoulu"}});
    FStore->Put("koulut", 2, {{2, "Toinen, koulu"}});
    FStore->Put("tilikp", 1, {{3, "4100"}});
    FStore->Put("tilikp", 2, {{3, "4200"}});
    FStore->Put("tilitun", 1, {{2, "OPETUS"}});
    FStore->Put("tilitun", 2, {{2, "PERUS"}});
    for (int a = 7; a <= 9; ++a) FStore->Put("lkaste", a, {{2, QByteArray::number(a)}});
    const std::map<int32_t, QByteArray> tili = {{557, Linkit({1})}, {8030, Linkki(1)}, {8031, Linkki(2)}};
    auto luokka = [&](int32_t n, std::map<int32_t, QByteArray> k) {
      k.insert(tili.begin(), tili.end());
      k[15] = Linkit({1});
      FStore->Put("lk", n, k);
    };
    // Field 2 is the present class name and field 3 the name the simulation moves its students to:
    // 7A becomes 8A, which is card 2, but 8A becomes 9X, for which there is no card.
    luokka(1, {{2, "7A"}, {3, "8A"}, {6, "7. luokka, A"}, {9, Linkki(7)}});
    luokka(2, {{2, "8A"}, {3, "9X"}, {6, "8. luokka A"}, {9, Linkki(8)}});
    // Constants answer the N and V parts of a template: N81 reads the entry stored under -81, N6
    // the one under -6 and V12 the one under 12, so the sign matters.
    FStore->SetConstant("lk", 1, -81, "1");
    FStore->SetConstant("lk", 2, -81, "0");
    // 1: own identifier, a tag like the class's; 2: no class, no
    // identifier; 3: the hidden identifier, own tag, the class's level.
    FStore->Put("opphenk", 1,
                {{2, "Aalto"}, {3, "Aino"}, {4, "Ainoliini"}, {5, ZhHetu}, {8, Linkki(1)}, {9, Linkki(7)},
                 {15, Linkit({1})}, {4555, Linkit({1})}, {8030, Linkki(1)}, {8031, Linkki(2)}, {40000, "OPP-1"}});
    FStore->SetConstant("opphenk", 1, -6, "2");
    FStore->Put("opphenk", 2, {{2, "Berg"}, {3, "Anna Maria"}, {15, Linkit({2})}});
    FStore->SetConstant("opphenk", 2, -6, "x");
    FStore->Put("opphenk", 3, {{2, "Carlsson"}, {3, "Carl"}, {8, Linkki(2)}, {15, Linkit({1})}, {4555, Linkit({2})}});
    FStore->SetConstant("opphenk", 3, 12, "HID-3");
    // Field 1 marks the card as archived. It has a name, so the test's own search line would match
    // it; the condition on K1 is what keeps it out of the hits.
    FStore->Put("opphenk", 4, {{1, "1"}, {2, "Arkistoitu"}});
    Maarittele("OppHenk", {1, 2, 3, 40000});
    Maarittele("Lk", {2, 9});
  }
};

// Template the form must send for students when no simulation is on. The class name comes first,
// and as hits are ordered by their text this column decides the order. The columns carry no names,
// so their positions must agree with the code that splits the hits.
const QString ZhOppTuloste = QStringLiteral(
    "K8^K2+\"<|>\"+K8^K6+\"<|>\"+K2+\"<|>\"+K3+\"<|>\"+K4+\"<|>\"+V12+\"<|>\"+K9^K2+\"<|>\"+N6+\"<|>\"+"
    "K40000+\"<|>\"+K8^K9^K2+\"<|>\"+K8^N81+\"<|>\"+K273+\"<|>\"+K15[1]^K2+\"<|>\"+K8^K15[1]^K2+\"<|>\"+"
    "K4555[1]^K3+\"<|>\"+K8030^K2+\"<|>\"+K8031^K2+\"<|>\"+K8^K557[1]^K3+\"<|>\"+K8^K8030^K2+\"<|>\"+"
    "K8^K8031^K2+\"<|>\"+K5+\"<|>\"");

TEST_F(ZuzoderuzidHakuTest, StudentsGoOutWithTheirTemplateAndComeBackAsRecords) {
  Oppilaat();
  // Number 1 selects the file name expression for students; the teacher test uses 2 and the staff
  // test 5. The blank after the underscore has to vanish again: "Aalto_ Aino" reaches the line as
  // Aalto_Aino.
  FServer.Tuonti().SetIcsHaku(1, "K2+\"_ \"+K3");
  Ruksi(FForm->chkOpiskelijat, true);
  Ruksi(FForm->chkKutsumaNimet, true);
  Ruksi(FForm->OppSim, false);
  Ruksi(FForm->ChkLkAsteLuokat, false);
  FForm->SetOppHaku(QStringLiteral("K2<>\"\""));
  FForm->HaeOppilaat();

  const auto haut = Haut();
  ASSERT_EQ(haut.size(), 2u);
  EXPECT_EQ(haut[0].Kanta, QStringLiteral("opphenk"));
  EXPECT_EQ(haut[0].Rivi, QStringLiteral("K1=%B0% AND (K2<>\"\")"));
  EXPECT_EQ(haut[0].Tuloste, ZhOppTuloste);
  // The iCalendar names: the same search with the server's expression.
  EXPECT_EQ(haut[1].Rivi, haut[0].Rivi);
  EXPECT_EQ(haut[1].Tuloste, QStringLiteral("K2+\"_ \"+K3"));

  const QString hetu = ZuzoderuzidHetuArvo(QString::fromLatin1(ZhHetu));
  // An empty result would look like a student without this value, as in the Carlsson line, and the
  // comparison would prove nothing.
  ASSERT_FALSE(hetu.isEmpty());
  // In the order the client sorts the hits: by the class first.
  const QStringList odotettu = {
      QStringLiteral("\"1\",\"OPP-1\",\"1\",\"Aalto\",\"Aino\",\"Ainoliini\",\"7A\",\"7\",\"7. luokka. A\",\"2\","
                     "\"1\",\"Demokoulu\",\"Demokoulu\",\"\",\"4100,OPETUS,PERUS\",\"") +
          hetu + QStringLiteral("\",\"Aalto_Aino\""),
      QStringLiteral("\"1\",\"HID-3\",\"3\",\"Carlsson\",\"Carl\",\"\",\"8A\",\"8\",\"8. luokka A\",\"0\",\"0\","
                     "\"Demokoulu\",\"Demokoulu\",\"4200,,\",\"4100,OPETUS,PERUS\",\"\",\"Carlsson_Carl\""),
      QStringLiteral("\"1\",\"#2_Berg/Anna_Maria\",\"2\",\"Berg\",\"Anna Maria\",\"\",\"\",\"\",\"\",\"0\",\"\","
                     "\"Toinen. koulu\",\"\",\"\",\"\",\"\",\"Berg_AnnaMaria\""),
  };
  // A comma inside a school or class text becomes a point. Aalto's own tags equal those of the
  // class and are left empty, while Carlsson's 4200 differs and goes out with two empty places
  // after it. Carlsson's level 8 comes from the class. Berg has neither field 40000 nor V12 and
  // gets an identifier made from card number and name, its blank turned into an underscore.
  EXPECT_EQ(Virta(), odotettu);
  EXPECT_EQ(FForm->OppMkl(), fakeserver::Int32Le(1) + fakeserver::Int32Le(3) + fakeserver::Int32Le(2));
}

TEST_F(ZuzoderuzidHakuTest, SimulationMovesStudentsToTheNextClassFoundInTheClassRegister) {
  Oppilaat();
  Ruksi(FForm->chkOpiskelijat, true);
  Ruksi(FForm->chkKutsumaNimet, false);
  Ruksi(FForm->OppSim, true);
  Ruksi(FForm->ChkLkAsteLuokat, false);
  FForm->SetOppHaku(QStringLiteral("K2<>\"\""));
  FForm->HaeOppilaat();

  const auto haut = Haut();
  ASSERT_EQ(haut.size(), 3u);  // no iCalendar search: the server has no expression
  EXPECT_TRUE(haut[0].Tuloste.startsWith(QLatin1String("K8^K3+\"<|>\"+K8^K6+")));
  EXPECT_TRUE(haut[0].Tuloste.contains(QLatin1String("+V12+\"<|>\"+K274+\"<|>\"+N6+")));
  EXPECT_EQ(haut[1].Kanta, QStringLiteral("lk"));
  // The next class is looked up by name within the school of the old class, as the name alone
  // could also match a class of another school. One hit is enough, hence the limit of 1.
  EXPECT_EQ(haut[1].Rivi, QStringLiteral("K1=%B0% JA K2=\"8A\" JA K15[1]^K2=\"Demokoulu\""));
  EXPECT_EQ(haut[1].Tuloste, QStringLiteral("K6+\"<|>\"+N81+\"<|>\"+K15[1]^K2+\"<|>\"+K557[1]^K3+\"<|>\"+"
                                            "K8030^K2+\"<|>\"+K8031^K2+\"<|>\""));
  EXPECT_EQ(haut[1].MaxLkm, 1);
  EXPECT_EQ(haut[2].Rivi, QStringLiteral("K1=%B0% JA K2=\"9X\" JA K15[1]^K2=\"Demokoulu\""));

  const QStringList virta = Virta();
  // Levels are counted from the old class, 7 to 8 for Aalto and 8 to 9 for Carlsson, which is why
  // the unknown 9X still has one. Its school stays as well, while description, flag and class tags
  // turn empty; Carlsson's own tag 4200 is kept.
  ASSERT_EQ(virta.size(), 3);
  // 7A moves to 8A: its description, flag and tag; the level is the old
  // class's plus one.
  EXPECT_TRUE(virta[0].startsWith(QStringLiteral("\"1\",\"OPP-1\",\"1\",\"Aalto\",\"Aino\",\"\",\"8A\",\"8\","
                                                 "\"8. luokka A\",\"2\",\"0\",\"Demokoulu\",\"Demokoulu\",\"\","
                                                 "\"4100,OPETUS,PERUS\"")))
      << virta[0].toStdString();
  // No class: nothing to move.
  EXPECT_TRUE(virta[2].startsWith(QStringLiteral("\"1\",\"#2_Berg/Anna_Maria\",\"2\",\"Berg\",\"Anna Maria\",\"\","
                                                 "\"\",\"\",\"\"")))
      << virta[2].toStdString();
  // 9X is not in the register: the name stays, the rest of the class goes.
  EXPECT_TRUE(virta[1].startsWith(QStringLiteral("\"1\",\"HID-3\",\"3\",\"Carlsson\",\"Carl\",\"\",\"9X\",\"9\",\"\","
                                                 "\"0\",\"\",\"Demokoulu\",\"Demokoulu\",\"4200,,\",\"\"")))
      << virta[1].toStdString();
}

TEST_F(ZuzoderuzidHakuTest, SharedGradeLevelClassesAndAnUncheckedOrCancelledFamily) {
  Oppilaat();
  Ruksi(FForm->chkOpiskelijat, false);
  FForm->HaeOppilaat();
  EXPECT_TRUE(Haut().empty());

  Ruksi(FForm->chkOpiskelijat, true);
  Ruksi(FForm->OppSim, false);
  // The class is replaced by one shared by the whole grade level: its name is the level, 7 for
  // Aalto, and Berg, who has no level, lands in a class named by a dash.
  Ruksi(FForm->ChkLkAsteLuokat, true);
  FForm->SetOppHaku(QStringLiteral("K2=\"Berg\" OR K2=\"Aalto\""));
  FForm->HaeOppilaat();
  const QStringList virta = Virta();
  ASSERT_EQ(virta.size(), 2);
  EXPECT_TRUE(virta[0].contains(QStringLiteral(",\"7\",\"7\",\"Luokka-aste: 7\",")));
  EXPECT_TRUE(virta[1].contains(QStringLiteral(",\"-\",\"\",\"Luokka-aste: -\",")));
}

TEST_F(ZuzoderuzidHakuTest, TeachersFetchTheirRoomsAndResourcesOnceAtTheStartOfTheStream) {
  // No teaching weeks stored: a year of weekly hours is the default 38 weeks.
  FKoulu->SetOpetustyoViikot(MurtoZero());
  FKoulu->SetAsiakasNro(77);
  FStore->SetLink("opthenk", 745, "hnehenk");
  FStore->SetLink("opthenk", 116, "kalusto");
  FStore->SetLink("opthenk", 4348, "opthenk");
  FStore->SetLink("opthenk", 4344, "opthenk");
  FStore->Put("opthenk", 1,
              {{2, "Laine"}, {3, "Sari"}, {5, "Sassu"}, {615, "24"}, {745, Linkki(1)}, {116, Linkit({1, 2})},
               {42, "Lehtori"}, {4348, Linkki(3)}, {65, "1.8.2020"}, {66, "31.7.2021"}, {40000, "OPE-1"}});
  FStore->SetConstant("opthenk", 1, 13, "SL");
  // Field 615 can hold weekly or yearly hours. Laine's 24 is read as weekly, 24 * 60 * 38 = 54720
  // minutes a year; Heikkinen's 700 is read as yearly, 700 * 60 = 42000 minutes.
  FStore->Put("opthenk", 2, {{2, "Heikkinen"}, {3, "Matti"}, {615, "700"}, {745, Linkki(1)}, {4344, Linkki(3)}});
  FStore->SetConstant("opthenk", 2, 13, "MH");
  FStore->Put("opthenk", 3, {{2, "Rehtori"}, {3, "Risto"}, {40001, "1"}});
  FStore->Put("hnehenk", 1, {{2, "Luokka 101"}, {3, "101"}, {20, "30"}, {5, "80"}, {40000, "H-101"}});
  FStore->Put("hnehenk", 2, {{2, "Sali"}, {3, "SALI"}});
  FStore->Put("kalusto", 1, {{2, "Projektori"}, {3, "PROJ"}, {40000, "PROJ-1"}});
  FStore->Put("kalusto", 2, {{2, "Kannettavat"}, {3, "KANN"}});
  Maarittele("OptHenk", {2, 3, 40000});
  Maarittele("HneHenk", {2, 3, 40000});
  Maarittele("Kalusto", {2, 3, 40000});
  FServer.Tuonti().SetIcsHaku(2, "K2+\"_\"+K3");
  Ruksi(FForm->chkOpettajat, true);
  Ruksi(FForm->chkHuoneet, true);
  Ruksi(FForm->chkMuut, false);
  Ruksi(FForm->chkKutsumaNimet, false);
  FForm->SetOptHaku(QString());
  // Teachers go first: their fetch also brings in room 1 and both resources. The room fetch after
  // it finds rooms 1 and 2, but room 1 is already in the stream and must not be written twice, so
  // it adds just Sali at the end.
  FForm->HaeOpettajat();
  FForm->HaeHuoneet(QString());

  const auto haut = Haut();
  ASSERT_EQ(haut.size(), 5u);  // the rooms have no iCalendar expression
  EXPECT_EQ(haut[0].Kanta, QStringLiteral("opthenk"));
  EXPECT_EQ(haut[0].Rivi, QStringLiteral("K1=%B0% AND K40001<>%B1%"));
  // A teacher's resources are asked as five fixed places, in three columns that run in step: card
  // number, code and identifier. The code is needed where the identifier is missing, as for KANN.
  // Places inside a column have a separator of their own, so the columns can be split first.
  EXPECT_TRUE(haut[0].Tuloste.endsWith(QStringLiteral(
      "K745^V1+\"<|>\"+K745^K3+\"<|>\"+K745^K40000+\"<|>\"+"
      "K116[1]^V1+\"<@>\"+K116[2]^V1+\"<@>\"+K116[3]^V1+\"<@>\"+K116[4]^V1+\"<@>\"+K116[5]^V1+\"<|>\"+"
      "K116[1]^K3+\"<@>\"+K116[2]^K3+\"<@>\"+K116[3]^K3+\"<@>\"+K116[4]^K3+\"<@>\"+K116[5]^K3+\"<|>\"+"
      "K116[1]^K40000+\"<@>\"+K116[2]^K40000+\"<@>\"+K116[3]^K40000+\"<@>\"+K116[4]^K40000+\"<@>\"+"
      "K116[5]^K40000+\"<|>\"")))
      << haut[0].Tuloste.toStdString();
  EXPECT_EQ(haut[1].Tuloste, QStringLiteral("K2+\"_\"+K3"));
  EXPECT_EQ(haut[2].Kanta, QStringLiteral("hnehenk"));
  EXPECT_EQ(haut[2].Rivi, QStringLiteral("V1=\"1\" AND K160<>%B1%"));
  EXPECT_EQ(haut[3].Kanta, QStringLiteral("kalusto"));
  EXPECT_EQ(haut[3].Rivi, QStringLiteral("V1=\"1;2\" AND K40001<>%B1%"));
  EXPECT_EQ(haut[4].Rivi, QStringLiteral("K1=%B0% AND (K2<>\"\") AND K160<>%B1%"));  // the window's own line
  EXPECT_EQ(haut[4].Tuloste, QStringLiteral("K2+\"<|>\"+K3+\"<|>\"+K40000+\"<|>\"+K100[1]^K3+\"<|>\"+"
                                            "K8030^K2+\"<|>\"+K8031^K2+\"<|>\"+K20+\"<|>\"+K5+\"<|>\""));

  const QString muu2 = TVakriTunnisteGenerator::GenerateTunnisteMuu(77, QStringLiteral("KANN"));
  const QString ope1 = QStringLiteral("\"2\",\"OPE-1\",\"1\",\"Laine\",\"Sari\",\"SL\",\"\",\"\",,,,,,\"%1\",,,%2,%3,,"
                                      "\"\",\"Laine_Sari\",\"Lehtori\",\"Rehtori Risto\",,,,\"H-101\",\"\"PROJ-1\";\"%4\"\"")
                           .arg(24 * 60 * 38)
                           .arg(static_cast<int>(EncodeDate(2020, 8, 1)))
                           .arg(static_cast<int>(EncodeDate(2021, 7, 31)))
                           .arg(muu2);
  const QStringList virta = Virta();
  ASSERT_EQ(virta.size(), 6) << virta.join(QLatin1Char('\n')).toStdString();
  // Hits come sorted by their text; each fetched one goes before the ones
  // fetched earlier.
  EXPECT_EQ(virta[0], QStringLiteral("\"7\",\"PROJ-1\",\"1\",\"Projektori\",,\"PROJ\",,\"\""));
  EXPECT_EQ(virta[1], QStringLiteral("\"7\",\"%1\",\"2\",\"Kannettavat\",,\"KANN\",,\"\"").arg(muu2));
  EXPECT_TRUE(virta[2].startsWith(QStringLiteral("\"3\",\"H-101\",\"1\",\"Luokka 101\",,\"101\",,\"\",\"30\",\"80\"")));
  EXPECT_EQ(virta[4], ope1);
  EXPECT_TRUE(virta[3].startsWith(QStringLiteral("\"2\",\"#2_Heikkinen/Matti\",\"2\",\"Heikkinen\",\"Matti\",\"MH\"")));
  EXPECT_TRUE(virta[3].contains(QStringLiteral(",\"42000\",")));
  EXPECT_TRUE(virta[3].contains(QStringLiteral(",\"Rehtori Risto\",")));
  EXPECT_TRUE(virta[3].endsWith(QStringLiteral(",\"H-101\",\"\"")));
  EXPECT_TRUE(virta[5].startsWith(QStringLiteral("\"3\",\"H2#SALI\",\"2\",\"Sali\"")));
}

TEST_F(ZuzoderuzidHakuTest, StaffGoByTheTeacherRegisterAndABadICalendarExpressionIsSaidOnce) {
  FStore->Put("henkilokunta", 1, {{2, "Salo"}, {3, "Pekka"}, {5, "Pekka"}, {7, "PS"}, {56, "Sihteeri, koulu"}});
  FStore->Put("henkilokunta", 2, {{2, "Ojala"}, {3, "Oona"}, {7, "OO"}, {40000, "HLO-2"}, {40001, "1"}});
  Maarittele("OptHenk", {2, 3, 40000});
  // An expression that ends in a plus sign cannot be evaluated. The form has to say so and still
  // write the staff line, without a second search.
  FServer.Tuonti().SetIcsHaku(5, "K2+");
  FScript.ExpectMessage(QStringLiteral("iCalendar tiedostonimen haku on virheellinen. (OptHenk)"), IDOK);
  Ruksi(FForm->chkHenkilot, true);
  Ruksi(FForm->chkKutsumaNimet, true);
  FForm->HaeHenkilokunta();
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  const auto haut = Haut();
  ASSERT_EQ(haut.size(), 1u);
  EXPECT_EQ(haut[0].Kanta, QStringLiteral("henkilokunta"));
  EXPECT_EQ(haut[0].Rivi, QStringLiteral("K1=%B0% AND (K2<>\"\") AND K40001<>%B1%"));
  EXPECT_EQ(haut[0].Tuloste, QStringLiteral("K2+\"<|>\"+K3+\"<|>\"+K5+\"<|>\"+K7+\"<|>\"+V12+\"<|>\"+K40000+\"<|>\"+"
                                            "K950[1]^K3+\"<|>\"+K8030^K2+\"<|>\"+K8031^K2+\"<|>\"+K4+\"<|>\"+"
                                            "K56+\"<|>\""));
  EXPECT_EQ(Virta(), QStringList{QStringLiteral("\"11\",\"#1_Salo/Pekka\",\"1\",\"Salo\",\"Pekka\",\"PS\",\"Pekka\",\"\","
                                                ",,,,,,,,,,,\"\",\"\",\"Sihteeri, koulu\"")});
}

TEST_F(ZuzoderuzidHakuTest, ASearchTheServerFailsStopsTheQueryAfterTheLayersMessage) {
  FStore->Put("opphenk", 1, {{2, "Aalto"}});
  FForm->CsvBuf()->Add(QStringLiteral("\"3\",\"H1#A\",\"1\",\"A\",,\"A\",,\"\""));
  Ruksi(FForm->chkOpiskelijat, true);
  FForm->SetOppHaku(QStringLiteral("K2=\"#FAIL#\""));
  FScript.ExpectMessage(QStringLiteral("Virheilmoitus serverillä"), IDOK);
  // EAbort is by convention the silent exception: the user has already seen the message, so it
  // carries nothing more to show.
  EXPECT_THROW(FForm->HaeOppilaat(), EAbort);
  EXPECT_TRUE(FScript.Done()) << FScript.Report().toStdString();
  EXPECT_EQ(Virta().size(), 1);
  EXPECT_TRUE(FForm->OppMkl().isEmpty());
}

TEST_F(ZuzoderuzidHakuTest, SearchLinesOfTheOwnSearchAndOfARegisterWindowStart) {
  Ruksi(FForm->KaikkiOpt, false);
  struct TTapaus {
    const char* Nimi;
    const char* Rivi;
    // 1 adds the condition for cards not archived, 2 the one for archived cards; 0 adds none, and
    // the line then stays without brackets.
    uint8_t Moodi;
    bool Oma;
    bool Rekisteri;
    bool Kaikki;
    const char* Odotettu;
  };
  const TTapaus tapaukset[] = {
      {"not archived", "K2=\"a\"", 1, false, false, false, "K1=%B0% AND (K2=\"a\")"},
      {"archived only", "K2=\"a\"", 2, false, false, false, "K1=%B1% AND (K2=\"a\")"},
      {"archive too", "K2=\"a\"", 0, false, false, false, "K2=\"a\""},
      {"empty line: the bare condition", "", 1, false, false, false, "K1=%B0%"},
      {"register start, its search", "K2=\"a\"", 1, false, true, true, "K9=\"haettu\""},
      {"register start, its selection", "K2=\"a\"", 1, false, true, false, "V1=\"12;34\""},
      {"register start forced to the own line", "K2=\"a\"", 1, true, true, false, "K1=%B0% AND (K2=\"a\")"},
  };
  FForm->SetHaetutHaku(QStringLiteral("K9=\"haettu\""));
  // Selected cards are given as 12,34 but stand in the condition as 12;34. For a register start
  // the archive mode 1 adds nothing to the result.
  FForm->SetValitutHaku(QStringLiteral("12,34"));
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FForm->SetKanta(t.Rekisteri ? Kanta("OppHenk") : nullptr);
    FForm->KaikkiOpt->SetChecked(t.Kaikki);
    EXPECT_EQ(FForm->SiirtoHakuRivi(QString::fromUtf8(t.Rivi), t.Moodi, t.Oma), QString::fromUtf8(t.Odotettu));
  }
  FForm->SetKanta(nullptr);
}

TEST_F(ZuzoderuzidHakuTest, ANumberListRunsAsANumberRowSearch) {
  FStore->Put("opphenk", 12, {{2, "A"}});
  FStore->Put("opphenk", 34, {{2, "B"}});
  FStore->Put("opphenk", 35, {{2, "C"}});
  // Bare card numbers go out as a NUMR request with the register, the list and the template, not
  // as an ordinary search. Card 35 is stored but not listed, so ignoring the list would give three
  // hits.
  const TPikaHakuOsumat osumat =
      FForm->HaeRekisterista(QStringLiteral("opphenk"), QStringLiteral("12,34"), QStringLiteral("K2+\"<|>\""), 0, 0);
  ASSERT_EQ(osumat.size(), 2u);
  EXPECT_EQ(osumat[1].Nimi, QStringLiteral("B<|>"));
  const auto numr = FReg.RequestsFor("NUMR");
  ASSERT_EQ(numr.size(), 1u);
  EXPECT_EQ(numr[0].Payload, fakeserver::Len16("opphenk") + fakeserver::Len16("12,34") +
                                 fakeserver::Len16("K2+\"<|>\"") + QByteArray("0"));
  EXPECT_TRUE(Haut().empty());
}

TEST(ZuzoderuzidTyypinVaritTest, ColourTextsReadAsTheColourOrAsNoColour) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Arvo;
    const char* Vari1;
    const char* Vari0;
  };
  // Values arrive with a length in front. An empty text therefore still has its length bytes,
  // while a missing value has no bytes at all; both have to read as no colour.
  auto t16 = [](const QByteArray& s) { return fakeserver::Len16(s); };
  const TTapaus tapaukset[] = {
      {"a colour name", t16("clRed"), "255", "255"},
      {"a number", t16("12345"), "12345", "12345"},
      {"hexadecimal", t16("$00FF0000"), "16711680", "16711680"},
      {"empty text", t16(""), "12632256", "0"},
      {"no value", QByteArray(), "12632256", "0"},
      {"neither a name nor a number", t16("#C0E0FF"), "12632256", "0"},
  };
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QString v1, v0;
    // The two results differ just when there is no colour: the first gets 12632256 and the second
    // 0. The dollar sign marks hexadecimal, $00FF0000 = 255 * 65536 = 16711680, whereas the text
    // starting with # is not taken as a number.
    TZuzoderuzidForm::TyypinVarit(QString::fromLatin1(t.Arvo), v1, v0);
    EXPECT_EQ(v1, QString::fromLatin1(t.Vari1));
    EXPECT_EQ(v0, QString::fromLatin1(t.Vari0));
  }
}

TEST(ZuzoderuzidIcsNimiTest, TheFirstHitOfTheCardWithoutBlanks) {
  // Two hits share number 5: the first wins, and blanks go from its middle as well as its ends.
  // Number 4 has no hit and gives an empty name.
  const TPikaHakuOsumat osumat = {{3, QStringLiteral("a b")}, {5, QStringLiteral(" c d ")}, {5, QStringLiteral("e")}};
  EXPECT_EQ(TZuzoderuzidForm::IcsTiedostoNimi(osumat, 5), QStringLiteral("cd"));
  EXPECT_EQ(TZuzoderuzidForm::IcsTiedostoNimi(osumat, 4), QString());
}

}  // namespace
