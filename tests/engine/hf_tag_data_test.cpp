// NDEF records and their MIFARE Classic and Type 5 layouts against the published byte layouts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rfid/ndef.h"
#include "engine/rfid/tag_blocks.h"

namespace {

using orvane::Bytes;
using orvane::NdefMessage;
using orvane::TagBlock;

// Reads the spaced hex of the expected values two digits at a time. A lone last digit is left out
// by the loop condition, and a pair such as "zz" makes stoi throw.
Bytes Hex(const std::string& text) {
  Bytes bytes;
  for (size_t i = 0; i + 1 < text.size();) {
    if (text[i] == ' ') {
      ++i;
      continue;
    }
    bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    i += 2;
  }
  return bytes;
}

// Writes the record as a message of its own: the two true flags set the begin and end bits, 0x80
// and 0x40, which turn a short record's 0x11 into 0xD1.
Bytes RecordBytes(const orvane::NdefRecord& record) {
  Bytes out;
  record.Write(out, true, true);
  return out;
}

NdefMessage UriMessage(const std::string& text) {
  NdefMessage message;
  message.Add(orvane::MakeNdefUriRecord(text));
  return message;
}

TEST(NdefRecord, WorkedRecords) {
  struct Case {
    bool uri;
    std::string text;
    std::string bytes;
  };
  // The bytes are header, type length, payload length, type and payload. "tel:12" has a payload of
  // 3: code 05 in place of "tel:", then 31 32. The Text case has 8: 05 for the length of the
  // language, the five bytes of "zh-CN", then "AB".
  const Case cases[] = {
      {true, "tel:12", "D1 01 03 55 05 31 32"},
      {true, "tel:", "D1 01 05 55 00 74 65 6C 3A"},                // equal to an abbreviation: none
      {true, "urn:epc:id:7", "D1 01 02 55 1E 37"},                  // the longest prefix wins
      {true, "https://www.a", "D1 01 02 55 02 61"},
      {true, "x", "D1 01 02 55 00 78"},
      {false, "AB", "D1 01 08 54 05 7A 68 2D 43 4E 41 42"},
  };
  for (const Case& c : cases) {
    const auto record = c.uri ? orvane::MakeNdefUriRecord(c.text) : orvane::MakeNdefTextRecord(c.text);
    EXPECT_EQ(RecordBytes(*record), Hex(c.bytes)) << c.text;
  }
}

TEST(NdefRecord, LongPayloadsIdsAndRecordFlags) {
  const auto text = orvane::MakeNdefTextRecord(std::string(300, 'a'));
  const Bytes bytes = RecordBytes(*text);
  ASSERT_GE(bytes.size(), 7u);
  EXPECT_EQ(bytes[0], 0xC1);  // no short-record flag
  // 300 letters, a status byte and five language bytes make 306, too many for one length byte, so
  // four big-endian bytes follow the type length.
  EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.begin() + 6), Hex("01 00 00 01 32"));  // 306 bytes
  orvane::NdefRecord withId;
  withId.type = "U";
  withId.id = {0x07};
  withId.payload = {0x00};
  Bytes out;
  withId.Write(out, false, false);
  // 0x19 is the short-record flag 0x10, the id-length flag 0x08 and type format 1. The id length
  // follows the payload length, and the id sits between type and payload.
  EXPECT_EQ(out, Hex("19 01 01 01 55 07 00"));

  NdefMessage two;
  two.Add(orvane::MakeNdefUriRecord("x"));
  two.Add(orvane::MakeNdefUriRecord("y"));
  ASSERT_TRUE(two.Write(out));
  // The first record carries the begin bit (91), the last the end bit (51). The earlier record's
  // bytes are gone from out: a message write replaces its output.
  EXPECT_EQ(out, Hex("91 01 02 55 00 78 51 01 02 55 00 79"));
  EXPECT_FALSE(NdefMessage().Write(out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(NdefMessage().EncodeTlv(out));
  EXPECT_FALSE(NdefMessage().EncodeType5(out));
}

TEST(NdefMessage, TlvAndType5Layouts) {
  Bytes out;
  ASSERT_TRUE(UriMessage("tel:12").EncodeType5(out));
  // Four container bytes, 03 07 and seven message bytes make 13, so three zeros pad to 16 before
  // the terminator's own block of four. The 20 bytes round up to three units of eight, hence size
  // byte 03.
  EXPECT_EQ(out, Hex("E1 40 03 01 03 07 D1 01 03 55 05 31 32 00 00 00 FE 00 00 00"));
  ASSERT_TRUE(UriMessage("tel:12").EncodeTlv(out));
  EXPECT_EQ(out, Hex("00 00 03 07 D1 01 03 55 05 31 32 FE"));
  // A message of 255 bytes: a three-byte length.
  ASSERT_TRUE(UriMessage(std::string(250, 'q')).EncodeTlv(out));
  // 250 letters, the code byte and four header bytes make 255. FF as a length announces the long
  // form, so 255 itself needs FF 00 FF.
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 6), Hex("00 00 03 FF 00 FF"));
  EXPECT_EQ(out.back(), 0xFE);
  // Type 5 whose TLV ends on a multiple of four: four zero bytes before the terminator.
  ASSERT_TRUE(UriMessage("tel:1").EncodeType5(out));
  EXPECT_EQ(out, Hex("E1 40 03 01 03 06 D1 01 02 55 05 31 00 00 00 00 FE 00 00 00"));
}

