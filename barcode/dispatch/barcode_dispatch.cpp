/*
 * Turns a symbology name and a set of drawing parameters into a call of the one builder registered
 * for that name. Two tables, one for 1D and one for 2D names, pair names with function pointers,
 * and FindEntry searches either of them. The IsKnown queries and the Build functions share that
 * lookup, so a name reported as known is one that gets dispatched. The Build functions pack their
 * long parameter lists into one struct, which lets every entry of a table have the same signature.
 * An unmatched name returns false before any builder runs.
 */
#include "barcode/dispatch/barcode_dispatch.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "barcode/dispatch/symbology_names.h"
#include "barcode/linear/linear_builders.h"
#include "barcode/linear/linear_request.h"
#include "barcode/matrix/matrix_builders.h"
#include "barcode/pdf417/pdf417_builder.h"
#include "barcode/qr/qr_builder.h"
#include "barcode/retail/retail_layout.h"
#include "platform/codepage/compare.h"

namespace BarcodeLib {

namespace {

struct LinearEntry {
  // A view of a constant with static storage, so the table owns no text. Its length stops before
  // the terminator, which makes it comparable with the size of a string.
  std::u16string_view name;
  bool (*build)(const LinearRequest&);
};

// In the order of comparison; the first equal name wins.
const LinearEntry kLinearBuilders[] = {
    {symbology::kCodabar, BuildCodabarPath},
    {symbology::kCode11, BuildCode11Path},
    {symbology::kCode39, BuildCode39Path},
    {symbology::kCode39Extended, BuildCode39ExtPath},
    {symbology::kCode93, BuildCode93Path},
    {symbology::kCode93Extended, BuildCode93ExtPath},
    {symbology::kCode128, BuildCode128Path},
    {symbology::kCode128A, BuildCode128APath},
    {symbology::kCode128B, BuildCode128BPath},
    {symbology::kCode128C, BuildCode128CPath},
    {symbology::kEan8, BuildEan8Path},
    {symbology::kEan13, BuildEan13Path},
    {symbology::kInterleaved2of5, BuildInterleaved2of5Path},
    {symbology::kStandard2of5, BuildStandard2of5Path},
    {symbology::kPlessey, BuildPlesseyPath},
    {symbology::kUpcA, BuildUpcAPath},
    {symbology::kUpcE, BuildUpcEPath},
    {symbology::kPostnet, BuildPostnetPath},
};

// Every argument of Build2DBarcodePath.
struct MatrixArgs {
  // The references and pointers borrow the arguments of Build2DBarcodePath, so a MatrixArgs must
  // not outlive that call. The struct is filled by position: reordering two neighbouring int32_t
  // fields would still compile but swap their values.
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
  std::u16string_view name;
  bool (*build)(const MatrixArgs&);
};

// The twelve leading arguments that the three 2D builders share, in the order of their parameters.
// It expands only where the MatrixArgs is called a, as in the lambdas below.
#define KEST_MATRIX_ARGS                                                                                   \
  a.path, a.targetSize, a.value, a.displayText, a.moduleWidth, a.moduleHeight, a.textPosition, a.textAlignment, \
      a.textOffsetX, a.textOffsetY, a.fontSize, a.font

// The 2D builders, in the order of comparison.
const MatrixEntry kMatrixBuilders[] = {
    {symbology::kQrCode,
     [](const MatrixArgs& a) {
       // A lambda without captures converts to the plain function pointer of MatrixEntry. Each one
       // adds only the fields its own symbology uses, so the pdf fields have no effect on a QR
       // code.
       return BuildQrPath(KEST_MATRIX_ARGS, a.qrLevel, a.qrVersion, a.qrAllowLarger, a.qrMask);
     }},
    {symbology::kPdf417,
     [](const MatrixArgs& a) { return BuildPdf417Path(KEST_MATRIX_ARGS, a.pdfLevel, a.pdfColumns, a.pdfRows); }},
    {symbology::kDataMatrix, [](const MatrixArgs& a) { return BuildDataMatrixPath(KEST_MATRIX_ARGS); }},
};

#undef KEST_MATRIX_ARGS

// Returns a pointer into the static table, or null when neither pass finds the name. For "qr code"
// the exact pass fails on the first letter, then the second pass matches "QR Code", as both have
// seven units and differ only in case. An empty name matches nothing, because no entry is empty.
template <typename Entry, size_t N>
const Entry* FindEntry(const Entry (&table)[N], const std::u16string& symbology) {
  // A name spelt as the table spells it is found without folding case; names equal without regard to
  // case have the same length.
  const auto exact = std::find_if(std::begin(table), std::end(table), [&](const Entry& e) {
    return symbology.size() == e.name.size() && symbology == e.name;
  });
  if (exact != std::end(table)) return exact;
  const auto found = std::find_if(std::begin(table), std::end(table), [&](const Entry& e) {
    // The length test spares most of the case-folding comparisons: "ean 13" has six units and is
    // compared with the EAN 13 entry alone.
    return e.name.size() == symbology.size() && kest::codepage::EqualsIgnoringCase(symbology, e.name);
  });
  return found == std::end(table) ? nullptr : found;
}

}  // namespace

bool IsKnownSymbology(const std::u16string& symbology) { return FindEntry(kLinearBuilders, symbology) != nullptr; }

bool IsKnown2DSymbology(const std::u16string& symbology) { return FindEntry(kMatrixBuilders, symbology) != nullptr; }

bool BuildBarcodePath(BarcodePath& path, const TargetSize* targetSize, const std::u16string& symbology,
                      const std::u16string& value, const std::u16string& displayText, int32_t moduleWidth,
                      int32_t barHeight, bool checkDigit, bool showStartStop, float wideRatio,
                      int32_t guardExtension, uint8_t textPosition, uint8_t textAlignment, float textOffsetX,
                      float textOffsetY, float fontSize, const BarcodeFont& font) {
  const LinearEntry* entry = FindEntry(kLinearBuilders, symbology);
  if (entry == nullptr) return false;
  // Filled by position in the order of LinearRequest, which differs from the parameter list:
  // guardExtension follows wideRatio above but goes last here.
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
