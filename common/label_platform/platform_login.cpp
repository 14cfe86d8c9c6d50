/*
 * Logs in to the platform by a key exchange and installs the resulting session. Authenticate
 * encrypts the credentials under a fresh random key, wraps that key with the platform's RSA key,
 * signs and posts the request, then recovers the session token from the reply. LoginApplication,
 * LoginUser and ConnectService take the service lock around it, while LoginCallback leaves locking
 * to AuthenticateCallback. SetPlatformKeyModulus must have succeeded beforehand, or Authenticate
 * fails without sending anything.
 */
#include <json/json.h>

#include <cctype>
#include <cstring>
#include <ctime>
#include <memory>

#include "common/crypto/md5.h"
#include "common/crypto/rsa.h"
#include "common/crypto/triple_des.h"
#include "common/json/json_bytes.h"
#include "common/label_platform/data_service.h"
#include "common/label_platform/platform_login.h"
#include "common/text/text_convert.h"
#include "common/text/text_encode.h"
#include "platform/random/random_bytes.h"

namespace orvane {
namespace {

constexpr char kPublicExponent[] = "010001";
constexpr char16_t kAuthPath[] = u"/Auth.ashx";
constexpr char16_t kJsonHeaderLine[] = u"Content-Type: application/json";
constexpr char kServicePath[] = "/Service.ashx";
constexpr size_t kLoginKeySize = 24;
// A wrapped token can be no longer than the largest modulus the key holds.
constexpr size_t kMaxWrappedTokenBytes = 1024;

constexpr int kEmptyInput = -11;
constexpr int kBadReply = -12;
constexpr int kRefused = -13;

std::string Utf8(const std::u16string& text) {
  std::string out;
  WideToUtf8(text, out);
  return out;
}

// Triple DES (ECB) over the text and one 0 byte, zero-padded to whole blocks.
std::string EncipherCredentials(const std::string& text, const uint8_t key[kLoginKeySize]) {
  std::vector<uint8_t> plain(text.begin(), text.end());
  plain.push_back(0);
  // Rounds up to a multiple of 8 after the added zero: 7 characters fill one block, while 8 become
  // 9 bytes and take 16.
  plain.resize((plain.size() + 7) / 8 * 8, 0);
  std::vector<uint8_t> cipher;
  TripleDesSchedule schedule;
  TripleDesEncrypt(schedule, key, plain.data(), plain.size(), cipher);
  std::string out;
  Base64Encode(cipher.data(), cipher.size(), out, true);
  return out;
}

std::string CredentialsText(const std::u16string& appId, const std::u16string& appKey, const std::u16string* label,
                            bool hashKey, const std::u16string& owner) {
  Json::Value credentials(Json::objectValue);
  credentials["appid"] = Utf8(appId);
  const std::string key = Utf8(appKey);
  credentials["appkey"] = hashKey ? Md5Hex(key.data(), key.size()) : key;
  // A null label omits the member, whereas an empty one is sent as an empty string; an empty owner
  // is omitted.
  if (label != nullptr) credentials["label"] = Utf8(*label);
  if (!owner.empty()) credentials["owner"] = Utf8(owner);
  return WriteStyledJson(credentials);
}

// The token bytes the public-key operation gives: leading zero bytes dropped, ending at the first zero after them.
std::string TokenText(const std::vector<uint8_t>& bytes) {
  // Bytes 0, 0, 'a', 'b', 0, 'c' give "ab". Empty or all-zero input gives an empty text, which
  // Authenticate treats as a missing token.
  size_t first = 0;
  while (first < bytes.size() && bytes[first] == 0) ++first;
  size_t end = first;
  while (end < bytes.size() && bytes[end] != 0) ++end;
  return std::string(bytes.begin() + std::ptrdiff_t(first), bytes.begin() + std::ptrdiff_t(end));
}

// A string is appended raw, without JSON quotes; null and objects become styled JSON. Arrays,
// numbers and booleans add nothing.
void AppendReplyData(const Json::Value& data, ByteVector& out) {
  std::string text;
  if (data.isNull() || data.isObject()) {
    text = WriteStyledJson(data);
  } else if (data.isString()) {
    text = data.asString();
  }
  out.insert(out.end(), text.begin(), text.end());
}

}  // namespace

bool DataService::SetPlatformKeyModulus(std::string_view modulusHex) {
  for (char c : modulusHex) {
    // The cast matters: isxdigit is undefined for negative char values.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  // The public exponent fills both exponent places, so Decrypt is a public-key operation too, as
  // Authenticate needs for the token. The new key replaces the old one only after it proves valid.
  auto key = std::make_unique<RSA>(kPublicExponent, kPublicExponent, modulusHex);
  if (modulusHex.empty() || !key->IsValid()) return false;
  platformKey_ = std::move(key);
  return true;
}

int DataService::Fail(int code, std::u16string message) {
  message_ = std::move(message);
  lastResult_ = code;
  return code;
}

// The caller holds lock_, and it stays held during the network exchange. A failed login returns
// before InstallSession, so the previous session stays in use and data is left empty.
int DataService::Authenticate(const std::u16string& host, uint16_t port, const char* method,
                              const std::u16string& appId, const std::u16string& appKey, const std::u16string* label,
                              bool hashKey, ByteVector& data) {
  data.clear();
  if (appId.empty()) return Fail(kEmptyInput, u"登录失败：AppID不能为空！");
  if (appKey.empty()) return Fail(kEmptyInput, u"登录失败：AppKey不能为空！");
  if (!platformKey_) return Fail(kEmptyInput, u"登录失败：平台公钥未设置！");

  uint8_t loginKey[kLoginKeySize];
  if (!kest::random::FillRandom(loginKey, sizeof loginKey)) return Fail(kEmptyInput, u"登录失败：无法生成会话密钥！");
  const std::vector<uint8_t> wrappedKey = platformKey_->Encrypt(loginKey, sizeof loginKey);

  std::string dataText = EncipherCredentials(CredentialsText(appId, appKey, label, hashKey, owner_), loginKey);
  std::string keyText, nonceText;
  Base64Encode(loginKey, sizeof loginKey, keyText, true);
  // The "nonce" member carries the RSA-wrapped login key, from which the platform can recover the
  // key that opens "data".
  Base64Encode(wrappedKey.data(), wrappedKey.size(), nonceText, true);
  // Clearing must follow the wrapping, the encryption and the encoding above. keyText carries the
  // key on, as the signing key of this request and later of the session.
  std::memset(loginKey, 0, sizeof loginKey);
  const std::string timestamp = std::to_string(static_cast<int64_t>(std::time(nullptr)));
  // Follows the same pattern as DataSession::SignRequest: names in alphabetical order, each
  // followed by its value, between two copies of the key text.
  const std::string signed_ = keyText + "data" + dataText + "method" + method + "nonce" + nonceText + "timestamp" +
                              timestamp + keyText;

  Json::Value request(Json::objectValue);
  request["data"] = dataText;
  request["method"] = method;
  request["nonce"] = nonceText;
  request["timestamp"] = timestamp;
  request["signature"] = Md5Hex(signed_.data(), signed_.size());
  const std::string body = WriteStyledJson(request);

  ByteVector reply;
  const int code =
      HttpPost(host, port, kAuthPath, kJsonHeaderLine, ByteVector(body.begin(), body.end()), reply, nullptr, limits_);
  if (code != 0) return Fail(code, u"登录失败：网络异常！");

  Json::Value root;
  // isObject has to be tested before isMember, which JsonCpp allows only on objects and null.
  if (!ParseJsonBytes(reinterpret_cast<const char*>(reply.data()), reply.size(), root) || !root.isObject() || !root.isMember("data") || !root.isMember("ret") ||
      !root.isMember("msg")) {
    return Fail(kBadReply, u"登录失败：JSON格式不正确！");
  }
  const Json::Value& ret = root["ret"];
  const Json::Value& msg = root["msg"];
  // Only an integer zero is success; "0", 0.0 and false are refused.
  const bool retIsZero = (ret.type() == Json::intValue || ret.type() == Json::uintValue) && ret.asLargestInt() == 0;
  // "msg" has two roles: the reason when "ret" is not zero, and the Base64 of the wrapped token
  // when it is.
  if (!retIsZero) return Fail(kRefused, msg.isString() ? Utf8ToWide(msg.asString()) : u"登录失败！");
  if (!msg.isString()) return Fail(kRefused, u"会话ID不存在！");

  std::vector<uint8_t> wrappedToken;
  const std::string tokenBase64 = msg.asString();
  // The length is bounded before decoding and before the cast to int. 1024 bytes need 1368 Base64
  // characters, well within the 2048 allowed, so the decoded size is checked as well.
  if (tokenBase64.size() > kMaxWrappedTokenBytes * 2 ||
      !Base64Decode(tokenBase64.data(), static_cast<int>(tokenBase64.size()), wrappedToken) ||
      wrappedToken.size() > kMaxWrappedTokenBytes) {
    return Fail(kRefused, u"会话ID不存在！");
  }
  const std::string token = TokenText(platformKey_->Decrypt(wrappedToken.data(), wrappedToken.size()));
  if (token.empty()) return Fail(kRefused, u"会话ID不存在！");

  AppendReplyData(root["data"], data);
  // The session gets a copy of the current limits, so a later SetLimits affects only sessions
  // created after it.
  InstallSession(std::make_unique<DataSession>(token, keyText, kServicePath, host, port, limits_), appId, appKey,
                 static_cast<int64_t>(std::time(nullptr)));
  message_ = u"登录成功！";
  lastResult_ = 0;
  return 0;
}

int DataService::AuthenticateCallback(const std::u16string& appId, const std::u16string& nonce,
                                      const std::u16string& signature, int32_t timestamp,
                                      const std::u16string* label, ByteVector& data) {
  std::lock_guard<std::mutex> guard(lock_);
  data.clear();
  if (appId.empty()) return Fail(kEmptyInput, u"登录失败：AppID不能为空！");
  if (nonce.empty()) return Fail(kEmptyInput, u"登录失败：Nonce不能为空！");
  if (signature.empty()) return Fail(kEmptyInput, u"登录失败：Signature不能为空！");
  Json::Value callback(Json::objectValue);
  callback["nonce"] = Utf8(nonce);
  callback["signature"] = Utf8(signature);
  callback["timestamp"] = timestamp;
  // The callback's fields take the place of the application key. As hashKey is true, what is sent
  // is the MD5 of this styled JSON text, so its exact layout counts.
  const std::u16string callbackText = Utf8ToWide(WriteStyledJson(callback));
  return Authenticate(host_, port_, "Callback", appId, callbackText, label, true, data);
}

int LoginApplication(DataService& service, const LoginInfo& info, ByteVector& data) {
  std::lock_guard<std::mutex> guard(service.Lock());
  return service.Authenticate(service.Host(), service.Port(), "Login", info.AppID, info.AppKey, &info.label, true,
                              data);
}

int LoginUser(DataService& service, const OAuthInfo& info, ByteVector& data) {
  std::lock_guard<std::mutex> guard(service.Lock());
  // The login name and password travel as "appid" and "appkey", and after success AppId() and
  // AppKey() return them.
  return service.Authenticate(service.Host(), service.Port(), "OAuth", info.LoginName, info.LoginPwd, &info.label,
                              true, data);
}

int ConnectService(DataService& service, const ConnectInfo& info, bool hashKey, ByteVector& data) {
  // A port out of range becomes 0 instead of being truncated: 70000 would otherwise turn into
  // 4464.
  const uint16_t port = info.port > 0 && info.port <= 0xFFFF ? static_cast<uint16_t>(info.port) : 0;
  std::lock_guard<std::mutex> guard(service.Lock());
  return service.Authenticate(info.IPAddr, port, hashKey ? "Connect" : "ConnectEx", info.AppID, info.AppKey,
                              &info.label, hashKey, data);
}

int LoginCallback(DataService& service, const CallbackInfo& info, ByteVector& data) {
  // No lock is taken here because AuthenticateCallback takes it; locking twice on one thread would
  // break std::mutex's rules.
  return service.AuthenticateCallback(info.AppID, info.Nonce, info.Signature, info.timestamp, &info.label, data);
}

}  // namespace orvane
