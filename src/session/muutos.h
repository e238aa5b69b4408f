// The change set the whole program saves with: sends the serialised
// changes through the registry session's save command, keeps the server's
// messages for the caller, and guards the product family's own course card
// (card 1 of the courses register). TWorkThreadMuutokset saves in a work
// thread behind the busy form and shows the server's messages itself.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "record/muutokset.h"

class TKanta;
class TSuoritusHelperBase;

class TMuutokset : public TCustomMuutokset {
 public:
  using TCustomMuutokset::TCustomMuutokset;

  TKanta* Kanta() const;
  // Also sets the register name (upper case) the guard looks at.
  void SetKanta(TKanta* Value);

  // Course-card guard: card 1 of "KURSSIT" is refused (or, in support
  // mode with the mixing mode on, asked about) once per save.
  bool MuutosSallittu(TMuutos* Muutos, int32_t Kortti) override;
  // The server's save result; 0 without a registry session.
  int32_t LahetaMuutokset(const QByteArray& Data) override;
  int32_t Save(bool TarkistaTuplat) override;

  // Records the change of one study-record piece; false (and nothing
  // recorded) when the helper does not allow saving.
  bool AddMuutosSuorPala(TSuoritusHelperBase* SuorHelper, const QByteArray& SuorPala, const QByteArray& OldTieto);
  // Shows the collected messages of a failed save and empties the list.
  void NaytaViestit();

 protected:
  bool FHuomautettu = false;

 private:
  // The user answered Yes to changing the course card in this save.
  bool FKurssiMuutosSallittu = false;
};

class TWorkThreadMuutokset : public TMuutokset {
 public:
  using TMuutokset::TMuutokset;

  // Saves in a busy-form work thread; the server's messages are shown at
  // once. A failure of the work (connection, session) is raised again
  // here; a terminating program gives 0.
  int32_t LahetaMuutokset(const QByteArray& Data) override;
};
