// The school: its lists and their orders, construction, change rounds,
// loading, and the school-wide values its objects read.
#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "Utils/crcCounter.h"
#include "platform/SysInfo.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"

// ===========================================================================
// TVakriKoulu: data and lifecycle
// ===========================================================================

TSafeTListSortCompare TVakriKoulu::SortCompare(int32_t (TVakriKoulu::*Compare)(void*, void*) const) {
  // The returned function holds a bare pointer to this school, so a list of others that uses it
  // must not sort after the school is gone.
  return [this, Compare](void* a, void* b) { return (this->*Compare)(a, b); };
}

TSafeTListSearchStringCompare TVakriKoulu::SearchCompare(int32_t (TVakriKoulu::*Compare)(void*) const) {
  return [this, Compare](void* a) { return (this->*Compare)(a); };
}

std::unique_ptr<TSafeTList> TVakriKoulu::NewList(int32_t (TVakriKoulu::*Sort)(void*, void*) const,
                                                 int32_t (TVakriKoulu::*Search)(void*) const) {
  auto l = std::make_unique<TSafeTList>();
  // A null Sort or Search leaves the list without that comparison, as for the bars and the change
  // list.
  if (Sort) l->SetOnSortCompare(SortCompare(Sort));
  if (Search) l->SetOnSearchCompare(SearchCompare(Search));
  return l;
}

TVakriKoulu::TVakriKoulu() {
  FTyyppi = vakrityyppi::Koulu;

  FOliot = NewList(&TVakriKoulu::CompareIdx, &TVakriKoulu::CompareFindIdx);
  FKurssit = NewList(&TVakriKoulu::CompareKurssiTunnistus, &TVakriKoulu::CompareFindKurssiTunnistus);
  FResurssit = NewList(&TVakriKoulu::CompareResurssiTunnistus, &TVakriKoulu::CompareFindResurssiTunnistus);
  FLuokat = NewList(&TVakriKoulu::CompareLongCaption, &TVakriKoulu::CompareFindCaption);
  FOppilaat = NewList(&TVakriKoulu::CompareLongCaption, &TVakriKoulu::CompareFindCaption);
  FOpettajat = NewList(&TVakriKoulu::CompareLongCaption, &TVakriKoulu::CompareFindCaption);
  FHuoneet = NewList(&TVakriKoulu::CompareLongCaption, &TVakriKoulu::CompareFindCaption);
  FHenkilokunta = NewList(&TVakriKoulu::CompareLongCaption, &TVakriKoulu::CompareFindCaption);
  FMuutResurssit = NewList(&TVakriKoulu::CompareLongCaption, &TVakriKoulu::CompareFindCaption);
  FRyhmat = NewList(&TVakriKoulu::CompareRyhmaTyyppiCaption, &TVakriKoulu::CompareFindRyhmaTyyppiCaption);
  FMuutTehtavat = NewList(&TVakriKoulu::CompareRyhmaTyyppiCaption, &TVakriKoulu::CompareFindRyhmaTyyppiCaption);
  FPalkit = NewList(nullptr, nullptr);
  FJaksot = NewList(&TVakriKoulu::CompareCaption, &TVakriKoulu::CompareFindCaption);
  FJaksoJarjestelmat = NewList(&TVakriKoulu::CompareCaption, &TVakriKoulu::CompareFindCaption);
  FTarjottimet = NewList(&TVakriKoulu::CompareCaption, &TVakriKoulu::CompareFindCaption);
  FSijGrids = NewList(&TVakriKoulu::CompareCaption, &TVakriKoulu::CompareFindCaption);
  FSijPaivat = NewList(&TVakriKoulu::CompareCaption, &TVakriKoulu::CompareFindCaption);
  FSijTunnit = NewList(&TVakriKoulu::CompareCaption, &TVakriKoulu::CompareFindCaption);
  FKiertoTuntiKaaviot = NewList(&TVakriKoulu::CompareCaption, &TVakriKoulu::CompareFindCaption);
  FKurssiTyypit = NewList(&TVakriKoulu::CompareCaption, &TVakriKoulu::CompareFindCaption);
  FSijoitusTyypit = NewList(&TVakriKoulu::CompareCaption, &TVakriKoulu::CompareFindCaption);
  FProjektit = NewList(&TVakriKoulu::CompareLongCaption, &TVakriKoulu::CompareFindCaption);
  FTALajit = NewList(&TVakriKoulu::CompareIdx, &TVakriKoulu::CompareFindIdx);
  FSelkarSarakeHaut = NewList(&TVakriKoulu::CompareIdx, &TVakriKoulu::CompareFindIdx);
  FKiertoTuntiPositiot = NewList(nullptr, nullptr);
  FKiertoTuntiPositioTunnit = NewList(nullptr, nullptr);
  FUudetOliot = NewList(nullptr, nullptr);
  FChangeList = NewList(nullptr, nullptr);
  FTempYhtResurssit = NewList(nullptr, nullptr);

  // Held apart from the registered objects: its unique_ptr frees it, not the collecting done in
  // the destructor.
  FVarattuSijoitus = std::make_unique<TSijoitusTyyppi>();
  FVarattuSijoitus->SetKoulu(this);
  FVarattuSijoitus->SetTyyppi(vakrityyppi::SijoitusTyyppi);
  FVarattuSijoitus->SetNimi(LocText(202, QStringLiteral("Varattu")));
  FVarattuSijoitus->SetLyhenne(FVarattuSijoitus->Nimi());
  FVarattuSijoitus->SetSalliVaraus(true);

  FListCaches = std::make_unique<TVakriListCaches>();

  // The school is an object of itself and is registered like the others, which needs the lists
  // made above. While its index is 0, AddOlio leaves it among the new objects until
  // HandleUudetOliot.
  FKoulu = this;
  AnnounceChange();
  AddOlio(this);
}

