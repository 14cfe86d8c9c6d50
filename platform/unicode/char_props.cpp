/*
 * Classifies a character by its Unicode general category from Qt: the three mark categories count
 * as combining.
 */
#include "platform/unicode/char_props.h"

#include <QChar>

namespace kest::unicode {

bool IsCombiningMark(char32_t c) {
  switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
      return true;
    default:
      return false;
  }
}

}  // namespace kest::unicode
