// The placement summary and the other-work preview panels.
#include <cmath>

#include "Utils/Locale.h"
#include "platform/Format.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseYksikot.h"
#include "vakri/views/VakriInfoPaneelit.h"

namespace {

const TColor SijHarmaa = 0x808080;

QString KaksiDesimaalia(TMurtoLuku M) { return MurtoDesimaaleina(M, 2); }

// Copies the pointers, not the objects. The target is emptied first, so the source must not be the
// same list.
void KopioiLista(TSafeTList& Kohde, const TSafeTList* Lahde) {
  Kohde.Clear();
  if (Lahde)
    for (int i = 0; i < Lahde->Count(); ++i) Kohde.Add(Lahde->Items(i));
}

}  // namespace

// ===========================================================================
// TSijoitteluInfoPanel
// ===========================================================================

TSijoitteluInfoPanel::TSijoitteluInfoPanel() : FSijoitukset(std::make_unique<TSafeTList>()) {
  SetRaitavari(SijHarmaa);
  SetColHeader(true);
}

TSijoitteluInfoPanel::~TSijoitteluInfoPanel() = default;

// The earlier readings must be cleared here, since FillData does not read an empty list anew and
// would go on showing the old sums.
void TSijoitteluInfoPanel::SetSijoitukset(const TSafeTList* Value) {
  KopioiLista(*FSijoitukset, Value);
  FLuvut.clear();
}

// The chains are read before they are dropped. When the list is already empty the reading is
// skipped, so a second call does not wipe the kept figures.
void TSijoitteluInfoPanel::IrrotaSijoitukset() {
  if (FSijoitukset->Count() > 0) LueSijoitukset();
  FSijoitukset->Clear();
}

// Must run while the chains are still alive. The figures are those of the period set at this
// moment; once the chains are let go, a later change of period no longer alters the sums.
void TSijoitteluInfoPanel::LueSijoitukset() {
  FLuvut.clear();
  for (int i = 0; i < FSijoitukset->Count(); ++i) {
    TPalkkiKetju* ketju = KetjuItem(FSijoitukset.get(), i);
    // Chains without any counted bar add no entry, so the indexes of FLuvut need not match those
    // of the chain list.
    if (!ketju || ketju->JarjLkm() <= 0) continue;
    TSijoitusLuku l;
    l.Kesto = ketju->Kesto(FJakso, TLaskentaTila::Kaikki, true, false);
    l.Minuutit = ketju->Tuntimaara(FJakso, TLaskentaTila::Kaikki, true, false);
    l.Opetus = ketju->IsOpetusta();
    l.MuuTyo = ketju->IsMuutaTyota();
    l.Varaus = ketju->IsVaraus();
    l.ToinenKoulu = ketju->IsToisenKoulunKetju();
    l.Lasketaan = ketju->LasketaanLaajuuksiin();
    FLuvut.push_back(l);
  }
}

TCustomInfoPanel* TSijoitteluInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TSijoitteluInfoPanel*>(
      TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TSijoitteluInfoPanel()));
  k->FKohde = FKohde;
  k->FJakso = FJakso;
  // The copy lives in a window of its own, longer than the grid's chains:
  // it takes what was read of them, not the chains.
  if (FSijoitukset->Count() > 0) LueSijoitukset();
  // This call also clears the copy's figures, so it has to come before they are assigned.
  k->SetSijoitukset(nullptr);
  k->FLuvut = FLuvut;
  return k;
}

