/*
 * Checks the placed bars of one school in two ways. TSijVirheetHaku compares bars that overlap on
 * a common date and writes a text line for a resource both hold, while TSijTyhjatResHaku gathers
 * chains for the placed bars of one period that still lack a resource of a given type. Both run
 * the base search first and stop with nothing found when there is no school. The functions at the
 * end request or look up these searches by their parameters.
 */
#include "vakri/engines/VakriHakijaSijVirheet.h"

#include <QString>
#include <QVariantList>
#include <algorithm>
#include <memory>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "platform/Format.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriListCache.h"
#include "vakri/server/VakriLog.h"

namespace {

// Ends a timed log section however the run ends.
class TSijVirheetAjanotto {
 public:
  TSijVirheetAjanotto(const QString& Nimi, const TVakriKoulu* Koulu)
      : FAjastin(TVakriLog::Timing(Nimi, Koulu, QString())) {}
  ~TSijVirheetAjanotto() { TVakriLog::EndTiming(FAjastin); }
  // A copy would end the same timer a second time.
  TSijVirheetAjanotto(const TSijVirheetAjanotto&) = delete;
  TSijVirheetAjanotto& operator=(const TSijVirheetAjanotto&) = delete;

 private:
  TLogTimer FAjastin;
};

}  // namespace

// --- TSijVirheetHaku --------------------------------------------------------

TSijVirheetHaku::TSijVirheetHaku() : FViestit(std::make_unique<TSafeStringList>()) {}

TSijVirheetHaku::~TSijVirheetHaku() { TSijVirheetHaku::Tyhjenna(); }

void TSijVirheetHaku::Tyhjenna() {
  TVakriHaku::Tyhjenna();
  FViestit->Clear();
}

// AResurssit must be in ascending index order, because membership is tested by binary search. B's
// resources are looked up there one at a time, and each hit adds a line, so a student who sits in
// two of the named groups is reported twice.
void TSijVirheetHaku::TarkistaPalkki(TPalkki* B, const std::vector<uint32_t>& AResurssit) {
  auto tarkista = [&](TVakriBaseClass* Res) {
    if (!Res || !std::binary_search(AResurssit.begin(), AResurssit.end(), Res->Idx())) return;
    QString rivi = Format(QStringLiteral("Päällekkäinen varaus: %s %s"), {B->SingleCaption(), Res->LongCaption()});
    if (B->Jakso()) rivi += QStringLiteral(" (") + B->Jakso()->Caption() + QStringLiteral(")");
    FViestit->Add(rivi);
  };
  // A bar without a group can still clash through its other resources below.
  if (const TRyhma* g = B->Ryhma()) {
    for (int i = 0; i < g->NimetytRyhmat()->Count(); ++i) {
      const auto* nimetty = VakriOlioAs<TRyhma>(g->NimetytRyhmat(), i);
      const int32_t n = nimetty->OppCount(false);
      for (int32_t k = 0; k < n; ++k) tarkista(nimetty->GetOppilas(k));
    }
    for (int i = 0; i < g->OppResurssit()->Count(); ++i) tarkista(VakriOlio(g->OppResurssit()->Items(i)));
  }
  for (int i = 0; i < B->MuutResurssit()->Count(); ++i) tarkista(VakriOlio(B->MuutResurssit()->Items(i)));
}

