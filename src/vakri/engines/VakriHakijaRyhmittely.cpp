/*
 * Builds the results of three shared queries and defines the TVakriHakija requests that hand them
 * out. A request carries a test that recognises an equal query and a setter that fills in the
 * request's values; Hae then does the search. The first two queries turn bars from
 * GetRyhmiteltavat or from the trays into chains, which the result list holds as plain pointers,
 * so Tyhjenna has to delete them by hand. The third lets an engine run on the school and keeps
 * only a copy of its report lines.
 */
#include "vakri/engines/VakriHakijaRyhmittely.h"

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/engines/VakriHakija.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/engines/VakriRyhmittelyKone.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriLog.h"

namespace {

// Ends a timed log section however the run ends.
class TRyhmittelyAjanotto {
 public:
  // The section starts when the object is constructed, so where it is declared decides what gets
  // timed: work done above the declaration is left out.
  TRyhmittelyAjanotto(const QString& Nimi, const TVakriKoulu* Koulu)
      : FAjastin(TVakriLog::Timing(Nimi, Koulu, QString())) {}
  ~TRyhmittelyAjanotto() { TVakriLog::EndTiming(FAjastin); }
  // A copy would end the same timer a second time in its destructor.
  TRyhmittelyAjanotto(const TRyhmittelyAjanotto&) = delete;
  TRyhmittelyAjanotto& operator=(const TRyhmittelyAjanotto&) = delete;

 private:
  TLogTimer FAjastin;
};

// Frees owned chains from the last to the first.
void RyhmittelyVapautaKetjut(TSafeTList* Tulokset) {
  for (int i = Tulokset->Count() - 1; i >= 0; --i) delete static_cast<TPalkkiKetju*>(Tulokset->Items(i));
  Tulokset->Clear();
}

// The school's objects of a byte string of indices; nil for an empty one.
std::unique_ptr<TSafeTList> RyhmittelyOliot(const TVakriKoulu* Koulu, const QByteArray& IdxBuf, int32_t Tyyppi) {
  // Callers have to expect null as well as a list: the searches pass it on as it is, and the tray
  // query takes it to mean that no trays were given.
  if (IdxBuf.isEmpty() || !Koulu) return nullptr;
  return std::unique_ptr<TSafeTList>(Koulu->FindOliot(IdxBuf, Tyyppi));
}

// Puts chains added unsorted in the order adding each by SortAdd would
// give. With unique keys that is the plain order of the keys, found without
// the list's comparison and the inserts in the middle; equal keys take the
// SortAdd route so that their order stays as it was.
void RyhmittelyJarjestaKetjut(TSafeTList* Tulokset) {
  std::vector<std::pair<uint32_t, void*>> avaimet;
  avaimet.reserve(static_cast<size_t>(Tulokset->Count()));
  for (int i = 0; i < Tulokset->Count(); ++i) {
    void* k = Tulokset->Items(i);
    // The key is the index of the chain's SijPalkki, so the chains must have all their bars before
    // they are ordered.
    avaimet.emplace_back(OlioIdx(static_cast<TPalkkiKetju*>(k)->SijPalkki()), k);
  }
  std::stable_sort(avaimet.begin(), avaimet.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Equal keys are neighbours after the sort, so one pass finds them: 3, 5, 9 has none, while 3,
  // 5, 5 sends the whole list down the SortAdd route.
  const bool ainutkertaiset =
      std::adjacent_find(avaimet.begin(), avaimet.end(),
                         [](const auto& a, const auto& b) { return a.first == b.first; }) == avaimet.end();
  if (ainutkertaiset) {
    // Overwriting the slots in place loses no chain, because the vector already holds every
    // pointer.
    for (size_t i = 0; i < avaimet.size(); ++i) Tulokset->SetItems(static_cast<int>(i), avaimet[i].second);
    return;
  }
  std::vector<void*> lisatyt;
  lisatyt.reserve(static_cast<size_t>(Tulokset->Count()));
  // Read from the list and not from the sorted vector: SortAdd must meet the chains in the order
  // they were first added, or chains with equal keys could change places.
  for (int i = 0; i < Tulokset->Count(); ++i) lisatyt.push_back(Tulokset->Items(i));
  Tulokset->Clear();
  for (void* k : lisatyt) Tulokset->SortAdd(k);
}

// One of the two chain builders of the bars-to-group run: its last chain
// and that chain's bar checksum.
struct TRyhmittelyRakentaja {
  // Not owned here. The result list owns the chain, and the pointer holds because nothing is
  // deleted from that list while the chains are being built.
  TPalkkiKetju* Ketju = nullptr;
  uint32_t Crc = 0;
};

}  // namespace

// --- TRyhmiteltavatHaku -----------------------------------------------------

TRyhmiteltavatHaku::TRyhmiteltavatHaku() : FJaksot(std::make_unique<TSafeTList>()) {}

// The chains have to go here, while the base part with its result list still exists; the base
// destructor could no longer reach this class's Tyhjenna.
TRyhmiteltavatHaku::~TRyhmiteltavatHaku() {
  TRyhmiteltavatHaku::Tyhjenna();
  FJaksot.reset();
}

// Chains are deleted first, while the list still names them, and the base part is emptied after
// that.
void TRyhmiteltavatHaku::Tyhjenna() {
  RyhmittelyVapautaKetjut(Tulokset());
  TVakriHaku::Tyhjenna();
}

// Asks for the same search in another school: the objects are replaced by that school's resources,
// while the period indices and the five flags go along unchanged. Returns null when there is no
// school to search or no Hakija to ask.
TVakriHaku* TRyhmiteltavatHaku::LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) {
  if (!Resurssit || !Resurssit->Koulu || !Hakija()) return nullptr;
  return Hakija()->AddRyhmiteltavatHaku(this, Resurssit->Koulu, OlioListaIdxBuf(Resurssit->Resurssit.get()),
                                        FJJarjIdx, FJaksoIdx, FMyosSijoitukset, FMyosMuutTyot, FMyosVaraukset,
                                        FMyosMuutJJarj, FMyosMuutKoulut);
}

