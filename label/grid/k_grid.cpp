/*
 * Draws a table whose column widths are shares of the total weight, with an optional header above
 * the data rows. LoadColumns and SetData supply the columns and the rows; both must be in place
 * before output, since without columns the drawing methods produce nothing. Draw, CreateBitmap and
 * WriteSvg each set up a canvas and pass it to Render, which asks ShownRows how many rows to paint
 * and CellText for each text. The height is not stored but computed from the shown rows, so it can
 * change when other data is bound.
 */
#include "label/grid/k_grid.h"

#include <algorithm>

#include "label/call/print_call.h"
#include "label/element/dot_math.h"
#include "label/element/fixed_record.h"
#include "label/element/record_bytes.h"
#include "label/element/units.h"
#include "label/grid/cell_text_layout.h"
#include "label/grid/grid_bitmap.h"
#include "label/grid/grid_canvas.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/path.h"

namespace orvane {

namespace {

constexpr size_t kListFlag = 1, kHeaderHidden = 2, kLinesHidden = 3, kRootObject = 4, kX = 8, kY = 12, kWidth = 16,
                 kRowHeight = 20, kRowsFollowData = 24, kRowCount = 28, kLineWidth = 32, kDashStyle = 36,
                 kLineColor = 40, kFont = 48, kDataSource = 140, kDataSourceWidth = 52;
constexpr int32_t kBlack = 0;

// MulDiv (value, part, whole) on 64-bit operands: nearest, halves away from zero.
int64_t ShareOf(int64_t value, int64_t part, int64_t whole) {
  // The sign is split off so that adding half the divisor rounds both signs alike: 101 * 1 / 2
  // gives (101 + 1) / 2 = 51, and -101 gives -51. `whole` must not be zero, which Render ensures
  // by returning when the total weight is below 1.
  const int64_t product = value * part;
  const bool negative = (product < 0) != (whole < 0);
  const int64_t p = product < 0 ? -product : product;
  const int64_t d = whole < 0 ? -whole : whole;
  const int64_t q = (p + d / 2) / d;
  return negative ? -q : q;
}

}  // namespace

KGrid::KGrid(int32_t dpi, const uint8_t* bytes, size_t size)
    : KElement(kKindGrid, FixedRecord<kRecordSize>(bytes, size).Byte(0)) {
  const FixedRecord<kRecordSize> record(bytes, size);
  x = ToDesignUnits(record.Int32(kX));
  y = ToDesignUnits(record.Int32(kY));
  width = ToDesignUnits(record.Int32(kWidth));
  rowHeight = ToDesignUnits(record.Int32(kRowHeight));
  lineWidth = ToDesignUnits(record.Int32(kLineWidth));
  xDots = ToDots(record.Int32(kX), dpi);
  yDots = ToDots(record.Int32(kY), dpi);
  widthDots = ToDots(record.Int32(kWidth), dpi);
  rowHeightDots = ToDots(record.Int32(kRowHeight), dpi);
  rowCount = record.Int32(kRowCount);
  rowsFollowData = record.Int32(kRowsFollowData);
  lineWidthDots = ToDots(record.Int32(kLineWidth), dpi);
  dashStyle = record.Int32(kDashStyle);
  lineColor = record.Int32(kLineColor);
  listFlag = record.Byte(kListFlag);
  headerHidden = record.Byte(kHeaderHidden);
  linesHidden = record.Byte(kLinesHidden);
  rootObject = record.Byte(kRootObject);
  font = ReadFontBlockInDots(record.At(kFont), dpi);
  dataSource = ReadUtf8Field(record.At(kDataSource), kDataSourceWidth);
}

void KGrid::LoadColumns(const char* text, size_t length) { columns = ParseGridColumns(text, length); }

void KGrid::SetData(std::string_view dataText, const Json::Value& record, GridCellSource* source) {
  rows.Bind(dataText, record, source, rootObject != 0);
}

int32_t KGrid::ShownRows() const {
  int64_t shown = rowCount;
  if (rowsFollowData != 0) {
    if (rows.IsRowList()) {
      const uint64_t n = rows.Count();
      // Shows the smaller of rowCount and the data rows: a rowCount of 10 shows 4 of 4 rows, but
      // 10 of 25. The unsigned comparison turns a negative rowCount into a huge limit, so all data
      // rows are taken, up to the clamp below. When the rows do not follow the data, a negative
      // count clamps to 0 instead.
      shown = static_cast<uint32_t>(rowCount) < n ? rowCount : static_cast<int64_t>(n);
    } else {
      shown = 0;
    }
  }
  return static_cast<int32_t>(std::clamp<int64_t>(shown, 0, kMaxGridLines));
}

int32_t KGrid::HeightDots() const {
  const int64_t lines = int64_t{ShownRows()} + (headerHidden != 0 ? 0 : 1);
  // Multiplied in 64 bits and then saturated, because a large row height times many lines can pass
  // the int32 range. A height of 40 with 5 rows and a header gives 240.
  return SaturateInt32(int64_t{rowHeightDots} * lines);
}

void KGrid::GetDotBounds(KRect& out) const {
  out = BoxRect(xDots, yDots, widthDots, HeightDots());
}

void KGrid::GetBounds(KRect& out) const {
  const int64_t lines = int64_t{ShownRows()} + (headerHidden != 0 ? 0 : 1);
  out = BoxRect(x, y, width, SaturateInt32(int64_t{rowHeight} * lines));
}

void KGrid::Offset(int32_t dx, int32_t dy) {
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

std::u16string KGrid::CellText(size_t row, const KGridColumn& column) const {
  std::u16string text;
  if (!rows.IsRowList()) return text;
  // A usable format wins over the data source, which wins over the fixed value. The fixed value
  // needs its own row test, or it would also appear in rows beyond the data when rowCount is
  // larger than the data.
  if (!column.format.empty() && column.formatType > 0) {
    rows.EvaluateText(row, static_cast<uint8_t>(column.formatType), column.format, text);
  } else if (!column.dataSource.empty()) {
    rows.MemberText(row, column.dataSource, text);
  } else if (row < rows.Count()) {
    text = column.value;
  }
  return text;
}

void KGrid::Render(GridCanvas& canvas, int32_t left, int32_t top, int32_t right, int32_t bottom) const {
  int64_t totalWeight = 0;
  for (const KGridColumn& column : columns) totalWeight += column.weight;
  const bool svg = canvas.ForSvg();
  const bool lines = linesHidden == 0;
  // Without any weight there are no cells; an SVG then gets no lines at all, while the other
  // canvases still get the top and left border.
  if (lines && !(svg && totalWeight < 1)) {
    canvas.Line(left, top, right, top);
    canvas.Line(left, top, left, bottom);
  }
  if (totalWeight < 1) return;
  const CellTextFace face(font);
  const int64_t rh = rowHeightDots, lw = lineWidthDots;
  // One row of cells at y: the edges of each cell, then its text. Columns whose shares round past
  // the width end at the grid's right edge.
  const auto row = [&](int64_t y, bool header, size_t dataRow) {
    int64_t cellX = left;
    for (const KGridColumn& column : columns) {
      // Each share is rounded on its own. Two equal columns in 101 dots get 51 each, so the second
      // would end at 102 and is held at 101.
      const int64_t cellRight = EdgeWithin(cellX, ShareOf(widthDots, column.weight, totalWeight), right);
      const int64_t cw = cellRight - cellX;
      if (lines) {
        canvas.Line(cellX, y + rh, cellRight, y + rh);
        canvas.Line(cellRight, y, cellRight, y + rh);
      }
      const std::u16string text = header ? column.name : CellText(dataRow, column);
      if (!text.empty()) {
        // Only data cells of the SVG are narrowed by two line widths; header texts keep the full
        // column width.
        const double boxWidth = double(cw) - (svg && !header ? 2.0 * double(lw) : 0.0);
        const CellTextBox box{double(cellX), double(y + lw), boxWidth, double(rh - lw)};
        kest::gfx::Path outline;
        // Header cells ignore the column's own settings and are laid out as a single centred line.
        if (LayOutCellText(face, text, header ? 0 : column.multiline, header ? 1 : column.align, box, svg, outline))
          canvas.Fill(outline, kBlack);
      }
      // Starting the next cell at the edge just used, after any cut, keeps neighbouring cells free
      // of gaps and overlaps.
      cellX = cellRight;
    }
  };
  int64_t y = top;
  if (headerHidden == 0) {
    row(y, true, 0);
    y += rh;
  }
  const int32_t shown = ShownRows();
  // The allowance is taken for a whole row at a time, so a refusal ends the table after a complete
  // row. The header is drawn before this and takes nothing from it.
  for (int32_t r = 0; r < shown && TakeGridCells(columns.size()); ++r, y += rh) row(y, false, static_cast<size_t>(r));
}

void KGrid::Draw(bool mono, kest::gfx::Graphics& graphics) {
  if (columns.empty()) return;
  GraphicsGridCanvas canvas(graphics, mono, GridLineStyle{lineWidthDots, dashStyle, lineColor});
  Render(canvas, xDots, yDots, AddDots(xDots, widthDots), AddDots(yDots, HeightDots()));
}

kest::gfx::Bitmap KGrid::CreateBitmap(kest::gfx::Point& offset, const CanvasWindow& window) const {
  if (columns.empty()) return {};
  // Computed once so that the bitmap's size and the bottom edge given to Render agree.
  const int32_t height = HeightDots();
  return RenderGridBitmap(
      widthDots, height, GridLineStyle{lineWidthDots, dashStyle, lineColor}, window,
      [&](GridCanvas& canvas) { Render(canvas, 0, 0, widthDots, height); }, offset);
}

void KGrid::WriteSvg(std::string& out) {
  if (columns.empty()) return;
  out.append("<g>");
  SvgGridCanvas canvas(out, GridLineStyle{lineWidthDots, dashStyle, lineColor});
  Render(canvas, xDots, yDots, AddDots(xDots, widthDots), AddDots(yDots, HeightDots()));
  out.append("</g>");
}

}  // namespace orvane
