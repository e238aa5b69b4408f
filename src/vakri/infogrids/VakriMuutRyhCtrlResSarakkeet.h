// Column classes of the entity grids for resources: the resources of
// groups, bars and courses with their choice lists, default resources,
// responsible teachers, descriptions, room size and use, a student's
// overlapping groups and the whole billing identifier.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "vakri/grid/VakriRyhmittelyCtrlInfo.h"

class TSafeStringList;
class TSafeTList;
class TVakriKoulu;

// The pick-list line of a resource: abbreviation, a space and the full
// name when it has an abbreviation, else the short caption.
QString ResurssiValitseRivi(TObject* Resurssi);

// The short captions of the resources, or their pick-list lines, sorted
// with the school's string compare.
TSafeStringList* ResurssiLista(const TVakriKoulu* Koulu, const TSafeTList* Lista, bool Valitse);

// ---- resources of groups, bars and courses

class TRyhmaResSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaResSarake)
  explicit TRyhmaResSarake(uint8_t OlioTyyppi);
  uint8_t OlioTyyppi() const { return FOlioTyyppi; }

  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
  QString GetEditTieto() override;
  TSafeStringList* GetVaihtoehdot() override;
  TSafeStringList* GetPickerVaihtoehdot() override;
  TColor TekstiVari(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  void PaintOlio(TObject* Olio) override;
  QString PitkaHint(TObject* Olio, bool Hint) override;
  QString HintText(TObject* Olio) override;
  bool MassaMuokattava() const override { return true; }

  // The resources the grid's edited groups may be given (a new list).
  std::unique_ptr<TSafeTList> ValittavatResurssit();

 private:
  uint8_t FOlioTyyppi;
};

class TRyhmaOpeSarake : public TRyhmaResSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaOpeSarake)
  TRyhmaOpeSarake();
};
class TRyhmaHuoneSarake : public TRyhmaResSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaHuoneSarake)
  TRyhmaHuoneSarake();
};
class TRyhmaMuutSarake : public TRyhmaResSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaMuutSarake)
  TRyhmaMuutSarake();
};
class TRyhmaHenkilotSarake : public TRyhmaResSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaHenkilotSarake)
  TRyhmaHenkilotSarake();
};

class TRyhmaVastuuOpeSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TRyhmaVastuuOpeSarake)
  bool MassaMuokattava() const override { return true; }
  QString GetInfo(TObject* Olio) override;
  QString GetStrSisalto(TObject* Olio) override { return GetInfo(Olio); }
  QString GetEditTieto() override;
  TSafeStringList* GetVaihtoehdot() override;
  TSafeStringList* GetPickerVaihtoehdot() override;
};

class TOppPaallekkaisyysSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TOppPaallekkaisyysSarake)
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString GetStrSisalto(TObject* Olio) override;
};

// ---- the whole billing identifier

class TLaskentatunnisteSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TLaskentatunnisteSarake)
  QString GetInfo(TObject* Olio) override { return GetStrSisalto(Olio); }
  QString GetStrSisalto(TObject* Olio) override;
  bool AlwaysShowHint(TObject* Olio) override;
  QString HintText(TObject* Olio) override;
  QString GetPrintInfo(TObject* Olio) override { return HintText(Olio); }
};
