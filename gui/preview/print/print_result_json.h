#pragma once
// The print result of a run as the kernel keeps it: {"total", "failture", "items": [{"index",
// "ret"}]}, one item per page of the print control with its print state, in the styled writer's
// text.

#include <string>

namespace orvane {

class UIBasePrint;

std::u16string PrintResultJson(int total, int failures, const UIBasePrint* control);

}  // namespace orvane
