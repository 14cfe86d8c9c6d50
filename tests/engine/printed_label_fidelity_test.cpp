// What every printer language prints is what the label's drawing shows. Each language and printer
// model, at each page rotation, prints the sample label, a template of every element kind and one of
// the kinds printed as pictures of their drawing (paths, word art, grids, nutrition panels); its job
// is read back by the reader of its language (tests/support) and compared dot for dot with the drawn
// sheet, turned as the printer turns it. Symbols and texts the printer draws itself are compared by
// their data, place and module size instead, and every symbol is decoded with ZXing from the print.

#include <gtest/gtest.h>

#include <ZXing/BarcodeFormat.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "label/barcode/k_barcode.h"
#include "label/barcode/k_barcode_2d.h"
#include "label/call/print_call.h"
#include "label/element/k_element.h"
#include "label/encoders/base/base_encoder.h"
#include "label/encoders/printer_languages.h"
#include "label/text/k_label.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"
#include "tests/engine/drawn_element_records.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/support/printer_job_reader.h"
#include "tests/support/sample_label.h"
#include "tests/support/zxing_reader.h"
#include "tests/support/test_texts.h"

using kest::test::Utf8;

namespace {

using kest::test::LfxFont;
using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::PrintedJob;
using kest::test::RasterPicture;
namespace code = kest::test::lfx_code;

constexpr int32_t kDpi = 203;

const char* const kLanguages[] = {
    "ZPL",  "IPL",  "SBPL",           "PPLA",           "PPLB",          "PPLE",
    "CPCL", "CPCL-HM", "CPCL-HM-A300S", "CPCL-SP-T11/L21", "CPCL-ZICOX-CC3", "CPCL-IZM-ID332",
    "CPCL-ZPRT", "CPCL-ZPRT-ZR138", "TSPL", "TSPL-SP-T11/L21", "TSPL-GP-3120TU", "TSPL-HP-HT300",
    "DP",   "ESC",  "ESC-HPRT",
};

// ---- Templates (lengths in 0.01 mm; at 203 dpi a dot is 0.125 mm) ----

LfxRecord Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t width, int32_t dash = 0) {
  return LfxRecord::Make(code::kLine).I32(4, x1).I32(8, y1).I32(12, x2).I32(16, y2).I32(24, width).I32(32, dash);
}

LfxRecord Box(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stroke, int32_t fill = -1, int32_t dash = 0,
              int32_t radius = 0) {
  return LfxRecord::Make(code::kRectangle).Box(x, y, w, h).I32(20, stroke).I32(24, radius).I32(32, fill).I32(36, dash);
}

LfxRecord Ellipse(int32_t x, int32_t y, int32_t w, int32_t h, int32_t stroke, int32_t fill = -1) {
  return LfxRecord::Make(code::kEllipse).Box(x, y, w, h).I32(24, stroke).I32(32, fill).I32(36, 0);
}

LfxRecord Text(int32_t x, int32_t y, int32_t w, int32_t h, int32_t fontHeight, const char* source, bool natural) {
  LfxFont font;
  font.height = fontHeight;
  LfxRecord r = LfxRecord::Make(code::kText).Box(x, y, w, h).Font(font).I32(36, -1).DataSource(source).Tails({"-"});
  if (natural) r.U8(2, 1).U8(3, 1);  // one line at its natural size: native where the language has text
  return r;
}

LfxRecord Barcode(int32_t x, int32_t y, int32_t w, int32_t h, const char* symbology, const char* source) {
  return LfxRecord::Make(code::kBarcode)
      .Box(x, y, w, h)
      .I32(28, 2)     // module width in template dots
      .I32(32, 800)   // bar height
      .U8(8, 2)       // text below
      .U8(9, 1)       // centred
      .F32(64, 3.0f)
      .I32(56, -1)
      .Font(LfxFont{})
      .Symbology(symbology)
      .DataSource(source)
      .Tails({"0"});
}

