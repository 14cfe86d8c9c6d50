// Templates built by the record builder to IPL and SBPL bytes, and the tag writes these languages refuse.

#include <gtest/gtest.h>

#include <string>

#include "engine/context/lfx_context.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/support/label_job_readers.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::Line;
using kest::test::Print;
namespace code = kest::test::lfx_code;

// A 40 x 30 mm label (400 x 300 dots at 254 dpi) with a rule and a plain box of stroke 3 dots.
LfxTemplate RuleAndBox(const char* language) {
  LfxTemplate t;
  t.Cell(4000, 3000).Language(language);
  t.Add(Line(10, 20, 110, 20));
  // Box takes tenths of a dot: corner (50, 80), size 200 x 100, stroke 3. The stroke is centred on
  // the edge, so the ink runs from 49 to 251 across and from 79 to 181 down.
  t.Add(LfxRecord::Make(code::kRectangle).Box(500, 800, 2000, 1000).I32(20, 30).I32(32, -1));
  return t;
}

TEST(SbplPrint, ATemplatePrintsNativeRulesBoxesTagAndCopies) {
  LfxTemplate t = RuleAndBox("sbpl");
  t.Rfid(R"({"mimeType": 1, "text": "AB", "type": 1, "hex": 0, "areaType": 1})");
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  std::string out;
  ASSERT_EQ(Print(context, "{}", out, 2, 1), 0);
  // The literals are split after \x1B wherever a hex digit such as A, C or F follows, because the
  // escape would otherwise swallow it. The tag data 4142 is "AB" in hex and comes before the
  // drawing. The two-dot rule at y 20 starts at 19, and the box measures 203 x 103 with its
  // stroke.
  const std::string expected = std::string("\x02\x1B" "A\x1B" "A3V+00000H+0000") +
                               "\x1B" "CS3\x1B" "#F8\x1B" "PH0\x1B" "PM0\x1B" "IG1" +
                               "\x1B" "A1V00300H0400\x1B" "PS\x1B" "WKKest Printing\x1B" "%0" +
                               "\x1B" "IP0e:h,usr:4142;" +
                               "\x1B" "V00019\x1B" "H0010\x1B" "FW02H00100" +
                               "\x1B" "V00079\x1B" "H0049\x1B" "FW0303V00103H00203" +
                               "\x1B" "Q2\x1B" "Z\x03";
  EXPECT_EQ(out, expected);
}

TEST(IplPrint, ATemplatePrintsEveryElementAsABitImage) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, RuleAndBox("IPL"));
  std::string out;
  ASSERT_EQ(Print(context, "{}", out, 3), 0);
  const kest::test::IplJob job = kest::test::ReadIplJob(out);
  ASSERT_TRUE(job.label.ok) << job.label.error;
  // One graphic for the rule and one for the box.
  EXPECT_EQ(job.graphics, 2);
  EXPECT_EQ(job.label.width, 400);
  EXPECT_EQ(job.label.height, 300);
  EXPECT_TRUE(job.label.At(10, 19) && job.label.At(109, 20));  // the rule
  EXPECT_TRUE(job.label.At(49, 79) && job.label.At(251, 181));  // the box's outer corners
  EXPECT_FALSE(job.label.At(150, 130));                          // inside the box
  // The job ends with two framed commands, and the second carries the copy count 3.
  EXPECT_EQ(out.substr(out.size() - 8), std::string("\x02(\x03\x02\x1E" "3\x17\x03"));
}

TEST(IplSbplPrint, TagWritesTheLanguageCannotMakeFailBeforeAnythingIsHandedOut) {
  struct Case {
    const char* language;
    const char* rfid;
  };
  // IPL refuses even a plain tag write; SBPL takes one, as the first test shows, but not with
  // readonly set.
  for (const Case& c : {Case{"IPL", R"({"mimeType": 1, "text": "3000", "type": 1})"},
                        Case{"SBPL", R"({"mimeType": 1, "text": "3000", "type": 1, "readonly": 1})"}}) {
    SCOPED_TRACE(c.language);
    LfxTemplate t = RuleAndBox(c.language);
    t.Rfid(c.rfid);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    std::string out = "kept";
    EXPECT_EQ(Print(context, "{}", out, 1, 1), -8);
    EXPECT_EQ(context.message, u"打印语言不支持此RFID写入或锁定");
    // The caller's string and the page counter stay as they were, so a refused job leaves no
    // partial output behind.
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(context.pageCounter, 0);
  }
}

}  // namespace
