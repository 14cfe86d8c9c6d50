#pragma once
// A PDF document read from memory, its pages rendered into bitmaps. The PDF reader is not made for
// use by several threads at once: each document holds one process-wide lock from its creation to
// its destruction, so documents are read one after the other.

#include <cstddef>
#include <memory>
#include <mutex>

#include "platform/gfx/bitmap.h"

namespace kest::gfx {

class PdfDocument {
 public:
  PdfDocument();  // waits for the lock
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The bytes are copied. False when they are not a PDF that loads without a password.
  bool Load(const void* bytes, size_t size);
  int PageCount() const;
  // The page's size in points; false for a page that is not there or has no area.
  bool PageSize(int page, double& width, double& height) const;
  // The page drawn over the whole bitmap (any format but 1-bit) on white; false when it cannot be
  // rendered.
  bool RenderPage(int page, Bitmap& into) const;

 private:
  struct Impl;
  std::unique_lock<std::mutex> lock_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kest::gfx
