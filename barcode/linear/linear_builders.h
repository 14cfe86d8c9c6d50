#pragma once
// Builders of the linear symbols other than EAN and UPC: encode the value, lay out the bars, fit them
// to targetSize (null or a non-positive value: natural size) and add the human-readable text.
// Each returns false, the path untouched, when the encoder refuses the value, the value encodes to
// nothing or the geometry is out of range; otherwise true. displayText, when not empty, is shown in
// place of the value.

#include <cstdint>
#include <string>

#include "barcode/path/barcode_path.h"
#include "barcode/path/fit_barcode_path.h"
#include "barcode/text/barcode_font.h"

namespace BarcodeLib {

bool BuildCodabarPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                      const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight, bool checkDigit,
                      float wideRatio, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                      float textOffsetY, float fontSize, const BarcodeFont& font);
bool BuildCode11Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                     const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight, bool checkDigit,
                     uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                     float fontSize, const BarcodeFont& font);
// showStartStop frames the text with '*'.
bool BuildCode39Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                     const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight, bool checkDigit,
                     bool showStartStop, float wideRatio, uint8_t textPosition, uint8_t textAlignment,
                     float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font);
bool BuildCode39ExtPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                        const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                        bool checkDigit, bool showStartStop, float wideRatio, uint8_t textPosition,
                        uint8_t textAlignment, float textOffsetX, float textOffsetY, float fontSize,
                        const BarcodeFont& font);
// Code 93 and Code 128 always carry their check characters.
bool BuildCode93Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                     const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                     uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                     float fontSize, const BarcodeFont& font);
bool BuildCode93ExtPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                        const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                        uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                        float fontSize, const BarcodeFont& font);
bool BuildCode128Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                      const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                      uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                      float fontSize, const BarcodeFont& font);
bool BuildCode128APath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                       const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                       uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                       float fontSize, const BarcodeFont& font);
bool BuildCode128BPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                       const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                       uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                       float fontSize, const BarcodeFont& font);
bool BuildCode128CPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                       const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                       uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                       float fontSize, const BarcodeFont& font);
bool BuildInterleaved2of5Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                              const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                              bool checkDigit, float wideRatio, uint8_t textPosition, uint8_t textAlignment,
                              float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font);
bool BuildStandard2of5Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                           const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight,
                           bool checkDigit, float wideRatio, uint8_t textPosition, uint8_t textAlignment,
                           float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font);
bool BuildPlesseyPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                      const std::u16string& displayText, int32_t moduleWidth, int32_t barHeight, bool checkDigit,
                      uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                      float fontSize, const BarcodeFont& font);
// Bars are 9 x moduleWidth tall; checkDigit only decides whether the text shows the check digit.
bool BuildPostnetPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                      const std::u16string& displayText, int32_t moduleWidth, bool checkDigit,
                      uint8_t textPosition, uint8_t textAlignment, float textOffsetX, float textOffsetY,
                      float fontSize, const BarcodeFont& font);

}  // namespace BarcodeLib
