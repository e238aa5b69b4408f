/*
 * Builds and reads the byte stream of a fake TCP server. On the way out, SendSealed feeds its
 * parts through TAesCbcStream in pieces and hands the bytes to SendAll. On the way in, ServeFrames
 * gathers what recv gives in the connection's buffers, decrypts whole blocks with AesCbc and
 * passes complete frames to the handler. Shutdown may come from another thread, but the closing is
 * left to ServeFrames.
 */
#include "support/FakeWire.h"

#include <QtEndian>

#include <arpa/inet.h>
#include <netinet/tcp.h>
#include <poll.h>
#include "support/HttplibAsetukset.h"
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace fakeserver {

// The key must hold 32 bytes and the IV 16: OpenSSL reads that many through the bare pointers and
// checks no length.
TAesCbcStream::TAesCbcStream(bool encrypt, const QByteArray& key, const QByteArray& iv) {
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  FCtx = ctx;
  if (ctx == nullptr ||
      EVP_CipherInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                        reinterpret_cast<const unsigned char*>(iv.constData()), encrypt ? 1 : 0) != 1) {
    // The destructor does not run for a constructor that throws.
    EVP_CIPHER_CTX_free(ctx);
    throw std::runtime_error("fake server: AES failed");
  }
}

TAesCbcStream::~TAesCbcStream() { EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(FCtx)); }

void TAesCbcStream::Update(const char* in, qsizetype n, QByteArray& out) {
  const qsizetype at = out.size();
  // A block held from an earlier call may come out too, hence 16 bytes more than n. Feeding 20
  // bytes to a fresh encrypting stream gives 16 and holds back 4.
  out.resize(at + n + 16);
  int len = 0;
  if (EVP_CipherUpdate(static_cast<EVP_CIPHER_CTX*>(FCtx), reinterpret_cast<unsigned char*>(out.data() + at), &len,
                       reinterpret_cast<const unsigned char*>(in), static_cast<int>(n)) != 1)
    throw std::runtime_error("fake server: AES failed");
  out.resize(at + len);
}

// Ends the stream, so no Update may follow. With 4 bytes held, encrypting pads them to one block
// of 16; decrypting throws when the padding is wrong.
void TAesCbcStream::Final(QByteArray& out) {
  const qsizetype at = out.size();
  out.resize(at + 32);
  int len = 0;
  if (EVP_CipherFinal_ex(static_cast<EVP_CIPHER_CTX*>(FCtx), reinterpret_cast<unsigned char*>(out.data() + at),
                         &len) != 1)
    throw std::runtime_error("fake server: AES failed");
  out.resize(at + len);
}

QByteArray AesCbc(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& in) {
  TAesCbcStream cipher(encrypt, key, iv);
  QByteArray out;
  out.reserve(in.size() + 32);
  cipher.Update(in.constData(), in.size(), out);
  cipher.Final(out);
  return out;
}

QByteArray RandomBytes(int n) {
  QByteArray out(n, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), n);
  return out;
}

uint32_t Crc(const QByteArray& data) { return CrcMore(0, data); }

// The CRC can be continued: CrcMore(Crc(a), b) equals the Crc of a and b joined, and 0 starts a
// new one.
uint32_t CrcMore(uint32_t crc, const QByteArray& data) {
  return static_cast<uint32_t>(
      crc32_z(crc, reinterpret_cast<const Bytef*>(data.constData()), static_cast<z_size_t>(data.size())));
}

bool SendAll(int fd, const QByteArray& data) { return SendAll(fd, data.constData(), data.size()); }

bool SendAll(int fd, const char* p, qsizetype len) {
  while (len > 0) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a vanished peer an
    // error here instead of a SIGPIPE that could end the process.
    const ssize_t n = ::send(fd, p, static_cast<size_t>(len), MSG_NOSIGNAL);
    if (n <= 0) return false;
    p += n;
    len -= n;
  }
  return true;
}

// For example, 100 plain bytes give 4 + 16 + 7 * 16 = 132 when sealed, and 16 give 52, as a full
// last block is followed by one of padding.
qsizetype SealedSize(qsizetype plainSize, bool sealed) {
  // The padding always adds 1 to 16 bytes.
  return sealed ? 4 + 16 + (plainSize / 16 + 1) * 16 : plainSize;
}

