/*
 * Answers questions about a course from an item held in memory, stored at the card number minus
 * one. A getter goes through Kysy, which checks the number, takes the lock and asks Item. Item
 * returns the held item, or reads the card into the one shared card object and files it through
 * KurssiChanged, the same entry the register's change announcements use. The items, their vector
 * and that card object are shared between threads, so they are used under the lock. Answers are
 * copies, and a course that cannot be read gives the getter's default value.
 */
#include "record/KurssiCacheBase.h"

#include "Utils/ThreadLock.h"
#include "platform/Exceptions.h"
#include "record/arvbase.h"
#include "record/kanta.h"
#include "record/kortti.h"

// Refills the item in place and assigns every field, so nothing of an earlier card is left after a
// change. A field added to the item must be read here too, or it keeps its old value.
void TKurssiCacheItem::Lue(TCustomRekKortti* Kortti) {
  Nimi = Kortti->GetText(2);
  Lyhenne = Kortti->GetText(3);
  Koodi = Kortti->GetText(4);
  Ov = Kortti->GetMurto(5);
  Op = Kortti->GetMurto(21);
  TKI = Kortti->GetMurto(24);
  Osp = Kortti->GetMurto(39);
  Tuntimaara = Kortti->GetDecimal(20);
  Paino = Kortti->GetDecimal(6);
  Asteikko = Kortti->GetLink(11);
  Tyyppi = Kortti->GetLink(7);
  // The card field marks a course left out of averages.
  HuomioiKeskiarvossa = Kortti->Get(8).isEmpty();
  TutkintoKorttiNro = Kortti->GetLink(48);
  LaskentaTapa = Kortti->GetLink(10);
  TutkinnonOsanKoodi = Kortti->GetText(51);
  EmoKurssi = Kortti->GetLink(900);
  AineenTunnus = Kortti->GetLink(50);
  LuokkaAsteKortti = Kortti->GetLink(45);
  // The ten rules of each kind sit in consecutive fields: rule 3 comes from fields 1003, 2003 and
  // 2103, and the runs end at 1009, 2009 and 2109.
  for (int i = 0; i < MaaritysLkm; ++i) {
    EtenEsteMaaritys[static_cast<size_t>(i)] = Kortti->Get(1000 + i);
    ArvLaskentaMaaritys[static_cast<size_t>(i)] = Kortti->Get(2000 + i);
    ArvLaskentaKumoaMaaritys[static_cast<size_t>(i)] = Kortti->Get(2100 + i);
  }
  ArvLaskentaTotEhto = Kortti->GetBoolean(2200);
  TutkinnonOsanRyhma = Kortti->GetLink(107);
  Kaytos = Kortti->GetBoolean(9);
  // One field feeds two enums with different ranges. The value 2 gives iovPreIB and kstPreIB,
  // while 5 gives iovNone and kstOmanAidinkielenOppiaine.
  const int32_t vaihe = Kortti->GetLink(322);
  IBVaihe = TKurssiCacheHelper::GetIBOpinnonVaihe(vaihe);
  SuoritusTyyppi = TKurssiCacheHelper::GetSuoritusTyyppi(vaihe);
  // Both flags derive from the type set just above, so they cannot disagree with it; they must
  // come after it.
  PuhviKoe = SuoritusTyyppi == kstPuhviKoe;
  PredictedGrade = SuoritusTyyppi == kstPredictedGrade;
}

// Accepts 0 to 7, the positions of the enum. Another number, such as 8 or -1, becomes kstNone
// instead of an invalid enum value. The upper bound is the last enumerator, so adding one at the
// end means changing it here.
TKoskiSuoritusTyyppi TKurssiCacheHelper::GetSuoritusTyyppi(int32_t Value) {
  return Value >= 0 && Value <= kstPredictedGrade ? static_cast<TKoskiSuoritusTyyppi>(Value) : kstNone;
}

// Same rule with the shorter range 0 to 3: the performance types from 4 up have no IB phase and
// give iovNone.
TKoskiIBOpinnonVaihe TKurssiCacheHelper::GetIBOpinnonVaihe(int32_t Value) {
  return Value >= 0 && Value <= iovPreIB2019 ? static_cast<TKoskiIBOpinnonVaihe>(Value) : iovNone;
}

