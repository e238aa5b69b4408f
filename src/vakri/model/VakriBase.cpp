/*
 * Implements the school data model: the common object base, resources, groups, lesson bars,
 * periods, trays, grids, work-time types, the school that owns them and the database of schools. A
 * change goes through AnnounceChange to the school's change list, and HandleChanges then numbers
 * new objects, saves the changed ones and frees the deleted ones. A deleted object therefore stays
 * in memory until HandleChanges. Sorted lists depend on captions, names and identifiers, so
 * changing such a key calls for re-sorting. Searches put their key in a field before the binary
 * search.
 */
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriResurssiAvain.h"
#include "vakri/model/VakriIdxLista.h"
#include "vakri/model/VakriViite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/Locale.h"
#include "platform/Format.h"
#include "vakri/model/VakriMarkup.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "Utils/ThreadLock.h"
#include "Utils/crcCounter.h"
#include "platform/Format.h"
#include "platform/StringList.h"
#include "platform/SysInfo.h"
#include "vakri/model/VakriJaksoValinta.h"
#include "vakri/model/VakriMarkup.h"

namespace {

// Takes 64 bits so that the difference of two 32-bit numbers fits before it is reduced to -1, 0 or
// 1. Narrowed to 32 bits first, a large difference could change its sign.
int32_t Sign(int64_t v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Compares instead of subtracting, because unsigned arithmetic wraps: 1 - 4000000000 becomes
// 294967297 and would make the smaller value look larger.
int32_t CompareCardinal(uint32_t a, uint32_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

// A list that does not exist contains nothing, so an optional list can be passed as it is.
bool ListaSisaltaa(const TSafeTList* Lista, const void* Item) {
  return Lista && Lista->IndexOf(const_cast<void*>(Item)) >= 0;
}

void PoistaListalta(TSafeTList* Lista, void* Item) {
  if (Lista) Lista->Remove(Item);
}

// Turns an untyped list item back into the base class. Lists of TPaallekkaisyysInfo objects do not
// go through it; their items are cast straight from the pointer.
TVakriBaseClass* O(void* Item) { return VakriOlio(Item); }

}  // namespace

// ===========================================================================
// TVakriColors
// ===========================================================================

void TVakriColors::SetColor(TVariList& Lista, int32_t Vari1, int32_t Vari2) {
  // A pair without a positive value is stored as an empty list, which IsDefined reports as not
  // defined. One positive value is enough to keep both, so (0, 255) is stored as two items.
  if (Vari1 <= 0 && Vari2 <= 0)
    Lista.clear();
  else
    Lista = {Vari1, Vari2};
}

// Falls back separately for the two colours: with {0, 255}, index 0 gives Default and index 1
// gives 255. An index other than 0 or 1 gives Default too.
int32_t TVakriColors::GetColor(const TVariList& Lista, int Idx, int32_t Default) {
  if (IsDefined(Lista) && (Idx == 0 || Idx == 1) && Lista[static_cast<size_t>(Idx)] > 0)
    return Lista[static_cast<size_t>(Idx)];
  return Default;
}

bool TVakriColors::IsDefined(const TVariList& Lista) { return Lista.size() == 2 && (Lista[0] > 0 || Lista[1] > 0); }

// ===========================================================================
// TVakriBaseClass
// ===========================================================================

TVakriBaseClass::TVakriBaseClass() = default;

// The loop runs until the chain of references is empty, so it relies on Poistuu unlinking the
// first one each time.
TVakriBaseClass::~TVakriBaseClass() {
  while (FViitteet) FViitteet->Poistuu();
}

// Deletion is one-way: once the status is dsPoistettava or dsPoistettu, setting dsAktiivinen has
// no effect, so a deleted object cannot come back before HandleChanges frees it. Moving between
// the two deleted states is still possible.
void TVakriBaseClass::SetDeleted(TVakriDeteteStatus value) {
  if (FDeleted == dsAktiivinen || value != dsAktiivinen) FDeleted = value;
}

// A minor announcement does not weaken a major one that is already pending. Other values are
// stored as given, so the status can still be set back to asDefault.
void TVakriBaseClass::SetAnnounceChangeStatus(TVakriAnnounceStatus value) {
  if (value == asMinor && FAnnounceChangeStatus == asMajor) return;
  FAnnounceChangeStatus = value;
}

uint8_t TVakriBaseClass::GetPiilotaHoplossaMode() const { return FPiilotaHoplossaMode; }

QString TVakriBaseClass::Caption() const { return QStringLiteral("<!>"); }

// One byte of type, four of index and four of change count make up the nine bytes reserved. As the
// change count is included, the buffer differs after a counted change even though the type and
// index stay the same.
QByteArray TVakriBaseClass::CrcBuf() const {
  QByteArray b;
  b.reserve(9);
  b.append(static_cast<char>(FTyyppi));
  b += CardinalToRaw(FIdx);
  b += CardinalToRaw(FChangeCount);
  return b;
}

QString TVakriBaseClass::LongCaption() const { return Caption(); }

QString TVakriBaseClass::LyhCaption() const { return Caption(); }

// Puts the object on the school's change list when a save handler is set. The list caches are
// cleared in either case, because a cached list may show the old data. An object without a school
// announces nothing.
void TVakriBaseClass::AnnounceChange() {
  if (!FKoulu) return;
  if (FKoulu->OnVakriSaveClass) FKoulu->AddToChangeList(this);
  FKoulu->ListCaches()->Clear();
}

void TVakriBaseClass::Vapauta() { AnnounceDelete(); }

// The base object has no resource identifiers, so the list comes back empty. Classes that have
// some override this, and the FindResurssit searches use the result to find the matching resources
// in a school.
void TVakriBaseClass::FindTunnisteet(TResTunnisteet& Tunnisteet) const { Tunnisteet.clear(); }

void TVakriBaseClass::UpdateSortedLists() {}

// First of two steps: the object leaves the school's lists now and is freed later by
// HandleChanges, which finds it through the change list. Without a school or a save handler
// nothing happens. The caller must not delete the object itself afterwards, as it would then be
// freed twice.
void TVakriBaseClass::AnnounceDelete() {
  if (!FKoulu || !FKoulu->OnVakriSaveClass) return;
  FDeleted = dsPoistettu;
  FKoulu->PoistaListoilta(this);
  AnnounceChange();
}

void TVakriBaseClass::SortIndexes() {
  if (FKoulu) SortAgainIn(FKoulu->Oliot(), this);
}

// Moves one item to its right place after its sort key may have changed. Nothing is done while
// sorting is deferred, as the order is then restored for the whole list in LopetaLataus.
void TVakriBaseClass::SortAgainIn(TSafeTList* List, TVakriBaseClass* Item) {
  if (!List || List->SortDeferred()) return;
  // The usual case: the item is still in its place, which a binary search
  // finds without walking the list.
  if (const TSafeTListSortCompare& vrt = List->OnSortCompare()) {
    void* item = VakriItem(Item);
    int alku = 0;
    int loppu = List->Count();
    while (alku < loppu) {
      const int k = alku + (loppu - alku) / 2;
      if (vrt(List->Items(k), item) < 0)
        alku = k + 1;
      else
        loppu = k;
    }
    // Finding the item is not enough; it must also be in order with both neighbours. If the
    // changed key led the search elsewhere or a neighbour is on the wrong side, the item is taken
    // out and added again below.
    if (alku < List->Count() && List->Items(alku) == item && (alku == 0 || vrt(List->Items(alku - 1), item) <= 0) &&
        (alku + 1 == List->Count() || vrt(item, List->Items(alku + 1)) <= 0))
      return;
  }
  // Here the item is looked up without the help of the order, which its changed key may have
  // broken. An item that is not in the list is not added to it.
  const int vanha = List->IndexOf(VakriItem(Item));
  if (vanha < 0) return;
  List->Delete(vanha);
  const int uusi = List->SortAdd(VakriItem(Item));
  // Announced only when the position differs: an item that leaves place 7 and comes back to place
  // 7 has not altered the order that others see.
  if (uusi != vanha) AnnounceChange();
}

void TVakriBaseClass::SortAgainIn(TSafeTList* List, const TSafeTList* Items) {
  if (!List || !Items || List->SortDeferred()) return;
  const TSafeTListSortCompare& vrt = List->OnSortCompare();
  // A few items are placed one by one; many are taken out in one pass,
  // sorted and merged back, so that a class's students do not each walk
  // and shift the school's student list.
  if (!vrt || Items->Count() <= 8) {
    for (int i = 0; i < Items->Count(); ++i) SortAgainIn(List, VakriOlio(Items->Items(i)));
    return;
  }
  std::unordered_set<void*> siirrettavat;
  for (int i = 0; i < Items->Count(); ++i) siirrettavat.insert(Items->Items(i));
  std::vector<void*> vanhat;
  vanhat.reserve(static_cast<size_t>(List->Count()));
  for (int i = 0; i < List->Count(); ++i) vanhat.push_back(List->Items(i));
  std::vector<void*> muut;
  std::vector<void*> omat;
  muut.reserve(vanhat.size());
  // Splits the present list in one pass. An item of Items that is not in List ends up in neither
  // vector, so re-sorting adds nothing and the number of items stays the same.
  for (void* o : vanhat) (siirrettavat.count(o) ? omat : muut).push_back(o);
  if (omat.empty()) return;
  auto ennen = [&vrt](void* a, void* b) { return vrt(a, b) < 0; };
  std::stable_sort(omat.begin(), omat.end(), ennen);
  std::vector<void*> uudet;
  uudet.reserve(vanhat.size());
  // Both inputs must be in order for the merge. omat has just been sorted, and muut keeps its old
  // order, which holds as long as no key outside Items has changed. For equal keys std::merge
  // takes the one from muut first.
  std::merge(muut.begin(), muut.end(), omat.begin(), omat.end(), std::back_inserter(uudet), ennen);
  if (uudet == vanhat) return;
  for (int i = 0; i < List->Count(); ++i) List->SetItems(i, uudet[static_cast<size_t>(i)]);
  AnnounceChange();
}

// Mode 0 hides from nobody, mode 1 from students and teachers alike, and another non-zero mode
// from students but not from teachers. In other contexts the object is shown whatever the mode is.
bool TVakriBaseClass::Piilotettu(TVakriUserContext Context) const {
  switch (Context) {
    case thHoploOpp: return PiilotaHoplossaMode() != 0;
    case thHoploOpe: return PiilotaHoplossaMode() == 1;
    default: return false;
  }
}

// A missing part clears the field: with the two parts a and b, index 2 gives an empty text, and so
// does a null Osat. With VainTyhjaan a field that already has text is left alone.
void TVakriBaseClass::AsetaOsa(QString& Kentta, const TStrings* Osat, int Idx, bool VainTyhjaan) {
  if (VainTyhjaan && !Kentta.isEmpty()) return;
  Kentta = (Osat && Idx >= 0 && Idx < Osat->Count()) ? Osat->Get(Idx) : QString();
}

// The index 0 means not yet numbered. AddOlio puts such an object in the waiting list, and
// HandleUudetOliot has it numbered later, so an object must not be attached again once it has an
// index in use.
void TVakriBaseClass::LiitaKouluun(TVakriKoulu* Koulu) {
  FKoulu = Koulu;
  FIdx = 0;
  FAnnounceChangeStatus = asDefault;
}

// ===========================================================================
// Index functions
// ===========================================================================

uint32_t OlioIdx(const TVakriBaseClass* Olio) { return Olio ? Olio->Idx() : 0; }

// A missing object is written as 0, the same as an object that has not been numbered yet.
QString OlioIdxStr(const TVakriBaseClass* Olio) { return QString::number(OlioIdx(Olio)); }

// A missing object gives an empty buffer here, whereas OlioListaIdxBuf writes the four bytes of
// index 0 for a missing item. The two results must not be mixed when buffers are compared.
QByteArray OlioIdxBuf(const TVakriBaseClass* Olio) { return Olio ? CardinalToRaw(Olio->Idx()) : QByteArray(); }

QByteArray OlioListaIdxBuf(const TSafeTList* Lista) {
  QByteArray b;
  if (!Lista) return b;
  b.reserve(Lista->Count() * 4);
  for (int i = 0; i < Lista->Count(); ++i) b += CardinalToRaw(OlioIdx(O(Lista->Items(i))));
  return b;
}

TCardinalArray OlioListaIdxArray(const TSafeTList* Lista) {
  TCardinalArray a;
  if (!Lista) return a;
  a.reserve(static_cast<size_t>(Lista->Count()));
  for (int i = 0; i < Lista->Count(); ++i) a.push_back(OlioIdx(O(Lista->Items(i))));
  return a;
}

// Rebuilds the list from indexes and leaves out those that the school does not have, so the result
// may be shorter than Idx. The old contents are gone even when Koulu is null.
void OliotIndekseista(const TVakriKoulu* Koulu, const TCardinalArray& Idx, TSafeTList& Lista) {
  Lista.Clear();
  if (!Koulu) return;
  for (uint32_t i : Idx)
    if (TVakriBaseClass* o = Koulu->FindOlio(i, 0)) Lista.Add(VakriItem(o));
}

// Depends on the indexes and their order, not on the contents of the objects: renaming a listed
// object leaves the checksum as it was. A missing list gives 0.
uint32_t OlioListaCrc(const TSafeTList* Lista) {
  if (!Lista) return 0;
  TCrcCounter crc;
  for (int i = 0; i < Lista->Count(); ++i) crc.Add(OlioIdxBuf(O(Lista->Items(i))));
  return crc.CountCRC();
}

// Ties a type code to the school's list of that type. CreateResurssi and
// TResurssi::UpdateSortedLists rely on it for the five resource types, so a new resource type
// needs a row here. Types without a row, such as trays and periods, give nullptr.
TSafeTList* KoulunTyyppiLista(const TVakriKoulu* Koulu, uint8_t Tyyppi) {
  if (!Koulu) return nullptr;
  switch (Tyyppi) {
    case vakrityyppi::Oppilas: return Koulu->Oppilaat();
    case vakrityyppi::Opettaja: return Koulu->Opettajat();
    case vakrityyppi::Huone: return Koulu->Huoneet();
    case vakrityyppi::MuuResurssi: return Koulu->MuutResurssit();
    case vakrityyppi::Henkilokunta: return Koulu->Henkilokunta();
    case vakrityyppi::Ryhma: return Koulu->Ryhmat();
    case vakrityyppi::Luokka: return Koulu->Luokat();
    case vakrityyppi::SijoitusTyyppi: return Koulu->SijoitusTyypit();
    case vakrityyppi::MuuTehtava: return Koulu->MuutTehtavat();
    case vakrityyppi::Projekti: return Koulu->Projektit();
    case vakrityyppi::TALaji: return Koulu->TALajit();
    case vakrityyppi::Kurssi: return Koulu->Kurssit();
    case vakrityyppi::KurssiTyyppi: return Koulu->KurssiTyypit();
    default: return nullptr;
  }
}

QString OlioTyyppiCaption(uint8_t Tyyppi, bool Monikko) {
  struct Nimi {
    uint8_t Tyyppi;
    int32_t Yks;
    const char* YksText;
    int32_t Mon;
    const char* MonText;
  };
  // A row holds the type code, and then a text number with its default text, first for one object
  // and then for many. A type that has no row gets an empty caption.
  static const Nimi nimet[] = {
      {1, 33, "Opiskelija", 9, "Opiskelijat"},
      {2, 8, "Opettaja", 6, "Opettajat"},
      {3, 127, "Opetustila", 19, "Opetustilat"},
      {4, 10184, "Muu resurssi", 40, "Muut resurssit"},
      {5, 9977, "Henkilö", 41, "Henkilökunta"},
      {10, 42, "Ryhmä", 29, "Ryhmät"},
      {11, 3152, "Luokka", 15, "Luokat"},
      {33, 138, "Sijoitustyyppi", 190, "Sijoitustyypit"},
      {39, 10185, "Muu tehtävä", 194, "Muut tehtävät"},
      {40, 3465, "Projekti", 3466, "Projektit"},
      {41, 10963, "Työaikalaji", 10962, "Työaikalajit"},
      {50, 17, "Kurssi", 45, "Kurssit"},
      {90, 93, "Kurssityyppi", 148, "Kurssityypit"},
  };
  for (const Nimi& n : nimet)
    if (n.Tyyppi == Tyyppi)
      return Monikko ? LocText(n.Mon, QString::fromUtf8(n.MonText)) : LocText(n.Yks, QString::fromUtf8(n.YksText));
  return QString();
}

QString OlionTyyppiCaption(const TVakriBaseClass* Olio, bool Monikko) {
  return Olio ? OlioTyyppiCaption(Olio->Tyyppi(), Monikko) : QString();
}

// ===========================================================================
// Resources
// ===========================================================================

QString TCustomResurssi::SingleCaption() const {
  QString s = FNimi.trimmed();
  if (!FNimi2.isEmpty()) s += QLatin1Char(' ') + FNimi2;
  return s;
}

// The school's setting decides the side: the name Biology with the abbreviation BI becomes BI
// Biology, or Biology BI when captions are sorted by name. As resource lists are ordered by
// caption, the setting also decides their order. Without a school the abbreviation comes first.
QString TCustomResurssi::WithLyhenne(const QString& Nimet) const {
  if (FLyhenne.isEmpty()) return Nimet.trimmed();
  const bool nimiEnsin = FKoulu && FKoulu->SortResCaptionsByName();
  const QString s = nimiEnsin ? Nimet + QLatin1Char(' ') + FLyhenne : FLyhenne + QLatin1Char(' ') + Nimet;
  return s.trimmed();
}

QString TCustomResurssi::Caption() const { return WithLyhenne(SingleCaption()); }

QString TCustomResurssi::LongCaption() const {
  return WithLyhenne((FNimi + QLatin1Char(' ') + FNimi2).trimmed());
}

QString TCustomResurssi::LyhCaption() const { return FLyhenne.isEmpty() ? Caption() : FLyhenne; }

// A weak identifier is not reported, so the list stays empty and the resource cannot be matched
// with one in another school by it.
void TCustomResurssi::FindTunnisteet(TResTunnisteet& Tunnisteet) const {
  Tunnisteet.clear();
  if (!FWeakTunnistus) Tunnisteet.push_back(FTunnistus);
}

// The school's resource list is in identifier order, and FindResurssi searches it by halves. It
// must be put right after a change of identifier, or the resource would not be found by the new
// one.
void TCustomResurssi::UpdateSortedLists() {
  if (FKoulu) FKoulu->SortAgainIn(FKoulu->Resurssit(), this);
}

void TCustomResurssi::SetTunnistus(const QString& value) { FTunnistus = value; }

bool TCustomResurssi::TarkistaWeakTunnistus() { return false; }

// The global register keeps resources by identifier, so the resource leaves it under the old
// identifier before the change and joins it under the new one after. In the other order
// RemoveResurssi would search by the new identifier and miss the old record. An empty new
// identifier is ignored, and so is the call on a resource without a school.
void TCustomResurssi::ChangeTunnistus(const QString& Uusi) {
  if (Uusi.isEmpty() || !FKoulu) return;
  TVakriKoulu* k = FKoulu;
  if (!FTunnistus.isEmpty() && k->OnDestroyResurssi) k->OnDestroyResurssi(k, this);
  SetTunnistus(Uusi);
  if (!FTunnistus.isEmpty() && k->OnAddResurssi) k->OnAddResurssi(k, this);
  UpdateSortedLists();
  AnnounceChange();
  SetAnnounceChangeStatus(asMajor);
}

void TCustomResurssi::SetVarit(int32_t Vari1, int32_t Vari2) { TVakriColors::SetColor(FVarit, Vari1, Vari2); }

int32_t TCustomResurssi::GetVari(int Idx, int32_t Default) const { return TVakriColors::GetColor(FVarit, Idx, Default); }

bool TCustomResurssi::VaritMaaritelty() const { return TVakriColors::IsDefined(FVarit); }

TGlobaaliResurssi::TGlobaaliResurssi() : FKoulujenResurssit(std::make_unique<TSafeTList>()) {}

TGlobaaliResurssi::~TGlobaaliResurssi() = default;

TResurssi* TGlobaaliResurssi::KoulunResurssi(const TVakriKoulu* Koulu) const {
  for (int i = 0; i < FKoulujenResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FKoulujenResurssit.get(), i);
    if (r->Koulu() == Koulu) return r;
  }
  return nullptr;
}

// With one entry or none there is no other school to compare with. Otherwise one other school that
// has the same resource and a date range overlapping that of Koulu is enough.
bool TGlobaaliResurssi::SamaanAikaanMuualla(const TVakriKoulu* Koulu) const {
  if (!Koulu || FKoulujenResurssit->Count() <= 1) return false;
  for (int i = 0; i < FKoulujenResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FKoulujenResurssit.get(), i);
    if (r->Koulu() && r->Koulu() != Koulu && Koulu->SamaanAikaan(r->Koulu())) return true;
  }
  return false;
}

TResurssi::TResurssi() : FTuntimaara(std::make_unique<TTuntimaarat>()), FTALajit(std::make_unique<TSafeTList>()) {
  // Lets FTuntimaara call back to UpdateTavoite to fill its target hours. The lambda holds this
  // pointer, which stays valid because the resource owns FTuntimaara.
  FTuntimaara->SetOnUpdateTavoite([this](TObject* Sender) { UpdateTavoite(Sender); });
  // Work-time types are kept in the order of their names, so renaming one must be followed by a
  // new sort, as TTALaji::ChangeNimi does.
  FTALajit->SetOnSortCompare([](void* a, void* b) {
    return CompareTextFi(static_cast<TTALaji*>(O(a))->Nimi(), static_cast<TTALaji*>(O(b))->Nimi());
  });
}

TResurssi::~TResurssi() { VapautaToisenKoulunTALajit(); }

// The main group's setting wins when it has one: a student whose class has mode 1 gets mode 1 even
// if the student's own mode is 0 or 2. The own mode counts when there is no main group or its mode
// is 0.
uint8_t TResurssi::GetPiilotaHoplossaMode() const {
  if (FMainRyhma && FMainRyhma->PiilotaHoplossaMode() != 0) return FMainRyhma->PiilotaHoplossaMode();
  return FPiilotaHoplossaMode;
}

// A resource sits in two sorted lists, one ordered by identifier and one of its own type ordered
// by long caption. The base class re-sorts the first and this adds the second.
void TResurssi::UpdateSortedLists() {
  TCustomResurssi::UpdateSortedLists();
  if (FKoulu && vakrityyppi::IsResurssi(FTyyppi)) FKoulu->SortAgainIn(KoulunTyyppiLista(FKoulu, FTyyppi), this);
}

// Splits a joined text into the three stored parts in a fixed order. With the separator ^, the
// text A^B puts A in the cost place and B in the first identifier and clears the second. In
// UpdateMode a field that has text is kept and only empty ones are filled. With UpdateMode off an
// empty Pala clears the three fields.
void TResurssi::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  std::unique_ptr<TSafeStringList> osat;
  if (!Pala.isEmpty()) osat = SplitByString(Erotin, Pala);
  AsetaOsa(FKustannusPaikka, osat.get(), 0, UpdateMode);
  AsetaOsa(FLaskutunniste1, osat.get(), 1, UpdateMode);
  AsetaOsa(FLaskutunniste2, osat.get(), 2, UpdateMode);
}

// Types made for other schools are owned through FToisenTALajit but appear in FTALajit as well.
// Each must leave FTALajit before it is freed, or that list would be left with a dangling pointer.
void TResurssi::VapautaToisenKoulunTALajit() {
  if (!FToisenTALajit) return;
  for (int i = FToisenTALajit->Count() - 1; i >= 0; --i) {
    void* t = FToisenTALajit->Items(i);
    PoistaListalta(FTALajit.get(), t);
    delete O(t);
  }
  FToisenTALajit.reset();
}

// An external student is recognised by the abbreviation EXT, in capitals. The tray checks use this
// to choose between the school's own and the external registration times, limits and locks.
bool TOppilas::IsUlkopuolinen() const { return FLyhenne == QLatin1String("EXT"); }

TOpettaja::TOpettaja() : FMuutResurssit(std::make_unique<TSafeTList>()) {}

TOpettaja::~TOpettaja() = default;

// ===========================================================================
// Groups
// ===========================================================================

void TRyhma::SetKurssi(TKurssi* value) {
  // A course lists groups of the type Ryhma and no others; for other types only the pointer is
  // kept. The field is written last, so DelRyhma and AddRyhma still see the group with its old
  // course. The type must therefore be right before the course is set.
  if (FTyyppi == vakrityyppi::Ryhma) {
    if (FKurssi) FKurssi->DelRyhma(this);
    if (value) value->AddRyhma(this);
  }
  FKurssi = value;
}

// The group's own type overrides that of its course. Null means that neither of them has one.
TKurssiTyyppi* TRyhma::RyhmanKurssiTyyppi() const {
  if (FKurssiTyyppi) return FKurssiTyyppi;
  return FKurssi ? FKurssi->KurssiTyyppi() : nullptr;
}

void TRyhma::Vapauta() {
  // Nothing may keep pointing at a deleted group: its bars go, its course
  // forgets it and the students of a class lose their main class.
  if (FKoulu && FPalkit->Count() > 0) FKoulu->PoistaRyhmanPalkit(this);
  // Cleared through SetKurssi and not by writing the field, so that the course takes the group off
  // its list.
  SetKurssi(nullptr);
  for (int i = 0; i < FOppResurssit->Count(); ++i) {
    auto* r = VakriOlioAs<TResurssi>(FOppResurssit.get(), i);
    if (r->MainRyhma() == this) {
      r->SetMainRyhma(nullptr);
      r->AnnounceChange();
    }
  }
  // PoistaRyhma throws for a numbered group that is not in the list, so such a group is passed by
  // here. A group with index 0 may be missing from the list without an error.
  if (FKoulu && (FKoulu->Ryhmat()->IndexOf(VakriItem(this)) >= 0 || FIdx == 0)) FKoulu->PoistaRyhma(this);
  AnnounceDelete();
}

void TRyhma::UpdateSortedLists() {
  if (!FKoulu) return;
  FKoulu->SortAgainIn(FKoulu->Ryhmat(), this);
  if (FTyyppi == vakrityyppi::MuuTehtava) FKoulu->SortAgainIn(FKoulu->MuutTehtavat(), this);
  if (FTyyppi == vakrityyppi::Luokka) {
    FKoulu->SortAgainIn(FKoulu->Luokat(), this);
    // A student's caption may show its class.
    FKoulu->SortAgainIn(FKoulu->Oppilaat(), FOppResurssit.get());
  }
}

// Deletes a group whose last bar has gone; TPalkki::Vapauta calls this after taking a bar out of
// the group. A group that still has bars is merely announced as changed.
void TRyhma::VapautaJosTyhja() {
  if (FPalkit->Count() > 0) {
    AnnounceChange();
    return;
  }
  SetKurssi(nullptr);
  Vapauta();
}

// ===========================================================================
// Lesson bars
// ===========================================================================

TPalkki::TPalkki()
    : FMuutResurssit(std::make_unique<TSafeTList>()), FGridTunnit(std::make_unique<TSafeTList>()) {}

TPalkki::~TPalkki() = default;

void TPalkki::SetRyhma(TRyhma* value) {
  // typeid asks for the exact class, so a TLuokka is refused although it is derived from TRyhma.
  // Null is accepted and detaches the bar from its group.
  if (value && typeid(*value) != typeid(TRyhma))
    throw TVakriKantaVirhe(QStringLiteral("Palkille yritetään antaa ryhmäksi muuta kuin ryhmä!"));
  FRyhma = value;
}

// A placement linked to a tray bar follows that bar, and its own FIsLahiopetus has no effect as
// long as VirtualLink is set.
bool TPalkki::IsLahiopetus() const { return VirtualLink ? VirtualLink->IsLahiopetus() : FIsLahiopetus; }

// Bars form a chain linked both ways by KetjuPrev and KetjuNext, and the head is the one without a
// predecessor. Data common to the chain, such as the dates and the tray, is read from the head.
TPalkki* TPalkki::FirstPalkki() {
  TPalkki* p = this;
  while (p->KetjuPrev) p = p->KetjuPrev;
  return p;
}

// The tray pointer is read from the head, so a later bar of the chain is in the tray when its head
// is.
bool TPalkki::IsTarjottimessa() const {
  const TPalkki* p = this;
  while (p->KetjuPrev) p = p->KetjuPrev;
  return p->FTarjotin != nullptr;
}

// A change spreads to what depends on the bar: the head of the chain, the placements made from
// this bar and the group's temporary period data. A checksum of 0 means not computed, and LaskeCrc
// is run again when the value is next needed.
void TPalkki::AnnounceChange() {
  FCrc = 0;
  if (KetjuPrev) {
    TPalkki* head = FirstPalkki();
    head->FCrc = 0;
    // This goes one level down and no further, because the head has no predecessor.
    head->AnnounceChange();
  }
  if (FTarjSijoitukset)
    for (int i = 0; i < FTarjSijoitukset->Count(); ++i) O(FTarjSijoitukset->Items(i))->AnnounceChange();
  if (FRyhma) FRyhma->ClearTempJaksot();
  TVakriBaseClass::AnnounceChange();
}

void TPalkki::VapautaTarjSijoitukset() {
  if (!FTarjSijoitukset) return;
  // The list is moved away first, so that deleting the placements cannot shorten the list being
  // walked. VirtualLink is cleared for a similar reason: with it set, Vapauta would try to give
  // the hours back to this bar.
  std::unique_ptr<TSafeTList> sij = std::move(FTarjSijoitukset);
  for (int i = sij->Count() - 1; i >= 0; --i) {
    auto* p = VakriOlioAs<TPalkki>(sij.get(), i);
    p->VirtualLink = nullptr;
    p->Vapauta();
  }
}

// Undoes what AddTarjSijoitus made: the placement leaves the tray bar's list, its hours go back to
// the tray bar and the pointer is cleared. Both bars' periods are needed for the hours, so the
// link is cleared last.
void TPalkki::VapautaVirtualLink() {
  if (!VirtualLink) return;
  TPalkki* emo = VirtualLink;
  // A registered placement gives its hours back to the tray bar.
  if (emo->RemoveTarjotinSijoitus(this) >= 0 && FKoulu) {
    // The ordinary conversion between periods is used unless the placement has a period and the
    // tray bar has none. That one case goes to LaskeJaksottamatonVvt.
    const TMurtoLuku v = (emo->FJakso || !FJakso) ? FKoulu->LaskeJaksoChangeVvt(FVvt, FJakso, emo->FJakso)
                                                  : FKoulu->LaskeJaksottamatonVvt(this, FVvt, FJakso);
    emo->FVvt = MurtoAdd(emo->FVvt, v);
  }
  emo->AnnounceChange();
  VirtualLink = nullptr;
}

// Deletes the whole chain, whichever of its bars the call is made on. A caller who wants to remove
// a single bar must unlink it from the chain first, as PoistaRyhmanPalkit does.
void TPalkki::Vapauta() {
  TPalkki* p = FirstPalkki();
  while (p) {
    TPalkki* next = p->KetjuNext;
    p->VapautaTarjSijoitukset();
    // Every bar's own link and data go, so nothing is left pointing at it.
    p->VapautaVirtualLink();
    if (p->FPalkinResurssienTiedot) {
      std::unique_ptr<TSafeTList> tiedot = std::move(p->FPalkinResurssienTiedot);
      for (int i = tiedot->Count() - 1; i >= 0; --i) O(tiedot->Items(i))->AnnounceDelete();
    }
    if (TRyhma* g = p->FRyhma) {
      const int i = g->Palkit()->IndexOf(VakriItem(p));
      if (i >= 0) {
        g->Palkit()->Delete(i);
        // A group that loses its last bar is deleted along with it, except one that is a copy of
        // another school's group.
        if (g->Tyyppi() != vakrityyppi::ToisenKoulunRyhma) g->VapautaJosTyhja();
      }
      // The group may have been marked deleted on the line above, but it stays in memory until
      // HandleChanges, so it can still be called here.
      g->AnnounceChange();
    }
    if (p->FKoulu) p->FKoulu->PoistaPalkki(p);
    p->AnnounceDelete();
    p = next;
  }
}

