/*
 * Turns a text's font height and style flags into the font fields and command lines of one printer
 * model. CPCLEncoder::WriteText passes an empty CpclTextCommand to the model's TextCommand, which
 * fills in font, prefix and closing and returns true; the base class then writes them around the
 * text. Small models look the height up in a table of nearest heights, others compare its
 * remainders by 16 and 24 and magnify. BeginLabel and EndLabel are the places where a model writes
 * to the output directly.
 */
#include "label/encoders/cpcl/cpcl_variants.h"

#include <array>
#include <string>

#include "label/element/dot_math.h"
#include "label/encoders/base/nearest_height.h"

namespace orvane {

namespace {

constexpr std::array<int32_t, 4> kSmallHeights = {16, 20, 24, 32};
// The index of the nearest height picks the row in the seven-row font tables below, so the order
// and count here must match theirs.
constexpr std::array<int32_t, 7> kLargeHeights = {16, 24, 32, 48, 64, 72, 96};

std::string Number(int32_t value) { return std::to_string(value); }

std::string FontAndSize(int32_t font, int32_t size) { return Number(font) + " " + Number(size); }

// The bold switch around the text, with the variant's own lines inside it.
void AddBold(const TextValues& t, CpclTextCommand& c) {
  if (!t.bold) return;
  // Goes in front of the lines already in the prefix, while the switch-off goes last, so call this
  // after AddMagnification to keep SETMAG inside the bold pair.
  c.prefix.insert(0, "SETBOLD 1\r\n");
  c.closing.append("SETBOLD 0\r\n");
}

void AddMagnification(int32_t m, CpclTextCommand& c) {
  // Written even for magnification 1, so a text does not depend on the setting left by an earlier
  // one.
  const std::string line = "SETMAG " + Number(m) + " " + Number(m) + "\r\n";
  c.prefix.append(line);
  if (m != 1) c.closing.insert(0, "SETMAG 1 1\r\n");
}

// ZPRT and A300S: one of four fonts by the nearest of the heights 16, 20, 24 and 32.
bool FourFontCommand(const TextValues& t, const std::array<int32_t, 4>& fonts, CpclTextCommand& c) {
  c.font = FontAndSize(fonts[NearestHeightIndex(t.fontHeight, kSmallHeights)], 0);
  AddBold(t, c);
  return true;
}

// Whether a height is nearer to a multiple of 24 than of 16, by the remainders.
bool TwentyFourFits(int32_t h) { return h % 16 > h % 24; }

// 85 % of the height, halves away from zero.
int32_t ScaledHeight(int32_t h) { return MulDiv(h, 85, 100); }

}  // namespace

bool CPCLEncoderZPRT::TextCommand(const TextValues& t, CpclTextCommand& c) const {
  return FourFontCommand(t, {0, 7, 5, 4}, c);
}

bool CPCLEncoderHPRT_A300S::TextCommand(const TextValues& t, CpclTextCommand& c) const {
  return FourFontCommand(t, {20, 3, 5, 4}, c);
}

bool CPCLEncoderHPRT::TextCommand(const TextValues& t, CpclTextCommand& c) const {
  const int32_t h = t.fontHeight;
  int32_t font = 55;
  int32_t m = 1;
  if (h > 16) {
    // Height 24 leaves 8 by 16 and 0 by 24 and takes font 8; height 48 leaves 0 by both, and a tie
    // stays with 16.
    if (TwentyFourFits(h)) {
      font = 8;
      m = RoundedMagnification(h, 24);
    } else {
      m = RoundedMagnification(h, 16);
      // An even multiple of 16 becomes font 4 at half the magnification: 4 gives font 4 at 2,
      // while 3 stays font 55 at 3.
      if (m % 2 == 0) {
        font = 4;
        m /= 2;
      }
    }
  }
  c.font = Number(font) + " 0";
  AddMagnification(m, c);
  AddBold(t, c);
  return true;
}

void CPCLEncoderZPRT_ZR138::BeginLabel() {
  // The base call must come first, because it empties the output before writing the header.
  CPCLEncoder::BeginLabel();
  output.append("COUNTRY GB18030\r\n");
}

bool CPCLEncoderZPRT_ZR138::TextCommand(const TextValues& t, CpclTextCommand& c) const {
  const int32_t h = t.fontHeight;
  const bool large = h > 16 && TwentyFourFits(h);
  const int32_t m = h <= 16 ? 1 : RoundedMagnification(h, large ? 24 : 16);
  c.font = std::string(large ? "GBUNSG24.CPF" : "GBUNSG16.CPF") + " 0";
  AddMagnification(m, c);
  AddBold(t, c);
  return true;
}

bool CPCLEncoderSPRT::TextCommand(const TextValues& t, CpclTextCommand& c) const {
  // Font and size for the height of the same index: a height nearest to 48 has index 3 and gives
  // "24 11".
  static constexpr int32_t kFonts[7][2] = {{55, 0}, {24, 0}, {55, 11}, {24, 11}, {55, 33}, {24, 22}, {24, 33}};
  const auto& row = kFonts[NearestHeightIndex(t.fontHeight, kLargeHeights)];
  c.font = FontAndSize(row[0], row[1]);
  AddBold(t, c);
  return true;
}

// Replaces the base ending instead of calling it, since calling it too would write FORM and PRINT
// twice.
void CPCLEncoderZICOX::EndLabel() { output.append("GAP-SENSE\r\nFORM\r\nPRINT\r\n"); }

bool CPCLEncoderZICOX::TextCommand(const TextValues& t, CpclTextCommand& c) const {
  // Rows hold magnification, font and size. Height 100 scales to 85, which is nearest to 96, so
  // the last row gives SETMAG 4 4 and font "55 64".
  static constexpr int32_t kRows[7][3] = {{0, 55, 16}, {0, 24, 24}, {0, 56, 32}, {2, 24, 48},
                                          {3, 55, 48}, {3, 24, 72}, {4, 55, 64}};
  const int32_t v = ScaledHeight(t.fontHeight);
  int32_t magnification, font, size;
  // Beyond the table the magnification is the number of whole font heights that fit. A scaled
  // height of 120 gives font 24, magnification 5, size 120; 102 leaves 6 by both and gives font
  // 55, magnification 6, size 96.
  if (v > 96) {
    const bool sixteen = !TwentyFourFits(v);
    magnification = sixteen ? v / 16 : v / 24;
    font = sixteen ? 55 : 24;
    size = sixteen ? (v / 16) * 16 : (v / 24) * 24;
  } else {
    const auto& row = kRows[NearestHeightIndex(v, kLargeHeights)];
    magnification = row[0];
    font = row[1];
    size = row[2];
  }
  if (t.bold) c.prefix.append("SETBOLD 1\r\n");
  if (t.underline) c.prefix.append("UNDERLINE ON\r\n");
  // The closing lines do not reset SETMAG, so every text has to state its own.
  c.prefix.append("SETMAG " + Number(magnification) + " " + Number(magnification) + "\r\n");
  c.font = FontAndSize(font, size);
  if (t.underline) c.closing.append("UNDERLINE OFF\r\n");
  if (t.bold) c.closing.append("SETBOLD 0\r\n");
  return true;
}

bool CPCLEncoderID322::TextCommand(const TextValues& t, CpclTextCommand& c) const {
  static constexpr int32_t kFonts[7][2] = {{55, 0}, {24, 0}, {4, 0}, {24, 11}, {4, 11}, {24, 22}, {4, 22}};
  const int32_t v = ScaledHeight(t.fontHeight);
  if (v > 96) {
    // The size is the number of whole font heights times 11: a scaled height of 120 gives 5 * 11,
    // so "24 55".
    c.font = TwentyFourFits(v) ? FontAndSize(24, (v / 24) * 11) : FontAndSize(55, (v / 16) * 11);
  } else {
    const auto& row = kFonts[NearestHeightIndex(v, kLargeHeights)];
    c.font = FontAndSize(row[0], row[1]);
  }
  // All three switches are written on or off, so nothing carries over from an earlier text.
  // Inverse text gets this far because NativeInverse returns true here.
  c.prefix = std::string(t.inverse ? "IT 1\r\n" : "IT 0\r\n") + (t.bold ? "SETBOLD 1\r\n" : "SETBOLD 0\r\n") +
             (t.underline ? "UT 1\r\n" : "UT 0\r\n");
  if (t.inverse) c.closing.append("IT 0\r\n");
  if (t.underline) c.closing.append("UT 0\r\n");
  if (t.bold) c.closing.append("SETBOLD 0\r\n");
  return true;
}

}  // namespace orvane
