// The report editor window on the demo registry: drawing grids, the header
// and footer pages, the grid operations, hints and resizing, the cell size
// tool and the grid properties dialog, the cell clipboard, and the window
// drawn as a person sees it.
#include <gtest/gtest.h>

#include <QMenu>
#include <QWheelEvent>
#include <QApplication>
#include <QTest>
#include <vector>

#include "controls/FormUtil.h"
#include "controls/OptionReq.h"
#include "controls/mover.h"
#include "controls/skctrlsEdit.h"
#include "platform/Clipboard.h"
#include "platform/ComCtrls.h"
#include "platform/Graphics.h"
#include "platform/ScrollBox.h"
#include "platform/StdCtrls.h"
#include "platform/Timers.h"
#include "print/TulostusCanvas.h"
#include "registry/reporteditor/GridProp.h"
#include "registry/reporteditor/SoluTools.h"
#include "registry/reporteditor/TulEditTestSupport.h"
#include "support/Kehys.h"
#include "support/RealInput.h"
#include "support/TestSupport.h"

namespace tuledittest {
namespace {

// The clipboard's text as the test found it, put back at its end.
class TLeikepoytaTalteen {
 public:
  TLeikepoytaTalteen() : FTeksti(Clipboard()->AsText()) {}
  ~TLeikepoytaTalteen() { Clipboard()->SetAsText(FTeksti); }

