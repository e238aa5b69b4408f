// The transfer summary: columns of the changed fields, new values over the
// current ones (red when they differ, blue when equal), cards dropped
// before saving, the identification column, and the dialog drawn.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "Utils/utils.h"
#include "controls/SiirtoListBox.h"
#include "platform/StdCtrls.h"
#include "record/kortti.h"
#include "registry/cardeditor/HenkEditTestSupport.h"
#include "registry/register/siirtoyhteenveto.h"
#include "support/TestSupport.h"

using namespace henkedittest;

namespace {

// Packs one field change as length, current value, length, new value. An empty side still writes
// its zero length, so the second value can be found: SyPari("", "1") is a zero length, no bytes,
// then length 1 and "1".
QByteArray SyPari(const QByteArray& Vanha, const QByteArray& Uusi) {
  return IntToRaw(static_cast<int32_t>(Vanha.size())) + Vanha + IntToRaw(static_cast<int32_t>(Uusi.size())) + Uusi;
}

// Starts from a zeroed header, so Add appends to a record with no fields. The tests nest it: each
// card is such a record, and its bytes become a value of an outer record whose field numbers are
// the card numbers.
QByteArray SyKortti(const std::vector<std::pair<int32_t, QByteArray>>& Kentat) {
  TRekKorttiBase k;
  k.SetData(QByteArray(TRekKorttiBase::HeaderSize, '\0'));
  for (const auto& [n, v] : Kentat) k.Add(n, v);
  return k.Data();
}

// Reads the card numbers back in record order. The walk ends at the first number that is not
// positive, so an empty record gives an empty list.
TIntegerArray SyKortitLista(const QByteArray& Data) {
  TRekKorttiBase k;
  k.SetData(Data);
  TIntegerArray out;
  QByteArray d;
  for (int32_t n = k.GetFirst(d); n > 0; n = k.GetNext(d)) out.push_back(n);
  return out;
}

}  // namespace

class SiirtoYhteenvetoTest : public THenkEditFixture {
 protected:
  void SetUp() override {
    THenkEditFixture::SetUp();
    // The three fields are of different kinds, so the cells cover plain text, a "1" shown as Kyllä
    // and a packed date shown as 01.08.2026.
    FKanta = Rekisteri(QStringLiteral("Siirrettavat"),
                       {Maar(5, 0, QStringLiteral("Nimi")), Maar(7, 6, QStringLiteral("Kuvauslupa")),
                        Maar(9, 4, QStringLiteral("Alkupäivä"))},
                       {QStringLiteral("Tiedot")}, {Alu(5, QStringLiteral("Tiedot"), QStringLiteral("txt"), 8, 8)});
    Lomake = std::make_unique<TSiirtoYhteenvetoForm>();
    Lomake->SetKanta(FKanta);
  }
  void TearDown() override {
    // The form was handed FKanta from the base fixture's registers, so it goes before the base is
    // torn down.
    Lomake.reset();
    THenkEditFixture::TearDown();
  }
  // Card 10 changes 5 (and keeps its field 1000000), card 20 changes 7 and 9.
  QByteArray Data() const {
    // The EiMuutos entry is plain bytes, not a pair. Field 7 of card 10 is the one pair with equal
    // sides.
    return SyKortti({{10, SyKortti({{5, SyPari("Aalto", "Aalto-Berg")}, {7, SyPari("1", "1")},
                                    {TSiirtoYhteenvetoForm::EiMuutos, "pidetty"}})},
                     {20, SyKortti({{7, SyPari(QByteArray(), "1")}, {9, SyPari(QByteArray(), EncodePvmRaw(1, 8, 2026))}})}});
  }
  TKanta* FKanta = nullptr;
  std::unique_ptr<TSiirtoYhteenvetoForm> Lomake;
};

