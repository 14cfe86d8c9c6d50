/*
 * Turns the JSON rule text of an element into typed lists that the text evaluation walks. Both
 * parsers read the text through the same array check, copy the required members of each entry and
 * skip entries that lack one. An entry that reads a record member and has a format text also gets
 * a loaded format rule, which it holds through a shared pointer. The optional style and filter
 * numbers are read last and do not decide whether an entry is kept.
 */
#include "engine/datasource/data_source_list.h"

#include "common/text/text_convert.h"
#include "engine/format/format_date.h"
#include "engine/format/format_number.h"
#include "engine/format/format_text.h"
#include "common/json/json_bytes.h"
#include "engine/record/json_record.h"

namespace orvane {

namespace {

// The rules's elements: false unless it parses into a non-empty array.
bool ReadList(const std::u16string& rules, Json::Value& root) {
  std::string utf8;
  WideToUtf8(rules, utf8);
  // An empty array is refused like a text that does not parse, so both parsers return false for
  // it.
  return ParseJsonBytes(utf8.data(), utf8.size(), root) && root.isArray() && !root.empty();
}

// A rule only for a piece that reads a record member.
template <typename Item>
void AttachFormat(Item& item, int formatType) {
  if (item.datasource.empty() || item.format.empty()) return;
  item.item = LoadFormatItem(formatType, item.format);
  // The kind is stored only once the rule has loaded, so a formatKind other than kFormatNone means
  // that item is not null. After a failed load the entry stays in the list without a rule.
  if (item.item) item.formatKind = formatType;
}

}  // namespace

std::shared_ptr<LFXFormatItem> LoadFormatItem(int kind, const std::string& formatText) {
  std::shared_ptr<LFXFormatItem> item;
  switch (kind) {
    case kFormatText:
      item = std::make_shared<LFXFormatText>();
      break;
    case kFormatDate:
      item = std::make_shared<LFXFormatDate>();
      break;
    case kFormatNumber:
      item = std::make_shared<LFXFormatNumber>();
      break;
    default:
      return nullptr;
  }
  // A rule object whose text does not load is released here, so callers get either a usable rule
  // or null.
  return item->Load(formatText) ? item : nullptr;
}

bool ParseDataSourceList(const std::u16string& rules, std::vector<DataSourceItem>& list) {
  list.clear();
  Json::Value root;
  if (!ReadList(rules, root)) return false;
  for (const Json::Value& entry : root) {
    DataSourceItem item;
    int formatType = 0;
    // valueExt has to be a real JSON boolean; an entry with the number 1 there is skipped.
    const Json::Value* valueExt = FindMember(entry, "valueExt");
    if (valueExt == nullptr || !valueExt->isBool() || !ReadStringMember(entry, "datasource", item.datasource) ||
        !ReadStringMember(entry, "value", item.value) || !ReadIntMember(entry, "formatType", formatType) ||
        !ReadStringMember(entry, "format", item.format))
      continue;
    item.valueExt = valueExt->asBool();
    AttachFormat(item, formatType);
    // The result is ignored on purpose of the format: an entry without filterType is still kept.
    ReadIntMember(entry, "filterType", item.filterType);
    list.push_back(std::move(item));
  }
  // Skipped entries are not an error by themselves: two entries of which one lacks format give a
  // list of one and true.
  return !list.empty();
}

bool ParseCodeValueList(const std::u16string& rules, std::vector<CodeValueItem>& list) {
  list.clear();
  Json::Value root;
  if (!ReadList(rules, root)) return false;
  for (const Json::Value& entry : root) {
    CodeValueItem item;
    int formatType = 0;
    if (!ReadStringMember(entry, "code", item.code) || !ReadStringMember(entry, "value", item.value) ||
        !ReadStringMember(entry, "datasource", item.datasource) || !ReadIntMember(entry, "formatType", formatType) ||
        !ReadStringMember(entry, "format", item.format))
      continue;
    AttachFormat(item, formatType);
    // These three are optional, so their results are not looked at and a missing one does not drop
    // the entry.
    ReadIntMember(entry, "filterType", item.filterType);
    ReadIntMember(entry, "codeStyle", item.codeStyle);
    ReadIntMember(entry, "valueStyle", item.valueStyle);
    list.push_back(std::move(item));
  }
  return !list.empty();
}

}  // namespace orvane
