/*
 * Sums the minutes of a school's bars into the amounts kept by teachers, rooms, staff, other
 * resources and classes. Hae clears the amounts of the requested objects, then sends each bar
 * through Kelpaa, which leaves its resources and minutes in FResurssit and FMinuutit, and through
 * Veloita, which charges them; with a ready cache both fields are filled from the cached item
 * instead. PaivitaToteutuneetYhteensa then builds the totals over all schools, so the runs here
 * and in the other schools must be finished first. Other schools' queries run the same code with
 * FToisen set, and the teacher query narrows it to one teacher.
 */
#include "vakri/engines/VakriHakijaTyomaarat.h"

#include <QVariantList>
#include <algorithm>
#include <memory>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "Utils/crcCounter.h"
#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriListCache.h"
#include "vakri/model/VakriTuntimaara.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriLog.h"

namespace {

// Compares instead of subtracting: the indices are unsigned 32-bit values, and a difference such
// as 3000000000 - 1 does not fit the signed result.
int32_t TyomaaratVertaaIdx(void* Item1, void* Item2) {
  const uint32_t a = OlioIdx(VakriOlio(Item1));
  const uint32_t b = OlioIdx(VakriOlio(Item2));
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The comparator is in place before the first name, so the sorted insertions follow CompareTextFi
// from the start.
std::unique_ptr<TSafeStringList> TyomaaratUusiTALajiLista() {
  auto l = std::make_unique<TSafeStringList>();
  l->SetOnSortCompare([](const QString& a, const QString& b) { return CompareTextFi(a, b); });
  return l;
}

// A request without types accepts a query with any types. Otherwise the names are compared place
// by place against the query's sorted list, so the order matters as well as the content.
bool TyomaaratSamatTALajit(const TSafeStringList* Haun, const TSafeStringList* Pyydetty) {
  if (!Pyydetty) return true;
  if (!Haun || Haun->Count() != Pyydetty->Count()) return false;
  for (int i = 0; i < Haun->Count(); ++i)
    if (Haun->Strings(i) != Pyydetty->Strings(i)) return false;
  return true;
}

// Uses the comparison the list is sorted by, so a name counts as listed on the same terms. A
// missing list contains nothing.
bool TyomaaratListalla(const TSafeStringList* Lista, const QString& Nimi) {
  if (!Lista) return false;
  for (int i = 0; i < Lista->Count(); ++i)
    if (CompareTextFi(Lista->Strings(i), Nimi) == 0) return true;
  return false;
}

// Staff and other resources stand for each other between schools.
bool TyomaaratSamaTyyppi(uint8_t A, uint8_t B) {
  auto muu = [](uint8_t t) { return t == vakrityyppi::MuuResurssi || t == vakrityyppi::Henkilokunta; };
  return A == B || (muu(A) && muu(B));
}

// A division's amounts summed into another, as the all-school totals do.
void TyomaaratLisaa(TTuntimaarat* Kohde, const TTuntimaarat* Lahde, bool Huojennus) {
  // Adds the source's own amounts, not its totals, to the target's totals. With 10 here and 5 and
  // 7 in two other schools the total becomes 22; adding totals would count the same school more
  // than once.
  if (!Kohde || !Lahde) return;
  if (Huojennus) Kohde->HuojennusYhteensa()->Add(Lahde->Huojennus());
  Kohde->ToteutunutYhteensa()->Add(Lahde->Toteutunut());
}

}  // namespace

// --- TTyomaaratHaku ---------------------------------------------------------

TTyomaaratHaku::TTyomaaratHaku() : FResurssit(std::make_unique<TSafeTList>()) {
  // FResurssit is filled with SortAddUnique, which needs this order; a resource used by several
  // bars of a chain is then listed once.
  FResurssit->SetOnSortCompare(TyomaaratVertaaIdx);
}

TTyomaaratHaku::~TTyomaaratHaku() = default;

void TTyomaaratHaku::SetTALajit(const TSafeStringList* Value) {
  // Null removes the list altogether, which is not the same as an empty list. Otherwise the names
  // are copied, so the caller keeps its own list.
  if (!Value) {
    FTALajit.reset();
    return;
  }
  if (!FTALajit) FTALajit = TyomaaratUusiTALajiLista();
  FTALajit->Clear();
  for (int i = 0; i < Value->Count(); ++i) FTALajit->SortAddUnique(Value->Strings(i));
}

// The active school's rules govern the calculation even when the bars belong to another school.
// The query's own school is used only when there is no active one.
TVakriKoulu* TTyomaaratHaku::LaskentaKoulu() const {
  if (Hakija() && Hakija()->Koulu()) return Hakija()->Koulu();
  return Koulu();
}

// The third character of the setting decides, and a missing one means yes: "111" and "11" give
// true, "110" gives false.
bool TTyomaaratHaku::HuomioiMuutKoulut() const {
  if (!Koulu()) return true;
  const QByteArray& s = Koulu()->PerusMenuStr();
  if (s.size() < 3) return true;
  return s.at(2) == '1';
}

void TTyomaaratHaku::HaeToistenKoulujenResurssit(TToistenKoulujenResurssit& ToisenResurssit,
                                                 const TPvmArray& Paivat) {
  TVakriHaku::HaeToistenKoulujenResurssit(ToisenResurssit, Paivat);
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk || !Koulu()) return;
  // The flags are those Hae leaves behind, so only families that have been requested are looked
  // for in other schools.
  if (FPaivitaOpt) talk->FindResurssienKoulut(Koulu()->Opettajat(), ToisenResurssit, Paivat);
  if (FPaivitaHne) talk->FindResurssienKoulut(Koulu()->Huoneet(), ToisenResurssit, Paivat);
  if (FPaivitaHlo) talk->FindResurssienKoulut(Koulu()->Henkilokunta(), ToisenResurssit, Paivat);
  if (FPaivitaMuu) talk->FindResurssienKoulut(Koulu()->MuutResurssit(), ToisenResurssit, Paivat);
}

