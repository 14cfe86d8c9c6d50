/*
 * Puts a record's text into a label's display text and decides whether the label prints. A format
 * rule wins over a named member, and with neither the display text stays as it is. Whatever
 * results is cut to the limits and charged to the print call before the emptiness test, so a text
 * cut to nothing leaves the label out.
 */
#include "engine/binding/text_binding.h"

#include <string>

#include "engine/datasource/text_evaluation.h"
#include "engine/record/json_record.h"
#include "label/call/print_call.h"
#include "label/data/lua_data_map.h"
#include "label/text/k_label.h"

namespace orvane {

namespace {

constexpr bool kHumanReadable = true;

bool BindFormatText(KLabel& label, LuaData* store, bool printDefault, const Json::Value& record) {
  // Stands in when the caller passes no store; it then lasts for this one evaluation.
  LuaDataMap fresh;
  std::u16string text;
  if (EvaluateText(store != nullptr ? store : &fresh, kHumanReadable, label.formatType, label.formatText, record,
                   text)) {
    label.displayText = std::move(text);
    return true;
  }
  // The display text is left untouched on this path, so the caller must go by the result and not
  // by the text.
  if (!printDefault) return false;
  label.displayText = label.defaultText;
  return true;
}

bool BindMember(KLabel& label, bool printDefault, const Json::Value& record, BindRoute route) {
  std::u16string text;
  const bool found = JsonGetWideTextW(record, label.dataSourceName, text);
  if (route == BindRoute::kCommands) {
    if (found)
      label.displayText = std::move(text);
    else if (printDefault)
      label.displayText = label.defaultText;
    else
      return false;
    return true;
  }
  // Drawing does not fail on a missing member: the text becomes empty, and the default then covers
  // missing and empty members alike.
  label.displayText = found ? std::move(text) : std::u16string();
  if (printDefault && label.displayText.empty()) label.displayText = label.defaultText;
  return true;
}

// Cuts the text to what an element takes and what the print call's texts have left, and charges
// what is kept to the call.
void CutToElementLength(std::u16string& text) {
  PrintCall* call = PrintCall::Current();
  size_t length = text.size();
  DropReason why = DropReason::kElementTextLimit;
  if (length > kMaxElementTextLength) length = kMaxElementTextLength;
  // The call's budget is compared with the length already capped, so the reason names the tighter
  // limit; on a tie the element limit is reported.
  if (call != nullptr && call->TextUnitsLeft() < length) {
    length = call->TextUnitsLeft();
    why = DropReason::kRecordTextBudget;
  }
  if (length < text.size()) {
    const char16_t last = length > 0 ? text[length - 1] : 0;
    // A high surrogate at the cut has lost its second half. With 200 units allowed and one at
    // index 199, 199 units are kept.
    if (last >= 0xD800 && last <= 0xDBFF) --length;  // keep the pair whole by leaving it out
    text.resize(length);
    ReportDrop(DropKind::kTextCut, why);
  }
  // Charged after the cut, so the units removed do not use up the budget of later texts.
  if (call != nullptr) call->ChargeText(text.size());
}

}  // namespace

bool BindTextElement(KLabel& label, LuaData* store, bool printDefault, const Json::Value& record, BindRoute route) {
  bool bound = true;
  if (!label.formatText.empty() && label.formatType != 0)
    bound = BindFormatText(label, store, printDefault, record);
  else if (!label.dataSourceName.empty())
    bound = BindMember(label, printDefault, record, route);
  CutToElementLength(label.displayText);
  return bound && !label.displayText.empty();
}

}  // namespace orvane
