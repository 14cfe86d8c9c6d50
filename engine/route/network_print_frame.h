#pragma once
// The frames of the network printer protocol: an 8-byte header before the command bytes
// (0x1B, a free byte, the marker 10000 and the command length, little-endian) and a 104-byte
// reply (a little-endian code and a NUL-ended UTF-8 text in 100 bytes).

#include <array>
#include <cstdint>
#include <string>

namespace orvane {

inline constexpr size_t kNetworkHeaderSize = 8;
inline constexpr size_t kNetworkReplySize = 104;

std::array<uint8_t, kNetworkHeaderSize> NetworkPrintHeader(int32_t commandLength);

struct NetworkPrintReply {
  int32_t code = 0;
  std::string text;  // UTF-8, up to the first NUL of the field
};
NetworkPrintReply ParseNetworkPrintReply(const std::array<uint8_t, kNetworkReplySize>& reply);

}  // namespace orvane
