#include "gui/pickers/picker_support.h"

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QTableWidget>

#include "common/image/image_helpers.h"
#include "gui/dialog/report_list.h"
#include "platform/gfx/qt_image.h"

namespace kest::gui {
namespace {

constexpr int kImageStrip = 14124;
constexpr int kImageWidth = 16;

}  // namespace

QTableWidget* MakePickerList(QWidget& parent, const char* objectName, int nameWidth, int descWidth) {
  return MakeReportList(parent, objectName, {{"名称", nameWidth}, {"描述", descWidth}});
}

int RowForOk(QTableWidget& list) {
  const QModelIndexList selected = list.selectionModel()->selectedRows();
  if (!selected.isEmpty()) return selected.front().row();
  if (list.rowCount() != 1) return -1;
  list.selectRow(0);
  list.setCurrentCell(0, 0);
  return 0;
}

QIcon PickerIcon(PickerImage image) {
  const kest::gfx::Bitmap strip = LoadBitmapResource(kImageStrip);
  const QImage* pixels = kest::gfx::QtImageOf(strip);
  if (pixels == nullptr) return {};
  QPixmap cell = QPixmap::fromImage(pixels->copy(static_cast<int>(image) * kImageWidth, 0, kImageWidth, pixels->height()));
  cell.setMask(cell.createMaskFromColor(QColor(255, 0, 255)));
  return QIcon(cell);
}

}  // namespace kest::gui
