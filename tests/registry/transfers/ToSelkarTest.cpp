// The import engine: incoming values by field type, reading the line stream
// into cards and mapping incoming fields to the register's fields.
#include "registry/transfers/ToSelkar.h"

#include <gtest/gtest.h>

#include "Utils/Locale.h"
#include "Utils/murto.h"
#include "Utils/utils.h"
#include "controls/HakuriviTestiKannat.h"
#include "platform/Exceptions.h"
#include "record/SelkarKentat.h"
#include "support/TestSupport.h"

namespace {

using hakurivitesti::THakuriviTestiKannat;
using testsupport::Hex;

// Shared fixture: one register with fields of every kind the cases need, addressed by number as in
// K2 or K20. The type and the choice list given for a field decide how a text is read, so changing
// one here changes what several tests expect.
class ToSelkarTest : public ::testing::Test {
 protected:
  ToSelkarTest() {
    // Fields 5 and 31 list their choices in order, separated by line breaks, and that order
    // decides the stored value: "Mies" is the first choice of field 5 and is stored as 1. Fields
    // 20 and 21 have the same type, but "KLO" goes with 21, where "8.30" is read as a time of day.
    Tuonti = Kannat.Lisaa("Tuonti", {{2, 0, "Sukunimi"},
                                     {3, 0, "Etunimet"},
                                     {5, 2, "Sukupuoli", "", "", "", "", "Mies\r\nNainen"},
                                     {12, 3, "Henkilötunnus"},
                                     {20, 1, "Pisteet"},
                                     {21, 1, "Alkaa", "", "", "", "KLO"},
                                     {25, 4, "Syntymäaika"},
                                     {30, 6, "Kotikuntalainen"},
                                     {31, 6, "Kuvauslupa", "", "", "", "", "Ei\r\nKyllä"},
                                     {35, 5, "Osuus"},
                                     {40, 10, "Huomautukset"},
                                     {90, 10, "Huoltajat"},
                                     {91, 10, "Huoltajan nimi"},
                                     {114, 10, "Huoltajan henkilötunnus"},
                                     {480, 1, "Koulumatka"}},
                          {});
  }

  // A target of field Numero of the register.
  TKohdeKentta& Kohde(int32_t Numero, bool Raw = false) {
    auto k = std::make_unique<TKohdeKentta>();
    k->SetRaw(Raw);
    k->SetMaaritys(QStringLiteral("K%1").arg(Numero));
    k->SetKenttaMaaritys(SelkarKentat()->Kentta(Tuonti, Numero));
    // The vector holds pointers, so the returned reference stays valid when later calls make the
    // vector grow. Tests rely on this when they keep two or three targets at once.
    Kohteet.push_back(std::move(k));
    return *Kohteet.back();
  }

