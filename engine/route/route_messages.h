#pragma once
// Status codes and messages of the output routes.

#include <cstdint>

namespace orvane {

inline constexpr char16_t kPrintedText[] = u"打印成功！";

// Serial port.
inline constexpr int32_t kComOpenFailed = -72;
inline constexpr char16_t kComOpenFailedText[] = u"打印失败：无法打开COM端口！";
inline constexpr int32_t kComBaudRateInvalid = -73;
inline constexpr char16_t kComBaudRateInvalidText[] = u"打印失败：波特率无效！";
inline constexpr int32_t kComSettingsInvalid = -74;  // a byte size, parity or stop bits the line cannot take
inline constexpr char16_t kComSettingsInvalidText[] = u"打印失败：串口参数无效！";
inline constexpr int32_t kComWriteFailed = -75;
inline constexpr char16_t kComWriteFailedText[] = u"打印失败：写入数据到COM端口失败！";

// Network printer.
inline constexpr int32_t kNetAddressInvalid = -84;
inline constexpr char16_t kNetAddressInvalidText[] = u"IP地址格式不正确！";
inline constexpr int32_t kNetConnectFailed = -85;
inline constexpr char16_t kNetConnectFailedText[] = u"无法连接目标打印机！";
inline constexpr int32_t kNetHeaderSendFailed = -86;
inline constexpr int32_t kNetDataSendFailed = -87;
inline constexpr char16_t kNetSendFailedText[] = u"打印数据传输失败！";
inline constexpr int32_t kNetReplyFailed = -88;
inline constexpr char16_t kNetReplyFailedText[] = u"获取打印结果异常！";

// Parallel port.
inline constexpr int32_t kLptOpenFailed = -72;
inline constexpr char16_t kLptOpenFailedText[] = u"打印失败：无法打开LPT端口！";
inline constexpr int32_t kLptWriteFailed = -73;
inline constexpr char16_t kLptWriteFailedText[] = u"打印失败：写入数据到LPT端口失败！";

// USB printer.
inline constexpr int32_t kUsbOpenFailed = -92;
inline constexpr char16_t kUsbOpenFailedText[] = u"打印失败：无法打开USB端口！";
inline constexpr int32_t kUsbWriteFailed = -93;
inline constexpr char16_t kUsbWriteFailedText[] = u"打印失败：写入数据到USB端口失败！";

// Installed printer, raw documents. The print server has no separate page steps and takes the
// bytes whole or fails, so the codes -104 (page end) and -106 (short write) do not arise.
inline constexpr int32_t kRawPrinterNotOpened = -100;
inline constexpr int32_t kRawDocumentNotStarted = -101;
inline constexpr int32_t kRawPageNotStarted = -102;
inline constexpr int32_t kRawWriteFailed = -103;
inline constexpr int32_t kRawDocumentNotEnded = -105;
inline constexpr char16_t kRawPrinterNotOpenedText[] = u"打印失败：无法打开目标打印机！";
inline constexpr char16_t kRawDocumentNotStartedText[] = u"打印失败：无法创建打印文档！";
inline constexpr char16_t kRawPageNotStartedText[] = u"打印失败：无法开始打印页！";
inline constexpr char16_t kRawWriteFailedText[] = u"打印失败：写入打印数据失败！";
inline constexpr char16_t kRawDocumentNotEndedText[] = u"打印失败：无法结束打印文档！";

// Installed printer, drawn pages.
inline constexpr int32_t kDrawnPrinterNotOpened = -101;  // message names the printer and the error code
inline constexpr int32_t kDrawnDocumentNotStarted = -102;
inline constexpr char16_t kDrawnDocumentNotStartedText[] = u"打印失败：无法启动打印！";
// The finished document was refused by the print server (message with the server's text).
inline constexpr int32_t kDrawnDocumentNotSpooled = -105;

// The documents this system hands to print queues.
inline constexpr char kDocumentTitle[] = "Kest Printing";

}  // namespace orvane