// Adds the identifiers of the bar's resources directly, so weak ones are included, although
// TCustomResurssi::FindTunnisteet leaves them out.
void TPalkki::FindTunnisteet(TResTunnisteet& Tunnisteet) const {
  TVakriBaseClass::FindTunnisteet(Tunnisteet);
  for (int i = 0; i < FMuutResurssit->Count(); ++i)
    Tunnisteet.push_back(VakriOlioAs<TCustomResurssi>(FMuutResurssit.get(), i)->Tunnistus());
}

// A bar made by CreatePalkki has a comparison set, and its resources stay in order; otherwise the
// resource goes to the end. Duplicates are not looked for and the change is not announced, unlike
// in DelResurssi.
void TPalkki::AddResurssi(TResurssi* Res) {
  if (FMuutResurssit->OnSortCompare())
    FMuutResurssit->SortAdd(VakriItem(Res));
  else
    FMuutResurssit->Add(VakriItem(Res));
}

bool TPalkki::DelResurssi(TResurssi* Res) {
  bool poistettu = false;
  const int i = FMuutResurssit->IndexOf(VakriItem(Res));
  if (i >= 0) {
    FMuutResurssit->Delete(i);
    poistettu = true;
    AnnounceChange();
    CheckPalkinResurssienTiedot();
  }
  // A student may be on the bar without being in FMuutResurssit, so this runs whether or not
  // anything was removed above. The return value tells about FMuutResurssit alone.
  if (Res && Res->Tyyppi() == vakrityyppi::Oppilas) DelPalkinOppilas(Res);
  return poistettu;
}

// Registers the placement once however often it is called, and sets both directions of the link:
// the tray bar lists the placement and the placement points back. VapautaVirtualLink undoes both.
void TPalkki::AddTarjSijoitus(TPalkki* Sijoitus) {
  if (!FTarjSijoitukset) FTarjSijoitukset = std::make_unique<TSafeTList>();
  if (FTarjSijoitukset->IndexOf(VakriItem(Sijoitus)) < 0) FTarjSijoitukset->Add(VakriItem(Sijoitus));
  Sijoitus->VirtualLink = this;
}




// ===========================================================================
// Courses, periods, trays, grids, rotating schemes, types
// ===========================================================================

TJaksoJarj::TJaksoJarj() : FJaksot(std::make_unique<TSafeTList>()) {
  // Periods are ordered by their first day and then by index, so that two starting on the same day
  // have a fixed order. FindJakso searches this order by halves, which gives a certain answer when
  // the periods do not overlap.
  FJaksot->SetOnSortCompare([](void* a, void* b) {
    const auto* j1 = static_cast<TJakso*>(O(a));
    const auto* j2 = static_cast<TJakso*>(O(b));
    if (const int32_t r = j1->JaksoAlkaa() - j2->JaksoAlkaa()) return r;
    return static_cast<int32_t>(j1->Idx() - j2->Idx());
  });
  // Compares the wanted date with a whole period: 1 when the period ends before the date, -1 when
  // it starts after it and 0 when the date is inside, the first and last day included.
  FJaksot->SetOnSearchCompare([this](void* a) {
    const auto* j = static_cast<TJakso*>(O(a));
    if (j->JaksoLoppuu() < FEtsittavaJaksoPvm) return 1;
    if (FEtsittavaJaksoPvm < j->JaksoAlkaa()) return -1;
    return 0;
  });
}

TJaksoJarj::~TJaksoJarj() = default;

QString TJaksoJarj::Caption() const { return FNimi; }


// A new type may be used for teaching, other work and reservations alike, which
// VarausTyyppitAsByte writes as 0.
TVakriTyypitys::TVakriTyypitys() : FVarausTyypit({vtOpetus, vtMuuTyo, vtVaraus}) {}

void TVakriTyypitys::SetSalliVaraus(bool value) {
  if (value)
    FVarausTyypit.Include(vtVaraus);
  else
    FVarausTyypit.Exclude(vtVaraus);
}

void TVakriTyypitys::SetSalliOpetus(bool value) {
  if (value)
    FVarausTyypit.Include(vtOpetus);
  else
    FVarausTyypit.Exclude(vtOpetus);
}

void TVakriTyypitys::SetSalliMuuTyo(bool value) {
  if (value)
    FVarausTyypit.Include(vtMuuTyo);
  else
    FVarausTyypit.Exclude(vtMuuTyo);
}

QString TVakriTyypitys::Caption() const { return FNimi.isEmpty() ? FLyhenne : FNimi; }

// Sets the zero fraction, which is different from MurtoEmpty. HuomioiTyomaaraLaskennassa takes a
// zero coefficient as one that has been set, and the workload calculation can even count it as 1.
void TKurssiTyyppi::NollaaMaarat() {
  FLahiopetusPerOv = MurtoZero();
  FOheisTyoKerroin = MurtoZero();
  FOpetusTyoKerroin = MurtoZero();
  FOheistyoPerOppilas = MurtoZero();
  FOpetustyoPerOppilas = MurtoZero();
}

// The name alone does not tell types apart, since two teachers may both have the type Projects.
// With the teacher's index 12 the identifier is Projects#12, and #0 stands for no teacher or one
// not numbered yet. FindTALaji builds the same form, so the two must be changed together.
QString TTALaji::Tunnistus() const { return FNimi + QLatin1Char('#') + QString::number(OlioIdx(FOpettaja)); }


// ===========================================================================
// Course trays
// ===========================================================================

namespace {

// Given as CustomHaku, this text means that the tray's own class filters apply. It is compared as
// a whole and not used as a pattern.
const QString& VakriTarjotinOmatSuodattimet() {
  static const QString s = QStringLiteral("#NONE#");
  return s;
}

// An empty filter matches every class; else one of its items must match.
bool VakriTarjotinSuodatinOsuu(const QString& Suodatin, const QString& Lk) {
  if (Suodatin.isEmpty()) return true;
  const auto osat = SplitQuoted(Suodatin, false, QLatin1Char(','), QLatin1Char('"'), false);
  for (int i = 0; i < osat->Count(); ++i)
    if (WildcardMatch(Lk, osat->Strings(i).trimmed())) return true;
  return false;
}

// Midnight is taken to mean a date without a time, so the time part is left out then; otherwise
// ERR_KLO and the time follow the date.
QString VakriTarjotinPvmTeksti(TDateTime Hetki) {
  QString t = FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), Hetki);
  const QString klo = FormatDateTime(QStringLiteral("hh\":\"nn"), Hetki);
  if (klo != QStringLiteral("00:00")) t += QStringLiteral(" ERR_KLO ") + klo;
  return t;
}

}  // namespace

QString TTarjotin::Caption() const { return FNimi; }

// The years come from the tray's period system. A system that reaches over the turn of the year
// shows both years before the name, and one inside a single year shows that year. The limit of
// 2000 leaves out the year of a system that has no dates.
QString TTarjotin::LongCaption() const {
  if (!FJakso || !FJakso->JaksoJarj()) return FNimi;
  const TJaksoJarj* jj = FJakso->JaksoJarj();
  const int y1 = YearOf(jj->Alkaa());
  const int y2 = YearOf(jj->Loppuu());
  if (y1 != y2) return Format(QStringLiteral("%d-%d, %s"), {y1, y2, FNimi});
  if (y1 > 2000) return Format(QStringLiteral("%d, %s"), {y1, FNimi});
  return FNimi;
}

void TTarjotin::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->Tarjottimet(), this);
}

QString TTarjotin::JaksoCaption() const {
  const QString j = FJakso ? FJakso->Caption() : LocText(203, QStringLiteral("Jaksottamattomat"));
  return Format(QStringLiteral("%s: %s"), {j, Caption()});
}

std::unique_ptr<TSafeTList> TTarjotin::GetTarjotinPalkit() const {
  if (!FKoulu) return std::make_unique<TSafeTList>();
  return FKoulu->GetTarjotinPalkit(this, MurtoEmpty());
}

// The tray is asked of the tray bar that Palkki leads to and not of Palkki itself, and a bar that
// leads to none belongs to no tray.
bool TTarjotin::PalkkiExists(TPalkki* Palkki) const {
  if (!Palkki) return false;
  TPalkki* t = Palkki->FirstTarjotinPalkinPalkki();
  return t && t->Tarjotin() == this;
}

// A tray has no grid field of its own. The first placement with a grid decides, and the school's
// default grid is used when there is no such placement.
TSijGrid* TTarjotin::Grid() const {
  const auto palkit = GetTarjotinPalkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    const TSafeTList* sij = VakriOlioAs<TPalkki>(palkit.get(), i)->TarjSijoitukset();
    if (!sij) continue;
    for (int j = 0; j < sij->Count(); ++j)
      if (TSijGrid* g = VakriOlioAs<TPalkki>(sij, j)->Grid()) return g;
  }
  return FKoulu ? FKoulu->DefaultGrid() : nullptr;
}

// Collects each grid once, in the order in which the placements bring them up. There is no default
// grid here as there is in Grid, so a tray without placements gives an empty list.
std::unique_ptr<TSafeTList> TTarjotin::Grids() const {
  auto tulos = std::make_unique<TSafeTList>();
  const auto palkit = GetTarjotinPalkit();
  for (int i = 0; i < palkit->Count(); ++i) {
    const TSafeTList* sij = VakriOlioAs<TPalkki>(palkit.get(), i)->TarjSijoitukset();
    if (!sij) continue;
    for (int j = 0; j < sij->Count(); ++j) {
      TSijGrid* g = VakriOlioAs<TPalkki>(sij, j)->Grid();
      if (g && tulos->IndexOf(VakriItem(g)) < 0) tulos->Add(VakriItem(g));
    }
  }
  return tulos;
}

// Tells whether the class Lk may choose from the tray. A CustomHaku other than the marker text
// replaces the tray's own filters altogether. In the student context a class that matches the
// read-only filter is refused even if it matches FLuokkaHaku as well.
bool TTarjotin::SallittuLuokalle(const QString& Lk, TVakriUserContext Context, const QString& CustomHaku) const {
  if (Lk.isEmpty()) return true;
  if (CustomHaku != VakriTarjotinOmatSuodattimet()) return VakriTarjotinSuodatinOsuu(CustomHaku, Lk);
  if (Context == thHoploOpp && !FLuokkaHakuVainLuku.isEmpty() &&
      VakriTarjotinSuodatinOsuu(FLuokkaHakuVainLuku, Lk))
    return false;
  return VakriTarjotinSuodatinOsuu(FLuokkaHaku, Lk);
}

// Seeing is wider than choosing: a class that matches just the read-only filter sees the tray too.
// The first test is made in the thVakriUser context, where the read-only filter does not turn the
// class away.
bool TTarjotin::NakyyLuokalle(const QString& Lk, const QString& CustomHaku) const {
  if (SallittuLuokalle(Lk, thVakriUser, CustomHaku)) return true;
  return CustomHaku == VakriTarjotinOmatSuodattimet() && !FLuokkaHakuVainLuku.isEmpty() &&
         VakriTarjotinSuodatinOsuu(FLuokkaHakuVainLuku, Lk);
}

TDateTime TTarjotin::IlmoittautuminenAlkaa(bool Ulkopuolinen) const {
  return Ulkopuolinen ? FIlmAlkaaMuut : FIlmAlkaa;
}

TDateTime TTarjotin::IlmoittautuminenLoppuu(bool Ulkopuolinen) const {
  return Ulkopuolinen ? FIlmLoppuuMuut : FIlmLoppuu;
}

// An empty text means that registration is open, ERR2 that it has not begun and ERR3 that it is
// over, with the time in question. An end of 0 or less means no end. An end at midnight keeps the
// whole end day open, while an end at 12:00 closes registration at noon.
QString TTarjotin::IlmoittautuminenSallittu(TDateTime NowDate, bool Ulkopuolinen) const {
  const TDateTime alkaa = IlmoittautuminenAlkaa(Ulkopuolinen);
  const TDateTime loppuu = IlmoittautuminenLoppuu(Ulkopuolinen);
  if (alkaa > NowDate) return QStringLiteral("ERR2 ") + VakriTarjotinPvmTeksti(alkaa);
  bool auki;
  if (loppuu <= 0)
    auki = true;
  else if (loppuu == std::trunc(loppuu))
    auki = loppuu >= std::trunc(NowDate);  // the whole end day is included
  else
    auki = loppuu > NowDate;
  if (auki) return QString();
  return QStringLiteral("ERR3 ") + VakriTarjotinPvmTeksti(loppuu);
}

// Returns the first error found, or an empty text when the choice is allowed. Visibility and locks
// are tested whatever the flags are, while times, limits and overlaps are tested when their flag
// asks for it. The flag ttTarkistaVainTarjotinRajaukset passes by these steps and tests the limits
// alone, as for another tray.
QString TTarjotin::CheckMuutosSallittuHoplossa(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta,
                                                bool TekijaOppilas, TVakriTarjotinTarkistukset Tarkistukset) {
  const bool ulkopuolinen = Oppilas && Oppilas->IsUlkopuolinen();
  if (Tarkistukset & ttTarkistaVainTarjotinRajaukset)
    return TarkistaRajaukset(Ryhma, Oppilas, Valinta, TekijaOppilas, true);
  if ((!ulkopuolinen && !FNakyyHoplossa) || (ulkopuolinen && !FNakyyHoplossaMuut)) return QStringLiteral("ERR1");
  if (Ryhma && (Ryhma->Lukittu() || (ulkopuolinen && Ryhma->LukittuMuutKoulut()))) return QStringLiteral("ERR7");
  if (TekijaOppilas && Ryhma && Ryhma->LukittuOppilailta()) return QStringLiteral("ERR10");
  if (Tarkistukset & ttTarkistaTarjotinIlmoittautumisAjat) {
    const QString r = IlmoittautuminenSallittu(GetNow(), ulkopuolinen);
    if (!r.isEmpty()) return r;
  }
  if (Tarkistukset & ttTarkistaRyhmaJaTarjotinRajaukset) {
    const QString r = TarkistaRajaukset(Ryhma, Oppilas, Valinta, TekijaOppilas, false);
    if (!r.isEmpty()) return r;
  }
  if (Tarkistukset & ttTarkistaSijoitusPaalleekaisyydet) return TarkistaPaallekkaisyydet(Ryhma, Oppilas, Valinta);
  return QString();
}

// Goes through the tray's bars to count what the student has chosen already and compares this with
// the limits. Removing a choice is let through, and so are choices in a tray with
// FOpintojaksoTarjotin and calls without a student.
QString TTarjotin::TarkistaRajaukset(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta,
                                     bool TekijaOppilas, bool ToinenTarjotin) const {
  if (FOpintojaksoTarjotin || !Oppilas || Valinta == vaDelValinta) return QString();
  QString tulos;
  if (TekijaOppilas && !SalliKurssiTuplaValinta() && Ryhma && Ryhma->Kurssi() &&
      Ryhma->Kurssi()->OppilaanRyhma(Oppilas)) {
    tulos = QStringLiteral("ERR8");
  } else {
    int valintoja = 0;
    int tuplia = 0;
    TMurtoLuku summa = MurtoZero();
    bool tuplaVirhe = false;
    const auto palkit = GetTarjotinPalkit();
    for (int i = 0; i < palkit->Count() && !tuplaVirhe; ++i) {
      TPalkki* h = VakriOlioAs<TPalkki>(palkit.get(), i);
      const TMurtoLuku v = h->TarjotinVvt(false);
      int ketjunValinnat = 0;
      bool kohde = false;
      for (TPalkki* p = h; p; p = p->KetjuNext) {
        TRyhma* g = p->Ryhma();
        if (!g) continue;
        if (g->OppilasExists(Oppilas)) {
          summa = MurtoAdd(summa, v);
          ++ketjunValinnat;
        }
        if (g == Ryhma) {
          // The target group's hours are added as well, so summa is the total as it would be after
          // the choice.
          summa = MurtoAdd(summa, v);
          kohde = true;
        }
      }
      valintoja += ketjunValinnat;
      if (kohde) tuplia = ketjunValinnat;
      // tuplia is the number of choices the student already has in the chain that the target group
      // belongs to. When FMaxTuplia is 0 one is enough to refuse, and tuplaVirhe ends the outer
      // loop.
      if (tuplia > 0 && FMaxTuplia == 0) {
        tulos = QStringLiteral("ERR5");
        tuplaVirhe = true;
      }
    }
    if (!tuplaVirhe) {
      const bool ulkopuolinen = Oppilas->IsUlkopuolinen();
      const int32_t maxLkm = ulkopuolinen ? MaxValintojaMuut() : MaxValintoja();
      const TMurtoLuku maxVvt = ulkopuolinen ? MaxValintojaVvtMuut() : MaxValintojaVvt();
      // The following tests do not exclude each other, and a later one replaces the earlier text:
      // a full group gives ERR6 even when the number of choices is also at its limit. valintoja
      // holds the choices made before this one, hence >=, so with a limit of 5 the sixth is
      // refused. The hours already include the new choice and may equal their limit.
      if (maxLkm > 0 && valintoja >= maxLkm) tulos = QStringLiteral("ERR4");
      if (MurtoIsPositive(maxVvt) && MurtoGreater(summa, maxVvt))
        tulos = QStringLiteral("ERR9 ") + MurtoToFloatText(maxVvt, 2);
      if (Ryhma && Ryhma->MaxOppLkm() > 0 && Ryhma->OppCount(false) >= Ryhma->MaxOppLkm())
        tulos = QStringLiteral("ERR6");
    }
  }
  if (ToinenTarjotin && !tulos.isEmpty()) tulos += Format(QStringLiteral(" OTHER_TRAY_NAME %s"), {Caption()});
  return tulos;
}

// Tests the group's lessons against the student's timetable. A bar that is itself placed is tested
// with its own time, and a tray bar through its placements. The bar passed as Ohitettava is the
// one to be ignored, so that the group does not collide with itself.
QString TTarjotin::TarkistaPaallekkaisyydet(TRyhma* Ryhma, TOppilas* Oppilas, TVakriValintaAction Valinta) {
  if (!Oppilas || Valinta == vaDelValinta || !Ryhma || !FKoulu) return QString();
  TSafeStringList tekstit;
  bool varattu = false;
  auto tarkista = [&](TPalkki* Sij, TPalkki* Ohitettava) {
    if (FKoulu->CheckPaallekkaisyys(Oppilas, Sij->Paivat, Sij->Paiva(), Sij->SijoitusAlkaa(), Sij->Minuutteja(),
                                    EiPaallekkaisyyksia, Ohitettava, &tekstit, false))
      varattu = true;
  };
  for (int i = 0; i < Ryhma->Palkit()->Count(); ++i) {
    TPalkki* h = VakriOlioAs<TPalkki>(Ryhma->Palkit(), i)->FirstPalkki();
    if (h->IsSijoitus()) {
      tarkista(h, h);
    } else if (const TSafeTList* sij = h->TarjSijoitukset()) {
      for (int j = 0; j < sij->Count(); ++j) {
        TPalkki* s = VakriOlioAs<TPalkki>(sij, j);
        if (s->IsVirtSijoitus()) tarkista(s, h);
      }
    }
  }
  if (!varattu) return QString();
  QString tulos = QStringLiteral("ERR11");
  for (int i = 0; i < tekstit.Count(); ++i) tulos += QStringLiteral("\r\n") + tekstit.Strings(i);
  return tulos;
}

// ===========================================================================
// Placement grids
// ===========================================================================

namespace {

QString VakriGridKlo(int32_t Minuutit) { return MinutesToText(Minuutit, QStringLiteral(":"), true); }

TSijGridTunti* VakriGridTunti(const TSafeTList* Lista, int Index) { return VakriOlioAs<TSijGridTunti>(Lista, Index); }

}  // namespace

TSijGrid::TSijGrid() : FPaivat(std::make_unique<TSafeTList>()) {}

TSijGrid::~TSijGrid() = default;

// The name default, in capitals or not, counts as no name. Such a grid is described by its first
// and last time and its numbers of days and lessons.
QString TSijGrid::Caption() const {
  if (!FNimi.isEmpty() && FNimi.compare(QStringLiteral("default"), Qt::CaseInsensitive) != 0) return FNimi;
  return Format(QStringLiteral("%s - %s  %s: %d  %s: %d"),
                {VakriGridKlo(TunnitAlkaa()), VakriGridKlo(TunnitLoppuu()), LocText(4018, QStringLiteral("Päiviä")),
                 Paivia(), LocText(64, QStringLiteral("Tunteja")), Tunteja()});
}

QString TSijGrid::LongCaption() const { return Caption(); }

// Gathers the earliest start and the latest end over the real lessons of the grid's days. The
// starting value 10000 is above the 1440 minutes of a day, so it tells whether a lesson was found.
// With no real lesson the values from before stay.
void TSijGrid::PaivitaAjat() const {
  int32_t alkaa = 10000;
  int32_t loppuu = 0;
  for (int i = 0; i < FPaivat->Count(); ++i) {
    const auto* d = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
    if (!d) continue;
    for (int j = 0; j < d->Tunnit()->Count(); ++j) {
      const TSijGridTunti* t = VakriGridTunti(d->Tunnit(), j);
      if (!t->IsReal()) continue;
      alkaa = std::min(alkaa, t->Alkaa());
      loppuu = std::max(loppuu, t->Loppuu());
    }
  }
  if (alkaa < 10000) FAlkaa = alkaa;
  if (loppuu != 0) FLoppuu = loppuu;
}

// Minutes from midnight. Until a start is known the grid is taken to begin at 540, which is 9:00,
// and TunnitLoppuu gives 960, which is 16:00, in the same way.
int32_t TSijGrid::TunnitAlkaa() const {
  PaivitaAjat();
  return FAlkaa < 0 ? 540 : FAlkaa;
}

int32_t TSijGrid::TunnitLoppuu() const {
  PaivitaAjat();
  return FLoppuu <= 0 ? 960 : FLoppuu;
}

// The values 0 and 1 are direct answers, and other values leave the matter to FMinuutitOletus.
bool TSijGrid::CurrentMinuutitOletuksena() const {
  if (FCurrentMinuutitOletus == 0) return false;
  if (FCurrentMinuutitOletus == 1) return true;
  return FMinuutitOletus;
}

// An empty table means that the school's table applies. The reference points into the grid or the
// school, so it must not be kept past a change of the table. PauseArray works the same way, and
// the two tables are read side by side in GetMinuuttiVvt.
const TIntegerArray& TSijGrid::KestoArray() const {
  if (FKestoArray.empty() && FKoulu) return FKoulu->MinSijoitteluKestoArray();
  return FKestoArray;
}

const TIntegerArray& TSijGrid::PauseArray() const {
  if (FPauseArray.empty() && FKoulu) return FKoulu->MinSijoitteluPauseArray();
  return FPauseArray;
}

// The grid's own value comes first, then the school's and last 45 minutes. A school value of 0 or
// less is not used, so the fallback is a positive number.
int32_t TSijGrid::MinsPerVvt() const {
  if (FMinsPerVvt != 0) return FMinsPerVvt;
  const int32_t koulun = FKoulu ? FKoulu->MinSijoitteluMinsPerVvt() : 0;
  return koulun > 0 ? koulun : 45;
}

// A zero factor means not set both in the grid and in the school. When neither has one the factor
// is 1, which leaves a product as it is.
TMurtoLuku TSijGrid::JaksotusKerroin() const {
  if (!MurtoIsZero(FJaksotusKerroin)) return FJaksotusKerroin;
  const TMurtoLuku koulun = FKoulu ? FKoulu->JaksotusKerroinRaw() : MurtoEmpty();
  return MurtoIsZero(koulun) ? MurtoOne() : koulun;
}

// Turns minutes into a fraction after taking off the pause of the longest duration step that Kesto
// reaches. With steps 45 and 90, pauses 0 and 15 and 45 minutes to the unit, 95 minutes reaches
// step 90 and gives (95 - 15) / 45, that is 80/45. The search starts from the end, so the steps
// must be in ascending order. Below the first step no pause is taken off.
TMurtoLuku TSijGrid::GetMinuuttiVvt(int32_t Kesto) const {
  const TIntegerArray& kestot = KestoArray();
  const TIntegerArray& tauot = PauseArray();
  int32_t tauko = 0;
  for (int i = static_cast<int>(kestot.size()) - 1; i >= 0; --i)
    if (Kesto >= kestot[static_cast<size_t>(i)]) {
      // A shorter pause table than the duration table counts as no pause.
      if (static_cast<size_t>(i) < tauot.size()) tauko = tauot[static_cast<size_t>(i)];
      break;
    }
  const int32_t mins = MinsPerVvt();
  if (mins <= 0) return MurtoZero();
  return MakeMurto(static_cast<int64_t>(Kesto) - tauko, mins, true);
}

// True when the grid has minute rules of its own. ConvertTiedot uses this to choose the grids
// whose rules it copies to the school.
bool TSijGrid::ConvertSijGrid() const {
  return FMinsPerVvt > 0 || !FKestoArray.empty() || !FPauseArray.empty() || MurtoIsPositive(FJaksotusKerroin);
}

// A weekday that the grid does not reach falls back to the first slot, so a grid of five days
// answers for Saturday with its first one. The result can still be null, because a slot may be
// empty.
TSijGridPaiva* TSijGrid::GetPaiva(int32_t Paiva) const {
  if (FPaivat->Count() == 0) return nullptr;
  int32_t i = ViikonpaivaToIndex(Paiva);
  if (i < 0 || i >= Paivia()) i = 0;
  return VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
}

// The first day that exists stands for the whole grid when lessons are counted, numbered and
// searched for. It may be another slot than the first.
TSijGridPaiva* TSijGrid::PaivaGrid() const {
  for (int i = 0; i < FPaivat->Count(); ++i)
    if (FPaivat->Items(i)) return VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
  return nullptr;
}

// Fills the list up to seven slots, Monday first, and writes the days given. A null argument
// leaves its slot as it was, so this cannot be used to take a day out of the grid.
void TSijGrid::SetPaivat(TSijGridPaiva* Ma, TSijGridPaiva* Ti, TSijGridPaiva* Ke, TSijGridPaiva* Tor,
                         TSijGridPaiva* Pe, TSijGridPaiva* La, TSijGridPaiva* Su) {
  while (FPaivat->Count() < 7) FPaivat->Add(nullptr);
  const std::array<TSijGridPaiva*, 7> paivat = {Ma, Ti, Ke, Tor, Pe, La, Su};
  for (int i = 0; i < 7; ++i)
    if (paivat[static_cast<size_t>(i)]) FPaivat->SetItems(i, VakriItem(paivat[static_cast<size_t>(i)]));
  AnnounceChange();
}

int32_t TSijGrid::Tunteja() const {
  const TSijGridPaiva* d = PaivaGrid();
  return d ? d->Tunnit()->Count() : 0;
}

int32_t TSijGrid::TuntiLkm() const {
  const TSijGridPaiva* d = PaivaGrid();
  return d ? d->RealTunnitCount() : 0;
}

int32_t TSijGrid::Taukoja() const {
  const TSijGridPaiva* d = PaivaGrid();
  return d ? d->Taukoja() : 0;
}

// Counts the real lessons before Tunti and adds them to FTuntiNumAlk. With a first number of 1 and
// a non-real row after the second lesson, the next real lesson still gets 3. A lesson that is not
// in the day gets the number following the last one.
int32_t TSijGrid::GetTuntiNumero(const TSijGridTunti* Tunti) const {
  const TSijGridPaiva* d = PaivaGrid();
  if (!d) return FTuntiNumAlk;
  int32_t n = 0;
  for (int i = 0; i < d->Tunnit()->Count(); ++i) {
    const TSijGridTunti* t = VakriGridTunti(d->Tunnit(), i);
    if (t == Tunti) break;
    if (t->IsReal()) ++n;
  }
  return FTuntiNumAlk + n;
}

// The first real lesson stands for the whole grid. It is taken from the first slot, so a grid
// where that slot is empty gives zero.
TMurtoLuku TSijGrid::Vvt() const {
  if (FPaivat->Count() == 0 || !FPaivat->Items(0)) return MurtoZero();
  const TSijGridTunti* t = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), 0)->GetRealTunti(0);
  return t ? t->Vvt() : MurtoZero();
}

std::unique_ptr<TSafeTList> TSijGrid::GetVaihtoEhtoisetTunnit() const {
  auto tulos = std::make_unique<TSafeTList>();
  if (FPaivat->Count() == 0 || !FPaivat->Items(0)) return tulos;
  const TSafeTList* tunnit = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), 0)->Tunnit();
  for (int i = 0; i < tunnit->Count(); ++i) {
    TSijGridTunti* t = VakriGridTunti(tunnit, i);
    if (t->IsReal() && t->AltTunti()) tulos->Add(VakriItem(t));
  }
  return tulos;
}

bool TSijGrid::IsVaihtoEhtoisiaTunteja() const { return GetVaihtoEhtoisetTunnit()->Count() > 0; }

bool TSijGrid::IsDefault() const { return FKoulu && FKoulu->DefaultGrid() == this; }

// Lists the real lessons that overlap the minutes from EkaMin to VikaMin. A positive VainPaiva
// limits the search to that weekday, and otherwise it goes on to the last day. A lesson that
// merely touches the range is left out: 480-525 is not taken for a range that begins at 525.
std::unique_ptr<TSafeTList> TSijGrid::GetTunnit(int32_t EkaMin, int32_t VikaMin, int32_t VainPaiva) const {
  auto tulos = std::make_unique<TSafeTList>();
  const int32_t eka = std::max(0, ViikonpaivaToIndex(VainPaiva));
  if (eka >= Paivia()) return tulos;
  const int32_t vika = VainPaiva > 0 ? eka : Paivia() - 1;
  for (int i = eka; i <= vika; ++i) {
    const auto* d = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
    if (!d) continue;
    for (int j = 0; j < d->Tunnit()->Count(); ++j) {
      TSijGridTunti* s = VakriGridTunti(d->Tunnit(), j);
      if (!s->IsReal()) continue;
      if ((s->Alkaa() <= EkaMin && s->Loppuu() > EkaMin) || (s->Alkaa() < VikaMin && s->Loppuu() >= VikaMin) ||
          (s->Alkaa() >= EkaMin && s->Loppuu() <= VikaMin))
        tulos->Add(VakriItem(s));
    }
  }
  return tulos;
}

// Paiva is a slot counted from 0, and Alkaa and Loppuu are positions in the day's lesson list, not
// minutes. A value outside the grid gives null and not an empty list, so the result must be tested
// before use.
std::unique_ptr<TSafeTList> TSijGrid::HaeTunnit(int32_t Paiva, int32_t Alkaa, int32_t Loppuu) const {
  if (Paiva < 0 || Paiva >= Paivia() || !FPaivat->Items(Paiva)) return nullptr;
  return VakriOlioAs<TSijGridPaiva>(FPaivat.get(), Paiva)->HaeTunnit(Alkaa, Loppuu);
}

// Here Alkaa and Loppuu are minutes, unlike in HaeTunnit, and both must match exactly. Paiva is
// compared with the number of days and nothing else; the lessons searched are those of PaivaGrid.
TSijGridTunti* TSijGrid::HaeTunti(int32_t Paiva, int32_t Alkaa, int32_t Loppuu) const {
  if (Paiva < 0 || Paiva >= Paivia()) return nullptr;
  const TSijGridPaiva* d = PaivaGrid();
  if (!d) return nullptr;
  for (int i = 0; i < d->Tunnit()->Count(); ++i) {
    TSijGridTunti* t = VakriGridTunti(d->Tunnit(), i);
    if (t->Alkaa() == Alkaa && t->Loppuu() == Loppuu) return t;
  }
  return nullptr;
}

