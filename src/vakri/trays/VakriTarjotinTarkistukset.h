// The checked bar and group operations that every timetabling window runs
// on course-tray bars and groups: joining into a tray bar and taking out,
// another tray, a student's own bar, detaching hours, a group's duration,
// unallocated hours and splitting; with the tray-action dialog that asks
// between placing in the timetable and acting on tray bars.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Forms.h"
#include "vakri/model/VakriBaseFwd.h"

class TAction;
class TActionList;
class TButton;
class TGroupBox;
class TJakso;
class TJaksoJarj;
class TNumListBox;
class TPalkki;
class TRadioButton;
class TResurssi;
class TSafeTList;
class TTarjotin;
class TVakriBaseClass;
class TVakriKoulu;

// The result of the last tray-action dialog saved (7 the first option, 6
// the second): the next one opens with it. 7 at start, kept for the run.
int32_t& ViimeisinTarjotinValinta();

class TTarjotinTarkitusDlg : public TForm {
 public:
  explicit TTarjotinTarkitusDlg(TComponent* AOwner = nullptr);
  ~TTarjotinTarkitusDlg() override;

  TGroupBox* Alue = nullptr;
  TRadioButton* Optio1 = nullptr;
  TRadioButton* Optio2 = nullptr;
  TNumListBox* Valikko = nullptr;
  TButton* Tallenna = nullptr;
  TButton* Peruuta = nullptr;
  TActionList* ActionList1 = nullptr;
  TAction* Save = nullptr;

  TVakriKoulu* Koulu() const { return FKoulu; }
  void SetKoulu(TVakriKoulu* Value) { FKoulu = Value; }
  uint8_t Moodi() const { return FMoodi; }
  void SetMoodi(uint8_t Value) { FMoodi = Value; }
  // Writing sorts the list in place and fills the choices from it; reading
  // leaves in it only the chosen bars (none with the first option).
  TSafeTList* Valitut();
  void SetValitut(TSafeTList* Value);

  // The text of a bar's item in the dialog's mode.
  QString ItemText(TPalkki* Palkki) const;

  void OptioClick(TObject* Sender);
  void TallennaClick(TObject* Sender);
  void PeruutaClick(TObject* Sender);

 protected:
  void DoShow() override;

 private:
  QString SortText(TPalkki* Palkki) const;
  void PiirraItem(int Index, const TRect& Rect, TOwnerDrawState State);

  TVakriKoulu* FKoulu = nullptr;
  uint8_t FMoodi = 1;
  TSafeTList* FValitut = nullptr;
};

// 7 the first option, 6 the second, 2 cancelled; 6 without a dialog when
// Palkit is nil or empty. Palkit keeps only the bars chosen.
int KysyTarjotinToiminto(TVakriKoulu* Koulu, uint8_t Moodi, TSafeTList* Palkit);

// 7 place the group in the timetable instead, 6 handled, 2 cancelled or
// refused.
int LisaaTarjotinPalkkiin(TVakriKoulu* Koulu, TTarjotin* Tarjotin, TPalkki* Palkki, TPalkki* EmoPalkki,
                          TVakriBaseClass* YhdKohta, int32_t YhdLkm, bool Kysy, TSafeTList* Ehdokkaat);
// 7 delete the placement from the timetable instead, 6, or 2.
int PoistaTarjotinPalkista(TVakriKoulu* Koulu, TPalkki* Palkki, int32_t Tyyppi, TSafeTList* Palkit);
// 6 when the move was made, 7 when not asked for, 2 when refused.
int SiirraToiseenTarjottimeen(TVakriKoulu* Koulu, TTarjotin* Tarjotin, TPalkki* Palkki);
int LisaaOppilasKohtainenPalkki(TVakriKoulu* Koulu, TResurssi* Opiskelija, TJakso* Jakso, TPalkki* VanhaPalkki,
                                int Paiva, int Alkaa, int Kesto, const QByteArray& GridTunnitBuf, bool SalliTuplat,
                                TSafeTList* Ryhmat);
int PoistaOppilasKohtaisetPalkit(TVakriKoulu* Koulu, TResurssi* Opiskelija, TPalkki* Palkki, TSafeTList* Ryhmat);
// The same three under the names the placement window calls them by:
// taking bars out of their tray, and placing or removing one student's own
// bars, each after the tray check dialog.
inline int TarkistettuTarjottimestaIrrotus(TVakriKoulu* Koulu, TPalkki* Palkki, int32_t Tyyppi, TSafeTList* Palkit) {
  return PoistaTarjotinPalkista(Koulu, Palkki, Tyyppi, Palkit);
}
inline int TarkistettuOppilaskohtainenSijoitus(TVakriKoulu* Koulu, TResurssi* Opiskelija, TJakso* Jakso,
                                               TPalkki* Palkki, int Paiva, int Alkaa, int Kesto,
                                               const QByteArray& GridTunnitBuf, bool SalliTuplat,
                                               TSafeTList* Ehdokkaat) {
  return LisaaOppilasKohtainenPalkki(Koulu, Opiskelija, Jakso, Palkki, Paiva, Alkaa, Kesto, GridTunnitBuf,
                                     SalliTuplat, Ehdokkaat);
}
inline int TarkistettuOppilaskohtainenPoisto(TVakriKoulu* Koulu, TResurssi* Opiskelija, TPalkki* Palkki,
                                             TSafeTList* Palkit) {
  return PoistaOppilasKohtaisetPalkit(Koulu, Opiskelija, Palkki, Palkit);
}
// True when the server took the change.
bool IrrotaTunteja(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso, TJaksoJarj* JaksoJarj,
                   const TKestoMoodi& KestoMoodi);
bool MuutaRyhmanKesto(TVakriKoulu* Koulu, TSafeTList* Palkit, TJakso* Jakso, TJaksoJarj* JaksoJarj,
                      const TKestoMoodi& KestoMoodi);
bool PoistaJaksottamattomat(TVakriKoulu* Koulu, TSafeTList* Palkit);
bool JaaKahteen(TVakriKoulu* Koulu, TSafeTList* Palkit);

