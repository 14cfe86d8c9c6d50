#pragma once
// Running a 1D encoder in a test: its results, its refusal message, and the bar and space widths of
// a module string.

#include <string>
#include <vector>

#include "barcode/oned/barcode_encoder.h"

namespace oned_test {

using EncodeFn = void (*)(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                          bool addCheck);

// Constructs the encoder on the stack for one Encode, as the builders do.
template <typename Encoder>
void EncodeWith(std::u16string& text, std::u16string& out, std::vector<int>& segments, bool addCheck) {
  Encoder encoder;
  encoder.Encode(text, out, segments, addCheck);
}

struct Encoded {
  bool refused = false;
  std::u16string message;  // when refused
  std::u16string text;     // the text as the encoder left it
  std::u16string pattern;
  std::vector<int> segments;
};

Encoded Run(EncodeFn encode, const std::u16string& text, bool addCheck);

// The lengths of the runs of equal characters of a module string, from its first character.
std::vector<int> RunLengths(const std::u16string& modules);

// An element string ('1' wide) from run lengths of one or two modules.
std::u16string NarrowWide(const std::vector<int>& runs);

std::string ToUtf8(const std::u16string& text);

}  // namespace oned_test
