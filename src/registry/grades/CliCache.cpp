/*
 * Keeps server data in memory so that course types, teacher names, short texts of other tables and
 * course details can be asked repeatedly without a new exchange. A lookup takes the cache's lock,
 * finds the entry in a list ordered by number, and returns a copy of the value. The type cache is
 * filled by Init and by change events, while the other three also fetch a missing entry during the
 * lookup. Methods call each other with the lock held, so the same thread must be able to take it
 * again. Table callbacks reach a cache through a shared atomic pointer that its destructor sets to
 * null.
 */
#include "registry/grades/CliCache.h"

#include <algorithm>

#include "Utils/Locale.h"
#include "Utils/ThreadLock.h"
#include "controls/CliGfxUtils.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/kortti.h"
#include "record/arvbase.h"
#include "record/kortinnimi.h"
#include "record/multi.h"
#include "session/clioikeudet.h"
#include "session/SkCliTalk.h"

namespace {

// Only the single character 1 is true; an empty field and other texts are false.
bool OnYksi(const QByteArray& Tieto) { return Tieto == "1"; }

// Two texts, each with a 16-bit length, turned into colours; an empty field
// keeps both defaults.
void LueVarit(const QByteArray& Tieto, TColor& Vari1, TColor& Vari2) {
  if (Tieto.isEmpty()) return;
  int pos = 1;
  // UnpackLen16 moves pos past the text it reads, so the two calls must stay separate statements
  // in this order. Each colour keeps its old value as the default for a text that is no colour.
  const QString eka = RawToStr(UnpackLen16(Tieto, pos));
  const QString toka = RawToStr(UnpackLen16(Tieto, pos));
  Vari1 = TextToColor(eka, Vari1);
  Vari2 = TextToColor(toka, Vari2);
}

// A language given by the caller wins, then the thread's own, then the program's. Without a locale
// the answer is 1, which GetLocaleNimi reads as Finnish.
int32_t ValittuKieli(int32_t Kieli) {
  if (Kieli != 0) return Kieli;
  if (ThreadLangId > 0) return ThreadLangId;
  return GlobalLocale() ? GlobalLocale()->LangId() : 1;
}

}  // namespace

// Splits a field that holds either a bare number or a number with a format behind it. Under three
// bytes the whole field is the number. With five bytes, the first two are the number and the last
// three go to Muoto.
void JaaTulostusTapa(const QByteArray& Tieto, int32_t& Tila, QByteArray& Muoto) {
  if (Tieto.size() < 3) {
    Tila = VarRawToInt(Tieto);
    Muoto.clear();
  } else {
    Tila = RawPosToSmallInt(Tieto, 1);
    Muoto = Tieto.mid(2);
  }
}

// Copies a type's card into plain members, so later questions need no card access. Two kinds of
// flag occur: those read with OnYksi need exactly 1, while those tested with isEmpty are on for
// any contents, even 0.
void TKurssiTyypitCacheItem::Lue(TRekKorttiBase* Kortti) {
  Nimi = Kortti->GetText(2);
  NimiSuomeksi = Kortti->GetText(42);
  NimiRuotsiksi = Kortti->GetText(43);
  NimiEnglanniksi = Kortti->GetText(44);
  Arkistoitu = OnYksi(Kortti->Get(1));
  LueVarit(Kortti->Get(5), Vari1, Vari2);
  LueVarit(Kortti->Get(6), ValVari1, ValVari2);
  LueVarit(Kortti->Get(7), ArvVari1, ArvVari2);
  Pakollinen = OnYksi(Kortti->Get(10));
  Valittavissa = OnYksi(Kortti->Get(11));
  ValittavissaHoplossa = OnYksi(Kortti->Get(13));
  Ovtilastoihin = OnYksi(Kortti->Get(12));
  OvTilastot = Kortti->Get(33);
  OhitaInfossa = OnYksi(Kortti->Get(18));
  JaaTulostusTapa(Kortti->Get(2000), TulTila, TulMuoto);
  AmmStatTyyppi = VarRawToInt(Kortti->Get(32));
  AmkStatTyyppi = VarRawToInt(Kortti->Get(31));
  Taso = VarRawToInt(Kortti->Get(20));
  SalliNaytot = !Kortti->Get(81).isEmpty();
  SalliTopit = !Kortti->Get(84).isEmpty();
  SalliHyvLuvut = !Kortti->Get(85).isEmpty();
  SalliTenttiIlmo = !Kortti->Get(200).isEmpty();
  SalliOpsinUlkopuolistenKurssienLisays = !Kortti->Get(61).isEmpty();
  EmoKurssi = VarRawToInt(Kortti->Get(110));
  Arvosanaviite = Kortti->GetText(60);
  PiilotaLisatieto = !Kortti->Get(201).isEmpty();
  HylsySuorituksena = !Kortti->Get(16).isEmpty();
  Koulut = MultiLinkitTaulukoksi(Kortti->Get(15));
}

// The table's callbacks hold the shared pointer and not the cache itself, so they can outlive the
// cache without pointing at freed memory.
TKurssiTyypitCache::TKurssiTyypitCache()
    : FLock(std::make_unique<TThreadLock>(QStringLiteral("TKurssiTyypitCache"))),
      FKuuntelija(std::make_shared<std::atomic<TKurssiTyypitCache*>>(this)) {}

// After this a callback finds null and returns.
TKurssiTyypitCache::~TKurssiTyypitCache() { FKuuntelija->store(nullptr); }

void TKurssiTyypitCache::Init() {
  TClientKannat* kannat = ClientKannat();
  Init(SelkarTalk(), kannat ? kannat->Known(TKnownKanta::KurType) : nullptr);
}

// Loads the course types from the server and starts listening to their table. The lock is held
// while the list is reset and again for each stored type, but not during the reads, so a reader in
// between gets the default for a type not stored yet.
void TKurssiTyypitCache::Init(TVuDerovuTalk* Talk, TKanta* Kanta) {
  if (!Talk || !Kanta) return;
  TPikaHakuOsumat osumat;
  Talk->HaeHaku(QStringLiteral("Kurtype"), QStringLiteral("#ALL#K2=\"*\""), QStringLiteral("V1"), osumat);
  {
    TLockHold hold(*FLock, QStringLiteral("InitKurType"));
    FLkm = static_cast<int32_t>(osumat.size());
    FKaikkiSummiin = true;
    FKurssiTyypit.clear();
    // The last hit only gives a first size; InitKurType makes the list longer if a larger number
    // turns up.
    if (!osumat.empty() && osumat.back().Numero > 0) FKurssiTyypit.resize(static_cast<size_t>(osumat.back().Numero));
  }
  std::unique_ptr<TRekKortti> kortti = Kanta->RekKorttiCreate();
  // All the numbers are announced before the first Read, so the cards can be fetched ahead
  // together instead of one at a time.
  for (const TPikaHakuOsuma& o : osumat) kortti->AddPrefetch(o.Numero);
  for (const TPikaHakuOsuma& o : osumat) {
    bool luettu = false;
    try {
      luettu = kortti->Read(o.Numero);
    } catch (const Exception&) {
      // A type that cannot be read is left out.
      luettu = false;
    }
    if (luettu) InitKurType(kortti.get());
  }
  // The sum rule depends on the whole set of types, so it is worked out after the last one is
  // stored.
  CheckLaskettavat();
  kortti.reset();
  // The listeners are set once for a table; a repeated Init on the same table only reloads the
  // types.
  if (FKanta != Kanta) {
    FKanta = Kanta;
    auto kuuntelija = FKuuntelija;
    Kanta->SetOnKorttiChange(
        [kuuntelija](TCustomKanta* k, TCustomRekKortti* r) {
          if (TKurssiTyypitCache* c = kuuntelija->load()) c->KurTypeChanged(k, r);
        },
        kuuntelija.get());
    Kanta->SetOnKorttiDelete(
        [kuuntelija](TCustomKanta* k, int32_t n) {
          if (TKurssiTyypitCache* c = kuuntelija->load()) c->KurTypeDeleted(k, n);
        },
        kuuntelija.get());
  }
}

