/*
 * Plays a ZPL job into a picture the tests can inspect. The job is cut into commands at each ^ or
 * ~, and these run in order against state that later commands rely on: the field origin, the
 * stored graphics, the bar width and the pending symbol. A symbol command only sets the format and
 * sizes, the following ^FD paints it, and ^FS ends the field. The label is created when the first
 * drawing command needs it, so the width and length must come earlier. A command that matches no
 * branch has no effect.
 */
#include "tests/support/zpl_job_reader.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "tests/support/command_fields.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/native_symbol_paint.h"

namespace kest::test {

namespace {

// Field data with _XX turned back into bytes; false for a broken escape.
bool UndoFieldHex(const std::string& data, std::string& out) {
  out.clear();
  for (size_t i = 0; i < data.size(); ++i) {
    if (data[i] != '_') {
      out.push_back(data[i]);
      continue;
    }
    // Both digits must lie within the data: "_41" gives the byte 0x41, while "_4" at the end is
    // refused.
    if (i + 2 >= data.size() || HexDigit(data[i + 1]) < 0 || HexDigit(data[i + 2]) < 0) return false;
    out.push_back(char(HexDigit(data[i + 1]) * 16 + HexDigit(data[i + 2])));
    // Skips the two digits; the loop itself steps over the underscore.
    i += 2;
  }
  return true;
}

// Turns a decoded download into a picture with 1 for a black dot. A failed decode gives a failed
// picture instead.
RasterPicture PictureOf(const encoders_test::Dots& d) {
  RasterPicture p = BlankLabel(d.width, d.height);
  if (!d.ok) {
    FailPicture(p, "bad graphic download");
    return p;
  }
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) p.black[size_t(y) * d.width + x] = d.dots[y][x] ? 1 : 0;
  return p;
}

// True only if every field is a number; the callers check how many there are.
bool Ints(const std::string& args, std::vector<int>& n) {
  std::vector<CommandField> f;
  std::string error;
  return SplitFields(args, ',', QuoteEscapes::kBackslash, f, error) && ParseNumbers(f, n);
}

}  // namespace

PrintedJob ReadZplJob(const std::string& job) {
  PrintedJob out;
  // Commands from each ^ or ~ to the next.
  std::vector<std::string> commands;
  // Anything before the first ^ or ~ is skipped. Both characters always start a command here, so
  // field data can hold them only as ^FH escapes.
  for (size_t i = job.find_first_of("^~"); i != std::string::npos;) {
    const size_t next = job.find_first_of("^~", i + 1);
    std::string c = job.substr(i, next == std::string::npos ? std::string::npos : next - i);
    while (!c.empty() && (c.back() == '\n' || c.back() == '\r')) c.pop_back();
    commands.push_back(c);
    i = next;
  }
  // These outlive a field: x and y hold until the next ^FO, and barWidth until the next ^BY.
  int width = 0, length = 0, x = 0, y = 0, barWidth = 1;
  bool fieldHex = false;
  std::map<std::string, RasterPicture> graphics;
  // The symbol the next ^FD fills: its format, module and row height.
  ZXing::BarcodeFormat symbol = ZXing::BarcodeFormat::None;
  int module = 0, row = 0;
  RasterPicture& label = out.label;
  // Creates the label once both sizes are known, whichever came first. Once it has a width, later
  // ^PW or ^LL commands no longer change it.
  const auto sized = [&] {
    if (label.width == 0 && width > 0 && length > 0) label = BlankLabel(width, length);
    return label.ok;
  };
  for (const std::string& c : commands) {
    const std::string name = c.substr(0, 3), args = c.size() > 3 ? c.substr(3) : std::string();
    std::vector<int> n;
    if (name == "^PW" && Ints(args, n) && n.size() == 1) {
      width = n[0];
    } else if (name == "^LL" && Ints(args, n) && n.size() == 1) {
      length = n[0];
    } else if (name == "^FO" && Ints(args, n) && n.size() == 2 && sized()) {
      x = n[0], y = n[1];
      if (x < 0 || y < 0) FailPicture(label, "^FO off the label");
    } else if (name == "^GB" && sized()) {
      int w = 0, h = 0, t = 1;
      if (std::sscanf(args.c_str(), "%d,%d,%d", &w, &h, &t) != 3) FailPicture(label, "bad ^GB");
      // A side shorter than the border grows to it, which is how rules are drawn: 100,0,3 becomes
      // a bar 100 wide and 3 high.
      StrokeInside(label, x, y, x + std::max(w, t), y + std::max(h, t), t);
    } else if (name == "^GE" && sized()) {
      int w = 0, h = 0, t = 1;
      if (std::sscanf(args.c_str(), "%d,%d,%d", &w, &h, &t) != 3) FailPicture(label, "bad ^GE");
      EllipseRing(label, x, y, w, h, t);
    } else if (c.rfind("~DGR:", 0) == 0) {
      std::string stored;
      const RasterPicture p = PictureOf(encoders_test::ReadZplDownload(c, &stored));
      // A second download under the same name replaces the first.
      graphics[stored] = p;
    } else if (c.rfind("^XGR:", 0) == 0 && sized()) {
      // The name lies between the colon and the first comma and must equal the stored one exactly.
      const auto found = graphics.find(c.substr(5, c.find(',') - 5));
      if (found == graphics.end()) FailPicture(label, "recall of an unknown graphic");
      else StampPicture(label, found->second, x, y);
    } else if (name == "^BQ" && std::sscanf(args.c_str(), "N,2,%d", &module) == 1) {
      // Reading stops after the module, so the level is not checked. The modules are square, hence
      // the same row height.
      symbol = ZXing::BarcodeFormat::QRCode, row = module;
    } else if (name == "^BX" && std::sscanf(args.c_str(), "N,%d", &module) == 1) {
      symbol = ZXing::BarcodeFormat::DataMatrix, row = module;
    } else if (name == "^BY") {
      barWidth = std::atoi(args.c_str());
    } else if (name == "^B7" && std::sscanf(args.c_str(), "N,%d", &row) == 1) {
      // PDF417 takes its module width from the last ^BY, so that command has to come before this
      // one.
      symbol = ZXing::BarcodeFormat::PDF417, module = barWidth;
    } else if (name == "^FH") {
      fieldHex = true;
    } else if (name == "^FD") {
      std::string data = args;
      // Undone before anything else looks at the data, so the prefix cut below works on real
      // bytes.
      if (fieldHex && !UndoFieldHex(args, data)) FailPicture(label, "broken ^FH escape");
      // Raw control bytes are an error only without ^FH; with it they may come from escapes.
      for (char ch : data)
        if (!fieldHex && (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F))
          FailPicture(label, "control byte in ^FD");
      // A QR field starts with the level, the input mode and a comma: "MA,hello" becomes "hello".
      if (symbol == ZXing::BarcodeFormat::QRCode) data = data.size() >= 3 ? data.substr(3) : std::string();
      if (symbol != ZXing::BarcodeFormat::None && sized())
        PaintNativeSymbol(out, symbol, {name.substr(1), data, x, y, 0, module}, row);
    } else if (name == "^FS") {
      // Escapes and the symbol belong to one field, so the next ^FD must not inherit them.
      fieldHex = false;
      symbol = ZXing::BarcodeFormat::None;
    } else if (name == "^PQ") {
      out.copies = std::atoi(args.c_str());
    }
    if (!label.error.empty()) break;
  }
  // A job that sets both sizes but draws nothing is still a valid blank label.
  if (label.width == 0 && label.error.empty()) sized();
  if (!label.ok) FailPicture(label, "no label size");
  return out;
}

}  // namespace kest::test
