#pragma once
// Where the kernel and its pickers find the label platform's client: the process-wide one unless the
// caller (a test) gives its own.

#include <functional>

namespace orvane {
class DataService;
}

namespace kest::gui {

using ClientSource = std::function<orvane::DataService*()>;

// The source's client, or the process-wide one for an empty source; null when there is none. Throws
// what the source throws (workers call it inside their own catch).
orvane::DataService* ClientOf(const ClientSource& source);

}  // namespace kest::gui
