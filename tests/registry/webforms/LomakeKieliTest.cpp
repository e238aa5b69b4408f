// The web-form definition language against the demo students' register:
// texts read and written back in the canonical form, the writer a fixed
// point, the change the card editor hears of, the clipboard text, the
// help links and the grid of the items.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "controls/LargeFonts.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/Interaction.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kortti.h"
#include "record/muutokset.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/webforms/LomakeEditori.h"
#include "registry/webforms/LomakeLuokat.h"
#include "registry/webforms/LomakeEditoriTestSupport.h"

namespace {

// Runs definition texts through a live editor and compares what it writes back with literal
// expected texts. The fixture's tests share one path: SetMaaritys reads a text into sections and
// items, Maaritys writes them out, and Ilmoitukset collects the flags the editor reports through
// OnKenttaChange. Loading reports too, so a test that counts reports clears the list or allows for
// that first one. An expected message has to be put in Script before the call that raises it. The
// help link and grid tests need no register: they call the link functions or build floaters
// without an owner.
QString KieliCrlf(const QString& S) { return lomaketest::Crlf(S); }

// Records the changes a save would send.
class TKieliMuutokset : public TCustomMuutokset {
 public:
  // Ignores the bytes and returns 0, so a test can pass the object to GetChanges and then look at
  // what was recorded through GetMuutos and Count.
  int32_t LahetaMuutokset(const QByteArray&) override { return 0; }
};

using LomakeKieliTest = lomaketest::TLomakeEditoriFixture;

// What a stored text becomes: every case is then a fixed point of the
// writer.
TEST_F(LomakeKieliTest, StoredTextsComeBackInTheCanonicalForm) {
  // Luettava is the text given to the reader and Kirjoitettu the text expected back. Both are
  // UTF-8 with plain \n line ends, which the loop turns into CRLF.
  struct Tapaus {
    const char* Nimi;
    const char* Luettava;
    const char* Kirjoitettu;
  };
  // Much of the table shows what the reader drops or adjusts. For the widths, S15 comes back as
  // S20, S45 as S40 and S200 as S120. For the row defaults, rows 0 and 1001 vanish while row 5
  // stays, and the line under K2 is dropped although its row number is valid. A refused line also
  // takes its attributes with it: after the second K2, the ReadIf, Style and LF lines do not fall
  // back on the first K2.
  const Tapaus tapaukset[] = {
      {"empty", "", ""},
      {"keywords in any case", "SECTION Perustiedot\nfield K2\nsection\n", "Section Perustiedot\nField K2,S20\nSection\n"},
      {"form-level lines come first", "Section A\nField K2\nCondition K10=1\nNewCondition  K11>0 \n",
       "Condition K10=1\nNewCondition K11>0\nSection A\nField K2,S20\n"},
      {"attachment rights and check rules",
       "Section A\nAttachmentsChange K10=1\nCheck \"T\xc3\xa4yt\xc3\xa4#13#10nimi\",K2=\"\"\nAttachmentsRead X\n"
       "Check \"ei paria\"\nCheck \"\",K2=1\nCheck \"tyhj\xc3\xa4 ehto\",\n",
       "AttachmentsRead X\nAttachmentsChange K10=1\nCheck \"T\xc3\xa4yt\xc3\xa4#13#10nimi\",K2=\"\"\nSection A\n"},
      {"an empty text item makes nothing", "Section A\nText\nText Ohje#13#10toinen rivi\n",
       "Section A\nText Ohje#13#10toinen rivi\n"},
      {"URL lines become help links; bad ones are ignored",
       "Section A\nURL \"https://x.fi/a,b\",\"Ohjeet\"\nURL \"yksi\"\nURL \"a\",\"b\",\"c\"\n",
       "Section A\nText [[Ohjeet|https://x.fi/a,b]]\n"},
      {"copy and default modes", "Section A\nField K2\n CopyMode 1\n DefaultMode x\nField K3\n CopyMode 2\n DefaultMode 2\n",
       "Section A\nField K2,S20\n CopyMode 11\nField K3,S20\n DefaultMode 2\n CopyMode 12\n"},
      {"a field once: the second and its attributes are refused",
       "Section A\nField K2\nSection B\nField K2\n ReadIf K3=\"x\"\n Style B\n LF\nField K3\n",
       "Section A\nField K2,S20\nSection B\nField K3,S20\n"},
      {"widths and memo heights", "Section A\nField K2,S15\nField K20,S15,L-3\nField K21,S45,L5\nField K32,L2,S200\n",
       "Section A\nField K2,S20\nField K20,S20,L6\nField K21,S40\nField K32,S120,L2\n"},
      {"row defaults of a multi-row field",
       "Section A\nField K15\nMultiDefaults0 a\nMultiDefaults1001 b\nMultiDefaults5 c d\nField K2\nMultiDefaults1 e\n",
       "Section A\nField K15,S20\nMultiDefaults5 c d\n LinkFormat K2\nField K2,S20\n"},
      {"character counts", "Section A\nField K2\n CharMax 100000\n CharCount x\nField K3\n CharMax 500\n CharCount 0\n",
       "Section A\nField K2,S20\nField K3,S20\n CharCount 0\n CharMax 500\n"},
      {"NoPrint is case-sensitive", "Section A\nField K2\n Style NOPRINT\nField K3\n Style NoPrint\nField K4\n Style B NoPrint\n",
       "Section A\nField K2,S20\nField K3,S20\n Style NoPrint\nField K4,S20\n Style B\n Style NoPrint\n"},
      {"data lines with commas and quotes",
       "Section A\nData K2=\"a,b\",K3,\"N:Nimet\"\nData K2=\"x\",\"y\"\n Dimensions S30\n",
       "Section A\nData K2=\"a,b\",K3,\"N:Nimet\"\nData K2=\"x\",\"y\"\n Dimensions S30\n"},
      {"a data line's search ends trimmed before its name",
       "Section A\nData K2=\"x\"  ,\"N:Nimi\"\nData K3=\"y\"\x03,\"N: \"\n",
       "Section A\nData K2=\"x\",\"N:Nimi\"\nData K3=\"y\",\"N: \"\n"},
      {"conditions of sections and items",
       "Section A\nReadIf K10=1\nField K2\nwriteif X\n UpdateToStudentIf X\nText Ohje\n Dimensions S60,L3\n LF\n",
       "Section A\n ReadIf K10=1\nField K2,S20\n WriteIf X\n UpdateToStudentIf X\nText Ohje\n Dimensions S60,L3\n LF\n"},
      {"every attribute of a field in the writer's order",
       "Section A\nField K8\n CharMax 50\n FilterValue 1\n FilterOperator =\n FilterField K2\n LF\n RequiredField\n"
       " DefaultValue 3A\n LinkFormat K2 K3\nField K31\n MaxRows 3\n SliderMax 10\n SliderMin 1\n UseSlider\n"
       "Field K6\n FilterValue 101\n UseSlider\n SliderMin 5\n SliderMax 5\n",
       "Section A\nField K8,S20\n LF\n FilterField K2\n FilterOperator =\n FilterValue 1\n LinkFormat K2 K3\n"
       " RequiredField \n DefaultValue 3A\n CharMax 50\nField K31,S20\n UseSlider \n SliderMin 1\n SliderMax 10\n"
       " MaxRows 3\nField K6,S20\n FilterValue 101\n"},
      {"items before a section, unknown keywords and fields the register lacks",
       "Field K2\nText ohje\nTuntematon rivi\nSection A\nField K999\n ReadIf K2=1\nField Q2\nField K0\nField K-1\n",
       "Section A\n"},
      {"a bare Field line leaves no item current",
       "Section A\nField K2\nField\n ReadIf K3=1\n Style B\nField K3\nField \n RequiredField\n",
       "Section A\nField K2,S20\nField K3,S20\n"},
  };
  // Each case is loaded over the one before it, so SetMaaritys must replace the earlier content
  // completely; anything left behind would show up in the next comparison.
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    const QString odotettu = KieliCrlf(QString::fromUtf8(t.Kirjoitettu));
    EXPECT_EQ(Kirjoitettu(KieliCrlf(QString::fromUtf8(t.Luettava))), odotettu);
    EXPECT_FALSE(Ed->IsChanged()) << "the writer's form is the saved state";
    // The expected text itself is fed in here, not the editor's output, so the canonical form is
    // proved readable on its own.
    EXPECT_EQ(Kirjoitettu(odotettu), odotettu) << "a fixed point";
  }
}

