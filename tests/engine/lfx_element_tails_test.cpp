/*
 * Frames single records and checks where their variable-length parts, the tails, come out. Tails
 * are read by index in record order, and an index past the last one gives an empty text. For the
 * names $打印份数$ and $流水份数$ the data-source list comes out empty, yet the tail behind it keeps its
 * place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/lfx/lfx_element_tails.h"
#include "engine/lfx/lfx_record_layout.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::test::LfxRecord;
namespace code = kest::test::lfx_code;

// Frames a record on its own, the buffer being exactly its bytes.
struct Framed {
  explicit Framed(const LfxRecord& record) : bytes(record.Bytes()) {
    orvane::lfx::LfxBytes file(bytes.data(), bytes.size());
    ok = orvane::lfx::FrameElementRecord(file, 0, *orvane::lfx::FindRecordLayout(record.code()), frame);
  }
  // The frame's tails point into this vector, so it has to live, unchanged, as long as the frame
  // is used.
  std::vector<uint8_t> bytes;
  orvane::lfx::ElementFrame frame;
  bool ok = false;
};

TEST(LfxElementTails, TailsAreTakenInTheirOrder) {
  Framed f(LfxRecord::Make(code::kText).Tails({"默认", "", "input"}));
  ASSERT_TRUE(f.ok);
  EXPECT_EQ(orvane::lfx::TailText(f.frame, 0), u"默认");
  EXPECT_EQ(orvane::lfx::TailText(f.frame, 1), u"");
  EXPECT_EQ(orvane::lfx::TailText(f.frame, 2), u"input");
  EXPECT_EQ(orvane::lfx::TailText(f.frame, 3), u"");
}

TEST(LfxElementTails, CopyVariablesTakeNoListButTheTailIsPassedOver) {
  struct Case {
    int32_t code;
    const char* name;
    bool takesList;
  };
  // The match is on the whole name: without its closing dollar sign, $流水份数 is an ordinary name and
  // keeps its list.
  for (Case c : {Case{code::kText, "$打印份数$", false}, Case{code::kText, "name", true},
                 Case{code::kBarcode, "$流水份数$", false}, Case{code::kBarcode2D, "$流水份数$", false},
                 Case{code::kBarcode2D, "$流水份数", true}, Case{code::kTextGrid, "$打印份数$", false},
                 Case{code::kBarcodeGrid, "$打印份数$", false}, Case{code::kBarcode2DGrid, "rows", true}}) {
    std::vector<std::string> tails = {"default", std::string(20, 's')};
    if (c.code == code::kBarcode2D) tails.push_back(std::string(300, 'L'));
    Framed f(LfxRecord::Make(c.code).DataSource(c.name).Tails(tails));
    ASSERT_TRUE(f.ok) << c.code;
    EXPECT_EQ(orvane::lfx::DataSourceListTail(f.frame).empty(), !c.takesList) << c.code << " " << c.name;
    EXPECT_EQ(orvane::lfx::TailText(f.frame, 0), u"default");
    if (c.code == code::kBarcode2D) {
      // The logo is the 300 bytes after the 20 rule bytes, whether or not the rule is taken.
      ASSERT_EQ(f.frame.tails[2].size, 300u);
      // The logo starts at 603: 576 fixed bytes, 7 of "default" and 20 of rules.
      EXPECT_EQ(f.frame.tails[2].data, f.bytes.data() + 576 + 7 + 20);
    }
  }
}

}  // namespace
