/*
 * Runs the binding window: it chooses a print service, loads the labels bound to it and binds
 * marked labels to one of its printers. Requests go out as tasks on worker threads, and their
 * records come back to this window, where AnswerBindingReply checks them and BuildLabelTree
 * rebuilds the tree. Tree, cards and selection count all draw on bound_, and the cards point
 * straight into its label list. That list may therefore be replaced only after the card records
 * are cleared.
 */
#include "gui/binding/ui_label_binder.h"

#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "common/label_platform/data_service.h"
#include "gui/binding/binding_workers.h"
#include "gui/pickers/service_list_dlg.h"
#include "gui/pickers/service_port_dlg.h"
#include "ui/controls/ui_image.h"
#include "ui/controls/ui_label.h"
#include "ui/controls/ui_status_label.h"
#include "ui/controls/ui_text_button.h"
#include "ui/manager/ui_manager.h"
#include "ui/windows/loading_dialog.h"

namespace orvane {
namespace {

constexpr char16_t kWorkerFailure[] = u"获取我的标签失败：网络异常！";
constexpr int kRootKind = 0, kClassKind = 1;

// Ids are compared in this form, so two that differ only in letter case count as the same.
QString Folded(const std::u16string& text) { return QString::fromStdU16String(text).toCaseFolded(); }

std::u16string Counted(const std::u16string& name, int count) {
  return name + u"(" + QString::number(count).toStdU16String() + u")";
}

// A worker's task: its record goes back to the kernel's window, where the handler gets its result.
template <typename Payload, typename Handler>
std::unique_ptr<kest::gui::RecordTask<HttpPostParams<Payload>>> MakeTask(QWidget* window,
                                                                         std::unique_ptr<Payload> payload,
                                                                         Handler handler,
                                                                         std::function<void()> networkFailure,
                                                                         kest::gui::ClientSource client) {
  using Record = HttpPostParams<Payload>;
  auto task = std::make_unique<kest::gui::RecordTask<Record>>();
  task->record = std::make_unique<Record>(window, std::move(payload));
  // The handler gets a reference into the record, which is destroyed when this callback returns,
  // so it must copy whatever it wants to keep.
  task->answer = kest::gui::RecordPost<Record>(window, [handler](std::unique_ptr<Record> record) {
    if (record) handler(record->Result());
  });
  task->networkFailure = std::move(networkFailure);
  task->client = std::move(client);
  return task;
}

}  // namespace

UILabelBinder::UILabelBinder(kest::gui::KernelDialogs& dialogs, kest::gui::MessageBoxes& messages)
    : UIExample(kBind, "", dialogs, messages) {}

UILabelBinder::~UILabelBinder() = default;

const std::u16string& UILabelBinder::GetStatusText() { return statusField_ != nullptr ? statusField_->text : noText_; }

void UILabelBinder::ShowStatus(const std::u16string& text) {
  if (statusField_ == nullptr) return;
  statusField_->text = text;
  statusField_->Invalidate();
}

// Gives -1 without a client or when the client refuses the text. Before login the text is just
// stored, and the labels are loaded later by OnLoginDone.
int UILabelBinder::SetAuxText(const char16_t* text) {
  DataService* client = Client();
  if (client == nullptr || !client->SetExtraId(text)) return -1;
  if (client->IsLoggedIn()) ReloadBoundLabels();
  return 0;
}

int UILabelBinder::OnLoginDone(HttpPostResult& result) {
  if (result.code != 0) {
    ShowStatus(ClientMessage());
    return result.code;
  }
  ShowStatus(u"登录成功！");
  if (UIControl* root = Root()) root->SetEnabled(true);
  if (selectButton_ != nullptr) selectButton_->SetEnabled(true);
  // A service set before login could not be loaded then, so its labels are requested now.
  if (!serviceId_.empty()) ReloadBoundLabels();
  return result.code;
}

// Fixes the service from outside: the select button is hidden, so the user cannot change it. No
// labels are requested here; OnLoginDone or SetAuxText does that.
void UILabelBinder::SetService(const ServiceInfo& service) {
  SetService(service.id, service.name, service.printers);
  if (selectButton_ != nullptr) selectButton_->visible = false;
}

void UILabelBinder::SetService(const std::u16string& id, const std::u16string& name, const std::string& printers) {
  serviceId_ = id;
  serviceName_ = name;
  printers_ = printers;
  if (serviceLabel_ != nullptr) {
    serviceLabel_->SetText(name);
    serviceLabel_->tipText = name;
  }
}

void UILabelBinder::OnClick(UIControl* control) {
  if (control == nullptr) return;
  if (control->identifier == kSelectButtonId) ChooseService();
  if (control->identifier == kBindButtonId) BindSelected();
}

void UILabelBinder::ChooseService() {
  kest::gui::CServiceListDlg picker(Messages(), Client(), Host());
  if (picker.exec() != QDialog::Accepted) return;
  // Picking the current service again changes nothing and keeps the marks, which a reload would
  // lose.
  if (Folded(picker.ServiceId()) == Folded(serviceId_)) return;
  SetService(picker.ServiceId(), picker.ServiceName(), picker.Printers());
  if (bindButton_ != nullptr) bindButton_->SetEnabled(true);
  ReloadBoundLabels();
}

// Starts the load and returns at once; the answer arrives in OnBoundLabelsLoaded. The result is 0
// even when the thread does not start, which shows only in the status bar.
int UILabelBinder::ReloadBoundLabels() {
  if (selectionField_ != nullptr) {
    selectionField_->text.clear();
    selectionField_->Invalidate();
  }
  // Binding stays off while the list is on its way; BuildLabelTree turns it on again.
  if (bindButton_ != nullptr) bindButton_->SetEnabled(false);
  auto payload = std::make_unique<BindInfo>();
  payload->serviceId = serviceId_;
  auto task = MakeTask(
      Window(), std::move(payload), [this](HttpPostResult& result) { OnBoundLabelsLoaded(result); },
      QueuedMessage(kWorkerFailure), platformClient);
  if (!kest::gui::StartWorker(kest::gui::LoadBoundLabelsThread, std::move(task))) ShowStatus(u"线程启动失败！");
  return 0;
}

// Collects the marked labels of all classes, not just those on display, asks for a printer and
// binds them behind a waiting dialog. It ends quietly when the service has no printers.
void UILabelBinder::BindSelected() {
  if (printers_.empty()) return;
  std::vector<std::u16string> labelIds;
  for (const LabelBindInfo& label : bound_.labels)
    if (label.marked != 0) labelIds.push_back(label.id);
  if (labelIds.empty()) {
    Messages().ShowMessage(Host(), QStringLiteral("请至少选中一张标签！"));
    return;
  }
  kest::gui::CServicePortDlg picker(Messages(), Host());
  if (!picker.SetPrinters(printers_)) return;
  if (picker.exec() != QDialog::Accepted) return;

  auto payload = std::make_unique<BatchBindInfo>();
  payload->serviceId = serviceId_;
  payload->printer = picker.PrinterName();
  payload->labelIds = std::move(labelIds);
  auto task = MakeTask(
      Window(), std::move(payload), [this](HttpPostResult& result) { OnBindDone(result); },
      QueuedMessage(kWorkerFailure), platformClient);
  // The dialog borrows the task, whereas ReloadBoundLabels gives its task away. The task must
  // therefore stay alive in this function until DoModal returns.
  CLoadingDlg waiting(kest::gui::BindLabelsThread, task.get(), QStringLiteral("正在绑定打印机..."), Host());
  waiting.DoModal();
}

int UILabelBinder::OnBoundLabelsLoaded(HttpPostResult& result) {
  // Without a success text the status bar keeps its message, such as the one from the login.
  return AnswerBindingReply(result, u"获取标签列表失败！", nullptr);
}

int UILabelBinder::OnBindDone(HttpPostResult& result) {
  return AnswerBindingReply(result, u"绑定打印机失败！", u"绑定打印机成功！");
}

// Common end of both requests. A failed reply changes only the status text and leaves tree and
// marks as they were; a successful one rebuilds the tree if it carries data. The result is 0 or
// the negative code of ReadBindingReply.
int UILabelBinder::AnswerBindingReply(const HttpPostResult& result, const std::u16string& failureText,
                                      const char16_t* successText) {
  const kest::gui::BindingReply reply = kest::gui::ReadBindingReply(result.body, failureText);
  if (reply.result != 0) {
    ShowStatus(reply.message);
    return reply.result;
  }
  if (successText != nullptr) ShowStatus(successText);
  if (reply.data) BuildLabelTree(*reply.data);
  return 0;
}

void UILabelBinder::BuildLabelTree(const Json::Value& data) {
  if (classTree_ == nullptr) return;
  if (selectionField_ != nullptr) {
    selectionField_->text.clear();
    selectionField_->Invalidate();
  }
  // The cards point into the list that is replaced.
  cardAdapter_->records.clear();
  classTree_->Clear();
  // Data without classes leaves bound_ empty and the tree without even its root item.
  if (kest::gui::ReadBoundLabels(data, bound_)) {
    const int root = classTree_->InsertItem(0, kRootKind, 0, Counted(u"我的标签", int(bound_.labels.size())), u"0");
    if (root > 0 && !bound_.classes.empty()) AddChildClasses(root);
  }
  if (!selectedClassId_.empty()) {
    // The tree was cleared, so the earlier selection is found again by the class id in the item's
    // tag. If that class is gone, ShowClassLabels goes by whatever the tree then has selected.
    const QString wanted = Folded(selectedClassId_);
    for (const UITreeItem& item : classTree_->Items()) {
      if (Folded(item.tag) != wanted) continue;
      if (item.id != classTree_->SelectedId()) classTree_->SelectItem(item.id);
      break;
    }
    ShowClassLabels();
  }
  classTree_->Layout();
  classTree_->Invalidate();
  if (bindButton_ != nullptr) bindButton_->SetEnabled(true);
}

// items[k] is the tree item of node k, so a parent node has to come before its children. Node 0
// with parent -1 goes below rootItem, and node 1 with parent 0 goes below items[0].
void UILabelBinder::AddChildClasses(int rootItem) {
  std::vector<int> items;
  for (const kest::gui::ClassNode& node : kest::gui::BoundClassTree(bound_)) {
    const ClassInfo& info = bound_.classes[node.classIndex];
    const int parent = node.parentNode < 0 ? rootItem : items[size_t(node.parentNode)];
    // The count is certain to exist, because BoundClassTree lists only classes found in
    // classCounts with more than 0.
    items.push_back(classTree_->InsertItem(parent, kClassKind, node.depth,
                                           Counted(info.name, bound_.classCounts.at(info.id)), info.id));
  }
}

// Shows the labels of the selected class itself, without those of its descendants, so a class
// counted as 5 may show fewer cards. The root item shows none. The records are pointers into
// bound_.labels, which must not grow or be replaced while they are in use.
void UILabelBinder::ShowClassLabels() {
  cardAdapter_->records.clear();
  const UITreeItem* item = classTree_->SelectedId() > 0 ? classTree_->Item(classTree_->SelectedId()) : nullptr;
  if (item != nullptr && item->icon == kClassKind) {
    const QString wanted = Folded(item->tag);
    for (const LabelBindInfo& label : bound_.labels)
      if (Folded(label.labelClass) == wanted) cardAdapter_->records.push_back(&label);
  }
  cardGrid_->OnDataChanged(cardAdapter_);
}

void UILabelBinder::OnCheckedItemChanged(UITree* tree, int itemId) { OnClassSelected(tree, itemId); }

// The item number passed in is ignored in favour of the tree's own selection. The tag is
// remembered so that BuildLabelTree can restore the selection after a reload.
void UILabelBinder::OnClassSelected(UIControl* control, int) {
  if (control == nullptr || control->identifier != kClassTreeId) return;
  const UITreeItem* item = classTree_->Item(classTree_->SelectedId());
  if (item == nullptr) return;
  selectedClassId_ = item->tag;
  ShowClassLabels();
}

void UILabelBinder::OnItemClick(UIGrid* grid, UIBaseAdapter* adapter, int index) {
  OnItemChecked(grid, adapter, index);
}

void UILabelBinder::OnItemChecked(UIControl* control, UIBaseAdapter*, int index) {
  if (control == nullptr || control->identifier != kCardGridId) return;
  if (index < 0 || size_t(index) >= cardAdapter_->records.size()) return;
  // The record's distance from the start of the list gives the index of the label to change: a
  // card pointing at the sixth label gives 5. The mark lives in bound_, so it survives a switch to
  // another class but not a reload, which reads the labels unmarked.
  LabelBindInfo& label = bound_.labels[size_t(cardAdapter_->records[size_t(index)] - bound_.labels.data())];
  label.marked = label.marked != 0 ? 0 : 1;
  cardGrid_->OnDataChanged(cardAdapter_);
  ShowSelectionCount();
}

// Counts marks across all classes, matching what BindSelected would send, and leaves the field
// empty when there are none.
void UILabelBinder::ShowSelectionCount() {
  int checked = 0;
  for (const LabelBindInfo& label : bound_.labels) checked += label.marked != 0 ? 1 : 0;
  selectionField_->text =
      checked > 0 ? u"已选中 " + QString::number(checked).toStdU16String() + u" 张标签" : std::u16string();
  selectionField_->Invalidate();
}

}  // namespace orvane
