#include "common/label_platform/platform_login.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "common/crypto/md5.h"
#include "common/json/json_bytes.h"
#include "tests/common/platform_test_support.h"
#include "tests/support/http_stand_in.h"
#include "tests/support/platform_login_reader.h"

namespace {

using kest::test::HttpStandIn;
using kest::test::ReadLogin;
using kest::test::ReceivedLogin;
using kest::test::ScriptedReply;
using orvane::DataService;

// "ACCESS-TOKEN-0123456789abcdefXYZ" under the test key's private exponent, as the platform sends a token.
constexpr char kWrappedToken[] =
    "QQnIg24NqzymU12RsbNfmEUfC3IgeVE4VHdBlAF7eTKFxfAk1JW8wL1SajzRNG1d74ZQ1aCQ1xpp4LGme6mQ6bPvbnXrib560Wi4"
    "AquG5lBdvhL5fOOrgLRiv5lgtf+8JLcWEYuJRNsHKaNFhaAYTlP4GpsCPA/6W9VYZ1b97i8=";
// What the session must hold after a login whose reply carried the wrapped form above.
constexpr char kToken[] = "ACCESS-TOKEN-0123456789abcdefXYZ";

class TestDataService : public DataService {};

// Both text arguments are raw JSON and are inserted without quoting. A string must bring its own
// quotes, while "7" makes msg a number, which the failure cases rely on.
std::string Reply(int ret, const std::string& msgJson, const std::string& dataJson = "null") {
  return "{\"ret\":" + std::to_string(ret) + ",\"msg\":" + msgJson + ",\"data\":" + dataJson + "}";
}

class PlatformLoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::lock_guard<std::mutex> guard(service.Lock());
    service.SetHost(u"127.0.0.1");
    service.SetPort(platform.Port());
    service.SetLimits(platform_test::FastLimits());
    ASSERT_TRUE(service.SetPlatformKeyModulus(kest::test::kLoginKeyModulus));
  }
  // Takes the lock itself, so the caller must not hold it: a std::mutex cannot be locked twice by
  // one thread. No session reads as an empty string.
  std::string SessionToken() {
    std::lock_guard<std::mutex> guard(service.Lock());
    return service.Session() != nullptr ? service.Session()->AccessToken() : "";
  }
  std::u16string Message() {
    std::lock_guard<std::mutex> guard(service.Lock());
    return service.Message();
  }

  HttpStandIn platform;
  TestDataService service;
  ByteVector data;
};

