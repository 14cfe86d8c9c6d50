/*
 * Keeps a table as two arrays of sizes, rows and columns, from which its bounds, hit tests and
 * lines are derived. PrepareLayout copies them into a snapshot shared by the whole process; a
 * constrained drag of an outer handle scales from that copy, so it must run on this table before
 * the drag. A free drag and a divider drag instead add the latest step to the current sizes.
 * Points and moves are turned by -angle first, so the rest works along the table's own axes.
 */
#include "designview/table/d_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "designview/element/d_kinds.h"
#include "designview/element/d_paper.h"
#include "designview/element/rotated_frame.h"
#include "designview/shape/outline_pen.h"
#include "designview/table/table_layout_snapshot.h"
#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/pen.h"

namespace orvane {

namespace {

int32_t Sum(const std::vector<int32_t>& values) {
  return SaturateInt32(std::accumulate(values.begin(), values.end(), int64_t{0}));
}

int32_t NotNegative(int64_t v) { return v < 0 ? 0 : SaturateInt32(v); }

// A divider between entries k - 1 and k keeping their sum: entry k shrinks by step.
void MoveDivider(std::vector<int32_t>& sizes, int k, int32_t step) {
  if (k < 1 || k >= static_cast<int>(sizes.size())) return;
  const int64_t sum = int64_t{sizes[k - 1]} + sizes[k];
  if (sum <= 0) return;
  // Held between 0 and the sum, so neither neighbour goes negative: sizes 300 and 500 become 800
  // and 0 with step 600, and 0 and 800 with step -400.
  sizes[k] = static_cast<int32_t>(std::min<int64_t>(sum, NotNegative(int64_t{sizes[k]} - step)));
  sizes[k - 1] = static_cast<int32_t>(sum - sizes[k]);
}

// Entry k grows by step, at least 0.
void Grow(std::vector<int32_t>& sizes, size_t k, int32_t step) {
  if (k < sizes.size()) sizes[k] = NotNegative(int64_t{sizes[k]} + step);
}

}  // namespace

DTable::DTable(DPaper* paper) : DElement(d_kind::kTable, paper) {}

void DTable::Resize(int32_t rows, int32_t columns) {
  // The counts are stored as given, even when negative, while the arrays stop at empty; other
  // methods therefore check counts and array sizes before indexing. Former sizes and cells are
  // dropped, and new sizes start at 0.
  rowCount = rows;
  columnCount = columns;
  rowHeights.assign(rows > 0 ? static_cast<size_t>(rows) : 0, 0);
  columnWidths.assign(columns > 0 ? static_cast<size_t>(columns) : 0, 0);
  cells.assign(rows > 0 && columns > 0 ? static_cast<size_t>(rows) : 0,
               std::vector<DTableCell>(columns > 0 ? static_cast<size_t>(columns) : 0));
}

int32_t DTable::TotalWidth() const { return Sum(columnWidths); }

int32_t DTable::TotalHeight() const { return Sum(rowHeights); }

void DTable::PrepareLayout(const DRect&) {
  TableLayoutSnapshot& s = TableLayoutSnapshot::Current();
  // A copy, because dragging overwrites the live sizes while the snapshot must keep the starting
  // proportions.
  s.columnWidths = columnCount > 0 ? columnWidths : std::vector<int32_t>{};
  s.columnSum = std::accumulate(s.columnWidths.begin(), s.columnWidths.end(), int64_t{0});
  s.rowHeights = rowCount > 0 ? rowHeights : std::vector<int32_t>{};
  s.rowSum = std::accumulate(s.rowHeights.begin(), s.rowHeights.end(), int64_t{0});
}

std::u16string DTable::GetDefaultName() const { return u"表格"; }

void DTable::GetBounds(DRect& out) const {
  out = BoxBounds(x, y, TotalWidth(), TotalHeight());
}

void DTable::SetBounds(const DRect& b) {
  // The width and height of b are ignored, so a resize has to change the arrays first and then
  // pass the new corner here.
  x = b.left;
  y = b.top;
}

void DTable::ScaleColumnWidths(int32_t total) {
  const TableLayoutSnapshot& s = TableLayoutSnapshot::Current();
  DistributeLength(columnWidths, s.columnWidths, s.columnSum, total);
}

void DTable::ScaleRowHeights(int32_t total) {
  const TableLayoutSnapshot& s = TableLayoutSnapshot::Current();
  DistributeLength(rowHeights, s.rowHeights, s.rowSum, total);
}

bool DTable::HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) {
  if (DElement::HitTestHandle(p, out, zoom, prepare)) return true;
  if (!IsUsableZoom(zoom) || paper->dpi <= 0) return false;
  DRect b;
  GetBounds(b);
  // Two dots at the paper's dpi in 0.01 mm, plus the line width: zoom 1, 96 dpi and a stroke of 20
  // give 52.9 + 20 = 72.9. A larger zoom narrows only the first part.
  const double t2 = 2.0 / zoom * 2540.0 / paper->dpi + strokeWidth;
  const kest::gfx::PointF q =
      TurnAbout(kest::gfx::PointF{float(p.x), float(p.y)}, kest::gfx::PointF{float(x), float(y)}, -angle);
  const int rows = std::min<int>(rowCount, static_cast<int>(rowHeights.size()));
  if (rows > 1 && q.x >= b.left && q.x <= b.right) {
    // Walks up from the bottom edge, so yd is the top of row i: heights 100, 200, 300 from 0 give
    // 300 for i = 2, then 100 for i = 1. Where a row of height 0 between two others makes their
    // dividers coincide, the higher index is reported, and a constrained drag then opens that
    // collapsed row again.
    int64_t yd = b.bottom;
    for (int i = rows - 1; i >= 1; --i) {
      yd -= rowHeights[static_cast<size_t>(i)];
      if (std::fabs(q.y - double(yd)) <= t2) return ReportHit(out, handle_code::kRowDivider, 0, i, b, prepare);
    }
  }
  const int columns = std::min<int>(columnCount, static_cast<int>(columnWidths.size()));
  if (columns > 1 && q.y >= b.top && q.y <= b.bottom) {
    int64_t xd = b.right;
    for (int j = columns - 1; j >= 1; --j) {
      xd -= columnWidths[static_cast<size_t>(j)];
      if (std::fabs(q.x - double(xd)) <= t2) return ReportHit(out, handle_code::kColumnDivider, j, 0, b, prepare);
    }
  }
  return false;
}

