/*
 * Cuts printer command text into parts for the job readers. SplitCommandLines separates a job into
 * commands and keeps binary rows apart, SplitFields separates the arguments of one command and
 * undoes its escapes, and ParseNumbers turns unquoted fields into integers. On failure they return
 * false, the two splitters with a reason, and the output may hold what was read so far.
 */
#include "tests/support/command_fields.h"

#include <charconv>

namespace kest::test {

namespace {

bool IsControl(char c) {
  // Where char is signed, bytes from 0x80 up, as in UTF-8 text, would be negative and pass for
  // control bytes without this cast.
  const auto b = static_cast<unsigned char>(c);
  return b < 0x20 || b == 0x7F;
}

// The escape at args[i] (a backslash) undone onto out; i moves past it.
bool Unescape(std::string_view args, size_t& i, QuoteEscapes escapes, std::string& out, std::string& error) {
  if (escapes == QuoteEscapes::kBackslash) {
    // The comma operator sets the reason and then returns false.
    if (i + 1 >= args.size()) return error = "escape at the end of the data", false;
    const char c = args[i + 1];
    if (c == '"' || c == '\\') out.push_back(c);
    else if (c == 'r') out.push_back('\r');
    else if (c == 'n') out.push_back('\n');
    else return error = std::string("unknown escape \\") + c, false;
    i += 2;
    return true;
  }
  // Each code is four characters long. Taking it whole keeps the quote inside \["] from closing
  // the field.
  for (const auto& [code, value] : {std::pair{"\\[\"]", '"'}, {"\\[R]", '\r'}, {"\\[A]", '\n'}}) {
    if (args.substr(i, 4) == code) {
      out.push_back(value);
      i += 4;
      return true;
    }
  }
  out.push_back('\\');
  ++i;
  return true;
}

}  // namespace

bool SplitFields(std::string_view args, char separator, QuoteEscapes escapes, std::vector<CommandField>& out,
                 std::string& error) {
  out.clear();
  CommandField field;
  for (size_t i = 0;;) {
    // The end of the text closes a field just as a separator does: "a," gives two fields and an
    // empty text gives one empty field.
    if (i == args.size() || args[i] == separator) {
      out.push_back(std::move(field));
      field = {};
      if (i == args.size()) return true;
      ++i;
      continue;
    }
    // A quote opens quoted data only at the start of a field; in a"b it is plain text.
    if (args[i] != '"' || !field.text.empty() || field.quoted) {
      field.text.push_back(args[i++]);
      continue;
    }
    field.quoted = true;
    for (++i; i < args.size() && args[i] != '"';) {
      if (IsControl(args[i])) return error = "control byte in quoted data", false;
      if (args[i] != '\\') {
        field.text.push_back(args[i++]);
      } else if (!Unescape(args, i, escapes, field.text, error)) {
        return false;
      }
    }
    if (i >= args.size()) return error = "quoted data not closed", false;
    ++i;  // the closing quote
    if (i < args.size() && args[i] != separator) return error = "text after quoted data", false;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool ParseNumber(std::string_view text, int& value) {
  if (text.empty()) return false;
  // from_chars takes no leading space or plus sign and reports overflow in ec; the check of end
  // refuses a tail, as in "12x".
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseNumbers(const std::vector<CommandField>& fields, std::vector<int>& values) {
  values.clear();
  for (const CommandField& f : fields) {
    int v = 0;
    // A quoted "12" is text, not a number.
    if (f.quoted || !ParseNumber(f.text, v)) return false;
    values.push_back(v);
  }
  return true;
}

bool SplitCommandLines(const std::string& job, std::string_view graphicPrefix, int fieldsBeforeRows,
                       std::vector<CommandLine>& out, std::string& error) {
  out.clear();
  size_t i = 0;
  while (i < job.size()) {
    CommandLine line;
    if (!graphicPrefix.empty() && job.compare(i, graphicPrefix.size(), graphicPrefix) == 0) {
      size_t at = i + graphicPrefix.size();
      std::vector<int> numbers;
      for (int k = 0; k < fieldsBeforeRows; ++k) {
        const size_t comma = job.find(',', at);
        int v = 0;
        if (comma == std::string::npos || !ParseNumber(std::string_view(job).substr(at, comma - at), v))
          return error = "bad graphic fields at " + std::to_string(i), false;
        numbers.push_back(v);
        at = comma + 1;
      }
      // The count is tested first, since the size is read from the third and fourth numbers.
      if (fieldsBeforeRows < 4 || numbers[2] < 0 || numbers[3] < 0) return error = "bad graphic size", false;
      // Rows may contain CR LF bytes, so their end is counted, not searched for: "0,0,2,3," is
      // followed by 2 x 3 = 6 bytes. Multiplying as size_t avoids int overflow.
      const size_t count = size_t(numbers[2]) * size_t(numbers[3]);
      if (at + count + 2 > job.size() || job.compare(at + count, 2, "\r\n") != 0)
        return error = "graphic rows cut short at " + std::to_string(i), false;
      line.text = job.substr(i, at - i);
      line.rows = job.substr(at, count);
      out.push_back(std::move(line));
      i = at + count + 2;
      continue;
    }
    const size_t end = job.find("\r\n", i);
    if (end == std::string::npos) return error = "command not ended by CR LF at " + std::to_string(i), false;
    line.text = job.substr(i, end - i);
    out.push_back(std::move(line));
    i = end + 2;
  }
  return true;
}

}  // namespace kest::test
