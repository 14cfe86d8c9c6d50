// Drawn sheets: the sheet and label bitmaps and drawn printer pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/draw/page_device.h"
#include "engine/draw/page_placement.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "tests/engine/print_test_helpers.h"

namespace {

using kest::gfx::Argb;
using kest::gfx::Bitmap;
using kest::test::FilledBox;
using kest::test::LfxTemplate;

// GetPixel answers in ARGB, so opaque colours compare with alpha FF even on an Rgb24 sheet.
constexpr Argb kBlack = 0xFF000000u;
constexpr Argb kWhite = 0xFFFFFFFFu;

// A template at 254 dpi with cells of w x h dots and a black 10 x 10 box at (5, 5) in each.
LfxTemplate Cells(int32_t w, int32_t h, int32_t columns = 1, int32_t rows = 1) {
  LfxTemplate t;
  // Template lengths are hundredths of a millimetre and a dot at 254 dpi is 0.1 mm, hence the
  // factor 10. Sheet takes rows before columns, the reverse of the parameters here.
  t.Cell(w * 10, h * 10).Sheet(rows, columns);
  t.Add(FilledBox(5, 5, 10, 10));
  return t;
}

int32_t Render(orvane::LFXContext& context, const char* data, Bitmap& out, int32_t transparent = 0,
               int32_t withBackground = 0) {
  // Keeps absent data apart from empty text: null is passed on as a null pointer with length 0,
  // while "" becomes a valid pointer with length 0.
  const std::string copy = data == nullptr ? "" : data;
  return context.RenderSheetBitmap(0, transparent, withBackground, 0, 0, data == nullptr ? nullptr : copy.data(),
                                   static_cast<int32_t>(copy.size()), out);
}

TEST(SheetBitmap, SheetSizeAndCellPlaces) {
  {
    LfxTemplate t = Cells(400, 240);
    // Left, top, right and bottom margins of 10, 20, 30 and 40 dots: the sheet is 10 + 400 + 30 =
    // 440 wide and 20 + 240 + 40 = 300 high.
    t.Margins(100, 200, 300, 400);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    Bitmap sheet;
    ASSERT_EQ(Render(context, "{}", sheet), 0);
    EXPECT_EQ(sheet.Width(), 440);
    EXPECT_EQ(sheet.Height(), 300);
    EXPECT_EQ(sheet.Format(), kest::gfx::PixelFormat::Rgb24);
    EXPECT_EQ(sheet.GetPixel(20, 30), kBlack);  // the box of the cell at (10, 20)
    EXPECT_EQ(sheet.GetPixel(12, 22), kWhite);
  }
  {
    LfxTemplate t = Cells(300, 200, 2);
    // The row gap comes first, then the column gap: 16 dots between the cells, so the width is 300
    // + 16 + 300 = 616.
    t.Gaps(0, 160);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    Bitmap sheet;
    ASSERT_EQ(Render(context, "[{}, {}]", sheet), 0);
    EXPECT_EQ(sheet.Width(), 616);
    EXPECT_EQ(sheet.GetPixel(326, 10), kBlack);  // cell 1 at x = 316
    EXPECT_EQ(sheet.GetPixel(310, 10), kWhite);
    // Draws into the bitmap of the two-record sheet again; the white pixel also shows that nothing
    // of the earlier drawing remains.
    ASSERT_EQ(Render(context, "[{}]", sheet), 0);
    EXPECT_EQ(sheet.GetPixel(326, 10), kWhite);  // one record fills one cell
  }
}

TEST(SheetBitmap, TransparentSheetsLeaveTheSpaceBetweenCellsClear) {
  LfxTemplate t = Cells(100, 50, 2);
  // In dots the margins are 50 and the column gap is 200, so cell 0 spans x 50 to 150, the gap 150
  // to 350 and cell 1 350 to 450. The boxes start 5 dots inside their cells, at (55, 55) and (355,
  // 55).
  t.Gaps(0, 2000).Margins(500, 500, 500, 500);
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  Bitmap sheet;
  ASSERT_EQ(Render(context, "[{}, {}]", sheet, 1, 1), 0);
  EXPECT_EQ(sheet.Format(), kest::gfx::PixelFormat::Argb32);
  // Clear pixels are white with alpha 0, not black with alpha 0.
  EXPECT_EQ(sheet.GetPixel(1, 1), 0x00FFFFFFu);
  EXPECT_EQ(sheet.GetPixel(200, 60), 0x00FFFFFFu);  // the gap
  EXPECT_EQ(sheet.GetPixel(100, 60), kWhite);        // the page background of cell 0
  EXPECT_EQ(sheet.GetPixel(60, 60), kBlack);
  EXPECT_EQ(sheet.GetPixel(360, 60), kBlack);  // cell 1 at x = 350
  // With transparency off and the background still on, the same gap is opaque white.
  ASSERT_EQ(Render(context, "[{}, {}]", sheet, 0, 1), 0);
  EXPECT_EQ(sheet.GetPixel(200, 60), kWhite);
}

// Each cause has its own status. The column count decides which data is acceptable: one label
// takes an object and refuses an array with -5, while a sheet of two also takes an array and
// refuses a number with -4.
TEST(SheetBitmap, FailuresOfTheSheetRenderer) {
  struct Case {
    const char* what;
    bool withElement;
    int32_t columns;
    int32_t cellWidth;
    const char* data;
    int32_t status;
    const char16_t* message;
  };
  for (const Case& c : {Case{"no elements", false, 1, 100, "{}", -1, u"没有打印元素"},
                        Case{"not JSON", true, 1, 100, "[", -2, u"JSON格式不正确"},
                        Case{"too large", true, 1, 2000000, "{}", -3, u"创建位图失败"},
                        Case{"number on a sheet", true, 2, 100, "3", -4, u"打印数据必须的JSON对象或JSON对象数组"},
                        Case{"array on a label", true, 1, 100, "[]", -5, u"打印数据必须的JSON对象"}}) {
    SCOPED_TRACE(c.what);
    LfxTemplate t;
    t.Cell(c.cellWidth * 10, 1000).Sheet(1, c.columns);
    if (c.withElement) t.Add(FilledBox(5, 5, 10, 10));
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    // Starts as a real 4 x 4 bitmap, so the IsNull check proves that a failed render clears what
    // the caller passed in.
    Bitmap sheet(4, 4);
    EXPECT_EQ(Render(context, c.data, sheet), c.status);
    EXPECT_EQ(context.message, c.message);
    EXPECT_TRUE(sheet.IsNull());
  }
}

// The sheet has three columns, yet the result is one label of 60 x 40 dots without gaps or
// neighbours. An empty array, absent data and JSON null all count as empty data and give -3, a
// status the sheet renderer uses for a bitmap that cannot be created.
TEST(RecordBitmap, TheFirstRecordOnThePageBackground) {
  LfxTemplate t = Cells(60, 40, 3);
  // Template colours hold red in the low byte, while GetPixel has it above green and blue:
  // 0x0000FF here is read back as 0xFFFF0000.
  t.Background(0x0000FF);  // red
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  struct Case {
    const char* data;
    int32_t status;
    const char16_t* message;
  };
  for (const Case& c : {Case{"[{}, {}, {}]", 0, u""}, Case{"{}", 0, u""}, Case{"[]", -3, u"打印数据不能为空"},
                        Case{nullptr, -3, u"打印数据不能为空"}, Case{"null", -3, u"打印数据不能为空"},
                        Case{"12", -4, u"打印数据必须的JSON对象或JSON对象数组"}, Case{"{", -2, u"JSON格式不正确"}}) {
    SCOPED_TRACE(c.data == nullptr ? "absent" : c.data);
    const std::string copy = c.data == nullptr ? "" : c.data;
    // One context serves every case, so the message is cleared and the page counter read anew each
    // time; otherwise a case could pass on what the previous one left.
    context.message.clear();
    const int32_t pages = context.pageCounter;
    Bitmap label;
    EXPECT_EQ(context.RenderRecordBitmap(0, c.data == nullptr ? nullptr : copy.data(),
                                         static_cast<int32_t>(copy.size()), label),
              c.status);
    EXPECT_EQ(context.message, c.message);
    if (c.status != 0) {
      EXPECT_TRUE(label.IsNull());
      continue;
    }
    EXPECT_EQ(context.pageCounter, pages + 1);  // only the first record is drawn
    ASSERT_EQ(label.Width(), 60);
    ASSERT_EQ(label.Height(), 40);
    EXPECT_EQ(label.GetPixel(10, 10), kBlack);
    // (30, 30) lies outside the box, which covers 5 to 15 both ways, so the page background shows.
    EXPECT_EQ(label.GetPixel(30, 30), 0xFFFF0000u);
  }
}

// Pages of a fixed printable area, kept as bitmaps.
class BitmapPages : public orvane::PageDevice {
 public:
  BitmapPages(int32_t width, int32_t height) : width_(width), height_(height) {}
  // The device owns the Graphics it returns, and the pointer is good until EndPage. EndPage must
  // come before the next StartPage, because adding a page can move the stored bitmaps while a
  // Graphics still draws on one.
  kest::gfx::Graphics* StartPage() override {
    pages.emplace_back(width_, height_);
    graphics_ = std::make_unique<kest::gfx::Graphics>(pages.back());
    return graphics_.get();
  }
  void EndPage() override { graphics_.reset(); ++ended; }
  int32_t PrintableWidth() const override { return width_; }
  int32_t PrintableHeight() const override { return height_; }