TVakriKoulu::~TVakriKoulu() {
  // Called first, while the lists and their objects can still be read.
  if (OnDestroy) OnDestroy(this);
  // Owned: the registered objects, those still waiting for an index and the
  // deleted ones whose change handling never came.
  std::unordered_set<TVakriBaseClass*> vapautettavat;
  std::vector<TVakriBaseClass*> jarjestys;
  auto lisaa = [&](void* item) {
    TVakriBaseClass* o = O(item);
    // An object can be on more than one of the lists, and the set lets it through once so that it
    // is not freed twice. The school itself is on its own lists and must be left out.
    if (o && o != this && vapautettavat.insert(o).second) jarjestys.push_back(o);
  };
  for (int i = 0; i < FOliot->Count(); ++i) lisaa(FOliot->Items(i));
  for (int i = 0; i < FUudetOliot->Count(); ++i) lisaa(FUudetOliot->Items(i));
  for (int i = 0; i < FChangeList->Count(); ++i)
    if (O(FChangeList->Items(i))->Deleted() != dsAktiivinen) lisaa(FChangeList->Items(i));
  // Freeing starts only when the collecting is done, because the change list loop reads Deleted()
  // of its objects. The vector keeps the order of collection, which the hash set would not.
  for (TVakriBaseClass* o : jarjestys) delete o;
}

void TVakriKoulu::SetUniqueId(const QByteArray& value) {
  if (value == FUniqueId) return;
  FUniqueId = value;
  TCrcCounter crc;
  crc.Add(value);
  // Eight upper-case hex digits with leading zeros: a CRC of 0x1A2B becomes "00001A2B".
  FHoploTunnus = QStringLiteral("%1").arg(crc.CountCRC(), 8, 16, QLatin1Char('0')).toUpper();
}

void TVakriKoulu::AddToChangeList(TVakriBaseClass* Olio) {
  // FChangeSet mirrors the list, so whatever empties or shortens one must do the same to the
  // other; an object left only in the set could not be announced again.
  if (FChangeSet.insert(VakriItem(Olio)).second) FChangeList->Add(VakriItem(Olio));
}

void TVakriKoulu::AddOlio(TVakriBaseClass* Olio) {
  // Index 0 means not numbered yet. FOliot is ordered by index and takes no duplicates, so new
  // objects wait in their own list.
  if (Olio->Idx() == 0) {
    FUudetOliot->Add(VakriItem(Olio));
    return;
  }
  if (FOliot->SortAddUnique(VakriItem(Olio)) < 0) throw TVakriKantaVirhe(QStringLiteral("AddOlio - already exists..."));
}

