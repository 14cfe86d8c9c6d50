#pragma once
// Receiving a job on its own connection: a NUL-ended job text, or a document of known length.
// The time limit counts from the last data; a stop of the service ends the wait.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/net/tcp_client.h"
#include "service/runtime/service_runtime.h"

namespace kest::service {

inline constexpr size_t kMaxJobTextBytes = 10240000;

// Connects to the job port of the label server, named by a dotted address or a host name; a
// failure is logged with the job texts.
bool OpenJobConnection(ServiceRuntime& runtime, const std::string& serverAddress, int32_t port,
                       kest::net::TcpClient& connection);

// Sends the result text and its NUL; a failure is logged with failureText.
bool SendJobResult(ServiceRuntime& runtime, kest::net::TcpClient& connection, const std::string& resultText,
                   const char16_t* failureText);

// Appends the bytes before the first NUL to text; bytes after it are dropped. False on a time-out,
// a closed or failed connection, a stop, or a text longer than kMaxJobTextBytes.
bool ReceiveJobText(kest::net::TcpClient& connection, ServiceRuntime& runtime, std::string& text);

// Appends chunks until at least `length` bytes are in bytes (a last chunk may bring more).
bool ReceiveJobBytes(kest::net::TcpClient& connection, ServiceRuntime& runtime, size_t length, std::string& bytes);

}  // namespace kest::service
