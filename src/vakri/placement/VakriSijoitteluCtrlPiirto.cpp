// Painting of the placement grid: every layer is drawn on one off-screen
// bitmap that is copied to the screen once per paint.
#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "controls/CliGfxUtils.h"
#include "controls/SpeechBubbleCtrl.h"
#include "controls/mover.h"
#include "platform/Timers.h"
#include "print/CellPrint.h"
#include "vakri/engines/VakriHakijaSijVaikeus.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/placement/VakriSijoitteluCtrlSisainen.h"
#include "vakri/views/VakriPiirto.h"
#include "vakri/views/VakriSijOliot.h"
#include "vakri/views/VakriVarit.h"

// The colour PiirraRuudukko gives the cells of days outside the period; a descendant may replace
// it. Falls back from the parent to the canvas brush, and to clBtnFace when there is no canvas.
TColor TSijCtrl::TaustaVari() {
  if (Parent()) return Parent()->Color();
  return Canvas() ? Canvas()->Brush()->Color() : clBtnFace;
}

// Searches the periods of the current period's own ordering. The cast drops the time of day, so
// any moment of a date finds the period holding that date. The first match wins; null means no
// period, no ordering or no match.
TJakso* TSijCtrl::EtsiJakso(TDateTime Pvm) {
  TJakso* j = Jakso();
  if (!j || !j->JaksoJarj()) return nullptr;
  TSafeTList* lista = j->JaksoJarj()->Jaksot();
  const int32_t paiva = static_cast<int32_t>(Pvm);
  for (int i = 0; i < lista->Count(); ++i) {
    auto* k = static_cast<TJakso*>(lista->Items(i));
    const TPvmArray& p = k->Paivat();
    if (std::find(p.begin(), p.end(), paiva) != p.end()) return k;
  }
  return nullptr;
}

int32_t TSijCtrl::ViivaVali(int32_t PaivaLeveys) {
  // One twentieth of the column width, kept within 4 to 10 and made even: a width of 150 gives 7
  // and then 6, 50 gives 2 and then 4, and 300 gives 15 and then 10.
  int32_t v = std::clamp(PaivaLeveys / 20, 4, 10);
  if (v % 2 == 1 && v >= 5 && v <= 9) --v;
  return v;
}

TColor TSijCtrl::JaksoVari() const {
  TJakso* j = Jakso();
  return (j && j->ParitonJakso()) ? VakriVarit().clSijoitusTyhjaTaustaParit : VakriVarit().clSijoitusTyhjaTaustaParil;
}

bool TSijCtrl::PaivaJaksolla(int32_t Paiva) const {
  TJakso* j = Jakso();
  return j && PvmArrayWeekdayDate(j->Paivat(), Paiva) != 0;
}

// Prepares the bitmap for a complete drawing: marks every day, sets the paint rectangle to the
// full width and clears the background. FPiirtoTausta must be set as well, because PiirraRuudukko
// fills the breaks with it.
TCanvas* TSijCtrl::AlustaBitmap(TColor Tausta) {
  if (FTmpBitMap->Width() != Width() || FTmpBitMap->Height() != Height()) FTmpBitMap->SetSize(Width(), Height());
  TCanvas* C = FTmpBitMap->Canvas();
  FPaintPaivat->PiirraKaikki();
  FPaintRect = TRect(0, FCaptionHeight, Width(), PaivaKorkeus() - FCaptionHeight);
  FPiirtoTausta = Tausta;
  C->Brush()->SetColor(Tausta);
  C->Brush()->SetStyle(bsSolid);
  C->FillRect(TRect(0, 0, Width(), Height()));
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
  C->Font()->Assign(*Font());
  return C;
}

// Lends the school's default grid to a control that has none for as long as this object lives, so
// the drawing methods can use FGrid directly. With a grid already set, or without a school, it
// does nothing.
TSijCtrl::TPiirtoGrid::TPiirtoGrid(TSijCtrl& Ctrl) : FCtrl(Ctrl) {
  if (FCtrl.FGrid || !FCtrl.FKoulu) return;
  FLainattu = FCtrl.FKoulu->DefaultGrid();
  FCtrl.FGrid = FLainattu;
}

TSijCtrl::TPiirtoGrid::~TPiirtoGrid() {
  // Takes back only the grid it lent: one set in the meantime stays.
  if (FLainattu && FCtrl.FGrid == FLainattu) FCtrl.FGrid = nullptr;
}

