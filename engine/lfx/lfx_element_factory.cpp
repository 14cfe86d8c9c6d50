/*
 * Turns a framed record into an element by looking its code up in a table of constructor
 * functions. One template serves the classes that need only the fixed record and the dpi; images
 * have their own function because they also take the first tail.
 */
#include "engine/lfx/lfx_element_factory.h"

#include "engine/lfx/lfx_format.h"
#include "label/image/k_image.h"
#include "label/line/k_line.h"
#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"

namespace orvane::lfx {

namespace {

using Constructor = std::unique_ptr<KElement> (*)(const ElementFrame& frame, int32_t dpi);

// Elements built from their fixed record alone.
template <typename Element>
std::unique_ptr<KElement> FromRecord(const ElementFrame& frame, int32_t dpi) {
  return std::make_unique<Element>(dpi, frame.record.data, frame.record.size);
}

// The picture bytes follow the record.
std::unique_ptr<KElement> MakeImage(const ElementFrame& frame, int32_t dpi) {
  // The image layout has a single tail, so index 0 is the picture. A length field below 1 leaves
  // this span empty.
  const ByteSpan& picture = frame.tails[0];
  return std::make_unique<KImage>(dpi, frame.record.data, frame.record.size, picture.data,
                                  picture.size);
}

struct ConstructorEntry {
  int32_t code;
  Constructor build;
};

constexpr ConstructorEntry kConstructors[] = {
    {kCodeLine, FromRecord<KLine>},
    {kCodeEllipse, FromRecord<KEllipse>},
    {kCodeRectangle, FromRecord<KBox>},
    {kCodeDiamond, FromRecord<KDiamond>},
    {kCodeImage, MakeImage},
    {kCodeTriangle, FromRecord<KTriangle>},
};

}  // namespace

// Each code appears once in the table, so the first match is final. A text record, code 21,
// matches no entry and gives null, so callers test the result before using it.
std::unique_ptr<KElement> BuildElement(const ElementFrame& frame, int32_t dpi) {
  for (const ConstructorEntry& entry : kConstructors)
    if (entry.code == frame.code) return entry.build(frame, dpi);
  return nullptr;
}

}  // namespace orvane::lfx