// Passes an empty type string and the resource indices, so the other school's run is limited to
// the shared resources. The type names go along because that run creates only listed types, and
// the query date goes as 0.
TVakriHaku* TTyomaaratHaku::LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) {
  if (!Resurssit || !Resurssit->Koulu || !Hakija()) return nullptr;
  return Hakija()->AddTyomaaratHaku(this, Resurssit->Koulu, QString(), OlioListaIdxBuf(Resurssit->Resurssit.get()),
                                    FPaivatBuf, FTALajit.get(), 0);
}

// Needs FKohdeIdxt in ascending order; Hae sorts it before any bar is examined.
bool TTyomaaratHaku::KohdeListalla(uint32_t Idx) const {
  return std::binary_search(FKohdeIdxt.begin(), FKohdeIdxt.end(), Idx);
}

// Collects the names of the teacher's types here and in the other schools, and creates on the
// teacher those found only elsewhere. That way the teacher has a place for amounts of types this
// school does not use.
void TTyomaaratHaku::KeraaTALajit(TResurssi* Ope) {
  if (!FTALajit) FTALajit = TyomaaratUusiTALajiLista();
  Ope->ClearTavoiteTuntimaarat();
  for (int i = 0; i < Ope->TALajit()->Count(); ++i)
    FTALajit->SortAddUnique(VakriOlioAs<TTALaji>(Ope->TALajit(), i)->Nimi());
  TVakriKoulutManagerClient* talk = VakriTalk();
  if (!talk) return;
  TToistenKoulujenResurssit toiset;
  talk->FindResurssinKoulut(Ope, toiset, FPaivat);
  for (auto& tietue : toiset) {
    for (int i = 0; i < tietue->Resurssit->Count(); ++i) {
      auto* x = dynamic_cast<TResurssi*>(VakriOlio(tietue->Resurssit->Items(i)));
      if (!x) continue;
      for (int j = 0; j < x->TALajit()->Count(); ++j) {
        auto* laji = VakriOlioAs<TTALaji>(x->TALajit(), j);
        // Types that the other school itself holds as copies are skipped, so a copy is not copied
        // onwards. A name the teacher already has is not created twice.
        if (laji->IsToisenKoulunTALaji() || Ope->FindTALaji(laji->Nimi())) continue;
        Ope->CreateToisenKoulunTALaji(tietue->Koulu, laji);
        FTALajit->SortAddUnique(laji->Nimi());
      }
    }
    tietue.reset();
  }
}

// Prepares one object for a new calculation: clears its realised amounts and raises the flag of
// its family. Without the clearing, a repeated run would add the same minutes on top of the
// earlier ones.
void TTyomaaratHaku::NollaaOlio(TVakriBaseClass* Olio) {
  if (auto* lk = dynamic_cast<TLuokka*>(Olio)) {
    lk->Tuntimaara()->Toteutunut()->Clear();
    FPaivitaLkt = true;
    return;
  }
  auto* r = dynamic_cast<TResurssi*>(Olio);
  if (!r) return;
  switch (r->Tyyppi()) {
    case vakrityyppi::Opettaja:
      // Reads FToisen and the type setting, so Hae must have set both before it calls this. The
      // types are created before the amounts are cleared below.
      if (FIsTALajitToimintoKaytossa && !FToisen) KeraaTALajit(r);
      FPaivitaOpt = true;
      break;
    case vakrityyppi::Huone: FPaivitaHne = true; break;
    case vakrityyppi::Henkilokunta: FPaivitaHlo = true; break;
    case vakrityyppi::MuuResurssi: FPaivitaMuu = true; break;
    default: break;
  }
  r->ClearToteutuneetTuntimaarat();
}

