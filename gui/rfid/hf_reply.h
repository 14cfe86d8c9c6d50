#pragma once
// How the HF RFID tag console reads the kit's JSON replies.

#include <QString>

#include <cstdint>
#include <string>

namespace kest::gui {

struct HfReplyReading {
  QString message;       // what to show; empty when the reply is good
  int32_t protocol = 0;  // "Protocol" of a good protocol query
  QString text;          // the result member of a good reply
};

// Checks the reply in order: a JSON object holding "rw_status" (and "Protocol" for the protocol
// query), those members integers, "rw_status" 0, then the protocol number 0 or 1, or the result
// member present and a string. resultMember may be null.
HfReplyReading ReadHfReply(const std::string& reply, bool protocolQuery, const char* resultMember);

}  // namespace kest::gui
