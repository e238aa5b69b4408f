// Queries of the course-selection window: the groups or courses of chosen
// objects in a period, and the bars chosen students may select, joined into
// chains by tray checksum.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "vakri/engines/VakriHakija.h"

class TValinnatHaku : public TVakriHaku {
 public:
  // "*" means every object of the period.
  const QByteArray& KohteetIdxBuf() const { return FKohteetIdxBuf; }
  void SetKohteetIdxBuf(const QByteArray& Value) { FKohteetIdxBuf = Value; }
  bool Kurssihaku() const { return FKurssihaku; }
  void SetKurssihaku(bool Value) { FKurssihaku = Value; }
  bool VainLkAste() const { return FVainLkAste; }
  void SetVainLkAste(bool Value) { FVainLkAste = Value; }
  uint32_t JaksoIdx() const { return FJaksoIdx; }
  void SetJaksoIdx(uint32_t Value) { FJaksoIdx = Value; }

  void Hae() override;

 private:
  QByteArray FKohteetIdxBuf;
  bool FKurssihaku = false;
  bool FVainLkAste = false;
  uint32_t FJaksoIdx = 0;
};

// Results are owned chains (TPalkkiKetju).
class TOppilasValinnatHaku : public TVakriHaku {
 public:
  TOppilasValinnatHaku();
  ~TOppilasValinnatHaku() override;

  const QByteArray& KohteetIdxBuf() const { return FKohteetIdxBuf; }
  void SetKohteetIdxBuf(const QByteArray& Value) { FKohteetIdxBuf = Value; }
  uint32_t JaksoIdx() const { return FJaksoIdx; }
  void SetJaksoIdx(uint32_t Value) { FJaksoIdx = Value; }
  bool VainLkAste() const { return FVainLkAste; }
  void SetVainLkAste(bool Value) { FVainLkAste = Value; }

  void Tyhjenna() override;
  void Hae() override;

 private:
  QByteArray FKohteetIdxBuf;
  uint32_t FJaksoIdx = 0;
  bool FVainLkAste = false;
};
