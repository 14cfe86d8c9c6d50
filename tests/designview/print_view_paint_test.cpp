// What the print control paints: its pages with every element bound to the record of its cell,
// read back with ZXing where they are symbols, and the overlay of copies, page numbers and print
// states. Screenshots go to screenshots/designview/.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "common/image/image_helpers.h"
#include "common/text/text_convert.h"
#include "common/text/text_encode.h"
#include "designview/table/d_grid.h"
#include "platform/gfx/bitmap_ops.h"
#include "tests/designview/every_kind_label.h"
#include "tests/designview/print_control_fixture.h"
#include "tests/platform/gfx_test_util.h"
#include "tests/support/linear_reader.h"
#include "tests/support/matrix_reader.h"

namespace {

using kest::gfx::Argb;
using kest::gfx::Bitmap;
using kest::gfx::Rect;
using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::PrintControl;
using namespace kest::test::lfx_code;

constexpr Argb kViewDark = 0xFF525659u, kPageGrey = 0xFFC0C0C0u;

std::string Base64(const std::string& bytes) {
  std::string text;
  Base64Encode(bytes.data(), bytes.size(), text, false);
  return text;
}

Bitmap Crop(const Bitmap& b, const Rect& r) {
  Bitmap part(r.width, r.height);
  for (int y = 0; y < r.height; ++y)
    for (int x = 0; x < r.width; ++x) part.SetPixel(x, y, b.GetPixel(r.x + x, r.y + y));
  return part;
}

int CountColour(const Bitmap& b, const Rect& r, Argb colour) {
  int n = 0;
  for (int y = r.y; y < r.Bottom(); ++y)
    for (int x = r.x; x < r.Right(); ++x) n += b.GetPixel(x, y) == colour ? 1 : 0;
  return n;
}

// Every element kind on a 140 x 80 mm label: the bound and symbol kinds of the drawing tests on the
// left 100 mm, shapes, a table and fixed texts in their gaps, and on the right, below the page number,
// a Code 128 ("code"),
// a QR Code ("qr"), a text ("name") and a picture ("pic") bound to the record beside a fixed picture.
LfxTemplate EveryKindWithData() {
  LfxTemplate t;
  t.Cell(14000, 8000);
  for (const LfxRecord& r : kest::test::BoundKinds()) t.Add(r);
  std::vector<kest::test::LfxTableCell> cells(4);
  t.Add(kest::test::LineRecord(300, 5000, 4400, 5000, 40, 1));
  t.Add(kest::test::ShapeRecord(kEllipse, 300, 4000, 900, 700, 30, 0x3050C0));
  t.Add(kest::test::ShapeRecord(kRectangle, 1400, 4000, 900, 700, 40, -1, 2));
  t.Add(kest::test::ShapeRecord(kDiamond, 2500, 4000, 900, 700, 30, 0x20A020));
  t.Add(kest::test::ShapeRecord(kTriangle, 3600, 4000, 900, 700, 30, -1));
  t.Add(kest::test::TableRecord(300, 5200, {250, 250}, {1000, 1500}, cells, 25));
  t.Add(kest::test::TextRecord(4800, 1500, 2000, 1500, "Several lines wrap in their box", false));
  t.Add(kest::test::TextRecord(300, 6900, 4000, 600, "Single 文本", true));
  t.Add(LfxRecord::Make(kBarcode).Box(10300, 800, 0, 0).Symbology("Code 128").U8(1, 1).U8(8, 2).U8(9, 2)
            .I32(28, 3).I32(32, 800).I32(56, -1).F32(64, 2.0f).Font(kest::test::FontOf(300)).DataSource("code")
            .Tails({"CODE-0"}));
  t.Add(LfxRecord::Make(kBarcode2D).Box(10300, 2200, 0, 0).Symbology("QR Code").I32(32, 5).I32(36, 5).I32(52, -1)
            .I32(60, 1).I32(68, -1).DataSource("qr").Tails({"QR ZERO"}));
  t.Add(kest::test::TextRecord(10300, 3500, 3500, 600, "name", true).DataSource("name"));
  t.Add(LfxRecord::Make(kImage).Box(10300, 4400, 1600, 800).DataSource("pic"));
  t.Add(LfxRecord::Make(kImage).Box(12200, 4400, 1600, 800).ImageBytes(kest::test::CheckerPng()));
  return t;
}

std::string Record(const std::string& code, const std::string& qr, const std::string& name, const std::string& more) {
  return R"({"code":")" + code + R"(","qr":")" + qr + R"(","name":")" + name + R"(",)" + more + "}";
}

// The control of 1700 x 1950 pixels shows both pages of the label one below the other: pages of
// 1673 x 956 pixels (1.5 pixels a dot of the 203 dpi label), their pictures at (5, 3) and (5, 970).
struct TwoRecords : PrintControl {
  TwoRecords() {
    EXPECT_EQ(Load(EveryKindWithData()), 0);
    AddPage(Record("REC-1", "QR ONE", "Alpha",
                   R"("pic":")" + Base64(kest::test::CheckerPng()) +
                       R"(","rows":[{"name":"Apple","qty":3}],"list":[{"v":"G-1"},{"v":"G-2"}])"));
    AddPage(Record("REC-2", "QR TWO", "Beta Gamma", R"("rows":[],"list":[{"v":"G-A"},{"v":"G-B"}],"$打印份数$":3)"));
    print.copies = 2;
    Size(1700, 1950);
    EXPECT_EQ(print.pagePitch, 967);
    EXPECT_TRUE(print.thumbRect.IsEmpty());
  }
  static constexpr int kPageWidth = 1673, kPageHeight = 956;
  static constexpr double kScale = 1673.0 / 14000;
  static int PageTop(int page) { return page * 967 + 3; }
  // A part of the label (0.01 mm) on the painted page, grown by a margin of pixels.
  static Rect OnPage(int page, int x, int y, int w, int h, int margin = 16) {
    return Rect{5 + int(x * kScale) - margin, PageTop(page) + int(y * kScale) - margin, int(w * kScale) + 2 * margin,
                int(h * kScale) + 2 * margin};
  }
};

TEST(PrintViewPaint, EachPageCarriesItsRecordsValues) {
  TwoRecords c;
  const Bitmap shot = c.Paint();
  kest::test::SaveScreenshot(shot, "two_records");
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    kest::gfx::SaveImageFile(Crop(shot, TwoRecords::OnPage(page, 10300, 800, 3500, 1100)), "/tmp/crop_code.png", "image/png");
    kest::gfx::SaveImageFile(Crop(shot, TwoRecords::OnPage(page, 4800, 4000, 2500, 1400, -6)), "/tmp/crop_grid.png", "image/png");
    const char* code = page == 0 ? "REC-1" : "REC-2";
    EXPECT_EQ(ReadLinear(Crop(shot, TwoRecords::OnPage(page, 10300, 800, 3500, 1100)), LinearFormat::Code128).text,
              code);
    EXPECT_EQ(ReadMatrix(Crop(shot, TwoRecords::OnPage(page, 10300, 2200, 1300, 1300)), MatrixFormat::Qr).bytes,
              page == 0 ? "QR ONE" : "QR TWO");
    // The fixed barcode, and the first cell of the barcode grid with the record's list.
    EXPECT_EQ(ReadLinear(Crop(shot, TwoRecords::OnPage(page, 300, 300, 3700, 1100)), LinearFormat::Code128).text,
              "MATCH-128");
    EXPECT_EQ(ReadLinear(Crop(shot, TwoRecords::OnPage(page, 4800, 4000, 2500, 1400, -6)), LinearFormat::Code128).text,
              page == 0 ? "G-1" : "G-A");
    // The bound picture only where the record has one; the fixed one on both.
    const Rect bound = TwoRecords::OnPage(page, 10300, 4400, 1600, 800, -8);
    const Rect fixed = TwoRecords::OnPage(page, 12200, 4400, 1600, 800, -8);
    EXPECT_GT(CountColour(shot, fixed, 0xFF203080u), 100);
    EXPECT_EQ(CountColour(shot, bound, 0xFF203080u) > 100, page == 0);
    // The data table shows one row of the first record and none of the second: ink below its header.
    const Rect firstRow = TwoRecords::OnPage(page, 300, 3000, 4000, 350, -4);
    EXPECT_EQ(kest::gfx::testing::CountDark(Crop(shot, firstRow)) > 20, page == 0);
  }
  // The bound texts differ between the pages, the fixed ones do not.
  const Bitmap alpha = Crop(shot, TwoRecords::OnPage(0, 10300, 3500, 3500, 600));
  const Bitmap beta = Crop(shot, TwoRecords::OnPage(1, 10300, 3500, 3500, 600));
  EXPECT_NE(kest::test::InkBounds(alpha).width, kest::test::InkBounds(beta).width);
  EXPECT_GT(kest::test::InkBounds(beta).width, 0);
  const Rect single0 = TwoRecords::OnPage(0, 300, 6900, 4000, 600), single1 = TwoRecords::OnPage(1, 300, 6900, 4000, 600);
  EXPECT_EQ(kest::test::InkBounds(Crop(shot, single0)), kest::test::InkBounds(Crop(shot, single1)));
}

