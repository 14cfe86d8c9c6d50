/*
 * Builds the JSON text of a finished run from its two counts and the state of each page in the
 * control.
 */
#include "gui/preview/print/print_result_json.h"

#include <json/value.h>

#include "common/json/json_bytes.h"
#include "common/text/text_convert.h"
#include "designview/print_control/ui_base_print.h"

namespace orvane {

std::u16string PrintResultJson(int total, int failures, const UIBasePrint* control) {
  Json::Value result(Json::objectValue);
  result["total"] = total;
  result["failture"] = failures;
  Json::Value& items = result["items"] = Json::Value(Json::arrayValue);
  if (control != nullptr) {
    for (size_t i = 0; i < control->pages.size(); ++i) {
      Json::Value item(Json::objectValue);
      // The index counts from 0, unlike the progress numbers. Pages printed in earlier runs are
      // listed too, so there can be more items than total.
      item["index"] = Json::UInt(i);
      item["ret"] = control->pages[i]->state;
      items.append(item);
    }
  }
  return Utf8ToWide(WriteStyledJson(result));
}

}  // namespace orvane
