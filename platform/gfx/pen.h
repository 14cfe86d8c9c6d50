#pragma once
// Stroke settings with GDI+ defaults: flat caps, miter joins (limit 10), solid.

#include <vector>

#include "platform/gfx/geometry.h"

namespace kest::gfx {

enum class DashStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Custom = 5 };
enum class LineCap : int { Flat = 0, Square = 1, Round = 2 };
enum class LineJoin : int { Miter = 0, Bevel = 1, Round = 2 };

class Pen {
 public:
  // width in world units; 0 draws one device pixel wide whatever the transform.
  explicit Pen(Argb color = kOpaqueBlack, float width = 1.0f) : color_(color), width_(width) {}

  Argb Color() const { return color_; }
  void SetColor(Argb c) { color_ = c; }
  float Width() const { return width_; }
  void SetWidth(float w) { width_ = w; }
  LineCap Cap() const { return cap_; }
  void SetLineCap(LineCap cap) { cap_ = cap; }
  LineJoin Join() const { return join_; }
  void SetLineJoin(LineJoin join) { join_ = join; }
  float MiterLimit() const { return miterLimit_; }
  void SetMiterLimit(float limit) { miterLimit_ = limit; }

  DashStyle GetDashStyle() const { return dashStyle_; }
  // Setting a style other than Custom drops a custom pattern.
  void SetDashStyle(DashStyle style);
  // Dash and gap lengths in multiples of the pen width. An odd count is
  // repeated once to an even one; entries must be > 0, else the call is refused (false, pen unchanged).
  // An accepted pattern sets the style to Custom.
  bool SetDashPattern(const std::vector<float>& pattern);
  // The effective pattern: empty for Solid, the standard lengths for the named styles.
  std::vector<float> DashPattern() const;
  float DashOffset() const { return dashOffset_; }
  void SetDashOffset(float offset) { dashOffset_ = offset; }

 private:
  Argb color_;
  float width_;
  LineCap cap_ = LineCap::Flat;
  LineJoin join_ = LineJoin::Miter;
  float miterLimit_ = 10.0f;
  DashStyle dashStyle_ = DashStyle::Solid;
  std::vector<float> customPattern_;
  float dashOffset_ = 0;
};

}  // namespace kest::gfx
