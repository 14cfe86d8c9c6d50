#pragma once
// A PDF document read from memory, its pages rendered into pixels. Only the renderer process
// reads documents: a hostile document can keep the reader busy for ever and the reader keeps
// memory of documents that fail, so the service itself never loads one.

#include <cstddef>
#include <memory>
#include <string>

namespace kest::pdf {

class PdfDocument {
 public:
  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // The bytes are copied. False when they are not a PDF that loads without a password.
  bool Load(const void* bytes, size_t size);
  int PageCount() const;
  // The page's size in points; false for a page that is not there or has no area.
  bool PageSize(int page, double& width, double& height) const;
  // The page drawn over width x height pixels on white, as R, G, B bytes, rows top down without
  // padding; false when it cannot be rendered.
  bool RenderPage(int page, int width, int height, std::string& rgb) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kest::pdf
