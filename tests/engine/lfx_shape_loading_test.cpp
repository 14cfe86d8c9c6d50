// Lines, pictures and shapes as the template loader builds them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "label/image/k_image.h"
#include "label/line/k_line.h"
#include "label/shape/k_box.h"
#include "label/shape/k_diamond.h"
#include "label/shape/k_ellipse.h"
#include "label/shape/k_triangle.h"
#include "tests/engine/lfx_test_helpers.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::LoadCopy;
using orvane::KRect;
namespace code = kest::test::lfx_code;

// at() throws for an index past the end. The reference points into the context, so it is good only
// until the context is loaded again or reset.
template <typename Element>
const Element& As(const orvane::LFXContext& context, size_t index) {
  const auto* element = dynamic_cast<const Element*>(context.elements.at(index).get());
  EXPECT_NE(element, nullptr) << index;
  return *element;
}

KRect DotBounds(const orvane::KElement& element) {
  KRect r;
  element.GetDotBounds(r);
  return r;
}

// Positions and sizes are in hundredths of a millimetre: 127 is 0.05 inch and 2540 one inch. Code
// 99 is unknown to the loader, so seven records give six elements.
LfxTemplate AllKinds() {
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kLine).I32(4, 127).I32(8, 254).I32(12, 2540).I32(16, 254).I32(24, 25));
  t.Add(LfxRecord::Make(code::kEllipse).Box(127, 254, 1000, 500).Rotation(450));
  t.Add(LfxRecord::Make(code::kRectangle).Box(127, 254, 1000, 500).I32(24, 300).Enabled(false));
  t.Add(LfxRecord::Make(code::kDiamond).Box(127, 254, 1000, 500).Rotation(-90));
  t.Add(LfxRecord::Make(code::kImage).Box(127, 254, 1000, 500).DataSource("图").ImageBytes("PNGBYTES"));
  t.Add(LfxRecord::Make(code::kTriangle).Box(127, 254, 1000, 500).I32(24, 3));
  t.Add(LfxRecord::Make(99, 40));
  return t;
}

TEST(LfxShapeLoading, RecordsBecomeElementsInIndexOrder) {
  struct Case {
    int32_t dpi;
    KRect box;  // the shapes' and the image's dot box
    KRect line;
  };
  // At 203 dpi, 127 is 10.15 dots, so 10, and the width of 1000 is 79.9, so 80, which puts the
  // right edge at 90. At 300 dpi the same box starts at 15 and, 118 dots wide, ends at 133.
  for (const Case& c : {Case{203, {10, 20, 90, 60}, {10, 20, 203, 20}},
                        Case{300, {15, 30, 133, 89}, {15, 30, 300, 30}}}) {
    SCOPED_TRACE(c.dpi);
    orvane::LFXContext context;
    ASSERT_EQ(LoadCopy(context, AllKinds().Build(), c.dpi), 0);
    ASSERT_EQ(context.elements.size(), 6u);
    const std::vector<int32_t> kinds = {1, 4, 5, 9, 2, 13};
    for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(context.elements[i]->GetKind(), kinds[i]);

    const auto& line = As<orvane::KLine>(context, 0);
    EXPECT_EQ(DotBounds(line), c.line);
    EXPECT_EQ(As<orvane::KEllipse>(context, 1).rotation, 90);
    const auto& box = As<orvane::KBox>(context, 2);
    EXPECT_FALSE(box.IsEnabled());
    // The record's 300 comes out as 30, a tenth of it.
    EXPECT_EQ(box.cornerRadius, 30);
    // Element angles are turned positive, so -90 gives 270, unlike the page's rotation, which
    // keeps its sign.
    EXPECT_EQ(As<orvane::KDiamond>(context, 3).rotation, 270);
    const auto& image = As<orvane::KImage>(context, 4);
    EXPECT_EQ(image.dataSource, u"图");
    EXPECT_EQ(std::string(image.recordBytes.begin(), image.recordBytes.end()), "PNGBYTES");
    // The image hands out its own recordBytes and not a further copy.
    EXPECT_EQ(image.CurrentBytes(), image.recordBytes.data());
    EXPECT_TRUE(As<orvane::KTriangle>(context, 5).IsRightTriangle());
    // Starts at 1 because the line at 0 has bounds of its own, flat since both its ends share one
    // y.
    for (size_t i = 1; i < 6; ++i) EXPECT_EQ(DotBounds(*context.elements[i]), c.box) << i;
  }
}

TEST(LfxShapeLoading, TheTemplatesResolutionWhenNoneIsGiven) {
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, AllKinds().Dpi(300).Build(), 0), 0);
  ASSERT_FALSE(context.elements.empty());
  // The line ends at 2540, one inch, so its end in dots equals the resolution used.
  EXPECT_EQ(As<orvane::KLine>(context, 0).x2Dots, 300);
}

TEST(LfxShapeLoading, PicturesWithoutBytes) {
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kImage).Box(0, 0, 100, 100));                     // n = 0
  // The three bytes are in the file, but the length of -7 counts as none and they are ignored.
  t.Add(LfxRecord::Make(code::kImage).ImageBytes("abc").TailLength(0, -7));     // n < 0
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, t.Build(), 203), 0);
  ASSERT_EQ(context.elements.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    const auto& image = As<orvane::KImage>(context, i);
    EXPECT_TRUE(image.recordBytes.empty());
    EXPECT_FALSE(image.HasCurrentBytes());
  }
}

TEST(LfxShapeLoading, ResetAndReloadDropTheElements) {
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, AllKinds().Build(), 203), 0);
  ASSERT_EQ(LoadCopy(context, LfxTemplate().Build(), 203), 0);
  EXPECT_TRUE(context.elements.empty());
  // Filled again so that Reset has elements to drop; the load before it had already emptied the
  // list.
  ASSERT_EQ(LoadCopy(context, AllKinds().Build(), 203), 0);
  context.Reset();
  EXPECT_TRUE(context.elements.empty());
}

}  // namespace