bool TVakriKoulu::CheckIdx(TVakriBaseClass* Olio, uint32_t Idx) {
  TVakriBaseClass* o = FindOlio(Idx, 0);
  // Olio is only compared, not read; the index is read from the object found. A pointer whose
  // object may already be freed can therefore be tested.
  return o && o == Olio && o->Idx() == Idx;
}

// Only notes who is making changes. It neither waits nor counts, so a second call replaces the
// first value.
void TVakriKoulu::Lock(void* Muuttaja) { FMuuttaja = Muuttaja; }

void TVakriKoulu::UnLock() {
  try {
    // The changes are handled while Muuttaja() still tells who made them; it is cleared afterwards
    // on both paths, also when a handler throws.
    HandleChanges();
  } catch (...) {
    FMuuttaja = nullptr;
    throw;
  }
  FMuuttaja = nullptr;
}

void TVakriKoulu::HandleUudetOliot() {
  for (int i = 0; i < FUudetOliot->Count(); ++i) {
    TVakriBaseClass* o = O(FUudetOliot->Items(i));
    // An object deleted before it was numbered gets no index and stays out of FOliot.
    if (o->Deleted() != dsAktiivinen) continue;
    if (o->Idx() == 0 && OnZuvuzUrumerateClass) {
      OnZuvuzUrumerateClass(this, o);
      // Lists kept in index order took the object in while it had none.
      if (o->Tyyppi() == vakrityyppi::TALaji) SortAgainIn(FTALajit.get(), o);
      if (o->Tyyppi() == vakrityyppi::SelkarSarakeHaku) SortAgainIn(FSelkarSarakeHaut.get(), o);
    }
    // Added only after the numbering, as the index decides its place.
    FOliot->SortAdd(VakriItem(o));
  }
  FUudetOliot->Clear();
}

void TVakriKoulu::SaveChanges() {
  if (!OnVakriSaveClass) return;
  for (int i = 0; i < FChangeList->Count(); ++i) {
    TVakriBaseClass* o = O(FChangeList->Items(i));
    // An object without an index is passed over. That is why HandleChanges numbers the new objects
    // before it saves.
    if (o->Idx() != 0) OnVakriSaveClass(this, o);
  }
  // A closing call with null follows the objects, also when the change list was empty.
  OnVakriSaveClass(this, nullptr);
}

void TVakriKoulu::HandleChanges() {
  // Without a numbering handler no round is run, and the change list is kept as it is.
  if (!OnZuvuzUrumerateClass) return;
  ++FChangeCount;
  if (FUniqueId.isEmpty()) {
    SetUniqueId(MakeUniqueId());
    // Announced before the saving below, so that the new identifier can go out in this same round.
    AnnounceChange();
  }
  // The order matters: numbering first, because saving skips index 0, and saving before the loop,
  // because the loop frees the deleted objects that the save handler still has to see.
  HandleUudetOliot();
  SaveChanges();
  const int n = FChangeList->Count();
  int i = 0;
  try {
    for (; i < n; ++i) {
      TVakriBaseClass* o = O(FChangeList->Items(i));
      switch (o->Deleted()) {
        case dsPoistettu:
          // This state is freed as it is, while the next one is first taken off the school's
          // lists, which would otherwise keep a pointer to freed memory.
          delete o;
          break;
        case dsPoistettava:
          PoistaListoilta(o);
          delete o;
          break;
        default:
          switch (o->Tyyppi()) {
            case vakrityyppi::Palkki:
            case vakrityyppi::Varaus:
            case vakrityyppi::VirtuaaliPalkki:
            case vakrityyppi::MuuTyoPalkki:
              static_cast<TPalkki*>(o)->LaskeCrc();
              break;
            case vakrityyppi::Ryhma:
            case vakrityyppi::MuuTehtava:
              o->AnnounceChange();
              break;
            default:
              break;
          }
      }
    }
  } catch (...) {
    // The handled objects (some already freed) leave the list; the rest stay.
    for (int k = i; k >= 0; --k) FChangeList->Delete(k);
    // Built again from what is left: the address of a freed object kept here could be reused by a
    // new object, which would then be taken for already announced.
    FChangeSet.clear();
    for (int k = 0; k < FChangeList->Count(); ++k) FChangeSet.insert(FChangeList->Items(k));
    throw;
  }
  FChangeList->Clear();
  FChangeSet.clear();
  FListCaches->Clear();
}

