/*
 * Tests the grid of the school's other resources: its columns, menu, web block command and
 * drawing. The layout string and the iCalendar export flag both live in the school, so a test sets
 * them first and then rebuilds the columns through the fixture's helper. The command test scripts
 * the server reply and the user's answer before it clicks, then compares the recorded request byte
 * for byte. The drawing test renders the grid to an image and probes pixels inside known cells.
 */
#include <gtest/gtest.h>

#include "EntityGridTestSupport.h"

using namespace infogridtest;

namespace {

class MuutResTest : public EntityGridTest<TMuutResCtrl> {
 protected:
  void SetUp() override {
    EntityGridTest::SetUp();
    if (HasFatalFailure()) return;
    Rakenna(4, FKoulu->MuutResurssit());
  }
  // Stores the layout and rebuilds at once, so the checks that follow read columns made from this
  // string.
  void Asettelu(const QByteArray& Str) {
    FKoulu->SetResSarStr(Str);
    g->CreateSarakkeet(QString());
  }
  // The index must lie within the list; the web block test asserts the count before it asks for
  // rows 0 and 1.
  TMuuResurssi* Resurssi(int I) const { return static_cast<TMuuResurssi*>(FKoulu->MuutResurssit()->Items(I)); }
};

TEST_F(MuutResTest, ColumnsFollowTheSchoolsLayout) {
  struct TTapaus {
    const char* Nimi;
    QByteArray Asettelu;
    bool ICS;
    std::vector<int> Sarakkeet;
    uint8_t Osat;
  };
  // These eight columns appear in every case below, in this order; a layout only adds to them.
  // Columns stored at place 100 still land at fixed spots, such as 581 after 503, while 504 stored
  // at place 0 goes first.
  const std::vector<int> oletus{500, 501, 503, 595, 507, 597, 598, 502};
  const TTapaus tapaukset[] = {
      {"empty layout", QByteArray(), false, oletus, 0},
      {"billing parts", SarakeTietue(596, 0, 100) + SarakeTietue(581, 0, 100) + SarakeTietue(582, 0, 100), false,
       {500, 501, 503, 596, 581, 582, 595, 507, 597, 598, 502}, 14},
      {"code 1 only", SarakeTietue(581, 0, 100), false, {500, 501, 503, 581, 595, 507, 597, 598, 502}, 4},
      {"description first", SarakeTietue(504, 120, 0), false, {504, 500, 501, 503, 595, 507, 597, 598, 502}, 0},
      {"iCalendar listed but export off", SarakeTietue(550, 0, 100), false, oletus, 0},
      {"iCalendar export", SarakeTietue(550, 0, 100), true, {500, 501, 503, 595, 507, 597, 598, 502, 550}, 0},
  };
  // Column 581 alone gives 4, so 596 and 582 account for the other 10 of the 14. Column 550 needs
  // both its layout record and the export flag.
  for (const TTapaus& t : tapaukset) {
    SCOPED_TRACE(t.Nimi);
    FKoulu->SetJulkinenICSVienti(t.ICS);
    Asettelu(t.Asettelu);
    EXPECT_EQ(Numerot(), t.Sarakkeet);
    ASSERT_NE(g->SortSarake(), nullptr);
    EXPECT_EQ(g->SortSarake()->Nro(), 500);
    ASSERT_NE(g->NimiSarake(), nullptr);
    EXPECT_EQ(g->NimiSarake()->Nro(), 501);
    EXPECT_EQ(g->LaskutunnisteOsat(), t.Osat);
    EXPECT_EQ(g->SarakeBase(), 500);
  }
  // The last case leaves the export on, so it is switched off before the default columns are
  // checked one by one.
  FKoulu->SetJulkinenICSVienti(false);
  Asettelu(QByteArray());
  EXPECT_EQ(SarakeNro(597)->Width(), 150);
  EXPECT_EQ(SarakeNro(502)->Hint(), QStringLiteral("Muun resurssin rekisterikortin numero"));
  EXPECT_TRUE(SarakeNro(503)->InfoSarake());
  EXPECT_EQ(SarakeNro(507)->EditMode(), editCheck);
}

TEST_F(MuutResTest, MenuWithoutARegistrySession) {
  EXPECT_EQ(g->SelkarKanta(), nullptr);
  EXPECT_EQ(Menut(), (std::vector<QString>{QStringLiteral("Valitse kaikki"), QStringLiteral("Valitse käänteisesti"),
                                           QStringLiteral("Kopioi valitut leikepöydälle"),
                                           QStringLiteral("Tulosta valitut..."), QStringLiteral("Poista"),
                                           QStringLiteral("Näytä valitun ryhmittely..."),
                                           QStringLiteral("Näytä valitun työjärjestys..."),
                                           QStringLiteral("Muuta väriä...")}));
  // Without a registry session these two commands are not created at all, so code that uses them
  // has to allow for null.
  EXPECT_EQ(g->MuutaLaskutunniste(), nullptr);
  EXPECT_EQ(g->MuutaSelkarKorttiNroMenu(), nullptr);
}

TEST_F(MuutResTest, WebBlockCheckSendsFlagKindEight) {
  ASSERT_GT(FKoulu->MuutResurssit()->Count(), 1);
  TMuuResurssi* a = Resurssi(0);
  TMuuResurssi* b = Resurssi(1);
  FServer.SetReply("MCHK", "ok");
  ValitseG({a, b});
  g->SetKorostettuRivi(g->Oliot()->IndexOf(a));
  // The old state is read before the click, because the expected flag is its opposite. The
  // highlighted row decides it for the whole selection: if a is not blocked, "1" is sent for both
  // a and b.
  const bool oli = a->HoploEstetty();
  Vastaa(QStringLiteral("Vahvista muutos"), true);
  g->CheckClick(SarakeNro(507));
  const auto mchk = Pyynnot("MCHK");
  ASSERT_EQ(mchk.size(), 1u);
  EXPECT_EQ(mchk[0], L32(U32(a->Idx()) + U32(b->Idx())) + QByteArray(oli ? "0" : "1") + I16(8));
}

TEST_F(MuutResTest, RenderOfTheDemoSchoolsOtherResources) {
  const QImage kuva = Piirra(QStringLiteral("muutresurssit"));
  ASSERT_GT(g->Oliot()->Count(), 0);
  const int top = g->PiirtoRect().Top;
  const int h = g->Rivikorkeus();
  EXPECT_EQ(g->Sarake(0)->Width(), 50);
  EXPECT_EQ(g->Sarake(1)->Left(), 50);
  // The probes keep clear of the cell edges: the first column spans 0 to 50 and is read from 2 to
  // 48, so a border line cannot pass for text.
  EXPECT_TRUE(Mustetta(kuva, 2, 48, top + h / 2)) << "the abbreviation";
  EXPECT_TRUE(Mustetta(kuva, 54, 195, top + h / 2)) << "the name";
  EXPECT_TRUE(g->ShowSummat());
  // The colour column shows the resource's colour as a swatch.
  TRyhSarake* vari = SarakeNro(598);
  ASSERT_NE(vari, nullptr);
  // Reads the middle of the cell; the mask drops the alpha byte so that only the colour is
  // compared.
  const QRgb p = kuva.pixel(vari->Left() + vari->Width() / 2, top + h / 2);
  EXPECT_NE(p & 0xFFFFFF, KuvanRgb(clWhite));
}

}  // namespace
