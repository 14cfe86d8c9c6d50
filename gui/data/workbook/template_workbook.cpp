/*
 * Writes an Excel 97-2003 workbook with one sheet whose first row holds the field names.
 * TemplateWorkbookBytes checks the names, joins the workbook's global records and the sheet's
 * records into one stream and has CompoundFileOf wrap it; WriteTemplateWorkbook saves the bytes.
 * Cells refer to their texts by index, so shared strings and columns must both follow the order of
 * the fields. Empty bytes mean failure, with the reason in error.
 */
#include "gui/data/workbook/template_workbook.h"

#include <QSaveFile>

#include <cstdint>

#include "gui/data/workbook/compound_file.h"

namespace kest::gui {
namespace {

constexpr size_t kMaxRecordData = 8224;
constexpr size_t kSmallStreamLimit = 4096;
// Index of the cell format among the XF records: Globals writes fifteen others, 0 to 14, before
// it.
constexpr uint16_t kCellXf = 15;

void Append16(std::string& out, uint16_t value) {
  out += char(value & 0xFF);
  out += char(value >> 8);
}

void Append32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += char((value >> (8 * i)) & 0xFF);
}

void AppendUtf16(std::string& out, const std::u16string& text, size_t from, size_t count) {
  for (size_t i = from; i < from + count; ++i) Append16(out, uint16_t(text[i]));
}

// The length field has 16 bits and BIFF8 allows 8224 data bytes, so callers must split longer data
// themselves, as SharedStrings does.
void Record(std::string& out, uint16_t type, const std::string& data) {
  Append16(out, type);
  Append16(out, uint16_t(data.size()));
  out += data;
}

// Reads two digits a byte, in file order: "b004" gives the bytes B0 04, which is the number
// 0x04B0. An odd last digit is dropped.
std::string Hex(const char* hex) {
  std::string bytes;
  for (const char* p = hex; p[0] != '\0' && p[1] != '\0'; p += 2) bytes += char(std::stoi(std::string(p, 2), nullptr, 16));
  return bytes;
}

std::string BeginOfFile(uint16_t kind) {
  std::string data;
  Append16(data, 0x0600);  // BIFF8
  Append16(data, kind);
  Append16(data, 0x0DBB);
  Append16(data, 0x07CC);
  Append32(data, 0);
  Append32(data, 6);
  return data;
}

std::string Font() {
  std::string data;
  Append16(data, 200);     // 10 points
  Append16(data, 0);       // plain
  Append16(data, 0x7FFF);  // automatic colour
  Append16(data, 400);     // normal weight
  Append16(data, 0);
  // The explicit length is needed because the literal starts with a zero byte and would otherwise
  // give an empty string.
  data += std::string("\0\0\x86\0", 4);  // no underline, family, GB2312 character set, reserved
  const std::u16string face = u"宋体";
  data += char(face.size());
  data += char(1);
  AppendUtf16(data, face, 0, face.size());
  return data;
}

// The shared strings: each header text once. A text never spans two records (FreeXL misreads the
// texts after one that does), so one that does not fit the rest of a record starts the next.
std::string SharedStrings(const std::vector<std::u16string>& texts) {
  std::string out;
  std::string record;
  // The first count is of the cells' references, the second of the table's entries. They are equal
  // because each column has its own entry, and a repeated name is stored again.
  Append32(record, uint32_t(texts.size()));
  Append32(record, uint32_t(texts.size()));
  uint16_t type = 0x00FC;
  for (const std::u16string& text : texts) {
    // The 3 covers the two length bytes and the flag byte. An empty record takes a text of up to
    // 4110 units, 3 + 2 * 4110 = 8223 bytes, so kMaxTemplateFieldLength must not exceed that.
    if (record.size() + 3 + 2 * text.size() > kMaxRecordData) {
      Record(out, type, record);
      record.clear();
      type = 0x003C;  // CONTINUE
    }
    Append16(record, uint16_t(text.size()));
    record += char(1);  // UTF-16
    AppendUtf16(record, text, 0, text.size());
  }
  // The last record is still pending after the loop. With no fields it holds just the two counts.
  Record(out, type, record);
  return out;
}

std::string Globals(const std::vector<std::u16string>& fields, uint32_t sheetOffset) {
  std::string out;
  Record(out, 0x0809, BeginOfFile(0x0005));
  Record(out, 0x0042, Hex("b004"));                                // CODEPAGE: UTF-16
  Record(out, 0x003D, Hex("e0015a00cf3f4e2a38000000000001005802"));  // WINDOW1
  for (int i = 0; i < 5; ++i) Record(out, 0x0031, Font());          // fonts 0-3 and 5
  for (int i = 0; i < 15; ++i) Record(out, 0x00E0, Hex("00000000f5ff200000f40000000000000000c020"));
  Record(out, 0x00E0, Hex("000000000100200000f80000000000000000c020"));  // the cell format
  Record(out, 0x0293, Hex("008000ff"));                                  // STYLE: Normal
  std::string sheet;
  // Position of the sheet's first record, counted from the start of the stream and not of the
  // file.
  Append32(sheet, sheetOffset);
  sheet += std::string("\0\0", 2);  // visible worksheet
  // The length of "Sheet1", followed by a flag of 0 for one byte a character; a new name needs a
  // new length.
  sheet += char(6);
  sheet += char(0);
  sheet += "Sheet1";
  Record(out, 0x0085, sheet);
  out += SharedStrings(fields);
  Record(out, 0x000A, {});
  return out;
}

std::string Worksheet(const std::vector<std::u16string>& fields) {
  std::string out;
  Record(out, 0x0809, BeginOfFile(0x0010));
  std::string dimensions;
  Append32(dimensions, 0);
  // Row and column ends are one past the last used: row 0 alone gives 0 and 1, and three fields
  // give columns 0 and 3.
  Append32(dimensions, 1);
  Append16(dimensions, 0);
  Append16(dimensions, uint16_t(fields.size()));
  Append16(dimensions, 0);
  Record(out, 0x0200, dimensions);
  for (size_t column = 0; column < fields.size(); ++column) {
    std::string cell;
    Append16(cell, 0);
    Append16(cell, uint16_t(column));
    Append16(cell, kCellXf);
    // The column number doubles as the index of the shared string, since SharedStrings writes the
    // names in the same order.
    Append32(cell, uint32_t(column));
    Record(out, 0x00FD, cell);  // LABELSST
  }
  Record(out, 0x023E, Hex("b60600000000400000000000000000000000"));  // WINDOW2
  Record(out, 0x000A, {});
  return out;
}

}  // namespace

