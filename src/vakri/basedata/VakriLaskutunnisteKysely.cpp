#include "vakri/basedata/VakriLaskutunnisteKysely.h"

#include "platform/Forms.h"
#include "vakri/basedata/PerusTietoLapsiIkkunat.h"
#include "vakri/infogrids/VakriMuutRyhCtrlEditoriRes.h"

namespace {

// Change-record field of a part -> the part's bit.
uint8_t OsanBitti(uint8_t KenttaNro) {
  switch (KenttaNro) {
    case 204: return 2;
    case 205: return 4;
    case 206: return 8;
    case 207: return 16;
    case 208: return 32;
    default: return 0;
  }
}

}  // namespace

void AsennaLaskutunnisteKysely() {
  TNaytaEditoriResurssienTiedotCtrl::KysyLaskutunnisteet =
      [](TVakriKoulu*, TSafeTList* Oliot, uint8_t Osat, const std::function<QString(TObject*, uint8_t)>& Hae,
         std::vector<std::pair<uint8_t, QString>>& Muutetut) {
        TTMuutaLaskutunnisteDlg d(Screen->ActiveForm());
        d.OnGetLaskutunniste = Hae;
        d.Alusta(Oliot, Osat);
        d.SetPosition(poOwnerFormCenter);
        if (d.ShowModal() != mrOk) return false;
        for (const auto& [kentta, arvo] : d.Muutokset())
          if (uint8_t b = OsanBitti(kentta)) Muutetut.emplace_back(b, arvo);
        return !Muutetut.empty();
      };
}
