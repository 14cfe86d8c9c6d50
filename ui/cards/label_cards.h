#pragma once
// Label cards: a grid of fixed-size cards, each showing a label's thumbnail in a frame with the label's
// name and printer under it, fed from the binding window's records.

#include <string>
#include <vector>

#include "ui/grid/ui_grid.h"

class AsyncImageCache;

namespace orvane {

// What a card shows of a label binding record.
struct LabelBindInfo {
  int32_t marked = 0;          // non-zero: orange frame
  std::u16string id;           // "FID"
  std::u16string labelClass;   // "FClass", not shown
  std::u16string name;         // "FName"
  std::u16string printer;      // "FPrinter"
};

class UILabelItem : public UIControl {
 public:
  static constexpr ColorRef kMarkedFrame = 0x0A8EFF, kFrame = 0xE0B577, kThumbBackground = 0xF0F0F0;
  static constexpr int kMaxLineLength = 207;

  explicit UILabelItem(UIBaseManager* manager);
  ~UILabelItem() override = default;
  void PaintContent(DeviceContext& dc, const RectL& rect) override;

  // The program's thumbnail cache; cards show empty frames while none is set.
  static void UseImageCache(AsyncImageCache* cache);

  LogFont cardFont{};
  const LabelBindInfo* record = nullptr;
};

// Where a thumbnail of bw x bh lands inside a card (l, t, r, b); empty when it has no size.
RectL ThumbnailRect(const RectL& card, int bw, int bh);

class LabelAdapter : public UIBaseAdapter {
 public:
  explicit LabelAdapter(UIBaseManager* manager) : manager_(manager) {}
  int GetCount() override { return static_cast<int>(records.size()); }
  // A card in the adapter's card font.
  UIControl* CreateView() override;
  // The record becomes the card's, and its name the card's tip.
  void BindView(UIControl* view, int index) override;

  std::vector<const LabelBindInfo*> records;  // not owned
  LogFont cardFont{};

 private:
  UIBaseManager* manager_;
};

class UILabelGrid : public UIGrid {
 public:
  explicit UILabelGrid(UIBaseManager* manager);
  // As many fixed-size cards in a row as the width allows.
  void UpdateContentSize() override;
};

}  // namespace orvane
