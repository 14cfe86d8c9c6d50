#include "gui/preview/ui_label_preview.h"

#include <algorithm>
#include <vector>

#include "gui/config/config_file.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/preview/preview_dialogs.h"
#include "gui/preview/print/preview_printer.h"
#include "gui/preview/print_records.h"
#include "ui/controls/ui_label.h"
#include "ui/updown/ui_numeric_up_down.h"
#include "ui/manager/ui_manager.h"

namespace orvane {
namespace {

// Equal sizes turn the prefix test into a test of the whole text: "LPT1" and "LPT10" already fail
// on size.
bool EqualIgnoringCase(const std::u16string& a, const std::u16string& b) {
  return a.size() == b.size() && kest::gui::StartsWithIgnoringCase(a, b);
}

}  // namespace

UILabelPreview::UILabelPreview(kest::gui::KernelDialogs& dialogs, kest::gui::PreviewDialogs& previewDialogs,
                               kest::gui::MessageBoxes& messages)
    : UIExample(kPreview, "0", dialogs, messages),
      previewDialogs_(previewDialogs),
      printer_(std::make_unique<PreviewPrinter>(*this, messages)) {}

// Defined here, where PreviewPrinter is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
UILabelPreview::~UILabelPreview() = default;

// Before Create the result is a default-constructed PreviewPrintOptions, so callers need no null
// test of their own.
PreviewPrintOptions UILabelPreview::PrintOptions() const {
  PreviewPrintOptions options;
  if (panel_.print == nullptr) return options;
  options.interval = panel_.interval->GetValue();
  options.copies = panel_.copies->GetValue();
  options.printDefault = panel_.printDefault->IsChecked();
  options.autoClose = panel_.autoClose->IsChecked();
  options.uniqueKey = panel_.keyword->IsChecked();
  return options;
}

int UILabelPreview::Create(QWidget* host) {
  // The base class makes the window first, since the panel is built on its Root and Manager.
  if (UIExample::Create(host) == 0) return 0;
  panel_ = BuildPreviewPanel(Manager(), *Root(), Messages());
  // The casts give the buttons one common type for the initializer list. They share this listener,
  // and OnClick tells them apart by identifier.
  for (UIControl* button : {static_cast<UIControl*>(panel_.dataSource), static_cast<UIControl*>(panel_.batchEdit),
                            static_cast<UIControl*>(panel_.printButton), static_cast<UIControl*>(panel_.cancel),
                            static_cast<UIControl*>(panel_.changePort)})
    button->clickListener = this;
  panel_.copies->valueListener = this;
  panel_.serialCopies->valueListener = this;
  panel_.printDefault->checkListener = this;
  panel_.print->dbClickListener = this;
  // Writes into the controls without null tests, so it has to come after BuildPreviewPanel.
  ReadOptions();
  Manager()->Relayout();
  return 1;
}

void UILabelPreview::ReadOptions() {
  const kest::gui::ConfigFile file = kest::gui::PrintSettingsFile();
  std::u16string port;
  file.ReadString(kest::gui::kDefaultSection, u"PrintPort", port);
  panel_.target->SetText(port);
  const int interval = file.ReadInt(kest::gui::kDefaultSection, u"PrintInterval", 1);
  // A stored interval outside the box's range is ignored and the box keeps the value it was built
  // with. Both fields are set so that the current and the committed number agree.
  if (interval >= panel_.interval->minimum && interval <= panel_.interval->maximum)
    panel_.interval->value = panel_.interval->committedValue = interval;
  panel_.autoClose->SetChecked(file.ReadInt(kest::gui::kDefaultSection, u"AutoClose", 0) != 0);
  if (file.ReadInt(kest::gui::kDefaultSection, u"PrintDefaultValue", 0) != 0) {
    panel_.printDefault->SetChecked(true);
    // Sets the flag directly, so the box and the print control agree whether or not SetChecked
    // notifies OnCheckChanged.
    panel_.print->printDefaultValues = true;
    panel_.print->Invalidate();
  }
  panel_.keyword->SetChecked(file.ReadInt(kest::gui::kDefaultSection, u"UniqueKey", 0) != 0);
}

// The text is stored even when there is no status label yet, so GetStatusText works before Create.
void UILabelPreview::ShowStatus(const std::u16string& text) {
  statusText_ = text;
  if (panel_.status != nullptr) panel_.status->SetText(text);
}

const std::u16string& UILabelPreview::GetStatusText() { return statusText_; }

void UILabelPreview::SetRootEnabled(bool enabled) {
  if (Root() != nullptr) Root()->SetEnabled(enabled);
}

// Accepts a port only if the settings file has a section of that name. The label takes the
// caller's spelling: "usb1" stays "usb1" when the section is called "USB1". A null name, a call
// before Create and an unknown section give -1.
int UILabelPreview::SetPrintPort(const char16_t* section) {
  if (section == nullptr || panel_.target == nullptr) return -1;
  const std::u16string name(section);
  std::vector<std::u16string> names;
  kest::gui::PrintSettingsFile().SectionNames(names);
  if (std::none_of(names.begin(), names.end(), [&](const std::u16string& n) { return EqualIgnoringCase(n, name); }))
    return -1;
  panel_.target->SetText(name);
  return 0;
}

int UILabelPreview::SetPrintCopies(int count) {
  if (count <= 0) return -1;
  if (panel_.copies == nullptr) return 0;
  if (count >= panel_.copies->minimum && count <= panel_.copies->maximum) {
    panel_.copies->value = panel_.copies->committedValue = count;
    panel_.copies->Invalidate();
  }
  // Assigning the fields above notifies nobody, so the listener is called by hand to pass the
  // number on. It gets the box's own value rather than count: a count outside the range leaves
  // both the box and the printed number as they were.
  OnValueChanged(panel_.copies, panel_.copies->GetValue());
  return 0;
}

void UILabelPreview::OnClick(UIControl* control) {
  if (control == nullptr) return;
  switch (control->identifier) {
    case kBatchEditButtonId:
      RunBatchEdit();
      break;
    case kDataSourceButtonId:
      RunDataDialog();
      break;
    case kPrintButtonId:
      printer_->OnClick();
      break;
    case kCancelButtonId:
      // The close is posted as a kernel event instead of being carried out inside the button's own
      // click handler.
      PostClosePreview();
      break;
    case kChangePortButtonId:
      RunPortDialog();
      break;
    default:
      break;
  }
}

void UILabelPreview::RunBatchEdit() {
  if (panel_.print == nullptr) return;
  FormInputMapArray inputs;
  panel_.print->FillAllInputMaps(inputs);
  // The order of the && matters: a cancelled dialog stores nothing, and the redraw follows only
  // when StoreInputValues reports success.
  if (previewDialogs_.EditRecords(inputs) && panel_.print->StoreInputValues(inputs)) panel_.print->Invalidate();
}

void UILabelPreview::RunDataDialog() {
  if (panel_.print == nullptr) return;
  std::vector<std::u16string> names;
  panel_.print->GetVariableNames(names);
  std::string json;
  if (!previewDialogs_.EnterPrintData(names, json)) return;
  // The text is remembered only after it loaded, so a refused input leaves the earlier data in
  // place for the serial-copies reload in OnValueChanged.
  if (LoadPrintDataJson(json.data(), json.size(), true) == 0) lastPrintData_ = json;
}

void UILabelPreview::RunPortDialog() {
  std::u16string section;
  // The current port is handed to the dialog, and the label changes only when the dialog is
  // accepted.
  if (previewDialogs_.ChoosePrintPort(panel_.target->Text(), section)) panel_.target->SetText(section);
}

// Create attaches this listener to the default-values box alone, so the sender needs no test. A
// state the print control already has causes no redraw.
void UILabelPreview::OnCheckChanged(UIControl*, bool checked) {
  if (panel_.print == nullptr || panel_.print->printDefaultValues == checked) return;
  panel_.print->printDefaultValues = checked;
  panel_.print->Invalidate();
}

void UILabelPreview::OnValueChanged(UIControl* control, int value) {
  if (panel_.print == nullptr) return;
  if (control == panel_.copies) {
    // Clamps to the box's range, then raises the result to at least 1, so a range that starts at 0
    // still gives one copy.
    const int copies = std::max(1, std::clamp(value, panel_.copies->minimum, panel_.copies->maximum));
    if (panel_.print->copies != copies) panel_.print->copies = copies;
    panel_.print->Invalidate();
  } else if (control == panel_.serialCopies && !lastPrintData_.empty()) {
    LoadPrintDataJson(lastPrintData_.data(), lastPrintData_.size(), true);
  }
}

// With one label per sheet the page's single record is edited and written back here, member by
// member. With two or more, the row's records go through the multi-record dialog and
// StoreInputValues.
void UILabelPreview::OnDataItemDbClick(UIBasePrint* sender, int pageIndex) {
  if (sender == nullptr) return;
  if (LabelsPerSheet(*sender) < 2) {
    FormInputMap inputs(pageIndex, 0);
    sender->FillInputMap(pageIndex, inputs);
    // The index tests guard the access to pages below, with the sign tested before the cast to an
    // unsigned type. A template without variables drops the edit as well.
    if (!previewDialogs_.EditRecord(inputs) || sender->variables.empty() || pageIndex < 0 ||
        static_cast<size_t>(pageIndex) >= sender->pages.size())
      return;
    Json::Value& page = sender->pages[static_cast<size_t>(pageIndex)]->data;
    bool changed = false;
    for (const auto& [name, input] : inputs.inputs) {
      std::u16string before;
      const bool had = GetRowMemberText(page, 0, name, before);
      // Each input is written, but it counts as a change only if the member was missing or its
      // text differs. "A1" confirmed as "A1" causes no redraw, while a member that did not exist
      // does, even with an empty text.
      if (SetRowMemberW(page, 0, name, input->value) && (!had || before != input->value)) changed = true;
    }
    if (changed) sender->Invalidate();
    return;
  }
  FormInputMapArray inputs;
  sender->FillRowInputs(pageIndex, inputs);
  if (previewDialogs_.EditRecords(inputs) && sender->StoreInputValues(inputs)) sender->Invalidate();
}

}  // namespace orvane
