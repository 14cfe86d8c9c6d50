/*
 * Reads and writes named members of a page's records and parses page texts. The row functions
 * first pick the record through SelectRecord, which is what makes object and array pages look
 * alike, and then leave the conversion to the JSON helpers. The two copy counts bypass that
 * selection and look the member up on the page itself. Names arrive in UTF-16 and are turned into
 * UTF-8 keys for the lookup.
 */
#include "designview/print_control/page_records.h"

#include <algorithm>
#include <cstdint>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "common/text/text_encode.h"
#include "engine/lfx/lfx_format.h"
#include "engine/record/json_record.h"

namespace orvane {

namespace {

const Json::Value* SelectRecord(const Json::Value& page, int record) {
  // The type check guards the callers: an array element such as a number or a string is no record,
  // and indexing it by name would be an error in JsonCpp.
  const Json::Value* selected = PickRecord(page, record);
  return selected != nullptr && (selected->isNull() || selected->isObject()) ? selected : nullptr;
}

Json::Value* SelectRecord(Json::Value& page, int record) {
  // Casting const away is allowed here because the page came in as non-const; it lets both
  // overloads share one rule of selection.
  return const_cast<Json::Value*>(SelectRecord(static_cast<const Json::Value&>(page), record));
}

const Json::Value* FindObjectMember(const Json::Value& page, const char16_t* name) {
  std::string key;
  return FindMember(page, WideToUtf8(name, key));
}

}  // namespace

int PageRecordCount(const Json::Value& page) {
  if (page.isNull() || page.isObject()) return 1;
  // Records are indexed by int, so the unsigned array size is capped at INT32_MAX.
  return page.isArray() ? int(std::min<Json::ArrayIndex>(page.size(), INT32_MAX)) : 0;
}

bool GetRowMemberTextUtf8(const Json::Value& page, int record, const std::u16string& name, std::string& out) {
  const Json::Value* selected = SelectRecord(page, record);
  return selected != nullptr && JsonGetTextW(*selected, name, out);
}

bool GetRowMemberText(const Json::Value& page, int record, const std::u16string& name, std::u16string& out) {
  const Json::Value* selected = SelectRecord(page, record);
  return selected != nullptr && JsonGetWideTextW(*selected, name, out);
}

bool GetRowArrayMemberText(const Json::Value& page, int record, const std::u16string& name, std::string& out) {
  const Json::Value* selected = SelectRecord(page, record);
  return selected != nullptr && JsonGetArrayTextW(*selected, name, out);
}

bool CollectRowMemberValues(const Json::Value& page, const std::u16string& name, std::vector<std::string>& out) {
  std::string text;
  // A page of one record adds its single text, or nothing at all on failure.
  if (page.isNull() || page.isObject()) {
    if (!GetRowMemberTextUtf8(page, 0, name, text)) return false;
    out.push_back(text);
    return true;
  }
  if (!page.isArray() || page.empty()) return false;
  for (Json::ArrayIndex i = 0; i < page.size(); ++i) {
    // Stops at the first record without the member. The texts before it stay in out, so a caller
    // must not use out after false as if it were complete.
    if (!GetRowMemberTextUtf8(page, int(i), name, text)) return false;
    out.push_back(text);
  }
  return true;
}

bool SetRowMemberText(Json::Value& page, int record, const std::u16string& name, const std::string& utf8) {
  // A null record is accepted too: JsonCpp turns it into an object when it is indexed by name
  // below.
  Json::Value* selected = SelectRecord(page, record);
  if (selected == nullptr) return false;
  std::string key;
  (*selected)[WideToUtf8(name, key)] = utf8;
  return true;
}

bool SetRowMemberW(Json::Value& page, int record, const std::u16string& name, const std::u16string& value) {
  std::string utf8;
  return SetRowMemberText(page, record, name, WideToUtf8(value, utf8));
}

int GetPrintCopies(const Json::Value& page) {
  const Json::Value* member = FindObjectMember(page, lfx::kCopiesVariable);
  if (member == nullptr) return 1;
  // Stays 1 for a type not handled below, so a real number such as 3.0 also gives one copy.
  int64_t copies = 1;
  if (member->type() == Json::intValue) {
    copies = member->asInt64();
  } else if (member->type() == Json::uintValue) {
    // Compared while still unsigned: a value beyond int64 would turn negative in the cast and end
    // up clamped to 1 instead of 10000.
    copies = member->asUInt64() > uint64_t(kMaxPrintCopies) ? kMaxPrintCopies : int64_t(member->asUInt64());
  } else if (member->isString()) {
    int parsed = 0;
    // The text "0" becomes 1 and "20000" becomes 10000 through the clamp below; a text that does
    // not parse keeps the 1.
    if (TryParseIntA(member->asString(), parsed)) copies = parsed;
  }
  return int(std::clamp<int64_t>(copies, kMinPrintCopies, kMaxPrintCopies));
}

bool GetSerialCopies(const Json::Value& page, int& out) {
  const Json::Value* member = FindObjectMember(page, lfx::kSerialCopiesVariable);
  if (member == nullptr) return false;
  // Unlike GetPrintCopies this neither clamps nor falls back to a default, so the caller must be
  // ready for zero and negative numbers.
  if (member->isString()) return TryParseIntA(member->asString(), out);
  int32_t value = 0;
  if (!JsonInt32(*member, value)) return false;
  out = value;
  return true;
}

bool ParseJsonRow(Json::Value& page, const std::string& utf8) {
  // Parsed into a value of its own, so a failure part of the way leaves the page as it was.
  Json::Value parsed;
  if (!ParseJsonBytes(utf8.data(), utf8.size(), parsed)) return false;
  page = std::move(parsed);
  return true;
}

}  // namespace orvane
