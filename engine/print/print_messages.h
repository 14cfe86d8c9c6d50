#pragma once
// Status codes and messages of the print operations, shared by the sheet and route stages.

#include <cstdint>

#include "engine/print/sheet_layout.h"

namespace orvane {

inline constexpr char16_t kCopiesText[] = u"打印份数不正确";
inline constexpr char16_t kNoElementsText[] = u"没有打印元素";
inline constexpr char16_t kNotJsonText[] = u"JSON格式不正确";
inline constexpr char16_t kNotObjectOrArrayText[] = u"打印数据必须的JSON对象或JSON对象数组";
inline constexpr char16_t kNotObjectText[] = u"打印数据必须的JSON对象";
inline constexpr char16_t kBitmapText[] = u"创建位图失败";
inline constexpr char16_t kNoRecordText[] = u"打印数据不能为空";
// The sheet-picture routes.
inline constexpr int32_t kSheetPictureStatus = -4;
inline constexpr char16_t kSheetPictureText[] = u"转位图失败";
inline constexpr char16_t kEscEncodingText[] = u"ESC编码失败";
inline constexpr char16_t kSuccessText[] = u"成功";

// The status and message of data that do not fit the sheet (0 and null for kOk).
constexpr int32_t SheetShapeStatus(SheetShape shape) {
  return shape == SheetShape::kNotObjectOrArray ? -4 : shape == SheetShape::kNotObject ? -5 : 0;
}
constexpr const char16_t* SheetShapeText(SheetShape shape) {
  return shape == SheetShape::kNotObjectOrArray ? kNotObjectOrArrayText
         : shape == SheetShape::kNotObject      ? kNotObjectText
                                                : nullptr;
}

// A language whose encoder the library does not have.
inline constexpr int32_t kLanguageNotSupported = -6;
inline constexpr char16_t kLanguageNotSupportedText[] = u"不支持的打印语言";
// Tag data the encoder cannot write safely: the job is not handed out.
inline constexpr int32_t kTagDataRefused = -7;
inline constexpr char16_t kTagDataRefusedText[] = u"RFID数据不正确";
// A tag write or lock the printer language has no command for: the job is not handed out.
inline constexpr int32_t kTagWriteUnsupported = -8;
inline constexpr char16_t kTagWriteUnsupportedText[] = u"打印语言不支持此RFID写入或锁定";

// The label bitmap of RenderRecordBitmap could not be made (a cell without area or too large).
inline constexpr int32_t kRecordBitmapFailed = -5;

}  // namespace orvane