TEST_F(PlatformLoginTest, EveryLoginKindSendsItsMethodAndCredentials) {
  const std::string key = "密钥-key";
  // The hash is taken over the UTF-8 bytes of the key, although the login structures carry it as
  // UTF-16.
  const std::string hashed = Md5Hex(key.data(), key.size());
  struct Case {
    const char* method;
    std::function<int(DataService&, ByteVector&)> login;
    std::string appid, appkey;
  };
  LoginInfo application;
  application.AppID = u"app-1";
  application.AppKey = u"密钥-key";
  OAuthInfo user;
  user.LoginName = u"用户";
  user.LoginPwd = u"密钥-key";
  ConnectInfo connect;
  connect.IPAddr = u"127.0.0.1";
  connect.port = platform.Port();
  connect.AppID = u"svc";
  connect.AppKey = u"密钥-key";
  CallbackInfo callback;
  callback.AppID = u"cb";
  callback.Nonce = u"n1";
  callback.Signature = u"s1";
  callback.timestamp = 1700000000;
  // A callback has no key of its own. Its appkey is the MD5 of the styled JSON of nonce, signature
  // and timestamp, so spacing and line breaks count towards the hash.
  const std::string callbackText = orvane::WriteStyledJson([] {
    Json::Value v;
    v["nonce"] = "n1";
    v["signature"] = "s1";
    v["timestamp"] = 1700000000;
    return v;
  }());
  // The flag of ConnectService picks both method and key form: true sends "Connect" with the
  // hashed key, false sends "ConnectEx" with the key as given.
  const std::vector<Case> cases = {
      {"Login", [&](DataService& s, ByteVector& d) { return orvane::LoginApplication(s, application, d); }, "app-1",
       hashed},
      {"OAuth", [&](DataService& s, ByteVector& d) { return orvane::LoginUser(s, user, d); }, "用户", hashed},
      {"Connect", [&](DataService& s, ByteVector& d) { return orvane::ConnectService(s, connect, true, d); }, "svc",
       hashed},
      {"ConnectEx", [&](DataService& s, ByteVector& d) { return orvane::ConnectService(s, connect, false, d); },
       "svc", key},
      {"Callback", [&](DataService& s, ByteVector& d) { return orvane::LoginCallback(s, callback, d); }, "cb",
       Md5Hex(callbackText.data(), callbackText.size())},
  };
  size_t sent = 0;
  for (const Case& c : cases) {
    // The reply must be queued before the login, which returns only once it has its answer. With
    // ret 0, msg carries the wrapped token instead of a text.
    platform.Enqueue(ScriptedReply::Json(Reply(0, std::string("\"") + kWrappedToken + "\"", R"({"user":"u"})")));
    ASSERT_EQ(c.login(service, data), 0) << c.method;
    EXPECT_EQ(Message(), u"登录成功！");
    EXPECT_EQ(SessionToken(), kToken);
    EXPECT_TRUE(service.IsLoggedIn());
    // The data member is handed back as styled JSON, with three spaces of indent and a line feed
    // at the end.
    EXPECT_EQ(std::string(data.begin(), data.end()), "{\n   \"user\" : \"u\"\n}\n");
    // Requests add up over the loop, so the wait is for the running total and back() is the
    // request of this case.
    ASSERT_TRUE(platform.WaitForRequests(++sent));
    const ReceivedLogin login = ReadLogin(platform.Requests().back());
    EXPECT_TRUE(login.signatureValid) << c.method;
    EXPECT_EQ(login.request["method"].asString(), c.method);
    EXPECT_EQ(login.credentials["appid"].asString(), c.appid) << c.method;
    EXPECT_EQ(login.credentials["appkey"].asString(), c.appkey) << c.method;
    EXPECT_TRUE(login.credentials.isMember("label")) << c.method;
    EXPECT_FALSE(login.credentials.isMember("owner"));
    // Locked only now, because Message() and SessionToken() above take the same lock.
    std::lock_guard<std::mutex> guard(service.Lock());
    EXPECT_EQ(service.Session()->ServicePath(), "/Service.ashx");
  }
}

TEST_F(PlatformLoginTest, OwnerAndLabelTravelWhenGiven) {
  {
    // The inner block releases the lock before the same thread takes it again below.
    std::lock_guard<std::mutex> guard(service.Lock());
    service.SetOwner(u"dept-7");
  }
  platform.Enqueue(ScriptedReply::Json(Reply(0, std::string("\"") + kWrappedToken + "\"")));
  std::lock_guard<std::mutex> guard(service.Lock());
  // Authenticate runs with the lock held by the caller, while the login functions in the other
  // tests are called without it. The null label leaves the member out of the credentials.
  EXPECT_EQ(service.Authenticate(u"127.0.0.1", platform.Port(), "Login", u"a", u"k", nullptr, true, data), 0);
  ASSERT_TRUE(platform.WaitForRequests(1));
  const ReceivedLogin login = ReadLogin(platform.Requests().back());
  EXPECT_EQ(login.credentials["owner"].asString(), "dept-7");
  EXPECT_FALSE(login.credentials.isMember("label"));
  EXPECT_EQ(std::string(data.begin(), data.end()), "null\n");
}

