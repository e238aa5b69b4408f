/*
 * Shows groups a pupil can choose as items inside chain boxes and period boxes, and hosts that
 * view in a panel with size limits, filters and a popup menu. TOppilasValinnat::Paivita drives the
 * flow: it obtains a search, filters its chains, refills reused items by index, trims the surplus
 * and has TValintaCtrl::RearrangeItems compute positions. Layout works in content coordinates;
 * painting and hit testing shift them by the scroll offset FHissiPlus. Selection is kept as raw
 * pointers into the item and box lists, so code that shrinks a list must clear pointers to what it
 * destroys. Init has to run before the panel shows anything, since it creates the child controls.
 */
#include "vakri/selections/VakriOppValintaCtrl.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "platform/ExtCtrls.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/StdCtrls.h"
#include "vakri/editor/VakriEditoriForm.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaValinnat.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/trays/VakriValitseRyhCtrlForm.h"
#include "vakri/views/VakriVarit.h"

namespace {

// Margins of the layout, in pixels (not scaled).
constexpr int JaksoVasen = 5;
constexpr int JaksoYla = 5;
constexpr int JaksoVali = 10;
constexpr int KetjuVasen = 10;
constexpr int KetjuVali = 3;
constexpr int ItemVasen = 12;

QString JaksottamattaTeksti() { return LocText(80, QStringLiteral("Jaksottamatta")); }

// The marker of "no period box yet": no period is named so.
const QString TyhjaJakso = QStringLiteral("#[TYHJÄ_JAKSO]#");

// Has to return the same text that TJaksoBox::SetJakso stores as its name, because RearrangeItems
// compares the two to decide whether a new period box starts.
QString JaksonNimi(const TPalkki* Palkki) {
  return Palkki && Palkki->Jakso() ? Palkki->Jakso()->Nimi() : JaksottamattaTeksti();
}

// A TLuokka gives its own grade, another kind of main group goes through RyhmanLkAste. A null
// pupil or a pupil without a main group gives an empty string, which TaytaItem takes as "unknown"
// and does not compare.
QString LuokkaAste(const TOppilas* Oppilas) {
  TRyhma* lk = Oppilas ? Oppilas->MainRyhma() : nullptr;
  if (!lk) return QString();
  if (auto* l = dynamic_cast<TLuokka*>(lk)) return l->LkAste();
  return lk->RyhmanLkAste();
}

}  // namespace

// ===========================================================================
// TValintaItem
// ===========================================================================

TValintaItem::TValintaItem(TValintaCtrl* AOwner)
    : TCustomVisualItem(AOwner ? AOwner->Bitmap()->Canvas() : nullptr), FParent(AOwner) {
  FWMargin = 4;
  FHMargin = 3;
  FBackColor = VakriVarit().clTarjotinPalkkiTausta;
  FColor = clBlack;
  OnPaintItemTausta = [this](TCustomVisualItem*, TCanvas* Canvas) { PaintTaustaValinta(Canvas); };
  FIkoniResourceName = QStringLiteral("LUKKO");
}

TValintaItem::~TValintaItem() { FParent = nullptr; }

// Items are reused for different contents, so everything shown by the previous one is wiped before
// the new captions are built. A null value leaves an item with empty captions.
void TValintaItem::SetPalkki(TPalkki* Value) {
  FPalkki = Value;
  FPalkkiCrcBuf = Value ? Value->CrcBuf() : QByteArray();
  // PaintTaustaValinta writes a real colour over clNone, so without this reset a reused item could
  // keep the white text of an earlier selection.
  for (TCaptionItem* c : {FCaption1.get(), FCaption2.get(), FCaption3.get()}) {
    c->Text.clear();
    c->BackColor = clNone;
    c->FontColor = clNone;
  }
  if (!Value) {
    if (FCanvas) ScaleItemSize();
    return;
  }
  FCaption1->Text = Value->SingleCaption();
  // The second caption has room for one kind of text: teachers win over classes when both settings
  // are on. A single space stands in for an empty result.
  if (FParent && FParent->NaytaOpe()) {
    const QString opet = Value->ResLyhCaption(vakrityyppi::Opettaja, Value->Ryhma(), QStringLiteral("/"));
    FCaption2->Text = opet.isEmpty() ? QStringLiteral(" ") : opet;
    if (FParent->NaytaOpeVari()) {
      std::unique_ptr<TSafeTList> opelista = Value->ResurssiList(vakrityyppi::Opettaja, Value->Ryhma());
      // The colour is used for exactly one teacher; with two or more there is no single colour
      // that would fit.
      if (opelista && opelista->Count() == 1) {
        auto* ope = VakriOlioAs<TResurssi>(opelista.get(), 0);
        if (ope && ope->VaritMaaritelty()) {
          FCaption2->BackColor = ope->GetVari(1, clWhite);
          FCaption2->FontColor = clBlack;
        }
      }
    }
  } else if (FParent && FParent->NaytaLk()) {
    const QString lk = Value->LkCaption(true, QStringLiteral("/"));
    FCaption2->Text = lk.isEmpty() ? QStringLiteral(" ") : lk;
  }
  if (FParent && FParent->NaytaRyhmaKoko()) {
    QString t = QString::number(Value->OppCount(true, true));
    // The group's SpekulointiResurssit are shown in brackets after the count: 18 with 2 of them
    // reads "18 (2)", and with none just "18".
    const int s = Value->Ryhma() && Value->Ryhma()->SpekulointiResurssit()
                      ? Value->Ryhma()->SpekulointiResurssit()->Count()
                      : 0;
    if (s > 0) t = Format(QStringLiteral("%s (%d)"), {t, s});
    FCaption3->Text = t;
  }
  if (FCanvas) ScaleItemSize();
}

// The study unit frame is derived from the fill, so the fill has to be computed first, as
// GetPaintColors does. A study unit that is also locked gets the study unit frame, not the grey
// one.
TColor TValintaItem::FrameColor(TColor FillColor) const {
  if (FOpintojakso) return ScaleColor(FillColor, 93);
  if (FLukittu) return RGB(128, 128, 128);
  return clBlack;
}

TColor TValintaItem::TextColor() const { return FValinta == vsRyhmaValinta ? clWhite : clBlack; }

// The first matching state wins: a selection hides the size warnings, and too small is tested
// before too large. TaytaItem therefore repeats the warning behind the third caption of a selected
// item. Locking is applied last, so it tints whichever colour was picked.
TColor TValintaItem::FillColor() const {
  TColor c = FBackColor;
  if (FValinta == vsRyhmaValinta)
    c = VakriVarit().clRyhValinta;
  else if (FValinta == vsKurssiValinta)
    c = VakriVarit().clRyhSijoittamatonValinta;
  else if (FRyhmaMin)
    c = VakriVarit().clTarjotinRyhmaMin;
  else if (FRyhmaMax)
    c = VakriVarit().clTarjotinRyhmaMax;
  if (FLukittu) c = ScaleColor(c, 85);
  return c;
}

