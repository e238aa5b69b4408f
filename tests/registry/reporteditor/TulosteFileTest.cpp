// The report editor's definition document: header and footer slots, grids
// made on the page with their events, fitting the grids to a turned page,
// clearing, and the text printer that records the grids announced to it.
#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "controls/LargeFonts.h"
#include "platform/Forms.h"
#include "print/TulostusCanvas.h"
#include "record/multi.h"
#include "registry/reporteditor/TTulPrint.h"
#include "registry/reporteditor/TulEditGrid.h"
#include "registry/reporteditor/tulfile.h"
#include "support/GlobalPrinterScope.h"
#include "support/TestSupport.h"

namespace {

TRect Rajat(const TControl* c) { return c->BoundsRect(); }

// A document on a page in a plain form, as the editor window hosts it. The
// printer is the fresh measuring printer of the scope: A4 at 96 dpi.
class TulosteFileTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the printer scope is already in place when GlobalPrinter
  // is touched. Orientation goes back to portrait because the tests that turn the page depend on
  // starting upright.
  void SetUp() override {
    GlobalPrinter->SetOrientation(vpoPortrait);
    GlobalPrinter->Clear();
    form.SetBounds(0, 0, 900, 1200);
    // The page is owned by and parented to the form, so the raw pointer needs no delete here. Its
    // size is A4 in pixels at 96 dpi: 210 / 25.4 * 96 = 793.7, rounded to 794, and 297 mm gives
    // 1123 the same way.
    pohja = new TTulEditPohja(&form);
    pohja->SetParent(&form);
    pohja->SetBounds(0, 0, 794, 1123);
    doc.SetPohja(pohja);
    // The three events write into one log, so a test can check not only that an event came but
    // also how many came and in which order.
    doc.OnGridSetEvents = [this](TObject* s, TTulEditGrid* g) {
      EXPECT_EQ(s, &doc);
      loki << QStringLiteral("set %1").arg(g->GridTyyppi());
    };
    doc.OnGridCountChange = [this](TObject*) { loki << QStringLiteral("count"); };
    doc.OnGridChange = [this](TObject*, TTulEditGrid* g) { loki << QStringLiteral("change %1").arg(g->GridTyyppi()); };
  }

  // Order matters: members are built downwards and destroyed upwards. The resolution and printer
  // scopes must stand before the form and outlive it, and the document goes before the form that
  // owns its page. The opposite order, page first, has a test of its own below.
  TScreenPixelsScope dpi{96};
  testsupport::TGlobalPrinterScope tulostin;
  TForm form;
  TTulEditPohja* pohja = nullptr;
  tulfile::TTulosteFile doc;
  QStringList loki;
};

TEST_F(TulosteFileTest, ANewDefinitionHasAHeaderAndAFooterInEachSlot) {
  // The Count functions measure the printer's paper and work before anything is created;
  // PaperWidth and PaperHeight below are the sizes the document has stored.
  EXPECT_EQ(doc.CountPaperWidth(), 794);
  EXPECT_EQ(doc.CountPaperHeight(), 1123);
  doc.CreateHeaders();
  EXPECT_EQ(doc.PaperWidth(), 794);
  EXPECT_EQ(doc.PaperHeight(), 1123);
  ASSERT_EQ(doc.Headers().size(), 3u);
  ASSERT_EQ(doc.Footers().size(), 3u);
  EXPECT_TRUE(doc.Grids().empty());
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    THeaderGrid* h = doc.GetHeader(i);
    THeaderGrid* f = doc.GetFooter(i);
    EXPECT_EQ(h->GridTyyppi(), QStringLiteral("Header"));
    EXPECT_EQ(f->GridTyyppi(), QStringLiteral("Footer"));
    // Both are 80 pixels high and run the full width: the header from the top, the footer from
    // 1123 - 80 = 1043 to the bottom edge.
    EXPECT_EQ(Rajat(h), TRect(0, 0, 794, 80));
    EXPECT_EQ(Rajat(f), TRect(0, 1043, 794, 1123));
    EXPECT_TRUE(h->InUse());
    EXPECT_TRUE(f->InUse());
    EXPECT_FALSE(h->Visible());  // no editor window attached
    EXPECT_EQ(h->Parent(), pohja);
    EXPECT_EQ(h->TulFile(), &doc);
    EXPECT_FALSE(doc.ClonedHeader(i));
  }
  // The list's count matches whole strings, so the footers' "set Footer" entries are left out
  // here. The count event comes once for each grid made, three headers and three footers, hence 6.
  EXPECT_EQ(loki.count(QStringLiteral("set Header")), 3);
  EXPECT_EQ(loki.count(QStringLiteral("count")), 6);

  // With an editor window the first page's header and footer show.
  TForm editori;
  // Declared after the window it refers to, so it is destroyed first. It has no page at all:
  // visibility depends on the editor window and the slot, not on a page being set.
  tulfile::TTulosteFile toinen;
  toinen.SetEditori(&editori);
  toinen.CreateHeaders();
  EXPECT_TRUE(toinen.GetHeader(0)->Visible());
  EXPECT_TRUE(toinen.GetFooter(0)->Visible());
  EXPECT_FALSE(toinen.GetHeader(1)->Visible());
}