std::string TemplateWorkbookBytes(const std::vector<std::u16string>& fields, QString& error) {
  if (fields.size() > kMaxTemplateFields) {
    error = QStringLiteral("字段超过%1个，无法写入一个Sheet！").arg(kMaxTemplateFields);
    return {};
  }
  for (const std::u16string& field : fields) {
    if (field.size() > kMaxTemplateFieldLength) {
      error = QStringLiteral("字段名称超过%1个字符！").arg(kMaxTemplateFieldLength);
      return {};
    }
  }
  // The sheet starts after the globals, whose size does not depend on the offset they hold.
  const uint32_t sheetOffset = uint32_t(Globals(fields, 0).size());
  std::string stream = Globals(fields, sheetOffset) + Worksheet(fields);
  // Readers look for shorter streams in the small-sector area, which CompoundFileOf does not
  // write. The zeros come after the sheet's end record, 0x000A.
  if (stream.size() < kSmallStreamLimit) stream.resize(kSmallStreamLimit, '\0');
  std::string file = CompoundFileOf(u"Workbook", stream);
  // The stream name is within the limit, so an empty result here means that the stream is too big.
  if (file.empty()) error = QStringLiteral("字段名称太长，无法写入模板！");
  return file;
}

bool WriteTemplateWorkbook(const QString& path, const std::vector<std::u16string>& fields, QString& error) {
  const std::string bytes = TemplateWorkbookBytes(fields, error);
  // The reason is already in error at this point.
  if (bytes.empty()) return false;
  // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
  // leaves an existing file at the path as it was.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
      !file.commit()) {
    error = QStringLiteral("写入文件失败！%1").arg(file.errorString());
    return false;
  }
  return true;
}

}  // namespace kest::gui