LfxRecord Symbol(int32_t x, int32_t y, int32_t side, const char* symbology, const char* source, int32_t module,
                 int32_t row) {
  return LfxRecord::Make(code::kBarcode2D)
      .Box(x, y, side, side)
      .Symbology(symbology)
      .DataSource(source)
      .I32(32, module)
      .I32(36, row)
      .I32(60, 1)
      .I32(68, -1)
      .Tails({"-", "", ""});
}

// A black square PNG with a white square inside.
std::string PicturePng() {
  kest::gfx::Bitmap picture(16, 16);
  picture.Fill(kest::gfx::kOpaqueBlack);
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) picture.SetPixel(x, y, kest::gfx::kOpaqueWhite);
  std::string png;
  EXPECT_TRUE(kest::gfx::EncodeImage(picture, "image/png", png));
  return png;
}

// 80 x 70 mm: texts, lines, plain, filled, dashed and rounded boxes, ellipses, a picture, a table, a
// Code 128, a QR Code, a Data Matrix and a PDF417, and last a rounded frame over all of them, 3.5 mm
// inside the label's edges.
LfxTemplate EveryElement() {
  LfxTemplate t;
  t.Cell(8000, 7000);
  t.Add(Text(400, 400, 3600, 500, 400, "name", false));
  t.Add(Text(4400, 400, 3000, 500, 300, "tag", true));
  t.Add(Line(400, 1100, 3600, 1100, 30));
  t.Add(Line(3900, 1000, 3900, 2000, 40));
  t.Add(Line(4300, 1000, 5300, 1800, 30));
  t.Add(Line(5600, 1100, 7600, 1100, 30, 1));
  t.Add(Box(400, 1400, 1000, 800, 30));
  t.Add(Box(1600, 1400, 800, 800, 20, 0));
  t.Add(Box(2600, 1400, 1000, 800, 30, -1, 2));
  t.Add(Box(5600, 1400, 1000, 700, 30, -1, 0, 200));
  t.Add(Ellipse(6800, 1400, 800, 700, 20, 0));
  t.Add(LfxRecord::Make(code::kImage).Box(400, 2300, 1200, 1200).ImageBytes(PicturePng()));
  t.Add(LfxRecord::Make(code::kTable).Box(1800, 2400, 0, 0).I32(24, 30).Table(
      {500, 500}, {1000, 1000}, std::vector<kest::test::LfxTableCell>(4)));
  t.Add(Ellipse(4200, 2400, 1200, 800, 30));
  t.Add(Barcode(400, 3700, 4000, 1200, "Code 128", "code"));
  t.Add(Symbol(4800, 3700, 1400, "QR Code", "qr", 4, 4));
  t.Add(Symbol(6400, 3700, 1200, "Data Matrix", "dm", 4, 4));
  t.Add(Symbol(400, 5200, 4400, "PDF 417", "pdf", 2, 4));
  t.Add(Box(350, 350, 7300, 6300, 20, -1, 0, 300));
  return t;
}

constexpr char kEveryElementRecord[] =
    R"({"name": "Kest 标签 A-100", "tag": "KEST-42", "code": "KEST2026000123", "qr": "HTTPS://KEST.EXAMPLE/7",
        "dm": "DM-42", "pdf": "PDF-417"})";

// 80 x 70 mm of the kinds printed as a picture of their own drawing: a path turned about its centre,
// word art on an ellipse and in a dip, a data grid and a text grid with thick lines, and a nutrition
// panel.
LfxTemplate EveryDrawnElement() {
  LfxTemplate t;
  t.Cell(8000, 7000);
  t.Add(kest::test::PathRecord(500, 400, 1600, 1000, 90, 0, kest::test::EllFigure()));
  t.Add(kest::test::WordArtRecord(1, 2600, 300, 2600, 1400, "KESTREL"));
  t.Add(kest::test::WordArtRecord(7, 5300, 300, 2400, 1400, "DIP"));
  t.Add(kest::test::DataGridRecord(400, 2000, 3500, 60));
  t.Add(kest::test::TextGridRecord(4300, 2000, 3300, 1800, 60));
  t.Add(kest::test::NutritionPanelRecord(400, 4200, 7200, 2300, 60));
  return t;
}