// A 50 x 30 mm label alone in a 600 x 400 control: its page picture of 573 x 344 pixels at (5, 3).
struct OnePage : PrintControl {
  static constexpr Rect kPage{5, 3, 573, 344};
  static constexpr double kScale = 573.0 / 5000;
  explicit OnePage(const LfxTemplate& t) { EXPECT_EQ(Load(t), 0); }
  Bitmap PagePicture(const std::string& record, bool defaults = false) {
    print.ClearPrintData();
    AddPage(record);
    print.printDefaultValues = defaults;
    Size(600, 400);
    return Crop(Paint(), kPage);
  }
  // A part of the label (0.01 mm) on the page picture.
  static Rect Part(int x, int y, int w, int h) {
    return Rect{int(x * kScale), int(y * kScale), int(w * kScale), int(h * kScale)};
  }
};

LfxTemplate LabelWith(const LfxRecord& r) {
  LfxTemplate t;
  t.Add(r);
  return t;
}

// A single-line text in (500, 500, 4000, 800), bound to name, with a format of type 1 when given.
LfxRecord BoundText(const std::string& name, const std::string& format = "") {
  return LfxRecord::Make(kText).Box(500, 500, 4000, 800).Font(kest::test::FontOf(500)).U8(3, 1).I32(36, -1)
      .U8(9, format.empty() ? 0 : 1).DataSource(name).Tails({"default", format});
}