// The fields' settings as read: bold, conditions and row defaults reach
// the items, and the section's own conditions stay its own.
TEST_F(LomakeKieliTest, TheLinesReachTheirItems) {
  // Position decides the owner of a line. ReadIf stands before any item and goes to the section,
  // Style B follows K20 and goes to that field, and MultiDefaults2 goes to K15.
  Ed->SetMaaritys(KieliCrlf(QStringLiteral("Section Yhteystiedot\n ReadIf K10=1\nField K20,\"N:Kotiosoite\",\"H:Katu#13#10ja numero\"\n"
                                      " Style B\nField K15,X\nMultiDefaults2 b\nData K2=\"x\"\nText [[a|b]]\n")));
  ASSERT_EQ(Ed->Sections().size(), 1u);
  const TLomakeSection* s = Ed->Sections()[0];
  EXPECT_EQ(s->Nimi(), QStringLiteral("Yhteystiedot"));
  EXPECT_EQ(s->ReadEhto(), QStringLiteral("K10=1"));
  ASSERT_EQ(s->Items().size(), 4u);
  // Items are held by their common base, so the cast is what proves which kind of item the keyword
  // made: here Field, further down Data and Text.
  auto* osoite = dynamic_cast<TLomakeFieldFloater*>(s->Items()[0]);
  ASSERT_NE(osoite, nullptr);
  EXPECT_EQ(osoite->FieldNum(), 20);
  EXPECT_EQ(osoite->OrigNimi(), QStringLiteral("Osoite"));
  EXPECT_EQ(osoite->Nimi(), QStringLiteral("Kotiosoite"));
  // The #13#10 mark stays as typed in the help text; it is not turned into a line break on
  // reading.
  EXPECT_EQ(osoite->OhjeTeksti(), QStringLiteral("Katu#13#10ja numero"));
  EXPECT_TRUE(osoite->Bold());
  EXPECT_TRUE(osoite->ReadEhto().isEmpty());
  // The line gives no L option, so four lines is what this field gets by itself.
  EXPECT_EQ(osoite->HeightLines(), 4);
  EXPECT_TRUE(osoite->ResizeNSEnabled());
  // The bare X after K15 is the option behind DenyMoniriviAdd.
  auto* koulut = s->Items()[1];
  EXPECT_TRUE(koulut->DenyMoniriviAdd());
  EXPECT_TRUE(koulut->Multi());
  // Row numbers in the text start from 1 and the vector from 0: MultiDefaults2 fills index 1, and
  // index 0 is padded with an empty string.
  EXPECT_EQ(koulut->MultilineDefaults, (std::vector<QString>{QString(), QStringLiteral("b")}));
  auto* data = dynamic_cast<TLomakeDataFloater*>(s->Items()[2]);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->Data(), QStringLiteral("K2=\"x\""));
  EXPECT_EQ(data->OrigNimi(), QStringLiteral("(Tietoa)"));
  auto* teksti = dynamic_cast<TLomakeTextFloater*>(s->Items()[3]);
  ASSERT_NE(teksti, nullptr);
  EXPECT_EQ(teksti->Teksti(), QStringLiteral("[[a|b]]"));
  // The hints: the field's original name and its alias; a data item only its
  // search; a text its links.
  EXPECT_EQ(osoite->Hint(), QStringLiteral("Alkuperäinen nimi: Osoite\r\nNimi: Kotiosoite"));
  EXPECT_EQ(data->Hint(), QStringLiteral("Haku: K2=\"x\""));
  EXPECT_EQ(teksti->Hint(), QStringLiteral("a -> b\r\n"));

  // An emptied text item is written as a bare Text line, which makes no item.
  teksti->SetTeksti(QString());
  // The text was set on the item directly, so the editor is notified before its own text is read.
  Ed->NotifyChange();
  EXPECT_TRUE(Ed->Maaritys().endsWith(QStringLiteral("Text \r\n"))) << Ed->Maaritys().toStdString();
  Ed->SetMaaritys(Ed->Maaritys());
  EXPECT_EQ(Ed->Sections()[0]->Items().size(), 3u);
}

