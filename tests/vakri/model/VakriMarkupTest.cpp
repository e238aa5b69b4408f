/*
 * Checks how a value is put into a markup pattern and how label and value lines are appended to a
 * text. The value takes the place of the space or the %s in the pattern. The line helpers append
 * to the string they are given, so each expected text depends on the calls before it.
 */
#include <gtest/gtest.h>

#include "vakri/model/VakriMarkup.h"

namespace {

// A %d inside the value is left as it is, and an empty value gives empty text without the tags.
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
      {"<hr/>", "bare", "bare"},  // no place for the value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatMarkup(QString::fromUtf8(c.Pattern), QString::fromUtf8(c.Text)), QString::fromUtf8(c.Result))
        << c.Pattern;
  }
}

TEST(VakriMarkup, InfoLines) {
  QString t;
  AddInfoLine(t, QString(), QStringLiteral("Opettaja"), QString());  // empty value: nothing
  EXPECT_EQ(t, QString());
  AddInfoLine(t, QStringLiteral("OPE1"), QStringLiteral("Opettaja"), QString());
  EXPECT_EQ(t, QStringLiteral("Opettaja: OPE1"));
  // Zero counts as no value and adds nothing, whereas -3 further down is written.
  AddInfoLineInt(t, 0, QStringLiteral("Maksimikoko"), QString());
  EXPECT_EQ(t, QStringLiteral("Opettaja: OPE1"));
  // The line break goes in only when the text already holds something.
  AddInfoLineInt(t, 24, QStringLiteral("Maksimikoko"), QStringLiteral("<color=clRed> </color>"));
  EXPECT_EQ(t, QStringLiteral("Opettaja: OPE1\r\n<color=clRed>Maksimikoko: 24</color>"));
  t.clear();
  AddInfoLineInt(t, -3, QString(), QString());
  AddInfoItem(t, QStringLiteral("Ryhmä on täynnä"), QString(), QStringLiteral("<color=clMaroon> </color>"));
  EXPECT_EQ(t, QStringLiteral("-3\r\n<li><i><color=clMaroon>Ryhmä on täynnä</color></i></li>"));
  // An empty pattern: the list item holds no place, the value stays bare.
  t.clear();
  AddInfoItem(t, QStringLiteral("Huom"), QString(), QString());
  EXPECT_EQ(t, QStringLiteral("Huom"));
  EXPECT_EQ(RawTextMarkup(QStringLiteral("<b>")), QStringLiteral("<raw-text><b></raw-text>"));
  EXPECT_EQ(RawTextMarkup(QString()), QString());
}

}  // namespace
