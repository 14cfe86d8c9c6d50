/*
 * Loads a table in two steps and outputs it as a frame with inner rulings. The constructor takes
 * the position, style and counts from the head; LoadArrays then uses those counts and the stored
 * dpi to read sizes and cells. Drawing and SVG both take the frame from the summed sizes and the
 * inner lines from ForEachInnerRuling, so the two outputs share one geometry. Until arrays with at
 * least one row and column are loaded, both produce nothing.
 */
#include "label/table/k_table.h"

#include "label/element/dot_math.h"
#include "label/element/fixed_record.h"
#include "label/element/record_bytes.h"
#include "label/element/rotation_transform.h"
#include "label/element/stroke_pen.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "label/table/table_rulings.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

constexpr size_t kX = 4, kY = 8, kRotation = 12, kRows = 16, kColumns = 20, kStrokeWidth = 24,
                 kStrokeColor = 28, kFillColor = 32, kDashStyle = 36;

// Reads `count` lengths (0.01 mm) into their design and dot values.
void ReadLengths(const uint8_t* data, size_t count, int32_t dpi, std::vector<int32_t>& design,
                 std::vector<int32_t>& dots) {
  // Both vectors get the same length, so one index names the same row or column in either unit.
  design.resize(count);
  dots.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const int32_t value = ReadInt32Le(data + 4 * i);
    design[i] = ToDesignUnits(value);
    dots[i] = ToDots(value, dpi);
  }
}

void AppendStrokeStyle(const KTable& table, std::string& out) {
  AppendSvgInt(out, "stroke-width", table.strokeWidthDots);
  AppendSvgDashArray(out, table.dashStyle, table.strokeWidthDots);
  AppendSvgColor(out, "stroke", table.strokeColor);
}

}  // namespace

// The base needs byte 0 before the body runs, hence a temporary fixed record here and a second one
// below for the remaining fields.
KTable::KTable(int32_t dpi, const uint8_t* head, size_t size)
    : KElement(kKindTable, FixedRecord<kHeadSize>(head, size).Byte(0)), dpi_(dpi) {
  const FixedRecord<kHeadSize> record(head, size);
  x = ToDesignUnits(record.Int32(kX));
  y = ToDesignUnits(record.Int32(kY));
  strokeWidth = ToDesignUnits(record.Int32(kStrokeWidth));
  xDots = ToDots(record.Int32(kX), dpi);
  yDots = ToDots(record.Int32(kY), dpi);
  rotation = NormalizeRotationPositive(record.Int32(kRotation));
  rowCount = record.Int32(kRows);
  columnCount = record.Int32(kColumns);
  strokeWidthDots = ToDots(record.Int32(kStrokeWidth), dpi);
  strokeColor = record.Int32(kStrokeColor);
  fillColor = record.Int32(kFillColor);
  dashStyle = record.Int32(kDashStyle);
}

bool KTable::LoadArrays(const uint8_t* data, size_t size) {
  // A negative count is treated as 0 here, while rowCount and columnCount keep the stored value;
  // code that walks the table goes by the vector sizes.
  const uint64_t rows = rowCount > 0 ? static_cast<uint64_t>(rowCount) : 0;
  const uint64_t columns = columnCount > 0 ? static_cast<uint64_t>(columnCount) : 0;
  // Counts are below 2^31, so each term and the sum stay far below 2^64.
  const uint64_t needed = 4 * rows + 4 * columns + rows * columns * kCellBytes;
  // This return comes before the first resize, so the arrays keep what they held. Null data is
  // accepted when the counts need no bytes.
  if (needed > size || (needed > 0 && data == nullptr)) return false;
  const uint8_t* p = data;
  ReadLengths(p, rows, dpi_, rowHeights, rowHeightsDots);
  // With 2 rows and 3 columns the heights take bytes 0 to 7, the widths 8 to 19, and the six cells
  // start at byte 20 and end before 92.
  p += 4 * rows;
  ReadLengths(p, columns, dpi_, columnWidths, columnWidthsDots);
  p += 4 * columns;
  // The cells are stored row by row, the order CellAt relies on: with 3 columns, row 1 column 2 is
  // index 5.
  cells.assign(rows * columns, TableCell{});
  for (TableCell& cell : cells) {
    cell.bottom = ReadInt32Le(p);
    cell.right = ReadInt32Le(p + 4);
    // Only one byte of the last four is read; the step of kCellBytes passes over the other three.
    cell.kept = p[8];
    p += kCellBytes;
  }
  return true;
}