// A data line with an alias but no search still makes its item, and it
// reads back as the same; without either there is nothing to keep.
TEST_F(LomakeKieliTest, ADataItemWithOnlyAnAliasIsKept) {
  // The first line has an alias and no search, the second an empty alias and no search. Only the
  // first may leave an item, which is why one is expected from two lines.
  Ed->SetMaaritys(QStringLiteral("Section A\r\nData ,\"N:Oma\"\r\nData ,\"N:\"\r\n"));
  ASSERT_EQ(Ed->Sections().size(), 1u);
  ASSERT_EQ(Ed->Sections()[0]->Items().size(), 1u);
  auto* data = dynamic_cast<TLomakeDataFloater*>(Ed->Sections()[0]->Items()[0]);
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->Data().isEmpty());
  EXPECT_EQ(data->Nimi(), QStringLiteral("Oma"));
  // The comma stays before the alias although the search is empty, because it marks where the
  // search ends.
  EXPECT_EQ(Ed->Maaritys(), QStringLiteral("Section A\r\nData ,\"N:Oma\"\r\n"));
  EXPECT_EQ(Kirjoitettu(Ed->Maaritys()), Ed->Maaritys());
}

// The language has no escape: a double quote typed before a comma in an
// alias or help text is stored as a single quote, so that the text reads
// back whole and adds no option.
TEST_F(LomakeKieliTest, AQuoteTypedBeforeACommaReadsBackWhole) {
  // K15 and K2 are chosen so that a leaked option would show: X would turn on DenyMoniriviAdd on
  // K15, and S60 would widen K2 from 20 characters.
  Ed->SetMaaritys(QStringLiteral("Section A\r\nField K15\r\nField K2\r\n"));
  auto* koulut = Ed->Sections()[0]->Items()[0];
  auto* sukunimi = Ed->Sections()[0]->Items()[1];
  // With the double quote kept, the line would hold "N:a",X" and the alias would end at a, leaving
  // X to be read as an option. As a single quote it stays inside the alias.
  koulut->SyotaNimi(QStringLiteral("a\",X"));
  sukunimi->SyotaOhjeTeksti(QStringLiteral("b\",S60"));
  Ed->NotifyChange();
  // K15 is also written with LinkFormat K2, though the text that was loaded had no such line.
  EXPECT_EQ(Ed->Maaritys(), QStringLiteral("Section A\r\nField K15,S20,\"N:a',X\"\r\n LinkFormat K2\r\n"
                                           "Field K2,S20,\"H:b',S60\"\r\n"));
  Ed->SetMaaritys(Ed->Maaritys());
  // Reading the text again builds the items anew, so both pointers are fetched again before use.
  koulut = Ed->Sections()[0]->Items()[0];
  sukunimi = Ed->Sections()[0]->Items()[1];
  EXPECT_EQ(koulut->Nimi(), QStringLiteral("a',X"));
  EXPECT_FALSE(koulut->DenyMoniriviAdd()) << "no option added";
  EXPECT_EQ(sukunimi->OhjeTeksti(), QStringLiteral("b',S60"));
  EXPECT_EQ(sukunimi->WidthChars(), 20);
}

