#include "tests/support/label_job_readers.h"

#include <cstdlib>
#include <vector>

namespace kest::test {

namespace {

RasterPicture Label(int width, int height) {
  RasterPicture p;
  if (width < 1 || height < 1) {
    p.error = "no label size";
    return p;
  }
  p.width = width;
  p.height = height;
  p.black.assign(size_t(width) * height, 0);
  p.ok = true;
  return p;
}

// Marks a dot; a dot off the label fails the picture.
void Mark(RasterPicture& p, int x, int y) {
  if (!p.ok) return;
  if (x < 0 || y < 0 || x >= p.width || y >= p.height) {
    p.ok = false;
    p.error = "dot off the label at " + std::to_string(x) + "," + std::to_string(y);
    return;
  }
  p.black[size_t(y) * p.width + x] = 1;
}

void Fill(RasterPicture& p, int x, int y, int w, int h) {
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) Mark(p, col, row);
}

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
  if (s.empty() || s[i++] != '!' || !ReadCount(s, i, x) || !ReadCount(s, i, bottom) || i >= s.size() ||
      s[i++] != '"')
    return false;
  std::vector<std::pair<int, int>> previous;  // black runs of the last line: first dot from the bottom, count
  int column = 0;
  const auto print = [&](const std::vector<std::pair<int, int>>& runs) {
    for (const auto& [from, count] : runs)
      for (int k = from; k < from + count; ++k) Mark(label, x + column, bottom - 1 - k);
    ++column;
  };
  while (i < s.size()) {
    const char code = s[i++];
    std::vector<std::pair<int, int>> runs;
    int a = 0, b = 0;
    if (code == '$') {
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
      while (i < s.size() && uint8_t(s[i]) >= 0x80) {
        const int bits = uint8_t(s[i++]) - 0x80;
        for (int j = 0; j < 7; ++j)
          if ((bits >> j) & 1) runs.push_back({k + j, 1});
        k += 7;
      }
    } else if (code != '"') {
      return false;
    }
    if (code != '"' && (i >= s.size() || s[i++] != '"')) return false;
    print(runs);
    previous = runs;
  }
  return true;
}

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

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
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
    const size_t end = job.find('\x03', i);
    if (end == std::string::npos) {
      out.label.error = "packet not closed";
      return out;
    }
    packets.push_back(job.substr(i + 1, end - i - 1));
    i = end + 1;
  }
  int width = 0, length = 0;
  for (const std::string& p : packets) {
    if (p.size() > 2 && p[0] == 0x0F && p[1] == 'W') width = std::atoi(p.c_str() + 2);
    if (p.size() > 2 && p[0] == 0x0F && p[1] == 'L') length = std::atoi(p.c_str() + 2);
  }
  out.label = Label(width, length);
  for (const std::string& p : packets) {
    if (p.empty() || p[0] != '!') continue;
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
  const size_t size = job.find("\x1B" "A1V");
  if (size == std::string::npos) {
    out.label.error = "no label size";
    return out;
  }
  size_t i = size + 4;
  const int length = Digits(job, i, 5);
  if (i >= job.size() || job[i++] != 'H') return out;
  out.label = Label(Digits(job, i, 4), length);
  int x = 0, y = 0;
  for (i = 0; i < job.size(); ++i) {
    if (job[i] != 0x1B) continue;
    size_t k = i + 1;
    if (job.compare(k, 1, "V") == 0 && (++k, true)) {
      y = Digits(job, k, 5);
    } else if (job.compare(k, 1, "H") == 0 && (++k, true)) {
      x = Digits(job, k, 4);
    } else if (job.compare(k, 2, "GH") == 0 && (k += 2, true)) {
      const int bytesPerRow = Digits(job, k, 3);
      const int blocks = Digits(job, k, 3);
      const size_t chars = size_t(bytesPerRow) * blocks * 8 * 2;
      if (bytesPerRow < 0 || blocks < 0 || k + chars > job.size()) {
        out.label.ok = false;
        out.label.error = "GH data cut short";
        return out;
      }
      for (int row = 0; row < blocks * 8; ++row)
        for (int b = 0; b < bytesPerRow; ++b) {
          const size_t at = k + (size_t(row) * bytesPerRow + b) * 2;
          const int hi = HexValue(job[at]), lo = HexValue(job[at + 1]);
          if (hi < 0 || lo < 0) {
            out.label.ok = false;
            out.label.error = "not hexadecimal GH data";
            return out;
          }
          for (int bit = 0; bit < 8; ++bit)
            if (((hi * 16 + lo) >> (7 - bit)) & 1) Mark(out.label, x + b * 8 + bit, y + row);
        }
      k += chars;
      ++out.graphics;
    } else if (job.compare(k, 2, "FW") == 0 && (k += 2, true)) {
      const int w = Digits(job, k, 2);
      if (job.compare(k, 1, "V") == 0 && (++k, true)) {
        Fill(out.label, x, y, w, Digits(job, k, 5));
      } else if (job.compare(k, 1, "H") == 0 && (++k, true)) {
        Fill(out.label, x, y, Digits(job, k, 5), w);
      } else {
        const int v = Digits(job, k, 2);
        const int h = job.compare(k, 1, "V") == 0 ? (++k, Digits(job, k, 5)) : -1;
        const int wd = job.compare(k, 1, "H") == 0 ? (++k, Digits(job, k, 5)) : -1;
        if (v < 0 || h < 0 || wd < 0) {
          out.label.ok = false;
          out.label.error = "bad FW box";
          return out;
        }
        Fill(out.label, x, y, wd, w);          // top
        Fill(out.label, x, y + h - w, wd, w);  // bottom
        Fill(out.label, x, y, v, h);           // left
        Fill(out.label, x + wd - v, y, v, h);  // right
      }
      ++out.rules;
    }
    if (x < 0 || y < 0) {
      out.label.ok = false;
      out.label.error = "bad position";
      return out;
    }
    i = k - 1;
  }
  return out;
}

}  // namespace kest::test
