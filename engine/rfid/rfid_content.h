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
