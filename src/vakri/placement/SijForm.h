// The placement window.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "vakri/views/VakriIkkunatCtrl.h"

class TSijForm : public TVakriIkkuna {
 public:
  explicit TSijForm(TComponent* AOwner = nullptr);
  ~TSijForm() override;

  void ReleaseSubForms() override;
  // The counterparts in Koulu of the period and the object this window
  // shows, as object indices of Koulu (0 when Koulu has none).
  uint32_t FindJakso(TVakriKoulu* Koulu) const;
  uint32_t FindNaytettava(TVakriKoulu* Koulu, TPalkki* Palkki) const;

  // Preselects the bars whose 4-byte object indices stand in Oliot.
  void SetValitutOliot(const QByteArray& Oliot);
  const QByteArray& ValitutOliot() const { return FValitutOliot; }
  // A mini-timetables window of this window's school is open.
  bool IsMiniRuutuOpen() const;

 protected:
  void Naytetaan() override;

 private:
  QByteArray FValitutOliot;
};
