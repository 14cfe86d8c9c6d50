#pragma once
// A built symbol as whole-pixel rectangles: the bars or dark modules kept as integer rectangles and
// the text as its glyphs (no path is built for either). For writing the marks straight into bitmap
// rows where they land on whole pixels, and the text from the coverage of its glyphs.

#include <vector>

#include "barcode/path/barcode_path.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/glyph_text.h"

namespace BarcodeLib {

class BarcodeRects : public BarcodePath {
 public:
  BarcodeRects() = default;
  void Reset() override;
  // Moves the bars and the text, or the bars alone. A scale or translation that puts every edge
  // exactly on a whole pixel (in the float arithmetic of the path's points) keeps the rectangles; any
  // other matrix leaves the bars off whole pixels.
  void Transform(const kest::gfx::Matrix* matrix) override;
  void TransformBars(const kest::gfx::Matrix* matrix) override;
  // A bar continuing the last one (same top and height, starting at its right edge) widens it.
  void AddBar(const kest::gfx::Rect& rect) override;
  // The run as one rectangle.
  void AddBarRun(const kest::gfx::Rect& first, int32_t count) override;
  // Into a path with no bars yet, the grid is kept as its rows of bits (see Modules); otherwise its runs
  // are added as rectangles.
  void AddModules(const ModuleBits& modules, int32_t moduleWidth, int32_t moduleHeight) override;
  bool KeepsModules() const override { return !hasBars_; }
  void AddText(const kest::gfx::GlyphText& text) override;
  void AddText(kest::gfx::GlyphText&& text) override;
  // Fills the text alone, with winding fill mode.
  void Fill(kest::gfx::Graphics& graphics, const kest::gfx::SolidBrush& brush) override;
  // True when the nominal width or height is not positive or neither a bar nor text was added.
  bool IsEmpty() const override;

  // True while every bar is one of the rectangles, on whole pixels.
  bool OnWholePixels() const { return wholePixels_; }
  bool HasText() const { return !text_.IsEmpty(); }

  // The bars with a positive width and height; a kept grid becomes its rectangles first (a run of a band
  // of equal module rows one rectangle as tall as the band).
  const std::vector<kest::gfx::Rect>& Rects() const;
  // The grid kept as rows of bits, moved with the bars while every move is by whole pixels; null
  // when the bars are rectangles.
  const ModuleRows* Modules() const { return hasModules_ ? &modules_ : nullptr; }
  // The text, where it lies.
  const kest::gfx::GlyphText& Text() const { return text_; }
  kest::gfx::GlyphText& Text() { return text_; }

 private:
  // AddBar's work, for AddBarRun as well: a bar continuing the last one widens it.
  void AppendBar(const kest::gfx::Rect& rect);
  // The kept grid's runs added as rectangles, those of a band of equal rows once.
  void RectsFromModules() const;

  // Room for the bars of most symbols once the first is added: a kept grid needs none.
  static constexpr size_t kFirstRects = 64;

  mutable std::vector<kest::gfx::Rect> rects_;
  mutable ModuleRows modules_;
  mutable bool hasModules_ = false;
  kest::gfx::GlyphText text_;
  bool hasBars_ = false;      // a bar was added, even an empty one
  bool lastIsRect_ = false;   // the last bar added is rects_.back()
  bool wholePixels_ = true;
};

}  // namespace BarcodeLib
