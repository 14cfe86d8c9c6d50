/*
 * Paints the button as a background fill, an outlined face and its text, from colours that hold
 * red in the lowest byte.
 */
#include "ui/windows/draw_button.h"

#include <QPainter>

namespace {

QColor ToQColor(kest::window::ColorRef c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

}  // namespace

void CDrawButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect item = rect();
  p.fillRect(item, ToQColor(backgroundColor));
  p.setPen(Qt::black);
  p.setBrush(ToQColor(faceColor));
  // drawRect's outline extends one pixel past the given size, hence the smaller rectangle.
  p.drawRect(item.adjusted(0, 0, -1, -1));
  p.setPen(ToQColor(textColor));
  p.drawText(item, Qt::AlignCenter | Qt::TextSingleLine, text());
}
