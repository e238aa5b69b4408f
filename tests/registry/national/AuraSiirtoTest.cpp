// The Aura basic-education file against the fake registry server: lines
// byte for byte against lines built by hand from the field table.
#include <gtest/gtest.h>

#include <QStringList>

#include "platform/DateTime.h"
#include "platform/ExtCtrls.h"
#include "registry/national/AuraSiirto.h"
#include "registry/national/SiirtoTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeCardStore.h"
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

// One guardian's block: its code (with its "#"), then name, street,
// postal code, post office, an empty field, telephones, e-mail and work,
// each after a "#", and the "#" that closes it.
QString Huoltaja(const char* Koodi, const char* Nimi, const char* Katu = "", const char* Nro = "",
                 const char* Tp = "", const char* Puh = "", const char* Posti = "", const char* Tyo = "") {
  // Empty values keep their places. "#2" with "Matti Virtanen" alone gives "#2#Matti Virtanen" and
  // eight "#": seven between the eight values and the closing one.
  return QString::fromUtf8(Koodi) + QLatin1Char('#') +
         QStringList({QString::fromUtf8(Nimi), QString::fromUtf8(Katu), QString::fromUtf8(Nro), QString::fromUtf8(Tp),
                      QString(), QString::fromUtf8(Puh), QString::fromUtf8(Posti), QString::fromUtf8(Tyo)})
             .join(QLatin1Char('#')) +
         QLatin1Char('#');
}

// A line without the "#" characters at its end.
QString Ilman(QString Rivi) {
  while (Rivi.endsWith(QLatin1Char('#'))) Rivi.chop(1);
  // Only the run at the end goes: "a##b###" gives "a##b", so empty values inside the line still
  // hold their positions.
  return Rivi;
}