void TSijVirheetHaku::Hae() {
  TVakriHaku::Hae();
  TVakriKoulu* koulu = Koulu();
  if (!koulu) return;
  TSijVirheetAjanotto ajanotto(QStringLiteral("TSijVirheetHaku.Hae"), koulu);

  // The sort keys and the chain's first bar are read once per bar, so sorting and pairing work on
  // plain values.
  struct TSijoitettu {
    TPalkki* Palkki;
    TPalkki* Paa;
    int Sarake;
    int32_t Alkaa;
    int32_t Loppuu;
  };
  std::vector<TSijoitettu> lista;
  for (int i = 0; i < koulu->Palkit()->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(koulu->Palkit(), i);
    if (p->IsSijoitus())
      lista.push_back({p, p->FirstPalkki(), ViikonpaivaToIndex(p->Paiva()), p->SijoitusAlkaa(), p->SijoitusLoppuu()});
  }
  // Both breaks in the pair loop depend on this order: a column's bars lie together, and within it
  // the starts never decrease.
  std::stable_sort(lista.begin(), lista.end(), [](const TSijoitettu& a, const TSijoitettu& b) {
    if (a.Sarake != b.Sarake) return a.Sarake < b.Sarake;
    if (a.Alkaa != b.Alkaa) return a.Alkaa < b.Alkaa;
    return a.Loppuu < b.Loppuu;
  });

  // The inner loop starts after A, so a pair is met once and the message names the bar that sorts
  // later.
  for (size_t a = 0; a < lista.size(); ++a) {
    TPalkki* pa = lista[a].Palkki;
    // Without dates A meets nobody.
    if (pa->Paivat.empty()) continue;
    TPalkki* paaA = lista[a].Paa;
    // A's own resources by index, built at the first candidate with a
    // common date.
    std::vector<uint32_t> resurssit;
    bool resurssitHaettu = false;
    for (size_t b = a + 1; b < lista.size(); ++b) {
      // Later columns cannot share A's day.
      if (lista[b].Sarake != lista[a].Sarake) break;
      TPalkki* pb = lista[b].Palkki;
      // Bars with the same first bar belong to one chain and are not compared with each other.
      if (lista[b].Paa == paaA) continue;
      // B starts no earlier than A, so its start alone settles the overlap. With A at 480-540, a B
      // starting at 530 overlaps, but one at 540 only touches, and every later bar in the column
      // starts at 540 or after.
      if (lista[b].Alkaa >= lista[a].Loppuu) break;
      // The same weekday and time is no clash if the bars run on different dates.
      if (!PvmArraysIntersect(pa->Paivat, pb->Paivat)) continue;
      // A flag is used because an empty resource list is also a valid answer and must not be
      // fetched again.
      if (!resurssitHaettu) {
        resurssitHaettu = true;
        // Inside this block lista is A's resource list and hides the outer vector of placements.
        // Its order is kept as delivered, and TarkistaPalkki relies on it being by index.
        const std::unique_ptr<TSafeTList> lista = pa->PalkinKaikkiResurssitByIdx(true);
        resurssit.reserve(static_cast<size_t>(lista->Count()));
        for (int i = 0; i < lista->Count(); ++i) resurssit.push_back(OlioIdx(VakriOlio(lista->Items(i))));
      }
      TarkistaPalkki(pb, resurssit);
    }
  }
}

// --- TSijTyhjatResHaku ------------------------------------------------------

TSijTyhjatResHaku::~TSijTyhjatResHaku() { TSijTyhjatResHaku::Tyhjenna(); }

// The result list holds raw pointers to chains made in Hae, so they are deleted here, as the type
// they were added as, before the base class does its own clearing.
void TSijTyhjatResHaku::Tyhjenna() {
  TSafeTList* t = Tulokset();
  for (int i = t->Count() - 1; i >= 0; --i) delete static_cast<TTyhjatResPalkkiKetju*>(t->Items(i));
  TVakriHaku::Tyhjenna();
}