// Stores one type at index number - 1, so type 5 sits in slot 4. An empty card clears its slot but
// does not remove it, because removal would shift the types after it.
void TKurssiTyypitCache::InitKurType(TRekKorttiBase* RekKortti) {
  if (!RekKortti) return;
  const int32_t kortti = RekKortti->kortti();
  TLockHold hold(*FLock, QStringLiteral("InitKurType"));
  if (RekKortti->Empty()) {
    // The card of a deleted type.
    if (kortti >= 1 && kortti <= static_cast<int32_t>(FKurssiTyypit.size()))
      FKurssiTyypit[static_cast<size_t>(kortti - 1)].reset();
    return;
  }
  if (kortti <= 0) return;
  // The item is filled before it goes into the list, so a failure while reading the card leaves
  // the old entry in place.
  auto item = std::make_unique<TKurssiTyypitCacheItem>();
  item->Lue(RekKortti);
  if (item->SalliTopit) FTopMaaritetty = true;
  if (static_cast<int32_t>(FKurssiTyypit.size()) < kortti) FKurssiTyypit.resize(static_cast<size_t>(kortti));
  FKurssiTyypit[static_cast<size_t>(kortti - 1)] = std::move(item);
}

// FKaikkiSummiin is true as long as no stored type has OhitaInfossa, so one such type is enough to
// end the search.
void TKurssiTyypitCache::CheckLaskettavat() {
  TLockHold hold(*FLock, QStringLiteral("CheckLaskettavat"));
  FKaikkiSummiin = true;
  for (const auto& i : FKurssiTyypit)
    if (i && i->OhitaInfossa) {
      FKaikkiSummiin = false;
      break;
    }
}

void TKurssiTyypitCache::KurTypeChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti) {
  (void)Sender;
  // One hold: a reader must not see the new type beside the old sum rule.
  TLockHold hold(*FLock, QStringLiteral("KurTypeChanged"));
  if (RekKortti && RekKortti->kortti() > 0) InitKurType(RekKortti);
  CheckLaskettavat();
}

void TKurssiTyypitCache::KurTypeDeleted(TCustomKanta* Sender, int32_t Kortti) {
  (void)Sender;
  TLockHold hold(*FLock, QStringLiteral("KurTypeDeleted"));
  if (Kortti >= 1 && Kortti <= static_cast<int32_t>(FKurssiTyypit.size()))
    FKurssiTyypit[static_cast<size_t>(Kortti - 1)].reset();
}

bool TKurssiTyypitCache::KaikkiSummiin() {
  TLockHold hold(*FLock, QStringLiteral("KaikkiSummiin"));
  return FKaikkiSummiin;
}

// This is the highest number the list has room for, not the number of types; slots in between may
// be empty.
int32_t TKurssiTyypitCache::MaxKortti() {
  TLockHold hold(*FLock, QStringLiteral("MaxKortti"));
  return static_cast<int32_t>(FKurssiTyypit.size());
}

// Must be called with the lock held, and the pointer used only while it is held, since a change
// event can replace the item. Null covers both a number out of range and an empty slot.
const TKurssiTyypitCacheItem* TKurssiTyypitCache::Item(int32_t Tyyppi) const {
  if (Tyyppi <= 0 || Tyyppi > static_cast<int32_t>(FKurssiTyypit.size())) return nullptr;
  return FKurssiTyypit[static_cast<size_t>(Tyyppi - 1)].get();
}

// All simple questions pass through here: the value is read under the lock and returned as a copy,
// and an unknown type gives Oletus. Info names the caller for the lock.
template <class T, class F>
T TKurssiTyypitCache::Kysy(int32_t Tyyppi, T Oletus, F Lue, const char* Info) {
  TLockHold hold(*FLock, QString::fromLatin1(Info));
  const TKurssiTyypitCacheItem* i = Item(Tyyppi);
  return i ? Lue(*i) : Oletus;
}

