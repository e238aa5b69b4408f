// The program-wide colours of the timetabling views: one variable per role
// with its default, eleven of them stored per school, the colour items of
// the settings dialog and the small colour computations the painters share.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "platform/Graphics.h"

class TVakriKoulu;
class TVakriBaseClass;

// Brand colours (read only; markup may name them).
inline constexpr TColor clOrvexBlue = 0xB37409;
inline constexpr TColor clOrvexRed = 0x2828C7;
inline constexpr TColor clOrvexGreen = 0x28844D;
inline constexpr TColor clOrvexOrange = 0x008DF2;

// The colour variables, read directly by every painter of the views.
extern TColor clRyhTausta;
extern TColor clRyhTaustaNil;
extern TColor clRyhValinta;
extern TColor clRyhPaallekkaisyys;
extern TColor clRyhLukittu;
extern TColor clRyhTuplaValinta;
extern TColor clRyhValittuOpp;
extern TColor clRyhText;
extern TColor clRyhEiKohdeText;
extern TColor clRyhEiJaksollaText;
extern TColor clRyhToisenKoulunText;
extern TColor clRyhRistikko;
extern TColor clRyhValittuTausta;
extern TColor clRyhKorostusTausta;
extern TColor clRyhValittuLuokkaTausta;
extern TColor clRyhSijoittamatonValinta;
extern TColor clRyhNegativeTausta;
extern TColor clRyhMuuTyoTausta;
extern TColor clRyhVarausTausta;
extern TColor clRyhLiikaaTeksti;
extern TColor clSijoitusTausta;
extern TColor clSijoitusKorostus;
extern TColor clSijoitusTaustaVarattu;
extern TColor clSijoitusText;
extern TColor clSijoitusEiKohdeText;
extern TColor clSijoitusTyhjaTaustaParil;
extern TColor clSijoitusTyhjaTaustaParit;
extern TColor clSijoitusMahdollinen;
extern TColor clSijoitusOff;
extern TColor clSijRistikko;
extern TColor clSijApuViiva;
extern TColor clSijMuuTyoTausta;
extern TColor clTarjotinPalkkiTausta;
extern TColor clTarjotinKetjuTausta;
extern TColor clOpintojaksoTarjotinKetjuTausta;
extern TColor clTarjotinPalkkiHLight;
extern TColor clTulostusOtsikkoTausta;
extern TColor clTulostusEiLukkarissaTausta;
extern TColor clTulostusValituntiTausta;
extern TColor clEriLuokkaAsteenValinta;
extern TColor clInfoSarakeText;
extern TColor clTarjotinRyhmaMin;
extern TColor clTarjotinRyhmaMax;
extern TColor clResTunnistusError;
extern TColor clResTunnistusWarning;
extern TColor clArvKirjaUpdated;
extern TColor clArvKirjaProblem;
extern TColor clEiSallittuText;
extern TColor clVersioLuonnosText;
extern TColor clJulkMuutMerkki;
extern TColor clJulkHoploMerkki;

// One colour item of the settings dialog; its index is the item number.
struct TVakriVari {
  QString FSelite;   // caption
  QString FTyyppi;   // "Teksti" or "Tausta"
  QString FIkkuna;   // the view it belongs to
  QString FNimi;     // the variable's identifier ("clSijoitusTausta")
  TColor FColor = clWhite;  // the colour when the list was built
  bool FEnabled = false;    // editable
  int32_t FIdx = 0;         // item number
  TVakriKoulu* FKoulu = nullptr;
  QString Caption() const { return FSelite; }
  // Sets the item's variable and saves the school's block; false when the
  // colour is the one it had.
  bool MuutaVari(TColor UusiVari);
};
using TVakriVariLista = std::vector<std::unique_ptr<TVakriVari>>;

// Every variable to its default; unless VainOletukset or without a school,
// the school's stored colours over them.
void LataaVarit(TVakriKoulu* Koulu, bool VainOletukset);
// The eleven stored colours as the school's block (settings mode 8), when
// the user may change data.
void TallennaVarit(TVakriKoulu* Koulu);
// The school's colour block made of the current colours, in block order.
QByteArray VakriVaritBlokki();
// (Re)builds the colour items in item order, freeing the earlier ones.
void LuoVariLista(TVakriKoulu* Koulu, TVakriVariLista& Lista);
// Gives Color to the items; asks first when more than one.
bool MuutaVarit(TVakriKoulu* Koulu, const std::vector<TVakriVari*>& Varit, TColor Color);
// Gives Color as the background colour of types and resources (one colour
// request each); other objects are skipped. Asks first when more than one.
bool MuutaVarit(TVakriKoulu* Koulu, const std::vector<TVakriBaseClass*>& Oliot, TColor Color);
// After confirmation every colour back to its default, saved.
bool PalautaOletusVarit(TVakriKoulu* Koulu);

// The colour a name stands for: a colour variable or brand colour by its
// exact name, else TextToColor with Default. Never raises.
TColor VariNimesta(const QString& Name, TColor Default);
// Sets the named variable; a name that is none is remembered for look-ups
// (hint markup of other modules).
void AsetaVariNimelle(const QString& Name, TColor Color);
// Forgets the remembered names and gives every variable its default.
void PalautaVariNimet();

// Luminance (R*77 + G*151 + B*28) div 256 below Raja.
bool OnkoTummaVari(TColor Vari, int Raja);
// White when both are dark (limit 100), else Teksti.
TColor TekstiVariTaustalle(TColor Tausta, TColor Teksti);
// Each of red, green and blue times Prosentti/100 (a 32-bit factor),
// truncated.
TColor SkaalaaVari(TColor Vari, int Prosentti);

// The defaults the colour grids show for objects without colours.
TColor SijoitusTaustaVari();
TColor SijoitusTaustaVarattuVari();
