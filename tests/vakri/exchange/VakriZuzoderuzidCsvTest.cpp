/*
 * Checks the text of the comma-separated transfer records position by position, then follows a
 * whole stream through the session to a fake server. Small builders fill one sample per object
 * type, and two of them copy another sample and empty some of its fields. The same samples feed
 * the table of expected lines, the position counts and the identity code cases, so a changed
 * sample value shows up in several tests. Lines are split back into positions to show that commas
 * and quotes inside values do not shift anything. The last test needs the pushed changes taken in
 * before it looks for the new objects in the open school.
 */
#include "vakri/exchange/VakriZuzoderuzidCsv.h"

#include <gtest/gtest.h>

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "support/FakeVakriTuonti.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalk.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/views/VakriNakymaPalvelin.h"

namespace {

// The packed date of 13.10.1952 is 0F 41 4D ("\x0F" "AM").
const QString kHetu = QStringLiteral("131052-308T");

// An accounting tag has three parts, which the records join with commas: "100", "20", "3" becomes
// 100,20,3. The literals are read as UTF-8.
TZuzoderuzidTili Tili(const char* a, const char* b, const char* c) {
  return {QString::fromUtf8(a), QString::fromUtf8(b), QString::fromUtf8(c)};
}

// Positions of a line as the summary and the server read them.
QStringList Kentat(const QString& Rivi) {
  // The quote character keeps commas inside a quoted value from splitting it, so "100,20,3" comes
  // back as one position.
  auto l = SplitQuoted(Rivi, true, u',', u'"', false);
  QStringList out;
  for (int i = 0; i < l->Count(); ++i) out << l->Get(i);
  return out;
}

// One expected line. The record text is built while the table of cases is made, so the test body
// only compares two finished strings.
struct TRiviTapaus {
  // Used as the suffix of the gtest name, so it has to be unique in the table and made of ASCII
  // letters and digits.
  const char* Nimi;
  QString Rivi;
  QString Odotettu;
};

class ZuzoderuzidRiviTest : public ::testing::TestWithParam<TRiviTapaus> {};

TEST_P(ZuzoderuzidRiviTest, WritesEveryPositionOfTheRecord) {
  EXPECT_EQ(GetParam().Rivi, GetParam().Odotettu);
}

// A student with each field filled. The commas in the surname, class description and school name
// are deliberate input: they come out as full stops, "Virtanen, Jr" as "Virtanen. Jr". The space
// in the calendar file name is dropped.
TZuzoderuzidOppilas Oppilas() {
  TZuzoderuzidOppilas o;
  o.Tunniste = QStringLiteral("opp-1");
  o.KorttiNro = 501;
  o.Sukunimi = QStringLiteral("Virtanen, Jr");
  o.Etunimet = QStringLiteral("Aino Maria");
  o.Kutsumanimi = QStringLiteral("Ami");
  o.Luokka = QStringLiteral("7A");
  o.LkAste = QStringLiteral("7");
  o.LuokanKuvaus = QStringLiteral("Seitsemäs, A");
  o.Sukupuoli = QStringLiteral("2");
  o.ErityisLuokka = QStringLiteral("0");
  o.Koulu = QStringLiteral("Koulu, Itä");
  o.LuokanKoulu = QStringLiteral("Koulu Itä");
  o.OmaTili = Tili("100", "20", "3");
  // Empty parts keep their commas as long as one part has text, so this tag is written as 100,,
  // and not shortened to 100.
  o.LuokanTili = Tili("100", "", "");
  o.Hetu = kHetu;
  o.IcsNimi = QStringLiteral("aino virtanen.ics");
  return o;
}

// A teacher, the longest record with 28 positions. The dates are written as bare numbers without
// quotes, while the target minutes are quoted.
TZuzoderuzidResurssi Opettaja() {
  TZuzoderuzidResurssi r;
  r.Tyyppi = TZuzoderuzidTyyppi::Opettaja;
  r.Tunniste = QStringLiteral("opt-7");
  r.KorttiNro = 77;
  r.Nimi = QStringLiteral("Lahti");
  r.Etunimet = QStringLiteral("Pekka");
  r.Lyhenne = QStringLiteral("LAP");
  r.Kutsumanimi = QStringLiteral("Pete");
  // With all three parts empty the tag is written as an empty value, not as two bare commas.
  r.Tili = Tili("", "", "");
  r.TavoiteMin = 54720;
  r.AlkuPvm = 45000;
  // Zero is still written as 0; the position is not left blank.
  r.LoppuPvm = 0;
  r.Hetu = kHetu;
  r.IcsNimi = QStringLiteral("lahti pekka.ics");
  r.Nimike = QStringLiteral("Lehtori");
  // The outer spaces are there to be trimmed: the line holds "Maija Rehtori".
  r.Esimies = QStringLiteral("  Maija Rehtori ");
  r.OmaHuone = QStringLiteral("H12#A1");
  // Each link gets its own quotes and the links are joined with a semicolon, all inside the quotes
  // of the position itself.
  r.MuutResurssit = {QStringLiteral("9/Tykki"), QStringLiteral("res-2")};
  return r;
}

// Drives the student record through its fallbacks. Without an identifier one is made from card
// number and names, with spaces turned to underscores and the comma to a full stop:
// #501_Virtanen._Jr/Aino_Maria.
TZuzoderuzidOppilas OppilasIlmanTunnistetta() {
  TZuzoderuzidOppilas o = Oppilas();
  o.Tunniste.clear();
  // An own tag equal to the class's tag is left out of its position, while the class's tag is
  // still written.
  o.OmaTili = o.LuokanTili;
  // A value that is no known code is written as "0".
  o.Sukupuoli = QStringLiteral("x");
  o.Kutsumanimi.clear();
  o.Hetu = QStringLiteral("not a code");
  return o;
}

// The teacher with no identifier, own room or linked resources. The identifier becomes
// #77_Lahti/Pekka, and the two link positions stay in the line as empty quoted values, so the
// count of positions does not change.
TZuzoderuzidResurssi OpettajaIlmanLinkkeja() {
  TZuzoderuzidResurssi r = Opettaja();
  r.Tunniste.clear();
  r.OmaHuone.clear();
  r.MuutResurssit.clear();
  r.Tili = Tili("K1", "", "");
  return r;
}

// A room has no identifier set here, so the line gets one from the card number and the
// abbreviation: H12#A1.2. The comma of "A1,2" is a full stop there as well.
TZuzoderuzidResurssi Huone() {
  TZuzoderuzidResurssi r;
  r.Tyyppi = TZuzoderuzidTyyppi::Huone;
  r.KorttiNro = 12;
  r.Nimi = QStringLiteral("Fysiikka, iso");
  r.Lyhenne = QStringLiteral("A1,2");
  r.Tili = Tili("7", "8", "9");
  r.MaxOppilaat = QStringLiteral("32");
  r.Kayttoaste = QStringLiteral("80");
  r.IcsNimi = QStringLiteral(" a 1 .ics");
  r.Hetu = kHetu;  // rooms carry none
  return r;
}

// The identifier is made from the customer number and the abbreviation, 9/VT,1. Its comma is kept,
// unlike in the abbreviation's own position, which reads VT.1.
TZuzoderuzidResurssi MuuResurssi() {
  TZuzoderuzidResurssi r;
  r.Tyyppi = TZuzoderuzidTyyppi::MuuResurssi;
  r.KorttiNro = 4;
  r.Nimi = QStringLiteral("Videotykki");
  r.Lyhenne = QStringLiteral("VT,1");
  r.AsiakasNro = 9;
  r.IcsNimi = QStringLiteral("ei.ics");  // other resources carry none
  return r;
}

// A staff member has the same leading positions as a teacher, but the line ends at the job title,
// after 22 positions.
TZuzoderuzidResurssi Henkilo() {
  TZuzoderuzidResurssi r;
  r.Tyyppi = TZuzoderuzidTyyppi::Henkilokunta;
  r.Tunniste = QStringLiteral("hlo-3");
  r.KorttiNro = 3;
  r.Nimi = QStringLiteral("Niemi");
  r.Etunimet = QStringLiteral("Liisa");
  r.Lyhenne = QStringLiteral("NIL");
  r.Kutsumanimi = QStringLiteral("Lissu");
  r.Tili = Tili("1", "2", "3");
  r.Hetu = kHetu;
  r.IcsNimi = QStringLiteral("niemi.ics");
  r.Nimike = QStringLiteral("Kanslisti");
  r.TavoiteMin = 999;  // staff carry none
  return r;
}

// The literal is cut after the hex escape because the next letter, A, is itself a hex digit and
// would be read as part of the escape.
const QString P = QStringLiteral("\x0F" "AM308T");

// Two kinds of empty position are told apart in the expected text: "" where the type has the value
// but it is empty, and nothing between the commas where the type does not use the position. Commas
// are not treated alike either: the placement type keeps the one in its name, "Koe, kirjallinen",
// but its abbreviation "K,O" becomes K.O, and a project loses the comma in its name too.
INSTANTIATE_TEST_SUITE_P(
    Tyypit, ZuzoderuzidRiviTest,
    ::testing::Values(
        TRiviTapaus{"Oppilas", ZuzoderuzidOppilasRivi(Oppilas()),
                    QStringLiteral("\"1\",\"opp-1\",\"501\",\"Virtanen. Jr\",\"Aino Maria\",\"Ami\",\"7A\",\"7\","
                                   "\"Seitsemäs. A\",\"2\",\"0\",\"Koulu. Itä\",\"Koulu Itä\",\"100,20,3\",\"100,,\",\"") +
                        P + QStringLiteral("\",\"ainovirtanen.ics\"")},
        TRiviTapaus{"OppilasGeneroitu", ZuzoderuzidOppilasRivi(OppilasIlmanTunnistetta()),
                    QStringLiteral("\"1\",\"#501_Virtanen._Jr/Aino_Maria\",\"501\",\"Virtanen. Jr\",\"Aino Maria\",\"\","
                                   "\"7A\",\"7\",\"Seitsemäs. A\",\"0\",\"0\",\"Koulu. Itä\",\"Koulu Itä\",\"\","
                                   "\"100,,\",\"\",\"ainovirtanen.ics\"")},
        TRiviTapaus{"Opettaja", ZuzoderuzidResurssiRivi(Opettaja()),
                    QStringLiteral("\"2\",\"opt-7\",\"77\",\"Lahti\",\"Pekka\",\"LAP\",\"Pete\",\"\",,,,,,\"54720\",,,"
                                   "45000,0,,\"") +
                        P +
                        QStringLiteral("\",\"lahtipekka.ics\",\"Lehtori\",\"Maija Rehtori\",,,,\"H12#A1\","
                                       "\"\"9/Tykki\";\"res-2\"\"")},
        TRiviTapaus{"OpettajaIlmanLinkkeja", ZuzoderuzidResurssiRivi(OpettajaIlmanLinkkeja()),
                    QStringLiteral("\"2\",\"#77_Lahti/Pekka\",\"77\",\"Lahti\",\"Pekka\",\"LAP\",\"Pete\",\"K1,,\",,,,,,"
                                   "\"54720\",,,45000,0,,\"") +
                        P + QStringLiteral("\",\"lahtipekka.ics\",\"Lehtori\",\"Maija Rehtori\",,,,\"\",\"\"")},
        TRiviTapaus{"Huone", ZuzoderuzidResurssiRivi(Huone()),
                    QStringLiteral("\"3\",\"H12#A1.2\",\"12\",\"Fysiikka. iso\",,\"A1.2\",,\"7,8,9\",\"32\",\"80\","
                                   ",,,,,,,,,,\"a1.ics\"")},
        TRiviTapaus{"MuuResurssi", ZuzoderuzidResurssiRivi(MuuResurssi()),
                    QStringLiteral("\"7\",\"9/VT,1\",\"4\",\"Videotykki\",,\"VT.1\",,\"\"")},
        TRiviTapaus{"Henkilokunta", ZuzoderuzidResurssiRivi(Henkilo()),
                    QStringLiteral("\"11\",\"hlo-3\",\"3\",\"Niemi\",\"Liisa\",\"NIL\",\"Lissu\",\"1,2,3\","
                                   ",,,,,,,,,,,\"") +
                        P + QStringLiteral("\",\"niemi.ics\",\"Kanslisti\"")},
        TRiviTapaus{"Luokka",
                    ZuzoderuzidLuokkaRivi({QStringLiteral("7A"), QStringLiteral("7"), QStringLiteral("Seitsemäs"),
                                           QStringLiteral("Itä"), QStringLiteral("1"), Tili("", "", "")}),
                    QStringLiteral("\"8\",\"7A\",\"7\",\"Seitsemäs\",\"Itä\",\"1\",\"\"")},
        TRiviTapaus{"KurssiTyyppi",
                    ZuzoderuzidKurssiTyyppiRivi({QStringLiteral("Pakollinen"), QString(), QStringLiteral("12632256"),
                                                 QStringLiteral("0")}),
                    QStringLiteral("\"9\",\"Pakollinen\",\"\",\"\",\"12632256\",\"0\"")},
        TRiviTapaus{"SijoitusTyyppi",
                    ZuzoderuzidSijoitusTyyppiRivi({QStringLiteral("Koe, kirjallinen"), QStringLiteral("K,O"),
                                                   QStringLiteral("255"), QStringLiteral("255")}),
                    QStringLiteral("\"10\",\"Koe, kirjallinen\",\"K.O\",\"\",\"255\",\"255\"")},
        TRiviTapaus{"Projekti",
                    ZuzoderuzidProjektiRivi({QStringLiteral("Teema, syksy"), QStringLiteral("TS"), Tili("5", "", "6")}),
                    QStringLiteral("\"13\",\"Teema. syksy\",\"TS\",\"5,,6\"")}),
    [](const ::testing::TestParamInfo<TRiviTapaus>& i) { return std::string(i.param.Nimi); });

// Every record keeps its count of positions through a split, whatever its
// names hold, and no value is the bare accounting-tag text ",,".
TEST(ZuzoderuzidCsvTest, NamesWithCommasKeepThePositionsAndNoTagIsEmptyCommas) {
  struct {
    const char* Nimi;
    QString Rivi;
    int Kentat;
  } tapaukset[] = {
      {"oppilas", ZuzoderuzidOppilasRivi(Oppilas()), 17},
      {"opettaja", ZuzoderuzidResurssiRivi(Opettaja()), 28},
      {"huone", ZuzoderuzidResurssiRivi(Huone()), 21},
      {"muu", ZuzoderuzidResurssiRivi(MuuResurssi()), 8},
      {"henkilo", ZuzoderuzidResurssiRivi(Henkilo()), 22},
      {"projekti", ZuzoderuzidProjektiRivi({QStringLiteral("a,b"), QStringLiteral("c,d"), Tili("", "", "")}), 4},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const QStringList k = Kentat(t.Rivi);
    EXPECT_EQ(k.size(), t.Kentat);
    // Compares whole positions, so a tag such as 100,, does not trip it; only a value made of
    // nothing but the two commas would.
    EXPECT_FALSE(k.contains(QStringLiteral(",,")));
  }
  const QStringList opettaja = Kentat(ZuzoderuzidResurssiRivi(Opettaja()));
  // Index 27 is the last of the teacher's 28 positions. The outer quotes are gone after the split
  // and the inner ones are still there.
  EXPECT_EQ(opettaja.value(27), QStringLiteral("\"9/Tykki\";\"res-2\""));
}

// The packed identity code is written byte for byte, except where its bytes
// would end the value or the line: then the position is empty as for an
// invalid code.
TEST(ZuzoderuzidCsvTest, PackedIdentityCodes) {
  struct {
    const char* Hetu;
    QByteArray Tavut;  // the code's bytes in the sent stream; empty: none
  } tapaukset[] = {
      {"131052-308T", QByteArray("\x0F" "AM308T")},
      {"131052-XXXX", QByteArray("\x0F" "AM")},           // the date alone
      {"020190-1239", QByteArray("\x0F\x8C\"1239")},      // a quote inside, high byte
      {"020190-XXXX", QByteArray("\x0F\x8C\"")},          // a quote at the end
      {"130885-123R", QByteArray()},                      // day byte CR
      {"100885-123T", QByteArray()},                      // day byte LF
      {"120137-1232", QByteArray()},                      // quote, then comma
      {"120137-XXXX", QByteArray()},
      {"131052-308U", QByteArray()},                      // invalid check character
      {"", QByteArray()},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Hetu);
    const QString hetu = QString::fromLatin1(t.Hetu);
    if (!t.Tavut.isEmpty()) {
      // Confirms the packed form first, so a failure further down points at the record writer and
      // not at the packing. The rows with no bytes skip this, since they only state what the line
      // holds.
      ASSERT_EQ(HetuToRaw(hetu), t.Tavut);
    }
    TZuzoderuzidOppilas o = Oppilas();
    o.Hetu = hetu;
    TZuzoderuzidResurssi r = Opettaja();
    r.Hetu = hetu;
    TZuzoderuzidResurssi h = Henkilo();
    h.Hetu = hetu;
    // Each tuple holds the line, the index of the identity code and the count of positions. The
    // code sits at 15 of 17 for the student and at 19 for both teacher and staff, although their
    // lines differ in length.
    for (const auto& [rivi, pos, kentat] :
         {std::tuple{ZuzoderuzidOppilasRivi(o), 15, 17}, std::tuple{ZuzoderuzidResurssiRivi(r), 19, 28},
          std::tuple{ZuzoderuzidResurssiRivi(h), 19, 22}}) {
      if (!t.Tavut.isEmpty()) {
        EXPECT_EQ(StrToRaw(rivi).count("\"" + t.Tavut + "\""), 1);
      }
      const QStringList k = Kentat(rivi);
      // Fatal on purpose: with too few positions the index below would run past the end of the
      // list.
      ASSERT_EQ(k.size(), kentat);
      EXPECT_EQ(StrToRaw(k[pos]), t.Tavut);
    }
  }
}

