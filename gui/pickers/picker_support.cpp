#include "gui/pickers/picker_support.h"

#include <QBitmap>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTableWidget>

#include "common/image/image_helpers.h"
#include "platform/gfx/qt_image.h"

namespace kest::gui {
namespace {

constexpr int kImageStrip = 14124;
constexpr int kImageWidth = 16;

}  // namespace

QTableWidget* MakePickerList(QWidget& parent, const char* objectName, int nameWidth, int descWidth) {
  auto* list = new QTableWidget(0, 2, &parent);
  list->setObjectName(QString::fromLatin1(objectName));
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setShowGrid(true);
  list->verticalHeader()->hide();
  list->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("描述")});
  list->setColumnWidth(0, nameWidth);
  list->setColumnWidth(1, descWidth);
  list->horizontalHeader()->setStretchLastSection(true);
  return list;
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
