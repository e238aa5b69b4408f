/*
 * Finds which of the people and rooms of a planned placement are already busy at its time, tells
 * the user, and removes placements through the server. HaeSijoitusPaallekkaisyydet collects the
 * findings without showing anything; TarkistaSijoitusPaallekkaisyydet calls it, builds the report
 * and asks. Its search, SijVaratutResurssit, walks one school's bars and is run for the school
 * itself and for each other school sharing some of the resources. Resources are matched by object
 * pointer throughout, so another school's objects are first mapped to our own by identifier.
 * Server refusals are told at once, or gathered in TPalvelimenKiellot and told together.
 */
#include "vakri/trays/VakriSijoitusTarkistus.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/SafeStringList.h"
#include "Utils/pvmutils.h"
#include "Utils/utils.h"
#include "controls/OptionReq.h"
#include "platform/Format.h"
#include "platform/Forms.h"
#include "platform/StringList.h"
#include "vakri/model/VakriBase.h"
#include "vakri/server/VakriCliTalkKoodaus.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/trays/VakriToistokaavaTarkistusDlg.h"

namespace {

const QString kRivinvaihto = QStringLiteral("\r\n");
// A start minute after the end of any day.
constexpr int kMyohemminKuinPaiva = 3 * 1440;

// Null when there is no Screen or no active form; the messages below are then given no owner.
TCustomForm* SijTarkistusOmistaja() { return Screen ? Screen->ActiveForm() : nullptr; }

// The resources a check is about: a new list.
std::unique_ptr<TSafeTList> SijTarkistusResurssit(TObject* Resurssit, TPalkki* Eka) {
  // The source depends on what Resurssit is: nothing means the resources of the bar Eka, a list is
  // copied, a class gives its students and any other model object stands alone. An object of
  // another type leaves the list empty, and so does a missing bar.
  auto r = std::make_unique<TSafeTList>();
  if (!Resurssit) {
    if (!Eka) return r;
    // A virtual placement is asked through the bar it links to, as SijVaratutResurssit also does
    // when it walks the chain.
    TPalkki* p = (Eka->IsVirtSijoitus() && Eka->VirtualLink) ? Eka->VirtualLink : Eka;
    std::unique_ptr<TSafeTList> kaikki = p->PalkinKaikkiResurssit(false);
    r->CopyFrom(*kaikki);
  } else if (auto* lista = dynamic_cast<TSafeTList*>(Resurssit)) {
    r->CopyFrom(*lista);
  } else if (auto* luokka = dynamic_cast<TLuokka*>(Resurssit)) {
    // GetOppilaat hands over a list that is freed here, so only its items are kept.
    std::unique_ptr<TSafeTList> opp(luokka->GetOppilaat());
    if (opp) r->CopyFrom(*opp);
  } else if (auto* olio = dynamic_cast<TVakriBaseClass*>(Resurssit)) {
    r->Add(VakriItem(olio));
  }
  return r;
}


// The resource part of TVakriKoulu::GetTunninVaratutResurssit, asking each
// bar only about the checked resources instead of building its sorted list
// of all resources: the same resources in the same order (bar by bar of the
// school, within a bar by type and identifier, each once). Reuna tells
// whether an edge lesson takes part, whose notes only the model's walk gives.
void SijVaratutResurssit(TVakriKoulu* K, TJakso* Jakso, int Paiva, int Alkaa, int Loppuu, TPalkki* SelfPalkki,
                         const std::unordered_set<const void*>& Etsittavat, TSafeTList* ResLista,
                         std::unordered_set<const void*>& Lisatyt, bool* Reuna) {
  // An empty or reversed span, or day 0, finds nothing and leaves Reuna untouched.
  if (!K || !Jakso || Jakso->Paivat().empty() || Paiva == 0 || Loppuu <= Alkaa || !ResLista) return;
  // The walk below looks at first bars of chains only, so the bar to be left out must also be its
  // chain's first. Without this a bar being moved would collide with its own present placement.
  TPalkki* self = SelfPalkki ? SelfPalkki->FirstPalkki() : nullptr;
  if (Reuna && self && self->IsReunatunti()) *Reuna = true;
  std::vector<void*> osumat;
  TSafeTList* palkit = K->Palkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    auto* h = VakriOlioAs<TPalkki>(palkit, i);
    if (h->KetjuPrev || h == self || !h->IsSijoitus() || h->Deleted() != dsAktiivinen || h->Paiva() != Paiva) continue;
    // Periods count as overlapping by their dates, not by identity. That is why a period of our
    // school can be used to search the bars of another one.
    if (!PvmArraysIntersect(h->Paivat, Jakso->Paivat())) continue;
    const TSijoitusTyyppi* st = h->SijoitusTyyppi(nullptr, false);
    const TKurssiTyyppi* kt = h->KurssiTyyppi(nullptr, false);
    // Either type allowing overlaps takes the whole chain out of the search, and such a chain does
    // not set Reuna below.
    if ((st && st->SalliPaallekkaisyydet()) || (kt && kt->SalliPaallekkaisyydet())) continue;
    // This stands before the time comparison, so an edge lesson at any hour of the day counts, not
    // just one within the span.
    if (Reuna && self && h->IsReunatunti()) *Reuna = true;
    const int32_t ha = h->SijoitusAlkaa();
    const int32_t hl = h->SijoitusLoppuu();
    // Resources come from the linked chain, but times from the placement h: a bar of the chain
    // without a placement of its own takes ha and hl.
    TPalkki* x = (h->IsVirtSijoitus() && h->VirtualLink) ? h->VirtualLink : h;
    for (TPalkki* m = x; m; m = m->KetjuNext) {
      const int32_t a = m->IsSijoitus() ? m->SijoitusAlkaa() : ha;
      const int32_t l = m->IsSijoitus() ? m->SijoitusLoppuu() : hl;
      // Spans are half-open. For a check of 600 to 645, a bar at 645 to 690 does not meet it; one
      // at 630 to 675 does by its start, and one at 580 to 700 by the second half of the test, as
      // 600 lies within it.
      if (!((a >= Alkaa && a < Loppuu) || (Alkaa >= a && Alkaa < l))) continue;
      osumat.clear();
      if (m->Ryhma()) {
        const int32_t n = m->OppCount(false, true);
        for (int32_t j = 0; j < n; ++j) {
          void* o = VakriItem(m->GetOppilas(j));
          if (o && Etsittavat.count(o)) osumat.push_back(o);
        }
      }
      if (TSafeTList* muut = m->MuutResurssit())
        for (int j = 0; j < muut->Count(); ++j) {
          void* o = muut->Items(j);
          if (o && Etsittavat.count(o)) osumat.push_back(o);
        }
      if (osumat.empty()) continue;
      // Sorted bar by bar, not over the whole result, to keep the order promised above.
      std::stable_sort(osumat.begin(), osumat.end(),
                       [K](void* A, void* B) { return K->CompareResurssiTyyppiTunnistus(A, B) < 0; });
      // Lisatyt belongs to the caller and lives over several calls, so a resource found in two
      // bars or two searches is listed once.
      for (void* o : osumat)
        if (Lisatyt.insert(o).second) ResLista->Add(o);
    }
  }
}

}  // namespace

