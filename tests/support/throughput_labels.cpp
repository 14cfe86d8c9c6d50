/*
 * Builds label templates and the JSON records that fill them, with a serial number varying the
 * data from label to label. A template's elements are bound by name, and the record function
 * beside it writes the same names as keys, so the two must be changed together. The same serial
 * gives the same record. Records are spliced from raw strings without JSON escaping, so inserted
 * text must hold no quotes or backslashes.
 */
#include "tests/support/throughput_labels.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"

namespace kest::test {

namespace {

// The width is a minimum, not a limit: 42 at width 4 gives "0042", but 12345 keeps its five
// digits. The modulo makes values repeat after a million serials.
std::string Digits(int serial, int width) {
  char out[16];
  std::snprintf(out, sizeof out, "%0*d", width, serial % 1000000);
  return out;
}

LfxFont Face(int32_t height, std::u16string face, int32_t weight = 400) {
  LfxFont font;
  font.height = height;
  font.face = std::move(face);
  font.weight = weight;
  return font;
}

// The name must equal a key of the record the label is printed with; the text itself comes from
// there.
LfxRecord BoundText(int32_t x, int32_t y, int32_t width, int32_t height, const LfxFont& font, std::string_view name) {
  return LfxRecord::Make(lfx_code::kText)
      .Box(x, y, width, height)
      .I32(36, -1)  // no background
      .Font(font)
      .DataSource(name)
      .Tails({"-"});
}

LfxRecord BoundQr(int32_t x, int32_t y, int32_t size, int32_t module, std::string_view name) {
  return LfxRecord::Make(lfx_code::kBarcode2D)
      .Box(x, y, size, size)
      .Symbology("QR Code")
      .I32(32, module)
      .I32(36, module)
      .I32(52, -1)
      .I32(60, 1)
      .I32(68, -1)
      .DataSource(name);
}

LfxRecord BoundCode128(int32_t x, int32_t y, int32_t width, int32_t height, int32_t barHeight, const LfxFont& font,
                       std::string_view name) {
  return LfxRecord::Make(lfx_code::kBarcode)
      .Box(x, y, width, height)
      .I32(28, 3)          // module width in template dots
      .I32(32, barHeight)  // 0.01 mm
      .U8(8, 2)            // text below
      .F32(64, 3.0f)
      .I32(56, -1)
      .Font(font)
      .Symbology("Code 128")
      .DataSource(name)
      .Tails({"0000"});
}

LfxRecord Ruling(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return LfxRecord::Make(lfx_code::kLine).I32(4, x1).I32(8, y1).I32(12, x2).I32(16, y2).I32(24, 30);
}

// A grey-shaded logo with a dark frame and a diagonal band: a picture the 1-bit conversion must
// threshold, not a flat colour.
std::string LogoPng() {
  kest::gfx::Bitmap logo(360, 150, kest::gfx::PixelFormat::Rgb24);
  for (int y = 0; y < logo.Height(); ++y) {
    for (int x = 0; x < logo.Width(); ++x) {
      // The frame is tested first when the grey is chosen, so it stays black where the band
      // crosses it.
      const bool frame = x < 6 || y < 6 || x >= logo.Width() - 6 || y >= logo.Height() - 6;
      // Each row moves the stripes two dots to the left; they are 40 dots wide and repeat every
      // 120.
      const bool band = (x + 2 * y) % 120 < 40;
      // Inside the frame the background stays at 184 or lighter, while the band brightens to the
      // right and passes mid-grey 128 at x = 264, so a threshold there splits the band itself.
      const auto grey = static_cast<uint32_t>(frame ? 0 : band ? 40 + x / 3 : 255 - y / 2);
      logo.SetPixel(x, y, 0xFF000000u | grey << 16 | grey << 8 | grey);
    }
  }
  std::string png;
  kest::gfx::EncodeImage(logo, "image/png", png);
  return png;
}

}  // namespace

// Without allNew only the code changes between serials, so the other fields stay identical. With
// it all four change: serial 42 gives "A-0042", "142 g x 12", "B2026-000042" and "KEST2026000042".
// The spec alone repeats after 900 serials.
std::string SampleRecordFor(int serial, bool allNew) {
  const std::string n = Digits(serial, 6);
  if (!allNew)
    return R"({"name": "Kest 标签 A-100", "spec": "500 g x 12", "batch": "B2026-12-21", "code": "KEST2026)" + n +
           "\"}";
  return R"({"name": "Kest 标签 A-)" + Digits(serial, 4) + R"(", "spec": ")" + std::to_string(100 + serial % 900) +
         R"( g x 12", "batch": "B2026-)" + n + R"(", "code": "KEST2026)" + n + "\"}";
}

// Ten fields in two columns and five rows; the last one ends at 5900 x 3730, inside the 6000 x
// 4000 cell.
LfxTemplate TextHeavyLabel() {
  LfxTemplate t;
  t.Cell(6000, 4000).Language("ZPL");
  const LfxFont faces[] = {Face(450, u"Arial", 700), Face(300, u"宋体"), Face(350, u"黑体"), Face(250, u"Arial")};
  for (int i = 0; i < 10; ++i) {
    const int column = i % 2;
    const int row = i / 2;
    // Makes "t0" to "t9"; a single character holds the index, so this scheme ends at ten fields.
    const char name[] = {'t', static_cast<char>('0' + i), 0};
    t.Add(BoundText(200 + column * 2900, 200 + row * 720, 2800, 650, faces[i % 4], name));
  }
  return t;
}

