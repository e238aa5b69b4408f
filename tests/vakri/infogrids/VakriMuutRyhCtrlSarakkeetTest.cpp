/*
 * Checks the colour swatch, name and abbreviation columns, partly by asking the columns for values
 * and partly by reading pixels of a rendered grid. The fixture puts two teachers in the grid,
 * first one with colours of its own and then one without, so the tests can compare an own colour
 * with the default setting. Projects and placement types are not added to the grid but passed
 * straight to the columns.
 */
#include <gtest/gtest.h>

#include "vakri/grid/RyhCtrlTestSupport.h"
#include "vakri/infogrids/VakriMuutRyhCtrl.h"
#include "vakri/views/VakriVarit.h"

using namespace ryhctrltest;

namespace {

class VariSarakeTest : public RyhCtrlFixture {
 protected:
  VariSarakeTest() {
    LataaVarit(nullptr, true);
    omat = koulu.CreateResurssi(vakrityyppi::Opettaja, 1, QStringLiteral("a"), QStringLiteral("Aalto"), QString(),
                                QStringLiteral("AA"), QString(), QString(), QString());
    // The second value is the one the swatch shows as its background; oletus gets no SetVarit call
    // and so exercises the fallback.
    omat->SetVarit(0x00112233, 0x0000C000);
    oletus = koulu.CreateResurssi(vakrityyppi::Opettaja, 2, QStringLiteral("b"), QStringLiteral("Berg"), QString(),
                                  QStringLiteral("BB"), QString(), QString(), QString());
    grid->AddOlio(omat);
    grid->AddOlio(oletus);
  }
  TVakriKoulu koulu;
  TResurssi* omat = nullptr;
  TResurssi* oletus = nullptr;
};

TEST_F(VariSarakeTest, OwnColourOrTheDefaultSettingAndThePrintMarker) {
  auto* v = new TVariSarake;
  grid->AddSarake(v, QStringLiteral("Väri"), 35);
  EXPECT_EQ(v->TaustaVari(omat), TColor(0x0000C000));
  EXPECT_EQ(v->TaustaVari(oletus), ColorToRGB(VakriVarit().clSijoitusTausta)) << "not black";
  EXPECT_EQ(v->GetIntSisalto(oletus), static_cast<int>(ColorToRGB(VakriVarit().clSijoitusTausta)));
  // The marker carries the colour as a decimal number: 0x0000C000 becomes "###Color###49152". The
  // ordinary cell text stays empty, as the colour is the whole content.
  EXPECT_EQ(v->GetPrintInfo(omat), QStringLiteral("###Color###%1").arg(0x0000C000));
  EXPECT_TRUE(v->GetInfo(omat).isEmpty());
  EXPECT_EQ(v->SortMuoto(), srtInteger);
  EXPECT_TRUE(v->NoFilter());
}

// The name column shows a project's or placement type's own name, the
// abbreviation column a project's own abbreviation, whatever the group-name
// format makes of their captions.
TEST_F(VariSarakeTest, NameAndAbbreviationColumnsOfProjectsAndPlacementTypes) {
  auto* nimi = new TCaptionSarake;
  grid->AddSarake(nimi, QStringLiteral("Nimi"), 100);
  auto* lyh = new TLyhenneSarake;
  grid->AddSarake(lyh, QStringLiteral("Lyhenne"), 60);
  TProjekti* p = koulu.CreateProjekti(QStringLiteral("Kevätjuhla"), QStringLiteral("KJ"));
  TProjekti* nimeton = koulu.CreateProjekti(QStringLiteral("Teemapäivä"), QString());
  TSijoitusTyyppi t;
  t.SetLyhenne(QStringLiteral("V"));
  // The school's name format is switched between two values, and the expected texts are the same
  // for both. A missing abbreviation stays empty rather than falling back to the name.
  for (uint8_t muoto : {0, 4}) {
    SCOPED_TRACE(muoto);
    koulu.SetRyhmaNimiFormat(muoto);
    EXPECT_EQ(nimi->GetInfo(p), QStringLiteral("Kevätjuhla"));
    EXPECT_EQ(lyh->GetInfo(p), QStringLiteral("KJ"));
    EXPECT_EQ(lyh->GetInfo(nimeton), QString());
    EXPECT_EQ(nimi->GetInfo(&t), QString()) << "a type without a name";
  }
  t.SetNimi(QStringLiteral("Varaus"));
  EXPECT_EQ(nimi->GetInfo(&t), QStringLiteral("Varaus"));
}

TEST_F(VariSarakeTest, SwatchStartsOnePixelFurtherRightInTheLeftmostColumn) {
  auto* eka = new TVariSarake;
  // The place numbers put one swatch column leftmost and the other after the name column, so a
  // single image shows both offsets.
  eka->SetPaikkaNro(1);
  grid->AddSarake(eka, QStringLiteral("Väri"), 35);
  auto* nimi = new TCaptionSarake;
  nimi->SetPaikkaNro(2);
  grid->AddSarake(nimi, QStringLiteral("Nimi"), 100);
  auto* toka = new TVariSarake;
  toka->SetPaikkaNro(3);
  grid->AddSarake(toka, QStringLiteral("Väri"), 35);
  const QImage kuva = Kuva();
  kuva.save(RenderDir() + QStringLiteral("/varisarake.png"));
  // Row 0 is omat, the first object added, so the swatch colour looked for is its own 0x0000C000.
  const int y = RiviY(0);
  const uint32_t vihrea = Rgb(TColor(0x0000C000));
  ASSERT_EQ(eka->Left(), 0);
  // Leftmost: white at x 0..1, the outline at 2, the colour inside.
  EXPECT_EQ(Pikseli(kuva, 1, y), Rgb(clWhite));
  EXPECT_NE(Pikseli(kuva, 2, y), Rgb(clWhite));
  EXPECT_EQ(Pikseli(kuva, 10, y), vihrea);
  // Elsewhere the outline is at Left + 1; the right end stays white.
  const int l = toka->Left();
  EXPECT_NE(Pikseli(kuva, l + 1, y), Rgb(clWhite));
  EXPECT_EQ(Pikseli(kuva, l + 10, y), vihrea);
  // With a width of 35 the column covers l to l + 34; the probe at l + 33 lies just inside the
  // right edge and must miss the swatch.
  EXPECT_EQ(Pikseli(kuva, l + 35 - 2, y), Rgb(clWhite));
  // The name column of the same row.
  EXPECT_EQ(nimi->GetInfo(omat), QStringLiteral("Aalto"));
}

}  // namespace
