/*
 * Implements a bitmap on top of a QImage. The sized constructor checks the dimensions, charges the
 * thread's allowance and then gets memory; a failure at any of these steps leaves impl_ empty,
 * which is the null bitmap. Images from elsewhere come in through BitmapAccess::FromImage, which
 * converts formats other than RGB32, ARGB32 and 1-bit mono. Size, pointer and pixel calls accept a
 * null bitmap and answer 0, null or false.
 */
#include "platform/gfx/bitmap.h"

#include <cstdlib>
#include <cstring>

#include "platform/gfx/bitmap_access.h"
#include "platform/gfx/bitmap_allowance.h"
#include "platform/gfx/pixel_memory.h"

namespace kest::gfx {
namespace {

bool InRange(const QImage& img, int x, int y) { return x >= 0 && y >= 0 && x < img.width() && y < img.height(); }

void SetMonoPalette(QImage& img) {
  // One table a thread: images share it without sharing its count between threads.
  thread_local const QList<QRgb> table{qRgb(0, 0, 0), qRgb(255, 255, 255)};
  // Bit 0 is black and bit 1 white, the order that GetPixel, SetPixel and Fill rely on.
  img.setColorTable(table);
}

// What a bitmap takes from a thread's allowance: a 1-bit row takes whole 32-bit words.
bool TakeAllowance(int width, int height, bool mono) {
  // A mono row 33 pixels wide counts as 64: (33 + 31) / 32 gives 2 words of 32 bits. The 64-bit
  // type keeps the sum and the product below from overflowing.
  const std::int64_t rowPixels = mono ? (std::int64_t(width) + 31) / 32 * 32 : width;
  return TakeBitmapPixels(rowPixels * height);
}

void FreePixels(void* pixels) { std::free(pixels); }

// 96 dpi; drawing never scales by it. Most images have it already: setting it copies their metadata.
void SetBitmapResolution(QImage& image) {
  // 96 dots per 0.0254 m is about 3779.5 per metre, rounded up.
  constexpr int kDotsPerMeter = 3780;
  if (image.dotsPerMeterX() != kDotsPerMeter) image.setDotsPerMeterX(kDotsPerMeter);
  if (image.dotsPerMeterY() != kDotsPerMeter) image.setDotsPerMeterY(kDotsPerMeter);
}

// A 1-bit bitmap's pixels, all 0, on memory of their own, made in place: Qt's own constructor builds a
// colour table of every 1-bit image only to have the shared table replace it. Null when memory runs out.
std::unique_ptr<Bitmap::Impl> NewMonoPixels(int width, int height) {
  auto impl = std::make_unique<Bitmap::Impl>();
  // Rows are padded to whole 32-bit words: a width of 33 gives 2 words, so 8 bytes.
  const qsizetype bytesPerLine = (qsizetype(width) + 31) / 32 * 4;
  const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
  void* pixels = std::malloc(bytes);
  if (pixels == nullptr) return nullptr;
  // From here the image owns the block, and Qt calls FreePixels on it when the last image sharing
  // the data is gone.
  impl->image = QImage(static_cast<uchar*>(pixels), width, height, bytesPerLine, QImage::Format_Mono, FreePixels,
                       pixels);
  // A null image has not taken the block over, so it must be freed here.
  if (impl->image.isNull()) {
    FreePixels(pixels);
    return nullptr;
  }
  // Cleared once the image holds them: cleared right after malloc, they would be taken from calloc,
  // which clears the whole block the allocator hands out.
  std::memset(pixels, 0, bytes);
  SetMonoPalette(impl->image);
  SetBitmapResolution(impl->image);
  return impl;
}

// Premultiplied ARGB is not among these, so FromImage turns it into plain ARGB32.
bool IsBitmapFormat(QImage::Format f) {
  return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_Mono;
}

}  // namespace

QImage::Format ToQtFormat(PixelFormat format) {
  switch (format) {
    // Rgb24 still takes four bytes a pixel; SetPixel and Fill set the spare one through
    // kOpaqueBlack.
    case PixelFormat::Rgb24: return QImage::Format_RGB32;
    case PixelFormat::Argb32: return QImage::Format_ARGB32;
    case PixelFormat::Mono1: return QImage::Format_Mono;
  }
  return QImage::Format_RGB32;
}

Bitmap BitmapAccess::FromImage(QImage image) {
  Bitmap b;
  if (image.isNull()) return b;
  if (!IsBitmapFormat(image.format()))
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  // Catches a conversion that failed, for instance for lack of memory.
  if (image.isNull()) return b;
  SetBitmapResolution(image);
  b.impl_ = std::make_unique<Bitmap::Impl>(Bitmap::Impl{std::move(image)});
  return b;
}

Bitmap::Bitmap() = default;
// Defaulted here, where Bitmap::Impl is a complete type, which destroying impl_ needs.
Bitmap::~Bitmap() = default;
Bitmap::Bitmap(Bitmap&&) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&&) noexcept = default;

