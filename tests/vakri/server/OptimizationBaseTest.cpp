/*
 * Checks the static helpers that fold an optimizer's status, pack and unpack a response and derive
 * identifiers, and the growing wait between polls of a problem. The response tests pass their
 * status through the folding first, so a response holds the folded value, not the signed one.
 */
#include "vakri/server/OptimizationBase.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Utils/utils.h"
#include "support/TestSupport.h"

namespace {

TEST(OptimizationBaseTest, StatusCodes) {
  // Statuses -4 to 5 are kept as one unsigned byte, so -4 becomes 256 - 4 = 252. Values outside
  // that range, and text that is no number, give 255, the same as -1.
  const std::vector<std::pair<int32_t, int>> cases = {{-4, 252}, {-1, 255}, {0, 0}, {5, 5}, {6, 255}, {-5, 255}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(TOptimizationUtils::GetResponseStatus(value), expected);
    EXPECT_EQ(TOptimizationUtils::GetResponseStatus(QString::number(value)), expected);
  }
  EXPECT_EQ(TOptimizationUtils::GetResponseStatus(QStringLiteral("abc")), 255);
}

TEST(OptimizationBaseTest, ResponseRoundTripsForEveryStatus) {
  for (int32_t status = -4; status <= 5; ++status) {
    SCOPED_TRACE(status);
    TOptimizationResponse r;
    r.Id = QStringLiteral("ongelma-ä");
    r.Status = TOptimizationUtils::GetResponseStatus(status);
    // The trailing zero byte shows that the body travels by length and does not end at a null.
    r.ResponseBody = QByteArray("{\"solution\":[1,2]}") + QByteArray(1, '\0');
    const QByteArray raw = TOptimizationUtils::ResponseToRaw(r);
    const TOptimizationResponse back = TOptimizationUtils::RawToResponse(raw);
    EXPECT_EQ(back.Id, r.Id);
    EXPECT_EQ(back.Status, r.Status);
    EXPECT_EQ(back.ResponseBody, r.ResponseBody);
  }
  TOptimizationResponse r;
  r.Id = QStringLiteral("x");
  r.Status = TOptimizationUtils::GetResponseStatus(-2);
  r.ResponseBody = "b";
  // Little-endian layout: id length 1, "x", the status as a signed 16-bit -2, body length 1, "b".
  EXPECT_EQ(TOptimizationUtils::ResponseToRaw(r), testsupport::FromHex("0100 78 feff 01000000 62"));
}

TEST(OptimizationBaseTest, PollingScheduleSlowsDown) {
  TOptimizationProblem p(QStringLiteral("i"), QStringLiteral("p"), nlohmann::json{{"a", 1}}, QStringLiteral("t"));
  EXPECT_EQ(p.RequestBody(), QByteArray(R"({"a":1})"));
  const std::map<int, int> waits = {{10, 1}, {11, 2}, {20, 2}, {21, 5}, {50, 5}, {51, 60}};
  // Every poll must be made, since the wait depends on the running count; only the edges of each
  // step are compared.
  for (int poll = 1; poll <= 51; ++poll) {
    const TDateTime before = Now();
    p.UpdateNextPollingTime();
    const auto it = waits.find(poll);
    if (it == waits.end()) continue;
    SCOPED_TRACE(poll);
    const double seconds = (p.NextPollingTime() - before) * 86400.0;
    EXPECT_NEAR(seconds, it->second, 0.5);
  }
  EXPECT_EQ(p.PollCounter(), 51);
}

TEST(OptimizationBaseTest, Identifiers) {
  EXPECT_EQ(TOptimizationUtils::GenerateTargetId(4021), QStringLiteral("4021"));
  const QString id = TOptimizationUtils::GenerateInstanceId(QStringLiteral("c1"), QStringLiteral("4021"));
  EXPECT_EQ(id.size(), 32);
  EXPECT_EQ(id, id.toLower());
  EXPECT_EQ(id, TOptimizationUtils::GenerateInstanceId(QStringLiteral("c1"), QStringLiteral("4021")));
  EXPECT_NE(id, TOptimizationUtils::GenerateInstanceId(QStringLiteral("c2"), QStringLiteral("4021")));
}

}  // namespace
