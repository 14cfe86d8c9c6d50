/*
 * Calls the label platform for the preview and leaves each answer in the record that carried the
 * request. The fetch functions work on whatever thread calls them; the thread bodies pass them to
 * RunRecordTask, which hands them a client and the record. The payload must be set beforehand,
 * since a null one ends the call with -1 before the platform is asked.
 */
#include "gui/preview/preview_workers.h"

#include <mutex>
#include <string>

#include "common/label_platform/data_service.h"

namespace kest::gui {

int FetchLabelFile(orvane::DataService& client, LabelFileRecord& record, bool byCode) {
  const orvane::LabelInfo* label = record.Payload();
  if (label == nullptr) return -1;
  HttpPostResult& result = record.Result();
  return byCode ? client.GetLabelFileByCode(label->code, result.body, result.text)
                : client.GetLabelFile(label->id, result.body, result.text);
}

int FetchFlowNumbers(orvane::DataService& client, FlowNumbersRecord& record) {
  orvane::FlowPrintInfo* info = record.Payload();
  if (info == nullptr) return -1;
  HttpPostResult& result = record.Result();
  // Empty text means no reason has been kept yet, so whatever the record held before has to go
  // first.
  result.text.clear();
  const int count = static_cast<int>(info->printRecords.size());
  int code = 0;
  for (size_t i = 0; i < info->flowDataSources.size(); ++i) {
    ByteVector reply;
    code = client.GetFlowNo(info->flowDataSources[i].flowId, count, reply);
    std::u16string reason;
    if (code != 0) {
      // The message is copied under the client's lock, so reason does not depend on the client
      // afterwards. The fixed text stands in for an empty message, which would otherwise look like
      // no failure.
      std::lock_guard<std::mutex> guard(client.Lock());
      reason = client.Message().empty() ? u"网络异常" : client.Message();
    } else if (info->ApplyFlowNumbers(i, reply.data(), reply.size(), reason)) {
      continue;
    }
    // A failing source does not stop the loop: if sources 0 and 2 fail, both are asked and source
    // 0's reason stays.
    if (result.text.empty()) result.text = reason;
  }
  return code;
}

unsigned LoadLabelFileThread(void* task) {
  return RunRecordTask<LabelFileRecord>(
      task, [](orvane::DataService& client, LabelFileRecord& record) { return FetchLabelFile(client, record, false); });
}

unsigned LoadLabelFileByCodeThread(void* task) {
  return RunRecordTask<LabelFileRecord>(
      task, [](orvane::DataService& client, LabelFileRecord& record) { return FetchLabelFile(client, record, true); });
}

unsigned LoadFlowNumbersThread(void* task) {
  return RunRecordTask<FlowNumbersRecord>(
      task, [](orvane::DataService& client, FlowNumbersRecord& record) { return FetchFlowNumbers(client, record); });
}

}  // namespace kest::gui
