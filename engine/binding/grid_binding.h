#pragma once
// Binding one print record into the row-showing elements: the rows come from the record member the
// element names, and the cells evaluate their formats with the record's data store.

#include <json/value.h>

#include <string>

#include "label/grid/grid_cell_source.h"

namespace orvane {

class LuaData;

// The cell evaluations of one record's grids, over the record's data store.
class RecordCellSource : public GridCellSource {
 public:
  explicit RecordCellSource(LuaData* store) : store_(store) {}
  bool EvaluateText(uint8_t kind, const std::u16string& format, const Json::Value& row,
                    std::u16string& out) override;
  bool EvaluateCodeText(uint8_t kind, const std::u16string& format, const Json::Value& row,
                        std::u16string& value, std::u16string& display) override;
  bool MemberText(const Json::Value& row, const std::u16string& key, std::u16string& out) override;

 private:
  LuaData* store_;
};

// The JSON text of the member named `dataSource` when it is null or an array; false otherwise
// (no name, no such member, another type).
bool GridRowsText(const Json::Value& record, const std::u16string& dataSource, std::string& out);

}  // namespace orvane
