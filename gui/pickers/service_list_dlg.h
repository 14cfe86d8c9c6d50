#pragma once
// "选择打印服务": the platform's print services as a list grouped by department; OK gives the chosen
// service's id, name and printers text.

#include <string>

#include "gui/pickers/service_list_picker.h"

class QTreeWidget;

namespace kest::gui {

class CServiceListDlg : public ServiceListPicker {
 public:
  // client: the platform client that fetches the list (may be null).
  explicit CServiceListDlg(MessageBoxes& messages = StandardMessageBoxes(),
                           orvane::DataService* client = orvane::DataService::Instance(), QWidget* parent = nullptr);

  // After OK.
  const std::u16string& ServiceId() const { return serviceId_; }
  const std::u16string& ServiceName() const { return serviceName_; }
  const std::string& Printers() const { return printers_; }  // UTF-8 JSON

 private:
  // The services under group headings, one per department.
  void FillView() override;
  void OnBnClickedOk() override;

  QTreeWidget* list_;
  std::u16string serviceId_;
  std::u16string serviceName_;
  std::string printers_;
};

}  // namespace kest::gui
