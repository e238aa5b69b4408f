/*
 * Turns a list of lesson bars into one JSON problem. Build passes each listed bar through
 * LisaaPalkki, which keeps the valid ones and gathers their resources and students. Both
 * collections are then sorted and freed of repeats, because the courses are written in a single
 * pass that relies on bars of one course being neighbours. The helper functions write one object
 * each and hold no state; the settings decide whether students are listed under the course, under
 * the group's bars or under both. The builder owns the finished document, but none of the model
 * objects it points to.
 */
#include "vakri/selections/VakriOptimization.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Utils/Log.h"
#include "Utils/SafeStringList.h"
#include "Utils/murto.h"
#include "vakri/model/VakriBase.h"

using nlohmann::ordered_json;

namespace {

// A new list made by the model, freed when it goes out of scope.
struct TOmaLista {
  // Takes ownership of the list but not of the objects in it. A null list is allowed, since
  // deleting null does nothing.
  explicit TOmaLista(TSafeTList* L) : Lista(L) {}
  ~TOmaLista() { delete Lista; }
  TOmaLista(const TOmaLista&) = delete;
  TOmaLista& operator=(const TOmaLista&) = delete;
  TSafeTList* Lista;
};

std::vector<TVakriBaseClass*> Oliot(const TSafeTList* Lista) {
  std::vector<TVakriBaseClass*> r;
  if (!Lista) return r;
  r.reserve(static_cast<size_t>(Lista->Count()));
  for (int i = 0; i < Lista->Count(); ++i) r.push_back(VakriOlio(Lista->Items(i)));
  return r;
}

// Sorted and without repeats, so the same set of students gives the same array whatever order the
// model lists them in: 9, 4, 9 becomes [4, 9].
ordered_json IndeksitNousevasti(TSafeTList* Lista) {
  std::vector<uint32_t> idx;
  for (TVakriBaseClass* o : Oliot(Lista)) idx.push_back(OlioIdx(o));
  std::sort(idx.begin(), idx.end());
  idx.erase(std::unique(idx.begin(), idx.end()), idx.end());
  ordered_json a = ordered_json::array();
  for (uint32_t i : idx) a.push_back(i);
  return a;
}

// Two decimals, half away from zero; a whole value is written without any.
ordered_json Laajuus(TMurtoLuku Vvt) {
  // 1.375 becomes 137.5, rounds to 138 and is written as 1.38; 2 becomes 200, leaves no remainder
  // and is written as the integer 2.
  const double sadasosat = std::round(MurtoToFloat(Vvt) * 100.0);
  if (std::fmod(sadasosat, 100.0) == 0.0) return static_cast<int64_t>(sadasosat / 100.0);
  return sadasosat / 100.0;
}

// Group selections count as course selections only in tsmAllAsCourseSelections. In
// tsmCourseAndGroupSelections they stay out of the course, because PalkkiToJson lists the group's
// students on the bar.
TKurssiValinnatMode KurssinValinnat(TVakriOptimizeTraySelectionMode Mode) {
  TKurssiValinnatMode m;
  m.Include(vmKurssiValinnat);
  if (Mode == tsmAllAsCourseSelections) m.Include(vmRyhmaValinnat);
  return m;
}

// Sorted by the given order, each once.
void JarjestaYksilot(std::vector<TVakriBaseClass*>& Lista, bool (*Ennen)(const TVakriBaseClass*, const TVakriBaseClass*)) {
  // unique drops only neighbouring repeats, so the sort must come first and Ennen must place equal
  // pointers side by side.
  std::sort(Lista.begin(), Lista.end(), Ennen);
  Lista.erase(std::unique(Lista.begin(), Lista.end()), Lista.end());
}

bool IndeksiEnnen(const TVakriBaseClass* a, const TVakriBaseClass* b) { return OlioIdx(a) < OlioIdx(b); }

// Course, then group, then the bar itself.
bool PalkkiEnnen(const TVakriBaseClass* a, const TVakriBaseClass* b) {
  // The cast and the calls below are unchecked: each element must be a bar with a group and a
  // course, which LisaaPalkki ensures through IsValidPalkki.
  const auto* pa = static_cast<const TPalkki*>(a);
  const auto* pb = static_cast<const TPalkki*>(b);
  const auto avain = [](const TPalkki* p) {
    return std::tuple(OlioIdx(p->Ryhma()->Kurssi()), OlioIdx(p->Ryhma()), OlioIdx(p));
  };
  return avain(pa) < avain(pb);
}

}  // namespace

ordered_json OlioToJson(const TVakriBaseClass* Olio) { return ordered_json{{"id", OlioIdx(Olio)}}; }

