/*
 * Splits a file into lines that each keep their own bytes beside the name and value read from
 * them, so lookups use the decoded text while Serialize only joins the bytes again. Parse settles
 * the encoding and the byte-order mark first, because Decode and Encode rely on them for later
 * edits. Edits build new lines through MakeLine, and positions found by the lookups hold only
 * until a line is inserted or erased.
 */
#include "platform/profile/ini_document.h"

#include "platform/codepage/codepage.h"
#include "platform/codepage/compare.h"

namespace kest::profile {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f'; }

// Returns a view into the caller's text, so that text must outlive the result.
std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A value enclosed in a matching pair of single or double quotes loses them.
std::u16string_view Unquote(std::u16string_view text) {
  // A lone quote is both first and last character; the size check leaves it as it is. Only one
  // pair goes: ""a"" becomes "a".
  if (text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') && text.back() == text.front())
    return text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  IniDocument doc;
  size_t unit = 1;
  if (bytes.starts_with(kUtf16LeBom)) {
    doc.encoding_ = Encoding::kUtf16Le;
    doc.bom_ = kUtf16LeBom;
    unit = 2;
  } else if (bytes.starts_with(kUtf8Bom)) {
    doc.bom_ = kUtf8Bom;
  }
  bytes.remove_prefix(doc.bom_.size());
  // In UTF-16 the high byte must be zero too, or U+010A, stored as 0A 01, would pass for a line
  // feed.
  const auto unitIs = [&](size_t at, char c) { return bytes[at] == c && (unit == 1 || bytes[at + 1] == 0); };

  size_t start = 0;
  size_t at = 0;
  while (start < bytes.size()) {
    size_t end = bytes.size();
    size_t next = bytes.size();
    // Steps by whole units; an odd last byte of UTF-16 is not tested but stays in the last line's
    // raw bytes.
    for (at = start; at + unit <= bytes.size(); at += unit) {
      if (unitIs(at, '\n')) {
        end = at;
        next = at + unit;
        // For "a=1\r\n" from 0, the line feed is at 4, so end becomes 3 and next 5: raw is "a=1",
        // ending "\r\n". The check against start keeps an empty line from looking at bytes before
        // it.
        if (end >= start + unit && unitIs(end - unit, '\r')) end -= unit;
        break;
      }
    }
    // MakeLine fills raw by encoding the decoded text again, which can differ from the input, so
    // raw is then overwritten.
    Line line = doc.MakeLine(doc.Decode(bytes.substr(start, end - start)));
    line.raw.assign(bytes.substr(start, end - start));  // keep the bytes exactly as read
    line.ending.assign(bytes.substr(end, next - end));
    doc.lines_.push_back(std::move(line));
    start = next;
  }
  return doc;
}

std::string IniDocument::Serialize() const {
  std::string out = bom_;
  for (const Line& line : lines_) out += line.raw + line.ending;
  return out;
}

std::u16string IniDocument::Decode(std::string_view raw) const {
  if (encoding_ == Encoding::kUtf8) return codepage::Utf8ToUtf16(raw);
  std::u16string text;
  text.reserve(raw.size() / 2);
  // The unsigned casts stop bytes above 0x7F from spreading their sign into the other half; 41 04
  // gives U+0441.
  for (size_t i = 0; i + 1 < raw.size(); i += 2)
    text.push_back(static_cast<char16_t>(static_cast<uint8_t>(raw[i]) | (static_cast<uint8_t>(raw[i + 1]) << 8)));
  return text;
}

std::string IniDocument::Encode(std::u16string_view text) const {
  if (encoding_ == Encoding::kUtf8) return codepage::Utf16ToUtf8(text);
  std::string raw;
  raw.reserve(text.size() * 2);
  for (char16_t c : text) {
    raw.push_back(static_cast<char>(c & 0xFF));
    raw.push_back(static_cast<char>(c >> 8));
  }
  return raw;
}

IniDocument::Line IniDocument::MakeLine(std::u16string_view text) const {
  Line line;
  line.raw = Encode(text);
  const std::u16string_view trimmed = Trim(text);
  if (trimmed.starts_with(u'[')) {
    std::u16string_view name = trimmed.substr(1);
    // The last bracket closes the name, so "[a]b] x" names "a]b"; with no bracket the rest of the
    // line is the name.
    const size_t close = name.rfind(u']');
    if (close != std::u16string_view::npos) name = name.substr(0, close);
    line.kind = Kind::kSection;
    line.name = Trim(name);
  } else if (!trimmed.starts_with(u';')) {
    // The first equals sign splits the line, so later ones belong to the value. A line with
    // nothing before it stays kOther and is kept but not found.
    const size_t equals = trimmed.find(u'=');
    if (equals != std::u16string_view::npos && !Trim(trimmed.substr(0, equals)).empty()) {
      line.kind = Kind::kKey;
      line.name = Trim(trimmed.substr(0, equals));
      // Trimmed before the quotes go, so blanks inside them survive.
      line.value = Unquote(Trim(trimmed.substr(equals + 1)));
    }
  }
  return line;
}

std::string IniDocument::Newline() const {
  // The first ending in the file sets the style for added lines; it is already encoded, so it can
  // be appended to raw bytes directly.
  for (const Line& line : lines_)
    if (!line.ending.empty()) return line.ending;
  return Encode(u"\n");
}

void IniDocument::TerminateLine(size_t index) {
  // Only the last line can lack an ending; without one, a line added after it would run on from
  // its text.
  if (lines_[index].ending.empty()) lines_[index].ending = Newline();
}

std::vector<std::u16string> IniDocument::SectionNames() const {
  std::vector<std::u16string> names;
  for (const Line& line : lines_)
    if (line.kind == Kind::kSection && !line.name.empty()) names.push_back(line.name);
  return names;
}

size_t IniDocument::FindSection(std::u16string_view section) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].kind == Kind::kSection && codepage::EqualsIgnoringCase(lines_[i].name, section)) return i;
  return std::string::npos;
}

