/*
 * Builds the header and takes the reply apart with byte shifts, so the wire order holds whatever
 * the host's byte order.
 */
#include "engine/route/network_print_frame.h"

#include <cstring>

namespace orvane {

std::array<uint8_t, kNetworkHeaderSize> NetworkPrintHeader(int32_t commandLength) {
  // A length of 300, or 0x012C, goes out as 2C 01 00 00.
  const auto length = static_cast<uint32_t>(commandLength);
  return {0x1B, 0x00, 0x10, 0x27,  // 10000 = 0x2710
          static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length >> 16),
          static_cast<uint8_t>(length >> 24)};
}

NetworkPrintReply ParseNetworkPrintReply(const std::array<uint8_t, kNetworkReplySize>& reply) {
  NetworkPrintReply parsed;
  const uint32_t code = uint32_t{reply[0]} | uint32_t{reply[1]} << 8 | uint32_t{reply[2]} << 16 | uint32_t{reply[3]} << 24;
  parsed.code = static_cast<int32_t>(code);
  const auto* text = reinterpret_cast<const char*>(reply.data() + 4);
  // The search stops at the field's end; a text without a NUL takes all 100 bytes.
  const void* nul = std::memchr(text, 0, kNetworkReplySize - 4);
  parsed.text.assign(text, nul != nullptr ? static_cast<const char*>(nul) - text : kNetworkReplySize - 4);
  return parsed;
}

}  // namespace orvane