// Returns a reference to a value kept for the life of the program, so callers can both read and
// set it. It starts at 0, the first option.
int32_t& ViimeisinPaallekkaisyysValinta() {
  static int32_t valinta = 0;
  return valinta;
}

namespace {

// The reason of the last reply when it was not "ok".
QString SijKiellonSyy() {
  TVakriKoulutManagerClient* talk = VakriTalk();
  return talk ? vakrikoodaus::KiellonSyy(talk->ViimeisinVastaus()) : QString();
}

// Teksti is taken by value because an empty reason is replaced by the title, so the message is
// never blank.
void SijKerroKielto(QString Teksti) {
  const QString otsikko = LocText(3967, QStringLiteral("Tallennus epäonnistui"));
  if (Teksti.isEmpty()) Teksti = otsikko;
  ShowOptionMessage(Teksti, otsikko, nullptr, 0, false, 32515, SijTarkistusOmistaja());
}

}  // namespace

void NaytaPalvelimenKielto() { SijKerroKielto(SijKiellonSyy()); }

// Returns Ok as it came, so a call can be wrapped in it. The reason is read here and not in Kerro,
// by when the last reply may belong to another request. Every refusal is counted but equal reasons
// are kept once: three refusals for one reason give FLkm 3 and a single line.
bool TPalvelimenKiellot::Kirjaa(bool Ok) {
  if (Ok) return true;
  ++FLkm;
  const QString syy = SijKiellonSyy();
  if (!syy.isEmpty() && !FSyyt.contains(syy)) FSyyt << syy;
  return false;
}