// Fills FResurssit with the resources of the whole chain that are to be charged, and tells whether
// there are any. Explicit targets take precedence: when there are some, only they are taken and
// the family flags are not consulted.
bool TTyomaaratHaku::LaskettavatResurssit(TPalkki* C) {
  const bool kohteet = !FKohdeIdxt.empty();
  if (!kohteet && !FPaivitaOpt && !FPaivitaHne && !FPaivitaHlo && !FPaivitaMuu) return false;
  // The resource checksum is the chain head's.
  TPalkki* paa = C->FirstPalkki();
  // Checksum 0 is treated as not yet calculated.
  if (paa->Crc() == 0) paa->LaskeCrc();
  const uint32_t crc = paa->CrcResurssit();
  // Chains in a row with the same resource checksum reuse the list already in FResurssit. This
  // holds only while targets and flags stay the same, so Hae resets the remembered checksum for
  // each run. A checksum of 0 stands for no earlier chain and always collects.
  if (FEdResurssitCrc == 0 || FEdResurssitCrc != crc) {
    FResurssit->Clear();
    for (TPalkki* p = paa; p; p = p->KetjuNext) {
      for (int i = 0; i < p->MuutResurssit()->Count(); ++i) {
        TVakriBaseClass* o = VakriOlio(p->MuutResurssit()->Items(i));
        bool ota = false;
        if (kohteet) {
          ota = KohdeListalla(OlioIdx(o));
        } else {
          switch (o->Tyyppi()) {
            case vakrityyppi::Opettaja: ota = FPaivitaOpt; break;
            case vakrityyppi::Huone: ota = FPaivitaHne; break;
            case vakrityyppi::Henkilokunta: ota = FPaivitaHlo; break;
            case vakrityyppi::MuuResurssi: ota = FPaivitaMuu; break;
            default: break;
          }
        }
        if (ota) FResurssit->SortAddUnique(VakriItem(o));
      }
    }
    FEdResurssitCrc = crc;
  }
  return FResurssit->Count() > 0;
}

// Gives the bar's minutes inside the calculated date range. A bar without a period is calculated
// whole; otherwise the minutes are summed over the calculation periods that overlap the bar's own.
double TTyomaaratHaku::PalkinMinuutit(TPalkki* B) {
  TVakriKoulu* laskenta = LaskentaKoulu();
  if (!laskenta) return 0;
  TJakso* p = B->Jakso();
  if (!p) return laskenta->LaskePalkinTyomaaraMinuutit(B, false, nullptr, false);
  const int32_t a = p->JaksoAlkaa();
  const int32_t b = p->JaksoLoppuu();
  // With a range of days 100-200, a period 50-99 or 201-250 gives nothing, while one ending on day
  // 100 still counts.
  if (b < FAlkaa || a > FLoppuu) return 0;
  double summa = 0;
  if (!FJJarj) return 0;
  TSafeTList* jaksot = FJJarj->Jaksot();
  for (int i = 0; i < jaksot->Count(); ++i) {
    auto* j = VakriOlioAs<TJakso>(jaksot, i);
    // The break relies on the periods being in date order. For a bar period 100-200, one ending on
    // day 99 is skipped, and the first one starting on day 201 ends the loop.
    if (j->JaksoLoppuu() < a) continue;
    if (j->JaksoAlkaa() > b) break;
    summa += laskenta->LaskePalkinTyomaaraMinuutit(B, true, j, false);
  }
  return summa;
}

// Decides whether a bar is charged and, as a side effect, sets FResurssit and FMinuutit for it.
// Veloita and the cache item read those fields, so they have to be used before the next bar is
// tested.
bool TTyomaaratHaku::Kelpaa(TPalkki* B) {
  // Only chain heads pass, because the resources are gathered from the whole chain; letting the
  // other bars through would charge the chain repeatedly.
  if (B->KetjuPrev || !MurtoIsPositive(B->Vvt())) return false;
  if (B->Jakso() && !MurtoIsPositive(B->Jakso()->LaskennallinenPituus())) return false;
  // A virtual placement is judged by the tray bar behind it, but its minutes below come from the
  // placement itself.
  TPalkki* c = (B->IsVirtSijoitus() && B->VirtualLink) ? B->VirtualLink : B;
  TVakriKoulu* k = Koulu();
  const bool lasketaan = c->IsOpetusta() ||
                         (FPaivitaOpt && (c->LasketaanTyomaariin(k) || c->LasketaanHuojennuksiin(k))) ||
                         ((FPaivitaHne || FPaivitaHlo || FPaivitaMuu) && c->LasketaanLaajuuksiin(k));
  if (!lasketaan) return false;
  // A bar without resources to charge is still needed when class amounts are requested.
  if (!LaskettavatResurssit(c) && !FPaivitaLkt) return false;
  FMinuutit = PalkinMinuutit(B);
  return FMinuutit != 0;
}

