/*
 * Runs a grid of row objects whose columns paint their own cells, from construction and column
 * handling to layout, scrolling and drawing. Grids can be linked: a slave shows its leader's rows
 * and follows the leader's vertical scroll bar and editor. Outside the paint event a repaint
 * request updates positions and invalidates; Paint sorts if needed, measures rows, places columns
 * and header sections, then draws row after row into one shared bitmap and copies each to the
 * canvas. FInPaint tells the two modes apart, and the offsets FScrollPlus and FHissiPlus tie
 * layout, hit testing and drawing together.
 */
#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/OptionReq.h"
#include "controls/QuorScrollbar.h"
#include "controls/SpeechBubbleCtrl.h"
#include "platform/ComCtrls.h"
#include "platform/Exceptions.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/Imaging.h"
#include "platform/SystemMetrics.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlEdit.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/model/VakriBase.h"
#include "vakri/views/VakriPalvelut.h"

namespace {

// Sets a flag for the life of a scope.
class TLippu {
 public:
  // The old value is remembered and put back, not simply cleared, so a nested scope on the same
  // flag does not switch it off for the outer one.
  explicit TLippu(bool& Lippu) : FLippu(Lippu), FVanha(Lippu) { FLippu = true; }
  ~TLippu() { FLippu = FVanha; }
  TLippu(const TLippu&) = delete;
  TLippu& operator=(const TLippu&) = delete;

 private:
  // Held by reference, so the flag must outlive the scope object.
  bool& FLippu;
  bool FVanha;
};

}  // namespace

TCustomRyhCtrl::TCustomRyhCtrl(TComponent* AOwner)
    : TCustomControl(AOwner),
      FSarakkeet(std::make_unique<TSafeTList>()),
      FOliot(std::make_unique<TSafeTList>()),
      FOtsikkoSarakkeet(std::make_unique<TSafeTList>()),
      FTmpBitmap(std::make_unique<TBitmap>()),
      FValitutOliot(std::make_unique<TSafeTList>()),
      FCheckLista(std::make_unique<TSafeTList>()),
      FDisabledLista(std::make_unique<TSafeTList>()),
      FDisabledInfot(std::make_unique<TSafeStringList>()),
      FValSarTunnisteet(std::make_unique<TSafeTList>()),
      FValSarLista(std::make_unique<TSafeTList>()),
      FSortattavat(std::make_unique<TSafeTList>()),
      FSlaves(std::make_unique<TSafeTList>()),
      FEditors(std::make_unique<TSafeTList>()) {
  // At 96 pixels per inch there is nothing to adjust. At other densities the flag starts false,
  // and the first LaskeRivit sets the header height once more.
  FLargeFontInitDone = Screen->PixelsPerInch() == 96;
  SetBounds(0, 0, ScaleByDpi(200), ScaleByDpi(100));
  FHeader = new THeaderControl(this);
  FHeader->SetParent(this);
  FHeader->SetBounds(0, 0, Width(), ScaleByDpi(20));
  FHeader->OnDrawSection = [this](THeaderControl* h, THeaderSection* s, const TRect& r, bool p) {
    DrawHeaderSection(h, s, r, p);
  };
  FHeader->OnMouseMove = [this](TObject*, TShiftState Shift, int X, int Y) { HeaderMouseMove(Shift, X, Y); };
  FHeader->OnSectionClick = [this](THeaderControl*, THeaderSection* s) { HeaderSectionClick(s); };
  FHeader->OnMouseDown = [this](TObject*, TMouseButton B, TShiftState S, int X, int Y) { HeaderMouseDown(B, S, X, Y); };
  FHeader->OnMouseUp = [this](TObject*, TMouseButton B, TShiftState S, int X, int Y) { HeaderMouseUp(B, S, X, Y); };
  FHeader->OnSectionResize = [this](THeaderControl*, THeaderSection* s) { HeaderSectionResize(s); };
  SetTabStop(true);
  // Arrows and characters belong to the grid, not to the form's focus moves.
  SetWantKeys(DLGC_WANTARROWS | DLGC_WANTCHARS);
  SetShowHint(true);
  OnKeyDown = [this](TObject* Sender, TVirtualKey& Key, TShiftState Shift) { ListaKeyDown(Sender, Key, Shift); };
  OnKeyPress = [this](TObject* Sender, QChar& Key) { ListaKeyPress(Sender, Key); };
  // The grid fires its own OnClick after a press on a row.
  TControlStyle tyyli = ControlStyle();
  tyyli -= TControlStyle{csClickEvents};
  SetControlStyle(tyyli);
  FTyhjaSivuOhje = LocText(3486, QStringLiteral("Yhtäkään saraketta ei ole valittu näytettäväksi."));
  // The order fixes the indices of FIkonit: 0 is green, 1 gray and 2 red.
  static const char* const nuolet[3] = {"NUOLI_GREEN", "NUOLI_GRAY", "NUOLI_RED"};
  for (int i = 0; i < 3; ++i) {
    auto b = std::make_unique<TBitmap>();
    b->LoadFromResourceName(QString::fromLatin1(nuolet[i]));
    b->SetTransparent(true);
    b->SetTransparentColor(clWhite);
    FIkonit[i] = std::move(b);
  }
  // Creates both scroll bars. It reads the row list, so it must come after the lists have been
  // made.
  AsetaScrollit();
}

