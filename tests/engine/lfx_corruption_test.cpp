// Mutated templates: whatever the bytes, the loader answers 0, -1 or -2, reads only inside the
// buffer (each load gets an exactly sized heap copy for the sanitizer) and leaves a consistent context.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/context/lfx_context.h"
#include "tests/engine/lfx_test_helpers.h"
#include "tests/support/lfx_builder.h"

namespace {

using kest::test::LfxRecord;
using kest::test::LfxTemplate;
namespace code = kest::test::lfx_code;

// Holds one record of each of 14 kinds, with texts, arrays, points or picture bytes for those that
// take them, so that mutations have lengths and counts to hit. The test's list of codes repeats
// this order, so a record added or moved here must be added or moved there too.
LfxTemplate RichTemplate() {
  LfxTemplate t;
  t.Dpi(300).Language("ZPL").Reserved(std::string(16, '\x01'));
  t.Rfid(R"({"mimeType":1,"text":"0AF9","dataSource":"epc","format":"f","formatType":1})");
  t.Add(LfxRecord::Make(code::kLine).I32(24, 20));
  t.Add(LfxRecord::Make(code::kRectangle).Box(0, 0, 1000, 500).Rotation(450));
  t.Add(LfxRecord::Make(code::kTable).Table({100, 200}, {300, 400, 500},
                                           std::vector<kest::test::LfxTableCell>(6)));
  t.Add(LfxRecord::Make(code::kImage).DataSource("logo").ImageBytes(std::string(40, '\x7F')));
  t.Add(LfxRecord::Make(code::kPath).Points({{0, 0, 0}, {1, 3, 4}, {0x81, 9, 9}}));
  t.Add(LfxRecord::Make(code::kText).DataSource("name").KeyField(true).Flow("F1")
            .Tails({"fixed", "[{\"DataSource\":\"name\"}]", "input"}));
  t.Add(LfxRecord::Make(code::kBarcode).DataSource("code").Flow("F1").Symbology("Code 128")
            .Tails({"12345", "rules"}));
  t.Add(LfxRecord::Make(code::kBarcode2D).DataSource("$流水份数$").Symbology("QR Code")
            .Tails({"qr", std::string(20, 's'), std::string(30, 'l')}));
  t.Add(LfxRecord::Make(code::kWordArt).Tails({"art"}));
  t.Add(LfxRecord::Make(code::kDataGrid).DataSource("rows").Tails({"[{\"Name\":\"a\"}]"}));
  t.Add(LfxRecord::Make(code::kNutritionFacts).Tails({"{}", "[]", "[]"}));
  t.Add(LfxRecord::Make(code::kTextGrid).Tails({"d", "s"}));
  t.Add(LfxRecord::Make(code::kBarcodeGrid).Symbology("EAN 13").Tails({"d", "s"}));
  t.Add(LfxRecord::Make(code::kBarcode2DGrid).Symbology("QR Code").Tails({"d", "s"}));
  // An entry with an unlisted code and an offset far past the end; the loader passes over it, so
  // the pristine template still loads.
  t.AddRawEntry(7, 0x7FFFFFF0);
  return t;
}

// Writes the lowest byte first: 208 becomes D0 00 00 00. A write that would not fit is dropped,
// since an earlier truncation can leave a field's offset beyond the end.
void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t v) {
  if (at + 4 > bytes.size()) return;
  uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(u >> (8 * i));
}

// The loader refuses a file whose length field at byte 4 differs from its size, so mutations that
// change the size call this to get past that check.
void FixTotalLength(std::vector<uint8_t>& bytes) {
  PutInt32(bytes, 4, static_cast<int32_t>(bytes.size()));
}

// Offsets of the fields that size or place something: page counts and block lengths, index
// entries, and every tail-length, count and size field of the records.
std::vector<size_t> SizingFields(const LfxTemplate& t, const std::vector<int32_t>& codes) {
  // The page record starts at byte 12, hence the 12 + n form. The offsets are those of the
  // pristine layout and stay the same whatever a mutation does to the lengths.
  std::vector<size_t> fields = {4, 8, 12 + 160, 12 + 164, 12 + 176, 12 + 40};
  size_t index = static_cast<size_t>(t.IndexOffset());
  // Runs to i == codes.size() because the template lists one entry more, the raw one, than there
  // are records. An entry is two 32-bit values, so 8 bytes.
  for (size_t i = 0; i <= codes.size(); ++i) {
    fields.push_back(index + 8 * i);
    fields.push_back(index + 8 * i + 4);
  }
  for (size_t r = 0; r < codes.size(); ++r) {
    size_t at = static_cast<size_t>(t.RecordOffset(static_cast<int>(r)));
    for (int tail = 0; LfxRecord::TailLengthOffset(codes[r], tail) >= 0; ++tail)
      fields.push_back(at + LfxRecord::TailLengthOffset(codes[r], tail));
    if (codes[r] == code::kTable) fields.insert(fields.end(), {at + 16, at + 20});
    if (codes[r] == code::kPath) fields.push_back(at + 32);
  }
  return fields;
}

