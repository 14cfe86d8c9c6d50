/*
 * Reads print jobs in four command languages and paints what they print onto label pictures held
 * in memory. Each reader takes the label size from the job, makes a blank label of that size, then
 * goes through the commands in order and marks their dots on it. PPLB and PPLA jobs store named
 * PCX images before printing them, so those two readers keep a map of images filled through
 * ReadPcxImage. Malformed commands that a reader detects are reported in the label's ok and error.
 */
#include "tests/support/label_job_readers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "tests/support/command_fields.h"
#include "tests/support/native_symbol_paint.h"

namespace kest::test {

namespace {

// Reads one count and moves i past it: 0x85 gives 5, the pair 0x42 0x85 gives 2 * 128 + 5 = 261.
// On false i may already have moved, so the caller has to give up on the packet.
bool ReadCount(const std::string& s, size_t& i, int& v) {
  if (i >= s.size()) return false;
  const uint8_t first = uint8_t(s[i++]);
  if (first >= 0x80) {
    v = first - 0x80;
    return true;
  }
  if (first < 0x40 || i >= s.size()) return false;
  const uint8_t second = uint8_t(s[i++]);
  if (second < 0x80) return false;
  v = (first - 0x40) * 128 + (second - 0x80);
  return true;
}

// One packed raster (without STX and ETX) onto the label.
bool PrintRaster(const std::string& s, RasterPicture& label) {
  size_t i = 0;
  int x = 0, bottom = 0;
  if (s.empty() || s[i++] != '!' || !ReadCount(s, i, x) || !ReadCount(s, i, bottom) || i >= s.size() || s[i++] != '"')
    return false;
  std::vector<std::pair<int, int>> previous;  // black runs of the last line: first dot from the bottom, count
  int column = 0;
  // Draws one column and steps to the next. Runs count from the bottom of the padded column but
  // rows from the top: with bottom 24, run dot 0 lands on row 23.
  const auto print = [&](const std::vector<std::pair<int, int>>& runs) {
    for (const auto& [from, count] : runs)
      for (int k = from; k < from + count; ++k) MarkDot(label, x + column, bottom - 1 - k);
    ++column;
  };
  while (i < s.size()) {
    const char code = s[i++];
    std::vector<std::pair<int, int>> runs;
    int a = 0, b = 0;
    if (code == '$') {
      // A repeat needs a line before it, hence the refusal in column 0. It has no closing quote
      // and leaves previous unchanged, so a second '$' repeats the same line.
      if (!ReadCount(s, i, a) || column == 0) return false;
      for (int k = 0; k < a; ++k) print(previous);
      continue;
    }
    if (code == '%') {
      if (!ReadCount(s, i, a)) return false;
      runs.push_back({0, a});
    } else if (code == '&') {
      if (!ReadCount(s, i, a) || !ReadCount(s, i, b)) return false;
      runs.push_back({a, b});
    } else if (code == '\'') {
      int k = 0;
      // The first byte below 0x80 ends the groups. The lowest bit is the lowest dot: 0x85 as the
      // second group sets dots 7 and 9.
      while (i < s.size() && uint8_t(s[i]) >= 0x80) {
        const int bits = uint8_t(s[i++]) - 0x80;
        for (int j = 0; j < 7; ++j)
          if ((bits >> j) & 1) runs.push_back({k + j, 1});
        k += 7;
      }
    } else if (code != '"') {
      return false;
    }
    // For a white line the quote read as its code is also its end; the other kinds still have
    // theirs to come.
    if (code != '"' && (i >= s.size() || s[i++] != '"')) return false;
    print(runs);
    previous = runs;
  }
  return true;
}

// Reads exactly count decimal digits and moves i past them. Short input or another character gives
// -1 and leaves i where it was.
int Digits(const std::string& s, size_t& i, int count) {
  if (i + size_t(count) > s.size()) return -1;
  int v = 0;
  for (int k = 0; k < count; ++k) {
    const char c = s[i + k];
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  i += size_t(count);
  return v;
}

}  // namespace

IplJob ReadIplJob(const std::string& job) {
  IplJob out;
  std::vector<std::string> packets;
  for (size_t i = 0; i < job.size();) {
    if (job[i] != 0x02) {
      out.label.error = "byte outside a packet at " + std::to_string(i);
      return out;
    }
    // The next ETX cannot fall inside a well-formed raster, whose codes and count bytes all lie
    // above the control characters.
    const size_t end = job.find('\x03', i);
    if (end == std::string::npos) {
      out.label.error = "packet not closed";
      return out;
    }
    packets.push_back(job.substr(i + 1, end - i - 1));
    i = end + 1;
  }
  int width = 0, length = 0;
  // The size gets a pass of its own, because assigning the blank label later would wipe rasters
  // already printed. With several size packets the last one wins.
  for (const std::string& p : packets) {
    if (p.size() > 2 && p[0] == 0x0F && p[1] == 'W') width = std::atoi(p.c_str() + 2);
    if (p.size() > 2 && p[0] == 0x0F && p[1] == 'L') length = std::atoi(p.c_str() + 2);
  }
  out.label = BlankLabel(width, length);
  for (const std::string& p : packets) {
    if (p.size() > 1 && p[0] == 0x1E && p.back() == 0x17) out.copies = std::atoi(p.c_str() + 1);
    if (p.empty() || p[0] != '!') continue;
    // A bad raster marks the label as failed, but the packets after it are still read, and the
    // first message is kept.
    if (!PrintRaster(p, out.label)) {
      out.label.ok = false;
      if (out.label.error.empty()) out.label.error = "bad bit-image packet";
    }
    ++out.graphics;
  }
  return out;
}

SbplJob ReadSbplJob(const std::string& job) {
  SbplJob out;
  const size_t size = job.find(
      "\033A1V");
  if (size == std::string::npos) {
    out.label.error = "no label size";
    return out;
  }
  size_t i = size + 4;
  const int length = Digits(job, i, 5);
  if (i >= job.size() || job[i++] != 'H') return out;
  out.label = BlankLabel(Digits(job, i, 4), length);
  int x = 0, y = 0;
  for (i = 0; i < job.size(); ++i) {
    if (job[i] != 0x1B) continue;
    size_t k = i + 1;
    // The comma expression moves k over the command letters just when they match, so the branch
    // starts with k on the parameters.
    if (job.compare(k, 1, "V") == 0 && (++k, true)) {
      y = Digits(job, k, 5);
    } else if (job.compare(k, 1, "H") == 0 && (++k, true)) {
      x = Digits(job, k, 4);
    } else if (job.compare(k, 2, "GH") == 0 && (k += 2, true)) {
      const int bytesPerRow = Digits(job, k, 3);
      const int blocks = Digits(job, k, 3);
      // Two hexadecimal digits a byte and 8 rows a block: 3 bytes a row and 2 blocks make 3 * 2 *
      // 8 * 2 = 96 characters. With a -1 from Digits the product means nothing, so the test below
      // looks at the signs first.
      const size_t chars = size_t(bytesPerRow) * blocks * 8 * 2;
      if (bytesPerRow < 0 || blocks < 0 || k + chars > job.size()) {
        out.label.ok = false;
        out.label.error = "GH data cut short";
        return out;
      }
      for (int row = 0; row < blocks * 8; ++row)
        for (int b = 0; b < bytesPerRow; ++b) {
          const size_t at = k + (size_t(row) * bytesPerRow + b) * 2;
          const int hi = HexDigit(job[at]), lo = HexDigit(job[at + 1]);
          if (hi < 0 || lo < 0) {
            out.label.ok = false;
            out.label.error = "not hexadecimal GH data";
            return out;
          }
          for (int bit = 0; bit < 8; ++bit)
            if (((hi * 16 + lo) >> (7 - bit)) & 1) MarkDot(out.label, x + b * 8 + bit, y + row);
        }
      k += chars;
      ++out.graphics;
    } else if (job.compare(k, 2, "FW") == 0 && (k += 2, true)) {
      // What follows the thickness tells the form: V or H is a single upright or level rule, while
      // two more digits start a box and give the thickness of its upright sides.
      const int w = Digits(job, k, 2);
      if (job.compare(k, 1, "V") == 0 && (++k, true)) {
        FillRect(out.label, x, y, w, Digits(job, k, 5));
      } else if (job.compare(k, 1, "H") == 0 && (++k, true)) {
        FillRect(out.label, x, y, Digits(job, k, 5), w);
      } else {
        const int v = Digits(job, k, 2);
        const int h = job.compare(k, 1, "V") == 0 ? (++k, Digits(job, k, 5)) : -1;
        const int wd = job.compare(k, 1, "H") == 0 ? (++k, Digits(job, k, 5)) : -1;
        if (v < 0 || h < 0 || wd < 0) {
          out.label.ok = false;
          out.label.error = "bad FW box";
          return out;
        }
        FillRect(out.label, x, y, wd, w);          // top
        // The strokes stay inside the box: with h 100 and w 3 the bottom bar starts at y + 97.
        FillRect(out.label, x, y + h - w, wd, w);  // bottom
        FillRect(out.label, x, y, v, h);           // left
        FillRect(out.label, x + wd - v, y, v, h);  // right
      }
      ++out.rules;
    } else if (job.compare(k, 1, "Q") == 0 && (++k, true)) {
      out.copies = std::atoi(job.c_str() + k);
    }
    // A V or H field that Digits could not read is -1 here, which ends the job before the next
    // command prints at that position.
    if (x < 0 || y < 0) {
      out.label.ok = false;
      out.label.error = "bad position";
      return out;
    }
    // k is the first character not yet used and the loop adds 1, so scanning resumes exactly
    // there. After an unknown command that is the character behind the ESC.
    i = k - 1;
  }
  return out;
}

namespace {

// Low byte first: 0x80 0x02 gives 640. Without the casts, bytes from 0x80 up could widen to
// negative numbers.
int Le16(const std::string& s, size_t at) { return uint8_t(s[at]) | (uint8_t(s[at + 1]) << 8); }

int QrSide(const std::string& data) { return NativeSymbolRows(ZXing::BarcodeFormat::QRCode, data); }

// b x,y,Q,m1,s<module>,e<level>,iA,"data"
void PaintPplbQr(PrintedJob& out, const std::string& line) {
  std::vector<CommandField> f;
  std::string error;
  int x = 0, y = 0, module = 0;
  // The field count is tested before the fields are indexed, so the order of the conditions
  // matters. substr(1) drops the letter before the module size: s6 gives 6.
  if (!SplitFields(std::string_view(line).substr(1), ',', QuoteEscapes::kBackslash, f, error) || f.size() != 8 ||
      !ParseNumber(f[0].text, x) || !ParseNumber(f[1].text, y) || f[2].text != "Q" || f[4].text.empty() ||
      !ParseNumber(std::string_view(f[4].text).substr(1), module) || !f[7].quoted) {
    FailPicture(out.label, "bad b command: " + (error.empty() ? line.substr(0, 40) : error));
    return;
  }
  PaintNativeSymbol(out, ZXing::BarcodeFormat::QRCode, {"b", f[7].text, x, y, 0, module}, module);
}

}  // namespace

// Decodes the image that starts at byte at. The length in used includes the header and is set
// after the last row; the early returns leave it 0.
RasterPicture ReadPcxImage(const std::string& s, size_t at, size_t& used) {
  used = 0;
  if (at + 128 > s.size() || uint8_t(s[at]) != 0x0A || s[at + 2] != 1 || s[at + 3] != 1 || s[at + 65] != 1) {
    RasterPicture bad;
    bad.error = "no PCX header";
    return bad;
  }
  // The header gives the first and last column, both part of the image: 0 and 319 make 320 dots.
  const int width = Le16(s, at + 8) - Le16(s, at + 4) + 1;
  const int height = Le16(s, at + 10) - Le16(s, at + 6) + 1;
  const int stride = Le16(s, at + 66);
  RasterPicture p = BlankLabel(width, height);
  size_t i = at + 128;
  std::vector<uint8_t> row;
  for (int y = 0; y < height && p.ok; ++y) {
    row.clear();
    while (int(row.size()) < stride) {
      if (i >= s.size()) {
        p.ok = false;
        p.error = "PCX rows cut short";
        return p;
      }
      const uint8_t b = uint8_t(s[i++]);
      // The two top bits mark a run and the other six hold its length: 0xC5 0xFF is five bytes of
      // 0xFF. A pixel byte of 0xC0 or more must therefore be coded as a run itself.
      if (b >= 0xC0) {
        if (i >= s.size()) break;
        row.insert(row.end(), size_t(b - 0xC0), uint8_t(s[i++]));
      } else {
        row.push_back(b);
      }
    }
    // A run must end with its row. This also catches the break above, which leaves the row too
    // short.
    if (int(row.size()) != stride) {
      p.ok = false;
      p.error = "a PCX run crosses a row";
      return p;
    }
    for (int x = 0; x < width; ++x)
      if (!((row[x / 8] >> (7 - x % 8)) & 1)) p.black[size_t(y) * width + x] = 1;
  }
  used = i - at;
  return p;
}

PplbJob ReadPplbJob(const std::string& job) {
  PplbJob out;
  const size_t q = job.find("\r\nq");
  const size_t h = job.find("\r\nQ");
  if (q == std::string::npos || h == std::string::npos) return out;
  out.label = BlankLabel(std::atoi(job.c_str() + q + 3), std::atoi(job.c_str() + h + 3));
  std::map<std::string, RasterPicture> images;
  size_t i = 0;
  while (i < job.size() && out.label.ok) {
    size_t end = job.find("\r\n", i);
    if (end == std::string::npos) end = job.size();
    const std::string line = job.substr(i, end - i);
    // Image bytes may contain CR LF, so this line may reach into them or end there. The count is
    // therefore read from job, and the image is jumped over by its length.
    if (line.rfind("GM\"", 0) == 0) {
      const size_t close = line.find('"', 3);
      const size_t lf = job.find('\n', i);
      const std::string name = line.substr(3, close - 3);
      const size_t count = size_t(std::atoll(job.c_str() + i + close + 1));
      size_t used = 0;
      images[name] = ReadPcxImage(job, lf + 1, used);
      if (used != count) {
        out.label.ok = false;
        out.label.error = "PCX length differs from GM count";
        return out;
      }
      i = lf + 1 + count;
      continue;
    }
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    char name[32] = {0};
    if (std::sscanf(line.c_str(), "GG%d,%d,\"%31[^\"]\"", &a, &b, name) == 3) {
      const auto found = images.find(name);
      if (found == images.end() || !found->second.ok) {
        out.label.ok = false;
        out.label.error = std::string("unknown image ") + name;
        return out;
      }
      StampPicture(out.label, found->second, a, b);
      ++out.images;
    } else if (std::sscanf(line.c_str(), "LO%d,%d,%d,%d", &a, &b, &c, &d) == 4) {
      FillRect(out.label, a, b, c, d);
      ++out.rules;
    } else if (line.size() > 1 && line[0] == 'X' &&
               std::sscanf(line.c_str(), "X%d,%d,%d,%d,%d", &a, &b, &c, &d, &e) == 5) {
      // The command puts the stroke between the two corners; StrokeInside takes it last.
      StrokeInside(out.label, a, b, d, e, c);
      ++out.rules;
    } else if (line.size() > 1 && line[0] == 'b') {
      PaintPplbQr(out, line);
    } else if (line.size() > 1 && line[0] == 'P' && std::sscanf(line.c_str(), "P%d", &a) == 1) {
      out.copies = a;
    }
    i = end + 2;
  }
  return out;
}

PplaJob ReadPplaJob(const std::string& job, double dotsPerTenth) {
  PplaJob out;
  const size_t m = job.find("\x02M");
  const size_t kw = job.find("\x02KW");
  if (m == std::string::npos || kw == std::string::npos) return out;
  // Rounds to the nearest dot: at 300 dpi, 100 tenths are 100 * 300 / 254 = 118.11, so 118.
  const auto dots = [&](int tenths) { return int(tenths * dotsPerTenth + 0.5); };
  const int height = dots(std::atoi(job.c_str() + m + 2));
  out.label = BlankLabel(dots(std::atoi(job.c_str() + kw + 3)), height);
  std::map<std::string, RasterPicture> images;
  size_t i = 0;
  while (i < job.size() && out.label.ok) {
    // Downloads are handled before lines are cut, since their bytes may hold CR LF. The command
    // gives no length, so used is what finds the next command.
    if (job.compare(i, 4, "\x02IAP") == 0) {
      const size_t cr = job.find('\r', i);
      const std::string name = job.substr(i + 4, cr - i - 4);
      size_t used = 0;
      images[name] = ReadPcxImage(job, cr + 1, used);
      if (used == 0) {
        out.label.ok = false;
        out.label.error = "bad PCX download";
        return out;
      }
      i = cr + 1 + used;
      continue;
    }
    size_t end = job.find("\r\n", i);
    if (end == std::string::npos) end = job.size();
    const std::string line = job.substr(i, end - i);
    // Fields stand side by side without separators, so four characters are cut out first; atoi
    // would otherwise run on into the next field.
    const auto number = [&](size_t at) { return std::atoi(line.substr(at, 4).c_str()); };
    if (line.rfind("1Y11000", 0) == 0 && line.size() > 15) {
      const auto found = images.find(line.substr(15));
      if (found == images.end() || !found->second.ok) {
        out.label.ok = false;
        out.label.error = "unknown image " + line.substr(15);
        return out;
      }
      // Rows count from the bottom edge: with height 800 and row 100 the image ends at 700, and
      // one 60 dots high starts at 640.
      const int bottom = height - dots(number(7));
      StampPicture(out.label, found->second, dots(number(11)), bottom - found->second.height);
      ++out.images;
    } else if (line.rfind("1X11000", 0) == 0 && line.size() >= 24) {
      const int row = dots(number(7)), column = dots(number(11));
      const int w = dots(number(16)), h = dots(number(20));
      if (line[15] == 'l') FillRect(out.label, column, height - row - h, w, h);
      if (line[15] == 'b' && line.size() >= 32)
        StrokeInside(out.label, column, height - row - h, column + w, height - row, dots(number(24)));
      ++out.rules;
    } else if (line.rfind("1W1d", 0) == 0 && line.size() > 17) {
      // Magnification twice, the module size in 0.1 mm, the lower-left corner, the data.
      const int module = dots(std::atoi(line.substr(6, 3).c_str()));
      const std::string data = line.substr(17);
      NativeMark mark{"QR", data, dots(std::atoi(line.substr(13, 4).c_str())), 0, 0, module};
      const int bottom = height - dots(std::atoi(line.substr(9, 4).c_str()));
      // The mark is placed by its top, so the symbol's height comes off: 25 modules of 4 dots
      // above a bottom at 700 give y 600.
      mark.y = bottom - QrSide(data) * module;
      PaintNativeSymbol(out, ZXing::BarcodeFormat::QRCode, mark, module);
    } else if (line.rfind("Q", 0) == 0 && line.size() == 5) {
      out.copies = std::atoi(line.c_str() + 1);
    }
    i = end + 2;
  }
  return out;
}

}  // namespace kest::test