 private:
  QString FTeksti;
};

// The action of an open menu with that caption.
QAction* MenunKohta(QMenu* Valikko, const QString& Teksti) {
  for (QAction* a : Valikko->actions())
    if (a->text().remove(QLatin1Char('&')) == Teksti) return a;
  return nullptr;
}

class TulEditRuutuTest : public TTulEditFixture {
 protected:
  TTulEditGrid* Taulu() { return Piirra(FEditori->AddTaulukko, 100, 200, 500, 300); }
  // "Kopioi solun reunaviivat..." from the menu of a right click on the
  // cell, nothing chosen before: the submenu opened by the arrow key, its
  // item (Alas steps below the first) taken with Enter.
  void KopioiReunat(TTulEditGrid* Grid, TTulEditCell* Solu, int Alas, const char* Kohta) {
    QTest::mouseClick(Grid->Widget(), Qt::RightButton, Qt::NoModifier, QPoint(Solu->Left() + 5, Solu->Top() + 5));
    Application->ProcessMessages();
    ASSERT_EQ(FEditori->MaarPaneeli()->Cell(), Solu);
    QMenu* valikko = FEditori->GridPopUp->OpenMenu();
    ASSERT_NE(valikko, nullptr);
    QAction* reunat = MenunKohta(valikko, QStringLiteral("Kopioi solun reunaviivat..."));
    ASSERT_NE(reunat, nullptr);
    ASSERT_NE(reunat->menu(), nullptr);
    QTest::mouseMove(valikko, valikko->actionGeometry(reunat).center());
    QTest::keyClick(valikko, Qt::Key_Right);
    Application->ProcessMessages();
    QMenu* ala = reunat->menu();
    ASSERT_TRUE(ala->isVisible());
    for (int i = 0; i < Alas; ++i) QTest::keyClick(ala, Qt::Key_Down);
    ASSERT_NE(ala->activeAction(), nullptr);
    ASSERT_EQ(ala->activeAction()->text().remove(QLatin1Char('&')), QString::fromUtf8(Kohta));
    QTest::keyClick(ala, Qt::Key_Return);
    Application->ProcessMessages();
    FEditori->GridPopUp->CloseMenu();
  }
};

// The program-wide font reaches the editor and its controls.
TEST_F(TulEditRuutuTest, TheProgramWideFontReachesTheEditor) {
  struct TPalauta {
    QString Nimi = DefaultFontName();
    int Koko = DefaultFontSize();
    ~TPalauta() { SetDefaultFont(Nimi, Koko); }
  } palauta;
  SetDefaultFont(QStringLiteral("DejaVu Serif"), 11);
  Editori();
  for (TControl* c : std::initializer_list<TControl*>{FEditori, FEditori->AddTaulukko}) {
    EXPECT_EQ(c->Font()->Name(), QStringLiteral("DejaVu Serif")) << c->Name().toStdString();
    EXPECT_EQ(c->Font()->Size(), 11) << c->Name().toStdString();
  }
}

TEST_F(TulEditRuutuTest, GridsAreDrawnOnlyWithAButtonDownAndSpecialKindsOnlyOnce) {
  Editori();
  // No button down: a drag draws nothing.
  SendMouseDown(FEditori->Pohja, mbLeft, {ssLeft}, 100, 100);
  SendMouseUp(FEditori->Pohja, mbLeft, {}, 300, 200);
  EXPECT_TRUE(Doc()->Grids().empty());
  EXPECT_EQ(FEditori->AddSuorTaulukko->Caption(), QStringLiteral("Suoritukset"));
  EXPECT_EQ(FEditori->AddPoloTaulukko->Caption(), QStringLiteral("Tuntimerkinnät"));
  ASSERT_TRUE(FEditori->AddSuorTaulukko->Enabled());
  TTulEditGrid* suor = Piirra(FEditori->AddSuorTaulukko, 300, 200, 100, 400);
  EXPECT_NE(dynamic_cast<TTulSuoritusGrid*>(suor), nullptr);
  EXPECT_EQ(suor->BoundsRect(), TRect(100, 200, 300, 400)) << "dragged up and left";
  EXPECT_FALSE(FEditori->AddSuorTaulukko->Enabled());
  EXPECT_TRUE(FEditori->AddPoloTaulukko->Enabled());

  // The curriculum register's button makes one curriculum-course grid.
  delete FEditori;
  FEditori = nullptr;
  Editori("Opsi");
  EXPECT_EQ(FEditori->AddSuorTaulukko->Caption(), QStringLiteral("Kurssit"));
  EXPECT_FALSE(FEditori->AddPoloTaulukko->Enabled());
  TTulEditGrid* kurssit = Piirra(FEditori->AddSuorTaulukko, 100, 200, 300, 300);
  EXPECT_NE(dynamic_cast<TTulOpsiKurssiGrid*>(kurssit), nullptr);
  EXPECT_FALSE(FEditori->AddSuorTaulukko->Enabled());
  // Removing it enables the button again; a header is never removed.
  // The table menu follows the chosen cell; cut, copy and paste stay
  // enabled and do nothing without one.
  const auto leike = [this] {
    return std::vector<bool>{FEditori->ClipCut->Enabled(), FEditori->ClipCopy->Enabled(), FEditori->ClipPaste->Enabled()};
  };
  EXPECT_FALSE(FEditori->TaulukkoMenu->Enabled());
  EXPECT_FALSE(FEditori->PoistaGrid->Enabled());
  EXPECT_EQ(leike(), std::vector<bool>(3, true));
  Valitse(kurssit, 0, 0);
  EXPECT_TRUE(FEditori->TaulukkoMenu->Enabled());
  EXPECT_TRUE(FEditori->PoistaGrid->Enabled());
  EXPECT_EQ(leike(), std::vector<bool>(3, true));
  FEditori->PoistaGridClick(nullptr);
  EXPECT_TRUE(Doc()->Grids().empty());
  EXPECT_TRUE(FEditori->AddSuorTaulukko->Enabled());
  EXPECT_FALSE(FEditori->TaulukkoMenu->Enabled());
  EXPECT_FALSE(FEditori->PoistaGrid->Enabled());
  EXPECT_EQ(leike(), std::vector<bool>(3, true));
  Valitse(Doc()->GetHeader(0), 0, 0);
  FEditori->PoistaGridClick(nullptr);
  EXPECT_NE(Doc()->GetHeader(0), nullptr);
}

TEST_F(TulEditRuutuTest, HeaderPagesShareThePreviousPagesHeaderOnRequest) {
  Editori();
  THeaderGrid* eka = Doc()->GetHeader(0);
  THeaderGrid* vali = Doc()->GetHeader(1);
  EXPECT_FALSE(FEditori->SameHeader->Visible()) << "the first page has no previous page";
  EXPECT_TRUE(eka->Visible());
  FEditori->YlaTabi->SetTabIndex(1);
  FEditori->YlaTabiChange(nullptr);
  EXPECT_TRUE(FEditori->SameHeader->Visible());
  EXPECT_FALSE(FEditori->SameHeader->Checked());
  EXPECT_EQ(FEditori->AlaTabi->TabIndex(), 1) << "the footer tab follows";
  EXPECT_TRUE(vali->Visible());
  EXPECT_FALSE(eka->Visible());
  // Checked: the middle pages use the first page's header.
  FEditori->SameHeader->SetChecked(true);
  EXPECT_TRUE(Doc()->ClonedHeader(1));
  EXPECT_EQ(Doc()->GetHeader(1), eka);
  EXPECT_TRUE(eka->Visible());
  // No header on the middle pages: the shared grid goes out of use.
  FEditori->NoHeader->SetChecked(true);
  EXPECT_FALSE(eka->Visible());
  EXPECT_FALSE(eka->InUse());
  FEditori->NoHeader->SetChecked(false);
  // Unchecked again: a header of its own with the first page's bounds.
  FEditori->SameHeader->SetChecked(false);
  ASSERT_FALSE(Doc()->ClonedHeader(1));
  EXPECT_NE(Doc()->GetHeader(1), eka);
  EXPECT_EQ(Doc()->GetHeader(1)->BoundsRect(), eka->BoundsRect());
}

TEST_F(TulEditRuutuTest, FontsBordersAndRowsChangeAsTheMenusSay) {
  Editori();
  TTulEditGrid* g = Taulu();
  TTulEditCell* a = Valitse(g, 0, 0);
  FEditori->MaarPaneeli()->Teksti()->SetText(QStringLiteral("a"));
  TTulEditCell* b = Valitse(g, 1, 1);
  FEditori->MaarPaneeli()->Teksti()->SetText(QStringLiteral("b"));
  b->Font()->SetSize(16);
  a->Font()->SetName(QStringLiteral("Courier New"));
  a->Font()->SetSize(8);
  a->SetBorderBits(SoluReunaYla | SoluReunaAla);
  Valitse(g, 0, 0);
  FEditori->UpdateFontMnuClick(nullptr);
  EXPECT_EQ(b->Font()->Name(), QStringLiteral("Courier New"));
  EXPECT_EQ(b->Font()->Size(), 16) << "only the typeface is copied";
  FEditori->UpdateBordersGridMnuClick(FEditori->UpdateBordersRowMnu);
  EXPECT_EQ(g->EditCell(0, 3)->BorderBits(), SoluReunaYla | SoluReunaAla);
  EXPECT_EQ(b->BorderBits(), 0) << "another row";
  // A row added after the cell's, then the cell's own row removed: the
  // empty new row takes its place.
  const int rivit = g->RowCount();
  FEditori->LisaaRiviClick(nullptr);
  EXPECT_EQ(g->RowCount(), rivit + 1);
  FEditori->PoistaRiviClick(nullptr);
  EXPECT_EQ(FEditori->MaarPaneeli()->Cell(), nullptr);
  EXPECT_NE(g->EditCell(0, 0)->GetText(), QStringLiteral("a"));
  EXPECT_FALSE(FEditori->TaulukkoMenu->Enabled());
}

TEST_F(TulEditRuutuTest, AFooterResizesOnlyAtItsTopEdgeAndHintsCutLongTexts) {
  Editori();
  THeaderGrid* ala = Doc()->GetFooter(0);
  const int w = ala->Width(), h = ala->Height();
  struct Tapaus {
    const char* Nimi;
    int X, Y;
    bool Venyy;
  };
  // Points away from the grid's own row and column borders.
  for (const Tapaus& t : {Tapaus{"top", w / 2 + 7, 1, true}, Tapaus{"bottom", w / 2 + 7, h - 2, false},
                          Tapaus{"left", 1, 30, false}, Tapaus{"right", w - 2, 30, false}}) {
    SCOPED_TRACE(t.Nimi);
    SendMouseMove(ala, {}, t.X, t.Y);
    EXPECT_EQ(FEditori->ControlMover()->Siirto() != 0, t.Venyy);
    EXPECT_EQ(ala->Cursor() == crSizeNS, t.Venyy);
  }
  // Dragged at the top edge, the footer grows upwards.
  const TRect ennen = ala->BoundsRect();
  SendMouseMove(ala, {}, w / 2, 1);
  SendMouseDown(ala, mbLeft, {ssLeft}, w / 2, 1);
  SendMouseMove(ala, {ssLeft}, w / 2, -20);
  SendMouseUp(ala, mbLeft, {}, w / 2, -20);
  EXPECT_EQ(ala->Top(), ennen.Top - 20);
  EXPECT_EQ(ala->BoundsRect().Bottom, ennen.Bottom);

  TTulEditGrid* g = Taulu();
  TTulEditCell* c = Valitse(g, 0, 0);
  const QString pitka(101, QLatin1Char('x'));
  FEditori->MaarPaneeli()->Teksti()->SetText(pitka);
  EXPECT_EQ(FEditori->SolunVihje(c), QStringLiteral("Tekstisolu: ") + QString(100, QLatin1Char('x')) + QStringLiteral("..."));
  SendMouseMove(g, {}, c->Left() + 2, c->Top() + 2);
  EXPECT_EQ(g->Hint(), FEditori->SolunVihje(c));
  EXPECT_TRUE(FEditori->SolunVihje(g->EditCell(3, 3)).isEmpty());
  // Only the text is cut: a long condition shows whole.
  const QString ehto = QStringLiteral("K2=\"") + QString(110, QLatin1Char('e')) + QStringLiteral("\"");
  c->Content()->SetEhtoText(ehto);
  EXPECT_TRUE(FEditori->SolunVihje(c).startsWith(QStringLiteral("Ehto: ") + ehto + QStringLiteral("\r\n")))
      << FEditori->SolunVihje(c).toStdString();
}

TEST_F(TulEditRuutuTest, TheCellSizeToolSetsSizesTypedOrStepped) {
  Editori();
  TTulEditGrid* g = Taulu();
  TTulEditCell* c = Valitse(g, 1, 1);
  FEditori->GridSoluPropPopUpClick(nullptr);
  TSoluToolForm* t = FEditori->ToolForm();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->SoluFrame->Caption(), QStringLiteral("Solu: 1,1"));
  struct Tapaus {
    const char* Kork;
    const char* Lev;
    int Korkeus, Leveys;
  };
  for (const Tapaus& k : {Tapaus{"3", "40", 5, 40}, Tapaus{"abc", "x", 20, 80}, Tapaus{"12000", "30", 9999, 30}}) {
    SCOPED_TRACE(k.Kork);
    t->Kork->SetText(QString::fromLatin1(k.Kork));
    t->Lev->SetText(QString::fromLatin1(k.Lev));
    t->Kork->OnExit(t->Kork);
    EXPECT_EQ(g->GetRowHeight(1), k.Korkeus);
    EXPECT_EQ(g->GetColWidth(1), k.Leveys);
  }
  t->Kork->SetText(QStringLiteral("20"));
  t->Kork->OnExit(t->Kork);
  // Held for a second: six ticks of the timer, then the click on release.
  SendMouseDown(t->KorkMore, mbLeft, {ssLeft}, 3, 3);
  EXPECT_TRUE(t->Timer1->Enabled());
  for (int i = 0; i < 1000 / 150; ++i) t->Timer1->OnTimer(t->Timer1);
  SendMouseUp(t->KorkMore, mbLeft, {}, 3, 3);
  EXPECT_FALSE(t->Timer1->Enabled());
  EXPECT_EQ(g->GetRowHeight(1), 27);
  EXPECT_EQ(t->Kork->Text(), QStringLiteral("27"));
  // It follows the chosen cell and goes with the cell's row.
  Valitse(g, 2, 0);
  EXPECT_EQ(t->SoluFrame->Caption(), QStringLiteral("Solu: 0,2"));
  (void)c;
  FEditori->PoistaRiviClick(nullptr);
  EXPECT_EQ(FEditori->ToolForm(), nullptr);
  Application->ProcessMessages();
}

TEST_F(TulEditRuutuTest, GridPropertiesFollowTheKindOfGridAndKeepPictureShapes) {
  Editori();
  TTulEditGrid* g = Taulu();
  {
    TGridPropForm f(FEditori);
    f.SetGrid(Doc()->GetHeader(0));
    EXPECT_FALSE(f.Luettelo->Enabled());
    EXPECT_FALSE(f.KokoOpsiChk->Enabled());
    EXPECT_TRUE(f.KuvaFrame->Enabled()) << "the demo has its pictures";
  }
  TGridPropForm f(FEditori);
  f.SetGrid(g);
  EXPECT_TRUE(f.Luettelo->Enabled());
  EXPECT_FALSE(f.VarjostusChk->Enabled());
  f.Luettelo->SetChecked(true);
  EXPECT_TRUE(f.VarjostusChk->Enabled());
  f.VarjostusChk->SetChecked(true);
  f.KokoOpsiChk->SetChecked(true);
  f.MarginaaliEdit()->WriteText(QStringLiteral("4"));
  // The person's own picture: its shape kept when the width changes.
  f.SetOmaKuvaEnabled(true);
  VastaaValinta(QStringLiteral("Valitse lisättävä kuva"), [](TPickOne& p) {
    p.ValLista()->Rivi()->SetText(QStringLiteral("Henkilön oma kuva"));
  });
  f.LisaaBtnClick(nullptr);
  ASSERT_EQ(g->Kuvat().size(), 1u);
  EXPECT_EQ(g->Kuvat()[0]->ImageName, HenkiloKuvanNimi);
  EXPECT_EQ(f.KuvatLst->Items()->Strings(0), QStringLiteral("Henkilön oma kuva"));
  EXPECT_TRUE(f.PoistaBtn->Enabled());
  f.Lev->SetText(QStringLiteral("65"));
  f.SiirraKuva(f.Lev);
  EXPECT_EQ(f.Kork->Text(), QStringLiteral("70"));
  EXPECT_EQ(g->Kuvat()[0]->ImageRect, TRect(0, 0, 65, 70));
  f.Lev->SetText(QString());
  f.Kork->SetText(QStringLiteral("0"));
  f.SiirraKuva(f.Kork);
  EXPECT_EQ(g->Kuvat()[0]->ImageRect, TRect(0, 0, 65, 70)) << "no size leaves it";
  f.OkClick(nullptr);
  EXPECT_TRUE(g->Luettelo());
  EXPECT_TRUE(g->Varjostus());
  EXPECT_FALSE(g->KokoOpsi()) << "a plain grid has no curriculum";
  EXPECT_EQ(g->DefaultMargin(), 4);
}

TEST_F(TulEditRuutuTest, WithoutAPictureRegisterThePictureGroupIsDisabled) {
  Editori();
  TTulEditGrid* g = Taulu();
  // A register list without the picture register.
  TClientKannat ilmanKuvia;
  struct TPalautus {
    TClientKannat* Vanha;
    ~TPalautus() { SetClientKannat(Vanha); }
  } palautus{ClientKannat()};
  SetClientKannat(&ilmanKuvia);
  TGridPropForm f(FEditori);
  f.SetGrid(g);
  EXPECT_FALSE(f.KuvaFrame->Enabled());
  EXPECT_FALSE(f.LisaaBtn->Enabled());
  EXPECT_FALSE(f.KuvatLst->Enabled());
}

TEST_F(TulEditRuutuTest, CellsCopiedAndPastedAsDefinitionLines) {
  TLeikepoytaTalteen talteen;
  Editori();
  TTulEditGrid* g = Taulu();
  for (int r = 0; r < 2; ++r)
    for (int s = 0; s < 3; ++s) {
      Valitse(g, r, s);
      FEditori->MaarPaneeli()->Teksti()->SetText(QStringLiteral("%1%2").arg(r).arg(s));
    }
  // A 2 x 3 block copied from a selection.
  g->SelectRegion(g->EditCell(0, 0), g->EditCell(1, 2));
  FEditori->SoluValittu(g->EditCell(1, 2));
  FEditori->ClipCopyCutClick(FEditori->ClipCopy);
  const QString teksti = Clipboard()->AsText();
  EXPECT_TRUE(teksti.startsWith(QStringLiteral("OppHenk\r\n  Cell 0,0\r\n"))) << teksti.toStdString();
  EXPECT_TRUE(teksti.contains(QStringLiteral("  Cell 1,2\r\n")));

  // Onto a 1 x 3 selection lower down: the rows are noted and asked, then
  // two rows are filled from the selection's top row.
  g->SelectRegion(g->EditCell(3, 0), g->EditCell(3, 2));
  FEditori->SoluValittu(g->EditCell(3, 0));
  QString kysytty;
  VastaaKysymys(QStringLiteral("Haluatko jatkaa?"), true, &kysytty);
  FEditori->ClipPasteClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_TRUE(kysytty.contains(QStringLiteral("Valitun alueen rivimäärä (1) on pienempi kuin leikepöydällä (2).")));
  EXPECT_EQ(g->EditCell(3, 0)->GetText(), QStringLiteral("00"));
  EXPECT_EQ(g->EditCell(4, 2)->GetText(), QStringLiteral("12"));

  // At the last row the block does not fit.
  g->ClearSelection();
  Valitse(g, g->RowCount() - 1, 0);
  VastaaKysymys(QStringLiteral("Liittäminen ei onnistu!"), true, &kysytty);
  FEditori->ClipPasteClick(nullptr);
  EXPECT_TRUE(Script.Done()) << Script.Report().toStdString();
  EXPECT_EQ(kysytty.trimmed(), QStringLiteral("Leikepöydän sisältö ei mahdu taulukkoon."));
  EXPECT_TRUE(g->EditCell(g->RowCount() - 1, 0)->GetText().isEmpty());

  // Another kind of grid ignores the text; reading stops at an empty line.
  TTulEditGrid* suor = Piirra(FEditori->AddSuorTaulukko, 100, 400, 400, 500);
  Valitse(suor, 0, 0);
  FEditori->ClipPasteClick(nullptr);
  EXPECT_TRUE(suor->EditCell(0, 0)->GetText().isEmpty());
  Clipboard()->SetAsText(QStringLiteral("OppHenk\r\n  Cell 5,5\r\n    Text \"yksi\"\r\n\r\n    Text \"kaksi\"\r\n"));
  TTulEditCell* kohde = Valitse(g, 6, 4);
  FEditori->ClipPasteClick(nullptr);
  EXPECT_EQ(kohde->GetText(), QStringLiteral("yksi"));
  EXPECT_EQ(FEditori->MaarPaneeli()->Cell(), kohde);

  // Cut clears every selected cell.
  g->SelectRegion(g->EditCell(3, 0), g->EditCell(4, 2));
  FEditori->SoluValittu(g->EditCell(3, 0));
  FEditori->ClipCopyCutClick(FEditori->ClipCut);
  for (int r = 3; r <= 4; ++r)
    for (int s = 0; s <= 2; ++s) EXPECT_TRUE(g->EditCell(r, s)->IsEmpty()) << r << "," << s;
  EXPECT_EQ(FEditori->MaarPaneeli()->Cell(), nullptr);
  EXPECT_TRUE(Clipboard()->AsText().contains(QStringLiteral("Text \"12\"")));
}

// Ctrl+C, Ctrl+X and Ctrl+V reach the clipboard commands also while no
// cell is chosen, and then do nothing; with a cell chosen Ctrl+C copies it.
TEST_F(TulEditRuutuTest, TheClipboardKeysDoNothingWithoutAChosenCell) {
  TLeikepoytaTalteen talteen;
  Editori();
  TTulEditGrid* g = Taulu();
  Valitse(g, 0, 0);
  FEditori->MaarPaneeli()->Teksti()->SetText(QStringLiteral("eka"));
  // Another header page lets the cell go.
  FEditori->YlaTabiChange(nullptr);
  ASSERT_EQ(FEditori->MaarPaneeli()->Cell(), nullptr);
  Clipboard()->SetAsText(QStringLiteral("OppHenk\r\n  Cell 0,0\r\n    Text \"toka\"\r\n"));
  // The keys as a person presses them, the window active.
  const auto paina = [this](char Kirjain) {
    FEditori->Widget()->activateWindow();
    Application->ProcessMessages();
    QTest::keyClick(FEditori->Widget(), Kirjain, Qt::ControlModifier);
    Application->ProcessMessages();
  };
  bool leikattu = false;
  const TNotifyEvent leikkaa = FEditori->ClipCut->OnClick;
  FEditori->ClipCut->OnClick = [&](TObject* S) {
    leikattu = true;
    leikkaa(S);
  };
  for (char k : {'c', 'x', 'v'}) paina(k);
  EXPECT_TRUE(leikattu) << "the shortcut reached its command";
  EXPECT_EQ(Clipboard()->AsText(), QStringLiteral("OppHenk\r\n  Cell 0,0\r\n    Text \"toka\"\r\n"));
  EXPECT_EQ(g->EditCell(0, 0)->GetText(), QStringLiteral("eka"));
  EXPECT_EQ(FEditori->MaarPaneeli()->Cell(), nullptr);
  Valitse(g, 0, 0);
  paina('c');
  EXPECT_TRUE(Clipboard()->AsText().contains(QStringLiteral("Text \"eka\""))) << Clipboard()->AsText().toStdString();
}

// A right click on a cell of a grid with nothing chosen chooses that cell
// and opens the grid's menu under the pointer; its items act on that cell.
TEST_F(TulEditRuutuTest, ARightClickOnACellOpensTheGridMenu) {
  Editori();
  TTulEditGrid* g = Taulu();
  TTulEditCell* c = g->EditCell(1, 1);
  const QPoint kohta(c->Left() + 5, c->Top() + 5);
  QTest::mouseClick(g->Widget(), Qt::RightButton, Qt::NoModifier, kohta);
  Application->ProcessMessages();
  QMenu* valikko = FEditori->GridPopUp->OpenMenu();
  ASSERT_NE(valikko, nullptr);
  EXPECT_EQ(FEditori->MaarPaneeli()->Cell(), c);
  EXPECT_TRUE(FEditori->TaulukkoMenu->Enabled());
  QAction* lisaaRivi = nullptr;
  for (QAction* a : valikko->actions())
    if (a->text().remove(QLatin1Char('&')) == QStringLiteral("Lisää rivi")) lisaaRivi = a;
  ASSERT_NE(lisaaRivi, nullptr);
  const int rivit = g->RowCount();
  QTest::mouseClick(valikko, Qt::LeftButton, Qt::NoModifier, valikko->actionGeometry(lisaaRivi).center());
  Application->ProcessMessages();
  EXPECT_EQ(g->RowCount(), rivit + 1);
  FEditori->GridPopUp->CloseMenu();
}

// A right click on a line between two cells chooses no cell; the grid's
// menu still opens, and its table commands then do nothing: no cell size
// tool, no dialog, the grid as it was.
TEST_F(TulEditRuutuTest, TheGridMenuOpenedOnACellBorderDoesNothing) {
  Editori();
  TTulEditGrid* g = Taulu();
  const int rivit = g->RowCount(), sarakkeet = g->ColCount();
  const size_t taulut = Doc()->Grids().size();
  for (const char* teksti : {"Solun koko..", "Lisää rivi", "Lisää sarake", "Poista rivi", "Poista sarake",
                             "Poista taulukko", "Ominaisuudet...", "Solun fontti koko taulukkoon"}) {
    SCOPED_TRACE(teksti);
    TTulEditCell* c = g->EditCell(1, 1);
    // On the border of columns 0 and 1, in the middle of row 1.
    const QPoint viiva(c->Left(), c->Top() + g->GetRowHeight(1) / 2);
    QTest::mouseClick(g->Widget(), Qt::RightButton, Qt::NoModifier, viiva);
    Application->ProcessMessages();
    QMenu* valikko = FEditori->GridPopUp->OpenMenu();
    ASSERT_NE(valikko, nullptr);
    ASSERT_EQ(FEditori->MaarPaneeli()->Cell(), nullptr);
    QAction* kohta = MenunKohta(valikko, QString::fromUtf8(teksti));
    ASSERT_NE(kohta, nullptr);
    QTest::mouseClick(valikko, Qt::LeftButton, Qt::NoModifier, valikko->actionGeometry(kohta).center());
    Application->ProcessMessages();
    FEditori->GridPopUp->CloseMenu();
    EXPECT_EQ(FEditori->ToolForm(), nullptr);
    EXPECT_EQ(g->RowCount(), rivit);
    EXPECT_EQ(g->ColCount(), sarakkeet);
    EXPECT_EQ(Doc()->Grids().size(), taulut);
  }
}

// "Kopioi solun reunaviivat..." from the grid menu, as a person picks it:
// the chosen cell's borders go over its row, its column or the whole grid,
// up to the grid's last row and column, which end at the grid's edge. A
// drawn grid keeps rows of its first size that start below its bottom;
// those lie outside it and keep their own borders.
TEST_F(TulEditRuutuTest, CopiedBordersReachTheLastRowAndColumnOfTheGrid) {
  Editori();
  struct Tapaus {
    const char* Kohta;
    int Alas;  // steps down the submenu from its first item
    bool Rivi, Sarake;  // the scope: the cell's row, its column, or neither for all
  };
  int y = 20;
  for (const Tapaus& t : {Tapaus{"koko riville", 0, true, false}, Tapaus{"koko sarakkeeseen", 1, false, true},
                          Tapaus{"koko taulukkoon", 2, false, false}}) {
    SCOPED_TRACE(t.Kohta);
    TTulEditGrid* g = Piirra(FEditori->AddTaulukko, 100, y, 500, y + 100);
    y += 150;
    ASSERT_NE(g, nullptr);
    int viimRivi = 0;
    while (viimRivi + 1 < g->RowCount() && g->RowTop(viimRivi + 1) < g->Height()) ++viimRivi;
    const int viimSarake = g->ColCount() - 1;
    ASSERT_EQ(g->RowTop(viimRivi) + g->GetRowHeight(viimRivi), g->Height()) << "the last row ends at the edge";
    ASSERT_EQ(g->ColLeft(viimSarake) + g->GetColWidth(viimSarake), g->Width()) << "the last column too";
    ASSERT_GT(g->RowCount(), viimRivi + 1) << "rows below the grid";
    // The cell in the last row (row scope) or the last column (column scope).
    TTulEditCell* c = g->EditCell(t.Sarake ? 1 : viimRivi, t.Sarake ? viimSarake : 1);
    c->SetBorderBits(SoluReunaYla | SoluReunaVasen);
    KopioiReunat(g, c, t.Alas, t.Kohta);
    if (HasFatalFailure()) return;
    for (int r = 0; r < g->RowCount(); ++r)
      for (int s = 0; s <= viimSarake; ++s) {
        const bool alueella = r <= viimRivi && (t.Rivi ? r == viimRivi : t.Sarake ? s == viimSarake : true);
        EXPECT_EQ(g->EditCell(r, s)->BorderBits(), alueella ? (SoluReunaYla | SoluReunaVasen) : 0)
            << "cell " << r << "," << s;
      }
  }
}

// A grid that runs past the page's bottom: the whole-grid copy gives the
// borders to the rows on the page and leaves those below it as they were.
TEST_F(TulEditRuutuTest, CopiedBordersStopAtThePagesBottom) {
  Editori();
  TTulEditGrid* g = Taulu();
  TTulEditCell* c = g->EditCell(0, 0);
  const int sivu = c->Prt2ScrPix(MittaavaTulostin()->PageHeight()) - g->Top();
  g->SetHeight(sivu + 100);
  Application->ProcessMessages();
  ASSERT_GT(g->RowTop(g->RowCount() - 1), sivu) << "rows below the page";
  c->SetBorderBits(SoluReunaAla);
  KopioiReunat(g, c, 2, "koko taulukkoon");
  if (HasFatalFailure()) return;
  int paalla = 0;
  for (int r = 0; r < g->RowCount(); ++r) {
    const bool sivulla = g->RowTop(r) + g->GetRowHeight(r) <= sivu;
    paalla += sivulla;
    for (int s = 0; s < g->ColCount(); ++s)
      EXPECT_EQ(g->EditCell(r, s)->BorderBits(), sivulla ? SoluReunaAla : 0) << "cell " << r << "," << s;
  }
  EXPECT_GT(paalla, 1);
}

// A left click on a text cell: its text is ready to type into, the memo
// of the property panel has the focus.
TEST_F(TulEditRuutuTest, AClickOnATextCellGivesItsMemoTheFocus) {
  Editori();
  TTulEditGrid* g = Taulu();
  TTulEditCell* c = g->EditCell(1, 1);
  QApplication::setActiveWindow(FEditori->Widget()->window());
  Application->ProcessMessages();
  QTest::mouseClick(g->Widget(), Qt::LeftButton, Qt::NoModifier, QPoint(c->Left() + 5, c->Top() + 5));
  Application->ProcessMessages();
  ASSERT_EQ(FEditori->MaarPaneeli()->Cell(), c);
  EXPECT_TRUE(FEditori->MaarPaneeli()->Teksti()->Focused());
}

// The editor is shown modally; the cell size tool beside it still takes
// the clicks of its buttons and the keys of its edits.
TEST_F(TulEditRuutuTest, TheCellSizeToolTakesInputBesideTheModalEditor) {
  FEditori = new TTulEditRuutu(nullptr);
  FEditori->SetKanta(Kanta());
  int korkeus = 0;
  int leveys = 0;
  Script.ExpectModal(QStringLiteral("Tulostuseditori"), [&](TCustomForm&) {
    TTulEditGrid* g = Taulu();
    if (!g) return static_cast<int>(mrCancel);
    Valitse(g, 1, 1);
    FEditori->GridSoluPropPopUp->Click();
    TSoluToolForm* t = FEditori->ToolForm();
    if (!t) return static_cast<int>(mrCancel);
    Application->ProcessMessages();
    const int ennen = g->GetRowHeight(1);
    QWidget* nappi = t->KorkMore->Widget();
    QTest::mouseClick(nappi->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      nappi->mapTo(nappi->window(), nappi->rect().center()));
    Application->ProcessMessages();
    korkeus = g->GetRowHeight(1) - ennen;
    QWidget* lev = t->Lev->Widget();
    QTest::mouseClick(lev->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      lev->mapTo(lev->window(), lev->rect().center()));
    t->Lev->SetText(QString());
    for (char merkki : {'4', '4'}) QTest::keyClick(lev->window()->windowHandle(), merkki);
    QTest::keyClick(lev->window()->windowHandle(), Qt::Key_Return);
    Application->ProcessMessages();
    leveys = g->GetColWidth(1);
    return static_cast<int>(mrOk);
  });
  FEditori->ShowModal();
  EXPECT_EQ(korkeus, 1) << "a click on the step button";
  EXPECT_EQ(leveys, 44) << "a width typed and Enter";
}

// A grid drawn by the mouse as a person drags it: the band shows on the
// page where the mouse is, a band drawn back erases its old frame, and the
// release makes the grid where the band was, the band gone around it.
TEST_F(TulEditRuutuTest, TheBandShowsWhileAGridIsDrawn) {
  Editori();
  FEditori->SetBounds(0, 0, 1016, 714);
  FEditori->TulScroll->VertScrollBar()->SetPosition(0);
  Application->ProcessMessages();
  QWidget* w = FEditori->Pohja->Widget();
  QWindow* ikkuna = realinput::WindowOf(w);
  const auto kohta = [w](int X, int Y) { return realinput::InWindow(w, QPoint(X, Y)); };
  const auto ruutu = [w] { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const auto erot = KehysErot;
  FEditori->AddTaulukko->SetDown(true);
  const QImage ennen = ruutu();
  QTest::mouseMove(ikkuna, kohta(100, 200));
  QTest::mousePress(ikkuna, Qt::LeftButton, {}, kohta(100, 200));
  QTest::mouseMove(ikkuna, kohta(300, 250));
  QTest::mouseMove(ikkuna, kohta(500, 300));
  const QImage nyt = ruutu();
  nyt.save(testsupport::RenderPath(QStringLiteral("TulEditNauha.png")));
  const TRect iso(100, 200, 500, 300);
  EXPECT_GT(erot(ennen, nyt, iso), (2 * (iso.Width() + iso.Height()) - 4) / 3);
  EXPECT_EQ(erot(ennen, nyt, TRect(102, 202, 498, 298)), 0) << "only the frame is drawn";
  // Back to a smaller band: the larger one's right and bottom are gone.
  QTest::mouseMove(ikkuna, kohta(300, 250));
  const QImage pieni = ruutu();
  const TRect r(100, 200, 300, 250);
  EXPECT_GT(erot(ennen, pieni, r), (2 * (r.Width() + r.Height()) - 4) / 3);
  EXPECT_EQ(erot(ennen, pieni, TRect(310, 200, 500, 300)), 0);
  EXPECT_EQ(erot(ennen, pieni, TRect(100, 260, 500, 300)), 0);
  QTest::mouseRelease(ikkuna, Qt::LeftButton, {}, kohta(300, 250));
  ASSERT_EQ(Doc()->Grids().size(), 1u);
  TTulEditGrid* g = Doc()->Grids().back();
  EXPECT_EQ(g->BoundsRect(), r);
  EXPECT_TRUE(g->Visible());
  EXPECT_FALSE(FEditori->AddTaulukko->Down());
  // Around the new grid the page is as before.
  const QImage jalkeen = ruutu();
  EXPECT_EQ(erot(ennen, jalkeen, TRect(r.Left - 1, r.Top - 1, r.Right + 1, r.Bottom + 1)), 0);
}

// A notch of the wheel over the page moves it by the wheel's own delta,
// also when the wheel comes to the page's scroll box.
TEST_F(TulEditRuutuTest, AWheelNotchOverThePageMovesItByItsDelta) {
  Editori();
  FEditori->SetBounds(0, 0, 1016, 714);
  Application->ProcessMessages();
  TControlScrollBar* palkki = FEditori->TulScroll->VertScrollBar();
  palkki->SetPosition(0);
  QWidget* sivu = FEditori->Pohja->Widget();
  const QPoint kohta(200, 300);
  auto rulla = [&](int Delta) {
    QWheelEvent e(QPointF(kohta), QPointF(sivu->mapToGlobal(kohta)), QPoint(), QPoint(0, Delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(sivu, &e);
    Application->ProcessMessages();
  };
  rulla(-120);
  EXPECT_EQ(palkki->Position(), 120);
  rulla(-120);
  EXPECT_EQ(palkki->Position(), 240);
  rulla(120);
  EXPECT_EQ(palkki->Position(), 120);
  // The program sends a wheel to the scroll box under the mouse.
  SendMouseWheel(FEditori->TulScroll, -120, {}, 200, 300);
  Application->ProcessMessages();
  EXPECT_EQ(palkki->Position(), 240);
}

// The editor as a person sees it: the page, two grids, the panel at the
// right edge.
TEST_F(TulEditRuutuTest, TheEditorDrawnWithTwoGrids) {
  Editori();
  FEditori->SetBounds(0, 0, 1016, 714);
  TTulEditGrid* g = Taulu();
  TTulEditGrid* suor = Piirra(FEditori->AddSuorTaulukko, 100, 350, 500, 450);
  Valitse(g, 0, 0);
  FEditori->MaarPaneeli()->Teksti()->SetText(QStringLiteral("Nimi"));
  Application->ProcessMessages();
  TBitmap kuva;
  FEditori->PaintTo(kuva);
  kuva.SaveToFile(testsupport::RenderPath(QStringLiteral("TulEditRuutu.png")));
  const TRect paneeli = FEditori->MaarPaneeli()->BoundsRect();
  EXPECT_TRUE(FEditori->MaarPaneeli()->Visible());
  EXPECT_EQ(paneeli.Left, FEditori->AddGroup->Left());
  EXPECT_EQ(paneeli.Top, FEditori->AddGroup->Top() + FEditori->AddGroup->Height() + 2);
  EXPECT_EQ(paneeli.Width(), FEditori->AddGroup->Width());
  EXPECT_EQ(FEditori->YlaTabi->Width(), FEditori->Width() - 285);
  EXPECT_EQ(FEditori->Pohja->Width(), Doc()->CountPaperWidth());
  // The page is white beside the grids, the study-record grid yellow.
  const TPoint pohja = FEditori->Pohja->ClientToParent(TPoint(0, 0), FEditori);
  EXPECT_EQ(kuva.Pixel(pohja.X + 50, pohja.Y + 150), clWhite);
  EXPECT_EQ(kuva.Pixel(pohja.X + suor->Left() + 30, pohja.Y + suor->Top() + 30), ColorToRGB(suor->Color()));
  EXPECT_NE(ColorToRGB(suor->Color()), ColorToRGB(g->Color()));
  EXPECT_EQ(kuva.Pixel(pohja.X + g->Left() + 200, pohja.Y + g->Top() + 50), ColorToRGB(g->Color()));
}

}  // namespace
}  // namespace tuledittest
