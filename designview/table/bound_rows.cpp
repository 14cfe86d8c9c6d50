/*
 * Pairs bound rows with the script data their formats are evaluated with.
 */
#include "designview/table/bound_rows.h"

namespace orvane {

bool BoundRows::Bind(std::string_view text, const Json::Value& record, LuaData* context, bool rootObject) {
  // Comes first because source_ is handed to Bind and must already carry this context.
  SetContext(context);
  return rows_.Bind(text, record, &source_, rootObject);
}

void BoundRows::SetContext(LuaData* context) {
  context_ = context;
  source_ = RecordCellSource(context);
}

}  // namespace orvane
