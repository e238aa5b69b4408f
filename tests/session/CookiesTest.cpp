/*
 * Checks the cookie jar, which reads cookies from received text and makes Set-Cookie lines for
 * those it holds itself. Init stores the received text, while Add and Remove change the held
 * cookies. A lookup tries the held ones first and then the text, and just the held ones produce
 * header lines.
 */
#include "session/Cookies.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace {

TEST(CookiesTest, ReceivedTextIsSearchedByExactName) {
  TCookieJar jar;
  jar.Init(QStringLiteral("lang=fi; SelkarSID=s3cr3t; theme = dark"));
  EXPECT_EQ(QStringLiteral("s3cr3t"), jar.GetValue(QStringLiteral("SelkarSID")));
  EXPECT_EQ(QString(), jar.GetValue(QStringLiteral("selkarsid")));
  EXPECT_EQ(QStringLiteral("fi"), jar.GetValue(QStringLiteral("lang")));
  // Spaces around the "=" belong to neither the name nor the value.
  EXPECT_EQ(QStringLiteral("dark"), jar.GetValue(QStringLiteral("theme")));
  EXPECT_TRUE(jar.Has(QStringLiteral("SelkarSID"), false));
  // With true as the second argument, Has looks at held cookies alone, and this one was merely
  // received.
  EXPECT_FALSE(jar.Has(QStringLiteral("SelkarSID"), true));
  EXPECT_FALSE(jar.Has(QStringLiteral("missing"), false));
}

TEST(CookiesTest, OddReceivedTextsDoNotConfuseTheLookup) {
  struct Case {
    const char* Text;
    const char* Name;
    const char* Value;
    bool Found;
  };
  const Case cases[] = {
      {"", "a", "", false},
      {"flag", "flag", "", true},       // no "=": a bare name
      {"flag; a=1", "a", "", false},    // the name runs up to the first "="
      {"a=x=y; b=2", "a", "x=y", true},
      {"a=1;b=2", "b", "2", true},
      {"a=; b=2", "a", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    TCookieJar jar;
    jar.Init(QString::fromLatin1(c.Text));
    // Has is needed beside GetValue because a cookie with an empty value and a missing cookie both
    // give an empty text.
    EXPECT_EQ(c.Found, jar.Has(QString::fromLatin1(c.Name), false));
    EXPECT_EQ(QString::fromLatin1(c.Value), jar.GetValue(QString::fromLatin1(c.Name)));
  }
}

TEST(CookiesTest, HeldCookiesWinAndMakeSetCookieLines) {
  TCookieJar jar;
  jar.Init(QStringLiteral("k=received"));
  // An age of -1 means that no Max-Age is written.
  jar.Add(QStringLiteral("k"), QStringLiteral("v"), -1);
  EXPECT_EQ(QStringLiteral("v"), jar.GetValue(QStringLiteral("k")));
  EXPECT_TRUE(jar.Has(QStringLiteral("k"), true));
  EXPECT_EQ(QStringList{QStringLiteral("Set-Cookie: k=v; Path=/; SameSite=Lax; HttpOnly; Secure")},
            jar.GenerateCookieHeaders());
  // The held cookie is not dropped: it stays with an empty value and Max-Age=0, which tells the
  // browser to delete its copy.
  jar.Remove(QStringLiteral("k"));
  EXPECT_EQ(QStringList{QStringLiteral("Set-Cookie: k=; Path=/; SameSite=Lax; HttpOnly; Secure; Max-Age=0")},
            jar.GenerateCookieHeaders());

  // Removing a cookie the jar does not hold adds a deleting one.
  TCookieJar other;
  // This takes Secure off the lines below.
  other.SetForceSecure(false);
  other.Remove(QStringLiteral("gone"));
  auto plain = std::make_unique<TCookie>();
  plain->Name = QStringLiteral("p");
  plain->Value = QStringLiteral("1");
  plain->HttpOnly = false;
  plain->MaxAge = 3600;
  other.Add(std::move(plain));
  EXPECT_EQ((QStringList{QStringLiteral("Set-Cookie: gone=; Path=/; SameSite=Lax; HttpOnly; Max-Age=0"),
                         QStringLiteral("Set-Cookie: p=1; Path=/; SameSite=Lax; Max-Age=3600")}),
            other.GenerateCookieHeaders());
}

TEST(CookiesTest, SameNameReplacesInPlace) {
  TCookieJar jar;
  jar.Add(QStringLiteral("a"), QStringLiteral("1"), -1);
  jar.Add(QStringLiteral("b"), QStringLiteral("2"), -1);
  jar.Add(QStringLiteral("c"), QStringLiteral("3"), -1);
  // The new b takes the old one's place at index 1, while B counts as another name and goes last,
  // making four cookies.
  jar.Add(QStringLiteral("b"), QStringLiteral("new"), 5);
  jar.Add(QStringLiteral("B"), QStringLiteral("other case"), -1);
  ASSERT_EQ(4u, jar.Cookies().size());
  EXPECT_EQ(QStringLiteral("b"), jar.Cookies()[1]->Name);
  EXPECT_EQ(QStringLiteral("new"), jar.Cookies()[1]->Value);
  EXPECT_EQ(5, jar.Cookies()[1]->MaxAge);
  EXPECT_EQ(QStringLiteral("B"), jar.Cookies()[3]->Name);
}

}  // namespace
