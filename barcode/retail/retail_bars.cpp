#include <cmath>

#include "barcode/linear/bar_layout.h"
#include "barcode/retail/retail_layout.h"
#include "barcode/retail/retail_shape.h"

namespace BarcodeLib {

namespace retail {

namespace {

// The guard extension before fitting, so that after the stretch it keeps about its requested size.
int64_t GuardBeforeFit(int32_t guardExtension, int32_t barHeight, const TargetSize* targetSize) {
  if (guardExtension <= 0 || targetSize == nullptr || targetSize->height <= 0) return guardExtension;
  return std::llround(static_cast<double>(guardExtension) * barHeight / targetSize->height);
}

bool IsGuardModule(const RetailShape& shape, size_t index) {
  size_t end = 0;
  for (const ModuleRun& run : shape.runs) {
    end += static_cast<size_t>(run.modules);
    if (index < end) return run.guard;
  }
  return false;
}

}  // namespace

bool LayOutRetail(const RetailShape& shape, BarcodePath& path, const TargetSize* targetSize,
                  const std::u16string& text, const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight,
                  int32_t guardExtension, uint8_t textPosition, float textOffsetY, float fontSize,
                  const BarcodeFont& font, bool checkDigit) {
  const size_t n = pattern.size();
  const int64_t guard = GuardBeforeFit(guardExtension, barHeight, targetSize);
  if (!IsSymbolExtent(moduleWidth) || !IsSymbolExtent(int64_t(moduleWidth) * int64_t(n)) ||
      !IsSymbolExtent(barHeight) || !IsSymbolExtent(guard > 0 ? barHeight + guard : barHeight))
    return false;

  path.Reset();
  path.width = moduleWidth * static_cast<int32_t>(n);
  path.height = barHeight;
  const auto c = static_cast<int32_t>(guard);
  const int32_t gy = c > 0 && textPosition == 1 ? -c : 0;
  int32_t x = 0;
  for (size_t i = 0; i < n; ++i, x += moduleWidth) {
    if (pattern[i] != u'1') continue;
    if (c > 0 && IsGuardModule(shape, i))
      path.AddBar({x, gy, moduleWidth, barHeight + c});
    else
      path.AddBar({x, 0, moduleWidth, barHeight});
  }
  path.bounds = {0, static_cast<float>(gy), static_cast<float>(path.width),
                 static_cast<float>(c > 0 ? barHeight + c : barHeight)};
  FitBarcodePath(path, targetSize);

  if ((textPosition == 1 || textPosition == 2) && text.size() == shape.textLength)
    AddRetailDigits(shape, path, targetSize, text, moduleWidth, n, textPosition, textOffsetY, fontSize, font,
                    checkDigit);
  return true;
}

}  // namespace retail

bool AddEan8Bars(BarcodePath& path, const TargetSize* targetSize, const std::u16string& text,
                 const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight, int32_t guardExtension,
                 uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font, bool checkDigit) {
  return retail::LayOutRetail(retail::Ean8Shape(), path, targetSize, text, pattern, moduleWidth, barHeight,
                              guardExtension, textPosition, textOffsetY, fontSize, font, checkDigit);
}

bool AddEan13Bars(BarcodePath& path, const TargetSize* targetSize, const std::u16string& text,
                  const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight, int32_t guardExtension,
                  uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font,
                  bool checkDigit) {
  return retail::LayOutRetail(retail::Ean13Shape(), path, targetSize, text, pattern, moduleWidth, barHeight,
                              guardExtension, textPosition, textOffsetY, fontSize, font, checkDigit);
}

bool AddUpcABars(BarcodePath& path, const TargetSize* targetSize, const std::u16string& text,
                 const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight, int32_t guardExtension,
                 uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font, bool checkDigit) {
  return retail::LayOutRetail(retail::UpcAShape(), path, targetSize, text, pattern, moduleWidth, barHeight,
                              guardExtension, textPosition, textOffsetY, fontSize, font, checkDigit);
}

bool AddUpcEBars(BarcodePath& path, const TargetSize* targetSize, const std::u16string& text,
                 const std::u16string& pattern, int32_t moduleWidth, int32_t barHeight, int32_t guardExtension,
                 uint8_t textPosition, float textOffsetY, float fontSize, const BarcodeFont& font, bool checkDigit) {
  return retail::LayOutRetail(retail::UpcEShape(), path, targetSize, text, pattern, moduleWidth, barHeight,
                              guardExtension, textPosition, textOffsetY, fontSize, font, checkDigit);
}

}  // namespace BarcodeLib
