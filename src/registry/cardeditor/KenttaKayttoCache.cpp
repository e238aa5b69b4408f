/*
 * Collects, for each field of a table, the school layouts and the forms that use it. Init turns
 * the field definitions into items sorted by number, and then the layout and form searches look
 * those items up and attach cards to them, so the items have to exist first. FKouluLista and
 * FLomakeLista own the attached cards while the items hold plain pointers to them, which is why
 * Clear drops items and cards together.
 */
#include "registry/cardeditor/KenttaKayttoCache.h"

#include <QStringList>
#include <algorithm>
#include <set>

#include "record/LomakkeetCommon.h"
#include "record/SelkarKentat.h"
#include "record/kanta.h"
#include "record/kenttamaar.h"
#include "session/CliTalk.h"
#include "session/SkCliTalk.h"
#include "session/clioikeudet.h"

namespace kkcache {

// One blank next to the separator is dropped; the rest must be a number.
int32_t OsanNumero(QString Osa, bool Vasen) {
  // Text that is no number, the empty one included, gives 0, which the callers take as no number.
  if (Vasen && Osa.endsWith(QLatin1Char(' '))) Osa.chop(1);
  if (!Vasen && Osa.startsWith(QLatin1Char(' '))) Osa.remove(0, 1);
  bool ok = false;
  const int32_t n = Osa.trimmed().toInt(&ok);
  return ok ? n : 0;
}

QString KortinNimi(const QString& Nimi, int32_t Kortti) {
  // A card without a name is shown by its number, for example "#12".
  return Nimi.isEmpty() ? QStringLiteral("#") + QString::number(Kortti) : Nimi;
}

void LisaaKerran(std::vector<TSimpleKorttiItem*>& Lista, TSimpleKorttiItem* Item) {
  // Compared by pointer, so a field placed twice on one layout or form lists that card once.
  if (std::find(Lista.begin(), Lista.end(), Item) == Lista.end()) Lista.push_back(Item);
}

}  // namespace kkcache

// The item owns its definition, which Init takes over from the table's list.
TKenttaKayttoItem::~TKenttaKayttoItem() { delete Kentta; }

TKenttaKayttoCache::TKenttaKayttoCache() {
  // Sorting and searching must use the same ascending order by field number, or SortFind would
  // miss items that exist.
  SetOnSortCompare([](void* a, void* b) {
    const int32_t x = static_cast<TKenttaKayttoItem*>(a)->Kentta->Numero();
    const int32_t y = static_cast<TKenttaKayttoItem*>(b)->Kentta->Numero();
    return x < y ? -1 : (x > y ? 1 : 0);
  });
  SetOnSearchCompare([this](void* item) {
    const int32_t n = static_cast<TKenttaKayttoItem*>(item)->Kentta->Numero();
    return FHaettava < n ? -1 : (FHaettava > n ? 1 : 0);
  });
}

TKenttaKayttoCache::~TKenttaKayttoCache() { Clear(); }

void TKenttaKayttoCache::Clear() {
  // The items are deleted before the base list drops its pointers to them.
  for (int i = 0; i < Count(); ++i) delete Item(i);
  TSafeTList::Clear();
  FKouluLista.clear();
  FLomakeLista.clear();
}

TKenttaKayttoItem* TKenttaKayttoCache::Etsi(int32_t Numero) {
  // The search comparison reads the wanted number from this member, so it has to be set before
  // SortFind.
  FHaettava = Numero;
  const int i = SortFind();
  return i < 0 ? nullptr : Item(i);
}

void TKenttaKayttoCache::Init(TKanta* Kanta) {
  // Asking for the same table again keeps what is loaded; a null table leaves the cache empty.
  if (Kanta == FKanta) return;
  Clear();
  FKanta = Kanta;
  if (!Kanta) return;
  std::unique_ptr<TKenttaList> kentat = Kanta->Kentat();
  if (kentat) {
    // The definitions pass to the items.
    kentat->FreeItems = false;
    for (int i = 0; i < kentat->Count(); ++i) {
      auto* item = new TKenttaKayttoItem;
      item->Kentta = kentat->Maaritys(i);
      SortAdd(item);
    }
  }
  HaeAsettelut();
  HaeLomakkeet();
}

// The first number wins if it is at least 1, otherwise the one after "@" is used: "5@1" gives 5,
// "@7" and "0@7" give 7, and "@" gives 0.
int32_t TKenttaKayttoCache::AsetteluKoulu(const QString& Osuma) {
  const int at = Osuma.indexOf(QLatin1Char('@'));
  const QString eka = at < 0 ? Osuma : Osuma.left(at);
  const int32_t asetus = kkcache::OsanNumero(eka, true);
  if (asetus >= 1) return asetus;
  if (at < 0) return 0;
  const int32_t koulu = kkcache::OsanNumero(Osuma.mid(at + 1), false);
  return koulu >= 1 ? koulu : 0;
}

int32_t TKenttaKayttoCache::LomakeRivinKentta(const QString& Rivi) {
  const QString r = Rivi.toUpper();
  if (!r.startsWith(QLatin1String("FIELD K"))) return 0;
  // The number starts at index 7, right after "FIELD K", and ends at the comma: "Field K12,10"
  // gives 12. A line without a comma gives 0.
  const int pilkku = r.indexOf(QLatin1Char(','), 7);
  if (pilkku < 0) return 0;
  return kkcache::OsanNumero(r.mid(7, pilkku - 7), true);
}

