// The Kela study-status files against the fake registry server: rows byte
// for byte against rows built by hand from the column tables, the checks
// that refuse a card, the choice of students and the written file.
#include <gtest/gtest.h>

#include <QDir>

#include "controls/enhctrls.h"
#include "platform/DateTime.h"
#include "platform/Forms.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/national/KelaSiirto.h"
#include "registry/national/SiirtoTestSupport.h"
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

// A register window of the test: its name list and its window.
class TKoeIsanta : public THenkEditIsanta {
 public:
  // The list is handed its window as owner and parent and is not deleted here.
  TKoeIsanta() : Lista(new TNumListBox(&Ikkuna)) { Lista->SetParent(&Ikkuna); }
  bool IsantaReadOnly() const override { return false; }
  TNumListBox* IsantaNimiLista() const override { return Lista; }
  void ValitseKortti(int32_t) override {}
  TCustomForm* IsantaIkkuna() override { return &Ikkuna; }
  // The window has to stay declared before Lista: members are constructed in this order, and the
  // list is created with the window's address.
  TForm Ikkuna;
  TNumListBox* Lista;
};

// Tests either call RakennaRivi for one card or run the whole transfer through the dialog. The
// clock gives every row the run date 15062026, and TearDown fails a test that leaves an expected
// dialog unused.
class KelaTest : public testsupport::TDemoRekisteriIstunto {
 protected:
  void AsennaPalvelimelle() override { InstallFakeDemoKansalliset(FServer); }
  void TearDown() override {
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    testsupport::TDemoRekisteriIstunto::TearDown();
  }
  void Kortti(int32_t Nro, const TKentat& Kentat) { Store().Put(QStringLiteral("OppHenk"), Nro, Kentat); }

