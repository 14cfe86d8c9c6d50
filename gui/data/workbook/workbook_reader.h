#pragma once
// Excel 97-2003 workbooks read for print data: the names of their sheets, and a sheet's rows under
// the names its first row gives.

#include <QString>
#include <QVariant>

#include <string>
#include <vector>

namespace kest::gui {

struct WorkbookFailure {
  int code = 0;     // the reader's code, negative
  QString reason;   // for the user
};

struct WorkbookSheet {
  std::vector<std::u16string> columns;       // the first row's texts; empty for an empty cell
  std::vector<std::vector<QVariant>> rows;   // every further row, one value a column
};

// Every sheet name in workbook order; false with the failure when the file cannot be read.
bool ReadWorkbookSheetNames(const QString& path, std::vector<std::u16string>& names, WorkbookFailure& failure);

// The sheet of that name, whole: false with the failure when the file or any of its cells cannot be
// read, or the workbook has no sheet of that name. Cells are texts (QString), integers (int), reals
// (double), dates (QDate), date-times (QDateTime), times (QTime), or invalid when empty.
bool ReadWorkbookSheet(const QString& path, const std::u16string& sheetName, WorkbookSheet& sheet,
                       WorkbookFailure& failure);

}  // namespace kest::gui