TCustomRyhCtrl::~TCustomRyhCtrl() {
  ClearHaku();
  // A slave's editor lives in the leader: close it when it is over this grid.
  if (FLeader && FLeader->FEdit && FLeader->FEdit->Parent() == this) FLeader->StopEdit(this);
  // Its panel would go with this grid's child controls.
  if (FLeader)
    for (int i = 0; i < FLeader->FEditors->Count(); ++i) {
      auto* e = static_cast<TCustomSarakeEdit*>(FLeader->FEditors->Items(i));
      if (e->Parent() == this) e->SetParent(nullptr);
    }
  // Cleared first, so that FEdit does not point at one of the editors freed on the next line.
  FEdit = nullptr;
  for (int i = FEditors->Count() - 1; i >= 0; --i) delete static_cast<TCustomSarakeEdit*>(FEditors->Items(i));
  FEditors->Clear();
  // Has to run while FLeader is set and FSarakkeet is still full, because the leader's pointers
  // are recognised by looking them up in this grid's column list.
  UnohdaSarakkeetJohtajassa();
  if (FLeader) FLeader->FSlaves->Remove(this);
  // The slaves live on without a leader. From here on Rivit() gives each of them its own row list.
  for (int i = 0; i < FSlaves->Count(); ++i) static_cast<TCustomRyhCtrl*>(FSlaves->Items(i))->FLeader = nullptr;
  for (int i = FSarakkeet->Count() - 1; i >= 0; --i) delete static_cast<TRyhSarake*>(FSarakkeet->Items(i));
  FSarakkeet->Clear();
}

void TCustomRyhCtrl::Notification(TComponent* AComponent, bool Inserted) {
  TCustomControl::Notification(AComponent, Inserted);
  if (Inserted) return;
  // The item pointers are cleared together with the menu, so none of them is used after the menu
  // has gone.
  if (AComponent == FMainMenu) {
    FMainMenu = nullptr;
    FValKaikki = FPoistaValMenu = FValKaanteinen = FCopyToClipMenu = FPrintSelectedMenu = nullptr;
  }
  if (AComponent == FOhje) FOhje = nullptr;
}

// ---- virtual operations with a plain base behaviour

void TCustomRyhCtrl::SarakeClick(TRyhSarake*, TObject*, int, int) {}
void TCustomRyhCtrl::SarakeRightClick(TRyhSarake*, TObject*, int, int) {}

void TCustomRyhCtrl::SarakeMouseMove(TRyhSarake* Sarake, TObject* Olio, int X, int Y) {
  // Reset before the handlers run, so a handler can still set a cursor of its own. The grid's
  // handler takes precedence: when it is set, the column's handler is not called.
  Screen->SetCursor(crDefault);
  if (OnRyhMouseMove)
    OnRyhMouseMove(this);
  else if (Sarake && Sarake->OnMouseMove)
    Sarake->OnMouseMove(Olio, X, Y);
}

void TCustomRyhCtrl::HandleListaKeyDown() {
  if (VakriPalvelut().EditoriAuki() && OnOpenEditor) OnOpenEditor(this);
}

TColor TCustomRyhCtrl::GetTekstiVari(TObject* Olio) {
  const TRyhVarit& v = Varit();
  if (Olio && FDisabledLista->IndexOf(Olio) >= 0) return v.InfoSarakeText;
  return v.RyhText;
}

// Gives the brush colour left in the row bitmap, which PaintRivi sets for the row before any
// column paints. The answer is therefore meaningful during the drawing of a row.
TColor TCustomRyhCtrl::GetTaustaVari(TObject*) { return FTmpBitmap->Canvas()->Brush()->Color(); }
TColor TCustomRyhCtrl::ReunaVari() { return Varit().RyhRistikko; }

bool TCustomRyhCtrl::VarmistaMassamuutos() {
  // Only the answer 0 counts as consent; any other result makes the function return false.
  return OptionRequest(LocText(3296, QStringLiteral("Muutos vaikuttaa useampaan kohteeseen. Tallennetaanko muutokset?")),
                       LocText(3295, QStringLiteral("Vahvista muutos")), nullptr, 0, 1, false, 32514,
                       Screen->ActiveForm()) == 0;
}

void TCustomRyhCtrl::AddOlio(TObject* Olio, int Index) {
  // An index inside the list replaces the row there and does not insert. With three rows, index 1
  // replaces the second one, while 3 or -1 adds a fourth at the end.
  if (Index < 0 || Index >= FOliot->Count())
    FOliot->Add(Olio);
  else
    FOliot->SetItems(Index, Olio);
  FSortDone = false;
}

TSafeStringList* TCustomRyhCtrl::ValittavatSarakkeet(const QString&) { return nullptr; }

// A led grid's columns may be the leader's sort or highlighted column.
void TCustomRyhCtrl::UnohdaSarakkeetJohtajassa() {
  if (!FLeader) return;
  // A null pointer is never counted as this grid's column, so the leader's unset pointers are left
  // alone.
  auto oma = [this](TObject* s) { return s && FSarakkeet->IndexOf(s) >= 0; };
  if (oma(FLeader->FSortSarake)) FLeader->SetSortSarake(nullptr);
  if (oma(FLeader->FFreezeSarake)) FLeader->FFreezeSarake = nullptr;
  if (oma(FLeader->FKorostettuSarake)) FLeader->FKorostettuSarake = nullptr;
  if (oma(FLeader->FEdKorostettuSarake)) FLeader->FEdKorostettuSarake = nullptr;
}

void TCustomRyhCtrl::TyhjaaSarakkeet() {
  // An open editor is committed before its column goes.
  if (TCustomSarakeEdit* e = Edit()) {
    // Only an editor on one of these columns is closed. In a linked group the shared editor may
    // stand on a column of another grid, and that one stays open.
    if (e->Sarake() && FSarakkeet->IndexOf(e->Sarake()) >= 0) {
      e->SaveRyhEdit();
      StopEdit(this);
    }
  }
  FHeaderPopupSarake = nullptr;
  // Called before the loop, since the lookup in FSarakkeet would find nothing once the columns
  // have been removed.
  UnohdaSarakkeetJohtajassa();
  for (int i = FSarakkeet->Count() - 1; i >= 0; --i) {
    auto* s = static_cast<TRyhSarake*>(FSarakkeet->Items(i));
    FSarakkeet->Delete(i);
    delete s;
  }
  FOtsikkoSarakkeet->Clear();
  FSortSarake = FNimiSarake = FNimiSarake2 = FFreezeSarake = nullptr;
  FLkSarake1 = FLkSarake2 = nullptr;
  FKorostettuSarake = FEdKorostettuSarake = nullptr;
}

