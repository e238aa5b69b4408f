// What the session layer needs of the layers above it: the printable list
// of server messages (the print engine's) and the question dialog. The main
// screen installs the one implementation; tests install theirs through
// TSessioPalvelutScope. Without any, both go to the program's message box.
#pragma once

#include <QString>

#include "Utils/Palvelut.h"
#include "session/MessageListService.h"

class TSafeStringList;

class TSessioPalvelut {
 public:
  virtual ~TSessioPalvelut();

  // Shows the lines under Title (not empty).
  virtual void NaytaViestiLista(const QString& Title, const TSafeStringList& Lines, TMessageOrientation Orientation);
  // Asks Teksti under Otsikko with Yes and No; true for Yes.
  virtual bool KysyKyllaEi(const QString& Teksti, const QString& Otsikko);

 protected:
  TSessioPalvelut() = default;
};

// The installed services; the defaults above while none are.
TSessioPalvelut& SessioPalvelut();
using TSessioPalvelutScope = TPalvelutScope<TSessioPalvelut>;
