// LFXContext::PrintSheetPicture: DP, ESC and ESC-HPRT print the rendered sheet as one picture.

#include <string>

#include "engine/context/lfx_context.h"
#include "engine/print/print_messages.h"
#include "engine/print/printer_language.h"
#include "engine/rfid/rfid_content_reader.h"
#include "label/encoders/dp_encoder.h"
#include "label/encoders/sheet_raster.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

int32_t LFXContext::PrintSheetPicture(PrinterLanguage language, int32_t printDefault, int32_t copies, const char* data,
                                      int32_t dataLength, std::string& output) {
  // Built for all three languages but used only for DP; the ESC branches produce their bytes
  // without an encoder object.
  DPEncoder dp(paper, copies, initParams);
  if (language == PrinterLanguage::kDp) {
    dp.BeginLabel();
  } else if (rfid.enabled && rfid.type != 0) {
    // The ESC streams have no tag command: a tag write is refused before anything is rendered.
    std::string tagData;
    // Only content that evaluates to true is refused; when it gives false there is nothing to
    // write and the picture is printed.
    if (EvaluateRfidContent(rfid, printDefault != 0, data, dataLength, tagData))
      return Fail(kTagWriteUnsupported, kTagWriteUnsupportedText);
  }

  kest::gfx::Bitmap sheet;
  // When a record failed, the status already held by the context is returned, so the general
  // picture error does not overwrite the more exact one.
  if (RenderSheetBitmap(0, 0, 0, 0, printDefault, data, dataLength, sheet) != 0)
    return drops.failure ? status : Fail(kSheetPictureStatus, kSheetPictureText);

  if (language != PrinterLanguage::kDp) {
    std::string bytes;
    // The bitmap is moved into whichever encoder runs, so sheet must not be used afterwards.
    const bool encoded = language == PrinterLanguage::kEsc ? EncodeEscPosRaster(std::move(sheet), paper.rotation, bytes)
                                                           : EncodeEscBitImage(std::move(sheet), paper.rotation, bytes);
    // The copies are made by repeating the byte stream, whereas DP receives the count in its
    // constructor. Working on a local string keeps output unchanged if either step fails.
    if (!encoded || !RepeatForCopies(bytes, copies)) return Fail(kSheetPictureStatus, kEscEncodingText);
    output = std::move(bytes);
    return Succeed(kSuccessText);
  }

  // For DP the picture goes in before the tag, and both must lie between BeginLabel and EndLabel.
  dp.EncodeImage(std::move(sheet));
  if (rfid.enabled) {
    std::string tagData;
    if (EvaluateRfidContent(rfid, printDefault != 0, data, dataLength, tagData)) dp.EncodeRfid(rfid, tagData);
  }
  dp.EndLabel();
  // Tested before TakeOutput, so a refused tag leaves output as it was.
  if (dp.Refused()) return Fail(kTagDataRefused, kTagDataRefusedText);
  dp.TakeOutput(output);
  return Succeed(kSuccessText);
}

}  // namespace orvane
