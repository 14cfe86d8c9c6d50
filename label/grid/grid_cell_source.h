#pragma once
// What a grid asks of the print engine while it fills its cells: the evaluation of a format against
// one data row and the text of a row's member. The engine provides it for the length of one encode
// or draw.

#include <cstdint>
#include <string>

#include <json/value.h>

namespace orvane {

class GridCellSource {
 public:
  virtual ~GridCellSource() = default;
  // The format of the given kind evaluated against the row (readable form); false when it cannot be.
  virtual bool EvaluateText(uint8_t kind, const std::u16string& format, const Json::Value& row,
                            std::u16string& out) = 0;
  // The data to encode and the human-readable text of a symbol's format (readable, with separators).
  virtual bool EvaluateCodeText(uint8_t kind, const std::u16string& format, const Json::Value& row,
                                std::u16string& value, std::u16string& display) = 0;
  // The text of the row's member as the print data shows it; false for a missing or null member.
  virtual bool MemberText(const Json::Value& row, const std::u16string& key, std::u16string& out) = 0;
};

}  // namespace orvane
