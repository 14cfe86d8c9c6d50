#include "label/barcode/k_barcode_2d.h"

#include "barcode/dispatch/barcode_dispatch.h"
#include "common/text/text_convert.h"
#include "common/text/text_encode.h"
#include "label/barcode/symbol_logo.h"
#include "label/element/dot_math.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "label/picture/picture_bytes.h"

namespace orvane {

namespace {

constexpr size_t kGraphicOnly = 1, kAllowLarger = 2, kRegistration = 5, kTextPosition = 6, kTextAlignment = 7;
constexpr size_t kFit = 8, kSpecKind = 9;
constexpr size_t kBox = 12, kRotation = 28, kModuleWidth = 32, kModuleHeight = 36, kSpacingX = 40, kSpacingY = 44;
constexpr size_t kDarkColor = 48, kBackground = 52, kQuietZone = 56, kQrLevel = 60, kQrVersion = 64, kQrMask = 68;
constexpr size_t kFont = 72, kSymbology = 164, kDataSource = 214, kNameWidth = 50;
constexpr size_t kPdfLevel = 376, kPdfColumns = 380, kPdfRows = 384;

FontBlock ReadFont(const FixedRecord<KBarcode2D::kRecordSize>& record, int32_t dpi) {
  FontBlock block;
  ReadFontBlock(record.At(kFont), kFontBlockSize, block);
  return FontBlockInDots(block, dpi);
}

}  // namespace

KBarcode2D::KBarcode2D(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size)
    : KBarcode2D(dpi, PageTemplateDpi(page, pageSize), FixedRecord<kRecordSize>(record, size)) {}

KBarcode2D::KBarcode2D(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record)
    : KElement(kKindBarcode2D, record.Byte(0)),
      x(ToDesignUnits(record.Int32(kBox))),
      y(ToDesignUnits(record.Int32(kBox + 4))),
      width(ToDesignUnits(record.Int32(kBox + 8))),
      height(ToDesignUnits(record.Int32(kBox + 12))),
      moduleWidthDesign(ToDesignUnits(record.Int32(kModuleWidth))),
      moduleHeightDesign(ToDesignUnits(record.Int32(kModuleHeight))),
      textSpacingXDesign(ToDesignUnits(record.Int32(kSpacingX))),
      textSpacingYDesign(ToDesignUnits(record.Int32(kSpacingY))),
      graphicOnly(record.Byte(kGraphicOnly)),
      qrAllowLarger(record.Byte(kAllowLarger)),
      specKind(record.Byte(kSpecKind)),
      registration(record.Byte(kRegistration)),
      fitToBox(record.Byte(kFit)),
      textPosition(record.Byte(kTextPosition)),
      textAlignment(record.Byte(kTextAlignment)),
      xDots(ToDots(record.Int32(kBox), dpi)),
      yDots(ToDots(record.Int32(kBox + 4), dpi)),
      rotation(NormalizeRotation(record.Int32(kRotation))),
      widthDots(ToDots(record.Int32(kBox + 8), dpi)),
      heightDots(ToDots(record.Int32(kBox + 12), dpi)),
      moduleWidth(ScaledModuleWidth(record.Int32(kModuleWidth), dpi, templateDpi)),
      moduleHeight(ScaledModuleWidth(record.Int32(kModuleHeight), dpi, templateDpi)),
      textSpacingX(ToDots(record.Int32(kSpacingX), dpi)),
      textSpacingY(ToDots(record.Int32(kSpacingY), dpi)),
      qrLevel(record.Int32(kQrLevel)),
      qrVersion(record.Int32(kQrVersion)),
      qrMask(record.Int32(kQrMask)),
      darkColor(record.Int32(kDarkColor)),
      backgroundColor(record.Int32(kBackground)),
      quietZone(ToDots(record.Int32(kQuietZone), dpi)),
      pdfLevel(record.Int32(kPdfLevel)),
      pdfColumns(record.Int32(kPdfColumns)),
      pdfRows(record.Int32(kPdfRows)),
      font(ReadFont(record, dpi)),
      dataSource(ReadUtf8Field(record.At(kDataSource), kNameWidth)),
      symbology(ReadUtf8Field(record.At(kSymbology), kNameWidth)) {}

void KBarcode2D::LoadDefaultContent(const uint8_t* utf8, size_t length) {
  if (utf8 == nullptr || length == 0) return;
  Utf8ToWideN(reinterpret_cast<const char*>(utf8), static_cast<int>(length), defaultText);
  text = defaultText;
}

void KBarcode2D::LoadContentSpec(const uint8_t* utf8, size_t length) {
  if (utf8 == nullptr || length == 0) return;
  Utf8ToWideN(reinterpret_cast<const char*>(utf8), static_cast<int>(length), contentSpec);
}

void KBarcode2D::LoadLogo(const uint8_t* picture, size_t length) {
  kest::gfx::Bitmap decoded = BitmapFromBytes(picture, length);
  if (!decoded.IsNull()) logo = std::move(decoded);
}

void KBarcode2D::GetDotBounds(KRect& out) const { out = BoxRect(xDots, yDots, widthDots, heightDots); }

void KBarcode2D::GetBounds(KRect& out) const { out = BoxRect(x, y, width, height); }

void KBarcode2D::Offset(int32_t dx, int32_t dy) {
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

bool KBarcode2D::BuildSymbol(BarcodeLib::BarcodePath& path) const {
  if (text.empty() || symbology.empty() || moduleWidth <= 0 || moduleHeight <= 0) return false;
  const BarcodeLib::TargetSize fit{widthDots, heightDots};
  const bool built = BarcodeLib::Build2DBarcodePath(
      path, fitToBox != 0 ? &fit : nullptr, symbology, text, displayText, moduleWidth, moduleHeight, textPosition,
      textAlignment, static_cast<float>(textSpacingX), static_cast<float>(textSpacingY),
      static_cast<float>(font.height), SymbolFont(font), qrLevel, qrVersion, qrAllowLarger != 0, qrMask, pdfLevel,
      pdfColumns, pdfRows);
  return built && !path.IsEmpty();
}

SymbolPlacement KBarcode2D::Placement() const {
  return {xDots, yDots, quietZone, rotation, darkColor, backgroundColor};
}

void KBarcode2D::Draw(bool mono, kest::gfx::Graphics& graphics) {
  BarcodeLib::BarcodePathEx path;
  if (!BuildSymbol(path)) return;
  const SymbolPlacement placement = Placement();
  const SymbolRotation turn(graphics, placement);
  FillSymbol(mono, graphics, path, placement);
  if (HasLogo()) {
    const LogoBox box = LogoBoxOf(path.width, path.height);
    DrawLogo(graphics, logo, box, static_cast<float>(xDots) + box.left, static_cast<float>(yDots) + box.top);
  }
}

kest::gfx::Bitmap KBarcode2D::CreateBitmap(kest::gfx::Point& offset) const {
  BarcodeLib::BarcodePathEx path;
  if (!BuildSymbol(path)) return {};
  kest::gfx::Rect r;
  kest::gfx::Bitmap bitmap = RenderSymbolBitmap(path, Placement(), r);
  if (bitmap.IsNull()) return {};
  if (HasLogo()) {
    const kest::gfx::Bitmap blackAndWhite = CopyToRgbBitmap(logo);
    if (!blackAndWhite.IsNull()) {
      const LogoBox box = LogoBoxOf(path.width, path.height);
      kest::gfx::Graphics graphics(bitmap);
      DrawLogo(graphics, blackAndWhite, box, box.left - static_cast<float>(r.x), box.top - static_cast<float>(r.y));
    }
  }
  offset = RotatedBitmapOffset(r, rotation);
  return bitmap;
}

void KBarcode2D::WriteSvg(std::string& out) {
  BarcodeLib::BarcodePath path;
  if (!BuildSymbol(path)) return;
  const int32_t symbolWidth = path.width, symbolHeight = path.height;
  AppendSymbolSvg(out, path, Placement());
  if (!HasLogo()) return;
  const LogoBox box = LogoBoxOf(symbolWidth, symbolHeight);
  std::string png;
  if (!EncodeLogoPng(logo, box, png)) return;
  std::string base64;
  Base64Encode(png.data(), png.size(), base64, false);
  out.append("<image xlink:href=\"data:image/png;base64,");
  out.append(base64);
  out.push_back('"');
  const float shownWidth = 0.8f * box.width, shownHeight = 0.8f * box.height;
  AppendSvgInt(out, "x", static_cast<int32_t>((static_cast<float>(symbolWidth) - shownWidth) * 0.5f + xDots));
  AppendSvgInt(out, "y", static_cast<int32_t>((static_cast<float>(symbolHeight) - shownHeight) * 0.5f + yDots));
  AppendSvgInt(out, "width", static_cast<int32_t>(shownWidth));
  AppendSvgInt(out, "height", static_cast<int32_t>(shownHeight));
  if (rotation > 0) AppendSvgRotate(out, rotation, xDots, yDots);
  out.append("/>");
}

}  // namespace orvane
