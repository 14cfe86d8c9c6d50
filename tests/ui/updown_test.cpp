#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/updown/ui_numeric_up_down.h"

namespace {

class Values : public orvane::OnValueChangedListener {
 public:
  void OnValueChanged(orvane::UIControl*, int value) override { reported.push_back(value); }
  std::vector<int> reported;
};

struct UpDown : ::testing::Test {
  UpDown() : box(&m) {
    box.valueListener = &values;
    m.rootControl = &box;
  }
  // A press in the number field: the control takes the focus and starts editing.
  void Focus() {
    box.OnMouseDown({5, 5});
    box.OnMouseUp({5, 5});
  }
  void Type(uint32_t key) { box.OnKeyDown(key, 0); }
  ui_test::TestManager m;
  orvane::UINumericUpDown box;
  Values values;
};

TEST_F(UpDown, DigitsBuildTheNumberWithinTheMaximum) {
  Focus();
  EXPECT_TRUE(box.editing);
  Type('2');
  EXPECT_EQ(box.value, 12);
  Type(0x65);  // numeric pad 5: 125 is above the maximum
  EXPECT_EQ(box.value, 12);
  Type(0x08);
  Type(0x08);
  EXPECT_EQ(box.value, -1);  // emptied
  Type(0x0D);
  EXPECT_FALSE(box.editing);
  EXPECT_EQ(box.value, 0);
  EXPECT_EQ(values.reported, std::vector<int>{0});
}

TEST_F(UpDown, AfterEnterKeysWaitForTheNextClick) {
  Focus();
  Type('5');
  EXPECT_EQ(box.value, 15);
  Type(0x0D);
  EXPECT_FALSE(box.editing);
  EXPECT_EQ(m.focusControl, &box);  // the focus stays
  EXPECT_FALSE(box.OnKeyDown('7', 0));
  EXPECT_FALSE(box.OnKeyDown(0x08, 0));
  EXPECT_EQ(box.value, 15);
  Focus();  // a click edits again
  EXPECT_TRUE(box.editing);
  Type('7');
  EXPECT_EQ(box.value, 15);  // 157 is above the maximum: the field takes keys again
  Type(0x08);
  EXPECT_EQ(box.value, 1);
  Type(0x0D);
  EXPECT_EQ(values.reported, (std::vector<int>{15, 1}));
}

TEST_F(UpDown, AtTheMaximumDigitsAreIgnoredAndBackspaceWorks) {
  box.value = 100;
  Focus();
  Type('7');
  EXPECT_EQ(box.value, 100);
  Type(0x08);
  EXPECT_EQ(box.value, 10);
  box.maximum = 2147483647;
  box.value = 999999999;
  Type('9');  // ten times the value would leave the int range
  EXPECT_EQ(box.value, 999999999);
}

TEST_F(UpDown, ArrowClicksReportAtOnce) {
  box.value = 100;
  box.OnMouseDown({40, 10});
  box.OnMouseUp({40, 10});
  EXPECT_TRUE(values.reported.empty());
  box.value = 99;
  box.OnMouseDown({40, 10});
  box.OnMouseUp({200, 200});  // the release counts wherever it happens
  EXPECT_EQ(values.reported, std::vector<int>{100});
  box.OnMouseDown({60, 10});
  box.OnMouseUp({60, 10});
  EXPECT_EQ(values.reported.back(), 99);
  EXPECT_EQ(box.GetValue(), 99);
}

TEST_F(UpDown, KeysOnlyWhileFocusedAndTheCaretBlinks) {
  m.focusControl = nullptr;
  EXPECT_FALSE(box.OnKeyDownCore('5', 0));
  box.caretTime = 0;
  int flips = 0;
  bool phase = box.caretShown;
  for (uint32_t tick = 200; tick <= 2400; tick += 200) {
    box.OnTimer(1, tick);
    if (box.caretShown != phase) {
      ++flips;
      phase = box.caretShown;
    }
  }
  EXPECT_EQ(flips, 4);  // at 600, 1200, 1800 and 2400 ms
}

}  // namespace
