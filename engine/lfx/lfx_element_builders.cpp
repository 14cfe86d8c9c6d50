#include "engine/lfx/lfx_element_builders.h"

#include "label/image/k_image.h"
#include "label/line/k_line.h"
#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"

namespace orvane::lfx {

namespace {

// Elements built from their fixed record alone.
template <typename Element>
std::unique_ptr<KElement> FromRecord(const BuildInput& input) {
  return std::make_unique<Element>(input.dpi, input.frame.record.data, input.frame.record.size);
}

// The picture bytes follow the record.
std::unique_ptr<KElement> MakeImage(const BuildInput& input) {
  const ByteSpan& picture = input.frame.tails[0];
  return std::make_unique<KImage>(input.dpi, input.frame.record.data, input.frame.record.size,
                                  picture.data, picture.size);
}

}  // namespace

std::unique_ptr<KElement> BuildElement(const BuildInput& input) {
  // One case per element class, added with the class.
  switch (input.frame.code) {
    case kCodeLine:
      return FromRecord<KLine>(input);
    case kCodeEllipse:
      return FromRecord<KEllipse>(input);
    case kCodeRectangle:
      return FromRecord<KBox>(input);
    case kCodeDiamond:
      return FromRecord<KDiamond>(input);
    case kCodeImage:
      return MakeImage(input);
    case kCodeTriangle:
      return FromRecord<KTriangle>(input);
    default:
      return nullptr;
  }
}

}  // namespace orvane::lfx
