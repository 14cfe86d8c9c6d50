#pragma once
// The preview window's controls: on the left a panel with the print options, the target port, the
// buttons and the status; beside it, filling the rest, the print control with the pages. The controls
// belong to the root's control tree; the panel keeps plain pointers.

namespace kest::window {
class MessageBoxes;
}  // namespace kest::window

namespace orvane {

class UIBaseManager;
class UIBasePrint;
class UICheckBox;
class UIControl;
class UIImageButton;
class UILabel;
class UINumericUpDown;

// Control ids.
inline constexpr int kDataSourceButtonId = 999, kBatchEditButtonId = 997, kPrintButtonId = 1000,
                     kCancelButtonId = 1100, kChangePortButtonId = 1200;

struct PreviewPanel {
  UIBasePrint* print = nullptr;
  UILabel* total = nullptr;   // "总计：未知", then the number of pages
  UILabel* target = nullptr;  // the port section printing uses
  UILabel* status = nullptr;
  UILabel* keywordLabel = nullptr;
  UIImageButton* dataSource = nullptr;
  UIImageButton* batchEdit = nullptr;
  UIImageButton* printButton = nullptr;
  UIImageButton* cancel = nullptr;
  UIImageButton* changePort = nullptr;
  UINumericUpDown* interval = nullptr;
  UINumericUpDown* copies = nullptr;
  UINumericUpDown* serialCopies = nullptr;
  UICheckBox* printDefault = nullptr;
  UICheckBox* autoClose = nullptr;
  UICheckBox* keyword = nullptr;
};

// Builds the controls into root. The print control's reader asks through messageBoxes, which must
// outlive it.
PreviewPanel BuildPreviewPanel(UIBaseManager* manager, UIControl& root, kest::window::MessageBoxes& messageBoxes);

}  // namespace orvane
