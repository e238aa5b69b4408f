#include "platform/HtmlDom.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "support/TestSupport.h"

namespace {

QStringList* gHtmlDomWarnings = nullptr;

void HtmlDomTestHandler(QtMsgType Type, const QMessageLogContext&, const QString& Text) {
  if (Type == QtWarningMsg && gHtmlDomWarnings) gHtmlDomWarnings->append(Text);
}

}  // namespace

// libxml2 is opened with the first page read. Where it cannot be (in a
// fresh process whose library path finds first a file of that name that is
// no library), no page is read and the reason is told once.
TEST(HtmlDomLibrary, WithoutLibxml2NothingIsReadAndTheReasonIsToldOnce) {
  if (qEnvironmentVariableIsSet("SELKAR_TEST_NO_LIBXML2")) {
    QStringList warnings;
    gHtmlDomWarnings = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(HtmlDomTestHandler);
    const bool read = HtmlDokumentti(QStringLiteral("<p>a</p>")) || HtmlDokumentti(QStringLiteral("<p>b</p>"));
    qInstallMessageHandler(previous);
    gHtmlDomWarnings = nullptr;
    EXPECT_FALSE(read);
    ASSERT_EQ(warnings.size(), 1) << warnings.join(u'\n').toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("libxml2.so.2"))) << warnings[0].toStdString();
    return;
  }
  const auto doc = HtmlDokumentti(QStringLiteral("<p>a</p>"));
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->Nimi, QStringLiteral("html"));

  const QString folder = testsupport::NewTempFolder(QStringLiteral("nolibxml2"));
  testsupport::WriteFile(folder + QStringLiteral("libxml2.so.2"), "not a library\n");
  const QString path = qEnvironmentVariable("LD_LIBRARY_PATH");
  QString out;
  EXPECT_EQ(testsupport::RunThisTestInAChild({QStringLiteral("SELKAR_TEST_NO_LIBXML2=1"),
                                              QStringLiteral("LD_LIBRARY_PATH=") + folder +
                                                  (path.isEmpty() ? QString() : QStringLiteral(":") + path)},
                                             &out),
            0)
      << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
}
