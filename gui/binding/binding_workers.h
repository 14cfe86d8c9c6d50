#pragma once
// The binding kernel's workers: the labels bound to a print service, and the binding of labels to one
// of its printers, each on a thread of its own, their records posted back to the kernel's window.

#include "common/label_platform/request_records.h"
#include "gui/kernel/record_worker.h"

namespace kest::gui {

using BoundLabelsRecord = orvane::HttpPostParams<orvane::BindInfo>;
using BindRecord = orvane::HttpPostParams<orvane::BatchBindInfo>;
// Their networkFailure shows "获取我的标签失败：网络异常！".
using BoundLabelsTask = RecordTask<BoundLabelsRecord>;
using BindTask = RecordTask<BindRecord>;

// Worker bodies (task = BoundLabelsTask*, BindTask*): "GetBindLabels" and "BindLabel" under the
// platform client's lock, the reply body into the record. Without a session the code is -1 and the
// client's message "请先登录！".
unsigned LoadBoundLabelsThread(void* task);
unsigned BindLabelsThread(void* task);

}  // namespace kest::gui
