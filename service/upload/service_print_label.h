#pragma once
// The signed "PrintLabel" request of a label job: one sheet's records posted to the data service,
// answered with the data to print.

#include <cstdint>
#include <string>

#include "service/upload/data_service_settings.h"

namespace kest::service {

struct UploadOutcome {
  int32_t code = 0;        // 0, -501 to -507, -21 to -23, or the platform's own "ret"
  std::u16string message;  // "打印成功" on success
  std::string data;        // on success: the reply's "data" as styled JSON text
};

// flowSources is sent only when not empty; sheetText is the sheet's records as JSON text.
UploadOutcome ServicePrintLabel(const DataServiceSettings& settings, const std::u16string& labelId, int32_t copies,
                                const std::u16string& primaryKey, bool unique, const std::string& flowSources,
                                const std::string& sheetText);

}  // namespace kest::service
