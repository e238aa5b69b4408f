// Small wrappers over OpenSSL for code above the platform layer: message
// digests, HMAC, cryptographic random bytes and base64. Callers never see
// OpenSSL types; every call sets up and frees its own contexts, so all of
// these may be called from any thread.
#pragma once

#include <QByteArray>

#include "platform/Exceptions.h"

// Raised when the crypto library itself fails (not for bad input data).
SELKAR_DECLARE_EXCEPTION(ECryptoError, Exception)

enum class TDigestKind { Md5, Sha1, Sha256, Sha512 };

// Digest length in bytes (16, 20, 32, 64).
int CryptoDigestSize(TDigestKind kind);

// Block length in bytes (64, or 128 for SHA-512).
int CryptoBlockSize(TDigestKind kind);

// The raw digest of the bytes.
QByteArray CryptoDigest(TDigestKind kind, const QByteArray& data);

// HMAC (RFC 2104) with the given hash; the raw result. Keys of any length,
// the empty key included.
QByteArray CryptoHmac(TDigestKind kind, const QByteArray& key, const QByteArray& message);

// count bytes from the system's cryptographic random source.
QByteArray CryptoRandomBytes(int count);

// Standard base64 (RFC 4648 alphabet, padded, no line breaks).
QByteArray CryptoBase64Encode(const QByteArray& data);

// Decodes standard base64. Blanks and line breaks are ignored; anything else
// outside the alphabet, bad padding or a length that is not a multiple of
// four gives false and leaves out empty.
bool CryptoBase64Decode(const QByteArray& text, QByteArray& out);
