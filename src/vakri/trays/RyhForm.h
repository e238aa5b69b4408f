// The grouping window of the course trays.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "vakri/views/VakriIkkunatCtrl.h"

class TJaksoValintaCtrl;

class TRyhForm : public TVakriIkkuna {
 public:
  explicit TRyhForm(TComponent* AOwner = nullptr);
  ~TRyhForm() override;

  void ReleaseSubForms() override;
  // The period selector of the tool bar.
  TJaksoValintaCtrl* JaksoValinta() const { return FJaksoValinta; }
  // The counterparts in Koulu of the period and the object this window
  // shows, as object indices of Koulu (0 when Koulu has none).
  uint32_t FindJakso(TVakriKoulu* Koulu) const;
  uint32_t FindNaytettava(TVakriKoulu* Koulu, TPalkki* Palkki) const;
  // Preselects the bars whose 4-byte object indices stand in Oliot.
  void SetValitutOliot(const QByteArray& Oliot, int Tapa);
  const QByteArray& ValitutOliot() const { return FValitutOliot; }
  // The tab the window is on; a new window of the kind starts on FActiveTab.
  int GetActiveTab() const { return FActiveTab; }
  int FActiveTab = 0;

 protected:
  void Naytetaan() override;

 private:
  TJaksoValintaCtrl* FJaksoValinta = nullptr;
  bool FJaksoAlustettu = false;
  QByteArray FValitutOliot;
};
