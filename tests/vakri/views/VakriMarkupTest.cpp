/*
 * Runs FormatMarkup over pairs of pattern and text: the text replaces the blank or %s between the
 * tags, an empty pattern leaves it bare, and empty text drops even the tags.
 */
#include <gtest/gtest.h>

#include "vakri/views/VakriMarkup.h"

namespace {

TEST(VakriMarkup, FormatMarkup) {
  struct Case {
    const char* Pattern;
    const char* Text;
    const char* Result;
  };
  const Case cases[] = {
      {"<b> </b>", "MAA1", "<b>MAA1</b>"},
      {"<color=clMaroon> </color>", "x y", "<color=clMaroon>x y</color>"},
      {"<i>%s</i>", "100 %d", "<i>100 %d</i>"},
      {"", "plain", "plain"},
      {"<b> </b>", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatMarkup(QString::fromUtf8(c.Pattern), QString::fromUtf8(c.Text)), QString::fromUtf8(c.Result))
        << c.Pattern;
  }
}

}  // namespace
