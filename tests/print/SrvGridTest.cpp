/*
 * Feeds grid packets to TServerGrid and checks the way from bytes to printout: reading and writing
 * the packet, parsing a cell's parameter tokens, and sorting the rows into header, main and footer
 * grids. The byte helpers nest, so that a token list becomes part of a record, records become
 * cells and cells become a packet. ServerPrintout stands between the reader and the base parser
 * and supplies the grids that get filled. Broken input is tried at both levels, as cut packets for
 * the reader and malformed records for the parser, and then at random for the two together.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "platform/Exceptions.h"
#include "print/SrvGrid.h"
#include "print/TulostusCanvas.h"
#include "print/TulostusGrid.h"
#include "print/TulostusTaulu.h"
#include "print/tulparamutils.h"
#include "support/TestSupport.h"
#include "support/GlobalPrinterScope.h"

namespace {

// Packet bytes written by hand, independently of the grid's own writer.
QByteArray Le16(int n) {
  // Low byte first: 300 gives 2C 01. Just the low 16 bits are kept, so -1 comes out as FF FF,
  // which serves below as a bad row count.
  QByteArray b;
  b.append(static_cast<char>(n & 0xFF));
  b.append(static_cast<char>((n >> 8) & 0xFF));
  return b;
}
// The length counts bytes: ab becomes 02 00 61 62, and an empty string still takes its two length
// bytes.
QByteArray Field(const QByteArray& s) { return Le16(static_cast<int>(s.size())) + s; }
QByteArray Params(std::initializer_list<const char*> tokens) {
  QByteArray p;
  for (const char* t : tokens) p += Field(QByteArray(t));
  return p;
}
// Both fields are written even when empty, so an empty record is four zero bytes and not a cell of
// no bytes.
QByteArray Record(const QByteArray& text, const QByteArray& params) { return Field(text) + Field(params); }
QByteArray Packet(const std::vector<std::vector<QByteArray>>& rows) {
  // After the four letters come the row count and, for each row, its own cell count and cells;
  // rows may differ in length. One cell holding a gives GRID 01 00 01 00 01 00 61.
  QByteArray b("GRID");
  b += Le16(static_cast<int>(rows.size()));
  for (const auto& row : rows) {
    b += Le16(static_cast<int>(row.size()));
    for (const QByteArray& cell : row) b += Field(cell);
  }
  return b;
}

// Makes the three standard grids as the dispatcher does before the base
// fills them: column 0 is the left margin.
class ServerPrintout : public TTulostusTaulu {
 public:
  void ParseSrvGrid(TServerGrid* g, int headerRivi, bool onlyInit) override {
    if (onlyInit || !HeaderGrid()) {
      SetHeaderGrid(CreateGrid({tgAll}));
      // Two columns more than the server sent: for 2 data columns the grid has 4, the margin at 0,
      // data at 1 and 2, and one left over.
      HeaderGrid()->SetColCount(g->ColCount() + 2);
      HeaderGrid()->SetRowCount(4);
    }
    if (onlyInit || !MainGrid()) {
      SetMainGrid(CreateGrid({tgAll}));
      // The width is taken from the header grid, here and for the footer, so the header grid has
      // to be made first.
      MainGrid()->SetColCount(HeaderGrid()->ColCount());
    }
    if (onlyInit || !FooterGrid()) {
      SetFooterGrid(CreateGrid({tgLastPage}));
      FooterGrid()->SetColCount(HeaderGrid()->ColCount());
    }
    TTulostusTaulu::ParseSrvGrid(g, headerRivi, onlyInit);
  }
};

QString TextAt(TTulostusGrid* g, int r, int c) {
  TTulostusCell* cell = g ? g->FindCell(r, c, 0) : nullptr;
  return cell ? cell->Text() : QStringLiteral("<none>");
}

// Counts real cells over all grids. Zero still allows grids and rows to exist, as long as nothing
// was put in them.
int CellCount(TTulostusTaulu& t) {
  int n = 0;
  for (int i = 0; i < t.Grids()->Count(); ++i)
    for (int k = 0; k < t.GridItem(i)->Cells()->Count(); ++k) n += t.GridItem(i)->CellItem(k)->IsCell() ? 1 : 0;
  return n;
}

}  // namespace

TEST(SrvGridTest, PacketRoundTrip) {
  TServerGrid g;
  // The size is given because the literal ends in zero bytes, where a plain C string would stop.
  EXPECT_EQ(g.DataString(), QByteArray("GRID\0\0", 6));
  g.SetDataString(g.DataString());
  EXPECT_EQ(g.RowCount(), 0);

  // Indexes start at 0, so one cell at row 2, column 3 grows the grid to 3 rows and 4 columns.
  // Gaps and rows past the end read as empty bytes.
  g.Add(2, 3, "x");
  EXPECT_EQ(g.RowCount(), 3);
  EXPECT_EQ(g.ColCount(), 4);
  EXPECT_EQ(g.Get(2, 3), QByteArray("x"));
  EXPECT_EQ(g.Get(2, 0), QByteArray());
  EXPECT_EQ(g.Get(7, 0), QByteArray());
  g.AddText(0, 0, QStringLiteral("Äö€"));
  EXPECT_EQ(g.Get(0, 0), QByteArray("\xC4\xF6\x80"));  // 1252 when the text survives it
  EXPECT_EQ(g.GetText(0, 0), QStringLiteral("Äö€"));

  // The longest row sets the column count. The short row reads as empty past its end but is not
  // padded when written, or the bytes would differ from p.
  const QByteArray p = Packet({{"a", "b"}, {"c", "d", "e", "f", "g"}});
  TServerGrid r;
  r.SetDataString(p);
  EXPECT_EQ(r.RowCount(), 2);
  EXPECT_EQ(r.ColCount(), 5);
  EXPECT_EQ(r.Get(0, 3), QByteArray());
  EXPECT_EQ(r.Get(1, 4), QByteArray("g"));
  EXPECT_EQ(r.DataString(), p);

  // Without the four letters the data is no packet: the two rows read before are dropped and
  // nothing is thrown.
  r.SetDataString("NOPE");
  EXPECT_EQ(r.RowCount(), 0);
  r.SetRowCount(3);
  EXPECT_EQ(r.RowCount(), 3);
  r.SetRowCount(1);
  EXPECT_EQ(r.RowCount(), 1);
  EXPECT_EQ(r.DataString(), QByteArray("GRID\x01\x00\x00\x00", 8));
}

TEST(SrvGridTest, EveryCutPacketFailsClearlyAndLeavesTheGridEmpty) {
  const QByteArray p = Packet({{Record("Nimi", Params({"B"})), "x"}, {"", "yz", "w"}});
  for (qsizetype n = 0; n < p.size(); ++n) {
    SCOPED_TRACE(n);
    TServerGrid g;
    // Old content is put in first, so the zero counts below also show that a failed read does not
    // leave the former cells behind.
    g.Add(0, 0, "old");
    if (n < 4) {
      g.SetDataString(p.left(n));  // not a packet: empty grid, no error
    } else {
      try {
        g.SetDataString(p.left(n));
        ADD_FAILURE() << "no error";
      } catch (const ESrvGridVirhe& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("GRID packet"))) << e.Message().toStdString();
      }
    }
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.ColCount(), 0);
  }
  TServerGrid neg;
  // FF FF as a row count has to be refused as a range error, not taken for 65535 rows.
  EXPECT_THROW(neg.SetDataString(QByteArray("GRID") + Le16(-1)), ERangeError);
}

TEST(SrvGridTest, ParameterTokens) {
  // Pairs raw parameter bytes with the checks to run on the item parsed from them.
  struct Case {
    QByteArray params;
    std::function<void(const TTulParamItem&)> check;
  };
  // Limits to keep: BB155 still gives 15, so a third digit has no effect, and an RH0 after RH400
  // leaves 400 standing.
  const Case cases[] = {
      {Params({"B", "HC", "CSPN2"}),
       [](const TTulParamItem& i) {
         EXPECT_TRUE(i.Bold);
         EXPECT_EQ(i.HorizAlign, haCenter);
         EXPECT_EQ(i.Colspan, 2);
       }},
      {Params({"BB15"}), [](const TTulParamItem& i) { EXPECT_EQ(i.BorderBits, 15); }},
      {Params({"BB155"}), [](const TTulParamItem& i) { EXPECT_EQ(i.BorderBits, 15); }},
      {Params({"RH-150"}),
       [](const TTulParamItem& i) {
         // A negative RH is a multiplier in hundredths, -150 giving 1.5, and leaves the fixed
         // height at 0; a positive one is the height itself.
         EXPECT_DOUBLE_EQ(i.RowHeightMultiplier, 1.5);
         EXPECT_EQ(i.RowHeight, 0);
       }},
      {Params({"RH400", "RH0"}), [](const TTulParamItem& i) { EXPECT_EQ(i.RowHeight, 400); }},
      {Params({"I", "VB", "VRT", "HDR", "FTR", "SPB", "FPB", "LHR", "BC"}),
       [](const TTulParamItem& i) {
         // VB and VRT begin alike but set different things, alignment and vertical text, so the
         // whole token has to decide.
         EXPECT_TRUE(i.Italic && i.Vertical && i.Header && i.Footer && i.SuggestPageBreak && i.ForcePageBreak &&
                     i.ListHeaderRow && i.BackColor);
         EXPECT_EQ(i.VertAlign, vaBottom);
       }},
      {Params({"FS-2", "HM300", "CWD2500", "RSPN3", "CSPNx", "??", ""}),
       [](const TTulParamItem& i) {
         // The unknown and the empty token at the end of this list are passed over without an
         // error and without disturbing the others.
         EXPECT_EQ(i.FontSizeChange, -2);
         EXPECT_EQ(i.HorizMargin, 300);
         EXPECT_EQ(i.ColWidth, 2500);
         EXPECT_EQ(i.Rowspan, 3);
         EXPECT_EQ(i.Colspan, 0);  // a number that does not parse is 0
       }},
      {Params({"FN\xC4ly"}), [](const TTulParamItem& i) { EXPECT_EQ(i.FontName, QStringLiteral("Äly")); }},
      {PackBorderBits(8) + PackBackColor(),
       [](const TTulParamItem& i) {
         EXPECT_EQ(i.BorderBits, 8);
         EXPECT_TRUE(i.BackColor);
       }},
  };
  // Starts null and is set by the first parse; the same pointer then goes through all cases and is
  // deleted once after them.
  TTulParamItem* item = nullptr;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.params));
    ParseTulParams(item, c.params);
    ASSERT_TRUE(item);
    c.check(*item);
  }
  // Clearing resets every parameter, the font name too.
  ParseTulParams(item, Params({"FNCourier New"}));
  ParseTulParams(item, QByteArray());
  EXPECT_EQ(item->FontName, QString());
  delete item;

  QString text;
  QByteArray params;
  UnpackSolu(PackSolu("teksti", Params({"B"})), text, params);
  EXPECT_EQ(text, QStringLiteral("teksti"));
  EXPECT_EQ(params, Params({"B"}));
  // The length promises 5 bytes and 2 follow. The literal is split because a and b are hex digits
  // and would otherwise be read into the escape.
  EXPECT_FALSE(TryUnpackSolu(QByteArray("\x05\x00" "ab", 4), text, params));
  EXPECT_TRUE(TryUnpackSolu(Field("ab"), text, params));  // no parameter field
  TTulParamItem* strict = nullptr;
  EXPECT_FALSE(TryParseTulParams(strict, QByteArray("\x09\x00" "B", 3)));
  // Deleted whatever the refused parse left in it, since delete accepts null too.
  delete strict;
}

TEST(SrvGridTest, HandBuiltPacketBecomesTheExpectedPrintout) {
  // Where the six rows go: the first to header row 0, the second, third and last to main rows 0, 1
  // and 2, the fifth to footer row 0. The fourth is empty and goes nowhere.
  const QByteArray packet = Packet({
      {Record("Raportti", Params({"HDR", "B", "LHR"})), Record("", Params({"HDR"}))},
      {Record("Nimi", {}), Record("Luokka", Params({"HC", "BB15"}))},
      {Record("Aalto", Params({"CSPN2", "BC"})), Record("", {})},
      {Record("", {}), Record("", {})},
      {Record("Sivu", Params({"FTR", "FNDejaVu Sans"}))},
      {Record("\xD6ljy", Params({"I", "RH400", "FPB"}))},
  });
  TServerGrid sg;
  sg.SetDataString(packet);
  ServerPrintout t;
  int printed = 0;
  t.OnPrint = [&](TObject*) { ++printed; };
  t.ParseSrvGrid(&sg, 0, false);
  // With a single header block nothing is printed during parsing; the filled grids are left to the
  // caller.
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(t.KetjuIdx(), 1);

  TTulostusGrid* h = t.HeaderGrid();
  EXPECT_EQ(TextAt(h, 0, 1), QStringLiteral("Raportti"));
  EXPECT_TRUE(h->FindCell(0, 1, 0)->Bold());
  EXPECT_EQ(TextAt(h, 0, 2), QString());  // header cells are made even when empty
  EXPECT_TRUE(t.Luettelo());
  EXPECT_EQ(t.LuetteloHeaderRivi(), 0);

  TTulostusGrid* m = t.MainGrid();
  EXPECT_EQ(TextAt(m, 0, 0), QStringLiteral("<none>"));  // column 0 stays free
  EXPECT_EQ(TextAt(m, 0, 1), QStringLiteral("Nimi"));
  TTulostusCell* luokka = m->FindCell(0, 2, 0);
  ASSERT_TRUE(luokka);
  EXPECT_EQ(luokka->HorizAlign(), haCenter);
  EXPECT_EQ(luokka->BorderBits(), 15);
  TTulostusCell* aalto = m->FindCell(1, 1, 0);
  ASSERT_TRUE(aalto);
  EXPECT_EQ(aalto->Colspan(), 2);
  EXPECT_EQ(aalto->BackColor(), 16772044);
  EXPECT_FALSE(aalto->Transparent());
  EXPECT_EQ(TextAt(m, 1, 2), QStringLiteral("<none>"));  // an empty record makes no cell
  // The empty server row made no row; the footer row advanced only f.
  TTulostusCell* oljy = m->FindCell(2, 1, 0);
  ASSERT_TRUE(oljy);
  EXPECT_EQ(oljy->Text(), QStringLiteral("Öljy"));
  EXPECT_TRUE(oljy->Italic());
  // RH and FPB stand in a cell's record but act on its row, and a fixed height turns the automatic
  // one off.
  EXPECT_EQ(m->RowItem(2)->Height(), 400);
  EXPECT_FALSE(m->RowItem(2)->AutoHeight());
  EXPECT_TRUE(m->RowItem(2)->ForcePageBreak());
  EXPECT_EQ(m->RowCount(), 3);

  TTulostusCell* sivu = t.FooterGrid()->FindCell(0, 1, 0);
  ASSERT_TRUE(sivu);
  EXPECT_EQ(sivu->Font()->Name(), QStringLiteral("DejaVu Sans"));
  // The font name given to the footer cell does not leak into later cells.
  EXPECT_EQ(oljy->Font()->Name(), QStringLiteral("Arial"));
}

TEST(SrvGridTest, HeaderAfterMainRowsPrintsThePartSoFar) {
  const QByteArray hdr = Params({"HDR"});
  TServerGrid sg;
  sg.SetDataString(Packet({{Record("Osa 1", hdr)},
                           {Record("a", {})},
                           {Record("b", {})},
                           {Record("Osa 2", hdr)},
                           {Record("c", {})}}));
  ServerPrintout t;
  QStringList parts;
  t.OnPrint = [&](TObject*) {
    // Runs in the middle of ParseSrvGrid, while the grids still hold the first part, so the texts
    // must be collected here.
    EXPECT_TRUE(t.VainSivutus());
    parts << TextAt(t.HeaderGrid(), 0, 1) + "|" + TextAt(t.MainGrid(), 0, 1) + "|" + TextAt(t.MainGrid(), 1, 1);
  };
  t.ParseSrvGrid(&sg, 0, false);
  // Only the first part goes through OnPrint. The last one stays in the grids, as the checks below
  // show.
  EXPECT_EQ(parts, QStringList{QStringLiteral("Osa 1|a|b")});
  EXPECT_EQ(TextAt(t.HeaderGrid(), 0, 1), QStringLiteral("Osa 2"));
  EXPECT_EQ(TextAt(t.MainGrid(), 0, 1), QStringLiteral("c"));
  EXPECT_EQ(TextAt(t.MainGrid(), 1, 1), QStringLiteral("<none>"));
  EXPECT_EQ(t.KetjuIdx(), 2);
  // Still three, so the grids of the printed part do not pile up beside those of the next.
  EXPECT_EQ(t.Grids()->Count(), 3);
}

TEST(SrvGridTest, MalformedCellRecordLeavesNoPartialPrintout) {
  const QByteArray hdr = Params({"HDR"});
  const std::vector<QByteArray> bad{
      QByteArray("\x09\x00" "short", 7),                    // text field cut
      Field("ok") + QByteArray("\x04\x00" "\x03\x00" "B", 5),  // token cut
      Field("ok") + QByteArray("\x01", 1),                  // half a length
      Record("x", Params({"BB-1"})),                        // border bits out of range
  };
  for (const QByteArray& cell : bad) {
    SCOPED_TRACE(testing::PrintToString(cell));
    TServerGrid sg;
    // Packet writes correct outer lengths, so SetDataString accepts the data and the error has to
    // come from ParseSrvGrid. The bad cell stands after the second header, past the point where
    // the first part would be printed; zero prints and cells mean nothing was acted on before the
    // error.
    sg.SetDataString(Packet({{Record("Osa 1", hdr)}, {Record("a", {})}, {Record("Osa 2", hdr)}, {cell}}));
    ServerPrintout t;
    int printed = 0;
    t.OnPrint = [&](TObject*) { ++printed; };
    EXPECT_THROW(t.ParseSrvGrid(&sg, 0, false), ESrvGridVirhe);
    EXPECT_EQ(printed, 0);
    EXPECT_EQ(CellCount(t), 0);
  }
}

TEST(SrvGridTest, FuzzedPacketsNeverCrash) {
  const QByteArray hdr = Params({"HDR", "LHR"});
  const QByteArray base = Packet({
      {Record("Otsikko", hdr), Record("Toinen", Params({"HDR", "CSPN3"}))},
      {Record("a", Params({"B", "BB15", "RH-150", "CWD900"})), Record("b", Params({"RSPN2", "FS-3"}))},
      {Record("Uusi", hdr)},
      {Record("c", Params({"FTR", "FNX"})), Record("d", Params({"VRT", "HM50", "SPB"}))},
  });
  // The fixed seed makes every run try the same packets, so a failure can be repeated.
  std::mt19937 rnd(20261214);
  int parsed = 0;
  int failed = 0;
  for (int round = 0; round < 3000; ++round) {
    QByteArray data = base;
    // The remainder by 3 picks the damage and the one by 2 below picks the printout, so over six
    // rounds each damage meets both kinds.
    switch (round % 3) {
      case 0:  // cut
        data.truncate(static_cast<qsizetype>(rnd() % static_cast<unsigned>(base.size() + 1)));
        break;
      case 1:  // flipped bytes
        // One to four bytes change. The offset of 4 spares the GRID letters; otherwise the packet
        // would just be rejected as no packet and the counts behind them would go untested.
        for (int k = 0; k < 1 + static_cast<int>(rnd() % 4); ++k)
          data[static_cast<qsizetype>(4 + rnd() % static_cast<unsigned>(data.size() - 4))] = static_cast<char>(rnd());
        break;
      default: {  // random body
        data = QByteArray("GRID");
        const int n = static_cast<int>(rnd() % 80);
        // Mostly values 0 to 5, so that many lengths and counts are small enough to fit in the
        // data and parsing gets further in.
        for (int k = 0; k < n; ++k) data.append(static_cast<char>(rnd() % 7 == 0 ? rnd() : rnd() % 6));
      }
    }
    try {
      TServerGrid sg;
      sg.SetDataString(data);
      // Every other round without the dispatcher's grids: still no crash.
      std::unique_ptr<TTulostusTaulu> t(round % 2 ? new TTulostusTaulu() : new ServerPrintout());
      t->OnPrint = [](TObject*) {};
      t->ParseSrvGrid(&sg, 0, false);
      ++parsed;
    } catch (const Exception&) {
      ++failed;
    }
  }
  // Both outcomes must occur, or the rounds would have tested only one path.
  EXPECT_GT(parsed, 0);
  EXPECT_GT(failed, 0);
}

class SrvGridPrinterTest : public testing::Test {
 protected:
  // As a member it lives through the whole test body, which reads GlobalPrinter.
  testsupport::TGlobalPrinterScope FTulostin;
};

TEST_F(SrvGridPrinterTest, RowHeightMultiplierGivesOneLineAndTheMargins) {
  TTulostusGrid g;
  g.SetColCount(1);
  TTulostusCell* c = g.CreateCell(0, 0, 0);
  TTulParamItem* item = nullptr;
  ParseTulParams(item, Params({"RH-150", "CWD1200", "HM70"}));
  // The item is deleted right after this call, so the checks rest on what the call left in the row
  // and the column.
  c->SetSrvTulParams(item);
  delete item;
  const int line = GlobalPrinter->ConvertPrtPix2mm(GlobalPrinter->TextHeight());
  EXPECT_GT(line, 0);
  // The margin counts above and below, and the 1.5 is not multiplied in: with a line of 500 the
  // height is 640, not 890.
  EXPECT_EQ(g.RowItem(0)->Height(), 2 * 70 + line);
  EXPECT_FALSE(g.RowItem(0)->AutoHeight());
  EXPECT_EQ(g.Column(0)->Width(), 1200);
  EXPECT_FALSE(g.Column(0)->AutoWidth());
}