// Runs the transfer jobs on a single pupil, card 701, and compares the finished line. SetUp adds
// the linked rows that the line draws on, Oppilas builds the card, Alku the expected start of its
// line, and Aja stores the card and drives the dialog. Cases are written as small changes to that
// full pupil, so a difference in the line points to the changed field.
class AuraSiirtoTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeDemoKansalliset(FServer); }
  void SetUp() override {
    // The base builds the session first, as the cards below go into its store.
    testsupport::TDemoRekisteriIstunto::SetUp();
    TFakeCardStore& s = Store();
    s.Put(QStringLiteral("OptHenk"), 801, {{2, "Opettaja"}, {3, "Olli"}});
    // Field 4 of the class points to teacher 801, and SetLink tells the store which register that
    // number belongs to. "Opettaja Olli" in the expected line comes this way.
    s.PutField(QStringLiteral("Lk"), fakekansalliset::kLuokka9A, 4, Linkki(801));
    s.SetLink(QStringLiteral("lk"), 4, QStringLiteral("opthenk"));
    s.PutField(QStringLiteral("lkasteet"), 9, 20, "9");
    s.Put(QStringLiteral("huoltajuus"), 1, {{2, "Yhteishuoltajuus"}, {3, "1"}});
    // The first decision on the pupil's card links here, which puts "Rehtori Demokoulu" after its
    // text; the second has an empty link and gets nothing.
    s.Put(QStringLiteral("paatoksetvirasto"), 1, {{2, "Rehtori"}, {3, "Demokoulu"}});
  }
  void TearDown() override {
    // A dialog that was expected but did not open fails the test here, so the tests need not check
    // for it themselves.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // A pupil of 9A with every common field, decisions and a non-disclosure.
  static TKentat Oppilas(TKentat Muutokset = {}) {
    // Fields built with FakeMulti hold one value per row, and rows belong together across fields:
    // row 1 of 4280, 4282 and 4281 is the date, text and maker of the same decision.
    TKentat k = {{2, "Virtanen"},
                 {3, "Ville"},
                 {5, Hetu("120304A1235")},
                 {6, Luku(1)},
                 {8, Luku(fakekansalliset::kLuokka9A)},
                 {9, Luku(9)},
                 {15, FakeMulti({Linkki(1)})},
                 {20, "Koulutie 5"},
                 {21, "02100 ESPOO"},
                 {22, "09 123"},
                 {23, "040 1"},
                 {33, "ville@example.fi"},
                 {43, Linkki(1)},
                 {45, Linkki(2)},
                 {50, Linkki(1)},
                 {60, Linkki(1)},
                 {104, Linkki(1)},
                 {170, Luku(4)},
                 {4280, FakeMulti({FakePvm(2025, 8, 1), FakePvm(2026, 1, 15)})},
                 {4282, FakeMulti({"Tehostettu tuki, matematiikka", "Erityinen tuki"})},
                 {4281, FakeMulti({Linkki(1), QByteArray()})},
                 {1740, FakePvm(2025, 1, 1)},
                 {1741, FakePvm(2026, 12, 31)}};
    for (const auto& [n, v] : Muutokset) {
      // A null value, written QByteArray(), removes the field from the card. An empty but non-null
      // one, such as "", would be stored as an empty field.
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    return k;
  }
  // The line of that pupil up to the guardians.
  static QString Alku(std::initializer_list<std::pair<int, const char*>> Muut = {}) {
    // These are the 29 values before the guardians. The two decisions share value 26 with a comma
    // between them, so the comma inside the first text has become a space, which leaves two spaces
    // before "matematiikka".
    QStringList c = {"120304A1235", "Ville", "Virtanen", "2", "Koulutie 5", "02100", "ESPOO", "09 123", "040 1",
                     "ville@example.fi", "837", "fi", "sv", "246", "", "01234", "9", "", "", "Opettaja Olli", "9A", "2",
                     "", "", "",
                     "01.08.2025 Tehostettu tuki  matematiikka Rehtori Demokoulu,15.01.2026 Erityinen tuki", "1", "",
                     "Turvakielto 01.01.2025-31.12.2026"};
    // Positions count from one, as in the field table: {4, "1"} changes c[3], where the full pupil
    // has "2".
    for (const auto& [kentta, teksti] : Muut) c[kentta - 1] = QString::fromUtf8(teksti);
    return c.join(QLatin1Char('#'));
  }
  // Returns the lines of the job; Virheita, when given, receives its errors. The card goes in
  // under the same number each time, so a case takes the place of the one before it.
  QStringList Aja(const TKentat& Kentat, QStringList* Virheita = nullptr) {
    Store().Put(QStringLiteral("OppHenk"), 701, Kentat);
    TAuraPkSiirto s;
    s.SetCaption(QStringLiteral("Aura"));
    // The whole register would bring the demo's other pupils: this one.
    s.SetHakuRivi(QStringLiteral("V1=701"));
    TTulosViesti tulos;
    Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
      EXPECT_EQ(s.HakuValinta()->ItemIndex(), 0);
      // The result message opens during the click on Siirra, so it has to be expected first.
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
    });
    if (Virheita) *Virheita = Virheet(s);
    return Rivit(s);
  }

  TLukuvuosiTalteen Lukuvuosi;
  // 0.4 of a day is 9.36, so the time set is 15 June 2026 at 9.36 in the morning.
  TSiirtoKello Kello{EncodeDate(2026, 6, 15) + 0.4};
  TInteractionScript Script;
  TSiirtoPalvelut Palvelut;
};

