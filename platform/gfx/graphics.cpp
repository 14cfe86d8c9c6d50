/*
 * Draws paths, simple shapes and pictures on a bitmap or another Qt paint device. Each drawing
 * call first checks that drawing could begin, then its arguments, and a failure goes through
 * Record so that GetLastStatus can report it later. Shapes become a Path and end in FillPath or
 * DrawPath; FillPath picks the cheapest route that fits, from whole-pixel rectangles over cached
 * coverage to QPainter. Transform and smoothing live in Impl, not in the painter, which gets them
 * again whenever the surface asks for it, so state can be set while no painter is active.
 */
#include "platform/gfx/graphics.h"

#include <QPainter>

#include <cmath>

#include "platform/gfx/bitmap_access.h"
#include "platform/gfx/fill_coverage_cache.h"
#include "platform/gfx/fill_route.h"
#include "platform/gfx/graphics_access.h"
#include "platform/gfx/image_rect_fill.h"
#include "platform/gfx/path_pieces.h"
#include "platform/gfx/pixel_rectangles.h"
#include "platform/gfx/qt_convert.h"
#include "platform/gfx/surface_painter.h"

namespace kest::gfx {
namespace {

// One entry of the stack kept by Save; the id, not the position, identifies it to Restore.
struct SavedState {
  GraphicsState id;
  Matrix transform;
  SmoothingMode smoothing;
};

bool Finite(float v) { return std::isfinite(v); }
bool Finite(const RectF& r) { return Finite(r.x) && Finite(r.y) && Finite(r.width) && Finite(r.height); }
bool Finite(const Matrix& m) {
  return Finite(m.M11()) && Finite(m.M12()) && Finite(m.M21()) && Finite(m.M22()) && Finite(m.Dx()) &&
         Finite(m.Dy());
}
// False when the picture lands on whole device pixels one to one, turned by quarter turns at most.
bool Interpolates(const QTransform& world, const RectF& dest, const Rect& source) {
  // Source pixels are scaled, then moved to dest, then taken through the world transform; Qt
  // applies the left factor first. A 10-pixel part drawn 20 units wide gives m11 = 2 under an
  // identity world and so interpolates. DrawImage returns early for empty parts, so the divisors
  // are not zero.
  const QTransform map = QTransform::fromScale(dest.width / source.width, dest.height / source.height) *
                         QTransform::fromTranslate(dest.x, dest.y) * world;
  const auto unit = [](double v) { return v == 0 || v == 1 || v == -1; };
  const auto whole = [](double v) { return v == std::floor(v); };
  // Either the diagonal or the other two entries are non-zero, not both: (1, 0, 0, 1) and (0, 1,
  // -1, 0) pass, while (1, 1, -1, 1), whose entries are all units, turns by 45 degrees and fails.
  const bool axisAligned = (map.m11() == 0) == (map.m22() == 0) && (map.m12() == 0) == (map.m21() == 0) &&
                           (map.m11() == 0) != (map.m12() == 0);
  return !map.isAffine() || !unit(map.m11()) || !unit(map.m12()) || !unit(map.m21()) ||
         !unit(map.m22()) || !axisAligned || !whole(map.dx()) || !whole(map.dy());
}
}  // namespace

struct Graphics::Impl {
  QPaintDevice* target = nullptr;  // set once drawing can begin
  SurfacePainter surface;
  Matrix transform;
  SmoothingMode smoothing = SmoothingMode::None;
  std::vector<SavedState> saved;
  // Starts at 1 because Save returns 0 on failure, so a failed Save's id matches no saved state.
  GraphicsState nextState = 1;
  Status lastStatus = Status::Ok;
  std::vector<Rect> pixelRects;  // scratch of FillPath's rectangle fast path