TEST_F(TulosteFileTest, AnEmptySlotUsesTheNearestEarlierSlot) {
  doc.CreateHeaders();
  THeaderGrid* a = doc.GetHeader(0);
  THeaderGrid* b = doc.GetHeader(1);
  // Until this call slot 2 held a header of its own. The slot is emptied, not closed up: the
  // lookup then walks down through 1 to 0 and takes the first header it meets.
  doc.RemoveHeader(doc.GetHeader(2));
  EXPECT_EQ(doc.GetHeader(2), b);
  EXPECT_TRUE(doc.ClonedHeader(2));
  doc.RemoveHeader(b);
  EXPECT_EQ(doc.GetHeader(2), a);
  EXPECT_EQ(doc.GetHeader(1), a);
  EXPECT_TRUE(doc.ClonedHeader(1));
  EXPECT_FALSE(doc.ClonedHeader(0));
  doc.RemoveHeader(a);
  // With all slots empty the lookup ends in null, so callers have to be ready for it.
  EXPECT_EQ(doc.GetHeader(2), nullptr);
  EXPECT_EQ(doc.GetHeader(0), nullptr);
  // The footers are slots of their own.
  EXPECT_NE(doc.GetFooter(2), nullptr);
  EXPECT_FALSE(doc.ClonedFooter(1));
  // A header set again into a slot.
  THeaderGrid* uusi = doc.CreateHeader(1, HeaderTaulu, TRect(0, 0, 794, 50));
  // The search goes only towards lower slots: a header in slot 1 serves slot 2 as well, while slot
  // 0 stays empty.
  EXPECT_EQ(doc.GetHeader(2), uusi);
  EXPECT_EQ(doc.GetHeader(0), nullptr);
  EXPECT_EQ(uusi->Height(), 50);
}

