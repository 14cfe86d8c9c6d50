#pragma once
// What the DASCOM kit hands back: a result code and a text in the caller's buffer, whose length
// the kit reports.

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace kest::gui {

// The size of the buffers the GUI hands the kit for its replies and lists.
inline constexpr int32_t kKitReplyBufferSize = 10240;

// "操作失败：%d".
QString OperationFailedText(int32_t result);

struct KitReply {
  enum class Kind { kNone, kText, kTooLong };
  Kind kind = Kind::kNone;
  std::string text;  // the reported bytes, for kText
};

// The reply of the reported length: none for a length of 0 or below; refused as too long when the
// length leaves no room for its terminator in the buffer.
KitReply ReadKitReply(const std::vector<char>& buffer, int32_t length);

}  // namespace kest::gui