// With FreeList set, the guard frees the list on return and also when an exception leaves the
// function. Otherwise it holds null and the caller keeps the list.
ordered_json OliotToJson(TSafeTList* Lista, bool FreeList) {
  TOmaLista vapautus(FreeList ? Lista : nullptr);
  ordered_json a = ordered_json::array();
  for (TVakriBaseClass* o : Oliot(Lista)) a.push_back(OlioIdx(o));
  return a;
}

ordered_json RajaToJson(int32_t Raja) { return Raja <= 0 ? ordered_json(nullptr) : ordered_json(Raja); }

// ---------------------------------------------------------------------------

bool TVakriOptimizationUtils::IsValidPalkki(TPalkki* Palkki) {
  // The null test has to come first, as the rest reads the bar. The hours are taken from the first
  // bar of the chain, so a later bar passes even when its own value is zero.
  if (!Palkki || !Palkki->IsOpetusta() || Palkki->IsSijoitus()) return false;
  if (!Palkki->Ryhma() || !Palkki->Ryhma()->Kurssi()) return false;
  return MurtoIsNonZero(Palkki->FirstPalkki()->Vvt());
}

TVakriOptimizeTraySelectionMode TVakriOptimizationUtils::IndexToSelectionMode(int Index) {
  switch (Index) {
    case 1: return tsmCourseAndGroupSelections;
    case 2: return tsmAllAsCourseSelections;
    default: return tsmOnlyGroupSelections;
  }
}

ordered_json TVakriOptimizationHelper::ResurssiToJson(const TVakriBaseClass* Resurssi) {
  ordered_json o = OlioToJson(Resurssi);
  // Only rooms carry a student limit; other resources are written with their id alone.
  if (const auto* huone = dynamic_cast<const THuone*>(Resurssi)) o["maxStudentCount"] = RajaToJson(huone->MaxOppilasMaara());
  return o;
}

ordered_json TVakriOptimizationHelper::ResurssitToJson(TSafeTList* Lista, bool FreeList) {
  TOmaLista vapautus(FreeList ? Lista : nullptr);
  ordered_json a = ordered_json::array();
  for (TVakriBaseClass* o : Oliot(Lista)) a.push_back(ResurssiToJson(o));
  return a;
}

// The "students" key is present in every mode, as an empty array when only group selections count.
// "blocks" starts empty here and is filled by Build as it walks the sorted bars.
ordered_json TVakriOptimizationHelper::KurssiToJson(const TKurssi* Kurssi, const TVakriOptimizeTraySettings& Settings) {
  ordered_json o;
  o["id"] = OlioIdx(Kurssi);
  if (Settings.SelectionMode == tsmOnlyGroupSelections) {
    o["students"] = ordered_json::array();
  } else {
    TOmaLista opp(Kurssi->GetOppilaat(KurssinValinnat(Settings.SelectionMode)));
    o["students"] = IndeksitNousevasti(opp.Lista);
  }
  o["blocks"] = ordered_json::array();
  return o;
}

// Period and scope come from the first bar of the chain, so all bars of a chain report the same
// ones, while the id and the resources are the bar's own. The student array stays empty when
// KurssiToJson has already counted the group selections for the course.
ordered_json TVakriOptimizationHelper::PalkkiToJson(TPalkki* Palkki, const TVakriOptimizeTraySettings& Settings) {
  TRyhma* ryhma = Palkki->Ryhma();
  TPalkki* eka = Palkki->FirstPalkki();
  ordered_json o;
  o["id"] = OlioIdx(Palkki);
  o["groupId"] = OlioIdx(ryhma);
  o["periodId"] = OlioIdx(eka->Jakso());
  o["maxStudentCount"] = RajaToJson(ryhma->MaxOppLkm());
  o["isLocked"] = ryhma->Lukittu();
  o["scope"] = Laajuus(eka->Vvt());
  if (Settings.SelectionMode == tsmAllAsCourseSelections)
    o["students"] = ordered_json::array();
  else
    o["students"] = OliotToJson(ryhma->GetOppilaat(), true);
  const std::pair<const char*, uint8_t> tyypit[] = {{"teachers", vakrityyppi::Opettaja},
                                                    {"rooms", vakrityyppi::Huone},
                                                    {"personnel", vakrityyppi::Henkilokunta},
                                                    {"otherResources", vakrityyppi::MuuResurssi}};
  for (const auto& [nimi, tyyppi] : tyypit) {
    const std::unique_ptr<TSafeTList> omat = Palkki->PalkinMuutResurssit(true, tyyppi);
    o[nimi] = OliotToJson(omat.get(), false);
  }
  return o;
}

