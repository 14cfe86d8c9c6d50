/*
 * Builds the benchmark label record by record, in units of 0.01 mm, and supplies matching print
 * data. The variant with a symbol adds one record to the same base label, so the two differ only
 * in that symbol.
 */
#include "tests/support/sample_label.h"

namespace kest::test {

LfxTemplate SampleLabel() {
  LfxTemplate t;
  t.Cell(6000, 4000).Language("ZPL");
  LfxFont font;
  font.height = 400;
  font.face = u"Arial";
  const char* names[] = {"name", "spec", "batch"};
  for (int i = 0; i < 3; ++i) {
    t.Add(LfxRecord::Make(lfx_code::kText)
              .Box(300, 300 + i * 600, 5400, 500)
              .I32(36, -1)  // no background
              .Font(font)
              .DataSource(names[i])
              .Tails({"default"}));
  }
  t.Add(LfxRecord::Make(lfx_code::kBarcode)
            .Box(300, 2200, 5400, 1200)
            .I32(28, 2)      // module width in template dots
            .I32(32, 1000)   // bar height
            .U8(8, 2)        // text below
            .F32(64, 3.0f)   // wide-to-narrow ratio
            .I32(56, -1)     // no background
            .Font(font)
            .Symbology("Code 128")
            .DataSource("code")
            .Tails({"0000"}));
  t.Add(LfxRecord::Make(lfx_code::kLine).I32(4, 300).I32(8, 2050).I32(12, 5700).I32(16, 2050).I32(24, 30));
  return t;
}

LfxTemplate SampleLabelWithSymbol(const char* symbology) {
  LfxTemplate label = SampleLabel();
  label.Add(LfxRecord::Make(lfx_code::kBarcode2D)
                .Box(4200, 300, 1500, 1500)
                .Rotation(90)
                .Symbology(symbology)
                .I32(32, 4)
                .I32(36, 4)
                .I32(48, 0)
                .I32(52, -1)
                .I32(60, 1)
                .I32(68, -1)
                .DataSource("qr"));
  return label;
}

std::string SampleRecord() {
  return R"({"name": "Kest 标签 A-100", "spec": "500 g x 12", "batch": "B2026-12-21", "code": "KEST2026000123"})";
}

}  // namespace kest::test
