// The colour grids: a colour column, a one-item menu "Muuta väriä..." and
// an event through which the owner changes the colours of the selected
// rows. Rows are resources, types or the program's colour settings.
#pragma once

#include <memory>
#include <vector>

#include "vakri/grid/VakriRyhmittelyCtrlRuudukko.h"
#include "vakri/infogrids/VakriMuutRyhCtrlSarakkeet.h"
#include "vakri/views/VariTiedotCtrl.h"

struct TVakriVari;

// A colour setting as a grid row.
class TVariRivi : public TObject {
 public:
  explicit TVariRivi(TVakriVari* Vari) : FVari(Vari) {}
  TVakriVari* Vari() const { return FVari; }
  // The setting left the rows (the settings are rebuilt on refresh).
  void Irrota() { FVari = nullptr; }

 private:
  TVakriVari* FVari;
};

// The colour column also reads colour settings.
class TVariAsetusSarake : public TVariSarake {
 public:
  RYH_SARAKE_KOPIO(TVariAsetusSarake)
  TColor TaustaVari(TObject* Olio) override;
};

class TVariTiedotCtrl : public TCustomRyhCtrl, public TVariTiedotLista {
 public:
  explicit TVariTiedotCtrl(TComponent* AOwner = nullptr);
  ~TVariTiedotCtrl() override;

  TColor MuutettavaColor() override = 0;
  void CreateMenus() override;
  void SarakeRightClick(TRyhSarake* Sarake, TObject* Olio, int X, int Y) override;
  void MuutaVariClick(TObject* Sender);
  TRyhSarake* VariSarake() const { return FVariSarake; }

  // ---- the colour grid of the views
  TWinControl* Kontrolli() override { return this; }
  void SetVariKoulu(TVakriKoulu* Koulu) override { SetKoulu(Koulu); }
  void LisaaRivi(void* Olio, int Rivi) override;
  void TyhjaaRivit(int Jata) override;
  int OlioCount() const override { return Oliot()->Count(); }
  void* Olio(int Rivi) const override;
  bool Selected(int Rivi) const override;
  void SetSelected(int Rivi, bool Value) override;
  std::vector<void*> ValitutRivit() const override;
  QByteArray ValitutOliotBuffer() const override;
  void SetValitutOliotBuffer(const QByteArray& Buf) override;
  TColor OlionVari(void* Olio) override;
  TPopupMenu* Menu() const override { return MainMenu(); }
  TMenuItem* MuutaVariItem() const override { return FMuutaVariItem; }
  void OikeaKlikkaus(int X, int Y) override;
  void OptimoiSarakkeet() override { OptimoiSarakeLeveys(); }
  // A press on a colour setting's swatch changes it as the menu does.
  void MuutaVari(TObject* Sender) override;

 protected:
  // The grid row of an owner's object (colour settings are wrapped).
  virtual TObject* RiviOlio(void* Olio);
  virtual void* OwnerOlio(TObject* Rivi) const { return Rivi; }

 private:
  TRyhSarake* FVariSarake = nullptr;
  TMenuItem* FMuutaVariItem = nullptr;
};

class TResurssiVariTiedotCtrl : public TVariTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TResurssiVariTiedotCtrl)
  explicit TResurssiVariTiedotCtrl(TComponent* AOwner = nullptr);
  TColor MuutettavaColor() override;
};

// The colour grids of course types and placement types: the dialog starts
// from the first selected type's fill colour.
class TTyypitVariTiedotCtrl : public TVariTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TTyypitVariTiedotCtrl)
  using TVariTiedotCtrl::TVariTiedotCtrl;
  TColor MuutettavaColor() override;
};

class TSijoitusTyyppiVariTiedotCtrl : public TTyypitVariTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TSijoitusTyyppiVariTiedotCtrl)
  explicit TSijoitusTyyppiVariTiedotCtrl(TComponent* AOwner = nullptr);
};

class TKurssiTyyppiVariTiedotCtrl : public TTyypitVariTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TKurssiTyyppiVariTiedotCtrl)
  explicit TKurssiTyyppiVariTiedotCtrl(TComponent* AOwner = nullptr);
};

class TYleisetVariTiedotCtrl : public TVariTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TYleisetVariTiedotCtrl)
  explicit TYleisetVariTiedotCtrl(TComponent* AOwner = nullptr);
  TColor MuutettavaColor() override;
  void TyhjaaRivit(int Jata) override;

 protected:
  TObject* RiviOlio(void* Olio) override;
  void* OwnerOlio(TObject* Rivi) const override;

 private:
  std::vector<std::unique_ptr<TVariRivi>> FRivit;
};

// The window the colour belongs to, with the lock of a fixed colour.
class TVariNakymaSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TVariNakymaSarake)
  TVariNakymaSarake();
  TVariNakymaSarake(const TVariNakymaSarake& Lahde);
  ~TVariNakymaSarake() override;
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  int MarginLeft(TObject*) override { return 13; }
  void PaintOlio(TObject* Olio) override;

 private:
  std::unique_ptr<TBitmap> FLukko;
};

class TVariTyyppiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TVariTyyppiSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TVariSeliteSarake : public TCaptionSarake {
 public:
  RYH_SARAKE_KOPIO(TVariSeliteSarake)
  QString GetInfo(TObject* Olio) override;
};

// The colour grid of the kind for the views (the timetabling services make
// theirs with it).
TVariTiedotLista* LuoVariTiedotCtrl(TComponent* Owner, TVariListaLaji Laji);
