/*
 * Parses the print data up to the call's value limit; reaching the limit is reported separately
 * and still counts as success.
 */
#include "engine/print/print_data.h"

#include "common/json/json_value_limit.h"
#include "label/call/print_call.h"

namespace orvane {

bool ParsePrintData(const char* data, int32_t length, Json::Value& out) {
  // Resetting first gives absent data a null record even when the caller reuses the object.
  out = Json::Value();
  if (data == nullptr || length < 1) return true;
  bool cut = false;
  if (!ParseFirstJsonValues(data, static_cast<size_t>(length), PrintDataValueLimit(), out, cut)) return false;
  if (cut) ReportDataCut();
  return true;
}

}  // namespace orvane
