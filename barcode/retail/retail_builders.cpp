#include <vector>

#include "barcode/linear/encode_captured.h"
#include "barcode/oned/ean_upc_encoder.h"
#include "barcode/retail/retail_layout.h"

namespace BarcodeLib {

namespace {

using RetailLayoutFn = bool (*)(BarcodePath&, const TargetSize*, const std::u16string&, const std::u16string&,
                                int32_t, int32_t, int32_t, uint8_t, float, float, const BarcodeFont&, bool);

template <typename Encoder>
bool BuildRetail(RetailLayoutFn layout, const LinearRequest& r) {
  std::u16string text = r.value;
  std::u16string pattern;
  std::vector<int> segments;
  if (!EncodeCaptured<Encoder>(text, pattern, segments, r.checkDigit) || pattern.empty()) return false;
  return layout(r.path, r.targetSize, text, pattern, r.moduleWidth, r.barHeight, r.guardExtension, r.textPosition,
                r.textOffsetY, r.fontSize, r.font, r.checkDigit);
}

}  // namespace

bool BuildEan8Path(const LinearRequest& request) { return BuildRetail<EAN8Encoder>(AddEan8Bars, request); }
bool BuildEan13Path(const LinearRequest& request) { return BuildRetail<EAN13Encoder>(AddEan13Bars, request); }
bool BuildUpcAPath(const LinearRequest& request) { return BuildRetail<UPCAEncoder>(AddUpcABars, request); }
bool BuildUpcEPath(const LinearRequest& request) { return BuildRetail<UPCEEncoder>(AddUpcEBars, request); }

}  // namespace BarcodeLib
