#pragma once
// The number format rule: a record number, optionally offset and clamped, written with fixed
// decimals and thousands separators, then the text steps.

#include "engine/format/format_text.h"

namespace orvane {

class LFXFormatNumber : public LFXFormatText {
 public:
  LFXFormatNumber() : LFXFormatText(kFormatNumber) {}

  // False unless the root is an object holding "floatType" and "floatCount".
  bool Load(const std::string& formatText) override;
  // False for a missing member, a null, array or object, or a string that starts with no number.
  bool Format(LuaData* data, const std::string& dataSource, const Json::Value& record, std::u16string& out,
              int reportErrors) const override;

  bool group = false;
  int floatType = 0;  // 0 fixed decimals, 1 at most floatCount decimals, 2 twelve decimals
  int floatCount = 2;
  bool offsetNumber = false;
  double offsetValue = 0;
  std::string offsetDataSource;
  bool minNumber = false;
  double minValue = 0;
  std::string minDataSource;
  bool maxNumber = false;
  double maxValue = 0;
  std::string maxDataSource;
};

}  // namespace orvane
