#pragma once
// Fixed layout of an LFX template: header, page record and element codes.

#include <array>
#include <cstdint>
#include <string>

#include "engine/lfx/lfx_bytes.h"

namespace orvane {

namespace lfx {

constexpr int32_t kHeaderSize = 12;
constexpr int32_t kPageRecordOffset = 12;
constexpr int32_t kPageRecordSize = 196;
constexpr int32_t kBlocksOffset = kPageRecordOffset + kPageRecordSize;  // 208
constexpr int32_t kMinimumVersion = 9;
constexpr int32_t kIndexEntrySize = 8;
constexpr size_t kFixedTextSize = 50;

// Header fields.
constexpr int32_t kHeaderTotalLength = 4;
constexpr int32_t kHeaderVersion = 8;

// Page record fields (offsets inside the record).
namespace page {
constexpr int32_t kLeftMargin = 0;
constexpr int32_t kTopMargin = 4;
constexpr int32_t kRightMargin = 8;
constexpr int32_t kBottomMargin = 12;
constexpr int32_t kCellWidth = 16;
constexpr int32_t kCellHeight = 20;
constexpr int32_t kRows = 24;
constexpr int32_t kColumns = 28;
constexpr int32_t kRowGap = 32;
constexpr int32_t kColumnGap = 36;
constexpr int32_t kTemplateDpi = 40;
constexpr int32_t kBackground = 44;
constexpr int32_t kCornerRadius = 48;
constexpr int32_t kRotation = 56;
constexpr int32_t kName = 60;
constexpr int32_t kLanguage = 110;
constexpr int32_t kElementCount = 160;
constexpr int32_t kReservedLength = 164;
constexpr int32_t kOffsetX = 168;
constexpr int32_t kOffsetY = 172;
constexpr int32_t kRfidLength = 176;
}  // namespace page

// Element record codes.
enum ElementCode : int32_t {
  kCodeLine = 1,
  kCodeEllipse = 2,
  kCodeRectangle = 3,
  kCodeDiamond = 4,
  kCodeTable = 5,
  kCodeImage = 6,
  kCodePath = 10,
  kCodeTriangle = 14,
  kCodeText = 21,
  kCodeBarcode = 22,
  kCodeBarcode2D = 23,
  kCodeWordArt = 24,
  kCodeDataGrid = 25,
  kCodeNutritionFacts = 26,
  kCodeTextGrid = 27,
  kCodeBarcodeGrid = 28,
  kCodeBarcode2DGrid = 29,
};

// The copy variables: an element bound to one of them takes no data-source rules.
inline constexpr char16_t kCopiesVariable[] = u"$打印份数$";
inline constexpr char16_t kSerialCopiesVariable[] = u"$流水份数$";
bool IsCopyVariable(const std::u16string& dataSourceName);

}  // namespace lfx

// The 196-byte page record, byte for byte as stored in the template.
struct LFXPageRecord {
  std::array<uint8_t, lfx::kPageRecordSize> bytes{};

  int32_t Int32(int32_t offset) const { return ReadInt32Le(bytes.data() + offset); }
  std::u16string Text(int32_t offset) const { return ReadUtf8Field(bytes.data() + offset, lfx::kFixedTextSize); }

  int32_t TemplateDpi() const { return Int32(lfx::page::kTemplateDpi); }
  int32_t Rotation() const { return Int32(lfx::page::kRotation); }
  int32_t ElementCount() const { return Int32(lfx::page::kElementCount); }
  int32_t ReservedLength() const { return Int32(lfx::page::kReservedLength); }
  int32_t RfidLength() const { return Int32(lfx::page::kRfidLength); }
  std::u16string Language() const { return Text(lfx::page::kLanguage); }

  bool IsZero() const {
    for (uint8_t b : bytes)
      if (b != 0) return false;
    return true;
  }
};

}  // namespace orvane