// Each use makes one getter that reads a member of the item through Kysy, with its own name as the
// lock's text. A new simple property needs a member, a line in Lue and a line below.
#define SELKAR_KURTYPE_GETTER(Nimi, Tyyppi_, Kentta, Oletus)                                   \
  Tyyppi_ TKurssiTyypitCache::Nimi(int32_t Tyyppi) {                                            \
    return Kysy(Tyyppi, Tyyppi_(Oletus), [](const TKurssiTyypitCacheItem& i) { return Tyyppi_(i.Kentta); }, #Nimi); \
  }

// The last argument is the answer for an unknown type: such a type is not compulsory, not
// selectable and has no name, and its colours are the same constants the item class offers.
SELKAR_KURTYPE_GETTER(GetNimi, QString, Nimi, QString())
SELKAR_KURTYPE_GETTER(GetPakollinen, bool, Pakollinen, false)
SELKAR_KURTYPE_GETTER(GetValittavissa, bool, Valittavissa, false)
SELKAR_KURTYPE_GETTER(GetValittavissaHoplossa, bool, ValittavissaHoplossa, false)
SELKAR_KURTYPE_GETTER(GetLaskeOvTilastoihin, bool, Ovtilastoihin, false)
SELKAR_KURTYPE_GETTER(GetOhitaInfoSummassa, bool, OhitaInfossa, false)
SELKAR_KURTYPE_GETTER(GetVari1, TColor, Vari1, TKurssiTyypitCacheItem::Harmaa)
SELKAR_KURTYPE_GETTER(GetVari2, TColor, Vari2, TKurssiTyypitCacheItem::Musta)
SELKAR_KURTYPE_GETTER(GetValVari1, TColor, ValVari1, TKurssiTyypitCacheItem::Harmaa)
SELKAR_KURTYPE_GETTER(GetValVari2, TColor, ValVari2, TKurssiTyypitCacheItem::Musta)
SELKAR_KURTYPE_GETTER(GetArvVari1, TColor, ArvVari1, TKurssiTyypitCacheItem::Valkoinen)
SELKAR_KURTYPE_GETTER(GetArvVari2, TColor, ArvVari2, TKurssiTyypitCacheItem::Musta)
SELKAR_KURTYPE_GETTER(GetTulTila, int32_t, TulTila, 0)
SELKAR_KURTYPE_GETTER(GetTulMuoto, QByteArray, TulMuoto, QByteArray())
SELKAR_KURTYPE_GETTER(GetAmmStatTyyppi, int32_t, AmmStatTyyppi, 0)
SELKAR_KURTYPE_GETTER(GetAmkStatTyyppi, int32_t, AmkStatTyyppi, 0)
SELKAR_KURTYPE_GETTER(GetArvosanaviite, QString, Arvosanaviite, QString())
SELKAR_KURTYPE_GETTER(GetTyyppitaso, int32_t, Taso, 0)
SELKAR_KURTYPE_GETTER(GetSalliNaytot, bool, SalliNaytot, false)
SELKAR_KURTYPE_GETTER(GetSalliHyvLuvut, bool, SalliHyvLuvut, false)
SELKAR_KURTYPE_GETTER(GetSalliTenttiIlmo, bool, SalliTenttiIlmo, false)
SELKAR_KURTYPE_GETTER(GetSalliOpsinUlkopuolistenKurssienLisays, bool, SalliOpsinUlkopuolistenKurssienLisays, false)
SELKAR_KURTYPE_GETTER(GetEmokurssi, int32_t, EmoKurssi, 0)
SELKAR_KURTYPE_GETTER(GetPiilotaLisatieto, bool, PiilotaLisatieto, false)
SELKAR_KURTYPE_GETTER(GetHylsySuorituksena, bool, HylsySuorituksena, false)

#undef SELKAR_KURTYPE_GETTER

bool TKurssiTyypitCache::GetSalliTopit(int32_t Tyyppi) {
  TLockHold hold(*FLock, QStringLiteral("GetSalliTopit"));
  // As long as no type read has set SalliTopit, the setting is taken as not in use and every type
  // allows it, unknown ones included. Once one type has it, a type must have it itself.
  if (!FTopMaaritetty) return true;
  const TKurssiTyypitCacheItem* i = Item(Tyyppi);
  return i && i->SalliTopit;
}

// The general flag covers every statistic; without it the type counts only in those listed in
// OvTilastot. An index below 1 can therefore match through the flag alone.
bool TKurssiTyypitCache::GetLaskeOvTilastoihin(int32_t Tyyppi, int32_t Tilasto) {
  return Kysy(
      Tyyppi, false,
      [Tilasto](const TKurssiTyypitCacheItem& i) {
        if (i.Ovtilastoihin) return true;
        return Tilasto >= 1 && MultiLinkLoytyy(i.OvTilastot, Tilasto);
      },
      "GetLaskeOvTilastoihin");
}

// Unlike GetLaskeOvTilastoihin, this looks only at the list, so the general flag does not help
// here.
bool TKurssiTyypitCache::GetLaskeTilastoihin(int32_t Tyyppi, int32_t Tilasto) {
  if (Tilasto <= 0) return false;
  return Kysy(
      Tyyppi, false, [Tilasto](const TKurssiTyypitCacheItem& i) { return MultiLinkLoytyy(i.OvTilastot, Tilasto); },
      "GetLaskeTilastoihin");
}

QString TKurssiTyypitCache::GetLocaleNimi(int32_t Tyyppi, int32_t Kieli, bool MyosArkisto) {
  return Kysy(
      Tyyppi, QString(),
      [Kieli, MyosArkisto](const TKurssiTyypitCacheItem& i) {
        // An archived type answers with an empty name, the same as an unknown type, unless the
        // caller also wants archived ones.
        if (i.Arkistoitu && !MyosArkisto) return QString();
        QString nimi;
        switch (ValittuKieli(Kieli)) {
          case 1: nimi = i.NimiSuomeksi; break;
          case 2: nimi = i.NimiRuotsiksi; break;
          case 3: nimi = i.NimiEnglanniksi; break;
          default: break;
        }
        // A missing translation, or a language other than 1 to 3, falls back to the general name.
        return nimi.isEmpty() ? i.Nimi : nimi;
      },
      "GetLocaleNimi");
}

// A type without schools of its own is usable everywhere. Otherwise one school in common is
// enough, so an empty Koulut from the caller fits only unrestricted types.
bool TKurssiTyypitCache::TyyppiKaytettavissa(int32_t Tyyppi, const TIntegerArray& Koulut) {
  return Kysy(
      Tyyppi, false,
      [&Koulut](const TKurssiTyypitCacheItem& i) {
        if (i.Koulut.empty()) return true;
        for (int32_t k : Koulut)
          if (IntInArray(k, i.Koulut)) return true;
        return false;
      },
      "TyyppiKaytettavissa");
}

// ---------------------------------------------------------------------------
// Card-name caches

namespace {

// Field 2, 5 and 3 and the abbreviation as the logged-in school sees it.
const QString KOpeLauseke = QStringLiteral("K2&\"@^@\"&K5&\"@^@\"&K3&\"@^@\"&V13");
const QString KKaikkiKortit = QStringLiteral("#KNT#K1=%B0%");

// Parts at every "@^@", trimmed; an empty tail is not a part.
QStringList Osat(const QString& Teksti) {
  QStringList osat = Teksti.split(QStringLiteral("@^@"));
  // Only one empty part at the end is dropped. Empty parts in the middle stay, because the callers
  // pick the parts by position.
  if (!osat.isEmpty() && osat.last().isEmpty()) osat.removeLast();
  for (QString& o : osat) o = o.trimmed();
  return osat;
}

void TallennaOpe(TOpeCacheItem& Item, const QString& Teksti) {
  const QStringList osat = Osat(Teksti);
  const auto osa = [&osat](int i) { return i < osat.size() ? osat[i] : QString(); };
  // The second part is preferred and the third stands in when it is empty: A@^@@^@C@^@D gives the
  // name "A C" and the abbreviation D.
  Item.Nimi = osa(0) + QLatin1Char(' ') + (osa(1).isEmpty() ? osa(2) : osa(1));
  if (osat.size() > 3) Item.Lyhenne = osa(3);
}

// Connects a cache's two handlers to a table. The lambdas copy the shared pointer, which keeps the
// atomic alive for as long as the table holds them, and they call the handler only if the cache
// still exists.
template <class TCache>
void Kuuntele(TCustomKanta* Kanta, const std::shared_ptr<std::atomic<TCache*>>& Kuuntelija,
              void (TCache::*Muuttui)(TCustomKanta*, TCustomRekKortti*), void (TCache::*Poistui)(TCustomKanta*, int32_t)) {
  auto k = Kuuntelija;
  Kanta->SetOnKorttiChange(
      [k, Muuttui](TCustomKanta* s, TCustomRekKortti* r) {
        if (TCache* c = k->load()) (c->*Muuttui)(s, r);
      },
      k.get());
  Kanta->SetOnKorttiDelete(
      [k, Poistui](TCustomKanta* s, int32_t n) {
        if (TCache* c = k->load()) (c->*Poistui)(s, n);
      },
      k.get());
}

}  // namespace

TOpettajaCache::TOpettajaCache()
    : TOpettajaCache(SelkarTalk(), ClientKannat() ? ClientKannat()->Known(TKnownKanta::OptHenk) : nullptr) {}

// Nothing is loaded here; the first GetNimi fetches the teachers and connects the listeners.
TOpettajaCache::TOpettajaCache(TVuDerovuTalk* Talk, TKanta* Kanta)
    : FLock(std::make_unique<TThreadLock>(QStringLiteral("OpeCacLock"))),
      FTalk(Talk),
      FKanta(Kanta),
      FKuuntelija(std::make_shared<std::atomic<TOpettajaCache*>>(this)) {}

TOpettajaCache::~TOpettajaCache() { FKuuntelija->store(nullptr); }

int32_t TOpettajaCache::Count() {
  TLockHold hold(*FLock, QStringLiteral("Count"));
  return static_cast<int32_t>(FItems.size());
}

// Finds an entry in the list sorted by number and remembers it, since the same teacher is often
// asked for several times in a row. The lock must be held, and whoever removes an entry must also
// clear FEdEtsitty.
TOpeCacheItem* TOpettajaCache::Etsi(int32_t kortti) {
  if (FEdEtsitty && FEdEtsitty->kortti == kortti) return FEdEtsitty;
  const auto it = std::lower_bound(FItems.begin(), FItems.end(), kortti,
                                   [](const auto& i, int32_t k) { return i->kortti < k; });
  if (it == FItems.end() || (*it)->kortti != kortti) return nullptr;
  FEdEtsitty = it->get();
  return FEdEtsitty;
}

TOpeCacheItem* TOpettajaCache::Lisaa(int32_t kortti) {
  // A teacher loaded again keeps one entry.
  if (TOpeCacheItem* i = Etsi(kortti)) return i;
  // Inserting at the lower bound keeps the order the binary searches rely on. The items are held
  // by pointer, so an insertion does not move them and FEdEtsitty stays valid.
  const auto it = std::lower_bound(FItems.begin(), FItems.end(), kortti,
                                   [](const auto& i, int32_t k) { return i->kortti < k; });
  auto item = std::make_unique<TOpeCacheItem>();
  item->kortti = kortti;
  return FItems.insert(it, std::move(item))->get();
}

// A number below 1 loads all the teachers with one search; a positive number loads just that one.
// Both go through Lisaa, so loading again refreshes entries instead of doubling them.
void TOpettajaCache::Init(int32_t Haettava) {
  if (!FTalk) return;
  TLockHold hold(*FLock, QStringLiteral("Init"));
  const QString kanta = QStringLiteral("OptHenk");
  if (Haettava < 1) {
    TPikaHakuOsumat osumat;
    FTalk->HaeHaku(kanta, KKaikkiKortit, KOpeLauseke, osumat);
    for (const TPikaHakuOsuma& o : osumat)
      if (o.Numero > 0) TallennaOpe(*Lisaa(o.Numero), o.Nimi);
  } else {
    TallennaOpe(*Lisaa(Haettava), FTalk->GetWithParseri(kanta, KOpeLauseke, Haettava, nullptr, 0));
  }
  if (FKanta) Kuuntele(FKanta, FKuuntelija, &TOpettajaCache::OpeChanged, &TOpettajaCache::OpeDeleted);
}

QString TOpettajaCache::GetNimi(int32_t kortti, bool Lyhenne) {
  if (kortti <= 0) return {};
  TLockHold hold(*FLock, QStringLiteral("GetNimi"));
  // The first question loads the whole list, and a teacher still missing after that is fetched
  // alone.
  if (FItems.empty()) Init(0);
  TOpeCacheItem* i = Etsi(kortti);
  if (!i) {
    Init(kortti);
    i = Etsi(kortti);
  }
  // A number stands in when there is still no entry, as when there is no talk and Init returns at
  // once: teacher 57 becomes #57.
  if (!i) return QLatin1Char('#') + QString::number(kortti);
  return Lyhenne ? i->Lyhenne : i->Nimi;
}

void TOpettajaCache::OpeChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti) {
  (void)Sender;
  if (!RekKortti) return;
  TLockHold hold(*FLock, QStringLiteral("OpeChanged"));
  TOpeCacheItem* i = Etsi(RekKortti->kortti());
  // Teachers not asked for yet stay out.
  if (!i) return;
  const int32_t koulu = FTalk && FTalk->Oikeudet() ? FTalk->Oikeudet()->KouluIdx() : 0;
  const QString sep = QStringLiteral("@^@");
  // The text has the same order as KOpeLauseke, fields 2, 5 and 3 and then the abbreviation, so
  // that TallennaOpe can take apart both forms. A change to one must be made to the other.
  TallennaOpe(*i, RekKortti->GetText(2) + sep + RekKortti->GetText(5) + sep + RekKortti->GetText(3) + sep +
                      KoulukohtainenNimi(RekKortti, koulu));
}