std::string Constant(const std::string& text) {
  return R"([{"datasource":"","value":")" + text + R"(","valueExt":false,"formatType":0,"format":""}])";
}

LfxRecord Ean13(const std::string& name) {
  return LfxRecord::Make(kBarcode).Box(500, 500, 0, 0).Symbology("EAN 13").U8(1, 1).U8(8, 2).U8(9, 2).I32(28, 2)
      .I32(32, 1200).I32(36, 300).I32(56, -1).F32(64, 2.0f).Font(kest::test::FontOf(300)).DataSource(name)
      .Tails({"690123456789"});
}

int InkWidth(const Bitmap& page, const Rect& part) { return kest::test::InkBounds(Crop(page, part)).width; }

TEST(PrintViewPaint, ElementsTakeTheirRecordOrAreLeftOut) {
  const Rect textBox = OnePage::Part(400, 400, 4200, 1000);
  struct Case {
    const char* name;
    LfxRecord element;
    const char* record;
    bool defaults;
    bool inked;
  } cases[] = {
      {"member", BoundText("a"), R"({"a": "Alpha"})", false, true},
      {"missing member", BoundText("a"), "{}", false, false},
      {"missing member, defaults drawn", BoundText("a"), "{}", true, true},
      {"empty member", BoundText("a"), R"({"a": ""})", true, false},
      {"not printable", BoundText("a").Enabled(false), R"({"a": "Alpha"})", false, false},
      {"format", BoundText("a", Constant("FORMATTED")), "{}", false, true},
      {"format that does not parse", BoundText("a", "not a format"), R"({"a": "Alpha"})", false, false},
      {"EAN 13 of letters", Ean13("b"), R"({"b": "ABCDEFGHIJKL"})", false, false},
      {"EAN 13 missing", Ean13("b"), "{}", false, false},
      {"EAN 13 missing, defaults drawn", Ean13("b"), "{}", true, true},
      {"fixed EAN 13", Ean13(""), "{}", false, true},
      // Kinds without a binding draw as loaded, printable or not.
      {"line not printable", kest::test::LineRecord(500, 900, 4500, 900, 40).Enabled(false), "{}", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OnePage control(LabelWith(c.element));
    EXPECT_EQ(InkWidth(control.PagePicture(c.record, c.defaults), textBox) > 0, c.inked);
  }
}

TEST(PrintViewPaint, ACopiesNameShowsItsMemberWhereOthersShowTheirFormat) {
  const Rect textBox = OnePage::Part(400, 400, 4200, 1000);
  OnePage copies(LabelWith(BoundText("$打印份数$", Constant("A LONG FORMATTED TEXT"))));
  OnePage other(LabelWith(BoundText("n", Constant("A LONG FORMATTED TEXT"))));
  const std::string record = R"({"$打印份数$": "7", "n": "7"})";
  const int member = InkWidth(copies.PagePicture(record), textBox);
  const int formatted = InkWidth(other.PagePicture(record), textBox);
  EXPECT_GT(member, 0);
  EXPECT_GT(formatted, 4 * member);
}

TEST(PrintViewPaint, BarcodesShowWhatTheirSymbologyTakes) {
  const Rect symbol = OnePage::Part(0, 0, 5000, 3000);
  OnePage bound(LabelWith(Ean13("b")));
  EXPECT_EQ(ReadLinear(bound.PagePicture(R"({"b": "400638133393"})"), LinearFormat::Ean13).text, "4006381333931");
  // A barcode without a data source keeps its own content, as it prints.
  OnePage fixed(LabelWith(Ean13("")));
  EXPECT_EQ(ReadLinear(Crop(fixed.PagePicture("{}"), symbol), LinearFormat::Ean13).text, "6901234567892");
}

TEST(PrintViewPaint, PicturesFromTheRecordAreDecodedOnceAndKept) {
  const Rect box = OnePage::Part(600, 600, 1400, 600);
  OnePage control(LabelWith(LfxRecord::Make(kImage).Box(500, 500, 1600, 800).DataSource("pic")));
  const Bitmap drawn = control.PagePicture(R"({"pic": ")" + Base64(kest::test::CheckerPng()) + R"("})");
  EXPECT_GT(CountColour(drawn, box, 0xFF203080u), 100);
  ASSERT_EQ(control.print.imageCache.size(), 1u);
  const auto& [key, picture] = *control.print.imageCache.begin();
  EXPECT_EQ(key, (orvane::DataImageKey{0, 0}));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Width(), 40);
  // Kept for the page: new data in the record shows at the next load of print data, not before.
  control.print.pages[0]->data["pic"] = "bm90IGEgcGljdHVyZQ==";
  EXPECT_GT(CountColour(Crop(control.Paint(), OnePage::kPage), box, 0xFF203080u), 100);
  // Pictures are kept by page and record: page 65536 is not page 0.
  control.print.pages.resize(0x10000);  // pages the host has not filled yet
  control.AddPage(R"({"pic": "bm90IGEgcGljdHVyZQ=="})");
  kest::gfx::Bitmap far(600, 400);
  kest::window::DeviceContext dc(far);
  control.print.DrawPage(dc, {0, 0, 583, 355}, 0x10000);
  EXPECT_EQ(CountColour(Crop(far, OnePage::kPage), box, 0xFF203080u), 0);
  EXPECT_EQ(control.print.imageCache.count(orvane::DataImageKey{0x10000, 0}), 1u);
  // Data that is no picture leaves the element's own (none here) and an empty entry.
  const Bitmap undecodable = control.PagePicture(R"({"pic": "bm90IGEgcGljdHVyZQ=="})");
  EXPECT_EQ(CountColour(undecodable, box, 0xFF203080u), 0);
  ASSERT_EQ(control.print.imageCache.size(), 1u);
  EXPECT_EQ(control.print.imageCache.begin()->second, nullptr);
}