void TVakriKoulu::InitChanges() {
  for (int i = 0; i < FOliot->Count(); ++i) {
    TVakriBaseClass* o = O(FOliot->Items(i));
    if (auto* p = dynamic_cast<TPalkki*>(o))
      p->LaskeCrc();
    else if (auto* g = dynamic_cast<TRyhma*>(o))
      g->ClearTempJaksot();
    // Reset after the recalculation above, so that the count starts from zero whatever those calls
    // did to it.
    o->SetChangeCount(0);
  }
  FChangeCount = 0;
}

void TVakriKoulu::AloitaLataus() {
  for (TSafeTList* l : {FResurssit.get(), FLuokat.get(), FOppilaat.get(), FOpettajat.get(), FHuoneet.get(),
                        FHenkilokunta.get(), FMuutResurssit.get(), FRyhmat.get(), FMuutTehtavat.get(), FKurssit.get()})
    l->SetSortDeferred(true);
}

namespace {

// The order of CompareLongCaption with each caption made once: a student's
// caption is built of its class and names on every call.
void VakriBaseLatausPitkatNimet(TSafeTList* Lista) {
  // Each caption is paired with its item, the pairs are sorted and the items written back in
  // place, so the comparisons build no captions. The stable sort leaves items with equal captions
  // in their earlier order.
  std::vector<std::pair<QString, void*>> avaimet;
  avaimet.reserve(static_cast<size_t>(Lista->Count()));
  for (int i = 0; i < Lista->Count(); ++i)
    avaimet.emplace_back(VakriOlio(Lista->Items(i))->LongCaption(), Lista->Items(i));
  std::stable_sort(avaimet.begin(), avaimet.end(),
                   [](const auto& a, const auto& b) { return CompareSortKeyFi(a.first, b.first) < 0; });
  for (int i = 0; i < Lista->Count(); ++i) Lista->SetItems(i, avaimet[static_cast<size_t>(i)].second);
}

}  // namespace

void TVakriKoulu::LopetaLataus() {
  // Has to come before the deferral ends below, so that these lists are already in order when
  // normal sorting is resumed.
  for (TSafeTList* l : {FLuokat.get(), FOppilaat.get(), FOpettajat.get(), FHuoneet.get(), FHenkilokunta.get(),
                        FMuutResurssit.get()})
    if (l->SortDeferred()) VakriBaseLatausPitkatNimet(l);
  bool jarjestettiin = false;
  for (TSafeTList* l : {FResurssit.get(), FLuokat.get(), FOppilaat.get(), FOpettajat.get(), FHuoneet.get(),
                        FHenkilokunta.get(), FMuutResurssit.get(), FRyhmat.get(), FMuutTehtavat.get(),
                        FKurssit.get()}) {
    // Read before the flag is cleared on the next line. A call without AloitaLataus finds no
    // deferred list and announces nothing.
    jarjestettiin = jarjestettiin || l->SortDeferred();
    l->SetSortDeferred(false);
  }
  // As the re-sorting of a moved object would have.
  if (jarjestettiin) AnnounceChange();
}

