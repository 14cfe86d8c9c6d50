/*
 * Asks for one existing folder in a modal dialog and returns its path, or an empty string when the
 * user cancels.
 */
#include <QFileDialog>

#include "gui/config/print_settings/print_setting_tools.h"

namespace kest::gui {

QString ChooseFolder(QWidget* owner) {
  QFileDialog chooser(owner, QStringLiteral("文件夹路径选择"));
  chooser.setObjectName(QStringLiteral("folderChooser"));
  chooser.setFileMode(QFileDialog::Directory);
  chooser.setOption(QFileDialog::ShowDirsOnly);
  chooser.setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
  chooser.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
  // The empty result lets a caller keep its old folder without a separate success flag.
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return {};
  return chooser.selectedFiles().front();
}

}  // namespace kest::gui