void TValintaItem::GetPaintColors(TColor& PenColor, TColor& BrushColor, TColor& FontColor) const {
  BrushColor = FillColor();
  PenColor = FrameColor(BrushColor);
  FontColor = TextColor();
}

// A locked item asks for 10 more than its captions need; the amount is not scaled by DPI.
int TValintaItem::CaptionWidth() { return TCustomVisualItem::CaptionWidth() + (FLukittu ? 10 : 0); }

void TValintaItem::PaintTaustaValinta(TCanvas* Canvas) {
  TColor kyna = clBlack, tausta = clWhite, teksti = clBlack;
  GetPaintColors(kyna, tausta, teksti);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Font()->SetSize(8);
  Canvas->Font()->SetColor(clBlack);
  Canvas->Font()->SetStyle({});
  Canvas->Pen()->SetColor(kyna);
  Canvas->Brush()->SetColor(tausta);
  Canvas->Rectangle(Left, PaintTop(), Right(), PaintBottom());
  // Colours set earlier by SetPalkki or TaytaItem are kept; only captions still at clNone take the
  // general text colour. The colour stays in the caption after painting, until it is set again.
  for (TCaptionItem* c : {FCaption1.get(), FCaption2.get(), FCaption3.get()})
    if (c->FontColor == clNone) c->FontColor = teksti;
}

// ===========================================================================
// TJaksoBox
// ===========================================================================

TJaksoBox::TJaksoBox() : TCustomTarjotinBox(QString()) { SetDraw3DBox(false); }

// Items without a period share one box. Its key is made from the placeholder text, so that box can
// be collapsed through FJaksotHide like one with a real period.
void TJaksoBox::SetJakso(TJakso* Value) {
  FJakso = Value;
  if (Value) {
    FNimi = Value->Nimi();
    FCrcBuf = Value->CrcBuf();
  } else {
    FNimi = JaksottamattaTeksti();
    FCrcBuf = StrToRaw(FNimi);
  }
  SetCaption(Format(LocText(3396, QStringLiteral("Jakso: %s")), {FNimi}));
}

// ===========================================================================
// TValintaCtrl
// ===========================================================================

struct TValintaCtrl::TAsettelu {
  // Set once per pass by RearrangeItems: W is the control's width, S the scroll bar's width and R
  // the right limit for items.
  int W = 0;
  int S = 0;
  int R = 0;
  // X and Y are where the next item goes, in content coordinates. Y stays at the top of the
  // current row until a wrap or a closing box moves it.
  int X = ItemVasen;
  int Y = JaksoYla;
  int H = 0;
  QString JaksoNimi = TyhjaJakso;
  TJaksoBox* Jakso = nullptr;
  TTarjotinKetjuBox* Ketju = nullptr;
  // First palkki of the chain the last placed item belongs to; null forces the next item to open a
  // new chain box.
  TPalkki* KetjuPaa = nullptr;
  // True from the opening of a period box until its first chain box, when there is no chain to
  // close yet.
  bool JaksoJuuriAvattu = false;
  // The current period is collapsed: its items stay hidden and take no space.
  bool Piilossa = false;
  // Boxes used so far in this pass. Boxes of the previous pass are reused by index, and the lists
  // are cut to these counts at the end.
  int Jaksot = 0;
  int Ketjut = 0;
};

TValintaCtrl::TValintaCtrl(TComponent* AOwner)
    : TCustomControl(AOwner), FJaksotHide(std::make_unique<TSafeStringList>()), FTmpBitMap(std::make_unique<TBitmap>()) {
  SetBounds(Left(), Top(), ScaleByDpi(100), ScaleByDpi(30));
  Font()->SetName(QStringLiteral("Arial"));
  Font()->SetSize(8);
  Font()->SetStyle({});
  SetParentFont(false);
  // Items are measured and drawn on the bitmap's canvas, so it needs the same font as the control
  // itself.
  for (TCanvas* c : {Canvas(), FTmpBitMap->Canvas()}) c->Font()->Assign(*Font());
  OnDblClick = [this](TObject* Sender) { JaksoBoxDblClick(Sender); };
  SetTabStop(true);
}

// Items hold a pointer to the canvas of FTmpBitMap, so they are destroyed here, while that bitmap
// still exists.
TValintaCtrl::~TValintaCtrl() {
  FSelectedItem = nullptr;
  FItemUnderMouse = nullptr;
  FItems.clear();
  ClearBoxit();
}

// Grows the list on demand, so the caller need not know the final count: with 3 items, index 5
// adds three more and returns the last. A returned item may still hold old contents. A negative
// index gives null.
TValintaItem* TValintaCtrl::GetItem(int Index) {
  if (Index < 0) return nullptr;
  while (Index >= ItemCount()) FItems.push_back(std::make_unique<TValintaItem>(this));
  return Item(Index);
}

// Keeps the first Lkm items and destroys the rest from the end; a negative count empties the list.
// The selection is dropped only if its item goes, so a surviving selected item may by then show
// other contents. The next mouse move finds the item under the mouse again.
void TValintaCtrl::Clear(int Lkm) {
  while (ItemCount() > std::max(0, Lkm)) {
    if (FItems.back().get() == FSelectedItem) FSelectedItem = nullptr;
    FItems.pop_back();
  }
  FItemUnderMouse = nullptr;
}

void TValintaCtrl::ClearBoxit() {
  FSelectedJaksoBox = nullptr;
  FSelectedKetjuBox = nullptr;
  FJaksoBoxit.clear();
  FKetjuBoxit.clear();
}

// Reuses the box with this running number or adds one. Reuse keeps box addresses stable between
// passes, which lets FSelectedJaksoBox outlive a new layout.
void TValintaCtrl::AvaaJaksoBox(TAsettelu& A, TPalkki* Palkki) {
  ++A.Jaksot;
  if (A.Jaksot > JaksoBoxCount()) FJaksoBoxit.push_back(std::make_unique<TJaksoBox>());
  TJaksoBox* b = JaksoBox(A.Jaksot - 1);
  b->SetDraw3DBox(false);
  b->SetJakso(Palkki ? Palkki->Jakso() : nullptr);
  // The height is not known yet; SuljeJaksoBox sets it once the contents are placed. For a
  // collapsed period it is left as SetRect made it.
  b->SetRect(JaksoVasen, A.Y, A.W - A.S - 2 * JaksoVasen, 0);
  A.X = ItemVasen;
  A.Y += b->CaptionEndPos() + 1;
  A.JaksoNimi = b->Nimi();
  A.Jakso = b;
  A.KetjuPaa = nullptr;
  A.Ketju = nullptr;
  A.JaksoJuuriAvattu = true;
  // Collapsing is remembered by the period's key and not by the box, since the next pass may give
  // the same box to another period.
  A.Piilossa = FJaksotHide->IndexOf(QString::fromLatin1(b->CrcBuf())) >= 0;
}

