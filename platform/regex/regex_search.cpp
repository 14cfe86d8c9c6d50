#include "platform/regex/regex_search.h"

#include <QRegularExpression>
#include <QString>

namespace kest::regex {
namespace {

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// "\uXXXX" becomes "\x{XXXX}"; every other escape is copied as it stands.
QString TranslateEscapes(std::u16string_view pattern) {
  QString out;
  out.reserve(static_cast<qsizetype>(pattern.size()));
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (c != u'\\' || i + 1 >= pattern.size()) {
      out.append(QChar(c));
      continue;
    }
    const char16_t next = pattern[i + 1];
    if (next == u'u' && i + 5 < pattern.size() + 0 && IsHexDigit(pattern[i + 2]) &&
        IsHexDigit(pattern[i + 3]) && IsHexDigit(pattern[i + 4]) && IsHexDigit(pattern[i + 5])) {
      out.append(QStringLiteral("\\x{"));
      for (size_t k = 2; k <= 5; ++k) out.append(QChar(pattern[i + k]));
      out.append(QChar(u'}'));
      i += 5;
      continue;
    }
    out.append(QChar(c));
    out.append(QChar(next));
    ++i;
  }
  return out;
}

}  // namespace

bool FindMatches(std::u16string_view pattern, std::u16string_view subject, bool firstOnly,
                 std::vector<Span>& matches) {
  matches.clear();
  const QRegularExpression expression(TranslateEscapes(pattern));
  if (!expression.isValid()) return false;
  const QString text = QString::fromUtf16(subject.data(), static_cast<qsizetype>(subject.size()));
  QRegularExpressionMatchIterator it = expression.globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch match = it.next();
    matches.push_back({static_cast<size_t>(match.capturedStart()),
                       static_cast<size_t>(match.capturedLength())});
    if (firstOnly) break;
  }
  return true;
}

}  // namespace kest::regex
