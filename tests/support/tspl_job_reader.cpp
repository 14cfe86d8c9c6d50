/*
 * Plays a TSPL job into a picture the tests can inspect. The job is first split into command
 * lines, with the raw rows of a BITMAP kept beside its text, then each line is split into a name
 * and comma-separated fields and run in job order on one label picture. Shapes and bitmaps change
 * the pixels at once, symbols go through the native symbol painter, and TEXT is only recorded.
 * SIZE has to come before anything that draws. The first error stops the run and is returned in
 * the label.
 */
#include "tests/support/tspl_job_reader.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "tests/support/command_fields.h"
#include "tests/support/native_symbol_paint.h"

namespace kest::test {

namespace {

// Rounds to the nearest dot: 60 mm at 203 dpi is 12180 / 25.4 = 479.5, so 480 dots.
int MillimetresToDots(int mm, int dpi) { return int(std::lround(mm * dpi / 25.4)); }

// The command word and its arguments.
void SplitCommand(const std::string& line, std::string& name, std::string& args) {
  // A command without arguments, such as CLS, has no space: the whole line is then the name and
  // args is empty.
  const size_t space = line.find(' ');
  name = line.substr(0, space);
  args = space == std::string::npos ? std::string() : line.substr(space + 1);
}

// The type names accepted in BARCODE's third field. A name outside this table makes the whole
// command malformed.
const std::map<std::string, ZXing::BarcodeFormat>& BarcodeTypes() {
  static const std::map<std::string, ZXing::BarcodeFormat> types = {
      {"UPCA", ZXing::BarcodeFormat::UPCA},     {"UPCE", ZXing::BarcodeFormat::UPCE},
      {"EAN13", ZXing::BarcodeFormat::EAN13},   {"EAN8", ZXing::BarcodeFormat::EAN8},
      {"39", ZXing::BarcodeFormat::Code39},     {"93", ZXing::BarcodeFormat::Code93},
      {"EAN128", ZXing::BarcodeFormat::Code128}, {"CODA", ZXing::BarcodeFormat::Codabar},
  };
  return types;
}

// The numbers of fields [0, count) and the quoted data in the last field.
bool NumbersAndData(const std::vector<CommandField>& f, size_t count, std::vector<int>& numbers, std::string& data) {
  // The count must match exactly, so a missing or extra field is refused. Callers pass a picked
  // and reordered list, which makes the indexes in n differ from the field positions in the
  // command.
  if (f.size() != count + 1 || !f.back().quoted) return false;
  return ParseNumbers(std::vector<CommandField>(f.begin(), f.begin() + long(count)), numbers) &&
         (data = f.back().text, true);
}

}  // namespace

PrintedJob ReadTsplJob(const std::string& job, int dpi) {
  PrintedJob out;
  std::vector<CommandLine> lines;
  std::string error;
  if (!SplitCommandLines(job, "BITMAP ", 5, lines, error)) {
    out.label.error = error;
    return out;
  }
  // A reference into out, so whatever is painted or failed below is already part of the returned
  // job.
  RasterPicture& label = out.label;
  for (const CommandLine& line : lines) {
    std::string name, args;
    SplitCommand(line.text, name, args);
    std::vector<CommandField> f;
    if (!SplitFields(args, ',', QuoteEscapes::kBracketed, f, error)) {
      FailPicture(label, name + ": " + error);
      break;
    }
    std::vector<int> n;
    std::string data;
    // The name is tested before the numbers are parsed, so at most one branch fills n for a line.
    // A known name with the wrong fields matches no branch and ends in the last one.
    if (name == "SIZE") {
      int w = 0, h = 0;
      if (std::sscanf(args.c_str(), "%d mm,%d mm", &w, &h) != 2) return out;
      label = BlankLabel(MillimetresToDots(w, dpi), MillimetresToDots(h, dpi));
    } else if (name == "CLS") {
      // Clears to a blank picture of the size the label already has.
      label = BlankLabel(label.width, label.height);
    } else if (name == "GAP" || name == "SPEED" || name == "DENSITY" || name == "DIRECTION") {
    } else if (name == "PRINT" && ParseNumbers(f, n) && n.size() == 2) {
      out.copies = n[0];
    } else if (name == "BAR" && ParseNumbers(f, n) && n.size() == 4) {
      FillRect(label, n[0], n[1], n[2], n[3]);
    } else if (name == "BOX" && ParseNumbers(f, n) && n.size() == 5) {
      StrokeInside(label, n[0], n[1], n[2], n[3], n[4]);
    } else if (name == "ELLIPSE" && ParseNumbers(f, n) && n.size() == 5) {
      EllipseRing(label, n[0], n[1], n[2], n[3], n[4]);
    } else if (name == "BITMAP" && f.size() == 6 &&
               ParseNumbers(std::vector<CommandField>(f.begin(), f.end() - 1), n) && n[4] >= 0 && n[4] <= 2) {
      // The range check on n[4] above leaves 2 as the only value for the last case.
      const Stamp how = n[4] == 0 ? Stamp::kOverwrite : n[4] == 1 ? Stamp::kOr : Stamp::kXor;
      // Only a negative origin fails here. The sixth field is left out of n because the dots come
      // from line.rows.
      if (n[0] < 0 || n[1] < 0) FailPicture(label, "BITMAP off the label");
      StampPicture(label, PictureOfRows(line.rows, n[2], n[3], false), n[0], n[1], how);
    } else if (name == "BARCODE" && f.size() == 9 && f[2].quoted && BarcodeTypes().count(f[2].text) &&
               NumbersAndData({f[0], f[1], f[3], f[4], f[5], f[6], f[7], f[8]}, 7, n, data)) {
      // Without the type, n holds x, y, height, readable, angle, narrow, wide. So n[4] is the
      // angle, n[5] the narrow bar and n[2] the height.
      PaintNativeSymbol(out, BarcodeTypes().at(f[2].text), {name, data, n[0], n[1], n[4], n[5]}, n[2]);
    } else if (name == "QRCODE" && f.size() == 7 && NumbersAndData({f[0], f[1], f[3], f[5], f[6]}, 4, n, data)) {
      // The level and mode fields are skipped, leaving x, y, cell, angle. The cells are square, so
      // n[2] serves as both module and row height.
      PaintNativeSymbol(out, ZXing::BarcodeFormat::QRCode, {name, data, n[0], n[1], n[3], n[2]}, n[2]);
    } else if (name == "PDF417" && NumbersAndData(f, 5, n, data)) {
      // All fields are used in their own order: n[2] is the module width, n[3] the row height and
      // n[4] the angle.
      PaintNativeSymbol(out, ZXing::BarcodeFormat::PDF417, {name, data, n[0], n[1], n[4], n[2]}, n[3]);
    } else if (name == "DMATRIX" && f.size() == 8 && NumbersAndData({f[0], f[1], f[2], f[3], f[7]}, 4, n, data)) {
      // Fields 4 to 6 are not read, and the angle is fixed at 0 because the command has no turn.
      PaintNativeSymbol(out, ZXing::BarcodeFormat::DataMatrix, {name, data, n[0], n[1], 0, n[2]}, n[3]);
    } else if (name == "TEXT" && f.size() == 7 && f[2].quoted &&
               NumbersAndData({f[0], f[1], f[3], f[4], f[5], f[6]}, 5, n, data)) {
      // Text is not painted, since the printer's fonts are not available here; a test checks the
      // recorded data, position and angle.
      out.natives.push_back({name, data, n[0], n[1], n[2], 0});
      if (n[0] < 0 || n[1] < 0 || n[0] >= label.width || n[1] >= label.height) FailPicture(label, "TEXT off the label");
    } else {
      FailPicture(label, "unknown or malformed command: " + line.text.substr(0, 40));
    }
    // Later commands would draw on a label that has already failed, and the first error is the
    // useful one.
    if (!label.error.empty()) break;
  }
  // Reached without a usable label when the job never set a size.
  if (!label.ok) FailPicture(label, "no label size");
  return out;
}

}  // namespace kest::test
