/*
 * Provides two special placement grids: a set of small timetables with one for each period, and a
 * chart where the lessons of a position are picked by clicking. In the first, AddJaksot keeps the
 * sorted timetables in step with the given periods and ends in UpdateHaku, which asks the shared
 * search engine for the placements and overlaps of each. Mouse, arrow keys and EtsiSeuraava then
 * only change which period is selected. In the second, SetPositio makes a working copy of the
 * position, presses edit that copy, and painting reads the copy in place of the original.
 */
#include "vakri/placement/VakriSijoitteluCtrlKalenteri.h"

#include <algorithm>

#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "controls/CliGfxUtils.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/placement/VakriSijoitteluCtrlSisainen.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriVarit.h"

// ===========================================================================
// TMiniKalenteriSijCtrl
// ===========================================================================

TMiniKalenteriSijCtrl::TMiniKalenteriSijCtrl(TComponent* AOwner)
    : TMiniSijCtrl(AOwner), FDisabledLista(std::make_unique<TSafeTList>()) {
  ResizeEnabled = true;
  SelectEnabled = true;
  OnKeyUp = [this](TObject* Sender, TVirtualKey& Key, TShiftState Shift) { NuoliNappain(Sender, Key, Shift); };
}

TMiniKalenteriSijCtrl::~TMiniKalenteriSijCtrl() = default;

// Passes the new target to each timetable but does not call UpdateHaku, which is where the
// searches are asked for with it.
void TMiniKalenteriSijCtrl::SetNaytettava(TVakriBaseClass* Value) {
  FNaytettava = Value;
  for (auto& l : FLukkarit) l->SetNaytettava(Value);
}

// With a school its own comparison decides. Without one a null period comes first, then the order
// of the parent, the start and the caption are compared in turn. AddJaksot and EtsiSeuraava both
// sort by this, so stepping follows the drawn order.
int32_t TMiniKalenteriSijCtrl::VertaaJaksot(TJakso* A, TJakso* B) const {
  if (FKoulu) return FKoulu->SortCompareJaksonAlkupvm(VakriItem(A), VakriItem(B));
  if (!A || !B) return A == B ? 0 : (A ? 1 : -1);
  const uint32_t a = OlioIdx(A->JaksoJarj()), b = OlioIdx(B->JaksoJarj());
  if (a != b) return a < b ? -1 : 1;
  if (const int32_t r = A->JaksoAlkaa() - B->JaksoAlkaa()) return r;
  return QString::compare(A->Caption(), B->Caption());
}

// A null period gives -1 even if some timetable has no period, so callers can take any index from
// 0 up as a real match.
int32_t TMiniKalenteriSijCtrl::LukkariIndex(TJakso* Jakso) const {
  if (!Jakso) return -1;
  for (size_t i = 0; i < FLukkarit.size(); ++i)
    if (FLukkarit[i]->Jakso() == Jakso) return static_cast<int32_t>(i);
  return -1;
}

// Timetables whose period stays are kept as they are and not rebuilt. A null list removes them
// all.
void TMiniKalenteriSijCtrl::AddJaksot(const TSafeTList* Jaksot) {
  // Runs from the end so that an erase does not shift the items still to be checked.
  for (size_t i = FLukkarit.size(); i-- > 0;)
    if (!Jaksot || Jaksot->IndexOf(VakriItem(FLukkarit[i]->Jakso())) < 0)
      FLukkarit.erase(FLukkarit.begin() + static_cast<std::ptrdiff_t>(i));
  for (int i = 0; Jaksot && i < Jaksot->Count(); ++i) {
    auto* j = static_cast<TJakso*>(VakriOlio(Jaksot->Items(i)));
    if (!j || LukkariIndex(j) >= 0) continue;
    // The new timetable goes after those that compare equal, so equal periods stay in the order
    // they were given.
    size_t paikka = 0;
    while (paikka < FLukkarit.size() && VertaaJaksot(FLukkarit[paikka]->Jakso(), j) <= 0) ++paikka;
    auto l = std::make_unique<TSijLukkariData>();
    l->SetNaytettava(FNaytettava);
    l->SetJakso(j);
    FLukkarit.insert(FLukkarit.begin() + static_cast<std::ptrdiff_t>(paikka), std::move(l));
  }
  // Keeps the index on an existing timetable after removals. With none left it becomes -1.
  if (FIndex >= static_cast<int32_t>(FLukkarit.size())) FIndex = static_cast<int32_t>(FLukkarit.size()) - 1;
  UpdateHaku();
}

