/*
 * Creates the grade model's caches over one server connection and one set of registers, owns them
 * and lends out plain pointers. Until Luo has run the accessors give nullptr, apart from the
 * curriculum course cards, which are made on first request. The grade register's listeners reach
 * the grade cache through a shared atomic pointer, not through this object.
 */
#include "registry/grades/OhjelmanCachet.h"

#include <atomic>

#include "record/kanta.h"
#include "registry/grades/CliArv.h"
#include "registry/grades/CliCache.h"
#include "session/SkCliTalk.h"

namespace {

// What the grade register's listeners hold: emptied with the caches.
std::shared_ptr<std::atomic<TArvosanat*>> UusiKuuntelija(TArvosanat* A) {
  return std::make_shared<std::atomic<TArvosanat*>>(A);
}

}  // namespace

TOhjelmanCachet::TOhjelmanCachet(TVuDerovuTalk* Talk, TClientKannat* Kannat) : FTalk(Talk), FKannat(Kannat) {}

TOhjelmanCachet::~TOhjelmanCachet() {
  // The listeners hold their own share of this pointer, so a later announcement finds nullptr and
  // does nothing.
  if (FArvosanaKuuntelija) FArvosanaKuuntelija->store(nullptr);
}

TCustomArvoSanat* TOhjelmanCachet::ArvosanaCache() { return FArvosanat.get(); }

void TOhjelmanCachet::Luo() {
  TKanta* kurssit = FKannat ? FKannat->Known(TKnownKanta::Kurssit) : nullptr;
  // The grade scales ask the course types, so that object comes first; it
  // is loaded in its own turn below.
  FKurssiTyypit = std::make_unique<TKurssiTyypitCache>();
  FArvosanat = std::make_unique<TArvosanat>(FKurssiTyypit.get(), FTalk);
  FArvosanat->GetFromServer();
  if (TKanta* arvot = FKannat ? FKannat->Known(TKnownKanta::Arvosana) : nullptr) {
    FArvosanaKuuntelija = UusiKuuntelija(FArvosanat.get());
    auto k = FArvosanaKuuntelija;
    arvot->SetOnKorttiChange(
        [k](TCustomKanta* s, TCustomRekKortti* r) {
          if (TArvosanat* a = k->load()) a->ArvosanaChanged(s, r);
        },
        k.get());
    arvot->SetOnKorttiDelete(
        [k](TCustomKanta* s, int32_t n) {
          if (TArvosanat* a = k->load()) a->ArvosanaDeleted(s, n);
        },
        k.get());
  }
  FKurssiCache = std::make_unique<TKurssiCache>(kurssit ? kurssit->Aakkostus() : QString(), FTalk, kurssit,
                                                FKurssiTyypit.get());
  // Loads the same object that the grade scales and the course cache were given above. Putting a
  // new object in its place would leave both with a dangling pointer.
  FKurssiTyypit->Init(FTalk, FKannat ? FKannat->Known(TKnownKanta::KurType) : nullptr);
  // The teachers are loaded whole by the first name asked, not at login.
  FOpettajat =
      std::make_unique<TOpettajaCache>(FTalk, FKannat ? FKannat->Known(TKnownKanta::OptHenk) : nullptr);
  FGeneric = std::make_unique<TGenericCache>(FTalk, FKannat);
  FGeneric->AddKanta(QStringLiteral("lkasteet"), QStringLiteral("K2"));
}

TCliKurssiCache* TOhjelmanCachet::OpsiKurssiData() {
  // Without a course register nothing is stored, so a later call tries again.
  if (!FOpsiKurssiData) {
    TKanta* kurssit = FKannat ? FKannat->Known(TKnownKanta::Kurssit) : nullptr;
    if (kurssit) FOpsiKurssiData = std::make_unique<TCliKurssiCache>(kurssit);
  }
  return FOpsiKurssiData.get();
}

// The pointers are borrowed from this object, so the result must not outlive it.
TSuoritusLahteet TOhjelmanCachet::Lahteet() const {
  TSuoritusLahteet l;
  l.Talk = FTalk;
  l.Kannat = FKannat;
  l.Tyypit = FKurssiTyypit.get();
  l.Opettajat = FOpettajat.get();
  l.Kurssit = FKurssiCache.get();
  return l;
}

TOhjelmanCachet* OhjelmanCachet() { return TAsennetutPalvelut<TOhjelmanCachet>::Nykyiset(); }
