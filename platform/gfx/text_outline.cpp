#include "platform/gfx/font_family_impl.h"
#include "platform/gfx/path.h"
#include "platform/gfx/text_layout.h"

namespace kest::gfx {

Status Path::AddString(std::u16string_view text, const FontFamily& family, int style, float emSize,
                       const RectF& layout, const StringFormat& format) {
  if (!family.Exists()) return Status::FontFamilyNotFound;
  TextLayout engine;
  if (!engine.Run(text, *family.GetImpl(), style, emSize, layout, format)) return Status::InvalidParameter;
  engine.AppendOutline(*this);
  return Status::Ok;
}

}  // namespace kest::gfx
