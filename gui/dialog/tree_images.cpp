/*
 * Cuts one square of the image strip out by its enum value and turns it into an icon with a mask.
 */
#include "gui/dialog/tree_images.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>

#include "common/image/image_helpers.h"
#include "platform/gfx/qt_image.h"

namespace kest::gui {
namespace {

constexpr int kImageStrip = 14124;
constexpr int kImageWidth = 16;

}  // namespace

QIcon TreeIcon(TreeImage image) {
  const kest::gfx::Bitmap strip = LoadBitmapResource(kImageStrip);
  const QImage* pixels = kest::gfx::QtImageOf(strip);
  if (pixels == nullptr) return {};
  // Image 2 starts at x = 32. The enum values are therefore positions in the strip.
  QPixmap cell = QPixmap::fromImage(
      pixels->copy(static_cast<int>(image) * kImageWidth, 0, kImageWidth, pixels->height()).convertToFormat(
          QImage::Format_RGB32));
  // Only pixels of exactly this colour become transparent.
  cell.setMask(cell.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
  return QIcon(cell);
}

}  // namespace kest::gui
