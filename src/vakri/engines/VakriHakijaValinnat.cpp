/*
 * Runs the two course-selection queries and defines the TVakriHakija functions that request or
 * look them up by their parameters. Both runs begin with the base class's Hae, stop when there is
 * no school, and resolve the period and target objects from indices stored in the query.
 * TValinnatHaku has the school write groups or courses straight into the result list.
 * TOppilasValinnatHaku instead joins the bars its students may select into chains, which it owns
 * until Tyhjenna.
 */
#include "vakri/engines/VakriHakijaValinnat.h"

#include <memory>

#include "Utils/SafeStringList.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriLog.h"

namespace {

// The cast is unchecked and relies on the type passed to FindOlio; a null result stays null.
TJakso* valinnatJakso(const TVakriKoulu* Koulu, uint32_t JaksoIdx) {
  return static_cast<TJakso*>(Koulu->FindOlio(JaksoIdx, vakrityyppi::Jakso));
}

// Ends the timed section also when the search raises.
class TValinnatAjastin {
 public:
  TValinnatAjastin(const QString& Nimi, const TVakriKoulu* Koulu) : FAjastin(TVakriLog::Timing(Nimi, Koulu, {})) {}
  ~TValinnatAjastin() { TVakriLog::EndTiming(FAjastin); }
  // A copy would end the same timing a second time from its own destructor.
  TValinnatAjastin(const TValinnatAjastin&) = delete;
  TValinnatAjastin& operator=(const TValinnatAjastin&) = delete;

 private:
  TLogTimer FAjastin;
};

}  // namespace

// --- TValinnatHaku ----------------------------------------------------------

void TValinnatHaku::Hae() {
  TVakriHaku::Hae();
  if (!Koulu()) return;
  TValinnatAjastin ajastin(QStringLiteral("TValinnatHaku.Hae"), Koulu());
  TJakso* jakso = valinnatJakso(Koulu(), FJaksoIdx);
  // Owns the list in both branches; the objects in it are not deleted here.
  std::unique_ptr<TSafeTList> oliot;
  if (FKohteetIdxBuf == QByteArrayLiteral("*")) {
    // A single nil entry asks for everything.
    oliot = std::make_unique<TSafeTList>();
    oliot->Add(nullptr);
  } else {
    oliot.reset(Koulu()->FindOliot(FKohteetIdxBuf, 0));
  }
  // The list for "*" has a count of 1, so it passes this test although its entry is null.
  if (oliot->Count() == 0) return;
  if (FKurssihaku)
    Koulu()->GetKurssit(oliot.get(), Tulokset(), jakso);
  else
    Koulu()->GetRyhmat(oliot.get(), Tulokset(), jakso, true, FVainLkAste);
}

// The first lambda decides whether an existing query matches, the second fills in the parameters.
// A new parameter must go into both and into the Find function below, or queries that differ only
// in it would be taken for the same one.
TValinnatHaku* TVakriHakija::AddValinnatHaku(TObject* Caller, TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                             uint32_t JaksoIdx, bool Kurssihaku, bool LkAsteMyos) {
  return Pyyda<TValinnatHaku>(
      Caller, Koulu, QStringLiteral("AddValinnatHaku"), QStringLiteral("FindValinnatHaku"),
      [&](const TValinnatHaku& h) {
        return h.KohteetIdxBuf() == KohteetIdxBuf && h.JaksoIdx() == JaksoIdx && h.Kurssihaku() == Kurssihaku &&
               h.VainLkAste() == LkAsteMyos;
      },
      [&](TValinnatHaku& h) {
        h.SetKohteetIdxBuf(KohteetIdxBuf);
        h.SetJaksoIdx(JaksoIdx);
        h.SetKurssihaku(Kurssihaku);
        h.SetVainLkAste(LkAsteMyos);
      });
}

TValinnatHaku* TVakriHakija::FindValinnatHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf, uint32_t JaksoIdx,
                                              bool Kurssihaku, bool LkAsteMyos) {
  return Etsi<TValinnatHaku>(Koulu, QStringLiteral("FindValinnatHaku"), [&](const TValinnatHaku& h) {
    return h.KohteetIdxBuf() == KohteetIdxBuf && h.JaksoIdx() == JaksoIdx && h.Kurssihaku() == Kurssihaku &&
           h.VainLkAste() == LkAsteMyos;
  });
}

// --- TOppilasValinnatHaku ---------------------------------------------------

