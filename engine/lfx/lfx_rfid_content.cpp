/*
 * Fills the RFID content from a JSON object in two stages. The required members are checked before
 * any field is written, so a failure leaves the content just reset. Optional members follow, and
 * one that is absent or of the wrong type keeps the reset value without failing the parse.
 */
#include "engine/lfx/lfx_rfid_content.h"

#include <json/value.h>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "engine/record/json_record.h"

namespace orvane {

namespace {

// A member that is present and an int32 integer replaces the field; anything else keeps it.
void TakeOptionalInt(const Json::Value& root, const char* key, int32_t& field) {
  const Json::Value* member = FindMember(root, key);
  int32_t value;
  // The value is read only after JsonInt32 succeeds, since it is not initialised before.
  if (member != nullptr && JsonInt32(*member, value)) field = value;
}

// A non-empty string member, converted from UTF-8.
bool TakeNonEmptyString(const Json::Value& root, const char* key, std::u16string& field) {
  const Json::Value* member = FindMember(root, key);
  if (member == nullptr || !member->isString()) return false;
  std::u16string text = Utf8ToWide(member->asString());
  if (text.empty()) return false;
  field = std::move(text);
  return true;
}

}  // namespace

bool ParseRfidContent(const char* bytes, int32_t length, RfidContent& content) {
  content = RfidContent{};
  Json::Value root;
  if (bytes == nullptr || length < 1 || !ParseJsonBytes(bytes, static_cast<size_t>(length), root))
    return false;
  if (!root.isObject()) return false;
  const Json::Value* mime = FindMember(root, "mimeType");
  const Json::Value* textMember = FindMember(root, "text");
  int32_t mimeValue;
  if (mime == nullptr || textMember == nullptr || !JsonInt32(*mime, mimeValue) ||
      !textMember->isString())
    return false;
  content.mimeType = mimeValue;
  // An empty text is accepted here, unlike an empty dataSource or format, which count as absent.
  content.text = Utf8ToWide(textMember->asString());
  TakeOptionalInt(root, "type", content.type);
  TakeOptionalInt(root, "hex", content.hex);
  TakeOptionalInt(root, "areaType", content.areaType);
  TakeOptionalInt(root, "readonly", content.readonly);
  TakeNonEmptyString(root, "dataSource", content.dataSource);
  const Json::Value* formatTypeMember = FindMember(root, "formatType");
  int32_t formatTypeValue;
  std::u16string formatText;
  // The format and its type are taken together or not at all: a formatType of 2 with an empty
  // format changes neither field. The local string holds the format until both tests pass.
  if (formatTypeMember != nullptr && JsonInt32(*formatTypeMember, formatTypeValue) &&
      TakeNonEmptyString(root, "format", formatText)) {
    content.format = std::move(formatText);
    content.formatType = formatTypeValue;
  }
  // Set last, on the only path that returns true.
  content.enabled = true;
  return true;
}

}  // namespace orvane
