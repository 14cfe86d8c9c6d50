/*
 * Holds a symbol's bars as integer rectangles, or as one packed module grid while that grid is all
 * there is, and its text as glyphs. The grid becomes rectangles when another bar or grid arrives,
 * when a matrix does more than move it by whole pixels, or when Rects() is asked for. Matrices
 * rewrite the integers in place, and the first one that cannot keep them whole stops that until
 * Reset. Fill draws only the text, whose outline is built at that moment.
 */
#include "barcode/path/barcode_rects.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace BarcodeLib {

using kest::gfx::Matrix;
using kest::gfx::PointF;
using kest::gfx::Rect;

namespace {

bool IsAxisAligned(const Matrix& m) { return m.M12() == 0 && m.M21() == 0; }

// v as an int when it is one exactly.
bool ExactInt(float v, int32_t& out) {
  // Below 2^24 a float holds every integer exactly, and the negated test also turns NaN away
  // before the cast.
  if (!(std::fabs(v) < 16777216.0f) || v != std::trunc(v)) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// The rectangle through the axis-aligned m, mapped corner by corner as the path maps its points; false when
// an edge does not land exactly on a whole pixel.
bool MappedRect(const Matrix& m, const Rect& r, Rect& out) {
  const PointF a = m.Map({static_cast<float>(r.x), static_cast<float>(r.y)});
  const PointF b = m.Map({static_cast<float>(r.x) + static_cast<float>(r.width),
                          static_cast<float>(r.y) + static_cast<float>(r.height)});
  int32_t x0, y0, x1, y1;
  if (!ExactInt(a.x, x0) || !ExactInt(a.y, y0) || !ExactInt(b.x, x1) || !ExactInt(b.y, y1)) return false;
  // A negative scale swaps the corners: x 2 with width 3 under -1 gives corners -2 and -5, hence x
  // -5 and width 3.
  out = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  return true;
}

// True when m moves by whole pixels only, (dx, dy), and maps the corners of r to whole pixels as
// MappedRect does: then every whole-pixel edge inside r moves exactly by (dx, dy) as well.
bool MovesByWholePixels(const Matrix& m, const Rect& r, int32_t& dx, int32_t& dy) {
  if (m.M11() != 1 || m.M22() != 1 || !IsAxisAligned(m) || !ExactInt(m.Dx(), dx) || !ExactInt(m.Dy(), dy))
    return false;
  Rect moved;
  return MappedRect(m, r, moved);
}

}  // namespace

void BarcodeRects::Reset() {
  BarcodePath::Reset();
  rects_.clear();
  text_ = {};
  hasModules_ = false;
  hasBars_ = false;
  lastIsRect_ = false;
  wholePixels_ = true;
}

void BarcodeRects::Transform(const Matrix* matrix) {
  if (matrix != nullptr) text_.Transform(*matrix);
  TransformBars(matrix);
}

void BarcodeRects::TransformBars(const Matrix* matrix) {
  if (matrix == nullptr || matrix->IsIdentity()) return;
  lastIsRect_ = false;
  if (!wholePixels_) return;
  if (hasModules_) {
    const Rect grid{modules_.origin.x, modules_.origin.y, modules_.columns * modules_.moduleWidth,
                    modules_.rows * modules_.moduleHeight};
    int32_t dx = 0, dy = 0;
    if (MovesByWholePixels(*matrix, grid, dx, dy)) {
      modules_.origin = {modules_.origin.x + dx, modules_.origin.y + dy};
      return;
    }
    RectsFromModules();
  }
  wholePixels_ = IsAxisAligned(*matrix);
  // Stops at the first edge that misses: under an x scale of 1.5, x 2 with width 4 becomes 3 with
  // width 6, but x 3 would land on 4.5. Rectangles before that one have already moved by then, so
  // the list describes the bars only while OnWholePixels() holds.
  for (size_t i = 0; wholePixels_ && i < rects_.size(); ++i) wholePixels_ = MappedRect(*matrix, rects_[i], rects_[i]);
}

void BarcodeRects::AddBar(const Rect& rect) { AppendBar(rect); }

void BarcodeRects::AddBarRun(const Rect& first, int32_t count) {
  if (count > 0) AppendBar({first.x, first.y, first.width * count, first.height});
}

inline void BarcodeRects::AppendBar(const Rect& rect) {
  if (hasModules_) RectsFromModules();
  hasBars_ = true;
  if (rect.width <= 0 || rect.height <= 0) {
    // An empty bar still ends the run, so the next bar starts a new rectangle.
    lastIsRect_ = false;
    return;
  }
  if (lastIsRect_) {
    Rect& last = rects_.back();
    // {0, 0, 2, 50} followed by {2, 0, 1, 50} becomes {0, 0, 3, 50}.
    if (rect.y == last.y && rect.height == last.height && rect.x == last.Right()) {
      last.width += rect.width;
      return;
    }
  }
  if (rects_.capacity() == 0) rects_.reserve(kFirstRects);
  rects_.push_back(rect);
  lastIsRect_ = true;
}

void BarcodeRects::AddModules(const ModuleBits& modules, int32_t moduleWidth, int32_t moduleHeight) {
  if (hasBars_ || modules.columns <= 0 || modules.rows <= 0 || moduleWidth <= 0 || moduleHeight <= 0) {
    RectsFromModules();
    BarcodePath::AddModules(modules, moduleWidth, moduleHeight);
    return;
  }
  hasBars_ = true;
  lastIsRect_ = false;
  hasModules_ = true;
  modules_.Assign(modules, moduleWidth, moduleHeight);
}

const std::vector<Rect>& BarcodeRects::Rects() const {
  RectsFromModules();
  return rects_;
}

// Const so that Rects() can call it, yet Modules() returns null afterwards: a reader that wants
// the grid must ask for it first.
void BarcodeRects::RectsFromModules() const {
  if (!hasModules_) return;
  hasModules_ = false;
  const ModuleRows& m = modules_;
  if (rects_.capacity() == 0) rects_.reserve(kFirstRects);
  // A band of equal rows gives each run once, as tall as the band.
  for (int32_t row = 0, next = 0; row < m.rows; row = next) {
    next = m.BandEnd(row);
    m.ForEachDarkRunOfRow(row, [&](int32_t column, int32_t count) {
      // With 3 x 3 modules at origin (0, 0), dark columns 4 and 5 in equal rows 0 to 2 give {12,
      // 0, 6, 9}.
      rects_.push_back({m.origin.x + column * m.moduleWidth, m.origin.y + row * m.moduleHeight,
                        count * m.moduleWidth, (next - row) * m.moduleHeight});
    });
  }
}

void BarcodeRects::AddText(const kest::gfx::GlyphText& text) {
  text_.AddText(text);
  lastIsRect_ = false;
}

void BarcodeRects::AddText(kest::gfx::GlyphText&& text) {
  text_.AddText(std::move(text));
  lastIsRect_ = false;
}

void BarcodeRects::Fill(kest::gfx::Graphics& graphics, const kest::gfx::SolidBrush& brush) {
  // Emptied first, or a second Fill would add the outlines again, and a moved text at its old
  // place too.
  path.Reset();
  text_.AppendOutline(path);
  BarcodePath::Fill(graphics, brush);
}

bool BarcodeRects::IsEmpty() const { return width <= 0 || height <= 0 || (!hasBars_ && text_.IsEmpty()); }

}  // namespace BarcodeLib
