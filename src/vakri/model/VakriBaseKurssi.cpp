// Courses: captions by the naming format, selections, defaults that groups
// and bars inherit, and groups made for a course in bulk.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Utils/Collation.h"
#include "Utils/SafeStringList.h"
#include "Utils/utils.h"
#include "platform/Interaction.h"
#include "vakri/model/VakriBase.h"

namespace {

TVakriBaseClass* KurssiO(void* Item) { return VakriOlio(Item); }

// Shared by the list-building methods below. With a sort comparison set, SortAddUnique settles
// both position and duplicates; without one, the item is appended unless that same object is
// already there. The result tells whether the item was added.
bool KurssiLisaaJarjestyksessa(TSafeTList* Lista, TVakriBaseClass* Olio) {
  if (Lista->OnSortCompare()) return Lista->SortAddUnique(VakriItem(Olio)) >= 0;
  if (Lista->IndexOf(VakriItem(Olio)) >= 0) return false;
  Lista->Add(VakriItem(Olio));
  return true;
}

// Sort and search comparisons are set as a pair, so look-ups follow the order the list is kept in.
// Without a school the list is left as it was, and adds then depend on whatever comparison it
// already has.
void KurssiVertailutResursseille(TSafeTList* Lista, TVakriKoulu* Koulu) {
  if (!Koulu) return;
  Lista->SetOnSortCompare(Koulu->SortCompare(&TVakriKoulu::CompareResurssiTyyppiCaption));
  Lista->SetOnSearchCompare(Koulu->SearchCompare(&TVakriKoulu::CompareFindResurssiTyyppiCaption));
}

// Classes by type code, then lower-cased caption, then index.
int32_t KurssiLuokkaVertailu(void* a, void* b) {
  const TVakriBaseClass* x = VakriOlio(a);
  const TVakriBaseClass* y = VakriOlio(b);
  if (const int32_t r = x->Tyyppi() - y->Tyyppi()) return r;
  if (const int32_t r = CompareStrOrdinal(LowerStr(x->Caption()), LowerStr(y->Caption()))) return r;
  // The index breaks ties, so two classes of the same type and caption both stay in a unique list.
  // It is compared rather than subtracted, which leaves no difference to overflow.
  return x->Idx() == y->Idx() ? 0 : (x->Idx() < y->Idx() ? -1 : 1);
}

// Adds students to a list kept by type and caption: an empty list takes the
// batch sorted once, with the list's own order (type, lower-cased caption
// and identifier; equal keys kept once).
void KurssiLisaaOppilaat(TSafeTList* Lista, const std::vector<TResurssi*>& Oppilaat) {
  // Appending a sorted batch keeps the order only when the list starts empty. A list that already
  // has items, or has no comparison, takes the students one at a time.
  if (Lista->Count() > 0 || !Lista->OnSortCompare()) {
    for (TResurssi* r : Oppilaat) KurssiLisaaJarjestyksessa(Lista, r);
    return;
  }
  std::vector<std::pair<QString, TResurssi*>> avaimet;
  avaimet.reserve(Oppilaat.size());
  // The key is built once per student, so the sort doesn't lower-case captions again at each
  // comparison.
  for (TResurssi* r : Oppilaat) avaimet.emplace_back(LowerStr(r->Caption()) + r->Tunnistus(), r);
  std::stable_sort(avaimet.begin(), avaimet.end(), [](const auto& a, const auto& b) {
    if (a.second->Tyyppi() != b.second->Tyyppi()) return a.second->Tyyppi() < b.second->Tyyppi();
    return CompareStrOrdinal(a.first, b.first) < 0;
  });
  Lista->SetCapacity(static_cast<int>(avaimet.size()));
  for (size_t i = 0; i < avaimet.size(); ++i) {
    // After the sort, equal keys of one type lie side by side, so a look at the previous entry
    // finds every repeat. The sort is stable, so the student kept is the one that came first in
    // the batch.
    if (i > 0 && avaimet[i].second->Tyyppi() == avaimet[i - 1].second->Tyyppi() &&
        CompareStrOrdinal(avaimet[i].first, avaimet[i - 1].first) == 0)
      continue;
    Lista->Add(VakriItem(avaimet[i].second));
  }
}

QString KurssiTunnusNumerolla(uint8_t Numerointi, int n) {
  switch (Numerointi) {
    case 1:
    case 2: {
      // The letter cycles through 26 and a number counts the full rounds: 1 gives A, 26 gives Z,
      // 27 gives A1 and 53 gives A2. Format 2 does the same in lower case.
      QString s(QChar((Numerointi == 1 ? 'A' : 'a') + (n - 1) % 26));
      if ((n - 1) / 26 > 0) s += QString::number((n - 1) / 26);
      return s;
    }
    case 3:
      // Pads to at least two digits: 7 becomes 07, while 123 stays 123.
      return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    case 4:
      // A fixed marker text that doesn't depend on n, so groups numbered this way all get the same
      // one here.
      return QStringLiteral("#CLASSNAME");
    default:
      return QString::number(n);
  }
}

}  // namespace

