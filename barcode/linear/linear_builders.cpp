/*
 * Draws linear symbols in two stages: an encoder turns the value into a pattern of '1' and other
 * characters, then a layout turns the pattern into bars and text. Each Build function only chooses
 * the encoder, the bar style and the source of the readable text, mostly on a copy of the request
 * with some fields overridden. BuildLinear encodes into buffers kept per thread and hands them to
 * LayOut, which picks the text and calls the layout. When the encoder fails, no layout runs and
 * the path stays as it was.
 */
#include "barcode/linear/linear_builders.h"

#include <vector>

#include "barcode/linear/bar_layout.h"
#include "barcode/linear/encode_captured.h"
#include "barcode/linear/linear_request.h"
#include "barcode/oned/codabar_encoder.h"
#include "barcode/oned/code11_encoder.h"
#include "barcode/oned/code128_encoder.h"
#include "barcode/oned/code39_encoder.h"
#include "barcode/oned/code93_encoder.h"
#include "barcode/oned/msi_plessey_encoder.h"
#include "barcode/oned/postnet_encoder.h"
#include "barcode/oned/two_of_five_encoder.h"

namespace BarcodeLib {

namespace {

// Elements of the Code 39 stop character.
constexpr size_t kCode39StopElements = 9;

// How the layout reads a pattern character: as one module, as one wide or narrow element of
// alternating bars and spaces, or as one tall or short bar.
enum class Bars { kModules, kWideNarrow, kPostnet };

// The human-readable text: the display text when there is one, else ...
enum class Shown {
  kValue,            // ... the value as passed in
  kEncoded,          // ... the text as the encoder returned it
  kEncodedOrCheck,   // ... the encoded text; a display text gets the check character appended
};

// The human-readable text, framed by stars when framed: the value or the encoded text itself when nothing
// is added to it, else built in room.
const std::u16string& ShownText(const LinearRequest& r, Shown shown, bool framed, const std::u16string& encoded,
                                std::u16string& room) {
  const std::u16string& own = shown == Shown::kValue ? r.value : encoded;
  // Nothing is copied in this case. The result may refer to the request's value, to encoded or to
  // room, so it is valid only while these live and stay unchanged.
  if (r.displayText.empty() && !framed) return own;
  const std::u16string& text = r.displayText.empty() ? own : r.displayText;
  // With checkDigit set, a display text "LOT" and an encoded text ending in '5' give "LOT5".
  // Without a display text nothing is appended, as the encoded text is shown as it is.
  const bool withCheck = !r.displayText.empty() && shown == Shown::kEncodedOrCheck && r.checkDigit && !encoded.empty();
  // room must be a different string from encoded and those of the request, since it is emptied
  // before they are read.
  room.clear();
  if (framed) room.push_back(u'*');
  room += text;
  if (withCheck) room.push_back(encoded.back());
  if (framed) room.push_back(u'*');
  return room;
}

bool LayOut(const LinearRequest& r, Bars bars, Shown shown, bool framedByStars, const std::u16string& encoded,
            const std::u16string& pattern, std::vector<int>& segments, std::u16string& room) {
  // An encoder may succeed and still give no pattern; stopping here leaves the path untouched.
  if (pattern.empty()) return false;
  // Without a text line the layout never reads the text or its segments.
  static const std::u16string kNoText;
  const bool showsText = ShowsTextLine(r.textPosition);
  const bool framed = showsText && framedByStars && r.showStartStop;
  const std::u16string& text = showsText ? ShownText(r, shown, framed, encoded, room) : kNoText;
  // The two added stars need segments of their own, given as start positions in the pattern. With
  // 29 elements the opening star starts at 0 and the closing one at 29 - 9 = 20. This changes the
  // caller's segments in place.
  if (framed) {
    segments.insert(segments.begin(), 0);
    segments.push_back(static_cast<int>(pattern.size()) - static_cast<int>(kCode39StopElements));
  }
  switch (bars) {
    case Bars::kModules:
      return AddModuleBars(segments, r.path, r.targetSize, text, pattern, r.moduleWidth, r.barHeight,
                           r.textPosition, r.textAlignment, r.textOffsetX, r.textOffsetY, r.fontSize, r.font);
    case Bars::kWideNarrow:
      return AddWideNarrowBars(segments, r.path, r.targetSize, text, pattern, r.moduleWidth, r.barHeight,
                               r.wideRatio, r.textPosition, r.textAlignment, r.textOffsetX, r.textOffsetY,
                               r.fontSize, r.font);
    case Bars::kPostnet:
      return AddPostnetBars(segments, r.path, r.targetSize, text, pattern, r.moduleWidth, r.textPosition,
                            r.textAlignment, r.textOffsetX, r.textOffsetY, r.fontSize, r.font);
  }
  // Reached only with a value outside the enum, since each enumerator returns above.
  return false;
}

// What an encoding writes, kept a thread so that a build of new data allocates nothing once warm.
struct EncodingScratch {
  std::u16string encoded;
  std::u16string pattern;
  std::vector<int> segments;
  std::u16string shown;  // the human-readable text, when something is added to the value
};

// Threads do not share these buffers. Within one thread, a second BuildLinear started before the
// first has returned would overwrite the pattern and text still being laid out.
EncodingScratch& ThreadScratch() {
  thread_local EncodingScratch scratch;
  return scratch;
}

// encoderCheck goes to the encoder, while r.checkDigit only decides in ShownText whether a display
// text gets the check character. The builders can therefore set the two differently.
template <typename Encoder>
bool BuildLinear(const LinearRequest& r, bool encoderCheck, Bars bars, Shown shown, bool framedByStars = false) {
  EncodingScratch& scratch = ThreadScratch();
  // The encoder may rewrite its text, so it works on a copy. The pattern and segments of the
  // previous build on this thread are cleared too, which keeps their capacity.
  scratch.encoded = r.value;
  scratch.pattern.clear();
  scratch.segments.clear();
  if (!EncodeCaptured<Encoder>(scratch.encoded, scratch.pattern, scratch.segments, encoderCheck)) return false;
  return LayOut(r, bars, shown, framedByStars, scratch.encoded, scratch.pattern, scratch.segments, scratch.shown);
}

}  // namespace

bool BuildCodabarPath(const LinearRequest& request) {
  // The overrides stay in this local copy, while r.path is still the caller's path.
  LinearRequest r = request;
  r.showStartStop = false;
  // Shows the value as passed in, so nothing the encoder adds to its text appears below the bars.
  return BuildLinear<CodabarEncoder>(r, r.checkDigit, Bars::kWideNarrow, Shown::kValue);
}

bool BuildCode11Path(const LinearRequest& request) {
  LinearRequest r = request;
  r.showStartStop = false;
  r.wideRatio = 0.0f;
  return BuildLinear<Code11Encoder>(r, r.checkDigit, Bars::kModules, Shown::kEncodedOrCheck);
}

bool BuildCode39Path(const LinearRequest& request) {
  const LinearRequest& r = request;
  // The final true asks for stars around the text. They appear only if the request also has
  // showStartStop set and a text line is shown.
  return BuildLinear<Code39Encoder>(r, r.checkDigit, Bars::kWideNarrow, Shown::kEncodedOrCheck, true);
}

bool BuildCode39ExtPath(const LinearRequest& request) {
  const LinearRequest& r = request;
  return BuildLinear<Code39ExtEncoder>(r, r.checkDigit, Bars::kWideNarrow, Shown::kEncodedOrCheck, true);
}

bool BuildCode93Path(const LinearRequest& request) {
  LinearRequest r = request;
  r.checkDigit = false;
  r.showStartStop = false;
  r.wideRatio = 0.0f;
  // The encoder is asked for its check whatever the request says, and the readable text stays the
  // plain value.
  return BuildLinear<Code93Encoder>(r, true, Bars::kModules, Shown::kValue);
}

bool BuildCode93ExtPath(const LinearRequest& request) {
  LinearRequest r = request;
  r.checkDigit = false;
  r.showStartStop = false;
  r.wideRatio = 0.0f;
  return BuildLinear<Code93ExtEncoder>(r, true, Bars::kModules, Shown::kValue);
}

bool BuildCode128Path(const LinearRequest& request) {
  LinearRequest r = request;
  r.checkDigit = false;
  r.showStartStop = false;
  r.wideRatio = 0.0f;
  // Shows the text as the encoder returned it, unless there is a display text, which appears
  // without any addition.
  return BuildLinear<Code128Encoder>(r, true, Bars::kModules, Shown::kEncoded);
}

bool BuildCode128APath(const LinearRequest& request) {
  LinearRequest r = request;
  r.checkDigit = false;
  r.showStartStop = false;
  r.wideRatio = 0.0f;
  return BuildLinear<Code128AEncoder>(r, true, Bars::kModules, Shown::kEncoded);
}

bool BuildCode128BPath(const LinearRequest& request) {
  LinearRequest r = request;
  r.checkDigit = false;
  r.showStartStop = false;
  r.wideRatio = 0.0f;
  return BuildLinear<Code128BEncoder>(r, true, Bars::kModules, Shown::kEncoded);
}

bool BuildCode128CPath(const LinearRequest& request) {
  LinearRequest r = request;
  r.checkDigit = false;
  r.showStartStop = false;
  r.wideRatio = 0.0f;
  return BuildLinear<Code128CEncoder>(r, true, Bars::kModules, Shown::kEncoded);
}

bool BuildInterleaved2of5Path(const LinearRequest& request) {
  LinearRequest r = request;
  r.showStartStop = false;
  return BuildLinear<Interleaved2of5Encoder>(r, r.checkDigit, Bars::kWideNarrow, Shown::kEncodedOrCheck);
}

bool BuildStandard2of5Path(const LinearRequest& request) {
  LinearRequest r = request;
  r.showStartStop = false;
  return BuildLinear<Standard2of5Encoder>(r, r.checkDigit, Bars::kWideNarrow, Shown::kEncodedOrCheck);
}

bool BuildPlesseyPath(const LinearRequest& request) {
  LinearRequest r = request;
  r.showStartStop = false;
  r.wideRatio = 0.0f;
  return BuildLinear<MSIPlesseyEncoder>(r, r.checkDigit, Bars::kModules, Shown::kEncodedOrCheck);
}

bool BuildPostnetPath(const LinearRequest& request) {
  LinearRequest r = request;
  // The POSTNET layout takes no bar height: it derives 9 x moduleWidth, so a module width of 2
  // gives a height of 18.
  r.barHeight = 0;
  r.showStartStop = false;
  r.wideRatio = 0.0f;
  // The encoder is always asked for the check digit, but a display text gets it appended only when
  // the request has checkDigit set.
  return BuildLinear<PostNetEncoder>(r, true, Bars::kPostnet, Shown::kEncodedOrCheck);
}

}  // namespace BarcodeLib