TJakso* TMiniKalenteriSijCtrl::EtsiJakso(TDateTime Pvm) {
  // The whole part of the date value is the day, so the time is cut off: 45000.75 is looked up as
  // 45000. The first timetable whose period holds the day wins.
  const int32_t paiva = static_cast<int32_t>(Pvm);
  for (const auto& l : FLukkarit)
    if (l->Jakso() && PvmArrayIndexOf(l->Jakso()->Paivat(), paiva) >= 0) return l->Jakso();
  return nullptr;
}

bool TMiniKalenteriSijCtrl::DisabledLukkari() {
  TSijLukkariData* l = NykyinenLukkari();
  return l && l->Jakso() && FDisabledLista->IndexOf(VakriItem(l->Jakso())) >= 0;
}

// Null only removes the highlight; the highlighted day keeps its old value.
void TMiniKalenteriSijCtrl::Korosta(TPalkki* Sijoitus) {
  FKorostus->Clear();
  if (!Sijoitus) return;
  FKorostusPaiva = Sijoitus->Paiva();
  FKorostus->AsetaKlo(Sijoitus->SijoitusAlkaa(), Sijoitus->SijoitusLoppuu());
}

// Steps the selection through the periods that hold selected placements. Each period is taken once
// and kept in drawing order.
void TMiniKalenteriSijCtrl::EtsiSeuraava() {
  TSafeTList jaksot;
  jaksot.SetOnSortCompare([this](void* A, void* B) {
    return VertaaJaksot(static_cast<TJakso*>(VakriOlio(A)), static_cast<TJakso*>(VakriOlio(B)));
  });
  std::unique_ptr<TSafeTList> ketjut = GetValitutSijOliot(true);
  for (int i = 0; i < ketjut->Count(); ++i) {
    auto* k = static_cast<TPalkkiKetju*>(ketjut->Items(i));
    TJakso* j = k ? k->Jakso() : nullptr;
    if (j && jaksot.IndexOf(VakriItem(j)) < 0) jaksot.SortAdd(VakriItem(j));
  }
  if (jaksot.Count() > 0) {
    const int k = FSelectedJakso ? jaksot.IndexOf(VakriItem(FSelectedJakso)) : -1;
    // Past the last one it starts again from the first. An unselected or unlisted period has k =
    // -1, which also gives index 0.
    FSelectedJakso = static_cast<TJakso*>(VakriOlio(jaksot.Items(k < jaksot.Count() - 1 ? k + 1 : 0)));
  }
  Invalidate();
}

// Renews both searches of each timetable. A timetable without a period or days has them cleared
// instead, and its old placements are emptied so that they are not drawn for the wrong target.
void TMiniKalenteriSijCtrl::UpdateHaku() {
  TVakriHakija* h = VakriHakija();
  for (auto& lp : FLukkarit) {
    TSijLukkariData* l = lp.get();
    TJakso* P = l->Jakso();
    const TPvmArray paivat = P ? P->Paivat() : TPvmArray();
    if (h && FKoulu && l->PaallPalkki && !paivat.empty())
      l->AddPaallHaku(h->AddPaallekkaisyydetHaku(l, FKoulu, OlioIdx(l->PaallPalkki), paivat, QByteArray(), 0));
    else
      l->ClearPaallHaku();
    if (h && FKoulu && FNaytettava && !paivat.empty()) {
      l->AddHaku(h->AddSijoituksetHaku(l, FKoulu, OlioIdxBuf(FNaytettava), 2, paivat, OlioIdx(P), false, false, true));
      if (l->Haku) l->Haku->AddToistenKoulujenHaut(l->Naytettava(), TPvmArray());
    } else {
      l->ClearHaku();
      l->ClearSijoitukset();
    }
  }
}