void DTable::DragConstrained(const HandleHit& hit, const DragMove& move, DPoint d) {
  const DRect& s = hit.bounds;
  const DRect r = MoveHandleEdges(s, hit.code, d.x, d.y);
  const int code = hit.code;
  if (code == handle_code::kRowDivider) {
    const DPoint step = TurnAbout(DPoint{move.stepX, move.stepY}, DPoint{}, -angle);
    // Only the row above the divider grows; the rows below keep their heights and the table gets
    // longer or shorter.
    Grow(rowHeights, static_cast<size_t>(hit.secondIndex - 1), step.y);
    return;
  }
  if (code == handle_code::kColumnDivider) {
    const DPoint step = TurnAbout(DPoint{move.stepX, move.stepY}, DPoint{}, -angle);
    Grow(columnWidths, static_cast<size_t>(hit.index - 1), step.x);
    return;
  }
  if (code < 0 || code > 7) return;
  const bool widths = code != handle_code::kTop && code != handle_code::kBottom;
  const bool heights = code != handle_code::kRight && code != handle_code::kLeft;
  // The new size comes from the whole move applied to hit.bounds and the shares from the snapshot,
  // so repeated calls during one drag do not pile up rounding errors.
  if (widths) ScaleColumnWidths(r.Width());
  if (heights) ScaleRowHeights(r.Height());
  SetBounds(CompensateRotation(s, DRect{r.left, r.top, r.left + TotalWidth(), r.top + TotalHeight()}));
}