// Adds FMinuutit to the amounts of the resources in FResurssit and, when requested, to the
// classes. The rules about the work are asked from c, the tray bar of a virtual placement, while
// validity and the state of placement are asked from B.
void TTyomaaratHaku::Veloita(TPalkki* B) {
  TPalkki* c = (B->IsVirtSijoitus() && B->VirtualLink) ? B->VirtualLink : B;
  // Checked here and not in Kelpaa: the query date is not in the cache key, so the cached bars
  // must not depend on it. It limits only the teachers' amounts.
  const bool voimassa = B->IsVoimassaoleva(FHakuPvm);
  for (int i = 0; i < FResurssit->Count(); ++i) {
    auto* r = dynamic_cast<TResurssi*>(VakriOlio(FResurssit->Items(i)));
    if (!r) continue;
    switch (r->Tyyppi()) {
      case vakrityyppi::Opettaja: {
        auto* ope = dynamic_cast<TOpettaja*>(r);
        // This break and the ones below leave the switch only, and the loop goes on with the next
        // resource.
        if (!voimassa || !ope) break;
        const std::unique_ptr<TTuntimaaraRivi> rivi(ope->LaskePalkinTyomaara(c, FMinuutit, false));
        if (rivi->Yhteensa == 0) break;
        const bool huojennus = c->LasketaanHuojennuksiin(r);
        TTuntimaaraJako* kohde = huojennus ? r->Tuntimaara()->Huojennus() : r->Tuntimaara()->Toteutunut();
        // The full amount goes under tmmKaikki, and the other kinds break the same amount down.
        // With mode 2, a row of 90 adds 90 to tmmKaikki and 90 to tmmSitomaton, so the kinds must
        // not be summed together.
        kohde->Inc(rivi->Yhteensa, tmmKaikki);
        kohde->Inc(rivi->MuuTyo, tmmMuuTyo);
        TTuntimaaraMoodi m = tmmSidottu;
        if (FSeuranta) {
          const int32_t moodi = c->TAMoodi(r, false);
          m = moodi == 2 ? tmmSitomaton : (moodi == 4 ? tmmSaantelematon : tmmSidottu);
          kohde->Inc(rivi->Yhteensa, m);
        }
        if (!FIsTALajitToimintoKaytossa || !FTALajit || FTALajit->Count() == 0) break;
        TTALaji* t = r->FindTALaji(rivi->TALaji);
        // Another school's query creates a missing type only when its name is on the requested
        // list; other names are charged to the teacher but not to a type.
        if (!t && FToisen && TyomaaratListalla(FTALajit.get(), rivi->TALaji))
          t = r->CreateToisenKoulunTALaji(Koulu(), rivi->TALaji);
        if (!t) break;
        TTuntimaaraJako* tk = huojennus ? t->Tuntimaara()->Huojennus() : t->Tuntimaara()->Toteutunut();
        tk->Inc(rivi->Yhteensa, tmmKaikki);
        if (FSeuranta) tk->Inc(rivi->Yhteensa, m);
        if (huojennus) break;
        // For a placed bar the amount goes under both tmmJaksotettu and tmmSijoitettu, so the
        // first includes the second. Reliefs have left the case before this and get no such
        // division.
        if (B->IsJaksotus()) {
          tk->Inc(rivi->Yhteensa, tmmJaksotettu);
        } else if (B->IsSijoitus()) {
          tk->Inc(rivi->Yhteensa, tmmJaksotettu);
          tk->Inc(rivi->Yhteensa, tmmSijoitettu);
        }
        break;
      }
      case vakrityyppi::Huone:
      case vakrityyppi::Henkilokunta:
      case vakrityyppi::MuuResurssi:
        r->Tuntimaara()->Toteutunut()->Inc(r->LaskePalkinTuntimaara(c, FMinuutit), tmmKaikki);
        break;
      default: break;
    }
  }
  // Classes are charged from this school's own query only. Each class gets the bar's full minutes,
  // not a share of them.
  if (FPaivitaLkt && !FToisen && c->IsOpetusta()) {
    const std::unique_ptr<TSafeTList> luokat = c->LkList(false);
    for (int i = 0; i < luokat->Count(); ++i)
      if (auto* lk = dynamic_cast<TLuokka*>(VakriOlio(luokat->Items(i))))
        lk->Tuntimaara()->Toteutunut()->Inc(FMinuutit, tmmKaikki);
  }
}

