#include "barcode/oned/code128_encoder.h"

#include "barcode/oned/code128_symbols.h"
#include "barcode/oned/pattern_util.h"

namespace BarcodeLib {
namespace {

constexpr EncodeError kEmpty = u"[Code128] Invalid text length 0.";

enum class CodeSet { A, B, C };

bool DigitPairAt(const std::u16string& text, size_t i) {
  return i + 1 < text.size() && IsDigit(text[i]) && IsDigit(text[i + 1]);
}

bool FourDigitsAt(const std::u16string& text, size_t i) {
  return i + 3 < text.size() && DigitPairAt(text, i) && DigitPairAt(text, i + 2);
}

// START C for two leading digits, else START B for a printable first character, else START A.
CodeSet StartSet(const std::u16string& text) {
  if (DigitPairAt(text, 0)) return CodeSet::C;
  return text[0] > 31 ? CodeSet::B : CodeSet::A;
}

int StartValue(CodeSet set) {
  switch (set) {
    case CodeSet::A: return kCode128StartA;
    case CodeSet::B: return kCode128StartB;
    default: return kCode128StartC;
  }
}

int CodeValue(CodeSet set) {
  switch (set) {
    case CodeSet::A: return kCode128CodeA;
    case CodeSet::B: return kCode128CodeB;
    default: return kCode128CodeC;
  }
}

// Writes the symbols of a text whose code set may change, with CODE symbols at each change.
class SwitchingWriter {
 public:
  SwitchingWriter(Code128Encoder& encoder, std::u16string& out, std::vector<int>& segments,
                  CodeSet start)
      : encoder_(encoder), writer_(out, StartValue(start)), segments_(segments), set_(start) {}

  CodeSet set() const { return set_; }

  void Enter(CodeSet target) {
    if (set_ != target) writer_.Switch(CodeValue(target));
    set_ = target;
  }

  void Pair(const std::u16string& text, size_t i) {
    Enter(CodeSet::C);
    writer_.Data(ParseDigits(text, i, 2), segments_, true);
  }

  void Fnc1InSetC() { writer_.Data(kCode128Fnc1, segments_, true); }

  // One character in set A or B: set A keeps everything below 96, the other sets take set A only
  // for control characters.
  void Single(char16_t c, bool pairPositions) {
    const bool useA = set_ == CodeSet::A ? c < 96 : c < 32;
    Enter(useA ? CodeSet::A : CodeSet::B);
    writer_.Data(useA ? encoder_.ValueInSetA(c) : encoder_.ValueInSetB(c), segments_, pairPositions);
  }

  void Finish(std::string_view termination) { writer_.Finish(termination); }

 private:
  Code128Encoder& encoder_;
  Code128Writer writer_;
  std::vector<int>& segments_;
  CodeSet set_;
};

// The symbols of a fixed set, each character one symbol with one position. U+0080 stands for
// FNC1 here, in place of U+FF1A.
template <typename ValueOf>
void EncodeFixedSet(const std::u16string& text, std::u16string& out, std::vector<int>& segments,
                    int startValue, std::string_view termination, EncodeError unsupported,
                    ValueOf valueInSet) {
  Code128Writer writer(out, startValue);
  for (char16_t c : text) {
    if (c == kCode128Fnc1Char) throw unsupported;
    writer.Data(c == kCode128FixedSetFnc1Char ? kCode128Fnc1 : valueInSet(c), segments, false);
  }
  writer.Finish(termination);
}

}  // namespace

void Code128Encoder::CheckDigit(const std::u16string&, std::u16string& out) { out.clear(); }

int Code128Encoder::ValueInSetA(char16_t c) {
  if (c < 32) return c + 64;
  if (c < 96) return c - 32;
  if (c == kCode128Fnc1Char) return kCode128Fnc1;
  throw EncodeError{u"[Code128A] The text contains not suported chars."};
}

int Code128Encoder::ValueInSetB(char16_t c) {
  if (c >= 32 && c <= 127) return c - 32;
  if (c == kCode128Fnc1Char) return kCode128Fnc1;
  throw EncodeError{u"[Code128B] The text contains not suported chars."};
}

void Code128Encoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                            bool) {
  // The text without its AI marks, kept a thread so that a warm call allocates nothing for it.
  thread_local std::u16string data;
  data.clear();
  for (const char16_t c : text)
    if (c != kCode128AiOpen && c != kCode128AiClose) data.push_back(c);
  if (data.empty()) throw kEmpty;

  SwitchingWriter writer(*this, out, segments, StartSet(data));
  size_t i = 0;
  while (i < data.size()) {
    const bool inC = writer.set() == CodeSet::C;
    if (inC ? DigitPairAt(data, i) : FourDigitsAt(data, i)) {
      writer.Pair(data, i);
      i += 2;
      continue;
    }
    if (inC && data[i] == kCode128Fnc1Char) {
      writer.Fnc1InSetC();
    } else {
      writer.Single(data[i], false);
    }
    ++i;
  }
  writer.Finish(termination_);
  // What is shown, written over the text: brackets for the AI marks, FNC1 left out.
  size_t shown = 0;
  for (const char16_t c : text) {
    if (c == kCode128AiOpen) {
      text[shown++] = u'(';
    } else if (c == kCode128AiClose) {
      text[shown++] = u')';
    } else if (c != kCode128Fnc1Char) {
      text[shown++] = c;
    }
  }
  text.resize(shown);
}

void Code128AEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                             bool) {
  if (text.empty()) throw EncodeError{u"[Code128A] Invalid text length."};
  EncodeFixedSet(text, out, segments, kCode128StartA, termination_,
                 u"[Code128A] The text contains not suported chars.",
                 [this](char16_t c) { return ValueInSetA(c); });
}

void Code128BEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                             bool) {
  if (text.empty()) throw EncodeError{u"[Code128B] Invalid text length."};
  EncodeFixedSet(text, out, segments, kCode128StartB, termination_,
                 u"[Code128B] The text contains not suported chars.",
                 [this](char16_t c) { return ValueInSetB(c); });
}

void Code128CEncoder::Encode(std::u16string& text, std::u16string& out, std::vector<int>& segments,
                             bool) {
  if (text.empty()) throw kEmpty;
  SwitchingWriter writer(*this, out, segments, StartSet(text));
  size_t i = 0;
  while (i < text.size()) {
    if (DigitPairAt(text, i)) {
      writer.Pair(text, i);
      i += 2;
    } else {
      writer.Single(text[i], true);
      ++i;
    }
  }
  writer.Finish(termination_);
}

}  // namespace BarcodeLib
