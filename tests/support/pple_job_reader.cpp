/*
 * Replays a print job onto a label picture. The job is split into command lines, each line into a
 * name and fields, and a chain of branches checks the fields before acting on them. The q command
 * must precede Q, since Q makes the blank label from the width q stored. Symbols and text are also
 * recorded as marks, and the first error ends the replay.
 */
#include "tests/support/pple_job_reader.h"

#include <cctype>
#include <map>
#include <vector>

#include "tests/support/command_fields.h"
#include "tests/support/native_symbol_paint.h"

namespace kest::test {

namespace {

const std::map<std::string, ZXing::BarcodeFormat>& BarcodeCodes() {
  // Four codes, 1, 1A, 1B and 1C, lead to the same Code 128 writer.
  static const std::map<std::string, ZXing::BarcodeFormat> codes = {
      {"UA0", ZXing::BarcodeFormat::UPCA},    {"UE0", ZXing::BarcodeFormat::UPCE},
      {"E30", ZXing::BarcodeFormat::EAN13},   {"E80", ZXing::BarcodeFormat::EAN8},
      {"3", ZXing::BarcodeFormat::Code39},    {"3F", ZXing::BarcodeFormat::Code93},
      {"1", ZXing::BarcodeFormat::Code128},   {"1A", ZXing::BarcodeFormat::Code128},
      {"1B", ZXing::BarcodeFormat::Code128},  {"1C", ZXing::BarcodeFormat::Code128},
      {"K", ZXing::BarcodeFormat::Codabar},   {"2", ZXing::BarcodeFormat::ITF},
  };
  return codes;
}

// A field's number after its letter prefix ("o90", "r4"); false when it does not start so.
bool Prefixed(const CommandField& f, char prefix, int& value) {
  // Quoted fields never match, so data that happens to start with the letter is not taken for a
  // setting.
  return !f.quoted && !f.text.empty() && f.text[0] == prefix && ParseNumber(std::string_view(f.text).substr(1), value);
}

// Collects the numbers at the listed positions, in list order, so an index into n is not a field
// index. A missing, quoted or non-numeric field gives false and may leave n partly filled; the
// next call clears it.
bool NumbersOf(const std::vector<CommandField>& f, std::initializer_list<size_t> at, std::vector<int>& n) {
  n.clear();
  for (size_t i : at) {
    int v = 0;
    if (i >= f.size() || f[i].quoted || !ParseNumber(f[i].text, v)) return false;
    n.push_back(v);
  }
  return true;
}

// The 2D command "b": its symbology, module sizes and turn from the lettered fields.
bool PaintSymbol(PrintedJob& out, const std::vector<CommandField>& f) {
  std::vector<int> at;
  if (f.size() < 4 || !f.back().quoted || !NumbersOf(f, {0, 1}, at)) return false;
  const std::string& kind = f[2].text;
  int angle = -1, module = 0, row = 0;
  // Starts after the kind and stops before the quoted data. Fields that match no setting, such as
  // the two zeros of a QR command, are passed over.
  for (size_t i = 3; i + 1 < f.size(); ++i) {
    int v = 0;
    if (Prefixed(f[i], 'o', v)) angle = v;
    // QR and DX modules are square, so one number sets both sizes; P gives width and row height
    // separately.
    if (kind == "QR" && Prefixed(f[i], 'r', v)) module = row = v;
    if (kind == "DX" && Prefixed(f[i], 'm', v)) module = row = v;
    if (kind == "P" && Prefixed(f[i], 'x', v)) module = v;
    if (kind == "P" && Prefixed(f[i], 'y', v)) row = v;
  }
  const ZXing::BarcodeFormat format = kind == "QR"   ? ZXing::BarcodeFormat::QRCode
                                      : kind == "P"  ? ZXing::BarcodeFormat::PDF417
                                      : kind == "DX" ? ZXing::BarcodeFormat::DataMatrix
                                                     : ZXing::BarcodeFormat::None;
  // A missing turn makes the command malformed. A missing module size stays 0 and is refused by
  // PaintNativeSymbol instead.
  if (format == ZXing::BarcodeFormat::None || angle < 0) return false;
  // The result can be ignored because a refused symbol leaves its failure on the label, where the
  // command loop looks for it.
  PaintNativeSymbol(out, format, {"b" + kind, f.back().text, at[0], at[1], angle, module}, row);
  return true;
}

}  // namespace

PrintedJob ReadPpleJob(const std::string& job) {
  PrintedJob out;
  std::vector<CommandLine> lines;
  std::string error;
  if (!SplitCommandLines(job, "GW", 4, lines, error)) {
    out.label.error = error;
    return out;
  }
  int width = 0;
  RasterPicture& label = out.label;
  for (const CommandLine& line : lines) {
    const std::string& text = line.text;
    // The command is the leading letters (one or two: "LO", "RF1" takes its digit as a field).
    size_t nameEnd = 0;
    while (nameEnd < text.size() && std::isalpha(static_cast<unsigned char>(text[nameEnd]))) ++nameEnd;
    // For "LO10,20,300,4" the name is "LO" and the first field is 10.
    const std::string name = text.substr(0, nameEnd);
    std::vector<CommandField> f;
    if (!SplitFields(std::string_view(text).substr(nameEnd), ',', QuoteEscapes::kBackslash, f, error)) {
      FailPicture(label, name + ": " + error);
      break;
    }
    std::vector<int> n;
    if (name == "N" && text == "N") {
      // Clearing keeps the size of the present label.
      if (width > 0) label = BlankLabel(label.width, label.height);
    } else if (name == "q" && NumbersOf(f, {0}, n)) {
      // Only stores the width; the label is not resized until a Q follows.
      width = n[0];
    } else if (name == "Q" && NumbersOf(f, {0, 1}, n)) {
      // The gap, n[1], must be a number but has no effect on the picture.
      label = BlankLabel(width, n[0]);
    } else if (text == "I8,G" || text == "R0,0" || text == "ZT") {
    } else if (name == "LO" && f.size() == 4 && NumbersOf(f, {0, 1, 2, 3}, n)) {
      FillRect(label, n[0], n[1], n[2], n[3]);
    } else if (name == "LS" && f.size() == 5 && NumbersOf(f, {0, 1, 2, 3, 4}, n)) {
      // The thickness is the third field but the last argument: LS10,20,3,110,20 draws from (10,
      // 20) to (110, 20), 3 thick.
      ThickLine(label, n[0], n[1], n[3], n[4], n[2]);
    } else if (name == "X" && f.size() == 5 && NumbersOf(f, {0, 1, 2, 3, 4}, n)) {
      StrokeInside(label, n[0], n[1], n[3], n[4], n[2]);
    } else if (name == "GW" && NumbersOf(f, {0, 1, 2, 3}, n)) {
      if (n[0] < 0 || n[1] < 0) FailPicture(label, "GW off the label");
      // n[2] is the bytes in a row and n[3] the number of rows.
      StampPicture(label, PictureOfRows(line.rows, n[2], n[3], false), n[0], n[1]);
    } else if (name == "B" && f.size() == 9 && BarcodeCodes().count(f[3].text) && f[8].quoted &&
               NumbersOf(f, {0, 1, 2, 4, 5, 6}, n) && (f[7].text == "B" || f[7].text == "N")) {
      // The code at field 3 is skipped in the list, so n[3] is the narrow width and n[5] the
      // height. With 2,4,80 in fields 4 to 6, the module is 2 and the height 80; the wide width 4
      // is only checked to be a number.
      PaintNativeSymbol(out, BarcodeCodes().at(f[3].text), {name, f[8].text, n[0], n[1], n[2], n[3]}, n[5]);
    } else if (name == "b" && PaintSymbol(out, f)) {
    } else if (name == "T" && f.size() == 8 && f[7].quoted && NumbersOf(f, {0, 1, 2}, n)) {
      if (n[0] < 0 || n[1] < 0 || n[0] >= label.width || n[1] >= label.height) FailPicture(label, "T off the label");
      // Text is recorded but not drawn, with 0 in place of a module size.
      out.natives.push_back({name, f[7].text, n[0], n[1], n[2], 0});
    } else if ((name == "RF" || name == "RZ") && !f.empty() && f.back().quoted) {
    } else if (name == "W" && NumbersOf(f, {0}, n)) {
      out.copies = n[0];
    } else {
      // A known name with wrong fields also ends up here, since each branch tests the fields
      // together with the name: Q100 without its gap is reported this way.
      FailPicture(label, "unknown or malformed command: " + text.substr(0, 40));
    }
    // Stops at the first failure, so later commands do not draw on a failed label.
    if (!label.error.empty()) break;
  }
  if (!label.ok) FailPicture(label, "no label size");
  return out;
}

}  // namespace kest::test
