#include "tests/support/native_symbol_paint.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>

namespace kest::test {

namespace {

bool Encode(ZXing::BarcodeFormat format, const std::string& data, ZXing::BitMatrix& modules, std::string& error) {
  try {
    modules = ZXing::MultiFormatWriter(format).setMargin(0).encode(data, 0, 0);
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace

int NativeSymbolRows(ZXing::BarcodeFormat format, const std::string& data) {
  ZXing::BitMatrix modules;
  std::string error;
  return Encode(format, data, modules, error) ? modules.height() : 0;
}

bool PaintNativeSymbol(PrintedJob& job, ZXing::BarcodeFormat format, const NativeMark& given, int height) {
  job.natives.push_back(given);
  NativeMark& mark = job.natives.back();
  if (mark.angle % 90 != 0 || mark.angle < 0 || mark.module < 1 || height < 1) {
    FailPicture(job.label, mark.command + ": no quarter turn or no module size");
    return false;
  }
  if (mark.x < 0 || mark.y < 0 || mark.x > job.label.width || mark.y > job.label.height) {
    FailPicture(job.label, mark.command + " placed off the label");
    return false;
  }
  // A PDF417's rows and columns are the printer's choice: its layout is unknown here, so only the
  // mark is kept.
  if (format == ZXing::BarcodeFormat::PDF417) return true;
  ZXing::BitMatrix modules;
  std::string error;
  if (!Encode(format, mark.data, modules, error)) {
    FailPicture(job.label, mark.command + " data refused by the symbology: " + error);
    return false;
  }
  const int across = modules.width() * mark.module, down = modules.height() * height;
  const bool quarter = mark.angle == 90 || mark.angle == 270;
  const int w = quarter ? down : across, h = quarter ? across : down;
  mark.left = mark.angle == 90 || mark.angle == 180 ? mark.x - w : mark.x;
  mark.top = mark.angle == 180 || mark.angle == 270 ? mark.y - h : mark.y;
  mark.right = mark.left + w;
  mark.bottom = mark.top + h;
  for (int v = 0; v < down; ++v)
    for (int u = 0; u < across; ++u) {
      if (!modules.get(u / mark.module, v / height)) continue;
      // Clockwise on the y-down label: (u, v) turned by a quarter is (-v, u).
      int dx = u, dy = v;
      if (mark.angle == 90) dx = -v - 1, dy = u;
      if (mark.angle == 180) dx = -u - 1, dy = -v - 1;
      if (mark.angle == 270) dx = v, dy = -u - 1;
      // The printer lays the symbol out itself (its size may differ from the drawing's): what passes the
      // label's edge is cut off.
      const int x = mark.x + dx, y = mark.y + dy;
      if (x >= 0 && y >= 0 && x < job.label.width && y < job.label.height) MarkDot(job.label, x, y);
    }
  return job.label.ok;
}

}  // namespace kest::test
