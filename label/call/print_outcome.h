#pragma once
// What a print operation reports to its caller: the status (0 on success, a negative code or the
// printer's own code otherwise) and the message for the user. The stages of the print road return
// it; the template context keeps the last one as its status and message.

#include <cstdint>
#include <string>

namespace orvane {

struct PrintOutcome {
  int32_t status = 0;
  std::u16string message;
};

}  // namespace orvane
