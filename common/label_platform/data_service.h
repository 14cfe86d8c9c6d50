#pragma once
// The process-wide client of the label platform: endpoint, login session, request texts and the one lock
// that serialises platform calls.

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "common/label_platform/data_session.h"

namespace orvane {

class RSA;

// Platform host for logins that name none, until a setting replaces it.
inline constexpr char16_t kDefaultPlatformHost[] = u"platform.kestlabel.local";
inline constexpr uint16_t kDefaultPlatformPort = 19000;
inline constexpr int32_t kSessionLifetimeSeconds = 7200;

class DataService {
 public:
  // The single object, created on first use; null when it could not be created.
  static DataService* Instance();
  virtual ~DataService();
  DataService(const DataService&) = delete;
  DataService& operator=(const DataService&) = delete;

  // Does not wait behind a running platform call.
  bool IsLoggedIn() const;
  bool IsLoggedInAt(int64_t nowSeconds) const;
  // False for null or for the stored text; otherwise stores it.
  bool SetExtraId(const char16_t* text);

  // Serialises every platform call. The members below marked "locked" are used with it held.
  std::mutex& Lock() { return lock_; }

  // Locked. Never kept after the lock is released.
  DataSession* Session() const { return session_.get(); }
  // Locked: a successful login hands its session over; the previous one is deleted.
  void InstallSession(std::unique_ptr<DataSession> session, std::u16string appId, std::u16string appKey,
                      int64_t loginTimeSeconds);

  // Locked accessors.
  const std::u16string& Message() const { return message_; }
  void SetMessage(std::u16string message) { message_ = std::move(message); }
  int32_t LastResult() const { return lastResult_; }
  void SetLastResult(int32_t code) { lastResult_ = code; }
  const std::u16string& Owner() const { return owner_; }
  void SetOwner(std::u16string owner) { owner_ = std::move(owner); }
  const std::u16string& Binder() const { return binder_; }
  void SetBinder(std::u16string binder) { binder_ = std::move(binder); }
  const std::u16string& Host() const { return host_; }
  void SetHost(std::u16string host) { host_ = std::move(host); }
  uint16_t Port() const { return port_; }
  void SetPort(uint16_t port) { port_ = port; }
  const std::u16string& AppId() const { return appId_; }
  const std::u16string& AppKey() const { return appKey_; }
  // Time limits of every exchange; new sessions take them over.
  const HttpLimits& Limits() const { return limits_; }
  void SetLimits(const HttpLimits& limits) { limits_ = limits; }
  int64_t LoginTime() const;
  int32_t Lifetime() const;

  // Locked operations: each takes the lock itself. -1 with "请先登录！" without a session; otherwise the
  // session's code, with the message "网络异常" for a failure and empty for success.
  int GetUserLabels(ByteVector& reply);
  int GetLabelFile(const std::u16string& labelId, ByteVector& reply, std::u16string& contentType);
  int GetLabelFileByCode(const std::u16string& labelCode, ByteVector& reply, std::u16string& contentType);
  int GetServiceList(ByteVector& reply);
  // The labels bound to the print service for the binder text, and the binding of labels to one of
  // its printers.
  int GetBindLabels(const std::u16string& serviceId, ByteVector& reply);
  int BindLabel(const std::u16string& serviceId, const std::u16string& printer,
                const std::vector<std::u16string>& labelIds, ByteVector& reply);
  // Built under the lock; the exchange itself runs outside it.
  int GetLabelThumb(const std::u16string& labelId, ByteVector& reply, std::u16string& contentType);
  // count serial numbers of the flow, for the owner.
  int GetFlowNo(const std::u16string& flowId, int count, ByteVector& reply);

  // Locked: the platform's public RSA modulus (hexadecimal), a deployment setting with no built-in value.
  // False, and the key unchanged, for a text that is not a usable modulus.
  bool SetPlatformKeyModulus(std::string_view modulusHex);
  // Locked: a key-exchange login at host:port; 0 installs a new session. label may be null (no "label").
  int Authenticate(const std::u16string& host, uint16_t port, const char* method, const std::u16string& appId,
                   const std::u16string& appKey, const std::u16string* label, bool hashKey, ByteVector& data);
  // Takes the lock itself: the "Callback" login at the service's host and port.
  int AuthenticateCallback(const std::u16string& appId, const std::u16string& nonce, const std::u16string& signature,
                           int32_t timestamp, const std::u16string* label, ByteVector& data);

  // Owns the single object and deletes it when the program ends.
  class DataServicePtr {
   public:
    explicit DataServicePtr(DataService* created) : service(created) {}
    virtual ~DataServicePtr() = default;
    std::unique_ptr<DataService> service;
  };

 protected:
  DataService();

 private:
  template <typename Call>
  int RunLocked(Call call);
  void Finish(int code);
  int Fail(int code, std::u16string message);

  std::mutex lock_;
  std::unique_ptr<DataSession> session_;
  std::u16string message_;
  std::u16string host_;
  std::u16string owner_;
  std::u16string binder_;
  std::u16string appId_;
  std::u16string appKey_;
  uint16_t port_ = kDefaultPlatformPort;
  int32_t lastResult_ = 0;
  HttpLimits limits_;
  std::unique_ptr<RSA> platformKey_;

  // Login state read by the window thread; guarded apart from the call lock, held only briefly.
  mutable std::mutex stateLock_;
  bool hasSession_ = false;
  int64_t loginTime_ = 0;
  int32_t lifetime_ = 0;
  std::u16string extraId_;
};

}  // namespace orvane
