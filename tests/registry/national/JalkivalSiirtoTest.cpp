// The post-selection file against the fake registry server: the year and
// term selector, the search it sends, the 127-character rows byte for byte
// and the refused two-digit year.
#include <gtest/gtest.h>

#include "platform/StdCtrls.h"
#include "registry/national/JalkivalSiirto.h"
#include "registry/national/SiirtoTestSupport.h"
#include "support/DemoRekisteriIstunto.h"
#include "support/FakeDemoKansalliset.h"
#include "support/FakeCodec.h"
#include "support/FakeDemoLomakkeet.h"

namespace {

using namespace siirtotest;
using fakekansalliset::Hetu;
using fakekansalliset::Linkki;
using fakekansalliset::Luku;
using fakeserver::FakeMulti;
using TKentat = std::map<int32_t, QByteArray>;

// The clock is held at 15 June 2026, 09:36 (0.4 of a day), so nothing here depends on the day the
// tests run. Script holds the dialogs and messages a test expects, and must be used up by the time
// TearDown runs.
class JalkivalTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeDemoKansalliset(FServer); }
  void SetUp() override {
    // Card 9 is what the "base education 12" case links to through field 210. It is put after the
    // base SetUp, on top of the demo data.
    testsupport::TDemoRekisteriIstunto::SetUp();
    // Base-education code "12", which the file does not know.
    Store().Put(QStringLiteral("pohjakoul"), 9, {{2, "Muu"}, {3, "12"}});
  }
  void TearDown() override {
    // This check runs before the base fixture is taken down. A message that was expected but never
    // shown fails the test here, and the report tells which one is left.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  // An applicant of spring 2026 with every field the file reads.
  static TKentat Hakija(const TKentat& Muutokset = {}) {
    // These defaults and the ones in JalkiRivi describe the same applicant, so a value changed in
    // one has to be changed in the other.
    TKentat k = {{2, "Salo"},           {3, "Saara Maria"},   {5, Hetu("110110A123E")}, {6, Luku(2)},
                 {20, "Koulutie 5 B 12"}, {21, "02100 ESPOO"}, {43, Linkki(1)},         {60, Linkki(3)},
                 {210, Linkki(1)},      {214, "2026"},         {226, Linkki(1)},        {15, FakeMulti({Linkki(1)})},
                 {447, Luku(1)},        {448, "2027"},         {449, "kevät"}};
    // A null value removes the field, while an empty but non-null one would be stored as an empty
    // field. In the second row case {21, QByteArray()} takes the usual address away, so that
    // fields 30 and 31 are used.
    for (const auto& [n, v] : Muutokset) {
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    return k;
  }
  // Runs the search and the rows of the year, spring.
  void Aja(TJalkivalSiirto& S, const QString& Vuosi = QStringLiteral("2027")) {
    // The year and term are set directly, without opening the dialog. The expected result has to
    // be registered before SiirraClick, because the message comes up during the click; its text is
    // not needed here and is dropped.
    S.SetHakuVuosi(Vuosi);
    S.SetHakuKausi(QStringLiteral("kevät"));
    TTulosViesti tulos;
    OdotaTulos(Script, tulos);
    S.SiirraClick(nullptr);
  }

  TLukuvuosiTalteen Lukuvuosi;
  TSiirtoKello Kello{EncodeDate(2026, 6, 15) + 0.4};
  TInteractionScript Script;
  TSiirtoPalvelut Palvelut;
};

// Columns are counted from 1, as in the column table. A test names only the columns that differ
// from the complete applicant.
QString JalkiRivi(std::initializer_list<std::pair<int, QString>> Muut) {
  QString r = Sarakkeet(127, {{1, QStringLiteral("2027")},
                              {5, QStringLiteral("K")},
                              {6, QStringLiteral("110110A123E")},
                              {17, QStringLiteral("Salo")},
                              {34, QStringLiteral("Saara Maria")},
                              {51, QStringLiteral("Koulutie 5 B 12")},
                              {76, QStringLiteral("02100")},
                              {81, QStringLiteral("ESPOO")},
                              {96, QStringLiteral("049")},
                              {99, QStringLiteral("2")},
                              {100, QStringLiteral("1")},
                              {101, QStringLiteral("1")},
                              {102, QStringLiteral("2026")},
                              {106, QStringLiteral("01")},
                              {120, QStringLiteral("1234")},
                              {124, QStringLiteral("351")},
                              {127, QStringLiteral("+")}});
  // The text replaces exactly as many characters as it has itself, so the row stays 127 long. A
  // shorter text leaves the end of the default standing, which is why "HELSINKI" is padded with
  // blanks to 15 characters; "Ääritalo" simply covers the four letters of "Salo".
  for (const auto& [sarake, teksti] : Muut) r.replace(sarake - 1, teksti.size(), teksti);
  return r;
}

// The pair 31 May and 1 June fixes the day on which the proposal turns from spring to autumn. In
// spring the year lags behind the calendar: March 2025 gives 2024, and so does December 2024. The
// turn back to spring is held only between 1 September and 10 December.
TEST_F(JalkivalTest, SelectorProposesTheApplicationYearAndTerm) {
  struct {
    TDateTime Paiva;
    int32_t Vuosi;
    bool Kevat;
  } const tapaukset[] = {{EncodeDate(2025, 3, 15), 2024, true},
                         {EncodeDate(2024, 12, 10), 2024, true},
                         {EncodeDate(2024, 9, 1), 2024, false},
                         {EncodeDate(2024, 6, 1), 2024, false},
                         {EncodeDate(2025, 5, 31), 2024, true}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(FormatDateTime(QStringLiteral("dd.mm.yyyy"), t.Paiva).toStdString());
    int32_t vuosi = 0;
    bool kevat = false;
    TJalkivalSiirto::Ehdotus(t.Paiva, vuosi, kevat);
    EXPECT_EQ(vuosi, t.Vuosi);
    EXPECT_EQ(kevat, t.Kevat);
  }
  // In the dialog: on 15 March 2025 the year 2024 and "kevät", the group at
  // the right edge and the instruction beside it.
  TSiirtoKello kello(EncodeDate(2025, 3, 15) + 0.5);
  TJalkivalSiirto s;
  QString vuosi, kausi;
  int oikea = 0, leveys = 0, muistio = 0;
  // The controls are read while the dialog is open, and the values are copied out to be compared
  // after it has closed.
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    vuosi = s.JalkiVuosi()->Text();
    kausi = s.JalkiKausi()->Text();
    auto* ryhma = s.JalkiVuosi()->Parent();
    oikea = d.ClientWidth() - (ryhma->Left() + ryhma->Width());
    leveys = ryhma->Width();
    muistio = d.OhjeMemo->Width();
    EXPECT_EQ(s.JalkiKausi()->Items()->Count(), 2);
  });
  EXPECT_EQ(vuosi, QStringLiteral("2024"));
  EXPECT_EQ(kausi, QStringLiteral("kevät"));
  EXPECT_EQ(oikea, 10);
  EXPECT_EQ(leveys, 150);
  // That makes 185: the client width less the gap of 10 and the group of 150 checked above, and a
  // further 16.
  EXPECT_EQ(muistio, 361 - 10 - 150 - 16);
}