TEST_F(TulosteFileTest, GridsAreMadeOfTheirKindScaledAndAtLeastTenPixels) {
  struct Case {
    int dpi;
    TGridTyyppi tyyppi;
    TRect rect;
    QString sana;
    TRect odotettu;
  };
  // The given rectangle is in 96 dpi units and is scaled to the screen: at 144 dpi the factor is
  // 1.5, so 10,20,110,70 becomes 15,30,165,105. The "Grades" case is 5 by 2 pixels and grows to 10
  // by 10 with its top left corner kept.
  const std::vector<Case> cases = {
      {96, NormTaulu, TRect(10, 20, 110, 70), "Grid", TRect(10, 20, 110, 70)},
      {144, NormTaulu, TRect(10, 20, 110, 70), "Grid", TRect(15, 30, 165, 105)},
      {96, SuorTaulu, TRect(10, 20, 15, 22), "Grades", TRect(10, 20, 20, 30)},
      {96, PkTaulu, TRect(0, 0, 50, 50), "Grading", TRect(0, 0, 50, 50)},
      {96, PoloTaulu, TRect(0, 0, 50, 50), "Attendance", TRect(0, 0, 50, 50)},
      {96, OpsKurssiTaulu, TRect(0, 0, 50, 50), "Courses", TRect(0, 0, 50, 50)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.sana.toStdString());
    // Lives for one round only, so the 144 dpi case doesn't scale the ones after it.
    TScreenPixelsScope d(k.dpi);
    loki.clear();
    TTulEditGrid* g = doc.CreateGrid(k.tyyppi, k.rect);
    EXPECT_EQ(g->GridTyyppi(), k.sana);
    EXPECT_EQ(Rajat(g), k.odotettu);
    EXPECT_EQ(doc.Grids().back(), g);
    EXPECT_FALSE(g->Visible());
    EXPECT_TRUE(g->Enabled());
    EXPECT_EQ(g->Font()->Name(), QStringLiteral("Arial"));
    // The handlers are attached before the new count is announced, and each grid gives exactly
    // these two entries.
    EXPECT_EQ(loki, (QStringList{QStringLiteral("set ") + k.sana, QStringLiteral("count")}));
  }
  // These look a grid up by its kind; the document still holds all the grids made in the loop.
  EXPECT_EQ(doc.SuoritusGrid()->GridTyyppi(), QStringLiteral("Grades"));
  EXPECT_EQ(doc.PkGrid()->GridTyyppi(), QStringLiteral("Grading"));
  EXPECT_EQ(doc.PoissaoloGrid()->GridTyyppi(), QStringLiteral("Attendance"));
  EXPECT_EQ(doc.OpsiKurssiGrid()->GridTyyppi(), QStringLiteral("Courses"));

  // A disabled page makes disabled grids; a changed count is reported.
  pohja->Enable(false);
  TTulEditGrid* g = doc.CreateGrid(NormTaulu, TRect(0, 0, 100, 100));
  EXPECT_FALSE(g->Enabled());
  loki.clear();
  g->SetRowCount(g->RowCount() + 1);
  // Setting the count it already has raises no event, so the two calls leave a single entry.
  g->SetRowCount(g->RowCount());
  EXPECT_EQ(loki, QStringList{QStringLiteral("change Grid")});
  pohja->Enable(true);
  EXPECT_TRUE(g->Enabled());
}

TEST_F(TulosteFileTest, RemovingAGridThatIsNotListedChangesNothing) {
  TTulEditGrid* g = doc.CreateGrid(NormTaulu, TRect(0, 0, 100, 100));
  // A grid that belongs to no document and no page. Removing it must neither raise the count event
  // nor touch the list.
  TTulEditGrid vieras;
  loki.clear();
  doc.RemoveGrid(&vieras);
  EXPECT_TRUE(loki.isEmpty());
  EXPECT_EQ(doc.Grids().size(), 1u);
  doc.RemoveGrid(g);
  EXPECT_TRUE(doc.Grids().empty());
  EXPECT_EQ(loki, QStringList{QStringLiteral("count")});
  // Removal also takes the grid off the page, not just out of the document's list.
  EXPECT_EQ(pohja->ControlCount(), 0);
}

TEST_F(TulosteFileTest, ListModeAndHiddenCellsOfAnyGrid) {
  doc.CreateHeaders();
  TTulEditGrid* g = doc.CreateGrid(NormTaulu, TRect(0, 100, 300, 300));
  EXPECT_FALSE(doc.LuetteloTuloste());
  g->SetLuettelo(true);
  EXPECT_TRUE(doc.LuetteloTuloste());
  EXPECT_FALSE(doc.HiddenCells());
  // A footer from the last slot is used on purpose: the check has to cover the headers' and
  // footers' cells too, not only those of Grids().
  THeaderGrid* f = doc.GetFooter(2);
  f->SetColCount(f->ColCount() + 1);
  f->SetColWidth(f->ColCount() - 1, 20);
  f->EditCell(0, f->ColCount() - 1)->SetText(QStringLiteral("ulkona"));
  EXPECT_TRUE(doc.HiddenCells());
}

