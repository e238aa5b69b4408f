// The colours of the timetabling views: one table entry per role with its
// default, eleven of them stored per school, the colour items of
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

// The colour table of the views: one entry per role. A new table holds the
// defaults; the school's stored colours and the colour settings write the
// table of the installed timetabling windows' services, which the painters
// read through VakriVarit().
struct TVakriVaritTaulu {
  TVakriVaritTaulu();
  TColor clRyhTausta = 0;
  TColor clRyhTaustaNil = 0;
  TColor clRyhValinta = 0;
  TColor clRyhPaallekkaisyys = 0;
  TColor clRyhLukittu = 0;
  TColor clRyhTuplaValinta = 0;
  TColor clRyhValittuOpp = 0;
  TColor clRyhText = 0;
  TColor clRyhEiKohdeText = 0;
  TColor clRyhEiJaksollaText = 0;
  TColor clRyhToisenKoulunText = 0;
  TColor clRyhRistikko = 0;
  TColor clRyhValittuTausta = 0;
  TColor clRyhKorostusTausta = 0;
  TColor clRyhValittuLuokkaTausta = 0;
  TColor clRyhSijoittamatonValinta = 0;
  TColor clRyhNegativeTausta = 0;
  TColor clRyhMuuTyoTausta = 0;
  TColor clRyhVarausTausta = 0;
  TColor clRyhLiikaaTeksti = 0;
  TColor clSijoitusTausta = 0;
  TColor clSijoitusKorostus = 0;
  TColor clSijoitusTaustaVarattu = 0;
  TColor clSijoitusText = 0;
  TColor clSijoitusEiKohdeText = 0;
  TColor clSijoitusTyhjaTaustaParil = 0;
  TColor clSijoitusTyhjaTaustaParit = 0;
  TColor clSijoitusMahdollinen = 0;
  TColor clSijoitusOff = 0;
  TColor clSijRistikko = 0;
  TColor clSijApuViiva = 0;
  TColor clSijMuuTyoTausta = 0;
  TColor clTarjotinPalkkiTausta = 0;
  TColor clTarjotinKetjuTausta = 0;
  TColor clOpintojaksoTarjotinKetjuTausta = 0;
  TColor clTarjotinPalkkiHLight = 0;
  TColor clTulostusOtsikkoTausta = 0;
  TColor clTulostusEiLukkarissaTausta = 0;
  TColor clTulostusValituntiTausta = 0;
  TColor clEriLuokkaAsteenValinta = 0;
  TColor clInfoSarakeText = 0;
  TColor clTarjotinRyhmaMin = 0;
  TColor clTarjotinRyhmaMax = 0;
  TColor clResTunnistusError = 0;
  TColor clResTunnistusWarning = 0;
  TColor clArvKirjaUpdated = 0;
  TColor clArvKirjaProblem = 0;
  TColor clEiSallittuText = 0;
  TColor clVersioLuonnosText = 0;
  TColor clJulkMuutMerkki = 0;
  TColor clJulkHoploMerkki = 0;
};
// The table of the installed services (a program-wide one while none are).
TVakriVaritTaulu& VakriVarit();

// One colour item of the settings dialog; its index is the item number.
struct TVakriVari {
  QString FSelite;   // caption
  QString FTyyppi;   // "Teksti" or "Tausta"
  QString FIkkuna;   // the view it belongs to
  QString FNimi;     // the entry's identifier ("clSijoitusTausta")
  TColor FColor = clWhite;  // the colour when the list was built
  bool FEnabled = false;    // editable
  int32_t FIdx = 0;         // item number
  TVakriKoulu* FKoulu = nullptr;
  QString Caption() const { return FSelite; }
  // Sets the item's entry and saves the school's block; false when the
  // colour is the one it had.
  bool MuutaVari(TColor UusiVari);
};
using TVakriVariLista = std::vector<std::unique_ptr<TVakriVari>>;

// Every entry to its default; unless VainOletukset or without a school,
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