void TCustomRyhCtrl::OptimoiSarakeLeveydet(TRyhSarake* Sarake) {
  // The base version simply gives the width of the passed column to every column that allows
  // automatic sizing.
  for (int i = 0; i < SarakeCount(); ++i)
    if (TRyhSarake* s = this->Sarake(i); !s->NoAutoSize()) s->SetWidth(Sarake->Width());
}

TColor TCustomRyhCtrl::OnGetSarakeBrushColor(int) { return clBtnFace; }
TColor TCustomRyhCtrl::OnGetSarakeFontColor(int) { return clBlack; }
TFontStyles TCustomRyhCtrl::OnGetSarakeFontStyle(int) { return {}; }
// An empty text tells DrawHeaderSection to keep the caption the section already has.
QString TCustomRyhCtrl::OnGetSarakeText(int) { return {}; }

// ---- rows and columns

TSafeTList* TCustomRyhCtrl::Rivit() const { return FLeader ? FLeader->FOliot.get() : FOliot.get(); }

TRyhSarake* TCustomRyhCtrl::Sarake(int Index) const { return static_cast<TRyhSarake*>(FSarakkeet->Items(Index)); }

TRyhSarake* TCustomRyhCtrl::AddSarake(TRyhSarake* Sarake, const QString& Caption, int Width) {
  // Keeps the columns ordered by PaikkaNro, with equal numbers in the order of adding. With 1, 3,
  // 3 in place, a new 2 goes to index 1 and a new 3 to the end.
  int i = FSarakkeet->Count();
  while (i > 0 && this->Sarake(i - 1)->PaikkaNro() > Sarake->PaikkaNro()) --i;
  FSarakkeet->Insert(i, Sarake);
  Sarake->SetParent(this);
  Sarake->SetCaption(Caption);
  Sarake->SetWidth(Width);
  return Sarake;
}

// Lkm is the number of rows to keep: zero or less empties the list, and 3 with five rows drops the
// last two. The cut is made in this grid's own FOliot, but the selection is checked against
// Rivit(), which for a slave is the leader's list.
void TCustomRyhCtrl::Clear(int Lkm, bool DoPaint) {
  FMouseDownOlio = FEdMouseDownOlio = nullptr;
  FKorostettuSarake = FEdKorostettuSarake = nullptr;
  // The sort or frozen column of a leader may belong to one of its slaves, so their lists are
  // searched too. The pointer is only compared, not followed.
  auto omaSarake = [this](TRyhSarake* s) {
    if (FSarakkeet->IndexOf(s) >= 0) return true;
    for (int i = 0; i < FSlaves->Count(); ++i)
      if (static_cast<TCustomRyhCtrl*>(FSlaves->Items(i))->FSarakkeet->IndexOf(s) >= 0) return true;
    return false;
  };
  if (FSortSarake && !omaSarake(FSortSarake)) FSortSarake = nullptr;
  if (FFreezeSarake && !omaSarake(FFreezeSarake)) FFreezeSarake = nullptr;
  // Across a model change the selection may hold freed objects: it comes
  // back from the remembered indices instead.
  const bool muisti = FSelectedIdx != 0 || !FValitutJemma.empty();
  if (muisti) FValitutOliot->Clear();
  if (Lkm <= 0)
    FOliot->Clear();
  else
    while (FOliot->Count() > Lkm) FOliot->Delete(FOliot->Count() - 1);
  // Prune the selection to objects that are still rows; a chain is
  // re-found by its placement bar (the rows are rebuilt chain objects).
  TSafeTList* rivit = Rivit();
  if (rivit->Count() == 0 || FValitutOliot->Count() == 0) {
    FValitutOliot->Clear();
  } else if (dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(rivit->Items(0)))) {
    // Runs backwards, because Delete moves the later items down and a forward loop would skip one.
    for (int i = FValitutOliot->Count() - 1; i >= 0; --i) {
      auto* k = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(FValitutOliot->Items(i)));
      TObject* uusi = nullptr;
      if (k)
        for (int r = 0; r < rivit->Count() && !uusi; ++r) {
          auto* rk = dynamic_cast<TPalkkiKetju*>(static_cast<TObject*>(rivit->Items(r)));
          if (rk && rk->SijPalkki() == k->SijPalkki()) uusi = rk;
        }
      if (uusi)
        FValitutOliot->SetItems(i, uusi);
      else
        FValitutOliot->Delete(i);
    }
  } else {
    for (int i = FValitutOliot->Count() - 1; i >= 0; --i)
      if (rivit->IndexOf(FValitutOliot->Items(i)) < 0) FValitutOliot->Delete(i);
  }
  if (!FSortDone) Sort();
  NollaaSarakeSummaRivit();
  // Skipped while the list is empty, since there are no rows yet in which a remembered object
  // could be found.
  if (muisti && rivit->Count() > 0) HandleAfterChange(this);
  // The editor's object may now stand on another row; above the view the
  // editor would cover the header. An object that is no row (yet) is left
  // alone: owners empty the rows before adding them again, and a change
  // round re-finds the object afterwards.
  if (EditVisible(nullptr)) {
    TCustomRyhCtrl* l = LeaderCtrl();
    TCustomSarakeEdit* e = l->FEdit;
    auto* g = dynamic_cast<TCustomRyhCtrl*>(e->Parent());
    // A remembered index goes before the stored pointer, so an object that was rebuilt is found
    // again under its new address.
    TObject* o = l->FEditOlioIdx ? l->EtsiIdx(l->FEditOlioIdx) : e->EditOlio();
    const int rivi = o ? Rivit()->IndexOf(o) : -1;
    if (g && rivi >= 0 && rivi < g->FHissiPlus) {
      l->StopEdit(this);
    } else if (g) {
      // The editor gets the current object before it is moved, because SeuraaEditori finds the row
      // by looking that object up. The false argument lets it move the editor but not close it.
      if (rivi >= 0) e->SetEditOlio(o);
      g->SeuraaEditori(false);
    }
  }
  if (DoPaint) Invalidate();
}

