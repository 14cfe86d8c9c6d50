#pragma once
// An owner-drawn tree of text rows with expanders, icons and one selection, over a scrolling panel.
// Items are kept in insertion order; the visible rows follow from the parents' expanded state.

#include <list>
#include <map>
#include <string>
#include <vector>

#include "ui/panel/ui_panel.h"

namespace orvane {

struct UITreeItem {
  int id = 0;
  int parentId = 0;  // an id no earlier item has makes a top-level item
  int icon = 0;      // 0, 1 or 2; anything else shows none
  int level = 0;
  int expanded = 1;
  std::u16string text;
  std::u16string tag;
  int textWidth = 0;
  int textHeight = 0;
};

class UITree;

class OnCheckedItemChangedListener {
 public:
  virtual ~OnCheckedItemChangedListener() = default;
  virtual void OnCheckedItemChanged(UITree* tree, int itemId) = 0;
};

class UITree : public UIPanel {
 public:
  static constexpr int kIconStrip = 12534;
  static constexpr ColorRef kIconKey = 0xFF00FF, kSelectedText = 0xFFFFFF, kSelectedBackground = 0x6A240A;

  explicit UITree(UIBaseManager* manager);
  ~UITree() override = default;

  // Appends an item; lay out afterwards. The new item's id.
  int InsertItem(int parentId, int icon, int level, const std::u16string& text, const std::u16string& tag);
  void UpdateContentSize() override;
  void PaintContent(DeviceContext& dc, const RectL& rect) override;
  void OnMouseDownCore(Point point) override;

  // Empties the tree: ids start at 1 again and nothing is selected. Lay out afterwards.
  void Clear();
  // Selects the item from code (-1 or an unknown id: nothing selected) and repaints; the item listener,
  // which hears the user's choices, is not called.
  void SelectItem(int id);

  const std::vector<const UITreeItem*>& VisibleRows() const { return visibleRows_; }
  // Every item in insertion order, shown or not.
  const std::list<UITreeItem>& Items() const { return items_; }
  const UITreeItem* Item(int id) const;
  int SelectedId() const { return selectedId_; }

  int iconWidth = 16, iconHeight = 15;
  int indent = 20;
  int rowHeight = 20;
  int expanderWidth = 20;
  int iconColumnWidth = 20;
  LogFont treeFont{14, 400, false, false, u"msyh"};
  OnCheckedItemChangedListener* itemListener = nullptr;

 private:
  int nextId_ = 1;
  int selectedId_ = -1;
  std::list<UITreeItem> items_;
  std::vector<const UITreeItem*> visibleRows_;
  std::map<int, int> childCounts_;
  std::map<int, UITreeItem*> itemsById_;
};

}  // namespace orvane
