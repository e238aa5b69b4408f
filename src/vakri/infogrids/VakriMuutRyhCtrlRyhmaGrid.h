// The editable list of a school's teaching groups (column family 700):
// clearing groups, class-wise teaching and a deletion that asks whether
// the groups' selections survive.
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"

class TRyhmaTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TRyhmaTiedotCtrl)
  explicit TRyhmaTiedotCtrl(TComponent* AOwner = nullptr);

  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  TRyhma* AktiivinenRyhma() override;
  // Asks and deletes by itself; false always, so the base deletes nothing.
  bool PoistaValitut(const QString& Teksti) override;
  uint8_t LaskutunnisteOsat() override;
  void CreateSarakkeet(const QString& Nakyvat) override;

  // Empties the selected groups, the selections going back to the course.
  void TyhjennaRyhmaClick(TObject* Sender);
  // Switches class-wise teaching of the selected groups on or off.
  void LuokittainenClick(TObject* Sender);

  // The grid's own items, and those the owner panel binds.
  TMenuItem* TyhjennaRyhma() const { return FTyhjennaRyhma; }
  TMenuItem* LuokittainenRyhma() const { return FLuokittainenRyhma; }
  TMenuItem* RyhmanOpiskelijat() const { return FRyhmanOpiskelijat; }
  TMenuItem* RyhmanLuokittaiset() const { return FRyhmanLuokittaiset; }
  TMenuItem* RyhmanResurssit() const { return FRyhmanResurssit; }
  TMenuItem* MuutaKestoa() const { return FMuutaKestoa; }
  TMenuItem* MuodostaArvKirjat() const { return FMuodostaArvKirjat; }
  TMenuItem* PoistaValintoja() const { return FPoistaValintoja; }

 private:
  TMenuItem* FTyhjennaRyhma = nullptr;
  TMenuItem* FLuokittainenRyhma = nullptr;
  TMenuItem* FRyhmanOpiskelijat = nullptr;
  TMenuItem* FRyhmanLuokittaiset = nullptr;
  TMenuItem* FRyhmanResurssit = nullptr;
  TMenuItem* FMuutaKestoa = nullptr;
  TMenuItem* FMuodostaArvKirjat = nullptr;
  TMenuItem* FPoistaValintoja = nullptr;
};

// The colour legend of a grade-book column, a sample cell and its meaning a
// line; other work speaks of the task where groups speak of the group.
QString ArvKirjaSelite(bool MuuTyo);
