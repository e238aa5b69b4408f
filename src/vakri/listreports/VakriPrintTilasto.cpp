/*
 * Prints statistics calculators as tables, one below another in a single five-column grid. Tulosta
 * creates the header grid before the heading is written and the main grid before TulostaRunko
 * fills it. The calculator pointers and dates must be set beforehand; a null calculator is left
 * out.
 */
#include "vakri/listreports/VakriPrintTilasto.h"

#include "Utils/Locale.h"
#include "platform/CheckLst.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "print/TulostusForm.h"
#include "print/TulostusTauluSelkar.h"
#include "vakri/listreports/VakriPrintSijTuplat.h"
#include "vakri/model/VakriBase.h"
#include "vakri/reports/VakriPrintSummat.h"

TVakriTilastoTuloste::TVakriTilastoTuloste() {
  SetCaption(LocText(5393, QStringLiteral("Tilastointi")));
  SetHeaderHeightValue(2000);
  SetTulosteTyyppi(ttVakriTilasto);
  SetTunniste("tilasto");
}

void TVakriTilastoTuloste::TaytaTulostettavat() { TaytaTulosteRivi(*this); }

void TVakriTilastoTuloste::LueRastitetut() { Rastitetut()->Clear(); }

void TVakriTilastoTuloste::TulostaSivunOtsikko() {
  TVakriPerusTaulukkoTuloste::TulostaSivunOtsikko();
  TTulostusGrid* h = Taulu() ? Taulu()->HeaderGrid() : nullptr;
  if (!h) return;
  // Reuses a cell that the base class heading already made and creates it only when missing.
  auto solu = [h](int Rivi) {
    TTulostusCell* c = h->FindCell(Rivi, 0, 0);
    return c ? c : h->CreateCell(Rivi, 0, 0);
  };
  solu(0)->SetText(Caption() + QStringLiteral(",  ") + (Koulu() ? Koulu()->Kuvaus() : QString()));
  int32_t alku = 0, loppu = 0;
  // Dates set on the report win over the default period system even when only one is set: with
  // start 0 and end 45000 the heading has a blank before the dash.
  if (FAlkaa + FLoppuu > 0) {
    alku = FAlkaa;
    loppu = FLoppuu;
  } else if (Koulu() && Koulu()->DefaultJaksoJarj()) {
    alku = Koulu()->DefaultJaksoJarj()->Alkaa();
    loppu = Koulu()->DefaultJaksoJarj()->Loppuu();
  }
  auto pvm = [](int32_t P) { return P > 0 ? FormatDateTime(QStringLiteral("dd.mm.yyyy"), P) : QString(); };
  const bool onPvm = FAlkaa + FLoppuu > 0 || (Koulu() && Koulu()->DefaultJaksoJarj());
  solu(2)->SetText(Format(QStringLiteral("%s  -  %s"), {onPvm ? pvm(alku) : QString(), onPvm ? pvm(loppu) : QString()}));
}

void TVakriTilastoTuloste::Tulosta() {
  if (!NaytaValintaLomake(false)) return;
  LueValintaLomake();
  LuoOtsikkoGrid();
  TulostaSivunOtsikko();
  TTulostusGrid* g = LuoPaaGrid(TSpecialRules{});
  if (g) {
    g->SetHorizMargin(50);
    g->SetVertMargin(50);
  }
  IlmanPaivityksia([this] { TulostaRunko(); });
  TulostaSivu(true);
}

void TVakriTilastoTuloste::TulostaRunko() {
  TTulostusGrid* g = MainGrid();
  if (!g) return;
  g->SetColCount(5);
  TPrintSummaTulostaja tulostaja;
  tulostaja.SetGrid(g);
  tulostaja.SetVarjosta(Varjosta());
  const int c = 0;
  int r = 0;
  int m = 0;
  // r is the next free row; it moves past the table only when Tulosta returns true.
  auto tulosta = [&](TCustomSummaLaskija* L) {
    if (!L) return;
    tulostaja.SetLaskija(L);
    if (tulostaja.Tulosta(c, r)) r = tulostaja.Row() + 1;
  };
  auto valiJaLajiteltu = [&](TCustomSummaLaskija* L) {
    if (!L) return;
    LisaaRivi(r, 200);
    L->Sort();
    tulosta(L);
  };
  tulosta(TuntiKehysLaskija);
  valiJaLajiteltu(TuntiKehysAsteLaskija);
  valiJaLajiteltu(TuntiKehysLkLaskija);
  valiJaLajiteltu(TuntiKehysOpettajatLaskija);
  // m is the row where the group began, so the wide gap comes only after a group that moved r.
  if (m < r) LisaaRivi(r, 800);
  m = r;
  tulosta(RyhmaKokoLaskija);
  valiJaLajiteltu(RyhmaKokoTyypitLaskija);
  valiJaLajiteltu(RyhmaKokoAsteetLaskija);
  valiJaLajiteltu(RyhmaKokoOpettajatLaskija);
  if (m < r) LisaaRivi(r, 800);
  m = r;
  if (KayttoAsteLaskija) {
    KayttoAsteLaskija->Sort();
    tulosta(KayttoAsteLaskija);
  }
  if (m < r) LisaaRivi(r, 800);
  // Printed without the tulosta helper, so r still points at the table's first row, where the page
  // break is suggested.
  if (TayttoAsteLaskija) {
    TayttoAsteLaskija->Sort();
    tulostaja.SetLaskija(TayttoAsteLaskija);
    tulostaja.Tulosta(c, r);
    if (TTulostusCell* s = g->FindCell(r, 0, 0)) s->SetSuggestPageBreak(true);
  }
}
