#pragma once
// A data-bound table: a header of column titles and rows of cells, the columns sharing the width by
// their weights; a cell shows a member of its row, a format evaluated on the row, or a fixed text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <json/value.h>

#include "designview/element/d_element.h"
#include "designview/table/bound_rows.h"
#include "label/element/font_block.h"
#include "label/grid/grid_columns.h"

namespace orvane {

class LuaData;
using DGridColumn = KGridColumn;

class DGrid : public DElement {
 public:
  explicit DGrid(DPaper* paper);

  bool HasDataSource() const override;
  bool GetDataSource(std::u16string& out) const override;
  std::u16string GetDefaultName() const override;
  // One row height per shown row and one for the header unless it is hidden.
  void GetBounds(DRect& out) const override;
  // Origin and width; the height follows the rows.
  void SetBounds(const DRect& bounds) override;
  // Only the right-middle and the left-middle handles.
  bool HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) override;
  void DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) override;
  void Rotate90() override;
  void Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
            const kest::gfx::Bitmap* marker) override;
  void DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen, const kest::gfx::SolidBrush& brush,
                   float zoom) override;

  // Replaces the columns with those of the JSON text.
  void LoadColumns(const char* text, size_t length);
  // The rows of one print record (see BoundRows); the context serves formats until ReleaseContext.
  bool SetData(std::string_view rowsText, const Json::Value& record, LuaData* context);
  void ReleaseContext() { bound.Release(); }

  // Data rows drawn: rowCount, or as many as the bound rows when fitted to them.
  int32_t DataRows() const;

  int32_t width = 1000;
  int32_t rowHeight = 500;
  int32_t rowCount = 1;
  int32_t fitRowsToData = 0;
  int32_t strokeWidth = 20;
  int32_t dashStyle = 0;
  int32_t strokeColor = 0;
  int32_t tablePaging = 0;
  int32_t hideHeader = 0;
  int32_t hideLines = 0;
  int32_t addRootObject = 0;
  FontBlock font;
  std::u16string dataSource;
  std::vector<DGridColumn> columns;
  BoundRows bound;

 private:
  std::u16string CellText(int32_t row, int32_t shown, const DGridColumn& column);
};

}  // namespace orvane
