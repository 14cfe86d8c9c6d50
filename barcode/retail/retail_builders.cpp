#include <vector>

#include "barcode/linear/encode_captured.h"
#include "barcode/oned/ean_upc_encoder.h"
#include "barcode/retail/retail_layout.h"

namespace BarcodeLib {

namespace {

using RetailLayoutFn = bool (*)(BarcodePath&, const TargetSize*, const std::u16string&, const std::u16string&,
                                int32_t, int32_t, int32_t, uint8_t, float, float, const BarcodeFont&, bool);

template <typename Encoder>
bool BuildRetail(RetailLayoutFn layout, BarcodePath& path, const TargetSize* targetSize,
                 const std::u16string& value, int32_t moduleWidth, int32_t barHeight, bool checkDigit,
                 int32_t guardExtension, uint8_t textPosition, float textOffsetY, float fontSize,
                 const BarcodeFont& font) {
  std::u16string text = value;
  std::u16string pattern;
  std::vector<int> segments;
  if (!EncodeCaptured<Encoder>(text, pattern, segments, checkDigit) || pattern.empty()) return false;
  return layout(path, targetSize, text, pattern, moduleWidth, barHeight, guardExtension, textPosition, textOffsetY,
                fontSize, font, checkDigit);
}

}  // namespace

bool BuildEan8Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                   int32_t moduleWidth, int32_t barHeight, bool checkDigit, int32_t guardExtension,
                   uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font) {
  return BuildRetail<EAN8Encoder>(AddEan8Bars, path, targetSize, value, moduleWidth, barHeight, checkDigit,
                                  guardExtension, textPosition, textOffsetY, fontSize, font);
}

bool BuildEan13Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                    int32_t moduleWidth, int32_t barHeight, bool checkDigit, int32_t guardExtension,
                    uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font) {
  return BuildRetail<EAN13Encoder>(AddEan13Bars, path, targetSize, value, moduleWidth, barHeight, checkDigit,
                                   guardExtension, textPosition, textOffsetY, fontSize, font);
}

bool BuildUpcAPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                   int32_t moduleWidth, int32_t barHeight, bool checkDigit, int32_t guardExtension,
                   uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font) {
  return BuildRetail<UPCAEncoder>(AddUpcABars, path, targetSize, value, moduleWidth, barHeight, checkDigit,
                                  guardExtension, textPosition, textOffsetY, fontSize, font);
}

bool BuildUpcEPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                   int32_t moduleWidth, int32_t barHeight, bool checkDigit, int32_t guardExtension,
                   uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font) {
  return BuildRetail<UPCEEncoder>(AddUpcEBars, path, targetSize, value, moduleWidth, barHeight, checkDigit,
                                  guardExtension, textPosition, textOffsetY, fontSize, font);
}

}  // namespace BarcodeLib
