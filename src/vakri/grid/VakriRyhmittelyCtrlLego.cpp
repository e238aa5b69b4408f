#include "vakri/grid/VakriRyhmittelyCtrlLego.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "controls/CliGfxUtils.h"
#include "platform/ComCtrls.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/grid/VakriRyhmittelyCtrlRyh.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriListCache.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/views/VakriVarit.h"

namespace {

TPalkkiKetju* LegoKetju(TObject* Olio) { return dynamic_cast<TPalkkiKetju*>(Olio); }

TOppilas* LegoLuokanOppilas(TLuokka* Luokka, int I) {
  return static_cast<TOppilas*>(static_cast<TObject*>(Luokka->OppResurssit()->Items(I)));
}

bool LegoValintaVarit(TColor C) {
  return C == VakriVarit().clRyhValinta || C == VakriVarit().clRyhSijoittamatonValinta || C == VakriVarit().clRyhTuplaValinta || C == VakriVarit().clRyhPaallekkaisyys;
}

// The student of another school's chain: that school's resource of the same
// identifier.
TResurssi* LegoVastaavaResurssi(TPalkkiKetju* K, TOppilas* S) {
  if (!K->IsToisenKoulunKetju()) return S;
  TPalkki* o = K->OrigPalkki();
  TVakriKoulu* k = o ? o->Koulu() : nullptr;
  return k ? k->FindResurssi(S->Tunnistus(), 0) : nullptr;
}

bool LegoKurssiValinnoissa(TPalkki* P, TResurssi* R) {
  TRyhma* g = P->Ryhma();
  if (!g || g->IsMuutaTyota() || !g->Kurssi() || !R) return false;
  return g->Kurssi()->Valinnat()->IndexOf(R) >= 0;
}

}  // namespace

TLegoSarake::TLegoSarake() {
  FSortMuoto = srtText;
  FAllowSelect = true;
}

int TLegoSarake::OppilasLkm() const {
  const int n = FLuokka ? FLuokka->OppResurssit()->Count() : 0;
  return std::max(n, 1);
}

void TLegoSarake::SetWidth(int Value) {
  const int n = OppilasLkm();
  FLegoLeveys = std::max(Value / n, 6);
  TRyhSarake::SetWidth(n * FLegoLeveys + (FLeft == 0 ? 1 : 0));
}

void TLegoSarake::LaskeLeveys() { TRyhSarake::SetWidth(OppilasLkm() * FLegoLeveys + (FLeft == 0 ? 1 : 0)); }

TOppilas* TLegoSarake::EtsiOppilas(int X) const {
  if (!FLuokka || FLegoLeveys <= 0 || X < 0) return nullptr;
  const int i = X / FLegoLeveys;
  if (i >= FLuokka->OppResurssit()->Count()) return nullptr;
  return LegoLuokanOppilas(FLuokka, i);
}

void TLegoSarake::SetParent(TCustomRyhCtrl* Value) {
  TRyhSarake::SetParent(Value);
  FMenu = Value ? Value->MainMenu() : nullptr;
}

QString TLegoSarake::GetStrSisalto(TObject* Olio) {
  TPalkkiKetju* k = LegoKetju(Olio);
  if (!k) return {};
  TCustomRyhCtrl* johtaja = FParent ? FParent->LeaderCtrl() : nullptr;
  if (johtaja && johtaja->SortSarake() == this && k->OrigPalkki() &&
      k->OrigPalkki()->RyhmaExists(FLuokka, {}, thVakriUser))
    return {};
  return k->CachedLkCaption();
}

bool TLegoSarake::ValintaMoodi() const {
  return FParent && (FParent->Moodi() == ryhJaaKahteen || FParent->Moodi() == ryhMuutaValintoja);
}

TColor TLegoSarake::ValintaVari(TOppilas* S) {
  TCustomRyhCtrl* v = FParent->ApuLista().ValCtrl;
  if (!S || S->Tyyppi() != vakrityyppi::Oppilas || !v || v->Oliot()->IndexOf(S) < 0) return clWhite;
  const int k = v->OppilaanValinnat(S);
  if (v->ValitutOliot()->IndexOf(S) >= 0) return k == 1 ? VakriVarit().clRyhValinta : k > 1 ? VakriVarit().clRyhTuplaValinta : clWhite;
  if (k > 0) return VakriVarit().clRyhValittuOpp;
  auto* r = dynamic_cast<TRyhCtrl*>(FParent);
  TPalkki* tab = r ? r->LeaderCtrl()->AktiivinenTabPalkki() : nullptr;
  if (tab && LegoKurssiValinnoissa(tab, S)) return VakriVarit().clRyhSijoittamatonValinta;
  return clWhite;
}

