/*
 * Turns the tray bars of a period into sorted weekday entries and tells which of them meet a grid
 * lesson. Hae picks the bars through the school's list cache, then makes one entry for a placed
 * chain or one for each position lesson of an unplaced bar. TuntikaavioTunnit walks those entries,
 * and TuntikaavioTunnitString builds its text on that walk. The comparator has to be set before
 * the first entry is added, because both the sorted insertion and the early end of the walk depend
 * on it.
 */
#include "vakri/engines/VakriHakijaTuntikaavio.h"

#include <QStringList>
#include <QVariantList>
#include <algorithm>

#include "Utils/SafeStringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriListCache.h"
#include "vakri/server/VakriLog.h"

namespace {

// Closes the timed section, also when the run raises.
class TTuntikaavioAjo {
 public:
  explicit TTuntikaavioAjo(const TVakriKoulu* Koulu)
      : FAjastin(TVakriLog::Timing(QStringLiteral("TTuntikaavioHaku.Hae"), Koulu, {})) {}
  ~TTuntikaavioAjo() { TVakriLog::EndTiming(FAjastin); }
  TTuntikaavioAjo(const TTuntikaavioAjo&) = delete;
  TTuntikaavioAjo& operator=(const TTuntikaavioAjo&) = delete;

 private:
  TLogTimer FAjastin;
};

TTuntikaavioTunti* tuntikaavioTunti(const TSafeTList* Lista, int Index) {
  return static_cast<TTuntikaavioTunti*>(Lista->Items(Index));
}

}  // namespace

// Qualified, since the base destructor can no longer reach this override and the entries would
// leak.
TTuntikaavioHaku::~TTuntikaavioHaku() { TTuntikaavioHaku::Tyhjenna(); }

void TTuntikaavioHaku::Tyhjenna() {
  for (int i = Tulokset()->Count() - 1; i >= 0; --i) delete tuntikaavioTunti(Tulokset(), i);
  TVakriHaku::Tyhjenna();
}

void TTuntikaavioHaku::LisaaTunti(int32_t Paiva, int32_t Alkaa, int32_t Loppuu, const QString& JohtoNumero,
                                  uint32_t OrigPalkkiIdx, uint32_t PositioIdx) {
  auto* t = new TTuntikaavioTunti();
  t->Paiva = Paiva;
  t->Alkaa = Alkaa;
  t->Loppuu = Loppuu;
  t->JohtoNumero = JohtoNumero;
  t->OrigPalkkiIdx = OrigPalkkiIdx;
  t->PositioIdx = PositioIdx;
  Tulokset()->SortAdd(t);
}

// Adds one entry for each lesson of Y's rotating-lesson position, and none when Y has no position.
// The entry carries the position's name and index, so that a selected bar can also be recognised
// through another bar in the same position.
void TTuntikaavioHaku::LisaaPositionTunnit(TPalkki* Y, TPalkki* R) {
  // A tray bar placed through its tray placements shows only those.
  if (R->TarjSijoituksetCount() > 0) return;
  TKiertoTuntiPositio* positio = Y->KiertoTuntiPositio();
  if (!positio) return;
  for (int32_t i = 0; i < positio->Count(); ++i) {
    TKiertoTuntiPositioTunti* l = positio->GetTunti(i);
    if (!l) continue;
    LisaaTunti(l->Paiva(), l->Alkaa(), l->Loppuu(), positio->Nimi(), OlioIdx(Y), OlioIdx(positio));
  }
}

