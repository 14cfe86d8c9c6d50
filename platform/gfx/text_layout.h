#pragma once
// Internal to platform/gfx: lays text out once for measuring, character ranges and outlines, so the
// three always agree. Callers use Path::AddString, MeasureString and MeasureCharacterRanges.
// The layout rules are those of string_format.h.

#include <QTextLayout>

#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/font_family_impl.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/glyph_outline_cache.h"
#include "platform/gfx/path.h"
#include "platform/gfx/simple_run.h"
#include "platform/gfx/string_format.h"

namespace kest::gfx {

class TextLayout {
 public:
  // False for a family that does not exist or an em size that is not a positive finite number.
  // Lines that shaping leaves alone are laid out without it (simple_run.h) unless shapeAll.
  bool Run(std::u16string_view text, const FontFamily::Impl& family, int style, float emSize, const RectF& layout,
           const StringFormat& format, bool shapeAll = false);

  RectF Measured() const { return measured_; }
  int LineCount() const { return int(lines_.size()); }
  // The lines the layout engine made; a bounded box stops it once no further line can show.
  int LaidOutLineCount() const;
  // Bounds of the laid-out characters first .. first + length - 1; {0,0,0,0} when none lays out.
  RectF RangeBounds(int first, int length) const;
  // Appends the glyph outlines (and underline / strike-out rectangles) as closed figures; glyphs
  // receives where each glyph lies among the points path had none of before (emboldened glyphs are
  // plain figures), outlines what they point to.
  void AppendOutline(Path& path, std::vector<PathGlyph>& glyphs,
                     std::vector<std::shared_ptr<const GlyphOutline>>& outlines) const;
  // The glyphs AppendOutline would give, without their points, their first points counted from
  // firstPoint. False, nothing appended, when the outline holds figures that are no glyph's
  // (synthetic bold, underline, strike-out).
  bool AppendGlyphs(std::int32_t firstPoint, std::vector<PathGlyph>& glyphs,
                    std::vector<std::shared_ptr<const GlyphOutline>>& outlines) const;

  enum class PlainLine {
    kGlyphs,   // the glyphs appended
    kFigures,  // its outline holds figures that are no glyph's; nothing appended
    kRefused,  // an em size Run refuses; nothing appended
    kOther,    // not one line of plain characters the face holds; nothing appended
  };
  // Text of one line of plain characters (simple_run.h) laid out as Run and AppendGlyphs lay it out,
  // to the same floats, from what this thread keeps of the face: no layout of its own is made.
  // owners receives what the glyphs point to. The glyphs appended share their scales and baseline.
  static PlainLine AppendPlainLine(std::u16string_view text, const FontFamily::Impl& family, int style, float emSize,
                                   const RectF& layout, const StringFormat& format, std::int32_t firstPoint,
                                   std::vector<PathGlyph>& glyphs, std::vector<std::shared_ptr<const void>>& owners);

 private:
  struct Line {
    int paragraph = 0;
    int qtLine = 0;
    int start = 0;  // in the whole text
    int length = 0;
    double origin = 0;    // layout x of the line's first character
    double textLeft = 0;  // world x where the text starts
    double top = 0;
    double width = 0;  // world width of the text
    std::shared_ptr<const SimpleRun> simple;  // the whole paragraph laid out without shaping, or null
  };

  // Run's measures for family at emSize; false for one it refuses.
  static bool Scales(const FontFamily::Impl& family, int style, float emSize, FaceMetrics& metrics, double& scale,
                     double& ascent, double& lineHeight);
  static double Pad(float emSize);  // the side padding
  static bool Wraps(const RectF& layout, const StringFormat& format);
  static double WrapWidth(const RectF& layout, double pad, double scale);
  // The width of a simple paragraph's text, trailing spaces left out.
  static double InkWidth(std::u16string_view para, std::span<const double> caret, double scale);
  // Sets each line's top and text left in layout; the measured rectangle.
  static RectF PlaceLines(std::span<Line> lines, const RectF& layout, const StringFormat& format, double pad,
                          double lineHeight);
  // A glyph's place at (x, y) in layout units from its line's origin on the baseline.
  static std::array<double, 6> GlyphPlace(double scale, double textLeft, double baseline, double x, double y) {
    return {scale, 0, 0, scale, textLeft + x * scale, baseline + y * scale};
  }

  // x of the cursor before character `at` of the paragraph (from the paragraph's start) on line l.
  double CursorX(const Line& l, int at) const;
  // fn(raw, embolden, glyph index, x, y) for each glyph of line l, x and y in layout units from the
  // line's origin on its baseline; embolden when its face gets synthetic bold.
  template <typename Fn>
  void ForEachGlyph(const Line& l, Fn&& fn) const;

  std::vector<std::unique_ptr<QTextLayout>> paragraphs_;  // null for a paragraph laid out simply
  std::vector<int> paragraphStart_;
  std::vector<Line> lines_;
  RectF measured_;
  double scale_ = 1;  // world units per layout unit
  double ascent_ = 0;
  double lineHeight_ = 0;
  FaceMetrics metrics_;
  double emSize_ = 0;
  int style_ = 0;
};

}  // namespace kest::gfx