void DTable::DragFree(const HandleHit& hit, DPoint step) {
  const DRect& s = hit.bounds;
  const int code = hit.code;
  if (code == handle_code::kRowDivider) {
    MoveDivider(rowHeights, hit.secondIndex, step.y);
    return;
  }
  if (code == handle_code::kColumnDivider) {
    MoveDivider(columnWidths, hit.index, step.x);
    return;
  }
  if (code < 0 || code > 7 || rowHeights.empty() || columnWidths.empty()) return;
  // Codes run clockwise from the top-left corner: the even ones are corners and belong to two
  // sides, the odd ones to a single side.
  const bool left = code == 0 || code == 6 || code == 7;
  const bool top = code == 0 || code == 1 || code == 2;
  const bool right = code == 2 || code == 3 || code == 4;
  const bool bottom = code == 4 || code == 5 || code == 6;
  // A drag to the left has a negative step.x, negated here to widen the first column: from bounds
  // 0 to 1000, a step of -50 gives a total of 1050 and a left edge of -50. The edge is worked out
  // from the total actually reached, so a column stopped at 0 does not let the table slide.
  if (left) Grow(columnWidths, 0, -step.x);
  if (right) Grow(columnWidths, columnWidths.size() - 1, step.x);
  if (top) Grow(rowHeights, 0, -step.y);
  if (bottom) Grow(rowHeights, rowHeights.size() - 1, step.y);
  // The corner opposite the dragged side stays.
  const int32_t newLeft = left ? AddDots(s.right, -TotalWidth()) : s.left;
  const int32_t newTop = top ? AddDots(s.bottom, -TotalHeight()) : s.top;
  SetBounds(CompensateRotation(s, DRect{newLeft, newTop, newLeft + TotalWidth(), newTop + TotalHeight()}));
}

void DTable::DragHandle(const HandleHit& hit, const DragMove& move, bool constrain) {
  if (constrain)
    DragConstrained(hit, move, TurnAbout(DPoint{move.totalX, move.totalY}, DPoint{}, -angle));
  else
    DragFree(hit, TurnAbout(DPoint{move.stepX, move.stepY}, DPoint{}, -angle));
}

void DTable::Draw(kest::gfx::Graphics& graphics, bool, bool selected, bool hot, float zoom,
                  const kest::gfx::Bitmap*) {
  if (!IsUsableZoom(zoom)) return;
  const kest::gfx::Rect box{Zoomed(x, zoom), Zoomed(y, zoom), Zoomed(TotalWidth(), zoom), Zoomed(TotalHeight(), zoom)};
  RotatedFrame frame(graphics, angle, box.x, box.y);
  const kest::gfx::RectF boxF{float(box.x), float(box.y), float(box.width), float(box.height)};
  if (fillColor >= 0) graphics.FillRectangle(kest::gfx::SolidBrush(ColorToArgb(fillColor)), boxF);
  const kest::gfx::Pen pen = MakeOutlinePen(strokeWidth, strokeColor, dashStyle, zoom);
  graphics.DrawRectangle(pen, boxF);
  // Each size is rounded on its own: inner lines lie at sums of rounded sizes.
  const size_t rows = std::min(rowHeights.size(), cells.size());
  float cy = float(box.y);
  for (size_t i = 0; i < rows; ++i) {
    const float h = float(Zoomed(rowHeights[i], zoom));
    const size_t columns = std::min(columnWidths.size(), cells[i].size());
    float cx = float(box.x);
    for (size_t j = 0; j < columns; ++j) {
      const float w = float(Zoomed(columnWidths[j], zoom));
      // The last row's bottom line and the last column's right line are skipped, as the frame
      // already runs there.
      if (i + 1 < rows && cells[i][j].bottomLine > 0) graphics.DrawLine(pen, cx, cy + h, cx + w, cy + h);
      if (j + 1 < columns && cells[i][j].rightLine > 0) graphics.DrawLine(pen, cx + w, cy, cx + w, cy + h);
      cx += w;
    }
    cy += h;
  }
  DrawSelectionIfAsked(graphics, box, selected, hot);
}

}  // namespace orvane
