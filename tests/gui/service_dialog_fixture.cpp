/*
 * Builds the setting dialog over the fixture's own file, store and USB device tree, and reads its
 * lists and tabs back for the tests. Open reads the members through DialogSetup at the moment it
 * is called, so a test changes printers or store before it opens the dialog.
 */
#include "tests/gui/service_dialog_fixture.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "tests/support/usb_device_tree.h"

namespace gui_test {

ServiceDialogTest::ServiceDialogTest() { kest::test::AddUsbPrinter(devices, "lp0", "1-1", "Kest", "L200"); }

kest::gui::ServiceDialogSetup ServiceDialogTest::DialogSetup() {
  kest::gui::ServiceDialogSetup setup;
  setup.messages = &messages;
  setup.printers = printers;
  setup.storePath = store;
  setup.usbRoots = {devices.File("dev"), devices.File("sys")};
  return setup;
}

std::unique_ptr<kest::gui::CSettingDlg> ServiceDialogTest::Open() {
  auto dialog = std::make_unique<kest::gui::CSettingDlg>(DialogSetup());
  ShowAndWait(*dialog);
  return dialog;
}

std::vector<std::string> Rows(const QTableWidget& list) {
  std::vector<std::string> rows;
  for (int row = 0; row < list.rowCount(); ++row) {
    std::string text;
    for (int column = 0; column < list.columnCount(); ++column) {
      const QTableWidgetItem* cell = list.item(row, column);
      text += (column > 0 ? "|" : "") + (cell != nullptr ? cell->text().toStdString() : std::string("<none>"));
    }
    rows.push_back(text);
  }
  return rows;
}

void ClickTab(QDialog& dialog, int index) {
  QTabBar* bar = Child<QTabWidget>(dialog, "tab").tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

int CurrentTab(QDialog& dialog) { return Child<QTabWidget>(dialog, "tab").currentIndex(); }

}  // namespace gui_test
