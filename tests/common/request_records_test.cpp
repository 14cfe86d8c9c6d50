/*
 * Checks how JSON values are read into plain types, how request records own and copy their data,
 * and how a server reply puts flow numbers into print records. The readers differ in what a
 * refusal leaves behind, so outputs start with a marker value. For flow numbers, a reply is parsed
 * and validated as a whole before records change; the refusal cases compare the records before and
 * after.
 */
#include "common/label_platform/request_records.h"

#include <gtest/gtest.h>

#include "common/json/json_bytes.h"
#include "tests/support/test_texts.h"

using kest::test::ParseJson;

namespace {

TEST(ReadJsonTest, IntegersAcceptNumbersAndBooleansOnly) {
  const Json::Value v = ParseJson(R"({"i":-5,"u":4000000000,"t":true,"f":false,"s":"5","d":1.5,"n":null})");
  // 4000000000 is above the int range and is clamped to 2147483647 instead of refused. The text
  // "5" and the fraction 1.5 are not converted.
  struct Case {
    const char* key;
    bool ok;
    int value;
  } cases[] = {{"i", true, -5},  {"u", true, 2147483647}, {"t", true, 1},  {"f", true, 0},
               {"s", false, 0}, {"d", false, 0},          {"n", false, 0}, {"missing", false, 0}};
  for (const auto& c : cases) {
    // Starting from 99 shows that a refused read writes 0 and does not keep the old value.
    int out = 99;
    EXPECT_EQ(ReadJsonInt(v, c.key, out), c.ok) << c.key;
    EXPECT_EQ(out, c.value) << c.key;
  }
  int out = 99;
  // An array root is refused even though the key "0" looks like an index.
  EXPECT_FALSE(ReadJsonInt(ParseJson("[1]"), "0", out));
  EXPECT_EQ(out, 0);
}

TEST(ReadJsonTest, StringsAndTheirFallback) {
  const Json::Value v = ParseJson(R"({"FName":"标签","FNum":3})");
  std::u16string out = u"previous";
  EXPECT_TRUE(ReadJsonString(v, "FName", out));
  EXPECT_EQ(out, u"标签");
  out = u"previous";
  EXPECT_FALSE(ReadJsonString(v, "FNum", out));
  EXPECT_FALSE(ReadJsonString(v, "FNone", out));
  EXPECT_FALSE(ReadJsonString(Json::Value("FName"), "FName", out));
  // Unlike ReadJsonInt, a refused string read leaves the target as it was.
  EXPECT_EQ(out, u"previous");
  // The result tells whether the value came from the JSON, so it is false even when the fallback
  // was stored. A null fallback gives an empty text.
  EXPECT_FALSE(ReadJsonStringOr(v, "FNone", u"fallback", out));
  EXPECT_EQ(out, u"fallback");
  EXPECT_FALSE(ReadJsonStringOr(v, "FNum", nullptr, out));
  EXPECT_EQ(out, u"");
  EXPECT_TRUE(ReadJsonStringOr(v, "FName", u"fallback", out));
  EXPECT_EQ(out, u"标签");
}

TEST(RequestRecordsTest, ParamsOwnTheirPayloadAndStartEmpty) {
  auto owned = std::make_unique<orvane::BatchBindInfo>(orvane::BatchBindInfo{u"S1", u"P1", {u"1", u"2", u"3"}});
  // Taken before the move, because owned is null afterwards. Equal addresses prove that the
  // payload was handed over, not copied.
  const orvane::BatchBindInfo* payload = owned.get();
  int marker = 0;
  auto params = std::make_unique<orvane::HttpPostParams<orvane::BatchBindInfo>>(&marker, std::move(owned));
  EXPECT_EQ(params->Window(), &marker);
  EXPECT_EQ(params->Payload(), payload);
  EXPECT_EQ(params->Result().code, 0);
  EXPECT_TRUE(params->Result().text.empty());
  EXPECT_TRUE(params->Result().body.empty());
  params->Result().body.assign(100, 7);
  params.reset();  // the leak checker verifies that payload, ids and body are released
}

TEST(RequestRecordsTest, LoginRecordsCarryTheirKindAndCopyWhole) {
  EXPECT_EQ(LoginInfo().kind, 0);
  EXPECT_EQ(ConnectInfo().kind, 1);
  EXPECT_EQ(OAuthInfo().kind, 2);
  EXPECT_EQ(CallbackInfo().kind, 3);
  ConnectInfo original;
  EXPECT_EQ(original.port, 19000);
  original.IPAddr = u"10.0.0.5";
  // Moved off the default of 19000, so that a copy which missed the port would show.
  original.port = 19100;
  original.AppID = u"id";
  original.AppKey = u"key";
  original.label = u"lbl";
  const ConnectInfo copy(original);
  EXPECT_EQ(copy.kind, 1);
  EXPECT_EQ(copy.IPAddr, u"10.0.0.5");
  EXPECT_EQ(copy.port, 19100);
  EXPECT_EQ(copy.AppID, u"id");
  EXPECT_EQ(copy.AppKey, u"key");
  EXPECT_EQ(copy.label, u"lbl");
  const orvane::LabelInfo label;
  EXPECT_EQ(label.state, 0);
  EXPECT_EQ(label.width, 0);
  EXPECT_TRUE(label.id.empty());
}

}  // namespace

