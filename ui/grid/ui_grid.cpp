/*
 * Shows an adapter's items as cells in a scrolling panel. A data change recounts the rows and lays
 * the panel out, which sizes the content; painting then assigns child views to items, starting at
 * the first visible row. Each view carries its item's index as its identifier, and the mouse and
 * click handlers use it to tell the grid's listeners which item was meant.
 */
#include "ui/grid/ui_grid.h"

#include "ui/control/ui_base_manager.h"

namespace orvane {

UIGrid::UIGrid(UIBaseManager* manager) : UIPanel(manager) {}

UIGrid::~UIGrid() {
  // The views listen to the grid: they go before the grid's listener sides do.
  RemoveAllChildren();
}

// The previous adapter is deleted here, while rows keeps its old value until OnDataChanged
// recounts it.
void UIGrid::SetAdapter(UIBaseAdapter* adapter) { adapter_.reset(adapter); }

void UIGrid::UpdateContentSize() {
  if (columns < 1) return;
  // The bar's thickness is set aside whether or not a bar shows, so its appearance does not change
  // the cells. With 300 left after it, 3 columns and a gap of 4, a cell is 96 wide and the content
  // 300.
  itemWidth = itemWidthSetting == -1 ? (view.Width() - kBarThickness) / columns - horizontalGap : itemWidthSetting;
  itemHeight = itemHeightSetting == -1 ? itemWidth : itemHeightSetting;
  content.right = (horizontalGap + itemWidth) * columns + content.left;
  content.bottom = (verticalGap + itemHeight) * rows + content.top;
}

int UIGrid::GetFirstVisibleRow() {
  if (itemHeight <= 0) return -1;
  // With a top of -250 and rows of 96 plus 4, the first visible row is 2.
  return -(content.top / (itemHeight + verticalGap));
}

bool UIGrid::GetItemRect(int index, RectL& rect) {
  if (!adapter_ || index < 0 || index >= adapter_->GetCount() || columns < 1) return false;
  const int left = (index % columns) * (horizontalGap + itemWidth) + content.left;
  const int top = (index / columns) * (verticalGap + itemHeight) + content.top;
  rect = {left, top, left + itemWidth, top + itemHeight};
  return true;
}

void UIGrid::PaintContent(DeviceContext&, const RectL&) {
  const int count = adapter_ ? adapter_->GetCount() : 0;
  size_t used = 0;
  if (columns >= 1 && count > 0) {
    const int first = GetFirstVisibleRow();
    for (int j = first; first >= 0 && j < rows; ++j) {
      bool done = false;
      for (int k = 0; k < columns; ++k) {
        const int e = j * columns + k;
        if (e >= count) {
          done = true;
          break;
        }
        // Views are reused by their place after the first visible row: with 3 columns and first
        // row 2, item 7 takes child 1.
        const size_t v = static_cast<size_t>(e - first * columns);
        UIControl* itemView = v < Children().size() ? Children()[v].get() : nullptr;
        const bool created = itemView == nullptr;
        if (created) {
          itemView = adapter_->CreateView();
          if (itemView == nullptr) {
            ++used;
            continue;
          }
          // Listeners are set once, at creation, because the same view later serves other items.
          itemView->mouseDownListener = this;
          itemView->mouseUpListener = this;
          itemView->mouseMoveListener = this;
          itemView->clickListener = this;
          itemView->dbClickListener = this;
        }
        itemView->x = k * (itemWidth + horizontalGap) + horizontalGap / 2 + content.left;
        itemView->y = j * (itemHeight + verticalGap) + verticalGap / 2 + content.top;
        itemView->SetSize(itemWidth, itemHeight);
        itemView->visible = true;
        itemView->identifier = e;
        adapter_->BindView(itemView, e);
        if (created) AddChild(itemView);
        ++used;
      }
      if (done) break;
    }
  }
  // Surplus views are hidden and kept for reuse; with no items this hides them all.
  for (size_t i = used; i < Children().size(); ++i) Children()[i]->visible = false;
}

void UIGrid::OnDataChanged(UIBaseAdapter*) {
  const int count = adapter_ ? adapter_->GetCount() : 0;
  // Rounds up, so 7 items in 3 columns take 3 rows.
  rows = columns >= 1 ? (count + columns - 1) / columns : 0;
  // UIManager drops invalidations while redraw is off, so the layout's requests give way to the
  // single one below.
  Manager()->redraw = false;
  Layout();
  Manager()->redraw = true;
  Manager()->Invalidate();
}

void UIGrid::OnMouseDown(UIControl* itemView, Point point) {
  itemPressed = true;
  pressedIndex = itemView->identifier;
  lastPoint = point;
  dragRect = itemView->HostRect();
  Manager()->Invalidate();
}

void UIGrid::OnMouseMove(UIControl*, Point point) {
  if (!itemPressed) return;
  currentPoint = point;
  const int dx = point.x - lastPoint.x, dy = point.y - lastPoint.y;
  dragRect = {dragRect.left + dx, dragRect.top + dy, dragRect.right + dx, dragRect.bottom + dy};
  lastPoint = point;
  Manager()->Invalidate();
}

void UIGrid::OnMouseUp(UIControl*, Point point) {
  if (!itemPressed) return;
  // Cleared before the listener runs, so the drag is already over for it. A press and release
  // without movement also reports a drop, with dragRect still where the press put it.
  itemPressed = false;
  if (dropListener != nullptr) dropListener->OnItemDrop(this, adapter_.get(), point, dragRect, pressedIndex);
  Manager()->Invalidate();
}

void UIGrid::OnClick(UIControl* itemView) {
  if (itemClickListener != nullptr) itemClickListener->OnItemClick(this, adapter_.get(), itemView->identifier);
}

void UIGrid::OnDbClick(UIControl* itemView) {
  if (itemDbClickListener != nullptr) {
    itemDbClickListener->OnDataItemDbClick(this, adapter_.get(), itemView->identifier);
  }
}

}  // namespace orvane