// The sent text is every line followed by CR LF, the last one included.
TEST(ZuzoderuzidCsvTest, TheSentTextEndsEveryLineWithCrLf) {
  TSafeStringListCRLFBuffer virta;
  virta.Add(ZuzoderuzidLuokkaRivi({QStringLiteral("7A"), QStringLiteral("7"), {}, {}, {}, {}}));
  virta.Add(ZuzoderuzidProjektiRivi({QStringLiteral("P"), QStringLiteral("p"), {}}));
  EXPECT_EQ(virta.TextBuffer(),
            QStringLiteral("\"8\",\"7A\",\"7\",\"\",\"\",\"\",\"\"\r\n\"13\",\"P\",\"p\",\"\"\r\n"));
}

// The stream through the session to the fake server: its bytes as built,
// CR LF after every line, the identity code's bytes as packed, the nine
// flags; the demo run makes the new class and persons and pushes them.
class ZuzoderuzidIcsvTest : public VakriNakymaPalvelinTest {};

// The student is put in class 9Ö, which the first line of the same stream creates, so the class
// caption checked later shows that the two records were joined.
TEST_F(ZuzoderuzidIcsvTest, TheStreamReachesTheServerByteForByte) {
  TSafeStringListCRLFBuffer virta;
  virta.Add(ZuzoderuzidLuokkaRivi({QStringLiteral("9Ö"), QStringLiteral("9"), {}, QStringLiteral("Demolukio"), {}, {}}));
  TZuzoderuzidOppilas o = Oppilas();
  o.Tunniste = QStringLiteral("uusi-opp");
  o.Luokka = QStringLiteral("9Ö");
  virta.Add(ZuzoderuzidOppilasRivi(o));
  TZuzoderuzidResurssi r = Opettaja();
  r.Tunniste = QStringLiteral("uusi-ope");
  virta.Add(ZuzoderuzidResurssiRivi(r));
  const QByteArray odotettu = StrToRaw(virta.TextBuffer());
  // The expected bytes come from the buffer under test, so these three checks pin them down on
  // their own: three line ends for three records, and the packed code twice, once each for student
  // and teacher.
  ASSERT_TRUE(odotettu.endsWith("\r\n"));
  ASSERT_EQ(odotettu.count("\r\n"), 3);
  ASSERT_EQ(odotettu.count("\"\x0F" "AM308T\""), 2);

  FServer.Tuonti().SetSovella(true);
  FServer.Tuonti().Vastaa("warning2;1;2");
  // The flag text is not these arguments copied in order: four of the nine are true, yet 100110101
  // has five ones. The values agree with the first two sent as given and the other seven turned
  // round.
  const QString vastaus = VakriTalk()->SaveZuzoderuzidCsv(FDemo.KouluId, 0, 0, virta.TextBuffer(), true, false, true,
                                                          false, false, true, false, true, false);
  EXPECT_EQ(vastaus, QStringLiteral("warning2;1;2"));
  const auto pyynnot = FServer.Tuonti().Pyynnot();
  ASSERT_EQ(pyynnot.size(), 1u);
  EXPECT_EQ(pyynnot[0].SchoolId, FDemo.KouluId);
  EXPECT_EQ(pyynnot[0].Stream, odotettu);
  EXPECT_EQ(pyynnot[0].Flags, QByteArray("100110101"));
  EXPECT_TRUE(pyynnot[0].Rest.isEmpty());
  ASSERT_EQ(pyynnot[0].Lines.size(), 3);
  EXPECT_EQ(TFakeVakriTuonti::Kentat(pyynnot[0].Lines[2]).size(), 28);

  // Takes the server's pushed changes into the open school; the lookups below depend on it.
  VakriUpdateNow();
  TResurssi* opp = FKoulu->FindResurssi(QStringLiteral("uusi-opp"), vakrityyppi::Oppilas);
  ASSERT_NE(opp, nullptr);
  EXPECT_EQ(opp->LkCaption(), QStringLiteral("9Ö"));
  EXPECT_NE(FKoulu->FindResurssi(QStringLiteral("uusi-ope"), vakrityyppi::Opettaja), nullptr);

  // Without the option flags (a transfer file's stream) and refused: kept
  // as sent, nothing made.
  FServer.Tuonti().Vastaa("error");
  // The server still applies what it accepts, as set above, so it is the refusal that keeps class
  // 9X out of the school.
  TSafeStringListCRLFBuffer toinen;
  toinen.Add(ZuzoderuzidLuokkaRivi({QStringLiteral("9X"), QStringLiteral("9"), {}, {}, {}, {}}));
  EXPECT_EQ(VakriTalk()->SaveVakriCsv(FDemo.KouluId, 0, 0, StrToRaw(toinen.TextBuffer())), QStringLiteral("error"));
  const auto kaikki = FServer.Tuonti().Pyynnot();
  // The fake keeps the earlier request as well, so the new one is at index 1.
  ASSERT_EQ(kaikki.size(), 2u);
  EXPECT_EQ(kaikki[1].Stream, QByteArray("\"8\",\"9X\",\"9\",\"\",\"\",\"\",\"\"\r\n"));
  EXPECT_TRUE(kaikki[1].Flags.isEmpty());
  VakriUpdateNow();
  EXPECT_EQ(FKoulu->FindLuokka(QStringLiteral("9X"), QStringLiteral("-2"), QStringLiteral("-2")), nullptr);

  // "ICSF": the server's expression per object type, none unless set.
  FServer.Tuonti().SetIcsHaku(2, "K2+\"_\"+K3");
  EXPECT_EQ(VakriTalk()->GetICSFilenameHaku(2), QStringLiteral("K2+\"_\"+K3"));
  // QString treats null and empty as equal, so this holds for either.
  EXPECT_EQ(VakriTalk()->GetICSFilenameHaku(1), QString());
}

}  // namespace
