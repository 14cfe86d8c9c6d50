#pragma once
// The RFID tag content of a label template: parsed once from the template's JSON block.

#include <cstdint>
#include <string>

namespace orvane {

class RfidContent {
 public:
  // Resets every field, then reads the JSON object; true and enabled when it holds an
  // integer "mimeType" and a string "text".
  bool Parse(const char* bytes, int32_t length);

  // The tag data for one print record (UTF-8 JSON text, null or an object): through the format
  // rule, else the record member named by dataSource, else the fixed text. With useDefault a
  // rule or member that yields nothing falls back to the fixed text. False, out empty, when no
  // data result or hex data are not an even count of hexadecimal digits.
  bool Evaluate(bool useDefault, const char* data, int32_t length, std::string& out) const;

  bool enabled = false;
  int32_t type = 0;  // 0: the label writes no tag
  int32_t hex = 1;   // non-zero: the tag data are hexadecimal text
  int32_t formatType = 0;
  int32_t mimeType = -1;
  int32_t areaType = 0;  // 0: EPC bank, other values: user memory
  int32_t readonly = 0;  // non-zero: lock the written bank
  std::u16string dataSource;
  std::u16string format;
  std::u16string text;

 private:
  void ResetFields();
};

}  // namespace orvane
