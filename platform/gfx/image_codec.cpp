/*
 * Turns picture bytes into bitmaps and bitmaps into picture bytes or files through Qt's readers
 * and writers. Decoding checks format and size from the header, then the bitmap allowance, and
 * converts to a 32-bit format after the pixels are read and charged. Encoding to memory and saving
 * to disk share one preparation step, which picks the writer and pixel format, and one write step,
 * so both accept the same types.
 */
#include "platform/gfx/image_codec.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/gfx/bitmap_access.h"
#include "platform/gfx/bitmap_allowance.h"

namespace kest::gfx {
namespace {

bool IsAcceptedInputFormat(const QByteArray& format) {
  static const std::array<const char*, 8> kFormats = {"png", "jpeg", "jpg", "bmp", "gif", "tiff", "tif", "ico"};
  return std::any_of(kFormats.begin(), kFormats.end(), [&](const char* f) { return format == f; });
}

// Qt writer name and the image converted to what the type asks for.
bool PrepareForWrite(const Bitmap& bitmap, std::string_view mime, QImage& image, const char*& format) {
  const QImage* source = BitmapAccess::Image(bitmap);
  if (source == nullptr || source->isNull()) return false;
  if (mime == "image/png") {
    format = "png";
    // PNG takes the image in its own format, so a 1-bit bitmap stays 1-bit and alpha is kept.
    image = *source;
  } else if (mime == "image/jpeg") {
    format = "jpeg";
    image = source->convertToFormat(QImage::Format_RGB888);
  } else if (mime == "image/bmp") {
    format = "bmp";
    image = source->convertToFormat(QImage::Format_RGB888);
  } else {
    return false;
  }
  // A conversion that cannot get its memory gives a null image, which is caught here.
  return !image.isNull();
}

// The largest size of the picture's shape within pixels, at least 1 x 1.
QSize FittedSize(const QSize& size, std::int64_t pixels) {
  // Both sides shrink by the square root of the area ratio: 4000 x 3000 within 3,000,000 pixels
  // gives a scale of 0.5, hence 2000 x 1500.
  const double scale = std::sqrt(double(pixels) / (double(size.width()) * size.height()));
  return {std::max(1, int(size.width() * scale)), std::max(1, int(size.height() * scale))};
}

bool Write(QIODevice& device, const QImage& image, const char* format) {
  QImageWriter writer(&device, format);
  if (std::string_view(format) == "jpeg") writer.setQuality(100);
  return writer.write(image);
}

}  // namespace

Bitmap DecodeImage(std::string_view bytes, std::int64_t maxPixels) {
  if (bytes.empty() || maxPixels <= 0 || bytes.size() > std::size_t(INT32_MAX)) return {};
  QByteArray data(bytes.data(), qsizetype(bytes.size()));  // own copy
  QBuffer buffer(&data);
  if (!buffer.open(QIODevice::ReadOnly)) return {};
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(false);
  // The format here is the one found in the content, so a wrong file extension or label has no
  // influence.
  if (!IsAcceptedInputFormat(reader.format())) return {};
  const QSize size = reader.size();
  // A header without a usable size passes here and is measured after reading instead.
  if (size.isValid() && std::int64_t(size.width()) * size.height() > maxPixels) return {};
  // Within a bitmap allowance a larger picture is decoded reduced to the allowance's largest bitmap
  // where its format decodes reduced (JPEG; Qt reads the others whole and scales them afterwards), and
  // refused where it does not.
  const std::optional<std::int64_t> largest = LargestBitmapPixels();
  if (largest && size.isValid() && std::int64_t(size.width()) * size.height() > *largest) {
    if (*largest < 1 || (reader.format() != "jpeg" && reader.format() != "jpg")) {
      TakeBitmapPixels(std::int64_t(size.width()) * size.height());  // counted as refused
      return {};
    }
    reader.setScaledSize(FittedSize(size, *largest));
  }
  QImage image = reader.read();
  if (image.isNull() || std::int64_t(image.width()) * image.height() > maxPixels) return {};
  // Charges the size really decoded, which for a reduced JPEG is the smaller one.
  if (!TakeBitmapPixels(std::int64_t(image.width()) * image.height())) return {};
  return BitmapAccess::FromImage(
      image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32));
}

bool EncoderExists(std::string_view mimeType) {
  return mimeType == "image/png" || mimeType == "image/jpeg" || mimeType == "image/bmp";
}

bool EncodeImage(const Bitmap& bitmap, std::string_view mimeType, std::string& out) {
  QImage image;
  const char* format = nullptr;
  if (!PrepareForWrite(bitmap, mimeType, image, format)) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::WriteOnly) || !Write(buffer, image, format)) return false;
  // Assigned after a successful write, so out keeps its old content on failure.
  out.assign(bytes.constData(), std::size_t(bytes.size()));
  return true;
}

bool SaveImageFile(const Bitmap& bitmap, const std::string& path, std::string_view mimeType) {
  QImage image;
  const char* format = nullptr;
  if (!PrepareForWrite(bitmap, mimeType, image, format)) return false;
  QFile file(QString::fromStdString(path));
  // Opened after the preparation succeeded: an unsupported type or a null bitmap leaves an
  // existing file untouched.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const bool ok = Write(file, image, format);
  file.close();
  // Closing flushes buffered data, so an error such as a full disk may show up only now.
  return ok && file.error() == QFileDevice::NoError;
}

}  // namespace kest::gfx