// Writes the keys t0 to t9 that TextHeavyLabel binds. Every third field carries the six-digit
// serial and the others a number of their own: serial 5 makes field 4 "Lot L-0039", from 5 * 7 +
// 4.
std::string TextHeavyRecord(int serial) {
  const std::string n = Digits(serial, 6);
  const char* templates[] = {"Order %s",          "收货人 张%s",       "上海市浦东新区 %s 号", "Qty %s pcs",
                             "Lot L-%s",          "产地 中国 %s",      "Best before 2027-%s",  "保质期 %s 天",
                             "Ref KX-%s-B",       "批号 %s 合格"};
  std::string record = "{";
  for (int i = 0; i < 10; ++i) {
    char text[96];
    // The temporary string behind c_str() lives until the end of this statement, so the pointer
    // must not be kept.
    std::snprintf(text, sizeof text, templates[i], (i % 3 == 0 ? n : Digits(serial * 7 + i, 4)).c_str());
    record += (i ? ", \"t" : "\"t") + std::to_string(i) + "\": \"" + text + "\"";
  }
  return record + "}";
}

// The table's eight cells are empty; the values are separate text elements laid over its second
// column. That column spans 1400 to 3700, so texts from 1450 to 3650 stay off the lines, as does
// the QR code from 3900 on.
LfxTemplate TableLabel() {
  LfxTemplate t;
  t.Cell(6000, 4000).Language("ZPL");
  t.Add(LfxRecord::Make(lfx_code::kTable)
            .Box(200, 200, 0, 0)
            .I32(24, 20)
            .I32(32, -1)
            .Table({900, 900, 900, 900}, {1200, 2300}, std::vector<LfxTableCell>(8)));
  const LfxFont font = Face(300, u"Arial");
  const LfxFont cjk = Face(300, u"黑体");
  const char* names[] = {"item", "qty", "lot", "date"};
  // The step of 900 equals the table's row height; changing one without the other moves the texts
  // out of their rows.
  for (int row = 0; row < 4; ++row)
    t.Add(BoundText(1450, 300 + row * 900, 2200, 700, row % 2 ? cjk : font, names[row]));
  t.Add(BoundQr(3900, 600, 1900, 4, "qr"));
  return t;
}

// Lot and QR address carry the six-digit serial, while the item size repeats every 80 serials and
// the quantity every 1000.
std::string TableRecord(int serial) {
  const std::string n = Digits(serial, 6);
  return R"({"item": "Bolt M8 x )" + std::to_string(20 + serial % 80) + R"(", "qty": "数量 )" +
         std::to_string(serial % 1000) + R"(", "lot": "L)" + n + R"(", "date": "日期 2026-12-)" + Digits(serial, 2) +
         R"(", "qr": "https://label.example.com/t/)" + n + "\"}";
}

// Three rulings split the label into sender, receiver, tracking code and notes. Each block ends
// above the next ruling: the receiver's last line, for example, ends at 5350 and the ruling is at
// 5500.
LfxTemplate ShippingLabel() {
  LfxTemplate t;
  t.Cell(10160, 15240).Language("ZPL");
  t.Add(LfxRecord::Make(lfx_code::kImage).Box(400, 400, 3000, 1250).ImageBytes(LogoPng()));
  const LfxFont small = Face(300, u"Arial");
  const LfxFont large = Face(550, u"Arial", 700);
  const LfxFont cjk = Face(450, u"黑体");
  const char* sender[] = {"from", "fromStreet", "fromCity"};
  for (int i = 0; i < 3; ++i) t.Add(BoundText(3800, 400 + i * 420, 6000, 400, small, sender[i]));
  t.Add(Ruling(300, 1900, 9860, 1900));
  const char* receiver[] = {"to", "toStreet", "toCity", "toPhone"};
  for (int i = 0; i < 4; ++i) t.Add(BoundText(400, 2200 + i * 800, 9400, 750, i == 0 ? cjk : large, receiver[i]));
  t.Add(Ruling(300, 5500, 9860, 5500));
  t.Add(BoundCode128(600, 5900, 9000, 3200, 2400, small, "tracking"));
  t.Add(Ruling(300, 9400, 9860, 9400));
  t.Add(BoundQr(400, 9800, 3600, 6, "url"));
  const char* notes[] = {"service", "weight", "ref"};
  for (int i = 0; i < 3; ++i) t.Add(BoundText(4400, 10000 + i * 900, 5400, 800, i == 0 ? cjk : large, notes[i]));
  return t;
}

std::string ShippingRecord(int serial) {
  const std::string n = Digits(serial, 6);
  // A second number that differs from the serial: 42 gives "0553". The product is formed before
  // Digits reduces it, so serials must stay below about 165 million to fit an int.
  const std::string k = Digits(serial * 13 + 7, 4);
  // Tracking number and address share the same serial digits, so the Code 128 and QR symbols of
  // one label agree.
  return R"({"from": "Kest Logistics )" + k + R"(", "fromStreet": ")" + std::to_string(1 + serial % 400) +
         R"( Harbour Road", "fromCity": "Ningbo 315)" + Digits(serial, 3) + R"(", "to": "收件人 李)" + k +
         R"(", "toStreet": ")" + std::to_string(10 + serial % 90) + R"( Elm Street Apt )" + k +
         R"(", "toCity": "Springfield IL 62)" + Digits(serial, 3) + R"(", "toPhone": "+1 217 555 )" + k +
         R"(", "tracking": "1Z4W8)" + n + R"(", "url": "https://label.example.com/track/1Z4W8)" + n +
         R"(", "service": "次日达 )" + Digits(serial, 2) + R"(", "weight": ")" + std::to_string(1 + serial % 30) +
         R"(.5 kg", "ref": "PO-)" + n + "\"}";
}

}  // namespace kest::test
