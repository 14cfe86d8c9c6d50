#pragma once
// Windows face names that templates use, mapped to the faces installed on this system.

#include <string>
#include <string_view>

namespace kest::gfx {

// The installed face for a Windows face name (ASCII letters compared without case), or empty when
// the name has no alias. 宋体/SimSun/新宋体 -> AR PL UMing CN; 黑体/SimHei/微软雅黑/Microsoft YaHei ->
// WenQuanYi Micro Hei; Arial/Tahoma/Verdana/Segoe UI -> Liberation Sans; Times New Roman -> Liberation
// Serif; Courier New -> Liberation Mono; Calibri -> Carlito.
std::u16string FaceAlias(std::u16string_view windowsFace);

}  // namespace kest::gfx
