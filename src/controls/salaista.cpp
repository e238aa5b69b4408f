#include "controls/salaista.h"

#include <QStringList>
#include <mutex>

#include "Utils/Log.h"

namespace {

std::mutex& SalaistaLock() {
  static std::mutex m;
  return m;
}

TCryptaajaAsetukset& SalaistaCurrent() {
  static TCryptaajaAsetukset current = DefaultCryptaajaAsetukset();
  return current;
}

// Signed 32-bit arithmetic with wrap-around, as the stored values were made.
int32_t SalaistaMul(int32_t x, int32_t y) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) * static_cast<uint32_t>(y));
}
int32_t SalaistaAdd(int32_t x, int32_t y) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(y));
}
int32_t SalaistaSub(int32_t x, int32_t y) {
  return static_cast<int32_t>(static_cast<uint32_t>(x) - static_cast<uint32_t>(y));
}
// Halving truncates toward zero (not an arithmetic shift).
int32_t SalaistaHalve(int32_t x, int32_t times) {
  for (int32_t i = 0; i < times; ++i) x /= 2;
  return x;
}

bool SalaistaNumber(const QString& Text, int32_t Min, int32_t Max, int32_t& Value) {
  QString t = Text.trimmed();
  int base = 10;
  if (t.startsWith(QLatin1Char('$'))) {
    t = t.mid(1);
    base = 16;
  } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    t = t.mid(2);
    base = 16;
  }
  bool ok = false;
  const int v = t.toInt(&ok, base);
  if (!ok || v < Min || v > Max) return false;
  Value = v;
  return true;
}

bool SalaistaFour(const QString& Text, std::array<int32_t, 4>& Out) {
  const QStringList parts = Text.split(QLatin1Char(','));
  if (parts.size() != 4) return false;
  for (int i = 0; i < 4; ++i)
    if (!SalaistaNumber(parts[i], 0, 255, Out[static_cast<size_t>(i)])) return false;
  return true;
}

}  // namespace

TCryptaajaAsetukset DefaultCryptaajaAsetukset() {
  TCryptaajaAsetukset s;
  s.Siemen = {0x5A, 0x3C, 0xA7, 0x19};
  s.Lisat = {0x0D, 0x35, 0x5B, 0x71};
  s.Puolitukset = 3;
  s.Maski = 0xFF;
  return s;
}

TCryptaajaAsetukset CryptaajaAsetukset() {
  std::lock_guard<std::mutex> hold(SalaistaLock());
  return SalaistaCurrent();
}

void SetCryptaajaAsetukset(const TCryptaajaAsetukset& Value) {
  std::lock_guard<std::mutex> hold(SalaistaLock());
  SalaistaCurrent() = Value;
}

bool ParseCryptaajaAsetukset(const QString& Text, TCryptaajaAsetukset& Value) {
  const QStringList parts = Text.split(QLatin1Char(';'));
  if (parts.size() != 4) return false;
  TCryptaajaAsetukset s;
  if (!SalaistaFour(parts[0], s.Siemen) || !SalaistaFour(parts[1], s.Lisat)) return false;
  if (!SalaistaNumber(parts[2], 0, 31, s.Puolitukset)) return false;
  if (!SalaistaNumber(parts[3], 1, 255, s.Maski)) return false;
  Value = s;
  return true;
}

bool ApplyCryptaajaAsetukset(const QString& Text) {
  if (Text.trimmed().isEmpty()) return true;
  TCryptaajaAsetukset s;
  if (!ParseCryptaajaAsetukset(Text, s)) {
    // The value is a secret of sorts: name the key, never the value.
    TLog::Warning(QStringLiteral("salaista"), QStringLiteral("Invalid value ScramblerParams in Settings"));
    return false;
  }
  SetCryptaajaAsetukset(s);
  return true;
}

TCryptaaja::TCryptaaja() : TCryptaaja(CryptaajaAsetukset()) {}

TCryptaaja::TCryptaaja(const TCryptaajaAsetukset& Asetukset) : FAsetukset(Asetukset) { Reset(); }

void TCryptaaja::Reset() {
  a = FAsetukset.Siemen[0];
  b = FAsetukset.Siemen[1];
  c = FAsetukset.Siemen[2];
  d = FAsetukset.Siemen[3];
}

uint8_t TCryptaaja::Seuraava() {
  const int32_t oldD = d;
  const int32_t f = SalaistaMul(SalaistaAdd(a, FAsetukset.Lisat[0]), SalaistaAdd(b, FAsetukset.Lisat[1]));
  int32_t g = SalaistaSub(
      SalaistaMul(SalaistaMul(f, SalaistaAdd(c, FAsetukset.Lisat[2])), SalaistaAdd(oldD, FAsetukset.Lisat[3])), f);
  g = SalaistaHalve(g, FAsetukset.Puolitukset);
  const int32_t out = static_cast<int32_t>(static_cast<uint32_t>(f ^ g) & 0xFFu);
  b = out;
  g = SalaistaHalve(g, FAsetukset.Puolitukset);
  c = static_cast<int32_t>(static_cast<uint32_t>(g) & 0xFFu);
  a = (c ^ out) & FAsetukset.Maski;
  d = (a ^ oldD) & FAsetukset.Maski;
  return static_cast<uint8_t>(out);
}

void TCryptaaja::Salaa(QByteArray& Buf) {
  char* p = Buf.data();
  for (qsizetype i = 0; i < Buf.size(); ++i) p[i] = static_cast<char>(static_cast<uint8_t>(p[i]) ^ Seuraava());
}

void TCryptaaja::Kryptaa(QByteArray& Buf) {
  TCryptaaja s;
  s.Salaa(Buf);
}
