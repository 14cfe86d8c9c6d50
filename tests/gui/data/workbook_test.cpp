// Workbooks: sheets of workbooks made by Python's xlwt read whole (numbers, dates, empty cells, CJK
// text), files that cannot be read, and the template workbook read back by our reader and by xlrd.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>

#include "gui/data/workbook/template_workbook.h"
#include "gui/data/workbook/workbook_reader.h"
#include "tests/gui/data/python_workbooks.h"
#include "tests/support/temp_dir.h"

namespace gui_test {
namespace {

using kest::gui::ReadWorkbookSheet;
using kest::gui::ReadWorkbookSheetNames;
using kest::gui::WorkbookFailure;
using kest::gui::WorkbookSheet;
using Names = std::vector<std::u16string>;

// Paths come as UTF-8 text, which is what fromStdString() expects.
QString Q(const std::string& path) { return QString::fromStdString(path); }

// Row 3 is never written and row 4 holds only its fifth cell, so the first sheet has an empty row
// and cells that were never stored. The last heading is the number 2024, and the third sheet stays
// without cells.
constexpr char kThreeSheets[] = R"(
book = xlwt.Workbook(encoding='utf-8')
data = book.add_sheet('数据')
for column, heading in enumerate(['批号', '数量', '日期', '备注', 2024]):
    data.write(0, column, heading)
day = xlwt.easyxf(num_format_str='yyyy-mm-dd')
moment = xlwt.easyxf(num_format_str='yyyy-mm-dd hh:mm:ss')
data.write(1, 0, 'A-001'); data.write(1, 1, 12); data.write(1, 2, datetime.date(2024, 1, 5), day)
data.write(1, 3, '第一批 <&>')
data.write(2, 0, '甲乙'); data.write(2, 1, 3.25)
data.write(2, 2, datetime.datetime(2024, 2, 29, 13, 45, 6), moment)
data.write(4, 4, 7)
book.add_sheet('Sheet2').write(0, 0, 'x')
book.add_sheet('空表')
book.save(path)
)";

TEST(Workbooks, SheetsOfAWorkbookAreListedAndReadWhole) {
  kest::test::TempDir dir;
  const std::string path = dir.File("data.xls");
  ASSERT_EQ(MakeWorkbook(path, kThreeSheets), "");

  WorkbookFailure failure;
  // The name put in beforehand is still first afterwards: the names read are appended, so a caller
  // that wants just one workbook's sheets starts with an empty list.
  Names names = {u"kept"};
  ASSERT_TRUE(ReadWorkbookSheetNames(Q(path), names, failure));
  EXPECT_EQ(names, (Names{u"kept", u"数据", u"Sheet2", u"空表"}));

  WorkbookSheet sheet;
  ASSERT_TRUE(ReadWorkbookSheet(Q(path), u"数据", sheet, failure)) << failure.reason.toStdString();
  EXPECT_EQ(sheet.columns, (Names{u"批号", u"数量", u"日期", u"备注", u"2024"}));
  // Every row up to the last one used, the empty ones too, each as wide as the header.
  ASSERT_EQ(sheet.rows.size(), 4u);
  // Checked with ASSERT because the lines below index cells by column and would read past the end
  // of a shorter row.
  for (const auto& row : sheet.rows) ASSERT_EQ(row.size(), 5u);
  const auto& first = sheet.rows[0];
  EXPECT_EQ(first[0], QVariant(QStringLiteral("A-001")));
  EXPECT_EQ(first[1].toDouble(), 12.0);
  // A date is stored as a plain number too, and just the cell's number format marks it: the format
  // without a time gives a QDate, the one with hh:mm:ss a QDateTime.
  EXPECT_EQ(first[2], QVariant(QDate(2024, 1, 5)));
  EXPECT_EQ(first[3], QVariant(QStringLiteral("第一批 <&>")));
  const auto& second = sheet.rows[1];
  EXPECT_EQ(second[0], QVariant(QStringLiteral("甲乙")));
  EXPECT_EQ(second[1], QVariant(3.25));
  EXPECT_EQ(second[2], QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 45, 6))));
  EXPECT_FALSE(second[3].isValid());
  // The header is not among the rows, so rows[i] is row i + 1 of the sheet: rows[2] is the
  // unwritten row 3, and rows[3] holds the 7 written to row 4.
  for (const QVariant& cell : sheet.rows[2]) EXPECT_FALSE(cell.isValid());
  EXPECT_EQ(sheet.rows[3][4].toDouble(), 7.0);

  // The sheet object still holds the first sheet's cells, so this also shows that a successful
  // read replaces columns and rows instead of appending to them.
  ASSERT_TRUE(ReadWorkbookSheet(Q(path), u"空表", sheet, failure));
  EXPECT_TRUE(sheet.columns.empty());
  EXPECT_TRUE(sheet.rows.empty());
}

