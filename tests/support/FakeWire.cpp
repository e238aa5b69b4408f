#include "support/FakeWire.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <stdexcept>
#include <string>

namespace fakeserver {

QByteArray AesCbc(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& in) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  QByteArray out(in.size() + 32, '\0');
  int l1 = 0, l2 = 0;
  const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  const auto* i = reinterpret_cast<const unsigned char*>(in.constData());
  const bool ok = EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) == 1 &&
                  EVP_CipherUpdate(ctx, o, &l1, i, static_cast<int>(in.size())) == 1 &&
                  EVP_CipherFinal_ex(ctx, o + l1, &l2) == 1;
  EVP_CIPHER_CTX_free(ctx);
  if (!ok) throw std::runtime_error("fake server: AES failed");
  out.resize(l1 + l2);
  return out;
}

QByteArray RandomBytes(int n) {
  QByteArray out(n, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), n);
  return out;
}

uint32_t Crc(const QByteArray& data) {
  return static_cast<uint32_t>(
      crc32(0L, reinterpret_cast<const Bytef*>(data.constData()), static_cast<uInt>(data.size())));
}

bool SendAll(int fd, const QByteArray& data) {
  const char* p = data.constData();
  qsizetype len = data.size();
  while (len > 0) {
    const ssize_t n = ::send(fd, p, static_cast<size_t>(len), MSG_NOSIGNAL);
    if (n <= 0) return false;
    p += n;
    len -= n;
  }
  return true;
}

int OpenLoopbackListener(const char* who, int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error(std::string(who) + ": socket failed");
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
    ::close(fd);
    throw std::runtime_error(std::string(who) + ": bind/listen failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

void SetOctetBody(httplib::Response& res, const QByteArray& body) {
  res.set_content(std::string(body.constData(), static_cast<size_t>(body.size())), "application/octet-stream");
}

}  // namespace fakeserver
