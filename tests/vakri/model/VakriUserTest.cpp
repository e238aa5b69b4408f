// The timetabling user's rights: the pluggable source, the directory
// service's keywords and the group-name format steps.
#include <gtest/gtest.h>

#include <vector>

#include "vakri/model/VakriUser.h"

namespace vakriusertest {

// A user for whom no callback is set gets false for the ids asked here, and changing is refused as
// well.
TEST(VakriUserTest, WithoutARightsSourceNothingIsGranted) {
  TVakriUser user;
  for (int32_t id : {1, 2, 7, 24, 241}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(user.Sallittu(id));
  }
  EXPECT_FALSE(user.SallittuChange());
}

TEST(VakriUserTest, TheSourceAnswersEveryQuestion) {
  TVakriUser user;
  std::vector<int32_t> asked;
  user.SetOnVakriSallittu([&asked](int32_t id) {
    asked.push_back(id);
    return id == 1 || id == 13;
  });
  // SallittuChange is a question about id 1, which is why the log below starts with 1.
  EXPECT_TRUE(user.SallittuChange());
  EXPECT_TRUE(user.Sallittu(13));
  EXPECT_FALSE(user.Sallittu(2));
  EXPECT_EQ(asked, (std::vector<int32_t>{1, 13, 2}));
}

TEST(VakriUserTest, DirectoryServiceKeywords) {
  struct Case {
    const char* Keywords;
    std::vector<int32_t> Granted;
    std::vector<int32_t> Denied;
  };
  // Words are separated by commas, trimmed, stripped of quotes and compared whole without regard
  // to case: "reading" does not grant 2, and "read_data" grants 241 but not 2. An unknown word is
  // skipped, and "full" works beside other words too.
  const std::vector<Case> cases = {
      {"read", {2}, {1, 3, 241}},
      {" Read ", {2}, {1}},
      {"READ", {2}, {1}},
      {"reading", {}, {2}},
      {"read_data", {241}, {2}},
      {"full", {1, 2, 24, 25, 30, 246}, {}},
      {"print, FULL", {1, 24, 25, 30}, {}},
      {"", {}, {1, 2, 24}},
      {"backup,backup_restore,\"scheduling_modify\"", {7, 10, 13}, {1, 11}},
      {"settings_deletefile,read_backup,unknown", {29, 246}, {0, 28, 245}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keywords);
    TVakriUser user;
    user.SetLdapAuthOikeudet(QString::fromUtf8(c.Keywords));
    // Sends the question on to the keyword check, which reads the rights set just above.
    user.SetOnVakriSallittu([&user](int32_t id) { return user.VakriSallittuLdap(id); });
    for (int32_t id : c.Granted) EXPECT_TRUE(user.Sallittu(id)) << id;
    for (int32_t id : c.Denied) EXPECT_FALSE(user.Sallittu(id)) << id;
  }
}

TEST(VakriUserTest, KeywordsBecomeCodeBytesInOrder) {
  TVakriUser user;
  user.SetLdapAuthOikeudet(QStringLiteral("read,nothing,grouping_trays,read"));
  // A known keyword adds one byte with its right's id: "read" gives 2 and "grouping_trays" 0x13,
  // or 19. "nothing" adds no byte, and a repeated word is kept.
  EXPECT_EQ(user.AvatutVakriLdapOikeudet(), QByteArray("\x02\x13\x02"));
  // Writing again starts over.
  user.SetLdapAuthOikeudet(QStringLiteral("read_scheduling"));
  // 0xf4 is 244; read as a signed byte it would be -12 and match no id.
  EXPECT_EQ(user.AvatutVakriLdapOikeudet(), QByteArray("\xf4"));
  EXPECT_EQ(user.LdapAuthOikeudet(), QStringLiteral("read_scheduling"));
}

TEST(VakriUserTest, GroupFormatStepsAndWraps) {
  TVakriUser user;
  // A new user starts from format 1. The formats run from 1 to 9, so nine more steps from 2 pass
  // through 9 and 1 and end at 2.
  EXPECT_EQ(user.IncRyhmaFormat(), 2);
  std::vector<int> steps;
  for (int i = 0; i < 9; ++i) steps.push_back(user.IncRyhmaFormat());
  EXPECT_EQ(steps, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 1, 2}));
  user.SetUserRyhmaFormat(9);
  EXPECT_EQ(user.IncRyhmaFormat(), 1);
}

}  // namespace vakriusertest
