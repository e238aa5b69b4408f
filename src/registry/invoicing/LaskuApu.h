// Small helpers every invoicer shares: numbers as typed or stored, the
// invoice card's text and multi-row changes, the lists of choice boxes.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <initializer_list>

#include "Utils/utils.h"
#include "record/multi.h"
#include "record/muutokset.h"
#include "session/muutos.h"

namespace laskuapu {

// A number as typed or stored ("12,5" or "12.5"); 0 for anything else.
inline double Luku(const QString& Teksti) {
  QString t = Teksti.trimmed();
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double d = t.toDouble(&ok);
  return ok ? d : 0;
}
inline double Luku(const QByteArray& Data) { return Luku(QString::fromLatin1(Data)); }

// A text field of a change set, left out when empty (trailing blanks dropped).
inline void Teksti(TMuutokset& M, int32_t Kentta, const QString& T) {
  const QString t = TrimRight(T);
  if (!t.isEmpty()) M.AddMuutos(Kentta, StrToRaw(t), MuutosIgnore);
}

// A multi-row field of a change set, left out when no row is filled.
inline void Multi(TMuutokset& M, int32_t Kentta, const QByteArray& Data) {
  if (TBaseMulti::IsFilled(Data)) M.AddMuutos(Kentta, Data, MuutosIgnore);
}

// The items of a choice box as its list holds them.
inline QByteArray Valinnat(std::initializer_list<QString> Tekstit) {
  QByteArray out = SmallIntToRaw(static_cast<int32_t>(Tekstit.size()));
  for (const QString& s : Tekstit) {
    const QByteArray r = StrToRaw(s);
    out += SmallIntToRaw(static_cast<int32_t>(r.size())) + r;
  }
  return out;
}

}  // namespace laskuapu