void TSijTyhjatResHaku::Hae() {
  TVakriHaku::Hae();
  TVakriKoulu* koulu = Koulu();
  if (!koulu) return;
  auto* jakso = dynamic_cast<TJakso*>(koulu->FindOlio(FJaksoIdx, vakrityyppi::Jakso));
  if (!jakso) return;
  TSijVirheetAjanotto ajanotto(QStringLiteral("TSijTyhjatResHaku.Hae"), koulu);

  // The period's bars are remembered between runs until the next change.
  // The whole list is collected and marked ready before any bar is judged,
  // so a failing judgement cannot leave a half-collected list behind.
  TVakriListCache* c = koulu->ListCaches()->Cache(
      TVakriCacheParams::Init(QStringLiteral("TSijTyhjatResHaku.Hae"), QVariantList{FJaksoIdx}), ctNormal);
  // The cache key holds the period but not the resource type, so searches for different types
  // share this list. A test that depends on FOlioTyyppi belongs in the second loop, not in the
  // filter.
  std::vector<TPalkki*> palkit;
  {
    // Read before the loop, since it decides both whether the bars need testing and whether this
    // run has to mark the cache ready when the block ends.
    const bool valmis = c->IsReady();
    struct TValmiiksi {
      TVakriListCache* Cache;
      bool Valmis;
      ~TValmiiksi() {
        if (!Valmis) Cache->Ready();
      }
    } valmiiksi{c, valmis};
    TSafeTList* ehdokkaat = c->Items(koulu->Palkit());
    for (int i = 0; i < ehdokkaat->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(ehdokkaat, i);
      // Only the first bar of a chain qualifies, which gives one result per chain at most. A ready
      // list has passed these tests already.
      const bool kay = valmis || (!p->KetjuPrev && p->IsSijoitus() && !p->IsVaraus() && p->Jakso() == jakso);
      // While collecting, rejected bars are handed to the cache too, together with their verdict.
      if (!valmis && !c->Filter(VakriItem(p), kay)) continue;
      palkit.push_back(p);
    }
  }

  for (TPalkki* b : palkit) {
    // A virtual placement is judged by the bar it links to, but the chain below is built from the
    // placement itself.
    TPalkki* x = b->IsVirtSijoitus() ? b->VirtualLink : b;
    if (!x->ResurssiTayttamatta(static_cast<uint8_t>(FOlioTyyppi), nullptr)) continue;
    auto ketju = std::make_unique<TTyhjatResPalkkiKetju>();
    ketju->SetJakso(jakso);
    ketju->SetTyhjaResTyyppi(static_cast<uint32_t>(FOlioTyyppi));
    ketju->AddPalkki(b);
    Tulokset()->Add(ketju.release());
  }
}

// --- requests ---------------------------------------------------------------

TSijVirheetHaku* TVakriHakija::AddSijVirheetHaku(TObject* Caller, TVakriKoulu* Koulu) {
  // This search has no parameters of its own, so any one of its type matches and there is nothing
  // to set.
  return Pyyda<TSijVirheetHaku>(
      Caller, Koulu, QStringLiteral("AddSijVirheetHaku"), QStringLiteral("FindSijVirheetHaku"),
      [](const TSijVirheetHaku&) { return true; }, [](TSijVirheetHaku&) {});
}

TSijVirheetHaku* TVakriHakija::FindSijVirheetHaku(TVakriKoulu* Koulu) {
  return Etsi<TSijVirheetHaku>(Koulu, QStringLiteral("FindSijVirheetHaku"), [](const TSijVirheetHaku&) { return true; });
}

TSijTyhjatResHaku* TVakriHakija::AddSijoitusIlmanResHaku(TObject* Caller, TVakriKoulu* Koulu, int32_t OlioTyyppi,
                                                         uint32_t JaksoIdx) {
  return Pyyda<TSijTyhjatResHaku>(
      Caller, Koulu, QStringLiteral("AddSijoitusIlmanResHaku"), QStringLiteral("FindSijoitusIlmanResHaku"),
      [&](const TSijTyhjatResHaku& q) { return q.OlioTyyppi() == OlioTyyppi && q.JaksoIdx() == JaksoIdx; },
      [&](TSijTyhjatResHaku& q) {
        // Every field compared in the match above must be set here, or a later request with the
        // same values would not recognise this search.
        q.SetOlioTyyppi(OlioTyyppi);
        q.SetJaksoIdx(JaksoIdx);
      });
}

TSijTyhjatResHaku* TVakriHakija::FindSijoitusIlmanResHaku(TVakriKoulu* Koulu, int32_t OlioTyyppi,
                                                          uint32_t JaksoIdx) {
  // The same two fields are compared as in AddSijoitusIlmanResHaku; the two tests have to change
  // together.
  return Etsi<TSijTyhjatResHaku>(Koulu, QStringLiteral("FindSijoitusIlmanResHaku"), [&](const TSijTyhjatResHaku& q) {
    return q.OlioTyyppi() == OlioTyyppi && q.JaksoIdx() == JaksoIdx;
  });
}
