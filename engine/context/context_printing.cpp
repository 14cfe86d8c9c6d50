// The template context's print calls: a sheet's command bytes, its drawn pages and its bitmaps.

#include <utility>

#include "engine/context/lfx_context.h"
#include "engine/draw/draw_pages.h"
#include "engine/draw/render_bitmaps.h"
#include "engine/draw/sheet_picture_print.h"
#include "engine/print/sheet_commands.h"
#include "label/call/print_call.h"
#include "label/encoders/printer_languages.h"

namespace orvane {

int32_t LFXContext::PrintCommands(int32_t printDefault, int32_t copies, const char* data, int32_t dataLength,
                                  std::string& output) {
  // The scope opens before the data is checked, so the check and the encoding both fall under the
  // limits of this one call and share the same drops.
  PrintCallScope printCall(drops);
  Json::Value records;
  // A refused request ends here with its own status and message, before the language is looked up,
  // and this function has not yet passed output to anything.
  if (PrintOutcome refused = CheckCommandRequest(*this, copies, data, dataLength, records); refused.status != 0)
    return Report(std::move(refused));
  const PrinterLanguage& language = PrinterLanguageOf(paper.languageName);
  if (language.IsSheetPicture()) {
    // Assigning a null value releases the parsed records before the picture path parses data
    // again, so the two parsed copies are not held at the same time.
    records = Json::Value();  // the sheet is drawn from its own reading of the data
    return Report(PrintSheetPicture(*this, language, printDefault, copies, data, dataLength, output));
  }
  return Report(EncodeSheetCommands(*this, language, printDefault, copies, data, dataLength, records, output));
}

int32_t LFXContext::RenderSheetBitmap(int32_t mono, int32_t transparent, int32_t withBackground,
                                      int32_t backgroundArg, int32_t printDefault, const char* data,
                                      int32_t dataLength, kest::gfx::Bitmap& out) {
  PrintCallScope printCall(drops);
  // On success this returns 0 and leaves status and message alone, so a preview rendered between a
  // print and the reading of its result does not disturb that result.
  return ReportFailure(
      RenderSheet(*this, mono, transparent, withBackground, backgroundArg, printDefault, data, dataLength, out));
}

int32_t LFXContext::RenderRecordBitmap(int32_t printDefault, const char* data, int32_t dataLength,
                                       kest::gfx::Bitmap& out) {
  PrintCallScope printCall(drops);
  return ReportFailure(RenderRecordLabel(*this, printDefault, data, dataLength, out));
}

int32_t LFXContext::DrawPages(int32_t printDefault, const char* data, int32_t dataLength, PageDevice& device,
                              int32_t autoFit, int32_t mono, int32_t copies) {
  PrintCallScope printCall(drops);
  // Unlike the two renderers, drawing pages counts as a print, so its success also replaces status
  // and message.
  return Report(DrawSheetPages(*this, printDefault, data, dataLength, device, autoFit, mono, copies));
}

}  // namespace orvane
