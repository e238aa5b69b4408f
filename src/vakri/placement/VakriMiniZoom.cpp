/*
 * Shows one object's timetable enlarged in a small stay-on-top window that is hidden on closing
 * and shown again for the next object. The mini window stores the school, period and target bar
 * here; SetNakyva and PaivitaRuutu then hand them to the single inner grid and repaint it. The two
 * opening buttons close the view and pass its period and object back to the mini window, which
 * finds or makes the timetabling window.
 */
#include "vakri/placement/VakriMiniZoom.h"

#include "Utils/Locale.h"
#include "controls/LargeFonts.h"
#include "platform/Buttons.h"
#include "vakri/model/VakriBase.h"
#include "vakri/placement/VakriMinitForm.h"
#include "vakri/placement/VakriSijoitteluCtrlVariantit.h"

TMiniZoom::TMiniZoom(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsSizeToolWin);
  SetFormStyle(fsStayOnTop);
  SetColor(clWhite);
  SetTag(7);
  SetCaption(LocText(6859, QStringLiteral("Pienoistyöjärjestys")));
  const auto nappi = [this](const QString& Teksti) {
    auto* b = new TSpeedButton(this);
    b->SetParent(this);
    b->SetFlat(true);
    b->SetCaption(Teksti);
    b->SetBounds(2, 0, ScaleByDpi(80), ScaleByDpi(21));
    return b;
  };
  SuljeBtn = nappi(LocText(4, QStringLiteral("Sulje")));
  SuljeBtn->SetAnchors({akLeft, akBottom});
  SuljeBtn->OnClick = [this](TObject* S) { SuljeBtnClick(S); };
  AvaaSijBtn = nappi(LocText(246, QStringLiteral("Avaa")));
  AvaaSijBtn->SetHint(LocText(3608, QStringLiteral("Avaa sijoittelu")));
  AvaaSijBtn->SetShowHint(true);
  AvaaSijBtn->SetAnchors({akRight, akBottom});
  AvaaSijBtn->OnClick = [this](TObject* S) { AvaaSijBtnClick(S); };
  AvaaUusiSijBtn = nappi(LocText(7486, QStringLiteral("Avaa uuteen")));
  AvaaUusiSijBtn->SetHint(LocText(7469, QStringLiteral("Avaa sijoittelu uuteen ikkunaan")));
  AvaaUusiSijBtn->SetShowHint(true);
  AvaaUusiSijBtn->SetAnchors({akRight, akBottom});
  AvaaUusiSijBtn->OnClick = [this](TObject* S) { AvaaUusiSijBtnClick(S); };
  // The buttons hang on the right edge, so they are placed after the window has its size. The grid
  // comes later still, hence the explicit Resize at the end.
  SetBounds(Left(), Top(), ScaleByDpi(350), ScaleByDpi(250));
  AvaaUusiSijBtn->SetLeft(ClientWidth() - AvaaUusiSijBtn->Width() - 2);
  AvaaSijBtn->SetLeft(AvaaUusiSijBtn->Left() - AvaaSijBtn->Width() - 2);
  TeeGrid();
  OnShow = [this](TObject*) { TeeGrid(); };
  // Only hidden: the mini window reuses the view and frees it itself.
  OnClose = [this](TObject*, TCloseAction& Action) {
    // Clears the mini window's mark of the open timetable; otherwise the next click there on the
    // same one would count as a closing click.
    if (FMiniFormi) FMiniFormi->SetOpenIdx(0);
    Action = caHide;
  };
  Resize();
}

TMiniZoom::~TMiniZoom() {
  // The grid was made without an owner, so it is deleted here.
  TMiniSijCtrl* g = FZoomattava;
  FZoomattava = nullptr;
  delete g;
}

void TMiniZoom::TeeGrid() {
  if (FZoomattava) return;
  FZoomattava = new TMiniSijCtrl(nullptr);
  FZoomattava->SetParent(this);
  FZoomattava->NaytaMahdollisuudet = false;
  FZoomattava->NaytaTayttoaste = false;
  FZoomattava->NaytaVainOma = true;
  FZoomattava->SetNaytaCaption(false);
}

TSijGrid* TMiniZoom::Grid() const { return FGrid ? FGrid : (FKoulu ? FKoulu->DefaultGrid() : nullptr); }

void TMiniZoom::SetGrid(TSijGrid* Value) {
  if (Value == FGrid) return;
  FGrid = Value;
  if (FZoomattava) {
    // Passes Grid() rather than Value, so null falls back to the school's default grid.
    FZoomattava->SetGrid(Grid());
    FZoomattava->PaivitaRuutu(false);
  }
}

// The school and period must be set before this call, because they are handed on to the grid here.
// A null Value brings back the general title.
void TMiniZoom::SetNakyva(TVakriBaseClass* Value) {
  FNayta = Value;
  if (FZoomattava) {
    FZoomattava->SetKoulu(FKoulu);
    FZoomattava->SetJakso(FJakso);
    FZoomattava->SetNaytettava(Value);
    FZoomattava->SetGrid(Grid());
  }
  SetCaption(Value ? Value->LongCaption() : LocText(6859, QStringLiteral("Pienoistyöjärjestys")));
  PaivitaRuutu();
}

void TMiniZoom::PaivitaRuutu() {
  if (!FZoomattava) return;
  FZoomattava->SetJakso(FJakso);
  if (FNaytaPaallekkaisyydet) FZoomattava->SetPaallekkaisPalkki(FPaalPalkki);
  FZoomattava->UpdateHaku();
  FZoomattava->PaivitaRuutu(true);
  FZoomattava->SetValitutOliot(OlioIdxBuf(FPaalPalkki), true);
  FZoomattava->Invalidate();
}

void TMiniZoom::Resize() {
  TForm::Resize();
  const int b = ScaleByDpi(25);
  if (FZoomattava) {
    FZoomattava->SetBounds(ScaleByDpi(3), 0, ClientWidth() - ScaleByDpi(6), ClientHeight() - b);
    PaivitaRuutu();
  }
  // With unscaled sizes and a client height of 200, the grid ends at 175 and the 21-high buttons
  // start at 177.
  const int top = ClientHeight() - (SuljeBtn ? SuljeBtn->Height() + ScaleByDpi(2) : 0);
  for (TSpeedButton* n : {SuljeBtn, AvaaSijBtn, AvaaUusiSijBtn})
    if (n) n->SetTop(top);
}

void TMiniZoom::SuljeBtnClick(TObject* Sender) {
  (void)Sender;
  Close();
}

void TMiniZoom::AvaaSijBtnClick(TObject* Sender) {
  (void)Sender;
  // Closing only hides the window, so the period and object can still be read on the next line.
  Close();
  if (FMiniFormi) FMiniFormi->AvaaSijoittelussa(FJakso, FNayta, false);
}

void TMiniZoom::AvaaUusiSijBtnClick(TObject* Sender) {
  (void)Sender;
  Close();
  if (FMiniFormi) FMiniFormi->AvaaSijoittelussa(FJakso, FNayta, true);
}
