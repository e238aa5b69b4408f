// Course and study-record cards held in memory for the tests of the grade
// model: a card buffer that reads from a map and counts its reads, and a
// course cache over it.
#pragma once

#include <QByteArray>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

#include "Utils/ThreadLock.h"
#include "record/ArvCacheBase.h"
#include "record/KurssiCacheBase.h"
#include "record/kanta.h"
#include "record/kentat.h"
#include "record/kortti.h"

namespace gradetest {

using TKorttiMap = std::map<int32_t, QByteArray>;

// The bytes of a card numbered Nro, filled by Tayta.
inline QByteArray KorttiBytes(int32_t Nro, const std::function<void(TRekKorttiBase&)>& Tayta) {
  TRekKorttiBase k;
  k.Setkortti(Nro);
  if (Tayta) Tayta(k);
  k.Setkortti(Nro);
  return k.Data();
}

class TMuistiKortti : public TCustomRekKortti {
 public:
  explicit TMuistiKortti(std::shared_ptr<TKorttiMap> Kortit = std::make_shared<TKorttiMap>(),
                         TCustomKanta* Kanta = nullptr)
      : Kortit(std::move(Kortit)) {
    if (Kanta) SetKanta(Kanta);
  }
  std::unique_ptr<TKenttaList> Funktiot() override { return nullptr; }
  std::unique_ptr<TKenttaList> Kentat() override { return nullptr; }
  bool Read(int32_t kortti) override {
    ++*Luettu;
    if (*Kaatuu) throw Exception(QStringLiteral("Selkar server connection lost!"));
    const auto it = Kortit->find(kortti);
    if (it == Kortit->end()) return false;
    SetData(it->second);
    Setkortti(kortti);
    return true;
  }
  void Write(int32_t) override {}

  std::shared_ptr<TKorttiMap> Kortit;
  std::shared_ptr<std::atomic<int>> Luettu = std::make_shared<std::atomic<int>>(0);
  // Set: every read fails as a broken exchange with the server does.
  std::shared_ptr<std::atomic<bool>> Kaatuu = std::make_shared<std::atomic<bool>>(false);
};

// A course cache over cards in memory; its batch fill reads the missing
// courses one by one and counts its calls.
class TTestKurssit : public TCustomKurssit {
 public:
  explicit TTestKurssit(std::unique_ptr<TCustomRekKortti> Kortti) : TCustomKurssit(std::move(Kortti)) {}
  void InitCache(const TIntegerArray& Kurssit) override {
    TLockHold hold(Lock(), QStringLiteral("InitCache"));
    ++InitKutsut;
    for (int32_t k : Kurssit)
      if (!KurssiCachessa(k) && RekKortti()->Read(k)) KurssiChanged(nullptr, RekKortti());
  }
  bool Cachessa(int32_t Kurssi) { return KurssiCachessa(Kurssi); }
  int InitKutsut = 0;
};

// Grades by card number: value, counts in averages and in scope, failed.
class TTestArvosanat : public TCustomArvoSanat {
 public:
  bool HuomioiHylsySuorituksena(int32_t) override { return false; }
  void Lisaa(int32_t Nro, double Num, bool LaskeKa = true, bool LaskeOv = true, bool Hylsy = false,
             int32_t Asteikko = 0) {
    TRekKortti k;
    k.Setkortti(Nro);
    k.AddText(2, QString::number(Num));
    k.AddDecimal(3, Num);
    k.AddBoolean(4, LaskeOv);
    k.AddBoolean(5, LaskeKa);
    k.AddBoolean(6, Hylsy);
    k.AddLink(7, Asteikko);
    ArvosanaChanged(nullptr, &k);
  }
};

// Installs a grade-scale cache program-wide for one scope.
class TArvosanaScope : public TArvosanaCacheLahde {
 public:
  explicit TArvosanaScope(TCustomArvoSanat* Uusi) : FCache(Uusi) {}
  TCustomArvoSanat* ArvosanaCache() override { return FCache; }

 private:
  TCustomArvoSanat* FCache;
  TArvosanaCacheScope FScope{*this};
};

}  // namespace gradetest
