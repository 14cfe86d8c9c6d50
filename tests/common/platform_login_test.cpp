#include "common/platform_client/platform_login.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <string>
#include <vector>

#include "common/crypto/big_int.h"
#include "common/crypto/md5.h"
#include "common/crypto/triple_des.h"
#include "common/json/json_bytes.h"
#include "common/text/text_encode.h"
#include "tests/common/platform_test_support.h"
#include "tests/support/http_stand_in.h"

namespace {

using kest::test::HttpStandIn;
using kest::test::ScriptedReply;
using orvane::DataService;

// A 1024-bit key pair made for these tests only: the client holds the modulus, the stand-in the private exponent.
constexpr char kModulus[] =
    "7A57C07855C491EAD6831AA870A86CE2E4AD1897CC21E1CA6E4243FAA04AFB66382829C5C099BCDB2E9AEC6F9A952F9B2149"
    "95E68220340C39F899CEAFFB2270D06B583981BB97F585FDA215942373F125571FB733AAC8C399B87597D8E075CCFF73C3BC"
    "0BB2D084F9FD036D12FA087C233C6F994FB9F2A835CC5BBD895D6E01";
constexpr char kPrivateExponent[] =
    "3451F0CAC58B2207F722EC349AB13C97AFC9E2D98FFFF16ABBCA74FDEAAD066449A1CB73799185B58A71D0A94DC77D2B6F89"
    "E3A44783F41E4270717E75BE0594F03A7C94A4B7B21CEE03398E59A046A0C21F8970F6FA5135A6C3A2BFA2A71AB563D24F7D"
    "593CA743C54AA29F0FA3BFD61B68B99DC1BCF9CF9866A62507BCE111";
// "ACCESS-TOKEN-0123456789abcdefXYZ" under the private exponent, as the platform sends a token.
constexpr char kWrappedToken[] =
    "QQnIg24NqzymU12RsbNfmEUfC3IgeVE4VHdBlAF7eTKFxfAk1JW8wL1SajzRNG1d74ZQ1aCQ1xpp4LGme6mQ6bPvbnXrib560Wi4"
    "AquG5lBdvhL5fOOrgLRiv5lgtf+8JLcWEYuJRNsHKaNFhaAYTlP4GpsCPA/6W9VYZ1b97i8=";
constexpr char kToken[] = "ACCESS-TOKEN-0123456789abcdefXYZ";

class TestDataService : public DataService {};

std::vector<uint8_t> Base64Bytes(const std::string& text) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(Base64Decode(text.data(), static_cast<int>(text.size()), out));
  return out;
}

// What the platform reads out of a login request.
struct ReceivedLogin {
  Json::Value request;
  Json::Value credentials;
  std::string keyText;
  bool signatureValid = false;
};