TKurssi::TKurssi()
    : FRyhmat(std::make_unique<TSafeTList>()),
      FValinnat(std::make_unique<TSafeTList>()),
      FResurssit(std::make_unique<TSafeTList>()) {
  FVvt = MurtoZero();
  FArviointiVali = MurtoZero();
  FLahiopetus = MurtoZero();
}

TKurssi::~TKurssi() = default;

// Needs FKoulu to be set first: the helper returns early on a null school and both lists stay as
// they were.
void TKurssi::AsetaVertailut() {
  KurssiVertailutResursseille(FValinnat.get(), FKoulu);
  KurssiVertailutResursseille(FResurssit.get(), FKoulu);
}

// ===========================================================================
// Captions and the change key
// ===========================================================================

QString TKurssi::NimiOsat(bool Lyhyt) const {
  // A course without a school is named by format 0, which is the abbreviation alone.
  const uint8_t f = FKoulu ? FKoulu->GetRyhmaNimiFormat() : 0;
  QStringList osat;
  switch (f) {
    case 0:
    case 1:
      osat = {FLyhenne};
      break;
    case 2:
      osat = Lyhyt ? QStringList{FLyhenne} : QStringList{FNimi};
      break;
    case 3:
      osat = {FKurssiKoodi};
      break;
    case 4:
      osat = Lyhyt ? QStringList{FLyhenne} : QStringList{FLyhenne, FNimi};
      break;
    case 5:
      osat = Lyhyt ? QStringList{FKurssiKoodi} : QStringList{FKurssiKoodi, FNimi};
      break;
    case 6:
      osat = {FKurssiKoodi, FLyhenne};
      break;
    case 7:
      osat = Lyhyt ? QStringList{FKurssiKoodi, FLyhenne} : QStringList{FKurssiKoodi, FLyhenne, FNimi};
      break;
    case 8:
      osat = Lyhyt ? QStringList{FLyhenne} : QStringList{FNimi, FLyhenne};
      break;
    case 9:
      osat = Lyhyt ? QStringList{FKurssiKoodi} : QStringList{FNimi, FKurssiKoodi};
      break;
    // An unknown format leaves the parts empty. Caption and LyhCaption then fall back to the
    // single fields.
    default:
      break;
  }
  // Trimming removes the separator left by an empty part at either end: format 4 with abbreviation
  // MA1 and no name gives "MA1" without a trailing space.
  return osat.join(QLatin1Char(' ')).trimmed();
}

// The fallbacks matter when the format picks only empty fields. Format 3 with no course code, for
// example, shows the abbreviation, then the name if that is empty too.
QString TKurssi::Caption() const {
  QString s = NimiOsat(false);
  if (s.isEmpty()) s = FLyhenne;
  if (s.isEmpty()) s = FKurssiKoodi;
  if (s.isEmpty()) s = FNimi;
  return s;
}

QString TKurssi::LyhCaption() const {
  QString s = NimiOsat(true);
  if (s.isEmpty()) s = FLyhenne;
  if (s.isEmpty()) s = FKurssiKoodi;
  if (s.isEmpty()) s = FNimi;
  return s;
}

// Builds on the short form because no short format includes FNimi, so the name appended here is
// never repeated.
QString TKurssi::LongCaption() const {
  QString s = NimiOsat(true);
  if (!FNimi.isEmpty()) s += QLatin1Char(' ') + FNimi;
  if (!FLkAste.isEmpty()) s += QStringLiteral(" lkaste: ") + FLkAste;
  return s;
}

QByteArray TKurssi::CrcBuf() const {
  QByteArray b;
  // One byte for the type, four each for the index and the change count, and four per group: three
  // groups reserve 21 bytes.
  b.reserve(9 + FRyhmat->Count() * 4);
  b.append(static_cast<char>(FTyyppi));
  b += CardinalToRaw(FIdx);
  b += CardinalToRaw(FChangeCount);
  // Groups go in by list order, so adding, removing or reordering them changes the buffer even
  // when the course's own change count stays the same.
  for (int i = 0; i < FRyhmat->Count(); ++i) b += OlioIdxBuf(KurssiO(FRyhmat->Items(i)));
  return b;
}

void TKurssi::ClearTempJaksot() {
  for (int i = 0; i < FRyhmat->Count(); ++i) VakriOlioAs<TRyhma>(FRyhmat.get(), i)->ClearTempJaksot();
}

// Each call walks all the groups to drop their temporary periods before the base class handles the
// change. Methods that alter several things therefore call it once, after the last of them.
void TKurssi::AnnounceChange() {
  ClearTempJaksot();
  TVakriBaseClass::AnnounceChange();
}

