// The grouping window of the course trays.
#pragma once

#include <QByteArray>

#include "vakri/views/VakriIkkunatCtrl.h"

class TRyhForm : public TVakriIkkuna {
 public:
  explicit TRyhForm(TComponent* AOwner = nullptr);
  ~TRyhForm() override;

  void ReleaseSubForms() override;
  // Preselects the bars whose 4-byte object indices stand in Oliot.
  void SetValitutOliot(const QByteArray& Oliot, int Tapa);
  const QByteArray& ValitutOliot() const { return FValitutOliot; }
  // The tab the window is on; a new window of the kind starts on FActiveTab.
  int GetActiveTab() const { return FActiveTab; }
  int FActiveTab = 0;

 private:
  QByteArray FValitutOliot;
};