void TTyomaaratHaku::Hae() {
  TVakriHaku::Hae();
  TVakriKoulu* k = Koulu();
  const QString konteksti = QStringLiteral("TTyomaaratHaku.Hae");
  // Closed by hand, so every return before the end of this section needs its own EndTiming.
  const TLogTimer init = TVakriLog::Timing(konteksti, k, QStringLiteral("Init"));
  // Left over from an earlier run, these would mix old targets, flags and resources into this one.
  // They are cleared before NollaaOlio, which raises the flags again.
  FEdResurssitCrc = 0;
  FPaivitaOpt = FPaivitaMuu = FPaivitaLkt = FPaivitaHlo = FPaivitaHne = false;
  FSeurantaMoodi = tmmSidottu;
  FResurssit->Clear();
  FKohdeIdxt.clear();
  FToisen = ToisenKoulunHaku();
  TVakriKoulu* laskenta = LaskentaKoulu();
  FIsTALajitToimintoKaytossa = laskenta && laskenta->IsTALajitToimintoKaytossa();
  FSeuranta = laskenta && laskenta->IsTAMoodiSeurantaKaytossa();
  // The run with types also rebuilds the teachers' type lists in KeraaTALajit, and it is this case
  // that sets the update flag.
  SetUpdateAlways(FIsTALajitToimintoKaytossa && !FToisen);

  FPaivat.clear();
  FAlkaa = FLoppuu = 0;
  FJJarj = laskenta ? laskenta->DefaultJaksoJarjLaskennassa(true) : nullptr;
  if (FJJarj) {
    FPaivat = FJJarj->KaikkiPaivat();
    if (!FPaivat.empty()) {
      // Takes the first and last element as the range, which relies on KaikkiPaivat being in
      // ascending order. Without dates both limits stay 0.
      FAlkaa = FPaivat.front();
      FLoppuu = FPaivat.back();
    }
  }
  if (!k) {
    TVakriLog::EndTiming(init);
    return;
  }

  uint32_t crc = 0;
  if (!FKohteetIdxBuf.isEmpty()) {
    const std::unique_ptr<TSafeTList> oliot(k->FindOliot(FKohteetIdxBuf, 0));
    if (oliot->Count() == 0) {
      // Targets were named but none of them exist. Going on would leave FKohdeIdxt empty, which
      // the later steps read as no targets named.
      TVakriLog::EndTiming(init);
      return;
    }
    // Sorted before the checksum is counted, so the same targets in another order give the same
    // cache key.
    oliot->SetOnSortCompare(TyomaaratVertaaIdx);
    oliot->SortAgain();
    TCrcCounter laskuri;
    for (int i = 0; i < oliot->Count(); ++i) {
      TVakriBaseClass* o = VakriOlio(oliot->Items(i));
      laskuri.Add(OlioIdxBuf(o));
      FKohdeIdxt.push_back(OlioIdx(o));
    }
    crc = laskuri.CountCRC();
    std::sort(FKohdeIdxt.begin(), FKohdeIdxt.end());
    for (int i = 0; i < oliot->Count(); ++i) NollaaOlio(VakriOlio(oliot->Items(i)));
  }
  if (!FPaivitaTyypit.isEmpty()) {
    // The letters replace the flags raised by the targets above. "OH", for example, clears and
    // calculates the teachers and the rooms and leaves the staff, other resources and classes
    // alone.
    FPaivitaOpt = FPaivitaTyypit.contains(QLatin1Char('O'));
    FPaivitaHne = FPaivitaTyypit.contains(QLatin1Char('H'));
    FPaivitaHlo = FPaivitaTyypit.contains(QLatin1Char('E'));
    FPaivitaMuu = FPaivitaTyypit.contains(QLatin1Char('M'));
    FPaivitaLkt = FPaivitaTyypit.contains(QLatin1Char('L'));
    const std::pair<bool, TSafeTList*> perheet[] = {{FPaivitaOpt, k->Opettajat()},
                                                    {FPaivitaHne, k->Huoneet()},
                                                    {FPaivitaHlo, k->Henkilokunta()},
                                                    {FPaivitaMuu, k->MuutResurssit()},
                                                    {FPaivitaLkt, k->Luokat()}};
    for (const auto& [paalla, lista] : perheet) {
      if (!paalla) continue;
      for (int i = 0; i < lista->Count(); ++i) NollaaOlio(VakriOlio(lista->Items(i)));
    }
  }
  TVakriLog::EndTiming(init);
  // Without a period arrangement nothing can be calculated; the requested amounts have been
  // cleared by now and stay so.
  if (!FJJarj) return;

  const TLogTimer laske = TVakriLog::Timing(konteksti, k, QStringLiteral("Calculate"));
  // The key holds what decides the outcome of Kelpaa: the dates, the checksum of the targets (0
  // without any) and the five family flags. Anything new that Kelpaa depends on has to be added
  // here, or a list collected under other conditions would be reused.
  const QByteArray avain = TVakriCacheParams::Init(
      konteksti, FPaivat,
      QVariantList{QVariant::fromValue(crc), FPaivitaLkt, FPaivitaOpt, FPaivitaHne, FPaivitaHlo, FPaivitaMuu});
  auto* valimuisti = static_cast<TVakriTyomaaratListCache*>(k->ListCaches()->Cache(avain, ctTyomaarat));
  if (valimuisti->IsReady()) {
    for (int i = 0; i < valimuisti->CachedItems()->Count(); ++i) {
      TVakriTyomaaratListCacheItem* item = valimuisti->Item(i);
      // Restores the two fields as Kelpaa left them when the item was collected, and Veloita then
      // works as on a fresh run. The amounts themselves are not cached, so they are charged anew
      // each time.
      FResurssit->CopyFrom(*item->Resurssit);
      FMinuutit = item->Minuutit;
      Veloita(static_cast<TPalkki*>(item->Palkki));
    }
  } else {
    // A collection broken by an exception is left unready: the next run
    // collects again instead of trusting a partial list.
    const TVakriGetPropsEvent ominaisuudet = [this](void*) {
      // Points at the live fields. Kelpaa(b) is an argument of Filter and so has finished before
      // Filter can ask for them.
      return TVakriTyomaaratListCacheItemProps{FResurssit.get(), FMinuutit};
    };
    TSafeTList* palkit = k->Palkit();
    for (int i = 0; i < palkit->Count(); ++i) {
      auto* b = VakriOlioAs<TPalkki>(palkit, i);
      if (!valimuisti->Filter(b, Kelpaa(b), ominaisuudet)) continue;
      Veloita(b);
    }
    valimuisti->Ready();
  }
  TVakriLog::EndTiming(laske);
}

