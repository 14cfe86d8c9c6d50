#pragma once
// Drawing on a bitmap with GDI+ semantics: a failed call leaves its status in the object (read with
// GetLastStatus) and drawing goes on. Coordinates are world units mapped by the world transform to
// device pixels; integer coordinates are pixel edges, so FillRectangle(0, 0, 3, 2) sets exactly
// pixels x 0..2, y 0..1 and a 1-wide line along y = 5 sets row 5.
// One Graphics per bitmap at a time (a second one is invalid while the first lives), used by one
// thread at a time. Text is drawn by filling the outlines of Path::AddString.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"
#include "platform/gfx/pen.h"
#include "platform/gfx/status.h"

namespace kest::gfx {

// None, HighSpeed and Default draw without antialiasing; HighQuality and AntiAlias with it.
enum class SmoothingMode : int { Default = 0, HighSpeed = 1, HighQuality = 2, None = 3, AntiAlias = 4 };

using GraphicsState = std::uint32_t;

class Graphics {
 public:
  // Draws into target, which must outlive this object. A null or 1-bit target gives an object whose
  // every call fails with WrongState. (Printer pages and windows get their Graphics from the platform
  // code that owns them.)
  explicit Graphics(Bitmap& target);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  bool IsValid() const;
  // Status of the last failed call since the previous GetLastStatus; resets it to Ok.
  Status GetLastStatus();

  SmoothingMode GetSmoothingMode() const;
  Status SetSmoothingMode(SmoothingMode mode);

  // Saves transform and smoothing mode; Restore returns to a saved state and drops the states saved
  // after it. An unknown state is InvalidParameter.
  GraphicsState Save();
  Status Restore(GraphicsState state);

  Matrix GetTransform() const;
  Status SetTransform(const Matrix& m);  // non-finite entries: InvalidParameter
  Status ResetTransform();
  Status MultiplyTransform(const Matrix& m, MatrixOrder order = MatrixOrder::Prepend);
  Status TranslateTransform(float dx, float dy, MatrixOrder order = MatrixOrder::Prepend);
  Status RotateTransform(float degrees, MatrixOrder order = MatrixOrder::Prepend);
  Status ScaleTransform(float sx, float sy, MatrixOrder order = MatrixOrder::Prepend);

  // Pens scale with the world transform (width 0 stays one pixel). Without antialiasing a pen thinner
  // than one device pixel draws one pixel wide, its dashes keeping their device length. Negative sizes
  // or pen widths are InvalidParameter; empty shapes draw nothing and succeed.
  Status FillPath(const SolidBrush& brush, const Path& path);
  Status DrawPath(const Pen& pen, const Path& path);
  Status FillRectangle(const SolidBrush& brush, const RectF& rect);
  Status FillRectangle(const SolidBrush& brush, float x, float y, float w, float h) {
    return FillRectangle(brush, RectF{x, y, w, h});
  }
  Status DrawRectangle(const Pen& pen, const RectF& rect);
  Status DrawLine(const Pen& pen, PointF from, PointF to);
  Status DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) { return DrawLine(pen, {x1, y1}, {x2, y2}); }
  Status FillEllipse(const SolidBrush& brush, const RectF& rect);
  Status DrawEllipse(const Pen& pen, const RectF& rect);
  // Stretches the whole picture into dest (world units, pixels of the picture never scaled by its
  // DPI), bilinear when scaled or rotated; alpha is blended over the target.
  Status DrawImage(const Bitmap& image, const RectF& dest);
  // The source rectangle of the image (pixels) into dest; an empty source draws nothing.
  Status DrawImage(const Bitmap& image, const RectF& dest, const Rect& source);
  // Replaces every pixel of the target with color, ignoring the transform (Rgb24 drops alpha).
  Status Clear(Argb color);

 private:
  friend struct GraphicsAccess;
  struct Impl;
  Graphics();
  Status Record(Status s);
  std::unique_ptr<Impl> impl_;
};

}  // namespace kest::gfx
