// The field controls of the card editor: the class each laid-out field
// gets, placing and configuring it, the link fields' fetches and the
// copy-instruction check.
#include <gtest/gtest.h>

#include <functional>
#include <typeinfo>

#include "controls/skctrlsCheck.h"
#include "controls/skctrlsCombo.h"
#include "controls/skctrlsEdit.h"
#include "controls/skctrlsErikois.h"
#include "controls/skctrlsLink.h"
#include "controls/skctrlsLookup.h"
#include "controls/skctrlsSumma.h"
#include "platform/ScrollBox.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "session/muutos.h"
#include "support/FakeCodec.h"

using namespace henkedittest;

// Builds small registers from field definitions and layouts, shows them in the editor and inspects
// the control that each field number got. The table tests pair an input row with the expected
// class or flags. The link tests call the editor's fetch methods directly and read back the
// requests logged by the fake server; that log lasts through a test, so it is cleared between
// calls that are counted separately. The last test types values into a field and asks the editor's
// change record whether they were taken.
class HenkEditKentatTest : public THenkEditFixture {};

namespace {

// One field to lay out and what it should become. The first six members feed the field definition
// and its layout, the last two are the expected outcome. An empty LinkKanta means that the field
// has no link register.
struct TKenttaLuokka {
  int32_t Numero;
  int32_t Tyyppi;
  QString Sana;
  QString Nimi;
  QString LinkKanta;
  QString Parametrit;
  const std::type_info* Luokka;  // nullptr: no control
  bool Moni;
};

}  // namespace

