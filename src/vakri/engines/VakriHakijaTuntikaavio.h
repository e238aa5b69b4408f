// The lesson scheme of a period (optionally of one course tray): when the
// tray bars are taught, where their chains are placed or, while unplaced,
// at the lessons of their rotating-lesson position.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "vakri/engines/VakriHakija.h"

class TSijGridTunti;

// Results are owned TTuntikaavioTunti entries in day, start, end and name
// order.
class TTuntikaavioHaku : public TVakriHaku {
 public:
  ~TTuntikaavioHaku() override;

  uint32_t JaksoIdx() const { return FJaksoIdx; }
  void SetJaksoIdx(uint32_t Value) { FJaksoIdx = Value; }
  // 0 for every tray of the period.
  uint32_t TarjIdx() const { return FTarjIdx; }
  void SetTarjIdx(uint32_t Value) { FTarjIdx = Value; }

  void Tyhjenna() override;
  void Hae() override;

  // The entries of weekday Paiva that fall in the grid lesson, or with
  // PalautaPalkit the bars they name; a new list, its items not the caller's.
  std::unique_ptr<TSafeTList> TuntikaavioTunnit(const TSijGridTunti* Tunti, int32_t Paiva, bool PalautaPalkit) const;
  // The names of the lesson's entries joined with ", "; true when one of
  // them is the selected bar's (or its position's).
  bool TuntikaavioTunnitString(QString& Vastaus, const TSijGridTunti* Tunti, int32_t Paiva,
                               uint32_t SelectedIdx) const;

 private:
  void LisaaTunti(int32_t Paiva, int32_t Alkaa, int32_t Loppuu, const QString& JohtoNumero, uint32_t OrigPalkkiIdx,
                  uint32_t PositioIdx);
  void LisaaPositionTunnit(TPalkki* Y, TPalkki* R);

  uint32_t FJaksoIdx = 0;
  uint32_t FTarjIdx = 0;
};