  std::vector<Bitmap> pages;
  int ended = 0;

 private:
  int32_t width_, height_;
  std::unique_ptr<kest::gfx::Graphics> graphics_;
};

// The inked rectangle of a page: left, top, right, bottom (exclusive).
std::vector<int> InkBox(const Bitmap& page) {
  // The edges start inverted so that the first inked pixel sets all four. A page without ink
  // returns {width, height, 0, 0}, which matches no expected rectangle.
  int left = page.Width(), top = page.Height(), right = 0, bottom = 0;
  for (int y = 0; y < page.Height(); ++y)
    for (int x = 0; x < page.Width(); ++x)
      if (page.GetPixel(x, y) != kWhite) {
        left = std::min(left, x), top = std::min(top, y);
        right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
      }
  return {left, top, right, bottom};
}

// True when every pixel of [left, right) x [top, bottom) is black.
bool AllBlack(const Bitmap& page, const std::vector<int>& r) {
  // r has the order InkBox returns: left, top, right, bottom. An empty rectangle counts as black.
  for (int y = r[1]; y < r[3]; ++y)
    for (int x = r[0]; x < r[2]; ++x)
      if (page.GetPixel(x, y) != kBlack) return false;
  return true;
}

TEST(DrawPages, OnePagePerCopyTurnedAndFitted) {
  // A 60 x 40 sheet with a 10 x 10 mark in its top-left corner and a small box in the opposite one:
  // the ink spans the sheet, and the mark tells each turn from the others.
  LfxTemplate t;
  t.Cell(600, 400);
  t.Add(FilledBox(0, 0, 10, 10));
  t.Add(FilledBox(56, 36, 4, 4));
  struct Case {
    int32_t rotation;
    int32_t autoFit;
    std::vector<int> ink;
    std::vector<int> mark;  // inside the mark: the sheet's (1, 1) to (9, 9) on the page
  };
  // Unfitted sheets sit at the page's top-left corner. Turned by 90 the page is 40 wide, so the
  // mark's x runs from 40 - 9 = 31 to 40 - 1 = 39. Fitted on 120 x 120 the scale is min(120 / 60,
  // 120 / 40) = 2: the sheet becomes 120 x 80 and starts at y = (120 - 80) / 2 = 20, which puts
  // the mark at 2 to 18 across and 22 to 38 down. A rotation of 45 does not turn the sheet.
  for (const Case& c : {Case{0, 0, {0, 0, 60, 40}, {1, 1, 9, 9}}, Case{90, 0, {0, 0, 40, 60}, {31, 1, 39, 9}},
                        Case{180, 0, {0, 0, 60, 40}, {51, 31, 59, 39}}, Case{270, 0, {0, 0, 40, 60}, {1, 51, 9, 59}},
                        Case{45, 0, {0, 0, 60, 40}, {1, 1, 9, 9}}, Case{0, 1, {0, 20, 120, 100}, {2, 22, 18, 38}},
                        Case{90, 1, {20, 0, 100, 120}, {82, 2, 98, 18}}}) {
    SCOPED_TRACE(std::to_string(c.rotation) + (c.autoFit ? " fitted" : ""));
    t.Rotation(c.rotation);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    BitmapPages device(120, 120);
    // Absent data is accepted here and the sheet is drawn without a record, unlike
    // RenderRecordBitmap, which answers -3. The last argument is the number of copies.
    ASSERT_EQ(context.DrawPages(0, nullptr, 0, device, c.autoFit, 0, 3), 0);
    EXPECT_EQ(context.message, u"");
    ASSERT_EQ(device.pages.size(), 3u);
    EXPECT_EQ(device.ended, 3);
    for (const Bitmap& page : device.pages) {
      EXPECT_EQ(InkBox(page), c.ink);
      EXPECT_TRUE(AllBlack(page, c.mark));
    }
  }
}

// The statuses are not those of RenderSheetBitmap: broken JSON is -3 here and -2 there. The device
// is shared by the calls, so the last check shows that no failure had started a page.
TEST(DrawPages, NoCopiesNoPagesAndTheFailures) {
  LfxTemplate t = Cells(60, 40);
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  BitmapPages device(100, 100);
  EXPECT_EQ(context.DrawPages(0, "{}", 2, device, 0, 0, 0), 0);
  EXPECT_TRUE(device.pages.empty());
  EXPECT_EQ(context.DrawPages(0, "{", 1, device, 0, 0, 1), -3);
  EXPECT_EQ(context.message, u"JSON格式不正确");
  EXPECT_EQ(context.DrawPages(0, "[]", 2, device, 0, 0, 1), -5);
  EXPECT_EQ(context.message, u"打印数据必须的JSON对象");
  orvane::LFXContext empty;
  kest::test::LoadTemplate(empty, LfxTemplate());
  EXPECT_EQ(empty.DrawPages(0, nullptr, 0, device, 0, 0, 1), -1);
  EXPECT_EQ(empty.message, u"没有打印元素");
  EXPECT_TRUE(device.pages.empty());
}

TEST(PagePlacement, FittedSheetKeepsItsAspectAndIsCentred) {
  // 600 x 400 on 1200 x 1200: drawn 1200 x 800, 200 pixels from the top.
  const kest::gfx::Matrix m = orvane::SheetToPage(600, 400, 0, true, 1200, 1200);
  EXPECT_EQ(m.Map({0, 0}), (kest::gfx::PointF{0, 200}));
  EXPECT_EQ(m.Map({600, 400}), (kest::gfx::PointF{1200, 1000}));
  // Without fitting the page size plays no part, so 0 x 0 will do. A quarter turn makes the sheet
  // 400 wide and moves its origin to the top-right corner.
  const kest::gfx::Matrix turned = orvane::SheetToPage(600, 400, 90, false, 0, 0);
  EXPECT_EQ(turned.Map({0, 0}), (kest::gfx::PointF{400, 0}));
  EXPECT_EQ(turned.Map({600, 400}), (kest::gfx::PointF{0, 600}));
}

}  // namespace

