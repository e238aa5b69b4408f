/*
 * Collects caption and value rows and paints them top to bottom on the panel's own canvas. The Add
 * methods go through Lisaa, which only stores a row; Clear empties the store. Paint measures the
 * font, lets ReCount work out the columns and the scroll bar, then draws the rows shifted up by
 * the bar's value. The bar's change event, also set off by the mouse wheel, repaints at the new
 * offset.
 */
#include "registry/gradescreens/InfoPanel.h"

#include <algorithm>

#include "controls/LargeFonts.h"
#include "controls/QuorScrollbar.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

namespace InfoPanel {

namespace {

// The match is exact, so a value such as "# #", or an empty one, stays an ordinary text row.
TInfoRiviTyyppi InfoRivinTyyppi(const QString& Value) {
  if (Value == QLatin1String("#DLINE#")) return itDLine;
  if (Value == QLatin1String("#LINE#")) return itLine;
  if (Value == QLatin1String("##")) return itCap;
  return itText;
}

// A raised frame; its one- and two-pixel steps stay unscaled.
void InfoKohoLaatikko(TCanvas* C, int L, int T, int R, int B) {
  // Paint sets the pen colour once before its row loop, so the frame must put it back or the lines
  // after a title would come out in the shadow colour.
  const TColor vanha = C->Pen()->Color();
  C->Pen()->SetColor(clBtnHighlight);
  C->MoveTo(L, B);
  C->LineTo(L, T);
  C->LineTo(R - 1, T);
  C->Pen()->SetColor(cl3DLight);
  C->MoveTo(L + 1, B + 1);
  C->LineTo(L + 1, T + 1);
  C->LineTo(R - 2, T + 1);
  C->Pen()->SetColor(cl3DDkShadow);
  C->MoveTo(R - 1, T);
  C->LineTo(R - 1, B);
  C->LineTo(L - 1, B);
  C->Pen()->SetColor(vanha);
}

}  // namespace

TInfoPanel::TInfoPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  SetBounds(Left(), Top(), 100, 100);
  FVertHissi = new TQuorScrollBar(this);
  FVertHissi->SetKind(sbVertical);
  FVertHissi->SetParent(this);
  FVertHissi->SetWidth(12);
  FVertHissi->SetAlign(alRight);
  FVertHissi->SetVisible(false);
  FVertHissi->OnChange = [this](TObject* S) { HissiChange(S); };
}

TInfoPanel::~TInfoPanel() = default;

void TInfoPanel::Lisaa(const QString& Cap, const QString& Value, TInfoPanelTextStyle Tyyli) {
  QString c = Cap;
  if (!c.isEmpty()) c[0] = c[0].toUpper();
  // The list grows ten slots at a time: the first row makes it 10 long, the eleventh 20. It is
  // therefore usually longer than the rows in use, and loops must stop at FInfoLkm, not at its
  // size.
  if (FInfoLkm >= static_cast<int>(FInfoLista.size())) FInfoLista.resize(static_cast<size_t>(FInfoLkm) + 10);
  FInfoLista[static_cast<size_t>(FInfoLkm)] = TInfoTyyppiText{InfoRivinTyyppi(Value), c, Value, Tyyli};
  ++FInfoLkm;
}

void TInfoPanel::AddText(const QString& Cap, const QString& Value) { Lisaa(Cap, Value, tsNone); }
void TInfoPanel::AddBoldText(const QString& Cap, const QString& Value) { Lisaa(Cap, Value, tsBold); }
void TInfoPanel::AddDisabledText(const QString& Cap, const QString& Value) { Lisaa(Cap, Value, tsDisabled); }
void TInfoPanel::AddTitle(const QString& Cap) { Lisaa(Cap, QStringLiteral("##"), tsBold); }
void TInfoPanel::AddLine() { Lisaa(QString(), QStringLiteral("#LINE#"), tsNone); }
void TInfoPanel::AddDoubleLine() { Lisaa(QString(), QStringLiteral("#DLINE#"), tsNone); }

bool TInfoPanel::Naytetaan() const { return Visible() && Parent() && Parent()->Visible(); }

void TInfoPanel::Clear(bool ResetScrollBar) {
  const bool nakyy = Naytetaan();
  if (nakyy && ResetScrollBar) FVertHissi->SetValue(0);
  FInfoLista.clear();
  FInfoLkm = 0;
  if (nakyy) Repaint();
}

// ReCount sums these heights for the scroll range and Paint advances by them, so both must use
// this method. A height must cover what Paint draws: with a text height of 13 at 96 dpi a title
// takes 21 pixels, its frame running from 4 to 19.
int TInfoPanel::RivinKorkeus(const TInfoTyyppiText& R) const {
  switch (R.Tyyppi) {
    case itCap: return FRowHeight + ScaleByDpi(8);
    case itLine: return ScaleByDpi(6);
    case itDLine: return ScaleByDpi(7);
    default: return FRowHeight;
  }
}

