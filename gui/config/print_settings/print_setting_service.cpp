/*
 * Keeps the list of platform services that can be print targets. Each one is a section of the
 * settings file whose name begins with the service prefix, and the list is rebuilt from these
 * sections after each change. The picker supplies the service and printer for a new section, which
 * becomes the print target only when it is selected and SaveSelection runs.
 */
#include "gui/config/print_settings/print_setting_service.h"

#include <QBoxLayout>
#include <QTableWidget>

#include <vector>

#include "common/ini/port_section_keys.h"
#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/print_settings_file.h"
#include "gui/config/print_settings/target_list.h"
#include "gui/config/section_writer.h"
#include "gui/config/service_dialog/page_parts.h"
#include "gui/dialog/report_list.h"
#include "gui/pickers/service_grid_dlg.h"

namespace kest::gui {
namespace {

// The state is the last column, so the three texts of a row fill columns 0 to 2.
constexpr int kStateColumn = 3;

}  // namespace

CPrintSettingService::CPrintSettingService(std::u16string current, const PrintSettingTools& tools, QWidget* parent)
    : PrintSettingPage(std::move(current), tools, parent) {
  list_ = MakeReportList(*this, "services", {{"#", 90}, {"打印服务", 130}, {"打印机", 130}, {"状态", 60}});
  QHBoxLayout* buttons = LayOutListPage(*this, *list_);
  AddButton(*this, *buttons, "添加服务", "addService", [this] { OnBnClickedAddService(); });
  AddButton(*this, *buttons, "删除服务", "deleteService", [this] { OnBnClickedDeleteService(); });
  AddButton(*this, *buttons, "刷新列表", "refresh", [this] { LoadServiceList(); });
  LoadServiceList();
}

void CPrintSettingService::LoadServiceList() {
  ClearReportList(*list_);
  const ConfigFile file = PrintSettingsFile();
  std::vector<std::u16string> sections;
  file.SectionNames(sections);
  for (const std::u16string& section : sections) {
    // "service_1" is listed, but "SERVER" is not: it has six characters and the prefix seven.
    if (!StartsWithIgnoringCase(section, kServiceTarget)) continue;
    std::u16string name, printer;
    file.ReadString(section, port_section::kName, name);
    file.ReadString(section, port_section::kPrinter, printer);
    AddTargetRow(*list_, kStateColumn, {ToQString(section), ToQString(name), ToQString(printer)}, section, current_,
                 TargetMatch::kIgnoringCase);
  }
  FitColumns(*list_);
}

int CPrintSettingService::SelectedService() {
  const int row = SelectedRow(*list_);
  if (row < 0) messages().ShowMessage(this, QStringLiteral("请选中一个服务！"));
  return row;
}

void CPrintSettingService::OnBnClickedAddService() {
  // The platform client is asked for at each click and not kept by the page.
  CServiceGridDlg picker(messages(), tools_.platformClient(), this);
  if (picker.exec() != QDialog::Accepted) return;
  const ConfigFile file = PrintSettingsFile();
  // The new name is made with the same prefix that LoadServiceList looks for.
  SectionWriter section(file, NewSectionName(file, kServiceTarget, tools_.now()));
  section.Text(u"Type", kServiceTarget).Text(u"ID", picker.ServiceId()).Text(u"Name", picker.ServiceName());
  section.Text(u"Printer", picker.PrinterName());
  // A failure is only shown; the list is reloaded in both cases so that it matches the file.
  ReportSave(section.ok());
  LoadServiceList();
}

void CPrintSettingService::OnBnClickedDeleteService() {
  const int row = SelectedService();
  if (row < 0) return;
  // Column 0, headed "#", holds the section name, which is the key for deleting here and for
  // saving below.
  const std::u16string section = CellText(*list_, row, 0);
  if (AskAndDeleteSection(section)) LoadServiceList();
}

bool CPrintSettingService::SaveSelection(std::u16string& result) {
  const int row = SelectedService();
  if (row < 0) return false;
  const std::u16string section = CellText(*list_, row, 0);
  // The type is fixed, as this page lists service sections only.
  if (!SaveTarget(section, kServiceTarget)) return false;
  result = section;
  return true;
}

}  // namespace kest::gui