// Makes one possible placement for each real lesson of the days that the grid has. A period limits
// these to the weekdays that occur in it, so a period with just a Monday and a Tuesday gives
// nothing for Wednesday. The returned list owns the objects.
std::unique_ptr<TSafeObjectList> TSijGrid::InitSijMahdollisuudet(const TJakso* Jakso) const {
  auto tulos = std::make_unique<TSafeObjectList>(true);
  for (int i = 0; i < FPaivat->Count(); ++i) {
    const auto* d = VakriOlioAs<TSijGridPaiva>(FPaivat.get(), i);
    if (!d) continue;
    const int32_t paiva = IndexToViikonpaiva(i);
    if (Jakso && !PvmArrayHasWeekday(Jakso->Paivat(), paiva)) continue;
    for (int j = 0; j < d->Tunnit()->Count(); ++j) {
      const TSijGridTunti* t = VakriGridTunti(d->Tunnit(), j);
      if (!t->IsReal()) continue;
      auto* m = new TSijMahdollisuus();
      m->SetPaiva(paiva);
      m->SetAlkaa(t->Alkaa());
      m->SetKesto(t->Kesto());
      tulos->Add(m);
    }
  }
  return tulos;
}

TSijGridPaiva::TSijGridPaiva() : FTunnit(std::make_unique<TSafeTList>()) {
  // Lessons are kept in the order of their start times. Alkaa, Loppuu, Taukoja and GetTuntiTyyppi
  // rely on this and do not look for the earliest or latest themselves.
  FTunnit->SetOnSortCompare([](void* a, void* b) {
    return static_cast<TSijGridTunti*>(O(a))->Alkaa() - static_cast<TSijGridTunti*>(O(b))->Alkaa();
  });
}

TSijGridPaiva::~TSijGridPaiva() = default;

QString TSijGridPaiva::Caption() const { return FNimi; }

int32_t TSijGridPaiva::RealTunnitCount() const {
  int32_t n = 0;
  for (int i = 0; i < FTunnit->Count(); ++i)
    if (VakriGridTunti(FTunnit.get(), i)->IsReal()) ++n;
  return n;
}

// Index counts real lessons from 0. It is counted down at real lessons alone, because the test of
// IsReal comes first, so other rows do not use it up. Null means that there are not that many.
TSijGridTunti* TSijGridPaiva::GetRealTunti(int32_t Index) const {
  if (Index < 0) return nullptr;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    if (t->IsReal() && Index-- == 0) return t;
  }
  return nullptr;
}

int32_t TSijGridPaiva::Alkaa() const {
  const TSijGridTunti* t = GetRealTunti(0);
  return t ? t->Alkaa() : 0;
}

int32_t TSijGridPaiva::Loppuu() const {
  for (int i = FTunnit->Count() - 1; i >= 0; --i) {
    const TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    if (t->IsReal()) return t->Loppuu();
  }
  return 0;
}

// Counts the breaks between real lessons that follow each other. The lessons 480-525, 525-570 and
// 585-630 have one, from 570 to 585. A row that is not real is passed by, and the time it covers
// shows up as a difference between its neighbours.
int32_t TSijGridPaiva::Taukoja() const {
  int32_t n = 0;
  const TSijGridTunti* edellinen = nullptr;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    if (!t->IsReal()) continue;
    if (edellinen && t->Alkaa() != edellinen->Loppuu()) ++n;
    edellinen = t;
  }
  return n;
}

// The comparisons are strict, so lessons may meet end to start: 480-525 and 525-570 do not
// overlap. Ohitettava is left out, which lets a lesson be tested against the others of its own
// day.
bool TSijGridPaiva::CheckTuntiPaallekkaisyys(int32_t Alkaa, int32_t Loppuu, const TSijGridTunti* Ohitettava) const {
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    if (t == Ohitettava || !t->IsReal()) continue;
    if (t->Alkaa() < Loppuu && t->Loppuu() > Alkaa) return true;
  }
  return false;
}

// Classifies a time span: 1 inside an ordinary lesson, 2 inside a lesson that is itself an
// alternative or in the free time before a lesson, 3 inside a lesson that has an alternative, and
// 0 for the rest. With the lessons 480-525 and 540-585, the span 525-540 gives 2 and 510-550 gives
// 0.
int32_t TSijGridPaiva::GetTuntiTyyppi(int32_t Alkaa, int32_t Loppuu) const {
  int32_t edellinenLoppuu = 0;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const TSijGridTunti* t = VakriGridTunti(FTunnit.get(), i);
    if (t->Alkaa() <= Alkaa && t->Loppuu() >= Loppuu) {
      if (t->AltTunti()) return 3;
      return t->AltEmo() ? 2 : 1;
    }
    if (Alkaa >= edellinenLoppuu && Loppuu <= t->Alkaa()) return 2;
    edellinenLoppuu = t->Loppuu();
  }
  return 0;
}

// Both positions are included and must lie in the list; a wrong range gives null. The result holds
// the day's own lesson objects, with rows that are not real among them.
std::unique_ptr<TSafeTList> TSijGridPaiva::HaeTunnit(int32_t Eka, int32_t Vika) const {
  if (Eka < 0 || Vika < Eka || Vika >= FTunnit->Count()) return nullptr;
  auto tulos = std::make_unique<TSafeTList>();
  for (int i = Eka; i <= Vika; ++i) tulos->Add(FTunnit->Items(i));
  return tulos;
}

// Searches the school's grids, as the day has no pointer to its grid. The comparison is with
// PaivaGrid, so a day gets an answer when it is the first existing day of a grid.
TSijGrid* TSijGridPaiva::Grid() const {
  if (!FKoulu) return nullptr;
  const TSafeTList* gridit = FKoulu->SijGrids();
  for (int i = 0; i < gridit->Count(); ++i) {
    auto* g = VakriOlioAs<TSijGrid>(gridit, i);
    if (g->PaivaGrid() == this) return g;
  }
  return nullptr;
}

QString TSijGridTunti::Caption() const { return VakriGridKlo(FAlkaa); }

QString TSijGridTunti::LongCaption() const { return VakriGridKlo(FAlkaa) + QStringLiteral(" - ") + VakriGridKlo(Loppuu()); }

// Covers the lesson and its alternative together: 600-645 with the alternative 615-660 is shown as
// 10:00 - 11:00, from the earlier start to the later end.
QString TSijGridTunti::AltCaption() const {
  if (!FAltTunti) return LongCaption();
  return VakriGridKlo(std::min(FAlkaa, FAltTunti->Alkaa())) + QStringLiteral(" - ") +
         VakriGridKlo(std::max(Loppuu(), FAltTunti->Loppuu()));
}

// A lesson is likewise searched for from the school's grids, in the lessons of each grid's first
// existing day. This goes through lists on every call, so keep the result when it is needed many
// times.
TSijGrid* TSijGridTunti::Grid() const {
  if (!FKoulu) return nullptr;
  const TSafeTList* gridit = FKoulu->SijGrids();
  for (int i = 0; i < gridit->Count(); ++i) {
    auto* g = VakriOlioAs<TSijGrid>(gridit, i);
    const TSijGridPaiva* d = g->PaivaGrid();
    if (d && ListaSisaltaa(d->Tunnit(), this)) return g;
  }
  return nullptr;
}

TSijGridPaiva* TSijGridTunti::PaivaGrid() const {
  const TSijGrid* g = Grid();
  return g ? g->PaivaGrid() : nullptr;
}

TSijMahdollisuus::TSijMahdollisuus()
    : FMahdOliot(std::make_unique<TSafeTList>()), FOppilaat(std::make_unique<TSafeTList>()) {}

TSijMahdollisuus::~TSijMahdollisuus() = default;

// Turns the list of students into a short text and then drops the list, so the list cannot be read
// after this. Of a class of 30, 12 students give 12/30, and with a negative LkOppilaita the text
// is 12. When the number reaches LkOppilaita, or there are no students, the text stays empty.
void TSijMahdollisuus::LaskeOppLkm(int32_t LkOppilaita) {
  FLkmInfo.clear();
  const int32_t n = FOppilaat ? FOppilaat->Count() : 0;
  if (n > 0) {
    if (LkOppilaita < 0)
      FLkmInfo = QString::number(n);
    else if (n < LkOppilaita)
      FLkmInfo = QString::number(n) + QLatin1Char('/') + QString::number(LkOppilaita);
  }
  FOppilaat.reset();
}

// ===========================================================================
// Registry column queries, identifiers, text clean-up, unit texts
// ===========================================================================

QString TSelkarSarakeHaku::Caption() const { return FNimi; }

// The stored results belong to the old query and go with it. Setting the same query again keeps
// them.
void TSelkarSarakeHaku::SetHaku(const QString& value) {
  if (value == FHaku) return;
  FHaku = value;
  FHakuTulokset.clear();
}

QString TSelkarSarakeHaku::SelkarKanta() const {
  switch (FHakuBase) {
    case 100:
    case 10100:
      return QStringLiteral("opphenk");
    case 300:
    case 10300:
      return QStringLiteral("opthenk");
    case 400:
    case 10400:
      return QStringLiteral("hnehenk");
    case 500:
    case 10500:
      return QStringLiteral("kalusto");
    case 600:
    case 700:
    case 900:
    case 1000:
      return QStringLiteral("kurssit");
    case 1800:
    case 10800:
      return QStringLiteral("henkilokunta");
    default:
      return QString();
  }
}

// Commas are taken out and spaces become underscores, so the identifier is a single word without
// list separators. Card 12 with the names Aa Bb and Cc gives #12_Aa_Bb/Cc.
QString TVakriTunnisteGenerator::GenerateTunnisteHlo(int32_t KorttiNumero, const QString& Sukunimi,
                                                     const QString& Etunimi) {
  QString t = Format(QStringLiteral("#%d_%s/%s"), {KorttiNumero, Sukunimi, Etunimi});
  t.remove(QLatin1Char(','));
  t.replace(QLatin1Char(' '), QLatin1Char('_'));
  return t;
}

// Card 12 with the abbreviation A101 gives H12#A101. This is the form that THuone recognises as
// strong, provided that the number is the room's own card number.
QString TVakriTunnisteGenerator::GenerateTunnisteHne(int32_t KorttiNumero, const QString& Lyhenne) {
  return Format(QStringLiteral("H%d#%s"), {KorttiNumero, Lyhenne});
}

QString TVakriTunnisteGenerator::GenerateTunnisteMuu(int32_t Numero, const QString& Nimike) {
  return Format(QStringLiteral("%d/%s"), {Numero, Nimike});
}

// Commas become full stops. FindLuokka makes the same replacement in a class's school name before
// it compares, so the two must agree.
QString TZizirUimiFormatter::GetValidText(const QString& Text) {
  QString t = Text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  return t;
}

// Two ways of writing a line break as plain characters are turned into a real one: #13#10, and the
// four characters of a backslash r and a backslash n.
QString TZizirUimiFormatter::GetValidMemo(const QString& Text) {
  QString t = Text;
  t.replace(QStringLiteral("#13#10"), QStringLiteral("\r\n"));
  t.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
  return t;
}

QString VakriMarkerText() { return QStringLiteral("!"); }
QString VakriUseitaText() { return LocText(132, QStringLiteral("(useita)")); }
QString VakriTyhjiaText() { return LocText(11169, QStringLiteral("(tyhjiä)")); }
QString VakriLkAsteText() { return LocText(3932, QStringLiteral("lkaste:")); }
QString VakriTALajiOletusText() { return LocText(10964, QStringLiteral("Opetus ja ohjaus")); }

TToistenKoulujenResurssitCache::~TToistenKoulujenResurssitCache() { Clear(); }

void TToistenKoulujenResurssitCache::Clear() { FLista.clear(); }

// Keeps answers for one target at a time, and another Kohde empties the cache. For a target each
// school is searched once, and a search that found nothing is remembered as well. The target is
// compared by address, so Clear is needed after its resources change. The caller gets a list of
// its own and may alter it.
std::unique_ptr<TSafeTList> TToistenKoulujenResurssitCache::GetResurssit(TVakriKoulu* Koulu,
                                                                         TVakriBaseClass* Kohde) {
  auto tulos = std::make_unique<TSafeTList>();
  if (Kohde != FKohde) {
    Clear();
    FKohde = Kohde;
  }
  if (!Kohde) return tulos;
  for (const auto& e : FLista)
    if (e->Koulu == Koulu) {
      tulos->CopyFrom(*e->Resurssit);
      return tulos;
    }
  auto e = std::make_unique<TToisenKoulunResurssit>();
  e->Koulu = Koulu;
  TResTunnisteet tunnisteet;
  Kohde->FindTunnisteet(tunnisteet);
  if (Koulu)
    for (const QString& t : tunnisteet)
      if (TResurssi* r = Koulu->FindResurssi(t, 0)) e->Resurssit->Add(VakriItem(r));
  tulos->CopyFrom(*e->Resurssit);
  FLista.push_back(std::move(e));
  return tulos;
}

// ===========================================================================
// Overlaps
// ===========================================================================

TPaallekkaisyysInfo::TPaallekkaisyysInfo() : FTuplat(std::make_unique<TSafeTList>()) {}

TPaallekkaisyysInfo::~TPaallekkaisyysInfo() = default;

// Replaces what was there before, and null leaves the list empty.
void TPaallekkaisyysInfo::AddTuplat(const TSafeTList* Tuplat) {
  FTuplat->Clear();
  if (!Tuplat) return;
  for (int i = 0; i < Tuplat->Count(); ++i) FTuplat->Add(Tuplat->Items(i));
}

// The value -1 takes every item, null ones included. With a given type the null items are left
// out.
std::unique_ptr<TSafeTList> TPaallekkaisyysInfo::GetTuplat(int32_t Tyyppi) const {
  auto tulos = std::make_unique<TSafeTList>();
  for (int i = 0; i < FTuplat->Count(); ++i) {
    void* item = FTuplat->Items(i);
    if (Tyyppi == -1 || (item && O(item)->Tyyppi() == Tyyppi)) tulos->Add(item);
  }
  return tulos;
}

// The bar is looked up again by its index and not kept as a pointer, so an info whose bar has been
// deleted gives null. The Koulu pointer itself must still be valid.
TPalkki* TPaallekkaisyysInfo::GetEmoPalkki() const { return Koulu ? Koulu->FindPalkki(EmoIdx) : nullptr; }

TPalkki* TPaallekkaisyysInfo::GetSijoitus() const { return Koulu ? Koulu->FindPalkki(SijIdx) : nullptr; }

QString TPaallekkaisyysInfo::Text() const {
  QString t = Format(QStringLiteral("%s %s - %s  %s"),
                     {WeekdayAbbr(Paiva, -1), VakriGridKlo(Alkaa), VakriGridKlo(Loppuu), PalkkiInfo});
  if (!JaksoInfo.isEmpty()) t = Format(QStringLiteral("%s  (%s)"), {t, JaksoInfo});
  return t;
}

TPaallekkaisyys::TPaallekkaisyys() : FInfot(std::make_unique<TSafeTList>()) {
  FInfot->SetOnSortCompare([](void* a, void* b) {
    return CompareInfot(static_cast<TPaallekkaisyysInfo*>(a), static_cast<TPaallekkaisyysInfo*>(b));
  });
}

TPaallekkaisyys::~TPaallekkaisyys() {
  for (int i = FInfot->Count() - 1; i >= 0; --i) delete static_cast<TPaallekkaisyysInfo*>(FInfot->Items(i));
}

// Orders infos by start time, period text, description and last the bar's checksum. Two that agree
// in these four count as the same overlap, and LisaaInfo then keeps the first.
int32_t TPaallekkaisyys::CompareInfot(const TPaallekkaisyysInfo* Info1, const TPaallekkaisyysInfo* Info2) {
  if (const int32_t r = Sign(static_cast<int64_t>(Info1->Alkaa) - Info2->Alkaa)) return r;
  if (const int32_t r = CompareStrOrdinal(Info1->JaksoInfo, Info2->JaksoInfo)) return r;
  if (const int32_t r = CompareStrOrdinal(Info1->Info, Info2->Info)) return r;
  return CompareCardinal(Info1->PalCrc, Info2->PalCrc);
}

QByteArray TPaallekkaisyys::CrcBuf() const {
  const int32_t sarake = ViikonpaivaToIndex(FPaiva);
  return CardinalToRaw(static_cast<uint32_t>(sarake)) + CardinalToRaw(FMinuutti) +
         CardinalToRaw(static_cast<uint32_t>(FKesto));
}

// Takes over the info in either case: it goes into the sorted list, or is deleted at once when an
// equal one is there. The caller must not touch the pointer afterwards.
void TPaallekkaisyys::LisaaInfo(TPaallekkaisyysInfo* Info) {
  if (FInfot->SortAddUnique(Info) < 0) delete Info;
}

// Records one overlapping placement: Sij gives the time, and Emo is the bar that the texts
// describe. The indexes, dates, times and checksum are stored in any case. The texts need the
// captions of the resources and are built only when FRakennaInfot is set.
void TPaallekkaisyys::AddPaallekkaisyys(TPalkki* Sij, TPalkki* Emo, const TSafeTList* Tuplat) {
  if (!Sij || !Emo) return;
  // The first placement recorded gives the overlap its bar index, and later ones do not replace
  // it.
  if (FPalkkiIdx == 0) FPalkkiIdx = Sij->Idx();
  auto info = std::make_unique<TPaallekkaisyysInfo>();
  TVakriKoulu* koulu = Emo->Koulu();
  info->Koulu = koulu;
  info->EmoIdx = Emo->Idx();
  info->SijIdx = Sij->Idx();
  info->Paivat = Sij->FirstPalkki()->Paivat;
  // 0 means that the checksum has not been computed yet. It is needed now, since CompareInfot uses
  // it to tell infos apart.
  if (Emo->Crc() == 0) Emo->LaskeCrc();
  info->PalCrc = Emo->Crc();
  info->Paiva = Sij->Paiva();
  info->Alkaa = Sij->SijoitusAlkaa();
  info->Loppuu = Sij->SijoitusLoppuu();
  if (FRakennaInfot) {
    info->AddTuplat(Tuplat);
    TSafeTList opettajat, huoneet, muut, henkilokunta;
    int32_t oppilaita = 0;
    QString ekaOppilas;
    if (Tuplat)
      for (int i = 0; i < Tuplat->Count(); ++i) {
        void* item = Tuplat->Items(i);
        if (!item) continue;
        switch (O(item)->Tyyppi()) {
          case vakrityyppi::Oppilas:
            // One student is shown by name and several by number, so a caption is made for the
            // first one alone.
            if (oppilaita++ == 0) ekaOppilas = O(item)->LongCaption();
            break;
          case vakrityyppi::Opettaja:
            opettajat.Add(item);
            break;
          case vakrityyppi::Huone:
            huoneet.Add(item);
            break;
          case vakrityyppi::MuuResurssi:
            muut.Add(item);
            break;
          case vakrityyppi::Henkilokunta:
            henkilokunta.Add(item);
            break;
          default:
            break;
        }
      }
    // With a school the names go through ResurssiListaCaption, which shortens long lists; without
    // one they are simply joined. When there are no names, the heading and the brackets are left
    // out too.
    auto listaTeksti = [&](const TSafeTList& Lista, int32_t Tyyppi, int32_t Nro, const QString& Oletus) {
      QString t;
      if (koulu) {
        t = koulu->ResurssiListaCaption(&Lista, Tyyppi, QStringLiteral("/"));
      } else {
        for (int i = 0; i < Lista.Count(); ++i)
          t += (i ? QStringLiteral("/") : QString()) + O(Lista.Items(i))->LyhCaption();
      }
      if (t.isEmpty()) return QString();
      return QStringLiteral(" (") + LocText(Nro, Oletus) + QLatin1Char(' ') + t + QLatin1Char(')');
    };
    const QString ope = listaTeksti(opettajat, vakrityyppi::Opettaja, 3899, QStringLiteral("O:"));
    const QString hne = listaTeksti(huoneet, vakrityyppi::Huone, 3898, QStringLiteral("H:"));
    const QString hk = listaTeksti(henkilokunta, vakrityyppi::Henkilokunta, 9893, QStringLiteral("Hk:"));
    const QString muu = listaTeksti(muut, vakrityyppi::MuuResurssi, 3897, QStringLiteral("M:"));
    QString opp = oppilaita > 1 ? Format(LocText(3888, QStringLiteral("%d opiskelijaa")), {oppilaita}) : ekaOppilas;
    if (!opp.isEmpty()) opp = QStringLiteral(" (") + opp + QLatin1Char(')');
    const QString palkki = Emo->SingleCaption();
    info->Info = Format(QStringLiteral("%s - %s  %s%s%s%s%s%s"),
                        {VakriGridKlo(info->Alkaa), VakriGridKlo(info->Loppuu),
                         FormatMarkup(QStringLiteral("<b> </b>"), palkki), ope, hne, hk, muu, opp});
    info->PalkkiInfo = palkki;
    info->KetjuInfo = Emo->Caption();
    if (TPalkki* t = Emo->FirstTarjotinPalkinPalkki(); t && !t->JohtoNumero().isEmpty())
      info->KetjuInfo = Format(QStringLiteral("%s: %s"), {t->JohtoNumero(), info->KetjuInfo});
    if (const TJakso* j = Sij->Jakso()) {
      const QString cap = j->Caption();
      if (j->JaksoJarj() && j->JaksoJarj()->IsViikkoJJarj()) {
        info->JaksoInfo = cap;
      } else {
        const QString sana = LocText(32, QStringLiteral("Jakso"));
        // The word for period is put in front unless the caption already contains it, so that it
        // does not appear twice. Captions of a week system are used as they are.
        info->JaksoInfo = cap.contains(sana, Qt::CaseInsensitive) ? cap : Format(QStringLiteral("%s: %s"), {sana, cap});
      }
    }
    info->KouluInfo = koulu ? koulu->Kuvaus() : QString();
  }
  LisaaInfo(info.release());
}

// Makes an info for a lesson that is recommended for the start or end of a day. The bar is both
// the placement and its source. The times given are stored in the info, while the text shows the
// bar's own times.
void TPaallekkaisyys::AddReunatuntiPaallekkaisyys(TPalkki* Sij, int32_t Alkaa, int32_t Loppuu) {
  if (!Sij) return;
  if (FPalkkiIdx == 0) FPalkkiIdx = Sij->Idx();
  auto info = std::make_unique<TPaallekkaisyysInfo>();
  info->Koulu = Sij->Koulu();
  info->EmoIdx = Sij->Idx();
  info->SijIdx = Sij->Idx();
  info->Paivat = Sij->FirstPalkki()->Paivat;
  if (Sij->Crc() == 0) Sij->LaskeCrc();
  info->PalCrc = Sij->Crc();
  info->Alkaa = Alkaa;
  info->Loppuu = Loppuu;
  if (FRakennaInfot) {
    info->Info = Format(
        QStringLiteral("%s - %s  %s %s"),
        {VakriGridKlo(Sij->SijoitusAlkaa()), VakriGridKlo(Sij->SijoitusLoppuu()),
         FormatMarkup(QStringLiteral("<b> </b>"), Sij->ReunatuntiCaption()),
         FormatMarkup(QStringLiteral("<color=clMaroon> </color>"),
                      LocText(9291, QStringLiteral("(reunatunti, joka suositellaan sijoitettavaksi päivän alkuun tai "
                                                   "loppuun)")))});
    info->KouluInfo = Sij->Koulu() ? Sij->Koulu()->Kuvaus() : QString();
  }
  LisaaInfo(info.release());
}

// Joins another overlap of the same weekday into this one and deletes it: 480-525 with 510-570
// becomes a start of 480 and a length of 90. When the weekdays differ or Paall is this object,
// nothing is done and Paall still belongs to the caller.
void TPaallekkaisyys::Yhdista(TPaallekkaisyys* Paall) {
  if (!Paall || Paall == this || Paall->FPaiva != FPaiva) return;
  const int32_t alkaa = std::min(Alkaa(), Paall->Alkaa());
  const int32_t loppuu = std::max(Loppuu(), Paall->Loppuu());
  FMinuutti = static_cast<uint16_t>(alkaa);
  FKesto = loppuu - alkaa;
  for (int i = 0; i < Paall->FInfot->Count(); ++i) LisaaInfo(static_cast<TPaallekkaisyysInfo*>(Paall->FInfot->Items(i)));
  // The infos have been moved here or deleted as duplicates. Left in the list, they would be
  // deleted a second time by the destructor of Paall.
  Paall->FInfot->Clear();
  delete Paall;
}

// The two must have a date in common and their times must truly overlap: 480-525 and 525-570 do
// not. The last condition takes the cases that the strict ones miss, where Info1 covers Info2
// wholly or the times are equal.
bool TPaallekkaisyys::IsPaallekkaisyys(const TPaallekkaisyysInfo* Info1, const TPaallekkaisyysInfo* Info2) {
  if (!Info1 || !Info2 || !PvmArraysIntersect(Info1->Paivat, Info2->Paivat)) return false;
  return (Info1->Alkaa > Info2->Alkaa && Info1->Alkaa < Info2->Loppuu) ||
         (Info1->Loppuu > Info2->Alkaa && Info1->Loppuu < Info2->Loppuu) ||
         (Info1->Alkaa <= Info2->Alkaa && Info1->Loppuu >= Info2->Loppuu);
}

// ===========================================================================
// Rotating lesson schemes
// ===========================================================================

namespace {

// Numeric names by value, empty names last, others as text.
int32_t VakriKiertoVertaaNimet(const QString& A, const QString& B) {
  if (A.isEmpty() || B.isEmpty()) return A.isEmpty() == B.isEmpty() ? 0 : (A.isEmpty() ? 1 : -1);
  bool na = false, nb = false;
  // Comparing by value puts 2 before 10, which the order of texts would not do. If just one of the
  // names is a number, both are compared as text.
  const qlonglong va = A.trimmed().toLongLong(&na);
  const qlonglong vb = B.trimmed().toLongLong(&nb);
  if (na && nb) return Sign(static_cast<int64_t>(va) - static_cast<int64_t>(vb));
  return CompareTextFi(A, B);
}

}  // namespace

TKiertoTuntiKaavio::TKiertoTuntiKaavio() : FPositiot(std::make_unique<TSafeTList>()) {
  FPositiot->SetOnSortCompare([](void* a, void* b) {
    return VakriKiertoVertaaNimet(static_cast<TKiertoTuntiPositio*>(O(a))->Nimi(),
                                  static_cast<TKiertoTuntiPositio*>(O(b))->Nimi());
  });
}

TKiertoTuntiKaavio::~TKiertoTuntiKaavio() = default;

QString TKiertoTuntiKaavio::Caption() const { return FNimi; }

void TKiertoTuntiKaavio::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->KiertoTuntiKaaviot(), this);
}

TKiertoTuntiPositio* TKiertoTuntiKaavio::FindPositio(const QString& PositioNimi) const {
  for (int i = 0; i < FPositiot->Count(); ++i) {
    auto* p = VakriOlioAs<TKiertoTuntiPositio>(FPositiot.get(), i);
    if (p->Nimi() == PositioNimi) return p;
  }
  return nullptr;
}

TKiertoTuntiPositio::TKiertoTuntiPositio() : FTunnit(std::make_unique<TSafeTList>()) {
  FTunnit->SetOnSortCompare([](void* a, void* b) {
    const auto* t1 = static_cast<TKiertoTuntiPositioTunti*>(O(a));
    const auto* t2 = static_cast<TKiertoTuntiPositioTunti*>(O(b));
    if (const int32_t r = t1->Paiva() - t2->Paiva()) return r;
    return t1->Alkaa() - t2->Alkaa();
  });
}

TKiertoTuntiPositio::~TKiertoTuntiPositio() = default;

QString TKiertoTuntiPositio::Caption() const { return FNimi; }

QString TKiertoTuntiPositio::LongCaption() const {
  if (!FKaavio) return FNimi;
  return Format(QStringLiteral("%s: %s"), {FKaavio->Nimi(), FNimi});
}

void TKiertoTuntiPositio::UpdateSortedLists() {
  if (FKoulu && FKaavio) FKoulu->ResortItem(FKaavio->Positiot(), this);
}

TKiertoTuntiPositioTunti* TKiertoTuntiPositio::GetTunti(int32_t Index) const {
  if (Index < 0 || Index >= FTunnit->Count()) return nullptr;
  return VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), Index);
}

// The first lesson that leads to a grid decides for the whole position. Lessons without a grid
// lesson are passed by.
TSijGrid* TKiertoTuntiPositio::Grid() const {
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const TSijGridTunti* t = VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i)->Tunti();
    if (!t) continue;
    if (TSijGrid* g = t->Grid()) return g;
  }
  return nullptr;
}

// Finds the position's lesson that a placed bar uses. The weekday must agree, and then either the
// times match exactly or both lead to the same base lesson of the grid, which also accepts an
// alternative lesson with other times. The second way is open only to a bar that covers a single
// grid lesson.
TKiertoTuntiPositioTunti* TKiertoTuntiPositio::FindTunti(TPalkki* Palkki) const {
  if (!Palkki) return nullptr;
  TPalkki* eka = Palkki->FirstPalkki();
  TSijGridTunti* g = nullptr;
  if (eka->GridTunnit()->Count() == 1) g = VakriOlioAs<TSijGridTunti>(eka->GridTunnit(), 0)->BaseTunti();
  for (int i = 0; i < FTunnit->Count(); ++i) {
    auto* t = VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i);
    if (t->Paiva() != Palkki->Paiva()) continue;
    if (Palkki->SijoitusAlkaa() == t->Alkaa() && Palkki->SijoitusLoppuu() == t->Loppuu()) return t;
    if (g && t->Tunti() && t->Tunti()->BaseTunti() == g) return t;
  }
  return nullptr;
}

TKiertoTuntiPositioTunti* TKiertoTuntiPositio::FindTunti(int32_t Paiva, TSijGridTunti* GridTunti) const {
  if (Paiva <= 0 || !GridTunti) return nullptr;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    auto* t = VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i);
    if (t->Paiva() != Paiva || !t->Tunti()) continue;
    // The alternative of the given lesson is accepted as well. A missing alternative is null and
    // matches nothing, since lessons with a null Tunti were passed by above.
    if (t->Tunti() == GridTunti || t->Tunti() == GridTunti->AltTunti()) return t;
  }
  return nullptr;
}

// True when there are as many placements as lessons and each placement finds a lesson of the
// position. A null list counts as empty and so matches a position without lessons.
bool TKiertoTuntiPositio::SameTunnit(const TSafeTList* Sijoitukset) const {
  const int n = Sijoitukset ? Sijoitukset->Count() : 0;
  if (n != FTunnit->Count()) return false;
  for (int i = 0; i < n; ++i)
    if (!FindTunti(VakriOlioAs<TPalkki>(Sijoitukset, i))) return false;
  return true;
}

// Covers the lessons' indexes and weekdays in list order. The times are not included, so changing
// the clock times of a grid lesson does not in itself alter the checksum.
uint32_t TKiertoTuntiPositio::TunnitCrc() const {
  TCrcCounter crc;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    const auto* t = VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i);
    if (t->Tunti()) crc.Add(CardinalToRaw(t->Tunti()->Idx()));
    crc.Add(QByteArray::number(t->Paiva()));
  }
  return crc.CountCRC();
}

QString TKiertoTuntiPositio::TunnitCaption(const QString& Erotin) const {
  QString t;
  for (int i = 0; i < FTunnit->Count(); ++i) {
    if (i) t += Erotin;
    t += VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i)->Caption();
  }
  return t;
}

TMurtoLuku TKiertoTuntiPositio::Vvt() const {
  TMurtoLuku summa = MurtoZero();
  for (int i = 0; i < FTunnit->Count(); ++i)
    summa = MurtoAdd(summa, VakriOlioAs<TKiertoTuntiPositioTunti>(FTunnit.get(), i)->Vvt());
  return summa;
}

QString TKiertoTuntiPositioTunti::Caption() const {
  return Format(QStringLiteral("%s %s - %s"), {WeekdayAbbr(FPaiva, -1), VakriGridKlo(Alkaa()), VakriGridKlo(Loppuu())});
}

QString TKiertoTuntiPositioTunti::LongCaption() const {
  return Format(QStringLiteral("%s %s - %s"), {WeekdayName(FPaiva), VakriGridKlo(Alkaa()), VakriGridKlo(Loppuu())});
}

