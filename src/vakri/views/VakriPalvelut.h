// What the timetabling windows need of the folders above the one that asks:
// every upward call of the timetabling windows (vakri/views up to
// vakri/files) is a method of this one interface. The window factory of
// vakri/mainwin implements the timetabling side (TVakriIkkunaPalvelut);
// the main screen adds its own answers (help, file switch, the registry's
// windows) and installs the whole at start-up. Tests install theirs through
// TVakriPalvelutScope.
//
// Without any, each method answers as the timetabling windows on their own
// would: no window opens, no dialog of an upper folder shows, no printout of
// the reports prints, and the questions are answered "no".
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Utils/Palvelut.h"
#include "session/HakuVastaus.h"
#include "vakri/model/VakriBaseFwd.h"

class TComponent;
class TCustomForm;
class TCustomRyhCtrl;
class TForm;
class TKanta;
class TMiniForm;
class TObject;
class TPalkkiKetju;
class TResTiedotCtrl;
class TRyhCtrl;
class TRyhForm;
class TRyhSarake;
class TSafeTList;
class TSarakeValitsin;
class TTuntikaavioKaavio;
class TVakriPaaForm;
class TVariTiedotLista;
class TValForm;
class TValitsePalkitLista;
class TWinControl;
class TJaksoKalenteriNakyma;
class TToistokaavaKysely;
class TPerusTuloste;
struct TOppSiirto;
struct TRyhmaSiirto;
struct TJaksoValintaPyynto;
struct TRyhTulostePyynto;
struct TSijTulostePyynto;
struct TVakriHakuDialogiTulos;
enum TVariListaLaji : uint8_t;
enum TRyhMoodi : uint8_t;
enum class TSijTuloste;

// Kind of a timetabling window.
enum TVakriWindows { kwTyhja = 0, kwSijoittelu = 1, kwRyhmittely = 2, kwPerustiedot = 3, kwValinnat = 4 };

// Fills in the mini-timetables window's start: the form whose monitor it
// takes, the period, the bar to mark and whether the lesson scheme shows.
using TOpenPienoisJarj =
    std::function<void(TForm*& Formi, TJakso*& Jakso, TPalkki*& PaalPalkki, bool& NaytaTuntiKaavio)>;

class TVakriPalvelut {
 public:
  virtual ~TVakriPalvelut();

  // ==== the windows (vakri/mainwin) =======================================
  // A timetabling window of the kind through the application (not shown,
  // no school yet); nullptr for kwTyhja.
  virtual TVakriPaaForm* LuoIkkuna(TVakriWindows Laji);
  // The kind of a timetabling window (kwTyhja for any other form).
  virtual TVakriWindows IkkunanLaji(const TCustomForm* Form);
  virtual TMiniForm* LuoMini();
  // The open mini-timetables strip.
  virtual TForm* EtsiMini();
  // Opening a window for an object; Ikkuna holds the current window (may be
  // nullptr) and, with Korvaa, becomes the new one.
  virtual void AvaaSijoittelu(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, TVakriBaseClass* Olio,
                              TObject* Palkki, bool Korvaa);
  virtual void AvaaRyhmittely(TForm*& Ikkuna, TVakriKoulu* Koulu, TVakriBaseClass* Jakso, TVakriBaseClass* Olio,
                              TObject* Palkki, bool Korvaa);
  virtual void AvaaPerustiedot(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa);
  virtual void AvaaValinnat(TForm*& Ikkuna, TVakriKoulu* Koulu, bool Korvaa);
  virtual void AvaaMini(TForm*& Ikkuna, TVakriKoulu* Koulu, TJakso* Jakso, bool Korvaa);
  // The mini-timetables strip of the new-window menu (at most one per file).
  virtual void AvaaPienois(TVakriKoulu* Koulu, const TOpenPienoisJarj& Alku);
  // A colour grid of the colour window and the settings' colour pages
  // (vakri/infogrids); nullptr without one.
  virtual TVariTiedotLista* LuoVariTiedot(TComponent* Owner, TVariListaLaji Laji);
  // The placement grid's lesson chart (vakri/placement); the views' least
  // chart without one.
  virtual TTuntikaavioKaavio* LuoTuntikaavio();

 protected:
  TVakriPalvelut() = default;
};

// The installed services; the defaults above while none are.
TVakriPalvelut& VakriPalvelut();
using TVakriPalvelutScope = TPalvelutScope<TVakriPalvelut>;
