// The grade-book page's controls, its layout on every resize, the column
// fitting and scrolling, and the grade-distribution chart.
#include <algorithm>
#include <cmath>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/enhctrls.h"
#include "controls/skctrls.h"
#include "controls/skctrlsCheck.h"
#include "platform/Buttons.h"
#include "platform/ClipboardMessage.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Grids.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "record/ArvCacheBase.h"
#include "registry/cardeditor/henkedit.h"
#include "registry/gradescreens/pkpohja.h"

namespace {

// Appends one item to Isa, which also owns it. Teksti above 0 picks a translated caption with
// Oletus as the fallback; with 0 Oletus is used as it stands, which is how PkViiva gets its "-"
// and how two items of the row menu start out blank.
TMenuItem* PkKohta(TMenuItem* Isa, int32_t Teksti, const QString& Oletus, TNotifyEvent Klikkaus) {
  auto* m = new TMenuItem(Isa);
  m->SetCaption(Teksti > 0 ? LocText(Teksti, Oletus) : Oletus);
  m->OnClick = std::move(Klikkaus);
  Isa->Add(m);
  return m;
}

void PkViiva(TMenuItem* Isa) { PkKohta(Isa, 0, QStringLiteral("-"), nullptr); }

// Auto-sizing is turned off before the bounds are set, so the box keeps its given size whatever
// text it is later given.
TStaticText* PkStaattinen(TWinControl* Isa, int Left, int Top, int Width, int Height) {
  auto* t = new TStaticText(Isa);
  t->SetParent(Isa);
  t->SetAutoSize(false);
  t->SetBounds(Left, Top, Width, Height);
  t->SetAlignment(taCenter);
  t->SetBorderStyle(sbsSunken);
  return t;
}

}  // namespace

// ---------------------------------------------------------------------------
// Building

void TPkPohja::Init() { LuoKontrollit(); }

