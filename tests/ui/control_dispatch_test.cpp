/*
 * Tests how mouse, key, wheel and timer events travel through a tree of controls, and how docking
 * lays the tree out. Events are fed to an offscreen host, which passes them through its manager to
 * probes that write what they receive into one log, a listener's entries being marked L-. Each
 * test compares the log with the exact expected sequence, so a missing, extra or reordered event
 * fails. Taking the log empties it, which separates one step from the next. Time comes from a
 * counter the tests advance themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/ui_test_support.h"
#include "ui/manager/ui_manager.h"
#include "ui/panel/ui_panel.h"

namespace {

using orvane::Point;
using orvane::RectL;
using ui_test::Probe;

using Log = std::vector<std::string>;

// A 100 x 100 panel at the origin whose content is 1000 pixels high.
class ScrollingPanel : public orvane::UIPanel {
 public:
  // Layout runs here in the derived constructor, so virtual calls already reach the override
  // below.
  explicit ScrollingPanel(orvane::UIBaseManager* m) : UIPanel(m) {
    SetSize(100, 100);
    Layout();
  }
  void UpdateContentSize() override {
    // Measured from the current left and top, so a new layout keeps the scroll position. Being 50
    // wide, the content fits across and can scroll only downwards.
    content.right = content.left + 50;
    content.bottom = content.top + 1000;
  }
};

// A host (offscreen window) with a 200 x 100 root and the probes the test adds.
class HostedTree : public ::testing::Test {
 protected:
  HostedTree() {
    // The window and the host are both given the size, so that screen conversion and layout agree.
    host.Window().Resize(200, 100);
    host.OnSize(200, 100);
    // The source reads now at each call, so raising it moves the manager's clock.
    host.Manager().SetTickSource([this] { return now; });
  }
  Probe* Add(const std::string& name, RectL r, orvane::UIControl* parent = nullptr) {
    auto* p = new Probe(&host.Manager(), name, &log, r);
    (parent != nullptr ? parent : host.Root())->AddChild(p);
    return p;
  }
  // Returns the events so far and leaves the log empty, so the next check sees only what follows.
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }
  // The log and the clock are declared before the host and so are destroyed after it; probes and
  // the tick source can still use them while the host goes away.
  Log log;
  uint32_t now = 1000;
  orvane::UIHost host;
};

TEST_F(HostedTree, HiddenChildrenGetNothingDisabledOnesMissOnlyButtons) {
  Probe* hidden = Add("hidden", {0, 0, 50, 50});
  hidden->visible = false;
  Probe* disabled = Add("disabled", {100, 0, 150, 50});
  disabled->enabled = false;
  disabled->focusable = false;
  // With neither control nor root focusable, the presses cannot move the focus.
  host.Root()->focusable = false;

  for (Point p : {Point{10, 10}, Point{120, 10}}) {
    host.OnLeftButtonDown(p);
    host.OnLeftButtonUp(p);
    host.OnLeftButtonDoubleClick(p);
  }
  EXPECT_EQ(Take(), Log{});
  // Without a focus control, keys and characters have to find their way through the tree.
  host.Manager().focusControl = nullptr;
  host.OnKeyDown('A', 0);
  host.OnChar('a');
  host.OnMouseMove({10, 10});
  host.OnMouseMove({120, 10});
  // The wheel point is given in screen coordinates, unlike the other mouse events, so it is
  // converted first.
  host.OnMouseWheel(120, [&] {
    Point p{120, 10};
    host.Window().ClientToScreen(p);
    return p;
  }());
  host.OnTimer(1);
  EXPECT_EQ(Take(), (Log{"disabled:key", "disabled:char", "disabled:move", "disabled:enter", "disabled:wheel",
                         "disabled:timer"}));
}

TEST_F(HostedTree, TheLastAddedOfOverlappingChildrenTakesTheMouseFirst) {
  // The two overlap from x = 50 to 100, and the press at 60 lies in both. The lower one must not
  // appear in the log at all.
  Add("below", {0, 0, 100, 100});
  Add("above", {50, 0, 150, 100});
  host.OnLeftButtonDown({60, 10});
  host.OnLeftButtonUp({60, 10});
  EXPECT_EQ(Take(), (Log{"above:down", "above:setfocus", "above:up", "above:L-up", "above:click", "above:L-click"}));
}

TEST_F(HostedTree, FocusMovesOnlyToAnotherFocusableControl) {
  Add("a", {0, 0, 50, 50});
  Probe* b = Add("b", {100, 0, 150, 50});
  host.OnLeftButtonDown({10, 10});
  host.OnLeftButtonUp({10, 10});
  Take();
  host.OnLeftButtonDown({10, 10});  // already focused
  EXPECT_EQ(Take(), Log{"a:down"});
  host.OnLeftButtonUp({10, 10});
  Take();
  b->focusable = false;
  // A press on a control that cannot take the focus leaves it where it was; the a:killfocus at the
  // end proves that it was still there.
  host.OnLeftButtonDown({110, 10});
  EXPECT_EQ(Take(), Log{"b:down"});
  host.OnLeftButtonUp({110, 10});
  b->focusable = true;
  Take();
  host.OnLeftButtonDown({110, 10});
  // The old control loses the focus before the new one gets it.
  EXPECT_EQ(Take(), (Log{"b:down", "a:killfocus", "b:setfocus"}));
}

TEST_F(HostedTree, AReleaseOutsideThePressedControlIsNoClick) {
  Probe* p = Add("p", {0, 0, 50, 50});
  p->focusable = false;
  host.Root()->focusable = false;
  host.OnLeftButtonDown({10, 10});
  // x = 80 is outside p, which ends at 50. The pressed control still gets the move and the
  // release, but no click.
  host.OnMouseMove({80, 10});
  host.OnLeftButtonUp({80, 10});
  EXPECT_EQ(Take(), (Log{"p:down", "p:move", "p:up", "p:L-up"}));
  host.OnLeftButtonDown({10, 10});
  // The release need not be at the same point; inside the control is enough for a click.
  host.OnLeftButtonUp({20, 20});
  EXPECT_EQ(Take(), (Log{"p:down", "p:up", "p:L-up", "p:click", "p:L-click"}));
}

TEST_F(HostedTree, ADragEndsBeforeTheOrdinaryRelease) {
  Probe* p = Add("p", {0, 0, 50, 50});
  p->draggable = true;
  p->focusable = false;
  // The drag starts with the press itself, without waiting for a move.
  host.OnLeftButtonDown({10, 10});
  EXPECT_EQ(Take(), (Log{"p:down", "p:dragbegin", "p:L-dragbegin"}));
  EXPECT_EQ(host.Manager().dragControl, p);
  host.OnLeftButtonUp({12, 12});
  // The drag is closed first, then the release and click follow as for any other control.
  EXPECT_EQ(Take(), (Log{"p:dragend", "p:L-dragend", "p:up", "p:L-up", "p:click", "p:L-click"}));
  EXPECT_EQ(host.Manager().dragControl, nullptr);
  EXPECT_EQ(host.Manager().pressedControl, nullptr);
}

TEST_F(HostedTree, PopupTakesClicksInsideAndClosesOnOutsideOnes) {
  Add("under", {0, 0, 200, 100});
  Probe* popup = new Probe(&host.Manager(), "popup", &log, {10, 10, 60, 60});
  // The popup is not a child of the root, so it is handed to the manager by Own before being set
  // as popup.
  host.Manager().Own(popup);
  host.Manager().popupControl = popup;
  popup->focusable = false;
  host.OnLeftButtonDown({20, 20});
  host.OnLeftButtonUp({20, 20});
  EXPECT_EQ(Take(), (Log{"popup:down", "popup:up", "popup:L-up", "popup:click", "popup:L-click"}));
  // This press only closes the popup: the control under it gets no down event, and therefore no
  // click on release.
  host.OnLeftButtonDown({150, 50});
  EXPECT_EQ(host.Manager().popupControl, nullptr);
  host.OnLeftButtonUp({150, 50});
  EXPECT_EQ(Take(), (Log{"under:up", "under:L-up"}));  // the release finds no pressed control
}

TEST_F(HostedTree, ALockedRootIgnoresPressesButStillHovers) {
  Add("p", {0, 0, 50, 50});
  {
    // The lock lasts for this block only; at its end the root is enabled again.
    orvane::UILocker lock(host.Root());
    EXPECT_FALSE(host.Root()->enabled);
    host.OnLeftButtonDown({10, 10});
    host.OnLeftButtonUp({10, 10});
    host.OnMouseMove({10, 10});
  }
  EXPECT_TRUE(host.Root()->enabled);
  EXPECT_EQ(Take(), (Log{"p:move", "p:enter"}));
}

TEST_F(HostedTree, LeavingTheTreeLeavesTheHoverControlAndHidesTheTip) {
  Probe* p = Add("p", {0, 0, 50, 50});
  p->tipText = u"tip";
  host.OnMouseMove({10, 10});
  // The hover began at tick 1000. At 1400 the tip must still be missing, and at 1501 it must be
  // there.
  now += 400;
  host.OnTimer(1);
  EXPECT_EQ(host.Manager().tipControl, nullptr);
  now += 101;  // just past the delay
  host.OnTimer(1);
  EXPECT_EQ(host.Manager().tipControl, p);
  host.OnMouseMove({20, 20});  // moving inside keeps the tip
  EXPECT_EQ(host.Manager().tipControl, p);
  Take();
  // Outside the 200 x 100 root, so nothing is hovered any more and the tip goes too.
  host.OnMouseMove({300, 300});
  EXPECT_EQ(Take(), (Log{"p:leave(-1)", "p:L-leave"}));
  EXPECT_EQ(host.Manager().hoverControl, nullptr);
  EXPECT_EQ(host.Manager().tipControl, nullptr);
}

TEST_F(HostedTree, EnterIsAlwaysHandledAndKeysGoToTheFocusFirst) {
  Probe* a = Add("a", {0, 0, 50, 50});
  Probe* b = Add("b", {100, 0, 150, 50});
  // 0x0D counts as handled although no control took it; another key that nobody takes does not.
  EXPECT_TRUE(host.OnKeyDown(0x0D, 0));
  EXPECT_FALSE(host.OnKeyDown('A', 0));
  Take();
  // Set directly instead of by a press, so that no mouse events get into the log.
  host.Manager().focusControl = a;
  a->consumeKeys = true;
  EXPECT_TRUE(host.OnKeyDown('A', 0));
  EXPECT_EQ(Take(), Log{"a:key"});
  a->consumeKeys = false;
  b->consumeKeys = true;
  EXPECT_TRUE(host.OnKeyDown('A', 0));
  EXPECT_EQ(Take(), (Log{"a:key", "b:key"}));  // focus first, then the root's subtree top-most first
  b->consumeKeys = false;
  EXPECT_FALSE(host.OnKeyDown('A', 0));
  host.OnChar('a');
  // A key nobody takes reaches the focus control once, not again through the root.
  EXPECT_EQ(Take(), (Log{"a:key", "b:key", "a:char", "b:char"}));
}

TEST_F(HostedTree, ADraggedControlHasEachMoveOnce) {
  Probe* p = Add("p", {0, 0, 50, 50});
  p->draggable = true;
  p->focusable = false;
  Add("q", {60, 0, 100, 50});
  host.OnLeftButtonDown({10, 10});
  Take();
  host.OnMouseMove({20, 20});
  host.OnMouseMove({70, 20});  // over a sibling: the sibling hovers, the dragged control still moves once
  // The first move is over p itself and logs a single p:move. In the second, p is served first as
  // the dragged control, then q gets its move and enter.
  EXPECT_EQ(Take(), (Log{"p:move", "p:move", "q:move", "q:enter"}));
  host.OnLeftButtonUp({70, 20});
}

TEST_F(HostedTree, AWheelOverASiblingIsNotThePanels) {
  Add("beside", {120, 0, 200, 100});
  auto* panel = new ScrollingPanel(&host.Manager());
  host.Root()->AddChild(panel);  // added last: offered the wheel first
  const auto wheelAt = [&](Point p) {
    // p is the lambda's own copy, so the conversion does not touch the caller's point.
    host.Window().ClientToScreen(p);
    // Read as a signed 16-bit number, 0xFF88 is -120.
    host.OnMouseWheel(0xFF88, p);  // one notch down
  };
  // x = 150 lies beyond the panel's 100 pixels, so the panel must pass the wheel on even though it
  // is asked first.
  wheelAt({150, 50});
  EXPECT_EQ(panel->content.top, 0);
  EXPECT_EQ(Take(), Log{"beside:wheel"});
  wheelAt({50, 50});
  // One notch moves the content up by 30 pixels, and nobody else hears of it.
  EXPECT_EQ(panel->content.top, -30);
  EXPECT_EQ(Take(), Log{});
}

TEST_F(HostedTree, DestroyedControlsLeaveNoReferenceBehind) {
  Probe* p = Add("p", {0, 0, 50, 50});
  p->draggable = true;
  // The move sets the hover control and the press sets the pressed and dragged ones; tip and popup
  // are set by hand below, so that p is referenced in several places at once.
  host.OnMouseMove({10, 10});
  host.OnLeftButtonDown({10, 10});
  host.Manager().tipControl = p;
  host.Manager().popupControl = p;
  host.Root()->RemoveAllChildren();
  const orvane::UIBaseManager& m = host.Manager();
  // Only the pointer values are compared; p must not be dereferenced after its removal.
  for (const orvane::UIControl* ref : {m.tipControl, m.popupControl, m.focusControl, m.pressedControl, m.hoverControl,
                                       m.dragControl}) {
    EXPECT_NE(ref, p);
  }
  // No result is checked: the release just has to get through without reaching the removed
  // control.
  host.OnLeftButtonUp({10, 10});
}

TEST(ControlManager, SetSizeWithoutARootDoesNothing) {
  ui_test::TestManager manager;
  // With no root there is nothing to lay out or repaint, and the call must not follow the null
  // pointer.
  manager.SetSize(10, 10);
  EXPECT_EQ(manager.invalidations, 0);
  orvane::UIControl root(&manager);
  manager.rootControl = &root;
  manager.SetSize(30, 20);
  EXPECT_EQ(root.width, 30);
  EXPECT_EQ(manager.invalidations, 1);  // one repaint for the whole layout
}

TEST(ControlLayout, DockingFillsTheFreeAreaInOrder) {
  ui_test::TestManager manager;
  orvane::UIControl root(&manager);
  root.SetSize(100, 100);
  // Adds a docked child; margins are given as left, top, right, bottom. The order of the calls
  // matters, because each child takes its strip from what the earlier ones left.
  auto child = [&](int dock, int w, int h, orvane::Edges margins = {}) {
    auto* c = new orvane::UIControl(&manager);
    c->dockMode = dock;
    c->width = w;
    c->height = h;
    c->margins = margins;
    root.AddChild(c);
    return c;
  };
  orvane::UIControl* left = child(orvane::kDockLeft, 10, 0, {0, 4, 0, 6});
  orvane::UIControl* gone = child(orvane::kDockTop, 0, 30);
  // Hidden, so its 30 pixels are not taken: the next top child starts at its own margin of 2.
  gone->visible = false;
  orvane::UIControl* top = child(orvane::kDockTop, 0, 20, {1, 2, 3, 4});
  orvane::UIControl* right = child(orvane::kDockRight, 15, 0);
  orvane::UIControl* bottom = child(orvane::kDockBottom, 0, 5);
  orvane::UIControl* fill = child(orvane::kDockFill, 0, 0);
  // Mode 7 docks nowhere, so this child keeps its position and size and takes no space.
  orvane::UIControl* free = child(7, 3, 3);
  free->x = 70;
  root.Layout();
  auto rect = [](orvane::UIControl* c) { return RectL{c->x, c->y, c->x + c->width, c->y + c->height}; };
  EXPECT_EQ(rect(left), (RectL{0, 4, 10, 94}));
  // The left child leaves x from 10. Margins 1 and 3 give 11 to 97, and height 20 after margin 2
  // gives 2 to 22. Margin 4 below puts the next free row at 26.
  EXPECT_EQ(rect(top), (RectL{11, 2, 97, 22}));
  EXPECT_EQ(rect(right), (RectL{85, 26, 100, 100}));
  EXPECT_EQ(rect(bottom), (RectL{10, 95, 85, 100}));
  // What is left after the strips: 10 from the left child, 26 from the top, 100 - 15 = 85 on the
  // right and 100 - 5 = 95 at the bottom.
  EXPECT_EQ(rect(fill), (RectL{10, 26, 85, 95}));
  EXPECT_EQ(rect(free), (RectL{70, 0, 73, 3}));
}

}  // namespace