TCustomKurssit::TCustomKurssit(std::unique_ptr<TCustomRekKortti> Kortti)
    : FRekKortti(std::move(Kortti)), FLock(std::make_unique<TThreadLock>(QStringLiteral("TCustomKurssit"))) {
  // Without a card object there is no register to follow and nothing to read with, so Item finds
  // only what has been handed to KurssiChanged.
  FKanta = FRekKortti ? FRekKortti->Kanta() : nullptr;
  FKuuntelija = std::make_shared<std::atomic<TCustomKurssit*>>(this);
  if (FKanta) {
    // The lambdas copy the shared pointer, so the holder lives as long as a listener does, even
    // after the cache is gone. Capturing this instead would leave them with a dangling pointer.
    auto kuuntelija = FKuuntelija;
    FKanta->SetOnKorttiChange(
        [kuuntelija](TCustomKanta* k, TCustomRekKortti* r) {
          if (TCustomKurssit* c = kuuntelija->load()) c->KurssiChanged(k, r);
        },
        kuuntelija.get());
    FKanta->SetOnKorttiDelete(
        [kuuntelija](TCustomKanta* k, int32_t n) {
          if (TCustomKurssit* c = kuuntelija->load()) c->KurssiDelete(k, n);
        },
        kuuntelija.get());
  }
}

TCustomKurssit::~TCustomKurssit() {
  // A register outlives its caches: no announcement may reach a freed one.
  FKuuntelija->store(nullptr);
}

// Stores a changed course even if nobody has asked for it yet. Item calls this with the lock
// already held, which works only because the lock is re-entrant.
void TCustomKurssit::KurssiChanged(TCustomKanta* Sender, TCustomRekKortti* RekKortti) {
  (void)Sender;
  if (!RekKortti) return;
  const int32_t kurssi = RekKortti->kortti();
  if (!KelvollinenKurssi(kurssi)) return;
  TLockHold hold(*FLock, QStringLiteral("KurssiChanged"));
  // Grows only to the highest course met: card 500 needs 500 slots and sits at index 499. The
  // range check above keeps the index from going negative and the vector within MaxKurssi slots.
  if (static_cast<int32_t>(FKurssiCache.size()) < kurssi) FKurssiCache.resize(static_cast<size_t>(kurssi));
  auto& paikka = FKurssiCache[static_cast<size_t>(kurssi - 1)];
  if (!paikka) paikka = std::make_unique<TKurssiCacheItem>();
  paikka->Lue(RekKortti);
}

// Empties the slot but keeps the vector's length, because positions stand for card numbers. The
// next question about the course goes to the server again; a number beyond the vector is ignored.
void TCustomKurssit::KurssiDelete(TCustomKanta* Sender, int32_t Kortti) {
  (void)Sender;
  TLockHold hold(*FLock, QStringLiteral("KurssiDelete"));
  if (Kortti >= 1 && Kortti <= static_cast<int32_t>(FKurssiCache.size()))
    FKurssiCache[static_cast<size_t>(Kortti - 1)].reset();
}

// The length alone does not settle it: a slot can be empty after a delete, or because a higher
// course made the vector grow past it.
bool TCustomKurssit::KurssiCachessa(int32_t Kurssi) {
  TLockHold hold(*FLock, QStringLiteral("KurssiCachessa"));
  return KelvollinenKurssi(Kurssi) && Kurssi <= static_cast<int32_t>(FKurssiCache.size()) &&
         FKurssiCache[static_cast<size_t>(Kurssi - 1)];
}

// The pointer is good only while the caller holds the lock, since a delete announced on another
// thread frees the item.
const TKurssiCacheItem* TCustomKurssit::Item(int32_t Kurssi) {
  if (!KelvollinenKurssi(Kurssi)) return nullptr;
  if (Kurssi <= static_cast<int32_t>(FKurssiCache.size()))
    if (const auto& i = FKurssiCache[static_cast<size_t>(Kurssi - 1)]) return i.get();
  if (!FRekKortti) return nullptr;
  bool luettu = false;
  try {
    luettu = FRekKortti->Read(Kurssi);
  } catch (const Exception&) {
    // A failed read is asked again at the next query.
    luettu = false;
  }
  // KurssiChanged files the item under the card's own number. If that were another course, the
  // slot for Kurssi might not exist and the indexing below would run past the vector.
  if (!luettu || FRekKortti->kortti() != Kurssi) return nullptr;
  KurssiChanged(FKanta, FRekKortti.get());
  return FKurssiCache[static_cast<size_t>(Kurssi - 1)].get();
}

// T is deduced from the default value, which is why callers spell out int32_t(0) or QString(). The
// result is copied into T before the lock is released, so no reference into the cache gets out.
template <class T, class F>
T TCustomKurssit::Kysy(int32_t Kurssi, T Oletus, F Lue, const char* Info) {
  // A number outside 1..MaxKurssi gets the default without taking the lock or asking the server.
  if (!KelvollinenKurssi(Kurssi)) return Oletus;
  TLockHold hold(*FLock, QString::fromLatin1(Info));
  const TKurssiCacheItem* i = Item(Kurssi);
  return i ? Lue(*i) : Oletus;
}

