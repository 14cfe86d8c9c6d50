#pragma once
// The vector form of a built symbol: one rectangle per bar or dark module plus the glyph outlines of
// its human-readable text, with the symbol's nominal size and the box that holds everything added.
// Coordinates are device units of the caller; builders place the bars from (0, 0).

#include <cstdint>

#include "barcode/path/module_rows.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/glyph_text.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"

namespace BarcodeLib {

class BarcodePath {
 public:
  BarcodePath() = default;
  virtual ~BarcodePath() = default;
  BarcodePath(const BarcodePath&) = delete;
  BarcodePath& operator=(const BarcodePath&) = delete;

  // Size, height and bounds become 0 and every path is emptied.
  virtual void Reset();
  // Null does nothing. Transform moves everything; TransformBars leaves the text where it is.
  virtual void Transform(const kest::gfx::Matrix* matrix);
  virtual void TransformBars(const kest::gfx::Matrix* matrix);
  virtual void AddBar(const kest::gfx::Rect& rect);
  // count bars of first's size side by side from first, each added by AddBar.
  virtual void AddBarRun(const kest::gfx::Rect& first, int32_t count);
  // The dark modules of a grid from (0, 0), moduleWidth x moduleHeight each, each run of a row added
  // by AddBarRun.
  virtual void AddModules(const ModuleBits& modules, int32_t moduleWidth, int32_t moduleHeight);
  // True when AddModules would keep the grid itself rather than add rectangles: a builder whose bars
  // span several module rows may then give them as a grid, as they make the same pixels.
  virtual bool KeepsModules() const { return false; }
  // Appends text at its final position: its outline's figures, unconnected.
  virtual void AddText(const kest::gfx::GlyphText& text);
  // The same for text the caller no longer needs: a builder that keeps the glyphs takes them over.
  virtual void AddText(kest::gfx::GlyphText&& text) { AddText(static_cast<const kest::gfx::GlyphText&>(text)); }
  // Fills with winding fill mode; the graphics' smoothing mode is restored afterwards.
  virtual void Fill(kest::gfx::Graphics& graphics, const kest::gfx::SolidBrush& brush);

  // True when the nominal width or height is not positive or the path holds no points.
  virtual bool IsEmpty() const;
  // The bounds rounded half away from zero, moved by (dx, dy) and grown by a positive margin on
  // every side; values beyond int32 saturate.
  void GetBounds(int32_t dx, int32_t dy, int32_t margin, kest::gfx::Rect& rect) const;

  int32_t width = 0;   // nominal symbol width, or the target width once fitted
  int32_t height = 0;  // nominal bar height, or the target height once fitted
  kest::gfx::RectF bounds;  // box of every bar, guard extension and text added so far
  kest::gfx::Path path;     // every rectangle and every text outline
};

// Keeps bars and text apart as well, so that bars can be filled without antialiasing.
class BarcodePathEx : public BarcodePath {
 public:
  BarcodePathEx() = default;
  // With mergeRuns, a bar that continues the one added just before it (same top and height, starting
  // at its right edge) widens that rectangle instead of adding one, so that runs of dark modules fill
  // as one rectangle. Upright, that sets the same pixels; turned by other than quarter turns, Qt
  // rounds the edges at each corner, so drawings that may turn keep one rectangle per bar.
  explicit BarcodePathEx(bool mergeRuns) : mergeRuns_(mergeRuns) {}

  void Reset() override;
  void Transform(const kest::gfx::Matrix* matrix) override;
  void TransformBars(const kest::gfx::Matrix* matrix) override;
  void AddBar(const kest::gfx::Rect& rect) override;
  using BarcodePath::AddText;
  void AddText(const kest::gfx::GlyphText& text) override;
  // Bars without smoothing, then text with high-quality smoothing.
  void Fill(kest::gfx::Graphics& graphics, const kest::gfx::SolidBrush& brush) override;

  kest::gfx::Path bars;  // the rectangles only
  kest::gfx::Path text;  // the text outlines only

 private:
  // Widens the last rectangle of p to right, when its last figure is that rectangle.
  static void WidenLastBar(kest::gfx::Path& p, int32_t right);

  bool mergeRuns_ = false;
  bool hasLastBar_ = false;  // lastBar_ is the last figure of path and bars
  kest::gfx::Rect lastBar_;
};

}  // namespace BarcodeLib
