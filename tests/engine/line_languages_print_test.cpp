// Templates named for the PPLE, CPCL and TSPL languages and their printer models print through their
// own encoders, chosen by the language name without regard to case.

#include <gtest/gtest.h>

#include <string>

#include "engine/context/lfx_context.h"
#include "label/encoders/base/tag_access_password.h"
#include "tests/engine/print_test_helpers.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::Print;

// A single-line text drawn at its natural size at (10, 10) dots, 16 dots high.
LfxRecord NativeText() {
  // At 254 dpi ten of the record's units make one dot: the box origin 100 becomes 10 and the font
  // height 160 becomes 16.
  kest::test::LfxFont font;
  font.height = 160;
  return LfxRecord::Make(kest::test::lfx_code::kText)
      .Box(100, 100, 3000, 500)
      .Font(font)
      .U8(2, 1)
      .U8(3, 1)
      .I32(36, -1)
      .Tails({"Kest"});
}

// Prints the same text under each language name in the table and checks the output in parts: a
// fixed header in front, the body, and a trailer at the end. The names mix upper and lower case,
// so the table covers the case-blind lookup too.
TEST(LineLanguagesPrint, EveryNameReachesItsEncoder) {
  struct Case {
    const char* language;
    const char* header;
    const char* text;  // the text's commands; null: a graphic
    const char* trailer;
  };
  // The template's own resolution (203 dpi), loaded at 254 dpi.
  const char* cpclHeader = "! 0 203 203 300 1\r\nPW 500\r\n";
  // The label is 50 by 30 mm; at 254 dpi, 10 dots per mm, that is the 500 by 300 dots of the PPLE
  // and CPCL headers. These strings have to outlive the table below, which keeps only their
  // c_str() pointers.
  const std::string tsplSize = "SIZE 50 mm,30 mm\r\n";
  const std::string tsplTail = "SPEED 4\r\nDENSITY 8\r\nDIRECTION 1\r\nCLS\r\n";
  const std::string tspl = tsplSize + "GAP 0 mm,0 mm\r\n" + tsplTail;
  const std::string gprt = tsplSize + "GAP 3 mm,0 mm\r\n" + tsplTail;
  const std::string hprt = tsplSize + "GAP 2 mm,0 mm\r\nDIRECTION 1\r\nCLS\r\n";
  const std::string zr138 = std::string(cpclHeader) + "COUNTRY GB18030\r\n";
  const std::string tsplText = "TEXT 10,10,\"TSS24.BF2\",0,1,1,\"Kest\"\r\n";
  const Case cases[] = {
      {"PPLE", "N\r\nq500\r\nQ300,16\r\nI8,G\r\nR0,0\r\nZT\r\n", nullptr, "W1\r\n"},
      {"cpcl", cpclHeader, nullptr, "FORM\r\nPRINT\r\n"},
      {"CPCL-HM", cpclHeader, "SETMAG 1 1\r\nTEXT 55 0 10 10 Kest\r\n", "FORM\r\nPRINT\r\n"},
      {"cpcl-hm-a300s", cpclHeader, "TEXT 20 0 10 10 Kest\r\n", "FORM\r\nPRINT\r\n"},
      {"CPCL-SP-T11/L21", cpclHeader, "TEXT 55 0 10 10 Kest\r\n", "FORM\r\nPRINT\r\n"},
      {"CPCL-ZICOX-CC3", cpclHeader, "SETMAG 0 0\r\nTEXT 55 16 10 10 Kest\r\n", "GAP-SENSE\r\nFORM\r\nPRINT\r\n"},
      {"CPCL-IZM-ID332", cpclHeader, "IT 0\r\nSETBOLD 0\r\nUT 0\r\nTEXT 55 0 10 10 Kest\r\n", "FORM\r\nPRINT\r\n"},
      {"CPCL-ZPRT", cpclHeader, "TEXT 0 0 10 10 Kest\r\n", "FORM\r\nPRINT\r\n"},
      {"CPCL-ZPRT-ZR138", zr138.c_str(), "SETMAG 1 1\r\nTEXT GBUNSG16.CPF 0 10 10 Kest\r\n", "FORM\r\nPRINT\r\n"},
      {"TSPL", tspl.c_str(), nullptr, "PRINT 1,1\r\n"},
      {"tspl-sp-t11/l21", tspl.c_str(), tsplText.c_str(), "PRINT 1,1\r\n"},
      {"TSPL-GP-3120TU", gprt.c_str(), tsplText.c_str(), "PRINT 1,1\r\n"},
      {"TSPL-HP-HT300", hprt.c_str(), nullptr, "PRINT 1,1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    LfxTemplate t;
    t.Language(c.language).Add(NativeText());
    orvane::LFXContext context;
    kest::test::LoadTemplate(context, t);
    std::string out;
    ASSERT_EQ(Print(context, "{}", out), 0);
    // A backward search that starts at position 0 can match only there, which makes this a prefix
    // test.
    EXPECT_EQ(out.rfind(c.header, 0), 0u) << out;
    const std::string trailer = c.trailer;
    // Stops the test if the output is shorter than the trailer, as the unsigned subtraction below
    // would wrap.
    ASSERT_GE(out.size(), trailer.size());
    EXPECT_EQ(out.substr(out.size() - trailer.size()), trailer) << out;
    const std::string body = out.substr(std::string(c.header).size());
    // Native text has to be followed directly by the trailer, with no other command in the body;
    // for a graphic it is enough that the plain word is absent.
    if (c.text != nullptr)
      EXPECT_EQ(body, std::string(c.text) + trailer);
    else
      EXPECT_EQ(body.find("Kest"), std::string::npos) << body;
  }
}

// The tag is asked to become read-only, which needs an access password. Without one the call
// returns -7 and leaves the output string as it was; with one the lock command follows the tag
// data and carries the password in upper case.
TEST(LineLanguagesPrint, PpleTagLockWithoutAPasswordFailsTheCall) {
  LfxTemplate t;
  t.Language("PPLE").Rfid(R"({"mimeType": 1, "text": "0A0B", "type": 1, "readonly": 1})");
  orvane::LFXContext context;
  kest::test::LoadTemplate(context, t);
  orvane::SetTagAccessPassword("");
  std::string out = "kept";
  EXPECT_EQ(Print(context, "{}", out), -7);
  EXPECT_EQ(out, "kept");
  orvane::SetTagAccessPassword("0badf00d");
  ASSERT_EQ(Print(context, "{}", out), 0);
  EXPECT_NE(out.find("RF1,0,2,2,1,\"0A0B\"\r\nRZ3,2,\"0BADF00D\"\r\nW1\r\n"), std::string::npos) << out;
  // The password is set outside the context and would otherwise carry over into later tests.
  orvane::SetTagAccessPassword("");
}

}  // namespace