  // Members are destroyed in reverse order, so the targets go before the register whose field
  // definitions they were given. Tuonti is a plain pointer that the fixture does not delete.
  THakuriviTestiKannat Kannat;
  TKanta* Tuonti = nullptr;
  std::vector<std::unique_ptr<TKohdeKentta>> Kohteet;
};

// Each case follows one text into three forms: the value with defaults filled in, the text as
// shown, and the bytes to save. "1.2.25" becomes 01.02.2025 as data while the caption keeps
// "1.2.25". An empty number on a raw target shows the default "0" but saves nothing, whereas a
// given "0" on the same target is saved.
TEST_F(ToSelkarTest, ATextBecomesTheDataOfItsFieldType) {
  const struct {
    const char* Nimi;
    int32_t Kentta;
    bool Raw;
    QString Teksti;
    QByteArray Data;      // Data(), defaults included
    QString Caption;      // Caption()
    QByteArray Muutos;    // MuutosData()
  } tapaukset[] = {
      {"text, blanks cut", 2, false, "Anna  ", "Anna", "Anna  ", "Anna"},
      {"text, vertical tab", 2, false, QString("a") + QChar(11) + "b", "a\r\nb", QString("a") + QChar(11) + "b",
       "a\r\nb"},
      {"zero number gives no data", 20, false, "0", "0", "0", ""},
      {"zero on a raw target", 20, true, "0", "0", "0", "0"},
      {"no number on a raw target", 20, true, "", "0", "0", ""},
      {"number", 20, false, "12", "12", "12", "12"},
      {"time of day", 21, false, "8.30", "08.30", "8.30", "08.30"},
      {"no such time", 21, false, "25.00", "0", "25.00", ""},
      {"short date", 25, false, "1.2.25", "01.02.2025", "1.2.25", PvmTextToRaw("01.02.2025")},
      {"full date", 25, false, "01.02.2025", "01.02.2025", "01.02.2025", PvmTextToRaw("01.02.2025")},
      {"identity number", 12, false, "010203A123B", "010203A123B", "010203A123B", HetuToRaw("010203A123B")},
      {"yes", 30, false, "kyllä", StrToRaw("kyllä"), "kyllä", "1"},
      {"no", 30, false, "", StrToRaw(NoWord(1)), NoWord(1), ""},
      {"fraction", 35, false, "1/2", StrToRaw(MurtoToStr(StrToMurto("1/2"))), "1/2", MurtoToRaw(StrToMurto("1/2"))},
      {"choice stays a text", 5, false, "mies", "mies", "mies", "mies"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TToKortti kortti;
    // Each round makes a new target and a new card, so no value or raw setting carries over from
    // the case before.
    TKohdeKentta& k = Kohde(t.Kentta, t.Raw);
    kortti.AddTieto(&k, t.Teksti);
    const TToTieto* arvo = kortti.GetTieto(&k);
    // The value is dereferenced below, so a missing one has to end the test here. That also leaves
    // the remaining cases of the table unrun.
    ASSERT_NE(arvo, nullptr);
    EXPECT_EQ(Hex(arvo->Data()), Hex(t.Data));
    EXPECT_EQ(arvo->Caption(), t.Caption);
    EXPECT_EQ(Hex(arvo->MuutosData()), Hex(t.Muutos));
  }
}

TEST_F(ToSelkarTest, TitleCaseOnlyWhereTheTargetAllowsIt) {
  TToSelkarSiirto siirto;
  // The option reaches the values through the transfer passed to the card's constructor. The card
  // built without a transfer further down therefore keeps "ANNA" for the same target.
  siirto.SetOptiot({soU2L});
  TToKortti kortti(&siirto);
  TKohdeKentta& nimi = Kohde(2);
  TKohdeKentta& hetu = Kohde(12);
  kortti.AddTieto(&nimi, QStringLiteral("ANNA  "));
  kortti.AddTieto(&hetu, QStringLiteral("ABC"));
  EXPECT_EQ(kortti.GetKohdeText(&nimi), QStringLiteral("Anna"));
  // Only the data is recased and trimmed. The caption still holds the incoming text with its
  // capitals and trailing blanks.
  EXPECT_EQ(kortti.GetTieto(&nimi)->Caption(), QStringLiteral("ANNA  "));
  EXPECT_EQ(kortti.GetKohdeText(&hetu), QStringLiteral("ABC"));
  // Without the option the text stays.
  TToKortti toinen;
  toinen.AddTieto(&nimi, QStringLiteral("ANNA"));
  EXPECT_EQ(toinen.GetKohdeText(&nimi), QStringLiteral("ANNA"));
}

TEST_F(ToSelkarTest, MultiRowValues) {
  TKohdeKentta& huom = Kohde(40);
  TToKortti kortti;
  kortti.AddTieto(&huom, QStringLiteral("a\r\nb"));
  // A second value for the same multi-row target is appended instead of replacing the first: two
  // rows from "a\r\nb" and one from "c" make three.
  kortti.AddTieto(&huom, QStringLiteral("c"));
  TToTieto* t = kortti.GetTieto(&huom);
  ASSERT_NE(dynamic_cast<TToMultiTieto*>(t), nullptr);
  EXPECT_EQ(t->Riveja(), 3);
  EXPECT_EQ(t->Data(), QByteArray("a\r\nb\r\nc"));

  // Empty rows before the last row with data stay; those after it go.
  TToMultiTieto m;
  m.Kohde = &huom;
  // The final line break opens a fourth, empty row. Riveja counts it, but the saved bytes and the
  // caption stop at "y", the last row with data.
  m.SetData(QStringLiteral("x\n\ny\n"), false);
  EXPECT_EQ(m.Riveja(), 4);
  // The saved form is a two-byte row count, low byte first, then each row as a two-byte length and
  // its text: 2 + 3 + 2 + 3 = 10 bytes. The size must be passed explicitly, because the zero bytes
  // would otherwise end the literal early.
  EXPECT_EQ(Hex(m.MuutosData()), Hex(QByteArray("\x03\x00\x01\x00x\x00\x00\x01\x00y", 10)));
  EXPECT_EQ(m.Caption(), QStringLiteral("x\r\n\r\ny"));

  // The existing rows kept ahead of the incoming ones.
  const QByteArray vanhat = PackLen16("o1") + PackLen16("o2") + PackLen16("o3");
  TToMultiTieto tyhja;
  tyhja.Kohde = &huom;
  // The old rows come already packed, with their count as a separate argument. A value without any
  // incoming rows still writes them out, so the saved field does not lose what the card had.
  tyhja.SetOldData(vanhat, 3);
  EXPECT_EQ(Hex(tyhja.MuutosData()), Hex(SmallIntToRaw(3) + vanhat));
  m.SetOldData(vanhat, 3);
  // Three old rows and three incoming ones give the count 6. The empty row between "x" and "y" is
  // included, the one after "y" is not.
  EXPECT_EQ(Hex(m.MuutosData()), Hex(SmallIntToRaw(6) + vanhat + PackLen16("x") + PackLen16("") + PackLen16("y")));

  // Rows set past the end fill up with empty rows.
  TToMultiTieto r;
  r.Kohde = &huom;
  // Row numbers start from zero, so setting row 2 first creates rows 0 and 1. Only the row that
  // was given bytes of its own reports binary data.
  r.SetRiviData(2, QStringLiteral("Espoo"), QByteArray("\x05", 1));
  EXPECT_EQ(r.Riveja(), 3);
  EXPECT_TRUE(r.GetBinary(2));
  EXPECT_FALSE(r.GetBinary(0));
  // The copy is held through the base type, yet it still answers for row 2, so Clone has to be
  // overridden to keep the multi-row kind and its captions.
  std::unique_ptr<TToTieto> kopio = r.Clone();
  EXPECT_EQ(kopio->GetRiviCaption(2), QStringLiteral("Espoo"));
}

TEST_F(ToSelkarTest, CardListOperations) {
  TKohdeKentta& pisteet = Kohde(20);
  TKohdeKentta& nimi = Kohde(2);
  TToKortti kortti;
  EXPECT_TRUE(kortti.TyhjaRivi());
  // A null target is ignored, and an empty text in a text field does not make the card count as
  // filled.
  kortti.AddTieto(nullptr, QStringLiteral("x"));
  kortti.AddTieto(&nimi, QString());
  EXPECT_TRUE(kortti.TyhjaRivi());
  // Asking for a target the card has no value for gives empty data instead of failing.
  EXPECT_TRUE(kortti.GetKohdeData(&pisteet).isEmpty());
  // A single blank is enough for the card to count as filled. The empty text added afterwards
  // neither clears that value nor creates a second one for the target.
  kortti.AddTieto(&nimi, QStringLiteral(" "));
  EXPECT_FALSE(kortti.TyhjaRivi());
  kortti.AddTieto(&nimi, QString());
  EXPECT_FALSE(kortti.TyhjaRivi());
  EXPECT_EQ(kortti.Tiedot().size(), 1u);

  auto uusi = std::make_unique<TToTieto>();
  uusi->Kohde = &nimi;
  uusi->SetData(QStringLiteral("Uusi"), false);
  // Ownership moves to the card, so uusi is null after this call. The new value takes the old
  // one's place and the list keeps its size.
  kortti.ChangeTieto(&nimi, std::move(uusi));
  EXPECT_EQ(kortti.Tiedot().size(), 1u);
  EXPECT_EQ(kortti.GetKohdeText(&nimi), QStringLiteral("Uusi"));
  kortti.RemoveTieto(&nimi);
  EXPECT_TRUE(kortti.Tiedot().empty());
}

// ---------------------------------------------------------------------------
// Reading the stream

class ToSelkarSiirtoTest : public ToSelkarTest {
 protected:
  // Brings the transfer to the point where the header is read and its names have been matched,
  // with no cards yet. The loader and the register must be set before LueMaaritykset, which reads
  // from the one and maps names to the other. Tests then map and select fields before calling
  // LueTiedot.
  void Aloita(const QStringList& Rivit) {
    auto l = std::make_unique<TFromMemoryLoader>();
    l->InitMemory(Rivit);
    Siirto.SetLoader(std::move(l));
    Siirto.SetKanta(Tuonti);
    Siirto.SetLoaderNum(TToSelkarSiirto::kOmaSiirtotiedosto);
    Siirto.LueMaaritykset();
  }
  // Usable only between LueMaaritykset and Clear: SiirtoKentat returns null after Clear, and the
  // index is not checked.
  TToKentta& Kentta(int i) { return *(*Siirto.SiirtoKentat())[static_cast<size_t>(i)]; }
  void ValitseKaikki() {
    // Fields start unselected, and an unselected field leaves no value on the cards, so a test
    // that wants every column has to call this before LueTiedot.
    for (auto& k : *Siirto.SiirtoKentat()) k->SetSelected(true);
  }

  // Declared in the derived fixture, so it is destroyed before the register in the base fixture
  // that it points to.
  TToSelkarSiirto Siirto;
};

TEST_F(ToSelkarSiirtoTest, SectionsGiveCharacterSetFieldsAndCards) {
  // Every header is a name and the number of lines that belong to it. The count is what lets the
  // unknown section be passed over together with its one line, and lets an empty line be a value
  // instead of a separator.
  Aloita({"OHJELMA 1", "Orvex", "MERKKISARJA 1", "MSDOS", "KOULU 1", "Demokoulu", "SIIRTOHEADER 2", "Sukunimi",
          "Etunimet", "SIIRTO 2", "Aalto", "Anna", "SIIRTO 2", "", "Eero", "SIIRTO 0", "TUNTEMATON 1", "x",
          "SIIRTO 2", "", ""});
  EXPECT_EQ(Siirto.Loader()->CharSet(), csOEM);
  ASSERT_NE(Siirto.SiirtoKentat(), nullptr);
  ASSERT_EQ(Siirto.GetKenttaLkm(), 2);
  // A name maps by itself only to a field the register's form places: this
  // register has no form layout, so the columns are mapped by hand.
  EXPECT_EQ(Kentta(0).Kohde(), nullptr);
  Siirto.SetKenttaMaar(&Kentta(0), QStringLiteral("K2"), QStringLiteral("Sukunimi"));
  Siirto.SetKenttaMaar(&Kentta(1), QStringLiteral("K3"), QStringLiteral("Etunimet"));
  EXPECT_EQ(Kentta(1).MaaritysNimi(), QStringLiteral("Etunimet"));
  // Only the second field is selected: a record still starts on its
  // first line.
  Kentta(1).SetSelected(true);
  Siirto.LueTiedot();
  // "SIIRTO 0" makes no card, while the last record, with two empty values, does. PoistaTyhjat
  // removes that one below, which leaves Anna and Eero.
  ASSERT_EQ(Siirto.Kortit().size(), 3u);
  EXPECT_EQ(Siirto.Kortit()[0]->GetKohdeText(Kentta(1).Kohde()), QStringLiteral("Anna"));
  EXPECT_EQ(Siirto.Kortit()[0]->GetTieto(Kentta(0).Kohde()), nullptr);
  EXPECT_EQ(Siirto.Kortit()[1]->GetKohdeText(Kentta(1).Kohde()), QStringLiteral("Eero"));
  Siirto.PoistaTyhjat();
  EXPECT_EQ(Siirto.Kortit().size(), 2u);
}

TEST_F(ToSelkarSiirtoTest, MalformedSectionLinesAreSkipped) {
  // A count that is not a number opens a section without lines; a line
  // without a blank is no section header.
  Aloita({"SIIRTOHEADER x", "YKSISANA", "SIIRTOHEADER 1", "Sukunimi", "SIIRTO 1", "Aalto"});
  // Had "YKSISANA" been taken as a line of the section with the bad count, it would show up among
  // the header names.
  EXPECT_EQ(Siirto.SiirtoHeaders(), QStringList{"Sukunimi"});
}

TEST_F(ToSelkarSiirtoTest, MoreValuesThanTheHeaderNamesRefuseTheFile) {
  // The header names one field but the second record brings two values. There is no telling which
  // value belongs to which field, so reading stops with an error that counts records from one.
  Aloita({"SIIRTOHEADER 1", "Sukunimi", "SIIRTO 1", "Aalto", "SIIRTO 2", "Berg", "ylimääräinen", "SIIRTO 1", "Cee"});
  ValitseKaikki();
  try {
    Siirto.LueTiedot();
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("tietueessa 2"))) << e.Message().toStdString();
  }
  // The first record was well formed, but its card is dropped too: a refused file leaves nothing
  // half imported.
  EXPECT_TRUE(Siirto.Kortit().empty());
}