void TKurssi::UpdateSortedLists() {
  if (FKoulu) FKoulu->SortAgainIn(FKoulu->Kurssit(), this);
}

void TKurssi::SetVarit(int32_t Vari1, int32_t Vari2) {
  FVarit.clear();
  TVakriColors::SetColor(FVarit, Vari1, Vari2);
}

// ===========================================================================
// Groups and selections
// ===========================================================================

void TKurssi::AddRyhma(TRyhma* Ryhma) {
  // Thrown before the list is touched, so a repeated add leaves the course as it was. Adding a
  // group doesn't announce a change; DelRyhma does.
  if (FRyhmat->IndexOf(VakriItem(Ryhma)) >= 0) throw TVakriKantaVirhe(QStringLiteral("Ryhmä jo kurssin listalla"));
  FRyhmat->Add(VakriItem(Ryhma));
}

void TKurssi::DelRyhma(TRyhma* Ryhma) {
  if (FRyhmat->Remove(VakriItem(Ryhma)) >= 0) {
    AnnounceChange();
    return;
  }
  // The group wasn't on this course: nothing is changed or announced, and the caller gets only the
  // beeps, no return value.
  for (int i = 0; i < 3; ++i) Beep();
}

// The change is announced even when Res is null or already selected; the return value alone tells
// whether the list grew. DelOppValinta announces only a real removal.
bool TKurssi::AddOppValinta(TResurssi* Res) {
  const bool lisatty = Res && KurssiLisaaJarjestyksessa(FValinnat.get(), Res);
  AnnounceChange();
  return lisatty;
}

bool TKurssi::DelOppValinta(TResurssi* Res) {
  if (FValinnat->Remove(VakriItem(Res)) < 0) return false;
  AnnounceChange();
  return true;
}

void TKurssi::SiirraValinnatKurssiin(TRyhma* LahdeRyhma) {
  if (!LahdeRyhma) return;
  TSafeTList siirrettavat;
  if (LahdeRyhma->NimetytRyhmat()->Count() == 0) {
    // The students are copied out before the source list is cleared, since that list is the only
    // place this branch reads them from.
    siirrettavat.CopyFrom(*LahdeRyhma->OppResurssit());
    LahdeRyhma->OppResurssit()->Clear();
  } else {
    // A group made of named groups takes its students from those groups' own lists. These are only
    // read; the source group merely stops naming them, and that has to wait until the loop has
    // gone through the names.
    for (int i = 0; i < LahdeRyhma->NimetytRyhmat()->Count(); ++i) {
      TSafeTList* omat = VakriOlioAs<TRyhma>(LahdeRyhma->NimetytRyhmat(), i)->OppResurssit();
      for (int j = 0; j < omat->Count(); ++j) siirrettavat.Add(omat->Items(j));
    }
    LahdeRyhma->ClearNimetytRyhmat();
  }
  // Students already selected on the course, or met in two named groups, are added once.
  for (int i = 0; i < siirrettavat.Count(); ++i) KurssiLisaaJarjestyksessa(FValinnat.get(), KurssiO(siirrettavat.Items(i)));
  LahdeRyhma->AnnounceChange();
  AnnounceChange();
}

// The caller owns the returned list. A student who is both selected and in a group is offered
// twice but kept once, which is how this differs from GetOppilaatCount.
TSafeTList* TKurssi::GetOppilaat(const TKurssiValinnatMode& Mode) const {
  auto* l = new TSafeTList();
  if (FKoulu) l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareIdx));
  if (Mode.Contains(vmKurssiValinnat))
    for (int i = 0; i < FValinnat->Count(); ++i) KurssiLisaaJarjestyksessa(l, KurssiO(FValinnat->Items(i)));
  if (Mode.Contains(vmRyhmaValinnat))
    for (int i = 0; i < FRyhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
      const int32_t n = g->OppCount(false);
      for (int j = 0; j < n; ++j)
        if (TOppilas* o = g->GetOppilas(j)) KurssiLisaaJarjestyksessa(l, o);
    }
  return l;
}

// A plain sum without looking for repeats: one student who is selected and also sits in a group
// counts as 2, while GetOppilaat lists one. It builds no list, which suits the tests for zero in
// CreateRyhma.
int32_t TKurssi::GetOppilaatCount(const TKurssiValinnatMode& Mode) const {
  int32_t n = 0;
  if (Mode.Contains(vmKurssiValinnat)) n += FValinnat->Count();
  if (Mode.Contains(vmRyhmaValinnat))
    for (int i = 0; i < FRyhmat->Count(); ++i) n += VakriOlioAs<TRyhma>(FRyhmat.get(), i)->OppCount(false);
  return n;
}

TRyhma* TKurssi::OppilaanRyhma(const TResurssi* Opp) const {
  if (!Opp) return nullptr;
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    // A student belongs to a group either through the main group it names or by being listed in
    // it. When several groups match, the first in course order is returned.
    if ((Opp->MainRyhma() && g->NimettyRyhmaExists(Opp->MainRyhma())) || g->OppilasExists(Opp)) return g;
  }
  return nullptr;
}

