#include "gui/preview/preview_workers.h"

#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "common/label_platform/data_service.h"

namespace kest::gui {
namespace {

template <typename Task, typename Work>
bool StartWorker(std::unique_ptr<Task> task, Work work) {
  try {
    std::thread([owned = std::move(task), work]() mutable {
      try {
        work(*owned);
        owned->answer.Post(std::move(owned->record));
      } catch (...) {
        owned->record.reset();
        if (owned->networkFailure) owned->networkFailure();
      }
    }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace

void LoadLabelFile(LabelFileTask& task, bool byCode) {
  if (!task.record || task.record->Payload() == nullptr) return;
  HttpPostResult& result = task.record->Result();
  orvane::DataService* client = ClientOf(task.client);
  if (client == nullptr) {
    result.code = -1;
    return;
  }
  const orvane::LabelInfo& label = *task.record->Payload();
  result.code = byCode ? client->GetLabelFileByCode(label.code, result.body, result.text)
                       : client->GetLabelFile(label.id, result.body, result.text);
}

void LoadFlowNumbers(FlowNumbersTask& task) {
  if (!task.record || task.record->Payload() == nullptr) return;
  HttpPostResult& result = task.record->Result();
  orvane::FlowPrintInfo& info = *task.record->Payload();
  orvane::DataService* client = ClientOf(task.client);
  const int count = static_cast<int>(info.printRecords.size());
  result.text.clear();
  for (size_t i = 0; i < info.flowDataSources.size(); ++i) {
    ByteVector reply;
    result.code = client != nullptr ? client->GetFlowNo(info.flowDataSources[i].flowId, count, reply) : -1;
    std::u16string reason;
    if (result.code != 0) {
      if (client != nullptr) {
        std::lock_guard<std::mutex> guard(client->Lock());
        reason = client->Message();
      }
      if (reason.empty()) reason = u"网络异常";
    } else if (info.ApplyFlowNumbers(i, reply.data(), reply.size(), reason)) {
      continue;
    }
    if (result.text.empty()) result.text = reason;
  }
}

bool StartLabelFileWorker(std::unique_ptr<LabelFileTask> task, bool byCode) {
  return StartWorker(std::move(task), [byCode](LabelFileTask& t) { LoadLabelFile(t, byCode); });
}

bool StartFlowNumbersWorker(std::unique_ptr<FlowNumbersTask> task) {
  return StartWorker(std::move(task), [](FlowNumbersTask& t) { LoadFlowNumbers(t); });
}

}  // namespace kest::gui
