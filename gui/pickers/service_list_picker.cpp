/*
 * Both ways into a load, the first show event and the refresh button, go through
 * LoadServiceListModal, which calls back with a successful reply. OnServiceListLoaded then parses
 * the body, rebuilds lists_ for the department and has the derived picker redraw through FillView.
 */
#include "gui/pickers/service_list_picker.h"

#include <QBoxLayout>
#include <QPushButton>

#include "gui/dialog/dialog_buttons.h"
#include "gui/pickers/service_list_loader.h"

namespace kest::gui {

ServiceListPicker::ServiceListPicker(MessageBoxes& messages, orvane::DataService* client,
                                     OlderShapeDepartment department, QWidget* parent)
    : QDialog(parent), messages_(messages), client_(client), department_(department) {
  setWindowTitle(QStringLiteral("选择打印服务"));
}

void ServiceListPicker::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (loaded_) return;
  // Set before the load, not after it, so that a second show event cannot start another one. A
  // failed first load is therefore not repeated on a later showing; the user has to refresh.
  loaded_ = true;
  OnBnClickedRefresh();
}

void ServiceListPicker::AddButtonRow(QBoxLayout& layout, bool refreshIsDefault) {
  auto* refresh = new QPushButton(QStringLiteral("刷新"), this);
  refresh->setObjectName(QStringLiteral("refresh"));
  connect(refresh, &QPushButton::clicked, this, [this] { OnBnClickedRefresh(); });
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(refresh);
  layout.addLayout(buttons);
  AddOkCancelRow(*this, *buttons, [this] { OnBnClickedOk(); });
  if (!refreshIsDefault) return;
  // The OK button is looked up by object name among this dialog's children, so AddOkCancelRow must
  // have run first.
  findChild<QPushButton*>(QStringLiteral("ok"))->setDefault(false);
  refresh->setDefault(true);
}

void ServiceListPicker::OnBnClickedRefresh() {
  LoadServiceListModal(*this, client_, messages_, [this](const HttpPostResult& reply) { OnServiceListLoaded(reply); });
}

void ServiceListPicker::OnServiceListLoaded(const HttpPostResult& reply) {
  Json::Value data;
  bool hasData = false;
  std::u16string message;
  if (!ReadServiceListReply(reply.body, data, hasData, message)) {
    messages_.ShowMessage(this, QString::fromStdU16String(message));
    return;
  }
  // A valid reply without data keeps the previous lists_ and view.
  if (!hasData) return;
  lists_ = BuildServiceList(data, department_);
  FillView();
}

}  // namespace kest::gui
