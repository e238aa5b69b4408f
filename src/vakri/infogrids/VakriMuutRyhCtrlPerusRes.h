// The base of the resource grids (teachers, rooms, other resources) and the
// resource columns they share: description, realised hours and the default
// resources of courses and teachers.
#pragma once

#include "vakri/grid/VakriRyhmittelyCtrlArvot.h"
#include "vakri/grid/VakriRyhmittelyCtrlTyomaarat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"

class TPerusResTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TPerusResTiedotCtrl)
  explicit TPerusResTiedotCtrl(TComponent* AOwner = nullptr);
  // Before the question: in how many lesson chains the selected resources
  // are marked (teachers also as the responsible teacher of a group).
  bool PoistaValitut(const QString& Teksti) override;
  // The number the question names.
  int MerkittyjaKetjuja() const;

 protected:
  // What the resource grids share: multi-select, a row-count sum row, the
  // check clicks, and the registry register of the kind (only with a
  // registry session).
  void AlustaResGrid(const QString& Rekisteri);
  // The menu of rooms, staff and other resources.
  void LuoResMenut();
};

class TResKuvausSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TResKuvausSarake)
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  bool MassaMuokattava() const override { return true; }
};

// Realised hours of a resource, minutes shown as hours.
class TResurssinToteutunutTuntimaaraSarake : public TCustomTuntimaaraSarake {
 public:
  RYH_SARAKE_KOPIO(TResurssinToteutunutTuntimaaraSarake)
  int GetIntSisalto(TObject* Olio) override;
};

// The default resources of one kind of a course (rooms and other resources
// also of a teacher).
class TDefaultResurssiSarake : public TInfoSarake {
 public:
  RYH_SARAKE_KOPIO(TDefaultResurssiSarake)
  bool MassaMuokattava() const override { return true; }
  explicit TDefaultResurssiSarake(int OlioTyyppi);
  int OlioTyyppi() const { return FOlioTyyppi; }
  QString GetStrSisalto(TObject* Olio) override;
  QString GetInfo(TObject* Olio) override;
  QString GetEditTieto() override;
  TSafeStringList* GetVaihtoehdot() override;
  TSafeStringList* GetPickerVaihtoehdot() override;
  TColor TekstiVari(TObject* Olio) override;

 private:
  int FOlioTyyppi;
};

class TDefaultOpettajaSarake : public TDefaultResurssiSarake {
 public:
  RYH_SARAKE_KOPIO(TDefaultOpettajaSarake)
  TDefaultOpettajaSarake();
};
class TDefaultHuoneSarake : public TDefaultResurssiSarake {
 public:
  RYH_SARAKE_KOPIO(TDefaultHuoneSarake)
  TDefaultHuoneSarake();
};
class TDefaultMuutResurssitSarake : public TDefaultResurssiSarake {
 public:
  RYH_SARAKE_KOPIO(TDefaultMuutResurssitSarake)
  TDefaultMuutResurssitSarake();
};
