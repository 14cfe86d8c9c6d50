/*
 * Lays out and draws a table whose height is never stored but follows from the row height, the row
 * count and the header. SetData binds the rows of a print record; Draw then asks DataRows how many
 * rows to show and CellText for the text of each body cell. Releasing the context afterwards
 * withdraws the script data, while the rows stay bound. With no rows bound, the cells fall back to
 * the fixed values of their columns.
 */
#include "designview/table/d_grid.h"

#include <algorithm>
#include <iterator>

#include "common/text/text_convert.h"
#include "designview/element/d_kinds.h"
#include "designview/element/default_font.h"
#include "designview/element/source_marker.h"
#include "designview/table/cell_face.h"
#include "label/call/print_call.h"
#include "label/element/dot_math.h"
#include "label/grid/cell_text_layout.h"
#include "label/grid/grid_canvas.h"
#include "label/grid/grid_rows.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr int kSideHandles[] = {handle_code::kRight, handle_code::kLeft};
constexpr int32_t kBlack = 0;
constexpr char kRowNumber[] = "$表格行号$";
constexpr char kRowTotal[] = "$表格总行数$";

}  // namespace

DGrid::DGrid(DPaper* paper) : DElement(d_kind::kGrid, paper), font(NinePointFont(u"宋体")) {}

bool DGrid::HasDataSource() const { return !dataSource.empty(); }

bool DGrid::GetDataSource(std::u16string& out) const {
  out = dataSource;
  return !out.empty();
}

std::u16string DGrid::GetDefaultName() const { return u"动态表格"; }

void DGrid::GetBounds(DRect& out) const {
  // The count comes from rowCount and not from the bound data: three rows of 500 with a header
  // give a height of 2000. The product is taken in 64 bits and saturated.
  const int64_t lines = int64_t{rowCount} + (hideHeader != 0 ? 0 : 1);
  out = BoxBounds(x, y, width, SaturateInt32(int64_t{rowHeight} * lines));
}

void DGrid::SetBounds(const DRect& b) {
  x = b.left;
  y = b.top;
  width = b.Width();
}

bool DGrid::HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) {
  DRect b;
  GetBounds(b);
  const int code = FindHandle(p, b, zoom, kSideHandles, static_cast<int>(std::size(kSideHandles)));
  return code >= 0 && ReportHit(out, code, 0, 0, b, prepare);
}

void DGrid::DragHandle(const HandleHit& hit, const DragMove& move, bool) {
  // Each call starts from the bounds stored in the hit and applies the total movement, so repeated
  // calls during a drag don't add up. The moved edge stops one unit short of the other: dragging
  // the right edge of 0 to 1000 by -1500 leaves it at 1.
  DRect r = hit.bounds;
  if (hit.code == handle_code::kRight)
    r.right = std::max(AddDots(r.right, move.totalX), AddDots(r.left, 1));
  else if (hit.code == handle_code::kLeft)
    r.left = std::min(AddDots(r.left, move.totalX), AddDots(r.right, -1));
  SetBounds(r);
}

void DGrid::Rotate90() {}

void DGrid::DrawHandles(kest::gfx::Graphics& graphics, const kest::gfx::Pen& pen, const kest::gfx::SolidBrush& brush,
                        float zoom) {
  DrawHandlePoints(graphics, pen, brush, zoom, kSideHandles, static_cast<int>(std::size(kSideHandles)));
}

void DGrid::LoadColumns(const char* text, size_t length) { columns = ParseGridColumns(text, length); }

bool DGrid::SetData(std::string_view rowsText, const Json::Value& record, LuaData* context) {
  return bound.Bind(rowsText, record, context, addRootObject != 0);
}

int32_t DGrid::DataRows() const {
  // With rowCount 5 and three bound records this gives 3 when fitted and 5 when not. Null data
  // keeps rowCount, and fitted data that is neither null nor an array gives 0. The clamp also
  // turns a negative rowCount into 0.
  int64_t shown = rowCount;
  const Json::Value& data = bound.Data();
  if (fitRowsToData != 0 && !data.isNull())
    shown = data.isArray() ? std::min<int64_t>(rowCount, data.size()) : 0;
  return static_cast<int32_t>(std::clamp<int64_t>(shown, 0, kMaxGridLines));
}