void Mutate(std::vector<uint8_t>& bytes, const std::vector<size_t>& fields, std::mt19937& rng) {
  // Has extremes for sign checks and factors whose products pass 32 bits: 0x15555556 table cells
  // of 12 bytes come to 2^32 + 8, which a 32-bit product would see as 8 bytes.
  static const int32_t kHostile[] = {0x7FFFFFFF, static_cast<int32_t>(0x80000000u), -1, 0, 1,
                                     0x40000000, 0x10000000, 0x7FFFFFF8, 0x15555556, 65536};
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  switch (rng() % 6) {
    case 0: {  // truncation, usually with a matching length field so the walk goes on
      // The + 1 lets the size stay as it is or drop to 0, and keeps pick from dividing by zero on
      // an empty buffer.
      bytes.resize(pick(bytes.size() + 1));
      if (rng() % 5 != 0) FixTotalLength(bytes);
      break;
    }
    case 1:  // random byte flips
      // The emptiness test guards pick, as an earlier mutation in the same round may have cut the
      // buffer to nothing.
      for (int n = 1 + static_cast<int>(rng() % 8); n > 0 && !bytes.empty(); --n)
        bytes[pick(bytes.size())] ^= static_cast<uint8_t>(1u << (rng() % 8));
      break;
    case 2:  // hostile value in a sizing field
      PutInt32(bytes, fields[pick(fields.size())], kHostile[pick(std::size(kHostile))]);
      break;
    case 3:  // a sizing field grown or shrunk a little
      if (size_t at = fields[pick(fields.size())]; at + 4 <= bytes.size()) {
        int32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        // Adds -32 to 32 in unsigned arithmetic, which wraps where a signed sum could overflow; a
        // field of 3 with a draw of 0 becomes -29.
        PutInt32(bytes, at, static_cast<int32_t>(static_cast<uint32_t>(v) + rng() % 65 - 32));
      }
      break;
    case 4:  // a random value anywhere
      if (bytes.size() >= 4) PutInt32(bytes, pick(bytes.size() - 3), static_cast<int32_t>(rng()));
      break;
    default:  // bytes appended
      for (int n = static_cast<int>(rng() % 64); n > 0; --n) bytes.push_back(static_cast<uint8_t>(rng()));
      FixTotalLength(bytes);
      break;
  }
}

// A failed ASSERT_TRUE leaves only this helper, so the caller has to look for failures itself.
void ExpectConsistent(const orvane::LFXContext& context, int32_t result, const std::vector<uint8_t>& bytes) {
  ASSERT_TRUE(result == 0 || result == -1 || result == -2) << result;
  EXPECT_EQ(context.status, result);
  if (result != 0) {
    EXPECT_FALSE(context.message.empty());
    kest::test::ExpectEmptyContext(context);
    return;
  }
  EXPECT_TRUE(context.message.empty());
  EXPECT_EQ(0, std::memcmp(context.pageRecord.bytes.data(), bytes.data() + 12, 196));
  EXPECT_LE(context.flowSources.size(), context.keyNames.size() + bytes.size());
}

TEST(LfxCorruption, MutatedTemplatesNeverCrash) {
  LfxTemplate t = RichTemplate();
  const std::vector<uint8_t> pristine = t.Build();
  // Must match RichTemplate's order: SizingFields pairs the r-th code with the r-th record's
  // offset.
  std::vector<int32_t> codes = {code::kLine,     code::kRectangle,      code::kTable,
                                code::kImage,    code::kPath,           code::kText,
                                code::kBarcode,  code::kBarcode2D,      code::kWordArt,
                                code::kDataGrid, code::kNutritionFacts, code::kTextGrid,
                                code::kBarcodeGrid, code::kBarcode2DGrid};
  const std::vector<size_t> fields = SizingFields(t, codes);

  orvane::LFXContext reference;
  // If the pristine bytes did not load, refusals of the mutated ones would prove nothing.
  ASSERT_EQ(reference.LoadTemplate(pristine.data(), static_cast<int32_t>(pristine.size()), 0, 1), 0);
  ASSERT_EQ(reference.keyNames.size(), 1u);

  // The fixed seed repeats the same rounds in each run, so a reported round number can be
  // replayed.
  std::mt19937 rng(20261221);
  orvane::LFXContext context;  // reused, as a caller may
  int loaded = 0, damaged = 0;
  for (int round = 0; round < 20000; ++round) {
    std::vector<uint8_t> bytes = pristine;
    for (int n = 1 + static_cast<int>(rng() % 3); n > 0; --n) Mutate(bytes, fields, rng);
    int32_t result = kest::test::LoadCopy(context, bytes, static_cast<int32_t>(rng() % 700));
    ExpectConsistent(context, result, bytes);
    if (testing::Test::HasFailure()) FAIL() << "round " << round;
    (result == 0 ? loaded : damaged)++;
  }
  // Both outcomes must actually occur, or the mutations test nothing.
  EXPECT_GT(loaded, 1000);
  EXPECT_GT(damaged, 1000);
}

TEST(LfxCorruption, EveryTruncationOfTheRecordsIsDamaged) {
  // The last record's last tail ends the file, so any shorter file cuts a part the loader frames.
  const std::vector<uint8_t> pristine = RichTemplate().Build();
  size_t firstRecord = static_cast<size_t>(RichTemplate().RecordOffset(0));
  orvane::LFXContext context;
  // 208 is the 12 header bytes plus the 196-byte page record.
  for (size_t size = 208; size < pristine.size(); ++size) {
    std::vector<uint8_t> bytes(pristine.begin(), pristine.begin() + static_cast<std::ptrdiff_t>(size));
    // Without the corrected length the header check would answer -1 first and the framing would go
    // untested.
    FixTotalLength(bytes);
    int32_t result = context.LoadTemplate(bytes.data(), static_cast<int32_t>(bytes.size()), 0, 1);
    ASSERT_EQ(result, -1) << "size " << size << " of " << pristine.size() << ", records from " << firstRecord;
  }
}

}  // namespace