// ---- Printing and reading back ----

struct Area {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

// The label as printed and as drawn, turned alike, with the elements' places on the printed label.
struct Printout {
  int32_t status = 0;
  std::string bytes;
  PrintedJob job;
  RasterPicture drawn;
  struct Element {
    std::string text;  // UTF-8, as bound
    int module = 0;    // symbols: module (narrow bar) width in dots
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
    Area area;  // on the printed label
  };
  std::vector<Element> elements;
  orvane::PrintDropReport drops;
};

// A sheet rectangle on the label turned clockwise by rotation, as RasterPicture's Turned turns dots.
Area TurnedArea(const Area& a, int width, int height, int rotation) {
  switch (rotation) {
    case 90: return {height - a.bottom, a.left, height - a.top, a.right};
    case 180: return {width - a.right, height - a.bottom, width - a.left, height - a.top};
    case 270: return {a.top, width - a.right, a.bottom, width - a.left};
    default: return a;
  }
}

ZXing::BarcodeFormat FormatOf(const std::u16string& symbology) {
  if (symbology == u"Code 128") return ZXing::BarcodeFormat::Code128;
  if (symbology == u"EAN 13") return ZXing::BarcodeFormat::EAN13;
  if (symbology == u"QR Code") return ZXing::BarcodeFormat::QRCode;
  if (symbology == u"Data Matrix") return ZXing::BarcodeFormat::DataMatrix;
  if (symbology == u"PDF 417") return ZXing::BarcodeFormat::PDF417;
  return ZXing::BarcodeFormat::None;
}

Printout PrintAndRead(LfxTemplate t, const std::string& language, int32_t rotation, const char* record,
                      int32_t copies = 1, int32_t loadDpi = kDpi) {
  Printout p;
  t.Language(language).Rotation(rotation);
  orvane::LFXContext context;
  EXPECT_EQ(kest::test::LoadCopy(context, t.Build(), loadDpi), 0);
  const std::string data = record;
  p.status = context.PrintCommands(0, copies, data.data(), int32_t(data.size()), p.bytes);
  p.drops = context.drops;
  p.job = kest::test::ReadPrinterJob(language, p.bytes, loadDpi);

  kest::gfx::Bitmap sheet;
  EXPECT_EQ(context.RenderSheetBitmap(0, 0, 0, 0, 0, data.data(), int32_t(data.size()), sheet), 0);
  const int turn = orvane::EncoderRotation(rotation);
  const RasterPicture upright = kest::test::PictureOf(sheet);
  p.drawn = kest::test::Turned(upright, turn);
  for (const auto& element : context.elements) {
    orvane::KRect r;
    element->GetDotBounds(r);
    Area drawnArea{r.left, r.top, r.right, r.bottom};
    if (const auto* symbol = dynamic_cast<const orvane::KSymbolElement*>(element.get())) {
      // A symbol's drawing (its text line too) may reach past its box.
      kest::gfx::Point offset;
      const kest::gfx::Bitmap own = symbol->CreateBitmap(offset);
      const int left = r.left + offset.x, top = r.top + offset.y;
      if (!own.IsNull())
        drawnArea = {std::min(drawnArea.left, left), std::min(drawnArea.top, top),
                     std::max(drawnArea.right, left + own.Width()), std::max(drawnArea.bottom, top + own.Height())};
    }
    Printout::Element e;
    e.area = TurnedArea(drawnArea, upright.width, upright.height, turn);
    if (const auto* text = dynamic_cast<const orvane::KLabel*>(element.get())) e.text = Utf8(text->displayText);
    if (const auto* barcode = dynamic_cast<const orvane::KBarcode*>(element.get())) {
      e.text = Utf8(barcode->text);
      e.module = barcode->moduleWidth;
      e.format = FormatOf(barcode->symbology);
    }
    if (const auto* symbol = dynamic_cast<const orvane::KBarcode2D*>(element.get())) {
      e.text = Utf8(symbol->text);
      e.module = symbol->moduleWidth;
      e.format = FormatOf(symbol->symbology);
    }
    p.elements.push_back(e);
  }
  return p;
}

// ---- Comparison ----

bool Black(const RasterPicture& p, int x, int y) {
  return x >= 0 && y >= 0 && x < p.width && y < p.height && p.At(x, y);
}

bool BlackNear(const RasterPicture& p, int x, int y, int reach) {
  for (int yy = y - reach; yy <= y + reach; ++yy)
    for (int xx = x - reach; xx <= x + reach; ++xx)
      if (Black(p, xx, yy)) return true;
  return false;
}

struct Difference {
  int unmatched = 0;  // black dots of either with no black dot of the other within reach
  int dark = 0;       // black dots of the drawing
};

// Compared outside the masked areas; a dot matches a black dot of the other within reach.
Difference Compare(const RasterPicture& printed, const RasterPicture& drawn, const std::vector<Area>& masked,
                   int reach) {
  Difference d;
  const int width = std::max(printed.width, drawn.width), height = std::max(printed.height, drawn.height);
  const auto isMasked = [&](int x, int y) {
    return std::any_of(masked.begin(), masked.end(),
                       [&](const Area& a) { return x >= a.left && x < a.right && y >= a.top && y < a.bottom; });
  };
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool want = Black(drawn, x, y), got = Black(printed, x, y);
      if (!want && !got) continue;
      if (isMasked(x, y)) continue;
      d.dark += want;
      if (want && !BlackNear(printed, x, y, reach)) ++d.unmatched;
      if (got && !BlackNear(drawn, x, y, reach)) ++d.unmatched;
    }
  return d;
}