// Column 1 shows what counts towards the extents, and column 2 shows everything in brackets, but
// only when the two differ.
void TSijoitteluInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  // While the chains are held they are read again at each fill, so changes in them show up. After
  // IrrotaSijoitukset the kept figures are used.
  if (FSijoitukset->Count() > 0) LueSijoitukset();
  enum { Yht, Opetus, Tehtavat, Varaukset, Muut, Lkm };
  TMurtoLuku laskettu[Lkm], kaikki[Lkm];
  for (int i = 0; i < Lkm; ++i) laskettu[i] = kaikki[i] = MurtoZero();
  int64_t minLaskettu = 0, minKaikki = 0;
  for (const TSijoitusLuku& l : FLuvut) {
    // Adds one chain to a sum. The flags below are tested independently, so a chain can add to
    // several parts, and the parts need not make up the total.
    auto lisaa = [&](int Mihin) {
      kaikki[Mihin] = MurtoAdd(kaikki[Mihin], l.Kesto);
      if (l.Lasketaan) laskettu[Mihin] = MurtoAdd(laskettu[Mihin], l.Kesto);
    };
    lisaa(Yht);
    if (l.Opetus) lisaa(Opetus);
    if (l.MuuTyo) lisaa(Tehtavat);
    if (l.Varaus) lisaa(Varaukset);
    if (l.ToinenKoulu) lisaa(Muut);
    minKaikki += l.Minuutit;
    if (l.Lasketaan) minLaskettu += l.Minuutit;
  }
  const bool muut = FKoulu && FKoulu->JulkinenKaikkiKoulut();
  AddCell(0, 0, LocText(9314, QStringLiteral("Valittu resurssi")));
  AddCell(1, 0, LocText(9534, QStringLiteral("Valittu jakso")));
  AddCell(2, 0, LocText(9315, QStringLiteral("Sijoitettu yhteensä")));
  AddCell(3, 0, LocText(9316, QStringLiteral(" - Opetuksen osuus")));
  AddCell(4, 0, LocText(9317, QStringLiteral(" - Tehtävien osuus")));
  AddCell(5, 0, LocText(9318, QStringLiteral(" - Varauksien osuus")));
  int rivi = 6;
  if (muut) AddCell(rivi++, 0, LocText(2863, QStringLiteral("Muista kouluista")));
  // The minutes row is 6, or 7 when the row for other schools is shown.
  const int viimeinen = rivi;
  AddCell(viimeinen, 0, LocText(9319, QStringLiteral("Sijoitettu tuntimäärä:")));
  AddCell(0, 1, FKohde ? FKohde->LongCaption() : QStringLiteral("-"), true);
  AddCell(1, 1, FJakso ? FJakso->LongCaption() : QStringLiteral("-"), true);
  const int osat[] = {Yht, Opetus, Tehtavat, Varaukset, Muut};
  // Has to agree with the labels above: part i is written to row 2 + i, and the fifth part has a
  // row only when muut is true.
  const int osia = muut ? 5 : 4;
  for (int i = 0; i < osia; ++i) AddCell(2 + i, 1, KaksiDesimaalia(laskettu[osat[i]]));
  AddCell(viimeinen, 1, MinuutitToStr(static_cast<double>(minLaskettu), true));
  // Equal totals mean the brackets would only repeat column 1. With 2 counted and 1 uncounted, the
  // total row shows 2.00 and (3.00), while a part with nothing placed has a blank third cell.
  if (MurtoEquals(laskettu[Yht], kaikki[Yht])) return;
  for (int i = 0; i < osia; ++i)
    AddCell(2 + i, 2,
            MurtoIsZero(kaikki[osat[i]]) ? QString() : QStringLiteral("(%1)").arg(KaksiDesimaalia(kaikki[osat[i]])),
            false, SijHarmaa);
  AddCell(viimeinen, 2,
          minKaikki >= 1 ? QStringLiteral("(%1)").arg(MinuutitToStr(static_cast<double>(minKaikki), true)) : QString(),
          false, SijHarmaa);
  AddRaitaCol(2);
}

// ===========================================================================
// TMuuTyoCreateInfoPanel
// ===========================================================================

TMuuTyoCreateInfoPanel::TMuuTyoCreateInfoPanel()
    : FMuuTyoTemp(std::make_unique<TRyhma>()),
      FPalkkiTemp(std::make_unique<TPalkki>()),
      FValitutOliot(std::make_unique<TSafeTList>()),
      FValitutOppilaat(std::make_unique<TSafeTList>()) {
  SetRowHeader(true);
  FMuuTyoTemp->SetTyyppi(vakrityyppi::MuuTehtava);
  FPalkkiTemp->SetTyyppi(vakrityyppi::MuuTyoPalkki);
  FPalkkiTemp->SetIsLahiopetus(true);
  FPalkkiTemp->SetRyhma(FMuuTyoTemp.get());
  // The link is made in both directions: the bar knows its group and the group lists the bar.
  // Neither has a school until FillData sets one.
  FMuuTyoTemp->Palkit()->Add(VakriItem(FPalkkiTemp.get()));
}

TMuuTyoCreateInfoPanel::~TMuuTyoCreateInfoPanel() = default;

void TMuuTyoCreateInfoPanel::SetValitutOliot(const TSafeTList* Value) { KopioiLista(*FValitutOliot, Value); }

void TMuuTyoCreateInfoPanel::SetValitutOppilaat(const TSafeTList* Value) { KopioiLista(*FValitutOppilaat, Value); }

// The scratch objects are not copied, because the new panel has made its own. The computed
// workload is not carried over either; it appears when the copy is filled.
TCustomInfoPanel* TMuuTyoCreateInfoPanel::Kloonaa(TCustomInfoPanel* Kloonattava) {
  auto* k = static_cast<TMuuTyoCreateInfoPanel*>(
      TCustomInfoPanel::Kloonaa(Kloonattava ? Kloonattava : new TMuuTyoCreateInfoPanel()));
  k->SetValitutOliot(FValitutOliot.get());
  k->SetNimi(FNimi);
  k->FKesto = FKesto;
  k->FDefaultOpettaja = FDefaultOpettaja;
  k->FOppilaatMoodi = FOppilaatMoodi;
  k->FRyhma = FRyhma;
  k->FKurssi = FKurssi;
  k->FKurssiTyyppi = FKurssiTyyppi;
  k->SetValitutOppilaat(FValitutOppilaat.get());
  k->OnGetRyhmaAndOpettaja = OnGetRyhmaAndOpettaja;
  return k;
}

