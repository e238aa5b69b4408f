/*
 * Lays out, paints and handles input for a scrolling surface of captioned areas, with tray bars
 * grouped in chain boxes on the left and loose bars in a depot on the right. RearrangeItems walks
 * FDragItems once in list order, carries its running state in TAsettelu and gives items and boxes
 * positions that ignore scrolling. Painting hands the scroll offset FHissiPlus to the boxes and
 * items, and the hit tests add it to the mouse position. Items with equal Vvt, and bars of one
 * chain, must stand next to each other in the list, because a change between neighbours opens a
 * new box. Selections are raw pointers into the owned lists, so code that shrinks a list has to
 * clear them.
 */
#include "vakri/trays/VakriDragDropTarjotin.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "controls/CliGfxUtils.h"
#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "controls/mover.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriVarit.h"

namespace {

QString Kpl() { return LocText(4568, QStringLiteral("kpl")); }

void FonttiKoko(TCanvas* c, int Koko, bool Lihava) {
  c->Font()->SetSize(Koko);
  c->Font()->SetStyle(Lihava ? TFontStyles{fsBold} : TFontStyles{});
}

// Saves the canvas font's size and style and puts them back.
class TFonttiTalteen {
 public:
  // Only size and style are kept; a font colour set during the scope stays on the canvas
  // afterwards.
  explicit TFonttiTalteen(TCanvas* c) : FC(c), FKoko(c->Font()->Size()), FTyyli(c->Font()->Style()) {}
  ~TFonttiTalteen() {
    FC->Font()->SetSize(FKoko);
    FC->Font()->SetStyle(FTyyli);
  }

 private:
  TCanvas* FC;
  int FKoko;
  TFontStyles FTyyli;
};

}  // namespace

// ===========================================================================
// TCustomTarjotinBox
// ===========================================================================

TCustomTarjotinBox::TCustomTarjotinBox(const QString& ACaption) : FCaption(ACaption) {}
TCustomTarjotinBox::~TCustomTarjotinBox() = default;

// The margin follows the frame, 4 pixels with the 3D edge and 2 without; the captions and the
// error text are placed from it.
void TCustomTarjotinBox::SetDraw3DBox(bool Value) {
  FDraw3DBox = Value;
  FMargin = Value ? 4 : 2;
}

// The layout passes a zero AHeight for a box whose contents are not placed yet. SuljeAlue and
// SuljeKetju fill the height in afterwards, and only while it is still 0.
void TCustomTarjotinBox::SetRect(int ALeft, int ATop, int AWidth, int AHeight) {
  Left = ALeft;
  Top = ATop;
  Width = AWidth;
  Height = AHeight;
}

// A null tray gets the ordinary chain colour, the same as a tray that is not an
// OpintojaksoTarjotin.
TColor TCustomTarjotinBox::GetCaptionBrushColor(const TTarjotin* Tarjotin) {
  return Tarjotin && Tarjotin->OpintojaksoTarjotin() ? VakriVarit().clOpintojaksoTarjotinKetjuTausta : VakriVarit().clTarjotinKetjuTausta;
}

void TCustomTarjotinBox::PaintCaption(TCanvas* Canvas, bool Collapsed) {
  Canvas->Font()->SetStyle({});
  TColor c = Collapsed ? InActiveCaptionColor : ActiveCaptionColor;
  if (FDisabled) c = ScaleColor(c, 93);
  Canvas->Brush()->SetColor(c);
  Canvas->Brush()->SetStyle(bsSolid);
  if (FDraw3DBox)
    ::Draw3DBox(Canvas, Left, PaintTop(), Right(), PaintTop() + CaptionHeight, clNone);
  else
    Canvas->Rectangle(Left, PaintTop(), Right(), PaintTop() + CaptionHeight);
  const TRect r(Left + 2, PaintTop() + 1, Right() - 1, PaintTop() + CaptionHeight - 1);
  // Centred by the height of a fixed letter, not of the caption itself, so captions line up
  // whatever they contain: a caption height of 15 and a letter height of 11 put the text 2 pixels
  // down.
  Canvas->TextRect(r, Left + FMargin + 2, PaintTop() + (CaptionHeight - Canvas->TextHeight(QStringLiteral("X"))) / 2,
                   FCaption);
}

// An empty box is shrunk to its caption here, while painting, and keeps that Height until the
// layout calls SetRect again. Brush, pen and font are set afresh because the canvas is shared with
// everything painted before.
void TCustomTarjotinBox::Paint(TCanvas* Canvas) {
  const bool tyhja = Tyhja();
  if (tyhja) Height = CaptionHeight;
  Canvas->Brush()->SetColor(FDisabled ? ScaleColor(BackColor, 93) : BackColor);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Font()->SetSize(8);
  Canvas->Pen()->SetColor(LineColor);
  Canvas->Pen()->SetStyle(psSolid);
  Canvas->Font()->SetColor(tyhja ? InActiveFontColor : ActiveFontColor);
  Canvas->Rectangle(Left, PaintTop(), Right(), PaintBottom());
  if (FDraw3DBox) ::Draw3DBox(Canvas, Left, PaintTop(), Right(), PaintBottom(), clNone);
  if (!FCaption.isEmpty()) PaintCaption(Canvas, tyhja);
}

// ===========================================================================
// TTarjotinAlueBox
// ===========================================================================

TTarjotinAlueBox::TTarjotinAlueBox(const QString& ACaption) : TCustomTarjotinBox(ACaption) {}

// Serves as the key of a collapsed area in FAlueetHide. Hours and caption both count, so the same
// hours under another caption are a different area.
QByteArray TTarjotinAlueBox::CrcBuf() const { return MurtoToRaw(Vvt) + PackText16(FCaption); }

void TTarjotinAlueBox::Paint(TCanvas* Canvas) {
  // Read before the base call, which can change Height.
  const bool sisaltoa = !Tyhja();
  TCustomTarjotinBox::Paint(Canvas);
  if (!sisaltoa || VarikkoX <= 0 || !FParent) return;
  if (FParent->ShowVarikko) {
    // The dotted style must not outlast this frame: PaintTausta sets the pen's colour but not its
    // style, so bars painted later could inherit the dots.
    Canvas->Pen()->SetStyle(psDot);
    Canvas->Brush()->SetColor(clWhite);
    Canvas->Rectangle(Left + VarikkoX, PaintTop() + CaptionHeight + 2, Right() - 2, PaintBottom() - 2);
    Canvas->Pen()->SetStyle(psSolid);
  }
  if (FParent->ShowTarjotinInfo) {
    const int m = 8;
    QString t = LocText(2918, QStringLiteral("Tarjotinpalkit tehdään raahaamalla ryhmiä ruudun oikeasta laidasta "
                                             "tälle alueelle."));
    Canvas->Font()->SetColor(clBlack);
    const TColor tausta = 0x00F9F9F9;
    Canvas->Brush()->SetColor(tausta);
    Canvas->Pen()->SetColor(ScaleColor(tausta, 80));
    const int w = Canvas->TextWidth(t);
    const int h = Canvas->TextHeight(t);
    // InfoY is where the tray side ended in the layout, before scrolling, so the scroll offset is
    // taken off here.
    const int y = InfoY - HissiPlus + 2;
    // Centres the text in the tray side but keeps it at least 13 pixels from the left edge. With
    // VarikkoX 400, Left 2 and a text 200 wide, x is 96 + 2 = 98; a text 500 wide falls back to 15
    // and is then shortened to 367.
    const int x = std::max((VarikkoX - m - w) / 2 + Left, Left + m + 5);
    t = EllipsisText(Canvas, t, VarikkoX - m - x - 10, true, 1);
    Canvas->RoundRect(Left + m, y, VarikkoX - m, y + h + m, 5, 5);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->TextOut(x, y + 4, t);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(BackColor);
  }
}

// ===========================================================================
// TTarjotinKetjuBox
// ===========================================================================

TTarjotinKetjuBox::TTarjotinKetjuBox(const QString& ACaption) : TCustomTarjotinBox(ACaption) {}

void TTarjotinKetjuBox::SetKetju(TPalkkiKetju* Value) {
  FKetju = Value;
  // Kept beside the chain so that SelectedKetju and SelectTarjotinKetju can match the box by a
  // bar. Both fields change together, and a null chain clears both.
  FOrigPalkki = Value ? Value->OrigPalkki() : nullptr;
}

void TTarjotinKetjuBox::ClearErrorList() {
  FErrorString.clear();
  FErrorKpl = 0;
}