void TOpettajaCache::OpeDeleted(TCustomKanta* Sender, int32_t Kortti) {
  (void)Sender;
  TLockHold hold(*FLock, QStringLiteral("OpeDeleted"));
  // The remembered entry must be forgotten before it is erased, or the next Etsi would read freed
  // memory.
  if (FEdEtsitty && FEdEtsitty->kortti == Kortti) FEdEtsitty = nullptr;
  const auto it = std::lower_bound(FItems.begin(), FItems.end(), Kortti,
                                   [](const auto& i, int32_t k) { return i->kortti < k; });
  if (it != FItems.end() && (*it)->kortti == Kortti) FItems.erase(it);
}

TGenericCache::TGenericCache() : TGenericCache(SelkarTalk(), ClientKannat()) {}

TGenericCache::TGenericCache(TVuDerovuTalk* Talk, TClientKannat* Kannat)
    : FLock(std::make_unique<TThreadLock>(QStringLiteral("GenCacheLock"))),
      FTalk(Talk),
      FKannat(Kannat),
      FKuuntelija(std::make_shared<std::atomic<TGenericCache*>>(this)) {}

TGenericCache::~TGenericCache() { FKuuntelija->store(nullptr); }

int32_t TGenericCache::Count() {
  TLockHold hold(*FLock, QStringLiteral("Count"));
  return static_cast<int32_t>(FItems.size());
}

// The list is sorted by table name without regard to case and then by card number. This finds the
// first place not before the key, which serves both the search and the insertion. The key only
// points at the name to avoid copying it.
TGenericCache::TIter TGenericCache::Paikka(const QString& Kanta, int32_t kortti) {
  return std::lower_bound(FItems.begin(), FItems.end(), std::make_pair(&Kanta, kortti),
                          [](const auto& i, const std::pair<const QString*, int32_t>& k) {
                            const int c = CompareText(i->Kanta, *k.first);
                            return c < 0 || (c == 0 && i->kortti < k.second);
                          });
}

TGenericCacheItem* TGenericCache::Etsi(const QString& Kanta, int32_t kortti) {
  const TIter it = Paikka(Kanta, kortti);
  // The lower bound may be the next entry, or one from another table with the same number, so both
  // parts of the key are compared.
  if (it == FItems.end() || (*it)->kortti != kortti || CompareText((*it)->Kanta, Kanta) != 0) return nullptr;
  return it->get();
}

// Fetches one card's text and stores it over the old one, or in a new entry. It serves both a
// first question and a changed card. Kanta must be in lower case, as the names in FKantanimet are.
TGenericCacheItem* TGenericCache::Lataa(const QString& Kanta, int32_t kortti) {
  const int idx = FKantanimet.indexOf(Kanta);
  const QString teksti =
      FTalk && idx >= 0 ? FTalk->GetWithParseri(Kanta, FAakkostukset[idx], kortti, nullptr, 0) : QString();
  TGenericCacheItem* i = Etsi(Kanta, kortti);
  if (!i) {
    auto item = std::make_unique<TGenericCacheItem>();
    item->kortti = kortti;
    item->Kanta = Kanta;
    i = FItems.insert(Paikka(Kanta, kortti), std::move(item))->get();
  }
  i->Lyhenne = teksti;
  return i;
}

