#pragma once
// The date format rule: a record date or the current time, optionally shifted, written with a
// date pattern, then the text steps.

#include <cstdint>

#include "engine/format/format_text.h"
#include "engine/time/time_shift.h"

namespace orvane {

class LFXFormatDate : public LFXFormatText {
 public:
  LFXFormatDate() : LFXFormatText(kFormatDate) {}

  // False unless the root is an object holding "format" (a string one must not be empty).
  bool Load(const std::string& formatText) override;
  // False when the date member is missing or no date, the shifted time has no calendar form, or
  // the pattern is refused.
  bool Format(LuaData* data, const std::string& dataSource, const Json::Value& record, std::u16string& out,
              int reportErrors) const override;

  bool system = false;  // the current time (the data store's) instead of the record value
  std::string lang;
  std::string format;
  bool offsetDate = false;
  int offsetValue = 0;
  int offsetUnit = kUnitDay;
  std::string offsetDataSource;      // member with the amount
  std::string offsetUnitDataSource;  // member with the unit name

 private:
  bool ShiftedTime(int64_t time, const Json::Value& record, int64_t& result) const;
};

}  // namespace orvane
