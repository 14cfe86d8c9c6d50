/*
 * Supplies the geometry and default element handling that printer encoders share. Sheet points are
 * rotated with the page and shifted so that the turned sheet starts at zero again; clips and
 * canvas windows build on that mapping. Lines and tables are read into plain values first and then
 * reduced to DrawLine calls. ApplyOriginShift must run before points are mapped on a rotated page,
 * because TransformPoint uses the shifts it stores.
 */
#include "label/encoders/base/base_encoder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "label/element/dot_math.h"
#include "label/element/units.h"
#include "label/page/k_paper.h"
#include "label/rfid/rfid_content.h"
#include "platform/gfx/matrix.h"

namespace orvane {

using kest::gfx::Point;
using kest::gfx::PointF;

namespace {

// Adds the cells, the gaps between them and both margins: 3 cells of 100 with gaps of 10 and
// margins of 5 give 330. A count below 1 is treated as a single cell. The sum is 64-bit and
// saturates at the end.
int32_t SheetLength(int32_t count, int32_t cell, int32_t gap, int32_t marginA, int32_t marginB) {
  const int64_t cells = count < 1 ? int64_t(cell) : int64_t(count) * cell + int64_t(count - 1) * gap;
  return SaturateInt32(cells + marginA + marginB);
}

// Nearest dot, halves away from zero; out-of-range values stop at the int32 limits.
int32_t RoundToDot(float v) {
  // The clamp works in double because the upper int32 limit has no exact float value.
  const double clamped = std::clamp<double>(std::round(static_cast<double>(v)), std::numeric_limits<int32_t>::min(),
                                            std::numeric_limits<int32_t>::max());
  return static_cast<int32_t>(clamped);
}

Point MapRounded(const kest::gfx::Matrix& m, int32_t x, int32_t y) {
  const PointF p = m.Map(PointF{float(x), float(y)});
  return Point{RoundToDot(p.x), RoundToDot(p.y)};
}

}  // namespace

SheetSize SheetExtent(const KPaper& paper) {
  return SheetSize{
      SheetLength(paper.columns, paper.cellWidthDots, paper.columnGapDots, paper.leftMarginDots, paper.rightMarginDots),
      SheetLength(paper.rows, paper.cellHeightDots, paper.rowGapDots, paper.topMarginDots, paper.bottomMarginDots)};
}

// Reduces the page rotation to a quarter turn the encoders handle: 450 gives 90, while 45 gives 0.
int32_t EncoderRotation(int32_t pageRotation) {
  const int32_t r = pageRotation % 360;
  return (r == 90 || r == 180 || r == 270) ? r : 0;
}

BaseEncoder::BaseEncoder(const KPaper& paper, int32_t copies, int32_t printerSetup)
    : paper(paper), copies(copies), rotation(EncoderRotation(paper.rotation)), printerSetup(printerSetup) {}

BaseEncoder::~BaseEncoder() = default;

// Rotating the sheet about the origin can push it to negative coordinates. For quarter turns the
// far corner alone shows how far: a 400 x 300 sheet turned by 180 has its corner at (-400, -300),
// and these become the shifts.
void BaseEncoder::ApplyOriginShift() {
  originShiftX = 0;
  originShiftY = 0;
  if (rotation == 0) return;
  const SheetSize sheet = SheetExtent(paper);
  kest::gfx::Matrix m;
  m.Rotate(static_cast<float>(rotation));
  const Point corner = MapRounded(m, sheet.width, sheet.height);
  originShiftX = corner.x <= 0 ? corner.x : 0;
  originShiftY = corner.y <= 0 ? corner.y : 0;
}

void BaseEncoder::TransformPoint(Point& point) const {
  if (rotation != 90 && rotation != 180 && rotation != 270) return;
  kest::gfx::Matrix m;
  m.Rotate(static_cast<float>(rotation));
  point = MapRounded(m, point.x, point.y);
  // Subtracting the negative shift moves the point back onto the sheet: with shifts -400 and -300,
  // (10, 20) turned by 180 is (-10, -20) and ends at (390, 280).
  point.x = SaturateInt32(int64_t{point.x} - originShiftX);
  point.y = SaturateInt32(int64_t{point.y} - originShiftY);
}

// Describes the label area as seen from an anchor, in the rotated frame. The anchor is a copy, so
// mapping it leaves the caller's point alone.
LabelClip BaseEncoder::ClipAt(Point sheetAnchor) const {
  const SheetSize sheet = SheetExtent(paper);
  const bool quarter = rotation == 90 || rotation == 270;
  TransformPoint(sheetAnchor);
  // A quarter turn swaps the sheet's sides.
  const int32_t width = quarter ? sheet.height : sheet.width, height = quarter ? sheet.width : sheet.height;
  const int32_t reach = LabelReach();
  // A side the sheet does not give is as long as the commands reach, where they reach a known length.
  const auto side = [reach](int32_t length) {
    return length > 0 ? std::min(length, reach) : reach < std::numeric_limits<int32_t>::max() ? reach : 0;
  };
  // The last two values keep a full side only when it exceeds the reach: width 1200 with reach
  // 1000 gives a side of 1000 and keeps 1200; otherwise they are 0.
  return LabelClip{sheetAnchor, side(width), side(height), width > reach ? width : 0, height > reach ? height : 0};
}

// The int32 maximum stands for no known limit, and ClipAt tests for exactly this value.
int32_t BaseEncoder::LabelReach() const { return std::numeric_limits<int32_t>::max(); }

GraphicOutput BaseEncoder::ClippedGraphic(Point sheetAnchor) const {
  GraphicOutput out;
  out.clip = ClipAt(sheetAnchor);
  return out;
}

CanvasWindow BaseEncoder::CanvasWindowAt(Point sheetAnchor, int32_t angle) const {
  const LabelClip clip = ClipAt(sheetAnchor);
  // The clip is captured by value, so the window stays usable without the encoder and does not
  // follow later changes to it.
  return [clip, angle](const kest::gfx::Rect& canvas) {
    return VisibleCanvas(clip, {canvas.x, canvas.y}, canvas.width, canvas.height, angle);
  };
}

CanvasWindowSource BaseEncoder::CanvasWindows() const {
  // This captures the encoder itself, which must outlive the returned source.
  return [this](Point anchor, int32_t elementRotation) {
    return CanvasWindowAt(anchor, ElementAngle(elementRotation));
  };
}

int32_t BaseEncoder::ElementAngle(int32_t elementRotation) const {
  // Normalizing the element's angle first keeps the sum small; the second pass wraps it, so 270 on
  // a page turned by 180 gives 90.
  return NormalizeRotation(NormalizeRotation(elementRotation) + rotation);
}

// Rotates both ends about (cx, cy) and rounds them to dots before drawing, so DrawLine gets a
// plain segment and no angle.
void BaseEncoder::DrawRotatedLine(int32_t cx, int32_t cy, int32_t angle, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                  int32_t width, int32_t dashStyle) {
  kest::gfx::Matrix m;
  m.RotateAt(static_cast<float>(angle), PointF{float(cx), float(cy)});
  const Point a = MapRounded(m, x1, y1);
  const Point b = MapRounded(m, x2, y2);
  DrawLine(a.x, a.y, b.x, b.y, width, dashStyle);
}

void BaseEncoder::EncodeLine(const KLine& line) {
  LineValues values;
  if (ReadLine(line, values)) EncodeLineValues(values);
}

void BaseEncoder::EncodeLineValues(const LineValues& line) {
  DrawLine(line.x1, line.y1, line.x2, line.y2, line.width, line.dashStyle);
}

void BaseEncoder::EncodeTable(const KTable& table) {
  TableValues values;
  if (ReadTable(table, values)) EncodeTableValues(values);
}

// Draws the outer frame, then the inner borders cell by cell. Every rule turns about the table's
// corner, which keeps the grid together at any angle. Positions run in 64 bits and are saturated
// only when a rule is drawn.
void BaseEncoder::EncodeTableValues(const TableValues& t) {
  int64_t totalWidth = 0;
  int64_t totalHeight = 0;
  for (int32_t w : t.columnWidths) totalWidth += w;
  for (int32_t h : t.rowHeights) totalHeight += h;
  const auto rule = [&](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    DrawRotatedLine(t.x, t.y, t.angle, SaturateInt32(x1), SaturateInt32(y1), SaturateInt32(x2), SaturateInt32(y2),
                    t.strokeWidth, t.dashStyle);
  };
  const int64_t x = t.x, y = t.y;
  rule(x, y, x + totalWidth, y);
  rule(x, y + totalHeight, x + totalWidth, y + totalHeight);
  rule(x, y, x, y + totalHeight);
  rule(x + totalWidth, y, x + totalWidth, y + totalHeight);

  const size_t columns = t.columnWidths.size();
  const size_t rows = t.rowHeights.size();
  int64_t top = y;
  for (size_t r = 0; r < rows; ++r) {
    const int64_t bottom = top + t.rowHeights[r];
    int64_t left = x;
    for (size_t c = 0; c < columns; ++c) {
      const int64_t right = left + t.columnWidths[c];
      // Cells are stored row by row: in a table of two columns, row 1 column 0 is cell 2. A cell
      // past the end of the list takes the default borders.
      const size_t index = r * columns + c;
      const TableCellBorders cell = index < t.cells.size() ? t.cells[index] : TableCellBorders{};
      // The last row and column are left out because the frame already covers their outer edges.
      // Each inner edge is decided by the cell above it or to its left alone.
      if (r + 1 < rows && cell.bottom > 0) rule(left, bottom, right, bottom);
      if (c + 1 < columns && cell.right > 0) rule(right, top, right, bottom);
      left = right;
    }
    top = bottom;
  }
}

// The tag data are not used here; the type alone decides.
void BaseEncoder::EncodeRfid(const RfidContent& content, const std::string&) { EncodeRfidValues(content.type); }

void BaseEncoder::EncodeRfidValues(int32_t rfidType) {
  // Type 0 passes silently; any other type is refused.
  if (rfidType != 0) Refuse(Refusal::kTagUnsupported);
}

}  // namespace orvane
