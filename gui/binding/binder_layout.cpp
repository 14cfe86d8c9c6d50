// The binding kernel's window: a toolbar with the print service and the buttons at the top, a status
// bar at the bottom, the class tree on the left and the label cards filling the rest.

#include <new>

#include "gui/binding/ui_label_binder.h"
#include "ui/controls/state_flags.h"
#include "ui/controls/ui_image.h"
#include "ui/controls/ui_label.h"
#include "ui/controls/ui_status_label.h"
#include "ui/controls/ui_text_button.h"
#include "ui/manager/ui_manager.h"
#include "ui/tab/ui_tab.h"

namespace orvane {
namespace {

constexpr int kToolbarBitmap = 13276, kClassPanelBitmap = 13233, kTabBitmap = 13304;
constexpr int kBindNormal = 13477, kBindHover = 13476, kBindPressed = 13478, kBindDisabled = 13475;

// Red sits in the lowest byte and blue in the third: Rgb(1, 2, 3) is 0x030201. Each component must
// be 0 to 255, or it spills into its neighbour.
constexpr ColorRef Rgb(int r, int g, int b) { return ColorRef(r | (g << 8) | (b << 16)); }

// A new control of that size and dock mode, added to the parent.
template <typename Control>
Control* Add(UIControl& parent, int width, int height, int dock) {
  // The control joins its parent before the caller sets the remaining properties; Create lays the
  // whole tree out once, after everything is built.
  auto* control = new Control(parent.Manager());
  control->SetSize(width, height);
  control->dockMode = dock;
  parent.AddChild(control);
  return control;
}

UILabel* AddLabel(UIControl& parent, const std::u16string& text, int width, int height, int dock) {
  auto* label = Add<UILabel>(parent, width, height, dock);
  label->alignment = UILabel::kMiddle;
  label->SetText(text);
  return label;
}

}  // namespace

// Gives 1 on success and 0 when the base class fails or memory runs out while the controls are
// built. Other exceptions pass through to the caller.
int UILabelBinder::Create(QWidget* host) {
  if (UIExample::Create(host) == 0) return 0;
  try {
    BuildControls(*Root());
  } catch (const std::bad_alloc&) {
    return 0;
  }
  Manager()->Relayout();
  return 1;
}

void UILabelBinder::BuildControls(UIControl& root) {
  // The root's children are added edges first: toolbar, status bar, class panel, then the card
  // area that fills the rest. The toolbar and the status bar follow the same pattern, with the
  // filling child last.
  auto* toolbar = Add<UIControl>(root, 250, 38, kDockTop);
  toolbar->backgroundImage = kToolbarBitmap;
  toolbar->nineGridCentre = {14, 3, 28, 35};
  AddLabel(*toolbar, u"打印服务：", 72, 20, kDockLeft)->margins.left = 20;
  auto* nameBox = Add<UIControl>(*toolbar, 160, 32, kDockLeft);
  nameBox->insets.top = nameBox->insets.bottom = 7;
  serviceLabel_ = AddLabel(*nameBox, u"", 160, 32, kDockFill);
  serviceLabel_->borderWidth = 1;
  serviceLabel_->borderColor = Rgb(145, 145, 145);
  serviceLabel_->insets.left = serviceLabel_->insets.right = 5;

  auto* bindBox = Add<UIControl>(*toolbar, 40, 38, kDockRight);
  bindButton_ = Add<UIImageButton>(*bindBox, 32, 32, kDockNone);
  // An undocked button is placed by hand inside its box: 3 above, 32 of button and 3 below make up
  // the bar's 38.
  bindButton_->x = 0;
  bindButton_->y = 3;
  // Both buttons share this object as listener, and OnClick tells them apart by this number.
  bindButton_->identifier = kBindButtonId;
  bindButton_->SetStateImage(state::kNormal, kBindNormal);
  bindButton_->SetStateImage(state::kHover, kBindHover);
  bindButton_->SetStateImage(state::kPressed, kBindPressed);
  bindButton_->SetStateImage(state::kDisabled, kBindDisabled);
  bindButton_->tipText = u"绑定 Ctrl+B";
  bindButton_->clickListener = this;
  // Stays off until BuildLabelTree has taken in a reply, since there is nothing to bind before
  // that.
  bindButton_->SetEnabled(false);

  auto* selectBox = Add<UIControl>(*toolbar, 100, 38, kDockFill);
  selectButton_ = Add<UITextButton>(*selectBox, 32, 24, kDockNone);
  selectButton_->x = 2;
  // Centred like the bind button: 7 + 24 + 7 = 38.
  selectButton_->y = 7;
  selectButton_->identifier = kSelectButtonId;
  selectButton_->text = u"...";
  selectButton_->buttonFont = {12, 0, false, false, u"宋体"};
  selectButton_->SetStateColor(state::kNormal, 0, Rgb(193, 193, 193));
  selectButton_->SetStateColor(state::kHover, 0, Rgb(168, 168, 168));
  selectButton_->SetStateColor(state::kPressed, 0, Rgb(120, 120, 120));
  selectButton_->SetStateColor(state::kDisabled, Rgb(163, 163, 163), Rgb(241, 241, 241));
  selectButton_->tipText = u"选择 Ctrl+S";
  selectButton_->clickListener = this;
  // OnLoginDone enables it after a successful login.
  selectButton_->SetEnabled(false);

  auto* statusBar = Add<UIControl>(root, 100, 22, kDockBottom);
  // This field shows the number of marked labels, written by ShowSelectionCount; statusField_
  // below carries the messages of ShowStatus.
  selectionField_ = Add<UIStatusLabel>(*statusBar, 220, 18, kDockRight);
  spareField_ = Add<UIStatusLabel>(*statusBar, 220, 18, kDockRight);
  statusField_ = Add<UIStatusLabel>(*statusBar, 186, 18, kDockFill);
  statusField_->text = u"请登录";

  classPanel_ = Add<UIControl>(root, 200, 100, kDockLeft);
  classPanel_->backgroundImage = kClassPanelBitmap;
  classPanel_->nineGridCentre = {20, 20, 24, 24};
  auto* tab = Add<UITab>(*classPanel_, 100, 100, kDockFill);
  tab->margins = {5, 5, 5, 5};
  tab->backgroundImage = kTabBitmap;
  tab->nineGridCentre = {2, 28, 33, 31};
  tab->CollapseBox()->visible = false;
  // Created without Add because the tree enters the window through AddTab, not as a direct child
  // of a panel.
  classTree_ = new UITree(root.Manager());
  classTree_->dockMode = kDockFill;
  classTree_->identifier = kClassTreeId;
  classTree_->itemListener = this;
  tab->AddTab(u"标签类别", classTree_);
  tab->HeaderGroup()->CheckFirst();
  // Page 0 is also announced to the tab directly, so showing the tree does not depend on
  // CheckFirst sending a notification.
  tab->OnCheckIndexChanged(tab->HeaderGroup(), 0);

  auto* cardArea = Add<UIControl>(root, 100, 100, kDockFill);
  cardArea->backgroundColor = Rgb(128, 128, 128);
  cardGrid_ = Add<UILabelGrid>(*cardArea, 100, 100, kDockFill);
  cardGrid_->identifier = kCardGridId;
  cardGrid_->insets = {5, 5, 5, 5};
  cardGrid_->autoVertical = true;
  cardGrid_->itemClickListener = this;
  // The adapter starts without records; ShowClassLabels later fills it with pointers into
  // bound_.labels and tells the grid again.
  cardAdapter_ = new LabelAdapter(root.Manager());
  cardAdapter_->cardFont = {14, 700, false, false, u"Arial"};
  cardGrid_->SetAdapter(cardAdapter_);
  cardGrid_->OnDataChanged(cardAdapter_);
}

}  // namespace orvane
