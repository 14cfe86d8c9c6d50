#pragma once
// Messages of the file ports for the user.

namespace orvane {

inline constexpr char16_t kImageSaveFailedText[] = u"图片保存失败！";
inline constexpr char16_t kImageEncodeFailedText[] = u"图片转码失败！";

}  // namespace orvane