// FGrid doubles as the "already built" mark, so a second Init adds nothing. ResizeControls comes
// last because it moves the memo, the list panel's buttons and the chart without testing that they
// exist.
void TPkPohja::LuoKontrollit() {
  if (FGrid) return;
  ListaPnl = new TPanel(this);
  ListaPnl->SetName(QStringLiteral("ListaPnl"));
  ListaPnl->SetParent(this);
  ListaPnl->SetCaption(QString());
  ListaPnl->SetAlign(alRight);
  ListaPnl->SetWidth(ScaleByDpi(145));
  FListaSplitter = new TSplitter(this);
  FListaSplitter->SetParent(this);
  FListaSplitter->SetAlign(alRight);
  FListaSplitter->SetWidth(ScaleByDpi(3));
  FListaSplitter->SetBeveled(true);
  // The same 145 as the list panel's starting width. ResizeControls reads it back as the panel's
  // lower limit, so dragging and resizing share one minimum.
  FListaSplitter->SetMinSize(ScaleByDpi(145));
  // Both controls are aligned right, and their order follows their left edges. Placing the
  // splitter just left of the panel docks it between the list and the grade area.
  FListaSplitter->SetLeft(ListaPnl->Left() - FListaSplitter->Width());
  // Dragging the splitter changes the grid's width but not the page's, so fitting the columns
  // again is enough.
  FListaSplitter->OnMoved = [this](TObject*) { SarakeAsettelu(); };
  ArviointiPnl = new TPanel(this);
  ArviointiPnl->SetName(QStringLiteral("ArviointiPnl"));
  ArviointiPnl->SetParent(this);
  ArviointiPnl->SetCaption(QString());
  ArviointiPnl->SetBevelOuter(bvNone);
  ArviointiPnl->SetWidth(ScaleByDpi(300));
  ArviointiPnl->Constraints().SetMinWidth(ScaleByDpi(50));
  ArviointiPnl->SetAlign(alClient);

  FGrid = new TStringGrid(this);
  FGrid->SetName(QStringLiteral("PkGrid"));
  FGrid->SetParent(ArviointiPnl);
  FGrid->SetBounds(ScaleByDpi(2), 0, ArviointiPnl->ClientWidth() - ScaleByDpi(4), ArviointiPnl->ClientHeight());
  FGrid->SetScrollBars(ssVertical);
  FGrid->SetDefaultRowHeight(ScaleByDpi(18));
  // The row count goes first: a grid needs more rows than fixed rows, so the header row can be
  // fixed only once there are two.
  FGrid->SetRowCount(2);
  FGrid->SetFixedRows(1);
  // Cell painting is left wholly to GridDrawCell.
  FGrid->SetDefaultDrawing(false);
  // TColor holds blue, green, red from the high byte down, so 0xBCDEDE is a pale yellow and
  // 0xE0E0E0 a light grey.
  FGrid->SetFixedColor(SuorKantaMode() == gbOppSuor ? static_cast<TColor>(0xBCDEDE) : static_cast<TColor>(0xE0E0E0));
  FGrid->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FGrid->SetShowHint(true);
  // Options are changed in a local copy; the grid sees goColSizing only when the set is written
  // back.
  TGridOptions o = FGrid->Options();
  o.Include(goColSizing);
  FGrid->SetOptions(o);
  TaytaKiinteatSarakkeet();
  FGrid->OnSelectCell = [this](TObject* s, int c, int r, bool& voi) { GridSelectCell(s, c, r, voi); };
  FGrid->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    GridMouseDown(s, b, sh, x, y);
  };
  FGrid->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { GridMouseUp(s, b, sh, x, y); };
  FGrid->OnKeyPress = [this](TObject* s, QChar& k) { GridKeyPress(s, k); };
  FGrid->OnKeyUp = [this](TObject* s, TVirtualKey& k, TShiftState sh) { GridKeyUp(s, k, sh); };
  FGrid->OnEnter = [this](TObject* s) { GridEnter(s); };
  FGrid->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { GridMouseMove(s, sh, x, y); };
  FGrid->OnExit = [this](TObject* s) { GridExit(s); };
  FGrid->OnDrawCell = [this](TObject* s, int c, int r, const TRect& rc, TGridDrawState st) {
    GridDrawCell(s, c, r, rc, st);
  };
  // Only the sign of Delta is used: below zero scrolls down, otherwise up, one call per event
  // however large the turn.
  FGrid->OnMouseWheel = [this](TObject*, TShiftState, int Delta, TPoint, bool& Handled) {
    Handled = Delta < 0 ? GridMouseWheelDown() : GridMouseWheelUp();
  };
  // The grid's own menu never opens: the row menu comes from mouse-down.
  FGrid->OnContextPopup = [this](TObject* s, TPoint p, bool& Handled) { GridContextPopup(s, p, Handled); };
  FGrid->OnTopLeftChanged = [this](TObject* s) { GridTopLeftChanged(s); };

  // The four values are named by their hints, not by captions: the row
  // under the grid stays as narrow as its four boxes.
  const QString vihjeet[] = {LocText(5483, QStringLiteral("Opiskelijoiden lukumäärä")),
                             LocText(276, QStringLiteral("Keskiarvo")),
                             LocText(5482, QStringLiteral("Keskiarvo.Miehet")),
                             LocText(5481, QStringLiteral("Keskiarvo.Naiset"))};
  // Boxes 36 wide at a step of 37 leave a gap of one: before scaling they start at 2, 39, 76 and
  // 113. The top of 0 is a placeholder that ResizeControls replaces.
  for (int i = 0; i < 4; ++i) {
    FLkmKaInfot[i] = PkStaattinen(ArviointiPnl, ScaleByDpi(2 + 37 * i), 0, ScaleByDpi(36), ScaleByDpi(16));
    FLkmKaInfot[i]->SetHint(vihjeet[i]);
    FLkmKaInfot[i]->SetShowHint(true);
  }
  FScrll = new TScrollBar(this);
  FScrll->SetParent(ArviointiPnl);
  FScrll->SetKind(sbHorizontal);
  FScrll->SetHeight(ScaleByDpi(16));
  // Position, minimum and maximum are all 1 at first. Positions count from 1, where 1 is the first
  // column after the fixed ones; ScrllChange and GridTopLeftChanged convert to and from grid
  // columns on that basis.
  FScrll->SetParams(1, 1, 1);
  FScrll->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FScrll->OnChange = [this](TObject* s) { ScrllChange(s); };

  FSanlaMemo = new TQuorMemo(this);
  FSanlaMemo->SetName(QStringLiteral("SanlaMemo"));
  FSanlaMemo->SetParent(ArviointiPnl);
  FSanlaMemo->SetCaption(LocText(5501, QStringLiteral("Sanallinen arviointi")));
  FSanlaMemo->SetBounds(FGrid->Left(), 0, FGrid->Width(), FSanlaMemo->Height());
  FSanlaMemo->SetColor(clBtnFace);
  FSanlaMemo->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FSanlaMemo->SetVisible(false);
  FSanlaMemo->OnChange = [this](TObject* s) { TallennaSanla(s); };

  // Short of the panel's right edge: the size buttons sit there.
  FStLBoxText = PkStaattinen(ListaPnl, ScaleByDpi(2), ScaleByDpi(2), ScaleByDpi(102), ScaleByDpi(16));
  FStLBoxText->SetColor(static_cast<TColor>(0xE0E0E0));
  FStLBoxText->SetAnchors(TAnchors{akLeft, akTop, akRight});
  FValintaLista = new TNumListBox(this);
  FValintaLista->SetName(QStringLiteral("ValintaLista"));
  FValintaLista->SetParent(ListaPnl);
  FValintaLista->SetBounds(ScaleByDpi(2), ScaleByDpi(20), ListaPnl->ClientWidth() - ScaleByDpi(4), ScaleByDpi(135));
  FValintaLista->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
  FValintaLista->SetShowHint(true);
  FValintaLista->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ValintaListaMouseUp(s, b, sh, x, y);
  };
  FValintaLista->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    ValintaListaMouseDown(s, b, sh, x, y);
  };
  FValintaLista->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { ValintaListaMouseMove(s, sh, x, y); };
  FValintaLista->OnDblClick = [this](TObject* s) { ValintaListaDblClick(s); };
  FLisaaHakijalla = new TButton(this);
  FLisaaHakijalla->SetParent(ListaPnl);
  FLisaaHakijalla->SetCaption(LocText(5478, QStringLiteral("Hae lisättävät opiskelijat")));
  FLisaaHakijalla->SetBounds(FValintaLista->Left(), FValintaLista->Top() + FValintaLista->Height() + ScaleByDpi(2),
                             FValintaLista->Width(), ScaleByDpi(20));
  FLisaaHakijalla->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  FLisaaHakijalla->OnClick = [this](TObject* s) { HakijaClick(s); };
  FSanlaPankki = new TButton(this);
  FSanlaPankki->SetParent(ListaPnl);
  FSanlaPankki->SetCaption(LocText(5500, QStringLiteral("Avaa lausepankki")));
  // Shares its place with the chart below: before scaling the list ends at 155, the search button
  // takes 157 to 177, and both this button and the chart start at 179. That works while the button
  // is hidden; ResizeControls moves the chart down when it shows.
  FSanlaPankki->SetBounds(FLisaaHakijalla->Left(), FLisaaHakijalla->Top() + FLisaaHakijalla->Height() + ScaleByDpi(2),
                          FLisaaHakijalla->Width(), ScaleByDpi(20));
  FSanlaPankki->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  FSanlaPankki->SetVisible(false);
  FSanlaPankki->OnClick = [this](TObject* s) { SanlaPankkiClick(s); };
  FPaintBox = new TPaintBox(this);
  FPaintBox->SetParent(ListaPnl);
  FPaintBox->SetBounds(FLisaaHakijalla->Left(), FLisaaHakijalla->Top() + FLisaaHakijalla->Height() + ScaleByDpi(2),
                       FLisaaHakijalla->Width(), ScaleByDpi(105));
  FPaintBox->SetAnchors(TAnchors{akLeft, akRight, akBottom});
  FPaintBox->OnPaint = [this](TObject* s) { PaintBoxPaint(s); };
  LuoValikot();
  SetEnabled(true);
  ResizeControls();
}

