#include "platform/regex/regex_search.h"

#include <QRegularExpression>
#include <QString>

namespace kest::regex {
namespace {

// ECMAScript's white space and line terminators: the members of "\s", written for PCRE's class
// syntax. Zs is U+0020, U+00A0, U+1680, U+2000-U+200A, U+202F, U+205F, U+3000.
constexpr char16_t kWhiteSpaceMembers[] =
    u"\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}"
    u"\\x{3000}\\x{FEFF}";

bool IsHexDigit(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QString WhiteSpaceClass(bool negated) {
  return QStringLiteral("[") + (negated ? QStringLiteral("^") : QString()) +
         QString::fromUtf16(kWhiteSpaceMembers) + QStringLiteral("]");
}

// Rewrites an ECMAScript pattern into PCRE's dialect where the two differ: "\uXXXX" becomes
// "\x{XXXX}", "\s" and "\S" take ECMAScript's white space, "$" outside a class matches only at the
// end of the text (PCRE's also matches before a final line feed), "[]" matches nothing and "[^]"
// any character. Every other escape is copied as it stands.
class Translator {
 public:
  explicit Translator(std::u16string_view pattern) : pattern_(pattern) {}

  QString Run() {
    while (at_ < pattern_.size()) {
      const char16_t c = pattern_[at_];
      if (c == u'[') {
        Class();
      } else if (c == u'$') {
        out_.append(QStringLiteral("\\z"));
        ++at_;
      } else if (c == u'\\' && at_ + 1 < pattern_.size()) {
        Escape(out_, false);
      } else {
        out_.append(QChar(c));
        ++at_;
      }
    }
    return out_;
  }

 private:
  // The escape at at_ (a backslash and at least one more unit). Inside a class "\s" adds the
  // members; "\S" there is reported through nonSpace_ and left to the class.
  void Escape(QString& to, bool inClass) {
    const char16_t next = pattern_[at_ + 1];
    if (next == u'u' && at_ + 5 < pattern_.size() && IsHexDigit(pattern_[at_ + 2]) && IsHexDigit(pattern_[at_ + 3]) &&
        IsHexDigit(pattern_[at_ + 4]) && IsHexDigit(pattern_[at_ + 5])) {
      to.append(QStringLiteral("\\x{"));
      for (size_t k = 2; k <= 5; ++k) to.append(QChar(pattern_[at_ + k]));
      to.append(QChar(u'}'));
      at_ += 6;
      return;
    }
    at_ += 2;
    if (next == u's') {
      to.append(inClass ? QString::fromUtf16(kWhiteSpaceMembers) : WhiteSpaceClass(false));
    } else if (next == u'S' && inClass) {
      nonSpace_ = true;
    } else if (next == u'S') {
      to.append(WhiteSpaceClass(true));
    } else {
      to.append(QChar(u'\\'));
      to.append(QChar(next));
    }
  }

  // A class from "[" to its first unescaped "]" (ECMAScript: a "]" right after "[" or "[^" ends it).
  void Class() {
    ++at_;
    const bool negated = at_ < pattern_.size() && pattern_[at_] == u'^';
    if (negated) ++at_;
    QString members;
    nonSpace_ = false;
    while (at_ < pattern_.size() && pattern_[at_] != u']') {
      if (pattern_[at_] == u'\\' && at_ + 1 < pattern_.size()) {
        Escape(members, true);
      } else {
        if (pattern_[at_] == u'[') members.append(QChar(u'\\'));  // PCRE reads "[:" as a POSIX class
        members.append(QChar(pattern_[at_++]));
      }
    }
    if (at_ >= pattern_.size()) {  // unterminated: left for PCRE to refuse
      out_.append(QChar(u'['));
      return;
    }
    ++at_;
    const QString set = members.isEmpty() ? QString() : QStringLiteral("[") + members + QStringLiteral("]");
    if (!nonSpace_) {
      if (members.isEmpty())
        out_.append(negated ? QStringLiteral("(?s:.)") : QStringLiteral("(?!)"));
      else
        out_.append(QStringLiteral("[") + (negated ? QStringLiteral("^") : QString()) + members + QStringLiteral("]"));
      return;
    }
    // "\S" in a class: the other members or a non-space; negated, a space that is none of them.
    if (!negated)
      out_.append(set.isEmpty() ? WhiteSpaceClass(true) : QStringLiteral("(?:") + set + QStringLiteral("|") + WhiteSpaceClass(true) + QStringLiteral(")"));
    else
      out_.append(set.isEmpty() ? WhiteSpaceClass(false) : QStringLiteral("(?:(?!") + set + QStringLiteral(")") + WhiteSpaceClass(false) + QStringLiteral(")"));
  }

  std::u16string_view pattern_;
  size_t at_ = 0;
  bool nonSpace_ = false;
  QString out_;
};

}  // namespace

bool FindMatches(std::u16string_view pattern, std::u16string_view subject, bool firstOnly,
                 std::vector<Span>& matches) {
  matches.clear();
  const QRegularExpression expression(Translator(pattern).Run());
  if (!expression.isValid()) return false;
  // Not fromUtf16, which drops a leading U+FEFF as a byte-order mark and shifts every position.
  const QString text(reinterpret_cast<const QChar*>(subject.data()), static_cast<qsizetype>(subject.size()));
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
