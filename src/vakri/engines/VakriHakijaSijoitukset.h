// Shared queries of the placement window and views: the placed bars of
// the shown objects on some dates, the bars of an object still to place in
// a period (as chains) and the clashes of a bar or of resources, also in
// the other schools that share persons or rooms.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "Utils/Log.h"
#include "platform/DateTime.h"
#include "vakri/engines/VakriHakija.h"

// Opens a query's timed log section and closes it however the run ends.
class TVakriHakuAjastin {
 public:
  TVakriHakuAjastin(const QString& Konteksti, const TVakriKoulu* Koulu);
  ~TVakriHakuAjastin();
  TVakriHakuAjastin(const TVakriHakuAjastin&) = delete;
  TVakriHakuAjastin& operator=(const TVakriHakuAjastin&) = delete;

 private:
  TLogTimer FAjastin;
};

// Placed bars of the targets on the dates; the bars stay the model's.
class TSijoituksetHaku : public TVakriHaku {
 public:
  TSijoituksetHaku();

  // Object indices, 4 bytes each; empty for no target list.
  const QByteArray& KohteetIdxBuf() const { return FKohteetIdxBuf; }
  void SetKohteetIdxBuf(const QByteArray& Value) { FKohteetIdxBuf = Value; }
  bool HaeTarjotinPalkit() const { return FHaeTarjotinPalkit; }
  void SetHaeTarjotinPalkit(bool Value) { FHaeTarjotinPalkit = Value; }
  bool HaeVainJaksolta() const { return FHaeVainJaksolta; }
  void SetHaeVainJaksolta(bool Value) { FHaeVainJaksolta = Value; }
  uint32_t JaksoIdx() const { return FJaksoIdx; }
  void SetJaksoIdx(uint32_t Value) { FJaksoIdx = Value; }
  // Placements from this date on are hidden; 0 hides nothing.
  TDateTime PiilotusPvm() const { return FPiilotusPvm; }
  void SetPiilotusPvm(TDateTime Value) { FPiilotusPvm = Value; }
  bool MyosMuutKoulut() const { return FMyosMuutKoulut; }
  void SetMyosMuutKoulut(bool Value) { FMyosMuutKoulut = Value; }
  // 0 one step; 1 reads all placements on the dates from a shared
  // sub-query; 2 reads all placements of the targets from one.
  uint8_t Moodi() const { return FMoodi; }
  void SetMoodi(uint8_t Value) { FMoodi = Value; }

  TVakriHaku* LuoToisenKoulunHaku(TToisenKoulunResurssit* Resurssit) override;
  void Hae() override;

 private:
  QByteArray FKohteetIdxBuf;
  bool FHaeTarjotinPalkit = false;
  bool FHaeVainJaksolta = false;
  uint32_t FJaksoIdx = 0;
  TDateTime FPiilotusPvm = 0;
  bool FMyosMuutKoulut = true;
  uint8_t FMoodi = 0;
};

// Bars of the target still to place in the period, each as its own chain
// (owned by the query).
class TSijoitettavatHaku : public TVakriHaku {
 public:
  ~TSijoitettavatHaku() override;

  int32_t MinKesto() const { return FMinKesto; }
  uint32_t JaksoIdx() const { return FJaksoIdx; }
  void SetJaksoIdx(uint32_t Value) { FJaksoIdx = Value; }
  // Also the target's placements in the period.
  bool MyosSijoitukset() const { return FMyosSijoitukset; }
  void SetMyosSijoitukset(bool Value) { FMyosSijoitukset = Value; }

  void Tyhjenna() override;
  void Hae() override;

 private:
  int32_t FMinKesto = 0;
  uint32_t FJaksoIdx = 0;
  bool FMyosSijoitukset = false;
};

// Clashes of a bar (or of the given resources) on the dates, in this school
// and in the other schools; the overlap records are owned by the query.
class TPaallekkaisyydetHaku : public TVakriHaku {
 public:
  TPaallekkaisyydetHaku();
  ~TPaallekkaisyydetHaku() override;

  uint32_t PalkkiIdx() const { return FPalkkiIdx; }
  void SetPalkkiIdx(uint32_t Value) { FPalkkiIdx = Value; }
  // When not empty, these resources are searched instead of the bar's.
  const QByteArray& VainResurssitIdxBuf() const { return FVainResurssitIdxBuf; }
  void SetVainResurssitIdxBuf(const QByteArray& Value) { FVainResurssitIdxBuf = Value; }
  uint32_t OhitettavaOlioIdx() const { return FOhitettavaOlioIdx; }
  void SetOhitettavaOlioIdx(uint32_t Value) { FOhitettavaOlioIdx = Value; }
  bool MyosMuutKoulut() const { return FMyosMuutKoulut; }
  void SetMyosMuutKoulut(bool Value) { FMyosMuutKoulut = Value; }

  void Tyhjenna() override;
  void Hae() override;

 private:
  uint32_t FPalkkiIdx = 0;
  QByteArray FVainResurssitIdxBuf;
  uint32_t FOhitettavaOlioIdx = 0;
  bool FMyosMuutKoulut = true;
};
