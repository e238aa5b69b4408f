#include "vakri/engines/VakriHakija.h"

#include <atomic>
#include <vector>

#include "Utils/SafeStringList.h"
#include "vakri/engines/VakriPalkkiKetjut.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriUser.h"
#include "vakri/server/VakriGlobals.h"
#include "vakri/server/VakriKoulutManager.h"
#include "vakri/server/VakriUpdateTimer.h"
#include "vakri/model/VakriUser.h"

namespace {

std::atomic<TVakriHakija*> GVakriHakijaInstance{nullptr};

uint32_t vakrihakijaTulosIdx(void* Item) {
  auto* olio = static_cast<TObject*>(Item);
  if (auto* ketju = dynamic_cast<TPalkkiKetju*>(olio)) return OlioIdx(ketju->SijPalkki());
  return OlioIdx(dynamic_cast<TVakriBaseClass*>(olio));
}

// Releases Haku's registrations on cached queries beyond those its
// sub-query and other-school list account for.
void vakrihakijaVapautaIrralliset(TVakriHaku* Haku) {
  TVakriHakija* hakija = Haku->Hakija();
  if (!hakija) return;
  std::vector<TVakriHaku*> irralliset;
  for (int i = 0; i < hakija->HakuLista()->Count(); ++i) {
    auto* haku = static_cast<TVakriHaku*>(hakija->HakuLista()->Items(i));
    int ylimaaraiset = 0;
    for (int j = 0; j < haku->Users()->Count(); ++j) ylimaaraiset += haku->Users()->Items(j) == Haku;
    ylimaaraiset -= haku == Haku->SubHaku() ? 1 : 0;
    for (int j = 0; j < Haku->ToistenKoulujenHaut()->Count(); ++j)
      ylimaaraiset -= Haku->ToistenKoulujenHaut()->Items(j) == haku ? 1 : 0;
    for (; ylimaaraiset > 0; --ylimaaraiset) irralliset.push_back(haku);
  }
  for (TVakriHaku* haku : irralliset) hakija->FreeHaku(Haku, haku);
}

}  // namespace

TVakriHakija* VakriHakija() { return GVakriHakijaInstance.load(); }
TVakriHakija* SetVakriHakija(TVakriHakija* Value) { return GVakriHakijaInstance.exchange(Value); }

int32_t VertaaTulosIdx(void* Item1, void* Item2) {
  const uint32_t a = vakrihakijaTulosIdx(Item1);
  const uint32_t b = vakrihakijaTulosIdx(Item2);
  return a < b ? -1 : (a > b ? 1 : 0);
}

TDateTime HakuPiilotusPvm(const TVakriKoulu* Koulu) {
  if (!Koulu) return 0;
  // Right 1 is full rights, right 8 lets the user see hidden timetables.
  const TVakriUser* user = VakriUser();
  if (user && (user->Sallittu(1) || user->Sallittu(8))) return 0;
  return Koulu->LukkariHidePvm();
}

// --- TVakriHaku -------------------------------------------------------------

TVakriHaku::TVakriHaku()
    : FTulokset(std::make_unique<TSafeTList>()),
      FUsers(std::make_unique<TSafeTList>()),
      FToistenKoulujenHaut(std::make_unique<TSafeTList>()) {
  FTulokset->SetOnSortCompare(VertaaTulosIdx);
}

TVakriHaku::~TVakriHaku() {
  // Subclasses empty their owned results in their own destructors; the
  // base only clears what is left.
  TVakriHaku::Tyhjenna();
}

void TVakriHaku::SetPaivat(const TPvmArray& Value) {
  FPaivat = Value;
  FPaivatLahde = &Value;
}

bool TVakriHaku::SamatPaivat(const TPvmArray& Value) const {
  if (Value.empty() && FPaivat.empty()) return true;
  return FPaivatLahde == &Value && FPaivat == Value;
}

void TVakriHaku::HaeToistenKoulujenResurssit(TToistenKoulujenResurssit& ToisenResurssit, const TPvmArray& Paivat) {
  (void)Paivat;
  ToisenResurssit.clear();
}

TVakriHaku* TVakriHaku::LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) {
  (void)Resurssit;
  return nullptr;
}

void TVakriHaku::Tyhjenna() { FTulokset->Clear(); }

void TVakriHaku::Hae() { Tyhjenna(); }

bool TVakriHaku::ToisenKoulunHaku() const { return FHakija && FKoulu != FHakija->Koulu(); }

