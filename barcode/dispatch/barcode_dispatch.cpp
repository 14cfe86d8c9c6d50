#include "barcode/dispatch/barcode_dispatch.h"

#include <algorithm>
#include <iterator>

#include "barcode/dispatch/symbology_names.h"
#include "barcode/linear/linear_builders.h"
#include "barcode/linear/linear_request.h"
#include "barcode/matrix/matrix_builders.h"
#include "barcode/retail/retail_layout.h"
#include "platform/codepage/compare.h"

namespace BarcodeLib {

namespace {

struct LinearEntry {
  const char16_t* name;
  bool (*build)(const LinearRequest&);
};

#define KEST_TEXT_ARGS a.textPosition, a.textAlignment, a.textOffsetX, a.textOffsetY, a.fontSize, a.font
#define KEST_RETAIL_ARGS                                                                                      \
  a.path, a.targetSize, a.value, a.moduleWidth, a.barHeight, a.checkDigit, a.guardExtension, a.textPosition, \
      a.textOffsetY, a.fontSize, a.font

// In the order of comparison; the first equal name wins.
const LinearEntry kLinearBuilders[] = {
    {symbology::kCodabar,
     [](const LinearRequest& a) {
       return BuildCodabarPath(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                               a.checkDigit, a.wideRatio, KEST_TEXT_ARGS);
     }},
    {symbology::kCode11,
     [](const LinearRequest& a) {
       return BuildCode11Path(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                              a.checkDigit, KEST_TEXT_ARGS);
     }},
    {symbology::kCode39,
     [](const LinearRequest& a) {
       return BuildCode39Path(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                              a.checkDigit, a.showStartStop, a.wideRatio, KEST_TEXT_ARGS);
     }},
    {symbology::kCode39Extended,
     [](const LinearRequest& a) {
       return BuildCode39ExtPath(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                                 a.checkDigit, a.showStartStop, a.wideRatio, KEST_TEXT_ARGS);
     }},
    {symbology::kCode93,
     [](const LinearRequest& a) {
       return BuildCode93Path(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                              KEST_TEXT_ARGS);
     }},
    {symbology::kCode93Extended,
     [](const LinearRequest& a) {
       return BuildCode93ExtPath(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                                 KEST_TEXT_ARGS);
     }},
    {symbology::kCode128,
     [](const LinearRequest& a) {
       return BuildCode128Path(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                               KEST_TEXT_ARGS);
     }},
    {symbology::kCode128A,
     [](const LinearRequest& a) {
       return BuildCode128APath(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                                KEST_TEXT_ARGS);
     }},
    {symbology::kCode128B,
     [](const LinearRequest& a) {
       return BuildCode128BPath(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                                KEST_TEXT_ARGS);
     }},
    {symbology::kCode128C,
     [](const LinearRequest& a) {
       return BuildCode128CPath(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                                KEST_TEXT_ARGS);
     }},
    {symbology::kEan8, [](const LinearRequest& a) { return BuildEan8Path(KEST_RETAIL_ARGS); }},
    {symbology::kEan13, [](const LinearRequest& a) { return BuildEan13Path(KEST_RETAIL_ARGS); }},
    {symbology::kInterleaved2of5,
     [](const LinearRequest& a) {
       return BuildInterleaved2of5Path(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                                       a.checkDigit, a.wideRatio, KEST_TEXT_ARGS);
     }},
    {symbology::kStandard2of5,
     [](const LinearRequest& a) {
       return BuildStandard2of5Path(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                                    a.checkDigit, a.wideRatio, KEST_TEXT_ARGS);
     }},
    {symbology::kPlessey,
     [](const LinearRequest& a) {
       return BuildPlesseyPath(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.barHeight,
                               a.checkDigit, KEST_TEXT_ARGS);
     }},
    {symbology::kUpcA, [](const LinearRequest& a) { return BuildUpcAPath(KEST_RETAIL_ARGS); }},
    {symbology::kUpcE, [](const LinearRequest& a) { return BuildUpcEPath(KEST_RETAIL_ARGS); }},
    {symbology::kPostnet,
     [](const LinearRequest& a) {
       return BuildPostnetPath(a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.checkDigit,
                               KEST_TEXT_ARGS);
     }},
};

#undef KEST_TEXT_ARGS
#undef KEST_RETAIL_ARGS

// Every argument of Build2DBarcodePath.
struct MatrixArgs {
  BarcodePath& path;
  const TargetSize* targetSize;
  const std::u16string& value;
  const std::u16string& displayText;
  int32_t moduleWidth;
  int32_t moduleHeight;
  uint8_t textPosition;
  uint8_t textAlignment;
  float textOffsetX;
  float textOffsetY;
  float fontSize;
  const BarcodeFont& font;
  int32_t qrLevel;
  int32_t qrVersion;
  bool qrAllowLarger;
  int32_t qrMask;
  int32_t pdfLevel;
  int32_t pdfColumns;
  int32_t pdfRows;
};

struct MatrixEntry {
  const char16_t* name;
  bool (*build)(const MatrixArgs&);
};

#define KEST_MATRIX_ARGS                                                                                   \
  a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.moduleHeight, a.textPosition, a.textAlignment, \
      a.textOffsetX, a.textOffsetY, a.fontSize, a.font

// The 2D builders, in the order of comparison.
const MatrixEntry kMatrixBuilders[] = {
    {symbology::kQrCode,
     [](const MatrixArgs& a) {
       return BuildQrPath(KEST_MATRIX_ARGS, a.qrLevel, a.qrVersion, a.qrAllowLarger, a.qrMask);
     }},
    {symbology::kPdf417,
     [](const MatrixArgs& a) { return BuildPdf417Path(KEST_MATRIX_ARGS, a.pdfLevel, a.pdfColumns, a.pdfRows); }},
    {symbology::kDataMatrix, [](const MatrixArgs& a) { return BuildDataMatrixPath(KEST_MATRIX_ARGS); }},
};

#undef KEST_MATRIX_ARGS

template <typename Entry, size_t N>
const Entry* FindEntry(const Entry (&table)[N], const std::u16string& symbology) {
  const auto found = std::find_if(std::begin(table), std::end(table), [&](const Entry& e) {
    return kest::codepage::EqualsIgnoringCase(symbology, e.name);
  });
  return found == std::end(table) ? nullptr : found;
}

}  // namespace

bool BuildBarcodePath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& symbology,
                      const std::u16string& value, const std::u16string& displayText, int32_t moduleWidth,
                      int32_t barHeight, bool checkDigit, bool showStartStop, float wideRatio,
                      int32_t guardExtension, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                      float textOffsetY, float fontSize, const BarcodeFont& font) {
  const LinearEntry* entry = FindEntry(kLinearBuilders, symbology);
  if (entry == nullptr) return false;
  const LinearRequest args{path,        targetSize,    value,       displayText,   moduleWidth,
                           barHeight,   checkDigit,    showStartStop, wideRatio,   textPosition,
                           textAlignment, textOffsetX, textOffsetY, fontSize,    font,
                           guardExtension};
  return entry->build(args);
}

bool Build2DBarcodePath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& symbology,
                        const std::u16string& value, const std::u16string& displayText, int32_t moduleWidth,
                        int32_t moduleHeight, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                        float textOffsetY, float fontSize, const BarcodeFont& font, int32_t qrLevel,
                        int32_t qrVersion, bool qrAllowLarger, int32_t qrMask, int32_t pdfLevel, int32_t pdfColumns,
                        int32_t pdfRows) {
  const MatrixEntry* entry = FindEntry(kMatrixBuilders, symbology);
  if (entry == nullptr) return false;
  const MatrixArgs args{path,        targetSize,  value,    displayText, moduleWidth,  moduleHeight, textPosition,
                        textAlignment, textOffsetX, textOffsetY, fontSize, font,       qrLevel,      qrVersion,
                        qrAllowLarger, qrMask,      pdfLevel, pdfColumns,  pdfRows};
  return entry->build(args);
}

}  // namespace BarcodeLib