// Counts and texts add up over calls until ClearErrorList. Without Single, lists of 2 and 3
// resources end as "5 kpl". With Single the short captions are listed by kind, and the count is
// still kept because PaintErrors falls back to it when the list does not fit.
void TTarjotinKetjuBox::AddErrorList(const TSafeTList* Resurssit, bool Single) {
  if (!Resurssit) return;
  FErrorKpl += Resurssit->Count();
  if (!Single) {
    FErrorString = Format(QStringLiteral("%d %s"), {FErrorKpl, Kpl()});
    return;
  }
  struct TOsa {
    QString Teksti;
    bool Kaytetty = false;
    // Inserts before the last closing bracket, with a slash from the second entry on: " (O: )"
    // becomes " (O: AB)" and then " (O: AB/CD)". A localized text without a bracket gets the
    // entries at its end.
    void Lisaa(const QString& Lyh) {
      const int kohta = Teksti.lastIndexOf(QLatin1Char(')'));
      const QString lisa = Kaytetty ? QStringLiteral("/") + Lyh : Lyh;
      if (kohta < 0)
        Teksti += lisa;
      else
        Teksti.insert(kohta, lisa);
      Kaytetty = true;
    }
  };
  TOsa ope{LocText(2917, QStringLiteral(" (O: )"))};
  TOsa hne{LocText(2916, QStringLiteral(" (OT: )"))};
  TOsa muu{LocText(9978, QStringLiteral(" (M: )"))};
  QString opp;
  for (int i = 0; i < Resurssit->Count(); ++i) {
    TVakriBaseClass* r = VakriOlioAs<TVakriBaseClass>(Resurssit, i);
    if (!r) continue;
    // The first student settles the list: the text gives the size of the whole list instead of
    // names, " 1 opiskelija" for one entry or " 5 opiskelijaa" for five, and the scan stops.
    if (r->Tyyppi() == vakrityyppi::Oppilas) {
      opp = Resurssit->Count() == 1
                ? QStringLiteral(" 1 ") + LocText(120, QStringLiteral("opiskelija"))
                : QStringLiteral(" ") + Format(LocText(3888, QStringLiteral("%d opiskelijaa")), {Resurssit->Count()});
      break;
    }
    if (r->Tyyppi() == vakrityyppi::Opettaja)
      ope.Lisaa(r->LyhCaption());
    else if (r->Tyyppi() == vakrityyppi::Huone)
      hne.Lisaa(r->LyhCaption());
    else if (r->Tyyppi() == vakrityyppi::MuuResurssi)
      muu.Lisaa(r->LyhCaption());
  }
  // A kind that got no entry is left out, so its empty brackets are not shown.
  for (const TOsa* o : {&ope, &hne, &muu})
    if (o->Kaytetty) FErrorString += o->Teksti;
  FErrorString += opp;
}

void TTarjotinKetjuBox::Paint(TCanvas* Canvas) {
  // Fills a navy rectangle one pixel larger on each side; the base class then paints the box over
  // it, and only the rim stays visible as the selection mark.
  if (FSelected) {
    Canvas->Pen()->SetColor(clNavy);
    Canvas->Brush()->SetColor(clNavy);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Rectangle(Left - 1, PaintTop() - 1, Right() + 1, PaintBottom() + 1);
    Canvas->Pen()->SetColor(clBlack);
  }
  TCustomTarjotinBox::Paint(Canvas);
}

void TTarjotinKetjuBox::PaintCaption(TCanvas* Canvas, bool Collapsed) {
  TCustomTarjotinBox::PaintCaption(Canvas, Collapsed);
  if (!FErrorString.isEmpty()) PaintErrors(Canvas);
}

void TTarjotinKetjuBox::PaintErrors(TCanvas* Canvas) {
  TFonttiTalteen talteen(Canvas);
  Canvas->Font()->SetSize(8);
  // The left limit is measured at size 8, the size Paint set for the caption, and the error text
  // at size 7. The order of the two SetSize calls therefore matters.
  const int x0 = Canvas->TextWidth(FCaption) + Left + FMargin + 10;
  Canvas->Font()->SetSize(7);
  QString t = FErrorString.trimmed();
  int x = Right() - (Canvas->TextWidth(t) + 4);
  // A list that would run into the caption is replaced by its count, for example "3 kpl", and
  // placed again from the right edge.
  if (x < x0) {
    t = Format(QStringLiteral("%d %s"), {FErrorKpl, Kpl()});
    x = Right() - Canvas->TextWidth(t) - 4;
  }
  const TColor vanha = Canvas->Brush()->Color();
  Canvas->Brush()->SetColor(VakriVarit().clRyhPaallekkaisyys);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Rectangle(x - 3, PaintTop(), Right(), PaintTop() + CaptionHeight);
  Canvas->TextRect(TRect(x - 2, PaintTop() + 1, Right() - 1, PaintTop() + CaptionHeight - 1), x, PaintTop() + 2, t);
  Canvas->Brush()->SetColor(vanha);
}

// ===========================================================================
// TCustomVisualItem
// ===========================================================================

TCustomVisualItem::TCustomVisualItem(TCanvas* ACanvas)
    : FCaption1(std::make_unique<TCaptionItem>()),
      FCaption2(std::make_unique<TCaptionItem>()),
      FCaption3(std::make_unique<TCaptionItem>()),
      FCanvas(ACanvas) {}

TCustomVisualItem::~TCustomVisualItem() = default;

// The icon is loaded on the first lock and dropped on unlock. Its resource name has to be set
// before locking, since a name given later does not replace an icon already loaded.
void TCustomVisualItem::SetLukittu(bool Value) {
  FLukittu = Value;
  if (Value) {
    if (!FIkoni && !FIkoniResourceName.isEmpty()) {
      FIkoni = std::make_unique<TBitmap>();
      FIkoni->LoadFromResourceName(FIkoniResourceName);
      FIkoni->SetTransparent(true);
    }
  } else {
    FIkoni.reset();
  }
}

TColor TCustomVisualItem::FrameColor(TColor) const { return FLukittu ? clGray : clBlack; }

// Selection wins over highlight, and highlight over the plain colours. The frame is worked out
// last because an override of FrameColor may derive it from the fill just chosen.
void TCustomVisualItem::GetPaintColors(TColor& PenColor, TColor& BrushColor, TColor& FontColor) const {
  if (FSelected) {
    BrushColor = FLukittu ? ScaleColor(FBackColor, 60) : clBlack;
    FontColor = FDisabled ? clGray : FBackColor;
  } else if (FHighLight) {
    BrushColor = VakriVarit().clTarjotinPalkkiHLight;
    FontColor = clBlack;
  } else {
    BrushColor = FBackColor;
    FontColor = FColor;
  }
  PenColor = FrameColor(BrushColor);
}

// Measures with whatever font the canvas has, so the caller sets size 7 first. The three spaces
// count only when both texts are present, as the two are drawn on one row.
int TCustomVisualItem::Rivi23Leveys() {
  const QString& t2 = FCaption2->Text;
  const QString& t3 = FCaption3->Text;
  QString t = t2 + t3;
  if (!t2.isEmpty() && !t3.isEmpty()) t = t2 + QStringLiteral("   ") + t3;
  return t.isEmpty() ? 0 : FCanvas->TextWidth(t);
}

int TCustomVisualItem::CaptionWidth() {
  TFonttiTalteen talteen(FCanvas);
  FonttiKoko(FCanvas, 8, FHaettava);
  const int w1 = FCanvas->TextWidth(FCaption1->Text) + 4;
  FonttiKoko(FCanvas, 7, false);
  const int w2 = Rivi23Leveys() + 2;
  return std::max(w1, w2);
}

int TCustomVisualItem::CaptionHeight() {
  TFonttiTalteen talteen(FCanvas);
  FonttiKoko(FCanvas, 8, false);
  int h = FCanvas->TextHeight(QStringLiteral("W"));
  if (!(FCaption2->Text + FCaption3->Text).isEmpty()) {
    FonttiKoko(FCanvas, 7, false);
    h += FCanvas->TextHeight(QStringLiteral("W"));
  }
  return h;
}

bool TCustomVisualItem::SamaKurssi(const TCustomVisualItem*) const { return false; }

// The 4 extra pixels of width are the ones ScaleTeksti takes off again: a caption width of 60
// gives Width 64 and a text limit of 60.
void TCustomVisualItem::ScaleItemSize() {
  Height = CaptionHeight() + 3;
  Width = CaptionWidth() + 4;
}

// Shortens the text in place to fit Width - 4 and returns the width it then takes, which Paint
// needs for placing it. The font style set here is left on, so the text is drawn as it was
// measured.
int TCustomVisualItem::ScaleTeksti(QString& Teksti) {
  FCanvas->Font()->SetStyle(FHaettava ? TFontStyles{fsBold} : TFontStyles{});
  const int raja = Width - 4;
  Teksti = EllipsisText(FCanvas, Teksti, raja, false, 1);
  if (FCanvas->TextWidth(Teksti) > raja) Teksti = EllipsisText(FCanvas, Teksti, raja, false, 1);
  return FCanvas->TextWidth(Teksti);
}

void TCustomVisualItem::ResetFont() { FonttiKoko(FCanvas, 8, false); }

void TCustomVisualItem::PaintTausta() {
  if (FDisabled) FColor = VakriVarit().clRyhLukittu;
  TColor kyna = clBlack, tausta = clWhite, teksti = clBlack;
  GetPaintColors(kyna, tausta, teksti);
  FCanvas->Brush()->SetStyle(bsSolid);
  FCanvas->Font()->SetSize(8);
  // The highlight adds a rim one pixel outside the item. A selected item goes without it, as
  // selection takes precedence in GetPaintColors too.
  if (!FSelected && FHighLight) {
    FCanvas->Pen()->SetColor(VakriVarit().clTarjotinPalkkiHLight);
    FCanvas->Brush()->SetColor(VakriVarit().clTarjotinPalkkiHLight);
    FCanvas->Rectangle(Left - 1, PaintTop() - 1, Right() + 1, PaintBottom() + 1);
  }
  FCanvas->Pen()->SetColor(kyna);
  FCanvas->Brush()->SetColor(tausta);
  FCanvas->Font()->SetColor(teksti);
  FCanvas->Rectangle(Left, PaintTop(), Right(), PaintBottom());
}

