/*
 * Each worker body passes its task to RunRecordTask with a lambda that takes the request from the
 * record's payload, calls the platform client and has the reply body written into the same record.
 */
#include "gui/binding/binding_workers.h"

#include "common/label_platform/data_service.h"

namespace kest::gui {

unsigned LoadBoundLabelsThread(void* task) {
  return RunRecordTask<BoundLabelsRecord>(task, [](orvane::DataService& client, BoundLabelsRecord& record) {
    const orvane::BindInfo* info = record.Payload();
    // A record without a payload gives -1 and sends no request.
    return info != nullptr ? client.GetBindLabels(info->serviceId, record.Result().body) : -1;
  });
}

unsigned BindLabelsThread(void* task) {
  return RunRecordTask<BindRecord>(task, [](orvane::DataService& client, BindRecord& record) {
    const orvane::BatchBindInfo* info = record.Payload();
    return info != nullptr ? client.BindLabel(info->serviceId, info->printer, info->labelIds, record.Result().body)
                           : -1;
  });
}

}  // namespace kest::gui
