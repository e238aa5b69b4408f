// The base of every timetabling object: colour pairs, change and delete
// announcements, re-sorting in the school's lists, and the index helpers
// of objects and lists.
#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "Utils/Locale.h"
#include "Utils/crcCounter.h"
#include "vakri/model/VakriBase.h"
#include "vakri/model/VakriBaseListaApu.h"
#include "vakri/model/VakriIdxLista.h"
#include "vakri/model/VakriViite.h"

// ===========================================================================
// TVakriColors
// ===========================================================================

void TVakriColors::SetColor(TVariList& Lista, int32_t Vari1, int32_t Vari2) {
  // One positive colour is enough to keep the pair. For example (5, 0) is stored as {5, 0}, and
  // GetColor then gives 5 for slot 0 and the default for slot 1. With neither positive the list is
  // emptied, which IsDefined reads as no colours.
  if (Vari1 <= 0 && Vari2 <= 0)
    Lista.clear();
  else
    Lista = {Vari1, Vari2};
}

int32_t TVakriColors::GetColor(const TVariList& Lista, int Idx, int32_t Default) {
  // IsDefined comes first because it guarantees two elements, which makes the indexing after it
  // valid. An Idx other than 0 or 1 gives the default.
  if (IsDefined(Lista) && (Idx == 0 || Idx == 1) && Lista[static_cast<size_t>(Idx)] > 0)
    return Lista[static_cast<size_t>(Idx)];
  return Default;
}

bool TVakriColors::IsDefined(const TVariList& Lista) { return Lista.size() >= 2 && (Lista[0] > 0 || Lista[1] > 0); }

// ===========================================================================
// TVakriBaseClass
// ===========================================================================

TVakriBaseClass::TVakriBaseClass() = default;

// Each Poistuu call has to take its hold off FViitteet, since the loop runs until that pointer is
// null.
TVakriBaseClass::~TVakriBaseClass() {
  while (FViitteet) FViitteet->Poistuu();
}

void TVakriBaseClass::SetDeleted(TVakriDeteteStatus value) {
  // A live object takes any value, while a deleted one takes only another non-live value. Setting
  // dsAktiivinen on a deleted object is ignored silently.
  if (FDeleted == dsAktiivinen || value != dsAktiivinen) FDeleted = value;
}

void TVakriBaseClass::SetAnnounceChangeStatus(TVakriAnnounceStatus value) {
  // Only the step from asMajor to asMinor is refused. asDefault is let through from any state, and
  // that is how a pending status is cleared.
  if (value == asMinor && FAnnounceChangeStatus == asMajor) return;
  FAnnounceChangeStatus = value;
}

uint8_t TVakriBaseClass::GetPiilotaHoplossaMode() const { return FPiilotaHoplossaMode; }

QString TVakriBaseClass::Caption() const { return QStringLiteral("<!>"); }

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

// An object outside a school has nobody to tell. The change list is filled only when a save
// handler is set, but the list caches are cleared in either case, since they may rest on the old
// values.
void TVakriBaseClass::AnnounceChange() {
  if (!FKoulu) return;
  if (FKoulu->OnVakriSaveClass) FKoulu->AddToChangeList(this);
  FKoulu->ListCaches()->Clear();
}

void TVakriBaseClass::Vapauta() { AnnounceDelete(); }

void TVakriBaseClass::FindTunnisteet(TResTunnisteet& Tunnisteet) const { Tunnisteet.clear(); }

void TVakriBaseClass::UpdateSortedLists() {}

// Without a school or a save handler this does nothing, and the object stays on its lists.
// Otherwise the status is set before the announcement, so the change goes out with the object
// already marked deleted. The object is not freed here.
void TVakriBaseClass::AnnounceDelete() {
  if (!FKoulu || !FKoulu->OnVakriSaveClass) return;
  FDeleted = dsPoistettu;
  FKoulu->PoistaListoilta(this);
  AnnounceChange();
}

void TVakriBaseClass::SortIndexes() {
  if (FKoulu) SortAgainIn(FKoulu->Oliot(), this);
}

// The object this is called on makes the announcement; Item is only the one being moved, and the
// two may differ. Nothing is done while the list has its sorting deferred.
void TVakriBaseClass::SortAgainIn(TSafeTList* List, TVakriBaseClass* Item) {
  if (!List || List->SortDeferred()) return;
  // The usual case: the item is still in its place, which a binary search
  // finds without walking the list.
  if (const TSafeTListSortCompare& vrt = List->OnSortCompare()) {
    // Looks for the first place whose item does not sort before Item. In a list A, C, E with Item
    // at C, the search goes to C, then A, and stops at place 1.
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
    // Item's changed value may have left the list out of order, which can mislead the search. So
    // the place counts only if it holds this very pointer and both neighbours agree with it. An
    // item standing second among equals also fails the test and takes the slower way below.
    if (alku < List->Count() && List->Items(alku) == item && (alku == 0 || vrt(List->Items(alku - 1), item) <= 0) &&
        (alku + 1 == List->Count() || vrt(item, List->Items(alku + 1)) <= 0))
      return;
  }
  const int vanha = List->IndexOf(VakriItem(Item));
  // An item that is not on the list is not added to it.
  if (vanha < 0) return;
  List->Delete(vanha);
  const int uusi = List->SortAdd(VakriItem(Item));
  // Announced only if the index changed. If A in the list A, C, E becomes D, it leaves place 0 and
  // returns to place 1, which counts; an item put back where it was does not.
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
  // The set is only looked up while walking List, so members of Items that are not on List drop
  // out by themselves.
  for (int i = 0; i < Items->Count(); ++i) siirrettavat.insert(Items->Items(i));
  std::vector<void*> vanhat;
  vanhat.reserve(static_cast<size_t>(List->Count()));
  for (int i = 0; i < List->Count(); ++i) vanhat.push_back(List->Items(i));
  // The list is split in two with the old order kept: muut stay, omat are moved. The merge below
  // needs muut to be in order already, so every item whose sort value has changed must be among
  // Items.
  std::vector<void*> muut;
  std::vector<void*> omat;
  muut.reserve(vanhat.size());
  for (void* o : vanhat) (siirrettavat.count(o) ? omat : muut).push_back(o);
  if (omat.empty()) return;
  auto ennen = [&vrt](void* a, void* b) { return vrt(a, b) < 0; };
  std::stable_sort(omat.begin(), omat.end(), ennen);
  std::vector<void*> uudet;
  uudet.reserve(vanhat.size());
  // In small: with 1, 4, 6, 9 where the 1 has become 7, muut is 4, 6, 9 and omat is 7, giving 4,
  // 6, 7, 9. On a tie, merge takes from muut first, so a moved item lands after its unmoved
  // equals.
  std::merge(muut.begin(), muut.end(), omat.begin(), omat.end(), std::back_inserter(uudet), ennen);
  if (uudet == vanhat) return;
  // Both halves together hold exactly the old items, so the count is unchanged and the places can
  // be overwritten one by one. One announcement covers the whole move.
  for (int i = 0; i < List->Count(); ++i) List->SetItems(i, uudet[static_cast<size_t>(i)]);
  AnnounceChange();
}

