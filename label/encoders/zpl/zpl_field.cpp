#include "label/encoders/zpl/zpl_field.h"

namespace orvane {

namespace {

// Command characters, the hexadecimal indicator itself, and every control byte (NUL, CR, LF ...):
// printers drop or act on those in plain field data.
bool NeedsFieldHex(char c) {
  const auto b = static_cast<unsigned char>(c);
  return c == '^' || c == '~' || c == '_' || b < 0x20 || b == 0x7F;
}

}  // namespace

void AppendZplField(std::string& out, std::string_view prefix, std::string_view data) {
  bool escape = false;
  for (char c : data) escape = escape || NeedsFieldHex(c);
  out.append(escape ? "^FH_^FD" : "^FD");
  out.append(prefix);
  if (!escape) {
    out.append(data);
  } else {
    static const char kDigits[] = "0123456789ABCDEF";
    for (char c : data) {
      if (!NeedsFieldHex(c)) {
        out.push_back(c);
        continue;
      }
      const auto b = static_cast<unsigned char>(c);
      out.push_back('_');
      out.push_back(kDigits[b >> 4]);
      out.push_back(kDigits[b & 15]);
    }
  }
  out.append("^FS\r\n");
}

}  // namespace orvane