  // A graduated vocational student: every field the file reads, valid.
  static TKentat Valmistunut(TKentat Muutokset = {}) {
    // The surname is in capitals on purpose, since the row must show "Heikkinen" while the error
    // prefix keeps the card's own form. Both start dates are present and differ, so a row shows
    // which one was used: 14082023 comes from field 259, 01082022 from field 200.
    TKentat k = {{2, "HEIKKINEN"},      {3, "Aino Maria"},           {5, Hetu("010505A123X")},
                 {6, Luku(1)},          {203, FakePvm(2026, 5, 29)}, {259, FakePvm(2023, 8, 14)},
                 {200, FakePvm(2022, 8, 1)}, {226, Linkki(1)}};
    // A null value removes the field; anything else adds or replaces it.
    for (const auto& [n, v] : Muutokset) {
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    return k;
  }

  TLukuvuosiTalteen Lukuvuosi;
  TSiirtoKello Kello{EncodeDate(2026, 6, 15) + 0.4};
  TInteractionScript Script;
  TSiirtoPalvelut Palvelut;
};

// The vocational row of the column table, with what varies.
QString AmmRivi(const QString& Hetu, const QString& SNimi, const QString& ENimet, QChar Laji, const QString& Valm,
                const QString& Alku, QChar Sukup) {
  // Columns are counted from 1 and those not named stay blank. Laji is written twice, in columns
  // 111 and 121, and column 112 is W in every vocational row.
  return Sarakkeet(160, {{1, QStringLiteral("K01234")},
                         {16, QStringLiteral("T")},
                         {17, QStringLiteral("15062026")},
                         {25, QStringLiteral("TUTKTOP")},
                         {32, QStringLiteral("54321")},
                         {40, Hetu},
                         {51, SNimi},
                         {81, ENimet},
                         {111, QString(Laji)},
                         {112, QStringLiteral("W")},
                         {113, Valm},
                         {121, QString(Laji)},
                         {131, Alku},
                         {139, QString(Sukup)}});
}

TEST_F(KelaTest, VocationalRowsFollowTheColumnTable) {
  // The prefix shows the names as the card keeps them.
  const QString prefiksi = QStringLiteral("HEIKKINEN Aino Maria (201): ");
  // An empty Rivi means that the card is refused, and each refusal here has exactly one message.
  // An XXXX ending is replaced by 9988 for a woman and 9999 for a man, so without a sex it cannot
  // be completed. A code whose check character fails goes the same way: 010505A123Y of a woman
  // becomes 010505A9988. In the last case fields 581 and 580 are read in pairs: kind 2 goes with
  // 30 May, which differs from the 29 May of field 203.
  struct {
    const char* Kuvaus;
    TKentat Muutokset;
    QString Rivi;
    QStringList Virheet;
  } const tapaukset[] = {
      {"a graduate",
       {},
       AmmRivi("010505A123X", "Heikkinen", "Aino Maria", 'M', "29052026", "14082023", 'M'),
       {}},
      {"a further qualification and the start of studies from field 200",
       {{226, Linkki(2)}, {259, QByteArray()}},
       AmmRivi("010505A123X", "Heikkinen", "Aino Maria", 'E', "29052026", "01082022", 'M'),
       {}},
      {"XXXX of a woman",
       {{5, Hetu("150305-XXXX")}, {6, Luku(2)}},
       AmmRivi("150305-9988", "Heikkinen", "Aino Maria", 'M', "29052026", "14082023", 'N'),
       {}},
      {"XXXX of a man",
       {{5, Hetu("150305-XXXX")}},
       AmmRivi("150305-9999", "Heikkinen", "Aino Maria", 'M', "29052026", "14082023", 'M'),
       {}},
      {"a check character that fails becomes XXXX",
       {{5, Hetu("010505A123Y")}, {6, Luku(2)}},
       AmmRivi("010505A9988", "Heikkinen", "Aino Maria", 'M', "29052026", "14082023", 'N'),
       {}},
      {"XXXX without a sex", {{5, Hetu("150305-XXXX")}, {6, QByteArray()}}, QString(),
       {QStringLiteral("vaillinainen henkilötunnus")}},
      {"no qualification", {{226, QByteArray()}}, QString(), {QStringLiteral("Tutkinto puuttuu.")}},
      {"no graduation date", {{203, QByteArray()}}, QString(), {QStringLiteral("Valmistumispäivä puuttuu.")}},
      {"started after graduating",
       {{259, FakePvm(2026, 6, 1)}},
       QString(),
       {QStringLiteral("Valmistumispäivän on oltava aloituspäivää myöhäisempi.")}},
      {"no start", {{259, QByteArray()}, {200, QByteArray()}}, QString(), {QStringLiteral("Opintojen aloituspäivä puuttuu.")}},
      {"the certificate date wins and differs",
       {{581, FakeMulti({Luku(5), Luku(2)})}, {580, FakeMulti({FakePvm(2026, 1, 1), FakePvm(2026, 5, 30)})}},
       QString(),
       {QStringLiteral("Tutkintotodistuksen päivämäärä ja valmistumispäivä eroavat toisistaan")}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    Kortti(201, Valmistunut(t.Muutokset));
    TKelaAmm s;
    // The row is built straight from the card, without a search or a dialog, so only the checks of
    // the card itself are at work.
    const QString rivi = s.RakennaRivi(201);
    EXPECT_EQ(rivi, t.Rivi);
    // A refused card gives an empty string and not a blank row of 160 characters.
    EXPECT_EQ(rivi.size(), t.Rivi.isEmpty() ? 0 : 160);
    QStringList virheet;
    // The expected texts are kept without the prefix in the table, because each of these errors
    // belongs to the same card.
    for (const QString& v : t.Virheet) virheet << prefiksi + v;
    EXPECT_EQ(Virheet(s), virheet);
  }
}

TEST_F(KelaTest, CertificateDateOfTheRightKindIsTheGraduationDate) {
  // Certificate rows of kind 5 do not count; kind 16 gives its own date.
  Kortti(201, Valmistunut({{203, QByteArray()},
                           {581, FakeMulti({Luku(5), Luku(16)})},
                           {580, FakeMulti({FakePvm(2026, 1, 1), FakePvm(2026, 5, 30)})}}));
  // The first pair, kind 5 with 1 January, is passed over and the second gives 30052026. With
  // field 203 removed there is no other date to differ from, so the error of the last case above
  // does not arise.
  TKelaAmm s;
  EXPECT_EQ(s.RakennaRivi(201), AmmRivi("010505A123X", "Heikkinen", "Aino Maria", 'M', "30052026", "14082023", 'M'));
  EXPECT_EQ(s.ErrorCount(), 0);
}

// The row of a university of applied sciences, with what varies.
QString AmkRivi(QChar Koulutus, QChar Tila, const QString& Pvm, const QString& Lasna, const QString& Laajuus,
                QChar Keskeytys, const QString& Hetu = QStringLiteral("010505A123X")) {
  // Column 121 repeats the training type only for status W and is blank for L and K. The start
  // date and the sex are fixed, so a case that changes either needs a parameter here.
  return Sarakkeet(160, {{1, QStringLiteral("L01234")},
                         {16, QStringLiteral("T")},
                         {17, QStringLiteral("15062026")},
                         {25, QStringLiteral("OPISKOP")},
                         {32, QStringLiteral("54321")},
                         {40, Hetu},
                         {51, QStringLiteral("Heikkinen")},
                         {81, QStringLiteral("Aino Maria")},
                         {111, QString(Koulutus)},
                         {112, QString(Tila)},
                         {113, Pvm},
                         {121, QString(Tila == QLatin1Char('W') ? Koulutus : QLatin1Char(' '))},
                         {123, Lasna},
                         {125, Laajuus},
                         {131, QStringLiteral("14082023")},
                         {139, QStringLiteral("M")},
                         {140, QString(Keskeytys)}});
}

// The card's dates and field 230 decide the status: L for present, K for interrupted and W for
// graduated. The tested rows have attendance letters only with L, and a scope only with W.
TEST_F(KelaTest, UniversityRowsByStatus) {
  // A scope of 40 in the scope register, and the attendance table's years.
  Store().Put(QStringLiteral("laajuudet"), 7, {{2, "Laajuus"}, {5, "40"}});
  // The default card is a graduate. Removing the graduation date makes the student present, or
  // interrupted when field 310 or 326 has a date.
  const TKentat lasna = {{203, QByteArray()}};
  // Values of Lisa win over those of Pohja. A null value is copied as it is and not erased here,
  // so the removal of field 203 survives until the loop below applies it to the card.
  auto muutos = [](TKentat Pohja, const TKentat& Lisa) {
    for (const auto& [n, v] : Lisa) Pohja[n] = v;
    return Pohja;
  };
  const QString prefiksi = QStringLiteral("HEIKKINEN Aino Maria (201): ");
  // Field 306 gives both letters at once: 1 is LL, 4 is LP, 5 is PL and 9 is PP, while 3 gives
  // none and the card is refused. In the attendance table only the last row has two different
  // codes, so the result LP proves that the later of the two 2026-2027 rows is taken. A graduate's
  // scope is padded to three digits: "40" in the scope register becomes 040. Without field 230 the
  // training type is E and a blank scope is accepted; with it, a scope that cannot be found
  // refuses the card.
  struct {
    const char* Kuvaus;
    TKentat Muutokset;
    QString Rivi;
    QStringList Virheet;
  } const tapaukset[] = {
      {"present, field 306 is 4", muutos(lasna, {{306, Luku(4)}}), AmkRivi('E', 'L', "10082026", "LP", "   ", ' '), {}},
      {"present, field 306 is 1", muutos(lasna, {{306, Luku(1)}}), AmkRivi('E', 'L', "10082026", "LL", "   ", ' '), {}},
      {"present, field 306 is 5", muutos(lasna, {{306, Luku(5)}}), AmkRivi('E', 'L', "10082026", "PL", "   ", ' '), {}},
      {"present, field 306 is 9", muutos(lasna, {{306, Luku(9)}}), AmkRivi('E', 'L', "10082026", "PP", "   ", ' '), {}},
      {"present, the table's row of this year, searched from the last",
       muutos(lasna, {{1690, FakeMulti({"2026-2027", "2025-2026", "2026-2027"})},
                      {1691, FakeMulti({Luku(2), Luku(1), Luku(4)})},
                      {1692, FakeMulti({Luku(2), Luku(1), Luku(5)})}}),
       AmkRivi('E', 'L', "10082026", "LP", "   ", ' '),
       {}},
      {"present, fields 304 and 303 without a table",
       muutos(lasna, {{304, Luku(2)}, {303, Luku(1)}}),
       AmkRivi('E', 'L', "10082026", "PL", "   ", ' '),
       {}},
      {"present without attendance",
       muutos(lasna, {{306, Luku(3)}}),
       QString(),
       {QStringLiteral("Läsnäolevalta opiskelijalta puuttuvat syksyn ja kevään läsnäolotiedot.")}},
      {"present with XXXX",
       muutos(lasna, {{306, Luku(1)}, {5, Hetu("150305-XXXX")}}),
       QString(),
       {QStringLiteral("vaillinainen henkilötunnus")}},
      {"interrupted, with a reason", muutos(lasna, {{310, FakePvm(2026, 3, 31)}, {351, "1"}}),
       AmkRivi('E', 'K', "31032026", "  ", "   ", 'K'), {}},
      {"interrupted by field 326, no reason", muutos(lasna, {{326, FakePvm(2026, 3, 31)}}),
       AmkRivi('E', 'K', "31032026", "  ", "   ", 'E'), {}},
      {"interrupted before starting",
       muutos(lasna, {{310, FakePvm(2023, 3, 31)}}),
       QString(),
       {QStringLiteral("Keskeyttämispäivän on oltava aloituspäivää myöhäisempi.")}},
      {"graduated after leaving: W, the mark stays, a scope of 40",
       {{310, FakePvm(2026, 3, 31)}, {230, "1"}, {234, Luku(6)}, {240, Linkki(7)}},
       AmkRivi('H', 'W', "29052026", "  ", "040", 'E'),
       {}},
      {"graduated, the scope from the qualification",
       {{230, "1"}, {226, Linkki(1)}},
       AmkRivi('T', 'W', "29052026", "  ", "180", ' '),
       {}},
      {"graduated, XXXX of a man", {{230, "1"}, {5, Hetu("150305-XXXX")}},
       AmkRivi('T', 'W', "29052026", "  ", "180", ' ', QStringLiteral("150305-9999")), {}},
      {"graduated without a scope",
       {{230, "1"}, {226, QByteArray()}},
       QString(),
       {QStringLiteral("Valmistuneelta opiskelijalta puuttuu opintojen laajuus.")}},
      {"graduated, training type E needs no scope", {{226, QByteArray()}}, AmkRivi('E', 'W', "29052026", "  ", "   ", ' '), {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Kuvaus);
    // Every case starts from the complete graduate, so the cases without the "lasna" base keep the
    // graduation date 29 May 2026.
    TKentat k = Valmistunut();
    for (const auto& [n, v] : t.Muutokset) {
      // Here the nulls kept by "muutos" take effect and remove their fields.
      if (v.isNull())
        k.erase(n);
      else
        k[n] = v;
    }
    Kortti(201, k);
    TKelaAMK s;
    const QString rivi = s.RakennaRivi(201);
    // Comparing with AmkRivi also checks the length, since that row is always built 160 wide.
    EXPECT_EQ(rivi, t.Rivi);
    QStringList virheet;
    for (const QString& v : t.Virheet) virheet << prefiksi + v;
    EXPECT_EQ(Virheet(s), virheet);
  }
}

// The two files cut the same school field differently. From "012345" the university file takes
// 12345 and the vocational one the whole; from "K1234" the university file keeps the K and the
// vocational one drops it. "01234" is the same in both.
TEST_F(KelaTest, InstitutionCodesAndTheirMissingValues) {
  const QString koulu = QStringLiteral("KoulunTiedot");
  struct {
    QByteArray Koodi;
    QString Amk, Amm;
  } const tapaukset[] = {{"012345", "12345", "012345"}, {"01234", "01234", "01234"}, {"K1234", "K1234", "1234"}};
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Koodi.toStdString());
    Store().PutField(koulu, 1, 200, t.Koodi);
    // A new transfer is made for each check, so none can hold a code from an earlier round.
    EXPECT_EQ(TKelaAMK().KouluKoodi(), t.Amk);
    EXPECT_EQ(TKelaAmm().KouluKoodi(), t.Amm);
  }
  // Missing codes reach the user in every run, without a card prefix.
  Store().PutField(koulu, 1, 200, QByteArray());
  // Both fields are emptied, and two messages are expected below.
  Store().PutField(koulu, 1, 201, QByteArray());
  TKelaAmm s;
  TKoeIsanta isanta;
  s.SetRekRuutu(&isanta);
  TTulosViesti tulos;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    // Choice 1 takes the students of the window's list, which is empty here. No card is read, so
    // the errors can only come from the institution's own data.
    s.HakuValinta()->SetItemIndex(1);
    // The second run must show the same two errors, not four: the list starts afresh and the check
    // is made again.
    for (int kerta = 0; kerta < 2; ++kerta) {
      OdotaTulos(Script, tulos);
      d.Siirra->Click();
      EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("Kelan tietuetunnus puuttuu"),
                                         QStringLiteral("Kelan oppilaitoskoodi puuttuu")}));
    }
  });
  EXPECT_TRUE(tulos.Teksti.contains(QStringLiteral("2 virhettä")));
}

