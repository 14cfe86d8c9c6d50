#include "platform/gfx/fill_coverage.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kest::gfx {
namespace {

// Devices up to this many pixels are captured; the scratch of a thread grows to the largest one.
constexpr std::size_t kMaxScratchPixels = std::size_t(1) << 22;

// x * a / 255 in each byte, rounded as the raster engine rounds it.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
  std::uint32_t t = (x & 0xff00ff) * a;
  t = ((t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
  x = ((x >> 8) & 0xff00ff) * a;
  x = (x + ((x >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
  return x | t;
}

// The pixels the fill may touch: the device box of the control points with a margin, on the device.
QRect TouchedRegion(std::span<const QPainterPath> pieces, const QTransform& transform, int width, int height) {
  QRectF points;
  for (const QPainterPath& piece : pieces) points = points.united(piece.controlPointRect());
  const QRectF box = transform.mapRect(points);
  const double left = std::max(0.0, std::floor(box.left()) - 2);
  const double top = std::max(0.0, std::floor(box.top()) - 2);
  const double right = std::min(double(width), std::ceil(box.right()) + 2);
  const double bottom = std::min(double(height), std::ceil(box.bottom()) + 2);
  if (!(left < right && top < bottom)) return {};
  return QRect(QPoint(int(left), int(top)), QPoint(int(right) - 1, int(bottom) - 1));
}

// Zero pixels around a path filled white: each pixel holds its coverage in all four bytes.
// Collects the spans, the counts and the plane of region and clears it again; false when a pixel is
// not plain coverage.
bool CollectCoverage(std::uint32_t* pixels, int width, const QRect& region, FillCoverage& out) {
  bool plain = true;
  out.box = {region.left(), region.top(), region.width(), region.height()};
  const std::size_t boxPixels = std::size_t(region.width()) * std::size_t(region.height());
  if (boxPixels <= std::size_t(FillCoverage::kMaxPlanePixels)) out.plane.assign(boxPixels, 0);
  std::uint8_t* plane = out.plane.empty() ? nullptr : out.plane.data();
  for (int y = region.top(); y <= region.bottom(); ++y) {
    std::uint32_t* row = pixels + std::size_t(y) * std::size_t(width);
    int x = region.left();
    const int end = region.right() + 1;
    while (x < end) {
      const std::uint32_t value = row[x];
      if (value == 0) {
        ++x;
        continue;
      }
      const std::uint32_t coverage = value & 0xFF;
      if (value != coverage * 0x01010101u) plain = false;
      int run = x + 1;
      while (run < end && row[run] == value) ++run;
      out.spans.push_back({x, y, run - x, std::uint8_t(coverage)});
      if (plane != nullptr)
        std::fill(plane + (x - region.left()), plane + (run - region.left()), std::uint8_t(coverage));
      out.pixelsAt[coverage] += run - x;
      x = run;
    }
    std::fill(row + region.left(), row + end, 0u);
    if (plane != nullptr) plane += region.width();
  }
  out.pixelsAt[0] = out.box.width * out.box.height;
  for (int c = 1; c < 256; ++c) out.pixelsAt[0] -= out.pixelsAt[c];
  return plain;
}

}  // namespace

bool CaptureFillCoverage(std::span<const QPainterPath> pieces, const QTransform& transform, bool antialiased,
                         int width, int height, FillCoverage& out) {
  out = FillCoverage{};
  if (width <= 0 || height <= 0 || std::size_t(width) * std::size_t(height) > kMaxScratchPixels) return false;
  // Kept all zero between captures.
  thread_local std::vector<std::uint32_t> scratch;
  if (scratch.size() < std::size_t(width) * std::size_t(height)) scratch.assign(std::size_t(width) * height, 0u);
  QImage device(reinterpret_cast<uchar*>(scratch.data()), width, height, qsizetype(width) * 4,
                QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&device);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.setWorldTransform(transform);
    for (const QPainterPath& piece : pieces) painter.fillPath(piece, QColor(Qt::white));
  }
  const QRect region = TouchedRegion(pieces, transform, width, height);
  if (region.isEmpty()) return true;
  return CollectCoverage(scratch.data(), width, region, out);
}

bool TakesSolidFill(const QImage& image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied;
}

void SolidFill(QImage& image, const FillCoverage& coverage, std::uint32_t opaqueColor) {
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  ForEachSpan(coverage, [&](const CoverageSpan& s) {
    auto* target = reinterpret_cast<std::uint32_t*>(bits + s.y * stride) + s.x;
    if (s.coverage == 255) {
      std::fill(target, target + s.length, opaqueColor);
      return;
    }
    const std::uint32_t ink = ByteMul(opaqueColor, s.coverage);
    const std::uint32_t keep = 255u - s.coverage;
    for (int i = 0; i < s.length; ++i) target[i] = ink + ByteMul(target[i], keep);
  });
}

std::uint32_t SolidFillPixel(std::uint32_t under, std::uint32_t opaqueColor, std::uint8_t coverage) {
  if (coverage == 255) return opaqueColor;
  return ByteMul(opaqueColor, coverage) + ByteMul(under, 255u - coverage);
}

}  // namespace kest::gfx