#include "tests/support/linear_reader.h"

namespace {

// Reads the symbols back instead of comparing pixels, at 203 dpi and both with and without mono,
// to show that each cell is drawn from its own record.
TEST(SheetBitmap, BarcodesOfEveryCellReadBack) {
  LfxTemplate t;
  t.Cell(6000, 2500).Sheet(1, 2).Gaps(0, 500);
  t.Add(kest::test::LfxRecord::Make(kest::test::lfx_code::kBarcode)
            .Box(250, 250, 5000, 1500)
            .I32(28, 2)
            .I32(32, 1000)
            .U8(8, 2)
            .F32(64, 3.0f)
            .I32(56, -1)
            .Font(kest::test::LfxFont{})
            .Symbology("Code 128")
            .DataSource("code")
            .Tails({"0000"}));
  orvane::LFXContext context;
  ASSERT_EQ(kest::test::LoadCopy(context, t.Build(), 203), 0);
  const std::string data = R"([{"code": "KEST-12345"}, {"code": "KEST-67890"}])";
  for (int32_t mono : {0, 1}) {
    SCOPED_TRACE(mono);
    Bitmap sheet;
    ASSERT_EQ(context.RenderSheetBitmap(mono, 0, 0, 0, 0, data.data(), static_cast<int32_t>(data.size()), sheet), 0);
    // The dot sizes come from the loaded paper because at 203 dpi they are no longer a tenth of
    // the template lengths.
    const int32_t cell = context.paper.cellWidthDots, gap = context.paper.columnGapDots;
    Bitmap left(cell, sheet.Height()), right(cell, sheet.Height());
    for (int y = 0; y < sheet.Height(); ++y)
      for (int x = 0; x < cell; ++x) {
        left.SetPixel(x, y, sheet.GetPixel(x, y));
        // Splitting the sheet gives the reader one symbol at a time; the second cell begins one
        // cell and one gap to the right.
        right.SetPixel(x, y, sheet.GetPixel(cell + gap + x, y));
      }
    EXPECT_EQ(ReadLinear(left, LinearFormat::Code128).text, "KEST-12345");
    EXPECT_EQ(ReadLinear(right, LinearFormat::Code128).text, "KEST-67890");
  }
}

}  // namespace

namespace {

// The size still fits an int32_t but comes to 200 million dots a side. The template has no
// elements either, and it is the bitmap failure that is reported.
TEST(RecordBitmap, ALabelTooLargeForABitmapIsAFailure) {
  LfxTemplate t;
  t.Cell(2000000000, 2000000000);
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  Bitmap label;
  EXPECT_EQ(context.RenderRecordBitmap(0, "{}", 2, label), -5);
  EXPECT_EQ(context.message, u"创建位图失败");
  EXPECT_TRUE(label.IsNull());
}

TEST(DrawPages, ASheetTooLargeForABitmapIsAFailure) {
  LfxTemplate t = Cells(60, 40);
  // Replaces the 60 x 40 size but keeps the box, so the call gets past the check for elements and
  // fails on the bitmap, with -2 and before any page is started.
  t.Cell(2000000000, 4000);
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  BitmapPages device(100, 100);
  EXPECT_EQ(context.DrawPages(0, "{}", 2, device, 0, 0, 1), -2);
  EXPECT_EQ(context.message, u"创建位图失败");
  EXPECT_TRUE(device.pages.empty());
}

}  // namespace
