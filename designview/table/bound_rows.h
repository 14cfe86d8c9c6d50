#pragma once
// The rows a data-bound element shows for one print record: the print side's row rules (row number,
// row total, the print record under "$根对象$"), evaluated with the script data of the drawing.

#include <string_view>

#include <json/value.h>

#include "engine/binding/grid_binding.h"
#include "label/grid/grid_rows.h"

namespace orvane {

class LuaData;

class BoundRows {
 public:
  // Replaces the rows by those of the text and keeps the script data until Release: false for an
  // empty text, one that does not parse, or one that is neither null nor an array.
  bool Bind(std::string_view text, const Json::Value& record, LuaData* context, bool rootObject);
  // The script data alone, for a draw of rows bound before (the element's own default rows).
  void SetContext(LuaData* context);
  // The script data is withdrawn after each draw.
  void Release() { SetContext(nullptr); }

  const GridRows& Rows() const { return rows_; }
  const Json::Value& Data() const { return rows_.Data(); }
  LuaData* Context() const { return context_; }
  // Evaluations of records the element makes itself (cells without bound rows).
  GridCellSource& Source() { return source_; }

 private:
  GridRows rows_;
  RecordCellSource source_{nullptr};
  LuaData* context_ = nullptr;
};

}  // namespace orvane
