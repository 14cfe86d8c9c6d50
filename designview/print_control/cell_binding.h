#pragma once
// One record of a page bound into the elements of its cell and drawn: texts, symbols and pictures
// take their members, formats are evaluated on the record, tables and grids take their rows; an
// element whose data does not do is left out of the cell. Elements keep what they were given.

#include <json/value.h>

#include <map>
#include <memory>

#include "designview/print_control/ui_base_print.h"

namespace kest::gfx {
class Bitmap;
class Graphics;
}  // namespace kest::gfx

namespace orvane {

class DElement;
class LuaDataMap;

struct CellRecord {
  const Json::Value& page;  // the page's data
  int pageIndex;
  int record;           // the record's index within the page
  LuaDataMap& script;   // this record's script data
  bool printDefaultValues;  // an element's default stands in for a missing member
  std::map<DataImageKey, std::unique_ptr<kest::gfx::Bitmap>>& images;  // pictures decoded from print data
};

// Binds the element to the record by its kind's rules and draws it at zoom, unless its data leaves it
// out.
void DrawBoundElement(DElement& element, kest::gfx::Graphics& graphics, float zoom, CellRecord& cell);

}  // namespace orvane
