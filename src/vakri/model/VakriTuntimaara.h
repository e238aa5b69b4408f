// Workload in minutes: one split of it by kind (an hour division), the
// target a resource should reach, the five divisions of a resource, class
// or work-time type, and the workload of one teacher for one bar.
//
// Amounts are floating minutes; the Integer readings round to the nearest
// minute, halves to the even neighbour, and a reading outside the 32-bit
// range raises ERangeError.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Object.h"

enum TTuntimaaraMoodi {
  tmmKaikki = 0,
  tmmMuuTyo = 1,
  tmmOpetus = 2,
  tmmKontakti = 3,
  tmmJaksotettu = 4,
  tmmSijoitettu = 5,
  tmmSidottu = 6,
  tmmSitomaton = 7,
  tmmSaantelematon = 8
};

// Minutes rounded to a whole minute, halves to even.
int32_t TuntimaaraMinuutit(double Minuutit);

class TTuntimaaraJako : public TObject {
 public:
  TTuntimaaraJako() = default;
  ~TTuntimaaraJako() override = default;

  int32_t Yhteensa() const { return TuntimaaraMinuutit(FYhteensa); }
  void SetYhteensa(int32_t Value) { FYhteensa = Value; }
  int32_t MuuTyo() const { return TuntimaaraMinuutit(FMuuTyo); }
  void SetMuuTyo(int32_t Value) { FMuuTyo = Value; }
  // Total minus other work, rounded after subtracting.
  int32_t Opetus() const { return TuntimaaraMinuutit(FYhteensa - FMuuTyo); }

  virtual int32_t Kontakti() const;
  virtual int32_t Jaksotettu() const;
  virtual int32_t Sijoitettu() const;
  virtual int32_t Sidottu() const;
  virtual int32_t Sitomaton() const;
  virtual int32_t Saantelematon() const;
  virtual void SetKontakti(int32_t Value);
  virtual void SetSijoitettu(int32_t Value);
  virtual void SetJaksotettu(int32_t Value);
  virtual void SetSidottu(int32_t Value);
  virtual void SetSitomaton(int32_t Value);
  virtual void SetSaantelematon(int32_t Value);

  void Clear();
  // Teaching is derived: tmmOpetus changes nothing.
  void Inc(double Minuutit, TTuntimaaraMoodi Moodi);
  void Dec(double Minuutit, TTuntimaaraMoodi Moodi);
  void Add(const TTuntimaaraJako* Tuntimaara);
  void Delete(const TTuntimaaraJako* Tuntimaara);
  void Kloonaa(const TTuntimaaraJako* Tuntimaara);

  // The stored amounts as they stand.
  double FYhteensa = 0;
  double FMuuTyo = 0;
  double FKontakti = 0;
  double FJaksotettu = 0;
  double FSijoitettu = 0;
  double FSidottu = 0;
  double FSitomaton = 0;
  double FSaantelematon = 0;

 private:
  double* Kentta(TTuntimaaraMoodi Moodi);
};

// A target: total, other work, bound and unregulated time; unbound is what
// remains. Contact, periodised and placed time do not exist for a target.
class TTavoiteTuntimaaraJako : public TTuntimaaraJako {
 public:
  int32_t Sitomaton() const override;
  void SetSitomaton(int32_t Value) override;
  int32_t Kontakti() const override;
  int32_t Jaksotettu() const override;
  int32_t Sijoitettu() const override;
  void SetKontakti(int32_t Value) override;
  void SetJaksotettu(int32_t Value) override;
  void SetSijoitettu(int32_t Value) override;
};

using TTuntimaaraNotifyEvent = std::function<void(TObject* Sender)>;

class TTuntimaarat : public TObject {
 public:
  TTuntimaarat();
  ~TTuntimaarat() override;
  TTuntimaarat(const TTuntimaarat&) = delete;
  TTuntimaarat& operator=(const TTuntimaarat&) = delete;

  // Runs OnUpdateTavoite first, so the target is current when read.
  TTavoiteTuntimaaraJako* Tavoite() const;
  TTuntimaaraJako* Huojennus() const { return FHuojennus.get(); }
  TTuntimaaraJako* Toteutunut() const { return FToteutunut.get(); }
  TTuntimaaraJako* HuojennusYhteensa() const { return FHuojennusYhteensa.get(); }
  TTuntimaaraJako* ToteutunutYhteensa() const { return FToteutunutYhteensa.get(); }
  const TTuntimaaraNotifyEvent& OnUpdateTavoite() const { return FOnUpdateTavoite; }
  void SetOnUpdateTavoite(TTuntimaaraNotifyEvent Value) { FOnUpdateTavoite = std::move(Value); }
  // The target as stored, without running the update.
  TTavoiteTuntimaaraJako* TavoiteSellaan() const { return FTavoite.get(); }

  void Kloonaa(const TTuntimaarat* Tuntimaarat);

 private:
  std::unique_ptr<TTavoiteTuntimaaraJako> FTavoite;
  std::unique_ptr<TTuntimaaraJako> FHuojennus;
  std::unique_ptr<TTuntimaaraJako> FToteutunut;
  std::unique_ptr<TTuntimaaraJako> FHuojennusYhteensa;
  std::unique_ptr<TTuntimaaraJako> FToteutunutYhteensa;
  TTuntimaaraNotifyEvent FOnUpdateTavoite;
};

// The workload of one teacher for one bar.
class TTuntimaaraRivi : public TObject {
 public:
  TTuntimaaraRivi() { Clear(); }
  void Clear();

  QString TALaji;
  double Yhteensa = 0;
  double MuuTyo = 0;
  double Opetus = 0;
  double Sidottu = 0;
  double Sitomaton = 0;
};