// Palkki must not be null. An empty heading marks a chain without a tray: it gets a grey box whose
// caption is 1 high instead of a text line.
void TValintaCtrl::AvaaKetjuBox(TAsettelu& A, TPalkki* Palkki, const QString& Otsikko) {
  ++A.Ketjut;
  if (A.Ketjut > KetjuBoxCount()) FKetjuBoxit.push_back(std::make_unique<TTarjotinKetjuBox>(QString()));
  TTarjotinKetjuBox* b = KetjuBox(A.Ketjut - 1);
  b->ActiveFontColor = clBlack;
  b->CaptionMargin = 1;
  b->ActiveCaptionColor = TCustomTarjotinBox::GetCaptionBrushColor(Palkki->Tarjotin());
  b->SetCaption(Otsikko);
  b->SetOrigPalkki(Palkki);
  b->SetSelected(false);
  if (!Otsikko.isEmpty()) {
    b->BackColor = clWhite;
    b->LineColor = clBlack;
    b->CaptionHeight = ScaleByDpi(15);
  } else {
    b->BackColor = RGB(238, 237, 239);
    b->LineColor = clSilver;
    b->CaptionHeight = 1;
  }
  b->SetRect(KetjuVasen, A.Y, A.W - A.S - 2 * KetjuVasen, 0);
  A.X = ItemVasen;
  A.Y += b->CaptionEndPos();
  A.Ketju = b;
  A.JaksoJuuriAvattu = false;
}

// Y still stands at the top of the last row, so it is moved down before the box height is taken.
// With the box at 40, Y at 55 and a row of 30, Y becomes 87, the height 47, and the next chain
// starts at 90.
void TValintaCtrl::SuljeKetjuBox(TAsettelu& A) {
  if (!A.Ketju || A.JaksoJuuriAvattu) return;
  A.Y += A.H + 2;
  A.Ketju->Height = A.Y - A.Ketju->Top;
  A.X = ItemVasen;
  A.Y += KetjuVali;
  A.KetjuPaa = nullptr;
  A.Ketju = nullptr;
}

// Expects the last chain box to be closed already, because the height is measured from Y. The gap
// after the box is added for collapsed periods too.
void TValintaCtrl::SuljeJaksoBox(TAsettelu& A) {
  if (!A.Jakso) return;
  if (!A.Piilossa) A.Jakso->Height = A.Y - A.Jakso->Top + 2;
  A.X = ItemVasen;
  A.Y += JaksoVali;
}

// Fills a row from left to right. With R at 272 and items 100 wide, they land at 12 and 113; the
// third would start at 214 and end at 314, so it wraps to 12 on the next row.
void TValintaCtrl::SijoitaItem(TAsettelu& A, TValintaItem* Item) {
  Item->Left = A.X;
  Item->Top = A.Y;
  // Right() depends on Left, so the position is set before the test. An item already at the start
  // of a row is not wrapped, as a new row would give it no more room; it is narrowed below
  // instead.
  if (A.X > ItemVasen && Item->Right() > A.R) {
    A.X = ItemVasen;
    A.Y += Item->Height + 1;
    Item->Left = A.X;
    Item->Top = A.Y;
  }
  if (Item->Right() > A.R) Item->Width = A.R - Item->Left;
  A.X += Item->Width + 1;
  A.KetjuPaa = Item->Palkki() ? Item->Palkki()->FirstPalkki() : nullptr;
}

// Rebuilds all positions and boxes from the items in list order. A box is opened whenever the
// period or chain differs from that of the previous item, so items of one period have to be
// adjacent, or the period gets several boxes.
void TValintaCtrl::RearrangeItems() {
  if (!Visible()) Show();
  TAsettelu A;
  A.W = Width();
  A.S = FHissiLev;
  // The left margin is repeated on the right: a width of 300 and a bar of 16 give 300 - 16 - 12 =
  // 272.
  A.R = A.W - A.S - ItemVasen;
  // Resize compares with this width to tell whether the layout is out of date.
  FClientWidth = A.W;
  TCanvas* c = FTmpBitMap->Canvas();

  int yhteinen = 0;
  // Table mode needs the widest item before the first one can be placed, hence a separate
  // measuring pass. Items of collapsed periods count too, so collapsing does not change the column
  // width.
  if (FNaytaTaulukko) {
    for (auto& i : FItems) {
      i->SetCanvas(c);
      i->ScaleItemSize();
      yhteinen = std::max(yhteinen, i->Width);
    }
    if (FMaxItemLeveys > 0) yhteinen = std::min(yhteinen, FMaxItemLeveys);
  }
  TJaksoJarj* oletus = FKoulu ? FKoulu->DefaultJaksoJarj() : nullptr;

  for (auto& up : FItems) {
    TValintaItem* item = up.get();
    item->SetCanvas(c);
    // Measured anew, because an earlier pass may have replaced the width with the common one or
    // narrowed it at the right edge.
    item->ScaleItemSize();
    if (yhteinen > 0) item->Width = yhteinen;
    // Hidden first, so that items skipped below for a collapsed period stay hidden.
    item->Hide();
    A.H = item->Height;
    TPalkki* p = item->Palkki();

    // Study weeks and their unit for the chain caption.
    TMurtoLuku vvt = item->Vvt();
    QString yksikko;
    TJakso* jakso = p ? p->Jakso() : nullptr;
    if (jakso && jakso->IsTarjotinJakso()) {
      vvt = item->Vvt();
    } else if (p) {
      vvt = ConvertVvtToKesto(item->Vvt(), p, jakso, oletus, FKestoMode);
      // Outside periods the amount is divided by the default order's factor, except in hours mode
      // and for contact teaching. Those two are the cases that get the " h" unit below, so an
      // amount is never both divided and shown in hours.
      if (!jakso && oletus && !FKestoMode.Contains(Tuntimaarat) && !p->IsLahiopetus())
        vvt = MurtoDiv(vvt, oletus->JaksottamattaKerroin());
      if (FKestoMode.Contains(Tuntimaarat) || (!jakso && p->IsLahiopetus()))
        yksikko = LocText(108, QStringLiteral(" h"));
    }

    // The first item differs from the marker and so opens a box. The chain is closed before the
    // period, whose height depends on where the chain ended.
    if (JaksonNimi(p) != A.JaksoNimi) {
      SuljeKetjuBox(A);
      SuljeJaksoBox(A);
      AvaaJaksoBox(A, p);
    }
    if (A.Piilossa) continue;

    item->Show();
    // The heading is built from the item that opens the chain, and only if it is on a tray. An
    // item without a palkki gets no chain box and sits directly in the period.
    if (!p || !A.KetjuPaa || !p->SamassaKetjussa(A.KetjuPaa)) {
      SuljeKetjuBox(A);
      QString otsikko;
      if (p && p->Tarjotin()) {
        TPalkki* paa = p->FirstPalkki();
        otsikko = Format(QStringLiteral("%s: %s  (%s, %s%s)"),
                         {paa->JohtoNumero(), paa->TarjotinNimi(), p->Tarjotin()->Nimi(), MurtoToStr(vvt), yksikko});
      }
      if (p) AvaaKetjuBox(A, p, otsikko);
    }
    SijoitaItem(A, item);
  }
  // Boxes are otherwise closed only when the next one opens, so the last pair has to be closed
  // here.
  SuljeKetjuBox(A);
  SuljeJaksoBox(A);

  // The resize below destroys the boxes this pass did not use. A selection pointing at one of them
  // is cleared first, as it would dangle afterwards.
  if (FSelectedJaksoBox) {
    bool kaytossa = false;
    for (int i = 0; i < A.Jaksot && !kaytossa; ++i) kaytossa = JaksoBox(i) == FSelectedJaksoBox;
    if (!kaytossa) FSelectedJaksoBox = nullptr;
  }
  if (FSelectedKetjuBox) {
    bool kaytossa = false;
    for (int i = 0; i < A.Ketjut && !kaytossa; ++i) kaytossa = KetjuBox(i) == FSelectedKetjuBox;
    if (!kaytossa) FSelectedKetjuBox = nullptr;
  }
  FJaksoBoxit.resize(static_cast<size_t>(A.Jaksot));
  FKetjuBoxit.resize(static_cast<size_t>(A.Ketjut));

  // The height sets the scroll range in UpdateHissi, and the width tells Paint how much to copy.
  TarjHeight = A.Y;
  TarjWidth = A.W - A.S;
  Invalidate();
}

