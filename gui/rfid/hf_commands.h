#pragma once
// The JSON commands of the HF RFID tag console and the kit entries that take them.

#include <json/value.h>

#include <string>

#include "engine/rfid/thermal_binding.h"

namespace kest::gui {

enum class HfOperation {
  kQueryProtocol,
  kSetProtocol,
  kGetUid,
  kRead4443A,
  kWrite4443A,
  kRead15693,
  kWrite15693,
  kReadAfi,
  kWriteAfi,
};

struct HfOperationInfo {
  const char* func;
  orvane::ThermalBinding::JsonEntry entry;
  const char* resultMember;  // the string member a good reply carries; null when none is read
};

const HfOperationInfo& InfoOf(HfOperation operation);

// {"command": "_thermal_HF_rfid_operate_", "device": device, "func": the operation's}; the caller
// adds the operation's further members. Texts are UTF-8.
Json::Value HfCommand(HfOperation operation, const std::string& device);
// The customised command that moves the label on by one label's length.
Json::Value SkipLabelCommand(const std::string& device);

// The command's text as the kit takes it: compact, members in byte order of their names, ended by
// a line feed.
std::string CommandText(const Json::Value& command);

}  // namespace kest::gui