TEST_F(AuraSiirtoTest, LinesFollowTheFieldTable) {
  // Row n of fields 90 to 98 describes guardian n. Field 103 holds one kind for all of them, so
  // every block gets the code "#2".
  const TKentat huoltajat = {{103, Luku(2)},
                             {90, FakeMulti({"Maija", "Matti", "Mummo"})},
                             {91, FakeMulti({"Virtanen", "Virtanen", "Mäki"})},
                             {93, FakeMulti({"Koulutie 5", "", ""})},
                             {94, FakeMulti({"02100 ESPOO", "", ""})},
                             {95, FakeMulti({"040 2", "", ""})},
                             {96, FakeMulti({"050 3", "", "050 4"})},
                             {97, FakeMulti({"maija@example.fi", "", ""})},
                             {98, FakeMulti({"Työ", "", ""})}};
  // Codes by row from field 92: 1 is "#1", 7 "#3", 2 "#2"; 9 ends the list.
  TKentat koodit = huoltajat;
  // Without field 103 the codes are taken row by row from field 92. The 9 on the second row ends
  // the list, so Mummo on the third is left out although her code is a valid one.
  koodit.erase(103);
  koodit[92] = FakeMulti({Luku(1), Luku(9), Luku(7)});
  TKentat nelja = huoltajat;
  // The fourth row has a name and a code of its own, 8, and still no block is expected for it.
  nelja.erase(103);
  nelja[90] = FakeMulti({"Maija", "Matti", "Mummo", "Vaari"});
  nelja[92] = FakeMulti({Luku(1), Luku(2), Luku(7), Luku(8)});
  // The two telephone fields are joined with a comma and a space. Where only one is filled, as for
  // Mummo, the number stands alone without a comma.
  const QString maija =
      Huoltaja("#2", "Maija Virtanen", "Koulutie 5", "02100", "ESPOO", "040 2, 050 3", "maija@example.fi", "Työ");
  const QString maija1 =
      Huoltaja("#1", "Maija Virtanen", "Koulutie 5", "02100", "ESPOO", "040 2, 050 3", "maija@example.fi", "Työ");
  // Field 6 is turned round on the way: 1 on the card is written as 2, and 2 as 1. Removing the
  // decision dates alone empties value 26 although texts and links remain, and removing the start
  // date empties the non-disclosure although its end date remains. Ilman is used where the last
  // values are empty, as the line drops its trailing "#".
  struct {
    const char* Nimi;
    TKentat Muutokset;
    QString Rivi;
  } const tapaukset[] = {
      // No guardians: the line ends at the non-disclosure.
      {"a boy is 2", {}, Alku()},
      {"a girl is 1, no decisions or non-disclosure",
       {{6, Luku(2)}, {4280, QByteArray()}, {1740, QByteArray()}},
       Ilman(Alku({{4, "1"}, {26, ""}, {29, ""}}))},
      {"three guardians of kind 2",
       huoltajat,
       Ilman(Alku() + QLatin1Char('#') + maija + Huoltaja("#2", "Matti Virtanen") +
             Huoltaja("#2", "Mummo Mäki", "", "", "", "050 4"))},
      {"a code 9 ends the guardians", koodit, Ilman(Alku() + QLatin1Char('#') + maija1)},
      {"no fourth guardian",
       nelja,
       Ilman(Alku() + QLatin1Char('#') + maija1 + Huoltaja("#2", "Matti Virtanen") +
             Huoltaja("#3", "Mummo Mäki", "", "", "", "050 4"))},
      {"a pupil type 2, 3 or 5 is 9; another school", {{170, Luku(3)}, {15, FakeMulti({Linkki(2)})}},
       Alku({{22, "9"}, {16, "01235"}})},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QStringList virheet;
    const QStringList rivit = Aja(Oppilas(t.Muutokset), &virheet);
    // A full pupil must give no errors; this is checked before the line, so the reason for a
    // missing line is shown too.
    EXPECT_EQ(virheet, QStringList());
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0], t.Rivi);
  }
}

