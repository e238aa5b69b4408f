// Overwriting secrets (passwords, session keys, plain frames) before their
// memory is given back, in a way the compiler may not leave out.
#pragma once

#include <QByteArray>
#include <QString>

// Zeroes the bytes (and the unused capacity) of an array that holds them
// alone; the size stays. A shared array is left as it is: its other holder
// still uses the bytes.
void SecureZero(QByteArray& Bytes);
void SecureZero(QString& Text);
// Zeroes Count bytes from From (clipped to the array), under the same rule.
void SecureZero(QByteArray& Bytes, qsizetype From, qsizetype Count);
// SecureZero, then empty.
void SecureWipe(QByteArray& Bytes);
void SecureWipe(QString& Text);

// Appends More to Bytes; when the array must grow, its bytes move to a new
// allocation and the old one is wiped before it is given back (a plain
// append would leave them in freed memory).
void SecureAppend(QByteArray& Bytes, const QByteArray& More);

// Wipes the array when the scope ends, also by an exception.
class TSecureWipeGuard {
 public:
  explicit TSecureWipeGuard(QByteArray& Bytes) : FBytes(Bytes) {}
  ~TSecureWipeGuard() { SecureWipe(FBytes); }
  TSecureWipeGuard(const TSecureWipeGuard&) = delete;
  TSecureWipeGuard& operator=(const TSecureWipeGuard&) = delete;

 private:
  QByteArray& FBytes;
};