Area Grown(Area a, int by) { return {a.left - by, a.top - by, a.right + by, a.bottom + by}; }

bool Inside(const Area& a, int x, int y) { return x >= a.left && x <= a.right && y >= a.top && y <= a.bottom; }

// The places of what the printer drew itself: each native mark belongs to the element of its data, lies
// at a corner of it and has its module size. Returns the areas to leave out of the dot comparison.
std::vector<Area> CheckNativeMarks(const Printout& p) {
  std::vector<Area> masked;
  for (const kest::test::NativeMark& mark : p.job.natives) {
    SCOPED_TRACE(mark.command + " \"" + mark.data + "\"");
    const auto owner = std::find_if(p.elements.begin(), p.elements.end(),
                                    [&](const Printout::Element& e) { return !e.text.empty() && e.text == mark.data; });
    if (owner == p.elements.end()) {
      ADD_FAILURE() << "no element holds the data of a native command";
      continue;
    }
    EXPECT_TRUE(Inside(Grown(owner->area, 2), mark.x, mark.y)) << mark.x << "," << mark.y;
    if (mark.module != 0) {
      EXPECT_EQ(mark.module, owner->module);
    }
    Area covered = owner->area;
    if (mark.right > mark.left)
      covered = {std::min(covered.left, mark.left), std::min(covered.top, mark.top),
                 std::max(covered.right, mark.right), std::max(covered.bottom, mark.bottom)};
    masked.push_back(Grown(covered, 2));
  }
  return masked;
}

