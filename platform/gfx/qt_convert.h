#pragma once
// Internal to platform/gfx: our drawing types as Qt types. Not for callers outside this folder.

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"
#include "platform/gfx/pen.h"

namespace kest::gfx {

inline QColor ToQColor(Argb c) { return QColor::fromRgba(c); }
inline QTransform ToQTransform(const Matrix& m) {
  return QTransform(m.M11(), m.M12(), m.M21(), m.M22(), m.Dx(), m.Dy());
}
inline Matrix FromQTransform(const QTransform& t) {
  return Matrix(float(t.m11()), float(t.m12()), float(t.m21()), float(t.m22()), float(t.dx()), float(t.dy()));
}
QPainterPath ToQPainterPath(const Path& path);
QPen ToQPen(const Pen& pen);

}  // namespace kest::gfx