TColor TLegoSarake::PaallekkaisyysVari(TOppilas* S, TResurssi* R, TColor C) {
  if (ValintaMoodi() || FParent->ValitutOliot()->Count() != 1) return C;
  TPalkkiKetju* valittu = LegoKetju(static_cast<TObject*>(FParent->ValitutOliot()->Items(0)));
  TPalkki* o = valittu ? valittu->OrigPalkki() : nullptr;
  if (!o) return C;
  if (valittu->IsVaraus() ? (R && o->ResurssiExists(R, true, thVakriUser))
                          : o->OppilaanRyhma(S, 0, thVakriUser) != nullptr)
    return VakriVarit().clRyhPaallekkaisyys;
  return C;
}

TColor TLegoSarake::SlotinVari(TPalkkiKetju* K, TOppilas* S, bool Valittu) {
  const TRyhVarit& v = FParent->Varit();
  const bool valintaRivi = ValintaMoodi() && FParent->ValitutOliot()->Count() == 1 &&
                           FParent->ValitutOliot()->Items(0) == static_cast<TObject*>(K);
  const bool useita = FParent->SarakeCount() > 1;
  const bool jarjLuokka = useita && FLuokka && static_cast<TRyhma*>(FLuokka) == FParent->IndexLuokka();
  TColor c = v.RyhTausta;
  if (Valittu) c = v.RyhValittuTausta;
  if (valintaRivi) c = VakriVarit().clRyhValittuOpp;
  TResurssi* r = LegoVastaavaResurssi(K, S);
  TPalkki* o = K->OrigPalkki();
  if (static_cast<TVakriBaseClass*>(S) == K->JarjKohde()) return VakriVarit().clRyhValittuOpp;
  if (r && K->IsVaraus()) {
    if (o && o->ResurssiExists(r, true, thVakriUser)) return PaallekkaisyysVari(S, r, VakriVarit().clRyhValinta);
    return jarjLuokka ? v.RyhValittuLuokkaTausta : c;
  }
  if (r && o && o->OppilasExists(r, true, thVakriUser, true)) {
    if (valintaRivi) return ValintaVari(S);
    TColor t = VakriVarit().clRyhValinta;
    if (!K->IsOpintojaksoTarjottimessa(true) && o->OppilaanRyhma(r, 1, thVakriUser)) t = VakriVarit().clRyhTuplaValinta;
    return PaallekkaisyysVari(S, r, t);
  }
  for (TPalkki* p = o; p; p = p->KetjuNext) {
    if (p->Ryhma()) {
      if (valintaRivi) return ValintaVari(S);
      if (r && LegoKurssiValinnoissa(p, r)) return VakriVarit().clRyhSijoittamatonValinta;
    }
    if (jarjLuokka) c = v.RyhValittuLuokkaTausta;
  }
  return c;
}

void TLegoSarake::PaivitaValimuisti() {
  TVakriKoulu* k = FLuokka ? FLuokka->Koulu() : nullptr;
  const uint64_t sukupolvi = k && k->ListCaches() ? k->ListCaches()->Sukupolvi() : 0;
  const int lkm = FLuokka ? FLuokka->OppResurssit()->Count() : 0;
  if (sukupolvi == FSukupolvi && FLuokka == FValimuistiLuokka && lkm == FValimuistiLkm) return;
  FSukupolvi = sukupolvi;
  FValimuistiLuokka = FLuokka;
  FValimuistiLkm = lkm;
  FPaikat.clear();
  FRyhmaBitit.clear();
  FKurssiBitit.clear();
  for (int i = 0; i < lkm; ++i) FPaikat.emplace(FLuokka->OppResurssit()->Items(i), i);
}

void TLegoSarake::Merkitse(TPaikkaBitit& Bitit, const void* Olio) const {
  const auto i = FPaikat.find(Olio);
  if (i != FPaikat.end()) Bitit[static_cast<size_t>(i->second) / 64] |= uint64_t(1) << (i->second % 64);
}

