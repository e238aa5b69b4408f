// Open parameters of register windows: a byte string that tells a new
// register window what to do first. "#HAKU#" runs a search, "#TULEDIT#"
// opens a saved printout in the report editor; anything else is a card
// reference that the register controller reads itself.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Whether two search lines are the same once every "{" and "}" is taken
// out of both (the braces only group parameters).
bool SamaHakurivi(const QString& A, const QString& B);

// The archive mode of a search.
enum TArkistoMode { amHaeMyosArkistosta = 0, amAlaHaeArkistosta = 1, amHaeVainArkistosta = 2 };

struct TRekRuutuAvattavatHakuParams {
  QString Haku;         // the search line in code form
  QString HakuSelvana;  // its readable form
  QString Aakkostus;    // the sort order
  int32_t Koulu = 0;
  int32_t OppLaji = 0;
  TArkistoMode ArkMode = amHaeMyosArkistosta;

  void Clear();
};

class TRekRuutuUtils {
 public:
  static bool IsAvattavatHaku(const QByteArray& Avattavat);
  // "#HAKU#", then the three texts each with a 32-bit length, school and
  // student kind (32-bit) and the archive mode (16-bit), little-endian.
  static QByteArray GetAvattavatHakuBuffer(const QString& Haku, const QString& HakuSelvana, const QString& Aakkostus,
                                           int32_t Koulu, int32_t OppLaji, TArkistoMode ArkMode);
  static QByteArray GetAvattavatHakuBuffer(const QString& Haku, const QString& HakuSelvana, const QString& Aakkostus,
                                           TArkistoMode ArkMode);
  // Reads a search buffer and removes the tag from Avattavat. Fields missing
  // at the end keep their cleared values.
  static TRekRuutuAvattavatHakuParams GetAvattavatHakuParams(QByteArray& Avattavat);

  static bool IsAvattavaTulEdit(const QByteArray& Avattavat);
  // "#TULEDIT#" and the printout's card number, 32-bit little-endian.
  static QByteArray GetAvattavaTulNroBuffer(int32_t TulNro);
  // Removes the tag and reads the card number that follows.
  static int32_t GetAvattavaTulNro(QByteArray& Avattavat);
};
