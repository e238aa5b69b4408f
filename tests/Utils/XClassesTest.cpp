/*
 * Checks a stream over a byte string: its size, position, contents and growth.
 */
#include "Utils/XClasses.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TEST(XClassesTest, AnsiStringStreamHoldsTheBytes) {
  // The explicit length of 4 keeps the bytes after the leading zero byte.
  for (const QByteArray& bytes : {QByteArray(), QByteArray("a"), QByteArray("\x00\xff\r\n", 4)}) {
    SCOPED_TRACE(testsupport::Hex(bytes).toStdString());
    TAnsiStringStream s(bytes);
    EXPECT_EQ(s.Position(), 0);
    EXPECT_EQ(s.Size(), bytes.size());
    EXPECT_EQ(s.DataString(), bytes);
    // Taking the data string leaves the position at the end.
    EXPECT_EQ(s.Position(), bytes.size());
  }
}

TEST(XClassesTest, AnsiStringStreamReadsFromTheStartAndGrows) {
  TAnsiStringStream s("abc");
  char c = 0;
  ASSERT_EQ(s.Read(&c, 1), 1);
  EXPECT_EQ(c, 'a');
  // The position is 1 after the read, so writing without this seek would overwrite "bc".
  s.Seek(0, soEnd);
  s.WriteBuffer(QByteArray("de"));
  EXPECT_EQ(s.DataString(), QByteArray("abcde"));
}

}  // namespace
