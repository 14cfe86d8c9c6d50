// The print-data dialog with real clicks and keys: the field and data lists of both pages, rows added,
// reset and deleted after the question, the JSON of either page byte for byte (the styled writer
// writes every character beyond ASCII as \u escape), workbooks of xlwt
// imported sheet by sheet, and the template workbook read back by xlrd.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "gui/data/dialog/data_dlg.h"
#include "tests/gui/data/python_workbooks.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/temp_dir.h"

namespace gui_test {
namespace {

using kest::gui::CDataDlg;
using Names = std::vector<std::u16string>;
using Rows = std::vector<std::vector<std::string>>;

// Answers the dialog's two file questions from its strings instead of a file chooser. A test sets
// the string before the click; one left empty gives an empty path, which the dialog takes as
// cancelled.
class ChosenPaths final : public kest::gui::WorkbookPaths {
 public:
  QString OpenWorkbook(QWidget*) override { return QString::fromStdString(workbook); }
  QString SaveTemplate(QWidget*) override { return QString::fromStdString(target); }
  std::string workbook;
  std::string target;
};

QWidget& Page(CDataDlg& dialog, const char* name) { return Child<QWidget>(dialog, name); }
// Both pages own a list named "dataList", so the search starts at the page; a search from the
// dialog could return the other page's list.
QTableWidget& List(CDataDlg& dialog, const char* page, const char* list) {
  return Child<QTableWidget>(Page(dialog, page), list);
}

// Headings go by visual order, the order the user sees, while Cells goes by logical order. The
// field list shows 名称 before 数值, yet its values are in logical column 0 and its names in column 1.
std::vector<std::string> Headings(QTableWidget& list) {
  std::vector<std::string> headings;
  for (int visual = 0; visual < list.columnCount(); ++visual)
    headings.push_back(list.horizontalHeaderItem(list.horizontalHeader()->logicalIndex(visual))->text().toStdString());
  return headings;
}

Rows Cells(QTableWidget& list) {
  Rows rows;
  for (int row = 0; row < list.rowCount(); ++row) {
    auto& cells = rows.emplace_back();
    for (int column = 0; column < list.columnCount(); ++column)
      cells.push_back(list.item(row, column) != nullptr ? list.item(row, column)->text().toStdString() : "<none>");
  }
  return rows;
}

void ClickCell(QTableWidget& list, int row, int column, bool twice = false) {
  // The item's rectangle is in viewport coordinates, so the mouse events must go to the viewport
  // and not to the table around it.
  const QPoint at = list.visualItemRect(list.item(row, column)).center();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
  if (twice) QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
}

// Typed keys for ASCII text, the input method's commit for any other, as a user types it.
void Type(QWidget* editor, const QString& text) {
  // Goes through the text by UTF-16 unit: "甲-1" gives one input method commit and then two key
  // clicks.
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(editor, char(c.unicode()));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(QString(c));
      QApplication::sendEvent(editor, &commit);
    }
  }
}

// A click on the field's row opens its value for editing; the text is typed and Enter ends it.
void TypeValue(CDataDlg& dialog, int field, const QString& text) {
  QTableWidget& fields = List(dialog, "formPage", "fieldList");
  // Logical column 1 holds the field's name, so this clicks the name and expects the editor of the
  // value in column 0 to open.
  ClickCell(fields, field, 1);
  // The open editor takes the keyboard focus, so it is found without knowing its class. A failed
  // ASSERT here leaves only this helper, and the calling test runs on.
  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  ASSERT_NE(editor, fields.viewport()) << "no editor opened";
  Type(editor, text);
  // Return commits the text to the item and closes the editor, so that a following click on a
  // button finds the value in the list.
  QTest::keyClick(editor, Qt::Key_Return);
}

