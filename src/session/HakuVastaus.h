// Readers of the hit replies of registry searches.
//
// A reply is a 32-bit row count and that many rows, each with a 32-bit
// length; a row is a 32-bit card number and its value bytes (integers
// little-endian). The reply "ERROR" is the server's failure: the readers show
// it (text 4637 under 4636) on the main thread, also when they run in a
// search's work thread, and give no hits; an empty reply gives no hits and
// no message. A reply whose count promises more rows than it holds, or a row
// too short for its card number, raises ERangeError: no partial list.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "record/kentat.h"
#include "session/clioikeudet.h"

// Server order; values decoded as text (UTF-8 when valid, else 1252).
TPikaHakuOsumat PuraHakuVastaus(const QByteArray& Reply);
// Values read as typed field values and ordered on the client by the marks
// of Aakkostus ("-" descending, "*" random, "#" the server's order; "V1"
// and "V1&..." keep the server's order too). A hit's text is its values
// joined by one blank, the rows of a multi-row value by MultiErotin.
TPikaHakuOsumat PuraJaLajitteleHakuVastaus(const QByteArray& Reply, const QString& Aakkostus,
                                           const QString& MultiErotin);
// The same layout with each row's value kept as bytes.
TRawNimiLista PuraRawHakuVastaus(const QByteArray& Reply);

// The values of a typed row (code, 32-bit length, data, back to back) as a
// chain; nullptr when none has a known code. The caller owns the chain.
std::unique_ptr<TKentta> PuraArvoKetju(const QByteArray& Data);

// The typed hits of one reply, kept with their values so that they can be
// ordered again: alphabetically by value (Finnish collation for texts,
// numbers, dates and times by value), ties by the chain's next values.
class TLajiteltavaHakuVastaus {
 public:
  TLajiteltavaHakuVastaus();
  ~TLajiteltavaHakuVastaus();
  TLajiteltavaHakuVastaus(const TLajiteltavaHakuVastaus&) = delete;
  TLajiteltavaHakuVastaus& operator=(const TLajiteltavaHakuVastaus&) = delete;

  // Replaces the hits with the rows of Reply, in the server's order; as the
  // readers above for "ERROR", empty and malformed replies.
  void Lue(const QByteArray& Reply);
  // Orders the hits from the server's order by the marks of Aakkostus.
  void Lajittele(const QString& Aakkostus);

  int Count() const { return static_cast<int>(FJarjestys.size()); }
  // Position I of the current order.
  int32_t Kortti(int I) const;
  QString Teksti(int I, const QString& MultiErotin) const;
  TPikaHakuOsumat Osumat(const QString& MultiErotin) const;

 private:
  struct TOsuma {
    int32_t Kortti = 0;
    std::unique_ptr<TKentta> Arvot;
  };
  std::vector<TOsuma> FOsumat;
  std::vector<int> FJarjestys;
};