// ---- geometry

int TCustomRyhCtrl::SarakeWidth() const {
  int w = 0;
  for (int i = 0; i < SarakeCount(); ++i) w += Sarake(i)->Width();
  return w;
}

int TCustomRyhCtrl::Right() const {
  // The right edge of the visible area in row bitmap coordinates, the same scale as the columns'
  // Left values.
  return FScrollPlus + Width() - (FHissi && FHissi->Visible() ? FHissi->Width() : 0);
}

int TCustomRyhCtrl::RiviAt(int Y) const {
  // The space below the last full row and the sum row give -1. With top 20, row height 18 and
  // FHissiPlus 5, Y 60 gives (60 - 20) / 18 = 2, and 2 + 5 = row 7, provided that row exists.
  if (FRiviKork <= 0 || Y < FPiirtoRect.Top || Y >= FPiirtoRect.Top + FRiviLkm * FRiviKork) return -1;
  const int r = (Y - FPiirtoRect.Top) / FRiviKork + FHissiPlus;
  return r < Rivit()->Count() ? r : -1;
}

TObject* TCustomRyhCtrl::OlioAt(int Y) const {
  const int r = RiviAt(Y);
  return r >= 0 ? static_cast<TObject*>(Rivit()->Items(r)) : nullptr;
}

TRyhSarake* TCustomRyhCtrl::SarakeAt(int X) const {
  // The frozen column lies over the columns scrolled under it.
  if (FFreezeSarake && X >= FFreezeSarake->Left() && X < FFreezeSarake->Left() + FFreezeSarake->Width())
    return FFreezeSarake;
  // X counts from the start of the scrolled content, not from the window edge. Columns hidden
  // behind the frozen one have a negative Left and a right edge at or below zero, so they do not
  // match a visible X.
  for (int i = 0; i < SarakeCount(); ++i) {
    TRyhSarake* s = Sarake(i);
    if (X >= s->Left() && X < s->Left() + s->Width()) return s;
  }
  return nullptr;
}

void TCustomRyhCtrl::UpdateScroll(TRyhSarake* Sar) {
  if (!Sar || !FScroll) return;
  // The frozen column is in view at any offset, so choosing it just returns the view to the start.
  if (Sar == FFreezeSarake) {
    FScroll->SetValue(0);
    return;
  }
  int left = Sar->Left();
  const int fw = FFreezeSarake ? FFreezeSarake->Width() : 0;
  // Undoes the negative position AsetaSarakkeet gives a column hidden behind the frozen one. With
  // 160 of columns before it, width 60 and a frozen width of 100, Left is -220 and becomes 120.
  if (left < 0) left = -left - fw;
  const int arvo = FScroll->Value();
  if (FFreezeSarake ? left - fw < arvo : left < arvo)
    FScroll->SetValue(FFreezeSarake ? left - fw : left);
  else if (arvo + FScroll->Width() < left + Sar->Width())
    FScroll->SetValue(left + Sar->Width() - Width());
}

void TCustomRyhCtrl::UpdateScroll(int Rivi) {
  TQuorScrollBar* h = LeaderCtrl()->FHissi;
  if (!h) return;
  // Scrolls no further than needed. With value 5 and page 10, rows 5 to 14 are in view; row 15
  // sets the value to 15 - 10 + 1 = 6, and row 3 sets it to 3.
  if (Rivi < h->Value())
    h->SetValue(Rivi);
  else if (Rivi >= h->Value() + h->PageSize())
    h->SetValue(Rivi - h->PageSize() + 1);
}

void TCustomRyhCtrl::UpdateScrollByValitutOliot() {
  // Zero rows means no layout has been made yet. Without one the scroll bar would have neither
  // range nor page size, and the row could not be brought into view.
  if (FRiviLkm == 0) {
    if (!FSortDone) Sort();
    LaskeRivit();
    AsetaSarakkeet();
  }
  if (ValitutOliot()->Count() == 0) return;
  const int r = Rivit()->IndexOf(ValitutOliot()->Items(0));
  if (r >= 0) UpdateScroll(r);
}

// ---- leader and slaves

void TCustomRyhCtrl::SetLeader(TCustomRyhCtrl* Value) {
  if (FLeader == Value) return;
  // The grid must leave the old leader's list before FLeader changes, else that leader would go on
  // repainting it.
  if (FLeader) FLeader->FSlaves->Remove(this);
  FLeader = Value;
  if (FLeader) FLeader->AddSlave(this);
  // Only a grid without a leader shows a vertical bar; a slave's own bar exists but stays hidden.
  if (FHissi) FHissi->SetVisible(FLeader == nullptr);
}

void TCustomRyhCtrl::AddSlave(TCustomRyhCtrl* Slave) {
  if (Slave && FSlaves->IndexOf(Slave) < 0) FSlaves->Add(Slave);
}

bool TCustomRyhCtrl::EstaKorostus() {
  TCustomRyhCtrl* l = LeaderCtrl();
  // The handler runs before the flag is read, so it can set the leader's answer for the grid that
  // is asking.
  if (l->OnEstaKorostus) l->OnEstaKorostus(this);
  return l->FEstaKorostus;
}

// ---- layout and painting

bool TCustomRyhCtrl::VoiPiirtaa() const { return Parent() && CanFocus(); }

void TCustomRyhCtrl::Resize() {
  TCustomControl::Resize();
  if (FScroll) FScroll->SetHeight(GetSystemMetrics(SM_CYHSCROLL));
  if (FHissi) FHissi->SetWidth(GetSystemMetrics(SM_CYVSCROLL));
}

