#include "platform/gfx/pdf_document.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>

#include <cmath>

#include "platform/gfx/bitmap_access.h"

namespace kest::gfx {

namespace {

std::mutex& ReaderLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

struct PdfDocument::Impl {
  QByteArray bytes;
  QBuffer buffer;
  QPdfDocument document;
};

PdfDocument::PdfDocument() : lock_(ReaderLock()), impl_(std::make_unique<Impl>()) {}

PdfDocument::~PdfDocument() {
  impl_->document.close();
  impl_.reset();  // before the lock is released
}

bool PdfDocument::Load(const void* bytes, size_t size) {
  if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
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

bool PdfDocument::RenderPage(int page, Bitmap& into) const {
  QImage* target = BitmapAccess::Image(into);
  if (target == nullptr || target->isNull() || target->format() == QImage::Format_Mono || page < 0 ||
      page >= PageCount())
    return false;
  const QImage rendered = impl_->document.render(page, target->size());
  if (rendered.isNull()) return false;
  target->fill(Qt::white);
  QPainter painter(target);
  painter.drawImage(0, 0, rendered);
  return painter.end();
}

}  // namespace kest::gfx
