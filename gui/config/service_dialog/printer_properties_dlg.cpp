/*
 * Shows one drop-down list per print option of a queue and saves the choices for the service.
 * OnInitDialog reads the options and the starting settings, and choices_ then ties each option
 * name to its list. OnBnClickedOk puts the chosen values into a copy of settings_ and saves that
 * copy. The constructor can fail to load, so callers must check loaded() before running the
 * dialog.
 */
#include "gui/config/service_dialog/printer_properties_dlg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

#include "common/registry/registry_values.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/service_dialog/printer_option_texts.h"
#include "gui/dialog/dialog_buttons.h"
#include "platform/codepage/codepage.h"
#include "platform/spooler/printer_options.h"

namespace kest::gui {
namespace {

using kest::spooler::PrinterSettings;

// Returns a pointer into settings, valid only until its options change; null means that the option
// is not set.
const std::string* OptionIn(const PrinterSettings& settings, const std::string& name) {
  for (const auto& [key, value] : settings.options)
    if (key == name) return &value;
  return nullptr;
}

// Leaves exactly one entry for name, in the place of the first. Setting `sides` to b in sides=a,
// media=x, sides=c gives sides=b, media=x; a name not found is appended.
void SetOption(PrinterSettings& settings, const std::string& name, const std::string& value) {
  auto& options = settings.options;
  const auto same = [&](const auto& option) { return option.first == name; };
  const auto first = std::find_if(options.begin(), options.end(), same);
  if (first == options.end()) {
    options.emplace_back(name, value);
    return;
  }
  first->second = value;
  options.erase(std::remove_if(first + 1, options.end(), same), options.end());
}

}  // namespace

PrinterPropertiesDlg::PrinterPropertiesDlg(std::u16string printer, std::string storePath, MessageBoxes& messages,
                                           QWidget* parent)
    : QDialog(parent), printer_(std::move(printer)), storePath_(std::move(storePath)), messages_(messages) {
  setObjectName(QStringLiteral("printerProperties"));
  setWindowTitle(QStringLiteral("%1 属性").arg(ToQString(printer_)));
  OnInitDialog();
}

void PrinterPropertiesDlg::OnInitDialog() {
  const std::string queue = kest::codepage::Utf16ToUtf8(printer_);
  std::vector<kest::spooler::PrinterOption> options;
  // Settings saved for the service take precedence; the queue's own are read only when there are
  // none to read. Loading fails if the options cannot be listed or neither source gives settings.
  loaded_ = kest::spooler::ListPrinterOptions(queue, options) &&
            (ReadSavedPrinterSettings(printer_, storePath_, settings_) ||
             kest::spooler::ReadPrinterSettings(queue, settings_));
  if (!loaded_) return;

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  for (const kest::spooler::PrinterOption& option : options) {
    auto* list = Named(new QComboBox(this), option.name.c_str());
    list->setMinimumContentsLength(20);
    // Each entry shows the translated text but carries the raw value as its data, which is what
    // gets looked up and saved.
    for (const kest::spooler::OptionChoice& choice : option.choices)
      list->addItem(ChoiceText(option.name, choice.value, choice.text), QString::fromStdString(choice.value));
    const std::string* shown = OptionIn(settings_, option.name);
    int index = shown != nullptr ? list->findData(QString::fromStdString(*shown)) : -1;
    // A value that is unset or no longer offered falls back to the option's default. If that is
    // not offered either, index stays -1 and the list shows no choice.
    if (index < 0) index = list->findData(QString::fromStdString(option.defaultValue));
    list->setCurrentIndex(index);
    form->addRow(OptionLabel(option.name), list);
    choices_.emplace_back(option.name, list);
  }
  if (options.empty()) form->addRow(new QLabel(QStringLiteral("此打印机没有可设置的属性。"), this));
  layout->addLayout(form);
  AddOkCancelRow(*this, *layout, [this] { OnBnClickedOk(); });
}

void PrinterPropertiesDlg::OnBnClickedOk() {
  // Working on a copy keeps settings_ unchanged if saving fails. Settings that have no list in the
  // dialog are carried over as they were.
  PrinterSettings chosen = settings_;
  // A list without a choice is skipped, so whatever was set for that option stays.
  for (const auto& [name, list] : choices_)
    if (list->currentIndex() >= 0) SetOption(chosen, name, list->currentData().toString().toStdString());
  if (!SavePrinterSettings(printer_, chosen, storePath_)) {
    messages_.ShowMessage(this, QStringLiteral("打印机属性保存失败！"));
    // Returning without accept() keeps the dialog open with the choices intact, so the user can
    // try again.
    return;
  }
  accept();
}

}  // namespace kest::gui
