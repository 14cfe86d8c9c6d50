// The print control's layout and scrolling by the view's constants: a 17-pixel scroll bar, page
// slots 10 pixels wider and 11 higher than their page, a 32-pixel fit button 40 pixels in from the
// bottom-right corner, 10 pixels a wheel notch or an arrow press.

#include <gtest/gtest.h>

#include <vector>

#include "tests/designview/drawing_fixture.h"
#include "tests/designview/print_control_fixture.h"

namespace {

using kest::test::LfxTemplate;
using kest::test::PrintControl;
using orvane::RectL;
namespace part = orvane::scroll_part;

constexpr uint32_t kNotchDown = 0xFF88, kNotchUp = 120;  // -120 and +120 as 16 bits

struct Paper {
  int32_t cellWidth, cellHeight, rows, columns, rowGap, columnGap, left, top, right, bottom;
};

LfxTemplate LabelOn(const Paper& p) {
  LfxTemplate t;
  t.Cell(p.cellWidth, p.cellHeight).Sheet(p.rows, p.columns).Gaps(p.rowGap, p.columnGap);
  t.Margins(p.left, p.top, p.right, p.bottom);
  return t;
}

// Each record a page.
void AddPages(PrintControl& c, int count) {
  for (int i = 0; i < count; ++i) c.AddPage("{}");
}

class RecordsDbClicks : public orvane::OnDataItemDbClickListener {
 public:
  void OnDataItemDbClick(orvane::UIBasePrint* sender, int pageIndex) override { pages.push_back(pageIndex); }
  std::vector<int> pages;
};

TEST(PrintView, AnEmptyControlHasItsBarAndFitButtonAndNoPage) {
  PrintControl c;
  c.Size(800, 600);
  const auto& p = c.print;
  EXPECT_EQ(p.viewRect, (RectL{0, 0, 783, 600}));
  EXPECT_EQ(p.fitButtonRect, (RectL{728, 528, 760, 560}));
  EXPECT_EQ(p.upArrowRect, (RectL{783, 0, 800, 17}));
  EXPECT_EQ(p.downArrowRect, (RectL{783, 583, 800, 600}));
  EXPECT_EQ(p.trackRect, (RectL{783, 17, 800, 583}));
  EXPECT_TRUE(p.thumbRect.IsEmpty());
  EXPECT_EQ(p.contentBottom, 0);
  EXPECT_EQ(p.GetFirstVisiblePage(), -1);
  EXPECT_FALSE(c.print.OnMouseWheelCore(0, kNotchDown, {10, 10}));
}

// Page width and pitch from the view (783 x 600 of an 800 x 600 control) and the paper.
TEST(PrintView, PagesSpanTheViewWidthOrFitItsHeight) {
  struct Case {
    const char* name;
    Paper paper;
    bool fit;
    int pageWidth, pagePitch;
  } cases[] = {
      // 773 x 4000 / 6000 = 515.3 -> 515 + 11; fitted 589 x 6000 / 4000 + 10 = 894 is wider than the view.
      {"wide", {6000, 4000, 1, 1, 0, 0, 0, 0, 0, 0}, true, 783, 526},
      // 773 x 6000 / 4000 = 1159.5 -> 1160 + 11; fitted 589 x 4000 / 6000 = 392.7 -> 393 + 10, a view a page.
      {"tall, fitted", {4000, 6000, 1, 1, 0, 0, 0, 0, 0, 0}, true, 403, 600},
      {"tall", {4000, 6000, 1, 1, 0, 0, 0, 0, 0, 0}, false, 783, 1171},
      // 3 columns and 2 rows: 2000 x 3 + 200 x 2 + 50 + 70 = 6520 wide, 1000 x 2 + 100 + 60 + 80 = 2240
      // high; 773 x 2240 / 6520 = 265.6 -> 266 + 11.
      {"sheet", {2000, 1000, 2, 3, 100, 200, 50, 60, 70, 80}, true, 783, 277},
      // No rows or columns count as one each.
      {"no rows", {4000, 6000, 0, -3, 500, 500, 0, 0, 0, 0}, false, 783, 1171},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    PrintControl c;
    ASSERT_EQ(c.Load(LabelOn(k.paper)), 0);
    AddPages(c, 3);
    c.print.fitWholePage = k.fit;
    c.Size(800, 600);
    EXPECT_EQ(c.print.pageWidth, k.pageWidth);
    EXPECT_EQ(c.print.pagePitch, k.pagePitch);
    EXPECT_EQ(c.print.contentRight, k.pageWidth);
    EXPECT_EQ(c.print.contentBottom, 3 * k.pagePitch);
  }
}

TEST(PrintView, APaperWithoutExtentShowsNoPage) {
  for (const Paper& paper : {Paper{0, 0, 1, 1, 0, 0, 0, 0, 0, 0}, Paper{4000, 3000, 1, 1, 0, 0, -4000, 0, 0, 0},
                             Paper{4000, 3000, 1, 1, 0, 0, 0, 0, 0, -3000}}) {
    PrintControl c;
    ASSERT_EQ(c.Load(LabelOn(paper)), 0);
    AddPages(c, 2);
    c.Size(800, 600);
    EXPECT_EQ(c.print.pagePitch, 0);
    EXPECT_EQ(c.print.GetFirstVisiblePage(), -1);
    EXPECT_TRUE(c.print.thumbRect.IsEmpty());
    const kest::gfx::Bitmap picture = c.Paint();
    EXPECT_EQ(picture.GetPixel(400, 300), 0xFF525659u);  // the view's dark background
  }
  // A slot with no room for a page beside its frame gives a zoom of 0: nothing, not even the frame.
  PrintControl c;
  ASSERT_EQ(c.Load(LabelOn({4000, 3000, 1, 1, 0, 0, 0, 0, 0, 0})), 0);
  AddPages(c, 1);
  kest::gfx::Bitmap picture(40, 40);
  kest::window::DeviceContext dc(picture);
  c.print.DrawPage(dc, {0, 0, 10, 40}, 0);
  c.print.DrawPage(dc, {0, 0, 40, 11}, 0);
  EXPECT_EQ(kest::test::InkBounds(picture).width, 0);
  c.print.DrawPage(dc, {0, 0, 40, 40}, 0);
  EXPECT_GT(kest::test::InkBounds(picture).width, 0);
}

// Three tall pages of 1171 pixels without fitting: 3513 pixels of content in a 600-pixel view.
struct ScrolledView : PrintControl {
  ScrolledView() {
    EXPECT_EQ(Load(LabelOn({4000, 6000, 1, 1, 0, 0, 0, 0, 0, 0})), 0);
    AddPages(*this, 3);
    print.fitWholePage = false;
    Size(800, 600);
  }
};

TEST(PrintView, TheThumbStandsForTheViewInTheContent) {
  ScrolledView c;
  const auto& p = c.print;
  // 600 x 566 / 3513 = 96.7 -> 97 pixels of the 566-pixel track.
  EXPECT_EQ(p.thumbRect, (RectL{783, 17, 800, 114}));
  EXPECT_EQ(p.GetFirstVisiblePage(), 0);
  EXPECT_EQ(p.GetLastVisiblePage(), 0);

  // Down 10 pixels of the thumb: 10 x (3513 - 600) / (566 - 97) = 62.1 -> 62 pixels of content.
  EXPECT_TRUE(c.print.OnMouseWheelCore(0, kNotchDown, {10, 10}));
  EXPECT_EQ(p.thumbRect.top, 27);
  EXPECT_EQ(p.scrollY, -62);
  EXPECT_EQ(p.contentBottom, 3513 - 62);
  EXPECT_TRUE(c.print.OnMouseWheelCore(0, kNotchUp, {10, 10}));
  EXPECT_EQ(p.thumbRect.top, 17);
  EXPECT_EQ(p.scrollY, 0);
  EXPECT_TRUE(c.print.OnMouseWheelCore(0, kNotchUp, {10, 10}));  // at the top already
  EXPECT_EQ(p.scrollY, 0);

  // Dragged past the end, the thumb stops at the track's bottom and the last page ends the view.
  c.print.OnMouseDownCore({790, 50});
  EXPECT_EQ(p.pressedPart, part::kThumb);
  c.print.OnMouseMoveCore({790, 2000});
  EXPECT_EQ(p.thumbRect, (RectL{783, 486, 800, 583}));
  EXPECT_EQ(p.scrollY, -2913);
  EXPECT_EQ(p.contentBottom, 600);
  EXPECT_EQ(p.GetFirstVisiblePage(), 2);
  EXPECT_EQ(p.GetLastVisiblePage(), 2);
  c.print.OnMouseMoveCore({790, -2000});
  EXPECT_EQ(p.thumbRect.top, 17);
  c.print.OnMouseUpCore({790, -2000});
  EXPECT_EQ(p.pressedPart, part::kNone);
  c.print.OnMouseMoveCore({790, 300});  // no longer dragged
  EXPECT_EQ(p.thumbRect.top, 17);

  // The arrows move by 10, the last step only as far as the track goes.
  c.print.OnMouseDownCore({790, 590});
  EXPECT_EQ(p.pressedPart, part::kDownArrow);
  EXPECT_EQ(p.thumbRect.top, 27);
  for (int i = 0; i < 50; ++i) c.print.OnMouseWheelCore(0, kNotchDown, {10, 10});
  EXPECT_EQ(p.thumbRect.bottom, 583);
  EXPECT_EQ(p.scrollY, -2913);
  c.print.OnMouseDownCore({790, 5});
  EXPECT_EQ(p.pressedPart, part::kUpArrow);
  EXPECT_EQ(p.thumbRect.top, 476);
  // A press on the track beside the thumb does nothing.
  c.print.OnMouseDownCore({790, 100});
  EXPECT_EQ(p.thumbRect.top, 476);
  EXPECT_EQ(p.pressedPart, part::kUpArrow);
}

TEST(PrintView, LayoutKeepsTheScrollingInsideTheContent) {
  ScrolledView c;
  auto& p = c.print;
  for (int i = 0; i < 50; ++i) c.print.OnMouseWheelCore(0, kNotchDown, {10, 10});
  ASSERT_EQ(p.scrollY, -2913);
  // A page fewer: the view would show past the end, so the content moves down to end with it.
  p.pages.pop_back();
  c.Size(800, 600);
  EXPECT_EQ(p.scrollY, -(2 * 1171 - 600));
  EXPECT_EQ(p.contentBottom, 600);
  EXPECT_EQ(p.thumbRect.bottom, 583);
  // A track too short for more than the thumb: dragging it scrolls nothing.
  c.Size(800, 45);
  ASSERT_EQ(p.thumbRect.Height(), p.trackRect.Height());
  const int top = p.scrollY, bottom = p.contentBottom;
  c.print.OnMouseDownCore({790, 20});
  c.print.OnMouseMoveCore({790, 30});
  EXPECT_EQ(p.scrollY, top);
  EXPECT_EQ(p.contentBottom, bottom);
  c.print.OnMouseUpCore({790, 30});
  // A taller control than the content: no thumb and no scrolling.
  c.Size(800, 3000);
  EXPECT_EQ(p.scrollY, 0);
  EXPECT_TRUE(p.thumbRect.IsEmpty());
  EXPECT_FALSE(c.print.OnMouseWheelCore(0, kNotchDown, {10, 10}));
}

TEST(PrintView, TheFitButtonTogglesFittingAndRepaintsOnce) {
  ScrolledView c;
  c.print.OnMouseDownCore({740, 540});
  EXPECT_TRUE(c.print.fitWholePage);
  EXPECT_EQ(c.print.pageWidth, 403);
  EXPECT_EQ(c.print.pagePitch, 600);
  EXPECT_TRUE(c.manager.redraw);
  const int before = c.manager.invalidations;
  c.print.OnMouseDownCore({740, 540});
  EXPECT_FALSE(c.print.fitWholePage);
  EXPECT_EQ(c.print.pagePitch, 1171);
  EXPECT_EQ(c.manager.invalidations, before + 1);
}

TEST(PrintView, ADoubleClickOnAPageNamesItWhenTheLabelHasFormInputs) {
  const auto label = [](bool input) {
    LfxTemplate t = LabelOn({4000, 6000, 1, 1, 0, 0, 0, 0, 0, 0});
    t.Add(kest::test::LfxRecord::Make(kest::test::lfx_code::kText).Box(100, 100, 3000, 500).DataSource("a")
              .U8(3, 1).U8(6, input ? 1 : 0).Tails({"a"}));
    return t;
  };
  ScrolledView c;
  ASSERT_EQ(c.Load(label(true)), 0);
  AddPages(c, 3);
  c.print.x = 30;  // points arrive in root coordinates
  c.print.y = 40;
  c.Size(800, 600);
  RecordsDbClicks clicks;
  c.print.OnDoubleClickCore({35, 100});
  c.print.dbClickListener = &clicks;
  for (int i = 0; i < 20; ++i) c.print.OnMouseWheelCore(0, kNotchDown, {0, 0});
  // Scrolled by 200 thumb pixels: 200 x 2913 / 469 = 1242.2 -> 1242.
  ASSERT_EQ(c.print.scrollY, -1242);
  c.print.OnDoubleClickCore({30 + 5, 40});          // 1242 into the content: page 1
  c.print.OnDoubleClickCore({30 + 700, 40 + 599});  // 1841 in: page 1 (x is not looked at)
  c.print.OnDoubleClickCore({30 + 5, 40 + 1100});   // 2342 in: page 2
  c.print.OnDoubleClickCore({30 + 790, 40 + 300});  // on the thumb
  c.print.OnDoubleClickCore({30 + 790, 40 + 5});    // on an arrow
  EXPECT_EQ(clicks.pages, (std::vector<int>{1, 1, 2}));

  // Without form inputs, nothing.
  ASSERT_EQ(c.Load(label(false)), 0);
  AddPages(c, 3);
  c.Size(800, 600);
  c.print.OnDoubleClickCore({35, 60});
  EXPECT_EQ(clicks.pages.size(), 3u);
}

}  // namespace
