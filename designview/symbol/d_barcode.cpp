/*
 * Turns text into a linear symbol, keeps the result as a path in dots and scales that path on
 * drawing. Changes of text or size go through Rebuild, which either installs a new path or drops
 * the old one for a fallback size. Resizing by handle runs from DragHandle to SetBounds, where a
 * free-size barcode translates the wanted width into a module width. Zooming needs no rebuild,
 * since Draw transforms a local path.
 */
#include "designview/symbol/d_barcode.h"

#include <algorithm>
#include <cmath>

#include "barcode/dispatch/barcode_text_rules.h"
#include "designview/element/d_kinds.h"
#include "designview/element/d_paper.h"
#include "designview/element/rotated_frame.h"
#include "designview/symbol/module_steps.h"
#include "designview/symbol/symbol_units.h"
#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/matrix.h"

namespace orvane {

namespace {

constexpr int32_t kFallbackSize = 10;
constexpr int32_t kLowestBars = 10;

// Handle codes run clockwise from the top-left corner: 0 top left, 1 top, 2 top right, 3 right, 4
// bottom right, 5 bottom, 6 bottom left, 7 left. A corner touches two edges.
bool TouchesLeft(int code) { return code == 0 || code == 6 || code == 7; }
bool TouchesRight(int code) { return code == 2 || code == 3 || code == 4; }
bool TouchesTop(int code) { return code == 0 || code == 1 || code == 2; }
bool TouchesBottom(int code) { return code == 4 || code == 5 || code == 6; }

}  // namespace

DBarcode::DBarcode(DPaper* paper) : DSymbolElement(d_kind::kBarcode, paper) {}

void DBarcode::UpdateLayout(const DRect& bounds) {
  if (!fixedSize && (bounds.Width() != width || bounds.Height() != height)) Rebuild();
}

std::u16string DBarcode::GetDefaultName() const { return u"一维码"; }

void DBarcode::Rebuild() {
  const int32_t dpi = paper->dpi;
  if (!text.empty() && !symbology.empty() && moduleWidth > 0 && barHeight > 0 && dpi >= 1) {
    auto built = std::make_shared<BarcodeLib::BarcodePath>();
    // The target is at least one dot each way and is passed for a fixed size; otherwise the
    // builder gets a null target.
    const BarcodeLib::TargetSize target{std::max(1, UnitsToWholeDots(width, dpi)),
                                        std::max(1, UnitsToWholeDots(height, dpi))};
    if (BuildLinear(dpi, text, displayText, fixedSize ? &target : nullptr, *built)) {
      TakePath(std::move(built));
      return;
    }
  }
  // Reached both when an input is unusable and when the builder fails, so an outdated symbol is
  // not kept.
  DropPath(kFallbackSize);
}

bool DBarcode::SetText(const std::u16string& value) { return SetText(value, value); }

bool DBarcode::SetText(const std::u16string& value, const std::u16string& display) {
  if (value == text && display == displayText) return false;
  // Checked before the fields are written, so a refused text leaves the shown symbol intact. The
  // display text is not checked.
  if (!BarcodeLib::IsValidBarcodeText(symbology, value)) return false;
  text = value;
  displayText = display;
  Rebuild();
  return true;
}

// In free size, x follows the rectangle when the module width changes or the width stays equal. A
// width change too small for another module thus leaves the left edge still.
void DBarcode::SetBounds(const DRect& r) {
  y = r.top;
  const int32_t w = r.Width(), h = r.Height();
  if (fixedSize) {
    x = r.left;
    if (w == width && h == height) return;
    width = w;
    height = barHeight = h;
    Rebuild();
    return;
  }
  // Growing is tried below the largest module width and shrinking above 1; at either limit the
  // width request is dropped, though the height below is still handled.
  if ((w > width && moduleWidth < kMaxModuleSteps) || (w < width && moduleWidth > 1)) {
    const int32_t module = ModuleForSize(w, width, moduleWidth);
    if (module != moduleWidth) {
      x = r.left;
      moduleWidth = module;
      height = barHeight = h;
      Rebuild();
    }
  } else if (w == width) {
    x = r.left;
  }
  // After a rebuild above, this builds again if the height differs from the requested one.
  if (h != height) {
    height = barHeight = h;
    Rebuild();
  }
}

void DBarcode::DragHandle(const HandleHit& hit, const DragMove& move, bool) {
  if (hit.code < 0 || hit.code > 7) return;
  const DPoint d = TurnAbout(DPoint{move.totalX, move.totalY}, DPoint{}, -angle);
  const DRect& start = hit.bounds;
  DRect r = start;
  const bool left = TouchesLeft(hit.code), right = TouchesRight(hit.code);
  if (fixedSize) {
    if (d.x != 0 && left) r.left = MoveNearEdge(start.left, d.x, start.right);
    if (d.x != 0 && right) r.right = MoveFarEdge(start.right, d.x, start.left);
  } else if (left || right) {
    // Width gained per step of module width; the floor of 1 keeps the division below valid. At
    // width 3000 and module width 3 the unit is 1000, so a drag of 1400 rounds to one step and
    // 1600 to two, before limiting.
    const int64_t unit = std::max<int64_t>(1, moduleWidth != 0 ? width / moduleWidth : 0);
    const int64_t rounded = std::llround(double(d.x) / double(unit));
    const int64_t steps = LimitSteps(rounded, left, d.x > 0, int64_t{start.right} - start.left, unit);
    if (left) r.left = MoveNearEdge(start.left, steps * unit, start.right);
    if (right) r.right = MoveFarEdge(start.right, steps * unit, start.left);
  }
  // The limit lies kLowestBars short of the opposite edge, so the bars cannot be dragged flat or
  // turned over.
  if (TouchesTop(hit.code)) r.top = MoveNearEdge(start.top, d.y, AddDots(start.bottom, -kLowestBars));
  if (TouchesBottom(hit.code)) r.bottom = MoveFarEdge(start.bottom, d.y, AddDots(start.top, kLowestBars));
  SetBounds(CompensateRotation(start, r));
}

void DBarcode::Draw(kest::gfx::Graphics& graphics, bool showSourceMarker, bool selected, bool hot, float zoom,
                    const kest::gfx::Bitmap* marker) {
  if (!IsUsableZoom(zoom)) return;
  const float zx = float(x) * zoom, zy = float(y) * zoom, zw = float(width) * zoom, zh = float(height) * zoom;
  const kest::gfx::Rect frame = ZoomedFrame(zoom);
  RotatedFrame rotation(graphics, angle, zx, zy);
  if (HasPath()) {
    FillBackground(graphics, frame);
    kest::gfx::Path symbol = path->path;
    kest::gfx::Matrix m;
    // Scaling comes first and the move is appended, so zx and zy stay in pixels and are not
    // multiplied by the scale.
    m.Scale(zw / float(path->width), zh / float(path->height));
    m.Translate(zx, zy, kest::gfx::MatrixOrder::Append);
    symbol.Transform(m);
    // With winding fill, overlapping outlines of the same direction stay filled, where an
    // alternating fill would leave holes.
    symbol.SetFillMode(kest::gfx::FillMode::Winding);
    graphics.FillPath(kest::gfx::SolidBrush(ColorToArgb(foreColor)), symbol);
  }
  DrawMarker(graphics, showSourceMarker, marker, zx, zy, zw, zh);
  DrawSelectionIfAsked(graphics, frame, selected, hot);
}

}  // namespace orvane
