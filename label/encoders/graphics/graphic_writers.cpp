/*
 * Packs 1-bit bitmaps into graphic data for printer languages: a run-length coded PCX image,
 * hexadecimal text or raw rows. Each writer rejects a null or non-1-bit bitmap before it touches
 * its outputs. The PCX image keeps the whole stride of a row, while the other writers share
 * CutRows, which drops the padding bytes.
 */
#include "label/encoders/graphics/graphic_writers.h"

#include <algorithm>

#include "label/encoders/graphics/zpl_graphic.h"

namespace orvane {

using kest::gfx::Bitmap;

namespace {

bool IsMono(const Bitmap& b) { return !b.IsNull() && b.Format() == kest::gfx::PixelFormat::Mono1; }

void PutLe16(std::vector<uint8_t>& out, size_t at, int value) {
  out[at] = static_cast<uint8_t>(value & 0xFF);
  out[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

std::vector<uint8_t> PcxHeader(const Bitmap& mono) {
  std::vector<uint8_t> h(128, 0);
  h[0] = 0x0A;
  h[1] = 5;
  h[2] = 1;
  h[3] = 1;
  // PCX stores the last column and row, not the count: 832 dots give 831, bytes 3F 03. So a width
  // of 65536 still fits 16 bits.
  PutLe16(h, 8, mono.Width() - 1);
  PutLe16(h, 10, mono.Height() - 1);
  PutLe16(h, 12, 96);
  PutLe16(h, 14, 96);
  h[65] = 1;
  PutLe16(h, 66, mono.Stride());
  PutLe16(h, 68, 1);
  return h;
}

void AppendPcxRow(const uint8_t* row, int length, std::vector<uint8_t>& out) {
  int i = 0;
  while (i < length) {
    int run = 1;
    while (i + run < length && run < 63 && row[i + run] == row[i]) ++run;
    // A byte of 0xC0 or more would read as a run count, so even a single one gets a prefix: 00 00
    // 00 FF 12 becomes C3 00 C1 FF 12. Runs stop at 63 because 0xC0 + 63 is 0xFF.
    if (run > 1 || row[i] >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 + run));
    out.push_back(row[i]);
    i += run;
  }
}

// The rows cut to ceil(width / 8) bytes, plus extraRows zero rows.
std::vector<uint8_t> CutRows(const Bitmap& mono, int extraRows, int& bytesPerRow) {
  bytesPerRow = std::min((mono.Width() + 7) / 8, mono.Stride());
  std::vector<uint8_t> rows;
  rows.reserve(static_cast<size_t>(bytesPerRow) * (mono.Height() + extraRows));
  for (int y = 0; y < mono.Height(); ++y) rows.insert(rows.end(), mono.Row(y), mono.Row(y) + bytesPerRow);
  rows.resize(rows.size() + static_cast<size_t>(bytesPerRow) * extraRows, 0);
  return rows;
}

}  // namespace

bool WritePplGraphic(Bitmap mono, std::vector<uint8_t>& bytes) {
  // The header holds sizes in 16 bits.
  if (!IsMono(mono) || mono.Width() > 65536 || mono.Height() > 65536 || mono.Stride() > 65535) return false;
  std::vector<uint8_t> image = PcxHeader(mono);
  // Coded row by row, so that no run crosses the end of a row.
  for (int y = 0; y < mono.Height(); ++y) AppendPcxRow(mono.Row(y), mono.Stride(), image);
  bytes.insert(bytes.end(), image.begin(), image.end());
  return true;
}

bool WriteCpclGraphic(Bitmap mono, std::string& text, int& bytesPerRow, int& rows) {
  if (!IsMono(mono)) return false;
  const std::vector<uint8_t> cut = CutRows(mono, 0, bytesPerRow);
  rows = mono.Height();
  text.clear();
  GraphicBytesToHex(cut.data(), cut.size(), text);
  return true;
}

bool WriteRowGraphic(Bitmap mono, std::vector<uint8_t>& bytes, int& bytesPerRow, int& rows) {
  if (!IsMono(mono)) return false;
  bytes = CutRows(mono, 0, bytesPerRow);
  rows = mono.Height();
  return true;
}

bool WriteSbplGraphic(Bitmap mono, std::string& text, int& bytesPerRow, int& blocks) {
  if (!IsMono(mono)) return false;
  // A height of 20 gives 3 blocks and 4 added rows, whose zero bits are white in this family.
  blocks = (mono.Height() + 7) / 8;
  const std::vector<uint8_t> cut = CutRows(mono, blocks * 8 - mono.Height(), bytesPerRow);
  text.clear();
  GraphicBytesToHex(cut.data(), cut.size(), text);
  return true;
}

}  // namespace orvane
