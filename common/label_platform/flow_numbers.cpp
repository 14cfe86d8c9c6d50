// FlowPrintInfo::ApplyFlowNumbers: the serial numbers of one flow source written into the records.

#include <string>
#include <vector>

#include "common/json/json_bytes.h"
#include "common/label_platform/request_records.h"
#include "common/text/text_convert.h"

namespace orvane {
namespace {

constexpr char16_t kNoNumbers[] = u"流水号获取失败！";
constexpr char16_t kTooFewNumbers[] = u"流水号数量不足！";

// A null record counts because assigning a member turns it into an object; other kinds cannot take
// named members and are passed over.
bool TakesNumbers(const Json::Value& record) { return record.isNull() || record.isObject(); }

// The platform's "msg" when it is a text that says something, else the general reason.
std::u16string RefusalOf(const Json::Value& reply) {
  const Json::Value* message = reply.isObject() ? reply.find("msg", "msg" + 3) : nullptr;
  if (message != nullptr && message->isString() && !message->asString().empty())
    return Utf8ToWide(message->asString());
  return kNoNumbers;
}

}  // namespace

// All checks come before the first write, so a false return leaves the records as they were. Each
// usable record gets one number, stored under every name of the source: numbers "7" and "8", names
// a and b, and records {}, 5, null give a = b = "7", 5 unchanged, and a = b = "8".
bool FlowPrintInfo::ApplyFlowNumbers(size_t source, const uint8_t* bytes, size_t length, std::u16string& reason) {
  Json::Value reply;
  if (bytes == nullptr || !ParseJsonBytes(reinterpret_cast<const char*>(bytes), length, reply) || !reply.isObject()) {
    reason = kNoNumbers;
    return false;
  }
  const Json::Value* ret = reply.find("ret", "ret" + 3);
  const Json::Value* data = reply.find("data", "data" + 4);
  int32_t code = -1;
  // Null data passes the type test but is then caught by empty(), so a zero "ret" without numbers
  // is still a refusal.
  if (ret == nullptr || !JsonInt32(*ret, code) || code != 0 || data == nullptr || !(data->isArray() || data->isNull()) ||
      data->empty() || !printRecords.isArray() || printRecords.empty()) {
    reason = RefusalOf(reply);
    return false;
  }
  // An unknown source or one without names has nothing to fill, which counts as success, but only
  // after the reply itself was accepted.
  if (source >= flowDataSources.size() || flowDataSources[source].names.empty()) return true;

  std::vector<std::string> numbers;
  // Elements that are not strings are dropped before the count is compared; surplus numbers are
  // ignored.
  for (const Json::Value& number : *data)
    if (number.isString()) numbers.push_back(number.asString());
  size_t records = 0;
  for (const Json::Value& record : printRecords) records += TakesNumbers(record) ? 1 : 0;
  if (numbers.size() < records) {
    reason = kTooFewNumbers;
    return false;
  }

  std::vector<std::string> names;
  for (const std::u16string& name : flowDataSources[source].names) WideToUtf8(name, names.emplace_back());
  size_t next = 0;
  for (Json::Value& record : printRecords) {
    if (!TakesNumbers(record)) continue;
    for (const std::string& name : names) record[name] = numbers[next];
    ++next;
  }
  return true;
}

}  // namespace orvane