// Fills FJaksot in one of three ways. With both indices 0 it gets all periods of the active school
// and a null entry; with a period that is found, that period alone; otherwise the periods of the
// period system, if found, and a null entry. The null entry stands for bars without a period. The
// lookups use the Hakija's school and not the query's own, which may be another school.
void TRyhmiteltavatHaku::AsetaJaksot() {
  const TVakriKoulu* aktiivinen = Hakija() ? Hakija()->Koulu() : nullptr;
  if (FJJarjIdx == 0 && FJaksoIdx == 0) {
    FJaksot->Clear();
    if (aktiivinen) FJaksot->CopyFrom(*aktiivinen->Jaksot());
    FJaksot->Add(nullptr);
    return;
  }
  FJakso = aktiivinen ? dynamic_cast<TJakso*>(aktiivinen->FindOlio(FJaksoIdx, vakrityyppi::Jakso)) : nullptr;
  FJJarj = aktiivinen ? dynamic_cast<TJaksoJarj*>(aktiivinen->FindOlio(FJJarjIdx, vakrityyppi::JaksoJarj)) : nullptr;
  FJaksot->Clear();
  if (FJakso) {
    FJaksot->Add(VakriItem(FJakso));
    return;
  }
  // If neither index leads to an object, the list ends up with the null entry alone.
  if (FJJarj) FJaksot->CopyFrom(*FJJarj->Jaksot());
  FJaksot->Add(nullptr);
}

