// Templates built by the record builder to IPL, SBPL, PPLA and PPLB bytes, and the tag writes these
// languages refuse.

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
  // Box takes hundredths of a millimetre, ten to a dot at 254 dpi, while Line takes dots: the box
  // runs from 50, 80 to 250, 180.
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
  // The whole job is compared byte for byte. AB goes to the tag as its character codes 4142. The
  // 200 by 100 box has its stroke of 3 centred on the edges, so it starts one dot further out at
  // 49, 79 and measures 203 by 103.
  const std::string expected = std::string("\x02\033A\033A3V+00000H+0000") + "\033CS3\033#F8\033PH0\033PM0\033IG1" +
                               "\033A1V00300H0400\033PS\033WKKest Printing\033%0" + "\033IP0e:h,usr:4142;" +
                               "\033V00019\033H0010\033FW02H00100" + "\033V00079\033H0049\033FW0303V00103H00203" +
                               "\033Q2\033Z\x03";
  EXPECT_EQ(out, expected);
}

TEST(IplPrint, ATemplatePrintsEveryElementAsABitImage) {
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, RuleAndBox("IPL"));
  std::string out;
  ASSERT_EQ(Print(context, "{}", out, 3), 0);
  const kest::test::IplJob job = kest::test::ReadIplJob(out);
  ASSERT_TRUE(job.label.ok) << job.label.error;
  EXPECT_EQ(job.graphics, 2);
  EXPECT_EQ(job.label.width, 400);
  EXPECT_EQ(job.label.height, 300);
  // A stroke of 2 centred on row 20 covers rows 19 and 20, and a length of 100 from 10 ends at
  // 109.
  EXPECT_TRUE(job.label.At(10, 19) && job.label.At(109, 20));   // the rule
  EXPECT_TRUE(job.label.At(49, 79) && job.label.At(251, 181));  // the box's outer corners
  EXPECT_FALSE(job.label.At(150, 130));                         // inside the box
  // An octal escape takes at most three digits, so \0363 is the byte 036 and then the digit 3, the
  // number of copies asked for.
  EXPECT_EQ(out.substr(out.size() - 8), std::string("\x02(\x03\x02\0363\x17\x03"));
}

TEST(GraphicLanguagePrint, TagWritesTheLanguageCannotMakeFailBeforeAnythingIsHandedOut) {
  struct Case {
    const char* language;
    const char* rfid;
  };
  // IPL, PPLA and PPLB refuse the tag write itself. SBPL can write one, as its own test shows, so
  // its case adds "readonly" to be refused.
  for (const Case& c : {Case{"IPL", R"({"mimeType": 1, "text": "3000", "type": 1})"},
                        Case{"PPLA", R"({"mimeType": 1, "text": "3000", "type": 1})"},
                        Case{"pplb", R"({"mimeType": 1, "text": "3000", "type": 1})"},
                        Case{"SBPL", R"({"mimeType": 1, "text": "3000", "type": 1, "readonly": 1})"}}) {
    SCOPED_TRACE(c.language);
    LfxTemplate t = RuleAndBox(c.language);
    t.Rfid(c.rfid);
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    // A refused job must leave the caller's buffer and the page count as they were, so no part of
    // a label goes out.
    std::string out = "kept";
    EXPECT_EQ(Print(context, "{}", out, 1, 1), -8);
    EXPECT_EQ(context.message, u"打印语言不支持此RFID写入或锁定");
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(context.pageCounter, 0);
  }
}

// The position is given in dots and stored in the finer unit of Box. The symbol reads the member
// "qr" whatever its symbology, so the PDF 417 test fills that key too.
LfxRecord Symbol(const char* symbology, int32_t x, int32_t y) {
  return LfxRecord::Make(code::kBarcode2D)
      .Box(x * 10, y * 10, 1000, 1000)
      .Symbology(symbology)
      .DataSource("qr")
      .I32(32, 6)
      .I32(36, 6)
      .I32(60, 1)
      .I32(68, -1)
      .Tails({"DEF", "", ""});
}

TEST(PplbPrint, ATemplatePrintsNativeLinesBoxesAndQrAndOtherSymbolsAsImages) {
  LfxTemplate t = RuleAndBox("PPLB");
  t.Add(Symbol("QR Code", 200, 150));
  t.Add(Symbol("Data Matrix", 20, 150));
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  std::string out;
  ASSERT_EQ(Print(context, R"({"qr": "KEST \"QR\""})", out, 2), 0);
  // Strokes centred on the rule and on the box's edges.
  EXPECT_NE(out.find("LO10,19,100,2\r\nX49,79,3,252,182\r\n"), std::string::npos) << out;
  const size_t qr = out.find("\r\nb200,150,Q,m1,s");
  ASSERT_NE(qr, std::string::npos);
  // A quote inside the data gets a backslash, or it would end the text of the QR command early.
  // The search starts at the command found above, so an earlier match does not count.
  EXPECT_NE(out.find(",iA,\"KEST \\\"QR\\\"\"\r\n", qr), std::string::npos);
  const kest::test::PplbJob job = kest::test::ReadPplbJob(out);
  ASSERT_TRUE(job.label.ok) << job.label.error;
  EXPECT_EQ(job.images, 1);  // the Data Matrix
  // One dark dot of the three is enough near the symbol's corner at 20, 150.
  EXPECT_TRUE(job.label.At(25, 155) || job.label.At(26, 156) || job.label.At(24, 154));
  EXPECT_EQ(out.substr(out.size() - 4), "P2\r\n");
}

TEST(PplaPrint, ATemplatePrintsInTenthsOfAMillimetre) {
  for (int32_t dpi : {254, 203}) {
    SCOPED_TRACE(dpi);
    orvane::LFXContext context;
    LfxTemplate t = RuleAndBox("PPLA");
    t.Add(Symbol("PDF 417", 20, 150));
    ASSERT_EQ(kest::test::LoadCopy(context, t.Build(), dpi), 0);
    std::string out;
    ASSERT_EQ(Print(context, R"({"qr": "KEST"})", out), 0);
    // A 40 x 30 mm label at any resolution.
    EXPECT_NE(out.find("\x02M0300\r\n\x02KW0400\r\n"), std::string::npos);
    // The reader is given the number of dots in a tenth of a millimetre: 1 at 254 dpi, about 0.8
    // at 203.
    const kest::test::PplaJob job = kest::test::ReadPplaJob(out, dpi / 254.0);
    ASSERT_TRUE(job.label.ok) << job.label.error;
    EXPECT_EQ(job.images, 1);  // the PDF417
    EXPECT_EQ(job.rules, 2);
  }
}

}  // namespace
