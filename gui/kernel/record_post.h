#pragma once
// A worker's hand-back of its request record to the window that started it, as a posted window
// message: queued to the window's thread and handled there. When the window has gone by then, or there
// was none, the record is freed unhandled.

#include <functional>
#include <memory>
#include <utility>

#include "platform/notify/queued_call.h"

class QObject;

namespace kest::gui {

template <typename Record>
class RecordPost {
 public:
  using Handler = std::function<void(std::unique_ptr<Record> record)>;

  // No window: Post frees the record.
  RecordPost() = default;
  // Made on the window's thread; the handler runs there, and only while the window exists.
  RecordPost(QObject* window, Handler handler) {
    if (window == nullptr) return;
    auto box = std::make_shared<Box>();
    box_ = box;
    queued_ = kest::notify::QueuedOn(window, [box, handler = std::move(handler)] { handler(std::move(box->record)); });
  }

  // Any thread, once. The record travels with the queued call; a call that never runs frees it.
  void Post(std::unique_ptr<Record> record) {
    if (!queued_) return;
    box_->record = std::move(record);
    box_.reset();
    queued_();
    queued_ = nullptr;
  }

 private:
  struct Box {
    std::unique_ptr<Record> record;
  };
  std::shared_ptr<Box> box_;
  std::function<void()> queued_;
};

}  // namespace kest::gui
