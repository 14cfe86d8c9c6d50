/*
 * Turns a built symbol into one of three outputs: fills on a graphics, a bitmap, or SVG elements.
 * They share the same two decisions, whether there is a background and whether marks are light on
 * dark, and take their rectangle from the path's bounds plus the quiet zone. Moving a path changes
 * it in place, so the bounds are read before the move and a path that has been drawn no longer
 * starts at its original place.
 */
#include "label/barcode/symbol_drawing.h"

#include "label/barcode/mark_rows.h"
#include "label/barcode/text_line_raster.h"
#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "label/element/record_bytes.h"
#include "label/element/rotation_transform.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "platform/gfx/matrix.h"

namespace orvane {

namespace {

// A byte offset into the page record, not a resolution.
constexpr size_t kPageTemplateDpi = 40;

// The channels weigh the same, so pure red and pure blue tie at 255.
int ColourSum(int32_t colorRef) { return ColorRefRed(colorRef) + ColorRefGreen(colorRef) + ColorRefBlue(colorRef); }

bool HasBackground(const SymbolPlacement& p) { return p.backgroundColor >= 0 && p.backgroundColor != p.markColor; }

kest::gfx::RectF ToRectF(const kest::gfx::Rect& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width), static_cast<float>(r.height)};
}

}  // namespace

void MovePath(BarcodeLib::BarcodePath& path, int32_t dx, int32_t dy) {
  kest::gfx::Matrix move;
  move.Translate(static_cast<float>(dx), static_cast<float>(dy));
  path.Transform(&move);
}

// The comparison is strict: a background whose sum equals that of the marks gives dark marks on
// light, even when the two colours differ.
bool IsLightOnDark(const SymbolPlacement& p) {
  return HasBackground(p) && ColourSum(p.backgroundColor) < ColourSum(p.markColor);
}

// The window's part is relative to the corner of the bounds, so the two corners are added: bounds
// at x = -10 with a part at x = 30 give 20.
kest::gfx::Rect SymbolBitmapRect(const BarcodeLib::BarcodePath& path, int32_t quietZone,
                                 const CanvasWindow& window) {
  kest::gfx::Rect bounds;
  path.GetBounds(0, 0, quietZone, bounds);
  const kest::gfx::Rect part = ChooseWindow(window, bounds);
  return {AddDots(bounds.x, part.x), AddDots(bounds.y, part.y), part.width, part.height};
}

// The four bytes read start at offset 40, so a record needs at least 44 bytes.
int32_t PageTemplateDpi(const uint8_t* page, size_t pageSize) {
  return page != nullptr && pageSize >= kPageTemplateDpi + 4 ? ReadInt32Le(page + kPageTemplateDpi) : 0;
}

// At equal resolutions even a stored 0 or negative width comes back unchanged; the floor of 1
// applies to scaled values only.
int32_t ScaledModuleWidth(int32_t stored, int32_t dpi, int32_t templateDpi) {
  if (dpi == templateDpi) return stored;
  const int32_t scaled = MulDiv(stored, dpi, templateDpi);
  return scaled > 0 ? scaled : 1;
}

BarcodeLib::BarcodeFont SymbolFont(const FontBlock& font) { return {font.FaceName(), GetFontStyle(font), font.width}; }

SymbolRotation::SymbolRotation(kest::gfx::Graphics& graphics, const SymbolPlacement& placement)
    : graphics_(graphics), rotated_(placement.rotation != 0) {
  if (!rotated_) return;
  // Saved only when turned; the destructor tests the same flag, so Save and Restore stay paired.
  state_ = graphics.Save();
  PrependRotationAbout(graphics, placement.rotation, placement.x, placement.y);
}

SymbolRotation::~SymbolRotation() {
  if (rotated_) graphics_.Restore(state_);
}

void FillSymbol(bool mono, kest::gfx::Graphics& graphics, BarcodeLib::BarcodePath& path,
                const SymbolPlacement& placement) {
  kest::gfx::Argb marks = ColorToArgb(placement.markColor);
  kest::gfx::Argb background = ColorToArgb(placement.backgroundColor);
  bool filled = HasBackground(placement);
  if (mono) {
    // Mono fills a background only under light marks; a lighter background is left unpainted and
    // what is already on the graphics stays.
    filled = IsLightOnDark(placement);
    marks = filled ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack;
    background = kest::gfx::kOpaqueBlack;
  }
  if (filled) {
    kest::gfx::Rect r;
    // The bounds take the placement as an offset, so this must come before MovePath; afterwards x
    // and y would count twice.
    path.GetBounds(placement.x, placement.y, placement.quietZone, r);
    graphics.FillRectangle(kest::gfx::SolidBrush(background), ToRectF(r));
  }
  MovePath(path, placement.x, placement.y);
  path.Fill(graphics, kest::gfx::SolidBrush(marks));
}