// Builds both menus once and keeps the items in fields, so that their captions and state can be
// changed without searching the menu by position.
void TPkPohja::LuoValikot() {
  FPopMenu1 = new TPopupMenu(this);
  TMenuItem* m = FPopMenu1->Items();
  FPopSaadaNimenLeveys = PkKohta(m, 5474, QStringLiteral("Säädä 1. sarakkeen leveys"),
                                 [this](TObject* s) { SaadaNimenLeveysClick(s); });
  PkViiva(m);
  FPopMuutaOppLuettJarj = PkKohta(m, 5460, QStringLiteral("Järjestä opiskelijat..."),
                                  [this](TObject* s) { MuutaOppLuettJarjClick(s); });
  PkViiva(m);
  FPopLisaaHakijalla = PkKohta(m, 5475, QStringLiteral("Hae lisättävät opiskelijat..."),
                               [this](TObject* s) { HakijaClick(s); });
  FPopLisaaOppilas = PkKohta(m, 5477, QStringLiteral("Lisää opiskelija nimellä"), [this](TObject*) { MenuLisaaOpp(); });
  FPopLisaaNumerolla = PkKohta(m, 5476, QStringLiteral("Lisää opiskelija korttinumerolla"),
                               [this](TObject*) { MenuLisaaNumerollaOpp(); });
  FPopLisaaRyhma = PkKohta(m, 5502, QStringLiteral("Lisää opiskelijat Ryhmä/luokka-kentän mukaan"),
                           [this](TObject* s) { LisaaRyhmaClick(s); });
  PkViiva(m);
  FPopPoistaOppilas = PkKohta(m, 5498, QStringLiteral("Poista opiskelijoita ryhmästä..."),
                              [this](TObject* s) { PoistaOppilaitaClick(s); });
  PkViiva(m);
  // Has no click handler because it only opens the submenu that the next four items are added to.
  FPopMuokkaaOpp = PkKohta(m, 5454, QStringLiteral("Muuta opiskelijan"), nullptr);
  FPopKurssinTiedot = PkKohta(FPopMuokkaaOpp, 6169, QStringLiteral("kurssitietoja"),
                              [this](TObject* s) { KurssinTiedotClick(s); });
  FPopNaytto = PkKohta(FPopMuokkaaOpp, 6148, QStringLiteral("näyttöjä"), [this](TObject* s) { LinkkiKorttiClick(s); });
  // Three submenu items share LinkkiKorttiClick; the tags 1, 2 and 3 tell them apart.
  FPopNaytto->SetTag(1);
  FPopTOP = PkKohta(FPopMuokkaaOpp, 6147, QStringLiteral("työssäoppimista"), [this](TObject* s) { LinkkiKorttiClick(s); });
  FPopTOP->SetTag(2);
  FPopHyvLuku = PkKohta(FPopMuokkaaOpp, 8404, QStringLiteral("osaamisen tunnustamista"),
                       [this](TObject* s) { LinkkiKorttiClick(s); });
  FPopHyvLuku->SetTag(3);
  for (TMenuItem* i : {FPopKurssinTiedot, FPopNaytto, FPopTOP, FPopHyvLuku}) i->SetEnabled(false);
  FPopAvaaLisatiedot =
      PkKohta(m, 5919, QStringLiteral("Muokkaa sisältöä"), [this](TObject* s) { AvaaLisatiedotClick(s); });
  FPopAvaaLisatiedot->SetEnabled(false);
  FPopAvaaLisatiedot->SetVisible(false);
  PkViiva(m);
  FPopAvaaOppRek =
      PkKohta(m, 5450, QStringLiteral("Avaa opiskelijarekisterissä"), [this](TObject* s) { AvaaOppRekClick(s); });
  PkViiva(m);
  FPopTulOppSuor = PkKohta(m, 5449, QStringLiteral("Tulosta opiskelijalle..."),
                           [this](TObject* s) { TulostaOppilaalleClick(s); });
  PkViiva(m);
  FPopTyhjennaSarake = PkKohta(m, 0, QString(), [this](TObject* s) { TyhjennaSarakeClick(s); });
  PkViiva(m);
  FPopMuokkaaSanlaArv = PkKohta(m, 0, QString(), [this](TObject* s) { MuokkaaSanlaArvClick(s); });

  FPopMenu2 = new TPopupMenu(this);
  FPopLisaaKaikki =
      PkKohta(FPopMenu2->Items(), 5492, QStringLiteral("Lisää kaikki"), [this](TObject* s) { LisaaKaikkiClick(s); });
  FPopLisaaValitut =
      PkKohta(FPopMenu2->Items(), 1064, QStringLiteral("Lisää valitut"), [this](TObject* s) { LisaaValitutClick(s); });
  FPopMenu2->OnPopup = [this](TObject* s) { PopMenu2Popup(s); };
}

