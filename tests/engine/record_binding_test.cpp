// Binding records into the elements of a cell: page numbers, moves to the cell, the kind table
// and the print-default rule.

#include <gtest/gtest.h>
#include <json/value.h>

#include <limits>
#include <string>
#include <utility>

#include <json/writer.h>

#include "common/text/text_encode.h"
#include "engine/context/lfx_context.h"
#include "label/page/k_paper.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/graphics.h"
#include "platform/gfx/image_codec.h"
#include "tests/engine/print_test_helpers.h"
#include "tests/engine/recording_encoder.h"
#include "tests/engine/test_json.h"

namespace {

using kest::test::FilledBox;
using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::Line;
using kest::test::RecordingEncoder;
using orvane::testing::Parse;
namespace code = kest::test::lfx_code;

// The member under which a record carries its page number; a value already there is kept.
constexpr char kPage[] = "$页码$";

// An element of the line kind that is not a line.
class NotALine : public orvane::KElement {
 public:
  NotALine() : KElement(orvane::kKindLine, 1) {}
  void Offset(int32_t dx, int32_t dy) override { moved += dx + dy; }
  int32_t moved = 0;
};

// The counter steps on every call, even when nothing is written. The object gets 1, the record
// with its own 7 uses up number 2 and the list number 3, so the null value, which becomes an
// object, gets 4.
TEST(RecordBinding, PageNumbersCountEveryRecordAndFillOnlyObjectsWithout) {
  orvane::LFXContext context;
  Json::Value empty(Json::objectValue), kept = Parse(R"({"$页码$": 7})"), list = Parse("[1, 2]");
  Json::Value none;
  context.UpdatePageNumber(empty);
  context.UpdatePageNumber(kept);
  context.UpdatePageNumber(list);
  context.UpdatePageNumber(none);
  EXPECT_EQ(empty[kPage], Json::Value(1));
  EXPECT_EQ(kept[kPage], Json::Value(7));
  EXPECT_EQ(list, Parse("[1, 2]"));
  EXPECT_EQ(none, Parse(R"({"$页码$": 4})"));
  EXPECT_EQ(context.pageCounter, 4);
}

// The counter belongs to the loaded template: records number on from 1 to 2, and loading again
// brings back 1 although context and encoder stay the same.
TEST(RecordBinding, PageCounterStartsAgainWithEveryLoad) {
  orvane::LFXContext context;
  LfxTemplate t;
  t.Add(Line(0, 0, 10, 0));
  kest::test::LoadTemplate(context, t);
  RecordingEncoder encoder(context.paper, 1, 0);
  Json::Value first(Json::objectValue), second(Json::objectValue), third(Json::objectValue);
  context.EncodeRecord(0, first, encoder, 0, 0);
  context.EncodeRecord(0, second, encoder, 0, 0);
  EXPECT_EQ(first[kPage], Json::Value(1));
  EXPECT_EQ(second[kPage], Json::Value(2));
  kest::test::LoadTemplate(context, t);
  context.EncodeRecord(0, third, encoder, 0, 0);
  EXPECT_EQ(third[kPage], Json::Value(1));
}

// EncodeRecord shifts the elements themselves and has to shift them back. The second call at 0,0
// would show 105,206 again if the first move had stuck.
TEST(RecordBinding, ElementsAreMovedForTheCallAndBackAndDisabledOnesSkipped) {
  orvane::LFXContext context;
  LfxTemplate t;
  t.Add(Line(5, 6, 50, 6));
  t.Add(FilledBox(10, 20, 30, 40).Enabled(false));
  t.Add(FilledBox(1, 2, 3, 4));
  // Box takes hundredths of a millimetre, ten to a dot here: 70, 80 lands on dot 7, 8 and after
  // the move on 107, 208.
  t.Add(LfxRecord::Make(code::kEllipse).Box(70, 80, 100, 100));
  kest::test::LoadTemplate(context, t);
  // Added after the load, by hand, so that it stands among real elements and goes through the same
  // moves.
  context.elements.push_back(std::make_unique<NotALine>());
  RecordingEncoder encoder(context.paper, 1, 0);
  Json::Value record(Json::objectValue);
  context.EncodeRecord(0, record, encoder, 100, 200);
  context.EncodeRecord(0, record, encoder, 0, 0);
  EXPECT_EQ(encoder.log,
            "line 105,206;box 101,202;ellipse 107,208;"
            "line 5,6;box 1,2;ellipse 7,8;");
  // The stand-in of the wrong class was moved and moved back, never encoded.
  EXPECT_EQ(static_cast<NotALine&>(*context.elements.back()).moved, 0);
}

// Moves this large take coordinates out of the int32 range. What the first call logs is not pinned
// down; what counts is that the second finds every element back at its exact place.
TEST(RecordBinding, MovesPastTheDotRangeAreStillUndoneExactly) {
  orvane::LFXContext context;
  LfxTemplate t;
  t.Add(Line(5, 6, 50, 6));
  t.Add(FilledBox(1, 2, 3, 4));
  kest::test::LoadTemplate(context, t);
  RecordingEncoder encoder(context.paper, 1, 0);
  Json::Value record(Json::objectValue);
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // In the last pair the line's x of 5 passes the upper limit by 2 while the box's x of 1 stays
  // below it, so elements that overflow and elements that do not are mixed in one call.
  for (auto [dx, dy] : {std::pair{kMax, kMax}, std::pair{kMin, kMin}, std::pair{kMax - 3, kMin + 1}}) {
    encoder.log.clear();
    context.EncodeRecord(0, record, encoder, dx, dy);
    context.EncodeRecord(0, record, encoder, 0, 0);
    const std::string log = encoder.log;
    // Only the tail is compared, which is the output of the second call; the positions before it
    // are those of the far move.
    EXPECT_EQ(log.substr(log.size() - std::string("line 5,6;box 1,2;").size()), "line 5,6;box 1,2;") << log;
  }
}

// A 4 x 4 picture as PNG bytes.
std::string Png(kest::gfx::Argb colour) {
  kest::gfx::Bitmap bitmap(4, 4);
  bitmap.Fill(colour);
  std::string bytes;
  EXPECT_TRUE(kest::gfx::EncodeImage(bitmap, "image/png", bytes));
  return bytes;
}

std::string Base64(const std::string& bytes) {
  std::string text;
  Base64Encode(bytes.data(), bytes.size(), text, false);
  return text;
}

// A member that is missing, empty, of another type or not valid base64 counts as no picture. Then
// print-default 1 falls back to the template's own bytes, and 0 leaves the element out.
TEST(RecordBinding, PictureMembersAndThePrintDefaultRule) {
  orvane::LFXContext context;
  LfxTemplate t;
  // Plain words serve as picture bytes because the encoder is handed them undecoded, so the log
  // tells which source was used.
  t.Add(LfxRecord::Make(code::kImage).Box(0, 0, 100, 100).DataSource("pic").ImageBytes("TEMPLATE"));
  kest::test::LoadTemplate(context, t);
  struct Case {
    const char* record;
    int32_t printDefault;
    const char* encoded;  // what the encoder received
  };
  // Kept in a named string because the first case holds only a pointer into it.
  const std::string data = "{\"pic\": \"" + Base64("RECORD") + "\"}";
  for (const Case& c : {Case{data.c_str(), 0, "image RECORD;"},
                        Case{"{}", 0, ""},
                        Case{"{}", 1, "image TEMPLATE;"},
                        Case{R"({"pic": ""})", 0, ""},
                        Case{R"({"pic": ""})", 1, "image TEMPLATE;"},
                        Case{R"({"pic": 5})", 0, ""},
                        Case{R"({"pic": 5})", 1, "image TEMPLATE;"},
                        Case{R"({"pic": "@@not base64@@"})", 1, "image TEMPLATE;"}}) {
    SCOPED_TRACE(std::string(c.record) + " default " + std::to_string(c.printDefault));
    RecordingEncoder encoder(context.paper, 1, 0);
    Json::Value record = Parse(c.record);
    context.EncodeRecord(c.printDefault, record, encoder, 0, 0);
    EXPECT_EQ(encoder.log, c.encoded);
  }
}

// Drawing needs real pictures, unlike the encoder test above. The box covers pixels 10 to 29 and
// the picture, 600 hundredths in, starts at 60, so 20, 45 and 70 test the box, the gap and the
// picture in turn.
TEST(RecordBinding, DrawnRecordsInkTheElementsAtTheirOwnPlace) {
  orvane::LFXContext context;
  LfxTemplate t;
  t.Add(FilledBox(10, 10, 20, 20));
  t.Add(LfxRecord::Make(code::kImage).Box(600, 100, 200, 200).DataSource("pic").ImageBytes(Png(0xFF000000u)));
  kest::test::LoadTemplate(context, t);
  struct Case {
    // A std::string, not a pointer, because the first case is built from temporaries that end
    // before the loop body runs.
    std::string record;
    int32_t printDefault;
    bool pictureInk;
  };
  for (const Case& c : {Case{"{\"pic\": \"" + Base64(Png(0xFF000000u)) + "\"}", 0, true}, Case{"{}", 0, false},
                        Case{"{}", 1, true}}) {
    SCOPED_TRACE(c.record);
    kest::gfx::Bitmap cell(100, 50);
    kest::gfx::Graphics graphics(cell);
    Json::Value record = Parse(c.record);
    context.DrawRecord(c.printDefault, record, graphics, 0);
    EXPECT_EQ(cell.GetPixel(20, 20), 0xFF000000u);
    EXPECT_EQ(cell.GetPixel(45, 20), 0xFFFFFFFFu);
    EXPECT_EQ(cell.GetPixel(70, 20), c.pictureInk ? 0xFF000000u : 0xFFFFFFFFu);
    // Drawing numbers the record just as encoding does.
    EXPECT_EQ(record[kPage].isInt(), true);
  }
}

}  // namespace