// ===========================================================================
// Classes
// ===========================================================================

TSafeTList* TKurssi::LkList() const {
  auto* l = new TSafeTList();
  if (FKoulu) l->SetOnSortCompare(FKoulu->SortCompare(&TVakriKoulu::CompareCaptionIdx));
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    for (int j = 0; j < g->NimetytRyhmat()->Count(); ++j) {
      TVakriBaseClass* n = KurssiO(g->NimetytRyhmat()->Items(j));
      // Named groups need not be classes; the cast lets only classes through.
      if (dynamic_cast<TLuokka*>(n)) KurssiLisaaJarjestyksessa(l, n);
    }
    const int32_t lkm = g->OppCount(false);
    for (int j = 0; j < lkm; ++j) {
      const TOppilas* o = g->GetOppilas(j);
      if (o && o->MainRyhma()) KurssiLisaaJarjestyksessa(l, o->MainRyhma());
    }
  }
  return l;
}

QString TKurssi::LkCaption() const {
  std::unique_ptr<TSafeTList> l(LkList());
  return ListaCaption(l.get(), QStringLiteral("/"), 0);
}

QString TKurssi::JaksojenNimet() const {
  TSafeTList l;
  if (FKoulu) l.SetOnSortCompare([k = FKoulu](void* a, void* b) { return k->SortCompareJaksonAlkupvm(a, b); });
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    const TSafeTList* jaksot = VakriOlioAs<TRyhma>(FRyhmat.get(), i)->RyhmanJaksot(rjmKaikki);
    // Groups can share a period, so each is looked up by identity first; SortAdd is used here
    // rather than the unique add, and the check is what keeps a shared period from being named
    // twice.
    for (int j = 0; j < jaksot->Count(); ++j)
      if (l.IndexOf(jaksot->Items(j)) < 0) {
        if (FKoulu)
          l.SortAdd(jaksot->Items(j));
        else
          l.Add(jaksot->Items(j));
      }
  }
  return JaksoListaCaption(&l);
}

TSafeTList* TKurssi::LkListKurssiValinnat() const {
  auto* l = new TSafeTList();
  // Classes are groups: ordered by type and caption like resources, by their
  // own fields.
  l->SetOnSortCompare(KurssiLuokkaVertailu);
  // Students without a main group are passed over, and 25 students of one class give a single
  // entry.
  for (int i = 0; i < FValinnat->Count(); ++i)
    if (TRyhma* m = VakriOlioAs<TResurssi>(FValinnat.get(), i)->MainRyhma()) KurssiLisaaJarjestyksessa(l, m);
  return l;
}

// The caller owns the returned list, which follows the course's group order. Each group's class
// list is a temporary, freed before the next group is read.
TSafeTList* TKurssi::LuokanRyhmat(const TLuokka* Luokka) const {
  auto* l = new TSafeTList();
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    std::unique_ptr<TSafeTList> lk(g->LkList());
    if (lk->IndexOf(const_cast<TLuokka*>(Luokka)) >= 0) l->Add(VakriItem(g));
  }
  return l;
}

// ===========================================================================
// Course numbers and assessment
// ===========================================================================

QString TKurssi::GetKurssiNumerotStr(bool OnlyOne) const {
  QString s;
  for (size_t i = 0; i < FKurssiNumerot.size(); ++i) {
    if (i > 0) s += QLatin1Char(',');
    s += QString::number(FKurssiNumerot[i]);
    if (OnlyOne) break;
  }
  return s;
}

// Entries that aren't positive whole numbers are dropped silently: "1, 2,x,0,5" gives 1, 2 and 5.
// False means the stored numbers were left alone, either because they are equal or because
// CheckLkm refused them. The change isn't announced here.
bool TKurssi::SetKurssiNumerotStr(const QString& NumStr, bool CheckLkm) {
  TIntegerArray uudet;
  const QStringList osat = NumStr.split(QLatin1Char(','));
  for (int i = 0; i < osat.size(); ++i) {
    if (i == osat.size() - 1 && osat[i].isEmpty()) break;
    bool ok = false;
    const int v = osat[i].trimmed().toInt(&ok);
    if (ok && v > 0) uudet.push_back(v);
  }
  if (uudet == FKurssiNumerot) return false;
  // With CheckLkm the numbers may be replaced or extended but not reduced: 1,2,3 can become 4,5,6
  // but not 1,2.
  if (CheckLkm && uudet.size() < FKurssiNumerot.size()) return false;
  FKurssiNumerot = uudet;
  return true;
}

