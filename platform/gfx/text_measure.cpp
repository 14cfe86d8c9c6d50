/*
 * Measures text in two ways that share the same checks and status codes. MeasureString takes its
 * figures from a finished LayOutText result, while MeasureRanges runs a TextLayout of its own,
 * because range bounds are asked of the engine after Run. A missing family is reported before
 * GetImpl is dereferenced, and a refused layout becomes InvalidParameter.
 */
#include "platform/gfx/text_measure.h"

#include "platform/gfx/text_cache.h"
#include "platform/gfx/text_layout.h"

namespace kest::gfx {
namespace {

Status Layout(TextLayout& engine, std::u16string_view text, const Font& font, const RectF& layout,
              const StringFormat& format) {
  if (!font.Family().Exists()) return Status::FontFamilyNotFound;
  if (!engine.Run(text, *font.Family().GetImpl(), font.Style(), font.EmSize(), layout, format))
    return Status::InvalidParameter;
  return Status::Ok;
}

}  // namespace

Status MeasureString(std::u16string_view text, const Font& font, const RectF& layout, const StringFormat& format,
                     RectF& bounds, int* linesFilled) {
  if (!font.Family().Exists()) return Status::FontFamilyNotFound;
  const auto laid = LayOutText(text, *font.Family().GetImpl(), font.Style(), font.EmSize(), layout, format, false);
  // A refused layout returns before bounds and linesFilled are written, so both keep the caller's
  // values.
  if (!laid->laidOut) return Status::InvalidParameter;
  bounds = laid->measured;
  if (linesFilled != nullptr) *linesFilled = laid->lineCount;
  return Status::Ok;
}

Status MeasureCharacterRanges(std::u16string_view text, const Font& font, const RectF& layout,
                              const StringFormat& format, std::vector<RectF>& regions) {
  return MeasureRanges(text, font, layout, format, format.MeasurableCharacterRanges(), regions);
}

Status MeasureRanges(std::u16string_view text, const Font& font, const RectF& layout, const StringFormat& format,
                     const std::vector<CharacterRange>& ranges, std::vector<RectF>& regions) {
  TextLayout engine;
  const Status s = Layout(engine, text, font, layout, format);
  if (s != Status::Ok) return s;
  // Cleared only once the layout has succeeded, so a failed call leaves the old rectangles. Each
  // range then gives one entry, so regions[i] belongs to ranges[i].
  regions.clear();
  regions.reserve(ranges.size());
  for (const CharacterRange& r : ranges) regions.push_back(engine.RangeBounds(r.first, r.length));
  return Status::Ok;
}

}  // namespace kest::gfx
