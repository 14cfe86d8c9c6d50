/*
 * Checks the data side of the print control without laying out or painting it: what a load learns
 * from a template's elements, how table records are split into pages, and how form values and
 * print states reach the pages. Each test builds its own control, so no state passes between them.
 * Templates go through the record builder and LoadLabel, except where the paged table is set by
 * hand to test splitting alone. Form tests follow the order load, add pages, rebuild the rows,
 * fill the maps, store the edits, because the initial values come from the rows as they were at
 * the rebuild.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/text/text_convert.h"
#include "designview/print_control/ui_base_print.h"
#include "tests/designview/print_control_fixture.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using orvane::FormInputMap;
using orvane::FormInputMapArray;
using kest::test::ParseJson;
using orvane::UIBasePrint;
namespace code = kest::test::lfx_code;

// Text record fields of binding.
constexpr size_t kSingleLine = 3, kFlowFlag = 5, kFormInput = 6, kKeyword = 8, kFormatType = 9, kInputKind = 10;

// Describes one text element for Text(). Each setter returns the object itself, so that a whole
// element fits in one expression; what is not set stays a plain single-line text that is no input
// and no keyword.
struct TextFields {
  explicit TextFields(std::string n) : name(std::move(n)) {}
  TextFields& MultiLine() { singleLine = false; return *this; }
  // Turns the form input on together with its kind and options. Kind 0 is also the default, so
  // only formInput tells an input of kind 0 from no input.
  TextFields& Input(uint8_t kind, std::string o) { formInput = true; inputKind = kind; options = std::move(o); return *this; }
  TextFields& Keyword() { keyword = true; return *this; }
  TextFields& Flow(std::string id) { flow = std::move(id); return *this; }
  TextFields& Format(std::string f) { format = std::move(f); return *this; }

  std::string name;
  bool singleLine = true;
  bool formInput = false;
  uint8_t inputKind = 0;
  std::string options;
  bool keyword = false;
  std::string flow;
  std::string format;
};

// Turns the description into a record. The tails are positional: default text, format, options, so
// an empty one is still written to keep the later ones in place.
LfxRecord Text(const TextFields& s) {
  LfxRecord r = LfxRecord::Make(code::kText).Box(100, 100, 3000, 500).DataSource(s.name);
  r.U8(kSingleLine, s.singleLine).U8(kFormInput, s.formInput).U8(kInputKind, s.inputKind).U8(kKeyword, s.keyword);
  if (!s.flow.empty()) r.Flow(s.flow);
  // Any format text sets the type to 1, even the empty list "[]" of the second "a" in BoundLabel.
  if (!s.format.empty()) r.U8(kFormatType, 1);
  r.Tails({"default " + s.name, s.format, s.options});
  return r;
}

using Control = kest::test::PrintControl;

const std::string kFormat = R"([{"datasource":"a","value":"","valueExt":false,"formatType":0,"format":""}])";

// Two form inputs named "a" (a choice list, then a multi-line text), keywords, flows and formats.
LfxTemplate BoundLabel() {
  LfxTemplate t;
  // The two elements named "a" disagree in kind, options, flow and format, so the tests can tell
  // which of them was taken.
  t.Add(Text(TextFields("a").Input(1, R"({"items":[]})").Keyword().Flow("F1").Format(kFormat)));
  t.Add(Text(TextFields("a").MultiLine().Input(0, "{}").Flow("F9").Format("[]")));
  t.Add(Text(TextFields("b").Input(2, R"({"format":"yyyy"})").Keyword().Flow("F1")));
  t.Add(Text(TextFields("c").Keyword().Flow("F2")));
  // Without a data source this element must leave no trace, whatever else it sets: "F3" occurs in
  // none of the expected results.
  t.Add(Text(TextFields("").Input(1, "{}").Keyword().Flow("F3").Format(kFormat)));
  t.Add(LfxRecord::Make(code::kImage).Box(0, 0, 100, 100).DataSource("pic"));
  t.Add(LfxRecord::Make(code::kLine));
  return t;
}

// A refused load does not fall back to the label loaded before: title, elements, pages and all
// that was learned are gone.
TEST(PrintControl, LoadKeepsTheTemplateAndARefusalLeavesTheControlEmpty) {
  Control c;
  ASSERT_EQ(c.Load(BoundLabel()), 0);
  EXPECT_TRUE(c.print.loaded);
  EXPECT_EQ(c.print.title, u"L-1");
  EXPECT_EQ(c.print.templateBytes, BoundLabel().Build());
  EXPECT_EQ(c.print.elements.size(), 7u);
  // Gives the refused load below a page to clear; otherwise the check on the pages would hold from
  // the start.
  c.AddPage("{}");

  EXPECT_EQ(c.Load(LfxTemplate().Version(8)), -1);
  EXPECT_EQ(c.boxes.notices.size(), 1u);
  EXPECT_FALSE(c.print.loaded);
  EXPECT_TRUE(c.print.title.empty());
  EXPECT_TRUE(c.print.elements.empty());
  EXPECT_TRUE(c.print.pages.empty());
  EXPECT_TRUE(c.print.variables.empty());
  EXPECT_TRUE(c.print.flowIds.empty());

  // A newer template asks on every load.
  c.boxes.answer = false;
  // Answering no refuses the load with -1 and answering yes accepts the same version. Both loads
  // count as questions, hence 2.
  EXPECT_EQ(c.Load(LfxTemplate().Version(10)), -1);
  c.boxes.answer = true;
  EXPECT_EQ(c.Load(LfxTemplate().Version(10)), 0);
  EXPECT_EQ(c.boxes.questions.size(), 2u);
}

TEST(PrintControl, LearnsWhatTheElementsBind) {
  Control c;
  ASSERT_EQ(c.Load(BoundLabel()), 0);
  const auto& p = c.print;
  EXPECT_EQ(p.keywordNames, (std::vector<std::u16string>{u"a", u"b", u"c"}));
  ASSERT_EQ(p.variables.size(), 3u);
  EXPECT_EQ(p.variables[0].inputKind, 1);
  EXPECT_EQ(p.variables[0].inputOptions, u"{\"items\":[]}");
  EXPECT_EQ(p.variables[1].name, u"a");
  EXPECT_EQ(p.variables[1].inputKind, -1);  // multi-line, without options
  EXPECT_EQ(p.variables[1].inputOptions, u"");
  EXPECT_EQ(p.variables[2].inputKind, 2);
  // flowIds collects the flows of all named elements, while flowMap keeps one flow a name, the
  // first. So F9 is in the set but not in the map.
  EXPECT_EQ(p.flowIds, (std::set<std::u16string>{u"F1", u"F2", u"F9"}));
  EXPECT_EQ(p.flowMap, (std::map<std::u16string, std::u16string>{{u"a", u"F1"}, {u"b", u"F1"}, {u"c", u"F2"}}));

  orvane::VariableFormat format;
  ASSERT_TRUE(p.GetVariable(u"a", format));
  EXPECT_EQ(format.formatType, 1);
  EXPECT_EQ(format.format, Utf8ToWide(kFormat));
  // A marker that shows a failed lookup leaves the caller's format as it was: "b" has no format.
  format.format = u"kept";
  EXPECT_FALSE(p.GetVariable(u"b", format));
  EXPECT_EQ(format.format, u"kept");

  // Names are appended to what the list holds, in element order and with duplicates. The picture
  // counts here though it is no form input; the line and the unnamed text add nothing.
  std::vector<std::u16string> names{u"before"};
  p.GetVariableNames(names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"before", u"a", u"a", u"b", u"c", u"pic"}));

  // Flow F9 has no data source of its own: the first element of "a" took F1.
  std::string flows;
  ASSERT_TRUE(p.GetFlowDataSources(flows));
  EXPECT_EQ(ParseJson(flows), ParseJson(R"([{"FFlowID": "F1", "FDataSource": ["a", "b"]},
                                    {"FFlowID": "F2", "FDataSource": ["c"]}])"));
  // The first run of three spaces must start right after the first line break. Text without either
  // fails too, since npos + 1 wraps to 0 and differs from npos.
  EXPECT_EQ(flows.find("   "), flows.find("\n") + 1);  // the styled writer's indentation
}

TEST(PrintControl, SymbolsAndThePagedTableBindToo) {
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kBarcode).Symbology("Code 128").I32(28, 2).I32(32, 800).DataSource("s1").U8(5, 1)
            .KeyField(true).Flow("F1").U8(10, 1).Tails({"123", kFormat}));
  t.Add(LfxRecord::Make(code::kBarcode2D).Symbology("QR Code").I32(32, 4).I32(36, 4).I32(68, -1).DataSource("s2")
            .U8(4, 1).Flow("F2").Tails({"QR"}));
  // Byte 1 turns paging on and the integer at 28 is the number of rows a page.
  const auto table = [](const std::string& name, uint8_t paging, int32_t rows) {
    return LfxRecord::Make(code::kDataGrid).Box(0, 0, 4000, 400).U8(1, paging).I32(28, rows).DataSource(name)
        .Tails({"[]"});
  };
  // Two tables qualify and the later one wins, with 4 rows. The two after it must not replace it:
  // one has paging off, the other has 0 rows a page. None of the four appears among the variable
  // names.
  t.Add(table("rows", 1, 10));
  t.Add(table("later", 1, 4));
  t.Add(table("unpaged", 0, 3));
  t.Add(table("no rows", 1, 0));
  Control c;
  ASSERT_EQ(c.Load(t), 0);
  const auto& p = c.print;
  ASSERT_EQ(p.variables.size(), 2u);
  EXPECT_EQ(p.variables[0].name, u"s1");
  EXPECT_EQ(p.variables[0].inputKind, 0);
  EXPECT_EQ(p.variables[1].inputKind, -1);
  EXPECT_EQ(p.variables[1].inputOptions, u"");
  EXPECT_EQ(p.keywordNames, std::vector<std::u16string>{u"s1"});
  EXPECT_EQ(p.flowMap, (std::map<std::u16string, std::u16string>{{u"s1", u"F1"}, {u"s2", u"F2"}}));
  EXPECT_EQ(p.formats.count(u"s1"), 1u);
  std::vector<std::u16string> names;
  p.GetVariableNames(names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"s1", u"s2"}));
  EXPECT_EQ(p.tableRowsPerPage, 4);
  EXPECT_EQ(p.tableDataSource, "later");

  // Loading a label without a table must reset what the last one set, or its records would still
  // be split by "later".
  ASSERT_EQ(c.Load(LfxTemplate()), 0);
  EXPECT_EQ(c.print.tableRowsPerPage, 0);
  EXPECT_EQ(c.print.tableDataSource, "");
}

TEST(PrintControl, ALabelWithoutBoundElementsLearnsNothing) {
  Control c;
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kLine));
  t.Add(Text(TextFields("").Input(0, "{}").Keyword().Flow("F")));
  ASSERT_EQ(c.Load(t), 0);
  EXPECT_TRUE(c.print.variables.empty());
  EXPECT_TRUE(c.print.keywordNames.empty());
  EXPECT_TRUE(c.print.flowIds.empty());
  EXPECT_TRUE(c.print.formats.empty());
  // Starts with old text to show that the call empties its output even when it returns false.
  std::string flows = "old";
  EXPECT_FALSE(c.print.GetFlowDataSources(flows));
  EXPECT_EQ(flows, "");

  // Without form inputs no snapshots are kept.
  c.AddPage(R"({"x": 1})");
  c.print.RebuildRows();
  EXPECT_TRUE(c.print.rowSnapshots.empty());
  EXPECT_TRUE(c.print.snapshotIndex.empty());
}

TEST(PrintControl, TablePagesSplitAPagedTableMember) {
  Control c;
  c.print.tableDataSource = "rows";
  c.print.tableRowsPerPage = 10;
  // Rows hold their own index, so the first value of a part tells where it was cut: 25 rows by 10
  // give 0 to 9, 10 to 19 and 20 to 24.
  const auto rows = [](int n) {
    Json::Value a(Json::arrayValue);
    for (int i = 0; i < n; ++i) a.append(i);
    return a;
  };
  Json::Value record(Json::objectValue);
  record["rows"] = rows(25);
  record["name"] = "n";
  Json::Value out;
  // Each part is a copy of the record with its share of the rows; other members such as "name" are
  // repeated, and the page number and total are added as text, not as numbers.
  ASSERT_TRUE(c.print.SplitTablePages(record, out));
  ASSERT_EQ(out.size(), 3u);
  const int sizes[] = {10, 10, 5};
  for (Json::ArrayIndex i = 0; i < 3; ++i) {
    EXPECT_EQ(out[i]["rows"].size(), Json::ArrayIndex(sizes[i]));
    EXPECT_EQ(out[i]["rows"][0].asInt(), int(i) * 10);
    EXPECT_EQ(out[i]["$表格页码$"], Json::Value(std::to_string(i + 1)));
    EXPECT_EQ(out[i]["$表格总页数$"], Json::Value("3"));
    EXPECT_EQ(out[i]["name"], Json::Value("n"));
  }
  EXPECT_EQ(record["rows"].size(), 25u);  // the input stays as it was

  // Ten rows stay one record, numbered 1 of 1 unless it says otherwise.
  record["rows"] = rows(10);
  record["$表格总页数$"] = "9";
  out = Json::Value();
  // The result says whether a record was split, not whether there is output: 10 rows at a limit of
  // 10 return false and still give one record. A total already in the record is kept.
  EXPECT_FALSE(c.print.SplitTablePages(record, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]["$表格页码$"], Json::Value("1"));
  EXPECT_EQ(out[0]["$表格总页数$"], Json::Value("9"));

  // An array: records split in turn, other elements dropped.
  Json::Value many = ParseJson(R"([{"rows": [1,2,3,4,5,6,7,8,9,10,11]}, 5, null, "x", {"rows": []}])");
  // 11 rows give two records, null gives one holding only the page numbers, and the empty table
  // gives one: 2 + 1 + 1 = 4. The 5 and the "x" are dropped.
  out = Json::Value();
  EXPECT_TRUE(c.print.SplitTablePages(many, out));
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[1]["$表格总页数$"], Json::Value("2"));
  EXPECT_EQ(out[2], ParseJson(R"({"$表格页码$": "1", "$表格总页数$": "1"})"));
  EXPECT_EQ(out[3]["rows"], Json::Value(Json::arrayValue));

  // Nothing without a paged table, for other inputs, and into an output that is no array.
  Json::Value untouched = ParseJson("[7]");
  EXPECT_FALSE(c.print.SplitTablePages(Json::Value(5), untouched));
  c.print.tableRowsPerPage = 0;
  EXPECT_FALSE(c.print.SplitTablePages(record, untouched));
  EXPECT_EQ(untouched, ParseJson("[7]"));
  c.print.tableRowsPerPage = 10;
  Json::Value object = ParseJson("{}");
  EXPECT_FALSE(c.print.SplitTablePages(record, object));
}

TEST(PrintControl, FormInputsOfAPageWithTheirInitialValues) {
  Control c;
  ASSERT_EQ(c.Load(BoundLabel()), 0);
  c.AddPage(R"({"a": "given", "b": 20240101})");
  c.AddPage(R"([{"a": "first"}, {"b": "second"}, 3])");
  // Takes one snapshot a page. It has to run after the pages are added and before edits are
  // stored, because the initial values are read from it.
  c.print.RebuildRows();
  ASSERT_EQ(c.print.rowSnapshots.size(), 2u);

  // The first variable of a name decides the input.
  FormInputMap map(7, 3);
  c.print.FillInputMap(0, map);
  EXPECT_EQ(map.pageIndex, 7);
  EXPECT_EQ(map.recordIndex, 3);
  ASSERT_EQ(map.inputs.size(), 2u);
  EXPECT_EQ(map.inputs.at(u"a")->inputKind, 1);
  EXPECT_EQ(map.inputs.at(u"a")->inputOptions, u"{\"items\":[]}");
  EXPECT_EQ(map.inputs.at(u"a")->value, u"given");
  EXPECT_EQ(map.inputs.at(u"b")->value, u"20240101");
  EXPECT_EQ(map.inputs.at(u"b")->initialValue, u"20240101");

  // Edits written back change the page, not the initial values.
  FormInputMapArray edits;
  // Makes a map for each element of the page's array, the number 3 included, so three maps for
  // three elements.
  c.print.FillRowInputs(1, edits);
  ASSERT_EQ(edits.maps.size(), 3u);
  EXPECT_EQ(edits.maps[0]->inputs.at(u"a")->value, u"first");
  EXPECT_EQ(edits.maps[1]->inputs.at(u"b")->value, u"second");
  EXPECT_EQ(edits.maps[1]->recordIndex, 1);
  edits.maps[1]->inputs.at(u"a")->value = u"typed";
  EXPECT_TRUE(c.print.StoreInputValues(edits));
  // Storing writes every input of a map, so members the records lacked appear as "" where nothing
  // was typed. The number is no record and stays 3 although it has a map.
  EXPECT_EQ(c.print.pages[1]->data, ParseJson(R"([{"a": "first", "b": ""}, {"a": "typed", "b": "second"}, 3])"));
  FormInputMap after;
  FormInputMapArray again;
  c.print.FillRowInputs(1, again);
  EXPECT_EQ(again.maps[1]->inputs.at(u"a")->value, u"typed");
  EXPECT_EQ(again.maps[1]->inputs.at(u"a")->initialValue, u"");

  // A page that does not exist gives empty inputs; a map of such a page writes nothing.
  c.print.FillInputMap(5, after);
  ASSERT_EQ(after.inputs.size(), 2u);
  EXPECT_EQ(after.inputs.at(u"a")->value, u"");
  FormInputMapArray missing;
  // Filled from page 0, so the map does hold inputs and only its page index 5 keeps it from being
  // stored.
  missing.maps.push_back(std::make_unique<FormInputMap>(5, 0));
  c.print.FillInputMap(0, *missing.maps[0]);
  EXPECT_FALSE(c.print.StoreInputValues(missing));
  EXPECT_FALSE(c.print.StoreInputValues(FormInputMapArray()));

  FormInputMapArray all;
  c.print.FillAllInputMaps(all);
  // One map for the object of page 0 and three for the array of page 1.
  EXPECT_EQ(all.maps.size(), 4u);
}

TEST(PrintControl, PrintStatesOfPages) {
  Control c;
  c.AddPage("{}");
  c.AddPage("{}");
  c.print.SetRowState(0, orvane::row_state::kFailed);
  // The message is set first so that the next call can show that a state given without one clears
  // it.
  c.print.SetRowState(1, orvane::row_state::kFailed, u"纸张用完");
  c.print.SetRowState(1, orvane::row_state::kPrinted);
  // With two pages, 2 is just past the end and -1 just before the start; both calls must be
  // ignored without touching a page.
  c.print.SetRowState(2, orvane::row_state::kPrinting, u"ignored");
  c.print.SetRowState(-1, orvane::row_state::kPrinting, u"ignored");
  EXPECT_EQ(c.print.pages[0]->state, -1);
  EXPECT_EQ(c.print.pages[0]->message, u"");
  EXPECT_EQ(c.print.pages[1]->state, 2);
  EXPECT_EQ(c.print.pages[1]->message, u"");

  c.print.ClearPrintData();
  EXPECT_TRUE(c.print.pages.empty());
}

}  // namespace
