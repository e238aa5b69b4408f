// The colour grids of the colour window and of the settings window's
// colour pages: one row per colour setting, resource or type, with its
// colour. The grids are made by the entity-grid folder through a factory
// that it installs at start.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Graphics.h"
#include "platform/Object.h"

class TComponent;
class TMenuItem;
class TPopupMenu;
class TVakriKoulu;
class TWinControl;

enum TVariListaLaji : uint8_t {
  // The program's colour settings (rows are TVakriVari).
  vllYleiset,
  // Resources (rows are timetabling objects).
  vllResurssit,
  // Course types and placement types.
  vllKurssiTyypit,
  vllSijoitusTyypit,
};

class TVariTiedotLista {
 public:
  virtual ~TVariTiedotLista() = default;
  // The control to place (owned by the owner given to the factory).
  virtual TWinControl* Kontrolli() = 0;
  virtual void SetVariKoulu(TVakriKoulu* Koulu) = 0;
  // Puts Olio on row Rivi (appends when Rivi is the row count).
  virtual void LisaaRivi(void* Olio, int Rivi) = 0;
  // Keeps the first Jata rows.
  virtual void TyhjaaRivit(int Jata) = 0;
  virtual int OlioCount() const = 0;
  virtual void* Olio(int Rivi) const = 0;
  virtual bool Selected(int Rivi) const = 0;
  virtual void SetSelected(int Rivi, bool Value) = 0;
  virtual std::vector<void*> ValitutRivit() const = 0;
  // Object indices (int32 little-endian) of the selected rows.
  virtual QByteArray ValitutOliotBuffer() const = 0;
  virtual void SetValitutOliotBuffer(const QByteArray& Buf) = 0;
  // The colour the colour dialog starts from.
  virtual TColor MuutettavaColor() = 0;
  // The colour a row shows.
  virtual TColor OlionVari(void* Olio) = 0;
  // "Muuta väriä...": pops up over selected rows only.
  virtual TPopupMenu* Menu() const = 0;
  virtual TMenuItem* MuutaVariItem() const = 0;
  // A right click on the rows at a grid point.
  virtual void OikeaKlikkaus(int X, int Y) = 0;
  // Shares the grid's width out among its columns.
  virtual void OptimoiSarakkeet() = 0;
  // The user asks to change the colour of the selected rows.
  TNotifyEvent OnChangeColor;
};

// A new colour grid of the timetabling services; raises when they make none.
TVariTiedotLista* UusiVariTiedotLista(TComponent* Owner, TVariListaLaji Laji);
