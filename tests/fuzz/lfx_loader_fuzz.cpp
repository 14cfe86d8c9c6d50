// libFuzzer target: any byte string as a template, at any resolution.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/context/lfx_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  orvane::LFXContext context;
  // One context takes all three loads, so the later ones also run over what the earlier ones left.
  for (int32_t dpi : {0, 203, 300}) {
    int32_t result = context.LoadTemplate(bytes.empty() ? nullptr : bytes.data(),
                                          static_cast<int32_t>(bytes.size()), dpi, 1);
    // Any other result stops the run as a crash. The flow query below runs after failed loads too.
    if (result != 0 && result != -1 && result != -2) __builtin_trap();
    std::string flows;
    context.GetFlowDataSources(flows);
  }
  return 0;
}