// Starts from copies of the school's own amounts, so repeating the call does not add the other
// schools twice. The other schools' amounts are then read as they stand, and their queries must
// have run before this.
void TTyomaaratHaku::Yhteensa(TResurssi* R) {
  const bool ope = R->Tyyppi() == vakrityyppi::Opettaja;
  TTuntimaarat* t = R->Tuntimaara();
  if (ope) t->HuojennusYhteensa()->Kloonaa(t->Huojennus());
  t->ToteutunutYhteensa()->Kloonaa(t->Toteutunut());
  for (int i = 0; i < R->TALajit()->Count(); ++i) {
    TTuntimaarat* l = VakriOlioAs<TTALaji>(R->TALajit(), i)->Tuntimaara();
    if (ope) l->HuojennusYhteensa()->Kloonaa(l->Huojennus());
    l->ToteutunutYhteensa()->Kloonaa(l->Toteutunut());
  }
  TVakriKoulutManagerClient* talk = VakriTalk();
  // The totals already equal the school's own amounts here, which is the right result when other
  // schools are not counted.
  if (!HuomioiMuutKoulut() || !talk) return;
  TToistenKoulujenResurssit toiset;
  talk->FindResurssinKoulut(R, toiset, FPaivat);
  for (auto& tietue : toiset) {
    for (int i = 0; i < tietue->Resurssit->Count(); ++i) {
      auto* x = dynamic_cast<TResurssi*>(VakriOlio(tietue->Resurssit->Items(i)));
      if (!x || !TyomaaratSamaTyyppi(x->Tyyppi(), R->Tyyppi())) continue;
      TyomaaratLisaa(t, x->Tuntimaara(), ope);
      // Without types in the other school only the main amounts are added. Types are paired by
      // name below, and a type missing there adds nothing.
      if (x->TALajit()->Count() == 0) continue;
      for (int j = 0; j < R->TALajit()->Count(); ++j) {
        auto* l = VakriOlioAs<TTALaji>(R->TALajit(), j);
        if (TTALaji* xl = x->FindTALaji(l->Nimi())) TyomaaratLisaa(l->Tuntimaara(), xl->Tuntimaara(), ope);
      }
    }
    tietue.reset();
  }
}

