/*
 * Fetches placed bars, bars still to place and clashes from the school model into a query's
 * Tulokset, and matches a request against the queries already held. Each Add method hands Pyyda a
 * match function and a setup function; the match repeats the condition of the Find method, so a
 * new parameter has to go into all three places. Hae calls the inherited run first, gives up
 * without a school and looks the stored indices up again in the model. Ownership differs: the
 * placement query lists the model's own bars, while the other two queries own their results and
 * delete them in Tyhjenna.
 */
#include "vakri/engines/VakriHakijaSijoitukset.h"

#include <memory>

#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriLog.h"

namespace {

// The date array of queries without dates; any empty array matches another.
const TPvmArray& VakriSijoituksetEiPaivia() {
  // Function-local static, so the returned reference stays valid after the call and the array is
  // built at first use.
  static const TPvmArray tyhja;
  return tyhja;
}

// Gives null without a school and also when the object found is not a TJakso. Callers pass that
// null on as no period, so they need no check of their own.
TJakso* VakriSijoituksetJakso(const TVakriKoulu* Koulu, uint32_t Idx) {
  return Koulu ? dynamic_cast<TJakso*>(Koulu->FindOlio(Idx, vakrityyppi::Jakso)) : nullptr;
}

}  // namespace

TVakriHakuAjastin::TVakriHakuAjastin(const QString& Konteksti, const TVakriKoulu* Koulu)
    : FAjastin(TVakriLog::Timing(Konteksti, Koulu, QString())) {}

TVakriHakuAjastin::~TVakriHakuAjastin() { TVakriLog::EndTiming(FAjastin); }

// --- TSijoituksetHaku -------------------------------------------------------

TSijoituksetHaku::TSijoituksetHaku() = default;

// Repeats this query's settings for another school, but with the indices of the resources as that
// school knows them, since an index is looked up in the query's own school. This query is the
// caller of the new one. Null means that no query is made.
TVakriHaku* TSijoituksetHaku::LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) {
  if (!Resurssit || !Resurssit->Koulu || !Hakija()) return nullptr;
  return Hakija()->AddSijoituksetHaku(this, Resurssit->Koulu, OlioListaIdxBuf(Resurssit->Resurssit.get()), FMoodi,
                                      Paivat(), FJaksoIdx, FHaeTarjotinPalkit, FHaeVainJaksolta, FMyosMuutKoulut);
}

void TSijoituksetHaku::Hae() {
  TVakriHaku::Hae();
  if (!Koulu()) return;
  // The period is the active school's, also for another school's query.
  TJakso* jakso = nullptr;
  if (FHaeVainJaksolta && Hakija()) jakso = VakriSijoituksetJakso(Hakija()->Koulu(), FJaksoIdx);
  std::unique_ptr<TSafeTList> kohteet;
  // With an empty buffer kohteet stays null, which means no target list at all; it is not the same
  // as a list in which nothing was found.
  if (!FKohteetIdxBuf.isEmpty()) kohteet.reset(Koulu()->FindOliot(FKohteetIdxBuf, 0));

  TVakriHakuAjastin ajastin(QStringLiteral("TSijoituksetHaku.Hae"), Koulu());
  TVakriHaku* sub = SubHaku();
  // The sub-query has already narrowed one side, so only the other is narrowed here. In mode 1 its
  // results are limited to the dates, hence the empty date array and the real targets; in mode 2
  // they are limited to the targets, hence null targets and the real dates. A query without a
  // sub-query takes the last branch whatever its mode, and that is how the sub-queries themselves
  // run.
  if (sub && FMoodi == 1) {
    Koulu()->GetSijoitukset(kohteet.get(), Tulokset(), VakriSijoituksetEiPaivia(), FPiilotusPvm, sub->Tulokset(),
                            FHaeTarjotinPalkit, jakso, FMyosMuutKoulut, 0, thVakriUser);
  } else if (sub && FMoodi == 2) {
    Koulu()->GetSijoitukset(nullptr, Tulokset(), Paivat(), FPiilotusPvm, sub->Tulokset(), FHaeTarjotinPalkit, jakso,
                            FMyosMuutKoulut, 0, thVakriUser);
  } else {
    Koulu()->GetSijoitukset(kohteet.get(), Tulokset(), Paivat(), FPiilotusPvm, nullptr, FHaeTarjotinPalkit, jakso,
                            FMyosMuutKoulut, 0, thVakriUser);
  }
}