const TLegoSarake::TPaikkaBitit& TLegoSarake::RyhmanPaikat(TRyhma* Ryhma) {
  auto i = FRyhmaBitit.find(Ryhma);
  if (i != FRyhmaBitit.end()) return i->second;
  TPaikkaBitit b((static_cast<size_t>(FValimuistiLkm) + 63) / 64, 0);
  std::vector<TRyhma*> ryhmat{Ryhma};
  while (!ryhmat.empty()) {
    TRyhma* g = ryhmat.back();
    ryhmat.pop_back();
    for (int n = 0; n < g->OppResurssit()->Count(); ++n) Merkitse(b, g->OppResurssit()->Items(n));
    for (int n = 0; n < g->NimetytRyhmat()->Count(); ++n) ryhmat.push_back(VakriOlioAs<TRyhma>(g->NimetytRyhmat(), n));
  }
  return FRyhmaBitit.emplace(Ryhma, std::move(b)).first->second;
}

const TLegoSarake::TPaikkaBitit& TLegoSarake::KurssinPaikat(TKurssi* Kurssi) {
  auto i = FKurssiBitit.find(Kurssi);
  if (i != FKurssiBitit.end()) return i->second;
  TPaikkaBitit b((static_cast<size_t>(FValimuistiLkm) + 63) / 64, 0);
  for (int n = 0; n < Kurssi->Valinnat()->Count(); ++n) Merkitse(b, Kurssi->Valinnat()->Items(n));
  return FKurssiBitit.emplace(Kurssi, std::move(b)).first->second;
}

