/*
 * Decodes a text record, takes its texts separately and paints the display text as filled
 * outlines. The constructor fills in geometry, flags, colours and font; SetTemplateTexts must then
 * supply a text, or another caller set displayText, before Draw has anything to paint. Draw picks
 * the colours, lays the text out in the unrotated dot box and fills the result, leaving rotation
 * to the graphics transform.
 */
#include "label/text/k_label.h"

#include "label/element/color.h"
#include "label/element/dot_math.h"
#include "label/element/record_bytes.h"
#include "label/element/rotation_transform.h"
#include "label/element/units.h"
#include "label/text/label_colors.h"
#include "label/text/label_layout.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

constexpr size_t kReverse = 1, kFreeText = 2, kSingleLine = 3, kCoversBox = 4, kShrink = 7, kKeyField = 8,
                 kFormatType = 9, kCompress = 11, kBox = 12, kRotation = 28, kTextColor = 32,
                 kBackgroundColor = 36, kHorizontalAlignment = 40, kVerticalAlignment = 44, kLineSpacing = 48,
                 kCharsPerLine = 52, kFont = 56, kDataSource = 148, kDataSourceWidth = 50;

// The block is read in record units first and then converted as a whole, so the stored font is
// ready for layout in dots.
FontBlock ReadFont(const uint8_t* bytes, int32_t dpi) {
  FontBlock block;
  ReadFontBlock(bytes, kFontBlockSize, block);
  return FontBlockInDots(block, dpi);
}

}  // namespace

KLabel::KLabel(int32_t dpi, const uint8_t* record, size_t size)
    : KLabel(dpi, FixedRecord<kRecordSize>(record, size)) {}

// The initialisers depend on the record and dpi alone, not on one another. The font height is
// taken twice from the start of the font block: in design units for fontHeight and in dots inside
// font.
KLabel::KLabel(int32_t dpi, const FixedRecord<kRecordSize>& record)
    : KElement(kKindLabel, record.Byte(0)),
      x(ToDesignUnits(record.Int32(kBox))),
      y(ToDesignUnits(record.Int32(kBox + 4))),
      width(ToDesignUnits(record.Int32(kBox + 8))),
      height(ToDesignUnits(record.Int32(kBox + 12))),
      fontHeight(ToDesignUnits(record.Int32(kFont))),
      reverse(record.Byte(kReverse)),
      freeText(record.Byte(kFreeText)),
      singleLine(record.Byte(kSingleLine)),
      backgroundCoversBox(record.Byte(kCoversBox)),
      shrinkToFit(record.Byte(kShrink)),
      formatType(record.Byte(kFormatType)),
      keyField(record.Byte(kKeyField)),
      compress(record.Byte(kCompress)),
      xDots(ToDots(record.Int32(kBox), dpi)),
      yDots(ToDots(record.Int32(kBox + 4), dpi)),
      rotation(NormalizeRotation(record.Int32(kRotation))),
      widthDots(ToDots(record.Int32(kBox + 8), dpi)),
      heightDots(ToDots(record.Int32(kBox + 12), dpi)),
      horizontalAlignment(record.Int32(kHorizontalAlignment)),
      verticalAlignment(record.Int32(kVerticalAlignment)),
      textColor(record.Int32(kTextColor)),
      backgroundColor(record.Int32(kBackgroundColor)),
      lineSpacing(record.Int32(kLineSpacing)),
      charsPerLine(record.Int32(kCharsPerLine)),
      font(ReadFont(record.At(kFont), dpi)),
      dataSourceName(ReadUtf8Field(record.At(kDataSource), kDataSourceWidth)) {}

void KLabel::SetTemplateTexts(std::u16string defaultTextIn, std::u16string formatTextIn) {
  // The copy must come before the move on the next line, which may leave defaultTextIn empty.
  displayText = defaultTextIn;
  defaultText = std::move(defaultTextIn);
  formatText = std::move(formatTextIn);
}

void KLabel::GetDotBounds(KRect& out) const {
  // This is the stored box before rotation, not the extent of the laid-out text.
  out = KRect{xDots, yDots, AddDots(xDots, widthDots), AddDots(yDots, heightDots)};
}

void KLabel::GetBounds(KRect& out) const {
  out = KRect{x, y, AddDots(x, width), AddDots(y, height)};
}

void KLabel::Offset(int32_t dx, int32_t dy) {
  // Layout and the rotation pivot both start from these values, so the text and its pivot move
  // together.
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

void KLabel::Draw(bool mono, kest::gfx::Graphics& graphics) {
  // Leaving here, before Save, means there is no graphics state to restore.
  if (displayText.empty()) return;
  const LabelColors colors = LabelColorsFor(*this, mono);
  const bool rotated = rotation != 0;
  kest::gfx::GraphicsState state = 0;
  if (rotated) {
    state = graphics.Save();
    // The turn is about the box corner and has to be set before filling, because the layout below
    // works in upright coordinates.
    PrependRotationAbout(graphics, rotation, xDots, yDots);
  }
  const LabelFace face(*this);
  const LayoutBox box{static_cast<float>(xDots), static_cast<float>(yDots), static_cast<float>(widthDots),
                      static_cast<float>(heightDots)};
  // The last argument is the same test that decides below whether a background is painted, so
  // layout knows if its rectangle will be used.
  const LabelLayout layout = LayOutLabel(*this, face, box, LayoutRules::kDrawing, colors.background >= 0);
  // Any other outcome paints nothing but still reaches Restore, so the rotation does not carry
  // over to the next element.
  if (layout.outcome == LayoutOutcome::kLaidOut) {
    // The background goes down before the glyphs, which it would otherwise cover; a negative
    // colour skips it.
    if (colors.background >= 0)
      graphics.FillRectangle(kest::gfx::SolidBrush(ColorToArgb(colors.background)), layout.background);
    graphics.FillPath(kest::gfx::SolidBrush(ColorToArgb(colors.text)), layout.text);
  }
  if (rotated) graphics.Restore(state);
}

}  // namespace orvane
