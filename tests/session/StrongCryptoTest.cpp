#include "session/StrongCrypto.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <string>
#include <vector>

#include "Utils/MyCRC.h"
#include "platform/Crypto.h"
#include "Utils/utils.h"
#include "session/ConnectionFrames.h"
#include "session/SecureWipe.h"
#include "support/TestSupport.h"

namespace {

TEST(MyCRC, StandardCheckValueAndRunningForm) {
  EXPECT_EQ(CrcLaske("123456789"), 0xCBF43926u);
  EXPECT_EQ(CrcLaske(QByteArray()), 0u);
  uint32_t running = 0xFFFFFFFFu;
  CrcLisaa(running, "1234");
  CrcLisaa(running, "56789");
  EXPECT_EQ(~running, 0xCBF43926u);
}

struct KryptaajaPair {
  TKryptaaja Sender;
  TKryptaaja Receiver;
  KryptaajaPair() {
    Sender.SetCryptoMode(cmOpenssl);
    Receiver.SetCryptoMode(cmOpenssl);
    Receiver.SetSymmetricKey(Sender.GetSymmetricKey(true));
  }
};

TEST(Kryptaaja, BlockSizesFollowThePaddedFrame) {
  KryptaajaPair p;
  EXPECT_EQ(p.Sender.GetSymmetricKey(false).size(), 32);
  for (auto [plain, block] : {std::pair{13, 36}, {20, 52}, {32, 68}}) {
    SCOPED_TRACE(plain);
    const QByteArray b = p.Sender.Encrypt(QByteArray(plain, 'a'));
    EXPECT_EQ(b.size(), block);
    EXPECT_EQ(RawToInt(b), block - 4);
  }
  // A fresh IV per block.
  EXPECT_NE(p.Sender.Encrypt("same"), p.Sender.Encrypt("same"));
}

TEST(Kryptaaja, DecryptsWholeBlocksHowEverTheBytesArrive) {
  KryptaajaPair p;
  const QByteArray a = p.Sender.Encrypt("first frame");
  const QByteArray b = p.Sender.Encrypt(QByteArray(100, 'b'));
  EXPECT_TRUE(p.Receiver.Decrypt(a + b));
  EXPECT_EQ(p.Receiver.AvattuData(), QByteArray("first frame") + QByteArray(100, 'b'));
  EXPECT_FALSE(p.Receiver.Decrypt(QByteArray()));

  EXPECT_FALSE(p.Receiver.Decrypt(b.left(3)));
  EXPECT_FALSE(p.Receiver.Decrypt(b.mid(3, 40)));
  EXPECT_TRUE(p.Receiver.Decrypt(b.mid(43)));
  EXPECT_EQ(p.Receiver.AvattuData(), QByteArray(100, 'b'));
  EXPECT_TRUE(p.Receiver.AvattuData().isEmpty());
}

// Frames come out whole and in order however the bytes arrive, plain or
// through the cipher: a frame that fills the buffer alone, two in one read,
// one split over reads with the next one's start behind it; nothing of a
// taken frame stays in the buffer.
TEST(Kryptaaja, FramesComeOutWholeHowEverTheyArrive) {
  const QByteArray a = BuildConnectionFrame('#', 1, QByteArray("R") + QByteArray(70000, 'a'));
  const QByteArray b = BuildConnectionFrame('#', 2, "Rsecond");
  const QByteArray c = BuildConnectionFrame('#', 3, QByteArray("M") + QByteArray(300, 'c'));
  const struct {
    const char* Nimi;
    std::vector<QByteArray> Luvut;
  } tapaukset[] = {
      {"one frame alone", {a}},
      {"two in one read", {a + b}},
      {"split over reads", {a.left(10), a.mid(10, 40000), a.mid(40010) + b + c.left(7), c.mid(7)}},
      {"small first, large after", {b, a, c}},
  };
  for (bool salattu : {false, true}) {
    for (const auto& t : tapaukset) {
      SCOPED_TRACE(std::string(t.Nimi) + (salattu ? " encrypted" : " plain"));
      KryptaajaPair p;
      p.Receiver.OpenReady = salattu;
      QByteArray puskuri;
      QByteArray kaikki;
      for (const QByteArray& l : t.Luvut) kaikki += l;
      std::vector<QByteArray> saadut;
      for (const QByteArray& l : t.Luvut)
        EXPECT_TRUE(ReceiveConnectionFrames(p.Receiver, puskuri, salattu ? p.Sender.Encrypt(l) : l, 1 << 24,
                                            [&](const QByteArray& Body) { saadut.push_back(Body); }));
      // The frames sent, in the order they were sent.
      std::vector<std::pair<qsizetype, QByteArray>> lahetetyt;
      for (const QByteArray& f : {a, b, c})
        if (const qsizetype i = kaikki.indexOf(f); i >= 0) lahetetyt.emplace_back(i, f.mid(13));
      std::sort(lahetetyt.begin(), lahetetyt.end());
      std::vector<QByteArray> odotetut;
      for (const auto& l : lahetetyt) odotetut.push_back(l.second);
      EXPECT_EQ(saadut, odotetut);
      EXPECT_TRUE(puskuri.isEmpty());
    }
  }
}

// A long block is opened while its bytes come, however they are cut (its
// head too), and only whole blocks come out: nothing of a block before its
// last byte, then the block and whatever whole block came with it. A frame
// sealed that way reaches its handler whole, and the handler may keep it.
TEST(Kryptaaja, ALongBlockOpensAsItsBytesComeAndOnlyWholeBlocksComeOut) {
  QByteArray pitka(300000, Qt::Uninitialized);
  for (qsizetype i = 0; i < pitka.size(); ++i) pitka[i] = static_cast<char>(i % 253);
  KryptaajaPair p;
  const QByteArray a = p.Sender.Encrypt(pitka);
  const QByteArray b = p.Sender.Encrypt("small one");
  for (qsizetype kohta : {1, 3, 4, 5, 19, 20, 21, 36, 7000}) {
    SCOPED_TRACE(kohta);
    std::vector<QByteArray> palat{a.left(kohta)};
    for (qsizetype at = kohta; at < a.size(); at += 65536) palat.push_back(a.mid(at, 65536));
    palat.back() += b;
    for (size_t i = 0; i + 1 < palat.size(); ++i) {
      EXPECT_FALSE(p.Receiver.Decrypt(palat[i]));
      EXPECT_TRUE(p.Receiver.AvattuData().isEmpty());
    }
    EXPECT_TRUE(p.Receiver.Decrypt(palat.back()));
    EXPECT_EQ(p.Receiver.AvattuData(), pitka + "small one");
  }

  const QByteArray kehys = BuildConnectionFrame('#', 7, QByteArray("R") + pitka);
  const QByteArray sinetoity = p.Sender.Encrypt(kehys);
  p.Receiver.OpenReady = true;
  QByteArray puskuri;
  QByteArray saatu;
  for (qsizetype at = 0; at < sinetoity.size(); at += 4099)
    ASSERT_TRUE(ReceiveConnectionFrames(p.Receiver, puskuri, sinetoity.mid(at, 4099), 1 << 24,
                                        [&](QByteArray& Body) { saatu = std::move(Body); }));
  EXPECT_EQ(saatu, QByteArray("R") + pitka);
  EXPECT_TRUE(puskuri.isEmpty());
}

// A block that fails at its end (here a wrong key) leaves nothing half
// read behind: after a fresh start the next block opens.
TEST(Kryptaaja, AFailedBlockLeavesAFreshStart) {
  // Key and IV fixed, as in AWrongKeyNeverYieldsThePlaintext, where this
  // wrong key fails the padding check.
  const QByteArray iv(16, 'i');
  const QByteArray salattu = CryptoAes256CbcEncrypt(QByteArray(32, 'a'), iv, QByteArray(40, 'z'));
  const QByteArray lohko = IntToRaw(static_cast<int32_t>(16 + salattu.size())) + iv + salattu;
  TKryptaaja r;
  r.SetCryptoMode(cmOpenssl);
  r.SetSymmetricKey(QByteArray(32, 'k'));
  EXPECT_FALSE(r.Decrypt(lohko.left(30)));
  EXPECT_THROW(r.Decrypt(lohko.mid(30)), ECryptoError);
  r.SetSymmetricKey(QByteArray(32, 'a'));
  r.InitAvaaja();
  EXPECT_FALSE(r.Decrypt(lohko.left(30)));
  EXPECT_TRUE(r.Decrypt(lohko.mid(30)));
  EXPECT_EQ(r.AvattuData(), QByteArray(40, 'z'));
}

// Whether the bytes lie anywhere in the system allocator's heap, where the
// main thread's allocations (live or freed) are. It allocates nothing
// itself, so that freed memory is looked at as it was left.
bool InTheHeap(const char* Needle, size_t Size) {
  const int fd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  static char buffer[8192];
  size_t held = 0;
  bool found = false;
  for (;;) {
    const ssize_t n = ::read(fd, buffer + held, sizeof buffer - 1 - held);
    if (n <= 0) break;
    held += static_cast<size_t>(n);
    buffer[held] = '\0';
    char* line = buffer;
    for (char* end; (end = std::strchr(line, '\n')) != nullptr; line = end + 1) {
      *end = '\0';
      unsigned long from = 0, to = 0;
      if (std::strstr(line, "[heap]") && std::sscanf(line, "%lx-%lx", &from, &to) == 2 && to > from)
        found = found || memmem(reinterpret_cast<const void*>(from), to - from, Needle, Size) != nullptr;
    }
    held = static_cast<size_t>(buffer + held - line);
    std::memmove(buffer, line, held);
  }
  ::close(fd);
  return found;
}

// Decrypted bytes handed over and wiped by whoever took them leave nothing
// behind: not in the cipher's state (its last block), not in a buffer of
// opened blocks or of received frames that grew and moved. Four markers:
// the middle and the end of each of two pieces, made at run time so that
// only the data holds them.
TEST(Kryptaaja, NothingDecryptedStaysBehindOnceWiped) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps its memory outside the heap searched here";
#endif
  char markers[4][8];
  {
    QByteArray random = CryptoRandomBytes(sizeof markers);
    std::memcpy(markers, random.constData(), sizeof markers);
    SecureWipe(random);
  }
  // Sizes 8 past whole blocks: the last block holds the end marker and
  // padding.
  auto piece = [&](qsizetype Size, int First) {
    QByteArray p(Size, 'x');
    std::memcpy(p.data() + Size / 2, markers[First], 8);
    std::memcpy(p.data() + Size - 8, markers[First + 1], 8);
    return p;
  };
  enum class TPath { Cipher, Frames };
  for (const TPath path : {TPath::Cipher, TPath::Frames}) {
    SCOPED_TRACE(path == TPath::Cipher ? "blocks opened together" : "a frame in two blocks");
    KryptaajaPair p;
    QByteArray sent;
    QByteArray opened;
    if (path == TPath::Cipher) {
      QByteArray a = piece(3000, 0), b = piece(5000, 2);
      sent = p.Sender.Encrypt(a) + p.Sender.Encrypt(b);
      SecureWipe(a);
      SecureWipe(b);
      ASSERT_TRUE(p.Receiver.Decrypt(sent));
      opened = p.Receiver.AvattuData();
    } else {
      // The frame's first block waits in the receive buffer for the rest.
      // The second block ends 8 bytes past whole blocks, as above.
      QByteArray body = piece(6003, 0);
      std::memcpy(body.data() + 5000, markers[2], 8);
      std::memcpy(body.data() + 1000, markers[3], 8);
      QByteArray frame = BuildConnectionFrame('#', 1, body);
      SecureWipe(body);
      const qsizetype cut = 3000;
      QByteArray first = p.Sender.Encrypt(QByteArray::fromRawData(frame.constData(), cut));
      QByteArray second = p.Sender.Encrypt(QByteArray::fromRawData(frame.constData() + cut, frame.size() - cut));
      SecureWipe(frame);
      QByteArray buffer;
      p.Receiver.OpenReady = true;
      auto take = [&](QByteArray& Body) { opened = std::move(Body); };
      ASSERT_TRUE(ReceiveConnectionFrames(p.Receiver, buffer, first, 1 << 20, take));
      ASSERT_TRUE(opened.isEmpty());
      ASSERT_TRUE(ReceiveConnectionFrames(p.Receiver, buffer, second, 1 << 20, take));
      EXPECT_TRUE(buffer.isEmpty());
    }
    const qsizetype size = path == TPath::Cipher ? 8000 : 6003;
    ASSERT_EQ(opened.size(), size);
    for (const char* m : markers) {
      EXPECT_TRUE(memmem(opened.constData(), static_cast<size_t>(opened.size()), m, 8));
      EXPECT_TRUE(InTheHeap(m, 8)) << "the search sees the heap";
    }
    SecureWipe(opened);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(InTheHeap(markers[i], 8)) << "marker " << i << " stayed behind";
  }
}

