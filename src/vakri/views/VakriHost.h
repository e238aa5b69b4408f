// What the timetabling windows ask of the program that hosts them (the main
// screen): the dialogs the launcher opens, the hooks of the modules it does
// not know and the settings the windows read. Declared here, below every
// timetabling window, and installed by the main screen when it is made; a
// test installs what it needs. Unset hooks answer as a program without a
// main screen would.
#pragma once

#include <QString>
#include <functional>

class TVakriKoulu;
class TCustomForm;

// The timetabling dialogs the launcher opens whose modules install an
// opener at start-up; without one nothing opens. (The timetabling windows
// themselves open through the window framework.)
enum TVakriIkkunaLaji {
  vilAsetukset,        // modal; mrYes: the file is to be deleted
  vilVarmuuskopiot,    // modal
  vilVersionhallinta,  // modal
  vilStressaaja,
  vilDedazodo,         // modal
  vilUusiTiedosto,
  vilHaeResurssi,
  vilPoistaTiedosto,
};
struct TVakriIkkunaPyynto {
  TVakriIkkunaLaji Laji = vilAsetukset;
  TVakriKoulu* Koulu = nullptr;
  TCustomForm* Kutsuja = nullptr;
};
// Returns the modal result of a modal dialog, else 0.
using TVakriIkkunaAvaaja = std::function<int(const TVakriIkkunaPyynto& Pyynto)>;
TVakriIkkunaAvaaja SetVakriIkkunaAvaaja(TVakriIkkunaAvaaja Avaaja);
// The opener installed (empty: none).
const TVakriIkkunaAvaaja& VakriIkkunaAvaaja();
// What the main screen asks of modules it does not know (all optional).
struct TVakriIkkunaKoukut {
  // The form is a print preview.
  std::function<bool(TCustomForm*)> OnEsikatselu;
  // Imports a file from the disk to the server; true with its server name.
  std::function<bool(TCustomForm* Kutsuja, QString& SrvFileName)> TuoTiedosto;
  // Prints the overlaps of the imported public file with the other public files.
  std::function<void(TCustomForm* Kutsuja, TVakriKoulu* Koulu, const QString& Otsikko)> TulostaTuontiTuplat;
};
TVakriIkkunaKoukut& VakriIkkunaKoukut();

// The settings of the hosting program the timetabling windows read.
struct TVakriHost {
  // The maker's administrator mode.
  std::function<bool()> AdminMode;
  // The timetabling administrator view.
  std::function<bool()> VakriAdminMode;
  // The version text of the timetabling server (window titles).
  std::function<QString()> VakriVersionText;
};
TVakriHost& VakriHostHooks();

// The hooks' answers, false or empty while a hook is unset.
bool VakriHostAdminMode();
bool VakriHostVakriAdminMode();
QString VakriHostVersionText();
