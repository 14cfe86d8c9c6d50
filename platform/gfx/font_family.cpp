/*
 * Resolves a face name to an installed family and reads its metrics for four styles up front. A
 * name is sought in the calling thread's map, then in a cache shared under a lock, and only then
 * through the alias table, Qt's font list and the font's own tables. The outcome is a shared,
 * constant Impl, or null for a name that resolves to nothing, which the getters answer with 0 or
 * an empty string.
 */
#include "platform/gfx/font_family.h"

#include <QFontDatabase>
#include <QRawFont>

#include <cmath>
#include <map>
#include <mutex>
#include <shared_mutex>

#include "platform/gfx/font_alias.h"
#include "platform/gfx/font_family_impl.h"

namespace kest::gfx {
namespace {

// Font tables are big-endian: bytes 03 84 give 900. A read past either end gives 0.
int ReadU16(const QByteArray& table, int offset) {
  if (offset < 0 || offset + 2 > table.size()) return 0;
  return (std::uint8_t(table[offset]) << 8) | std::uint8_t(table[offset + 1]);
}

// The 16-bit cast restores the sign: 0xFF9C is read as 65436 and becomes -100.
int ReadS16(const QByteArray& table, int offset) { return std::int16_t(std::uint16_t(ReadU16(table, offset))); }

// Cell metrics from the OS/2, hhea and post tables; Qt's own metrics where a table is missing.
FaceMetrics ReadMetrics(const QRawFont& raw) {
  FaceMetrics m;
  const double upem = raw.unitsPerEm();
  m.emHeight = int(upem);
  // Qt's metrics are in pixels at the raw font's size: with 1000 units per em at 2048 pixels, an
  // ascent of 1802 pixels becomes 880 units.
  const double toDesign = upem / raw.pixelSize();
  const QByteArray os2 = raw.fontTable("OS/2");
  const QByteArray hhea = raw.fontTable("hhea");
  const QByteArray post = raw.fontTable("post");
  // 78 bytes just reach the end of the descent at offset 76. Without them the strikeout fields
  // stay 0 and are filled in below.
  if (os2.size() >= 78) {
    m.ascent = ReadU16(os2, 74);
    m.descent = ReadU16(os2, 76);
    m.strikeoutThickness = ReadS16(os2, 26);
    m.strikeoutPosition = ReadS16(os2, 28);
  } else {
    m.ascent = int(std::lround(raw.ascent() * toDesign));
    m.descent = int(std::lround(raw.descent() * toDesign));
  }
  int hheaSpacing = 0;
  if (hhea.size() >= 10) hheaSpacing = ReadS16(hhea, 4) - ReadS16(hhea, 6) + ReadS16(hhea, 8);
  // The hhea descender is negative below the baseline, hence the subtraction: 880 + 120 + gap 200
  // = 1200 wins over a cell of 900 + 200.
  m.lineSpacing = std::max(m.ascent + m.descent, hheaSpacing);
  if (post.size() >= 12) {
    m.underlinePosition = ReadS16(post, 8);
    m.underlineThickness = ReadS16(post, 10);
  }
  // Must come before the strikeout fallback, which borrows this thickness. Qt counts the underline
  // position downwards, so its sign is flipped.
  if (m.underlineThickness <= 0) {
    m.underlineThickness = std::max(1, int(std::lround(raw.lineThickness() * toDesign)));
    m.underlinePosition = -int(std::lround(raw.underlinePosition() * toDesign));
  }
  if (m.strikeoutThickness <= 0) {
    m.strikeoutThickness = m.underlineThickness;
    // The position is the stroke's top: ascent 900 and thickness 50 give 270 + 50 = 320.
    m.strikeoutPosition = int(std::lround(m.ascent * 0.3)) + m.strikeoutThickness;
  }
  return m;
}

QString InstalledFamily(const QString& name) {
  for (const QString& f : QFontDatabase::families())
    if (f.compare(name, Qt::CaseInsensitive) == 0) return f;
  return {};
}

std::shared_ptr<const FontFamily::Impl> Resolve(std::u16string_view faceName) {
  static std::shared_mutex mutex;
  static std::map<std::u16string, std::shared_ptr<const FontFamily::Impl>> cache;
  constexpr std::size_t kMaxCachedNames = 1024;  // names come from templates: keep the map bounded
  const std::u16string key(faceName.substr(0, faceName.find(u'\0')));
  {
    std::shared_lock reading(mutex);  // faces are resolved once and then only looked up
    if (auto it = cache.find(key); it != cache.end()) return it->second;
  }
  std::lock_guard lock(mutex);
  // Another thread may have resolved the name between the two locks, so look again.
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  // Families already handed out keep their Impl alive; a name resolved again gets a new one, so
  // equal names can have different Impl pointers.
  if (cache.size() >= kMaxCachedNames) cache.clear();
  std::shared_ptr<const FontFamily::Impl> result;
  const std::u16string alias = FaceAlias(faceName);
  const std::u16string& lookup = alias.empty() ? key : alias;
  const QString family = lookup.empty() ? QString()
                                        : InstalledFamily(QString::fromUtf16(lookup.data(), qsizetype(lookup.size())));
  if (!family.isEmpty()) {
    auto impl = std::make_shared<FontFamily::Impl>();
    impl->family = family;
    for (int style = 0; style < 4; ++style) {
      const QRawFont raw = QRawFont::fromFont(MakeLayoutFont(*impl, style, 2048));
      if (raw.isValid()) impl->metrics[std::size_t(style)] = ReadMetrics(raw);
    }
    // The regular face must load for the family to exist; another style that fails keeps zero
    // metrics.
    if (impl->metrics[0].emHeight > 0) result = impl;
  }
  // Null is stored too, so an unknown name does not search the font list each time.
  cache.emplace(key, result);
  return result;
}

// Resolve through the names this thread looked up before, which take no lock: every symbol and
// text of a label names its face again.
std::shared_ptr<const FontFamily::Impl> ResolveOnThisThread(std::u16string_view faceName) {
  constexpr std::size_t kMaxNamesPerThread = 64;
  // std::less<> lets find take the view without building a string.
  thread_local std::map<std::u16string, std::shared_ptr<const FontFamily::Impl>, std::less<>> known;
  const std::u16string_view name = faceName.substr(0, faceName.find(u'\0'));
  if (const auto it = known.find(name); it != known.end()) return it->second;
  if (known.size() >= kMaxNamesPerThread) known.clear();
  return known.emplace(std::u16string(name), Resolve(name)).first->second;
}

}  // namespace

QFont MakeLayoutFont(const FontFamily::Impl& family, int style, int pixelSize) {
  QFont font(family.family);
  font.setPixelSize(pixelSize);
  font.setBold((style & font_style::kBold) != 0);
  font.setItalic((style & font_style::kItalic) != 0);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::ForceOutline));
  return font;
}

