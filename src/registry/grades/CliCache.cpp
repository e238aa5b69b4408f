#include "registry/grades/CliCache.h"

#include "Utils/Locale.h"
#include "Utils/ThreadLock.h"
#include "controls/CliGfxUtils.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/kortti.h"
#include "record/multi.h"
#include "session/SkCliTalk.h"

namespace {

bool OnYksi(const QByteArray& Tieto) { return Tieto == "1"; }

// Two texts, each with a 16-bit length, turned into colours; an empty field
// keeps both defaults.
void LueVarit(const QByteArray& Tieto, TColor& Vari1, TColor& Vari2) {
  if (Tieto.isEmpty()) return;
  int pos = 1;
  const QString eka = RawToStr(UnpackLen16(Tieto, pos));
  const QString toka = RawToStr(UnpackLen16(Tieto, pos));
  Vari1 = TextToColor(eka, Vari1);
  Vari2 = TextToColor(toka, Vari2);
}

int32_t ValittuKieli(int32_t Kieli) {
  if (Kieli != 0) return Kieli;
  if (ThreadLangId > 0) return ThreadLangId;
  return GlobalLocale() ? GlobalLocale()->LangId() : 1;
}

}  // namespace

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
  const QByteArray tulostus = Kortti->Get(2000);
  if (tulostus.size() < 3) {
    TulTila = VarRawToInt(tulostus);
    TulMuoto.clear();
  } else {
    TulTila = RawPosToSmallInt(tulostus, 1);
    TulMuoto = tulostus.mid(2);
  }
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

TKurssiTyypitCache::TKurssiTyypitCache()
    : FLock(std::make_unique<TThreadLock>(QStringLiteral("TKurssiTyypitCache"))),
      FKuuntelija(std::make_shared<std::atomic<TKurssiTyypitCache*>>(this)) {}

TKurssiTyypitCache::~TKurssiTyypitCache() { FKuuntelija->store(nullptr); }

void TKurssiTyypitCache::Init() {
  TClientKannat* kannat = ClientKannat();
  Init(SelkarTalk(), kannat ? kannat->Known(TKnownKanta::KurType) : nullptr);
}

void TKurssiTyypitCache::Init(TVuDerovuTalk* Talk, TKanta* Kanta) {
  if (!Talk || !Kanta) return;
  TPikaHakuOsumat osumat;
  Talk->HaeHaku(QStringLiteral("Kurtype"), QStringLiteral("#ALL#K2=\"*\""), QStringLiteral("V1"), osumat);
  {
    TLockHold hold(*FLock, QStringLiteral("InitKurType"));
    FLkm = static_cast<int32_t>(osumat.size());
    FKaikkiSummiin = true;
    FKurssiTyypit.clear();
    if (!osumat.empty() && osumat.back().Numero > 0) FKurssiTyypit.resize(static_cast<size_t>(osumat.back().Numero));
  }
  std::unique_ptr<TRekKortti> kortti = Kanta->RekKorttiCreate();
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
  CheckLaskettavat();
  kortti.reset();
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
  auto item = std::make_unique<TKurssiTyypitCacheItem>();
  item->Lue(RekKortti);
  if (item->SalliTopit) FTopMaaritetty = true;
  if (static_cast<int32_t>(FKurssiTyypit.size()) < kortti) FKurssiTyypit.resize(static_cast<size_t>(kortti));
  FKurssiTyypit[static_cast<size_t>(kortti - 1)] = std::move(item);
}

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

int32_t TKurssiTyypitCache::MaxKortti() {
  TLockHold hold(*FLock, QStringLiteral("MaxKortti"));
  return static_cast<int32_t>(FKurssiTyypit.size());
}

const TKurssiTyypitCacheItem* TKurssiTyypitCache::Item(int32_t Tyyppi) const {
  if (Tyyppi <= 0 || Tyyppi > static_cast<int32_t>(FKurssiTyypit.size())) return nullptr;
  return FKurssiTyypit[static_cast<size_t>(Tyyppi - 1)].get();
}

template <class T, class F>
T TKurssiTyypitCache::Kysy(int32_t Tyyppi, T Oletus, F Lue, const char* Info) {
  TLockHold hold(*FLock, QString::fromLatin1(Info));
  const TKurssiTyypitCacheItem* i = Item(Tyyppi);
  return i ? Lue(*i) : Oletus;
}

#define SELKAR_KURTYPE_GETTER(Nimi, Tyyppi_, Kentta, Oletus)                                   \
  Tyyppi_ TKurssiTyypitCache::Nimi(int32_t Tyyppi) {                                            \
    return Kysy(Tyyppi, Tyyppi_(Oletus), [](const TKurssiTyypitCacheItem& i) { return Tyyppi_(i.Kentta); }, #Nimi); \
  }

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
  if (!FTopMaaritetty) return true;
  const TKurssiTyypitCacheItem* i = Item(Tyyppi);
  return i && i->SalliTopit;
}

bool TKurssiTyypitCache::GetLaskeOvTilastoihin(int32_t Tyyppi, int32_t Tilasto) {
  return Kysy(
      Tyyppi, false,
      [Tilasto](const TKurssiTyypitCacheItem& i) {
        if (i.Ovtilastoihin) return true;
        return Tilasto >= 1 && MultiLinkLoytyy(i.OvTilastot, Tilasto);
      },
      "GetLaskeOvTilastoihin");
}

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
        if (i.Arkistoitu && !MyosArkisto) return QString();
        QString nimi;
        switch (ValittuKieli(Kieli)) {
          case 1: nimi = i.NimiSuomeksi; break;
          case 2: nimi = i.NimiRuotsiksi; break;
          case 3: nimi = i.NimiEnglanniksi; break;
          default: break;
        }
        return nimi.isEmpty() ? i.Nimi : nimi;
      },
      "GetLocaleNimi");
}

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