TEST_F(KelaTest, VocationalFileWithHeaderTrailerAndWindows1252) {
  // Each card has its own part: 201 has letters that Windows-1252 knows, 202 letters it lacks, and
  // 203 is refused for an XXXX code without a sex. Card 204 is valid but not in the window, so a
  // third row would mean that the choice was not followed.
  Kortti(201, Valmistunut({{2, "Jääskeläinen"}}));
  Kortti(202, Valmistunut({{2, "Čapek"}, {3, "Ωmega"}, {5, Hetu("150305-XXXX")}, {6, Luku(2)}}));
  Kortti(203, Valmistunut({{6, QByteArray()}, {5, Hetu("150305-XXXX")}}));
  Kortti(204, Valmistunut());
  const QString kansio = testsupport::NewTempFolder(QStringLiteral("kela-amm"));
  const QString tiedosto = kansio + QStringLiteral("kela.dat");
  TKoeIsanta isanta;
  // The window lists three of them in its own order.
  for (int32_t n : {202, 201, 203}) isanta.Lista->AddItem(QString::number(n), n);
  TKelaAmm s;
  s.SetCaption(QStringLiteral("Opiskelutietojen siirto (&2. aste)"));
  s.SetRekRuutu(&isanta);
  TTulosViesti tulos;
  int ryhmanVasen = 0, muistionLeveys = 0;
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    // A failed ASSERT leaves only this lambda, not the whole test; it keeps the calls below from
    // using a null group.
    ASSERT_NE(s.HakuValinta(), nullptr);
    // The first choice, every student, is the default, so the window's list has to be chosen
    // explicitly.
    EXPECT_EQ(s.HakuValinta()->ItemIndex(), 0);
    EXPECT_EQ(s.HakuValinta()->Caption(), QStringLiteral("Siirrettävät opiskelijat"));
    ryhmanVasen = s.HakuValinta()->Left();
    muistionLeveys = d.OhjeMemo->Width();
    EXPECT_EQ(d.Ohje(), QStringLiteral("Tämä toiminto tekee ammatillisten oppilaitosten opiskelutietojen tiedonsiirron Kelaan."));
    s.HakuValinta()->SetItemIndex(1);
    // Each expectation is registered before the click that uses it: the result before Siirra, the
    // file dialog and the message before Tallenna.
    OdotaTulos(Script, tulos);
    d.Siirra->Click();
    Script.ExpectSaveFile(QString(), tiedosto);
    OdotaViesti(Script, QStringLiteral("Tallennus tehty"));
    d.Tallenna->Click();
  });
  EXPECT_EQ(ryhmanVasen, 128);
  // The instruction ends 8 before the group's left edge and begins at 2, which makes it 118 wide.
  EXPECT_EQ(muistionLeveys, 128 - 2 - 8);
  EXPECT_TRUE(tulos.Teksti.startsWith(QStringLiteral("Tiedonsiirron tuloksena on 2 riviä.")));
  // The refused card is listed as an error, while letters that had to be replaced are only
  // information: card 202 still gets its row.
  EXPECT_EQ(Virheet(s), QStringList({QStringLiteral("HEIKKINEN Aino Maria (203): vaillinainen henkilötunnus")}));
  // The letters Windows-1252 lacks, listed with their card and field (the
  // list sorted as shown).
  EXPECT_EQ(Tiedot(s), QStringList({QStringLiteral("Čapek Ωmega (202): Etunimet (K3): Ωmega -> ?mega"),
                                    QStringLiteral("Čapek Ωmega (202): Sukunimi (K2): Čapek -> Capek")}));
  const QByteArray data = testsupport::ReadAll(tiedosto);
  const std::vector<QByteArray> rivit = CrLfRivit(data);
  // Four lines are the header, the two accepted students and the trailer.
  ASSERT_EQ(rivit.size(), 4u);
  for (const QByteArray& r : rivit) EXPECT_EQ(r.size(), 160) << r.toStdString();
  EXPECT_EQ(rivit[0], Sarakkeet(160, {{1, QStringLiteral("K01234")},
                                      {16, QStringLiteral("A")},
                                      {17, QStringLiteral("15062026")},
                                      {25, QStringLiteral("Demokoulun ammattiop")},
                                      {55, QStringLiteral("TUTKT")}})
                          .toLatin1());
  // The rows follow the window's order, so 202 comes before 201. Each replaced letter gives one
  // character, Č a plain C and Ω a question mark, so the columns after the names do not move.
  EXPECT_EQ(rivit[1], AmmRivi("150305-9988", "Capek", "?mega", 'M', "29052026", "14082023", 'N').toLatin1());
  EXPECT_EQ(rivit[2], AmmRivi("010505A123X", "Jääskeläinen", "Aino Maria", 'M', "29052026", "14082023", 'M').toLatin1())
      << "Windows-1252: ä is the byte E4";
  // The trailer's count is right-aligned in columns 17 to 30 and covers the students' rows only:
  // 2, not the 4 lines of the file.
  EXPECT_EQ(rivit[3], Sarakkeet(160, {{1, QStringLiteral("K01234")},
                                      {16, QStringLiteral("L")},
                                      {17, QStringLiteral("2").rightJustified(14)},
                                      {31, QStringLiteral("   1")}})
                          .toLatin1());
  // glibc's iconv reads it as Windows-1252.
  const QString teksti = Iconv(tiedosto, "WINDOWS-1252");
  EXPECT_TRUE(teksti.contains(QStringLiteral("Jääskeläinen")));
  // Hidden files are listed too, so a temporary file left behind by the saving would be seen.
  EXPECT_EQ(QDir(kansio).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("kela.dat")}));
}

