/*
 * Paints one printer picture with QPainter at five pixel sizes and bundles them into a QIcon.
 * Callers differ only in the body and lamp colours they pass, and each call paints afresh, so a
 * caller that needs an icon often should keep it.
 */
#include "gui/tray/tray_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kest::gui {

namespace {

// A label printer: its body in `body`, a label coming out of it, and a status lamp in `lamp`.
QPixmap PrinterPicture(int size, QColor body, QColor lamp) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // Coordinates below are on a 32 by 32 grid. At size 16 the factor is 0.5, so the 28-unit body
  // comes out 14 pixels wide.
  painter.scale(size / 32.0, size / 32.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(250, 250, 250));
  painter.drawRect(QRectF(8, 2, 16, 12));
  painter.setPen(QPen(QColor(90, 90, 90), 1));
  painter.drawLine(QPointF(11, 6), QPointF(21, 6));
  painter.drawLine(QPointF(11, 9), QPointF(18, 9));
  painter.setPen(Qt::NoPen);
  painter.setBrush(body);
  // Painted after the label, so it hides the label's lowest two units, 12 to 14.
  painter.drawRoundedRect(QRectF(2, 12, 28, 16), 3, 3);
  painter.setBrush(QColor(30, 30, 30));
  painter.drawRect(QRectF(7, 15, 18, 2));
  painter.setBrush(lamp);
  painter.drawEllipse(QPointF(24, 23), 3, 3);
  return picture;
}

QIcon IconOf(QColor body, QColor lamp) {
  QIcon icon;
  for (const int size : {16, 22, 32, 48, 64}) icon.addPixmap(PrinterPicture(size, body, lamp));
  return icon;
}

}  // namespace

QIcon MainIcon() { return IconOf(QColor(32, 96, 176), QColor(255, 255, 255)); }

QIcon StateIcon(TrayIconKind kind) {
  return kind == TrayIconKind::kActive ? IconOf(QColor(32, 96, 176), QColor(40, 200, 70))
                                       : IconOf(QColor(128, 128, 128), QColor(200, 60, 50));
}

}  // namespace kest::gui
