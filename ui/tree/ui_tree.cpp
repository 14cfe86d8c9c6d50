/*
 * Keeps tree items in a flat list and shows them as rows of equal height inside the scrolling
 * panel. UpdateContentSize rebuilds visibleRows_ from the expanded flags and sets the content
 * edges from the result. Painting and mouse presses both convert between a row index and a y
 * position through content.top, so they rely on rows that match the last layout.
 */
#include "ui/tree/ui_tree.h"

#include <algorithm>

#include "common/image/image_helpers.h"

namespace orvane {

UITree::UITree(UIBaseManager* manager) : UIPanel(manager) {}

int UITree::InsertItem(int parentId, int icon, int level, const std::u16string& text, const std::u16string& tag) {
  UITreeItem item;
  item.id = nextId_;
  item.parentId = parentId;
  item.icon = icon;
  item.level = level;
  item.text = text;
  item.tag = tag;
  const kest::window::Size size = kest::window::MeasureText(text, treeFont);
  item.textWidth = size.width;
  item.textHeight = size.height;
  // A std::list never moves its elements, so the pointers kept in itemsById_ and visibleRows_ stay
  // valid as more items are appended.
  items_.push_back(std::move(item));
  itemsById_[nextId_] = &items_.back();
  ++childCounts_[parentId];
  return nextId_++;
}

void UITree::Clear() {
  // The containers of pointers are emptied before items_, which owns what they point to.
  visibleRows_.clear();
  itemsById_.clear();
  childCounts_.clear();
  items_.clear();
  nextId_ = 1;
  selectedId_ = -1;
  Invalidate();
}

void UITree::SelectItem(int id) {
  const int selected = itemsById_.count(id) != 0 ? id : -1;
  if (selected == selectedId_) return;
  selectedId_ = selected;
  Invalidate();
}

const UITreeItem* UITree::Item(int id) const {
  const auto found = itemsById_.find(id);
  return found != itemsById_.end() ? found->second : nullptr;
}

void UITree::UpdateContentSize() {
  visibleRows_.clear();
  // For each item passed so far, whether its children show. One pass is enough because a parent
  // comes before its children. If item 1 is collapsed, its child 2 is skipped and recorded as 0,
  // so a child of 2 is skipped too, even when 2 itself is expanded.
  std::map<int, int> showsChildren;
  int widest = 0;
  for (const UITreeItem& item : items_) {
    const auto parent = showsChildren.find(item.parentId);
    if (parent != showsChildren.end() && parent->second == 0) {
      showsChildren[item.id] = 0;
      continue;
    }
    visibleRows_.push_back(&item);
    showsChildren[item.id] = item.expanded;
    // With the default sizes, a level 2 item with 50-wide text needs 2 * 20 + 50 + 20 + 20 = 130.
    widest = std::max(widest, item.level * indent + item.textWidth + iconColumnWidth + expanderWidth);
  }
  content.right = content.left + widest;
  content.bottom = content.top + int(visibleRows_.size()) * rowHeight + insets.top + insets.bottom;
}

void UITree::PaintContent(DeviceContext& dc, const RectL& rect) {
  if (visibleRows_.empty() || rowHeight < 1) return;
  // Paints just the rows that can touch the area. With content.top = -50, rows of 20 and a height
  // of 100, first is 2 (drawn from y = -10) and last is 5 + 2 + 1 = 8, so rows 2 to 7 are painted;
  // the extra one covers a partly shown bottom row.
  const int first = -(content.top / rowHeight);
  const int last = std::min(int(visibleRows_.size()), rect.Height() / rowHeight + first + 1);
  const kest::gfx::Bitmap icons = LoadBitmapResource(kIconStrip);
  const kest::window::Pen pen{1, 0};
  for (int i = std::max(first, 0); i < last; ++i) {
    const UITreeItem& item = *visibleRows_[size_t(i)];
    const int x = content.left + indent * item.level, y = content.top + i * rowHeight;
    if (childCounts_.count(item.id) != 0) {
      if (item.expanded) {
        dc.Polygon({{x + 12, y + 12}, {x + 4, y + 12}, {x + 12, y + 4}}, &pen, 0);
      } else {
        dc.Polyline({{x + 5, y + 5}, {x + 5, y + 15}, {x + 10, y + 10}, {x + 5, y + 5}}, pen);
      }
    }
    if (item.icon >= 0 && item.icon <= 2 && !icons.IsNull()) {
      dc.TransparentBlt(icons, {x + 22, y + 2, x + 22 + iconWidth, y + 2 + iconHeight},
                        {item.icon * iconWidth, 0, (item.icon + 1) * iconWidth, iconHeight}, kIconKey);
    }
    const int textY = y + (rowHeight - item.textHeight) / 2;
    const RectL textRect{x + 40, textY, x + 40 + item.textWidth, textY + item.textHeight};
    if (item.id == selectedId_) {
      dc.DrawOpaqueText(item.text, textRect, kest::window::text_format::kLeft, treeFont, kSelectedText,
                        kSelectedBackground);
    } else {
      dc.DrawText(item.text, textRect, kest::window::text_format::kLeft, treeFont, 0);
    }
  }
}

void UITree::OnMouseDownCore(Point point) {
  if (visibleRows_.empty() || rowHeight < 1) return;
  const Point origin = Origin();
  const Point p{point.x - origin.x, point.y - origin.y};
  const int offset = p.y - content.top;
  // Division truncates towards zero, so without this check an offset of -5 would pick row 0.
  if (offset < 0) return;
  const int row = offset / rowHeight;
  if (row >= int(visibleRows_.size())) return;
  // visibleRows_ holds const pointers; the map gives the same item in a form that can be changed.
  UITreeItem* item = itemsById_[visibleRows_[size_t(row)]->id];
  if (item->id != selectedId_) {
    selectedId_ = item->id;
    Invalidate();
    if (itemListener != nullptr) itemListener->OnCheckedItemChanged(this, item->id);
  }
  const auto children = childCounts_.find(item->id);
  const int x = p.x - content.left, start = item->level * indent;
  // At level 2 the expander takes x from 41 to 59. A press there has already selected the row
  // above, and Layout then refreshes the visible rows.
  if (children != childCounts_.end() && children->second > 0 && start < x && x < start + expanderWidth) {
    item->expanded = item->expanded ? 0 : 1;
    Layout();
  }
}

}  // namespace orvane
