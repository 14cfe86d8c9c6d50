#include "common/label_platform/data_session.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/common/platform_test_support.h"
#include "tests/support/http_stand_in.h"

namespace {

using kest::test::HttpStandIn;
using kest::test::ScriptedReply;
using platform_test::ExpectSigned;

std::string Text(const ByteVector& bytes) { return std::string(bytes.begin(), bytes.end()); }
ByteVector Bytes(const std::string& text) { return ByteVector(text.begin(), text.end()); }

// A scripted reply and the code and session message it must give.
struct ReplyCase {
  ScriptedReply reply;
  int code;
  const char16_t* message;
};

class DataSessionTest : public ::testing::Test {
 protected:
  // The port is a parameter so that one test can aim a session at a port that refuses connections.
  DataSession SessionOn(uint16_t port) {
    return DataSession(platform_test::kToken, platform_test::kSignKey, "/Service.ashx", u"127.0.0.1", port,
                       platform_test::FastLimits());
  }

  HttpStandIn platform;
  DataSession session = SessionOn(platform.Port());
};

TEST_F(DataSessionTest, EncodesTheTokenOnceAndSignsWithTheRawToken) {
  EXPECT_EQ(session.EncodedToken(), platform_test::kEncodedToken);
  platform.Enqueue(ScriptedReply::Json("{\"ret\":0}"));
  const ByteVector body = Bytes("FOwner=x");
  std::u16string url;
  // The body given for signing is the same one that Post sends afterwards, and the URL that comes
  // back already carries the query parameters.
  session.SignRequest("/Service.ashx", "Probe", body, url);
  ByteVector reply;
  ASSERT_EQ(session.Post(url, kFormHeaderLine, body, reply), 0);
  EXPECT_EQ(session.Message(), u"");
  ASSERT_EQ(platform.Requests().size(), 1u);
  ExpectSigned(platform.Requests()[0], "Probe");
}

TEST_F(DataSessionTest, EveryRequestCarriesAFreshNonce) {
  std::u16string first, second;
  session.SignRequest("/Service.ashx", "A", {}, first);
  session.SignRequest("/Service.ashx", "A", {}, second);
  // Skips the six characters of "nonce=" and compares the ten that follow. Method, path and body
  // are equal in both calls, so a difference has to come from the nonce.
  const auto nonceOf = [](const std::u16string& url) { return url.substr(url.find(u"nonce=") + 6, 10); };
  EXPECT_NE(nonceOf(first), nonceOf(second));
}

// One row ties an operation to the method name it must sign with and the exact body it must send.
struct FormCase {
  const char* method;
  std::function<int(DataSession&, ByteVector&)> call;
  std::string body;
};

TEST_F(DataSessionTest, FormOperationsSendTheirMethodAndFields) {
  std::u16string contentType;
  // The rows also fix the encoding rules: a hyphen becomes %2D, so L-1 is sent as L%2D1, and an
  // empty binder keeps its field name. In BindLabel the empty second label still counts, giving
  // FLabelCount=3 and a bare FLabelID_1=, so the indexes match the positions in the input.
  const std::vector<FormCase> cases = {
      {"GetUserLabels", [](DataSession& s, ByteVector& r) { return s.GetUserLabels(u"own er", r); },
       "FOwner=own%20er"},
      {"GetLabelFile",
       [&](DataSession& s, ByteVector& r) { return s.GetLabelFile(u"o", u"L-1", r, contentType); },
       "FID=L%2D1&FOwner=o"},
      {"GetLabelFileByCode",
       [&](DataSession& s, ByteVector& r) { return s.GetLabelFileByCode(u"o", u"码", r, contentType); },
       "FCode=%E7%A0%81&FOwner=o"},
      {"GetFlowNo", [](DataSession& s, ByteVector& r) { return s.GetFlowNo(u"o", u"F1", 12, r); },
       "FID=F1&Count=12&FOwner=o"},
      {"GetBindLabels", [](DataSession& s, ByteVector& r) { return s.GetBindLabels(u"o", u"S1", u"", r); },
       "FServiceID=S1&FBinder=&FOwner=o"},
      {"BindLabel",
       [](DataSession& s, ByteVector& r) { return s.BindLabel(u"o", u"S1", u"P 1", u"b", {u"7", u"", u"9"}, r); },
       "FLabelCount=3&FLabelID_0=7&FLabelID_1=&FLabelID_2=9&FServiceID=S1&FPrinter=P%201&FBinder=b&FOwner=o"},
      {"GetServiceList", [](DataSession& s, ByteVector& r) { return s.GetServiceList(r); }, ""},
  };
  for (const auto& c : cases) {
    platform.Enqueue(ScriptedReply::Json("{\"ret\":3,\"msg\":\"form replies are not read\"}"));
    // The leading ">" proves that reply bytes are appended to what the buffer already holds. The
    // scripted ret 3 does not matter here: a form operation gives 0 once the exchange succeeds.
    ByteVector reply = Bytes(">");
    EXPECT_EQ(c.call(session, reply), 0) << c.method;
    EXPECT_EQ(Text(reply), ">{\"ret\":3,\"msg\":\"form replies are not read\"}") << c.method;
    EXPECT_EQ(session.Message(), u"") << c.method;
  }
  const auto requests = platform.Requests();
  ASSERT_EQ(requests.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].method);
    ExpectSigned(requests[i], cases[i].method);
    EXPECT_EQ(requests[i].body, cases[i].body);
    EXPECT_EQ(requests[i].Header("Content-Type"), "application/x-www-form-urlencoded");
    // The length counts encoded bytes: "FOwner=own%20er" is 15, although the owner itself has only
    // 6 characters.
    EXPECT_EQ(requests[i].Header("Content-Length"), std::to_string(cases[i].body.size()));
  }
}

