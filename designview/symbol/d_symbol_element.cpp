/*
 * Holds the geometry that symbol elements share. TakePath converts a built symbol from dots to
 * 0.01 mm at the paper's resolution and fills the size and content fields, and DropPath clears the
 * symbol again. GetBounds places the content at the origin and adds the margin, and both
 * HitTestHandle and ZoomedFrame start from its result. The drawing helpers work in zoomed device
 * coordinates and change nothing in the element.
 */
#include "designview/symbol/d_symbol_element.h"

#include <algorithm>
#include <iterator>

#include "designview/element/d_paper.h"
#include "designview/symbol/symbol_units.h"
#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

constexpr int kAllHandles[] = {0, 1, 2, 3, 4, 5, 6, 7};

}  // namespace

bool DSymbolElement::HasDataSource() const { return !dataSource.empty(); }

bool DSymbolElement::GetDataSource(std::u16string& out) const {
  out = dataSource;
  return !out.empty();
}

bool DSymbolElement::HasAnyDataSource() const { return !dataSource.empty() || !sourceNames.empty(); }

// When both names are empty the fallback leaves out empty and returns false.
bool DSymbolElement::GetSecondDataSource(std::u16string& out) const {
  if (!sourceNames.empty()) {
    out = sourceNames;
    return true;
  }
  return GetDataSource(out);
}

void DSymbolElement::GetBounds(DRect& out) const {
  const int32_t left = AddDots(x, contentLeft), top = AddDots(y, contentTop);
  out = DRect{left, top, AddDots(left, contentWidth), AddDots(top, contentHeight)};
  // A zero or negative margin leaves the content rectangle as it is, so it can't shrink the
  // bounds.
  if (margin > 0)
    out = DRect{AddDots(out.left, -margin), AddDots(out.top, -margin), AddDots(out.right, margin),
                AddDots(out.bottom, margin)};
}

bool DSymbolElement::HitTestHandle(DPoint p, HandleHit& out, float zoom, bool prepare) {
  DRect b;
  GetBounds(b);
  const int code = FindHandle(p, b, zoom, kAllHandles, static_cast<int>(std::size(kAllHandles)));
  // The handles are looked for on the bounds, margin included, while the symbol area is what goes
  // into the hit.
  return code >= 0 && ReportHit(out, code, 0, 0, BoxBounds(x, y, width, height), prepare);
}

void DSymbolElement::TakePath(std::shared_ptr<BarcodeLib::BarcodePath> built) {
  // The paper must be set, since its resolution scales every field here: 300 dots at 300 dpi
  // become 2540 units, and a resolution below 1 makes them all 0.
  const int32_t dpi = paper->dpi;
  width = DotsToUnits(static_cast<float>(built->width), dpi);
  height = DotsToUnits(static_cast<float>(built->height), dpi);
  contentLeft = DotsToUnits(built->bounds.x, dpi);
  contentTop = DotsToUnits(built->bounds.y, dpi);
  contentWidth = DotsToUnits(built->bounds.width, dpi);
  contentHeight = DotsToUnits(built->bounds.height, dpi);
  // The move comes last because it empties built, which the lines above still read.
  path = std::move(built);
}

void DSymbolElement::DropPath(int32_t side) {
  path.reset();
  // A fixed-size element loses its symbol but keeps its last size and content rectangle, so its
  // bounds stay put.
  if (fixedSize) return;
  width = height = contentWidth = contentHeight = side;
  contentLeft = contentTop = 0;
}

bool DSymbolElement::HasPath() const {
  // A path object can exist with no area or no outline; that counts as no symbol too.
  return path != nullptr && path->width > 0 && path->height > 0 && !path->path.IsEmpty();
}

kest::gfx::Rect DSymbolElement::ZoomedFrame(float zoom) const {
  DRect b;
  GetBounds(b);
  // The size is the difference of the rounded edges, so the right and bottom edges land on their
  // own rounded pixel: edges at 10.4 and 20.6 give 10 and 21, a width of 11, where rounding the
  // width 10.2 would give 10.
  const int32_t left = Zoomed(b.left, zoom), top = Zoomed(b.top, zoom);
  return kest::gfx::Rect{left, top, Zoomed(b.right, zoom) - left, Zoomed(b.bottom, zoom) - top};
}

void DSymbolElement::FillBackground(kest::gfx::Graphics& graphics, const kest::gfx::Rect& frame) const {
  // A background in the colour of the marks would swallow them, so it is left out.
  if (backColor < 0 || backColor == foreColor) return;
  graphics.FillRectangle(kest::gfx::SolidBrush(ColorToArgb(backColor)),
                         kest::gfx::RectF{float(frame.x), float(frame.y), float(frame.width), float(frame.height)});
}

void DSymbolElement::DrawMarker(kest::gfx::Graphics& graphics, bool showSourceMarker,
                                const kest::gfx::Bitmap* marker, float zx, float zy, float zw, float zh) const {
  if (!showSourceMarker || !HasAnyDataSource() || marker == nullptr || marker->IsNull()) return;
  // An area 40 wide and 10 high gives a side of 10, and the image starts 30 to the right of zx.
  const int32_t side = TruncateToInt(std::min({16.0f, zw, zh}));
  graphics.DrawImage(*marker, kest::gfx::RectF{float(TruncateToInt(zx + zw - float(side))), float(TruncateToInt(zy)),
                                               float(side), float(side + 1)});
}

}  // namespace orvane