TEST_F(ToSelkarSiirtoTest, MappingSharesTargetsByExpressionAndCaption) {
  Aloita({"SIIRTOHEADER 3", "a", "b", "Koulumatka metreinä", "SIIRTO 3", "1", "2", "3"});
  EXPECT_EQ(Kentta(0).Kohde(), nullptr);
  ASSERT_NE(Kentta(2).Kohde(), nullptr);
  // The incoming name is longer than the field's own, yet it is mapped without any call to
  // SetKenttaMaar, and the target takes the field's name.
  EXPECT_EQ(Kentta(2).Kohde()->Maaritys(), QStringLiteral("K480"));
  EXPECT_EQ(Kentta(2).Kohde()->MaaritysNimi(), QStringLiteral("Koulumatka"));

  Siirto.SetKenttaMaar(&Kentta(0), QStringLiteral("K2"), QStringLiteral("Sukunimi"));
  // The expression is the same and the captions differ only in letter case, so both fields get one
  // target. The list then holds two: this shared one and the target of K480.
  Siirto.SetKenttaMaar(&Kentta(1), QStringLiteral("K2"), QStringLiteral("SUKUNIMI"));
  TKohdeKentta* yhteinen = Kentta(0).Kohde();
  ASSERT_NE(yhteinen, nullptr);
  EXPECT_EQ(Kentta(1).Kohde(), yhteinen);
  EXPECT_EQ(yhteinen->UseCount(), 2);
  EXPECT_EQ(Siirto.KohdeKentat().size(), 2u);
  Siirto.SetKenttaMaar(&Kentta(1), QStringLiteral("K3"), QStringLiteral("Etunimet"));
  EXPECT_EQ(yhteinen->UseCount(), 1);
  // This takes away the last use of the K2 target, which is then deleted. The pointer yhteinen
  // dangles from here on and must not be used again.
  Siirto.SetKenttaMaar(&Kentta(0), QStringLiteral("K3"), QStringLiteral("etunimet"));
  EXPECT_EQ(Kentta(0).Kohde(), Kentta(1).Kohde());
  EXPECT_EQ(Siirto.KohdeKentat().size(), 2u);  // K2's target is gone
  // An empty expression removes the mapping of this field only; the other field keeps its K3
  // target until Clear.
  Siirto.SetKenttaMaar(&Kentta(0), QString(), QString());
  EXPECT_EQ(Kentta(0).Kohde(), nullptr);

  Siirto.Clear();
  EXPECT_EQ(Siirto.SiirtoKentat(), nullptr);
  EXPECT_EQ(Siirto.GetKenttaLkm(), 0);
  EXPECT_TRUE(Siirto.KohdeKentat().empty());
}

