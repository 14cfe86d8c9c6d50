#pragma once

#include <array>

namespace BarcodeLib {

// Error-correction levels in the order the encoder numbers them.
enum QrLevel { kQrLevelL = 0, kQrLevelM = 1, kQrLevelQ = 2, kQrLevelH = 3 };

// Longest Reed-Solomon block of any version and level.
constexpr int kQrMaxBlockCodewords = 153;

// One group of Reed-Solomon blocks of equal shape.
struct QrBlockGroup {
  int blocks = 0;
  int codewords = 0;      // per block
  int dataCodewords = 0;  // per block
};

// Symbol characteristics of one version.
struct QrVersionInfo {
  int version = 0;
  int totalCodewords = 0;
  std::array<int, 4> dataCodewords{};  // by level
  int alignmentCount = 0;              // coordinates other than 6
  std::array<int, 6> alignment{};
  std::array<QrBlockGroup, 4> firstGroup{};   // by level
  std::array<QrBlockGroup, 4> secondGroup{};  // by level; blocks 0 when absent
};

// Records 0 (empty) to 40.
const std::array<QrVersionInfo, 41>& QrVersionTable();

// Count-indicator length of a mode (0 numeric, 1 alphanumeric, 2 byte) in version group 0 (1-9), 1 (10-26), 2 (27-40).
int QrCountBits(int mode, int group);

}  // namespace BarcodeLib
