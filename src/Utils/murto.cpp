/*
 * Unpacks fractions into numerator and denominator with MurtoParts, computes on them in 128 bits
 * and sends arithmetic results through ReducedResult, which reduces, checks the range and packs.
 * Comparisons cross-multiply instead, so unreduced values compare by value too. Fractions computed
 * from floats and texts end in the same reduction, while MakeMurto without Reduce and RawToMurto
 * can hand out unreduced ones. Zero therefore has several packed forms, raw 0 and a zero numerator
 * over some denominator, so test for it with MurtoIsZero and not against one constant.
 */
#include "Utils/murto.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "Utils/utils.h"
#include "platform/Format.h"

namespace {

// Two packed parts multiply within 62 bits, but MurtoDivInt and MurtoAddInt multiply a part by a
// full 64-bit integer, which needs more than 64.
__extension__ typedef __int128 Int128;

constexpr int64_t kPartLimit = int64_t(1) << 31;  // parts stay below this

[[noreturn]] void RaiseOverflow() {
  throw EMurtoException(QStringLiteral("Fraction out of range"));
}

Int128 Abs128(Int128 x) { return x < 0 ? -x : x; }

// Euclid's algorithm on magnitudes: 12 and 18 go through (18, 12), (12, 6) and (6, 0) to 6. The
// result is zero only when both arguments are.
Int128 Gcd128(Int128 a, Int128 b) {
  a = Abs128(a);
  b = Abs128(b);
  while (b != 0) {
    const Int128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// Packs parts already known to be in range: |N| and D below 2^31, D >= 0.
TMurtoLuku PackParts(int64_t n, int64_t d) {
  // The sign covers the whole word, not just the numerator: -1/3 is -(3 * 2^32 + 1). Unpacking
  // must take the magnitude before it splits the bits.
  const int64_t v = (d << 32) | (n < 0 ? -n : n);
  return n < 0 ? -v : v;
}

// Lowest terms with a positive denominator; neither part is zero.
void Reduce128(Int128& n, Int128& d) {
  // The divisor cannot be zero here, because callers handle zero parts first.
  const Int128 g = Gcd128(n, d);
  n /= g;
  d /= g;
  if (d < 0) {
    n = -n;
    d = -d;
  }
}

// Reduces a result formed in 128 bits and packs it; parts beyond the type
// raise rather than wrap.
TMurtoLuku ReducedResult(Int128 n, Int128 d) {
  // This is where a division by zero ends as the empty value, which MurtoParts reads back as 0/1.
  if (n == 0 || d == 0) return MurtoEmpty();
  Reduce128(n, d);
  // Checked only after reducing, so large intermediate products are fine: 2000000000/3 times
  // 3/2000000000 is 6000000000/6000000000, which packs as 1/1.
  if (Abs128(n) >= kPartLimit || d >= kPartLimit) RaiseOverflow();
  return PackParts(static_cast<int64_t>(n), static_cast<int64_t>(d));
}

// Sign of A - B, compared exactly (a zero denominator makes the difference
// zero, as reducing it would).
int CompareMurto(TMurtoLuku a, TMurtoLuku b) {
  int64_t n1, d1, n2, d2;
  MurtoParts(a, n1, d1);
  MurtoParts(b, n2, d2);
  if (d1 == 0 || d2 == 0) return 0;
  // Both denominators are positive here, so the cross product keeps the order: 1/3 against 2/5
  // gives 1*5 - 2*3 = -1, less.
  const Int128 diff = Int128(n1) * d2 - Int128(n2) * d1;
  return diff > 0 ? 1 : (diff < 0 ? -1 : 0);
}

}  // namespace

void ReduceMurtoParts(int64_t& N, int64_t& D) {
  if (N == 0 || D == 0) {
    N = 0;
    D = 0;
    return;
  }
  Int128 n = N, d = D;
  Reduce128(n, d);
  // Only INT64_MIN over -1 can leave the 64-bit range.
  if (n > std::numeric_limits<int64_t>::max()) RaiseOverflow();
  N = static_cast<int64_t>(n);
  D = static_cast<int64_t>(d);
}

TMurtoLuku MakeMurto(int64_t N, int64_t D, bool Reduce) {
  if (Reduce) {
    // A zero part makes both 0, and those pack to raw 0, not to MurtoZero.
    ReduceMurtoParts(N, D);
  } else if (D < 0) {
    // Kept unreduced, but with the sign where the packed form holds it.
    if (N == std::numeric_limits<int64_t>::min() || D == std::numeric_limits<int64_t>::min())
      RaiseOverflow();
    N = -N;
    D = -D;
  }
  // The bounds are symmetric because only the magnitude is packed, in 31 bits; -2^31 is out of
  // range just as 2^31 is.
  if (N <= -kPartLimit || N >= kPartLimit || D >= kPartLimit) RaiseOverflow();
  return PackParts(N, D);
}

void MurtoParts(TMurtoLuku M, int64_t& N, int64_t& D) {
  // A denominator of 1 lets the arithmetic take the empty value without a special case: 0/1 + 1/2
  // is (0*2 + 1*1)/2.
  if (M == 0) {
    N = 0;
    D = 1;
    return;
  }
  // Negated as unsigned, since a value read from eight stored bytes may be INT64_MIN, whose
  // negation overflows a signed type.
  const uint64_t m = M < 0 ? uint64_t(0) - uint64_t(M) : uint64_t(M);
  D = static_cast<int64_t>((m >> 32) & 0x7FFFFFFF);
  const int64_t magnitude = static_cast<int64_t>(m & 0x7FFFFFFF);
  N = M < 0 ? -magnitude : magnitude;
}

int64_t MurtoNumerator(TMurtoLuku M) {
  int64_t n, d;
  MurtoParts(M, n, d);
  return n;
}

int64_t MurtoDenominator(TMurtoLuku M) {
  int64_t n, d;
  MurtoParts(M, n, d);
  return d;
}

TMurtoLuku MurtoAdd(TMurtoLuku A, TMurtoLuku B) {
  int64_t n1, d1, n2, d2;
  MurtoParts(A, n1, d1);
  MurtoParts(B, n2, d2);
  // 1/6 + 1/3 forms (1*3 + 1*6)/18 = 9/18, which reduces to 1/2.
  return ReducedResult(Int128(n1) * d2 + Int128(n2) * d1, Int128(d1) * d2);
}

TMurtoLuku MurtoPlus(TMurtoLuku A, TMurtoLuku B) { return MurtoAdd(A, B); }

TMurtoLuku MurtoSub(TMurtoLuku A, TMurtoLuku B) {
  int64_t n2, d2;
  MurtoParts(B, n2, d2);
  int64_t n1, d1;
  MurtoParts(A, n1, d1);
  return ReducedResult(Int128(n1) * d2 - Int128(n2) * d1, Int128(d1) * d2);
}

TMurtoLuku MurtoMul(TMurtoLuku A, TMurtoLuku B) {
  int64_t n1, d1, n2, d2;
  MurtoParts(A, n1, d1);
  MurtoParts(B, n2, d2);
  return ReducedResult(Int128(n1) * n2, Int128(d1) * d2);
}

TMurtoLuku MurtoDiv(TMurtoLuku A, TMurtoLuku B) {
  int64_t n1, d1, n2, d2;
  MurtoParts(A, n1, d1);
  MurtoParts(B, n2, d2);
  // A negative B puts its sign in the denominator, and the reduction moves it up: 1/2 by -3/4 is
  // 4/-6, then -2/3.
  return ReducedResult(Int128(n1) * d2, Int128(d1) * n2);
}

TMurtoLuku MurtoDivInt(TMurtoLuku A, int64_t I) {
  int64_t n1, d1;
  MurtoParts(A, n1, d1);
  return ReducedResult(n1, Int128(d1) * I);
}

TMurtoLuku MurtoAddInt(TMurtoLuku A, int64_t I) {
  int64_t n1, d1;
  MurtoParts(A, n1, d1);
  return ReducedResult(Int128(I) * d1 + n1, d1);
}

bool MurtoEquals(TMurtoLuku A, TMurtoLuku B) { return CompareMurto(A, B) == 0; }
bool MurtoGreater(TMurtoLuku A, TMurtoLuku B) { return CompareMurto(A, B) > 0; }
bool MurtoGreaterOrEqual(TMurtoLuku A, TMurtoLuku B) { return CompareMurto(A, B) >= 0; }
bool MurtoLess(TMurtoLuku A, TMurtoLuku B) { return CompareMurto(A, B) < 0; }
bool MurtoLessOrEqual(TMurtoLuku A, TMurtoLuku B) { return CompareMurto(A, B) <= 0; }

bool MurtoIsZero(TMurtoLuku M) { return MurtoNumerator(M) == 0; }
bool MurtoIsNonZero(TMurtoLuku M) { return MurtoNumerator(M) != 0; }
// The sign of the packed value is not enough: MurtoZero and unreduced zeros such as 0/5 are
// positive integers.
bool MurtoIsPositive(TMurtoLuku M) { return M > 0 && MurtoNumerator(M) != 0; }
bool MurtoIsNegative(TMurtoLuku M) { return M < 0; }

double MurtoToFloat(TMurtoLuku M) {
  int64_t n, d;
  MurtoParts(M, n, d);
  if (d <= 0) return 0.0;
  return static_cast<double>(n) / static_cast<double>(d);
}

int32_t MurtoRoundToInt(TMurtoLuku M) {
  int64_t n, d;
  MurtoParts(M, n, d);
  if (d <= 0) return 0;
  // Rounding works on the magnitude so that halves go away from zero on both sides: -5/2 gives 5/2
  // = 2 with remainder 1, 2*1 >= 2 raises it to 3, and the sign makes it -3.
  const int64_t a = n < 0 ? -n : n;
  int64_t q = a / d;
  if (2 * (a % d) >= d) ++q;
  if (n < 0) q = -q;
  if (q < std::numeric_limits<int32_t>::min() || q > std::numeric_limits<int32_t>::max())
    throw ERangeError(QStringLiteral("Range check error"));
  return static_cast<int32_t>(q);
}

TMurtoLuku FloatToMurto(double X, double Precision) {
  if (!(Precision > 0.0 && Precision < 1.0))
    throw EMurtoException(QStringLiteral("Invalid precision value"));
  const double a = std::fabs(X);
  // Written as a negated comparison so that NaN fails it as well; the casts below need a finite
  // value in range.
  if (!(a < 2147483648.0)) throw ERangeError(QStringLiteral("Range check error"));
  const double w = std::trunc(a);
  const double f = a - w;
  // The tolerance is relative to X and so grows with it. At precision 0.0001 it passes 1 above
  // 10000, and from there the fractional part is dropped.
  const double t = a * Precision;
  Int128 n = 0, d = 1;
  if (t >= f) {
    n = static_cast<int64_t>(w);
  } else if (f > 1.0 - t) {
    n = static_cast<int64_t>(w) + 1;
  } else {
    // Convergents of the continued fraction of the fractional part.
    double h = 1, q = 1, q0 = 0, y = f;
    // q follows the recurrence of convergent denominators and h is the numerator nearest to f * q.
    // For 2.75 at 0.0001, f is 0.75: y = 1.33 gives 1/1, then y = 3 gives q = 1*3 + 1 = 4 and h =
    // 3, within tolerance. The test for a whole y comes first because the next line would divide
    // by zero.
    for (int i = 0; i < 21; ++i) {
      if (y == std::trunc(y) || t > std::fabs(f - h / q)) break;
      y = 1.0 / (y - std::trunc(y));
      const double q1 = q * std::trunc(y) + q0;
      h = std::round(f * q1);  // half away from zero
      q0 = q;
      q = q1;
    }
    if (!(q < 4.0e18)) RaiseOverflow();
    d = static_cast<int64_t>(std::trunc(q));
    // Joins the whole part again: 2.75 becomes (2*4 + 3)/4 = 11/4.
    n = Int128(static_cast<int64_t>(w)) * d + static_cast<int64_t>(h);
  }
  if (X < 0) n = -n;
  return ReducedResult(n, d);
}

QByteArray MurtoToRaw(TMurtoLuku M) {
  int64_t n, d;
  MurtoParts(M, n, d);
  const bool negative = n < 0;
  if (negative) n = -n;
  // Reduced only when a part exceeds 15 bits, so a small unreduced fraction such as 2/4 is stored
  // as it stands.
  if (n > 32767 || d > 32767) ReduceMurtoParts(n, d);
  if (n > 32767 || d > 32767) {
    // A whole number above 32767 has no 4-byte form and is stored as zero.
    if (d < 2) {
      n = 0;
      d = 1;
    } else {
      const double x = static_cast<double>(n) / static_cast<double>(d);
      if (x > 32767) {
        n = 0;
        d = 1;
      } else {
        // Nearest fraction over a power of two that fits the 15-bit parts.
        int64_t scaled = 0;
        int64_t den = 1;
        // Doubles the denominator until the numerator has 15 bits or 8192 has been tried.
        // 100000/40001 is about 2.49994: 4096 gives 10239, still below 16384, and 8192 gives
        // 20479, so 20479/8192 is stored. A numerator below 16384 at most doubles, so it cannot
        // pass 32767.
        do {
          scaled = static_cast<int64_t>(std::trunc(x * static_cast<double>(den)));
          den *= 2;
        } while (scaled < 16384 && den < 16384);
        // The loop doubles den after using it; this returns to the one that scaled belongs to.
        den /= 2;
        n = scaled;
        d = den;
        ReduceMurtoParts(n, d);
      }
    }
  }
  // Values below 1/8192 that took the loop, such as 1/40000, were reduced to 0/0 there.
  if (d <= 0) {
    n = 0;
    d = 1;
  }
  // With both parts at most 32767 the word stays inside 31 bits, so negating it cannot overflow.
  int32_t w = static_cast<int32_t>(d * 65536 + n);
  // A value that came out as zero is stored as plain zero, never as -0/1.
  if (negative && n != 0) w = -w;
  return IntToRaw(w);
}

QByteArray MurtoToRaw8(TMurtoLuku M) { return Int64ToRaw(M); }

TMurtoLuku RawToMurto(const QByteArray& Raw) {
  if (Raw.size() == 8) return RawToInt64(Raw);
  if (Raw.size() != 4) return MurtoZero();
  const int32_t w = RawToInt(Raw);
  const int64_t a = w < 0 ? -int64_t(w) : int64_t(w);
  // Undoes the packing of MurtoToRaw: 196609 is 3 * 65536 + 1, which gives 1/3.
  int64_t n = a & 0x7FFF;
  int64_t d = a >> 16;
  if (w < 0) n = -n;
  // An all-zero word and a stored 0/1 thus give the same packed value, MurtoZero.
  if (n == 0 && d == 0) d = 1;
  // Left unreduced so that a fraction stored as 2/4 is shown and stored again as 2/4.
  return MakeMurto(n, d, false);
}

TMurtoLuku MurtoFromRaw(const QByteArray& Raw) { return RawToMurto(Raw); }

QString MurtoToStr(TMurtoLuku M) {
  int64_t n, d;
  MurtoParts(M, n, d);
  if (d == 1) return QString::number(n);
  if (d == 0) return QStringLiteral("0");
  QString s;
  if (n < 0) s += QLatin1Char('-');
  const int64_t a = n < 0 ? -n : n;
  // Splits the magnitude, so the sign is written once: -7/2 gives "-3 1/2", which StrToMurto reads
  // back as -7/2.
  const int64_t whole = a / d;
  int64_t rest = a;
  if (whole > 0) {
    s += QString::number(whole);
    rest = a % d;
  }
  if (rest > 0) {
    if (whole > 0) s += QLatin1Char(' ');
    s += QString::number(rest) + QLatin1Char('/') + QString::number(d);
  }
  // An unreduced zero such as 0/5 read from storage.
  if (whole == 0 && rest == 0) return QStringLiteral("0");
  return s;
}

namespace {

// Parsed parts that do not fit the type read as zero, as any other
// unreadable text does.
TMurtoLuku ParsedResult(Int128 n, Int128 d) {
  try {
    return ReducedResult(n, d);
  } catch (const EMurtoException&) {
    return MurtoEmpty();
  }
}

bool NearlyWhole(double x) {
  return std::fabs(x - std::round(x)) <= 1e-9 * std::max(1.0, std::fabs(x));
}

TMurtoLuku DecimalTextToMurto(const QString& s) {
  double x = StrToFloatDefAny(s, 0.0);
  if (!std::isfinite(x) || std::fabs(x) >= 2147483648.0) return MurtoEmpty();
  if (NearlyWhole(x)) return ParsedResult(static_cast<int64_t>(std::round(x)), 1);
  // At most three decimals; a product such as 0.33 * 100 is taken as the
  // whole number it stands for, not 33.000000000000004.
  int64_t d = 1;
  // Shifts at most three decimals into the whole part: 1.25 becomes 12.5 over 10, then 125 over
  // 100, which reduces to 5/4.
  while (!NearlyWhole(x) && d <= 100) {
    x *= 10;
    d *= 10;
  }
  // Decimals past the third are cut, not rounded: 0.1239 is read as 123/1000.
  const int64_t whole = NearlyWhole(x) ? static_cast<int64_t>(std::round(x))
                                       : static_cast<int64_t>(std::trunc(x));
  const int64_t r = whole % d;
  const int64_t integerPart = whole / d;
  // 2.33 is 233 over 100, so the remainder is 33 and the integer part 2, giving (2*3 + 1)/3 = 7/3.
  if (r == 33 || r == 333) return ParsedResult(Int128(integerPart) * 3 + 1, 3);
  if (r == 66 || r == 67 || r == 666 || r == 667) return ParsedResult(Int128(integerPart) * 3 + 2, 3);
  return ParsedResult(whole, d);
}

}  // namespace

TMurtoLuku StrToMurto(const QString& S) {
  if (S.isEmpty()) return MurtoZero();
  if (S.contains(QLatin1Char('.')) || S.contains(QLatin1Char(','))) return DecimalTextToMurto(S);
  int64_t whole = 0;
  qsizetype numeratorStart = 0;
  const qsizetype blank = S.indexOf(QLatin1Char(' '));
  if (blank >= 0) {
    whole = StrToIntDef(S.left(blank), 0);
    numeratorStart = blank + 1;
  }
  const qsizetype slash = S.indexOf(QLatin1Char('/'));
  if (slash < 0) return ParsedResult(StrToIntDef(S.trimmed(), 0), 1);
  const int64_t b = StrToIntDef(S.mid(slash + 1), 0);
  // A denominator that is unreadable or below 1 drops only the fraction: "2 1/0" is 2.
  if (b < 1) return ParsedResult(whole, 1);
  const int64_t a =
      slash > numeratorStart ? StrToIntDef(S.mid(numeratorStart, slash - numeratorStart), 0) : 0;
  // The fraction extends a negative whole part away from zero: "-1 1/2" is (-1*2 - 1)/2 = -3/2.
  const Int128 n = whole >= 0 ? Int128(whole) * b + a : Int128(whole) * b - a;
  return ParsedResult(n, b);
}

QString MurtoToDecimalText(TMurtoLuku M, int Decimals, bool FixedDecimals) {
  int64_t n, d;
  MurtoParts(M, n, d);
  if (Decimals < 0) {
    if (d <= 0) return QStringLiteral("0");
    return FloatToStr(static_cast<double>(n) / static_cast<double>(d));
  }
  const int k = std::min(Decimals, 10);
  const double rounded = RoundToDecimals(MurtoToFloat(M), k);
  // Only a whole result loses its decimals: with two decimals 2 gives "2", while 5/2 keeps both
  // places.
  if (!FixedDecimals && rounded == std::trunc(rounded))
    return QString::number(static_cast<int64_t>(rounded));
  return Format(QStringLiteral("%.") + QString::number(k) + QLatin1Char('f'), {rounded});
}

QString MurtoToFloatText(TMurtoLuku M, int MaxDecimals) {
  const QString picture = QStringLiteral("0.") + QString(std::max(MaxDecimals, 0), QLatin1Char('#'));
  return FormatFloat(picture, MurtoToFloat(M));
}

bool IsMurtoText(const QString& S) {
  // StrToMurto looks at the first slash only. Zero cannot be told from unreadable text, so "0"
  // gives false too.
  if (S.count(QLatin1Char('/')) > 1) return false;
  return MurtoIsNonZero(StrToMurto(S));
}

bool TryStrToFloatOrMurto(const QString& S, double& Value) {
  double x = 0;
  if (TryStrToFloat(S, x)) {
    Value = x;
    return true;
  }
  // Plain numbers, zero included, were taken above. A fraction that reads as zero counts as a
  // failure, and Value is then left untouched.
  const TMurtoLuku m = StrToMurto(S);
  if (MurtoIsNonZero(m)) {
    Value = MurtoToFloat(m);
    return true;
  }
  return false;
}

TMurtoLuku FloatToMurtoSafe(double X) {
  try {
    return FloatToMurto(X, 0.0001);
  } catch (const Exception&) {
  }
  // Decimal fallback for values the approximation cannot take.
  int64_t d = 1;
  while (FloatToStr(X).contains(QLatin1Char('.')) || FloatToStr(X).contains(QLatin1Char(','))) {
    if (d >= 100000000000000000LL) RaiseOverflow();
    X *= 10;
    d *= 10;
  }
  const double whole = std::trunc(X + 0.5);
  if (!(std::fabs(whole) < 9.0e18)) RaiseOverflow();
  // May still raise: 3000000000 fails both the approximation and the range check here.
  return ReducedResult(static_cast<int64_t>(whole), d);
}

TMurtoLuku MurtoRoundDecimals(TMurtoLuku M, int Decimals) {
  // The rounded value goes through a fraction again: 1/3 to two decimals is 0.33, then 33/100.
  return FloatToMurtoSafe(RoundToDecimals(MurtoToFloat(M), Decimals));
}