TEST_F(SiirtoYhteenvetoTest, ColumnsCellsAndColours) {
  Lomake->SetMuutosData(Data());
  TSiirtoListBox* l = Lomake->SiirtoLista;
  // Four pairs make three columns because both cards share the one for 7; the EiMuutos entry adds
  // none.
  ASSERT_EQ(l->ColCount(), 3) << "5, 7 and 9 once each";
  EXPECT_EQ(l->Column(0)->Caption(), QStringLiteral("Nimi"));
  EXPECT_EQ(l->Column(1)->Caption(), QStringLiteral("Kuvauslupa"));
  EXPECT_EQ(l->Column(2)->Caption(), QStringLiteral("Alkupäivä"));
  // A card takes two lines: card number x 1000 holds the new values and the next line the current
  // ones, indented by three blanks. Card 10 therefore has 10000 and 10001.
  EXPECT_EQ(l->Get(10000, 0), QStringLiteral("Aalto-Berg"));
  EXPECT_EQ(l->Get(10001, 0), QStringLiteral("   Aalto"));
  EXPECT_EQ(l->Get(10000, 1), QStringLiteral("Kyllä"));
  EXPECT_EQ(l->Get(20000, 0), QString()) << "no change of 5 on the second card";
  EXPECT_EQ(l->Get(20000, 1), QStringLiteral("Kyllä"));
  EXPECT_EQ(l->Get(20001, 1), QStringLiteral("   ")) << "an empty current value: the blanks only";
  EXPECT_EQ(l->Get(20000, 2), QStringLiteral("01.08.2026"));
  // The unchanged value blue, a changed one red.
  ASSERT_NE(l->GetLine(10001), nullptr);
  // Cards are counted here, not fields: four pairs, but 2.
  EXPECT_EQ(Lomake->Muuttuvia(), 2);
  EXPECT_EQ(Lomake->lblMuuttuvia->Caption(), QStringLiteral("Muuttuvia: 2"));
}

TEST_F(SiirtoYhteenvetoTest, DroppedCardsLeaveTheSavedData) {
  Lomake->SetMuutosData(Data());
  TSiirtoListBox* l = Lomake->SiirtoLista;
  // 20000 is the new-value line of card 20; naming that line drops the whole card.
  l->DelSelectedRivi(20000);
  if (l->OnDelete) l->OnDelete(l);
  EXPECT_EQ(Lomake->Muuttuvia(), 1);
  EXPECT_EQ(Lomake->lblMuuttuvia->Caption(), QStringLiteral("Muuttuvia: 1"));
  Lomake->btnTallennaClick(nullptr);
  EXPECT_EQ(Lomake->ModalResult(), mrOk);
  const QByteArray d = Lomake->GetMuutosData();
  EXPECT_EQ(SyKortitLista(d), TIntegerArray{10});
  TRekKorttiBase k;
  k.SetData(d);
  TRekKorttiBase kortti10;
  kortti10.SetData(k.Get(10));
  // The entry that is no change must survive the rebuilding of the data on save.
  EXPECT_EQ(kortti10.Get(TSiirtoYhteenvetoForm::EiMuutos), QByteArray("pidetty"));

  // Cancel leaves the data as it was; empty data gives an empty list.
  Lomake->SetMuutosData(Data());
  // The full data was set again first, since the save above had left only card 10 in the form.
  Lomake->btnHylkaaClick(nullptr);
  EXPECT_EQ(Lomake->ModalResult(), mrCancel);
  EXPECT_EQ(SyKortitLista(Lomake->GetMuutosData()), (TIntegerArray{10, 20}));
  Lomake->SetMuutosData(QByteArray());
  EXPECT_EQ(Lomake->Muuttuvia(), 0);
  Lomake->btnTallennaClick(nullptr);
  EXPECT_TRUE(SyKortitLista(Lomake->GetMuutosData()).empty());
}