// Brings the bitmap up to date for the marked days, layer by layer for each timetable, and copies
// it to the screen. The bitmap keeps its picture between paints, so a day that is not marked must
// be left as it was. During an update it returns before touching the marks, which then wait for
// the next paint.
void TSijCtrl::Paint() {
  if (FUpdateKesken) return;
  const TColor B = Parent() ? Parent()->Color() : (Canvas() ? Canvas()->Brush()->Color() : clBtnFace);
  if (NaytaMahdollisuudetTop) FPaintPaivat->PiirraKaikki();
  // A new size clears the bitmap, so every day is drawn again.
  if (FTmpBitMap->Width() != Width() || FTmpBitMap->Height() != Height()) {
    FTmpBitMap->SetSize(Width(), Height());
    FPaintPaivat->PiirraKaikki();
  }
  // Must be read after the marks above are complete. -1 means no single day: the paint rectangle
  // covers the full width and the headers are repainted too. Clearing the bitmap depends on
  // PiirretaankoKaikki instead, since it would wipe the unmarked days.
  const int32_t D = FPaintPaivat->GetPiirrettavaPaiva();
  const bool kaikki = D == -1;
  TCanvas* C = FTmpBitMap->Canvas();
  FPiirtoTausta = B;
  C->Brush()->SetColor(B);
  C->Brush()->SetStyle(bsSolid);
  if (FPaintPaivat->PiirretaankoKaikki()) C->FillRect(TRect(0, 0, Width(), Height()));
  if (kaikki)
    FPaintRect = TRect(0, FCaptionHeight, Width(), PaivaKorkeus() - FCaptionHeight);
  else
    FPaintRect = TRect(PaivaX(D), FCaptionHeight, PaivaX(D) + PaivaLeveys(), PaivaKorkeus() - FCaptionHeight);
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
  C->Font()->Assign(*Font());
  const TPiirtoGrid piirtoGrid(*this);
  if (!FGrid) {
    Canvas()->Brush()->SetColor(B);
    Canvas()->FillRect(Canvas()->ClipRect());
    FPaintPaivat->Nollaa();
    return;
  }
  // The limits follow the grid on every paint and must be set before the layers, which leave out
  // lessons and the time line outside them.
  FPaivaAlkaa = FGrid->TunnitAlkaa();
  FPaivaLoppuu = FGrid->TunnitLoppuu();
  if (!FLukkarit.empty()) {
    if (FOhje) {
      TSpeechBubbleControl* o = FOhje;
      FOhje = nullptr;
      delete o;
    }
    if (FPaivia != 0) {
      if (kaikki) {
        if (FPaivaHeader) FPaivaHeader->Invalidate();
        if (FTuntiHeaderLeft) FTuntiHeaderLeft->Invalidate();
        if (FTuntiHeaderRight) FTuntiHeaderRight->Invalidate();
      }
      for (size_t i = 0; i < FLukkarit.size(); ++i) {
        // The layers get only the canvas; FIndex tells them whose timetable is being drawn, so it
        // is set first. After the loop it stays at the last one.
        FIndex = static_cast<int32_t>(i);
        if (FNaytaSijMahdollisuudet) LaskeSijMahdollisuudet(FLukkarit[i].get());
        // The order is the stacking order. The grid fills its cells and would cover anything drawn
        // earlier; the today line and the caption come last and stay on top.
        PiirraRuudukko(C);
        PiirraTuntikaavio(C);
        PiirraSijoitukset(C);
        PiirraKorostus(C);
        PiirraPaallekkaisyydet(C);
        PiirraTayttoasteet(C);
        PiirraTanaan(C);
        PiirraOtsikko(C);
      }
    }
  }
  FPaintPaivat->Nollaa();
  KopioiRuudulle();
  // The bands are state: each paint draws them over the fresh copy.
  for (TVenyttaja* nauha : {static_cast<TVenyttaja*>(FMaalaaja.get()), FVenyttaja.get(), FRaahaaja.get()})
    if (nauha && nauha->Painted()) nauha->RePaint();
  if (FLukkarit.empty()) NaytaOhje();
}

void TSijCtrl::KopioiRuudulle() {
  if (Canvas() && Canvas()->HandleAllocated()) Canvas()->Draw(0, 0, FTmpBitMap.get());
}

// Called when there are no timetables. The bubble is created once and only placed again on later
// paints, centred and a third down the free height: 600 with a bubble of 90 gives 170. Paint
// deletes it once there is a timetable.
void TSijCtrl::NaytaOhje() {
  if (!FOhje) {
    FOhje = new TSpeechBubbleControl(this);
    FOhje->SetParent(this);
    // The font first: the automatic size is measured when the text is set.
    FOhje->Font()->SetColor(clRed);
    FOhje->Font()->SetSize(9);
    FOhje->SetBubbleDirection(bdBottom);
    FOhje->SetIcon(32516);
    FOhje->SetAutoWidth(true);
    FOhje->SetAutoHeight(true);
    FOhje->SetText(LocText(2617, QStringLiteral("Valittuja resursseja ei ole vielä tuotu tai syötetty Vakriin.")));
    // The bubble takes its final size when it first paints; place it by that.
    TBitmap mitta;
    FOhje->PaintTo(mitta);
  }
  FOhje->SetLeft((Width() - FOhje->Width()) / 2);
  FOhje->SetTop((Height() - FOhje->Height()) / 3);
  FOhje->Invalidate();
}

