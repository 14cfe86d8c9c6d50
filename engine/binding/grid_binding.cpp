/*
 * Serves grids while they print: the rows are taken as JSON text from the record, and each cell
 * evaluation is passed on with the one store the source was built with.
 */
#include "engine/binding/grid_binding.h"

#include "engine/datasource/text_evaluation.h"
#include "engine/record/json_record.h"

namespace orvane {

bool RecordCellSource::EvaluateText(uint8_t kind, const std::u16string& format, const Json::Value& row,
                                    std::u16string& out) {
  // The qualified name reaches the free function; unqualified, the lookup would stop at this
  // method.
  return orvane::EvaluateText(store_, true, kind, format, row, out);
}

bool RecordCellSource::EvaluateCodeText(uint8_t kind, const std::u16string& format, const Json::Value& row,
                                        std::u16string& value, std::u16string& display) {
  return orvane::EvaluateCodeText(store_, true, true, kind, format, row, value, display);
}

bool RecordCellSource::MemberText(const Json::Value& row, const std::u16string& key, std::u16string& out) {
  return JsonGetWideTextW(row, key, out);
}

bool GridRowsText(const Json::Value& record, const std::u16string& dataSource, std::string& out) {
  // Cleared first, so an element that names no member does not keep earlier rows.
  out.clear();
  return !dataSource.empty() && JsonGetArrayTextW(record, dataSource, out);
}

}  // namespace orvane
