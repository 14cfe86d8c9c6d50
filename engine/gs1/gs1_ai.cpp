/*
 * Decides from the first two digits whether an identifier has a predefined length; the form
 * without a length checks the whole string, so one non-digit anywhere gives false.
 */
#include "engine/gs1/gs1_ai.h"

namespace orvane {

bool IsPredefinedLengthAi(std::string_view ai, int length) {
  if (length < 2 || static_cast<size_t>(length) > ai.size()) return false;
  for (int i = 0; i < length; ++i) {
    if (ai[i] < '0' || ai[i] > '9') return false;
  }
  const int prefix = (ai[0] - '0') * 10 + (ai[1] - '0');
  return prefix <= 4 || (prefix >= 11 && prefix <= 20) || (prefix >= 31 && prefix <= 36) || prefix == 41;
}

bool IsPredefinedLengthAi(std::string_view ai) {
  return IsPredefinedLengthAi(ai, static_cast<int>(ai.size()));
}

}  // namespace orvane