// The screen is drawn only inside a paint here, so the overlays are redrawn
// by the next paint of the marked days rather than straight onto the screen.
void TSijCtrl::PaivitaNaytto() {
  if (IsMiniSijCtrl()) return;
  Invalidate();
}

// The time stamp comes first, because both the next interval and the line of PiirraTanaan are
// worked out from it. All days are marked so that the line's old place is wiped from the bitmap.
void TSijCtrl::TodayTimerTimer(TObject* Sender) {
  (void)Sender;
  FTimeStamp = Now();
  AsetaAjastin();
  FPaintPaivat->PiirraKaikki();
  Invalidate();
}

void TSijCtrl::AsetaAjastin() {
  int h = 0, m = 0, s = 0, ms = 0;
  DecodeTime(FTimeStamp, h, m, s, ms);
  // Waits until the next full minute: at 20 seconds past, 60000 - 20000 = 40000 ms. The seconds
  // are at most 59, so the interval doesn't fall below 1000.
  FTodayTimer->SetInterval(static_cast<unsigned>(60000 - 1000 * s));
}

void TSijCtrl::PiirraRuudukko(TCanvas* C) {
  const int32_t pl = PaivaLeveys();
  // In a complete paint the fill of a break also covers the column's edge pixels; when single days
  // are painted it stays inside them, so the vertical lines shared with the neighbours survive.
  const int32_t e = FPaintPaivat->PiirretaankoKaikki() ? 1 : 0;
  // Breaks show the paint's own background; only cells take the variant's colour.
  const TColor B = FPiirtoTausta;
  const TColor tausta = TaustaVari();
  const int32_t viimeinen = std::min(FPaivia, 7) - 1;
  for (int i = 0; i <= viimeinen; ++i) {
    const int32_t w = IndexToViikonpaiva(i);
    if (!FPaintPaivat->IsPiirrettavaPaiva(w)) continue;
    const int32_t x0 = PaivaX(w);
    const int32_t x1 = std::min(x0 + pl, Width() - 1);
    TSijGridPaiva* d = FGrid->GetPaiva(w);
    if (!d) continue;
    const TColor solu = PaivaJaksolla(w) ? JaksoVari() : tausta;
    const int n = d->RealTunnitCount();
    for (int j = 0; j < n; ++j) {
      TSijGridTunti* t = d->GetRealTunti(j);
      if (t->Loppuu() <= FPaivaAlkaa || t->Alkaa() > FPaivaLoppuu || !t->IsReal()) continue;
      const int32_t y0 = MinuuttiY(t->Alkaa()), y1 = MinuuttiY(t->Loppuu());
      if (j + 1 < n) {
        TSijGridTunti* seur = d->GetRealTunti(j + 1);
        if (seur->Alkaa() < FPaivaLoppuu) {
          C->Brush()->SetColor(B);
          C->FillRect(TRect(x0 - e + 1, y1 + 1, x1 + e, MinuuttiY(seur->Alkaa())));
        }
      }
      C->Brush()->SetColor(solu);
      C->FillRect(TRect(x0, y0, x1, y1));
      C->Pen()->SetColor(VakriVarit().clSijRistikko);
      // Only top, left and bottom are drawn, as the next day's left line closes the cell; the last
      // day has no neighbour and draws its own right edge.
      C->MoveTo(x1, y0);
      C->LineTo(x0, y0);
      C->LineTo(x0, y1);
      C->LineTo(x1, y1);
      if (i == viimeinen) C->LineTo(x1, y0);
      if (NaytaAlt && t->AltTunti()) {
        TSijGridTunti* a = t->AltTunti();
        C->Font()->SetSize(6);
        const QString teksti = QStringLiteral("* ") + SijKloTeksti(a->Alkaa()) + QStringLiteral(" – ") + SijKloTeksti(a->Loppuu());
        PiirraRajattuTeksti(C, TRect(x1 - C->TextWidth(teksti) - 4, y1 - C->TextHeight(teksti), x1, y1), taLeftJustify,
                            teksti);
        C->Font()->SetSize(8);
      }
    }
    if (FSijMoodi == smMinuutti && !FMiniLukkariMode) {
      C->Pen()->SetColor(clSijVaaleanHarmaa);
      // Mask mode combines the pen with the pixels already there, so the light accuracy lines
      // don't brighten the darker cell borders. The mode must be put back to copy, or the lines
      // drawn later would be masked too.
      C->Pen()->SetMode(pmMask);
      const int32_t askel = FSijTarkkuus;
      for (int32_t k = 0; k <= (FPaivaLoppuu - FPaivaAlkaa) / askel; ++k) {
        const int32_t m = FPaivaAlkaa + k * askel;
        const int32_t y0 = MinuuttiY(m), y1 = MinuuttiY(m + askel);
        C->MoveTo(x1, y0);
        C->LineTo(x0, y0);
        C->LineTo(x0, y1);
        C->LineTo(x1, y1);
        if (i == viimeinen) C->LineTo(x1, y0);
      }
      C->Pen()->SetColor(VakriVarit().clSijRistikko);
      C->Pen()->SetMode(pmCopy);
    } else if (FMiniLukkariMode && (i == 0 || i == viimeinen)) {
      // A single day column is both the first and the last: both edges.
      C->Pen()->SetMode(pmMask);
      const auto pystyviiva = [&](int32_t x) {
        C->MoveTo(x, MinuuttiY(FPaivaAlkaa) + 1);
        C->LineTo(x, MinuuttiY(FPaivaLoppuu));
      };
      if (i == 0) pystyviiva(x0);
      if (i == viimeinen) pystyviiva(x1);
      C->Pen()->SetMode(pmCopy);
    }
  }
}

