/*
 * Checks operator input field by field and hands back the message for the first rule that fails;
 * showing it is left to the caller.
 */
#include "gui/rfid/console_checks.h"

#include <QSpinBox>

#include <algorithm>

namespace kest::gui {
namespace {

bool IsHexDigit(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

// True for an empty text, so callers test for emptiness first.
bool AllOf(const QString& text, bool (*test)(QChar)) { return std::all_of(text.begin(), text.end(), test); }

}  // namespace

std::optional<int> SpinPosition(const QSpinBox& spin) {
  bool number = false;
  // Fails for an empty text and for a number beyond the range of int, which then gives no
  // position.
  const int value = spin.cleanText().toInt(&number);
  if (!number) return std::nullopt;
  return value;
}

QString CheckChipPosition(const QSpinBox& spin) {
  const std::optional<int> position = SpinPosition(spin);
  if (!position || *position < 1 || *position > 255) return QStringLiteral("cpu位置必须在1-255之间");
  return {};
}

QString CheckSectorKey(const QString& key) {
  return CheckHexText(key, 12, "请输入密钥！", "密钥必须为12位！", "密钥必须为HEX字符！");
}

QString CheckHexText(const QString& text, int length, const char* empty, const char* wrongLength,
                     const char* notHex) {
  if (text.isEmpty()) return QString::fromUtf8(empty);
  // Length is tested before content, so "12G" with a required length of 12 gets the length message
  // and not the one about hexadecimal characters.
  if (text.size() != length) return QString::fromUtf8(wrongLength);
  if (!AllOf(text, IsHexDigit)) return QString::fromUtf8(notHex);
  return {};
}

QString CheckBlockAddress(const QString& address) {
  if (address.isEmpty()) return QStringLiteral("请输入块地址！");
  // Only ASCII digits pass; QChar::isDigit would also let full-width digits through. Leading zeros
  // are accepted, so "007" is good, and no upper limit is checked.
  if (!AllOf(address, [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }))
    return QStringLiteral("块地址必须为数字！");
  return {};
}

}  // namespace kest::gui
