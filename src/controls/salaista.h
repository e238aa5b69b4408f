// The program's own byte-string scrambler: XOR with the keystream of a small
// generator started from a fixed seed, so the same call scrambles and
// unscrambles. The timetabling module keeps a school's single-use file
// password in this form, and the timetabling server and the stored school
// cards hold it so: the format must stay as it is. It hides the password
// from a casual look only; anyone with the program reverses it. Never log a
// password, plain or scrambled.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

#include "platform/Component.h"

// The seed and the constants of the generator. An installation can only
// read the values that were scrambled with its own settings, so they are
// normally left at the built-in ones.
struct TCryptaajaAsetukset {
  std::array<int32_t, 4> Siemen{};  // a, b, c, d after Reset
  std::array<int32_t, 4> Lisat{};   // the four addends
  int32_t Puolitukset = 0;          // halvings of each step, 0..31
  int32_t Maski = 0;                // byte mask of a and d, 1..255
  bool operator==(const TCryptaajaAsetukset&) const = default;
};

TCryptaajaAsetukset DefaultCryptaajaAsetukset();
// The program-wide settings (the built-in ones until set).
TCryptaajaAsetukset CryptaajaAsetukset();
void SetCryptaajaAsetukset(const TCryptaajaAsetukset& Value);
// The settings' text form "a,b,c,d;addend1,addend2,addend3,addend4;
// halvings;mask" (decimal, or hexadecimal with "$" or "0x"); false and
// Value untouched when the text is not of that form or a value is out of
// range (seed and addends 0..255).
bool ParseCryptaajaAsetukset(const QString& Text, TCryptaajaAsetukset& Value);
// Start-up: a non-empty setting text replaces the built-in settings; a bad
// one keeps them and is reported by key name only. Returns false for a bad
// text.
bool ApplyCryptaajaAsetukset(const QString& Text);

class TCryptaaja : public TPersistent {
 public:
  // Takes the program-wide settings and resets.
  TCryptaaja();
  explicit TCryptaaja(const TCryptaajaAsetukset& Asetukset);

  void Reset();
  // XORs every byte with the next keystream byte; the length stays.
  void Salaa(QByteArray& Buf);
  // A fresh scrambler over Buf: applied twice, Buf is restored.
  static void Kryptaa(QByteArray& Buf);

 private:
  uint8_t Seuraava();

  TCryptaajaAsetukset FAsetukset;
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  int32_t d = 0;
};
