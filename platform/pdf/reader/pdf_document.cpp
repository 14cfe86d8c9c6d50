/*
 * Loads a PDF with QPdfDocument from a private copy of the caller's bytes and turns its pages into
 * packed RGB. The document reads the buffer and the buffer reads the bytes, so both must outlive
 * its use of them.
 */
#include "platform/pdf/reader/pdf_document.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPdfDocument>

#include <cmath>
#include <cstdint>

namespace kest::pdf {

// Members are destroyed in reverse order, so the document goes before the buffer it reads, and the
// buffer before its bytes.
struct PdfDocument::Impl {
  QByteArray bytes;
  QBuffer buffer;
  QPdfDocument document;
};

PdfDocument::PdfDocument() : impl_(std::make_unique<Impl>()) {}

PdfDocument::~PdfDocument() { impl_->document.close(); }

bool PdfDocument::Load(const void* bytes, size_t size) {
  if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
  // The old document and buffer are closed before the bytes under them are replaced; setBuffer
  // also has no effect on an open buffer.
  impl_->document.close();
  impl_->buffer.close();
  impl_->bytes = QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
  impl_->buffer.setBuffer(&impl_->bytes);
  if (!impl_->buffer.open(QIODevice::ReadOnly)) return false;
  impl_->document.load(&impl_->buffer);
  return impl_->document.status() == QPdfDocument::Status::Ready && impl_->document.error() == QPdfDocument::Error::None;
}

int PdfDocument::PageCount() const {
  return impl_->document.status() == QPdfDocument::Status::Ready ? impl_->document.pageCount() : 0;
}

bool PdfDocument::PageSize(int page, double& width, double& height) const {
  if (page < 0 || page >= PageCount()) return false;
  const QSizeF size = impl_->document.pagePointSize(page);
  width = size.width();
  height = size.height();
  return std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0;
}

bool PdfDocument::RenderPage(int page, int width, int height, std::string& rgb) const {
  if (page < 0 || page >= PageCount() || width < 1 || height < 1) return false;
  const QImage rendered = impl_->document.render(page, QSize(width, height));
  if (rendered.isNull() || rendered.width() != width || rendered.height() != height) return false;
  // The reader leaves the paper clear: each pixel over white.
  const QImage pixels = rendered.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  rgb.resize(size_t(width) * size_t(height) * 3);
  char* out = rgb.data();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      // A premultiplied channel is already scaled by alpha, so white adds 255 - alpha: black at
      // alpha 128 gives 0 + 127 = 127. A channel is at most its alpha, so the sum stays within
      // 255.
      const int clear = 255 - qAlpha(row[x]);
      *out++ = static_cast<char>(qRed(row[x]) + clear);
      *out++ = static_cast<char>(qGreen(row[x]) + clear);
      *out++ = static_cast<char>(qBlue(row[x]) + clear);
    }
  }
  return true;
}

}  // namespace kest::pdf