// The container's size byte counts eight-byte units: a Text record of 2,014 bytes of text makes a
// layout of 2,040 bytes, the most one byte declares.
TEST(NdefMessage, Type5OnlyWhatTheContainerCanDeclare) {
  for (const size_t textBytes : {size_t{0}, size_t{300}, size_t{2014}, size_t{2015}, size_t{3000}}) {
    NdefMessage message;
    message.Add(orvane::MakeNdefTextRecord(std::string(textBytes, 'x')));
    Bytes out;
    const bool encoded = message.EncodeType5(out);
    // 2014 letters give a 2027-byte message. With four TLV bytes and four container bytes that is
    // 2035, padded to 2036, and the terminator block makes 2040 = 255 x 8. One letter more starts
    // at 2036, takes four zeros as padding and ends at 2044.
    EXPECT_EQ(encoded, textBytes <= 2014) << textBytes;
    if (!encoded) {
      EXPECT_TRUE(out.empty()) << textBytes;
      continue;
    }
    ASSERT_GE(out.size(), 8u);
    EXPECT_NE(out[2], 0) << textBytes;  // 0 would announce an eight-byte container
    EXPECT_GE(out[2] * 8u, out.size()) << textBytes;
    EXPECT_EQ(Bytes(out.end() - 4, out.end()), Hex("FE 00 00 00")) << textBytes;
  }
}

TEST(MadCrc, PublishedDirectories) {
  Bytes one(31, 0x00);
  one[0] = 0x01;
  one[1] = 0x03, one[2] = 0xE1;
  EXPECT_EQ(orvane::MadCrc(one.data(), one.size()), 0xC0);
  Bytes full(31, 0x00);
  full[0] = 0x01;
  for (int sector = 0; sector < 15; ++sector) full[1 + 2 * sector] = 0x03, full[2 + 2 * sector] = 0xE1;
  EXPECT_EQ(orvane::MadCrc(full.data(), full.size()), 0x14);
}

std::vector<int32_t> Numbers(const std::vector<TagBlock>& blocks) {
  std::vector<int32_t> numbers;
  for (const TagBlock& block : blocks) numbers.push_back(block.number);
  return numbers;
}

std::string HexOf(const TagBlock& block) {
  std::string hex;
  block.ToHex(hex);
  return hex;
}

