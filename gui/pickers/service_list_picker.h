#pragma once
// The frame of the two print-service pickers: the platform's service list, loaded when the picker
// is first shown and again on "刷新", and the view each picker fills from it.

#include <QDialog>

#include "common/label_platform/data_service.h"
#include "common/label_platform/request_records.h"
#include "gui/dialog/message_boxes.h"
#include "gui/pickers/service_list.h"

class QBoxLayout;

namespace kest::gui {

class ServiceListPicker : public QDialog {
 protected:
  // client: the platform client that fetches the list (may be null).
  ServiceListPicker(MessageBoxes& messages, orvane::DataService* client, OlderShapeDepartment department,
                    QWidget* parent);

  void showEvent(QShowEvent* event) override;
  // The row under the views: "刷新" on the left, OK and Cancel on the right.
  void AddButtonRow(QBoxLayout& layout, bool refreshIsDefault);
  // The view from lists_; a failed load leaves it as it was.
  virtual void FillView() = 0;
  virtual void OnBnClickedOk() = 0;

  MessageBoxes& messages_;
  ServiceList lists_;

 private:
  // "刷新" and the first showing.
  void OnBnClickedRefresh();
  void OnServiceListLoaded(const HttpPostResult& reply);

  orvane::DataService* client_;
  OlderShapeDepartment department_;
  bool loaded_ = false;
};

}  // namespace kest::gui
