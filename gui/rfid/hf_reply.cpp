/*
 * Parses a kit reply and reduces it to either a message for the operator or the value that was
 * asked for. The checks run from the outer structure inward, and the first failure ends the
 * reading.
 */
#include "gui/rfid/hf_reply.h"

#include <json/value.h>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "gui/rfid/kit_reply.h"

namespace kest::gui {
namespace {

QString Wide(const std::string& utf8) {
  std::u16string wide;
  Utf8ToWideN(utf8.data(), static_cast<int>(utf8.size()), wide);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

// The number tells which check failed: 001 structure, 002 integer members, 003 missing result
// member, 004 result member not a string. The reply is appended after arg has run, so a "%1"
// inside it is not replaced.
HfReplyReading Malformed(const char* number, const std::string& reply) {
  return {QStringLiteral("响应格式不正确%1：\r\n").arg(QLatin1String(number)) + Wide(reply), 0, {}};
}

}  // namespace

HfReplyReading ReadHfReply(const std::string& reply, bool protocolQuery, const char* resultMember) {
  Json::Value parsed;
  if (!orvane::ParseJsonBytes(reply.data(), reply.size(), parsed) || !parsed.isObject() ||
      !parsed.isMember("rw_status") || (protocolQuery && !parsed.isMember("Protocol")))
    return Malformed("001", reply);
  int32_t status = 0;
  HfReplyReading reading;
  // The conversion writes the protocol number straight into the result.
  if (!orvane::JsonInt32(parsed["rw_status"], status) ||
      (protocolQuery && !orvane::JsonInt32(parsed["Protocol"], reading.protocol)))
    return Malformed("002", reply);
  // Returns a fresh reading, so a protocol number already parsed is dropped when the operation
  // failed.
  if (status != 0) return {OperationFailedText(status), 0, {}};
  if (protocolQuery) {
    if (reading.protocol != 0 && reading.protocol != 1)
      reading.message = QStringLiteral("未知协议：%1").arg(reading.protocol);
    return reading;
  }
  // Operations without a result member succeed with an empty text.
  if (resultMember == nullptr) return reading;
  if (!parsed.isMember(resultMember)) return Malformed("003", reply);
  const Json::Value& member = parsed[resultMember];
  if (!member.isString()) return Malformed("004", reply);
  reading.text = Wide(member.asString());
  return reading;
}

}  // namespace kest::gui
