// The editable list of a school's students (column family 100).
#pragma once

#include "vakri/infogrids/VakriMuutRyhCtrlPohja.h"

class TOppTiedotCtrl : public TResTiedotCtrl {
 public:
  RYH_CTRL_KOPIO(TOppTiedotCtrl)
  explicit TOppTiedotCtrl(TComponent* AOwner = nullptr);

  void CreateMenus() override;
  void MenuPopup(TObject* Sender) override;
  uint8_t LaskutunnisteOsat() override;
  void CreateSarakkeet(const QString& Nakyvat) override;
  // Clears the course selections of the selected students, one request
  // per student who has any.
  void TyhjennaValinnat(TObject* Sender);

  // The owner panel binds their clicks.
  TMenuItem* PaivitaAjat() const { return FPaivitaAjat; }
  TMenuItem* PoistaValintoja() const { return FPoistaValintoja; }
  TMenuItem* SiirraRyhmiin() const { return FSiirraRyhmiin; }
  TMenuItem* TyhjennaKurssiValinnat() const { return FTyhjennaKurssiValinnat; }

 private:
  TMenuItem* FPaivitaAjat = nullptr;
  TMenuItem* FPoistaValintoja = nullptr;
  TMenuItem* FSiirraRyhmiin = nullptr;
  TMenuItem* FTyhjennaKurssiValinnat = nullptr;
};
