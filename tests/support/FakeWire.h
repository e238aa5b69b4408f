// Wire helpers both fake servers use: the session cipher, random bytes, the
// frame CRC, whole writes, a loopback listener and raw reply bodies. Written
// apart from the client's own classes, so a fault there does not hide in both.
#pragma once

#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace httplib {
struct Response;
}

namespace fakeserver {

// AES-256-CBC with PKCS#7 padding; throws std::runtime_error when it fails.
QByteArray AesCbc(bool encrypt, const QByteArray& key, const QByteArray& iv, const QByteArray& in);
// The same fed in pieces: a large reply is sealed as it goes out instead of
// in a copy of its own.
class TAesCbcStream {
 public:
  TAesCbcStream(bool encrypt, const QByteArray& key, const QByteArray& iv);
  ~TAesCbcStream();
  TAesCbcStream(const TAesCbcStream&) = delete;
  TAesCbcStream& operator=(const TAesCbcStream&) = delete;
  // Append what the cipher gives for In (Update) and the padded end (Final).
  void Update(const char* in, qsizetype n, QByteArray& out);
  void Final(QByteArray& out);

 private:
  void* FCtx = nullptr;  // EVP_CIPHER_CTX
};
QByteArray RandomBytes(int n);
uint32_t Crc(const QByteArray& data);
// The CRC of bytes that follow those Crc gave the running value for.
uint32_t CrcMore(uint32_t crc, const QByteArray& data);
// False when the peer has gone before everything was written.
bool SendAll(int fd, const QByteArray& data);
bool SendAll(int fd, const char* data, qsizetype len);
// Writes the bytes of Parts, one after the other, as they are or (with a
// key) as one cipher block: int32 length of IV and cipher text, a fresh IV,
// the parts sealed with PKCS#7 padding. They are sealed and written piece
// by piece, so that the peer reads the first pieces while the last are
// being sealed, and no part is copied whole. Only the first Limit bytes go
// out when Limit is not negative. False when the peer has gone.
bool SendSealed(int fd, const std::vector<const QByteArray*>& parts, const QByteArray* key, qsizetype limit = -1);
// How many bytes SendSealed writes for that many plain bytes.
qsizetype SealedSize(qsizetype plainSize, bool sealed);
// A listening socket on 127.0.0.1 at a free port; throws naming who asked.
int OpenLoopbackListener(const char* who, int& port);
void SetOctetBody(httplib::Response& res, const QByteArray& body);
// Little-endian field encoders, hand-written apart from the client's.
QByteArray Le16(int v);
QByteArray Le32(uint32_t v);
QByteArray I32(int32_t v);
QByteArray F64(double v);

// One client of a fake TCP server: its socket, serving thread and the
// session cipher's state in both directions.
struct TFakeWireConnection {
  int Id = 0;
  int Fd = -1;
  std::thread Thread;
  std::mutex WriteMutex;
  // Guards Fd against the serving thread closing it while another thread
  // shuts it down (a closed number may already belong to someone else).
  std::mutex FdMutex;
  std::atomic<bool> Closed{false};
  QByteArray SessionKey;
  bool InEncrypted = false;
  std::atomic<bool> OutEncrypted{false};
  uint32_t OutCounter = 0;
  QByteArray CipherBuffer;
  QByteArray PlainBuffer;

  void Shutdown();
};

// Accepts connections on ListenFd until Stopping, each socket without
// Nagle's delay, and hands it to OnAccept.
void AcceptConnections(int listenFd, const std::atomic<bool>& stopping, const std::function<void(int fd)>& onAccept);

// Reads the connection's frames until it closes or Stopping: the cipher
// blocks once InEncrypted is set, then the frames (marker, int32 length,
// counter, CRC, body) whose marker is one of Markers, each whole frame to
// Handle. A protocol error ends the connection, as a real server would; the
// socket is closed at the end.
void ServeFrames(TFakeWireConnection& c, const std::atomic<bool>& stopping, const char* markers,
                 const std::function<void(const QByteArray& frame)>& handle);

}  // namespace fakeserver