TEST_F(DataSessionTest, LabelFileReportsTheContentTypeOnlyWhenThereIsOne) {
  platform.Enqueue(ScriptedReply::Bytes("LFX\x01", "application/octet-stream"));
  ScriptedReply untyped = ScriptedReply::Bytes("raw", "");
  // Without this the reply would still carry a Content-Type header. With no header the operation
  // leaves contentType alone, so the value from the first call is still there after the second.
  untyped.headers.clear();
  platform.Enqueue(untyped);
  std::u16string contentType;
  ByteVector reply;
  ASSERT_EQ(session.GetLabelFile(u"o", u"1", reply, contentType), 0);
  EXPECT_EQ(contentType, u"application/octet-stream");
  EXPECT_EQ(Text(reply), "LFX\x01");
  reply.clear();
  ASSERT_EQ(session.GetLabelFileByCode(u"o", u"c", reply, contentType), 0);
  EXPECT_EQ(contentType, u"application/octet-stream");
  EXPECT_EQ(Text(reply), "raw");
}

TEST_F(DataSessionTest, TransportFailuresSetTheirMessages) {
  // An HTTP error status gives -507, while a connection that closes early gives -506. The cut body
  // matters most: bytes that arrived before the break must not reach the caller's buffer.
  const std::vector<ReplyCase> cases = {
      {ScriptedReply::Json("{}", 404), -507, u"HttpPost失败：请求出错！"},
      {ScriptedReply::Failure(ScriptedReply::Kind::kCloseAtOnce), -506, u"HttpPost失败：发送数据失败！"},
      {ScriptedReply::Failure(ScriptedReply::Kind::kCutBody), -506, u"HttpPost失败：发送数据失败！"},
  };
  for (const auto& c : cases) {
    platform.Enqueue(c.reply);
    ByteVector reply;
    EXPECT_EQ(session.GetUserLabels(u"o", reply), c.code);
    EXPECT_EQ(session.Message(), c.message);
    EXPECT_TRUE(reply.empty());
  }
  DataSession unreachable = SessionOn(kest::test::RefusingLoopbackPort());
  ByteVector reply;
  EXPECT_EQ(unreachable.GetServiceList(reply), -502);
  EXPECT_EQ(unreachable.Message(), u"HttpPost失败：InternetConnect失败！");
  // These codes are checked through the mapping function alone, without provoking them on a
  // connection. Codes -504 and -505 share one text, and an unlisted code such as -9 falls back to
  // the general one.
  EXPECT_EQ(HttpPostMessage(-501), u"HttpPost失败：InternetOpen失败！");
  EXPECT_EQ(HttpPostMessage(-503), u"HttpPost失败：HttpOpenRequest失败！");
  EXPECT_EQ(HttpPostMessage(-504), u"HttpPost失败：HttpAddRequestHeaders失败！");
  EXPECT_EQ(HttpPostMessage(-505), u"HttpPost失败：HttpAddRequestHeaders失败！");
  EXPECT_EQ(HttpPostMessage(-9), u"HttpGet失败：网络异常！");
}