// ---------------------------------------------------------------------------
// Copy, cut and paste

void TPkPohja::GridContextPopup(TObject*, TPoint, bool& Handled) {
  // Whatever happens here, the grid's own menu never opens.
  Handled = true;
  // Grade columns get no clipboard menu, and neither does a grid without a current column. Handled
  // is already true here, so leaving early still keeps the default menu closed.
  if (!FNykSarake || dynamic_cast<TPkCustomArvSarake*>(FNykSarake) || !FGrid) return;
  // Built on first use and kept. The fields below are taken by index, so the order of kohdat must
  // stay copy, cut, paste.
  if (!FPopLeike) {
    FPopLeike = new TPopupMenu(this);
    TMenuItem* m = FPopLeike->Items();
    const std::pair<int32_t, const char*> kohdat[] = {{52, "Kopioi"}, {143, "Leikkaa"}, {106, "Liitä"}};
    for (const auto& [teksti, oletus] : kohdat) {
      TMenuItem* i = PkKohta(m, teksti, QString::fromUtf8(oletus), [this](TObject* s) { LeikeClick(s); });
      i->SetEnabled(false);
    }
    FPopKopioi = m->Items(0);
    FPopLeikkaa = m->Items(1);
    FPopLiita = m->Items(2);
  }
  // The commands act on the grid's current cell, not on the point that was clicked, so the state
  // is worked out from Col and Row.
  const int c = FGrid->Col(), r = FGrid->Row();
  const bool kirjoitettava = !FNykSarake->ReadOnly();
  // Copying needs a non-empty cell outside the fixed columns and the header row. Cutting adds the
  // demand that the column is writable. Pasting accepts an empty cell but needs text on the
  // clipboard and a row no lower than the last student.
  FPopKopioi->SetEnabled(FTaulukkoEnabled && c >= static_cast<int>(FFixedSarakkeet.size()) && r > 0 &&
                         !GridSolu(c, r).isEmpty());
  FPopLeikkaa->SetEnabled(FPopKopioi->Enabled() && kirjoitettava);
  FPopLiita->SetEnabled(FTaulukkoEnabled && kirjoitettava && r <= FOppLkm && ClipboardHasText());
  const TPoint hiiri = TMouse::Instance().CursorPos();
  FPopLeike->SetPopupComponent(FGrid);
  FPopLeike->Popup(hiiri.X + ScaleByDpi(10), hiiri.Y);
}

