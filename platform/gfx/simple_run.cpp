/*
 * Lays out text whose characters each map to one glyph by adding up the face's advances, and gives
 * nullopt when the text or the face does not qualify. PlainRun screens the text, ThreadPlainFace
 * finds the face in a map of the calling thread, and PlainFace remembers each character's glyph
 * and advance after the first lookup. That filling takes no lock, so a face must stay on the
 * thread that got it.
 */
#include "platform/gfx/simple_run.h"

#include <QPointF>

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

}  // namespace

// Reads the big-endian weight class at bytes 4 and 5 of the OS/2 table: 0x02, 0xBC is 700 and
// counts as bold. A missing or short table falls back to the weight Qt reports.
bool HasBoldDesign(const QRawFont& raw) {
  const QByteArray os2 = raw.fontTable("OS/2");
  if (os2.size() < 6) return raw.weight() >= QFont::DemiBold;
  return ((std::uint8_t(os2[4]) << 8) | std::uint8_t(os2[5])) >= 600;
}

PlainFace::PlainFace(QRawFont raw) : raw_(std::move(raw)), boldDesign_(raw_.isValid() && HasBoldDesign(raw_)) {}

PlainFace::Slot& PlainFace::SlotOf(char16_t c) {
  Slot& slot = c < ascii_.size() ? ascii_[c] : others_[c];
  if (slot.known) return slot;
  int count = 1;
  quint32 glyph = 0;
  QPointF advance;
  if (raw_.glyphIndexesForChars(reinterpret_cast<const QChar*>(&c), 1, &glyph, &count) && count == 1 && glyph != 0 &&
      raw_.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics)) {
    slot.laid.glyph = glyph;
    slot.laid.advance = advance.x();
  }
  // Set after a failed lookup too, so that a character the face lacks is not looked up again.
  slot.known = true;
  return slot;
}

// The returned pointer is kept alive by what is added to owners: the single outline for characters
// beyond the ascii_ table, the face's whole shared table for those within it. Only the last owner
// is compared, which spares repeats within a run but not across mixed text.
const GlyphOutline* PlainFace::FindOutline(char16_t c, std::vector<std::shared_ptr<const void>>& owners) {
  const std::uint32_t glyph = SlotOf(c).laid.glyph;
  if (c >= ascii_.size()) {
    std::shared_ptr<const GlyphOutline> outline = CachedGlyphOutline(raw_, glyph);
    // Taken before the move below can empty outline.
    const GlyphOutline* kept = outline.get();
    if (owners.empty() || owners.back() != outline) owners.push_back(std::move(outline));
    return kept;
  }
  std::shared_ptr<const GlyphOutline>& outline = (*kept_)[c];
  if (!outline) outline = CachedGlyphOutline(raw_, glyph);
  if (owners.empty() || owners.back() != kept_) owners.push_back(kept_);
  return outline.get();
}

PlainFace* ThreadPlainFace(const FontFamily::Impl& family, int style, int pixelSize) {
  using Faces = std::map<std::pair<QString, int>, PlainFace>;
  thread_local Faces faces;
  // The last face found, for the family at that address: its name compared as well, since another
  // family may since have taken the address.
  thread_local const FontFamily::Impl* lastFamily = nullptr;
  // Stays valid as faces are added, since map insertions keep iterators and nothing is erased
  // here.
  thread_local Faces::iterator last;
  // Style takes the low two bits and the size the rest: style 1 at 20 pixels gives 81.
  const int variant = (style & 3) | pixelSize << 2;
  if (lastFamily != &family || last->first.second != variant || last->first.first != family.family) {
    last = faces.find(std::make_pair(family.family, variant));
    if (last == faces.end())
      last = faces.try_emplace(std::make_pair(family.family, variant),
                               QRawFont::fromFont(MakeLayoutFont(family, style, pixelSize))).first;
    lastFamily = &family;
  }
  // An invalid face stays in the map, so later calls get null without building it again.
  return last->second.Raw().isValid() ? &last->second : nullptr;
}

bool PlainRun(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!Plain(text[i]) || (i + 1 < text.size() && Join(text[i], text[i + 1]))) return false;
  return true;
}

bool PlainLines(std::u16string_view text) {
  std::size_t begin = 0;
  // Runs one step past the end to check the last line. In "ab\r\ncd" the runs are "ab", an empty
  // one that passes, and "cd".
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
  PlainFace* face = ThreadPlainFace(family, style, pixelSize);
  if (face == nullptr) return std::nullopt;
  SimpleRun run;
  run.glyphs.resize(text.size());
  // One more than the glyphs, the last being the full width: advances 5 and 7 give 0, 5, 12.
  run.caret.resize(text.size() + 1);
  double x = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const PlainFace::Char& c = face->Of(text[i]);
    if (c.glyph == 0) return std::nullopt;
    run.glyphs[i] = c.glyph;
    run.caret[i] = x;
    x += c.advance;
  }
  run.caret[text.size()] = x;
  run.raw = face->Raw();
  run.boldDesign = face->BoldDesign();
  return run;
}

}  // namespace kest::gfx
