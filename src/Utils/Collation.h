// Finnish collation and case-insensitive comparison through 256-entry
// tables built once, and the 1252 <-> OEM 437 byte tables of the csOEM
// character set. Codes above 255 fall back to a comparison of the two
// characters alone.
#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <array>
#include <cstdint>

// Upper-casing table of CompareTextFi and CompareCharFi (codes 0..255).
const std::array<uint16_t, 256>& FiUpper();
// Lower-casing table the sort keys are built from.
const std::array<uint16_t, 256>& FiLower();
// Collation key: capitals share their small letter's key, accents fold onto
// the base letter, and z < å < ä < ö.
const std::array<int32_t, 256>& FiSortKey();
// Bytes 80..FF: 1252 -> OEM 437 and back.
const std::array<uint8_t, 128>& AnsiToOemTable();
const std::array<uint8_t, 128>& OemToAnsiTable();

// All comparisons return < 0, 0 or > 0 (not only -1 and 1).

// Case-insensitive; a shorter text that is a prefix of the other sorts first
// by the length difference.
int32_t CompareTextFi(const QString& S1, const QString& S2);
// Finnish alphabetical order; a hyphen followed by another character is
// skipped (Anna-Liisa = AnnaLiisa).
int32_t CompareSortKeyFi(const QString& S1, const QString& S2);
// CompareSortKeyFi of both texts without hyphens, cut to the shorter one.
int32_t ComparePrefixFi(const QString& S1, const QString& S2);
// Both texts right-aligned by PadChar to the longer length, then
// CompareTextFi.
int32_t ComparePaddedFi(const QString& S1, const QString& S2, QChar PadChar);
// Two characters by the CompareTextFi rule.
int32_t CompareCharFi(QChar C1, QChar C2);
// Case-sensitive by UTF-16 code unit, then by length.
int32_t CompareStrOrdinal(const QString& S1, const QString& S2);

QString LowerStr(const QString& S);
QString UpperStr(const QString& S);

// Bytes 80..FF through the tables above; lower bytes stay.
QByteArray AnsiToOemStr(const QByteArray& S);
QByteArray OemToAnsiStr(const QByteArray& S);
