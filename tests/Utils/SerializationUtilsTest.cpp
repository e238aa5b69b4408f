/*
 * Checks the conversions between typed arrays and JSON lists, and between bytes and base64 text.
 * Each test passes literal input to static functions and compares the exact result, so the tests
 * share no state and can run in any order. Lists built from arrays are compared through dump(),
 * which pins down order and escaping as well as the values. The opposite direction takes a
 * pointer, and a null pointer reads as an empty list.
 */
#include "Utils/SerializationUtils.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Exceptions.h"
#include "support/TestSupport.h"

namespace {

using nlohmann::ordered_json;

TEST(SerializationUtils, ArraysToJsonLists) {
  EXPECT_EQ(TSerializationUtils::StringArrayToJSONList({}).dump(), "[]");
  EXPECT_EQ(TSerializationUtils::IntegerArrayToJSONList({}).dump(), "[]");
  EXPECT_EQ(TSerializationUtils::BooleanArrayToJSONList({true, false}).dump(), "[true,false]");
  EXPECT_EQ(TSerializationUtils::IntegerArrayToJSONList({1, -2, INT32_MAX}).dump(),
            "[1,-2,2147483647]");
  EXPECT_EQ(TSerializationUtils::StringArrayToJSONList({QStringLiteral(u"ä\"b"), QString()}).dump(),
            "[\"ä\\\"b\",\"\"]");
}

TEST(SerializationUtils, JsonListsToArraysSkipOtherTypes) {
  // Each reader picks elements by JSON type and drops the rest without an error. The integer
  // reader also takes fractions and cuts them toward zero, so 4.9 gives 4 and -4.9 gives -4, while
  // true is not read as 1.
  const ordered_json mixed = ordered_json::parse(R"([1, "two", 3, true, null, 4.9, -4.9, "x", false])");
  EXPECT_EQ(TSerializationUtils::JSONListToIntegerArray(&mixed), (TIntegerArray{1, 3, 4, -4}));
  EXPECT_EQ(TSerializationUtils::JSONListToBooleanArray(&mixed), (TBooleanArray{true, false}));
  EXPECT_EQ(TSerializationUtils::JSONListToStringArray(&mixed),
            (TStringArray{QStringLiteral("two"), QStringLiteral("x")}));

  const ordered_json empty = ordered_json::array();
  EXPECT_TRUE(TSerializationUtils::JSONListToIntegerArray(&empty).empty());
  EXPECT_TRUE(TSerializationUtils::JSONListToStringArray(nullptr).empty());
  EXPECT_TRUE(TSerializationUtils::JSONListToBooleanArray(nullptr).empty());

  // One past INT32_MAX must raise instead of wrapping to a negative number.
  const ordered_json big = ordered_json::parse("[2147483648]");
  EXPECT_THROW(TSerializationUtils::JSONListToIntegerArray(&big), ERangeError);
  const ordered_json small = ordered_json::parse("[-2147483648]");
  EXPECT_EQ(TSerializationUtils::JSONListToIntegerArray(&small), TIntegerArray{INT32_MIN});

  // Round trip of text with characters beyond Latin-1.
  const TStringArray texts{QStringLiteral(u"Åke €"), QStringLiteral("a,b")};
  const ordered_json list = TSerializationUtils::StringArrayToJSONList(texts);
  EXPECT_EQ(TSerializationUtils::JSONListToStringArray(&list), texts);
}

TEST(SerializationUtils, Base64Pieces) {
  // The zero byte and the values above 0x7F would be lost or changed if the data passed through a
  // C string or a text codec.
  const QByteArray bytes = testsupport::FromHex("00 ff 10 80 41");
  EXPECT_EQ(TSerializationUtils::PalaToBase64(bytes), QLatin1String("AP8QgEE="));
  EXPECT_EQ(TSerializationUtils::Base64ToPala(QStringLiteral("AP8QgEE=")), bytes);
  EXPECT_EQ(TSerializationUtils::PalaToBase64(QByteArray()), QString());
  EXPECT_EQ(TSerializationUtils::Base64ToPala(QString()), QByteArray());
  // 100 bytes encode to 136 characters, long enough for an encoder that wraps its lines to insert
  // a break.
  const QByteArray long_(100, 'x');
  EXPECT_FALSE(TSerializationUtils::PalaToBase64(long_).contains(QLatin1Char('\n')));
  // Text that is not base64 gives nothing rather than half-decoded bytes.
  EXPECT_EQ(TSerializationUtils::Base64ToPala(QStringLiteral(u"AP8Qg€E=")), QByteArray());
  // Six characters without padding are refused, although many decoders would accept them.
  EXPECT_EQ(TSerializationUtils::Base64ToPala(QStringLiteral("AP8QgE")), QByteArray());
}

}  // namespace