TSijoituksetHaku* TVakriHakija::FindSijoituksetHaku(TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                                    uint8_t Moodi, const TPvmArray& Paivat, uint32_t JaksoIdx,
                                                    bool HaeTarjotinPalkit, bool HaeVainJaksolta,
                                                    bool MyosMuutKoulut) {
  // All seven request parameters take part. Leaving one out would give a caller the results of a
  // different request.
  return Etsi<TSijoituksetHaku>(Koulu, QStringLiteral("FindSijoituksetHaku"), [&](const TSijoituksetHaku& q) {
    return q.KohteetIdxBuf() == KohteetIdxBuf && q.Moodi() == Moodi && q.SamatPaivat(Paivat) &&
           q.JaksoIdx() == JaksoIdx && q.HaeTarjotinPalkit() == HaeTarjotinPalkit &&
           q.HaeVainJaksolta() == HaeVainJaksolta && q.MyosMuutKoulut() == MyosMuutKoulut;
  });
}

TSijoituksetHaku* TVakriHakija::AddSijoituksetHaku(TObject* Caller, TVakriKoulu* Koulu, const QByteArray& KohteetIdxBuf,
                                                   uint8_t Moodi, const TPvmArray& Paivat, uint32_t JaksoIdx,
                                                   bool HaeTarjotinPalkit, bool HaeVainJaksolta,
                                                   bool MyosMuutKoulut) {
  return Pyyda<TSijoituksetHaku>(
      Caller, Koulu, QStringLiteral("AddSijoituksetHaku"), QStringLiteral("FindSijoituksetHaku"),
      [&](const TSijoituksetHaku& q) {
        return q.KohteetIdxBuf() == KohteetIdxBuf && q.Moodi() == Moodi && q.SamatPaivat(Paivat) &&
               q.JaksoIdx() == JaksoIdx && q.HaeTarjotinPalkit() == HaeTarjotinPalkit &&
               q.HaeVainJaksolta() == HaeVainJaksolta && q.MyosMuutKoulut() == MyosMuutKoulut;
      },
      [&](TSijoituksetHaku& q) {
        q.SetKohteetIdxBuf(KohteetIdxBuf);
        q.SetMoodi(Moodi);
        q.SetPaivat(Paivat);
        q.SetJaksoIdx(JaksoIdx);
        q.SetHaeTarjotinPalkit(HaeTarjotinPalkit);
        q.SetHaeVainJaksolta(HaeVainJaksolta);
        q.SetMyosMuutKoulut(MyosMuutKoulut);
        // Derived from the school and not from the request, which is why the match does not
        // compare it.
        q.SetPiilotusPvm(HakuPiilotusPvm(Koulu));
        // This return also ends the recursion: a mode 1 sub-query has no targets and a mode 2
        // sub-query no dates, so its own setup stops here. Two mode 1 requests for different
        // targets on the same dates therefore share one sub-query. In mode 2 the period goes down
        // as 0, so requests that differ only in dates or period share one too.
        if (KohteetIdxBuf.isEmpty() || Paivat.empty()) return;
        // Mode 1 shares everything on the dates between windows showing
        // other objects; mode 2 everything of the objects between windows
        // showing other dates.
        if (Moodi == 1)
          q.SetSubHaku(AddSijoituksetHaku(&q, Koulu, QByteArray(), 1, Paivat, JaksoIdx, HaeTarjotinPalkit,
                                          HaeVainJaksolta, MyosMuutKoulut));
        else if (Moodi == 2)
          q.SetSubHaku(AddSijoituksetHaku(&q, Koulu, KohteetIdxBuf, 2, VakriSijoituksetEiPaivia(), 0,
                                          HaeTarjotinPalkit, HaeVainJaksolta, MyosMuutKoulut));
      });
}

// --- TSijoitettavatHaku -----------------------------------------------------

TSijoitettavatHaku::~TSijoitettavatHaku() { TSijoitettavatHaku::Tyhjenna(); }

// Deletes the chains before the list lets go of the pointers. The items are untyped, so each is
// cast first to TObject, the type Hae stored it as, and only then to the chain; a direct cast
// would skip any base class adjustment. Clearing before the inherited call leaves no dangling
// pointer for it to meet.
void TSijoitettavatHaku::Tyhjenna() {
  TSafeTList* t = Tulokset();
  for (int i = t->Count() - 1; i >= 0; --i) delete static_cast<TPalkkiKetju*>(static_cast<TObject*>(t->Items(i)));
  t->Clear();
  TVakriHaku::Tyhjenna();
}

