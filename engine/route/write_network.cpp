// WriteNetworkPrinter: command bytes to a network printer over TCP, and its reply.

#include <array>

#include "common/text/text_convert.h"
#include "engine/route/device_routes.h"
#include "engine/route/network_print_frame.h"
#include "engine/route/route_messages.h"
#include "engine/route/route_settings.h"
#include "platform/net/tcp_client.h"

namespace orvane {

// Sends a header made from the length, then the command bytes, then waits for a reply of fixed
// size. The first step that fails ends the call: -85 for connecting, -86 for the header, -87 for
// the data, -88 for the reply.
PrintOutcome WriteNetworkPrinter(const char* bytes, int32_t length, const std::u16string& address, int32_t port) {
  using kest::net::NetResult;
  // One copy serves all three timeouts, even if the settings are replaced during the exchange.
  const RouteSettings settings = CurrentRouteSettings();
  std::string host;
  WideToUtf8(address, host);
  if (!kest::net::IsIpv4Address(host) || port < 0 || port > 65535)
    return {kNetAddressInvalid, kNetAddressInvalidText};
  // Checked before connecting, so a negative length never reaches the header or the cast to
  // size_t.
  if (length < 0 || (bytes == nullptr && length > 0)) return {kNetDataSendFailed, kNetSendFailedText};

  kest::net::TcpClient printer;
  if (printer.Connect(host, port, settings.networkConnectTimeoutMs) != NetResult::kOk)
    return {kNetConnectFailed, kNetConnectFailedText};
  const std::array<uint8_t, kNetworkHeaderSize> header = NetworkPrintHeader(length);
  if (printer.SendAll(header.data(), header.size(), settings.networkSendTimeoutMs) != NetResult::kOk)
    return {kNetHeaderSendFailed, kNetSendFailedText};
  // With a length of 0 the header goes out alone, and the reply is still awaited.
  if (length > 0 && printer.SendAll(bytes, static_cast<size_t>(length), settings.networkSendTimeoutMs) != NetResult::kOk)
    return {kNetDataSendFailed, kNetSendFailedText};

  std::array<uint8_t, kNetworkReplySize> reply{};
  size_t received = 0;
  if (printer.ReceiveExact(reply.data(), reply.size(), received, settings.networkReplyTimeoutMs) != NetResult::kOk)
    return {kNetReplyFailed, kNetReplyFailedText};
  // After a complete exchange, status and text both come from the printer's reply, not from
  // kPrintedText.
  const NetworkPrintReply answer = ParseNetworkPrintReply(reply);
  return {answer.code, Utf8ToWide(answer.text)};
}

}  // namespace orvane
