// A report page as the editor shows it, rendered offscreen at 96 dpi: a
// header with the person-picture placeholder, a table grid of text, field,
// average, count, sum and cross-reference cells, a footer with a picture.
// The picture is kept for people to look at; the test holds its geometry
// and chosen pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/tulfile.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace {

// The three parts add up to at most 765. Navy gives 128 and is dark, silver 576 and is not. Pure
// red, at 255, counts as dark too, so this finds text only on light fills.
bool Tumma(TColor c) { return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300; }

// Right and bottom edges are left out, as in the rectangles themselves, so adjoining areas share
// no pixel.
int TummatAlueella(const TBitmap& b, const TRect& r) {
  int n = 0;
  for (int y = r.Top; y < r.Bottom; ++y)
    for (int x = r.Left; x < r.Right; ++x) n += Tumma(b.Pixel(x, y)) ? 1 : 0;
  return n;
}

// The counts come first, since a width or height can be set only for a column or row that exists.
// Widths are given before heights.
void Mitoita(TTulEditGrid* g, const std::vector<int>& Leveydet, const std::vector<int>& Korkeudet) {
  g->SetColCount(static_cast<int>(Leveydet.size()));
  g->SetRowCount(static_cast<int>(Korkeudet.size()));
  for (size_t i = 0; i < Leveydet.size(); ++i) g->SetColWidth(static_cast<int>(i), Leveydet[i]);
  for (size_t i = 0; i < Korkeudet.size(); ++i) g->SetRowHeight(static_cast<int>(i), Korkeudet[i]);
}