// Collects the bars, joins equal neighbours into chains and orders the chains last. AsetaJaksot
// must run before the search, since it fills FJaksot and also sets FJJarj, by which the loop tells
// own bars from the others.
void TRyhmiteltavatHaku::Hae() {
  TVakriHaku::Hae();
  TVakriKoulu* koulu = Koulu();
  if (!koulu) return;
  TRyhmittelyAjanotto ajanotto(QStringLiteral("TRyhmiteltavatHaku.Hae"), koulu);
  AsetaJaksot();
  std::unique_ptr<TSafeTList> kohteet = RyhmittelyOliot(koulu, FKohteetIdxBuf, 0);
  FPalkit = std::make_unique<TSafeTList>();
  // The bar list lives only for this run, also when the run fails.
  struct TPalkitPois {
    std::unique_ptr<TSafeTList>& Lista;
    ~TPalkitPois() { Lista.reset(); }
  } palkitPois{FPalkit};
  koulu->GetRyhmiteltavat(kohteet.get(), FJaksot.get(), FPalkit.get(), FMyosSijoitukset, FMyosMuutTyot,
                          FMyosVaraukset, FMyosMuutJJarj, FMyosMuutKoulut, TRyhmaHakuParams{}, 0);

  const bool toisenKoulun = ToisenKoulunHaku();
  // Two builders, so that a bar of one kind between two equal bars of the other kind does not cut
  // their chain.
  TRyhmittelyRakentaja oma, muu;
  auto lisaa = [&](TRyhmittelyRakentaja& Rakentaja, TPalkki* B, bool Muu) {
    // Only the builder's latest chain is tried, so equal bars join only when they follow each
    // other. Checksums A, A, B, A give three chains: the last A meets B's chain and starts a new
    // one. A bar that AddPalkkiAllowDupe refuses starts a new chain too.
    if (Rakentaja.Ketju && Rakentaja.Crc == B->Crc() && Rakentaja.Ketju->AddPalkkiAllowDupe(B, false)) return;
    auto ketju = std::make_unique<TPalkkiKetju>();
    ketju->AddPalkki(B);
    if (Muu) ketju->AddToisenKoulunKohteet(kohteet.get());
    Rakentaja.Ketju = ketju.get();
    Rakentaja.Crc = B->Crc();
    // Owned by the results at once; put in order after the loop.
    Tulokset()->Add(ketju.release());
  };
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* b = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    // A reservation is shown only if it counts in LasketaanLaajuuksiin.
    if (b->IsVaraus() && !b->LasketaanLaajuuksiin(nullptr)) continue;
    // In the query's own school a bar without a period, or with one of the system FJJarj, goes to
    // the own chains. What is left there always has a period, so the Vvt test below decides only
    // for another school's bars: one with neither a period nor a positive Vvt is dropped.
    if (!toisenKoulun && (!b->Jakso() || b->Jakso()->JaksoJarj() == FJJarj))
      lisaa(oma, b, false);
    else if (b->Jakso() || MurtoIsPositive(b->Vvt()))
      lisaa(muu, b, true);
  }
  RyhmittelyJarjestaKetjut(Tulokset());
}

// --- TTarjotinHaku ----------------------------------------------------------

TTarjotinHaku::~TTarjotinHaku() { TTarjotinHaku::Tyhjenna(); }

void TTarjotinHaku::Tyhjenna() {
  RyhmittelyVapautaKetjut(Tulokset());
  TVakriHaku::Tyhjenna();
}

// Builds chains of one bar each: first the bars of the given trays in a common order, then, unless
// only tray bars were asked for, the other bars found in the trays' periods.
void TTarjotinHaku::Hae() {
  TVakriHaku::Hae();
  TVakriKoulu* koulu = Koulu();
  if (!koulu) return;
  TSafeTList jaksot;
  std::unique_ptr<TSafeTList> kohteet = RyhmittelyOliot(koulu, FKohteetIdxBuf, 0);
  std::unique_ptr<TSafeTList> tarjottimet = RyhmittelyOliot(koulu, FTarjottimetBuf, vakrityyppi::Tarjotin);
  TRyhmittelyAjanotto ajanotto(QStringLiteral("TTarjotinHaku.Hae"), koulu);

  if (tarjottimet) {
    TSafeTList tarjotinPalkit;
    // Set before the first SortAdd, so that bars of different trays are merged into one order and
    // do not come out tray by tray.
    tarjotinPalkit.SetOnSortCompare(koulu->SortCompare(&TVakriKoulu::ComparePalkkiJaksoTuntimaaraTarjotinCaption));
    for (int i = 0; i < tarjottimet->Count(); ++i) {
      auto* t = VakriOlioAs<TTarjotin>(tarjottimet.get(), i);
      // The periods gathered here also limit the second search below; without trays that search
      // gets an empty period list.
      jaksot.Add(VakriItem(t->Jakso()));
      std::unique_ptr<TSafeTList> omat = t->GetTarjotinPalkit();
      // Only the item pointers are carried over, so the tray's own list may go at the end of the
      // round.
      for (int j = 0; j < omat->Count(); ++j) tarjotinPalkit.SortAdd(omat->Items(j));
    }
    for (int i = 0; i < tarjotinPalkit.Count(); ++i) {
      auto ketju = std::make_unique<TPalkkiKetju>();
      ketju->AddPalkki(VakriOlioAs<TPalkki>(&tarjotinPalkit, i));
      Tulokset()->Add(ketju.release());
    }
  }

  if (FVainTarjotinPalkit) return;
  TSafeTList muut;
  koulu->GetRyhmiteltavat(kohteet.get(), &jaksot, &muut, false, false, false, false, false, TRyhmaHakuParams{}, 0);
  for (int i = 0; i < muut.Count(); ++i) {
    auto* b = VakriOlioAs<TPalkki>(&muut, i);
    // Bars that belong to a tray are left out here, so none of the bars listed above appears
    // twice; placed bars are left out as well.
    if (b->Tarjotin() || b->IsSijoitus()) continue;
    auto ketju = std::make_unique<TPalkkiKetju>();
    ketju->AddPalkki(b);
    Tulokset()->Add(ketju.release());
  }
}