size_t IniDocument::SectionEnd(size_t header) const {
  // With no later header this is the line count, one past the last line.
  size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != Kind::kSection) ++end;
  return end;
}

size_t IniDocument::FindKey(size_t header, std::u16string_view key) const {
  // The search stops at the next header, so keys under a later section of the same name are not
  // seen.
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == Kind::kKey && codepage::EqualsIgnoringCase(lines_[i].name, key)) return i;
  return std::string::npos;
}

bool IniDocument::Find(std::u16string_view section, std::u16string_view key, std::u16string& value) const {
  const size_t header = FindSection(section);
  if (header == std::string::npos) return false;
  const size_t line = FindKey(header, key);
  if (line == std::string::npos) return false;
  // Assigned only on success; on false the caller's value is untouched.
  value = lines_[line].value;
  return true;
}

void IniDocument::Set(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  size_t header = FindSection(section);
  if (header == std::string::npos) {
    if (!lines_.empty()) {
      TerminateLine(lines_.size() - 1);
      // One empty line separates the new section from what precedes it, unless the last line is
      // already blank.
      if (!Trim(Decode(lines_.back().raw)).empty()) {
        Line blank;
        blank.ending = Newline();
        lines_.push_back(std::move(blank));
      }
    }
    std::u16string text = u"[";
    text.append(section).append(u"]");
    Line line = MakeLine(text);
    line.ending = Newline();
    lines_.push_back(std::move(line));
    header = lines_.size() - 1;
  }

  const size_t existing = FindKey(header, key);
  if (existing != std::string::npos) {
    // Keep the indentation and spelling of the key; only the value changes.
    std::u16string text = Decode(lines_[existing].raw);
    // A kKey line has an equals sign, so find succeeds. Setting "new" on "  Name = old" gives "
    // Name =new".
    text.resize(text.find(u'=') + 1);
    text.append(value);
    Line line = MakeLine(text);
    line.ending = lines_[existing].ending;
    lines_[existing] = std::move(line);
    return;
  }

  // Starting at the header puts the first key of an empty section right below it. With the header
  // at 0, keys at 1 and 2 and a blank at 3, the new key goes in at 3, before the blank.
  size_t after = header;
  const size_t end = SectionEnd(header);
  for (size_t i = header + 1; i < end; ++i)
    if (lines_[i].kind == Kind::kKey) after = i;
  TerminateLine(after);
  std::u16string text(key);
  text.append(u"=").append(value);
  Line line = MakeLine(text);
  line.ending = Newline();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1), std::move(line));
}

bool IniDocument::RemoveKey(std::u16string_view section, std::u16string_view key) {
  const size_t header = FindSection(section);
  if (header == std::string::npos) return false;
  const size_t line = FindKey(header, key);
  if (line == std::string::npos) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
  return true;
}

bool IniDocument::RemoveSection(std::u16string_view section) {
  // Every section of that name goes, so a later duplicate cannot take its place.
  bool removed = false;
  // Searched afresh after each erase, since the lines behind it have moved.
  for (size_t header = FindSection(section); header != std::string::npos; header = FindSection(section)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
    removed = true;
  }
  return removed;
}

}  // namespace kest::profile
