#include "barcode/linear/linear_builders.h"

#include <vector>

#include "barcode/linear/bar_layout.h"
#include "barcode/linear/encode_captured.h"
#include "barcode/linear/linear_request.h"
#include "barcode/oned/codabar_encoder.h"
#include "barcode/oned/code11_encoder.h"
#include "barcode/oned/code128_encoder.h"
#include "barcode/oned/code39_encoder.h"
#include "barcode/oned/code93_encoder.h"
#include "barcode/oned/msi_plessey_encoder.h"
#include "barcode/oned/postnet_encoder.h"
#include "barcode/oned/two_of_five_encoder.h"

namespace BarcodeLib {

namespace {

// Elements of the Code 39 stop character.
constexpr size_t kCode39StopElements = 9;

enum class Bars { kModules, kWideNarrow, kPostnet };

// The human-readable text: the display text when there is one, else ...
enum class Shown {
  kValue,            // ... the value as passed in
  kEncoded,          // ... the text as the encoder returned it
  kEncodedOrCheck,   // ... the encoded text; a display text gets the check character appended
};

std::u16string ShownText(const LinearRequest& r, Shown shown, const std::u16string& encoded) {
  if (r.displayText.empty()) return shown == Shown::kValue ? r.value : encoded;
  std::u16string text = r.displayText;
  if (shown == Shown::kEncodedOrCheck && r.checkDigit && !encoded.empty()) text += encoded.back();
  return text;
}

bool LayOut(const LinearRequest& r, Bars bars, Shown shown, bool framedByStars, const std::u16string& encoded,
            const std::u16string& pattern, std::vector<int>& segments) {
  if (pattern.empty()) return false;
  std::u16string text = ShownText(r, shown, encoded);
  if (framedByStars && r.showStartStop) {
    text = u"*" + text + u"*";
    segments.insert(segments.begin(), 0);
    segments.push_back(static_cast<int>(pattern.size()) - static_cast<int>(kCode39StopElements));
  }
  switch (bars) {
    case Bars::kModules:
      return AddModuleBars(segments, r.path, r.targetSize, text, pattern, r.moduleWidth, r.barHeight,
                           r.textPosition, r.textAlignment, r.textOffsetX, r.textOffsetY, r.fontSize, r.font);
    case Bars::kWideNarrow:
      return AddWideNarrowBars(segments, r.path, r.targetSize, text, pattern, r.moduleWidth, r.barHeight,
                               r.wideRatio, r.textPosition, r.textAlignment, r.textOffsetX, r.textOffsetY,
                               r.fontSize, r.font);
    case Bars::kPostnet:
      return AddPostnetBars(segments, r.path, r.targetSize, text, pattern, r.moduleWidth, r.textPosition,
                            r.textAlignment, r.textOffsetX, r.textOffsetY, r.fontSize, r.font);
  }
  return false;
}

template <typename Encoder>
bool BuildLinear(const LinearRequest& r, bool encoderCheck, Bars bars, Shown shown, bool framedByStars = false) {
  std::u16string encoded = r.value;
  std::u16string pattern;
  std::vector<int> segments;
  if (!EncodeCaptured<Encoder>(encoded, pattern, segments, encoderCheck)) return false;
  return LayOut(r, bars, shown, framedByStars, encoded, pattern, segments);
}

}  // namespace

bool BuildCodabarPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                      const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight, bool checkDigit,
                      float wideRatio, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                      float textOffsetY, float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,         targetSize,    value,       displayText, moduleWidth, barHeight,
                        checkDigit,   false,         wideRatio,   textPosition, textAlignment,
                        textOffsetX,  textOffsetY,   fontSize,    font};
  return BuildLinear<CodabarEncoder>(r, checkDigit, Bars::kWideNarrow, Shown::kValue);
}

bool BuildCode11Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                     const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight, bool checkDigit,
                     uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                     float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,   value,        displayText, moduleWidth, barHeight,
                        checkDigit,  false,        0.0f,         textPosition, textAlignment,
                        textOffsetX, textOffsetY,  fontSize,     font};
  return BuildLinear<Code11Encoder>(r, checkDigit, Bars::kModules, Shown::kEncodedOrCheck);
}

bool BuildCode39Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                     const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight, bool checkDigit,
                     bool showStartStop, float wideRatio, uint8_t textPosition, uint8_t textAlignment,
                     float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,    value,       displayText,  moduleWidth, barHeight,
                        checkDigit,  showStartStop, wideRatio,   textPosition, textAlignment,
                        textOffsetX, textOffsetY,   fontSize,    font};
  return BuildLinear<Code39Encoder>(r, checkDigit, Bars::kWideNarrow, Shown::kEncodedOrCheck, true);
}

