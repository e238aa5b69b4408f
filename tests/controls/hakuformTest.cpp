#include "controls/hakuform.h"

#include <gtest/gtest.h>

namespace {

TEST(HakuformTest, ArchiveConditionAroundALine) {
  struct TCase {
    int32_t Kind;
    const char* Line;
    const char* Result;
  };
  const TCase cases[] = {
      {1, "K2=\"a\"", "K1=%B0% AND (K2=\"a\")"},
      {2, "K2=\"a\" OR K3=1", "K1=%B1% AND (K2=\"a\" OR K3=1)"},
      {1, "", "K1=%B0%"},
      {1, "-K2", "-K1=%B0% AND (K2)"},
      {0, "K2=\"a\"", "K2=\"a\""},
      {3, "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Line);
    QString line = QString::fromUtf8(c.Line);
    LisaaArkistoEhto(c.Kind, line);
    EXPECT_EQ(line, QString::fromUtf8(c.Result));
  }
}

}  // namespace