void KTable::GetDotBounds(KRect& out) const {
  // The sums are 64-bit and are limited to the int32 range after the origin is added. The
  // rectangle ignores rotation.
  out = KRect{xDots, yDots, SaturateInt32(xDots + TableWidthDots(*this)),
              SaturateInt32(yDots + TableHeightDots(*this))};
}

void KTable::GetBounds(KRect& out) const {
  // Design sizes are summed separately, since converting the dot total would bring in its
  // rounding.
  int64_t width = 0, height = 0;
  for (int32_t w : columnWidths) width += w;
  for (int32_t h : rowHeights) height += h;
  out = KRect{x, y, SaturateInt32(x + width), SaturateInt32(y + height)};
}

void KTable::Offset(int32_t dx, int32_t dy) {
  // The rulings are worked out from this origin at output time, so moving it moves the whole
  // table.
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

void KTable::Draw(bool mono, kest::gfx::Graphics& graphics) {
  if (!HasCells()) return;
  const kest::gfx::Pen pen = MakeStrokePen(mono, strokeColor, strokeWidthDots, dashStyle);
  const bool rotated = rotation != 0;
  kest::gfx::GraphicsState state = 0;
  if (rotated) {
    state = graphics.Save();
    PrependRotationAbout(graphics, rotation, xDots, yDots);
  }
  // The frame is stroked without a fill and covers the outer edges, which the ruling walk leaves
  // out.
  graphics.DrawRectangle(pen, kest::gfx::RectF{float(xDots), float(yDots), float(TableWidthDots(*this)),
                                               float(TableHeightDots(*this))});
  // The lines must come before Restore so that they turn with the frame.
  ForEachInnerRuling(*this, [&](const TableRuling& r) {
    graphics.DrawLine(pen, float(r.x1), float(r.y1), float(r.x2), float(r.y2));
  });
  if (rotated) graphics.Restore(state);
}

void KTable::WriteSvg(std::string& out) {
  if (!HasCells()) return;
  out.append("<g");
  // The rotation is set on the group, so the frame and the lines inside it turn about one corner.
  if (rotation != 0) AppendSvgRotate(out, rotation, xDots, yDots);
  out.append("><rect");
  AppendSvgInt(out, "x", xDots);
  AppendSvgInt(out, "y", yDots);
  AppendSvgInt(out, "width", SaturateInt32(TableWidthDots(*this)));
  AppendSvgInt(out, "height", SaturateInt32(TableHeightDots(*this)));
  AppendSvgInt(out, "stroke-width", strokeWidthDots);
  AppendSvgDashArray(out, dashStyle, strokeWidthDots);
  AppendSvgColor(out, "stroke", strokeColor);
  AppendSvgColor(out, "fill", fillColor);
  out.append("/>");
  ForEachInnerRuling(*this, [&](const TableRuling& r) {
    out.append("<line");
    // Ruling coordinates are 64-bit running sums and must be brought into int32 range for the
    // attribute writer.
    AppendSvgInt(out, "x1", SaturateInt32(r.x1));
    AppendSvgInt(out, "y1", SaturateInt32(r.y1));
    AppendSvgInt(out, "x2", SaturateInt32(r.x2));
    AppendSvgInt(out, "y2", SaturateInt32(r.y2));
    AppendStrokeStyle(*this, out);
    out.append("/>");
  });
  out.append("</g>");
}

}  // namespace orvane
