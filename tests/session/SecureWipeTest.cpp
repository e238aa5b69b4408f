// Wiping secrets: the bytes are overwritten where they lie, and an array
// that shares its bytes with another holder leaves them to that holder.
#include "session/SecureWipe.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Utils/utils.h"
#include "session/ServerRequestClasses.h"

namespace {

bool AllZero(const char* Data, qsizetype Size) {
  for (qsizetype i = 0; i < Size; ++i)
    if (Data[i] != 0) return false;
  return true;
}

TEST(SecureWipeTest, ZeroesTheBytesAndTheUnusedCapacity) {
  QByteArray secret("salasana123");
  secret.reserve(64);
  secret.truncate(4);  // "sala" and a stale "sana123" past the end
  SecureZero(secret);
  EXPECT_EQ(secret.size(), 4);
  EXPECT_TRUE(AllZero(secret.constData(), 11));

  QString text = QString::fromUtf8("salasana");
  SecureZero(text);
  EXPECT_EQ(text.size(), 8);
  EXPECT_TRUE(AllZero(reinterpret_cast<const char*>(text.constData()), text.size() * 2));
}

TEST(SecureWipeTest, ASharedArrayKeepsItsOtherHoldersBytes) {
  QByteArray kept("salasana");
  QByteArray copy = kept;
  SecureWipe(copy);
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ(kept, QByteArray("salasana"));

  // Raw data belongs to whoever gave it.
  static const char raw[] = "vieras";
  QByteArray view = QByteArray::fromRawData(raw, 6);
  SecureWipe(view);
  EXPECT_EQ(QByteArray(raw), QByteArray("vieras"));
}

TEST(SecureWipeTest, ARangeIsClippedToTheArray) {
  struct Case {
    qsizetype From, Count;
    QByteArray Expected;
  };
  const Case cases[] = {
      {0, 3, QByteArray("\0\0\0def", 6)},
      {4, 100, QByteArray("abcd\0\0", 6)},
      {6, 2, QByteArray("abcdef")},
      {-1, 2, QByteArray("abcdef")},
      {2, 0, QByteArray("abcdef")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.From);
    QByteArray b("abcdef");
    SecureZero(b, c.From, c.Count);
    EXPECT_EQ(b, c.Expected);
  }
}

TEST(SecureWipeTest, TheGuardWipesAlsoOnAnException) {
  QByteArray secret("salasana");
  try {
    const TSecureWipeGuard wipe(secret);
    throw std::runtime_error("request failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(secret.isEmpty());
}

TEST(SecureWipeTest, ParameterListsBuildTheSameBytesAndWipeTheirValues) {
  TServerParamHandler p;
  p.SetResponseCode(0);
  p.SetResponseInfo(QStringLiteral("tieto"));
  p.AddText(QStringLiteral("salasana"));
  p.AddInt(7);
  const QByteArray built = p.BuildQuery();
  QByteArray expected = IntToRaw(0) + PackLen32(QByteArray("tieto")) + IntToRaw(2);
  expected += IntToRaw(TServerParamHandler::ptText) + PackLen32(QByteArray("salasana"));
  expected += IntToRaw(TServerParamHandler::ptInt) + PackLen32(IntToRaw(7));
  EXPECT_EQ(built, expected);
  p.Wipe();
  EXPECT_EQ(p.Count(), 0);
}

}  // namespace
