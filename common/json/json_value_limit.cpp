#include "common/json/json_value_limit.h"

#include <string>
#include <vector>

#include "common/json/json_bytes.h"

namespace orvane {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool EndsScalar(char c) { return IsSpace(c) || c == ',' || c == ']' || c == '}' || c == ':' || c == '/'; }

// Past a comment starting at i ("//" to the line's end, "/*" to "*/"); i itself when none starts there.
size_t SkipComment(std::string_view text, size_t i) {
  if (i + 1 >= text.size() || text[i] != '/') return i;
  if (text[i + 1] == '/') {
    const size_t end = text.find('\n', i + 2);
    return end == std::string_view::npos ? text.size() : end + 1;
  }
  if (text[i + 1] == '*') {
    const size_t end = text.find("*/", i + 2);
    return end == std::string_view::npos ? text.size() : end + 2;
  }
  return i;
}

// Past the string whose opening quote is at i (the text's end when it is not closed).
size_t SkipString(std::string_view text, size_t i) {
  for (++i; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == '"') {
      return i + 1;
    }
  }
  return text.size();
}

struct Open {
  char closer;      // ']' or '}'
  size_t wholeEnd;  // end of its last whole value (just after the bracket while it has none)
  bool nameNext;    // an object awaiting a member name
};

JsonValuePrefix Cut(const std::vector<Open>& open) {
  JsonValuePrefix prefix{open.back().wholeEnd, {}, true};
  for (auto it = open.rbegin(); it != open.rend(); ++it) prefix.closing.push_back(it->closer);
  return prefix;
}

}  // namespace

JsonValuePrefix FirstJsonValues(std::string_view text, size_t maxValues) {
  const JsonValuePrefix whole{text.size(), {}, false};
  // Every value takes at least one byte.
  if (text.size() <= maxValues) return whole;
  std::vector<Open> open;
  size_t values = 0;
  size_t i = 0;
  // A value ended at `end`: it is the last whole one of the innermost container.
  const auto ended = [&](size_t end) {
    if (!open.empty()) open.back().wholeEnd = end;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (IsSpace(c) || c == ',' || c == ':') {
      if (c == ',' && !open.empty() && open.back().closer == '}') open.back().nameNext = true;
      ++i;
      continue;
    }
    if (c == '/') {
      const size_t next = SkipComment(text, i);
      if (next == i) return whole;
      i = next;
      continue;
    }
    if (c == ']' || c == '}') {
      if (open.empty()) return whole;
      open.pop_back();
      ++i;
      if (open.empty()) return whole;  // the root value is whole; what follows is not read
      ended(i);
      continue;
    }
    const bool name = c == '"' && !open.empty() && open.back().nameNext;
    if (name) {
      open.back().nameNext = false;
      i = SkipString(text, i);
      continue;
    }
    // A value starts here.
    if (++values > maxValues) return open.empty() ? whole : Cut(open);
    if (c == '[' || c == '{') {
      open.push_back({c == '[' ? ']' : '}', i + 1, c == '{'});
      ++i;
      continue;
    }
    if (c == '"') {
      i = SkipString(text, i);
    } else {
      while (i < text.size() && !EndsScalar(text[i])) ++i;
    }
    if (open.empty()) return whole;
    ended(i);
  }
  return whole;
}

bool ParseFirstJsonValues(const char* data, size_t length, size_t maxValues, Json::Value& out, bool& cut) {
  cut = false;
  if (data == nullptr) return ParseJsonBytes(data, length, out);
  const JsonValuePrefix prefix = FirstJsonValues(std::string_view(data, length), maxValues);
  if (!prefix.cut) return ParseJsonBytes(data, length, out);
  cut = true;
  std::string text(data, prefix.length);
  text += prefix.closing;
  return ParseJsonBytes(text.data(), text.size(), out);
}

}  // namespace orvane
