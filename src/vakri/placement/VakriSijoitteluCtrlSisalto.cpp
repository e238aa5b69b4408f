// What the placement grid draws: the shared queries each timetable holds,
// and the drawn placements built from them side by side per day.
#include <algorithm>

#include "Utils/SafeStringList.h"
#include "controls/LargeFonts.h"
#include "print/CellPrint.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriHakijaSijVaikeus.h"
#include "vakri/engines/VakriHakijaSijoitukset.h"
#include "vakri/engines/VakriHakijaTuntikaavio.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/placement/VakriSijoitteluCtrl.h"
#include "vakri/views/VakriSijOliot.h"
#include "vakri/views/VakriSijOrganizer.h"

// Turns the grid's settings into queries and the query results into drawn placements. The setters
// store a value, drop a selection or highlight that no longer fits and renew the queries through
// UpdateHaku, which keeps them per timetable in FLukkarit. PaivitaRuutu lays the timetables out
// and runs RakennaSijoitukset for each: the found bars are joined into chains, FSijOrganizer
// arranges them, and LuoSijOlio turns its pieces into placement objects. The loops over the
// timetables set FIndex first, because much of the code reads its timetable from NykyinenLukkari.
void TSijCtrl::SetKoulu(TVakriKoulu* Value) {
  if (Value == FKoulu) return;
  FKoulu = Value;
  PaivitaHaut();
}

// The current timetable's own jakso wins over the grid's FJakso, which is only the fallback.
TJakso* TSijCtrl::Jakso() const {
  TSijLukkariData* l = NykyinenLukkari();
  if (l && l->Jakso()) return l->Jakso();
  return FJakso;
}

// Both the timetable queries and the tuntikaavio query are made for FJakso, so both are renewed
// after it is stored.
void TSijCtrl::SetJakso(TJakso* Value) {
  if (Value == FJakso) return;
  FSelectedOlio = nullptr;
  FJakso = Value;
  PaivitaHaut();
  UpdateTuntikaavio();
}

void TSijCtrl::SetGrid(TSijGrid* Value) {
  FGrid = Value;
  if (Value) {
    NaytaTuntiPositiot = Value->NaytaTuntinumerot();
    TuntiPositiotAlk = Value->TuntiNumerotAlkaa();
  }
  // Without a grid the day count becomes 0, the value on which PaivitaRuutu and the overlap
  // setters skip their layout.
  const int32_t paivia = Value ? Value->Paivia() : 0;
  const int32_t alkaa = Value ? Value->TunnitAlkaa() : 0;
  const int32_t loppuu = Value ? Value->TunnitLoppuu() : 0;
  if (paivia != FPaivia || alkaa != FPaivaAlkaa || loppuu != FPaivaLoppuu) {
    FPaivia = paivia;
    FPaivaAlkaa = alkaa;
    FPaivaLoppuu = loppuu;
    PaivitaHaut();
  }
}

// Reduces the grid to one timetable, or to none when Value is null. The highlight and the
// selection are dropped before the timetables they belong to are cleared.
void TSijCtrl::SetNaytettava(TVakriBaseClass* Value) {
  SetKorostettuTunti(nullptr);
  FSelectedOlio = nullptr;
  ClearLukkarit(Value);
  if (Value) Add(Value);
  PaivitaHaut();
  TVakriUser* u = VakriUser();
  const auto* res = dynamic_cast<const TResurssi*>(Value);
  // An empty TunnisteVakrissa is ruled out first, since it would otherwise equal the empty
  // Tunnistus of a resource that has none.
  KayttajanOma = Value && u && !u->TunnisteVakrissa().isEmpty() && res && u->TunnisteVakrissa() == res->Tunnistus() &&
                 u->Sallittu(9);
  ResizeEnabled = (u && u->Sallittu(13)) || KayttajanOma;
}