TEST(Workbooks, FilesThatCannotBeReadFailWithTheirReason) {
  kest::test::TempDir dir;
  std::string text;
  // 60 lines of 11 bytes make 660 bytes, more than the 512-byte header of a compound file, so the
  // text is refused for its content and not for being too short.
  for (int i = 0; i < 60; ++i) text += "name,count\n";
  dir.Write("text.xls", text);
  const std::string workbook = dir.File("data.xls");
  ASSERT_EQ(MakeWorkbook(workbook, kThreeSheets), "");
  // A workbook cut short: its container promises sectors that are not there.
  dir.Write("cut.xls", dir.Read("data.xls").substr(0, 1536));
  struct Case {
    std::string path;
    std::u16string sheet;
    const char* reason;
  };
  for (const Case& c : std::vector<Case>{{dir.File("missing.xls"), u"数据", "文件不存在或无法读取！"},
                                         {dir.File("text.xls"), u"数据", "文件不是Excel 97-2003工作簿！"},
                                         {dir.File("cut.xls"), u"数据", nullptr},
                                         {workbook, u"没有", "工作簿中没有这个Sheet！"}}) {
    WorkbookFailure failure;
    WorkbookSheet sheet;
    sheet.columns = {u"kept"};
    const bool read = ReadWorkbookSheet(Q(c.path), c.sheet, sheet, failure);
    EXPECT_FALSE(read) << c.path;
    EXPECT_LT(failure.code, 0) << c.path;
    EXPECT_FALSE(failure.reason.isEmpty()) << c.path;
    if (c.reason != nullptr) {
      EXPECT_EQ(failure.reason.toStdString(), c.reason) << c.path;
    }
    EXPECT_EQ(sheet.columns, Names{u"kept"}) << "a failed read hands nothing out";
    // This case fails on the sheet name alone. The workbook itself is whole, so listing its sheets
    // would succeed and does not belong in the check below.
    if (c.sheet == u"没有") continue;
    Names names;
    EXPECT_FALSE(ReadWorkbookSheetNames(Q(c.path), names, failure)) << c.path;
    EXPECT_TRUE(names.empty());
  }
}

// Python's repr of a text cell.
std::string XlrdText(const std::u16string& text) {
  // Nothing is escaped here, so this matches Python for names without single quotes, backslashes
  // or control characters. Double quotes are fine, since repr keeps single quotes around them.
  return "('TEXT', '" + QString::fromStdU16String(text).toStdString() + "')";
}

// For the fields a and b the result is Sheet1: [[('TEXT', 'a'), ('TEXT', 'b')]] and a line end,
// which is one sheet with one row.
std::string XlrdHeader(const Names& fields) {
  std::string row;
  for (const std::u16string& field : fields) row += (row.empty() ? "" : ", ") + XlrdText(field);
  return "Sheet1: [[" + row + "]]\n";
}

TEST(TemplateWorkbook, OneSheetWhoseHeaderRowNamesTheFields) {
  kest::test::TempDir dir;
  const Names fields = {u"批号", u"Quantity", u"<a & b>", u"\"quoted\"", u"生产日期"};
  const std::string path = dir.File("template.xls");
  QString error;
  ASSERT_TRUE(kest::gui::WriteTemplateWorkbook(Q(path), fields, error)) << error.toStdString();
  // xlrd is a reader independent of ours, so an error that our writer and reader share would still
  // show up here.
  EXPECT_EQ(ReadWithXlrd(path), XlrdHeader(fields));

  WorkbookFailure failure;
  Names names;
  ASSERT_TRUE(ReadWorkbookSheetNames(Q(path), names, failure));
  EXPECT_EQ(names, Names{u"Sheet1"});
  WorkbookSheet sheet;
  ASSERT_TRUE(ReadWorkbookSheet(Q(path), u"Sheet1", sheet, failure));
  EXPECT_EQ(sheet.columns, fields);
  EXPECT_TRUE(sheet.rows.empty());
}

TEST(TemplateWorkbook, ManyAndLongNamesContinueOverRecords) {
  // 256 names of 40 CJK characters fill the shared strings beyond one record, and the longest name
  // fills a record of its own.
  Names fields;
  for (int i = 0; i < 255; ++i) {
    // Gives 字段000 to 字段254: five characters each, padded to 40 below. The number keeps the names
    // apart, so a shared string table cannot fold them into one entry.
    std::u16string name = QStringLiteral("字段%1").arg(i, 3, 10, QLatin1Char('0')).toStdU16String();
    name.resize(40, u'名');
    fields.push_back(name);
  }
  // This is the 256th name, the most a sheet takes. It sits among the others, so short names must
  // be read correctly on both sides of it.
  fields.insert(fields.begin() + 100, std::u16string(kest::gui::kMaxTemplateFieldLength, u'长'));
  kest::test::TempDir dir;
  const std::string path = dir.File("wide.xls");
  QString error;
  ASSERT_TRUE(kest::gui::WriteTemplateWorkbook(Q(path), fields, error)) << error.toStdString();
  EXPECT_EQ(ReadWithXlrd(path), XlrdHeader(fields));
  WorkbookFailure failure;
  WorkbookSheet sheet;
  ASSERT_TRUE(ReadWorkbookSheet(Q(path), u"Sheet1", sheet, failure)) << failure.reason.toStdString();
  EXPECT_EQ(sheet.columns, fields);
}

TEST(TemplateWorkbook, WhatDoesNotFitIsRefusedAndNoFileIsLeft) {
  kest::test::TempDir dir;
  QString error;
  const std::string path = dir.File("template.xls");
  EXPECT_FALSE(kest::gui::WriteTemplateWorkbook(Q(path), Names(257, u"f"), error));
  EXPECT_EQ(error, QStringLiteral("字段超过256个，无法写入一个Sheet！"));
  EXPECT_FALSE(kest::gui::WriteTemplateWorkbook(Q(path), {std::u16string(4111, u'x')}, error));
  EXPECT_EQ(error, QStringLiteral("字段名称超过4110个字符！"));
  EXPECT_FALSE(QFile::exists(Q(path)));
  // A folder that does not exist cannot take the file.
  EXPECT_FALSE(kest::gui::WriteTemplateWorkbook(Q(dir.File("no/template.xls")), {u"a"}, error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("写入文件失败！"))) << error.toStdString();
}

}  // namespace
}  // namespace gui_test