TEST_F(TulosteFileTest, TurningThePageCutsMovesAndWidensTheGrids) {
  doc.CreateHeaders();
  TTulEditGrid* koko = doc.CreateGrid(NormTaulu, TRect(0, 0, 794, 1123));
  TTulEditGrid* matala = doc.CreateGrid(NormTaulu, TRect(50, 500, 250, 800));
  TTulEditGrid* ylhaalla = doc.CreateGrid(NormTaulu, TRect(50, 100, 250, 400));

  // Both are filled in by the call, also when the paper hasn't changed.
  int w = 0, h = 0;
  // The printer's paper is compared with the stored size. When they agree nothing is adjusted, so
  // even the grid that touches every edge isn't cut by the 10 pixel margin.
  doc.AdjustPaperSize(w, h);  // unchanged
  EXPECT_EQ(w, 794);
  EXPECT_EQ(h, 1123);
  EXPECT_EQ(Rajat(koko), TRect(0, 0, 794, 1123));

  // Turning the printer alone moves nothing; the grids follow in the next AdjustPaperSize. The
  // difference is 1123 - 794 = 329 pixels, added to the widths and taken from the height.
  GlobalPrinter->SetOrientation(vpoLandscape);
  doc.AdjustPaperSize(w, h);
  EXPECT_EQ(w, 1123);
  EXPECT_EQ(h, 794);
  EXPECT_EQ(doc.PaperWidth(), 1123);
  EXPECT_EQ(doc.PaperHeight(), 794);
  // Cut to end 10 pixels above the new bottom and before the new edge.
  EXPECT_EQ(Rajat(koko), TRect(0, 0, 1113, 784));
  // Too low to shrink by the difference: moved up by it instead, unless
  // that would take it above the page.
  EXPECT_EQ(Rajat(matala), TRect(50, 171, 50 + 529, 171 + 300));
  // Its bottom at 400 fits the lower page, and 100 - 329 would be above the top, so only the width
  // changes: 200 + 329 = 529.
  EXPECT_EQ(Rajat(ylhaalla), TRect(50, 100, 50 + 529, 400));
  // The footers keep their distance from the bottom; all run the width.
  for (int i = 0; i < 3; ++i) {
    // The top moves by the same difference, 1043 - 329 = 714, and the height stays 80.
    EXPECT_EQ(Rajat(doc.GetFooter(i)), TRect(0, 714, 1123, 794));
    EXPECT_EQ(Rajat(doc.GetHeader(i)), TRect(0, 0, 1123, 80));
  }
  // And back.
  GlobalPrinter->SetOrientation(vpoPortrait);
  doc.AdjustPaperSize(w, h);
  EXPECT_EQ(Rajat(doc.GetFooter(0)), TRect(0, 1043, 794, 1123));
  // Turning back doesn't restore what was cut: the grid was 1123 high and returns as 784 + 329 =
  // 1113.
  EXPECT_EQ(koko->Height(), 1113);
}

TEST_F(TulosteFileTest, ClearingFreesTheGridsAndResetsTheSettingsButNotTheName) {
  doc.CreateHeaders();
  doc.CreateGrid(SuorTaulu, TRect(0, 100, 300, 300));
  // Every setting below gets a value other than its default, as otherwise the checks after Clear
  // would pass without any reset.
  doc.SetFileName(QStringLiteral("Todistus"));
  doc.SetTulosteNumero(12);
  doc.SetThumbXCount(3);
  doc.SetThumbScale(true);
  doc.SetOikeusKaikkiKoulut(true);
  doc.SetOikeusVainRyhma(4);
  doc.SetEiRyhmaaTulArk(true);
  doc.SetEsiHakuOn(true);
  doc.SetEsiHakuArk(2);
  doc.SetEsiHakuMaar(QStringLiteral("K2=\"A\""));
  doc.SetEsiHakuJarj(QStringLiteral("K2"));
  doc.SetEsiHakuKatko(QStringLiteral("K3"));
  doc.SetEsiHoploEhto(QStringLiteral("K5=1"));
  doc.KetjuTulosteet()->Add(7);
  doc.SetOmistaja(3);
  doc.TulTypeMulti()->AddText(QStringLiteral("Todistukset"));
  doc.SetTulostusEhto(QStringLiteral("K9=1"));
  doc.SetPaperSize(9);
  doc.SetSalliAllekirjoitus(true);
  doc.SetSalliSuomiFiViesti(true);
  loki.clear();
  doc.Clear();
  // One count event for the whole clearing, although seven grids went.
  EXPECT_EQ(loki, QStringList{QStringLiteral("count")});
  EXPECT_TRUE(doc.Grids().empty());
  EXPECT_TRUE(doc.Headers().empty());
  EXPECT_TRUE(doc.Footers().empty());
  EXPECT_EQ(pohja->ControlCount(), 0);
  EXPECT_EQ(doc.FileName(), QStringLiteral("Todistus"));
  EXPECT_EQ(doc.TulosteNumero(), 12);
  // The measured paper size survives, unlike the PaperSize setting, which returns to 0.
  EXPECT_EQ(doc.PaperWidth(), 794);
  EXPECT_EQ(doc.ThumbXCount(), 1);
  EXPECT_FALSE(doc.ThumbScale());
  EXPECT_FALSE(doc.OikeusKaikkiKoulut());
  EXPECT_EQ(doc.OikeusVainRyhma(), 0);
  EXPECT_FALSE(doc.EiRyhmaaTulArk());
  EXPECT_FALSE(doc.EsiHakuOn());
  EXPECT_EQ(doc.EsiHakuArk(), 1);
  EXPECT_TRUE(doc.EsiHakuMaar().isEmpty());
  EXPECT_TRUE(doc.EsiHakuJarj().isEmpty());
  EXPECT_TRUE(doc.EsiHakuKatko().isEmpty());
  EXPECT_TRUE(doc.EsiHoploEhto().isEmpty());
  EXPECT_EQ(doc.KetjuTulosteet()->Count(), 0);
  // No owner is -1, not 0; likewise the thumbnail count and EsiHakuArk start from 1.
  EXPECT_EQ(doc.Omistaja(), -1);
  EXPECT_EQ(doc.TulTypeMulti()->Count(), 0);
  EXPECT_TRUE(doc.TulostusEhto().isEmpty());
  EXPECT_EQ(doc.PaperSize(), 0);
  EXPECT_FALSE(doc.SalliAllekirjoitus());
  EXPECT_FALSE(doc.SalliSuomiFiViesti());
}

