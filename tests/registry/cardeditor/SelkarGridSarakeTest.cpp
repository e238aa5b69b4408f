// The multi-card grid's typed columns: stored forms made from typed texts
// (and refused when they do not parse), hidden choices, number sums, the
// colours of required and changed cells, and the link editor's hits.
#include <gtest/gtest.h>

#include "Utils/murto.h"
#include "platform/StdCtrls.h"
#include "record/multi.h"
#include "registry/cardeditor/SelkarGridTestSupport.h"
#include "support/FakeDemoLomakkeet.h"

using namespace selkargridtest;
using namespace customgridctrl;

namespace {

class SelkarGridSarakeTest : public TSelkarGridFixture {
 protected:
  // A field of the test's own, placed on the page and writable by group 1.
  TKenttaMaaritys* Maar(int32_t Nro, int32_t Tyyppi, const QString& Nimi, bool Pakollinen = false) {
    auto m = std::make_unique<TKenttaMaaritys>();
    m->SetNumero(Nro);
    m->SetTyyppi(Tyyppi);
    m->SetNimi(Nimi);
    auto alu = std::make_unique<TAluKentta>();
    alu->SetSivu(QStringLiteral("Testi"));
    alu->SetWriteGroups(QByteArray("\x01\x00", 2));
    alu->SetPakollinen(Pakollinen);
    m->SetAluKentta(std::move(alu));
    Maaritykset.push_back(std::move(m));
    Oma.Add(Maaritykset.back().get());
    return Maaritykset.back().get();
  }
  // The grid over the test's fields with one row per card of fields.
  void Rivit(const std::vector<std::map<int32_t, QByteArray>>& Kortit) {
    Frm->SetKanta(Kanta);
    Frm->SetKentat(&Oma);
    int32_t n = 100;
    for (const auto& kentat : Kortit) {
      std::unique_ptr<TRekKortti> k = Kanta->RekKorttiCreate();
      for (const auto& [nro, tieto] : kentat) k->Add(nro, tieto);
      G()->LisaaRivi(QStringLiteral("Rivi %1").arg(n), n, k.get());
      ++n;
    }
    G()->FilterLista(QString(), QString(), 0);
    Frm->Show();
    Application->ProcessMessages();
  }
  QByteArray Arvo(int32_t Kortti, int32_t Kentta) {
    TSelkarKorttiData* r = G()->Rivi(Kortti);
    return r ? r->GetData(Sarake(Kentta)->PaikkaNro()) : QByteArray();
  }