void TSijoitettavatHaku::Hae() {
  TVakriHaku::Hae();
  TVakriKoulu* koulu = Koulu();
  if (!koulu) return;
  // May be null, in which case the chains below are made without being ordered for a target.
  TVakriBaseClass* kohde = koulu->FindOlio(KohdeIdx(), 0);
  TJakso* jakso = VakriSijoituksetJakso(koulu, FJaksoIdx);

  TVakriHakuAjastin ajastin(QStringLiteral("TSijoitettavatHaku.Hae"), koulu);
  // The bars are gathered apart so that the results never hold a model bar
  // that emptying the query would take for its own chain.
  TSafeTList palkit;
  koulu->GetSijoitettavat(kohde, &palkit, jakso, 0, false);
  // The dates come from the period, so without one the placements are left out even when they were
  // asked for.
  if (FMyosSijoitukset && jakso)
    koulu->GetSijoitukset(kohde, &palkit, jakso->Paivat(), 0, nullptr, false, jakso, false, 0, thVakriUser);
  TSafeTList* t = Tulokset();
  for (int i = 0; i < palkit.Count(); ++i) {
    auto* palkki = dynamic_cast<TPalkki*>(VakriOlio(palkit.Items(i)));
    // Drops entries that are not bars as well as bars that are not teaching, so the result can be
    // shorter than the gathered list.
    if (!palkki || !palkki->IsOpetusta()) continue;
    // The chain has an owner until release() below, so an exception while it is being filled does
    // not leak it. From then on Tyhjenna deletes it.
    auto ketju = std::make_unique<TPalkkiKetju>();
    ketju->AddPalkki(palkki);
    if (kohde) ketju->Jarjesta(kohde, thVakriUser);
    ketju->UpdateCache();
    t->Add(static_cast<TObject*>(ketju.release()));
  }
}

TSijoitettavatHaku* TVakriHakija::FindSijoitettavatHaku(TVakriKoulu* Koulu, uint32_t KohdeIdx, uint32_t JaksoIdx,
                                                        bool MyosSijoitukset) {
  return Etsi<TSijoitettavatHaku>(Koulu, QStringLiteral("FindSijoitettavatHaku"), [&](const TSijoitettavatHaku& q) {
    return q.KohdeIdx() == KohdeIdx && q.JaksoIdx() == JaksoIdx && q.MyosSijoitukset() == MyosSijoitukset;
  });
}

TSijoitettavatHaku* TVakriHakija::AddSijoitettavatHaku(TObject* Caller, TVakriKoulu* Koulu, uint32_t KohdeIdx,
                                                       uint32_t JaksoIdx, bool MyosSijoitukset) {
  return Pyyda<TSijoitettavatHaku>(
      Caller, Koulu, QStringLiteral("AddSijoitettavatHaku"), QStringLiteral("FindSijoitettavatHaku"),
      [&](const TSijoitettavatHaku& q) {
        return q.KohdeIdx() == KohdeIdx && q.JaksoIdx() == JaksoIdx && q.MyosSijoitukset() == MyosSijoitukset;
      },
      [&](TSijoitettavatHaku& q) {
        q.SetKohdeIdx(KohdeIdx);
        q.SetJaksoIdx(JaksoIdx);
        q.SetMyosSijoitukset(MyosSijoitukset);
      });
}

// --- TPaallekkaisyydetHaku --------------------------------------------------

TPaallekkaisyydetHaku::TPaallekkaisyydetHaku() { SetUpdateAlways(true); }

// The call is qualified because a destructor does not dispatch to derived classes, and the base
// destructor could no longer reach this override to delete the records.
TPaallekkaisyydetHaku::~TPaallekkaisyydetHaku() { TPaallekkaisyydetHaku::Tyhjenna(); }

void TPaallekkaisyydetHaku::Tyhjenna() {
  TSafeTList* t = Tulokset();
  for (int i = t->Count() - 1; i >= 0; --i) delete VakriOlio(t->Items(i));
  t->Clear();
  TVakriHaku::Tyhjenna();
}