bool SendSealed(int fd, const std::vector<const QByteArray*>& parts, const QByteArray* key, qsizetype limit) {
  constexpr qsizetype kPiece = 64 * 1024;
  qsizetype plainSize = 0;
  for (const QByteArray* p : parts) plainSize += p->size();
  const qsizetype wireSize = SealedSize(plainSize, key != nullptr);
  if (limit < 0 || limit > wireSize) limit = wireSize;
  qsizetype sent = 0;
  bool ok = true;
  QByteArray out;
  out.reserve(kPiece + 64);
  // Sends no more than limit still allows and drops the rest of the buffer.
  const auto flush = [&] {
    const qsizetype n = std::min(out.size(), limit - sent);
    if (ok && n > 0) ok = SendAll(fd, out.constData(), n);
    sent += n;
    out.resize(0);
  };
  std::unique_ptr<TAesCbcStream> seal;
  if (key != nullptr) {
    const QByteArray iv = RandomBytes(16);
    seal = std::make_unique<TAesCbcStream>(true, *key, iv);
    // The length leaves out its own 4 bytes and tells the full size even when limit cuts the block
    // short: 100 plain bytes give 128.
    out += I32(static_cast<int32_t>(wireSize - 4));
    out += iv;
  }
  for (const QByteArray* p : parts)
    for (qsizetype at = 0; at < p->size() && ok && sent < limit; at += kPiece) {
      const qsizetype n = std::min(kPiece, p->size() - at);
      if (seal)
        seal->Update(p->constData() + at, n, out);
      else
        out.append(p->constData() + at, n);
      if (out.size() >= kPiece) flush();
    }
  if (seal && ok && sent < limit) seal->Final(out);
  flush();
  return ok;
}

int OpenLoopbackListener(const char* who, int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error(std::string(who) + ": socket failed");
  const int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the kernel choose a free one, which getsockname reads back below.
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

QByteArray Le16(int v) {
  QByteArray b(2, '\0');
  b[0] = static_cast<char>(v & 0xff);
  b[1] = static_cast<char>((v >> 8) & 0xff);
  return b;
}

QByteArray Le32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xff);
  return b;
}

QByteArray I32(int32_t v) { return Le32(static_cast<uint32_t>(v)); }

QByteArray F64(double v) {
  QByteArray b(8, '\0');
  std::memcpy(b.data(), &v, 8);
  return b;
}

void TFakeWireConnection::Shutdown() {
  std::lock_guard<std::mutex> hold(FdMutex);
  // Shutting down wakes the serving thread from poll, while the descriptor number stays taken
  // until ServeFrames closes it. The exchange lets just the first call through.
  if (!Closed.exchange(true) && Fd >= 0) ::shutdown(Fd, SHUT_RDWR);
}

void AcceptConnections(int listenFd, const std::atomic<bool>& stopping, const std::function<void(int fd)>& onAccept) {
  while (!stopping) {
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listenFd, nullptr, nullptr);
    if (fd < 0) continue;
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    onAccept(fd);
  }
}

namespace {

int32_t FakeWireInt32At(const QByteArray& data, qsizetype offset) {
  int32_t v = 0;
  std::memcpy(&v, data.constData() + offset, 4);
  return qFromLittleEndian(v);
}

}  // namespace

void ServeFrames(TFakeWireConnection& c, const std::atomic<bool>& stopping, const char* markers,
                 const std::function<void(const QByteArray& frame)>& handle) {
  char buf[65536];
  while (!stopping && !c.Closed) {
    pollfd p{c.Fd, POLLIN, 0};
    const int r = ::poll(&p, 1, 50);
    if (r < 0) break;
    if (r == 0) continue;
    const ssize_t n = ::recv(c.Fd, buf, sizeof buf, 0);
    if (n <= 0) break;
    try {
      if (c.InEncrypted) {
        c.CipherBuffer.append(buf, n);
        while (c.CipherBuffer.size() >= 4) {
          const int32_t len = FakeWireInt32At(c.CipherBuffer, 0);
          // The length covers the 16-byte IV and at least one cipher block, so 32 is the least;
          // 128 passes as 16 + 7 * 16.
          if (len < 32 || (len - 16) % 16 != 0) throw std::runtime_error("bad cipher block");
          if (c.CipherBuffer.size() < 4 + len) break;
          const QByteArray iv = c.CipherBuffer.mid(4, 16);
          const QByteArray ct = c.CipherBuffer.mid(20, len - 16);
          c.CipherBuffer.remove(0, 4 + len);
          c.PlainBuffer.append(AesCbc(false, c.SessionKey, iv, ct));
        }
      } else {
        c.PlainBuffer.append(buf, n);
      }
      // Marker, length, counter and CRC make 13 bytes. The length counts what follows it, so a
      // frame with an empty body has length 8 and takes 5 + 8 bytes.
      while (c.PlainBuffer.size() >= 13) {
        const char marker = c.PlainBuffer[0];
        const int32_t len = FakeWireInt32At(c.PlainBuffer, 1);
        // strchr also finds the terminating zero of markers, so a zero marker needs its own test.
        if (marker == 0 || std::strchr(markers, marker) == nullptr || len < 8) throw std::runtime_error("bad frame");
        if (c.PlainBuffer.size() < 5 + len) break;
        const QByteArray frame = c.PlainBuffer.left(5 + len);
        c.PlainBuffer.remove(0, 5 + len);
        handle(frame);
      }
    } catch (const std::exception&) {
      break;
    }
  }
  // Must come before WriteMutex is taken: a writer blocked in send while holding it might
  // otherwise never let go.
  c.Shutdown();
  std::lock_guard<std::mutex> hold(c.WriteMutex);
  std::lock_guard<std::mutex> holdFd(c.FdMutex);
  if (c.Fd >= 0) {
    ::close(c.Fd);
    c.Fd = -1;
  }
}

}  // namespace fakeserver
