#include "platform/gfx/simple_run.h"

#include <QPointF>

#include <array>
#include <map>
#include <unordered_map>
#include <utility>

namespace kest::gfx {
namespace {

// Characters laid out left to right one glyph each: printable ASCII but 'f' (fi, fl, ff), CJK
// punctuation, ideographs and full-width forms.
bool Plain(char16_t c) {
  if (c >= 0x20 && c <= 0x7E) return c != u'f';
  return (c >= 0x3000 && c <= 0x303F) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF01 && c <= 0xFF5E);
}

// Plain characters that an installed face joins into a ligature (Carlito's ti and tt).
bool Join(char16_t a, char16_t b) { return a == u't' && (b == u'i' || b == u't'); }

// A face at the layout size as one thread uses it (a raw font belongs to the thread that made it),
// with the glyph and design advance of each character met so far.
struct ThreadFace {
  QRawFont raw;
  struct Char {
    std::uint32_t glyph = 0;
    double advance = 0;
    bool known = false;
  };
  std::array<Char, 128> ascii{};
  std::unordered_map<char16_t, Char> others;

  const Char& Of(char16_t c) {
    Char& slot = c < ascii.size() ? ascii[c] : others[c];
    if (slot.known) return slot;
    int count = 1;
    quint32 glyph = 0;
    QPointF advance;
    if (raw.glyphIndexesForChars(reinterpret_cast<const QChar*>(&c), 1, &glyph, &count) && count == 1 && glyph != 0 &&
        raw.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics)) {
      slot.glyph = glyph;
      slot.advance = advance.x();
    }
    slot.known = true;
    return slot;
  }
};

ThreadFace& FaceOf(const FontFamily::Impl& family, int style, int pixelSize) {
  thread_local std::map<std::pair<QString, int>, ThreadFace> faces;
  const auto key = std::make_pair(family.family, (style & 3) | pixelSize << 2);
  auto it = faces.find(key);
  if (it == faces.end()) {
    it = faces.try_emplace(key).first;
    it->second.raw = QRawFont::fromFont(MakeLayoutFont(family, style, pixelSize));
  }
  return it->second;
}

// A run of plain characters with no ligature between neighbours.
bool PlainRun(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!Plain(text[i]) || (i + 1 < text.size() && Join(text[i], text[i + 1]))) return false;
  return true;
}

}  // namespace

bool PlainLines(std::u16string_view text) {
  std::size_t begin = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != u'\n' && text[i] != u'\r') continue;
    if (!PlainRun(text.substr(begin, i - begin))) return false;
    begin = i + 1;
  }
  return true;
}

std::optional<SimpleRun> LayOutSimpleRun(std::u16string_view text, const FontFamily::Impl& family, int style,
                                         int pixelSize) {
  if (!PlainRun(text)) return std::nullopt;
  ThreadFace& face = FaceOf(family, style, pixelSize);
  if (!face.raw.isValid()) return std::nullopt;
  SimpleRun run;
  run.glyphs.resize(text.size());
  run.caret.resize(text.size() + 1);
  double x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const ThreadFace::Char& c = face.Of(text[i]);
    if (c.glyph == 0) return std::nullopt;
    run.glyphs[i] = c.glyph;
    run.caret[i] = x;
    x += c.advance;
  }
  run.caret[text.size()] = x;
  run.raw = face.raw;
  return run;
}

}  // namespace kest::gfx