// The count decides, not the reasons: refusals that gave no reason still produce a message, with
// the title as its text.
void TPalvelimenKiellot::Kerro() {
  if (FLkm == 0) return;
  SijKerroKielto(FSyyt.join(kRivinvaihto));
}

// Works in two ways. When Kohde is a list, each bar is checked at its own placement and Jakso,
// Paiva, Alkaa and Kesto are not used. Otherwise one bar, or just Resurssit with no bar, is
// checked at the time given, and Jakso is required.
TSijoitusPaallekkaisyydet HaeSijoitusPaallekkaisyydet(TObject* Kohde, TJakso* Jakso, int Paiva, int Alkaa, int Kesto,
                                                      TObject* Resurssit) {
  TSijoitusPaallekkaisyydet tulos;
  // 1. The bars.
  std::vector<TPalkki*> palkit;
  const bool listaMoodi = dynamic_cast<TSafeTList*>(Kohde) != nullptr;
  if (listaMoodi) {
    auto* l = static_cast<TSafeTList*>(Kohde);
    // The cast is unchecked, so the list may hold bars only.
    for (int i = 0; i < l->Count(); ++i) palkit.push_back(static_cast<TPalkki*>(VakriOlio(l->Items(i))));
  } else {
    auto* p = dynamic_cast<TPalkki*>(Kohde);
    if (!Jakso || (!p && !Resurssit)) return tulos;
    palkit.push_back(p);
  }

  // 2. The resources and their counterparts in the other shared schools.
  std::unique_ptr<TSafeTList> r = SijTarkistusResurssit(Resurssit, palkit.empty() ? nullptr : palkit.front());
  // With a list and no Resurssit, the first bar's resources are the ones checked for every bar of
  // the list.
  std::unordered_set<const void*> rJoukko;
  for (int i = 0; i < r->Count(); ++i) rJoukko.insert(r->Items(i));
  TToistenKoulujenResurssit muut;
  if (TVakriKoulutManagerClient* talk = VakriTalk(); talk && r->Count() > 0)
    talk->FindResurssienKoulut(r.get(), muut, (!listaMoodi && Jakso) ? Jakso->Paivat() : TPvmArray());

  std::unordered_set<const void*> paallekkaiset;
  TSafeStringList varoitukset;
  TSafeStringList virheet;
  int aikariviLkm = 0;
  bool jatkoLisatty = false;

  // 3. Each bar in turn.
  TSafeTList varatut;
  std::vector<TVakriBaseClass*> lajiteltu;
  for (TPalkki* palkki : palkit) {
    TPalkki* emo = palkki ? palkki->FirstPalkki() : nullptr;
    // Set before the bars that allow overlaps are skipped, so the caller knows the first chain
    // even when nothing is checked.
    if (!tulos.EkaEmo) tulos.EkaEmo = emo;
    if (emo && emo->SalliPaallekkaisyydet()) continue;
    TVakriKoulu* koulu = nullptr;
    TJakso* jakso = nullptr;
    int paiva = 0, alkaa = 0, kesto = 0;
    QString jaksoRivi;
    if (listaMoodi) {
      if (!emo) continue;
      koulu = emo->Koulu();
      jakso = emo->Jakso();
      paiva = emo->Paiva();
      alkaa = emo->SijoitusAlkaa();
      kesto = emo->SijoitusMinuutteja();
      if (jakso) jaksoRivi = Format(LocText(3396, QStringLiteral("Jakso: %s")), {jakso->Caption()});
    } else {
      koulu = Jakso->Koulu();
      jakso = Jakso;
      // Day 0 stands for the bar's present day. Without a bar it stays 0 and the check below skips
      // it.
      paiva = Paiva == 0 && emo ? emo->Paiva() : Paiva;
      alkaa = Alkaa;
      kesto = Kesto;
      if (emo) {
        tulos.PalkkiRivi = Format(LocText(2526, QStringLiteral("Palkki: %s")), {emo->Caption()});
        jaksoRivi = Format(LocText(3396, QStringLiteral("Jakso: %s")), {Jakso->Caption()});
      }
    }
    if (!koulu || paiva <= 0) continue;
    varatut.Clear();
    // Limited to the checked resources: what else is busy is not reported.
    std::unordered_set<const void*> lisatyt;
    bool reuna = false;
    SijVaratutResurssit(koulu, jakso, paiva, alkaa, alkaa + kesto, emo, rJoukko, &varatut, lisatyt, &reuna);
    if (reuna) {
      // Edge lessons: the model's own walk gives their notes too.
      varatut.Clear();
      koulu->GetTunninVaratutResurssit(
          jakso, paiva, alkaa, alkaa + kesto, &varatut, &varoitukset, &virheet, emo,
          koulu == (r->Count() > 0 ? VakriOlio(r->Items(0))->Koulu() : nullptr) ? r.get() : nullptr);
      // Rebuilt from the model's list, so that the searches of the other schools below do not add
      // the same objects again.
      lisatyt.clear();
      for (int i = 0; i < varatut.Count(); ++i) lisatyt.insert(varatut.Items(i));
    } else {
      // The notes and errors of the day and the period alone: a span past
      // the end of every day meets no placement.
      TSafeTList eiMitaan;
      koulu->GetTunninVaratutResurssit(jakso, paiva, kMyohemminKuinPaiva, kMyohemminKuinPaiva + 1, &eiMitaan,
                                       &varoitukset, &virheet, emo, r.get());
    }
    // No bar is left out here, since ours is not among the other school's bars, and edge lessons
    // are not asked about.
    for (const auto& m : muut) {
      if (!m || !m->Koulu || !m->Resurssit || m->Resurssit->Count() == 0) continue;
      std::unordered_set<const void*> etsittavat;
      for (int i = 0; i < m->Resurssit->Count(); ++i) etsittavat.insert(m->Resurssit->Items(i));
      SijVaratutResurssit(m->Koulu, jakso, paiva, alkaa, alkaa + kesto, nullptr, etsittavat, &varatut, lisatyt,
                          nullptr);
    }
    if (varatut.Count() == 0) continue;
    // Only the checked resources matter: map and filter before sorting, which
    // keeps the order the whole sorted list would give them.
    lajiteltu.clear();
    for (int i = 0; i < varatut.Count(); ++i) {
      TVakriBaseClass* v = VakriOlio(varatut.Items(i));
      // A foreign object that is not a resource, or has no counterpart here, is dropped. A person
      // busy in both schools can now appear twice in lajiteltu; the set paallekkaiset removes the
      // repeat at the end of the round.
      if (v->Koulu() != koulu) {
        // Another school's person or room stands for ours of the same identifier.
        auto* res = dynamic_cast<TCustomResurssi*>(v);
        v = res ? koulu->FindResurssi(res->Tunnistus(), 0) : nullptr;
      }
      // Compares a TVakriBaseClass pointer with raw list items, so it relies on both being the
      // same address.
      if (v && rJoukko.count(v) > 0) lajiteltu.push_back(v);
    }
    if (lajiteltu.empty()) continue;
    std::stable_sort(lajiteltu.begin(), lajiteltu.end(), [koulu](TVakriBaseClass* a, TVakriBaseClass* b) {
      return koulu->CompareLyhCaption(a, b) < 0;
    });
    QString aikarivi = Format(LocText(2525, QStringLiteral("Aika: %s %s - %s")),
                              {WeekdayAbbr(paiva, -1), MinutesToText(alkaa, QStringLiteral(":"), true),
                               MinutesToText(alkaa + kesto, QStringLiteral(":"), true)});
    if (!jaksoRivi.isEmpty()) aikarivi = Format(QStringLiteral("%s  (%s)"), {aikarivi, jaksoRivi});
    // Five times are written out; the sixth adds " ..." after the fifth and later ones add
    // nothing. With eight overlapping bars the text has five lines.
    if (aikariviLkm < 5) {
      if (aikariviLkm > 0) tulos.Aikarivit += kRivinvaihto;
      tulos.Aikarivit += aikarivi;
      ++aikariviLkm;
    } else if (!jatkoLisatty) {
      tulos.Aikarivit += QStringLiteral(" ...");
      jatkoLisatty = true;
    }
    for (TVakriBaseClass* oma : lajiteltu)
      if (paallekkaiset.insert(oma).second) tulos.Paallekkaiset.push_back(oma);
  }

  // 4. Students who fit.
  for (int i = 0; i < r->Count(); ++i) {
    // A student fits only when free for every bar checked: of 30 students, 4 busy during one bar
    // and 2 others during another leave 24.
    TVakriBaseClass* o = VakriOlio(r->Items(i));
    if (o && o->Tyyppi() == vakrityyppi::Oppilas && paallekkaiset.count(o) == 0) ++tulos.Sopivia;
  }
  for (int i = 0; i < varoitukset.Count(); ++i) tulos.Varoitukset << varoitukset.Get(i);
  for (int i = 0; i < virheet.Count(); ++i) tulos.Virheet << virheet.Get(i);
  return tulos;
}

