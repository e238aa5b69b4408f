/*
 * Puts a reduced grid on a panel and paints the reduced grids. The panel hands its school to the
 * grid both when the grid is created and whenever the school changes later. The two Paint methods
 * share one frame: prepare the bitmap, take the day's limits from the grid template, draw the
 * timetables in turn with FIndex naming the current one, then copy the bitmap to the screen. The
 * small timetables also get their queries here, one set for each timetable, and keep the last
 * press for the owner's OnClick handler to read.
 */
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"

#include <algorithm>

#include "Utils/SafeStringList.h"
#include "controls/CliGfxUtils.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriSijoitteluCtrlSisainen.h"
#include "vakri/views/VakriVarit.h"

// ===========================================================================
// TSijCtrlPanel
// ===========================================================================

TSijCtrlPanel::TSijCtrlPanel(TComponent* AOwner) : TPanel(AOwner) {
  SetAlign(alClient);
  SetBevelOuter(bvNone);
  SetColor(clBtnFace);
  SetParentBackground(false);
}

TSijCtrlPanel::~TSijCtrlPanel() {
  // The field is emptied before the delete, so code that asks the panel for its grid while the
  // grid is being destroyed gets null instead of a half-destroyed object.
  TSijCtrl* t = FTaulu;
  FTaulu = nullptr;
  delete t;
}

void TSijCtrlPanel::SetKoulu(TVakriKoulu* Value) {
  FKoulu = Value;
  if (FTaulu) FTaulu->SetKoulu(Value);
}

void TSijCtrlPanel::CreateTaulu(TSijCtrl* ATaulu) {
  FTaulu = ATaulu ? ATaulu : new TSijCtrl(this);
  FTaulu->SetParent(this);
  // Covers a school that was set before the grid existed; SetKoulu passes on later changes. Parent
  // and school are both in place before Init runs.
  FTaulu->SetKoulu(FKoulu);
  FTaulu->Init();
}

TSijCtrlPanel* SijPanel(const TSijCtrl* Ctrl) { return Ctrl ? dynamic_cast<TSijCtrlPanel*>(Ctrl->Parent()) : nullptr; }

// ===========================================================================
// TBasicSijCtrl
// ===========================================================================

TColor TBasicSijCtrl::TaustaVari() { return SijRgb(255, 255, 255); }

// ===========================================================================
// TTuntikaavioCtrl
// ===========================================================================

void TTuntikaavioCtrl::Paint() {
  if (!Canvas() || !Parent()) return;
  // During a resize the existing bitmap is shown again and nothing is redrawn.
  if (FResizeKesken) {
    KopioiRuudulle();
    return;
  }
  const TColor B = Color();
  TCanvas* C = AlustaBitmap(B);
  const TPiirtoGrid piirtoGrid(*this);
  // Without a grid template there are no day limits to draw by, so the newly prepared bitmap is
  // shown as it is.
  if (!FGrid) {
    KopioiRuudulle();
    return;
  }
  FPaivaAlkaa = FGrid->TunnitAlkaa();
  FPaivaLoppuu = FGrid->TunnitLoppuu();
  if (FPaivia != 0) {
    for (size_t i = 0; i < FLukkarit.size(); ++i) {
      // The drawing methods take no timetable argument: they work on the one FIndex points to, so
      // it has to be set before they are called.
      FIndex = static_cast<int32_t>(i);
      PiirraRuudukko(C);
      PiirraTuntikaavio(C);
    }
  }
  KopioiRuudulle();
}

// ===========================================================================
// TMiniSijCtrl
// ===========================================================================

TMiniSijCtrl::TMiniSijCtrl(TComponent* AOwner) : TSijCtrl(AOwner), FKohdeResurssit(std::make_unique<TSafeTList>()) {
  SetMiniLukkariMode(true);
  SelectEnabled = true;
  ResizeEnabled = true;
}

TMiniSijCtrl::~TMiniSijCtrl() = default;

void TMiniSijCtrl::SetKohdePalkki(TPalkki* Value) {
  FKohdePalkki = Value;
  // The resource list is kept non-null in each case: emptied for a null bar, and replaced by an
  // empty list when the bar returns none. PiirraOtsikko calls IndexOf on it without a check.
  FKohdeResurssit->Clear();
  if (Value) {
    std::unique_ptr<TSafeTList> r = Value->PalkinMiniResurssit();
    FKohdeResurssit = r ? std::move(r) : std::make_unique<TSafeTList>();
  }
}

TSijLukkariData* TMiniSijCtrl::MouseDownLukkari() { return LukkariXY(FMouseDownX, FMouseDownY, true); }

void TMiniSijCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The press is stored for any button and before OnClick, because the handler finds the timetable
  // through MouseDownLukkari and the keys through MouseDownShift.
  FMouseDownShift = Shift;
  FMouseDownX = X;
  FMouseDownY = Y;
  if (Button == mbLeft && OnClick) OnClick(this);
}

void TMiniSijCtrl::MouseMove(TShiftState Shift, int X, int Y) {
  (void)Shift;
  PaivitaHint(X, Y);
}

TColor TMiniSijCtrl::TaustaB() const { return Parent() ? Parent()->Color() : clBtnFace; }