// The pixels a white text lights up at (x, y) in the page font, drawn by the toolkit alone on black.
Bitmap LitByText(const std::u16string& text, const orvane::LogFont& font, int width, int height, int x, int y) {
  Bitmap picture(width, height);
  picture.Fill(0xFF000000u);
  kest::window::DeviceContext dc(picture);
  dc.DrawText(text, {x, y, width, height}, kest::window::text_format::kLeft | kest::window::text_format::kSingleLine,
              font, 0xFFFFFF);
  return picture;
}

// The correlation of the two pictures' luminance over the area: near 1 where they show the same
// text at the same place, whatever its outline and background.
double Correlation(const Bitmap& a, const Bitmap& b, const Rect& area) {
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  const double n = double(area.width) * area.height;
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x) {
      const double la = kest::gfx::Luminance(a.GetPixel(x, y)), lb = kest::gfx::Luminance(b.GetPixel(x, y));
      sa += la;
      sb += lb;
      saa += la * la;
      sbb += lb * lb;
      sab += la * lb;
    }
  const double va = saa - sa * sa / n, vb = sbb - sb * sb / n;
  return va <= 0 || vb <= 0 ? 0 : (sab - sa * sb / n) / std::sqrt(va * vb);
}

int LitCount(const Bitmap& a, const Rect& area) {
  int n = 0;
  for (int y = area.y; y < area.Bottom(); ++y)
    for (int x = area.x; x < area.Right(); ++x) n += kest::gfx::Luminance(a.GetPixel(x, y)) > 200 ? 1 : 0;
  return n;
}