TEST_F(ToSelkarSiirtoTest, ARawColumnReadsTheStoredForm) {
  auto l = std::make_unique<TErotinLoader>();
  // Each line gives a column number, a name and optionally the raw mark, which is accepted in
  // either letter case. Columns 1 and 3 are raw, column 2 is not.
  l->SetMaaritys(QStringLiteral("1,Eka,RAW\n2,Toka\n3,Kolmas,raw"));
  Siirto.SetLoader(std::move(l));
  Siirto.SetKanta(Tuonti);
  Siirto.SetTiedosto(testsupport::NewTempFolder("raw") + "x.csv");
  testsupport::WriteFile(Siirto.Tiedosto(), "0,0,0\r\n");
  Siirto.LueMaaritykset();
  ASSERT_EQ(Siirto.GetKenttaLkm(), 3);
  // Each incoming field takes the mark of its own column.
  Siirto.SetKenttaMaar(&Kentta(2), QStringLiteral("K12"), QStringLiteral("Hetu"));
  Siirto.SetKenttaMaar(&Kentta(1), QStringLiteral("K20"), QStringLiteral("Pisteet"));
  // The caption equals that of the second column but the expression differs, so the two get
  // separate targets, each with its own raw setting.
  Siirto.SetKenttaMaar(&Kentta(0), QStringLiteral("K20+K2"), QStringLiteral("Pisteet"));
  // A raw identity number is mapped with N instead of K, while the field number stays 12. The
  // unmarked column below keeps its K20 as given.
  EXPECT_EQ(Kentta(2).Kohde()->Maaritys(), QStringLiteral("N12"));
  EXPECT_EQ(Kentta(2).Kohde()->Numero(), 12);
  EXPECT_EQ(Kentta(1).Kohde()->Maaritys(), QStringLiteral("K20"));
  EXPECT_TRUE(Kentta(0).Kohde()->Raw());
  ValitseKaikki();
  Siirto.LueTiedot();
  ASSERT_EQ(Siirto.Kortit().size(), 1u);
  // Both columns hold "0" in the file. The raw one saves it as it stands, while the unmarked
  // number field treats zero as no data and saves nothing.
  EXPECT_EQ(Siirto.Kortit()[0]->GetTieto(Kentta(0).Kohde())->MuutosData(), QByteArray("0"));
  EXPECT_EQ(Siirto.Kortit()[0]->GetTieto(Kentta(1).Kohde())->MuutosData(), QByteArray());
}