// The event is raised also for null and for the item already selected, so handlers must cope with
// an empty selection.
void TValintaCtrl::SelectItem(TValintaItem* Item) {
  FSelectedItem = Item;
  if (OnSelectItem) OnSelectItem(this);
}

// Turns the window's y into a content y with the scroll offset. The visibility test matters
// because items of collapsed periods keep their old coordinates. The item's own edges do not count
// as hits.
TValintaItem* TValintaCtrl::ItemAt(int X, int Y) const {
  const int y = Y + FHissiPlus;
  for (auto& i : FItems)
    if (i->Visible() && i->Left < X && X < i->Left + i->Width && i->Top < y && y < i->Top + i->Height)
      return i.get();
  return nullptr;
}

// Unlike items, boxes include their left and top edges and exclude the right and bottom ones: a
// box at 5 with height 20 is hit from 5 to 24.
TJaksoBox* TValintaCtrl::JaksoBoxAt(int X, int Y) const {
  const int y = Y + FHissiPlus;
  for (auto& b : FJaksoBoxit)
    if (b->Left <= X && X < b->Right() && b->Top <= y && y < b->Top + b->Height) return b.get();
  return nullptr;
}

TTarjotinKetjuBox* TValintaCtrl::KetjuBoxAt(int X, int Y) const {
  const int y = Y + FHissiPlus;
  for (auto& b : FKetjuBoxit)
    if (b->Left <= X && X < b->Right() && b->Top <= y && y < b->Top + b->Height) return b.get();
  return nullptr;
}

// A null box means every period box now in the list. Keys are added or removed only when that
// changes something, so the list holds no duplicates, and the layout is done once after the last
// key.
void TValintaCtrl::HideJaksoBox(TJaksoBox* JaksoBox, bool Hide) {
  std::vector<TJaksoBox*> boxit;
  if (JaksoBox)
    boxit.push_back(JaksoBox);
  else
    for (auto& b : FJaksoBoxit) boxit.push_back(b.get());
  for (TJaksoBox* b : boxit) {
    const QString avain = QString::fromLatin1(b->CrcBuf());
    const int i = FJaksotHide->IndexOf(avain);
    if (Hide && i < 0)
      FJaksotHide->Add(avain);
    else if (!Hide && i >= 0)
      FJaksotHide->Delete(i);
  }
  RearrangeItems();
}

// Null asks whether everything is collapsed. With no boxes the answer is true, as std::all_of
// gives for an empty range.
bool TValintaCtrl::IsHiddenJaksoBox(const TJaksoBox* JaksoBox) const {
  // Every shown period collapsed: keys of periods collapsed earlier but not
  // shown now stay in the list and would make a mere count wrong.
  if (!JaksoBox)
    return std::all_of(FJaksoBoxit.begin(), FJaksoBoxit.end(), [this](const auto& b) {
      return FJaksotHide->IndexOf(QString::fromLatin1(b->CrcBuf())) >= 0;
    });
  return FJaksotHide->IndexOf(QString::fromLatin1(JaksoBox->CrcBuf())) >= 0;
}

// The selected item goes before the selected chain. With neither, the result is an empty list, not
// null.
std::unique_ptr<TSafeTList> TValintaCtrl::GetEditoitavat() const {
  auto r = std::make_unique<TSafeTList>();
  if (FSelectedItem && FSelectedItem->Palkki())
    r->Add(VakriItem(FSelectedItem->Palkki()));
  else if (FSelectedKetjuBox && FSelectedKetjuBox->OrigPalkki())
    r->Add(VakriItem(FSelectedKetjuBox->OrigPalkki()));
  return r;
}

TPalkki* TValintaCtrl::SelectedKetju() const { return FSelectedKetjuBox ? FSelectedKetjuBox->OrigPalkki() : nullptr; }

// True when the span overlaps or touches the visible strip. With an offset of 100, a span from 60
// to 90 is skipped, while one from 80 to 110 is painted.
bool TValintaCtrl::Nakyvissa(int ATop, int AHeight) const {
  const int korkeus = FHissi ? FHissi->Height() : Height();
  return !(ATop + AHeight < FHissiPlus || ATop > FHissiPlus + korkeus);
}

// Runs at each repaint, so the bar is created on the first one and follows later changes of
// content height and control size.
void TValintaCtrl::UpdateHissi() {
  if (!FHissi) {
    FHissi = new TQuorScrollBar(this);
    FHissi->SetKind(sbVertical);
    FHissi->SetParent(this);
    FHissi->SetWidth(FHissiLev);
    FHissi->SetMax(0);
    // Scrolling changes only the offset; the layout stays valid and a repaint is enough.
    FHissi->OnChange = [this](TObject*) {
      FHissiPlus = FHissi->Value();
      Invalidate();
    };
  }
  FHissi->SetSimple(TarjHeight, Height(), 10);
  const TRect r(Width() - FHissi->Width(), 0, Width(), Height());
  // Bounds are set only when they differ, since this runs in the middle of painting.
  if (FHissi->BoundsRect() != r) FHissi->SetBoundsRect(r);
  FHissiPlus = FHissi->Value();
}

