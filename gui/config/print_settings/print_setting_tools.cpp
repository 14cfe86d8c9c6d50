/*
 * Supplies the default folder chooser and printer-properties window of PrintSettingTools. The
 * chooser blocks until it is closed, while the properties window stays open after the call
 * returns.
 */
#include "gui/config/print_settings/print_setting_tools.h"

#include <QFileDialog>

#include "gui/config/service_dialog/printer_properties_dlg.h"
#include "platform/registry/registry_store.h"

namespace kest::gui {

QString ChooseFolder(QWidget* owner) {
  QFileDialog chooser(owner, QStringLiteral("文件夹路径选择"));
  chooser.setObjectName(QStringLiteral("folderChooser"));
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  chooser.setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
  chooser.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
  // Cancelling and accepting without a selection give the same empty string.
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
  return chooser.selectedFiles().front();
}

void ShowPrinterProperties(QWidget* owner, const std::u16string& printer, MessageBoxes& messages) {
  auto* properties = new PrinterPropertiesDlg(printer, kest::registry::SystemStorePath(), messages, owner);
  // The window was never shown, so it would get no close event to free it and is deleted by hand.
  // Deletion on close is set only once loading has succeeded.
  if (!properties->loaded()) {
    delete properties;
    messages.ShowMessage(owner, QStringLiteral("打印机属性更改失败！"));
    return;
  }
  properties->setAttribute(Qt::WA_DeleteOnClose);
  properties->show();
}

}  // namespace kest::gui
