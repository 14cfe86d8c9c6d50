/*
 * Chooses a QR version for a byte string and produces its module matrix. Encode builds the bit
 * stream for one version group at a time until a version holds it, then pads the data, interleaves
 * the blocks with their error correction and builds the matrix. The stages hand over through
 * dataBuffer, bitCount and finalCodewords and must run in that order. On failure version and size
 * stay 0.
 */
#include "barcode/qr/qr_encoder.h"

#include <cstring>

#include "barcode/qr/qr_reed_solomon.h"

namespace BarcodeLib {
namespace {

// Versions are grouped by the width of their count fields, so one bit stream serves a whole group.
constexpr int kGroupFirst[3] = {1, 10, 27};
constexpr int kGroupLast[3] = {9, 26, 40};

int GroupOf(int version) { return version >= 27 ? 2 : version >= 10 ? 1 : 0; }

}  // namespace

bool QrEncoder::Encode(int levelIn, int requestedVersion, bool allowLarger, int maskIn, const char* bytes) {
  level = levelIn;
  mask = maskIn;
  version = 0;
  size = 0;
  if (levelIn < 0 || levelIn > 3 || requestedVersion < 0 || requestedVersion > 40 || maskIn < -1 || maskIn > 7 ||
      bytes == nullptr)
    return false;
  const size_t length = strnlen(bytes, kQrMaxInputBytes + 1);
  if (length == 0 || length > kQrMaxInputBytes) return false;

  const auto& table = QrVersionTable();
  int found = 0;
  for (int group = GroupOf(requestedVersion); group < 3 && found == 0; ++group) {
    if (!BuildBitStream(bytes, static_cast<int>(length), group)) continue;
    const int needed = (bitCount + 7) / 8;
    for (int v = kGroupFirst[group]; v <= kGroupLast[group]; ++v) {
      if (table[v].dataCodewords[level] >= needed) {
        found = v;
        break;
      }
    }
  }
  if (found == 0) return false;
  // The search began in the requested version's group, so a found version no larger than it shares
  // that group and the bit stream stays valid.
  if (requestedVersion >= found) {
    version = requestedVersion;
  } else if (requestedVersion == 0 || allowLarger) {
    version = found;
  } else {
    return false;
  }

  FinishDataCodewords(table[version].dataCodewords[level]);
  InterleaveBlocks();
  size = 4 * version + 17;
  BuildMatrix();
  return true;
}

// Terminator, zero bits to the byte boundary and the alternating pad codewords.
void QrEncoder::FinishDataCodewords(int dataCodewords) {
  const int capacity = dataCodewords * 8;
  int position = bitCount;
  // Fewer than four bits remain when the data nearly fills the symbol. With a capacity of 104, 102
  // bits get a terminator of 2; 41 bits get 4, then 3 zeros up to 48, and padding starts at
  // codeword 6.
  const int terminator = capacity - position < 4 ? capacity - position : 4;
  position = AppendBits(position, 0, terminator);
  if (position % 8 != 0) position = AppendBits(position, 0, 8 - position % 8);
  for (int i = position / 8, pad = 0; i < dataCodewords; ++i, pad ^= 1)
    dataBuffer[i] = pad == 0 ? 236 : 17;
}

void QrEncoder::InterleaveBlocks() {
  const QrVersionInfo& info = QrVersionTable()[version];
  const QrBlockGroup& first = info.firstGroup[level];
  const QrBlockGroup& second = info.secondGroup[level];
  const int blocks = first.blocks + second.blocks;
  const int dataTotal = info.dataCodewords[level];
  const int ecc = first.codewords - first.dataCodewords;
  totalCodewords = info.totalCodewords;

  int offset = 0;  // first data codeword of the block
  for (int b = 0; b < blocks; ++b) {
    const int dataCount = b < first.blocks ? first.dataCodewords : second.dataCodewords;
    for (int j = 0; j < first.dataCodewords; ++j) finalCodewords[j * blocks + b] = dataBuffer[offset + j];
    // Blocks of the second group hold one more data codeword, placed after all the shared ones.
    // With 2 blocks of 15 and 2 of 16, the extras land at 60 and 61, and error correction starts
    // at 62.
    if (dataCount > first.dataCodewords)
      finalCodewords[first.dataCodewords * blocks + (b - first.blocks)] = dataBuffer[offset + first.dataCodewords];

    std::memcpy(workBlock_.data(), &dataBuffer[offset], dataCount);
    QrBlockEcc(workBlock_.data(), dataCount, ecc);
    for (int j = 0; j < ecc; ++j) finalCodewords[dataTotal + j * blocks + b] = workBlock_[dataCount + j];
    offset += dataCount;
  }
}

}  // namespace BarcodeLib
