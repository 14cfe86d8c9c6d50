#pragma once
// "选择打印服务": the platform's print services as a list grouped by department; OK gives the chosen
// service's id, name and printers text.

#include <QDialog>

#include <string>

#include "common/platform_client/data_service.h"
#include "gui/dialog/message_boxes.h"
#include "gui/pickers/service_list.h"

class QTreeWidget;

namespace kest::gui {

class CServiceListDlg : public QDialog {
 public:
  // client: the platform client that fetches the list (may be null).
  explicit CServiceListDlg(MessageBoxes& messages = StandardMessageBoxes(),
                           orvane::DataService* client = orvane::DataService::Instance(), QWidget* parent = nullptr);

  // After OK.
  const std::u16string& ServiceId() const { return serviceId_; }
  const std::u16string& ServiceName() const { return serviceName_; }
  const std::string& Printers() const { return printers_; }  // UTF-8 JSON

 protected:
  // The first showing loads the list.
  void showEvent(QShowEvent* event) override;

 private:
  // "刷新" and the first showing.
  void OnBnClickedRefresh();
  void OnServiceListLoaded(const HttpPostResult& reply);
  void FillList();
  void OnBnClickedOk();

  MessageBoxes& messages_;
  orvane::DataService* client_;
  ServiceList lists_;
  QTreeWidget* list_;
  bool loaded_ = false;
  std::u16string serviceId_;
  std::u16string serviceName_;
  std::string printers_;
};

}  // namespace kest::gui
