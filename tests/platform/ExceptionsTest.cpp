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

enum TShift { ssShift, ssAlt, ssCtrl, ssLeft };

TEST(Sets, MembershipAndOperators) {
  TSet<TShift> a{ssShift, ssCtrl};
  const TSet<TShift> b{ssCtrl, ssLeft};
  EXPECT_TRUE(a.Contains(ssShift));
  EXPECT_FALSE(a.Contains(ssAlt));
  EXPECT_EQ(a + b, (TSet<TShift>{ssShift, ssCtrl, ssLeft}));
  EXPECT_EQ(a - b, TSet<TShift>{ssShift});
  EXPECT_EQ(a * b, TSet<TShift>{ssCtrl});
  EXPECT_TRUE(TSet<TShift>{ssCtrl} <= a);
  EXPECT_FALSE(b <= a);
  a.Exclude(ssShift).Include(ssAlt);
  EXPECT_EQ(a.ToMask(), 0b110u);
  EXPECT_EQ(TSet<TShift>::FromMask(0b1001), (TSet<TShift>{ssShift, ssLeft}));
  EXPECT_TRUE(TSet<TShift>().Empty());
}

}  // namespace