// Only the first timetable is looked at, and its answer holds for the whole grid.
bool TSijCtrl::OppKohtainenSijoittelu() const {
  return !FLukkarit.empty() && dynamic_cast<TOppilas*>(FLukkarit.front()->Naytettava()) != nullptr;
}

TPalkki* TSijCtrl::PaallekkaisPalkki() const {
  TSijLukkariData* l = NykyinenLukkari();
  return l ? l->PaallPalkki.get() : nullptr;
}

// An overlap bar and an overlap varaus exclude each other, so each setter first clears the other
// one. The mutual calls end because each returns at once when its value is already in place:
// setting varaus 5 over bar P calls this with null, which calls SetPaallekkaisVaraus(0), and that
// returns because the varaus is still 0.
void TSijCtrl::SetPaallekkaisPalkki(TPalkki* Value) {
  if (Value == PaallekkaisPalkki()) return;
  SetPaallekkaisVaraus(0);
  for (auto& l : FLukkarit) {
    FOppKohtainenEtsittavaKurssi = nullptr;
    // Only a bar that is not itself a placement narrows the search: the course of the group that
    // the shown TOppilas has in the bar becomes the one whose placements UpdateHaku asks for.
    if (OppKohtainenSijoittelu() && Value && !Value->IsSijoitus()) {
      TRyhma* g = Value->OppilaanRyhma(l->Naytettava(), 0, thVakriUser);
      FOppKohtainenEtsittavaKurssi = g ? g->Kurssi() : nullptr;
    }
    l->PaallPalkki = Value;
  }
  // A mini grid only stores the bar; it neither renews its queries nor lays itself out here.
  if (IsMiniSijCtrl()) return;
  UpdateHaku();
  if (FPaivia != 0) {
    LaskeLukkariKoot();
    Invalidate();
  }
}

int32_t TSijCtrl::PaallekkaisVaraus() const {
  TSijLukkariData* l = NykyinenLukkari();
  return l ? l->PaallVaraus : 0;
}

void TSijCtrl::SetPaallekkaisVaraus(int32_t Value) {
  if (Value == PaallekkaisVaraus()) return;
  SetPaallekkaisPalkki(nullptr);
  TSijLukkariData* l = NykyinenLukkari();
  // Unlike the bar, which goes to every timetable, the varaus is stored in the current one only.
  if (l && l->PaallVaraus != Value) {
    SetKorostettuTunti(nullptr);
    l->PaallVaraus = Value;
    if (IsMiniSijCtrl()) return;
    UpdateHaku();
    if (FPaivia != 0) {
      LaskeLukkariKoot();
      Invalidate();
    }
  }
}

void TSijCtrl::SetSijoitteluMoodi(TVakriSijoitteluMoodi Value) {
  if (Value == FSijoitteluMoodi) return;
  // Only a step into or out of smJaksottamatta drops the selected chain; a change between the
  // other modes keeps it.
  if (Value == smJaksottamatta || FSijoitteluMoodi == smJaksottamatta) FSelectedOlio = nullptr;
  FSijoitteluMoodi = Value;
  UpdateHaku();
}

void TSijCtrl::SetSelectedOlio(TPalkkiKetju* Value) {
  if (Value == FSelectedOlio) return;
  if (Value) SetKorostettuTunti(nullptr);
  FSelectedOlio = Value;
  FPaintPaivat->Piirra(FMouseDownPaiva);
  Invalidate();
}

void TSijCtrl::SetNaytaTuntikaavio(bool Value) {
  FNaytaTuntikaavio = Value;
  UpdateTuntikaavio();
}

void TSijCtrl::SetTuntikaavioTarjotinIdx(int32_t Value) {
  // Clamped before the comparison, so that -3 while the index is 0 counts as no change.
  Value = std::max(0, Value);
  if (Value == FTuntikaavioTarjotinIdx) return;
  FTuntikaavioTarjotinIdx = Value;
  UpdateTuntikaavio();
  Invalidate();
}