// The command goes to whichever control has the focus, so the text and selection there are what it
// works on. Without a focused control nothing is sent.
void TPkPohja::LeikeClick(TObject* Sender) {
  TWinControl* kohde = Screen->ActiveControl();
  if (!kohde || !Sender) return;
  // The card stays while the command runs, and is let go also when it fails.
  SetEstaVapautus(true);
  struct TLopuksi {
    TPkPohja* P;
    ~TLopuksi() { P->SetEstaVapautus(false); }
  } lopuksi{this};
  // Copying changes no text, so it leaves before the key handler that takes in the cell's new
  // content.
  if (Sender == FPopKopioi) {
    SendClipboardMessage(kohde, TClipboardMessage::Copy);
    return;
  }
  SendClipboardMessage(kohde, Sender == FPopLeikkaa ? TClipboardMessage::Cut : TClipboardMessage::Paste);
  // The cell's new text is taken as if typed.
  TVirtualKey k = 0;
  GridKeyUp(FGrid, k, {});
}

// ---------------------------------------------------------------------------
// Layout

void TPkPohja::Resize() {
  TCustomControl::Resize();
  // ResizeControls may set the page's own width, which leads back here. FAsettelee stops that
  // round from starting a second layout, and the FGrid test covers sizing before the controls
  // exist.
  if (FAsettelee || !FGrid) return;
  ResizeControls();
  TaytaGridi();
}

// Lays the page out from top to bottom: grid, the row of boxes with the scroll bar, then the memo
// when visible. The order matters, as the column fitting needs the final widths.
void TPkPohja::ResizeControls() {
  if (!FGrid || FAsettelee) return;
  FAsettelee = true;
  // Clears the flag on every way out, exceptions included; left set, it would block all later
  // layouts and scrolling.
  struct TValmis {
    bool& F;
    ~TValmis() { F = false; }
  } valmis{FAsettelee};
  // Enlarged, the page covers the window beside the card editor too.
  if (!Big() && FHenkEdit && FHenkEdit->Width() > 0 && FHenkEdit->Width() < Width()) {
    // The page is narrowed to the editor, and the list panel gets what the grade area and 3 pixels
    // leave over. With an editor of 600 and a grade area of 400 that is 197; if only 97 were left,
    // the splitter's minimum would win.
    SetWidth(FHenkEdit->Width());
    ListaPnl->SetWidth(std::max(FListaSplitter->MinSize(), FHenkEdit->Width() - ArviointiPnl->Width() - 3));
  }
  ListaPnl->SetAlign(alRight);
  // Keeps 20 for the row under the grid. With a height of 400 and no scaling the grid gets 380 and
  // the boxes start at 382; a visible memo 60 high makes that 320 and 322, with the memo at 339.
  // The floor of 0 covers a page too low for all this.
  int a = Height() - ScaleByDpi(20);
  if (FSanlaMemo->Visible()) a -= FSanlaMemo->Height();
  a = std::max(0, a);
  for (TStaticText* t : FLkmKaInfot) t->SetTop(a + ScaleByDpi(2));
  FScrll->SetTop(a + ScaleByDpi(2));
  FGrid->SetHeight(a);
  SarakeAsettelu();
  FSanlaMemo->SetTop(Height() - FSanlaMemo->Height() - 1);
  FSanlaMemo->Invalidate();
  // SarakeAsettelu returns before placing the bar when there are no columns or only fixed ones, so
  // it is placed here for those cases too.
  SijoitaVierityspalkki();
  // The chart starts under the lowest visible button. Its two heights differ by 22, the button's
  // 20 plus the gap of 2, so its lower edge stays put apart from rounding when the button appears.
  TControl* yla = FSanlaPankki->Visible() ? static_cast<TControl*>(FSanlaPankki) : FLisaaHakijalla;
  FPaintBox->SetBounds(FPaintBox->Left(), yla->Top() + yla->Height() + ScaleByDpi(2), FPaintBox->Width(),
                       ScaleByDpi(FSanlaPankki->Visible() ? 87 : 109));
  PaivitaTilastot();
}

