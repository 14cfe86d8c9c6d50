#include "platform/gfx/bitmap.h"

#include "platform/gfx/bitmap_access.h"

namespace kest::gfx {
namespace {

bool InRange(const QImage& img, int x, int y) { return x >= 0 && y >= 0 && x < img.width() && y < img.height(); }

void SetMonoPalette(QImage& img) { img.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)}); }

}  // namespace

QImage::Format ToQtFormat(PixelFormat format) {
  switch (format) {
    case PixelFormat::Rgb24: return QImage::Format_BGR888;
    case PixelFormat::Argb32: return QImage::Format_ARGB32;
    case PixelFormat::Mono1: return QImage::Format_Mono;
  }
  return QImage::Format_BGR888;
}

Bitmap BitmapAccess::FromImage(QImage image) {
  Bitmap b;
  if (image.isNull()) return b;
  const QImage::Format f = image.format();
  if (f != QImage::Format_BGR888 && f != QImage::Format_ARGB32 && f != QImage::Format_Mono)
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_BGR888);
  if (image.isNull()) return b;
  image.setDotsPerMeterX(3780);  // 96 dpi; drawing never scales by it
  image.setDotsPerMeterY(3780);
  b.impl_ = std::make_unique<Bitmap::Impl>(Bitmap::Impl{std::move(image)});
  return b;
}

Bitmap::Bitmap() = default;
Bitmap::~Bitmap() = default;
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&&) noexcept = default;

Bitmap::Bitmap(int width, int height, PixelFormat format) {
  if (width < 1 || height < 1 || std::int64_t(width) * height > kMaxPixels) return;
  QImage image(width, height, ToQtFormat(format));
  if (image.isNull()) return;
  switch (format) {
    case PixelFormat::Rgb24: image.fill(Qt::white); break;
    case PixelFormat::Argb32:
    case PixelFormat::Mono1: image.fill(0u); break;
  }
  if (format == PixelFormat::Mono1) SetMonoPalette(image);
  *this = BitmapAccess::FromImage(std::move(image));
}

Bitmap Bitmap::Clone() const {
  if (!impl_) return {};
  QImage copy = impl_->image.copy();
  return BitmapAccess::FromImage(std::move(copy));
}

bool Bitmap::IsNull() const { return !impl_; }
int Bitmap::Width() const { return impl_ ? impl_->image.width() : 0; }
int Bitmap::Height() const { return impl_ ? impl_->image.height() : 0; }
int Bitmap::Stride() const { return impl_ ? int(impl_->image.bytesPerLine()) : 0; }

PixelFormat Bitmap::Format() const {
  if (!impl_) return PixelFormat::Rgb24;
  switch (impl_->image.format()) {
    case QImage::Format_ARGB32: return PixelFormat::Argb32;
    case QImage::Format_Mono: return PixelFormat::Mono1;
    default: return PixelFormat::Rgb24;
  }
}

std::uint8_t* Bitmap::Row(int y) {
  if (!impl_ || y < 0 || y >= impl_->image.height()) return nullptr;
  return impl_->image.scanLine(y);
}

const std::uint8_t* Bitmap::Row(int y) const {
  if (!impl_ || y < 0 || y >= impl_->image.height()) return nullptr;
  return impl_->image.constScanLine(y);
}

Argb Bitmap::GetPixel(int x, int y) const {
  if (!impl_ || !InRange(impl_->image, x, y)) return 0;
  const std::uint8_t* row = impl_->image.constScanLine(y);
  switch (Format()) {
    case PixelFormat::Rgb24: return MakeArgb(0xFF, row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case PixelFormat::Argb32: return reinterpret_cast<const QRgb*>(row)[x];
    case PixelFormat::Mono1: return GetBit(x, y) ? kOpaqueWhite : kOpaqueBlack;
  }
  return 0;
}

bool Bitmap::SetPixel(int x, int y, Argb c) {
  if (!impl_ || !InRange(impl_->image, x, y)) return false;
  std::uint8_t* row = impl_->image.scanLine(y);
  switch (Format()) {
    case PixelFormat::Rgb24:
      row[3 * x] = BlueOf(c);
      row[3 * x + 1] = GreenOf(c);
      row[3 * x + 2] = RedOf(c);
      return true;
    case PixelFormat::Argb32: reinterpret_cast<QRgb*>(row)[x] = c; return true;
    case PixelFormat::Mono1: return SetBit(x, y, Luminance(c) >= 128);
  }
  return false;
}

bool Bitmap::GetBit(int x, int y) const {
  if (!impl_ || Format() != PixelFormat::Mono1 || !InRange(impl_->image, x, y)) return false;
  return (impl_->image.constScanLine(y)[x >> 3] & (0x80 >> (x & 7))) != 0;
}

bool Bitmap::SetBit(int x, int y, bool on) {
  if (!impl_ || Format() != PixelFormat::Mono1 || !InRange(impl_->image, x, y)) return false;
  std::uint8_t& byte = impl_->image.scanLine(y)[x >> 3];
  const auto mask = std::uint8_t(0x80 >> (x & 7));
  byte = on ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
  return true;
}

void Bitmap::Fill(Argb color) {
  if (!impl_) return;
  switch (Format()) {
    case PixelFormat::Rgb24: impl_->image.fill(QColor(RedOf(color), GreenOf(color), BlueOf(color))); break;
    case PixelFormat::Argb32: impl_->image.fill(color); break;
    case PixelFormat::Mono1: impl_->image.fill(Luminance(color) >= 128 ? 1u : 0u); break;
  }
}

}  // namespace kest::gfx
