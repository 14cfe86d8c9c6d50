#include "label/barcode/k_barcode.h"

#include <cstring>

#include "barcode/dispatch/barcode_dispatch.h"
#include "common/text/text_convert.h"
#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "label/element/record_bytes.h"
#include "label/element/rotation_transform.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/matrix.h"

namespace orvane {

namespace {

constexpr size_t kCheckDigit = 1, kShowStartStop = 2, kGraphicOnly = 3, kRegistration = 6, kFit = 7;
constexpr size_t kTextPosition = 8, kTextAlignment = 9, kSpecKind = 10;
constexpr size_t kBox = 12, kModuleWidth = 28, kBarHeight = 32, kGuard = 36, kSpacingX = 40, kSpacingY = 44;
constexpr size_t kRotation = 48, kBarColor = 52, kBackground = 56, kQuietZone = 60, kRatio = 64, kFont = 68;
constexpr size_t kSymbology = 160, kDataSource = 210, kNameWidth = 50;
constexpr size_t kPageTemplateDpi = 40;

int32_t TemplateDpi(const uint8_t* page, size_t pageSize) {
  return page != nullptr && pageSize >= kPageTemplateDpi + 4 ? ReadInt32Le(page + kPageTemplateDpi) : 0;
}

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

// The module width at the output resolution, at least 1 when rescaled.
int32_t ScaledModuleWidth(int32_t stored, int32_t dpi, int32_t templateDpi) {
  if (dpi == templateDpi) return stored;
  const int32_t scaled = MulDiv(stored, dpi, templateDpi);
  return scaled > 0 ? scaled : 1;
}

int ColourSum(int32_t colorRef) { return ColorRefRed(colorRef) + ColorRefGreen(colorRef) + ColorRefBlue(colorRef); }

}  // namespace

KBarcode::KBarcode(int32_t dpi, const uint8_t* page, size_t pageSize, const uint8_t* record, size_t size)
    : KBarcode(dpi, TemplateDpi(page, pageSize), FixedRecord<kRecordSize>(record, size)) {}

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
  const BarcodeLib::BarcodeFont barcodeFont{font.FaceName(), GetFontStyle(font), font.width};
  const bool built = BarcodeLib::BuildBarcodePath(
      path, fitToBox != 0 ? &fit : nullptr, symbology, text, displayText, moduleWidth, barHeight, checkDigit != 0,
      showStartStop != 0, wideRatio, guardExtension, textPosition, textAlignment, static_cast<float>(textSpacingX),
      static_cast<float>(textSpacingY), static_cast<float>(font.height), barcodeFont);
  return built && !path.IsEmpty();
}

void KBarcode::ChooseColours(bool mono, kest::gfx::Argb& bars, kest::gfx::Argb& background,
                             bool& hasBackground) const {
  const bool plain = backgroundColor < 0 || backgroundColor == barColor;
  if (!mono) {
    bars = ColorToArgb(barColor);
    background = ColorToArgb(backgroundColor);
    hasBackground = !plain;
    return;
  }
  const bool lightOnDark = !plain && ColourSum(backgroundColor) < ColourSum(barColor);
  bars = lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack;
  background = kest::gfx::kOpaqueBlack;
  hasBackground = lightOnDark;
}

void KBarcode::Draw(bool mono, kest::gfx::Graphics& graphics) {
  BarcodeLib::BarcodePathEx path;
  if (!BuildSymbol(path)) return;
  const bool rotated = rotation > 0;
  kest::gfx::GraphicsState state = 0;
  if (rotated) {
    state = graphics.Save();
    PrependRotationAbout(graphics, rotation, xDots, yDots);
  }
  kest::gfx::Argb bars = 0, background = 0;
  bool hasBackground = false;
  ChooseColours(mono, bars, background, hasBackground);
  if (hasBackground) {
    kest::gfx::Rect r;
    path.GetBounds(xDots, yDots, quietZone, r);
    graphics.FillRectangle(kest::gfx::SolidBrush(background),
                           kest::gfx::RectF{static_cast<float>(r.x), static_cast<float>(r.y),
                                            static_cast<float>(r.width), static_cast<float>(r.height)});
  }
  kest::gfx::Matrix move;
  move.Translate(static_cast<float>(xDots), static_cast<float>(yDots));
  path.Transform(&move);
  path.Fill(graphics, kest::gfx::SolidBrush(bars));
  if (rotated) graphics.Restore(state);
}

kest::gfx::Bitmap KBarcode::CreateBitmap(kest::gfx::Point& offset) const {
  BarcodeLib::BarcodePathEx path;
  if (!BuildSymbol(path)) return {};
  kest::gfx::Rect r;
  path.GetBounds(0, 0, quietZone, r);
  kest::gfx::Bitmap bitmap(r.width, r.height, kest::gfx::PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  const bool lightOnDark = backgroundColor >= 0 && backgroundColor != barColor &&
                           ColourSum(backgroundColor) < ColourSum(barColor);
  {
    kest::gfx::Graphics graphics(bitmap);
    graphics.Clear(lightOnDark ? kest::gfx::kOpaqueBlack : kest::gfx::kOpaqueWhite);
    kest::gfx::Matrix move;
    move.Translate(static_cast<float>(-r.x), static_cast<float>(-r.y));
    path.Transform(&move);
    path.Fill(graphics, kest::gfx::SolidBrush(lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack));
  }
  offset = {r.x, r.y};
  if (rotation > 0) {
    kest::gfx::Matrix turn;
    turn.Rotate(static_cast<float>(rotation));
    const kest::gfx::PointF p = turn.Map({static_cast<float>(r.x), static_cast<float>(r.y)});
    offset = {RoundHalfAwayFloat(p.x), RoundHalfAwayFloat(p.y)};
  }
  return bitmap;
}

void KBarcode::WriteSvg(std::string& out) {
  BarcodeLib::BarcodePath path;
  if (!BuildSymbol(path)) return;
  const bool rotated = rotation > 0;
  if (backgroundColor >= 0 && backgroundColor != barColor) {
    kest::gfx::Rect r;
    path.GetBounds(xDots, yDots, quietZone, r);
    out.append("<rect");
    AppendSvgInt(out, "x", r.x);
    AppendSvgInt(out, "y", r.y);
    AppendSvgInt(out, "width", r.width);
    AppendSvgInt(out, "height", r.height);
    AppendSvgColor(out, "fill", backgroundColor);
    if (rotated) AppendSvgRotate(out, rotation, xDots, yDots);
    out.append("/>");
  }
  kest::gfx::Matrix move;
  move.Translate(static_cast<float>(xDots), static_cast<float>(yDots));
  path.Transform(&move);
  out.append("<path");
  AppendSvgPathData(out, path.path.PointCount(), path.path.Points().data(), path.path.Types().data());
  AppendSvgColor(out, "stroke", -1);
  AppendSvgColor(out, "fill", barColor);
  if (rotated) AppendSvgRotate(out, rotation, xDots, yDots);
  out.append("/>");
}

}  // namespace orvane
