/*
 * Checks that a caught exception keeps its message and its own class name when held by a base
 * reference, and that set operators and bit masks agree with the order of an enum.
 */
#include "platform/Exceptions.h"
#include "platform/Set.h"

#include <gtest/gtest.h>

namespace {

TEST(Exceptions, CarryMessageAndClassName) {
  try {
    throw EConvertError(QStringLiteral("'x' is not a valid integer value"));
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("'x' is not a valid integer value"));
    EXPECT_EQ(e.ClassName(), QStringLiteral("EConvertError"));
    EXPECT_STREQ(e.what(), "'x' is not a valid integer value");
  }
  EXPECT_THROW(Abort(), EAbort);
  EFOpenError derived(QStringLiteral("no file"));
  EXPECT_NE(dynamic_cast<EStreamError*>(&derived), nullptr);
}

enum TShift { esShift, esAlt, esCtrl, esLeft };

TEST(Sets, MembershipAndOperators) {
  TSet<TShift> a{esShift, esCtrl};
  const TSet<TShift> b{esCtrl, esLeft};
  EXPECT_TRUE(a.Contains(esShift));
  EXPECT_FALSE(a.Contains(esAlt));
  EXPECT_EQ(a + b, (TSet<TShift>{esShift, esCtrl, esLeft}));
  EXPECT_EQ(a - b, TSet<TShift>{esShift});
  EXPECT_EQ(a * b, TSet<TShift>{esCtrl});
  EXPECT_TRUE(TSet<TShift>{esCtrl} <= a);
  EXPECT_FALSE(b <= a);
  a.Exclude(esShift).Include(esAlt);
  // A member's bit is its position in TShift: without esShift (bit 0) and with esAlt (bit 1)
  // added, a holds bits 1 and 2. Reordering the enum would break both masks.
  EXPECT_EQ(a.ToMask(), 0b110u);
  EXPECT_EQ(TSet<TShift>::FromMask(0b1001), (TSet<TShift>{esShift, esLeft}));
  EXPECT_TRUE(TSet<TShift>().Empty());
}

}  // namespace
