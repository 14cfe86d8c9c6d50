/*
 * Owns the port objects, keyed by section name converted to UTF-8, and hands out plain pointers
 * that stay valid only as long as the map lives.
 */
#include "service/ports/port_map.h"

#include "platform/codepage/codepage.h"

namespace kest::service {

void CPrintParamsMap::RegisterPortParams(const std::u16string& sectionName, std::unique_ptr<CPrintParams> port) {
  if (!port) return;
  ports_.try_emplace(kest::codepage::Utf16ToUtf8(sectionName), std::move(port));
}

CPrintParams* CPrintParamsMap::FindPortParams(std::string_view name) const {
  const auto found = ports_.find(name);
  return found == ports_.end() ? nullptr : found->second.get();
}

}  // namespace kest::service