// Draws just the visible part, so the bitmap is as high as the control and not as the content. The
// order matters: periods first, then chains, then items, each on top of the former.
void TValintaCtrl::PaintBitmap() {
  UpdateHissi();
  const int w = std::max(0, TarjWidth);
  FTmpBitMap->SetSize(w, Height());
  TCanvas* c = FTmpBitMap->Canvas();
  c->Brush()->SetColor(Parent() ? Parent()->Color() : clBtnFace);
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(TRect(0, 0, w, Height()));
  for (auto& b : FJaksoBoxit) {
    b->HissiPlus = FHissiPlus;
    if (Nakyvissa(b->Top, b->Height)) b->Paint(c);
  }
  for (auto& b : FKetjuBoxit) {
    b->HissiPlus = FHissiPlus;
    if (Nakyvissa(b->Top, b->Height)) b->Paint(c);
  }
  for (auto& i : FItems) {
    i->HissiPlus = FHissiPlus;
    i->SetCanvas(c);
    if (i->Visible() && Nakyvissa(i->Top, i->Height)) i->Paint();
  }
}

// The finished picture is copied in one step, which avoids flicker. The strip of the scroll bar is
// outside TarjWidth and is left alone.
void TValintaCtrl::Paint() {
  PaintBitmap();
  if (TarjWidth > 0)
    Canvas()->CopyRect(TRect(0, 0, TarjWidth, Height()), FTmpBitMap->Canvas(), TRect(0, 0, TarjWidth, Height()));
}

// Only a changed width alters the wrapping of items. A changed height is handled by the scroll bar
// at the next paint, and the first call just records the width.
void TValintaCtrl::Resize() {
  TCustomControl::Resize();
  if (FClientWidth <= 0 || FClientWidth == Width()) {
    FClientWidth = Width();
    return;
  }
  RearrangeItems();
}

void TValintaCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Brings FCursorPos up to date, which JaksoBoxDblClick and the hint rely on.
  MouseMove({}, X, Y);
  if (!Focused() && CanFocus()) SetFocus();
  FSelectedJaksoBox = JaksoBoxAt(X, Y);
  TValintaItem* item = ItemAt(X, Y);
  // Selection follows the click of whichever button, so the popup menu acts on what lies under the
  // mouse. OnSelectItem is raised here, before the chain box is updated; OnItemClick comes after
  // both.
  SelectItem(item);
  FSelectedKetjuBox = KetjuBoxAt(X, Y);
  const bool vasen = Button == mbLeft || Shift.Contains(ssLeft);
  if (vasen) {
    if (item) {
      if (OnItemClick) OnItemClick(this);
      UpdateHint();
    } else if (FSelectedKetjuBox) {
      if (OnItemClick) OnItemClick(this);
    }
  }
  if (item && Button == mbRight && OnItemPopUp) OnItemPopUp(this, item);
}

void TValintaCtrl::MouseMove(TShiftState, int X, int Y) {
  FCursorPos = TPoint(X, Y);
  TValintaItem* item = ItemAt(X, Y);
  // A repaint is requested only when the mouse enters another item, not at every move.
  if (item != FItemUnderMouse) {
    FItemUnderMouse = item;
    Invalidate();
  }
  UpdateHint();
}

bool TValintaCtrl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // The bar does not exist before the first paint.
  if (!FHissi) return false;
  // One wheel event moves the view by 20, however large its delta is.
  FHissi->SetValue(FHissi->Value() + (WheelDelta < 0 ? 20 : -20));
  FHissiPlus = FHissi->Value();
  Invalidate();
  return true;
}

// Relies on the mouse press before it having set FSelectedJaksoBox and FCursorPos. Only the
// caption toggles the period; its rectangle is in content coordinates, so the scroll offset is
// added to y.
void TValintaCtrl::JaksoBoxDblClick(TObject*) {
  if (!FSelectedJaksoBox) return;
  const TRect r = FSelectedJaksoBox->GetCaptionRect();
  const int x = FCursorPos.X;
  const int y = FCursorPos.Y + FHissiPlus;
  if (r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom)
    HideJaksoBox(FSelectedJaksoBox, !IsHiddenJaksoBox(FSelectedJaksoBox));
}

void TValintaCtrl::UpdateHint() {
  QString teksti;
  if (TValintaItem* i = ItemAt(FCursorPos.X, FCursorPos.Y)) {
    if (i->Palkki()) teksti = PalkkiInfoTeksti(i->Palkki(), false, true);
  } else if (TTarjotinKetjuBox* b = KetjuBoxAt(FCursorPos.X, FCursorPos.Y)) {
    if (b->OrigPalkki()) {
      // A temporary chain is built from the box's palkki just to get the info text for the hint.
      TPalkkiKetju k;
      k.AddPalkki(b->OrigPalkki());
      teksti = k.Info(nullptr, nullptr, false);
    }
  }
  // This runs at every mouse move, so a hint already on screen is cancelled only when its text
  // changes.
  if (teksti != Hint()) {
    Application->CancelHint();
    SetHint(teksti);
    SetShowHint(!teksti.isEmpty());
  }
}

// ===========================================================================
// TOppilasValinnat
// ===========================================================================

TOppilasValinnat::TOppilasValinnat(TComponent* AOwner)
    : TCustomControl(AOwner),
      FFiltterit(std::make_unique<TSafeStringList>()),
      FNotFiltterit(std::make_unique<TSafeStringList>()) {}

TOppilasValinnat::~TOppilasValinnat() {
  // The lesson editor must not report back to a freed panel.
  if (TEditori* e = Editori()) e->CheckParentCtrl(this);
  if (Valitsija) {
    // The search is registered under Valitsija, so it is released before that control is deleted.
    // The search's own engine is preferred, with the global one as a fallback.
    if (TVakriHaku* h = Valitsija->Haku()) {
      if (TVakriHakija* hk = h->Hakija() ? h->Hakija() : VakriHakija()) hk->FreeHaku(Valitsija, h);
      Valitsija->SetHaku(nullptr);
    }
    // Init creates this control without an owner, so the panel deletes it itself.
    delete Valitsija;
    Valitsija = nullptr;
  }
}

// Shrinks the area for aligned children so that they do not cover the bevel.
void TOppilasValinnat::AdjustClientRect(TRect& Rect) const {
  const int e = BevelEdgeSize();
  Rect.Inflate(-e, -e);
}