// Each symbol decodes from its own part of the print: the black dots where the printer drew it (or where
// its drawing is, for a graphic), cut tight and set in a quiet zone.
void ExpectSymbolsDecode(const Printout& p) {
  for (const Printout::Element& e : p.elements) {
    if (e.format == ZXing::BarcodeFormat::None) continue;
    SCOPED_TRACE(e.text);
    Area area = e.area;
    bool drawnByPrinter = false;
    for (const kest::test::NativeMark& mark : p.job.natives)
      if (mark.data == e.text) {
        drawnByPrinter = true;
        area = {mark.left, mark.top, mark.right, mark.bottom};
      }
    // A PDF417 the printer lays out itself is not painted by the reader: nothing to decode.
    if (drawnByPrinter && area.right <= area.left) continue;
    Area tight{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x)
        if (Black(p.job.label, x, y))
          tight = {std::min(tight.left, x), std::min(tight.top, y), std::max(tight.right, x + 1),
                   std::max(tight.bottom, y + 1)};
    ASSERT_LT(tight.left, tight.right) << "nothing printed";
    constexpr int kQuiet = 16;
    const int w = tight.right - tight.left + 2 * kQuiet, h = tight.bottom - tight.top + 2 * kQuiet;
    std::vector<uint8_t> lum(size_t(w) * h, 255);
    for (int y = tight.top; y < tight.bottom; ++y)
      for (int x = tight.left; x < tight.right; ++x)
        if (Black(p.job.label, x, y)) lum[size_t(y - tight.top + kQuiet) * w + (x - tight.left + kQuiet)] = 0;
    ZXing::DecodeHints hints;
    hints.setFormats(e.format).setTryRotate(true).setTryHarder(true);
    const ZXingReading read = ReadWithZXing(lum, w, h, hints);
    EXPECT_TRUE(read.valid);
    EXPECT_EQ(read.text, e.text);
  }
}

// The print is the drawing: nothing was left out, the job reads back, the label has the drawing's size
// (a sheet picture may stop at its last black row), the native marks are where their elements are, and
// outside them no more dots differ than the edges of turned and thresholded pictures explain.
void ExpectPrintIsDrawing(const Printout& p, const std::string& language) {
  ASSERT_EQ(p.status, 0) << p.status;
  EXPECT_TRUE(p.drops.Empty()) << orvane::DropText(p.drops.listed[0]);
  ASSERT_TRUE(p.job.label.ok) << p.job.label.error;
  // A raster line of the sheet pictures is whole bytes.
  const bool escRaster = language == "ESC" || language == "ESC-HPRT";
  EXPECT_EQ(p.job.label.width, escRaster ? (p.drawn.width + 7) / 8 * 8 : p.drawn.width);
  if (language == "ESC")
    EXPECT_LE(p.job.label.height, p.drawn.height);
  else
    EXPECT_EQ(p.job.label.height, p.drawn.height);
  const Difference d = Compare(p.job.label, p.drawn, CheckNativeMarks(p), 1);
  ASSERT_GT(d.dark, 0);
  EXPECT_LE(d.unmatched, 2 + d.dark / 50) << "of " << d.dark << " dark dots";
}

// ---- The table: every language at every page rotation ----

class PrintedLabel : public testing::TestWithParam<std::tuple<const char*, int32_t>> {};

TEST_P(PrintedLabel, SampleLabelIsItsDrawing) {
  const auto [language, rotation] = GetParam();
  const Printout p = PrintAndRead(kest::test::SampleLabel(), language, rotation, kest::test::SampleRecord().c_str());
  ExpectPrintIsDrawing(p, language);
  ExpectSymbolsDecode(p);
}

TEST_P(PrintedLabel, EveryElementIsItsDrawing) {
  const auto [language, rotation] = GetParam();
  const Printout p = PrintAndRead(EveryElement(), language, rotation, kEveryElementRecord);
  ExpectPrintIsDrawing(p, language);
  ExpectSymbolsDecode(p);
}

TEST_P(PrintedLabel, EveryDrawnElementIsItsDrawing) {
  const auto [language, rotation] = GetParam();
  const Printout p = PrintAndRead(EveryDrawnElement(), language, rotation, kest::test::kGridRows);
  ExpectPrintIsDrawing(p, language);
}