  std::vector<std::unique_ptr<TKenttaMaaritys>> Maaritykset;
  TSafeTList Oma;
};

// A time, date or number typed in a form that parses is stored as its
// stored form; one that does not is refused with a message and the cell
// keeps its value.
TEST_F(SelkarGridSarakeTest, TypedTimesDatesAndNumbersAreStoredOrRefused) {
  Maar(51, 1, QStringLiteral("Alkaa"))->SetParametrit(QStringLiteral("KLO"));
  Maar(52, 4, QStringLiteral("Päivä"));
  Maar(53, 5, QStringLiteral("Laajuus"));
  Maar(54, 1, QStringLiteral("Maksu"));
  Rivit({{{51, "10.15"}, {52, EncodePvmRaw(3, 4, 2024)}, {53, MurtoToRaw(MurtoOne())}, {54, "7"}}});
  ASSERT_TRUE(dynamic_cast<TSelkarKloSarake*>(Sarake(51)));
  struct {
    int32_t Kentta;
    const char* Teksti;
    QByteArray Tallennettu;  // empty: refused, the value stays
  } tapaukset[] = {
      {51, "0830", "08.30"},
      {51, "8.30", "08.30"},
      {51, "24.00", "24.00"},
      {51, "830", {}},
      {51, "25.00", {}},
      {51, "0", {}},
      {52, "1.2.25", EncodePvmRaw(1, 2, 2025)},
      {52, "31.12.1999", EncodePvmRaw(31, 12, 1999)},
      {52, "31.2.2025", {}},
      {52, "1.13.2025", {}},
      {53, "1 1/2", MurtoToRaw(StrToMurto(QStringLiteral("1 1/2")))},
      {53, "puolet", {}},
      {54, "1.5", "1.5"},
      {54, "kolme", {}},
  };
  for (const auto& t : tapaukset) {
    SCOPED_TRACE(t.Teksti);
    const QByteArray ennen = Arvo(100, t.Kentta);
    if (t.Tallennettu.isEmpty()) Script.ExpectMessage(QString::fromUtf8(t.Teksti), IDOK);
    Kirjoita(100, t.Kentta, QString::fromUtf8(t.Teksti));
    EXPECT_EQ(Arvo(100, t.Kentta), t.Tallennettu.isEmpty() ? ennen : t.Tallennettu);
    EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  }
  // Emptying clears the field.
  Kirjoita(100, 52, QString());
  EXPECT_TRUE(Arvo(100, 52).isEmpty());
  // A stored time is shown with the user's time separator.
  Kirjoita(100, 51, QStringLiteral("8.30"));
  EXPECT_EQ(Sarake(51)->Text(G()->Rivi(100)), QStringLiteral("08:30"));
}

// Numbers stored with either decimal separator hold their value, show it
// with the program's separator and add to the sum row; a stored text that
// is not a number shows 0.
TEST_F(SelkarGridSarakeTest, NumbersWithEitherSeparatorSumUp) {
  Maar(54, 1, QStringLiteral("Maksu"));
  Maar(55, 5, QStringLiteral("Laajuus"));
  Rivit({{{54, "1,5"}, {55, MurtoToRaw(StrToMurto(QStringLiteral("1/2")))}},
         {{54, "1.5"}, {55, MurtoToRaw(StrToMurto(QStringLiteral("1 1/2")))}},
         {{54, "ei"}},
         {}});
  TCustomSarake* s = Sarake(54);
  EXPECT_EQ(s->DecimalValue(G()->Rivi(100)), 1.5);
  EXPECT_EQ(s->DecimalValue(G()->Rivi(101)), 1.5);
  EXPECT_EQ(s->Text(G()->Rivi(100)), QStringLiteral("1,5"));
  EXPECT_EQ(s->Text(G()->Rivi(101)), QStringLiteral("1,5"));
  EXPECT_EQ(s->Text(G()->Rivi(102)), QStringLiteral("0"));
  EXPECT_EQ(s->Text(G()->Rivi(103)), QString()) << "an empty value shows empty";
  EXPECT_EQ(s->SummaText(srmYhteensa), QStringLiteral("3"));
  EXPECT_EQ(Sarake(55)->SummaText(srmYhteensa), QStringLiteral("2"));
  EXPECT_EQ(Sarake(55)->Text(G()->Rivi(101)), QStringLiteral("1 1/2"));

  // The painted sum is kept until a value or the shown rows change.
  uint64_t v = G()->Versio();
  Kirjoita(103, 54, QStringLiteral("2"));
  EXPECT_GT(G()->Versio(), v);
  EXPECT_EQ(s->SummaText(srmYhteensa), QStringLiteral("5"));
  v = G()->Versio();
  G()->RevertChanges(nullptr);
  EXPECT_GT(G()->Versio(), v);
  v = G()->Versio();
  G()->FilterLista(QStringLiteral("rivi 100"), QString(), 0);
  EXPECT_GT(G()->Versio(), v);
  EXPECT_EQ(s->SummaText(srmYhteensa), QStringLiteral("1,5"));
}

// A choice the definition's flags hide is not offered but still shown on
// a card that holds it; the editor's index counts the offered ones.
TEST_F(SelkarGridSarakeTest, AHiddenChoiceIsNeverOfferedButStillShown) {
  TKenttaMaaritys* m = Maar(56, 2, QStringLiteral("Taso"));
  m->SetRolString(TTextMulti::ToMulti({QStringLiteral("Perus"), QStringLiteral("Vanha"), QStringLiteral("Laaja")}));
  m->SetHiddenRolString("010");
  Rivit({{{56, IntToVarRaw(2)}}, {}});
  auto* s = dynamic_cast<TSelkarValintaSarake*>(Sarake(56));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ComboItems(), (QStringList{QStringLiteral("Perus"), QStringLiteral("Laaja")}));
  EXPECT_EQ(s->Text(G()->Rivi(100)), QStringLiteral("Vanha"));
  EXPECT_EQ(s->MakeSaveData(QStringLiteral("1")), IntToVarRaw(3));
  EXPECT_EQ(s->MakeSaveData(QStringLiteral("2")), QByteArray());
  EXPECT_EQ(s->MakeSaveData(QStringLiteral("-1")), QByteArray());

  // The drop-down editor offers the shown choices; choosing the second
  // stores choice 3.
  G()->UpdateScroll(s);
  G()->StartEdit(s, G()->Oliot()->IndexOf(G()->Rivi(101)));
  auto* e = dynamic_cast<TComboSarakeEdit*>(G()->Edit());
  ASSERT_TRUE(e);
  ASSERT_EQ(e->Combo()->Items()->Count(), 2);
  e->Combo()->SetItemIndex(1);
  G()->CommitEdit();
  EXPECT_EQ(Arvo(101, 56), IntToVarRaw(3));

  // The layout's own list hides by 16-bit choice numbers.
  s->SetHiddenRolStr(QByteArray(), QByteArray("\x01\x00\x09\x00", 4));
  EXPECT_EQ(s->ComboItems(), (QStringList{QStringLiteral("Vanha"), QStringLiteral("Laaja")}));
  EXPECT_EQ(s->HiddenRol(), (std::vector<uint8_t>{1, 0, 0}));
}

