#pragma once
// Font families by face name, with their design metrics per style.

#include <memory>
#include <string>
#include <string_view>

namespace kest::gfx {

// Style bits; OR them.
namespace font_style {
inline constexpr int kRegular = 0;
inline constexpr int kBold = 1;
inline constexpr int kItalic = 2;
inline constexpr int kUnderline = 4;
inline constexpr int kStrikeout = 8;
}  // namespace font_style

class FontFamily {
 public:
  FontFamily();  // exists() is false
  // Looks the face up through the alias table (font_alias.h) first, then among the installed families
  // (letter case ignored); the name ends at its first NUL. A face that resolves to nothing gives a
  // family that does not exist; callers then draw no text. Lookups are cached and safe from any thread.
  explicit FontFamily(std::u16string_view faceName);
  // The generic sans-serif family (Liberation Sans, else the system's default face).
  static FontFamily GenericSansSerif();

  bool Exists() const;
  std::u16string Name() const;  // the installed family; empty when it does not exist

  // Design units (font units) for the face chosen by style's bold and italic bits; 0 when the family
  // does not exist. Ascent and descent are the cell extents, line spacing the distance between baselines.
  int GetEmHeight(int style) const;
  int GetCellAscent(int style) const;
  int GetCellDescent(int style) const;
  int GetLineSpacing(int style) const;

  struct Impl;
  const Impl* GetImpl() const { return impl_.get(); }

 private:
  explicit FontFamily(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
  std::shared_ptr<const Impl> impl_;
};

}  // namespace kest::gfx
