/*
 * Runs one encoder on its own copy of the text and turns module strings into run lengths and then
 * narrow and wide elements, so that tests compare plain values.
 */
#include "tests/barcode/oned_test_util.h"

#include "common/text/text_convert.h"

namespace oned_test {

Encoded Run(EncodeFn encode, const std::u16string& text, bool addCheck) {
  Encoded result;
  result.text = text;
  try {
    encode(result.text, result.pattern, result.segments, addCheck);
  } catch (BarcodeLib::EncodeError message) {
    result.refused = true;
    result.message = message;
  }
  return result;
}

std::vector<int> RunLengths(const std::u16string& modules) {
  std::vector<int> runs;
  for (size_t i = 0; i < modules.size(); ++i) {
    if (i == 0 || modules[i] != modules[i - 1]) {
      runs.push_back(1);
    } else {
      ++runs.back();
    }
  }
  return runs;
}

std::u16string NarrowWide(const std::vector<int>& runs) {
  std::u16string elements;
  // Any run other than 1 or 2 becomes '?', so {1, 2, 3} gives "01?" and a comparison with real
  // elements fails.
  for (int run : runs) elements.push_back(run == 1 ? u'0' : run == 2 ? u'1' : u'?');
  return elements;
}

std::string ToUtf8(const std::u16string& text) {
  std::string utf8;
  return WideToUtf8(text, utf8);
}

}  // namespace oned_test