// Random lines around the language's keywords: the reader never fails, and
// what it read writes a text that reads back to itself.
TEST_F(LomakeKieliTest, RandomLinesSettleAfterOneWriting) {
  // The pieces are joined with nothing between them, so keywords run together, quotes stay open
  // and brackets lose their pair: "Field K2" followed by "X" gives "Field K2X".
  const QStringList osat = {"Section", "Field K2", "Field K20", "Field K15", "Data", "Text", "URL", "LF", "ReadIf",
                            "WriteIf", "Style", "CharMax", "CharCount", "MultiDefaults", "Dimensions", "Check",
                            "Condition", "CopyMode", "DefaultMode", "\"", ",", "S", "L", "X", "N:", "H:", "#13#10",
                            " ", "1", "-3", "[[", "|", "]]", "\"N:"};
  // The fixed seed gives the same texts on every run, so a failing round can be repeated.
  QRandomGenerator gen(155);
  for (int kierros = 0; kierros < 300; ++kierros) {
    QString teksti;
    // bounded(12) gives 0 to 11, so a text has 1 to 12 lines; in the same way each line has 1 to 5
    // pieces.
    const int rivit = 1 + static_cast<int>(gen.bounded(12));
    for (int r = 0; r < rivit; ++r) {
      const int palat = 1 + static_cast<int>(gen.bounded(5));
      for (int p = 0; p < palat; ++p) teksti += osat[static_cast<int>(gen.bounded(osat.size()))];
      teksti += QStringLiteral("\r\n");
    }
    SCOPED_TRACE(teksti.toStdString());
    // The first writing is compared with the second, not with the random input, which is seldom
    // canonical to begin with.
    const QString kerran = Kirjoitettu(teksti);
    ASSERT_EQ(Kirjoitettu(kerran), kerran);
  }
}

