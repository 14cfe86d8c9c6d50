#pragma once
// Fill colour for shapes, paths and glyph outlines.

#include "platform/gfx/geometry.h"

namespace kest::gfx {

// Solid fill; colours are used as given (callers pass opaque ARGB).
class SolidBrush {
 public:
  explicit SolidBrush(Argb color = kOpaqueBlack) : color_(color) {}
  Argb Color() const { return color_; }
  void SetColor(Argb c) { color_ = c; }

 private:
  Argb color_;
};

}  // namespace kest::gfx
