#include "barcode/qr/qr_version_table.h"

namespace BarcodeLib {
namespace {

// Error-correction codewords per block, by level and version (ISO/IEC 18004).
constexpr int kEccPerBlock[4][41] = {
    {0, 7, 10, 15, 20, 26, 18, 20, 24, 30, 18, 20, 24, 26, 30, 22, 24, 28, 30, 28, 28,
     28, 28, 30, 30, 26, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26, 30, 22, 22, 24, 24, 28, 28, 26, 26, 26,
     26, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28, 28},
    {0, 13, 22, 18, 26, 18, 24, 18, 22, 20, 24, 28, 26, 24, 20, 30, 24, 28, 28, 26, 30,
     28, 30, 30, 30, 30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
    {0, 17, 28, 22, 16, 22, 28, 26, 26, 24, 28, 24, 28, 22, 24, 24, 30, 28, 28, 26, 28,
     30, 24, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30},
};

// Number of error-correction blocks, by level and version (ISO/IEC 18004).
constexpr int kBlockCount[4][41] = {
    {0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 4, 4, 4, 4, 4, 6, 6, 6, 6, 7, 8,
     8, 9, 9, 10, 12, 12, 12, 13, 14, 15, 16, 17, 18, 19, 19, 20, 21, 22, 24, 25},
    {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5, 5, 8, 9, 9, 10, 10, 11, 13, 14, 16,
     17, 17, 18, 20, 21, 23, 25, 26, 28, 29, 31, 33, 35, 37, 38, 40, 43, 45, 47, 49},
    {0, 1, 1, 2, 2, 4, 4, 6, 6, 8, 8, 8, 10, 12, 16, 12, 17, 16, 18, 21, 20,
     23, 23, 25, 27, 29, 34, 34, 35, 38, 40, 43, 45, 48, 51, 53, 56, 59, 62, 65, 68},
    {0, 1, 1, 2, 4, 4, 4, 5, 6, 8, 8, 11, 11, 16, 16, 18, 16, 19, 21, 25, 25,
     25, 34, 30, 32, 35, 37, 40, 42, 45, 48, 51, 54, 57, 60, 63, 66, 70, 74, 77, 81},
};

// Modules left for codewords once the function patterns and format/version areas are taken.
constexpr int RawDataModules(int version) {
  int modules = (16 * version + 128) * version + 64;
  if (version >= 2) {
    const int perSide = version / 7 + 2;
    modules -= (25 * perSide - 10) * perSide - 55;
    if (version >= 7) modules -= 36;
  }
  return modules;
}

// Alignment centres of Annex E: evenly spaced from size - 7 down, the first one fixed at 6.
constexpr void FillAlignment(QrVersionInfo& info) {
  const int version = info.version;
  if (version < 2) return;
  const int perSide = version / 7 + 2;
  const int step = version == 32 ? 26 : (version * 4 + perSide * 2 + 1) / (perSide * 2 - 2) * 2;
  info.alignmentCount = perSide - 1;
  int position = version * 4 + 10;
  for (int i = perSide - 2; i >= 0; --i, position -= step) info.alignment[i] = position;
}

constexpr std::array<QrVersionInfo, 41> BuildTable() {
  std::array<QrVersionInfo, 41> table{};
  for (int version = 1; version <= 40; ++version) {
    QrVersionInfo& info = table[version];
    info.version = version;
    info.totalCodewords = RawDataModules(version) / 8;
    FillAlignment(info);
    for (int level = 0; level < 4; ++level) {
      const int blocks = kBlockCount[level][version];
      const int ecc = kEccPerBlock[level][version];
      const int longBlocks = info.totalCodewords % blocks;
      const int shortLength = info.totalCodewords / blocks;
      info.dataCodewords[level] = info.totalCodewords - blocks * ecc;
      info.firstGroup[level] = {blocks - longBlocks, shortLength, shortLength - ecc};
      if (longBlocks > 0) info.secondGroup[level] = {longBlocks, shortLength + 1, shortLength + 1 - ecc};
    }
  }
  return table;
}

constexpr std::array<QrVersionInfo, 41> kTable = BuildTable();

static_assert(kTable[1].totalCodewords == 26 && kTable[1].dataCodewords[kQrLevelL] == 19 &&
              kTable[1].dataCodewords[kQrLevelH] == 9);
static_assert(kTable[40].totalCodewords == 3706 && kTable[40].dataCodewords[kQrLevelL] == 2956 &&
              kTable[40].dataCodewords[kQrLevelM] == 2334 && kTable[40].dataCodewords[kQrLevelQ] == 1666 &&
              kTable[40].dataCodewords[kQrLevelH] == 1276);
constexpr bool BlocksFitWorkArea() {
  for (const QrVersionInfo& info : kTable)
    for (const QrBlockGroup& group : info.secondGroup)
      if (group.codewords > kQrMaxBlockCodewords) return false;
  for (const QrVersionInfo& info : kTable)
    for (const QrBlockGroup& group : info.firstGroup)
      if (group.codewords > kQrMaxBlockCodewords) return false;
  return true;
}
static_assert(BlocksFitWorkArea());
static_assert(kTable[40].alignment[0] == 30 && kTable[40].alignment[5] == 170);

}  // namespace

const std::array<QrVersionInfo, 41>& QrVersionTable() { return kTable; }

int QrCountBits(int mode, int group) {
  static constexpr int kBits[3][3] = {{10, 12, 14}, {9, 11, 13}, {8, 16, 16}};
  return kBits[mode][group];
}

}  // namespace BarcodeLib
