#include "engine/lfx/lfx_element_builders.h"

namespace orvane::lfx {

std::unique_ptr<KElement> BuildElement(const BuildInput& input) {
  // One case per element class, added with the class.
  switch (input.frame.code) {
    default:
      return nullptr;
  }
}

}  // namespace orvane::lfx
