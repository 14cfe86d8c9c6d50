#pragma once
// Free-form filled figure of a label template (element code 10): points with path point types in
// the figure's own units, stretched into the element's box.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "label/element/canvas_window.h"
#include "label/element/k_element.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

namespace kest::gfx {
class Path;
}  // namespace kest::gfx

namespace orvane {

struct KPathPoint {
  uint8_t type = 0;  // low three bits: 0 start, 1 line, 3 Bezier; 0x80 closes the figure
  float x = 0;
  float y = 0;
};

class KPath : public KElement {
 public:
  static constexpr size_t kHeadSize = 56;
  static constexpr size_t kPointBytes = 12;

  // From the head at the output dpi (bytes beyond `size` read as zero) and `pointCount` points of
  // 12 bytes at `points`; the caller has checked that pointCount x 12 bytes are there.
  KPath(int32_t dpi, const uint8_t* head, size_t size, const uint8_t* points, size_t pointCount);

  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  // Fills the figure in the fill colour (black in mono); a fill below 0 is no fill and draws nothing.
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  // Non-finite points are left out.
  void WriteSvg(std::string& out) override;
  // Black on white, what Draw draws, of the area the figure covers (only the part the window
  // chooses); offset receives the picture's corner relative to the box's. Null when Draw draws
  // nothing.
  kest::gfx::Bitmap CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window = {}) const;

  // The stored figure, untransformed.
  kest::gfx::Path Figure() const;
  // The figure as Draw fills it, in dots: its own origin on the box's corner, stretched by its integer
  // bounds to the box and turned about the box's centre. Empty without width or height.
  kest::gfx::Path DrawnFigure() const;
  bool Filled() const { return fillColor >= 0; }

  // Design units (0.1 mm).
  int32_t x = 0, y = 0, width = 0, height = 0;
  // Dots.
  int32_t xDots = 0, yDots = 0, widthDots = 0, heightDots = 0;
  int32_t rotation = 0;  // degrees, 0..359, about the box's centre
  int32_t fillColor = 0;     // below 0: no fill
  int32_t outlineColor = 0;  // written to SVG only
  std::vector<KPathPoint> points;
};

}  // namespace orvane