TEST(MifareBlocks, TheTelephoneRecordOnOneDataBlock) {
  std::vector<TagBlock> blocks;
  ASSERT_TRUE(orvane::BuildMifareNdefBlocks(UriMessage("tel:12"), blocks, false));
  // The 12 TLV bytes fit in block 4, so 5 and 6 are not written, but trailer 7 still closes the
  // sector.
  EXPECT_EQ(Numbers(blocks), (std::vector<int32_t>{1, 2, 3, 4, 7}));
  EXPECT_EQ(HexOf(blocks[0]), "C00103E1000000000000000000000000");
  EXPECT_EQ(HexOf(blocks[1]), std::string(32, '0'));
  EXPECT_EQ(HexOf(blocks[2]), "A0A1A2A3A4A5787788C1FFFFFFFFFFFF");
  EXPECT_EQ(HexOf(blocks[3]), "00000307D1010355053132FE00000000");
  EXPECT_EQ(HexOf(blocks[4]), "D3F7D3F7D3F77F078840FFFFFFFFFFFF");
}

TEST(MifareBlocks, SectorTrailersFollowTheirDataBlocks) {
  // TLV sizes: 5 bytes of framing around the message.
  struct Case {
    size_t messageBytes;
    std::vector<int32_t> numbers;
  };
  const Case cases[] = {
      {43, {1, 2, 3, 4, 5, 6, 7}},         // three data blocks
      {59, {1, 2, 3, 4, 5, 6, 7, 8, 11}},  // four data blocks
  };
  for (const Case& c : cases) {
    std::vector<TagBlock> blocks;
    ASSERT_TRUE(orvane::BuildMifareNdefBlocks(UriMessage(std::string(c.messageBytes - 5, 'w')), blocks, false));
    EXPECT_EQ(Numbers(blocks), c.numbers) << c.messageBytes;
  }
}

TEST(MifareBlocks, FullTagReadOnlyTrailersAndTheLimit) {
  // 45 data blocks: 720 TLV bytes (a long record of 713 bytes), all fifteen sectors.
  std::vector<TagBlock> blocks;
  // 705 letters and the code byte after a seven-byte long header make 713; seven bytes of framing
  // fill the 720 exactly. One letter more, at the end of this test, is refused.
  ASSERT_TRUE(orvane::BuildMifareNdefBlocks(UriMessage(std::string(705, 'w')), blocks, true));
  EXPECT_EQ(HexOf(blocks[0]).substr(0, 8), "140103E1");
  EXPECT_EQ(blocks.back().number, 63);
  int trailers = 0;
  for (const TagBlock& block : blocks) {
    if (block.number % 4 != 3) continue;
    ++trailers;
    const std::string hex = HexOf(block);
    // Digits 12 to 19 are the access bytes between the two keys. Sector 0 keeps its usual ones
    // even when the tag is made read-only.
    EXPECT_EQ(hex.substr(12, 8), block.number == 3 ? "787788C1" : "078F0F43") << block.number;
  }
  EXPECT_EQ(trailers, 16);
  EXPECT_FALSE(orvane::BuildMifareNdefBlocks(UriMessage(std::string(706, 'w')), blocks, false));
}

TEST(MifareBlocks, TrailerKeyBIsASetting) {
  const orvane::MifareKey saved = orvane::TrailerKeyB();
  orvane::SetTrailerKeyB({0x01, 0x02, 0x03, 0x04, 0x05, 0x06});
  std::vector<TagBlock> blocks;
  const bool built = orvane::BuildMifareNdefBlocks(UriMessage("tel:12"), blocks, false);
  // The key is shared by later builds, so it is put back before the first assertion that could
  // leave the test.
  orvane::SetTrailerKeyB(saved);
  ASSERT_TRUE(built);
  EXPECT_EQ(HexOf(blocks[2]).substr(20), "010203040506");
  EXPECT_EQ(HexOf(blocks[4]).substr(20), "010203040506");
}

}  // namespace
