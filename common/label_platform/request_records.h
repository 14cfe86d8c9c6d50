#pragma once
// Records in which platform calls travel to their worker threads and back, the login records, the request
// payloads and the catalogue records filled from platform replies.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/label_platform/request_body.h"

// The window a worker notifies when its call has run (opaque here; the window layer gives it meaning).
using NotifyWindow = void*;

struct HttpPostResult {
  int32_t code = 0;
  std::u16string text;  // the reply's content type for label-file loads
  ByteVector body;
};

namespace orvane {

template <typename T>
class HttpPostParams {
 public:
  HttpPostParams(NotifyWindow window, std::unique_ptr<T> payload) : window_(window), payload_(std::move(payload)) {}
  virtual ~HttpPostParams() = default;
  HttpPostParams(const HttpPostParams&) = delete;
  HttpPostParams& operator=(const HttpPostParams&) = delete;

  NotifyWindow Window() const { return window_; }
  HttpPostResult& Result() { return result_; }
  T* Payload() const { return payload_.get(); }

 private:
  NotifyWindow window_;
  HttpPostResult result_;
  std::unique_ptr<T> payload_;
};

}  // namespace orvane

enum AuthKind : int32_t { kAuthLogin = 0, kAuthConnect = 1, kAuthOAuth = 2, kAuthCallback = 3 };

class AuthInfo {
 public:
  explicit AuthInfo(int32_t kind) : kind(kind) {}
  AuthInfo(const AuthInfo&) = default;
  AuthInfo& operator=(const AuthInfo&) = default;
  virtual ~AuthInfo() = default;

  int32_t kind;
  std::u16string label;
  std::u16string secondText;  // reserved
  std::u16string thirdText;   // reserved
};

class LoginInfo : public AuthInfo {
 public:
  LoginInfo() : AuthInfo(kAuthLogin) {}
  std::u16string AppID;
  std::u16string AppKey;
};

class OAuthInfo : public AuthInfo {
 public:
  OAuthInfo() : AuthInfo(kAuthOAuth) {}
  std::u16string LoginName;
  std::u16string LoginPwd;
};

class ConnectInfo : public AuthInfo {
 public:
  ConnectInfo() : AuthInfo(kAuthConnect) {}
  ConnectInfo(const ConnectInfo&) = default;
  ConnectInfo& operator=(const ConnectInfo&) = default;
  std::u16string IPAddr;
  int32_t port = 19000;
  std::u16string AppID;
  std::u16string AppKey;
};

class CallbackInfo : public AuthInfo {
 public:
  CallbackInfo() : AuthInfo(kAuthCallback) {}
  std::u16string AppID;
  std::u16string Nonce;
  std::u16string Signature;
  int32_t timestamp = 0;
};

namespace orvane {

struct BindInfo {
  std::u16string serviceId;
};

struct BatchBindInfo {
  std::u16string serviceId;
  std::u16string printer;
  std::vector<std::u16string> labelIds;
};

// A serial-number (flow) source of a template: its flow id and the template's variables that take
// its numbers.
struct FlowDataSource {
  std::u16string flowId;
  std::vector<std::u16string> names;
};

// The serial numbers of print records, asked source by source.
struct FlowPrintInfo {
  int32_t option = 0;  // the group flag of the print data
  std::vector<FlowDataSource> flowDataSources;
  Json::Value printRecords;  // an array; its objects and nulls are the records that take numbers

  // Reads the platform's reply {"ret": 0, "data": [numbers]} to the request for source and sets every
  // bound name of each record to the next number (a string; a null record becomes an object). A
  // reply that is refused or malformed, or that holds fewer numbers than there are records, changes
  // nothing and gives false with the reason: the platform's "msg" when it gave one.
  bool ApplyFlowNumbers(size_t source, const uint8_t* bytes, size_t length, std::u16string& reason);
};

struct LabelInfo {
  int32_t state = 0;
  std::u16string id;
  std::u16string deptId;
  std::u16string labelClass;
  std::u16string code;
  std::u16string name;
  std::u16string note;
  std::u16string dataSource;
  std::u16string thumb;
  int32_t isRegex = 0;
  int32_t priority = 0;
  int32_t width = 0;
  int32_t length = 0;
};

struct ClassInfo {
  std::u16string id;
  std::u16string name;
  std::u16string deptId;
  std::u16string parentId;
};

struct DeptInfo {
  std::u16string id;
  std::u16string name;
};

}  // namespace orvane

// A string member of a JSON object, UTF-8 to UTF-16; out is left unchanged when there is none.
bool ReadJsonString(const Json::Value& value, const char* key, std::u16string& out);
// As ReadJsonString, but out receives the fallback (empty for null) when there is no such member.
bool ReadJsonStringOr(const Json::Value& value, const char* key, const char16_t* fallback, std::u16string& out);
// A signed, unsigned or boolean member (saturated to 32 bits); out is 0 when there is none.
bool ReadJsonInt(const Json::Value& value, const char* key, int& out);
