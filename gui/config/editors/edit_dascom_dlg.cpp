/*
 * Binds the common DASCOM editor to its two files: one class passes the shared file with the
 * shared flag set, the other a print-settings file with owner-only mode and the flag clear.
 */
#include "gui/config/editors/edit_dascom_dlg.h"

#include "gui/config/app_ini.h"
#include "platform/fs/file_modes.h"

namespace kest::gui {

TEditDascomDlg::TEditDascomDlg(std::u16string section, MessageBoxes& messages, QWidget* parent)
    : DascomPortEditor(std::move(section), {SharedConfigFile(), true}, messages, parent) {}

CEditDascomDlg::CEditDascomDlg(std::u16string section, std::string printSettingsPath, MessageBoxes& messages,
                               QWidget* parent)
    : DascomPortEditor(std::move(section), {ConfigFile(std::move(printSettingsPath), kest::fs::kOwnerOnlyFile), false},
                       messages, parent) {}

}  // namespace kest::gui