// A stored factor other than zero wins. Otherwise it is one less than the count of course numbers:
// three numbers give 2, while one or none gives 0.
int32_t TKurssi::ArviointiKertoja() const {
  if (FArviointiKertoja != 0) return FArviointiKertoja;
  const int32_t n = static_cast<int32_t>(FKurssiNumerot.size()) - 1;
  return n > 0 ? n : 0;
}

// ===========================================================================
// Contact teaching, work-time type, default resources
// ===========================================================================

TMurtoLuku TKurssi::Lahiopetus() const {
  if (MurtoIsNonZero(FLahiopetus)) return FLahiopetus;
  if (FKurssiTyyppi && MurtoIsPositive(FKurssiTyyppi->LahiopetusPerOv()))
    return MurtoMul(FVvt, FKurssiTyyppi->LahiopetusPerOv());
  return MurtoZero();
}

bool TKurssi::LahiopetusKaytossa() const { return MurtoIsNonZero(Lahiopetus()); }

QString TKurssi::TALaji() const {
  // A placement type left out of the work time ends the search with a marker, which callers can
  // tell from an empty type. Otherwise the first non-empty value is taken from the placement type,
  // then the course type, then the school.
  if (FSijoitusTyyppi && !FSijoitusTyyppi->LasketaanTyomaariin()) return QStringLiteral("#TALAJI_EMPTY#");
  if (FSijoitusTyyppi && !FSijoitusTyyppi->TALaji().isEmpty()) return FSijoitusTyyppi->TALaji();
  if (FKurssiTyyppi && !FKurssiTyyppi->TALaji().isEmpty()) return FKurssiTyyppi->TALaji();
  return FKoulu ? FKoulu->TALaji() : QString();
}

// The caller owns the returned list. It holds the course's own defaults and, where the school has
// the feature on, rooms and other resources taken from the course's teachers.
TSafeTList* TKurssi::KurssinDefaultResurssit(int32_t Tyyppi) const {
  auto* l = new TSafeTList();
  KurssiVertailutResursseille(l, FKoulu);
  for (int i = 0; i < FResurssit->Count(); ++i) {
    TVakriBaseClass* r = KurssiO(FResurssit->Items(i));
    if (Tyyppi == 0 || r->Tyyppi() == Tyyppi) KurssiLisaaJarjestyksessa(l, r);
  }
  if (!FKoulu) return l;
  // Teachers' rooms only fill a gap: one room set on the course itself shuts them all out. The
  // same rule holds for other resources below, judged separately.
  const bool huoneet = (Tyyppi == 0 || Tyyppi == vakrityyppi::Huone) &&
                       FKoulu->IsKurssinResurssitOpettajaltaToimintoKaytossa(vakrityyppi::Huone) &&
                       DefaultResurssitCount(vakrityyppi::Huone) == 0;
  const bool muut = (Tyyppi == 0 || Tyyppi == vakrityyppi::MuuResurssi) &&
                    FKoulu->IsKurssinResurssitOpettajaltaToimintoKaytossa(vakrityyppi::MuuResurssi) &&
                    DefaultResurssitCount(vakrityyppi::MuuResurssi) == 0;
  if (!huoneet && !muut) return l;
  for (int i = 0; i < FResurssit->Count(); ++i) {
    // Teachers are read from FResurssit and not from the result, because a request for rooms alone
    // has already filtered the teachers out of it.
    auto* ope = dynamic_cast<TOpettaja*>(KurssiO(FResurssit->Items(i)));
    if (!ope) continue;
    if (huoneet && ope->Huone()) KurssiLisaaJarjestyksessa(l, ope->Huone());
    if (muut)
      for (int j = 0; j < ope->MuutResurssit()->Count(); ++j)
        KurssiLisaaJarjestyksessa(l, KurssiO(ope->MuutResurssit()->Items(j)));
  }
  return l;
}

int32_t TKurssi::KurssinDefaultResurssitCount(int32_t Tyyppi) const {
  std::unique_ptr<TSafeTList> l(KurssinDefaultResurssit(Tyyppi));
  return l->Count();
}

QString TKurssi::KurssinDefaultResurssitCaption(int32_t Tyyppi) const {
  std::unique_ptr<TSafeTList> l(KurssinDefaultResurssit(Tyyppi));
  return ListaLyhCaption(l.get(), QStringLiteral("/"), 0);
}

// Counts only what is set on the course itself, unlike KurssinDefaultResurssitCount, which
// includes what comes from teachers. KurssinDefaultResurssit relies on that to decide whether to
// inherit. Type 0 is not a wildcard here.
int32_t TKurssi::DefaultResurssitCount(int32_t Tyyppi) const {
  int32_t n = 0;
  for (int i = 0; i < FResurssit->Count(); ++i)
    if (KurssiO(FResurssit->Items(i))->Tyyppi() == Tyyppi) ++n;
  return n;
}