// ---------------------------------------------------------------------------
// Comparing with existing cards and the user's choice

TEST_F(ToSelkarTest, UnchangedExistingCardsAreDropped) {
  TKohdeKentta& nimi = Kohde(2);
  TKohdeKentta& sukupuoli = Kohde(5);
  TKohdeKentta& pisteet = Kohde(20);
  // A null Olemassa differs from an empty text: the existing card then has no value at all. An
  // empty incoming text equals that, but an empty incoming number does not, because its data is
  // the default "0".
  const struct {
    const char* Nimi;
    TToSelkarSiirto::TSiirtoOptiot Optiot;
    TKohdeKentta* Kentta;
    QString Tuleva;
    const char* Olemassa;  // nullptr: the existing card has no value
    bool Pudotetaan;
  } tapaukset[] = {
      {"equal text", {}, &nimi, "Aalto", "Aalto", true},
      {"letter case ignored", {}, &nimi, "abc", "ABC", true},
      {"letter case told apart", {soCaseSens}, &nimi, "Abc", "ABC", false},
      {"a choice ignores case even then", {soCaseSens}, &sukupuoli, "Mies", "MIES", true},
      {"different text", {}, &nimi, "Aalto", "Berg", false},
      {"empty equals no value", {}, &nimi, "", nullptr, true},
      {"a number's default is no empty value", {}, &pisteet, "", nullptr, false},
      {"text against no value", {}, &nimi, "x", nullptr, false},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TToSelkarSiirto siirto;
    siirto.SetOptiot(t.Optiot);
    siirto.Kortit().push_back(std::make_unique<TToKortti>(&siirto));
    TToKortti& k = *siirto.Kortit().back();
    k.AddTieto(t.Kentta, t.Tuleva);
    k.AddTunnistusKortti(7);
    k.AddTunnistusKortti(8);
    if (t.Olemassa) k.AliKortit()[0]->AddTieto(t.Kentta, QString::fromUtf8(t.Olemassa));
    // No case brings in "5", so card 8 always differs in the first pass and holds the incoming
    // card in place. Only card 7 tests the comparison.
    k.AliKortit()[1]->AddTieto(t.Kentta, QStringLiteral("5"));
    siirto.FilterSamat();
    ASSERT_EQ(siirto.Kortit().size(), 1u);
    ASSERT_EQ(k.AliKortit().size(), t.Pudotetaan ? 1u : 2u);
    EXPECT_EQ(k.AliKortit().back()->Numero(), 8);
    // With every existing card unchanged the incoming card goes too.
    k.AliKortit().back()->RemoveTieto(t.Kentta);
    if (t.Olemassa) k.AliKortit().back()->AddTieto(t.Kentta, QString::fromUtf8(t.Olemassa));
    siirto.FilterSamat();
    // Where the incoming card is dropped, the reference k is no longer valid, so only the list may
    // be examined here.
    EXPECT_EQ(siirto.Kortit().size(), t.Pudotetaan ? 0u : 1u);
  }
}

