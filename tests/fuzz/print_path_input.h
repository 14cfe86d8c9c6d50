#pragma once
// One input of the print-path fuzz target: a 4-byte little-endian template length, the template
// bytes, then the JSON print record (the rest).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kest::fuzz {

struct PrintPathInput {
  std::vector<uint8_t> label;
  std::string record;
};

inline bool SplitPrintPathInput(const uint8_t* data, size_t size, PrintPathInput& input) {
  if (size < 4) return false;
  const uint32_t length = uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 | uint32_t{data[3]} << 24;
  if (length > size - 4) return false;
  input.label.assign(data + 4, data + 4 + length);
  input.record.assign(reinterpret_cast<const char*>(data) + 4 + length, size - 4 - length);
  return true;
}

inline std::string JoinPrintPathInput(const std::vector<uint8_t>& label, std::string_view record) {
  std::string out;
  const auto length = static_cast<uint32_t>(label.size());
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((length >> shift) & 0xFF);
  out.append(label.begin(), label.end());
  out.append(record);
  return out;
}

}  // namespace kest::fuzz