// Registers a table, loads all its cards and starts listening to it. A name already registered
// keeps its first sort order, and a name the client does not know is passed over without an error.
void TGenericCache::AddKanta(const QString& KantaNimi, const QString& Aakkostus) {
  const QString nimi = KantaNimi.toLower();
  TLockHold hold(*FLock, QStringLiteral("AddKanta"));
  if (FKantanimet.contains(nimi)) return;
  TKanta* kanta = FKannat ? FKannat->FindRekByName(nimi) : nullptr;
  if (!kanta) return;
  const auto paikka = std::lower_bound(FKantanimet.begin(), FKantanimet.end(), nimi);
  const auto idx = paikka - FKantanimet.begin();
  // FKantanimet and FAakkostukset are parallel lists: the same index must give a table and its
  // sort order, so both insertions use one place.
  FKantanimet.insert(idx, nimi);
  FAakkostukset.insert(idx, Aakkostus);
  if (FTalk) {
    TPikaHakuOsumat osumat;
    FTalk->HaeHaku(nimi, KKaikkiKortit, Aakkostus, osumat);
    for (const TPikaHakuOsuma& o : osumat) {
      TGenericCacheItem* i = Etsi(nimi, o.Numero);
      // The entry may exist already, in which case only its text is renewed.
      if (!i) {
        auto item = std::make_unique<TGenericCacheItem>();
        item->kortti = o.Numero;
        item->Kanta = nimi;
        i = FItems.insert(Paikka(nimi, o.Numero), std::move(item))->get();
      }
      i->Lyhenne = o.Nimi;
    }
  }
  Kuuntele(kanta, FKuuntelija, &TGenericCache::KorttiChanged, &TGenericCache::KorttiDeleted);
}

QString TGenericCache::Get(const QString& KantaNimi, int32_t kortti) {
  if (kortti <= 0) return {};
  const QString nimi = KantaNimi.toLower();
  TLockHold hold(*FLock, QStringLiteral("Get"));
  if (const TGenericCacheItem* i = Etsi(nimi, kortti)) return i->Lyhenne;
  // A table must be registered with AddKanta before its cards can be asked for, because the sort
  // order needed for the fetch comes from there. An unregistered one is an error, not an empty
  // text.
  if (!FKantanimet.contains(nimi)) throw Exception(QStringLiteral("Genericcache invalid kanta: ") + KantaNimi);
  return Lataa(nimi, kortti)->Lyhenne;
}

void TGenericCache::KorttiChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti) {
  if (!Sender || !RekKortti || RekKortti->kortti() <= 0) return;
  const QString nimi = Sender->Nimi().toLower();
  TLockHold hold(*FLock, QStringLiteral("KorttiChanged"));
  // The changed card is fetched at once, even if nobody has asked for it yet, because this cache
  // holds all cards of a registered table.
  if (FKantanimet.contains(nimi)) Lataa(nimi, RekKortti->kortti());
}

void TGenericCache::KorttiDeleted(TCustomKanta* Sender, int32_t Kortti) {
  if (!Sender) return;
  TLockHold hold(*FLock, QStringLiteral("KorttiDeleted"));
  const QString nimi = Sender->Nimi().toLower();
  const TIter it = Paikka(nimi, Kortti);
  if (it != FItems.end() && (*it)->kortti == Kortti && CompareText((*it)->Kanta, nimi) == 0) FItems.erase(it);
}

// ---------------------------------------------------------------------------
// The client course list cache

namespace {

// Reads the value before the next Erotin from position Pos (1-based);
// past the separator one more character is skipped. Not found: '' and the
// position stays.
QString LueArvo(const QString& Teksti, int& Pos, const QString& Erotin) {
  const qsizetype p = Teksti.indexOf(Erotin, Pos - 1);
  if (p < 0) return {};
  const QString arvo = Teksti.mid(Pos - 1, p - (Pos - 1)).trimmed();
  // The index p counts from 0 and Pos from 1, hence the first added one; the last skips the
  // character after the separator. In "2 , 5 , AB" with " ," the first value is 2, found at p = 1,
  // and Pos becomes 5, where the 5 stands.
  Pos = static_cast<int>(p) + 1 + static_cast<int>(Erotin.size()) + 1;
  return arvo;
}

int32_t Kokonaisluku(const QString& S) {
  bool ok = false;
  // A text that is not a whole number, the empty one included, counts as 0.
  const int32_t v = S.toInt(&ok);
  return ok ? v : 0;
}

TMurtoLuku Murto(const QString& S) {
  if (S.isEmpty()) return MurtoZero();
  const TMurtoLuku m = StrToMurto(S);
  // StrToMurto's empty value is turned into zero, so the members of an item hold a number that can
  // be added.
  return m == MurtoEmpty() ? MurtoZero() : m;
}

// The numbers go out in ascending order and without repeats, as the set holds them.
QByteArray KurssiLista(const std::set<int32_t>& Kurssit) {
  QByteArray out;
  for (int32_t k : Kurssit) out += IntToRaw(k);
  return out;
}

}  // namespace

// Takes apart the text the server makes with FSearchAakkostus. The reads after the first two must
// stay in the order in which SetAakkostusTapa joins the fields: the sort text, K21, K20, N470 and
// so on to K48. If a separator is missing, the position stays and the values from there on get
// their defaults.
void clicache::TKurssiCacheItem::Lue(const QString& Teksti, const QString& KouluTeksti) {
  int pos = 1;
  const QString pilkku = QStringLiteral(" ,");
  const QString erotin = QStringLiteral(" @^@");
  Ov = Murto(LueArvo(Teksti, pos, pilkku));
  Tyyppi = Kokonaisluku(LueArvo(Teksti, pos, pilkku));
  Lyhenne = LueArvo(Teksti, pos, erotin);
  Op = Murto(LueArvo(Teksti, pos, erotin));
  Tuntimaara = StrToFloatDefAny(LueArvo(Teksti, pos, erotin), 0);
  OppSummiin = LueArvo(Teksti, pos, erotin) == QLatin1String("1");
  EstaNaytto = LueArvo(Teksti, pos, erotin) == QLatin1String("1");
  EstaTop = LueArvo(Teksti, pos, erotin) == QLatin1String("1");
  EstaHyvLuku = LueArvo(Teksti, pos, erotin) == QLatin1String("1");
  EmoKurssi = Kokonaisluku(LueArvo(Teksti, pos, erotin));
  TKI = Murto(LueArvo(Teksti, pos, erotin));
  SuositeltuLkAste = Kokonaisluku(LueArvo(Teksti, pos, erotin));
  Osp = Murto(LueArvo(Teksti, pos, erotin));
  Koodi = LueArvo(Teksti, pos, erotin);
  TutkintoKorttiNro = Kokonaisluku(LueArvo(Teksti, pos, erotin));
  Koulut.clear();
  // Splitting an empty text would still give one part, read as school 0, and the course would then
  // look limited to that school. An empty list means that it has no limit.
  if (!KouluTeksti.trimmed().isEmpty())
    for (const QString& k : KouluTeksti.split(QLatin1Char(','))) Koulut.push_back(Kokonaisluku(k.trimmed()));
  // The data is now fresh. The texts made from a student's override are not touched here.
  Changed = false;
}

// Drops the leading marks -, * and #, in whatever order and number. So "-*K2" becomes K2, while
// "#" alone leaves nothing and K3 is used.
void TClientKurssiCacheBase::SetAakkostusTapa(const QString& Value) {
  qsizetype i = 0;
  while (i < Value.size() && (Value[i] == QLatin1Char('-') || Value[i] == QLatin1Char('*') || Value[i] == QLatin1Char('#')))
    ++i;
  FAakkostusTapa = Value.mid(i);
  if (FAakkostusTapa.isEmpty()) FAakkostusTapa = QStringLiteral("K3");
}

