// What one print call may hold and draw: the memory of every route for the templates and records that
// once took hundreds of megabytes, the reach of the label's commands, and the call's bitmaps, elements
// and data values, beyond which the call fails and says why.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/draw/page_device.h"
#include "engine/print/record_failure.h"
#include "label/call/print_call.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/image_codec.h"
#include "tests/support/hostile_labels.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/peak_allocation.h"

namespace orvane {
namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
namespace code = kest::test::lfx_code;

constexpr int64_t kCallMemory = int64_t{256} << 20;

// Sets the process-wide print-call limits for one test.
class LimitsScope {
 public:
  explicit LimitsScope(const PrintCallLimits& limits) : saved_(DefaultPrintCallLimits()) {
    SetDefaultPrintCallLimits(limits);
  }
  ~LimitsScope() { SetDefaultPrintCallLimits(saved_); }

 private:
  PrintCallLimits saved_;
};

// Pages of 800 x 800 pixels, each dropped when it ends.
class DroppedPages : public PageDevice {
 public:
  kest::gfx::Graphics* StartPage() override {
    page_ = std::make_unique<kest::gfx::Bitmap>(800, 800);
    graphics_ = std::make_unique<kest::gfx::Graphics>(*page_);
    return graphics_.get();
  }
  void EndPage() override {
    graphics_.reset();
    page_.reset();
  }
  int32_t PrintableWidth() const override { return 800; }
  int32_t PrintableHeight() const override { return 800; }

 private:
  std::unique_ptr<kest::gfx::Bitmap> page_;
  std::unique_ptr<kest::gfx::Graphics> graphics_;
};

const std::vector<kest::test::HostileCase>& MemoryCases() {
  static const std::vector<kest::test::HostileCase> cases = kest::test::MemoryCases();
  return cases;
}

const kest::test::HostileCase& MemoryCase(const std::string& name) {
  for (const kest::test::HostileCase& c : MemoryCases())
    if (c.name == name) return c;
  ADD_FAILURE() << name;
  return MemoryCases().front();
}

void Load(LFXContext& context, const std::vector<uint8_t>& label, int32_t dpi = 203) {
  ASSERT_EQ(context.LoadTemplate(label.data(), static_cast<int32_t>(label.size()), dpi, 1), 0);
}

int32_t Commands(LFXContext& context, const std::string& record, std::string& out) {
  return context.PrintCommands(0, 1, record.data(), static_cast<int32_t>(record.size()), out);
}

int32_t RenderRecord(LFXContext& context, const std::string& record, kest::gfx::Bitmap& out) {
  return context.RenderRecordBitmap(0, record.data(), static_cast<int32_t>(record.size()), out);
}

int32_t RenderSheet(LFXContext& context, const std::string& record, kest::gfx::Bitmap& out) {
  return context.RenderSheetBitmap(0, 0, 1, 0, 0, record.data(), static_cast<int32_t>(record.size()), out);
}

int32_t DrawOnPages(LFXContext& context, const std::string& record) {
  DroppedPages pages;
  return context.DrawPages(0, record.data(), static_cast<int32_t>(record.size()), pages, 1, 0, 1);
}

// The downloads of a ZPL text: bytes a row and rows of each.
struct ZplGraphic {
  int bytesPerRow;
  int rows;
};
std::vector<ZplGraphic> ZplGraphics(const std::string& zpl) {
  std::vector<ZplGraphic> graphics;
  for (size_t at = zpl.find("~DGR:"); at != std::string::npos; at = zpl.find("~DGR:", at + 1)) {
    int total = 0, stride = 0;
    if (std::sscanf(zpl.c_str() + at, "~DGR:TEMP.GRF,%d,%d,", &total, &stride) == 2 && stride > 0)
      graphics.push_back({stride, total / stride});
  }
  return graphics;
}

// The kept text of the memory cases lies at (200, 200) in 0.01 mm: 16 dots at 203 dpi.
bool PrintsKeptText(const std::string& zpl) { return zpl.find("^FO16,16^BY1,,10^XGR:") != std::string::npos; }

int DarkIn(const kest::gfx::Bitmap& b, int x, int y, int w, int h) {
  int n = 0;
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) n += kest::gfx::Luminance(b.GetPixel(i, j)) < 128;
  return n;
}