// Reads FKoulu and FKestoMode as they stand at this call, so they should be set first. Before it
// has run, Valitsija is null and the methods that test for it do nothing.
void TOppilasValinnat::Init() {
  SetBevelKind(bkFlat);
  AlaPanel = new TPanel(this);
  AlaPanel->SetParent(this);
  AlaPanel->SetAlign(alTop);
  AlaPanel->SetHeight(ScaleByDpi(81));
  AlaPanel->SetBevelOuter(bvNone);
  ValPanel = new TPanel(this);
  ValPanel->SetParent(this);
  ValPanel->SetAlign(alClient);
  ValPanel->SetBevelOuter(bvNone);

  RyhmaKoot = new TGroupBox(this);
  RyhmaKoot->SetParent(AlaPanel);
  RyhmaKoot->SetBounds(ScaleByDpi(4), ScaleByDpi(4), ScaleByDpi(130), ScaleByDpi(72));
  RyhmaKoot->SetCaption(LocText(3402, QStringLiteral("Ryhmäkoot")));
  Nakyvat = new TGroupBox(this);
  Nakyvat->SetParent(AlaPanel);
  // Takes the width left beside the size box, but no less than zero; the anchors make it follow
  // the panel's width afterwards.
  Nakyvat->SetBounds(ScaleByDpi(140), ScaleByDpi(4), std::max(0, AlaPanel->Width() - ScaleByDpi(4) - ScaleByDpi(140)),
                     ScaleByDpi(72));
  Nakyvat->SetAnchors(TAnchors{akLeft, akTop, akRight});
  Nakyvat->SetCaption(LocText(18, QStringLiteral("Näytä")));

  auto kokoEdit = [this](int Y, int Koko) {
    auto* e = new TEdit(this);
    e->SetParent(RyhmaKoot);
    e->SetBounds(ScaleByDpi(63), ScaleByDpi(Y), ScaleByDpi(62), ScaleByDpi(21));
    e->SetText(QString::number(Koko));
    e->OnKeyPress = [this](TObject* Sender, QChar& Key) { KokoKeyPress(Sender, Key); };
    // Attached after the initial text is set, so filling in the school's limits does not raise
    // OnRyhmaKokoChanged.
    e->OnChange = [this](TObject*) {
      if (OnRyhmaKokoChanged) OnRyhmaKokoChanged(this);
    };
    return e;
  };
  auto kokoLabel = [this](int Y, const QString& Teksti) {
    auto* l = new TLabel(this);
    l->SetParent(RyhmaKoot);
    l->SetLeft(ScaleByDpi(8));
    l->SetTop(ScaleByDpi(Y));
    l->SetCaption(Teksti + QStringLiteral(":"));
    return l;
  };
  MinKokoLabel = kokoLabel(24, LocText(3401, QStringLiteral("Minimi")));
  MinKoko = kokoEdit(21, FKoulu ? FKoulu->MinRyhmaKoko() : 0);
  MaxKokoLabel = kokoLabel(48, LocText(3400, QStringLiteral("Maksimi")));
  MaxKoko = kokoEdit(45, FKoulu ? FKoulu->MaxRyhmaKoko() : 0);
  OnKeyPress = [this](TObject* Sender, QChar& Key) { KokoKeyPress(Sender, Key); };

  auto ruutu = [this](int X, int Y, int W, const QString& Teksti) {
    auto* c = new TCheckBox(this);
    c->SetParent(Nakyvat);
    c->SetBounds(ScaleByDpi(X), ScaleByDpi(Y), ScaleByDpi(W), c->Height());
    c->SetCaption(Teksti);
    // Ticked before OnClick is attached, so that building the panel does not start an update.
    c->SetChecked(true);
    c->OnClick = [this](TObject*) { Paivita(); };
    return c;
  };
  TarjotinChk = ruutu(8, 22, 120, LocText(3399, QStringLiteral("Tarjotinpalkit")));
  OpintojajaksoTarjotinChk = ruutu(120, 22, 120, LocText(28837, QStringLiteral("Opintojaksot")));
  EiTarjotinChk = ruutu(8, 46, 120, LocText(3398, QStringLiteral("Muut ryhmät")));

  OppValPopUp = new TPopupMenu(this);
  // A caption of "-" makes a separator line, which needs no handler.
  auto valikko = [this](const QString& Teksti, TNotifyEvent Klikkaus) {
    auto* m = new TMenuItem(OppValPopUp);
    m->SetCaption(Teksti);
    m->OnClick = std::move(Klikkaus);
    OppValPopUp->Items()->Add(m);
    return m;
  };
  PiilotaJaksoItem = valikko(LocText(191, QStringLiteral("Piilota")), [this](TObject* S) { PiilotaClick(S); });
  PiilotaKaikkiItem = valikko(LocText(1041, QStringLiteral("Piilota kaikki")), [this](TObject* S) { PiilotaClick(S); });
  valikko(QStringLiteral("-"), nullptr);
  NaytaOppilaatItem =
      valikko(LocText(66, QStringLiteral("Näytä opiskelijat...")), [this](TObject* S) { NaytaOppilaatClick(S); });
  NaytaPuuttuvatItem = valikko(LocText(8478, QStringLiteral("Näytä puuttuvat opiskelijat...")),
                               [this](TObject* S) { NaytaPuuttuvatClick(S); });
  valikko(QStringLiteral("-"), nullptr);
  OminaisuudetItem =
      valikko(LocText(59, QStringLiteral("Ominaisuudet...")), [this](TObject* S) { OminaisuudetClick(S); });
  OppValPopUp->OnPopup = [this](TObject* S) { OppValPopUpPopup(S); };

  Valitsija = new TValintaCtrl(nullptr);
  Valitsija->SetKoulu(FKoulu);
  Valitsija->SetKestoMode(FKestoMode);
  Valitsija->SetParent(ValPanel);
  Valitsija->SetAlign(alClient);
  Valitsija->SetPopupMenu(OppValPopUp);
  // Handed over as it stands now, so OnValintaChanged should be assigned before Init.
  Valitsija->OnItemClick = OnValintaChanged;
}

void TOppilasValinnat::SetNaytaLk(bool Value) {
  if (Valitsija) Valitsija->SetNaytaLk(Value);
}
void TOppilasValinnat::SetNaytaOpettajat(bool Value) {
  if (Valitsija) Valitsija->SetNaytaOpe(Value);
}
void TOppilasValinnat::SetNaytaOpettajanVari(bool Value) {
  if (Valitsija) Valitsija->SetNaytaOpeVari(Value);
}
void TOppilasValinnat::SetNaytaRyhmakoot(bool Value) {
  if (Valitsija) Valitsija->SetNaytaRyhmaKoko(Value);
}
void TOppilasValinnat::SetNaytaTaulukkona(bool Value) {
  if (Valitsija) Valitsija->SetNaytaTaulukko(Value);
}