void TSijCtrl::SetTuntikaavioSelectedIdx(int32_t Value) {
  FTuntikaavioSelectedIdx = std::max(0, Value);
  Invalidate();
}

void TSijCtrl::SetUpdateKesken(bool Value) {
  if (Value == FUpdateKesken) return;
  FUpdateKesken = Value;
  Invalidate();
}

void TSijCtrl::PaivitaHaut() {
  if (!IsMiniSijCtrl()) UpdateHaku();
}

// Renews the queries of every timetable. Each kind is either added again or cleared, so no
// timetable keeps a query made for earlier settings. Without an FJakso there are no dates, and
// then the overlap and placement queries are cleared while the difficulty query, which takes no
// dates, can still run.
void TSijCtrl::UpdateHaku() {
  TVakriHakija* h = VakriHakija();
  TJakso* jakso = FJakso;
  const TPvmArray paivat = jakso ? jakso->Paivat() : TPvmArray();
  const int32_t vanha = FIndex;
  for (size_t i = 0; i < FLukkarit.size(); ++i) {
    FIndex = static_cast<int32_t>(i);
    TSijLukkariData* l = FLukkarit[i].get();
    TVakriBaseClass* kohde = l->Naytettava();
    // Overlaps of the overlap bar.
    if (h && FKoulu && l->PaallPalkki && l->PaallPalkki->Koulu() == FKoulu && !paivat.empty()) {
      // Limits the overlaps to the resources that matter to the shown object: the others in its
      // bar, and the object itself, added if the list lacks it. Left empty when no single course
      // is searched for.
      QByteArray vainRes;
      if (FOppKohtainenEtsittavaKurssi && kohde) {
        TSafeTList muut;
        std::unique_ptr<TSafeTList> r = l->PaallPalkki->OppilaanPalkinMuutResurssit(kohde, 0);
        if (r)
          for (int j = 0; j < r->Count(); ++j) muut.Add(r->Items(j));
        if (muut.IndexOf(kohde) < 0) muut.Add(kohde);
        vainRes = OlioListaIdxBuf(&muut);
      }
      l->AddPaallHaku(h->AddPaallekkaisyydetHaku(l, FKoulu, OlioIdx(l->PaallPalkki), paivat, vainRes,
                                                 OlioIdx(FOppKohtainenEtsittavaKurssi)));
    } else {
      l->ClearPaallHaku();
    }
    // Placements.
    if (h && FKoulu && !paivat.empty()) {
      // While a course is searched for, its placements replace those of the shown object.
      const QByteArray kohteet =
          OlioIdxBuf(FOppKohtainenEtsittavaKurssi ? static_cast<TVakriBaseClass*>(FOppKohtainenEtsittavaKurssi) : kohde);
      l->AddHaku(h->AddSijoituksetHaku(l, FKoulu, kohteet, 0, paivat, OlioIdx(jakso), true, false, true));
      // No dates: the other schools are those running at the same time as this one.
      if (l->Haku) l->Haku->AddToistenKoulujenHaut(kohde, TPvmArray());
    } else {
      l->ClearHaku();
      l->ClearSijoitukset();
    }
    // Placement difficulty.
    if (!FMiniLukkariMode) {
      if (h && FKoulu) {
        // The narrower mode is used for this query only; FSijoitteluMoodi keeps its value.
        const TVakriSijoitteluMoodi m =
            (NaytaMahdollisuudetVainValittu && FSijoitteluMoodi == smSijoittamattaAll) ? smSijoittamatta : FSijoitteluMoodi;
        l->AddSijVaikeusHaku(h->AddSijVaikeusHaku(l, FKoulu, OlioIdx(kohde), OlioIdx(FGrid), OlioIdx(jakso), m,
                                                  NaytaTayttoaste, !PiilotaMuutJJarj));
      } else {
        l->ClearSijVaikeusHaku();
      }
    }
  }
  // The last timetable is left as the current one: with three of them FIndex ends at 2. With none,
  // the old index stays.
  FIndex = FLukkarit.empty() ? vanha : static_cast<int32_t>(FLukkarit.size()) - 1;
}

