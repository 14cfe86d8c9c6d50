/*
 * Checks the scroll bars of a panel: when they appear, where their parts lie, and how wheel,
 * arrows and dragging move the content. The content rectangle doubles as the scroll position, its
 * top running from 0 down to view height minus content height. Bars are 15 pixels thick with
 * 16-pixel arrows, and the expected numbers follow from that.
 */
#include <gtest/gtest.h>

#include "tests/ui/ui_test_support.h"
#include "ui/panel/ui_panel.h"

namespace {

using orvane::Point;
using orvane::RectL;

// A panel whose content has a fixed size.
class SizedPanel : public orvane::UIPanel {
 public:
  // The content size is stored before Layout, which needs it. The base constructor cannot reach
  // the override below, so the layout is done here.
  SizedPanel(orvane::UIBaseManager* m, int w, int h, int contentWidth, int contentHeight) : UIPanel(m) {
    contentW = contentWidth;
    contentH = contentHeight;
    SetSize(w, h);
    Layout();
  }
  // Sizes the content from its current left and top, which hold the scroll offset, so a new layout
  // does not lose the position.
  void UpdateContentSize() override {
    content.right = content.left + contentW;
    content.bottom = content.top + contentH;
  }
  int contentW = 0, contentH = 0;
};

constexpr uint32_t kWheelUp = 120, kWheelDown = 0xFF88;  // 16 bits of -120

TEST(UIPanel, AVerticalBarAndItsThumb) {
  ui_test::TestManager m;
  SizedPanel panel(&m, 200, 400, 150, 1000);
  EXPECT_EQ(panel.view, (RectL{0, 0, 185, 400}));
  EXPECT_TRUE(panel.hThumb.IsEmpty());
  EXPECT_EQ(panel.vTrack, (RectL{185, 16, 200, 384}));
  // The track is 368 long and 400 of 1000 pixels show: 368 * 400 / 1000 gives 147.
  EXPECT_EQ(panel.vThumb, (RectL{185, 16, 200, 16 + 147}));
  EXPECT_TRUE(panel.OnMouseWheel(0, kWheelDown, {50, 50}));
  EXPECT_EQ(panel.content.top, -30);
  // The thumb can travel 368 - 147 = 221 for 600 pixels of content, so 30 pixels move it 11, from
  // 16 to 27.
  EXPECT_EQ(panel.vThumb.top, 27);
  panel.OnMouseWheel(0, kWheelUp, {50, 50});
  EXPECT_EQ(panel.content.top, 0);
  panel.OnMouseWheel(0, kWheelUp, {50, 50});
  EXPECT_EQ(panel.content.top, 0);  // never above the start
}

TEST(UIPanel, TheSecondBarComesWithTheFirst) {
  ui_test::TestManager m;
  // A width of 190 fits 200 but not the 185 left beside the vertical bar, so the horizontal bar
  // appears too.
  SizedPanel panel(&m, 200, 400, 190, 1000);
  EXPECT_EQ(panel.view, (RectL{0, 0, 185, 385}));
  EXPECT_FALSE(panel.hThumb.IsEmpty());
  EXPECT_EQ(panel.vTrack.bottom, 385 - 16);
  EXPECT_EQ(panel.hTrack, (RectL{16, 385, 185 - 16, 400}));
}

TEST(UIPanel, AVerticalBarNeededOnlyForTheHorizontalOneStillHasItsWidth) {
  ui_test::TestManager m;
  SizedPanel panel(&m, 200, 400, 250, 395);  // 395 fits 400 but not the 385 the horizontal bar leaves
  EXPECT_EQ(panel.view, (RectL{0, 0, 185, 385}));
  EXPECT_EQ(panel.upArrow, (RectL{185, 0, 200, 16}));
  EXPECT_EQ(panel.vTrack, (RectL{185, 16, 200, 385 - 16}));
  EXPECT_EQ(panel.hTrack.right, 185 - 16);
  panel.ScrollToY(-10000);
  // The huge offset is cut to 385 - 395 = -10.
  EXPECT_EQ(panel.content.bottom, panel.view.bottom);  // the bottom of the content can be reached
  EXPECT_TRUE(panel.OnMouseDown({190, 5}));
  EXPECT_EQ(panel.hotPart, orvane::UIPanel::kUpArrow);
}

TEST(UIPanel, ShortTracksAndArrowSteps) {
  ui_test::TestManager m;
  SizedPanel tall(&m, 100, 100, 50, 100000);
  // In proportion, the 68-pixel track would give a thumb of less than one pixel.
  EXPECT_EQ(tall.vThumb.Height(), 16);  // raised to the smallest thumb
  SizedPanel tiny(&m, 100, 40, 50, 1000);
  EXPECT_EQ(tiny.vTrack.Height(), 8);
  EXPECT_EQ(tiny.vThumb.Height(), 8);  // lowered to the track
  const int top = tiny.content.top;
  tiny.OnMouseDown({105 - 10, 30});  // the down arrow
  EXPECT_EQ(tiny.content.top, top);  // a thumb that fills its track cannot scroll

  SizedPanel panel(&m, 200, 400, 150, 1000);
  // Set by hand so that one arrow step meets the end of the track and has to stop there.
  panel.vThumb = {185, 384 - 147 - 4, 200, 384 - 4};  // 4 pixels above the track end
  panel.OnMouseDown({190, 390});
  EXPECT_EQ(panel.hotPart, orvane::UIPanel::kDownArrow);
  EXPECT_EQ(panel.vThumb.bottom, 384);
  EXPECT_EQ(panel.content.top, -600);
  panel.OnMouseUp({190, 390});
  EXPECT_EQ(panel.hotPart, 0);
}

// The press at y 20 falls on the thumb (16 to 163) and captures the mouse, so moves far outside
// the panel still count and are held to the ends of the track.
TEST(UIPanel, DraggingTheThumbScrollsWithinTheTrack) {
  ui_test::TestManager m;
  SizedPanel panel(&m, 200, 400, 150, 1000);
  panel.OnMouseDown({190, 20});
  EXPECT_EQ(m.pressedControl, &panel);
  panel.OnMouseMove({190, 20 + 1000});
  EXPECT_EQ(panel.vThumb.bottom, 384);
  EXPECT_EQ(panel.content.top, -600);
  panel.OnMouseMove({190, 20 - 1000});
  EXPECT_EQ(panel.vThumb.top, 16);
  EXPECT_EQ(panel.content.top, 0);
}

TEST(UIPanel, ContentThatFitsAgainResetsTheOffset) {
  ui_test::TestManager m;
  SizedPanel panel(&m, 200, 400, 150, 1000);
  // Keeps the bar once the content fits, which shows that the offset is reset and the thumb
  // emptied even then.
  panel.alwaysVertical = true;
  panel.ScrollToY(-300);
  panel.contentH = 200;
  panel.Layout();
  EXPECT_EQ(panel.content.top, 0);
  EXPECT_TRUE(panel.vThumb.IsEmpty());
  panel.alwaysVertical = false;
  panel.Layout();
  EXPECT_TRUE(panel.upArrow.IsEmpty());  // no bar, no arrows to catch clicks on the content
}

}  // namespace