// ---------------------------------------------------------------------------

TVakriOptimizeTrayBuilder::TVakriOptimizeTrayBuilder(TVakriKoulu* Koulu, const TSafeTList* Palkit,
                                                     const TVakriOptimizeTraySettings& Settings)
    : TVakriOptimizationBuilderBase(Koulu), FPalkit(Oliot(Palkit)), FSettings(Settings) {}

TVakriOptimizeTrayBuilder::~TVakriOptimizeTrayBuilder() = default;

// Invalid bars are skipped silently. Resources and students may be added many times over, for
// instance when two bars share a teacher; Build removes the repeats afterwards.
void TVakriOptimizeTrayBuilder::LisaaPalkki(TPalkki* Palkki) {
  if (!TVakriOptimizationUtils::IsValidPalkki(Palkki)) return;
  FSelectedPalkit.push_back(Palkki);
  for (TVakriBaseClass* r : Oliot(Palkki->MuutResurssit())) FSelectedResurssit.push_back(r);
  TKurssiValinnatMode kaikki;
  kaikki.Include(vmKurssiValinnat);
  kaikki.Include(vmRyhmaValinnat);
  // Both selection kinds are asked for here, wider than KurssinValinnat in the course-and-group
  // mode, because the bars list group students as well. The model returns a new list, which opp
  // frees.
  TOmaLista opp(FSettings.SelectionMode == tsmOnlyGroupSelections ? Palkki->Ryhma()->GetOppilaat()
                                                                   : Palkki->Ryhma()->Kurssi()->GetOppilaat(kaikki));
  for (TVakriBaseClass* r : Oliot(opp.Lista)) FSelectedResurssit.push_back(r);
}

// Can be run again: the old document and both collections are dropped first, so after a failed run
// GetProblemJson gives null. No valid bars and a caught exception both return false.
bool TVakriOptimizeTrayBuilder::Build() {
  FRequestJson.reset();
  FSelectedPalkit.clear();
  FSelectedResurssit.clear();
  try {
    for (TVakriBaseClass* p : FPalkit) LisaaPalkki(static_cast<TPalkki*>(p));
    JarjestaYksilot(FSelectedPalkit, PalkkiEnnen);
    JarjestaYksilot(FSelectedResurssit, IndeksiEnnen);
    if (FSelectedPalkit.empty()) return false;

    auto dok = std::make_unique<ordered_json>();
    (*dok)["settings"] = ordered_json{{"unitAmout", FSettings.UnitCount}};
    const std::pair<const char*, uint8_t> tyypit[] = {{"students", vakrityyppi::Oppilas},
                                                      {"teachers", vakrityyppi::Opettaja},
                                                      {"rooms", vakrityyppi::Huone},
                                                      {"personnel", vakrityyppi::Henkilokunta},
                                                      {"otherResources", vakrityyppi::MuuResurssi}};
    // One pass per type over the same sorted collection, so each array keeps index order. A type
    // with no resources still gets its empty array, and resources of other types are left out.
    for (const auto& [nimi, tyyppi] : tyypit) {
      ordered_json a = ordered_json::array();
      for (TVakriBaseClass* r : FSelectedResurssit)
        if (r->Tyyppi() == tyyppi) a.push_back(TVakriOptimizationHelper::ResurssiToJson(r));
      (*dok)[nimi] = std::move(a);
    }
    ordered_json kurssit = ordered_json::array();
    const TKurssi* edellinen = nullptr;
    for (TVakriBaseClass* o : FSelectedPalkit) {
      auto* palkki = static_cast<TPalkki*>(o);
      const TKurssi* kurssi = palkki->Ryhma()->Kurssi();
      // A new course starts when the course changes. Bars of courses 5, 5 and 8 give two course
      // objects, the first with two blocks; unsorted input such as 5, 8, 5 would write course 5
      // twice.
      if (kurssi != edellinen || kurssit.empty()) {
        kurssit.push_back(TVakriOptimizationHelper::KurssiToJson(kurssi, FSettings));
        edellinen = kurssi;
      }
      kurssit.back()["blocks"].push_back(TVakriOptimizationHelper::PalkkiToJson(palkki, FSettings));
    }
    (*dok)["courses"] = std::move(kurssit);
    FRequestJson = std::move(dok);
    return true;
  } catch (const std::exception& e) {
    TLog::Error(QStringLiteral("TVakriOptimizeTrayBuilder.Execute"), e);
    FRequestJson.reset();
    return false;
  }
}