void TKiertoTuntiPositioTunti::UpdateSortedLists() {
  if (FKoulu && FPositio) FKoulu->ResortItem(FPositio->Tunnit(), this);
}

TMurtoLuku TKiertoTuntiPositioTunti::Vvt() const { return FTunti ? FTunti->Vvt() : MurtoZero(); }

// ===========================================================================
// Services of bars, groups, courses and the school read by the above
// ===========================================================================

TSijGrid* TPalkki::Grid() const {
  // The first grid lesson decides the grid. A bar placed freely by minutes has no grid lessons and
  // gives null, which sends TTarjotin::Grid on to the next placement.
  if (!FGridTunnit || FGridTunnit->Count() == 0) return nullptr;
  return VakriOlioAs<TSijGridTunti>(FGridTunnit.get(), 0)->Grid();
}

// More than three items, as many as the school's whole list of the type has, are written as
// KAIKKI. Only the numbers are compared and not the items themselves. For a type without a list in
// the switch the names are written out.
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
  if (kaikki && kaikki->Count() == n && n > 3) return LocText(3892, QStringLiteral("KAIKKI"));
  QString t;
  for (int i = 0; i < n; ++i) {
    // The list is cut when at least two names are saved by it: 11 items are written in full, while
    // 12 become ten names and a text telling that 2 are left.
    if (i == 10 && n - 10 >= 2) {
      t += Erotin + Format(LocText(27195, QStringLiteral("... ja %d muuta")), {n - 10});
      break;
    }
    if (i) t += Erotin;
    t += O(Lista->Items(i))->LyhCaption();
  }
  return t;
}

// ===========================================================================
// TVakriKoulu: data and lifecycle
// ===========================================================================

TSafeTListSortCompare TVakriKoulu::SortCompare(int32_t (TVakriKoulu::*Compare)(void*, void*) const) {
  // Binds a member comparison to this school, as the lists call a plain function. The result holds
  // this pointer, so a list that has been given it must not be sorted after the school is gone.
  return [this, Compare](void* a, void* b) { return (this->*Compare)(a, b); };
}

TSafeTListSearchStringCompare TVakriKoulu::SearchCompare(int32_t (TVakriKoulu::*Compare)(void*) const) {
  return [this, Compare](void* a) { return (this->*Compare)(a); };
}

// Null leaves the comparison in question unset. The bar list and the waiting and change lists are
// made without them and keep the order in which items were added.
std::unique_ptr<TSafeTList> TVakriKoulu::NewList(int32_t (TVakriKoulu::*Sort)(void*, void*) const,
                                                 int32_t (TVakriKoulu::*Search)(void*) const) {
  auto l = std::make_unique<TSafeTList>();
  if (Sort) l->SetOnSortCompare(SortCompare(Sort));
  if (Search) l->SetOnSearchCompare(SearchCompare(Search));
  return l;
}

// Sets up the lists with the order they are kept in. The search function of a list reads its key
// from one of the FEtsittava fields, which must be set before SortFind is called.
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

  // The built-in reservation type belongs directly to the school. It is in neither FSijoitusTyypit
  // nor FOliot, so loops over those pass it by, and PoistaKurssiTyyppi has to handle it
  // separately.
  FVarattuSijoitus = std::make_unique<TSijoitusTyyppi>();
  FVarattuSijoitus->SetKoulu(this);
  FVarattuSijoitus->SetTyyppi(vakrityyppi::SijoitusTyyppi);
  FVarattuSijoitus->SetNimi(LocText(202, QStringLiteral("Varattu")));
  FVarattuSijoitus->SetLyhenne(FVarattuSijoitus->Nimi());
  FVarattuSijoitus->SetSalliVaraus(true);

  FListCaches = std::make_unique<TVakriListCaches>();

  // The school is one of its own objects. FKoulu must be set first, because AnnounceChange does
  // nothing without it, and FListCaches must exist, because AnnounceChange clears it. The school
  // has no index yet, so AddOlio puts it in the waiting list.
  FKoulu = this;
  AnnounceChange();
  AddOlio(this);
}

TVakriKoulu::~TVakriKoulu() {
  // Runs first, while the resources still exist, because the database goes through them when it
  // takes the school off its register.
  if (OnDestroy) OnDestroy(this);
  // Owned: the registered objects, those still waiting for an index and the
  // deleted ones whose change handling never came.
  std::unordered_set<TVakriBaseClass*> vapautettavat;
  std::vector<TVakriBaseClass*> jarjestys;
  // An object may be in more than one of the three lists, so the set lets it into the deletion
  // order once. The school can be among its own objects and must be left out here.
  auto lisaa = [&](void* item) {
    TVakriBaseClass* o = O(item);
    if (o && o != this && vapautettavat.insert(o).second) jarjestys.push_back(o);
  };
  for (int i = 0; i < FOliot->Count(); ++i) lisaa(FOliot->Items(i));
  for (int i = 0; i < FUudetOliot->Count(); ++i) lisaa(FUudetOliot->Items(i));
  for (int i = 0; i < FChangeList->Count(); ++i)
    if (O(FChangeList->Items(i))->Deleted() != dsAktiivinen) lisaa(FChangeList->Items(i));
  // Deleting starts when the gathering is complete. In between, the loop over the change list
  // would read the status of objects already freed.
  for (TVakriBaseClass* o : jarjestys) delete o;
}

// FHoploTunnus is derived from the id: its checksum as eight hexadecimal digits in capitals, with
// zeros in front when needed. The id must therefore be changed through this method. Setting the
// same id does nothing.
void TVakriKoulu::SetUniqueId(const QByteArray& value) {
  if (value == FUniqueId) return;
  FUniqueId = value;
  TCrcCounter crc;
  crc.Add(value);
  FHoploTunnus = QStringLiteral("%1").arg(crc.CountCRC(), 8, 16, QLatin1Char('0')).toUpper();
}

// The set makes the test for duplicates fast, and the list keeps the order of announcing. Both
// must hold the same items, so whatever empties one must empty the other.
void TVakriKoulu::AddToChangeList(TVakriBaseClass* Olio) {
  if (FChangeSet.insert(VakriItem(Olio)).second) FChangeList->Add(VakriItem(Olio));
}

// FOliot is ordered by index, so an object without one has no place in it and waits in FUudetOliot
// for HandleUudetOliot. An index that is already in use raises an error and does not replace the
// earlier object.
void TVakriKoulu::AddOlio(TVakriBaseClass* Olio) {
  if (Olio->Idx() == 0) {
    FUudetOliot->Add(VakriItem(Olio));
    return;
  }
  if (FOliot->SortAddUnique(VakriItem(Olio)) < 0) throw TVakriKantaVirhe(QStringLiteral("AddOlio - already exists..."));
}

// True when the index leads to this very object and not to another one that has the same number.
bool TVakriKoulu::CheckIdx(TVakriBaseClass* Olio, uint32_t Idx) {
  TVakriBaseClass* o = FindOlio(Idx, 0);
  return o && o == Olio && o->Idx() == Idx;
}

void TVakriKoulu::Lock(void* Muuttaja) { FMuuttaja = Muuttaja; }

// The changes are handled before the mark of the one making them is removed. The mark goes also
// when the handling fails, so an error does not leave the school locked, and the error is passed
// on to the caller.
void TVakriKoulu::UnLock() {
  try {
    HandleChanges();
  } catch (...) {
    FMuuttaja = nullptr;
    throw;
  }
  FMuuttaja = nullptr;
}

// Has the waiting objects numbered by the handler and moves them to FOliot. One that was deleted
// while waiting is passed by, as HandleChanges frees it through the change list. The waiting list
// is empty afterwards.
void TVakriKoulu::HandleUudetOliot() {
  for (int i = 0; i < FUudetOliot->Count(); ++i) {
    TVakriBaseClass* o = O(FUudetOliot->Items(i));
    if (o->Deleted() != dsAktiivinen) continue;
    if (o->Idx() == 0 && OnZuvuzUrumerateClass) {
      OnZuvuzUrumerateClass(this, o);
      // Lists kept in index order took the object in while it had none.
      if (o->Tyyppi() == vakrityyppi::TALaji) SortAgainIn(FTALajit.get(), o);
      if (o->Tyyppi() == vakrityyppi::SelkarSarakeHaku) SortAgainIn(FSelkarSarakeHaut.get(), o);
    }
    FOliot->SortAdd(VakriItem(o));
  }
  FUudetOliot->Clear();
}

// Saves in the order of announcing. An object that still has no index is passed by, since it could
// not be found again by it. The batch ends with one more call that has null in place of the
// object.
void TVakriKoulu::SaveChanges() {
  if (!OnVakriSaveClass) return;
  for (int i = 0; i < FChangeList->Count(); ++i) {
    TVakriBaseClass* o = O(FChangeList->Items(i));
    if (o->Idx() != 0) OnVakriSaveClass(this, o);
  }
  OnVakriSaveClass(this, nullptr);
}