void TCustomRyhCtrl::LaskeRivit() {
  if (!FLargeFontInitDone) {
    FHeader->SetHeight(ScaleByDpi(20));
    FLargeFontInitDone = true;
  }
  FPiirtoRect.Left = 0;
  // Header width and visibility come first, since the top of the row area is taken from the
  // header.
  FHeader->SetWidth(Width());
  FPiirtoRect.Top = FHeader->Visible() ? FHeader->Height() : 0;
  FPiirtoRect.Right = Width() - (FHissi && FHissi->Visible() ? FHissi->Width() : 0);
  FPiirtoRect.Bottom = Height() - (FScroll ? FScroll->Height() : 0);
  TCanvas* c = FTmpBitmap->Canvas();
  c->Font()->Assign(*Font());
  // The rows hold the room of the capitals' accents above the face's line
  // too, else "Ä" is drawn as "A".
  FRiviKork = std::max(1, c->TextHeight(QStringLiteral("Hmm")) + AccentRoom(*c->Font()) + ScaleByDpi130(4));
  const int korkeus = std::max(0, FPiirtoRect.Bottom - FPiirtoRect.Top);
  // Whole rows only; the remainder goes to FExtraKork. A height of 205 with rows of 20 gives 10
  // rows and 5 left over, and with sums shown 9 rows, the tenth being kept for the sum row.
  FRiviLkm = korkeus / FRiviKork;
  if (FShowSummat && FRiviLkm > 0) --FRiviLkm;
  FExtraKork = korkeus % FRiviKork;
  FVarit.Lue();
}

void TCustomRyhCtrl::Paint() {
  // Set for the whole of Paint: KopioiRivi draws only while the flag is on, and PaintRivit uses it
  // to choose between drawing and invalidating.
  TLippu piirtaa(FInPaint);
  if (!VoiPiirtaa()) return;
  if (SarakeCount() == 0 && !FTyhjaSivuOhje.isEmpty()) {
    PaintTyhjaSivu();
    return;
  }
  // Columns exist again after an empty page, so the bubble goes and the header and bars that
  // PaintTyhjaSivu hid come back. They must be visible before LaskeRivit measures the area.
  if (FOhje) {
    delete FOhje;
    FOhje = nullptr;
    FHeader->Show();
    if (FScroll) FScroll->Show();
    if (FHissi) FHissi->SetVisible(FLeader == nullptr);
  }
  if (!FSortDone) Sort();
  LaskeRivit();
  PaintRivit(true);
}

void TCustomRyhCtrl::PaintRivit(bool Slaves) {
  if (!VoiPiirtaa()) return;
  FHissiPlus = 0;
  if (FScroll) {
    FScrollPlus = FScroll->Value();
    if (TQuorScrollBar* h = LeaderCtrl()->FHissi) FHissiPlus = h->Value();
  }
  // Paint has measured the rows already, so this is needed only for calls from outside the paint
  // event, such as a scroll bar change.
  if (!FInPaint) LaskeRivit();
  AsetaSarakkeet();
  // Outside the paint event this may save and close an editor that has scrolled out of view;
  // during painting it only moves the editor.
  SeuraaEditori(true);
  if (!FInPaint) {
    // Qt draws only in the paint event: the lines are drawn by the next one.
    Invalidate();
    if (Slaves)
      for (int i = 0; i < FSlaves->Count(); ++i) static_cast<TCustomRyhCtrl*>(FSlaves->Items(i))->PaintRivit(true);
    return;
  }
  PiirraRivitNyt(Slaves);
}

void TCustomRyhCtrl::PiirraRivitNyt(bool Slaves) {
  if (FTmpBitmap->Width() <= 0) return;
  TSafeTList* rivit = Rivit();
  for (int i = 0; i < FRiviLkm; ++i) {
    const int r = FHissiPlus + i;
    // Places past the last row are painted with null, which fills them with the colour for empty
    // rows. The bitmap holds a single row, so each must be copied out before the next is painted.
    PaintRivi(r < rivit->Count() ? static_cast<TObject*>(rivit->Items(r)) : nullptr);
    KopioiRivi(i);
  }
  PaintSummaRivi();
  if (Slaves)
    for (int i = 0; i < FSlaves->Count(); ++i) {
      auto* s = static_cast<TCustomRyhCtrl*>(FSlaves->Items(i));
      s->Invalidate();
      // A grouping grid (exactly that class, not the lego grid) that has
      // been repainted as a slave is told no student is pointed at.
      if (s->ClassName() == QLatin1String("TRyhCtrl"))
        if (auto* r = static_cast<TRyhCtrl*>(s); r->OnLegoInfo) r->OnLegoInfo(r, nullptr, nullptr);
    }
  PaintKorostus();
}

