/*
 * Lists the ports that can be print targets and lets the user add, delete, configure or choose
 * one. The list is built from fixed LPT and COM rows followed by the matching sections of the
 * settings file. The buttons read the selected row's cells back as the section name and type, so
 * the table is the only record of what is listed. Editors and wizards write to the file
 * themselves, and the page then rebuilds the list from it. The print target changes only in
 * SaveSelection.
 */
#include "gui/config/print_settings/print_setting_port.h"

#include <QBoxLayout>
#include <QTableWidget>

#include <vector>

#include "common/ini/port_section_keys.h"
#include "gui/config/editors/edit_dascom_dlg.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/baobi_target_editor.h"
#include "gui/config/print_settings/com_target_editor.h"
#include "gui/config/print_settings/lpt_target_editor.h"
#include "gui/config/print_settings/new_port_wizard.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/config/print_settings/target_list.h"
#include "gui/config/print_settings/tcp_target_editor.h"
#include "gui/config/print_settings/usb_target_editor.h"
#include "gui/config/print_settings/usb_target_wizard.h"
#include "gui/config/service_dialog/page_parts.h"
#include "gui/dialog/report_list.h"

namespace kest::gui {
namespace {

// These must agree with the column order given to MakeReportList and with the order of the texts
// in addRow.
constexpr int kNameColumn = 0, kTypeColumn = 1, kStateColumn = 2;
// Sections that are listed and may be deleted.
constexpr std::u16string_view kListedPrefixes[] = {kUsbTarget, kNetworkTarget, kDascomTarget, kBaoBiTarget};

// The values are positions in the list of names given to CNewPortWizard in OnBnClickedAddPort, so
// both must change together.
enum NewPort { kNewUsbPort = 0, kNewDascomPort = 1, kNewBaoBiPort = 2 };

// The type the print road opens for a port row: its shown type in the print road's spelling, or,
// for a section without a known type, the type its name begins with.
std::u16string_view TargetTypeOf(const std::u16string& name, const std::u16string& shownType) {
  // A type "usb" gives "USB" here. A section "network_1" with an empty type gets no match, and the
  // loop below then gives "NETWORK" from its name.
  const std::u16string_view known = KnownTargetType(shownType);
  if (!known.empty()) return known;
  for (std::u16string_view prefix : kListedPrefixes)
    if (StartsWithIgnoringCase(name, prefix)) return prefix;
  // Reached when neither the type nor the name is known; SaveSelection then saves an empty type.
  return {};
}

}  // namespace

CPrintSettingPort::CPrintSettingPort(std::u16string current, const PrintSettingTools& tools, QWidget* parent)
    : PrintSettingPage(std::move(current), tools, parent) {
  list_ = MakeReportList(*this, "ports", {{"端口", 180}, {"类型", 80}, {"状态", 60}, {"备注", 90}});
  QHBoxLayout* buttons = LayOutListPage(*this, *list_);
  AddButton(*this, *buttons, "添加端口", "addPort", [this] { OnBnClickedAddPort(); });
  AddButton(*this, *buttons, "删除端口", "deletePort", [this] { OnBnClickedDeletePort(); });
  AddButton(*this, *buttons, "配置端口", "configPort", [this] { OnBnClickedConfigPort(); });
  LoadPortList();
}

void CPrintSettingPort::LoadPortList() {
  // Clearing also drops the user's selection. After a reload the selected row is the one that
  // matches current_, if there is one.
  ClearReportList(*list_);
  const ConfigFile file = PrintSettingsFile();
  // The note is read for the preset ports too, since an editor may have given them a section of
  // their own.
  const auto addRow = [&](const std::u16string& name, const std::u16string& type, TargetMatch match) {
    std::u16string note;
    file.ReadString(name, u"Note", note);
    AddTargetRow(*list_, kStateColumn, {ToQString(name), ToQString(type), ToQString(note)}, name, current_, match);
  };
  // The preset names are spelled here and not read from the file, so they are compared exactly: a
  // current target "com1" does not mark the row COM1.
  for (const char16_t* name : {u"LPT1", u"LPT2", u"LPT3"}) addRow(name, kLptTarget, TargetMatch::kExact);
  for (const char16_t* name : {u"COM1", u"COM2", u"COM3", u"COM4"}) addRow(name, kComTarget, TargetMatch::kExact);

  std::vector<std::u16string> sections;
  file.SectionNames(sections);
  for (const std::u16string& section : sections) {
    // Sections such as "DEFAULT", "FILE" or "COM1" begin with none of the prefixes and are passed
    // over. This also keeps a configured preset port from appearing a second time.
    bool listed = false;
    for (std::u16string_view prefix : kListedPrefixes) listed = listed || StartsWithIgnoringCase(section, prefix);
    if (!listed) continue;
    std::u16string type;
    file.ReadString(section, port_section::kType, type);
    addRow(section, type, TargetMatch::kIgnoringCase);
  }
  FitColumns(*list_);
}

int CPrintSettingPort::SelectedPort() {
  const int row = SelectedRow(*list_);
  if (row < 0) messages().ShowMessage(this, QStringLiteral("请选中一个端口！"));
  return row;
}

void CPrintSettingPort::OnBnClickedAddPort() {
  CNewPortWizard wizard({QStringLiteral("USB 端口"), QStringLiteral("得实RFID打印端口"), QStringLiteral("宝比RFID打印端口")},
                        messages(), this);
  // A cancelled choice leaves the list and its selection as they are.
  if (wizard.exec() != QDialog::Accepted) return;
  bool added = false;
  switch (wizard.ChosenIndex()) {
    case kNewUsbPort: {
      CUSBWizard usb(messages(), this, tools_.usbRoots);
      // The time source has to be set before exec, because the wizard uses it to name the new
      // section when OK is pressed.
      usb.SetTimeSource(tools_.now);
      added = usb.exec() == QDialog::Accepted;
      break;
    }
    case kNewDascomPort:
      // An empty section name asks for a new target.
      added = EditDascomTarget(u"");
      break;
    case kNewBaoBiPort: {
      CEditBaoBiDlg baobi(u"", messages(), *tools_.printers, this);
      baobi.SetTimeSource(tools_.now);
      added = baobi.exec() == QDialog::Accepted;
      break;
    }
  }
  if (added) LoadPortList();
}

void CPrintSettingPort::OnBnClickedDeletePort() {
  const int row = SelectedPort();
  if (row < 0) return;
  const std::u16string name = CellText(*list_, row, kNameColumn);
  // The preset LPT and COM rows carry none of the listed prefixes and are refused here. They do
  // not come from the file, so deleting a section could not take them off the list.
  bool deletable = false;
  for (std::u16string_view prefix : kListedPrefixes) deletable = deletable || name.starts_with(prefix);
  if (!deletable) {
    messages().ShowMessage(this, QStringLiteral("不能删除预置端口！"));
    return;
  }
  if (AskAndDeleteSection(name)) LoadPortList();
}

void CPrintSettingPort::OnBnClickedConfigPort() {
  const int row = SelectedPort();
  if (row < 0) return;
  const std::u16string name = CellText(*list_, row, kNameColumn);
  // The view stays valid although the cell text is a temporary, because KnownTargetType returns
  // one of the constants and not a part of its argument.
  const std::u16string_view type = KnownTargetType(CellText(*list_, row, kTypeColumn));
  // An unknown type matches no branch, so no editor opens and the list is not reloaded.
  bool changed = false;
  if (type == kLptTarget) {
    changed = CEditLPTDlg(name, messages(), this).exec() == QDialog::Accepted;
  } else if (type == kComTarget) {
    changed = CEditCOMDlg(name, messages(), this).exec() == QDialog::Accepted;
  } else if (type == kNetworkTarget) {
    changed = CEditTCPDlg(name, messages(), this).exec() == QDialog::Accepted;
  } else if (type == kUsbTarget) {
    changed = CEditUSBDlg(name, messages(), this).exec() == QDialog::Accepted;
  } else if (type == kDascomTarget) {
    changed = EditDascomTarget(name);
  } else if (type == kBaoBiTarget) {
    changed = CEditBaoBiDlg(name, messages(), *tools_.printers, this).exec() == QDialog::Accepted;
  }
  if (changed) LoadPortList();
}

bool CPrintSettingPort::EditDascomTarget(const std::u16string& section) {
  // An empty std::function throws when called, so it is tested first; without one the standard
  // editor opens on the same settings file.
  if (tools_.editDascomTarget) return tools_.editDascomTarget(this, section);
  CEditDascomDlg editor(section, KernelIniPath(), messages(), this);
  editor.SetTimeSource(tools_.now);
  return editor.exec() == QDialog::Accepted;
}

bool CPrintSettingPort::SaveSelection(std::u16string& result) {
  const int row = SelectedPort();
  if (row < 0) return false;
  const std::u16string name = CellText(*list_, row, kNameColumn);
  // result is set only after the file is written, so a failed save leaves the caller's value
  // alone.
  if (!SaveTarget(name, TargetTypeOf(name, CellText(*list_, row, kTypeColumn)))) return false;
  result = name;
  return true;
}

}  // namespace kest::gui
