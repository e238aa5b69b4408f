// The lesson chart of the chart info panel drawn by the placement grid's
// chart variant.
#pragma once

#include "vakri/views/VakriInfoPaneelit.h"

class TTuntikaavioCtrl;

class TTuntikaavioKaavioCtrl : public TTuntikaavioKaavio {
 public:
  explicit TTuntikaavioKaavioCtrl(TComponent* AOwner = nullptr);
  ~TTuntikaavioKaavioCtrl() override;

  TTuntikaavioCtrl* Ctrl() const { return FCtrl; }
  void SetKoulu(TVakriKoulu* Value) override;
  void SetGrid(TSijGrid* Value) override;
  void SetJakso(TJakso* Value) override;
  void SetNaytaTuntikaavio(bool Value) override;
  void SetTuntikaavioTarjotinIdx(uint32_t Value) override;
  void SetTuntikaavioSelectedIdx(uint32_t Value) override;
  void UpdateTuntikaavio() override;

 protected:
  void Resize() override;

 private:
  TTuntikaavioCtrl* FCtrl = nullptr;
};