void TCustomRyhCtrl::AsetaSarakkeet() {
  FSarLev = 0;
  // With scroll 50 and a frozen first column of width 100, the frozen column stands at 50 and the
  // limit is 150. A next column of 60 starts at 100, below the limit, and is hidden at -160; the
  // one after it starts at 160 and is placed at 150.
  FFreezePos = FFreezeSarake ? FScrollPlus + FFreezeSarake->Width() : 0;
  int seuraava = FFreezePos;
  for (int i = 0; i < SarakeCount(); ++i) {
    TRyhSarake* s = Sarake(i);
    if (s == FFreezeSarake) {
      s->SetLeft(FScrollPlus);
    } else if (FSarLev < FFreezePos) {
      s->SetLeft(-FSarLev - s->Width());
    } else {
      s->SetLeft(seuraava);
      seuraava += s->Width();
    }
    FSarLev += s->Width();
  }
  int leveys;
  if (FHeaderResizing)
    leveys = Width() + FScrollPlus - (FLeader ? 0 : (FHissi ? FHissi->Width() : 0));
  else
    leveys = std::max(Width(), FSarLev);
  // Resized only on a real change; the height follows the row height set by LaskeRivit or
  // PaintTyhjaSivu.
  if (FTmpBitmap->Width() != leveys || FTmpBitmap->Height() != FRiviKork) FTmpBitmap->SetSize(leveys, FRiviKork);

  THeaderSections* osat = FHeader->Sections();
  FOtsikkoSarakkeet->Clear();
  for (int i = 0; i < SarakeCount(); ++i) Sarake(i)->SetOtsikko(nullptr);
  TCustomRyhCtrl* l = LeaderCtrl();
  int kaytetty = 0;
  for (int i = 0; i < SarakeCount(); ++i) {
    TRyhSarake* s = Sarake(i);
    // Only columns in view get a section. Existing sections are reused from the start and the
    // surplus is deleted after the loop, so a section's index is not the column's index once
    // columns have scrolled out.
    if (s->Left() + s->Width() <= FScrollPlus || s->Left() - FScrollPlus >= Width()) continue;
    THeaderSection* osa = kaytetty < osat->Count() ? osat->Items(kaytetty) : osat->Add();
    ++kaytetty;
    osa->SetStyle(hsOwnerDraw);
    osa->SetText(s->Caption());
    osa->SetAlignment(s->OtsikkoKeskella() ? taCenter : taLeftJustify);
    osa->SetMinWidth(1);
    s->SetPiilossa(FScrollPlus - s->Left());
    s->SetPiilossaTakana(s->Left() + s->Width() - Width() - FScrollPlus);
    // The section is as wide as the visible part of the column, and at least 1 so that it never
    // vanishes.
    osa->SetWidth(std::max(1, s->Width() - s->Piilossa() - s->PiilossaTakana()));
    int kuva = -1;
    if (s == FSortSarake || s == l->FSortSarake) kuva = (FSortReverse || l->FSortReverse) ? 0 : 1;
    osa->SetImageIndex(kuva);
    s->SetOtsikko(osa);
    FOtsikkoSarakkeet->Add(s);
  }
  while (osat->Count() > kaytetty) osat->Delete(osat->Count() - 1);
  AsetaScrollit();
}

void TCustomRyhCtrl::SeuraaEditori(bool Sulje) {
  TCustomRyhCtrl* l = LeaderCtrl();
  // Saving an editor can lead to a new repaint and back here. The flag on the leader stops that
  // second round from closing the same editor again.
  if (l->FSuljetaanEditori || !EditVisible(this)) return;
  TCustomSarakeEdit* e = l->FEdit;
  const int rivi = e->EditOlio() ? Rivit()->IndexOf(e->EditOlio()) : -1;
  if (rivi >= 0) e->SetRiviNro(rivi);
  e->UpdatePosition(FScrollPlus);
  const bool nakyvissa = rivi >= FHissiPlus && rivi < FHissiPlus + FRiviLkm && e->Right() >= 0 && e->Left() <= Width();
  if (!nakyvissa && Sulje && !FInPaint) {
    TLippu lippu(l->FSuljetaanEditori);
    e->SaveRyhEdit();
    // The save may have closed or changed the editor already, so it is stopped only if it is still
    // the current one.
    if (l->FEdit == e) l->StopEdit(this);
    return;
  }
  // For row 7 with FHissiPlus 5, row height 18 and top 20 the editor goes to 2 * 18 + 20 = 56, one
  // pixel lower than the row is high, which leaves the row's bottom line visible.
  if (rivi >= 0) e->SetPosition((rivi - FHissiPlus) * FRiviKork + FPiirtoRect.Top, FRiviKork - 1);
}

void TCustomRyhCtrl::AsetaScrollit() {
  // While a header section is being dragged, ranges and offsets stay as they are, so the content
  // does not jump under the mouse.
  if (FHeaderResizing) return;
  if (!FScroll) {
    FScroll = new TQuorScrollBar(this);
    FScroll->SetKind(sbHorizontal);
    FScroll->SetParent(this);
    FScroll->SetHeight(GetSystemMetrics(SM_CYHSCROLL));
    // A horizontal scroll concerns this grid alone, whereas the vertical bar below passes true so
    // that the slaves follow.
    FScroll->OnChange = [this](TObject*) { PaintRivit(false); };
  }
  if (!FHissi) {
    FHissi = new TQuorScrollBar(this);
    FHissi->SetKind(sbVertical);
    FHissi->SetParent(this);
    FHissi->SetWidth(GetSystemMetrics(SM_CYVSCROLL));
    FHissi->SetVisible(FLeader == nullptr);
    FHissi->OnChange = [this](TObject*) { PaintRivit(true); };
  }
  const int nakyva = FLeader ? Width() : Width() - FHissi->Width();
  const auto ennen = FScroll->OnChange;
  const auto ennenH = FHissi->OnChange;
  // Setting the ranges must not start a repaint of its own.
  FScroll->OnChange = nullptr;
  FHissi->OnChange = nullptr;
  FScroll->SetSimple(FSarLev, nakyva, 100);
  FHissi->SetSimple(Rivit()->Count(), FRiviLkm, 1);
  FScroll->SetBounds(0, FPiirtoRect.Bottom + 1, FPiirtoRect.Right, FScroll->Height());
  FHissi->SetBounds(FPiirtoRect.Right + 1, FPiirtoRect.Top, FHissi->Width(), FPiirtoRect.Height());
  FScroll->OnChange = ennen;
  FHissi->OnChange = ennenH;
  // Read again because the handlers were off: a value changed by the new range would not have
  // reached the offsets. The vertical one is taken from the leader's bar.
  FScrollPlus = FScroll->Value();
  if (TQuorScrollBar* h = LeaderCtrl()->FHissi) FHissiPlus = h->Value();
}

