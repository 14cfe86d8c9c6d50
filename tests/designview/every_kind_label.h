/*
 * Builds sample records for tests of the drawing and print sides, with sizes in units of 0.01 mm.
 * LfxRecord's chained setters fill each record, and LabelOf adds records to a template in the
 * order given. LabelOf's 60 x 40 mm page suits EveryKind, while TurnedKinds and BoundKinds place
 * records beyond it and need a larger page. BoundKinds names its data by key, so its sources and
 * the JSON in kBoundKindsRecord have to change together.
 */
#pragma once
// Labels with a record of every kind the drawing model reads, for tests that compare the drawing
// side with the print side.

#include <string>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"
#include "tests/designview/drawing_fixture.h"
#include "tests/support/lfx_builder.h"

namespace kest::test {

inline std::string CheckerPng() {
  gfx::Bitmap b(40, 20);
  // Integer division groups the pixels into squares of five, eight across and four down. Pixel (0,
  // 0) sums to 0 and takes 0xFFE0C040, while (5, 0) sums to 1 and takes 0xFF203080.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) b.SetPixel(x, y, ((x / 5 + y / 5) % 2) != 0 ? 0xFF203080u : 0xFFE0C040u);
  std::string png;
  gfx::EncodeImage(b, "image/png", png);
  return png;
}

inline LfxRecord TextRecord(int32_t x, int32_t y, int32_t w, int32_t h, const std::string& text, bool singleLine,
                            int32_t angle = 0) {
  LfxFont font;
  font.height = 400;
  font.face = u"Arial";
  // The line mode is the byte at offset 3, 1 for a single line and 0 for text that wraps in the
  // box. The text itself travels as the record's one tail.
  return LfxRecord::Make(lfx_code::kText).Box(x, y, w, h).Font(font).U8(3, singleLine ? 1 : 0).I32(36, -1)
      .Rotation(angle).Tails({text});
}

// One record of every kind the drawing model reads, inside a 60 x 40 mm label, each turned by angle
// where the kind turns.
inline std::vector<LfxRecord> EveryKind(int32_t angle) {
  using namespace lfx_code;
  // Four cells match the two by two sizes passed to TableRecord, so another row or column needs
  // more cells here.
  std::vector<LfxTableCell> cells(4);
  cells[1].bottomBorder = 0;
  return {
      LineRecord(300, 300, 2500, 300, 40, 1),
      ShapeRecord(kEllipse, 300, 600, 1200, 800, 30, 0x3050C0).Rotation(angle),
      ShapeRecord(kRectangle, 1800, 600, 1200, 800, 40, -1, 2).I32(24, 200).Rotation(angle),
      ShapeRecord(kDiamond, 3300, 600, 1200, 800, 30, 0x20A020).Rotation(angle),
      ShapeRecord(kTriangle, 4700, 600, 1000, 800, 30, -1).I32(24, 2).Rotation(angle),
      TableRecord(300, 1700, {500, 500}, {1000, 1500}, cells, 25).Rotation(angle),
      LfxRecord::Make(kImage).Box(3300, 1700, 1600, 800).Rotation(angle).ImageBytes(CheckerPng()),
      TextRecord(300, 2900, 2500, 600, "Single 文本", true, angle),
      TextRecord(3000, 2500, 2600, 1500, "Several lines wrap in their box", false, angle),
  };
}

inline LfxTemplate LabelOf(const std::vector<LfxRecord>& records) {
  LfxTemplate t;
  t.Cell(6000, 4000);
  for (const LfxRecord& r : records) t.Add(r);
  return t;
}

inline LfxFont FontOf(int32_t height) {
  LfxFont font;
  font.height = height;
  // The width counts in ten-thousandths: 10000 keeps the face's full width, and 5000 would halve
  // the glyphs.
  font.width = 10000;
  return font;
}

inline LfxRecord& Cells(LfxRecord& r, size_t box, int32_t x, int32_t y, int32_t w, int32_t h, int32_t rows,
                 int32_t columns) {
  // Thirteen 32-bit fields go in one after another from byte offset box, so the order of this list
  // is the layout. With box at 12, x lands at 12, rows at 28, columns at 32 and the last field at
  // 60.
  const int32_t fields[] = {x, y, w, h, rows, columns, 0, 20, 0, 0, 0, 1, 0};
  for (size_t i = 0; i < std::size(fields); ++i) r.I32(box + 4 * i, fields[i]);
  return r;
}

inline std::string PanelColumn(const std::string& source) {
  // The source is pasted in unescaped as both name and data source, so a quote or backslash in it
  // would break the JSON.
  return R"({"Name":")" + source + R"(","Alias":"","DataSource":")" + source + R"(","Align":0,"AlignTitle":1,"Weight":1})";
}

// The barcode, the 2D symbol and the word art turned a quarter about their corners, and a figure
// turned a quarter about its centre.
inline std::vector<LfxRecord> TurnedKinds() {
  using namespace lfx_code;
  // A positive angle turns clockwise. The 1000 x 800 figure keeps its centre (5500, 5400) and
  // covers x 5100 to 5900 and y 4900 to 5900, while the 2000 x 600 word art swings left of its
  // corner to x 6400 to 7000 and y 300 to 2300.
  return {
      LfxRecord::Make(kPath).Box(5000, 5000, 1000, 800).Rotation(90)
          .Points({{0, 0, 100}, {1, 50, 0}, {1, 100, 100}, {0x81, 0, 60}}),
      LfxRecord::Make(kBarcode).Box(2000, 300, 0, 0).Symbology("Code 128").U8(1, 1).U8(8, 2).U8(9, 2).I32(28, 2)
          .I32(32, 800).I32(56, -1).F32(64, 2.0f).Font(FontOf(300)).Rotation(90).Tails({"MATCH-128"}),
      LfxRecord::Make(kBarcode2D).Box(4800, 300, 0, 0).Symbology("QR Code").I32(32, 4).I32(36, 4).I32(52, -1)
          .I32(60, 1).I32(68, -1).Rotation(90).Tails({"QR MATCH"}),
      LfxRecord::Make(kWordArt).I32(4, 0).Box(7000, 300, 2000, 600).Font(FontOf(400)).Rotation(90).Tails({"Word"}),
  };
}

// One record of every bound or symbol kind on a 100 x 80 mm label, each in a box of its own; bound
// to kBoundKindsRecord, every one shows ink.
inline std::vector<LfxRecord> BoundKinds() {
  using namespace lfx_code;
  // The sources name and qty are keys of the entries under rows in kBoundKindsRecord.
  const std::string gridColumns =
      R"([{"Name":"Item","Value":"","DataSource":"name","Align":0,"Weight":2},)"
      R"({"Name":"Qty","Value":"","DataSource":"qty","Align":2,"Weight":1}])";
  const std::string header = R"([{"Name":"t","Value":"Nutrition","Align":1,"Status":1,"Border":1},)"
                             R"({"Name":"f","Value":"per 100 g","Align":0,"Status":1,"Border":1}])";
  const std::string panelColumns = "[" + PanelColumn("p") + "," + PanelColumn("c") + "," + PanelColumn("n") + "]";
  const std::string panelRows = R"([{"Project":"Energy","Content":"1000kJ","NRV":"12%"},)"
                                R"({"Project":"Protein","Content":"3g","NRV":"5%"}])";
  // The grids are named variables because Cells takes a non-const reference, which a temporary
  // from Make cannot bind to. Cells and the setters chained after it change the variable in place,
  // and the return list then adds the tails.
  LfxRecord text = LfxRecord::Make(kTextGrid);
  Cells(text, 4, 300, 6000, 4000, 600, 1, 3).Font(64, FontOf(300)).DataSource("list").Text(206, "v");
  LfxRecord bars = LfxRecord::Make(kBarcodeGrid);
  // The block that Cells writes from byte 12 ends at byte 64, clear of the fields set from 72 on.
  // The grid has one row of two columns, although list holds three entries.
  Cells(bars, 12, 4800, 4000, 5000, 1400, 1, 2).I32(72, 2).I32(76, 800).U8(9, 2).U8(10, 2).Font(96, FontOf(250))
      .Symbology("Code 128").DataSource("list").Text(288, "v");
  LfxRecord squares = LfxRecord::Make(kBarcode2DGrid);
  Cells(squares, 12, 4800, 5700, 5000, 1800, 1, 3).I32(72, 4).I32(76, 4).I32(88, 1).I32(96, -1)
      .Symbology("QR Code").DataSource("list").Text(304, "v");
  return {
      LfxRecord::Make(kBarcode).Box(300, 300, 0, 0).Symbology("Code 128").U8(1, 1).U8(8, 2).U8(9, 2).I32(28, 2)
          .I32(32, 800).I32(56, -1).F32(64, 2.0f).Font(FontOf(300)).Tails({"MATCH-128"}),
      LfxRecord::Make(kBarcode2D).Box(4800, 300, 0, 0).Symbology("QR Code").I32(32, 4).I32(36, 4).I32(52, -1)
          .I32(60, 1).I32(68, -1).Tails({"QR MATCH"}),
      LfxRecord::Make(kPath).Box(7000, 300, 1000, 800).Points({{0, 0, 100}, {1, 50, 0}, {0x81, 100, 100}}),
      LfxRecord::Make(kWordArt).I32(4, 0).Box(300, 1700, 2000, 600).Font(FontOf(400)).Tails({"Word"}),
      LfxRecord::Make(kDataGrid).Box(300, 2600, 4000, 400).I32(24, 1).I32(28, 5).I32(32, 20).Font(FontOf(280))
          .DataSource("rows").Tails({gridColumns}),
      LfxRecord::Make(kNutritionFacts).Box(7000, 1500, 2800, 2200).I32(24, 20).I32(196, 6000).Font(FontOf(300))
          .Tails({header, panelColumns, panelRows}),
      text.Tails({"", ""}),
      bars.Tails({"", ""}),
      squares.Tails({"", ""}),
  };
}

// The print record BoundKinds binds.
inline constexpr char kBoundKindsRecord[] = R"({"rows":[{"name":"Apple","qty":3},{"name":"Pear","qty":12}],)"
                                            R"("list":[{"v":"ROW-1"},{"v":"ROW-2"},{"v":"ROW-3"}]})";

}  // namespace kest::test