TEST_F(KelaTest, AllNonArchivedStudentsOrAnEmptyWindow) {
  // Every student of the register: the demo's own without names or codes
  // fail, the transfer students of the demo give rows.
  TKelaAmm s;
  TKoeIsanta isanta;
  s.SetRekRuutu(&isanta);
  TTulosViesti tulos;
  OdotaTulos(Script, tulos);
  // Without the dialog the choice stays at its default, so every student is searched although a
  // window is attached.
  s.SiirraClick(nullptr);
  // Lkm counts the cards gone through and GetSiirtoLkm the rows made, so the refused cards are the
  // difference between the two.
  EXPECT_GT(s.Lkm(), 4);
  EXPECT_EQ(s.GetSiirtoLkm(), 3) << Rivit(s).join(QLatin1Char('\n')).toStdString();
  const auto haut = FServer.RequestsFor("HAE ");
  ASSERT_FALSE(haut.empty());
  EXPECT_TRUE(haut.back().Payload.contains("K1=%B0%"));
  // The window's list, empty: no card, no row.
  Dialogissa(Script, s, [&](TCustomSiirtoForm& d) {
    s.HakuValinta()->SetItemIndex(1);
    OdotaTulos(Script, tulos);
    d.Siirra->Click();
  });
  // The same transfer object is used again, so this also shows that the count of the first run is
  // cleared.
  EXPECT_EQ(s.Lkm(), 0);
  // The whole text is compared: no error count may follow, so the refusals of the first run must
  // be gone as well.
  EXPECT_EQ(tulos.Teksti, QStringLiteral("Tiedonsiirron tuloksena on 0 riviä."));
}

}  // namespace