// The base class is not called, so selecting and dragging of placements do not happen here. A left
// press selects the timetable under it, and OnClick is raised even when the selection does not
// change.
void TMiniKalenteriSijCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FMouseDownShift = Shift;
  FMouseDownX = X;
  FMouseDownY = Y;
  if (CanFocus()) SetFocus();
  if (Button != mbLeft) return;
  if (TSijLukkariData* l = LukkariXY(X, Y, true); l && l->Jakso() != FSelectedJakso) {
    FSelectedJakso = l->Jakso();
    Invalidate();
  }
  if (OnClick) OnClick(this);
}

// Keys 37 to 40 are the left, up, right and down arrows; others are ignored without an event.
// OnKeyDownEvent follows each arrow, also when nothing was selected to move from.
void TMiniKalenteriSijCtrl::NuoliNappain(TObject* Sender, TVirtualKey& Key, TShiftState Shift) {
  (void)Sender;
  (void)Shift;
  if (Key < 37 || Key > 40) return;
  const int32_t n = static_cast<int32_t>(FLukkarit.size());
  const int32_t p = std::max(1, FLukkareitaPerRivi);
  const int32_t i = LukkariIndex(FSelectedJakso);
  if (i >= 0) {
    const int32_t c = i % p;
    const auto on = [n](int32_t k) { return k >= 0 && k < n; };
    int32_t u = -1;
    switch (Key) {
      case 37:
        u = on(i - 1) ? i - 1 : n - 1;
        break;
      case 39:
        u = on(i + 1) ? i + 1 : 0;
        break;
      case 38:
        u = i - p;
        // Moving off the top goes to the lowest timetable in the same column. With seven in rows
        // of three, up from index 1 gives -2, and the search from 6 downwards stops at 4, where 4
        // % 3 = 1.
        if (!on(u))
          for (u = n - 1; u >= 0 && u % p != c; --u) {
          }
        break;
      default:
        u = i + p;
        // The other way round, down from index 6 gives 9, which is past the end, and the search
        // from 0 stops at the first timetable in column 0.
        if (!on(u))
          for (u = 0; u < n && u % p != c; ++u) {
          }
        break;
    }
    if (on(u)) {
      FSelectedJakso = FLukkarit[static_cast<size_t>(u)]->Jakso();
      Invalidate();
    }
  }
  if (OnKeyDownEvent) OnKeyDownEvent(this);
}

