/*
 * Compares the MD5, SHA-256 and HMAC helpers with known digests, then checks the identifiers made
 * from a person's code and a salt. HetuHashId gives a salted MD5, or empty text for an unusable
 * code, in which case HetuHashOrPersonId composes a key from two names and a number. The salt is
 * shared by the whole process, so the tests that change it run in a fixture that restores the
 * default.
 */
#include "Utils/Digests.h"

#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

struct TextCase {
  QString Text;
  const char* Hex;
};

TEST(Digests, Md5OfTextMatchesRfc1321Vectors) {
  const TextCase cases[] = {
      {QString(), "d41d8cd98f00b204e9800998ecf8427e"},
      {QStringLiteral("a"), "0cc175b9c0f1b6a831c399e269772661"},
      {QStringLiteral("abc"), "900150983cd24fb0d6963f7d28e17f72"},
      {QStringLiteral("message digest"), "f96b697d7cb7938d525a2f31aaf161d0"},
      {QStringLiteral("abcdefghijklmnopqrstuvwxyz"), "c3fcd3d76192e4007dfb496cca67e13b"},
      {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {QStringLiteral("1234567890").repeated(8), "57edf4a22be3c955ac49da2e2107b67a"},
      // Non-ASCII text is hashed as UTF-8, not as 1252.
      {QStringLiteral(u"äö€"), "ab2ffe50ae8e1625383e816b15497675"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    EXPECT_EQ(Md5HexOfText(c.Text), QLatin1String(c.Hex));
  }
  // The byte version hashes its input as it is; for ASCII text such as "abc" it must agree with
  // the text version.
  EXPECT_EQ(Md5Hex(QByteArray("abc")), QLatin1String("900150983cd24fb0d6963f7d28e17f72"));
}

TEST(Digests, Sha256OfTextMatchesFips180Vectors) {
  // The 56-byte text leaves no room for the padding in its 64-byte block (56 + 1 + 8 = 65), so a
  // second block is needed. In the last row three characters become 2 + 2 + 3 = 7 bytes of UTF-8.
  const TextCase cases[] = {
      {QString(), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {QStringLiteral("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {QStringLiteral("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {QStringLiteral(u"äö€"), "e0053f8efbffe0fbaecb05fc6b0b30d2f429d453c0db396c1f90dd4a38de6fab"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text.toStdString());
    EXPECT_EQ(Sha256HexOfText(c.Text), QLatin1String(c.Hex));
  }
  EXPECT_EQ(Sha256Hex(QByteArray::fromHex("616263")),
            QLatin1String("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

// Key and Message are byte arrays because the vectors hold bytes that are not text. The digests
// are lower-case hex, 64 digits for Sha256 and 128 for Sha512, the latter joined from two
// literals.
struct HmacCase {
  const char* Name;
  QByteArray Key;
  QByteArray Message;
  const char* Sha256;
  const char* Sha512;
};

// RFC 4231 test cases 1-4, 6 and 7 (case 5 is about truncated output).
TEST(Digests, HmacMatchesRfc4231Vectors) {
  // The 131-byte keys exceed the block of both hashes, 64 bytes for SHA-256 and 128 for SHA-512,
  // so HMAC hashes them first. The shorter keys are filled up with zero bytes.
  const HmacCase cases[] = {
      {"1", QByteArray(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7",
       "87aa7cdea5ef619d4ff0b4241a1d6cb02379f4e2ce4ec2787ad0b30545e17cde"
       "daa833b7d6b8a702038b274eaea3f4e4be9d914eeb61f1702e696c203a126854"},
      {"2", "Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843",
       "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea250554"
       "9758bf75c05a994a6d034f65f8f0e6fdcaeab1a34d4a6b4b636e070a38bce737"},
      {"3", QByteArray(20, '\xaa'), QByteArray(50, '\xdd'),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe",
       "fa73b0089d56a284efb0f0756c890be9b1b5dbdd8ee81a3655f83e33b2279d39"
       "bf3e848279a722c806b485a47e67c807b946a337bee8942674278859e13292fb"},
      {"4", QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"),
       QByteArray(50, '\xcd'),
       "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b",
       "b0ba465637458c6990e5a8c5f61d4af7e576d97ff94b872de76f8050361ee3db"
       "a91ca5c11aa25eb4d679275cc5788063a5f19741120c4f2de2adebeb10a298dd"},
      {"6 (key longer than the block)", QByteArray(131, '\xaa'),
       "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54",
       "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f352"
       "6b56d037e05f2598bd0fd2215d6a1e5295e64f73f63f0aec8b915a985d786598"},
      {"7", QByteArray(131, '\xaa'),
       "This is a test using a larger than block-size key and a larger than block-size data. "
       "The key needs to be hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2",
       "e37b6a775dc87dbaa4dfa9f96e5e3ffddebd71f8867289865df5a32d20cdc944"
       "b6022cac3c4982b10d5eeb55c3e4de15134676fb6de0446065c97440fa8c6a58"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(HmacSha256Hex(c.Key, c.Message), QLatin1String(c.Sha256));
    EXPECT_EQ(HmacSha512Hex(c.Key, c.Message), QLatin1String(c.Sha512));
    // The raw form must be the same digest as bytes: 64 hex digits decode to 32 bytes, and the 128
    // digits of SHA-512 correspond to 64.
    EXPECT_EQ(HmacSha256(c.Key, c.Message), QByteArray::fromHex(c.Sha256));
    EXPECT_EQ(HmacSha512(c.Key, c.Message).size(), 64);
  }
  // The empty key is a key like any other (all zero bytes after padding).
  EXPECT_EQ(HmacSha256Hex(QByteArray(), QByteArray()),
            QLatin1String("b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"));
}

TEST(Digests, BytesToHexLowerWritesTwoLowerDigitsPerByte) {
  EXPECT_EQ(BytesToHexLower(QByteArray()), QString());
  // A byte below 16 keeps its leading zero: if 00 or 0a shrank to one digit, the digits would no
  // longer pair up.
  EXPECT_EQ(BytesToHexLower(QByteArray::fromHex("00ff0a9cB7")), QLatin1String("00ff0a9cb7"));
}

class HetuHash : public ::testing::Test {
 protected:
  // TearDown runs even when an ASSERT stops the test, so a changed salt does not reach the next
  // one.
  void TearDown() override { SetHetuHashSalt(DefaultHetuHashSalt()); }
};

TEST_F(HetuHash, ElevenCharacterCodeHashesWithTheSalt) {
  // The first digest below holds for this salt alone, so another default stops the test here
  // instead of giving a puzzling mismatch.
  ASSERT_EQ(HetuHashSalt(), QByteArray("r4Kt8vQe2"));
  // MD5 of "131052-308T" followed by the salt.
  const QString id = HetuHashId(QStringLiteral("131052-308T"));
  EXPECT_EQ(id, QLatin1String("6e7ddcf25402854f3479f99dcac3dea7"));
  EXPECT_EQ(id.size(), 32);
  EXPECT_EQ(id, id.toLower());
  // A usable code decides the result alone: the names and the number leave no trace in it.
  EXPECT_EQ(HetuHashOrPersonId(QStringLiteral("131052-308T"), QStringLiteral("a"),
                               QStringLiteral("b"), 1),
            id);

  // The same code under another salt gives another identifier, so identifiers match only between
  // users of one salt.
  SetHetuHashSalt("ABCdef789");
  EXPECT_EQ(HetuHashId(QStringLiteral("131052-308T")),
            QLatin1String("af01b0ac3dcf177594e9eb1f6318f7e1"));
}

TEST_F(HetuHash, UnusableCodesGiveNoIdentifier) {
  // The first two miss the length of 11 by one. Two others have the right length but hold a run of
  // X.
  for (const char* hetu : {"131052-308", "131052-308TT", "131052-XXXX", "", "XXXX52-308T"}) {
    SCOPED_TRACE(hetu);
    EXPECT_EQ(HetuHashId(QString::fromLatin1(hetu)), QString());
  }
  // Ten characters whose byte form is 11 bytes (a letter outside 1252 goes
  // as UTF-8) is hashed all the same.
  EXPECT_EQ(HetuHashId(QStringLiteral(u"131052-30ā")),
            QLatin1String("574d2b0be3a751fb616764f0df741fa6"));
}

TEST_F(HetuHash, PersonIdFallsBackToComposedKey) {
  // The key is #, the number, an underscore and the two names around a slash. In the names a comma
  // becomes a dot and a space an underscore, so "5a,b" turns into "5a.b" and "x y" into "x_y".
  EXPECT_EQ(HetuHashOrPersonId(QString(), QStringLiteral("5a,b"), QStringLiteral("x y"), 12),
            QLatin1String("#12_5a.b/x_y"));
  EXPECT_EQ(HetuHashOrPersonId(QStringLiteral("131052-XXXX"), QStringLiteral("A"),
                               QStringLiteral("B C,D"), -3),
            QLatin1String("#-3_A/B_C.D"));
  // A format marker in the names is just text.
  EXPECT_EQ(HetuHashOrPersonId(QStringLiteral("1"), QStringLiteral("%1"), QStringLiteral("%2"), 0),
            QLatin1String("#0_%1/%2"));
}

TEST_F(HetuHash, SaltMustBeNineAsciiLettersOrDigits) {
  // Lengths 0, 8 and 10 are refused, and so are nine characters with a hyphen or a space among
  // them.
  for (const char* bad : {"", "abcdefgh", "abcdefghij", "abcd-fghi", "abcd fghi"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(SetHetuHashSalt(QByteArray(bad)), EArgumentException);
  }
  // The literal is split because a hex escape takes in the hex digits that follow it, and the f
  // would join e4. The result has nine bytes, but one is not ASCII.
  EXPECT_THROW(SetHetuHashSalt(QByteArray("abcd\xe4" "fghi")), EArgumentException);
  // A refused salt must leave the current one in place.
  EXPECT_EQ(HetuHashSalt(), DefaultHetuHashSalt());
  try {
    // Nine characters, refused for the hyphen. The error text must not repeat the value, since
    // messages can be shown or logged.
    SetHetuHashSalt("secret-99");
  } catch (const Exception& e) {
    EXPECT_FALSE(e.Message().contains(QLatin1String("secret")));
  }
}

}  // namespace
