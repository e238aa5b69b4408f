// The day header above the placement grid and the lesson headers beside it.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "platform/Forms.h"
#include "vakri/model/VakriBase.h"
#include "vakri/periods/VakriArkipaivat.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluCtrlSisainen.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriVarit.h"

// ===========================================================================
// TSijPaivaHeader
// ===========================================================================

TSijPaivaHeader::TSijPaivaHeader(TComponent* AOwner) : TCustomControl(AOwner) { SetShowHint(true); }

// Takes over the grid's left edge and width before drawing, so the day columns stay above the
// grid's own. Without a grid control nothing is drawn.
void TSijPaivaHeader::Paint() {
  if (!FSijCtrl) return;
  if (Width() != FSijCtrl->Width() || Left() != FSijCtrl->Left())
    SetBounds(FSijCtrl->Left(), Top(), FSijCtrl->Width(), Height());
  PiirraPaivat();
}

void TSijPaivaHeader::PiirraPaivat() {
  TSijCtrl* g = FSijCtrl;
  TSijGrid* grid = g->FGrid ? g->FGrid : (g->FKoulu ? g->FKoulu->DefaultGrid() : nullptr);
  const int32_t paivia = g->FPaivia;
  if (!grid || paivia == 0) return;
  TCanvas* C = Canvas();
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
  TJakso* P = g->Jakso();
  const int32_t tanaan = static_cast<int32_t>(Date());
  const int32_t pl = g->PaivaLeveys();
  const int32_t n = std::min(paivia, 7);
  // The previous column's date, zero while none is known. A weekday missing from the period gets
  // its date from a neighbour: the previous date plus one, or else the next dated column minus the
  // distance. If only column 2 has a date, the 14th, column 0 shows 14 - 2 = the 12th and column 1
  // then 12 + 1 = the 13th.
  int32_t d0 = 0;
  const int32_t vasenReuna = g->LeftMargin() + 1;
  int32_t x1 = 0;
  for (int i = 0; i < n; ++i) {
    const int32_t w = IndexToViikonpaiva(i);
    const int32_t x0 = i * pl + g->LeftMargin() + 1;
    x1 = x0 + pl;
    const TRect kaista = i == 0 ? TRect(0, 0, x1, Height()) : (i == n - 1 ? TRect(x0, 0, Width(), Height()) : TRect(x0, 0, x1, Height()));
    C->FillRect(kaista);
    PiirraKehys(C, x0 - 1, -1, x1 - 1, Height() - 1, clNone);
    QString teksti = WeekdayName(w);
    int32_t D = 0;
    if (P) {
      D = PvmArrayWeekdayDate(P->Paivat(), w);
      if (D == 0 && d0 > 0) D = d0 + 1;
      if (D == 0) {
        for (int j = i + 1; j < n; ++j) {
          const int32_t dj = PvmArrayWeekdayDate(P->Paivat(), IndexToViikonpaiva(j));
          if (dj > 0) {
            D = dj - (j - i);
            break;
          }
        }
      }
      if (D > 0) teksti += QStringLiteral(" ") + FormatDateTime(QStringLiteral("dd.mm."), D);
      d0 = D;
    }
    teksti = teksti.trimmed();
    const TColor tausta = (D > 0 && D == tanaan) ? clYellow : clBtnFace;
    TColor vari = clBlack;
    if (P) {
      // Grey is decided by the period's own dates, not by D, because D may have been worked out
      // from a neighbour. Such a column can still turn yellow when that date is today.
      if (PvmArrayWeekdayDate(P->Paivat(), w) == 0)
        vari = clGray;
      else if (i == 5 || i == 6 || (D > 0 && IsArkipyha(D)))
        vari = clSijPyhapaiva;
    }
    C->Brush()->SetColor(tausta);
    C->Font()->SetColor(vari);
    C->FillRect(TRect(x0 + 1, 0, x1 - 1, Height() - 1));
    PiirraRajattuTeksti(C, TRect(x0 + 1, 0, x1 - 1, Height() - 1), taCenter, teksti);
  }
  C->Brush()->SetColor(clBtnFace);
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
  C->MoveTo(vasenReuna, 1);
  C->LineTo(vasenReuna, Height() - 1);
  C->FillRect(TRect(x1, 0, Width(), Height()));
  C->Font()->SetColor(clBlack);
}