// A dashed box, outlined only: a graphic in every language.
LfxRecord DashedBox(int32_t x, int32_t y, int32_t width, int32_t height) {
  return LfxRecord::Make(code::kRectangle).Box(x, y, width, height).I32(20, 20).I32(32, -1).I32(36, 1);
}

TEST(PrintCallMemory, EveryRouteOfTheOffendingCasesStaysWithinTheCallsMemory) {
  // The ZPL status of each case: those beyond a budget of the call fail it.
  const std::map<std::string, int32_t> failing = {{"record_16MB_of_zeros", kRecordOverBudget},
                                                  {"dashed_lines_20000", kRecordOverBudget},
                                                  {"picture_5500x5500", kElementNotDrawable}};
  for (const kest::test::HostileCase& c : MemoryCases()) {
    // A case of time, not memory, and minutes under the sanitizers: the bench measures it, and the
    // call's cell budget has a test of its own.
    if (c.name == "grids_of_20000_cells_on_20_labels") continue;
    SCOPED_TRACE(c.name);
    LFXContext context;
    {
      kest::test::PeakAllocation meter;
      Load(context, c.label);
      EXPECT_LT(meter.PeakBytes(), int64_t{16} << 20) << "load";
    }
    std::string zpl;
    int32_t status = 0;
    kest::gfx::Bitmap bitmap;
    const std::vector<std::pair<const char*, std::function<void()>>> routes = {
        {"commands", [&] { status = Commands(context, c.record, zpl); }},
        {"record bitmap", [&] { RenderRecord(context, c.record, bitmap); }},
        {"sheet bitmap", [&] { RenderSheet(context, c.record, bitmap); }},
        {"pages", [&] { DrawOnPages(context, c.record); }},
    };
    for (const auto& [route, call] : routes) {
      bitmap = kest::gfx::Bitmap();
      kest::test::PeakAllocation meter;
      call();
      EXPECT_LT(meter.PeakBytes(), kCallMemory) << route;
    }
    const auto failure = failing.find(c.name);
    EXPECT_EQ(status, failure == failing.end() ? 0 : failure->second);
    if (status == 0) {
      EXPECT_TRUE(PrintsKeptText(zpl));
    }
  }
}

TEST(PrintCallMemory, ZplGraphicsEndWhereItsCommandsReach) {
  // A box across a label 157,000 dots wide, and a line down a sheet 32 million dots long or down a
  // label without a length: each is cut at 32,000 dots.
  for (const char* name : {"wide_margin_dashed_box", "long_sheet_dashed_line", "lengthless_label_dashed_line"}) {
    SCOPED_TRACE(name);
    const kest::test::HostileCase& c = MemoryCase(name);
    LFXContext context;
    Load(context, c.label);
    std::string zpl;
    ASSERT_EQ(Commands(context, c.record, zpl), 0);
    EXPECT_TRUE(context.drops.Empty());
    const std::vector<ZplGraphic> graphics = ZplGraphics(zpl);
    ASSERT_EQ(graphics.size(), 2u);  // the text and the shape
    for (const ZplGraphic& g : graphics) {
      EXPECT_LE(g.bytesPerRow * 8, 32000 + 31);
      EXPECT_LE(g.rows, 32000);
    }
    EXPECT_GT(std::max(graphics[1].bytesPerRow * 8, graphics[1].rows), 31000);
  }
}