TEST_F(ToSelkarTest, KeptLinesAndCounts) {
  TToSelkarSiirto siirto;
  for (int i = 0; i < 4; ++i) {
    siirto.Kortit().push_back(std::make_unique<TToKortti>(&siirto));
    // Card i gets i existing cards, numbered from 100 * i: card 3 has 300, 301 and 302. None
    // counts as new, one as changed, and two or more as ambiguous, which gives 1, 1 and 2.
    for (int a = 0; a < i; ++a) siirto.Kortit().back()->AddTunnistusKortti(100 * i + a);
  }
  int32_t uusia, muuttuvia, useita;
  siirto.GetLukumaarat(uusia, muuttuvia, useita);
  EXPECT_EQ(std::vector<int32_t>({uusia, muuttuvia, useita}), std::vector<int32_t>({1, 1, 2}));
  TToKortti* toinen = siirto.Kortit()[1].get();
  TToKortti* neljas = siirto.Kortit()[3].get();
  // Card 0 alone, card 1 without its sub-card, card 3 with its second.
  siirto.FilterPoistetut({0, 1000, 3000, 3002});
  ASSERT_EQ(siirto.Kortit().size(), 3u);
  EXPECT_EQ(siirto.Kortit()[1].get(), toinen);
  EXPECT_TRUE(toinen->AliKortit().empty());
  ASSERT_EQ(neljas->AliKortit().size(), 1u);
  EXPECT_EQ(neljas->AliKortit()[0]->Numero(), 301);
  siirto.GetLukumaarat(uusia, muuttuvia, useita);
  // Card 1 lost its only existing card and now counts as new beside card 0, and card 3 with a
  // single one left counts as changed.
  EXPECT_EQ(std::vector<int32_t>({uusia, muuttuvia, useita}), std::vector<int32_t>({2, 1, 0}));
}

