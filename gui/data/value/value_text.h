#pragma once
// Database fields and workbook cells as print-data texts. Values arrive as QVariant; each is read by
// the number of the variant type it stands for (VariantTypeOf), so the texts of unknown types name
// that number.

#include <QMetaType>
#include <QVariant>

#include <cstdint>
#include <string>

namespace kest::gui {

// A scaled decimal: the value is mantissa / 10^scale, negative when bit 7 of sign is set.
struct DecimalValue {
  uint8_t scale = 0;
  uint8_t sign = 0;
  uint64_t mantissa = 0;
};

// The variant type numbers the conversions know.
namespace variant_type {
inline constexpr int kEmpty = 0, kNull = 1, kI2 = 2, kI4 = 3, kR4 = 4, kR8 = 5, kDate = 7, kBstr = 8,
                     kBool = 11, kDecimal = 14, kI1 = 16, kUi1 = 17, kUi2 = 18, kUi4 = 19, kI8 = 20,
                     kUi8 = 21, kArray = 0x2000, kByteArray = kArray | kUi1;
}

// The variant type a Qt value stands for: an invalid variant is empty, a null one null; byte arrays
// are arrays of bytes; a type with no counterpart is an array of variants (0x200C).
int VariantTypeOf(const QVariant& value);

// Database fields: integers "%d", reals "%10.6f", dates in the default locale, strings, "TRUE" or
// "FALSE"; any other type gives "Unk type %d/n" and false.
bool VariantToText(const QVariant& value, std::u16string& text);

// Workbook cells: as VariantToText, with unsigned and 64-bit integers, reals without trailing zeros
// and decimals besides.
bool VariantToTextEx(const QVariant& value, std::u16string& text);

}  // namespace kest::gui

Q_DECLARE_METATYPE(kest::gui::DecimalValue)