QString TKurssi::DefaultResurssiTunnistus(int32_t Tyyppi) const {
  for (int i = 0; i < FResurssit->Count(); ++i) {
    TVakriBaseClass* r = KurssiO(FResurssit->Items(i));
    if (r->Tyyppi() == Tyyppi) return static_cast<TCustomResurssi*>(r)->Tunnistus();
  }
  return QString();
}

bool TKurssi::ChangeDefaultResurssit(const QByteArray& ResurssitBuffer, int32_t Tyyppi) {
  // The old effective defaults must be captured before the import overwrites FResurssit; they are
  // what shows which bars still follow the course.
  std::unique_ptr<TSafeTList> vanhat(KurssinDefaultResurssit(0));
  if (FKoulu) FKoulu->ImportFromString(FResurssit.get(), ResurssitBuffer, Tyyppi);
  std::unique_ptr<TSafeTList> uudet(KurssinDefaultResurssit(0));
  const QByteArray uusiBuf = OlioListaIdxBuf(uudet.get());
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    TSafeTList* palkit = VakriOlioAs<TRyhma>(FRyhmat.get(), i)->Palkit();
    for (int j = 0; j < palkit->Count(); ++j) {
      auto* p = VakriOlioAs<TPalkki>(palkit, j);
      const bool tyhja = p->Tyyppi() == vakrityyppi::Palkki && p->MuutResurssit()->Count() == 0;
      // A bar is updated if it is an empty ordinary bar or still holds exactly the old defaults.
      // When teacher A and room 1 change to B and room 1, a bar with A and room 1 follows, while
      // one with A and room 2 keeps its own choice.
      if (tyhja || p->MuutResurssit()->SameList(*vanhat)) {
        // The buffer holds the whole effective list, inherited resources included, so 0 is passed
        // instead of the single type that was edited.
        if (FKoulu) FKoulu->ImportFromString(p->MuutResurssit(), uusiBuf, 0);
        p->AnnounceChange();
      }
    }
  }
  AnnounceChange();
  return true;
}

// ===========================================================================
// Bulk operations
// ===========================================================================