// Carries a batch of changes through in an order that matters: new objects are numbered first,
// because saving passes by those without an index, and deleted ones are freed after the saving,
// because the handler still reads them. Without a numbering handler nothing is done.
void TVakriKoulu::HandleChanges() {
  if (!OnZuvuzUrumerateClass) return;
  ++FChangeCount;
  if (FUniqueId.isEmpty()) {
    SetUniqueId(MakeUniqueId());
    AnnounceChange();
  }
  HandleUudetOliot();
  SaveChanges();
  // The number is taken once, so objects that get on the list during the loop are not visited in
  // this round.
  const int n = FChangeList->Count();
  int i = 0;
  try {
    for (; i < n; ++i) {
      TVakriBaseClass* o = O(FChangeList->Items(i));
      switch (o->Deleted()) {
        // An object in the state dsPoistettu left the school's lists in AnnounceDelete. One in the
        // state dsPoistettava has not, so it must be taken off them before it is freed.
        case dsPoistettu:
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
    // The set is built again from what is left. A freed object's address in it could later belong
    // to a new object, whose change would then not be listed.
    FChangeSet.clear();
    for (int k = 0; k < FChangeList->Count(); ++k) FChangeSet.insert(FChangeList->Items(k));
    throw;
  }
  FChangeList->Clear();
  FChangeSet.clear();
  FListCaches->Clear();
}

// Makes the present state the starting point for following changes: bar checksums are computed,
// the groups' temporary period data is cleared and the change counters start from 0.
void TVakriKoulu::InitChanges() {
  for (int i = 0; i < FOliot->Count(); ++i) {
    TVakriBaseClass* o = O(FOliot->Items(i));
    if (auto* p = dynamic_cast<TPalkki*>(o))
      p->LaskeCrc();
    else if (auto* g = dynamic_cast<TRyhma*>(o))
      g->ClearTempJaksot();
    o->SetChangeCount(0);
  }
  FChangeCount = 0;
}

// Puts off the sorting of the resource, group and course lists while many objects are added, so
// that they are not put in order for each object separately. LopetaLataus must follow. Until then
// SortAgainIn leaves these lists alone.
void TVakriKoulu::AloitaLataus() {
  for (TSafeTList* l : {FResurssit.get(), FLuokat.get(), FOppilaat.get(), FOpettajat.get(), FHuoneet.get(),
                        FHenkilokunta.get(), FMuutResurssit.get(), FRyhmat.get(), FMuutTehtavat.get(), FKurssit.get()})
    l->SetSortDeferred(true);
}

namespace {

// The order of CompareLongCaption with each caption made once: a student's
// caption is built of its class and names on every call.
void VakriBaseLatausPitkatNimet(TSafeTList* Lista) {
  std::vector<std::pair<QString, void*>> avaimet;
  avaimet.reserve(static_cast<size_t>(Lista->Count()));
  for (int i = 0; i < Lista->Count(); ++i)
    avaimet.emplace_back(VakriOlio(Lista->Items(i))->LongCaption(), Lista->Items(i));
  // This must be the same comparison as in CompareLongCaption. Another order would make later
  // additions to the list land in wrong places.
  std::stable_sort(avaimet.begin(), avaimet.end(),
                   [](const auto& a, const auto& b) { return CompareSortKeyFi(a.first, b.first) < 0; });
  for (int i = 0; i < Lista->Count(); ++i) Lista->SetItems(i, avaimet[static_cast<size_t>(i)].second);
}

}  // namespace

// Lists ordered by long caption are sorted here with captions made once, before the deferring ends
// for the ten lists. Lists that were not deferred are left as they are.
void TVakriKoulu::LopetaLataus() {
  for (TSafeTList* l : {FLuokat.get(), FOppilaat.get(), FOpettajat.get(), FHuoneet.get(), FHenkilokunta.get(),
                        FMuutResurssit.get()})
    if (l->SortDeferred()) VakriBaseLatausPitkatNimet(l);
  bool jarjestettiin = false;
  for (TSafeTList* l : {FResurssit.get(), FLuokat.get(), FOppilaat.get(), FOpettajat.get(), FHuoneet.get(),
                        FHenkilokunta.get(), FMuutResurssit.get(), FRyhmat.get(), FMuutTehtavat.get(),
                        FKurssit.get()}) {
    // Read before the deferring is switched off, as the answer would be lost after that.
    jarjestettiin = jarjestettiin || l->SortDeferred();
    l->SetSortDeferred(false);
  }
  // As the re-sorting of a moved object would have.
  if (jarjestettiin) AnnounceChange();
}

// Brings data stored in an older form up to date. Each flag in FConvertParams starts a step of its
// own, and the steps run in the order written here. When something changed, HandleChanges at the
// end saves it in one batch.
void TVakriKoulu::ConvertTiedot() {
  bool muuttui = false;
  if (FConvertParams.Contains(convKurssityypit)) {
    for (int i = 0; i < FKurssit->Count(); ++i) {
      auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
      const QString nimi = k->KurssiTyyppiText();
      if (nimi.isEmpty()) continue;
      // A course type given as text becomes an object. The first course with a name creates the
      // type and the following ones find it. The text is then cleared, so running the step again
      // finds nothing to convert.
      TKurssiTyyppi* t = FindKurssityyppi(nimi, nullptr);
      if (!t) {
        t = CreateKurssityyppi(nimi);
        AnnounceChange();
      }
      k->SetKurssiTyyppi(t);
      k->SetKurssiTyyppiText(QString());
      k->AnnounceChange();
      muuttui = true;
    }
  }
  if (FConvertParams.Contains(convSijPaivat)) {
    for (int i = FPalkit->Count() - 1; i >= 0; --i) {
      auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
      if (p->Paiva() == 0) continue;
      // Moves the weekday back by one, from a week that starts on Sunday to one that starts on
      // Monday: 2 becomes 1, and 1 becomes 7. The value 0 means no day and is passed by above.
      const int d = p->Paiva() - 1;
      p->SetPaiva(static_cast<uint16_t>(d == 0 ? 7 : d));
      p->AnnounceChange();
      muuttui = true;
    }
  }
  if (FConvertParams.Contains(convTarjottimet)) {
    for (int i = FTarjottimet->Count() - 1; i >= 0; --i) {
      auto* t = VakriOlioAs<TTarjotin>(FTarjottimet.get(), i);
      // If the index of the tray's period leads to an object of another type, the tray has no
      // usable period and is deleted.
      TVakriBaseClass* o = FindOlio(OlioIdx(t->Jakso()), 0);
      if (o && o->Tyyppi() != vakrityyppi::Jakso) {
        t->AnnounceDelete();
        muuttui = true;
      }
    }
  }
  if (FConvertParams.Contains(convPalkinJakso)) {
    for (int i = FPalkit->Count() - 1; i >= 0; --i) {
      // Removing a placement may have shortened the list, so the index is tested again before it
      // is used.
      if (i >= FPalkit->Count()) continue;
      auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
      if (p->Tyyppi() != vakrityyppi::Palkki) continue;
      TVakriBaseClass* j = p->Jakso() ? FindOlio(OlioIdx(p->Jakso()), 0) : nullptr;
      const bool vieras = p->Jakso() && j && j->Tyyppi() != vakrityyppi::Jakso;
      // Two kinds of bar lose their placement here: those placed without a period, and those whose
      // period turns out to be an object of another type. Other bars are left alone.
      if ((p->IsSijoitus() && !p->Jakso()) || vieras) {
        p->SetJakso(nullptr);
        p->PoistaSijoitus(EtsiValitultaJaksolta);
        p->AnnounceChange();
        muuttui = true;
      }
    }
  }
  // Makes the two directions agree, with the student's main class deciding. First, students
  // missing from the list of their main class are added to it, and then classes drop the students
  // whose main class is another one.
  if (FConvertParams.Contains(convOppilaidenLuokat)) {
    for (int i = 0; i < FOppilaat->Count(); ++i) {
      auto* s = VakriOlioAs<TResurssi>(FOppilaat.get(), i);
      if (s->MainRyhma() && !s->MainRyhma()->OppilasExists(s)) {
        s->MainRyhma()->AddOppResurssi(s);
        muuttui = true;
      }
    }
    for (int i = 0; i < FLuokat->Count(); ++i) {
      auto* l = VakriOlioAs<TRyhma>(FLuokat.get(), i);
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
    // Copies of other schools' bars and groups are dropped.
    for (int i = FPalkit->Count() - 1; i >= 0; --i) {
      // Vapauta deletes a whole chain, so several bars may go at once and leave the index past the
      // end of the list.
      if (i >= FPalkit->Count()) continue;
      auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
      if (p->Tyyppi() == vakrityyppi::ToisenKoulunPalkki) p->Vapauta();
    }
    for (int i = FRyhmat->Count() - 1; i >= 0; --i) {
      if (i >= FRyhmat->Count()) continue;
      auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
      if (g->Tyyppi() == vakrityyppi::ToisenKoulunRyhma) g->Vapauta();
    }
    // Handled at once, so that the copies are freed before the steps below go on.
    HandleChanges();
    muuttui = true;
  }
  if (FConvertParams.Contains(convLahiopetusPerOv)) {
    for (int i = 0; i < FKurssiTyypit->Count(); ++i) {
      auto* t = VakriOlioAs<TKurssiTyyppi>(FKurssiTyypit.get(), i);
      // The old whole number becomes a fraction and is set to 0, so the same value is not
      // converted a second time.
      if (t->OldLahiopetusPerOv() > 0) {
        t->SetLahiopetusPerOv(MakeMurto(t->OldLahiopetusPerOv(), 1, true));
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
      // If several grids have rules of their own, the last of them in the list decides the
      // school's values. A grid with just some of the rules takes the rest from the school, where
      // the values of an earlier grid may already be.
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
  if (muuttui) HandleChanges();
}

QByteArray TVakriKoulu::ExportKoulu() { return OnExport ? OnExport(this) : QByteArray(); }

QString TVakriKoulu::DoMaintenance(const QString& Operaatio, const QString& Param, const QString& Param2) {
  if (!OnMaintenance) throw TVakriKantaVirhe(QStringLiteral("Maintenance not implemented."));
  return OnMaintenance(this, Operaatio, Param, Param2);
}

// The first and last days are included: when one school ends on the day the other begins, the two
// are at the same time.
bool TVakriKoulu::SamaanAikaan(const TVakriKoulu* Toinen) const {
  if (!Toinen) return false;
  return !(VikaPaiva() < Toinen->EkaPaiva()) && !(EkaPaiva() > Toinen->VikaPaiva());
}

// The flag skips the loop when the groups' data has been cleared already, which matters because
// each change of a period or a period system calls this.
void TVakriKoulu::ClearTempJaksot() {
  if (FTempJaksotCleared) return;
  for (int i = 0; i < FRyhmat->Count(); ++i) VakriOlioAs<TRyhma>(FRyhmat.get(), i)->ClearTempJaksot();
  FTempJaksotCleared = true;
}

// The order of choice is the school's chosen period, then the period of the default system that
// contains today, then that system's first period, and last the first period of the first system
// that has one. Null means that the school has no periods in its systems.
TJakso* TVakriKoulu::GetDefaultJakso() {
  if (FDefaultJakso) return FDefaultJakso;
  if (FDefaultJaksoJarj && FDefaultJaksoJarj->Jaksot()->Count() > 0) {
    const int tanaan = static_cast<int>(Date());
    TSafeTList* l = FDefaultJaksoJarj->Jaksot();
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

// Built from the bars' indexes and the change counters of the bars and their groups, so a counted
// change in either gives another value without a look at the contents. The order of the bars
// counts too.
uint32_t TVakriKoulu::LaskeSijoitustenCrc(const TSafeTList* Palkit) const {
  TCrcCounter crc;
  if (Palkit)
    for (int i = 0; i < Palkit->Count(); ++i) {
      auto* p = VakriOlioAs<TPalkki>(Palkit, i);
      crc.Add(CardinalToRaw(p->Idx()));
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
// TVakriKoulu: creating
// ===========================================================================

template <typename T>
T* TVakriKoulu::Liita(T* Olio, uint8_t Tyyppi) {
  Olio->LiitaKouluun(this);
  Olio->SetTyyppi(Tyyppi);
  return Olio;
}

// The common end of creating an object: the change is announced, and the object goes to the list
// of its type and to the school's objects. With Lajittele the place comes from the sort key, so
// the name or identifier must be set before this call.
void TVakriKoulu::Rekisteroi(TVakriBaseClass* Olio, TSafeTList* Lista, bool Lajittele) {
  Olio->AnnounceChange();
  if (Lista) {
    if (Lajittele)
      Lista->SortAdd(VakriItem(Olio));
    else
      Lista->Add(VakriItem(Olio));
  }
  AddOlio(Olio);
}

template <typename T>
T* TVakriKoulu::LuoNimetty(T* Olio, uint8_t Tyyppi, const QString& Nimi, TSafeTList* Lista, bool Lajittele) {
  Liita(Olio, Tyyppi)->SetNimi(Nimi);
  Rekisteroi(Olio, Lista, Lajittele);
  return Olio;
}

// Makes, fills and registers a resource. A unique_ptr holds it until the fields are set, so an
// unknown type or an error on the way leaves nothing behind. After release it belongs to the
// school.
TResurssi* TVakriKoulu::CreateResurssi(uint8_t Tyyppi, int32_t KorttiNro, const QString& Tunnistus,
                                       const QString& Nimi, const QString& Nimi2, const QString& Lyhenne,
                                       const QString& KouluNimi, const QString& Luokka,
                                       const QString& Laskutunniste) {
  std::unique_ptr<TResurssi> r;
  switch (Tyyppi) {
    case vakrityyppi::Oppilas: r = std::make_unique<TOppilas>(); break;
    case vakrityyppi::Opettaja: r = std::make_unique<TOpettaja>(); break;
    case vakrityyppi::Huone: r = std::make_unique<THuone>(); break;
    case vakrityyppi::MuuResurssi: r = std::make_unique<TMuuResurssi>(); break;
    case vakrityyppi::Henkilokunta: r = std::make_unique<THenkilokunta>(); break;
    default: throw TVakriKantaVirhe(QStringLiteral("Unknown type in CreateResurssi"));
  }
  Liita(r.get(), Tyyppi);
  if (auto* o = dynamic_cast<TOpettaja*>(r.get())) {
    o->MuutResurssit()->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
    o->MuutResurssit()->SetOnSearchCompare(SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
  }
  // The card number must be set before the identifier, because THuone::SetTunnistus judges the
  // identifier by comparing it with the card number.
  r->SetSelkarKorttiNro(KorttiNro);
  r->SetTunnistus(Tunnistus);
  r->SetNimi(Nimi);
  r->SetNimi2(Nimi2);
  r->SetLyhenne(Lyhenne);
  r->SetKouluNimi(KouluNimi);
  if (auto* o = dynamic_cast<TOppilas*>(r.get())) o->SetToisenLuokka(Luokka);
  r->SplitLaskutunniste(Laskutunniste, QStringLiteral("^"), false);
  TResurssi* res = r.release();
  res->AnnounceChange();
  FResurssit->SortAdd(VakriItem(res));
  KoulunTyyppiLista(this, Tyyppi)->SortAdd(VakriItem(res));
  AddOlio(res);
  // Comes last, because the global register reads the identifier, type, names and abbreviation of
  // the finished resource.
  if (OnAddResurssi) OnAddResurssi(this, res);
  return res;
}

TRyhma* TVakriKoulu::CreateRyhma(uint8_t Tyyppi, TKurssi* Kurssi, const QString& Lyhenne, const QString& Selite) {
  std::unique_ptr<TRyhma> g;
  switch (Tyyppi) {
    case vakrityyppi::Ryhma:
    case vakrityyppi::RyhmaListaton:
    case vakrityyppi::ToisenKoulunRyhma:
    case vakrityyppi::MuuTehtava:
      g = std::make_unique<TRyhma>();
      break;
    case vakrityyppi::Luokka:
      g = std::make_unique<TLuokka>();
      break;
    default:
      throw TVakriKantaVirhe(QStringLiteral("Unknown type in CreateRyhma"));
  }
  Liita(g.get(), Tyyppi);
  g->AsetaVertailut();
  g->SetKurssi(Kurssi);
  g->SetLyhenne(Lyhenne);
  g->SetEstaMaxOppLkmYlitys(FHoploEstaRyhmaMaxOppLkmYlitys);
  TRyhma* ryhma = g.release();
  // A group of the type RyhmaListaton is returned without being registered, so neither the group
  // list nor the school's object list holds it.
  if (Tyyppi != vakrityyppi::RyhmaListaton) AddRyhma(ryhma, Tyyppi);
  if (auto* l = dynamic_cast<TLuokka*>(ryhma)) l->SetSelite(Selite);
  return ryhma;
}

// A class goes to both FRyhmat and FLuokat, and a MuuTehtava to both FRyhmat and FMuutTehtavat.
// Code that goes through FRyhmat thus meets classes and other work besides ordinary groups and may
// need to test the type.
void TVakriKoulu::AddRyhma(TRyhma* Ryhma, uint8_t Tyyppi) {
  Ryhma->SetTyyppi(Tyyppi);
  Ryhma->AnnounceChange();
  if (Ryhma->Kurssi()) Ryhma->Kurssi()->AnnounceChange();
  FRyhmat->SortAddUnique(VakriItem(Ryhma));
  if (Tyyppi == vakrityyppi::MuuTehtava) FMuutTehtavat->SortAddUnique(VakriItem(Ryhma));
  AddOlio(Ryhma);
  if (Tyyppi == vakrityyppi::Luokka) FLuokat->SortAdd(VakriItem(Ryhma));
}

TPalkki* TVakriKoulu::CreatePalkki(TRyhma* Ryhma) {
  if (Ryhma && typeid(*Ryhma) != typeid(TRyhma))
    throw TVakriKantaVirhe(QStringLiteral("Palkin ryhmä ei ole ryhmä!"));
  auto* p = new TPalkki();
  p->SetTyyppi(vakrityyppi::Palkki);
  p->LiitaKouluun(this);
  p->MuutResurssit()->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
  p->MuutResurssit()->SetOnSearchCompare(SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
  p->SetRyhma(Ryhma);
  if (Ryhma) {
    // SetRyhma sets just the pointer, so the bar has to be added to the group's own list here.
    Ryhma->Palkit()->Add(VakriItem(p));
    if (TKurssi* k = Ryhma->Kurssi()) {
      // The hours come from the course: its contact teaching when the course uses that, otherwise
      // its Vvt. A bar without a group or a course is left with the value it was made with.
      p->SetIsLahiopetus(k->LahiopetusKaytossa());
      p->SetVvt(p->IsLahiopetus() ? k->Lahiopetus() : k->Vvt());
    }
  }
  p->SetPalkinTAMoodi(FTAMoodiOpetus);
  Rekisteroi(p, FPalkit.get(), false);
  return p;
}

// A reservation is made as an ordinary bar without a group and then given another type. It
// therefore sits in FPalkit among the lesson bars and is told apart by its type.
TPalkki* TVakriKoulu::CreateVaraus(TSijoitusTyyppi* SijoitusTyyppi) {
  TPalkki* p = CreatePalkki(nullptr);
  p->SetTyyppi(vakrityyppi::Varaus);
  p->SetPalkinSijoitusTyyppi(SijoitusTyyppi);
  if (SijoitusTyyppi) p->SetNimi(SijoitusTyyppi->Caption());
  return p;
}

// Other work consists of a group and one bar. The group is returned, and the bar is found in its
// Palkit list.
TRyhma* TVakriKoulu::CreateMuuTyo(const QString& Nimi) {
  TRyhma* g = CreateRyhma(vakrityyppi::MuuTehtava, nullptr, Nimi, QString());
  TPalkki* p = CreatePalkki(g);
  p->SetTyyppi(vakrityyppi::MuuTyoPalkki);
  p->SetIsLahiopetus(true);
  p->SetPalkinTAMoodi(FTAMoodiMuuTyo);
  return g;
}

TKurssi* TVakriKoulu::CreateKurssi(int32_t KorttiNro, const QString& Tunnistus, const QString& Nimi,
                                   const QString& Lyhenne) {
  auto* k = Liita(new TKurssi(), vakrityyppi::Kurssi);
  k->AsetaVertailut();
  k->SetSelkarKorttiNro(KorttiNro);
  k->SetTunnistus(Tunnistus);
  k->SetNimi(Nimi);
  k->SetLyhenne(Lyhenne);
  Rekisteroi(k, FKurssit.get(), true);
  return k;
}

// The period goes into two ordered lists, the school's and that of its system, so the name and the
// days are set before either. With Alkaa 0 or less the period gets no days.
TJakso* TVakriKoulu::CreateJakso(TJaksoJarj* JaksoJarj, const QString& Nimi, int32_t Alkaa, int32_t Loppuu) {
  auto* j = Liita(new TJakso(), vakrityyppi::Jakso);
  j->SetNimi(Nimi);
  j->SetJaksoJarj(JaksoJarj);
  if (Alkaa > 0) j->SetPaivat(PvmArrayOfRange(Alkaa, Loppuu));
  j->AnnounceChange();
  FJaksot->SortAdd(VakriItem(j));
  if (JaksoJarj) {
    JaksoJarj->Jaksot()->SortAdd(VakriItem(j));
    JaksoJarj->AnnounceChange();
  }
  AddOlio(j);
  return j;
}

TJaksoJarj* TVakriKoulu::CreateJaksoJarj(const QString& Nimi) {
  auto* jj = Liita(new TJaksoJarj(), vakrityyppi::JaksoJarj);
  jj->SetNimi(Nimi);
  Rekisteroi(jj, FJaksoJarjestelmat.get(), false);
  return jj;
}

TTarjotin* TVakriKoulu::CreateTarjotin(const QString& Nimi) {
  return LuoNimetty(new TTarjotin(), vakrityyppi::Tarjotin, Nimi, FTarjottimet.get(), true);
}

TSijGrid* TVakriKoulu::CreateSijGrid(const QString& Nimi) {
  return LuoNimetty(new TSijGrid(), vakrityyppi::SijGrid, Nimi, FSijGrids.get(), false);
}

TSijGridPaiva* TVakriKoulu::CreateSijGridPaiva(const QString& Nimi) {
  return LuoNimetty(new TSijGridPaiva(), vakrityyppi::SijGridPaiva, Nimi, FSijPaivat.get(), false);
}

TSijGridTunti* TVakriKoulu::CreateSijGridTunti(const QString& Nimi) {
  return LuoNimetty(new TSijGridTunti(), vakrityyppi::SijGridTunti, Nimi, FSijTunnit.get(), false);
}

TSelkarSarakeHaku* TVakriKoulu::CreateSelkarSarakeHaku(const QString& Nimi) {
  return LuoNimetty(new TSelkarSarakeHaku(), vakrityyppi::SelkarSarakeHaku, Nimi, FSelkarSarakeHaut.get(), true);
}

TKiertoTuntiKaavio* TVakriKoulu::CreateKiertoTuntiKaavio(const QString& Nimi) {
  return LuoNimetty(new TKiertoTuntiKaavio(), vakrityyppi::KiertoTuntiKaavio, Nimi, FKiertoTuntiKaaviot.get(), true);
}

TKiertoTuntiPositio* TVakriKoulu::CreateKiertoTuntiPositio(const QString& Nimi) {
  return LuoNimetty(new TKiertoTuntiPositio(), vakrityyppi::KiertoTuntiPositio, Nimi, FKiertoTuntiPositiot.get(), false);
}

TKiertoTuntiPositioTunti* TVakriKoulu::CreateKiertoTuntiPositioTunti() {
  auto* t = Liita(new TKiertoTuntiPositioTunti(), vakrityyppi::KiertoTuntiPositioTunti);
  Rekisteroi(t, FKiertoTuntiPositioTunnit.get(), false);
  return t;
}

TKurssiTyyppi* TVakriKoulu::CreateKurssityyppi(const QString& Nimi) {
  auto* t = Liita(new TKurssiTyyppi(), vakrityyppi::KurssiTyyppi);
  t->SetNimi(Nimi);
  t->NollaaMaarat();
  Rekisteroi(t, FKurssiTyypit.get(), true);
  return t;
}

TSijoitusTyyppi* TVakriKoulu::CreateSijoitustyyppi(const QString& Nimi, const QString& Lyhenne) {
  auto* t = Liita(new TSijoitusTyyppi(), vakrityyppi::SijoitusTyyppi);
  t->SetNimi(Nimi);
  t->SetLyhenne(Lyhenne);
  Rekisteroi(t, FSijoitusTyypit.get(), true);
  return t;
}

TProjekti* TVakriKoulu::CreateProjekti(const QString& Nimi, const QString& Lyhenne) {
  auto* p = Liita(new TProjekti(), vakrityyppi::Projekti);
  p->SetNimi(Nimi);
  p->SetLyhenne(Lyhenne);
  Rekisteroi(p, FProjektit.get(), true);
  return p;
}

TTALaji* TVakriKoulu::CreateTALaji(const QString& Nimi) {
  return LuoNimetty(new TTALaji(), vakrityyppi::TALaji, Nimi, FTALajit.get(), true);
}

// Copies the given data, or starts empty when there is none. The null list means that only the
// school's object list takes it; putting it in a bar's own list is left to the caller.
TPalkinResurssinTieto* TVakriKoulu::CreatePalkinResurssinTieto(const TPalkinResurssinTieto* Kopioitava) {
  TPalkinResurssinTieto* t = Kopioitava ? Kopioitava->Kloonaa() : new TPalkinResurssinTieto();
  Liita(t, vakrityyppi::PalkinResurssinTieto);
  Rekisteroi(t, nullptr, false);
  return t;
}

// ===========================================================================
// TVakriKoulu: deleting
// ===========================================================================

void TVakriKoulu::PoistaListoilta(TVakriBaseClass* Olio) {
  void* item = VakriItem(Olio);
  PoistaListalta(FPalkit.get(), item);
  PoistaListalta(FRyhmat.get(), item);
  PoistaListalta(FMuutTehtavat.get(), item);
  // The object list is large: find the index range by binary search.
  if (Olio->Idx() != 0) {
    FEtsittavaIdx = Olio->Idx();
    int i = FOliot->SortFind();
    if (i >= 0) {
      while (i > 0 && O(FOliot->Items(i - 1))->Idx() == Olio->Idx()) --i;
      // Goes through the run of equal indexes until it meets the object itself, so that another
      // object with the same index is not removed in its place.
      for (; i < FOliot->Count() && O(FOliot->Items(i))->Idx() == Olio->Idx(); ++i)
        if (FOliot->Items(i) == item) {
          FOliot->Delete(i);
          break;
        }
    }
  } else {
    PoistaListalta(FOliot.get(), item);
  }
  for (TSafeTList* l : {FResurssit.get(), FLuokat.get(), FOppilaat.get(), FOpettajat.get(), FHuoneet.get(),
                        FHenkilokunta.get(), FMuutResurssit.get(), FKurssit.get(), FJaksot.get(),
                        FJaksoJarjestelmat.get(), FTarjottimet.get(), FSijGrids.get(), FSijPaivat.get(),
                        FSijTunnit.get(), FKiertoTuntiKaaviot.get(), FKiertoTuntiPositiot.get(),
                        FKiertoTuntiPositioTunnit.get(), FKurssiTyypit.get(), FSijoitusTyypit.get(), FProjektit.get(),
                        FTALajit.get(), FSelkarSarakeHaut.get()})
    PoistaListalta(l, item);
  // The global register is told about resources alone. By then the object has already left the
  // school's own lists.
  if (dynamic_cast<TResurssi*>(Olio) && OnDestroyResurssi) OnDestroyResurssi(this, Olio);
}

// Clears the references to the resource by its type and then deletes it: a student leaves groups
// and course choices, a teacher the groups he or she is responsible for, and rooms and other
// resources the teachers and courses. Bars are gone through for every type. A new field that
// points to a resource must be cleared here too, or it would dangle after HandleChanges.
void TVakriKoulu::PoistaResurssi(TResurssi* Res) {
  const uint8_t t = Res->Tyyppi();
  if (t == vakrityyppi::Oppilas) {
    if (Res->MainRyhma()) Res->MainRyhma()->DelOppResurssi(Res);
    for (int i = 0; i < FRyhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
      if (g->OppilasExists(Res))
        g->DelOppResurssi(Res);
      else
        g->KokoaNimetytRyhmat();
    }
    for (int i = 0; i < FKurssit->Count(); ++i) VakriOlioAs<TKurssi>(FKurssit.get(), i)->DelOppValinta(Res);
    for (int i = 0; i < FRyhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
      if (g->SpekulointiResurssit()->Remove(VakriItem(Res)) >= 0) g->AnnounceChange();
    }
  }
  if (t == vakrityyppi::Opettaja)
    for (int i = 0; i < FRyhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
      if (g->VastuuOpettaja() == Res) {
        g->SetVastuuOpettaja(nullptr);
        g->AnnounceChange();
      }
    }
  if (t == vakrityyppi::Huone)
    for (int i = 0; i < FOpettajat->Count(); ++i) {
      auto* o = VakriOlioAs<TOpettaja>(FOpettajat.get(), i);
      if (o->Huone() == Res) {
        o->SetHuone(nullptr);
        o->AnnounceChange();
      }
    }
  if (t == vakrityyppi::MuuResurssi)
    for (int i = 0; i < FOpettajat->Count(); ++i) {
      auto* o = VakriOlioAs<TOpettaja>(FOpettajat.get(), i);
      if (o->MuutResurssit()->Remove(VakriItem(Res)) >= 0) o->AnnounceChange();
    }
  if (t == vakrityyppi::Opettaja || t == vakrityyppi::Huone || t == vakrityyppi::MuuResurssi)
    for (int i = 0; i < FKurssit->Count(); ++i) {
      auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
      if (k->Resurssit()->Remove(VakriItem(Res)) >= 0) k->AnnounceChange();
    }
  for (int i = 0; i < FPalkit->Count(); ++i) VakriOlioAs<TPalkki>(FPalkit.get(), i)->DelResurssi(Res);
  // Types made for other schools are freed first. Those still in the list after this are the
  // school's own and are deleted through AnnounceDelete like other objects.
  Res->VapautaToisenKoulunTALajit();
  for (int i = Res->TALajit()->Count() - 1; i >= 0; --i) {
    auto* ta = VakriOlioAs<TTALaji>(Res->TALajit(), i);
    Res->TALajit()->Delete(i);
    if (ta->Opettaja() == Res) ta->SetOpettaja(nullptr);
    ta->AnnounceDelete();
  }
  Res->Vapauta();
}

void TVakriKoulu::PoistaRyhma(TRyhma* Ryhma) {
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    // A group that has the deleted one among its named groups would be left pointing at it, so its
    // named groups are taken apart first.
    if (g != Ryhma && ListaSisaltaa(g->NimetytRyhmat(), Ryhma)) {
      g->PuraNimetytRyhmat();
      g->AnnounceChange();
    }
  }
  if (Ryhma->Tyyppi() == vakrityyppi::MuuTehtava) PoistaListalta(FMuutTehtavat.get(), VakriItem(Ryhma));
  const int i = FRyhmat->IndexOf(VakriItem(Ryhma));
  if (i < 0) {
    // Index 0 belongs to a group that was never numbered and may not have been listed, so its
    // absence is no error. For a numbered group it means that the lists do not agree.
    if (Ryhma->Idx() != 0) throw TVakriKantaVirhe(QStringLiteral("Group not found in list."));
    return;
  }
  FRyhmat->Delete(i);
}

// Takes the group's bars out of their chains and deletes them, while the bars of other groups in
// the same chains stay. As Vapauta deletes a whole chain, each bar is unlinked from its neighbours
// before the call.
void TVakriKoulu::PoistaRyhmanPalkit(TRyhma* Ryhma) {
  TSafeTList* palkit = Ryhma->Palkit();
  for (int i = palkit->Count() - 1; i >= 0; --i) {
    if (i >= palkit->Count()) continue;
    auto* b = VakriOlioAs<TPalkki>(palkit, i);
    QString nimi, johto;
    // The head of a chain in a tray carries the tray name and the lead number. They are saved here
    // so that the next bar can take them over when it becomes the head.
    if (b->IsTarjottimessa() && !b->KetjuPrev) {
      nimi = b->TarjotinNimi();
      johto = b->JohtoNumero();
    }
    TPalkki* x = b;
    while (x && x->Ryhma() != Ryhma) x = x->KetjuNext;
    if (!x) continue;
    TPalkki* prev = x->KetjuPrev;
    TPalkki* next = x->KetjuNext;
    if (prev) {
      prev->KetjuNext = next;
      prev->AnnounceChange();
    }
    if (next) {
      // Placements are linked to the head of the chain, so the link is changed to the next bar
      // just when the head is the one that goes.
      if (!prev) x->VaihdaVirtualLink(next, false, false);
      next->SetTarjotinNimi(nimi);
      next->SetJohtoNumero(johto);
      next->KetjuPrev = prev;
      next->AnnounceChange();
    }
    x->KetjuPrev = nullptr;
    x->KetjuNext = nullptr;
    // The group is cleared before Vapauta. Otherwise Vapauta would take the bar out of the list
    // being walked and could delete the group itself when the list runs empty.
    x->SetRyhma(nullptr);
    x->Vapauta();
  }
  palkit->Clear();
}

void TVakriKoulu::PoistaPalkki(TPalkki* Palkki) {
  const int i = FPalkit->IndexOf(VakriItem(Palkki));
  if (i < 0) {
    if (Palkki->Idx() != 0) throw TVakriKantaVirhe(QStringLiteral("Element not found in list."));
    return;
  }
  FPalkit->Delete(i);
}

// Refuses while a group belongs to the course. The school's groups are gone through too, because
// groups of other types than Ryhma point to a course without being on its list.
bool TVakriKoulu::PoistaKurssi(TKurssi* Kurssi) {
  if (Kurssi->Ryhmat()->Count() > 0) return false;
  for (int i = 0; i < FRyhmat->Count(); ++i)
    if (VakriOlioAs<TRyhma>(FRyhmat.get(), i)->Kurssi() == Kurssi) return false;
  Kurssi->Vapauta();
  return true;
}

// Tests first and changes afterwards, so a refusal leaves the data as it was. A tray or a lesson
// bar in the period prevents the deletion, while reservations do not: they are gathered and then
// lose their placement and period.
bool TVakriKoulu::PoistaJakso(TJakso* Jakso) {
  std::vector<TPalkki*> varaukset;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (p->Jakso() != Jakso) continue;
    if (!p->IsVaraus()) return false;
    varaukset.push_back(p);
  }
  for (int i = 0; i < FTarjottimet->Count(); ++i)
    if (VakriOlioAs<TTarjotin>(FTarjottimet.get(), i)->Jakso() == Jakso) return false;
  for (auto it = varaukset.rbegin(); it != varaukset.rend(); ++it) {
    (*it)->PoistaSijoitus(EtsiValitultaJaksolta);
    // An unplaced reservation must not keep the deleted period.
    (*it)->SetJakso(nullptr);
    (*it)->AnnounceChange();
  }
  if (TJaksoJarj* jj = Jakso->JaksoJarj()) {
    PoistaListalta(jj->Jaksot(), VakriItem(Jakso));
    jj->AnnounceChange();
  }
  if (FDefaultJakso == Jakso) {
    FDefaultJakso = nullptr;
    AnnounceChange();
  }
  // The school's first and last day may have come from this period, so both are set to 0, the same
  // as when the days of a period change.
  FEkaPaiva = 0;
  FVikaPaiva = 0;
  Jakso->AnnounceDelete();
  return true;
}

// Only a system without periods can be deleted. The school, the courses and the groups may point
// to it, and these pointers are cleared before it is marked deleted.
bool TVakriKoulu::PoistaJaksoJarjestys(TJaksoJarj* JaksoJarj) {
  if (JaksoJarj->Jaksot()->Count() > 0) return false;
  if (FDefaultJaksoJarj == JaksoJarj) {
    FDefaultJaksoJarj = nullptr;
    FDefaultJakso = nullptr;
    AnnounceChange();
  }
  if (FDefaultJaksoJarjHoplossa == JaksoJarj) {
    FDefaultJaksoJarjHoplossa = nullptr;
    AnnounceChange();
  }
  for (int i = 0; i < FKurssit->Count(); ++i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    if (k->ArviointiKerrat() == JaksoJarj) {
      k->SetArviointiKerrat(nullptr);
      k->AnnounceChange();
    }
  }
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    if (g->RyhmanArviointiKerrat() == JaksoJarj) {
      g->SetArviointiKerrat(nullptr);
      g->AnnounceChange();
    }
  }
  JaksoJarj->AnnounceDelete();
  return true;
}

void TVakriKoulu::PoistaTarjotin(TTarjotin* Tarjotin) {
  const int i = FTarjottimet->IndexOf(VakriItem(Tarjotin));
  if (i < 0) {
    if (Tarjotin->Idx() != 0) throw TVakriKantaVirhe(QStringLiteral("Group not found in list."));
  } else {
    FTarjottimet->Delete(i);
  }
  // No bar may stay in a deleted tray.
  for (int j = 0; j < FPalkit->Count(); ++j) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), j);
    if (p->Tarjotin() == Tarjotin) {
      p->SetTarjotin(nullptr);
      p->AnnounceChange();
    }
  }
  Tarjotin->AnnounceDelete();
}

// Takes a deleted type out of the bar's per-resource data; the caller gives one type and null for
// the other. The list is fetched again on each round, because ChangePalkinResurssinTieto, called
// for data that became empty, may change the list or do away with it.
void TVakriKoulu::TyhjennaTyypinTiedot(TPalkki* Palkki, TKurssiTyyppi* KTyyppi, TSijoitusTyyppi* STyyppi) {
  TSafeTList* tiedot = Palkki->PalkinResurssienTiedot();
  if (!tiedot) return;
  for (int j = tiedot->Count() - 1; j >= 0; --j) {
    tiedot = Palkki->PalkinResurssienTiedot();
    if (!tiedot || j >= tiedot->Count()) continue;
    auto* t = VakriOlioAs<TPalkinResurssinTieto>(tiedot, j);
    bool muuttui = false;
    if (KTyyppi && t->KurssiTyyppi() == KTyyppi) {
      t->SetKurssiTyyppi(nullptr);
      muuttui = true;
    }
    if (STyyppi && t->SijoitusTyyppi() == STyyppi) {
      t->SetSijoitusTyyppi(nullptr);
      muuttui = true;
    }
    if (!muuttui) continue;
    if (t->IsEmpty())
      Palkki->ChangePalkinResurssinTieto(t);
    else
      t->AnnounceChange();
  }
}

// Goes through the objects that may point to the type: courses, groups, bars with their
// per-resource data, placement types and the school's built-in reservation type. A new kind of
// object with a course type must be added here.
void TVakriKoulu::PoistaKurssiTyyppi(TKurssiTyyppi* Tyyppi) {
  for (int i = 0; i < FKurssit->Count(); ++i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    if (k->KurssiTyyppi() == Tyyppi) {
      k->SetKurssiTyyppi(nullptr);
      k->AnnounceChange();
    }
  }
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    // The courses were cleared above, so RyhmanKurssiTyyppi no longer gives the type through the
    // course, and a match here is the group's own setting.
    if (g->RyhmanKurssiTyyppi() == Tyyppi) {
      g->SetKurssiTyyppi(nullptr);
      g->AnnounceChange();
    }
  }
  for (int i = FPalkit->Count() - 1; i >= 0; --i) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    TyhjennaTyypinTiedot(p, Tyyppi, nullptr);
    if (p->PalkinKurssiTyyppi() == Tyyppi) {
      p->SetPalkinKurssiTyyppi(nullptr);
      p->AnnounceChange();
    }
  }
  for (int i = 0; i < FSijoitusTyypit->Count(); ++i) {
    auto* s = VakriOlioAs<TSijoitusTyyppi>(FSijoitusTyypit.get(), i);
    if (s->KurssiTyyppi() == Tyyppi) {
      s->SetKurssiTyyppi(nullptr);
      s->AnnounceChange();
    }
  }
  if (FVarattuSijoitus->KurssiTyyppi() == Tyyppi) FVarattuSijoitus->SetKurssiTyyppi(nullptr);
  Tyyppi->Vapauta();
}

// A placed reservation of the type loses its placement and type but stays, while one that is not
// placed is deleted along with the type. Other bars lose just the type. The result is the text ok
// in each case.
QString TVakriKoulu::PoistaSijoitusTyyppi(TSijoitusTyyppi* Tyyppi) {
  for (int i = FPalkit->Count() - 1; i >= 0; --i) {
    if (i >= FPalkit->Count()) continue;
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    TyhjennaTyypinTiedot(p, nullptr, Tyyppi);
    if (p->PalkinSijoitusTyyppi() != Tyyppi) continue;
    if (!p->IsVaraus()) {
      p->SetPalkinSijoitusTyyppi(nullptr);
      p->AnnounceChange();
    } else if (p->IsSijoitus()) {
      p->PoistaSijoitus(EtsiValitultaJaksolta);
      // The kept reservation must not point at the deleted type.
      p->SetPalkinSijoitusTyyppi(nullptr);
      p->AnnounceChange();
    } else {
      p->SetPalkinSijoitusTyyppi(nullptr);
      p->AnnounceDelete();
    }
  }
  for (int i = FKurssit->Count() - 1; i >= 0; --i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    if (k->SijoitusTyyppi() == Tyyppi) {
      k->SetSijoitusTyyppi(nullptr);
      k->AnnounceChange();
    }
  }
  Tyyppi->Vapauta();
  return QStringLiteral("ok");
}

bool TVakriKoulu::PoistaProjekti(TProjekti* Projekti) {
  for (int i = 0; i < FRyhmat->Count(); ++i)
    if (VakriOlioAs<TRyhma>(FRyhmat.get(), i)->Projekti() == Projekti) return false;
  Projekti->Vapauta();
  return true;
}

bool TVakriKoulu::PoistaTALaji(TTALaji* TALaji) {
  if (TOpettaja* o = TALaji->Opettaja()) {
    PoistaListalta(o->TALajit(), VakriItem(TALaji));
    o->AnnounceChange();
  }
  TALaji->AnnounceDelete();
  return true;
}

// The default grid is forgotten first, so that bars and trays do not fall back to a deleted grid.
// The day found through PaivaGrid goes with the grid, and its lessons go with the day.
bool TVakriKoulu::PoistaSijGrid(TSijGrid* Grid) {
  if (!Grid) return false;
  if (FDefaultGrid == Grid) {
    FDefaultGrid = nullptr;
    AnnounceChange();
  }
  if (TSijGridPaiva* d = Grid->PaivaGrid()) PoistaSijGridPaiva(d);
  Grid->AnnounceDelete();
  return true;
}

// The same day may be in several slots and in several grids, so each slot that has it is set to
// null. The slots are kept, because the position in the list tells the weekday.
bool TVakriKoulu::PoistaSijGridPaiva(TSijGridPaiva* Paiva) {
  if (!Paiva) return false;
  for (int i = 0; i < FSijGrids->Count(); ++i) {
    auto* g = VakriOlioAs<TSijGrid>(FSijGrids.get(), i);
    bool muuttui = false;
    for (int j = 0; j < g->Paivat()->Count(); ++j)
      if (g->Paivat()->Items(j) == VakriItem(Paiva)) {
        g->Paivat()->SetItems(j, nullptr);
        muuttui = true;
      }
    if (muuttui) g->AnnounceChange();
  }
  // Deleting a lesson also deletes its alternative, so more than one may vanish from the list in a
  // round. Going backwards and testing the index keeps the loop inside the list.
  for (int i = Paiva->Tunnit()->Count() - 1; i >= 0; --i)
    if (i < Paiva->Tunnit()->Count()) PoistaSijGridTunti(VakriOlioAs<TSijGridTunti>(Paiva->Tunnit(), i));
  Paiva->AnnounceDelete();
  return true;
}

// Clears the lesson from rotating positions, bars, days and its alternative lesson before it is
// marked deleted. A null lesson gives false.
bool TVakriKoulu::PoistaSijGridTunti(TSijGridTunti* Tunti) {
  if (!Tunti) return false;
  for (int i = FKiertoTuntiPositioTunnit->Count() - 1; i >= 0; --i) {
    if (i >= FKiertoTuntiPositioTunnit->Count()) continue;
    auto* pt = VakriOlioAs<TKiertoTuntiPositioTunti>(FKiertoTuntiPositioTunnit.get(), i);
    if (pt->Tunti() == Tunti) PoistaKiertoTuntiPositioTunti(pt);
  }
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (!ListaSisaltaa(p->GridTunnit(), Tunti)) continue;
    if (p->IsSijoitus()) {
      // A placed bar keeps its time when the grid lesson goes. Start and length are read while the
      // lesson is still there and then stored as minutes: a bar at 10:00-10:45 becomes a start of
      // 600 and a length of 45.
      const int alkaa = p->SijoitusAlkaa();
      const int kesto = p->SijoitusLoppuu() - alkaa;
      p->SetAlkaa(static_cast<uint16_t>(alkaa));
      p->SetMinuutteja(kesto);
      p->GridTunnit()->Clear();
    } else {
      // An unplaced bar may carry grid lessons too; it must not keep this one.
      p->GridTunnit()->Remove(VakriItem(Tunti));
    }
    p->AnnounceChange();
  }
  // The alternative is deleted first by the same method. In that call the AltEmo branch below
  // clears this lesson's AltTunti, so neither is left pointing at the other.
  if (TSijGridTunti* alt = Tunti->AltTunti()) {
    if (!PoistaSijGridTunti(alt)) return false;
    Tunti->SetAltTunti(nullptr);
  }
  for (int i = 0; i < FSijPaivat->Count(); ++i) {
    auto* d = VakriOlioAs<TSijGridPaiva>(FSijPaivat.get(), i);
    if (d->Tunnit()->Remove(VakriItem(Tunti)) >= 0) d->AnnounceChange();
  }
  if (TSijGridTunti* emo = Tunti->AltEmo()) {
    emo->SetAltTunti(nullptr);
    emo->AnnounceChange();
    Tunti->SetAltEmo(nullptr);
  }
  Tunti->AnnounceDelete();
  return true;
}

// Refuses while a group uses one of the positions. This is tested before anything is deleted, so
// the calls to PoistaKiertoTuntiPositio below are not refused halfway.
bool TVakriKoulu::PoistaKiertoTuntiKaavio(TKiertoTuntiKaavio* Kaavio) {
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    TKiertoTuntiPositio* p = VakriOlioAs<TRyhma>(FRyhmat.get(), i)->KiertoTuntiPositio();
    if (p && p->Kaavio() == Kaavio) return false;
  }
  // Goes backwards, because each deletion takes its position out of the same list.
  for (int i = Kaavio->Positiot()->Count() - 1; i >= 0; --i)
    PoistaKiertoTuntiPositio(VakriOlioAs<TKiertoTuntiPositio>(Kaavio->Positiot(), i));
  Kaavio->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaKiertoTuntiPositio(TKiertoTuntiPositio* Positio) {
  for (int i = 0; i < FRyhmat->Count(); ++i)
    if (VakriOlioAs<TRyhma>(FRyhmat.get(), i)->KiertoTuntiPositio() == Positio) return false;
  if (TKiertoTuntiKaavio* k = Positio->Kaavio()) {
    PoistaListalta(k->Positiot(), VakriItem(Positio));
    k->AnnounceChange();
  }
  for (int i = Positio->Tunnit()->Count() - 1; i >= 0; --i)
    PoistaKiertoTuntiPositioTunti(VakriOlioAs<TKiertoTuntiPositioTunti>(Positio->Tunnit(), i));
  Positio->AnnounceDelete();
  return true;
}

// The lesson leaves its position's list before it is marked deleted, and the position is announced
// as changed because its hours and checksum depend on its lessons.
bool TVakriKoulu::PoistaKiertoTuntiPositioTunti(TKiertoTuntiPositioTunti* Tunti) {
  if (TKiertoTuntiPositio* p = Tunti->Positio()) {
    PoistaListalta(p->Tunnit(), VakriItem(Tunti));
    p->AnnounceChange();
  }
  Tunti->AnnounceDelete();
  return true;
}

bool TVakriKoulu::PoistaSelkarSarakeHaku(TSelkarSarakeHaku* Haku) {
  Haku->Vapauta();
  return true;
}

// ===========================================================================
// TVakriKoulu: finding
// ===========================================================================

TVakriBaseClass* TVakriKoulu::FindOlio(uint32_t Idx, int32_t Tyyppi) const {
  // Index 0 belongs to objects that are not numbered and finds nothing. The key goes to
  // CompareFindIdx through the field FEtsittavaIdx, which is why this const method needs the
  // const_cast.
  if (Idx == 0) return nullptr;
  auto* self = const_cast<TVakriKoulu*>(this);
  self->FEtsittavaIdx = Idx;
  const int i = FOliot->SortFind();
  if (i < 0) return nullptr;
  TVakriBaseClass* o = O(FOliot->Items(i));
  // Type 0 accepts whatever is found, and KaikkiResurssit and KaikkiRyhmat accept a whole family
  // of types. An object of a wrong type is treated as not found.
  switch (Tyyppi) {
    case 0: return o;
    case vakrityyppi::KaikkiResurssit: return vakrityyppi::IsResurssi(o->Tyyppi()) ? o : nullptr;
    case vakrityyppi::KaikkiRyhmat: return vakrityyppi::IsRyhma(o->Tyyppi()) ? o : nullptr;
    default: return o->Tyyppi() == Tyyppi ? o : nullptr;
  }
}

TVakriBaseClass* TVakriKoulu::FindOlio(const QString& IdxText, int32_t Tyyppi) const {
  return FindOlio(StrToCardinalDef(IdxText, 0), Tyyppi);
}

// Positions are counted from 1 and an index takes four bytes. A string of 10 bytes thus gives two
// indexes, and its last two bytes are ignored. Unknown indexes are passed by. The caller owns the
// returned list.
TSafeTList* TVakriKoulu::FindOliot(const QByteArray& IdxString, int32_t Tyyppi) const {
  auto* l = new TSafeTList();
  for (int pos = 1; pos + 3 <= IdxString.size(); pos += 4)
    if (TVakriBaseClass* o = FindOlio(RawPosToCardinal(IdxString, pos), Tyyppi)) l->Add(VakriItem(o));
  return l;
}

// Replaces the items of one type in the list and leaves the others, or replaces the whole contents
// when Tyyppi is 0. An index that the school does not know is passed by, and one given twice is
// added once.
void TVakriKoulu::ImportFromString(TSafeTList* Lista, const QByteArray& IdxString, int32_t Tyyppi) const {
  if (Tyyppi == 0) {
    Lista->Clear();
  } else {
    for (int i = Lista->Count() - 1; i >= 0; --i)
      if (O(Lista->Items(i))->Tyyppi() == Tyyppi) Lista->Delete(i);
  }
  for (int pos = 1; pos + 3 <= IdxString.size(); pos += 4) {
    TVakriBaseClass* o = FindOlio(RawPosToCardinal(IdxString, pos), 0);
    if (o && (Tyyppi == 0 || o->Tyyppi() == Tyyppi)) Lista->SortAddUnique(VakriItem(o));
  }
}

TPalkki* TVakriKoulu::FindPalkki(uint32_t Idx) const { return dynamic_cast<TPalkki*>(FindOlio(Idx, 0)); }

TPalkki* TVakriKoulu::FindPalkki(const QString& IdxText) const { return dynamic_cast<TPalkki*>(FindOlio(IdxText, 0)); }

// A class is derived from TRyhma but is not accepted here, so an index of a class gives null.
// FindLuokka or FindOlio finds classes.
TRyhma* TVakriKoulu::FindRyhma(uint32_t Idx) const {
  TVakriBaseClass* o = FindOlio(Idx, 0);
  if (dynamic_cast<TLuokka*>(o)) return nullptr;
  return dynamic_cast<TRyhma*>(o);
}

// The list is ordered by the identifier alone. If the one found is of another type than Tyyppi the
// result is null, and the search does not go on to a possible namesake.
TResurssi* TVakriKoulu::FindResurssi(const QString& Tunnistus, int32_t Tyyppi) const {
  auto* self = const_cast<TVakriKoulu*>(this);
  self->FEtsittavaTunnistus = Tunnistus;
  const int i = FResurssit->SortFind();
  if (i < 0) return nullptr;
  auto* r = VakriOlioAs<TResurssi>(FResurssit.get(), i);
  return (Tyyppi == 0 || r->Tyyppi() == Tyyppi) ? r : nullptr;
}

// Puts the result list in index order and adds to it without emptying it first, so that the
// results of several searches can be gathered. A resource that is already there is not added
// again.
void TVakriKoulu::FindResurssit(TVakriBaseClass* Etsittava, TSafeTList* Tulokset) const {
  auto* self = const_cast<TVakriKoulu*>(this);
  Tulokset->SetOnSortCompare(self->SortCompare(&TVakriKoulu::CompareIdx));
  if (!Etsittava) return;
  TResTunnisteet tunnisteet;
  Etsittava->FindTunnisteet(tunnisteet);
  for (const QString& t : tunnisteet)
    if (TResurssi* r = FindResurssi(t, 0)) Tulokset->SortAddUnique(VakriItem(r));
}

void TVakriKoulu::FindResurssit(TSafeTList* Etsittavat, TSafeTList* Tulokset) const {
  auto* self = const_cast<TVakriKoulu*>(this);
  Tulokset->SetOnSortCompare(self->SortCompare(&TVakriKoulu::CompareIdx));
  if (!Etsittavat) return;
  TResTunnisteet tunnisteet;
  for (int i = 0; i < Etsittavat->Count(); ++i) {
    TVakriBaseClass* o = O(Etsittavat->Items(i));
    if (!o) continue;
    // FindTunnisteet empties the vector before filling it, so the same one serves for each object
    // in turn.
    o->FindTunnisteet(tunnisteet);
    for (const QString& t : tunnisteet)
      if (TResurssi* r = FindResurssi(t, 0)) Tulokset->SortAddUnique(VakriItem(r));
  }
}

TKurssi* TVakriKoulu::FindKurssi(const QString& Tunnistus) const {
  auto* self = const_cast<TVakriKoulu*>(this);
  self->FEtsittavaKurssiTunnistus = Tunnistus;
  const int i = FKurssit->SortFind();
  return i < 0 ? nullptr : VakriOlioAs<TKurssi>(FKurssit.get(), i);
}

// The grade text -2 means that the grade does not matter, and the first course with the right card
// number and Opsi is then taken.
TKurssi* TVakriKoulu::FindKurssiByKorttinumero(int32_t KorttiNro, const QString& Opsi, const QString& LkAste) const {
  for (int i = 0; i < FKurssit->Count(); ++i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    if (k->SelkarKorttiNro() == KorttiNro && k->Opsi() == Opsi &&
        (LkAste == QLatin1String("-2") || k->LkAste() == LkAste))
      return k;
  }
  return nullptr;
}

// The text -2 leaves the grade or the school name out of the comparison. Commas in the class's
// school name are changed to full stops before comparing, so KouluNimi must be given in that form.
TLuokka* TVakriKoulu::FindLuokka(const QString& Lyhenne, const QString& LkAste, const QString& KouluNimi) const {
  for (int i = 0; i < FLuokat->Count(); ++i) {
    auto* l = VakriOlioAs<TLuokka>(FLuokat.get(), i);
    if (l->Lyhenne() != Lyhenne) continue;
    if (LkAste != QLatin1String("-2") && l->LkAste() != LkAste) continue;
    if (KouluNimi != QLatin1String("-2")) {
      QString nimi = l->KouluNimi();
      nimi.replace(QLatin1Char(','), QLatin1Char('.'));
      if (nimi != KouluNimi) continue;
    }
    return l;
  }
  return nullptr;
}

TSijGrid* TVakriKoulu::FindGrid(uint32_t Idx) const {
  for (int i = 0; i < FSijGrids->Count(); ++i)
    if (O(FSijGrids->Items(i))->Idx() == Idx) return VakriOlioAs<TSijGrid>(FSijGrids.get(), i);
  return nullptr;
}

TSijGrid* TVakriKoulu::FindGridByNimi(const QString& Nimi) const {
  for (int i = 0; i < FSijGrids->Count(); ++i) {
    auto* g = VakriOlioAs<TSijGrid>(FSijGrids.get(), i);
    if (g->Nimi() == Nimi) return g;
  }
  return nullptr;
}

TTALaji* TVakriKoulu::FindTALaji(const QString& Tunnistus) const {
  for (int i = 0; i < FTALajit->Count(); ++i) {
    auto* t = VakriOlioAs<TTALaji>(FTALajit.get(), i);
    if (t->Tunnistus() == Tunnistus) return t;
  }
  return nullptr;
}

// Builds the same name#index form as TTALaji::Tunnistus. Without a teacher the index is 0, which
// finds a type that belongs to no teacher.
TTALaji* TVakriKoulu::FindTALaji(const QString& Nimi, const TOpettaja* Opettaja) const {
  return FindTALaji(Nimi + QLatin1Char('#') + QString::number(OlioIdx(Opettaja)));
}

TKiertoTuntiPositio* TVakriKoulu::FindKiertoTuntiPositio(const QString& LongCaption) const {
  for (int i = 0; i < FKiertoTuntiPositiot->Count(); ++i) {
    auto* p = VakriOlioAs<TKiertoTuntiPositio>(FKiertoTuntiPositiot.get(), i);
    if (p->LongCaption() == LongCaption) return p;
  }
  return nullptr;
}

// Ohitettava is passed by, so a type can be tested for a clash of names with the others without
// finding itself.
TKurssiTyyppi* TVakriKoulu::FindKurssityyppi(const QString& Nimi, const TKurssiTyyppi* Ohitettava) const {
  for (int i = 0; i < FKurssiTyypit->Count(); ++i) {
    auto* t = VakriOlioAs<TKurssiTyyppi>(FKurssiTyypit.get(), i);
    if (t != Ohitettava && CompareTextFi(t->Nimi(), Nimi) == 0) return t;
  }
  return nullptr;
}

TSijoitusTyyppi* TVakriKoulu::FindSijoitustyyppi(const QString& Lyhenne, const TSijoitusTyyppi* Ohitettava) const {
  for (int i = 0; i < FSijoitusTyypit->Count(); ++i) {
    auto* t = VakriOlioAs<TSijoitusTyyppi>(FSijoitusTyypit.get(), i);
    if (t != Ohitettava && CompareTextFi(t->Lyhenne(), Lyhenne) == 0) return t;
  }
  return nullptr;
}

// A type without a name is searched by its abbreviation, the same text that its caption shows.
TSijoitusTyyppi* TVakriKoulu::FindSijoitustyyppiByNimi(const QString& Nimi) const {
  for (int i = 0; i < FSijoitusTyypit->Count(); ++i) {
    auto* t = VakriOlioAs<TSijoitusTyyppi>(FSijoitusTyypit.get(), i);
    const QString& n = t->Nimi().isEmpty() ? t->Lyhenne() : t->Nimi();
    if (CompareTextFi(n, Nimi) == 0) return t;
  }
  return nullptr;
}

TProjekti* TVakriKoulu::FindProjekti(const QString& Nimi) const {
  for (int i = 0; i < FProjektit->Count(); ++i) {
    auto* p = VakriOlioAs<TProjekti>(FProjektit.get(), i);
    if (CompareTextFi(p->Nimi(), Nimi) == 0) return p;
  }
  return nullptr;
}

TSelkarSarakeHaku* TVakriKoulu::FindSelkarSarakeHaku(int32_t Nro) const {
  for (int i = 0; i < FSelkarSarakeHaut->Count(); ++i) {
    auto* h = VakriOlioAs<TSelkarSarakeHaku>(FSelkarSarakeHaut.get(), i);
    if (h->Nro() == Nro) return h;
  }
  return nullptr;
}

TRyhma* TVakriKoulu::FindRyhmaByArvPkNro(int32_t Nro) const {
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    if (g->ArvKirjaKortti() == Nro) return g;
  }
  return nullptr;
}

// Gathers the courses that suit the classes in Haettavat, where a null item stands for every
// course. A course is taken when it has no grade or its grade is that of a listed class. With
// Jakso one of the course's groups must also have a bar in that period. Results are added to what
// the list already has.
void TVakriKoulu::GetKurssit(TSafeTList* Haettavat, TSafeTList* TulosLista, TJakso* Jakso) {
  bool kaikki = false;
  QStringList asteet;
  if (Haettavat)
    for (int i = 0; i < Haettavat->Count(); ++i) {
      TVakriBaseClass* o = O(Haettavat->Items(i));
      if (!o)
        kaikki = true;
      else if (o->Tyyppi() == vakrityyppi::Luokka)
        asteet << static_cast<TLuokka*>(o)->LkAste();
    }
  TulosLista->SetOnSortCompare(SortCompare(&TVakriKoulu::CompareRyhmaTyyppiCaption));
  for (int i = 0; i < FKurssit->Count(); ++i) {
    auto* k = VakriOlioAs<TKurssi>(FKurssit.get(), i);
    if (!(kaikki || k->LkAste().isEmpty() || asteet.contains(k->LkAste()))) continue;
    if (Jakso) {
      bool loytyi = false;
      for (int g = 0; g < k->Ryhmat()->Count() && !loytyi; ++g) {
        TSafeTList* palkit = VakriOlioAs<TRyhma>(k->Ryhmat(), g)->Palkit();
        for (int p = 0; p < palkit->Count() && !loytyi; ++p)
          loytyi = VakriOlioAs<TPalkki>(palkit, p)->Jakso() == Jakso;
      }
      if (!loytyi) continue;
    }
    TulosLista->SortAdd(VakriItem(k));
  }
}

// ===========================================================================
// TVakriKoulu: comparisons
// ===========================================================================

int32_t TVakriKoulu::CompareIdx(void* Item1, void* Item2) const {
  // The unsigned difference read as a signed number gives the right order as long as the two
  // indexes are less than 2147483648 apart.
  return static_cast<int32_t>(OlioIdx(O(Item1)) - OlioIdx(O(Item2)));
}

int32_t TVakriKoulu::CompareCaption(void* Item1, void* Item2) const {
  return CompareSortKeyFi(O(Item1)->Caption(), O(Item2)->Caption());
}

int32_t TVakriKoulu::CompareCaptionIdx(void* Item1, void* Item2) const {
  if (const int32_t r = CompareCaption(Item1, Item2)) return r;
  return CompareIdx(Item1, Item2);
}

int32_t TVakriKoulu::CompareLongCaption(void* Item1, void* Item2) const {
  return CompareSortKeyFi(O(Item1)->LongCaption(), O(Item2)->LongCaption());
}

int32_t TVakriKoulu::CompareLyhCaption(void* Item1, void* Item2) const {
  return CompareSortKeyFi(O(Item1)->LyhCaption(), O(Item2)->LyhCaption());
}

// External students come after the school's own, whatever their names are, and inside both sets
// the long caption decides. An item that is not a student counts as not external.
int32_t TVakriKoulu::CompareOppLongCaption(void* Item1, void* Item2) const {
  const auto* o1 = dynamic_cast<TOppilas*>(O(Item1));
  const auto* o2 = dynamic_cast<TOppilas*>(O(Item2));
  const bool ext1 = o1 && o1->IsUlkopuolinen();
  const bool ext2 = o2 && o2->IsUlkopuolinen();
  if (ext1 != ext2) return ext1 ? 1 : -1;
  return CompareLongCaption(Item1, Item2);
}

// Courses with the same identifier are separated by index, so numbered namesakes are not taken for
// duplicates. FindKurssi searches by the identifier alone and may then give either of them.
int32_t TVakriKoulu::CompareKurssiTunnistus(void* Item1, void* Item2) const {
  const auto* k1 = static_cast<TKurssi*>(O(Item1));
  const auto* k2 = static_cast<TKurssi*>(O(Item2));
  if (const int32_t r = CompareStrOrdinal(k1->Tunnistus(), k2->Tunnistus())) return r;
  return CompareIdx(Item1, Item2);
}

// There is no index to separate equal identifiers here, unlike for courses, so two resources with
// the same identifier compare as equal.
int32_t TVakriKoulu::CompareResurssiTunnistus(void* Item1, void* Item2) const {
  return CompareStrOrdinal(static_cast<TCustomResurssi*>(O(Item1))->Tunnistus(),
                           static_cast<TCustomResurssi*>(O(Item2))->Tunnistus());
}

int32_t TVakriKoulu::CompareResurssiTyyppiTunnistus(void* Item1, void* Item2) const {
  const auto* r1 = static_cast<TCustomResurssi*>(O(Item1));
  const auto* r2 = static_cast<TCustomResurssi*>(O(Item2));
  if (const int32_t r = r1->Tyyppi() - r2->Tyyppi()) return r;
  return CompareStrOrdinal(r1->Tunnistus(), r2->Tunnistus());
}

// Lower case makes the order independent of capitals, and the identifier at the end separates
// resources that have the same caption.
QString ResurssiTyyppiCaptionAvain(const TCustomResurssi* Resurssi) {
  return LowerStr(Resurssi->Caption()) + Resurssi->Tunnistus();
}

int32_t TVakriKoulu::CompareResurssiTyyppiCaption(void* Item1, void* Item2) const {
  const auto* r1 = static_cast<TCustomResurssi*>(O(Item1));
  const auto* r2 = static_cast<TCustomResurssi*>(O(Item2));
  if (const int32_t r = r1->Tyyppi() - r2->Tyyppi()) return r;
  return CompareStrOrdinal(ResurssiTyyppiCaptionAvain(r1), ResurssiTyyppiCaptionAvain(r2));
}

// Groups are ordered by type, then by caption in lower case, then by index. New groups without an
// index can agree in all three, and the final 1 keeps them from being taken for duplicates when
// they are added. The test at the start lets an item be equal to itself.
int32_t TVakriKoulu::CompareRyhmaTyyppiCaption(void* Item1, void* Item2) const {
  if (Item1 == Item2) return 0;
  const TVakriBaseClass* g1 = O(Item1);
  const TVakriBaseClass* g2 = O(Item2);
  if (const int32_t r = g1->Tyyppi() - g2->Tyyppi()) return r;
  if (const int32_t r = CompareStrOrdinal(LowerStr(g1->Caption()), LowerStr(g2->Caption()))) return r;
  if (const int32_t r = Sign(static_cast<int64_t>(g1->Idx()) - static_cast<int64_t>(g2->Idx()))) return r;
  return 1;
}

int32_t TVakriKoulu::ComparePalkkiCrc(void* Item1, void* Item2) const {
  return CompareCardinal(static_cast<TPalkki*>(O(Item1))->Crc(), static_cast<TPalkki*>(O(Item2))->Crc());
}

// Missing checksums are computed first, which ComparePalkkiCrc does not do, so sorting with this
// may write to the bars.
int32_t TVakriKoulu::ComparePalkkiCrcIdx(void* Item1, void* Item2) const {
  auto* p1 = static_cast<TPalkki*>(O(Item1));
  auto* p2 = static_cast<TPalkki*>(O(Item2));
  if (p1->Crc() == 0) p1->LaskeCrc();
  if (p2->Crc() == 0) p2->LaskeCrc();
  if (const int32_t r = CompareCardinal(p1->Crc(), p2->Crc())) return r;
  return CompareIdx(Item1, Item2);
}

// Turns a weekday into a sorting position. When the week starts on Sunday, which is 7, Sunday gets
// 0 and Monday 2; otherwise the numbers 1 to 7 serve as they are. Only the order matters, so the
// unused 1 does no harm.
int32_t TVakriKoulu::PaivaJarjestys(int32_t Paiva) const {
  if (FWeekStartDay == 7) return Paiva == 7 ? 0 : Paiva + 1;
  return Paiva;
}

// Compares the heads of the chains, so two bars of the same chain compare as equal. A chain
// without a period has the start 0 and comes before those with one.
int32_t TVakriKoulu::ComparePalkkiJaksoPaivaAlkaa(void* Item1, void* Item2) const {
  TPalkki* h1 = static_cast<TPalkki*>(O(Item1))->FirstPalkki();
  TPalkki* h2 = static_cast<TPalkki*>(O(Item2))->FirstPalkki();
  const int32_t a1 = h1->Jakso() ? h1->Jakso()->JaksoAlkaa() : 0;
  const int32_t a2 = h2->Jakso() ? h2->Jakso()->JaksoAlkaa() : 0;
  if (const int32_t r = a1 - a2) return r;
  if (const int32_t r = h1->Paiva() - h2->Paiva()) return r;
  if (const int32_t r = h1->Alkaa() - h2->Alkaa()) return r;
  return CompareIdx(VakriItem(h1), VakriItem(h2));
}

// Of two placements with the same weekday and start, the longer comes first: 600-690 goes before
// 600-645, because the ends are compared the other way round. The keys after that give the rest a
// fixed order.
int32_t TVakriKoulu::SortCompareSijoitus(void* Item1, void* Item2) const {
  auto* p1 = static_cast<TPalkki*>(O(Item1));
  auto* p2 = static_cast<TPalkki*>(O(Item2));
  if (const int32_t r = PaivaJarjestys(p1->Paiva()) - PaivaJarjestys(p2->Paiva())) return r;
  if (const int32_t r = p1->SijoitusAlkaa() - p2->SijoitusAlkaa()) return r;
  if (const int32_t r = p2->SijoitusLoppuu() - p1->SijoitusLoppuu()) return r;
  if (const int32_t r = CompareStrOrdinal(p1->Caption(), p2->Caption())) return r;
  if (const int32_t r = CompareCardinal(p1->Crc(), p2->Crc())) return r;
  const int32_t a1 = p1->Jakso() ? p1->Jakso()->JaksoAlkaa() : 0;
  const int32_t a2 = p2->Jakso() ? p2->Jakso()->JaksoAlkaa() : 0;
  if (const int32_t r = a1 - a2) return r;
  return CompareIdx(Item1, Item2);
}

// Of periods that start on the same day the longer comes first. A placement without a period
// counts as reaching from 0 to 100000, so it comes before those that belong to a period.
int32_t TVakriKoulu::SortCompareSijoitusByJakso(void* Item1, void* Item2) const {
  auto* p1 = static_cast<TPalkki*>(O(Item1));
  auto* p2 = static_cast<TPalkki*>(O(Item2));
  const int32_t a1 = p1->Jakso() ? p1->Jakso()->JaksoAlkaa() : 0;
  const int32_t a2 = p2->Jakso() ? p2->Jakso()->JaksoAlkaa() : 0;
  if (const int32_t r = a1 - a2) return r;
  const int32_t l1 = p1->Jakso() ? p1->Jakso()->JaksoLoppuu() : 100000;
  const int32_t l2 = p2->Jakso() ? p2->Jakso()->JaksoLoppuu() : 100000;
  if (const int32_t r = l2 - l1) return r;
  if (const int32_t r = PaivaJarjestys(p1->Paiva()) - PaivaJarjestys(p2->Paiva())) return r;
  if (const int32_t r = p1->SijoitusAlkaa() - p2->SijoitusAlkaa()) return r;
  if (const int32_t r = p2->SijoitusLoppuu() - p1->SijoitusLoppuu()) return r;
  return CompareIdx(Item1, Item2);
}

// Gives the key minus the item, the same direction as CompareIdx with the key in the first place.
// The list searched must be in the order of CompareIdx.
int32_t TVakriKoulu::CompareFindIdx(void* Item) const { return static_cast<int32_t>(FEtsittavaIdx - OlioIdx(O(Item))); }

int32_t TVakriKoulu::CompareFindCaption(void* Item) const { return CompareStrOrdinal(FEtsittavaCaption, O(Item)->Caption()); }

int32_t TVakriKoulu::CompareFindKurssiTunnistus(void* Item) const {
  return CompareStrOrdinal(FEtsittavaKurssiTunnistus, static_cast<TKurssi*>(O(Item))->Tunnistus());
}

int32_t TVakriKoulu::CompareFindResurssiTunnistus(void* Item) const {
  return CompareStrOrdinal(FEtsittavaTunnistus, static_cast<TCustomResurssi*>(O(Item))->Tunnistus());
}

int32_t TVakriKoulu::CompareFindPalkkiCrc(void* Item) const {
  return CompareCardinal(FEtsittavaPalkkiCrc, static_cast<TPalkki*>(O(Item))->Crc());
}

int32_t TVakriKoulu::CompareFindResurssiTyyppiTunnistus(void* Item) const {
  const auto* r = static_cast<TCustomResurssi*>(O(Item));
  if (const int32_t d = FEtsittavaTyyppi - r->Tyyppi()) return d;
  return CompareStrOrdinal(FEtsittavaTunnistus, r->Tunnistus());
}

// Needs two search fields, the type and the caption, both set before SortFind. Capitals make no
// difference, as in the sorting order of the same lists.
int32_t TVakriKoulu::CompareFindResurssiTyyppiCaption(void* Item) const {
  const TVakriBaseClass* r = O(Item);
  if (const int32_t d = FEtsittavaTyyppi - r->Tyyppi()) return d;
  return CompareStrOrdinal(LowerStr(FEtsittavaCaption), LowerStr(r->Caption()));
}

int32_t TVakriKoulu::CompareFindRyhmaTyyppiCaption(void* Item) const {
  const TVakriBaseClass* g = O(Item);
  if (const int32_t d = FEtsittavaRyhmaTyyppi - g->Tyyppi()) return d;
  return CompareStrOrdinal(FEtsittavaRyhmaCaption, g->Caption());
}

// ===========================================================================
// TVakriKanta
// ===========================================================================

TToisenKoulunResurssit::TToisenKoulunResurssit() : Resurssit(std::make_unique<TSafeTList>()) {}

TToisenKoulunResurssit::~TToisenKoulunResurssit() = default;

TVakriKanta::TVakriKanta()
    : FKoulut(std::make_unique<TSafeTList>()),
      FKaikkiResurssit(std::make_unique<TSafeTList>()),
      FVakriKantaLock(std::make_unique<TThreadLock>(QStringLiteral("VakriKantaLock"))) {
  FKaikkiResurssit->SetOnSortCompare([](void* a, void* b) {
    return CompareStrOrdinal(static_cast<TCustomResurssi*>(O(a))->Tunnistus(),
                             static_cast<TCustomResurssi*>(O(b))->Tunnistus());
  });
  // The search key travels in FEtsittavaTunnistus in the same way as in the school's lists, and it
  // is compared just as the sorting compares identifiers.
  FKaikkiResurssit->SetOnSearchCompare([this](void* a) {
    return CompareStrOrdinal(FEtsittavaTunnistus, static_cast<TCustomResurssi*>(O(a))->Tunnistus());
  });
}

// Deleting a school calls its OnDestroy, which takes it out of FKoulut and its resources out of
// the register. The loop therefore goes backwards and tests the index, and the shared records that
// are still left are freed after the schools.
TVakriKanta::~TVakriKanta() {
  for (int i = FKoulut->Count() - 1; i >= 0; --i) {
    if (i >= FKoulut->Count()) continue;
    auto* k = static_cast<TVakriKoulu*>(O(FKoulut->Items(i)));
    delete k;
  }
  FKoulut->Clear();
  for (int i = 0; i < FKaikkiResurssit->Count(); ++i) delete O(FKaikkiResurssit->Items(i));
  FKaikkiResurssit->Clear();
}

void TVakriKanta::AddKoulu(TVakriKoulu* Koulu) {
  if (Koulu->KouluId() == 0) {
    uint32_t id;
    do {
      // The added 1 keeps a draw of 0 from being used, because FindKouluId treats 0 as no school.
      // A number that another school here already has is drawn again.
      id = static_cast<uint32_t>(Random(2147483647)) + 1;
    } while (FindKouluId(id));
    Koulu->SetKouluId(id);
  }
  FKoulut->Add(VakriItem(Koulu));
  // From here on the school tells the database about added and removed resources and about its own
  // end. The callbacks hold this pointer, so the database must still exist when a registered
  // school is deleted; its destructor sees to this by deleting the schools itself.
  Koulu->OnDestroy = [this](TVakriKoulu* k) { RemoveKoulu(k); };
  Koulu->OnAddResurssi = [this](TVakriKoulu* k, TVakriBaseClass* o) {
    if (auto* r = dynamic_cast<TResurssi*>(o)) AddResurssi(k, r);
  };
  Koulu->OnDestroyResurssi = [this](TVakriKoulu* k, TVakriBaseClass* o) {
    if (auto* r = dynamic_cast<TResurssi*>(o)) RemoveResurssi(k, r);
  };
  Koulu->OnCheckPaallekkaisyys = [this](TVakriKoulu* k, TSafeTList* e, const TPvmArray& p, int paiva, int alkaa,
                                        int min, TSalliPaallekkaisyys s, TSafeStringList* t) {
    return CheckPaallekkaisyys(k, e, p, paiva, alkaa, min, s, t);
  };
  // Resources that the school had before this were created without the callback, so they are
  // registered here one by one. AddResurssi sets the flag of changed identifiers for shared ones,
  // and it is therefore cleared afterwards.
  for (int i = 0; i < Koulu->Resurssit()->Count(); ++i)
    AddResurssi(Koulu, VakriOlioAs<TResurssi>(Koulu->Resurssit(), i));
  Koulu->SetResurssinTunnisteChanged(false);
}

void TVakriKanta::RemoveKoulu(TVakriKoulu* Koulu) {
  const int i = FKoulut->IndexOf(VakriItem(Koulu));
  if (i < 0) return;
  FKoulut->Delete(i);
  if (FKaikkiResurssit->Count() == 0) return;
  for (int j = 0; j < Koulu->Resurssit()->Count(); ++j) {
    auto* r = VakriOlioAs<TResurssi>(Koulu->Resurssit(), j);
    // A school appended without registration has resources in no record.
    TGlobaaliResurssi* g = r->Tunnistus().isEmpty() ? nullptr : FindGlobaaliResurssi(r->Tunnistus());
    if (g && g->KoulujenResurssit()->IndexOf(VakriItem(r)) >= 0) RemoveResurssi(Koulu, r);
  }
}

TGlobaaliResurssi* TVakriKanta::FindGlobaaliResurssi(const QString& Tunnistus) {
  FEtsittavaTunnistus = Tunnistus;
  const int i = FKaikkiResurssit->SortFind();
  return i < 0 ? nullptr : VakriOlioAs<TGlobaaliResurssi>(FKaikkiResurssit.get(), i);
}

void TVakriKanta::AddResurssi(TVakriKoulu* Koulu, TResurssi* Res) {
  // An empty identifier identifies nothing: it is shared with nobody.
  if (Res->Tunnistus().isEmpty()) return;
  auto uusi = std::make_unique<TGlobaaliResurssi>();
  uusi->SetTunnistus(Res->Tunnistus());
  uusi->SetTyyppi(Res->Tyyppi());
  uusi->SetNimi(Res->Nimi());
  uusi->SetNimi2(Res->Nimi2());
  uusi->SetLyhenne(Res->Lyhenne());
  uusi->KoulujenResurssit()->Add(VakriItem(Res));
  // Either takes the new record or returns -1 minus the position of an existing one with the same
  // identifier, so -3 means position 2. A resource that only one school has gets no GlobRes link;
  // the link is made when a second one arrives.
  const int i = FKaikkiResurssit->SortAddUnique(VakriItem(uusi.get()));
  if (i >= 0) {
    uusi.release();
    return;
  }
  auto* g = VakriOlioAs<TGlobaaliResurssi>(FKaikkiResurssit.get(), -1 - i);
  if (g->KoulujenResurssit()->IndexOf(VakriItem(Res)) < 0) g->KoulujenResurssit()->Add(VakriItem(Res));
  // The whole set is linked again, because the resource that came first was not linked when it was
  // alone.
  for (int j = 0; j < g->KoulujenResurssit()->Count(); ++j)
    VakriOlioAs<TResurssi>(g->KoulujenResurssit(), j)->SetGlobRes(g);
  if (Koulu) Koulu->SetResurssinTunnisteChanged(true);
}

// The record is found by the identifier, so this must be called while the resource still has the
// one it was registered with. The shared record is freed when its last resource leaves. An empty
// identifier was not registered, so there only the link is cleared.
void TVakriKanta::RemoveResurssi(TVakriKoulu* Koulu, TResurssi* Res) {
  (void)Koulu;
  if (Res->Tunnistus().isEmpty()) {
    Res->SetGlobRes(nullptr);
    return;
  }
  FEtsittavaTunnistus = Res->Tunnistus();
  const int i = FKaikkiResurssit->SortFind();
  if (i < 0) throw TVakriKantaVirhe(QStringLiteral("Globaali resurssi ei löydy!"));
  auto* g = VakriOlioAs<TGlobaaliResurssi>(FKaikkiResurssit.get(), i);
  g->KoulujenResurssit()->Remove(VakriItem(Res));
  if (g->KoulujenResurssit()->Count() == 0) {
    FKaikkiResurssit->Delete(i);
    delete g;
  }
  Res->SetGlobRes(nullptr);
}

TVakriKoulu* TVakriKanta::FindKouluId(uint32_t KouluId) const {
  if (KouluId == 0) return nullptr;
  for (int i = 0; i < FKoulut->Count(); ++i) {
    auto* k = static_cast<TVakriKoulu*>(O(FKoulut->Items(i)));
    if (k->KouluId() == KouluId) return k;
  }
  return nullptr;
}

TVakriKoulu* TVakriKanta::GetKouluByName(const QString& Tiedosto) const {
  for (int i = 0; i < FKoulut->Count(); ++i) {
    auto* k = static_cast<TVakriKoulu*>(O(FKoulut->Items(i)));
    if (k->Tiedosto() == Tiedosto) return k;
  }
  return nullptr;
}

// Tells whether two time spans overlap; touching ends do not count. A span of 45 minutes from 600
// against 45 minutes from 630 has d = -30 and c = 675 - 645 = 30, so it overlaps. From 585 the
// values are d = -45 and c = 45, and none of the conditions holds.
bool TVakriKanta::OsuuValille(int PAlkaa, int PKesto, int Alkaa, int Minuutteja) {
  const int d = PAlkaa - Alkaa;
  const int c = (Alkaa + Minuutteja) - (PAlkaa + PKesto);
  return (d >= 0 && d < Minuutteja) || (c >= 0 && c < Minuutteja) || (d < 0 && c < 0);
}

// Looks for the same resources being busy elsewhere at the given time. The resources are first
// gathered by school, and each school is then asked once about those it has. Weak identifiers are
// left out, because they do not prove that two resources are the same. The search ends at the
// first school with an overlap.
bool TVakriKanta::CheckPaallekkaisyys(TVakriKoulu* Koulu, TSafeTList* Etsittavat, const TPvmArray& Paivat, int Paiva,
                                      int Alkaa, int Minuutteja, TSalliPaallekkaisyys Paallekkaisyys,
                                      TSafeStringList* Paallekkaisyydet) {
  if (!Koulu || !Etsittavat || !Koulu->JulkinenKaikkiKoulut()) return false;
  std::vector<std::unique_ptr<TToisenKoulunResurssit>> holders;
  for (int i = 0; i < Etsittavat->Count(); ++i) {
    auto* r = dynamic_cast<TResurssi*>(O(Etsittavat->Items(i)));
    if (!r || r->WeakTunnistus() || !r->GlobRes()) continue;
    TSafeTList* muut = r->GlobRes()->KoulujenResurssit();
    for (int j = 0; j < muut->Count(); ++j) {
      auto* m = VakriOlioAs<TResurssi>(muut, j);
      TVakriKoulu* k = m->Koulu();
      if (m == r || m->WeakTunnistus() || !k || k == Koulu) continue;
      // Passed by are copies of this school, recognised by the same UniqueId, schools that are not
      // public, versions that this one does not see and schools whose dates do not meet.
      if (k->UniqueId() == Koulu->UniqueId() || !k->JulkinenKaikkiKoulut()) continue;
      if (!Koulu->Version().Visible(k->Version()) || !Koulu->SamaanAikaan(k)) continue;
      TToisenKoulunResurssit* h = nullptr;
      for (auto& x : holders)
        if (x->Koulu == k) h = x.get();
      if (!h) {
        holders.push_back(std::make_unique<TToisenKoulunResurssit>());
        h = holders.back().get();
        h->Koulu = k;
      }
      if (h->Resurssit->IndexOf(VakriItem(m)) < 0) h->Resurssit->Add(VakriItem(m));
    }
  }
  for (auto& h : holders) {
    TSafeTList tulokset;
    TPaallekkaisyysHakuParams hp;
    // The texts are built only when the caller has given a list to put them in.
    if (Paallekkaisyydet) hp = {RakennaPaallekkaisyysInfot};
    h->Koulu->GetResPaallekkaisyydet(h->Resurssit.get(), &tulokset, Paivat, nullptr, Paiva, nullptr, nullptr,
                                     Paallekkaisyys, hp, nullptr);
    bool osui = false;
    for (int i = 0; i < tulokset.Count(); ++i) {
      auto* p = static_cast<TPaallekkaisyys*>(O(tulokset.Items(i)));
      if (!osui && p->Paiva() == Paiva && OsuuValille(p->Minuutti(), p->Kesto(), Alkaa, Minuutteja)) {
        osui = true;
        if (Paallekkaisyydet)
          for (int j = 0; j < p->Infot()->Count(); ++j) {
            auto* info = static_cast<TPaallekkaisyysInfo*>(p->Infot()->Items(j));
            if (info->Loppuu >= Alkaa && info->Alkaa <= Alkaa + Minuutteja &&
                Paallekkaisyydet->IndexOf(info->Text()) < 0)
              Paallekkaisyydet->Add(info->Text());
          }
      }
    }
    // The results belong to this method and must be freed before the early return below, whether
    // or not one of them matched.
    for (int i = 0; i < tulokset.Count(); ++i) delete O(tulokset.Items(i));
    if (osui) return true;
  }
  return false;
}

void TVakriKanta::Lock(const QString& Kutsuja) { FVakriKantaLock->Lock(Kutsuja); }

void TVakriKanta::UnLock() { FVakriKantaLock->UnLock(); }

// ===========================================================================
// Work-time names and billing identifiers
// ===========================================================================

QString TALajiNimiCaption(const QString& Nimi) {
  // Three cases: the marker TALajiEmpty means that there is no work-time type and shows nothing,
  // an empty name means the default type and shows its text, and other names are shown as they
  // are.
  if (Nimi == TALajiEmpty()) return QString();
  if (Nimi.isEmpty()) return LocText(10964, QStringLiteral("Opetus ja ohjaus"));
  return Nimi;
}

QString TAMoodiNimi(int32_t Moodi) {
  switch (Moodi) {
    case 1: return LocText(11551, QStringLiteral("Sidottu"));
    case 2: return LocText(11552, QStringLiteral("Sitomaton"));
    case 4: return LocText(18098, QStringLiteral("Sääntelemätön"));
    default: return QString();
  }
}

// ===========================================================================
// Course and placement types
// ===========================================================================

int32_t TVakriTyypitys::VarausTyyppitAsByte() const {
  // The code is -1 when no use is allowed and 0 when the three are. Otherwise it is a sum of 1 for
  // teaching, 2 for other work and 4 for reservations, so teaching with reservations is 1 + 4 = 5.
  // SetVarausTyyppitAsByte reads the same codes, and the two must be changed together.
  if (FVarausTyypit.Empty()) return -1;
  if (SalliOpetus() && SalliMuuTyo() && SalliVaraus()) return 0;
  return (SalliOpetus() ? 1 : 0) | (SalliMuuTyo() ? 2 : 0) | (SalliVaraus() ? 4 : 0);
}

void TVakriTyypitys::SetVarausTyyppitAsByte(int32_t value) {
  FVarausTyypit = TVakriVarausTyypit();
  if (value == -1) return;
  if (value == 0) {
    FVarausTyypit = TVakriVarausTyypit({vtOpetus, vtMuuTyo, vtVaraus});
    return;
  }
  // The value 7 gives the same set as 0, but it is written back as 0.
  if (value & 1) FVarausTyypit.Include(vtOpetus);
  if (value & 2) FVarausTyypit.Include(vtMuuTyo);
  if (value & 4) FVarausTyypit.Include(vtVaraus);
}

// The value -1 tells that the type is not counted in the workload. Otherwise the type's own mode
// comes first, then the school's default for other work, and without a school 1.
int32_t TVakriTyypitys::TAMoodi() const {
  if (!LasketaanTyomaariin()) return -1;
  if (FTAMoodi > 0) return FTAMoodi;
  return FKoulu ? FKoulu->TAMoodiMuuTyoTaiOletus() : 1;
}

// A type that is not counted gives the marker TALajiEmpty. This must be kept apart from an empty
// text, which leads to the default type in the caption.
QString TVakriTyypitys::GetTALaji() const {
  if (!LasketaanTyomaariin()) return TALajiEmpty();
  if (!FTALaji.isEmpty()) return FTALaji;
  return FKoulu ? FKoulu->TALaji() : QString();
}

int32_t TVakriTyypitys::GetVari(int Idx, int32_t DefaultVari) const {
  return TVakriColors::GetColor(FVarit, Idx, DefaultVari);
}

bool TVakriTyypitys::VaritMaaritelty() const { return TVakriColors::IsDefined(FVarit); }

void TVakriTyypitys::SetVarit(int32_t Vari1, int32_t Vari2) { TVakriColors::SetColor(FVarit, Vari1, Vari2); }

QString TVakriTyypitys::TALajiCaption() const { return TALajiNimiCaption(GetTALaji()); }

QString TVakriTyypitys::TAMoodiCaption() const { return TAMoodiNimi(TAMoodi()); }

bool TVakriTyypitys::Sallittu(int32_t Tyyppi) const {
  switch (Tyyppi) {
    case vakrityyppi::Palkki:
    case vakrityyppi::VirtuaaliPalkki:
    case vakrityyppi::Ryhma:
    case vakrityyppi::Kurssi:
      return SalliOpetus();
    case vakrityyppi::MuuTyoPalkki:
    case vakrityyppi::MuuTehtava:
      return SalliMuuTyo();
    case vakrityyppi::SijoitusTyyppi:
    case vakrityyppi::Varaus:
      return SalliVaraus();
    default:
      return false;
  }
}

// Also accepts a row that stands for a bar: an object outside TVakriBaseClass is asked for its
// RivinPalkki and that bar's type is tested. Null and other kinds of object are not allowed.
bool TVakriTyypitys::Sallittu(const TObject* Olio) const {
  const auto* o = dynamic_cast<const TVakriBaseClass*>(Olio);
  if (const auto* r = dynamic_cast<const TVakriPalkkiRivi*>(Olio); !o && r) o = r->RivinPalkki();
  return o && Sallittu(o->Tyyppi());
}

QString TKurssiTyyppi::Caption() const { return FNimi; }

QString TKurssiTyyppi::LyhCaption() const { return FNimi; }

void TKurssiTyyppi::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->KurssiTyypit(), this);
}

