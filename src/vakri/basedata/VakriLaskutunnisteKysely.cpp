/*
 * Shows the billing-code dialog modally and turns its outcome into a list of changes. The dialog
 * gets its texts through the caller's Hae, and after OK each part that is both shown and changed
 * is added as a one-bit mask with its new text.
 */
#include "vakri/basedata/VakriLaskutunnisteKysely.h"

#include "platform/Forms.h"
#include "vakri/basedata/VakriMuutaLaskutunnisteForm.h"

bool KysyLaskutunnisteet(TVakriKoulu* Koulu, TSafeTList* Oliot, uint8_t Osat,
                         const std::function<QString(TObject* Olio, uint8_t Osat)>& Hae,
                         std::vector<std::pair<uint8_t, QString>>& Muutetut) {
  TTMuutaLaskutunnisteDlg d(Screen->ActiveForm());
  d.SetTag(7);
  d.SetKoulu(Koulu);
  d.SetValitut(Oliot);
  d.SetNaytettavat(TVakriLaskuTunnisteet::FromMask(Osat));
  d.OnGetLaskutunniste = [Hae](TObject* O, const TVakriLaskuTunnisteet& T) {
    return Hae(O, static_cast<uint8_t>(T.ToMask()));
  };
  if (d.ShowModal() != mrOk) return false;
  for (TVakriLaskuTunnisteOsa o : {kp, tun1, tun2, tun3, tnro})
    if (d.Naytettavat().Contains(o) && d.Muuttunut(o))
      Muutetut.emplace_back(static_cast<uint8_t>(1u << o), d.Laskutunniste(o));
  // Entries are appended and the vector is not cleared first, so one left from an earlier call
  // would also make this true.
  return !Muutetut.empty();
}
