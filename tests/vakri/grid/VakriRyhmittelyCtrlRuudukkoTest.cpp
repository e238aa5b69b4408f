// The grid as a person sees it, rendered offscreen at 96 dpi: the demo
// school's students, a class's lesson chains and an empty grid, kept as
// checks of geometry and chosen pixels.
#include <gtest/gtest.h>

#include <stdexcept>

#include <QDir>
#include <QImage>

#include "RyhCtrlTestSupport.h"
#include "vakri/grid/VakriRyhmittelyCtrlLego.h"
#include "Utils/Collation.h"
#include "controls/CliGfxUtils.h"
#include "platform/Imaging.h"
#include "controls/QuorScrollbar.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/ComCtrls.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "support/FakeVakriDemoKoulu.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/server/VakriCliKantaExport.h"
#include "vakri/server/VakriKantaExport.h"

namespace ryhctrltest {
namespace {

TOppilas* Opp(TObject* O) { return dynamic_cast<TOppilas*>(O); }

struct TOppNimi : TInfoSarake {
  QString GetInfo(TObject* O) override { return Opp(O) ? Opp(O)->LongCaption() : QString(); }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};
struct TOppLuokka : TInfoSarake {
  QString GetInfo(TObject* O) override {
    return Opp(O) && Opp(O)->MainRyhma() ? Opp(O)->MainRyhma()->Caption() : QString();
  }
  QString GetStrSisalto(TObject* O) override { return GetInfo(O); }
};
struct TOppNumero : TNumInfoSarake {
  int GetIntSisalto(TObject* O) override { return Opp(O) ? static_cast<int>(Opp(O)->Idx() % 9) : 0; }
  QString GetInfo(TObject* O) override { return QString::number(GetIntSisalto(O)); }
  void PaintSumma() override { PaintNumSumma(); }
};
struct TOppMurto : TMurtoNumInfoSarake {
  TMurtoLuku GetMurSisalto(TObject* O) override {
    return Opp(O) ? MakeMurto(static_cast<int64_t>(Opp(O)->Idx() % 7), 3, true) : MurtoZero();
  }
  QString GetInfo(TObject* O) override { return MurtoToStr(GetMurSisalto(O)); }
  void PaintSumma() override { PaintMurtoSumma(); }
};

// A cell whose painting fails.
struct TRikkinainen : TNimiSarake {
  explicit TRikkinainen(bool Vakio = false) : FVakio(Vakio) {}
  void PaintOlio(TObject*) override {
    if (FVakio) throw std::out_of_range("rikki");
    throw Exception(QStringLiteral("Rikki"));
  }
  bool FVakio;
};

bool SisaltaaVarin(const QImage& Kuva, const TRect& Alue, uint32_t Vari) {
  for (int y = Alue.Top; y < Alue.Bottom; ++y)
    for (int x = Alue.Left; x < Alue.Right; ++x)
      if (Pikseli(Kuva, x, y) == Vari) return true;
  return false;
}

bool SisaltaaTummaa(const QImage& Kuva, const TRect& Alue) {
  for (int y = Alue.Top; y < Alue.Bottom; ++y)
    for (int x = Alue.Left; x < Alue.Right; ++x)
      if (qGray(Kuva.pixel(x, y)) < 100) return true;
  return false;
}

class RyhCtrlRuudukkoTest : public RyhCtrlFixture {};

TEST_F(RyhCtrlRuudukkoTest, DemoSchoolStudentsRenderWithFrozenColumnSumRowSelectionAndHighlight) {
  auto vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demolukio"));
  TVakriKoulu* k = vienti->Koulu();
  grid->SetKoulu(k);
  auto* nimi = new TOppNimi;
  grid->AddSarake(nimi, QStringLiteral("Opiskelija"), 150);
  grid->AddSarake(new TOppLuokka, QStringLiteral("Luokka"), 60);
  auto* luku = grid->AddSarake(new TOppNumero, QStringLiteral("Kursseja"), 70);
  grid->AddSarake(new TOppMurto, QStringLiteral("Laajuus"), 80);
  auto* rasti = grid->AddSarake(new TRastiSarake, QStringLiteral("Valittu"), 60);
  nimi->Freeze();
  grid->SetNimiSarake(nimi);
  grid->SetValintaEnabled(true);
  grid->SetMultiSelect(true);
  TSafeTList* opp = k->Oppilaat();
  ASSERT_GT(opp->Count(), 20);
  for (int i = 0; i < opp->Count(); ++i) grid->AddOlio(static_cast<TObject*>(VakriOlio(opp->Items(i))));
  grid->SetSummaRiviMode(srmRiviLkm);
  QImage kuva = Kuva();
  TSafeTList rastit;
  for (int i : {1, 3, 6}) rastit.Add(grid->Oliot()->Items(i));
  grid->SetCheckLista(&rastit);
  grid->SetSelectedOlio(static_cast<TObject*>(grid->Oliot()->Items(2)));
  grid->SetKorostettuRivi(4);
  kuva = Kuva();
  ASSERT_TRUE(kuva.save(QDir(RenderDir()).filePath(QStringLiteral("ryhctrl-oppilaat-96dpi.png"))));

  const int rk = grid->Rivikorkeus();
  EXPECT_EQ(grid->Header()->Height(), 20);
  EXPECT_EQ(grid->PiirtoRect().Top, 20);
  // The text height of "Hmm" and 4, with the room the capitals' accents
  // take above the face's line (the design font holds it in its height).
  EXPECT_EQ(rk, grid->TmpBitmap()->Canvas()->TextHeight(QStringLiteral("Hmm")) +
                    AccentRoom(*grid->TmpBitmap()->Canvas()->Font()) + 4);
  // The header's bottom line in the grid-line colour.
  EXPECT_EQ(Pikseli(kuva, 170, 19), 0xB4B4B4u);
  // Sorted by name: the rows are in Finnish order.
  for (int i = 1; i < grid->Oliot()->Count(); ++i)
    ASSERT_LE(CompareSortKeyFi(nimi->Text(static_cast<TObject*>(grid->Oliot()->Items(i - 1))),
                               nimi->Text(static_cast<TObject*>(grid->Oliot()->Items(i)))),
              0);
  // Column edges: each column's right line at Left + Width - 1; the frozen
  // first column has a second, silver line inside it.
  const int y = 20 + rk + rk / 2;
  EXPECT_EQ(Pikseli(kuva, 149, y), 0xB4B4B4u);
  EXPECT_EQ(Pikseli(kuva, 148, y), 0xC0C0C0u);
  EXPECT_EQ(Pikseli(kuva, 0, y), 0xB4B4B4u);
  EXPECT_EQ(Pikseli(kuva, luku->Left() + luku->Width() - 1, y), 0xB4B4B4u);
  EXPECT_EQ(luku->Left(), 210);
  // Row lines: silver at the bottom pixel row of each line.
  EXPECT_EQ(Pikseli(kuva, luku->Left() + 40, 20 + rk - 1), 0xC0C0C0u);
  EXPECT_EQ(Pikseli(kuva, luku->Left() + 40, 20 + 3 * rk - 1), 0xC0C0C0u);
  // The selected row (line 2) and the highlighted one (line 4).
  EXPECT_EQ(Pikseli(kuva, luku->Left() + luku->Width() - 4, 20 + 2 * rk + rk / 2), Rgb(TColor(0xFBEBDD)));
  EXPECT_EQ(Pikseli(kuva, luku->Left() + luku->Width() - 4, 20 + 4 * rk + rk / 2), Rgb(ScaleColor(clWhite, 93)));
  EXPECT_EQ(Pikseli(kuva, luku->Left() + luku->Width() - 4, 20 + 3 * rk + rk / 2), 0xFFFFFFu);
  // With the sum row a whole line less of rows; the strip below them is
  // the sum-row colour with a white top line.
  const int alue = grid->PiirtoRect().Bottom - grid->PiirtoRect().Top;
  EXPECT_EQ(grid->RiviLkm(), alue / rk - 1);
  const int summaY = 20 + grid->RiviLkm() * rk;
  EXPECT_EQ(Pikseli(kuva, luku->Left() + 40, summaY), 0xFFFFFFu);
  EXPECT_EQ(Pikseli(kuva, luku->Left() + luku->Width() - 4, summaY + 3), 0xEFEFEFu);
  // The first column writes the row count into the sum cell.
  EXPECT_TRUE(SisaltaaTummaa(kuva, TRect(4, summaY + 1, 60, summaY + rk)));
  // Check boxes are drawn in the check column for checked rows only.
  EXPECT_EQ(rasti->Left(), 360);
  EXPECT_EQ(grid->CheckLista()->Count(), 3);
  for (int r = 0; r < grid->RiviLkm(); ++r) {
    auto* o = static_cast<TObject*>(grid->Oliot()->Items(r));
    const bool tumma = SisaltaaTummaa(kuva, TRect(rasti->Left() + 24, 20 + r * rk + 4, rasti->Left() + 34, 20 + r * rk + rk - 4));
    EXPECT_EQ(tumma, rasti->GetIntSisalto(o) == 1) << r;
  }
  // The horizontal bar lies below the rows area, the vertical one right of it.
  EXPECT_EQ(grid->Scroll()->Left(), grid->PiirtoRect().Right + 1);
  EXPECT_EQ(grid->HorizScroll()->Top(), grid->PiirtoRect().Bottom + 1);
}

TEST_F(RyhCtrlRuudukkoTest, ClassChainsRenderPieceByPiece) {
  auto vienti = RakennaFakeVakriKoulu(FakeVakriDemoKoko(), QStringLiteral("Demolukio"));
  TVakriKoulu* k = vienti->Koulu();
  grid->SetKoulu(k);
  auto* luokka = VakriOlioAs<TRyhma>(k->Luokat(), 0);
  std::vector<std::unique_ptr<TPalkkiKetju>> ketjut;
  for (int i = 0; i < k->Palkit()->Count() && ketjut.size() < 14; ++i) {
    TPalkki* p = VakriOlioAs<TPalkki>(k->Palkit(), i);
    if (p->FirstPalkki() != p) continue;
    auto ketju = std::make_unique<TPalkkiKetju>();
    ketju->AddPalkki(p);
    ketju->Jarjesta(luokka, thVakriUser);
    ketju->UpdateCache();
    if (ketju->JarjLkm() == 0) continue;
    ketjut.push_back(std::move(ketju));
  }
  ASSERT_GT(ketjut.size(), 3u);
  auto* caption = new TKetjuCaptionSarake;
  grid->AddSarake(caption, QStringLiteral("Ryhmä"), 200);
  auto* koko = new TRyhmaKokoSarake;
  grid->AddSarake(koko, QStringLiteral("Koko"), 70);
  grid->AddSarake(new TResurssiSarake(vakrityyppi::Opettaja), QStringLiteral("Opettaja"), 90);
  grid->AddSarake(new TKetjuLkSarake, QStringLiteral("Luokat"), 90);
  grid->AddSarake(new TIdxSarake, QStringLiteral("Idx"), 60);
  grid->SetNimiSarake(caption);
  for (auto& kk : ketjut) grid->AddOlio(kk.get());
  const QImage kuva = Kuva();
  ASSERT_TRUE(kuva.save(QDir(RenderDir()).filePath(QStringLiteral("ryhctrl-ketjut-96dpi.png"))));
  const int rk = grid->Rivikorkeus();
  for (int i = 0; i < static_cast<int>(ketjut.size()) && i < grid->RiviLkm(); ++i) {
    SCOPED_TRACE(i);
    auto* kk = static_cast<TPalkkiKetju*>(static_cast<TObject*>(grid->Oliot()->Items(i)));
    // Every piece's caption, "/" between them.
    QStringList palat;
    for (int p = 0; p < kk->Count(); ++p) palat << kk->Pala(p)->SingleCaption();
    EXPECT_TRUE(caption->Text(kk).endsWith(palat.join(QLatin1Char('/'))));
    // A group size of a one-piece chain is its count alone; of several,
    // the total and the pieces' counts in brackets.
    const QString kokoTeksti = koko->Text(kk);
    if (kk->Count() == 1)
      EXPECT_FALSE(kokoTeksti.contains(QLatin1Char('(')));
    else
      EXPECT_TRUE(kokoTeksti.startsWith(QString::number(kk->CachedResurssiCount()) + QStringLiteral(" (")) &&
                  kokoTeksti.endsWith(QLatin1Char(')')));
    // The caption is painted in the cell.
    EXPECT_TRUE(SisaltaaTummaa(kuva, TRect(4, 20 + i * rk + 2, 196, 20 + (i + 1) * rk - 2)));
  }
}

TEST_F(RyhCtrlRuudukkoTest, EmptyGridShowsTheNoteUntilAColumnComes) {
  const QImage kuva = Kuva();
  ASSERT_TRUE(kuva.save(QDir(RenderDir()).filePath(QStringLiteral("ryhctrl-tyhja-96dpi.png"))));
  ASSERT_NE(grid->Ohje(), nullptr);
  EXPECT_EQ(grid->Ohje()->Text(), QStringLiteral("Yhtäkään saraketta ei ole valittu näytettäväksi."));
  EXPECT_FALSE(grid->Header()->Visible());
  EXPECT_FALSE(grid->Scroll()->Visible());
  EXPECT_FALSE(grid->HorizScroll()->Visible());
  TSpeechBubbleControl* o = grid->Ohje();
  EXPECT_EQ(o->Width(), 350);
  EXPECT_EQ(o->Left(), (grid->Width() - 350) / 2);
  EXPECT_EQ(o->Top(), (grid->Height() - o->Height()) / 3);
  // Red text somewhere inside the bubble.
  bool punainen = false;
  for (int yy = o->Top(); yy < o->Top() + o->Height() && !punainen; ++yy)
    for (int xx = o->Left(); xx < o->Left() + o->Width() && !punainen; ++xx) {
      const QColor c(kuva.pixel(xx, yy));
      punainen = c.red() > 150 && c.green() < 90 && c.blue() < 90;
    }
  EXPECT_TRUE(punainen);

  Nimi();
  Rivit(3);
  const QImage toinen = Kuva();
  EXPECT_EQ(grid->Ohje(), nullptr);
  EXPECT_TRUE(grid->Header()->Visible());
  EXPECT_TRUE(grid->Scroll()->Visible());
  // Lines without a row are the empty-row colour; the strip below the
  // whole lines is the sum-row colour under a white line.
  const int rk = grid->Rivikorkeus();
  EXPECT_EQ(Pikseli(toinen, 100, 20 + 5 * rk + rk / 2), 0xF4F4F4u);
  EXPECT_EQ(Pikseli(toinen, 100, 20 + 2 * rk + rk / 2), 0xFFFFFFu);
  if (grid->ExtraKork() >= 3) {
    const int strip = 20 + grid->RiviLkm() * rk;
    EXPECT_EQ(Pikseli(toinen, 60, strip), 0xFFFFFFu);
    EXPECT_EQ(Pikseli(toinen, 60, strip + 2), 0xEFEFEFu);
  }
}

TEST_F(RyhCtrlRuudukkoTest, AFailingCellShowsTheErrorAndItsNeighboursPaint) {
  Rivit(2);
  // The program's own exception and a standard one (a container's range check).
  for (const bool vakio : {false, true}) {
    SCOPED_TRACE(vakio ? "std::out_of_range" : "Exception");
    grid->TyhjaaSarakkeet();
    Nimi(100);
    grid->AddSarake(new TRikkinainen(vakio), QStringLiteral("Rikki"), 150);
    Nimi(100);
    QImage kuva;
    ASSERT_NO_THROW(kuva = Kuva());
    if (!vakio) {
      ASSERT_TRUE(kuva.save(QDir(RenderDir()).filePath(QStringLiteral("ryhctrl-virhe-96dpi.png"))));
    }
    const int rk = grid->Rivikorkeus();
    const TRect virhe(103, 20 + 1, 245, 20 + rk - 2);
    EXPECT_TRUE(SisaltaaVarin(kuva, virhe, 0xFF0000u) || [&] {
      for (int y = virhe.Top; y < virhe.Bottom; ++y)
        for (int x = virhe.Left; x < virhe.Right; ++x) {
          const QColor c(kuva.pixel(x, y));
          if (c.red() > 150 && c.green() < 100 && c.blue() < 100) return true;
        }
      return false;
    }());
    EXPECT_TRUE(SisaltaaTummaa(kuva, TRect(4, 21, 95, 20 + rk - 2)));
    EXPECT_TRUE(SisaltaaTummaa(kuva, TRect(254, 21, 345, 20 + rk - 2)));
  }
}

TEST_F(RyhCtrlRuudukkoTest, FrozenColumnKeepsTheLeftEdgeAndColumnsMoveByWholeColumns) {
  auto* eka = Nimi(100);
  auto* toka = Nimi(80);
  auto* kolmas = Nimi(200);
  Nimi(300);
  Nimi(300);
  eka->Freeze();
  Rivit(3);
  Kuva();
  EXPECT_EQ(toka->Left(), 100);
  grid->HorizScroll()->SetValue(50);
  const QImage kuva = Kuva();
  ASSERT_TRUE(kuva.save(QDir(RenderDir()).filePath(QStringLiteral("ryhctrl-jaadytetty-96dpi.png"))));
  EXPECT_EQ(grid->ScrollPlus(), 50);
  EXPECT_EQ(eka->Left(), 50);
  EXPECT_LT(toka->Left() + toka->Width(), 0) << "left out of the bitmap";
  EXPECT_EQ(kolmas->Left(), 150) << "right after the frozen column on screen";
  EXPECT_EQ(grid->SarakeAt(50 + 120), kolmas);
  EXPECT_EQ(grid->OtsikkoSarakkeet()->Items(0), eka);
  EXPECT_EQ(grid->OtsikkoSarakkeet()->Items(1), kolmas);
  // The header's first section marks the frozen column with a silver line.
  EXPECT_EQ(Pikseli(kuva, 100 - 3, 10), 0xC0C0C0u);
  // Scrolled past the third column's start too, it is left out as well.
  grid->HorizScroll()->SetValue(100);
  Kuva();
  EXPECT_LT(kolmas->Left(), 0);
  EXPECT_EQ(grid->OtsikkoSarakkeet()->Items(1), grid->Sarake(3));
  EXPECT_EQ(grid->Sarake(3)->Left(), 200);
}

TEST_F(RyhCtrlRuudukkoTest, SumRowTakesOneWholeLineOfExactlyFittingRows) {
  Nimi();
  Rivit(30);
  Kuva();
  const int rk = grid->Rivikorkeus();
  const int palkki = grid->HorizScroll()->Height();
  grid->SetHeight(20 + 8 * rk + palkki);
  Kuva();
  EXPECT_EQ(grid->RiviLkm(), 8);
  EXPECT_EQ(grid->ExtraKork(), 0);
  grid->SetShowSummat(true);
  Kuva();
  EXPECT_EQ(grid->RiviLkm(), 7);
}

TEST_F(RyhCtrlRuudukkoTest, HiddenOrDisabledGridIgnoresPaint) {
  Nimi();
  Rivit(5);
  grid->Hide();
  grid->Repaint();
  EXPECT_EQ(grid->RiviLkm(), 0);
  EXPECT_FALSE(grid->SortDone());
  grid->Show();
  Kuva();
  EXPECT_GT(grid->RiviLkm(), 0);
  grid->SetEnabled(false);
  grid->SetSortReverse(true);
  grid->Repaint();
  EXPECT_FALSE(grid->SortDone());
}

TEST_F(RyhCtrlRuudukkoTest, HeaderShowsTheSortArrowAndARefinementInGrey) {
  auto* s = Nimi(200);
  grid->SetNimiSarake(s);
  s->SetCaption(QStringLiteral("Sähköposti") + QChar(0x00A0) + QStringLiteral("(huoltaja)"));
  Rivit(3);
  auto* kuvat = new TImageList(16, 16, &form);
  TBitmap b;
  b.LoadFromResourceName(QStringLiteral("SORT"));
  kuvat->Add(&b, &b);
  b.LoadFromResourceName(QStringLiteral("SORTREV"));
  kuvat->Add(&b, &b);
  grid->Header()->SetImages(kuvat);
  const QImage kuva = Kuva();
  ASSERT_TRUE(kuva.save(QDir(RenderDir()).filePath(QStringLiteral("ryhctrl-otsikko-96dpi.png"))));
  EXPECT_EQ(s->Otsikko()->ImageIndex(), 1) << "the name column sorts ascending";
  // Grey text after the caption's main part.
  TCanvas* c = grid->TmpBitmap()->Canvas();
  const int x0 = 3 + c->TextWidth(QStringLiteral("Sähköposti ")) + 2;
  bool harmaa = false;
  for (int y = 2; y < 18 && !harmaa; ++y)
    for (int x = x0; x < 170 && !harmaa; ++x) {
      const QColor v(kuva.pixel(x, y));
      harmaa = v.red() == v.green() && v.green() == v.blue() && v.red() > 90 && v.red() < 160;
    }
  EXPECT_TRUE(harmaa);
}

// The lego columns' captions stand in the middle of their section; other
// captions start at the left margin.
TEST_F(RyhCtrlRuudukkoTest, LegoColumnCaptionsAreCentredOthersLeftAligned) {
  Nimi(150);
  auto* lego = new TLegoSarake;
  grid->AddSarake(lego, QStringLiteral("Lk"), 150);
  const QImage kuva = Kuva();
  const int korkeus = grid->Header()->Height();
  // The dark pixels of the caption inside a column's section, as [first, last].
  auto tekstinAlue = [&](TRyhSarake* S) {
    int eka = -1, vika = -1;
    for (int x = S->Left() + 2; x < S->Left() + S->Width() - 3; ++x)
      for (int y = 3; y < korkeus - 3; ++y)
        if (qGray(kuva.pixel(x, y)) < 100) {
          if (eka < 0) eka = x;
          vika = x;
        }
    return std::pair<int, int>(eka, vika);
  };
  const auto [nimiAlku, nimiLoppu] = tekstinAlue(grid->Sarake(0));
  ASSERT_GE(nimiAlku, 0);
  EXPECT_LE(nimiAlku, grid->Sarake(0)->Left() + 5) << "left-aligned";
  ASSERT_EQ(grid->Sarake(1), lego);
  EXPECT_EQ(lego->Otsikko()->Alignment(), taCenter);
  const auto [legoAlku, legoLoppu] = tekstinAlue(lego);
  ASSERT_GE(legoAlku, 0);
  const int keski = lego->Left() + lego->Width() / 2;
  EXPECT_NEAR((legoAlku + legoLoppu) / 2, keski, 3) << legoAlku << ".." << legoLoppu;
}

}  // namespace
}  // namespace ryhctrltest
