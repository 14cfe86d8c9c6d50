/*
 * Builds one small label template for each element kind, plus one label that holds them together,
 * and pairs each with the same JSON print record. KindRecords makes the named element records,
 * KindLabel the empty label they go on, and ElementKindCases joins the two and serialises the
 * result. The member names bound in the element records must match those in the JSON record, so a
 * change to one needs the same change in the other.
 */
#include "tests/support/element_kind_labels.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"

namespace kest::test {

namespace {

namespace code = lfx_code;

// A checkerboard of 4-pixel squares, so the picture holds both black and white: pixel (0, 0) gives
// 0 and is white, pixel (4, 0) gives 1 and is black, pixel (4, 4) gives 2 and is white again.
std::string SmallPng() {
  gfx::Bitmap picture(24, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 24; ++x) picture.SetPixel(x, y, (x / 4 + y / 4) % 2 ? 0xFF000000u : 0xFFFFFFFFu);
  std::string bytes;
  gfx::EncodeImage(picture, "image/png", bytes);
  return bytes;
}

// Sets the height alone; the other fields keep the defaults of LfxFont.
LfxFont Font(int32_t height) {
  LfxFont font;
  font.height = height;
  return font;
}

// The records of every kind, each placed in its own part of an 80 x 50 mm label.
std::vector<std::pair<std::string, LfxRecord>> KindRecords() {
  // The columns name the members they read from each array entry: "name" from the entries of
  // "rows" here, "p" and "c" from those of "facts" in the panel below.
  const std::string gridColumns = R"([{"Name":"Item","Value":"","DataSource":"name","Align":0,"Weight":1}])";
  const std::string panelColumns =
      R"([{"Name":"Item","Alias":"","DataSource":"p","Align":0,"Weight":1},)"
      R"({"Name":"Qty","Alias":"","DataSource":"c","Align":0,"Weight":1}])";
  // The grids with cells share their placement fields from `box` on: box, rows, columns, gaps.
  auto cells = [](LfxRecord r, size_t box, int32_t x, int32_t y, int32_t w, int32_t h) {
    // Written as consecutive 4-byte fields from box on, 52 bytes in all. The box starts at byte 4
    // in the text grid and at byte 12 in the two barcode grids. One row of two columns gives two
    // cells, as many as "rows" has entries.
    const int32_t fields[] = {x, y, w, h, 1, 2, 0, 0, 0, 0, 0, 1, 0};
    for (size_t i = 0; i < std::size(fields); ++i) r.I32(box + 4 * i, fields[i]);
    return r;
  };
  // In the grids with cells, the setters chained after cells() must stay after it: in the text
  // grid, I32(32, 20) replaces the 0 that the helper has just written at byte 4 + 4 * 7 = 32.
  return {
      {"line", LfxRecord::Make(code::kLine).I32(4, 100).I32(8, 100).I32(12, 3000).I32(16, 900).I32(24, 30).I32(32, 1)},
      {"rectangle", LfxRecord::Make(code::kRectangle).Box(100, 100, 2000, 1000).I32(20, 20).I32(24, 200).I32(32, -1)},
      {"ellipse", LfxRecord::Make(code::kEllipse).Box(2200, 100, 1500, 1000).Rotation(30).I32(24, 20).I32(32, 0)},
      {"diamond", LfxRecord::Make(code::kDiamond).Box(3800, 100, 1000, 1000).I32(24, 20).I32(32, -1).I32(36, 2)},
      {"triangle", LfxRecord::Make(code::kTriangle).Box(5000, 100, 1000, 1000).I32(20, 20).I32(24, 2).I32(32, 0)},
      {"table", LfxRecord::Make(code::kTable).Box(6200, 100, 0, 0).I32(24, 20).Table(
                    {300, 300}, {600, 600}, std::vector<LfxTableCell>(4))},
      {"image", LfxRecord::Make(code::kImage).Box(100, 1300, 1200, 800).I32(80, 1).ImageBytes(SmallPng())},
      {"path", LfxRecord::Make(code::kPath).Box(1400, 1300, 800, 800).Rotation(15).I32(24, 0).Points(
                   {{0, 0, 0}, {1, 1, 0}, {3, 2, 1}, {3, 1, 2}, {3, 0, 1}, {0x81, 0, 0}})},
      {"text", LfxRecord::Make(code::kText).Box(2300, 1300, 2500, 800).I32(36, -1).Font(Font(300)).DataSource("t")
                   .Tails({"default"})},
      {"barcode", LfxRecord::Make(code::kBarcode).Box(4900, 1300, 3000, 800).Symbology("Code 128").I32(28, 2)
                      .I32(32, 600).I32(56, -1).F32(64, 3.0f).U8(8, 1).Font(68, Font(250)).DataSource("code")
                      .Tails({"12345"})},
      {"qr", LfxRecord::Make(code::kBarcode2D).Box(100, 2200, 1200, 1200).Symbology("QR Code").I32(32, 4)
                 .I32(36, 4).I32(52, -1).I32(60, 1).I32(68, -1).DataSource("qr").Tails({"kind"})},
      {"word_art", LfxRecord::Make(code::kWordArt).I32(4, 4).Box(1400, 2200, 2500, 800).Font(Font(400))
                       .Tails({"BULGE"})},
      {"data_grid", LfxRecord::Make(code::kDataGrid).Box(4000, 2200, 3000, 300).I32(24, 1).I32(28, -1).I32(32, 20)
                        .Font(Font(200)).DataSource("rows").Tails({gridColumns})},
      {"nutrition", LfxRecord::Make(code::kNutritionFacts).Box(100, 3500, 3000, 1400).I32(24, 20).I32(196, 4000)
                        .Font(Font(200)).DataSource("facts").Tails({"", panelColumns, "[]"})},
      {"text_grid", cells(LfxRecord::Make(code::kTextGrid), 4, 3200, 3500, 2000, 500).I32(32, 20).Font(64, Font(200))
                        .DataSource("rows").Text(206, "name").Tails({"", ""})},
      {"barcode_grid", cells(LfxRecord::Make(code::kBarcodeGrid), 12, 3200, 4000, 2400, 900).I32(72, 2).I32(76, 600)
                           .Symbology("Code 128").DataSource("rows").Text(288, "name").Tails({"", ""})},
      {"qr_grid", cells(LfxRecord::Make(code::kBarcode2DGrid), 12, 5700, 3000, 2200, 1000).I32(72, 4).I32(76, 4)
                      .Symbology("QR Code").DataSource("rows").Text(304, "name").Tails({"", ""})},
  };
}

// Sizes are in hundredths of a millimetre, so 8000 x 5000 is the 80 x 50 mm label.
LfxTemplate KindLabel() {
  LfxTemplate t;
  t.Cell(8000, 5000).Language("ZPL");
  return t;
}

}  // namespace

std::vector<HostileCase> ElementKindCases() {
  const std::string record = R"({"t":"Text 12","code":"A-1234","qr":"https://example.org/k",)"
                             R"("rows":[{"name":"A1"},{"name":"B2"}],"facts":[{"p":"Energy","c":"100"}]})";
  // The case names come from KindRecords with "kind_" in front, so renaming an element there
  // renames its case.
  std::vector<HostileCase> cases;
  // Gathers a second copy of each element while the loop builds the single-kind labels, and
  // becomes the last case.
  LfxTemplate all = KindLabel();
  for (const auto& [name, record_] : KindRecords()) {
    LfxTemplate one = KindLabel();
    one.Add(record_);
    all.Add(record_);
    cases.push_back({"kind_" + name, one.Build(), record});
  }
  cases.push_back({"kind_all", all.Build(), record});
  return cases;
}

}  // namespace kest::test
