// Field encoders of the timetabling commands, shared by the files of the
// session's command sets. All integers little-endian.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "Utils/Locale.h"
#include "Utils/utils.h"
#include "platform/DateTime.h"
#include "vakri/model/VakriBase.h"

namespace vakrikoodaus {

inline QByteArray Cmd(const char* Code) { return QByteArray(Code, 4); }
inline QByteArray U32(uint32_t Value) { return CardinalToRaw(Value); }
inline QByteArray I32(int32_t Value) { return IntToRaw(Value); }
// Outside -32768..32767 the value goes as 0.
inline QByteArray I16(int32_t Value) { return SmallIntToRaw(Value); }
inline QByteArray I16(bool Value) { return SmallIntToRaw(Value ? 1 : 0); }
inline QByteArray F64(TDateTime Value) { return DoubleToRaw(Value); }
inline QByteArray T16(const QString& Value) { return PackText16(Value); }
inline QByteArray L16(const QByteArray& Value) { return PackLen16(Value); }
inline QByteArray L32(const QByteArray& Value) { return PackLen32(Value); }
// One byte "1" or "0" with no length.
inline QByteArray F1(bool Value) { return QByteArray(1, BoolToRawChar(Value)); }
// The same byte with a 16-bit length.
inline QByteArray F1L(bool Value) { return L16(F1(Value)); }
// A Boolean as the text "-1" or "0" with a 16-bit length.
inline QByteArray BT(bool Value) { return L16(Value ? QByteArray("-1") : QByteArray("0")); }
// Asks the server to join the detached parts into one bar.
inline QByteArray Yhd(bool YhdistaErotetut) { return YhdistaErotetut ? QByteArray("YHD") : QByteArray(); }

inline QByteArray Paallekkain(TSalliPaallekkaisyys Value) {
  switch (Value) {
    case SalliVaraukset:
      return L16("1");
    case SalliKaikki:
      return L16("2");
    default:
      return L16("0");
  }
}

// The server numbers the search scopes differently from the enumeration.
inline int32_t EtsintaNumero(TSijoittamattomatMoodi Value) {
  switch (Value) {
    case EtsiJaksottamattomista:
      return 1;
    case EtsiKaikiltaJaksoilta:
      return 2;
    default:
      return 0;
  }
}

inline QByteArray EtsintaTeksti(TSijoittamattomatMoodi Value) { return L16(QByteArray::number(EtsintaNumero(Value))); }

// The message of a failed command: the server's text, or the lost
// connection when there was none.
inline QString VastausVirhe(const QByteArray& Reply) {
  if (Reply.isEmpty()) return LocText(3817, QStringLiteral("Yhteys palvelimelle katkesi"));
  return RawToStr(Reply);
}

// The reason a person can read in a refused command's reply: the text after
// "#ERROR", or a plain text reply. Protocol markers ("#UNKNOWN",
// "#ERROR_code", "error") give none, so the caller words the refusal.
inline QString KiellonSyy(const QByteArray& Reply) {
  const QByteArray v = Reply.trimmed();
  if (v.isEmpty() || v == "ok" || v == "error") return QString();
  if (v.startsWith("#ERROR")) {
    if (v.size() > 6 && v[6] == '_') return QString();
    QByteArray loput = v.mid(6).trimmed();
    if (loput.startsWith(':')) loput = loput.mid(1).trimmed();
    return RawToStr(loput);
  }
  if (v.startsWith('#')) return QString();
  return RawToStr(v);
}

}  // namespace vakrikoodaus