namespace {

orvane::FlowPrintInfo FlowInfo(const std::string& records) {
  orvane::FlowPrintInfo info;
  // Source 0 binds two names and source 1 binds none; the tests choose between them by index.
  info.flowDataSources = {{u"F1", {u"sn", u"sn2"}}, {u"F2", {}}};
  info.printRecords = ParseJson(records);
  return info;
}

bool Apply(orvane::FlowPrintInfo& info, size_t source, const std::string& reply, std::u16string& reason) {
  return info.ApplyFlowNumbers(source, reinterpret_cast<const uint8_t*>(reply.data()), reply.size(), reason);
}

TEST(FlowNumbersTest, EveryBoundNameOfEachRecordTakesTheNextNumber) {
  orvane::FlowPrintInfo info = FlowInfo(R"([{"a":1}, 7, null, {"sn":"old"}])");
  std::u16string reason;
  // The record 7 is no object and takes no number, while null becomes an object and takes N2. The
  // entry 5 is no string and is passed over, so the last record gets N3 in place of "old", and N4
  // is left over.
  ASSERT_TRUE(Apply(info, 0, R"({"ret":0,"data":["N1","N2",5,"N3","N4"]})", reason));
  EXPECT_EQ(info.printRecords, ParseJson(R"([{"a":1,"sn":"N1","sn2":"N1"}, 7, {"sn":"N2","sn2":"N2"},
                                         {"sn":"N3","sn2":"N3"}])"));
  // A source without bound names takes nothing.
  const Json::Value before = info.printRecords;
  EXPECT_TRUE(Apply(info, 1, R"({"ret":0,"data":["X","Y","Z"]})", reason));
  EXPECT_EQ(info.printRecords, before);
}

TEST(FlowNumbersTest, RefusedMalformedOrTooFewNumbersChangeNothing) {
  // Success needs ret to be the number 0 and data to be an array with entries. A refusal reports
  // the reply's msg if there is one, otherwise a general text; too few numbers have a text of
  // their own.
  struct Case {
    const char* reply;
    std::u16string reason;
  } cases[] = {
      {R"({"ret":0,"data":["N1"]})", u"流水号数量不足！"},
      {R"({"ret":3,"msg":"流水号已用完","data":["N1","N2"]})", u"流水号已用完"},
      {R"({"ret":3,"data":["N1","N2"]})", u"流水号获取失败！"},
      {R"({"ret":"0","data":["N1","N2"]})", u"流水号获取失败！"},
      {R"({"ret":0,"data":[]})", u"流水号获取失败！"},
      {R"({"ret":0,"data":{"a":"N1"}})", u"流水号获取失败！"},
      {R"({"data":["N1","N2"]})", u"流水号获取失败！"},
      {R"(["N1","N2"])", u"流水号获取失败！"},
      {"not json", u"流水号获取失败！"},
  };
  for (const auto& c : cases) {
    // Both records need a number, since null takes one too. With only N1 the first record could be
    // filled, but it must stay unchanged as well.
    orvane::FlowPrintInfo info = FlowInfo(R"([{"a":1}, null])");
    const Json::Value before = info.printRecords;
    std::u16string reason;
    EXPECT_FALSE(Apply(info, 0, c.reply, reason)) << c.reply;
    EXPECT_EQ(reason, c.reason) << c.reply;
    EXPECT_EQ(info.printRecords, before) << c.reply;
  }
}

}  // namespace
