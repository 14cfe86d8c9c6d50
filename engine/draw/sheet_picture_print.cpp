/*
 * Turns a rendered sheet into printer command bytes along one of two paths. The ESC languages
 * encode the picture to a byte string that is repeated for the copies, while the kPrbuf language
 * goes through the DP encoder in the fixed order BeginLabel, EncodeImage, EncodeRfid, EndLabel,
 * TakeOutput. On both paths output is written only after the last check has passed.
 */
#include "engine/draw/sheet_picture_print.h"

#include "engine/binding/rfid_tag_data.h"
#include "engine/draw/render_bitmaps.h"
#include "engine/print/print_messages.h"
#include "label/encoders/dp/dp_encoder.h"
#include "label/encoders/esc/esc_raster.h"
#include "platform/gfx/bitmap.h"

namespace orvane {

PrintOutcome PrintSheetPicture(LoadedTemplate& loaded, const PrinterLanguage& language, int32_t printDefault,
                               int32_t copies, const char* data, int32_t dataLength, std::string& output) {
  const KPaper& paper = loaded.paper;
  const RfidContent& rfid = loaded.rfid;
  DPEncoder dp(paper, copies, loaded.initParams);
  if (language.sheetPicture == SheetPicture::kPrbuf) {
    dp.BeginLabel();
  } else if (rfid.enabled && rfid.type != 0) {
    // The ESC streams have no tag command: a tag write is refused before anything is rendered.
    std::string tagData;
    // A template with a tag set up still prints when the evaluation returns false; only a tag
    // write that would really take place is refused.
    if (EvaluateRfidContent(rfid, printDefault != 0, data, dataLength, tagData))
      return {kTagWriteUnsupported, kTagWriteUnsupportedText};
  }

  kest::gfx::Bitmap sheet;
  // The zeros ask for a colour sheet on white with no page background. A record failure keeps its
  // own outcome, and other render errors are reported under the one sheet picture status.
  if (PrintOutcome rendered = RenderSheet(loaded, 0, 0, 0, 0, printDefault, data, dataLength, sheet);
      rendered.status != 0)
    return loaded.drops.failure ? std::move(rendered) : PrintOutcome{kSheetPictureStatus, kSheetPictureText};

  if (language.sheetPicture != SheetPicture::kPrbuf) {
    std::string bytes;
    const bool encoded = language.sheetPicture == SheetPicture::kEscRaster
                             ? EncodeEscPosRaster(std::move(sheet), paper.rotation, bytes)
                             : EncodeEscBitImage(std::move(sheet), paper.rotation, bytes);
    // Copies are made here by repeating the bytes; the DP encoder was given the count when it was
    // constructed.
    if (!encoded || !RepeatForCopies(bytes, copies)) return {kSheetPictureStatus, kEscEncodingText};
    output = std::move(bytes);
    return {0, kSuccessText};
  }

  dp.EncodeImage(std::move(sheet));
  if (rfid.enabled) {
    std::string tagData;
    if (EvaluateRfidContent(rfid, printDefault != 0, data, dataLength, tagData)) dp.EncodeRfid(rfid, tagData);
  }
  dp.EndLabel();
  if (dp.Refused()) return {kTagDataRefused, kTagDataRefusedText};
  dp.TakeOutput(output);
  return {0, kSuccessText};
}

}  // namespace orvane