void TVakriKoulu::ConvertTiedot() {
  bool muuttui = false;
  if (FConvertParams.Contains(convKurssityypit)) {
    for (int i = 0; i < FKurssit->Count(); ++i) {
      auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
      const QString nimi = k->KurssiTyyppiText();
      if (nimi.isEmpty()) continue;
      // Courses with the same type text share one type: the first creates it and the following
      // ones find it.
      TKurssiTyyppi* t = FindKurssityyppi(nimi, nullptr);
      if (!t) {
        t = CreateKurssityyppi(nimi);
        AnnounceChange();
      }
      k->SetKurssiTyyppi(t);
      // With the text emptied, a repeated conversion skips this course at the check above.
      k->SetKurssiTyyppiText(QString());
      k->AnnounceChange();
      muuttui = true;
    }
  }
  if (FConvertParams.Contains(convSijPaivat)) {
    for (int i = FPalkit->Count() - 1; i >= 0; --i) {
      auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
      if (p->Paiva() == 0) continue;
      const int d = p->Paiva() - 1;
      // Moves the weekday back by one, with 1 wrapping to 7: 2 becomes 1 and 7 becomes 6. Bars
      // without a day (0) were skipped. Nothing in the bar marks it as done, so a second run would
      // move it again.
      p->SetPaiva(static_cast<uint16_t>(d == 0 ? 7 : d));
      p->AnnounceChange();
      muuttui = true;
    }
  }
  if (FConvertParams.Contains(convTarjottimet)) {
    for (int i = FTarjottimet->Count() - 1; i >= 0; --i) {
      auto* t = VakriOlioAs<TTarjotin>(FTarjottimet.get(), i);
      // The period is looked up by its index to see what is registered under it. A tray is deleted
      // only when that is an object of another type; an index that finds nothing leaves the tray
      // alone.
      TVakriBaseClass* o = FindOlio(OlioIdx(t->Jakso()), 0);
      if (o && o->Tyyppi() != vakrityyppi::Jakso) {
        t->AnnounceDelete();
        muuttui = true;
      }
    }
  }
  if (FConvertParams.Contains(convPalkinJakso)) {
    for (int i = FPalkit->Count() - 1; i >= 0; --i) {
      // Removing a placement can take other bars off the list as well, so the index is checked
      // again on each round.
      if (i >= FPalkit->Count()) continue;
      auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
      if (p->Tyyppi() != vakrityyppi::Palkki) continue;
      TVakriBaseClass* j = p->Jakso() ? FindOlio(OlioIdx(p->Jakso()), 0) : nullptr;
      const bool vieras = p->Jakso() && j && j->Tyyppi() != vakrityyppi::Jakso;
      // Two cases lose their placement: a bar placed without a period, and one whose period index
      // belongs to an object of another type.
      if ((p->IsSijoitus() && !p->Jakso()) || vieras) {
        p->SetJakso(nullptr);
        p->PoistaSijoitus(EtsiValitultaJaksolta);
        p->AnnounceChange();
        muuttui = true;
      }
    }
  }
  if (FConvertParams.Contains(convOppilaidenLuokat)) {
    for (int i = 0; i < FOppilaat->Count(); ++i) {
      auto* s = VakriOlioAs<TResurssi>(FOppilaat.get(), i);
      // The two loops bring both sides into agreement: this one adds students missing from their
      // main class, the next removes those listed in a class that is not their main one.
      if (s->MainRyhma() && !s->MainRyhma()->OppilasExists(s)) {
        s->MainRyhma()->AddOppResurssi(s);
        muuttui = true;
      }
    }
    for (int i = 0; i < FLuokat->Count(); ++i) {
      auto* l = VakriOlioAs<TRyhma>(FLuokat.get(), i);
      // Backwards, because each removal shortens the list being walked.
      for (int j = l->OppResurssit()->Count() - 1; j >= 0; --j) {
        auto* s = VakriOlioAs<TResurssi>(l->OppResurssit(), j);
        if (s->MainRyhma() != l) {
          l->DelOppResurssi(s);
          muuttui = true;
        }
      }
    }
  }
  if (FConvertParams.Contains(convToistenKoulujenPalkit)) {
    // Copies of other schools' bars and groups are dropped (handled there).
    PoistaMuidenKoulujenPalkit();
    muuttui = true;
  }
  if (FConvertParams.Contains(convLahiopetusPerOv)) {
    for (int i = 0; i < FKurssiTyypit->Count(); ++i) {
      auto* t = VakriOlioAs<TKurssiTyyppi>(FKurssiTyypit.get(), i);
      if (t->OldLahiopetusPerOv() > 0) {
        t->SetLahiopetusPerOv(MakeMurto(t->OldLahiopetusPerOv(), 1, true));
        // The old whole number is now kept as a fraction (3 becomes 3/1). Zeroing it keeps a later
        // run from overwriting a value edited since.
        t->SetOldLahiopetusPerOv(0);
        t->AnnounceChange();
        muuttui = true;
      }
    }
  }
  if (FConvertParams.Contains(convSijGridit)) {
    // Grids of old data carried the minute rules that now are the school's.
    for (int i = 0; i < FSijGrids->Count(); ++i) {
      auto* g = VakriOlioAs<TSijGrid>(FSijGrids.get(), i);
      if (!g->ConvertSijGrid()) continue;
      // The rules are copied to the school from each converted grid, so with several of them the
      // last in list order stands.
      FJaksotusKerroin = g->JaksotusKerroin();
      FMinSijoitteluMinsPerVvt = g->MinsPerVvt();
      FMinSijoitteluKestoArray = g->KestoArray();
      FMinSijoitteluPauseArray = g->PauseArray();
      AnnounceChange();
      g->AnnounceChange();
      muuttui = true;
    }
  }
  if (FConvertParams.Contains(convKouluVersion) && FVersion.Id.isEmpty()) {
    FVersion = TVakriFileVersionUtils::GenerateNewVersion();
    FVersion.CreatedAt = 0;
    AnnounceChange();
    muuttui = true;
  }
  // One round at the end numbers and saves the results of the conversions together; nothing is run
  // when nothing changed.
  if (muuttui) HandleChanges();
}

