#include "config/SetupIni.h"

#include <gtest/gtest.h>

#include <QDir>

#include <csignal>

#include <sys/resource.h>

#include "platform/SysInfo.h"
#include "config/ConfigTestSupport.h"
#include "support/TestSupport.h"

namespace {

using testsupport::WriteFile;

const QByteArray kBom("\xEF\xBB\xBF");

using configtest::ScopedEnv;

class SetupIniTest : public ::testing::Test {
 protected:
  void SetUp() override { FFolder = testsupport::NewTempFolder("setupini"); }
  QString Write(const QByteArray& content, const QString& name = "t.ini") {
    const QString file = FFolder + name;
    WriteFile(file, content);
    return file;
  }
  QString FFolder;
};

TEST_F(SetupIniTest, ParsesSectionsKeysAndQuotes) {
  TSetupIni ini;
  ini.SetFileName(Write(
      "Orphan=1\r\n"
      "[Socket]\r\n"
      "  Host = 10.0.0.5 \r\n"
      "no equals sign here\r\n"
      "; comment\r\n"
      "Quoted=\"a=b\"\r\n"
      "Open=\"abc\r\n"
      "Close=abc\"\n"
      "Single=\"\n"
      "Inner=x\"y\"z\n"
      "Padded=\" a \"\n"
      "Empty=\n"
      "[Broken\n"
      "AfterBroken=still socket\n"
      "[]\n"
      "Dropped=1\n"
      "[Other] trailing text\n"
      "Key=first\n"
      "key=second\n"
      "[socket]\n"
      "Port=1222\n"));
  ASSERT_TRUE(ini.ReadIni());
  EXPECT_TRUE(ini.Errors().empty());

  const struct {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"Socket", "Host", "10.0.0.5"},  {"socket", "HOST", "10.0.0.5"},   {"Socket", "Quoted", "a=b"},
      {"Socket", "Open", "abc"},       {"Socket", "Close", "abc"},       {"Socket", "Single", ""},
      {"Socket", "Inner", "x\"y\"z"},  {"Socket", "Padded", " a "},      {"Socket", "AfterBroken", "still socket"},
      {"Other", "Key", "second"},      {"Socket", "Port", "1222"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_TRUE(ini.FindValue(c.section, c.key));
    EXPECT_EQ(QString::fromUtf8(c.value), ini.ReadString(c.section, c.key, "default"));
  }
  EXPECT_FALSE(ini.FindValue("Socket", "Orphan"));
  EXPECT_FALSE(ini.FindValue("", "Dropped"));
  EXPECT_FALSE(ini.FindValue("Socket", "Dropped"));
  EXPECT_FALSE(ini.FindValue("Socket", "; comment"));
  // One section per name: the repeated [socket] continued [Socket].
  ASSERT_EQ(2u, ini.Sections().size());
  EXPECT_EQ(QString("Socket"), ini.Sections()[0]->Name());
  EXPECT_EQ(QString("Other"), ini.Sections()[1]->Name());
  EXPECT_EQ(QString("Key"), ini.Sections()[1]->Values()[0]->Name());
}

TEST_F(SetupIniTest, EmptyValueIsNotTheDefault) {
  TSetupIni ini;
  ini.SetFileName(Write("[S]\nText=\nNum=\nFlag=\nBad=12x\nMaybe=maybe\n"));
  ASSERT_TRUE(ini.ReadIni());
  EXPECT_EQ(QString(), ini.ReadString("S", "Text", "def", true));
  EXPECT_EQ(7, ini.ReadInteger("S", "Num", 7));
  EXPECT_EQ(7, ini.ReadInteger("S", "Bad", 7));
  EXPECT_TRUE(ini.ReadBoolean("S", "Flag", true));
  EXPECT_TRUE(ini.ReadBoolean("S", "Maybe", true));
  EXPECT_FALSE(ini.ReadBoolean("S", "Maybe", false));
  EXPECT_TRUE(ini.MissingOrEmpty("S", "Text"));
  EXPECT_TRUE(ini.MissingOrEmpty("S", "Nothing"));
  EXPECT_TRUE(ini.Errors().empty());
}

TEST_F(SetupIniTest, TypedReads) {
  TSetupIni ini;
  ini.SetFileName(Write("[S]\nA=Kyllä\nB=NEJ\nC=maybe\nN=-42\nF=2,5\nP=5\n"));
  ASSERT_TRUE(ini.ReadIni());
  EXPECT_TRUE(ini.ReadBoolean("S", "A", false));
  EXPECT_FALSE(ini.ReadBoolean("S", "B", true));
  EXPECT_TRUE(ini.ReadBoolean("S", "C", true));
  EXPECT_TRUE(ini.ReadBoolean("S", "Missing", true));
  EXPECT_EQ(-42, ini.ReadInteger("S", "N", 0));
  EXPECT_DOUBLE_EQ(1.5, ini.ReadFloat("S", "Missing", 1.5));
  EXPECT_DOUBLE_EQ(1.5, ini.ReadFloat("S", "A", 1.5));
  // Primary and secondary key.
  EXPECT_EQ(5, ini.ReadInteger("S", "Q", "P", 9, false));
  EXPECT_EQ(-42, ini.ReadInteger("S", "N", "P", 9, false));
  EXPECT_EQ(9, ini.ReadInteger("S", "Q", "R", 9, false));
}

TEST_F(SetupIniTest, RequiredValuesRecordErrors) {
  TSetupIni ini;
  ini.SetFileName(Write("[S]\nA=1\n"));
  ASSERT_TRUE(ini.ReadIni());
  EXPECT_EQ(QString("x"), ini.ReadString("S", "Gone", "x", true));
  EXPECT_TRUE(ini.Errors().empty());
  EXPECT_EQ(QString(), ini.ReadString("S", "Gone", "", true));
  EXPECT_EQ(3, ini.ReadInteger("S", "Num", 3, true));
  ASSERT_EQ(2u, ini.Errors().size());
  EXPECT_EQ(QString("Missing value Gone from S"), ini.Errors()[0]);
  EXPECT_EQ(QString("Missing value Num from S"), ini.Errors()[1]);
  // A new read starts a new error list.
  ASSERT_TRUE(ini.ReadIni());
  EXPECT_TRUE(ini.Errors().empty());
}

TEST_F(SetupIniTest, MissingFileLeavesMemoryAlone) {
  TSetupIni ini;
  EXPECT_FALSE(ini.ReadIni());
  ini.AddValue("S", "K", "v");
  ini.SetFileName(FFolder + "nothing.ini");
  EXPECT_FALSE(ini.ReadIni());
  EXPECT_EQ(QString("v"), ini.ReadString("S", "K", ""));
}

TEST_F(SetupIniTest, SecondReadMerges) {
  TSetupIni ini;
  ini.SetFileName(Write("[S]\nA=1\nB=2\n", "a.ini"));
  ASSERT_TRUE(ini.ReadIni());
  ini.SetFileName(Write("[S]\nB=3\n[T]\nC=4\n", "b.ini"));
  ASSERT_TRUE(ini.ReadIni());
  EXPECT_EQ(QString("1"), ini.ReadString("S", "A", ""));
  EXPECT_EQ(QString("3"), ini.ReadString("S", "B", ""));
  EXPECT_EQ(QString("4"), ini.ReadString("T", "C", ""));
}

TEST_F(SetupIniTest, EncodingByByteOrderMark) {
  // "ä" as one Windows-1252 byte, and as UTF-8 behind the mark.
  TSetupIni ansi;
  ansi.SetFileName(Write("[S]\nName=p\xE4iv\xE4\n", "ansi.ini"));
  ASSERT_TRUE(ansi.ReadIni());
  EXPECT_EQ(QString::fromUtf8("päivä"), ansi.ReadString("S", "Name", ""));

  TSetupIni utf;
  utf.SetFileName(Write(kBom + "[S]\r\nName=p\xC3\xA4iv\xC3\xA4\r\n", "utf.ini"));
  ASSERT_TRUE(utf.ReadIni());
  EXPECT_EQ(QString::fromUtf8("päivä"), utf.ReadString("S", "Name", ""));
}

TEST_F(SetupIniTest, EnvironmentOverridesAndSupplies) {
  const QString file = Write("[Socket]\nPort=1500\nHost=file-host\n");
  {
    ScopedEnv port("CLIENT_SOCKET_PORT", "2053");
    ScopedEnv host("CLIENT_SOCKET_HOST", "");
    ScopedEnv extra("CLIENT_EXPERIMENTAL_SELKARHUBURL", "https://hub.test");
    TSetupIni ini("Client");
    ini.SetFileName(file);
    ASSERT_TRUE(ini.ReadIni());
    EXPECT_EQ(2053, ini.ReadInteger("Socket", "Port", 1222));
    EXPECT_EQ(QString("file-host"), ini.ReadString("Socket", "Host", ""));
    EXPECT_EQ(QString("https://hub.test"), ini.ReadString("Experimental", "SelkarHubUrl", ""));
    EXPECT_TRUE(ini.FindValue("experimental", "selkarhuburl"));

    TSetupIni noFile("Client");
    EXPECT_EQ(2053, noFile.ReadInteger("Socket", "Port", 1222));

    // Without an application name the environment is never asked.
    TSetupIni plain;
    plain.SetFileName(file);
    ASSERT_TRUE(plain.ReadIni());
    EXPECT_EQ(1500, plain.ReadInteger("Socket", "Port", 1222));
    EXPECT_FALSE(plain.FindValue("Experimental", "SelkarHubUrl"));
  }
  {
    ScopedEnv port("CLIENT_SOCKET_PORT", "");
    TSetupIni ini("Client");
    ini.SetFileName(file);
    ASSERT_TRUE(ini.ReadIni());
    EXPECT_EQ(1500, ini.ReadInteger("Socket", "Port", 1222));
    TSetupIni noFile("Client");
    EXPECT_EQ(1222, noFile.ReadInteger("Socket", "Port", 1222));
  }
}

TEST_F(SetupIniTest, EnvironmentIsAskedOncePerKeyAndRunTimeValuesWin) {
  TSetupIni ini("Client");
  {
    ScopedEnv v("CLIENT_A_B", "first");
    EXPECT_EQ(QString("first"), ini.ReadString("A", "B", ""));
  }
  // The stored environment value keeps answering.
  EXPECT_EQ(QString("first"), ini.ReadString("A", "B", ""));

  ScopedEnv v("CLIENT_A_C", "env");
  ini.AddValue("A", "C", "runtime");
  EXPECT_EQ(QString("runtime"), ini.ReadString("A", "C", ""));
  EXPECT_FALSE(ini.Changed());
}

TEST_F(SetupIniTest, WritesUtf8WithMarkAndLf) {
  const QString file = Write("[Socket]\nHost=h\nName=\" a ä \"\n[Empty]\n[Login]\nUser=u\n");
  TSetupIni ini;
  ini.SetFileName(file);
  ASSERT_TRUE(ini.ReadIni());
  ini.AddValue("Login", "Extra", "x=y");
  ini.WriteIni();
  EXPECT_TRUE(ini.Errors().empty());
  EXPECT_EQ(kBom + QString::fromUtf8("[Socket]\nHost=h\nName= a ä \n\n[Login]\nUser=u\nExtra=x=y\n\n").toUtf8(),
            testsupport::ReadAll(file));

  TSetupIni again;
  again.SetFileName(file);
  ASSERT_TRUE(again.ReadIni());
  EXPECT_EQ(QString::fromUtf8("a ä"), again.ReadString("Socket", "Name", ""));
  EXPECT_EQ(QString("x=y"), again.ReadString("Login", "Extra", ""));
}

TEST_F(SetupIniTest, CommentValueHidesTheKey) {
  const QString file = Write("[Socket]\nHost=h\nPort=1\n");
  TSetupIni ini;
  ini.SetFileName(file);
  ASSERT_TRUE(ini.ReadIni());
  ini.CommentValue("Socket", "Nothing");
  ini.CommentValue("Nothing", "Host");
  EXPECT_FALSE(ini.Changed());
  ini.CommentValue("socket", "host");
  EXPECT_TRUE(ini.Changed());
  ini.WriteIni();
  EXPECT_FALSE(ini.Changed());
  EXPECT_EQ(kBom + QByteArray("[Socket]\n#Host=h\nPort=1\n\n"), testsupport::ReadAll(file));

  TSetupIni again;
  again.SetFileName(file);
  ASSERT_TRUE(again.ReadIni());
  EXPECT_FALSE(again.FindValue("Socket", "Host"));
  EXPECT_TRUE(again.FindValue("Socket", "#Host"));
}

// A disk that takes no more bytes: the old settings stay as they were.
TEST_F(SetupIniTest, AFailedWriteKeepsTheOldFile) {
  const QByteArray old = "[Socket]\nHost=h\nPort=1\n";
  const QString file = Write(old);
  TSetupIni ini;
  ini.SetFileName(file);
  ASSERT_TRUE(ini.ReadIni());
  ini.AddValue("Login", "User", QString(5000, QLatin1Char('u')));
  rlimit vanha{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &vanha), 0);
  const auto vanhaSignaali = std::signal(SIGXFSZ, SIG_IGN);
  rlimit raja = vanha;
  raja.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &raja), 0);
  ini.WriteIni();
  setrlimit(RLIMIT_FSIZE, &vanha);
  std::signal(SIGXFSZ, vanhaSignaali);
  EXPECT_EQ(old, testsupport::ReadAll(file));
  ASSERT_EQ(1u, ini.Errors().size());
  EXPECT_EQ(QString("Saving file failed"), ini.Errors()[0]);
  EXPECT_EQ(QDir(FFolder).entryList(QDir::Files).size(), 1);
}

TEST_F(SetupIniTest, WriteFailureIsRecorded) {
  TSetupIni ini;
  ini.AddValue("S", "K", "v");
  // A folder in the place of the file.
  ASSERT_TRUE(QDir().mkpath(FFolder + "taken.ini"));
  ini.SetFileName(FFolder + "taken.ini");
  ini.WriteIni();
  ASSERT_EQ(1u, ini.Errors().size());
  EXPECT_EQ(QString("Saving file failed"), ini.Errors()[0]);
  // No file name: nothing happens.
  TSetupIni none;
  none.WriteIni();
  EXPECT_TRUE(none.Errors().empty());
}

}  // namespace
