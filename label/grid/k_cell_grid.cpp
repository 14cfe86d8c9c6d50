/*
 * Divides a box into equal cells, draws the grid lines and lets the derived kind paint each cell's
 * content. SetData binds the data rows first, because the number of lines in use follows from them
 * unless fill-all is set. Draw, CreateBitmap and WriteSvg each wrap their target in a canvas and
 * share Render, which works out the cell edges and calls PaintCell with a running cell index.
 * Geometry is kept twice, in design units and in dots; rendering uses the dots.
 */
#include "label/grid/k_cell_grid.h"

#include <algorithm>

#include "label/call/print_call.h"
#include "label/element/dot_math.h"
#include "label/element/record_bytes.h"
#include "label/element/units.h"
#include "label/grid/grid_bitmap.h"
#include "label/grid/grid_canvas.h"

namespace orvane {

namespace {

constexpr size_t kLinesHidden = 1, kFillAll = 2, kRootObject = 3, kNameWidth = 50;

// Used lines of one direction: all with fill-all, else as many as the data rows fill, none for data
// that is not a row list.
int64_t UsedOf(int64_t lines, int64_t across, bool fillAll, const GridRows& rows) {
  if (fillAll) return lines;
  if (!rows.IsRowList()) return 0;
  const int64_t n = static_cast<int64_t>(rows.Count());
  // Rounds up so that a partly filled line still counts whole: 10 data rows at 3 across give (10 +
  // 2) / 3 = 4 lines, cut to 3 if the grid has only 3.
  return std::min(lines, (n + across - 1) / across);
}

}  // namespace

KCellGrid::KCellGrid(int32_t kind, int32_t dpi, const uint8_t* record, const CellGridFields& fields)
    : KElement(kind, record[0]) {
  // Indexes the thirteen int32 that start at `box`, so the kinds can share this code although
  // their records place the block differently.
  const auto field = [&](size_t index) { return ReadInt32Le(record + fields.box + 4 * index); };
  x = ToDesignUnits(field(0));
  y = ToDesignUnits(field(1));
  width = ToDesignUnits(field(2));
  height = ToDesignUnits(field(3));
  lineWidth = ToDesignUnits(field(7));
  xDots = ToDots(field(0), dpi);
  yDots = ToDots(field(1), dpi);
  widthDots = ToDots(field(2), dpi);
  heightDots = ToDots(field(3), dpi);
  rowCount = field(4);
  columnCount = field(5);
  fillOrder = field(6);
  lineWidthDots = ToDots(field(7), dpi);
  dashStyle = field(8);
  lineColor = field(9);
  inkColor = field(10);
  alignment = field(11);
  cellMarginDots = ToDots(field(12), dpi);
  linesHidden = record[kLinesHidden];
  fillAll = record[kFillAll];
  rootObject = record[kRootObject];
  dataSource = ReadUtf8Field(record + fields.dataSource, kNameWidth);
  columnKey = ReadUtf8Field(record + fields.columnKey, kNameWidth);
}

void KCellGrid::SetData(std::string_view dataText, const Json::Value& record, GridCellSource* source) {
  rows.Bind(dataText, record, source, rootObject != 0);
}

void KCellGrid::SetTemplateTexts(std::u16string fixed, std::u16string cellFormat) {
  fixedText = std::move(fixed);
  format = std::move(cellFormat);
}

void KCellGrid::GetDotBounds(KRect& out) const { out = BoxRect(xDots, yDots, widthDots, heightDots); }

void KCellGrid::GetBounds(KRect& out) const { out = BoxRect(x, y, width, height); }

// Only the dot position moves; GetBounds keeps reporting the design-unit position from the record.
void KCellGrid::Offset(int32_t dx, int32_t dy) {
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

int32_t KCellGrid::UsedLines() const {
  if (rowCount <= 0 || columnCount <= 0) return 0;
  // The cap bounds the loops in Render whatever count the record holds.
  const int64_t rowsShown = std::min<int64_t>(rowCount, kMaxGridLines);
  const int64_t columnsShown = std::min<int64_t>(columnCount, kMaxGridLines);
  const int64_t used = fillOrder == 0 ? UsedOf(rowsShown, columnCount, fillAll != 0, rows)
                                      : UsedOf(columnsShown, rowCount, fillAll != 0, rows);
  return static_cast<int32_t>(used);
}

// Rounds to the nearest dot, so the cells need not add up to the box: 200 dots over 3 columns give
// 67 each, 201 in all, and Render has to hold the last edge at 200.
int32_t KCellGrid::CellWidthDots() const { return columnCount > 0 ? MulDiv(widthDots, 1, columnCount) : 0; }

int32_t KCellGrid::CellHeightDots() const { return rowCount > 0 ? MulDiv(heightDots, 1, rowCount) : 0; }

void KCellGrid::Render(GridCanvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  if (rowCount <= 0 || columnCount <= 0) return;
  const int64_t cellW = CellWidthDots(), cellH = CellHeightDots();
  const int64_t used = UsedLines();
  const bool byRows = fillOrder == 0;
  const int64_t across = std::min<int32_t>(byRows ? columnCount : rowCount, kMaxGridLines);
  const bool lines = linesHidden == 0 && lineWidthDots > 0;
  // Cells whose shares round past the box end at its edges.
  if (lines) {
    // Only the top and left borders are drawn here, since each cell adds its own bottom and right
    // edge. The border along the fill direction's lines stops after the last used line, so unused
    // rows or columns stay open.
    if (byRows) {
      canvas.Line(left, top, right, top);
      canvas.Line(left, top, left, EdgeWithin(top, cellH * used, bottom));
    } else {
      canvas.Line(left, top, EdgeWithin(left, cellW * used, right), top);
      canvas.Line(left, top, left, bottom);
    }
  }
  const bool svg = canvas.ForSvg();
  const int64_t lw = lineWidthDots, margin = cellMarginDots > 0 ? cellMarginDots : 0;
  int64_t k = 0;
  for (int64_t line = 0; line < used; ++line) {
    for (int64_t i = 0; i < across && k < kMaxGridCells; ++i, ++k) {
      // Cells are drawn against a shared allowance; once it is refused, the rest of the grid is
      // left out.
      if (!TakeGridCells(1)) return;
      // The running index k follows the fill order. With 3 rows and 4 columns, k = 5 is row 1,
      // column 1 when filling by rows, but row 2, column 1 when filling by columns.
      const int64_t r = byRows ? line : i, c = byRows ? i : line;
      const int64_t cellX = EdgeWithin(left, c * cellW, right), cellY = EdgeWithin(top, r * cellH, bottom);
      const int64_t cellRight = EdgeWithin(cellX, cellW, right), cellBottom = EdgeWithin(cellY, cellH, bottom);
      if (lines) {
        canvas.Line(cellX, cellBottom, cellRight, cellBottom);
        canvas.Line(cellRight, cellY, cellRight, cellBottom);
      }
      // The margin comes off both sides, and the SVG also loses two line widths: a 100-dot cell
      // with margin 5 and line width 2 leaves 90, or 86 for SVG. The result can be zero or
      // negative in narrow cells.
      const double boxWidth = double(cellRight - cellX) - (svg ? 2.0 * double(lw) : 0.0) - 2.0 * double(margin);
      PaintCell(canvas, static_cast<size_t>(k),
                CellTextBox{double(cellX + margin), double(cellY + lw), boxWidth, double(cellBottom - cellY - lw)});
    }
  }
}

void KCellGrid::Draw(bool mono, kest::gfx::Graphics& graphics) {
  GraphicsGridCanvas canvas(graphics, mono, GridLineStyle{lineWidthDots, dashStyle, lineColor});
  Render(canvas, xDots, yDots, AddDots(xDots, widthDots), AddDots(yDots, heightDots));
}

kest::gfx::Bitmap KCellGrid::CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window) const {
  // The picture is rendered from (0, 0) rather than from the grid's position, which the caller
  // adds together with the offset.
  return RenderGridBitmap(
      widthDots, heightDots, GridLineStyle{lineWidthDots, dashStyle, lineColor}, window,
      [&](GridCanvas& canvas) { Render(canvas, 0, 0, widthDots, heightDots); }, offset);
}

void KCellGrid::WriteSvg(std::string& out) {
  if (rowCount <= 0 || columnCount <= 0) return;
  out.append("<g>");
  SvgGridCanvas canvas(out, GridLineStyle{lineWidthDots, dashStyle, lineColor});
  Render(canvas, xDots, yDots, AddDots(xDots, widthDots), AddDots(yDots, heightDots));
  out.append("</g>");
}

}  // namespace orvane