TEST_F(HenkEditKentatTest, TheControlClassFollowsTheTypeWordTypeCodeAndFieldNumber) {
  // Similar rows show what decides the class. Rows 4 and 5 differ by the KLO parameter, rows 14
  // and 15 share the word mur but have type codes 5 and 15, and only the latter is multi-row. Row
  // 60007 has the same word and type code as row 1 and still gets another class because of its
  // number.
  const TKenttaLuokka taulu[] = {
      {1, 0, "txt", "Teksti", "", "", &typeid(TQuorEdit), false},
      {2, 0, "TXT", "Vapaa linkki", "Opettajat", "", &typeid(TQuorFreeLinkBox), false},
      {3, 0, "txt", "Sähköpostiosoite", "", "", &typeid(TQuorEmailEdit), false},
      {4, 1, "num", "Kello", "", "KLO", &typeid(TQuorKloEdit), false},
      {5, 1, "num", "Luku", "", "", &typeid(TQuorNumEdit), false},
      {6, 4, "pvm", "Päivä", "", "", &typeid(TQuorPvmEdit), false},
      {7, 3, "sotu", "Tunnus", "", "", &typeid(TQuorSotuEdit), false},
      {8, 7, "memo", "Muistio", "", "", &typeid(TQuorMemo), false},
      {9, 2, "val", "Valinta", "", "", &typeid(TQuorValintaBox), false},
      {10, -1, "lnk", "Opettaja", "Opettajat", "", &typeid(TQuorLinkBox), false},
      {11, -2, "lnk", "Opettajat", "Opettajat", "", &typeid(TQuorLinkBox), true},
      {12, -1, "lnk", "Kurssi", "Kurssit", "", &typeid(TQuorKurssiLinkBox), false},
      {13, 6, "bol", "Kyllä", "", "", &typeid(TQuorCheckBox), false},
      {14, 5, "mur", "Murto", "", "", &typeid(TQuorTextMurto), false},
      {15, 15, "mur", "Murrot", "", "", &typeid(TQuorTextMurto), true},
      {16, 8, "but", "Nappi", "", "", &typeid(TQuorButton), false},
      {17, 0, "pass", "Salasana", "", "", &typeid(TQuorPasswdEdit), false},
      {18, 0, "haku", "Hakurivi", "", "", &typeid(TQuorHakuRivi), false},
      {19, 0, "vari", "Väri", "", "", &typeid(TQuorColor), false},
      {20, 0, "viit", "Viite", "", "", &typeid(TQuorViiteEdit), false},
      {21, 0, "opt", "Optiot", "", "", &typeid(TQuorOptioStringCtrl), false},
      {22, 0, "aakk", "Aakkostus", "", "", &typeid(TQuorAakkostusRivi), false},
      {23, 0, "img", "Kuva", "", "", &typeid(TQuorKuva), false},
      {60007, 0, "txt", "Valokuva", "", "", &typeid(TQuorKuva), false},
      {24, 10, "2txt", "Rivit", "", "", &typeid(TQuorEdit), true},
      {25, 0, "xyz", "Tuntematon", "", "", nullptr, false},
      {26, 0, "", "Tyhjä", "", "", nullptr, false},
  };
  std::vector<TFakeKentta> kentat;
  std::vector<TFakeAsettelu> alut;
  int top = 8;
  for (const TKenttaLuokka& t : taulu) {
    TFakeKentta k = Maar(t.Numero, t.Tyyppi, t.Nimi);
    k.LinkKanta = t.LinkKanta;
    // Only rows with a link register get a display format; the others keep the helper's default.
    if (!t.LinkKanta.isEmpty()) k.LinkMuoto = QStringLiteral("K1");
    k.Parametrit = t.Parametrit;
    kentat.push_back(k);
    alut.push_back(Alu(t.Numero, QStringLiteral("Tiedot"), t.Sana, 8, top));
    // Each layout starts 48 pixels below the previous one (8, 56, 104 and so on), so no two fields
    // share a position.
    top += 48;
  }
  Nayta(Rekisteri(QStringLiteral("luokat"), kentat, {QStringLiteral("Tiedot")}, alut));
  for (const TKenttaLuokka& t : taulu) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(t.Numero).arg(t.Sana).toStdString());
    TCaptionControl* c = C(t.Numero);
    // An unknown word and an empty word both leave the field without a control. The row has to end
    // here, because the checks below dereference c.
    if (!t.Luokka) {
      EXPECT_FALSE(c);
      continue;
    }
    ASSERT_TRUE(c);
    // typeid on the dereferenced pointer compares the exact run-time class. A dynamic_cast would
    // also accept a derived class and could not tell a specialised control from its base.
    EXPECT_EQ(typeid(*c), *t.Luokka) << typeid(*c).name();
    EXPECT_EQ(c->Multiple(), t.Moni);
    EXPECT_FALSE(c->Tyyppi.startsWith(QLatin1Char('2'))) << "the word is kept without the multi-row mark";
    EXPECT_EQ(c->Caption(), t.Nimi);
    EXPECT_FALSE(c->EnabledStatus()) << "disabled until a fill";
  }
  auto* klo = dynamic_cast<TQuorKloEdit*>(C(4));
  EXPECT_TRUE(klo->FloatMode());
}

