// The encoder frame: rotation, origin shift, point mapping, rotated lines and table rules.

#include <gtest/gtest.h>

#include <vector>

#include "label/encoders/base/base_encoder.h"
#include "label/page/k_paper.h"

namespace {

using namespace orvane;
using kest::gfx::Point;

// Pins down the page geometry of the base encoder by capturing the lines it draws as numbers
// instead of printer commands. Each test fills a paper through Sheet, builds a RecordingEncoder
// from it and then compares what the encoder computed or drew. Rotated lines and tables both end
// in DrawLine, whose calls pile up in one vector, so a test can check their order as well as their
// coordinates. The page rotation can be read right after construction, while the point mapping
// test calls BeginLabel first so that the origin shift is applied.
struct Line {
  int32_t x1, y1, x2, y2, width, dash;
  friend bool operator==(const Line&, const Line&) = default;
};

// The element overrides are empty because BaseEncoder is abstract here; what lands in lines comes
// from the base class calling the virtual DrawLine.
class RecordingEncoder : public BaseEncoder {
 public:
  using BaseEncoder::BaseEncoder;
  void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dash) override {
    lines.push_back({x1, y1, x2, y2, width, dash});
  }
  // Applies the shift that Shift() reports, the way the start of a label would, but writes no
  // header.
  void BeginLabel() override { ApplyOriginShift(); }
  void EndLabel() override {}
  void EncodeBox(const KBox&) override {}
  void EncodeEllipse(const KEllipse&) override {}
  void EncodeText(const KLabel&) override {}
  void EncodeImage(const KImage&) override {}
  void EncodeBarcode(const KBarcode&) override {}
  void EncodeBarcode2D(const KBarcode2D&) override {}
  void EncodeDiamond(const KDiamond&) override {}
  void EncodePath(const KPath&) override {}
  void EncodeWordArt(const KWordArt&) override {}
  void EncodeGrid(const KGrid&) override {}
  void EncodeNutritionFacts(const KNutritionFacts&) override {}
  void EncodeLabelGrid(const KLabelGrid&) override {}
  void EncodeBarcodeGrid(const KBarcodeGrid&) override {}
  void EncodeBarcode2DGrid(const KBarcode2DGrid&) override {}
  void EncodeTriangle(const KTriangle&) override {}
  void TakeOutput(std::string& out) override { out.clear(); }

  int32_t Rotation() const { return rotation; }
  Point Shift() const { return {originShiftX, originShiftY}; }
  std::vector<Line> lines;
};

// With a single cell and no gaps or margins set, the sheet is exactly the cell, so width and
// height are also the W and H of the mapping. Tests that need more cells overwrite rows and
// columns afterwards.
void Sheet(KPaper& paper, int32_t width, int32_t height, int32_t rotation) {
  paper.cellWidthDots = width;
  paper.cellHeightDots = height;
  paper.rows = 1;
  paper.columns = 1;
  paper.rotation = rotation;
}

TEST(EncoderFrame, RotationOfThePage) {
  // A full turn is taken off angles above 360, so 450 becomes 90. Negative angles are not wrapped:
  // -270 gives 0, not 90. Angles off the quarter turns, such as 45, also give 0.
  const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {90, 90}, {180, 180}, {270, 270}, {450, 90},
                                               {360, 0}, {-90, 0}, {45, 0},    {-270, 0}};
  for (const auto& [page, expected] : cases) {
    KPaper paper;
    Sheet(paper, 10, 10, page);
    EXPECT_EQ(RecordingEncoder(paper, 1, 1).Rotation(), expected) << page;
  }
}

TEST(EncoderFrame, PointsUnderTheFourRotations) {
  struct Case {
    int32_t rotation;
    Point shift;
    Point mapped;
  };
  // An 800 x 600 sheet; (10, 20) maps to (H - y, x), (W - x, H - y) and (y, W - x).
  const Case cases[] = {
      {0, {0, 0}, {10, 20}}, {90, {-600, 0}, {580, 10}}, {180, {-800, -600}, {790, 580}}, {270, {0, -800}, {20, 790}}};
  // The mapped point is the turned point minus the shift. At 90 degrees (10, 20) turns to (-20,
  // 10), and taking off (-600, 0) gives (580, 10). At 270 it turns to (20, -10), and taking off
  // (0, -800) gives (20, 790).
  for (const Case& c : cases) {
    KPaper paper;
    Sheet(paper, 800, 600, c.rotation);
    RecordingEncoder e(paper, 1, 1);
    e.BeginLabel();
    EXPECT_EQ(e.Shift(), c.shift) << c.rotation;
    Point p{10, 20};
    e.TransformPoint(p);
    EXPECT_EQ(p, c.mapped) << c.rotation;
  }
}