void TVakriHaku::AddToistenKoulujenHaut(TObject* EtsittavaTaiEtsittavat, const TPvmArray& Paivat) {
  TToistenKoulujenResurssit resurssit;
  if (!EtsittavaTaiEtsittavat) {
    HaeToistenKoulujenResurssit(resurssit, Paivat);
  } else if (auto* olio = dynamic_cast<TVakriBaseClass*>(EtsittavaTaiEtsittavat)) {
    if (VakriTalk()) VakriTalk()->FindResurssinKoulut(olio, resurssit, Paivat);
  } else if (auto* lista = dynamic_cast<TSafeTList*>(EtsittavaTaiEtsittavat)) {
    if (VakriTalk()) VakriTalk()->FindResurssienKoulut(lista, resurssit, Paivat);
  } else {
    return;
  }
  try {
    for (auto& entry : resurssit) {
      TVakriHaku* haku = LuoToisenKoulunHaku(entry.get());
      entry.reset();
      if (!haku) continue;
      if (FHakuKursori >= FToistenKoulujenHaut->Count()) {
        FToistenKoulujenHaut->Add(haku);
      } else {
        auto* vanha = static_cast<TVakriHaku*>(FToistenKoulujenHaut->Items(FHakuKursori));
        if (vanha == haku) {
          // The request registered this query a second time.
          FHakija->FreeHaku(this, haku);
        } else {
          FToistenKoulujenHaut->SetItems(FHakuKursori, haku);
          FHakija->FreeHaku(this, vanha);
        }
      }
      haku->SetParentHaku(this);
      ++FHakuKursori;
    }
    while (FToistenKoulujenHaut->Count() > FHakuKursori) {
      auto* vanha = static_cast<TVakriHaku*>(FToistenKoulujenHaut->Last());
      FToistenKoulujenHaut->Delete(FToistenKoulujenHaut->Count() - 1);
      FHakija->FreeHaku(this, vanha);
    }
  } catch (...) {
    // A request whose first run failed keeps this query as its caller
    // without being in the list: let go of it, and start the next rebuild
    // from the first entry.
    FHakuKursori = 0;
    vakrihakijaVapautaIrralliset(this);
    throw;
  }
  FHakuKursori = 0;
}

std::unique_ptr<TSafeTList> TVakriHaku::TuloksetKaikkiKoulut() const {
  auto lista = std::make_unique<TSafeTList>();
  lista->SetOnSortCompare(FTulokset->OnSortCompare());
  lista->CopyFrom(*FTulokset);
  for (int i = 0; i < FToistenKoulujenHaut->Count(); ++i) {
    const auto* toinen = static_cast<TVakriHaku*>(FToistenKoulujenHaut->Items(i));
    for (int j = 0; j < toinen->Tulokset()->Count(); ++j) {
      void* tulos = toinen->Tulokset()->Items(j);
      if (lista->OnSortCompare())
        lista->SortAdd(tulos);
      else
        lista->Add(tulos);
    }
  }
  return lista;
}

// --- TVakriHakija -----------------------------------------------------------

TVakriHakija::TVakriHakija() : FHakuLista(std::make_unique<TSafeTList>()) { KuunteleAjastinta(); }

void TVakriHakija::KuunteleAjastinta() {
  if (FUpdateOlio) return;
  TVakriUpdateTimer* timer = VakriUpdateTimer();
  if (!timer) return;
  // First in each round: the windows rebuild their rows from the queries'
  // results, which must no longer list what the import deleted.
  FUpdateOlio = timer->AddUpdateOlio(this, true);
  FUpdateOlio->OnAfterChange = [this](TObject* Sender) { HandleAfterChange(Sender); };
}

TVakriHakija::~TVakriHakija() {
  if (FUpdateOlio) {
    if (TVakriUpdateTimer* timer = VakriUpdateTimer()) timer->FreeUpdateOlio(this);
  }
  for (int i = 0; i < FHakuLista->Count(); ++i) delete static_cast<TVakriHaku*>(FHakuLista->Items(i));
  FHakuLista->Clear();
  if (VakriHakija() == this) SetVakriHakija(nullptr);
}

TVakriHaku* TVakriHakija::EtsiHaku(TVakriKoulu* Koulu, const QString& Nimi,
                                   const std::function<bool(TVakriHaku*)>& Sopii) {
  THakijaLukitus lukitus(this, Nimi);
  for (int i = 0; i < FHakuLista->Count(); ++i) {
    auto* haku = static_cast<TVakriHaku*>(FHakuLista->Items(i));
    if (haku->Koulu() == Koulu && Sopii(haku)) return haku;
  }
  return nullptr;
}