void TMiniKalenteriSijCtrl::PiirraOtsikko(TCanvas* ACanvas) {
  TSijLukkariData* l = NykyinenLukkari();
  TJakso* jakso = l ? l->Jakso() : nullptr;
  if (!NaytaCaption() || !ACanvas || !jakso) return;
  const int32_t c = LukkariSarake(), r = LukkariRivi();
  const TColor tausta = TaustaB();
  TColor T = DisabledLukkari() ? SijRgb(187, 0, 0) : clBlack;
  TColor B = (FKorostaTanaan && jakso->IsTanaan()) ? SijRgb(255, 255, 0) : tausta;
  const int vanhaKoko = ACanvas->Font()->Size();
  const int32_t t = SovitaOtsikkoFontti(ACanvas);
  const int32_t W = PaivaLeveys() * FPaivia + 2;
  QString D = jakso->PvmCaptionSort();
  if (!D.isEmpty()) D.prepend(QLatin1Char(' '));
  const int32_t d = ACanvas->TextWidth(D);
  QString N = jakso->Caption();
  if (!D.isEmpty()) N += QLatin1Char(':');
  int32_t R = W - d;
  // The date is dropped only when the name does not fit beside it and the space left is too narrow
  // even for the short sample. With a width of 100 and a date of 70, a name of 50 and a sample of
  // 45 both exceed 30, so the name gets the whole width.
  if (ACanvas->TextWidth(N) > R && ACanvas->TextWidth(QStringLiteral("xx/xxxx:")) > R) {
    R = W;
    N = jakso->Caption();
    D.clear();
  }
  N = EllipsisText(ACanvas, N, R, true, 1);
  const QString teksti = N + D;
  const int32_t w = std::min(ACanvas->TextWidth(teksti), W);
  // W holds two pixels for borders, which the step takes off again. Five days of 20 give W = 102,
  // and with a gap of 10 the timetables start 110 apart.
  const int32_t x0 = c * (W + FLukkariGap - 2) + FLeftMargin;
  const int32_t top = r * PaivaKorkeus();
  const int32_t bottom = top + FCaptionHeight;
  if (jakso == FSelectedJakso) {
    // The plain background is made white before the swap, so a selected caption is white on black,
    // or white on red when disabled. The yellow of today is kept and becomes the text colour.
    if (B == tausta) B = SijRgb(255, 255, 255);
    std::swap(T, B);
    // A frame two pixels wide in the text colour round the timetable.
    const int32_t L = x0 - 1, Rr = x0 + W - 1, U = top + 2, Z = top + PaivaKorkeus();
    ACanvas->Pen()->SetColor(B);
    ACanvas->Pen()->SetMode(pmCopy);
    ACanvas->MoveTo(L, U);
    ACanvas->LineTo(L, Z);
    ACanvas->LineTo(Rr, Z);
    ACanvas->LineTo(Rr, U);
    ACanvas->MoveTo(L - 1, U + 1);
    ACanvas->LineTo(Rr + 2, U + 1);
    ACanvas->MoveTo(L - 1, U + 1);
    ACanvas->LineTo(L - 1, Z + 1);
    ACanvas->MoveTo(Rr + 1, U + 1);
    ACanvas->LineTo(Rr + 1, Z + 1);
    ACanvas->MoveTo(L - 1, Z + 1);
    ACanvas->LineTo(Rr + 2, Z + 1);
    ACanvas->Pen()->SetColor(VakriVarit().clSijRistikko);
  }
  ACanvas->Font()->SetColor(T);
  ACanvas->Brush()->SetColor(B);
  ACanvas->Brush()->SetStyle(bsSolid);
  ACanvas->TextRect(TRect(x0, top + 2, x0 + W, bottom), x0 + (W - w) / 2, bottom - t - 1, teksti);
  // The size was changed by SovitaOtsikkoFontti and is put back for whatever is drawn next on the
  // same canvas.
  ACanvas->Font()->SetSize(vanhaKoko);
  ACanvas->Font()->SetColor(clBlack);
  ACanvas->Font()->SetStyle({});
}

// ===========================================================================
// TKiertoTuntiKaavioCtrl
// ===========================================================================

