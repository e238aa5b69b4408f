// The selection runners: a bar or group given to a selection change
// expanded into the objects the change concerns (a virtual placement's
// tray bar, every bar of a study-unit chain).
#pragma once

#include <QString>
#include <memory>

#include "Utils/SafeStringList.h"
#include "vakri/model/VakriBaseFwd.h"
#include "vakri/model/VakriBaseRuudukot.h"

class TVakriValinnatRunner : public TObject {
 public:
  TVakriValinnatRunner();
  ~TVakriValinnatRunner() override;
  TVakriValinnatRunner(const TVakriValinnatRunner&) = delete;
  TVakriValinnatRunner& operator=(const TVakriValinnatRunner&) = delete;

  // Runs the given objects through AddOlio; call once after construction
  // (a derived AddOlio is not reachable from the base constructor).
  void Aja(TSafeTList* Oliot);

 protected:
  virtual void AddOlio(TObject* Olio) = 0;

  // The collected objects (the objects themselves are not owned).
  std::unique_ptr<TSafeTList> FOliot;
};

class TVakriRyhmaValinnatRunner : public TVakriValinnatRunner {
 public:
  explicit TVakriRyhmaValinnatRunner(TSafeTList* Oliot);
  explicit TVakriRyhmaValinnatRunner(TObject* Olio);

  TSafeTList* Ryhmat() const { return FOliot.get(); }
  // One group is locked.
  bool RyhmatLukittu() const;
  // One group has a positive maximum and at least that many students.
  bool RyhmatTaynna() const;
  // The web-service refusal text of the tray for the change; empty when
  // allowed or without a tray.
  QString RyhmienMuutosSallittuHoplossa(TTarjotin* Tarjotin, TOppilas* Oppilas, TVakriValintaAction Valinta,
                                        bool TekijaOppilas, TVakriTarjotinTarkistukset Tarkistukset) const;

 protected:
  void AddOlio(TObject* Olio) override;
};
