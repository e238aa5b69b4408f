#include "session/ServerRequestClasses.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/TestSupport.h"

using testsupport::FromHex;

namespace {

class TPair : public TServerParamBaseObject {
 public:
  QByteArray Bytes;
  void ParseData(const QByteArray& Data) override { Bytes = Data; }
  QByteArray BuildData() override { return Bytes; }
};

std::unique_ptr<TServerParamBaseObject> MakePair() { return std::make_unique<TPair>(); }

TEST(ServerParamHandler, EmptyListsAndTheResponseHeader) {
  TServerParamHandler fresh;
  EXPECT_EQ(fresh.BuildQuery(), FromHex("0000000000000000"));
  TServerParamHandler parsed;
  parsed.ParseQuery(FromHex("0000000000000000"));
  EXPECT_EQ(parsed.ResponseCode(), 0);
  EXPECT_EQ(parsed.ResponseInfo(), QString());
  EXPECT_EQ(parsed.Count(), 0);

  fresh.Clear();
  EXPECT_EQ(fresh.BuildQuery(), FromHex("c800000000000000"));
  fresh.SetResponseInfo("ok");
  EXPECT_EQ(fresh.BuildQuery(), FromHex("c800000002000000") + "ok");

  TServerParamHandler b;
  b.AddBoolean(true);
  EXPECT_EQ(b.BuildQuery(), FromHex("0000000000000000" "01000000" "02000000" "01000000") + "1");
}

TEST(ServerParamHandler, EveryKindRoundTrips) {
  TServerParamHandler out;
  out.SetResponseCode(204);
  out.SetResponseInfo(QStringLiteral("päivä €"));
  TPair pair;
  pair.Bytes = "\x01\x02";
  nlohmann::ordered_json js = {{"b", 1}, {"a", "ä"}};
  out.AddInt(-2);
  out.AddBoolean(false);
  out.AddRaw(QByteArray("\x00\xFF", 2));
  out.AddText(QStringLiteral("Åke"));
  out.AddText(QStringLiteral("Ωmega"));
  out.AddDatetime(45000.25);
  out.AddIntegerArray({1, -1, 70000});
  out.AddIntegerArray({});
  out.AddDouble(-0.5);
  out.AddClass(&pair);
  out.AddClass(nullptr);
  out.AddJson(js);

  // Texts that fit the code page go as 1252, others as UTF-8.
  EXPECT_EQ(out.Values()[3].Data, QByteArray("\xC5ke"));
  EXPECT_EQ(out.Values()[4].Data, QStringLiteral("Ωmega").toUtf8());
  EXPECT_EQ(out.Values()[11].Data, QByteArray("{\"b\":1,\"a\":\"\xE4\"}"));

  TServerParamHandler in;
  in.ParseQuery(out.BuildQuery());
  EXPECT_EQ(in.ResponseCode(), 204);
  EXPECT_EQ(in.ResponseInfo(), QStringLiteral("päivä €"));
  ASSERT_EQ(in.Count(), 12);
  EXPECT_EQ(in.GetInt(), -2);
  EXPECT_FALSE(in.GetBoolean());
  EXPECT_EQ(in.GetRaw(), QByteArray("\x00\xFF", 2));
  EXPECT_EQ(in.GetText(), QStringLiteral("Åke"));
  EXPECT_EQ(in.GetText(), QStringLiteral("Ωmega"));
  EXPECT_EQ(in.GetDatetime(), 45000.25);
  EXPECT_EQ(in.GetIntegerArray(), (TIntegerArray{1, -1, 70000}));
  EXPECT_TRUE(in.GetIntegerArray().empty());
  EXPECT_EQ(in.GetDouble(), -0.5);
  auto obj = in.GetClass(MakePair);
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(static_cast<TPair*>(obj.get())->Bytes, QByteArray("\x01\x02"));
  EXPECT_EQ(in.GetClass(MakePair), nullptr);
  auto back = in.GetJson();
  EXPECT_EQ(back->dump(), js.dump());
  EXPECT_THROW(in.GetInt(), EServerParamException);

  in.Clear();
  EXPECT_EQ(in.Count(), 0);
  EXPECT_EQ(in.ResponseCode(), 200);
}

TEST(ServerParamHandler, WrongKindOrIndexRaisesAndDoesNotAdvance) {
  TServerParamHandler p;
  p.AddText("a");
  p.AddInt(5);
  p.AddInt(6);
  try {
    p.GetInt();
    FAIL();
  } catch (const EServerParamException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Invalid data type. Expected 1 got 4."));
  }
  EXPECT_EQ(p.GetText(), QStringLiteral("a"));  // the failed getter did not move
  try {
    static_cast<const TServerParamHandler&>(p).GetText(3);
    FAIL();
  } catch (const EServerParamException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("List index out of bounds (3)"));
  }
  EXPECT_THROW(static_cast<const TServerParamHandler&>(p).GetInt(-1), EServerParamException);
  EXPECT_EQ(p.GetInt(), 5);
}

TEST(ServerParamHandler, ShortAndOddReplies) {
  struct Case {
    const char* Name;
    QByteArray Data;
    bool Raises;
    int Count;
  };
  const QByteArray head = FromHex("c8000000" "00000000");
  const std::vector<Case> cases = {
      {"stray byte after text", head + "x", false, 0},
      {"cut response code", FromHex("c800"), true, 0},
      {"cut count", head + FromHex("010000"), true, 0},
      {"cut type of second value", head + FromHex("02000000" "01000000" "04000000" "05000000" "0100"), true, 1},
      {"value longer than data", head + FromHex("01000000" "03000000" "09000000") + "abc", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TServerParamHandler p;
    if (c.Raises)
      EXPECT_THROW(p.ParseQuery(c.Data), ERangeError);
    else
      EXPECT_NO_THROW(p.ParseQuery(c.Data));
    EXPECT_EQ(p.Count(), c.Count);
  }
  TServerParamHandler p;
  p.ParseQuery(head + FromHex("01000000" "03000000" "09000000") + "abc");
  EXPECT_EQ(static_cast<const TServerParamHandler&>(p).GetRaw(0), QByteArray("abc"));
}

}  // namespace