void TSijCtrl::PiirraTuntikaavio(TCanvas* C) {
  TJakso* jakso = Jakso();
  if (FUpdateKesken || !FNaytaTuntikaavio || FSijMoodi != smOppitunti || !FGrid || !FTuntiKaavioHaku) return;
  if (jakso && jakso->IsKoeViikko() && !TuntikaavioKoeviikollakin()) return;
  const int32_t pl = PaivaLeveys();
  for (int i = 0; i < std::min(FPaivia, 7); ++i) {
    const int32_t w = IndexToViikonpaiva(i);
    if (!FPaintPaivat->IsPiirrettavaPaiva(w)) continue;
    // A period that has no dates at all shows the texts on every day; one with dates leaves out
    // the weekdays it lacks.
    if (jakso && !jakso->Paivat().empty() && !PaivaJaksolla(w)) continue;
    TSijGridPaiva* d = FGrid->GetPaiva(w);
    if (!d) continue;
    const int32_t x0 = PaivaX(w), x1 = std::min(x0 + pl, Width() - 1);
    for (int j = 0; j < d->RealTunnitCount(); ++j) {
      TSijGridTunti* t = d->GetRealTunti(j);
      const int32_t y0 = MinuuttiY(t->Alkaa()), y1 = MinuuttiY(t->Loppuu());
      if (y1 - y0 <= 5) continue;
      QString teksti;
      // Fills teksti and returns whether the cell is to be highlighted. The highlight is painted
      // before the size is fitted, so it shows even when the text doesn't fit and koko is 0.
      const bool valittu = TuntikaavioTunnitString(teksti, t, w);
      if (teksti.isEmpty()) continue;
      if (valittu) {
        C->Brush()->SetColor(VakriVarit().clSijoitusKorostus);
        C->FillRect(TRect(x0 + 1, y0 + 1, x1, y1));
      }
      const int koko = SovitaFonttiKoko(C, teksti, 12, y1 - y0 - 1, x1 - x0 - 1);
      if (koko == 0) continue;
      C->Brush()->SetStyle(bsClear);
      C->Font()->SetColor(ScaleColor(JaksoVari(), 70));
      C->TextOut((x1 - x0 - C->TextWidth(teksti)) / 2 + x0 + 1, (y1 - y0 - C->TextHeight(teksti)) / 2 + y0 + 1, teksti);
      C->Font()->SetColor(clBlack);
      C->Brush()->SetStyle(bsSolid);
    }
  }
}

// Tells whether a placement belongs with the bar P. While FOppKohtainenEtsittavaKurssi is set, it
// is enough that one bar of the chain has NykyinenNaytettava as a student; otherwise the chain
// must share a group with a bar linked to P. Bars of P without a group are skipped, so two missing
// groups don't count as the same.
bool TSijCtrl::LiittyyPaallekkaisPalkkiin(TSijoitusOlio* O, TPalkki* P) const {
  if (!P || FMiniLukkariMode || !O->Ketju()) return false;
  TPalkkiKetju* k = O->Ketju();
  if (FOppKohtainenEtsittavaKurssi) {
    for (int i = 0; i < k->Count(); ++i)
      if (k->Pala(i)->OppilasExists(NykyinenNaytettava(), false, thVakriUser, false)) return true;
    return false;
  }
  for (TPalkki* q = P->FirstPalkki(); q; q = q->KetjuNext) {
    if (!q->Ryhma()) continue;
    for (int i = 0; i < k->Count(); ++i)
      if (k->Pala(i)->Ryhma() == q->Ryhma()) return true;
  }
  return false;
}