TEST(TulosteFileSettings, ThumbnailCountsAreHeldWithinOneToFifty) {
  tulfile::TTulosteFile doc;
  EXPECT_EQ(doc.ThumbXCount(), 1);
  EXPECT_EQ(doc.Omistaja(), -1);
  EXPECT_EQ(doc.EsiHakuArk(), 1);
  struct Case {
    int arvo, odotettu;
  };
  // Both ends and their neighbours: 50 is kept, 51 falls to 50, and zero and negatives rise to 1.
  for (const Case& k : std::vector<Case>{{0, 1}, {-3, 1}, {1, 1}, {25, 25}, {50, 50}, {51, 50}}) {
    SCOPED_TRACE(k.arvo);
    doc.SetThumbXCount(k.arvo);
    doc.SetThumbYCount(k.arvo);
    EXPECT_EQ(doc.ThumbXCount(), k.odotettu);
    EXPECT_EQ(doc.ThumbYCount(), k.odotettu);
  }
  doc.SetLastCell(nullptr);
  TCustomMulti tyypit;
  tyypit.AddText(QStringLiteral("Todistukset"));
  // The types are passed in the packed form that Data() gives. Setting replaces the list, so an
  // empty array below clears it.
  doc.SetTulosteTyypit(tyypit.Data());
  EXPECT_EQ(doc.TulTypeMulti()->Count(), 1);
  doc.SetTulosteTyypit(QByteArray());
  EXPECT_EQ(doc.TulTypeMulti()->Count(), 0);
}

// The page goes first when the window closes in that order: its grids
// leave the document instead of being freed twice.
TEST_F(TulosteFileTest, GridsFreedWithTheirPageLeaveTheDocument) {
  doc.CreateHeaders();
  TTulEditGrid* g = doc.CreateGrid(NormTaulu, TRect(0, 100, 300, 300));
  doc.SetLastGrid(g);
  // Frees the grids along with the page. The pointer is nulled, and the document told to forget
  // the page, before anything else is done with them.
  delete pohja;
  pohja = nullptr;
  doc.SetPohja(nullptr);
  EXPECT_TRUE(doc.Grids().empty());
  EXPECT_EQ(doc.GetHeader(2), nullptr);
  // The remembered grid has to be dropped as well, or it would point to freed memory.
  EXPECT_EQ(doc.LastGrid(), nullptr);
  // Clearing after that must find nothing left to free.
  doc.Clear();
}

