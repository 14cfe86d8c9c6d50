/*
 * Draws a CPCL job onto a picture so that tests can inspect what would be printed. ReadCpclJob
 * first cuts the whole job into lines, then takes them in order: the "!" line gives height and
 * copies, PW makes the blank label from that height, and later commands paint on it. Barcodes go
 * through PaintNativeSymbol, while texts are only recorded with their place and turn. An error on
 * the label ends the reading.
 */
#include "tests/support/cpcl_job_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "tests/support/command_fields.h"
#include "tests/support/graphic_decoders.h"
#include "tests/support/native_symbol_paint.h"

namespace kest::test {

namespace {

// A type missing here matches no barcode branch and ends as an unknown command.
const std::map<std::string, ZXing::BarcodeFormat>& BarcodeTypes() {
  static const std::map<std::string, ZXing::BarcodeFormat> types = {
      {"UPCA", ZXing::BarcodeFormat::UPCA},    {"UPCE", ZXing::BarcodeFormat::UPCE},
      {"EAN13", ZXing::BarcodeFormat::EAN13},  {"EAN8", ZXing::BarcodeFormat::EAN8},
      {"39", ZXing::BarcodeFormat::Code39},    {"93", ZXing::BarcodeFormat::Code93},
      {"128", ZXing::BarcodeFormat::Code128},  {"CODABAR", ZXing::BarcodeFormat::Codabar},
  };
  return types;
}

// The long and short spellings give the same turn in degrees, so TEXT90 and T90 are both read.
const std::map<std::string, int>& TextTurns() {
  static const std::map<std::string, int> turns = {{"TEXT", 0},   {"TEXT90", 90}, {"TEXT180", 180}, {"TEXT270", 270},
                                                   {"T90", 90},   {"T180", 180},  {"T270", 270}};
  return turns;
}

bool HasControl(const std::string& data) {
  for (char c : data)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// The first count space-separated numbers of a line after its command words, and the rest (data).
bool Numbers(const std::string& line, size_t skipWords, size_t count, std::vector<int>& n, std::string& rest) {
  // With two words skipped and five numbers wanted, "B 128 1 2 50 10 20 ABC" gives n = {1, 2, 50,
  // 10, 20} and rest "ABC".
  n.clear();
  size_t at = 0;
  for (size_t w = 0; w < skipWords; ++w) {
    at = line.find(' ', at);
    if (at == std::string::npos) return false;
    ++at;
  }
  for (size_t k = 0; k < count; ++k) {
    // Exactly one space parts two values; a second one gives an empty value, which ParseNumber
    // refuses.
    const size_t space = line.find(' ', at);
    int v = 0;
    if (!ParseNumber(std::string_view(line).substr(at, space == std::string::npos ? std::string::npos : space - at), v))
      return false;
    n.push_back(v);
    if (space == std::string::npos) {
      rest.clear();
      // A line may end with its last wanted number, but not before it.
      return k + 1 == count;
    }
    at = space + 1;
  }
  // The rest keeps its own spaces, as they belong to the data.
  rest = line.substr(at);
  return true;
}

}  // namespace

PrintedJob ReadCpclJob(const std::string& job) {
  PrintedJob out;
  std::vector<std::string> lines;
  for (size_t i = 0; i < job.size();) {
    const size_t end = job.find("\r\n", i);
    // An unfinished last line fails the job before anything is drawn.
    if (end == std::string::npos) {
      out.label.error = "line not ended by CR LF";
      return out;
    }
    lines.push_back(job.substr(i, end - i));
    i = end + 2;
  }
  int height = 0;
  RasterPicture& label = out.label;
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string& line = lines[k];
    // For a line without a space, find gives npos and the word is the whole line, as with PRINT.
    const std::string word = line.substr(0, line.find(' '));
    std::vector<int> n;
    std::string rest;
    if (line.rfind("! ", 0) == 0 && Numbers(line, 1, 5, n, rest) && rest.empty()) {
      // "! 0 200 200 400 1" gives height 400 and one copy.
      height = n[3];
      out.copies = n[4];
    } else if (word == "PW" && Numbers(line, 1, 1, n, rest) && rest.empty()) {
      // The height must already be known from the "!" line. This replaces the whole picture, so it
      // has to come before the drawing commands.
      label = BlankLabel(n[0], height);
    } else if (word == "LINE" && Numbers(line, 1, 5, n, rest) && rest.empty()) {
      if (n[0] == n[2]) FillRect(label, n[0], std::min(n[1], n[3]), n[4], std::abs(n[1] - n[3]));
      else if (n[1] == n[3]) FillRect(label, std::min(n[0], n[2]), n[1], std::abs(n[0] - n[2]), n[4]);
      else ThickLine(label, n[0], n[1], n[2], n[3], n[4]);
    } else if (word == "BOX" && Numbers(line, 1, 5, n, rest) && rest.empty()) {
      StrokeInside(label, n[0], n[1], n[2], n[3], n[4]);
    } else if (word == "EG" && Numbers(line, 1, 4, n, rest)) {
      if (n[2] < 0 || n[3] < 0) FailPicture(label, "EG off the label");
      const std::vector<uint8_t> bytes = encoders_test::HexToBytes(rest);
      // Two hexadecimal digits make a byte: 2 bytes a row and 3 rows need 12 digits.
      if (rest.size() != size_t(n[0]) * n[1] * 2) FailPicture(label, "EG data of the wrong length");
      StampPicture(label, PictureOfRows(std::string(bytes.begin(), bytes.end()), n[0], n[1], true), n[2], n[3]);
    } else if (line.rfind("B QR ", 0) == 0 && Numbers(line, 2, 2, n, rest) && rest.rfind("M 2 U ", 0) == 0 &&
               k + 2 < lines.size() && lines[k + 1].rfind("MA,", 0) == 0 && lines[k + 2] == "ENDQR") {
      // A QR code takes three lines: the command, its data after "MA," and ENDQR. The bound on k
      // is tested before the two lines ahead are read.
      int module = 0;
      const std::string data = lines[k + 1].substr(3);
      // Six characters are skipped to reach the module size: "M 2 U 5" gives 5.
      if (!ParseNumber(rest.substr(6), module) || HasControl(data)) FailPicture(label, "bad QR command");
      PaintNativeSymbol(out, ZXing::BarcodeFormat::QRCode, {"QR", data, n[0], n[1], 0, module}, module);
      // Passes over the data and end lines; the loop's own step then moves to the next command.
      k += 2;
    } else if (line.rfind("B PDF-417 ", 0) == 0 && k + 2 < lines.size() && lines[k + 2] == "ENDPDF") {
      int x = 0, y = 0, module = 0, row = 0;
      // Four converted values mean that the position and both sizes after XD and YD were present.
      // The data is the single line below.
      if (std::sscanf(line.c_str(), "B PDF-417 %d %d XD %d YD %d", &x, &y, &module, &row) != 4 ||
          HasControl(lines[k + 1]))
        FailPicture(label, "bad PDF-417 command");
      PaintNativeSymbol(out, ZXing::BarcodeFormat::PDF417, {"PDF-417", lines[k + 1], x, y, 0, module}, row);
      k += 2;
    } else if (word == "B" && line.size() > 2 && BarcodeTypes().count(line.substr(2, line.find(' ', 2) - 2)) &&
               Numbers(line, 2, 5, n, rest)) {
      if (HasControl(rest)) FailPicture(label, "control byte in barcode data");
      // The type starts at index 2 and ends at the next space: in "B 128 1" that space is at 5,
      // giving three characters.
      PaintNativeSymbol(out, BarcodeTypes().at(line.substr(2, line.find(' ', 2) - 2)), {"B", rest, n[3], n[4], 0, n[0]},
                        n[2]);
    } else if (TextTurns().count(word) && Numbers(line, 2, 3, n, rest)) {
      // After the font (a number or a font file): the size and the position.
      if (HasControl(rest)) FailPicture(label, "control byte in text data");
      // Only the starting point is checked against the label, since the text itself is not drawn.
      if (n[1] < 0 || n[2] < 0 || n[1] >= label.width || n[2] >= label.height) FailPicture(label, "TEXT off the label");
      out.natives.push_back({"TEXT", rest, n[1], n[2], TextTurns().at(word), 0});
    } else if (word == "BT" || word == "SETMAG" || word == "SETBOLD" || word == "UNDERLINE" || word == "IT" ||
               word == "UT" || word == "COUNTRY" || word == "GAP-SENSE" || word == "FORM" || word == "PRINT") {
    } else {
      // Known words with wrong numbers or trailing text end up here too. A command without effect
      // on the picture must be in the list above to pass.
      FailPicture(label, "unknown or malformed command: " + line.substr(0, 40));
    }
    // A failure does not leave its branch, so the reading stops here once the branch is done.
    if (!label.error.empty()) break;
  }
  // Without a PW line no label was ever made, even if every line was well formed.
  if (!label.ok) FailPicture(label, "no label size");
  return out;
}

}  // namespace kest::test