FontFamily::FontFamily() = default;

FontFamily::FontFamily(std::u16string_view faceName) : impl_(ResolveOnThisThread(faceName)) {}

FontFamily FontFamily::GenericSansSerif() {
  FontFamily f(u"Liberation Sans");
  // The system face goes through the same lookup, so even this result may not exist.
  if (f.Exists()) return f;
  const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  return FontFamily(std::u16string_view(reinterpret_cast<const char16_t*>(system.utf16()), std::size_t(system.size())));
}

bool FontFamily::Exists() const { return impl_ != nullptr; }

std::u16string FontFamily::Name() const {
  if (!impl_) return {};
  return std::u16string(reinterpret_cast<const char16_t*>(impl_->family.utf16()), std::size_t(impl_->family.size()));
}

// Underline and strikeout bits do not matter here: style 5 reads the bold metrics.
int FontFamily::GetEmHeight(int style) const { return impl_ ? impl_->For(style).emHeight : 0; }
int FontFamily::GetCellAscent(int style) const { return impl_ ? impl_->For(style).ascent : 0; }
int FontFamily::GetCellDescent(int style) const { return impl_ ? impl_->For(style).descent : 0; }
int FontFamily::GetLineSpacing(int style) const { return impl_ ? impl_->For(style).lineSpacing : 0; }

}  // namespace kest::gfx
