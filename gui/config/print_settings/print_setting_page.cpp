/*
 * Gives the pages their common steps for saving a target and deleting a section, together with the
 * message boxes that belong to them. A page only picks the section and acts on the returned bool.
 */
#include "gui/config/print_settings/print_setting_page.h"

#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/print_settings_file.h"

namespace kest::gui {

// tools is kept by reference, so it must outlive the page.
PrintSettingPage::PrintSettingPage(std::u16string current, const PrintSettingTools& tools, QWidget* parent)
    : QWidget(parent), current_(std::move(current)), tools_(tools) {}

bool PrintSettingPage::SaveTarget(const std::u16string& section, std::u16string_view type) {
  return ReportSave(ChoosePrintTarget(section, type));
}

bool PrintSettingPage::ReportSave(bool saved) {
  if (!saved) messages().ShowMessage(this, QStringLiteral("保存失败！"));
  return saved;
}

// A failed deletion also returns true, so a caller that reloads on true shows what the file still
// holds.
bool PrintSettingPage::AskAndDeleteSection(const std::u16string& section) {
  if (!messages().AskYesNo(this, QStringLiteral("是否删除 %1 端口？").arg(ToQString(section)), QStringLiteral("确认")))
    return false;
  if (!PrintSettingsFile().DeleteSection(section)) messages().ShowMessage(this, QStringLiteral("删除失败！"));
  return true;
}

}  // namespace kest::gui