namespace vakrisijoittelu {

TKiertoTuntiKaavioCtrl::TKiertoTuntiKaavioCtrl(TComponent* AOwner) : TSijCtrl(AOwner) {}

TKiertoTuntiKaavioCtrl::~TKiertoTuntiKaavioCtrl() { VapautaKopio(); }

// The lesson entries are deleted by hand first, because the list inside the position is the only
// way to reach them.
void TKiertoTuntiKaavioCtrl::VapautaKopio() {
  ClearMuutosPositioTunnit();
  FMuutosPositio.reset();
}

// Setting the same position again returns at once and so keeps the edits made to the copy. A new
// one drops them and copies its entries as new objects that point to the same grid lessons. Null
// leaves no copy.
void TKiertoTuntiKaavioCtrl::SetPositio(TKiertoTuntiPositio* Value) {
  if (Value == FPositio) return;
  FPositio = Value;
  VapautaKopio();
  if (Value) {
    FMuutosPositio = std::make_unique<TKiertoTuntiPositio>();
    for (int i = 0; i < Value->Count(); ++i)
      if (TKiertoTuntiPositioTunti* t = Value->GetTunti(i)) LisaaTunti(t->Paiva(), t->Tunti());
  }
  Invalidate();
}

void TKiertoTuntiKaavioCtrl::ClearMuutosPositioTunnit() {
  if (!FMuutosPositio) return;
  TSafeTList* tunnit = FMuutosPositio->Tunnit();
  for (int i = tunnit->Count() - 1; i >= 0; --i) {
    auto* t = static_cast<TKiertoTuntiPositioTunti*>(VakriOlio(tunnit->Items(i)));
    // Taken off the list before it is deleted, so the list does not hold a freed entry.
    tunnit->Delete(i);
    delete t;
  }
}

void TKiertoTuntiKaavioCtrl::LisaaTunti(int32_t Paiva, TSijGridTunti* Tunti) {
  if (!FMuutosPositio) return;
  auto* t = new TKiertoTuntiPositioTunti();
  // Day and lesson are set before SortAdd, so the sorting sees a finished entry. From then on the
  // list holds the only pointer to it.
  t->SetPaiva(Paiva);
  t->SetTunti(Tunti);
  FMuutosPositio->Tunnit()->SortAdd(VakriItem(t));
}

// Removes and deletes the entry; the caller's pointer is dead afterwards.
void TKiertoTuntiKaavioCtrl::PoistaTunti(TKiertoTuntiPositioTunti* Tunti) {
  if (!FMuutosPositio || !Tunti) return;
  FMuutosPositio->Tunnit()->Remove(VakriItem(Tunti));
  delete Tunti;
}

// Switches the entry at the last pressed cell between the lesson and its alternative. It does
// nothing if the cell is not in the copy.
void TKiertoTuntiKaavioCtrl::ChangeMuutosVaihtoehtoinenAika() {
  if (!FMuutosPositio || !FMouseDownTunti) return;
  TKiertoTuntiPositioTunti* t = FMuutosPositio->FindTunti(FMouseDownPaiva, FMouseDownTunti);
  if (!t) return;
  // An entry that has no lesson, or whose lesson has an alternative, goes over to the alternative
  // of the pressed lesson. Otherwise it goes back to the pressed lesson itself.
  if (!t->Tunti() || t->Tunti()->AltTunti())
    LisaaTunti(FMouseDownPaiva, FMouseDownTunti->AltTunti());
  else
    LisaaTunti(FMouseDownPaiva, FMouseDownTunti);
  PoistaTunti(t);
  Invalidate();
}

TColor TKiertoTuntiKaavioCtrl::TaustaVari() { return SijRgb(255, 255, 255); }

void TKiertoTuntiKaavioCtrl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  (void)Shift;
  if (!FPositio) return;
  FMouseDownX = X;
  FMouseDownY = Y;
  FMouseDownTunti = TuntiXY(X, Y, 0);
  FMouseDownPaiva = XPaiva(X);
  // The pressed lesson and day are stored above for every button, so
  // ChangeMuutosVaihtoehtoinenAika can use them after a right press too. Only a left press on a
  // real cell switches the lesson on or off.
  if (Button != mbLeft || !FMouseDownTunti || FMouseDownPaiva <= 0 || !FMuutosPositio) return;
  if (TKiertoTuntiPositioTunti* t = FMuutosPositio->FindTunti(FMouseDownPaiva, FMouseDownTunti))
    PoistaTunti(t);
  else
    LisaaTunti(FMouseDownPaiva, FMouseDownTunti);
  if (OnMouseDownEvent) OnMouseDownEvent(this);
  Invalidate();
}