namespace {

using kest::test::LfxFont;

// A text element bound to the member `name`, with the default text "DEF".
LfxRecord BoundText(const std::string& name) {
  return LfxRecord::Make(code::kText).Box(0, 0, 3000, 500).I32(36, -1).Font(LfxFont{}).DataSource(name).Tails({"DEF"});
}

// Unlike a picture member, an empty text is a value: with print-default it does not bring back
// "DEF" but leaves the element out. Missing and null members do fall back, a number is turned into
// text, and a list counts as a record without members.
TEST(TextBinding, MembersDefaultsAndTheTwoRoutes) {
  orvane::LFXContext context;
  LfxTemplate t;
  t.Add(BoundText("name"));
  // Bound to no member, so it must come out in every case, whatever happens to the element before
  // it.
  t.Add(LfxRecord::Make(code::kText).Box(0, 600, 3000, 500).Tails({"fixed"}));
  kest::test::LoadTemplate(context, t);
  struct Case {
    const char* record;
    int32_t printDefault;
    const char* encoded;
  };
  for (const Case& c : {Case{R"({"name": "A"})", 0, "text A;text fixed;"}, Case{"{}", 0, "text fixed;"},
                        Case{R"({"name": 5})", 0, "text 5;text fixed;"}, Case{"{}", 1, "text DEF;text fixed;"},
                        Case{R"({"name": null})", 1, "text DEF;text fixed;"},
                        Case{R"({"name": ""})", 1, "text fixed;"}, Case{"[1]", 0, "text fixed;"},
                        Case{"[1]", 1, "text DEF;text fixed;"}}) {
    SCOPED_TRACE(std::string(c.record) + " default " + std::to_string(c.printDefault));
    RecordingEncoder encoder(context.paper, 1, 0);
    Json::Value record = Parse(c.record);
    context.EncodeRecord(c.printDefault, record, encoder, 0, 0);
    EXPECT_EQ(encoder.log, c.encoded);
  }
}

// Ink in the rows of the first text element (y 0..49) of a drawn record.
bool FirstTextInked(orvane::LFXContext& context, const char* data, int32_t printDefault) {
  kest::gfx::Bitmap cell(400, 60);
  kest::gfx::Graphics graphics(cell);
  Json::Value record = Parse(data);
  context.DrawRecord(printDefault, record, graphics, 1);
  // The element's box of 3000 x 500 hundredths is 300 x 50 pixels. Any pixel that is not pure
  // white counts, so grey edges of letters are ink too.
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 300; ++x)
      if (cell.GetPixel(x, y) != 0xFFFFFFFFu) return true;
  return false;
}

