/*
 * Keeps the service linked to the label server until the stop flag is set. Run repeats a cycle of
 * Connect, Serve, close and pause, where Connect and Serve hand back the text to log when the link
 * breaks. Serve feeds received bytes to the dispatcher, whose actions submit jobs to the runtime's
 * queue, so printing does not hold up the link. Stop is polled between bounded waits.
 */
#include "service/link/address_service.h"

#include <json/value.h>

#include <array>
#include <chrono>
#include <thread>

#include "common/json/json_bytes.h"
#include "platform/codepage/codepage.h"
#include "platform/net/host_address.h"
#include "platform/net/tcp_client.h"
#include "service/jobs/job_launcher.h"
#include "service/link/server_messages.h"
#include "service/registration/registration_message.h"

namespace kest::service {

namespace {

using Clock = std::chrono::steady_clock;
using kest::net::NetResult;

constexpr size_t kReceiveChunk = 5120;

int Ms(std::chrono::milliseconds value) { return static_cast<int>(value.count()); }

// Holds one link and the state that outlasts a single connection. Run is the sole entry point and
// uses the same link_ again for each attempt, closing it in between.
class AddressLink {
 public:
  explicit AddressLink(std::shared_ptr<ServiceRuntime> runtime)
      : runtime_(std::move(runtime)),
        log_(runtime_->log),
        serverAddress_(kest::codepage::Utf16ToUtf8(runtime_->config.serverAddress)),
        dispatcher_(log_, serverAddress_, JobActions(runtime_)) {}

  void Run() {
    Json::Value heartbeat(Json::objectValue);
    heartbeat["type"] = 100;
    heartbeatText_ = orvane::WriteStyledJson(heartbeat);
    log_.LogText(kLogAlways, u"寻址服务消息：服务已启动。\r\n");
    while (!Stopping()) {
      const char16_t* breakText = nullptr;
      // The try sits inside the loop, so an exception costs one connection and is followed by a
      // retry like any other break.
      try {
        breakText = Connect();
        if (breakText == nullptr) breakText = Serve();
      } catch (...) {
        breakText = u"寻址服务消息：内部错误，与服务器连接中断！10秒后重试\r\n";
      }
      link_.Close();
      // A stop also makes Serve return its break text; leaving here keeps that text out of the log
      // and skips the pause.
      if (Stopping()) break;
      log_.LogText(kLogAlways, breakText);
      WaitToReconnect();
    }
    link_.Close();
    log_.LogText(kLogAlways, u"寻址服务消息：服务已停止。\r\n");
  }

 private:
  // The actions hold a weak pointer, so they do not keep the runtime alive by themselves. A
  // command locks it and passes a full share on to the job; if the runtime is gone, the command
  // does nothing.
  static ServerMessageDispatcher::Actions JobActions(const std::shared_ptr<ServiceRuntime>& runtime) {
    ServerMessageDispatcher::Actions actions;
    std::weak_ptr<ServiceRuntime> weak = runtime;
    actions.labelJob = [weak](int32_t port) {
      if (auto shared = weak.lock()) LaunchLabelJob(shared, port);
    };
    actions.fileJob = [weak](FileJobParams params) {
      if (auto shared = weak.lock()) LaunchFileJob(shared, std::move(params));
    };
    return actions;
  }

  bool Stopping() const { return runtime_->stopping.load(); }