std::string CaseName(const testing::TestParamInfo<std::tuple<const char*, int32_t>>& info) {
  std::string name = std::get<0>(info.param);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name + "_" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndRotations, PrintedLabel,
                         testing::Combine(testing::ValuesIn(kLanguages), testing::Values(0, 90, 180, 270)), CaseName);

// ---- Cases of their own ----

std::vector<std::string> CommandLanguages() {
  std::vector<std::string> out;
  for (const char* language : kLanguages)
    if (std::string(language) != "DP" && std::string(language).rfind("ESC", 0) != 0) out.push_back(language);
  return out;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// 40 x 30 mm with the given elements.
LfxTemplate SmallLabel(std::initializer_list<LfxRecord> records) {
  LfxTemplate t;
  t.Cell(4000, 3000);
  for (const LfxRecord& r : records) t.Add(r);
  return t;
}

TEST(LabelPrint, AGraphicAddsItsInkToWhatIsPrintedBeforeIt) {
  // The rounded frame is one graphic over the whole label, sent after the text and the barcode.
  const LfxTemplate t = SmallLabel({Text(400, 300, 3000, 500, 400, "name", false),
                                    Barcode(400, 1000, 3200, 1200, "Code 128", "code"),
                                    Box(100, 100, 3800, 2800, 20, -1, 0, 300)});
  for (const char* language : {"TSPL", "TSPL-SP-T11/L21", "TSPL-GP-3120TU", "TSPL-HP-HT300"}) {
    SCOPED_TRACE(language);
    const Printout p = PrintAndRead(t, language, 0, R"({"name": "KEST", "code": "K12345"})");
    ExpectPrintIsDrawing(p, language);
    ExpectSymbolsDecode(p);
  }
}

TEST(LabelPrint, ASheetPictureKeepsItsWhiteRowsAboveTheFirstDots) {
  // Nothing in the first 48 rows (6 mm): the box prints 48 rows down the paper.
  const LfxTemplate t = SmallLabel({Box(1000, 800, 2000, 1000, 30, 0)});
  for (int32_t rotation : {0, 180}) {
    SCOPED_TRACE(rotation);
    const Printout p = PrintAndRead(t, "ESC", rotation, "{}");
    ExpectPrintIsDrawing(p, "ESC");
  }
}

TEST(LabelPrint, EveryCopyOfTheSheetIsPrinted) {
  // Two records on a sheet of two labels, three copies.
  LfxTemplate t = SmallLabel({Text(400, 300, 3000, 500, 400, "name", false)});
  t.Sheet(1, 2);
  const char* records = R"([{"name": "KEST 1"}, {"name": "KEST 2"}])";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const Printout once = PrintAndRead(t, language, 0, records, 1);
    const Printout thrice = PrintAndRead(t, language, 0, records, 3);
    ASSERT_TRUE(thrice.job.label.ok) << thrice.job.label.error;
    if (StartsWith(language, "ESC")) {
      // The paper carries the sheet three times.
      const auto count = [](const RasterPicture& pic) { return std::count(pic.black.begin(), pic.black.end(), 1); };
      EXPECT_GT(count(once.job.label), 0);
      EXPECT_EQ(count(thrice.job.label), 3 * count(once.job.label));
    } else {
      EXPECT_EQ(once.job.copies, 1);
      EXPECT_EQ(thrice.job.copies, 3);
    }
  }
}

TEST(LabelPrint, FilledAndDashedBoxesPrintAsDrawn) {
  const LfxTemplate t = SmallLabel({Box(400, 400, 1400, 1000, 20, 0), Box(2200, 400, 1400, 1000, 30, -1, 1),
                                    Box(400, 1800, 1400, 800, 30, 0, 3)});
  for (const char* language : kLanguages)
    for (int32_t rotation : {0, 90}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(rotation));
      ExpectPrintIsDrawing(PrintAndRead(t, language, rotation, "{}"), language);
    }
}