TVakriHaku* TVakriHakija::PyydaHaku(TObject* Caller, TVakriKoulu* Koulu, const QString& Nimi,
                                    const std::function<TVakriHaku*()>& Etsi,
                                    const std::function<std::unique_ptr<TVakriHaku>()>& Luo,
                                    const std::function<void(TVakriHaku*)>& Alusta) {
  THakijaLukitus lukitus(this, Nimi);
  // A cache made before the timer hears the change rounds from the first
  // request on.
  KuunteleAjastinta();
  if (TVakriHaku* loydetty = Etsi()) {
    loydetty->Users()->Add(Caller);
    return loydetty;
  }
  std::unique_ptr<TVakriHaku> uusi = Luo();
  uusi->SetKoulu(Koulu);
  uusi->SetHakija(this);
  try {
    Alusta(uusi.get());
  } catch (...) {
    // Whatever the set-up requested with the new query as the caller (its
    // sub-query, also one not yet set as such) lets go of it.
    uusi->SetSubHaku(nullptr);
    uusi->ToistenKoulujenHaut()->Clear();
    vakrihakijaVapautaIrralliset(uusi.get());
    throw;
  }
  uusi->Users()->Add(Caller);
  TVakriHaku* haku = uusi.release();
  FHakuLista->Add(haku);
  // A failing first run reaches the requester; the query stays cached.
  haku->Hae();
  return haku;
}

void TVakriHakija::FreeHaku(TObject* Caller, TVakriHaku* Haku) {
  THakijaLukitus lukitus(this, QStringLiteral("FreeHaku"));
  const int kohta = Haku->Users()->IndexOf(Caller);
  if (kohta < 0) throw TVakriHakuException(QStringLiteral("FreeHaku - caller not found!"));
  Haku->Users()->Delete(kohta);
  if (Haku->Users()->Count() > 0) return;
  if (TVakriHaku* sub = Haku->SubHaku()) {
    Haku->SetSubHaku(nullptr);
    FreeHaku(Haku, sub);
  }
  // A snapshot: the releases below may free queries that also stand in it.
  std::vector<TVakriHaku*> toiset;
  for (int i = 0; i < Haku->ToistenKoulujenHaut()->Count(); ++i)
    toiset.push_back(static_cast<TVakriHaku*>(Haku->ToistenKoulujenHaut()->Items(i)));
  Haku->ToistenKoulujenHaut()->Clear();
  for (TVakriHaku* toinen : toiset) {
    if (toinen->ParentHaku() == Haku) toinen->SetParentHaku(nullptr);
    FreeHaku(Haku, toinen);
  }
  for (int i = FHakuLista->Count() - 1; i >= 0; --i) {
    if (FHakuLista->Items(i) == Haku) {
      FHakuLista->Delete(i);
      break;
    }
  }
  // Whoever still names this query as its parent must not reach it.
  for (int i = 0; i < FHakuLista->Count(); ++i) {
    auto* muu = static_cast<TVakriHaku*>(FHakuLista->Items(i));
    if (muu->ParentHaku() == Haku) muu->SetParentHaku(nullptr);
  }
  delete Haku;
}

void TVakriHakija::HandleAfterChange(TObject* Sender) {
  (void)Sender;
  THakijaLukitus lukitus(this, QStringLiteral("HandleAfterChange"));
  for (int i = 0; i < FHakuLista->Count(); ++i) {
    auto* haku = static_cast<TVakriHaku*>(FHakuLista->Items(i));
    if (haku->UpdateAlways() || (haku->Koulu() && haku->Koulu()->Update())) haku->Hae();
  }
}

void TVakriHakija::ClearToisenKoulunHaut(TVakriKoulu* Koulu) {
  THakijaLukitus lukitus(this, QStringLiteral("ClearToisenKoulunHaut"));
  // Every query's own other-school list is scanned (a query may stand in
  // the lists of several parents, its ParentHaku names only the last one).
  // The releases free queries, so each step starts from a fresh snapshot of
  // the live parents.
  bool jatka = true;
  while (jatka) {
    jatka = false;
    for (int i = FHakuLista->Count() - 1; i >= 0 && !jatka; --i) {
      auto* vanhempi = static_cast<TVakriHaku*>(FHakuLista->Items(i));
      TSafeTList* toiset = vanhempi->ToistenKoulujenHaut();
      for (int j = toiset->Count() - 1; j >= 0; --j) {
        auto* toinen = static_cast<TVakriHaku*>(toiset->Items(j));
        if (toinen->Koulu() != Koulu) continue;
        toiset->Delete(j);
        if (toinen->ParentHaku() == vanhempi) toinen->SetParentHaku(nullptr);
        FreeHaku(vanhempi, toinen);
        // The cache list may have lost entries: start over.
        jatka = true;
        break;
      }
    }
  }
}