// Ends the dialog the way a user accepts it; the tests read Result() after this.
void Ok(CDataDlg& dialog) {
  Click(dialog, "ok");
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

class DataDialog : public testing::Test {
 protected:
  // Imported dates are written in the default locale, so it is fixed to Chinese to get 2024/1/5 on
  // every machine. The destructor sets the C locale for the tests that follow in the same process,
  // not whichever was in force before.
  DataDialog() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
  ~DataDialog() override { QLocale::setDefault(QLocale::c()); }

  // The dialogs see changes made to these two after their construction, so a test can switch the
  // answer or the path between clicks. Being fixture members, they outlive the dialogs declared in
  // the test bodies.
  RecordedMessages messages;
  ChosenPaths paths;
  kest::test::TempDir dir;
};

TEST_F(DataDialog, DuplicateNamesGiveOneFieldAndOneColumn) {
  CDataDlg dialog({u"批号", u"数量", u"批号", u"日期"}, messages, paths);
  ShowAndWait(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("打印数据设置"));
  auto& tabs = Child<QTabWidget>(dialog, "pages");
  EXPECT_EQ(tabs.tabText(0), QStringLiteral("手动录入"));
  EXPECT_EQ(tabs.tabText(1), QStringLiteral("文件导入"));
  QTableWidget& fields = List(dialog, "formPage", "fieldList");
  EXPECT_EQ(Headings(fields), (std::vector<std::string>{"名称", "数值"}));
  // Four names with 批号 twice give three rows in the order of first appearance; the empty text in
  // front is the value.
  EXPECT_EQ(Cells(fields), (Rows{{"", "批号"}, {"", "数量"}, {"", "日期"}}));
  const std::vector<std::string> columns = {"#", "批号", "数量", "日期"};
  EXPECT_EQ(Headings(List(dialog, "formPage", "dataList")), columns);
  EXPECT_EQ(Headings(List(dialog, "filePage", "dataList")), columns);
  // Index 1 is the first field's column, after "#"; the two pages use different widths for it.
  EXPECT_EQ(List(dialog, "formPage", "dataList").columnWidth(1), 80);
  EXPECT_EQ(List(dialog, "filePage", "dataList").columnWidth(1), 60);
  TypeValue(dialog, 0, QStringLiteral("批号一"));
  SaveScreenshot(dialog, "data_dialog_manual");
}

TEST_F(DataDialog, TypedRowsAreAddedAndBuiltIntoStyledJson) {
  // The quote in the third name checks that keys are escaped in the JSON, not just values.
  CDataDlg dialog({u"批号", u"数量", u"a\"b"}, messages, paths);
  ShowAndWait(dialog);
  TypeValue(dialog, 0, QStringLiteral("甲-1"));
  TypeValue(dialog, 1, QStringLiteral("12"));
  Click(Page(dialog, "formPage"), "add");
  // The values were moved into the row and cleared; a field left empty gives an empty text.
  EXPECT_EQ(Cells(List(dialog, "formPage", "fieldList")), (Rows{{"", "批号"}, {"", "数量"}, {"", "a\"b"}}));
  // Typed in the reverse of the field order, to show that a value goes to the column of its field
  // and not to the next free one.
  TypeValue(dialog, 2, QStringLiteral("x\\y"));
  TypeValue(dialog, 0, QStringLiteral("乙"));
  Click(Page(dialog, "formPage"), "add");
  EXPECT_EQ(Cells(List(dialog, "formPage", "dataList")), (Rows{{"1", "甲-1", "12", ""}, {"2", "乙", "", "x\\y"}}));
  // Reset clears what was typed and adds nothing.
  TypeValue(dialog, 1, QStringLiteral("99"));
  Click(Page(dialog, "formPage"), "reset");
  // Logical column 0 of row 1 is the value of 数量, where 99 was typed.
  EXPECT_EQ(List(dialog, "formPage", "fieldList").item(1, 0)->text(), QString());
  EXPECT_EQ(List(dialog, "formPage", "dataList").rowCount(), 2);
  Ok(dialog);
  // Keys come out sorted by character code and not in field order: a (61), then 批 (6279), then 数
  // (6570). The row number shown under "#" is left out when there are fields, and an empty value
  // is written as "" instead of being dropped.
  EXPECT_EQ(dialog.Result(),
            "[\n"
            "   {\n"
            "      \"a\\\"b\" : \"\",\n"
            "      \"\\u6279\\u53f7\" : \"\\u7532-1\",\n"
            "      \"\\u6570\\u91cf\" : \"12\"\n"
            "   },\n"
            "   {\n"
            "      \"a\\\"b\" : \"x\\\\y\",\n"
            "      \"\\u6279\\u53f7\" : \"\\u4e59\",\n"
            "      \"\\u6570\\u91cf\" : \"\"\n"
            "   }\n"
            "]\n");
}

// With no field to carry a value, the row number becomes the record's only member, written as a
// number and not as a text.
TEST_F(DataDialog, WithoutFieldsRowsAreNumberedAndAnEmptyListIsAnEmptyArray) {
  CDataDlg numbered({}, messages, paths);
  ShowAndWait(numbered);
  EXPECT_EQ(List(numbered, "formPage", "fieldList").rowCount(), 0);
  Click(Page(numbered, "formPage"), "add");
  Click(Page(numbered, "formPage"), "add");
  Ok(numbered);
  EXPECT_EQ(numbered.Result(),
            "[\n"
            "   {\n"
            "      \"#\" : 1\n"
            "   },\n"
            "   {\n"
            "      \"#\" : 2\n"
            "   }\n"
            "]\n");

  // A field with no row added is the other empty case: the array has no records and still ends in
  // a line break.
  CDataDlg empty({u"批号"}, messages, paths);
  ShowAndWait(empty);
  Ok(empty);
  EXPECT_EQ(empty.Result(), "[]\n");
}

TEST_F(DataDialog, DoubleClickDeletesARowAfterTheQuestion) {
  CDataDlg dialog({u"批号"}, messages, paths);
  ShowAndWait(dialog);
  for (int i = 0; i < 3; ++i) Click(Page(dialog, "formPage"), "add");
  QTableWidget& rows = List(dialog, "formPage", "dataList");
  // The first double click is answered with no and must keep all three rows; the second, on the
  // same row, is answered with yes.
  messages.answer = false;
  ClickCell(rows, 1, 1, true);
  EXPECT_EQ(rows.rowCount(), 3);
  messages.answer = true;
  ClickCell(rows, 1, 1, true);
  const std::string caption = QApplication::applicationDisplayName().toStdString();
  // Row index 1 is shown to the user as row 2. Both questions are recorded, the refused one too,
  // each after the application's display name as caption.
  EXPECT_EQ(messages.asked,
            (std::vector<std::string>{caption + ": 您确定删除行[2]吗", caption + ": 您确定删除行[2]吗"}));
  // The other rows keep their numbers; the next row is numbered by the count.
  Click(Page(dialog, "formPage"), "add");
  // After row 2 is deleted, rows 1 and 3 remain; the count is then 2, so the new row gets 2 + 1 =
  // 3 and the number 3 appears twice.
  EXPECT_EQ(Cells(rows), (Rows{{"1", ""}, {"3", ""}, {"3", ""}}));
}

// Body of a script for MakeWorkbook, which supplies the imports and `path`. The first sheet has a
// heading that is no field (备注), 批号 twice, a real date cell and a second record with gaps; the
// second sheet names other fields; the third is empty.
constexpr char kStock[] = R"(
book = xlwt.Workbook(encoding='utf-8')
stock = book.add_sheet('库存')
for column, heading in enumerate(['备注', '批号', '数量', '日期', '批号']):
    stock.write(0, column, heading)
stock.write(1, 0, 'ignored'); stock.write(1, 1, '甲-1'); stock.write(1, 2, 12)
stock.write(1, 3, datetime.date(2024, 1, 5), xlwt.easyxf(num_format_str='yyyy-mm-dd'))
stock.write(1, 4, 'second column of the name')
stock.write(2, 1, '乙'); stock.write(2, 2, 3.25)
other = book.add_sheet('其他')
other.write(0, 0, '别的'); other.write(1, 0, 'x')
book.add_sheet('空')
book.save(path)
)";