// Without a handler the export is empty, whereas DoMaintenance throws.
QByteArray TVakriKoulu::ExportKoulu() { return OnExport ? OnExport(this) : QByteArray(); }

QString TVakriKoulu::DoMaintenance(const QString& Operaatio, const QString& Param, const QString& Param2) {
  if (!OnMaintenance) throw TVakriKantaVirhe(QStringLiteral("Maintenance not implemented."));
  return OnMaintenance(this, Operaatio, Param, Param2);
}

bool TVakriKoulu::SamaanAikaan(const TVakriKoulu* Toinen) const {
  if (!Toinen) return false;
  // Both ends are inclusive: a school ending on day 100 overlaps one starting on day 100, but not
  // one starting on day 101.
  return !(VikaPaiva() < Toinen->EkaPaiva()) && !(EkaPaiva() > Toinen->VikaPaiva());
}

void TVakriKoulu::ClearTempJaksot() {
  // The flag spares the pass over the groups; they are cleared again only after
  // SetTempJaksotCleared(false).
  if (FTempJaksotCleared) return;
  for (int i = 0; i < FRyhmat->Count(); ++i) VakriOlioAs<TRyhma>(FRyhmat.get(), i)->ClearTempJaksot();
  FTempJaksotCleared = true;
}

TJakso* TVakriKoulu::GetDefaultJakso() {
  // The choices in order: the stored period, the default system's period that covers today, that
  // system's first period, and then the first period of any system that has one.
  if (FDefaultJakso) return FDefaultJakso;
  TJaksoJarj* oletus = OletusJaksoJarj();
  if (oletus && oletus->Jaksot()->Count() > 0) {
    const int tanaan = static_cast<int>(Date());
    TSafeTList* l = oletus->Jaksot();
    for (int i = 0; i < l->Count(); ++i) {
      auto* j = VakriOlioAs<TJakso>(l, i);
      if (j->JaksoAlkaa() <= tanaan && tanaan <= j->JaksoLoppuu()) return j;
    }
    return VakriOlioAs<TJakso>(l, 0);
  }
  for (int i = 0; i < FJaksoJarjestelmat->Count(); ++i) {
    auto* jj = VakriOlioAs<TJaksoJarj>(FJaksoJarjestelmat.get(), i);
    if (jj->Jaksot()->Count() > 0) return VakriOlioAs<TJakso>(jj->Jaksot(), 0);
  }
  return nullptr;
}

uint32_t TVakriKoulu::LaskeSijoitustenCrc(const TSafeTList* Palkit) const {
  TCrcCounter crc;
  if (Palkit)
    for (int i = 0; i < Palkit->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(Palkit, i);
      crc.Add(CardinalToRaw(p->Idx()));
      // The change counts stand for the contents: a changed bar or group alters the sum without
      // its fields being read. The order of the bars counts too.
      crc.Add(CardinalToRaw(p->ChangeCount()));
      if (p->Ryhma()) crc.Add(CardinalToRaw(p->Ryhma()->ChangeCount()));
    }
  return crc.CountCRC() + 1u;
}

QByteArray TVakriKoulu::MakeUniqueId() {
  // Without a fresh seed every run would hand out the same ids again.
  Randomize();
  QByteArray b(50, '\0');
  for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>(static_cast<int>(Random() * 255));
  return b;
}

