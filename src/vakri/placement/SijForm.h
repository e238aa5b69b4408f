// The placement window.
#pragma once

#include <QByteArray>

#include "vakri/views/VakriIkkunatCtrl.h"

class TSijForm : public TVakriIkkuna {
 public:
  explicit TSijForm(TComponent* AOwner = nullptr);
  ~TSijForm() override;

  void ReleaseSubForms() override;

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