TEST(EncoderFrame, SheetExtentCountsCellsGapsAndMargins) {
  KPaper paper;
  Sheet(paper, 100, 50, 0);
  paper.columns = 3;
  paper.rows = 2;
  paper.columnGapDots = 5;
  paper.rowGapDots = 7;
  paper.leftMarginDots = 1;
  paper.rightMarginDots = 2;
  paper.topMarginDots = 3;
  paper.bottomMarginDots = 4;
  const SheetSize size = SheetExtent(paper);
  EXPECT_EQ(size.width, 3 * 100 + 2 * 5 + 1 + 2);
  EXPECT_EQ(size.height, 2 * 50 + 7 + 3 + 4);
  // Zero columns or rows count as one cell without gaps; the margins still apply, giving 103 by
  // 57.
  paper.columns = 0;
  paper.rows = 0;
  EXPECT_EQ(SheetExtent(paper).width, 100 + 3);
  EXPECT_EQ(SheetExtent(paper).height, 50 + 7);
}

TEST(EncoderFrame, RotatedLineTurnsAboutItsCentre) {
  KPaper paper;
  Sheet(paper, 100, 100, 0);
  RecordingEncoder e(paper, 1, 1);
  // The first three arguments are the centre and the angle. Since y grows downwards, 90 degrees
  // takes (100, 0) to (0, 100).
  e.DrawRotatedLine(0, 0, 90, 0, 0, 100, 0, 2, 0);
  // The far end lies 20 to the right of the centre, so half a turn puts it 20 to the left, at x =
  // -10. Negative results are kept, and width and dash pass through unchanged.
  e.DrawRotatedLine(10, 10, 180, 10, 10, 30, 10, 1, 3);
  ASSERT_EQ(e.lines.size(), 2u);
  EXPECT_EQ(e.lines[0], (Line{0, 0, 0, 100, 2, 0}));
  EXPECT_EQ(e.lines[1], (Line{10, 10, -10, 10, 1, 3}));
}

// Two columns and two rows, spanning x 10 to 80 and y 20 to 31. The four cells are stored row by
// row, and both border flags of a cell are the same.
TableValues Table(bool borders) {
  TableValues t;
  t.x = 10;
  t.y = 20;
  t.strokeWidth = 2;
  t.columnWidths = {30, 40};
  t.rowHeights = {5, 6};
  t.cells.assign(4, TableCellBorders{borders ? 1 : 0, borders ? 1 : 0});
  return t;
}

TEST(EncoderFrame, TableDrawsEdgesThenInnerBordersInOrder) {
  KPaper paper;
  Sheet(paper, 100, 100, 0);
  RecordingEncoder e(paper, 1, 1);
  e.EncodeTableValues(Table(true));
  // The outer edges come first: top, bottom, left, right. Then each cell in row order gives its
  // bottom and its right border, except where that border lies on the outer edge. So eight flags
  // yield four inner lines, and cell (1, 1) adds none.
  const std::vector<Line> expected = {
      {10, 20, 80, 20, 2, 0}, {10, 31, 80, 31, 2, 0}, {10, 20, 10, 31, 2, 0},
      {80, 20, 80, 31, 2, 0}, {10, 25, 40, 25, 2, 0},  // bottom of cell (0, 0)
      {40, 20, 40, 25, 2, 0},                          // right of cell (0, 0)
      {40, 25, 80, 25, 2, 0},                          // bottom of cell (0, 1)
      {40, 25, 40, 31, 2, 0},                          // right of cell (1, 0)
  };
  EXPECT_EQ(e.lines, expected);
}

TEST(EncoderFrame, TableWithoutBordersOrCellsKeepsItsEdges) {
  KPaper paper;
  Sheet(paper, 100, 100, 0);
  RecordingEncoder e(paper, 1, 1);
  e.EncodeTableValues(Table(false));
  EXPECT_EQ(e.lines.size(), 4u);
  // The encoder keeps adding to the same vector, so the first table's edges must go before the
  // second is counted.
  e.lines.clear();
  TableValues empty;
  empty.x = 5;
  empty.y = 6;
  e.EncodeTableValues(empty);
  ASSERT_EQ(e.lines.size(), 4u);
  // Without columns or rows both extents are zero, and the four edges shrink to the table's corner
  // instead of being left out.
  for (const Line& l : e.lines) EXPECT_EQ(l, (Line{5, 6, 5, 6, 0, 0}));
}

TEST(EncoderFrame, TurnedTableTurnsAboutItsCorner) {
  KPaper paper;
  Sheet(paper, 100, 100, 0);
  RecordingEncoder e(paper, 1, 1);
  TableValues t = Table(false);
  t.angle = 90;
  e.EncodeTableValues(t);
  ASSERT_EQ(e.lines.size(), 4u);
  // The 70-dot top edge from (10, 20) to (80, 20) turns about (10, 20), so its far end lands at y
  // = 20 + 70.
  EXPECT_EQ(e.lines[0], (Line{10, 20, 10, 90, 2, 0}));  // the top edge now runs down
}

}  // namespace
