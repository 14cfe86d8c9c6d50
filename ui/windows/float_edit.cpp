/*
 * Converts between the decimal text of an edit field and an integer in units of 1/scale. The text
 * is the sole store of the value: GetValue parses it on each call, SetValue rewrites it, and Step
 * does both. The range is applied by SetValue and Step, while GetValue can return a number outside
 * it.
 */
#include "ui/windows/float_edit.h"

#include <QKeyEvent>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <system_error>

namespace {

// Digits needed after the decimal point to show every remainder of the scale.
int DecimalsOf(int scale) {
  // Scale 100 counts 99, 9 and gives 2; scale 8 gives 1; scale 1 gives 0, so no point is shown.
  int decimals = 0;
  for (int rest = scale - 1; rest > 0; rest /= 10) ++decimals;
  return decimals;
}

// The decimal number at the start of the text after blanks (sign, digits, point, exponent), whatever the
// process locale says a decimal point is; 0 when there is none.
double LeadingNumber(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && std::isspace(static_cast<unsigned char>(*first))) ++first;
  // std::from_chars does not accept a leading plus, so it is skipped here.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') return 0;  // one sign only
  }
  double number = 0;
  const std::from_chars_result read = std::from_chars(first, last, number, std::chars_format::general);
  return read.ec == std::errc() ? number : 0;
}

int ClampToInt(double v) {
  // Handled before the cast, since converting NaN or an out-of-range double to int is undefined.
  if (std::isnan(v)) return 0;
  if (v >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

}  // namespace

void CFloatEdit::SetScale(int scale) {
  // SetValue divides by scale_, so it must stay above zero.
  if (scale > 0) scale_ = scale;
}

void CFloatEdit::GetRange(int& minimum, int& maximum) const {
  minimum = minimum_;
  maximum = maximum_;
}

void CFloatEdit::SetRange(int minimum, int maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

int CFloatEdit::GetValue() const {
  const double units = LeadingNumber(text().toStdString()) * scale_;
  // At scale 100, 0.125 is 12.5 units and gives 13; -0.125 gives -13.
  return ClampToInt(units < 0 ? std::ceil(units - 0.5) : std::floor(units + 0.5));
}

bool CFloatEdit::SetValue(int v) {
  if (v > maximum_ || v < minimum_) return false;
  // Widened first, as the magnitude of the lowest int does not fit in an int.
  const int64_t magnitude = std::llabs(int64_t(v));
  const int decimals = DecimalsOf(scale_);
  QString shown = QString::number(magnitude / scale_);
  if (decimals > 0) {
    int64_t tenPower = 1;
    for (int i = 0; i < decimals; ++i) tenPower *= 10;
    // Rounds the remainder to the shown decimals. At scale 8, a value of 11 leaves 3: (3 * 10 * 2
    // + 8) / 16 = 4, shown as 1.4. Padding keeps 5 hundredths as 05.
    const int64_t fraction = (magnitude % scale_ * tenPower * 2 + scale_) / (2 * int64_t(scale_));
    shown += QLatin1Char('.') + QString::number(fraction).rightJustified(decimals, QLatin1Char('0'));
  }
  // The sign is added separately because the whole part can be zero: -50 at scale 100 shows as
  // -0.50.
  setText(v < 0 ? QLatin1Char('-') + shown : shown);
  return true;
}

void CFloatEdit::Step(int n) {
  const int64_t v = int64_t(GetValue()) + int64_t(n) * step_;
  // Clamping lets a step past the end stop there instead of being refused by SetValue: 99995 plus
  // 10 gives 100000 with the default range.
  SetValue(static_cast<int>(std::clamp<int64_t>(v, minimum_, maximum_)));
}

void CFloatEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  if (typed.isEmpty()) return QLineEdit::keyPressEvent(event);  // keys that type nothing (arrows, Home, ...)
  const QChar c = typed.at(0);
  if (c.unicode() < 32 || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) return QLineEdit::keyPressEvent(event);
  const QString current = text();
  if (c == QLatin1Char('-')) {
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : start;
    const int minus = current.indexOf(QLatin1Char('-'));
    // A minus must land at the very start, and an existing one must be inside the replaced
    // selection. With the cursor before -5 it is dropped; with the whole text selected it is
    // accepted.
    if (minimum_ < 0 && start == 0 && (minus < 0 || end > minus)) return QLineEdit::keyPressEvent(event);
    return;
  }
  if (c == QLatin1Char('.') && !current.contains(QLatin1Char('.'))) return QLineEdit::keyPressEvent(event);
}