TEST(Kryptaaja, BadInputRaises) {
  TKryptaaja none;
  try {
    none.Encrypt("x");
    FAIL();
  } catch (const ECryptoException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Unknown encryption mode"));
  }
  try {
    none.Decrypt("x");
    FAIL();
  } catch (const ECryptoException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Unknown decryption mode"));
  }
  EXPECT_TRUE(none.GetSymmetricKey(true).isEmpty());

  // Impossible block lengths fail at once instead of waiting for data.
  for (int32_t n : {-1, 0, 16, 33, 0x7FFFFFF0}) {
    SCOPED_TRACE(n);
    TKryptaaja r;
    r.SetCryptoMode(cmOpenssl);
    r.SetSymmetricKey(QByteArray(32, 'k'));
    EXPECT_THROW(r.Decrypt(IntToRaw(n) + QByteArray(16, 'x')), ECryptoException);
  }
}

// A block sealed under one key and opened with others. Keys and IV are
// fixed: a random wrong key passes the padding check now and then, and the
// test must say the same every run.
TEST(Kryptaaja, AWrongKeyNeverYieldsThePlaintext) {
  const QByteArray plain(40, 'z');
  const QByteArray iv(16, 'i');
  const QByteArray cipher = CryptoAes256CbcEncrypt(QByteArray(32, 'a'), iv, plain);
  const QByteArray block = IntToRaw(static_cast<int32_t>(16 + cipher.size())) + iv + cipher;
  auto open = [&block](const QByteArray& key) {
    TKryptaaja r;
    r.SetCryptoMode(cmOpenssl);
    r.SetSymmetricKey(key);
    EXPECT_TRUE(r.Decrypt(block));
    return r.AvattuData();
  };
  EXPECT_EQ(open(QByteArray(32, 'a')), plain);
  // This wrong key fails the padding check.
  EXPECT_THROW(open(QByteArray(32, 'k')), ECryptoError);
  // Whichever way the check goes for a wrong key, the plaintext never comes.
  int refused = 0;
  for (int i = 0; i < 64; ++i) {
    SCOPED_TRACE(i);
    QByteArray key(32, 'a');
    key[i % 32] = static_cast<char>('b' + i / 32);
    try {
      EXPECT_NE(open(key), plain);
    } catch (const ECryptoError&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 48);
}

TEST(CryptoUtils, ModeNamesAndRsaRoundTrip) {
  EXPECT_EQ(TCryptoUtils::CryptoModesToString({cmNone, cmOpenssl}), QStringLiteral("OPENSSL,NONE"));
  EXPECT_EQ(TCryptoUtils::CryptoModesToString({}), QString());
  const TCryptoModes parsed = TCryptoUtils::StringToCryptoModes("OPENSSL, NONE");
  EXPECT_TRUE(parsed.Contains(cmOpenssl));
  EXPECT_FALSE(parsed.Contains(cmNone));

  TRSAKeyManager keys;
  EXPECT_EQ(keys.Negotiate({cmNone, cmOpenssl}), cmNone);
  keys.GenerateKeys({cmOpenssl});
  EXPECT_TRUE(keys.GetPublicKey(cmOpenssl).startsWith("-----BEGIN RSA PUBLIC KEY-----"));
  EXPECT_TRUE(keys.GetPrivateKey(cmOpenssl).startsWith("-----BEGIN RSA PRIVATE KEY-----"));
  EXPECT_TRUE(keys.GetPublicKey(cmNone).isEmpty());
  EXPECT_EQ(keys.Negotiate({cmNone, cmOpenssl}), cmOpenssl);
  EXPECT_EQ(keys.Negotiate({cmNone}), cmNone);
  const auto status = keys.GetStatus();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->dump(), R"([{"name":"NONE","count":1},{"name":"OPENSSL","count":1}])");

  const QByteArray secret(32, 's');
  const QByteArray enc = TCryptoUtils::PublicKeyEncrypt(keys.GetPublicKey(cmOpenssl), secret, cmOpenssl);
  EXPECT_EQ(enc.size(), 256);
  EXPECT_EQ(TCryptoUtils::PrivateKeyDecrypt(keys.GetPrivateKey(cmOpenssl), enc, cmOpenssl), secret);
  EXPECT_TRUE(TCryptoUtils::PublicKeyEncrypt(keys.GetPublicKey(cmOpenssl), secret, cmNone).isEmpty());
}

}  // namespace