TEST_F(PlatformLoginTest, FailuresKeepThePreviousSessionAndSayWhy) {
  LoginInfo info;
  info.AppID = u"a";
  info.AppKey = u"k";
  // One good login first, so that there is a session for the failures to leave in place.
  platform.Enqueue(ScriptedReply::Json(Reply(0, std::string("\"") + kWrappedToken + "\"")));
  ASSERT_EQ(orvane::LoginApplication(service, info, data), 0);

  struct Case {
    const char* name;
    std::string reply;
    int code;
    std::u16string message;
  };
  // A ret other than the number 0 makes msg the reason, with a general text when msg is not a
  // string. With ret 0, msg must yield a token. All of ret, msg and data must be present, or the
  // code is -12. The replace at position 7 turns {"ret":0 into {"ret":"0", which does not count as
  // success.
  const std::vector<Case> cases = {
      {"refused", Reply(5, "\"账号已停用\""), -13, u"账号已停用"},
      {"refused without text", Reply(5, "7"), -13, u"登录失败！"},
      {"token not text", Reply(0, "7"), -13, u"会话ID不存在！"},
      {"token empty", Reply(0, "\"AA==\""), -13, u"会话ID不存在！"},
      {"token not Base64", Reply(0, "\"!!\""), -13, u"会话ID不存在！"},
      {"ret as text", Reply(0, "\"x\"").replace(7, 1, "\"0\""), -13, u"x"},
      {"array", "[1,2]", -12, u"登录失败：JSON格式不正确！"},
      {"member missing", R"({"ret":0,"msg":"x"})", -12, u"登录失败：JSON格式不正确！"},
      {"not JSON", "<html>", -12, u"登录失败：JSON格式不正确！"},
  };
  for (const Case& c : cases) {
    platform.Enqueue(ScriptedReply::Json(c.reply));
    EXPECT_EQ(orvane::LoginApplication(service, info, data), c.code) << c.name;
    EXPECT_EQ(Message(), c.message) << c.name;
    EXPECT_EQ(SessionToken(), kToken) << c.name;
    // Output of an earlier login is cleared on failure; the first login had left "null" in it.
    EXPECT_TRUE(data.empty()) << c.name;
  }
}

TEST_F(PlatformLoginTest, RefusedBeforeAnyTraffic) {
  LoginInfo info;
  info.AppID = u"a";
  EXPECT_EQ(orvane::LoginApplication(service, info, data), -11);
  EXPECT_EQ(Message(), u"登录失败：AppKey不能为空！");
  info.AppID.clear();
  info.AppKey = u"k";
  EXPECT_EQ(orvane::LoginApplication(service, info, data), -11);
  EXPECT_EQ(Message(), u"登录失败：AppID不能为空！");
  CallbackInfo callback;
  callback.AppID = u"a";
  // Nonce and signature are both empty here, and the nonce is reported first.
  EXPECT_EQ(orvane::LoginCallback(service, callback, data), -11);
  EXPECT_EQ(Message(), u"登录失败：Nonce不能为空！");
  callback.Nonce = u"n";
  EXPECT_EQ(orvane::LoginCallback(service, callback, data), -11);
  EXPECT_EQ(Message(), u"登录失败：Signature不能为空！");

  // A service without a host, port or modulus refuses too, even with complete credentials.
  TestDataService unconfigured;
  info.AppID = u"a";
  EXPECT_EQ(orvane::LoginApplication(unconfigured, info, data), -11);
  EXPECT_FALSE(unconfigured.SetPlatformKeyModulus("not hex"));
  EXPECT_FALSE(unconfigured.SetPlatformKeyModulus("1"));
  EXPECT_EQ(platform.Requests().size(), 0u);
}

TEST_F(PlatformLoginTest, NetworkFailure) {
  ConnectInfo info;
  info.IPAddr = u"127.0.0.1";
  info.port = kest::test::RefusingLoopbackPort();
  info.AppID = u"a";
  info.AppKey = u"k";
  EXPECT_EQ(orvane::ConnectService(service, info, true, data), -502);
  EXPECT_EQ(Message(), u"登录失败：网络异常！");
  EXPECT_FALSE(service.IsLoggedIn());
}

}  // namespace
