#include "registry/search/HakuControl.h"

#include <algorithm>

#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"

THakuControl::THakuControl(TComponent* AOwner) : TCustomControl(AOwner) {
  // OnClick comes from the button's release wherever it is (MouseUp).
  TControlStyle s = ControlStyle();
  s.Exclude(csClickEvents);
  SetControlStyle(s);
  SetColor(clWhite);
}

THakuControl::~THakuControl() = default;

void THakuControl::Add(const QString& Txt) {
  FPalat.insert(std::clamp<qsizetype>(FKursori, 0, FPalat.size()), Txt);
  ++FKursori;
  Invalidate();
}

void THakuControl::AddPilkku() {
  if (FKursori > 0 && FKursori <= FPalat.size()) FPalat[FKursori - 1] += QLatin1Char(',');
}

void THakuControl::Delete() {
  if (FKursori <= 0) return;
  --FKursori;
  if (FKursori < FPalat.size()) FPalat.removeAt(FKursori);
}

void THakuControl::SetKursori(int32_t Value) {
  FKursori = Value;
  Invalidate();
}

void THakuControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button == mbLeft && OnClick) OnClick(this);
}

void THakuControl::Paint() {
  TCanvas* c = Canvas();
  c->Brush()->SetStyle(bsSolid);
  c->Brush()->SetColor(clWhite);
  TRect r = ClientRect();
  c->FillRect(r);
  Frame3D(c, r, cl3DDkShadow, clBtnHighlight, 2);
  PiirraPalat();
}

void THakuControl::PiirraPalat() {
  X = 4;
  Y = 2;
  MaxX = Width() - 4;
  MaxY = Height() - 4;
  if (FScrollStart >= FKursori) FScrollStart = FKursori - 1;
  if (FScrollStart < 0) FScrollStart = 0;
  const int32_t alku = FScrollStart;
  Canvas()->Brush()->SetColor(clWhite);
  if (FKursori == 0) {
    X = 6;
    PiirraKursori();
  }
  for (int32_t i = alku; i < FPalat.size(); ++i) {
    DrawPala(FPalat.at(i));
    if (i + 1 == FKursori) PiirraKursori();
    if (FScrollRight && i < FKursori) ++FScrollStart;
  }
  // The next paint starts later so that the caret comes into view; it comes
  // only while that changes where painting starts.
  if (std::max(std::min(FScrollStart, FKursori - 1), 0) != alku) Invalidate();
}

void THakuControl::DrawPala(const QString& Pala) {
  TCanvas* c = Canvas();
  const int32_t w = c->TextWidth(Pala) + 4;
  const int32_t h = c->TextHeight(Pala);
  if (w > MaxX) {
    // Wider than a whole line: the longest prefix that fits here, then the
    // rest.
    const int32_t tilaa = MaxX - X - 4;
    if (c->TextWidth(Pala.left(1)) < tilaa) {
      int32_t n = tilaa / std::max(1, c->TextWidth(QStringLiteral("X"))) * 2;
      n = std::clamp<int32_t>(n, 1, static_cast<int32_t>(Pala.size()));
      for (int32_t k = n; k >= 1; --k) {
        if (c->TextWidth(Pala.left(k)) < tilaa) {
          DrawPala(Pala.left(k));
          DrawPala(Pala.mid(k));
          return;
        }
      }
    }
    // Not even one character fits on an empty line: the item is drawn as
    // it is and cut at the edge.
    if (X > 4) {
      X = 4;
      Y += h;
      DrawPala(Pala);
      return;
    }
  } else if (w > MaxX - X) {
    X = 4;
    Y += h;
  }
  if (Y + h > MaxY) {
    FScrollRight = true;
    return;
  }
  FScrollRight = false;
  c->TextOut(X, Y, Pala);
  X += w;
}

void THakuControl::PiirraKursori() {
  TCanvas* c = Canvas();
  FKursorinPaikka = TPoint(X - 3, Y + 2);
  c->Pen()->SetColor(clRed);
  c->MoveTo(X - 3, Y + 2);
  c->LineTo(X - 3, Y + c->TextHeight(QStringLiteral(" ")) - 1);
  c->Pen()->SetColor(clBlack);
}
