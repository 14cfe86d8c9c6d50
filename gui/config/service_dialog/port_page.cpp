/*
 * Lists the port sections and opens the dialog that fits the selected one. The first column holds
 * the section name, and SelectedSection reads it back as the key for deleting, mapping and
 * configuring. Adding, mapping and configuring end in RunEditor, which reloads after OK; deleting
 * reloads by itself. The section's kind, from PortKindOf, decides whether it is listed, whether it
 * may be deleted and which editor opens.
 */
#include "gui/config/service_dialog/port_page.h"

#include <QHBoxLayout>
#include <QTableWidget>

#include <memory>
#include <vector>

#include "common/ini/port_section_keys.h"
#include "gui/config/app_ini.h"
#include "gui/config/editors/edit_baobi_dlg.h"
#include "gui/config/editors/edit_com_dlg.h"
#include "gui/config/editors/edit_dascom_dlg.h"
#include "gui/config/editors/edit_lpt_dlg.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/editors/mapping_dlg.h"
#include "gui/config/editors/sel_port_dlg.h"
#include "gui/config/editors/usb_wizard.h"
#include "gui/config/service_dialog/page_parts.h"
#include "gui/config/service_dialog/port_kind.h"
#include "gui/dialog/report_list.h"

namespace kest::gui {

// The page keeps a reference to setup, not a copy, so setup must outlive the page. The list is
// filled last, once ports_ exists.
CPortPage::CPortPage(const ServiceDialogSetup& setup, QWidget* parent) : QWidget(parent), setup_(setup) {
  setObjectName(QStringLiteral("portPage"));
  ports_ = MakeReportList(*this, "ports", {{"打印端口", 80}, {"打印机", 120}, {"连接上限", 80}, {"状态", 80}});
  QHBoxLayout* buttons = LayOutListPage(*this, *ports_);
  AddButton(*this, *buttons, "添加端口", "addPort", [this] { OnBnClickedAddPort(); });
  AddButton(*this, *buttons, "删除端口", "deletePort", [this] { OnBnClickedDeletePort(); });
  AddButton(*this, *buttons, "映射端口", "mapPort", [this] { OnBnClickedMapPort(); });
  AddButton(*this, *buttons, "配置端口", "configPort", [this] { OnBnClickedConfigPort(); });
  OnInitDialog();
}

void CPortPage::OnInitDialog() { LoadPortList(); }

void CPortPage::LoadPortList() {
  ClearReportList(*ports_);
  // Without the configuration file the list stays empty, but the columns are still fitted to their
  // headings.
  if (AppIniExists()) AddPortRows();
  FitColumns(*ports_);
}

void CPortPage::AddPortRows() {
  std::vector<std::u16string> sections;
  AppIniSectionNames(sections);
  for (const std::u16string& section : sections) {
    // Sections that are not ports share the file, so they are left out here.
    if (PortKindOf(section) == PortKind::kNone) continue;
    std::u16string name, backlog;
    AppIniReadString(section, port_section::kName, name);
    AppIniReadString(section, u"Backlog", backlog);
    AddReportRow(*ports_, {ToQString(section), ToQString(name), ToQString(backlog),
                           StateText(AppIniReadInt(section, port_section::kEnable))});
  }
}

std::u16string CPortPage::SelectedSection() const { return ToU16(SelectedFirstColumn(*ports_)); }

void CPortPage::RunEditor(QDialog& editor) {
  // The editor is modal, so the list cannot change underneath it; a cancelled editor leaves the
  // rows and the selection as they are.
  if (editor.exec() == QDialog::Accepted) LoadPortList();
}

void CPortPage::OnBnClickedAddPort() {
  MessageBoxes& messages = *setup_.messages;
  TSelPortDlg chooser(messages, this);
  // Cancelling the chooser ends the whole action before an editor is created.
  if (chooser.exec() != QDialog::Accepted) return;
  std::unique_ptr<QDialog> editor;
  switch (chooser.ChosenIndex()) {
    case TSelPortDlg::kUsbPort:
      editor = std::make_unique<TUSBWizard>(u"", messages, this, setup_.usbRoots);
      break;
    case TSelPortDlg::kDascomPort:
      editor = std::make_unique<TEditDascomDlg>(u"", messages, this);
      break;
    case TSelPortDlg::kBaoBiPort:
      editor = std::make_unique<TEditBaoBiDlg>(u"", messages, *setup_.printers, this);
      break;
    // Any other index leaves before RunEditor, which would otherwise dereference an empty pointer.
    default:
      return;
  }
  // The editor belongs to this function and is destroyed on return, after RunEditor has reloaded
  // the list if needed.
  RunEditor(*editor);
}

void CPortPage::OnBnClickedDeletePort() {
  const std::u16string section = SelectedSection();
  // With no row selected the click does nothing and shows no message.
  if (section.empty()) return;
  MessageBoxes& messages = *setup_.messages;
  // The kind is checked before the question, so a section such as `LPT1` or `COM1` is refused
  // without asking.
  if (!IsDeletable(PortKindOf(section))) {
    messages.ShowMessage(window(), QStringLiteral("不能删除预置端口！"));
    return;
  }
  if (!messages.AskYesNo(window(), QStringLiteral("是否删除 %1 端口？").arg(ToQString(section)), window()->windowTitle()))
    return;
  // A failed deletion leaves the list as it was; the reload below runs only after a success.
  if (!AppIniDeleteSection(section)) {
    messages.ShowMessage(window(), QStringLiteral("删除失败！"));
    return;
  }
  LoadPortList();
}

void CPortPage::OnBnClickedMapPort() {
  const std::u16string section = SelectedSection();
  if (section.empty()) return;
  // Mapping works the same for every kind of port, so no kind is checked here.
  TMappingDlg editor(section, *setup_.messages, this);
  RunEditor(editor);
}

void CPortPage::OnBnClickedConfigPort() {
  const std::u16string section = SelectedSection();
  if (section.empty()) return;
  MessageBoxes& messages = *setup_.messages;
  std::unique_ptr<QDialog> editor;
  // The switch names every PortKind and has no default, so a new kind needs its own case here, or
  // editor would stay empty at RunEditor.
  switch (PortKindOf(section)) {
    case PortKind::kLpt:
      editor = std::make_unique<TEditLPTDlg>(section, messages, this);
      break;
    case PortKind::kCom:
      editor = std::make_unique<TEditCOMDlg>(section, messages, this);
      break;
    case PortKind::kUsb:
      editor = std::make_unique<TUSBWizard>(section, messages, this, setup_.usbRoots);
      break;
    case PortKind::kDascom:
      editor = std::make_unique<TEditDascomDlg>(section, messages, this);
      break;
    case PortKind::kBaoBi:
      editor = std::make_unique<TEditBaoBiDlg>(section, messages, *setup_.printers, this);
      break;
    // AddPortRows lists no section of this kind; the return keeps the empty editor from being run.
    case PortKind::kNone:
      return;
  }
  RunEditor(*editor);
}

}  // namespace kest::gui