// Gives the columns their widths, finds the last one that shows and decides whether the scroll bar
// is needed. It depends on LeftCol, so it has to run again after every sideways scroll.
void TPkPohja::SarakeAsettelu() {
  if (!FGrid) return;
  const int n = SarakkeidenLkm();
  if (n == 0) return;
  // One column more than there is data for: the last one, index n, has no caption and takes up
  // leftover space.
  FGrid->SetColCount(n + 1);
  const int kiinteat = static_cast<int>(FFixedSarakkeet.size());
  const int leveys = FGrid->ClientWidth();
  // With only fixed columns they share the width evenly and the first takes the rounding
  // remainder. A client width of 320 and three columns give 301 to share: 100 for each of the last
  // two and 101 for the first.
  if (FSarakkeet.empty()) {
    const int tila = leveys - 19;
    if (kiinteat == 1) {
      FGrid->SetColWidths(0, std::max(0, tila));
    } else {
      const int osa = tila / kiinteat;
      for (int c = 1; c < kiinteat; ++c) FGrid->SetColWidths(c, std::max(0, osa));
      FGrid->SetColWidths(0, std::max(0, tila - osa * (kiinteat - 1)));
    }
    for (int c = 0; c < n; ++c) FGrid->SetCells(c, 0, GetSarake(c)->Caption());
    FGrid->SetCells(n, 0, QString());
    return;
  }
  for (int c = 0; c < n; ++c) {
    TCustomPkSarake* s = GetSarake(c);
    // An information column keeps the width it has in the grid while there are students; the rest
    // are reset to their own stored width.
    if (!(dynamic_cast<TPkInfoSarake*>(s) && FOppLkm > 0)) FGrid->SetColWidths(c, s->Width());
    FGrid->SetCells(c, 0, s->Caption());
  }
  int tila = leveys - FGrid->ColWidths(0) - 19;
  // Counting starts from the first column scrolled into view, never from a fixed one.
  const int ensimmainen = std::max(FGrid->LeftCol(), kiinteat);
  int laskuri = 1;
  int j = ensimmainen;
  // Uses up the free width column by column. With 250 free and columns of 100, the rest goes 150,
  // 50, -50: the loop stops after the third, which is partly cut off, and laskuri is 3.
  for (; j < n && tila > 0; ++j) {
    tila -= FGrid->ColWidths(j);
    if (tila > 0) ++laskuri;
  }
  if (j >= n && tila > 0) {
    // All the columns fit, so the extra one fills the rest. With 50 left, a last column of 100 and
    // laskuri at 3 its width becomes 50 + 100 - 3 - 2 = 145.
    FGrid->SetColWidths(n, std::max(0, tila + GetSarake(n - 1)->Width() - laskuri - 2));
    FLastCell = n;
    // A grid already scrolled sideways keeps its bar even when the rest fits, otherwise the user
    // could not use it to get back. A spare width of 10 or less also counts as full.
    FScrll->SetVisible(FGrid->LeftCol() > kiinteat || tila <= 10);
  } else if (j >= n) {
    FLastCell = n - 1;
    FScrll->SetVisible(FGrid->LeftCol() > kiinteat || tila <= 10);
  } else {
    // Columns remain beyond the edge. j is one past the last column counted, so j - 1 is the last
    // one at least partly in view.
    FLastCell = j - 1;
    FScrll->SetVisible(true);
  }
  // A single scrollable column in view is cut to the room there is, so that its right edge can be
  // seen. With a client width of 419 and a first column of 150 it gets 247.
  if (FLastCell == FGrid->LeftCol())
    FGrid->SetColWidths(FLastCell, std::max(0, leveys - FGrid->ColWidths(0) - 22));
  FGrid->SetCells(n, 0, QString());
  // Must follow the widths, since the bar starts where the fixed columns end.
  SijoitaVierityspalkki();
  AsetaRiviMaara();
}

void TPkPohja::AsetaRiviMaara() {
  if (!FGrid) return;
  // Enough rows to fill the page, but at least the header, one per student and a blank one. A
  // client height of 400 gives 22 rows; with 30 students it is 32.
  const int rivit = std::max(ClientHeight() / 18, FOppLkm + 2);
  if (FGrid->RowCount() != rivit) FGrid->SetRowCount(rivit);
  // Rows below the last student may hold text from a longer list, so they are emptied. Cells
  // already empty are not written again.
  for (int r = FOppLkm + 1; r < FGrid->RowCount(); ++r)
    for (int c = 0; c < FGrid->ColCount(); ++c)
      if (!FGrid->Cells(c, r).isEmpty()) FGrid->SetCells(c, r, QString());
}