TEST_F(DataDialog, SheetsOfAnImportedWorkbookFillTheFieldsTheyName) {
  paths.workbook = dir.File("stock.xls");
  // MakeWorkbook returns an error text, so comparing it with "" makes a failure print what Python
  // reported.
  ASSERT_EQ(MakeWorkbook(paths.workbook, kStock), "");
  // 单位 has no column in the workbook, so its cells must come out empty.
  CDataDlg dialog({u"批号", u"数量", u"日期", u"单位"}, messages, paths);
  ShowAndWait(dialog);
  Child<QTabWidget>(dialog, "pages").setCurrentIndex(1);
  QWidget& page = Page(dialog, "filePage");
  Click(page, "importExcel");
  Click(page, "importExcel");  // a second import lists the sheets again
  QTableWidget& sheets = List(dialog, "filePage", "sheetList");
  EXPECT_EQ(Headings(sheets), std::vector<std::string>{"Sheet名称"});
  // Importing adds to the sheet list instead of replacing it: three sheets twice give six rows,
  // even for the same file.
  EXPECT_EQ(Cells(sheets), (Rows{{"库存"}, {"其他"}, {"空"}, {"库存"}, {"其他"}, {"空"}}));
  QTableWidget& rows = List(dialog, "filePage", "dataList");
  ClickCell(sheets, 0, 0);
  // Columns are matched by heading, not by position. Of the two 批号 columns the first one counts,
  // so "second column of the name" does not appear; 12 is written without decimals, and cells
  // missing in the second record become empty texts.
  const Rows imported = {{"1", "甲-1", "12", "2024/1/5", ""}, {"2", "乙", "3.25", "", ""}};
  EXPECT_EQ(Cells(rows), imported);
  // Sheets that name no field, or have no rows, leave the list as it is.
  ClickCell(sheets, 1, 0);
  ClickCell(sheets, 2, 0);
  EXPECT_EQ(Cells(rows), imported);
  EXPECT_TRUE(messages.shown.empty());
  SaveScreenshot(dialog, "data_dialog_file");
  Ok(dialog);
  // 单位 is the last field but the first key, since 5355 sorts before 6279, 6570 and 65e5.
  EXPECT_EQ(dialog.Result(),
            "[\n"
            "   {\n"
            "      \"\\u5355\\u4f4d\" : \"\",\n"
            "      \"\\u6279\\u53f7\" : \"\\u7532-1\",\n"
            "      \"\\u6570\\u91cf\" : \"12\",\n"
            "      \"\\u65e5\\u671f\" : \"2024/1/5\"\n"
            "   },\n"
            "   {\n"
            "      \"\\u5355\\u4f4d\" : \"\",\n"
            "      \"\\u6279\\u53f7\" : \"\\u4e59\",\n"
            "      \"\\u6570\\u91cf\" : \"3.25\",\n"
            "      \"\\u65e5\\u671f\" : \"\"\n"
            "   }\n"
            "]\n");
}

