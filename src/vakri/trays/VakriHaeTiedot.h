// The grids of the search-and-pick window's tabs, one per kind of object,
// behind a small interface: the window asks only for these members, so the
// entity info grids can take their place through the factory.
#pragma once

#include <QString>
#include <functional>

#include "vakri/grid/VakriRyhmittelyCtrl.h"

class TSafeTList;

// The kinds of the tabs.
enum THaeLaji : uint8_t { hlLuokat, hlOpettajat, hlHuoneet, hlHenkilot, hlMuut, hlOpiskelijat, hlRyhmat };

class THaeTiedotCtrl : public TCustomRyhCtrl {
 public:
  THaeTiedotCtrl(TComponent* AOwner, THaeLaji Laji);
  ~THaeTiedotCtrl() override;
  TCustomRyhCtrl* LuoSamanlainen() const override { return new THaeTiedotCtrl(nullptr, FLaji); }

  THaeLaji Laji() const { return FLaji; }
  // The objects listed (not owned); the rows follow at once.
  TSafeTList* NakyvaLista() const { return FNakyvaLista; }
  virtual void SetNakyvaLista(TSafeTList* Value);
  // Builds the display columns anew.
  virtual void CreateNaytaSarakkeet();
  // The total width of the columns.
  int SarakkeidenLeveys() const;

  // The registry search that narrows the rows; none in the plain grids.
  virtual QString SelkarHakuAsText() const { return QString(); }
  virtual QString SelkarHakuTarkenne() const { return QString(); }
  virtual bool SelkarHakuEnabled() const { return false; }
  bool SelkarHakuAktiivinen() const { return !SelkarHakuAsText().isEmpty(); }
  virtual void HaeZuzoderuzid() {}
  // The registry search changed.
  TNotifyEvent OnSelkarHaku;

 private:
  THaeLaji FLaji;
  TSafeTList* FNakyvaLista = nullptr;
};
