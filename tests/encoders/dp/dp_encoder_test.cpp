// The Direct Protocol job: set-up with the media size, the sheet picture, tag fields and the
// print command, as exact text; and the tag writes it refuses.

#include "label/encoders/dp/dp_encoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "label/encoders/base/tag_access_password.h"
#include "label/page/k_paper.h"
#include "tests/support/sheet_raster_reader.h"

namespace {

using orvane::DPEncoder;
using orvane::KPaper;

// Runs label content through the Direct Protocol encoder and compares the whole job with literal
// text. A job is the set-up block from Header, then the picture or tag commands, then kRun and the
// print lines. Job drives the fixed order of BeginLabel, content, EndLabel and TakeOutput, and the
// tag tests spell out the same steps because they also ask the encoder whether it refused. The tag
// password is shared state outside the encoder, so tests that set it clear it when they finish.
std::unique_ptr<KPaper> Paper(int32_t width, int32_t height, int32_t rotation = 0) {
  auto paper = std::make_unique<KPaper>();
  paper->cellWidthDots = width;
  paper->cellHeightDots = height;
  // With a single cell the media size in the header equals the cell size.
  paper->rows = paper->columns = 1;
  paper->rotation = rotation;
  return paper;
}

// The body is a plain function pointer, so a lambda passed here cannot capture; it must create its
// content itself.
std::string Job(const KPaper& paper, int32_t copies, void (*body)(DPEncoder&)) {
  DPEncoder e(paper, copies, 1);
  e.BeginLabel();
  body(e);
  e.EndLabel();
  std::string out;
  e.TakeOutput(out);
  return out;
}

// Width and length are those of the media after any page turn, so callers exchange them for a
// quarter turn. The sizes go into a temporary set-up file on the printer, which must be closed
// before SETUP loads it and is deleted afterwards.
std::string Header(int width, int length) {
  return "'Seagull:2.1:DP\r\nINPUT OFF\r\nVERBOFF\r\nINPUT ON\r\nSYSVAR(48) = 0\r\n"
         "ERROR 15,\"FONT NOT FOUND\"\r\nERROR 18,\"DISK FULL\"\r\nERROR 26,\"PARAMETER TOO LARGE\"\r\n"
         "ERROR 27,\"PARAMETER TOO SMALL\"\r\nERROR 37,\"CUTTER DEVICE NOT FOUND\"\r\n"
         "ERROR 1003,\"FIELD OUT OF LABEL\"\r\nSYSVAR(35)=0\r\nOPEN \"tmp:setup.sys\" FOR OUTPUT AS #1\r\n"
         "PRINT#1,\"Printing,Media,Print Area,Media Margin (X),0\"\r\n"
         "PRINT#1,\"Printing,Media,Print Area,Media Width," +
         std::to_string(width) + "\"\r\nPRINT#1,\"Printing,Media,Print Area,Media Length," + std::to_string(length) +
         "\"\r\nPRINT#1,\"Printing,Media,Clip Default,On\"\r\nCLOSE #1\r\nSETUP \"tmp:setup.sys\"\r\n"
         "KILL \"tmp:setup.sys\"\r\nCLIP ON\r\nCLIP BARCODE ON\r\nLBLCOND 3,2\r\nCLL\r\nOPTIMIZE \"BATCH\" ON\r\n";
}

// Follows the picture or tag commands and comes before PF, also in a job with no content.
const std::string kRun = "LAYOUT RUN \"\"\r\n";

TEST(DpEncoder, HeaderAndCopies) {
  // One copy is a bare PF; a number is added only for more, as PF3 on the next line.
  EXPECT_EQ(Job(*Paper(400, 240), 1, [](DPEncoder&) {}), Header(400, 240) + kRun + "PF\r\nPRINT KEY OFF\r\n");
  EXPECT_EQ(Job(*Paper(400, 240), 3, [](DPEncoder&) {}), Header(400, 240) + kRun + "PF3\r\nPRINT KEY OFF\r\n");
  // A quarter turn exchanges the media width and length; 45 and -90 do not turn the page.
  for (int32_t rotation : {90, 270, 450})
    EXPECT_EQ(Job(*Paper(400, 240, rotation), 1, [](DPEncoder&) {}).substr(0, Header(240, 400).size()),
              Header(240, 400))
        << rotation;
  // Only the start of the job is compared, which is enough to show that the media size was not
  // exchanged.
  for (int32_t rotation : {45, -90, 180})
    EXPECT_EQ(Job(*Paper(400, 240, rotation), 1, [](DPEncoder&) {}).substr(0, Header(400, 240).size()),
              Header(400, 240))
        << rotation;
}

TEST(DpEncoder, TheSheetPictureGoesInAPrbufCommand) {
  const std::string job = Job(*Paper(20, 10), 1, [](DPEncoder& e) {
    // A black 3 x 3 square at columns and rows 5..7.
    kest::gfx::Bitmap sheet(20, 10, kest::gfx::PixelFormat::Rgb24);
    for (int y = 5; y < 8; ++y)
      for (int x = 5; x < 8; ++x) sheet.SetPixel(x, y, 0xFF000000u);
    // The bitmap is moved in, so the encoder owns it from here on.
    e.EncodeImage(std::move(sheet));
  });
  // The length is given explicitly because the data holds zero bytes, and a string built from the
  // bare literal would end after two. The same 11 is the count in the PRBUF command.
  const std::string image("\x40\x02\x00\x03\x00\x03\xFD\x00\x03\x00\xFD", 11);
  // The position counts from the bottom left: the square starts at column 5, and its last row is 7
  // of 0 to 9, which leaves 10 - 8 = 2 rows beneath it.
  EXPECT_EQ(job, Header(20, 10) + "PP5,2:PRBUF 11\r\n" + image + "\r\n" + kRun + "PF\r\nPRINT KEY OFF\r\n");
  const kest::test::RasterPicture back = kest::test::ReadDpPicture(job);
  ASSERT_TRUE(back.ok) << back.error;
  // All 200 dots are checked, so stray black outside the square fails too.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(back.At(x, y), x >= 5 && x < 8 && y >= 5 && y < 8) << x << "," << y;

  // A white sheet gives no picture command; the job still prints.
  EXPECT_EQ(Job(*Paper(20, 10), 1,
                [](DPEncoder& e) { e.EncodeImage(kest::gfx::Bitmap(20, 10, kest::gfx::PixelFormat::Rgb24)); }),
            Header(20, 10) + kRun + "PF\r\nPRINT KEY OFF\r\n");
}

// The middle four fields are passed in this order to EncodeRfidValues; expected is what must stand
// between the header and the run command.
struct TagCase {
  const char* what;
  bool hex;
  int32_t area;
  bool readonly;
  const char* data;
  const char* expected;
};

TEST(DpEncoder, TagFields) {
  // Set in lower case on purpose: the lock commands below must carry it in upper case.
  orvane::SetTagAccessPassword("a94c06d2");
  // An EPC write starts with a word holding the data's length in 16-bit words, shifted left by 11:
  // one word gives 0800, and the three bytes of ABC round up to two words and give 1000. The
  // TAGFIELD length counts that word, so 2 + 3 = 5 bytes. User memory has no such word and starts
  // at 0. Text becomes hexadecimal, so a quote or line end in it cannot act as a command.
  const TagCase cases[] = {
      {"EPC hex", true, 0, false, "3000", "TAGFIELD \"@EPC\",2,4\r\nTAGFORMAT \"HEX\"\r\nTAGWRITE \"08003000\"\r\n"},
      {"user text", false, 1, false, "AB", "TAGFIELD \"@USER\",0,2\r\nTAGFORMAT \"HEX\"\r\nTAGWRITE \"4142\"\r\n"},
      {"text cannot close the field", false, 1, false, "\"\r\nPF",
       "TAGFIELD \"@USER\",0,5\r\nTAGFORMAT \"HEX\"\r\nTAGWRITE \"220D0A5046\"\r\n"},
      {"EPC text, 3 bytes: 2 words", false, 0, false, "ABC",
       "TAGFIELD \"@EPC\",2,5\r\nTAGFORMAT \"HEX\"\r\nTAGWRITE \"1000414243\"\r\n"},
      {"EPC lock", true, 0, true, "3000",
       "TAGFIELD \"@EPC\",2,4\r\nTAGFORMAT \"HEX\"\r\nTAGWRITE \"08003000\"\r\nTAGFIELD \"@EPC\"\r\n"
       "TAGPROTECT \"LOCK\",\"A94C06D2\"\r\nTAGFIELD \"@TID\"\r\nTAGPROTECT \"LOCKP\",\"A94C06D2\"\r\n"},
      {"user lock", true, 3, true, "ABCD",
       "TAGFIELD \"@USER\",0,2\r\nTAGFORMAT \"HEX\"\r\nTAGWRITE \"ABCD\"\r\nTAGFIELD \"@USER\"\r\n"
       "TAGPROTECT \"LOCK\",\"A94C06D2\"\r\nTAGFIELD \"@TID\"\r\nTAGPROTECT \"LOCKP\",\"A94C06D2\"\r\n"},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto paper = Paper(100, 100);
    DPEncoder e(*paper, 1, 1);
    e.BeginLabel();
    e.EncodeRfidValues(1, c.hex, c.area, c.readonly, c.data);
    e.EndLabel();
    std::string out;
    e.TakeOutput(out);
    EXPECT_FALSE(e.Refused());
    EXPECT_EQ(out, Header(100, 100) + c.expected + kRun + "PF\r\nPRINT KEY OFF\r\n");
  }
  // The password outlives this test, so it is cleared for those that follow.
  orvane::SetTagAccessPassword("");
}

TEST(DpEncoder, TagWritesItCannotMakeAreRefusedWithNothingWritten) {
  struct Case {
    const char* what;
    const char* password;
    bool hex;
    bool readonly;
    const char* data;
  };
  // The first two rows have a good password and fail on the data alone: three digits make no whole
  // byte, and a quote is no hexadecimal digit. The other rows have good data and fail on the
  // password that a lock needs.
  const Case cases[] = {
      {"odd hex", "A94C06D2", true, false, "300"},
      {"not hex", "A94C06D2", true, false, "30\"0"},
      {"lock without password", "", true, true, "3000"},
      {"lock with a short password", "A94C06", false, true, "AB"},
      {"lock with a non-hex password", "A94C06Z2", false, true, "AB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    orvane::SetTagAccessPassword(c.password);
    const auto paper = Paper(100, 100);
    DPEncoder e(*paper, 1, 1);
    e.BeginLabel();
    e.EncodeRfidValues(1, c.hex, 0, c.readonly, c.data);
    EXPECT_TRUE(e.Refused());
    std::string out;
    e.TakeOutput(out);
    // The output stops after the header, so no part of the refused write got out.
    EXPECT_EQ(out, Header(100, 100));
  }
  orvane::SetTagAccessPassword("");
  const auto paper = Paper(100, 100);
  DPEncoder none(*paper, 1, 1);
  none.BeginLabel();
  // A first argument of 0 is no refusal, even with a lock, no password and data that is not
  // hexadecimal.
  none.EncodeRfidValues(0, true, 0, true, "zz");
  EXPECT_FALSE(none.Refused());
}

}  // namespace