void TCustomVisualItem::Paint() {
  if (!FVisible || !FCanvas) return;
  // A handler replaces PaintTausta completely. It should leave the brush on the colour it filled
  // with and set the font colour, because the text below takes its contrast and default colour
  // from them.
  if (OnPaintItemTausta) {
    OnPaintItemTausta(this, FCanvas);
  } else {
    PaintTausta();
  }
  TColor b = FCanvas->Brush()->Color();
  // Integer division: 3 / 2 is 1, so the first line starts one pixel below the top.
  int y = PaintTop() + 3 / 2;
  const TCaptionItem* rivit[3] = {FCaption1.get(), FCaption2.get(), FCaption3.get()};
  for (int nro = 1; nro <= 3; ++nro) {
    const TCaptionItem* rivi = rivit[nro - 1];
    if (rivi->Text.isEmpty()) continue;
    const TColor vanhaTeksti = FCanvas->Font()->Color();
    // A line with its own background changes b for that line only; the old value comes back at the
    // end of the round, so the next line is contrasted against the right colour.
    const TColor vanhaB = b;
    FonttiKoko(FCanvas, nro == 1 ? 8 : 7, FHaettava);
    QString t = rivi->Text;
    const int d = ScaleTeksti(t);
    const int h = FCanvas->TextHeight(QStringLiteral("W"));
    int x = 0;
    TRect tausta;
    if (nro == 1) {
      int i = 0;
      if (FLukittu && FIkoni && !FIkoni->Empty()) {
        FCanvas->Draw(Right() - (FIkoni->Width() + 4) + 1, y + 2, FIkoni.get());
        i = FIkoni->Width() + 4;
      }
      // Centres the text and shifts it left by half the icon space. At Left 0 and Width 60, a text
      // of 30 starts at 15, or at 12 beside an icon 8 wide, whose space is 12. The next line
      // pushes a longer text clear of the icon.
      x = (Width - d - i / 2) / 2 + Left;
      if (x + d >= Right() - i - 2) x = Right() - i - d - 2;
      tausta = TRect(Left, PaintTop(), Right(), y + h + 1);
    } else if (nro == 2) {
      // The second and third texts share one row, one from the left and one from the right. Each
      // background covers just its own text plus a few pixels and is clipped to the item.
      x = Left + 3;
      tausta = TRect(Left, y - 1, std::min(x + d + 4, Left + Width), PaintBottom());
    } else {
      x = Left + Width - d - 3;
      tausta = TRect(std::max(x - 4, Left), y - 1, Right(), PaintBottom());
    }
    // A text too wide for its place can come out left of the item: Width 60, text 50 and icon
    // space 12 give -4 for the first line. This pulls the start back to 2 pixels inside the edge.
    x = std::max(x, Left + 2);
    if (rivi->BackColor != clNone && !t.trimmed().isEmpty()) {
      FCanvas->Brush()->SetColor(rivi->BackColor);
      FCanvas->Brush()->SetStyle(bsSolid);
      FCanvas->Pen()->SetColor(rivi->BackColor);
      FCanvas->Rectangle(tausta);
      b = rivi->BackColor;
    }
    // Text is drawn only if it ends inside the item. The 5-pixel strips that SijoitaVarikkoItem
    // makes for a row half scrolled away thus show their colour without text.
    if (y + h < PaintTop() + Height) {
      const TColor oma = rivi->FontColor != clNone ? rivi->FontColor : FCanvas->Font()->Color();
      const TColor vari = ContrastTextColor(b, oma);
      FCanvas->Brush()->SetStyle(bsClear);
      // Disabled text is drawn twice, a lighter copy one pixel down and right and then a darker
      // one on top, for an engraved look. On a dark background the plain contrast colour is used
      // instead.
      if (FDisabled && (b == clNone || !IsDarkColor(b, 100))) {
        FCanvas->Font()->SetColor(b == clNone ? clBtnHighlight : LightenColor(b, 10));
        FCanvas->TextOut(x + 1, y + 1, t);
        FCanvas->Font()->SetColor(b == clNone ? clBtnShadow : ScaleColor(b, 40));
        FCanvas->TextOut(x, y, t);
      } else {
        FCanvas->Font()->SetColor(vari);
        FCanvas->TextOut(x, y, t);
      }
      FCanvas->Brush()->SetStyle(bsSolid);
    }
    FCanvas->Font()->SetColor(vanhaTeksti);
    b = vanhaB;
    FCanvas->Brush()->SetColor(b);
    // Only the first line moves y down, which puts lines two and three on the same row. If the
    // first text is empty, they start at the top.
    if (nro == 1) y += h + 1;
  }
  ResetFont();
}

// ===========================================================================
// TTarjotinItem
// ===========================================================================

TTarjotinItem::TTarjotinItem(TTarjotinCtrl* Owner)
    : TCustomVisualItem(Owner ? Owner->FTmpBitMap->Canvas() : nullptr), FParent(Owner) {
  // An item made without an owner has no canvas and cannot be measured until AddDragItem gives it
  // one.
  FOpintojakso = Owner && Owner->OpintojaksoTarjotin();
  FIkoniResourceName = QStringLiteral("NASTA");
}

TTarjotinItem::~TTarjotinItem() = default;

// FTarjotinPalkki has to be known before the captions are made, because they size the item and the
// measuring methods read it. FCrcBuf starts from the hours; a depot bar adds the index of each
// course in its chain, and SijoitaVarikkoItem compares this key to break rows.
void TTarjotinItem::Init() {
  FTarjotinPalkki = FPalkki && FPalkki->Tarjotin();
  InitCaption1();
  InitCaptions23();
  FCrcBuf = MurtoToRaw(FVvt);
  FPalkit.clear();
  if (!FPalkki) return;
  if (FTarjotinPalkki) {
    FPalkit.push_back(FPalkki);
  } else {
    // A depot item stands for its whole chain, so the bars are collected from the first one
    // onwards, wherever FPalkki is in it. A tray item stands for its own bar alone.
    for (TPalkki* p = FPalkki->FirstPalkki(); p; p = p->KetjuNext) {
      FPalkit.push_back(p);
      if (p->Ryhma() && p->Ryhma()->Kurssi()) FCrcBuf += CardinalToRaw(p->Ryhma()->Kurssi()->Idx());
    }
  }
}

void TTarjotinItem::InitCaption1() {
  QString t;
  if (FPalkki) {
    if (FPalkki->Tarjotin()) {
      t = FPalkki->Ryhma() ? FPalkki->Ryhma()->Caption() : FPalkki->SingleCaption();
    } else {
      t = FPalkki->Caption();
      // InitCaptions23 returns early for a depot bar, so its teachers go in brackets after the
      // caption, and only when the chain is a single bar.
      if (FParent && FParent->NaytaOpe && FPalkki->KetjuPituus() == 1) {
        const QString opet = FPalkki->ResLyhCaption(vakrityyppi::Opettaja, FPalkki->Ryhma(), QStringLiteral("/"));
        if (!opet.isEmpty()) t += Format(QStringLiteral(" (%s)"), {opet});
      }
    }
  }
  FCaption1->Text = t;
  ScaleItemSize();
}

void TTarjotinItem::InitCaptions23() {
  FCaption2->Text.clear();
  FCaption3->Text.clear();
  if (!FPalkki || !FPalkki->Tarjotin() || !FParent) return;
  if (FParent->NaytaOpe) {
    std::unique_ptr<TSafeTList> opet = FPalkki->ResurssiList(vakrityyppi::Opettaja, FPalkki->Ryhma());
    FCaption2->Text = ListaLyhCaption(opet.get(), QStringLiteral("/"), 4);
    FCaption2->BackColor = clNone;
    FCaption2->FontColor = clNone;
    // The row is coloured only for exactly one teacher with colours defined; with several teachers
    // no single colour would fit, and the row stays clNone.
    if (FParent->NaytaOpeVari && opet->Count() == 1) {
      auto* ope = VakriOlioAs<TResurssi>(opet.get(), 0);
      if (ope && ope->VaritMaaritelty()) {
        FCaption2->BackColor = ope->GetVari(1, clWhite);
        FCaption2->FontColor = clBlack;
      }
    }
  }
  if (FParent->NaytaLk) {
    const int c = FPalkki->OppCount(true, FParent->HuomioiLasnaolot());
    const int s = FPalkki->Ryhma() && FPalkki->Ryhma()->SpekulointiResurssit()
                      ? FPalkki->Ryhma()->SpekulointiResurssit()->Count()
                      : 0;
    QString t = QString::number(c);
    // 20 students give "20", 20 with 5 speculative ones "20 (5)", and 5 with 5 just "(5)".
    if (s > 0) t = s == c ? Format(QStringLiteral("(%d)"), {s}) : Format(QStringLiteral("%s (%d)"), {t, s});
    FCaption3->Text = t;
  }
  ScaleItemSize();
}

// Uses the second line of a depot bar for the number of overlaps; 0 clears it. The item is not
// measured again, so the room must already be there: CaptionWidth and CaptionHeight reserve it
// when NaytaTuplat is on. An old BackColor may remain, but Paint skips a line without text.
void TTarjotinItem::SetTuplia(int Lkm) {
  FCaption2->Text.clear();
  FCaption3->Text.clear();
  FCaption2->FontColor = clNone;
  if (Lkm > 0) {
    FCaption2->Text = Format(QStringLiteral("%d %s"), {Lkm, Kpl()});
    FCaption2->BackColor = VakriVarit().clRyhPaallekkaisyys;
    FCaption2->FontColor = clBlack;
  }
}

TColor TTarjotinItem::FrameColor(TColor FillColor) const {
  // Here the frame comes from the fill colour and does not show the lock, unlike the base class.
  if (FOpintojakso && FTarjotinPalkki) return ScaleColor(FillColor, 93);
  return TCustomVisualItem::FrameColor(FillColor);
}

