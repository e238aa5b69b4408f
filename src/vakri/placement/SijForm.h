// The placement window.
#pragma once

#include <QByteArray>
#include <QString>

#include "vakri/views/VakriIkkunatCtrl.h"

class TSijForm : public TVakriPaaForm {
 public:
  explicit TSijForm(TComponent* AOwner = nullptr);
  ~TSijForm() override;

  QString IkkunanNimi() const override;
  void ReleaseSubForms() override;

  // Preselects the bars whose 4-byte object indices stand in Oliot.
  void SetValitutOliot(const QByteArray& Oliot);
  const QByteArray& ValitutOliot() const { return FValitutOliot; }
  // A mini-timetables window of this window's school is open.
  bool IsMiniRuutuOpen() const;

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