  // Connects and registers; null on success, else the text that ends the attempt.
  const char16_t* Connect() {
    const int port = runtime_->config.linkPort;
    log_.LogFormatted(kLogAlways, u"寻址服务消息: 正在连接服务器[" + kest::codepage::Utf8ToUtf16(serverAddress_) +
                                      u":" + kest::codepage::Utf8ToUtf16(std::to_string(port)) + u"]...\r\n");
    std::string address;
    if (!kest::net::ResolveIpv4Host(serverAddress_, address)) {
      // The text is built at run time and returned as a bare pointer, so it lives in a member; a
      // local string would be gone before Run logs it.
      unresolvedText_ = u"寻址服务消息：无法解析服务器地址[" + kest::codepage::Utf8ToUtf16(serverAddress_) + u"]！10秒后重试\r\n";
      return unresolvedText_.c_str();
    }
    if (link_.Connect(address, port, Ms(runtime_->timings.connectLimit)) != NetResult::kOk)
      return u"寻址服务消息：连接服务器失败！10秒后重试\r\n";
    log_.LogText(kLogAlways, u"寻址服务消息: 连接成功\r\n");

    std::string localAddress;
    uint16_t localPort = 0;
    // Registration goes ahead without a known local address, with the constant in its place.
    if (!link_.LocalAddress(localAddress, localPort)) localAddress = kUnannouncedAddress;
    std::string registration = RegistrationForConnection(runtime_->registrationText, localAddress);
    registration.push_back('\0');
    if (link_.SendAll(registration.data(), registration.size(), Ms(runtime_->timings.sendLimit)) != NetResult::kOk)
      return u"寻址服务消息: 发送数据失败。。。与服务器连接中断！10秒后重试\r\n";
    return nullptr;
  }

  // The connected state; returns the text of the break.
  const char16_t* Serve() {
    // The dispatcher outlives the connections, so it is reset before bytes of a new one reach it.
    dispatcher_.Reset();
    Clock::time_point reference = Clock::now();
    std::array<char, kReceiveChunk> buffer;
    while (!Stopping()) {
      size_t received = 0;
      const NetResult result =
          link_.ReceiveSome(buffer.data(), buffer.size(), received, Ms(runtime_->timings.linkWaitStep));
      if (result == NetResult::kTimedOut) {
        const Clock::time_point now = Clock::now();
        // Measured from the start of Serve or the last heartbeat; incoming data does not move it.
        // The test runs only when a receive step times out, so a heartbeat can be late by about
        // one step, or longer while data keeps arriving.
        if (now - reference > runtime_->timings.heartbeat) {
          std::string heartbeat = heartbeatText_;
          heartbeat.push_back('\0');
          if (link_.SendAll(heartbeat.data(), heartbeat.size(), Ms(runtime_->timings.sendLimit)) != NetResult::kOk) {
            log_.LogText(kLogAlways, u"寻址服务消息: 发送心跳包失败。。。\r\n");
            break;
          }
          reference = now;
        }
        continue;
      }
      if (result != NetResult::kOk) {
        log_.LogText(kLogAlways, u"寻址服务消息: 接受客户端数据失败。。。\r\n");
        break;
      }
      if (!dispatcher_.Dispatch(buffer.data(), received)) {
        log_.LogText(kLogAlways, u"寻址服务消息: 消息格式不正确。。。\r\n");
        break;
      }
    }
    // The specific cause was logged where the loop broke; this common text announces the retry.
    return u"寻址服务消息：与服务器连接中断！10秒后重试\r\n";
  }

  void WaitToReconnect() {
    const Clock::time_point until = Clock::now() + runtime_->timings.reconnect;
    // Sleeping in short steps lets a stop cut the pause short. With a stopPoll of 200 ms and a
    // reconnect of 10 s, the flag is read about every 200 ms.
    const auto step = std::min(runtime_->timings.stopPoll, runtime_->timings.reconnect);
    while (!Stopping() && Clock::now() < until) std::this_thread::sleep_for(step);
  }

  // Members are initialized in this order, and it matters: log_ and serverAddress_ read runtime_,
  // and dispatcher_ is built from all three.
  std::shared_ptr<ServiceRuntime> runtime_;
  ServiceLog& log_;
  std::string serverAddress_;  // as configured: a dotted address or a host name
  std::u16string unresolvedText_;
  ServerMessageDispatcher dispatcher_;
  std::string heartbeatText_;
  kest::net::TcpClient link_;
};

}  // namespace

void RunAddressService(std::shared_ptr<ServiceRuntime> runtime) {
  try {
    // The constructor is inside the try as well, because building the address text and the
    // dispatcher can throw.
    AddressLink(std::move(runtime)).Run();
  } catch (...) {
    // The link ends with the run; a throw from the libraries must not end the process.
  }
}

}  // namespace kest::service