kest::gfx::Bitmap RenderSymbolBitmap(BarcodeLib::BarcodePath& path, const SymbolPlacement& placement,
                                     kest::gfx::Rect& r, const CanvasWindow& window) {
  r = SymbolBitmapRect(path, placement.quietZone, window);
  kest::gfx::Bitmap bitmap(r.width, r.height, kest::gfx::PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  const bool lightOnDark = IsLightOnDark(placement);
  kest::gfx::Graphics graphics(bitmap);
  graphics.Clear(lightOnDark ? kest::gfx::kOpaqueBlack : kest::gfx::kOpaqueWhite);
  // Brings the corner of r to pixel (0, 0); placement.x and placement.y play no part here.
  MovePath(path, -r.x, -r.y);
  path.Fill(graphics, kest::gfx::SolidBrush(lightOnDark ? kest::gfx::kOpaqueWhite : kest::gfx::kOpaqueBlack));
  return bitmap;
}

kest::gfx::Bitmap RenderSymbolRows(BarcodeLib::BarcodeRects& marks, const SymbolPlacement& placement, bool oneBit,
                                   kest::gfx::Rect& r, const CanvasWindow& window) {
  r = SymbolBitmapRect(marks, placement.quietZone, window);
  const bool lightOnDark = IsLightOnDark(placement);
  if (marks.HasText())
    return oneBit ? SymbolTextRaster(marks, r, lightOnDark) : SymbolPicturePart(marks, r, {0, 0, r.width, r.height}, lightOnDark);
  kest::gfx::Bitmap bitmap(r.width, r.height, oneBit ? kest::gfx::PixelFormat::Mono1 : kest::gfx::PixelFormat::Rgb24);
  if (bitmap.IsNull()) return {};
  // The marks are not moved: the writer subtracts the corner of r from each of them, so they stay
  // relative to the symbol.
  WriteSymbolMarks(bitmap, marks, {r.x, r.y}, lightOnDark);
  return bitmap;
}

// Only the corner is turned, not the bitmap's pixels: (-10, -4) turned by 180 degrees gives (10,
// 4).
kest::gfx::Point RotatedBitmapOffset(const kest::gfx::Rect& r, int32_t rotation) {
  if (rotation == 0) return {r.x, r.y};
  kest::gfx::Matrix turn;
  turn.Rotate(static_cast<float>(rotation));
  const kest::gfx::PointF p = turn.Map({static_cast<float>(r.x), static_cast<float>(r.y)});
  return {RoundHalfAwayFloat(p.x), RoundHalfAwayFloat(p.y)};
}

void AppendSymbolSvg(std::string& out, BarcodeLib::BarcodePath& path, const SymbolPlacement& placement) {
  const bool rotated = placement.rotation != 0;
  // The rectangle is appended first because SVG paints in document order and the marks must lie on
  // top. Both elements carry the same turn about the same point, which keeps them aligned.
  if (HasBackground(placement)) {
    kest::gfx::Rect r;
    path.GetBounds(placement.x, placement.y, placement.quietZone, r);
    out.append("<rect");
    AppendSvgInt(out, "x", r.x);
    AppendSvgInt(out, "y", r.y);
    AppendSvgInt(out, "width", r.width);
    AppendSvgInt(out, "height", r.height);
    AppendSvgColor(out, "fill", placement.backgroundColor);
    if (rotated) AppendSvgRotate(out, placement.rotation, placement.x, placement.y);
    out.append("/>");
  }
  MovePath(path, placement.x, placement.y);
  out.append("<path");
  AppendSvgPathData(out, path.path);
  AppendSvgColor(out, "stroke", -1);
  AppendSvgColor(out, "fill", placement.markColor);
  if (rotated) AppendSvgRotate(out, placement.rotation, placement.x, placement.y);
  out.append("/>");
}

}  // namespace orvane
