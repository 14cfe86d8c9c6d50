#pragma once
// Laid-out text kept as its glyphs, each a kept outline placed by a matrix, without the points of its
// outline: text that is placed, measured and filled from the coverage of its glyphs (the human-readable
// lines of symbols) never copies or walks its points. Text with figures that are no glyph's (underline
// and strike-out, synthetic bold) keeps its outline instead, as Path::AddString makes it.

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/gfx/geometry.h"
#include "platform/gfx/glyph_extent.h"
#include "platform/gfx/matrix.h"
#include "platform/gfx/path.h"
#include "platform/gfx/status.h"

namespace kest::gfx {

class FontFamily;
class StringFormat;

class GlyphText {
 public:
  GlyphText() = default;
  // Text whose outline is given (its figures, with any glyphs it carries).
  explicit GlyphText(const Path& outline) { outline_.AddPath(outline); }

  // Appends text laid out as Path::AddString lays it out, with the same statuses.
  Status AddString(std::u16string_view text, const FontFamily& family, int style, float emSize,
                   const RectF& layout, const StringFormat& format);
  // Appends other's text after this one's.
  void AddText(const GlyphText& other);
  // The same, taking other's glyphs and the owners keeping them alive instead of copying them; other keeps
  // no glyphs when it had its glyphs alone.
  void AddText(GlyphText&& other);
  // Room for texts of glyphs alone appended after this one's by AddText without growing.
  void Reserve(std::span<const GlyphText* const> texts);
  // Appends other's text moved by (dx, dy): what a copy of it translated by them and added would give.
  void AddText(const GlyphText& other, float dx, float dy);

  bool IsEmpty() const { return glyphs_.empty() && outline_.IsEmpty(); }
  // The tight bounds of the outline, as Path::GetBounds gives them of AppendOutline's figures within
  // the rounding of their points; {0,0,0,0} when empty.
  RectF GetBounds() const;
  // GetBounds of texts of glyphs alone (GlyphsAlone) appended one after another unmoved, without
  // appending them.
  static RectF UnitedBounds(std::span<const GlyphText* const> texts);

  void Translate(float dx, float dy);
  void Scale(float sx, float sy);
  void Transform(const Matrix& matrix);

  // Appends the outline as closed figures carrying their glyphs (Path::Glyphs), as AddString would
  // have appended it to path.
  void AppendOutline(Path& path) const;

  // True when the text is its glyphs alone (Glyphs); false when it keeps its outline (Outline).
  bool GlyphsAlone() const { return outline_.IsEmpty(); }
  // The glyphs, first and count saying where their points lie in AppendOutline's figures.
  std::span<const PathGlyph> Glyphs() const { return glyphs_; }
  const Path& Outline() const { return outline_; }

 private:
  // The text's glyphs appended to the outline instead: what is added from now on is added there.
  void KeepOutline();
  // Other's glyphs after this one's, their points counted on from this one's (no owners).
  void AppendGlyphsOf(const GlyphText& other);

  std::vector<PathGlyph> glyphs_;
  // The glyphs' bounds united as they were appended (moved or not), while extentKept_: every glyph
  // upright and none moved since but with the text's one line. Otherwise GetBounds unites them again.
  GlyphExtent extent_;
  bool extentKept_ = true;
  LineLead lead_;  // valid while the glyphs are one line that sets extent_
  std::int32_t pointCount_ = 0;  // points of the glyphs' figures
  std::vector<std::shared_ptr<const void>> owners_;  // keep the glyphs' outlines alive
  Path outline_ = Path(FillMode::Winding);
};

}  // namespace kest::gfx