int TTarjotinItem::CaptionWidth() {
  TFonttiTalteen talteen(FCanvas);
  FonttiKoko(FCanvas, 7, false);
  int w2 = Rivi23Leveys() + 2;
  // Reserves the width of a two-digit count while the row is still empty, so that SetTuplia can
  // fill it later without a new layout.
  if (FCaption2->Text.isEmpty() && FCaption3->Text.isEmpty() && FParent && FParent->NaytaTuplat())
    w2 = FCanvas->TextWidth(Format(QStringLiteral("%d %s"), {88, Kpl()})) + 2;
  FonttiKoko(FCanvas, 8, FHaettava);
  const int w1 = FCanvas->TextWidth(FCaption1->Text) + 2;
  int w = std::max(w1, w2);
  // Tray bars are at least 30 wide, and a locked bar gets 10 more for the icon: a locked tray bar
  // with a 20-wide caption becomes 40.
  if (FTarjotinPalkki) w = std::max(w, 30);
  if (FLukittu) w += 10;
  return w;
}

int TTarjotinItem::CaptionHeight() {
  TFonttiTalteen talteen(FCanvas);
  FonttiKoko(FCanvas, 8, false);
  int h = FCanvas->TextHeight(QStringLiteral("W"));
  // The settings decide about the second row, not this item's own texts. Bars of one kind thus get
  // the same height and the rows of the layout step evenly.
  const bool toinenRivi = FParent && (FTarjotinPalkki ? (FParent->NaytaOpe || FParent->NaytaLk) : FParent->NaytaTuplat());
  if (toinenRivi) {
    FonttiKoko(FCanvas, 7, false);
    h += FCanvas->TextHeight(QStringLiteral("W"));
  }
  return h;
}

// One shared course is enough: chains with courses 3, 7 and 7, 9 match through 7. Bars without a
// group or course are skipped, so an item with no courses matches only itself.
bool TTarjotinItem::SamaKurssi(const TCustomVisualItem* Vertaa) const {
  if (Vertaa == this) return true;
  const auto* toinen = dynamic_cast<const TTarjotinItem*>(Vertaa);
  if (!toinen) return false;
  for (TPalkki* p : FPalkit) {
    TKurssi* k = p->Ryhma() ? p->Ryhma()->Kurssi() : nullptr;
    if (!k) continue;
    for (TPalkki* q : toinen->FPalkit)
      if (q->Ryhma() && q->Ryhma()->Kurssi() == k) return true;
  }
  return false;
}

TTarjotinTasoitusItem::TTarjotinTasoitusItem(TTarjotinCtrl* Owner) : TTarjotinItem(Owner) {
  // Replaces the name the base constructor set; it has to happen before the first lock, when the
  // icon is loaded.
  SetIkoniResourceName(QStringLiteral("LUKKO"));
}

void TTarjotinTasoitusItem::GetPaintColors(TColor& PenColor, TColor& BrushColor, TColor& FontColor) const {
  TTarjotinItem::GetPaintColors(PenColor, BrushColor, FontColor);
  // A highlighted item that can be evened out keeps its own colour in a scaled tone instead of the
  // shared highlight. The pen is computed again because FrameColor may depend on the fill.
  if (!Selected() && HighLight() && FTasoitettava) {
    BrushColor = ScaleColor(BackColor(), 80);
    FontColor = Color();
    PenColor = FrameColor(BrushColor);
  }
}

// ===========================================================================
// TTarjotinCtrl: building and layout
// ===========================================================================

struct TTarjotinCtrl::TAsettelu {
  // WT is the boundary between trays and depot, RT the right limit of the tray bars, and LD and RD
  // the left and right limits of the depot bars.
  int WT = 0;
  int RT = 0;
  int LD = 0;
  int RD = 0;
  // Common width of the tray bars in the table view; -1 leaves each bar its measured width.
  int U = -1;
  // Height of the tray bar placed last; SuljeKetju adds it to get below the open row.
  int HR = 0;
  // Next free position on the tray side and, below, in the depot. The sides advance separately,
  // and SuljeAlue goes on from the lower one.
  int xT = 6;
  int yT = 2;
  int xD = 0;
  int yD = 2;
  TTarjotinItem* EdVarikko = nullptr;
  TPalkki* EdPalkki = nullptr;
  // Counts of the boxes used so far. The count less one is the index of the current box, which is
  // how boxes from the previous layout are taken over in order.
  int Alueet = 0;
  int Ketjut = 0;
  bool KetjuAuki = false;
  TMurtoLuku Vvt = MurtoZero();
  TTarjotinAlueBox* Alue = nullptr;
  bool Piilossa = false;
  // S is the number of depot rows scrolled away in the current area, and R the number of the row
  // being filled, from 0.
  int S = 0;
  int R = 0;
  // Set when a scroll position had to be cut back, which makes the positions given in this pass
  // out of date.
  bool Uudelleen = false;
};

TTarjotinCtrl::TTarjotinCtrl(TComponent* AOwner)
    : TCustomControl(AOwner), FAlueetHide(std::make_unique<TSafeStringList>()), FTmpBitMap(std::make_unique<TBitmap>()) {
  SetBounds(Left(), Top(), ScaleByDpi(100), ScaleByDpi(30));
  SetColor(clBlack);
  SetParentColor(false);
  Font()->SetName(QStringLiteral("Arial"));
  Font()->SetSize(8);
  Font()->SetStyle({});
  SetParentFont(false);
  // Items measure and draw on the bitmap's canvas, so it needs the same font as the control.
  for (TCanvas* c : {Canvas(), FTmpBitMap->Canvas()}) {
    c->Font()->Assign(*Font());
    c->Brush()->SetColor(clBtnFace);
  }
  OnDblClick = [this](TObject* Sender) { TarjotinDblClick(Sender); };
  OnKeyDown = [this](TObject* Sender, TVirtualKey& Key, TShiftState Shift) { TarjotinKeyDown(Sender, Key, Shift); };
  SetShowHint(true);
  SetHint(QString());
  SetDragMode(dmManual);
  SetTabStop(true);
}

TTarjotinCtrl::~TTarjotinCtrl() {
  FSelectedItem = nullptr;
  FDragItems.clear();
  ClearBoxes();
  // The callback is removed first so that deleting the splitter cannot call back into a control
  // that is going away.
  if (FSplitter) FSplitter->OnRedraw = nullptr;
  delete FSplitter;
  FSplitter = nullptr;
}

void TTarjotinCtrl::SetCaption(const QString& Value) {
  if (Value == FCaption) return;
  FCaption = Value;
  RearrangeItems(true);
}

void TTarjotinCtrl::SetKestoMode(TKestoMoodi Value) {
  if (Value == FKestoMode) return;
  FKestoMode = Value;
  RearrangeItems(true);
}

// Takes ownership: the item is deleted when it leaves FDragItems, so the caller must not delete
// it. A null is ignored. Nothing is placed until RearrangeItems runs.
void TTarjotinCtrl::AddDragItem(TTarjotinItem* Source) {
  if (!Source) return;
  Source->SetParent(this);
  Source->SetCanvas(FTmpBitMap->Canvas());
  FDragItems.emplace_back(Source);
  if (OnItemAdd) OnItemAdd(this, Source);
}

void TTarjotinCtrl::Clear() {
  // The selection is cleared while the items still exist, because SetSelectedItem unmarks the old
  // one through its pointer.
  SetSelectedItem(nullptr);
  SetSelectedKetjuBox(nullptr);
  SetSelectedAlueBox(nullptr);
  FSelectedItem = nullptr;
  while (!FDragItems.empty()) FDragItems.pop_back();
  // Boxes normally survive, so the areas keep their depot scroll positions when the items are
  // rebuilt. The flag asks for a fresh start instead.
  if (FNollaaTarjotin) {
    ClearBoxes();
    FNollaaTarjotin = false;
  }
}

void TTarjotinCtrl::ClearBoxes() {
  FKetjuBoxit.clear();
  FAlueBoxit.clear();
  // These point into the lists just emptied, so they must go with them.
  FSelectedKetjuBox = nullptr;
  FSelectedAlueBox = nullptr;
  FDragKetjuBox = nullptr;
}

void TTarjotinCtrl::ClearTausta() {
  TCanvas* c = FTmpBitMap->Canvas();
  c->Brush()->SetColor(clBtnFace);
  c->Brush()->SetStyle(bsSolid);
  c->Pen()->SetColor(clBtnFace);
  c->FillRect(TRect(0, 0, std::max(0, Width() - FHissiLev), Height()));
  Invalidate();
}

// Goes further than Clear: the boxes and the collapsed state are dropped too, and the control is
// hidden until RearrangeItems shows it.
void TTarjotinCtrl::ClearAll() {
  Clear();
  ClearBoxes();
  ClearTausta();
  ClearHiddenAreas();
  Hide();
}

int TTarjotinCtrl::MaxTarjotinItemWidth() {
  int w = 0;
  for (auto& i : FDragItems) {
    if (!i->TarjotinPalkki()) continue;
    i->ScaleItemSize();
    w = std::max(w, i->Width);
  }
  // A cap of 0 or less means no cap. With the widest bar 140 and a cap of 100 all tray bars become
  // 100 wide, and their texts are shortened when painted.
  if (MaxItemLeveys > 0 && MaxItemLeveys < w) w = MaxItemLeveys;
  return w;
}