// Empty when there is no period, X hits no day or the period lacks that weekday, so the dates
// PiirraPaivat fills in get no hint. Today's text comes first and a holiday's name goes on the
// line after it; on other days the name stands alone.
QString TSijPaivaHeader::PaivanVihje(int32_t X) const {
  if (!FSijCtrl || !FSijCtrl->Jakso()) return {};
  const int32_t w = FSijCtrl->XPaiva(X);
  if (w <= 0) return {};
  const int32_t pvm = PvmArrayWeekdayDate(FSijCtrl->Jakso()->Paivat(), w);
  if (pvm <= 0) return {};
  // The holiday's name whatever day the school's week starts on.
  QString nimi;
  const TPvmNimiArray pyhat = GetPyhapaivat(pvm, pvm);
  if (!pyhat.empty()) {
    const int32_t kieli = GlobalLocale() ? GlobalLocale()->LangId() : 1;
    nimi = kieli == 2 ? pyhat.front().Namn : (kieli == 3 ? pyhat.front().Name : pyhat.front().Nimi);
  }
  if (pvm == static_cast<int32_t>(Date())) {
    QString t = LocText(9309, QStringLiteral("Tänään"));
    if (!nimi.isEmpty()) t += QStringLiteral("\r\n") + nimi;
    return t;
  }
  return nimi;
}

void TSijPaivaHeader::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  const QString t = PaivanVihje(X);
  if (t != Hint()) {
    Application->CancelHint();
    SetHint(t);
  }
}

// ===========================================================================
// TSijTuntiHeader
// ===========================================================================

TSijTuntiHeader::TSijTuntiHeader(TComponent* AOwner) : TCustomControl(AOwner) {}

void TSijTuntiHeader::Paint() { PiirraTunnit(); }

void TSijTuntiHeader::Resize() {
  TCustomControl::Resize();
  Invalidate();
}

void TSijTuntiHeader::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (!FSijCtrl) return;
  // 27 is the key code of Escape: the grid's key handler gets it first, then the temporary state
  // is cleared, and only then is the click reported, with this header as the sender.
  TVirtualKey key = 27;
  if (FSijCtrl->OnKeyDown) FSijCtrl->OnKeyDown(FSijCtrl, key, TShiftState{ssLeft});
  FSijCtrl->ClearTempVariables();
  if (FSijCtrl->OnMouseDownEvent) FSijCtrl->OnMouseDownEvent(this);
}

// The line height comes from the canvas's current font, so callers must set the size before
// asking. The minutes are counted from the start of the day.
bool TSijTuntiHeader::MahtuuKorkeuteen(int32_t Minuutit) {
  if (!FSijCtrl) return false;
  return FSijCtrl->MinuuttiY(Minuutit + FSijCtrl->PaivaAlkaa()) >= Canvas()->TextHeight(QStringLiteral(" "));
}

int32_t TSijTuntiHeader::MinuuttiAskel() {
  const int32_t tarkkuus = FSijCtrl ? FSijCtrl->SijTarkkuus() : 15;
  // An odd accuracy starts from 15 minutes and an even one from 10, and a larger accuracy replaces
  // either: 5 gives 15, 20 gives 20. A step too low for a minute label is doubled once, 15 to 30.
  int32_t S = tarkkuus % 2 == 1 ? 15 : 10;
  if (tarkkuus > S) S = tarkkuus;
  Canvas()->Font()->SetSize(FMinuuttiFontSize);
  if (!MahtuuKorkeuteen(S)) S *= 2;
  Canvas()->Font()->SetSize(FTuntiFontSize);
  return S;
}

void TSijTuntiHeader::PiirraTunnit() {
  if (!FSijCtrl) return;
  TSijCtrl* g = FSijCtrl;
  TSijGrid* grid = g->FGrid ? g->FGrid : (g->FKoulu ? g->FKoulu->DefaultGrid() : nullptr);
  if (!grid || !grid->PaivaGrid()) return;
  TSijGridPaiva* d = grid->PaivaGrid();
  TCanvas* C = Canvas();
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(TRect(0, 0, Width(), Height()));
  C->Font()->SetSize(FTuntiFontSize);
  int32_t N = g->TuntiPositiotAlk;
  if (g->SijMoodi() == smMinuutti) {
    const int32_t S = MinuuttiAskel();
    const int32_t alku = d->Alkaa();
    // Starts one hour before the full hour the day begins in: a day from 495 (8:15) gives 495 - 15
    // - 60 = 420. PiirraKaista writes no label for hours that start before the day. It also fills
    // the background, so the minutes must be drawn after it.
    for (int32_t H = alku - alku % 60 - 60; H < d->Loppuu(); H += 60) {
      PiirraKaista(H, H + 60, N, true);
      PiirraMinuutit(H, S);
    }
    return;
  }
  int32_t edellinenLoppu = 0;
  const int n = d->RealTunnitCount();
  for (int j = 0; j < n; ++j) {
    TSijGridTunti* t = d->GetRealTunti(j);
    C->Brush()->SetColor(clBtnFace);
    C->FillRect(TRect(0, g->MinuuttiY(edellinenLoppu), Width(), g->MinuuttiY(t->Alkaa())));
    // When times are shown, a band runs on to the next lesson's start and takes in the break; with
    // position numbers, or for the last lesson, it ends with the lesson. For lessons 480-525 and
    // 540-585 the first band ends at 540 or at 525.
    const int32_t E = (g->NaytaTuntiPositiot || j + 1 == n) ? t->Loppuu() : d->GetRealTunti(j + 1)->Alkaa();
    if (t->IsReal()) PiirraKaista(t->Alkaa(), E, N, false);
    edellinenLoppu = E;
  }
}