TRyhma* TKurssi::CreateRyhma(const QString& Optiot) {
  if (!FKoulu) return nullptr;
  TSafeTList tulos;
  auto uusi = [this]() { return FKoulu->CreateRyhma(vakrityyppi::Ryhma, this, QString(), QString()); };
  const uint8_t numerointi = FKoulu->RyhmaNumerointi();
  const TKurssiValinnatMode molemmat{vmKurssiValinnat, vmRyhmaValinnat};

  if (Optiot.contains(QLatin1Char('T'))) {
    TRyhma* g = uusi();
    g->SetRyhmaTunnus(KurssiTunnusNumerolla(numerointi, FRyhmat->Count()));
    tulos.Add(VakriItem(g));
  }
  if (Optiot.contains(QLatin1Char('O'))) {
    auto yhdelle = [&](TResurssi* s) {
      TRyhma* g = uusi();
      g->SetRyhmaTunnus(QStringLiteral("#STUDENTNAME"));
      g->AddOppResurssi(s);
      tulos.Add(VakriItem(g));
    };
    // Students in existing groups count too. If all of them are already placed, the selections are
    // empty and no group is made; the class-level search is only for a course with no students at
    // all.
    if (GetOppilaatCount(molemmat) != 0) {
      // Runs backwards because each student is removed from the selections as the group is made,
      // and the indexes still to come must stay valid.
      for (int i = FValinnat->Count() - 1; i >= 0; --i) {
        auto* s = VakriOlioAs<TResurssi>(FValinnat.get(), i);
        FValinnat->Delete(i);
        yhdelle(s);
      }
    } else if (!FLkAste.isEmpty()) {
      TSafeTList* luokat = FKoulu->Luokat();
      for (int i = 0; i < luokat->Count(); ++i) {
        auto* c = VakriOlioAs<TLuokka>(luokat, i);
        // FLkAste may hold either a level or the caption of one class, so both are compared.
        if (c->LkAste() != FLkAste && c->Caption() != FLkAste) continue;
        const int32_t n = c->OppCount(false);
        for (int j = 0; j < n; ++j)
          if (TOppilas* s = c->GetOppilas(j)) yhdelle(s);
      }
    }
  }
  if (Optiot.contains(QLatin1Char('L'))) {
    const bool d = Optiot.contains(QLatin1Char('D'));
    if (GetOppilaatCount(molemmat) != 0) {
      // Students join their groups' own lists in one go at the end: a sort
      // of the batch instead of a sorted insert of each.
      std::vector<std::pair<TRyhma*, std::vector<TResurssi*>>> lisattavat;
      std::unordered_map<TRyhma*, size_t> lisattavaPaikka;
      auto lisaa = [&](TRyhma* g, TResurssi* s) {
        // The index is stored only if the group is new, and it is the slot the next line fills:
        // the first group gets 0, the second 1. The vector keeps the groups in the order they were
        // met, which the hash map would not.
        auto [it, uusiRyhma] = lisattavaPaikka.emplace(g, lisattavat.size());
        if (uusiRyhma) lisattavat.push_back({g, {}});
        lisattavat[it->second].second.push_back(s);
      };
      // The first group of the result that names each class, and the first
      // of the course's groups made of that class alone: looked up per
      // student instead of walking the groups.
      std::unordered_map<const TRyhma*, TRyhma*> tuloksenLuokat;
      auto muistaTulos = [&tuloksenLuokat](TRyhma* g) {
        // emplace leaves an existing entry alone, so a class stays tied to the first group that
        // named it.
        for (int j = 0; j < g->NimetytRyhmat()->Count(); ++j) tuloksenLuokat.emplace(g->GetNimettyRyhma(j), g);
      };
      for (int j = 0; j < tulos.Count(); ++j) muistaTulos(VakriOlioAs<TRyhma>(&tulos, j));
      std::unordered_map<const TRyhma*, TRyhma*> luokanRyhmat;
      for (int j = 0; j < FRyhmat->Count(); ++j) {
        auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), j);
        if (const TRyhma* c = g->SingleLuokka()) luokanRyhmat.emplace(c, g);
      }
      for (int i = FValinnat->Count() - 1; i >= 0; --i) {
        auto* s = VakriOlioAs<TResurssi>(FValinnat.get(), i);
        TRyhma* c = s->MainRyhma();
        // A student without a main group can't be placed by class and stays in the course's
        // selections.
        if (!c) continue;
        FValinnat->Delete(i);
        // The result is searched before the course's older groups, so once a class has a group
        // here, its remaining students join that one. This also finds groups made during the loop,
        // which luokanRyhmat, filled beforehand, doesn't know.
        if (auto t = tuloksenLuokat.find(c); t != tuloksenLuokat.end()) {
          lisaa(t->second, s);
          continue;
        }
        if (auto l = luokanRyhmat.find(c); l != luokanRyhmat.end()) {
          TRyhma* kohde = l->second;
          kohde->AddNimettyRyhma(c, false);
          lisaa(kohde, s);
          kohde->AnnounceChange();
          if (tulos.IndexOf(VakriItem(kohde)) < 0) tulos.Add(VakriItem(kohde));
          muistaTulos(kohde);
          continue;
        }
        TRyhma* g = uusi();
        g->AddNimettyRyhma(c, true);
        lisaa(g, s);
        if (numerointi == 4) g->SetRyhmaTunnus(QStringLiteral("#CLASSNAME"));
        tulos.Add(VakriItem(g));
        muistaTulos(g);
      }
      // Has to come before the pass below, which compares the sizes of these lists.
      for (auto& [g, opp] : lisattavat) KurssiLisaaOppilaat(g->OppResurssit(), opp);
      for (int i = 0; i < tulos.Count(); ++i) {
        auto* g = VakriOlioAs<TRyhma>(&tulos, i);
        if (d) {
          g->ClearNimetytRyhmat();
          g->SetLuokittainen(false);
        } else if (g->NimetytRyhmat()->Count() > 0) {
          // The whole class joined: the class alone stands for its students.
          if (g->OppResurssit()->Count() == g->GetNimettyRyhma(0)->OppResurssit()->Count())
            g->OppResurssit()->Clear();
          else
            g->ClearNimetytRyhmat();
        }
      }
      // Groups that already have an index leave the result, so the duplicate check and the P step
      // below don't delete older groups or add bars to them.
      for (int i = tulos.Count() - 1; i >= 0; --i)
        if (KurssiO(tulos.Items(i))->Idx() != 0) tulos.Delete(i);
    } else {
      const bool k = Optiot.contains(QLatin1Char('K'));
      TSafeTList* luokat = FKoulu->Luokat();
      for (int i = 0; i < luokat->Count(); ++i) {
        auto* c = VakriOlioAs<TLuokka>(luokat, i);
        const bool oppilaita = c->OppCount(false) > 0;
        // D skips classes without students, and classes with students need K. D without K
        // therefore makes no groups in this branch.
        if (!oppilaita && d) continue;
        if (oppilaita && !k) continue;
        if (!FLkAste.isEmpty() && FLkAste != c->LkAste() && FLkAste != c->Caption()) continue;
        TRyhma* g = uusi();
        g->AddNimettyRyhma(c, true);
        if (numerointi == 4) g->SetRyhmaTunnus(QStringLiteral("#CLASSNAME"));
        tulos.Add(VakriItem(g));
      }
    }
  }
  if (Optiot.contains(QLatin1Char('L')) || Optiot.contains(QLatin1Char('O'))) {
    // An identical group has this course, the same abbreviation, code and
    // student count and the same first student: only those are compared.
    using TAvain = std::tuple<QString, QString, int32_t, const void*>;
    auto avain = [](const TRyhma* g) {
      const int32_t n = g->OppCount(false);
      return TAvain(g->Lyhenne(), g->RyhmaTunnus(), n, n > 0 ? static_cast<const void*>(g->GetOppilas(0)) : nullptr);
    };
    std::multimap<TAvain, TRyhma*> samanKurssin;
    TSafeTList* ryhmat = FKoulu->Ryhmat();
    for (int i = 0; i < ryhmat->Count(); ++i) {
      auto* g = VakriOlioAs<TRyhma>(ryhmat, i);
      if (g->Kurssi() == this) samanKurssin.emplace(avain(g), g);
    }
    for (int i = tulos.Count() - 1; i >= 0; --i) {
      auto* g = VakriOlioAs<TRyhma>(&tulos, i);
      bool identtinen = false;
      // The key only narrows the candidates; IsIdenttinen decides. The new group may itself be in
      // the map, so it is excluded, and only active groups count as a match.
      for (auto [a, b] = samanKurssin.equal_range(avain(g)); a != b && !identtinen; ++a)
        identtinen = a->second != g && a->second->Deleted() == dsAktiivinen && a->second->IsIdenttinen(g);
      if (!identtinen) continue;
      tulos.Delete(i);
      // The group is detached from the course before its deletion is announced.
      g->SetKurssi(nullptr);
      g->AnnounceDelete();
    }
  }
  if (Optiot.contains(QLatin1Char('P')) && tulos.Count() > 0) {
    // The defaults are worked out once, inherited resources included, and the same set goes to
    // each new bar.
    std::unique_ptr<TSafeTList> oletukset(KurssinDefaultResurssit(0));
    for (int i = 0; i < tulos.Count(); ++i) {
      TPalkki* p = VakriOlioAs<TRyhma>(&tulos, i)->CreatePalkki();
      for (int j = 0; j < oletukset->Count(); ++j) p->AddResurssi(VakriOlioAs<TResurssi>(oletukset.get(), j));
    }
  }
  return tulos.Count() > 0 ? VakriOlioAs<TRyhma>(&tulos, 0) : nullptr;
}