TEST(TulEditPohja, APageOfGridsPaintsKindColoursAndTextThatRunsOn) {
  TScreenPixelsScope dpi(96);
  testsupport::TGlobalPrinterScope tulostin;
  TForm form;
  form.SetBounds(0, 0, 640, 460);
  auto* pohja = new TTulEditPohja(&form);
  pohja->SetParent(&form);
  pohja->SetBounds(0, 0, 600, 420);
  // After the form, so the document goes first while the page it draws on still stands.
  tulfile::TTulosteFile doc;
  doc.SetPohja(pohja);

  THeaderGrid* otsake = doc.CreateHeader(0, HeaderTaulu, TRect(0, 0, 600, 60));
  Mitoita(otsake, {480, 120}, {60});
  TTulEditCell* otsikko = otsake->EditCell(0, 0);
  otsikko->SetTyyppi(TCellTyyppi::clTeksti);
  otsikko->Font()->SetSize(16);
  otsikko->Font()->SetStyle(TFontStyles{fsBold});
  otsikko->SetHorizAlign(haCenter);
  otsikko->SetVertAlign(vaCenter);
  otsikko->SetText(QStringLiteral("TODISTUS"));
  // Only a name and a place, no bitmap: the reserved name makes the grid draw a placeholder. The
  // place is in the grid's own coordinates, within the second column.
  auto henkilo = std::make_unique<TTulEditImage>();
  henkilo->ImageName = HenkiloKuvanNimi;
  henkilo->ImageRect = TRect(530, 4, 580, 56);
  otsake->Kuvat().push_back(std::move(henkilo));

  TTulEditGrid* taulu = doc.CreateGrid(NormTaulu, TRect(20, 80, 580, 260));
  taulu->SetColor(clWhite);
  // The sizes fill the grid exactly: four times 140 is its width of 560, and three times 30 plus
  // 90 its height of 180. The points checked below rest on these sums.
  Mitoita(taulu, {140, 140, 140, 140}, {30, 30, 30, 90});
  const QString otsikot[] = {QStringLiteral("Nimi"), QStringLiteral("Luokka"), QStringLiteral("Keskiarvo"),
                             QStringLiteral("Poissa")};
  for (int c = 0; c < 4; ++c) {
    TTulEditCell* cell = taulu->EditCell(0, c);
    cell->SetTyyppi(TCellTyyppi::clTeksti);
    cell->SetBorderBits(SoluReunaAla);
    cell->SetText(otsikot[c]);
  }
  // Each kind has its own pair of definition and readable text, and the cell shows the pair of its
  // kind. A kind not listed is taken as a cross-reference, so text cells are set up without this
  // helper.
  auto maarita = [taulu](int r, int c, TCellTyyppi Laji, const QString& Teksti) {
    TTulEditCell* cell = taulu->EditCell(r, c);
    cell->SetTyyppi(Laji);
    switch (Laji) {
      case TCellTyyppi::clKentta:
        cell->SetMaaritys(QStringLiteral("K2"));
        cell->SetMaaritysText(Teksti);
        break;
      case TCellTyyppi::clKeskiarvo:
        cell->SetKaMaaritys(QStringLiteral("K10"));
        cell->SetKaMaaritysText(Teksti);
        break;
      case TCellTyyppi::clLkm:
        cell->SetLkmMaaritys(QStringLiteral("K11=1"));
        cell->SetLkmMaaritysText(Teksti);
        break;
      case TCellTyyppi::clSumma:
        cell->SetSummaMaaritys(QStringLiteral("K12"));
        cell->SetSummaMaaritysText(Teksti);
        break;
      default:
        cell->SetRistiviittausMaaritys(QStringLiteral("20001"));
        cell->SetRistiviittausMaaritysText(Teksti);
        break;
    }
  };
  maarita(1, 0, TCellTyyppi::clKentta, QStringLiteral("Sukunimi Etunimi"));
  maarita(1, 1, TCellTyyppi::clKentta, QStringLiteral("Luokka"));
  maarita(1, 2, TCellTyyppi::clKeskiarvo, QStringLiteral("Arvosanat"));
  maarita(1, 3, TCellTyyppi::clLkm, QStringLiteral("Poissaolot"));
  maarita(2, 0, TCellTyyppi::clSumma, QStringLiteral("Kurssit"));
  maarita(2, 1, TCellTyyppi::clRistiviittaus, QStringLiteral("Viittaus"));
  TTulEditCell* pitka = taulu->EditCell(3, 0);
  pitka->SetTyyppi(TCellTyyppi::clTeksti);
  pitka->SetText(QStringLiteral("Lisätietoja: tämä teksti jatkuu tyhjään naapuriin ja pysähtyy sen oikeaan reunaan"));
  // The neighbour stays empty so that the long text may run into it, and its right border marks
  // where the text has to end.
  taulu->EditCell(3, 1)->SetBorderBits(SoluReunaOikea);
  // Two contents: a mark in the corner.
  taulu->EditCell(2, 0)->AddNewContent();

  THeaderGrid* ala = doc.CreateHeader(0, FooterTaulu, TRect(0, 360, 600, 420));
  Mitoita(ala, {300, 300}, {60});
  ala->EditCell(0, 0)->SetTyyppi(TCellTyyppi::clTeksti);
  ala->EditCell(0, 0)->SetBorderBits(SoluReunaYla);
  ala->EditCell(0, 0)->SetText(QStringLiteral("Rehtori"));
  auto logo = std::make_unique<TTulEditImage>();
  auto kuva = std::make_unique<TBitmap>();
  kuva->SetSize(40, 40);
  kuva->Canvas()->Brush()->SetColor(clNavy);
  kuva->Canvas()->FillRect(TRect(0, 0, 40, 40));
  logo->Image = std::move(kuva);
  logo->ImageName = QStringLiteral("logo");
  // As large as the bitmap, so it is drawn unscaled. With the footer at 360 the picture covers 370
  // to 410 on the page, and (560, 390) is its middle.
  logo->ImageRect = TRect(540, 10, 580, 50);
  ala->Kuvat().push_back(std::move(logo));

  // The casts give the three grids one common type, which the braced list needs.
  for (TTulEditGrid* g : {static_cast<TTulEditGrid*>(otsake), taulu, static_cast<TTulEditGrid*>(ala)}) g->Show();
  TBitmap b;
  pohja->PaintTo(b);
  b.SaveToFile(testsupport::RenderPath(QStringLiteral("TulEditPohja.png")));
  ASSERT_EQ(b.Width(), 600);
  ASSERT_EQ(b.Height(), 420);

  // The page: white inside a black frame.
  EXPECT_EQ(b.Pixel(0, 300), clBlack);
  EXPECT_EQ(b.Pixel(10, 300), clWhite);
  // The table grid at (20, 80): each kind in its colour, away from its text.
  const int gx = 20, gy = 80;
  struct Piste {
    const char* nimi;
    int x, y;
    TColor vari;
  };
  // Points are relative to the grid and written as a cell's right and bottom edge less a few
  // pixels: the field cell ends at (140, 60), so (137, 57) is read at (157, 137) on the page. The
  // colours have red in the lowest byte, so 0x0000FF is red and 0x00FFFF yellow.
  const Piste pisteet[] = {
      {"text on a white grid", 140 - 3, 30 - 4, ColorToRGB(clInfoBk)},
      {"field", 140 - 3, 60 - 3, 0x0000FF},
      {"average", 420 - 3, 60 - 3, 0xF0CAA6},
      {"count", 560 - 3, 60 - 3, 0x008000},
      {"sum", 140 - 3, 90 - 3, 0x00FFFF},
      {"cross-reference", 280 - 3, 90 - 3, 0x808000},
      {"empty cell, unfilled", 420 - 3, 90 - 3, clWhite},
      {"bottom border of a heading", 70, 30, clBlack},
      {"silver line between empty cells", 420, 75, clSilver},
      {"mark of two contents", 140 - 1, 60 + 2, clBlack},
      {"right border the text stops at", 280, 150, clBlack},
  };
  for (const Piste& p : pisteet) {
    SCOPED_TRACE(p.nimi);
    EXPECT_EQ(b.Pixel(gx + p.x, gy + p.y), p.vari);
  }
  // The long text fills its own cell, runs on into the empty neighbour and
  // stops at that one's right border.
  EXPECT_GT(TummatAlueella(b, TRect(gx + 2, gy + 92, gx + 138, gy + 178)), 50);
  // Column 1 runs from 140 to 280; the area stops at 276 to keep the black border itself out of
  // the count.
  EXPECT_GT(TummatAlueella(b, TRect(gx + 142, gy + 92, gx + 276, gy + 178)), 50);
  // Begins one pixel past the border, where a single dark pixel would mean the text ran too far.
  EXPECT_EQ(TummatAlueella(b, TRect(gx + 281, gy + 92, gx + 559, gy + 178)), 0);
  // The header's title, its placeholder picture; the footer's picture.
  EXPECT_GT(TummatAlueella(b, TRect(100, 10, 380, 50)), 100);
  // The placeholder's top left corner: the header starts at the page's corner, so grid and page
  // coordinates are the same here.
  EXPECT_EQ(b.Pixel(530, 4), clBlack);
  EXPECT_EQ(b.Pixel(560, 390), clNavy);
  EXPECT_EQ(b.Pixel(100, 360), clBlack);  // the footer's top border
}

}  // namespace
