#pragma once
// A grid of equal cells over a scrolling panel: an adapter creates item views and binds them to item
// indices; the grid places and reuses the views as it scrolls and reports item events.

#include "ui/panel/ui_panel.h"

namespace orvane {

class UIBaseAdapter {
 public:
  virtual ~UIBaseAdapter() = default;
  virtual int GetCount() { return 0; }
  // A new view owned by the caller, or null.
  virtual UIControl* CreateView() { return nullptr; }
  virtual void BindView(UIControl* view, int index) {}
};

class UIGrid;

class OnDataChangedListener {
 public:
  virtual ~OnDataChangedListener() = default;
  virtual void OnDataChanged(UIBaseAdapter* adapter) = 0;
};
class OnItemClickListener {
 public:
  virtual ~OnItemClickListener() = default;
  virtual void OnItemClick(UIGrid* grid, UIBaseAdapter* adapter, int index) = 0;
};
class OnDataItemDbClickListener {
 public:
  virtual ~OnDataItemDbClickListener() = default;
  virtual void OnDataItemDbClick(UIGrid* grid, UIBaseAdapter* adapter, int index) = 0;
};
class OnItemDropListener {
 public:
  virtual ~OnItemDropListener() = default;
  virtual void OnItemDrop(UIGrid* grid, UIBaseAdapter* adapter, Point point, const RectL& dragRect, int index) = 0;
};

class UIGrid : public UIPanel,
               public OnDataChangedListener,
               public OnMouseDownListener,
               public OnMouseUpListener,
               public OnMouseMoveListener,
               public OnClickListener,
               public OnDbClickListener {
 public:
  explicit UIGrid(UIBaseManager* manager);
  ~UIGrid() override;

  void UpdateContentSize() override;
  // Places, binds and shows the views of the visible items; draws nothing itself.
  void PaintContent(DeviceContext& dc, const RectL& rect) override;
  virtual int GetFirstVisibleRow();
  // The item's cell in the grid's own coordinates (without the half-gap offsets of the views).
  virtual bool GetItemRect(int index, RectL& rect);

  // The adapter's data changed: rows are recounted and the grid laid out again.
  void OnDataChanged(UIBaseAdapter* adapter) override;
  // Takes ownership.
  void SetAdapter(UIBaseAdapter* adapter);
  UIBaseAdapter* Adapter() const { return adapter_.get(); }

  // Item view events.
  void OnMouseDown(UIControl* view, Point point) override;
  void OnMouseUp(UIControl* view, Point point) override;
  void OnMouseMove(UIControl* view, Point point) override;
  void OnClick(UIControl* view) override;
  void OnDbClick(UIControl* view) override;
  using UIPanel::OnMouseDown;
  using UIPanel::OnMouseMove;
  using UIPanel::OnMouseUp;

  bool itemPressed = false;
  int itemWidthSetting = -1;
  int itemHeightSetting = -1;
  int itemWidth = 0;
  int itemHeight = 0;
  RectL dragRect;
  Point lastPoint, currentPoint;
  int pressedIndex = -1;
  int horizontalGap = 4, verticalGap = 4;
  int columns = 3;
  int rows = 0;
  OnItemDropListener* dropListener = nullptr;
  OnItemClickListener* itemClickListener = nullptr;
  OnDataItemDbClickListener* itemDbClickListener = nullptr;

 private:
  std::unique_ptr<UIBaseAdapter> adapter_;
};

}  // namespace orvane
