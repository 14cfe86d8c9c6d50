#pragma once
// The binding kernel: a logged-in user binds labels of the label platform to one printer of one print
// service. It shows the labels already bound to the chosen service as a tree of their classes, with
// the number of bound labels of each class and its descendants, shows the labels of the selected class
// as cards that can be checked, and binds every checked label to a printer picked from the service's
// printers in one request. The platform work runs on workers; their records come back to the kernel's
// window.
//
// A host dialog shows it this way: construct the binder with its KernelDialogs (the binder runs the
// service and printer pickers itself) and MessageBoxes, both outliving it; SetEventListener(host);
// Create(dialog), which fills the dialog with the kernel's window; Root()->SetEnabled(false); SetOwner and
// SetBinder with the platform settings; SetService with the PC's own service when its id is not empty;
// then one of the logins (Login, Connect, OAuth, ...). The login's result reaches the listener as
// KernelEvents::kLogin; the window unlocks itself. The binder or the dialog may go first. The cards
// draw their thumbnails from the cache the program gives UILabelItem::UseImageCache once.

#include <json/value.h>

#include <string>

#include "gui/binding/bound_labels.h"
#include "gui/kernel/ui_example.h"
#include "gui/pickers/service_info.h"
#include "ui/cards/label_cards.h"
#include "ui/tree/ui_tree.h"

namespace orvane {

class UIImageButton;
class UILabel;
class UIStatusLabel;
class UITextButton;

class UILabelBinder : public UIExample,
                      public OnClickListener,
                      public OnItemClickListener,
                      public OnCheckedItemChangedListener {
 public:
  static constexpr int kSelectButtonId = 100, kBindButtonId = 101, kClassTreeId = 602, kCardGridId = 603;

  // dialogs and messages outlive the kernel.
  explicit UILabelBinder(kest::gui::KernelDialogs& dialogs,
                         kest::gui::MessageBoxes& messages = kest::gui::StandardMessageBoxes());
  ~UILabelBinder() override;

  // The status field's text; empty before Create.
  const std::u16string& GetStatusText() override;
  // -1 without a client or for the extra identity text it holds already; otherwise 0, and the bound
  // labels reload when the client is logged in.
  int SetAuxText(const char16_t* text) override;
  void ShowStatus(const std::u16string& text) override;
  // The toolbar with the service and the buttons, the status bar, the class tree and the card area;
  // both buttons disabled.
  int Create(QWidget* host) override;
  // Success: "登录成功！", the root and "..." enabled, and the bound labels of a chosen service reload.
  int OnLoginDone(HttpPostResult& result) override;
  // 0 with the tree rebuilt from the reply's "data"; -1 to -4 with the failure shown (ReadBindingReply).
  int OnBoundLabelsLoaded(HttpPostResult& result) override;
  // As OnBoundLabelsLoaded, the data being the new list of bound labels; "绑定打印机成功！" first.
  int OnBindDone(HttpPostResult& result) override;

  // The service the host fixes before login: its name shows and "..." is hidden for good.
  void SetService(const ServiceInfo& service);
  // Starts the request for the labels bound to the current service; 0.
  int ReloadBoundLabels();

  // "..." (ChooseService) and the bind button (BindSelected).
  void OnClick(UIControl* control) override;
  // A card of the grid: OnItemChecked.
  void OnItemClick(UIGrid* grid, UIBaseAdapter* adapter, int index) override;
  // The class tree's selection: OnClassSelected.
  void OnCheckedItemChanged(UITree* tree, int itemId) override;

  // What the window shows; null before Create.
  const UITree* ClassTree() const { return classTree_; }
  const UILabelGrid* CardGrid() const { return cardGrid_; }
  const LabelAdapter* Cards() const { return cardAdapter_; }
  const UITextButton* SelectButton() const { return selectButton_; }
  const UIImageButton* BindButton() const { return bindButton_; }
  const UILabel* ServiceLabel() const { return serviceLabel_; }
  const UIStatusLabel* SelectionField() const { return selectionField_; }
  const UIControl* ClassPanel() const { return classPanel_; }
  const std::u16string& ServiceId() const { return serviceId_; }

 private:
  void BuildControls(UIControl& root);
  // Runs the service picker; another service than the current one is taken and its labels reload.
  void ChooseService();
  // Binds the checked labels of every class to a printer picked from the service's printers.
  void BindSelected();
  void OnClassSelected(UIControl* control, int index);
  void OnItemChecked(UIControl* control, UIBaseAdapter* adapter, int index);
  int AnswerBindingReply(const HttpPostResult& result, const std::u16string& failureText, const char16_t* successText);
  void BuildLabelTree(const Json::Value& data);
  // The classes with bound labels under the tree's root item, nested by their parents.
  void AddChildClasses(int rootItem);
  void ShowClassLabels();
  // "已选中 %d 张标签" for the checked labels of every class, or nothing.
  void ShowSelectionCount();
  void SetService(const std::u16string& id, const std::u16string& name, const std::string& printers);

  UIStatusLabel* selectionField_ = nullptr;
  UIStatusLabel* spareField_ = nullptr;
  UIStatusLabel* statusField_ = nullptr;
  UITextButton* selectButton_ = nullptr;
  UIImageButton* bindButton_ = nullptr;
  UILabel* serviceLabel_ = nullptr;
  UIControl* classPanel_ = nullptr;
  UITree* classTree_ = nullptr;
  UILabelGrid* cardGrid_ = nullptr;
  LabelAdapter* cardAdapter_ = nullptr;  // owned by the grid

  std::u16string serviceId_;
  std::u16string serviceName_;
  std::u16string selectedClassId_;
  kest::gui::BoundLabels bound_;  // classes, bound labels and class counts of the last reply
  std::string printers_;          // UTF-8 JSON of the service's printers
  std::u16string noText_;
};

}  // namespace orvane