TEST(LabelPrint, NativeLinesAndBoxesAreTheSameDotsInEveryLanguage) {
  // Strokes of 3 and 2 dots: half an odd stroke is rounded.
  const LfxTemplate t = SmallLabel({Line(400, 400, 3600, 400, 40), Line(400, 700, 3600, 700, 30),
                                    Line(500, 900, 500, 2600, 40), Line(800, 900, 800, 2600, 30),
                                    Box(1200, 1000, 1000, 800, 40), Box(2500, 1000, 1000, 800, 30)});
  for (int32_t rotation : {0, 90, 180, 270}) {
    const Printout zpl = PrintAndRead(t, "ZPL", rotation, "{}");
    ExpectPrintIsDrawing(zpl, "ZPL");
    for (const std::string& language : CommandLanguages()) {
      SCOPED_TRACE(language + " " + std::to_string(rotation));
      const Printout p = PrintAndRead(t, language, rotation, "{}");
      ASSERT_TRUE(p.job.label.ok) << p.job.label.error;
      EXPECT_EQ(Compare(p.job.label, zpl.job.label, {}, 0).unmatched, 0);
    }
  }
}

TEST(LabelPrint, StrokesWiderThanTheirCommandFieldArePrintedAsDrawn) {
  // 13 mm strokes are 102 dots at 203 dpi; SBPL's rule commands carry a stroke in two digits.
  const LfxTemplate t = SmallLabel({Line(400, 1000, 3600, 1000, 1300), Line(2900, 400, 2900, 2600, 1300),
                                    Box(800, 1900, 1200, 800, 1300)});
  for (const char* language : kLanguages)
    for (int32_t rotation : {0, 90}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(rotation));
      ExpectPrintIsDrawing(PrintAndRead(t, language, rotation, "{}"), language);
    }
}

TEST(LabelPrint, LinesAndBoxesPastTheEdgesAreCutToTheLabel) {
  const LfxTemplate t = SmallLabel({Line(-300, 10, 2000, 10, 40), Line(1200, 2000, 1200, 3400, 30),
                                    Line(3000, 1000, 4400, 2000, 30), Box(-200, -200, 1000, 800, 30),
                                    Box(3000, 2500, 1500, 1000, 30), Ellipse(-300, 1500, 1000, 800, 30)});
  for (const char* language : kLanguages)
    for (int32_t rotation : {0, 90, 180, 270}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(rotation));
      ExpectPrintIsDrawing(PrintAndRead(t, language, rotation, "{}"), language);
    }
}

TEST(LabelPrint, DataWithAControlByteTakeTheGraphicRoute) {
  // ESC and a tab in a symbol, a barcode and a one-line text: no printer sees them raw in a command.
  // ZPL alone keeps its native symbol: its field hexadecimal (^FH) carries every byte as digits.
  const LfxTemplate t = SmallLabel({Symbol(300, 300, 1400, "QR Code", "qr", 4, 4),
                                    Barcode(300, 1800, 3400, 900, "Code 128", "code"),
                                    Text(2000, 300, 1900, 400, 300, "tag", true)});
  const char* record = R"({"qr": "KEST\u001bQR\t1", "code": "AB\u001b12", "tag": "K\t42"})";
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    const Printout p = PrintAndRead(t, language, 0, record);
    if (std::string(language) != "ZPL") {
      EXPECT_TRUE(p.job.natives.empty());
    }
    ExpectPrintIsDrawing(p, language);
    ExpectSymbolsDecode(p);
  }
}

