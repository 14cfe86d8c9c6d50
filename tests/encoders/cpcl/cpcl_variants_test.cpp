// The CPCL printer models: native text with each model's fonts, sizes, switches and turn names; the
// ZR138 header and the CC3 trailer.

#include <gtest/gtest.h>

#include <string>

#include "label/encoders/cpcl/cpcl_variants.h"
#include "tests/encoders/command_graphics.h"
#include "tests/encoders/line_language_fixtures.h"

namespace {

using namespace orvane;
using encoders_test::Job;
using encoders_test::TextSetup;

// Checks the exact CPCL text that each printer model's encoder writes for one text element, an 800
// x 600 label being the fixed setting. TextCommands cuts the element's own commands out of a
// finished job, and the tables compare them with literals. TextGraphics parses the job instead and
// counts pictures, for texts that a model prints as dots. The last test covers the header and
// trailer around them, where this constant is the start shared by one-copy jobs of that size.
const std::string kHeader = "! 0 254 254 600 1\r\nPW 800\r\n";

// The commands one text element writes between the header (and its extra lines) and the trailer.
template <typename Encoder>
std::string TextCommands(const TextSetup& setup, int32_t pageRotation = 0) {
  // Output is taken once before the text and once at the end, and the length of the first serves
  // as an offset into the second. That needs TakeOutput to give the job from its start both times.
  // Lines a model adds to its header, such as ZR138's COUNTRY, fall in the first part and so stay
  // out of the result.
  Job<Encoder> job(800, 600, pageRotation);
  std::string begun;
  job.encoder->TakeOutput(begun);
  job.encoder->EncodeText(*encoders_test::MakeText(setup));
  job.encoder->EndLabel();
  std::string out;
  job.encoder->TakeOutput(out);
  // The search runs from the end, so it finds the trailer's FORM and not an earlier one.
  const size_t trailer = out.rfind("FORM\r\n");
  // ZICOX puts GAP-SENSE before FORM, and those 11 characters (nine and the line end) belong to
  // the trailer too. Stepping back 11 stays inside the string because the header alone is longer
  // than that.
  const size_t end = out.compare(trailer - 11, 11, "GAP-SENSE\r\n") == 0 ? trailer - 11 : trailer;
  return out.substr(begun.size(), end - begun.size());
}

using TextCommandsOf = std::string (*)(const TextSetup&, int32_t);

// A function pointer stands for the encoder type, so one table can hold rows for unrelated
// instantiations of TextCommands.
struct TextCase {
  const char* variant;
  TextCommandsOf commands;
  TextSetup setup;
  const char* expected;
};

TEST(CpclVariants, NativeTextPerModel) {
  // The heights probe where a model changes font: ZPRT takes font 0 at 18, font 7 from 19 to 22
  // and font 5 at 24 and 28. HPRT and ZR138 write SETMAG 1 1 after the text only when it was
  // magnified, while ZICOX writes no reset. SPRT, ZICOX and ID322 swap the turn names, so a
  // rotation of 90 gives T270 or TEXT270 and 270 gives T90 or TEXT90. ID322 states its three
  // switches even when they are off, and clears them afterwards if they were on.
  const TextCase cases[] = {
      {"ZPRT", TextCommands<CPCLEncoderZPRT>, {.fontHeight = 18}, "TEXT 0 0 10 20 Kest\r\n"},
      {"ZPRT", TextCommands<CPCLEncoderZPRT>, {.fontHeight = 19}, "TEXT 7 0 10 20 Kest\r\n"},
      {"ZPRT", TextCommands<CPCLEncoderZPRT>, {.fontHeight = 22}, "TEXT 7 0 10 20 Kest\r\n"},
      {"ZPRT", TextCommands<CPCLEncoderZPRT>, {.fontHeight = 28}, "TEXT 5 0 10 20 Kest\r\n"},
      {"ZPRT", TextCommands<CPCLEncoderZPRT>, {.fontHeight = 40}, "TEXT 4 0 10 20 Kest\r\n"},
      {"ZPRT", TextCommands<CPCLEncoderZPRT>, {.fontHeight = 24, .bold = true},
       "SETBOLD 1\r\nTEXT 5 0 10 20 Kest\r\nSETBOLD 0\r\n"},
      {"ZPRT", TextCommands<CPCLEncoderZPRT>, {.fontHeight = 24, .rotation = 90}, "TEXT90 5 0 10 20 Kest\r\n"},
      {"A300S", TextCommands<CPCLEncoderHPRT_A300S>, {.fontHeight = 12}, "TEXT 20 0 10 20 Kest\r\n"},
      {"A300S", TextCommands<CPCLEncoderHPRT_A300S>, {.fontHeight = 20, .rotation = 270}, "TEXT270 3 0 10 20 Kest\r\n"},
      {"HPRT", TextCommands<CPCLEncoderHPRT>, {.fontHeight = 16}, "SETMAG 1 1\r\nTEXT 55 0 10 20 Kest\r\n"},
      {"HPRT", TextCommands<CPCLEncoderHPRT>, {.fontHeight = 48},
       "SETMAG 3 3\r\nTEXT 55 0 10 20 Kest\r\nSETMAG 1 1\r\n"},
      {"HPRT", TextCommands<CPCLEncoderHPRT>, {.fontHeight = 64},
       "SETMAG 2 2\r\nTEXT 4 0 10 20 Kest\r\nSETMAG 1 1\r\n"},
      {"HPRT", TextCommands<CPCLEncoderHPRT>, {.fontHeight = 36}, "SETMAG 1 1\r\nTEXT 4 0 10 20 Kest\r\n"},
      {"HPRT", TextCommands<CPCLEncoderHPRT>, {.fontHeight = 40, .bold = true},
       "SETBOLD 1\r\nSETMAG 3 3\r\nTEXT 55 0 10 20 Kest\r\nSETMAG 1 1\r\nSETBOLD 0\r\n"},
      {"HPRT", TextCommands<CPCLEncoderHPRT>, {.fontHeight = 30}, "SETMAG 1 1\r\nTEXT 8 0 10 20 Kest\r\n"},
      {"ZR138", TextCommands<CPCLEncoderZPRT_ZR138>, {.fontHeight = 44},
       "SETMAG 3 3\r\nTEXT GBUNSG16.CPF 0 10 20 Kest\r\nSETMAG 1 1\r\n"},
      {"ZR138", TextCommands<CPCLEncoderZPRT_ZR138>, {.fontHeight = 70},
       "SETMAG 4 4\r\nTEXT GBUNSG16.CPF 0 10 20 Kest\r\nSETMAG 1 1\r\n"},
      {"ZR138", TextCommands<CPCLEncoderZPRT_ZR138>, {.fontHeight = 50},
       "SETMAG 3 3\r\nTEXT GBUNSG16.CPF 0 10 20 Kest\r\nSETMAG 1 1\r\n"},
      {"ZR138", TextCommands<CPCLEncoderZPRT_ZR138>, {.fontHeight = 30},
       "SETMAG 1 1\r\nTEXT GBUNSG24.CPF 0 10 20 Kest\r\n"},
      {"ZR138", TextCommands<CPCLEncoderZPRT_ZR138>, {.fontHeight = 12},
       "SETMAG 1 1\r\nTEXT GBUNSG16.CPF 0 10 20 Kest\r\n"},
      {"SPRT", TextCommands<CPCLEncoderSPRT>, {.fontHeight = 24, .rotation = 90}, "T270 24 0 10 20 Kest\r\n"},
      {"SPRT", TextCommands<CPCLEncoderSPRT>, {.fontHeight = 24, .rotation = 270}, "T90 24 0 10 20 Kest\r\n"},
      {"SPRT", TextCommands<CPCLEncoderSPRT>, {.fontHeight = 40}, "TEXT 55 11 10 20 Kest\r\n"},
      {"SPRT", TextCommands<CPCLEncoderSPRT>, {.fontHeight = 200, .rotation = 180, .bold = true},
       "SETBOLD 1\r\nT180 24 33 10 20 Kest\r\nSETBOLD 0\r\n"},
      {"ZICOX", TextCommands<CPCLEncoderZICOX>, {.fontHeight = 100}, "SETMAG 4 4\r\nTEXT 55 64 10 20 Kest\r\n"},
      {"ZICOX", TextCommands<CPCLEncoderZICOX>, {.fontHeight = 200}, "SETMAG 7 7\r\nTEXT 24 168 10 20 Kest\r\n"},
      {"ZICOX", TextCommands<CPCLEncoderZICOX>, {.fontHeight = 38}, "SETMAG 0 0\r\nTEXT 56 32 10 20 Kest\r\n"},
      {"ZICOX", TextCommands<CPCLEncoderZICOX>, {.fontHeight = 29, .rotation = 90, .bold = true, .underline = true},
       "SETBOLD 1\r\nUNDERLINE ON\r\nSETMAG 0 0\r\nTEXT270 24 24 10 20 Kest\r\nUNDERLINE OFF\r\nSETBOLD 0\r\n"},
      {"ID322", TextCommands<CPCLEncoderID322>, {.fontHeight = 24},
       "IT 0\r\nSETBOLD 0\r\nUT 0\r\nTEXT 55 0 10 20 Kest\r\n"},
      {"ID322", TextCommands<CPCLEncoderID322>, {.fontHeight = 29},
       "IT 0\r\nSETBOLD 0\r\nUT 0\r\nTEXT 24 0 10 20 Kest\r\n"},
      {"ID322", TextCommands<CPCLEncoderID322>, {.fontHeight = 29, .bold = true, .underline = true, .inverse = true},
       "IT 1\r\nSETBOLD 1\r\nUT 1\r\nTEXT 24 0 10 20 Kest\r\nIT 0\r\nUT 0\r\nSETBOLD 0\r\n"},
      {"ID322", TextCommands<CPCLEncoderID322>, {.fontHeight = 200, .rotation = 270},
       "IT 0\r\nSETBOLD 0\r\nUT 0\r\nTEXT90 24 77 10 20 Kest\r\n"},
      {"ID322", TextCommands<CPCLEncoderID322>, {.fontHeight = 160},
       "IT 0\r\nSETBOLD 0\r\nUT 0\r\nTEXT 55 88 10 20 Kest\r\n"},
  };
  // The page rotation is passed as 0 because default arguments are lost when calling through a
  // function pointer. EXPECT lets the remaining rows run after a mismatch, and the height tells
  // rows of one model apart.
  for (const TextCase& c : cases)
    EXPECT_EQ(c.commands(c.setup, 0), c.expected) << c.variant << " h=" << c.setup.fontHeight;
}

// The turned position is (600 - y, x): 600 - 20 = 580 across and 10 down. The element's rotation
// and the page's add up to choose the command name.
TEST(CpclVariants, ThePageRotationTurnsTheTextCommandAndItsPosition) {
  // On a sheet turned by 90 the corner (10, 20) of an 800 x 600 sheet prints at (580, 10).
  EXPECT_EQ(TextCommands<CPCLEncoderZPRT>({.fontHeight = 24}, 90), "TEXT90 5 0 580 10 Kest\r\n");
  // 270 + 90 is a full turn, so the plain TEXT name returns even on a model that swaps 90 and 270.
  EXPECT_EQ(TextCommands<CPCLEncoderSPRT>({.fontHeight = 24, .rotation = 270}, 90), "TEXT 24 0 580 10 Kest\r\n");
}

using GraphicsOf = size_t (*)(const TextSetup&);

// The number of graphics the text gives; no other command may carry its text.
template <typename Encoder>
size_t TextGraphics(const TextSetup& setup) {
  // EndLabel is not called here: Output() gives a job complete with its trailer, as the header and
  // trailer test shows.
  Job<Encoder> job(800, 600);
  job.encoder->EncodeText(*encoders_test::MakeText(setup));
  const encoders_test::ParsedCommands parsed =
      encoders_test::ParseCommands(job.Output(), encoders_test::GraphicCommand::kCpclEg);
  EXPECT_TRUE(parsed.ok);
  // A native text leaves here, before the search below, since its own command rightly contains the
  // words.
  if (parsed.graphics.empty()) return 0;
  // With a picture present, a line that still holds the text would mean it prints twice, or that
  // part of it escaped into the command stream.
  for (const std::string& line : parsed.lines) EXPECT_EQ(line.find("Kest"), std::string::npos) << line;
  return parsed.graphics.size();
}

TEST(CpclVariants, TextsTheCommandCannotExpressAreGraphicsForEveryModel) {
  // The plain CPCLEncoder is included, so the fallback is checked for the base class as well as
  // the seven models.
  const GraphicsOf models[] = {TextGraphics<CPCLEncoderZPRT>,  TextGraphics<CPCLEncoderHPRT_A300S>,
                               TextGraphics<CPCLEncoderHPRT>,  TextGraphics<CPCLEncoderZPRT_ZR138>,
                               TextGraphics<CPCLEncoderSPRT>,  TextGraphics<CPCLEncoderZICOX>,
                               TextGraphics<CPCLEncoderID322>, TextGraphics<CPCLEncoder>};
  const TextSetup texts[] = {
      {.rotation = 45},
      {.singleLine = false},
      {.autoSize = false},
      {.fitToWidth = true},
      // Line ends would end the command: the text prints as a picture instead.
      {.text = u"Kest\r\nFORM\r\nPRINT"},
      {.text = u"Kest\nFORM"},
  };
  // Exactly one graphic is expected from each pairing; the message gives the model's index in the
  // table above.
  for (size_t m = 0; m < std::size(models); ++m)
    for (const TextSetup& t : texts) EXPECT_EQ(models[m](t), 1u) << m << " " << t.rotation;
  // Inverse alone separates these two: ZPRT has to draw it, while ID322 has the IT switch and
  // keeps the text native, hence no graphic.
  EXPECT_EQ(TextGraphics<CPCLEncoderZPRT>({.inverse = true}), 1u);
  EXPECT_EQ(TextGraphics<CPCLEncoderID322>({.inverse = true}), 0u);
}

TEST(CpclVariants, NativeTextIsInTheAnsiCodePage) {
  // The third character is Thai and has no GBK code, so the row also covers a character the code
  // page lacks. The expected bytes come from the fixture's conversion.
  EXPECT_EQ(TextCommands<CPCLEncoderZPRT>({.text = u"标签\u0E01", .fontHeight = 24}),
            "TEXT 5 0 10 20 " + encoders_test::Gbk("标签\u0E01") + "\r\n");
}

TEST(CpclVariants, HeadersAndTrailersOfTheModels) {
  Job<CPCLEncoderZPRT_ZR138> zr138(800, 600);
  EXPECT_EQ(zr138.Output(), kHeader + "COUNTRY GB18030\r\nFORM\r\nPRINT\r\n");
  // The copy count, 3 here, is the last number of the header's first line; PRINT carries no count.
  Job<CPCLEncoderZICOX> zicox(800, 600, 0, 3);
  EXPECT_EQ(zicox.Output(), "! 0 254 254 600 3\r\nPW 800\r\nGAP-SENSE\r\nFORM\r\nPRINT\r\n");
  Job<CPCLEncoderSPRT> sprt(800, 600);
  EXPECT_EQ(sprt.Output(), kHeader + "FORM\r\nPRINT\r\n");
}

}  // namespace
