/*
 * Turns a sheet into raster bands for an ESC printer. Both encoders start from OpenSheet, which
 * makes the sheet 1-bit and puts the initialise command in out, then walk it top down in bands
 * that ReadBand copies into one reused string. They part on white bands: EncodeEscPosRaster turns
 * them into feeds, EncodeEscBitImage sends them as data. RepeatForCopies needs a finished job,
 * since it duplicates all the bytes it is given.
 */
#include "label/encoders/esc/esc_raster.h"

#include <algorithm>
#include <utility>

#include "label/encoders/route/sheet_raster.h"

namespace orvane {

using kest::gfx::Bitmap;

namespace {

constexpr int kBandRows = 24;
constexpr size_t kMaxBandBytesPerRow = 0xFFFF;  // nL, nH

bool OpenRows(const Bitmap& mono, size_t& bytesPerRow) {
  if (mono.IsNull() || mono.Format() != kest::gfx::PixelFormat::Mono1) return false;
  // Rounds up to whole bytes: 100 dots take 13. The stride check below keeps ReadBand from reading
  // past a row.
  bytesPerRow = (static_cast<size_t>(mono.Width()) + 7) / 8;
  return bytesPerRow > 0 && bytesPerRow <= kMaxBandBytesPerRow && bytesPerRow <= size_t(mono.Stride());
}

// The width goes out low byte first: 300 bytes become 0x2C 0x01. rows has to fit one byte.
void AppendRasterCommand(std::string& out, size_t bytesPerRow, int rows) {
  const char command[] = {0x1D, 0x76, 0x30, 0x00, char(bytesPerRow & 0xFF), char(bytesPerRow >> 8), char(rows), 0x00};
  out.append(command, sizeof command);
}

void AppendFeed(std::string& out, int rows) {
  const char command[] = {0x1B, 0x4A, char(rows)};
  out.append(command, sizeof command);
}

// Rows [first, first + count) of the sheet, cut to bytesPerRow each, into band (reused).
bool ReadBand(const Bitmap& mono, int first, int count, size_t bytesPerRow, std::string& band) {
  band.clear();
  bool black = false;
  for (int r = first; r < first + count; ++r) {
    const uint8_t* row = mono.Row(r);
    band.append(reinterpret_cast<const char*>(row), bytesPerRow);
    black = black || std::any_of(row, row + bytesPerRow, [](uint8_t b) { return b != 0; });
  }
  return black;
}

const char kInitialise[] = {0x1B, 0x40};
// ESC d 1 (print and feed a line), ESC r 0 (black), ESC @.
const char kEscTrailer[] = {0x1B, 0x64, 0x01, 0x1B, 0x72, 0x00, 0x1B, 0x40};

// The sheet in one bit a dot, after the printer's initialisation in out; null when it has no rows to send.
Bitmap OpenSheet(Bitmap sheet, int32_t pageRotation, std::string& out, size_t& bytesPerRow) {
  Bitmap mono = SheetMonoBitmap(std::move(sheet), pageRotation);
  if (mono.IsNull()) return mono;
  out.append(kInitialise, sizeof kInitialise);
  if (!OpenRows(mono, bytesPerRow)) return Bitmap();
  return mono;
}

}  // namespace

bool EncodeEscPosRaster(Bitmap sheet, int32_t pageRotation, std::string& out) {
  size_t bytesPerRow = 0;
  const Bitmap mono = OpenSheet(std::move(sheet), pageRotation, out, bytesPerRow);
  if (mono.IsNull()) return false;
  std::string band;
  int pendingWhiteBands = 0;  // white bands since the last printed one, fed only when more follows
  for (int first = 0; first < mono.Height(); first += kBandRows) {
    const int rows = std::min(kBandRows, mono.Height() - first);
    if (!ReadBand(mono, first, rows, bytesPerRow, band)) {
      ++pendingWhiteBands;
      continue;
    }
    // Only the last band can be shorter than 24 rows and nothing follows it, so a pending white
    // band is a full one. With rows 0 to 47 white and black below, two feeds of 24 come before the
    // third band.
    for (; pendingWhiteBands > 0; --pendingWhiteBands) AppendFeed(out, kBandRows);
    AppendRasterCommand(out, bytesPerRow, rows);
    out.append(band);
    AppendFeed(out, rows);
  }
  out.append(kEscTrailer, sizeof kEscTrailer);
  return true;
}

bool EncodeEscBitImage(Bitmap sheet, int32_t pageRotation, std::string& out) {
  size_t bytesPerRow = 0;
  const Bitmap mono = OpenSheet(std::move(sheet), pageRotation, out, bytesPerRow);
  if (mono.IsNull()) return false;
  std::string band;
  for (int first = 0; first < mono.Height(); first += kBandRows) {
    const int rows = std::min(kBandRows, mono.Height() - first);
    ReadBand(mono, first, rows, bytesPerRow, band);
    AppendRasterCommand(out, bytesPerRow, rows);
    out.append(band);
  }
  return true;
}

bool RepeatForCopies(std::string& job, int32_t copies) {
  if (copies <= 1) return true;
  // Dividing avoids the overflow that size times copies could cause; three copies allow a job of
  // up to 89478485 bytes.
  if (job.size() > kMaxSheetJobBytes / static_cast<size_t>(copies)) return false;
  const size_t one = job.size();
  job.reserve(one * static_cast<size_t>(copies));
  // one stays the original length while job grows, so each pass appends a single copy.
  for (int32_t copy = 1; copy < copies; ++copy) job.append(job, 0, one);
  return true;
}

}  // namespace orvane