TKurssiCache::TKurssiCache(const QString& AakkostusTapa)
    : TKurssiCache(AakkostusTapa, SelkarTalk(), ClientKannat() ? ClientKannat()->Known(TKnownKanta::Kurssit) : nullptr,
                   nullptr) {}

// The lock has to exist before the body runs, because SetAakkostusTapa takes it. Tyypit may be
// null, and Salli then relies on the course's data alone.
TKurssiCache::TKurssiCache(const QString& AakkostusTapa, TVuDerovuTalk* Talk, TKanta* Kurssit,
                           TKurssiTyypitCache* Tyypit)
    : FLock(std::make_unique<TThreadLock>(QStringLiteral("UKCacLock"))),
      FTalk(Talk),
      FKurssit(Kurssit),
      FTyypit(Tyypit),
      FKuuntelija(std::make_shared<std::atomic<TKurssiCache*>>(this)) {
  SetAakkostusTapa(AakkostusTapa);
  if (FKurssit) Kuuntele(FKurssit, FKuuntelija, &TKurssiCache::KurssiChanged, &TKurssiCache::KurssiDeleted);
}

TKurssiCache::~TKurssiCache() { FKuuntelija->store(nullptr); }

// Destroys every entry, so no pointer from Etsi or Hae may be used after it. The caller holds the
// lock.
void TKurssiCache::Vapauta() {
  FOpsiCacheList.clear();
  FItems.clear();
}

void TKurssiCache::SetAakkostusTapa(const QString& Value) {
  TClientKurssiCacheBase::SetAakkostusTapa(Value);
  TLockHold hold(*FLock, QStringLiteral("SetAakkostusTapa"));
  // Builds the one expression with which all course data is fetched. Each field is followed by a
  // separator, the last one too, since LueArvo finds a value only when a separator comes after it.
  QString s = QStringLiteral("#OPT16") + FAakkostusTapa;
  for (const char* osa : {"K21", "K20", "N470", "N910", "N911", "N912", "K900^V1", "K24", "K47^V1", "K39", "K4",
                          "K48^V1"})
    s += QStringLiteral("&\"@^@\"&") + QLatin1String(osa);
  s += QStringLiteral("&\"@^@\"");
  FSearchAakkostus = s;
  // The short texts of the stored courses follow the old sort order, so everything is dropped and
  // fetched anew when asked for.
  Vapauta();
}

int32_t TKurssiCache::Count() {
  TLockHold hold(*FLock, QStringLiteral("Count"));
  return static_cast<int32_t>(FItems.size());
}

int32_t TKurssiCache::OpsiCacheCount() {
  TLockHold hold(*FLock, QStringLiteral("OpsiCacheCount"));
  return static_cast<int32_t>(FOpsiCacheList.size());
}

TKurssiCache::TItem* TKurssiCache::Etsi(TItems& Items, int32_t KurssiNro) {
  const auto it = std::lower_bound(Items.begin(), Items.end(), KurssiNro,
                                   [](const auto& i, int32_t k) { return i->kortti < k; });
  return it != Items.end() && (*it)->kortti == KurssiNro ? it->get() : nullptr;
}

// Updates the entry if the course has one and otherwise inserts it at its sorted place, so a
// course occurs once in a list.
TKurssiCache::TItem* TKurssiCache::Tallenna(TItems& Items, int32_t KurssiNro, const QString& Teksti,
                                            const QString& Koulut) {
  TItem* i = Etsi(Items, KurssiNro);
  if (!i) {
    const auto it = std::lower_bound(Items.begin(), Items.end(), KurssiNro,
                                     [](const auto& x, int32_t k) { return x->kortti < k; });
    auto uusi = std::make_unique<TItem>();
    uusi->kortti = KurssiNro;
    i = Items.insert(it, std::move(uusi))->get();
  }
  i->Lue(Teksti, Koulut);
  return i;
}

TKurssiCache::TItem* TKurssiCache::SingleFetch(TItems& Items, TItem* Item, int32_t KurssiNro,
                                               const QByteArray& Opsimaar) {
  QByteArray vastaus;
  if (FTalk) vastaus = FTalk->GetKurssiCache(FSearchAakkostus, Opsimaar, IntToRaw(KurssiNro));
  // A reply starts with the course number in four bytes, which is already known here, so reading
  // starts from the fifth.
  int pos = 5;
  const QString teksti = RawToStr(UnpackLen16(vastaus, pos));
  const QString koulut = RawToStr(UnpackLen16(vastaus, pos));
  if (Item) {
    // A known item is read again in place, so the caller's pointer to it stays good.
    Item->Lue(teksti, koulut);
    return Item;
  }
  return Tallenna(Items, KurssiNro, teksti, koulut);
}

// Fetches many courses with one exchange. In fmOverride mode it takes the curriculum's courses
// that have an override card; in fmNormal mode it takes the courses of the curriculum and of the
// completion card that the shared list lacks. Numbers left by ClearOverrides are added in both
// modes.
void TKurssiCache::BatchFetch(TItems& Items, TCustomOpsi* Opsi, TFetchMode Mode) {
  std::set<int32_t> kurssit = FOverrideKurssiNumerot;
  if (Opsi) {
    for (TOpsiNode* n : Opsi->OpsinKurssit(okKaikki)) {
      if (Mode == fmOverride ? n->OverrideKortti != nullptr : !Etsi(FItems, n->Kurssi)) kurssit.insert(n->Kurssi);
    }
    if (Mode == fmNormal)
      if (TCustomRekKortti* suor = Opsi->SuoritusKortti())
        for (int32_t k : suor->Kurssit())
          if (!Etsi(FItems, k)) kurssit.insert(k);
  }
  // Only numbers from 1 to 999999 are sent; the rest are removed from the set before the question
  // is made.
  for (auto it = kurssit.begin(); it != kurssit.end();) it = *it >= 1000000 || *it <= 0 ? kurssit.erase(it) : ++it;
  QByteArray vastaus;
  if (FTalk && !kurssit.empty())
    vastaus = FTalk->GetKurssiCache(FSearchAakkostus, Opsi ? Opsi->Maaritys() : QByteArray(), KurssiLista(kurssit));
  int pos = 1;
  // Each record is a four-byte number and two texts with their lengths. The position counts from
  // 1, so a whole number needs pos + 3 to be within the reply.
  while (pos < vastaus.size() && pos + 3 <= vastaus.size()) {
    const int32_t nro = RawPosToInt(vastaus, pos);
    pos += 4;
    const int alku = pos;
    const QString teksti = RawToStr(UnpackLen16(vastaus, pos));
    const QString koulut = RawToStr(UnpackLen16(vastaus, pos));
    if (nro > 0) Tallenna(Items, nro, teksti, koulut);
    // A record cut short ends the reply.
    if (pos == alku) break;
  }
  FOverrideKurssiNumerot.clear();
}

