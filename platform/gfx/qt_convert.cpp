/*
 * Turns paths and pens into their Qt counterparts. A path is replayed through Path::Walk into a
 * sink that writes straight into the QPainterPath being built, while a pen is copied setting by
 * setting. The enum switches end in a fallback equal to Pen's own defaults, reached only by values
 * outside the enums.
 */
#include "platform/gfx/qt_convert.h"

#include <QList>

#include <cmath>

namespace kest::gfx {
namespace {

bool Finite(PointF p) { return std::isfinite(p.x) && std::isfinite(p.y); }

class QtPathSink final : public PathSink {
 public:
  explicit QtPathSink(QPainterPath& out) : out_(out) {}
  // Points that are not finite numbers are dropped (Qt would warn and ignore them one by one).
  void MoveTo(PointF p) override {
    if (Finite(p)) out_.moveTo(p.x, p.y);
  }
  void LineTo(PointF p) override {
    if (Finite(p)) out_.lineTo(p.x, p.y);
  }
  // One bad control point drops the whole curve, so the next segment continues from the last point
  // kept.
  void CubicTo(PointF c1, PointF c2, PointF e) override {
    if (Finite(c1) && Finite(c2) && Finite(e)) out_.cubicTo(c1.x, c1.y, c2.x, c2.y, e.x, e.y);
  }
  void CloseFigure() override { out_.closeSubpath(); }

 private:
  QPainterPath& out_;
};

Qt::PenCapStyle ToQtCap(LineCap cap) {
  switch (cap) {
    case LineCap::Flat: return Qt::FlatCap;
    case LineCap::Square: return Qt::SquareCap;
    case LineCap::Round: return Qt::RoundCap;
  }
  return Qt::FlatCap;
}

Qt::PenJoinStyle ToQtJoin(LineJoin join) {
  switch (join) {
    case LineJoin::Miter: return Qt::MiterJoin;  // clipped at the limit
    case LineJoin::Bevel: return Qt::BevelJoin;
    case LineJoin::Round: return Qt::RoundJoin;
  }
  return Qt::MiterJoin;
}

}  // namespace

QPainterPath ToQPainterPath(const Path& path) {
  QPainterPath out;
  out.setFillRule(path.GetFillMode() == FillMode::Winding ? Qt::WindingFill : Qt::OddEvenFill);
  QtPathSink sink(out);
  path.Walk(sink);
  return out;
}

QPen ToQPen(const Pen& pen) {
  QPen out(ToQColor(pen.Color()));
  out.setWidthF(pen.Width());
  // Set for width 0 alone; other widths scale with the painter's transform.
  out.setCosmetic(pen.Width() == 0);
  out.setCapStyle(ToQtCap(pen.Cap()));
  out.setJoinStyle(ToQtJoin(pen.Join()));
  out.setMiterLimit(pen.MiterLimit());
  const std::vector<float> pattern = pen.DashPattern();
  // Solid gives an empty pattern and leaves QPen's solid line. Qt also measures dashes in pen
  // widths, so the lengths are copied unscaled.
  if (!pattern.empty()) {
    out.setDashPattern(QList<qreal>(pattern.begin(), pattern.end()));
    out.setDashOffset(pen.DashOffset());
  }
  return out;
}

}  // namespace kest::gfx