// --- TRyhKoneHaku -----------------------------------------------------------

TRyhKoneHaku::TRyhKoneHaku()
    : FKone(std::make_unique<TRyhKone>()), FKoneViestit(std::make_unique<TSafeStringList>()) {}

TRyhKoneHaku::~TRyhKoneHaku() {
  // The proposals leave the model with the query.
  TRyhKoneHaku::Tyhjenna();
}

// Run takes no school, so the engine has to learn it here; setting only the base part would leave
// the engine without it.
void TRyhKoneHaku::SetKoulu(TVakriKoulu* Value) {
  TVakriHaku::SetKoulu(Value);
  FKone->SetKoulu(Value);
}

// Copies the lines, so the query's list does not depend on the engine's; null empties it.
void TRyhKoneHaku::SetKoneViestit(const TSafeStringList* Value) {
  if (Value)
    FKoneViestit->CopyFrom(*Value);
  else
    FKoneViestit->Clear();
}

bool TRyhKoneHaku::SaveValinnat(TSafeTList* Palkit) { return FKone->SaveValinnat(Palkit); }

// Clears the engine as well as the base part. The report lines copied earlier are left as they
// are.
void TRyhKoneHaku::Tyhjenna() {
  TVakriHaku::Tyhjenna();
  FKone->Clear(true);
}

void TRyhKoneHaku::Hae() {
  TRyhmittelyAjanotto ajanotto(QStringLiteral("TRyhKoneHaku.Hae"), Koulu());
  // The previous proposals are removed before the run, so that the engine does not start from a
  // model that still holds them.
  FKone->Clear(true);
  FKone->Run();
  SetKoneViestit(FKone->Viestit());
}

// --- requests ---------------------------------------------------------------

TRyhmiteltavatHaku* TVakriHakija::AddRyhmiteltavatHaku(TObject* Caller, TVakriKoulu* Koulu,
                                                       const QByteArray& KohteetIdxBuf, uint32_t JJarjIdx,
                                                       uint32_t JaksoIdx, bool MyosSijoitukset, bool MyosMuutTyot,
                                                       bool MyosVaraukset, bool MyosMuutJJarj, bool MyosMuutKoulut) {
  // The test and the setter must cover the same eight values. A value that is set but not compared
  // would let a request be answered by a query made with another value.
  return Pyyda<TRyhmiteltavatHaku>(
      Caller, Koulu, QStringLiteral("AddRyhmiteltavatHaku"), QStringLiteral("FindRyhmiteltavatHaku"),
      [&](const TRyhmiteltavatHaku& q) {
        // The buffers are compared byte by byte, so the same indices in another order count as a
        // different request.
        return q.KohteetIdxBuf() == KohteetIdxBuf && q.JJarjIdx() == JJarjIdx && q.JaksoIdx() == JaksoIdx &&
               q.MyosSijoitukset() == MyosSijoitukset && q.MyosMuutTyot() == MyosMuutTyot &&
               q.MyosVaraukset() == MyosVaraukset && q.MyosMuutJJarj() == MyosMuutJJarj &&
               q.MyosMuutKoulut() == MyosMuutKoulut;
      },
      [&](TRyhmiteltavatHaku& q) {
        q.SetKohteetIdxBuf(KohteetIdxBuf);
        q.SetJJarjIdx(JJarjIdx);
        q.SetJaksoIdx(JaksoIdx);
        q.SetMyosSijoitukset(MyosSijoitukset);
        q.SetMyosMuutTyot(MyosMuutTyot);
        q.SetMyosVaraukset(MyosVaraukset);
        q.SetMyosMuutJJarj(MyosMuutJJarj);
        q.SetMyosMuutKoulut(MyosMuutKoulut);
      });
}

