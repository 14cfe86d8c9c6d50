#include "label/encoders/graphics/zpl_graphic.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace orvane {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The two digits of every byte value.
constexpr std::array<std::array<char, 2>, 256> kHexPairs = [] {
  std::array<std::array<char, 2>, 256> pairs{};
  for (int b = 0; b < 256; ++b) pairs[b] = {kDigits[b >> 4], kDigits[b & 15]};
  return pairs;
}();

// Writes the repeat letters of count through out; out after them.
template <typename Out>
Out PutRepeatCount(size_t count, Out out) {
  if (count <= 1) return out;
  while (count >= 20) {
    const size_t steps = count >= 400 ? 20 : count / 20;
    *out++ = static_cast<char>('g' + steps - 1);
    count -= steps * 20;
  }
  if (count > 0) *out++ = static_cast<char>('G' + count - 1);
  return out;
}

// Writes hexadecimal text compressed, character runs at a time. A run of n characters takes at most
// n characters of output, so out needs no more room than the text it stands for.
class CompressedHexWriter {
 public:
  explicit CompressedHexWriter(char* out) : out_(out) {}

  void Put(char digit, size_t count) {
    if (digit != digit_) {
      Flush();
      digit_ = digit;
    }
    run_ += count;
  }
  // Ends the last run; the end of the output.
  char* Finish() {
    Flush();
    return out_;
  }

 private:
  void Flush() {
    if (run_ == 0) return;
    out_ = PutRepeatCount(run_, out_);
    *out_++ = digit_;
    run_ = 0;
  }
  char* out_;
  char digit_ = 0;
  size_t run_ = 0;
};

// The bytes from p on that equal *p, up to end.
const uint8_t* EndOfRun(const uint8_t* p, const uint8_t* end) {
  const uint8_t b = *p;
  const uint64_t eight = 0x0101010101010101ull * b;
  const uint8_t* q = p + 1;
  for (uint64_t word; end - q >= 8; q += 8) {
    std::memcpy(&word, q, sizeof word);
    if (word != eight) break;
  }
  while (q < end && *q == b) ++q;
  return q;
}

// The digits of bytes [p, end) into the writer; runs of a byte whose two digits are equal go at once.
void PutBytes(const uint8_t* p, const uint8_t* end, CompressedHexWriter& writer) {
  while (p < end) {
    const uint8_t b = *p;
    if ((b >> 4) == (b & 15)) {
      const uint8_t* q = EndOfRun(p, end);
      writer.Put(kDigits[b & 15], 2 * static_cast<size_t>(q - p));
      p = q;
      continue;
    }
    writer.Put(kHexPairs[b][0], 1);
    writer.Put(kHexPairs[b][1], 1);
    ++p;
  }
}

}  // namespace

void GraphicBytesToHex(const uint8_t* bytes, size_t length, std::string& text) {
  if (bytes == nullptr) return;
  const size_t start = text.size();
  text.resize(start + 2 * length);
  char* out = text.data() + start;
  for (size_t i = 0; i < length; ++i, out += 2) std::memcpy(out, kHexPairs[bytes[i]].data(), 2);
}

void AppendZplRepeatCount(int count, std::string& text) {
  if (count > 1) PutRepeatCount(static_cast<size_t>(count), std::back_inserter(text));
}

void CompressZplHex(size_t length, const char* hex, std::string& text) {
  if (hex == nullptr) return;
  const size_t start = text.size();
  text.resize(start + length);
  CompressedHexWriter writer(text.data() + start);
  size_t i = 0;
  while (i < length) {
    size_t run = 1;
    while (i + run < length && hex[i + run] == hex[i]) ++run;
    writer.Put(hex[i], run);
    i += run;
  }
  text.resize(static_cast<size_t>(writer.Finish() - text.data()));
}

bool DownloadZplGraphic(kest::gfx::Bitmap mono, const std::string& name, std::string& text) {
  if (mono.IsNull() || mono.Format() != kest::gfx::PixelFormat::Mono1) return false;
  const int stride = mono.Stride();
  const int height = mono.Height();
  char head[64];
  std::snprintf(head, sizeof head, ",%05d,%03d,", stride * height, stride);
  text.append("~DGR:").append(name).append(head);
  // The rows' digits run on from one row into the next.
  const size_t start = text.size();
  text.resize(start + 2 * static_cast<size_t>(stride) * static_cast<size_t>(height));
  CompressedHexWriter writer(text.data() + start);
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = mono.Row(y);
    PutBytes(row, row + stride, writer);
  }
  text.resize(static_cast<size_t>(writer.Finish() - text.data()));
  return true;
}

}  // namespace orvane