// ===========================================================================
// TVakriKoulu: what these objects need of the school
// ===========================================================================

QString TVakriKoulu::ResurssiListaCaption(const TSafeTList* Lista, int32_t Tyyppi, const QString& Erotin) const {
  if (!Lista || Lista->Count() == 0) return QString();
  const TSafeTList* kaikki = nullptr;
  switch (Tyyppi) {
    case vakrityyppi::Oppilas: kaikki = FOppilaat.get(); break;
    case vakrityyppi::Opettaja: kaikki = FOpettajat.get(); break;
    case vakrityyppi::Huone: kaikki = FHuoneet.get(); break;
    case vakrityyppi::MuuResurssi: kaikki = FMuutResurssit.get(); break;
    case vakrityyppi::Henkilokunta: kaikki = FHenkilokunta.get(); break;
    case vakrityyppi::Luokka: kaikki = FLuokat.get(); break;
    default: break;
  }
  const int n = Lista->Count();
  // Only the counts are compared, so Lista is expected to hold objects of the given kind without
  // repeats. Kinds of three or fewer are still listed by name.
  if (kaikki && kaikki->Count() == n && n > 3) return LocText(3892, QStringLiteral("KAIKKI"));
  QString t;
  for (int i = 0; i < n; ++i) {
    // The list is cut only when at least two would be left out: eleven captions are written in
    // full, while twelve give ten and "... ja 2 muuta".
    if (i == 10 && n - 10 >= 2) {
      t += Erotin + Format(LocText(27195, QStringLiteral("... ja %d muuta")), {n - 10});
      break;
    }
    if (i) t += Erotin;
    t += O(Lista->Items(i))->LyhCaption();
  }
  return t;
}

TMurtoLuku TVakriKoulu::OpetustyoViikot() const {
  return MurtoNumerator(FOpetustyoViikot) != 0 ? FOpetustyoViikot : MakeMurto(38, 1, false);
}

TJaksoJarj* TVakriKoulu::OletusJaksoJarj() const {
  if (FDefaultJaksoJarj) return FDefaultJaksoJarj;
  return FJaksoJarjestelmat->Count() > 0 ? VakriOlioAs<TJaksoJarj>(FJaksoJarjestelmat.get(), 0) : nullptr;
}

TMurtoLuku TVakriKoulu::GetDefaultLaskennallinenPituus() {
  // Weeks not set read as 38: the period system counts only when the
  // stored weeks are not positive.
  const TMurtoLuku viikot = OpetustyoViikot();
  if (MurtoIsPositive(viikot)) return viikot;
  if (const TJaksoJarj* jj = OletusJaksoJarj()) return jj->LaskennallinenPituus();
  return MakeMurto(38, 1, false);
}

TMurtoLuku TVakriKoulu::GetDefaultJaksottamattaKerroin() {
  const TJaksoJarj* jj = OletusJaksoJarj();
  // A factor of one leaves the amounts unchanged when the school has no period system.
  return jj ? jj->JaksottamattaKerroin() : MurtoOne();
}

int32_t TVakriKoulu::CompareString(const QString& A, const QString& B) const { return CompareTextFi(A, B); }

void TVakriKoulu::ResortItem(TSafeTList* List, TVakriBaseClass* Item) {
  if (!List) return;
  // Found by pointer, not by a sorted search, since the key has usually changed already and the
  // old place no longer fits the order. An item not on the list is not added.
  const int vanha = List->IndexOf(VakriItem(Item));
  if (vanha < 0) return;
  List->Delete(vanha);
  if (List->SortAdd(VakriItem(Item)) != vanha) AnnounceChange();
}

void TVakriKoulu::UudelleenSijoitaJaksonPalkit(TJakso* Jak) {
  if (!Jak) return;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (p->Jakso() != Jak || !p->IsSijoitus()) continue;
    TPvmArray paivat;
    PvmArrayFilterWeekday(Jak->Paivat(), paivat, p->Paiva());
    // The bar's earlier dates are replaced, not merged: a bar on weekday 3 gets the period's dates
    // that fall on weekday 3, and dates removed from it by hand come back.
    p->Paivat = paivat;
    p->AnnounceChange();
  }
}
