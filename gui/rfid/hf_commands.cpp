/*
 * Builds the JSON commands for the tag operations from one table that ties each operation to its
 * function name, its kit entry and the reply member to read. HfCommand makes the common part, the
 * caller adds further members, and CommandText then turns the finished object into text.
 */
#include "gui/rfid/hf_commands.h"

#include "common/json/json_bytes.h"

namespace kest::gui {
namespace {

using Entry = orvane::ThermalBinding::JsonEntry;

// In the order of HfOperation.
const HfOperationInfo kOperations[] = {
    {"HF_rfid_Protocol_Query", Entry::kGetReaderProtocol, nullptr},
    {"HF_rfid_SetProtocol", Entry::kSetReaderProtocol, nullptr},
    {"HF_rfid_GetUID", Entry::kGetUid, "label_uid"},
    {"HF_rfid4443A_Read_Blocks", Entry::kRead4443ABlocks, "BlockData"},
    {"HF_rfid4443A_Write_Blocks", Entry::kWrite4443ABlocks, nullptr},
    {"HF_rfid15693_Read_Blocks", Entry::kRead15693Blocks, "BlockData"},
    {"HF_rfid15693_Write_Blocks", Entry::kWrite15693Blocks, nullptr},
    {"HF_rfid15693_Read_AFI", Entry::kRead15693Afi, "AFI"},
    {"HF_rfid15693_Write_AFI", Entry::kWrite15693Afi, nullptr},
};

}  // namespace

// The enumerator's value is the row index and is not range-checked: kGetUid is 2 and picks the
// third row. A new operation therefore needs its row at the same position in the table, or the
// operations after it would send the wrong function.
const HfOperationInfo& InfoOf(HfOperation operation) { return kOperations[static_cast<int>(operation)]; }

Json::Value HfCommand(HfOperation operation, const std::string& device) {
  Json::Value command(Json::objectValue);
  command["command"] = "_thermal_HF_rfid_operate_";
  command["device"] = device;
  command["func"] = InfoOf(operation).func;
  return command;
}

Json::Value SkipLabelCommand(const std::string& device) {
  Json::Value command(Json::objectValue);
  command["command"] = "_thermal_customized_api_";
  command["device"] = device;
  // Here the function name sits inside a nested "data" object, not at the top level as in
  // HfCommand. Indexing the missing "data" member creates that object.
  command["data"]["func"] = "rfid_15693_one_label_forwad_move";
  return command;
}

std::string CommandText(const Json::Value& command) { return orvane::WriteCompactJson(command); }

}  // namespace kest::gui