void TTuntikaavioHaku::Hae() {
  TVakriHaku::Hae();
  TVakriKoulu* koulu = Koulu();
  if (!koulu) return;
  Tulokset()->SetOnSortCompare(koulu->SortCompare(&TVakriKoulu::CompareTuntikaavioTunnit));
  auto* jakso = static_cast<TJakso*>(koulu->FindOlio(FJaksoIdx, vakrityyppi::Jakso));
  // Index 0 leaves jakso null and goes on, and the filter below then takes the bars that have no
  // period. An index that finds nothing ends the run with an empty result.
  if (FJaksoIdx != 0 && !jakso) return;
  auto* tarjotin = static_cast<TTarjotin*>(koulu->FindOlio(FTarjIdx, vakrityyppi::Tarjotin));
  if (tarjotin && tarjotin->Jakso() != jakso) return;

  // The key holds both values the filter depends on. A further condition in lapaisee has to enter
  // the key too, or requests with different answers would share one cached list.
  const QByteArray avain = TVakriCacheParams::Init(QStringLiteral("TTuntikaavioHaku.Hae"),
                                                   QVariantList{QVariant(FJaksoIdx), QVariant(FTarjIdx)});
  TVakriListCache* cache = koulu->ListCaches()->Cache(avain, ctNormal);
  TTuntikaavioAjo ajo(koulu);

  auto lapaisee = [&](TPalkki* B) {
    // Only chain heads pass, so a chain is handled once; its other bars are reached through
    // KetjuNext.
    if (B->KetjuPrev || B->Tyyppi() == vakrityyppi::Varaus) return false;
    // Placed: only a virtual placement of a tray bar; unplaced: a tray bar.
    // A tray bar placed as itself (one moved into the tray when placed)
    // gives no entry.
    TPalkki* x = B->IsSijoitus() ? B->VirtualLink : (B->IsTarjottimessa() ? B : nullptr);
    if (!x || x->Jakso() != jakso) return false;
    return !tarjotin || x->FirstPalkki()->Tarjotin() == tarjotin;
  };

  // The whole list is collected and only then marked ready, before any entry
  // is made; a collection that an exception broke stays unready, and the
  // school never hands out an unready cache again.
  if (!cache->IsReady()) {
    TSafeTList* kaikki = koulu->Palkit();
    for (int i = 0; i < kaikki->Count(); ++i) {
      TPalkki* b = VakriOlioAs<TPalkki>(kaikki, i);
      cache->Filter(VakriItem(b), lapaisee(b));
    }
    cache->Ready();
  }
  TSafeTList* palkit = cache->Items(nullptr);
  for (int i = 0; i < palkit->Count(); ++i) {
    TPalkki* b = VakriOlioAs<TPalkki>(palkit, i);
    TPalkki* r = b->FirstTarjotinPalkinPalkki();
    if (!r) continue;
    if (b->IsSijoitus()) {
      // The start values lose to any real time, so the first bar replaces both. A chain with bars
      // at 480-525 and 540-585 becomes one entry 480-585, the gap included.
      int32_t alkaa = 100000;
      int32_t loppuu = 0;
      for (TPalkki* p = b; p; p = p->KetjuNext) {
        alkaa = std::min(alkaa, p->SijoitusAlkaa());
        loppuu = std::max(loppuu, p->SijoitusLoppuu());
      }
      // Position index 0 marks an entry that comes from a placement; TuntikaavioTunnitString does
      // not match a position on 0.
      LisaaTunti(b->Paiva(), alkaa, loppuu, r->JohtoNumero(), OlioIdx(r), 0);
    } else if (r->Tarjotin() && r->Tarjotin()->OpintojaksoTarjotin()) {
      // In such a tray each bar of the chain is asked for its own position; in other trays only
      // the head is.
      for (TPalkki* y = b; y; y = y->KetjuNext) LisaaPositionTunnit(y, r);
    } else {
      LisaaPositionTunnit(b, r);
    }
  }
}

