/*
 * Loads templates built in memory and checks what the context holds afterwards. A load goes
 * through the header, the page record, the reserved and RFID blocks and the index, whose entries
 * lead to the records. A part that would have to be read past the end gives -1, a version below 9
 * gives -2, and both leave the context empty apart from status and message. Lengths and counts
 * below 1 mean that the part is absent. Many cases use keyed text records, whose names in keyNames
 * show that the loader got to them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "engine/context/lfx_context.h"
#include "label/text/k_label.h"
#include "tests/engine/lfx_test_helpers.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::test::ExpectEmptyContext;
using kest::test::LfxRecord;
using kest::test::LoadCopy;
using kest::test::LfxTemplate;
namespace code = kest::test::lfx_code;

// Compared as whole strings: kDamaged goes with result -1 and kVersion with -2, so a change of
// wording in the loader has to be made here too.
constexpr char16_t kDamaged[] = u"加载失败：LFX文件已损坏！";
constexpr char16_t kVersion[] = u"加载失败：LFX版本不兼容！";


void ExpectDamaged(const std::vector<uint8_t>& bytes) {
  orvane::LFXContext context;
  EXPECT_EQ(LoadCopy(context, bytes), -1);
  EXPECT_EQ(context.status, -1);
  EXPECT_EQ(context.message, kDamaged);
  ExpectEmptyContext(context);
}

// Such a record adds its name to keyNames in index order, which makes it a marker for how far and
// in what order the index was walked.
LfxRecord KeyedText(const std::string& name) {
  return LfxRecord::Make(code::kText).DataSource(name).KeyField(true);
}

TEST(LfxLoader, BareTemplateLoadsWithoutElements) {
  LfxTemplate t;
  std::vector<uint8_t> bytes = t.Build();
  // A header of 12 bytes and a page record of 196, with no blocks, index or records.
  ASSERT_EQ(bytes.size(), 208u);
  orvane::LFXContext context;
  context.message = u"old";
  EXPECT_EQ(LoadCopy(context, bytes, 0, 0), 0);
  EXPECT_EQ(context.status, 0);
  EXPECT_TRUE(context.message.empty());
  EXPECT_EQ(context.dpi, 203);
  EXPECT_EQ(context.initParams, 0);
  EXPECT_EQ(0, std::memcmp(context.pageRecord.bytes.data(), bytes.data() + 12, 196));
}

TEST(LfxLoader, LoadResolutionIsTheCallersOrTheTemplates) {
  for (int32_t templateDpi : {203, 300}) {
    for (int32_t asked : {0, -5, 203, 300, 600}) {
      orvane::LFXContext context;
      ASSERT_EQ(LoadCopy(context, LfxTemplate().Dpi(templateDpi).Build(), asked), 0);
      // A value below 1 means that the caller makes no choice, so -5 on a 300 dpi template gives
      // 300. The page record keeps the template's own value either way.
      EXPECT_EQ(context.dpi, asked >= 1 ? asked : templateDpi) << templateDpi << " " << asked;
      EXPECT_EQ(context.pageRecord.TemplateDpi(), templateDpi);
    }
  }
}

TEST(LfxLoader, PageIsBuiltAtTheLoadResolution) {
  struct Case {
    int32_t asked, templateDpi;
    int32_t marginDots, cellWidthDots, cellHeightDots;
  };
  // Margin 1000 (10 mm) and a 50 x 30 mm cell.
  for (Case c : {Case{0, 203, 80, 400, 240}, Case{300, 203, 118, 591, 354}, Case{203, 300, 80, 400, 240},
                 Case{0, 300, 118, 591, 354}}) {
    LfxTemplate t;
    t.Dpi(c.templateDpi).Margins(1000, 1000, 1000, 1000).Cell(5000, 3000).Sheet(2, 3).Language("TSPL");
    orvane::LFXContext context;
    ASSERT_EQ(LoadCopy(context, t.Build(), c.asked), 0);
    SCOPED_TRACE(testing::Message() << c.asked << " " << c.templateDpi);
    EXPECT_EQ(context.paper.dpi, context.dpi);
    EXPECT_EQ(context.paper.templateDpi, c.templateDpi);
    EXPECT_EQ(context.paper.leftMargin, 100);
    EXPECT_EQ(context.paper.leftMarginDots, c.marginDots);
    // Lengths become the nearest dot at the load resolution: 50 mm at 300 dpi is 50 x 300 / 25.4 =
    // 590.6, so 591. In the third case the 203 asked for wins over the template's 300, and the
    // cell is 400 dots wide.
    EXPECT_EQ(context.paper.cellWidthDots, c.cellWidthDots);
    EXPECT_EQ(context.paper.cellHeightDots, c.cellHeightDots);
    EXPECT_EQ(context.paper.rows, 2);
    EXPECT_EQ(context.paper.columns, 3);
    EXPECT_EQ(context.paper.languageName, u"TSPL");
  }
}

// The remainder takes the sign of the stored angle, as % does in C++: -450 gives -90 and not 270,
// and 725 gives 5. The page record still answers with the stored angle.
TEST(LfxLoader, PageRotationIsKeptModulo360WithItsSign) {
  for (auto [stored, kept] : std::vector<std::pair<int32_t, int32_t>>{
           {90, 90}, {450, 90}, {360, 0}, {-90, -90}, {-450, -90}, {725, 5}}) {
    orvane::LFXContext context;
    ASSERT_EQ(LoadCopy(context, LfxTemplate().Rotation(stored).Build()), 0);
    EXPECT_EQ(context.paper.rotation, kept) << stored;
    EXPECT_EQ(context.pageRecord.Rotation(), stored);
  }
}

TEST(LfxLoader, VersionsBelowNineAreRefused) {
  struct Case {
    int32_t version;
    int32_t result;
  };
  // The comparison is signed, so -1 is too old as well, while a version as high as 1000000 still
  // loads.
  for (Case c : {Case{8, -2}, Case{0, -2}, Case{-1, -2}, Case{9, 0}, Case{10, 0}, Case{1000000, 0}}) {
    orvane::LFXContext context;
    EXPECT_EQ(LoadCopy(context, LfxTemplate().Version(c.version).Build()), c.result) << c.version;
    EXPECT_EQ(context.message, c.result == 0 ? u"" : kVersion);
  }
}

TEST(LfxLoader, HeaderByteThreeIsNotChecked) {
  orvane::LFXContext context;
  EXPECT_EQ(LoadCopy(context, LfxTemplate().HeaderByte3(0xA5).Build()), 0);
}

TEST(LfxLoader, DamagedHeadersAreRefused) {
  std::vector<uint8_t> good = LfxTemplate().Build();
  int32_t size = static_cast<int32_t>(good.size());
  ExpectDamaged(LfxTemplate().TotalLength(size + 1).Build());
  ExpectDamaged(LfxTemplate().TotalLength(size - 1).Build());
  ExpectDamaged(LfxTemplate().Magic("LFY").Build());
  ExpectDamaged(LfxTemplate().Magic("lfx").Build());
  std::vector<uint8_t> shorter(good.begin(), good.end() - 1);
  // 207 fits in one byte, so patching byte 4 is enough. The length now agrees, and the refusal
  // comes from the size itself, one short of 12 + 196.
  shorter[4] = static_cast<uint8_t>(size - 1);
  ExpectDamaged(shorter);
  // A damaged header wins over an old version.
  ExpectDamaged(LfxTemplate().Version(3).TotalLength(1).Build());

  orvane::LFXContext context;
  EXPECT_EQ(context.LoadTemplate(nullptr, 208, 0, 1), -1);
  EXPECT_EQ(context.message, kDamaged);
  EXPECT_EQ(context.LoadTemplate(good.data(), 0, 0, 1), -1);
  EXPECT_EQ(context.LoadTemplate(good.data(), -208, 0, 1), -1);
}

TEST(LfxLoader, BlocksAfterThePageAreSkippedAndParsed) {
  // With both block lengths 0 the index starts at 208.
  LfxTemplate plain;
  plain.Add(KeyedText("first"));
  EXPECT_EQ(plain.IndexOffset(), 208);
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, plain.Build()), 0);
  EXPECT_EQ(context.keyNames, std::vector<std::u16string>{u"first"});
  EXPECT_FALSE(context.rfid.enabled);

  // The reserved block is passed over, the RFID block after it parsed, the index found after both.
  LfxTemplate blocks;
  blocks.Reserved(std::string(37, '\xEE')).Rfid(R"({"mimeType":1,"text":"ABCD"})");
  blocks.Add(KeyedText("second"));
  // The context still holds the first load; getting only "second" shows that names are replaced
  // and not added to. The 37 reserved bytes put the RFID block at 208 + 37 = 245, off any
  // four-byte boundary.
  ASSERT_EQ(LoadCopy(context, blocks.Build()), 0);
  EXPECT_TRUE(context.rfid.enabled);
  EXPECT_EQ(context.rfid.text, u"ABCD");
  EXPECT_EQ(context.keyNames, std::vector<std::u16string>{u"second"});

  // A negative reserved length counts as none.
  LfxTemplate negative;
  // Added as it stands, -50 would move the index to 158, inside the page record.
  negative.ReservedLength(-50).Add(KeyedText("third"));
  ASSERT_EQ(LoadCopy(context, negative.Build()), 0);
  EXPECT_EQ(context.keyNames, std::vector<std::u16string>{u"third"});
}

// Bad content only leaves the RFID part disabled, whereas a block that runs past the end fails the
// load, as the next test shows.
TEST(LfxLoader, RfidBlockThatDoesNotParseIsNoFailure) {
  orvane::LFXContext context;
  EXPECT_EQ(LoadCopy(context, LfxTemplate().Rfid("{not json").Build()), 0);
  EXPECT_FALSE(context.rfid.enabled);
}

TEST(LfxLoader, BlocksOrIndexPastTheEndAreDamaged) {
  ExpectDamaged(LfxTemplate().Rfid("{}").RfidLength(3).Build());
  // The reserved block takes one byte too many, the first of the RFID block, so the RFID part
  // would end at 208 + 4 + 2 = 214 in a file of 213 bytes.
  ExpectDamaged(LfxTemplate().Reserved("abc").ReservedLength(4).Rfid("{}").Build());
  ExpectDamaged(LfxTemplate().ElementCount(1).Build());
  // 0x7FFFFFFF entries of 8 bytes pass 32 bits: the product cut to an int32 would be -8, which a
  // plain upper limit lets through.
  ExpectDamaged(LfxTemplate().ElementCount(0x7FFFFFFF).Build());
  ExpectDamaged(LfxTemplate().RfidLength(0x7FFFFFFF).Build());
  ExpectDamaged(LfxTemplate().ReservedLength(0x7FFFFFFF).Rfid("{}").Build());
  // Nothing is read after an overlong reserved block when no block or index follows it.
  orvane::LFXContext context;
  EXPECT_EQ(LoadCopy(context, LfxTemplate().ReservedLength(0x7FFFFFFF).Build()), 0);
}

TEST(LfxLoader, NegativeElementCountGivesNoElements) {
  orvane::LFXContext context;
  EXPECT_EQ(LoadCopy(context, LfxTemplate().ElementCount(-3).Build()), 0);
}

// One record of each listed kind with every variable part, ending the file.
std::vector<LfxRecord> EveryKind() {
  std::vector<LfxRecord> r;
  for (int32_t c : {code::kLine, code::kEllipse, code::kRectangle, code::kDiamond, code::kTriangle})
    r.push_back(LfxRecord::Make(c));
  r.push_back(LfxRecord::Make(code::kTable).Table({100, 200}, {300, 400, 500},
                                                  std::vector<kest::test::LfxTableCell>(6)));
  r.push_back(LfxRecord::Make(code::kImage).ImageBytes("\x89PNG not really"));
  r.push_back(LfxRecord::Make(code::kPath).Points({{0, 0, 0}, {1, 10, 0}, {0x81, 10, 10}}));
  r.push_back(LfxRecord::Make(code::kText).Tails({"fixed", "{\"k\":1}", "input"}));
  r.push_back(LfxRecord::Make(code::kBarcode).Tails({"123456", "rules"}));
  r.push_back(LfxRecord::Make(code::kBarcode2D).Tails({"qr", "rules", "logo bytes"}));
  r.push_back(LfxRecord::Make(code::kWordArt).Tails({"word art"}));
  r.push_back(LfxRecord::Make(code::kDataGrid).Tails({"[]"}));
  r.push_back(LfxRecord::Make(code::kNutritionFacts).Tails({"{}", "[]", "[]"}));
  for (int32_t c : {code::kTextGrid, code::kBarcodeGrid, code::kBarcode2DGrid})
    r.push_back(LfxRecord::Make(c).Tails({"default", "rules"}));
  return r;
}

TEST(LfxLoader, EveryRecordKindIsFramedExactly) {
  for (const LfxRecord& record : EveryKind()) {
    LfxTemplate t;
    t.Add(record);
    std::vector<uint8_t> exact = t.Build();
    orvane::LFXContext context;
    EXPECT_EQ(LoadCopy(context, exact), 0) << "code " << record.code();
    // One byte less anywhere in the record or its parts cuts the last part short.
    std::vector<uint8_t> cut(exact.begin(), exact.end() - 1);
    // Only the low two bytes of the length are rewritten, enough for files under 65536 bytes: a
    // size of 520 is 0x208, stored as 08 02. With the length right, the damage found is in the
    // framing.
    cut[4] = static_cast<uint8_t>(cut.size() & 0xFF);
    cut[5] = static_cast<uint8_t>(cut.size() >> 8);
    SCOPED_TRACE(record.code());
    ExpectDamaged(cut);
  }
}

TEST(LfxLoader, EveryTailCountsTowardsTheRecord) {
  // Each tail length in turn made one byte longer than the bytes that follow.
  for (const LfxRecord& base : EveryKind()) {
    for (int tail = 0; LfxRecord::TailLengthOffset(base.code(), tail) >= 0; ++tail) {
      LfxRecord record = base;
      std::vector<uint8_t> bytes = base.Bytes();
      int32_t at = LfxRecord::TailLengthOffset(base.code(), tail);
      int32_t length = 0;
      std::memcpy(&length, bytes.data() + at, 4);
      // Growing a tail other than the last pushes the ones behind it along. The text record's
      // tails of 5, 7 and 5 bytes need 18 once one of them grows, and only 17 are there.
      record.TailLength(tail, length + 1);
      LfxTemplate t;
      t.Add(record);
      SCOPED_TRACE(testing::Message() << "code " << base.code() << " tail " << tail);
      ExpectDamaged(t.Build());
    }
  }
}

TEST(LfxLoader, HugeOrNegativeTailLengths) {
  for (int32_t length : {0x7FFFFFFF, 0x7FFFFFF0, 0x40000000}) {
    LfxTemplate t;
    t.Add(LfxRecord::Make(code::kText).Tails({"a", "b", "c"}).TailLength(1, length));
    ExpectDamaged(t.Build());
  }
  // Lengths below 1 mean absent tails that take no bytes.
  LfxTemplate absent;
  // Both negative lengths stand before the logo: counted as they are, they would move its start
  // backwards into the fixed bytes.
  absent.Add(LfxRecord::Make(code::kBarcode2D).Tails({"", "", "logo"}).TailLength(0, -7)
                 .TailLength(1, static_cast<int32_t>(0x80000000u)));
  orvane::LFXContext context;
  EXPECT_EQ(LoadCopy(context, absent.Build()), 0);
}

TEST(LfxLoader, TableArraysFollowTheHead) {
  // 2 rows and 3 columns: 8 + 12 bytes of sizes and 72 bytes of cells.
  LfxRecord table = LfxRecord::Make(code::kTable).Table({100, 200}, {1, 2, 3},
                                                       std::vector<kest::test::LfxTableCell>(6));
  EXPECT_EQ(table.Bytes().size(), 60u + 8 + 12 + 72);
  struct Case {
    int32_t rows, columns;
    int32_t result;
  };
  // Counts from the record decide how much is read; the bytes present hold 2 x 3.
  for (Case c : {Case{2, 3, 0}, Case{3, 2, 0}, Case{1, 3, 0}, Case{0, 23, 0}, Case{23, 0, 0},
                 Case{-1, -1, 0}, Case{2, 4, -1}, Case{4, 3, -1}, Case{0x7FFFFFFF, 1, -1},
                 Case{1, 0x7FFFFFFF, -1}, Case{0x10000, 0x10000, -1}, Case{0x7FFFFFFF, 0x7FFFFFFF, -1}}) {
    LfxTemplate t;
    // Only the counts change, not the bytes. A row or column size takes 4 bytes and a cell 12, so
    // 2 x 3 fills 92. 3 x 2 needs the same 92, and so does 0 x 23, as 23 x 4. 2 x 4 needs 8 + 16 +
    // 96 = 120 and fails. 0x10000 x 0x10000 cells come to 2^32, which is 0 in 32 bits.
    t.Add(LfxRecord(table).TableCounts(c.rows, c.columns));
    orvane::LFXContext context;
    EXPECT_EQ(LoadCopy(context, t.Build()), c.result) << c.rows << " x " << c.columns;
  }
}

TEST(LfxLoader, PathPointsAreCountedByTheRecord) {
  LfxRecord path = LfxRecord::Make(code::kPath).Points({{0, 0, 0}, {1, 5, 5}});
  struct Case {
    int32_t count;
    int32_t result;
  };
  // A count lower than the points stored is no error and leaves bytes unread; counts below 1 mean
  // none. A third point would lie past the end.
  for (Case c : {Case{2, 0}, Case{1, 0}, Case{0, 0}, Case{-4, 0}, Case{3, -1}, Case{0x7FFFFFFF, -1},
                 Case{0x15555556, -1}}) {
    LfxTemplate t;
    t.Add(LfxRecord(path).PointCount(c.count));
    orvane::LFXContext context;
    EXPECT_EQ(LoadCopy(context, t.Build()), c.result) << c.count;
  }
  // A path without points needs only its head.
  LfxTemplate bare;
  bare.Add(LfxRecord::Make(code::kPath).PointCount(0));
  orvane::LFXContext context;
  EXPECT_EQ(LoadCopy(context, bare.Build()), 0);
}

TEST(LfxLoader, UnknownCodesAreSkippedWhereverTheyPoint) {
  LfxTemplate t;
  t.Add(KeyedText("before"));
  // Offsets outside the file are accepted under codes the loader does not know, and the entry
  // behind them is still read, as "after" shows.
  t.AddRawEntry(7, -100).AddRawEntry(0, 0x7FFFFFFF).AddRawEntry(-21, 12345678);
  t.Add(KeyedText("after"));
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, t.Build()), 0);
  EXPECT_EQ(context.keyNames, (std::vector<std::u16string>{u"before", u"after"}));
}

TEST(LfxLoader, ListedCodesPointingOutsideAreDamaged) {
  // Checking only the end of the record is not enough: -512 plus the 512 fixed bytes ends at 0,
  // and 0x7FFFFE00 plus 512 is 0x80000000, which is negative as an int32.
  for (int32_t offset : {-1, -512, 0x7FFFFFFF, 0x7FFFFE00}) {
    LfxTemplate t;
    t.Add(KeyedText("x"));
    t.AddRawEntry(code::kText, offset);
    SCOPED_TRACE(offset);
    ExpectDamaged(t.Build());
  }
  // A record may lie anywhere inside the file, even over the header.
  LfxTemplate over;
  over.AddRawEntry(code::kLine, 0);
  orvane::LFXContext context;
  EXPECT_EQ(LoadCopy(context, over.Build()), 0);
}

TEST(LfxLoader, TemplateBytesAreCopiedIntoOneElementAtMost) {
  // A record with texts, arrays, points or picture bytes listed three times is built once; one with
  // its fixed bytes only, as often as it is listed.
  const std::vector<std::pair<LfxRecord, size_t>> cases = {
      {LfxRecord::Make(code::kText).Tails({"fixed"}), 1},
      {LfxRecord::Make(code::kTable).Table({100}, {200}, std::vector<kest::test::LfxTableCell>(1)), 1},
      {LfxRecord::Make(code::kPath).Points({{0, 0, 0}, {1, 5, 5}}), 1},
      {LfxRecord::Make(code::kImage).ImageBytes("PNG"), 1},
      {LfxRecord::Make(code::kLine).I32(24, 20), 3},
      {LfxRecord::Make(code::kText), 3},
  };
  for (const auto& [record, built] : cases) {
    LfxTemplate t;
    t.ListAgain(t.Add(record), 2);
    orvane::LFXContext context;
    ASSERT_EQ(LoadCopy(context, t.Build()), 0);
    // A repeat that is not built is left out without failing the load. The two kText cases show
    // that the presence of a variable part decides, and not the kind.
    EXPECT_EQ(context.elements.size(), built) << record.code();
  }
  // A text record held in another text's fixed text: whichever of the two comes first is built.
  const std::vector<uint8_t> inner = LfxRecord::Make(code::kText).DataSource("inner").Tails({"tail"}).Bytes();
  const LfxRecord outer =
      LfxRecord::Make(code::kText).DataSource("outer").Tails({std::string(inner.begin(), inner.end())});
  for (const bool innerFirst : {false, true}) {
    LfxTemplate t;
    // Two index entries; the outer record follows them, its fixed text after its 512 fixed bytes.
    const int32_t innerAt = t.IndexOffset() + 2 * 8 + static_cast<int32_t>(LfxRecord::RecordSize(code::kText));
    // With no blocks the index is at 208, so innerAt is 208 + 16 + 512 = 736. The inner record
    // lies at that place in both rounds; only its position in the index changes, and that settles
    // which record is built.
    if (innerFirst) t.AddRawEntry(code::kText, innerAt);
    t.Add(outer);
    if (!innerFirst) t.AddRawEntry(code::kText, innerAt);
    orvane::LFXContext context;
    ASSERT_EQ(LoadCopy(context, t.Build()), 0);
    ASSERT_EQ(context.elements.size(), 1u);
    const auto* text = dynamic_cast<const orvane::KLabel*>(context.elements[0].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->dataSourceName, innerFirst ? u"inner" : u"outer");
  }
}

TEST(LfxLoader, KeyAndFlowNamesFollowTheIndex) {
  LfxTemplate t;
  t.Add(KeyedText("id"));
  t.Add(LfxRecord::Make(code::kBarcode).DataSource("code").KeyField(true).Flow("F1"));
  t.Add(LfxRecord::Make(code::kBarcode2D).DataSource("qr").Flow("F1"));
  t.Add(LfxRecord::Make(code::kText).DataSource("serial").Flow("F2"));
  t.Add(KeyedText("id"));                                          // listed twice
  t.Add(LfxRecord::Make(code::kText).KeyField(true).Flow("F3"));  // no data-source name
  t.Add(LfxRecord::Make(code::kText).DataSource("code").Flow("F4"));  // name already has F1
  t.Add(LfxRecord::Make(code::kText).DataSource("noflow").Text(198, "F5"));  // flag clear
  t.Add(LfxRecord::Make(code::kTextGrid).DataSource("rows"));                // not registered
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, t.Build()), 0);
  // keyNames keeps index order and repeats, so "id" is there twice. The record without a
  // data-source name gives neither a key nor its F3.
  EXPECT_EQ(context.keyNames, (std::vector<std::u16string>{u"id", u"code", u"id"}));
  // F4 is kept as an ID though "code" stays with F1: the first flow given for a name wins in
  // flowSources. F5 is missing because the text alone, without its flag, does not count.
  EXPECT_EQ(context.flowIds, (std::set<std::u16string>{u"F1", u"F2", u"F4"}));
  EXPECT_EQ(context.flowSources, (std::map<std::u16string, std::u16string>{
                                     {u"code", u"F1"}, {u"qr", u"F1"}, {u"serial", u"F2"}}));
  std::string json;
  // Sources are grouped by flow, and F4 is absent because no source is mapped to it. The text is
  // compared whole, indentation included.
  ASSERT_TRUE(context.GetFlowDataSources(json));
  EXPECT_EQ(json,
            "[\n"
            "   {\n"
            "      \"FDataSource\" : [ \"code\", \"qr\" ],\n"
            "      \"FFlowID\" : \"F1\"\n"
            "   },\n"
            "   {\n"
            "      \"FDataSource\" : [ \"serial\" ],\n"
            "      \"FFlowID\" : \"F2\"\n"
            "   }\n"
            "]\n");
}

TEST(LfxLoader, FixedTextsStayInsideTheirFields) {
  // A 50-byte name without a NUL is taken whole; the next field does not run into it.
  std::string fifty(50, 'n');
  LfxTemplate t;
  t.Add(LfxRecord::Make(code::kText).DataSource(fifty).KeyField(true).Flow("tail"));
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, t.Build()), 0);
  ASSERT_EQ(context.keyNames.size(), 1u);
  EXPECT_EQ(context.keyNames[0], std::u16string(50, u'n'));
  EXPECT_EQ(context.flowSources.at(std::u16string(50, u'n')), u"tail");
}

TEST(LfxLoader, NamesAreUtf8) {
  LfxTemplate t;
  // The record holds UTF-8 bytes and the context UTF-16: 品名 is six bytes in the file and two units
  // in keyNames.
  t.Add(LfxRecord::Make(code::kText).DataSource("品名").KeyField(true).Flow("流水1"));
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, t.Build()), 0);
  EXPECT_EQ(context.keyNames, std::vector<std::u16string>{u"品名"});
  EXPECT_EQ(context.flowSources.at(u"品名"), u"流水1");
}

TEST(LfxLoader, AFailedLoadEmptiesTheContext) {
  LfxTemplate good;
  good.Rfid(R"({"mimeType":0,"text":"uri"})").Add(KeyedText("k").Flow("F"));
  good.Add(LfxRecord::Make(code::kLine));
  orvane::LFXContext context;
  ASSERT_EQ(LoadCopy(context, good.Build()), 0);
  ASSERT_TRUE(context.rfid.enabled);
  ASSERT_FALSE(context.elements.empty());
  context.pageCounter = 5;
  EXPECT_EQ(LoadCopy(context, LfxTemplate().Version(8).Build()), -2);
  EXPECT_EQ(context.message, kVersion);
  ExpectEmptyContext(context);
  std::string json = "x";
  EXPECT_FALSE(context.GetFlowDataSources(json));
  EXPECT_TRUE(json.empty());

  // A template without an RFID block after one with it leaves the content disabled.
  ASSERT_EQ(LoadCopy(context, good.Build()), 0);
  // Here the second load succeeds, so it is the successful path that has to drop the old RFID
  // content and names.
  ASSERT_EQ(LoadCopy(context, LfxTemplate().Build()), 0);
  EXPECT_FALSE(context.rfid.enabled);
  EXPECT_TRUE(context.keyNames.empty());
}

}  // namespace
