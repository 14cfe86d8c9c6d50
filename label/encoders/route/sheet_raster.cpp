/*
 * Makes the 1-bit picture of a whole sheet: the page turn comes first, skipped at 0, and the
 * conversion last, with a null bitmap ending the work early.
 */
#include "label/encoders/route/sheet_raster.h"

#include <utility>

#include "label/encoders/base/base_encoder.h"
#include "label/encoders/render/bitmap_convert.h"

namespace orvane {

using kest::gfx::Bitmap;

Bitmap SheetMonoBitmap(Bitmap sheet, int32_t pageRotation) {
  if (sheet.IsNull()) return {};
  const int32_t rotation = EncoderRotation(pageRotation);
  if (rotation != 0) {
    sheet = RotateBitmap(std::move(sheet), rotation, nullptr);
    if (sheet.IsNull()) return {};
  }
  return ToMonochromeBitmap(std::move(sheet), true);
}

}  // namespace orvane
