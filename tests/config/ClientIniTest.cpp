#include "config/ClientIni.h"

#include <gtest/gtest.h>

#include "config/ConfigTestSupport.h"
#include "config/SelkarHub.h"
#include "Utils/Digests.h"
#include "support/TestSupport.h"

namespace {

using configtest::ScopedCurrentDir;
using configtest::ScopedEnv;

TEST(ClientIniTest, FindsTheFile) {
  const struct {
    QStringList params;
    const char* expected;
  } cases[] = {
      {{}, "/cur/vuderovu.ini"},
      {{"update", "-x"}, "/cur/vuderovu.ini"},
      {{"update", "/etc/other/my.ini", "second.ini"}, "/etc/other/my.ini"},
      {{"rel/settings.ini.bak"}, "rel/settings.ini.bak"},
      {{"SETTINGS.INI"}, "/cur/vuderovu.ini"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.params.join(' ').toStdString());
    EXPECT_EQ(QString(c.expected), TClientIni::FindIniFileName(c.params, "/cur"));
  }
  EXPECT_EQ(QString("/cur/vuderovu.ini"), TClientIni::FindIniFileName({}, "/cur/"));
}

TEST(ClientIniTest, DefaultsWithoutFileOrEnvironment) {
  const QString folder = testsupport::NewTempFolder("clientini-empty");
  ScopedCurrentDir cd(folder);
  TClientIni ini;
  EXPECT_TRUE(ini.Read());
  EXPECT_EQ(folder + "vuderovu.ini", ini.Filename());
  EXPECT_EQ(QString(), ini.DebugFile());
  EXPECT_EQ(0, ini.DebugLevel());
  EXPECT_EQ(1000, ini.DebugSlowQueryMs());
  EXPECT_EQ(QString(), ini.Font());
  EXPECT_EQ(0, ini.FontSize());
  EXPECT_EQ(QString("$00D0CCFF"), ini.ColorTestMode());
  EXPECT_EQ(QString("$00996100"), ini.ColorTopBanner());
  EXPECT_FALSE(ini.PrintSeparateChars());
  EXPECT_EQ(300, ini.ReadOnlyTimeout());
  EXPECT_TRUE(ini.CheckUpdates());
  EXPECT_FALSE(ini.UpdateNotifications());
  EXPECT_FALSE(ini.LocDebug());
  EXPECT_FALSE(ini.ShowFieldNumbers());
  EXPECT_FALSE(ini.SekoitusMode());
  EXPECT_EQ(QString(), ini.CustomVersionInfoSelkar());
  EXPECT_EQ(QString(), ini.CustomVersionInfoVakri());
  EXPECT_FALSE(ini.SupportMode());
  EXPECT_EQ(QString(), ini.TukiyhteysPrivateKeyFile());
  EXPECT_FALSE(ini.TammervaTestMode());
  EXPECT_FALSE(ini.ShowLogOutButton());
  EXPECT_EQ(slAll, ini.SchoolListMode());
  EXPECT_TRUE(ini.SchoolList().empty());
  EXPECT_FALSE(ini.OpenIdLogin());
  EXPECT_EQ(QString(), ini.PrivateKeyFile());
  EXPECT_EQ(QString(), ini.Username());
  EXPECT_FALSE(ini.VakriRuzeEnabled());
  EXPECT_EQ(1, ini.LangId());
  EXPECT_EQ(0, ini.SubLangId());
  EXPECT_EQ(QString(), ini.LangFilename());
  EXPECT_FALSE(ini.PreferIPv6());
  EXPECT_EQ(QString("127.0.0.1"), ini.SelkarHost());
  EXPECT_EQ(1222, ini.SelkarPort());
  EXPECT_EQ(0, ini.SelkarHttpPort());
  EXPECT_TRUE(ini.AllowModifySelkarHost());
  EXPECT_EQ(QString(), ini.VakriHost());
  EXPECT_EQ(0, ini.VakriPort());
  EXPECT_EQ(0, ini.VakriHttpPort());
  EXPECT_TRUE(ini.AllowModifyVakriHost());
  EXPECT_EQ(1, ini.PollInterval());
  EXPECT_TRUE(ini.Keepalive());
  EXPECT_EQ(5, ini.HttpClientRefreshInterval());
  EXPECT_EQ(QString(), ini.SmtpSender());
  EXPECT_TRUE(ini.WebPageLinks().empty());
  EXPECT_EQ(1024, ini.DefaultWidth());
  EXPECT_EQ(768, ini.DefaultHeight());
  EXPECT_EQ(fpOther, ini.DefaultPosition());
  EXPECT_EQ(QString(), ini.SelkarHubUrl());
  // The hub's built-in key and salt are the settings' defaults.
  EXPECT_EQ(QString(SelkarHubDefaultApikey), ini.SelkarHubApikey());
  EXPECT_EQ(QString(SelkarHubDefaultSalt), ini.SelkarHubSalt());
  EXPECT_FALSE(ini.CloudUpdate());
}

TEST(ClientIniTest, EveryKeyIsRead) {
  const QString folder = testsupport::NewTempFolder("clientini-full");
  testsupport::WriteFile(folder + "vuderovu.ini",
                         "[Debug]\nDebugFile=/tmp/d.log\nLevel=4\nSlowQueryMs=250\n"
                         "[Settings]\nFont=Tahoma\nFontSize=11\nTestModeColor=$00112233\nBannerBackColor=$00445566\n"
                         "PrintSeparateChars=0\nReadOnlyTimeout=0\nCheckForUpdates=no\nUpdateNotifications=yes\n"
                         "LocDebug=1\nFieldNumbers=true\n"
                         "[Admin]\nSekoita=kyllä\nVersio=9.9\nVakriVersio=8.8\nTuki=1\n"
                         "TukiyhteysPrivateKeyFile=tuki.pem\nTammerva=1\n"
                         "[Login]\nLogOutButton=1\nSchool=12, 34\nOpenIdLogin=1\nKeyFile=k.pem\nUsername=matti\n"
                         "[Vakri]\nRuzeEnable=1\n"
                         "[Language]\nLangId=3\nSubLangId=2\nFile=loc.example:1300;user;secret\n"
                         "[Socket]\nUseIPv6=1\nHost=reg.example\nPort=1300\nHttpPort=2053\nEnable=0\n"
                         "VakriHost=vakri.example\nVakriPort=2020\nVakriHttpPort=2083\nZuvuzUrable=ei\n"
                         "PollInterval=3\nKeepalive=false\nClientRefreshInterval=9\n"
                         "[Smtp]\nSender=a@b.fi\n"
                         "[Info]\nWebpage3=Ohjeet,https://ohje.example\nWebpage4=NoUrl,\nWebpage5=,https://x\n"
                         "Webpage6=no comma\nWebpage10=Viimeinen,https://v.example/a,b\n"
                         "[Desktop]\nDefaultWindowWidth=800\nDefaultWindowHeight=600\nDefaultPosition=Desktop\n"
                         "[Experimental]\nSelkarHubUrl=https://hub.example\nSelkarHubApikey=abc\nSelkarHubSalt=s\nCloudUpdate=1\n");
  ScopedCurrentDir cd(folder);
  TClientIni ini;
  EXPECT_TRUE(ini.Read());
  EXPECT_EQ(QString("/tmp/d.log"), ini.DebugFile());
  EXPECT_EQ(4, ini.DebugLevel());
  EXPECT_EQ(250, ini.DebugSlowQueryMs());
  EXPECT_EQ(QString("Tahoma"), ini.Font());
  EXPECT_EQ(11, ini.FontSize());
  EXPECT_EQ(QString("$00112233"), ini.ColorTestMode());
  EXPECT_EQ(QString("$00445566"), ini.ColorTopBanner());
  EXPECT_TRUE(ini.PrintSeparateChars());
  EXPECT_EQ(0, ini.ReadOnlyTimeout());
  EXPECT_FALSE(ini.CheckUpdates());
  EXPECT_TRUE(ini.UpdateNotifications());
  EXPECT_TRUE(ini.LocDebug());
  EXPECT_TRUE(ini.ShowFieldNumbers());
  EXPECT_TRUE(ini.SekoitusMode());
  EXPECT_EQ(QString("9.9"), ini.CustomVersionInfoSelkar());
  EXPECT_EQ(QString("8.8"), ini.CustomVersionInfoVakri());
  EXPECT_TRUE(ini.SupportMode());
  EXPECT_EQ(QString("tuki.pem"), ini.TukiyhteysPrivateKeyFile());
  EXPECT_TRUE(ini.TammervaTestMode());
  EXPECT_TRUE(ini.ShowLogOutButton());
  EXPECT_EQ(slPartial, ini.SchoolListMode());
  EXPECT_EQ((TIntegerArray{12, 34}), ini.SchoolList());
  EXPECT_TRUE(ini.OpenIdLogin());
  EXPECT_EQ(QString("k.pem"), ini.PrivateKeyFile());
  EXPECT_EQ(QString("matti"), ini.Username());
  EXPECT_TRUE(ini.VakriRuzeEnabled());
  EXPECT_EQ(3, ini.LangId());
  EXPECT_EQ(2, ini.SubLangId());
  EXPECT_EQ(QString("loc.example:1300;user;secret"), ini.LangFilename());
  EXPECT_TRUE(ini.PreferIPv6());
  EXPECT_EQ(QString("reg.example"), ini.SelkarHost());
  EXPECT_EQ(1300, ini.SelkarPort());
  EXPECT_EQ(2053, ini.SelkarHttpPort());
  EXPECT_FALSE(ini.AllowModifySelkarHost());
  EXPECT_EQ(QString("vakri.example"), ini.VakriHost());
  EXPECT_EQ(2020, ini.VakriPort());
  EXPECT_EQ(2083, ini.VakriHttpPort());
  EXPECT_FALSE(ini.AllowModifyVakriHost());
  EXPECT_EQ(3, ini.PollInterval());
  EXPECT_FALSE(ini.Keepalive());
  EXPECT_EQ(9, ini.HttpClientRefreshInterval());
  EXPECT_EQ(QString("a@b.fi"), ini.SmtpSender());
  ASSERT_EQ(2u, ini.WebPageLinks().size());
  EXPECT_EQ(QString("Ohjeet"), ini.WebPageLinks()[0].Caption);
  EXPECT_EQ(QString("https://ohje.example"), ini.WebPageLinks()[0].Url);
  EXPECT_EQ(QString("Viimeinen"), ini.WebPageLinks()[1].Caption);
  EXPECT_EQ(QString("https://v.example/a,b"), ini.WebPageLinks()[1].Url);
  EXPECT_EQ(800, ini.DefaultWidth());
  EXPECT_EQ(600, ini.DefaultHeight());
  EXPECT_EQ(fpDesktop, ini.DefaultPosition());
  EXPECT_EQ(QString("https://hub.example"), ini.SelkarHubUrl());
  EXPECT_EQ(QString("abc"), ini.SelkarHubApikey());
  EXPECT_EQ(QString("s"), ini.SelkarHubSalt());
  EXPECT_TRUE(ini.CloudUpdate());

  // The HTTPS transport's values reach the sessions through the settings.
  const TClientSettings s = ClientSettingsFromIni(ini);
  EXPECT_EQ(3, s.PollInterval);
  EXPECT_FALSE(s.Keepalive);
  EXPECT_EQ(9, s.HttpClientRefreshInterval);
}

TEST(ClientIniTest, TheAdministratorSwitchSetsTheAdminMode) {
  const QString folder = testsupport::NewTempFolder("clientini-admin");
  ScopedCurrentDir cd(folder);
  for (const bool paalla : {false, true}) {
    SCOPED_TRACE(paalla);
    testsupport::WriteFile(folder + "vuderovu.ini", QByteArray("[Admin]\nSekoita=") + (paalla ? "1" : "0") + "\n");
    TClientIni ini;
    ASSERT_TRUE(ini.Read());
    const TClientSettings s = ClientSettingsFromIni(ini);
    EXPECT_EQ(s.SekoitusMode, paalla);
    EXPECT_EQ(s.AdminMode, paalla);
  }
}

TEST(ClientIniTest, SchoolAndPositionForms) {
  const QString folder = testsupport::NewTempFolder("clientini-school");
  ScopedCurrentDir cd(folder);
  const struct {
    const char* school;
    TSchoolListMode mode;
    TIntegerArray list;
  } schools[] = {
      {"", slAll, {}},         {"ask", slAll, {}},          {"ASK", slAll, {}},
      {"123", slSingle, {123}}, {"0", slPartial, {0}},       {"-5", slPartial, {-5}},
      {"12, 34", slPartial, {12, 34}}, {"abc", slPartial, {0}},
  };
  for (const auto& c : schools) {
    SCOPED_TRACE(c.school);
    testsupport::WriteFile(folder + "vuderovu.ini", QByteArray("[Login]\nSchool=") + c.school + "\n");
    TClientIni ini;
    ASSERT_TRUE(ini.Read());
    EXPECT_EQ(c.mode, ini.SchoolListMode());
    EXPECT_EQ(c.list, ini.SchoolList());
  }
  const struct {
    const char* value;
    TFormPosition position;
  } positions[] = {{"main", fpMain}, {"MAIN", fpMain}, {"Desktop", fpDesktop}, {"center", fpOther}, {"", fpOther}};
  for (const auto& c : positions) {
    SCOPED_TRACE(c.value);
    testsupport::WriteFile(folder + "vuderovu.ini", QByteArray("[Desktop]\nDefaultPosition=") + c.value + "\n");
    TClientIni ini;
    ASSERT_TRUE(ini.Read());
    EXPECT_EQ(c.position, ini.DefaultPosition());
  }
}

TEST(ClientIniTest, HetuHashSaltIsASettingWithTheBuiltInDefault) {
  const QString folder = testsupport::NewTempFolder("clientini-salt");
  ScopedCurrentDir cd(folder);
  const struct {
    const char* file;
    QByteArray expected;
    bool ok;
  } cases[] = {
      {"", DefaultHetuHashSalt(), true},
      {"[Settings]\nHetuHashSalt=\n", DefaultHetuHashSalt(), true},
      {"[Settings]\nHetuHashSalt=Zz0123abc\n", "Zz0123abc", true},
      // A wrong salt would make identifiers that match no other site.
      {"[Settings]\nHetuHashSalt=short\n", DefaultHetuHashSalt(), false},
      {"[Settings]\nHetuHashSalt=abcd-fghi\n", DefaultHetuHashSalt(), false},
      {"[Settings]\nHetuHashSalt=abcd\xc3\xa4" "fghi\n", DefaultHetuHashSalt(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    testsupport::WriteFile(folder + "vuderovu.ini", c.file);
    TClientIni ini;
    EXPECT_EQ(c.ok, ini.Read());
    EXPECT_EQ(c.expected, ini.HetuHashSalt());
  }
}

TEST(ClientIniTest, ScramblerParamsAreReadAsTheyStandAndMayComeFromTheEnvironment) {
  const QString folder = testsupport::NewTempFolder("clientini-scrambler");
  ScopedCurrentDir cd(folder);
  testsupport::WriteFile(folder + "vuderovu.ini", "");
  {
    TClientIni ini;
    ASSERT_TRUE(ini.Read());
    EXPECT_TRUE(ini.ScramblerParams().isEmpty()) << "none: the built-in ones";
  }
  testsupport::WriteFile(folder + "vuderovu.ini", "[Settings]\nScramblerParams=1,2,3,4;5,6,7,8;2;127\n");
  {
    TClientIni ini;
    ASSERT_TRUE(ini.Read());
    EXPECT_EQ(QString("1,2,3,4;5,6,7,8;2;127"), ini.ScramblerParams());
  }
  ScopedEnv env("CLIENT_SETTINGS_SCRAMBLERPARAMS", "9,9,9,9;1,1,1,1;3;255");
  TClientIni ini;
  ASSERT_TRUE(ini.Read());
  EXPECT_EQ(QString("9,9,9,9;1,1,1,1;3;255"), ini.ScramblerParams());
}

TEST(ClientIniTest, EnvironmentWinsOverTheFile) {
  const QString folder = testsupport::NewTempFolder("clientini-env");
  testsupport::WriteFile(folder + "vuderovu.ini", "[Socket]\nHost=file.example\nPort=1300\n");
  ScopedCurrentDir cd(folder);
  ScopedEnv host("CLIENT_SOCKET_HOST", "env.example");
  ScopedEnv port("CLIENT_SOCKET_PORT", "");
  ScopedEnv key("CLIENT_EXPERIMENTAL_SELKARHUBAPIKEY", "0123456789abcdef0123456789abcdef");
  TClientIni ini;
  ASSERT_TRUE(ini.Read());
  EXPECT_EQ(QString("env.example"), ini.SelkarHost());
  EXPECT_EQ(1300, ini.SelkarPort());
  EXPECT_EQ(QString("0123456789abcdef0123456789abcdef"), ini.SelkarHubApikey());
}

}  // namespace