TEST(PrintCallMemory, AnElementOnlyBeyondTheCommandsReachIsReported) {
  // A label 40 mm wide and 5 m long: a box starting at 33,000 dots cannot be placed, one at 31,000 is
  // cut at 32,000.
  for (const auto& [top, placed] : {std::pair{31'000, true}, std::pair{33'000, false}}) {
    SCOPED_TRACE(top);
    LfxTemplate t;
    t.Cell(4000, 500'000).Language("ZPL");
    t.Add(DashedBox(100, top * 2540 / 203, 2000, 25'000));
    LFXContext context;
    Load(context, t.Build());
    std::string zpl;
    ASSERT_EQ(Commands(context, "{}", zpl), 0);
    const std::vector<ZplGraphic> graphics = ZplGraphics(zpl);
    ASSERT_EQ(graphics.size(), placed ? 1u : 0u);
    if (placed) {
      EXPECT_TRUE(context.drops.Empty());
      EXPECT_LE(graphics[0].rows, 1002);
    } else {
      ASSERT_EQ(context.drops.listed.size(), 1u);
      const PrintDrop outside{0, 0, DropKind::kElementLeftOut, DropReason::kOutsideCommandRange};
      EXPECT_EQ(context.drops.listed[0], outside);
    }
  }
}

TEST(PrintCallMemory, SheetsBeyondTheLargestBitmapAreRefusedAsBitmapsButPrintAsCommands) {
  const kest::test::HostileCase& c = MemoryCase("wide_margin_dashed_box");
  LFXContext context;
  Load(context, c.label);
  kest::gfx::Bitmap bitmap;
  EXPECT_EQ(RenderSheet(context, c.record, bitmap), -3);
  EXPECT_EQ(context.message, u"创建位图失败");
  EXPECT_EQ(DrawOnPages(context, c.record), -2);
  // The label alone is small: it draws, its text included.
  ASSERT_EQ(RenderRecord(context, c.record, bitmap), 0);
  EXPECT_GT(DarkIn(bitmap, 16, 16, 200, 40), 50);
  std::string zpl;
  EXPECT_EQ(Commands(context, c.record, zpl), 0);
}

TEST(PrintCallMemory, TheLargestSheetDrawsAndOneDotMoreDoesNot) {
  // 4,096 x 4,096 dots is the largest bitmap of a call: at 203 dpi 51,240 (0.01 mm) is 4,095.3, so 4,095.
  for (const auto& [side, drawn] : {std::pair{51'240, true}, std::pair{51'260, false}}) {
    LfxTemplate t;
    t.Cell(side, side).Language("ZPL");
    t.Add(LfxRecord::Make(code::kRectangle).Box(0, 0, 1000, 1000).I32(20, 20).I32(32, 0));
    LFXContext context;
    Load(context, t.Build());
    kest::gfx::Bitmap sheet;
    EXPECT_EQ(RenderSheet(context, "{}", sheet) == 0, drawn) << side;
    if (drawn) {
      EXPECT_EQ(sheet.GetPixel(40, 40), kest::gfx::kOpaqueBlack);
    }
  }
}

TEST(PrintCallMemory, DataBeyondTheCallsValuesFailsTheCallBeforeAnyRecord) {
  const kest::test::HostileCase& c = MemoryCase("record_16MB_of_zeros");
  const PrintDrop cut{-1, -1, DropKind::kDataCut, DropReason::kCallDataValues};
  const std::u16string text = u"打印失败：打印数据超出单次打印的数据项数量限制";
  LFXContext context;
  Load(context, c.label);
  std::string zpl;
  EXPECT_EQ(Commands(context, c.record, zpl), kRecordOverBudget);
  EXPECT_EQ(context.message, text);
  EXPECT_EQ(context.pageCounter, 0);  // no record was bound
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0], cut);
  kest::gfx::Bitmap bitmap;
  EXPECT_EQ(RenderRecord(context, c.record, bitmap), kRecordOverBudget);
  EXPECT_TRUE(bitmap.IsNull());
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0], cut);
  // A sheet-picture language reads the data twice and reports the cut once.
  LfxTemplate dp;
  dp.Cell(6000, 4000).Language("DP");
  dp.Add(LfxRecord::Make(code::kText).Box(200, 200, 5600, 3600).I32(36, -1).DataSource("t").Tails({"d"}));
  LFXContext sheets;
  Load(sheets, dp.Build());
  EXPECT_EQ(Commands(sheets, c.record, zpl), kRecordOverBudget);
  ASSERT_EQ(sheets.drops.listed.size(), 1u);
  EXPECT_EQ(sheets.drops.listed[0], cut);
  // Within the call's values the same kind of data prints.
  std::string within = "{\"t\":\"kept\",\"pad\":[0";
  for (int i = 0; i < 100'000; ++i) within += ",0";
  EXPECT_EQ(Commands(context, within + "]}", zpl), 0);
  EXPECT_TRUE(PrintsKeptText(zpl));
}