bool TKurssi::ChangeKesto(TMurtoLuku MuutosVvt, bool MuutaLahiopetus) {
  TMurtoLuku vanha;
  TMurtoLuku uusi;
  if (MuutaLahiopetus) {
    if (MurtoEquals(MuutosVvt, FLahiopetus)) return false;
    // The effective value is read before and after, not the field. If contact teaching was derived
    // as 3 and is now set to 4, bars still at 3 are recognised as following the course; setting
    // zero returns them to the derived value.
    vanha = Lahiopetus();
    FLahiopetus = MuutosVvt;
    uusi = Lahiopetus();
  } else {
    if (MurtoEquals(MuutosVvt, FVvt)) return false;
    vanha = FVvt;
    FVvt = MuutosVvt;
    uusi = FVvt;
  }
  for (int i = 0; i < FRyhmat->Count(); ++i) {
    TSafeTList* palkit = VakriOlioAs<TRyhma>(FRyhmat.get(), i)->Palkit();
    // Only a group with a single bar can take the course's whole duration; with several there is
    // no telling how to divide it.
    if (palkit->Count() != 1) continue;
    auto* p = VakriOlioAs<TPalkki>(palkit, 0);
    if (p->IsLahiopetus() != MuutaLahiopetus || p->KetjuPrev || p->KetjuNext || p->IsJaksotus()) continue;
    // A bar with a duration of its own is kept. When the course goes from 2 to 3, bars at 2 or at
    // zero become 3 and a bar at 1 stays.
    if (!MurtoIsZero(p->Vvt()) && !MurtoEquals(p->Vvt(), vanha)) continue;
    p->SetVvt(uusi);
    p->AnnounceChange();
  }
  AnnounceChange();
  return true;
}

// Removes at most one group per call, the last that qualifies, and returns true; a caller wanting
// all of them gone repeats until it returns false.
bool TKurssi::DelTyhjaRyhma() {
  for (int i = FRyhmat->Count() - 1; i >= 0; --i) {
    auto* g = VakriOlioAs<TRyhma>(FRyhmat.get(), i);
    if (g->OppCount(false) != 0 || g->Palkit()->Count() != 1) continue;
    auto* p = VakriOlioAs<TPalkki>(g->Palkit(), 0);
    // A bar that is placed, split into periods or chained to others keeps its group alive even
    // without students.
    if (p->IsSijoitus() || p->IsJaksotus() || p->KetjuNext || p->KetjuPrev) continue;
    // The links between course, group and bar are undone before either object is released. p was
    // fetched earlier because clearing the list drops the group's hold on it, and the method
    // returns straight after, so the loop never continues over a changed list.
    g->SetKurssi(nullptr);
    g->Palkit()->Clear();
    p->SetRyhma(nullptr);
    p->Vapauta();
    g->Vapauta();
    AnnounceChange();
    return true;
  }
  return false;
}