// Takes over the strings themselves, and a null list means no filter of that kind. Nothing is
// refreshed here; the filters take effect at the next Paivita.
void TOppilasValinnat::SetFilterit(const TSafeStringList* Nayta, const TSafeStringList* Piilota, bool VainLkAste) {
  FFiltterit->Clear();
  FNotFiltterit->Clear();
  if (Nayta)
    for (int i = 0; i < Nayta->Count(); ++i) FFiltterit->Add(Nayta->Strings(i));
  if (Piilota)
    for (int i = 0; i < Piilota->Count(); ++i) FNotFiltterit->Add(Piilota->Strings(i));
  FVainLkAste = VainLkAste;
}

TValintaItem* TOppilasValinnat::SelectedItem() const { return Valitsija ? Valitsija->SelectedItem() : nullptr; }

TPalkki* TOppilasValinnat::SelectedPalkki() const {
  TValintaItem* i = SelectedItem();
  return i ? i->Palkki() : nullptr;
}

TPalkki* TOppilasValinnat::SelectedKetju() const { return Valitsija ? Valitsija->SelectedKetju() : nullptr; }

// Unlike the method of the same name in TValintaCtrl, this offers the selected item only and
// ignores a selected chain.
std::unique_ptr<TSafeTList> TOppilasValinnat::GetEditoitavat() const {
  auto r = std::make_unique<TSafeTList>();
  if (TPalkki* p = SelectedPalkki()) r->Add(VakriItem(p));
  return r;
}

void TOppilasValinnat::SetFocus() {
  TCustomControl::SetFocus();
  if (Valitsija && Valitsija->CanFocus()) Valitsija->SetFocus();
}

// Blank or non-numeric text gives 0, which Paivita and TaytaItem treat as "no limit".
int TOppilasValinnat::MinRyhmaKoko() const {
  bool ok = false;
  const int n = MinKoko ? MinKoko->Text().trimmed().toInt(&ok) : 0;
  return ok ? n : 0;
}

int TOppilasValinnat::MaxRyhmaKoko() const {
  bool ok = false;
  const int n = MaxKoko ? MaxKoko->Text().trimmed().toInt(&ok) : 0;
  return ok ? n : 0;
}

// Lets digits and backspace through and drops other keys by zeroing Key. Enter is dropped too, but
// first reports the sizes as changed.
void TOppilasValinnat::KokoKeyPress(TObject*, QChar& Key) {
  if (Key == QChar(8) || (Key >= QLatin1Char('0') && Key <= QLatin1Char('9'))) return;
  if (Key == QChar(13) && OnRyhmaKokoChanged) OnRyhmaKokoChanged(this);
  Key = QChar(0);
}

// Exclusion goes first, so a caption matching both lists is hidden. An empty show list lets
// everything pass. What remains is judged by the checkbox of its kind: no tray, ordinary tray or
// study unit tray.
bool TOppilasValinnat::KetjuNakyy(TPalkkiKetju* Ketju) const {
  const QString caption = Ketju->Caption(false, true, false);
  for (int i = 0; i < FNotFiltterit->Count(); ++i)
    if (WildcardMatch(caption, FNotFiltterit->Strings(i))) return false;
  if (FFiltterit->Count() > 0) {
    bool osuu = false;
    for (int i = 0; i < FFiltterit->Count() && !osuu; ++i) osuu = WildcardMatch(caption, FFiltterit->Strings(i));
    if (!osuu) return false;
  }
  TPalkki* orig = Ketju->OrigPalkki();
  TTarjotin* t = orig ? orig->Tarjotin() : nullptr;
  if (EiTarjotinChk->Checked() && !t) return true;
  if (TarjotinChk->Checked() && t && !t->OpintojaksoTarjotin()) return true;
  if (OpintojajaksoTarjotinChk->Checked() && t && t->OpintojaksoTarjotin()) return true;
  return false;
}

// Palkki must have a group; Paivita skips those without one. SetPalkki comes first, because it
// wipes the captions that are coloured below.
void TOppilasValinnat::TaytaItem(TValintaItem* Item, TPalkki* Palkki, TPalkkiKetju* Ketju, int Pala) {
  TRyhma* g = Palkki->Ryhma();
  TKurssi* c = g->Kurssi();
  Item->SetPalkki(Palkki);
  Item->SetVvt(Ketju->TarjotinKesto(Palkki->Jakso()));
  bool haettava = false;
  const QString single = Palkki->SingleCaption();
  // Matches the item's own caption, whereas KetjuNakyy matched the chain's, so within a shown
  // chain only some items may be marked.
  for (int i = 0; i < FFiltterit->Count() && !haettava; ++i) haettava = WildcardMatch(single, FFiltterit->Strings(i));
  Item->SetHaettava(haettava);
  Item->SetValinta(FOppilas ? g->OppilaanValinta(FOppilas) : vsEiValintaa);
  Item->SetDisabled(g->Taynna(true));
  Item->SetLukittu(g->Lukittu());
  Item->SetOpintojakso(Palkki->IsOpintojaksoTarjottimessa(false));
  const int n = g->OppCount(false);
  // A limit of 0 turns the check off, and the limits themselves are accepted: with a minimum of 10
  // and a maximum of 20, groups of 9 and 21 are marked, those of 10 and 20 are not.
  Item->SetRyhmaMin(FRyhmaMin > 0 && n < FRyhmaMin);
  Item->SetRyhmaMax(FRyhmaMax > 0 && n > FRyhmaMax);

  const bool valinta = Item->Valinta() != vsEiValintaa;
  TCaptionItem* r3 = Item->Caption3();
  r3->BackColor = clNone;
  // Overfull goes before the size limits. The limits are shown here only for a selected item,
  // since its fill colour already tells of the selection; an unselected one shows them by its
  // fill.
  if (g->Liikaa(true))
    r3->BackColor = VakriVarit().clRyhLiikaaTeksti;
  else if (valinta && Item->RyhmaMin())
    r3->BackColor = VakriVarit().clTarjotinRyhmaMin;
  else if (valinta && Item->RyhmaMax())
    r3->BackColor = VakriVarit().clTarjotinRyhmaMax;
  r3->FontColor = r3->BackColor != clNone ? clBlack : clNone;

  TCaptionItem* r1 = Item->Caption1();
  r1->FontColor = clNone;
  if (n == 0) {
    r1->FontColor = VakriVarit().clRyhEiKohdeText;
  } else if (Item->Valinta() == vsRyhmaValinta && c) {
    const QString oma = LuokkaAste(FOppilas);
    // Warns of a choice from another grade. Both grades must be known, otherwise the normal colour
    // stays.
    if (!oma.isEmpty() && !c->LkAste().isEmpty() && oma != c->LkAste()) r1->FontColor = VakriVarit().clEriLuokkaAsteenValinta;
  }
  // Comes last and overrides the colours above. If JarjLkm is 2, pieces 0 and 1 keep theirs, and
  // pieces from 2 on turn green.
  if (Pala >= Ketju->JarjLkm()) r1->FontColor = 0x008000;
  Item->SetBackColor(VakriVarit().clTarjotinPalkkiTausta);
}

