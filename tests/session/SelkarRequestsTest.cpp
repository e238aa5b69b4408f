#include "session/SelkarRequests.h"

#include <gtest/gtest.h>

#include "session/CliTalk.h"
#include "session/ServerRequestClasses.h"

namespace {

TEST(SelkarRequests, SearchPayloadRewritesItsOwnLine) {
  THakijaRequest req("opphenk", "#KNT#K1=\"a\"", "#K1");
  TServerParamHandler p;
  p.ParseQuery(req.Payload());
  EXPECT_EQ(p.GetText(1), QString("K1=\"a\""));
  EXPECT_TRUE(p.GetBoolean(8));
  p.ParseQuery(req.Payload());
  EXPECT_EQ(p.GetText(1), QString("K1=\"a\""));
  EXPECT_FALSE(p.GetBoolean(8));
  EXPECT_TRUE(req.Readonly());
  EXPECT_EQ(p.GetInt(3), -1);
}

TEST(SelkarRequests, PrintPayloadAndReply) {
  TTulostusRequest req("opphenk");
  TServerParamHandler p;
  p.ParseQuery(req.Payload());
  ASSERT_EQ(p.Count(), 13);
  EXPECT_EQ(p.GetInt(6), -1);
  EXPECT_EQ(p.GetInt(12), 0);
  req.AddGrid(7, 0, "grid");
  p.ParseQuery(req.Payload());
  ASSERT_EQ(p.Count(), 16);
  EXPECT_EQ(p.GetRaw(15), QByteArray("grid"));

  TServerParamHandler reply;
  reply.Clear();
  for (int v : {2, 11, 1, 7}) reply.AddInt(v);
  reply.AddRaw("a");
  for (int v : {12, 0}) reply.AddInt(v);
  req.SetRawResponse(reply.BuildQuery());
  ASSERT_EQ(req.TulosCount(), 2);
  EXPECT_EQ(req.GetTulosIdx(0)->Kortti(), 11);
  EXPECT_EQ(req.GetTulosIdx(0)->GetGridIdx(0), 7);
  EXPECT_EQ(req.GetTulosIdx(0)->GetGridData(0), QByteArray("a"));
  EXPECT_EQ(req.GetTulosIdx(0)->GetGridIdx(1), 0);
  EXPECT_EQ(req.GetTulosIdx(0)->GetGridData(-1), QByteArray());
  EXPECT_EQ(req.GetTulosIdx(1)->Count(), 0);
  EXPECT_EQ(req.GetTulosIdx(2), nullptr);

  TTulostusRequest empty("opphenk");
  TServerParamHandler none;
  none.Clear();
  empty.SetRawResponse(none.BuildQuery());
  EXPECT_EQ(empty.TulosCount(), 0);
  EXPECT_EQ(empty.GetTulosIdx(0), nullptr);

  // A refusal raises with the server's text instead of printing nothing.
  TTulostusRequest refused("opphenk");
  TServerParamHandler no;
  no.Clear();
  no.SetResponseCode(500);
  no.SetResponseInfo(QStringLiteral("ei oikeutta"));
  try {
    refused.SetRawResponse(no.BuildQuery());
    ADD_FAILURE() << "no exception";
  } catch (const ECliTalkException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ei oikeutta"));
  }
  EXPECT_EQ(refused.TulosCount(), 0);
}

TEST(SelkarRequests, MessagePayloadAndResult) {
  TSendMessageRequest sms(4, mtSMS, "0401234567", true);
  sms.Props()->Recipient->SuomiFi->Database = srdbStudentsGuardians;
  sms.Props()->Sender->SuomiFi->Database = sdbDecisions;
  TServerParamHandler p;
  p.ParseQuery(sms.Payload());
  ASSERT_EQ(p.Count(), 26);
  EXPECT_EQ(p.GetInt(0), 2);
  EXPECT_EQ(p.GetText(1), QString());
  EXPECT_EQ(p.GetText(2), QString("0401234567"));
  EXPECT_EQ(p.GetInt(6), 4);
  EXPECT_TRUE(p.GetBoolean(11));
  EXPECT_EQ(p.GetText(16), QString("opphenk-guardians"));
  EXPECT_EQ(p.GetText(18), QString("opppaatokset"));
  EXPECT_FALSE(sms.Readonly());

  TServerParamHandler ok;
  ok.Clear();
  sms.SetRawResponse(ok.BuildQuery());
  EXPECT_TRUE(sms.Success());
  EXPECT_EQ(sms.ErrorCode(), 0);
  TSendMessageRequest mail(1, mtSMTP, "a@b.fi", false);
  TServerParamHandler bad;
  bad.SetResponseCode(400);
  mail.SetRawResponse(bad.BuildQuery());
  EXPECT_FALSE(mail.Success());
  EXPECT_EQ(mail.ErrorCode(), 1);
  TSendMessageRequest mail2(1, mtSMTP, "a@b.fi", false);
  bad.AddInt(9);
  mail2.SetRawResponse(bad.BuildQuery());
  EXPECT_EQ(mail2.ErrorCode(), 9);
}

}  // namespace
