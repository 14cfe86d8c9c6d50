#pragma once
// A format rule of a data source: turns the value of one record member into element text.

#include <json/value.h>

#include <string>

namespace orvane {

class LuaData;

enum FormatKind : int { kFormatNone = 0, kFormatText = 1, kFormatDate = 2, kFormatNumber = 3 };

class LFXFormatItem {
 public:
  virtual ~LFXFormatItem() = default;
  // Reads the rule's options from its JSON text; false when the text is not a usable rule.
  virtual bool Load(const std::string& formatText) = 0;
  // The text of member dataSource of record after the rule; false when the value cannot be
  // formatted (out then holds a script's message when reportErrors is set). data may be null.
  virtual bool Format(LuaData* data, const std::string& dataSource, const Json::Value& record,
                      std::u16string& out, int reportErrors) const = 0;
};

}  // namespace orvane