// Compares with MurtoEmpty and not with zero, so a coefficient that has been set to zero still
// counts as set. The amounts per student below must be positive to count.
bool TKurssiTyyppi::HuomioiTyomaaraLaskennassa() const {
  return FOheisTyoKerroin != MurtoEmpty() || FOpetusTyoKerroin != MurtoEmpty();
}

bool TKurssiTyyppi::HuomioiOppilasmaaraLaskennassa() const {
  return MurtoIsPositive(FOheistyoPerOppilas) || MurtoIsPositive(FOpetustyoPerOppilas);
}

bool TKurssiTyyppi::LasketaanTyomaariin() const {
  return HuomioiTyomaaraLaskennassa() || HuomioiOppilasmaaraLaskennassa();
}

QString TSijoitusTyyppi::Caption() const { return FNimi.isEmpty() ? FLyhenne : FNimi; }

QString TSijoitusTyyppi::LongCaption() const { return FLyhenne + QLatin1Char(' ') + FNimi; }

QString TSijoitusTyyppi::LyhCaption() const { return FLyhenne; }

void TSijoitusTyyppi::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->SijoitusTyypit(), this);
}

// The placement type's own value comes first, then that of its course type and then the school's.
// The course type does not bring in the marker here, because LasketaanTyomaariin asks the same
// course type and has already answered at the start.
QString TSijoitusTyyppi::GetTALaji() const {
  if (!LasketaanTyomaariin()) return TALajiEmpty();
  QString t = FTALaji;
  if (t.isEmpty() && FKurssiTyyppi) t = FKurssiTyyppi->GetTALaji();
  if (t.isEmpty() && FKoulu) t = FKoulu->TALaji();
  return t;
}

