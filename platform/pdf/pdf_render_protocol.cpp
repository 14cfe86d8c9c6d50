/*
 * Turns numbers into little-endian bytes and back for both ends of the pipe, and holds size checks
 * they share.
 */
#include "platform/pdf/pdf_render_protocol.h"

#include <bit>

namespace kest::pdf {

namespace {

template <typename T>
void Put(std::string& out, T value) {
  // Shifting the value, not copying its memory, gives the same bytes on any host: 0x01020304
  // becomes 04 03 02 01.
  for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

template <typename T>
T Get(const void* bytes) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  T value = 0;
  // The cast comes before the shift because a plain byte would be widened to int, which is too
  // narrow for the shifts of 32 to 56 bits that a 64-bit value needs.
  for (size_t i = 0; i < sizeof(T); ++i) value |= static_cast<T>(p[i]) << (8 * i);
  return value;
}

}  // namespace

void PutU32(std::string& out, uint32_t value) { Put(out, value); }
void PutU64(std::string& out, uint64_t value) { Put(out, value); }
void PutF64(std::string& out, double value) { Put(out, std::bit_cast<uint64_t>(value)); }
uint32_t GetU32(const void* bytes) { return Get<uint32_t>(bytes); }
uint64_t GetU64(const void* bytes) { return Get<uint64_t>(bytes); }
double GetF64(const void* bytes) { return std::bit_cast<double>(Get<uint64_t>(bytes)); }

std::string ReplyHeader(RenderTag tag, ReplyStatus status) {
  std::string header;
  PutU32(header, static_cast<uint32_t>(tag));
  PutU32(header, static_cast<uint32_t>(status));
  return header;
}

bool IsPageSize(double width, double height) {
  // NaN fails every comparison.
  return width >= kMinPagePoints && width <= kMaxPagePoints && height >= kMinPagePoints && height <= kMaxPagePoints;
}

bool IsRenderableSize(uint32_t width, uint32_t height) {
  return width >= 1 && height >= 1 && int64_t{width} * height <= kMaxPixels;
}

}  // namespace kest::pdf