Bitmap::Bitmap(int width, int height, PixelFormat format) {
  // The product is formed in 64 bits: 65536 by 65536 would wrap to 0 in 32 bits and pass the
  // limit.
  if (width < 1 || height < 1 || std::int64_t(width) * height > kMaxPixels) return;
  // Charged before any pixels are allocated, so a refusal costs no memory.
  if (!TakeAllowance(width, height, format == PixelFormat::Mono1)) return;
  if (format == PixelFormat::Mono1) {
    impl_ = NewMonoPixels(width, height);
    return;
  }
  QImage image = NewPooledImage(width, height, ToQtFormat(format));
  if (image.isNull()) return;
  // Rgb24 starts white and Argb32 fully transparent, while a mono bitmap, with its bits at 0,
  // starts black.
  if (format == PixelFormat::Rgb24)
    image.fill(kOpaqueWhite);
  else
    std::memset(image.bits(), 0, std::size_t(image.sizeInBytes()));
  *this = BitmapAccess::FromImage(std::move(image));
}

Bitmap Bitmap::Clone() const {
  if (!impl_) return {};
  // A clone is charged like a new bitmap of the same size and comes back null when the allowance
  // refuses it.
  if (!TakeAllowance(Width(), Height(), Format() == PixelFormat::Mono1)) return {};
  // copy() duplicates the pixels at once; assigning the QImage would share them until one side
  // writes.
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
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied: return PixelFormat::Argb32;
    case QImage::Format_Mono: return PixelFormat::Mono1;
    default: return PixelFormat::Rgb24;
  }
}

// The non-const calls, here and in Row, make Qt detach: pixels shared with another image are
// copied first, and pointers taken earlier may then no longer belong to this bitmap. The const
// versions never copy.
std::uint8_t* Bitmap::Bits() { return impl_ ? impl_->image.bits() : nullptr; }
const std::uint8_t* Bitmap::Bits() const { return impl_ ? impl_->image.constBits() : nullptr; }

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
  const QImage& image = impl_->image;
  switch (image.format()) {
    case QImage::Format_Mono: return GetBit(x, y) ? kOpaqueWhite : kOpaqueBlack;
    case QImage::Format_ARGB32_Premultiplied:
      // Callers see plain, unmultiplied colours; SetPixel converts the other way.
      return qUnpremultiply(reinterpret_cast<const QRgb*>(image.constScanLine(y))[x]);
    // Whatever the spare byte holds, the pixel is reported as opaque.
    case QImage::Format_RGB32: return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] | kOpaqueBlack;
    default: return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
  }
}

bool Bitmap::SetPixel(int x, int y, Argb c) {
  if (!impl_ || !InRange(impl_->image, x, y)) return false;
  QImage& image = impl_->image;
  switch (image.format()) {
    // Mono has no greys: a luminance of 128 or more sets the bit to white, and anything lower
    // clears it.
    case QImage::Format_Mono: return SetBit(x, y, Luminance(c) >= 128);
    case QImage::Format_ARGB32_Premultiplied: c = qPremultiply(c); break;
    case QImage::Format_RGB32: c |= kOpaqueBlack; break;
    default: break;
  }
  reinterpret_cast<QRgb*>(image.scanLine(y))[x] = c;
  return true;
}

// False can mean a clear bit, a point outside the image or a bitmap that is not mono.
bool Bitmap::GetBit(int x, int y) const {
  if (!impl_ || Format() != PixelFormat::Mono1 || !InRange(impl_->image, x, y)) return false;
  // The leftmost pixel is the highest bit of its byte: x = 10 lies in byte 1 (10 >> 3) under the
  // mask 0x80 >> 2 = 0x20.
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
  QImage& image = impl_->image;
  switch (image.format()) {
    // On a 1-bit image fill takes a bit value and not a colour, so the threshold of SetPixel is
    // applied first.
    case QImage::Format_Mono: image.fill(Luminance(color) >= 128 ? 1u : 0u); break;
    // fill(uint) stores the value as it stands, so this format and RGB32 need the same conversions
    // as in SetPixel.
    case QImage::Format_ARGB32_Premultiplied: image.fill(uint(qPremultiply(color))); break;
    case QImage::Format_RGB32: image.fill(uint(color | kOpaqueBlack)); break;
    default: image.fill(uint(color)); break;
  }
}

}  // namespace kest::gfx