// With FLasketaanLaajuuksiin off the type is not counted, whatever the course type says. Otherwise
// the course type decides, and without one the type is counted.
bool TSijoitusTyyppi::LasketaanTyomaariin() const {
  if (!FLasketaanLaajuuksiin) return false;
  return FKurssiTyyppi ? FKurssiTyyppi->LasketaanTyomaariin() : true;
}

// A non-zero mode hides the type from students but not from teachers, whereas in the base class
// mode 1 hides from both.
bool TSijoitusTyyppi::Piilotettu(TVakriUserContext Context) const {
  return Context == thHoploOpp && GetPiilotaHoplossaMode() != 0;
}

QString TSijoitusTyyppi::Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinOsat(Osat, Erotin);
}

void TSijoitusTyyppi::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  SplitOsat(Pala, Erotin, UpdateMode);
}

// ===========================================================================
// Projects
// ===========================================================================

QString TProjekti::Caption() const {
  QString s;
  // The school's name format for groups picks the abbreviation, the name or both. If the result is
  // empty, the abbreviation and then the name are tried below, so the caption is missing only when
  // both are.
  switch (FKoulu ? FKoulu->GetRyhmaNimiFormat() : 0) {
    case 0: case 1: case 3: case 6: case 7: s = FLyhenne; break;
    case 2: case 8: case 9: s = FNimi; break;
    case 4: case 5: s = (FLyhenne + QLatin1Char(' ') + FNimi).trimmed(); break;
    default: break;
  }
  if (s.isEmpty()) s = FLyhenne;
  if (s.isEmpty()) s = FNimi;
  return s;
}

QString TProjekti::LyhCaption() const { return FLyhenne.isEmpty() ? FNimi : FLyhenne; }

QString TProjekti::LongCaption() const { return FLyhenne.isEmpty() ? FNimi : FLyhenne + QLatin1Char(' ') + FNimi; }

void TProjekti::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->Projektit(), this);
}

// The groups are searched on every call, as the project keeps no list of them. The caller owns the
// returned list, which Kesto and Tyomaara hold in a unique_ptr.
TSafeTList* TProjekti::ProjektinRyhmat() const {
  auto* l = new TSafeTList();
  if (!FKoulu) return l;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i)
    if (VakriOlioAs<TRyhma>(ryhmat, i)->Projekti() == this) l->Add(ryhmat->Items(i));
  return l;
}

// The sum starts from MurtoEmpty, so a project without groups gives the empty fraction and not
// zero.
TMurtoLuku TProjekti::Kesto() const {
  std::unique_ptr<TSafeTList> l(ProjektinRyhmat());
  TMurtoLuku m = MurtoEmpty();
  for (int i = 0; i < l->Count(); ++i) m = MurtoAdd(m, VakriOlioAs<TRyhma>(l.get(), i)->RyhmanTuntiMaara());
  return m;
}

TMurtoLuku TProjekti::Tyomaara() const {
  std::unique_ptr<TSafeTList> l(ProjektinRyhmat());
  TMurtoLuku m = MurtoEmpty();
  for (int i = 0; i < l->Count(); ++i) m = MurtoAdd(m, VakriOlioAs<TRyhma>(l.get(), i)->RyhmanTyomaara());
  return m;
}

QString TProjekti::Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinOsat(Osat, Erotin, 3);
}

void TProjekti::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  SplitOsat(Pala, Erotin, UpdateMode, 3);
}

// ===========================================================================
// Work-time types
// ===========================================================================

TTALaji::TTALaji() : FTuntimaara(std::make_unique<TTuntimaarat>()) {}

TTALaji::~TTALaji() = default;

// An empty name follows the school's default type and changes with it. FNimi itself stays empty,
// so compare types through this method and not by the field.
QString TTALaji::Nimi() const {
  if (FNimi.isEmpty() && FKoulu) return FKoulu->TALaji().isEmpty() ? TALajiNimiCaption(QString()) : FKoulu->TALaji();
  return FNimi;
}

QString TTALaji::Caption() const { return TALajiNimiCaption(Nimi()); }

QString TTALaji::LongCaption() const {
  return FOpettaja ? FOpettaja->LongCaption() + QStringLiteral(", ") + Caption() : Caption();
}

// A teacher's hours depend on the teacher's types, so a change in a type is also a change in the
// teacher and clears the target hours computed for him or her.
void TTALaji::AnnounceChange() {
  TVakriBaseClass::AnnounceChange();
  if (FOpettaja) FOpettaja->AnnounceChange();
}

bool TTALaji::IsTavoiteTunteja() const {
  return FTuntimaara->Tavoite()->Yhteensa() - FTuntimaara->HuojennusYhteensa()->Yhteensa() > 0;
}

// What is missing from the target: target minus reliefs minus work done. A target of 100 with a
// relief of 10 and 75 done gives 15, and a negative result means that the target is exceeded.
// Modes 1, 2 and 4 look at one kind of time and other values at the total.
int32_t TTALaji::Vajaus(int32_t TAMoodi) const {
  const TTuntimaaraJako* t = FTuntimaara->Tavoite();
  const TTuntimaaraJako* h = FTuntimaara->HuojennusYhteensa();
  const TTuntimaaraJako* r = FTuntimaara->ToteutunutYhteensa();
  switch (TAMoodi) {
    case 1: return t->Sidottu() - h->Sidottu() - r->Sidottu();
    case 2: return t->Sitomaton() - h->Sitomaton() - r->Sitomaton();
    case 4: return t->Saantelematon() - h->Saantelematon() - r->Saantelematon();
    default: return t->Yhteensa() - h->Yhteensa() - r->Yhteensa();
  }
}

// Copies the name as Nimi gives it, so a copy of a type with an empty name gets the school's name
// written out and no longer follows the school.
void TTALaji::Kloonaa(const TTALaji* TALaji) {
  FNimi = TALaji->Nimi();
  FTuntimaara->Kloonaa(TALaji->Tuntimaara());
}

// Refuses when the new teacher already has a type with this name, since FindTALaji tells a
// teacher's types apart by name. Both teachers are announced as changed, and the type moves from
// one sorted list to the other.
bool TTALaji::ChangeOpettaja(TOpettaja* Uusi) {
  if (!Uusi || Uusi == FOpettaja) return false;
  if (Uusi->FindTALaji(Nimi())) return false;
  if (FOpettaja) {
    FOpettaja->TALajit()->Remove(VakriItem(this));
    FOpettaja->AnnounceChange();
  }
  Uusi->TALajit()->SortAdd(VakriItem(this));
  Uusi->AnnounceChange();
  FOpettaja = Uusi;
  AnnounceChange();
  return true;
}

// Returns false and changes nothing when the name is the same as before or the teacher already has
// a type with it.
bool TTALaji::ChangeNimi(const QString& UusiNimi) {
  if (UusiNimi == Nimi()) return false;
  if (FOpettaja && FOpettaja->FindTALaji(UusiNimi)) return false;
  FNimi = UusiNimi;
  if (FOpettaja) {
    FOpettaja->TALajit()->SortAgain();
    FOpettaja->AnnounceChange();
  }
  AnnounceChange();
  return true;
}

// ===========================================================================
// Per-resource data of a bar
// ===========================================================================

namespace {

QByteArray VakriBaseIdxOrNothing(const TVakriBaseClass* Olio) { return Olio ? CardinalToRaw(Olio->Idx()) : QByteArray(); }

}  // namespace

// Works as a comparison key for Identtinen. Unlike the base version it leaves out the object's own
// index and change count, so two separate objects with the same contents are equal.
QByteArray TPalkinResurssinTieto::CrcBuf() const {
  QByteArray b = VakriBaseIdxOrNothing(FResurssi);
  b += VakriBaseIdxOrNothing(FKurssiTyyppi);
  b += VakriBaseIdxOrNothing(FSijoitusTyyppi);
  b += StrToRaw(Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")));
  b += SmallIntToRaw(FTAMoodi);
  return b;
}

void TPalkinResurssinTieto::Clear() {
  FResurssi = nullptr;
  FKurssiTyyppi = nullptr;
  FSijoitusTyyppi = nullptr;
  SplitLaskutunniste(QString(), QStringLiteral("^"), false);
  FTAMoodi = 0;
}

// Copies the contents but not the school, index or type code, which CreatePalkinResurssinTieto
// sets for the copy. The billing parts are joined with ^ and split again with the same sign, so
// the separators must agree.
TPalkinResurssinTieto* TPalkinResurssinTieto::Kloonaa() const {
  auto* t = new TPalkinResurssinTieto();
  t->FResurssi = FResurssi;
  t->FKurssiTyyppi = FKurssiTyyppi;
  t->FSijoitusTyyppi = FSijoitusTyyppi;
  t->SplitLaskutunniste(Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")), QStringLiteral("^"), false);
  t->FTAMoodi = FTAMoodi;
  return t;
}

// Without a resource the data counts as empty, whatever else it has. With one, each of the
// overriding values must be missing. TyhjennaTyypinTiedot uses this to see whether anything is
// left after a type has been cleared.
bool TPalkinResurssinTieto::IsEmpty() const {
  if (!FResurssi) return true;
  if (FKurssiTyyppi || FSijoitusTyyppi) return false;
  return Laskutunniste(TVakriLaskuTunnisteet({all}), QString()).isEmpty() && FTAMoodi == 0;
}

bool TPalkinResurssinTieto::Identtinen(const TPalkinResurssinTieto* Toinen) const {
  return Toinen && CrcBuf() == Toinen->CrcBuf();
}

// Asks whether the data would change anything on the bar. A value that is not set is accepted, and
// one that is set must equal the bar's own. Null and false in the calls ask for the bar's value
// without per-resource data, since otherwise the data could be compared with itself.
bool TPalkinResurssinTieto::Identtinen(TPalkki* Palkki) const {
  if (!Palkki) return false;
  if (FKurssiTyyppi && FKurssiTyyppi != Palkki->KurssiTyyppi(nullptr, false)) return false;
  if (FSijoitusTyyppi && FSijoitusTyyppi != Palkki->SijoitusTyyppi(nullptr, false)) return false;
  const QString omat = Laskutunniste(TVakriLaskuTunnisteet({all}), QString());
  if (!omat.isEmpty()) {
    // The bar's billing identifiers without per-resource data: those of its
    // placement type.
    TSijoitusTyyppi* s = Palkki->SijoitusTyyppi(nullptr, false);
    const QString palkin = s ? s->Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")) : QStringLiteral("^^^^");
    if (Laskutunniste(TVakriLaskuTunnisteet({all}), QStringLiteral("^")) != palkin) return false;
  }
  if (FTAMoodi != 0 && FTAMoodi != Palkki->TAMoodi(nullptr, false)) return false;
  return true;
}

QString TPalkinResurssinTieto::Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinOsat(Osat, Erotin);
}

void TPalkinResurssinTieto::SplitLaskutunniste(const QString& Pala, const QString& Erotin, bool UpdateMode) {
  SplitOsat(Pala, Erotin, UpdateMode);
}

bool TPalkinResurssinTieto::OverrideLaskutunniste(const TVakriLaskuTunnisteet& Osat) const {
  const std::pair<TVakriLaskuTunnisteOsa, const QString*> osat[] = {
      {kp, &FKustannusPaikka}, {tun1, &FLaskutunniste1}, {tun2, &FLaskutunniste2}, {tun3, &FLaskutunniste3}};
  bool testattu = false;
  bool tulos = true;
  bool kaikkiTekstia = true;
  // With all alone, testing stops at the first empty part, so the result is true just when the
  // four parts have text. If no part is tested the answer is true.
  for (const auto& [osa, teksti] : osat) {
    if (Osat.Contains(osa) || (Osat.Contains(all) && kaikkiTekstia)) {
      testattu = true;
      tulos = !teksti->isEmpty();
      kaikkiTekstia = kaikkiTekstia && tulos;
    }
  }
  return testattu ? tulos : true;
}

// ===========================================================================
// Period systems and periods
// ===========================================================================

namespace {

const QString& VakriBasePvmMuoto() {
  static const QString muoto = QStringLiteral("dd\".\"mm\".\"yyyy");
  return muoto;
}

}  // namespace

bool TJaksoJarj::Oletus() const { return FKoulu && FKoulu->OletusJaksoJarj() == this; }

// Groups keep period data computed from the system, so it is cleared through the school, together
// with the values that the system has stored for itself.
void TJaksoJarj::AnnounceChange() {
  TVakriBaseClass::AnnounceChange();
  if (FKoulu) FKoulu->ClearTempJaksot();
  ClearTempTiedot();
}

// nbUndefined, MurtoEmpty and an empty list mean not computed. The getters fill the values in
// again when they are asked for, so a change of periods must lead here.
void TJaksoJarj::ClearTempTiedot() {
  FTempIsViikkoJJarj = nbUndefined;
  FTempIsKoeViikkoja = nbUndefined;
  FTempLaskennallinenPituus = MurtoEmpty();
  FTempJaksottamattaKerroin = MurtoEmpty();
  FTempPaivat.clear();
}

void TJaksoJarj::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->JaksoJarjestelmat(), this);
  FJaksot->SortAgain();
  if (FKoulu) {
    (void)FKoulu->EkaPaiva();
    (void)FKoulu->VikaPaiva();
  }
}

// The date goes to the search comparison through FEtsittavaJaksoPvm. A date that falls between two
// periods finds nothing.
TJakso* TJaksoJarj::FindJakso(int32_t Pvm) const {
  FEtsittavaJaksoPvm = Pvm;
  const int i = FJaksot->SortFind();
  return i < 0 ? nullptr : VakriOlioAs<TJakso>(FJaksot.get(), i);
}

TJakso* TJaksoJarj::FindJakso(TDateTime Pvm) const { return FindJakso(static_cast<int32_t>(Trunc(Pvm))); }

// JaksoNro is counted from 1 and the list from 0. A number that has no period gives 0, which
// callers can tell from a real date.
TDateTime TJaksoJarj::JaksoAlkaa(int32_t JaksoNro) const {
  if (JaksoNro <= 0 || JaksoNro > FJaksot->Count()) return 0;
  return VakriOlioAs<TJakso>(FJaksot.get(), JaksoNro - 1)->JaksoAlkaa();
}

TDateTime TJaksoJarj::JaksoLoppuu(int32_t JaksoNro) const {
  if (JaksoNro <= 0 || JaksoNro > FJaksot->Count()) return 0;
  return VakriOlioAs<TJakso>(FJaksot.get(), JaksoNro - 1)->JaksoLoppuu();
}

QString TJaksoJarj::PvmCaption() const {
  const TPvmArray& p = KaikkiPaivat();
  if (p.empty()) return QString();
  return PvmRangeText(p.front(), p.back(), VakriBasePvmMuoto());
}

// The periods are in the order of their first days, so the first positive start is the earliest.
// Periods that have no start are passed by.
int32_t TJaksoJarj::Alkaa() const {
  for (int i = 0; i < FJaksot->Count(); ++i) {
    const int32_t a = VakriOlioAs<TJakso>(FJaksot.get(), i)->JaksoAlkaa();
    if (a > 0) return a;
  }
  return 0;
}

// The period that begins last need not be the one that ends last, so the ends are compared one by
// one.
int32_t TJaksoJarj::Loppuu() const {
  int32_t l = 0;
  for (int i = 0; i < FJaksot->Count(); ++i) l = std::max(l, VakriOlioAs<TJakso>(FJaksot.get(), i)->JaksoLoppuu());
  return l;
}

int32_t TJaksoJarj::Paivia() const { return static_cast<int32_t>(KaikkiPaivat().size()); }

// An empty list is taken as not computed, so a system without days is gone through again on each
// call. ClearTempTiedot empties the list behind the returned reference, so take a copy if it must
// outlast a change.
const TPvmArray& TJaksoJarj::KaikkiPaivat() const {
  if (FTempPaivat.empty())
    for (int i = 0; i < FJaksot->Count(); ++i) PvmArrayAddArray(FTempPaivat, VakriOlioAs<TJakso>(FJaksot.get(), i)->Paivat());
  return FTempPaivat;
}

// Exam weeks have the length zero and are counted only when NaytaKoeviikot is on.
int32_t TJaksoJarj::JaksotCount() const {
  if (NaytaKoeviikot()) return FJaksot->Count();
  int32_t n = 0;
  for (int i = 0; i < FJaksot->Count(); ++i)
    if (MurtoIsPositive(VakriOlioAs<TJakso>(FJaksot.get(), i)->LaskennallinenPituus())) ++n;
  return n;
}

bool TJaksoJarj::IsKoeViikkoja() const {
  if (FTempIsKoeViikkoja == nbUndefined) {
    FTempIsKoeViikkoja = nbFalse;
    for (int i = 0; i < FJaksot->Count(); ++i)
      if (VakriOlioAs<TJakso>(FJaksot.get(), i)->IsKoeViikko()) FTempIsKoeViikkoja = nbTrue;
  }
  return FTempIsKoeViikkoja == nbTrue;
}

// A week system is one where no period is longer than 1. Exam weeks of length 0 do not prevent it,
// and a system without periods counts as one too.
bool TJaksoJarj::IsViikkoJJarj() const {
  if (FTempIsViikkoJJarj == nbUndefined) {
    FTempIsViikkoJJarj = nbTrue;
    for (int i = 0; i < FJaksot->Count(); ++i)
      if (MurtoGreater(VakriOlioAs<TJakso>(FJaksot.get(), i)->LaskennallinenPituus(), MurtoOne()))
        FTempIsViikkoJJarj = nbFalse;
  }
  return FTempIsViikkoJJarj == nbTrue;
}

TMurtoLuku TJaksoJarj::LaskennallinenPituus() const {
  if (FTempLaskennallinenPituus == MurtoEmpty()) {
    TMurtoLuku m = MurtoZero();
    for (int i = 0; i < FJaksot->Count(); ++i) m = MurtoAdd(m, VakriOlioAs<TJakso>(FJaksot.get(), i)->LaskennallinenPituus());
    FTempLaskennallinenPituus = m;
  }
  return FTempLaskennallinenPituus;
}

TMurtoLuku TJaksoJarj::JaksottamattaKerroin() const {
  if (FJaksot->Count() == 0) return MurtoOne();
  if (FTempJaksottamattaKerroin != MurtoEmpty()) return FTempJaksottamattaKerroin;
  const TMurtoLuku l = LaskennallinenPituus();
  int64_t n = 0;
  for (int i = 0; i < FJaksot->Count(); ++i)
    if (MurtoIsPositive(VakriOlioAs<TJakso>(FJaksot.get(), i)->LaskennallinenPituus())) ++n;
  // L / (L / n): n itself, and the empty fraction for a zero length.
  const TMurtoLuku k = MurtoIsZero(l) ? MurtoEmpty() : MurtoDiv(l, MurtoDivInt(l, n));
  // An empty result is not stored, as MurtoEmpty already means that the value has not been
  // computed.
  if (k != MurtoEmpty()) FTempJaksottamattaKerroin = k;
  return k;
}

// Works in two ways. With an index it tells whether another period has one of the days and leaves
// the list as it is. With the index 0 it removes from JaksonPaivat the days that numbered periods
// already have, and returns false.
bool TJaksoJarj::Paallekkaisyys(TPvmArray& JaksonPaivat, uint32_t JaksoIdx) const {
  for (int i = 0; i < FJaksot->Count(); ++i) {
    const auto* j = VakriOlioAs<TJakso>(FJaksot.get(), i);
    if (j->Idx() == JaksoIdx) continue;
    for (const int32_t d : j->Paivat()) {
      const int k = PvmArrayIndexOf(JaksonPaivat, d);
      if (k < 0) continue;
      if (JaksoIdx != 0) return true;
      JaksonPaivat.erase(JaksonPaivat.begin() + k);
    }
  }
  return false;
}

bool TJaksoJarj::SamaanAikaan(const TJaksoJarj* Toinen) const {
  if (!Toinen) return false;
  return PvmArrayCountInSpan(KaikkiPaivat(), Toinen->KaikkiPaivat()) > 0;
}

// FVkoPaivat holds the same days by weekday, Monday at 0, so the days must be changed through this
// method to keep the two alike. The school's first and last day are set to 0, because they may no
// longer hold.
void TJakso::SetPaivat(const TPvmArray& value) {
  FPaivat = value;
  for (TPvmArray& d : FVkoPaivat) d.clear();
  for (const int32_t d : FPaivat) {
    const int vp = IsoDayOfWeek(d);
    if (vp >= 1 && vp <= 7) PvmArrayAddSorted(FVkoPaivat[static_cast<size_t>(vp - 1)], d);
  }
  if (FKoulu) {
    FKoulu->SetEkaPaiva(0);
    FKoulu->SetVikaPaiva(0);
  }
}

QString TJakso::Caption() const { return FNimi.isEmpty() ? PvmCaption() : FNimi; }

// Tells the change upwards: to the period data that groups have computed, and to the period
// system, whose stored days and lengths come from its periods.
void TJakso::AnnounceChange() {
  TVakriBaseClass::AnnounceChange();
  if (FKoulu) FKoulu->ClearTempJaksot();
  if (FJaksoJarj) FJaksoJarj->AnnounceChange();
}

void TJakso::UpdateSortedLists() {
  if (FKoulu) FKoulu->ResortItem(FKoulu->Jaksot(), this);
  if (FJaksoJarj) FJaksoJarj->Jaksot()->SortAgain();
  if (FKoulu) {
    (void)FKoulu->EkaPaiva();
    (void)FKoulu->VikaPaiva();
  }
}

// Moves the period to its place in the new system after its days have been set, because the list
// is ordered by the first day. It leaves the old system's list even when the system stays the
// same, which gives it a new place there. A missing system is an error raised before anything
// changes.
void TJakso::ChangeTiedot(const QString& UusiNimi, TJaksoJarj* UusiJJarj, const TPvmArray& UPaivat,
                          TMurtoLuku UusiPit, bool Uusi) {
  if (!UusiJJarj) throw TVakriKantaVirhe(QStringLiteral("TJakso.ChangeTiedot: no period system"));
  FNimi = UusiNimi;
  const bool muuttui = FPaivat != UPaivat;
  SetPaivat(UPaivat);
  FLaskennallinenPituus = UusiPit;
  AnnounceChange();
  if (FJaksoJarj && FJaksoJarj->Jaksot()->Remove(VakriItem(this)) >= 0) FJaksoJarj->AnnounceChange();
  FJaksoJarj = UusiJJarj;
  UusiJJarj->Jaksot()->SortAdd(VakriItem(this));
  UusiJJarj->AnnounceChange();
  // Dates of placed bars are worked out again only when the days really changed. The comparison
  // was made above, before SetPaivat replaced the old days.
  if (muuttui && !Uusi && FKoulu) FKoulu->UudelleenSijoitaJaksonPalkit(this);
}

QString TJakso::AlkaaStr(const QString& Format) const {
  return FPaivat.empty() ? QString() : FormatDateTime(Format, JaksoAlkaa());
}

QString TJakso::LoppuuStr(const QString& Format) const {
  return FPaivat.empty() ? QString() : FormatDateTime(Format, JaksoLoppuu());
}

QString TJakso::PvmCaption() const {
  if (FPaivat.empty()) return QString();
  if (FPaivat.size() == 1) return AlkaaStr(VakriBasePvmMuoto());
  return Format(QStringLiteral("%s - %s"), {AlkaaStr(VakriBasePvmMuoto()), LoppuuStr(VakriBasePvmMuoto())});
}

QString TJakso::PvmCaptionSort() const {
  const QString muoto = QStringLiteral("dd.mm.");
  if (FPaivat.empty()) return QString();
  if (FPaivat.size() == 1) return AlkaaStr(muoto);
  return Format(QStringLiteral("%s - %s"), {AlkaaStr(muoto), LoppuuStr(muoto)});
}

// Covers the days, the length, the name and the description, but not the index or the period
// system, so moving a period to another system does not alter the checksum.
uint32_t TJakso::CrcBufJakso() const {
  QByteArray b = PvmArrayToRaw(FPaivat);
  b += MurtoToRaw(FLaskennallinenPituus);
  b += FNimi.toUtf8();
  b += FKuvaus.toUtf8();
  TCrcCounter crc;
  crc.Add(b);
  return crc.CountCRC();
}

TDateTime TJakso::EkaPaivanPvm(int ViikonPaiva) const { return NextWeekday(JaksoAlkaa(), ViikonPaiva); }

// Answers only for a period of a week system. In another system the result is false even when
// today is within the dates.
bool TJakso::IsTanaan() const {
  if (!FJaksoJarj || !FJaksoJarj->IsViikkoJJarj()) return false;
  const int32_t t = static_cast<int32_t>(Trunc(Now()));
  return JaksoAlkaa() <= t && t <= JaksoLoppuu();
}

bool TJakso::IsViikkoJakso() const { return MurtoEquals(FLaskennallinenPituus, MurtoOne()); }

bool TJakso::IsKoeViikko() const { return MurtoIsZero(FLaskennallinenPituus); }

// A period of length zero that has days is an exam week, and one without days is a tray period.
// IsKoeViikko is true of both, so test this one first when the difference matters.
bool TJakso::IsTarjotinJakso() const { return IsKoeViikko() && FPaivat.empty(); }

// Zero is replaced with 1, so that an exam week counts as one week.
TMurtoLuku TJakso::ViikkojaPituus() const { return MurtoIsZero(FLaskennallinenPituus) ? MurtoOne() : FLaskennallinenPituus; }

// The period's share of its system: a length of 7 in a system of 35 gives 7/35. If the system's
// length is zero the periods share it evenly, four of them with 1/4 each. Without a system or
// periods the share is 1.
TMurtoLuku TJakso::JaksotusVaikutus(const TJaksoJarj* JJarj) const {
  const TJaksoJarj* jj = JJarj ? JJarj : FJaksoJarj;
  if (!jj || jj->Jaksot()->Count() == 0) return MurtoOne();
  const TMurtoLuku l = jj->LaskennallinenPituus();
  if (MurtoIsZero(l)) return MakeMurto(1, jj->Jaksot()->Count(), true);
  return MurtoDiv(FLaskennallinenPituus, l);
}

// Looks for the next period of the same kind, so from an exam week the next exam week and from a
// week the next week. A period that is not in the list has the position -1, which makes the start
// 0, and the condition i > 0 then ends the search at once. HuomioiPituus has no effect.
TJakso* TJakso::NextJakso(bool HuomioiPituus) const {
  (void)HuomioiPituus;
  if (!FJaksoJarj) return nullptr;
  TSafeTList* l = FJaksoJarj->Jaksot();
  for (int i = l->IndexOf(VakriItem(const_cast<TJakso*>(this))) + 1; i > 0 && i < l->Count(); ++i) {
    auto* j = VakriOlioAs<TJakso>(l, i);
    if (j->IsKoeViikko() == IsKoeViikko() && j->IsViikkoJakso() == IsViikkoJakso()) return j;
  }
  return nullptr;
}