// Three pages of a 50 x 30 mm label on a dark page background, so that only the overlay is light.
struct ThreeStates : PrintControl {
  ThreeStates() {
    LfxTemplate t;
    t.Background(0x303030);
    EXPECT_EQ(Load(t), 0);
    AddPage(R"({"$打印份数$": 4})");
    AddPage("{}");
    AddPage(R"({"$打印份数$": "2"})");
    print.copies = 3;
    print.SetRowState(0, orvane::row_state::kPrinting);
    print.SetRowState(1, orvane::row_state::kPrinted);
    print.SetRowState(2, orvane::row_state::kFailed, u"纸张用完 Out of paper");
    print.fitWholePage = false;
    Size(600, 1150);  // the fit button below the last page's copies
  }
  // The page picture of page i: 573 x 344 at (5, 3 + 355 i).
  Bitmap Page(const Bitmap& shot, int i) const { return Crop(shot, Rect{5, 3 + 355 * i, 573, 344}); }
};

TEST(PrintViewPaint, TheOverlayShowsCopiesPageNumbersAndPrintStates) {
  ThreeStates c;
  ASSERT_EQ(c.print.pagePitch, 355);
  const Bitmap shot = c.Paint();
  kest::test::SaveScreenshot(shot, "print_states");
  const orvane::LogFont& font = c.print.pageFont;
  const auto textAt = [&](const Bitmap& page, const std::u16string& text, int x, int y) {
    const kest::window::Size size = kest::window::MeasureText(text, font);
    const Rect area{x - 2, y - 2, size.width + 4, size.height + 4};
    const Bitmap reference = LitByText(text, font, page.Width(), page.Height(), x, y);
    std::string utf8;
    EXPECT_GT(Correlation(page, reference, area), 0.9) << WideToUtf8(text, utf8);
  };
  const auto rightAligned = [&](const std::u16string& text) {
    return 573 - kest::window::MeasureText(text, font).width - 20;
  };
  const auto bottom = [&](const std::u16string& text) { return 344 - kest::window::MeasureText(text, font).height - 20; };
  const char16_t* copies[] = {u"12", u"3", u"6"};
  const char16_t* numbers[] = {u"1 / 3", u"2 / 3", u"3 / 3"};
  const char16_t* states[] = {u"正在打印...！", u"打印成功！", u"纸张用完 Out of paper"};
  const Argb outlines[] = {0xFF000000u, 0xFF008000u, 0xFFFF0000u};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Bitmap page = c.Page(shot, i);
    textAt(page, copies[i], rightAligned(copies[i]), bottom(copies[i]));
    textAt(page, numbers[i], rightAligned(numbers[i]), 20);
    textAt(page, states[i], 20, 20);
    const kest::window::Size state = kest::window::MeasureText(states[i], font);
    const Rect around{18, 18, state.width + 4, state.height + 4};
    EXPECT_GT(CountColour(page, around, outlines[i]), 20);
  }
  // The reading tells texts apart: page 1's number is not page 2's.
  const Bitmap first = c.Page(shot, 0);
  const Rect number{rightAligned(u"2 / 3") - 2, 18, 60, 24};
  EXPECT_LT(Correlation(first, LitByText(u"2 / 3", font, 573, 344, rightAligned(u"2 / 3"), 20), number), 0.8);

  // Without a state nothing is written at (20, 20); without page numbers none on the right.
  c.print.SetRowState(0, orvane::row_state::kNone);
  c.print.showPageNumbers = false;
  const Bitmap plain = c.Page(c.Paint(), 0);
  EXPECT_EQ(LitCount(plain, Rect{10, 10, 300, 30}), 0);
  EXPECT_EQ(LitCount(plain, Rect{400, 10, 170, 30}), 0);
  EXPECT_GT(LitCount(plain, Rect{400, 300, 170, 40}), 10);  // the copies stay
}

