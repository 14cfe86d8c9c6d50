/*
 * Turns a fixed-layout record into a linear barcode element and draws it. The constructor converts
 * lengths once, into design units and into dots. Drawing, bitmap and SVG each call BuildSymbol for
 * a fresh path and combine it with Placement, so changes to the public fields take effect at the
 * next output.
 */
#include "label/barcode/k_barcode.h"

#include <cstring>

#include "barcode/dispatch/barcode_dispatch.h"
#include "label/element/units.h"

namespace orvane {

namespace {

// Byte offsets into the record. The first two lines are single-byte fields, and the shared ones go
// to the base class through kLayout.
constexpr size_t kCheckDigit = 1, kShowStartStop = 2, kGraphicOnly = 3, kRegistration = 6, kFit = 7;
constexpr size_t kTextPosition = 8, kTextAlignment = 9, kRulesKind = 10;
constexpr size_t kBox = 12, kModuleWidth = 28, kBarHeight = 32, kGuard = 36, kSpacingX = 40, kSpacingY = 44;
constexpr size_t kRotation = 48, kBarColor = 52, kBackground = 56, kQuietZone = 60, kRatio = 64, kFont = 68;
constexpr size_t kSymbology = 160, kDataSource = 210;
constexpr SymbolRecordLayout kLayout{kBox, kFont, kSymbology, kDataSource};

float ReadFloat(const FixedRecord<KBarcode::kRecordSize>& record, size_t offset) {
  // The record stores the float's bits as an integer. Copying them keeps the value exact, where a
  // numeric cast would convert the integer itself, and avoids aliasing trouble.
  const auto bits = static_cast<uint32_t>(record.Int32(offset));
  float value;
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

// Delegating gives the base class and every member initializer the same record view and an already
// known template dpi.
KBarcode::KBarcode(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size)
    : KBarcode(dpi, PageTemplateDpi(page, pageSize), FixedRecord<kRecordSize>(record, size)) {}

KBarcode::KBarcode(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record)
    : KSymbolElement(kKindBarcode, dpi, record.At(0), kLayout),
      moduleWidthDesign(ToDesignUnits(record.Int32(kModuleWidth))),
      barHeightDesign(ToDesignUnits(record.Int32(kBarHeight))),
      textSpacingXDesign(ToDesignUnits(record.Int32(kSpacingX))),
      textSpacingYDesign(ToDesignUnits(record.Int32(kSpacingY))),
      moduleWidth(ScaledModuleWidth(record.Int32(kModuleWidth), dpi, templateDpi)),
      barHeight(ToDots(record.Int32(kBarHeight), dpi)),
      textSpacingX(ToDots(record.Int32(kSpacingX), dpi)),
      textSpacingY(ToDots(record.Int32(kSpacingY), dpi)),
      guardExtension(ToDots(record.Int32(kGuard), dpi)),
      rotation(NormalizeRotation(record.Int32(kRotation))),
      barColor(record.Int32(kBarColor)),
      backgroundColor(record.Int32(kBackground)),
      quietZone(ToDots(record.Int32(kQuietZone), dpi)),
      wideRatio(ReadFloat(record, kRatio)),
      checkDigit(record.Byte(kCheckDigit)),
      showStartStop(record.Byte(kShowStartStop)),
      graphicOnly(record.Byte(kGraphicOnly)),
      rulesKind(record.Byte(kRulesKind)),
      registration(record.Byte(kRegistration)),
      fitToBox(record.Byte(kFit)),
      textPosition(record.Byte(kTextPosition)),
      textAlignment(record.Byte(kTextAlignment)) {}

bool KBarcode::BuildSymbol(BarcodeLib::BarcodePath& path) const {
  // Construction leaves text empty, so this fails until content is loaded or bound.
  if (text.empty() || symbology.empty() || moduleWidth <= 0 || barHeight <= 0) return false;
  // Passed only when fitToBox is set; a null pointer leaves the size to the module width and bar
  // height.
  const BarcodeLib::TargetSize fit{widthDots, heightDots};
  const bool built = BarcodeLib::BuildBarcodePath(
      path, fitToBox != 0 ? &fit : nullptr, symbology, text, displayText, moduleWidth, barHeight, checkDigit != 0,
      showStartStop != 0, wideRatio, guardExtension, textPosition, textAlignment, static_cast<float>(textSpacingX),
      static_cast<float>(textSpacingY), static_cast<float>(font.height), SymbolFont(font));
  // A build that succeeds but leaves no marks counts as no symbol too, so callers need just this
  // one check.
  return built && !path.IsEmpty();
}

SymbolPlacement KBarcode::Placement() const {
  return {xDots, yDots, quietZone, rotation, barColor, backgroundColor};
}

void KBarcode::Draw(bool mono, kest::gfx::Graphics& graphics) {
  BarcodeLib::BarcodePathEx path;
  if (!BuildSymbol(path)) return;
  const SymbolPlacement placement = Placement();
  // Has to be a named local ahead of the fill: a temporary would be destroyed before FillSymbol
  // runs.
  const SymbolRotation turn(graphics, placement);
  FillSymbol(mono, graphics, path, placement);
}

kest::gfx::Bitmap KBarcode::CreateBitmap(kest::gfx::Point& offset) const {
  BarcodeLib::BarcodePathEx path(true);  // drawn upright: runs of bars merge
  if (!BuildSymbol(path)) return {};
  kest::gfx::Rect r;
  kest::gfx::Bitmap bitmap = RenderSymbolBitmap(path, Placement(), r);
  if (bitmap.IsNull()) return {};
  // The pixels stay unrotated; only the corner is turned. On the failing paths above, offset keeps
  // the caller's value.
  offset = RotatedBitmapOffset(r, rotation);
  return bitmap;
}

void KBarcode::WriteSvg(std::string& out) {
  BarcodeLib::BarcodePath path;
  if (!BuildSymbol(path)) return;
  AppendSymbolSvg(out, path, Placement());
}

}  // namespace orvane