TEST_F(DataSessionTest, LabelThumbOnlyBuildsTheRequest) {
  std::u16string host, url;
  uint16_t port = 0;
  ByteVector body;
  EXPECT_EQ(session.GetLabelThumb(u"o", u"T 1", host, port, url, body), 0);
  EXPECT_EQ(host, u"127.0.0.1");
  EXPECT_EQ(port, platform.Port());
  EXPECT_EQ(Text(body), "FLabelID=T%201&FOwner=o");
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(url.rfind(u"/Service.ashx?access_token=", 0), 0u);
  EXPECT_NE(url.find(u"&method=GetLabelThumb&"), std::u16string::npos);
  EXPECT_TRUE(platform.Requests().empty());
}

// Returns whatever follows the fixed prefix of the content type. It uses EXPECT because the ASSERT
// macros cannot be used in a function that returns a value.
std::string Boundary(const kest::test::RecordedRequest& request) {
  const std::string type = request.Header("Content-Type");
  const std::string prefix = "multipart/form-data; boundary=";
  EXPECT_EQ(type.rfind(prefix, 0), 0u);
  return type.substr(prefix.size());
}

// Each part begins with the line break that ends the previous delimiter and finishes with the next
// delimiter. Parts can therefore be joined directly after a single opening "--" and boundary.
std::string Part(const std::string& boundary, const std::string& name, const std::string& value) {
  return "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n--" + boundary;
}

// Comes last in a body: its delimiter has the extra "--" that closes a multipart message.
std::string FilePart(const std::string& boundary, const std::string& data) {
  return "\r\nContent-Disposition: form-data; name=\"FPrintData\"; filename=\"C:\\1.json\"\r\n"
         "Content-Type: application/octet-stream\r\n\r\n" +
         data + "\r\n--" + boundary + "--\r\n";
}

const std::string kDataReply = "{\"ret\":0,\"msg\":\"\",\"data\":{\"a\":1,\"b\":[1,2]}}";
const std::string kPrintData = "[{\"name\":\"中\"}]";

// Fixes the arguments that the tests do not vary; the true stands for the unique key flag and is
// expected as FUniqueKey=1.
int PrintLabel(DataSession& session, const char* flow, int flowLength, std::string& result) {
  return session.PrintLabel(u"own", u"L1", 3, u"PK 1", true, flow, flowLength,
                            reinterpret_cast<const uint8_t*>(kPrintData.data()), kPrintData.size(), result);
}

TEST_F(DataSessionTest, PrintLabelSendsItsPartsAndReturnsTheStyledData) {
  platform.Enqueue(ScriptedReply::Json(kDataReply));
  platform.Enqueue(ScriptedReply::Json(kDataReply));
  std::string result;
  // The length of 5 is ignored because the flow pointer is null, and the request then has no
  // FFlowDataSource part at all.
  ASSERT_EQ(PrintLabel(session, nullptr, 5, result), 0);
  // Only the data member comes back, written out again with an indent of three spaces and a final
  // line break, not in the layout the server used.
  EXPECT_EQ(result, "{\n   \"a\" : 1,\n   \"b\" : [ 1, 2 ]\n}\n");
  EXPECT_EQ(session.Message(), u"打印成功");
  const char flow[] = "{\"F1\":2}";
  // The text {"F1":2} is exactly 8 bytes, so the terminating zero is not sent.
  ASSERT_EQ(PrintLabel(session, flow, 8, result), 0);

  const auto requests = platform.Requests();
  ASSERT_EQ(requests.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    ExpectSigned(requests[i], "PrintLabel");
    const std::string b = Boundary(requests[i]);
    // Only the fixed start of the boundary is checked; the expected body is built from the
    // boundary actually received.
    EXPECT_EQ(b.rfind("----------cq7Qf4P4Kn2qD4MG1Ig8wu0wa4xh8", 0), 0u);
    const std::string head = "--" + b + Part(b, "FLabelID", "L1") + Part(b, "FPrintCount", "3") +
                             Part(b, "FPrintMode", "0") + Part(b, "FOwner", "own") +
                             Part(b, "FPrimaryKey", "PK 1") + Part(b, "FUniqueKey", "1");
    const std::string flowPart = i == 0 ? "" : Part(b, "FFlowDataSource", flow);
    EXPECT_EQ(requests[i].body, head + flowPart + FilePart(b, kPrintData));
  }
}