QString TCustomKurssit::Nimi(int32_t Kurssi) {
  return Kysy(Kurssi, QString(), [](const TKurssiCacheItem& i) { return i.Nimi; }, "Nimi");
}
QString TCustomKurssit::Lyhenne(int32_t Kurssi) {
  return Kysy(Kurssi, QString(), [](const TKurssiCacheItem& i) { return i.Lyhenne; }, "Lyhenne");
}
QString TCustomKurssit::Koodi(int32_t Kurssi) {
  return Kysy(Kurssi, QString(), [](const TKurssiCacheItem& i) { return i.Koodi; }, "Koodi");
}
TMurtoLuku TCustomKurssit::Opareita(int32_t Kurssi) {
  return Kysy(Kurssi, MurtoZero(), [](const TKurssiCacheItem& i) { return i.Ov; }, "Opareita");
}
TMurtoLuku TCustomKurssit::Opisteita(int32_t Kurssi) {
  return Kysy(Kurssi, MurtoZero(), [](const TKurssiCacheItem& i) { return i.Op; }, "Opisteita");
}
TMurtoLuku TCustomKurssit::TKIPisteita(int32_t Kurssi) {
  return Kysy(Kurssi, MurtoZero(), [](const TKurssiCacheItem& i) { return i.TKI; }, "TKIPisteita");
}
TMurtoLuku TCustomKurssit::Osaamispisteita(int32_t Kurssi) {
  return Kysy(Kurssi, MurtoZero(), [](const TKurssiCacheItem& i) { return i.Osp; }, "Osaamispisteita");
}
double TCustomKurssit::Tuntimaara(int32_t Kurssi) {
  return Kysy(Kurssi, 0.0, [](const TKurssiCacheItem& i) { return i.Tuntimaara; }, "Tuntimaara");
}
double TCustomKurssit::Paino(int32_t Kurssi) {
  return Kysy(Kurssi, 0.0, [](const TKurssiCacheItem& i) { return i.Paino; }, "Paino");
}
int32_t TCustomKurssit::Asteikko(int32_t Kurssi) {
  return Kysy(Kurssi, int32_t(0), [](const TKurssiCacheItem& i) { return i.Asteikko; }, "Asteikko");
}
int32_t TCustomKurssit::Tyyppi(int32_t Kurssi) {
  return Kysy(Kurssi, int32_t(0), [](const TKurssiCacheItem& i) { return i.Tyyppi; }, "Tyyppi");
}
int32_t TCustomKurssit::TutkintoKorttiNro(int32_t Kurssi) {
  return Kysy(Kurssi, int32_t(0), [](const TKurssiCacheItem& i) { return i.TutkintoKorttiNro; }, "TutkintoKorttiNro");
}
// The item keeps the card's raw number, and the conversion to the enum is made at each question.
TKeskariTapa TCustomKurssit::LaskentaTapa(int32_t Kurssi) {
  return Kysy(
      Kurssi, ktNone,
      [](const TKurssiCacheItem& i) { return TKeskariUtils::GetKurssinLaskentaTapa(i.LaskentaTapa); },
      "LaskentaTapa");
}
// Tests the raw number, not the converted enum, so 0 from an absent field means no.
bool TCustomKurssit::LasketaankoArvosana(int32_t Kurssi) {
  return Kysy(Kurssi, false, [](const TKurssiCacheItem& i) { return i.LaskentaTapa > 0; }, "LasketaankoArvosana");
}

// The member pointer picks one of the item's three rule arrays. The index is checked before the
// course, so Peruste 10 raises even for a course number that would otherwise just give empty
// bytes.
QByteArray TCustomKurssit::Maaritys(int32_t Kurssi, int32_t Peruste,
                                    const TKurssiCacheItem::TMaaritykset TKurssiCacheItem::*Kentta, const char* Info) {
  if (Peruste < 0 || Peruste >= TKurssiCacheItem::MaaritysLkm)
    throw ERangeError(QStringLiteral("%1: rule index %2 out of range 0..9").arg(QString::fromLatin1(Info)).arg(Peruste));
  return Kysy(
      Kurssi, QByteArray(),
      [&](const TKurssiCacheItem& i) { return (i.*Kentta)[static_cast<size_t>(Peruste)]; }, Info);
}