// The same rule backwards. For a period that is not in the list the loop would start from -2 and
// does not run.
TJakso* TJakso::PrevJakso(bool HuomioiPituus) const {
  (void)HuomioiPituus;
  if (!FJaksoJarj) return nullptr;
  TSafeTList* l = FJaksoJarj->Jaksot();
  for (int i = l->IndexOf(VakriItem(const_cast<TJakso*>(this))) - 1; i >= 0; --i) {
    auto* j = VakriOlioAs<TJakso>(l, i);
    if (j->IsKoeViikko() == IsKoeViikko() && j->IsViikkoJakso() == IsViikkoJakso()) return j;
  }
  return nullptr;
}

// Positions are counted from 0, so the second, the fourth and so on give true. A period that is
// not in the list gives false.
bool TJakso::ParitonJakso() const {
  if (!FJaksoJarj) return false;
  const int i = FJaksoJarj->Jaksot()->IndexOf(VakriItem(const_cast<TJakso*>(this)));
  return i >= 0 && i % 2 == 1;
}

// ===========================================================================
// Resources and students
// ===========================================================================

namespace {

// A student without a value of its own takes its main group's.
const TRyhma* VakriBaseOppilaanRyhma(const TResurssi* Res) {
  return Res->Tyyppi() == vakrityyppi::Oppilas ? Res->MainRyhma() : nullptr;
}

}  // namespace

// The stored value comes first, and for a student without one the main group's value is shown. The
// field itself stays empty, so the student follows later changes in the group.
QString TResurssi::KustannusPaikka() const {
  if (FKustannusPaikka.isEmpty())
    if (const TRyhma* g = VakriBaseOppilaanRyhma(this)) return g->KustannusPaikka();
  return FKustannusPaikka;
}

QString TResurssi::Laskutunniste1() const {
  if (FLaskutunniste1.isEmpty())
    if (const TRyhma* g = VakriBaseOppilaanRyhma(this)) return g->Laskutunniste1();
  return FLaskutunniste1;
}

QString TResurssi::Laskutunniste2() const {
  if (FLaskutunniste2.isEmpty())
    if (const TRyhma* g = VakriBaseOppilaanRyhma(this)) return g->Laskutunniste2();
  return FLaskutunniste2;
}

// A class has a school name but an ordinary group does not, so the fallback works when the main
// group is a class.
QString TResurssi::KouluNimi() const {
  if (FKouluNimi.isEmpty())
    if (const auto* l = dynamic_cast<const TLuokka*>(VakriBaseOppilaanRyhma(this))) return l->KouluNimi();
  return FKouluNimi;
}

// Clears the computed target hours, which also frees the work-time types made for other schools.
// Pointers got from CreateToisenKoulunTALaji are therefore not valid after a change in the
// resource has been announced.
void TResurssi::AnnounceChange() {
  ClearTavoiteTuntimaarat();
  TVakriBaseClass::AnnounceChange();
}

QString TResurssi::LkCaption() const { return QString(); }

QString TResurssi::LkLongCaption() const { return QString(); }

QString TResurssi::SukupuoliStr() const {
  switch (FSukupuoli) {
    case 1: return LocText(3901, QStringLiteral("Mies"));
    case 2: return LocText(3900, QStringLiteral("Nainen"));
    default: return QString();
  }
}

QString TResurssi::Laskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  const QString k = KustannusPaikka();
  const QString l1 = Laskutunniste1();
  const QString l2 = Laskutunniste2();
  return JoinLaskutunniste({{kp, &k}, {tun1, &l1}, {tun2, &l2}}, Osat, Erotin);
}

// Uses the stored fields and leaves out the fallback to the main group that Laskutunniste has, so
// it tells what has been set for the resource itself.
QString TResurssi::ResurssinLaskutunniste(const TVakriLaskuTunnisteet& Osat, const QString& Erotin) const {
  return JoinLaskutunniste({{kp, &FKustannusPaikka}, {tun1, &FLaskutunniste1}, {tun2, &FLaskutunniste2}}, Osat, Erotin);
}

// The caller owns the list, where a name appears once. The comparison holds the school's address,
// so do not add to the list after the school is gone.
TSafeStringList* TResurssi::TALajitLista() const {
  auto* l = new TSafeStringList();
  const TVakriKoulu* k = FKoulu;
  l->SetOnSortCompare([k](const QString& a, const QString& b) {
    return k ? k->CompareString(a, b) : CompareTextFi(a, b);
  });
  for (int i = 0; i < FTALajit->Count(); ++i) l->SortAddUnique(VakriOlioAs<TTALaji>(FTALajit.get(), i)->Nimi());
  return l;
}

TTALaji* TResurssi::FindTALaji(const QString& Nimi) const {
  for (int i = 0; i < FTALajit->Count(); ++i) {
    auto* t = VakriOlioAs<TTALaji>(FTALajit.get(), i);
    if (t->Nimi() == Nimi) return t;
    // An empty name is compared with the first type only.
    if (Nimi.isEmpty()) return nullptr;
  }
  return nullptr;
}

// The type goes to two lists: FTALajit, where it is handled along with the resource's own, and
// FToisenTALajit, which marks it for freeing. The name is set first, because FTALajit is ordered
// by it. For a resource that is not a teacher the type gets no teacher.
TToisenTALaji* TResurssi::CreateToisenKoulunTALaji(const TVakriKoulu* Koulu, const QString& Nimi) {
  auto* t = new TToisenTALaji();
  t->SetNimi(Nimi);
  t->SetOpettaja(dynamic_cast<TOpettaja*>(this));
  if (Koulu) {
    t->SetKouluId(Koulu->KouluId());
    t->SetKouluNimi(Koulu->Kuvaus());
  }
  FTALajit->SortAdd(VakriItem(t));
  if (!FToisenTALajit) FToisenTALajit = std::make_unique<TSafeTList>();
  FToisenTALajit->Add(VakriItem(t));
  return t;
}

// Kloonaa sets the same name again, so the place that the type already has in the sorted list
// stays right.
TToisenTALaji* TResurssi::CreateToisenKoulunTALaji(const TVakriKoulu* Koulu, const TTALaji* TALaji) {
  TToisenTALaji* t = CreateToisenKoulunTALaji(Koulu, TALaji->Nimi());
  t->Kloonaa(TALaji);
  return t;
}

void TResurssi::ClearTavoiteTuntimaarat() {
  VapautaToisenKoulunTALajit();
  FTuntimaara->Tavoite()->Clear();
}

void TResurssi::ClearToteutuneetTuntimaarat() {
  FTuntimaara->Huojennus()->Clear();
  FTuntimaara->Toteutunut()->Clear();
  for (int i = 0; i < FTALajit->Count(); ++i) {
    TTuntimaarat* t = VakriOlioAs<TTALaji>(FTALajit.get(), i)->Tuntimaara();
    t->Toteutunut()->Clear();
    t->Huojennus()->Clear();
  }
}

// Works out the target hours again when there are none or when the name of the teaching type has
// changed since the last time. The totals given for the resource itself come first, and a total
// that is 0 is gathered from the work-time types below.
void TResurssi::UpdateTavoite(TObject* Sender) {
  (void)Sender;
  TTavoiteTuntimaaraJako* tavoite = FTuntimaara->TavoiteSellaan();
  const QString opetus = FKoulu ? FKoulu->TALajiCaption() : TALajiNimiCaption(QString());
  if (tavoite->Yhteensa() > 0 && FTALajiTavoiteOpetus == opetus) return;
  FTALajiTavoiteOpetus = opetus;
  tavoite->Clear();
  if (FKokonaistyoaika > 0) tavoite->Inc(FKokonaistyoaika, tmmKaikki);
  if (FMuuTyoaika > 0) tavoite->Inc(FMuuTyoaika, tmmMuuTyo);
  if (FKokonaistyoaika != 0 && FMuuTyoaika != 0) return;
  for (int i = 0; i < FTALajit->Count(); ++i) {
    auto* t = VakriOlioAs<TTALaji>(FTALajit.get(), i);
    const int32_t yht = t->Tuntimaara()->Tavoite()->Yhteensa();
    const bool opetusta = t->Caption() == FTALajiTavoiteOpetus;
    // With no total given, a teaching type of 800 and another type of 100 make a total of 900, of
    // which 100 goes to other work.
    if (FKokonaistyoaika == 0) tavoite->Inc(yht, tmmKaikki);
    if (FMuuTyoaika == 0 && !opetusta) tavoite->Inc(yht, tmmMuuTyo);
  }
}

double TResurssi::LaskeTALajienTavoiteYhteensa() const {
  double s = 0;
  for (int i = 0; i < FTALajit->Count(); ++i) {
    TTuntimaarat* t = VakriOlioAs<TTALaji>(FTALajit.get(), i)->Tuntimaara();
    s += t->Tavoite()->Yhteensa() - t->HuojennusYhteensa()->Yhteensa();
  }
  return s;
}

double TResurssi::LaskeTALajienToteutunutYhteensa() const {
  double s = 0;
  for (int i = 0; i < FTALajit->Count(); ++i)
    s += VakriOlioAs<TTALaji>(FTALajit.get(), i)->Tuntimaara()->ToteutunutYhteensa()->Yhteensa();
  return s;
}

// Returns either Minuutit or 0, depending on whether the bar counts for this resource. For another
// school's bar the matching resource of that school is found by the identifier. The types must
// agree, except that staff and other resources pass for each other.
double TResurssi::LaskePalkinTuntimaara(TPalkki* Palkki, double Minuutit) const {
  if (Minuutit <= 0 || !Palkki) return 0;
  // A placement made from a tray is judged by its tray bar and other bars by the head of the
  // chain. ResurssinPalkki then picks the bar of the chain that belongs to the resource.
  TPalkki* b = Palkki->IsVirtSijoitus() ? Palkki->VirtualLink : Palkki->FirstPalkki();
  if (!b) return 0;
  const TResurssi* r = this;
  if (b->Koulu() != FKoulu) r = b->Koulu() ? b->Koulu()->FindResurssi(FTunnistus, 0) : nullptr;
  if (!r) return 0;
  const bool muuTaiHenk = [](uint8_t t) { return t == vakrityyppi::MuuResurssi || t == vakrityyppi::Henkilokunta; }(FTyyppi);
  const bool rMuuTaiHenk = r->Tyyppi() == vakrityyppi::MuuResurssi || r->Tyyppi() == vakrityyppi::Henkilokunta;
  if (r->Tyyppi() != FTyyppi && !(muuTaiHenk && rMuuTaiHenk)) return 0;
  TPalkki* oma = b->ResurssinPalkki(r, 0);
  if (!oma || !oma->LasketaanLaajuuksiin(nullptr)) return 0;
  return Minuutit;
}

QString TOppilas::Caption() const { return FNimi + QLatin1Char(' ') + FNimi2; }

// An external student has no class in this school, so the class text stored for the student is
// shown.
QString TOppilas::LkCaption() const {
  if (FMainRyhma) return FMainRyhma->Caption();
  if (IsUlkopuolinen()) return FToisenLuokka;
  return QString();
}

QString TOppilas::LkLongCaption() const {
  // The school's class name format chooses the parts: 0 and 1 the abbreviation, 2 the description
  // as well, 3 the school name first and 4 all of them. When the chosen parts are empty the others
  // are tried in turn. Without a school the format is 1.
  const uint8_t f = FKoulu ? FKoulu->LuokkaNimiFormat() : 1;
  if (const auto* l = dynamic_cast<const TLuokka*>(FMainRyhma)) {
    const QString a = l->Lyhenne();
    const QString d = l->Selite();
    const QString s = l->KouluNimi();
    QString t;
    switch (f) {
      case 0: case 1: t = a; break;
      case 2: t = (a + QLatin1Char(' ') + d).trimmed(); break;
      case 3: t = (s + QLatin1Char(' ') + a).trimmed(); break;
      case 4: t = (s + QLatin1Char(' ') + a + QLatin1Char(' ') + d).trimmed(); break;
      default: break;
    }
    if (t.isEmpty()) t = a;
    if (t.isEmpty()) t = d;
    if (t.isEmpty()) t = KouluNimi();
    if (t.isEmpty()) t = QStringLiteral("???");
    return t;
  }
  if (IsUlkopuolinen()) {
    if (f < 3) return FToisenLuokka;
    if (f <= 4) return (FKouluNimi + QLatin1Char(' ') + FToisenLuokka).trimmed();
    return QString();
  }
  return (f == 3 || f == 4) ? FKouluNimi : QString();
}

// Begins with the class, so a student list in the order of long captions goes class by class.
QString TOppilas::LongCaption() const { return LkLongCaption() + QLatin1Char(' ') + Caption(); }

QString TOppilas::LyhCaption() const { return LkCaption() + QLatin1Char(' ') + Caption(); }

// Placed hours go into both sums, as the total includes them. The sums are kept unrounded and
// rounded when read, so that small roundings do not pile up.
void TOppilas::AddVvt(TMurtoLuku Vvt, TLaskentaTila Moodi) {
  const double v = MurtoToFloat(Vvt);
  FVvtYhteensa += v;
  if (Moodi == TLaskentaTila::Sijoitettu) FVvtSijoitettu += v;
}

void TOppilas::ClearVvt() {
  FVvtSijoitettu = 0;
  FVvtYhteensa = 0;
}

double TOppilas::VvtSijoitettu() const { return RoundToDecimals(FVvtSijoitettu, FVvtDesimaalit); }

double TOppilas::VvtYhteensa() const { return RoundToDecimals(FVvtYhteensa, FVvtDesimaalit); }

// Computed from the rounded figures, so that the placed and unplaced hours shown add up to the
// total shown.
double TOppilas::VvtSijoittamatta() const { return RoundToDecimals(VvtYhteensa() - VvtSijoitettu(), FVvtDesimaalit); }

double TOppilas::VvtKurssiValinnat() const {
  double s = 0;
  if (FKoulu)
    for (int i = 0; i < FKoulu->Kurssit()->Count(); ++i) {
      auto* k = VakriOlioAs<TKurssi>(FKoulu->Kurssit(), i);
      if (k->Valinnat()->IndexOf(VakriItem(const_cast<TOppilas*>(this))) >= 0) s += MurtoToFloat(k->Vvt());
    }
  return RoundToDecimals(s, FVvtDesimaalit);
}

// Takes groups of the type Ryhma and leaves out the main group. The caller owns the returned list.
TSafeTList* TOppilas::OppilaanRyhmat() const {
  auto* l = new TSafeTList();
  if (!FKoulu) return l;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
    if (g->Tyyppi() == vakrityyppi::Ryhma && g != FMainRyhma && g->OppilasExists(this)) l->Add(VakriItem(g));
  }
  return l;
}

// Counts other types of group too, such as other work, so the number may be larger than the length
// of OppilaanRyhmat.
int32_t TOppilas::RyhmaCount() const {
  int32_t n = 0;
  if (!FKoulu) return n;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
    if (g != FMainRyhma && g->OppilasExists(this)) ++n;
  }
  return n;
}

// ===========================================================================
// Rooms, teachers, staff, classes
// ===========================================================================

namespace {

QString VakriBasePvmTeksti(int32_t Pvm) {
  return Pvm > 0 ? FormatDateTime(QStringLiteral("dd\".\"mm\".\"yyyy"), Pvm) : QString();
}

// Position of the first "#" when the identifier is "H" + number + "#".
int VakriBaseHuoneNumeronLoppu(const QString& Tunnistus, int32_t KorttiNro) {
  // The number must be the room's own card number. With card 12 the identifier H12#A101 gives 3,
  // the position of the #, while H13#A101 gives -1. The caller can then replace the number and
  // keep the rest.
  if (!Tunnistus.startsWith(QLatin1Char('H'))) return -1;
  const int risuaita = Tunnistus.indexOf(QLatin1Char('#'));
  if (risuaita < 0) return -1;
  return Tunnistus.mid(1, risuaita - 1) == QString::number(KorttiNro) ? risuaita : -1;
}

}  // namespace

// A numerator of 0 means that the teacher has no value of his or her own. The school's weeks are
// used then, or 38 without a school.
TMurtoLuku TOpettaja::OpetustyoViikot() const {
  if (MurtoNumerator(FOpetustyoViikot) != 0) return FOpetustyoViikot;
  return FKoulu ? FKoulu->OpetustyoViikotTaiOletus() : MakeMurto(38, 1, false);
}

QString TOpettaja::TyosuhdeCaption() const {
  switch (FTyosuhde) {
    case 1: return LocText(8821, QStringLiteral("Opetusvelvollisuus"));
    case 2: return LocText(8822, QStringLiteral("Kokonaistyöaika"));
    case 3: return LocText(8823, QStringLiteral("Osa-aikainen"));
    default: return QString();
  }
}

QString TOpettaja::TyosuhdeLongCaption() const {
  QString s = TyosuhdeCaption();
  if (FTuntiOpe) {
    const QString t = QLatin1Char('(') + LocText(3484, QStringLiteral("Tuntiopettaja")) + QLatin1Char(')');
    s = s.isEmpty() ? t : s + QLatin1Char(' ') + t;
  }
  return s;
}

QString TOpettaja::TyosuhdePvmCaption() const {
  QString alku = VakriBasePvmTeksti(FTyosuhdeAlk);
  const QString loppu = VakriBasePvmTeksti(FTyosuhdeLop);
  if (!alku.isEmpty() && !loppu.isEmpty()) {
    // When both dates are in the same year the year is cut from the first, so it is shown once.
    // The last four characters are the year, so this depends on the date form of
    // VakriBasePvmTeksti.
    if (alku.right(4) == loppu.right(4)) alku.chop(4);
    return Format(QStringLiteral("%s %s - %s"), {LocText(8824, QStringLiteral("Töissä")), alku, loppu});
  }
  if (!alku.isEmpty()) return Format(QStringLiteral("%s %s"), {LocText(8825, QStringLiteral("Työsuhde alkaa")), alku});
  if (!loppu.isEmpty())
    return Format(QStringLiteral("%s %s"), {LocText(8826, QStringLiteral("Työsuhde loppuu")), loppu});
  return QString();
}

// Gives a text only when the teacher's weeks differ from the school's: 38 weeks in a school of 38
// shows nothing.
QString TOpettaja::OpetustyoViikotCaption() const {
  const TMurtoLuku koulun = FKoulu ? FKoulu->OpetustyoViikotTaiOletus() : MakeMurto(38, 1, false);
  const TMurtoLuku omat = OpetustyoViikot();
  if (MurtoEquals(omat, koulun)) return QString();
  return Format(QStringLiteral("%s: %s"), {LocText(8178, QStringLiteral("Opetustyöviikot")), MurtoToStr(omat)});
}

// The first and last day are included, and a missing one leaves that side open. A date of 0 or
// less is not tested and gives true.
bool TOpettaja::IsTyosuhteessa(int32_t Pvm) const {
  if (Pvm <= 0) return true;
  return (FTyosuhdeAlk <= 0 || Pvm >= FTyosuhdeAlk) && (FTyosuhdeLop <= 0 || Pvm <= FTyosuhdeLop);
}

QString TOpettaja::MuutResurssitCaption() const {
  QStringList osat;
  for (int i = 0; i < FMuutResurssit->Count(); ++i) osat << O(FMuutResurssit->Items(i))->LyhCaption();
  return osat.join(QLatin1Char('/'));
}

// Divides a bar's minutes into teaching and other work with the coefficients of its course type. A
// row is returned in each case and belongs to the caller. It is left without amounts when the bar
// does not count: no minutes, no such teacher in the bar's school, a type that is not counted, or
// teaching in a period of length zero.
TTuntimaaraRivi* TOpettaja::LaskePalkinTyomaara(TPalkki* Palkki, double Minuutit, bool Anonyymi) const {
  auto rivi = std::make_unique<TTuntimaaraRivi>();
  if (Minuutit == 0 || !Palkki) return rivi.release();
  TPalkki* p = (Palkki->IsVirtSijoitus() && Palkki->VirtualLink) ? Palkki->VirtualLink : Palkki;
  const TResurssi* r = nullptr;
  // In another school the teacher is a different object, found by the identifier, and it must be a
  // teacher there too. An anonymous calculation has no teacher, so the bar's own values are used
  // without per-resource data.
  if (!Anonyymi) {
    if (p->Koulu() == FKoulu)
      r = this;
    else if (p->Koulu())
      r = p->Koulu()->FindResurssi(FTunnistus, 0);
    if (!r || r->Tyyppi() != vakrityyppi::Opettaja) return rivi.release();
  }
  TPalkki* b = Anonyymi ? p : p->ResurssinPalkki(r, 0);
  if (!b || !b->LasketaanTyomaariin(r)) return rivi.release();
  if (b->IsOpetusta() && b->Jakso() && !MurtoIsPositive(b->Jakso()->LaskennallinenPituus())) return rivi.release();

  const TKurssiTyyppi* k = b->KurssiTyyppi(r, false);
  // Coefficients stay fractions: minutes x numerator / denominator is exact
  // whenever the result is whole. A coefficient never stored counts nothing;
  // the zero fraction counts as 1.
  struct Kerroin {
    double N = 0;
    double D = 1;
  };
  auto arvo = [](TMurtoLuku m) {
    Kerroin c;
    if (m == MurtoEmpty()) return c;
    int64_t n = 0, d = 1;
    MurtoParts(m, n, d);
    c.N = static_cast<double>(n);
    c.D = d > 0 ? static_cast<double>(d) : 1.0;
    return c;
  };
  auto kerroin = [&arvo](TMurtoLuku m) {
    if (m != MurtoEmpty() && MurtoIsZero(m)) return Kerroin{1, 1};
    return arvo(m);
  };
  Kerroin t;
  Kerroin m;
  // The coefficient that matches the kind of bar goes through kerroin, where zero counts as 1. The
  // other one goes through arvo, where zero adds nothing. Without a course type the minutes count
  // once for the bar's own kind.
  if (b->IsOpetusta()) {
    if (k) {
      t = kerroin(k->OpetusTyoKerroin());
      const auto* ope = dynamic_cast<const TOpettaja*>(r);
      // Other work that comes with teaching is left out for a teacher with TuntiOpe; the
      // coefficient then stays at 0.
      if (Anonyymi || !ope || !ope->TuntiOpe()) m = arvo(k->OheisTyoKerroin());
    } else {
      t = Kerroin{1, 1};
    }
  } else {
    if (k) {
      m = kerroin(k->OheisTyoKerroin());
      t = arvo(k->OpetusTyoKerroin());
    } else {
      m = Kerroin{1, 1};
    }
  }
  // 90 minutes with the coefficient 3/2 gives 90 x 3 / 2 = 135. Multiplying before dividing keeps
  // whole results exact.
  double opetus = Minuutit * t.N / t.D;
  double muu = Minuutit * m.N / m.D;

  if (k && k->HuomioiOppilasmaaraLaskennassa()) {
    const int32_t n = b->ManualOppCount(r, false, false);
    if (n > 0) {
      TMurtoLuku h = k->LahiopetusPerOv();
      if (!MurtoIsPositive(h)) h = FKoulu ? FKoulu->GetDefaultLaskennallinenPituus() : MurtoEmpty();
      // w = Minuutit / (h x 60) study weeks. No contact hours and no default
      // length make h zero: the per-student part then adds nothing rather
      // than dividing by zero.
      if (MurtoIsPositive(h) && Minuutit > 0) {
        // With 90 minutes, 38 contact hours, 19 students and 2 hours for each, the addition is 90
        // x 1 x 19 x 2 / (38 x 1) = 90 minutes.
        const Kerroin hk = arvo(h);
        const Kerroin opp = arvo(k->OpetustyoPerOppilas());
        const Kerroin oheis = arvo(k->OheistyoPerOppilas());
        // w x n x hours x 60 = Minuutit x hD x n x hoursN / (hN x hoursD).
        opetus += Minuutit * hk.D * n * opp.N / (hk.N * opp.D);
        muu += Minuutit * hk.D * n * oheis.N / (hk.N * oheis.D);
      }
    }
  }
  rivi->Yhteensa = opetus + muu;
  rivi->Opetus = opetus;
  rivi->MuuTyo = muu;
  rivi->TALaji = b->TALaji(r, true);
  return rivi.release();
}

// The row from the other version is freed here, and only the wanted amount is returned. An unknown
// mode gives 0.
double TOpettaja::LaskePalkinTyomaara(TPalkki* Palkki, double Minuutit, TTuntimaaraMoodi Moodi, bool Anonyymi) const {
  std::unique_ptr<TTuntimaaraRivi> rivi(LaskePalkinTyomaara(Palkki, Minuutit, Anonyymi));
  switch (Moodi) {
    case tmmKaikki: return rivi->Yhteensa;
    case tmmMuuTyo: return rivi->MuuTyo;
    case tmmOpetus: return rivi->Opetus;
    default: return 0;
  }
}

// The weakness is tested again even when the text is the same, because it also depends on the card
// number, which may have changed since.
void THuone::SetTunnistus(const QString& value) {
  if (value != FTunnistus) FTunnistus = value;
  TarkistaWeakTunnistus();
}

// Weak are identifiers that begin with H# or #3/, and those of at most 14 characters that lack the
// form with the room's own card number. With card 12, A101 is weak and H12#A101 is not. A weak
// identifier is left out when rooms are matched between schools.
bool THuone::TarkistaWeakTunnistus() {
  FWeakTunnistus = FTunnistus.startsWith(QLatin1String("H#")) || FTunnistus.startsWith(QLatin1String("#3/")) ||
                   (FTunnistus.size() <= 14 && !SelkarKorttiNroAndTunnus());
  return FWeakTunnistus;
}

bool THuone::SelkarKorttiNroAndTunnus() const { return VakriBaseHuoneNumeronLoppu(FTunnistus, FSelkarKorttiNro) >= 0; }

// The card number is part of the identifier only in the H form. Changing 12 to 15 then turns
// H12#A101 into H15#A101, while other identifiers stay as they are. The old number is needed for
// recognising the form, so the field is written last.
void THuone::ChangeSelkarKorttiNroAndTunnus(int32_t KNro) {
  const int loppu = VakriBaseHuoneNumeronLoppu(FTunnistus, FSelkarKorttiNro);
  if (loppu >= 0) {
    const QString uusi = QLatin1Char('H') + QString::number(KNro) + FTunnistus.mid(loppu);
    if (uusi != FTunnistus) {
      try {
        ChangeTunnistus(uusi);
      } catch (const Exception&) {
        // The card number is set even when the identifier could not change.
      }
    }
  }
  FSelkarKorttiNro = KNro;
}

TLuokka::TLuokka() : FTuntimaara(std::make_unique<TTuntimaarat>()) {}

TLuokka::~TLuokka() = default;

QString TLuokka::Caption() const {
  if (!FLyhenne.isEmpty()) return FLyhenne;
  if (!FSelite.isEmpty()) return FSelite;
  if (!FKouluNimi.isEmpty()) return FKouluNimi;
  return QStringLiteral("???");
}

QString TLuokka::LyhCaption() const { return Caption(); }

// Uses the same formats as TOppilas::LkLongCaption, and students sort beside their class only as
// long as the two agree. When nothing but the school name is left, its commas are removed.
QString TLuokka::LongCaption() const {
  QString t;
  switch (FKoulu ? FKoulu->LuokkaNimiFormat() : 1) {
    case 0: case 1: t = FLyhenne; break;
    case 2: t = (FLyhenne + QLatin1Char(' ') + FSelite).trimmed(); break;
    case 3: t = (FKouluNimi + QLatin1Char(' ') + FLyhenne).trimmed(); break;
    case 4: t = (FKouluNimi + QLatin1Char(' ') + FLyhenne + QLatin1Char(' ') + FSelite).trimmed(); break;
    default: break;
  }
  if (t.isEmpty()) t = FLyhenne;
  if (t.isEmpty()) t = FSelite;
  if (t.isEmpty()) t = QString(FKouluNimi).remove(QLatin1Char(','));
  if (t.isEmpty()) t = QStringLiteral("???");
  return t;
}

// A class is represented by its students, so a search for a class in another school finds those
// students. Weak identifiers are not left out here.
void TLuokka::FindTunnisteet(TResTunnisteet& Tunnisteet) const {
  Tunnisteet.clear();
  for (int i = 0; i < FOppResurssit->Count(); ++i)
    Tunnisteet.push_back(VakriOlioAs<TCustomResurssi>(FOppResurssit.get(), i)->Tunnistus());
}

// A number entered by hand replaces the count of students, and 0 means that none has been entered.
int32_t TLuokka::OppilasLkm() const { return FManualOppLkm != 0 ? FManualOppLkm : OppCount(false); }

// Groups that have a positive ArvKirjaKortti and this class among their named groups are announced
// as changed, so that they are saved again along with the class.
void TLuokka::AnnounceChangeLuokittaisetRyhmat() {
  if (!FKoulu) return;
  TSafeTList* ryhmat = FKoulu->Ryhmat();
  for (int i = 0; i < ryhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
    if (g->ArvKirjaKortti() > 0 && ListaSisaltaa(g->NimetytRyhmat(), this)) g->AnnounceChange();
  }
}

// ===========================================================================
// Lesson bars: what workload and types need of them
// ===========================================================================

// ===========================================================================
// TVakriKoulu: what these objects need of the school
// ===========================================================================

TMurtoLuku TVakriKoulu::OpetustyoViikotTaiOletus() const {
  return MurtoNumerator(FOpetustyoViikot) != 0 ? FOpetustyoViikot : MakeMurto(38, 1, false);
}

TJaksoJarj* TVakriKoulu::OletusJaksoJarj() const {
  if (FDefaultJaksoJarj) return FDefaultJaksoJarj;
  return FJaksoJarjestelmat->Count() > 0 ? VakriOlioAs<TJaksoJarj>(FJaksoJarjestelmat.get(), 0) : nullptr;
}

// The school's teaching weeks come first and then the length of the default period system. Without
// either the result is MurtoEmpty, which makes LaskePalkinTyomaara leave out the part counted by
// students.
TMurtoLuku TVakriKoulu::GetDefaultLaskennallinenPituus() {
  if (MurtoNumerator(FOpetustyoViikot) != 0) return FOpetustyoViikot;
  const TJaksoJarj* jj = OletusJaksoJarj();
  return jj ? jj->LaskennallinenPituus() : MurtoEmpty();
}

TMurtoLuku TVakriKoulu::GetDefaultJaksottamattaKerroin() {
  const TJaksoJarj* jj = OletusJaksoJarj();
  return jj ? jj->JaksottamattaKerroin() : MurtoOne();
}

int32_t TVakriKoulu::CompareString(const QString& A, const QString& B) const { return CompareTextFi(A, B); }

// Takes the item out and puts it back in the place of its present key. Unlike SortAgainIn it does
// not first test whether the place is already right, nor whether sorting is deferred. An item that
// is not in the list is not added.
void TVakriKoulu::ResortItem(TSafeTList* List, TVakriBaseClass* Item) {
  if (!List) return;
  const int vanha = List->IndexOf(VakriItem(Item));
  if (vanha < 0) return;
  List->Delete(vanha);
  if (List->SortAdd(VakriItem(Item)) != vanha) AnnounceChange();
}

// Gives the placed bars of the period the dates that fall on their weekday: in a period of three
// full weeks a bar on Monday gets three dates. The weekday and the time stay as they were, and
// bars that are not placed are passed by.
void TVakriKoulu::UudelleenSijoitaJaksonPalkit(TJakso* Jak) {
  if (!Jak) return;
  for (int i = 0; i < FPalkit->Count(); ++i) {
    auto* p = VakriOlioAs<TPalkki>(FPalkit.get(), i);
    if (p->Jakso() != Jak || !p->IsSijoitus()) continue;
    TPvmArray paivat;
    PvmArrayFilterWeekday(Jak->Paivat(), paivat, p->Paiva());
    p->Paivat = paivat;
    p->AnnounceChange();
  }
}
