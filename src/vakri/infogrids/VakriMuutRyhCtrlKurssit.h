// The editable lists of a school's courses (column family 600) and course
// types (column family 1200): the commands that create the groups of the
// selected courses and clear their selections, and the course and type
// columns.
#pragma once

#include "vakri/grid/VakriRyhmittelyCtrlOliot.h"
#include "vakri/infogrids/VakriMuutRyhCtrlArvKerrat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPerusRes.h"

class TJaksoJarj;

class TKurssiTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TKurssiTiedotCtrl)
  explicit TKurssiTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  void CreateSarakkeet(const QString& Nakyvat) override;

  // The group-creation and clearing commands of the menu.
  void LisaaRyhmaClick(TObject* Sender);
  void OpetaLuokittainClick(TObject* Sender);
  void LisaaLkRyhmatClick(TObject* Sender);
  void OpetaOppilaittainClick(TObject* Sender);
  void TyhjennaKurssiClick(TObject* Sender);
  // The number of selections over the selected courses.
  int ValintojaYhteensa() const;

  TMenuItem* TyhjennaKurssi() const { return FTyhjennaKurssi; }
  TMenuItem* LisaaRyhma() const { return FLisaaRyhma; }
  TMenuItem* LisaaLkRyhmat() const { return FLisaaLkRyhmat; }
  TMenuItem* OpetaLuokittain() const { return FOpetaLuokittain; }
  TMenuItem* OpetaOppilaittain() const { return FOpetaOppilaittain; }
  // Its click handler is the owner panel's.
  TMenuItem* SijoitaRyhmaan() const { return FSijoitaRyhmaan; }
  // The course choices of the selected courses from the registry; its
  // click handler is the owner panel's too.
  TMenuItem* HaeValinnat() const { return FHaeValinnat; }

 private:
  // Sends ADDR with the option for the selected courses.
  void LisaaRyhmia(const QString& Optio);

  TMenuItem* FTyhjennaKurssi = nullptr;
  TMenuItem* FLisaaRyhma = nullptr;
  TMenuItem* FLisaaLkRyhmat = nullptr;
  TMenuItem* FOpetaLuokittain = nullptr;
  TMenuItem* FOpetaOppilaittain = nullptr;
  TMenuItem* FSijoitaRyhmaan = nullptr;
  TMenuItem* FHaeValinnat = nullptr;
};

// The common base of the type grids: a type allowed nowhere is faded.
class TVakriTyypitysTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TVakriTyypitysTiedotCtrl)
  explicit TVakriTyypitysTiedotCtrl(TComponent* AOwner = nullptr) : TResTiedotCtrl(AOwner) {}
  TColor GetTekstiVari(TObject* Olio) override;
};

class TKurssiTyyppiTiedotCtrl : public TVakriTyypitysTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TKurssiTyyppiTiedotCtrl)
  explicit TKurssiTyyppiTiedotCtrl(TComponent* AOwner = nullptr);
  void CreateMenus() override;
  // Tells how many reservations and groups use the selected types.
  bool PoistaValitut(const QString& Teksti) override;
  uint8_t LaskutunnisteOsat() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  // Uses of the selected types over the school's bars.
  void LaskeKaytot(int& Varauksia, int& Ryhmia) const;
};

// ---- course columns

class TKurssiNimiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiNimiSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TKurssiKoodiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiKoodiSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

class TOpsiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TOpsiSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
};

class TYksikkoSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TYksikkoSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
};

class TKurssiLkSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiLkSarake)
  TLuokkaSarake LuokkaSarake() const override { return lsMuu; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;

 protected:
  // The next text in the split form "A^@^B".
  bool PalautaKoodiPala = false;
};

class TKurssiLkAsteSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiLkAsteSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TSafeStringList* GetVaihtoehdot() override;
};

class TKurssiTyyppiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiTyyppiSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TSafeStringList* GetVaihtoehdot() override;
  TColor TekstiVari(TObject* Olio) override;
};

class TSijoitusTyyppiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TSijoitusTyyppiSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TSafeStringList* GetVaihtoehdot() override;
  TColor TekstiVari(TObject* Olio) override;
};

class TKurssiRyhmiaSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiRyhmiaSarake)
  bool MassaMuokattava() const override { return true; }
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
};

class TKurssiValintojaSarake : public TKurssiRyhmiaSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiValintojaSarake)
  int GetIntSisalto(TObject* Olio) override;
};

class TKurssiSijValintojaSarake : public TKurssiRyhmiaSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiSijValintojaSarake)
  TKurssiSijValintojaSarake();
  int GetIntSisalto(TObject* Olio) override;
  void PaintSumma() override;
};

class TKurssiKestoSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiKestoSarake)
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  TColor TekstiVari(TObject* Olio) override;
};

class TKurssiLahiopetusSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiLahiopetusSarake)
  bool MassaMuokattava() const override { return true; }
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
};

class TKurssiKurssiNumerotSarake : public TNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiKurssiNumerotSarake)
  int GetIntSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
};

// ---- course-type columns

class TKurssiTyyppiLahiopPerOvSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiTyyppiLahiopPerOvSarake)
  bool MassaMuokattava() const override { return true; }
  TKurssiTyyppiLahiopPerOvSarake();
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
};

// A multiplier as a decimal: "0" never set, empty when set to zero.
class TKurssiTyyppiOpetusTyoSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiTyyppiOpetusTyoSarake)
  bool MassaMuokattava() const override { return true; }
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
};

class TKurssiTyyppiOheisTyoSarake : public TKurssiTyyppiOpetusTyoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiTyyppiOheisTyoSarake)
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
};

// Per-student hours with the hours suffix, empty for 0.
class TKurssiTyyppiOheisTyoPerOppilasSarake : public TMurtoNumInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiTyyppiOheisTyoPerOppilasSarake)
  bool MassaMuokattava() const override { return true; }
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
};

class TKurssiTyyppiOpetusTyoPerOppilasSarake : public TKurssiTyyppiOheisTyoPerOppilasSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiTyyppiOpetusTyoPerOppilasSarake)
  TMurtoLuku GetMurSisalto(TObject* Olio) override;
};

class TKurssiTyyppiTiliTunnusSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TKurssiTyyppiTiliTunnusSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TColor TekstiVari(TObject* Olio) override;
};

class TKLasketaanHuojennuksiinSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TKLasketaanHuojennuksiinSarake)
  int GetIntSisalto(TObject* Olio) override;
};

// A check column of one allowed use of a type.
class TSalliVarausTyyppiSarake : public TRastiSarake {
 public:
  RYH_SARAKE_KOPIO(TSalliVarausTyyppiSarake)
  int GetIntSisalto(TObject* Olio) override;
  TVakriVarausTyyppi VarausTyyppi() const { return FVarausTyyppi; }

 protected:
  TVakriVarausTyyppi FVarausTyyppi = vtOpetus;
};

class TSalliOpetusSarake : public TSalliVarausTyyppiSarake {
 public:
  RYH_SARAKE_KOPIO(TSalliOpetusSarake)
  TSalliOpetusSarake() { FVarausTyyppi = vtOpetus; }
};

class TSalliMuuTyoSarake : public TSalliVarausTyyppiSarake {
 public:
  RYH_SARAKE_KOPIO(TSalliMuuTyoSarake)
  TSalliMuuTyoSarake() { FVarausTyyppi = vtMuuTyo; }
};

class TSalliVarausSarake : public TSalliVarausTyyppiSarake {
 public:
  RYH_SARAKE_KOPIO(TSalliVarausSarake)
  TSalliVarausSarake() { FVarausTyyppi = vtVaraus; }
};