bool BuildCode39ExtPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                        const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                        bool checkDigit, bool showStartStop, float wideRatio, uint8_t textPosition,
                        uint8_t textAlignment, float textOffsetX, float textOffsetY, float fontSize,
                        const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,    value,       displayText,  moduleWidth, barHeight,
                        checkDigit,  showStartStop, wideRatio,   textPosition, textAlignment,
                        textOffsetX, textOffsetY,   fontSize,    font};
  return BuildLinear<Code39ExtEncoder>(r, checkDigit, Bars::kWideNarrow, Shown::kEncodedOrCheck, true);
}

bool BuildCode93Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                     const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                     uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                     float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,    displayText,  moduleWidth,  barHeight, false, false,
                        0.0f,        textPosition, textAlignment, textOffsetX, textOffsetY, fontSize, font};
  return BuildLinear<Code93Encoder>(r, true, Bars::kModules, Shown::kValue);
}

bool BuildCode93ExtPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                        const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                        uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                        float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,    displayText,  moduleWidth,  barHeight, false, false,
                        0.0f,        textPosition, textAlignment, textOffsetX, textOffsetY, fontSize, font};
  return BuildLinear<Code93ExtEncoder>(r, true, Bars::kModules, Shown::kValue);
}

bool BuildCode128Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                      const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                      uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                      float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,    displayText,  moduleWidth,  barHeight, false, false,
                        0.0f,        textPosition, textAlignment, textOffsetX, textOffsetY, fontSize, font};
  return BuildLinear<Code128Encoder>(r, true, Bars::kModules, Shown::kEncoded);
}

bool BuildCode128APath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                       const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                       uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                       float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,    displayText,  moduleWidth,  barHeight, false, false,
                        0.0f,        textPosition, textAlignment, textOffsetX, textOffsetY, fontSize, font};
  return BuildLinear<Code128AEncoder>(r, true, Bars::kModules, Shown::kEncoded);
}

bool BuildCode128BPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                       const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                       uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                       float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,    displayText,  moduleWidth,  barHeight, false, false,
                        0.0f,        textPosition, textAlignment, textOffsetX, textOffsetY, fontSize, font};
  return BuildLinear<Code128BEncoder>(r, true, Bars::kModules, Shown::kEncoded);
}

bool BuildCode128CPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                       const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                       uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                       float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,    displayText,  moduleWidth,  barHeight, false, false,
                        0.0f,        textPosition, textAlignment, textOffsetX, textOffsetY, fontSize, font};
  return BuildLinear<Code128CEncoder>(r, true, Bars::kModules, Shown::kEncoded);
}

bool BuildInterleaved2of5Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                              const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                              bool checkDigit, float wideRatio, uint8_t textPosition, uint8_t textAlignment,
                              float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,     displayText,  moduleWidth, barHeight,
                        checkDigit,  false,       wideRatio, textPosition, textAlignment,
                        textOffsetX, textOffsetY, fontSize,  font};
  return BuildLinear<Interleaved2of5Encoder>(r, checkDigit, Bars::kWideNarrow, Shown::kEncodedOrCheck);
}

bool BuildStandard2of5Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                           const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                           bool checkDigit, float wideRatio, uint8_t textPosition, uint8_t textAlignment,
                           float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,     displayText,  moduleWidth, barHeight,
                        checkDigit,  false,       wideRatio, textPosition, textAlignment,
                        textOffsetX, textOffsetY, fontSize,  font};
  return BuildLinear<Standard2of5Encoder>(r, checkDigit, Bars::kWideNarrow, Shown::kEncodedOrCheck);
}

bool BuildPlesseyPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                      const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight, bool checkDigit,
                      uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                      float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,    displayText,  moduleWidth, barHeight,
                        checkDigit,  false,       0.0f,     textPosition, textAlignment,
                        textOffsetX, textOffsetY, fontSize, font};
  return BuildLinear<MSIPlesseyEncoder>(r, checkDigit, Bars::kModules, Shown::kEncodedOrCheck);
}

bool BuildPostnetPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                      const std::u16string& displayText, int32_t moduleWidth, bool checkDigit,
                      uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                      float fontSize, const BarcodeFont& font) {
  const LinearRequest r{path,        targetSize,  value,    displayText,  moduleWidth, 0,
                        checkDigit,  false,       0.0f,     textPosition, textAlignment,
                        textOffsetX, textOffsetY, fontSize, font};
  return BuildLinear<PostNetEncoder>(r, true, Bars::kPostnet, Shown::kEncodedOrCheck);
}

}  // namespace BarcodeLib
