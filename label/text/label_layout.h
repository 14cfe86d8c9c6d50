#pragma once
// Layout of a text element in its box: the placed glyph outlines and where a background goes.
// Drawing, the encoders' bitmap and SVG all paint from this one layout.

#include <cstdint>
#include <string>

#include "label/element/font_block.h"
#include "platform/gfx/font.h"
#include "platform/gfx/font_family.h"
#include "platform/gfx/geometry.h"
#include "platform/gfx/path.h"
#include "platform/gfx/string_format.h"

namespace orvane {

class KLabel;

enum class LayoutRules {
  kDrawing,  // fit tests by string measurement, line spacing applied
  kSvg,      // fit tests by outline bounds, no line spacing, backgrounds from outline bounds
};

// Where the background of the laid-out text goes.
enum class BackgroundArea {
  kBox,       // the whole box
  kText,      // a rectangle behind the text
  kFreeText,  // behind free text; the bitmap leaves it out
};

enum class LayoutOutcome {
  kLaidOut,
  kStartsLeftOfBox,  // a single line wider than its box without fitting: nothing is drawn
  kNothing,          // nothing to draw (an unpaired surrogate or no visible character with spacing)
};

struct LabelLayout {
  LayoutOutcome outcome = LayoutOutcome::kNothing;
  // A single line that is neither free nor compressed: the left edge of its outline at its natural
  // size from the origin (its side bearing).
  float naturalLeft = 0;
  kest::gfx::Path text{kest::gfx::FillMode::Winding};  // placed outlines, filled by winding
  kest::gfx::RectF background;
  BackgroundArea area = BackgroundArea::kBox;
  // SVG of a single line neither free nor compressed writes its rectangle even without a fill.
  bool outlineBoxAlways = false;
};

// What the layout reads of a text element: its text and the record's placement and fit fields.
struct LabelText {
  const std::u16string& displayText;
  uint8_t singleLine = 0;
  uint8_t freeText = 0;
  uint8_t backgroundCoversBox = 0;
  uint8_t shrinkToFit = 0;
  uint8_t compress = 0;
  int32_t horizontalAlignment = 0;
  int32_t verticalAlignment = 0;
  int32_t lineSpacing = 0;
  int32_t charsPerLine = 0;
};

LabelText LabelTextOf(const KLabel& label);

// The box (x, y, w, h) in which the element's display text is laid out; the element's own dot box
// or, for the bitmap, the same size at the origin.
struct LayoutBox {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// The face of the element's font block: the outline family (does not exist for a face that is not
// installed), the measuring font (generic sans-serif then), the style bits, em size and glyph scale.
struct LabelFace {
  explicit LabelFace(const KLabel& label);
  // The font block's face and scale at the em size `em` in world units.
  LabelFace(const FontBlock& font, float em);
  kest::gfx::FontFamily family;
  kest::gfx::Font measuring;
  int style;
  float em;
  float scale;
};

// Alignment values of the record: 1 centre, 2 far, anything else near.
kest::gfx::StringAlignment StringAlignmentOf(int32_t value);

// withBackground: the background rectangle is wanted (measuring it costs a further layout).
LabelLayout LayOutLabel(const LabelText& text, const LabelFace& face, const LayoutBox& box, LayoutRules rules,
                        bool withBackground);
LabelLayout LayOutLabel(const KLabel& label, const LabelFace& face, const LayoutBox& box, LayoutRules rules,
                        bool withBackground);

}  // namespace orvane