TEST_F(HenkEditKentatTest, SomeRegistersDecideTheTypeWordByFieldNumber) {
  // All three layouts carry the word txt and type code 0, so a different class can only come from
  // the register and the field number. Fields 22 and 41 get the same class, one single-row and the
  // other multi-row, while field 5 stays a plain edit.
  Nayta(Rekisteri(QStringLiteral("scheduling"),
                  {Maar(22, 0, QStringLiteral("Järjestys")), Maar(41, 0, QStringLiteral("Järjestykset")),
                   Maar(5, 0, QStringLiteral("Muu"))},
                  {QStringLiteral("Tiedot")},
                  {Alu(22, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                   Alu(41, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56),
                   Alu(5, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 200)}));
  EXPECT_TRUE(dynamic_cast<TQuorAakkostusRivi*>(C(22)));
  EXPECT_FALSE(C(22)->Multiple());
  EXPECT_TRUE(dynamic_cast<TQuorAakkostusRivi*>(C(41)));
  EXPECT_TRUE(C(41)->Multiple());
  EXPECT_EQ(typeid(*C(5)), typeid(TQuorEdit));

  Rekisteri(QStringLiteral("OppHenk"), {Maar(1001, 0, QStringLiteral("Opsi")), Maar(1046, 0, QStringLiteral("Avain"))},
            {QStringLiteral("Tiedot")},
            {Alu(1001, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
             Alu(1046, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56)});
  // OppHenk has just been given new field definitions, so its entry in FKentat is rebuilt before
  // the editor is shown on it by name.
  FKentat.Recreate(FKannat.FindRekByName(QStringLiteral("OppHenk")));
  Nayta(QStringLiteral("OppHenk"));
  EXPECT_TRUE(dynamic_cast<TQuorOpsiCheckBox*>(C(1001)));
  EXPECT_TRUE(Edit->HenkOpsiChkMode());
  EXPECT_TRUE(dynamic_cast<TQuorAvainkoodiEdit*>(C(1046))) << "a key-code field";
}

// A summary layout's kind follows from its search code; its required and
// copyable flags have no effect.
TEST_F(HenkEditKentatTest, ASummaryKindFollowsItsSearchCode) {
  // Lays out a summary: no type word, and the search code in LinkMuoto. Both flags are switched on
  // here so that the checks for false below prove they were ignored, not merely left unset.
  auto summa = [](int32_t nro, const QString& koodi, int top) {
    TFakeAsettelu a = Alu(nro, QStringLiteral("Tiedot"), QString(), 8, top, 200, 40);
    a.LinkMuoto = koodi;
    a.Pakollinen = true;
    a.Kopioitavissa = true;
    return a;
  };
  // Summaries go in a list of their own after the ordinary layouts, with numbers from 1000001 up.
  Nayta(Rekisteri(QStringLiteral("summat"), {Maar(1, 0, QStringLiteral("Nimi"))}, {QStringLiteral("Tiedot")},
                  {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)},
                  {summa(1000001, QStringLiteral("K1&K2"), 56), summa(1000002, QStringLiteral("K1=\"a=b\""), 104),
                   summa(1000003, QStringLiteral("\"S4HELPOhje = teksti\""), 152),
                   summa(1000004, QStringLiteral("\"a=b\"+K1"), 220)}));
  // The four codes separate the cases: a plain combination, a comparison outside quotes, a quoted
  // text that starts with S4HELP, and a comparison sign that is only quoted. The third also has a
  // quoted equals sign, so the S4HELP start is what sets it apart from the fourth.
  EXPECT_EQ(typeid(*C(1000001)), typeid(TQuorSumma));
  EXPECT_EQ(typeid(*C(1000002)), typeid(TQuorChkSumma));
  EXPECT_EQ(typeid(*C(1000003)), typeid(TQuorOhjeSumma));
  EXPECT_EQ(typeid(*C(1000004)), typeid(TQuorSumma)) << "a comparison sign inside a quoted text is no comparison";
  for (int32_t n : {1000001, 1000002, 1000003}) {
    EXPECT_FALSE(C(n)->Pakollinen()) << n;
    EXPECT_FALSE(C(n)->Kopioitavissa()) << n;
  }
  EXPECT_EQ(dynamic_cast<TQuorSumma*>(C(1000001))->Hakukoodi, QStringLiteral("K1&K2"));
}

TEST_F(HenkEditKentatTest, AControlIsPlacedAndConfiguredFromItsLayout) {
  TFakeKentta valinta = Maar(3, 2, QStringLiteral("Valinta"));
  valinta.Valinnat = {QStringLiteral("Yksi"), QStringLiteral("Kaksi")};
  TFakeAsettelu teksti = Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 30, 40, 180);
  teksti.Pakollinen = true;
  teksti.Kopioitavissa = true;
  // A number and not a flag: the control must hand back 2, not just true.
  teksti.Uniikki = 2;
  teksti.Suositeltu = true;
  teksti.OhjeTeksti = QStringLiteral("Apua");
  teksti.Oletus = QStringLiteral("\"x\"");
  teksti.OletusHeti = true;
  teksti.ReadGroups = {1, 5};
  teksti.WriteGroups = {1};
  TFakeKentta nimettava = Maar(4, 0, QStringLiteral("Alkuperäinen"));
  // The U parameter is what lets the field be renamed. The layout's own name is then kept as the
  // user-defined caption, while Caption still returns the name from the field definition.
  nimettava.Parametrit = QStringLiteral("U");
  TFakeAsettelu nimi = Alu(4, QStringLiteral("Tiedot"), QStringLiteral("txt"), 30, 300, 180);
  nimi.Nimi = QStringLiteral("Oma nimi");
  Nayta(Rekisteri(QStringLiteral("sijoitus"),
                  {Maar(1, 0, QStringLiteral("Teksti")), Maar(2, 7, QStringLiteral("Muistio")), valinta, nimettava},
                  {QStringLiteral("Tiedot")},
                  {teksti, Alu(2, QStringLiteral("Tiedot"), QStringLiteral("memo"), 230, 40, 200, 90),
                   Alu(3, QStringLiteral("Tiedot"), QStringLiteral("val"), 30, 200, 180), nimi}));
  TCaptionControl* c = C(1);
  EXPECT_EQ(c->Left(), 30);
  EXPECT_EQ(c->Top(), 40);
  EXPECT_EQ(c->Width(), 180);
  EXPECT_EQ(c->OrigTop(), 40);
  EXPECT_TRUE(c->Pakollinen());
  EXPECT_TRUE(c->Kopioitavissa());
  EXPECT_EQ(c->Uniikki(), 2);
  EXPECT_TRUE(c->Suositeltu());
  EXPECT_EQ(c->OhjeTeksti(), QStringLiteral("Apua"));
  EXPECT_EQ(c->OletusMaaritys, QStringLiteral("\"x\""));
  EXPECT_TRUE(c->OletusHeti);
  // Group numbers are packed one after another as 16-bit little-endian values, so {1, 5} becomes
  // the bytes 01 00 05 00.
  EXPECT_EQ(c->ReadGroups, fakeserver::Int16Le(1) + fakeserver::Int16Le(5));
  EXPECT_EQ(c->WriteGroups, fakeserver::Int16Le(1));
  // The control shares the editor's change record and popup menu; these compare the pointers, not
  // the contents.
  EXPECT_EQ(c->Muutokset(), Edit->Muutokset());
  EXPECT_EQ(c->PopupMenu(), Edit->Menu());
  EXPECT_EQ(C(2)->Height(), 90) << "a memo takes the layout's height";
  auto* v = dynamic_cast<TQuorValintaBox*>(C(3));
  // The size is asserted first because the next line reads the second choice.
  ASSERT_EQ(v->RolList().size(), 2u);
  EXPECT_EQ(v->RolList()[1].Nimi, QStringLiteral("Kaksi"));
  EXPECT_TRUE(C(4)->AllowRenaming);
  EXPECT_EQ(C(4)->UserDefinedCaption(), QStringLiteral("Oma nimi"));
  EXPECT_EQ(C(4)->Caption(), QStringLiteral("Alkuperäinen"));
  EXPECT_EQ(c->Parent(), Edit->FindPage(QStringLiteral("Tiedot"), false));
  // A control made on a scrolled page lands at its layout position.
  TScrollBox* sb = Edit->ActiveScrollBox();
  // The editor is made lower than its content, the last field being at 300, so that the page can
  // scroll. The assert on the position makes sure that 60 was not clamped, as the figures below
  // depend on it.
  Edit->SetHeight(150);
  sb->VertScrollBar()->SetPosition(60);
  ASSERT_EQ(sb->VertScrollBar()->Position(), 60);
  auto a = std::make_unique<TAluKentta>();
  a->SetSivu(QStringLiteral("Tiedot"));
  a->SetTyyppi(QStringLiteral("txt"));
  a->SetTop(250);
  a->SetLeft(10);
  a->SetWidth(100);
  // The layout stays owned by the test; AddControl gets a plain pointer to it. The field
  // definition is that of field 1, which already has a control on the page.
  TCaptionControl* uusi = Edit->AddControl(FKentat.Kentta(FKannat.FindRekByName(QStringLiteral("sijoitus")), 1), a.get());
  ASSERT_TRUE(uusi);
  // Child positions are relative to the scrolled view: 250 in the layout minus 60 scrolled is 190.
  // OrigTop keeps the unscrolled 250.
  EXPECT_EQ(uusi->Top(), 190);
  EXPECT_EQ(uusi->OrigTop(), 250);
}

