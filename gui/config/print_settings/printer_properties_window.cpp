/*
 * Shows the options of a printer's queue as a table of names and values in a window that is not
 * modal. The options are read once, when the window is built.
 */
#include <QDialog>
#include <QTableWidget>
#include <QVBoxLayout>

#include "gui/config/editors/editor_support.h"
#include "gui/config/print_settings/print_setting_tools.h"
#include "gui/dialog/report_list.h"
#include "platform/codepage/codepage.h"
#include "platform/spooler/printer_settings.h"

namespace kest::gui {

// The print server keeps a queue's properties as its options: they are shown as the server has them.
void ShowPrinterProperties(QWidget* owner, const std::u16string& printer) {
  // The function returns while the window is still open, so the dialog lives on the heap and frees
  // itself when closed.
  auto* window = new QDialog(owner);
  window->setObjectName(QStringLiteral("printerProperties"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(QStringLiteral("%1 属性").arg(ToQString(printer)));
  QTableWidget* options = MakeReportList(*window, "options", {{"选项", 200}, {"值", 200}});
  options->setMinimumSize(460, 300);
  kest::spooler::PrinterSettings settings;
  kest::spooler::ReadPrinterSettings(kest::codepage::Utf16ToUtf8(printer), settings);
  for (const auto& [name, value] : settings.options) {
    // The row count before the insertion is the index of the new row: 0 for the first option, 1
    // for the second.
    const int row = options->rowCount();
    options->insertRow(row);
    options->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(name)));
    options->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(value)));
  }
  auto* layout = new QVBoxLayout(window);
  layout->addWidget(options);
  window->show();
}

}  // namespace kest::gui