void TCustomRyhCtrl::PaintRivi(TObject* Olio) {
  if (!VoiPiirtaa()) return;
  TCanvas* c = FTmpBitmap->Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Olio ? Varit().RyhTausta : Varit().RyhTaustaNil);
  c->Font()->SetName(Font()->Name());
  c->FillRect(TRect(0, 0, FTmpBitmap->Width(), FTmpBitmap->Height()));
  if (!Olio) return;
  const QString virhe = LocText(6955, QStringLiteral("Virhe")) + QStringLiteral(": ");
  for (int i = 0; i < SarakeCount(); ++i) {
    TRyhSarake* s = Sarake(i);
    if (s->Left() + s->Width() <= FScrollPlus) continue;
    // Ends the loop at the first column past the right edge, which relies on the positions growing
    // with the column order. Hidden columns have negative positions and are passed by the line
    // above.
    if (s->Left() >= FScrollPlus + Width()) break;
    // Caught for each column separately: a failing column shows the error text in its own cell and
    // the rest of the row is still painted.
    try {
      s->BeginPaint(Olio);
      s->PaintOlio(Olio);
      s->EndPaint(Olio);
    } catch (const Exception& e) {
      s->PaintExcept(virhe + e.Message());
    } catch (const std::exception& e) {
      s->PaintExcept(virhe + QString::fromLocal8Bit(e.what()));
    }
  }
}

void TCustomRyhCtrl::KopioiRivi(int I) {
  if (I < 0 || !FInPaint) return;
  const int top = FRiviKork * I + FPiirtoRect.Top;
  const int bottom = top + FTmpBitmap->Height();
  TRyhSarake* viimeinen = SarakeCount() > 0 ? Sarake(SarakeCount() - 1) : nullptr;
  for (int i = 0; i < FOtsikkoSarakkeet->Count(); ++i) {
    auto* s = static_cast<TRyhSarake*>(FOtsikkoSarakkeet->Items(i));
    // The sum row is copied with the index FRiviLkm, one past the ordinary rows, and that is what
    // marks it as the last row.
    s->SetLastRow(I >= FRiviLkm);
    s->SetLastCol(s == viimeinen);
    s->PaintBorders();
  }
  // The bitmap covers the full width of the columns, so the source starts at the scroll offset
  // while the target starts at the window edge.
  Canvas()->CopyRect(TRect(0, top, FPiirtoRect.Right, bottom), FTmpBitmap->Canvas(),
                     TRect(FScrollPlus, 0, FScrollPlus + FPiirtoRect.Right, FTmpBitmap->Height()));
}

void TCustomRyhCtrl::PaintSummaRivi() {
  if (SarakeCount() == 0) return;
  // The strip fills everything below the last full row. With 5 pixels left over and rows of 20 it
  // is 25 high with sums and 5 without; at 0 nothing is drawn.
  const int h = std::max(0, FExtraKork + (FShowSummat ? FRiviKork : 0));
  const int w = FTmpBitmap->Width();
  // The row bitmap is borrowed for a strip of another height. It gets FRiviKork back on both ways
  // out, also after an exception, because later single-row painting and KopioiRivi rely on that
  // height.
  FTmpBitmap->SetSize(w, h);
  try {
    if (h > 0) {
      TCanvas* c = FTmpBitmap->Canvas();
      c->Brush()->SetStyle(bsSolid);
      c->Brush()->SetColor(Varit().RyhValittuLuokkaTausta);
      c->FillRect(TRect(0, 0, w, h));
      c->Pen()->SetColor(clWhite);
      DrawLine(c, 0, 0, w, 0);
      if (FShowSummat) {
        // The count chosen by the mode is painted through the first column, before the loop in
        // which the columns paint their own sums.
        TRyhSarake* eka = Sarake(0);
        switch (FSummaRiviMode) {
          case srmRiviLkm:
            eka->PaintRiviLkm();
            break;
          case srmRastiLkm:
            eka->PaintRastiLkm();
            break;
          case srmValintaLkm:
            eka->PaintValintaLkm();
            break;
          case srmValittujaLkm:
            eka->PaintValittujaLkm();
            break;
          default:
            break;
        }
        for (int i = 0; i < SarakeCount(); ++i) {
          TRyhSarake* s = Sarake(i);
          if (s->Left() + s->Width() <= FScrollPlus) continue;
          if (s->Left() >= FScrollPlus + Width()) break;
          if (s->ShowSumma()) s->PaintSumma();
        }
      }
      KopioiRivi(FRiviLkm);
    }
  } catch (...) {
    FTmpBitmap->SetSize(w, FRiviKork);
    throw;
  }
  FTmpBitmap->SetSize(w, FRiviKork);
}

void TCustomRyhCtrl::PaintYksiRivi(int Rivi) {
  // A row index becomes a place on screen: row 7 with FHissiPlus 5 is place 2. Rows outside the
  // view are ignored, and outside the paint event the whole grid is invalidated.
  const int i = Rivi - FHissiPlus;
  if (i < 0 || i >= FRiviLkm || Rivi >= Rivit()->Count()) return;
  if (!FInPaint) {
    Invalidate();
    return;
  }
  PaintRivi(static_cast<TObject*>(Rivit()->Items(Rivi)));
  KopioiRivi(i);
}

void TCustomRyhCtrl::PaintKorostus() {
  if (EstaKorostus() || SarakeCount() == 0 || !FValintaEnabled) return;
  // The previously highlighted row is painted first and then forgotten, so it is not repeated next
  // time; the current row comes last and stays on top.
  if (FKorostettuRivi >= -1 && FEdKorostettuRivi >= 0) {
    PaintYksiRivi(FEdKorostettuRivi);
    FEdKorostettuRivi = -1;
  }
  if (FKorostettuRivi >= 0) PaintYksiRivi(FKorostettuRivi);
}