// Moves the bar only sideways; its top and height are passed back unchanged, as ResizeControls
// sets the top. One fixed column of 150 with a line of 1 puts the bar 151 right of the grid's
// edge.
void TPkPohja::SijoitaVierityspalkki() {
  if (!FGrid || !FScrll) return;
  int vasen = 0;
  for (int c = 0; c < FGrid->FixedCols(); ++c) vasen += FGrid->ColWidths(c) + FGrid->GridLineWidth();
  FScrll->SetBounds(FGrid->Left() + vasen, FScrll->Top(), std::max(0, FGrid->Width() - vasen), FScrll->Height());
}

void TPkPohja::GridTopLeftChanged(TObject*) {
  // The reverse of the sum in ScrllChange: with two fixed columns, LeftCol 5 is position 4 and
  // position 4 is LeftCol 5. Since the two agree, a change passed from one handler to the other
  // finds nothing left to move and ends there.
  const int p = FGrid->LeftCol() - static_cast<int>(FFixedSarakkeet.size()) + 1;
  if (FScrll && FScrll->Position() != p && p >= FScrll->Min() && p <= FScrll->Max()) FScrll->SetPosition(p);
}

void TPkPohja::ScrllChange(TObject*) {
  if (!FGrid || FAsettelee) return;
  // An open name edit is closed before the columns move under it.
  if (FNimiEdit) LopetaNimiEdit();
  const int vasen = FScrll->Position() + static_cast<int>(FFixedSarakkeet.size()) - 1;
  if (vasen >= FGrid->FixedCols() && vasen < FGrid->ColCount() && vasen != FGrid->LeftCol()) FGrid->SetLeftCol(vasen);
  // Runs even when LeftCol stayed the same, for instance when the grid scrolled first and the bar
  // only followed.
  SarakeAsettelu();
}

// Ends name editing: restores the fixed columns and the row count, then lifts the hold on
// releasing the card.
void TPkPohja::LopetaNimiEdit() {
  FNimiEdit = false;
  AsetaKiinteatSarakkeet();
  AsetaRiviMaara();
  SetEstaVapautus(false);
}

// ---------------------------------------------------------------------------
// The grade-distribution chart

