/*
 * Builds label templates and JSON records that make a print call costly: scripts that do not end,
 * texts of millions of characters, large grids, and graphics far bigger than their label. A script
 * passes through FormatRules, which wraps it in a text format, then TextElement, which binds it to
 * a record member, and then a label from ZplLabel. HostileCases loads a single text element,
 * CallBudgetCases adds up the cost of many elements or rows, and MemoryCases uses input that grows
 * when it is unfolded. The scripts are stored as text here and are not run.
 */
#include "tests/support/hostile_labels.h"

#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_codec.h"

namespace kest::test {

namespace {

// Byte that TextElement sets to 1 when it adds format rules as a second tail.
constexpr uint8_t kFormatTypeOffset = 9;

// A JSON string literal of text.
std::string Quoted(const std::string& text) {
  // Escapes quotes and backslashes alone, so text must hold no control characters, which JSON
  // forbids unescaped. Other bytes, such as UTF-8 sequences, pass unchanged.
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// A data-source list of one member "t" whose text format upper-cases it, removes trailing white
// space by an expression and runs the script.
std::string FormatRules(const std::string& script) {
  // The format is a JSON document stored as a string inside another one, so it is quoted twice on
  // the way. A double quote in the script becomes \" in the format and \\\" in the list; one level
  // of quoting fewer would end the string early.
  std::string format = "{\"caseType\":1,\"find\":[{\"first\":false,\"actionType\":0,\"pattenType\":1,"
                       "\"name\":\"spaces\",\"patten\":\"\\\\s+$\",\"value\":\"\"}]";
  // Without a script the "lua" member is left out, not written empty.
  if (!script.empty()) format += ",\"lua\":" + Quoted(script);
  format += "}";
  return "[{\"datasource\":\"t\",\"value\":\"\",\"valueExt\":false,\"formatType\":1,\"format\":" +
         Quoted(format) + "}]";
}

std::string RecordWith(const std::string& text) { return "{\"t\":" + Quoted(text) + "}"; }

constexpr size_t kShrinkOffset = 7, kLineSpacingOffset = 48;

// A text element filling the label, bound to member (through formatRules when they are given).
LfxRecord TextElement(const std::string& member, const std::string& formatRules, int32_t lineSpacing = 0,
                      bool shrink = false) {
  // The box leaves 2 mm free on each side of the 60 x 40 mm label: 200 + 5600 + 200 = 6000 across
  // and 200 + 3600 + 200 = 4000 down.
  LfxFont font;
  font.height = 300;
  font.face = u"Arial";
  LfxRecord text = LfxRecord::Make(lfx_code::kText)
                       .Box(200, 200, 5600, 3600)
                       .I32(36, -1)
                       .Font(font)
                       .DataSource(member)
                       .I32(kLineSpacingOffset, lineSpacing)
                       .U8(kShrinkOffset, shrink ? 1 : 0);
  // The format type byte and the second tail go together: both are set, or neither.
  if (formatRules.empty())
    text.Tails({"default"});
  else
    text.U8(kFormatTypeOffset, 1).Tails({"default", formatRules});
  return text;
}

LfxTemplate ZplLabel() {
  LfxTemplate t;
  t.Cell(6000, 4000).Language("ZPL");
  return t;
}

std::vector<uint8_t> TextLabel(const std::string& formatRules, int32_t lineSpacing = 0, bool shrink = false) {
  LfxTemplate t = ZplLabel();
  t.Add(TextElement("t", formatRules, lineSpacing, shrink));
  return t.Build();
}

}  // namespace

std::vector<uint8_t> ScriptedTextLabel(const std::string& script) { return TextLabel(FormatRules(script)); }

std::vector<HostileCase> HostileCases() {
  std::string emoji;
  // Each character takes four bytes in UTF-8, 1,000,000 bytes in all, and a pair of code units in
  // UTF-16.
  for (int i = 0; i < 250'000; ++i) emoji += "\xF0\x9F\x98\x80";
  // The first script uses a new key in each round, so no string replaces another: 250 times 4 MB
  // is about 1 GB. The joining script builds 64 * 65,536 bytes, 4 MB, in each round. The pattern
  // script looks for forty "a*" and then a "b" in forty letters a; as there is no "b", the matcher
  // goes back through the ways of sharing out the letters.
  return {
      {"script_stores_250x4MB",
       ScriptedTextLabel("function format(r) local s = string.rep('x', 4 << 20) "
                         "for i = 1, 250 do kest_data_set('k' .. i, s) end return 'stored' end"),
       RecordWith("v")},
      {"script_string_rep_loop",
       ScriptedTextLabel("function format(r) for i = 1, 1e9 do local s = string.rep('x', 3000000) end end"),
       RecordWith("v")},
      {"script_table_concat_loop",
       ScriptedTextLabel("function format(r) local t = {} for i = 1, 64 do t[i] = string.rep('y', 65536) end "
                         "for i = 1, 1e9 do local s = table.concat(t) end end"),
       RecordWith("v")},
      {"script_backtracking_pattern",
       ScriptedTextLabel("function format(r) return string.rep('a', 40):find(string.rep('a*', 40) .. 'b') end"),
       RecordWith("v")},
      {"script_time_add_far_years",
       ScriptedTextLabel("function format(r) return tostring(kest_time_add(1704844800, 8000, 'year')) end"),
       RecordWith("v")},
      {"text_10M_chars", TextLabel(""), RecordWith(std::string(10'000'000, 'x'))},
      {"text_250k_emoji", TextLabel(""), RecordWith(emoji)},
      {"formatted_text_10M_chars", TextLabel(FormatRules("")), RecordWith(std::string(10'000'000, 'x'))},
      {"spaced_lines_10M_chars", TextLabel("", 150), RecordWith(std::string(10'000'000, 'x'))},
      {"shrink_to_fit_10M_chars", TextLabel("", 0, true), RecordWith(std::string(10'000'000, 'x'))},
  };
}

std::vector<uint8_t> DataGridLabel() { return DataGridSheet(1, 1); }

std::vector<uint8_t> DataGridSheet(int columns, int labels) {
  LfxFont font;
  font.height = 200;
  LfxTemplate t;
  t.Cell(4000, 6000).Sheet(labels, 1).Language("ZPL");
  // Byte offsets in the grid's record, local because the line width lies elsewhere in a line's
  // record.
  constexpr int32_t kRowsFollowData = 24, kRowCount = 28, kLineWidth = 32;
  std::string list = "[";
  // Each column reads the same member, so more columns add cells without making the record larger.
  // The closing bracket is added where the list becomes a tail.
  for (int i = 0; i < columns; ++i)
    list += std::string(i ? "," : "") + R"({"Name":"Item","Value":"","DataSource":"name","Align":0,"Weight":1})";
  t.Add(LfxRecord::Make(lfx_code::kDataGrid)
            .Box(0, 0, 4000, 300)
            .I32(kRowsFollowData, 1)
            .I32(kRowCount, -1)
            .I32(kLineWidth, 20)
            .Font(font)
            .DataSource("rows")
            .Tails({list + "]"}));
  return t.Build();
}

std::vector<uint8_t> ManyScriptedTextsLabel(int count, const std::string& script) {
  LfxTemplate t = ZplLabel();
  // The rules are built once, but each element is given the full text, so the template grows with
  // count times the script's length.
  const std::string rules = FormatRules(script);
  for (int i = 0; i < count; ++i) t.Add(TextElement("t", rules));
  return t.Build();
}

std::vector<HostileCase> CallBudgetCases() {
  // Each script pads itself with a comment so that the template comes to about 1 MB.
  const std::string endless = "function format(r) while true do end end --" + std::string(400, '.');
  // 1,000 members of 16,000 characters make a record of 16 MB; each element takes one of them.
  std::string record = "{";
  for (int i = 0; i < kBudgetCaseMembers; ++i) {
    if (i > 0) record += ",";
    // The letter changes with the member number, so neighbouring texts differ: "t0" is made of a,
    // "t1" of b, and "t26" of a again.
    record += "\"t" + std::to_string(i) + "\":\"" + std::string(16'000, static_cast<char>('a' + i % 26)) + "\"";
  }
  record += "}";
  LfxTemplate texts = ZplLabel();
  LfxTemplate shrunk = ZplLabel();
  // With 2,000 elements and 1,000 members, each member is bound twice: elements 0 and 1000 both
  // take "t0". The two labels differ only in the shrink flag.
  for (int i = 0; i < kBudgetCaseElements; ++i) {
    texts.Add(TextElement("t" + std::to_string(i % kBudgetCaseMembers), ""));
    shrunk.Add(TextElement("t" + std::to_string(i % kBudgetCaseMembers), "", 0, true));
  }
  std::string rows = "{\"rows\":[";
  // Each row is 111 characters and a comma, so 100,000 rows come to about 11 MB.
  for (int i = 0; i < kBudgetCaseGridRows; ++i) rows += std::string(i ? "," : "") + "{\"name\":\"" + std::string(100, 'n') + "\"}";
  rows += "]}";
  // The order matters: a braced list is evaluated from left to right, so the second case copies
  // record before the last one moves it away. Moving it earlier would leave the other case without
  // its text.
  return {
      {"scripts_2000_endless", ManyScriptedTextsLabel(kBudgetCaseElements, endless), RecordWith("v")},
      {"texts_2000x16K_chars", texts.Build(), record},
      {"data_grid_100k_rows", DataGridLabel(), std::move(rows)},
      {"shrunk_texts_2000x16K_chars", shrunk.Build(), std::move(record)},
  };
}

namespace {

// The dash field is at byte 32 in a line but at byte 36 in a rectangle.
constexpr int32_t kLineEnd = 12, kLineWidth = 24, kLineDash = 32, kRectangleDash = 36;

// A dashed line of 0.2 mm from (x1, y1) to (x2, y2): a graphic in every language.
LfxRecord DashedLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  return LfxRecord::Make(lfx_code::kLine)
      .I32(4, x1)
      .I32(8, y1)
      .I32(kLineEnd, x2)
      .I32(kLineEnd + 4, y2)
      .I32(kLineWidth, 20)
      .I32(kLineDash, 1);
}

// The ZPL label with its first element a text bound to "t".
LfxTemplate KeptTextLabel() {
  LfxTemplate t = ZplLabel();
  t.Add(TextElement("t", ""));
  return t;
}

// A blank picture compresses to a small file, while its size once decoded grows with side * side:
// 5,500 x 5,500 is 30.25 million pixels, about 3.8 MB at one bit each and 121 MB at four bytes
// each.
std::string OneBitPng(int side) {
  gfx::Bitmap picture(side, side, gfx::PixelFormat::Mono1);
  picture.Fill(gfx::kOpaqueWhite);
  std::string png;
  gfx::EncodeImage(picture, "image/png", png);
  return png;
}

}  // namespace

std::vector<HostileCase> MemoryCases() {
  const std::string kept = RecordWith("kept");
  std::vector<HostileCase> cases;

  LfxTemplate wide = KeptTextLabel();
  // 1,966,080 hundredths of a millimetre is about 19.7 m, and the box below, at 160 m, is wider
  // still.
  wide.Margins(0, 0, 1'966'080, 0);
  wide.Add(LfxRecord::Make(lfx_code::kRectangle).Box(500, 500, 16'000'000, 3000).I32(20, 20).I32(32, -1).I32(
      kRectangleDash, 1));
  cases.push_back({"wide_margin_dashed_box", wide.Build(), kept});

  LfxTemplate tall = KeptTextLabel();
  // 100,000 labels of 40 mm make a sheet of 4 km, so the 700 m line ends within it.
  tall.Sheet(100'000, 1);
  tall.Add(DashedLine(1000, 500, 1000, 70'000'000));
  cases.push_back({"long_sheet_dashed_line", tall.Build(), kept});

  LfxTemplate lengthless = KeptTextLabel();
  // Replaces the cell size set by ZplLabel with one of height 0, which gives no length to cut the
  // line at.
  lengthless.Cell(6000, 0);
  lengthless.Add(DashedLine(1000, 500, 1000, 70'000'000));
  cases.push_back({"lengthless_label_dashed_line", lengthless.Build(), kept});

  // The opening has 20 characters, each ",0" adds two, and the loop stops at 16,777,214; the
  // closing "]}" then makes exactly 16 MiB. That is about 8.4 million array elements from two
  // bytes of text each.
  std::string zeros = "{\"t\":\"kept\",\"pad\":[0";
  while (zeros.size() < (16u << 20) - 3) zeros += ",0";
  zeros += "]}";
  cases.push_back({"record_16MB_of_zeros", TextLabel(""), std::move(zeros)});

  LfxTemplate relisted = ZplLabel();  // the text listed is the one bound to "t"
  LfxFont font;
  font.height = 300;
  // One Add and 1,999 further listings make 2,000. The 100,000 characters are stored once, but
  // copying them for each listing would take 200 MB.
  relisted.ListAgain(relisted.Add(LfxRecord::Make(lfx_code::kText)
                                      .Box(200, 200, 5600, 3600)
                                      .Font(font)
                                      .DataSource("t")
                                      .Tails({std::string(100'000, 'd')})),
                     1999);
  cases.push_back({"index_lists_one_text_2000_times", relisted.Build(), kept});

  // Put together by hand because RecordWith would double the backslash and turn each escape into
  // six visible characters.
  std::string invisible = "{\"t\":\"";
  for (int i = 0; i < 16'000; ++i) invisible += "\\u0000";
  cases.push_back({"spaced_text_of_16000_invisible_characters", TextLabel("", 150), invisible + "kept\"}"});

  // The record is an array with one object for each label; 400 rows in 50 columns are 20,000 cells
  // a label, 400,000 over the sheet.
  std::string labels = "[";
  for (int label = 0; label < 20; ++label) {
    labels += label ? ",{\"rows\":[" : "{\"rows\":[";
    for (int row = 0; row < 400; ++row) labels += row ? ",{\"name\":\"x\"}" : "{\"name\":\"x\"}";
    labels += "]}";
  }
  cases.push_back({"grids_of_20000_cells_on_20_labels", DataGridSheet(50, 20), labels + "]"});

  LfxTemplate lines = KeptTextLabel();
  // The added line counts as the first, hence one listing fewer.
  lines.ListAgain(lines.Add(DashedLine(100, 100, 5000, 3000)), kMemoryCaseLines - 1);
  cases.push_back({"dashed_lines_20000", lines.Build(), kept});

  LfxTemplate picture = KeptTextLabel();
  picture.Add(LfxRecord::Make(lfx_code::kImage).Box(500, 500, 2000, 2000).ImageBytes(OneBitPng(5500)));
  cases.push_back({"picture_5500x5500", picture.Build(), kept});
  return cases;
}

}  // namespace kest::test