// A pupil without an identity code or name, or with a code that fails
// its check, gets no line; "Ä" as the check character passes.
TEST_F(AuraSiirtoTest, PupilsWithAnErrorGetNoLine) {
  // The check character is the remainder of the nine digits divided by 31: 120304123 leaves 5, so
  // 120304A1235 passes and the same code ending in 4 does not. The last case shows that one pupil
  // can bring two errors, surname first.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    QStringList Virheet;
  } const tapaukset[] = {
      {"no identity code", {{5, QByteArray()}}, {"Ei henkilötunnusta"}},
      {"a wrong check character", {{5, Hetu("120304A1234")}}, {"vaillinainen henkilötunnus"}},
      {"XXXX", {{5, Hetu("120304A-XXXX")}}, {"vaillinainen henkilötunnus"}},
      {"no names", {{2, QByteArray()}, {3, QByteArray()}}, {"Ei sukunimeä", "Ei etunimeä"}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    QStringList virheet;
    EXPECT_EQ(Aja(Oppilas(t.Muutokset), &virheet), QStringList());
    // The sizes are compared before the loop, which indexes both lists together.
    ASSERT_EQ(virheet.size(), t.Virheet.size()) << virheet.join(QLatin1Char('\n')).toStdString();
    // Only the end of the message is compared; what stands before the reason is left open.
    for (int i = 0; i < virheet.size(); ++i) EXPECT_TRUE(virheet[i].endsWith(t.Virheet[i])) << virheet[i].toStdString();
  }
}

