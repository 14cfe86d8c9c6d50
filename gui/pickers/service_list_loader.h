#pragma once
// Fetches the platform's print services ("GetServiceList") on a worker thread behind the waiting
// dialog "正在加载打印服务列表...". The worker hands a successful reply to the picker and waits until the
// picker has taken it; failures are shown in a message box and hand nothing over.

#include <functional>

#include "common/label_platform/data_service.h"
#include "common/label_platform/request_records.h"
#include "gui/dialog/message_boxes.h"

class QWidget;

namespace kest::gui {

// Runs on picker's thread with the reply (code 0).
using ServiceListLoaded = std::function<void(const HttpPostResult& reply)>;

// Returns when the worker has finished. client may be null (no platform client).
void LoadServiceListModal(QWidget& picker, orvane::DataService* client, MessageBoxes& messages,
                          ServiceListLoaded loaded);

}  // namespace kest::gui