void TSijCtrl::UpdateTuntikaavio() {
  if (!FKoulu) return;
  TVakriHakija* h = VakriHakija();
  if (FNaytaTuntikaavio && h) {
    TTuntikaavioHaku* uusi = h->AddTuntikaavioHaku(this, FKoulu, OlioIdx(FJakso),
                                                   static_cast<uint32_t>(FTuntikaavioTarjotinIdx));
    // Queries are shared, so the engine may hand back the one already held. The extra hold is then
    // released at once; otherwise the old query is released only after the new one is in hand.
    // Either way the grid holds exactly one.
    if (uusi == FTuntiKaavioHaku) {
      if (uusi) h->FreeHaku(this, uusi);
    } else {
      if (FTuntiKaavioHaku) h->FreeHaku(this, FTuntiKaavioHaku);
      FTuntiKaavioHaku = uusi;
    }
  } else {
    if (FTuntiKaavioHaku && h) h->FreeHaku(this, FTuntiKaavioHaku);
    FTuntiKaavioHaku = nullptr;
  }
}

std::unique_ptr<TSafeTList> TSijCtrl::TuntikaavioTunnit(TSijGridTunti* Tunti, int32_t Paiva, bool PalautaPalkit) const {
  if (!FTuntiKaavioHaku) return std::make_unique<TSafeTList>();
  return FTuntiKaavioHaku->TuntikaavioTunnit(Tunti, Paiva, PalautaPalkit);
}

bool TSijCtrl::TuntikaavioTunnitString(QString& Vastaus, TSijGridTunti* Tunti, int32_t Paiva) const {
  Vastaus.clear();
  if (!FTuntiKaavioHaku) return false;
  return FTuntiKaavioHaku->TuntikaavioTunnitString(Vastaus, Tunti, Paiva, static_cast<uint32_t>(FTuntikaavioSelectedIdx));
}

// Sizes are computed first, because both the height test below and the placements' coordinates
// depend on them. With NoPaint the placements are rebuilt but the caller has to repaint.
void TSijCtrl::PaivitaRuutu(bool NoPaint) {
  if (FPaivia == 0) return;
  LaskeLukkariKoot();
  for (size_t i = 0; i < FLukkarit.size(); ++i) {
    FIndex = static_cast<int32_t>(i);
    // A mini timetable with at most 8 pixels left below its caption shows no placements: height 20
    // with caption 12 leaves 8 and is emptied, height 21 is built.
    if (FMiniLukkariMode && PaivaKorkeus() - FCaptionHeight <= 8)
      FLukkarit[i]->ClearSijoitukset();
    else
      RakennaSijoitukset();
  }
  if (!NoPaint) {
    FPaintPaivat->PiirraKaikki();
    Invalidate();
  }
}

TJakso* TSijCtrl::Jaksolta() const { return FSijoitteluMoodi == smJaksottamatta ? nullptr : Jakso(); }

// The list still belongs to the query and must not be freed; it is null when there is no current
// timetable or no difficulty query.
TSafeTList* TSijCtrl::GetSijoitettavat() const {
  TSijLukkariData* l = NykyinenLukkari();
  return l && l->SijVaikeusHaku ? l->SijVaikeusHaku->Tulokset() : nullptr;
}