// ---------------------------------------------------------------------------
// Changes the card editor hears of

TEST_F(LomakeKieliTest, OnlyARealEditIsAChange) {
  // Written in lower case and without a width, so the saved text differs from its canonical form
  // from the start.
  const QString tallennettu = QStringLiteral("section A\r\nfield K2\r\n");
  Ed->SetMaaritys(tallennettu);
  EXPECT_EQ(Ed->OrigMaaritys(), QStringLiteral("Section A\r\nField K2,S20\r\n"));
  EXPECT_EQ(Ilmoitukset, std::vector<bool>{false}) << "loading is no edit, and the card editor hears so";
  // The same lines in another form.
  Ed->ChangeMaaritys(QStringLiteral("SECTION A\nField K2,S20\n"));
  // The comparison is between canonical forms. The new text differs from the stored one in case,
  // line ends and the spelled-out S20, yet writes out the same, so the card editor is told false.
  EXPECT_FALSE(Ed->IsChanged());
  ASSERT_EQ(Ilmoitukset.size(), 2u);
  EXPECT_FALSE(Ilmoitukset.back());
  Ed->ChangeMaaritys(QStringLiteral("Section A\r\nField K2,S30\r\n"));
  EXPECT_TRUE(Ed->IsChanged());
  EXPECT_TRUE(Ilmoitukset.back());
  TKieliMuutokset m;
  // GetChanges does two things: it records the definition under field 1001 and takes the current
  // text as the new saved state, so IsChanged turns false afterwards.
  Ed->GetChanges(&m);
  EXPECT_EQ(m.GetMuutos(1001, m.Kortti()), QByteArray("Section A\r\nField K2,S30\r\n"));
  EXPECT_FALSE(Ed->IsChanged()) << "recorded";

  // Clearing is an edit only when there was something saved.
  struct Tapaus {
    QString Tallennettu;
    bool Muutos;
  };
  for (const Tapaus& t : {Tapaus{tallennettu, true}, Tapaus{QString(), false}}) {
    Ed->SetMaaritys(t.Tallennettu);
    // Loading has just reported once, so the list is emptied to leave only what Clear reports.
    // Clear reports once in both cases, also when there was nothing to remove.
    Ilmoitukset.clear();
    Ed->Clear();
    EXPECT_TRUE(Ed->Sections().empty());
    EXPECT_TRUE(Ed->Maaritys().isEmpty());
    EXPECT_EQ(Ed->IsChanged(), t.Muutos);
    ASSERT_EQ(Ilmoitukset.size(), 1u);
    EXPECT_EQ(Ilmoitukset.back(), t.Muutos);
  }
}