int32_t TarkistaSijoitusPaallekkaisyydet(TObject* Kohde, TJakso* Jakso, int Paiva, int Alkaa, int Kesto,
                                         bool SalliTuplat, TObject* Resurssit, bool TarjoaSiirto,
                                         const QString& Viesti, const QString& Otsikko) {
  const TSijoitusPaallekkaisyydet h = HaeSijoitusPaallekkaisyydet(Kohde, Jakso, Paiva, Alkaa, Kesto, Resurssit);
  // 5. Nothing to report.
  if (h.Tyhja()) return 0;
  std::vector<TVakriBaseClass*> lajeittain[6];  // by type code 1..5
  // A type outside 1 to 5 gets no line in the report, yet still counts as an overlap when deciding
  // whether to refuse.
  for (TVakriBaseClass* o : h.Paallekkaiset)
    if (o->Tyyppi() >= 1 && o->Tyyppi() <= 5) lajeittain[o->Tyyppi()].push_back(o);
  const int oppPaallekkain = static_cast<int>(lajeittain[vakrityyppi::Oppilas].size());

  // 6. The report.
  QString raportti;
  if (oppPaallekkain > 0) {
    // Bare counts are shown only where overlaps are allowed and the caller gave no title.
    // Otherwise a single student is named and several are counted.
    if (SalliTuplat && Otsikko.isEmpty()) {
      raportti += Format(LocText(2524, QStringLiteral("Sopivia: %d%s")), {h.Sopivia, kRivinvaihto});
      raportti += Format(LocText(2523, QStringLiteral("Päällekkäisyyksiä: %d%s")), {oppPaallekkain, kRivinvaihto});
    } else if (oppPaallekkain == 1) {
      raportti += Format(LocText(2522, QStringLiteral("Oppilaat: %s%s")),
                         {lajeittain[vakrityyppi::Oppilas].front()->Caption(), kRivinvaihto});
    } else {
      raportti += Format(LocText(2521, QStringLiteral("Oppilaat: %d%s")), {oppPaallekkain, kRivinvaihto});
    }
  }
  auto laji = [&](uint8_t t) {
    TSafeTList l;
    for (TVakriBaseClass* o : lajeittain[t]) l.Add(VakriItem(o));
    return ResurssiListaCaption(&l, t, QStringLiteral(", "), false, nullptr, thVakriUser);
  };
  const QString opet = laji(vakrityyppi::Opettaja);
  const QString huoneet = laji(vakrityyppi::Huone);
  const QString hlo = laji(vakrityyppi::Henkilokunta);
  const QString muut = laji(vakrityyppi::MuuResurssi);
  if (!opet.isEmpty()) raportti += Format(LocText(2546, QStringLiteral("Opettajat: %s%s")), {opet, kRivinvaihto});
  if (!huoneet.isEmpty())
    raportti += Format(LocText(2545, QStringLiteral("Opetustilat: %s%s")), {huoneet, kRivinvaihto});
  if (!hlo.isEmpty()) raportti += Format(LocText(9992, QStringLiteral("Henkilökunta: %s")), {hlo}) + kRivinvaihto;
  if (!muut.isEmpty()) raportti += Format(LocText(2544, QStringLiteral("Muut: %s")), {muut}) + kRivinvaihto;
  // Errors displace warnings: when there is at least one error, no warning is shown.
  if (h.Virheet.isEmpty()) {
    if (!h.Varoitukset.isEmpty()) {
      if (!raportti.isEmpty()) raportti += kRivinvaihto;
      for (const QString& v : h.Varoitukset) raportti += v + kRivinvaihto;
    }
  } else {
    // Where overlaps are allowed they are not what blocks the placement, so only the errors remain
    // in the text.
    if (SalliTuplat) raportti.clear();
    if (!raportti.isEmpty()) raportti += kRivinvaihto;
    for (const QString& v : h.Virheet) raportti += v + kRivinvaihto;
  }

  // 7. The ways out offered.
  const bool paallekkain = !h.Paallekkaiset.empty();
  const bool onVirheita = !h.Virheet.isEmpty();
  TStringList optiot;
  if (TarjoaSiirto && !(h.EkaEmo && h.EkaEmo->IsVaraus()) && (paallekkain || onVirheita)) {
    optiot.Add(LocText(7467, QStringLiteral("Siirrä palkki uudelle jaksolle sijoittamattomiin")));
    // Placing regardless is never offered when there are errors.
    if (!onVirheita && (SalliTuplat || !paallekkain))
      optiot.Add(LocText(7468, QStringLiteral("Sijoita palkki päällekkäisyyksistä huolimatta")));
  }

  // 8.-9. Refuse or ask.
  const bool estetaan = onVirheita || (!SalliTuplat && paallekkain);
  QString viesti;
  if (!Viesti.isEmpty()) {
    viesti = Format(QStringLiteral("%s%s%s%s%s%s"),
                    {Viesti, kRivinvaihto, h.Aikarivit, kRivinvaihto, kRivinvaihto, raportti.trimmed()});
  } else {
    // Both texts must keep seven %s, matching the seven values below, in every translation. The
    // bar's line is empty for a list or when no bar was given.
    const QString malli =
        estetaan ? LocText(2519, QStringLiteral("Sijoitusta ei voitu suorittaa seuraavien päällekkäisyyksien "
                                                "takia:%s%s%s%s%s%s%s"))
                 : LocText(2520, QStringLiteral("Sijoitetaanko resurssien päällekkäisyyksistä "
                                                "huolimatta:%s%s%s%s%s%s%s"));
    viesti = Format(malli, {kRivinvaihto, h.PalkkiRivi, kRivinvaihto, h.Aikarivit, kRivinvaihto, kRivinvaihto,
                            raportti.trimmed()});
  }
  QString otsikko = Otsikko;
  if (otsikko.isEmpty())
    otsikko = estetaan ? LocText(2518, QStringLiteral("Päällekkäisyyksiä?"))
                       : LocText(9471, QStringLiteral("Sallitaanko sijoitus?"));

  // 10.-11.
  int32_t tulos = OptionRadioRequest(viesti, otsikko, optiot.Count() > 0 ? &optiot : nullptr,
                                     ViimeisinPaallekkaisyysValinta(), estetaan ? rqOk : rqYesNo,
                                     estetaan ? 32515 : 32514, SijTarkistusOmistaja());
  // The answer becomes the preselected option next time. A negative one, or one to a question
  // without options, leaves the earlier choice in place.
  if (optiot.Count() > 0 && tulos >= 0) ViimeisinPaallekkaisyysValinta() = tulos;
  // Zero is also what a check with nothing to report returns, so a refused placement must not give
  // it.
  if (estetaan && tulos == 0) tulos = -1;
  return tulos;
}