void TSijCtrl::PiirraSijoitukset(TCanvas* C) {
  TSijLukkariData* l = NykyinenLukkari();
  if (!l) return;
  if (!NaytaMahdollisuudetTop) PiirraMahdollisuudet(C);
  const bool H = l->PaallVaraus > 0 && ResizeEnabled && FCanResize;
  TPalkki* P = l->PaallPalkki;
  if (P && P->IsVirtSijoitus()) P = P->VirtualLink;
  const TColor vanhaTausta = C->Brush()->Color();
  const TColor vanhaTeksti = C->Font()->Color();
  // Two rounds over the same list: first the objects that are not a TSijoitusOlio, then those that
  // are, so the placements lie over the others whatever the list order.
  for (int kierros = 0; kierros < 2; ++kierros) {
    for (const auto& o : l->Sijoitukset) {
      auto* s = dynamic_cast<TSijoitusOlio*>(o.get());
      if ((kierros == 0) != (s == nullptr)) continue;
      const bool vaakaAlueella = o->Right() >= FPaintRect.Left && o->Left() <= FPaintRect.Right;
      if (!vaakaAlueella && !o->RePaint()) continue;
      C->Font()->SetSize(10);
      if (s) {
        s->SetPaintIdenttinen(LiittyyPaallekkaisPalkkiin(s, P));
        if (s->Ketju() && s->Ketju()->SijPalkki()) FPaintPaivat->Piirra(s->Ketju()->SijPalkki()->Paiva());
      }
      o->Paint(C, FApuCell.get());
      if (H && o.get() != FMouseDownSijOlio && s && s->Ketju() && !s->Ketju()->SalliPaallekkaisyydet()) {
        C->Pen()->SetMode(pmMask);
        ViivoitaAlue(C, o->Left(), o->Top(), o->Right(), o->Bottom(), ViivaVali(PaivaLeveys()));
        C->Pen()->SetMode(pmCopy);
      }
    }
  }
  C->Brush()->SetColor(vanhaTausta);
  C->Font()->SetColor(vanhaTeksti);
  if (NaytaMahdollisuudetTop) PiirraMahdollisuudet(C);
}

// Writes in each cell what could be placed there, from the results of SijVaikeusHaku.
// PiirraSijoitukset calls it before or after the placements according to NaytaMahdollisuudetTop,
// so the texts lie under or over them.
void TSijCtrl::PiirraMahdollisuudet(TCanvas* C) {
  TSijLukkariData* l = NykyinenLukkari();
  TJakso* jakso = Jakso();
  if (FUpdateKesken || !jakso || FSijMoodi != smOppitunti || !NaytaMahdollisuudet || VaraustenSijoitus ||
      !ResizeEnabled || !l || !l->SijVaikeusHaku || !l->SijVaikeusHaku->Mahdollisuudet())
    return;
  TSafeObjectList* mahd = l->SijVaikeusHaku->Mahdollisuudet();
  const bool luokka = dynamic_cast<TLuokka*>(l->Naytettava()) != nullptr;
  C->Font()->SetSize(6);
  C->Brush()->SetStyle(bsClear);
  const int32_t h = std::max(1, C->TextHeight(QStringLiteral("0")));
  const TColor c1 = LightenColor(VakriVarit().clSijoitusText, 50), c2 = LightenColor(VakriVarit().clSijoitusText, 70);
  for (int i = 0; i < mahd->Count(); ++i) {
    auto* m = static_cast<TSijMahdollisuus*>(mahd->Items(i));
    const int32_t w = m->Paiva();
    if (!FPaintPaivat->IsPiirrettavaPaiva(w) || !PaivaJaksolla(w)) continue;
    if (!m->MahdOliot() || m->MahdOliot()->Count() == 0) continue;
    const int32_t x0 = PaivaX(w), x1 = std::min(x0 + PaivaLeveys() - 1, Width() - 1);
    const int32_t y0 = MinuuttiY(m->Alkaa()), y1 = MinuuttiY(m->Loppuu());
    const int n = m->MahdOliot()->Count();
    // If the rows don't fit, only their number is written: 40 pixels with rows of 9 hold (40 - 2)
    // / 9 = 4, so five possibilities become a count. A single one is not counted; the loop below
    // drops it if its row has no room.
    if (n > 1 && n > (y1 - y0 - 2) / h) {
      if (y1 - y0 >= h) {
        const QString t = QStringLiteral("%1 %2").arg(n).arg(LocText(4568, QStringLiteral("kpl")));
        C->Font()->SetColor(c1);
        C->TextOut(x1 - C->TextWidth(t), y0 + 1, t);
      }
      continue;
    }
    int32_t y = y0 + 1;
    for (int k = 0; k < n && y1 >= y + h; ++k, y += h) {
      auto* ketju = static_cast<TPalkkiKetju*>(m->MahdOliot()->Items(k));
      QString otsikko = ketju->OrigPalkki() ? ketju->OrigPalkki()->Caption() : QString();
      QString lk;
      if (!luokka) {
        lk = ketju->LkCaption(false, QStringLiteral("/"));
        if (lk.size() > 50) lk = lk.left(50) + QStringLiteral("...");
        lk = QStringLiteral(" (") + lk + QStringLiteral(")");
        if (lk == QStringLiteral(" ()")) lk.clear();
      }
      int32_t x = std::max(x0 + 2, x1 - C->TextWidth(otsikko + lk));
      for (int b = 0; b < ketju->Count() && x <= x1; ++b) {
        TPalkki* p = ketju->Pala(b);
        C->Font()->SetColor(b >= ketju->JarjLkm() ? c2 : c1);
        TPalkki* eka = p->FirstPalkki();
        if (p->Jakso() == jakso && p->IsTarjottimessa() && eka && !eka->JohtoNumero().isEmpty()) {
          const QString t = eka->JohtoNumero() + QStringLiteral(":");
          C->TextOut(x1 - C->TextWidth(t), y, t);
          // Moving x past the right edge ends the row: the lk text after the loop is then skipped
          // as well.
          x = x1 + 1;
          break;
        }
        // Each bar by its own caption: the whole chain's would repeat.
        QString t = p->SingleCaption();
        if (b + 1 < ketju->Count()) t += QStringLiteral("/");
        C->TextOut(x, y, t);
        x += C->TextWidth(t);
      }
      if (x <= x1 && !lk.isEmpty()) {
        C->Font()->SetColor(ketju->JarjLkm() != 0 ? c1 : c2);
        C->TextOut(x, y, lk);
      }
    }
  }
  C->Brush()->SetStyle(bsSolid);
  C->Font()->SetColor(clBlack);
}

