// LFXContext::PrintDascom: one record's label on a DASCOM printer after its tag was written.

#include <string>

#include "common/text/text_convert.h"
#include "engine/context/lfx_context.h"
#include "engine/rfid/label_picture.h"
#include "engine/rfid/thermal_binding.h"
#include "engine/route/route_messages.h"

namespace orvane {

// Does the work of PrintDascomLabel as a member, with the tag content taken from this object's
// rfid. The binding is checked before the picture is made, so an unloaded kit costs no rendering
// and leaves no file.
int32_t LFXContext::PrintDascom(int32_t printDefault, const char* data, int32_t dataLength,
                                const std::u16string& device, const std::u16string& key, int32_t move, int32_t mode,
                                int32_t keyType) {
  ThermalBinding& binding = ThermalBinding::Instance();
  if (!binding.loaded()) return Fail(-100, u"得实RFID打印插件未装载！");
  TemporaryPicture picture;
  if (const int32_t saved = SaveRecordPicture(printDefault, data, dataLength, "image/png", ".png", false, picture);
      saved != 0)
    return saved;
  std::string deviceUtf8, keyUtf8, tagText;
  WideToUtf8(device, deviceUtf8);
  WideToUtf8(key, keyUtf8);
  // tagText stays empty for a template without RFID content, and PrintRfidLabel is called all the
  // same.
  if (rfid.enabled) EvaluateRfidContent(rfid, printDefault != 0, data, dataLength, tagText);
  const int32_t result = binding.PrintRfidLabel(deviceUtf8, move, mode, keyType, keyUtf8, picture.path, picture.width,
                                                picture.height, tagText, rfid.mimeType, rfid.readonly);
  picture.Remove();
  // The kit's code is returned as it is and also appended to the message as decimal text, so a
  // result of -1001 ends the message with "-1001".
  if (result != 0) return Fail(result, u"调用得实RFID打印失败：" + Utf8ToWide(std::to_string(result)));
  return Succeed(kPrintedText);
}

}  // namespace orvane