std::unique_ptr<TSafeTList> TTuntikaavioHaku::TuntikaavioTunnit(const TSijGridTunti* Tunti, int32_t Paiva,
                                                                bool PalautaPalkit) const {
  auto lista = std::make_unique<TSafeTList>();
  if (!Tunti) return lista;
  const int32_t s = Tunti->Alkaa();
  const int32_t e = Tunti->Loppuu();
  // The walk ends at the first entry whose day comes after Paiva in the
  // list's own order (the school's first weekday decides it).
  TTuntikaavioTunti raja;
  // A limit entry on the asked day with a time of 1048576, later than any lesson, so entries of
  // that day sort before it. If the order runs 2, 3, 4 and day 3 is asked for, an entry of day 2
  // compares below the limit and is passed over, while one of day 4 compares above it and ends the
  // walk.
  raja.Paiva = Paiva;
  raja.Alkaa = raja.Loppuu = 1 << 20;
  const TSafeTListSortCompare& jarjestys = Tulokset()->OnSortCompare();
  for (int i = 0; i < Tulokset()->Count(); ++i) {
    TTuntikaavioTunti* t = tuntikaavioTunti(Tulokset(), i);
    if (t->Paiva != Paiva) {
      if (jarjestys && jarjestys(t, &raja) > 0) break;
      continue;
    }
    // True when the two spans share time; touching ends do not count. For a lesson 600-645, an
    // entry 590-610 passes by the first test, 630-700 by the second and 610-630 by the third,
    // while an entry ending at 600 fails all three.
    const bool osuu = (s >= t->Alkaa && s < t->Loppuu) || (t->Loppuu >= e && t->Alkaa < e) ||
                      (t->Alkaa >= s && t->Loppuu <= e);
    if (!osuu) continue;
    if (!PalautaPalkit) {
      lista->Add(t);
    } else if (Koulu()) {
      // Entries keep an index and not a pointer, so a bar that can no longer be found is left out.
      if (TPalkki* p = Koulu()->FindPalkki(t->OrigPalkkiIdx)) lista->Add(VakriItem(p));
    }
  }
  return lista;
}

bool TTuntikaavioHaku::TuntikaavioTunnitString(QString& Vastaus, const TSijGridTunti* Tunti, int32_t Paiva,
                                               uint32_t SelectedIdx) const {
  Vastaus.clear();
  TPalkki* valittu = Koulu() ? Koulu()->FindPalkki(SelectedIdx) : nullptr;
  if (valittu && valittu->FirstPalkki()->TarjSijoituksetCount() > 0) {
    // A tray bar placed through its tray placements is selected as a whole.
    SelectedIdx = OlioIdx(valittu->FirstPalkki());
    valittu = nullptr;
  }
  // Stays 0 when nothing is selected or when the selection was widened to a whole tray bar above;
  // the match then goes by bar index alone.
  const uint32_t positioIdx = valittu ? OlioIdx(valittu->KiertoTuntiPositio()) : 0;
  QStringList nimet;
  bool loytyi = false;
  std::unique_ptr<TSafeTList> tunnit = TuntikaavioTunnit(Tunti, Paiva, false);
  for (int i = 0; i < tunnit->Count(); ++i) {
    const TTuntikaavioTunti* t = tuntikaavioTunti(tunnit.get(), i);
    // Keeps the first occurrence, so the names follow the order of the entries without repeats.
    if (!nimet.contains(t->JohtoNumero)) nimet << t->JohtoNumero;
    // The tests against 0 keep an empty selection from matching, and keep placed entries, whose
    // position index is 0, from matching each other.
    if ((SelectedIdx != 0 && t->OrigPalkkiIdx == SelectedIdx) || (positioIdx != 0 && t->PositioIdx == positioIdx))
      loytyi = true;
  }
  Vastaus = nimet.join(QStringLiteral(", "));
  return loytyi;
}

TTuntikaavioHaku* TVakriHakija::AddTuntikaavioHaku(TObject* Caller, TVakriKoulu* Koulu, uint32_t JaksoIdx,
                                                   uint32_t TarjIdx) {
  return Pyyda<TTuntikaavioHaku>(
      Caller, Koulu, QStringLiteral("AddTuntikaavioHaku"), QStringLiteral("FindTuntikaavioHaku"),
      [&](const TTuntikaavioHaku& h) { return h.JaksoIdx() == JaksoIdx && h.TarjIdx() == TarjIdx; },
      [&](TTuntikaavioHaku& h) {
        h.SetJaksoIdx(JaksoIdx);
        h.SetTarjIdx(TarjIdx);
      });
}

TTuntikaavioHaku* TVakriHakija::FindTuntikaavioHaku(TVakriKoulu* Koulu, uint32_t JaksoIdx, uint32_t TarjIdx) {
  return Etsi<TTuntikaavioHaku>(Koulu, QStringLiteral("FindTuntikaavioHaku"), [&](const TTuntikaavioHaku& h) {
    return h.JaksoIdx() == JaksoIdx && h.TarjIdx() == TarjIdx;
  });
}
