#pragma once
// The RFID tag content of a label template: what the tag gets and how it is written. The print engine
// parses it from the template and evaluates its data per record; the encoders write it.

#include <cstdint>
#include <string>

namespace orvane {

struct RfidContent {
  bool enabled = false;  // set by a successful parse
  int32_t type = 0;      // 0: the label writes no tag
  int32_t hex = 1;       // non-zero: the tag data are hexadecimal text
  int32_t formatType = 0;
  int32_t mimeType = -1;
  int32_t areaType = 0;  // 0: EPC bank, other values: user memory
  int32_t readonly = 0;  // non-zero: lock the written bank
  std::u16string dataSource;
  std::u16string format;
  std::u16string text;
};

}  // namespace orvane
