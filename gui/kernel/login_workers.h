#pragma once
// The login workers of a label kernel: each runs one login kind through the platform client on a
// thread of its own and posts its record back to the kernel's window.

#include <memory>

#include "common/label_platform/request_records.h"
#include "gui/kernel/record_worker.h"

namespace kest::gui {

using LoginRecord = orvane::HttpPostParams<AuthInfo>;
// Its record's payload: LoginInfo, OAuthInfo, ConnectInfo or CallbackInfo; its networkFailure shows
// "登录失败：网络异常！".
using LoginTask = RecordTask<LoginRecord>;

// Worker bodies, task = LoginTask*. A null task or record, or a payload of another kind, ends the
// worker at once. When the login throws, nothing is posted: the record is freed and networkFailure runs.
// "Login" and "OAuth" at the client's host and port; "Connect" (hashed key) and "ConnectEx" (the key
// as it is) at the payload's address; "Callback".
unsigned LoginThread(void* task);
unsigned OAuthLoginThread(void* task);
unsigned ConnectLoginThread(void* task);
unsigned ConnectExLoginThread(void* task);
unsigned CallbackLoginThread(void* task);

using LoginWorker = WorkerBody;

// Runs the worker on a new thread, which owns the task; false (the task freed) when none could start.
inline bool StartLoginWorker(LoginWorker worker, std::unique_ptr<LoginTask> task) {
  return StartWorker(worker, std::move(task));
}

}  // namespace kest::gui
