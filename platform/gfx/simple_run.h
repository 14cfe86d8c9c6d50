#pragma once
// Internal to platform/gfx: a line of text whose characters shaping leaves alone, laid out from the
// face's own glyphs and design advances: the glyphs and places the shaping engine gives such a text,
// without shaping it. For text of new data on every label, shaping costs more than drawing.

#include <QRawFont>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx/font_family_impl.h"
#include "platform/gfx/glyph_outline_cache.h"

namespace kest::gfx {

struct SimpleRun {
  QRawFont raw;                       // the face at the layout size
  bool boldDesign = false;            // HasBoldDesign(raw)
  std::vector<std::uint32_t> glyphs;  // one a character
  std::vector<double> caret;          // x before each character and after the last, from 0
};

// The face's own weight class (OS/2 usWeightClass) is semi-bold or heavier.
bool HasBoldDesign(const QRawFont& raw);

// A face at a layout size as one thread keeps it (a raw font belongs to the thread that made it), with
// the glyph and design advance of each character met so far and the outlines of the ASCII ones.
class PlainFace {
 public:
  struct Char {
    std::uint32_t glyph = 0;  // 0: the face has none
    double advance = 0;
  };

  explicit PlainFace(QRawFont raw);
  const QRawFont& Raw() const { return raw_; }
  bool BoldDesign() const { return boldDesign_; }
  // Inline for the ASCII characters met before: a plain line looks each of its characters up here.
  const Char& Of(char16_t c) {
    if (c < ascii_.size() && ascii_[c].known) return ascii_[c].laid;
    return SlotOf(c).laid;
  }
  // CachedGlyphOutline of c's glyph, which must be one (Of(c).glyph != 0); what keeps it alive is
  // appended to owners unless it is their last already: for ASCII, the face's kept outlines as a whole,
  // which this thread alone changes, so that a line takes one owner and not one a glyph shared by
  // every thread.
  const GlyphOutline* OutlineOf(char16_t c, std::vector<std::shared_ptr<const void>>& owners) {
    if (c < kept_->size()) {
      if (const GlyphOutline* outline = (*kept_)[c].get()) {
        if (owners.empty() || owners.back() != kept_) owners.push_back(kept_);
        return outline;
      }
    }
    return FindOutline(c, owners);
  }

 private:
  struct Slot {
    Char laid;
    bool known = false;
  };
  // The outlines of the ASCII characters met so far (kept for ASCII alone: the others may be many).
  using KeptOutlines = std::array<std::shared_ptr<const GlyphOutline>, 128>;
  Slot& SlotOf(char16_t c);
  // OutlineOf for a character whose outline is not kept yet.
  const GlyphOutline* FindOutline(char16_t c, std::vector<std::shared_ptr<const void>>& owners);

  QRawFont raw_;
  bool boldDesign_ = false;
  std::array<Slot, 128> ascii_{};
  std::shared_ptr<KeptOutlines> kept_ = std::make_shared<KeptOutlines>();
  std::unordered_map<char16_t, Slot> others_;
};

// This thread's face of family for style's bold and italic at pixelSize; null when it has no raw font.
PlainFace* ThreadPlainFace(const FontFamily::Impl& family, int style, int pixelSize);

// True when text is one line of characters alone that shaping leaves alone, no two of them joined.
bool PlainRun(std::u16string_view text);

// The run of text (one line, no line feeds) in family's face for style at pixelSize; none when a
// character is one shaping may change (outside the plain Latin, CJK and full-width sets, or one that
// forms a ligature with its neighbour in an installed face: any 'f', a 't' before 'i' or 't') or
// one the face has no glyph for (the shaping engine would take it from another face).
// True when every line of text (between line feeds) holds characters alone that LayOutSimpleRun takes;
// the face may still lack one of them.
bool PlainLines(std::u16string_view text);

std::optional<SimpleRun> LayOutSimpleRun(std::u16string_view text, const FontFamily::Impl& family, int style,
                                         int pixelSize);

}  // namespace kest::gfx
