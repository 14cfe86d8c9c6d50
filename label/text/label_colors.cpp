/*
 * Chooses a text element's colour pair by its reverse flag: fixed black and white for monochrome,
 * its own colours otherwise.
 */
#include "label/text/label_colors.h"

#include "label/text/k_label.h"

namespace orvane {

namespace {

constexpr int32_t kBlack = 0x000000;
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kLow24Bits = 0xFFFFFF;

}  // namespace

LabelColors LabelColorsFor(const KLabel& label, bool mono) {
  const bool reverse = label.reverse != 0;
  if (mono) return reverse ? LabelColors{kWhite, kBlack} : LabelColors{kBlack, -1};
  // A background of -1 becomes white text, 0xFFFFFF.
  if (reverse) return LabelColors{label.backgroundColor & kLow24Bits, label.textColor & kLow24Bits};
  return LabelColors{label.textColor, label.backgroundColor};
}

}  // namespace orvane
