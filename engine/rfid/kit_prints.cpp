/*
 * Prints one label through an RFID kit in a fixed order: check that the kit is loaded, save the
 * label as a temporary picture, evaluate the tag data, call the kit, then delete the picture. Both
 * functions follow this order and differ in the kit, the picture type and the parameters handed
 * on. A failure before the kit call returns early with its own status, and a nonzero kit result
 * becomes the status of the outcome.
 */
#include "engine/rfid/kit_prints.h"

#include <string>

#include "common/text/text_convert.h"
#include "engine/binding/rfid_tag_data.h"
#include "engine/rfid/baobi_addin.h"
#include "engine/rfid/label_picture.h"
#include "engine/rfid/thermal_binding.h"
#include "engine/route/route_messages.h"

namespace orvane {

PrintOutcome PrintBaoBiLabel(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                             int32_t copies, const std::u16string& printer, const std::u16string& paperName,
                             int32_t chipClass, int32_t upChannel) {
  const BaoBiPrintEntry print = BaoBiPrint();
  // -100 lies just outside the picture codes -101 to -103, so the status tells a kit that is not
  // loaded from a picture that could not be made.
  if (print == nullptr) return {-100, u"宝比RFID打印插件未装载！"};
  TemporaryPicture picture;
  if (PrintOutcome saved = SaveLabelPicture(loaded, printDefault, data, dataLength, "image/bmp", ".bmp", true, picture);
      saved.status != 0)
    return saved;
  const RfidContent& rfid = loaded.rfid;
  std::string printerUtf8, paperUtf8, tagData;
  WideToUtf8(printer, printerUtf8);
  WideToUtf8(paperName, paperUtf8);
  // Without RFID content tagData stays empty, and the kit is still called, with an empty string as
  // its tag data.
  if (rfid.enabled) EvaluateRfidContent(rfid, printDefault != 0, data, dataLength, tagData);
  const int result = print(copies, printerUtf8.c_str(), paperUtf8.c_str(), chipClass, upChannel, picture.path.c_str(),
                           picture.width, picture.height, tagData.c_str(), rfid.mimeType, rfid.readonly);
  // The kit gets only the path, so the file must exist until the call returns. Removing it before
  // the result is checked covers success and failure alike.
  picture.Remove();
  if (result != 0) return {result, u"调用宝比RFID打印失败：" + Utf8ToWide(std::to_string(result))};
  return {0, kPrintedText};
}

PrintOutcome PrintDascomLabel(LoadedTemplate& loaded, int32_t printDefault, const char* data, int32_t dataLength,
                              const std::u16string& device, const std::u16string& key, int32_t move, int32_t mode,
                              int32_t keyType) {
  ThermalBinding& binding = ThermalBinding::Instance();
  if (!binding.loaded()) return {-100, u"得实RFID打印插件未装载！"};
  // Its destructor also deletes whatever was created when the function returns early.
  TemporaryPicture picture;
  if (PrintOutcome saved =
          SaveLabelPicture(loaded, printDefault, data, dataLength, "image/png", ".png", false, picture);
      saved.status != 0)
    return saved;
  const RfidContent& rfid = loaded.rfid;
  std::string deviceUtf8, keyUtf8, tagText;
  WideToUtf8(device, deviceUtf8);
  WideToUtf8(key, keyUtf8);
  if (rfid.enabled) EvaluateRfidContent(rfid, printDefault != 0, data, dataLength, tagText);
  const int32_t result = binding.PrintRfidLabel(deviceUtf8, move, mode, keyType, keyUtf8, picture.path, picture.width,
                                                picture.height, tagText, rfid.mimeType, rfid.readonly);
  picture.Remove();
  if (result != 0) return {result, u"调用得实RFID打印失败：" + Utf8ToWide(std::to_string(result))};
  return {0, kPrintedText};
}

}  // namespace orvane