// Finds a course's entry, fetching it if needed. Courses that an override changes live in a list
// of their own for each curriculum definition, and the others in the shared FItems. The lock must
// be held, also while the result is used. Null is returned only for a number that is not positive.
TKurssiCache::TItem* TKurssiCache::Hae(int32_t KurssiNro, TCustomOpsi* Opsi, bool Reload) {
  if (KurssiNro <= 0) return nullptr;
  if (Opsi) {
    const QByteArray maar = Opsi->Maaritys();
    TOpsiKurssiCache* lista = nullptr;
    // The lists are told apart by the definition's bytes and not by the object, so two curricula
    // with equal definitions share one list.
    for (const auto& l : FOpsiCacheList)
      if (l->Opsimaaritys() == maar) {
        lista = l.get();
        break;
      }
    const bool oli = lista != nullptr;
    if (!lista) {
      FOpsiCacheList.push_back(std::make_unique<TOpsiKurssiCache>(maar));
      lista = FOpsiCacheList.back().get();
      // A new list is filled at once with all courses that have an override; a course not found in
      // it is taken from the shared list below.
      BatchFetch(lista->Items, Opsi, fmOverride);
    }
    if (TItem* i = Etsi(lista->Items, KurssiNro)) {
      if (Reload) {
        SingleFetch(lista->Items, i, KurssiNro, {});
        if (TItem* g = Etsi(FItems, KurssiNro)) g->Changed = true;
      } else if (oli && Opsi->GetOpsiMuutos(KurssiNro) != i->OverrideMuutos) {
        i->Changed = true;
      }
      if (i->Changed) SingleFetch(lista->Items, i, KurssiNro, lista->Opsimaaritys());
      return i;
    }
  }
  // With no curriculum, or with a course it does not change, the shared entry answers. A missing
  // one is fetched, and one marked as changed is read again before it is returned.
  TItem* i = Etsi(FItems, KurssiNro);
  if (!i) return SingleFetch(FItems, nullptr, KurssiNro, {});
  if (i->Changed) SingleFetch(FItems, i, KurssiNro, {});
  return i;
}

// Called ahead of a run through the curriculum, this replaces a separate exchange for each course
// with a single one.
void TKurssiCache::HaeOpsinKurssit(TCustomOpsi* Opsi) {
  TLockHold hold(*FLock, QStringLiteral("HaeOpsinKurssit"));
  BatchFetch(FItems, Opsi, fmNormal);
}

// Nothing is fetched or removed here; the numbers only wait for the next BatchFetch, which takes
// them along and then empties the set.
void TKurssiCache::ClearOverrides(TCustomOpsi* Opsi) {
  if (!Opsi) return;
  for (TOpsiNode* n : Opsi->OpsinKurssit(okKaikki))
    if (n->OverrideKortti) FOverrideKurssiNumerot.insert(n->Kurssi);
}

// Drops the list for the curriculum's present definition, so it must be called before the
// definition is changed. Curricula with the same definition lose it too, and the next Hae builds
// it again.
void TKurssiCache::FreeOpsiCache(TCustomOpsi* Opsi) {
  if (!Opsi) return;
  TLockHold hold(*FLock, QStringLiteral("FreeOpsiCache"));
  const QByteArray maar = Opsi->Maaritys();
  for (auto it = FOpsiCacheList.begin(); it != FOpsiCacheList.end(); ++it)
    if ((*it)->Opsimaaritys() == maar) {
      FOpsiCacheList.erase(it);
      return;
    }
}

// Runs one question under the lock. Lue gets the item itself and may mark it as changed. Since Hae
// makes an entry for any positive number, Oletus is the answer only for numbers of zero or less.
template <class T, class F>
T TKurssiCache::Kysy(int32_t KurssiNro, TCustomOpsi* Opsi, T Oletus, F Lue) {
  TLockHold hold(*FLock, QStringLiteral("TKurssiCache"));
  TItem* i = Hae(KurssiNro, Opsi, false);
  return i ? Lue(*i) : Oletus;
}

// The type is decided in order: the record's own, the override's field 7, the course's. An
// override that differs from the stored type wins and marks the entry, so that the next Hae reads
// it again.
int32_t TKurssiCache::KurssiTyyppi(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) {
  if (Suoritus && Suoritus->GetTyyppi() > 0) return Suoritus->GetTyyppi();
  const int32_t ohitus = Opsi ? VarRawToInt(Opsi->GetOverrideKurssiField(KurssiNro, 7)) : 0;
  return Kysy(KurssiNro, Opsi, 0, [ohitus](TItem& i) {
    if (ohitus == 0) return i.Tyyppi;
    if (ohitus != i.Tyyppi) i.Changed = true;
    return ohitus;
  });
}

bool TKurssiCache::KurssiOppSummiin(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) {
  (void)Suoritus;
  return Kysy(KurssiNro, Opsi, false, [](TItem& i) { return i.OppSummiin; });
}

// Shared by the four kinds of scope, in the order record, override, course. Suor, Kentta and Arvo
// must stand for the same quantity. A zero in the record means not given: with 0 there, no
// override and 5 on the course, the answer is 5.
TMurtoLuku TKurssiCache::Laajuus(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                                 bool HuomLaskettuLaajuus, TMurtoLuku (TCustomSuoritus::*Suor)() const,
                                 int32_t Kentta, TMurtoLuku TItem::*Arvo) {
  // With HuomLaskettuLaajuus set, a scope that was itself calculated is passed over, and the
  // course's own value is used instead.
  if (Suoritus && (!HuomLaskettuLaajuus || !Suoritus->GetOvLaskettu())) {
    const TMurtoLuku m = (Suoritus->*Suor)();
    if (MurtoIsNonZero(m)) return m;
  }
  const QByteArray ohitus = Opsi ? Opsi->GetOverrideKurssiField(KurssiNro, Kentta) : QByteArray();
  return Kysy(KurssiNro, Opsi, MurtoZero(),
              [&ohitus, Arvo](TItem& i) { return ohitus.isEmpty() ? i.*Arvo : RawToMurto(ohitus); });
}

TMurtoLuku TKurssiCache::KurssiOv(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                                  bool HuomLaskettuLaajuus) {
  return Laajuus(KurssiNro, Suoritus, Opsi, HuomLaskettuLaajuus, &TCustomSuoritus::GetOpareita, 5, &TItem::Ov);
}

TMurtoLuku TKurssiCache::KurssiOp(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                                  bool HuomLaskettuLaajuus) {
  return Laajuus(KurssiNro, Suoritus, Opsi, HuomLaskettuLaajuus, &TCustomSuoritus::GetOpisteita, 21, &TItem::Op);
}

TMurtoLuku TKurssiCache::KurssiTKI(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                                   bool HuomLaskettuLaajuus) {
  return Laajuus(KurssiNro, Suoritus, Opsi, HuomLaskettuLaajuus, &TCustomSuoritus::GetTKIPist, 24, &TItem::TKI);
}

TMurtoLuku TKurssiCache::KurssiOsp(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                                   bool HuomLaskettuLaajuus) {
  return Laajuus(KurssiNro, Suoritus, Opsi, HuomLaskettuLaajuus, &TCustomSuoritus::GetOsaamispisteita, 39,
                 &TItem::Osp);
}

// Follows the order of Laajuus, but hours are a plain number and the override is a text. A text
// that is no number falls back to the course's hours.
double TKurssiCache::KurssiTuntimaara(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi,
                                      bool HuomLaskettuLaajuus) {
  if (Suoritus && (!HuomLaskettuLaajuus || !Suoritus->GetOvLaskettu()) && Suoritus->GetTuntimaara() > 0)
    return Suoritus->GetTuntimaara();
  const QByteArray ohitus = Opsi ? Opsi->GetOverrideKurssiField(KurssiNro, 20) : QByteArray();
  return Kysy(KurssiNro, Opsi, 0.0, [&ohitus](TItem& i) {
    return ohitus.isEmpty() ? i.Tuntimaara : StrToFloatDefAny(RawToStr(ohitus), i.Tuntimaara);
  });
}

