// Colour grids of a school: one row per object (program colour item,
// resource or type) with its caption and colour.
#pragma once

#include <QByteArray>
#include <functional>
#include <vector>

#include "platform/Graphics.h"
#include "platform/StdCtrls.h"

class TMenuItem;
class TPopupMenu;
class TVakriKoulu;
struct TVakriVari;

namespace varitiedot {
// A colour as the rows show it: "#RRGGBB".
QString VariTeksti(TColor c);
}  // namespace varitiedot

class TVariTiedotCtrl : public TListBox {
 public:
  explicit TVariTiedotCtrl(TComponent* AOwner = nullptr);
  ~TVariTiedotCtrl() override;

  TVakriKoulu* FKoulu = nullptr;
  // Objects whose rows are drawn faded.
  std::vector<void*> FDisabledLista;
  // The user asks to change the colour of the selected rows.
  TNotifyEvent OnChangeColor;

  // Puts Olio on row Rivi (appends when Rivi is the row count).
  void AddOlio(void* Olio, int Rivi);
  // Keeps the first Jata rows.
  void Clear(int Jata, bool Paivita = true);
  int OlioCount() const { return static_cast<int>(FOliot.size()); }
  void* Olio(int Rivi) const { return FOliot.at(static_cast<size_t>(Rivi)); }
  std::vector<void*> ValitutOliot() const;
  void SetValitutOliot(const std::vector<void*>& Oliot);
  // Object indices (int32 little-endian) of the selected rows.
  QByteArray ValitutOliotBuffer() const;
  void SetValitutOliotBuffer(const QByteArray& Buf);
  // The colour the colour dialog starts from: the first selected row's,
  // else the grid's colour for rows without colours of their own.
  TColor MuutettavaColor() const;

  virtual QString OlionTeksti(void* Olio) const = 0;
  virtual TColor OlionVari(void* Olio) const = 0;
  virtual int32_t OlionIdx(void* Olio) const = 0;
  // What MuutettavaColor gives without a selection.
  virtual TColor OletusVari() const { return clWhite; }

  // "Muuta väriä...": pops up over selected rows only.
  TPopupMenu* Menu() const { return FMenu; }
  TMenuItem* MuutaVariItem() const { return FMuutaVariItem; }
  // Fires OnChangeColor unless the selection may not be changed.
  void MuutaVariClick(TObject* Sender);

 protected:
  // True (after telling the user) when the selected rows are not the
  // user's to change.
  virtual bool MuutosEstetty() const { return false; }
  // A colour swatch before the row's text.
  void DrawItem(int index, const TRect& rect, TOwnerDrawState state) override;

 private:
  std::vector<void*> FOliot;
  TPopupMenu* FMenu = nullptr;
  TMenuItem* FMuutaVariItem = nullptr;
};

class TYleisetVariTiedotCtrl : public TVariTiedotCtrl {
 public:
  using TVariTiedotCtrl::TVariTiedotCtrl;
  QString OlionTeksti(void* Olio) const override;
  TColor OlionVari(void* Olio) const override;
  int32_t OlionIdx(void* Olio) const override;
  TColor OletusVari() const override { return clBlack; }

 protected:
  bool MuutosEstetty() const override;
};

// Rows of timetabling objects (TVakriBaseClass) shown by caption; the
// colour is the background colour of the object's pair, else OletusVari.
class TResurssiVariTiedotCtrl : public TVariTiedotCtrl {
 public:
  using TVariTiedotCtrl::TVariTiedotCtrl;
  QString OlionTeksti(void* Olio) const override;
  TColor OlionVari(void* Olio) const override;
  int32_t OlionIdx(void* Olio) const override;
  TColor OletusVari() const override;
};

class TKurssiTyyppiVariTiedotCtrl : public TResurssiVariTiedotCtrl {
 public:
  using TResurssiVariTiedotCtrl::TResurssiVariTiedotCtrl;
};

class TSijoitusTyyppiVariTiedotCtrl : public TResurssiVariTiedotCtrl {
 public:
  using TResurssiVariTiedotCtrl::TResurssiVariTiedotCtrl;
  TColor OletusVari() const override;
};
