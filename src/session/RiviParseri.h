// The tokeniser of search lines (the registry's query, sort-order and
// expression language) and the bracket check that guards the lines whose
// front the session puts a visibility condition in. The typed pieces and
// the state machine built on the tokens live with the controls.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/Object.h"

// Reads a line token by token, left to right. Positions count from 1.
class TRiviParseri : public TObject {
 public:
  // Stores the line and starts from its first character.
  void SetHakurivi(const QString& Value);
  const QString& Hakurivi() const { return FHakuRivi; }
  // The position after the last token returned.
  int32_t Kursori() const { return FKursori; }
  // The next token, the empty text when the line is exhausted. Characters
  // that start no token are skipped; a line that ends in such a character
  // gives it as a last token of its own.
  QString HaePala();

 private:
  QString FHakuRivi;
  int32_t Pituus = 0;
  int32_t FKursori = 1;
};

// A one-character token whose character starts no token: what the
// tokeniser gives for a line that ends in a skipped character.
bool OnOhitettuMerkki(const QString& Pala);

// True when the round and curly brackets of a line balance outside quoted
// texts: no closing bracket before its opening one and none left open, read
// both as the tokeniser reads the line (texts in quotes, percent constants,
// cross references and connective words hide their brackets) and character
// by character outside double quotes; an unterminated quoted text fails.
// The session puts "(" + condition + ") AND (" in front of a line of saved
// searches or printouts and ")" behind it; a line failing this check could
// close that bracket and escape the condition.
bool HakurivinSulutTasapainossa(const QString& Hakurivi);
