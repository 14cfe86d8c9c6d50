#pragma once
// The job reader of each printer language, by the language name a template gives (without regard to
// case; a name no reader knows is read as ZPL, the language such templates print in).

#include <string>
#include <string_view>

#include "tests/support/printed_job.h"

namespace kest::test {

// The job printed as its language's reader prints it; dpi is the printer's resolution (the readers
// of languages with millimetre or 0.1 mm fields turn them into dots with it). Sheet-picture languages
// (ESC, ESC-HPRT) give the whole paper they printed and no quantity.
PrintedJob ReadPrinterJob(std::string_view language, const std::string& job, int dpi);

}  // namespace kest::test
