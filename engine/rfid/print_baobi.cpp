// LFXContext::PrintBaoBi: one record's label and tag data through the BaoBi RFID add-in.

#include <string>

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "engine/rfid/baobi_addin.h"
#include "engine/rfid/label_picture.h"
#include "engine/route/route_messages.h"

namespace orvane {

// Does the work of PrintBaoBiLabel as a member: the tag content comes from this object's rfid, and
// the outcome is reported through Fail and Succeed instead of a PrintOutcome. The entry is checked
// first, so nothing is rendered or written to disk when there is no add-in to call.
int32_t LFXContext::PrintBaoBi(int32_t printDefault, const char* data, int32_t dataLength, int32_t copies,
                               const std::u16string& printer, const std::u16string& paperName, int32_t chipClass,
                               int32_t upChannel) {
  const BaoBiPrintEntry print = BaoBiPrint();
  if (print == nullptr) return Fail(-100, u"宝比RFID打印插件未装载！");
  TemporaryPicture picture;
  // A nonzero code is returned unchanged, before any tag data are evaluated.
  if (const int32_t saved = SaveRecordPicture(printDefault, data, dataLength, "image/bmp", ".bmp", true, picture);
      saved != 0)
    return saved;
  std::string printerUtf8, paperUtf8, tagData;
  WideToUtf8(printer, printerUtf8);
  WideToUtf8(paperName, paperUtf8);
  if (rfid.enabled) EvaluateRfidContent(rfid, printDefault != 0, data, dataLength, tagData);
  // The text pointers belong to local strings and to the picture, so they stay valid only while
  // this function runs.
  const int result = print(copies, printerUtf8.c_str(), paperUtf8.c_str(), chipClass, upChannel, picture.path.c_str(),
                           picture.width, picture.height, tagData.c_str(), rfid.mimeType, rfid.readonly);
  picture.Remove();
  if (result != 0) return Fail(result, u"调用宝比RFID打印失败：" + Utf8ToWide(std::to_string(result)));
  return Succeed(kPrintedText);
}

}  // namespace orvane