// Rebuilds the current timetable's placements from its query. Without a grid or a query it returns
// before clearing, so the old placements stay.
void TSijCtrl::RakennaSijoitukset() {
  TSijLukkariData* l = NykyinenLukkari();
  if (!l || !FGrid || !l->Haku) return;
  // With PiilotaMuutKoulut, other schools' chains go to layer 0 and the school's own to layer 1.
  // Each layer is flushed separately, so the two are not arranged together. Otherwise everything
  // shares layer 0.
  const int kerroksia = PiilotaMuutKoulut ? 2 : 1;
  std::vector<std::vector<TPalkkiKetju*>> kerrokset(static_cast<size_t>(kerroksia));
  // Taken as indices before ClearSijoitukset, which removes the placements that carry the
  // selection flags; the last line selects the same bars among the new ones.
  const QByteArray valitut = GetValitutOliotBuf();
  TVakriBaseClass* jarjestaja = l->Naytettava();
  l->ClearSijoitukset();
  FSijOrganizer->Clear();

  TJakso* jakso = Jakso();
  std::unique_ptr<TSafeTList> palkit = l->Haku->TuloksetKaikkiKoulut();
  TPalkki* edellinen = nullptr;
  TPalkkiKetju* ketju = nullptr;
  // Joins P to the running chain when it is the same bar at the same time in another jakso of the
  // same school, so that a placement lasting over two jaksos is drawn once. Only the previous bar
  // is compared, so such bars must follow each other in the results. A bar in the same jakso as
  // the previous one starts a new chain.
  const auto liita = [&](TPalkki* P, TPalkki* Viite) {
    if (ketju && edellinen && edellinen->Koulu() == P->Koulu() && edellinen->Jakso() != P->Jakso() &&
        edellinen->IdenttinenPalkki(Viite) && P->SamaSijoitusAika(edellinen)) {
      ketju->AddPalkki(P);
    } else {
      if (FOppKohtainenEtsittavaKurssi) {
        auto* ok = new TOppKohtainenPalkkiKetju();
        ok->SetKohdeRyhma(Viite->Ryhma());
        ketju = ok;
      } else {
        ketju = new TPalkkiKetju();
      }
      ketju->AddPalkki(P);
      ketju->SetJakso(jakso);
      const bool oma = PiilotaMuutKoulut && !ketju->IsToisenKoulunKetju();
      kerrokset[oma ? 1 : 0].push_back(ketju);
    }
    edellinen = P;
  };
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* p = static_cast<TPalkki*>(palkit->Items(i));
    // Skips days the grid does not show: with FPaivia 5, the day indices 0 to 4 pass.
    if (ViikonpaivaToIndex(p->Paiva()) >= FPaivia) continue;
    // A virtual placement has its own time, but its contents are read from the bar it links to.
    TPalkki* viite = p->IsVirtSijoitus() ? p->VirtualLink : p;
    if (!FOppKohtainenEtsittavaKurssi) {
      liita(p, viite);
    } else {
      // One placement can hold several groups of the course. Each gets its own chain, as the
      // repeated p has the same jakso as the previous bar.
      for (TPalkki* q = viite; q; q = q->KetjuNext)
        if (q->Ryhma() && q->Ryhma()->Kurssi() == FOppKohtainenEtsittavaKurssi) liita(p, q);
    }
  }

  // Shared by all chains of this build and local to it, so the surviving chains must let go of it
  // before the return.
  TToistenKoulujenResurssitCache cache;
  int32_t paiva = -1;
  // Tells LuoSijOlio which timetable receives the placements while the organizer works.
  FRakennettava = l;
  for (auto& kerros : kerrokset) {
    for (TPalkkiKetju* k : kerros) {
      const int32_t d = k->SijPalkki() ? k->SijPalkki()->Paiva() : 0;
      // Chains are arranged one day at a time, so a change of day closes the previous group; -1
      // means that no day has begun.
      if (d != paiva && paiva != -1) FSijOrganizer->Flush();
      paiva = d;
      k->SetToistenKoulujenResurssitCache(&cache);
      k->HuomioiTayttoAsteet = NaytaTayttoaste;
      k->Jarjesta(jarjestaja, thVakriUser);
      if (!FMiniLukkariMode) k->UpdateCache();
      FSijOrganizer->AddKetju(k, d);
    }
    FSijOrganizer->Flush();
  }
  FRakennettava = nullptr;
  // Chains that became no drawn placement were freed by LuoSijOlio; the
  // rest are owned by their placements and no longer need the cache.
  for (const auto& o : l->Sijoitukset)
    if (auto* s = dynamic_cast<TSijoitusOlio*>(o.get()); s && s->Ketju()) s->Ketju()->SetToistenKoulujenResurssitCache(nullptr);
  SetValitutOliot(valitut, false);
}

