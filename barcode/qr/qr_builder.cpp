/*
 * Converts the value to UTF-8, encodes it as a QR symbol and draws the dark modules into the path.
 * The path is first touched once encoding and the grid's size check have both succeeded, so a
 * false result leaves it as it was. Begin must come before the modules and Finish after them.
 */
#include "barcode/qr/qr_builder.h"

#include <memory>
#include <new>

#include "barcode/matrix/module_layout.h"
#include "barcode/qr/qr_encoder.h"
#include "common/text/text_convert.h"

namespace BarcodeLib {

bool BuildQrPath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                 const std::u16string& displayText, int32_t moduleWidth, int32_t moduleHeight, uint8_t textPosition,
                 uint8_t textAlignment, float textOffsetX, float textOffsetY, float fontSize, const BarcodeFont& font,
                 int32_t qrLevel, int32_t qrVersion, bool qrAllowLarger, int32_t qrMask) {
  std::string bytes;
  WideToUtf8(value, bytes);
  // The matrix and its work buffers are too large for the stack.
  std::unique_ptr<QrEncoder> encoder(new (std::nothrow) QrEncoder());
  // A failed allocation gives null here instead of an exception, and is reported as false like
  // data that cannot be encoded.
  if (encoder == nullptr || !encoder->Encode(qrLevel, qrVersion, qrAllowLarger, qrMask, bytes.c_str())) return false;
  const ModuleGrid grid(encoder->size, encoder->size, moduleWidth, moduleHeight);
  if (!grid.Fits()) return false;
  grid.Begin(path);
  for (int x = 0; x < encoder->size; ++x)
    for (int y = 0; y < encoder->size; ++y)
      if (encoder->IsDark(x, y)) grid.AddDark(path, x, y);
  grid.Finish(path, targetSize,
              {value, displayText, textPosition, textAlignment, textOffsetX, textOffsetY, fontSize, font});
  return true;
}

}  // namespace BarcodeLib
