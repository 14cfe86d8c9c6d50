#pragma once
// Free-form filled figure of a label template (element code 10): points with path point types in
// the figure's own units, stretched into the element's box.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "label/element/k_element.h"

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
  void Draw(bool mono, kest::gfx::Graphics& graphics) override;
  void WriteSvg(std::string& out) override;

  // The stored figure, untransformed.
  kest::gfx::Path Figure() const;

  // Design units (0.1 mm).
  int32_t x = 0, y = 0, width = 0, height = 0;
  // Dots.
  int32_t xDots = 0, yDots = 0, widthDots = 0, heightDots = 0;
  int32_t rotation = 0;  // degrees, 0..359, about the box's centre
  int32_t fillColor = 0;
  int32_t outlineColor = 0;  // written to SVG only
  std::vector<KPathPoint> points;
};

}  // namespace orvane
