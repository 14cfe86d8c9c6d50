#pragma once
// A label picker's thumbnail worker: it takes label ids from the picker's queue, fetches each label's
// thumbnail from the platform and hands the picture to the picker with a blocking send, until the queue
// is empty or the picker has gone.

#include <QImage>

#include <functional>
#include <string>

#include "gui/kernel/client_source.h"
#include "platform/window/send_channel.h"

namespace kest::gui {

class ThumbQueue;

inline constexpr int kThumbnailSize = 148;

// Runs on the picker's thread while the worker waits; the picture is valid only during the call.
using ThumbnailHandler = std::function<void(const std::u16string& labelId, const QImage& thumbnail)>;

// The worker body: a request that fails, the platform's error reply and bytes that do not decode leave
// that id out. The worker counts in the queue until it returns.
void LabelThumbThread(ThumbQueue& queue, const kest::window::SendChannel& picker, const ClientSource& client,
                      const ThumbnailHandler& handler);

// 148 x 148 on white: the picture scaled so that its longer side is 148, centred, in a black frame on
// the outermost pixels. Null for a null picture.
QImage MakeThumbnail(const QImage& picture);

}  // namespace kest::gui
