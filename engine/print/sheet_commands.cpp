/*
 * Prints a sheet in two steps that share one parsed JSON value. CheckCommandRequest validates the
 * request and fills records; EncodeSheetCommands then places those records in cells and feeds them
 * to a single encoder between BeginLabel and EndLabel. Failures during binding are not returned
 * but recorded in loaded.drops, which is therefore polled after the tag and after each record. The
 * output string is touched only at the very end.
 */
#include "engine/print/sheet_commands.h"

#include <memory>
#include <vector>

#include "engine/binding/record_binding.h"
#include "engine/binding/rfid_tag_data.h"
#include "engine/print/print_data.h"
#include "engine/print/print_messages.h"
#include "engine/print/record_failure.h"
#include "engine/print/sheet_layout.h"
#include "label/encoders/base/base_encoder.h"

namespace orvane {

namespace {

// The outcome of an encoder that refused the job.
PrintOutcome Refused(const BaseEncoder& encoder) {
  // The caller has already seen Refused() return true; this only sorts the reason, with refused
  // data as the fallback.
  if (encoder.RefusalReason() == BaseEncoder::Refusal::kTagUnsupported)
    return {kTagWriteUnsupported, kTagWriteUnsupportedText};
  return {kTagDataRefused, kTagDataRefusedText};
}

}  // namespace

PrintOutcome CheckCommandRequest(const LoadedTemplate& loaded, int32_t copies, const char* data, int32_t dataLength,
                                 Json::Value& records) {
  if (copies < 1) return {-1, kCopiesText};
  if (loaded.elements.empty() && !loaded.rfid.enabled) return {-2, kNoElementsText};
  if (!ParsePrintData(data, dataLength, records)) return {-3, kNotJsonText};
  // Tested after parsing, because a cut reported there can be what failed the call.
  if (loaded.drops.failure) return RecordFailure(loaded);
  return {};
}

PrintOutcome EncodeSheetCommands(LoadedTemplate& loaded, const PrinterLanguage& language, int32_t printDefault,
                                 int32_t copies, const char* data, int32_t dataLength, Json::Value& records,
                                 std::string& output) {
  std::unique_ptr<BaseEncoder> encoder = MakeEncoder(language, loaded.paper, copies, loaded.initParams);
  if (!encoder) return {kLanguageNotSupported, kLanguageNotSupportedText};

  std::vector<CellPlacement> cells;
  // The cells hold pointers into records, so nothing may restructure it before the loop below
  // ends.
  const SheetShape shape = PlaceRecords(loaded.paper, records, cells);
  if (shape != SheetShape::kOk) return {SheetShapeStatus(shape), SheetShapeText(shape)};

  encoder->BeginLabel();
  if (loaded.rfid.enabled) {
    std::string tagData;
    // The tag content is evaluated from the raw data text, not from the parsed records. When it
    // gives false, no tag is encoded and the label continues.
    if (EvaluateRfidContent(loaded.rfid, printDefault != 0, data, dataLength, tagData))
      encoder->EncodeRfid(loaded.rfid, tagData);
    // A tag the language cannot write stops the job before any record is bound.
    if (encoder->Refused()) return Refused(*encoder);
    if (loaded.drops.failure) return RecordFailure(loaded);
  }
  for (const CellPlacement& cell : cells) {
    EncodeRecordElements(loaded, printDefault, *cell.record, *encoder, cell.x, cell.y);
    // One failed record ends the whole job: the commands gathered so far stay in the encoder and
    // are dropped with it.
    if (loaded.drops.failure) return RecordFailure(loaded);
  }
  encoder->EndLabel();
  // Catches a refusal that arose after the tag step, before any bytes are handed out.
  if (encoder->Refused()) return Refused(*encoder);
  encoder->TakeOutput(output);
  return {};
}

}  // namespace orvane