TEST_F(DataSessionTest, PrintToServiceSendsItsParts) {
  platform.Enqueue(ScriptedReply::Json(kDataReply));
  std::string result;
  // The two flags after the count of 2 are expected as FPrintDefault=0 and FUniqueKey=0. The
  // printer name goes out as UTF-8, three bytes for each of its three characters.
  ASSERT_EQ(session.PrintToService(u"own", u"L1", u"S-9", u"打印机", 2, false, false,
                                   reinterpret_cast<const uint8_t*>(kPrintData.data()), kPrintData.size(), result),
            0);
  const auto requests = platform.Requests();
  ASSERT_EQ(requests.size(), 1u);
  ExpectSigned(requests[0], "PrintToService");
  const std::string b = Boundary(requests[0]);
  EXPECT_EQ(requests[0].body, "--" + b + Part(b, "FLabelID", "L1") + Part(b, "FServiceID", "S-9") +
                                  Part(b, "FPrinterName", "\xE6\x89\x93\xE5\x8D\xB0\xE6\x9C\xBA") +
                                  Part(b, "FPrintCount", "2") + Part(b, "FOwner", "own") +
                                  Part(b, "FPrintDefault", "0") + Part(b, "FUniqueKey", "0") +
                                  FilePart(b, kPrintData));
}

TEST_F(DataSessionTest, PrintRepliesMapToCodesAndMessages) {
  // The checks run in stages. Unparsable text gives -21, and so do 5000 nested arrays, although
  // they are well formed. A root that is not an object, or a missing or wrongly typed ret or msg,
  // gives -22. A ret of 0 without data gives -23. Any other ret, such as 7, is returned as it is
  // with the server's own message.
  const std::vector<ReplyCase> cases = {
      {ScriptedReply::Json("not json"), -21, u"打印失败：JSON解析失败！"},
      {ScriptedReply::Json(std::string(5000, '[') + std::string(5000, ']')), -21, u"打印失败：JSON解析失败！"},
      {ScriptedReply::Json("[0]"), -22, u"打印失败：JSON格式不正确！"},
      {ScriptedReply::Json("{\"ret\":0}"), -22, u"打印失败：JSON格式不正确！"},
      {ScriptedReply::Json("{\"msg\":\"\"}"), -22, u"打印失败：JSON格式不正确！"},
      {ScriptedReply::Json("{\"ret\":\"0\",\"msg\":\"\"}"), -22, u"打印失败：JSON格式不正确！"},
      {ScriptedReply::Json("{\"ret\":0,\"msg\":\"\"}"), -23, u"打印失败：响应格式不正确！"},
      {ScriptedReply::Json("{\"ret\":7,\"msg\":\"标签不存在\"}"), 7, u"标签不存在"},
      {ScriptedReply::Json(kDataReply, 500), -507, u"HttpPost失败：请求出错！"},
  };
  for (const auto& c : cases) {
    platform.Enqueue(c.reply);
    // A preset value shows that the result is written only on success.
    std::string result = "untouched";
    // The body is cut to 40 characters so that the row with 10000 brackets does not flood the
    // failure output.
    EXPECT_EQ(PrintLabel(session, nullptr, 0, result), c.code) << c.reply.body.substr(0, 40);
    EXPECT_EQ(session.Message(), c.message) << c.reply.body.substr(0, 40);
    EXPECT_EQ(result, "untouched");
  }
}

}  // namespace
