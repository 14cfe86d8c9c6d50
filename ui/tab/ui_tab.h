#pragma once
// A tab control from toolkit controls: a header strip of tab items (radio buttons) with a collapse box,
// and a page container that shows the page of the selected tab.

#include <string>

#include "ui/controls/ui_radio_group.h"

namespace orvane {

class UITabItem : public UIRadioButton {
 public:
  explicit UITabItem(UIBaseManager* manager);
  ~UITabItem() override = default;
  // Selects the item (once) through its group; a tab item has no pressed state.
  void OnMouseDownCore(Point point) override;
  void PaintContent(DeviceContext& dc, const RectL& rect) override;

  LogFont itemFont{14, 0, false, false, u"Arial"};
  int textWidth = 0;
  int textHeight = 0;
  std::u16string text;
  UIControl* page = nullptr;  // owned by the page container
};

class UITab : public UIControl, public OnCheckIndexChangedListener, public OnCheckChangedListener {
 public:
  static constexpr ColorRef kPageBackground = 15592941;

  explicit UITab(UIBaseManager* manager);
  ~UITab() override = default;

  // One tab and its page (taken over); neither lays out nor selects.
  void AddTab(const std::u16string& text, UIControl* page);
  // A tab item was selected: its page shows.
  void OnCheckIndexChanged(UIControl* control, int index) override;
  // The collapse box: pages shown when checked, hidden when not.
  void OnCheckChanged(UIControl* control, bool checked) override;

  int SelectedIndex() const { return selectedIndex_; }
  UICheckBox* CollapseBox() const { return collapseBox_; }
  UIRadioGroup* HeaderGroup() const { return headerGroup_; }
  UIControl* PageContainer() const { return pageContainer_; }

 private:
  int selectedIndex_ = -1;
  UICheckBox* collapseBox_;
  UIRadioGroup* headerGroup_;
  UIControl* pageContainer_;
};

}  // namespace orvane
