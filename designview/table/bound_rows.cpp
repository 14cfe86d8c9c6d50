#include "designview/table/bound_rows.h"

namespace orvane {

bool BoundRows::Bind(std::string_view text, const Json::Value& record, LuaData* context, bool rootObject) {
  context_ = context;
  source_ = RecordCellSource(context);
  return rows_.Bind(text, record, &source_, rootObject);
}

void BoundRows::Release() {
  context_ = nullptr;
  source_ = RecordCellSource(nullptr);
}

}  // namespace orvane
