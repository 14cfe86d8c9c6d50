// LFXContext::PrintCommands: the printer command bytes of one sheet.

#include <memory>
#include <vector>

#include "engine/context/lfx_context.h"
#include "engine/print/encoder_factory.h"
#include "engine/print/print_data.h"
#include "engine/print/print_messages.h"
#include "engine/print/printer_language.h"
#include "engine/print/sheet_layout.h"
#include "label/call/print_call.h"
#include "label/encoders/base_encoder.h"

namespace orvane {

// Call this only once encoder.Refused() is true: any reason other than kTagUnsupported is reported
// as refused tag data.
int32_t LFXContext::FailRefused(const BaseEncoder& encoder) {
  if (encoder.RefusalReason() == BaseEncoder::Refusal::kTagUnsupported)
    return Fail(kTagWriteUnsupported, kTagWriteUnsupportedText);
  return Fail(kTagDataRefused, kTagDataRefusedText);
}

int32_t LFXContext::PrintCommands(int32_t printDefault, int32_t copies, const char* data, int32_t dataLength,
                                  std::string& output) {
  // The scope opens before the data is parsed, because parsing may report a cut to the running
  // call.
  PrintCallScope printCall(drops);
  if (copies < 1) return Fail(-1, kCopiesText);
  // A template without elements is still a job when it has a tag to write.
  if (elements.empty() && !rfid.enabled) return Fail(-2, kNoElementsText);
  Json::Value record;
  if (!ParsePrintData(data, dataLength, record)) return Fail(-3, kNotJsonText);

  const PrinterLanguage language = PrinterLanguageOf(paper.languageName);
  // These languages must branch off before MakeEncoder, which returns null for them and would turn
  // the job into "language not supported".
  if (IsSheetPictureLanguage(language))
    return PrintSheetPicture(language, printDefault, copies, data, dataLength, output);
  std::unique_ptr<BaseEncoder> encoder = MakeEncoder(language, paper, copies, initParams);
  if (!encoder) return Fail(kLanguageNotSupported, kLanguageNotSupportedText);

  std::vector<CellPlacement> cells;
  // The cells point into record, so it has to stay alive and keep its structure until the last one
  // is encoded.
  const SheetShape shape = PlaceRecords(paper, record, cells);
  if (shape != SheetShape::kOk) return Fail(SheetShapeStatus(shape), SheetShapeText(shape));

  encoder->BeginLabel();
  if (rfid.enabled) {
    std::string tagData;
    // A false result only means that no tag is encoded; the label goes on unless a drop was
    // recorded.
    if (EvaluateRfidContent(rfid, printDefault != 0, data, dataLength, tagData)) encoder->EncodeRfid(rfid, tagData);
    // A tag the language cannot write stops the job before any record is bound.
    if (encoder->Refused()) return FailRefused(*encoder);
    if (drops.failure) return FailRecord();
  }
  // With no cells, as for an empty array on a sheet of several labels, the loop is skipped and the
  // label is still begun and ended.
  for (const CellPlacement& cell : cells) {
    EncodeRecord(printDefault, *cell.record, *encoder, cell.x, cell.y);
    if (drops.failure) return FailRecord();
  }
  encoder->EndLabel();
  // Asked again because encoding the records or ending the label may also lead to a refusal.
  // Output is written only after this test, so a failed job on this path leaves the caller's
  // string alone.
  if (encoder->Refused()) return FailRefused(*encoder);
  encoder->TakeOutput(output);
  return Succeed(u"");
}

}  // namespace orvane
