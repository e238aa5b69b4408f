// What the register windows need of the main screen above them: opening a
// register window as its launcher does (the window menu's "Uusi ikkuna")
// and refreshing the notice bar's send queues, printing a small window's
// card (the printouts lie above the register windows), and opening the
// windows of the modules above that a command hands over.
// The main screen installs the one implementation; tests install theirs
// through TRekRuutuPalvelutScope. Without any, nothing opens.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "Utils/Palvelut.h"

class TCustomMiniRekRuutu;
class TCustomForm;
class TCustomRekRuutu;
class TPasswdPohja;
class TRekRuutu;
struct TRekAliIkkuna;

// What a register window tells the windows of the modules above that it
// keeps.
enum class TRekAliTapahtuma : uint8_t {
  Sulkeminen,          // the window is about to close: may it?
  OikeudetMuuttuivat,  // the user's rights were applied again
  KentatMuuttuivat,    // the register's field layout changed: field lists are read again
};

class TRekRuutuPalvelut {
 public:
  virtual ~TRekRuutuPalvelut();

  // Opens register Nimi with its display name, the open parameters and the
  // opener kind, as the main screen's launcher does.
  virtual void AvaaRekisteri(const QString& Nimi, const QString& Otsikko, const QByteArray& Avattavat,
                             uint8_t Avaaja);
  // Prints the small window's card with a printout the user picks; the
  // number of the printout, 0 none.
  virtual int32_t TulostaMiniKortti(TCustomMiniRekRuutu* Ruutu);
  // Prints printout Numero of the window's register for its listed or
  // selected cards, the printout picked first when Numero is 0; the
  // printout's number, 0 when none was printed.
  virtual int32_t TulostaTuloste(TCustomRekRuutu* RekRuutu, int32_t Numero);
  // The user list (not modal), the version information and the help pages
  // (Tag 1 pages, 2 videos, 3 community) over the window.
  virtual void NaytaKayttajaluettelo(TCustomForm* Ikkuna);
  virtual void NaytaVersiotiedot(TCustomForm* Ikkuna);
  virtual void AvaaOhje(int32_t Tag, TCustomForm* Ikkuna);
  // The main screen's notice bar reads the server's send queues again.
  virtual void PaivitaMessageBarQueue();
  // The windows' lists of open windows ("Ikkunat") are made again: a
  // register window opened or went.
  virtual void PaivitaIkkunaLuettelo();
  // The user groups' rights page of the window, owned by it; by default a
  // bare page that edits no rights.
  virtual TPasswdPohja* LuoPasswdPohja(TCustomRekRuutu* Ikkuna);
  // Opens the window or object that Pyynto names (its Luokka) for the
  // controller, filling the request's answers; false when nothing above
  // knows the class (the controller then says so in a message).
  virtual bool AvaaAliIkkuna(TRekRuutu& Rekisteri, TRekAliIkkuna& Pyynto);
  // The period dialog over Omistaja: its caption, the date frame's caption,
  // the fields shown (1 start, 2 end, 4 "Tulosta erittely") and the dates
  // as "dd.mm.yyyy" in and out, an empty one starting as today; false when
  // cancelled or when no dialog is installed.
  virtual bool KysyJakso(const QString& Otsikko, const QString& KehysOtsikko, uint8_t Nakyvat, QString& Alku,
                         QString& Loppu, TCustomForm* Omistaja);
  // Tells the windows that the controller's register window keeps of
  // Tapahtuma: before it closes each asks about its unsaved changes (false:
  // the user cancelled, the window stays open); after its rights were
  // applied each applies them too. True when nothing above answers.
  virtual bool AliIkkunaTapahtuma(TRekRuutu& Rekisteri, TRekAliTapahtuma Tapahtuma);

 protected:
  TRekRuutuPalvelut() = default;
};

// The installed services; the defaults above while none are.
TRekRuutuPalvelut& RekRuutuPalvelut();
using TRekRuutuPalvelutScope = TPalvelutScope<TRekRuutuPalvelut>;
