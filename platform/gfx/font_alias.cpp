/*
 * Maps a Windows face name to its substitute by scanning a fixed table from the top, so the first
 * matching row wins and an unmatched name yields an empty string.
 */
#include "platform/gfx/font_alias.h"

#include <array>
#include <utility>

namespace kest::gfx {
namespace {

// The 16 must grow with the table: one row more than it allows does not compile.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 16> kAliases = {{
    {u"宋体", u"AR PL UMing CN"},
    {u"SimSun", u"AR PL UMing CN"},
    {u"新宋体", u"AR PL UMing CN"},
    {u"NSimSun", u"AR PL UMing CN"},
    {u"黑体", u"WenQuanYi Micro Hei"},
    {u"SimHei", u"WenQuanYi Micro Hei"},
    {u"微软雅黑", u"WenQuanYi Micro Hei"},
    {u"Microsoft YaHei", u"WenQuanYi Micro Hei"},
    {u"Arial", u"Liberation Sans"},
    {u"Tahoma", u"Liberation Sans"},
    {u"Verdana", u"Liberation Sans"},
    {u"Segoe UI", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
    {u"Calibri", u"Carlito"},
    {u"Microsoft Sans Serif", u"Liberation Sans"},
}};

// Shifts A to Z by 32, so S (83) becomes s (115); Chinese characters pass through unchanged.
char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

bool EqualNoCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

}  // namespace

std::u16string FaceAlias(std::u16string_view windowsFace) {
  for (const auto& [from, to] : kAliases)
    if (EqualNoCase(from, windowsFace)) return std::u16string(to);
  return {};
}

}  // namespace kest::gfx
