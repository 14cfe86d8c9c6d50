/*
 * Holds the codes and user texts that the platform post and the DASCOM port report.
 */
#pragma once
// Codes and messages of the GUI's print ports.

#include <cstdint>

namespace orvane {

inline constexpr char16_t kNoPlatformClientText[] = u"数据接口实例创建失败！";
// PostLocked starts from this code, so it remains when there is no session to post with.
inline constexpr int32_t kNotLoggedInCode = -1;
inline constexpr char16_t kNotLoggedInText[] = u"打印失败：请先登录！";
inline constexpr char16_t kNetworkFailureText[] = u"网络异常！";

// DASCOM port.
inline constexpr int32_t kDascomNotLoaded = -100;
inline constexpr char16_t kDascomNotLoadedText[] = u"得实RFID打印插件未装载！";
// The kit's status is appended after the colon: status 5 ends the text in 5.
inline constexpr char16_t kDascomOpenFailedText[] = u"打开得实RFID打印机失败：";
inline constexpr char16_t kDascomOpenedText[] = u"打开得实RFID打印机成功！";
inline constexpr char16_t kDascomCloseFailedText[] = u"关闭得实RFID打印机失败：";
inline constexpr char16_t kDascomClosedText[] = u"关闭得实RFID打印机成功！";

}  // namespace orvane
