/*
 * Reads sheet names, or one whole sheet, of a workbook through FreeXL. Each entry point opens its
 * own Workbook, checks the FreeXL code after each step and turns the first bad one into a
 * WorkbookFailure. Results gather in locals and reach the caller's output only after the last step
 * succeeds, so a failed read leaves that output as it was.
 */
#include "gui/data/workbook/workbook_reader.h"

#include <freexl.h>

#include <QDateTime>
#include <QFile>

#include "gui/data/value/value_text.h"

namespace kest::gui {
namespace {

QString ReasonOf(int code) {
  switch (code) {
    case FREEXL_FILE_NOT_FOUND: return QStringLiteral("文件不存在或无法读取！");
    case FREEXL_INSUFFICIENT_MEMORY: return QStringLiteral("内存不足！");
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_BIFF_WORKBOOK_NOT_FOUND: return QStringLiteral("文件不是Excel 97-2003工作簿！");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX: return QStringLiteral("工作簿中没有这个Sheet！");
    default: return QStringLiteral("工作簿已损坏，无法读取！");
  }
}

// Returns false so that a caller can record the failure and leave in one statement.
bool Failed(int code, WorkbookFailure& failure) {
  failure.code = code;
  failure.reason = ReasonOf(code);
  return false;
}

// An open workbook, closed when it goes.
class Workbook {
 public:
  Workbook() = default;
  ~Workbook() {
    if (handle_ != nullptr) freexl_close(handle_);
  }
  // A copy would hold the same handle and close it a second time.
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  int Open(const QString& path) { return freexl_open(QFile::encodeName(path).constData(), &handle_); }
  const void* Handle() const { return handle_; }

  int SheetNames(std::vector<std::u16string>& names) const {
    unsigned count = 0;
    if (const int code = freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count); code != FREEXL_OK) return code;
    for (unsigned index = 0; index < count; ++index) {
      const char* name = nullptr;
      if (const int code = freexl_get_worksheet_name(handle_, static_cast<unsigned short>(index), &name); code != FREEXL_OK)
        return code;
      // A null name still adds an entry, an empty one, so that a position in names stays the
      // sheet's index in the workbook. ReadWorkbookSheet relies on this when it selects a sheet.
      names.push_back(QString::fromUtf8(name != nullptr ? name : "").toStdU16String());
    }
    return FREEXL_OK;
  }

 private:
  const void* handle_ = nullptr;
};

QVariant CellValue(const FreeXL_CellValue& cell) {
  const auto text = [&] { return QString::fromUtf8(cell.value.text_value != nullptr ? cell.value.text_value : ""); };
  switch (cell.type) {
    case FREEXL_CELL_INT: return cell.value.int_value;
    case FREEXL_CELL_DOUBLE: return cell.value.double_value;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return text();
    // FreeXL hands dates and times over as text in fixed layouts, parsed back here and in the next
    // two cases. Text that does not match gives a QVariant holding an invalid date or time, not an
    // invalid QVariant.
    case FREEXL_CELL_DATE: return QDate::fromString(text(), QStringLiteral("yyyy-MM-dd"));
    case FREEXL_CELL_DATETIME: return QDateTime::fromString(text(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case FREEXL_CELL_TIME: return QTime::fromString(text(), QStringLiteral("HH:mm:ss"));
    default: return {};
  }
}

int ReadCell(const void* handle, unsigned row, unsigned short column, QVariant& value) {
  FreeXL_CellValue cell;
  const int code = freexl_get_cell_value(handle, row, column, &cell);
  if (code == FREEXL_OK) value = CellValue(cell);
  return code;
}

}  // namespace

bool ReadWorkbookSheetNames(const QString& path, std::vector<std::u16string>& names, WorkbookFailure& failure) {
  Workbook workbook;
  if (const int code = workbook.Open(path); code != FREEXL_OK) return Failed(code, failure);
  std::vector<std::u16string> read;
  if (const int code = workbook.SheetNames(read); code != FREEXL_OK) return Failed(code, failure);
  // Appends, so names the caller already holds stay in front.
  names.insert(names.end(), read.begin(), read.end());
  return true;
}

bool ReadWorkbookSheet(const QString& path, const std::u16string& sheetName, WorkbookSheet& sheet,
                       WorkbookFailure& failure) {
  Workbook workbook;
  if (const int code = workbook.Open(path); code != FREEXL_OK) return Failed(code, failure);
  std::vector<std::u16string> names;
  if (const int code = workbook.SheetNames(names); code != FREEXL_OK) return Failed(code, failure);
  // Names are compared exactly, case included, and the first match wins. An index equal to
  // names.size() means that none matched.
  size_t index = 0;
  while (index < names.size() && names[index] != sheetName) ++index;
  if (index == names.size()) return Failed(FREEXL_BIFF_ILLEGAL_SHEET_INDEX, failure);
  const void* handle = workbook.Handle();
  // The dimensions and cell values read below are those of the active worksheet, so the selection
  // has to come first.
  if (const int code = freexl_select_active_worksheet(handle, static_cast<unsigned short>(index)); code != FREEXL_OK)
    return Failed(code, failure);
  unsigned rows = 0;
  unsigned short columns = 0;
  if (const int code = freexl_worksheet_dimensions(handle, &rows, &columns); code != FREEXL_OK)
    return Failed(code, failure);

  WorkbookSheet read;
  // A sheet without rows has no heading row to read, so its columns stay empty.
  for (unsigned short column = 0; column < columns && rows > 0; ++column) {
    QVariant heading;
    if (const int code = ReadCell(handle, 0, column, heading); code != FREEXL_OK) return Failed(code, failure);
    std::u16string text;
    VariantToTextEx(heading, text);
    read.columns.push_back(std::move(text));
  }
  // Row 0 was the headings. A sheet of 3 rows and 2 columns gives two entries of two values each;
  // values start out invalid and ReadCell fills them in place.
  for (unsigned row = 1; row < rows; ++row) {
    std::vector<QVariant>& values = read.rows.emplace_back(columns);
    for (unsigned short column = 0; column < columns; ++column)
      if (const int code = ReadCell(handle, row, column, values[column]); code != FREEXL_OK)
        return Failed(code, failure);
  }
  sheet = std::move(read);
  return true;
}

}  // namespace kest::gui