void TPkPohja::PaintBoxPaint(TObject*) {
  // Draws one bar per grade of the column's scale, in scale order and also for grades nobody has,
  // followed by grades that students have from outside it. The outside ones are grey and explained
  // in the hint.
  TCanvas* c = FPaintBox->Canvas();
  const int w = FPaintBox->Width();
  const int h = FPaintBox->Height();
  int pohja = h - 15;
  // Turned off first, so that no early return leaves the hint of an earlier drawing showing.
  FPaintBox->SetShowHint(false);
  TPkCustomArvSarake* sarake = ArvSarake();
  TCustomArvoSanat* arvot = ArvosanaCache();
  if (FOppLkm == 0 || !sarake) return;
  // Three parallel lists: the grade, whether it belongs to the column's scale, and its number of
  // students. An entry added to one must be added to all.
  std::vector<int32_t> naytetyt;
  std::vector<bool> omat;
  std::vector<int> lkm;
  int huippu = 0;
  if (arvot) {
    if (TRawStringList* l = sarake->ValLista())
      for (int32_t i = 0; i < l->Count(); ++i)
        if (l->Get(i).size() >= 4) {
          // The grade number is read from the start of the entry; shorter entries than its four
          // bytes were passed over.
          naytetyt.push_back(RawPosToInt(l->Get(i), 1));
          omat.push_back(true);
        }
    const int32_t kaikki = arvot->Count();
    // Grade numbers start from 1, so the table has one slot more than there are grades and slot 0
    // is unused.
    std::vector<int> maara(static_cast<size_t>(std::max(0, kaikki)) + 1, 0);
    for (int r = 1; r <= FOppLkm; ++r) {
      const int32_t a = sarake->GetArvPointer(r);
      // A row without a valid grade is not counted anywhere.
      if (a < 1 || a > kaikki) continue;
      ++maara[static_cast<size_t>(a)];
      if (std::find(naytetyt.begin(), naytetyt.end(), a) == naytetyt.end()) {
        naytetyt.push_back(a);
        omat.push_back(false);
      }
    }
    for (int32_t a : naytetyt) {
      const int m = a >= 1 && a <= kaikki ? maara[static_cast<size_t>(a)] : 0;
      lkm.push_back(m);
      huippu = std::max(huippu, m);
    }
  }
  const int k = static_cast<int>(naytetyt.size());
  // Whole-pixel bars, centred. A width of 141 and 6 grades give bars of 22, 132 in all, starting
  // at 4. With no grades the baseline spans the box.
  const int palkki = k == 0 ? 0 : (w - 6) / k;
  const int piirto = k == 0 ? w - 2 : k * palkki;
  const int x0 = k == 0 ? 1 : (w - k * palkki) / 2;
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  c->FillRect(TRect(0, 0, w, h));
  c->Pen()->SetColor(clBlack);
  c->Pen()->SetWidth(1);
  c->MoveTo(x0, pohja);
  c->LineTo(x0 + piirto, pohja);
  // A disabled table or an empty set of grades shows just the baseline. This also covers a missing
  // grade cache, which leaves k at 0, so arvot can be used freely below.
  if (!FTaulukkoEnabled || k == 0) return;
  const int tekstiAla = h - 2;
  pohja = tekstiAla - 13;
  // Pixels per student. A height of 109 puts the baseline at 94; with a peak of 12 each student is
  // 7 pixels, so 5 students make a bar of 35.
  int yksikko = huippu >= 1 ? pohja / huippu : 0;
  if (yksikko == 0 && huippu >= 1) {
    // More students per grade than pixels: scale the counts.
    for (int& m : lkm) m = static_cast<int>(std::lround(static_cast<double>(m) * pohja / huippu));
    // The counts are now pixel heights, hence a unit of 1. With a peak of 200 over 94 pixels, 50
    // students become 24, while a single one rounds to 0 and gets no bar.
    yksikko = 1;
  }
  QString arkistoidut, toinenKoulu, eriAsteikko;
  for (int i = 0; i < k; ++i) {
    const int32_t a = naytetyt[static_cast<size_t>(i)];
    // An unusable number keeps its slot, so the other bars stay in place.
    if (a < 1) continue;
    const bool oma = omat[static_cast<size_t>(i)];
    c->Font()->SetName(QStringLiteral("Arial"));
    c->Font()->SetSize(7);
    c->Font()->SetColor(oma ? clBlack : clGray);
    const QString teksti = arvot->LocaleArv(a, 0);
    const TRect solu(i * palkki + x0, pohja + 1, (i + 1) * palkki + x0, tekstiAla);
    c->Brush()->SetColor(clWhite);
    c->FillRect(solu);
    const int tw = c->TextWidth(teksti);
    // Text wider than its slot starts at the left edge instead of being centred, so its beginning
    // stays readable.
    const int tx = tw < palkki ? solu.Left + (palkki - tw) / 2 : solu.Left + 1;
    c->Brush()->SetStyle(bsClear);
    c->TextOut(tx, solu.Top, teksti);
    c->Brush()->SetStyle(bsSolid);
    c->Pen()->SetColor(clBlack);
    c->MoveTo(solu.Left, pohja - 1);
    c->LineTo(solu.Left, pohja + 2);
    c->MoveTo(solu.Right, pohja - 1);
    c->LineTo(solu.Right, pohja + 2);
    const int m = lkm[static_cast<size_t>(i)];
    if (m > 0) {
      c->Brush()->SetColor(oma ? clBlue : clSilver);
      c->FillRect(TRect(solu.Left + 1, std::max(0, pohja - m * yksikko), solu.Right, pohja));
    }
    if (!oma) {
      const QString rivi = QStringLiteral(" - ") + teksti + QStringLiteral(" ") + arvot->LocaleKirjaimin(a, 0);
      // Being archived comes before the scale: an archived grade is listed only there. Of the
      // rest, one on the column's own scale goes under the other school's grades and one on
      // another scale under its own heading.
      QString& osio = arvot->Arkistoitu(a) ? arkistoidut
                      : arvot->Asteikko(a) == sarake->ValAsteikko() ? toinenKoulu
                                                                     : eriAsteikko;
      osio += (osio.isEmpty() ? QString() : QStringLiteral("\r\n")) + rivi;
    }
  }
  QString vihje;
  // Adds a heading and its lines only when there are lines, with a line break only between
  // sections, so vihje stays empty when every grade belongs to the scale.
  auto osio = [&vihje](const QString& Otsikko, const QString& Rivit) {
    if (Rivit.isEmpty()) return;
    if (!vihje.isEmpty()) vihje += QStringLiteral("\r\n");
    vihje += Otsikko + QStringLiteral(":\r\n") + Rivit;
  };
  osio(LocText(5453, QStringLiteral("Arkistoidut arvosanat")), arkistoidut);
  osio(LocText(5452, QStringLiteral("Eri asteikko")), eriAsteikko);
  osio(LocText(5451, QStringLiteral("Arvosana kuuluu toiselle koululle")), toinenKoulu);
  if (!vihje.isEmpty()) {
    FPaintBox->SetHint(vihje);
    FPaintBox->SetShowHint(true);
  }
}
