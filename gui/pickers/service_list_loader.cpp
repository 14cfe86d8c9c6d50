/*
 * Fetches the service list in a worker function run under a modal waiting dialog, and sends the
 * reply or an error message to the picker through a channel.
 */
#include "gui/pickers/service_list_loader.h"

#include <QString>

#include <mutex>
#include <stdexcept>
#include <string>

#include "platform/window/send_channel.h"
#include "ui/windows/loading_dialog.h"

namespace kest::gui {
namespace {

struct LoadTask {
  QWidget* picker;
  orvane::DataService* client;
  MessageBoxes* messages;
  ServiceListLoaded loaded;
  kest::window::SendChannel channel;
};

void ShowOnPicker(LoadTask& task, const std::u16string& text) {
  task.channel.Send([&] { task.messages->ShowMessage(task.picker, QString::fromStdU16String(text)); });
}

unsigned LoadServiceListThread(void* data) {
  auto& task = *static_cast<LoadTask*>(data);
  try {
    // This lands in the catch below, so a null client ends in the network error message.
    if (task.client == nullptr) throw std::runtime_error("no platform client");
    HttpPostResult reply;
    reply.code = task.client->GetServiceList(reply.body);
    if (reply.code == 0) {
      task.channel.Send([&] { task.loaded(reply); });
      return 0;
    }
    std::u16string message;
    {
      // The message is copied under the lock, which is let go before the box is shown, so an open
      // box does not hold up other users of the client.
      std::lock_guard<std::mutex> guard(task.client->Lock());
      message = task.client->Message();
    }
    ShowOnPicker(task, message);
  } catch (...) {
    try {
      ShowOnPicker(task, u"加载打印服务列表失败：网络异常！");
    } catch (...) {
    }
  }
  return 0;
}

}  // namespace

void LoadServiceListModal(QWidget& picker, orvane::DataService* client, MessageBoxes& messages,
                          ServiceListLoaded loaded) {
  // The task lives on this stack frame, so the worker must be done with it before this function
  // returns.
  LoadTask task{&picker, client, &messages, std::move(loaded), kest::window::SendChannel(&picker)};
  CLoadingDlg waiting(LoadServiceListThread, &task, QStringLiteral("正在加载打印服务列表..."), &picker);
  waiting.DoModal();
}

}  // namespace kest::gui
