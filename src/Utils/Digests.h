// Message digests in the form the program stores and sends them (lower-case
// hexadecimal text), HMAC over SHA-256 and SHA-512, and the pseudonymous
// person identifier derived from a Finnish personal identity code.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Every byte as two lower-case hex digits, high half first.
QString BytesToHexLower(const QByteArray& Data);

QString Md5Hex(const QByteArray& Data);
QString Md5HexOfText(const QString& S);  // of the UTF-8 bytes
QString Sha256Hex(const QByteArray& Data);
QString Sha256HexOfText(const QString& S);  // of the UTF-8 bytes

QByteArray HmacSha256(const QByteArray& Key, const QByteArray& Message);  // 32 bytes
QString HmacSha256Hex(const QByteArray& Key, const QByteArray& Message);
QByteArray HmacSha512(const QByteArray& Key, const QByteArray& Message);  // 64 bytes
QString HmacSha512Hex(const QByteArray& Key, const QByteArray& Message);

// MD5 hex of the 11-byte identity code followed by the salt; empty for a
// code of another length or one holding the "XXXX" placeholder.
QString HetuHashId(const QString& Hetu);

// HetuHashId when the code is usable, else the composed key "#Number_A/B"
// with "," turned into "." and blanks into "_".
QString HetuHashOrPersonId(const QString& Hetu, const QString& A, const QString& B,
                           int32_t Number);

// The salt of the hashed identifiers: 9 ASCII letters or digits. Every
// installation whose identifiers must match uses the same value, so it is
// normally left at its default; a site that changes it sets it once at
// start-up. It is a secret of sorts: never write it to a log.
QByteArray HetuHashSalt();
// Raises EArgumentException unless Salt is 9 ASCII letters or digits.
bool IsValidHetuHashSalt(const QByteArray& Salt);
void SetHetuHashSalt(const QByteArray& Salt);
// The built-in default value.
QByteArray DefaultHetuHashSalt();