TEST_F(TulosteFileTest, GridsAnnounceThemselvesToTheTextPrinter) {
  doc.CreateHeaders();
  TTulEditGrid* taulu = doc.CreateGrid(NormTaulu, TRect(96, 300, 192, 400));
  TTulEditGrid* suoritukset = doc.CreateGrid(SuorTaulu, TRect(0, 300, 96, 400));
  TTextPrinter tp;
  // Positions are recorded in hundredths of a millimetre: 96 pixels are one inch, 2540.
  const auto mm = [&](int Pix) { return taulu->Pix2mm(Pix); };
  std::vector<TTulEditGrid*> kaikki;
  for (THeaderGrid* h : doc.Headers()) kaikki.push_back(h);
  for (THeaderGrid* f : doc.Footers()) kaikki.push_back(f);
  kaikki.push_back(taulu);
  kaikki.push_back(suoritukset);
  // A footer out of use is still announced, so the number of entries doesn't change: it is
  // expected at the page's bottom edge, 1123, with height 0.
  doc.GetFooter(1)->SetInUse(false);
  // The printer has to be set before AddToTulostaja, which records the grid in it.
  for (TTulEditGrid* g : kaikki) g->SetTextPrinter(&tp);
  for (int i = 0; i < 3; ++i) doc.Headers()[static_cast<size_t>(i)]->AddToTulostaja(i);
  for (int i = 0; i < 3; ++i) doc.Footers()[static_cast<size_t>(i)]->AddToTulostaja(i);
  taulu->AddToTulostaja(0);
  suoritukset->AddToTulostaja(0);
  taulu->AddToTulostaja(0);  // twice is twice
  // Clear leaves the announced grids in place: all nine entries are checked after it.
  tp.Clear();

  struct Odotus {
    TTulEditGrid* grid;
    int page, left, top, width, height;
  };
  // Negative values are distances to a neighbour instead of places on the page. The "Grades" grid
  // starts 300 - 80 = 220 pixels below the header, and its bottom at 400 is 643 pixels above the
  // footer's top at 1043.
  const int otsakkeesta = -mm(300 - 80), alatunnisteeseen = -mm(1043 - 300 - 100);
  const std::vector<Odotus> odotetut = {
      {doc.GetHeader(0), -4, 0, 0, mm(794), mm(80)},
      {doc.GetHeader(1), 1, 0, 0, mm(794), mm(80)},
      {doc.GetHeader(2), -1, 0, 0, mm(794), mm(80)},
      {doc.GetFooter(0), -2, 0, mm(1043), mm(794), mm(80)},
      {doc.GetFooter(1), -3, 0, mm(1123), mm(794), 0},
      {doc.GetFooter(2), -1, 0, mm(1043), mm(794), mm(80)},
      {taulu, 0, mm(96), mm(300), mm(96), mm(100)},
      {suoritukset, 0, 0, otsakkeesta, mm(96), alatunnisteeseen},
      {taulu, 0, mm(96), mm(300), mm(96), mm(100)},
  };
  ASSERT_EQ(tp.PrinterGrids().size(), odotetut.size());
  for (size_t i = 0; i < odotetut.size(); ++i) {
    SCOPED_TRACE(i);
    const TPrinterGrid& p = *tp.PrinterGrids()[i];
    const Odotus& o = odotetut[i];
    EXPECT_EQ(p.Grid, o.grid);
    EXPECT_EQ(p.Page, o.page);
    EXPECT_EQ(p.Left, o.left);
    EXPECT_EQ(p.Top, o.top);
    EXPECT_EQ(p.Width, o.width);
    EXPECT_EQ(p.Height, o.height);
    EXPECT_EQ(p.MarginMm, mm(3));
    EXPECT_FALSE(p.PrintMe);
  }
  EXPECT_EQ(mm(96), 2540);
  EXPECT_TRUE(tp.OutputBuffer().isEmpty());
  // A plain grid in list mode is placed relative to the header and footer.
  taulu->SetLuettelo(true);
  // Appends one more entry instead of altering the earlier ones, so the last is the one to look
  // at. Its top is now the 220 pixel gap as a negative, where the same grid gave mm(300) before.
  taulu->AddToTulostaja(0);
  EXPECT_EQ(tp.PrinterGrids().back()->Top, otsakkeesta);
}

}  // namespace
