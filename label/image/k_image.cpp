/*
 * Holds a picture element and outputs it from encoded bytes, either drawn as a bitmap or embedded
 * in SVG. The bytes come from one of two places: the copy kept from the template record, chosen at
 * construction, or a buffer supplied for the current call. Draw and WriteSvg read whichever is
 * current, so the choice must be made before them, and UseRecordBytes returns to the template's
 * picture.
 */
#include "label/image/k_image.h"

#include "common/text/text_encode.h"
#include "label/element/dot_math.h"
#include "label/element/record_bytes.h"
#include "label/element/rotation_transform.h"
#include "label/element/svg_attributes.h"
#include "label/element/units.h"
#include "label/picture/picture_bytes.h"
#include "label/picture/picture_threshold.h"
#include "platform/gfx/graphics.h"

namespace orvane {

namespace {

constexpr size_t kBox = 4, kRotation = 20, kDataSource = 28, kDataSourceWidth = 52;
constexpr size_t kBlackWhite = 80, kThreshold = 84;

constexpr char kSvgOpening[] = "<image xlink:href=\"data:image/png;base64,";
static_assert(sizeof kSvgOpening - 1 == 41);

}  // namespace

KImage::KImage(int32_t dpi, const uint8_t* record, size_t size, const uint8_t* picture,
               size_t pictureSize)
    : KImage(dpi, FixedRecord<kRecordSize>(record, size), picture, pictureSize) {}

KImage::KImage(int32_t dpi, const FixedRecord<kRecordSize>& record, const uint8_t* picture,
               size_t pictureSize)
    : KElement(kKindImage, record.Byte(0)),
      x(ToDesignUnits(record.Int32(kBox))),
      y(ToDesignUnits(record.Int32(kBox + 4))),
      width(ToDesignUnits(record.Int32(kBox + 8))),
      height(ToDesignUnits(record.Int32(kBox + 12))),
      xDots(ToDots(record.Int32(kBox), dpi)),
      yDots(ToDots(record.Int32(kBox + 4), dpi)),
      rotation(NormalizeRotation(record.Int32(kRotation))),
      widthDots(ToDots(record.Int32(kBox + 8), dpi)),
      heightDots(ToDots(record.Int32(kBox + 12), dpi)),
      dataSource(ReadUtf8Field(record.At(kDataSource), kDataSourceWidth)),
      blackWhite(record.Int32(kBlackWhite)),
      threshold(record.Int32(kThreshold)) {
  // Copied, so the caller's buffer need not outlive the constructor.
  if (picture != nullptr && pictureSize > 0) recordBytes.assign(picture, picture + pictureSize);
  UseRecordBytes();
}

void KImage::GetDotBounds(KRect& out) const {
  out = BoxRect(xDots, yDots, widthDots, heightDots);
}

void KImage::GetBounds(KRect& out) const {
  out = BoxRect(x, y, width, height);
}

void KImage::Offset(int32_t dx, int32_t dy) {
  xDots = AddDots(xDots, dx);
  yDots = AddDots(yDots, dy);
}

void KImage::UseCallBytes(const uint8_t* bytes, size_t length) {
  // Only the pointer is kept, so the buffer must stay alive until it is replaced or cleared. A
  // null pointer or a zero length sets both fields to the empty state, so the two never disagree.
  currentBytes_ = length > 0 ? bytes : nullptr;
  currentLength_ = bytes != nullptr ? length : 0;
}

void KImage::UseRecordBytes() {
  // Points into the vector's storage; after changing recordBytes, call this again. An empty vector
  // means no picture.
  UseCallBytes(recordBytes.data(), recordBytes.size());
}

void KImage::ClearCurrentBytes() {
  UseCallBytes(nullptr, 0);
}

void KImage::Draw(bool mono, kest::gfx::Graphics& graphics) {
  if (!HasCurrentBytes()) return;
  kest::gfx::Bitmap picture = BitmapFromBytes(currentBytes_, currentLength_);
  if (picture.IsNull()) return;
  // Done before the picture is placed in the dot box, so the threshold works on the decoded
  // pixels.
  if (DrawsBlackAndWhite(mono)) BinarizeBitmap(picture, threshold);

  // The turn is prepended to the transform in force, so that a rotated picture follows the page's
  // own placement like every other element.
  const bool rotated = rotation != 0;
  kest::gfx::GraphicsState state = 0;
  if (rotated) {
    // Saved so that the turn ends with this element and does not carry over to those drawn after
    // it.
    state = graphics.Save();
    PrependRotationAbout(graphics, rotation, xDots, yDots);
  }
  graphics.DrawImage(picture, kest::gfx::RectF{static_cast<float>(xDots), static_cast<float>(yDots),
                                               static_cast<float>(widthDots),
                                               static_cast<float>(heightDots)});
  if (rotated) graphics.Restore(state);
}

void KImage::WriteSvg(std::string& out) {
  if (!HasCurrentBytes()) return;
  out.append(kSvgOpening);
  std::string base64;
  // The encoded bytes go in as they are, without decoding, so the black-and-white setting and
  // threshold have no effect on SVG output.
  Base64Encode(currentBytes_, currentLength_, base64, false);
  out.append(base64);
  out.push_back('"');
  AppendSvgInt(out, "x", xDots);
  AppendSvgInt(out, "y", yDots);
  AppendSvgInt(out, "width", widthDots);
  AppendSvgInt(out, "height", heightDots);
  // Turns about the box's top-left corner, the same point Draw uses, so both outputs place a
  // rotated picture alike.
  if (rotation != 0) AppendSvgRotate(out, rotation, xDots, yDots);
  out.append("/>");
}

}  // namespace orvane