void TLegoSarake::PaintOlio(TObject* Olio) {
  TPalkkiKetju* k = LegoKetju(Olio);
  if (!k || !FParent) return;
  TCanvas* c = RiviCanvas();
  const int h = FParent->Rivikorkeus();
  c->Pen()->SetColor(clSilver);
  c->MoveTo(FLeft, h - 1);
  c->LineTo(FLeft + FWidth, h - 1);
  if (!FLuokka) return;
  const TRyhVarit& v = FParent->Varit();
  const bool valittu = FParent->ValitutOliot()->IndexOf(Olio) >= 0;
  const bool korostettu = FParent->KorostettuOlio() == Olio;
  const int x0 = std::max(FLeft - 1, 0);
  const int alku = FParent->ScrollPlus();
  const int loppu = alku + FParent->Width();
  const int n = FLuokka->OppResurssit()->Count();
  // The common rows (own school, no reservation, not the choice row, no
  // named or proposed groups) take their colours from slot bit sets: who
  // attends one bar of the chain, who attends two, who chose a course of it.
  TPalkki* o = k->OrigPalkki();
  const bool valintaRivi = ValintaMoodi() && FParent->ValitutOliot()->Count() == 1 &&
                           FParent->ValitutOliot()->Items(0) == Olio;
  bool nopea = o && !k->IsToisenKoulunKetju() && !k->IsVaraus() && !valintaRivi && o->Koulu() == FLuokka->Koulu();
  for (TPalkki* p = nopea ? o->FirstPalkki() : nullptr; p && nopea; p = p->KetjuNext) {
    TRyhma* g = p->Ryhma();
    if (p->IsVaraus() || (g && (g->NimetytRyhmat()->Count() > 0 || g->SpekulointiResurssit()->Count() > 0)))
      nopea = false;
  }
  TPaikkaBitit yksi, kaksi, valinnat;
  TColor tavallinen = valittu ? v.RyhValittuTausta : v.RyhTausta;
  bool opintojakso = false;
  if (nopea) {
    PaivitaValimuisti();
    const size_t sanat = (static_cast<size_t>(FValimuistiLkm) + 63) / 64;
    yksi.assign(sanat, 0);
    kaksi.assign(sanat, 0);
    valinnat.assign(sanat, 0);
    TPaikkaBitit palkin(sanat, 0);
    for (TPalkki* p = o->FirstPalkki(); p; p = p->KetjuNext) {
      TRyhma* g = p->Ryhma();
      if (TSafeTList* l = p->OppResurssit()) {
        std::fill(palkin.begin(), palkin.end(), 0);
        for (int j = 0; j < l->Count(); ++j) Merkitse(palkin, l->Items(j));
      } else if (g) {
        palkin = RyhmanPaikat(g);
      } else {
        continue;
      }
      for (size_t w = 0; w < sanat; ++w) {
        if (g) kaksi[w] |= yksi[w] & palkin[w];
        yksi[w] |= palkin[w];
      }
    }
    for (TPalkki* p = o; p; p = p->KetjuNext) {
      TRyhma* g = p->Ryhma();
      if (!g || g->IsMuutaTyota() || !g->Kurssi()) continue;
      const TPaikkaBitit& b = KurssinPaikat(g->Kurssi());
      for (size_t w = 0; w < sanat; ++w) valinnat[w] |= b[w];
    }
    if (FParent->SarakeCount() > 1 && static_cast<TRyhma*>(FLuokka) == FParent->IndexLuokka())
      tavallinen = v.RyhValittuLuokkaTausta;
    opintojakso = k->IsOpintojaksoTarjottimessa(true);
  }
  auto bitti = [](const TPaikkaBitit& B, int I) {
    const size_t w = static_cast<size_t>(I) / 64;
    return w < B.size() && ((B[w] >> (I % 64)) & 1) != 0;
  };
  // A row holds hundreds of slots, each a line and a box with a frame: on
  // a plain copy pen they go straight into the row's pixels (the pixels
  // the canvas calls give), which is many times faster than a fill each.
  TBitmap* kuva = FParent->TmpBitmap();
  const int korkeus = std::min(h - 1, kuva->Height());
  const bool suoraan = c->Pen()->Mode() == pmCopy && korkeus > 0;
  std::vector<uint32_t*> rivit;
  if (suoraan) {
    rivit.resize(static_cast<size_t>(korkeus));
    for (int y = 0; y < korkeus; ++y) rivit[static_cast<size_t>(y)] = reinterpret_cast<uint32_t*>(kuva->ScanLine(y));
  }
  const int leveys = kuva->Width();
  auto pikseli = [](TColor C) {
    const auto r = static_cast<uint32_t>(ColorToRGB(C));
    return 0xFF000000u | ((r & 0xFFu) << 16) | (r & 0xFF00u) | ((r >> 16) & 0xFFu);
  };
  // The few colours of a row, converted once.
  struct TMuunnos {
    TColor Vari = clNone;
    uint32_t Pikseli = 0;
  };
  TMuunnos edTayte, edKehys;
  auto muunna = [&pikseli](TMuunnos& M, TColor C) {
    if (M.Vari != C) M = {C, pikseli(C)};
    return M.Pikseli;
  };
  const uint32_t hopea = pikseli(clSilver);
  // Rows 0 .. h-2: the slot's line at x, its box from x+1 to x2-1, the
  // box's first and last row and, for a choice colour, its sides framed.
  const int viimeinen = std::min(h - 2, korkeus - 1);
  auto piirra = [&](int X, int X2, bool Laatikko, uint32_t Tayte, uint32_t Kehys, bool Kehykset) {
    const int a = std::max(X + 1, 0), b = std::min(X2 - 1, leveys - 1);
    const bool viiva = X >= 0 && X < leveys;
    for (int y = 0; y <= viimeinen; ++y) {
      uint32_t* r = rivit[static_cast<size_t>(y)];
      if (viiva) r[X] = hopea;
      if (!Laatikko || a > b) continue;
      const bool reuna = y == 0 || y == h - 2;
      std::fill(r + a, r + b + 1, reuna ? Kehys : Tayte);
      if (Kehykset && !reuna) {
        if (X + 1 >= a) r[X + 1] = Kehys;
        if (X2 - 1 <= b) r[X2 - 1] = Kehys;
      }
    }
  };
  for (int i = 0; i < n; ++i) {
    const int x = x0 + i * FLegoLeveys;
    const int x2 = x + FLegoLeveys;
    if (x2 < alku) continue;
    if (x > loppu) break;
    if (!suoraan) {
      c->Pen()->SetColor(clSilver);
      c->MoveTo(x, 0);
      c->LineTo(x, h - 1);
    }
    TOppilas* s = LegoLuokanOppilas(FLuokka, i);
    TColor vari;
    if (!nopea || static_cast<TVakriBaseClass*>(s) == k->JarjKohde())
      vari = SlotinVari(k, s, valittu);
    else if (bitti(yksi, i))
      vari = PaallekkaisyysVari(s, s, !opintojakso && bitti(kaksi, i) ? VakriVarit().clRyhTuplaValinta : VakriVarit().clRyhValinta);
    else if (bitti(valinnat, i))
      vari = VakriVarit().clRyhSijoittamatonValinta;
    else
      vari = tavallinen;
    const bool valinta = LegoValintaVarit(vari);
    if (valittu) {
      if (valinta || vari == VakriVarit().clRyhValittuOpp)
        vari = ScaleColor(vari, 87);
      else if (vari == v.RyhValittuLuokkaTausta)
        vari = ScaleColor(v.RyhValittuTausta, 93);
    }
    if (korostettu) vari = ScaleColor(vari, 93);
    if (vari == v.RyhTausta) {
      if (suoraan) piirra(x, x2, false, 0, 0, false);
      continue;
    }
    if (!suoraan) {
      c->Brush()->SetStyle(bsSolid);
      c->Brush()->SetColor(vari);
      c->FillRect(TRect(x + 1, 0, x2, h - 1));
      if (valinta) DrawFrameRect(c, x + 1, 0, x2 - 1, h - 2, vari);
      continue;
    }
    // A choice colour frames its box in its darker shade.
    const uint32_t tayte = muunna(edTayte, vari);
    piirra(x, x2, true, tayte, valinta ? muunna(edKehys, LightenColor(vari, -20)) : tayte, valinta);
  }
}