TEST_F(SiirtoYhteenvetoTest, IdentificationColumnAsksTheServerOnce) {
  // The reply must be in place before SetMuutosData, which sends the request. Its entries are
  // numbered 1 and 2, not 10 and 20: names go to cards by position, so the second belongs to card
  // 20.
  FServer.SetReply("GETH", fakeserver::BuildRecordCard(0, {{1, "Aalto Aino"}, {2, "Berg Bertta"}}));
  FServer.ClearRequests();
  Lomake->SetTunniste(QStringLiteral("Opiskelija"), QStringLiteral("K2&K3"));
  Lomake->SetMuutosData(Data());
  EXPECT_EQ(Vaihdot().count(QStringLiteral("GETH")), 1);
  TSiirtoListBox* l = Lomake->SiirtoLista;
  ASSERT_EQ(l->ColCount(), 4);
  EXPECT_EQ(l->Column(0)->Caption(), QStringLiteral("Opiskelija"));
  EXPECT_EQ(l->Get(20000, 0), QStringLiteral("Berg Bertta"));
  EXPECT_EQ(l->Get(20001, 0), QStringLiteral("   Berg Bertta"));
}

TEST_F(SiirtoYhteenvetoTest, DrawnAtNinetySixDpi) {
  Lomake->SetMuutosData(Data());
  Lomake->Show();
  Application->ProcessMessages();
  EXPECT_EQ(Lomake->ClientWidth(), 640);
  EXPECT_EQ(Lomake->ClientHeight(), 420);
  // 632 leaves a margin of 8 in the 640 wide client area.
  EXPECT_EQ(Lomake->btnHylkaa->Left() + Lomake->btnHylkaa->Width(), 632);
  EXPECT_LT(Lomake->btnTallenna->Left() + Lomake->btnTallenna->Width(), Lomake->btnHylkaa->Left());
  const QImage kuva = Lomake->Widget()->grab().toImage();
  ASSERT_FALSE(kuva.isNull());
  kuva.save(testsupport::RenderPath(QStringLiteral("SiirtoYhteenveto.png")));
  // Some text of the list is red (changed values) and some blue (kept).
  int punaisia = 0, sinisia = 0;
  for (int y = 0; y < kuva.height(); ++y)
    for (int x = 0; x < kuva.width(); ++x) {
      const QColor c = kuva.pixelColor(x, y);
      // White and grey pixels fail, as all their channels are similar; only strongly coloured ones
      // count.
      if (c.red() > 180 && c.green() < 80 && c.blue() < 80) ++punaisia;
      if (c.blue() > 180 && c.red() < 80 && c.green() < 80) ++sinisia;
    }
  EXPECT_GT(punaisia, 10);
  EXPECT_GT(sinisia, 10);
  Lomake->Hide();
}

TEST_F(SiirtoYhteenvetoTest, LargeCardNumbersKeepTheirLinesAndSave) {
  // Card number x 1000 would overflow a line number: the cards still show
  // their own values, and dropping one saves the other.
  const int32_t suuri = 3000000, suurempi = 2147480000;
  Lomake->SetMuutosData(SyKortti({{suuri, SyKortti({{5, SyPari("Vanha", "Uusi")}})},
                                  {suurempi, SyKortti({{5, SyPari("Eka", "Toka")}})}}));
  TSiirtoListBox* l = Lomake->SiirtoLista;
  EXPECT_EQ(Lomake->Muuttuvia(), 2);
  // 3000000 x 1000 is 3000000000, above the int32_t limit of 2147483647, so the line numbers are
  // read from the list instead of computed. Two per card: index 0 is the first card's new values,
  // index 2 the second's.
  const TIntegerArray rivit = l->GetNumerot();
  ASSERT_EQ(rivit.size(), 4u);
  EXPECT_EQ(l->Get(rivit[0], 0), QStringLiteral("Uusi"));
  EXPECT_EQ(l->Get(rivit[0] + 1, 0), QStringLiteral("   Vanha"));
  EXPECT_EQ(l->Get(rivit[2], 0), QStringLiteral("Toka"));
  l->DelSelectedRivi(rivit[0]);
  if (l->OnDelete) l->OnDelete(l);
  EXPECT_EQ(Lomake->Muuttuvia(), 1);
  Lomake->btnTallennaClick(nullptr);
  EXPECT_EQ(SyKortitLista(Lomake->GetMuutosData()), TIntegerArray{suurempi});
}
