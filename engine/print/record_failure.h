#pragma once
// A print call with a record that must not print (PrintDropReport::failure): its status and the
// message that names the record, the element and why.

#include <cstdint>
#include <string>

#include "engine/lfx/loaded_template.h"
#include "label/call/print_drops.h"
#include "label/call/print_outcome.h"

namespace orvane {

class KElement;

// A budget of the record was used up before its content was all bound or drawn.
inline constexpr int32_t kRecordOverBudget = -9;
// An element of the record cannot be drawn (a symbology no builder knows, a picture larger than a print
// call draws).
inline constexpr int32_t kElementNotDrawable = -10;

int32_t RecordFailureStatus(const PrintDrop& drop);
// "打印失败：第1条记录的第2个元素（数据表格）超出单条记录的表格单元格限制"; element may be null.
std::u16string RecordFailureText(const PrintDrop& drop, const KElement* element);

// The status and message of the record that failed the call (loaded.drops.failure is set).
PrintOutcome RecordFailure(const LoadedTemplate& loaded);

}  // namespace orvane
