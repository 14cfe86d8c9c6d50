#pragma once
// A printer document that takes drawn pages. The route that owns the document starts and ends
// it and keeps any device failure for its own report.

#include <cstdint>

namespace kest::gfx {
class Graphics;
}  // namespace kest::gfx

namespace orvane {

class PageDevice {
 public:
  virtual ~PageDevice() = default;
  // Starts a page; its drawing surface in device pixels, valid until EndPage. Null when no page
  // could be started.
  virtual kest::gfx::Graphics* StartPage() = 0;
  virtual void EndPage() = 0;
  // The printable area in device pixels.
  virtual int32_t PrintableWidth() const = 0;
  virtual int32_t PrintableHeight() const = 0;
};

}  // namespace orvane
