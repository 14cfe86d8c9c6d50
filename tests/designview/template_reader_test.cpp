/*
 * Feeds label templates, built byte by byte with LfxTemplate and LfxRecord, to ReadLfxLabel and
 * checks what reaches the paper, the element map, the bitmap store and the message boxes. One half
 * concerns refusal: damaged, cut, too old or declined files must leave the paper's marks in place
 * and add no elements, and for damaged records the print engine's loader has to agree. The other
 * half concerns content: page fields, order and ids of elements, and texts and symbols whose
 * formats are evaluated from the defaults of other records.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "designview/element/d_element.h"
#include "designview/element/d_kinds.h"
#include "designview/element/d_paper.h"
#include "designview/reader/drawing_template_reader.h"
#include "designview/symbol/d_symbol_element.h"
#include "designview/text/d_label.h"
#include "engine/context/lfx_context.h"
#include "label/call/print_call.h"
#include "tests/designview/every_kind_label.h"
#include "tests/support/hostile_labels.h"
#include "tests/support/lfx_builder.h"
#include "tests/support/scripted_message_boxes.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
using kest::test::ScriptedMessageBoxes;
using orvane::DLabel;
namespace code = kest::test::lfx_code;

// A paper whose every field the reader writes holds a mark, to see that a refusal touches nothing.
void MarkPaper(orvane::DPaper& paper) {
  // Set the marks directly before a read, and pair them with ExpectMarked after it; a successful
  // read overwrites them.
  paper.leftMargin = paper.cellWidth = paper.rows = paper.dpi = paper.rotation = paper.kept168 = -77;
  paper.pageText = u"mark";
  paper.rfidBlock = "mark";
}

void ExpectMarked(const orvane::DPaper& paper) {
  EXPECT_EQ(paper.leftMargin, -77);
  EXPECT_EQ(paper.cellWidth, -77);
  EXPECT_EQ(paper.rows, -77);
  EXPECT_EQ(paper.dpi, -77);
  EXPECT_EQ(paper.kept168, -77);
  EXPECT_EQ(paper.pageText, u"mark");
  EXPECT_EQ(paper.rfidBlock, "mark");
}

// Bundles what ReadLfxLabel writes to with the scripted message boxes that answer its questions.
// Nothing is cleared between reads, so a second Read on the same object adds its elements to those
// already there; tests that need a clean start create a new one.
struct Reading {
  orvane::DPaper paper;
  orvane::DElementMap elements;
  orvane::DrawingStore store;
  ScriptedMessageBoxes boxes;

  // Reads an exactly sized heap copy, so that any read past the end is caught by the sanitizer.
  bool Read(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> copy(bytes);
    // data() of an empty vector may or may not be null, so null is passed explicitly: the reader
    // has to refuse by size before it looks at a byte.
    return orvane::ReadLfxLabel(copy.empty() ? nullptr : copy.data(), copy.size(), paper, elements, store, boxes);
  }

  // The read was refused with the damaged-file notice and left everything as it was.
  void ExpectDamaged(const std::vector<uint8_t>& bytes) {
    MarkPaper(paper);
    // Notices are counted relative to earlier ones, but elements and bitmaps must be empty at the
    // end, so this needs a Reading that has not loaded anything yet.
    const size_t before = boxes.notices.size();
    EXPECT_FALSE(Read(bytes));
    // ASSERT leaves this function when no notice was added, so the text below is compared only
    // with a notice of this read.
    ASSERT_EQ(boxes.notices.size(), before + 1);
    EXPECT_EQ(boxes.notices.back(), orvane::kLabelDamagedText);
    EXPECT_TRUE(boxes.questions.empty());
    ExpectMarked(paper);
    EXPECT_TRUE(elements.empty());
    EXPECT_TRUE(store.bitmaps.empty());
  }

  // Counts positions in the map over elements of all classes, not over records: a record the
  // reader passed over has no position. The index must be below the number of elements, and a
  // position that holds no text makes the reference cast throw std::bad_cast.
  const DLabel& TextAt(size_t i) const {
    auto it = elements.begin();
    std::advance(it, i);
    return dynamic_cast<const DLabel&>(*it->second);
  }
};

// Gives the same bytes to the loader of the print engine, which has to refuse them too by
// returning -1, so that the two readers agree on what is damaged.
void ExpectLoaderRefuses(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> copy(bytes);
  orvane::LFXContext context;
  EXPECT_EQ(context.LoadTemplate(copy.data(), int32_t(copy.size()), 0, 1), -1);
}

// A format of kind 1: a constant prefix, then a member.
std::string MemberFormat(const std::string& member, const std::string& prefix = "") {
  // MemberFormat("a", "No. ") gives a list of two parts, the constant "No. " and the value of a,
  // which evaluate to "No. second" when a is "second". Both arguments go into the JSON unescaped,
  // so they must not contain quotes or backslashes.
  return R"([{"datasource":"","value":")" + prefix + R"(","valueExt":false,"formatType":0,"format":""},)"
         R"({"datasource":")" + member + R"(","value":"","valueExt":false,"formatType":0,"format":""}])";
}

// The tails go in a fixed order, default text first and then the format. With an empty format the
// text shows its own default.
LfxRecord BoundText(const std::string& name, const std::string& defaultText, const std::string& format = "") {
  return LfxRecord::Make(code::kText).Box(100, 100, 3000, 500).U8(3, 1).DataSource(name).U8(9, 1)
      .Tails({defaultText, format});
}

TEST(DrawingTemplateReader, RefusesDamagedAndOldFilesWithTheirNotice) {
  const std::vector<uint8_t> good = LfxTemplate().Build();
  const int32_t size = int32_t(good.size());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    std::u16string notice;
  };
  // The length stored in the file must equal the buffer size exactly: one more and one less are
  // both damaged. A version below 9 in an otherwise whole file gets a notice of its own, and a
  // negative version counts as old, not as damaged.
  const Case cases[] = {
      {"empty", {}, orvane::kLabelDamagedText},
      {"two bytes", {'L', 'F'}, orvane::kLabelDamagedText},
      {"magic", LfxTemplate().Magic("LFY").Build(), orvane::kLabelDamagedText},
      {"length one more", LfxTemplate().TotalLength(size + 1).Build(), orvane::kLabelDamagedText},
      {"length one less", LfxTemplate().TotalLength(size - 1).Build(), orvane::kLabelDamagedText},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), orvane::kLabelDamagedText},
      {"version 8", LfxTemplate().Version(8).Build(), orvane::kLabelVersionTooOldText},
      {"version -1", LfxTemplate().Version(-1).Build(), orvane::kLabelVersionTooOldText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reading r;
    MarkPaper(r.paper);
    EXPECT_FALSE(r.Read(c.bytes));
    EXPECT_EQ(r.boxes.notices, std::vector<std::u16string>{c.notice});
    EXPECT_TRUE(r.boxes.questions.empty());
    ExpectMarked(r.paper);
  }
}

TEST(DrawingTemplateReader, NewerVersionsAskEveryTimeAndNoLeavesThePaperUntouched) {
  LfxTemplate t;
  t.Add(BoundText("a", "x"));
  // Version 9 loads without a question; from 10 upwards the user is asked, however large the
  // number.
  for (int32_t version : {9, 10, 11, 1000}) {
    SCOPED_TRACE(version);
    const std::vector<uint8_t> bytes = t.Version(version).Build();
    for (bool yes : {false, true}) {
      Reading r;
      r.boxes.answer = yes;
      MarkPaper(r.paper);
      const bool newer = version >= 10;
      EXPECT_EQ(r.Read(bytes), !newer || yes);
      // The answer is not remembered: the second read of the same bytes asks again, which gives
      // two questions in all.
      EXPECT_EQ(r.Read(bytes), !newer || yes);
      EXPECT_TRUE(r.boxes.notices.empty());
      EXPECT_EQ(r.boxes.questions.size(), newer ? 2u : 0u);
      if (newer) {
        EXPECT_EQ(r.boxes.questions[0], orvane::kLabelVersionTooNewQuestion);
      }
      if (newer && !yes) {
        ExpectMarked(r.paper);
        EXPECT_TRUE(r.elements.empty());
      } else {
        // The cell width of the template has replaced the mark -77.
        EXPECT_EQ(r.paper.cellWidth, 5000);
        EXPECT_EQ(r.elements.size(), 2u);  // read twice
      }
    }
  }
}

TEST(DrawingTemplateReader, PageAndBlocksWithoutElements) {
  LfxTemplate t;
  // The block is 15 bytes long: 10 of JSON, a zero byte and "tail". The explicit length keeps the
  // zero byte in the string, and the reader is expected to stop there.
  t.Cell(6000, 4000).Sheet(2, 3).PrintOffset(11, 22).Reserved("skipped").Rfid(std::string("{\"rfid\":1}\0tail", 15));
  Reading r;
  r.elements.emplace(99, nullptr);  // the reader never removes
  ASSERT_TRUE(r.Read(t.Build()));
  EXPECT_EQ(r.paper.cellWidth, 6000);
  EXPECT_EQ(r.paper.columns, 3);
  EXPECT_EQ(r.paper.kept168, 11);
  EXPECT_EQ(r.paper.kept172, 22);
  EXPECT_EQ(r.paper.rfidBlock, "{\"rfid\":1}");
  EXPECT_EQ(r.elements.size(), 1u);
  EXPECT_TRUE(r.boxes.notices.empty());

  // A template without an RFID block empties the paper's; a negative count reads no index.
  Reading again;
  again.paper.rfidBlock = "old";
  ASSERT_TRUE(again.Read(LfxTemplate().ElementCount(-3).Build()));
  EXPECT_EQ(again.paper.rfidBlock, "");
  EXPECT_TRUE(again.elements.empty());
}

TEST(DrawingTemplateReader, RecordsOutsideTheBufferRefuseTheTemplateAsTheLoaderDoes) {
  std::vector<LfxRecord> records = kest::test::EveryKind(0);
  records.push_back(LfxRecord::Make(code::kText).DataSource("a").U8(6, 1).Tails({"default", MemberFormat("a"), "{}"}));
  const LfxTemplate t = kest::test::LabelOf(records);
  const std::vector<uint8_t> whole = t.Build();
  {
    // The whole template has to load first; otherwise the refusals below would say nothing about
    // the cuts.
    Reading r;
    ASSERT_TRUE(r.Read(whole));
    EXPECT_EQ(r.elements.size(), records.size());
  }
  // Cut at every record boundary and inside every record, with the length field telling the truth.
  std::vector<size_t> cuts = {size_t(t.IndexOffset()), size_t(t.IndexOffset()) + 4};
  for (size_t i = 0; i < records.size(); ++i) {
    cuts.push_back(size_t(t.RecordOffset(int(i))));
    // 40 bytes into a record its start is still in the buffer but the rest is not, so checking the
    // start offset alone would not be enough.
    cuts.push_back(size_t(t.RecordOffset(int(i))) + 40);
  }
  cuts.push_back(whole.size() - 1);
  for (size_t cut : cuts) {
    SCOPED_TRACE(cut);
    std::vector<uint8_t> bytes(whole.begin(), whole.begin() + long(cut));
    kest::test::LfxBytesWriter patch;
    patch.bytes() = bytes;
    // Offset 4 holds the total length. Without this patch each cut would already fail the
    // comparison of lengths, and the checks on index, records and tails would not be reached.
    patch.I32(4, int32_t(cut));
    Reading r;
    r.ExpectDamaged(patch.bytes());
    ExpectLoaderRefuses(patch.bytes());
  }
}

TEST(DrawingTemplateReader, OffsetsCountsAndLengthsPastTheEndAreDamaged) {
  const auto text = [] { return BoundText("a", "x"); };
  std::vector<std::pair<const char*, std::vector<uint8_t>>> cases;
  cases.emplace_back("entry past the end", LfxTemplate().AddRawEntry(code::kText, 1 << 20).Build());
  cases.emplace_back("negative entry offset", LfxTemplate().AddRawEntry(code::kLine, -8).Build());
  // One entry is present but a million are announced, so the index itself would run past the end.
  cases.emplace_back("count past the index", [&] {
    LfxTemplate t;
    t.Add(text());
    return t.ElementCount(1000000).Build();
  }());
  cases.emplace_back("RFID past the end", LfxTemplate().Rfid("{}").RfidLength(1 << 30).Build());
  // The length is 15 short of the largest int32_t, so adding a position to it in 32 bits would
  // overflow and could seem to lie inside the buffer.
  cases.emplace_back("reserved block over the index", [&] {
    LfxTemplate t;
    t.Add(text());
    return t.ReservedLength(0x7FFFFFF0).Build();
  }());
  for (int tail = 0; tail < 3; ++tail) {
    // The first length overflows when added to a positive 32-bit position. The second, 65536, does
    // not, but still lies past the end of this small file.
    for (int32_t length : {0x7FFFFFFF, 1 << 16}) {
      LfxTemplate t;
      t.Add(text().TailLength(tail, length));
      cases.emplace_back("tail length", t.Build());
    }
  }
  cases.emplace_back("table counts", [] {
    LfxTemplate t;
    // 0x10000 x 0x10000 is 2³², which is 0 in 32 bits: a cell count multiplied in 32 bits would
    // look like an empty table.
    t.Add(kest::test::TableRecord(0, 0, {100}, {100}).TableCounts(0x10000, 0x10000));
    return t.Build();
  }());
  cases.emplace_back("picture length", [] {
    LfxTemplate t;
    // Three picture bytes are present and 16 MiB are announced.
    t.Add(LfxRecord::Make(code::kImage).ImageBytes("png").TailLength(0, 1 << 24));
    return t.Build();
  }());
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    Reading r;
    r.ExpectDamaged(bytes);
    ExpectLoaderRefuses(bytes);
  }
  // An unknown code is not read wherever it points, as on the print side.
  Reading r;
  EXPECT_TRUE(r.Read(LfxTemplate().AddRawEntry(77, 1 << 20).Build()));
  EXPECT_TRUE(r.elements.empty());
}

TEST(DrawingTemplateReader, FormatsSeeTheLastDefaultOfANameAndThePageSeeds) {
  LfxTemplate t;
  t.Add(BoundText("a", "first"));
  t.Add(BoundText("a", "second"));
  t.Add(BoundText("", "nameless"));  // gives no default
  // This record offers 7 as the page number, yet f2 below shows 1: the reader's own page values
  // win over a default of the same name.
  t.Add(BoundText("$页码$", "7"));
  t.Add(BoundText("shown", "plain default"));
  t.Add(BoundText("f1", "ignored", MemberFormat("a", "No. ")));
  t.Add(BoundText("f2", "ignored", MemberFormat("$页码$")));
  t.Add(BoundText("f3", "ignored", MemberFormat("$总页数$")));
  t.Add(BoundText("f4", "ignored", MemberFormat("missing", "x")));
  t.Add(BoundText("f5", "ignored", "not a format"));
  Reading r;
  ASSERT_TRUE(r.Read(t.Build()));
  ASSERT_EQ(r.elements.size(), 10u);
  EXPECT_EQ(r.TextAt(0).text, u"first");
  EXPECT_EQ(r.TextAt(4).text, u"plain default");
  EXPECT_EQ(r.TextAt(4).defaultText, u"plain default");
  // The constant comes first, then the default of a, where the second record has replaced the
  // first. The record's own default is kept in defaultText but not shown.
  EXPECT_EQ(r.TextAt(5).text, u"No. second");
  EXPECT_EQ(r.TextAt(5).defaultText, u"ignored");
  EXPECT_EQ(r.TextAt(5).sourceNames, u"a");
  EXPECT_EQ(r.TextAt(6).text, u"1");
  EXPECT_EQ(r.TextAt(7).text, u"100");
  // A name that no record defines adds nothing, so only the constant is left.
  EXPECT_EQ(r.TextAt(8).text, u"x");
  EXPECT_EQ(r.TextAt(9).text, u"");  // a format that does not parse shows nothing
  EXPECT_EQ(r.TextAt(9).format, u"not a format");
}

TEST(DrawingTemplateReader, SymbolsGiveDefaultsAndShowTheirFormatsEvaluated) {
  const auto code128 = [](const std::string& name, const std::string& content, const std::string& format = "") {
    return LfxRecord::Make(code::kBarcode).Box(100, 100, 0, 0).Symbology("Code 128").I32(28, 2).I32(32, 800)
        .DataSource(name).U8(10, 1).Tails({content, format});
  };
  const auto qr = [](const std::string& name, const std::string& content, const std::string& format = "") {
    return LfxRecord::Make(code::kBarcode2D).Box(100, 100, 0, 0).Symbology("QR Code").I32(32, 4).I32(36, 4)
        .I32(68, -1).DataSource(name).U8(9, 1).Tails({content, format});
  };
  LfxTemplate t;
  t.Add(code128("c", "12345"));
  t.Add(qr("q", "QR TEXT"));
  t.Add(code128("c2", ""));  // no content: passed over, and its empty default still counts
  t.Add(BoundText("from bar", "x", MemberFormat("c")));
  t.Add(BoundText("from qr", "x", MemberFormat("q")));
  t.Add(code128("f1", "00000", MemberFormat("c", "N")));
  t.Add(qr("f2", "QR", MemberFormat("c2", "Q")));
  Reading r;
  ASSERT_TRUE(r.Read(t.Build()));
  // Seven records give six elements. The symbol without content takes no position, so the later
  // ones move up: the fourth record is element 2.
  ASSERT_EQ(r.elements.size(), 6u);
  const auto symbol = [&](size_t i) -> const orvane::DSymbolElement& {
    auto it = r.elements.begin();
    std::advance(it, i);
    return dynamic_cast<const orvane::DSymbolElement&>(*it->second);
  };
  EXPECT_EQ(symbol(0).text, u"12345");
  EXPECT_EQ(r.TextAt(2).text, u"12345");
  EXPECT_EQ(r.TextAt(3).text, u"QR TEXT");
  EXPECT_EQ(symbol(4).text, u"N12345");
  EXPECT_EQ(symbol(4).defaultText, u"00000");
  EXPECT_EQ(symbol(4).sourceNames, u"c");
  // The evaluated text must also have been turned into a symbol, not merely stored.
  EXPECT_NE(symbol(4).path, nullptr);
  // The symbol c2 is absent from the map, but its name is known with an empty value, which leaves
  // only the constant.
  EXPECT_EQ(symbol(5).text, u"Q");
  EXPECT_EQ(symbol(5).sourceNames, u"c2");
}

TEST(DrawingTemplateReader, ByteThreeChoosesTheTextClassAndTheTextIsLaidOut) {
  struct Case {
    uint8_t byte3;
    int kind;
  };
  // 0xFF stands for values other than 0 and 1: any byte that is not zero has to mean single-line.
  for (Case c : {Case{0, orvane::d_kind::kLabelMultiline}, Case{1, orvane::d_kind::kLabelSingleline},
                 Case{0xFF, orvane::d_kind::kLabelSingleline}}) {
    LfxTemplate t;
    // Every other style byte set.
    LfxRecord record = LfxRecord::Make(code::kText).Box(100, 100, 3000, 900).U8(3, c.byte3).Tails({"Text"});
    for (size_t flag : {1, 2, 4, 7, 11}) record.U8(flag, 1);
    t.Add(record);
    Reading r;
    ASSERT_TRUE(r.Read(t.Build()));
    ASSERT_EQ(r.elements.size(), 1u);
    const DLabel& label = r.TextAt(0);
    EXPECT_EQ(label.kind, c.kind) << int(c.byte3);
    EXPECT_EQ(label.IsSingleLine(), c.byte3 != 0);
    // The test makes no layout call of its own, so a size here shows that the reader has laid out
    // the text.
    EXPECT_GT(label.textBounds.width, 0);
    EXPECT_GT(label.textBounds.height, 0);
  }
}

TEST(DrawingTemplateReader, ElementsComeInIndexOrderWithGrowingIds) {
  const std::vector<LfxRecord> records = kest::test::EveryKind(0);
  Reading r;
  ASSERT_TRUE(r.Read(kest::test::LabelOf(records).Build()));
  // This list follows the order in which EveryKind adds its records; a record added or moved there
  // has to be added or moved here.
  const int expected[] = {orvane::d_kind::kLine,    orvane::d_kind::kEllipse,         orvane::d_kind::kBox,
                          orvane::d_kind::kDiamond, orvane::d_kind::kTriangle,        orvane::d_kind::kTable,
                          orvane::d_kind::kImage,   orvane::d_kind::kLabelSingleline, orvane::d_kind::kLabelMultiline};
  ASSERT_EQ(r.elements.size(), std::size(expected));
  int32_t id = 0;
  size_t i = 0;
  for (const auto& [key, element] : r.elements) {
    EXPECT_EQ(key, element->GetId());
    // Ids start at 1 in a new map and grow by one with each element, and the map key is the
    // element's own id.
    EXPECT_EQ(key, ++id);
    EXPECT_EQ(element->kind, expected[i++]);
  }
  EXPECT_EQ(r.store.bitmaps.size(), 1u);
}

TEST(DrawingTemplateReader, FormatScriptsOfOneReadShareOneRecordsBudget) {
  // Each script alone stays within its own limit; together they run out of one record's budget.
  struct LimitsScope {
    const orvane::PrintCallLimits saved = orvane::DefaultPrintCallLimits();
    ~LimitsScope() { orvane::SetDefaultPrintCallLimits(saved); }
  } restore;
  orvane::PrintCallLimits limits = restore.saved;
  limits.scriptInstructions = 3'000'000;
  orvane::SetDefaultPrintCallLimits(limits);
  // A loop of 300000 passes costs at least as many instructions, so twenty scripts need at least 6
  // million, twice the 3 million allowed.
  const std::vector<uint8_t> bytes = kest::test::ManyScriptedTextsLabel(
      20, "function format(r) local n = 0 for i = 1, 300000 do n = n + 1 end return 'counted' end");
  Reading r;
  ASSERT_TRUE(r.Read(bytes));
  ASSERT_EQ(r.elements.size(), 20u);
  size_t counted = 0;
  for (size_t i = 0; i < r.elements.size(); ++i) counted += r.TextAt(i).text == u"counted" ? 1 : 0;
  EXPECT_EQ(r.TextAt(0).text, u"counted");
  // How many scripts finish depends on the instructions per pass, so only the limits are checked:
  // the first succeeds, and not all do.
  EXPECT_GE(counted, 1u);
  EXPECT_LT(counted, 20u);
}

}  // namespace