TEST_F(JalkivalTest, RowsFollowTheColumnTable) {
  // The error prefix is made of the names and the card number. The case that removes field 2 would
  // get another prefix, but it expects no errors.
  const QString p = QStringLiteral("Salo Saara Maria (401): ");
  // Rivi and Virheet are independent, since an error does not hold the row back: change code 0
  // leaves column 127 blank and is reported, while 1 gives "+" and 3 gives "K". With field 451
  // set, the same column is blank for code 9 and nothing is reported, nor is the lacking identity
  // code.
  struct {
    const char* Kuvaus;
    TKentat Muutokset;
    QString Rivi;
    QStringList Virheet;
  } const tapaukset[] = {
      {"a complete applicant", {}, JalkiRivi({}), {}},
      {"address from fields 30 and 31, change code 3",
       {{21, QByteArray()}, {30, "Postilokero 7"}, {31, "00100 HELSINKI"}, {447, Luku(3)}},
       JalkiRivi({{51, QStringLiteral("Postilokero 7          ")},
                  {76, QStringLiteral("00100")},
                  {81, QStringLiteral("HELSINKI       ")},
                  {127, QStringLiteral("K")}}),
       {}},
      {"mother tongue en", {{43, Linkki(3)}}, JalkiRivi({{100, QStringLiteral("3")}}), {}},
      {"base education 12",
       {{210, Linkki(9)}},
       JalkiRivi({}),
       {QStringLiteral("Pohjakoulutuksen koodi on virheellinen")}},
      {"a temporary code with Ä, no sex",
       {{5, Hetu("010203A123Ä")}, {6, QByteArray()}},
       JalkiRivi({{6, QStringLiteral("010203A123Ä")}, {99, QStringLiteral(" ")}}),
       {QStringLiteral("Sukupuoli-kenttä täyttämättä")}},
      {"a code with XXXX",
       {{5, Hetu("010203-XXXX")}},
       JalkiRivi({{6, QStringLiteral("010203-XXXX")}}),
       {QStringLiteral("vaillinainen henkilötunnus")}},
      {"field 451 set: only the school's checks, the person blank",
       {{451, "12345"}, {2, QByteArray()}, {5, QByteArray()}, {21, QByteArray()}, {447, Luku(9)}},
       Sarakkeet(127, {{1, QStringLiteral("2027K")},
                       {106, QStringLiteral("0112345")},
                       {120, QStringLiteral("1234351")}}),
       {}},
      {"the region from field 1341, the institution's school code, change code 0",
       {{15, QByteArray()}, {226, Linkki(2)}, {1341, "7"}, {447, Luku(0)}},
       JalkiRivi({{106, QStringLiteral("7 ")}, {124, QStringLiteral("458")}, {127, QStringLiteral(" ")}}),
       {QStringLiteral("Valintakoodi on virheellinen")}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    // Each case starts from the full default card, so the changes of one case are not carried into
    // the next.
    Store().Put(QStringLiteral("OppHenk"), 401, Hakija(t.Muutokset));
    // A new transfer per case keeps the rows and errors of the previous one out of the comparison.
    TJalkivalSiirto s;
    Aja(s);
    // Every card gives a row, also one with errors.
    QStringList rivit = Rivit(s);
    // The row is indexed below, so the test has to stop here if there is none.
    ASSERT_EQ(rivit.size(), 1);
    EXPECT_EQ(rivit[0], t.Rivi);
    EXPECT_EQ(rivit[0].size(), 127);
    QStringList virheet;
    for (const QString& v : t.Virheet) virheet << p + v;
    EXPECT_EQ(Virheet(s), virheet);
  }
}

TEST_F(JalkivalTest, SearchLineAndTheSchoolsCodes) {
  // This applicant has the searched year but the other term. A search by year alone would count
  // the card as well, and Lkm below would not be 1.
  Store().Put(QStringLiteral("OppHenk"), 401, Hakija({{448, "2026"}, {449, "syksy"}}));
  TJalkivalSiirto s;
  // Requests made by the setup are dropped, so that the single search counted below is the one
  // this run sends.
  FServer.ClearRequests();
  Aja(s, QStringLiteral("2026"));
  const auto haut = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haut.size(), 1u);
  // The search carries the term as the quoted word kept on the card, although HakuKausi itself
  // returns the letter "K".
  EXPECT_EQ(fakeserver::ParseParams(haut[0].Payload).TextAt(1),
            QStringLiteral("K1=%B0% AND K448=2026 AND K449=\"kevät\""));
  EXPECT_EQ(s.HakuKausi(), QStringLiteral("K"));
  EXPECT_EQ(s.Lkm(), 1) << "the demo's applicant of spring 2026 only";
}

