// Print data from the rows of a database query, through Qt SQL over ODBC to a SQLite database.

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <string>
#include <vector>

#include "common/text/text_convert.h"
#include "tests/gui/preview_fixture.h"
#include "ui/controls/ui_image.h"
#include "ui/controls/ui_label.h"

namespace gui_test {
namespace {

class PreviewDatabase : public PreviewTest {
 protected:
  PreviewDatabase() {
    // The database is a file in the test's own folder. SQLite creates it when it is first opened,
    // so no earlier step is needed.
    connection = u"Driver=SQLite3;Database=" + Utf8ToWide(dir.File("rows.db"));
    // The rows cover Chinese text, a negative number, fractions that binary floating point holds
    // exactly, and a NULL. The second table has no rows and serves the empty result.
    Run({"CREATE TABLE goods (name TEXT, qty INTEGER, price REAL, made DATE, note TEXT)",
         "INSERT INTO goods VALUES ('苹果 Apple', 3, 2.5, '2026-12-01', NULL)",
         "INSERT INTO goods VALUES ('梨', -12, 0.125, '2027-01-31', 'x')",
         "CREATE TABLE empty (a TEXT)"});
    Open();
    LogIn();
    // Print data is refused while no label is loaded, so the template has to be in place before a
    // test runs its query.
    LoadTemplate(NameAndCodeLabel());
  }
  // The statements run through the same driver.
  void Run(const std::vector<std::string>& statements) {
    {
      // The connection has its own name and so leaves the default connection of Qt alone.
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("setup"));
      db.setDatabaseName(QString::fromStdU16String(connection));
      ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
      QSqlQuery query(db);
      for (const std::string& s : statements)
        ASSERT_TRUE(query.exec(QString::fromStdString(s))) << s << ": " << query.lastError().text().toStdString();
    }
    // The inner block has ended the database and query objects by now. Qt needs that: removing a
    // connection still in use gives a warning and breaks the queries on it.
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
  }
  int Load(const std::u16string& sql) { return kernel->LoadPrintDataFromDatabase(connection.c_str(), sql.c_str(), 0); }

  std::u16string connection;
};

TEST_F(PreviewDatabase, EveryRowBecomesAPageOfTexts) {
  // Ordering by rowid gives the order of insertion, which the page indexes below rely on.
  ASSERT_EQ(Load(u"SELECT name, qty, price, made, note FROM goods ORDER BY rowid"), 0);
  EXPECT_EQ(kernel->GetStatusText(), u"打印数据加载成功！");
  EXPECT_EQ(kernel->Panel().total->Text(), u"总计：2 张标签");
  EXPECT_TRUE(kernel->Panel().printButton->enabled);
  const std::vector<Json::Value> pages = Pages();
  ASSERT_EQ(pages.size(), 2u);
  for (const Json::Value& page : pages)
    for (const char* column : {"name", "qty", "price", "made", "note"}) {
      // A NULL column must still be a member of the page, with an empty text, so that its element
      // does not look unbound.
      ASSERT_TRUE(page.isMember(column)) << column;
      EXPECT_TRUE(page[column].isString()) << column;
    }
  EXPECT_EQ(pages[0]["name"].asString(), "苹果 Apple");
  EXPECT_EQ(pages[0]["qty"].asString(), "3");
  EXPECT_EQ(pages[1]["qty"].asString(), "-12");
  // The number is padded to ten characters with six decimals: 2.5 gives eight characters and two
  // leading spaces.
  EXPECT_EQ(pages[0]["price"].asString(), "  2.500000");
  EXPECT_EQ(pages[0]["note"].asString(), "");
  EXPECT_EQ(pages[1]["note"].asString(), "x");
  // Only the year is looked for, so the test does not depend on how the date is laid out.
  EXPECT_NE(pages[0]["made"].asString().find("2026"), std::string::npos) << pages[0]["made"].asString();
  // Rows are not numbered and leave the last JSON data alone.
  EXPECT_FALSE(pages[0].isMember("$页码$"));
  EXPECT_TRUE(kernel->LastPrintData().empty());
}

TEST_F(PreviewDatabase, FailuresAreShownAndLeaveThePagesAsTheyWere) {
  // One page is loaded first, so that a failure which cleared the pages would be noticed at the
  // end.
  ASSERT_EQ(SetData(R"([{"name":"kept"}])"), 0);
  struct Case {
    std::u16string connection, sql;
    std::u16string status;
  } cases[] = {
      {connection, u"SELECT a FROM empty", u"打印数据加载失败：查询结果集为空！"},
      {u"Driver=No Such Driver;Database=x", u"SELECT 1", u"打印数据加载失败：数据库连接失败！"},
      {u"", u"SELECT 1", u"数据库连接字符串不能为空！"},
      {connection, u"", u"SQL语句不能为空！"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kernel->LoadPrintDataFromDatabase(c.connection.c_str(), c.sql.c_str(), 0), -1);
    EXPECT_EQ(kernel->GetStatusText(), c.status);
  }
  EXPECT_EQ(Load(u"SELECT nothing FROM nowhere"), -1);
  const std::u16string status = kernel->GetStatusText();
  // The text after the prefix comes from the failed query and is not fixed here. The test asks for
  // the prefix at position 0 and for something after it.
  EXPECT_EQ(status.rfind(u"打印数据加载失败：", 0), 0u);
  EXPECT_GT(status.size(), std::u16string(u"打印数据加载失败：").size());
  ASSERT_EQ(Pages().size(), 1u);
  EXPECT_EQ(Pages()[0]["name"].asString(), "kept");
}

}  // namespace
}  // namespace gui_test