void TLegoSarake::HandleClick(int X, int) {
  auto* r = dynamic_cast<TRyhCtrl*>(FParent);
  if (!r) return;
  if (r->Moodi() == ryhNormaali && !r->IndexMuuResurssi()) r->SetIndexLuokka(FLuokka);
  TOppilas* s = EtsiOppilas(X - FLeft);
  if (!s) return;
  if (!r->SalliLegoClick()) {
    r->SetSalliLegoClick(true);
    return;
  }
  if (!ValintaMoodi()) return;
  TRyhCtrl* l = r->LeaderCtrl();
  TCustomRyhCtrl* v = l->ApuLista().ValCtrl;
  if (!v || l->CheckIfLukittu(-2) || v->Oliot()->IndexOf(s) < 0) return;
  TSafeTList uusi;
  for (int i = 0; i < v->ValitutOliot()->Count(); ++i) uusi.Add(v->ValitutOliot()->Items(i));
  if (uusi.IndexOf(s) >= 0)
    uusi.Remove(s);
  else
    uusi.Add(s);
  v->SetValitutOliot(&uusi);
  TTabControl* tab = l->ApuLista().KurCtrl;
  v->PaivitaValintalista(tab ? tab->TabIndex() : 0);
  l->PaintRivit(true);
}

QString TLegoSarake::HintText(TObject*) {
  if (!FParent || !FLuokka) return {};
  const int mx = FParent->MousePos().X;
  TOppilas* s = nullptr;
  for (int j = 0; j < FLuokka->OppResurssit()->Count(); ++j)
    if (FLeft + j * FLegoLeveys <= mx && mx < FLeft + (j + 1) * FLegoLeveys) s = LegoLuokanOppilas(FLuokka, j);
  if (!s) return {};
  QString hint = s->LongCaption();
  TPalkkiKetju* k = LegoKetju(FParent->KorostettuOlio());
  TPalkki* o = k ? k->OrigPalkki() : nullptr;
  if (!o) return hint;
  TResurssi* r = s;
  if (k->IsToisenKoulunKetju()) {
    r = LegoVastaavaResurssi(k, s);
    if (!r) return hint;
  }
  QString ryhmat;
  int lkm = 0;
  if (o->IsVaraus() && o->ResurssiExists(r, false, thVakriUser)) {
    ryhmat = o->SingleCaption();
    lkm = 1;
  } else {
    QStringList l;
    for (int i = 0;; ++i) {
      TRyhma* g = o->OppilaanRyhma(r, i, thVakriUser);
      if (!g) break;
      l << g->Caption();
    }
    lkm = static_cast<int>(l.size());
    if (l.isEmpty())
      for (TPalkki* p = o->FirstPalkki(); p; p = p->KetjuNext)
        if (LegoKurssiValinnoissa(p, r)) l << p->Ryhma()->Kurssi()->Caption();
    ryhmat = l.join(QLatin1Char('/'));
  }
  if (ryhmat.isEmpty()) return hint;
  QString nimi = QStringLiteral("clRyhTuplaValinta");
  if (lkm == 1 || (lkm > 1 && k->IsOpintojaksoTarjottimessa(true)))
    nimi = QStringLiteral("clRyhValinta");
  else if (lkm == 0)
    nimi = QStringLiteral("clRyhSijoittamatonValinta");
  return hint + QStringLiteral("\r\n") + FormatMarkup(QStringLiteral("<color=") + nimi + QStringLiteral("> </color>"), ryhmat);
}
