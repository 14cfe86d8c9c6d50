#pragma once
// A control with a scrollable content area and its own scroll bars. Subclasses size their content in
// UpdateContentSize and paint it (or place their children) at the content offset the panel keeps;
// content and children are painted through an off-screen bitmap of the visible area.

#include "ui/control/ui_control.h"

namespace orvane {

class UIPanel : public UIControl {
 public:
  enum HotPart : int { kNone = 0, kLeftArrow = 1, kUpArrow = 2, kRightArrow = 3, kDownArrow = 4, kHThumb = 5, kVThumb = 6 };
  static constexpr int kBarThickness = 15, kArrowLength = 16, kMinThumb = 16, kArrowStep = 10, kWheelStep = 30;
  static constexpr ColorRef kContentBackground = 0xEDEDED;

  explicit UIPanel(UIBaseManager* manager);
  ~UIPanel() override = default;

  // The bars, then the docking layout of the children (in the whole panel less its insets).
  void Layout() override;
  bool OnMouseDown(Point point) override;
  bool OnMouseUp(Point point) override;
  bool OnMouseMove(Point point) override;
  bool OnMouseWheel(uint32_t keyState, uint32_t delta, Point point) override;
  void Paint(DeviceContext& dc, const RectL& paintRect, const RectL& clipRect) override;
  // Sets the content's right and bottom edges from the subclass's data.
  virtual void UpdateContentSize() {}

  void ScrollToX(int left);
  void ScrollToY(int top);

  int hotPart = kNone;
  RectL upArrow, downArrow, vTrack;
  RectL leftArrow, rightArrow, hTrack;
  RectL hThumb, vThumb;
  RectL thumbAtPress;
  Point pressPoint;
  bool alwaysHorizontal = false, alwaysVertical = false;
  bool autoHorizontal = true, autoVertical = true;
  RectL view;     // the visible area: the panel less the shown bars
  RectL content;  // the whole content relative to the view; left/top are minus the scroll offsets

 protected:
  bool VerticalBarNeeded() const;
  bool HorizontalBarNeeded() const;
  // Host position of the panel.
  Point Origin() const { return PointToRoot(0, 0); }

 private:
  void LayOutVerticalBar(bool needed);
  void LayOutHorizontalBar(bool needed);
  void ThumbToOffsetX();
  void ThumbToOffsetY();
  void PaintBars(DeviceContext& dc);
};

}  // namespace orvane
