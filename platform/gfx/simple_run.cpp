#include "platform/gfx/simple_run.h"

#include <QPointF>

#include <map>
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

// A thread's faces at the layout size: a raw font belongs to the thread that made it.
const QRawFont& RawFontOf(const FontFamily::Impl& family, int style, int pixelSize) {
  thread_local std::map<std::pair<QString, int>, QRawFont> faces;
  const auto key = std::make_pair(family.family, (style & 3) | pixelSize << 2);
  auto it = faces.find(key);
  if (it == faces.end()) it = faces.emplace(key, QRawFont::fromFont(MakeLayoutFont(family, style, pixelSize))).first;
  return it->second;
}

}  // namespace

std::optional<SimpleRun> LayOutSimpleRun(std::u16string_view text, const FontFamily::Impl& family, int style,
                                         int pixelSize) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!Plain(text[i]) || (i + 1 < text.size() && Join(text[i], text[i + 1]))) return std::nullopt;
  SimpleRun run;
  run.raw = RawFontOf(family, style, pixelSize);
  if (!run.raw.isValid()) return std::nullopt;
  const int count = int(text.size());
  run.glyphs.resize(text.size());
  int glyphCount = count;
  if (count > 0 && !run.raw.glyphIndexesForChars(reinterpret_cast<const QChar*>(text.data()), count,
                                                 run.glyphs.data(), &glyphCount))
    return std::nullopt;
  if (glyphCount != count) return std::nullopt;
  for (std::uint32_t g : run.glyphs)
    if (g == 0) return std::nullopt;
  std::vector<QPointF> advances(text.size());
  if (count > 0 &&
      !run.raw.advancesForGlyphIndexes(run.glyphs.data(), advances.data(), count, QRawFont::UseDesignMetrics))
    return std::nullopt;
  run.caret.resize(text.size() + 1);
  double x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    run.caret[i] = x;
    x += advances[i].x();
  }
  run.caret[text.size()] = x;
  return run;
}

}  // namespace kest::gfx