// A copied card's definition is all a change of the new card.
TEST_F(LomakeKieliTest, ACloneRecordsTheWholeDefinition) {
  std::unique_ptr<TRekKortti> vanha = Ed->Kanta()->RekKorttiCreate();
  // The old card holds a lower-case line without a width, while the change recorded below is
  // canonical: the clone passes through the reader and the writer and is not copied byte for byte.
  vanha->Add(1001, QByteArray("Section A\r\nfield K3\r\n"));
  // The saved state is made empty first, so the whole cloned text counts as a change.
  Ed->SetMaaritys(QString());
  Ed->KloonaaKortista(vanha.get());
  EXPECT_TRUE(Ed->IsChanged());
  ASSERT_FALSE(Ilmoitukset.empty());
  EXPECT_TRUE(Ilmoitukset.back());
  TKieliMuutokset m;
  Ed->GetChanges(&m);
  ASSERT_EQ(m.Count(), 1);
  EXPECT_EQ(m.GetMuutos(1001, m.Kortti()), QByteArray("Section A\r\nField K3,S20\r\n"));
}

// Without a register nothing is read: the editor stays empty.
TEST_F(LomakeKieliTest, WithoutARegisterNothingIsRead) {
  Ed->SetKanta(nullptr);
  Ed->SetMaaritys(QStringLiteral("Section A\r\n"));
  EXPECT_TRUE(Ed->Sections().empty());
  EXPECT_TRUE(Ed->Maaritys().isEmpty());
  // A text that could not be read does not count as an edit, so no empty definition is offered for
  // saving.
  EXPECT_FALSE(Ed->IsChanged());
}

// ---------------------------------------------------------------------------
// The clipboard

TEST_F(LomakeKieliTest, PastingTakesTrustedTextWholeAndForeignTextWithoutData) {
  EXPECT_EQ(Ed->ClipboardMarker(), QStringLiteral("<SelkarForm:") + Ed->Kanta()->Nimi() + QLatin1Char('>'));
  Ed->SetMaaritys(QStringLiteral("Section A\r\nField K2\r\n"));
  struct Tapaus {
    const char* Nimi;
    QString Leikepoyta;
    // Null means that no message may appear.
    const char* Viesti;  // the refusal or the list of fields left out
    const char* Tulos;
  };
  const QString oma = Ed->ClipboardMarker();
  // A refusal is complete: in the second case Section B is left out along with its field. With the
  // register's own marker only the duplicate is skipped, so Section C arrives with K3 while K2 is
  // named in the message as Sukunimi.
  const Tapaus tapaukset[] = {
      {"another register's sections and texts", QStringLiteral("<SelkarForm:OptHenk>Section B\r\nText Ohje\r\n"),
       nullptr, "Section A\nField K2,S20\nSection B\nText Ohje\n"},
      {"another register's field", QStringLiteral("<SelkarForm:OptHenk>Section B\r\nField K3\r\n"),
       "Leikepöydällä olevaa tietoa ei voi liittää lomakkeelle.", "Section A\nField K2,S20\n"},
      {"another register's condition", QStringLiteral("junk>Section B\r\n ReadIf K2=1\r\n"),
       "Leikepöydällä olevaa tietoa ei voi liittää lomakkeelle.", "Section A\nField K2,S20\n"},
      {"no section to paste into", QStringLiteral("Text Ohje\r\n"),
       "Leikepöydällä olevaa tietoa ei voi liittää lomakkeelle.", "Section A\nField K2,S20\n"},
      {"own fields, one already on the form", oma + QStringLiteral("Section C\r\nField K2\r\nField K3\r\n"),
       "Seuraavat kentät löytyvät jo jostain muusta osioista:\r\nSukunimi",
       "Section A\nField K2,S20\nSection C\nField K3,S20\n"},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    // The form is reset for every case, since a successful paste adds a section that would alter
    // the next result.
    Ed->SetMaaritys(QStringLiteral("Section A\r\nField K2\r\n"));
    Clipboard()->SetAsText(t.Leikepoyta);
    // The answer is queued before the paste because the message opens inside PasteSection.
    if (t.Viesti) Script.ExpectMessage(QString::fromUtf8(t.Viesti), IDOK);
    Ed->PasteSection(nullptr);
    // Checked here as well as in TearDown, so that a message that never came is reported under the
    // name of its case.
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
    EXPECT_EQ(Ed->Maaritys(), KieliCrlf(QString::fromUtf8(t.Tulos)));
  }
}

