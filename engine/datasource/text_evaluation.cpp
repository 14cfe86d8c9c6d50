/*
 * Builds the text of an element from its rule list and one record, as plain text, as text to
 * encode with its display text, or as the list of member names it reads. Each call parses the
 * rules again, then walks the entries in order and takes each value from the record, through its
 * format rule if it has one, or from the constant. An entry without a value is left out while the
 * rest goes on; only a bad record, kind or list fails the call. The variants with an index pick
 * one record first and then use the same evaluation.
 */
#include "engine/datasource/text_evaluation.h"

#include "common/text/text_convert.h"
#include "engine/datasource/data_source_list.h"
#include "engine/gs1/gs1_ai.h"
#include "engine/record/json_record.h"
#include "engine/text/control_names.h"

namespace orvane {

namespace {

constexpr char16_t kGroupSeparator = 29;
// The three marks below are full-width characters, distinct from the ASCII parentheses that the
// display text puts around a code.
constexpr char16_t kFnc1Mark = 0xFF1A;
constexpr char16_t kAiOpen = 0xFF08;
constexpr char16_t kAiClose = 0xFF09;

std::u16string Wide(const std::string& utf8) { return Utf8ToWide(utf8); }

// The value of a member piece through its rule; false when it yields nothing.
bool MemberValue(LuaData* data, const std::string& datasource, const LFXFormatItem* item, const Json::Value& record,
                 std::u16string& value) {
  value.clear();
  if (item != nullptr) return item->Format(data, datasource, record, value, 0);
  return JsonGetTextToWide(record, datasource, value);
}

// A kind 1 piece: the member's value or the constant (expanded with valueExt).
bool PieceText(LuaData* data, const DataSourceItem& entry, const Json::Value& record, std::u16string& piece) {
  // A named member takes precedence: if it yields nothing, the piece fails and the constant is not
  // used in its place.
  if (!entry.datasource.empty()) return MemberValue(data, entry.datasource, entry.item.get(), record, piece);
  piece = Wide(entry.value);
  if (!entry.valueExt) return true;
  std::u16string expanded;
  // A constant whose control names cannot be expanded loses only this piece; the caller goes on
  // with the next one.
  if (!ExpandControlNames(piece, expanded)) return false;
  piece = std::move(expanded);
  return true;
}

// A kind 2 value: the member's value or the constant.
bool CodeValue(LuaData* data, const CodeValueItem& entry, const Json::Value& record, std::u16string& value) {
  if (!entry.datasource.empty()) return MemberValue(data, entry.datasource, entry.item.get(), record, value);
  value = Wide(entry.value);
  return true;
}

// A separator goes before the first AI and after every AI not of predefined length.
bool SeparatorBefore(const std::vector<CodeValueItem>& list, size_t i) {
  // With the codes 01, 10 and 21, where 01 has a predefined length and 10 has not, separators go
  // before 01 and before 21 but not before 10.
  return i == 0 || !IsPredefinedLengthAi(list[i - 1].code);
}

std::u16string DisplayCode(const CodeValueItem& entry) {
  return entry.codeStyle != 0 ? Wide(entry.code) : u"(" + Wide(entry.code) + u")";
}

// A null record passes as one without members, so constants still print when there is no data;
// arrays and plain values are refused.
bool IsRecord(const Json::Value& record) { return record.isNull() || record.isObject(); }

template <typename Item>
void AppendNames(const std::vector<Item>& list, std::vector<std::string>& names) {
  for (const Item& entry : list) {
    // Names keep the order of the list, and a member used by two entries appears twice.
    if (!entry.datasource.empty()) names.push_back(entry.datasource);
  }
}

}  // namespace

bool EvaluateText(LuaData* data, bool humanReadable, int kind, const std::u16string& rules,
                  const Json::Value& record, std::u16string& out) {
  std::u16string displayText;
  // Only a human-readable code list is built below. Everything else goes through EvaluateCodeText
  // with group separators, and its display text is thrown away.
  if (kind != kCodeValueList || !humanReadable)
    return EvaluateCodeText(data, false, true, kind, rules, record, out, displayText);
  out.clear();
  std::vector<CodeValueItem> list;
  if (!IsRecord(record) || !ParseCodeValueList(rules, list)) return false;
  std::u16string value;
  for (const CodeValueItem& entry : list) {
    out += u"(" + Wide(entry.code) + u")";
    // The code is already written at this point, so an entry without a value still shows as its
    // code in parentheses. codeStyle, valueStyle and filterType play no part in this form.
    if (CodeValue(data, entry, record, value)) out += value;
  }
  return true;
}

// Both outputs are cleared first, so a failure leaves them empty. For codes 01 and 10 with values
// A and B, where 01 has a predefined length, gsSeparators gives a group separator followed by
// 01A10B. Without it the text is one FNC1 mark followed by each code in full-width parentheses and
// its value. In both cases the display text is (01)A(10)B when no styles or filters are set.
bool EvaluateCodeText(LuaData* data, bool humanReadable, bool gsSeparators, int kind, const std::u16string& rules,
                      const Json::Value& record, std::u16string& text, std::u16string& displayText) {
  text.clear();
  displayText.clear();
  if (!IsRecord(record)) return false;
  std::u16string piece;
  if (kind == kValueList) {
    std::vector<DataSourceItem> list;
    if (!ParseDataSourceList(rules, list)) return false;
    for (const DataSourceItem& entry : list) {
      if (!PieceText(data, entry, record, piece)) continue;
      text += piece;
      // filterType hides a piece from the display text only; it is still part of the encoded text.
      if (entry.filterType == 0) displayText += piece;
    }
    return true;
  }
  if (kind != kCodeValueList) return false;
  std::vector<CodeValueItem> list;
  if (!ParseCodeValueList(rules, list)) return false;
  for (size_t i = 0; i < list.size(); ++i) {
    const CodeValueItem& entry = list[i];
    const bool shown = entry.filterType == 0;
    // The result is kept because the code is written even without a value; piece may be used only
    // when this is true.
    const bool hasValue = CodeValue(data, entry, record, piece);
    // Here text takes the styled blocks, line ends included, and no separators, so gsSeparators
    // has no effect. It differs from the display text only by the entries that filterType hides.
    if (humanReadable) {
      std::u16string block = DisplayCode(entry);
      if (hasValue) block += piece;
      if (entry.valueStyle != 0) block += u"\r\n";
      text += block;
      if (shown) displayText += block;
      continue;
    }
    if (gsSeparators) {
      // The test looks at the previous code in the list, whether or not that entry had a value or
      // is shown.
      if (SeparatorBefore(list, i)) text += kGroupSeparator;
      text += Wide(entry.code);
    } else {
      if (SeparatorBefore(list, i)) text += kFnc1Mark;
      text += kAiOpen + Wide(entry.code) + kAiClose;
    }
    if (shown) displayText += DisplayCode(entry);
    if (hasValue) {
      text += piece;
      if (shown) displayText += piece;
    }
    // The line end goes to the display text alone, so the text to encode gets no CR LF from
    // valueStyle.
    if (shown && entry.valueStyle != 0) displayText += u"\r\n";
  }
  return true;
}

bool EvaluateTextAt(LuaData* data, int kind, const std::u16string& rules, const Json::Value& records, int index,
                    std::u16string& out) {
  const Json::Value* record = PickRecord(records, index);
  // When no record is picked, the call fails before out is touched.
  return record != nullptr && EvaluateText(data, true, kind, rules, *record, out);
}

bool EvaluateCodeTextAt(LuaData* data, bool gsSeparators, int kind, const std::u16string& rules,
                        const Json::Value& records, int index, std::u16string& text, std::u16string& displayText) {
  const Json::Value* record = PickRecord(records, index);
  // Passing false for humanReadable keeps text in its encodable form, with the readable form in
  // displayText.
  return record != nullptr && EvaluateCodeText(data, false, gsSeparators, kind, rules, *record, text, displayText);
}

bool ParseDataSourceItems(int kind, const std::u16string& rules, std::vector<std::string>& names) {
  names.clear();
  if (kind == kValueList) {
    std::vector<DataSourceItem> list;
    if (!ParseDataSourceList(rules, list)) return false;
    // A list made only of constants gives no names and still returns true, so true does not mean
    // that names has entries.
    AppendNames(list, names);
    return true;
  }
  if (kind != kCodeValueList) return false;
  std::vector<CodeValueItem> list;
  if (!ParseCodeValueList(rules, list)) return false;
  AppendNames(list, names);
  return true;
}

bool ListDataSourceNames(int kind, const std::u16string& rules, std::u16string& out) {
  out.clear();
  std::vector<std::string> names;
  // The result is kept and returned at the end; after a failure names is empty, so the loop adds
  // nothing and out stays empty. Two names A and B give A, CR LF, B with no line end after the
  // last.
  const bool parsed = ParseDataSourceItems(kind, rules, names);
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += u"\r\n";
    out += Wide(names[i]);
  }
  return parsed;
}

}  // namespace orvane