void TCustomRyhCtrl::PaintTyhjaSivu() {
  TCanvas* c = Canvas();
  // The canvas font size is kept here and put back on the last line, since this function draws in
  // a fixed size.
  const int koko = c->Font()->Size();
  c->Font()->SetSize(9);
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(Color());
  c->FillRect(TRect(0, 0, Width(), Height()));
  // Made once and reused while the page stays empty. The header and bars are hidden along with its
  // creation, and Paint shows them again when it removes the bubble.
  if (!FOhje) {
    FOhje = new TSpeechBubbleControl(this);
    FOhje->SetParent(this);
    FOhje->SetBubbleDirection(bdBottom);
    FOhje->SetAutoHeight(true);
    FOhje->SetIcon(32516);
    FOhje->Font()->SetColor(clRed);
    FOhje->Font()->SetSize(c->Font()->Size());
    FOhje->TransparentBackColor = clBtnFace;
    FHeader->Hide();
    if (FScroll) FScroll->Hide();
    if (FHissi) FHissi->Hide();
  }
  c->Brush()->SetColor(clBtnFace);
  c->FillRect(TRect(0, 0, Width() - 2, Height() - 2));
  DrawFrameRect(c, 0, 0, Width() - 2, Height() - 2, Color());
  const int w = std::min(ScaleByDpi(350), Width() - ScaleByDpi(30));
  FOhje->SetWidth(w);
  FOhje->SetText(FTyhjaSivuOhje);
  FOhje->SetLeft((Width() - w) / 2);
  FOhje->SetTop((Height() - FOhje->Height()) / 3);
  FOhje->Invalidate();
  TCanvas* bc = FTmpBitmap->Canvas();
  bc->Font()->Assign(*Font());
  // LaskeRivit is not run for an empty page, so the row height is set here by the same formula.
  // The zero row count makes RiviAt answer -1 for every position.
  FRiviKork = std::max(1, bc->TextHeight(QStringLiteral("Hmm")) + AccentRoom(*bc->Font()) + ScaleByDpi130(4));
  FRiviLkm = 0;
  c->Font()->SetSize(koko);
}

void TCustomRyhCtrl::DrawHeaderSection(THeaderControl* HeaderControl, THeaderSection* Section, const TRect& Rect,
                                       bool) {
  TCanvas* c = HeaderControl->Canvas();
  const int marg = 3;
  TImageList* kuvat = HeaderControl->Images();
  const bool kuva = Section->ImageIndex() != -1 && kuvat && Section->ImageIndex() < kuvat->Count();
  // The room for text is the section less both margins and, with an icon, 15 more: a width of 100
  // leaves 79 with an icon and 94 without.
  const int kaytettava = Section->Width() - 2 * marg - (kuva ? 15 : 0);
  QString teksti = OnGetSarakeText(Section->Index());
  if (!teksti.isEmpty())
    Section->SetText(teksti);
  else
    teksti = Section->Text();
  QString alaosa;
  // A no-break space splits the caption: the part before it is drawn normally, the rest after it
  // in a smaller gray font. Without one the whole text is the main part.
  if (const int p = teksti.indexOf(QChar(0x00A0)); p >= 0) {
    alaosa = teksti.mid(p + 1);
    teksti = teksti.left(p);
  }
  int siirto = 0;
  if (Section->Alignment() != taLeftJustify) {
    TCanvas* mc = FTmpBitmap->Canvas();
    const QString koko = alaosa.isEmpty() ? teksti : teksti + QLatin1Char(' ') + alaosa;
    // The text is shifted only when it fits whole; a text that would be shortened starts at the
    // left margin so that its beginning is seen. With 79 free and a text of 39, centring moves it
    // by 20.
    if (EllipsisText(mc, koko, kaytettava, true, 2) == koko) {
      const int tw = mc->TextWidth(koko);
      siirto = Section->Alignment() == taCenter ? (kaytettava - tw) / 2 : kaytettava - tw;
      siirto = std::max(0, siirto);
    }
  }
  const int idx = Section->Index();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(OnGetSarakeBrushColor(idx));
  c->Font()->SetColor(OnGetSarakeFontColor(idx));
  c->Font()->SetStyle(OnGetSarakeFontStyle(idx));
  c->FillRect(Rect);
  const int oikea = Rect.Left + marg + kaytettava;
  c->Brush()->SetStyle(bsClear);
  c->TextRect(TRect(Rect.Left + marg + siirto, Rect.Top, std::max(Rect.Left, oikea), Rect.Bottom),
              Rect.Left + marg + siirto, Rect.Top + marg, teksti);
  if (!alaosa.isEmpty()) {
    const int x = Rect.Left + marg + siirto + c->TextWidth(teksti + QLatin1Char(' '));
    const int koko = c->Font()->Size();
    const TColor vari = c->Font()->Color();
    c->Font()->SetSize(koko - 1);
    c->Font()->SetColor(clGray);
    // Left out when the main part already fills the room, as the rectangle would then be empty or
    // reversed.
    if (x < oikea) c->TextRect(TRect(x, Rect.Top, oikea, Rect.Bottom), x, Rect.Top + marg + 2, alaosa);
    c->Font()->SetSize(koko);
    c->Font()->SetColor(vari);
  }
  c->Brush()->SetStyle(bsSolid);
  if (kuva && Section->Width() > 10) kuvat->Draw(c, std::max(Rect.Left, Rect.Right - 18), Rect.Top + 2, Section->ImageIndex());
  c->Pen()->SetColor(ReunaVari());
  c->Pen()->SetWidth(1);
  // Sections draw their top, bottom and right lines; only the leftmost also draws a left line, so
  // neighbours do not double it.
  if (Rect.Left == 0) DrawLine(c, 0, Rect.Top, 0, Rect.Bottom);
  DrawLine(c, Rect.Left, Rect.Top, Rect.Right, Rect.Top);
  DrawLine(c, Rect.Left, Rect.Bottom - 1, Rect.Right, Rect.Bottom - 1);
  DrawLine(c, Rect.Right - 1, Rect.Top, Rect.Right - 1, Rect.Bottom);
  // A second, silver line marks the edge of the frozen column. The frozen column is always in
  // view, so when it is the first column it also has section 0.
  if (idx == 0 && SarakeCount() > 0 && Sarake(0) == FFreezeSarake) {
    c->Pen()->SetColor(clSilver);
    DrawLine(c, Rect.Right - 3, Rect.Top, Rect.Right - 3, Rect.Bottom);
    c->Pen()->SetColor(ReunaVari());
  }
  // Continues the bottom line over the empty part of the header to the right of the last section.
  if (idx == HeaderControl->Sections()->Count() - 1)
    DrawLine(c, Rect.Right, Rect.Bottom - 1, HeaderControl->Width(), Rect.Bottom - 1);
}