TEST(PrintViewPaint, AnEmptyControlShowsTheDarkViewTheBarAndTheFitButton) {
  PrintControl c;
  c.Size(300, 200);
  const Bitmap shot = c.Paint();
  kest::test::SaveScreenshot(shot, "empty");
  EXPECT_EQ(shot.GetPixel(100, 100), kViewDark);
  const auto shows = [&](int id, const Rect& at) {
    const Bitmap art = LoadBitmapResource(id);
    ASSERT_EQ(art.Width(), at.width);
    ASSERT_EQ(art.Height(), at.height);
    int opaque = 0;
    for (int y = 0; y < at.height; ++y)
      for (int x = 0; x < at.width; ++x) {
        if (kest::gfx::AlphaOf(art.GetPixel(x, y)) != 255) continue;
        ++opaque;
        ASSERT_EQ(shot.GetPixel(at.x + x, at.y + y), art.GetPixel(x, y)) << id << " at " << x << "," << y;
      }
    EXPECT_GT(opaque, 100) << id;
  };
  shows(12528, Rect{283, 0, 17, 17});    // the up arrow, disabled
  shows(12521, Rect{283, 183, 17, 17});  // the down arrow, disabled
  shows(12533, Rect{228, 128, 32, 32});  // the fit button, on
  // The track's middle, and no thumb on it.
  const Bitmap track = LoadBitmapResource(12531);
  for (int y = 40; y < 160; y += 10) EXPECT_EQ(shot.GetPixel(290, y), track.GetPixel(7, 17)) << y;
}

// A sheet of 2 x 2 cells of 20 x 25 mm with gaps, margins, rounded corners and the dotted background,
// taller than wide: fitted, a page is 482 x 589 pixels (0.10709 a 0.01 mm) in the middle of the view.
TEST(PrintViewPaint, SheetsFillTheirCellsInRowsWithinRoundedCorners) {
  LfxTemplate t;
  t.Cell(2000, 2500).Sheet(2, 2).Gaps(200, 300).Margins(100, 150, 100, 150).CornerRadius(300).PageI32(52, 1);
  t.Add(BoundText("n").Box(200, 200, 1600, 500));
  PrintControl c;
  ASSERT_EQ(c.Load(t), 0);
  c.AddPage(R"([{"n": "A1"}, {"n": "A2"}, {"n": "A3"}, {"n": "A4"}, {"n": "A5"}])");
  c.AddPage(R"([{"n": "B1"}, {"n": "B2"}, {"n": "B3"}])");
  c.Size(800, 600);
  ASSERT_EQ(c.print.pageWidth, 492);
  ASSERT_EQ(c.print.pagePitch, 600);
  const Bitmap shot = c.Paint();
  kest::test::SaveScreenshot(shot, "sheet_fitted");
  // Centred: the slot from 146, the page picture 5 further in; the view's dark left of the frame.
  EXPECT_EQ(shot.GetPixel(100, 300), kViewDark);
  const Bitmap page = Crop(shot, Rect{151, 3, 482, 589});
  const double s = 482.0 / 4500;
  // Cells at (margin + (cell + gap) x column) x scale, 214 x 267 pixels each.
  const auto cell = [&](int row, int column) {
    return Rect{int(std::lround((100 + 2300 * column) * s)), int(std::lround((150 + 2700 * row) * s)), 214, 267};
  };
  const Bitmap dots = LoadPngResource(12519);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const Rect r = cell(k / 2, k % 2);
    EXPECT_EQ(page.GetPixel(r.x, r.y), kPageGrey);                  // outside the rounded corner
    EXPECT_EQ(page.GetPixel(r.Right() - 1, r.y + 100), kPageGrey);  // the inset column
    EXPECT_EQ(page.GetPixel(r.x + 100, r.Bottom() - 1), kPageGrey);  // and row
    // The pattern from the cell's corner, below the text.
    for (int y = 120; y < 240; y += 7)
      for (int x = 30; x < 180; x += 11)
        ASSERT_EQ(page.GetPixel(r.x + x, r.y + y), dots.GetPixel(x % 12, y % 12)) << x << "," << y;
    EXPECT_GT(InkWidth(page, Rect{r.x + 15, r.y + 15, 190, 70}), 0);
  }
  // Three records leave the fourth cell of the second page as the page is.
  for (int i = 0; i < 100; ++i) c.print.OnMouseWheelCore(0, 0xFF88, {10, 10});
  ASSERT_EQ(c.print.scrollY, -600);
  const Bitmap second = Crop(c.Paint(), Rect{151, 3, 482, 589});
  const Rect empty = cell(1, 1);
  EXPECT_EQ(CountColour(second, Rect{empty.x + 10, empty.y + 10, 180, 220}, kPageGrey), 180 * 220);
  EXPECT_GT(InkWidth(second, Rect{cell(1, 0).x + 15, cell(1, 0).y + 15, 190, 70}), 0);
}

