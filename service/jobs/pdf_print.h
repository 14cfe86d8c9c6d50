#pragma once
// A PDF document printed page by page on a printer port: each page rendered at the printable size,
// fitted and centred, `copies` times in a row. The document is read by the renderer process, never
// in the service.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "service/jobs/print_result.h"
#include "service/ports/port_map.h"

namespace kest::service {

struct PdfRendering {
  std::string program;              // the renderer program
  std::chrono::milliseconds limit;  // for the load and for each page
};

// True when every page printed; otherwise false with the code and message in result, and in
// rendererNote a log line when the renderer failed (it ran over its limit, ended, or answered out
// of form).
bool PrintPdfDocument(const CPrintParamsMap& ports, const PdfRendering& rendering, const std::string& printer,
                      const std::string& document, int32_t copies, PrintResult& result, std::u16string& rendererNote);

}  // namespace kest::service
