// Base library: binary encoders of the wire and card formats, the text
// encoding rule (1252 when lossless, else UTF-8), number, date and time
// texts, and the shared text, list and array operations.
//
// Positions inside byte strings and texts count from 1 in every function
// here. Parsing and checking functions do not raise on bad input; they
// return an empty value, 0, -1, false or the caller's default.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <cstdint>
#include <vector>

#include "platform/Exceptions.h"

// Days since 30.12.1899, the fraction being the time of day (as the
// platform's date functions use it).
using TDateTime = double;

using TIntegerArray = std::vector<int32_t>;
using TStringArray = std::vector<QString>;

// Character sets of transfer files and text files.
enum TSiirtoCharSet : uint8_t { csAnsi = 0, csOEM = 1, cs7bit = 2, csUtf = 3 };

SELKAR_DECLARE_EXCEPTION(TQuorUtilsException, Exception)

// ---------------------------------------------------------------------------
// Fixed-width writers. All little-endian.

QByteArray IntToRaw(int32_t Value);
QByteArray CardinalToRaw(uint32_t Value);
QByteArray Int64ToRaw(int64_t Value);
// Values outside -32768..32767 are written as 00 00.
QByteArray SmallIntToRaw(int32_t Value);
QByteArray DoubleToRaw(double Value);
QByteArray SingleToRaw(float Value);
// Word form: 01 00 or 00 00.
QByteArray BoolToRaw(bool Value);
// The byte '1' or '0'.
char BoolToRawChar(bool Value);
// "1" or empty.
QByteArray BoolToRawFlag(bool Value);
// The character '1' or '0'.
QChar BoolToChar(bool Value);

// ---------------------------------------------------------------------------
// Readers of the first bytes. RawToInt, RawToCardinal, RawToDouble and
// RawToSingle raise ERangeError on an empty argument; RawToSmallInt and
// RawToInt64 give 0. Bytes missing from a too short argument read as 0.

int32_t RawToInt(const QByteArray& S);
uint32_t RawToCardinal(const QByteArray& S);
int32_t RawToSmallInt(const QByteArray& S);
int64_t RawToInt64(const QByteArray& S);
double RawToDouble(const QByteArray& S);
float RawToSingle(const QByteArray& S);

// Readers at a 1-based position; a field not wholly inside S is an
// ERangeError.
int32_t RawPosToInt(const QByteArray& S, int Pos);
uint32_t RawPosToCardinal(const QByteArray& S, int Pos);
int32_t RawPosToSmallInt(const QByteArray& S, int Pos);
int64_t RawPosToInt64(const QByteArray& S, int Pos);
double RawPosToDouble(const QByteArray& S, int Pos);

// ---------------------------------------------------------------------------
// Cursor readers: read at Pos (1-based) and move Pos past what was read.
// With too few bytes left they return 0 or empty and leave Pos as it was.

int32_t ReadRawSmallInt(const QByteArray& Data, int& Pos);
int32_t ReadRawInt(const QByteArray& Data, int& Pos);
double ReadRawDouble(const QByteArray& Data, int& Pos);
// A packed date; an invalid date raises EConvertError.
TDateTime ReadRawPvm(const QByteArray& Data, int& Pos);
// The escaped form of WriteRawCompactInt (2 or 6 bytes).
int32_t ReadRawCompactInt(const QByteArray& Data, int& Pos);
// Length-prefixed byte strings: a length beyond the data yields the bytes
// that exist, a negative length the empty byte string.
QByteArray UnpackLen16(const QByteArray& Data, int& Pos);
QByteArray UnpackLen32(const QByteArray& Data, int& Pos);
QString UnpackText16(const QByteArray& Data, int& Pos);
QString UnpackText32(const QByteArray& Data, int& Pos);

// ---------------------------------------------------------------------------
// Variable-width writers.

// More than 32767 bytes is an ERangeError.
QByteArray PackLen16(const QByteArray& S);
QByteArray PackLen32(const QByteArray& S);
// The text by StrToRaw, prefixed; an encoded length above 32767 is an
// ERangeError.
QByteArray PackText16(const QString& S);
QByteArray PackText32(const QString& S);
// Compact integer: 0 empty, 1..255 one byte, 256..32767 two bytes, else four.
QByteArray IntToVarRaw(int32_t Value);
// Length 1, 2 or 4 read back; any other length gives 0.
int32_t VarRawToInt(const QByteArray& S);
// Up to 32766 the 16-bit form; above, FF 7F and the 32-bit form.
QByteArray WriteRawCompactInt(int32_t Value);

