#include "label/barcode/k_barcode.h"

#include <cstring>

#include "barcode/dispatch/barcode_dispatch.h"
#include "common/text/text_convert.h"
#include "label/element/dot_math.h"
#include "label/element/units.h"

namespace orvane {

namespace {

constexpr size_t kCheckDigit = 1, kShowStartStop = 2, kGraphicOnly = 3, kRegistration = 6, kFit = 7;
constexpr size_t kTextPosition = 8, kTextAlignment = 9, kSpecKind = 10;
constexpr size_t kBox = 12, kModuleWidth = 28, kBarHeight = 32, kGuard = 36, kSpacingX = 40, kSpacingY = 44;
constexpr size_t kRotation = 48, kBarColor = 52, kBackground = 56, kQuietZone = 60, kRatio = 64, kFont = 68;
constexpr size_t kSymbology = 160, kDataSource = 210, kNameWidth = 50;

float ReadFloat(const FixedRecord<KBarcode::kRecordSize>& record, size_t offset) {
  const auto bits = static_cast<uint32_t>(record.Int32(offset));
  float value;
  static_assert(sizeof value == sizeof bits);
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

FontBlock ReadFont(const FixedRecord<KBarcode::kRecordSize>& record, int32_t dpi) {
  FontBlock block;
  ReadFontBlock(record.At(kFont), kFontBlockSize, block);
  return FontBlockInDots(block, dpi);
}

}  // namespace

KBarcode::KBarcode(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size)
    : KBarcode(dpi, PageTemplateDpi(page, pageSize), FixedRecord<kRecordSize>(record, size)) {}

KBarcode::KBarcode(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record)
    : KElement(kKindBarcode, record.Byte(0)),
      x(ToDesignUnits(record.Int32(kBox))),
      y(ToDesignUnits(record.Int32(kBox + 4))),
      width(ToDesignUnits(record.Int32(kBox + 8))),
      height(ToDesignUnits(record.Int32(kBox + 12))),
      moduleWidthDesign(ToDesignUnits(record.Int32(kModuleWidth))),
      barHeightDesign(ToDesignUnits(record.Int32(kBarHeight))),
      textSpacingXDesign(ToDesignUnits(record.Int32(kSpacingX))),
      textSpacingYDesign(ToDesignUnits(record.Int32(kSpacingY))),
      xDots(ToDots(record.Int32(kBox), dpi)),
      yDots(ToDots(record.Int32(kBox + 4), dpi)),
      widthDots(ToDots(record.Int32(kBox + 8), dpi)),
      heightDots(ToDots(record.Int32(kBox + 12), dpi)),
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
      specKind(record.Byte(kSpecKind)),
      registration(record.Byte(kRegistration)),
      fitToBox(record.Byte(kFit)),
      textPosition(record.Byte(kTextPosition)),
      textAlignment(record.Byte(kTextAlignment)),
      font(ReadFont(record, dpi)),
      dataSource(ReadUtf8Field(record.At(kDataSource), kNameWidth)),
      symbology(ReadUtf8Field(record.At(kSymbology), kNameWidth)) {}

void KBarcode::LoadDefaultContent(const uint8_t* utf8, size_t length) {
  if (utf8 == nullptr || length == 0) return;
  Utf8ToWideN(reinterpret_cast<const char*>(utf8), static_cast<int>(length), defaultText);
  text = defaultText;
}

void KBarcode::LoadContentSpec(const uint8_t* utf8, size_t length) {
  if (utf8 == nullptr || length == 0) return;
  Utf8ToWideN(reinterpret_cast<const char*>(utf8), static_cast<int>(length), contentSpec);
}

void KBarcode::GetDotBounds(KRect& out) const { out = BoxRect(xDots, yDots, widthDots, heightDots); }

void KBarcode::GetBounds(KRect& out) const { out = BoxRect(x, y, width, height); }

void KBarcode::Offset(int32_t dx, int32_t dy) {
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

bool KBarcode::BuildSymbol(BarcodeLib::BarcodePath& path) const {
  if (text.empty() || symbology.empty() || moduleWidth <= 0 || barHeight <= 0) return false;
  const BarcodeLib::TargetSize fit{widthDots, heightDots};
  const bool built = BarcodeLib::BuildBarcodePath(
      path, fitToBox != 0 ? &fit : nullptr, symbology, text, displayText, moduleWidth, barHeight, checkDigit != 0,
      showStartStop != 0, wideRatio, guardExtension, textPosition, textAlignment, static_cast<float>(textSpacingX),
      static_cast<float>(textSpacingY), static_cast<float>(font.height), SymbolFont(font));
  return built && !path.IsEmpty();
}

SymbolPlacement KBarcode::Placement() const {
  return {xDots, yDots, quietZone, rotation, barColor, backgroundColor};
}

void KBarcode::Draw(bool mono, kest::gfx::Graphics& graphics) {
  BarcodeLib::BarcodePathEx path;
  if (!BuildSymbol(path)) return;
  const SymbolPlacement placement = Placement();
  const SymbolRotation turn(graphics, placement);
  FillSymbol(mono, graphics, path, placement);
}

kest::gfx::Bitmap KBarcode::CreateBitmap(kest::gfx::Point& offset) const {
  BarcodeLib::BarcodePathEx path;
  if (!BuildSymbol(path)) return {};
  kest::gfx::Rect r;
  kest::gfx::Bitmap bitmap = RenderSymbolBitmap(path, Placement(), r);
  if (bitmap.IsNull()) return {};
  offset = RotatedBitmapOffset(r, rotation);
  return bitmap;
}

void KBarcode::WriteSvg(std::string& out) {
  BarcodeLib::BarcodePath path;
  if (!BuildSymbol(path)) return;
  AppendSymbolSvg(out, path, Placement());
}

}  // namespace orvane