QByteArray TCustomKurssit::HaeEtenEsteMaaritys(int32_t Kurssi, int32_t Peruste) {
  return Maaritys(Kurssi, Peruste, &TKurssiCacheItem::EtenEsteMaaritys, "HaeEtenEsteMaaritys");
}
QByteArray TCustomKurssit::HaeArvLaskentaMaaritys(int32_t Kurssi, int32_t Peruste) {
  return Maaritys(Kurssi, Peruste, &TKurssiCacheItem::ArvLaskentaMaaritys, "HaeArvLaskentaMaaritys");
}
QByteArray TCustomKurssit::HaeArvLaskentaKumoaMaaritys(int32_t Kurssi, int32_t Peruste) {
  return Maaritys(Kurssi, Peruste, &TKurssiCacheItem::ArvLaskentaKumoaMaaritys, "HaeArvLaskentaKumoaMaaritys");
}
bool TCustomKurssit::HaeArvLaskentaTotEhto(int32_t Kurssi) {
  return Kysy(Kurssi, false, [](const TKurssiCacheItem& i) { return i.ArvLaskentaTotEhto; }, "HaeArvLaskentaTotEhto");
}
int32_t TCustomKurssit::EmoKurssi(int32_t Kurssi) {
  return Kysy(Kurssi, int32_t(0), [](const TKurssiCacheItem& i) { return i.EmoKurssi; }, "EmoKurssi");
}
int32_t TCustomKurssit::AineenTunnus(int32_t Kurssi) {
  return Kysy(Kurssi, int32_t(0), [](const TKurssiCacheItem& i) { return i.AineenTunnus; }, "AineenTunnus");
}
int32_t TCustomKurssit::LuokkaAsteKortti(int32_t Kurssi) {
  return Kysy(Kurssi, int32_t(0), [](const TKurssiCacheItem& i) { return i.LuokkaAsteKortti; }, "LuokkaAsteKortti");
}
int32_t TCustomKurssit::TutkinnonOsanRyhma(int32_t Kurssi) {
  return Kysy(Kurssi, int32_t(0), [](const TKurssiCacheItem& i) { return i.TutkinnonOsanRyhma; },
              "TutkinnonOsanRyhma");
}
QString TCustomKurssit::TutkinnonOsanKoodi(int32_t Kurssi) {
  return Kysy(Kurssi, QString(), [](const TKurssiCacheItem& i) { return i.TutkinnonOsanKoodi; },
              "TutkinnonOsanKoodi");
}
bool TCustomKurssit::Kaytos(int32_t Kurssi) {
  return Kysy(Kurssi, false, [](const TKurssiCacheItem& i) { return i.Kaytos; }, "Kaytos");
}
bool TCustomKurssit::PuhviKoe(int32_t Kurssi) {
  return Kysy(Kurssi, false, [](const TKurssiCacheItem& i) { return i.PuhviKoe; }, "PuhviKoe");
}
bool TCustomKurssit::PredictedGrade(int32_t Kurssi) {
  return Kysy(Kurssi, false, [](const TKurssiCacheItem& i) { return i.PredictedGrade; }, "PredictedGrade");
}
TKoskiIBOpinnonVaihe TCustomKurssit::IBVaihe(int32_t Kurssi) {
  return Kysy(Kurssi, iovNone, [](const TKurssiCacheItem& i) { return i.IBVaihe; }, "IBVaihe");
}
TKoskiSuoritusTyyppi TCustomKurssit::SuoritusTyyppi(int32_t Kurssi) {
  return Kysy(Kurssi, kstNone, [](const TKurssiCacheItem& i) { return i.SuoritusTyyppi; }, "SuoritusTyyppi");
}
bool TCustomKurssit::OmanAidinkielenOppiaine(int32_t Kurssi) {
  return SuoritusTyyppi(Kurssi) == kstOmanAidinkielenOppiaine;
}
// The default is true, unlike the other yes/no getters: a course that cannot be read counts in
// averages, just as a card with an empty field 8 does.
bool TCustomKurssit::HuomioiKeskiarvossa(int32_t Kurssi) {
  return Kysy(Kurssi, true, [](const TKurssiCacheItem& i) { return i.HuomioiKeskiarvossa; }, "HuomioiKeskiarvossa");
}

// Each branch goes through a public getter that takes the lock itself, so none is held here. A
// type without a branch gives zero.
TMurtoLuku TCustomKurssit::Laajuus(TLaajuusTyyppi LaajuusTyyppi, int32_t Kurssi) {
  switch (LaajuusTyyppi) {
    case ltOv: return Opareita(Kurssi);
    case ltOp: return Opisteita(Kurssi);
    case ltTun: {
      try {
        // The conversion from double can raise; the course then has zero extent and the caller
        // sees no exception.
        return FloatToMurtoSafe(Tuntimaara(Kurssi));
      } catch (const Exception&) {
        return MurtoZero();  // hours beyond any fraction
      }
    }
    case ltTKI: return TKIPisteita(Kurssi);
    case ltOsp: return Osaamispisteita(Kurssi);
    default: return MurtoZero();
  }
}
