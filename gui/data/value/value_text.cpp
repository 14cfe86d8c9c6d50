/*
 * Turns QVariant values into text by way of a type number. VariantTypeOf picks the number,
 * CommonText handles the types that both public conversions treat alike, and each conversion then
 * adds its own cases. A number that nobody handles ends in UnknownType, which writes a message
 * into the text and returns false. Number texts do not depend on a locale, while dates follow the
 * default QLocale.
 */
#include "gui/data/value/value_text.h"

#include <QDateTime>
#include <QLocale>

#include <charconv>
#include <cstdio>

namespace kest::gui {
namespace {

namespace vt = variant_type;

// Widens byte by byte, which is right for ASCII alone; the callers pass number texts and fixed
// English words.
std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

template <typename Integer>
std::string IntegerText(Integer value) {
  // Enough for any 64-bit value: the longest texts, 18446744073709551615 and -9223372036854775808,
  // have 20 characters, so the result needs no error check.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::string(digits, end);
}

// "%f": six decimals, independent of the process locale.
std::string FixedText(double value) {
  // The largest double has 309 digits before the point; with sign, point and six decimals that
  // makes 317 characters.
  char digits[400];
  const auto result = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
  return result.ec == std::errc() ? std::string(digits, result.ptr) : std::string();
}

// "%10.6f".
std::string PaddedFixedText(double value) {
  std::string text = FixedText(value);
  // The width of 10 counts the point and the sign: 1.5 gives "1.500000", 8 characters, and gets
  // two spaces in front. Longer texts stay whole.
  if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
  return text;
}

// "%f" less its trailing zeros and then a trailing point.
std::string TrimmedFixedText(double value) {
  std::string text = FixedText(value);
  // Infinities and NaN have no point and are returned as they are. For the rest the point stops
  // the stripping before the whole part: 100 goes from "100.000000" to "100." to "100", and 2.5
  // ends as "2.5".
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Date only at midnight, time only for a time of day, both otherwise.
std::u16string DateTimeText(const QVariant& value) {
  const QLocale locale;
  // Years keep their century.
  QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
  // The test for "yyyy" matters because replacing each "yy" in it would give eight letters.
  if (!dateFormat.contains(QStringLiteral("yyyy"))) dateFormat.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
  const QString timeFormat = QStringLiteral("H:mm:ss");
  // Pure dates and times are settled before the midnight test, so a QTime of midnight still reads
  // "0:00:00", while a QDateTime at midnight shows its date alone.
  if (value.typeId() == QMetaType::QDate) return locale.toString(value.toDate(), dateFormat).toStdU16String();
  if (value.typeId() == QMetaType::QTime) return locale.toString(value.toTime(), timeFormat).toStdU16String();
  const QDateTime moment = value.toDateTime();
  if (moment.time() == QTime(0, 0)) return locale.toString(moment.date(), dateFormat).toStdU16String();
  return (locale.toString(moment.date(), dateFormat) + u' ' + locale.toString(moment.time(), timeFormat))
      .toStdU16String();
}

// mantissa / 10^scale with every fraction digit, "-" in front for a set sign bit; the point stands
// whenever the scale or the sign byte is not zero.
std::string DecimalText(const DecimalValue& decimal) {
  std::string digits = IntegerText(decimal.mantissa);
  // Pads so that at least one digit stands before the point: mantissa 5 with scale 3 becomes
  // "0005", is split after the first digit and reads "0.005".
  if (digits.size() <= decimal.scale) digits.insert(0, decimal.scale + 1 - digits.size(), '0');
  const size_t point = digits.size() - decimal.scale;
  std::string text = digits.substr(0, point);
  // A scale of 0 with a sign byte set adds ".0", so mantissa 7 with sign 0x80 gives "-7.0".
  if (decimal.scale != 0 || decimal.sign != 0) text += '.' + (decimal.scale != 0 ? digits.substr(point) : "0");
  return (decimal.sign & 0x80) != 0 ? '-' + text : text;
}

// Returns false so that callers can return its result directly. The number is written in decimal:
// the array of variants, 0x200C, reads as 8204.
bool UnknownType(int type, std::u16string& text) {
  text = Ascii("Unk type " + IntegerText(type) + "/n");
  return false;
}

// The texts both conversions share; false when the type is not one of them.
bool CommonText(int type, const QVariant& value, std::u16string& text) {
  // On false the text has not been touched, and the caller goes on with its own cases. Empty and
  // null count as handled and give an empty text.
  switch (type) {
    case vt::kEmpty:
    case vt::kNull:
      text.clear();
      return true;
    case vt::kI2:
    case vt::kI4:
      text = Ascii(IntegerText(value.toInt()));
      return true;
    case vt::kDate:
      text = DateTimeText(value);
      return true;
    case vt::kBstr:
      text = value.toString().toStdU16String();
      return true;
    case vt::kBool:
      text = value.toBool() ? u"TRUE" : u"FALSE";
      return true;
    default:
      return false;
  }
}

}  // namespace

int VariantTypeOf(const QVariant& value) {
  // An invalid variant also answers true to isNull, so validity has to be tested first or empty
  // values would be reported as null.
  if (!value.isValid()) return vt::kEmpty;
  if (value.isNull()) return vt::kNull;
  switch (value.typeId()) {
    case QMetaType::Short: return vt::kI2;
    case QMetaType::Int: return vt::kI4;
    case QMetaType::Float: return vt::kR4;
    case QMetaType::Double: return vt::kR8;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: return vt::kDate;
    case QMetaType::QString: return vt::kBstr;
    case QMetaType::Bool: return vt::kBool;
    case QMetaType::Char:
    case QMetaType::SChar: return vt::kI1;
    case QMetaType::UChar: return vt::kUi1;
    case QMetaType::UShort: return vt::kUi2;
    case QMetaType::UInt: return vt::kUi4;
    // Long counts as 64-bit whatever its width on the platform, because the conversion reads it
    // through toLongLong anyway.
    case QMetaType::Long:
    case QMetaType::LongLong: return vt::kI8;
    case QMetaType::ULong:
    case QMetaType::ULongLong: return vt::kUi8;
    case QMetaType::QByteArray: return vt::kByteArray;
    default: break;
  }
  // The id of a custom type is assigned at run time and cannot be a case label, hence the
  // comparison of meta types.
  if (value.metaType() == QMetaType::fromType<DecimalValue>()) return vt::kDecimal;
  return vt::kArray | 12;
}

bool VariantToText(const QVariant& value, std::u16string& text) {
  const int type = VariantTypeOf(value);
  if (CommonText(type, value, text)) return true;
  if (type == vt::kR4 || type == vt::kR8) {
    text = Ascii(PaddedFixedText(type == vt::kR4 ? double(value.toFloat()) : value.toDouble()));
    return true;
  }
  // Unsigned, 8-bit and 64-bit integers and decimals end here too: an unsigned int gives "Unk type
  // 19/n".
  return UnknownType(type, text);
}

bool VariantToTextEx(const QVariant& value, std::u16string& text) {
  const int type = VariantTypeOf(value);
  if (CommonText(type, value, text)) return true;
  switch (type) {
    case vt::kI1:
      text = Ascii(IntegerText(value.toInt()));
      return true;
    case vt::kUi1:
    case vt::kUi2:
    case vt::kUi4:
      text = Ascii(IntegerText(value.toUInt()));
      return true;
    case vt::kI8:
      text = Ascii(IntegerText(value.toLongLong()));
      return true;
    case vt::kUi8:
      text = Ascii(IntegerText(value.toULongLong()));
      return true;
    // Unlike in VariantToText, reals are neither padded nor filled with zeros: 0.5 gives "0.5"
    // here and "  0.500000" there.
    case vt::kR4:
      text = Ascii(TrimmedFixedText(double(value.toFloat())));
      return true;
    case vt::kR8:
      text = Ascii(TrimmedFixedText(value.toDouble()));
      return true;
    case vt::kDecimal:
      text = Ascii(DecimalText(value.value<DecimalValue>()));
      return true;
    default:
      return UnknownType(type, text);
  }
}

}  // namespace kest::gui
