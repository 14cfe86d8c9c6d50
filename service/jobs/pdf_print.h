#pragma once
// A PDF document printed page by page on a printer port: each page rendered at the printable size,
// fitted and centred, `copies` times in a row.

#include <cstddef>
#include <cstdint>
#include <string>

#include "service/jobs/print_result.h"
#include "service/ports/port_map.h"

namespace kest::service {

// True when every page printed; otherwise false with the code and message in result.
bool PrintPdfDocument(const CPrintParamsMap& ports, const std::string& printer, const std::string& document,
                      int32_t copies, PrintResult& result);

}  // namespace kest::service