// A ZPL label of 400 x 240 dots at 203 dpi with a small text first.
LfxTemplate SmallTextLabel() {
  LfxTemplate t;
  t.Cell(5000, 3000).Language("ZPL");
  kest::test::LfxFont font;
  font.height = 300;
  t.Add(LfxRecord::Make(code::kText).Box(100, 100, 1250, 400).I32(36, -1).Font(font).Tails({"kept"}));
  return t;
}

TEST(PrintCallMemory, ElementsBeyondTheCallsBudgetFailTheCall) {
  PrintCallLimits limits = DefaultPrintCallLimits();
  limits.elementPrints = 8;
  LimitsScope scope(limits);
  // Two labels of a text and five boxes each: the second label's third element is the ninth of the
  // call.
  LfxTemplate t = SmallTextLabel();
  t.Sheet(1, 2);
  for (int i = 0; i < 5; ++i) t.Add(DashedBox(1500 + 500 * i, 500, 400, 400));
  LFXContext context;
  Load(context, t.Build());
  std::string zpl;
  EXPECT_EQ(Commands(context, "[{}, {}]", zpl), kRecordOverBudget);
  EXPECT_TRUE(zpl.empty());
  EXPECT_EQ(context.message, u"打印失败：第2条记录的第3个元素（矩形）超出单次打印的元素数量限制");
  const PrintDrop budget{2, 1, DropKind::kElementLeftOut, DropReason::kCallElementBudget};
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0], budget);
  kest::gfx::Bitmap sheet;
  EXPECT_EQ(RenderSheet(context, "[{}, {}]", sheet), kRecordOverBudget);
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0], budget);
  // The first label alone prints whole.
  ASSERT_EQ(Commands(context, "[{}]", zpl), 0);
  EXPECT_EQ(ZplGraphics(zpl).size(), 6u);
  EXPECT_TRUE(context.drops.Empty());
}

TEST(PrintCallMemory, GridCellsBeyondTheCallsTotalFailTheCall) {
  // Each record may draw 30 cells, the call 50 over all its records: the second label's grid finds
  // them used up at its 21st row.
  PrintCallLimits limits = DefaultPrintCallLimits();
  limits.callGridCells = 50;
  LimitsScope scope(limits);
  std::string label = "{\"rows\":[";
  for (int row = 0; row < 30; ++row) label += row ? ",{\"name\":\"x\"}" : "{\"name\":\"x\"}";
  label += "]}";
  LFXContext context;
  Load(context, kest::test::DataGridSheet(1, 2), 254);
  std::string zpl;
  EXPECT_EQ(Commands(context, "[" + label + "]", zpl), 0);
  EXPECT_EQ(Commands(context, "[" + label + "," + label + "]", zpl), kRecordOverBudget);
  EXPECT_EQ(context.message, u"打印失败：第2条记录的第1个元素（数据表格）超出单次打印的表格单元格总量限制");
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0], (PrintDrop{0, 1, DropKind::kCellsLeftOut, DropReason::kCallCellBudget}));
}

