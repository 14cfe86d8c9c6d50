#include "common/label_platform/data_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/platform_test_support.h"
#include "tests/support/http_stand_in.h"

namespace {

using kest::test::HttpStandIn;
using kest::test::ScriptedReply;
using orvane::DataService;

// A service object of its own for each test; the program uses DataService::Instance.
class TestDataService : public DataService {
 public:
  TestDataService() = default;
};

std::string Text(const ByteVector& bytes) { return std::string(bytes.begin(), bytes.end()); }

class DataServiceTest : public ::testing::Test {
 protected:
  std::unique_ptr<DataSession> NewSession(const std::string& token = platform_test::kToken) {
    return std::make_unique<DataSession>(token, platform_test::kSignKey, "/Service.ashx", u"127.0.0.1",
                                         platform.Port(), platform_test::FastLimits());
  }
  // Takes the service lock itself, so a test must not already hold it: std::mutex is not
  // recursive. The default login time lies far more than 7200 seconds in the past, which does not
  // stop the operations, because they need a session and not a current login.
  void LogIn(int64_t loginTime = 1700000000) {
    std::lock_guard<std::mutex> guard(service.Lock());
    service.InstallSession(NewSession(), u"app", u"app-key", loginTime);
  }

  HttpStandIn platform;
  TestDataService service;
};

TEST_F(DataServiceTest, StartsWithDefaultsAndNoSession) {
  EXPECT_EQ(service.Host(), orvane::kDefaultPlatformHost);
  EXPECT_EQ(service.Port(), 19000);
  EXPECT_EQ(service.Message(), u"");
  EXPECT_EQ(service.LoginTime(), 0);
  EXPECT_EQ(service.Lifetime(), 0);
  EXPECT_EQ(service.LastResult(), 0);
  EXPECT_EQ(service.Session(), nullptr);
  EXPECT_FALSE(service.IsLoggedIn());
}

TEST_F(DataServiceTest, BeforeLoginEveryLockedOperationAnswersMinusOne) {
  std::u16string contentType;
  const std::vector<std::function<int(ByteVector&)>> calls = {
      [&](ByteVector& r) { return service.GetUserLabels(r); },
      [&](ByteVector& r) { return service.GetLabelFile(u"1", r, contentType); },
      [&](ByteVector& r) { return service.GetLabelFileByCode(u"c", r, contentType); },
      [&](ByteVector& r) { return service.GetServiceList(r); },
      [&](ByteVector& r) { return service.GetLabelThumb(u"1", r, contentType); },
      [&](ByteVector& r) { return service.GetBindLabels(u"S1", r); },
      [&](ByteVector& r) { return service.BindLabel(u"S1", u"LPT1", {u"L1"}, r); },
      [&](ByteVector& r) { return service.GetFlowNo(u"F1", 2, r); },
  };
  for (const auto& call : calls) {
    // Cleared on each pass so that the call itself has to set the text; otherwise the message of
    // the previous call would satisfy the check.
    service.SetMessage(u"");
    ByteVector reply;
    EXPECT_EQ(call(reply), -1);
    EXPECT_EQ(service.Message(), u"请先登录！");
  }
  EXPECT_TRUE(platform.Requests().empty());
  // Shows that the early return with -1 also released the lock. A successful try_lock takes the
  // mutex, so it has to be given back.
  EXPECT_TRUE(service.Lock().try_lock());
  service.Lock().unlock();
}

TEST_F(DataServiceTest, LockedOperationsSendTheOwnerAndReportTheirResult) {
  LogIn();
  service.SetOwner(u"张 三");
  platform.Enqueue(ScriptedReply::Json("{\"ret\":0,\"data\":[]}"));
  platform.Enqueue(ScriptedReply::Json("{}", 404));
  platform.Enqueue(ScriptedReply::Bytes("LFX", "application/octet-stream"));
  platform.Enqueue(ScriptedReply::Json("{\"ret\":0}"));
  platform.Enqueue(ScriptedReply::Json("{}", 500));

  ByteVector reply;
  std::u16string contentType;
  EXPECT_EQ(service.GetUserLabels(reply), 0);
  EXPECT_EQ(Text(reply), "{\"ret\":0,\"data\":[]}");
  EXPECT_EQ(service.Message(), u"");
  // Operations append to the buffer, so it is emptied to let the later check show that a failed
  // request adds nothing.
  reply.clear();
  EXPECT_EQ(service.GetLabelFile(u"9", reply, contentType), -507);
  // A failure is reported on two levels: the service keeps one general text, while its session
  // keeps the text for the exact step that failed. The next successful call resets the service's
  // message and last result.
  EXPECT_EQ(service.Message(), u"网络异常");
  EXPECT_EQ(service.LastResult(), -507);
  EXPECT_EQ(service.Session()->Message(), u"HttpPost失败：请求出错！");
  EXPECT_TRUE(reply.empty());
  EXPECT_EQ(service.GetLabelFileByCode(u"C9", reply, contentType), 0);
  EXPECT_EQ(contentType, u"application/octet-stream");
  EXPECT_EQ(service.Message(), u"");
  EXPECT_EQ(service.LastResult(), 0);
  EXPECT_EQ(service.GetServiceList(reply), 0);
  EXPECT_EQ(service.GetFlowNo(u"流水1", 3, reply), -507);
  EXPECT_EQ(service.Message(), u"网络异常");

  const auto requests = platform.Requests();
  ASSERT_EQ(requests.size(), 5u);
  platform_test::ExpectSigned(requests[0], "GetUserLabels");
  // The owner is sent as percent-encoded UTF-8 with the space as %20, not as a plus sign. It is
  // the last field in the operations that carry it, and GetServiceList sends an empty body.
  EXPECT_EQ(requests[0].body, "FOwner=%E5%BC%A0%20%E4%B8%89");
  EXPECT_EQ(requests[1].body, "FID=9&FOwner=%E5%BC%A0%20%E4%B8%89");
  EXPECT_EQ(requests[2].body, "FCode=C9&FOwner=%E5%BC%A0%20%E4%B8%89");
  platform_test::ExpectSigned(requests[3], "GetServiceList");
  EXPECT_EQ(requests[3].body, "");
  platform_test::ExpectSigned(requests[4], "GetFlowNo");
  EXPECT_EQ(requests[4].body, "FID=%E6%B5%81%E6%B0%B41&Count=3&FOwner=%E5%BC%A0%20%E4%B8%89");
}

TEST_F(DataServiceTest, ThumbnailKeepsAJsonContentTypeAndLeavesTheSessionMessage) {
  LogIn();
  platform.Enqueue(ScriptedReply::Json("{\"ret\":1,\"msg\":\"none\"}"));
  ByteVector reply;
  std::u16string contentType;
  // The body says ret 1, yet the call gives 0: the reply is passed through without being
  // interpreted. FOwner is present but empty because no owner was set.
  EXPECT_EQ(service.GetLabelThumb(u"5", reply, contentType), 0);
  EXPECT_EQ(contentType, u"application/json");
  EXPECT_EQ(Text(reply), "{\"ret\":1,\"msg\":\"none\"}");
  const auto requests = platform.Requests();
  ASSERT_EQ(requests.size(), 1u);
  platform_test::ExpectSigned(requests[0], "GetLabelThumb");
  EXPECT_EQ(requests[0].body, "FLabelID=5&FOwner=");
}

TEST_F(DataServiceTest, ThumbnailExchangeRunsOutsideTheLock) {
  HttpLimits limits = platform_test::FastLimits();
  // Bounds the stalled exchange, so the worker ends with -506 after about 400 ms.
  limits.totalTimeoutMs = 400;
  {
    std::lock_guard<std::mutex> guard(service.Lock());
    service.InstallSession(std::make_unique<DataSession>(platform_test::kToken, platform_test::kSignKey,
                                                         "/Service.ashx", u"127.0.0.1", platform.Port(), limits),
                           u"app", u"k", 1);
  }
  platform.Enqueue(ScriptedReply::Failure(ScriptedReply::Kind::kStall));
  int code = 0;
  std::thread worker([&] {
    ByteVector reply;
    std::u16string contentType;
    code = service.GetLabelThumb(u"5", reply, contentType);
  });
  // Once the request has arrived, the worker is known to be in the middle of its exchange, which
  // is the moment at which the lock must be free.
  ASSERT_TRUE(platform.WaitForRequests(1));
  // The outcome is stored and checked after the join, so the lock is given back and the worker
  // finished before any expectation runs. The join also makes reading code free of a race.
  const bool lockWasFree = service.Lock().try_lock();
  if (lockWasFree) service.Lock().unlock();
  worker.join();
  EXPECT_TRUE(lockWasFree);
  EXPECT_EQ(code, -506);
  EXPECT_EQ(service.Message(), u"网络异常");
  EXPECT_EQ(service.LastResult(), -506);
  EXPECT_EQ(service.Session()->Message(), u"");
}

TEST_F(DataServiceTest, LoginLastsExactlyItsLifetimeButTheSessionStaysInUse) {
  LogIn(1000);
  EXPECT_EQ(service.LoginTime(), 1000);
  EXPECT_EQ(service.Lifetime(), 7200);
  EXPECT_EQ(service.AppId(), u"app");
  EXPECT_EQ(service.AppKey(), u"app-key");
  // The end of the lifetime is inclusive: 7200 seconds after login still counts, 7201 does not.
  // IsLoggedIn uses the current clock and is therefore false for a login at 1000, but requests
  // still go out.
  EXPECT_TRUE(service.IsLoggedInAt(1000 + 7200));
  EXPECT_FALSE(service.IsLoggedInAt(1000 + 7201));
  EXPECT_FALSE(service.IsLoggedIn());
  platform.Enqueue(ScriptedReply::Json("{}"));
  ByteVector reply;
  EXPECT_EQ(service.GetUserLabels(reply), 0);
}

TEST_F(DataServiceTest, SecondLoginReplacesTheSession) {
  LogIn();
  {
    std::lock_guard<std::mutex> guard(service.Lock());
    service.InstallSession(NewSession("second"), u"app2", u"key2", 1700000100);
    EXPECT_EQ(service.Session()->AccessToken(), "second");
  }
  EXPECT_EQ(service.AppId(), u"app2");
  EXPECT_EQ(service.LoginTime(), 1700000100);
  platform.Enqueue(ScriptedReply::Json("{}"));
  ByteVector reply;
  EXPECT_EQ(service.GetServiceList(reply), 0);
  ASSERT_EQ(platform.Requests().size(), 1u);
  EXPECT_EQ(platform.Requests()[0].QueryValue("access_token"), "second");
}

TEST_F(DataServiceTest, ExtraIdChangesOnlyForANewText) {
  // The result tells whether the stored text changed, so null and a repeated text both give false.
  EXPECT_FALSE(service.SetExtraId(nullptr));
  EXPECT_TRUE(service.SetExtraId(u"id-1"));
  EXPECT_FALSE(service.SetExtraId(u"id-1"));
  EXPECT_TRUE(service.SetExtraId(u"id-2"));
}

TEST(DataServiceInstanceTest, IsCreatedOnceForAllThreads) {
  std::vector<DataService*> seen(8, nullptr);
  std::vector<std::thread> threads;
  // Each thread writes only its own slot of a vector that is already full size, so no lock is
  // needed. The set then collapses equal pointers, and a size of 1 means that all eight threads
  // got the same object.
  for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&, i] { seen[i] = DataService::Instance(); });
  for (auto& t : threads) t.join();
  ASSERT_NE(seen[0], nullptr);
  EXPECT_EQ(std::set<DataService*>(seen.begin(), seen.end()).size(), 1u);
  EXPECT_EQ(seen[0]->Port(), 19000);
}

}  // namespace
