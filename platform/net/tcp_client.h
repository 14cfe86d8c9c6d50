#pragma once
// A TCP client connection to a numeric IPv4 address. Every wait is bounded by a time-out in
// milliseconds; a peer that went away is an error, never a signal.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kest::net {

enum class NetResult {
  kOk,
  kBadAddress,     // not a dotted IPv4 address, or a port outside 0..65535
  kSocketFailed,   // no socket could be made
  kConnectFailed,  // refused, unreachable or another connect error
  kTimedOut,       // the wait ran out
  kPeerClosed,     // the peer closed the connection
  kFailed,         // another send or receive error, or no connection
};

// True for a dotted IPv4 address of four decimal numbers ("127.0.0.1"); no name lookup.
bool IsIpv4Address(std::string_view address);

class TcpClient {
 public:
  TcpClient() = default;
  ~TcpClient();
  TcpClient(TcpClient&& other) noexcept;
  TcpClient& operator=(TcpClient&& other) noexcept;
  TcpClient(const TcpClient&) = delete;
  TcpClient& operator=(const TcpClient&) = delete;

  // Closes any open connection first. address must satisfy IsIpv4Address.
  NetResult Connect(std::string_view address, int port, int timeoutMs);

  // Sends every byte or fails; timeoutMs bounds the whole send.
  NetResult SendAll(const void* data, size_t length, int timeoutMs);

  // Waits up to timeoutMs for data, then reads what has arrived (at most capacity bytes, at
  // least one on kOk).
  NetResult ReceiveSome(void* buffer, size_t capacity, size_t& received, int timeoutMs);

  // Reads until length bytes have arrived, the peer closes or timeoutMs (for the whole read)
  // passes; received counts the bytes read in every case.
  NetResult ReceiveExact(void* buffer, size_t length, size_t& received, int timeoutMs);

  // The local end of the connection, dotted IPv4 text and port.
  bool LocalAddress(std::string& address, uint16_t& port) const;

  bool IsOpen() const { return fd_ >= 0; }
  void Close();

 private:
  int fd_ = -1;
};

}  // namespace kest::net
