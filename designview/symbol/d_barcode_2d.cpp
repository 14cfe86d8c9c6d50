/*
 * Builds a matrix symbol from text, keeps it as a path in dots and fits that path to a whole-pixel
 * box on drawing. A drag becomes a new box in DragHandle, and SetBounds turns that box into module
 * sizes, or takes it as it is for a fixed size. Rebuild then makes the new path or drops to a
 * fallback square. PDF 417 takes a separate way through dragging because its two axes change
 * independently, while the other symbologies grow by one amount on both.
 */
#include "designview/symbol/d_barcode_2d.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "barcode/dispatch/symbology_names.h"
#include "designview/element/d_kinds.h"
#include "designview/element/d_paper.h"
#include "designview/element/rotated_frame.h"
#include "designview/symbol/module_steps.h"
#include "designview/symbol/symbol_units.h"
#include "label/barcode/symbol_logo.h"
#include "label/element/color.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/matrix.h"
#include "platform/codepage/compare.h"

namespace orvane {

namespace {

constexpr int32_t kFallbackModules = 10;
constexpr int32_t kSmallestTarget = 10;  // dots
// Shares for the logo box: a symbol 200 pixels wide gets a box 46 wide with a corner radius of
// 4.6, placed 77 pixels in from the side.
constexpr float kLogoShare = 0.23f;
constexpr float kLogoRadiusShare = 0.1f;

bool TouchesLeft(int code) { return code == 0 || code == 6 || code == 7; }
bool TouchesRight(int code) { return code == 2 || code == 3 || code == 4; }
bool TouchesTop(int code) { return code == 0 || code == 1 || code == 2; }
bool TouchesBottom(int code) { return code == 4 || code == 5 || code == 6; }

// 0.01 mm per dot of module size, at least 1.
int64_t StepUnit(int32_t size, int32_t module) { return std::max<int64_t>(1, module != 0 ? size / module : 0); }

// Twice the distance in units, rounded with halves away from zero. With a unit of 100, a drag of
// 25 already gives one step and a drag of 100 gives two.
int64_t DragSteps(int32_t distance, int64_t unit) { return std::llround(2.0 * double(distance) / double(unit)); }

}  // namespace

DBarcode2D::DBarcode2D(DPaper* paper) : DSymbolElement(d_kind::kBarcode2D, paper) {}

std::u16string DBarcode2D::GetDefaultName() const { return u"二维码"; }

// Letter case in the symbology name makes no difference to which way DragHandle takes.
bool DBarcode2D::IsPdf417() const { return kest::codepage::EqualsIgnoringCase(symbology, BarcodeLib::symbology::kPdf417); }

void DBarcode2D::Rebuild() {
  const int32_t dpi = paper->dpi;
  if (!text.empty() && !symbology.empty() && dpi >= 1) {
    auto built = std::make_shared<BarcodeLib::BarcodePath>();
    // A fixed box smaller than 10 dots is built as 10; the width and height fields are not changed
    // by this line.
    const BarcodeLib::TargetSize target{std::max(kSmallestTarget, UnitsToWholeDots(width, dpi)),
                                        std::max(kSmallestTarget, UnitsToWholeDots(height, dpi))};
    if (BuildMatrix(dpi, text, displayText, fixedSize ? &target : nullptr, *built)) {
      TakePath(std::move(built));
      return;
    }
  }
  // The fallback side follows the module height on both axes; a module height of 3 dots gives 30
  // dots, converted to document units.
  DropPath(DotsToUnits(float(moduleHeight) * float(kFallbackModules), dpi));
}

bool DBarcode2D::SetText(const std::u16string& value) { return SetText(value, value); }

// Here the text is not checked against the symbology. A text that cannot be built is still stored
// and gives true, with the element at its fallback size.
bool DBarcode2D::SetText(const std::u16string& value, const std::u16string& display) {
  if (value == text && display == displayText) return false;
  text = value;
  displayText = display;
  Rebuild();
  return true;
}

// The position is taken at once, even when the size leads to no rebuild.
void DBarcode2D::SetBounds(const DRect& r) {
  x = r.left;
  y = r.top;
  const int32_t w = r.Width(), h = r.Height();
  if (fixedSize) {
    if (w == width && h == height) return;
    width = w;
    height = h;
    Rebuild();
    return;
  }
  bool changed = false;
  // A width or height of zero or less leaves that module size alone. Otherwise the wanted size is
  // turned into a module size, and width and height are not assigned here.
  if (w > 0) {
    const int32_t module = ModuleForSize(w, width, moduleWidth);
    changed = module != moduleWidth;
    moduleWidth = module;
  }
  if (h > 0) {
    const int32_t module = ModuleForSize(h, height, moduleHeight);
    changed = changed || module != moduleHeight;
    moduleHeight = module;
  }
  // One rebuild serves both axes, and none is made when both module sizes came out the same.
  if (changed) Rebuild();
}

void DBarcode2D::DragHandle(const HandleHit& hit, const DragMove& move, bool) {
  if (hit.code < 0 || hit.code > 7) return;
  // Turned back by the angle, so that the drag runs along the symbol's own sides.
  const DPoint d = TurnAbout(DPoint{move.totalX, move.totalY}, DPoint{}, -angle);
  const DRect& start = hit.bounds;
  DRect r = start;
  const int code = hit.code;
  const bool left = TouchesLeft(code), right = TouchesRight(code), top = TouchesTop(code),
             bottom = TouchesBottom(code);
  const int64_t u = StepUnit(width, moduleWidth), v = StepUnit(height, moduleHeight);
  const int64_t spanX = int64_t{start.right} - start.left, spanY = int64_t{start.bottom} - start.top;
  if (IsPdf417()) {
    // Each edge on its own axis.
    const auto delta = [&](int32_t distance, bool nearEdge, int64_t unit, int64_t span) -> int64_t {
      // A fixed size follows the pointer exactly. Otherwise the result is a whole number of steps:
      // with a unit of 100, a distance of 30 gives one step and so 100, before limiting.
      if (fixedSize) return distance;
      return LimitSteps(DragSteps(distance, unit), nearEdge, distance > 0, span, unit) * unit;
    };
    if (left) r.left = MoveNearEdge(start.left, delta(d.x, true, u, spanX), start.right);
    if (right) r.right = MoveFarEdge(start.right, delta(d.x, false, u, spanX), start.left);
    if (top) r.top = MoveNearEdge(start.top, delta(d.y, true, v, spanY), start.bottom);
    if (bottom) r.bottom = MoveFarEdge(start.bottom, delta(d.y, false, v, spanY), start.top);
  } else {
    // Square: the growth along the handle's outward direction goes to one edge of each axis.
    const int sx = left ? -1 : right ? 1 : 0, sy = top ? -1 : bottom ? 1 : 0;
    // A side handle uses its own axis; a corner uses the axis with the larger movement, the
    // horizontal one on a tie.
    const bool byX = sx != 0 && (sy == 0 || std::abs(d.x) >= std::abs(d.y));
    // Positive means outward for each handle. Dragging the top-left corner by (-30, -10) gives a
    // growth of 30, just as (30, 10) does at the bottom right.
    const int64_t growth = byX ? int64_t{d.x} * sx : int64_t{d.y} * sy;
    int64_t gx = growth, gy = growth;
    if (!fixedSize) {
      // Negating the lowest 32-bit value gives a number beyond the 32-bit range, so the growth is
      // clamped before DragSteps takes it.
      const int32_t distance = static_cast<int32_t>(std::clamp<int64_t>(growth, INT32_MIN, INT32_MAX));
      int64_t n = DragSteps(distance, byX ? u : v);
      // One step count is limited against both axes in turn, so width and height change by the
      // same number of module steps even where u and v differ.
      n = LimitSteps(n, false, growth > 0, spanX, u);
      n = LimitSteps(n, false, growth > 0, spanY, v);
      gx = n * u;
      gy = n * v;
    }
    // Top-left, top and left grow to the left and up; the others to the right and down, the
    // top-right handle upwards and the bottom-left handle to the left.
    const bool moveLeft = sx < 0 || code == 1;
    const bool moveTop = sy < 0 || code == 7;
    // Growth is negated for left and top because those edges move towards smaller coordinates to
    // enlarge the box.
    if (moveLeft)
      r.left = MoveNearEdge(start.left, -gx, start.right);
    else
      r.right = MoveFarEdge(start.right, gx, start.left);
    if (moveTop)
      r.top = MoveNearEdge(start.top, -gy, start.bottom);
    else
      r.bottom = MoveFarEdge(start.bottom, gy, start.top);
  }
  SetBounds(CompensateRotation(start, r));
}

void DBarcode2D::Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
                      const kest::gfx::Bitmap* marker) {
  // The size and resolution checks apply to the whole drawing, so marker and selection frame are
  // skipped as well.
  if (!IsUsableZoom(zoom) || width < 1 || height < 1 || paper->dpi < 1) return;
  const int32_t zx = Zoomed(x, zoom), zy = Zoomed(y, zoom), zw = Zoomed(width, zoom), zh = Zoomed(height, zoom);
  const kest::gfx::Rect frame = ZoomedFrame(zoom);
  RotatedFrame rotation(graphics, angle, zx, zy);
  if (HasPath()) {
    FillBackground(graphics, frame);
    // The symbol is gathered in a local path, so that the kept one stays in dots for the next
    // zoom. Winding fill keeps overlapping modules of the same direction solid.
    kest::gfx::Path symbol(kest::gfx::FillMode::Winding);
    symbol.AddPath(path->path);
    kest::gfx::Matrix m;
    m.Scale(float(zw) / float(path->width), float(zh) / float(path->height));
    // Appended after the scaling, so the offset stays in pixels.
    m.Translate(float(zx), float(zy), kest::gfx::MatrixOrder::Append);
    symbol.Transform(m);
    graphics.FillPath(kest::gfx::SolidBrush(ColorToArgb(foreColor)), symbol);
    if (logo != nullptr && !logo->IsNull() && !symbol.IsEmpty()) {
      // Measured on the transformed path, so the logo is centred on the symbol as drawn and not on
      // the frame. It is painted after the symbol and covers the modules beneath it.
      const kest::gfx::RectF b = symbol.GetBounds();
      LogoBox box;
      box.width = kLogoShare * b.width;
      box.height = kLogoShare * b.height;
      box.radius = kLogoRadiusShare * box.width;
      DrawLogo(graphics, *logo, box, b.x + (b.width - box.width) * 0.5f, b.y + (b.height - box.height) * 0.5f);
    }
  }
  // Outside the path check, so an element without a symbol can still show its marker and
  // selection.
  DrawMarker(graphics, showSourceMarker, marker, float(zx), float(zy), float(zw), float(zh));
  DrawSelectionIfAsked(graphics, frame, selected, hot);
}

}  // namespace orvane
