// The grouping window of the course trays.
#pragma once

#include <QByteArray>
#include <QString>

#include "vakri/views/VakriIkkunatCtrl.h"

class TRyhForm : public TVakriPaaForm {
 public:
  explicit TRyhForm(TComponent* AOwner = nullptr);
  ~TRyhForm() override;

  QString IkkunanNimi() const override;
  void ReleaseSubForms() override;
  // Preselects the bars whose 4-byte object indices stand in Oliot.
  void SetValitutOliot(const QByteArray& Oliot, int Tapa);
  const QByteArray& ValitutOliot() const { return FValitutOliot; }
  // The tab the window is on; a new window of the kind starts on FActiveTab.
  int GetActiveTab() const { return FActiveTab; }
  int FActiveTab = 0;

  TMainMenu* MainMenu() const { return FMainMenu; }
  TMenuItem* IkkunaItem() const { return FIkkunaItem; }
  TIkkunatMenu* IkkunatMenu() const { return FValikot.Ikkunat.get(); }
  TUusiMenu* UusiMenu() const { return FValikot.Uusi.get(); }

 private:
  TMainMenu* FMainMenu;
  TMenuItem* FIkkunaItem;
  TVakriIkkunanValikot FValikot;
  QByteArray FValitutOliot;
};