TRyhmiteltavatHaku* TVakriHakija::FindRyhmiteltavatHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                                        uint32_t JJarjIdx, uint32_t JaksoIdx, bool MyosSijoitukset,
                                                        bool MyosMuutTyot, bool MyosVaraukset, bool MyosMuutJJarj,
                                                        bool MyosMuutKoulut) {
  // Must use the same test as AddRyhmiteltavatHaku; otherwise a query could be added and then not
  // be found with the same arguments.
  return Etsi<TRyhmiteltavatHaku>(
      Koulu, QStringLiteral("FindRyhmiteltavatHaku"), [&](const TRyhmiteltavatHaku& q) {
        return q.KohteetIdxBuf() == KohteetIdxBuf && q.JJarjIdx() == JJarjIdx && q.JaksoIdx() == JaksoIdx &&
               q.MyosSijoitukset() == MyosSijoitukset && q.MyosMuutTyot() == MyosMuutTyot &&
               q.MyosVaraukset() == MyosVaraukset && q.MyosMuutJJarj() == MyosMuutJJarj &&
               q.MyosMuutKoulut() == MyosMuutKoulut;
      });
}

TTarjotinHaku* TVakriHakija::AddTarjotinHaku(TObject* Caller, TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                             const QByteArray& TarjottimetBuf, bool VainTarjotinPalkit) {
  // Three values tell one tray request from another, and here too the test and the setter have to
  // name the same ones.
  return Pyyda<TTarjotinHaku>(
      Caller, Koulu, QStringLiteral("AddTarjotinHaku"), QStringLiteral("FindTarjotinHaku"),
      [&](const TTarjotinHaku& q) {
        return q.KohteetIdxBuf() == KohteetIdxBuf && q.TarjottimetBuf() == TarjottimetBuf &&
               q.VainTarjotinPalkit() == VainTarjotinPalkit;
      },
      [&](TTarjotinHaku& q) {
        q.SetKohteetIdxBuf(KohteetIdxBuf);
        q.SetTarjottimetBuf(TarjottimetBuf);
        q.SetVainTarjotinPalkit(VainTarjotinPalkit);
      });
}

TTarjotinHaku* TVakriHakija::FindTarjotinHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                              const QByteArray& TarjottimetBuf, bool VainTarjotinPalkit) {
  return Etsi<TTarjotinHaku>(Koulu, QStringLiteral("FindTarjotinHaku"), [&](const TTarjotinHaku& q) {
    return q.KohteetIdxBuf() == KohteetIdxBuf && q.TarjottimetBuf() == TarjottimetBuf &&
           q.VainTarjotinPalkit() == VainTarjotinPalkit;
  });
}

TRyhKoneHaku* TVakriHakija::AddRyhKoneHaku(TObject* Caller, TVakriKoulu* Koulu, TSafeStringList* Viestit) {
  // The caller's list is not read: the report lines are the query's.
  (void)Viestit;
  // Any engine query of the school will do, since the request has no other values. The setter
  // calls the query's own SetKoulu, which passes the school on to the engine.
  return Pyyda<TRyhKoneHaku>(
      Caller, Koulu, QStringLiteral("AddRyhKoneHaku"), QStringLiteral("FindRyhKoneHaku"),
      [](const TRyhKoneHaku&) { return true; }, [&](TRyhKoneHaku& q) { q.SetKoulu(Koulu); });
}

TRyhKoneHaku* TVakriHakija::FindRyhKoneHaku(TVakriKoulu* Koulu) {
  return Etsi<TRyhKoneHaku>(Koulu, QStringLiteral("FindRyhKoneHaku"), [](const TRyhKoneHaku&) { return true; });
}
