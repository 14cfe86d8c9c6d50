/*
 * Tests the simple controls one at a time, without a real window: labels, image and text buttons,
 * check boxes, radio groups and the status label, and then the built-in artwork. Controls are
 * driven by calling their own mouse hooks or setters, and the result is read from their state,
 * from a shared event log or from the pixels of a bitmap they paint into. The test manager counts
 * invalidations, which shows when a control asks for a repaint.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "common/image/image_helpers.h"
#include "platform/gfx/bitmap.h"
#include "platform/window/dc_types.h"
#include "tests/ui/ui_test_support.h"
#include "ui/controls/ui_check_box.h"
#include "ui/controls/ui_image.h"
#include "ui/controls/ui_label.h"
#include "ui/controls/ui_radio_group.h"
#include "ui/controls/ui_status_label.h"
#include "ui/controls/ui_text_button.h"

namespace {

namespace tf = kest::window::text_format;
using kest::gfx::Bitmap;
using orvane::Point;

TEST(UILabel, AlignmentFlags) {
  // Bit 0x04 centres and 0x02 aligns right, 0x20 centres vertically and 0x10 aligns to the bottom.
  // Where both bits of a direction are set, right and bottom win, as 0x06 and 0x32 show.
  EXPECT_EQ(orvane::LabelTextFormat(0x24), tf::kCenter | tf::kVCenter | tf::kSingleLine);
  EXPECT_EQ(orvane::LabelTextFormat(0x12), tf::kRight | tf::kBottom | tf::kSingleLine);
  EXPECT_EQ(orvane::LabelTextFormat(0x32), tf::kRight | tf::kBottom | tf::kSingleLine);
  EXPECT_EQ(orvane::LabelTextFormat(0x06), tf::kRight | tf::kSingleLine);
  EXPECT_EQ(orvane::LabelTextFormat(0), tf::kLeft | tf::kSingleLine);

  ui_test::TestManager m;
  orvane::UILabel label(&m);
  label.SetText(u"abc");
  // Only the difference from here on counts: setting the same text again must not repaint, a new
  // text must do so exactly once.
  const int afterFirst = m.invalidations;
  label.SetText(u"abc");
  EXPECT_EQ(m.invalidations, afterFirst);
  label.SetText(u"abd");
  EXPECT_EQ(m.invalidations, afterFirst + 1);
}

TEST(UILabel, TextLandsWhereTheFlagsPutIt) {
  ui_test::TestManager m;
  orvane::UILabel label(&m);
  label.SetSize(200, 60);
  label.SetText(u"MMMM");
  // Paints the label on a fresh bitmap and returns the middle of the box around all pixels that
  // are not white.
  auto inkCentre = [&](uint32_t alignment) {
    label.alignment = alignment;
    Bitmap b(200, 60);
    orvane::DeviceContext dc(b);
    label.Paint(dc, {0, 0, 200, 60}, {0, 0, 200, 60});
    // The bounds start inverted so that the first ink pixel sets them. Without any ink the middle
    // would be (99, 29), which the two corner checks below reject.
    int minX = 200, maxX = -1, minY = 60, maxY = -1;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 200; ++x)
        if (b.GetPixel(x, y) != kest::gfx::kOpaqueWhite) {
          minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
        }
    return Point{(minX + maxX) / 2, (minY + maxY) / 2};
  };
  const Point centred = inkCentre(0x24), bottomRight = inkCentre(0x12), topLeft = inkCentre(0);
  // The middle of the 200 x 60 label is (100, 30); the tolerance leaves room for the shape of the
  // glyphs.
  EXPECT_NEAR(centred.x, 100, 4);
  EXPECT_NEAR(centred.y, 30, 4);
  EXPECT_GT(bottomRight.x, 160);
  EXPECT_GT(bottomRight.y, 40);
  EXPECT_LT(topLeft.x, 40);
  EXPECT_LT(topLeft.y, 20);
}

// The manager is declared before the button, so it exists when the button is built and outlives
// it.
class StateImages : public ::testing::Test {
 protected:
  StateImages() : button(&m) {}
  // Puts the button into exactly these flags through its own hooks.
  void Flags(bool hover, bool pressed, bool disabled) {
    hover ? button.OnMouseEnterCore({}) : button.OnMouseLeaveCore({});
    pressed ? button.OnMouseDownCore({}) : button.OnMouseUpCore({});
    // Set last, after the mouse hooks have run, so that hover and pressed are in place also for a
    // disabled button.
    button.SetEnabled(!disabled);
  }
  ui_test::TestManager m;
  orvane::UIImageButton button;
};

TEST_F(StateImages, FallbackRules) {
  button.SetStateImage(0, 100);
  // From here on only the normal state and 0x04 have images; each Flags call below asks for a
  // state that has no entry or only a partial match.
  button.SetStateImage(0x04, 104);
  Flags(true, false, false);
  EXPECT_EQ(button.GetStateImage(), 100);  // hover without an entry of its own
  Flags(true, true, false);
  EXPECT_EQ(button.GetStateImage(), 104);  // pressed and hovered: the pressed image
  Flags(false, false, true);
  EXPECT_EQ(button.StateFlags(), 0x10u);
  EXPECT_EQ(button.GetStateImage(), 100);  // disabled without a disabled entry
  // Tells a missing entry from one that holds 0: before this line the same state gave 100.
  button.SetStateImage(0x10, 0);
  EXPECT_EQ(button.GetStateImage(), 0);  // an exact entry wins even when it is 0
  button.SetStateImage(0x10, 110);
  // Hover 0x02 and disabled 0x10 together have no entry, so the disabled image is taken rather
  // than the normal one.
  Flags(true, false, true);
  EXPECT_EQ(button.GetStateImage(), 110);  // 0x12 falls back to the disabled image
}

TEST(UITextButton, ColoursByStateAndBlackWithoutEntries) {
  ui_test::TestManager m;
  orvane::UITextButton button(&m);
  button.SetSize(40, 20);
  Bitmap b(40, 20);
  {
    // The inner scope ends the device context before the pixels are read.
    orvane::DeviceContext dc(b);
    button.Paint(dc, {0, 0, 40, 20}, {0, 0, 40, 20});
  }
  EXPECT_EQ(b.GetPixel(20, 10), kest::gfx::kOpaqueBlack);
  // The last argument is the fill. No border colour is given, so the default grey is expected.
  button.SetStateColor(0, 0x000000, 0x00FF00);
  button.SetStateColor(0x04, 0xFFFFFF, 0x0000FF);
  EXPECT_EQ(button.CurrentColors().fill, 0x00FF00u);
  EXPECT_EQ(button.CurrentColors().border, orvane::UITextButton::kBorderGrey);
  // Entering and pressing gives 0x06, which has no entry and takes that of 0x04. After the release
  // 0x02 is left, which falls back to the normal colours.
  button.OnMouseEnterCore({});
  button.OnMouseDownCore({});
  EXPECT_EQ(button.CurrentColors().fill, 0x0000FFu);  // 0x06: the pressed entry
  button.OnMouseUpCore({});
  EXPECT_EQ(button.CurrentColors().fill, 0x00FF00u);  // 0x02: no entry, normal
}

// Both kinds of notification go into one log, so a test can check their order as well as their
// number.
class CheckRecorder : public orvane::OnCheckChangedListener, public orvane::OnCheckIndexChangedListener {
 public:
  void OnCheckChanged(orvane::UIControl*, bool checked) override { log.push_back(checked ? "on" : "off"); }
  void OnCheckIndexChanged(orvane::UIControl*, int index) override { log.push_back("index " + std::to_string(index)); }
  std::vector<std::string> log;
};

// Writes to the recorder's log instead of its own; that puts hook and listener calls into one
// sequence. The log must outlive the box.
class RecordingCheckBox : public orvane::UICheckBox {
 public:
  RecordingCheckBox(orvane::UIBaseManager* m, std::vector<std::string>* log) : UICheckBox(m), log_(log) {}
  void OnCheckedChanged(bool checked) override { log_->push_back(checked ? "hook on" : "hook off"); }

 private:
  std::vector<std::string>* log_;
};

TEST(UICheckBox, APressTogglesThenTheHookThenTheListener) {
  ui_test::TestManager m;
  CheckRecorder recorder;
  RecordingCheckBox box(&m, &recorder.log);
  box.checkListener = &recorder;
  // No release is sent between the two presses, so the toggle must come from the press itself.
  box.OnMouseDownCore({});
  EXPECT_TRUE(box.IsChecked());
  box.OnMouseDownCore({});
  EXPECT_FALSE(box.IsChecked());
  EXPECT_EQ(recorder.log, (std::vector<std::string>{"hook on", "on", "hook off", "off"}));
  // The press must not leave the box in the pressed state.
  EXPECT_EQ(box.StateFlags() & orvane::state::kPressed, 0u);
}

// Report checks the button and tells the group in two steps, so a test can also do the first
// without the second.
class Radio : public orvane::UIRadioButton {
 public:
  explicit Radio(orvane::UIBaseManager* m) : UIRadioButton(m) {}
  void Report() {
    SetChecked(true);
    group->OnCheckChanged(this, true);
  }
};

TEST(UIRadioGroup, KeepsOneCheckedAndTellsOnlyChanges) {
  ui_test::TestManager m;
  CheckRecorder recorder;
  orvane::UIRadioGroup group(&m);
  group.indexListener = &recorder;
  // An empty group has nothing to check, and the index stays at -1.
  group.CheckFirst();
  EXPECT_EQ(group.CheckedIndex(), -1);
  auto* a = new Radio(&m);
  auto* b = new Radio(&m);
  group.AddChild(a);
  // Placed between the two radio buttons on purpose: b is the third child but has index 1, because
  // only radio buttons are counted.
  group.AddChild(new orvane::UIControl(&m));  // an ordinary child is accepted, not adopted
  group.AddChild(b);
  ASSERT_EQ(group.RadioButtons().size(), 2u);
  EXPECT_EQ(a->group, &group);
  EXPECT_EQ(group.Children().size(), 3u);

  group.CheckFirst();
  EXPECT_TRUE(a->IsChecked());
  EXPECT_EQ(group.CheckedIndex(), 0);
  // The first selection is made by the program, and the listener is not told about it.
  EXPECT_TRUE(recorder.log.empty());
  b->Report();
  EXPECT_FALSE(a->IsChecked());
  EXPECT_EQ(group.CheckedIndex(), 1);
  EXPECT_EQ(recorder.log, std::vector<std::string>{"index 1"});
  // Checked behind the group's back: a and b are now both checked while the group's index is still
  // 1.
  a->SetChecked(true);
  b->Report();  // already the checked one: the others are unchecked, the listener is not called
  EXPECT_FALSE(a->IsChecked());
  EXPECT_EQ(recorder.log.size(), 1u);

  // Clearing the children must also drop the group's list and its checked button; a and b are not
  // used after this.
  group.RemoveAllChildren();
  EXPECT_EQ(group.CheckedIndex(), -1);
  EXPECT_EQ(group.CheckedButton(), nullptr);
  EXPECT_TRUE(group.RadioButtons().empty());
}

TEST(UIStatusLabel, SunkenFrameAndGreyBackground) {
  ui_test::TestManager m;
  orvane::UIStatusLabel status(&m);
  status.SetSize(60, 20);
  // 13160660 is 0xC8D0D4, with blue in the high byte and red in the low one. As a pixel this is
  // 0xFFD4D0C8, the value checked at the end.
  EXPECT_EQ(status.backgroundColor, 13160660u);
  Bitmap b(60, 20);
  {
    orvane::DeviceContext dc(b);
    status.Paint(dc, {0, 0, 60, 20}, {0, 0, 60, 20});
  }
  // The frame is probed on the third pixel from each side: x = 2 and 57 of 60, y = 2 and 17 of 20.
  // Grey at the top left and white at the bottom right make it look sunken.
  EXPECT_EQ(b.GetPixel(2, 10), 0xFF808080u);   // left edge grey
  EXPECT_EQ(b.GetPixel(30, 2), 0xFF808080u);   // top edge grey
  EXPECT_EQ(b.GetPixel(57, 10), 0xFFFFFFFFu);  // right edge white
  EXPECT_EQ(b.GetPixel(30, 17), 0xFFFFFFFFu);  // bottom edge white
  EXPECT_EQ(b.GetPixel(30, 10), 0xFFD4D0C8u);  // the background
}

}  // namespace

namespace {

TEST(Artwork, TheToolkitBitmapsAreCompiledIn) {
  // The id is printed on failure, since all pictures share one check.
  for (int id : {12500, 12504, 12505, 12511, 12517, 12534, 13309, 13311, 13436, 13442, 13443, 13448}) {
    EXPECT_FALSE(LoadBitmapResource(id).IsNull()) << id;
  }
  const kest::gfx::Bitmap frame = LoadPngResource(13801);
  EXPECT_EQ(frame.Width(), 32);
  EXPECT_EQ(LoadBitmapResource(13442).Width(), 78);
}

// The windows' artwork: each picture at least as large as the place or nine-grid centre it is drawn
// with, so that no corner is cut.
TEST(Artwork, TheWindowsBitmapsAreCompiledInAtTheirSizes) {
  // Sizes are compared for equality, so replacing a picture with a larger one also means changing
  // its entry here.
  struct Expected {
    int id, width, height;
  };
  for (const Expected& e : std::initializer_list<Expected>{
           // print control view: track and thumb as nine-grids, arrows, fit button, page frame
           {12531, 17, 34}, {12528, 17, 17}, {12529, 17, 17}, {12530, 17, 17}, {12521, 17, 17}, {12522, 17, 17},
           {12523, 17, 17}, {12525, 17, 34}, {12526, 17, 34}, {12532, 32, 32}, {12533, 32, 32}, {12527, 57, 59},
           // preview buttons, with the captions painted in, and the option boxes
           {13449, 100, 27}, {13450, 100, 27}, {13494, 110, 27}, {13495, 110, 27}, {13387, 50, 27},
           {13388, 50, 27}, {13386, 50, 27}, {13377, 50, 27}, {13378, 50, 27}, {13392, 57, 27}, {13393, 57, 27},
           {13435, 21, 21}, {13434, 21, 21},
           // binder: toolbar, bind button, class panel and tab backgrounds
           {13276, 42, 38}, {13477, 32, 32}, {13476, 32, 32}, {13478, 32, 32}, {13475, 32, 32}, {13233, 44, 44},
           {13304, 35, 33},
           // pickers: the thumbnail placeholder and the tree images
           {13556, 148, 148}, {14124, 64, 16}}) {
    const Bitmap b = LoadBitmapResource(e.id);
    EXPECT_EQ(b.Width(), e.width) << e.id;
    EXPECT_EQ(b.Height(), e.height) << e.id;
  }
  // For these only the presence is checked, not the size.
  for (int id : {12518, 12519, 12520}) EXPECT_FALSE(LoadPngResource(id).IsNull()) << id;  // paper backgrounds
}

}  // namespace
