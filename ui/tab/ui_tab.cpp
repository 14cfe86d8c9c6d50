/*
 * Builds a tab control from a docked header, holding a collapse check box and a radio group of tab
 * items, over a container that fills the rest. A press on an unchecked item goes to the group,
 * which reports the selected index through its listener; the page at that position in the
 * container is then shown and the others hidden. The check box's callback shows or hides the whole
 * container. Both callbacks lay out again with redraw switched off and then ask the manager to
 * repaint.
 */
#include "ui/tab/ui_tab.h"

#include "ui/control/ui_base_manager.h"

namespace orvane {

UITabItem::UITabItem(UIBaseManager* manager) : UIRadioButton(manager) {}

void UITabItem::OnMouseDownCore(Point) {
  if (visible && !IsChecked()) {
    SetChecked(true);
    if (group != nullptr) group->OnCheckChanged(this, true);
  }
  Invalidate();
}

void UITabItem::PaintContent(DeviceContext& dc, const RectL& rect) {
  UIImage::PaintContent(dc, rect);
  // Centres the text from the size AddTab measured. The item is 16 wider than its text, so a
  // 40-wide text in the full 56 leaves 8 on each side.
  const int left = rect.left + (rect.Width() - textWidth) / 2, top = rect.top + (rect.Height() - textHeight) / 2;
  dc.DrawText(text, {left, top, left + textWidth, top + textHeight}, kest::window::text_format::kLeft, itemFont, 0);
}

UITab::UITab(UIBaseManager* manager) : UIControl(manager) {
  auto* header = new UIControl(manager);
  header->SetSize(100, 26);
  header->dockMode = kDockTop;
  header->margins = {0, 1, 0, 0};

  collapseBox_ = new UICheckBox(manager);
  collapseBox_->SetSize(15, 14);
  collapseBox_->dockMode = kDockRight;
  collapseBox_->margins = {0, 0, 3, 12};
  collapseBox_->SetChecked(true);
  collapseBox_->SetStateImage(0x00, 13444);
  collapseBox_->SetStateImage(0x02, 13443);
  collapseBox_->SetStateImage(0x04, 13445);
  collapseBox_->SetStateImage(0x08, 13447);
  collapseBox_->SetStateImage(0x0A, 13446);
  collapseBox_->SetStateImage(0x0C, 13448);
  // Attached after SetChecked, so setting the initial state cannot reach OnCheckChanged while
  // pageContainer_ is still unset.
  collapseBox_->checkListener = this;
  header->AddChild(collapseBox_);

  headerGroup_ = new UIRadioGroup(manager);
  headerGroup_->SetSize(100, 18);
  headerGroup_->dockMode = kDockFill;
  headerGroup_->margins = {5, 8, 5, 0};
  headerGroup_->indexListener = this;
  header->AddChild(headerGroup_);

  pageContainer_ = new UIControl(manager);
  pageContainer_->dockMode = kDockFill;

  AddChild(header);
  AddChild(pageContainer_);
}

void UITab::AddTab(const std::u16string& text, UIControl* page) {
  // A new item starts where the existing ones end: after widths 56 and 46 it gets x = 102.
  int x = 0;
  for (const auto& child : headerGroup_->Children()) x += child->width;
  auto* item = new UITabItem(Manager());
  item->visible = true;
  item->text = text;
  item->page = page;
  const kest::window::Size size = kest::window::MeasureText(text, item->itemFont);
  item->textWidth = size.width;
  item->textHeight = size.height;
  item->SetSize(size.width + 16, 18);
  item->x = x;
  item->y = 0;
  item->SetStateImage(0x00, 13311);
  item->SetStateImage(0x08, 13309);
  item->SetStateImage(0x02, 13310);
  item->stateImageCentre = {5, 0, 15, 18};
  headerGroup_->AddChild(item);
  if (page == nullptr) return;
  page->dockMode = kDockFill;
  // Pages start hidden; OnCheckIndexChanged makes one visible.
  page->visible = false;
  page->backgroundColor = kPageBackground;
  page->margins = {2, 2, 2, 2};
  pageContainer_->AddChild(page);
}

void UITab::OnCheckIndexChanged(UIControl*, int index) {
  selectedIndex_ = index;
  const auto& pages = pageContainer_->Children();
  // An index that matches no page, such as -1, hides them all.
  for (size_t i = 0; i < pages.size(); ++i) pages[i]->visible = int(i) == index;
  Manager()->redraw = false;
  pageContainer_->Layout();
  Manager()->redraw = true;
  Manager()->Invalidate();
}

void UITab::OnCheckChanged(UIControl*, bool checked) {
  pageContainer_->visible = checked;
  if (Parent() != nullptr) {
    Manager()->redraw = false;
    Parent()->Layout();
    Manager()->redraw = true;
  }
  Manager()->Invalidate();
}

}  // namespace orvane
