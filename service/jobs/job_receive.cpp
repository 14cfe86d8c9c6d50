/*
 * Moves the bytes of a job over its TCP connection and logs what fails. Both receivers share
 * ReceiveChunks, which owns the waiting, the time limit and the stop check, while their callbacks
 * store a chunk and decide whether the receipt is complete. Callers open the connection first and
 * close it themselves.
 */
#include "service/jobs/job_receive.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>

#include "platform/codepage/codepage.h"
#include "platform/net/host_address.h"

namespace kest::service {

namespace {

using Clock = std::chrono::steady_clock;
using kest::net::NetResult;

constexpr size_t kChunk = 5120;

// Receives chunks until onChunk says the receipt is complete (true) or failed (false).
bool ReceiveChunks(kest::net::TcpClient& connection, ServiceRuntime& runtime,
                   const std::function<bool(const char*, size_t, bool&)>& onChunk) {
  std::array<char, kChunk> buffer;
  Clock::time_point lastData = Clock::now();
  // The wait is cut into steps so that the stop flag is seen between them. The lower bound turns a
  // stopPoll of 0 into 1 ms.
  const auto step = std::max(std::chrono::milliseconds(1), runtime.timings.stopPoll);
  for (;;) {
    if (runtime.stopping.load()) return false;
    size_t received = 0;
    const NetResult result = connection.ReceiveSome(buffer.data(), buffer.size(), received,
                                                    static_cast<int>(step.count()));
    // A step without data is no failure by itself; the receipt ends when the silence since
    // lastData exceeds receiveLimit.
    if (result == NetResult::kTimedOut) {
      if (Clock::now() - lastData > runtime.timings.receiveLimit) {
        runtime.log.LogText(kLogDataChannel, u"数据通道: 接收打印数据超时\r\n");
        return false;
      }
      continue;
    }
    if (result != NetResult::kOk) {
      runtime.log.LogText(kLogDataChannel, u"数据通道: 获取完成端口结果出错\r\n");
      return false;
    }
    bool complete = false;
    if (!onChunk(buffer.data(), received, complete)) return false;
    if (complete) return true;
    // Restarting the clock at each chunk lets a slow but steady transfer run longer than
    // receiveLimit in total.
    lastData = Clock::now();
  }
}

}  // namespace

bool OpenJobConnection(ServiceRuntime& runtime, const std::string& serverAddress, int32_t port,
                       kest::net::TcpClient& connection) {
  std::string address;
  if (!kest::net::ResolveIpv4Host(serverAddress, address)) {
    runtime.log.LogText(kLogAlways, u"打印失败: 无法解析服务器地址[" + kest::codepage::Utf8ToUtf16(serverAddress) + u"]\r\n");
    return false;
  }
  const NetResult result = connection.Connect(address, port, static_cast<int>(runtime.timings.connectLimit.count()));
  if (result == NetResult::kOk) return true;
  runtime.log.LogText(kLogAlways, result == NetResult::kSocketFailed ? u"打印失败: 创建Socket失败\r\n"
                                                                      : u"打印失败: 连接服务器失败\r\n");
  return false;
}

bool SendJobResult(ServiceRuntime& runtime, kest::net::TcpClient& connection, const std::string& resultText,
                   const char16_t* failureText) {
  std::string message = resultText;
  // The NUL marks the end of the message for the receiver, since no length is sent.
  message.push_back('\0');
  if (connection.SendAll(message.data(), message.size(), static_cast<int>(runtime.timings.sendLimit.count())) ==
      NetResult::kOk)
    return true;
  runtime.log.LogText(kLogAlways, failureText);
  return false;
}

bool ReceiveJobText(kest::net::TcpClient& connection, ServiceRuntime& runtime, std::string& text) {
  return ReceiveChunks(connection, runtime, [&](const char* chunk, size_t size, bool& complete) {
    // Without a NUL, end is the end of the chunk and the receipt goes on. For the four bytes a, b,
    // NUL, c, two bytes are appended and complete turns true.
    const char* end = std::find(chunk, chunk + size, '\0');
    // Tested before the append, so text stays within the limit even when the last chunk would
    // cross it.
    if (text.size() + static_cast<size_t>(end - chunk) > kMaxJobTextBytes) {
      runtime.log.LogText(kLogDataChannel, u"数据通道: 打印数据超出最大长度\r\n");
      return false;
    }
    text.append(chunk, end);
    complete = end != chunk + size;
    return true;
  });
}

bool ReceiveJobBytes(kest::net::TcpClient& connection, ServiceRuntime& runtime, size_t length, std::string& bytes) {
  bytes.reserve(bytes.size() + length);
  return ReceiveChunks(connection, runtime, [&](const char* chunk, size_t size, bool& complete) {
    runtime.log.LogFormatted(kLogDataChannel,
                             u"数据通道: 接收到" + DecimalText(static_cast<int64_t>(size)) + u"字节\r\n");
    bytes.append(chunk, size);
    // Bytes that were in the string before the call count towards length too.
    complete = bytes.size() >= length;
    return true;
  });
}

}  // namespace kest::service
