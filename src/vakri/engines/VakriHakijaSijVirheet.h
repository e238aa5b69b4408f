// Shared queries that check a school's placed lessons: double bookings of a
// student or resource, and the placed bars of a period lacking a resource.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "vakri/engines/VakriHakija.h"

class TSafeStringList;
class TSafeTList;
class TPalkki;

// Double bookings as message lines; Tulokset stays empty.
class TSijVirheetHaku : public TVakriHaku {
 public:
  TSijVirheetHaku();
  ~TSijVirheetHaku() override;

  TSafeStringList* Viestit() const { return FViestit.get(); }

  void Tyhjenna() override;
  void Hae() override;

 private:
  // Lines for the resources of B that are among A's (indices, ascending).
  void TarkistaPalkki(TPalkki* B, const std::vector<uint32_t>& AResurssit);

  std::unique_ptr<TSafeStringList> FViestit;
};

// Placed bars of one period that lack a resource of a type, one chain each.
class TSijTyhjatResHaku : public TVakriHaku {
 public:
  ~TSijTyhjatResHaku() override;

  uint32_t JaksoIdx() const { return FJaksoIdx; }
  void SetJaksoIdx(uint32_t Value) { FJaksoIdx = Value; }
  // 0: a teacher or a room is missing; else the resource type looked for.
  int32_t OlioTyyppi() const { return FOlioTyyppi; }
  void SetOlioTyyppi(int32_t Value) { FOlioTyyppi = Value; }

  void Tyhjenna() override;
  void Hae() override;

 private:
  uint32_t FJaksoIdx = 0;
  int32_t FOlioTyyppi = 0;
};