// Recomputes all positions in one pass over the items. A change of Vvt opens an area, a bar of
// another chain opens a chain box, and existing boxes are reused by number. Call it when items,
// captions or collapsed areas have changed; with DoPaint false the repaint is left to the caller.
void TTarjotinCtrl::RearrangeItems(bool DoPaint) {
  if (!Visible()) Show();
  FClientWidth = Width();
  if (OnBeforeArrangeItems) OnBeforeArrangeItems(this);
  TAsettelu A;
  // With Width 800 and FSplitterPos 300, WT is 502, the tray bars end at 495 and the depot starts
  // at 507. The tray side keeps at least half the width: FSplitterPos 500 would give 302 and is
  // raised to 400.
  A.WT = ShowVarikko ? Width() - FSplitterPos + 2 : Width() - FHissiLev;
  if (A.WT < Width() / 2) A.WT = Width() / 2;
  A.RT = A.WT - 7;
  A.LD = A.WT + 5;
  A.RD = Width() - FHissiLev - 4;
  A.U = NaytaTaulukko ? MaxTarjotinItemWidth() : -1;
  A.HR = ScaleByDpi(29, 0);
  A.xD = A.LD;
  const bool moniTarjotin = FTarjottimet && FTarjottimet->Count() > 1;
  for (auto& omistettu : FDragItems) {
    TTarjotinItem* item = omistettu.get();
    // Sizes are measured afresh each time, because placing may have cut the width or made a
    // 5-pixel strip of the item. Without this the cuts would stay from one layout to the next.
    item->ScaleItemSize();
    if (A.U > -1 && item->TarjotinPalkki()) item->Width = A.U;
    // Hidden until its area proves to be open; ItemAt and Paint skip hidden items, so bars of a
    // collapsed area cannot be hit or drawn.
    item->Hide();
    if (!MurtoEquals(item->Vvt(), A.Vvt)) {
      TPalkki* p = item->Palkki();
      const TMurtoLuku naytetty = ConvertVvtToKesto(item->Vvt(), p, p ? p->Jakso() : nullptr, FJaksoJarj, FKestoMode);
      QString otsikko = Format(LocText(2920, QStringLiteral("Tuntimäärä: %s")), {MurtoToStr(naytetty)});
      if (FKestoMode.Contains(Tuntimaarat) || (p && !p->Jakso() && p->IsLahiopetus()))
        otsikko += LocText(108, QStringLiteral(" h"));
      if (moniTarjotin && item->TarjotinPalkki() && p->Tarjotin())
        otsikko += QStringLiteral("  (") + p->Tarjotin()->Caption() + QStringLiteral(")");
      AloitaAlue(A, otsikko, item->Vvt());
    }
    if (!A.Piilossa) {
      item->Show();
      if (item->Palkki() && item->Palkki()->Tarjotin())
        SijoitaTarjotinItem(A, item);
      else
        SijoitaVarikkoItem(A, item);
    }
  }
  // With no area opened by the items, one empty area is made, so the surface still has a box to
  // draw and to hit.
  if (A.Alueet == 0) AloitaAlue(A, LocText(3731, QStringLiteral("Tuntimäärä:")), MurtoEmpty());
  SuljeKetju(A);
  TarjHeight = SuljeAlue(A);
  // Boxes the layout no longer needs.
  while (static_cast<int>(FAlueBoxit.size()) > A.Alueet) {
    // The pointer is compared before the box is destroyed; afterwards it would point to freed
    // memory.
    if (FSelectedAlueBox == FAlueBoxit.back().get()) FSelectedAlueBox = nullptr;
    FAlueBoxit.pop_back();
  }
  while (static_cast<int>(FKetjuBoxit.size()) > A.Ketjut) {
    TTarjotinKetjuBox* b = FKetjuBoxit.back().get();
    if (FSelectedKetjuBox == b) FSelectedKetjuBox = nullptr;
    if (FDragKetjuBox == b) FDragKetjuBox = nullptr;
    FKetjuBoxit.pop_back();
  }
  // The counter allows at most two nested passes and is put back afterwards. The outer call
  // returns at once, because the inner one has already updated the scroll bar, called the handler
  // and asked for the repaint.
  if (A.Uudelleen && FUudelleen < 2) {
    // A depot scrolled past its last row was clamped: lay out once more.
    ++FUudelleen;
    RearrangeItems(true);
    --FUudelleen;
    return;
  }
  TarjWidth = Width() - FHissiLev;
  UpdateHissi();
  if (OnAfterArrangeItems) OnAfterArrangeItems(this);
  if (DoPaint) Invalidate();
  FNollaaTarjotin = false;
}

void TTarjotinCtrl::AloitaAlue(TAsettelu& A, const QString& Otsikko, TMurtoLuku Vvt) {
  // The chain is closed before the area, since SuljeKetju moves yT past its last row and SuljeAlue
  // measures from there. Both must run while A still describes the previous area.
  SuljeKetju(A);
  A.yT = SuljeAlue(A);
  ++A.Alueet;
  TTarjotinAlueBox* box;
  if (static_cast<int>(FAlueBoxit.size()) >= A.Alueet) {
    box = FAlueBoxit[static_cast<size_t>(A.Alueet - 1)].get();
  } else {
    FAlueBoxit.push_back(std::make_unique<TTarjotinAlueBox>(Otsikko));
    box = FAlueBoxit.back().get();
    box->SetParent(this);
    box->SetDraw3DBox(false);
  }
  box->Vvt = Vvt;
  box->SetCaption(Otsikko);
  box->SetRect(2, A.yT, Width() - FHissiLev - 2, 0);
  A.yT += box->CaptionEndPos() + 1;
  A.xT = 8;
  A.yD = A.yT;
  A.xD = A.LD;
  A.Vvt = Vvt;
  A.EdVarikko = nullptr;
  A.KetjuAuki = false;
  A.R = 0;
  A.Alue = box;
  // The lookup key is made of Vvt and the caption, so both have to be set on the box before this
  // call.
  A.Piilossa = IsHiddenAlueBox(box);
  if (FNollaaTarjotin) box->VarikkoPlus = 0;
  // The scroll position lives in the box and so survives new layouts; S is the copy this pass
  // works with.
  A.S = box->VarikkoPlus;
}

// Returns the top of the next area, or the starting height when no area is open yet. A collapsed
// area gets no height here, just the gap of 10 pixels.
int TTarjotinCtrl::SuljeAlue(TAsettelu& A) {
  int y = std::max(A.yT, A.yD);
  if (TTarjotinAlueBox* box = A.Alue) {
    if (!A.Piilossa) {
      y += ShowTarjotinInfo ? A.HR + 5 : 2;
      if (box->Height == 0) box->Height = y - box->Top;
      box->VarikkoX = A.WT;
      box->InfoY = A.yT;
      // A depot scrolled by 7 rows whose last row is number 4 is set back to 4, and another pass
      // is asked for. With a single row there is nothing to scroll, so the position returns to 0.
      if (box->VarikkoPlus > A.R) {
        box->VarikkoPlus = A.R;
        A.Uudelleen = true;
      } else if (A.R == 0) {
        box->VarikkoPlus = 0;
      }
    }
    y += 10;
  }
  return y;
}

void TTarjotinCtrl::AloitaKetju(TAsettelu& A, TTarjotinItem* Item, const QString& Otsikko, const TTarjotin* Tarjotin) {
  SuljeKetju(A);
  ++A.Ketjut;
  TTarjotinKetjuBox* box;
  if (static_cast<int>(FKetjuBoxit.size()) >= A.Ketjut) {
    box = FKetjuBoxit[static_cast<size_t>(A.Ketjut - 1)].get();
  } else {
    FKetjuBoxit.push_back(std::make_unique<TTarjotinKetjuBox>(QString()));
    box = FKetjuBoxit.back().get();
    box->ActiveFontColor = clBlack;
    box->BackColor = 0x00FFFFFF;
    box->CaptionMargin = 1;
    box->CaptionHeight = ScaleByDpi(15, 0);
  }
  // A reused box may have belonged to another chain, so what depends on the chain is set each
  // time. The fixed look above is set only when the box is made.
  box->ActiveCaptionColor = TCustomTarjotinBox::GetCaptionBrushColor(Tarjotin);
  box->SetCaption(Otsikko);
  box->SetKetju(Item->Ketju());
  box->SetVvt(Item->Vvt());
  // The box spans 6 to WT - 5 and the bars 8 to WT - 7, which leaves a 2-pixel edge on both sides.
  box->SetRect(6, A.yT, A.WT - 11, 0);
  A.yT += box->CaptionEndPos();
  A.xT = 8;
  A.KetjuAuki = true;
}

void TTarjotinCtrl::SuljeKetju(TAsettelu& A) {
  // May be called with no chain open, so callers need not check first.
  if (!A.KetjuAuki || A.Ketjut == 0) return;
  // Goes past the open row and a small margin. With yT 60, HR 25 and the box top at 20, yT becomes
  // 87, the box gets height 67 and the next chain starts at 90.
  A.yT += A.HR + 2;
  TTarjotinKetjuBox* box = FKetjuBoxit[static_cast<size_t>(A.Ketjut - 1)].get();
  if (box->Height == 0) box->Height = A.yT - box->Top;
  A.yT += 3;
  A.KetjuAuki = false;
}

void TTarjotinCtrl::SijoitaTarjotinItem(TAsettelu& A, TTarjotinItem* Item) {
  TPalkki* p = Item->Palkki();
  if (!A.EdPalkki || !p->SamassaKetjussa(A.EdPalkki)) {
    QString otsikko = p->TarjotinCaption();
    if (FTarjottimet && FTarjottimet->Count() > 1)
      otsikko += QStringLiteral("  (") + p->Tarjotin()->Caption() + QStringLiteral(")");
    AloitaKetju(A, Item, otsikko, p->Tarjotin());
  }
  // A row breaks only if it already holds a bar, as xT > 8 tells. A bar wider than the row thus
  // stays on it and is cut to RT below, instead of leaving an empty row behind.
  if (A.xT > 8 && A.xT + Item->Width > A.RT) {
    A.yT += Item->Height + 1;
    A.xT = 8;
  }
  Item->SetBackColor(GetItemColor(Item));
  Item->Left = A.xT;
  Item->Top = A.yT;
  if (Item->Right() > A.RT) Item->Width = A.RT - Item->Left;
  A.xT += Item->Width + 1;
  A.EdPalkki = p;
  A.HR = Item->Height;
}