void TOppilasValinnat::Paivita() {
  if (!Valitsija) return;
  const bool tarjottimia = FKoulu && FKoulu->Tarjottimet() && FKoulu->Tarjottimet()->Count() > 0;
  OpintojajaksoTarjotinChk->SetVisible(FKoulu && FKoulu->IsOpintojaksoTarjottimia());
  TarjotinChk->SetEnabled(tarjottimia);
  EiTarjotinChk->SetEnabled(tarjottimia);
  // Without trays both checkboxes are disabled, so their state is forced to the one that shows the
  // groups; the user could not tick it.
  if (!tarjottimia) {
    TarjotinChk->SetChecked(false);
    EiTarjotinChk->SetChecked(true);
  }

  FRyhmaMin = MinRyhmaKoko();
  FRyhmaMax = MaxRyhmaKoko();
  MinKoko->SetColor(FRyhmaMin <= 0 ? clWhite : VakriVarit().clTarjotinRyhmaMin);
  MaxKoko->SetColor(FRyhmaMax <= 0 ? clWhite : VakriVarit().clTarjotinRyhmaMax);

  TVakriHakija* hakija = VakriHakija();
  // Without targets no new search is made, and the results of the one already held are used again.
  if (FHakuKohteet && FHakuKohteet->Count() > 0 && hakija && FKoulu) {
    TVakriHaku* uusi = hakija->AddOppilasValinnatHaku(Valitsija, FKoulu, OlioListaIdxBuf(FHakuKohteet),
                                                      FJakso ? FJakso->Idx() : 0, FVainLkAste);
    // The same search may come back, and it stays in use after this call: FreeHaku gives back the
    // extra hold from the Add call. Otherwise the old search is released only after the new one
    // has been obtained.
    if (uusi == Valitsija->Haku()) {
      hakija->FreeHaku(Valitsija, uusi);
    } else {
      if (Valitsija->Haku()) hakija->FreeHaku(Valitsija, Valitsija->Haku());
      Valitsija->SetHaku(uusi);
    }
  }
  TVakriHaku* haku = Valitsija->Haku();
  if (!haku) return;

  int lkm = 0;
  TSafeTList* tulokset = haku->Tulokset();
  // A missing result list counts as empty, so the view is then cleared.
  for (int i = 0; tulokset && i < tulokset->Count(); ++i) {
    TPalkkiKetju* k = KetjuItem(tulokset, i);
    if (!k || !KetjuNakyy(k)) continue;
    for (int j = 0; j < k->Count(); ++j) {
      TPalkki* p = k->Pala(j);
      if (!p || !p->Ryhma()) continue;
      if (FJakso && p->Jakso() != FJakso) continue;
      // The index grows only for accepted pieces, so the items used are contiguous from 0. If 10
      // items existed and 7 are filled, Clear below removes the last three.
      TaytaItem(Valitsija->GetItem(lkm), p, k, j);
      ++lkm;
    }
  }
  Valitsija->Clear(lkm);
  // Has to follow Clear, or leftover items would be laid out with their old contents.
  Valitsija->RearrangeItems();
}

void TOppilasValinnat::OppValPopUpPopup(TObject*) {
  const bool valittu = Valitsija->SelectedItem() || Valitsija->SelectedKetjuBox();
  NaytaOppilaatItem->SetEnabled(valittu);
  NaytaPuuttuvatItem->SetEnabled(valittu);
  OminaisuudetItem->SetEnabled(valittu && VakriOikeus(4));
  TJaksoBox* jb = Valitsija->SelectedJaksoBox();
  PiilotaJaksoItem->SetEnabled(jb != nullptr);
  // With no period selected the null box asks about all of them, so the captions then follow the
  // common state. The tag carries the action to PiilotaClick: 1 opens, 2 hides.
  if (Valitsija->IsHiddenJaksoBox(jb)) {
    PiilotaJaksoItem->SetTag(1);
    PiilotaKaikkiItem->SetTag(1);
    PiilotaJaksoItem->SetCaption(LocText(246, QStringLiteral("Avaa")));
    PiilotaKaikkiItem->SetCaption(LocText(10497, QStringLiteral("Avaa kaikki")));
  } else {
    PiilotaJaksoItem->SetTag(2);
    PiilotaKaikkiItem->SetTag(2);
    PiilotaJaksoItem->SetCaption(LocText(191, QStringLiteral("Piilota")));
    PiilotaKaikkiItem->SetCaption(LocText(1041, QStringLiteral("Piilota kaikki")));
  }
}

void TOppilasValinnat::PiilotaClick(TObject* Sender) {
  auto* m = dynamic_cast<TMenuItem*>(Sender);
  if (!m) return;
  TJaksoBox* jb = m == PiilotaKaikkiItem ? nullptr : Valitsija->SelectedJaksoBox();
  // A null box means all periods to HideJaksoBox, so the single-period command must stop here when
  // none is selected.
  if (m == PiilotaJaksoItem && !jb) return;
  Valitsija->HideJaksoBox(jb, m->Tag() == 2);
}

// A selected item shows the pupils of its group; with no item, a selected chain shows those of the
// whole chain.
void TOppilasValinnat::NaytaOppilaatClick(TObject*) {
  if (TPalkki* p = Valitsija->SelectedPalkki())
    NaytaOpiskelijat(FKoulu, p, naytaRyhmanOpp);
  else if (TPalkki* k = Valitsija->SelectedKetju())
    NaytaOpiskelijat(FKoulu, k, naytaKetjunOpp);
}

void TOppilasValinnat::NaytaPuuttuvatClick(TObject*) {
  if (TPalkki* p = Valitsija->SelectedPalkki())
    NaytaOpiskelijat(FKoulu, p, naytaPalkinPuuttuvat);
  else if (TPalkki* k = Valitsija->SelectedKetju())
    NaytaOpiskelijat(FKoulu, k, naytaKetjunPuuttuvat);
}

void TOppilasValinnat::OminaisuudetClick(TObject*) {
  TPalkki* p = Valitsija->SelectedPalkki();
  if (!p) p = Valitsija->SelectedKetju();
  if (!p) return;
  // The editor is given this panel to report back to, which is why the destructor detaches it.
  AvaaEditori(FKoulu, p, this, p->Idx(), nullptr, nullptr);
}