// A required date without a value is light red before any edit; a changed
// cell is yellow; a required one emptied turns light red again.
TEST_F(SelkarGridSarakeTest, RequiredEmptyCellsAreLightRedAndChangedOnesYellow) {
  Maar(52, 4, QStringLiteral("Päivä"), true);
  Maar(57, 0, QStringLiteral("Nimi"));
  Rivit({{{57, "Aa"}}, {{52, EncodePvmRaw(1, 2, 2025)}, {57, "Bb"}}});
  TCustomSarake* pvm = Sarake(52);
  TCustomSarake* nimi = Sarake(57);
  EXPECT_EQ(pvm->BrushColor(G()->Rivi(100)), TSelkarGridCtrl::PuuttuvaVari);
  EXPECT_EQ(pvm->BrushColor(G()->Rivi(101)), clNone);
  Kirjoita(101, 57, QStringLiteral("Cc"));
  EXPECT_EQ(nimi->BrushColor(G()->Rivi(101)), clYellow);
  EXPECT_EQ(nimi->BrushColor(G()->Rivi(100)), clNone);
  Kirjoita(101, 52, QString());
  EXPECT_EQ(pvm->BrushColor(G()->Rivi(101)), TSelkarGridCtrl::PuuttuvaVari);
  // A read-only text column does not paint its changes.
  nimi->SetEditMode(editNone);
  EXPECT_NE(nimi->BrushColor(G()->Rivi(101)), clYellow);
}

// The grid's link picker opens centred over the grid's window.
TEST_F(SelkarGridSarakeTest, TheLinkPickerIsCentredOverTheGridsWindow) {
  Frm->SetBounds(50, 40, 700, 500);
  Avaa(Kortit(5, 6));
  TCustomSarake* s = Sarake(12);
  ASSERT_TRUE(dynamic_cast<TSelkarLinkSarake*>(s));
  G()->UpdateScroll(s);
  G()->StartEdit(s, RiviNro(5));
  ASSERT_TRUE(dynamic_cast<TLinkSarakeEdit*>(G()->Edit()));
  TCustomForm* ikkuna = Frm;
  Script.ExpectModal(QStringLiteral("Valitse listasta"), [ikkuna](TCustomForm& F) {
    EXPECT_LE(std::abs(2 * F.Left() + F.Width() - 2 * ikkuna->Left() - ikkuna->Width()), 2);
    EXPECT_LE(std::abs(2 * F.Top() + F.Height() - 2 * ikkuna->Top() - ikkuna->Height()), 2);
    return static_cast<int>(mrCancel);
  });
  G()->OpenLinkPicker(s);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  G()->StopEdit(nullptr);
}

// Typing one character in a link editor asks for 20 hits, four characters
// 70; an empty cell's list starts with the empty hit that clears the link.
TEST_F(SelkarGridSarakeTest, LinkTypeAheadAsksTwentyOrSeventyHits) {
  // Student 5 without a tutor: an empty link cell.
  std::map<int32_t, QByteArray> viides;
  ASSERT_TRUE(Store().CardFields(QStringLiteral("OppHenk"), 5, viides));
  viides.erase(12);
  Store().Put(QStringLiteral("OppHenk"), 5, viides);
  Avaa(Kortit(5, 6));
  TCustomSarake* s = Sarake(12);
  ASSERT_TRUE(dynamic_cast<TSelkarLinkSarake*>(s));
  G()->UpdateScroll(s);
  G()->StartEdit(s, RiviNro(5));
  auto* e = dynamic_cast<TLinkSarakeEdit*>(G()->Edit());
  ASSERT_TRUE(e);
  ASSERT_FALSE(e->ListItems().empty());
  EXPECT_EQ(e->ListItems().front().Numero, 0);
  const auto maksimi = [this] {
    const auto haut = FServer.RequestsFor("HAEC");
    if (haut.empty()) return -1;
    const QByteArray& p = haut.back().Payload;
    fakeserver::TFakeReader r{p};
    r.Len32();
    r.Len16();
    r.Len16();
    r.Int();
    return static_cast<int>(r.Int());
  };
  for (const auto& [teksti, raja] : {std::pair{"O", 20}, std::pair{"Op", 40}, std::pair{"Opet", 70}}) {
    SCOPED_TRACE(teksti);
    FServer.ClearRequests();
    e->Combo()->SetText(QString::fromLatin1(teksti));
    TVirtualKey k = 'O';
    e->LinkKeyUp(e->Combo(), k, {});
    EXPECT_EQ(maksimi(), raja);
  }
  EXPECT_EQ(TSelkarLinkSarake::MaxOsumat(QStringLiteral("abc")), 40);
  G()->StopEdit(nullptr);
}

}  // namespace
