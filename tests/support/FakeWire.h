// Wire helpers both fake servers use: the session cipher, random bytes, the
// frame CRC, whole writes, a loopback listener and raw reply bodies. Written
// apart from the client's own classes, so a fault there does not hide in both.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace httplib {
struct Response;
}

namespace fakeserver {

// AES-256-CBC with PKCS#7 padding; throws std::runtime_error when it fails.
QByteArray AesCbc(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& in);
QByteArray RandomBytes(int n);
uint32_t Crc(const QByteArray& data);
// False when the peer has gone before everything was written.
bool SendAll(int fd, const QByteArray& data);
// A listening socket on 127.0.0.1 at a free port; throws naming who asked.
int OpenLoopbackListener(const char* who, int& port);
void SetOctetBody(httplib::Response& res, const QByteArray& body);

}  // namespace fakeserver