QString TKiertoTuntiKaavioCtrl::SoluTeksti(int32_t Paiva, TSijGridTunti* Tunti) const {
  QString teksti;
  if (!FKaavio) return teksti;
  TSafeTList* positiot = FKaavio->Positiot();
  for (int i = 0; positiot && i < positiot->Count(); ++i) {
    auto* pos = static_cast<TKiertoTuntiPositio*>(VakriOlio(positiot->Items(i)));
    // The position being edited is read from its copy, so the cell shows the unsaved state, while
    // the caption still comes from the original.
    TKiertoTuntiPositio* katsottava = (pos == FPositio && FMuutosPositio) ? FMuutosPositio.get() : pos;
    TKiertoTuntiPositioTunti* t = katsottava->FindTunti(Paiva, Tunti);
    if (!t) continue;
    QString pala = pos->Caption();
    // A lesson that is itself an alternative is marked, so two positions in one cell can read as
    // "A, B ²".
    if (t->Tunti() && t->Tunti()->AltEmo()) pala += QStringLiteral(" ²");
    LisaaErottimella(teksti, pala, QStringLiteral(", "));
  }
  return teksti;
}

void TKiertoTuntiKaavioCtrl::PiirraPositiot(TCanvas* C) {
  if (FUpdateKesken || !FGrid || !FKaavio) return;
  const int32_t pl = PaivaLeveys();
  for (int i = 0; i < std::min(FPaivia, 7); ++i) {
    const int32_t w = IndexToViikonpaiva(i);
    if (!FPaintPaivat->IsPiirrettavaPaiva(w)) continue;
    TSijGridPaiva* d = FGrid->GetPaiva(w);
    if (!d) continue;
    const int32_t x0 = PaivaX(w), x1 = std::min(x0 + pl, Width() - 1);
    for (int j = 0; j < d->RealTunnitCount(); ++j) {
      TSijGridTunti* t = d->GetRealTunti(j);
      const int32_t y0 = MinuuttiY(t->Alkaa()), y1 = MinuuttiY(t->Loppuu());
      if (y1 - y0 <= 0) continue;
      const QString teksti = SoluTeksti(w, t);
      // The fill comes before the text, which it would otherwise cover.
      if (FMuutosPositio && FMuutosPositio->FindTunti(w, t)) {
        const TColor vanha = C->Brush()->Color();
        C->Brush()->SetColor(VakriVarit().clSijoitusKorostus);
        C->FillRect(TRect(x0 + 1, y0 + 1, x1, y1));
        C->Brush()->SetColor(vanha);
      }
      // Cells lower than six pixels, or with no font size that fits, go without text but keep
      // their highlight.
      if (y1 - y0 < 6 || teksti.isEmpty()) continue;
      if (SovitaFonttiKoko(C, teksti, 12, y1 - y0 - 1, x1 - x0 - 1) == 0) continue;
      // The text is drawn without a background so that it does not cut a box out of the highlight.
      // The solid brush is put back for the next fill.
      C->Brush()->SetStyle(bsClear);
      C->Font()->SetColor(ScaleColor(SijRgb(128, 128, 128), 70));
      C->TextOut(x0 + (x1 - x0 - C->TextWidth(teksti)) / 2 + 1, y0 + (y1 - y0 - C->TextHeight(teksti)) / 2 + 1, teksti);
      C->Brush()->SetStyle(bsSolid);
      C->Font()->SetColor(clBlack);
    }
  }
}

void TKiertoTuntiKaavioCtrl::Paint() {
  if (!Canvas() || !Parent()) return;
  // While a resize is going on, the ready picture is only copied to the screen and nothing is
  // drawn anew.
  if (FResizeKesken) {
    KopioiRuudulle();
    return;
  }
  TCanvas* C = AlustaBitmap(Color());
  const TPiirtoGrid piirtoGrid(*this);
  if (!FGrid) {
    KopioiRuudulle();
    return;
  }
  if (FPaivaHeader) FPaivaHeader->Invalidate();
  // The day's limits are read from the grid on each paint, before the positions are drawn by
  // minute.
  FPaivaAlkaa = FGrid->TunnitAlkaa();
  FPaivaLoppuu = FGrid->TunnitLoppuu();
  if (FPaivia != 0) {
    const int32_t vanha = FIndex;
    // Drawing is done as timetable 0, and the earlier index is put back afterwards.
    FIndex = 0;
    PiirraRuudukko(C);
    PiirraPositiot(C);
    FIndex = vanha;
  }
  KopioiRuudulle();
}

}  // namespace vakrisijoittelu