TEST(LabelPrint, BarcodeDataTheSymbologyRefusesPrintsNothingAndIsReported) {
  LfxTemplate t = SmallLabel({Barcode(300, 300, 3400, 1200, "EAN 13", "code")});
  for (const std::string& language : CommandLanguages()) {
    if (language != "PPLE" && !StartsWith(language, "CPCL") && !StartsWith(language, "TSPL")) continue;
    SCOPED_TRACE(language);
    t.Language(language);
    orvane::LFXContext context;
    ASSERT_EQ(kest::test::LoadCopy(context, t.Build(), kDpi), 0);
    auto& barcode = static_cast<orvane::KBarcode&>(*context.elements[0]);
    barcode.text = u"ABC";
    orvane::PrintDropReport drops;
    std::string out;
    {
      orvane::PrintCallScope call(drops);
      std::unique_ptr<orvane::BaseEncoder> encoder =
          orvane::MakeEncoder(orvane::PrinterLanguageOf(context.paper.languageName), context.paper, 1, 1);
      ASSERT_NE(encoder, nullptr);
      encoder->BeginLabel();
      encoder->EncodeBarcode(barcode);
      encoder->EndLabel();
      encoder->TakeOutput(out);
    }
    const PrintedJob job = kest::test::ReadPrinterJob(language, out, kDpi);
    ASSERT_TRUE(job.label.ok) << job.label.error;
    EXPECT_TRUE(job.natives.empty());
    EXPECT_EQ(std::count(job.label.black.begin(), job.label.black.end(), 1), 0);
    ASSERT_EQ(drops.listed.size(), 1u);
    EXPECT_EQ(drops.listed[0].why, orvane::DropReason::kSymbolRefusesText);
  }
}

TEST(LabelPrint, PplaQrModuleSizeIsInTenthsOfAMillimetre) {
  const LfxTemplate t =
      SmallLabel({Symbol(300, 300, 1600, "QR Code", "qr", 4, 4), Line(300, 2500, 3600, 2500, 30)});
  const Printout p = PrintAndRead(t, "PPLA", 0, R"({"qr": "KEST"})");
  ASSERT_EQ(p.job.natives.size(), 1u);
  EXPECT_EQ(p.job.natives[0].module, 4);  // 4 dots at 203 dpi: 0.5 mm, written 005
  ExpectPrintIsDrawing(p, "PPLA");
  ExpectSymbolsDecode(p);
}

TEST(LabelPrint, ATagWriteTheLanguageCannotMakeIsRefused) {
  LfxTemplate t = SmallLabel({Text(400, 300, 3000, 500, 400, "name", false)});
  t.Rfid(R"({"mimeType": 1, "text": "3000", "type": 1})");
  for (const char* language : kLanguages) {
    const std::string name = language;
    if (!StartsWith(name, "CPCL") && !StartsWith(name, "TSPL") && !StartsWith(name, "ESC")) continue;
    SCOPED_TRACE(language);
    t.Language(language);
    orvane::LFXContext context;
    ASSERT_EQ(kest::test::LoadCopy(context, t.Build(), kDpi), 0);
    std::string out = "kept";
    EXPECT_EQ(kest::test::Print(context, "{}", out, 1, 1), -8);
    EXPECT_EQ(context.message, u"打印语言不支持此RFID写入或锁定");
    EXPECT_EQ(out, "kept");
  }
}

TEST(LabelPrint, HeadersStateTheTemplatesResolution) {
  // A 203-dpi template loaded at 300 dpi: the PPLE gap is 2 mm at 203 dpi, the CPCL header says 203.
  LfxTemplate t = SmallLabel({Text(400, 300, 3000, 500, 400, "name", false)});
  t.Dpi(203);
  for (const auto& [language, header] : {std::pair{"PPLE", "N\r\nq472\r\nQ354,16\r\n"},
                                         std::pair{"CPCL", "! 0 203 203 354 1\r\nPW 472\r\n"}}) {
    SCOPED_TRACE(language);
    t.Language(language);
    orvane::LFXContext context;
    ASSERT_EQ(kest::test::LoadCopy(context, t.Build(), 300), 0);
    std::string out;
    ASSERT_EQ(kest::test::Print(context, "{}", out), 0);
    EXPECT_EQ(out.rfind(header, 0), 0u) << out.substr(0, 40);
  }
}

}  // namespace