void TPaallekkaisyydetHaku::Hae() {
  TVakriHaku::Hae();
  TVakriKoulu* koulu = Koulu();
  if (!koulu) return;
  // A null bar is acceptable as long as resources were given; the search then runs on the
  // resources alone. With neither, Hae returns before the timed section opens.
  TPalkki* palkki = koulu->FindPalkki(FPalkkiIdx);
  TVakriBaseClass* ohitettava = koulu->FindOlio(FOhitettavaOlioIdx, 0);
  std::unique_ptr<TSafeTList> resurssit;
  // Both branches that go on hand over a new list, which resurssit frees at the end of the run.
  if (!FVainResurssitIdxBuf.isEmpty()) {
    resurssit.reset(koulu->FindOliot(FVainResurssitIdxBuf, 0));
  } else if (!palkki) {
    return;
  } else {
    // A virtual placement clashes through its tray bar's chain.
    TPalkki* lahde = palkki->IsVirtSijoitus() ? palkki->VirtualLink : palkki;
    resurssit = lahde->PalkinKaikkiResurssit(false);
  }

  TVakriHakuAjastin ajastin(QStringLiteral("TPaallekkaisyydetHaku.Hae"), koulu);
  koulu->GetResPaallekkaisyydet(resurssit.get(), Tulokset(), Paivat(), palkki, -1, nullptr, nullptr,
                                EiPaallekkaisyyksia, {RakennaPaallekkaisyysInfot, TarkistaReunatuntiPaallekkaisyydet},
                                ohitettava);
  // The search in this school is complete at this point, so returning here still leaves valid
  // results.
  if (!FMyosMuutKoulut || !VakriTalk()) return;
  TToistenKoulujenResurssit toiset;
  // Finds the other schools that have these resources on the dates. Their clashes go into the same
  // Tulokset: with two such schools one list holds the outcome of three searches. The object to
  // skip was looked up in this school, so the others get null for it, and they run without the
  // edge-lesson check.
  VakriTalk()->FindResurssienKoulut(resurssit.get(), toiset, Paivat());
  for (auto& toinen : toiset) {
    if (toinen->Koulu)
      toinen->Koulu->GetResPaallekkaisyydet(toinen->Resurssit.get(), Tulokset(), Paivat(), palkki, -1, nullptr,
                                            nullptr, EiPaallekkaisyyksia, {RakennaPaallekkaisyysInfot}, nullptr);
    // Lets go of each record as soon as its school is done.
    toinen.reset();
  }
}

TPaallekkaisyydetHaku* TVakriHakija::FindPaallekkaisyydetHaku(TVakriKoulu* Koulu, uint32_t PalkkiIdx,
                                                              const TPvmArray& Paivat,
                                                              const QByteArray& VainResurssitIdxBuf,
                                                              uint32_t OhitettavaOlioIdx) {
  return Etsi<TPaallekkaisyydetHaku>(
      Koulu, QStringLiteral("FindPaallekkaisyydetHaku"), [&](const TPaallekkaisyydetHaku& q) {
        return q.PalkkiIdx() == PalkkiIdx && q.SamatPaivat(Paivat) && q.VainResurssitIdxBuf() == VainResurssitIdxBuf &&
               q.OhitettavaOlioIdx() == OhitettavaOlioIdx;
      });
}

TPaallekkaisyydetHaku* TVakriHakija::AddPaallekkaisyydetHaku(TObject* Caller, TVakriKoulu* Koulu, uint32_t PalkkiIdx,
                                                             const TPvmArray& Paivat,
                                                             const QByteArray& VainResurssitIdxBuf,
                                                             uint32_t OhitettavaOlioIdx) {
  return Pyyda<TPaallekkaisyydetHaku>(
      Caller, Koulu, QStringLiteral("AddPaallekkaisyydetHaku"), QStringLiteral("FindPaallekkaisyydetHaku"),
      [&](const TPaallekkaisyydetHaku& q) {
        return q.PalkkiIdx() == PalkkiIdx && q.SamatPaivat(Paivat) && q.VainResurssitIdxBuf() == VainResurssitIdxBuf &&
               q.OhitettavaOlioIdx() == OhitettavaOlioIdx;
      },
      [&](TPaallekkaisyydetHaku& q) {
        // MyosMuutKoulut is not part of a request, so a new query starts with the member's
        // default, true.
        q.SetPalkkiIdx(PalkkiIdx);
        q.SetPaivat(Paivat);
        q.SetVainResurssitIdxBuf(VainResurssitIdxBuf);
        q.SetOhitettavaOlioIdx(OhitettavaOlioIdx);
      });
}
