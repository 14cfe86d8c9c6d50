#include "gui/preview/web_preview_fetch.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QObject>
#include <QTest>

#include <memory>

#include "tests/support/http_stand_in.h"

namespace {

using kest::gui::PreviewReply;
using kest::test::ScriptedReply;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The size is passed along because the bytes may contain a zero, at which a plain C string would
// end.
std::string Base64(const std::string& bytes) {
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())).toBase64().toStdString();
}

TEST(WebPreviewFetch, TheIdIsEncodedIntoTheRequestAndTheBodyComesBack) {
  kest::test::HttpStandIn service;
  ASSERT_NE(service.Port(), 0);
  struct Case {
    std::u16string id;
    const char* target;
  };
  // The id is turned into UTF-8 and then percent-encoded, except for letters, digits and - _ . ~.
  // A space becomes %20 and 标 becomes %E6%A0%87. Encoding & = and # keeps the id one parameter,
  // and encoding CR and LF keeps it on the request line.
  const Case cases[] = {
      {u"Ab-1_2.3~", "/preview?id=Ab-1_2.3~"},
      {u"a b", "/preview?id=a%20b"},
      {u"标签", "/preview?id=%E6%A0%87%E7%AD%BE"},
      {u"1&ret=0#x", "/preview?id=1%26ret%3D0%23x"},
      {u"x\r\nHost: evil", "/preview?id=x%0D%0AHost%3A%20evil"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kest::gui::PreviewRequestTarget(c.id), c.target);
    service.Enqueue(ScriptedReply::Json(R"({"ret":1})"));
    std::vector<uint8_t> body;
    ASSERT_TRUE(kest::gui::FetchPreview(service.Port(), c.id, body)) << c.target;
    EXPECT_EQ(std::string(body.begin(), body.end()), R"({"ret":1})");
  }
  const auto requests = service.Requests();
  // Checked with ASSERT because the loop below uses the same index for requests and cases.
  ASSERT_EQ(requests.size(), std::size(cases));
  for (size_t i = 0; i < requests.size(); ++i) {
    EXPECT_EQ(requests[i].method, "GET");
    EXPECT_EQ(requests[i].target, cases[i].target);
  }
}

TEST(WebPreviewFetch, NoListenerAnotherStatusOrACutReplyFail) {
  std::vector<uint8_t> body;
  EXPECT_FALSE(kest::gui::FetchPreview(kest::test::RefusingLoopbackPort(), u"1", body));
  kest::test::HttpStandIn service;
  // The body is good JSON, so it is the status 404 alone that must make the fetch fail.
  service.Enqueue(ScriptedReply::Json(R"({"ret":0})", 404));
  service.Enqueue(ScriptedReply::Failure(ScriptedReply::Kind::kCutBody));
  service.Enqueue(ScriptedReply::Failure(ScriptedReply::Kind::kCloseAtOnce));
  // The replies are used up in queue order, so the printed index names the failing one: 0 is the
  // 404, 1 the cut body, 2 the closed connection.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(kest::gui::FetchPreview(service.Port(), u"1", body)) << i;
  // Whatever arrived before a failure must not be left in the output.
  EXPECT_TRUE(body.empty());
}