// ---------------------------------------------------------------------------
// Help links

TEST(LomakeOhjelinkit, LinksAreNumberedFromTheLeft) {
  // Linkki is the answer of HasHelpLink, Linkit the links taken out, and Paikat the text with a
  // numbered mark in place of each link.
  struct Tapaus {
    QString Teksti;
    bool Linkki;
    QStringList Linkit;
    QString Paikat;
  };
  // The last case shows that the two functions differ: brackets without a bar are no help link to
  // HasHelpLink, but ExtractHelpLinks still takes them out and numbers them.
  const Tapaus tapaukset[] = {
      {QStringLiteral("Lue [[Ohje|https://a]] ja [[Toinen|b]]."), true,
       {QStringLiteral("Ohje|https://a"), QStringLiteral("Toinen|b")}, QStringLiteral("Lue @^@1@^@ ja @^@2@^@.")},
      {QStringLiteral("vain ]] ja [[ ilman paria"), false, {}, QStringLiteral("vain ]] ja [[ ilman paria")},
      {QStringLiteral("[[ilman pystyviivaa]]"), false, {QStringLiteral("ilman pystyviivaa")},
       QStringLiteral("@^@1@^@")},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Teksti.toStdString());
    EXPECT_EQ(HasHelpLink(t.Teksti), t.Linkki);
    // ExtractHelpLinks rewrites its argument, so it works on a copy and the original remains for
    // checking that RestoreHelpLinks undoes it.
    QString teksti = t.Teksti;
    EXPECT_EQ(ExtractHelpLinks(teksti), t.Linkit);
    EXPECT_EQ(teksti, t.Paikat);
    EXPECT_EQ(RestoreHelpLinks(teksti, t.Linkit), t.Teksti);
  }
  QString osoite, teksti = QStringLiteral("ennallaan");
  // The split is at the first bar, so a later bar stays in the address.
  SplitHelpLink(QStringLiteral("Ohje|https://a|b"), osoite, teksti);
  EXPECT_EQ(teksti, QStringLiteral("Ohje"));
  EXPECT_EQ(osoite, QStringLiteral("https://a|b"));
  teksti = QStringLiteral("ennallaan");
  // Without a bar the whole string is the address and the text argument is left alone; the value
  // set beforehand makes that visible.
  SplitHelpLink(QStringLiteral("https://c"), osoite, teksti);
  EXPECT_EQ(osoite, QStringLiteral("https://c"));
  EXPECT_EQ(teksti, QStringLiteral("ennallaan"));
}

// ---------------------------------------------------------------------------
// The grid

