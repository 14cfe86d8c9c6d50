#pragma once
// The preview's platform workers: a label file by id or by code, and the serial numbers of print
// records. Each runs on a thread of its own and posts its record back to the kernel's window.

#include <functional>
#include <memory>

#include "common/label_platform/request_records.h"
#include "gui/kernel/client_source.h"
#include "gui/kernel/record_post.h"

namespace kest::gui {

using LabelFileRecord = orvane::HttpPostParams<orvane::LabelInfo>;
using FlowNumbersRecord = orvane::HttpPostParams<orvane::FlowPrintInfo>;

template <typename Record>
struct PreviewTask {
  std::unique_ptr<Record> record;
  RecordPost<Record> answer;
  std::function<void()> networkFailure;  // the message box of a call that threw, on the window's thread
  ClientSource client;
};

using LabelFileTask = PreviewTask<LabelFileRecord>;
using FlowNumbersTask = PreviewTask<FlowNumbersRecord>;

// The label file of the payload's id (its code with byCode) into the record's result: the code, the
// content type and the body.
void LoadLabelFile(LabelFileTask& task, bool byCode);

// Asks every flow source of the payload, in order, for as many numbers as there are records and
// applies each reply that came; the record's result keeps the last code, and its text the reason of
// the first source that gave no usable numbers (empty when every source did).
void LoadFlowNumbers(FlowNumbersTask& task);

// Runs the work on a new thread, which owns the task; false (the task freed) when none could start.
// Whatever the work throws frees the record, posts nothing and runs networkFailure.
bool StartLabelFileWorker(std::unique_ptr<LabelFileTask> task, bool byCode);
bool StartFlowNumbersWorker(std::unique_ptr<FlowNumbersTask> task);

}  // namespace kest::gui
