/*
 * Adds a string's outline to a path by copying points and glyph records from a LayOutText result.
 * The overload without addedBounds forwards to the other and drops the rectangle.
 */
#include "platform/gfx/font_family_impl.h"
#include "platform/gfx/path.h"
#include "platform/gfx/text_cache.h"

namespace kest::gfx {

Status Path::AddString(std::u16string_view text, const FontFamily& family, int style, float emSize,
                       const RectF& layout, const StringFormat& format) {
  RectF addedBounds;
  return AddString(text, family, style, emSize, layout, format, addedBounds);
}

Status Path::AddString(std::u16string_view text, const FontFamily& family, int style, float emSize,
                       const RectF& layout, const StringFormat& format, RectF& addedBounds) {
  addedBounds = {};
  if (!family.Exists()) return Status::FontFamilyNotFound;
  const auto laid = LayOutText(text, *family.GetImpl(), style, emSize, layout, format, true);
  if (!laid->laidOut) return Status::InvalidParameter;
  // Text without any points is a success with empty bounds; leaving here also keeps types.back()
  // below off an empty list.
  if (laid->points.empty()) return Status::Ok;
  // Taken before AppendFigures grows points_: with 10 points already there, the new glyphs count
  // from 10.
  const std::size_t first = points_.size();
  AppendFigures(laid->points, laid->types, (laid->types.back() & point_type::kClose) != 0);
  // The laid-out text keeps its glyph outlines alive.
  const std::shared_ptr<const void> owner = laid;
  AppendGlyphs(laid->glyphs, first, {&owner, 1});
  addedBounds = laid->outlineBounds;
  return Status::Ok;
}

}  // namespace kest::gfx