// On a screen scaled by two the pages are painted with its pixels: twice the picture, its symbols
// as readable, its cells where they were.
TEST(PrintViewPaint, PaintsAtTheScreensPixelRatio) {
  TwoRecords c;
  QImage screen(c.print.width * 2, c.print.height * 2, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2);
  {
    QPainter painter(&screen);
    kest::window::DeviceContext dc(painter);
    ASSERT_EQ(dc.PixelRatio(), 2.0);
    c.print.Paint(dc, orvane::UIControl::PaintRectOf(c.print), c.print.HostRect());
  }
  screen.setDevicePixelRatio(1);
  Bitmap fine(screen.width(), screen.height());
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x) fine.SetPixel(x, y, screen.pixel(x, y));
  kest::test::SaveScreenshot(fine, "two_records_scaled_by_two");
  const Bitmap plain = c.Paint();
  const auto twice = [](const Rect& r) { return Rect{2 * r.x, 2 * r.y, 2 * r.width, 2 * r.height}; };
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(ReadLinear(Crop(fine, twice(TwoRecords::OnPage(page, 10300, 800, 3500, 1100))), LinearFormat::Code128)
                  .text,
              page == 0 ? "REC-1" : "REC-2");
    EXPECT_EQ(ReadMatrix(Crop(fine, twice(TwoRecords::OnPage(page, 10300, 2200, 1300, 1300))), MatrixFormat::Qr).bytes,
              page == 0 ? "QR ONE" : "QR TWO");
    // The fixed text inks the same place, at twice the pixels.
    const Rect text = TwoRecords::OnPage(page, 300, 6900, 4000, 600);
    const Rect a = kest::test::InkBounds(Crop(plain, text)), b = kest::test::InkBounds(Crop(fine, twice(text)));
    EXPECT_NEAR(b.x, 2 * a.x, 2);
    EXPECT_NEAR(b.y, 2 * a.y, 2);
    EXPECT_NEAR(b.width, 2 * a.width, 3);
    EXPECT_NEAR(b.height, 2 * a.height, 3);
  }
}

// The rows of a sheet's cell see their own record as "$根对象$", not the sheet's array of records.
TEST(PrintViewPaint, TableRowsOfACellSeeItsRecordAsTheRoot) {
  LfxTemplate t;
  t.Cell(5000, 3000).Sheet(1, 2);
  t.Add(LfxRecord::Make(kDataGrid).Box(300, 300, 4000, 400).U8(4, 1).I32(24, 1).I32(28, 3).I32(32, 20)
            .Font(kest::test::FontOf(280)).DataSource("rows")
            .Tails({R"([{"Name":"Item","Value":"","DataSource":"name","Align":0,"Weight":1}])"}));
  PrintControl c;
  ASSERT_EQ(c.Load(t), 0);
  c.AddPage(R"([{"rows": [{"name": "a"}], "k": 1}, {"rows": [{"name": "b"}], "k": 2}])");
  c.Size(800, 400);
  c.Paint();
  auto* table = dynamic_cast<orvane::DGrid*>(c.print.elements.begin()->second.get());
  ASSERT_NE(table, nullptr);
  std::u16string root;
  ASSERT_TRUE(table->bound.Rows().MemberText(0, u"$根对象$", root));
  EXPECT_EQ(root, u"[JsonObject]");
  std::u16string name;
  ASSERT_TRUE(table->bound.Rows().MemberText(0, u"name", name));
  EXPECT_EQ(name, u"b");  // the last cell drawn
}

}  // namespace