// The vocational file: the values of the field table with the study
// address, periods, work experience and next of kin.
TEST_F(AuraSiirtoTest, VocationalLinesFollowTheFieldTable) {
  TFakeCardStore& s = Store();
  // Field 325 of the pupil picks one of these rows: code 3 is written as it is, while code 11
  // leaves the value empty.
  s.Put(QStringLiteral("erosyyt"), 1, {{2, "Muu syy"}, {20, "11"}});
  s.Put(QStringLiteral("erosyyt"), 2, {{2, "Siirtyi"}, {20, "3"}});
  s.PutField(QStringLiteral("rahoitus"), 1, 20, "1");
  // The line shows the short code from field 3, "SAH", and not the name.
  s.Put(QStringLiteral("yksikot"), 9, {{2, "Sähköala"}, {3, "SAH"}});
  // Rows of 1690 to 1692 make the periods: "2023-2024" becomes 1 August to 31 December 2023, and
  // "2024" becomes 1 January to 31 May 2024. The two telephone numbers are joined with a slash in
  // value 10, and the mobile number stands alone in value 15. Guardians fill five rows, one more
  // than the line takes.
  const TKentat perus = {{2, "Virtanen"},
                         {3, "Ville"},
                         {5, Hetu("120304A1235")},
                         {6, Luku(1)},
                         {15, FakeMulti({Linkki(1)})},
                         {22, "09 123"},
                         {23, "040 1"},
                         {30, "Asuntola 3"},
                         {31, "33100 TAMPERE"},
                         {10, "A123"},
                         {310, FakePvm(2026, 5, 31)},
                         {325, Linkki(2)},
                         {200, FakePvm(2023, 8, 14)},
                         {202, FakePvm(2026, 5, 31)},
                         {226, Linkki(1)},
                         {1690, FakeMulti({"2023-2024", "2024"})},
                         {1691, FakeMulti({Luku(4), Luku(1)})},
                         {1692, FakeMulti({Luku(2), Luku(1)})},
                         {614, "Kesätyö 2024\r\nHarjoittelu"},
                         {220, Linkki(9)},
                         {208, Luku(2)},
                         {234, Luku(1)},
                         {1992, Luku(2)},
                         {550, Linkki(1)},
                         {92, FakeMulti({Luku(4), Luku(1), Luku(2), Luku(3), Luku(1)})},
                         {90, FakeMulti({"Maija", "Matti", "Mummo", "Vaari", "Viides"})},
                         {91, FakeMulti({"Virtanen", "Virtanen", "Mäki", "Mäki", "X"})},
                         {94, FakeMulti({"02100 ESPOO", "00100 HELSINKI", "", "", ""})},
                         {95, FakeMulti({"040 2", "", "", "", ""})},
                         {96, FakeMulti({"050 3", "", "", "", ""})}};
  // Field by field as the table gives them.
  const QStringList alku = {"120304A1235", "Ville", "Virtanen", "", "2", "", "", "", "", "09 123 / 040 1", "",
                            "Asuntola 3", "33100", "TAMPERE", "040 1", "", "", "", "", "", "", "", "",
                            "Kesätyö 2024\r\n@ Harjoittelu\r\n", "", "", "A123", "", "SAH", "Demokoulu",
                            "6", "", "", "", "31.05.2026", "3", ";1%01.08.2023%31.12.2023;2%01.01.2024%31.05.2024",
                            "14.08.2023", "31.05.2026", "1", "", "1", "", "", "", "",
                            "Sähkö- ja automaatioalan perustutkinto", "", "", "", ""};
  // A block: code, name, street, postal code, post office, value 6,
  // telephones, values 8 and 9, each after a "#", then "##".
  auto omainen = [](std::initializer_list<const char*> Arvot) {
    // The list is filled up to nine values before joining, so a short block keeps its full width:
    // {"2", "Mummo Mäki"} gives "2#Mummo Mäki" and nine "#".
    QStringList a;
    for (const char* x : Arvot) a << QString::fromUtf8(x);
    while (a.size() < 9) a << QString();
    return a.join(QLatin1Char('#')) + QStringLiteral("##");
  };
  // The "#" characters are dropped after the last block only; those between the blocks stay.
  // Telephones are joined with a space here, not with a comma as in the basic-education file.
  const QString huoltajat = Ilman(omainen({"4", "Maija Virtanen", "", "02100", "ESPOO", "", "040 2 050 3"}) +
                                  omainen({"1", "Matti Virtanen", "", "00100", "HELSINKI"}) +
                                  omainen({"2", "Mummo Mäki"}) + omainen({"3", "Vaari Mäki"}));
  // Removing field 92 takes the guardians away, and the next of kin from fields 79 to 85 come in
  // their place. In that case the second row has code 0, so neither "X" nor "Y" may appear.
  struct {
    const char* Nimi;
    TKentat Muutokset;
    QString Rivi;
  } const tapaukset[] = {
      {"guardians: four at most, code 4 as it is", {}, alku.join(QLatin1Char('#')) + QLatin1Char('#') + huoltajat},
      // Next of kin: a code 4 is 6; a code 0 ends them; a reason 11 is empty.
      {"next of kin",
       {{92, QByteArray()}, {79, FakeMulti({Luku(4), Luku(0), Luku(1)})}, {80, FakeMulti({"Maija Virtanen", "X", "Y"})},
        {83, FakeMulti({"02100 ESPOO", "", ""})}, {82, FakeMulti({"040 2", "", ""})}, {85, FakeMulti({"050 3", "", ""})},
        {325, Linkki(1)}},
       [&] {
         QStringList c = alku;
         // Index 35 is value 36, the reason, which is "3" in the other cases.
         c[35] = QString();
         return c.join(QLatin1Char('#')) + QLatin1Char('#') +
                Ilman(omainen({"6", "Maija Virtanen", "", "02100", "ESPOO", "", "040 2 050 3"}));
       }()},
      // A text that ends in a line break has no empty line after it.
      {"work experience ending in a line break", {{614, "Kesätyö 2024\r\nHarjoittelu\r\n"}},
       alku.join(QLatin1Char('#')) + QLatin1Char('#') + huoltajat},
      {"equal home and mobile numbers", {{22, "040 1"}, {92, QByteArray()}},
       [&] {
         QStringList c = alku;
         // A number that is the same in both fields is written once, not as "040 1 / 040 1".
         c[9] = QStringLiteral("040 1");
         while (!c.isEmpty() && c.last().isEmpty()) c.removeLast();
         // With no guardians the line ends at its last filled value, so the empty ones were
         // removed above and no "#" is added here.
         return c.join(QLatin1Char('#'));
       }()},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // Every case starts from a fresh copy, so the changes of one do not reach the next.
    TKentat k = perus;
    for (const auto& [n, v] : t.Muutokset) {
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    s.Put(QStringLiteral("OppHenk"), 701, k);
    // A new job for each case keeps the lines and errors of the previous one out of the
    // comparison.
    TAuraAmmSiirto a;
    a.SetCaption(QStringLiteral("Ammatilliset"));
    a.SetHakuRivi(QStringLiteral("V1=701"));
    TTulosViesti tulos;
    Dialogissa(Script, a, [&](TCustomSiirtoForm& d) {
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
    });
    EXPECT_EQ(Virheet(a), QStringList());
    // The work experience holds line breaks of its own, yet the pupil still counts as a single
    // line in the job.
    ASSERT_EQ(Rivit(a).size(), 1);
    EXPECT_EQ(Rivit(a)[0], t.Rivi);
  }
}

// Both files are Windows-1252 throughout: glibc's iconv converts every
// byte, and what it reads back is the job's rows with CR LF; a letter the
// code page lacks was written without its accent.
TEST_F(AuraSiirtoTest, SavedFilesConvertFromWindows1252) {
  // "ä" is in Windows-1252 while "Č" and "ě" are not, so one card tests both the plain conversion
  // and the replaced letters.
  Store().Put(QStringLiteral("OppHenk"), 701,
              Oppilas({{2, "Mäkelä"}, {3, "Čeněk"}, {614, "Kesätyö 2024\r\nHarjoittelu"}}));
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("aura-iconv"));
  // The same card goes through both jobs, so the files differ by the job alone.
  for (const bool pk : {true, false}) {
    SCOPED_TRACE(pk ? "basic education" : "vocational");
    std::unique_ptr<TAuraSiirto> a;
    if (pk)
      a = std::make_unique<TAuraPkSiirto>();
    else
      a = std::make_unique<TAuraAmmSiirto>();
    a->SetCaption(QStringLiteral("Aura"));
    a->SetHakuRivi(QStringLiteral("V1=701"));
    const QString tiedosto = kansio + (pk ? QStringLiteral("pk.txt") : QStringLiteral("amm.txt"));
    TTulosViesti tulos;
    Dialogissa(Script, *a, [&](TCustomSiirtoForm& d) {
      // The transfer comes first, since saving writes the rows it made. The save dialog and the
      // closing message are then queued before the click on Tallenna that opens them.
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
      Script.ExpectSaveFile(QString(), tiedosto);
      OdotaViesti(Script, QStringLiteral("Tallennus tehty"));
      d.Tallenna->Click();
    });
    const QStringList rivit = Rivit(*a);
    ASSERT_EQ(rivit.size(), 1);
    // The job's own line keeps the accents; they are lost only when the file is written.
    EXPECT_TRUE(rivit[0].contains(QStringLiteral("Čeněk#Mäkelä"))) << rivit[0].toStdString();
    // Work experience belongs to the vocational line alone, so the text must be missing from the
    // basic-education one.
    EXPECT_EQ(rivit[0].contains(QStringLiteral("Kesätyö 2024\r\n@ Harjoittelu")), !pk);
    // The expected text is the job's line with the name in plain letters and one CR LF at the end.
    // Line breaks inside the work experience must come back unchanged.
    EXPECT_EQ(Iconv(tiedosto, "WINDOWS-1252"),
              QString(rivit[0]).replace(QStringLiteral("Čeněk"), QStringLiteral("Cenek")) + QStringLiteral("\r\n"));
    // This looks at the raw bytes without iconv: "ä" is the single byte E4 in the file, where
    // UTF-8 would have two. The "k" after the escape is not a hex digit, so it ends the escape.
    EXPECT_TRUE(testsupport::ReadAll(tiedosto).contains("M\xE4kel\xE4"));
  }
}

}  // namespace
