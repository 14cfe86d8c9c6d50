#pragma once
// The rows of a database query as print records, through Qt SQL over ODBC.

#include <json/value.h>

#include <string>

namespace kest::gui {

// Opens the ODBC connection string (no user name or password of its own), runs sql as it stands
// and appends one object per row to rows: a string member per column, named by the column, valued
// by the field's text (VariantToText). 0 with at least one row; otherwise -1 and rows untouched, with
// the failure: "数据库连接失败！", "查询结果集为空！", the driver's description of a failed query, or
// empty for a result without columns.
int ReadDatabaseRows(const std::u16string& connection, const std::u16string& sql, Json::Value& rows,
                     std::u16string& failure);

}  // namespace kest::gui