  // The Qt pen for pen; aliased pens thinner than a device pixel become one-pixel pens.
  QPen DevicePen(const Pen& pen) const {
    QPen out = ToQPen(pen);
    if (Antialiased(smoothing) || pen.Width() <= 0) return out;
    // The root of the determinant is the mean length scale of the transform: scaling by 0.5 both
    // ways gives 0.25 and so 0.5, and a pen 1 wide is half a device pixel wide.
    const double det = double(transform.M11()) * transform.M22() - double(transform.M12()) * transform.M21();
    const double deviceWidth = pen.Width() * std::sqrt(std::abs(det));
    if (deviceWidth >= 1) return out;
    // Qt measures dashes in pen widths. On the one-pixel pen they must be multiplied by the old
    // device width to keep their length: a dash of 4 on a pen 0.5 pixels wide covers 2 pixels, so
    // it becomes 2.
    QList<qreal> dashes = out.dashPattern();
    out.setWidthF(0);
    out.setCosmetic(true);
    // A transform that flattens everything has a device width of 0, which would shrink all dashes
    // to nothing, so the pattern is left alone.
    if (out.style() == Qt::CustomDashLine && deviceWidth > 0) {
      for (qreal& d : dashes) d *= deviceWidth;
      out.setDashPattern(dashes);
      out.setDashOffset(pen.DashOffset() * deviceWidth);
    }
    return out;
  }
  // Text and other outlines: the same fill again on the same device repeats its cached coverage.
  void FillOutline(const Path& path, Argb color) {
    // Only opaque colours use the cached coverage, and only where the surface hands out its
    // pixels. If either fails, or the cache declines, the painter fills the path under the world
    // transform.
    QImage* pixels = AlphaOf(color) == 255 ? surface.FillPixels() : nullptr;
    if (pixels != nullptr && FillWithCachedCoverage(*pixels, path, transform, Antialiased(smoothing), color)) return;
    Painter().fillPath(ToQPainterPath(path), ToQColor(color));
  }
  // The painter, active and set up for use.
  QPainter& Painter(SurfacePainter::Use use = SurfacePainter::Use::Fill) {
    // Drawing goes through here and not straight to surface.Painter(), since a painter just
    // prepared may lack the hints and the transform held in Impl.
    if (surface.Prepare(use)) ApplyState();
    return surface.Painter();
  }
  void ApplyState() {
    surface.Painter().setRenderHint(QPainter::SmoothPixmapTransform, true);
    ApplySmoothing();
    ApplyTransform();
  }
  void ApplyTransform() {
    // With no active painter the stored value is enough: ApplyState hands it over later.
    if (surface.Painter().isActive()) surface.Painter().setWorldTransform(ToQTransform(transform));
  }
  void ApplySmoothing() {
    if (surface.Painter().isActive()) surface.Painter().setRenderHint(QPainter::Antialiasing, Antialiased(smoothing));
  }
};

// The target stays null, so the object is invalid until a constructor or ForDevice below sets it.
Graphics::Graphics() : impl_(std::make_unique<Impl>()) {}

Graphics::Graphics(Bitmap& target) : Graphics() {
  Bitmap::Impl* pixels = BitmapAccess::Pixels(target);
  if (pixels == nullptr || pixels->image.isNull() || pixels->image.format() == QImage::Format_Mono) return;
  // target is set only once the surface has begun, because IsValid reads nothing else.
  if (impl_->surface.BeginOnBitmap(*pixels)) impl_->target = &pixels->image;
}

// The result is never null; when the device cannot be drawn on, IsValid is false and calls fail
// with WrongState. Unlike on a bitmap, the state is applied at once, as Clear uses this painter
// without preparing it.
std::unique_ptr<Graphics> GraphicsAccess::ForDevice(QPaintDevice& device) {
  std::unique_ptr<Graphics> g(new Graphics());
  if (g->impl_->surface.BeginOnDevice(device)) {
    g->impl_->target = &device;
    g->impl_->ApplyState();
  }
  return g;
}

Graphics::~Graphics() = default;

bool Graphics::IsValid() const { return impl_->target != nullptr; }

Status Graphics::Record(Status s) {
  // A success does not erase an earlier failure; only GetLastStatus does.
  if (s != Status::Ok) impl_->lastStatus = s;
  return s;
}

Status Graphics::GetLastStatus() {
  const Status s = impl_->lastStatus;
  impl_->lastStatus = Status::Ok;
  return s;
}

SmoothingMode Graphics::GetSmoothingMode() const { return impl_->smoothing; }

Status Graphics::SetSmoothingMode(SmoothingMode mode) {
  if (!IsValid()) return Record(Status::WrongState);
  // An enum with a fixed underlying type can hold any int, so a cast value outside 0 to 4 is
  // refused here.
  if (int(mode) < 0 || int(mode) > int(SmoothingMode::AntiAlias)) return Record(Status::InvalidParameter);
  impl_->smoothing = mode;
  impl_->ApplySmoothing();
  return Status::Ok;
}

GraphicsState Graphics::Save() {
  if (!IsValid()) {
    Record(Status::WrongState);
    return 0;
  }
  const GraphicsState id = impl_->nextState++;
  impl_->saved.push_back({id, impl_->transform, impl_->smoothing});
  return id;
}

Status Graphics::Restore(GraphicsState state) {
  if (!IsValid()) return Record(Status::WrongState);
  // Searched from the newest back. The resize drops the restored state along with the later ones:
  // after saves 1, 2 and 3, Restore(2) leaves only 1, and a second Restore(2) is InvalidParameter.
  for (std::size_t i = impl_->saved.size(); i-- > 0;) {
    if (impl_->saved[i].id != state) continue;
    impl_->transform = impl_->saved[i].transform;
    impl_->smoothing = impl_->saved[i].smoothing;
    impl_->saved.resize(i);
    impl_->ApplyTransform();
    impl_->ApplySmoothing();
    return Status::Ok;
  }
  return Record(Status::InvalidParameter);
}

Matrix Graphics::GetTransform() const { return impl_->transform; }

Status Graphics::SetTransform(const Matrix& m) {
  if (!IsValid()) return Record(Status::WrongState);
  if (!Finite(m)) return Record(Status::InvalidParameter);
  impl_->transform = m;
  impl_->ApplyTransform();
  return Status::Ok;
}

Status Graphics::ResetTransform() { return SetTransform(Matrix()); }

Status Graphics::MultiplyTransform(const Matrix& m, MatrixOrder order) {
  // Multiplied on a copy, so a product that overflows to a non-finite entry is refused by
  // SetTransform and the current transform stays. The validity check is left to it as well.
  Matrix t = impl_->transform;
  t.Multiply(m, order);
  return SetTransform(t);
}

Status Graphics::TranslateTransform(float dx, float dy, MatrixOrder order) {
  return MultiplyTransform(Matrix(1, 0, 0, 1, dx, dy), order);
}

Status Graphics::RotateTransform(float degrees, MatrixOrder order) {
  Matrix r;
  r.Rotate(degrees);
  return MultiplyTransform(r, order);
}

Status Graphics::ScaleTransform(float sx, float sy, MatrixOrder order) {
  return MultiplyTransform(Matrix(sx, 0, 0, sy, 0, 0), order);
}

Status Graphics::FillPath(const SolidBrush& brush, const Path& path) {
  if (!IsValid()) return Record(Status::WrongState);
  if (path.IsEmpty()) return Status::Ok;
  const QColor color = ToQColor(brush.Color());
  // Bars and modules: whole-pixel rectangles filled one by one set the same pixels as the
  // scanline fill of their union, at a fraction of its cost.
  if (!Antialiased(impl_->smoothing) && AlphaOf(brush.Color()) == 255 &&
      path.GetFillMode() == FillMode::Winding && AsPixelRectangles(path, impl_->transform, impl_->pixelRects)) {
    // The rectangles go straight into the image where there is one that FillImageRects accepts,
    // and otherwise through the painter.
    QImage* image = impl_->surface.Image();
    if (image != nullptr && FillImageRects(*image, impl_->pixelRects, brush.Color())) return Status::Ok;
    QPainter& painter = impl_->Painter();
    // The rectangles are already in device pixels; under the world transform they would be mapped
    // twice. ApplyTransform puts it back for the next call.
    painter.resetTransform();
    for (const Rect& r : impl_->pixelRects) painter.fillRect(QRect(r.x, r.y, r.width, r.height), color);
    impl_->ApplyTransform();
    return Status::Ok;
  }
  if (path.PointCount() > kLargeOutlinePoints) {
    // A large outline is filled piece by piece only if its pieces stay apart: pixels shared by two
    // pieces would be blended twice with antialiasing or a translucent colour. A single start
    // means it could not be split, and the whole path is filled below.
    const std::vector<int> starts = DisjointPieceStarts(path, impl_->transform, kOutlinePiecePoints);
    if (starts.size() > 1) {
      for (size_t i = 0; i < starts.size(); ++i) impl_->FillOutline(PathPiece(path, starts, i), brush.Color());
      return Status::Ok;
    }
  }
  impl_->FillOutline(path, brush.Color());
  return Status::Ok;
}

Status Graphics::DrawPath(const Pen& pen, const Path& path) {
  if (!IsValid()) return Record(Status::WrongState);
  // Written as a negation so that a NaN width is refused too.
  if (!(pen.Width() >= 0)) return Record(Status::InvalidParameter);
  if (path.IsEmpty()) return Status::Ok;
  impl_->Painter().strokePath(ToQPainterPath(path), impl_->DevicePen(pen));
  return Status::Ok;
}

Status Graphics::FillRectangle(const SolidBrush& brush, const RectF& rect) {
  if (!IsValid()) return Record(Status::WrongState);
  // Finiteness is tested first, because a NaN size would pass both comparisons with 0.
  if (!Finite(rect) || rect.width < 0 || rect.height < 0) return Record(Status::InvalidParameter);
  if (rect.IsEmptyArea()) return Status::Ok;
  Path p;
  p.AddRectangle(rect);
  return FillPath(brush, p);
}

Status Graphics::DrawRectangle(const Pen& pen, const RectF& rect) {
  if (!IsValid()) return Record(Status::WrongState);
  if (!Finite(rect) || rect.width < 0 || rect.height < 0) return Record(Status::InvalidParameter);
  Path p;
  // There is no early return for an empty area as in FillRectangle: a rectangle without area can
  // still have an outline to stroke, and DrawPath skips the path only if it is empty.
  p.AddRectangle(rect);
  return DrawPath(pen, p);
}

Status Graphics::DrawLine(const Pen& pen, PointF from, PointF to) {
  if (!IsValid()) return Record(Status::WrongState);
  if (!Finite(from.x) || !Finite(from.y) || !Finite(to.x) || !Finite(to.y)) return Record(Status::InvalidParameter);
  Path p;
  p.AddLine(from, to);
  return DrawPath(pen, p);
}

Status Graphics::FillEllipse(const SolidBrush& brush, const RectF& rect) {
  if (!IsValid()) return Record(Status::WrongState);
  if (!Finite(rect) || rect.width < 0 || rect.height < 0) return Record(Status::InvalidParameter);
  if (rect.IsEmptyArea()) return Status::Ok;
  Path p;
  p.AddEllipse(rect);
  return FillPath(brush, p);
}

Status Graphics::DrawEllipse(const Pen& pen, const RectF& rect) {
  if (!IsValid()) return Record(Status::WrongState);
  if (!Finite(rect) || rect.width < 0 || rect.height < 0) return Record(Status::InvalidParameter);
  Path p;
  p.AddEllipse(rect);
  return DrawPath(pen, p);
}

Status Graphics::DrawImage(const Bitmap& image, const RectF& dest) {
  return DrawImage(image, dest, Rect{0, 0, image.Width(), image.Height()});
}

Status Graphics::DrawImage(const Bitmap& image, const RectF& dest, const Rect& part) {
  if (!IsValid()) return Record(Status::WrongState);
  const QImage* source = BitmapAccess::Image(image);
  if (source == nullptr || source->isNull() || !Finite(dest)) return Record(Status::InvalidParameter);
  if (dest.width == 0 || dest.height == 0 || part.width <= 0 || part.height <= 0) return Status::Ok;
  // The painter is fetched before Interpolates is asked, since its world transform is up to date
  // only once it has been prepared.
  QPainter& painter = impl_->Painter(SurfacePainter::Use::Picture);
  const QRectF from(part.x, part.y, part.width, part.height);
  if (source->format() == QImage::Format_RGB32 && Interpolates(painter.worldTransform(), dest, part)) {
    // Qt interpolates 32-bit sources on a path of its own whose rounding differs; the 24-bit
    // layout keeps the pixels pictures have always been drawn with.
    painter.drawImage(QRectF(dest.x, dest.y, dest.width, dest.height), source->convertToFormat(QImage::Format_BGR888),
                      from);
    return Status::Ok;
  }
  // Pictures in other formats, and 32-bit ones landing one to one on device pixels, are drawn as
  // they are, without the cost of a converted copy.
  painter.drawImage(QRectF(dest.x, dest.y, dest.width, dest.height), *source, from);
  return Status::Ok;
}

Status Graphics::Clear(Argb color) {
  if (!IsValid()) return Record(Status::WrongState);
  if (impl_->surface.Image() != nullptr) {
    // Straight into the pixels, so a translucent colour is stored exactly (not premultiplied).
    impl_->surface.FillBitmap(color);
    return Status::Ok;
  }
  QPainter& p = impl_->surface.Painter();
  // Save and restore bracket the changes, so the world transform and the blending mode of later
  // drawing are untouched.
  p.save();
  p.resetTransform();
  // Source mode replaces the pixels; the default mode would blend a translucent colour over what
  // is there.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // The size is the device's own in pixels, which is why the transform was reset first.
  p.fillRect(QRect(0, 0, impl_->target->width(), impl_->target->height()), ToQColor(color));
  p.restore();
  return Status::Ok;
}

}  // namespace kest::gfx
