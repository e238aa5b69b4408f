/*
 * Checks the queue of hot messages and the lookups that turn codes into operations, texts and
 * command words. FindItem picks the message to handle next but leaves it in the queue; handing the
 * result to RemoveItem takes it out, so the first test alternates the two to walk through the
 * order.
 */
#include "vakri/server/VakriHotMessageUtils.h"

#include <gtest/gtest.h>

#include "vakri/server/VakriMaintenanceUtils.h"

namespace {

TEST(VakriHotMessageManagerTest, LogoutGoesFirstAndNoneIsIgnored) {
  TVakriHotMessageManager m;
  m.Add(hmtNone, QStringLiteral("x"));
  EXPECT_EQ(m.Count(), 0);
  // With an empty queue FindItem still returns an item, of type hmtNone, so a caller can look at
  // the type instead of the count.
  EXPECT_EQ(m.FindItem().HotType, hmtNone);
  m.Add(hmtMaintenance, QStringLiteral("huolto"));
  m.Add(hmtLogout, QStringLiteral("ensimmäinen"));
  m.Add(hmtOptimization, QByteArray("data"), QStringLiteral("opt"));
  m.Add(hmtLogout, QStringLiteral("toinen"));
  EXPECT_TRUE(m.LoggingOut());
  // Of two logouts the later one is found first, ahead of the maintenance message that was queued
  // before both.
  EXPECT_EQ(m.FindItem().Msg, QStringLiteral("toinen"));
  m.RemoveItem(m.FindItem());
  EXPECT_EQ(m.FindItem().Msg, QStringLiteral("ensimmäinen"));
  m.RemoveItem(m.FindItem());
  EXPECT_FALSE(m.LoggingOut());
  EXPECT_EQ(m.FindItem().HotType, hmtMaintenance);
  m.Clear();
  EXPECT_EQ(m.Count(), 0);
}

TEST(VakriHotMessageManagerTest, RemoveTakesOnlyTheFirstIdenticalMessage) {
  TVakriHotMessageManager m;
  m.Add(hmtOptimization, QByteArray("a"), QStringLiteral("opt"));
  m.Add(hmtOptimization, QByteArray("b"), QStringLiteral("opt"));
  m.Add(hmtOptimization, QByteArray("a"), QStringLiteral("opt"));
  // Removal goes by equal type, text and data, so a freshly filled item will do. From a, b, a the
  // first a goes, which leaves b at the front.
  TVakriHotMessageItem item;
  item.HotType = hmtOptimization;
  item.Msg = QStringLiteral("opt");
  item.Data = "a";
  m.RemoveItem(item);
  EXPECT_EQ(m.Count(), 2);
  EXPECT_EQ(m.FindItem().Data, QByteArray("b"));
  item.Data = "c";  // different data: not identical
  m.RemoveItem(item);
  EXPECT_EQ(m.Count(), 2);
}

TEST(VakriHotMessageUtilsTest, HotplugOperationsAndTexts) {
  EXPECT_EQ(TVakriHotMessageUtils::GetHotplugOperation(1), hpoConnectToFile);
  EXPECT_EQ(TVakriHotMessageUtils::GetHotplugOperation(2), hpoUnplugFile);
  EXPECT_EQ(TVakriHotMessageUtils::GetHotplugOperation(3), hpoUnknown);
  EXPECT_EQ(TVakriHotMessageUtils::GetHotplugOperation(-1), hpoUnknown);
  EXPECT_EQ(TVakriHotMessageUtils::GetHotMessageTypeAsText(hmtOptimization), QStringLiteral("optimization"));
  // The cast makes a value without a text of its own, to reach the fallback.
  EXPECT_EQ(TVakriHotMessageUtils::GetHotMessageTypeAsText(static_cast<TVakriHotMessageType>(9)),
            QStringLiteral("unknown"));
}

TEST(VakriMaintenanceUtilsTest, CommandWords) {
  EXPECT_EQ(VakriMaintenanceCommand(vmtUnkown), QByteArray());
  EXPECT_EQ(VakriMaintenanceCommand(vmtCreateFile), QByteArray("SAVEASNEW"));
  EXPECT_EQ(VakriMaintenanceCommand(vmtGetDateOfNewestSnapshot), QByteArray("DATECHK"));
  EXPECT_EQ(VakriMaintenanceCommand(vmtGetFileVersions), QByteArray("VERSIONLIST"));
  EXPECT_EQ(VakriMaintenanceCommand(static_cast<TVakriMaintenanceType>(14)), QByteArray());
}

}  // namespace
