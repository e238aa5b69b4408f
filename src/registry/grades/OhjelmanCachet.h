// The program-wide caches of the grade model. The main screen creates them
// right after login, in a fixed order: grade scales, course list, course
// types, teachers and the names of "lkasteet"; each follows the
// announcements of its register. The course cards shared by every client
// curriculum come at their first use. The main screen installs the owner
// through TOhjelmanCachetScope; tests install their own.
#pragma once

#include <atomic>
#include <memory>

#include "Utils/Palvelut.h"
#include "record/ArvCacheBase.h"

class TArvosanat;
class TCliKurssiCache;
class TClientKannat;
class TGenericCache;
class TKurssiCache;
class TKurssiTyypitCache;
class TOpettajaCache;
class TVuDerovuTalk;
struct TSuoritusLahteet;

class TOhjelmanCachet : public TArvosanaCacheLahde {
 public:
  TOhjelmanCachet(TVuDerovuTalk* Talk, TClientKannat* Kannat);
  ~TOhjelmanCachet() override;
  TOhjelmanCachet(const TOhjelmanCachet&) = delete;
  TOhjelmanCachet& operator=(const TOhjelmanCachet&) = delete;

  // Creates and loads every cache, one exchange each.
  void Luo();

  TVuDerovuTalk* Talk() const { return FTalk; }
  TClientKannat* Kannat() const { return FKannat; }
  TArvosanat* Arvosanat() const { return FArvosanat.get(); }
  TCustomArvoSanat* ArvosanaCache() override;
  TKurssiCache* KurssiCache() const { return FKurssiCache.get(); }
  TKurssiTyypitCache* KurssiTyypit() const { return FKurssiTyypit.get(); }
  TOpettajaCache* Opettajat() const { return FOpettajat.get(); }
  TGenericCache* GenericCache() const { return FGeneric.get(); }
  // The course cards of every client curriculum; nullptr without a course
  // register.
  TCliKurssiCache* OpsiKurssiData();
  // Where a study-record piece looks names and courses up.
  TSuoritusLahteet Lahteet() const;

 private:
  TVuDerovuTalk* FTalk;
  TClientKannat* FKannat;
  std::unique_ptr<TKurssiTyypitCache> FKurssiTyypit;
  std::unique_ptr<TArvosanat> FArvosanat;
  std::unique_ptr<TKurssiCache> FKurssiCache;
  std::unique_ptr<TOpettajaCache> FOpettajat;
  std::unique_ptr<TGenericCache> FGeneric;
  std::unique_ptr<TCliKurssiCache> FOpsiKurssiData;
  std::shared_ptr<std::atomic<TArvosanat*>> FArvosanaKuuntelija;
};

// The installed caches; nullptr while none are (before login).
TOhjelmanCachet* OhjelmanCachet();
using TOhjelmanCachetScope = TPalvelutScope<TOhjelmanCachet>;