// Shades a band cut to the day's limits and draws its top and bottom lines. It leaves the pen in
// copy mode with the grid colour, whatever was set before the call.
void TSijCtrl::MerkitseKaista(TCanvas* C, int X0, int Y0, int X1, int Y1, TColor Vari) {
  Y0 = std::max(Y0, PaivaAlkaaY());
  Y1 = std::min(Y1, PaivaLoppuuY());
  VarjostaAlue(C, X0 + 1, Y0, X1, Y1, Vari);
  C->Pen()->SetMode(pmMask);
  C->Pen()->SetColor(clSijVaaleanHarmaa);
  C->MoveTo(X0, Y0);
  C->LineTo(X1, Y0);
  C->MoveTo(X0, Y1);
  C->LineTo(X1, Y1);
  C->Pen()->SetMode(pmCopy);
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
}

void TSijCtrl::PiirraKiertoPositiot(TCanvas* C) {
  TPalkki* p = PaallekkaisPalkki();
  TJakso* jakso = Jakso();
  if (!FGrid || !jakso || jakso->IsKoeViikko() || !p) return;
  TKiertoTuntiPositio* pos = p->KiertoTuntiPositio();
  if (!pos) return;
  const bool riittaa = MurtoGreaterOrEqual(SijoitettavaVvt(), pos->Vvt());
  const TColor vari = riittaa ? LightenColor(VakriVarit().clSijoitusMahdollinen, 70) : ScaleColor(JaksoVari(), 92);
  for (int i = 0; i < pos->Count(); ++i) {
    TKiertoTuntiPositioTunti* t = pos->GetTunti(i);
    const int32_t x0 = PaivaX(t->Paiva()), x1 = x0 + PaivaLeveys();
    const int32_t y0 = MinuuttiY(t->Alkaa()), y1 = MinuuttiY(t->Loppuu());
    MerkitseKaista(C, x0, y0, x1, y1, vari);
    const QString teksti = pos->Caption();
    const int koko = SovitaFonttiKoko(C, teksti, 12, y1 - y0 - 1, x1 - x0 - 1);
    if (koko > 3) {
      // The brush is left clear here; PiirraKorostus, which calls this, makes it solid again at
      // its end.
      C->Brush()->SetStyle(bsClear);
      C->Font()->SetColor(ScaleColor(vari, 80));
      C->TextOut(x0 + (x1 - x0 - C->TextWidth(teksti)) / 2, y0 + (y1 - y0 - C->TextHeight(teksti)) / 2, teksti);
      C->Font()->SetColor(clBlack);
    }
  }
}

