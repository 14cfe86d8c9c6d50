/*
 * Lets control tests run without a window: a test feeds events by calling the manager or a
 * control, then reads the counter or the log. Several probes can share one log, which then shows
 * the order of calls across controls. Time stands still until the test changes the manager's tick
 * field.
 */
#pragma once
// A manager without a window that counts repaint requests, and a control that logs what reaches it.

#include <string>
#include <vector>

#include "ui/control/ui_control.h"
#include "ui/control/ui_base_manager.h"

namespace ui_test {

class TestManager : public orvane::UIBaseManager {
 public:
  int GetDpiX() override { return 96; }
  int GetDpiY() override { return 96; }
  void Invalidate() override {
    // Requests made while redraw is off are not counted. Relayout switches it off during the
    // layout and invalidates once afterwards, so that one request counts.
    if (redraw) ++invalidations;
  }
  void InvalidateRect(const orvane::RectL&) override {
    if (redraw) ++invalidations;
  }
  // The point stays unchanged, so client and screen coordinates are the same in tests.
  bool ClientToScreen(orvane::Point&) override { return true; }
  bool IsAltDown() override { return false; }
  bool IsCtrlDown() override { return false; }
  bool IsShiftDown() override { return false; }
  int invalidations = 0;
  uint32_t now = 1000;
  TestManager() {
    // Replaces the steady clock the base class starts with. The lambda reads this object's field,
    // so the manager must stay where it was built.
    SetTickSource([this] { return now; });
  }
};

// Every hook and listener call, as "name:event" in order.
class Probe : public orvane::UIControl, public orvane::OnClickListener, public orvane::OnMouseUpListener,
              public orvane::OnDragListener, public orvane::OnMouseLeaveListener {
 public:
  // The probe is its own listener, so one event can log both the hook and the listener call, the
  // latter marked "L-".
  Probe(orvane::UIBaseManager* m, std::string name, std::vector<std::string>* log, orvane::RectL r)
      : UIControl(m), name_(std::move(name)), log_(log) {
    x = r.left;
    y = r.top;
    width = r.Width();
    height = r.Height();
    clickListener = this;
    mouseUpListener = this;
    dragListener = this;
    mouseLeaveListener = this;
  }
  // A probe named "a" logs a press as "a:down".
  void Add(const std::string& event) { log_->push_back(name_ + ":" + event); }
  // The comma logs first and then returns the flag; false lets the manager offer the key to the
  // next control.
  bool OnKeyDownCore(uint32_t, uint16_t) override { return Add("key"), consumeKeys; }
  bool OnCharCore(uint32_t) override { return Add("char"), false; }
  void OnMouseDownCore(orvane::Point) override { Add("down"); }
  void OnMouseUpCore(orvane::Point) override { Add("up"); }
  void OnMouseMoveCore(orvane::Point) override { Add("move"); }
  void OnMouseEnterCore(orvane::Point) override { Add("enter"); }
  // The x coordinate is logged too, as in "leave(12)", so a test can check which point was passed.
  void OnMouseLeaveCore(orvane::Point p) override { Add("leave(" + std::to_string(p.x) + ")"); }
  void OnClickCore(orvane::Point) override { Add("click"); }
  void OnDoubleClickCore(orvane::Point) override { Add("dblclick"); }
  bool OnMouseWheelCore(uint32_t, uint32_t, orvane::Point) override { return Add("wheel"), false; }
  void OnTimerCore(int, uint32_t) override { Add("timer"); }
  void OnSetFocus() override { Add("setfocus"); }
  void OnKillFocus() override { Add("killfocus"); }
  void OnDragBegin(orvane::Point) override { Add("dragbegin"); }
  void OnDragEnd(orvane::Point) override { Add("dragend"); }
  void OnClick(orvane::UIControl*) override { Add("L-click"); }
  void OnMouseUp(orvane::UIControl*, orvane::Point) override { Add("L-up"); }
  void OnDragBegin(orvane::UIControl*, orvane::Point) override { Add("L-dragbegin"); }
  // Drag moves leave no entry, so the log is the same however many moves a drag makes.
  void OnDragMove(orvane::UIControl*, orvane::Point) override {}
  void OnDragEnd(orvane::UIControl*, orvane::Point) override { Add("L-dragend"); }
  void OnMouseLeave(orvane::UIControl*) override { Add("L-leave"); }
  bool consumeKeys = false;

 private:
  std::string name_;
  // Not owned: the test's vector must outlive the probe.
  std::vector<std::string>* log_;
};

}  // namespace ui_test