TEST_F(JalkivalTest, ATwoDigitYearIsRefusedWithoutARun) {
  TJalkivalSiirto s;
  FServer.ClearRequests();
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    s.JalkiVuosi()->SetText(QStringLiteral("26"));
    // The message has to be expected before the click that raises it.
    Script.ExpectMessage(QStringLiteral("neljällä numerolla"), IDOK);
    d.Siirra->Click();
    EXPECT_FALSE(d.Tallenna->Enabled());
  });
  // No search request at all shows that the year is checked before the server is asked, not after.
  EXPECT_TRUE(FServer.RequestsFor("HAE ").empty());
  EXPECT_EQ(s.GetSiirtoLkm(), 0);
}

TEST_F(JalkivalTest, FileOfRowsWithoutHeaderOrTrailer) {
  Store().Put(QStringLiteral("OppHenk"), 401, Hakija({{2, "Ääritalo"}}));
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("jalkival"));
  const QString tiedosto = kansio + QStringLiteral("tayh.txt");
  TJalkivalSiirto s;
  EXPECT_EQ(s.MaxRiviPituus(), 127);
  Aja(s);
  // The file dialog and the message are registered in the order in which saving brings them up.
  Script.ExpectSaveFile(QString(), tiedosto);
  OdotaViesti(Script, QStringLiteral("Tallennus tehty"), QStringLiteral("1 rivi talletettu tiedostoon ") + tiedosto);
  s.TallennaClick(nullptr);
  const std::vector<QByteArray> rivit = CrLfRivit(testsupport::ReadAll(tiedosto));
  ASSERT_EQ(rivit.size(), 1u);
  // This counts bytes. In UTF-8 the two letters Ä and ä would take two bytes each and make the row
  // 129 long.
  EXPECT_EQ(rivit[0].size(), 127);
  // Latin-1 will do for the expected bytes, since Ä and ä have the same codes there as in
  // Windows-1252.
  EXPECT_EQ(rivit[0], JalkiRivi({{17, QStringLiteral("Ääritalo")}}).toLatin1());
  EXPECT_TRUE(Iconv(tiedosto, "WINDOWS-1252").contains(QStringLiteral("Ääritalo")));
}

}  // namespace
