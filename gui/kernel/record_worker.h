#pragma once
// The frame of a label kernel's workers: each runs one platform call on a thread of its own with a
// request record and posts the record, with the call's code, back to the kernel's window.

#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "gui/kernel/client_source.h"
#include "gui/kernel/record_post.h"

namespace kest::gui {

// What a worker is given. The worker takes the record out of it; the rest stays with the task.
template <typename Record>
struct RecordTask {
  std::unique_ptr<Record> record;
  RecordPost<Record> answer;             // the record, with the call's code, to the kernel
  std::function<void()> networkFailure;  // shows the worker's failure message on the window's thread
  ClientSource client;
};

// The body of a worker, data = RecordTask<Record>*: call(client, record) gives the code that the record
// carries back. A null task or record ends it at once. When there is no client or the call throws,
// nothing is posted: the record is freed and networkFailure runs.
template <typename Record, typename Call>
unsigned RunRecordTask(void* data, Call call) {
  auto* task = static_cast<RecordTask<Record>*>(data);
  if (task == nullptr || !task->record) return 0;
  std::unique_ptr<Record> record = std::move(task->record);
  try {
    if (orvane::DataService* client = ClientOf(task->client)) {
      record->Result().code = call(*client, *record);
      task->answer.Post(std::move(record));
      return 0;
    }
  } catch (...) {
  }
  record.reset();
  try {
    if (task->networkFailure) task->networkFailure();
  } catch (...) {
  }
  return 0;
}

using WorkerBody = unsigned (*)(void* task);

// Runs the body on a new thread, which owns the task; false (the task freed) when none could start.
template <typename Task>
bool StartWorker(WorkerBody body, std::unique_ptr<Task> task) {
  try {
    std::thread([body, owned = std::move(task)] { body(owned.get()); }).detach();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace kest::gui