void TSijTuntiHeader::PiirraKaista(int32_t A, int32_t B, int32_t& N, bool Minuutit) {
  TSijCtrl* g = FSijCtrl;
  TCanvas* C = Canvas();
  TSijGrid* grid = g->FGrid ? g->FGrid : g->FKoulu->DefaultGrid();
  const int32_t y0 = g->MinuuttiY(A), y1 = g->MinuuttiY(B);
  // The label box is one line of the full size, whatever size fits below.
  C->Font()->SetSize(FTuntiFontSize);
  const int32_t h = C->TextHeight(QStringLiteral(" "));
  int koko = FTuntiFontSize;
  bool mahtuu = false;
  // Looks for the largest size, down to 6, whose line fits in the band; MahtuuKorkeuteen measures
  // the font just set. If none fits, the band is drawn without a label.
  for (; koko >= 6; --koko) {
    C->Font()->SetSize(koko);
    if (MahtuuKorkeuteen(B - A)) {
      mahtuu = true;
      break;
    }
  }
  C->Brush()->SetColor(clBtnFace);
  C->FillRect(TRect(0, y0, Width(), y1));
  if (mahtuu && A >= grid->PaivaGrid()->Alkaa()) {
    C->Font()->SetColor(clBlack);
    TRect r(3, (y1 - y0 - h) / 2 + y0, Width() - 3, (y1 - y0 - h) / 2 + y0 + h);
    if (g->NaytaTuntiPositiot && !Minuutit) {
      C->Font()->SetSize(koko + 1);
      PiirraRajattuTeksti(C, r, taCenter, QString::number(N));
    } else {
      // A time goes to the top of its band: between y 100 and 160 a line of 16 would be centred at
      // 122 and is moved to 100. Position numbers stay centred.
      if (r.Top > y0) {
        r.Top = y0;
        r.Bottom = y0 + h;
      }
      QString teksti = SijKloTeksti(A);
      if (Minuutit) {
        teksti = teksti.left(2);
        C->Font()->SetSize(koko + 1);
        if (FTextAlign == taLeftJustify)
          r.Left += 2;
        else
          r.Right -= 2;
      }
      PiirraRajattuTeksti(C, r, FTextAlign, teksti);
    }
  }
  C->Font()->SetSize(FTuntiFontSize);
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
  C->MoveTo(1, y0);
  C->LineTo(Width() - 1, y0);
  // Advances even when no label was written, so the later numbers don't depend on which ones
  // fitted.
  ++N;
}

void TSijTuntiHeader::PiirraMinuutit(int32_t H, int32_t S) {
  TSijCtrl* g = FSijCtrl;
  TCanvas* C = Canvas();
  C->Font()->SetSize(FMinuuttiFontSize);
  const int32_t tw = C->TextWidth(QStringLiteral("XX"));
  const int32_t tx = FTextAlign == taRightJustify ? 2 : Width() - tw;
  const int32_t rivi = C->TextHeight(QStringLiteral("X"));
  const bool tekstit = MahtuuKorkeuteen(S);
  for (int32_t m = H; m < H + 60; m += S) {
    const int32_t y = g->MinuuttiY(m);
    C->Pen()->SetColor(VakriVarit().clSijRistikko);
    C->MoveTo(tx, y);
    C->LineTo(tx + tw, y);
    // A step that would run past the hour gets its line but no number: with a step of 40, minute
    // 40 has none since 80 > 60. Labels that the grid's top or bottom would cut are left out too.
    if (tekstit && m + S <= H + 60 && y >= 0 && y + rivi <= g->Height()) {
      C->Font()->SetColor(clBlack);
      PiirraRajattuTeksti(C, TRect(tx, y + 1, tx + tw, y + rivi + 1), taCenter,
                          QStringLiteral("%1").arg(m % 60, 2, 10, QLatin1Char('0')));
    }
  }
  C->Font()->SetSize(FTuntiFontSize);
}