// True means the removal went through or there was nothing to remove; false means the user
// declined, there was no server client or the server refused. Sijoitukset may grow: copies chosen
// for removal are added to the caller's own list.
bool PoistaSijoitukset(TVakriKoulu* Koulu, TSafeTList* Sijoitukset, TSijoittamattomatMoodi Etsinta,
                       bool KysyToisto) {
  if (!Koulu || !Sijoitukset) return true;
  // Repeats are asked about only for a single placement; with several, just the listed ones are
  // removed.
  if (KysyToisto && Sijoitukset->Count() == 1) {
    auto* sij = static_cast<TPalkki*>(VakriOlio(Sijoitukset->Items(0)));
    TPalkki* toistettu = sij ? sij->ToistettuSijoitus() : nullptr;
    if (toistettu && Koulu->GetToistetutSijoituksetCount(toistettu, QStringLiteral("<>")) > 0) {
      std::unique_ptr<TVakriToistokaavaTarkistusDlg> dlg = std::make_unique<TVakriToistokaavaTarkistusDlg>(nullptr);
      dlg->SetTag(7);
      dlg->SetMoodi(tmPoisto);
      if (dlg->ShowModal() != 6 || !dlg->OK()) return false;
      const QString params = dlg->Params();
      // Empty parameters leave the list as it is, so only the placement itself is removed.
      if (!params.isEmpty()) {
        std::unique_ptr<TSafeTList> kopiot = Koulu->GetToistetutSijoitukset(toistettu, params);
        for (int i = 0; kopiot && i < kopiot->Count(); ++i) {
          auto* k = static_cast<TPalkki*>(VakriOlio(kopiot->Items(i)));
          // Locked copies stay in place, and the search by IndexOf keeps a placement already
          // listed from being sent twice.
          if (k && !k->Lukittu() && Sijoitukset->IndexOf(VakriItem(k)) < 0) Sijoitukset->Add(VakriItem(k));
        }
      }
    }
  }
  if (Sijoitukset->Count() == 0) return true;
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return false;
  const bool ok = talk->PoistaSijoituksia(Koulu->KouluId(), OlioListaIdxBuf(Sijoitukset), Etsinta);
  // Run after a refusal too, so the model is brought up to date before the message appears.
  VakriUpdateNow();
  if (!ok) {
    NaytaPalvelimenKielto();
    return false;
  }
  return true;
}