void TSijCtrl::PiirraKorostus(TCanvas* C) {
  C->Brush()->SetStyle(bsClear);
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
  if (FNaytaTuntikaavio && PaallekkaisPalkki()) PiirraKiertoPositiot(C);
  // A highlighted lesson row takes precedence: it is marked across all days shown, and the
  // single-day span in FKorostus is then not drawn.
  if (FKorostettuTunti) {
    for (int i = 0; i < std::min(FPaivia, 7); ++i) {
      const int32_t x0 = PaivaX(IndexToViikonpaiva(i));
      MerkitseKaista(C, x0, MinuuttiY(FKorostettuTunti->Alkaa()), x0 + PaivaLeveys(),
                     MinuuttiY(FKorostettuTunti->Loppuu()), VakriVarit().clSijoitusOff);
    }
  } else if (!FKorostus->Empty()) {
    // Stays at clSijoitusOff unless a case below applies. During a placement it changes only if
    // Sallittu(13) holds or KayttajanOma is set: the possible colour needs a day in the period
    // and, for a bar, also SijoitusMahdollinen, while a reservation without a bar needs only the
    // day. Failing that, the span gets a shade of the period colour.
    TColor vari = VakriVarit().clSijoitusOff;
    if (FMiniLukkariMode) {
      vari = DisabledLukkari() ? clSijTanaan : VakriVarit().clSijoitusMahdollinen;
    } else if (SijoitusKaynnissa() && (PaallekkaisPalkki() || PaallekkaisVaraus() != 0)) {
      TVakriUser* u = VakriUser();
      if ((u && u->Sallittu(13)) || KayttajanOma) {
        if ((!PaallekkaisPalkki() || SijoitusMahdollinen()) && PaivaJaksolla(FKorostusPaiva))
          vari = VakriVarit().clSijoitusMahdollinen;
        else
          vari = ScaleColor(JaksoVari(), 90);
      }
    }
    const int32_t x0 = PaivaX(FKorostusPaiva);
    const int32_t y0 = MinuuttiY(FKorostus->Alkaa()), y1 = MinuuttiY(FKorostus->Loppuu());
    MerkitseKaista(C, x0, y0, x0 + PaivaLeveys(), y1, vari);
    if (FSijMoodi == smMinuutti && !FMiniLukkariMode) {
      const TFontStyles vanha = C->Font()->Style();
      const int vanhaKoko = C->Font()->Size();
      C->Font()->SetSize(8);
      C->Font()->SetStyle({fsBold});
      const QString a = SijKloTeksti(FKorostus->Alkaa()), b = SijKloTeksti(FKorostus->Loppuu()), k = SijKloTeksti(FKorostus->Kesto());
      const int rivi = C->TextHeight(a);
      const int xa = x0 + 3, xk = x0 + PaivaLeveys() / 2 - C->TextWidth(k) / 2, xb = x0 + PaivaLeveys() - C->TextWidth(b) - 2;
      int ya, yk, yb;
      // A span lower than a text line puts all three times on one row at its middle; otherwise
      // start, duration and end go to top, middle and bottom. From 100 to 160 with a line of 14
      // they are at 100, 123 and 147.
      if (y1 - y0 < rivi) {
        ya = yk = yb = (y0 + y1) / 2 - rivi / 2;
      } else {
        ya = y0;
        yk = (y0 + y1) / 2 - rivi / 2;
        yb = y1 - rivi + 1;
      }
      const auto halo = [&](int x, int y, const QString& t) {
        C->Font()->SetColor(clWhite);
        for (int dx : {-1, 1})
          for (int dy : {-1, 1}) C->TextOut(x + dx, y + dy, t);
        C->Font()->SetColor(clBlack);
        C->TextOut(x, y, t);
      };
      halo(xa, ya, a);
      halo(xk, yk, k);
      halo(xb, yb, b);
      C->Font()->SetStyle(vanha);
      C->Font()->SetSize(vanhaKoko);
    }
  }
  C->Pen()->SetMode(pmCopy);
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
  C->Brush()->SetStyle(bsSolid);
}

void TSijCtrl::PiirraPaallekkaisyydet(TCanvas* C) {
  TSijLukkariData* l = NykyinenLukkari();
  if (!l || !l->PaallHaku || !ResizeEnabled) return;
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
  C->Pen()->SetMode(pmMask);
  TSafeTList* lista = l->PaallHaku->Tulokset();
  const int32_t vasen = PaivaX(IndexToViikonpaiva(0));
  const int32_t oikea = PaivaX(IndexToViikonpaiva(std::max(0, std::min(FPaivia, 7) - 1))) + PaivaLeveys();
  for (int i = 0; lista && i < lista->Count(); ++i) {
    auto* p = static_cast<TPaallekkaisyys*>(lista->Items(i));
    int32_t x0 = PaivaX(p->Paiva()), x1 = x0 + PaivaLeveys();
    int32_t y0 = MinuuttiY(p->Minuutti()), y1 = MinuuttiY(p->Minuutti() + p->Kesto());
    // Checked before the clamps: an overlap wholly outside the day would otherwise collapse to a
    // line at its edge.
    if (y0 >= PaivaLoppuuY() || y1 <= PaivaAlkaaY()) continue;
    x0 = std::clamp(x0, vasen, oikea);
    x1 = std::clamp(x1, vasen, oikea);
    y0 = std::clamp(y0, PaivaAlkaaY(), PaivaLoppuuY());
    y1 = std::clamp(y1, PaivaAlkaaY(), PaivaLoppuuY());
    // Only a column wholly inside the painted strip is hatched; the other days keep what the
    // bitmap has.
    if (x0 >= FPaintRect.Left && x1 <= FPaintRect.Right) ViivoitaAlue(C, x0, y0, x1, y1, ViivaVali(PaivaLeveys()));
  }
  C->Pen()->SetMode(pmCopy);
  C->Pen()->SetColor(VakriVarit().clSijRistikko);
}

