/*
 * Paints small control trees into bitmaps and checks single pixels: stacking order, disabled and
 * locked looks, insets, the drag ghost and the tip box. A test sets the manager's rootControl and
 * then paints through PaintTree, which starts a new bitmap on each call, so nothing from an
 * earlier state can remain in the next picture.
 */
#include <gtest/gtest.h>

#include <utility>

#include "platform/gfx/bitmap.h"
#include "tests/ui/ui_test_support.h"
#include "ui/control/ui_base_manager.h"
#include "ui/control/ui_control.h"
#include "ui/controls/ui_text_button.h"

namespace {

using kest::gfx::Argb;
using kest::gfx::Bitmap;
using orvane::RectL;
using orvane::UIControl;

constexpr Argb kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
// A ColorRef has red in its lowest byte, an Argb has blue there: 0x0000FF as a fill comes out as
// the pixel 0xFFFF0000.
constexpr orvane::ColorRef kRedRef = 0x0000FF, kBlueRef = 0xFF0000;

// Adds a filled control at r, given as left, top, right, bottom. The parent takes it over; the
// returned pointer is for further settings only.
UIControl* Child(ui_test::TestManager& m, UIControl& parent, RectL r, orvane::ColorRef fill) {
  auto* c = new UIControl(&m);
  c->x = r.left;
  c->y = r.top;
  c->width = r.Width();
  c->height = r.Height();
  c->backgroundColor = fill;
  parent.AddChild(c);
  return c;
}

// Paints whatever m.rootControl points to, so the caller must set that first.
Bitmap PaintTree(ui_test::TestManager& m, int w, int h) {
  Bitmap target(w, h);
  orvane::DeviceContext dc(target);
  m.Paint(dc, {0, 0, w, h}, {0, 0, w, h});
  return target;
}

TEST(Painting, ChildrenPaintFirstToLastAndHiddenOnesNot) {
  ui_test::TestManager m;
  UIControl root(&m);
  root.SetSize(60, 20);
  m.rootControl = &root;
  Child(m, root, {0, 0, 40, 20}, kRedRef);
  Child(m, root, {20, 0, 60, 20}, kBlueRef);
  // Added last and covering the full width: were it painted, the three pixels below would be
  // green.
  Child(m, root, {0, 0, 60, 20}, 0x00FF00)->visible = false;
  const Bitmap b = PaintTree(m, 60, 20);
  EXPECT_EQ(b.GetPixel(10, 10), kRed);
  EXPECT_EQ(b.GetPixel(30, 10), kBlue);  // the later child is on top
  EXPECT_EQ(b.GetPixel(50, 10), kBlue);
}

// Washed out: every channel moved halfway or more towards white.
bool Washed(Argb pixel, Argb from) {
  for (int shift : {0, 8, 16}) {
    const int was = int(from >> shift & 0xFF), now = int(pixel >> shift & 0xFF);
    // The limit is four tenths of the way to 255: a channel at 0 must reach 102, while one at 255
    // must stay there.
    if (now < was + (255 - was) * 4 / 10) return false;
  }
  // Matters for colours at or next to white, which pass the loop unchanged.
  return pixel != from;
}

// Tells apart two ways of looking disabled: a lock on the root washes out its children, while a
// disabled button is washed out only if it has no colours of its own for that state.
TEST(Painting, ALockedTreeAndADisabledTextButtonLookDisabled) {
  ui_test::TestManager m;
  UIControl root(&m);
  root.SetSize(120, 20);
  m.rootControl = &root;
  Child(m, root, {0, 0, 40, 20}, kRedRef);
  auto* plain = new orvane::UITextButton(&m);
  auto* coloured = new orvane::UITextButton(&m);
  // The buttons cover 40 to 80 and 80 to 120, so x 60 samples the plain one and x 100 the coloured
  // one.
  for (auto [button, left] : {std::pair{plain, 40}, std::pair{coloured, 80}}) {
    button->x = left;
    button->SetSize(40, 20);
    button->SetStateColor(0, 0, kBlueRef);
    root.AddChild(button);
  }
  // State 0x10 is the disabled one; the last argument is the fill expected at the end of the test.
  coloured->SetStateColor(0x10, 0xA3A3A3, 0xF1F1F1);
  EXPECT_EQ(PaintTree(m, 120, 20).GetPixel(60, 10), kBlue);
  {
    // Holds only for this block; the paint after it checks that the colours come back.
    const orvane::UILocker lock(&root);
    const Bitmap locked = PaintTree(m, 120, 20);
    EXPECT_TRUE(Washed(locked.GetPixel(10, 10), kRed));
    EXPECT_TRUE(Washed(locked.GetPixel(60, 10), kBlue));
  }
  EXPECT_EQ(PaintTree(m, 120, 20).GetPixel(10, 10), kRed);  // unlocked: as before

  plain->SetEnabled(false);
  coloured->SetEnabled(false);
  const Bitmap disabled = PaintTree(m, 120, 20);
  EXPECT_EQ(disabled.GetPixel(10, 10), kRed);
  EXPECT_TRUE(Washed(disabled.GetPixel(60, 10), kBlue));  // no disabled colours: washed out
  EXPECT_EQ(disabled.GetPixel(100, 10), 0xFFF1F1F1u);     // its own disabled colours, nothing over them
}

TEST(Painting, InsetsShiftThePaintRectangleAndTheBorder) {
  ui_test::TestManager m;
  UIControl root(&m);
  root.SetSize(100, 40);
  m.rootControl = &root;
  UIControl* boxed = Child(m, root, {20, 10, 60, 30}, orvane::kNoColor);
  boxed->insets = {5, 0, 5, 0};
  boxed->borderWidth = 1;
  boxed->borderColor = 0;
  const Bitmap b = PaintTree(m, 100, 40);
  // The outline runs from x 15 to 54: five pixels left of the layout position, same width.
  EXPECT_EQ(b.GetPixel(15, 20), kBlack);
  EXPECT_EQ(b.GetPixel(54, 20), kBlack);
  // x 20 and 59 are where the side edges would be without the insets. With no fill, the white
  // behind shows through.
  EXPECT_EQ(b.GetPixel(20, 20), kWhite);
  EXPECT_EQ(b.GetPixel(59, 20), kWhite);
  // The top and bottom edges stay at 10 and 29, as the insets are zero in that direction.
  EXPECT_EQ(b.GetPixel(30, 10), kBlack);
  EXPECT_EQ(b.GetPixel(30, 29), kBlack);
}

TEST(Painting, TheDragGhostIsHalfTransparentAndTheControlStays) {
  ui_test::TestManager m;
  UIControl root(&m);
  root.SetSize(100, 40);
  m.rootControl = &root;
  UIControl* dragged = Child(m, root, {0, 0, 20, 20}, 0x000000);
  m.dragControl = dragged;
  m.pressPoint = {5, 5};
  // The ghost is moved by the mouse's way since the press, (50, 10), and so covers 50 to 70 across
  // and 10 to 30 down; (60, 20) is its middle and (80, 20) is outside.
  m.mousePoint = {55, 15};
  Bitmap b = PaintTree(m, 100, 40);
  EXPECT_EQ(b.GetPixel(10, 10), kBlack);
  const Argb ghost = b.GetPixel(60, 20);  // black at half opacity over white
  EXPECT_NEAR(int((ghost >> 16) & 0xFF), 0x7F, 2);
  EXPECT_EQ(b.GetPixel(80, 20), kWhite);
  m.dragControl = nullptr;
  b = PaintTree(m, 100, 40);
  EXPECT_EQ(b.GetPixel(60, 20), kWhite);
}

// The ink of the tip box (its outline is drawn in black).
RectL DarkBounds(const Bitmap& b) {
  // Starts inside out, so a picture without ink leaves left beyond right and the result counts as
  // empty.
  RectL r{b.Width(), b.Height(), 0, 0};
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.GetPixel(x, y) != kWhite) {
        r.left = std::min(r.left, x);
        r.top = std::min(r.top, y);
        // Right and bottom are exclusive, hence the + 1.
        r.right = std::max(r.right, x + 1);
        r.bottom = std::max(r.bottom, y + 1);
      }
  return r;
}

TEST(Painting, TheTipOpensAwayFromTheNearerEdges) {
  ui_test::TestManager m;
  UIControl root(&m);
  root.SetSize(400, 200);
  m.rootControl = &root;
  root.tipText = u"Tip";
  m.tipControl = &root;
  m.mousePoint = {300, 150};  // right half, bottom half: up and to the left
  RectL box = DarkBounds(PaintTree(m, 400, 200));
  // The near corner stays 15 pixels from the mouse on both axes: 285 and 135 here, 65 and 55 for
  // the second position.
  EXPECT_EQ(box.right, 300 - 20 + 5);
  EXPECT_EQ(box.bottom, 150 - 20 + 5);
  m.mousePoint = {50, 40};
  box = DarkBounds(PaintTree(m, 400, 200));
  EXPECT_EQ(box.left, 50 + 20 - 5);
  EXPECT_EQ(box.top, 40 + 20 - 5);
  root.tipText.clear();
  box = DarkBounds(PaintTree(m, 400, 200));
  // A tip control without text draws no box at all.
  EXPECT_TRUE(box.IsEmpty());
}

}  // namespace