// The record's own override is asked first, then the curriculum's, and the course's code comes
// last.
QString TKurssiCache::KurssinKoodi(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) {
  if (Suoritus) {
    const QString oma = Suoritus->GetOverrideKurssiFieldText(4);
    if (!oma.isEmpty()) return oma;
  }
  const QString ohitus = Opsi ? Opsi->GetOverrideKurssiFieldText(KurssiNro, 4) : QString();
  return Kysy(KurssiNro, Opsi, QString(), [&ohitus](TItem& i) {
    if (ohitus.isEmpty()) return i.Koodi;
    if (ohitus != i.Koodi) i.Changed = true;
    return ohitus;
  });
}

int32_t TKurssiCache::KurssinSuositeltuLkAste(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) {
  if (Suoritus) {
    // Only a positive value counts as set, so a 0 in the record's override passes the question on
    // to the curriculum and the course.
    const int32_t oma = VarRawToInt(Suoritus->GetOverrideKurssiField(47));
    if (oma > 0) return oma;
  }
  const int32_t ohitus = Opsi ? VarRawToInt(Opsi->GetOverrideKurssiField(KurssiNro, 47)) : 0;
  return Kysy(KurssiNro, Opsi, 0, [ohitus](TItem& i) {
    if (ohitus == 0) return i.SuositeltuLkAste;
    if (ohitus != i.SuositeltuLkAste) i.Changed = true;
    return ohitus;
  });
}

// There is no record to ask here, so only the curriculum's override in field 900 can replace the
// course's own parent.
int32_t TKurssiCache::KurssiEmokurssi(int32_t KurssiNro, TCustomOpsi* Opsi) {
  const int32_t ohitus = Opsi ? VarRawToInt(Opsi->GetOverrideKurssiField(KurssiNro, 900)) : 0;
  return Kysy(KurssiNro, Opsi, 0, [ohitus](TItem& i) {
    if (ohitus == 0) return i.EmoKurssi;
    if (ohitus != i.EmoKurssi) i.Changed = true;
    return ohitus;
  });
}

// Allows something only if neither the override nor the course forbids it and the course type
// agrees. Any contents in the override's field forbid, whatever they are. Esta and Tyypilta must
// belong to the same permission as Kentta.
bool TKurssiCache::Salli(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi, int32_t Kentta,
                         bool TItem::*Esta, bool (TKurssiTyypitCache::*Tyypilta)(int32_t)) {
  const bool ohitus = Opsi && !Opsi->GetOverrideKurssiField(KurssiNro, Kentta).isEmpty();
  const bool salli = Kysy(KurssiNro, Opsi, true, [ohitus, Esta](TItem& i) { return !ohitus && !(i.*Esta); });
  // The course type has the last word on what the course allows.
  if (!salli || !FTyypit) return salli;
  // The lock of this cache is free again when the type cache takes its own, so the two are not
  // held together here.
  return (FTyypit->*Tyypilta)(KurssiTyyppi(KurssiNro, Suoritus, Opsi));
}

bool TKurssiCache::KurssiSalliNaytto(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) {
  return Salli(KurssiNro, Suoritus, Opsi, 910, &TItem::EstaNaytto, &TKurssiTyypitCache::GetSalliNaytot);
}

bool TKurssiCache::KurssiSalliTop(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) {
  return Salli(KurssiNro, Suoritus, Opsi, 911, &TItem::EstaTop, &TKurssiTyypitCache::GetSalliTopit);
}

bool TKurssiCache::KurssiSalliHyvLuku(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi) {
  return Salli(KurssiNro, Suoritus, Opsi, 912, &TItem::EstaHyvLuku, &TKurssiTyypitCache::GetSalliHyvLuvut);
}

bool TKurssiCache::KoulunKurssi(int32_t KurssiNro, int32_t KouluNro) {
  if (KouluNro == 0) return true;
  // The school limit is read from the shared entry without a curriculum, and a course with no
  // schools listed belongs to all of them.
  return Kysy(KurssiNro, nullptr, false, [KouluNro](TItem& i) { return i.Koulut.empty() || IntInArray(KouluNro, i.Koulut); });
}

// A name on the record wins at once. Otherwise the cached text is used, or one made for the
// student's override. The lock covers the whole rest, since the override text is stored in the
// entry.
QString TKurssiCache::KurssiNimi(int32_t KurssiNro, TCustomSuoritus* Suoritus, TCustomOpsi* Opsi, bool Reload) {
  if (Suoritus) {
    const QString oma = Suoritus->GetKurssiNimi();
    if (!oma.isEmpty()) return oma;
  }
  TLockHold hold(*FLock, QStringLiteral("KurssiNimi"));
  TItem* i = Hae(KurssiNro, Opsi, Reload);
  if (!i) return {};
  if (Suoritus) {
    const QByteArray muutos = Suoritus->GetOpsiMuutos();
    // Making the text needs the server, so it is made again only when the override's bytes differ
    // from those it was last made for.
    if (muutos != i->OverrideMuutos) {
      i->OverrideMuutos = muutos;
      if (muutos.isEmpty()) {
        i->OverrideLyhenne.clear();
      } else if (FKurssit && FTalk) {
        // The student's changed course shown as the sort order shows courses.
        std::unique_ptr<TRekKortti> kortti = FKurssit->RekKorttiCreate();
        // The override is merged into the course's card to get a full card for the text. A course
        // that cannot be read starts empty, so that nothing but the override shows.
        if (!kortti->Read(KurssiNro)) kortti->Clear();
        if (TRekKorttiBase* ohitus = Opsi ? Opsi->KurssinOverrideKortti(KurssiNro) : nullptr) kortti->Merge(ohitus);
        i->OverrideLyhenne = FTalk->GetVirtualWithParseri(FKurssit->Nimi(), FAakkostusTapa, kortti->Data(), Opsi, 0, false);
      }
    }
  }
  return i->OverrideLyhenne.isEmpty() ? i->Lyhenne : i->OverrideLyhenne;
}

// Only marks the entries, in the shared list and in each curriculum's list. The next Hae that
// meets a marked entry fetches it, so several changes in a row cost one exchange.
void TKurssiCache::KurssiChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti) {
  (void)Sender;
  if (!RekKortti) return;
  TLockHold hold(*FLock, QStringLiteral("KurssiChanged"));
  const int32_t k = RekKortti->kortti();
  if (TItem* i = Etsi(FItems, k)) i->Changed = true;
  for (const auto& l : FOpsiCacheList)
    if (TItem* i = Etsi(l->Items, k)) i->Changed = true;
}

void TKurssiCache::KurssiDeleted(TCustomKanta* Sender, int32_t Kortti) {
  (void)Sender;
  TLockHold hold(*FLock, QStringLiteral("KurssiDeleted"));
  // Each list holds its own copy of the course, so it is removed from all of them. Erasing keeps
  // the order of the remaining entries, which the binary search needs.
  const auto poista = [Kortti](TItems& Items) {
    Items.erase(std::remove_if(Items.begin(), Items.end(), [Kortti](const auto& i) { return i->kortti == Kortti; }),
                Items.end());
  };
  poista(FItems);
  for (const auto& l : FOpsiCacheList) poista(l->Items);
}
