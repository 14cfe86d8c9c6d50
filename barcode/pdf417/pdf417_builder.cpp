/*
 * Encodes a value's UTF-8 bytes as a PDF417 bit matrix and lays that matrix on a path through
 * ModuleGrid, which also gets the target size and the text settings. The order matters: each check
 * that can fail comes before grid.Begin, so a build that returns false has not touched the path.
 */
#include "barcode/pdf417/pdf417_builder.h"

#include "barcode/matrix/module_layout.h"
#include "barcode/pdf417/pdf417_encoder.h"
#include "common/text/text_convert.h"

namespace BarcodeLib {

namespace {

void SetShape(Pdf417Encoder& encoder, int32_t pdfLevel, int32_t pdfColumns, int32_t pdfRows) {
  encoder.options = kPdf417Invert;
  if (pdfLevel >= 1 && pdfLevel <= 8) {
    encoder.options |= kPdf417LevelGiven;
    // Given levels start at 1, so that 0 can mean none was given: 3 asks for error level 2.
    encoder.errorLevel = pdfLevel - 1;
  }
  if (pdfColumns >= 1 && pdfColumns <= 30) {
    encoder.options |= kPdf417ColumnsGiven;
    encoder.columns = pdfColumns;
  }
  if (pdfRows >= 1 && pdfRows <= 88) {
    encoder.options |= kPdf417RowsGiven;
    // Adding 2 takes 1 to 88 onto the 3 to 90 rows a PDF417 symbol can have.
    encoder.rows = pdfRows + 2;
  }
  encoder.aspectRatio = 0.5f;
  encoder.rowHeight = 3.0f;
}

}  // namespace

bool BuildPdf417Path(BarcodePath& path, const TargetSize* targetSize, const std::u16string& value,
                     const std::u16string& displayText, int32_t moduleWidth, int32_t moduleHeight, uint8_t textPosition,
                     uint8_t textAlignment, float textOffsetX, float textOffsetY, float fontSize,
                     const BarcodeFont& font, int32_t pdfLevel, int32_t pdfColumns, int32_t pdfRows) {
  std::string bytes;
  WideToUtf8(value, bytes);
  if (bytes.empty()) return false;
  Pdf417Encoder encoder;
  // The encoder gets a pointer into bytes, which must stay alive and unchanged until Encode has
  // returned.
  encoder.text = bytes.c_str();
  encoder.textLength = -1;
  SetShape(encoder, pdfLevel, pdfColumns, pdfRows);
  // A value that fits no symbol paints nothing: that is a failure, not a blank symbol.
  if (!encoder.Encode() || encoder.bitColumns <= 0 || encoder.rows <= 0) return false;
  const size_t rowBytes = (static_cast<size_t>(encoder.bitColumns) + 7) / 8;
  // AddModules reads rowBytes for each row through a bare pointer, so the matrix must hold them
  // all.
  if (encoder.bitMatrix.size() < rowBytes * static_cast<size_t>(encoder.rows)) return false;
  const ModuleGrid grid(encoder.bitColumns, encoder.rows, moduleWidth, moduleHeight);
  if (!grid.Fits()) return false;
  grid.Begin(path);
  // The matrix is inverted: a clear bit is a dark module.
  grid.AddModules(path, {encoder.bitMatrix.data(), rowBytes, encoder.bitColumns, encoder.rows, true});
  grid.Finish(path, targetSize,
              {value, displayText, textPosition, textAlignment, textOffsetX, textOffsetY, fontSize, font});
  return true;
}

}  // namespace BarcodeLib
