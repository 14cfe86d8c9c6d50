/*
 * Compares two names through non-owning QStringView wrappers, so neither text is copied; two empty
 * names are equal.
 */
#include "platform/codepage/compare.h"

#include <QStringView>

namespace kest::codepage {

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
  return QStringView(a.data(), static_cast<qsizetype>(a.size()))
             .compare(QStringView(b.data(), static_cast<qsizetype>(b.size())), Qt::CaseInsensitive) == 0;
}

}  // namespace kest::codepage
