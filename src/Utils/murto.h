// Exact fractions packed in one signed 64-bit value: the denominator in bits
// 32..62 of the magnitude, the numerator's magnitude in bits 0..30, and the
// sign of the value is the sign of the fraction. Arithmetic results are
// always reduced (zero is the raw value 0), so equal values compare equal as
// integers. Parts must stay below 2^31; a result that would not fit raises
// EMurtoException instead of wrapping around.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "platform/Exceptions.h"

using TMurtoLuku = int64_t;

SELKAR_DECLARE_EXCEPTION(EMurtoException, Exception)

// Builds a fraction. With Reduce the parts are reduced first. Without it
// they are packed as given (the caller passes a denominator 0..2^31-1).
// Parts that do not fit raise EMurtoException.
TMurtoLuku MakeMurto(int64_t N, int64_t D, bool Reduce);
// Both become 0 when either is 0; otherwise both are divided by their
// greatest common divisor and the denominator is made positive.
void ReduceMurtoParts(int64_t& N, int64_t& D);
// The signed numerator and the denominator; the empty value gives 0 and 1.
void MurtoParts(TMurtoLuku M, int64_t& N, int64_t& D);
int64_t MurtoNumerator(TMurtoLuku M);
int64_t MurtoDenominator(TMurtoLuku M);

constexpr TMurtoLuku MurtoEmpty() { return 0; }
constexpr TMurtoLuku MurtoZero() { return int64_t(1) << 32; }
constexpr TMurtoLuku MurtoOne() { return (int64_t(1) << 32) | 1; }

TMurtoLuku MurtoAdd(TMurtoLuku A, TMurtoLuku B);
TMurtoLuku MurtoPlus(TMurtoLuku A, TMurtoLuku B);
TMurtoLuku MurtoSub(TMurtoLuku A, TMurtoLuku B);
TMurtoLuku MurtoMul(TMurtoLuku A, TMurtoLuku B);
// Dividing by zero gives zero (the empty value), not a failure.
TMurtoLuku MurtoDiv(TMurtoLuku A, TMurtoLuku B);
TMurtoLuku MurtoDivInt(TMurtoLuku A, int64_t I);
TMurtoLuku MurtoAddInt(TMurtoLuku A, int64_t I);

bool MurtoEquals(TMurtoLuku A, TMurtoLuku B);
bool MurtoGreater(TMurtoLuku A, TMurtoLuku B);
bool MurtoGreaterOrEqual(TMurtoLuku A, TMurtoLuku B);
bool MurtoLess(TMurtoLuku A, TMurtoLuku B);
bool MurtoLessOrEqual(TMurtoLuku A, TMurtoLuku B);
bool MurtoIsZero(TMurtoLuku M);
bool MurtoIsNonZero(TMurtoLuku M);
bool MurtoIsPositive(TMurtoLuku M);
bool MurtoIsNegative(TMurtoLuku M);

// N / D; 0 when the denominator is not positive.
double MurtoToFloat(TMurtoLuku M);
// Continued-fraction approximation within X * Precision. Precision outside
// (0, 1) raises EMurtoException; a whole part beyond 32 bits a range error.
TMurtoLuku FloatToMurto(double X, double Precision);
// FloatToMurto with precision 0.0001, falling back to a decimal fraction.
TMurtoLuku FloatToMurtoSafe(double X);
// Rounded half away from zero.
int32_t MurtoRoundToInt(TMurtoLuku M);
TMurtoLuku MurtoRoundDecimals(TMurtoLuku M, int Decimals);

// The 4-byte stored form (|w| = D * 65536 + |N|, little-endian, signed).
QByteArray MurtoToRaw(TMurtoLuku M);
// The 8-byte stored form (the value little-endian).
QByteArray MurtoToRaw8(TMurtoLuku M);
// Reads either stored form; any other length gives MurtoZero.
TMurtoLuku RawToMurto(const QByteArray& Raw);
TMurtoLuku MurtoFromRaw(const QByteArray& Raw);

// "1 1/2", "-1/3", "7", "0".
QString MurtoToStr(TMurtoLuku M);
// Whole numbers, fractions, mixed numbers and decimals (two or three
// decimals of a third are read as a third). Unreadable parts count as 0.
TMurtoLuku StrToMurto(const QString& S);
QString MurtoToDecimalText(TMurtoLuku M, int Decimals, bool FixedDecimals);
QString MurtoToFloatText(TMurtoLuku M, int MaxDecimals);
bool IsMurtoText(const QString& S);
bool TryStrToFloatOrMurto(const QString& S, double& Value);
