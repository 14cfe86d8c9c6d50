/*
 * Runs one query over a private ODBC connection and turns its result into JSON objects.
 * ReadDatabaseRows owns the connection's life, while ReadRows executes the query and collects the
 * rows, so the query object is gone before the connection is closed and removed.
 */
#include "gui/preview/database_rows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QUuid>

#include <vector>

#include "common/text/text_convert.h"
#include "gui/data/value/value_text.h"

namespace kest::gui {
namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

int ReadRows(QSqlDatabase& database, const std::u16string& sql, Json::Value& rows, std::u16string& failure) {
  QSqlQuery query(database);
  query.setForwardOnly(true);
  if (!query.exec(QString::fromStdU16String(sql))) {
    failure = query.lastError().text().toStdU16String();
    return -1;
  }
  // Steps onto the first row, which also tells an empty result from a filled one. The loop below
  // must therefore read before it advances, or this row would be lost.
  if (!query.next()) {
    failure = u"查询结果集为空！";
    return -1;
  }
  const QSqlRecord fields = query.record();
  if (fields.isEmpty()) return -1;
  std::vector<std::string> names;
  for (int i = 0; i < fields.count(); ++i) names.push_back(Utf8(fields.fieldName(i)));
  Json::Value read(Json::arrayValue);
  do {
    Json::Value row(Json::objectValue);
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      std::u16string text;
      VariantToText(query.value(i), text);
      std::string utf8;
      // Columns are keyed by name, so of two columns with the same name the later value stays.
      row[names[static_cast<size_t>(i)]] = WideToUtf8(text, utf8);
    }
    read.append(std::move(row));
  } while (query.next());
  // next() returns false at the end of the rows and also on a fetch error; only the error state
  // tells a complete result from a broken one.
  if (query.lastError().isValid()) {
    failure = query.lastError().text().toStdU16String();
    return -1;
  }
  // Rows are handed over only after the whole result was read, so a failure halfway adds nothing
  // to the caller's array.
  for (Json::Value& row : read) rows.append(std::move(row));
  return 0;
}

}  // namespace

int ReadDatabaseRows(const std::u16string& connection, const std::u16string& sql, Json::Value& rows,
                     std::u16string& failure) {
  failure.clear();
  // A fresh name per call keeps this connection apart from others registered in the process.
  const QString name = QUuid::createUuid().toString();
  int code = -1;
  {
    // The inner block ends the life of this handle before removeDatabase, since Qt requires that
    // no handle to the connection is left by then.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    database.setDatabaseName(QString::fromStdU16String(connection));
    if (!database.open(QString(), QString())) {
      failure = u"数据库连接失败！";
    } else {
      code = ReadRows(database, sql, rows, failure);
      database.close();
    }
  }
  QSqlDatabase::removeDatabase(name);
  return code;
}

}  // namespace kest::gui