// ---------------------------------------------------------------------------
// Link fields

TEST_F(HenkEditKentatTest, TheLinkListFetchIsLimitedByTheTypedLength) {
  Nayta(QStringLiteral("OppHenk"));
  struct Tapaus {
    QString Suodin;
    int Raja;
    size_t Osumia;  // of the five teachers; card 5 is "Opettaja Demo"
  };
  // The row limit grows with the filter: 20 for none or one character, 40 for two or three, 70
  // from four on as far as tried here. Only the empty filter matches all five teachers.
  for (const Tapaus& t : {Tapaus{QString(), 20, 5}, Tapaus{QStringLiteral("o"), 20, 1},
                          Tapaus{QStringLiteral("op"), 40, 1}, Tapaus{QStringLiteral("ope"), 40, 1},
                          Tapaus{QStringLiteral("opet"), 70, 1}, Tapaus{QStringLiteral("opettaja"), 70, 1}}) {
    SCOPED_TRACE(t.Suodin.toStdString());
    FServer.ClearRequests();
    TPikaHakuOsumat osumat;
    Edit->HaeLinkkiLista(t.Suodin, QStringLiteral("OptHenk"), QStringLiteral("K2"), QString(), 0, osumat);
    const auto haut = FServer.RequestsFor("HAEC");
    ASSERT_EQ(haut.size(), 1u);
    // The reader moves forward with each call, so the fields must be read in the order they were
    // sent: register, search expression, filter, an integer not checked here, and then the limit.
    fakeserver::TFakeReader r{haut[0].Payload};
    EXPECT_EQ(QString::fromLatin1(r.Len32()), QStringLiteral("OptHenk"));
    EXPECT_EQ(QString::fromLatin1(r.Len16()), QStringLiteral("#KNT#\"\"+K2"));
    // The typed text is sent as a prefix search. An empty filter becomes a bare asterisk, which
    // matches every card.
    EXPECT_EQ(QString::fromLatin1(r.Len16()), t.Suodin + QLatin1Char('*'));
    r.Int();
    EXPECT_EQ(r.Int(), t.Raja);
    ASSERT_EQ(osumat.size(), t.Osumia);
    if (t.Osumia == 1) {
      EXPECT_EQ(osumat[0].Numero, 5);
    }
  }
  TPikaHakuOsumat ei;
  FServer.ClearRequests();
  Edit->HaeLinkkiLista(QStringLiteral("x"), QStringLiteral("OptHenk"), QString(), QString(), 0, ei);
  EXPECT_TRUE(FServer.Requests().empty()) << "no display format, nothing fetched";
}

