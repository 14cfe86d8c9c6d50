/*
 * Builds text up as placed glyph outlines and falls back to a single Path when some figure belongs
 * to no glyph. AddString tries the plain-line layout first and the fuller ones after it; each
 * glyph carries its place matrix and the index of its first point in the outline the whole text
 * would make. A text holds glyphs or a non-empty outline, not both: KeepOutline turns the first
 * into the second. Bounds are united while glyphs are appended and trusted as long as extentKept_
 * holds; otherwise GetBounds works them out from the glyphs. Whoever copies glyphs must bring
 * their owners along, which keep the outlines alive.
 */
#include "platform/gfx/glyph_text.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/gfx/font_family.h"
#include "platform/gfx/font_family_impl.h"
#include "platform/gfx/glyph_outline_cache.h"
#include "platform/gfx/simple_run.h"
#include "platform/gfx/string_format.h"
#include "platform/gfx/text_cache.h"
#include "platform/gfx/text_layout.h"

namespace kest::gfx {
namespace {

// The glyph's points as its place maps them.
void AppendPlacedPoints(const PathGlyph& g, std::vector<PointF>& points) {
  // The matrix applies to row vectors: with place {2, 0, 0, 2, 10, 20} the point (3, -4) lands on
  // (3*2 + 10, -4*2 + 20) = (16, 12).
  const auto [m11, m12, m21, m22, dx, dy] = g.place;
  for (const PointF& p : g.outline->points)
    points.push_back({float(p.x * m11 + p.y * m21 + dx), float(p.x * m12 + p.y * m22 + dy)});
}

// Adds the bounds of placed glyphs to extent; turned is scratch.
void AddGlyphExtent(std::span<const PathGlyph> glyphs, GlyphExtent& extent, std::vector<PointF>& turned) {
  // The loop header does not advance i: an upright run steps over all its glyphs at once, a turned
  // glyph over one.
  for (std::size_t i = 0; i < glyphs.size();) {
    const PathGlyph& g = glyphs[i];
    if (Upright(g.place)) {
      // The glyphs of its line with it.
      std::size_t end = i + 1;
      while (end < glyphs.size() && SameLine(glyphs[end].place, g.place)) ++end;
      if (end == i + 1)
        extent.AddUpright(g.outline->bounds, g.place);
      else
        extent.AddLine(glyphs.subspan(i, end - i));
      i = end;
      continue;
    }
    // A turned or slanted glyph: its own figures walked.
    ++i;
    // Emptied for each glyph, since the types passed with it below belong to this glyph alone; the
    // capacity is kept from one to the next.
    turned.clear();
    AppendPlacedPoints(g, turned);
    const Path figures(turned, g.outline->types);
    if (figures.IsEmpty()) continue;
    const RectF t = figures.GetBounds();
    // The far edges are summed in double, so adding a width to a large float coordinate loses
    // nothing before the union.
    extent.Add(t.x, t.y, double(t.x) + t.width, double(t.y) + t.height);
  }
}

}  // namespace

Status GlyphText::AddString(std::u16string_view text, const FontFamily& family, int style, float emSize,
                            const RectF& layout, const StringFormat& format) {
  if (!family.Exists()) return Status::FontFamilyNotFound;
  if (GlyphsAlone()) {
    // One plain line, the common case of new data, from what the thread keeps of its face.
    const std::size_t glyphsBefore = glyphs_.size();
    // pointCount_ still excludes the new glyphs during this call; it is raised afterwards by the
    // counts of what was appended, so their first indexes start where the earlier text's points
    // end.
    switch (TextLayout::AppendPlainLine(text, *family.GetImpl(), style, emSize, layout, format, pointCount_, glyphs_,
                                        owners_)) {
      case TextLayout::PlainLine::kGlyphs: {
        for (std::size_t i = glyphsBefore; i < glyphs_.size(); ++i) pointCount_ += glyphs_[i].count;
        // Its glyphs share their scales and baseline: united as one line.
        const auto line = std::span<const PathGlyph>(glyphs_).subspan(glyphsBefore);
        // Only a text that was empty can record its leading glyphs in lead_. Once a second string
        // follows, the glyphs are no longer one line and Translate must not move the extent by
        // them.
        if (glyphsBefore == 0) {
          extent_.AddLine(line, &lead_);
        } else {
          extent_.AddLine(line);
          lead_.valid = false;
        }
        return Status::Ok;
      }
      case TextLayout::PlainLine::kRefused: return Status::InvalidParameter;
      // Some figures belong to no glyph, so the earlier glyphs go into the outline first and the
      // new string follows them there in order.
      case TextLayout::PlainLine::kFigures:
        KeepOutline();
        return outline_.AddString(text, family, style, emSize, layout, format);
      case TextLayout::PlainLine::kOther: break;
    }
    // Kept per thread to reuse its storage. The pointers are moved into owners_ below, and the
    // clear drops what the last call left behind.
    thread_local std::vector<std::shared_ptr<const GlyphOutline>> outlines;
    outlines.clear();
    const std::size_t before = glyphs_.size();
    bool alone = false;
    if (PlainLines(text)) {
      // Plain lines cost little to lay out: laid out again each time, not kept.
      thread_local TextLayout engine;
      if (!engine.Run(text, *family.GetImpl(), style, emSize, layout, format)) return Status::InvalidParameter;
      alone = engine.AppendGlyphs(pointCount_, glyphs_, outlines);
      for (std::shared_ptr<const GlyphOutline>& outline : outlines) owners_.push_back(std::move(outline));
    } else {
      const auto laid = LayOutText(text, *family.GetImpl(), style, emSize, layout, format, true);
      if (!laid->laidOut) return Status::InvalidParameter;
      // The text is its glyphs alone when their points add up to all points laid out: glyphs of 12
      // and 20 points in a layout of 36 leave 4 points that are no glyph's, so the outline is
      // used.
      std::size_t glyphPoints = 0;
      for (const PathGlyph& g : laid->glyphs) glyphPoints += std::size_t(g.count);
      alone = glyphPoints == laid->points.size();
      if (alone && !laid->glyphs.empty()) {
        for (PathGlyph g : laid->glyphs) {
          // The layout counts points from 0: a glyph starting at 12 in it starts at 52 when this
          // text already has 40 points. The copy is changed, not the layout, which others may
          // share.
          g.first += pointCount_;
          glyphs_.push_back(g);
        }
        // One owner is enough here, as the layout as a whole keeps its glyphs' outlines alive.
        owners_.push_back(laid);
      }
    }
    if (alone) {
      for (std::size_t i = before; i < glyphs_.size(); ++i) pointCount_ += glyphs_[i].count;
      // These glyphs were not united into extent_, so both the extent and the lead are given up
      // unless the string added no glyph.
      extentKept_ = extentKept_ && glyphs_.size() == before;
      lead_.valid = lead_.valid && glyphs_.size() == before;
      return Status::Ok;
    }
    KeepOutline();
  }
  return outline_.AddString(text, family, style, emSize, layout, format);
}

void GlyphText::AddText(const GlyphText& other) {
  // Appending to glyphs_ while reading from it could reallocate the vector under the loop, so the
  // text is copied first.
  if (&other == this) {
    const GlyphText copy(other);
    AddText(copy);
    return;
  }
  if (GlyphsAlone() && other.GlyphsAlone()) {
    AppendGlyphsOf(other);
    owners_.insert(owners_.end(), other.owners_.begin(), other.owners_.end());
    return;
  }
  // One side already has an outline, so both end up in this one's, in reading order.
  KeepOutline();
  other.AppendOutline(outline_);
}

void GlyphText::AddText(GlyphText&& other) {
  if (&other == this || !GlyphsAlone() || !other.GlyphsAlone()) {
    AddText(static_cast<const GlyphText&>(other));
    return;
  }
  if (glyphs_.empty()) {
    // Nothing to append to: other's text becomes this one's as it stands.
    glyphs_ = std::move(other.glyphs_);
    owners_ = std::move(other.owners_);
    // The exchanges put other back to the state of a new text, so that it can be filled again with
    // indexes and extent starting from nothing.
    pointCount_ = std::exchange(other.pointCount_, 0);
    extent_ = std::exchange(other.extent_, {});
    extentKept_ = std::exchange(other.extentKept_, true);
    lead_ = std::exchange(other.lead_, {});
    other.glyphs_.clear();
    return;
  }
  AppendGlyphsOf(other);
  owners_.insert(owners_.end(), std::make_move_iterator(other.owners_.begin()),
                 std::make_move_iterator(other.owners_.end()));
  other.glyphs_.clear();
  other.owners_.clear();
  other.pointCount_ = 0;
  other.extent_ = {};
  other.extentKept_ = true;
  other.lead_ = {};
}

void GlyphText::Reserve(std::span<const GlyphText* const> texts) {
  // With an outline, AddText appends to the outline, and room for glyphs would go unused.
  if (!GlyphsAlone()) return;
  std::size_t glyphs = glyphs_.size(), owners = owners_.size();
  for (const GlyphText* text : texts) {
    glyphs += text->glyphs_.size();
    owners += text->owners_.size();
  }
  glyphs_.reserve(glyphs);
  owners_.reserve(owners);
}

void GlyphText::AddText(const GlyphText& other, float dx, float dy) {
  if (&other == this || !GlyphsAlone() || !other.GlyphsAlone()) {
    GlyphText moved(other);
    moved.Translate(dx, dy);
    AddText(moved);
    return;
  }
  // Where both extents are kept, every glyph is upright: each moved one is united as it is appended,
  // as GetBounds would unite it again.
  const bool keep = extentKept_ && other.extentKept_;
  for (PathGlyph g : other.glyphs_) {
    g.first += pointCount_;
    // Entries 4 and 5 of a place are its offsets, applied last, so the move is in the text's own
    // units whatever the scale or turn.
    g.place[4] += dx;
    g.place[5] += dy;
    if (keep) extent_.AddUpright(g.outline->bounds, g.place);
    glyphs_.push_back(g);
  }
  extentKept_ = keep;
  lead_.valid = lead_.valid && other.glyphs_.empty();
  pointCount_ += other.pointCount_;
  owners_.insert(owners_.end(), other.owners_.begin(), other.owners_.end());
}

void GlyphText::AppendGlyphsOf(const GlyphText& other) {
  for (PathGlyph g : other.glyphs_) {
    g.first += pointCount_;
    glyphs_.push_back(g);
  }
  // The new glyphs are already in, so equal sizes mean this text was empty before. Otherwise the
  // lead survives only if nothing was added.
  if (glyphs_.size() == other.glyphs_.size())
    lead_ = other.lead_;  // this text had none
  else
    lead_.valid = lead_.valid && other.glyphs_.empty();
  pointCount_ += other.pointCount_;
  extentKept_ = extentKept_ && other.extentKept_;
  if (extentKept_) extent_.Add(other.extent_);
}

void GlyphText::KeepOutline() {
  // With no glyphs there is nothing to move, and outline_ must stay as it is, since it may already
  // hold text.
  if (glyphs_.empty()) return;
  Path outline(FillMode::Winding);
  AppendOutline(outline);
  // Replacing outline_ loses nothing, because a text with glyphs has an empty one. The outline was
  // built beforehand, as AppendOutline needs the glyphs and owners cleared below.
  outline_ = std::move(outline);
  glyphs_.clear();
  owners_.clear();
  pointCount_ = 0;
  extent_ = {};
  extentKept_ = true;
  lead_ = {};
}

RectF GlyphText::GetBounds() const {
  if (!GlyphsAlone()) return outline_.GetBounds();
  if (extentKept_) return extent_.Bounds();
  GlyphExtent extent;
  std::vector<PointF> turned;
  AddGlyphExtent(glyphs_, extent, turned);
  return extent.Bounds();
}

RectF GlyphText::UnitedBounds(std::span<const GlyphText* const> texts) {
  GlyphExtent extent;
  std::vector<PointF> turned;
  for (const GlyphText* text : texts) {
    // A text that keeps an outline has no glyphs and would add nothing here, which is why callers
    // must pass texts of glyphs alone.
    if (text->extentKept_)
      extent.Add(text->extent_);
    else
      AddGlyphExtent(text->glyphs_, extent, turned);
  }
  return extent.Bounds();
}

void GlyphText::Translate(float dx, float dy) {
  outline_.Translate(dx, dy);
  for (PathGlyph& g : glyphs_) {
    g.place[4] += dx;
    g.place[5] += dy;
  }
  // One line moved keeps its extent where its leading glyphs tell it.
  if (glyphs_.empty() || (extentKept_ && GlyphExtent::MoveLine(glyphs_, dx, extent_, lead_))) return;
  extentKept_ = false;
  lead_.valid = false;
}

void GlyphText::Scale(float sx, float sy) {
  outline_.Scale(sx, sy);
  extentKept_ = extentKept_ && glyphs_.empty();
  lead_.valid = lead_.valid && glyphs_.empty();
  for (PathGlyph& g : glyphs_) {
    // Even entries feed x and odd ones y, offsets included: {1, 0, 0, 1, 10, 20} scaled by (2, 3)
    // becomes {2, 0, 0, 3, 20, 60}.
    for (int i : {0, 2, 4}) g.place[std::size_t(i)] *= sx;
    for (int i : {1, 3, 5}) g.place[std::size_t(i)] *= sy;
  }
}

void GlyphText::Transform(const Matrix& matrix) {
  outline_.Transform(&matrix);
  extentKept_ = extentKept_ && glyphs_.empty();
  lead_.valid = lead_.valid && glyphs_.empty();
  const double m11 = matrix.M11(), m12 = matrix.M12(), m21 = matrix.M21(), m22 = matrix.M22();
  for (PathGlyph& g : glyphs_) {
    const auto [p11, p12, p21, p22, pdx, pdy] = g.place;
    // The glyph's place applies first and the matrix after it. A glyph placed at (10, 0) under a
    // quarter turn (0, 1, -1, 0) with offset (5, 0) ends at (5, 10).
    g.place = {p11 * m11 + p12 * m21, p11 * m12 + p12 * m22, p21 * m11 + p22 * m21,
               p21 * m12 + p22 * m22, pdx * m11 + pdy * m21 + matrix.Dx(), pdx * m12 + pdy * m22 + matrix.Dy()};
  }
}

void GlyphText::AppendOutline(Path& path) const {
  if (!GlyphsAlone()) {
    path.AddPath(outline_);
    return;
  }
  if (glyphs_.empty()) return;
  std::vector<PointF> points;
  std::vector<std::uint8_t> types;
  points.reserve(std::size_t(pointCount_));
  types.reserve(std::size_t(pointCount_));
  for (const PathGlyph& g : glyphs_) {
    AppendPlacedPoints(g, points);
    types.insert(types.end(), g.outline->types.begin(), g.outline->types.end());
  }
  // Read before the figures are appended: the glyphs' own indexes count from 0, and this is where
  // their points begin in path.
  const std::size_t first = path.points_.size();
  path.AppendFigures(points, types, (types.back() & point_type::kClose) != 0);
  path.AppendGlyphs(glyphs_, first, owners_);
}

}  // namespace kest::gfx
