#pragma once
// What the four closed shapes share: a box, a stroke with a dash style and an optional fill, drawn
// turned by the angle about the origin; each shape gives its own figure and inside test.

#include <cstdint>

#include "designview/element/d_element.h"

namespace kest::gfx {
class Path;
}  // namespace kest::gfx

namespace orvane {

class DShape : public DElement {
 public:
  void GetBounds(DRect& out) const override;
  void SetBounds(const DRect& bounds) override;
  // Fill when fillColor >= 0, then the outline pen, then the selection frame, all in the rotation.
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;

  int32_t width;
  int32_t height;
  int32_t strokeWidth = 20;
  int32_t strokeColor = 0;
  int32_t fillColor = -1;  // below 0: not filled
  int32_t dashStyle = 0;

 protected:
  DShape(int kind, DPaper* paper, int32_t defaultSize) : DElement(kind, paper), width(defaultSize), height(defaultSize) {}

  // The figure in the pixel box at zoom.
  virtual void BuildFigure(kest::gfx::Path& path, const kest::gfx::Rect& box, float zoom) const = 0;
  // p turned back by the angle about the origin.
  kest::gfx::PointF Unturned(DPoint p) const;
};

}  // namespace orvane