void TSijCtrl::PiirraTayttoasteet(TCanvas* C) {
  TSijLukkariData* l = NykyinenLukkari();
  if (!Jakso() || FOppKohtainenEtsittavaKurssi || FSijMoodi != smOppitunti || !NaytaTayttoaste || !l ||
      !l->SijVaikeusHaku || !l->SijVaikeusHaku->Mahdollisuudet())
    return;
  TSafeObjectList* mahd = l->SijVaikeusHaku->Mahdollisuudet();
  C->Font()->SetSize(7);
  for (int i = 0; i < mahd->Count(); ++i) {
    auto* m = static_cast<TSijMahdollisuus*>(mahd->Items(i));
    if (m->LkmInfo().isEmpty() || !PaivaJaksolla(m->Paiva())) continue;
    const int32_t x0 = PaivaX(m->Paiva()), x1 = x0 + PaivaLeveys();
    const int32_t y0 = MinuuttiY(m->Alkaa()), y1 = MinuuttiY(m->Loppuu());
    const int w = C->TextWidth(m->LkmInfo()), h = C->TextHeight(m->LkmInfo());
    // The box must fit whole: a text of 50 pixels in a column of 60 passes, since 53 < 60, and its
    // box is 54 wide. A cell too small gets no box rather than a cut text.
    if (!(y0 + h < y1 && x0 + w + 3 < x1)) continue;
    C->Brush()->SetColor(clInfoBk);
    C->Font()->SetColor(clInfoText);
    C->Pen()->SetColor(VakriVarit().clSijRistikko);
    C->Rectangle(x0, y0, x0 + w + 4, y0 + h - 1);
    C->TextRect(TRect(x0 + 2, y0 + 1, x0 + w + 3, y0 + h - 2), x0 + 2, y0, m->LkmInfo());
  }
  C->Brush()->SetStyle(bsSolid);
  C->Font()->SetColor(clBlack);
}

void TSijCtrl::PiirraTanaan(TCanvas* C) {
  TJakso* jakso = Jakso();
  if (!jakso) return;
  const TDateTime nyt = Now();
  const int32_t T = DayOfTheWeek(nyt);
  const int32_t tanaan = static_cast<int32_t>(nyt);
  // The weekday alone is not enough: the period's date for it must be today, otherwise another
  // week would show the line. When it is not, the timer is stopped and the stamp zeroed, so the
  // next paint that finds today takes a fresh time.
  const bool kaytossa = PvmArrayWeekdayDate(jakso->Paivat(), T) == tanaan;
  FTodayTimer->SetEnabled(kaytossa);
  if (!kaytossa) {
    FTimeStamp = 0;
    return;
  }
  if (FTimeStamp == 0) {
    FTimeStamp = nyt;
    AsetaAjastin();
  }
  const int32_t x0 = PaivaX(T), x1 = std::min(x0 + PaivaLeveys(), Width() - 1);
  int h = 0, m = 0, s = 0, ms = 0;
  // The line's place comes from the stamp, not from the current time, so it moves when the timer
  // ticks and not at a paint in between.
  DecodeTime(FTimeStamp, h, m, s, ms);
  const int32_t min = h * 60 + m;
  if (min < FPaivaAlkaa || min > FPaivaLoppuu) return;
  const int32_t y = MinuuttiY(min);
  const TColor kyna = C->Pen()->Color(), sivellin = C->Brush()->Color();
  C->Pen()->SetColor(clSijTanaan);
  C->Brush()->SetColor(clSijTanaan);
  C->Brush()->SetStyle(bsSolid);
  C->MoveTo(x0 + 1, y);
  C->LineTo(x1 - 1, y);
  C->Polygon({TPoint(x0 + 1, y - 2), TPoint(x0 + 1, y + 2), TPoint(x0 + 3, y)});
  C->Polygon({TPoint(x1 - 1, y - 2), TPoint(x1 - 1, y + 2), TPoint(x1 - 3, y)});
  C->Pen()->SetColor(kyna);
  C->Brush()->SetColor(sivellin);
}
