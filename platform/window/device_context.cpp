/*
 * Paints rectangles, lines, text and bitmaps through a QPainter, either one it creates on a bitmap
 * or one lent by the caller. Drawing methods first check IsValid and do nothing without an active
 * painter. Values are converted to Qt types by the helpers at the top, and SetOrigin shifts all
 * later drawing by a translation. Methods that change pen, font, opacity or hints save and restore
 * the painter, so no such state carries over to the next call.
 */
#include "platform/window/device_context.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <cstdlib>

#include "platform/gfx/font_alias.h"
#include "platform/gfx/qt_image.h"

namespace kest::window {
namespace {

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored, so
// kNoColor must be tested before converting.
QColor ToQColor(ColorRef c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

// QRect is built from a size, because its own right and bottom are inclusive while those of RectL
// are not.
QRect ToQRect(const RectL& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

QString ToQString(const std::u16string& text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

QFont ToQFont(const LogFont& font) {
  QFont f;
  // An empty alias means the face has no substitute and is used as given.
  const std::u16string alias = gfx::FaceAlias(font.face);
  f.setFamily(ToQString(alias.empty() ? font.face : alias));
  // The sign of the height is dropped, so cell and character heights are treated alike. 0 becomes
  // 12 pixels, as Qt needs a size above zero.
  f.setPixelSize(std::max(1, std::abs(font.height == 0 ? 12 : font.height)));
  // Just two weights are used: 600 and up is bold, anything below is normal.
  f.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  return f;
}

// One-pixel pens cover the pixel right and below a coordinate, as the window system's do.
QPen ToQPen(const Pen& pen) {
  QPen p(ToQColor(pen.color));
  p.setWidth(std::max(1, pen.width));
  p.setCapStyle(Qt::FlatCap);
  p.setJoinStyle(Qt::MiterJoin);
  return p;
}

}  // namespace

bool IntersectRect(const RectL& a, const RectL& b, RectL& out) {
  // Rectangles that merely touch do not overlap: right edge 10 against left edge 10 gives an empty
  // result. The new value is complete before it is assigned, so out may be a or b itself.
  out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (out.IsEmpty()) {
    out = {};
    return false;
  }
  return true;
}

struct DeviceContext::Impl {
  // Set only when the context made its painter; a lent painter is held by the plain pointer alone
  // and is not deleted.
  std::unique_ptr<QPainter> owned;
  QPainter* painter = nullptr;
  Point origin;
};

DeviceContext::DeviceContext(gfx::Bitmap& target) : impl_(std::make_unique<Impl>()) {
  QImage* image = gfx::QtImageOf(target);
  // Leaves the painter null, so the context is invalid and its drawing calls do nothing.
  if (image == nullptr || image->isNull() || image->format() == QImage::Format_Mono) return;
  // Paints straight into the bitmap's image, which must therefore outlive this context.
  impl_->owned = std::make_unique<QPainter>(image);
  impl_->painter = impl_->owned.get();
}

// The caller keeps ownership and must keep the painter alive as long as the context.
DeviceContext::DeviceContext(QPainter& painter) : impl_(std::make_unique<Impl>()) { impl_->painter = &painter; }

DeviceContext::~DeviceContext() = default;

bool DeviceContext::IsValid() const { return impl_->painter != nullptr && impl_->painter->isActive(); }

double DeviceContext::PixelRatio() const {
  return IsValid() && impl_->painter->device() != nullptr ? impl_->painter->device()->devicePixelRatioF() : 1.0;
}

void DeviceContext::SetOrigin(Point origin) {
  impl_->origin = origin;
  // Replaces the painter's whole transform instead of adding to it, so repeated calls do not
  // accumulate; a transform set earlier on a lent painter is lost.
  if (IsValid()) impl_->painter->setTransform(QTransform::fromTranslate(origin.x, origin.y));
}

Point DeviceContext::Origin() const { return impl_->origin; }

void DeviceContext::FillSolidRect(const RectL& rect, ColorRef color) {
  if (!IsValid() || rect.IsEmpty()) return;
  impl_->painter->fillRect(ToQRect(rect), ToQColor(color));
}

void DeviceContext::FillTranslucentRect(const RectL& rect, ColorRef color, int alpha) {
  if (!IsValid() || rect.IsEmpty()) return;
  QColor c = ToQColor(color);
  c.setAlpha(std::clamp(alpha, 0, 255));
  impl_->painter->fillRect(ToQRect(rect), c);
}

void DeviceContext::Rectangle(const RectL& rect, const Pen* pen, ColorRef brush) {
  if (!IsValid() || rect.IsEmpty()) return;
  QPainter& p = *impl_->painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  if (brush != kNoColor) p.fillRect(ToQRect(rect), ToQColor(brush));
  if (pen != nullptr) {
    // The outline lies inside the rectangle: width w covers w pixels from each edge inwards.
    const int w = std::max(1, pen->width);
    const QColor c = ToQColor(pen->color);
    const int width = rect.Width(), height = rect.Height();
    p.fillRect(QRect(rect.left, rect.top, width, std::min(w, height)), c);
    // Capping at the height keeps a thick pen inside a thin rectangle. For top 10, bottom 20 and
    // width 2 this strip covers rows 18 and 19.
    p.fillRect(QRect(rect.left, rect.bottom - std::min(w, height), width, std::min(w, height)), c);
    p.fillRect(QRect(rect.left, rect.top, std::min(w, width), height), c);
    p.fillRect(QRect(rect.right - std::min(w, width), rect.top, std::min(w, width), height), c);
  }
  p.restore();
}

void DeviceContext::FillPattern(const RectL& rect, const gfx::Bitmap& tile) {
  const QImage* image = gfx::QtImageOf(tile);
  if (!IsValid() || image == nullptr || image->isNull() || rect.IsEmpty()) return;
  // The tiles are laid from the painter's brush origin, not from the corner of rect, so adjoining
  // fills continue one pattern.
  impl_->painter->fillRect(ToQRect(rect), QBrush(*image));
}

void DeviceContext::Polygon(const std::vector<Point>& points, const Pen* pen, ColorRef brush) {
  if (!IsValid() || points.size() < 3) return;
  QPainter& p = *impl_->painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  QPolygon polygon;
  for (const Point& pt : points) polygon << QPoint(pt.x, pt.y);
  // Qt would otherwise outline with its current pen, so a missing pen has to be set as NoPen.
  p.setPen(pen != nullptr ? ToQPen(*pen) : QPen(Qt::NoPen));
  p.setBrush(brush != kNoColor ? QBrush(ToQColor(brush)) : QBrush(Qt::NoBrush));
  p.drawPolygon(polygon);
  p.restore();
}

void DeviceContext::Polyline(const std::vector<Point>& points, const Pen& pen) {
  if (!IsValid() || points.size() < 2) return;
  QPainter& p = *impl_->painter;
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const QColor c = ToQColor(pen.color);
  const int w = std::max(1, pen.width);
  // Straight segments are filled as rectangles for exact pixels. Each leaves out its end point,
  // which the next segment paints as its start; two equal points paint nothing.
  for (size_t i = 1; i < points.size(); ++i) {
    const Point a = points[i - 1], b = points[i];
    if (a.y == b.y) {
      // Horizontal: from a up to, not including, b.
      const int left = std::min(a.x, b.x) + (b.x < a.x ? 1 : 0);
      // From x 10 to x 4, left is 5 and the width 6, so pixels 5 to 10 are covered: the start is
      // in, the end is not. The thickness is centred on y; an even width puts the extra pixel
      // below.
      p.fillRect(QRect(left, a.y - (w - 1) / 2, std::abs(b.x - a.x), w), c);
    } else if (a.x == b.x) {
      // The same rule turned by a quarter: the start row is painted and the end row left out.
      const int top = std::min(a.y, b.y) + (b.y < a.y ? 1 : 0);
      p.fillRect(QRect(a.x - (w - 1) / 2, top, w, std::abs(b.y - a.y)), c);
    } else {
      p.setPen(ToQPen(pen));
      p.drawLine(a.x, a.y, b.x, b.y);
    }
  }
  p.restore();
}

void DeviceContext::DrawText(const std::u16string& text, const RectL& rect, unsigned format, const LogFont& font,
                             ColorRef color) {
  if (!IsValid() || text.empty()) return;
  QPainter& p = *impl_->painter;
  p.save();
  p.setFont(ToQFont(font));
  p.setPen(ToQColor(color));
  int flags = 0;
  // Right wins over centre when both bits are set; left is zero and so is simply the absence of
  // both.
  flags |= (format & text_format::kRight) ? Qt::AlignRight : (format & text_format::kCenter) ? Qt::AlignHCenter
                                                                                             : Qt::AlignLeft;
  // Vertical placement counts only for single-line text; other text starts at the top whatever the
  // flags say.
  if (format & text_format::kSingleLine) {
    flags |= (format & text_format::kBottom) ? Qt::AlignBottom : (format & text_format::kVCenter) ? Qt::AlignVCenter
                                                                                                  : Qt::AlignTop;
    flags |= Qt::TextSingleLine;
  } else {
    flags |= Qt::AlignTop;
  }
  p.drawText(ToQRect(rect), flags, ToQString(text));
  p.restore();
}

void DeviceContext::DrawOpaqueText(const std::u16string& text, const RectL& rect, unsigned format,
                                   const LogFont& font, ColorRef color, ColorRef background) {
  if (!IsValid() || text.empty()) return;
  const Size size = MeasureText(text, font);
  // Filled before the text, which would otherwise be covered.
  FillSolidRect({rect.left, rect.top, rect.left + size.width, rect.top + size.height}, background);
  DrawText(text, rect, format, font, color);
}

Size MeasureText(const std::u16string& text, const LogFont& font) {
  const QFontMetrics metrics(ToQFont(font));
  // The width is the advance of the text as one line and the height that of one font line,
  // whatever the text contains.
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

Size DeviceContext::MeasureText(const std::u16string& text, const LogFont& font) const {
  // The qualified name reaches the free function; unqualified, this method would call itself
  // without end.
  return kest::window::MeasureText(text, font);
}

void DeviceContext::DrawBitmap(const gfx::Bitmap& bitmap, const RectL& dest, const RectL& source) {
  const QImage* image = gfx::QtImageOf(bitmap);
  if (!IsValid() || image == nullptr || dest.IsEmpty() || source.IsEmpty()) return;
  // The source part is scaled when its size differs from dest.
  impl_->painter->drawImage(ToQRect(dest), *image, ToQRect(source));
}

void DeviceContext::AlphaBlend(const gfx::Bitmap& bitmap, const RectL& dest, int alpha) {
  const QImage* image = gfx::QtImageOf(bitmap);
  if (!IsValid() || image == nullptr || dest.IsEmpty()) return;
  QPainter& p = *impl_->painter;
  p.save();
  // Opacity runs from 0 to 1: 128 becomes about 0.5, and values outside 0 to 255 are clamped
  // first.
  p.setOpacity(std::clamp(alpha, 0, 255) / 255.0);
  p.drawImage(ToQRect(dest), *image);
  p.restore();
}

void DeviceContext::TransparentBlt(const gfx::Bitmap& bitmap, const RectL& dest, const RectL& source, ColorRef key) {
  const QImage* image = gfx::QtImageOf(bitmap);
  if (!IsValid() || image == nullptr || dest.IsEmpty() || source.IsEmpty()) return;
  // Works on a copy, so the bitmap keeps its pixels. ARGB32 gives each pixel an alpha and the
  // 32-bit layout the loop below relies on.
  QImage keyed = image->copy(ToQRect(source)).convertToFormat(QImage::Format_ARGB32);
  const QRgb keyRgb = ToQColor(key).rgb();
  for (int y = 0; y < keyed.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
    for (int x = 0; x < keyed.width(); ++x) {
      // Alpha is masked out, so only the colour has to match, and exactly. Zero is a fully
      // transparent pixel.
      if ((row[x] & 0x00FFFFFFu) == (keyRgb & 0x00FFFFFFu)) row[x] = 0;
    }
  }
  // Keying comes before any scaling, so blended edge colours cannot escape the comparison.
  impl_->painter->drawImage(ToQRect(dest), keyed);
}

}  // namespace kest::window
