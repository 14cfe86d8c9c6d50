/*
 * Lays an NDEF message out as numbered 16-byte blocks for a MIFARE Classic tag. The message's TLV
 * is padded to whole blocks and its sector count fixes the directory entries; then directory, data
 * and trailers are emitted in ascending block order. Every trailer carries the same key B, read
 * once per build from a process-wide setting that has its own lock. Nothing here talks to a tag:
 * the result is only the list of blocks.
 */
#include "engine/rfid/tag_blocks.h"

#include <algorithm>
#include <mutex>

namespace orvane {
namespace {

constexpr size_t kBlockBytes = 16;
constexpr size_t kDataBlocksPerSector = 3;
constexpr int32_t kDataSectors = 15;

struct TrailerLayout {
  MifareKey keyA;
  std::array<uint8_t, 3> access;
  uint8_t generalPurpose;
};
constexpr TrailerLayout kMadTrailer{{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5}, {0x78, 0x77, 0x88}, 0xC1};
constexpr TrailerLayout kDataTrailer{{0xD3, 0xF7, 0xD3, 0xF7, 0xD3, 0xF7}, {0x7F, 0x07, 0x88}, 0x40};
constexpr TrailerLayout kReadOnlyTrailer{{0xD3, 0xF7, 0xD3, 0xF7, 0xD3, 0xF7}, {0x07, 0x8F, 0x0F}, 0x43};

std::mutex& KeyLock() {
  static std::mutex lock;
  return lock;
}
MifareKey& KeyB() {
  static MifareKey key{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  return key;
}

// A trailer holds key A in bytes 0 to 5, the access bits in 6 to 8, the general purpose byte in 9
// and key B in 10 to 15.
TagBlock Trailer(int32_t number, const TrailerLayout& layout, const MifareKey& keyB) {
  TagBlock block;
  block.number = number;
  std::copy(layout.keyA.begin(), layout.keyA.end(), block.data.begin());
  std::copy(layout.access.begin(), layout.access.end(), block.data.begin() + 6);
  block.data[9] = layout.generalPurpose;
  std::copy(keyB.begin(), keyB.end(), block.data.begin() + 10);
  return block;
}

}  // namespace

void TagBlock::ToHex(std::string& out) const {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out.clear();
  for (uint8_t byte : data) {
    out.push_back(kDigits[byte >> 4]);
    out.push_back(kDigits[byte & 0x0F]);
  }
}

MifareKey TrailerKeyB() {
  std::lock_guard lock(KeyLock());
  return KeyB();
}

void SetTrailerKeyB(const MifareKey& key) {
  std::lock_guard lock(KeyLock());
  KeyB() = key;
}

uint8_t MadCrc(const uint8_t* bytes, size_t length) {
  uint8_t crc = 0xC7;
  for (size_t i = 0; i < length; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = static_cast<uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x1D : crc << 1);
  }
  return crc;
}

bool BuildMifareNdefBlocks(const NdefMessage& message, std::vector<TagBlock>& blocks, bool readOnly) {
  Bytes tlv;
  if (!message.EncodeTlv(tlv)) return false;
  // Rounds up to whole blocks with zero bytes after the terminator: 50 bytes become 64, which is 4
  // data blocks in 2 sectors.
  tlv.resize((tlv.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes, 0x00);
  const size_t dataBlocks = tlv.size() / kBlockBytes;
  const auto sectors = static_cast<int32_t>((dataBlocks + kDataBlocksPerSector - 1) / kDataBlocksPerSector);
  // 15 sectors of 3 blocks hold 720 bytes. On this or the earlier failure the caller's blocks are
  // left untouched.
  if (sectors > kDataSectors) return false;

  std::array<uint8_t, 32> mad{};
  mad[1] = 0x01;
  for (int32_t sector = 1; sector <= sectors; ++sector) {
    mad[2 * sector] = 0x03;  // NDEF application 0xE103, low byte first
    mad[2 * sector + 1] = 0xE1;
  }
  // The checksum covers the 31 bytes after it, so it must be computed once all sector entries are
  // in place.
  mad[0] = MadCrc(mad.data() + 1, mad.size() - 1);

  // One copy serves the whole layout, so a key change during the build cannot mix two keys on one
  // tag.
  const MifareKey keyB = TrailerKeyB();
  const TrailerLayout& dataTrailer = readOnly ? kReadOnlyTrailer : kDataTrailer;
  std::vector<TagBlock> out;
  for (int32_t half = 0; half < 2; ++half) {
    TagBlock block;
    block.number = 1 + half;
    std::copy(mad.begin() + 16 * half, mad.begin() + 16 * (half + 1), block.data.begin());
    out.push_back(block);
  }
  out.push_back(Trailer(3, kMadTrailer, keyB));
  int32_t number = 4;
  bool sectorClosed = false;
  for (size_t i = 0; i < dataBlocks; ++i) {
    TagBlock block;
    block.number = number;
    std::copy(tlv.begin() + static_cast<std::ptrdiff_t>(i * kBlockBytes),
              tlv.begin() + static_cast<std::ptrdiff_t>((i + 1) * kBlockBytes), block.data.begin());
    out.push_back(block);
    // The last block of each sector is its trailer, so data must skip it. After data block 6 comes
    // trailer 7, and the next data block is 8.
    sectorClosed = (number + 1) % 4 == 3;
    if (sectorClosed) {
      out.push_back(Trailer(number + 1, dataTrailer, keyB));
      number += 2;
    } else {
      ++number;
    }
  }
  // A partly filled last sector still needs its trailer. With 4 data blocks the loop ends at
  // number 9, and 9 / 4 * 4 + 3 gives block 11.
  if (!sectorClosed) out.push_back(Trailer(number / 4 * 4 + 3, dataTrailer, keyB));
  blocks = std::move(out);
  return true;
}

}  // namespace orvane