bool TVakriBaseClass::Piilotettu(TVakriUserContext Context) const {
  // Mode 1 hides from both contexts. Any other mode than 0, such as 2, hides from thHoploOpp but
  // leaves the object visible to thHoploOpe.
  switch (Context) {
    case thHoploOpp: return PiilotaHoplossaMode() != 0;
    case thHoploOpe: return PiilotaHoplossaMode() == 1;
    default: return false;
  }
}

// Takes one part of a split text into a field. A missing list or an index out of range empties the
// field, unless VainTyhjaan is set and the field already has text, which is then kept.
void TVakriBaseClass::AsetaOsa(QString& Kentta, const TStrings* Osat, int Idx, bool VainTyhjaan) {
  if (VainTyhjaan && !Kentta.isEmpty()) return;
  Kentta = (Osat && Idx >= 0 && Idx < Osat->Count()) ? Osat->Get(Idx) : QString();
}

void TVakriBaseClass::LiitaKouluun(TVakriKoulu* Koulu) {
  FKoulu = Koulu;
  FIdx = 0;
  FAnnounceChangeStatus = asDefault;
}

// ===========================================================================
// Index functions
// ===========================================================================

uint32_t OlioIdx(const TVakriBaseClass* Olio) { return Olio ? Olio->Idx() : 0; }

QString OlioIdxStr(const TVakriBaseClass* Olio) { return QString::number(OlioIdx(Olio)); }

// A null object gives an empty buffer here, while OlioIdx gives 0. OlioListaIdxBuf therefore
// writes four zero bytes for a null item, but OlioListaCrc adds no bytes for it.
QByteArray OlioIdxBuf(const TVakriBaseClass* Olio) { return Olio ? CardinalToRaw(Olio->Idx()) : QByteArray(); }

QByteArray OlioListaIdxBuf(const TSafeTList* Lista) {
  QByteArray b;
  if (!Lista) return b;
  b.reserve(Lista->Count() * 4);
  for (int i = 0; i < Lista->Count(); ++i) b += CardinalToRaw(OlioIdx(O(Lista->Items(i))));
  return b;
}

// One number per item in list order, with 0 for a null item, so positions match those of the list.
TCardinalArray OlioListaIdxArray(const TSafeTList* Lista) {
  TCardinalArray a;
  if (!Lista) return a;
  a.reserve(static_cast<size_t>(Lista->Count()));
  for (int i = 0; i < Lista->Count(); ++i) a.push_back(OlioIdx(O(Lista->Items(i))));
  return a;
}

// The list is cleared even when there is no school. Indexes that find no object are skipped, so
// the result can be shorter than Idx and positions need not match.
void OliotIndekseista(const TVakriKoulu* Koulu, const TCardinalArray& Idx, TSafeTList& Lista) {
  Lista.Clear();
  if (!Koulu) return;
  for (uint32_t i : Idx)
    if (TVakriBaseClass* o = Koulu->FindOlio(i, 0)) Lista.Add(VakriItem(o));
}

// Counts over the indexes only, so a change inside an object on the list does not show in the
// result. A null list gives 0.
uint32_t OlioListaCrc(const TSafeTList* Lista) {
  if (!Lista) return 0;
  TCrcCounter crc;
  for (int i = 0; i < Lista->Count(); ++i) crc.Add(OlioIdxBuf(O(Lista->Items(i))));
  return crc.CountCRC();
}

// Types without a list of their own, such as RyhmaListaton, give nullptr. CreateResurssi uses the
// result unchecked for the five resource types, so those cases must stay.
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
  // The first row with the type decides, and a type that is not in the table gives an empty text.
  // The built-in texts go through fromUtf8 because some of them, such as Henkilö, contain letters
  // outside ASCII.
  for (const Nimi& n : nimet)
    if (n.Tyyppi == Tyyppi)
      return Monikko ? LocText(n.Mon, QString::fromUtf8(n.MonText)) : LocText(n.Yks, QString::fromUtf8(n.YksText));
  return QString();
}

QString OlionTyyppiCaption(const TVakriBaseClass* Olio, bool Monikko) {
  return Olio ? OlioTyyppiCaption(Olio->Tyyppi(), Monikko) : QString();
}
