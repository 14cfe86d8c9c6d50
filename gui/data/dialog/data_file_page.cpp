/*
 * Imports print data from workbook sheets into a data list and writes an empty template for the
 * same fields. An import first lists the sheet names of the chosen workbook; clicking one of them
 * reads that sheet and replaces the data rows. The sheet list carries the workbook path from the
 * first step to the second, and the column numbers kept by rows_ link sheet columns to fields.
 */
#include "gui/data/dialog/data_file_page.h"

#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "gui/data/value/value_text.h"
#include "gui/data/workbook/template_workbook.h"
#include "gui/data/workbook/workbook_reader.h"
#include "gui/data/dialog/titled_group.h"
#include "gui/dialog/report_list.h"

namespace kest::gui {
namespace {

constexpr int kDataColumnWidth = 60;
// The path is stored under this role on the sheet item, apart from the visible sheet name.
constexpr int kPathRole = Qt::UserRole;

QString Failure(const QString& text, const WorkbookFailure& failure) { return text + u'\n' + failure.reason; }

}  // namespace

CDataFilePage::CDataFilePage(const std::vector<std::u16string>& fieldNames, MessageBoxes& messages,
                             WorkbookPaths& paths, QWidget* parent)
    : QWidget(parent),
      messages_(messages),
      paths_(paths),
      sheetList_(MakeReportList(*this, "sheetList", {{"Sheet名称", 100}})),
      rows_(*this, messages) {
  auto* import = new QPushButton(QStringLiteral("从Excel导入"), this);
  import->setObjectName(QStringLiteral("importExcel"));
  auto* makeTemplate = new QPushButton(QStringLiteral("生成Excel模板"), this);
  makeTemplate->setObjectName(QStringLiteral("makeTemplate"));

  auto* left = new QVBoxLayout;
  left->addWidget(import);
  left->addWidget(makeTemplate);
  auto* sheets = TitledGroup(this, "Sheet列表", sheetList_);
  left->addWidget(sheets, 1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addWidget(TitledGroup(this, "数据列表(双击删除一行)", rows_.List()), 1);
  sheets->setFixedWidth(160);

  connect(import, &QPushButton::clicked, this, [this] { OnBnClickedImportExcel(); });
  connect(makeTemplate, &QPushButton::clicked, this, [this] { OnBnClickedMakeTemplate(); });
  connect(sheetList_, &QTableWidget::cellClicked, this, [this](int row, int) { OnNMClickSheetList(row); });
  OnInitDialog(fieldNames);
}

void CDataFilePage::OnInitDialog(const std::vector<std::u16string>& fieldNames) {
  // A repeated name is refused by AddField, so duplicates share one column.
  for (const std::u16string& name : fieldNames) rows_.AddField(name, kDataColumnWidth);
}

void CDataFilePage::OnBnClickedImportExcel() {
  const QString path = paths_.OpenWorkbook(this);
  if (path.isEmpty()) return;
  std::vector<std::u16string> names;
  WorkbookFailure failure;
  if (!ReadWorkbookSheetNames(path, names, failure)) {
    // The cast to unsigned keeps a negative code readable as hex: -1 shows as FFFFFFFF, not as a
    // minus sign and a 1.
    const QString code = QString::number(uint32_t(failure.code), 16).toUpper();
    messages_.ShowMessage(this, Failure(QStringLiteral("连接失败！") + code, failure));
    return;
  }
  // Names are appended, so sheets of workbooks imported earlier stay in the list and can still be
  // clicked.
  for (const std::u16string& name : names) {
    const int row = sheetList_->rowCount();
    sheetList_->insertRow(row);
    auto* item = new QTableWidgetItem(QString::fromStdU16String(name));
    item->setData(kPathRole, path);
    sheetList_->setItem(row, 0, item);
  }
}

void CDataFilePage::OnNMClickSheetList(int row) {
  const QTableWidgetItem* item = sheetList_->item(row, 0);
  if (item == nullptr) return;
  WorkbookSheet sheet;
  WorkbookFailure failure;
  if (!ReadWorkbookSheet(item->data(kPathRole).toString(), item->text().toStdU16String(), sheet, failure)) {
    messages_.ShowMessage(this, Failure(QStringLiteral("数据库连接失败！"), failure));
    return;
  }
  // The first sheet column of each field's name fills that field's column.
  std::vector<std::pair<int, size_t>> noted;
  // Data columns that already have a source. With fields B (column 1) and A (column 2), sheet
  // columns A, B, A give the pairs (2,0) and (1,1); the second A is skipped.
  std::vector<int> taken;
  for (size_t column = 0; column < sheet.columns.size(); ++column) {
    const int dataColumn = rows_.ColumnOf(sheet.columns[column]);
    // 0 means that no field has this name; it cannot be a field's column because column 0 holds
    // the row numbers.
    if (dataColumn == 0 || std::find(taken.begin(), taken.end(), dataColumn) != taken.end()) continue;
    taken.push_back(dataColumn);
    noted.emplace_back(dataColumn, column);
  }
  // This check comes before ClearRows, so a sheet without rows or without a matching column leaves
  // the present data alone.
  if (sheet.rows.empty() || noted.empty()) return;
  rows_.ClearRows();
  for (const std::vector<QVariant>& values : sheet.rows) {
    // Fields without a sheet column keep the empty cells made here.
    const int dataRow = rows_.AppendNumberedRow();
    for (const auto& [dataColumn, column] : noted) {
      std::u16string text;
      VariantToTextEx(values[column], text);
      rows_.SetCell(dataRow, dataColumn, text);
    }
  }
}

void CDataFilePage::OnBnClickedMakeTemplate() {
  if (rows_.Fields().empty()) {
    messages_.ShowMessage(this, QStringLiteral("此标签为静态标签，无需使用模板！"));
    return;
  }
  const QString path = paths_.SaveTemplate(this);
  if (path.isEmpty()) return;
  // The old file is removed first, so the template is written to a path where nothing exists; if
  // removal fails, nothing is written.
  if (QFile::exists(path) && !QFile::remove(path)) {
    messages_.ShowMessage(this, QStringLiteral("覆盖文件失败！"));
    return;
  }
  QString error;
  if (!WriteTemplateWorkbook(path, rows_.Fields(), error)) messages_.ShowMessage(this, error);
}

}  // namespace kest::gui