void TKenttaKayttoCache::HaeAsettelut() {
  TVuDerovuTalk* talk = SelkarTalk();
  TClientKannat* kannat = FKanta->Lista();
  if (!talk || !kannat) return;
  TPikaHakuOsumat osumat;
  // The result expression joins the two fields with "@", the form that AsetteluKoulu takes apart.
  talk->HaeHaku(QStringLiteral("Passwd"), QStringLiteral("#KNT##ALL#K102^V1>0 OR K100^V1>0"),
                QStringLiteral("\"\"+K102^V1+\"@\"+K100^V1"), osumat);
  // Layout 1 is included without a search hit, and the set removes schools found more than once.
  std::set<int32_t> koulut{1};
  for (const TPikaHakuOsuma& o : osumat)
    if (const int32_t k = AsetteluKoulu(o.Nimi); k >= 1) koulut.insert(k);

  TKanta* alu = kannat->FindRekByName(FKanta->Nimi() + QStringLiteral(".knt"));
  if (!alu) return;
  // The layout in use here is left out of the list. With {1, 5, 7} and own number 5, an existing
  // card 5 leaves {1, 7}; without it 1 is removed, and 5 is skipped later when its card cannot be
  // read.
  const int32_t oma = SelkarKentat() ? SelkarKentat()->AsetusIndex() : 1;
  std::unique_ptr<TRekKortti> kortti = alu->RekKorttiCreate();
  // Without a card of its own the school edits the default layout.
  koulut.erase(kortti->Read(oma) ? oma : 1);
  if (koulut.empty()) return;

  std::unique_ptr<TRekKortti> asettelut = alu->RekKorttiCreate();
  for (int32_t k : koulut) asettelut->AddPrefetch(k);
  const TIntegerArray numerot(koulut.begin(), koulut.end());
  TPikaHakuOsumat nimet;
  talk->HaeHaku(QStringLiteral("KoulunTiedot"), QStringLiteral("#KNT#") + KorttinumerotHakuriviksi(numerot),
                QStringLiteral("K2"), nimet);
  for (int32_t k : koulut) {
    if (!asettelut->Read(k)) continue;
    QString nimi;
    for (const TPikaHakuOsuma& o : nimet)
      if (o.Numero == k) nimi = o.Nimi;
    // Held through unique_ptr, so the pointers given to the items stay valid when the vector
    // grows.
    FKouluLista.push_back(std::make_unique<TSimpleKorttiItem>());
    TSimpleKorttiItem* koulu = FKouluLista.back().get();
    koulu->kortti = k;
    koulu->Nimi = kkcache::KortinNimi(nimi, k);
    QByteArray d;
    for (int32_t n = asettelut->GetFirst(d); n > 0 && !d.isEmpty(); n = asettelut->GetNext(d)) {
      // Other row types, and rows too short to hold the field number, are passed over.
      if (TSelkarKenttaList::GetRowType(d) != artField || d.size() < 9) continue;
      // A field number the table does not have is ignored.
      if (TKenttaKayttoItem* item = Etsi(RawPosToInt(d, 6))) kkcache::LisaaKerran(item->Asetteluissa, koulu);
    }
  }
}

void TKenttaKayttoCache::HaeLomakkeet() {
  TVuDerovuTalk* talk = SelkarTalk();
  if (!talk) return;
  const TIntegerArray kannat = LomakeKannat().KantaToKantaNrot(FKanta);
  if (kannat.empty()) return;
  // A table may have several numbers; 3 and 8 give "#ALL#N10=3 OR N10=8".
  QString rivi = QStringLiteral("#ALL#N10=") + QString::number(kannat.front());
  for (size_t i = 1; i < kannat.size(); ++i) rivi += QStringLiteral(" OR N10=") + QString::number(kannat[i]);
  TPikaHakuOsumat osumat;
  talk->HaeHaku(QStringLiteral("lomakkeet"), rivi, QStringLiteral("K2"), osumat);
  if (osumat.empty()) return;

  TRekKortti kysely;
  // The forms are keyed from 1 in search order and fetched in one request; the reply is read below
  // with the same keys.
  for (size_t i = 0; i < osumat.size(); ++i) kysely.Add(static_cast<int32_t>(i) + 1, IntToRaw(osumat[i].Numero));
  TRekKortti vastaus;
  vastaus.SetData(
      talk->GetFieldMultiKortti(QStringLiteral("lomakkeet"), QStringLiteral("K1001"), nullptr, kysely.Data()));
  for (size_t i = 0; i < osumat.size(); ++i) {
    FLomakeLista.push_back(std::make_unique<TSimpleKorttiItem>());
    TSimpleKorttiItem* lomake = FLomakeLista.back().get();
    lomake->kortti = osumat[i].Numero;
    lomake->Nimi = kkcache::KortinNimi(osumat[i].Nimi, osumat[i].Numero);
    const QString maaritys = RawToStr(vastaus.Get(static_cast<int32_t>(i) + 1));
    for (const QString& r : maaritys.split(QLatin1Char('\n'))) {
      QString rivi2 = r;
      // Splitting at the line feed leaves the carriage return of a CRLF line, which is removed
      // here.
      if (rivi2.endsWith(QLatin1Char('\r'))) rivi2.chop(1);
      const int32_t nro = LomakeRivinKentta(rivi2);
      if (nro <= 0) continue;
      if (TKenttaKayttoItem* item = Etsi(nro)) kkcache::LisaaKerran(item->Lomakkeissa, lomake);
    }
  }
}