// Takes over the chain of the piece: it is either deleted or moved into the new placement, and
// pala->Ketju is nulled in both cases so that nobody frees it twice.
void TSijCtrl::LuoSijOlio(TObject* Sender, TObject* Pala, int32_t X1, int32_t X2) {
  (void)Sender;
  auto* pala = dynamic_cast<TSijPala*>(Pala);
  TSijLukkariData* l = FRakennettava ? FRakennettava : NykyinenLukkari();
  if (!pala || !l) return;
  const int32_t x0 = PaivaX(pala->Paiva);
  const int32_t oikea = std::min(X2 + x0, Width() - 1);
  const int32_t origYla = MinuuttiY(pala->Alkaa);
  const int32_t origAla = MinuuttiY(pala->Loppuu);
  // A piece wholly outside the visible hours gets no placement. With a day area from y 100 to 500,
  // a piece from 500 to 540 is dropped, while one from 80 to 140 is drawn from 100 and keeps 80 as
  // its OrigTop.
  if (origYla >= PaivaLoppuuY() || origAla <= PaivaAlkaaY()) {
    delete pala->Ketju;
    pala->Ketju = nullptr;
    return;
  }
  const int32_t yla = std::max(origYla, PaivaAlkaaY());
  const int32_t ala = std::min(origAla, PaivaLoppuuY());
  TPalkkiKetju* ketju = pala->Ketju;
  auto o = std::make_unique<TSijoitusOlio>(std::unique_ptr<TPalkkiKetju>(ketju));
  pala->Ketju = nullptr;
  o->Naytettava = l->Naytettava();
  // A full-size timetable of a TLuokka ignores NaytaVainOma and shows everything.
  o->SetNaytaVainOma((dynamic_cast<TLuokka*>(l->Naytettava()) && !FMiniLukkariMode) ? false : NaytaVainOma);
  TPalkki* sp = ketju ? ketju->SijPalkki() : nullptr;
  TJakso* jakso = Jakso();
  o->SetSijoitettuEriJaksoon(sp && sp->Jakso() != jakso);
  // A bar without a grid does not count as placed in another one.
  o->SetSijoitettuEriGridiin(sp && sp->Grid() && sp->Grid() != FGrid);
  o->SetTarjotinToisessaJaksossa(ketju && ketju->TarjotinToisessaJaksossa());
  TSijOlioMoodiSet moodi;
  if (NaytaLyhytNimiFormat) moodi.Include(rmShort);
  if (NaytaOpe) moodi.Include(rmOpt);
  if (NaytaHne) moodi.Include(rmHne);
  if (NaytaHlo) moodi.Include(rmHlo);
  if (NaytaMuuRes) moodi.Include(rmMuut);
  if (NaytaLk) moodi.Include(rmLk);
  if (NaytaJarjNro) moodi.Include(rmJarjNro);
  if (FNaytaTuntikaavio || (l->Naytettava() && l->Naytettava()->Tyyppi() == 11)) moodi.Include(rmJohtoNro);
  if (FOppKohtainenEtsittavaKurssi) moodi.Include(rmOppLkm);
  o->SetMoodi(moodi);
  o->SetMiniLukkariMode(FMiniLukkariMode);
  o->SetPaint3D(false);
  if (!FMiniLukkariMode) o->AddIkonit(FIkonitRaw);
  o->SetCanvas(FTmpBitMap->Canvas());
  o->SetLeft(X1 + x0);
  o->SetTop(yla);
  o->SetWidth(oikea - o->Left());
  o->SetHeight(ala - yla);
  o->SetOrigTop(origYla);
  o->SetOrigBottom(origAla);
  l->Sijoitukset.push_back(std::move(o));
}