TEST(WebPreviewFetch, TheFetchThreadAnswersOnTheReceiversThreadAndNotAfterItIsGone) {
  kest::test::HttpStandIn service;
  service.Enqueue(ScriptedReply::Json(R"({"ret":0})"));
  // Held by pointer so that the test can destroy it while a fetch is under way.
  auto receiver = std::make_unique<QObject>();
  int answers = 0;
  std::string answer;
  kest::gui::StartPreviewFetch(receiver.get(), service.Port(), u"7", [&](bool fetched, const std::vector<uint8_t>& body) {
    ++answers;
    answer = fetched ? std::string(body.begin(), body.end()) : "failed";
  });
  // qWaitFor runs the event loop, without which the answer could not be delivered to this thread.
  EXPECT_TRUE(QTest::qWaitFor([&] { return answers > 0; }, 10000));
  EXPECT_EQ(answer, R"({"ret":0})");

  kest::gui::StartPreviewFetch(receiver.get(), kest::test::RefusingLoopbackPort(), u"7",
                               [&](bool fetched, const std::vector<uint8_t>&) { answer = fetched ? "" : "failed"; ++answers; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return answers > 1; }, 10000));
  EXPECT_EQ(answer, "failed");

  service.Enqueue(ScriptedReply::Json(R"({"ret":0})"));
  kest::gui::StartPreviewFetch(receiver.get(), service.Port(), u"8", [&](bool, const std::vector<uint8_t>&) { ++answers; });
  receiver.reset();
  // The count is 2 because the refused fetch went to another port: the first fetch and this one
  // reached the service.
  ASSERT_TRUE(service.WaitForRequests(2));
  // Gives a late answer time to arrive. The count must stay at 2, one success and one failure from
  // before.
  QTest::qWait(300);
  EXPECT_EQ(answers, 2);
}

TEST(WebPreviewReply, MembersDecideWhatIsShown) {
  // The length 6 is needed: without it the string would end at the zero after "LFX".
  const std::string lfx = std::string("LFX\0\x01\xFF", 6);
  const std::string file = Base64(lfx);
  struct Case {
    const char* name;
    std::string body;
    bool wellFormed, load;
    std::string data;
  };
  // The two flags are independent. A reply without usable data is not well formed but still loads
  // its template; one whose ret is not the number 0, such as 1 or the text "0", is well formed but
  // loads nothing and gives no data. A missing ret or a file that is not text fails both.
  const Case cases[] = {
      {"whole", R"({"ret":0,"file":")" + file + R"(","data":"[{\"a\":\"1\"}]"})", true, true, R"([{"a":"1"}])"},
      {"empty data", R"({"ret":0,"file":")" + file + R"(","data":""})", true, true, ""},
      {"no data", R"({"ret":0,"file":")" + file + R"("})", false, true, ""},
      {"data not text", R"({"ret":0,"file":")" + file + R"(","data":[{"a":"1"}]})", false, true, ""},
      {"ret 1", R"({"ret":1,"file":")" + file + R"(","data":"[]"})", true, false, ""},
      {"ret as text", R"({"ret":"0","file":")" + file + R"(","data":"[]"})", true, false, ""},
      {"no ret", R"({"file":")" + file + R"(","data":"[]"})", false, false, ""},
      {"file a number", R"({"ret":0,"file":12,"data":"[]"})", false, false, ""},
      {"file an object", R"({"ret":0,"file":{"a":1},"data":"[]"})", false, false, ""},
      {"no file", R"({"ret":0,"data":"[]"})", false, false, ""},
      {"an array", R"([{"ret":0}])", false, false, ""},
      {"not JSON", "<html>", false, false, ""},
      {"empty", "", false, false, ""},
  };
  for (const Case& c : cases) {
    const PreviewReply reply = kest::gui::ReadPreviewReply(Bytes(c.body));
    EXPECT_EQ(reply.wellFormed, c.wellFormed) << c.name;
    EXPECT_EQ(reply.loadTemplate, c.load) << c.name;
    if (c.load) {
      EXPECT_EQ(std::string(reply.templateBytes.begin(), reply.templateBytes.end()), lfx) << c.name;
    }
    EXPECT_EQ(reply.printData, c.data) << c.name;
  }
  // Text that is not Base64 decodes to nothing but still counts as a file, so loadTemplate being
  // true does not promise any template bytes.
  const PreviewReply broken = kest::gui::ReadPreviewReply(Bytes(R"({"ret":0,"file":"@@@","data":""})"));
  EXPECT_TRUE(broken.loadTemplate);
  EXPECT_TRUE(broken.templateBytes.empty());
}

}  // namespace