ReceivedLogin ReadLogin(const kest::test::RecordedRequest& recorded) {
  ReceivedLogin login;
  EXPECT_EQ(recorded.Path(), "/Auth.ashx");
  EXPECT_EQ(recorded.Header("Content-Type"), "application/json");
  EXPECT_TRUE(orvane::ParseJsonBytes(recorded.body.data(), recorded.body.size(), login.request));
  const Json::Value& r = login.request;
  // The platform unwraps the login key with its private exponent.
  const std::vector<uint8_t> wrapped = Base64Bytes(r["nonce"].asString());
  std::vector<uint8_t> key;
  BigInt::FromBytes(wrapped.data(), wrapped.size())
      .ModPow(BigInt::FromHex(kPrivateExponent), BigInt::FromHex(kModulus))
      .ToBytes(key);
  EXPECT_GE(key.size(), 24u);
  key.erase(key.begin(), key.end() - 24);
  Base64Encode(key.data(), key.size(), login.keyText, true);
  const std::string signed_ = login.keyText + "data" + r["data"].asString() + "method" + r["method"].asString() +
                              "nonce" + r["nonce"].asString() + "timestamp" + r["timestamp"].asString() +
                              login.keyText;
  login.signatureValid = r["signature"].asString() == Md5Hex(signed_.data(), signed_.size());
  // Triple DES (EDE) deciphered block by block: D(K1), E(K2), D(K3) in reverse.
  DesSchedule k1, k2, k3;
  DesKeySchedule(key.data(), DesDirection::kDecrypt, k1);
  DesKeySchedule(key.data() + 8, DesDirection::kEncrypt, k2);
  DesKeySchedule(key.data() + 16, DesDirection::kDecrypt, k3);
  const std::vector<uint8_t> cipher = Base64Bytes(r["data"].asString());
  EXPECT_EQ(cipher.size() % 8, 0u);
  std::string plain;
  for (size_t i = 0; i + 8 <= cipher.size(); i += 8) {
    uint32_t block[2];
    for (int w = 0; w < 2; ++w)
      block[w] = uint32_t(cipher[i + 4 * w]) << 24 | uint32_t(cipher[i + 4 * w + 1]) << 16 |
                 uint32_t(cipher[i + 4 * w + 2]) << 8 | cipher[i + 4 * w + 3];
    DesBlock(block, k3);
    DesBlock(block, k2);
    DesBlock(block, k1);
    for (int w = 0; w < 2; ++w)
      for (int b = 3; b >= 0; --b) plain.push_back(static_cast<char>(block[w] >> (8 * b)));
  }
  plain = plain.substr(0, plain.find('\0'));
  EXPECT_TRUE(orvane::ParseJsonBytes(plain.data(), plain.size(), login.credentials)) << plain;
  return login;
}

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
    ASSERT_TRUE(service.SetPlatformKeyModulus(kModulus));
  }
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
  const std::string callbackText = orvane::WriteStyledJson([] {
    Json::Value v;
    v["nonce"] = "n1";
    v["signature"] = "s1";
    v["timestamp"] = 1700000000;
    return v;
  }());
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
    platform.Enqueue(ScriptedReply::Json(Reply(0, std::string("\"") + kWrappedToken + "\"", R"({"user":"u"})")));
    ASSERT_EQ(c.login(service, data), 0) << c.method;
    EXPECT_EQ(Message(), u"登录成功！");
    EXPECT_EQ(SessionToken(), kToken);
    EXPECT_TRUE(service.IsLoggedIn());
    EXPECT_EQ(std::string(data.begin(), data.end()), "{\n   \"user\" : \"u\"\n}\n");
    ASSERT_TRUE(platform.WaitForRequests(++sent));
    const ReceivedLogin login = ReadLogin(platform.Requests().back());
    EXPECT_TRUE(login.signatureValid) << c.method;
    EXPECT_EQ(login.request["method"].asString(), c.method);
    EXPECT_EQ(login.credentials["appid"].asString(), c.appid) << c.method;
    EXPECT_EQ(login.credentials["appkey"].asString(), c.appkey) << c.method;
    EXPECT_TRUE(login.credentials.isMember("label")) << c.method;
    EXPECT_FALSE(login.credentials.isMember("owner"));
    std::lock_guard<std::mutex> guard(service.Lock());
    EXPECT_EQ(service.Session()->ServicePath(), "/Service.ashx");
  }
}

TEST_F(PlatformLoginTest, OwnerAndLabelTravelWhenGiven) {
  {
    std::lock_guard<std::mutex> guard(service.Lock());
    service.SetOwner(u"dept-7");
  }
  platform.Enqueue(ScriptedReply::Json(Reply(0, std::string("\"") + kWrappedToken + "\"")));
  std::lock_guard<std::mutex> guard(service.Lock());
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
  platform.Enqueue(ScriptedReply::Json(Reply(0, std::string("\"") + kWrappedToken + "\"")));
  ASSERT_EQ(orvane::LoginApplication(service, info, data), 0);

  struct Case {
    const char* name;
    std::string reply;
    int code;
    std::u16string message;
  };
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
  EXPECT_EQ(orvane::LoginCallback(service, callback, data), -11);
  EXPECT_EQ(Message(), u"登录失败：Nonce不能为空！");
  callback.Nonce = u"n";
  EXPECT_EQ(orvane::LoginCallback(service, callback, data), -11);
  EXPECT_EQ(Message(), u"登录失败：Signature不能为空！");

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
