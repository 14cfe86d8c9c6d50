#pragma once
// "Tallimo设计器": the print binding window. The binding kernel fills it, shows this PC's print
// service and logs in by itself with the login it is given.

#include <memory>

#include "common/label_platform/request_records.h"
#include "gui/kernel/client_source.h"
#include "gui/kernel/kernel_dialogs.h"
#include "gui/pickers/service_info.h"
#include "gui/tray/kernel_host_dialog.h"

namespace orvane {
class UILabelBinder;
}

namespace kest::gui {

class CKestBinder : public KernelHostDialog {
 public:
  // login: how to log in (may be null: the user logs in himself). dialogs and messages outlive it;
  // client: the platform client, the process-wide one unless given.
  CKestBinder(orvane::ServiceInfo service, std::unique_ptr<AuthInfo> login, KernelDialogs& dialogs,
              MessageBoxes& messages, ClientSource client = {}, QWidget* parent = nullptr);

  // The binding kernel, locked, with the service when it has an id; then the login, asynchronous.
  void OnInitDialog();
  // Null before OnInitDialog and after the dialog ended.
  orvane::UILabelBinder* Binder() const;

 private:
  void StartLogin();

  orvane::ServiceInfo service_;
  std::unique_ptr<AuthInfo> login_;
  KernelDialogs& dialogs_;
  ClientSource client_;
};

}  // namespace kest::gui