// An empty filter with a choice filter lists the own school's matching
// cards, except for the school information, which goes to the link cache.
TEST_F(HenkEditKentatTest, AnEmptyFilterWithAChoiceFilterSearchesTheOwnSchool) {
  Nayta(QStringLiteral("OppHenk"));
  // Thirty cards, 10 to 39, all carry the value that the choice filter asks for, so there is more
  // to find than the twenty rows allowed below.
  for (int i = 10; i < 40; ++i)
    Store().Put(QStringLiteral("OptHenk"), i, {{2, QByteArray("Opettaja ") + QByteArray::number(i)}, {11, "1"}});
  TPikaHakuOsumat osumat;
  Edit->HaeLinkkiLista(QString(), QStringLiteral("OptHenk"), QStringLiteral("K2"), QStringLiteral("K11=\"1\""), 0,
                       osumat);
  // The request code has four characters, the last one a space; HAEC is a different request.
  const auto haut = FServer.RequestsFor("HAE ");
  ASSERT_EQ(haut.size(), 1u);
  const auto p = fakeserver::ParseParams(haut[0].Payload);
  // The choice filter is put in parentheses, so an OR inside it could not get past the condition
  // on K1.
  EXPECT_EQ(p.TextAt(1), QStringLiteral("K1=%B0% AND (K11=\"1\")"));
  EXPECT_LE(osumat.size(), 20u);
  // Without this the search request of the first call would still be counted below.
  FServer.ClearRequests();
  Edit->HaeLinkkiLista(QString(), QStringLiteral("kouluntiedot"), QStringLiteral("K1"), QStringLiteral("K7=\"1\""), 0,
                       osumat);
  EXPECT_EQ(FServer.RequestsFor("HAE ").size(), 0u);
  EXPECT_EQ(FServer.RequestsFor("HAEC").size(), 1u);
}