TEST_F(DataDialog, EachSheetReadsFromItsOwnWorkbookAndFailuresLeaveTheListsAsTheyWere) {
  paths.workbook = dir.File("stock.xls");
  ASSERT_EQ(MakeWorkbook(paths.workbook, kStock), "");
  CDataDlg dialog({u"别的", u"批号"}, messages, paths);
  ShowAndWait(dialog);
  Child<QTabWidget>(dialog, "pages").setCurrentIndex(1);
  QWidget& page = Page(dialog, "filePage");
  Click(page, "importExcel");
  // 600 letters make a file that exists and can be read but is no workbook, so the import fails on
  // its content and not on the path.
  paths.workbook = dir.Write("other.xls", std::string(600, 'x'));
  Click(page, "importExcel");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "连接失败！FFFFFFF6\n文件不是Excel 97-2003工作簿！");
  QTableWidget& sheets = List(dialog, "filePage", "sheetList");
  // The failed import added no sheet and removed none of the three from the first file.
  EXPECT_EQ(sheets.rowCount(), 3);
  // The first workbook's sheets still read from it after another was chosen.
  ClickCell(sheets, 1, 0);
  // The sheet 其他 has the heading 别的 with one record "x"; 批号 is not in it and stays empty.
  EXPECT_EQ(Cells(List(dialog, "filePage", "dataList")), (Rows{{"1", "x", ""}}));
  // A workbook gone since its import is reported, the rows stay.
  ASSERT_TRUE(QFile::remove(QString::fromStdString(dir.File("stock.xls"))));
  // The sheet 库存 would fill two rows under 批号, so a list still holding the one row "x" shows that
  // nothing was loaded. The sheet is read from disk at the click, not kept from the import.
  ClickCell(sheets, 0, 0);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[1], "数据库连接失败！\n文件不存在或无法读取！");
  EXPECT_EQ(Cells(List(dialog, "filePage", "dataList")), (Rows{{"1", "x", ""}}));
}

// 批号 is given twice and must appear once in the header. The angle brackets of the last name check
// that special characters reach the cell unchanged.
TEST_F(DataDialog, TheTemplateNamesTheFieldsInItsHeaderRow) {
  CDataDlg dialog({u"批号", u"数量", u"批号", u"<日期>"}, messages, paths);
  ShowAndWait(dialog);
  Child<QTabWidget>(dialog, "pages").setCurrentIndex(1);
  QWidget& page = Page(dialog, "filePage");
  Click(page, "makeTemplate");  // cancelled: no path
  // The older file is plain text that xlrd could not open, so a successful read afterwards proves
  // that it was replaced.
  paths.target = dir.Write("template.xls", "an older file");
  Click(page, "makeTemplate");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ReadWithXlrd(paths.target), "Sheet1: [[('TEXT', '批号'), ('TEXT', '数量'), ('TEXT', '<日期>')]]\n");
  {
    // A file that cannot be deleted is not overwritten.
    ReadOnlyFolder locked(dir.path());
    Click(page, "makeTemplate");
  }
  EXPECT_EQ(messages.shown, std::vector<std::string>{"覆盖文件失败！"});
  // The failed attempt must leave the earlier template whole, neither emptied nor half written.
  EXPECT_EQ(ReadWithXlrd(paths.target), "Sheet1: [[('TEXT', '批号'), ('TEXT', '数量'), ('TEXT', '<日期>')]]\n");

  CDataDlg staticLabel({}, messages, paths);
  ShowAndWait(staticLabel);
  Child<QTabWidget>(staticLabel, "pages").setCurrentIndex(1);
  Click(Page(staticLabel, "filePage"), "makeTemplate");
  // The list still holds the message of the failed overwrite, so only the last one is compared.
  // The path is set at this point, which makes the missing fields the reason for the refusal.
  EXPECT_EQ(messages.shown.back(), "此标签为静态标签，无需使用模板！");
}

}  // namespace
}  // namespace gui_test