void TTarjotinCtrl::SijoitaVarikkoItem(TAsettelu& A, TTarjotinItem* Item) {
  const int h = Item->Height;
  // A negative scroll position leaves blank rows at the top: with S -2 the first item starts two
  // rows down, in row 2.
  while (A.S + A.R < 0) {
    A.yD += h + 1;
    ++A.R;
  }
  if (A.EdVarikko) {
    // With FRivitaVarikko on, a change of hours or courses starts a new row; otherwise a row
    // breaks only when the next bar does not fit.
    const bool uusiRivi = (FRivitaVarikko && A.EdVarikko->CrcBuf() != Item->CrcBuf()) ||
                          (A.xD > A.LD && A.xD + Item->Width > A.RD);
    if (uusiRivi) {
      A.xD = A.LD;
      // Rows scrolled away take no height, the last of them takes 5 pixels, and visible rows their
      // full height. With S 3, rows 0 and 1 are hidden at the same place, row 2 is a strip and row
      // 3 follows 5 pixels below.
      if (A.R >= A.S)
        A.yD += h + 1;
      else if (A.R + 1 == A.S)
        A.yD += 5;
      ++A.R;
    }
  }
  Item->SetBackColor(GetItemColor(Item));
  Item->Left = A.xD;
  Item->Top = A.yD;
  if (Item->Right() > A.RD) Item->Width = A.RD - Item->Left;
  A.xD += Item->Width + 1;
  A.EdVarikko = Item;
  if (A.S > 0) {
    // The strip shows that there are more bars above the first visible row.
    if (A.R == A.S - 1) {
      Item->Top = A.yD - 1;
      Item->Height = 5;
    } else if (A.R < A.S - 1) {
      Item->Hide();
    }
  }
}

// ===========================================================================
// Lookups
// ===========================================================================

TTarjotinItem* TTarjotinCtrl::ItemAt(int X, int Y) const {
  // The layout ignores scrolling while the mouse position is in window coordinates. The strict
  // comparisons below leave the edge pixels out, so the gap between two bars hits neither.
  Y += FHissiPlus;
  for (auto& i : FDragItems)
    if (i->Visible() && i->Left < X && X < i->Left + i->Width && i->Top < Y && Y < i->Top + i->Height) return i.get();
  return nullptr;
}

TPalkki* TTarjotinCtrl::PalkkiAt(int X, int Y) const {
  TTarjotinItem* i = ItemAt(X, Y);
  return i ? i->Palkki() : nullptr;
}

TTarjotinAlueBox* TTarjotinCtrl::AlueBoxAt(int X, int Y) const {
  Y += FHissiPlus;
  for (auto& b : FAlueBoxit)
    if (b->Left <= X && X < b->Right() && b->Top <= Y && Y < b->Top + b->Height) return b.get();
  return nullptr;
}

TTarjotinKetjuBox* TTarjotinCtrl::KetjuBoxAt(int X, int Y) const {
  Y += FHissiPlus;
  for (auto& b : FKetjuBoxit)
    if (b->Left <= X && X < b->Right() && b->Top <= Y && Y < b->Top + b->Height) return b.get();
  return nullptr;
}

bool TTarjotinCtrl::TarjotinAlueAt(int X, int Y) const {
  Y += FHissiPlus;
  for (auto& b : FAlueBoxit) {
    const TRect r = b->GetTarjotinRect();
    if (r.Left <= X && X < r.Right && r.Top <= Y && Y < r.Bottom) return true;
  }
  return false;
}

TPalkki* TTarjotinCtrl::OrigPalkkiAt(int X, int Y) const {
  TTarjotinKetjuBox* b = KetjuBoxAt(X, Y);
  return b ? b->OrigPalkki() : nullptr;
}

// Inside a chain box the chain's original bar wins, even when the pointer is on another bar of
// that chain.
TPalkki* TTarjotinCtrl::FindOrigPalkkiAt(int X, int Y) const {
  if (TPalkki* p = OrigPalkkiAt(X, Y)) return p;
  return PalkkiAt(X, Y);
}

int TTarjotinCtrl::FindItem(const TTarjotinItem* Item) const {
  for (size_t i = 0; i < FDragItems.size(); ++i)
    if (FDragItems[i].get() == Item) return static_cast<int>(i);
  return -1;
}

// Chains are matched to the area by equal Vvt, not by position. A null area returns all chain
// boxes.
std::vector<TTarjotinKetjuBox*> TTarjotinCtrl::GetAlueenKetjuBoxit(const TTarjotinAlueBox* AlueBox) const {
  std::vector<TTarjotinKetjuBox*> r;
  for (auto& b : FKetjuBoxit)
    if (!AlueBox || MurtoEquals(b->Vvt(), AlueBox->Vvt)) r.push_back(b.get());
  return r;
}

TPalkkiKetju* TTarjotinCtrl::SelectedKetju() const {
  if (FSelectedKetjuBox) return FSelectedKetjuBox->Ketju();
  if (FSelectedItem && FSelectedItem->Palkki()) {
    // The chain boxes are compared by the first bar of the chain, so any selected bar leads to its
    // chain. A bar whose chain has no box on the surface gives null.
    TPalkki* eka = FSelectedItem->Palkki()->FirstPalkki();
    for (auto& b : FKetjuBoxit)
      if (b->OrigPalkki() == eka) return b->Ketju();
  }
  return nullptr;
}

// Returns one object or none; a selected bar goes before a selected chain.
std::vector<TObject*> TTarjotinCtrl::GetEditoitavat() const {
  std::vector<TObject*> r;
  if (FSelectedItem && FSelectedItem->Palkki())
    r.push_back(FSelectedItem->Palkki());
  else if (FSelectedKetjuBox && FSelectedKetjuBox->Ketju())
    r.push_back(FSelectedKetjuBox->Ketju());
  return r;
}

// ===========================================================================
// Collapsing
// ===========================================================================

void TTarjotinCtrl::HideAlueBox(TTarjotinAlueBox* AlueBox, bool Hide) {
  // A null box means all areas. The state is stored by key and not in the box, because the layout
  // hands boxes on to other areas.
  std::vector<TTarjotinAlueBox*> alueet;
  if (AlueBox)
    alueet.push_back(AlueBox);
  else
    for (auto& b : FAlueBoxit) alueet.push_back(b.get());
  for (TTarjotinAlueBox* b : alueet) {
    const QString avain = QString::fromLatin1(b->CrcBuf());
    const int i = FAlueetHide->IndexOf(avain);
    // Each key is stored once at most, since IsHiddenAlueBox compares the number of keys with the
    // number of areas when asked about them all.
    if (Hide && i < 0)
      FAlueetHide->Add(avain);
    else if (!Hide && i >= 0)
      FAlueetHide->Delete(i);
  }
  RearrangeItems(true);
}

bool TTarjotinCtrl::IsHiddenAlueBox(const TTarjotinAlueBox* AlueBox) const {
  if (!AlueBox) return FAlueetHide->Count() == static_cast<int>(FAlueBoxit.size());
  return FAlueetHide->IndexOf(QString::fromLatin1(AlueBox->CrcBuf())) >= 0;
}

void TTarjotinCtrl::ClearHiddenAreas() { FAlueetHide->Clear(); }

// ===========================================================================
// Painting
// ===========================================================================

TColor TTarjotinCtrl::GetItemColor(TTarjotinItem* Item) {
  TColor c = VakriVarit().clTarjotinPalkkiTausta;
  TPalkki* p = Item->Palkki();
  if (!p) return c;
  bool kurssiTyyppi = false;
  // The course type colours only an item that stands for a single bar. The placement type is tried
  // when no course type gave a colour, and the lock tone is applied on top of whichever was
  // chosen.
  if (NaytaKurTypeVari && Item->Palkit().size() == 1) {
    if (TKurssiTyyppi* kt = p->KurssiTyyppi(nullptr, false)) {
      c = kt->GetVari(1, c);
      kurssiTyyppi = true;
    }
  }
  if (!kurssiTyyppi && NaytaSijTypeVari)
    if (TSijoitusTyyppi* st = p->SijoitusTyyppi(nullptr, false)) c = st->GetVari(1, c);
  if (p->Tarjotin() && p->Lukittu()) c = ScaleColor(c, 85);
  return c;
}

// Ranges that only touch the window count as visible. With the offset 100 and height 300, a box at
// 380 is painted and one at 410 is not.
bool TTarjotinCtrl::IsVisibleRange(int ATop, int AHeight) const {
  return !(ATop + AHeight < FHissiPlus || FHissiPlus + Height() < ATop);
}

void TTarjotinCtrl::HissiChange(TObject*) {
  FHissiPlus = FHissi ? FHissi->Value() : 0;
  Invalidate();
}

void TTarjotinCtrl::UpdateHissi() {
  if (!FHissi) {
    FHissi = new TQuorScrollBar(this);
    FHissi->SetKind(sbVertical);
    FHissi->SetParent(this);
    FHissi->SetWidth(FHissiLev);
    FHissi->OnChange = [this](TObject* Sender) { HissiChange(Sender); };
  }
  FHissi->SetSimple(TarjHeight, Height(), 10);
  const TRect r(Width() - FHissi->Width(), 0, Width(), Height());
  // This also runs in every paint, so the bounds are set only when they differ.
  if (FHissi->BoundsRect() != r) FHissi->SetBoundsRect(r);
  // Read back because the new range may have changed the bar's value, for instance after the
  // contents became shorter.
  FHissiPlus = FHissi->Value();
}

void TTarjotinCtrl::ClearBitmap() {
  // In a control narrower than its scroll bar TarjWidth is negative, hence the limit at 0.
  FTmpBitMap->SetSize(std::max(0, TarjWidth), Height());
  TCanvas* c = FTmpBitMap->Canvas();
  c->Brush()->SetColor(Parent() ? Parent()->Color() : clBtnFace);
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(TRect(0, 0, std::max(0, TarjWidth), Height()));
}