// Drawing and encoding part ways here: an empty member with print-default draws "DEF", whereas the
// encoder case above leaves the element out. Without print-default both show nothing.
TEST(TextBinding, DrawingTakesTheDefaultForAnEmptyMember) {
  orvane::LFXContext context;
  LfxTemplate t;
  t.Add(BoundText("name"));
  kest::test::LoadTemplate(context, t);
  EXPECT_TRUE(FirstTextInked(context, R"({"name": ""})", 1));
  EXPECT_FALSE(FirstTextInked(context, R"({"name": ""})", 0));
  EXPECT_FALSE(FirstTextInked(context, "{}", 0));
  EXPECT_TRUE(FirstTextInked(context, R"({"name": "W"})", 0));
}

// A data-source list of one member piece whose text format runs `lua`.
std::string ScriptRules(const std::string& member, const std::string& lua) {
  Json::Value format(Json::objectValue);
  format["lua"] = lua;
  Json::Value piece(Json::objectValue);
  piece["datasource"] = member;
  piece["value"] = "";
  piece["valueExt"] = false;
  piece["formatType"] = 1;
  // The format is itself JSON kept as a string, so it is written out first and then escaped once
  // more when the whole list is written.
  piece["format"] = Json::FastWriter().write(format);
  Json::Value list(Json::arrayValue);
  list.append(piece);
  return Json::FastWriter().write(list);
}