TEST_F(ToSelkarTest, GuardiansTakeTheRowsOfTheExistingCard) {
  TKohdeKentta& hetut = Kohde(114);
  TKohdeKentta& nimet = Kohde(91);
  // Both are columns of the guardian table led by field 90.
  hetut.KenttaMaaritys()->SetLeader(90);
  nimet.KenttaMaaritys()->SetLeader(90);
  const struct {
    const char* Nimi;
    QString Tulevat;
    std::vector<QString> Olemassa;  // the key rows of each existing card
    bool Tulos;
    QString Jarjestys;
  } tapaukset[] = {
      {"known ones first, new ones after", "B\nA\nC", {"A\nB"}, true, "A\r\nB\r\nC"},
      {"case ignored", "b\na", {"A\nB"}, true, "a\r\nb"},
      {"two rows on one existing row", "A\nA", {"A\nB"}, false, "A\r\nA"},
      {"existing cards disagree", "B\nA", {"A\nB", "B\nA"}, false, "B\r\nA"},
      {"no existing card", "B\nA", {}, false, "B\r\nA"},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    TToKortti k;
    k.AddTieto(&hetut, t.Tulevat);
    // Builds a name row for each key row, "B nimi" beside "B", so a row that moved without its key
    // would be noticed.
    k.AddTieto(&nimet, QString(t.Tulevat).replace(u'\n', QStringLiteral(" nimi\n")) + QStringLiteral(" nimi"));
    for (size_t i = 0; i < t.Olemassa.size(); ++i) {
      k.AddTunnistusKortti(static_cast<int32_t>(i + 1));
      k.AliKortit().back()->AddTieto(&hetut, t.Olemassa[i]);
    }
    // Rows are put in the order of the existing card's keys: B, A, C against A, B gives A, B and
    // then the unknown C. When the match is ambiguous or there is no existing card, the result is
    // false and the rows keep their incoming order.
    EXPECT_EQ(k.SortHuoltajaTaulukko(&hetut), t.Tulos);
    EXPECT_EQ(k.GetKohdeText(&hetut), t.Jarjestys);
    // The other columns of the table move with the key.
    EXPECT_EQ(k.GetKohdeText(&nimet),
              QString(t.Jarjestys).replace(QStringLiteral("\r\n"), QStringLiteral(" nimi\r\n")) + QStringLiteral(" nimi"));
  }
}

