/*
 * Runs platform requests on the one process-wide client's current session, one at a time under
 * lock_. The request operations other than GetLabelThumb hand a lambda to RunLocked, which checks
 * that a session exists, makes the call and records its outcome through Finish. GetLabelThumb only
 * prepares its request under the lock and does the exchange outside it. The login state has a
 * second mutex, stateLock_, so a login check need not wait for a network call. A login must have
 * installed a session before a request can get past the session check.
 */
#include "common/label_platform/data_service.h"

#include <ctime>
#include <new>

#include "common/crypto/rsa.h"

namespace orvane {
namespace {

constexpr char16_t kNotLoggedIn[] = u"请先登录！";
constexpr char16_t kNetworkFailure[] = u"网络异常";
constexpr int kNotLoggedInCode = -1;

}  // namespace

DataService* DataService::Instance() {
  // Concurrent first calls still construct the object once. A failed allocation is not retried:
  // the holder then keeps null for the rest of the process.
  static DataServicePtr holder(new (std::nothrow) DataService());
  return holder.service.get();
}

DataService::DataService() : host_(kDefaultPlatformHost) {}

DataService::~DataService() = default;

bool DataService::IsLoggedIn() const { return IsLoggedInAt(static_cast<int64_t>(std::time(nullptr))); }

bool DataService::IsLoggedInAt(int64_t nowSeconds) const {
  std::lock_guard<std::mutex> guard(stateLock_);
  // Doubles keep the subtraction from overflowing. The limit is inclusive: with a lifetime of
  // 7200, a login at 1000 still counts at 8200 but not at 8201.
  return hasSession_ && static_cast<double>(nowSeconds) - static_cast<double>(loginTime_) <= lifetime_;
}

bool DataService::SetExtraId(const char16_t* text) {
  if (text == nullptr) return false;
  std::lock_guard<std::mutex> guard(stateLock_);
  if (extraId_ == text) return false;
  extraId_ = text;
  return true;
}

void DataService::InstallSession(std::unique_ptr<DataSession> session, std::u16string appId, std::u16string appKey,
                                 int64_t loginTimeSeconds) {
  // A null session leaves the existing login untouched.
  if (!session) return;
  {
    // The caller already holds lock_, so the order is lock_ first, then stateLock_; taking them
    // the other way round elsewhere could deadlock. appId_ and appKey_ are set after this block
    // because lock_ alone guards them.
    std::lock_guard<std::mutex> guard(stateLock_);
    session_ = std::move(session);
    hasSession_ = true;
    loginTime_ = loginTimeSeconds;
    lifetime_ = kSessionLifetimeSeconds;
  }
  appId_ = std::move(appId);
  appKey_ = std::move(appKey);
}

int64_t DataService::LoginTime() const {
  std::lock_guard<std::mutex> guard(stateLock_);
  return loginTime_;
}

int32_t DataService::Lifetime() const {
  std::lock_guard<std::mutex> guard(stateLock_);
  return lifetime_;
}

void DataService::Finish(int code) {
  lastResult_ = code;
  message_ = code != 0 ? kNetworkFailure : u"";
}

// The lambda runs with lock_ held, which keeps owner_ and binder_ stable while the session reads
// them. It must not call another operation that locks, since std::mutex is not recursive. Without
// a session only the message changes; lastResult_ keeps its earlier code.
template <typename Call>
int DataService::RunLocked(Call call) {
  std::lock_guard<std::mutex> guard(lock_);
  if (!session_) {
    message_ = kNotLoggedIn;
    return kNotLoggedInCode;
  }
  const int code = call(*session_);
  Finish(code);
  return code;
}

int DataService::GetUserLabels(ByteVector& reply) {
  return RunLocked([&](DataSession& session) { return session.GetUserLabels(owner_, reply); });
}

int DataService::GetLabelFile(const std::u16string& labelId, ByteVector& reply, std::u16string& contentType) {
  return RunLocked([&](DataSession& session) { return session.GetLabelFile(owner_, labelId, reply, contentType); });
}

int DataService::GetLabelFileByCode(const std::u16string& labelCode, ByteVector& reply,
                                    std::u16string& contentType) {
  return RunLocked(
      [&](DataSession& session) { return session.GetLabelFileByCode(owner_, labelCode, reply, contentType); });
}

int DataService::GetServiceList(ByteVector& reply) {
  return RunLocked([&](DataSession& session) { return session.GetServiceList(reply); });
}

int DataService::GetBindLabels(const std::u16string& serviceId, ByteVector& reply) {
  return RunLocked([&](DataSession& session) { return session.GetBindLabels(owner_, serviceId, binder_, reply); });
}

int DataService::BindLabel(const std::u16string& serviceId, const std::u16string& printer,
                           const std::vector<std::u16string>& labelIds, ByteVector& reply) {
  return RunLocked(
      [&](DataSession& session) { return session.BindLabel(owner_, serviceId, printer, binder_, labelIds, reply); });
}

int DataService::GetLabelThumb(const std::u16string& labelId, ByteVector& reply, std::u16string& contentType) {
  // Everything the exchange needs is copied into locals, so another thread may replace the session
  // while the post is running.
  std::u16string host, url;
  uint16_t port = 0;
  ByteVector body;
  HttpLimits limits;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (!session_) {
      message_ = kNotLoggedIn;
      return kNotLoggedInCode;
    }
    session_->GetLabelThumb(owner_, labelId, host, port, url, body);
    limits = session_->Limits();
  }
  std::u16string type;
  const int code = HttpPost(host, port, url, kFormHeaderLine, body, reply, &type, limits);
  if (!type.empty()) contentType = type;
  // message_ and lastResult_ belong to lock_, so it is taken again. Calls that ran in between have
  // set them too; the last one to finish wins.
  std::lock_guard<std::mutex> guard(lock_);
  Finish(code);
  return code;
}

int DataService::GetFlowNo(const std::u16string& flowId, int count, ByteVector& reply) {
  return RunLocked([&](DataSession& session) { return session.GetFlowNo(owner_, flowId, count, reply); });
}

}  // namespace orvane