// In-place writers; the length of the target does not change. A range not
// wholly inside the target is an ERangeError.
void IntToRawAt(int32_t Value, QByteArray& S, int Pos);
void RawWriteAt(QByteArray& S, int Pos, const QByteArray& Data);
void StrWriteAt(QString& Text, int Index, const QString& Part);

// ---------------------------------------------------------------------------
// Integer arrays and decimal numbers in byte strings.

QByteArray IntArrayToRaw(const TIntegerArray& A);
// Length div 4 elements; a trailing remainder is ignored.
TIntegerArray RawToIntArray(const QByteArray& S);
// The elements as decimals joined by ",".
QString RawIntsToText(const QByteArray& S);

QByteArray IntToRawStr(int32_t Value);
int32_t RawStrToIntDef(const QByteArray& Bytes, int32_t Default);
// Shortest decimal text in the program's number format.
QByteArray FloatToRawStr(double Value);
// Either decimal separator.
double RawStrToFloatDef(const QByteArray& Bytes, double Default);
// 1-based position of Sub (in the system code page) in Bytes, 0 when absent.
int RawPosOf(const QString& Sub, const QByteArray& Bytes);
// Upper-case hexadecimal pairs to bytes; an odd last character is ignored.
QByteArray HexToRaw(const QString& Hex);

// ---------------------------------------------------------------------------
// Packed dates: three bytes of year * 512 + month * 32 + day, big-endian.

// Day 0 packs today's date instead.
QByteArray EncodePvmRaw(uint16_t Day, uint16_t Month, uint16_t Year);
// Fewer than three bytes leave the outputs untouched.
void DecodePvmRaw(const QByteArray& Bytes, int& Day, int& Month, int& Year);
QByteArray TodayPvmRaw();
// A value below 1 gives the empty byte string.
QByteArray DateToPvmRaw(TDateTime Value);
// "d.m.yyyy" packed; empty text gives empty; a day 0 or not a number gives
// today; a part outside 0..65535 is an ERangeError.
QByteArray PvmTextToRaw(const QString& Text);
// "dd.mm.yyyy"; empty for short input or month/day 0; a non-date raises
// EConvertError.
QString PvmRawToText(const QByteArray& Bytes);
// Short input gives 0; an invalid date gives 0 when Safe, else raises
// EConvertError.
TDateTime PvmRawToDate(const QByteArray& Bytes, bool Safe);
// "yyyymmdd" or "yyyy-mm-dd" (any separators), years 1894..2100; else empty.
QByteArray IsoTextToPvmRaw(const QString& Text);
// Day, month and year parts of a dotted date text; non-numbers are 0, a
// missing year is the current year.
void SplitPvmText(const QString& Text, int& Day, int& Month, int& Year);

// ---------------------------------------------------------------------------
// Text encoding.

// 1252 bytes when the text survives the round trip, else UTF-8.
QByteArray StrToRaw(const QString& S);
// UTF-8 when the bytes hold a byte of 80 or above and are well-formed UTF-8,
// else 1252.
QString RawToStr(const QByteArray& S);
// The same for a span of bytes, so that decoders need not copy first.
QString RawToStr(const char* Data, qsizetype Length);
// True when the bytes are well-formed UTF-8 by the receiving rule above.
bool IsWellFormedUtf8(const char* Data, qsizetype Length);
QByteArray StrToRawCharSet(const QString& S, TSiirtoCharSet CharSet);
QString RawToStrCharSet(const QByteArray& S, TSiirtoCharSet CharSet);
// True when the text converts to the system ANSI code page and back unchanged.
bool IsAnsiSafe(const QString& S);
// The text in the system ANSI code page; raises TQuorUtilsException when
// that loses data.
QByteArray StrToAnsiStrict(const QString& S);

// ---------------------------------------------------------------------------
// Text operations.

// S cut to Width characters, then filled up to Width with PadChar, on the
// left when PadLeft (right-aligned), else on the right.
QString PadStr(const QString& S, int Width, QChar PadChar, bool PadLeft);

// ---------------------------------------------------------------------------
// Number, date and time texts.

// 28/29 for February, 30 for April, June, September and November, else 31
// (also for month numbers outside 1..12).
int DaysInMonth(int Year, int Month);
