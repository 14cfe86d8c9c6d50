/*
 * Turns a one-bit bitmap into a ~DGR download command. DownloadZplGraphic collects the rows as one
 * hex string, writes the header with the uncompressed sizes, then appends the run-length coded
 * digits.
 */
#include "label/encoders/zpl_graphic.h"

#include <cstdio>

namespace orvane {

void GraphicBytesToHex(const uint8_t* bytes, size_t length, std::string& text) {
  static const char kDigits[] = "0123456789ABCDEF";
  if (bytes == nullptr) return;
  text.reserve(text.size() + 2 * length);
  for (size_t i = 0; i < length; ++i) {
    text.push_back(kDigits[bytes[i] >> 4]);
    text.push_back(kDigits[bytes[i] & 15]);
  }
}

// A count of 1 writes nothing, since the digit alone already stands for itself. Twenties are
// written first as 'g' to 'z' (20 to 400), then the rest as 'G' to 'Y' (1 to 19): 47 gives "hM",
// 450 gives "zhP".
void AppendZplRepeatCount(int count, std::string& text) {
  if (count <= 1) return;
  while (count >= 20) {
    const int steps = count >= 400 ? 20 : count / 20;
    text.push_back(static_cast<char>('g' + steps - 1));
    count -= steps * 20;
  }
  if (count > 0) text.push_back(static_cast<char>('G' + count - 1));
}

void CompressZplHex(size_t length, const char* hex, std::string& text) {
  if (hex == nullptr) return;
  size_t i = 0;
  while (i < length) {
    size_t run = 1;
    while (i + run < length && hex[i + run] == hex[i]) ++run;
    // Run lengths of a graphic fit an int: the bitmap is bounded in size.
    AppendZplRepeatCount(static_cast<int>(run), text);
    text.push_back(hex[i]);
    i += run;
  }
}

bool DownloadZplGraphic(kest::gfx::Bitmap mono, const std::string& name, std::string& text) {
  // Rejected before anything is appended, so text is unchanged on false.
  if (mono.IsNull() || mono.Format() != kest::gfx::PixelFormat::Mono1) return false;
  const int stride = mono.Stride();
  const int height = mono.Height();
  std::string hex;
  hex.reserve(static_cast<size_t>(stride) * height * 2);
  for (int y = 0; y < height; ++y) GraphicBytesToHex(mono.Row(y), static_cast<size_t>(stride), hex);
  char head[64];
  std::snprintf(head, sizeof head, ",%05d,%03d,", stride * height, stride);
  text.append("~DGR:").append(name).append(head);
  CompressZplHex(hex.size(), hex.data(), text);
  return true;
}

}  // namespace orvane