TEST_F(ToSelkarTest, ChoiceAndYesNoTextsResolveOrBecomeUnknown) {
  TToSelkarSiirto siirto;
  siirto.SetKanta(Tuonti);
  TToKentta sukupuoli(QStringLiteral("Sukupuoli")), lupa(QStringLiteral("Kuvauslupa"));
  siirto.SetKenttaMaar(&sukupuoli, QStringLiteral("K5"), sukupuoli.Nimi());
  siirto.SetKenttaMaar(&lupa, QStringLiteral("K31"), lupa.Nimi());
  TKohdeKentta* k5 = sukupuoli.Kohde();
  TKohdeKentta* k31 = lupa.Kohde();
  k5->SetSarake(0);
  k31->SetSarake(1);
  // The first card resolves in both fields, the second only in the yes/no field, the third in
  // neither. "EI" and "mies" also show that letter case does not matter.
  const QStringList tekstit[] = {{"mies", "kyllä"}, {"Tuntematon", "EI"}, {"Tuntematon", "x"}};
  for (const QStringList& t : tekstit) {
    siirto.Kortit().push_back(std::make_unique<TToKortti>(&siirto));
    siirto.Kortit().back()->AddTieto(k5, t[0]);
    siirto.Kortit().back()->AddTieto(k31, t[1]);
  }
  siirto.EtsiLinkit();
  const auto& kortit = siirto.Kortit();
  // A choice stores its number; yes/no stores 1 for its second choice and
  // nothing for its first.
  EXPECT_EQ(Hex(kortit[0]->GetTieto(k5)->MuutosData()), Hex(QByteArray(1, '\x01')));
  // A resolved choice takes the spelling of the choice list, so the incoming "mies" is shown as
  // "Mies".
  EXPECT_EQ(kortit[0]->GetTieto(k5)->Caption(), QStringLiteral("Mies"));
  EXPECT_EQ(kortit[0]->GetTieto(k31)->MuutosData(), QByteArray("1"));
  EXPECT_EQ(kortit[1]->GetTieto(k31)->MuutosData(), QByteArray());
  // "EI" saves the same empty data as a missing value would, so the unknown flag is what tells a
  // recognised first choice from an unresolved text.
  EXPECT_FALSE(kortit[1]->GetTieto(k31)->GetUnknown(0));
  // One unknown value per field and text, with every occurrence.
  ASSERT_EQ(siirto.Tuntemattomat().size(), 2u);
  EXPECT_EQ(siirto.Tuntemattomat()[0]->Kohde, k5);
  EXPECT_EQ(siirto.Tuntemattomat()[0]->Data, QStringLiteral("Tuntematon"));
  // "Tuntematon" came on two cards and gives one entry with two occurrences, so one answer can
  // settle both. The "x" of the other field has an entry of its own.
  EXPECT_EQ(siirto.Tuntemattomat()[0]->LinkkiTiedot.size(), 2u);
  EXPECT_EQ(siirto.Tuntemattomat()[1]->Kohde, k31);
  EXPECT_TRUE(kortit[2]->GetTieto(k31)->GetUnknown(0));
  // Still unknown at the save: emptied; new cards have no existing card to
  // keep the field.
  siirto.PoistaTuntemattomatLinkit();
  EXPECT_TRUE(kortit[2]->GetTieto(k5)->Data().isEmpty());
  EXPECT_FALSE(kortit[2]->GetTieto(k5)->Ohitettava);
  EXPECT_EQ(siirto.OhitetutKentat(), 0);
}

TEST(ToSelkarKohdeTest, LinkExpressionAsSeenFromTheLinkedRegister) {
  // The link part "K43^" is removed from every term, not just the first, while plus signs and
  // quoted text between the terms stay. An expression without a link comes back unchanged.
  const struct {
    QString Maaritys, Link;
  } tapaukset[] = {{"K3", "K3"}, {"K43^K3", "K3"}, {"K43^K3+K43^K4", "K3+K4"}, {"K43^K3+\" \"+K43^K4", "K3+\" \"+K4"}};
  for (const auto& t : tapaukset) {
    TKohdeKentta k;
    k.SetMaaritys(t.Maaritys);
    EXPECT_EQ(k.LinkMaaritys(), t.Link) << t.Maaritys.toStdString();
  }
}

}  // namespace
