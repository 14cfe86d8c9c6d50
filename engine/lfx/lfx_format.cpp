/*
 * Tells whether a data-source name is exactly one of the two copy variables.
 */
#include "engine/lfx/lfx_format.h"

namespace orvane::lfx {

bool IsCopyVariable(const std::u16string& dataSourceName) {
  return dataSourceName == kCopiesVariable || dataSourceName == kSerialCopiesVariable;
}

}  // namespace orvane::lfx
