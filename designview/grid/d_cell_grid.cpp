/*
 * Lays out a grid of equal cells over a bound list and draws its lines, while the derived grids
 * fill the cells. SetData binds the list first; Draw then asks DrawnGroups how many rows or
 * columns to show, walks the cells in order and calls PaintCell, which comes back to CellTexts for
 * the content. ReleaseContext follows the draw, since evaluating formats needs the context. Line
 * and cell limits bound the work of one draw, whatever the row and column counts say.
 */
#include "designview/grid/d_cell_grid.h"

#include <algorithm>

#include "common/text/text_convert.h"
#include "designview/element/source_marker.h"
#include "label/call/print_call.h"
#include "label/element/dot_math.h"
#include "label/grid/grid_canvas.h"
#include "label/grid/grid_rows.h"

namespace orvane {

namespace {

constexpr char kRowNumber[] = "$表格行号$";
constexpr char kRowTotal[] = "$表格总行数$";

}  // namespace

bool DCellGrid::HasDataSource() const { return !dataSource.empty(); }

// The output is overwritten even when the result is false, and is then empty.
bool DCellGrid::GetDataSource(std::u16string& out) const {
  out = dataSource;
  return !out.empty();
}

void DCellGrid::GetBounds(DRect& out) const { out = BoxBounds(x, y, width, height); }

void DCellGrid::SetBounds(const DRect& b) {
  x = b.left;
  y = b.top;
  width = b.Width();
  height = b.Height();
}

// A quarter turn changes nothing here, and Draw does not use the angle either.
void DCellGrid::Rotate90() {}

bool DCellGrid::SetData(std::string_view listText, const Json::Value& record, LuaData* context) {
  return bound.Bind(listText, record, context, addRootObject);
}

// Without a list, or with allCells, the whole grid is drawn; otherwise just enough groups to hold
// the rows. With 7 rows and 3 cells to a group, (7 + 2) / 3 gives 3 groups, the last one partly
// filled. An empty list gives 0, as does data that is not an array.
int64_t DCellGrid::DrawnGroups() const {
  if (rows <= 0 || columns <= 0) return 0;
  const int64_t all = std::min<int64_t>(columnMajor != 0 ? columns : rows, kMaxGridLines);
  const int64_t per = columnMajor != 0 ? rows : columns;
  const Json::Value& data = bound.Data();
  if (allCells || data.isNull()) return all;
  if (!data.isArray()) return 0;
  const int64_t n = data.size();
  return std::min(all, (n + per - 1) / per);
}

void DCellGrid::CellTexts(size_t k, int64_t cells, std::u16string& value, std::u16string& display) {
  value.clear();
  display.clear();
  const Json::Value& data = bound.Data();
  const bool formatted = !format.empty() && formatType >= 1;
  const auto kind = static_cast<uint8_t>(formatType & 0xFF);
  if (data.isNull()) {
    if (!formatted) {
      value = defaultText;
      return;
    }
    // No list bound: the format sees the cell number, the cell count and the default text.
    Json::Value record(Json::objectValue);
    record[kRowNumber] = Json::Value(Json::UInt64(k + 1));
    record[kRowTotal] = Json::Value(Json::Int64(cells));
    if (!member.empty()) {
      std::string key, text;
      // Written after the two counters, so a member with the same name as one of them replaces its
      // value.
      record[WideToUtf8(member, key)] = WideToUtf8(defaultText, text);
    }
    if (codeTexts_)
      bound.Source().EvaluateCodeText(kind, format, record, value, display);
    else
      bound.Source().EvaluateText(kind, format, record, value);
    return;
  }
  // Both texts were cleared at the start, so data of the wrong type leaves the cell empty.
  if (!data.isArray()) return;
  if (!formatted) {
    // Without a member name, cells that have a row show the default text and those past the end of
    // the list stay empty.
    if (!member.empty())
      bound.Rows().MemberText(k, member, value);
    else if (k < data.size())
      value = defaultText;
  } else if (codeTexts_) {
    bound.Rows().EvaluateCodeText(k, kind, format, value, display);
  } else {
    bound.Rows().EvaluateText(k, kind, format, value);
  }
}

void DCellGrid::Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
                     const kest::gfx::Bitmap* marker) {
  if (!IsUsableZoom(zoom)) return;
  const kest::gfx::Rect box{Zoomed(x, zoom), Zoomed(y, zoom), Zoomed(width, zoom), Zoomed(height, zoom)};
  // A grid without rows or columns skips the cells, and with them the divisions below, but still
  // gets its marker and selection frame.
  if (rows > 0 && columns > 0) {
    // One rounded size serves every cell, so they stay equal: 100 pixels over 3 columns gives 33
    // each.
    const int64_t cw = RoundHalfAwayToInt(double(width) * zoom / columns);
    const int64_t ch = RoundHalfAwayToInt(double(height) * zoom / rows);
    const int32_t pw = Zoomed(lineWidth, zoom);
    const bool byColumns = columnMajor != 0;
    const int64_t per = byColumns ? rows : columns;
    const int64_t groups = DrawnGroups();
    GraphicsGridCanvas canvas(graphics, false, GridLineStyle{pw, dashStyle, lineColor});
    const bool ruled = !hideLines && pw >= 1;
    const int64_t X = box.x, Y = box.y;
    // Only the outer top and left edges are drawn here. Each cell adds its own bottom and right
    // edge, so neighbours share a line instead of drawing it twice.
    if (ruled) {
      canvas.Line(X, Y, byColumns ? X + cw * groups : X + box.width, Y);
      canvas.Line(X, Y, X, byColumns ? Y + box.height : Y + ch * groups);
    }
    const int64_t margin = inset > 0 ? Zoomed(inset, zoom) : 0;
    const int64_t across = std::min<int64_t>(per, kMaxGridLines);
    int64_t k = 0;
    bool more = true;
    for (int64_t g = 0; more && g < groups; ++g)
      for (int64_t p = 0; p < across; ++p, ++k) {
        // Clearing the flag ends the outer loop too; the break alone would go on with the next
        // group.
        if (k >= kMaxGridCells || !TakeGridCells(1)) {
          more = false;
          break;
        }
        const int64_t cellX = byColumns ? X + g * cw : X + p * cw, cellY = byColumns ? Y + p * ch : Y + g * ch;
        if (ruled) {
          canvas.Line(cellX, cellY + ch, cellX + cw, cellY + ch);
          canvas.Line(cellX + cw, cellY, cellX + cw, cellY + ch);
        }
        // The line width comes off the top even when lines are hidden, so hiding them does not
        // move the content. A 100 by 50 cell with a line of 2 and a margin of 3 leaves 94 by 48.
        const CellTextBox content{double(cellX + margin), double(cellY + pw), double(cw - 2 * margin), double(ch - pw)};
        PaintCell(canvas, static_cast<size_t>(k), groups * per, content, zoom);
      }
  }
  if (showSourceMarker && !dataSource.empty()) DrawSourceMarker(graphics, marker, box);
  DrawSelectionIfAsked(graphics, box, selected, hot);
}

}  // namespace orvane
