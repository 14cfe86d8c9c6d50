/*
 * Puts the kit's result code into a message and checks its reported reply length.
 */
#include "gui/rfid/kit_reply.h"

namespace kest::gui {

QString OperationFailedText(int32_t result) { return QStringLiteral("操作失败：%1").arg(result); }

KitReply ReadKitReply(const std::vector<char>& buffer, int32_t length) {
  if (length <= 0) return {};
  // In the 10240-byte buffer 10239 bytes are accepted, 10240 refused.
  if (static_cast<size_t>(length) >= buffer.size()) return {KitReply::Kind::kTooLong, {}};
  return {KitReply::Kind::kText, std::string(buffer.data(), static_cast<size_t>(length))};
}

}  // namespace kest::gui
