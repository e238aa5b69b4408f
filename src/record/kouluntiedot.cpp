/*
 * Holds one school's card together with values decoded from it, and follows changes through a
 * listener on the register. The constructor and the listener both load through
 * KoulunTiedotChanged, so the first load and later updates obey the same rules. The school year
 * lies outside the object, in one atomic value shared by the whole process.
 */
#include "record/kouluntiedot.h"

#include <atomic>
#include <mutex>

#include "Utils/ThreadLock.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "record/kanta.h"
#include "record/multi.h"

// Link between a holder and its callback. The callback has only a weak reference, and Tiedot is
// read and cleared under Lukko, so a notice can't reach a holder that is gone.
struct TClientKoulunTiedot::TKuuntelija {
  std::mutex Lukko;
  TClientKoulunTiedot* Tiedot = nullptr;
};

namespace {

std::atomic<int32_t> GLukuvuosi{0};

}  // namespace

int32_t KoulunLukuvuosi() { return GLukuvuosi.load(); }
void SetKoulunLukuvuosi(int32_t Value) { GLukuvuosi.store(Value); }

namespace {

// School years begin in August.
void VuosiTanaanJosTuntematon() {
  // A year above 1995 counts as known and is kept.
  if (KoulunLukuvuosi() > 1995) return;
  int y = 0, m = 0, d = 0;
  DecodeDate(GetNow(), y, m, d);
  // 31 July 2024 belongs to school year 2023, and 1 August 2024 to 2024.
  SetKoulunLukuvuosi(m <= 7 ? y - 1 : y);
}

}  // namespace

TClientKoulunTiedot::TClientKoulunTiedot(TClientKannat* Kannat, int32_t KouluIdx)
    : FKouluIndex(KouluIdx == 0 ? 1 : KouluIdx),
      FLukko(std::make_unique<TThreadLock>(QStringLiteral("TClientKoulunTiedot"))) {
  // Back to unknown, so that today's date decides if the card gives no usable year.
  SetKoulunLukuvuosi(0);
  FTallennaOletuksena = false;
  TKanta* kanta = Kannat ? Kannat->Known(TKnownKanta::KoulunTiedot) : nullptr;
  FKanta = kanta;
  if (kanta) {
    FRekKortti = kanta->RekKorttiCreate();
    FRekKortti->Read(FKouluIndex);
  } else {
    FRekKortti = std::make_unique<TRekKortti>();
    // Without the number, KoulunTiedotChanged would take this blank card for another school's and
    // skip it.
    FRekKortti->Setkortti(FKouluIndex);
  }
  KoulunTiedotChanged(kanta, FRekKortti.get());
  // A card that could not be read is not taken, but the school year must
  // not stay 0: its readers use it as it is.
  VuosiTanaanJosTuntematon();
  if (kanta) {
    FKuuntelija = std::make_shared<TKuuntelija>();
    FKuuntelija->Tiedot = this;
    // The register's entry lives while this holder does; a holder made for
    // one look-up leaves nothing behind.
    kanta->SetOnKorttiChange(
        [w = std::weak_ptr<TKuuntelija>(FKuuntelija)](TCustomKanta* K, TCustomRekKortti* R) {
          const std::shared_ptr<TKuuntelija> k = w.lock();
          if (!k) return;
          std::lock_guard<std::mutex> hold(k->Lukko);
          if (k->Tiedot) k->Tiedot->KoulunTiedotChanged(K, R);
        },
        FKuuntelija.get(), std::weak_ptr<const void>(FKuuntelija));
  }
}

TClientKoulunTiedot::~TClientKoulunTiedot() {
  if (!FKuuntelija) return;
  // Waits for a notice in progress. The mutex isn't recursive, so a holder must not be destroyed
  // from within its own notice.
  std::lock_guard<std::mutex> hold(FKuuntelija->Lukko);
  FKuuntelija->Tiedot = nullptr;
}

QByteArray TClientKoulunTiedot::GetKentta(int32_t Knt) {
  // Even reading needs the lock, because Get moves the card's walk.
  TLockHold hold(*FLukko, QStringLiteral("GetKentta"));
  return FRekKortti->Get(Knt);
}

QString TClientKoulunTiedot::GetKenttaText(int32_t Knt) { return RawToStr(GetKentta(Knt)); }

QString TClientKoulunTiedot::Lv_vuosi() const { return QString::number(KoulunLukuvuosi()); }

// Compares only the start of Lv: with year 2024, "2024-2025" picks this year's periods and
// "2025-2026" the next year's. For other years both results stay empty.
void TClientKoulunTiedot::GetJaksoPaivat(const QString& Lv, int32_t Jakso, QByteArray& Alku, QByteArray& Loppu) {
  Alku.clear();
  Loppu.clear();
  const int32_t v = KoulunLukuvuosi();
  if (Lv.startsWith(QString::number(v))) {
    Alku = MultiRivi(FJaksoAlkaaString, Jakso);
    Loppu = MultiRivi(FJaksoLoppuuString, Jakso);
  } else if (Lv.startsWith(QString::number(v + 1))) {
    Alku = MultiRivi(FSeurLvJaksoAlkaaString, Jakso);
    Loppu = MultiRivi(FSeurLvJaksoLoppuuString, Jakso);
  }
}

void TClientKoulunTiedot::KoulunTiedotChanged(TCustomKanta*, TCustomRekKortti* RekKortti) {
  TLockHold hold(*FLukko, QStringLiteral("KoulunTiedotChanged"));
  // Counted before the filter, so changes to other schools' cards raise it too.
  ++FChangeCount;
  if (!RekKortti || RekKortti->kortti() != FKouluIndex) return;

  const QString lv = RawToStr(RekKortti->Get(100)).trimmed();
  int32_t vuosi = 0;
  // Tries the longest start first: "2024-2025" fails as "2024-" and succeeds as 2024. The digit
  // test rejects a leading plus sign, which toInt would accept.
  for (int n = std::min<int>(5, static_cast<int>(lv.size())); n > 0; --n) {
    bool ok = false;
    const int v = lv.left(n).toInt(&ok);
    if (ok && v > 0 && lv.left(n).at(0).isDigit()) {
      vuosi = v;
      break;
    }
  }
  if (vuosi > 1995) SetKoulunLukuvuosi(vuosi);
  VuosiTanaanJosTuntematon();

  FKoulu = RawToStr(RekKortti->Get(2));
  FPikaHakuArk = !RekKortti->Get(951).isEmpty();
  FJaksoAlkaaString = RekKortti->Get(110);
  FJaksoLoppuuString = RekKortti->Get(111);
  FSeurLvJaksoAlkaaString = RekKortti->Get(112);
  FSeurLvJaksoLoppuuString = RekKortti->Get(113);
  FVakriServerPort = RawStrToIntDef(RekKortti->Get(4002), 0);
  FVakriServerHost = RawToStr(RekKortti->Get(4001));
  FKouluKirjautumisessa = RawToStr(RekKortti->Get(9));
  FTallennaOletuksena = !RekKortti->Get(581).isEmpty();
  // Copies the new bytes so that GetKentta serves them; when the constructor passes the holder's
  // own card there is nothing to copy.
  if (RekKortti != FRekKortti.get()) FRekKortti->SetData(RekKortti->Data());
}
