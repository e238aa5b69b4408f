// The editable lists of a school's rooms (column family 400) and classes
// (column family 200), and the room and class columns.
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlPerusRes.h"

// The room list. Its shared menus come from the base through LuoResMenut, and its columns exist
// only after CreateSarakkeet has run with a school set.
class THneTiedotCtrl : public TPerusResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(THneTiedotCtrl)
  explicit THneTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  uint8_t LaskutunnisteOsat() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
};

// The class list. It stands directly on TResTiedotCtrl and so puts its menu together itself; it
// also allows several selected rows and has a summary row.
class TLkTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TLkTiedotCtrl)
  explicit TLkTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  uint8_t LaskutunnisteOsat() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
};

// ---- resource identification

class TTunnisteSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TTunnisteSarake)
  TTunnisteSarake();
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

// ---- rooms

class THneMaxOppilasMaaraSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(THneMaxOppilasMaaraSarake)
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  // The bare number of places, without the marked students that GetInfo may add, so that the
  // editor starts from a clean number; empty for 0.
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  bool MassaMuokattava() const override { return true; }
};

// The weekly hour maximum of a room. A value of 0 shows as an empty cell and opens an empty
// editor.
class THneMaxKayttoAsteSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(THneMaxKayttoAsteSarake)
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  bool MassaMuokattava() const override { return true; }
};

// ---- classes

class TLuokanSeliteSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TLuokanSeliteSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

// Accepts classes, groups and other resources, so it also suits lists that mix them.
class TLuokkaLkAsteSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TLuokkaLkAsteSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
};

// Student count of a class, a group or a bar's group. The colour and hint rules look at classes
// only.
class TLuokanOppLkmSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TLuokanOppLkmSarake)
  bool MassaMuokattava() const override { return true; }
  TLuokanOppLkmSarake();
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  // Draws the numeric sum under the column; the constructor gives that sum its hint text.
  void PaintSumma() override;
};

// A tick column: GetIntSisalto gives 1 for a special class and 0 for everything else, so the
// values can be summed.
class TLuokanErityisLuokkaSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TLuokanErityisLuokkaSarake)
  int GetIntSisalto(TObject* Olio) override;
};

// The constructor marks this as the target column, which the two hour columns below do not do.
class TLuokanTavoiteTuntimaaraSarake : public TCustomTuntimaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TLuokanTavoiteTuntimaaraSarake)
  TLuokanTavoiteTuntimaaraSarake() { SetTavoite(true); }
  bool MassaMuokattava() const override { return true; }
  int GetIntSisalto(TObject* Olio) override;
};

// Realised hours, with 0 when the class has none recorded. Unlike the target it does not allow
// mass editing.
class TLuokanToteutunutTuntimaaraSarake : public TCustomTuntimaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TLuokanToteutunutTuntimaaraSarake)
  int GetIntSisalto(TObject* Olio) override;
};

// Realised minus target; 0 without a target.
class TLuokanVajausTuntimaaraSarake : public TCustomTuntimaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TLuokanVajausTuntimaaraSarake)
  int GetIntSisalto(TObject* Olio) override;
  // Red for a negative difference.
  TColor TekstiVari(TObject* Olio) override;
};