TEST(LomakeRuudukko, WidthsSnapToColumns) {
  struct Tapaus {
    int32_t MaxCols;
    int32_t Merkit;
    int32_t Leveys;  // the present width when Merkit is 0
    int32_t Pikselit;
    int32_t UudetMerkit;
  };
  // The expected pixels follow 55 per column less 5: two columns give 105, four 215, six 325 and
  // twelve 655. A column holds ten characters, so 45 characters drop to 40. Two columns is the
  // least width in pixels, so 15 characters give 105 although WidthChars becomes 10. MaxCols is
  // the upper limit: with 4, a width of 2000 ends at 215.
  const Tapaus tapaukset[] = {
      {12, 40, 0, 215, 40},   {12, 45, 0, 215, 40},  {12, 15, 0, 105, 10},  {4, 200, 0, 215, 40},
      {12, 0, 300, 325, 60},  {12, 0, 110, 105, 20}, {12, 0, 60, 105, 20},  {12, 0, 2000, 655, 120},
      {4, 0, 2000, 215, 40},  {12, 120, 0, 655, 120},
  };
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(testing::Message() << t.MaxCols << " " << t.Merkit << " " << t.Leveys);
    TLomakeFieldFloater item(nullptr);
    item.SetMaxCols(t.MaxCols);
    item.SetBounds(0, 0, t.Leveys, 45);
    // The call returns the pixels and also updates the item's character count, so it has to come
    // before the WidthChars check.
    EXPECT_EQ(item.WidthInColumns(t.Merkit), t.Pikselit);
    EXPECT_EQ(item.WidthChars(), t.UudetMerkit);
  }
}

TEST(LomakeRuudukko, AMemoFollowsTheHeightItWasDraggedTo) {
  // The expected heights are in pixels and hold only at 96 dpi.
  ASSERT_EQ(ScreenPixels(), 96);
  struct Tapaus {
    int32_t Korkeus;
    int32_t Rivit;
    int32_t UusiKorkeus;
  };
  // A memo's height is 13 pixels a line plus 32. A height of 100 has room for 5 lines and shrinks
  // to 97, 20 is raised to 1 line and 45, and 1000 is cut to 30 lines and 422.
  const Tapaus tapaukset[] = {{100, 5, 97}, {20, 1, 45}, {1000, 30, 422}};
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Korkeus);
    TLomakeFieldFloater item(nullptr);
    // The item starts from 4 lines, a count no case expects, so the result must come from the
    // height given to SetBounds when Init runs.
    item.SetHeightLines(4);
    item.SetWidthChars(40);
    item.SetBounds(0, 0, 215, t.Korkeus);
    item.Init(true);
    EXPECT_EQ(item.HeightLines(), t.Rivit);
    EXPECT_EQ(item.Height(), t.UusiKorkeus);
  }
  TLomakeFieldFloater yksiRivi(nullptr);
  yksiRivi.SetBounds(0, 0, 100, 10);
  yksiRivi.Init(true);
  EXPECT_EQ(yksiRivi.Height(), 45) << "never below the least height";
}

TEST(LomakeRuudukko, TheEditIconTellsOfConditions) {
  TLomakeFieldFloater item(nullptr);
  TLomakeSection osio(nullptr);
  // An item and a section are run through the same steps by their common base, since both must
  // keep the icon in the same way.
  for (TCustomLomakeControl* c : std::initializer_list<TCustomLomakeControl*>{&item, &osio}) {
    // Called for its side effect: writing the lines is what refreshes the icon, and the returned
    // text is not needed.
    c->Maaritys();
    EXPECT_EQ(c->EditKuva(), QStringLiteral("EDIT"));
    c->SetWriteEhto(QStringLiteral("X"));
    EXPECT_EQ(c->EditKuva(), QStringLiteral("EDIT")) << "only once the lines are written";
    c->Maaritys();
    EXPECT_EQ(c->EditKuva(), QStringLiteral("EDITHUOM"));
    // Removing the condition also shows only after the next writing, so Maaritys is called once
    // more before the icon is checked.
    c->SetWriteEhto(QString());
    c->Maaritys();
    EXPECT_EQ(c->EditKuva(), QStringLiteral("EDIT"));
  }
}

}  // namespace