TEST(PrintCallMemory, PicturesBeyondTheCallsBitmapsFailTheCall) {
  // The largest bitmap: a box of 120 x 120 dots needs more than 10,000 pixels; the small text does not.
  {
    PrintCallLimits limits = DefaultPrintCallLimits();
    limits.bitmapPixels = 10'000;
    LimitsScope scope(limits);
    LfxTemplate t = SmallTextLabel();
    t.Add(DashedBox(1500, 500, 1500, 1500));
    LFXContext context;
    Load(context, t.Build());
    std::string zpl;
    EXPECT_EQ(Commands(context, "{}", zpl), kElementNotDrawable);
    EXPECT_EQ(context.message, u"打印失败：第1条记录的第2个元素（矩形）的图像超出单次打印的位图大小限制");
    ASSERT_EQ(context.drops.listed.size(), 1u);
    EXPECT_EQ(context.drops.listed[0], (PrintDrop{1, 0, DropKind::kElementLeftOut, DropReason::kPictureTooLarge}));
  }
  // All bitmaps together: the box that finds them used up fails the call.
  {
    PrintCallLimits limits = DefaultPrintCallLimits();
    limits.allBitmapPixels = 60'000;
    LimitsScope scope(limits);
    LfxTemplate t = SmallTextLabel();
    for (int i = 0; i < 5; ++i) t.Add(DashedBox(1500 + 500 * i, 500, 1200, 1200));  // about 10,000 pixels each
    LFXContext context;
    Load(context, t.Build());
    std::string zpl;
    EXPECT_EQ(Commands(context, "{}", zpl), kRecordOverBudget);
    ASSERT_TRUE(context.drops.failure.has_value());
    EXPECT_GE(context.drops.failure->element, 2);  // the text and the first box fit
    EXPECT_EQ(context.drops.failure->why, DropReason::kCallPictureBudget);
  }
}

TEST(PrintCallMemory, LargePicturesDecodeReducedOrFailTheCall) {
  // The 5,500 x 5,500 1-bit PNG cannot be decoded reduced: it fails the call on every route.
  const kest::test::HostileCase& png = MemoryCase("picture_5500x5500");
  const PrintDrop refused{1, 0, DropKind::kElementLeftOut, DropReason::kPictureTooLarge};
  LFXContext context;
  Load(context, png.label);
  std::string zpl;
  for (int call = 0; call < 2; ++call) {  // the refusal is not kept as a picture that does not decode
    EXPECT_EQ(Commands(context, png.record, zpl), kElementNotDrawable) << call;
    EXPECT_EQ(context.message, u"打印失败：第1条记录的第2个元素（图片）的图像超出单次打印的位图大小限制");
    ASSERT_EQ(context.drops.listed.size(), 1u);
    EXPECT_EQ(context.drops.listed[0], refused);
  }
  kest::gfx::Bitmap bitmap;
  EXPECT_EQ(RenderRecord(context, png.record, bitmap), kElementNotDrawable);
  ASSERT_EQ(context.drops.listed.size(), 1u);
  EXPECT_EQ(context.drops.listed[0], refused);

  // A JPEG larger than the largest bitmap is decoded reduced and prints.
  PrintCallLimits limits = DefaultPrintCallLimits();
  limits.bitmapPixels = 100'000;
  LimitsScope scope(limits);
  kest::gfx::Bitmap black(600, 600);
  black.Fill(kest::gfx::kOpaqueBlack);
  std::string jpeg;
  ASSERT_TRUE(kest::gfx::EncodeImage(black, "image/jpeg", jpeg));
  LfxTemplate t = SmallTextLabel();
  t.Add(LfxRecord::Make(code::kImage).Box(2000, 500, 2000, 2000).ImageBytes(jpeg));
  LFXContext reduced;
  Load(reduced, t.Build());
  ASSERT_EQ(RenderRecord(reduced, "{}", bitmap), 0);
  EXPECT_TRUE(reduced.drops.Empty());
  EXPECT_EQ(DarkIn(bitmap, 165, 45, 150, 150), 150 * 150);
  ASSERT_EQ(Commands(reduced, "{}", zpl), 0);
  EXPECT_TRUE(reduced.drops.Empty());
  EXPECT_EQ(ZplGraphics(zpl).size(), 2u);
}

}  // namespace
}  // namespace orvane