void TMiniSijCtrl::Paint() {
  if (FResizeKesken) {
    KopioiRuudulle();
    return;
  }
  FIndex = -1;
  const TColor B = TaustaB();
  TCanvas* C = AlustaBitmap(B);
  const TPiirtoGrid piirtoGrid(*this);
  if (!FGrid) {
    KopioiRuudulle();
    return;
  }
  FPaivaAlkaa = FGrid->TunnitAlkaa();
  FPaivaLoppuu = FGrid->TunnitLoppuu();
  // Height of the day in pixels. When it is zero or less the cells are skipped, but the captions
  // are still drawn.
  const int32_t h = MinuuttiY(FPaivaLoppuu) - MinuuttiY(FPaivaAlkaa);
  if (!FLukkarit.empty() && FPaivia != 0) {
    for (size_t i = 0; i < FLukkarit.size(); ++i) {
      FIndex = static_cast<int32_t>(i);
      if (h > 0) {
        PiirraRuudukko(C);
        PiirraTuntikaavio(C);
        PiirraSijoitukset(C);
        PiirraKorostus(C);
        PiirraPaallekkaisyydet(C);
      }
      PiirraOtsikko(C);
    }
  }
  KopioiRuudulle();
}

int32_t TMiniSijCtrl::SovitaOtsikkoFontti(TCanvas* C) {
  const QString X = QStringLiteral("X");
  if (FCaptionHeight < 10) {
    C->Font()->SetSize(8);
    return C->TextHeight(X);
  }
  // The loop lowers the size before it measures, so the first size tried is 10. With a band of 16
  // pixels it stops at the first size whose "X" is at most 13 high, or at size 1 if none is.
  int koko = 11;
  int32_t t = 0;
  do {
    --koko;
    C->Font()->SetSize(koko);
    t = C->TextHeight(X);
  } while (t >= FCaptionHeight - 2 && koko > 1);
  return t;
}

void TMiniSijCtrl::PiirraOtsikko(TCanvas* ACanvas) {
  TVakriBaseClass* o = NykyinenNaytettava();
  if (!FNaytaCaption || !ACanvas || !o) return;
  const int32_t c = LukkariSarake(), r = LukkariRivi();
  ACanvas->Font()->SetColor(clBlack);
  if (FKohdePalkki) {
    if (FKohdeResurssit->IndexOf(o) < 0)
      ACanvas->Font()->SetColor(VakriVarit().clRyhEiKohdeText);
    else
      ACanvas->Font()->SetStyle({fsUnderline});
  }
  const int vanhaKoko = ACanvas->Font()->Size();
  const int32_t t = SovitaOtsikkoFontti(ACanvas);
  // Width of one timetable. With 5 days of 20 pixels W is 102; with a gap of 10 and a left margin
  // of 4, column 1 then starts at 1 * (102 + 10 - 2) + 4 = 114.
  const int32_t W = PaivaLeveys() * FPaivia + 2;
  QString teksti = o->LongCaption();
  if (ACanvas->TextWidth(teksti) > W) teksti = EllipsisText(ACanvas, o->LyhCaption(), W, true, 1);
  const int32_t w = std::min(ACanvas->TextWidth(teksti), W);
  const int32_t x0 = c * (W + FLukkariGap - 2) + FLeftMargin;
  const int32_t top = r * PaivaKorkeus();
  const int32_t bottom = top + FCaptionHeight;
  ACanvas->Brush()->SetColor(TaustaB());
  ACanvas->Brush()->SetStyle(bsSolid);
  ACanvas->TextRect(TRect(x0, top, x0 + W, bottom), x0 + (W - w) / 2, bottom - t - 1, teksti);
  // Size, colour and underline are put back because the same canvas font serves the next
  // timetable's cells and caption.
  ACanvas->Font()->SetSize(vanhaKoko);
  ACanvas->Font()->SetColor(clBlack);
  ACanvas->Font()->SetStyle({});
}

void TMiniSijCtrl::UpdateHaku() {
  TVakriHakija* h = VakriHakija();
  TJakso* jakso = FJakso;
  const TPvmArray paivat = jakso ? jakso->Paivat() : TPvmArray();
  for (size_t i = 0; i < FLukkarit.size(); ++i) {
    TSijLukkariData* l = FLukkarit[i].get();
    // Each timetable needs an engine, a school and at least one day for a query. When one is
    // lacking, the old query is cleared so that results of an earlier period do not linger.
    if (h && FKoulu && l->PaallPalkki && !paivat.empty())
      l->AddPaallHaku(h->AddPaallekkaisyydetHaku(l, FKoulu, OlioIdx(l->PaallPalkki), paivat, QByteArray(), 0));
    else
      l->ClearPaallHaku();
    if (h && FKoulu && l->Naytettava() && !paivat.empty()) {
      l->AddHaku(h->AddSijoituksetHaku(l, FKoulu, OlioIdxBuf(l->Naytettava()), 1, paivat, OlioIdx(jakso), false, false,
                                       true));
      if (l->Haku) l->Haku->AddToistenKoulujenHaut(l->Naytettava(), TPvmArray());
    } else {
      l->ClearHaku();
      l->ClearSijoitukset();
    }
  }
}
