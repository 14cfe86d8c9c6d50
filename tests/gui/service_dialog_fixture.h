#pragma once
// What the service configuration tests share: the dialog on a shared file, a registry store and a
// USB device tree of the test's own, its list rows read back, and printers of a fixed list.

#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

#include "gui/config/printer_catalog.h"
#include "gui/config/service_dialog/setting_dlg.h"
#include "tests/gui/dialog_fixture.h"
#include "tests/support/temp_dir.h"

namespace gui_test {

// Printers of a fixed list, each without papers.
class ListedPrinters final : public kest::gui::PrinterCatalog {
 public:
  explicit ListedPrinters(DeviceEntryList printers = {}) : printers_(std::move(printers)) {}
  bool Printers(DeviceEntryList& printers) override {
    printers = printers_;
    return !printers.empty();
  }
  bool Papers(const std::u16string&, const std::u16string&, std::vector<std::u16string>&) override { return false; }

 private:
  DeviceEntryList printers_;
};

class ServiceDialogTest : public SharedFileTest {
 protected:
  ServiceDialogTest();
  kest::gui::ServiceDialogSetup DialogSetup();
  // The dialog, shown.
  std::unique_ptr<kest::gui::CSettingDlg> Open();

  std::string store = dir.File("KestPrintService.reg");
  kest::test::TempDir devices;
  ListedPrinters noPrinters;
  kest::gui::PrinterCatalog* printers = &noPrinters;
};

// Each row of the list, its cells joined by "|".
std::vector<std::string> Rows(const QTableWidget& list);
// Brings the page to the front through a click on its tab.
void ClickTab(QDialog& dialog, int index);
int CurrentTab(QDialog& dialog);

}  // namespace gui_test
