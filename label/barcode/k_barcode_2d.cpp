/*
 * Reads a 2D symbol element from its record, builds the symbol through the dispatch and lays an
 * optional logo over it. Drawing, bitmap and SVG share BuildSymbol and Placement but position the
 * logo in different coordinates: the page, the bitmap's own pixels, and SVG units. In each of them
 * the symbol goes first, because the logo must cover it. LoadLogo has to run before an output for
 * the logo to appear in it.
 */
#include "label/barcode/k_barcode_2d.h"

#include "barcode/dispatch/barcode_dispatch.h"
#include "common/text/text_encode.h"
#include "label/barcode/symbol_logo.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "label/picture/picture_bytes.h"

namespace orvane {

namespace {

// Byte offsets into the record. They differ from the linear barcode's, so the two sets can't be
// shared; kLayout passes the common fields to the base class.
constexpr size_t kGraphicOnly = 1, kAllowLarger = 2, kRegistration = 5, kTextPosition = 6, kTextAlignment = 7;
constexpr size_t kFit = 8, kRulesKind = 9;
constexpr size_t kBox = 12, kRotation = 28, kModuleWidth = 32, kModuleHeight = 36, kSpacingX = 40, kSpacingY = 44;
constexpr size_t kDarkColor = 48, kBackground = 52, kQuietZone = 56, kQrLevel = 60, kQrVersion = 64, kQrMask = 68;
constexpr size_t kFont = 72, kSymbology = 164, kDataSource = 214;
constexpr size_t kPdfLevel = 376, kPdfColumns = 380, kPdfRows = 384;
constexpr SymbolRecordLayout kLayout{kBox, kFont, kSymbology, kDataSource};

}  // namespace

KBarcode2D::KBarcode2D(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size)
    : KBarcode2D(dpi, PageTemplateDpi(page, pageSize), FixedRecord<kRecordSize>(record, size)) {}

// Module width and height are both rescaled from the template dpi, while text spacing and quiet
// zone are converted straight to dots. The QR and PDF 417 parameters are stored unchecked, as the
// record holds them.
KBarcode2D::KBarcode2D(int32_t dpi, int32_t templateDpi, const FixedRecord<kRecordSize>& record)
    : KSymbolElement(kKindBarcode2D, dpi, record.At(0), kLayout),
      moduleWidthDesign(ToDesignUnits(record.Int32(kModuleWidth))),
      moduleHeightDesign(ToDesignUnits(record.Int32(kModuleHeight))),
      textSpacingXDesign(ToDesignUnits(record.Int32(kSpacingX))),
      textSpacingYDesign(ToDesignUnits(record.Int32(kSpacingY))),
      graphicOnly(record.Byte(kGraphicOnly)),
      qrAllowLarger(record.Byte(kAllowLarger)),
      rulesKind(record.Byte(kRulesKind)),
      registration(record.Byte(kRegistration)),
      fitToBox(record.Byte(kFit)),
      textPosition(record.Byte(kTextPosition)),
      textAlignment(record.Byte(kTextAlignment)),
      rotation(NormalizeRotation(record.Int32(kRotation))),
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
      pdfRows(record.Int32(kPdfRows)) {}

void KBarcode2D::LoadLogo(const uint8_t* picture, size_t length) {
  kest::gfx::Bitmap decoded = BitmapFromBytes(picture, length);
  // Bytes that don't decode leave an earlier logo in place.
  if (!decoded.IsNull()) logo = std::move(decoded);
}

bool KBarcode2D::BuildSymbol(BarcodeLib::BarcodePath& path) const {
  // Both module dimensions are needed, since modules may be oblong. The text stays empty until
  // content is loaded or bound.
  if (text.empty() || symbology.empty() || moduleWidth <= 0 || moduleHeight <= 0) return false;
  const BarcodeLib::TargetSize fit{widthDots, heightDots};
  // One call carries the parameters of all symbologies. The fit size is passed only when fitToBox
  // is set; otherwise the pointer is null.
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
  // Lives to the end of the function, so the symbol and the logo are both drawn under the same
  // turn.
  const SymbolRotation turn(graphics, placement);
  FillSymbol(mono, graphics, path, placement);
  if (HasLogo()) {
    const LogoBox box = LogoBoxOf(path.width, path.height);
    // The box is relative to the symbol's corner, hence the added dot position: a left of 40 with
    // xDots 100 draws at 140.
    DrawLogo(graphics, logo, box, static_cast<float>(xDots) + box.left, static_cast<float>(yDots) + box.top);
  }
}

kest::gfx::Bitmap KBarcode2D::CreateBitmap(kest::gfx::Point& offset) const {
  BarcodeLib::BarcodePathEx path(true);  // drawn upright: runs of bars merge
  if (!BuildSymbol(path)) return {};
  kest::gfx::Rect r;
  kest::gfx::Bitmap bitmap = RenderSymbolBitmap(path, Placement(), r);
  if (bitmap.IsNull()) return {};
  if (HasLogo()) {
    const kest::gfx::Bitmap blackAndWhite = CopyToRgbBitmap(logo);
    // If the copy fails, the symbol is still returned, without its logo.
    if (!blackAndWhite.IsNull()) {
      const LogoBox box = LogoBoxOf(path.width, path.height);
      kest::gfx::Graphics graphics(bitmap);
      // The bitmap starts at r's corner, not at the symbol's. With r.x at -10 for a quiet zone, a
      // left of 40 lands on pixel column 50.
      DrawLogo(graphics, blackAndWhite, box, box.left - static_cast<float>(r.x), box.top - static_cast<float>(r.y));
    }
  }
  // The bitmap itself is left unrotated, so its turned corner is what the caller needs to place
  // it.
  offset = RotatedBitmapOffset(r, rotation);
  return bitmap;
}

void KBarcode2D::WriteSvg(std::string& out) {
  BarcodeLib::BarcodePath path;
  if (!BuildSymbol(path)) return;
  // Taken before the path is handed on, so the logo is centred on the size as built.
  const int32_t symbolWidth = path.width, symbolHeight = path.height;
  AppendSymbolSvg(out, path, Placement());
  if (!HasLogo()) return;
  const LogoBox box = LogoBoxOf(symbolWidth, symbolHeight);
  std::string png;
  // The symbol is already in out by now, so a logo that can't be encoded costs only the image
  // element.
  if (!EncodeLogoPng(logo, box, png)) return;
  std::string base64;
  Base64Encode(png.data(), png.size(), base64, false);
  out.append("<image xlink:href=\"data:image/png;base64,");
  out.append(base64);
  out.push_back('"');
  // The image shows at 80% of the box, centred on the symbol. A box 50 wide shows 40 wide; on a
  // 200-wide symbol at xDots 100, x is (200 - 40) * 0.5 + 100 = 180. The casts drop fractions.
  const float shownWidth = 0.8f * box.width, shownHeight = 0.8f * box.height;
  AppendSvgInt(out, "x", static_cast<int32_t>((static_cast<float>(symbolWidth) - shownWidth) * 0.5f + xDots));
  AppendSvgInt(out, "y", static_cast<int32_t>((static_cast<float>(symbolHeight) - shownHeight) * 0.5f + yDots));
  AppendSvgInt(out, "width", static_cast<int32_t>(shownWidth));
  AppendSvgInt(out, "height", static_cast<int32_t>(shownHeight));
  // Added while the tag is still open, with the element's dot position as the centre, so the image
  // turns along with the symbol.
  if (rotation > 0) AppendSvgRotate(out, rotation, xDots, yDots);
  out.append("/>");
}

}  // namespace orvane