TOppilasValinnatHaku::TOppilasValinnatHaku() {
  // The school is set after construction: the comparison asks the query's
  // school at the time of the comparison.
  Tulokset()->SetOnSortCompare([this](void* Item1, void* Item2) {
    return Koulu() ? Koulu()->ComparePalkkiJaksoTarjotinTuntimaaraCaptionCrc(Item1, Item2) : 0;
  });
}

// The base destructor can no longer reach this override, so the chains have to be deleted here.
TOppilasValinnatHaku::~TOppilasValinnatHaku() { TOppilasValinnatHaku::Tyhjenna(); }

void TOppilasValinnatHaku::Tyhjenna() {
  // The list holds plain pointers, so the chains are deleted through it before the base class does
  // its own clearing.
  for (int i = Tulokset()->Count() - 1; i >= 0; --i) delete KetjuItem(Tulokset(), i);
  TVakriHaku::Tyhjenna();
}

void TOppilasValinnatHaku::Hae() {
  TVakriHaku::Hae();
  if (!Koulu()) return;
  TValinnatAjastin ajastin(QStringLiteral("TOppilasValinnatHaku.Hae"), Koulu());
  std::unique_ptr<TSafeTList> oppilaat(Koulu()->FindOliot(FKohteetIdxBuf, 0));
  TJakso* jakso = valinnatJakso(Koulu(), FJaksoIdx);
  if (oppilaat->Count() == 0) return;
  std::unique_ptr<TSafeTList> palkit = Koulu()->GetOppilaanValittavat(oppilaat.get(), jakso, FVainLkAste);
  TPalkkiKetju* viimeinen = nullptr;
  uint32_t viimeinenCrc = 0;
  for (int i = 0; i < palkit->Count(); ++i) {
    TPalkki* palkki = VakriOlioAs<TPalkki>(palkit.get(), i);
    // Only the latest chain is compared, so equal checksums join only when their bars are
    // adjacent: 7, 7, 9, 7 gives three chains. The null test keeps a first bar with checksum 0
    // from matching the initial value.
    if (viimeinen && palkki->CrcTarjotin() == viimeinenCrc) {
      // A bar the unit's chain refuses is left out.
      viimeinen->AddPalkkiAllowDupe(palkki, false);
      continue;
    }
    auto ketju = std::make_unique<TPalkkiKetju>();
    ketju->AddPalkki(palkki);
    // Until here the unique_ptr frees the chain if AddPalkki throws; from now on the result list
    // carries it and Tyhjenna deletes it.
    viimeinen = ketju.release();
    Tulokset()->SortAdd(viimeinen);
    viimeinenCrc = palkki->CrcTarjotin();
  }
  // Chains may have gained bars after they were inserted, so the order is settled again once all
  // are complete.
  Tulokset()->SortAgain();
}

TOppilasValinnatHaku* TVakriHakija::AddOppilasValinnatHaku(TObject* Caller, TVakriKoulu* Koulu,
                                                           const QByteArray& KohteetIdxBuf, uint32_t JaksoIdx,
                                                           bool VainLkAste) {
  return Pyyda<TOppilasValinnatHaku>(
      Caller, Koulu, QStringLiteral("AddOppilasValinnatHaku"), QStringLiteral("FindOppilasValinnatHaku"),
      [&](const TOppilasValinnatHaku& h) {
        return h.KohteetIdxBuf() == KohteetIdxBuf && h.JaksoIdx() == JaksoIdx && h.VainLkAste() == VainLkAste;
      },
      [&](TOppilasValinnatHaku& h) {
        h.SetKohteetIdxBuf(KohteetIdxBuf);
        h.SetJaksoIdx(JaksoIdx);
        h.SetVainLkAste(VainLkAste);
      });
}

TOppilasValinnatHaku* TVakriHakija::FindOppilasValinnatHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                                            uint32_t JaksoIdx, bool VainLkAste) {
  // Uses the same three comparisons as the matching lambda in AddOppilasValinnatHaku.
  return Etsi<TOppilasValinnatHaku>(Koulu, QStringLiteral("FindOppilasValinnatHaku"),
                                    [&](const TOppilasValinnatHaku& h) {
                                      return h.KohteetIdxBuf() == KohteetIdxBuf && h.JaksoIdx() == JaksoIdx &&
                                             h.VainLkAste() == VainLkAste;
                                    });
}
