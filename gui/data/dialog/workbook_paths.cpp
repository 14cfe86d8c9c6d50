/*
 * Asks the user for workbook paths through Qt's modal file dialogs and reports a cancelled dialog
 * as an empty string. One shared instance without state of its own serves all callers.
 */
#include "gui/data/dialog/workbook_paths.h"

#include <QFileDialog>

namespace kest::gui {
namespace {

class FileDialogPaths final : public WorkbookPaths {
 public:
  QString OpenWorkbook(QWidget* owner) override {
    QFileDialog dialog(owner, QString(), QString(), QStringLiteral("图片(*.xls)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    // value(0) also gives an empty string if the selection is empty, so callers test one case
    // only.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  }
  QString SaveTemplate(QWidget* owner) override {
    QFileDialog dialog(owner, QString(), QStringLiteral("template.xls"), QStringLiteral("Excel (*.xls)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the typed name has no suffix: "data" becomes "data.xls".
    dialog.setDefaultSuffix(QStringLiteral("xls"));
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  }
};

}  // namespace

WorkbookPaths& StandardWorkbookPaths() {
  static FileDialogPaths paths;
  return paths;
}

}  // namespace kest::gui