TEST_F(HenkEditKentatTest, AnEmptyLinkTextShowsTheCardNumber) {
  // Field 12 holds its link as a raw number, here the single byte 9.
  Store().Put(QStringLiteral("OppHenk"), 3, {{2, "Carlsson"}, {12, QByteArray(1, '\x09')}});
  Nayta(QStringLiteral("OppHenk"));
  Edit->SetIndex(3);
  EXPECT_EQ(C(12)->GetLineText(0), QStringLiteral("#9")) << "card 9 of the teachers gives no text";
  // The number sign and card number are only for display; the stored link is unchanged.
  EXPECT_EQ(C(12)->GetData(), QByteArray(1, '\x09'));
  // Outside a load the text is asked at once.
  auto* link = dynamic_cast<TQuorLinkBox*>(C(12));
  EXPECT_EQ(Edit->HaeLinkkiTeksti(link, QStringLiteral("OptHenk"), QStringLiteral("K2&K3&K14"), 5),
            QStringLiteral("Opettaja Demo 050 765 4315"));
  // Link number 0 means no card: the text is empty, not "#0".
  EXPECT_EQ(Edit->HaeLinkkiTeksti(link, QStringLiteral("OptHenk"), QStringLiteral("K2"), 0), QString());
}

// ---------------------------------------------------------------------------
// The copy instruction

TEST_F(HenkEditKentatTest, AMalformedCopyInstructionIsNotRecorded) {
  // The register has only fields 1 and 5, which is why an instruction naming K6 is refused in the
  // table below.
  Nayta(Rekisteri(QStringLiteral("kopiot"), {Maar(1, 0, QStringLiteral("Teksti")), Maar(5, 0, QStringLiteral("Viides"))},
                  {QStringLiteral("Tiedot")},
                  {Alu(1, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8),
                   Alu(5, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 56)}));
  Store().Put(QStringLiteral("kopiot"), 1, {{5, "x"}});
  Edit->SetIndex(1);
  struct Tapaus {
    const char* Arvo;
    bool Hyvaksytty;
  };
  // Each part is a letter, K or V, and three numbers joined by underscores; parts are separated by
  // @^@. Three parts pass and four do not. The refused rows otherwise break one thing at a time:
  // the number after the letter, the second or third number, how many numbers there are, or the
  // letter.
  const Tapaus tapaukset[] = {
      {"tavallinen teksti", true},
      {"#COPYFROMK5_1_1", true},
      {"#COPYFROMV2_3_6@^@K5_1_1@^@V18_2_1", true},
      {"#COPYFROMV4_1_1", false},
      {"#COPYFROMK5_1_7", false},
      {"#COPYFROMK6_1_1", false},
      {"#COPYFROMK5_0_1", false},
      {"#COPYFROMK5_1", false},
      {"#COPYFROMK5_1_1_2", false},
      {"#COPYFROMX5_1_1", false},
      {"#COPYFROMKa_1_1", false},
      {"#COPYFROMK5_1_1@^@K5_1_1@^@K5_1_1@^@K5_1_1", false},
  };
  auto* e = dynamic_cast<TQuorEdit*>(C(1));
  for (const Tapaus& t : tapaukset) {
    SCOPED_TRACE(t.Arvo);
    e->Edit(0)->SetText(QString::fromLatin1(t.Arvo));
    EXPECT_EQ(Edit->Muutokset()->KenttaMuuttunut(1), t.Hyvaksytty);
    EXPECT_EQ(e->Edit(0)->Text(), QString::fromLatin1(t.Arvo)) << "the text stays on screen";
    // Card 1 has nothing stored in field 1, so emptying the edit returns it to its stored state. A
    // refused value that follows an accepted one expects no recorded change, so each row has to
    // start from there.
    e->Edit(0)->SetText(QString());
  }
}
