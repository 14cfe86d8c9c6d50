#pragma once
// Runs a 1D encoder on the stack with every failure turned into false.

#include <string>
#include <vector>

#include "barcode/oned/barcode_encoder.h"

namespace BarcodeLib {

// Encodes text (changed as the encoder changes it) into pattern and segments. A refusal message or
// any other failure, exhausted memory included, gives false.
template <typename Encoder>
bool EncodeCaptured(std::u16string& text, std::u16string& pattern, std::vector<int>& segments, bool addCheck) {
  try {
    Encoder encoder;
    encoder.Encode(text, pattern, segments, addCheck);
    return true;
  } catch (EncodeError) {
    return false;
  } catch (...) {
    return false;
  }
}

}  // namespace BarcodeLib