// Loads the teacher and students into the scratch pair and has the workload computed from it.
// FKoulu must be set, which FillData checks. Without a teacher r and W stay unchanged and the
// empty result tells the caller so.
QString TMuuTyoCreateInfoPanel::TeeRivi(TOpettaja* t, TRyhma* g, int& r, double& W) {
  if (!t) t = FDefaultOpettaja;
  if (!t) return QString();
  TRyhma* s = FMuuTyoTemp.get();
  // The scratch group is kept out of the school while it changes, so that
  // nothing of it is announced, listed or sent.
  s->SetKoulu(nullptr);
  // A course set on the panel goes before the group's own course; with neither, the scratch group
  // has none.
  s->SetKurssi(FKurssi || !g ? FKurssi : g->Kurssi());
  // The same scratch bar and group serve each row, so the previous row's teacher, students and
  // named groups must be removed first.
  FPalkkiTemp->MuutResurssit()->Clear();
  FPalkkiTemp->MuutResurssit()->Add(VakriItem(t));
  s->OppResurssit()->Clear();
  s->ClearNimetytRyhmat();
  // Mode 2 takes the students of the given group: a class is added as a named group itself, while
  // another group passes on its named groups and single students. Mode 3 uses the chosen students,
  // and other modes leave the group empty.
  if (FOppilaatMoodi == 2 && g) {
    if (dynamic_cast<TLuokka*>(g))
      s->AddNimettyRyhma(g, true);
    else
      for (int i = 0; i < g->NimetytRyhmat()->Count(); ++i) s->NimetytRyhmat()->Add(g->NimetytRyhmat()->Items(i));
    for (int i = 0; i < g->OppResurssit()->Count(); ++i) s->OppResurssit()->Add(g->OppResurssit()->Items(i));
  } else if (FOppilaatMoodi == 3) {
    for (int i = 0; i < FValitutOppilaat->Count(); ++i) s->OppResurssit()->Add(FValitutOppilaat->Items(i));
  }
  s->SetKoulu(FKoulu);
  const double m = FKoulu->LaskePalkinTyomaaraMinuutit(FPalkkiTemp.get(), true, nullptr, false);
  const double w = t->LaskePalkinTyomaara(FPalkkiTemp.get(), m, tmmKaikki, false);
  // The sum stays unrounded until FillData ends: two rows of 22.5 minutes make 45, whereas
  // rounding each row would make 46.
  W += w;
  const QString teksti = MinuutitToStr(w, true) + LocText(108, QStringLiteral(" h"));
  AddCell(r, 0, t->Caption());
  AddCell(r, 1, s->Caption());
  AddCell(r, 2, teksti);
  ++r;
  return teksti;
}

void TMuuTyoCreateInfoPanel::FillData() {
  TCustomInfoPanel::FillData();
  // The results are reset before the early return, so an old workload does not remain when there
  // is no school or callback.
  FTyomaara.clear();
  FTyomaaraYhteensa = 0;
  double W = 0;
  int r = 0;
  if (!FKoulu || !OnGetRyhmaAndOpettaja) return;
  AddCell(0, 0, LocText(8, QStringLiteral("Opettaja")));
  AddCell(0, 1, LocText(9312, QStringLiteral("Muun tehtävän nimi")));
  AddCell(0, 2, LocText(9313, QStringLiteral("Työmäärä")));
  r = 1;
  FMuuTyoTemp->SetKoulu(FKoulu);
  FMuuTyoTemp->SetLyhenne(FNimi);
  FPalkkiTemp->SetKoulu(FKoulu);
  FPalkkiTemp->SetPalkinKurssiTyyppi(FKurssiTyyppi);
  FPalkkiTemp->SetVvt(FKesto);
  QString viimeinen, edellinen;
  if (FValitutOliot->Count() > 0) {
    for (int i = 0; i < FValitutOliot->Count(); ++i) {
      TRyhma* g = nullptr;
      TOpettaja* t = nullptr;
      OnGetRyhmaAndOpettaja(static_cast<TObject*>(FValitutOliot->Items(i)), g, t);
      const QString teksti = TeeRivi(t, g, r, W);
      if (!teksti.isEmpty()) {
        // r has already moved past the new row, so it exceeds 2 from the second row on. Comparing
        // neighbours is enough, since rows that are not all alike must differ somewhere between
        // two neighbours. Once set, the text stays.
        if (r > 2 && teksti != edellinen) FTyomaara = LocText(132, QStringLiteral("(useita)"));
        edellinen = teksti;
        viimeinen = teksti;
      }
    }
  } else {
    // With nothing chosen, a single row is tried with the default teacher and the panel's own
    // group.
    viimeinen = TeeRivi(nullptr, FRyhma, r, W);
  }
  if (FTyomaara.isEmpty()) FTyomaara = viimeinen;
  FTyomaaraYhteensa = static_cast<int>(std::lround(W));
}