// The first element's script stores "A" and the second's reads it, which relies on elements being
// bound in template order. The second record has no "v", so nothing is stored and the read gives
// nil: the value from the first record must be gone.
TEST(TextBinding, ScriptsShareOneDataStoreWithinARecordOnly) {
  orvane::LFXContext context;
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kText).Box(0, 0, 3000, 500).U8(9, 1).Tails(
      {"", ScriptRules("v", "function format(r) kest_data_set('k', r.v) return r.v end")}));
  t.Add(LfxRecord::Make(code::kText).Box(0, 600, 3000, 500).U8(9, 1).Tails(
      {"", ScriptRules("u", "function format(r) return tostring(kest_data_get('k')) end")}));
  kest::test::LoadTemplate(context, t);
  RecordingEncoder encoder(context.paper, 1, 0);
  // The member "u" is there only to make the second script run; its value never shows in the log.
  Json::Value first = Parse(R"({"v": "A", "u": "x"})"), second = Parse(R"({"u": "x"})");
  context.EncodeRecord(0, first, encoder, 0, 0);
  context.EncodeRecord(0, second, encoder, 0, 0);
  EXPECT_EQ(encoder.log, "text A;text A;text nil;");
}

}  // namespace

namespace {

// A text the symbology rejects drops that one element and the rest of the record goes on. The
// letter A in an EAN 13 is not replaced by the default even with print-default 1, because the
// member is there; only a missing member falls back.
TEST(BarcodeBinding, RejectedTextsLeaveOnlyTheBarcodeOut) {
  orvane::LFXContext context;
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kBarcode).Box(0, 0, 3000, 1000).I32(28, 2).I32(32, 500).I32(56, -1)
            .Symbology("EAN 13").DataSource("code").Tails({"400638133393"}));
  // Has no default text, so without a "qr" member it stays out under both print-default values.
  t.Add(LfxRecord::Make(code::kBarcode2D).Box(0, 1000, 1000, 1000).Symbology("QR Code").DataSource("qr"));
  t.Add(Line(0, 0, 10, 0));
  kest::test::LoadTemplate(context, t);
  struct Case {
    const char* record;
    int32_t printDefault;
    const char* encoded;
  };
  for (const Case& c : {Case{R"({"code": "400638133393", "qr": "Q"})", 0, "barcode 400638133393;barcode2d Q;line 0,0;"},
                        Case{R"({"code": "40063813339A", "qr": "Q"})", 1, "barcode2d Q;line 0,0;"},
                        Case{"{}", 0, "line 0,0;"}, Case{"{}", 1, "barcode 400638133393;line 0,0;"}}) {
    SCOPED_TRACE(std::string(c.record) + " default " + std::to_string(c.printDefault));
    RecordingEncoder encoder(context.paper, 1, 0);
    Json::Value record = Parse(c.record);
    context.EncodeRecord(c.printDefault, record, encoder, 0, 0);
    EXPECT_EQ(encoder.log, c.encoded);
  }
}

}  // namespace
