// The HF RFID reader commands of the DASCOM kit, their retries and the verified writes.

#include <json/value.h>

#include <algorithm>
#include <vector>

#include "common/json/json_bytes.h"
#include "engine/rfid/thermal_binding.h"
#include "engine/rfid/thermal_debug_text.h"
#include "engine/rfid/thermal_entries.h"

namespace orvane {

// What RunHf has to know of one reader command: the texts it sends, the kit entry it calls, and
// how failures are numbered.
struct ThermalHfCommand {
  const char* func;
  ThermalBinding::JsonEntry entry;
  int32_t band;               // codes -(band * 100 + 1) to -(band * 100 + 8)
  const char* resultMember;   // null for the commands that read nothing
};

namespace {

// The first try counts as an attempt, so a UID read that keeps failing pauses ten times, not
// eleven.
constexpr int32_t kUidAttempts = 11;
constexpr int32_t kWriteAttempts = 6;
constexpr int32_t kRetryPauseMs = 1000;
constexpr int32_t kReadBackPauseMs = 100;

// Band 11 with no result member: failures run from -1101 to -1105, as codes 6 to 8 concern a value
// read back.
const ThermalHfCommand kSetProtocol{"HF_rfid_SetProtocol", ThermalBinding::JsonEntry::kSetReaderProtocol, 11,
                                             nullptr};
const ThermalHfCommand kGetUid{"HF_rfid_GetUID", ThermalBinding::JsonEntry::kGetUid, 12, "label_uid"};
const ThermalHfCommand kRead4443A{"HF_rfid4443A_Read_Blocks", ThermalBinding::JsonEntry::kRead4443ABlocks,
                                           13, "BlockData"};
const ThermalHfCommand kWrite4443A{"HF_rfid4443A_Write_Blocks",
                                            ThermalBinding::JsonEntry::kWrite4443ABlocks, 14, nullptr};
const ThermalHfCommand kRead15693{"HF_rfid15693_Read_Blocks", ThermalBinding::JsonEntry::kRead15693Blocks,
                                           15, "BlockData"};
const ThermalHfCommand kWrite15693{"HF_rfid15693_Write_Blocks",
                                            ThermalBinding::JsonEntry::kWrite15693Blocks, 16, nullptr};

// The address is sent as text, and MaskedHfRequest depends on that: it recognises a sector trailer
// only when BlockAddr is a string.
Json::Value BlockRequest(const std::string& uid, int32_t block) {
  Json::Value request(Json::objectValue);
  request["uid"] = uid;
  request["BlockAddr"] = std::to_string(block);
  request["for_cpu_move"] = 0;
  return request;
}

}  // namespace

// Completes the caller's request, makes the kit call and checks the reply in stages, each with its
// own code, so the code tells how far the command got. For GetUid the base is -1200: a failed call
// gives -1201, a non-zero rw_status -1204 and a reply without label_uid -1205. The result pointer
// must be set whenever the command has a result member; it is written only when that member is a
// string.
int32_t ThermalBinding::RunHf(const ThermalHfCommand& command, const std::string& device, Json::Value& request,
                              std::string* result) {
  const int32_t base = -command.band * 100;
  request["command"] = "_thermal_HF_rfid_operate_";
  request["func"] = command.func;
  request["device"] = device;
  const std::string text = WriteCompactJson(request);
  // The kit gets the unmasked text built above; only this second rendering hides the key.
  Debug(MaskedHfRequest(request) + "\r\n");

  std::vector<char> reply(kReplyBufferSize, 0);
  // The length argument goes in as well as out: the set-protocol entry is handed the buffer size,
  // the others start from zero.
  int32_t length = command.entry == JsonEntry::kSetReaderProtocol ? kReplyBufferSize : 0;
  {
    // The lock spans the table lookup and the call but not the parsing, which works on local data.
    std::lock_guard guard(lock_);
    const Entries::JsonForm call = entries_->Json(command.entry);
    if (call == nullptr || call(text.c_str(), reply.data(), kReplyBufferSize, &length) != 0) return base - 1;
  }
  // Code 5 already means a missing member for commands that read a value, so for those an empty
  // reply is reported as 8.
  if (length <= 0) return command.resultMember != nullptr ? base - 8 : base - 5;
  // The reported length is not taken at face value: 12000 would be cut to 10239, which keeps the
  // copy inside the buffer.
  const std::string replyText(reply.data(), static_cast<size_t>(std::min(length, kReplyBufferSize - 1)));
  Debug(MaskedHfReply(replyText) + "\r\n");

  Json::Value parsed;
  if (!ParseJsonBytes(replyText.data(), replyText.size(), parsed) || !parsed.isObject() ||
      !parsed.isMember("rw_status"))
    return base - 2;
  const Json::Value& status = parsed["rw_status"];
  // A status sent as the text "0" or as 0.0 is refused here with code 3, even though it looks like
  // success.
  if (status.type() != Json::intValue && status.type() != Json::uintValue) return base - 3;
  // The accessor follows the stored type, since asInt64 fails on an unsigned value too large for
  // it.
  if (status.type() == Json::intValue ? status.asInt64() != 0 : status.asUInt64() != 0) return base - 4;
  if (command.resultMember == nullptr) return 0;
  if (!parsed.isMember(command.resultMember)) return base - 5;
  const Json::Value& member = parsed[command.resultMember];
  if (!member.isString()) return base - 6;
  *result = member.asString();
  // An empty value counts as a failure, but the caller's string has been overwritten by then.
  return result->empty() ? base - 7 : 0;
}

int32_t ThermalBinding::SetProtocol(const std::string& device, int32_t mode) {
  Json::Value request(Json::objectValue);
  request["mode"] = mode;
  return RunHf(kSetProtocol, device, request, nullptr);
}

// The move value travels as for_cpu_move, the member that the block commands always send as 0.
int32_t ThermalBinding::GetUid(const std::string& device, int32_t move, std::string& uid) {
  Json::Value request(Json::objectValue);
  request["for_cpu_move"] = move;
  return RunHf(kGetUid, device, request, &uid);
}

int32_t ThermalBinding::Read4443ABlocks(const std::string& device, const std::string& uid, int32_t keyType,
                                        int32_t block, const std::string& key, std::string& data) {
  Json::Value request = BlockRequest(uid, block);
  request["KeyType"] = keyType;
  request["Key"] = key;
  return RunHf(kRead4443A, device, request, &data);
}

int32_t ThermalBinding::Write4443ABlocks(const std::string& device, const std::string& uid, int32_t keyType,
                                         int32_t block, const std::string& key, const std::string& data) {
  Json::Value request = BlockRequest(uid, block);
  request["KeyType"] = keyType;
  request["Key"] = key;
  request["BlockData"] = data;
  return RunHf(kWrite4443A, device, request, nullptr);
}

int32_t ThermalBinding::Read15693Blocks(const std::string& device, const std::string& uid, int32_t block,
                                        std::string& data) {
  Json::Value request = BlockRequest(uid, block);
  return RunHf(kRead15693, device, request, &data);
}

int32_t ThermalBinding::Write15693Blocks(const std::string& device, const std::string& uid, int32_t block,
                                         const std::string& data) {
  Json::Value request = BlockRequest(uid, block);
  request["BlockData"] = data;
  return RunHf(kWrite15693, device, request, nullptr);
}

// Runs the attempt at least once, whatever the count, and repeats on any non-zero code without
// telling lasting failures from passing ones. It holds no lock itself, so when the caller holds
// none, other threads can reach the kit during the pauses.
int32_t ThermalBinding::Retry(int32_t attempts, const std::function<int32_t()>& attempt) {
  int32_t result = attempt();
  for (int32_t i = 1; i < attempts && result != 0; ++i) {
    Pause(kRetryPauseMs);
    result = attempt();
  }
  return result;
}

int32_t ThermalBinding::GetUidRetry(const std::string& device, int32_t move, std::string& uid) {
  return Retry(kUidAttempts, [&] { return GetUid(device, move, uid); });
}

// The key comes before keyType here but after block in Write4443ABlocks. The lambda reorders them;
// key and data are both strings, so swapping those two would still compile.
int32_t ThermalBinding::Write4443ABlocksRetry(const std::string& device, const std::string& uid,
                                              const std::string& key, int32_t keyType, int32_t block,
                                              const std::string& data) {
  return Retry(kWriteAttempts, [&] { return Write4443ABlocks(device, uid, keyType, block, key, data); });
}

// The same key and key type serve the write and the read-back. The comparison is between texts, so
// data must be spelled as the reader returns it: "0a" does not match "0A". A mismatch gives -1901,
// outside the bands of the write (14) and the read (13), so it can be told from a failed command.
int32_t ThermalBinding::WriteVerify4443A(const std::string& device, const std::string& uid, const std::string& key,
                                         int32_t keyType, int32_t block, const std::string& data) {
  if (const int32_t written = Write4443ABlocks(device, uid, keyType, block, key, data); written != 0) return written;
  Pause(kReadBackPauseMs);
  std::string back;
  if (const int32_t read = Read4443ABlocks(device, uid, keyType, block, key, back); read != 0) return read;
  return back == data ? 0 : -1901;
}

// Each attempt writes the block again instead of only repeating the read. If all six end in a
// mismatch, the pauses add up to 6 x 100 ms plus 5 x 1000 ms, or 5.6 seconds.
int32_t ThermalBinding::WriteVerify4443ARetry(const std::string& device, const std::string& uid,
                                              const std::string& key, int32_t keyType, int32_t block,
                                              const std::string& data) {
  return Retry(kWriteAttempts, [&] { return WriteVerify4443A(device, uid, key, keyType, block, data); });
}

// Works as WriteVerify4443A does, but without a key, and a mismatch gives -1701.
int32_t ThermalBinding::WriteVerify15693(const std::string& device, const std::string& uid, int32_t block,
                                         const std::string& data) {
  if (const int32_t written = Write15693Blocks(device, uid, block, data); written != 0) return written;
  Pause(kReadBackPauseMs);
  std::string back;
  if (const int32_t read = Read15693Blocks(device, uid, block, back); read != 0) return read;
  return back == data ? 0 : -1701;
}

int32_t ThermalBinding::WriteVerify15693Retry(const std::string& device, const std::string& uid, int32_t block,
                                              const std::string& data) {
  return Retry(kWriteAttempts, [&] { return WriteVerify15693(device, uid, block, data); });
}

}  // namespace orvane