// Totals the same objects that Hae calculated: the named targets, or else the families whose flags
// it left raised. The flags are reset by the next Hae, so this belongs between two runs. There is
// no step for classes.
void TTyomaaratHaku::PaivitaToteutuneetYhteensa() {
  TVakriKoulu* k = Koulu();
  if (!k) return;
  auto kasittele = [this](TSafeTList* Lista) {
    for (int i = 0; i < Lista->Count(); ++i)
      if (auto* r = dynamic_cast<TResurssi*>(VakriOlio(Lista->Items(i)))) Yhteensa(r);
  };
  if (!FKohteetIdxBuf.isEmpty()) {
    const std::unique_ptr<TSafeTList> oliot(k->FindOliot(FKohteetIdxBuf, 0));
    kasittele(oliot.get());
    return;
  }
  if (FPaivitaOpt) kasittele(k->Opettajat());
  if (FPaivitaHne) kasittele(k->Huoneet());
  if (FPaivitaHlo) kasittele(k->Henkilokunta());
  if (FPaivitaMuu) kasittele(k->MuutResurssit());
}

// --- TOpettajanTyomaaratHaku ------------------------------------------------

TOpettajanTyomaaratHaku::TOpettajanTyomaaratHaku() {
  // An empty type string keeps the inherited Hae from widening the run from one teacher to whole
  // families.
  FPaivitaTyypit.clear();
  FPaivitaOpt = FPaivitaMuu = FPaivitaLkt = FPaivitaHlo = FPaivitaHne = false;
}

TVakriHaku* TOpettajanTyomaaratHaku::LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) {
  // The first resource is read without a further check below, so an empty list has to stop here.
  if (!Resurssit || !Resurssit->Koulu || !Hakija() || Resurssit->Resurssit->Count() == 0) return nullptr;
  return Hakija()->AddOpettajanTyomaaratHaku(this, Resurssit->Koulu, OlioIdx(VakriOlio(Resurssit->Resurssit->Items(0))),
                                             FPaivatBuf, FTALajit.get(), 0);
}

// Finds the teacher, by identifier if there is one and otherwise by index, and then runs the
// inherited calculation with that teacher as the only target. When no teacher is found, the
// inherited run is skipped altogether.
void TOpettajanTyomaaratHaku::Hae() {
  TVakriKoulu* k = Koulu();
  const TLogTimer ajastin = TVakriLog::Timing(QStringLiteral("TOpettajanTyomaaratHaku.Hae"), k, QString());
  TResurssi* ope = nullptr;
  if (k) {
    if (!FTunnistus.isEmpty())
      ope = k->FindResurssi(FTunnistus, vakrityyppi::Opettaja);
    else if (FOpettajaIdx != 0)
      ope = dynamic_cast<TResurssi*>(k->FindOlio(FOpettajaIdx, vakrityyppi::Opettaja));
  }
  if (ope) {
    TVakriKoulu* oma = Hakija() ? Hakija()->Koulu() : nullptr;
    // Another school's teacher is calculated only if the active school has a resource with the
    // same identifier.
    if (!ToisenKoulunHaku() || (oma && oma->FindResurssi(ope->Tunnistus(), 0))) {
      // Must be set before the inherited run, which reads its targets from this buffer.
      FKohteetIdxBuf = OlioIdxBuf(ope);
      TTyomaaratHaku::Hae();
    }
  }
  TVakriLog::EndTiming(ajastin);
}

// --- requests ---------------------------------------------------------------

TTyomaaratHaku* TVakriHakija::AddTyomaaratHaku(TObject* Caller, TVakriKoulu* Koulu, const QString& PaivitaTyypit,
                                               const QByteArray& KohteetIdxBuf, const QByteArray& PaivatBuf,
                                               const TSafeStringList* TALajit, int32_t HakuPvm) {
  return Pyyda<TTyomaaratHaku>(
      Caller, Koulu, QStringLiteral("AddTyomaaratHaku"), QStringLiteral("FindTyomaaratHaku"),
      [&](const TTyomaaratHaku& q) {
        // Every parameter that the setup below stores is compared, and FindTyomaaratHaku has to
        // keep the same condition. The type lists go last, as they are the only part compared name
        // by name.
        return q.PaivitaTyypit() == PaivitaTyypit && q.KohteetIdxBuf() == KohteetIdxBuf &&
               q.PaivatBuf() == PaivatBuf && q.HakuPvm() == HakuPvm && TyomaaratSamatTALajit(q.TALajit(), TALajit);
      },
      [&](TTyomaaratHaku& q) {
        q.SetPaivitaTyypit(PaivitaTyypit);
        q.SetKohteetIdxBuf(KohteetIdxBuf);
        q.SetPaivatBuf(PaivatBuf);
        q.SetTALajit(TALajit);
        q.SetHakuPvm(HakuPvm);
      });
}

