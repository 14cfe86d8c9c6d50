// libFuzzer target: a template and a print record (see print_path_input.h) through loading, binding
// with format rules and label scripts, and printer commands. Seeds: print_path_seeds writes them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/context/lfx_context.h"
#include "platform/gfx/graphics_init.h"
#include "tests/fuzz/print_path_input.h"

// Text elements go to the encoders as pictures, which need the drawing layer.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  kest::gfx::InitGraphics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kest::fuzz::PrintPathInput input;
  if (!kest::fuzz::SplitPrintPathInput(data, size, input) || input.label.size() > 0x7FFFFFFF ||
      input.record.size() > 0x7FFFFFFF)
    return 0;
  orvane::LFXContext context;
  if (context.LoadTemplate(input.label.empty() ? nullptr : input.label.data(), static_cast<int32_t>(input.label.size()),
                           203, 1) != 0)
    return 0;
  for (int32_t printDefault : {0, 1}) {
    std::string out;
    context.PrintCommands(printDefault, 1, input.record.data(), static_cast<int32_t>(input.record.size()), out);
  }
  return 0;
}