void TTarjotinCtrl::PaintBitmap() {
  UpdateHissi();
  ClearBitmap();
  TCanvas* c = FTmpBitMap->Canvas();
  // Areas, chain boxes and items are painted in this order, back to front, since each covers part
  // of the one before. The offset is handed to them before they are drawn.
  for (auto& b : FAlueBoxit) {
    b->HissiPlus = FHissiPlus;
    if (IsVisibleRange(b->Top, std::max(b->Height, b->CaptionHeight))) b->Paint(c);
  }
  for (auto& b : FKetjuBoxit) {
    b->HissiPlus = FHissiPlus;
    if (IsVisibleRange(b->Top, b->Height)) b->Paint(c);
  }
  for (auto& i : FDragItems) {
    i->HissiPlus = FHissiPlus;
    i->SetCanvas(c);
    if (IsVisibleRange(i->Top, i->Height)) i->Paint();
    // The height of the last bar of each kind is remembered; MouseMove uses the depot height to
    // turn a drag in pixels into rows.
    if (i->TarjotinPalkki())
      ItemHeight = i->Height;
    else
      VarikkoItemHeight = i->Height;
  }
}

void TTarjotinCtrl::Paint() {
  PaintBitmap();
  if (TarjWidth > 0)
    Canvas()->CopyRect(TRect(0, 0, TarjWidth, Height()), FTmpBitMap->Canvas(), TRect(0, 0, TarjWidth, Height()));
  // A boundary being dragged is state: each paint draws its line over the copy.
  if (FSplitter) FSplitter->RePaint();
}

void TTarjotinCtrl::Resize() {
  TCustomControl::Resize();
  // FClientWidth is the width of the latest layout. A change of height alone needs no new
  // positions, as painting takes the height as it is.
  if (Visible() && FClientWidth > 0 && FClientWidth != Width()) RearrangeItems(true);
}

// ===========================================================================
// Selection
// ===========================================================================

void TTarjotinCtrl::SetSelectedItem(TTarjotinItem* Value) {
  // Selecting the same marked bar again does nothing. A null always passes, so clearing the
  // selection also reaches OnSelectItem.
  if (Value && Value == FSelectedItem && Value->Selected()) return;
  // Only the mark goes; FSelectedKetjuBox still points to the box. A caller that moves from a
  // chain to a bar resets it itself, as MouseDown and DragDrop do.
  if (FSelectedKetjuBox) FSelectedKetjuBox->SetSelected(false);
  if (FSelectedItem) FSelectedItem->Select(false);
  if (Value) Value->Select(true);
  FSelectedItem = Value;
  if (OnSelectItem) OnSelectItem(this);
}

void TTarjotinCtrl::SetSelectedKetjuBox(TTarjotinKetjuBox* Value) {
  // With chain selection off the call has no effect, not even for null.
  if (!EnableKetjuSelect) return;
  if (Value && Value == FSelectedKetjuBox && Value->Selected()) return;
  if (FSelectedItem) FSelectedItem->Select(false);
  if (FSelectedKetjuBox) FSelectedKetjuBox->SetSelected(false);
  if (Value) Value->SetSelected(true);
  FSelectedKetjuBox = Value;
  if (OnSelectKetju) OnSelectKetju(this);
}

TTarjotinAlueBox* TTarjotinCtrl::SelectedAlueBox() const {
  if (FSelectedAlueBox) return FSelectedAlueBox;
  // A lone area counts as selected without a click.
  return FAlueBoxit.size() == 1 ? FAlueBoxit.front().get() : nullptr;
}

// Clears marks, highlights, overlap counts and error texts without calling the selection handlers.
// The selected area is left as it is.
void TTarjotinCtrl::ClearSelection() {
  for (auto& i : FDragItems) {
    i->Select(false);
    i->SetHighLight(false);
    if (!i->TarjotinPalkki()) i->SetTuplia(0);
  }
  FSelectedItem = nullptr;
  if (EnableKetjuSelect) {
    for (auto& b : FKetjuBoxit) {
      b->SetSelected(false);
      b->SetEnabled(true);
      b->ClearErrorList();
    }
    FSelectedKetjuBox = nullptr;
  }
}

// Looks for an item whose own bar this is; when there is none, the selection stays unchanged.
void TTarjotinCtrl::SelectPalkki(TPalkki* Palkki) {
  if (!Palkki) return;
  for (auto& i : FDragItems)
    if (i->Palkki() == Palkki) {
      SetSelectedItem(i.get());
      return;
    }
}

void TTarjotinCtrl::SelectTarjotinKetju(TPalkki* OrigPalkki) {
  if (!OrigPalkki) return;
  for (auto& b : FKetjuBoxit)
    if (b->OrigPalkki() && b->OrigPalkki()->SamassaKetjussa(OrigPalkki)) {
      SetSelectedKetjuBox(b.get());
      return;
    }
}

// ===========================================================================
// Mouse, keyboard and drag and drop
// ===========================================================================

bool TTarjotinCtrl::MouseDownLocked() {
  // Tests the point of the press, not the pointer. MouseUp resets it to 0, 0, where no bar can be
  // hit because the bars start further right, so the locked state ends with the press.
  TPalkki* p = PalkkiAt(FMouseDownPos.X, FMouseDownPos.Y);
  return p && p->Tarjotin() && p->Lukittu();
}

bool TTarjotinCtrl::CanBeginDrag() {
  if (MouseDownLocked()) return false;
  // Besides answering, this records what the drag carries, and DragDrop reads it: a bar without a
  // tray is a depot drag, and a chain box with no bar under the pointer is a chain drag,
  // represented by the chain's original bar.
  FDragKetjuBox = KetjuBoxAt(FCursorPos.X, FCursorPos.Y);
  FDragPalkki = PalkkiAt(FCursorPos.X, FCursorPos.Y);
  FVarikkoDrag = FDragPalkki && !FDragPalkki->Tarjotin();
  FKetjuDrag = !FDragPalkki && FDragKetjuBox;
  if (FKetjuDrag) FDragPalkki = FDragKetjuBox->OrigPalkki();
  FSingleDrag = FVarikkoDrag && FDragPalkki->KetjuPituus() == 1;
  // The index is kept beside the pointer because the host may rebuild the school's bars during the
  // drop; DragDrop then finds the bar by it.
  FDragPalkkiIdx = FDragPalkki ? FDragPalkki->Idx() : 0;
  return true;
}

void TTarjotinCtrl::CheckSplitter(int X) {
  if (!ShowVarikko) {
    FSplitterReady = false;
  } else {
    // Uses the same lower limit of half the width as the layout. With Width 800 and FSplitterPos
    // 300 the boundary is at 500, and positions 499 to 501 grab it.
    const int xB = std::max(Width() - FSplitterPos, Width() / 2);
    FSplitterReady = xB - 2 < X && X < xB + 2;
  }
  // The cursor is changed only from the default one and back from the splitter's own, so any other
  // cursor stays.
  if (FSplitterReady && Cursor() == crDefault)
    SetCursor(crHSplit);
  else if (!FSplitterReady && Cursor() == crHSplit)
    SetCursor(crDefault);
}

// The boundary drag lasts from the press to the release, which sizes the
// parts where the line is; Esc does not end it.
void TTarjotinCtrl::BeginSplitterDrag() {
  delete FSplitter;
  FSplitter = new TVirtualHSplitter(Width() - FSplitterPos, Height());
  // The control canvas draws only in a paint: the line is drawn there.
  FSplitter->OnRedraw = [this](const TRect& r) { InvalidateRect(r); };
  FSplitter->SetCanvas(Canvas());
  // Keeps the boundary within the limit the layout applies to the tray side and leaves at least 15
  // pixels for the depot.
  FSplitter->SetMinValue(Width() / 2);
  FSplitter->SetMaxValue(Width() - FHissiLev - 15);
}

void TTarjotinCtrl::EndSplitterDrag() {
  if (!FSplitter) return;
  // Stored as the distance from the right edge, so the depot keeps its width when the control is
  // resized.
  FSplitterPos = Width() - FSplitter->Position();
  delete FSplitter;
  FSplitter = nullptr;
}

// True right of the boundary and below the area's caption. It asks for the selected area, so
// MouseDown sets that first.
bool TTarjotinCtrl::IsVarikkoScrollPoint(int X, int Y) const {
  const TTarjotinAlueBox* a = SelectedAlueBox();
  return a && a->VarikkoX < X && a->Top + a->CaptionHeight < Y + FHissiPlus;
}

void TTarjotinCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The pressed button is added to Shift, as the tests below look for it there.
  if (Button == mbLeft) Shift.Include(ssLeft);
  if (Button == mbRight) Shift.Include(ssRight);
  // A move without buttons brings the cursor position, the splitter state and the hint up to date
  // for the point of the press.
  TTarjotinCtrl::MouseMove({}, X, Y);
  FCursorPos = TPoint(X, Y);
  FMouseDownPos = TPoint(X, Y);
  if (!Focused() && CanFocus()) SetFocus();
  CheckSplitter(X);
  if (FSplitterReady && Shift.Contains(ssLeft)) {
    BeginSplitterDrag();
    return;
  }
  SetSelectedAlueBox(AlueBoxAt(X, Y));
  TTarjotinKetjuBox* box = KetjuBoxAt(X, Y);
  TTarjotinItem* item = ItemAt(X, Y);
  // The comparison is exact: a left press together with Shift or Ctrl does not scroll the depot.
  FVarikkoMouseDown = Shift == TShiftState{ssLeft} && IsVarikkoScrollPoint(X, Y);
  if (EnableDrag && Button == mbLeft && (item || box)) {
    if (CanBeginDrag())
      BeginDrag(false, 2);
    else
      Screen->SetCursor(crNo);
  }
  bool changed = false;
  // Remembered before ClearSelection can drop it. Pressing the bar already selected changes
  // nothing, but the host is still told through OnSelectItem.
  const TTarjotinItem* ennen = FSelectedItem;
  if (item != FSelectedItem || (!item && box != FSelectedKetjuBox)) {
    ClearSelection();
    changed = true;
  }
  if (item != FSelectedItem) {
    if (FSelectedItem) FSelectedItem->Select(false);
    FSelectedKetjuBox = nullptr;
    SetSelectedItem(item);
    changed = true;
  } else if (item && item == ennen && OnSelectItem) {
    OnSelectItem(this);
  }
  if (!item) {
    if (box != FSelectedKetjuBox) {
      if (FSelectedKetjuBox) FSelectedKetjuBox->SetSelected(false);
      FSelectedItem = nullptr;
      SetSelectedKetjuBox(box);
      changed = true;
    } else if (box && OnSelectKetju) {
      OnSelectKetju(this);
    }
  }
  // Comes after the selection, so the menu handler sees the bar that was pressed.
  if (FSelectedItem && Button == mbRight && OnItemPopUp) OnItemPopUp(this, FSelectedItem);
  if (changed) Invalidate();
}

void TTarjotinCtrl::MouseMove(TShiftState Shift, int X, int Y) {
  FCursorPos = TPoint(X, Y);
  // While the boundary is dragged, moves go to the splitter alone; no hint or depot scrolling
  // takes part.
  if (FSplitter) {
    FSplitter->Move(X);
    return;
  }
  if (Shift.Empty()) CheckSplitter(X);
  if (!FSplitterReady) {
    TCustomControl::MouseMove(Shift, X, Y);
    UpdateHint();
  }
  if (Shift == TShiftState{ssLeft} && !FSelectedItem && FVarikkoMouseDown) {
    Screen->SetCursor(crSizeAll);
    const int h = VarikkoItemHeight;
    // The height is known only after a depot bar has been painted, and the division below needs it
    // above 0.
    if (h <= 0) return;
    const int dy = Y - FMouseDownPos.Y;
    if (-h <= dy && dy <= h) return;
    // Whole rows are scrolled and the rest is carried over: with h 20 and dy 47 the position drops
    // by 2 rows and the press point is set 7 pixels behind the pointer. The layout cuts back a
    // position past the last row.
    const int rivit = dy / h;
    if (TTarjotinAlueBox* a = SelectedAlueBox()) a->VarikkoPlus -= rivit;
    FMouseDownPos.Y = Y - dy % h;
    RearrangeItems(true);
  } else if (Screen->Cursor() == crSizeAll) {
    Screen->SetCursor(crDefault);
  }
}

void TTarjotinCtrl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (FSplitter) {
    // Stores the new FSplitterPos, which the layout on the next line reads.
    EndSplitterDrag();
    RearrangeItems(true);
  }
  FMouseDownPos = TPoint(0, 0);
  FVarikkoMouseDown = false;
  Screen->SetCursor(crDefault);
  // The window system follows the end of a press with a move, so the
  // host's panels show what the press selected, pointer moved or not.
  TTarjotinCtrl::MouseMove({}, X, Y);
}

bool TTarjotinCtrl::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  if (!FHissi) return false;
  FHissi->SetValue(FHissi->Value() + (WheelDelta < 0 ? 20 : -20));
  // Called directly so that the offset and the repaint follow without relying on the bar's own
  // change event.
  HissiChange(FHissi);
  return true;
}

void TTarjotinCtrl::TarjotinKeyDown(TObject*, TVirtualKey& Key, TShiftState) {
  if (Key != VK_DELETE || !FSelectedItem) return;
  TPalkki* p = FSelectedItem->Palkki();
  if (!p || !p->Tarjotin()) return;
  // Taken before the handler runs, because the bar may no longer exist after it.
  const uint32_t idx = p->Idx();
  if (OnDeleteKeyDown) OnDeleteKeyDown(this);
  // The host rebuilt the items; the bar may have gone.
  SelectPalkki(FKoulu ? FKoulu->FindPalkki(idx) : p);
}

// Relies on the press before it for the selected area and the cursor position. Only a double click
// on the caption folds or unfolds the area.
void TTarjotinCtrl::TarjotinDblClick(TObject*) {
  if (!FSelectedAlueBox) return;
  const TRect r = FSelectedAlueBox->GetCaptionRect();
  const int x = FCursorPos.X;
  const int y = FCursorPos.Y + FHissiPlus;
  if (r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom)
    HideAlueBox(FSelectedAlueBox, !IsHiddenAlueBox(FSelectedAlueBox));
}

// A drag over the surface draws no band on the target: the drag cursor
// tells whether the drop is taken, and the host's bar panels follow it.
void TTarjotinCtrl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  TCustomControl::DragOver(Source, X, Y, State, Accept);
  if (!EnableDrag) Accept = false;
  if (!Accept) return;
  // Without a handler only another surface of this kind is accepted as the source; with one, the
  // answer from the base call stands.
  if (!OnDragOver) Accept = dynamic_cast<TTarjotinCtrl*>(Source) != nullptr;
  if (Accept && OnMouseMove) OnMouseMove(this, TShiftState{ssLeft}, X, Y);
}

void TTarjotinCtrl::DragDrop(TObject* Source, int X, int Y) {
  TCustomControl::DragDrop(Source, X, Y);
  if (!OnDragDrop)
    if (auto* item = dynamic_cast<TTarjotinItem*>(Source)) {
      AddDragItem(item);
      SetSelectedItem(item);
    }
  FSelectedKetjuBox = KetjuBoxAt(X, Y);
  FSelectedAlueBox = AlueBoxAt(X, Y);
  // The drop may have changed the school: find the bar again by index.
  TPalkki* p = FDragPalkki;
  if (FKoulu && FDragPalkkiIdx) p = FKoulu->FindPalkki(FDragPalkkiIdx);
  const bool tarjottimeen = TarjotinAlueAt(X, Y);
  // A chain, or a depot item of several bars, dropped on the trays ends up selected as a chain; in
  // other cases the single bar is selected.
  if (tarjottimeen && (FKetjuDrag || (FVarikkoDrag && !FSingleDrag))) {
    if (FSelectedItem) FSelectedItem->Select(false);
    FSelectedItem = nullptr;
    SelectTarjotinKetju(p);
  } else {
    if (FSelectedKetjuBox) FSelectedKetjuBox->SetSelected(false);
    // SelectPalkki does not clear this pointer, so it is reset here.
    FSelectedKetjuBox = nullptr;
    SelectPalkki(p);
  }
  // The drag state is dropped last, since the choice of selection above still reads it.
  FDragKetjuBox = nullptr;
  FDragPalkki = nullptr;
  FDragPalkkiIdx = 0;
  FKetjuDrag = false;
  Invalidate();
}

QString TTarjotinCtrl::LukittuVihje() const {
  return LocText(6926, QStringLiteral("Ryhmä on lukittu tarjotinpalkkiin"));
}

void TTarjotinCtrl::UpdateHint() {
  QString teksti;
  // During a press on a locked bar the reason is shown at once instead of the usual information.
  if (MouseDownLocked()) {
    AddInfoItem(teksti, LukittuVihje(), QString(),
                QStringLiteral("<color=clMaroon> </color>"));
    SetHint(teksti);
    Application->ActivateHint(Mouse->CursorPos());
    return;
  }
  TPalkki* p = PalkkiAt(FCursorPos.X, FCursorPos.Y);
  bool ketju = false;
  // A tray bar shows its own information. An empty spot in a chain box, or a depot item of several
  // bars, shows that of the chain, and a lone depot bar again its own.
  if (!p || !p->Tarjotin()) {
    ketju = !p || p->KetjuPituus() > 1;
    p = FindOrigPalkkiAt(FCursorPos.X, FCursorPos.Y);
  }
  if (p) {
    if (ketju) {
      TPalkkiKetju k;
      k.AddPalkki(p);
      teksti = k.Info(nullptr, nullptr, false);
    } else {
      teksti = PalkkiInfoTeksti(p, true, FHuomioiLasnaolot);
    }
  }
  // The hint is replaced only when its text changes, so moving within one bar does not cancel it.
  if (teksti != Hint()) {
    Application->CancelHint();
    SetHint(teksti);
    SetShowHint(!teksti.isEmpty());
  }
}

// ===========================================================================
// TTarjotinTasoitusCtrl
// ===========================================================================

TTarjotinTasoitusCtrl::TTarjotinTasoitusCtrl(TComponent* AOwner) : TTarjotinCtrl(AOwner) {
  FHuomioiLasnaolot = false;
}

// Gives back the colour the item already has, so the layout, which sets the result as the
// background, leaves it unchanged.
TColor TTarjotinTasoitusCtrl::GetItemColor(TTarjotinItem* Item) { return Item->BackColor(); }

// Here the lock is the group's own, not a tray bar's.
QString TTarjotinTasoitusCtrl::LukittuVihje() const { return LocText(201, QStringLiteral("Ryhmä on lukittu")); }

bool TTarjotinTasoitusCtrl::MouseDownLocked() {
  TPalkki* p = PalkkiAt(MouseDownPos().X, MouseDownPos().Y);
  return p && p->Ryhma() && p->Ryhma()->Lukittu();
}

bool TTarjotinTasoitusCtrl::CanBeginDrag() {
  if (MouseDownLocked()) return false;
  return TTarjotinCtrl::CanBeginDrag();
}