TTyomaaratHaku* TVakriHakija::FindTyomaaratHaku(TVakriKoulu* Koulu, const QString& PaivitaTyypit,
                                                const QByteArray& KohteetIdxBuf, const QByteArray& PaivatBuf,
                                                const TSafeStringList* TALajit, int32_t HakuPvm) {
  return Etsi<TTyomaaratHaku>(Koulu, QStringLiteral("FindTyomaaratHaku"), [&](const TTyomaaratHaku& q) {
    return q.PaivitaTyypit() == PaivitaTyypit && q.KohteetIdxBuf() == KohteetIdxBuf && q.PaivatBuf() == PaivatBuf &&
           q.HakuPvm() == HakuPvm && TyomaaratSamatTALajit(q.TALajit(), TALajit);
  });
}

TOpettajanTyomaaratHaku* TVakriHakija::AddOpettajanTyomaaratHaku(TObject* Caller, TVakriKoulu* Koulu,
                                                                 const QString& Tunnistus, const QByteArray& PaivatBuf,
                                                                 const TSafeStringList* TALajit, int32_t HakuPvm) {
  return Pyyda<TOpettajanTyomaaratHaku>(
      Caller, Koulu, QStringLiteral("AddOpettajanTyomaaratHaku"), QStringLiteral("FindOpettajanTyomaaratHaku"),
      [&](const TOpettajanTyomaaratHaku& q) {
        // A request by index has no identifier, one by identifier no index.
        return q.OpettajaIdx() == 0 && q.Tunnistus() == Tunnistus && q.PaivatBuf() == PaivatBuf &&
               q.HakuPvm() == HakuPvm && TyomaaratSamatTALajit(q.TALajit(), TALajit);
      },
      [&](TOpettajanTyomaaratHaku& q) {
        q.SetTunnistus(Tunnistus);
        q.SetPaivatBuf(PaivatBuf);
        q.SetTALajit(TALajit);
        q.SetHakuPvm(HakuPvm);
      });
}

TOpettajanTyomaaratHaku* TVakriHakija::FindOpettajanTyomaaratHaku(TVakriKoulu* Koulu, const QString& Tunnistus,
                                                                  const QByteArray& PaivatBuf,
                                                                  const TSafeStringList* TALajit, int32_t HakuPvm) {
  return Etsi<TOpettajanTyomaaratHaku>(
      Koulu, QStringLiteral("FindOpettajanTyomaaratHaku"), [&](const TOpettajanTyomaaratHaku& q) {
        // A request by index has no identifier, one by identifier no index.
        return q.OpettajaIdx() == 0 && q.Tunnistus() == Tunnistus && q.PaivatBuf() == PaivatBuf &&
               q.HakuPvm() == HakuPvm && TyomaaratSamatTALajit(q.TALajit(), TALajit);
      });
}

TOpettajanTyomaaratHaku* TVakriHakija::AddOpettajanTyomaaratHaku(TObject* Caller, TVakriKoulu* Koulu,
                                                                 uint32_t OpettajaIdx, const QByteArray& PaivatBuf,
                                                                 const TSafeStringList* TALajit, int32_t HakuPvm) {
  return Pyyda<TOpettajanTyomaaratHaku>(
      Caller, Koulu, QStringLiteral("AddOpettajanTyomaaratHaku"), QStringLiteral("FindOpettajanTyomaaratHaku"),
      [&](const TOpettajanTyomaaratHaku& q) {
        // The empty identifier keeps this apart from the overload that takes one, since both kinds
        // of request use the same query class.
        return q.Tunnistus().isEmpty() && q.OpettajaIdx() == OpettajaIdx && q.PaivatBuf() == PaivatBuf &&
               q.HakuPvm() == HakuPvm && TyomaaratSamatTALajit(q.TALajit(), TALajit);
      },
      [&](TOpettajanTyomaaratHaku& q) {
        q.SetOpettajaIdx(OpettajaIdx);
        q.SetPaivatBuf(PaivatBuf);
        q.SetTALajit(TALajit);
        q.SetHakuPvm(HakuPvm);
      });
}

TOpettajanTyomaaratHaku* TVakriHakija::FindOpettajanTyomaaratHaku(TVakriKoulu* Koulu, uint32_t OpettajaIdx,
                                                                  const QByteArray& PaivatBuf,
                                                                  const TSafeStringList* TALajit, int32_t HakuPvm) {
  return Etsi<TOpettajanTyomaaratHaku>(
      Koulu, QStringLiteral("FindOpettajanTyomaaratHaku"), [&](const TOpettajanTyomaaratHaku& q) {
        return q.Tunnistus().isEmpty() && q.OpettajaIdx() == OpettajaIdx && q.PaivatBuf() == PaivatBuf &&
               q.HakuPvm() == HakuPvm && TyomaaratSamatTALajit(q.TALajit(), TALajit);
      });
}
