// Database fields and workbook cells as print-data texts: every type of both tables, the widths and
// trimming of reals, decimals at every scale, dates in the default locale and unknown types.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLocale>
#include <QStringList>

#include <climits>

#include "gui/data/value/value_text.h"

namespace gui_test {
namespace {

using kest::gui::DecimalValue;

// One row of a table: the label printed on failure, the input, the expected text, and in `known`
// the expected return value of the conversion.
struct TextCase {
  const char* what;
  QVariant value;
  std::u16string text;
  bool known = true;
};

// Narrow UTF-8 lets a failed comparison print the texts in readable form.
std::string Utf8(const std::u16string& text) { return QString::fromStdU16String(text).toStdString(); }

// The value is the mantissa divided by ten to the power of the scale, so 105 with scale 2 is 1.05.
// A sign of 0x80 makes it negative.
QVariant Decimal(uint64_t mantissa, uint8_t scale, uint8_t sign = 0) {
  return QVariant::fromValue(DecimalValue{scale, sign, mantissa});
}

// Chinese dates as the system's users see them, whatever the machine's locale.
class ValueTexts : public testing::Test {
 protected:
  ValueTexts() { QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China)); }
  // Later tests in the same process get the C locale.
  ~ValueTexts() override { QLocale::setDefault(QLocale::c()); }

  // Takes the conversion as a function pointer, so both tables run through the same checks.
  static void Expect(bool (*convert)(const QVariant&, std::u16string&), const std::vector<TextCase>& cases) {
    for (const TextCase& c : cases) {
      // Starts with a text that no case expects, so a conversion that leaves its output untouched
      // fails, even where an empty text is expected.
      std::u16string text = u"old";
      // An unknown type returns false but still writes a text naming the type, so text and result
      // are both checked in each case.
      EXPECT_EQ(convert(c.value, text), c.known) << c.what;
      EXPECT_EQ(Utf8(text), Utf8(c.text)) << c.what;
    }
  }
};

// Reals have six decimals and are padded on the left to ten characters: 3.500000 has eight and
// gets two spaces, while -12345.678000 has thirteen and is neither padded nor cut. A time of
// exactly midnight is left out, so only the date remains.
TEST_F(ValueTexts, DatabaseFields) {
  // An empty variant and a null of a known type both count as known and give an empty text, not 0.
  Expect(kest::gui::VariantToText,
         {{"empty", QVariant(), u""},
          {"NULL", QVariant(QMetaType::fromType<int>()), u""},
          {"null text", QVariant(QMetaType::fromType<QString>()), u""},
          {"short", QVariant::fromValue<short>(-12), u"-12"},
          {"int", INT_MIN, u"-2147483648"},
          {"real", 3.5, u"  3.500000"},
          {"float widened", QVariant::fromValue(0.1f), u"  0.100000"},
          {"wide real", -12345.678, u"-12345.678000"},
          {"date", QDate(2024, 1, 5), u"2024/1/5"},
          {"midnight", QDateTime(QDate(2024, 11, 25), QTime(0, 0)), u"2024/11/25"},
          {"date and time", QDateTime(QDate(2024, 1, 5), QTime(9, 8, 7)), u"2024/1/5 9:08:07"},
          {"time", QTime(23, 59, 1), u"23:59:01"},
          {"text", QStringLiteral("批号 A&B"), u"批号 A&B"},
          {"true", true, u"TRUE"},
          {"false", false, u"FALSE"},
          // Types the database table does not list.
          {"64-bit", QVariant::fromValue<qlonglong>(5), u"Unk type 20/n", false},
          {"unsigned", QVariant::fromValue<uint>(5), u"Unk type 19/n", false},
          {"decimal", Decimal(105, 2), u"Unk type 14/n", false},
          {"bytes", QByteArray("ab"), u"Unk type 8209/n", false},
          {"list", QStringList{QStringLiteral("a")}, u"Unk type 8204/n", false}});
}

TEST_F(ValueTexts, WorkbookCells) {
  // Decimals are filled with zeros up to their scale: 7 with scale 3 gives 0.007. The largest
  // mantissa has 20 digits, so at scale 28 eight zeros stand between the point and its first
  // digit, and no digit may be lost to floating point.
  Expect(kest::gui::VariantToTextEx,
         {{"empty", QVariant(), u""},
          {"NULL", QVariant(QMetaType::fromType<double>()), u""},
          {"short", QVariant::fromValue<short>(7), u"7"},
          {"signed char", QVariant::fromValue<signed char>(-7), u"-7"},
          {"byte", QVariant::fromValue<uchar>(200), u"200"},
          {"unsigned short", QVariant::fromValue<ushort>(65535), u"65535"},
          {"unsigned", QVariant::fromValue<uint>(4294967295u), u"4294967295"},
          {"64-bit", QVariant::fromValue<qlonglong>(LLONG_MIN), u"-9223372036854775808"},
          {"unsigned 64-bit", QVariant::fromValue<qulonglong>(ULLONG_MAX), u"18446744073709551615"},
          {"3.5", 3.5, u"3.5"},
          {"100", 100.0, u"100"},
          {"0", 0.0, u"0"},
          {"negative", -0.25, u"-0.25"},
          {"below six decimals", 0.0000004, u"0"},
          {"float", QVariant::fromValue(2.5f), u"2.5"},
          {"large", 1e20, u"100000000000000000000"},
          {"date", QDate(1999, 12, 31), u"1999/12/31"},
          {"text", QStringLiteral("中文"), u"中文"},
          {"true", true, u"TRUE"},
          {"decimal 1.05", Decimal(105, 2), u"1.05"},
          {"decimal 10.005", Decimal(10005, 3), u"10.005"},
          {"decimal 0.007", Decimal(7, 3), u"0.007"},
          {"decimal integer", Decimal(5, 0), u"5"},
          {"negative decimal integer", Decimal(5, 0, 0x80), u"-5.0"},
          {"negative decimal", Decimal(105, 2, 0x80), u"-1.05"},
          {"decimal of the widest scale", Decimal(ULLONG_MAX, 28),
           u"0.0000000018446744073709551615"},
          {"bytes", QByteArray("ab"), u"Unk type 8209/n", false},
          {"list", QVariantList{1}, u"Unk type 8204/n", false}});
}

}  // namespace
}  // namespace gui_test
