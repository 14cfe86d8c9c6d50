#pragma once
// "选择打印服务": the platform's print services as a tree under their departments, with the printers
// of the selected service beside it; OK gives the service's id and name and the chosen printer.

#include <string>

#include "gui/pickers/service_list_picker.h"

class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace kest::gui {

class CServiceGridDlg : public ServiceListPicker {
 public:
  // client: the platform client that fetches the list (may be null).
  explicit CServiceGridDlg(MessageBoxes& messages = StandardMessageBoxes(),
                           orvane::DataService* client = orvane::DataService::Instance(), QWidget* parent = nullptr);

  // After OK.
  const std::u16string& ServiceId() const { return serviceId_; }
  const std::u16string& ServiceName() const { return serviceName_; }
  const std::u16string& PrinterName() const { return printerName_; }

 private:
  // The departments with their services below them; the first one open.
  void FillView() override;
  // The printers of the newly selected service; none for a department.
  void OnTvnSelchangedTree(QTreeWidgetItem* item);
  void OnBnClickedOk() override;

  QTreeWidget* tree_;
  QTableWidget* printers_;
  std::u16string serviceId_;
  std::u16string serviceName_;
  std::u16string printerName_;
};

}  // namespace kest::gui