// Picks the text of one body cell. A format wins over the data source, and the data source over
// the fixed value; row counts from 0, and shown is the row total that a format sees when no rows
// are bound.
std::u16string DGrid::CellText(int32_t row, int32_t shown, const DGridColumn& column) {
  std::u16string text;
  const Json::Value& data = bound.Data();
  // The whole formatType must be above 0, but just its low byte reaches the evaluator as the kind.
  const bool formatted = !column.format.empty() && column.formatType > 0;
  const uint8_t kind = static_cast<uint8_t>(column.formatType & 0xFF);
  if (data.isNull()) {
    if (!formatted) return column.value;
    // No rows bound: the format sees the row number, the row count and the column's value.
    Json::Value record(Json::objectValue);
    // Row numbers shown to formats start at 1, so row 0 becomes 1.
    record[kRowNumber] = Json::Value(Json::UInt(row + 1));
    record[kRowTotal] = Json::Value(Json::UInt(shown));
    if (!column.dataSource.empty()) {
      std::string key, value;
      record[WideToUtf8(column.dataSource, key)] = WideToUtf8(column.value, value);
    }
    bound.Source().EvaluateText(kind, column.format, record, text);
    return text;
  }
  if (!data.isArray()) return text;
  const size_t k = static_cast<size_t>(row);
  // The fixed value appears just on rows that have a record: with two records and five unfitted
  // rows, the last three stay blank.
  if (formatted)
    bound.Rows().EvaluateText(k, kind, column.format, text);
  else if (!column.dataSource.empty())
    bound.Rows().MemberText(k, column.dataSource, text);
  else if (k < data.size())
    text = column.value;
  return text;
}

void DGrid::Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
                 const kest::gfx::Bitmap* marker) {
  if (!IsUsableZoom(zoom)) return;
  const int32_t shown = DataRows();
  const int64_t lines = int64_t{shown} + (hideHeader != 0 ? 0 : 1);
  // The height is scaled from all lines together and rounded once, not summed from rounded rows.
  const kest::gfx::Rect box{Zoomed(x, zoom), Zoomed(y, zoom), Zoomed(width, zoom),
                            RoundHalfAwayToInt(double(lines) * rowHeight * zoom)};
  const int32_t pw = Zoomed(strokeWidth, zoom);
  if (!columns.empty()) {
    GraphicsGridCanvas canvas(graphics, false, GridLineStyle{pw, dashStyle, strokeColor});
    const bool ruled = hideLines == 0;
    // Draws the top and left edges alone. Each cell adds its own bottom and right edge below, so a
    // line shared by two cells isn't drawn twice.
    if (ruled) {
      canvas.Line(box.x, box.y, int64_t{box.x} + box.width, box.y);
      canvas.Line(box.x, box.y, box.x, int64_t{box.y} + box.height);
    }
    int64_t totalWeight = 0;
    for (const DGridColumn& c : columns) totalWeight += c.weight;
    // The column widths divide by this sum, so without a positive weight no cell is laid out.
    if (totalWeight > 0) {
      const CellTextFace face = CellFaceAt(font, static_cast<float>(font.height) * zoom);
      const int64_t rh = Zoomed(rowHeight, zoom);
      const auto drawRow = [&](int64_t cy, int32_t row, bool header) {
        int64_t cx = box.x;
        for (const DGridColumn& column : columns) {
          // Each column is rounded by itself: at a zoomed width of 600, weights 1 and 2 give 200
          // and 400.
          const int64_t cw = RoundHalfAwayToInt(double(width) * zoom * column.weight / double(totalWeight));
          if (ruled) {
            canvas.Line(cx, cy + rh, cx + cw, cy + rh);
            canvas.Line(cx + cw, cy, cx + cw, cy + rh);
          }
          const std::u16string text = header ? column.name : CellText(row, shown, column);
          kest::gfx::Path outline;
          // Titles pass 0 and 1 in place of the column's multiline and align settings. The box
          // starts one line width below the row's top and is that much shorter, which keeps the
          // text off the rule above.
          if (!text.empty() &&
              LayOutCellText(face, text, header ? 0 : column.multiline, header ? 1 : column.align,
                             CellTextBox{double(cx), double(cy + pw), double(cw), double(rh - pw)}, false, outline))
            canvas.Fill(outline, kBlack);
          cx += cw;
        }
      };
      int64_t cy = box.y;
      if (hideHeader == 0) {
        // The row index is a placeholder, as a header row takes the column names and never calls
        // CellText.
        drawRow(cy, 0, true);
        cy += rh;
      }
      // As many cells as the print side's grids visit at most.
      const int64_t rowsDrawn = std::min<int64_t>(shown, kMaxGridCells / static_cast<int64_t>(columns.size()));
      // TakeGridCells is asked for one row's cells before that row is drawn, and a refusal ends
      // the table there. The test on r comes first, so no cells are requested beyond rowsDrawn.
      for (int32_t r = 0; r < rowsDrawn && TakeGridCells(columns.size()); ++r, cy += rh) drawRow(cy, r, false);
    }
  }
  // Marker and selection come last to lie on top of the cells, and they are drawn even when the
  // grid has no columns.
  if (showSourceMarker && !dataSource.empty()) DrawSourceMarker(graphics, marker, box);
  DrawSelectionIfAsked(graphics, box, selected, hot);
}

}  // namespace orvane