void TInfoPanel::ReCount() {
  TCanvas* c = Canvas();
  // The value column is at least a fifth of the panel and widens to the longest value; captions
  // get the rest. With a width of 200, a widest value of 70 and a 12 pixel bar, captions get 200 +
  // 2 - 12 - 70 = 120, or 132 without the bar.
  FValWidth = Width() / 5;
  int korkeus = 0;
  for (int i = 0; i < FInfoLkm; ++i) {
    const TInfoTyyppiText& r = FInfoLista[static_cast<size_t>(i)];
    if (r.Tyyppi != itCap) FValWidth = std::max(FValWidth, c->TextWidth(r.Value));
    korkeus += RivinKorkeus(r);
  }
  FVertHissi->SetVisible(Height() < korkeus);
  if (FVertHissi->Visible()) {
    FCapWidth = Width() + 2 - FVertHissi->Width() - FValWidth;
    FVertHissi->SetSimple(korkeus, Height(), c->TextHeight(QStringLiteral("0")));
  } else {
    FCapWidth = Width() + 2 - FValWidth;
  }
}

void TInfoPanel::Paint() {
  if (!Naytetaan()) return;
  TCanvas* c = Canvas();
  c->SetFont(*Font());
  const int h = c->TextHeight(QStringLiteral("0"));
  // FRowHeight starts at -1, so the first paint always measures. It must be right before ReCount,
  // which adds up the row heights.
  if (h != FRowHeight) {
    FRowHeight = h;
    FVertHissi->SetSmallChange(h);
    FVertHissi->SetLargeChange(h);
  }
  ReCount();
  const bool hissi = FVertHissi->Visible();
  const int w = hissi ? Width() - FVertHissi->Width() : Width();
  int y = hissi ? -FVertHissi->Value() : 0;
  c->Brush()->SetColor(Color());
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(TRect(0, 0, w, Height()));
  c->Brush()->SetStyle(bsClear);
  c->Pen()->SetColor(Font()->Color());
  // The 96-dpi margins scaled, as every size here but the frame's steps.
  const int reuna = ScaleByDpi(2);
  auto viiva = [&](int Y) {
    c->MoveTo(reuna, Y);
    c->LineTo(w - reuna, Y);
  };
  for (int i = 0; i < FInfoLkm; ++i) {
    const TInfoTyyppiText& r = FInfoLista[static_cast<size_t>(i)];
    const TFontStyles tyyli = c->Font()->Style();
    // The bold style is set before anything is measured, so centring and right alignment use the
    // bold widths; the saved style returns after the row.
    if (r.TextStyle == tsBold) c->Font()->SetStyle(tyyli + TFontStyles{fsBold});
    switch (r.Tyyppi) {
      case itDLine:
        viiva(y + ScaleByDpi(3));
        viiva(y + ScaleByDpi(5));
        break;
      case itLine: viiva(y + ScaleByDpi(3)); break;
      case itCap:
        c->TextOut(std::max(1, (w - c->TextWidth(r.Caption)) / 2), y + ScaleByDpi(5), r.Caption);
        InfoKohoLaatikko(c, 1, y + ScaleByDpi(4), w - 1, y + FRowHeight + ScaleByDpi(6));
        break;
      case itText: {
        if (r.TextStyle == tsDisabled) c->Font()->SetColor(clGrayText);
        c->TextRect(TRect(0, y, FCapWidth + ScaleByDpi(5), y + FRowHeight), reuna, y, r.Caption);
        // Values are right-aligned, 5 scaled pixels short of the column's end: with columns of 120
        // and 70, a value 50 wide starts at 190 - 50 - 5 = 135.
        const int x = FCapWidth + FValWidth - c->TextWidth(r.Value) - ScaleByDpi(5);
        c->TextRect(TRect(x, y, Width(), y + FRowHeight), x, y, r.Value);
        if (r.TextStyle == tsDisabled) c->Font()->SetColor(clBlack);
        break;
      }
    }
    c->Font()->SetStyle(tyyli);
    y += RivinKorkeus(r);
  }
  FCurrWidth = Width();
}

bool TInfoPanel::DoMouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (!FVertHissi->Visible() || WheelDelta == 0) return TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos);
  // One wheel event moves two text rows, whatever the size of its delta; only the sign counts,
  // negative going down.
  const int askel = 2 * FVertHissi->SmallChange();
  FVertHissi->SetValue(FVertHissi->Value() + (WheelDelta < 0 ? askel : -askel));
  return true;
}

void TInfoPanel::Click() {
  TCustomControl::Click();
  if (FVertHissi->Visible()) FVertHissi->SetFocus();
}

void TInfoPanel::HissiChange(TObject*) {
  FVertHissi->Invalidate();
  Repaint();
}

}  // namespace InfoPanel
