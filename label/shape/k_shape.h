#pragma once
// The design the four closed shapes share: a box, a rotation about its top-left corner, a stroke
// with a dash style, a fill, and one figure drawn filled and outlined.

#include <cstddef>
#include <cstdint>
#include <string>

#include "label/element/k_element.h"

namespace kest::gfx {
class Path;
}  // namespace kest::gfx

namespace orvane {

// Where a shape's record keeps the fields that are not at the same offset in every shape.
struct ShapeFieldOffsets {
  size_t rotation;
  size_t strokeWidth;
};

class KShape : public KElement {
 public:
  void GetDotBounds(KRect& out) const override;
  void GetBounds(KRect& out) const override;
  void Offset(int32_t dx, int32_t dy) override;
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;

  // Design units (0.1 mm).
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t strokeWidth = 0;
  // Dots.
  int32_t xDots = 0;
  int32_t yDots = 0;
  int32_t widthDots = 0;
  int32_t heightDots = 0;
  int32_t rotation = 0;  // degrees 0..359 (NormalizeRotation)
  int32_t strokeWidthDots = 0;
  int32_t strokeColor = 0;  // COLORREF; negative: none (drawn white, written "none")
  int32_t fillColor = -1;   // COLORREF; negative: not filled
  int32_t dashStyle = 0;    // 0 solid, 1-4 patterns, anything else solid

 protected:
  // Reads the box (offset 4), the stroke and fill colours (28, 32), the dash style (36) and the
  // fields at `offsets` from a record of at least 40 bytes.
  KShape(int32_t kind, int32_t dpi, const uint8_t* record, const ShapeFieldOffsets& offsets);

  // The figure in dots, filled and outlined by Draw.
  virtual void BuildFigure(kest::gfx::Path& path) const = 0;

  // The attributes every shape ends with: stroke-width, the dash array, stroke, fill, the
  // rotation when there is one, and "/>".
  void AppendSvgStyle(std::string& out) const;
};

}  // namespace orvane
